/*
 * Tests the shell startup routines with Qt Test, each case building its own fixture (a temporary
 * directory, a widget tree or a fake desktop), calling one routine and checking what it returned
 * or changed. Each table-driven case pairs a *_data slot, which declares columns and rows, with
 * the same-named slot that reads them through QFETCH and runs once per row. The desktop-folder
 * case is the only one that touches process state: it swaps the environment variables around a
 * single call. The skin case likewise changes the application palette before building its widgets.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/startup_routines.h"
#include "support/fake_desktop.h"

using namespace brindlewick::shell;
using namespace Qt::StringLiterals;

namespace {

// If the open fails, QVERIFY records the failure and returns from this helper only, so the calling
// test keeps running until one of its own checks fails.
void WriteFile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("skin");
}

}  // namespace

class StartupRoutinesTest : public QObject {
    Q_OBJECT
private slots:
    void pathExists() {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.txt"_s);
        WriteFile(file);
        QVERIFY(PathExists(dir.path()));
        QVERIFY(PathExists(file));
        QVERIFY(!PathExists(dir.filePath(u"missing.txt"_s)));
        // An empty path must count as missing, not as the current directory.
        QVERIFY(!PathExists(QString()));
    }

    void desktopFolder_data() {
        QTest::addColumn<QByteArray>("userDirs");
        QTest::addColumn<QString>("relativeFolder");
        // Without a user-dirs file, the expected folder is Desktop directly under HOME. With one,
        // $HOME inside the quoted value is expanded and the trailing slash is kept.
        QTest::newRow("no user-dirs file") << QByteArray() << u"/Desktop/"_s;
        QTest::newRow("named desktop with trailing slash")
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch/\"\n") << u"/Schreibtisch/"_s;
    }
    void desktopFolder() {
#ifndef Q_OS_LINUX
        QSKIP("The desktop folder is set up through XDG variables here.");
#endif
        QFETCH(QByteArray, userDirs);
        QFETCH(QString, relativeFolder);
        QTemporaryDir home;
        const QString config = home.filePath(u"config"_s);
        QVERIFY(QDir().mkpath(config));
        if (!userDirs.isEmpty()) {
            QFile file(config + u"/user-dirs.dirs"_s);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(userDirs);
        }
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        // Both variables are restored before QCOMPARE, which returns on failure, so a mismatch
        // cannot leave the fake HOME in place for later tests.
        const QString folder = DesktopFolder();
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(folder, home.path() + relativeFolder);
    }

    void applySkin_data() {
        QTest::addColumn<QString>("skinKind");
        QTest::addColumn<bool>("applied");
        QTest::newRow("skin file") << u"file"_s << true;
        QTest::newRow("no skin file") << u"none"_s << false;
        QTest::newRow("folder in its place") << u"folder"_s << false;
    }
    void applySkin() {
        QFETCH(QString, skinKind);
        QFETCH(bool, applied);
        QTemporaryDir applicationFolder;
        QVERIFY(QDir(applicationFolder.path()).mkpath(u"x"_s));
        const QString skin = applicationFolder.filePath(u"x/o.cjs"_s);
        if (skinKind == u"file"_s) {
            WriteFile(skin);
        } else if (skinKind == u"folder"_s) {
            // A directory sitting at the skin's path must not count as a skin file.
            QVERIFY(QDir().mkpath(skin));
        }
        QPalette system = QApplication::palette();
        // Magenta marks the application palette's Button colour, so the checks below can tell
        // whether the window, group box and label took it as their Window colour. The push button
        // must never get background filling.
        system.setColor(QPalette::Button, Qt::magenta);
        QApplication::setPalette(system);

        QWidget window;
        auto* frame = new QGroupBox(&window);
        auto* label = new QLabel(frame);
        auto* button = new QPushButton(&window);
        ApplySkin(window, applicationFolder.path());

        for (QWidget* painted :
             {&window, static_cast<QWidget*>(frame), static_cast<QWidget*>(label)}) {
            QCOMPARE(painted->palette().color(QPalette::Window) == QColor(Qt::magenta), applied);
            QCOMPARE(painted->autoFillBackground(), applied);
        }
        QVERIFY(!button->autoFillBackground());
    }

    void applicationTitle_data() {
        QTest::addColumn<QString>("productName");
        QTest::addColumn<QString>("title");
        QTest::newRow("no blank") << u"Brindlewick"_s << u"Brindlewick"_s;
        // The last blank-separated word is dropped whenever the name has a blank, even at 23
        // characters.
        QTest::newRow("last word goes even when it fits")
            << u"One Two Three Four Five"_s << u"One Two Three Four"_s;
        // This name is 40 characters long, yet dropping its last word still leaves 29.
        QTest::newRow("exactly 40 characters")
            << u"Aaaaaaaaa Bbbbbbbbb Ccccccccc Dddddddddd"_s << u"Aaaaaaaaa Bbbbbbbbb Ccccccccc"_s;
        // 64 characters: dropping one word leaves 51, which is still over 40, and dropping another
        // leaves 38.
        QTest::newRow("words go until 40 or fewer")
            << u"Aaaaaaaaaaaa Bbbbbbbbbbbb Cccccccccccc Dddddddddddd Eeeeeeeeeeee"_s
            << u"Aaaaaaaaaaaa Bbbbbbbbbbbb Cccccccccccc"_s;
        // Dropping " tail" leaves 45 letters with no blank left, so the text is cut to 40.
        QTest::newRow("one overlong word left")
            << QString(45, u'L') + u" tail"_s << QString(40, u'L');
    }
    void applicationTitle() {
        QFETCH(QString, productName);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleFor(productName), title);
    }

    void setApplicationTitleUsesTheWholeProductName() {
        SetApplicationTitle();
        QCOMPARE(QGuiApplication::applicationDisplayName(), u"Brindlewick"_s);
    }

    void homePageDraw_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<bool>("opens");
        // The page opens only for draws in [0.06, 0.07); these rows probe both edges and the
        // extremes of the range.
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
        // Opening the page must be the only call the fake desktop records, and no draw may cause
        // any other call.
        QCOMPARE(desktop.calls.size(), opened.size());
    }

    void seededSourceRepeatsAndStaysBelowOne() {
        // The same seed must give identical sequences: 1000 draws are compared pairwise, and each
        // must lie in [0, 1).
        const RandomSource first = SeededRandomSource(43210);
        const RandomSource second = SeededRandomSource(43210);
        for (int i = 0; i < 1000; ++i) {
            const double r = first();
            QCOMPARE(second(), r);
            QVERIFY(r >= 0.0 && r < 1.0);
        }
    }
};

QTEST_MAIN(StartupRoutinesTest)
#include "startup_routines_test.moc"
