#pragma once

#include <QIcon>

namespace brindlewick::shell {

// The program's icon, drawn at run time: three lines flowing into one.
QIcon ProgramIcon();

}  // namespace brindlewick::shell
