#include "window/start_joining.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QtMath>

#include "filelist/folder_scan.h"
#include "platform/engine_boundary.h"
#include "platform/error_locations.h"
#include "platform/native_path.h"
#include "platform/path_utils.h"
#include "platform/settings_keys.h"
#include "platform/system_paths.h"
#include "window/command_locations.h"
#include "window/output_name.h"

using namespace Qt::StringLiterals;

namespace brindlewick::window {

using platform::ErrorTrap;

namespace {

// The escape error as a sentence of its own.
QString EscapeErrorText(const join::EscapeError& error) {
    QString text = platform::EscapeErrorMessage(error);
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return QCoreApplication::translate("brindlewick::window::StartJoining",
                                       "The separator holds an escape that cannot be used:\r\r%1.")
        .arg(text);
}

// Why the settings cannot be made, as a sentence of its own.
QString ChoiceErrorText(const std::variant<join::JoinSettings, join::EscapeError,
                                           platform::JoinOptions::Refusal>& chosen) {
    if (const auto* error = std::get_if<join::EscapeError>(&chosen)) {
        return EscapeErrorText(*error);
    }
    return std::get<platform::JoinOptions::Refusal>(chosen).message;
}

}  // namespace

// What one run carries from file to file.
struct StartJoining::Run {
    ErrorTrap& trap;
    platform::BusyScope& busy;
    // The list as it stood when the run began: changes made during the run's
    // turns never change what it reads.
    QStringList entries;
    std::optional<std::int32_t> count;
};

StartJoining::StartJoining(platform::Desktop& desktop, const filelist::FileListModel& fileList,
                           platform::BusyState& busy, JoinRunControls controls,
                           const platform::JoinOptions& options, platform::WindowTurns& turns,
                           JoinRunHooks hooks)
    : desktop_(desktop),
      fileList_(fileList),
      busy_(busy),
      controls_(controls),
      options_(options),
      turns_(turns),
      countDefault_(std::move(hooks.countDefault)),
      workingChanged_(std::move(hooks.workingChanged)),
      outputName_(std::move(hooks.outputName)),
      outputWritten_(std::move(hooks.outputWritten)) {}

void StartJoining::PushButton2_Click() {
    if (isJoining_) {
        return;
    }
    ErrorTrap trap(desktop_, platform::locations::kPushButton2_Click);
    isJoining_ = true;
    stopRequested_ = false;
    const auto runIsOver = qScopeGuard([this] {
        setWorking(false);
        isJoining_ = false;
    });

    if (trap.test(104, [&] { return fileList_.count() == 0; })) {
        trap.step(240, [&] {
            showMessage(QCoreApplication::translate("brindlewick::window::StartJoining",
                                                    "No files added."));
        });
        return;
    }
    // As a shell would: "~/" is the home folder. A folder typed with '/' on
    // Windows takes '\' there, so the output's path is shown in one form.
    const QString resultsFolder = QDir::toNativeSeparators(
        platform::WithHomeFolder(controls_.resultsFolder.text(), platform::HomeFolder()));
    if (trap.test(106, [&] { return !platform::IsFolder(resultsFolder); })) {
        trap.step(238, [&] {
            showMessage(QCoreApplication::translate(
                "brindlewick::window::StartJoining",
                "Folder does not exist. Please select another folder."));
        });
        return;
    }
    // A separator that cannot be read is refused before anything is asked or read.
    using Chosen =
        std::variant<join::JoinSettings, join::EscapeError, platform::JoinOptions::Refusal>;
    const Chosen chosen = trap.get(
        242, [&] { return options_.settingsFor(selectedMode(), controls_.separator.text()); },
        Chosen{join::JoinSettings{}});
    if (!std::holds_alternative<join::JoinSettings>(chosen)) {
        trap.step(244, [&] {
            desktop_.showMessage(ChoiceErrorText(chosen), platform::MessageStyle::Warning);
        });
        return;
    }
    // A name kept in the settings by hand may be one no output can have.
    runOutputName_ = trap.get(
        248,
        [&] {
            return outputName_ ? outputName_() : platform::settings::kOutputName.defaultValue();
        },
        platform::settings::kOutputName.defaultValue());
    if (const std::optional<QString> refusal = OutputNameRefusal(runOutputName_)) {
        trap.step(250, [&] {
            desktop_.showMessage(
                QCoreApplication::translate("brindlewick::window::StartJoining",
                                            "%1\r\rChoose another with Options ▸ Output File Name…")
                    .arg(*refusal),
                platform::MessageStyle::Warning);
        });
        return;
    }
    std::optional<platform::BusyScope> busy;
    trap.step(108, [&] { busy.emplace(busy_); });
    setWorking(true);
    QString output = trap.get(
        110, [&]() -> QString { return resultsFolder + QDir::separator() + runOutputName_; },
        QString());
    output = trap.get(
        112, [&] { return platform::PathCleanup(output); }, output);
    // The old output stays until the new one replaces it whole: a stopped,
    // closed or failing run leaves it as it was, and a listed file that is the
    // output is read as its old text.
    const bool written = busy && joinFiles(trap, *busy, output);
    // Closing returns at once; a stop ends the run like its last file.
    if (turns_.windowClosing()) {
        return;
    }
    trap.step(230, [&] { busy.reset(); });
    trap.step(232, [&] { controls_.progress.setValue(0); });
    trap.step(234, [&] {
        controls_.progress.setFormat(
            QCoreApplication::translate("brindlewick::window::StartJoining", "Progress Bar"));
    });
    if (written && outputWritten_) {
        trap.step(252, [&] { outputWritten_(output); });
    }
    if (written) {
        trap.step(236, [&] {
            showMessage(QCoreApplication::translate("brindlewick::window::StartJoining",
                                                    "Done.\r\r%1\r\n\r\nwas created.")
                            .arg(output));
        });
    }
}

// True when the output was written. A failure to write it is reported here;
// saying "Done." then would report a failure as a success.
bool StartJoining::joinFiles(ErrorTrap& trap, platform::BusyScope& busy, const QString& output) {
    Run run{trap, busy, {}, {}};
    const join::JoinMode modeAtStart = selectedMode();
    if (join::UsesCount(modeAtStart)) {
        run.count = askCount(trap, modeAtStart);
        if (!run.count) {
            return false;
        }
    }
    run.entries = trap.get(
        130, [&] { return fileList_.paths(); }, QStringList());
    const auto n = std::size_t(run.entries.size());
    join::JoinJob job(
        {platform::EnginePath(output)},
        {[&](std::size_t index) { return beginFile(run, index); },
         [&](const join::JoinProgress& progress) { return showProgress(progress); },
         [&](std::size_t, const files::FileError& error) { trap.report(142, error); }});
    const join::JoinOutcome outcome = job.run(n);
    if (outcome.status == join::JoinOutcome::Status::WriteFailed) {
        trap.report(228, *outcome.writeFailure);
    }
    // When every file was reported as unreadable no output was made to announce.
    return outcome.status == join::JoinOutcome::Status::Written;
}

std::optional<join::JoinTurn> StartJoining::beginFile(Run& run, std::size_t index) {
    const int row = int(index);
    const QString path = run.trap.get(
        132, [&] { return run.entries.at(row); }, QString());
    run.trap.step(134, [&] {
        const int m = fileList_.count();
        controls_.progress.setValue(qRound(100.0 * (row + 1) / m));
    });
    run.trap.step(136, [&] {
        controls_.progress.setFormat(
            QCoreApplication::translate("brindlewick::window::StartJoining", "Processing: %1")
                .arg(platform::ReadableFileName(path)));
    });
    if (!giveWindowATurn()) {
        return std::nullopt;
    }
    run.trap.step(140, [&] { run.busy.renew(); });

    auto chosen = options_.settingsFor(selectedMode(), controls_.separator.text());
    // An escape typed during a turn stops the run as the user would.
    if (!std::holds_alternative<join::JoinSettings>(chosen)) {
        run.trap.step(246, [&] {
            desktop_.showMessage(
                QCoreApplication::translate("brindlewick::window::StartJoining",
                                            "%1\r\rJoining stopped; %2 was not written.")
                    .arg(ChoiceErrorText(chosen), runOutputName_),
                platform::MessageStyle::Warning);
        });
        return std::nullopt;
    }
    join::JoinSettings settings = std::get<join::JoinSettings>(std::move(chosen));
    // A counting mode chosen during the run needs the count that was never asked.
    if (join::UsesCount(settings.mode)) {
        if (!run.count) {
            run.count = askCount(run.trap, settings.mode);
        }
        if (!run.count) {
            return std::nullopt;
        }
        settings.count = *run.count;
    }
    return join::JoinTurn{{platform::EnginePath(path)}, std::move(settings)};
}

bool StartJoining::showProgress(const join::JoinProgress& progress) {
    if (!turns_.due()) {
        return true;
    }
    const double fraction = progress.inputSize && *progress.inputSize > 0
                                ? double(progress.inputBytesRead) / double(*progress.inputSize)
                                : 0.0;
    const int m = fileList_.count();
    if (m > 0) {
        controls_.progress.setValue(qRound(100.0 * (double(progress.inputIndex) + fraction) / m));
    }
    return giveWindowATurn();
}

// Asks until the answer is a count that a join can use. Cancel, an empty
// answer, the window closing or the box failing to show abandon the run.
std::optional<std::int32_t> StartJoining::askCount(ErrorTrap& trap, join::JoinMode mode) {
    const bool lines = mode == join::JoinMode::EveryXLines;
    const QString prompt = lines ? QCoreApplication::translate("brindlewick::window::StartJoining",
                                                               "Enter number of lines:")
                                 : QCoreApplication::translate("brindlewick::window::StartJoining",
                                                               "Enter after every x characters:");
    const QString title = lines ? QCoreApplication::translate("brindlewick::window::StartJoining",
                                                              "Input Number of Lines")
                                : QCoreApplication::translate("brindlewick::window::StartJoining",
                                                              "Input After Every x Characters");
    int step = lines ? 120 : 126;
    for (;;) {
        const std::optional<QString> answer = trap.get(
            step,
            [&] {
                return desktop_.askText(
                    prompt, title,
                    countDefault_ ? countDefault_() : QString::number(platform::kDefaultCount));
            },
            std::optional<QString>());
        if (!answer || answer->trimmed().isEmpty() || turns_.windowClosing()) {
            return std::nullopt;
        }
        if (const auto count = platform::CountOfText(*answer)) {
            return count;
        }
        step = lines ? 122 : 128;
    }
}

join::JoinMode StartJoining::selectedMode() const {
    return platform::JoinModeAtIndex(controls_.mode.currentIndex())
        .value_or(join::JoinMode::AllLinesIntoOne);
}

bool StartJoining::giveWindowATurn() {
    return turns_.give() && !stopRequested_;
}

void StartJoining::StopJoining() {
    if (!isWorking_ || stopRequested_) {
        return;
    }
    ErrorTrap trap(desktop_, command_locations::kStopJoining);
    trap.step(100, [&] {
        stopRequested_ = desktop_.showMessage(
                             QCoreApplication::translate("brindlewick::window::StartJoining",
                                                         "Stop joining? %1 will not be written.")
                                 .arg(runOutputName_),
                             platform::MessageStyle::YesNo) == platform::MessageAnswer::Yes;
    });
}

void StartJoining::setWorking(bool working) {
    if (isWorking_ == working) {
        return;
    }
    isWorking_ = working;
    if (workingChanged_) {
        workingChanged_(working);
    }
}

void StartJoining::showMessage(const QString& text) {
    desktop_.showMessage(text, platform::MessageStyle::Ok);
}

}  // namespace brindlewick::window
