/*
 * Tests the text joiner's four modes with Qt Test data rows, where each row's text must join to
 * exactly the expected bytes. Settings, AddRow and AddItemRow turn a row's mode, separator, count
 * and options into JoinSettings. CheckInEveryCut then runs JoinChunk once, a byte-by-byte feed,
 * and every split into two pieces. Each pieced run goes through JoinInPieces, which chains a
 * StringSink, an OutputBuffer and a TextJoiner. A seeded random test compares pieced and whole
 * results on long mixed texts, item rows are also checked against ReferenceJoin, and two tests
 * expect std::invalid_argument for settings the joiner refuses.
 */
#include <QtTest>

#include <random>
#include <string>

#include "join/output_buffer.h"
#include "join/separator_escapes.h"
#include "join/text_joiner.h"
#include "support/reference_join.h"

using namespace brindlewick::files;
using namespace brindlewick::join;

// Both types are registered so addColumn and QFETCH can carry them as row data; JoinSettings
// travels whole in the item and refusal rows.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(JoinSettings)

namespace {

// The options of a row, as bits, so rows stay on one line.
enum Option : int {
    Lf = 1,
    DropBom = 2,
    SkipEmpty = 4,
    // The three bits ORed together, so the values 0 through kAllOptions cover every combination,
    // which the random test draws from.
    kAllOptions = 7,
};

// Fills the three constructor fields and maps each option bit to its flag; options 5, for example,
// sets lfLineBreaks and skipEmptyLines and leaves dropByteOrderMark off. Item options keep their
// constructed values.
JoinSettings Settings(JoinMode mode, std::string separator, std::int32_t count, int options) {
    JoinSettings settings{mode, std::move(separator), count};
    settings.lfLineBreaks = (options & Lf) != 0;
    settings.dropByteOrderMark = (options & DropBom) != 0;
    settings.skipEmptyLines = (options & SkipEmpty) != 0;
    return settings;
}

// Takes the string alternative of the parse result; std::get throws std::bad_variant_access if the
// other alternative came back, so only well-formed escapes belong here.
std::string Escaped(std::string_view text) {
    return std::get<std::string>(ParseSeparatorEscapes(text));
}

// Feeds the pieces between consecutive cuts, then the rest. Cuts must be ascending and no larger
// than text.size(), since each piece is substr(from, cut - from); a cut of 0 or of text.size()
// feeds an empty piece, so cuts {0} on "ab" feed "" and then "ab".
std::string JoinInPieces(const std::string& text, const JoinSettings& settings,
                         const std::vector<std::size_t>& cuts, std::size_t bufferCapacity) {
    std::string joined;
    StringSink sink(joined);
    // The buffer sits between joiner and sink with bufferCapacity as its size; joined fills only
    // through the sink.
    OutputBuffer buffer(sink, bufferCapacity);
    TextJoiner joiner(settings, buffer);
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        joiner.feed(std::string_view(text).substr(from, cut - from));
        from = cut;
    }
    joiner.feed(std::string_view(text).substr(from));
    // finish comes before flush so that whatever finish writes also passes through the buffer
    // before joined is returned.
    joiner.finish();
    buffer.flush();
    return joined;
}

// Pushes the row in the column order joinsText_data declares; the mode goes in as an int and
// joinsText casts it back to JoinMode.
void AddRow(const char* name, std::string text, JoinMode mode, std::int32_t count,
            std::string separator, std::string expected, int options = 0) {
    QTest::newRow(name) << text << static_cast<int>(mode) << count << separator << expected
                        << options;
}

// The UTF-8 byte-order mark, used to build the DropBom rows and the random starts.
const std::string kBom = "\xEF\xBB\xBF";

// Whole, byte by byte, and cut in two at every place, so lines, CR LF pairs,
// empty lines and byte-order marks meet piece boundaries.
void CheckInEveryCut(const std::string& text, const JoinSettings& settings,
                     const std::string& expected) {
    QCOMPARE(JoinChunk(text, settings), expected);
    std::vector<std::size_t> everyByte;
    // Cuts 1 through size-1 split the text into single bytes; an empty or one-byte text gets no
    // cuts and is fed whole.
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
        everyByte.push_back(cut);
    }
    QCOMPARE(JoinInPieces(text, settings, everyByte, 1), expected);
    // Here cut runs from 0 through size inclusive, so "ab" is tried as "" + "ab", "a" + "b" and
    // "ab" + "", putting empty pieces at both ends.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        QCOMPARE(JoinInPieces(text, settings, {cut}, 3), expected);
    }
}

