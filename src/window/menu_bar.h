#pragma once

#include <QString>

namespace brindlewick::window {

// Help > About Brindlewick: the version, the licence and the home page.
QString AboutText();

}  // namespace brindlewick::window
