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
    return kProductName % u" "_s % QStringLiteral(BRINDLEWICK_VERSION) %
           u"\rJoins the lines of plain-text files.\r\r"_s %
           u"Licence: the terms that came with this copy of the program.\r\r"_s % kHomePage;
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

    QMenu* file = menuBar_->addMenu(u"&File"_s);
    addMenuItem(file, u"Add Files…"_s, &Form1::PushButton1_Click, Qt::CTRL | Qt::Key_O);
    addMenuItem(file, u"Add All Files In Folder…"_s, &Form1::PushButton3_Click);
    addMenuItem(file, u"Load Sample/Example Files"_s, &Form1::PushButton7_Click);
    file->addSeparator();
    addMenuItem(file, u"Open List…"_s, &Form1::OpenList);
    addMenuItem(file, u"Save List…"_s, &Form1::SaveList);
    file->addSeparator();
    QAction* start = addMenuItem(file, u"Start Joining"_s, &Form1::PushButton2_Click);
    start->setShortcuts({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter});
    stopAction_ = addMenuItem(file, u"Stop Joining"_s, &Form1::StopJoining, Qt::Key_Escape);
    stopAction_->setEnabled(false);
    file->addSeparator();
    resultActions_ << addMenuItem(file, u"Open Result"_s, &Form1::OpenResult)
                   << addMenuItem(file, u"Show Result in Folder"_s, &Form1::ShowResultInFolder);
    file->addSeparator();
    QAction* quit = file->addAction(u"Quit"_s);
    quit->setShortcut(Qt::CTRL | Qt::Key_Q);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar_->addMenu(u"&Edit"_s);
    // The list's; a text box with the focus keeps these keys for its own text.
    addMenuItem(edit, u"Undo"_s, &Form1::UndoListChange, Qt::CTRL | Qt::Key_Z);
    addMenuItem(edit, u"Redo"_s, &Form1::RedoListChange, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    edit->addSeparator();
    QAction* moveUp =
        addMenuItem(edit, u"Move Up"_s, &Form1::PushButton4_Click, Qt::ALT | Qt::Key_Up);
    QAction* moveDown =
        addMenuItem(edit, u"Move Down"_s, &Form1::PushButton5_Click, Qt::ALT | Qt::Key_Down);
    // No shortcut: Delete removes an entry only in the list, and the text
    // boxes keep it for themselves.
    QAction* remove = addMenuItem(edit, u"Remove"_s, &Form1::RemoveEntry);
    QAction* clear = addMenuItem(edit, u"Clear List"_s, &Form1::PushButton6_Click);
    edit->addSeparator();
    QAction* sort = addMenuItem(edit, u"Sort by Name"_s, &Form1::SortByName);
    QAction* reverse = addMenuItem(edit, u"Reverse Order"_s, &Form1::ReverseOrder);
    QAction* duplicates = addMenuItem(edit, u"Remove Duplicates"_s, &Form1::RemoveDuplicates);
    edit->addSeparator();
    QAction* openFolder =
        addMenuItem(edit, u"Open Containing Folder"_s, &Form1::OpenContainingFolder);
    QAction* copyPath = addMenuItem(edit, u"Copy Path"_s, &Form1::CopyPath);
    resultActions_ << addMenuItem(edit, u"Copy Joined Text"_s, &Form1::CopyJoinedText);
    for (QAction* action : resultActions_) {
        action->setEnabled(false);
    }

    QMenu* options = menuBar_->addMenu(u"&Options"_s);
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
    addMenuItem(options, u"Output File Name…"_s, &Form1::ChooseOutputName);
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

    QMenu* view = menuBar_->addMenu(u"&View"_s);
    addMenuItem(view, u"Preview"_s, &Form1::showPreview, Qt::Key_F5);

    QMenu* help = menuBar_->addMenu(u"&Help"_s);
    addMenuItem(help, u"About Brindlewick"_s, &Form1::ShowAbout);
    addMenuItem(help, u"Open Home Page"_s, &Form1::OpenHomePage);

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
    const QString answer =
        services_.desktop.askText(QCoreApplication::translate("JoinOptions", row.prompt.data()),
                                  title, joinOptions_.text(text));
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
        services_.desktop.showMessage(AboutText(), MessageStyle::Ok, u"About "_s % kProductName);
    });
}

// A home page the desktop cannot open is reported like any failed step.
void Form1::OpenHomePage() {
    ErrorTrap trap(services_.desktop, command_locations::kOpenHomePage);
    trap.step(100, [&] { services_.desktop.openAddress(QUrl(kHomePage.toString())); });
}

}  // namespace brindlewick::window
