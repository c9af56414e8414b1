/*
 * Saves settings through the store, turning an ApplicationError into its text, and warns once for
 * each failing key until a save of that key succeeds.
 */
#include "platform/setting_saver.h"

#include "platform/application_error.h"

namespace brindlewick::platform {

std::optional<QString> TrySaveSetting(SettingsStore& store, const Setting& setting,
                                      const QString& value) {
    try {
        store.WriteSetting(setting, value);
        return std::nullopt;
    } catch (const ApplicationError& error) {
        // Only ApplicationError becomes text; any other exception reaches the caller.
        return error.description();
    }
}

SettingSaver::SettingSaver(SettingsStore& store, Desktop& desktop)
    : store_(store), desktop_(desktop) {}

void SettingSaver::save(const Setting& setting, const QString& value) {
    const QString key = setting.key.toString();
    const std::optional<QString> refused = TrySaveSetting(store_, setting, value);
    if (!refused) {
        // A success clears the key, so its next failure warns again.
        failing_.remove(key);
    } else if (!failing_.contains(key)) {
        failing_.insert(key);
        desktop_.showMessage(*refused, MessageStyle::Warning);
    }
}

}  // namespace brindlewick::platform
