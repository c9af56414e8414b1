/*
 * Tests three window routines: skinning a widget tree from a file in the application folder,
 * opening the home page on some random draws, and a seeded random source. The skin and draw tests
 * are data-driven, so QtTest runs each once per row added by the matching _data method, fetching
 * that row's values by column name.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "support/fake_desktop.h"
#include "support/qt_files.h"
#include "window/home_page.h"
#include "window/skin.h"

using namespace brindlewick::testing;
using namespace brindlewick::window;
using brindlewick::testing::DesktopCall;
using brindlewick::testing::FakeDesktop;
using namespace Qt::StringLiterals;
using brindlewick::testing::MakeFile;

class WindowRoutinesTest : public QObject {
    Q_OBJECT
private slots:
    void applySkin_data() {
        QTest::addColumn<QString>("skinKind");
        QTest::addColumn<bool>("applied");
        QTest::newRow("skin file") << u"file"_s << true;
        QTest::newRow("no skin file") << u"none"_s << false;
        // A folder at the skin's path makes the path exist without being a readable file.
        QTest::newRow("folder in its place") << u"folder"_s << false;
    }
    void applySkin() {
        QFETCH(QString, skinKind);
        QFETCH(bool, applied);
        QTemporaryDir applicationFolder;
        QVERIFY(QDir(applicationFolder.path()).mkpath(u"x"_s));
        const QString skin = applicationFolder.filePath(u"x/o.cjs"_s);
        if (skinKind == u"file"_s) {
            MakeFile(skin, "skin");
        } else if (skinKind == u"folder"_s) {
            QVERIFY(QDir().mkpath(skin));
        }
        // The application's Button colour becomes magenta, so the checks below can tell whether
        // the skin gave each painted widget's Window role that colour.
        QPalette system = QApplication::palette();
        system.setColor(QPalette::Button, Qt::magenta);
        QApplication::setPalette(system);

        QWidget window;
        auto* frame = new QGroupBox(&window);
        auto* label = new QLabel(frame);
        auto* button = new QPushButton(&window);
        ApplySkin(window, applicationFolder.path());

        // The window, the group box and the label inside it must all follow the skin the same way;
        // the button must not.
        for (QWidget* painted :
             {&window, static_cast<QWidget*>(frame), static_cast<QWidget*>(label)}) {
            QCOMPARE(painted->palette().color(QPalette::Window) == QColor(Qt::magenta), applied);
            QCOMPARE(painted->autoFillBackground(), applied);
        }
        QVERIFY(!button->autoFillBackground());
    }

    void homePageDraw_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<bool>("opens");
        // These rows bracket the opening draws: from 0.06 up to just below 0.07 the page opens,
        // and the values just outside and at both ends of [0, 1) leave it closed.
        QTest::newRow("lowest draw") << 0.0 << false;
        QTest::newRow("just below seven") << 0.0599999 << false;
        QTest::newRow("seven from its start") << 0.06 << true;
        QTest::newRow("seven to its end") << 0.0699999 << true;
        QTest::newRow("eight") << 0.07 << false;
        QTest::newRow("highest draw") << 0.9999999 << false;
    }
    void homePageDraw() {
        QFETCH(double, r);
        QFETCH(bool, opens);
        FakeDesktop desktop;
        OpenHomePageOccasionally(desktop, [r] { return r; });
        const QList<DesktopCall> opened = desktop.callsOf(DesktopCall::Kind::OpenAddress);
        QCOMPARE(opened.size(), opens ? 1 : 0);
        if (opens) {
            QCOMPARE(opened.first().text, u"https://www.brindlewick.example/"_s);
        }
        // Besides the one opened address, the draw makes no other desktop call.
        QCOMPARE(desktop.calls.size(), opened.size());
    }

    void seededSourceRepeatsAndStaysBelowOne() {
        // Two sources from the same seed must give the same sequence, each value in [0, 1).
        const RandomSource first = SeededRandomSource(43210);
        const RandomSource second = SeededRandomSource(43210);
        for (int i = 0; i < 1000; ++i) {
            const double r = first();
            QCOMPARE(second(), r);
            QVERIFY(r >= 0.0 && r < 1.0);
        }
    }
};

QTEST_MAIN(WindowRoutinesTest)
#include "window_routines_test.moc"
