/*
 * Shows a live preview of the join for the current file list, options, mode and separator. Each
 * change bumps a generation counter, cancels the running pass and restarts a short single-shot
 * timer. When the timer fires, startPass builds a PreviewRequest and runs a PreviewJob on a
 * one-thread pool. The worker posts pages, progress, totals or an exception through a shared
 * mailbox, and each handler ignores posts from an older generation. While the window is hidden,
 * the work is held until the next show. The status line combines totals or progress, files that
 * could not be read, and any problem.
 */
#include "window/preview_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QVBoxLayout>
#include <exception>
#include <mutex>

#include "join/count.h"
#include "platform/application_error.h"
#include "platform/engine_boundary.h"
#include "platform/native_path.h"
#include "platform/setting_saver.h"
#include "platform/settings_keys.h"
#include "window/preview_marks.h"
#include "window/preview_view.h"

using namespace Qt::StringLiterals;

namespace brindlewick::window {

namespace {

// Long enough to gather the changes of one action (rows added one by one, an
// option and the text it changes), short enough that the first page follows
// a change within 100 ms; a pass a keystroke makes stale stops at once.
constexpr int kPauseMs = 30;

// 1536 gives "1536 bytes (1.5 KiB)"; values under 1024 get no bracketed size.
QString SizeText(std::uint64_t bytes) {
    QString text = u"%1 bytes"_s.arg(bytes);
    if (bytes >= 1024) {
        text += u" ("_s % QLocale::c().formattedDataSize(qint64(bytes), 1) % u')';
    }
    return text;
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// One pass at a time, on a pool that is never destroyed: the program's exit
// must not wait for a pass stuck on an input that gives nothing (a FIFO
// without a writer), as it would for a pool of the window's own or Qt's global one.
QThreadPool& PassPool() {
    // Built once, on the first call, and never deleted; one thread means a new pass queues behind
    // a running one instead of running beside it.
    static QThreadPool* const pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(1);
        return created;
    }();
    return *pool;
}

}  // namespace

// Carries a pass's results from its worker to the window while the window
// lives, and drops them once it is gone.
class PassMailbox {
public:
    explicit PassMailbox(QObject* window) : window_(window) {}

    template <typename Call>
    void post(Call call) {
        // The lock is held across the invoke, so close cannot return while a post is between its
        // null check and the queued call.
        const std::lock_guard lock(mutex_);
        if (window_ != nullptr) {
            QMetaObject::invokeMethod(window_, std::move(call), Qt::QueuedConnection);
        }
    }
    // Results posted before this are dropped with the window's pending events.
    void close() {
        const std::lock_guard lock(mutex_);
        window_ = nullptr;
    }

private:
    std::mutex mutex_;
    QObject* window_;
};

// The mailbox is shared so that a worker still running after the window is gone holds its own
// reference.
PreviewWindow::PreviewWindow(const filelist::FileListModel& files, JoinOptions& options,
                             platform::SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window),
      files_(files),
      options_(options),
      settings_(settings),
      mailbox_(std::make_shared<PassMailbox>(this)) {
    setObjectName(u"PreviewWindow"_s);
    setWindowTitle(u"Preview"_s);
    buildControls();

    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &PreviewWindow::startPass);

    const auto listChanged = [this] { scheduleUpdate(); };
    connect(&files_, &QAbstractItemModel::rowsInserted, this, listChanged);
    connect(&files_, &QAbstractItemModel::rowsRemoved, this, listChanged);
    connect(&files_, &QAbstractItemModel::rowsMoved, this, listChanged);
    connect(&files_, &QAbstractItemModel::dataChanged, this, listChanged);
    connect(&files_, &QAbstractItemModel::modelReset, this, listChanged);
    connect(&files_, &QAbstractItemModel::layoutChanged, this, listChanged);
    connect(&options_, &JoinOptions::changed, this, [this] {
        updateOptionBoxes();
        scheduleUpdate();
    });

    const QString geometry = settings_.ReadSetting(platform::settings::kPreviewGeometry);
    // Empty or unrestorable stored geometry falls back to 720 by 480.
    if (geometry.isEmpty() || !restoreGeometry(QByteArray::fromBase64(geometry.toLatin1()))) {
        resize(720, 480);
    }
    updateCountField();
    // The first pass waits for the first show.
    pendingWhileHidden_ = true;
}