// The item options a row turns on, on top of a mode, separator and count.
struct Items {
    bool between = false;
    bool trim = false;
    bool unique = false;
    bool skipEmpty = false;
    bool lf = false;
    // Empty by default, so rows that leave these out copy empty strings into the settings.
    std::string quote{};
    std::string prefix{};
    std::string suffix{};
};

void AddItemRow(const char* name, std::string text, JoinMode mode, std::int32_t count,
                std::string separator, const Items& items, std::string expected) {
    // Unlike Settings, this sets every item flag from Items; dropByteOrderMark and header stay as
    // constructed.
    JoinSettings settings{mode, std::move(separator), count};
    settings.separatorBetween = items.between;
    settings.trim = items.trim;
    settings.unique = items.unique;
    settings.skipEmptyLines = items.skipEmpty;
    settings.lfLineBreaks = items.lf;
    settings.quote = items.quote;
    settings.prefix = items.prefix;
    settings.suffix = items.suffix;
    QTest::newRow(name) << text << settings << expected;
}

}  // namespace

// Qt Test runs each private slot as a test function, and a slot with a _data partner runs once per
// row that partner adds.
class JoinModesTest : public QObject {
    Q_OBJECT
private slots:
    void joinsText_data();
    void joinsText();
    void piecesDoNotChangeTheResult_data();
    void piecesDoNotChangeTheResult();
    void refusesZeroCountInCountingModes();
    void joinsItems_data();
    void joinsItems();
    void refusesItemOptionsInCharacterMode_data();
    void refusesItemOptionsInCharacterMode();
};

