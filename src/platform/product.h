#pragma once

#include <QStringView>

namespace brindlewick::platform {

inline constexpr QStringView kProductName = u"Brindlewick";
// Placeholders on a reserved example domain until the real ones are decided.
inline constexpr QStringView kSupportEmail = u"support@brindlewick.example";
inline constexpr QStringView kHomePage = u"https://www.brindlewick.example/";

}  // namespace brindlewick::platform
