/*
 * Tests UTF-16 input. LooksLikeUtf16 recognises a leading byte-order mark, Utf16Decoder turns
 * UTF-16 in either byte order into UTF-8 one piece at a time, and InputJoiner with convertUtf16
 * set decodes marked input before joining it. Units packs code units little-endian, Swapped makes
 * the big-endian copy and Ascii builds long runs. Decode and JoinInPieces feed the same bytes cut
 * at chosen offsets. Most checks compare a cut result with the uncut one, so anything carried
 * between pieces must not change the output: half a unit, a waiting high surrogate, or the first
 * byte of the mark. Invalid units decode to U+FFFD.
 */
#include <QtTest>

#include <initializer_list>
#include <string>
#include <vector>

#include "join/input_joiner.h"
#include "join/output_buffer.h"
#include "join/text_joiner.h"
#include "join/utf16.h"

using namespace brindlewick::files;
using namespace brindlewick::join;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(brindlewick::join::Utf16Mark)

namespace {

// The two marks are the same bytes in opposite order, and the joiner tells the byte order from
// which one comes first.
const std::string kLittleEndianMark = "\xFF\xFE";
const std::string kBigEndianMark = "\xFE\xFF";
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Code units as UTF-16 LE bytes.
std::string Units(std::initializer_list<char16_t> units) {
    // Each unit is written low byte first. For example, 0x20AC becomes the bytes AC 20.
    std::string bytes;
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Writes count letters cycling through the alphabet from first, each followed by a NUL byte, which
// makes little-endian units. Ascii(3) gives a,0,b,0,c,0, and the 27th letter wraps back to a.
std::string Ascii(std::size_t count, char first = 'a') {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += static_cast<char>(first + static_cast<char>(i % 26));
        bytes += '\0';
    }
    return bytes;
}

// The same units big-endian; an odd last byte stays as it is.
std::string Swapped(std::string bytes) {
    // The condition at + 1 < size stops before an unpaired final byte, which keeps the odd-length
    // rows odd after swapping.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        std::swap(bytes[at], bytes[at + 1]);
    }
    return bytes;
}

// Cuts must be non-decreasing offsets within units. Each slice between two cuts is fed, then the
// rest of the bytes, and finish() then gives out what the decoder still holds, which the rows
// expect as U+FFFD.
std::string Decode(const std::string& units, Utf16Mark order,
                   const std::vector<std::size_t>& cuts) {
    Utf16Decoder decoder(order);
    std::string decoded;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        // A repeated cut, or a cut at 0, feeds an empty piece, which must not change the output.
        decoded += decoder.decode(std::string_view(units).substr(from, cut - from));
        from = cut;
    }
    decoded += decoder.decode(std::string_view(units).substr(from));
    decoded += decoder.finish();
    return decoded;
}

std::string JoinInPieces(std::string_view text, const JoinSettings& settings,
                         const std::vector<std::size_t>& cuts) {
    // This follows the same cut pattern as Decode but runs through the whole join path. finish()
    // lets the joiner give out its last output, and flush() comes after it so that output also
    // reaches joined.
    std::string joined;
    StringSink sink(joined);
    OutputBuffer buffer(sink, 7);
    InputJoiner joiner(settings, buffer);
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        joiner.feed(text.substr(from, cut - from));
        from = cut;
    }
    joiner.feed(text.substr(from));
    joiner.finish();
    buffer.flush();
    return joined;
}

JoinSettings Converting(JoinMode mode, std::string separator, std::int32_t count) {
    // The settings are mode, separator and count, in that order, with UTF-16 conversion switched
    // on.
    JoinSettings settings{mode, std::move(separator), count};
    settings.convertUtf16 = true;
    return settings;
}

}  // namespace

class Utf16Test : public QObject {
    Q_OBJECT
private slots:
    void recognisesTheMark_data();
    void recognisesTheMark();
    void decodesInPiecesCutAnywhere_data();
    void decodesInPiecesCutAnywhere();
    void joinsDecodedTextInEveryMode_data();
    void joinsDecodedTextInEveryMode();
    void everyCutGivesTheSameOutput_data();
    void everyCutGivesTheSameOutput();
    void otherInputsStayBytes_data();
    void otherInputsStayBytes();
    void tellsTheMarkOnceItsBytesHaveCome();
};

