/*
 * The preview's window, which keeps the preview in step with the file list, the join options and
 * the mode and separator the owner passes in through setChoices. Every change goes to a
 * PreviewScheduler, whose due signal calls startPass; startPass builds a PreviewRequest from the
 * window's state or shows why none can be built. The scheduler's results come back to showText,
 * showProgress, finishPass and showProblem, which store the page size, totals, progress and
 * problem that updateStatus turns into the status lines. Option boxes, the count and the marks
 * choice are edited here, and settings that cannot be saved are reported in the status.
 */
#include "preview/preview_window.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <variant>

#include "join/count.h"
#include "platform/application_error.h"
#include "platform/engine_boundary.h"
#include "platform/native_path.h"
#include "platform/setting_saver.h"
#include "platform/settings_keys.h"
#include "platform/whole_frame.h"
#include "preview/preview_marks.h"
#include "preview/preview_view.h"

using namespace Qt::StringLiterals;

namespace brindlewick::preview {

namespace {

QString SizeText(std::uint64_t bytes) {
    QString text = PreviewWindow::tr("%1 bytes").arg(bytes);
    // From 1024 bytes on, a shorter size in the C locale's data-size format follows the exact
    // count, with one decimal.
    if (bytes >= 1024) {
        text += u" ("_s % QLocale::c().formattedDataSize(qint64(bytes), 1) % u')';
    }
    return text;
}

// Failure reasons from the engine are UTF-8 bytes.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

PreviewWindow::PreviewWindow(const filelist::FileListModel& files, platform::JoinOptions& options,
                             platform::SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), files_(files), options_(options), settings_(settings) {
    setObjectName(u"PreviewWindow"_s);
    setWindowTitle(tr("Preview"));
    buildControls();
    // Closed from the keyboard like any other secondary window.
    auto* closeKeys = new QAction(this);
    closeKeys->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(closeKeys, &QAction::triggered, this, &QWidget::close);
    addAction(closeKeys);

    // Passes start only when the scheduler says so; the window never starts one on its own.
    connect(&scheduler_, &PreviewScheduler::due, this, &PreviewWindow::startPass);
    connect(&scheduler_, &PreviewScheduler::pageReady, this, &PreviewWindow::showText);
    connect(&scheduler_, &PreviewScheduler::progressed, this, &PreviewWindow::showProgress);
    connect(&scheduler_, &PreviewScheduler::finished, this, &PreviewWindow::finishPass);
    connect(&scheduler_, &PreviewScheduler::failed, this, [this](const QString& reason) {
        showProblem(tr("The preview failed: %1").arg(reason));
    });

    // Any change to the file list, in rows, data or layout, may change the output, so each one
    // schedules a pass.
    const auto listChanged = [this] { scheduler_.schedule(); };
    connect(&files_, &QAbstractItemModel::rowsInserted, this, listChanged);
    connect(&files_, &QAbstractItemModel::rowsRemoved, this, listChanged);
    connect(&files_, &QAbstractItemModel::rowsMoved, this, listChanged);
    connect(&files_, &QAbstractItemModel::dataChanged, this, listChanged);
    connect(&files_, &QAbstractItemModel::modelReset, this, listChanged);
    connect(&files_, &QAbstractItemModel::layoutChanged, this, listChanged);
    // An option changed elsewhere, in the menus too, shows in the boxes before the pass is
    // scheduled.
    connect(&options_, &platform::JoinOptions::changed, this, [this] {
        updateOptionBoxes();
        scheduler_.schedule();
    });

    const QString geometry = settings_.ReadSetting(platform::settings::kPreviewGeometry);
    // Without a saved geometry, or with one that does not restore, the window opens at 720 by 480.
    if (geometry.isEmpty() || !restoreGeometry(QByteArray::fromBase64(geometry.toLatin1()))) {
        resize(720, 480);
    }
    // Shows or hides the count field for the starting mode.
    updateCountField();
}

PreviewWindow::~PreviewWindow() {
    // A hidden window already saved its geometry in hideEvent, so only a visible one saves it
    // here.
    if (isVisible()) {
        saveSetting(platform::settings::kPreviewGeometry,
                    QString::fromLatin1(saveGeometry().toBase64()));
    }
}

void PreviewWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildOptionsRow());
    layout->addLayout(buildViewRow());
    view_ = new PreviewView(this);
    view_->setObjectName(u"PreviewPane"_s);
    connect(view_, &PreviewView::copyRequested, this, &PreviewWindow::copyRequested);
    platform::KeepFrameWhole(*view_);
    // The view takes all the height the rows above and below leave over.
    layout->addWidget(view_, 1);
    layout->addLayout(buildStatusRow());
}

