// Engine throughput per mode, in input bytes per second, on CRLF text with
// lines of about 80 characters, some of them non-ASCII.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "files/byte_sink.h"
#include "files/text_file.h"
#include "join/output_buffer.h"
#include "join/text_joiner.h"

using namespace brindlewick::files;
using namespace brindlewick::join;

namespace {

class DiscardSink final : public ByteSink {
public:
    void write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
    void finish() override {}
};

const std::string& SampleText() {
    static const std::string text = [] {
        std::mt19937 random(7);
        std::string result;
        while (result.size() < (std::size_t{16} << 20)) {
            const int length = 40 + static_cast<int>(random() % 80);
            for (int i = 0; i < length; ++i) {
                result += static_cast<char>('a' + random() % 26);
            }
            if (random() % 8 == 0) {
                result += "\xC3\xA9";
            }
            result += random() % 20 == 0 ? "\r\n\r\n" : "\r\n";
        }
        return result;
    }();
    return text;
}

void JoinText(benchmark::State& state, JoinMode mode, const char* separator, int count,
              bool allOptions = false) {
    const std::string& text = SampleText();
    DiscardSink sink;
    JoinSettings settings{mode, separator, count};
    settings.lfLineBreaks = allOptions;
    settings.dropByteOrderMark = allOptions;
    settings.skipEmptyLines = allOptions;
    for (auto _ : state) {
        OutputBuffer buffer(sink);
        TextJoiner joiner(settings, buffer);
        for (std::size_t at = 0; at < text.size(); at += kChunkSize) {
            joiner.feed(std::string_view(text).substr(at, kChunkSize));
        }
        joiner.finish();
        buffer.flush();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

}  // namespace

BENCHMARK_CAPTURE(JoinText, AllLinesIntoOne, JoinMode::AllLinesIntoOne, ",", 0);
BENCHMARK_CAPTURE(JoinText, EveryXLines, JoinMode::EveryXLines, ",", 3);
BENCHMARK_CAPTURE(JoinText, AfterEveryXCharacters, JoinMode::AfterEveryXCharacters, ",", 80);
BENCHMARK_CAPTURE(JoinText, AfterEveryXCharactersNoSeparator, JoinMode::AfterEveryXCharacters, "",
                  80);
BENCHMARK_CAPTURE(JoinText, UntilBlankLine, JoinMode::UntilBlankLine, ",", 0);
// A two-byte separator takes the place of a CR LF pair exactly.
BENCHMARK_CAPTURE(JoinText, AllLinesIntoOneCommaSpace, JoinMode::AllLinesIntoOne, ", ", 0);
BENCHMARK_CAPTURE(JoinText, EveryXLinesCommaSpace, JoinMode::EveryXLines, ", ", 3);
BENCHMARK_CAPTURE(JoinText, UntilBlankLineCommaSpace, JoinMode::UntilBlankLine, ", ", 0);
// LF line breaks, byte-order marks dropped and empty lines skipped, all at once.
BENCHMARK_CAPTURE(JoinText, AllLinesIntoOneAllOptions, JoinMode::AllLinesIntoOne, ",", 0, true);
BENCHMARK_CAPTURE(JoinText, EveryXLinesAllOptions, JoinMode::EveryXLines, ",", 3, true);
BENCHMARK_CAPTURE(JoinText, AfterEveryXCharactersAllOptions, JoinMode::AfterEveryXCharacters, ",",
                  80, true);

BENCHMARK_MAIN();
