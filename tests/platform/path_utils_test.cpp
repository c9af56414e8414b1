/*
 * Data-driven Qt tests for the path helpers: PathCleanup collapses runs of a given separator,
 * FileNamePart takes the text after the last separator, WithHomeFolder replaces a leading tilde
 * with a home folder, and IsFolder asks the file system. Each *_data slot builds rows that the
 * matching slot reads with QFETCH and checks against one call. Folder checks run inside a
 * QTemporaryDir that is removed when the slot ends. On POSIX, bytes that are not UTF-8 go through
 * PathFromNativeBytes and NativePathBytes, and a last test checks that a name beyond ASCII gives
 * the same text to Qt, std::filesystem and FileError.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "files/file_error.h"
#include "files/utf8_path.h"
#include "platform/native_path.h"
#include "platform/path_utils.h"

using namespace brindlewick::platform;
using brindlewick::files::FileError;
using brindlewick::files::PathFromUtf8;
using brindlewick::files::Utf8FromPath;
using namespace Qt::StringLiterals;

namespace {

// QString::toStdString yields UTF-8, so the result can be handed to std::ofstream and the files
// helpers as a UTF-8 path.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Writes one byte so the path exists as a regular file; the temporary stream closes at the end of
// the statement, before any check reads the path.
void CreateFile(const std::string& path) {
    std::ofstream(path) << "x";
}

}  // namespace

class PathUtilsTest : public QObject {
    Q_OBJECT
private slots:
    // The separator is a char column, widened with QLatin1Char at the call. With a backslash, a
    // leading run always ends as exactly two, a doubled pair inside shrinks to one, and runs of
    // three or four inside keep two. With a slash, every run, leading or not, becomes one. In both
    // modes the other character is left as it is, and an empty path stays empty.
    void pathCleanup_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("expected");

        const char back = '\\';
        QTest::newRow("doubled inside")
            << u"C:\\Data\\\\joined.txt"_s << back << u"C:\\Data\\joined.txt"_s;
        QTest::newRow("UNC keeps its pair")
            << u"\\\\server\\share\\\\a.txt"_s << back << u"\\\\server\\share\\a.txt"_s;
        QTest::newRow("one leading becomes two")
            << u"\\dir\\a.txt"_s << back << u"\\\\dir\\a.txt"_s;
        QTest::newRow("three leading become two") << u"\\\\\\dir"_s << back << u"\\\\dir"_s;
        QTest::newRow("separators only") << u"\\\\\\\\\\"_s << back << u"\\\\"_s;
        QTest::newRow("empty") << QString() << back << QString();
        QTest::newRow("clean path unchanged") << u"C:\\a\\b.txt"_s << back << u"C:\\a\\b.txt"_s;
        QTest::newRow("three inside become two") << u"C:\\a\\\\\\b"_s << back << u"C:\\a\\\\b"_s;
        QTest::newRow("four inside become two") << u"C:\\a\\\\\\\\b"_s << back << u"C:\\a\\\\b"_s;
        QTest::newRow("slash is ordinary with backslash") << u"C:\\a//b"_s << back << u"C:\\a//b"_s;

        const char slash = '/';
        QTest::newRow("posix doubled inside")
            << u"/data//joined.txt"_s << slash << u"/data/joined.txt"_s;
        QTest::newRow("posix root stays single") << u"/home/a"_s << slash << u"/home/a"_s;
        QTest::newRow("posix leading pair becomes one") << u"//home//a"_s << slash << u"/home/a"_s;
        QTest::newRow("posix run of four becomes one") << u"a////b"_s << slash << u"a/b"_s;
        QTest::newRow("posix separators only") << u"///"_s << slash << u"/"_s;
        QTest::newRow("posix empty") << QString() << slash << QString();
        QTest::newRow("backslash is ordinary with slash") << u"a\\\\b"_s << slash << u"a\\\\b"_s;
    }
    void pathCleanup() {
        QFETCH(QString, path);
        QFETCH(char, separator);
        QFETCH(QString, expected);
        QCOMPARE(PathCleanup(path, QLatin1Char(separator)), expected);
    }

    // A path that ends in the separator gives an empty name rather than the last folder's name.
    // Only the separator passed in splits, so '/a/b\\c.txt' split on '/' keeps 'b\\c.txt' whole.
    void fileNamePart_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file in folder") << u"C:\\a\\b.txt"_s << '\\' << u"b.txt"_s;
        QTest::newRow("bare name") << u"b.txt"_s << '\\' << u"b.txt"_s;
        QTest::newRow("folder") << u"C:\\a\\"_s << '\\' << QString();
        QTest::newRow("posix file in folder") << u"/a/b.txt"_s << '/' << u"b.txt"_s;
        QTest::newRow("posix folder") << u"/a/"_s << '/' << QString();
        QTest::newRow("other separator is part of the name")
            << u"/a/b\\c.txt"_s << '/' << u"b\\c.txt"_s;
    }
    void fileNamePart() {
        QFETCH(QString, path);
        QFETCH(char, separator);
        QFETCH(QString, expected);
        QCOMPARE(FileNamePart(path, QLatin1Char(separator)), expected);
    }

    // The system's own: Windows reads '/' as a separator too, so a path from a
    // list of paths written with '/' still shows its name alone.
    void fileNamePartOfTheSystem_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
#ifdef _WIN32
        QTest::newRow("backslashes") << u"C:\\a\\b.txt"_s << u"b.txt"_s;
        QTest::newRow("slashes") << u"C:/a/b.txt"_s << u"b.txt"_s;
        QTest::newRow("slash last") << u"C:\\a/b.txt"_s << u"b.txt"_s;
        QTest::newRow("backslash last") << u"C:/a\\b.txt"_s << u"b.txt"_s;
        QTest::newRow("folder") << u"C:/a/"_s << QString();
#else
        QTest::newRow("slashes") << u"/a/b.txt"_s << u"b.txt"_s;
        QTest::newRow("a backslash is part of a name") << u"/a/b\\c.txt"_s << u"b\\c.txt"_s;
        QTest::newRow("folder") << u"/a/"_s << QString();
#endif
        QTest::newRow("bare name") << u"b.txt"_s << u"b.txt"_s;
    }
    void fileNamePartOfTheSystem() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // The overload without a separator splits on the system's own, so the rows above are
        // chosen by the platform the test is built for.
        QCOMPARE(FileNamePart(path), expected);
    }

    // Only a tilde that is the whole path or is followed directly by '/' is replaced. '~ann', a
    // tilde after a blank, one inside the path and '~.txt' stay exactly as written. For example
    // '~/out/x' becomes the home given at the call followed by '/out/x'.
    void withHomeFolder_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tilde alone") << u"~"_s << u"/home/\xff"_s;
        QTest::newRow("tilde slash") << u"~/"_s << u"/home/\xff/"_s;
        QTest::newRow("folder below home") << u"~/out/x"_s << u"/home/\xff/out/x"_s;
        QTest::newRow("another user's home is a name") << u"~ann/out"_s << u"~ann/out"_s;
        QTest::newRow("tilde inside") << u"/data/~/out"_s << u"/data/~/out"_s;
        QTest::newRow("tilde after a blank") << u" ~/out"_s << u" ~/out"_s;
        QTest::newRow("tilde file name") << u"~.txt"_s << u"~.txt"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void withHomeFolder() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // The home folder is passed in, so the expected values are fixed and do not depend on the
        // environment the test runs in.
        QCOMPARE(WithHomeFolder(path, u"/home/\xff"), expected);
    }

    void isFolder() {
        // QTemporaryDir deletes the folder and the file in it when the slot returns.
        QTemporaryDir dir;
        const QString folder = dir.path();
        const QString file = folder + u"/a.txt"_s;
        CreateFile(Utf8(file));
        QVERIFY(IsFolder(folder));
        QVERIFY(IsFolder(QDir::rootPath()));
        QVERIFY(!IsFolder(file));
        QVERIFY(!IsFolder(folder + u"/missing"_s));
        // A path below a regular file cannot exist, so IsFolder must answer false here rather than
        // fail; an empty path is not a folder either.
        QVERIFY(!IsFolder(file + u"/below-a-file"_s));
        QVERIFY(!IsFolder(QString()));
    }

#ifndef _WIN32
    // Path text keeps bytes that are not UTF-8 as escapes: the folder found,
    // the name split off and the runs tidied are those of the very bytes.
    void namesThatAreNotUtf8() {
        QTemporaryDir dir;
        // Appends two raw bytes to the temporary folder's path, so the new folder's name can only
        // be reached through the escaped text that PathFromNativeBytes makes.
        const std::string folder = Utf8(dir.path()) + "/\xFF\xFE";
        QVERIFY(std::filesystem::create_directory(folder));
        const QString path = PathFromNativeBytes(folder);
        QVERIFY(IsFolder(path));
        // The same two bytes in the other order name a folder that was never made, so the escapes
        // must keep each byte and its order.
        QVERIFY(!IsFolder(PathFromNativeBytes(Utf8(dir.path()) + "/\xFE\xFF")));

        const QString doubled = PathFromNativeBytes("/a//\xFF//b\xFE");
        // Cleanup and splitting work on the escaped text; NativePathBytes must give back the very
        // bytes with only the doubled slashes gone.
        QCOMPARE(NativePathBytes(PathCleanup(doubled, u'/')), std::string("/a/\xFF/b\xFE"));
        QCOMPARE(NativePathBytes(FileNamePart(doubled, u'/')), std::string("b\xFE"));
    }
#endif

    // A name beyond ASCII names the same file to Qt and to the engine, and
    // comes back as the same text in messages.
    void utf8PathsKeepEveryCharacter() {
        QTemporaryDir dir;
        // The name mixes letters beyond ASCII with a character written with the eight-digit \U
        // escape, which QString holds as a surrogate pair.
        const QString name = u"Gr\u00FC\u00DFe \u65E5\u672C \U0001F600"_s;
        const std::string folder = Utf8(dir.path() + u"/"_s + name);
        // The folder is made through Qt; PathFromUtf8 must then name that same folder for the
        // engine.
        QVERIFY(QDir(dir.path()).mkdir(name));

        const std::filesystem::path path = PathFromUtf8(folder);
        QVERIFY(IsFolder(dir.path() + u"/"_s + name));
        QCOMPARE(Utf8FromPath(path), folder);
        // FileError takes a std::filesystem path and an errno value; its path() text is compared
        // with Qt's path joined by kPathSeparator.
        const FileError error(path / "missing.txt", ENOENT);
        // The engine joins a name on with the system's own separator.
        QCOMPARE(QString::fromStdString(error.path()),
                 dir.path() + u"/"_s + name + kPathSeparator + u"missing.txt"_s);

        // The file is written through std::filesystem and looked up through QFile, the reverse of
        // the mkdir above.
        const std::filesystem::path file = path / "a.txt";
        std::ofstream(file) << "x";
        QVERIFY(QFile::exists(QString::fromStdString(Utf8FromPath(file))));
    }
};

// QTEST_APPLESS_MAIN runs the slots without any application object, which none of these tests
// needs.
QTEST_APPLESS_MAIN(PathUtilsTest)
#include "path_utils_test.moc"
