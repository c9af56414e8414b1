#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/application_title.h"
#include "platform/system_paths.h"

using namespace brindlewick::platform;
using namespace Qt::StringLiterals;

namespace {

void WriteFile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("skin");
}

}  // namespace

class SystemPathsTest : public QObject {
    Q_OBJECT
private slots:
    void pathExists() {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.txt"_s);
        WriteFile(file);
        QVERIFY(PathExists(dir.path()));
        QVERIFY(PathExists(file));
        QVERIFY(!PathExists(dir.filePath(u"missing.txt"_s)));
        QVERIFY(!PathExists(QString()));
    }

    void desktopFolder_data() {
        QTest::addColumn<QByteArray>("userDirs");
        QTest::addColumn<QString>("relativeFolder");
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
        const QString folder = DesktopFolder();
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(folder, home.path() + relativeFolder);
    }

    void applicationTitle_data() {
        QTest::addColumn<QString>("productName");
        QTest::addColumn<QString>("title");
        QTest::newRow("no blank") << u"Brindlewick"_s << u"Brindlewick"_s;
        QTest::newRow("last word goes even when it fits")
            << u"One Two Three Four Five"_s << u"One Two Three Four"_s;
        QTest::newRow("exactly 40 characters")
            << u"Aaaaaaaaa Bbbbbbbbb Ccccccccc Dddddddddd"_s << u"Aaaaaaaaa Bbbbbbbbb Ccccccccc"_s;
        QTest::newRow("words go until 40 or fewer")
            << u"Aaaaaaaaaaaa Bbbbbbbbbbbb Cccccccccccc Dddddddddddd Eeeeeeeeeeee"_s
            << u"Aaaaaaaaaaaa Bbbbbbbbbbbb Cccccccccccc"_s;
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
};

QTEST_MAIN(SystemPathsTest)
#include "system_paths_test.moc"
