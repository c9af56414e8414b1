#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "join/join_mode.h"

namespace brindlewick::preview {

// How much of the output the preview shows.
inline constexpr std::size_t kPreviewPageBytes = std::size_t{256} << 10;

// One recomputation of the preview: the inputs in list order and how to join them.
struct PreviewRequest {
    std::vector<std::filesystem::path> inputs;
    join::JoinSettings settings;
    // Also find where the separators are on the page, for the marks view.
    bool findSeparators = false;
    std::size_t pageBytes = kPreviewPageBytes;
};

// Bytes [begin, end) of the page hold one separator.
struct SeparatorSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const SeparatorSpan&, const SeparatorSpan&) = default;
};

struct PreviewPage {
    std::string bytes;                      // the first bytes of the output, at most pageBytes
    std::vector<SeparatorSpan> separators;  // filled only when asked for
};

struct PreviewFailure {
    std::size_t inputIndex = 0;
    std::string reason;
};

struct PreviewTotals {
    std::uint64_t inputBytes = 0;   // read from the inputs that could be read
    std::uint64_t outputBytes = 0;  // the size of the whole output
    std::vector<PreviewFailure> failures;
    // Inputs that start with a UTF-16 byte-order mark, converted or not.
    std::size_t utf16Inputs = 0;
};

struct PreviewProgress {
    std::uint64_t bytesRead = 0;
    std::uint64_t bytesToRead = 0;  // of the inputs that are regular files
};

// The preview's work, meant for a worker thread: the first page of the output
// and the size of all of it, through the same JoinJob as a real run, so the
// preview cannot disagree with it. Nothing is written anywhere.
class PreviewJob {
public:
    struct Callbacks {
        // The first page as soon as it is known, before the size pass ends.
        std::function<void(const PreviewPage&)> page;
        // Now and then during the size pass (at most every platform::kTurnInterval).
        std::function<void(const PreviewProgress&)> progress;
    };
    struct Outcome {
        PreviewPage page;  // final: a later unreadable input may have changed it
        PreviewTotals totals;
    };

    // `cancelled` is checked after every piece of input read.
    PreviewJob(PreviewRequest request, const std::atomic<bool>& cancelled);

    // Nothing when cancelled. Throws only what the engine throws for bad
    // settings (std::invalid_argument for a count of 0) or std::bad_alloc.
    std::optional<Outcome> run(const Callbacks& callbacks);

private:
    PreviewPage markedPage();
    std::string cappedOutput(const join::JoinSettings& settings);

    PreviewRequest request_;
    const std::atomic<bool>& cancelled_;
};

}  // namespace brindlewick::preview
