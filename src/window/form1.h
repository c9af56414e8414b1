#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "filelist/add_all_files.h"
#include "filelist/add_files.h"
#include "filelist/file_drop.h"
#include "filelist/file_list_model.h"
#include "filelist/file_list_view.h"
#include "filelist/sample_files.h"
#include "platform/desktop.h"
#include "platform/join_options.h"
#include "platform/setting_saver.h"
#include "platform/settings_store.h"
#include "platform/system_paths.h"
#include "platform/window_turns.h"
#include "preview/preview_window.h"
#include "window/home_page.h"
#include "window/last_result.h"
#include "window/output_name.h"
#include "window/pointer_state.h"
#include "window/start_joining.h"
#include "window/twips.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;

namespace brindlewick::window {

// What the window needs from outside; tests pass fakes and a folder of their own.
struct Form1Services {
    platform::Desktop& desktop;
    platform::SettingsStore& settings;
    QString applicationFolder = platform::ApplicationDataFolder();
    RandomSource homePageDraw = TimeOfDayRandomSource();
};

// The program's one working window. It lays out the controls below its menu
// bar, routes each button and menu item to the code that does the work and
// applies the pointer rules; every dialog goes through the desktop layer. A
// menu item that does what a button does calls the button's procedure.
//
// Shutdown: closing the window quits the application and sets closing(). A long
// operation that yields to the event loop must test closing() right after every
// yield and return at once when it is set, so nothing after the yield runs and
// the event loop ends as soon as the operation has unwound.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Form1Services services, QWidget* parent = nullptr);

    PointerState& pointer() { return pointer_; }
    filelist::FileListModel& fileList() { return fileList_; }
    filelist::FileListView& listView() { return *listView_; }
    platform::JoinOptions& joinOptions() { return joinOptions_; }
    bool closing() const { return closing_; }
    bool isJoining() const { return startJoining_->isJoining(); }

    // The start-up sequence, run once before the window is first shown. A
    // failing step is reported and the next one runs.
    void Form_Load();

    // Paths from the program's command line: files are appended as given and
    // folders walked, as if dropped on the list. The walk waits for the event
    // loop, so it runs once the window is on screen.
    void openPaths(const QStringList& paths);

    // The default answer of the count prompt: the preview's count while the
    // preview shows one, else 3.
    QString countDefault() const;
    preview::PreviewWindow* preview() const { return preview_; }

public slots:
    void PushButton1_Click();
    void PushButton2_Click();
    void PushButton3_Click();
    void PushButton4_Click();
    void PushButton5_Click();
    void PushButton6_Click();
    void PushButton7_Click();
    void PushButton8_Click();
    void Text1_Change();
    void Text2_Change();

    // Menu items without a button of their own.
    void StopJoining();
    void RemoveEntry();
    void SortByName();
    void ReverseOrder();
    void RemoveDuplicates();
    void UndoListChange();
    void RedoListChange();
    void OpenContainingFolder();
    void CopyPath();
    void showPreview();
    void ShowAbout();
    void OpenHomePage();
    void ChooseOutputName();
    void OpenResult();
    void ShowResultInFolder();
    void CopyJoinedText();
    void SaveList();
    void OpenList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls(QWidget* client);
    void buildWidgets(QWidget* client);
    void createHandlers();
    void connectControls();
    void buildMenuBar();
    void updatePreviewChoices();
    QAction* addMenuItem(QMenu* menu, const QString& text, void (Form1::*procedure)(),
                         const QKeySequence& shortcut = {});
    void setJoinOption(platform::JoinOptions::Option option, bool on);
    void updateItemOptions();
    void chooseTextOption(platform::JoinOptions::Text text);
    void setTextOption(platform::JoinOptions::Text text, const QString& value);
    void setTabOrderOfControls();
    void addButton(int number, QPushButton* button, const QRect& twips);
    QGroupBox* addFrame(QWidget* client, const QString& name, const QString& caption,
                        const QRect& twips);
    void runListCommand(QStringView location,
                        void (*command)(filelist::FileListView&, platform::ErrorTrap&));

    Form1Services services_;
    platform::SettingSaver settingSaver_{services_.settings, services_.desktop};
    PointerState pointer_{this};
    const Twips twips_{*this};
    platform::JoinOptions joinOptions_{services_.settings};
    OutputName outputName_{services_.desktop, services_.settings, settingSaver_};
    LastResult lastResult_{services_.desktop};
    QMenuBar* menuBar_ = nullptr;
    // A window of its own, but a child: Qt deletes it with the main window.
    preview::PreviewWindow* preview_ = nullptr;
    QAction* stopAction_ = nullptr;
    // Open Result, Show Result in Folder and Copy Joined Text: greyed until a run has written.
    QList<QAction*> resultActions_;
    QAction* optionActions_[platform::JoinOptions::kAll.size()] = {};
    QAction* textOptionActions_[platform::JoinOptions::kAllTexts.size()] = {};
    filelist::FileListModel fileList_;
    filelist::FileListView* listView_ = nullptr;
    QPushButton* buttons_[8] = {};
    QProgressBar* progressBar_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QGroupBox* frame4_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    bool centred_ = false;
    bool closing_ = false;
    // Long work on the window's thread gives the window its turns through this.
    platform::WindowTurns turns_{services_.desktop, [this] { return closing_; }};
    std::unique_ptr<StartJoining> startJoining_;
    std::unique_ptr<filelist::AddFiles> addFiles_;
    std::unique_ptr<filelist::AddAllFilesInFolder> addAllFiles_;
    std::unique_ptr<filelist::FileDrop> fileDrop_;
    std::unique_ptr<filelist::SampleFiles> sampleFiles_;
};

}  // namespace brindlewick::window