void JoinModesTest::joinsText_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::int32_t>("count");
    QTest::addColumn<std::string>("separator");
    QTest::addColumn<std::string>("expected");
    QTest::addColumn<int>("options");

    // Short aliases keep each row on one line.
    const auto all = JoinMode::AllLinesIntoOne;
    const auto lines = JoinMode::EveryXLines;
    const auto chars = JoinMode::AfterEveryXCharacters;
    const auto blank = JoinMode::UntilBlankLine;
    // By the rows below this holds five lines: a, b, an empty line, c, and the empty line after
    // the last CR LF.
    const std::string crlfText = "a\r\nb\r\n\r\nc\r\n";

    // The defining examples.
    AddRow("all lines", crlfText, all, 0, ",", "a,b,,c,,");
    // Groups are (a, b), (empty, c) and (empty); a break follows each full group only, so the last
    // group ends with a bare separator.
    AddRow("every 2 lines", crlfText, lines, 2, ",", "a,b,\r\n,c,\r\n,");
    // A blank line keeps its separator and then ends the group, and the final empty line ends the
    // second group.
    AddRow("until blank line", crlfText, blank, 0, ",", "a,b,,\r\nc,,\r\n");
    AddRow("every 2 lines, LF only", "one\ntwo\nthree\nfour\nfive", lines, 2, ",",
           "one,two,\r\nthree,four,\r\nfive,");
    // A break follows each full group of three; the short group "g" gets none.
    AddRow("every 3 characters, no separator", "abcdefg", chars, 3, "", "abc\r\ndef\r\ng");
    AddRow("every 2 characters", "abcdefg", chars, 2, ",", "a,b,\r\nc,d,\r\ne,f,\r\ng,");
    // CR and LF each count as a character here, so the groups are (a, b), (CR, LF) and (c, d), all
    // full.
    AddRow("line break after a full group", "ab\r\ncd", chars, 2, ",",
           "a,b,\r\n\r,\r\n\n,\r\nc,d,\r\n");
    // A CR without a following LF is dropped, so the text is one line "ab".
    AddRow("lone CR is no line break", "a\rb", all, 0, ",", "ab,");
    // One LF gives two empty lines, and each is a blank line ending its own group.
    AddRow("single LF, until blank line", "\n", blank, 0, ",", ",\r\n,\r\n");

    // Empty and CR-only texts have no lines at all.
    for (auto mode : {all, lines, blank}) {
        // The mode number goes into the name so each row has its own name; count 1 suits the
        // counting mode.
        AddRow(qPrintable(u"empty text, mode %1"_qs.arg(static_cast<int>(mode))), "", mode, 1, ",",
               "");
        AddRow(qPrintable(u"only CRs, mode %1"_qs.arg(static_cast<int>(mode))), "\r\r", mode, 1,
               ",", "");
    }
    // Character mode gets only the empty-text row.
    AddRow("empty text, characters", "", chars, 1, ",", "");

    AddRow("one line, every line", "abc", lines, 1, ",", "abc,\r\n");
    AddRow("one line, every 2 lines", "abc", lines, 2, ",", "abc,");
    // The output matches the count 2 row above.
    AddRow("negative count acts like its magnitude", crlfText, lines, -2, ",", "a,b,\r\n,c,\r\n,");
    // The magnitude of the lowest int32 does not fit in int32; the row expects no break for two
    // characters, as for any group longer than the text.
    AddRow("lowest count", "ab", chars, std::numeric_limits<std::int32_t>::min(), "", "ab");
    // A space or tab line is not blank, so a, the space line, the tab line and the final empty
    // line each get "|", and only the last ends the group.
    AddRow("blanks are not blank lines", "a\n \n\tb\n", blank, 0, "|", "a| |\tb||\r\n");
    AddRow("several blank lines", "a\n\n\nb", blank, 0, ";", "a;;\r\n;\r\nb;");
    // Space and tab are plain characters: " \t" then " x", each a full group of two.
    AddRow("blanks and tabs count as characters", " \t x", chars, 2, "", " \t\r\n x\r\n");
    // The expected text puts the first break after the twelfth letter, with the CR carried inside
    // the first group.
    AddRow("CR inside a long run, no separator", "abcdefghij\rklmnopqrstuvwxyz", chars, 12, "",
           "abcdefghij\rkl\r\nmnopqrstuvwx\r\nyz");
    // The two bytes of one character count once, so nine characters take ten bytes before the
    // break.
    AddRow("non-ASCII inside a long run, no separator", "abcdefgh\xC3\xA9ijklmnop", chars, 9, "",
           "abcdefgh\xC3\xA9\r\nijklmnop");
    AddRow("leading LF completes group 0", "\nab", chars, 2, "", "\n\r\nab\r\n");
    AddRow("long separator verbatim", "a\nb", all, 0, "\\t<sep>", "a\\t<sep>b\\t<sep>");
    // The explicit lengths keep the embedded NUL, where a C string literal alone would end.
    AddRow("NUL is an ordinary byte", std::string("a\0b\nc", 5), all, 0, ",",
           std::string("a\0b,c,", 6));
    // Without DropBom the mark stays as ordinary text at the start.
    AddRow("byte-order mark kept", "\xEF\xBB\xBFx\r\ny", all, 0, ",", "\xEF\xBB\xBFx,y,");

    // Characters are UTF-8 sequences; anything else is one byte by itself.
    AddRow("two-byte character", "\xC3\xA9t\xC3\xA9", chars, 1, ",",
           "\xC3\xA9,\r\nt,\r\n\xC3\xA9,\r\n");
    // The four-byte character and z make one full group of two.
    AddRow("four-byte character", "\xF0\x9F\x98\x80z", chars, 2, "", "\xF0\x9F\x98\x80z\r\n");
    AddRow("three-byte characters grouped", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", chars, 2, "-",
           "\xE2\x82\xAC-\xE2\x82\xAC-\r\n\xE2\x82\xAC-");
    AddRow("Latin-1 byte", "caf\xE9", chars, 2, ",", "c,a,\r\nf,\xE9,\r\n");
    // Each sequence that is not valid UTF-8 splits into single bytes, and each byte counts as one
    // character.
    AddRow("overlong form is bytes", "\xC0\x80", chars, 1, ",", "\xC0,\r\n\x80,\r\n");
    AddRow("overlong three-byte form is bytes", "\xE0\x80\x80", chars, 3, "", "\xE0\x80\x80\r\n");
    AddRow("surrogate is bytes", "\xED\xA0\x80", chars, 1, "", "\xED\r\n\xA0\r\n\x80\r\n");
    AddRow("beyond U+10FFFF is bytes", "\xF4\x90\x80\x80", chars, 4, "", "\xF4\x90\x80\x80\r\n");
    // The last valid code point is still one character of four bytes.
    AddRow("highest code point", "\xF4\x8F\xBF\xBF", chars, 1, "", "\xF4\x8F\xBF\xBF\r\n");
    AddRow("cut sequence at the end is bytes", "a\xE2\x82", chars, 1, ",",
           "a,\r\n\xE2,\r\n\x82,\r\n");
    // The literal is split so the A is not read as part of the hex escape before it.
    AddRow("broken sequence is bytes",
           "\xE2\x82"
           "A",
           chars, 2, "", "\xE2\x82\r\nA");
    // Split for the same reason, so the a stays a separate character.
    AddRow("stray continuation byte",
           "\x80"
           "a",
           chars, 1, "", "\x80\r\na\r\n");

    // LF line breaks change only the breaks written, never the text's own.
    AddRow("LF breaks, every 2 lines", crlfText, lines, 2, ",", "a,b,\n,c,\n,", Lf);
    AddRow("LF breaks, until blank line", crlfText, blank, 0, ",", "a,b,,\nc,,\n", Lf);
    // All lines writes no group breaks, so LF breaks change nothing but the dropped CR LFs.
    AddRow("LF breaks, all lines writes none", crlfText, all, 0, ",", "a,b,,c,,", Lf);
    // Compared with the CR LF row, the text's CR and LF remain characters and only the inserted
    // breaks are LF.
    AddRow("LF breaks, characters", "ab\r\ncd", chars, 2, ",", "a,b,\n\r,\n\n,\nc,d,\n", Lf);
    AddRow("LF breaks, characters without separator", "abcdefg", chars, 3, "", "abc\ndef\ng", Lf);
    AddRow("LF breaks, non-ASCII characters", "\xC3\xA9\xF0\x9F\x98\x80", chars, 1, "",
           "\xC3\xA9\n\xF0\x9F\x98\x80\n", Lf);

    // Only a mark at the very first byte goes, and it is not a character then.
    AddRow("BOM dropped, lines", kBom + "x\r\ny", all, 0, ",", "x,y,", DropBom);
    // The dropped mark is not counted, so a and b form the first full group.
    AddRow("BOM dropped, not counted", kBom + "abc", chars, 2, ",", "a,b,\r\nc,", DropBom);
    AddRow("BOM alone is an empty text", kBom, all, 0, ",", "", DropBom);
    AddRow("BOM alone, characters", kBom, chars, 1, ",", "", DropBom);
    // Only the mark at byte 0 goes; the second mark is then the first character and fills a group
    // of one.
    AddRow("only the first of two BOMs dropped", kBom + kBom + "a", chars, 1, "",
           kBom + "\r\na\r\n", DropBom);
    // The lone CR is dropped, yet the mark after it is not at byte 0 and stays.
    AddRow("BOM after the start kept", "\r" + kBom + "a", all, 0, ",", kBom + "a,", DropBom);
    AddRow("BOM on a later line kept", "a\n" + kBom + "b", all, 0, ",", "a," + kBom + "b,",
           DropBom);
    // Dropping the mark leaves an empty first line, which ends a group on its own.
    AddRow("BOM before an empty line", kBom + "\nx", blank, 0, ";", ";\r\nx;", DropBom);
    // Split so the a is not taken into the hex escape; the partial mark stays as two single-byte
    // characters.
    AddRow("start of a BOM, then text",
           "\xEF\xBB"
           "a",
           chars, 1, ",", "\xEF,\r\n\xBB,\r\na,\r\n", DropBom);
    AddRow("start of a BOM, then the end", "\xEF\xBB", all, 0, ",", "\xEF\xBB,", DropBom);
    AddRow("first BOM byte, then the end", "\xEF", chars, 1, "", "\xEF\r\n", DropBom);
    // A mismatch in the third byte keeps all three bytes as single-byte characters.
    AddRow("wrong last BOM byte", "\xEF\xBB\xBE", chars, 1, "", "\xEF\xBB\xBE\r\n", DropBom);

    // Empty lines leave no trace; a line of blanks is not empty.
    AddRow("skip empty, all lines", "a\n\nb\n", all, 0, ",", "a,b,", SkipEmpty);
    AddRow("skip empty, CR-only lines are empty", "a\r\n\r\n\r\r\nb", all, 0, ",", "a,b,",
           SkipEmpty);
    AddRow("skip empty, blanks are kept", "a\n \n\tb\n\n", all, 0, "|", "a| |\tb|", SkipEmpty);
    // Skipped lines do not count toward groups: (a, b), then (c, d), with nothing after the final
    // LF.
    AddRow("skip empty, not counted in a group", "a\n\nb\n\n\nc\nd\n", lines, 2, ",",
           "a,b,\r\nc,d,\r\n", SkipEmpty);
    // Both leading empty lines vanish, so a is the first and only group.
    AddRow("skip empty, leading empty lines", "\n\r\na", lines, 1, ",", "a,\r\n", SkipEmpty);
    AddRow("skip empty, only empty lines", "\n\r\n\n", all, 0, ",", "", SkipEmpty);
    // Without DropBom the mark makes its line non-empty.
    AddRow("skip empty, a BOM line is not empty", kBom + "\n", all, 0, ",", kBom + ",", SkipEmpty);
    // The output matches the until-blank-line row without options, so skipping does not remove
    // blank lines there.
    AddRow("skip empty ignored until blank line", crlfText, blank, 0, ",", "a,b,,\r\nc,,\r\n",
           SkipEmpty);
    // Empty lines are not skipped in character mode; the LFs count as characters.
    AddRow("skip empty ignored in characters", "a\n\nb", chars, 2, "", "a\n\nb\r\n", SkipEmpty);
    // The mark goes, the empty first line, the empty middle line and the final empty line are
    // skipped, and each remaining line is its own group with an LF break.
    AddRow("all options", kBom + "\r\na\r\n\r\nb\r\n", lines, 1, ",", "a,\nb,\n", kAllOptions);

    // Separators from escapes are bytes like any other, however long.
    AddRow("escaped emoji separator, characters",
           "a\xC3\xA9"
           "b",
           chars, 2, Escaped("\\u{1F600}"),
           "a\xF0\x9F\x98\x80\xC3\xA9\xF0\x9F\x98\x80\r\nb\xF0\x9F\x98\x80");
    // The separator is a line feed, yet all lines writes no group break, and skipped empty lines
    // add nothing.
    AddRow("escaped line break separator", "a\r\nb\r\n\r\nc", all, 0, Escaped("\\n"), "a\nb\nc\n",
           SkipEmpty);
    // Explicit length again, for the two NULs of the separator.
    AddRow("escaped tab and NUL separator", "a\nb", lines, 2, Escaped("\\t\\x00"),
           std::string("a\t\0b\t\0\r\n", 8));
}

