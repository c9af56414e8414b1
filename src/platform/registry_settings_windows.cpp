#include "platform/registry_settings_windows.h"

#include <windows.h>

#include <string>

namespace brindlewick::platform::registry_settings {

using namespace Qt::StringLiterals;

namespace {

constexpr wchar_t kSubKey[] = L"Software\\VB and VBA Program Settings\\Vellamont\\Brindlewick";

LPCWSTR Wide(const QString& text) {
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

QString SystemMessage(LSTATUS code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    QString message = length > 0 ? QString::fromWCharArray(text, length).trimmed()
                                 : u"error %1"_s.arg(static_cast<long>(code));
    LocalFree(text);
    // The system's sentences end with a full stop; ours add their own.
    while (message.endsWith(u'.')) {
        message.chop(1);
    }
    return message;
}

}  // namespace

QString KeyName() {
    return u"HKEY_CURRENT_USER\\"_s % QString::fromWCharArray(kSubKey);
}

std::optional<QString> Read(const QString& name) {
    // The value may change between asking its size and reading it: ask again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kSubKey, Wide(name), RRF_RT_REG_SZ,
                                      nullptr, nullptr, &size);
        if (status != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        status = RegGetValueW(HKEY_CURRENT_USER, kSubKey, Wide(name), RRF_RT_REG_SZ, nullptr,
                              text.data(), &size);
        if (status == ERROR_MORE_DATA) {
            continue;
        }
        if (status != ERROR_SUCCESS) {
            return std::nullopt;
        }
        // The size counts the terminating NUL that RegGetValueW guarantees.
        return QString::fromWCharArray(text.c_str());
    }
    return std::nullopt;
}

std::optional<QString> Write(const QString& name, const QString& value) {
    HKEY key = nullptr;
    LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, kSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        // Once set, the value outlives the program whatever becomes of it; no
        // flush, which the system may take long over, for every character typed.
        const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
        status = RegSetValueExW(key, Wide(name), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(Wide(value)), bytes);
        RegCloseKey(key);
    }
    if (status == ERROR_SUCCESS) {
        return std::nullopt;
    }
    return SystemMessage(status);
}

}  // namespace brindlewick::platform::registry_settings
