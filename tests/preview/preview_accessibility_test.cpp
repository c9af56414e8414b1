/*
 * Tests what assistive technology gets from the preview. `PreviewView` draws its lines itself and
 * exposes them through a read-only, multi-line text interface: the whole text with LF between
 * lines, clamped ranges, line boundaries, and a caret tied to the top visible line and the scroll
 * bar. The same interface object must survive new text. The full `PreviewWindow`, built by
 * `PreviewFixture` over an empty list and a settings file in a temporary folder, must close on Esc
 * and Ctrl+W but not on plain W or Shift+Esc.
 */
#include <QAccessible>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "filelist/file_list_model.h"
#include "platform/join_options.h"
#include "platform/settings_store.h"
#include "preview/preview_view.h"
#include "preview/preview_window.h"

using namespace Qt::StringLiterals;
using namespace brindlewick;
using preview::PreviewLine;
using preview::PreviewView;
using preview::PreviewWindow;

namespace {

// Each text becomes a line with an empty span list, so nothing is marked as a separator.
std::vector<PreviewLine> Lines(const QStringList& texts) {
    std::vector<PreviewLine> lines;
    for (const QString& text : texts) {
        lines.push_back({text, {}});
    }
    return lines;
}

// Gives null when the view has no accessible interface or that interface offers no text.
QAccessibleTextInterface* TextOf(PreviewView& view) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&view);
    return node ? node->textInterface() : nullptr;
}

// A shown preview window over an empty list and settings of its own.
struct PreviewFixture {
    QTemporaryDir folder;
    // Members are built in declaration order: the settings file needs `folder`, `options` reads
    // `settings`, and `window` comes last because it takes the list, the options and the settings.
    platform::SettingsStore settings{folder.filePath(u"settings.ini"_s)};
    filelist::FileListModel files;
    platform::JoinOptions options{settings};
    PreviewWindow window{files, options, settings};
};

}  // namespace

class PreviewAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // The pane draws its text itself; assistive technology reads it here.
    void theTextIsReadableAsText() {
        PreviewView view;
        view.setLines(Lines({u"a,b,"_s, u"\u00e9t\u00e9\tx"_s, QString(), u"last"_s}));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::EditableText);
        QVERIFY(node->state().readOnly);
        QVERIFY(node->state().multiLine);
        QCOMPARE(node->text(QAccessible::Name), u"Joined text"_s);
        QAccessibleTextInterface* text = node->textInterface();
        QVERIFY(text);
        QVERIFY(!node->editableTextInterface());
        // Lines are joined by LF, with none after the last, so the length is 4+1+5+1+0+1+4 = 16
        // and the empty third line is just its LF at offset 11.
        const QString whole = u"a,b,\n\u00e9t\u00e9\tx\n\nlast"_s;
        QCOMPARE(text->characterCount(), whole.size());
        QCOMPARE(text->text(0, text->characterCount()), whole);
        QCOMPARE(node->text(QAccessible::Value), whole);
        // The second line starts at offset 5, after "a,b," and its LF.
        QCOMPARE(text->text(5, 8), u"\u00e9t\u00e9"_s);
        // Out of range asks for what there is.
        QCOMPARE(text->text(-3, 2), u"a,"_s);
        // An end past the text is clamped to 16, so offsets 14 to 16 give "st".
        QCOMPARE(text->text(whole.size() - 2, whole.size() + 10), u"st"_s);

        int start = -1;
        int end = -1;
        // Offset 6 lies in the second line; the line is returned with its LF, starting at 5, with
        // the end offset 11 just past that LF.
        QCOMPARE(text->textAtOffset(6, QAccessible::LineBoundary, &start, &end),
                 u"\u00e9t\u00e9\tx\n"_s);
        QCOMPARE(start, 5);
        QCOMPARE(end, 11);
        QCOMPARE(text->selectionCount(), 0);
    }

    // A new page replaces what is read, without a new interface.
    void followsNewText() {
        PreviewView view;
        view.setLines(Lines({u"old"_s}));
        QAccessibleTextInterface* text = TextOf(view);
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), u"old"_s);
        view.setLines(Lines({u"new"_s, u"page"_s}));
        // The same interface pointer comes back after `setLines`, so a screen reader's handle
        // stays valid.
        QCOMPARE(TextOf(view), text);
        QCOMPARE(text->text(0, text->characterCount()), u"new\npage"_s);
        // An empty page gives zero characters, and any range over it gives an empty string.
        view.setLines({});
        QCOMPARE(text->characterCount(), 0);
        QCOMPARE(text->text(0, 5), QString());
    }

    // The caret stands for the top line in sight, in both directions.
    void caretIsTheTopLineInSight() {
        PreviewView view;
        view.resize(300, 120);
        QStringList texts;
        for (int i = 0; i < 100; ++i) {
            // `arg` pads to two digits, so every line is 8 characters with its LF, and line i
            // starts at offset 8*i.
            texts << u"line %1"_s.arg(i, 2, 10, QLatin1Char('0'));  // 7 characters and an LF
        }
        view.setLines(Lines(texts));
        view.show();
        QAccessibleTextInterface* text = TextOf(view);
        QVERIFY(text);
        QCOMPARE(text->cursorPosition(), 0);
        text->setCursorPosition(8 * 40 + 3);
        QCOMPARE(view.verticalScrollBar()->value(), 40);
        QCOMPARE(text->cursorPosition(), 8 * 40);
        // Scrolling moves the caret too: scroll value 10 gives offset 80.
        view.verticalScrollBar()->setValue(10);
        QCOMPARE(text->cursorPosition(), 8 * 10);
        text->scrollToSubstring(8 * 20, 8 * 21);
        QCOMPARE(view.verticalScrollBar()->value(), 20);
    }

    void keysCloseTheWindow_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeyCombination(Qt::CTRL | Qt::Key_W);
    }
    void keysCloseTheWindow() {
        QFETCH(QKeyCombination, key);
        PreviewFixture preview;
        preview.window.show();
        preview.window.activateWindow();
        // The key press only reaches the pane once the window is really active, so the test waits
        // for that first.
        QVERIFY(QTest::qWaitForWindowActive(&preview.window));
        auto* pane = preview.window.findChild<PreviewView*>(u"PreviewPane"_s);
        pane->setFocus();
        // Esc or Ctrl+W on the focused pane hides the whole window.
        QTest::keyClick(pane, key.key(), key.keyboardModifiers());
        QVERIFY(!preview.window.isVisible());
    }

    // Other keys leave it open.
    void otherKeysLeaveItOpen() {
        PreviewFixture preview;
        preview.window.show();
        preview.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&preview.window));
        auto* pane = preview.window.findChild<PreviewView*>(u"PreviewPane"_s);
        // Plain W and Esc with Shift must not close it; only the exact combinations listed in the
        // data rows do.
        QTest::keyClick(pane, Qt::Key_W);
        QTest::keyClick(pane, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(preview.window.isVisible());
    }
};

QTEST_MAIN(PreviewAccessibilityTest)
#include "preview_accessibility_test.moc"
