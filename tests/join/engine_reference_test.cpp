/*
 * Checks the join engine against ReferenceJoin and ReferenceJoinRun on random texts and random
 * settings. For each single text, both JoinChunk on the whole text and an InputJoiner fed in
 * random pieces through an OutputBuffer of random size must match the reference. A second test
 * joins several inputs through one JoinRun, each read from a temporary stream. Seeds are fixed per
 * data row, so a failing row repeats exactly.
 */
#include <QtTest>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "files/utf8_path.h"
#include "join/input_joiner.h"
#include "join/join_run.h"
#include "join/output_buffer.h"
#include "join/text_joiner.h"
#include "support/reference_join.h"

using namespace brindlewick::files;
using namespace brindlewick::join;
using brindlewick::testing::ReferenceInput;
using brindlewick::testing::ReferenceJoin;
using brindlewick::testing::ReferenceJoinRun;

// Lets std::string serve as a QTest data column type.
Q_DECLARE_METATYPE(std::string)

namespace {

// Text in which long ASCII runs, CR LF pairs, lone CRs and LFs, empty lines,
// UTF-8 and byte-order marks fall at every offset of a 16-byte block.
std::string RandomText(std::mt19937& random) {
    // CR LF is listed three times, so it is picked more often than the other pieces. The separate
    // "\xE2\x82" and "\x80" entries can appear apart, adding incomplete and stray multibyte
    // sequences.
    const std::string pieces[] = {"\r\n",         "\r\n",
                                  "\r\n",         "\n",
                                  "\n\n",         "\r",
                                  "\r\n\r\n",     "\xC3\xA9",
                                  "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                  "\xE2\x82",     "\x80",
                                  "\xEF\xBB\xBF", " ",
                                  "\t",           "'",
                                  "\nsame\n",     std::string(1, '\0')};
    std::string text;
    // The target length is 1 to 3000, and the last append may overshoot it.
    const std::size_t size = 1 + random() % 3000;
    while (text.size() < size) {
        if (random() % 2 == 0) {
            // Half the steps add a run of 0 to 39 copies of one lower-case letter.
            text.append(random() % 40, static_cast<char>('a' + random() % 26));
        } else {
            text += pieces[random() % std::size(pieces)];
        }
    }
    return text;
}

// UTF-16 behind either mark: lines, pairs, lone surrogates, U+FEFF, units
// of any value, and sometimes an odd byte at the end.
std::string RandomUtf16Text(std::mt19937& random) {
    const char16_t units[] = {'\r',   '\n',   ' ',    0,      0xE9,   0x20AC,
                              0xD83D, 0xDE00, 0xD800, 0xDFFF, 0xFEFF, 0xFFFD};
    const bool bigEndian = random() % 2 == 0;
    // FE FF marks big-endian and FF FE little-endian. The loop below writes each unit in the
    // matching byte order.
    std::string text = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const std::size_t size = random() % 1500;
    for (std::size_t i = 0; i < size; ++i) {
        // One unit in three is a letter. Of the rest, one in five is any 16-bit value, and the
        // others come from the list.
        const auto unit =
            static_cast<char16_t>(random() % 3 == 0   ? 'a' + random() % 26
                                  : random() % 5 == 0 ? random() % 0x10000
                                                      : units[random() % std::size(units)]);
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        text += bigEndian ? high : low;
        text += bigEndian ? low : high;
    }
    // One text in four gets an extra trailing byte, leaving an odd length.
    if (random() % 4 == 0) {
        text += 'x';
    }
    return text;
}

std::string JoinInPieces(std::string_view text, const JoinSettings& settings,
                         std::mt19937& random) {
    std::string joined;
    StringSink sink(joined);
    // A buffer capacity of 1 to 5000 makes flushes fall at arbitrary points of the output.
    OutputBuffer buffer(sink, 1 + random() % 5000);
    InputJoiner joiner(settings, buffer);
    while (!text.empty()) {
        // Pieces are 0 to 699 bytes long, so empty feeds happen as well.
        const std::string_view piece = text.substr(0, random() % 700);
        joiner.feed(piece);
        text.remove_prefix(piece.size());
    }
    joiner.finish();
    // The buffer is flushed after the joiner finishes, so the joiner's last output also reaches
    // the string.
    buffer.flush();
    return joined;
}

// Item options now and then, in the modes that take them.
void RandomItems(JoinSettings& settings, std::mt19937& random) {
    // The character-group mode takes none of these options. Other modes keep the defaults half the
    // time.
    if (settings.mode == JoinMode::AfterEveryXCharacters || random() % 2 == 0) {
        return;
    }
    const std::string quotes[] = {"", "'", "\xC2\xAB", "ab"};
    const std::string ends[] = {"", "<", "[[", "\n"};
    settings.separatorBetween = random() % 2 == 0;
    settings.trim = random() % 2 == 0;
    settings.unique = random() % 2 == 0;
    settings.quote = quotes[random() % std::size(quotes)];
    settings.prefix = ends[random() % std::size(ends)];
    settings.suffix = ends[random() % std::size(ends)];
}

// The inputs joined one after the other by a run of the engine's.
std::string JoinRunOf(const std::vector<ReferenceInput>& inputs, const JoinSettings& settings) {
    std::string joined;
    StringSink sink(joined);
    JoinRun run(sink);
    for (const ReferenceInput& input : inputs) {
        // Each text is written to a temporary stream and rewound, so the run reads it from the
        // start. The reference path travels with the stream.
        std::FILE* stream = std::tmpfile();
        std::fwrite(input.text.data(), 1, input.text.size(), stream);
        std::rewind(stream);
        run.joinStream(stream, PathFromUtf8(input.path), settings);
        std::fclose(stream);
    }
    run.finish();
    return joined;
}

}  // namespace

