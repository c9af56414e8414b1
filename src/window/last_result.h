#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/desktop.h"
#include "platform/error_trap.h"

namespace brindlewick::window {

// Copy Joined Text takes at most this much; a larger output is better opened.
inline constexpr std::uintmax_t kLargestCopy = std::uintmax_t{64} << 20;

// The output the last successful run wrote, and the commands on it: File ▸
// "Open Result" and "Show Result in Folder", Edit ▸ "Copy Joined Text". Each
// goes through the desktop layer and runs under the caller's trap, which
// reports a failure naming the file; before any run has written an output
// they do nothing.
class LastResult {
public:
    explicit LastResult(platform::Desktop& desktop);

    void written(const QString& path) { path_ = path; }
    bool exists() const { return path_.has_value(); }

    void openResult(platform::ErrorTrap& trap);
    void showResultInFolder(platform::ErrorTrap& trap);
    // The file's text onto the clipboard. The clipboard takes text: bytes that
    // are not valid UTF-8 each become U+FFFD there, which is said after the
    // copy. An output over kLargestCopy is not read; a message says to open it.
    void copyJoinedText(platform::ErrorTrap& trap);

private:
    platform::Desktop& desktop_;
    std::optional<QString> path_;
};

}  // namespace brindlewick::window
