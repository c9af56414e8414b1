#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>

#include "filelist/file_list_model.h"
#include "join/join_mode.h"
#include "platform/join_options.h"
#include "platform/settings_store.h"
#include "preview/preview_job.h"
#include "preview/preview_marks.h"
#include "preview/preview_scheduler.h"

class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace brindlewick::preview {

class PreviewView;

// A window of its own that shows the joined output of the list as it stands,
// with the main window's mode and separator and the join options: its first
// 256 KiB and the size all of it will have. It shows; when and where the
// passes run is its scheduler's business.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(const filelist::FileListModel& files, platform::JoinOptions& options,
                  platform::SettingsStore& settings, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The window's current mode and separator text; called on every change.
    void setChoices(join::JoinMode mode, const QString& separatorText);
    // The preview's own count while it is valid (for the count prompt's default).
    std::optional<std::int32_t> count() const;
    // For tests: true while a recomputation is pending or running.
    bool isBusy() const;
    PreviewScheduler& scheduler() { return scheduler_; }
    QString previewText() const;  // what the preview pane shows (plain text)
    QString statusText() const;
    // The button that turns the UTF-16 conversion on, shown when it helps.
    QPushButton* convertButton() const { return convertButton_; }

signals:
    // The text the user copied from the preview pane, for the clipboard.
    void copyRequested(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    QLayout* buildOptionsRow();
    QLayout* buildViewRow();
    QLayout* buildStatusRow();
    std::variant<PreviewRequest, QString> passRequest() const;
    void startPass();
    void showProgress(const PreviewProgress& progress);
    void finishPass(const PreviewText& text, const PreviewTotals& totals);
    void showProblem(const QString& problem);
    void showText(const PreviewText& text);
    void updateCountField();
    void updateOptionBoxes();
    void updateStatus();
    void saveSetting(const platform::Setting& setting, const QString& value);

    const filelist::FileListModel& files_;
    platform::JoinOptions& options_;
    platform::SettingsStore& settings_;

    join::JoinMode mode_ = join::JoinMode::AllLinesIntoOne;
    QString separatorText_;

    std::array<QCheckBox*, platform::JoinOptions::kRows.size()> optionBoxes_{};
    QCheckBox* marksBox_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLineEdit* countEdit_ = nullptr;
    QLabel* countProblem_ = nullptr;
    PreviewView* view_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* convertButton_ = nullptr;

    // What the status line says about the last pass.
    QStringList inputNames_;
    std::optional<PreviewTotals> totals_;
    std::optional<PreviewProgress> progress_;
    std::size_t pageBytes_ = 0;
    QString problem_;
    QString saveProblem_;

    PreviewScheduler scheduler_;
};

}  // namespace brindlewick::preview
