#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "filelist/file_list_model.h"
#include "join/join_job.h"
#include "platform/busy_state.h"
#include "platform/desktop.h"
#include "platform/error_trap.h"
#include "platform/join_options.h"
#include "platform/window_turns.h"

class QComboBox;
class QLineEdit;
class QProgressBar;

namespace brindlewick::window {

// The window's controls that a join run reads and updates.
struct JoinRunControls {
    QComboBox& mode;
    QLineEdit& separator;
    QLineEdit& resultsFolder;
    QProgressBar& progress;
};

// What a run asks of the window beyond its controls.
struct JoinRunHooks {
    // The answer the count prompt offers.
    std::function<QString()> countDefault;
    // Told true when a run starts working and false when it ends, so the
    // window can offer to stop it only meanwhile.
    std::function<void(bool)> workingChanged;
    // The name of the file a run writes in the results folder, read as it
    // starts; the setting's default without one.
    std::function<QString()> outputName;
    // Told the output's path once a run has written it.
    std::function<void(const QString&)> outputWritten;
};

// "Start Joining": joins every listed file, in list order, into the output
// file (joined.txt unless another name is chosen) in the results folder through the same join job
// as the command line. The run stays on the window's thread and gives the window a turn before
// every file and at least every 100 ms of work, so the user can click and type during it; the mode,
// the separator and the join options are read anew at the start of every file.
class StartJoining {
public:
    StartJoining(platform::Desktop& desktop, const filelist::FileListModel& fileList,
                 platform::BusyState& busy, JoinRunControls controls,
                 const platform::JoinOptions& options, platform::WindowTurns& turns,
                 JoinRunHooks hooks);

    // The click handler; a click during a run does nothing.
    void PushButton2_Click();
    bool isJoining() const { return isJoining_; }

    // "Stop Joining": asks whether to stop the working run; on Yes the run
    // ends after the piece it is joining, writes nothing and says nothing.
    // Does nothing when no run works.
    void StopJoining();

private:
    struct Run;

    bool joinFiles(platform::ErrorTrap& trap, platform::BusyScope& busy, const QString& output);
    std::optional<join::JoinTurn> beginFile(Run& run, std::size_t index);
    bool showProgress(const join::JoinProgress& progress);
    std::optional<std::int32_t> askCount(platform::ErrorTrap& trap, join::JoinMode mode);
    join::JoinMode selectedMode() const;
    bool giveWindowATurn();
    void setWorking(bool working);
    void showMessage(const QString& text);

    platform::Desktop& desktop_;
    const filelist::FileListModel& fileList_;
    platform::BusyState& busy_;
    JoinRunControls controls_;
    const platform::JoinOptions& options_;
    platform::WindowTurns& turns_;
    std::function<QString()> countDefault_;
    std::function<void(bool)> workingChanged_;
    std::function<QString()> outputName_;
    std::function<void(const QString&)> outputWritten_;
    // The output's name in the run that works, for the messages that name it.
    QString runOutputName_;
    bool isJoining_ = false;
    bool isWorking_ = false;
    bool stopRequested_ = false;
};

}  // namespace brindlewick::window