// A box for each join option, showing and setting the ones the menus show.
QLayout* PreviewWindow::buildOptionsRow() {
    auto* optionsRow = new QHBoxLayout;
    for (const platform::JoinOptions::Option option : platform::JoinOptions::kAll) {
        // The others stay in the menu; the status line says when they are on.
        if (!platform::JoinOptions::kRows[option].shortName.isEmpty()) {
            continue;
        }
        auto* box = new QCheckBox(platform::JoinOptions::caption(option), this);
        box->setObjectName(u"PreviewOption%1"_s.arg(int(option)));
        box->setChecked(options_.isOn(option));
        connect(box, &QCheckBox::toggled, this, [this, option](bool on) {
            // A refused save shows in the status line; a save that succeeds clears that message.
            const std::optional<QString> refused = options_.set(option, on);
            saveProblem_ =
                refused ? tr("The option could not be saved: %1").arg(*refused) : QString();
            updateStatus();
        });
        optionBoxes_[option] = box;
        optionsRow->addWidget(box);
    }
    optionsRow->addStretch();
    return optionsRow;
}

// The preview's own count and the choice to show marks.
QLayout* PreviewWindow::buildViewRow() {
    auto* viewRow = new QHBoxLayout;
    countLabel_ = new QLabel(tr("Count:"), this);
    countEdit_ = new QLineEdit(QString::number(platform::kDefaultCount), this);
    countEdit_->setObjectName(u"PreviewCount"_s);
    countEdit_->setMaximumWidth(120);
    countLabel_->setBuddy(countEdit_);
    countProblem_ = new QLabel(tr("not a valid count"), this);
    countProblem_->setStyleSheet(u"color: #C0392B"_s);
    // The count's validity shows at once, but it changes the output only in modes that use a
    // count, so only those schedule a pass.
    connect(countEdit_, &QLineEdit::textChanged, this, [this] {
        updateCountField();
        if (join::UsesCount(mode_)) {
            scheduler_.schedule();
        }
    });
    marksBox_ = new QCheckBox(tr("Show separators and line ends"), this);
    marksBox_->setObjectName(u"PreviewMarks"_s);
    marksBox_->setChecked(settings_.ReadSetting(platform::settings::kShowMarks) == u"1"_s);
    // The marks choice changes both what the pass looks for and how its page becomes text, so it
    // schedules a pass as well as saving the setting.
    connect(marksBox_, &QCheckBox::toggled, this, [this](bool on) {
        saveSetting(platform::settings::kShowMarks, on ? u"1"_s : u"0"_s);
        scheduler_.schedule();
    });
    viewRow->addWidget(countLabel_);
    viewRow->addWidget(countEdit_);
    viewRow->addWidget(countProblem_);
    viewRow->addStretch();
    viewRow->addWidget(marksBox_);
    return viewRow;
}