void JoinModesTest::joinsText() {
    QFETCH(std::string, text);
    QFETCH(int, mode);
    QFETCH(std::int32_t, count);
    QFETCH(std::string, separator);
    QFETCH(std::string, expected);
    QFETCH(int, options);
    // The row's int mode is cast back to JoinMode before the settings are built.
    const JoinSettings settings = Settings(static_cast<JoinMode>(mode), separator, count, options);
    CheckInEveryCut(text, settings, expected);
}

// The ints are cast to JoinMode; the row names pair 0 with all lines, 1 with lines, 2 with
// characters and 3 with until blank line.
void JoinModesTest::piecesDoNotChangeTheResult_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::string>("separator");
    QTest::newRow("all lines") << 0 << std::string(", ");
    QTest::newRow("every 3 lines") << 1 << std::string(",");
    QTest::newRow("every 5 characters") << 2 << std::string(",");
    QTest::newRow("every 5 characters, no separator") << 2 << std::string();
    QTest::newRow("until blank line") << 3 << std::string(";");
    QTest::newRow("every 5 characters, four-byte separator")
        << 2 << std::string("\xF0\x9F\x98\x80");
    QTest::newRow("every 5 lines, long separator") << 1 << std::string(40, '=');
}

// Lines, CR LF pairs, UTF-8 sequences, groups, empty lines and byte-order
// marks all straddle the cuts here, under every combination of options.
void JoinModesTest::piecesDoNotChangeTheResult() {
    QFETCH(int, mode);
    QFETCH(std::string, separator);

    // std::mt19937 with a fixed seed gives the same body, starts, options, cuts and capacities on
    // every run, so a failure repeats.
    std::mt19937 random(20261213);
    // Besides whole characters and line breaks, the pieces include a broken sequence, a stray
    // continuation byte and marks in mid-text.
    const std::string alphabet[] = {
        "a",        "b",    " ",        "\r\n",         "\n",
        "\r",       "\n\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\xE2\x82", "\x80", kBom};
    // Starts that are, or begin like, a byte-order mark.
    const std::string starts[] = {"", kBom, kBom + kBom, "\xEF", "\xEF\xBB", "\xEF\xBB\n", "\n"};
    std::string body;
    // The body is built once; each trial prepends one start.
    for (int i = 0; i < 3000; ++i) {
        body += alphabet[random() % std::size(alphabet)];
    }

    for (int trial = 0; trial < 400; ++trial) {
        const std::string text = starts[random() % std::size(starts)] + body;
        // Draws 0 through 7, any combination of the three options.
        const int options = static_cast<int>(random() % (kAllOptions + 1));
        const JoinSettings settings = Settings(static_cast<JoinMode>(mode), separator, 5, options);
        const std::string whole = JoinChunk(text, settings);
        std::vector<std::size_t> cuts;
        // The first cut lies in the first eight bytes and later ones step 1 to 9 bytes, so cuts
        // stay ascending and below text.size() as JoinInPieces needs.
        for (std::size_t at = random() % 8; at < text.size(); at += 1 + random() % 9) {
            cuts.push_back(at);
        }
        // A tiny output buffer also exercises flushing in the middle of a character.
        const std::size_t capacity = 1 + random() % 16;
        QCOMPARE(JoinInPieces(text, settings, cuts, capacity), whole);
        if ((options & DropBom) != 0) {
            // Dropping the mark is the same as a text that never had it.
            const bool marked = text.starts_with(kBom);
            // The mark is cut off only when the text begins with it; a partial mark start is
            // compared unchanged.
            QCOMPARE(whole, JoinChunk(std::string_view(text).substr(marked ? kBom.size() : 0),
                                      Settings(settings.mode, separator, 5, options & ~DropBom)));
        }
    }
}

