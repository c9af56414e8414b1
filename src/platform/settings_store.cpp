#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>

#include "platform/application_error.h"
#ifdef _WIN32
#include "platform/registry_settings_windows.h"
#endif

namespace brindlewick::platform {

using namespace Qt::StringLiterals;

namespace {

QString KeyInGroup(const QString& key) {
    return u"Brindlewick/"_s % key;
}

// What the user knows the setting as, to start a sentence.
QString SentenceStart(const QString& name) {
    QString words = name;
    words[0] = words[0].toUpper();
    return words;
}

// Empty when the file cannot be read.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const QString& iniFilePath) : iniFilePath_(iniFilePath) {}

std::unique_ptr<QSettings> SettingsStore::open() const {
    // A new QSettings reads the file again when it changed since it was last read.
    if (iniFilePath_.isEmpty()) {
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           u"Vellamont"_s, u"Vellamont"_s);
    }
    return std::make_unique<QSettings>(iniFilePath_, QSettings::IniFormat);
}

std::optional<QString> SettingsStore::stored(const QString& key) const {
#ifdef _WIN32
    if (iniFilePath_.isEmpty()) {
        return registry_settings::Read(key);
    }
#endif
    const std::unique_ptr<QSettings> settings = open();
    settings->sync();
    const QString address = KeyInGroup(key);
    if (!settings->contains(address)) {
        return std::nullopt;
    }
    return settings->value(address).toString();
}

namespace {

// The context the names of settings.h are marked in.
constexpr char kSettingContext[] = "brindlewick::platform::Setting";

QString NameInWords(const Setting& setting) {
    return QCoreApplication::translate(kSettingContext, setting.name.data());
}

}  // namespace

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

void SettingsStore::WriteSetting(const Setting& setting, const QString& value) {
    write({{setting.key.toString(), value}}, NameInWords(setting));
}

void SettingsStore::WriteSetting(const QString& key, const QString& value) {
    const Setting* setting = settings::SettingOfKey(key);
    write({{key, value}}, setting ? NameInWords(*setting)
                                  : QCoreApplication::translate("brindlewick::platform::Setting",
                                                                "the setting \"%1\"")
                                        .arg(key));
}

void SettingsStore::WriteSettings(const std::vector<std::pair<Setting, QString>>& values) {
    if (values.empty()) {
        return;
    }
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(values.size());
    for (const auto& [setting, value] : values) {
        keyed.emplace_back(setting.key.toString(), value);
    }
    write(keyed, NameInWords(values.front().first));
}

void SettingsStore::write(const std::vector<std::pair<QString, QString>>& values,
                          const QString& name) {
#ifdef _WIN32
    if (iniFilePath_.isEmpty()) {
        for (const auto& [key, value] : values) {
            if (const std::optional<QString> reason = registry_settings::Write(key, value)) {
                throw ApplicationError(SentenceStart(name) % u" could not be saved to "_s %
                                           registry_settings::KeyName() % u": "_s % *reason,
                                       kFileAccessCode);
            }
        }
        return;
    }
#endif
    const std::unique_ptr<QSettings> settings = open();
    settings->sync();
    const bool held = std::all_of(values.begin(), values.end(), [&](const auto& keyed) {
        const QString address = KeyInGroup(keyed.first);
        return settings->contains(address) && settings->value(address).toString() == keyed.second;
    });
    if (held) {
        return;
    }
    // A line QSettings cannot parse, met while it reads the file before
    // writing, sets an error that stays and would hide the write's own outcome.
    // A successful write rewrites the file without such a line, so unless the
    // status is clean the file's bytes tell whether the write went through.
    const QByteArray before = FileBytes(settings->fileName());
    for (const auto& [key, value] : values) {
        settings->setValue(KeyInGroup(key), value);
    }
    settings->sync();
    if (settings->status() == QSettings::NoError || FileBytes(settings->fileName()) != before) {
        return;
    }
    throw ApplicationError(
        QCoreApplication::translate("brindlewick::platform::SettingsStore",
                                    "%1 could not be saved to %2: the file or "
                                    "its folder cannot be written")
            .arg(SentenceStart(name), QDir::toNativeSeparators(settings->fileName())),
        kFileAccessCode);
}

}  // namespace brindlewick::platform
