/*
 * Checks how PointerState chooses and draws the window's pointer: which value each rule leaves,
 * which Qt cursor shape each value puts on the widget, and how a hand loaded from a file replaces
 * the custom shape. Each test builds its own QWidget and PointerState, so nothing carries over
 * between rows.
 */
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <optional>

#include "support/cursor_file.h"
#include "window/pointer_state.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using brindlewick::testing::WriteCursorFile;
using brindlewick::window::PointerState;

// Lets QTest::addColumn and QFETCH carry PointerState::Value in the data tables below.
Q_DECLARE_METATYPE(PointerState::Value)

class PointerStateTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the value before, which rule is applied and the value expected after. Both
    // rules keep a running hourglass, and only the default rule turns Custom back into Default.
    void rules_data() {
        QTest::addColumn<PointerState::Value>("before");
        QTest::addColumn<bool>("customRule");
        QTest::addColumn<PointerState::Value>("after");
        QTest::newRow("default over default")
            << PointerState::Default << false << PointerState::Default;
        QTest::newRow("default over custom")
            << PointerState::Custom << false << PointerState::Default;
        QTest::newRow("default keeps hourglass")
            << PointerState::Hourglass << false << PointerState::Hourglass;
        QTest::newRow("custom over default")
            << PointerState::Default << true << PointerState::Custom;
        QTest::newRow("custom keeps hourglass")
            << PointerState::Hourglass << true << PointerState::Hourglass;
    }
    void rules() {
        QFETCH(PointerState::Value, before);
        QFETCH(bool, customRule);
        QFETCH(PointerState::Value, after);
        QWidget window;
        PointerState pointer(&window);
        // The hourglass is set by holding a BusyScope rather than by setValue, so isBusy can be
        // checked. The scope lasts to the end of the test, past both comparisons.
        std::optional<brindlewick::platform::BusyScope> busy;
        if (before == PointerState::Hourglass) {
            busy.emplace(pointer);
        } else {
            pointer.setValue(before);
        }
        customRule ? pointer.applyCustomRule() : pointer.applyDefaultRule();
        QCOMPARE(pointer.value(), after);
        QCOMPARE(pointer.isBusy(), after == PointerState::Hourglass);
    }

    void cursorShapes_data() {
        QTest::addColumn<PointerState::Value>("value");
        QTest::addColumn<Qt::CursorShape>("shape");
        QTest::newRow("default") << PointerState::Default << Qt::ArrowCursor;
        QTest::newRow("hourglass") << PointerState::Hourglass << Qt::WaitCursor;
        // With no hand file loaded, Custom falls back to Qt's pointing hand.
        QTest::newRow("custom without hand file") << PointerState::Custom << Qt::PointingHandCursor;
    }
    void cursorShapes() {
        QFETCH(PointerState::Value, value);
        QFETCH(Qt::CursorShape, shape);
        QWidget window;
        PointerState pointer(&window);
        // Starting from Hourglass makes every other row move the shape away from the wait cursor,
        // so a shape left over from construction cannot pass.
        pointer.setValue(PointerState::Hourglass);
        pointer.setValue(value);
        QCOMPARE(window.cursor().shape(), shape);
    }

    void handCursorFromFile() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QWidget window;
        PointerState pointer(&window);
        // A path with no file behind it is refused.
        QVERIFY(!pointer.loadHandCursor(folder.filePath(u"HAND-M.CUR"_s)));

        const QString picture = folder.filePath(u"hand.png"_s);
        // Any image that can be read serves as the hand, and the custom rule then draws it as a
        // bitmap cursor.
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QVERIFY(image.save(picture));
        QVERIFY(pointer.loadHandCursor(picture));
        pointer.applyCustomRule();
        QCOMPARE(window.cursor().shape(), Qt::BitmapCursor);
    }

    void handCursorKeepsTheFilesHotSpot_data() {
        QTest::addColumn<quint16>("fileType");
        QTest::addColumn<QPoint>("written");
        QTest::addColumn<QPoint>("hotSpot");
        // A cursor file stores a hot spot and an icon file does not.
        constexpr quint16 kCursor = 2;
        constexpr quint16 kIcon = 1;
        const QPoint centre(16, 16);
        QTest::newRow("fingertip") << kCursor << QPoint(5, 9) << QPoint(5, 9);
        QTest::newRow("top left corner") << kCursor << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("bottom right corner") << kCursor << QPoint(31, 31) << QPoint(31, 31);
        // A hot spot outside the 32 by 32 picture, such as (40, 3), gives way to the centre (16,
        // 16), as does an icon's missing one.
        QTest::newRow("outside the picture") << kCursor << QPoint(40, 3) << centre;
        QTest::newRow("an icon has none") << kIcon << QPoint() << centre;
    }
    void handCursorKeepsTheFilesHotSpot() {
        constexpr quint16 kCursor = 2;
        QFETCH(quint16, fileType);
        QFETCH(QPoint, written);
        QFETCH(QPoint, hotSpot);
        QTemporaryDir folder;
        const QString path = folder.filePath(fileType == kCursor ? u"HAND-M.CUR"_s : u"hand.ico"_s);
        QVERIFY(WriteCursorFile(path, written, fileType));
        QWidget window;
        PointerState pointer(&window);
        QVERIFY(pointer.loadHandCursor(path));
        pointer.applyCustomRule();
        QCOMPARE(window.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(window.cursor().pixmap().size(), QSize(32, 32));
        QCOMPARE(window.cursor().hotSpot(), hotSpot);
    }
};

QTEST_MAIN(PointerStateTest)
#include "pointer_state_test.moc"
