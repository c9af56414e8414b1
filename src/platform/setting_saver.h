#pragma once

#include <QSet>
#include <QString>
#include <optional>

#include "platform/desktop.h"
#include "platform/settings_store.h"

namespace brindlewick::platform {

// Writes the setting; when the store refuses it, what went wrong in words
// (naming the setting and the file), for the caller to show its own way.
std::optional<QString> TrySaveSetting(SettingsStore& store, const Setting& setting,
                                      const QString& value);

// Saves a setting the moment it changes, as the user types. A setting that
// cannot be saved is said once, naming it in words; while it keeps failing
// nothing more is said, so typing goes on undisturbed, and once a write of it
// succeeds again the next failure is said anew.
class SettingSaver {
public:
    SettingSaver(SettingsStore& store, Desktop& desktop);

    void save(const Setting& setting, const QString& value);

private:
    SettingsStore& store_;
    Desktop& desktop_;
    // The keys whose last write failed.
    QSet<QString> failing_;
};

}  // namespace brindlewick::platform
