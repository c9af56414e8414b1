/*
 * Reads and writes string settings under one group, kept either in the per-user store or in an INI
 * file named by the caller. Each key is prefixed with the group before it reaches QSettings, so
 * callers pass bare keys. A read falls back to a default only when the key is absent, and every
 * write is flushed at once so a store that cannot be written fails inside that call.
 */
#include "shell/settings_store.h"

#include <QDir>

#include "shell/application_error.h"

namespace brindlewick::shell {

namespace {

using namespace Qt::StringLiterals;

// Puts every key under the group, e.g. "Separator" becomes "Brindlewick/Separator", so this
// class's keys stay apart from other keys in the same store.
QString KeyInGroup(const QString& key) {
    return u"Brindlewick/"_s % key;
}

#ifdef Q_OS_WIN
// On Windows the native format is the registry; elsewhere an INI file in the user's configuration
// folder is used.
constexpr QSettings::Format kUserFormat = QSettings::NativeFormat;
#else
constexpr QSettings::Format kUserFormat = QSettings::IniFormat;
#endif

}  // namespace

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(kUserFormat, QSettings::UserScope, u"Vellamont"_s,
                                            u"Vellamont"_s)) {}

SettingsStore::SettingsStore(const QString& iniFilePath)
    : settings_(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat)) {}

QString SettingsStore::ReadSetting(const QString& key, const QString& defaultValue) const {
    const QString address = KeyInGroup(key);
    // The check is on presence, not content: a key stored with an empty value reads back as empty,
    // not as the default.
    return settings_->contains(address) ? settings_->value(address).toString() : defaultValue;
}

QString SettingsStore::ReadSetting(const Setting& setting) const {
    return ReadSetting(setting.key.toString(), setting.defaultValue());
}

void SettingsStore::WriteSetting(const QString& key, const QString& value) {
    settings_->setValue(KeyInGroup(key), value);
    // The write is flushed now, so a failure shows in status() here rather than at some later
    // flush that no caller sees.
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        // The message names the key and the store's file in native form, and the error carries
        // kFileAccessCode.
        throw ApplicationError(u"The setting \""_s % key % u"\" could not be saved to "_s %
                                   QDir::toNativeSeparators(settings_->fileName()) %
                                   u": the store cannot be written."_s,
                               kFileAccessCode);
    }
}

}  // namespace brindlewick::shell