void JoinModesTest::refusesZeroCountInCountingModes() {
    // The counting modes reject a zero count, while until blank line below accepts it and joins
    // "a" as one line.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, JoinChunk("a", JoinMode::EveryXLines, ",", 0));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             JoinChunk("a", JoinMode::AfterEveryXCharacters, ",", 0));
    QCOMPARE(JoinChunk("a", JoinMode::UntilBlankLine, ",", 0), std::string("a,"));
}

void JoinModesTest::joinsItems_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<JoinSettings>("settings");
    QTest::addColumn<std::string>("expected");
    const auto all = JoinMode::AllLinesIntoOne;
    const auto lines = JoinMode::EveryXLines;
    const auto blank = JoinMode::UntilBlankLine;
    // Presets with one option each; designated initializers leave the other fields at their
    // defaults.
    const Items between{.between = true};
    const Items trim{.trim = true};
    const Items unique{.unique = true};
    const Items quote{.quote = "'"};

    // bob is trimmed, the empty line is skipped, each item is quoted, and separators go only
    // between items.
    AddItemRow("the defining example", "alice\nbob \n\ncarol\n", all, 0, ", ",
               {.between = true, .trim = true, .skipEmpty = true, .quote = "'"},
               "'alice', 'bob', 'carol'");

    // The separator between items only.
    AddItemRow("between, all lines", "alice\nbob\n", all, 0, ",", between, "alice,bob");
    // With between, no separator follows the last item, whether or not a final LF is there.
    AddItemRow("between, no final line break", "a\nb", all, 0, ",", between, "a,b");
    AddItemRow("between, an empty item inside", "a\n\nb", all, 0, ",", between, "a,,b");
    // The CR after the last LF is dropped, leaving nothing, so it adds no item.
    AddItemRow("between, a CR after the last LF", "a\r\n\r", all, 0, ",", between, "a");
    AddItemRow("between, blanks after the last LF are an item", "a\n  ", all, 0, ",", between,
               "a,  ");
    // A text of one LF still yields one empty item, shown by its quotes.
    AddItemRow("between, a lone LF is one empty item", "\n", all, 0, ",",
               {.between = true, .quote = "'"}, "''");
    AddItemRow("between, only CRs", "\r\r", all, 0, ",", between, "");
    AddItemRow("between, skipped lines are no items", "a\n\n\nb\n", all, 0, ",",
               {.between = true, .skipEmpty = true}, "a,b");
    // The break follows the full group only; the short group c gets none.
    AddItemRow("between, every 2 lines", "a\nb\nc\n", lines, 2, ",", between, "a,b\r\nc");
    AddItemRow("between, every 2 lines, whole groups", "a\r\nb\r\n", lines, 2, ",", between,
               "a,b\r\n");
    AddItemRow("between, every line, LF breaks", "a\nb\nc", lines, 1, ",",
               {.between = true, .lf = true}, "a\nb\nc\n");
    AddItemRow("between, until blank line", "a\nb\n\nc\n", blank, 0, ",", between, "a,b\r\nc");
    // Each blank line ends a group, so the second one writes a break with no items.
    AddItemRow("between, several blank lines", "a\n\n\nb", blank, 0, ";", between, "a\r\n\r\nb");
    AddItemRow("between, group ended at the end", "a\nb\n\n", blank, 0, ",", between, "a,b\r\n");

    // Blanks off both ends.
    AddItemRow("trim, all lines", " a \t\n\tb", all, 0, ",", trim, "a,b,");
    AddItemRow("trim keeps the blanks inside", "  a  b\t", all, 0, ",", trim, "a  b,");
    // The vertical tab and the two-byte sequence are not trimmed; the final empty line gives the
    // second separator.
    AddItemRow("trim takes only spaces and tabs",
               "\xC2\xA0"
               "a\v\n",
               all, 0, ",", trim,
               "\xC2\xA0"
               "a\v,,");
    AddItemRow("trim, every 2 lines", " x \n y ", lines, 2, ",", trim, "x,y,\r\n");
    // Trimming makes the space and tab line empty, so in until-blank-line mode it ends the group.
    AddItemRow("trim, a line of blanks is blank in mode 3", "a\n \t\nb", blank, 0, ",", trim,
               "a,,\r\nb,");
    AddItemRow("trim, a line of blanks is skipped as empty", "a\n  \nb", all, 0, ",",
               {.trim = true, .skipEmpty = true}, "a,b,");
    // CRs are dropped before trimming, so the space before them goes too.
    AddItemRow("trim, CRs go before", " a \r\r\n", all, 0, ",", {.between = true, .trim = true},
               "a");

    // Quotes around each item, doubled inside.
    AddItemRow("quote, all lines", "O'Brien\nx", all, 0, ",", quote, "'O''Brien','x',");
    AddItemRow("quote, empty lines are empty items", "a\n\nb", all, 0, ",", {.quote = "\""},
               "\"a\",\"\",\"b\",");
    // Two quotes double to four, and the surrounding quotes make six.
    AddItemRow("quote, nothing but quotes", "''", lines, 1, ",", quote, "'''''',\r\n");
    AddItemRow("quote, a CR inside is dropped first", "a\r'b", all, 0, ",", quote, "'a''b',");
    // The empty line ends the group and is no item, so it gets no quotes.
    AddItemRow("quote, the empty line of mode 3 is no item", "a\n\nb", blank, 0, ",", quote,
               "'a',,\r\n'b',");
    // A quote of several bytes is written whole on both sides.
    AddItemRow("quote, a two-byte character", "x\xC2\xABy", lines, 2, "", {.quote = "\xC2\xAB"},
               "\xC2\xABx\xC2\xAB\xC2\xABy\xC2\xAB");

    // Before and after each item, outside the quotes.
    AddItemRow("prefix and suffix", "a\nb", all, 0, ",", {.prefix = "<", .suffix = ">"},
               "<a>,<b>,");
    AddItemRow("prefix and suffix outside the quotes", "a", all, 0, ",",
               {.quote = "\"", .prefix = "[", .suffix = "]"}, "[\"a\"],");
    AddItemRow("prefix and suffix, mode 3", "a\n\nb", blank, 0, ",", {.prefix = "(", .suffix = ")"},
               "(a),,\r\n(b),");
    AddItemRow("prefix, between, every 2 lines", "a\nb\nc", lines, 2, ",",
               {.between = true, .prefix = "-"}, "-a,-b\r\n-c");
    // Escaped text works for prefix and suffix as for separators.
    AddItemRow("escaped prefix and suffix", "a", all, 0, "",
               {.prefix = Escaped("\\t"), .suffix = Escaped("\\u{E9}")}, "\ta\xC3\xA9");

    // Each item once.
    AddItemRow("unique, all lines", "a\nb\na\nc\nb", all, 0, ",", unique, "a,b,c,");
    AddItemRow("unique after trimming", "a\n a \na\t", all, 0, ",", {.trim = true, .unique = true},
               "a,");
    // Without trimming, " a " differs from a and stays.
    AddItemRow("unique without trimming", "a\n a ", all, 0, ",", unique, "a, a ,");
    // The two empty lines count as one empty item.
    AddItemRow("unique, an empty item counts once", "\n\na", all, 0, ",", unique, ",a,");
    // Dropped duplicates do not fill a group: (a, b), then (c, d).
    AddItemRow("unique, dropped items are not counted", "a\na\nb\nc\nd", lines, 2, ",", unique,
               "a,b,\r\nc,d,\r\n");
    // The empty lines that end groups are never dropped as duplicates, even the repeated final
    // ones.
    AddItemRow("unique, empty lines of mode 3 stay", "a\n\na\nb\n\n", blank, 0, ",", unique,
               "a,,\r\nb,,\r\n,\r\n");
    AddItemRow("unique, between", "a\nb\na\n", all, 0, "+", {.between = true, .unique = true},
               "a+b");
    // Dropping the CR makes both lines equal; the empty line after the last LF is the second item.
    AddItemRow("unique, CR LF and LF lines are equal", "a\r\na\n", all, 0, ",", unique, "a,,");
}

