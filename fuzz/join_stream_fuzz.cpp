// The engine joined piece by piece, through a tiny output buffer, must give
// exactly the bytes of the whole text joined at once, and both those of the
// plain statement of each mode, for every mode, option, separator and count,
// UTF-16 inputs decoded or not; cut into two inputs of one run, it gives the
// plain statement's run;
// and a run taken back to its start and joined again
// (as a failed input is) must leave nothing of the first try.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/byte_sink.h"
#include "fuzz_check.h"
#include "join/input_joiner.h"
#include "join/join_run.h"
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
    // Bit 6 decodes UTF-16 inputs and reads a byte of item options below.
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
    // Item options and a header, mode 2 included, which must refuse the items.
    const std::uint8_t items = (flags & 64) != 0 ? in.byte() : 0;
    const std::string_view quotes[] = {"", "'", "\xC2\xAB", "\n"};
    const std::string_view ends[] = {"", "<", "\r\n", "'"};
    settings.separatorBetween = (items & 1) != 0;
    settings.trim = (items & 2) != 0;
    settings.unique = (items & 4) != 0;
    settings.quote = quotes[items >> 3 & 3];
    settings.prefix = ends[items >> 5 & 3];
    settings.suffix = (items & 128) != 0 ? ends[items >> 5 & 3] : "";
    if ((flags & 128) != 0) {
        settings.header = "{name}{path}{";
    }
    return settings;
}

bool Refused(const JoinSettings& settings) {
    return (UsesCount(settings.mode) && settings.count == 0) ||
           (settings.mode == JoinMode::AfterEveryXCharacters && HasItemOptions(settings));
}

// The text as two inputs of one run, cut at `cut`: what the items remember
// and the headers span the two.
std::string JoinAsTwoInputs(std::string_view text, std::size_t cut, const JoinSettings& settings) {
    std::string joined;
    StringSink sink(joined);
    JoinRun run(sink);
    const std::string_view parts[] = {text.substr(0, cut), text.substr(cut)};
    const char* const paths[] = {"a/first", "second"};
    for (int i = 0; i < 2; ++i) {
        std::FILE* stream = fmemopen(const_cast<char*>(parts[i].data()), parts[i].size(), "r");
        FUZZ_REQUIRE(stream != nullptr);
        run.joinStream(stream, paths[i], settings);
        std::fclose(stream);
    }
    run.finish();
    return joined;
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
        FUZZ_REQUIRE(Refused(settings));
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
    FUZZ_REQUIRE(!Refused(settings));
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

    const std::size_t cut = text.empty() ? 0 : sizes.next() % (text.size() + 1);
    const std::vector<brindlewick::testing::ReferenceInput> inputs = {
        {"a/first", std::string(text.substr(0, cut))}, {"second", std::string(text.substr(cut))}};
    FUZZ_REQUIRE(JoinAsTwoInputs(text, cut, settings) ==
                 brindlewick::testing::ReferenceJoinRun(inputs, settings));
    return 0;
}
