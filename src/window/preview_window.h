#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "filelist/file_list_model.h"
#include "join/join_mode.h"
#include "platform/settings_store.h"
#include "window/join_options.h"
#include "window/preview_job.h"
#include "window/preview_marks.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace brindlewick::window {

class PassMailbox;
class PreviewView;

// A window of its own that shows the joined output of the list as it stands,
// with the main window's mode and separator and the join options: its first
// 256 KiB and the size all of it will have. Every change is recomputed on a
// worker thread after a short pause, so typing is never held up; a pass made
// stale by a change is cancelled and its results dropped.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(const filelist::FileListModel& files, JoinOptions& options,
                  platform::SettingsStore& settings, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The window's current mode and separator text; called on every change.
    void setChoices(join::JoinMode mode, const QString& separatorText);
    // The preview's own count while it is valid (for the count prompt's default).
    std::optional<std::int32_t> count() const;
    // For tests: true while a recomputation is pending or running.
    bool isBusy() const;
    QString previewText() const;  // what the preview pane shows (plain text)
    QString statusText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void scheduleUpdate();
    void cancelPass();
    void startPass();
    void showPage(std::uint64_t generation, PreviewText text);
    void showProgress(std::uint64_t generation, const PreviewProgress& progress);
    void finishPass(std::uint64_t generation, PreviewText text, const PreviewTotals& totals);
    void failPass(std::uint64_t generation, const QString& reason);
    void showProblem(const QString& problem);
    void showText(PreviewText text);
    void updateCountField();
    void updateOptionBoxes();
    void updateStatus();
    void saveSetting(const platform::Setting& setting, const QString& value);

    const filelist::FileListModel& files_;
    JoinOptions& options_;
    platform::SettingsStore& settings_;

    join::JoinMode mode_ = join::JoinMode::AllLinesIntoOne;
    QString separatorText_;

    std::array<QCheckBox*, JoinOptions::kRows.size()> optionBoxes_{};
    QCheckBox* marksBox_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLineEdit* countEdit_ = nullptr;
    QLabel* countProblem_ = nullptr;
    PreviewView* view_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progressBar_ = nullptr;

    QTimer pause_;
    // Where passes send their results; closed when the window goes, so a pass
    // still reading is abandoned instead of waited for.
    std::shared_ptr<PassMailbox> mailbox_;
    // Every change makes the results of earlier passes stale.
    std::uint64_t generation_ = 0;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    bool running_ = false;
    bool pendingWhileHidden_ = false;

    // What the status line says about the last pass.
    QStringList inputNames_;
    std::optional<PreviewTotals> totals_;
    std::optional<PreviewProgress> progress_;
    std::size_t pageBytes_ = 0;
    QString problem_;
    QString saveProblem_;
};

}  // namespace brindlewick::window