PreviewWindow::~PreviewWindow() {
    // A hidden window already saved its geometry in hideEvent.
    if (isVisible()) {
        saveSetting(platform::settings::kPreviewGeometry,
                    QString::fromLatin1(saveGeometry().toBase64()));
    }
    // Closing the mailbox before cancelling stops any later result of the running pass from being
    // queued to this window.
    mailbox_->close();
    cancelPass();
}

void PreviewWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);

    auto* optionsRow = new QHBoxLayout;
    for (const JoinOptions::Option option : JoinOptions::kAll) {
        auto* box = new QCheckBox(JoinOptions::caption(option), this);
        box->setObjectName(u"PreviewOption%1"_s.arg(int(option)));
        box->setChecked(options_.isOn(option));
        connect(box, &QCheckBox::toggled, this, [this, option](bool on) {
            const std::optional<QString> refused = options_.set(option, on);
            saveProblem_ = refused ? u"The option could not be saved: "_s % *refused : QString();
            updateStatus();
        });
        optionBoxes_[option] = box;
        optionsRow->addWidget(box);
    }
    optionsRow->addStretch();
    layout->addLayout(optionsRow);

    auto* viewRow = new QHBoxLayout;
    countLabel_ = new QLabel(u"Count:"_s, this);
    countEdit_ = new QLineEdit(u"3"_s, this);
    countEdit_->setObjectName(u"PreviewCount"_s);
    countEdit_->setMaximumWidth(120);
    countLabel_->setBuddy(countEdit_);
    countProblem_ = new QLabel(u"not a valid count"_s, this);
    countProblem_->setStyleSheet(u"color: #C0392B"_s);
    connect(countEdit_, &QLineEdit::textChanged, this, [this] {
        updateCountField();
        // A count edit restarts the preview only when the mode uses a count; otherwise the field
        // is hidden and the count is ignored.
        if (join::UsesCount(mode_)) {
            scheduleUpdate();
        }
    });
    marksBox_ = new QCheckBox(u"Show separators and line ends"_s, this);
    marksBox_->setObjectName(u"PreviewMarks"_s);
    marksBox_->setChecked(settings_.ReadSetting(platform::settings::kShowMarks) == u"1"_s);
    connect(marksBox_, &QCheckBox::toggled, this, [this](bool on) {
        saveSetting(platform::settings::kShowMarks, on ? u"1"_s : u"0"_s);
        scheduleUpdate();
    });
    viewRow->addWidget(countLabel_);
    viewRow->addWidget(countEdit_);
    viewRow->addWidget(countProblem_);
    viewRow->addStretch();
    viewRow->addWidget(marksBox_);
    layout->addLayout(viewRow);

    view_ = new PreviewView(this);
    view_->setObjectName(u"PreviewPane"_s);
    layout->addWidget(view_, 1);

    auto* statusRow = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName(u"PreviewStatus"_s);
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progressBar_ = new QProgressBar(this);
    progressBar_->setRange(0, 100);
    progressBar_->setMaximumWidth(160);
    progressBar_->hide();
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(progressBar_);
    layout->addLayout(statusRow);
}

void PreviewWindow::setChoices(join::JoinMode mode, const QString& separatorText) {
    // Unchanged choices do not restart the preview.
    if (mode == mode_ && separatorText == separatorText_) {
        return;
    }
    mode_ = mode;
    separatorText_ = separatorText;
    updateCountField();
    scheduleUpdate();
}

std::optional<std::int32_t> PreviewWindow::count() const {
    return join::ParseCount(countEdit_->text().toStdString());
}

bool PreviewWindow::isBusy() const {
    // The window is busy from a scheduled change until its pass finishes, fails or is cancelled.
    return pause_.isActive() || running_;
}

QString PreviewWindow::previewText() const {
    return view_->text();
}

QString PreviewWindow::statusText() const {
    return status_->text();
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (pendingWhileHidden_) {
        pendingWhileHidden_ = false;
        scheduleUpdate();
    }
}

void PreviewWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    saveSetting(platform::settings::kPreviewGeometry,
                QString::fromLatin1(saveGeometry().toBase64()));
    // Nobody looks at a hidden preview: its work waits for the next show.
    if (isBusy()) {
        pause_.stop();
        cancelPass();
        // The bumped generation makes the handlers ignore any result the cancelled pass had
        // already posted.
        ++generation_;
        pendingWhileHidden_ = true;
    }
}

void PreviewWindow::scheduleUpdate() {
    // Bumping the generation first makes posts already queued from the current pass stale.
    ++generation_;
    cancelPass();
    if (!isVisible()) {
        pendingWhileHidden_ = true;
        return;
    }
    // Restarting a running single-shot timer pushes it back, so changes within 30 ms of each other
    // make one pass.
    pause_.start();
}

void PreviewWindow::cancelPass() {
    if (cancelled_) {
        // The job holds its own reference to the flag; the window drops its reference so the next
        // pass gets a fresh flag.
        cancelled_->store(true, std::memory_order_relaxed);
        cancelled_.reset();
    }
    // clear removes queued passes that have not started; a running one stops only through the
    // flag.
    PassPool().clear();
    running_ = false;
}

void PreviewWindow::startPass() {
    auto settings = options_.settingsFor(mode_, separatorText_);
    // The names are taken before the error checks, so the status shows the file count even when
    // the separator or count is refused.
    inputNames_ = files_.paths();
    if (const auto* error = std::get_if<join::EscapeError>(&settings)) {
        showProblem(u"Separator: "_s % FromUtf8(error->message()));
        return;
    }
    PreviewRequest request;
    request.settings = std::get<join::JoinSettings>(std::move(settings));
    if (join::UsesCount(mode_)) {
        const std::optional<std::int32_t> groupSize = count();
        if (!groupSize) {
            // A count text of "abc" shows: Count: "abc" is not a valid count.
            showProblem(u"Count: \""_s % countEdit_->text() % u"\" is not a valid count."_s);
            return;
        }
        request.settings.count = *groupSize;
    }
    request.inputs.reserve(std::size_t(inputNames_.size()));
    for (const QString& name : inputNames_) {
        // The inputs keep the order of inputNames_, which updateStatus relies on when it looks up
        // a failure's inputIndex.
        request.inputs.push_back(platform::EnginePath(name));
    }
    const bool marks = marksBox_->isChecked();
    request.findSeparators = marks;

    problem_.clear();
    totals_.reset();
    progress_ = PreviewProgress{};
    running_ = true;
    updateStatus();

    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t generation = generation_;
    // The posted calls that use this run on the window's thread, and only while the mailbox is
    // open.
    PassPool().start([this, generation, marks, mailbox = mailbox_, cancelled = cancelled_,
                      request = std::move(request)]() mutable {
        // Results travel to the window's thread; one that arrives after the
        // next change carries an old generation and is dropped there.
        const auto post = [&mailbox](auto call) { mailbox->post(std::move(call)); };
        try {
            PreviewJob job(std::move(request), *cancelled);
            const auto outcome = job.run(
                {[&](const PreviewPage& page) {
                     post([this, generation, text = PreviewTextOf(page, marks)]() mutable {
                         showPage(generation, std::move(text));
                     });
                 },
                 [&](const PreviewProgress& progress) {
                     post([this, generation, progress] { showProgress(generation, progress); });
                 }});
            // When run gives no outcome, no final result is posted.
            if (outcome) {
                post([this, generation, text = PreviewTextOf(outcome->page, marks),
                      totals = outcome->totals]() mutable {
                    finishPass(generation, std::move(text), totals);
                });
            }
        } catch (const std::exception& error) {
            // The exception text is decoded as local 8-bit.
            post([this, generation, reason = QString::fromLocal8Bit(error.what())] {
                failPass(generation, reason);
            });
        }
    });
}

void PreviewWindow::showPage(std::uint64_t generation, PreviewText text) {
    if (generation != generation_) {
        return;
    }
    showText(std::move(text));
}

void PreviewWindow::showProgress(std::uint64_t generation, const PreviewProgress& progress) {
    // Progress for the current generation that arrives after finishPass or showProblem cleared
    // running_ is ignored, so the bar does not come back.
    if (generation != generation_ || !running_) {
        return;
    }
    progress_ = progress;
    updateStatus();
}

