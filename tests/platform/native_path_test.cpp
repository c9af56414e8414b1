/*
 * Tests how native file name bytes map to QString and back. PathFromNativeBytes decodes UTF-8 and
 * turns each byte that is not valid UTF-8 into the lone surrogate 0xDC00 plus that byte,
 * NativePathBytes reverses this, and ReadableText shows such bytes as \xNN. FileUri,
 * PathFromFileUri and PathsFromUriList convert paths, file URIs and uri-lists, with
 * percent-escaped bytes, and ArgumentPaths keeps the bytes of command-line arguments. On Windows
 * names are UTF-16, so rows with bytes that are not UTF-8 are skipped and URI fixtures get a
 * drive.
 */
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>
#include <QtTest>

#include <optional>
#include <string>

#include "platform/file_uri.h"
#include "platform/native_path.h"
#include "support/native_form.h"

using namespace brindlewick::platform;
using namespace brindlewick::testing;
using namespace Qt::StringLiterals;

namespace {

// The lone surrogate that stands for a byte that is not valid UTF-8.
QString Escaped(char16_t byte) {
    // For example, byte 0xFF becomes U+DCFF.
    return QString(QChar(char16_t(0xDC00 + byte)));
}

std::string Std(const QByteArray& bytes) {
    return bytes.toStdString();
}

QByteArray Bytes(const QString& path) {
    return QByteArray::fromStdString(NativePathBytes(path));
}

#ifdef _WIN32
bool IsUtf8(const QByteArray& bytes) {
    // A stateless decoder keeps no state between calls, so an incomplete sequence at the end
    // counts as an error instead of being held for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8(bytes);
    return !utf8.hasError();
}
#endif

}  // namespace

// Stops a row whose bytes are no name on Windows, where a name is UTF-16 text
// and its bytes are always its UTF-8.
#ifdef _WIN32
#define SKIP_UNLESS_A_NAME(bytes)                                                      \
    if (!IsUtf8(bytes)) {                                                              \
        QSKIP("a name on Windows is UTF-16 text, whose bytes are always valid UTF-8"); \
    }
#else
// Off Windows the macro expands to nothing, so every row runs.
#define SKIP_UNLESS_A_NAME(bytes)
#endif

namespace {

// A fixture's URI as the system names the same path as NativeForm does: on
// Windows "file:///t/a" is "file:///C:/t/a".
QByteArray NativeUri(QByteArray uri) {
#ifdef _WIN32
    // The last pattern matches only the form with no host, because the forms rewritten before it
    // have "//" after "file:/".
    uri.replace("file:///", "file:///C:/")
        .replace("FILE:///", "FILE:///C:/")
        .replace("//localhost/", "//localhost/C:/")
        .replace("file:/t/", "file:/C:/t/");
#endif
    return uri;
}

}  // namespace

