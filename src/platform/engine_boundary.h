#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "join/join_mode.h"

// The one place where Qt's types turn into the engine's and back.
namespace brindlewick::platform {

// The separator as the engine appends it: the text's UTF-8 bytes.
std::string SeparatorBytes(const QString& separator);

// A path as the engine opens it, and back for display in native form.
std::filesystem::path EnginePath(const QString& path);
QString DisplayPath(const std::filesystem::path& path);

// The join mode at a drop-down index; nothing for an index without one.
std::optional<join::JoinMode> JoinModeAtIndex(int index);
// The drop-down's caption of each mode, in index order.
QStringList JoinModeCaptions();

}  // namespace brindlewick::platform
