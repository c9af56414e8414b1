#include "platform/settings_store.h"

#include <QDir>

#include "platform/application_error.h"

namespace brindlewick::platform {

using namespace Qt::StringLiterals;

namespace {

QString KeyInGroup(const QString& key) {
    return u"Brindlewick/"_s % key;
}

#ifdef Q_OS_WIN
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

std::optional<QString> SettingsStore::stored(const QString& key) const {
    const QString address = KeyInGroup(key);
    if (!settings_->contains(address)) {
        return std::nullopt;
    }
    return settings_->value(address).toString();
}

QString SettingsStore::ReadSetting(const QString& key, const QString& defaultValue) const {
    return stored(key).value_or(defaultValue);
}

// The default is worked out only for an absent key: the results folder's
// default asks the system for the desktop, which may fail, and must not cost
// the user a folder that is stored.
QString SettingsStore::ReadSetting(const Setting& setting) const {
    std::optional<QString> value = stored(setting.key.toString());
    return value ? *std::move(value) : setting.defaultValue();
}

void SettingsStore::WriteSetting(const QString& key, const QString& value) {
    settings_->setValue(KeyInGroup(key), value);
    settings_->sync();
    const QSettings::Status status = settings_->status();
    if (status == QSettings::NoError) {
        return;
    }
    const QString reason = status == QSettings::FormatError
                               ? u"the file is not a settings file"_s
                               : u"the file or its folder cannot be written"_s;
    throw ApplicationError(u"The setting \""_s % key % u"\" could not be saved to "_s %
                               QDir::toNativeSeparators(settings_->fileName()) % u": "_s % reason,
                           kFileAccessCode);
}

}  // namespace brindlewick::platform
