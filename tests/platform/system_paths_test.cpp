/*
 * Tests the platform helpers that find folders and name the program. `PathExists` is checked
 * against a file, a folder, a missing name and an empty string. `ApplicationDataFolder` is run
 * over small fake install trees built in a temporary folder. The desktop and default results
 * folders are asked for on Linux only, through `AskWithHome`, which points HOME and
 * XDG_CONFIG_HOME at a temporary home for a single call and then restores both. The title tests
 * cover how long product names are shortened and what a window with its own title shows.
 */
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/application_title.h"
#include "platform/system_paths.h"
#include "support/qt_files.h"
#include "support/shown_title.h"

using namespace brindlewick::testing;
using namespace brindlewick::platform;
using namespace Qt::StringLiterals;

namespace {

// What `ask` answers with HOME at `home` and XDG_CONFIG_HOME at a folder in it
// holding `userDirs` as user-dirs.dirs (none when empty); both are put back.
QString AskWithHome(const QTemporaryDir& home, const QByteArray& userDirs, QString (*ask)()) {
    // XDG_CONFIG_HOME points at this folder inside the temporary home, so the only user-dirs.dirs
    // the asked function can find is the one this test writes.
    const QString config = home.filePath(u"config"_s);
    QDir().mkpath(config);
    // An empty `userDirs` writes no file, so the function falls back to its built-in choice, which
    // the data rows expect to be home plus "/Desktop/".
    if (!userDirs.isEmpty()) {
        QFile file(config + u"/user-dirs.dirs"_s);
        if (!file.open(QIODevice::WriteOnly) || file.write(userDirs) != userDirs.size()) {
            // This answer can never equal a path under home, so the caller's QCOMPARE fails and
            // prints this reason.
            return u"(user-dirs.dirs could not be written)"_s;
        }
    }
    // The previous values are read first so they can be put back after the call and later tests do
    // not run under the fake home.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    // `ask` is called exactly once, while both variables point into the temporary home.
    const QString answer = ask();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    return answer;
}

}  // namespace

using brindlewick::testing::MakeFile;

class SystemPathsTest : public QObject {
    Q_OBJECT
private slots:
    // `PathExists` must be true for both a folder and a file, and false for a missing name.
    void pathExists() {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.txt"_s);
        MakeFile(file, "skin");
        QVERIFY(PathExists(dir.path()));
        QVERIFY(PathExists(file));
        QVERIFY(!PathExists(dir.filePath(u"missing.txt"_s)));
        // An empty path counts as not existing.
        QVERIFY(!PathExists(QString()));
    }

    // A fake tree: the program in <tmp>/bin, an installed data folder in
    // <tmp>/share/brindlewick when asked; names ending in "/" are folders.
    void applicationDataFolder_data() {
        // `besideProgram` lists names created inside bin, `dataFolder` is the installed data path
        // or empty for none, and `expected` is the answer relative to the tree's root.
        QTest::addColumn<QStringList>("besideProgram");
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QString>("expected");
        // The trailing slash makes `make` create a folder here, not a file.
        const QString data = u"share/brindlewick/"_s;
        // With nothing beside the program and the data folder installed, the installed folder is
        // chosen.
        QTest::newRow("installed") << QStringList() << data << u"share/brindlewick"_s;
        QTest::newRow("not installed, nothing anywhere") << QStringList() << QString() << u"bin"_s;
        // A Samples folder beside the program marks a build tree, so bin is chosen.
        QTest::newRow("build tree") << QStringList{u"Samples/"_s} << QString() << u"bin"_s;
        // The program folder wins even when an installed data folder also exists.
        QTest::newRow("Samples beside an installed tree")
            << QStringList{u"Samples/"_s} << data << u"bin"_s;
        // A single file beside the program is enough to choose bin.
        QTest::newRow("hand cursor beside") << QStringList{u"HAND-M.CUR"_s} << data << u"bin"_s;
        QTest::newRow("drag icon beside") << QStringList{u"drag.ico"_s} << data << u"bin"_s;
        QTest::newRow("skin beside") << QStringList{u"x/"_s, u"x/o.cjs"_s} << data << u"bin"_s;
        // A folder named x only counts once it holds o.cjs, as the row above shows; left empty, it
        // is ignored.
        QTest::newRow("an empty x folder is not the skin")
            << QStringList{u"x/"_s} << data << u"share/brindlewick"_s;
        // Without the trailing slash the data path is made as a file, and a file there is not
        // taken as the data folder.
        QTest::newRow("data path is a file") << QStringList() << u"share/brindlewick"_s << u"bin"_s;
    }
    void applicationDataFolder() {
        QFETCH(QStringList, besideProgram);
        QFETCH(QString, dataFolder);
        QFETCH(QString, expected);
        QTemporaryDir tree;
        const QDir root(tree.path());
        QVERIFY(root.mkpath(u"bin"_s));
        QVERIFY(root.mkpath(u"share"_s));
        const auto make = [&](const QString& path) {
            if (path.endsWith(u'/')) {
                QVERIFY(root.mkpath(path));
            } else {
                MakeFile(root.filePath(path), "skin");
            }
        };
        for (const QString& name : besideProgram) {
            make(u"bin/"_s + name);
        }
        if (!dataFolder.isEmpty()) {
            make(dataFolder);
        }
        // Both sides go through native separators so the comparison also holds where the function
        // answers with backslashes; for example, an `expected` of "bin" becomes the tree's bin
        // folder.
        QCOMPARE(ApplicationDataFolder(QDir::toNativeSeparators(root.filePath(u"bin"_s))),
                 QDir::toNativeSeparators(root.filePath(expected)));
    }

