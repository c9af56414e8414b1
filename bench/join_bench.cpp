// Engine throughput per mode, in input bytes per second, on CRLF text with
// lines of about 80 characters, some of them non-ASCII; the same text as
// UTF-16, decoded on the way in; and the item options.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "files/byte_sink.h"
#include "files/text_file.h"
#include "join/input_joiner.h"
#include "join/item_joiner.h"
#include "join/output_buffer.h"
#include "join/text_joiner.h"
#include "join/utf16.h"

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

// The sample text as UTF-16 LE behind its mark; its only non-ASCII character is U+00E9.
const std::string& SampleUtf16Text() {
    static const std::string text = [] {
        std::string result = "\xFF\xFE";
        const std::string& utf8 = SampleText();
        for (std::size_t at = 0; at < utf8.size(); ++at) {
            if (utf8[at] == '\xC3') {
                result += "\xE9";
                ++at;
            } else {
                result += utf8[at];
            }
            result += '\0';
        }
        return result;
    }();
    return text;
}

// Reads as a run does: pieces of kChunkSize into a fresh joiner of each kind.
template <typename Joiner>
void Join(benchmark::State& state, const std::string& text, const JoinSettings& settings) {
    DiscardSink sink;
    for (auto _ : state) {
        OutputBuffer buffer(sink);
        ItemRun items;
        Joiner joiner(settings, buffer, &items);
        for (std::size_t at = 0; at < text.size(); at += kChunkSize) {
            joiner.feed(std::string_view(text).substr(at, kChunkSize));
        }
        joiner.finish();
        buffer.flush();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void JoinText(benchmark::State& state, JoinMode mode, const char* separator, int count,
              bool allOptions = false) {
    JoinSettings settings{mode, separator, count};
    settings.lfLineBreaks = allOptions;
    settings.dropByteOrderMark = allOptions;
    settings.skipEmptyLines = allOptions;
    Join<TextJoiner>(state, SampleText(), settings);
}

// Bytes per second of UTF-16 input, decoded and joined; `utf16` false joins
// the UTF-8 text with the option on, which should cost nothing.
void JoinWithConversion(benchmark::State& state, JoinMode mode, const char* separator, int count,
                        bool utf16) {
    JoinSettings settings{mode, separator, count};
    settings.convertUtf16 = true;
    Join<InputJoiner>(state, utf16 ? SampleUtf16Text() : SampleText(), settings);
}

// The decoding alone, in bytes of UTF-16 per second.
void DecodeUtf16(benchmark::State& state) {
    const std::string& text = SampleUtf16Text();
    for (auto _ : state) {
        Utf16Decoder decoder(Utf16Mark::LittleEndian);
        for (std::size_t at = kUtf16MarkSize; at < text.size(); at += kChunkSize) {
            benchmark::DoNotOptimize(decoder.decode(std::string_view(text).substr(at, kChunkSize)));
        }
        benchmark::DoNotOptimize(decoder.finish());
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
    JoinSettings settings{mode, ",", 3};
    turnOn(settings);
    Join<TextJoiner>(state, SampleText(), settings);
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
    JoinSettings settings{JoinMode::AllLinesIntoOne, ",", 0};
    settings.unique = true;
    Join<TextJoiner>(state, RepeatingLines(), settings);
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

// --convert-utf16: on UTF-16 input, and on UTF-8 input it leaves as it is.
BENCHMARK(DecodeUtf16);
BENCHMARK_CAPTURE(JoinWithConversion, AllLinesIntoOneUtf16, JoinMode::AllLinesIntoOne, ",", 0,
                  true);
BENCHMARK_CAPTURE(JoinWithConversion, EveryXLinesUtf16, JoinMode::EveryXLines, ",", 3, true);
BENCHMARK_CAPTURE(JoinWithConversion, AfterEveryXCharactersUtf16, JoinMode::AfterEveryXCharacters,
                  ",", 80, true);
BENCHMARK_CAPTURE(JoinWithConversion, UntilBlankLineUtf16, JoinMode::UntilBlankLine, ",", 0, true);
BENCHMARK_CAPTURE(JoinWithConversion, AllLinesIntoOneUtf8, JoinMode::AllLinesIntoOne, ",", 0,
                  false);

BENCHMARK_MAIN();
