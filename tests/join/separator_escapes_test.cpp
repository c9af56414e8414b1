#include <QtTest>

#include <string>

#include "join/separator_escapes.h"

using namespace brindlewick::join;

// QTest columns can only hold registered metatypes, so std::string must be declared before
// parses_data can add it as a column.
Q_DECLARE_METATYPE(std::string)

namespace {

// Every row needs all five columns. A valid row fills the error columns with an empty escape and
// position 0, which parses never reads when valid is true.
void Valid(const char* name, std::string text, std::string bytes) {
    QTest::newRow(name) << text << true << bytes << std::string() << 0;
}

// `position` counts characters from 1, as the message shows it.
void Invalid(const char* name, std::string text, std::string escape, int position) {
    // The bytes column is left empty here because parses only compares it for valid rows.
    QTest::newRow(name) << text << false << std::string() << escape << position;
}

}  // namespace

class SeparatorEscapesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt pairs a slot with the slot of the same name ending in _data, and runs parses once for
    // each row added here.
    void parses_data();
    void parses();
    void messageNamesTheEscapeAndWhere();
};

void SeparatorEscapesTest::parses_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<std::string>("escape");
    QTest::addColumn<int>("position");

    Valid("empty", "", "");
    Valid("no escapes", "a, b", "a, b");
    Valid("non-ASCII stays as it is", "\xC3\xA9|", "\xC3\xA9|");
    // The raw string keeps each backslash literal, so the input is the escape text as typed, while
    // the expected bytes use ordinary C escapes.
    Valid("letters", R"(\t\n\r\\)", "\t\n\r\\");
    // The escaped backslash is consumed first, so the q after it is plain text and not an unknown
    // escape.
    Valid("escaped backslash before a letter", R"(\\q)", "\\q");
    Valid("escapes between text", R"(a\tb\nc)", "a\tb\nc");
    Valid("hex bytes, either case", R"(\x41\xfF\xAb)", "A\xFF\xAB");
    Valid("hex NUL", R"(\x00)", std::string(1, '\0'));
    // Only two digits are read after \x, so \x414 gives 0x41 ('A') followed by a literal '4'.
    Valid("hex takes two digits only", R"(\x414)", "A4");
    Valid("one-digit code point", R"(\u{9})", "\t");
    Valid("code point 0", R"(\u{0})", std::string(1, '\0'));
    Valid("two-byte code point", R"(\u{e9})", "\xC3\xA9");
    Valid("three-byte code point", R"(\u{20AC})", "\xE2\x82\xAC");
    Valid("four-byte code point", R"(\u{1F600})", "\xF0\x9F\x98\x80");
    Valid("last below the surrogates", R"(\u{D7FF})", "\xED\x9F\xBF");
    Valid("first above the surrogates", R"(\u{E000})", "\xEE\x80\x80");
    Valid("highest code point", R"(\u{10FFFF})", "\xF4\x8F\xBF\xBF");
    // Six digits are allowed even with leading zeros: 0x4a is 74, which is 'J'.
    Valid("six digits with leading zeros", R"(\u{00004a})", "J");

    // The backslash is the third character of "ab\q", so position 3 is reported.
    Invalid("unknown letter", R"(ab\q)", R"(\q)", 3);
    Invalid("capital letter", R"(\T)", R"(\T)", 1);
    Invalid("backslash digit", R"(\0)", R"(\0)", 1);
    Invalid("backslash blank", "\\ ", "\\ ", 1);
    // The reported escape holds the whole two-byte character after the backslash, not just its
    // lead byte.
    Invalid("backslash before a two-byte character", "\\\xC3\xA9", "\\\xC3\xA9", 1);
    Invalid("trailing backslash", R"(ab\)", R"(\)", 3);
    // The first two backslashes make one escaped backslash, so only the third one trails, at
    // character 3.
    Invalid("odd backslash at the end", R"(\\\)", R"(\)", 3);
    Invalid("first of two bad escapes", R"(\q\z)", R"(\q)", 1);
    Invalid("after valid escapes", R"(\t\x41\y)", R"(\y)", 7);
    // The position counts characters, not bytes. The two-byte é and the three-byte € are
    // characters 1 and 2, so the backslash at byte offset 5 is reported as position 3.
    Invalid("position counts characters, not bytes", "\xC3\xA9\xE2\x82\xAC\\q", R"(\q)", 3);
    // The escape text stops before the first character that is not a hex digit, so "\xg0" reports
    // only "\x".
    Invalid("hex without digits", R"(\xg0)", R"(\x)", 1);
    Invalid("hex with one digit, then the end", R"(a\x4)", R"(\x4)", 2);
    Invalid("hex with one digit, then a letter", R"(\x4g)", R"(\x4)", 1);
    Invalid("code point without braces", R"(\u41)", R"(\u)", 1);
    Invalid("code point at the end", R"(\u)", R"(\u)", 1);
    Invalid("code point with empty braces", R"(\u{})", R"(\u{})", 1);
    Invalid("code point never closed", R"(\u{41)", R"(\u{41)", 1);
    Invalid("code point with a non-hex digit", R"(\u{4g})", R"(\u{4)", 1);
    // Seven digits are rejected even though their value, 0x41, would be a valid code point, and
    // the whole braced text is reported.
    Invalid("code point with seven digits", R"(\u{0000041})", R"(\u{0000041})", 1);
    // Code points 0xD800 through 0xDFFF are rejected, whichever case the hex digits use.
    Invalid("first surrogate", R"(\u{D800})", R"(\u{D800})", 1);
    Invalid("last surrogate", R"(\u{dfff})", R"(\u{dfff})", 1);
    Invalid("beyond the last code point", R"(x\u{110000})", R"(\u{110000})", 2);
    // The reported escape is the full braced text, however many digits there are.
    Invalid("far beyond, many digits", R"(\u{FFFFFFFF41})", R"(\u{FFFFFFFF41})", 1);
}

