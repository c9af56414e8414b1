#include "platform/setting_saver.h"

#include "platform/application_error.h"

namespace brindlewick::platform {

SettingSaver::SettingSaver(SettingsStore& store, Desktop& desktop)
    : store_(store), desktop_(desktop) {}

void SettingSaver::save(const Setting& setting, const QString& value) {
    const QString key = setting.key.toString();
    try {
        store_.WriteSetting(key, value);
        failing_.remove(key);
    } catch (const ApplicationError& error) {
        if (!failing_.contains(key)) {
            failing_.insert(key);
            desktop_.showMessage(error.description(), MessageStyle::Warning);
        }
    }
}

}  // namespace brindlewick::platform
