/*
 * Tests the main window Form1, built through WindowFixture: the twip-to-pixel conversion, the
 * place, parent and caption of each control, the fixed window size and fonts, the tab order, the
 * list buttons, the pointer rules and closing during a running operation. Every rectangle is an
 * integer pixel value derived from the 96 dpi that initTestCase asserts. Each case makes its own
 * fixture, so no form state carries between cases; the closing case also turns off
 * quit-on-last-window-closed for the rest of the process.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "window_fixture.h"

using namespace Qt::StringLiterals;
using namespace brindlewick::window;
using namespace brindlewick::platform;

namespace {

// Reads the visible caption by control kind: button text, group box title, progress bar text, and
// the tool tip for anything else, so text boxes, the combo and the list are compared by tool tip.
QString CaptionOf(const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title();
    }
    if (const auto* bar = qobject_cast<const QProgressBar*>(control)) {
        return bar->text();
    }
    return control->toolTip();
}

// Delivers a bare mouse move at the widget's centre, with no buttons held, straight to that
// widget, so its pointer rule runs without a real cursor.
void SendMouseMove(QWidget* target) {
    const QPoint at = target->rect().center();
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

}  // namespace

// Registers the enum with the meta-type system so it can be a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(PointerState::Value)

// Geometry expectations assume the offscreen platform's 96 dots per inch.
class Form1Test : public QObject {
    Q_OBJECT
private slots:
    // Stops the run early if the platform's logical dpi is not 96, since every rectangle below
    // depends on it.
    void initTestCase() { QCOMPARE(WindowFixture().form.logicalDpiX(), 96); }

    void twipsToPixels_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<int>("pixels");
        // 6500 × 96 / 1440 = 433.3, which must come out as 433.
        QTest::newRow("column at 96") << 6500 << 96.0 << 433;
        QTest::newRow("one inch at 120") << 1440 << 120.0 << 120;
        QTest::newRow("rounds half up") << 105 << 96.0 << 7;
        // 100 × 96 / 1440 = 6.67 must give 7, so the result is rounded to nearest rather than
        // truncated.
        QTest::newRow("rounds down") << 100 << 96.0 << 7;
        QTest::newRow("zero") << 0 << 144.0 << 0;
    }
    void twipsToPixels() {
        QFETCH(int, twips);
        QFETCH(qreal, dpi);
        QFETCH(int, pixels);
        QCOMPARE(Twips::ToPixels(twips, dpi), pixels);
    }

    // Each row gives a control's object name, its parent's object name, its rectangle inside that
    // parent and its caption; an empty caption means the tool tip read by CaptionOf is empty.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("list") << u"ListView1"_s << u"ClientArea"_s << QRect(8, 8, 456, 169)
                              << u"Drag and drop files here. Double-click item to remove it. "
                                 u"Move | line to right and out of window to reveal full names."_s;
        QTest::newRow("move up") << u"PushButton4"_s << u"ClientArea"_s << QRect(472, 8, 56, 80)
                                 << u"Move Up"_s;
        QTest::newRow("move down")
            << u"PushButton5"_s << u"ClientArea"_s << QRect(472, 96, 56, 80) << u"Move Down"_s;
        QTest::newRow("progress") << u"ProgressBar1"_s << u"ClientArea"_s << QRect(8, 462, 520, 27)
                                  << u"Progress Bar"_s;
        QTest::newRow("frame 1") << u"Frame1"_s << u"ClientArea"_s << QRect(8, 306, 520, 53)
                                 << u"Separate each line with this character(s)"_s;
        // Controls inside a frame are placed relative to the frame, not to the client area.
        QTest::newRow("text 1") << u"Text1"_s << u"Frame1"_s << QRect(16, 20, 489, 22) << QString();
        QTest::newRow("frame 2") << u"Frame2"_s << u"ClientArea"_s << QRect(8, 248, 520, 53)
                                 << u"Options"_s;
        QTest::newRow("combo") << u"Combo1"_s << u"Frame2"_s << QRect(16, 20, 488, 23) << QString();
        QTest::newRow("add files")
            << u"PushButton1"_s << u"ClientArea"_s << QRect(8, 184, 256, 27) << u"Add Files"_s;
        QTest::newRow("add folder") << u"PushButton3"_s << u"ClientArea"_s
                                    << QRect(272, 184, 256, 27) << u"Add All Files In Folder"_s;
        QTest::newRow("start") << u"PushButton2"_s << u"ClientArea"_s << QRect(8, 427, 520, 27)
                               << u"Start Joining"_s;
        QTest::newRow("clear") << u"PushButton6"_s << u"ClientArea"_s << QRect(8, 218, 256, 27)
                               << u"Clear List"_s;
        QTest::newRow("samples") << u"PushButton7"_s << u"ClientArea"_s << QRect(272, 218, 256, 27)
                                 << u"Load Sample/Example Files"_s;
        QTest::newRow("frame 4") << u"Frame4"_s << u"ClientArea"_s << QRect(8, 364, 520, 54)
                                 << u"Save Results To This Folder"_s;
        QTest::newRow("text 2") << u"Text2"_s << u"Frame4"_s << QRect(16, 20, 442, 23) << QString();
        QTest::newRow("folder button")
            << u"PushButton8"_s << u"Frame4"_s << QRect(464, 20, 40, 23) << u"..."_s;
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        WindowFixture window;
        Form1& form = window.form;
        auto* control = form.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), container);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(CaptionOf(control), caption);
        // Only buttons are checked for bold Arial at 11.25 points; other controls' fonts are not
        // compared.
        if (qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(control->font().family(), u"Arial"_s);
            QCOMPARE(control->font().pointSizeF(), 11.25);
            QVERIFY(control->font().bold());
        }
    }

    void window() {
        WindowFixture window;
        Form1& form = window.form;
        QCOMPARE(form.windowTitle(), u"Brindlewick"_s);
        // The designed 536 x 497 is the client area, below the menu bar.
        auto* menuBar = form.findChild<QMenuBar*>(u"MenuBar"_s);
        auto* client = form.findChild<QWidget*>(u"ClientArea"_s);
        QVERIFY(menuBar && client);
        QCOMPARE(menuBar->parentWidget(), &form);
        QCOMPARE(client->parentWidget(), &form);
        // The menu bar height comes from the style, so it is read here and the client area and
        // window size are checked relative to it.
        const int menuHeight = menuBar->height();
        QVERIFY(menuHeight > 0);
        QCOMPARE(menuBar->geometry(), QRect(0, 0, 536, menuHeight));
        QCOMPARE(client->geometry(), QRect(0, menuHeight, 536, 497));
        // Equal minimum and maximum sizes fix the window so it cannot be resized.
        QCOMPARE(form.minimumSize(), QSize(536, 497 + menuHeight));
        QCOMPARE(form.maximumSize(), QSize(536, 497 + menuHeight));
        QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.font().family(), u"Arial"_s);
        QCOMPARE(form.font().pointSizeF(), 9.0);
        QVERIFY(form.font().bold());
        form.show();
        // After show the outer frame, title bar included, must be centred on the screen's
        // available area.
        QCOMPARE(form.frameGeometry().center(), form.screen()->availableGeometry().center());
    }

    void tabOrder() {
        WindowFixture window;
        Form1& form = window.form;
        const QStringList expected{u"ListView1"_s,   u"PushButton4"_s, u"PushButton5"_s,
                                   u"Text1"_s,       u"Combo1"_s,      u"PushButton1"_s,
                                   u"PushButton3"_s, u"PushButton2"_s, u"PushButton6"_s,
                                   u"PushButton7"_s, u"Text2"_s,       u"PushButton8"_s};
        QStringList order;
        // Walks the focus chain from the list round back to it, keeping only named widgets that
        // accept Tab focus; the do-while records the list first and stops on returning to it.
        QWidget* widget = form.findChild<QWidget*>(u"ListView1"_s);
        do {
            if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty()) {
                order << widget->objectName();
            }
            widget = widget->nextInFocusChain();
        } while (widget->objectName() != u"ListView1"_s);
        QCOMPARE(order, expected);
    }

    void listButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("byEnterKey");
        // Row 1 ("b") is selected before each press, so Move Up gives b,a,c and Move Down a,c,b;
        // in busy rows the list stays a,b,c.
        QTest::newRow("move up") << u"PushButton4"_s << false << QStringList{u"b"_s, u"a"_s, u"c"_s}
                                 << false;
        QTest::newRow("move up by Enter")
            << u"PushButton4"_s << false << QStringList{u"b"_s, u"a"_s, u"c"_s} << true;
        QTest::newRow("move down")
            << u"PushButton5"_s << false << QStringList{u"a"_s, u"c"_s, u"b"_s} << false;
        QTest::newRow("clear") << u"PushButton6"_s << false << QStringList{} << false;
        QTest::newRow("clear while busy")
            << u"PushButton6"_s << true << QStringList{u"a"_s, u"b"_s, u"c"_s} << false;
        QTest::newRow("move up while busy")
            << u"PushButton4"_s << true << QStringList{u"a"_s, u"b"_s, u"c"_s} << false;
    }
    void listButtons() {
        QFETCH(QString, button);
        QFETCH(bool, busy);
        QFETCH(QStringList, expected);
        QFETCH(bool, byEnterKey);
        WindowFixture window;
        Form1& form = window.form;
        form.fileList().append(QStringList{u"a"_s, u"b"_s, u"c"_s});
        form.listView().selectRow(1);
        // Held in an optional so a BusyScope exists only in busy rows and lasts through the press
        // and the check.
        std::optional<brindlewick::platform::BusyScope> busyScope;
        if (busy) {
            busyScope.emplace(form.pointer());
        }
        auto* pressed = form.findChild<QAbstractButton*>(button);
        if (byEnterKey) {
            // Return goes through the button's Enter handling; the mouse path covers the plain
            // click.
            QTest::keyClick(pressed, Qt::Key_Return);
        } else {
            QTest::mouseClick(pressed, Qt::LeftButton);
        }
        QStringList paths;
        // The list is read back path by path so the comparison sees the order after the press.
        for (int row = 0; row < form.fileList().count(); ++row) {
            paths << form.fileList().pathAt(row);
        }
        QCOMPARE(paths, expected);
    }

    void pointerRules_data() {
        QTest::addColumn<QString>("over");
        QTest::addColumn<PointerState::Value>("before");
        QTest::addColumn<PointerState::Value>("after");
        // Over a button the pointer turns from Default to Custom; over frames, the window, the
        // client area and the list it goes back to Default; an Hourglass never changes.
        QTest::newRow("button") << u"PushButton2"_s << PointerState::Default
                                << PointerState::Custom;
        QTest::newRow("button in frame")
            << u"PushButton8"_s << PointerState::Default << PointerState::Custom;
        QTest::newRow("button while busy")
            << u"PushButton4"_s << PointerState::Hourglass << PointerState::Hourglass;
        QTest::newRow("frame") << u"Frame2"_s << PointerState::Custom << PointerState::Default;
        QTest::newRow("window") << u"Form1"_s << PointerState::Custom << PointerState::Default;
        QTest::newRow("client area")
            << u"ClientArea"_s << PointerState::Custom << PointerState::Default;
        QTest::newRow("frame while busy")
            << u"Frame4"_s << PointerState::Hourglass << PointerState::Hourglass;
        QTest::newRow("list") << u"ListView1"_s << PointerState::Custom << PointerState::Default;
    }
    void pointerRules() {
        QFETCH(QString, over);
        QFETCH(PointerState::Value, before);
        QFETCH(PointerState::Value, after);
        WindowFixture window;
        Form1& form = window.form;
        form.pointer().setValue(before);
        // The form is matched by its own object name because findChild searches only its children.
        QWidget* target = over == form.objectName() ? &form : form.findChild<QWidget*>(over);
        // A list view takes mouse events on its viewport, so the move is sent there.
        if (target == &form.listView()) {
            target = form.listView().viewport();
        }
        SendMouseMove(target);
        QCOMPARE(form.pointer().value(), after);
    }

    void closingDuringAYieldEndsTheOperationAndTheLoop() {
        // Turned off so that exec() returns only when the form itself ends the event loop on
        // close; the setting stays off for later cases in this run.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        WindowFixture window;
        Form1& form = window.form;
        form.show();
        // Left at -1 if the timer body never runs.
        int stepsAfterClose = -1;
        // A long operation that yields, as a join run does once per file.
        QTimer::singleShot(0, &form, [&] {
            // The close event is posted rather than sent, so it arrives inside the first
            // processEvents() call, as during a yield.
            QCoreApplication::postEvent(&form, new QCloseEvent);
            for (stepsAfterClose = 0; stepsAfterClose < 3; ++stepsAfterClose) {
                QCoreApplication::processEvents();
                if (form.closing()) {
                    return;
                }
            }
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        // 0 means closing() was already true after the first yield, so the operation stopped at
        // once.
        QCOMPARE(stepsAfterClose, 0);
        QVERIFY(form.closing());
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