class NativePathTest : public QObject {
    Q_OBJECT
private slots:
    void namesKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readable");
        QTest::newRow("ASCII") << "notes/a.txt"_ba << u"notes/a.txt"_s << u"notes/a.txt"_s;
        QTest::newRow("valid UTF-8")
            << "caf\xC3\xA9 \xF0\x9F\x8E\xB5"_ba << u"café \U0001F3B5"_s << u"café \U0001F3B5"_s;
        // A mark at the start is kept as U+FEFF, not stripped, while the FF in the middle is still
        // escaped.
        QTest::newRow("byte-order mark at the start")
            << "\xEF\xBB\xBF"
               "a\xFF\xEF\xBB\xBF"_ba
            << u"\uFEFFa"_s + Escaped(0xFF) + u"\uFEFF"_s << u"\uFEFFa\\xFF\uFEFF"_s;
        QTest::newRow("byte-order marks in a name") << "\xEF\xBB\xBF"
                                                       "a\xEF\xBB\xBF"_ba
                                                    << u"\uFEFFa\uFEFF"_s << u"\uFEFFa\uFEFF"_s;
        // The readable form writes the escaped byte as the four characters \xFF.
        QTest::newRow("lone FF") << "\xFF.txt"_ba << Escaped(0xFF) + u".txt"_s << u"\\xFF.txt"_s;
        QTest::newRow("lone FE") << "\xFE.txt"_ba << Escaped(0xFE) + u".txt"_s << u"\\xFE.txt"_s;
        // A real U+FFFD keeps its own three bytes, so it never gets mixed up with an escaped byte.
        QTest::newRow("a real U+FFFD")
            << "\xEF\xBF\xBD.txt"_ba << u"\uFFFD.txt"_s << u"\uFFFD.txt"_s;
        // A surrogate written as UTF-8 is rejected byte by byte, giving three escapes rather than
        // one character.
        QTest::newRow("surrogate encoded as UTF-8 (CESU)")
            << "\xED\xB0\x80"_ba << Escaped(0xED) + Escaped(0xB0) + Escaped(0x80)
            << u"\\xED\\xB0\\x80"_s;
        // Both bytes of the overlong form are escaped, so no '/' is decoded from them.
        QTest::newRow("overlong slash")
            << "a\xC0\xAF"_ba << u"a"_s + Escaped(0xC0) + Escaped(0xAF) << u"a\\xC0\\xAF"_s;
        // Each byte of a sequence cut short is escaped on its own.
        QTest::newRow("sequence cut short at the end")
            << "\xE2\x82"_ba << Escaped(0xE2) + Escaped(0x82) << u"\\xE2\\x82"_s;
        QTest::newRow("mixed") << "\x80\xC3\xA9\xFF\xE2\x82\xAC/\xF5"_ba
                               << Escaped(0x80) + u"é"_s + Escaped(0xFF) + u"€/"_s + Escaped(0xF5)
                               << u"\\x80é\\xFF€/\\xF5"_s;
    }
    void namesKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, readable);
        SKIP_UNLESS_A_NAME(bytes);
        // Each row must survive the round trip in both directions, from bytes to text and back.
        QCOMPARE(PathFromNativeBytes(Std(bytes)), text);
        QCOMPARE(Bytes(text), bytes);
        QCOMPARE(ReadableText(text), readable);
    }

    // Text no name decodes to, such as a surrogate typed alone.
    void otherLoneSurrogates() {
        // A byte below 0x80 is valid UTF-8 on its own, so U+DC00 to U+DC7F never come from
        // decoding. These, and U+D800, are written as U+FFFD.
        const QString text = u"a"_s + QChar(0xD800) + u"b"_s + QChar(0xDC7F);
        QCOMPARE(Bytes(text),
                 "a\xEF\xBF\xBD"
                 "b\xEF\xBF\xBD"_ba);
        QCOMPARE(ReadableText(text), u"a\\u{D800}b\\u{DC7F}"_s);
    }

    void readableFileName() {
#ifndef _WIN32
        // Only the last component is returned, so the escaped byte in the folder name does not
        // appear.
        QCOMPARE(ReadableFileName(PathFromNativeBytes("/t/\xFF"
                                                      "d/\xFE.txt")),
                 u"\\xFE.txt"_s);
#endif
        QCOMPARE(ReadableFileName(NativeForm(u"/t/d/\u00FC.txt"_s)), u"\u00FC.txt"_s);
        QCOMPARE(ReadableFileName(u"plain.txt"_s), u"plain.txt"_s);
    }

    void fileUris_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("uri");
        // A URI uses the path's bytes: those that are not UTF-8 and those that are both become %XX
        // escapes.
        QTest::newRow("plain") << "/tmp/a.txt"_ba
                               << "file:///tmp/a.txt"_ba;
        QTest::newRow("bytes that are not UTF-8") << "/t/\xFF\xFE.txt"_ba
                                                  << "file:///t/%FF%FE.txt"_ba;
        QTest::newRow("UTF-8") << "/t/\xC3\xA9"_ba
                               << "file:///t/%C3%A9"_ba;
        // The blank, %, #, ? and ; are all escaped, so none of them can be read back as URI
        // syntax.
        QTest::newRow("reserved and blank") << "/t/a b%c#d?e;f"_ba
                                            << "file:///t/a%20b%25c%23d%3Fe%3Bf"_ba;
        QTest::newRow("control characters") << "/t/a\r\nb"_ba
                                            << "file:///t/a%0D%0Ab"_ba;
    }
    void fileUris() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, uri);
        SKIP_UNLESS_A_NAME(path);
        const QString text = NativeForm(PathFromNativeBytes(Std(path)));
        QCOMPARE(FileUri(text), NativeUri(uri));
        // The URI must parse back to exactly the same text.
        QCOMPARE(PathFromFileUri(NativeUri(uri)), std::optional<QString>(text));
    }

    void relativePathsBecomeAbsolute() {
        const QByteArray here = QFile::encodeName(QDir::currentPath());
        // A Windows path starts with its drive, "/C:/a" in a URI.
        const QByteArray fromRoot = here.startsWith('/') ? here : '/' + here;
        // toPercentEncoding("/:") leaves slashes and a drive colon unescaped.
        QCOMPARE(FileUri(u"a.txt"_s), "file://"_ba + fromRoot.toPercentEncoding("/:") + "/a.txt");
    }

    void pathsOfUris_data() {
        QTest::addColumn<QByteArray>("uri");
        QTest::addColumn<QByteArray>("path");  // "-" for none
        // Escapes are decoded to raw bytes whichever case their hex digits use.
        QTest::newRow("escapes in either case") << "file:///t/%ff%Fe"_ba
                                                << "/t/\xFF\xFE"_ba;
        // Raw bytes inside a URI are kept as they are, not escaped or replaced.
        QTest::newRow("bytes as they are") << "file:///t/\xFF\xC3\xA9"_ba
                                           << "/t/\xFF\xC3\xA9"_ba;
        // "localhost", an upper-case scheme and the form with no host all name the same local
        // path.
        QTest::newRow("localhost") << "file://localhost/t/a"_ba
                                   << "/t/a"_ba;
        QTest::newRow("scheme in capitals") << "FILE:///t/a"_ba
                                            << "/t/a"_ba;
        QTest::newRow("no host") << "file:/t/a"_ba
                                 << "/t/a"_ba;
        // Any other host becomes a path that starts with "//server".
        QTest::newRow("other host") << "file://server/share/a"_ba
                                    << "//server/share/a"_ba;
        // The query and fragment are dropped from the path.
        QTest::newRow("query and fragment") << "file:///t/a?x=1#y"_ba
                                            << "/t/a"_ba;
        // A % not followed by two hex digits is kept literally.
        QTest::newRow("broken escapes") << "file:///t/a%2x%"_ba
                                        << "/t/a%2x%"_ba;
        // Blanks, tabs and CRs around the URI are trimmed.
        QTest::newRow("blanks around") << " file:///t/a\t\r"_ba
                                       << "/t/a"_ba;
        // A URI with another scheme, or with no path, gives no path.
        QTest::newRow("web address") << "https://www.brindlewick.example/a"_ba
                                     << "-"_ba;
        QTest::newRow("no path") << "file://"_ba
                                 << "-"_ba;
        QTest::newRow("not a URI") << "/t/a"_ba
                                   << "-"_ba;
    }
    void pathsOfUris() {
        QFETCH(QByteArray, uri);
        QFETCH(QByteArray, path);
        SKIP_UNLESS_A_NAME(path);
        // A "-" in the path column stands for nullopt.
        const std::optional<QString> expected =
            path == "-" ? std::nullopt : std::optional(NativeForm(PathFromNativeBytes(Std(path))));
        QCOMPARE(PathFromFileUri(NativeUri(uri)), expected);
    }

    void uriLists() {
        // Comment lines, URIs with other schemes and blank lines are skipped. Lines may end in CR
        // LF or LF, and the last line needs no ending.
        const QByteArray list =
            "# dragged from a file manager\r\n"
            "file:///t/%FF.txt\r\n"
            "https://www.brindlewick.example/\r\n"
            "\r\n"
            "file:///t/%FE.txt\n"
            "file:///t/%EF%BF%BD.txt"_ba;
#ifdef _WIN32
        // Windows has no such names: the bytes come back as U+FFFD.
        const QString ff = u"C:\\t\\\uFFFD.txt"_s;
        const QString fe = ff;
#else
        const QString ff = PathFromNativeBytes("/t/\xFF.txt");
        const QString fe = PathFromNativeBytes("/t/\xFE.txt");
#endif
        // Three paths come out, in list order.
        QCOMPARE(PathsFromUriList(NativeUri(list)),
                 (QStringList{ff, fe, NativeForm(u"/t/\uFFFD.txt"_s)}));
    }

    // What Qt's own drags carry reads as Qt reads it.
    void listsQtMakesReadAsQtReadsThem() {
        // The names include a blank, #, % and characters that are not Latin, so Qt's own escaping
        // is exercised.
        const QList<QUrl> urls{QUrl::fromLocalFile(NativeForm(u"/t/a b/ü#1%.txt"_s)),
                               QUrl::fromLocalFile(NativeForm(u"/t/日本.txt"_s))};
        QMimeData data;
        data.setUrls(urls);
        // The expected paths are what Qt itself reads from the same URLs, with native separators.
        QCOMPARE(PathsFromUriList(data.data(u"text/uri-list"_s)),
                 (QStringList{QDir::toNativeSeparators(urls[0].toLocalFile()),
                              QDir::toNativeSeparators(urls[1].toLocalFile())}));
    }

    void argumentsKeepTheirBytes() {
#ifdef _WIN32
        QSKIP("Windows gives the program its arguments as UTF-16 text, which Qt reads whole");
#endif
        // argv[0], the program name, is skipped, so three paths come back.
        const char* argv[] = {"brindlewick", "/t/\xFF.txt", "relative/\xFE", "caf\xC3\xA9"};
        const QStringList paths = ArgumentPaths(4, argv);
        QCOMPARE(paths.size(), 3);
        // Argument bytes that are not UTF-8 survive the round trip unchanged.
        QCOMPARE(Bytes(paths[0]), "/t/\xFF.txt"_ba);
        QCOMPARE(Bytes(paths[1]), "relative/\xFE"_ba);
        // A valid UTF-8 argument is decoded to ordinary text.
        QCOMPARE(paths[2], u"café"_s);
    }
};

QTEST_MAIN(NativePathTest)
#include "native_path_test.moc"
