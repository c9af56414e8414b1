// The engine joined piece by piece, through a tiny output buffer, must give
// exactly the bytes of the whole text joined at once, and both those of the
// plain statement of each mode, for every mode, option, separator and count,
// UTF-16 inputs decoded or not;
// and a run taken back to its start and joined again
// (as a failed input is) must leave nothing of the first try.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "files/byte_sink.h"
#include "fuzz_check.h"
#include "join/input_joiner.h"
#include "join/output_buffer.h"
#include "join/text_joiner.h"
#include "support/reference_join.h"

using namespace brindlewick::files;
using namespace brindlewick::join;
using brindlewick::fuzz::ByteReader;

namespace {

JoinSettings ReadSettings(ByteReader& in) {
    JoinSettings settings;
    const std::uint8_t flags = in.byte();
    settings.mode = static_cast<JoinMode>(flags & 3);
    settings.lfLineBreaks = (flags & 4) != 0;
    settings.dropByteOrderMark = (flags & 8) != 0;
    settings.skipEmptyLines = (flags & 16) != 0;
    settings.convertUtf16 = (flags & 64) != 0;
    settings.count = static_cast<std::int32_t>(in.word());
    if ((flags & 32) != 0) {
        // Small groups, where the group logic does most of its work.
        settings.count %= 5;
    }
    const std::uint8_t length = in.byte();
    if (length >= 248) {
        // Longer than the buffers, so they must grow for it.
        settings.separator.assign(std::size_t{length - 247u} * 700, static_cast<char>(in.byte()));
    } else {
        settings.separator = std::string(in.bytes(length % 8));
    }
    return settings;
}

// Piece sizes from a small generator, zero included, so the text is cut
// everywhere: inside CR LF, inside a UTF-8 sequence, inside a byte-order mark,
// inside a UTF-16 unit or surrogate pair.
class PieceSizes {
public:
    explicit PieceSizes(std::uint32_t seed) : state_(seed | 1) {}
    std::size_t next() {
        state_ = state_ * 1103515245u + 12345u;
        const std::uint32_t bits = state_ >> 16;
        return bits % (std::size_t{1} << (bits >> 12 & 7));
    }

private:
    std::uint32_t state_;
};

void FeedInPieces(InputJoiner& joiner, std::string_view text, PieceSizes& sizes) {
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, sizes.next());
        joiner.feed(piece);
        text.remove_prefix(piece.size());
    }
    joiner.feed({});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const JoinSettings settings = ReadSettings(in);
    const std::size_t capacity = 1 + in.byte() % 32;
    PieceSizes sizes(in.word());
    const std::string_view text = in.rest();

    std::string whole;
    try {
        whole = JoinChunk(text, settings);
    } catch (const std::invalid_argument&) {
        FUZZ_REQUIRE(UsesCount(settings.mode) && settings.count == 0);
        std::string ignored;
        StringSink sink(ignored);
        OutputBuffer buffer(sink, capacity);
        bool refused = false;
        try {
            InputJoiner joiner(settings, buffer);
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        FUZZ_REQUIRE(refused);
        return 0;
    }
    FUZZ_REQUIRE(!(UsesCount(settings.mode) && settings.count == 0));
    FUZZ_REQUIRE(whole == brindlewick::testing::ReferenceJoin(text, settings));

    std::string streamed = "before";
    {
        StringSink sink(streamed);
        OutputBuffer buffer(sink, capacity);
        const std::uint64_t start = buffer.size();
        {
            InputJoiner joiner(settings, buffer);
            FeedInPieces(joiner, text, sizes);
            joiner.finish();
        }
        FUZZ_REQUIRE(buffer.size() - start == whole.size());
        FUZZ_REQUIRE(buffer.rollBack(start));
        InputJoiner again(settings, buffer);
        FeedInPieces(again, text, sizes);
        again.finish();
        buffer.flush();
    }
    FUZZ_REQUIRE(streamed.compare(0, 6, "before") == 0);
    FUZZ_REQUIRE(std::string_view(streamed).substr(6) == whole);
    return 0;
}