QLayout* PreviewWindow::buildStatusRow() {
    auto* statusRow = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName(u"PreviewStatus"_s);
    status_->setWordWrap(true);
    // Plain text, so file names and reasons are never read as markup.
    status_->setTextFormat(Qt::PlainText);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progressBar_ = new QProgressBar(this);
    progressBar_->setAccessibleName(tr("Progress"));
    progressBar_->setRange(0, 100);
    progressBar_->setMaximumWidth(160);
    progressBar_->hide();
    // Offered while the option is off and the last pass met UTF-16 inputs.
    convertButton_ = new QPushButton(tr("Convert UTF-16 Inputs"), this);
    convertButton_->setObjectName(u"PreviewConvertUtf16"_s);
    convertButton_->setAccessibleName(tr("Convert UTF-16 inputs"));
    convertButton_->hide();
    // Turning the option on is left to options_; the button is hidden again by the next
    // updateStatus that finds the option on.
    connect(convertButton_, &QPushButton::clicked, this, [this] {
        const std::optional<QString> refused =
            options_.set(platform::JoinOptions::ConvertUtf16, true);
        saveProblem_ = refused ? tr("The option could not be saved: ") % *refused : QString();
        updateStatus();
    });
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(convertButton_);
    statusRow->addWidget(progressBar_);
    return statusRow;
}

void PreviewWindow::setChoices(join::JoinMode mode, const QString& separatorText) {
    // Setting the same mode and separator again starts no pass.
    if (mode == mode_ && separatorText == separatorText_) {
        return;
    }
    mode_ = mode;
    separatorText_ = separatorText;
    updateCountField();
    scheduler_.schedule();
}

std::optional<std::int32_t> PreviewWindow::count() const {
    // Empty when the field's text is not a valid count.
    return platform::CountOfText(countEdit_->text());
}

bool PreviewWindow::isBusy() const {
    return scheduler_.isBusy();
}

QString PreviewWindow::previewText() const {
    return view_->text();
}

QString PreviewWindow::statusText() const {
    return status_->text();
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduler_.setShown(true);
}

void PreviewWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The geometry is saved on every hide, and the scheduler is told so that work waits until the
    // window shows again.
    saveSetting(platform::settings::kPreviewGeometry,
                QString::fromLatin1(saveGeometry().toBase64()));
    scheduler_.setShown(false);
}

// The pass's inputs and settings as the window stands, or what stops it.
std::variant<PreviewRequest, QString> PreviewWindow::passRequest() const {
    // The separator's escapes are checked first, then the options' refusal, then the count, so the
    // status names the first of these that stops the pass.
    auto settings = options_.settingsFor(mode_, separatorText_);
    if (const auto* error = std::get_if<join::EscapeError>(&settings)) {
        return tr("Separator: %1").arg(platform::EscapeErrorMessage(*error));
    }
    if (const auto* refusal = std::get_if<platform::JoinOptions::Refusal>(&settings)) {
        return refusal->message;
    }
    PreviewRequest request;
    request.settings = std::get<join::JoinSettings>(std::move(settings));
    if (join::UsesCount(mode_)) {
        const std::optional<std::int32_t> groupSize = count();
        if (!groupSize) {
            return tr("Count: \"%1\" is not a valid count.").arg(countEdit_->text());
        }
        request.settings.count = *groupSize;
    }
    request.inputs.reserve(std::size_t(inputNames_.size()));
    // Inputs keep the order of the file list.
    for (const QString& name : inputNames_) {
        request.inputs.push_back(platform::EnginePath(name));
    }
    request.findSeparators = marksBox_->isChecked();
    return request;
}

void PreviewWindow::startPass() {
    // The names are taken when a pass starts, so a failure's input index and the status's file
    // count match that pass's inputs.
    inputNames_ = files_.paths();
    auto request = passRequest();
    if (const auto* problem = std::get_if<QString>(&request)) {
        showProblem(*problem);
        return;
    }
    problem_.clear();
    totals_.reset();
    // An empty progress, not none, so the status shows counting at 0% and the progress bar from
    // the start.
    progress_ = PreviewProgress{};
    const bool marks = marksBox_->isChecked();
    scheduler_.start(std::get<PreviewRequest>(std::move(request)), marks);
    updateStatus();
}

void PreviewWindow::showProgress(const PreviewProgress& progress) {
    progress_ = progress;
    updateStatus();
}

void PreviewWindow::finishPass(const PreviewText& text, const PreviewTotals& totals) {
    // The final page replaces the first one, which a later unreadable input may have changed.
    showText(text);
    totals_ = totals;
    progress_.reset();
    updateStatus();
}

