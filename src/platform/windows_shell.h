#pragma once

#include <QString>
#include <optional>

// What the Windows shell answers: the known folders and Explorer. Windows only.
namespace brindlewick::platform::windows_shell {

// The user's desktop folder as the shell knows it (redirected or not), in
// native form; nothing when the shell cannot say.
std::optional<QString> DesktopFolder();

// Opens the folder in an Explorer window; false when the shell refused.
bool OpenInExplorer(const QString& folder);

}  // namespace brindlewick::platform::windows_shell