void SeparatorEscapesTest::parses() {
    QFETCH(std::string, text);
    QFETCH(bool, valid);
    QFETCH(std::string, bytes);
    QFETCH(std::string, escape);
    QFETCH(int, position);

    // The result is a std::variant that holds either the decoded std::string or an EscapeError.
    const auto result = ParseSeparatorEscapes(text);
    if (valid) {
        const auto* parsed = std::get_if<std::string>(&result);
        // When a valid row fails to parse, QFAIL stops the test before the null pointer is
        // dereferenced and logs the parser's own message.
        if (parsed == nullptr) {
            QFAIL(std::get<EscapeError>(result).message().c_str());
        }
        QCOMPARE(*parsed, bytes);
    } else {
        QVERIFY(std::holds_alternative<EscapeError>(result));
        const EscapeError& error = std::get<EscapeError>(result);
        QCOMPARE(error.escape, escape);
        // Positions go into the table as int, so the value is cast to std::size_t to match the
        // type of the field for QCOMPARE.
        QCOMPARE(error.position, static_cast<std::size_t>(position));
        QVERIFY(!error.reason.empty());
    }
}

void SeparatorEscapesTest::messageNamesTheEscapeAndWhere() {
    const auto result = ParseSeparatorEscapes(R"(ab\q)");
    QVERIFY(std::holds_alternative<EscapeError>(result));
    const std::string message = std::get<EscapeError>(result).message();
    // The message gives the quoted escape and its 1-based position, then an opening parenthesis.
    // The reason that follows it is not pinned, so its wording can change.
    QVERIFY2(message.starts_with(R"(invalid escape "\q" at position 3 ()"), message.c_str());
}

// No QApplication is needed. The moc include is required because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_APPLESS_MAIN(SeparatorEscapesTest)
#include "separator_escapes_test.moc"
