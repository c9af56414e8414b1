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

// A path as the engine opens it, and back as path text in native form, both
// exactly (see native_path.h); ReadableText shows path text to people.
std::filesystem::path EnginePath(const QString& path);
QString PathText(const std::filesystem::path& path);

// The join mode at a drop-down index; nothing for an index without one.
std::optional<join::JoinMode> JoinModeAtIndex(int index);
// The drop-down's caption of each mode, in index order.
QStringList JoinModeCaptions();

}  // namespace brindlewick::platform
