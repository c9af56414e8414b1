/*
 * Tests the conversions between Qt types and the join engine's types. Separator text becomes UTF-8
 * bytes, a path goes to std::filesystem::path and back, and a combo index becomes a JoinMode. The
 * captions are checked in index order.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <optional>

#include "platform/engine_boundary.h"

using namespace brindlewick::platform;
using brindlewick::join::JoinMode;
using namespace Qt::StringLiterals;

// Registering the type lets a column hold an optional mode, so an index out of range can expect no
// mode.
Q_DECLARE_METATYPE(std::optional<JoinMode>)

class EngineBoundaryTest : public QObject {
    Q_OBJECT
private slots:
    void separatorIsUtf8_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // A null QString gives empty bytes.
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("comma and blank") << u", "_s << QByteArray(", ");
        QTest::newRow("tab stays a tab") << u"\t"_s << QByteArray("\t");
        QTest::newRow("accented") << u"é|"_s << QByteArray("\xC3\xA9|");
        // A character outside the basic plane is a surrogate pair in QString and comes out as its
        // single four-byte UTF-8 form.
        QTest::newRow("outside the basic plane") << u"😀"_s << QByteArray("\xF0\x9F\x98\x80");
    }
    void separatorIsUtf8() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::string separator = SeparatorBytes(text);
        QCOMPARE(QByteArray(separator.data(), qsizetype(separator.size())), bytes);
    }

    void pathsReachTheSameFileBothWays_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << u"a.txt"_s;
        QTest::newRow("blank and accents") << u"über café.txt"_s;
        QTest::newRow("other script") << u"файл.txt"_s;
    }
    void pathsReachTheSameFileBothWays() {
        QFETCH(QString, name);
        // QTemporaryDir removes the folder and the file made in it when the test ends.
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // EnginePath must find the file just created, and PathText must give back the same path
        // with native separators.
        const std::filesystem::path enginePath = EnginePath(path);
        QVERIFY(std::filesystem::is_regular_file(enginePath));
        QCOMPARE(PathText(enginePath), QDir::toNativeSeparators(path));
    }

    void modeAtIndex_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<std::optional<JoinMode>>("mode");
        // Indices outside 0 to 3, on either side, give no mode.
        QTest::newRow("-1") << -1 << std::optional<JoinMode>();
        QTest::newRow("0") << 0 << std::optional(JoinMode::AllLinesIntoOne);
        QTest::newRow("1") << 1 << std::optional(JoinMode::EveryXLines);
        QTest::newRow("2") << 2 << std::optional(JoinMode::AfterEveryXCharacters);
        QTest::newRow("3") << 3 << std::optional(JoinMode::UntilBlankLine);
        QTest::newRow("4") << 4 << std::optional<JoinMode>();
    }
    void modeAtIndex() {
        QFETCH(int, index);
        QFETCH(std::optional<JoinMode>, mode);
        QCOMPARE(JoinModeAtIndex(index), mode);
    }

    // The captions must follow the index order that JoinModeAtIndex uses.
    void captionsInIndexOrder() {
        QCOMPARE(
            JoinModeCaptions(),
            (QStringList{u"Join all lines into one long line"_s, u"Join every x number of lines"_s,
                         u"Join after every x characters"_s, u"Join until every blank line"_s}));
    }
};

QTEST_MAIN(EngineBoundaryTest)
#include "engine_boundary_test.moc"
