// The scramble pair on any text: no crash, a refusal only where the contract
// says, and unscrambling gives back exactly what was scrambled.
#include <QString>
#include <cstdint>

#include "filelist/scramble.h"
#include "fuzz_check.h"
#include "platform/application_error.h"

using namespace brindlewick::filelist;
using brindlewick::fuzz::ByteReader;
using brindlewick::platform::ApplicationError;

namespace {

// Counts turns and says "closing" at the one the input chose, if any.
struct Turns {
    int closeAt = -1;
    int given = 0;
    bool operator()() { return given++ != closeAt; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const std::size_t keyLength = in.byte() % 12;
    const std::string_view keyBytes = in.bytes(keyLength);
    const std::string_view textBytes = in.rest();

    // 8-bit key and text: the round trip must hold for every text of codes 1 to 255.
    const QString key = QString::fromLatin1(keyBytes.data(), qsizetype(keyBytes.size()));
    QString text = QString::fromLatin1(textBytes.data(), qsizetype(textBytes.size()));
    text.remove(QChar(0));
    if (key.isEmpty()) {
        bool refused = false;
        try {
            ScrambleText(text, key, {});
        } catch (const ApplicationError&) {
            refused = true;
        }
        FUZZ_REQUIRE(refused);
        return 0;
    }
    const std::optional<QString> scrambled = ScrambleText(text, key, {});
    FUZZ_REQUIRE(scrambled && scrambled->size() == text.size());
    for (const QChar c : *scrambled) {
        FUZZ_REQUIRE(c.unicode() >= 1 && c.unicode() <= 255);
    }
    FUZZ_REQUIRE(UnscrambleText(*scrambled, key, {}) == text);

    // Any Unicode text goes through as its UTF-8 bytes and comes back.
    const QString unicode = QString::fromUtf8(textBytes.data(), qsizetype(textBytes.size()))
                                .remove(QChar(0))
                                .remove(QChar::ReplacementCharacter);
    const std::optional<QString> stored = ScrambleText(EightBitText(unicode), key, {});
    FUZZ_REQUIRE(stored);
    FUZZ_REQUIRE(TextFromEightBit(*UnscrambleText(*stored, key, {})) == unicode);

    // A character beyond 8 bits is refused, never mangled.
    bool refused = false;
    try {
        ScrambleText(QString(unicode + QChar(0x100 + in.byte())), key, {});
    } catch (const ApplicationError&) {
        refused = true;
    }
    FUZZ_REQUIRE(refused);

    // A turn that finds the window closing stops the work with nothing.
    Turns turns{static_cast<int>(keyLength), 0};
    const std::optional<QString> stopped = ScrambleText(text, key, std::ref(turns));
    FUZZ_REQUIRE(stopped.has_value() == (text.size() <= turns.closeAt));
    return 0;
}