void Utf16Test::recognisesTheMark_data() {
    QTest::addColumn<std::string>("firstBytes");
    QTest::addColumn<Utf16Mark>("mark");
    // Only the first two bytes decide the result, so FF FE 00 00 is read as little-endian UTF-16
    // even though it is also the UTF-32 LE mark.
    QTest::newRow("little-endian") << std::string("\xFF\xFE") << Utf16Mark::LittleEndian;
    QTest::newRow("big-endian") << std::string("\xFE\xFF") << Utf16Mark::BigEndian;
    QTest::newRow("little-endian with text")
        << std::string("\xFF\xFEh\0", 4) << Utf16Mark::LittleEndian;
    QTest::newRow("UTF-32 LE mark reads as UTF-16 LE")
        << std::string("\xFF\xFE\0\0", 4) << Utf16Mark::LittleEndian;
    // A single byte, or no bytes, can never be a mark, so the result is None rather than a pending
    // state.
    QTest::newRow("one byte of a mark") << std::string("\xFF") << Utf16Mark::None;
    QTest::newRow("empty") << std::string() << Utf16Mark::None;
    QTest::newRow("UTF-8 mark") << std::string("\xEF\xBB\xBF") << Utf16Mark::None;
    QTest::newRow("FF FF") << std::string("\xFF\xFF") << Utf16Mark::None;
    QTest::newRow("FE FE") << std::string("\xFE\xFE") << Utf16Mark::None;
    // A mark that does not start the input is not recognised.
    QTest::newRow("mark later on") << std::string("a\xFF\xFE") << Utf16Mark::None;
}

void Utf16Test::recognisesTheMark() {
    QFETCH(std::string, firstBytes);
    QFETCH(Utf16Mark, mark);
    QCOMPARE(LooksLikeUtf16(firstBytes), mark);
}

