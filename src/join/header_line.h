#pragma once

#include <string>
#include <string_view>

namespace brindlewick::join {

// The header line written before an input: `pattern` with each {path}
// replaced by the input's path as listed (UTF-8 text, bytes as given) and
// each {name} by its last component. Any other brace is text, as it is.
std::string HeaderLine(std::string_view pattern, std::string_view path);

}  // namespace brindlewick::join