class EngineReferenceTest : public QObject {
    Q_OBJECT

private slots:
    void agreesWithThePlainDefinition_data();
    void agreesWithThePlainDefinition();
    void runAgreesWithThePlainDefinition_data();
    void runAgreesWithThePlainDefinition();
};

void EngineReferenceTest::agreesWithThePlainDefinition_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::string>("separator");
    // Lengths that take the engine's different paths: none, one byte (a CR LF
    // pair shrinks, an LF keeps its length), two bytes (a pair keeps its
    // length), a 16-byte store and beyond it.
    const std::string separators[] = {
        "", ",", ", ", "\r\n", "\n", "<->", std::string(16, '='), std::string(17, '~')};
    // Rows cover modes 0 to 3 in kJoinModes order.
    for (int mode = 0; mode < 4; ++mode) {
        for (const std::string& separator : separators) {
            const std::string name = std::string(kJoinModes[static_cast<std::size_t>(mode)].name) +
                                     ", separator of " + std::to_string(separator.size());
            QTest::newRow(name.c_str()) << mode << separator;
        }
    }
}

void EngineReferenceTest::agreesWithThePlainDefinition() {
    QFETCH(int, mode);
    QFETCH(std::string, separator);
    // Separator lengths stay below 131, so mode and length together give each row its own seed.
    std::mt19937 random(static_cast<unsigned>(mode * 131 + separator.size()));
    // 150 texts of bytes, then 75 of UTF-16.
    for (int trial = 0; trial < 225; ++trial) {
        const bool utf16 = trial >= 150;
        const std::string text = utf16 ? RandomUtf16Text(random) : RandomText(random);
        // Counts range from 1 to 90.
        JoinSettings settings{static_cast<JoinMode>(mode), separator,
                              static_cast<std::int32_t>(1 + random() % 90)};
        settings.lfLineBreaks = random() % 2 == 0;
        settings.dropByteOrderMark = random() % 2 == 0;
        settings.skipEmptyLines = random() % 2 == 0;
        // UTF-16 texts are converted three times in four, byte texts half the time.
        settings.convertUtf16 = utf16 ? random() % 4 != 0 : random() % 2 == 0;
        RandomItems(settings, random);
        const std::string expected = ReferenceJoin(text, settings);
        QCOMPARE(JoinChunk(text, settings), expected);
        // The piecewise join must agree as well, so no piece boundary may change the result.
        QCOMPARE(JoinInPieces(text, settings, random), expected);
    }
}

void EngineReferenceTest::runAgreesWithThePlainDefinition_data() {
    QTest::addColumn<int>("mode");
    for (int mode = 0; mode < 4; ++mode) {
        QTest::newRow(kJoinModes[static_cast<std::size_t>(mode)].name.data()) << mode;
    }
}

// Items share output lines and are compared across inputs, and a header
// heads each input: several inputs joined by one run.
void EngineReferenceTest::runAgreesWithThePlainDefinition() {
    QFETCH(int, mode);
    std::mt19937 random(static_cast<unsigned>(mode + 7));
    // The second header also holds {x} and a lone brace, and the last is empty.
    const std::string headers[] = {"{name}", "== {path} ({name}) {x} {", ""};
    for (int trial = 0; trial < 100; ++trial) {
        // The separator is either a comma or an LF, and the count ranges from 1 to 9.
        JoinSettings settings{static_cast<JoinMode>(mode), random() % 2 == 0 ? "," : "\n",
                              static_cast<std::int32_t>(1 + random() % 9)};
        settings.lfLineBreaks = random() % 2 == 0;
        settings.skipEmptyLines = random() % 2 == 0;
        RandomItems(settings, random);
        if (random() % 2 == 0) {
            settings.header = headers[random() % std::size(headers)];
        }
        std::vector<ReferenceInput> inputs;
        // One to four inputs, each cut below 200 bytes and named folder/input0, folder/input1 and
        // so on.
        for (std::size_t count = 1 + random() % 4; inputs.size() < count;) {
            std::string text = RandomText(random).substr(0, random() % 200);
            inputs.push_back({"folder/input" + std::to_string(inputs.size()), std::move(text)});
        }
        QCOMPARE(JoinRunOf(inputs, settings), ReferenceJoinRun(inputs, settings));
    }
}

QTEST_APPLESS_MAIN(EngineReferenceTest)
#include "engine_reference_test.moc"
