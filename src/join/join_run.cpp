/*
 * Joins inputs, files or streams, one after another into one buffered output, each through a fresh
 * InputJoiner, counting the bytes read for progress. startInput() notes the output's size before
 * each input so takeBack() can roll a failed one back out, and finish() flushes the buffer once
 * after the last input. The buffer, items_, the run's byte total and whether the output's current
 * line holds text carry over from one input to the next.
 */
#include "join/join_run.h"

#include <string>

#include "files/file_error.h"
#include "files/utf8_path.h"
#include "join/header_line.h"
#include "join/input_joiner.h"

namespace brindlewick::join {

JoinRun::JoinRun(files::ByteSink& output, ProgressCallback onProgress)
    : buffer_(output),
      onProgress_(std::move(onProgress)),
      chunk_(std::make_unique_for_overwrite<char[]>(files::kChunkSize)) {}

void JoinRun::joinFile(const std::filesystem::path& path, const JoinSettings& settings) {
    startInput();
    files::ReadCallbacks callbacks;
    // Runs once the file is open and before it is read, so an input that is the output fails
    // before any of it is joined; only a regular file gives a size.
    callbacks.opened = [&](const std::optional<files::RegularFile>& regular) {
        refuseTheOutput(regular, path);
        inputSize_ = regular ? std::optional<std::uint64_t>(regular->size) : std::nullopt;
    };
    callbacks.openedOther = otherFileOpened_;
    // Keeps progress calls coming, with the total unchanged, while the file has no data to give.
    callbacks.waiting = [this] {
        if (onProgress_) {
            onProgress_(bytesRead_);
        }
    };
    join(settings, path, [&](const files::ChunkVisitor& visit) {
        files::ReadTextFileChunks(path, std::span<char>(chunk_.get(), files::kChunkSize), callbacks,
                                  visit);
    });
}

void JoinRun::joinStream(std::FILE* stream, const std::filesystem::path& name,
                         const JoinSettings& settings) {
    startInput();
    if (outputFile_) {
        refuseTheOutput(files::RegularFileOf(stream), name);
    }
    join(settings, name, [&](const files::ChunkVisitor& visit) {
        files::ReadTextStreamChunks(stream, name, visit);
    });
}

void JoinRun::startInput() {
    inputSize_.reset();
    inputStart_ = buffer_.size();
    inputBytesRead_ = 0;
    items_.startInput();
}

void JoinRun::refuseTheOutput(const std::optional<files::RegularFile>& input,
                              const std::filesystem::path& name) const {
    if (outputFile_ && input && input->identity == *outputFile_) {
        throw files::FileError(name, kInputIsOutput);
    }
}

void JoinRun::finish() {
    buffer_.flush();
}

void JoinRun::join(const JoinSettings& settings, const std::filesystem::path& name,
                   const std::function<void(const files::ChunkVisitor&)>& readChunks) {
    // A fresh joiner for each input restarts its groups, while items_ carries the item memory
    // across the run.
    InputJoiner joiner(settings, buffer_, &items_);
    bool markKnown = false;
    // The joiner may need several bytes before it knows the mark; the mark is reported once, as
    // soon as it is known, and only when there is one.
    const auto tellMark = [&] {
        if (!markKnown && joiner.utf16Mark()) {
            markKnown = true;
            if (*joiner.utf16Mark() != Utf16Mark::None && onUtf16Mark_) {
                onUtf16Mark_(name, *joiner.utf16Mark());
            }
        }
    };
    // Written after startInput() noted inputStart_, so takeBack() removes the header along with
    // the input.
    if (settings.header) {
        writeHeader(settings, name);
    }
    readChunks([&](std::string_view chunk) {
        joiner.feed(chunk);
        tellMark();
        inputBytesRead_ += chunk.size();
        bytesRead_ += chunk.size();
        if (onProgress_) {
            onProgress_(bytesRead_);
        }
    });
    joiner.finish();
    // Only when this input wrote something; otherwise the line keeps its earlier state. An unknown
    // last byte compares unequal to LF and counts as text.
    if (buffer_.size() > inputStart_) {
        lineHoldsText_ = buffer_.lastByte() != '\n';
    }
}

// On a line of its own, so a line break first when the output's line has text.
void JoinRun::writeHeader(const JoinSettings& settings, const std::filesystem::path& name) {
    const std::string_view lineBreak = LineBreakOf(settings);
    if (lineHoldsText_) {
        buffer_.append(lineBreak);
    }
    buffer_.append(HeaderLine(*settings.header, files::Utf8FromPath(name)));
    buffer_.append(lineBreak);
    // The header ends its line, so no item sits on the new line and the next item gets no
    // separator before it.
    items_.setItemOnLine(false);
}

std::optional<files::InputCutShort> JoinRun::takeBack(const files::FileError& error) {
    // The whole input comes out, so items_ forgets its items too.
    if (buffer_.rollBack(inputStart_)) {
        items_.takeBackInput();
        return std::nullopt;
    }
    // What went out stays, and so does what the items remember of it.
    if (buffer_.size() > inputStart_) {
        lineHoldsText_ = buffer_.lastByte() != '\n';
    }
    // The reason is extended with the number of bytes read, e.g. "its first 4096 bytes was already
    // written".
    return files::InputCutShort(files::PathFromUtf8(error.path()),
                                error.reason() + " (cut short: the joined text of its first " +
                                    std::to_string(inputBytesRead_) + " bytes was already written)",
                                error.errorNumber());
}

}  // namespace brindlewick::join
