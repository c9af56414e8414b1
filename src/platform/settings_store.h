#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/settings_keys.h"

namespace brindlewick::platform {

// Text values under application "Vellamont", group "Brindlewick". Every write
// is on disk before it returns, so a crash loses no setting, and every read
// goes to the store itself, so a value another running copy wrote is seen. A
// write of the value the store already holds leaves the file alone: it is
// saved already, and rewriting the file would wait for the disk twice.
class SettingsStore {
public:
    // The user's store: on Windows the registry key where the classic
    // runtime's per-user settings functions keep them (registry_settings_windows.h),
    // elsewhere an INI file.
    SettingsStore();
    // A store in the given INI file, for tests and portable use.
    explicit SettingsStore(const QString& iniFilePath);

    // The stored text, or the default when the key is absent. A key stored
    // with an empty value reads back as empty text.
    QString ReadSetting(const QString& key, const QString& defaultValue) const;
    // The same with the key's default from the table of settings.
    QString ReadSetting(const Setting& setting) const;

    // Throws ApplicationError when the value could not be saved, naming the
    // setting in words. Each write is judged on its own: an earlier failure
    // does not make it fail.
    void WriteSetting(const Setting& setting, const QString& value);
    // The same under any key, for keys outside the table (tests, old stores).
    void WriteSetting(const QString& key, const QString& value);
    // Several settings in one write of the file, so they cost one wait for the
    // disk: all of them are saved or none. Throws ApplicationError naming the
    // first when they could not be saved.
    void WriteSettings(const std::vector<std::pair<Setting, QString>>& values);

private:
    // A QSettings of its own for every access: QSettings keeps its first error
    // for as long as it lives and answers reads from what it read before.
    std::unique_ptr<QSettings> open() const;
    // The stored text, or nothing when the key is absent.
    std::optional<QString> stored(const QString& key) const;
    // Each key with its value; `name` is what a failure is said to concern.
    void write(const std::vector<std::pair<QString, QString>>& values, const QString& name);

    // Empty for the user's store.
    QString iniFilePath_;
};

}  // namespace brindlewick::platform
