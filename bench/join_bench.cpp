// Engine throughput per mode, in input bytes per second, on CRLF text with
// lines of about 80 characters, some of them non-ASCII.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "files/byte_sink.h"
#include "files/text_file.h"
#include "join/item_joiner.h"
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

void Between(JoinSettings& settings) {
    settings.separatorBetween = true;
}
void Trim(JoinSettings& settings) {
    settings.trim = true;
}
void Quote(JoinSettings& settings) {
    settings.quote = std::string(1, '\'');
}
void PrefixAndSuffix(JoinSettings& settings) {
    settings.prefix = std::string(1, '(');
    settings.suffix = std::string(1, ')');
}
void Unique(JoinSettings& settings) {
    settings.unique = true;
}
void AllItemOptions(JoinSettings& settings) {
    Between(settings);
    Trim(settings);
    Quote(settings);
    PrefixAndSuffix(settings);
}
void Header(JoinSettings& settings) {
    settings.header = std::string("== {name} ==");
}

// The sample text with item options on: one line at a time, each written as an item.
void JoinItems(benchmark::State& state, JoinMode mode, void (*turnOn)(JoinSettings&)) {
    const std::string& text = SampleText();
    DiscardSink sink;
    JoinSettings settings{mode, ",", 3};
    turnOn(settings);
    for (auto _ : state) {
        OutputBuffer buffer(sink);
        ItemRun items;
        TextJoiner joiner(settings, buffer, &items);
        for (std::size_t at = 0; at < text.size(); at += kChunkSize) {
            joiner.feed(std::string_view(text).substr(at, kChunkSize));
        }
        joiner.finish();
        buffer.flush();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// 10 million lines, 1 million of them distinct, in random order.
const std::string& RepeatingLines() {
    static const std::string text = [] {
        std::mt19937 random(11);
        std::string result;
        char line[32];
        for (int i = 0; i < 10'000'000; ++i) {
            const int size = std::snprintf(line, sizeof line, "item-%u\r\n",
                                           static_cast<unsigned>(random() % 1'000'000));
            result.append(line, static_cast<std::size_t>(size));
        }
        return result;
    }();
    return text;
}

// --unique where it must remember a million items; bench/memory.sh gives its peak memory.
void JoinUniqueMillion(benchmark::State& state) {
    const std::string& text = RepeatingLines();
    DiscardSink sink;
    JoinSettings settings{JoinMode::AllLinesIntoOne, ",", 0};
    settings.unique = true;
    for (auto _ : state) {
        OutputBuffer buffer(sink);
        ItemRun items;
        TextJoiner joiner(settings, buffer, &items);
        for (std::size_t at = 0; at < text.size(); at += kChunkSize) {
            joiner.feed(std::string_view(text).substr(at, kChunkSize));
        }
        joiner.finish();
        buffer.flush();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10'000'000);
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

// Each item option by itself, then all at once; compare with the plain modes above.
BENCHMARK_CAPTURE(JoinItems, AllLinesIntoOneBetween, JoinMode::AllLinesIntoOne, Between);
BENCHMARK_CAPTURE(JoinItems, AllLinesIntoOneTrim, JoinMode::AllLinesIntoOne, Trim);
BENCHMARK_CAPTURE(JoinItems, AllLinesIntoOneQuote, JoinMode::AllLinesIntoOne, Quote);
BENCHMARK_CAPTURE(JoinItems, AllLinesIntoOnePrefixSuffix, JoinMode::AllLinesIntoOne,
                  PrefixAndSuffix);
BENCHMARK_CAPTURE(JoinItems, AllLinesIntoOneUnique, JoinMode::AllLinesIntoOne, Unique);
BENCHMARK_CAPTURE(JoinItems, EveryXLinesAllItemOptions, JoinMode::EveryXLines, AllItemOptions);
BENCHMARK_CAPTURE(JoinItems, UntilBlankLineAllItemOptions, JoinMode::UntilBlankLine,
                  AllItemOptions);
// A header is one line per input; on one input it costs the plain mode nothing more.
BENCHMARK_CAPTURE(JoinItems, AllLinesIntoOneHeader, JoinMode::AllLinesIntoOne, Header);
BENCHMARK(JoinUniqueMillion)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