    void desktopFolder_data() {
        QTest::addColumn<QByteArray>("userDirs");
        QTest::addColumn<QString>("relativeFolder");
        // With no user-dirs.dirs file, the desktop is home plus "/Desktop/".
        QTest::newRow("no user-dirs file") << QByteArray() << u"/Desktop/"_s;
        // A trailing slash in the configured path still yields exactly one separator at the end.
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
        // `DesktopFolder` is passed as a plain function pointer and is called with the fake
        // environment in place.
        const QString folder = AskWithHome(home, userDirs, DesktopFolder);
        QCOMPARE(folder, home.path() + relativeFolder);
    }

    // A first start offers the desktop folder, or home where there is none.
    void defaultResultsFolder_data() {
        QTest::addColumn<QByteArray>("userDirs");
        // `madeFolder` is created inside home before asking; empty means no folder is made.
        QTest::addColumn<QString>("madeFolder");
        QTest::addColumn<QString>("relativeFolder");
        QTest::newRow("Desktop exists") << QByteArray() << u"Desktop"_s << u"/Desktop/"_s;
        // With no desktop folder on disk, the answer is home itself with a trailing "/".
        QTest::newRow("no Desktop folder") << QByteArray() << QString() << u"/"_s;
        QTest::newRow("named desktop exists")
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n") << u"Schreibtisch"_s
            << u"/Schreibtisch/"_s;
        // When user-dirs.dirs names Schreibtisch and only Desktop exists, the answer is home, not
        // the existing Desktop folder.
        QTest::newRow("named desktop missing")
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n") << u"Desktop"_s << u"/"_s;
    }
    void defaultResultsFolder() {
#ifndef Q_OS_LINUX
        QSKIP("The desktop folder is set up through XDG variables here.");
#endif
        QFETCH(QByteArray, userDirs);
        QFETCH(QString, madeFolder);
        QFETCH(QString, relativeFolder);
        QTemporaryDir home;
        if (!madeFolder.isEmpty()) {
            QVERIFY(QDir(home.path()).mkpath(madeFolder));
        }
        const QString folder = AskWithHome(home, userDirs, DefaultResultsFolder);
        QCOMPARE(folder, home.path() + relativeFolder);
    }

    void applicationTitle_data() {
        QTest::addColumn<QString>("productName");
        QTest::addColumn<QString>("title");
        // A name with no blank comes back unchanged.
        QTest::newRow("no blank") << u"Brindlewick"_s << u"Brindlewick"_s;
        // The name is only 23 characters, yet its last word is still dropped.
        QTest::newRow("last word goes even when it fits")
            << u"One Two Three Four Five"_s << u"One Two Three Four"_s;
        // 9+1+9+1+9+1+10 = 40 characters; dropping the last word leaves the 29-character name.
        QTest::newRow("exactly 40 characters")
            << u"Aaaaaaaaa Bbbbbbbbb Ccccccccc Dddddddddd"_s << u"Aaaaaaaaa Bbbbbbbbb Ccccccccc"_s;
        // The full name is 64 characters; dropping one word gives 51, still over 40, so another
        // word goes, leaving 38.
        QTest::newRow("words go until 40 or fewer")
            << u"Aaaaaaaaaaaa Bbbbbbbbbbbb Cccccccccccc Dddddddddddd Eeeeeeeeeeee"_s
            << u"Aaaaaaaaaaaa Bbbbbbbbbbbb Cccccccccccc"_s;
        // Dropping " tail" leaves 45 characters with no blank left to split at, so the text is cut
        // to 40 characters.
        QTest::newRow("one overlong word left")
            << QString(45, u'L') + u" tail"_s << QString(40, u'L');
    }
    void applicationTitle() {
        QFETCH(QString, productName);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleFor(productName), title);
    }

    void setApplicationTitleUsesTheWholeProductName() {
        // The name given is kept whole, although the shortening rule above would cut it to
        // "Something".
        SetApplicationTitle(u"Something Else"_s);
        QCOMPARE(ApplicationTitle(), u"Something Else"_s);
        // Called with no argument, the title falls back to "Brindlewick".
        SetApplicationTitle();
        QCOMPARE(ApplicationTitle(), u"Brindlewick"_s);
        // Windows with a title of their own show it alone.
        QWidget message;
        message.setWindowTitle(u"Application Error"_s);
        message.show();
        QCOMPARE(ShownTitle(message), u"Application Error"_s);
    }
};

// QTEST_MAIN builds a QApplication, which the QWidget in the last test needs.
QTEST_MAIN(SystemPathsTest)
#include "system_paths_test.moc"