void Utf16Test::decodesInPiecesCutAnywhere_data() {
    // These rows hold the bytes after the mark. The decoder is built with the byte order already
    // chosen.
    QTest::addColumn<std::string>("units");  // little-endian, after the mark
    QTest::addColumn<std::string>("expected");
    QTest::newRow("ASCII") << Units({'A', 'b', '\r', '\n'}) << std::string("Ab\r\n");
    // NUL is decoded as an ordinary character. std::string(…, 2) keeps it, because a plain C
    // string would end at the NUL.
    QTest::newRow("NUL is a character") << Units({0, 'x'}) << std::string("\0x", 2);
    QTest::newRow("two-byte UTF-8")
        << Units({0x80, 0xE9, 0x7FF}) << std::string("\xC2\x80\xC3\xA9\xDF\xBF");
    QTest::newRow("three-byte UTF-8")
        << Units({0x800, 0x20AC, 0xFFFF}) << std::string("\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF");
    QTest::newRow("surrogate pairs")
        << Units({0xD800, 0xDC00, 0xD83D, 0xDE00, 0xDBFF, 0xDFFF})
        << std::string("\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    // Only the leading mark is consumed. A U+FEFF that follows it is text and comes out as its
    // three UTF-8 bytes.
    QTest::newRow("U+FEFF after the mark is text") << Units({0xFEFF, 'a'})
                                                   << std::string(
                                                          "\xEF\xBB\xBF"
                                                          "a");
    // An unpaired surrogate becomes one U+FFFD, and the unit that follows it is still decoded
    // normally.
    QTest::newRow("high surrogate then ASCII") << Units({0xD83D, 'a'}) << kReplacement + "a";
    QTest::newRow("high surrogate at the end") << Units({'a', 0xD83D}) << "a" + kReplacement;
    QTest::newRow("low surrogate alone") << Units({0xDE00, 'a'}) << kReplacement + "a";
    QTest::newRow("pair in the wrong order")
        << Units({0xDE00, 0xD83D}) << kReplacement + kReplacement;
    // A second high surrogate replaces the first, which becomes U+FFFD, and the second then pairs
    // with the low surrogate that follows.
    QTest::newRow("two high surrogates, then a low one")
        << Units({0xD800, 0xD83D, 0xDE00}) << kReplacement + "\xF0\x9F\x98\x80";
    // A final byte with no partner can only be recognised at finish(), where it becomes one
    // U+FFFD.
    QTest::newRow("odd last byte") << Units({'a'}) + "b"
                                   << "a" + kReplacement;
    QTest::newRow("one byte alone") << std::string("b") << kReplacement;
    // A waiting high surrogate and a leftover odd byte each give their own U+FFFD.
    QTest::newRow("high surrogate and an odd byte")
        << Units({0xD83D}) + "b" << kReplacement + kReplacement;
    // Runs long enough for eight units at a time, broken where it must stop.
    QTest::newRow("long ASCII run")
        << Ascii(37) << std::string("abcdefghijklmnopqrstuvwxyzabcdefghijk");
    // The letters wrap after z, so Ascii(37) ends in "abcdefghijk". Here one non-ASCII unit sits
    // inside a run that is otherwise ASCII.
    QTest::newRow("non-ASCII inside a run")
        << Ascii(5) + Units({0x100}) + Ascii(20, 'A')
        << "abcde\xC4\x80" + std::string("ABCDEFGHIJKLMNOPQRST");
    QTest::newRow("high surrogate before a run")
        << Ascii(7) + Units({0xD83D}) + Ascii(16) << "abcdefg" + kReplacement + "abcdefghijklmnop";
    QTest::newRow("pair before a run") << Ascii(7) + Units({0xD83D, 0xDE00}) + Ascii(16)
                                       << std::string(
                                              "abcdefg\xF0\x9F\x98\x80"
                                              "abcdefghijklmnop");
    // The low byte of 0x8041 is 0x41, but its high byte is not zero, so the unit is U+8041,
    // written as three UTF-8 bytes and not as 'A'.
    QTest::newRow("byte 0x80 in a high byte is not ASCII")
        << Ascii(8) + Units({0x8041}) + Ascii(8)
        << "abcdefgh\xE8\x81\x81" + std::string("abcdefgh");
}

// Whole, a byte at a time, and cut at every single offset, both byte orders.
void Utf16Test::decodesInPiecesCutAnywhere() {
    // Each row is checked in both byte orders, using Swapped to build the big-endian bytes from
    // the little-endian ones.
    QFETCH(std::string, units);
    QFETCH(std::string, expected);
    for (const Utf16Mark order : {Utf16Mark::LittleEndian, Utf16Mark::BigEndian}) {
        const std::string bytes = order == Utf16Mark::BigEndian ? Swapped(units) : units;
        QCOMPARE(Decode(bytes, order, {}), expected);
        std::vector<std::size_t> everyByte;
        // Cuts at 1 through size - 1 make every piece exactly one byte long.
        for (std::size_t at = 1; at < bytes.size(); ++at) {
            everyByte.push_back(at);
        }
        QCOMPARE(Decode(bytes, order, everyByte), expected);
        // The single cut runs from 0 to size inclusive, so an empty first piece or an empty last
        // piece is also tried.
        for (std::size_t at = 0; at <= bytes.size(); ++at) {
            QCOMPARE(Decode(bytes, order, {at}), expected);
        }
    }
}

void Utf16Test::joinsDecodedTextInEveryMode_data() {
    QTest::addColumn<std::string>("units");
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::int32_t>("count");
    QTest::addColumn<std::string>("expected");
    // The input is 'a', an emoji pair, CR LF, 'b', LF, LF and é. The modes are indices 0 to 3,
    // cast to JoinMode.
    const std::string text = Units({'a', 0xD83D, 0xDE00, '\r', '\n', 'b', '\n', '\n', 0xE9});
    // Every line end, CR LF or LF, becomes the separator, the blank line leaves ",,", and the last
    // line gets a separator even though no newline follows it.
    QTest::newRow("all lines") << text << 0 << 0 << std::string("a\xF0\x9F\x98\x80,b,,\xC3\xA9,");
    // After every second line the break is written as CR LF, even where the input line ended with
    // LF only.
    QTest::newRow("every 2 lines")
        << text << 1 << 2 << std::string("a\xF0\x9F\x98\x80,b,\r\n,\xC3\xA9,\r\n");
    // A pair is one character, counted once.
    QTest::newRow("every 2 characters") << Units({'a', 0xD83D, 0xDE00, 0xE9}) << 2 << 2
                                        << std::string("a,\xF0\x9F\x98\x80,\r\n\xC3\xA9,");
    // An unpaired low surrogate decodes to U+FFFD, which counts as one character.
    QTest::newRow("every 2 characters, U+FFFD counts as one")
        << Units({0xDE00, 'a', 'b'}) << 2 << 2 << kReplacement + ",a,\r\nb,";
    // A blank line ends a group and is written out as CR LF.
    QTest::newRow("until blank line")
        << text << 3 << 0 << std::string("a\xF0\x9F\x98\x80,b,,\r\n\xC3\xA9,");
}

void Utf16Test::joinsDecodedTextInEveryMode() {
    QFETCH(std::string, units);
    QFETCH(int, mode);
    QFETCH(std::int32_t, count);
    QFETCH(std::string, expected);
    const JoinSettings settings = Converting(static_cast<JoinMode>(mode), ",", count);
    // Both marks must give exactly the same output, and the mark itself is never written.
    QCOMPARE(JoinChunk(kLittleEndianMark + units, settings), expected);
    QCOMPARE(JoinChunk(kBigEndianMark + Swapped(units), settings), expected);
    // Off, the same input is bytes: the mark and every NUL are copied.
    JoinSettings off = settings;
    // The same input with conversion switched off is used to show that conversion is what removes
    // the mark and the NUL bytes.
    off.convertUtf16 = false;
    const std::string asBytes = JoinChunk(kLittleEndianMark + units, off);
    QVERIFY(asBytes.starts_with('\xFF'));
    QVERIFY(asBytes.find('\0') != std::string::npos);
}

void Utf16Test::everyCutGivesTheSameOutput_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<bool>("dropByteOrderMark");
    // Three rows are made for each mode: little-endian, big-endian, and little-endian with the
    // UTF-8 mark option set.
    for (int mode = 0; mode < 4; ++mode) {
        for (const bool bigEndian : {false, true}) {
            const std::string name = std::string(kJoinModes[static_cast<std::size_t>(mode)].name) +
                                     (bigEndian ? ", big-endian" : ", little-endian");
            QTest::newRow(name.c_str()) << mode << bigEndian << false;
        }
        const std::string name =
            std::string(kJoinModes[static_cast<std::size_t>(mode)].name) + ", UTF-8 mark dropped";
        QTest::newRow(name.c_str()) << mode << false << true;
    }
}

