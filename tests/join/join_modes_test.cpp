#include <QtTest>

#include <random>
#include <string>

#include "join/output_buffer.h"
#include "join/text_joiner.h"

using namespace brindlewick::join;

Q_DECLARE_METATYPE(std::string)

namespace {

std::string JoinInPieces(const std::string& text, const JoinSettings& settings,
                         const std::vector<std::size_t>& cuts, std::size_t bufferCapacity) {
    std::string joined;
    StringSink sink(joined);
    OutputBuffer buffer(sink, bufferCapacity);
    TextJoiner joiner(settings, buffer);
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        joiner.feed(std::string_view(text).substr(from, cut - from));
        from = cut;
    }
    joiner.feed(std::string_view(text).substr(from));
    joiner.finish();
    buffer.flush();
    return joined;
}

void AddRow(const char* name, std::string text, JoinMode mode, std::int32_t count,
            std::string separator, std::string expected) {
    QTest::newRow(name) << text << static_cast<int>(mode) << count << separator << expected;
}

}  // namespace

class JoinModesTest : public QObject {
    Q_OBJECT
private slots:
    void joinsText_data();
    void joinsText();
    void piecesDoNotChangeTheResult_data();
    void piecesDoNotChangeTheResult();
    void refusesZeroCountInCountingModes();
};

void JoinModesTest::joinsText_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::int32_t>("count");
    QTest::addColumn<std::string>("separator");
    QTest::addColumn<std::string>("expected");

    const auto all = JoinMode::AllLinesIntoOne;
    const auto lines = JoinMode::EveryXLines;
    const auto chars = JoinMode::AfterEveryXCharacters;
    const auto blank = JoinMode::UntilBlankLine;
    const std::string crlfText = "a\r\nb\r\n\r\nc\r\n";

    // The defining examples.
    AddRow("all lines", crlfText, all, 0, ",", "a,b,,c,,");
    AddRow("every 2 lines", crlfText, lines, 2, ",", "a,b,\r\n,c,\r\n,");
    AddRow("until blank line", crlfText, blank, 0, ",", "a,b,,\r\nc,,\r\n");
    AddRow("every 2 lines, LF only", "one\ntwo\nthree\nfour\nfive", lines, 2, ",",
           "one,two,\r\nthree,four,\r\nfive,");
    AddRow("every 3 characters, no separator", "abcdefg", chars, 3, "", "abc\r\ndef\r\ng");
    AddRow("every 2 characters", "abcdefg", chars, 2, ",", "a,b,\r\nc,d,\r\ne,f,\r\ng,");
    AddRow("line break after a full group", "ab\r\ncd", chars, 2, ",",
           "a,b,\r\n\r,\r\n\n,\r\nc,d,\r\n");
    AddRow("lone CR is no line break", "a\rb", all, 0, ",", "ab,");
    AddRow("single LF, until blank line", "\n", blank, 0, ",", ",\r\n,\r\n");

    // Empty and CR-only texts have no lines at all.
    for (auto mode : {all, lines, blank}) {
        AddRow(qPrintable(u"empty text, mode %1"_qs.arg(static_cast<int>(mode))), "", mode, 1, ",",
               "");
        AddRow(qPrintable(u"only CRs, mode %1"_qs.arg(static_cast<int>(mode))), "\r\r", mode, 1,
               ",", "");
    }
    AddRow("empty text, characters", "", chars, 1, ",", "");

    AddRow("one line, every line", "abc", lines, 1, ",", "abc,\r\n");
    AddRow("one line, every 2 lines", "abc", lines, 2, ",", "abc,");
    AddRow("negative count acts like its magnitude", crlfText, lines, -2, ",", "a,b,\r\n,c,\r\n,");
    AddRow("lowest count", "ab", chars, std::numeric_limits<std::int32_t>::min(), "", "ab");
    AddRow("blanks are not blank lines", "a\n \n\tb\n", blank, 0, "|", "a| |\tb||\r\n");
    AddRow("several blank lines", "a\n\n\nb", blank, 0, ";", "a;;\r\n;\r\nb;");
    AddRow("blanks and tabs count as characters", " \t x", chars, 2, "", " \t\r\n x\r\n");
    AddRow("CR inside a long run, no separator", "abcdefghij\rklmnopqrstuvwxyz", chars, 12, "",
           "abcdefghij\rkl\r\nmnopqrstuvwx\r\nyz");
    AddRow("non-ASCII inside a long run, no separator", "abcdefgh\xC3\xA9ijklmnop", chars, 9, "",
           "abcdefgh\xC3\xA9\r\nijklmnop");
    AddRow("leading LF completes group 0", "\nab", chars, 2, "", "\n\r\nab\r\n");
    AddRow("long separator verbatim", "a\nb", all, 0, "\\t<sep>", "a\\t<sep>b\\t<sep>");
    AddRow("NUL is an ordinary byte", std::string("a\0b\nc", 5), all, 0, ",",
           std::string("a\0b,c,", 6));
    AddRow("byte-order mark kept", "\xEF\xBB\xBFx\r\ny", all, 0, ",", "\xEF\xBB\xBFx,y,");

    // Characters are UTF-8 sequences; anything else is one byte by itself.
    AddRow("two-byte character", "\xC3\xA9t\xC3\xA9", chars, 1, ",",
           "\xC3\xA9,\r\nt,\r\n\xC3\xA9,\r\n");
    AddRow("four-byte character", "\xF0\x9F\x98\x80z", chars, 2, "", "\xF0\x9F\x98\x80z\r\n");
    AddRow("three-byte characters grouped", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", chars, 2, "-",
           "\xE2\x82\xAC-\xE2\x82\xAC-\r\n\xE2\x82\xAC-");
    AddRow("Latin-1 byte", "caf\xE9", chars, 2, ",", "c,a,\r\nf,\xE9,\r\n");
    AddRow("overlong form is bytes", "\xC0\x80", chars, 1, ",", "\xC0,\r\n\x80,\r\n");
    AddRow("overlong three-byte form is bytes", "\xE0\x80\x80", chars, 3, "", "\xE0\x80\x80\r\n");
    AddRow("surrogate is bytes", "\xED\xA0\x80", chars, 1, "", "\xED\r\n\xA0\r\n\x80\r\n");
    AddRow("beyond U+10FFFF is bytes", "\xF4\x90\x80\x80", chars, 4, "", "\xF4\x90\x80\x80\r\n");
    AddRow("highest code point", "\xF4\x8F\xBF\xBF", chars, 1, "", "\xF4\x8F\xBF\xBF\r\n");
    AddRow("cut sequence at the end is bytes", "a\xE2\x82", chars, 1, ",",
           "a,\r\n\xE2,\r\n\x82,\r\n");
    AddRow("broken sequence is bytes",
           "\xE2\x82"
           "A",
           chars, 2, "", "\xE2\x82\r\nA");
    AddRow("stray continuation byte",
           "\x80"
           "a",
           chars, 1, "", "\x80\r\na\r\n");
}

