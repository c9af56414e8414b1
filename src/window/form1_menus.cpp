// The window's menu bar and the list's right-click menu: every command is
// found there with its shortcut. An item that does what a button does calls
// the button's procedure, under the same busy rules, trap and step numbers.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include "filelist/list_context_menu.h"
#include "platform/application_error.h"
#include "platform/engine_boundary.h"
#include "platform/error_trap.h"
#include "platform/product.h"
#include "window/command_locations.h"
#include "window/form1.h"
#include "window/window_colours.h"

using namespace Qt::StringLiterals;

namespace brindlewick::window {

using namespace platform;

namespace {

// Help > About Brindlewick: the version, the licence and the home page.
QString AboutText() {
    return Form1::tr(
               "%1 %2\rJoins the lines of plain-text files.\r\r"
               "Licence: the terms that came with this copy of the program.\r\r%3")
        .arg(kProductName, QStringLiteral(BRINDLEWICK_VERSION), kHomePage);
}

}  // namespace

QAction* Form1::addMenuItem(QMenu* menu, const QString& text, void (Form1::*procedure)(),
                            const QKeySequence& shortcut) {
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, procedure);
    return action;
}

void Form1::buildMenuBar() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(u"MenuBar"_s);
    // Menus keep the desktop's menu font; the window's bold Arial is its controls'.
    menuBar_->setFont(QApplication::font("QMenuBar"));
    // Nor do they take the window's white: they look like the desktop's other menus.
    FollowSystemWindowColours(*menuBar_);

    QMenu* file = menuBar_->addMenu(tr("&File"));
    addMenuItem(file, tr("Add Files…"), &Form1::PushButton1_Click, Qt::CTRL | Qt::Key_O);
    addMenuItem(file, tr("Add All Files In Folder…"), &Form1::PushButton3_Click);
    addMenuItem(file, tr("Load Sample/Example Files"), &Form1::PushButton7_Click);
    file->addSeparator();
    addMenuItem(file, tr("Open List…"), &Form1::OpenList);
    addMenuItem(file, tr("Save List…"), &Form1::SaveList);
    file->addSeparator();
    QAction* start = addMenuItem(file, tr("Start Joining"), &Form1::PushButton2_Click);
    start->setShortcuts({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter});
    stopAction_ = addMenuItem(file, tr("Stop Joining"), &Form1::StopJoining, Qt::Key_Escape);
    stopAction_->setEnabled(false);
    file->addSeparator();
    resultActions_ << addMenuItem(file, tr("Open Result"), &Form1::OpenResult)
                   << addMenuItem(file, tr("Show Result in Folder"), &Form1::ShowResultInFolder);
    file->addSeparator();
    QAction* quit = file->addAction(tr("Quit"));
    quit->setShortcut(Qt::CTRL | Qt::Key_Q);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar_->addMenu(tr("&Edit"));
    // The list's; a text box with the focus keeps these keys for its own text.
    addMenuItem(edit, tr("Undo"), &Form1::UndoListChange, Qt::CTRL | Qt::Key_Z);
    addMenuItem(edit, tr("Redo"), &Form1::RedoListChange, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    edit->addSeparator();
    QAction* moveUp =
        addMenuItem(edit, tr("Move Up"), &Form1::PushButton4_Click, Qt::ALT | Qt::Key_Up);
    QAction* moveDown =
        addMenuItem(edit, tr("Move Down"), &Form1::PushButton5_Click, Qt::ALT | Qt::Key_Down);
    // No shortcut: Delete removes an entry only in the list, and the text
    // boxes keep it for themselves.
    QAction* remove = addMenuItem(edit, tr("Remove"), &Form1::RemoveEntry);
    QAction* clear = addMenuItem(edit, tr("Clear List"), &Form1::PushButton6_Click);
    edit->addSeparator();
    QAction* sort = addMenuItem(edit, tr("Sort by Name"), &Form1::SortByName);
    QAction* reverse = addMenuItem(edit, tr("Reverse Order"), &Form1::ReverseOrder);
    QAction* duplicates = addMenuItem(edit, tr("Remove Duplicates"), &Form1::RemoveDuplicates);
    edit->addSeparator();
    QAction* openFolder =
        addMenuItem(edit, tr("Open Containing Folder"), &Form1::OpenContainingFolder);
    QAction* copyPath = addMenuItem(edit, tr("Copy Path"), &Form1::CopyPath);
    resultActions_ << addMenuItem(edit, tr("Copy Joined Text"), &Form1::CopyJoinedText);
    for (QAction* action : resultActions_) {
        action->setEnabled(false);
    }

    QMenu* options = menuBar_->addMenu(tr("&Options"));
    const auto addOption = [&](platform::JoinOptions::Option option) {
        QAction* action = options->addAction(platform::JoinOptions::caption(option));
        action->setCheckable(true);
        action->setChecked(joinOptions_.isOn(option));
        connect(action, &QAction::triggered, this,
                [this, option](bool on) { setJoinOption(option, on); });
        optionActions_[option] = action;
    };
    // Checked while the option holds a text: checking asks for it, unchecking clears it.
    const auto addText = [&](platform::JoinOptions::Text text) {
        QAction* action = options->addAction(platform::JoinOptions::caption(text));
        action->setCheckable(true);
        action->setChecked(!joinOptions_.text(text).isEmpty());
        connect(action, &QAction::triggered, this, [this, text](bool on) {
            if (on) {
                chooseTextOption(text);
            } else {
                setTextOption(text, QString());
            }
        });
        textOptionActions_[text] = action;
    };
    for (const platform::JoinOptions::Option option : platform::JoinOptions::kAll) {
        if (!platform::JoinOptions::kRows[option].itemOption) {
            addOption(option);
        }
    }
    options->addSeparator();
    // The item options, greyed in the mode that has no lines.
    for (const platform::JoinOptions::Option option : platform::JoinOptions::kAll) {
        if (platform::JoinOptions::kRows[option].itemOption) {
            addOption(option);
        }
    }
    for (const platform::JoinOptions::Text text : platform::JoinOptions::kAllTexts) {
        if (platform::JoinOptions::kTextRows[text].itemOption) {
            addText(text);
        }
    }
    options->addSeparator();
    for (const platform::JoinOptions::Text text : platform::JoinOptions::kAllTexts) {
        if (!platform::JoinOptions::kTextRows[text].itemOption) {
            addText(text);
        }
    }
    options->addSeparator();
    addMenuItem(options, tr("Output File Name…"), &Form1::ChooseOutputName);
    // The preview window changes them too; the menu shows what they are.
    connect(&joinOptions_, &platform::JoinOptions::changed, this, [this] {
        for (const platform::JoinOptions::Option option : platform::JoinOptions::kAll) {
            optionActions_[option]->setChecked(joinOptions_.isOn(option));
        }
        for (const platform::JoinOptions::Text text : platform::JoinOptions::kAllTexts) {
            textOptionActions_[text]->setChecked(!joinOptions_.text(text).isEmpty());
        }
    });
    connect(combo1_, &QComboBox::currentIndexChanged, this, &Form1::updateItemOptions);
    updateItemOptions();

    QMenu* view = menuBar_->addMenu(tr("&View"));
    addMenuItem(view, tr("Preview"), &Form1::showPreview, Qt::Key_F5);

    QMenu* help = menuBar_->addMenu(tr("&Help"));
    addMenuItem(help, tr("About Brindlewick"), &Form1::ShowAbout);
    addMenuItem(help, tr("Open Home Page"), &Form1::OpenHomePage);

    const auto separator = [this] {
        auto* action = new QAction(this);
        action->setSeparator(true);
        return action;
    };
    new filelist::ListContextMenu(
        *listView_, {moveUp, moveDown, remove, separator(), sort, reverse, duplicates, separator(),
                     openFolder, copyPath, separator(), clear});
}