void PreviewWindow::showProblem(const QString& problem) {
    problem_ = problem;
    totals_.reset();
    progress_.reset();
    // The view is cleared, so no page from an earlier pass stays beside the problem.
    showText({});
    updateStatus();
}

void PreviewWindow::showText(const PreviewText& text) {
    // updateStatus compares this with the output size to say when only the start of the output is
    // shown.
    pageBytes_ = text.bytes;
    view_->setLines(text.lines);
}

void PreviewWindow::updateCountField() {
    const bool counting = join::UsesCount(mode_);
    countLabel_->setVisible(counting);
    countEdit_->setVisible(counting);
    // The problem label shows only in counting modes and only while the text is not a valid count.
    countProblem_->setVisible(counting && !count());
}

void PreviewWindow::updateOptionBoxes() {
    for (const platform::JoinOptions::Option option : platform::JoinOptions::kAll) {
        if (!optionBoxes_[option]) {
            continue;
        }
        // Blocking the box's signals keeps this update from calling options_.set again through
        // toggled.
        const QSignalBlocker blocker(optionBoxes_[option]);
        optionBoxes_[option]->setChecked(options_.isOn(option));
    }
}

void PreviewWindow::updateStatus() {
    const auto files = qsizetype(inputNames_.size());
    QString summary = files == 1 ? tr("1 file") : tr("%1 files").arg(files);
    // The summary has three forms: totals after a finished pass, a percentage while counting, and
    // the file count alone.
    if (totals_) {
        summary = tr("%1, %2 in. Output: %3.")
                      .arg(summary, SizeText(totals_->inputBytes), SizeText(totals_->outputBytes));
        // Says how much is shown when the whole output is longer than the page.
        if (totals_->outputBytes > pageBytes_) {
            summary += u' ' % tr("Shown: its first %1.").arg(SizeText(pageBytes_));
        }
    } else if (progress_) {
        // No bytes to read gives 0%, and the percentage never goes above 100. For example, 30 of
        // 120 bytes read gives 25%.
        const int percent = progress_->bytesToRead == 0
                                ? 0
                                : int(std::min<std::uint64_t>(
                                      100, progress_->bytesRead * 100 / progress_->bytesToRead));
        summary = tr("%1, %2 in. Output: counting… %3%")
                      .arg(summary, SizeText(progress_->bytesToRead), QString::number(percent));
        progressBar_->setValue(percent);
    } else {
        summary += u'.';
    }
    progressBar_->setVisible(progress_.has_value());

    QStringList lines{summary};
    if (const QStringList on = options_.onInWords(mode_); !on.isEmpty()) {
        lines << tr("Options on: ") % on.join(u", "_s) % u'.';
    }
    // Offered only after a finished pass found UTF-16 inputs while conversion is off.
    const bool offerConversion =
        totals_ && totals_->utf16Inputs > 0 && !options_.isOn(platform::JoinOptions::ConvertUtf16);
    if (offerConversion) {
        lines << (totals_->utf16Inputs == 1
                      ? tr("1 input looks like UTF-16 and is joined as bytes; converting it "
                           "joins it as text.")
                      : tr("%1 inputs look like UTF-16 and are joined as bytes; converting "
                           "them joins them as text.")
                            .arg(totals_->utf16Inputs));
    }
    convertButton_->setVisible(offerConversion);
    if (totals_) {
        for (const PreviewFailure& failure : totals_->failures) {
            // An index beyond the names taken at the pass's start gives an empty name.
            const QString name = failure.inputIndex < std::size_t(inputNames_.size())
                                     ? inputNames_[qsizetype(failure.inputIndex)]
                                     : QString();
            lines << tr("Cannot read %1: %2")
                         .arg(platform::ReadableText(name), FromUtf8(failure.reason));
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
    // Only a refused save touches the status, with the reason it was refused.
    if (const std::optional<QString> refused =
            platform::TrySaveSetting(settings_, setting, value)) {
        saveProblem_ = tr("A setting could not be saved: %1").arg(*refused);
        updateStatus();
    }
}

}  // namespace brindlewick::preview