void PreviewWindow::finishPass(std::uint64_t generation, PreviewText text,
                               const PreviewTotals& totals) {
    if (generation != generation_) {
        return;
    }
    running_ = false;
    cancelled_.reset();
    showText(std::move(text));
    totals_ = totals;
    // Clearing progress hides the bar in updateStatus.
    progress_.reset();
    updateStatus();
}

void PreviewWindow::failPass(std::uint64_t generation, const QString& reason) {
    if (generation != generation_) {
        return;
    }
    showProblem(u"The preview failed: "_s % reason);
}

// Used for a refused separator or count before any pass starts, and for a pass that threw.
void PreviewWindow::showProblem(const QString& problem) {
    cancelled_.reset();
    running_ = false;
    problem_ = problem;
    totals_.reset();
    progress_.reset();
    showText({});
    updateStatus();
}

void PreviewWindow::showText(PreviewText text) {
    // pageBytes_ is kept so the status can tell when the output is larger than the page shown.
    pageBytes_ = text.bytes;
    view_->setLines(std::move(text.lines));
}

void PreviewWindow::updateCountField() {
    const bool counting = join::UsesCount(mode_);
    countLabel_->setVisible(counting);
    countEdit_->setVisible(counting);
    countProblem_->setVisible(counting && !count());
}

void PreviewWindow::updateOptionBoxes() {
    for (const JoinOptions::Option option : JoinOptions::kAll) {
        // The blocker keeps setChecked from firing toggled, which would call options_.set again
        // for a value it already holds.
        const QSignalBlocker blocker(optionBoxes_[option]);
        optionBoxes_[option]->setChecked(options_.isOn(option));
    }
}

void PreviewWindow::updateStatus() {
    const auto files = qsizetype(inputNames_.size());
    QString summary = files == 1 ? u"1 file"_s : u"%1 files"_s.arg(files);
    if (totals_) {
        summary += u", "_s % SizeText(totals_->inputBytes) % u" in. Output: "_s %
                   SizeText(totals_->outputBytes) % u'.';
        // With an output of 5000 bytes and a page of 4096 bytes, this adds "Shown: its first 4096
        // bytes (4.0 KiB)."
        if (totals_->outputBytes > pageBytes_) {
            summary += u" Shown: its first "_s % SizeText(pageBytes_) % u'.';
        }
    } else if (progress_) {
        // 300 of 1200 bytes read gives 25; the min caps the value at 100 if more is read than
        // expected, and 0 bytes to read gives 0.
        const int percent = progress_->bytesToRead == 0
                                ? 0
                                : int(std::min<std::uint64_t>(
                                      100, progress_->bytesRead * 100 / progress_->bytesToRead));
        summary += u", "_s % SizeText(progress_->bytesToRead) % u" in. Output: counting\u2026 "_s %
                   QString::number(percent) % u'%';
        progressBar_->setValue(percent);
    } else {
        summary += u'.';
    }
    progressBar_->setVisible(progress_.has_value());

    QStringList lines{summary};
    if (totals_) {
        for (const PreviewFailure& failure : totals_->failures) {
            // An index beyond the names gives an empty name rather than an out-of-range read.
            const QString name = failure.inputIndex < std::size_t(inputNames_.size())
                                     ? inputNames_[qsizetype(failure.inputIndex)]
                                     : QString();
            lines << u"Cannot read "_s % platform::ReadableText(name) % u": "_s %
                         FromUtf8(failure.reason);
        }
    }
    if (!problem_.isEmpty()) {
        lines << problem_;
    }
    if (!saveProblem_.isEmpty()) {
        lines << saveProblem_;
    }
    status_->setText(lines.join(u'\n'));
}

void PreviewWindow::saveSetting(const platform::Setting& setting, const QString& value) {
    // Only a refusal is reported; a successful save changes nothing shown.
    if (const std::optional<QString> refused =
            platform::TrySaveSetting(settings_, setting, value)) {
        saveProblem_ = u"A setting could not be saved: "_s % *refused;
        updateStatus();
    }
}

}  // namespace brindlewick::window