// A refused save is said, as for the text boxes; the option changes anyway.
void Form1::setJoinOption(platform::JoinOptions::Option option, bool on) {
    if (const std::optional<QString> refused = joinOptions_.set(option, on)) {
        services_.desktop.showMessage(*refused, MessageStyle::Warning);
    }
}

// Greys the options that do not apply to the mode chosen.
void Form1::updateItemOptions() {
    const join::JoinMode mode =
        JoinModeAtIndex(combo1_->currentIndex()).value_or(join::JoinMode::AllLinesIntoOne);
    for (const platform::JoinOptions::Option option : platform::JoinOptions::kAll) {
        optionActions_[option]->setEnabled(platform::JoinOptions::appliesTo(option, mode));
    }
    for (const platform::JoinOptions::Text text : platform::JoinOptions::kAllTexts) {
        textOptionActions_[text]->setEnabled(platform::JoinOptions::appliesTo(text, mode));
    }
}

// Asks for the text; Cancel or an empty answer leaves it as it was, and a
// text the option cannot take is refused, saying why.
void Form1::chooseTextOption(platform::JoinOptions::Text text) {
    const platform::JoinOptions::TextRow& row = platform::JoinOptions::kTextRows[text];
    const QString title = QString(platform::JoinOptions::caption(text)).remove(u'…');
    const QString answer = services_.desktop.askText(
        QCoreApplication::translate("brindlewick::platform::JoinOptions", row.prompt.data()), title,
        joinOptions_.text(text));
    if (!answer.isEmpty()) {
        if (const std::optional<QString> refusal = joinOptions_.refusal(text, answer)) {
            services_.desktop.showMessage(*refusal, MessageStyle::Warning);
        } else {
            setTextOption(text, answer);
        }
    }
    textOptionActions_[text]->setChecked(!joinOptions_.text(text).isEmpty());
}

// A refused save is said, as for the other options; the text changes anyway.
void Form1::setTextOption(platform::JoinOptions::Text text, const QString& value) {
    if (const std::optional<QString> refused = joinOptions_.setText(text, value)) {
        services_.desktop.showMessage(*refused, MessageStyle::Warning);
    }
}

void Form1::ShowAbout() {
    ErrorTrap trap(services_.desktop, command_locations::kShowAbout);
    trap.step(100, [&] {
        services_.desktop.showMessage(AboutText(), MessageStyle::Ok,
                                      tr("About %1").arg(kProductName));
    });
}

// A home page the desktop cannot open is reported like any failed step.
void Form1::OpenHomePage() {
    ErrorTrap trap(services_.desktop, command_locations::kOpenHomePage);
    trap.step(100, [&] { services_.desktop.openAddress(QUrl(kHomePage.toString())); });
}

}  // namespace brindlewick::window