// Two cuts at every pair of offsets: through the mark, inside a unit, between
// the two halves of a pair and inside either, around CR LF and at the odd end.
void Utf16Test::everyCutGivesTheSameOutput() {
    // The input has a leading U+FEFF, a surrogate pair, CR LF, LF LF, a lone low surrogate and an
    // odd final byte "!". Each part carries state across a cut.
    QFETCH(int, mode);
    QFETCH(bool, bigEndian);
    QFETCH(bool, dropByteOrderMark);
    const std::string units =
        Units({0xFEFF, 'a', 0xD83D, 0xDE00, '\r', '\n', 0xE9, '\n', '\n', 0xDC00, 0x20AC, 'z'}) +
        "!";
    const std::string text =
        bigEndian ? kBigEndianMark + Swapped(units) : kLittleEndianMark + units;
    JoinSettings settings = Converting(static_cast<JoinMode>(mode), "|", 2);
    settings.dropByteOrderMark = dropByteOrderMark;
    // The uncut join is the reference that every cut version must match.
    const std::string whole = JoinChunk(text, settings);
    // The U+FEFF after the mark is text, so the UTF-8 mark option drops nothing.
    QVERIFY(whole.starts_with("\xEF\xBB\xBF"));
    // Every pair of offsets is tried with second ≥ first, including equal cuts that leave an empty
    // middle piece and cuts at 0 or at the very end.
    for (std::size_t first = 0; first <= text.size(); ++first) {
        for (std::size_t second = first; second <= text.size(); ++second) {
            QCOMPARE(JoinInPieces(text, settings, {first, second}), whole);
        }
    }
}

