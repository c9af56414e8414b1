#include "preview/preview_job.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "files/byte_sink.h"
#include "files/file_error.h"
#include "join/join_job.h"
#include "platform/window_turns.h"

namespace brindlewick::preview {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kProgressInterval = platform::kTurnInterval;

// Thrown through the engine to stop a pass; neither leaves this file.
struct Cancelled {};
struct PageFull {};

// Keeps the first `limit` bytes of the output and counts all of them. Taking
// bytes back is always possible, so an unreadable input never cuts the output.
class KeepingSink final : public files::ByteSink {
public:
    KeepingSink(std::size_t limit, bool stopWhenFull)
        : limit_(limit), stopWhenFull_(stopWhenFull) {}

    void write(std::string_view bytes) override {
        if (kept_.size() < limit_) {
            kept_.append(bytes.substr(0, limit_ - kept_.size()));
        }
        size_ += bytes.size();
        if (kept_.size() == limit_) {
            if (stopWhenFull_) {
                throw PageFull{};
            }
            if (!announcedFull_ && onFull) {
                announcedFull_ = true;
                onFull(kept_);
            }
        }
    }
    bool rollBack(std::uint64_t size) override {
        size_ = size;
        if (kept_.size() > size) {
            kept_.resize(static_cast<std::size_t>(size));
        }
        return true;
    }
    void finish() override {}

    const std::string& kept() const { return kept_; }
    std::uint64_t size() const { return size_; }

    std::function<void(const std::string&)> onFull;

private:
    std::string kept_;
    std::uint64_t size_ = 0;
    std::size_t limit_;
    bool stopWhenFull_;
    bool announcedFull_ = false;
};

struct PassResult {
    std::uint64_t inputBytes = 0;
    std::vector<PreviewFailure> failures;
    std::size_t utf16Inputs = 0;
};

// Every input in order into `sink`, through the same job as a real run, with
// `onRead` after every piece (it may throw to stop the pass).
PassResult JoinInto(const std::vector<fs::path>& inputs, const join::JoinSettings& settings,
                    files::ByteSink& sink, const std::function<void(std::uint64_t)>& onRead) {
    std::vector<PreviewFailure> failures;
    join::JoinJob::Callbacks callbacks;
    callbacks.beginInput = [&](std::size_t index) -> join::NextInput {
        return join::JoinTurn{{inputs[index], nullptr}, settings};
    };
    callbacks.progress = [&](const join::JoinProgress& progress) {
        onRead(progress.totalBytesRead);
        return true;
    };
    callbacks.inputFailed = [&](std::size_t index, const files::FileError& error) {
        failures.push_back({index, error.reason()});
    };
    // The engine's own reading of the mark, so the count says what a run sees.
    std::size_t utf16Inputs = 0;
    callbacks.utf16Input = [&](std::size_t, const fs::path&, join::Utf16Mark) { ++utf16Inputs; };
    join::JoinOutput output;
    output.sink = &sink;
    const join::JoinOutcome outcome =
        join::JoinJob(output, std::move(callbacks)).run(inputs.size());
    return {outcome.inputBytesJoined, std::move(failures), utf16Inputs};
}

std::uint64_t RegularFileBytes(const std::vector<fs::path>& inputs) {
    std::uint64_t total = 0;
    for (const fs::path& input : inputs) {
        std::error_code error;
        if (fs::is_regular_file(input, error)) {
            const std::uintmax_t size = fs::file_size(input, error);
            if (!error) {
                total += size;
            }
        }
    }
    return total;
}

}  // namespace

PreviewJob::PreviewJob(PreviewRequest request, const std::atomic<bool>& cancelled)
    : request_(std::move(request)), cancelled_(cancelled) {}

std::optional<PreviewJob::Outcome> PreviewJob::run(const Callbacks& callbacks) {
    try {
        Outcome outcome;
        const bool marks = request_.findSeparators && !request_.settings.separator.empty();
        if (marks) {
            outcome.page = markedPage();
            if (callbacks.page) {
                callbacks.page(outcome.page);
            }
        }

        KeepingSink sink(marks ? 0 : request_.pageBytes, false);
        if (!marks && callbacks.page) {
            sink.onFull = [&](const std::string& kept) { callbacks.page({kept, {}}); };
        }
        PreviewProgress progress{0, RegularFileBytes(request_.inputs)};
        auto lastReport = Clock::now();
        const PassResult pass =
            JoinInto(request_.inputs, request_.settings, sink, [&](std::uint64_t read) {
                if (cancelled_.load(std::memory_order_relaxed)) {
                    throw Cancelled{};
                }
                const auto now = Clock::now();
                if (callbacks.progress && now - lastReport >= kProgressInterval) {
                    lastReport = now;
                    progress.bytesRead = read;
                    callbacks.progress(progress);
                }
            });
        if (!marks) {
            outcome.page.bytes = sink.kept();
        }
        outcome.totals = {pass.inputBytes, sink.size(), pass.failures, pass.utf16Inputs};
        return outcome;
    } catch (const Cancelled&) {
        return std::nullopt;
    }
}

// A separator's bytes may also occur in the text, so its places are found by
// joining twice with two different one-byte separators: the two outputs have
// the same length and differ exactly where a separator is, as nothing the
// joiner does depends on what the separator holds.
PreviewPage PreviewJob::markedPage() {
    join::JoinSettings settings = request_.settings;
    settings.separator.assign(1, '\0');
    const std::string first = cappedOutput(settings);
    settings.separator.assign(1, '\1');
    const std::string second = cappedOutput(settings);

    const std::string& separator = request_.settings.separator;
    const std::size_t limit = request_.pageBytes;
    PreviewPage page;
    const std::size_t length = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < length && page.bytes.size() < limit; ++i) {
        if (first[i] == second[i]) {
            page.bytes += first[i];
        } else {
            const std::size_t begin = page.bytes.size();
            page.bytes += separator;
            page.separators.push_back({begin, page.bytes.size()});
        }
    }
    if (page.bytes.size() > limit) {
        page.bytes.resize(limit);
        page.separators.back().end = limit;
    }
    return page;
}

// The first pageBytes of the output; with a one-byte separator that is at
// least a page of the real output, whose separator is no shorter.
std::string PreviewJob::cappedOutput(const join::JoinSettings& settings) {
    KeepingSink sink(request_.pageBytes, true);
    try {
        JoinInto(request_.inputs, settings, sink, [&](std::uint64_t) {
            if (cancelled_.load(std::memory_order_relaxed)) {
                throw Cancelled{};
            }
        });
    } catch (const PageFull&) {
    }
    return sink.kept();
}

}  // namespace brindlewick::preview
