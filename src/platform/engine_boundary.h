#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "join/join_mode.h"
#include "join/separator_escapes.h"

// The one place where Qt's types turn into the engine's and back.
namespace brindlewick::platform {

// The separator as the engine appends it: the text's UTF-8 bytes.
std::string SeparatorBytes(const QString& separator);

// A path as the engine opens it, and back as path text in native form, both
// exactly (see native_path.h); ReadableText shows path text to people.
std::filesystem::path EnginePath(const QString& path);
QString PathText(const std::filesystem::path& path);

// A count as typed (the count prompt, the preview's field), read by the
// engine's rules; nothing when it is not one a join can use.
std::optional<std::int32_t> CountOfText(const QString& text);
// What is wrong with the separator's escapes, as the engine words it.
QString EscapeErrorMessage(const join::EscapeError& error);

// The join mode at a drop-down index; nothing for an index without one.
std::optional<join::JoinMode> JoinModeAtIndex(int index);
// The drop-down's caption of each mode, in index order.
QStringList JoinModeCaptions();

}  // namespace brindlewick::platform
