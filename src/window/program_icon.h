#pragma once

#include <QIcon>

namespace brindlewick::window {

// The program's icon, drawn at run time: three lines flowing into one.
QIcon ProgramIcon();

}  // namespace brindlewick::window