void JoinModesTest::joinsText() {
    QFETCH(std::string, text);
    QFETCH(int, mode);
    QFETCH(std::int32_t, count);
    QFETCH(std::string, separator);
    QFETCH(std::string, expected);

    QCOMPARE(JoinChunk(text, static_cast<JoinMode>(mode), separator, count), expected);
}

void JoinModesTest::piecesDoNotChangeTheResult_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::string>("separator");
    QTest::newRow("all lines") << 0 << std::string(", ");
    QTest::newRow("every 3 lines") << 1 << std::string(",");
    QTest::newRow("every 5 characters") << 2 << std::string(",");
    QTest::newRow("every 5 characters, no separator") << 2 << std::string();
    QTest::newRow("until blank line") << 3 << std::string(";");
}

// Lines, CR LF pairs, UTF-8 sequences and groups all straddle the cuts here.
void JoinModesTest::piecesDoNotChangeTheResult() {
    QFETCH(int, mode);
    QFETCH(std::string, separator);
    const JoinSettings settings{static_cast<JoinMode>(mode), separator, 5};

    std::mt19937 random(20261213);
    const std::string alphabet[] = {
        "a",        "b",   " ", "\r\n", "\n", "\r", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\xE2\x82", "\x80"};
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += alphabet[random() % std::size(alphabet)];
    }
    const std::string whole = JoinChunk(text, settings.mode, settings.separator, settings.count);

    for (int trial = 0; trial < 200; ++trial) {
        std::vector<std::size_t> cuts;
        for (std::size_t at = random() % 8; at < text.size(); at += 1 + random() % 9) {
            cuts.push_back(at);
        }
        // A tiny output buffer also exercises flushing in the middle of a character.
        const std::size_t capacity = 1 + random() % 16;
        QCOMPARE(JoinInPieces(text, settings, cuts, capacity), whole);
    }
}

void JoinModesTest::refusesZeroCountInCountingModes() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, JoinChunk("a", JoinMode::EveryXLines, ",", 0));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             JoinChunk("a", JoinMode::AfterEveryXCharacters, ",", 0));
    QCOMPARE(JoinChunk("a", JoinMode::UntilBlankLine, ",", 0), std::string("a,"));
}

QTEST_APPLESS_MAIN(JoinModesTest)
#include "join_modes_test.moc"
