/*
 * Builds an input's header line by copying the pattern character by character and putting the path
 * or its last component wherever a placeholder starts.
 */
#include "join/header_line.h"

namespace brindlewick::join {

namespace {

#ifdef _WIN32
constexpr std::string_view kPathSeparators = "/\\";
#else
constexpr std::string_view kPathSeparators = "/";
#endif

constexpr std::string_view kName = "{name}";
constexpr std::string_view kPath = "{path}";

}  // namespace

std::string HeaderLine(std::string_view pattern, std::string_view path) {
    // The name is what follows the last separator, or the whole path if it has none: "a/b.txt"
    // gives "b.txt".
    const std::size_t lastSeparator = path.find_last_of(kPathSeparators);
    const std::string_view name =
        lastSeparator == std::string_view::npos ? path : path.substr(lastSeparator + 1);
    std::string line;
    // Replaced text is never scanned again, because at moves on over the pattern only.
    for (std::size_t at = 0; at < pattern.size();) {
        const std::string_view rest = pattern.substr(at);
        if (rest.starts_with(kName)) {
            line += name;
            at += kName.size();
        } else if (rest.starts_with(kPath)) {
            line += path;
            at += kPath.size();
        } else {
            // A brace that starts no placeholder, as in "{x}", is copied alone.
            line += pattern[at++];
        }
    }
    return line;
}

}  // namespace brindlewick::join
