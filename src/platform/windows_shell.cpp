#include "platform/windows_shell.h"

#include <QDir>

// windows.h first: the shell's headers build on it.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

namespace brindlewick::platform::windows_shell {

std::optional<QString> DesktopFolder() {
    PWSTR path = nullptr;
    // KF_FLAG_DONT_VERIFY: a desktop folder that is not there yet (a new or
    // roaming profile) is still where the user's desktop is.
    const HRESULT result =
        SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_DONT_VERIFY, nullptr, &path);
    std::optional<QString> folder;
    if (SUCCEEDED(result) && path != nullptr && path[0] != 0) {
        folder = QString::fromWCharArray(path);
    }
    CoTaskMemFree(path);
    return folder;
}

bool OpenInExplorer(const QString& folder) {
    const QString native = QDir::toNativeSeparators(folder);
    // ShellExecute answers a number above 32 when it started the verb.
    const auto started = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"explore", reinterpret_cast<LPCWSTR>(native.utf16()), nullptr,
                      nullptr, SW_SHOWNORMAL));
    return started > 32;
}

}  // namespace brindlewick::platform::windows_shell
