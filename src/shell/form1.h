#pragma once

#include <QWidget>

#include <functional>

#include "filelist/file_list_model.h"
#include "filelist/file_list_view.h"
#include "filelist/list_commands.h"
#include "shell/pointer_state.h"
#include "shell/twips.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace brindlewick::shell {

// The program's one working window. It lays out the controls, routes each
// button to the code that does the work and applies the pointer rules; it reads
// no settings and shows no dialogs itself, so start-up can be wired from outside.
//
// Shutdown: closing the window quits the application and sets closing(). A long
// operation that yields to the event loop must test closing() right after every
// yield and return at once when it is set, so nothing after the yield runs and
// the event loop ends as soon as the operation has unwound.
class Form1 : public QWidget {
    Q_OBJECT
public:
    // Runs one numbered step of the handler at `location` (e.g.
    // "Form1.PushButton4_Click"); the error trap reports a failing step and
    // goes on. By default the step just runs.
    using ErrorTrap =
        std::function<void(const QString& location, int step, const std::function<void()>& body)>;

    explicit Form1(QWidget* parent = nullptr);

    PointerState& pointer() { return pointer_; }
    filelist::FileListModel& fileList() { return fileList_; }
    filelist::FileListView& listView() { return *listView_; }
    bool closing() const { return closing_; }

    void setErrorTrap(ErrorTrap trap) { trap_ = std::move(trap); }

    // Start-up fills the join modes (the first selected) and creates the
    // list's column; both are left to it.
    void populateJoinModes();
    void createListColumn();

public slots:
    void PushButton1_Click();
    void PushButton2_Click();
    void PushButton3_Click();
    void PushButton4_Click();
    void PushButton5_Click();
    void PushButton6_Click();
    void PushButton7_Click();
    void PushButton8_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setTabOrderOfControls();
    void addButton(int number, QPushButton* button, const QRect& twips);
    QGroupBox* addFrame(const QString& name, const QString& caption, const QRect& twips);
    filelist::StepRunner trapAt(const QString& location) const;

    PointerState pointer_{this};
    const Twips twips_{*this};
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
    ErrorTrap trap_;
    bool centred_ = false;
    bool closing_ = false;
};

}  // namespace brindlewick::shell
