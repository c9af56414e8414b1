#include "join/atomic_file_sink.h"

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "join/file_error.h"

namespace brindlewick::join {

namespace {

namespace fs = std::filesystem;

std::string RandomSuffix() {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix(12, '0');
    for (char& digit : suffix) {
        digit = kDigits[generator() % 16];
    }
    return suffix;
}

void RefuseUnwritableTarget(const fs::path& target) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status)) {
        throw WriteError(target, EISDIR);
    }
    // Replacing the file by renaming would ignore its read-only mark.
    if (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        throw WriteError(target, EACCES);
    }
}

}  // namespace

AtomicFileSink::AtomicFileSink(fs::path target) : target_(std::move(target)) {
    RefuseUnwritableTarget(target_);
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    for (int attempt = 0; !file_; ++attempt) {
        // Built as a path, so the target's name keeps every character on Windows too.
        fs::path name(".");
        name += target_.filename();
        name += ".";
        name += RandomSuffix();
        name += ".tmp";
        temporary_ = folder / name;
        try {
            file_ = OpenFile(temporary_, "wbx");
        } catch (const FileError& error) {
            if (error.errorNumber() != EEXIST || attempt == 16) {
                throw WriteError(target_, error.reason());
            }
        }
    }
}

AtomicFileSink::~AtomicFileSink() {
    discard();
}

void AtomicFileSink::write(std::string_view bytes) {
    if (!file_) {
        throw WriteError(target_, "an earlier write failed");
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        const int error = errno != 0 ? errno : EIO;
        discard();
        throw WriteError(target_, error);
    }
}

void AtomicFileSink::finish() {
    if (!file_) {
        throw WriteError(target_, "an earlier write failed");
    }
    errno = 0;
    if (std::fclose(file_.release()) != 0) {
        const int error = errno != 0 ? errno : EIO;
        discard();
        throw WriteError(target_, error);
    }
    std::error_code error;
    fs::rename(temporary_, target_, error);
    if (error) {
        discard();
        throw WriteError(target_, error.message());
    }
    temporary_.clear();
}

void AtomicFileSink::discard() noexcept {
    file_.reset();
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
        temporary_.clear();
    }
}

}  // namespace brindlewick::join