void Utf16Test::otherInputsStayBytes_data() {
    QTest::addColumn<std::string>("text");
    QTest::newRow("empty") << std::string();
    QTest::newRow("one byte of a mark") << std::string("\xFF");
    QTest::newRow("one byte") << std::string("a");
    QTest::newRow("FF then text") << std::string(
        "\xFF"
        "a\r\nb");
    QTest::newRow("FE FE") << std::string("\xFE\xFE\n\n");
    QTest::newRow("UTF-8 mark") << std::string("\xEF\xBB\xBFx\ny");
    QTest::newRow("a mark later on") << std::string(
        "ab\xFF\xFE"
        "c");
}

// With the option on, an input without a UTF-16 mark is joined exactly as
// with it off, however the pieces fall, the UTF-8 mark option included.
void Utf16Test::otherInputsStayBytes() {
    // Every mode and both settings of the UTF-8 mark option are tried, and the result with
    // conversion off is the expected output.
    QFETCH(std::string, text);
    for (int mode = 0; mode < 4; ++mode) {
        for (const bool dropByteOrderMark : {false, true}) {
            JoinSettings off{static_cast<JoinMode>(mode), ",", 2};
            off.dropByteOrderMark = dropByteOrderMark;
            JoinSettings on = off;
            on.convertUtf16 = true;
            const std::string expected = JoinChunk(text, off);
            QCOMPARE(JoinChunk(text, on), expected);
            for (std::size_t at = 0; at <= text.size(); ++at) {
                // Feeding {at, at} gives three pieces: the bytes before at, an empty piece, and
                // the rest.
                QCOMPARE(JoinInPieces(text, on, {at, at}), expected);
            }
        }
    }
}

void Utf16Test::tellsTheMarkOnceItsBytesHaveCome() {
    // The mark is reported the same way whether conversion is on or off. Only the output differs.
    for (const bool convert : {false, true}) {
        std::string joined;
        StringSink sink(joined);
        OutputBuffer buffer(sink);
        JoinSettings settings;
        settings.convertUtf16 = convert;
        InputJoiner joiner(settings, buffer);
        joiner.feed("");
        // With no bytes fed, or just one, the mark is still unknown and nullopt is returned rather
        // than None.
        QCOMPARE(joiner.utf16Mark(), std::nullopt);
        joiner.feed("\xFE");
        QCOMPARE(joiner.utf16Mark(), std::nullopt);
        joiner.feed("\xFF");
        // FE then FF completes the big-endian mark as soon as its second byte arrives, before
        // finish() is called.
        QCOMPARE(joiner.utf16Mark(), Utf16Mark::BigEndian);
        joiner.feed(std::string("\0a", 2));
        joiner.finish();
        buffer.flush();
        // With conversion on, the big-endian unit 00 61 gives just "a". With it off, all four
        // bytes are copied unchanged.
        QCOMPARE(joined, convert ? std::string("a") : std::string("\xFE\xFF\0a", 4));
    }
    std::string joined;
    StringSink sink(joined);
    OutputBuffer buffer(sink);
    // The default settings are used here. The input ends after a single byte, so after finish()
    // the answer is None instead of nullopt.
    InputJoiner shortInput(JoinSettings{}, buffer);
    shortInput.feed("x");
    shortInput.finish();
    QCOMPARE(shortInput.utf16Mark(), Utf16Mark::None);
}

QTEST_APPLESS_MAIN(Utf16Test)
#include "utf16_test.moc"