void JoinModesTest::joinsItems() {
    QFETCH(std::string, text);
    QFETCH(JoinSettings, settings);
    QFETCH(std::string, expected);
    CheckInEveryCut(text, settings, expected);
    // The plain statement agrees too.
    QCOMPARE(brindlewick::testing::ReferenceJoin(text, settings), expected);
}

// Each row starts from character-mode settings and turns on one item option through a captureless
// lambda, which converts to the function pointer that turnOn takes.
void JoinModesTest::refusesItemOptionsInCharacterMode_data() {
    QTest::addColumn<JoinSettings>("settings");
    const auto add = [](const char* name, void (*turnOn)(JoinSettings&)) {
        JoinSettings settings{JoinMode::AfterEveryXCharacters, ",", 3};
        turnOn(settings);
        QTest::newRow(name) << settings;
    };
    add("between", [](JoinSettings& settings) { settings.separatorBetween = true; });
    add("trim", [](JoinSettings& settings) { settings.trim = true; });
    add("quote", [](JoinSettings& settings) { settings.quote = "'"; });
    add("prefix", [](JoinSettings& settings) { settings.prefix = "<"; });
    add("suffix", [](JoinSettings& settings) { settings.suffix = ">"; });
    add("unique", [](JoinSettings& settings) { settings.unique = true; });
}

void JoinModesTest::refusesItemOptionsInCharacterMode() {
    QFETCH(JoinSettings, settings);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, JoinChunk("ab", settings));
    // A header is no item option: mode 2 takes it.
    JoinSettings headed{JoinMode::AfterEveryXCharacters, ",", 3};
    headed.header = "{name}";
    // The header is accepted in character mode, and this call's output is just the joined
    // characters.
    QCOMPARE(JoinChunk("ab", headed), std::string("a,b,"));
}

// QTEST_APPLESS_MAIN runs the tests without a QApplication, and the moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_APPLESS_MAIN(JoinModesTest)
#include "join_modes_test.moc"
