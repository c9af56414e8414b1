#pragma once

#include <QString>
#include <optional>

// The user's settings on Windows: text values under the per-user registry key
// where the classic runtime's per-user settings functions keep application
// "Vellamont", section "Brindlewick", read and written as those functions do
// (plain REG_SZ text, nothing added or interpreted), so settings saved by an
// earlier version carry over both ways. Windows only.
namespace brindlewick::platform::registry_settings {

// The key, as people see it in the Registry Editor.
QString KeyName();

// The text stored under the name, or nothing when there is no such text value.
std::optional<QString> Read(const QString& name);

// Stores the text. Nothing when it is stored, else the system's reason in words.
std::optional<QString> Write(const QString& name, const QString& value);

}  // namespace brindlewick::platform::registry_settings
