#pragma once

#include <QString>
#include <optional>

#include "platform/desktop.h"
#include "platform/error_trap.h"
#include "platform/setting_saver.h"
#include "platform/settings_store.h"

namespace brindlewick::window {

// Why a name cannot be the output's, as a sentence naming it; nothing when it
// can. The output always goes into the results folder, so a name is refused
// when it is empty or blank, is "." or "..", or holds a folder separator: "/",
// and "\" on every system alike, so that a name kept in the settings means the
// same file wherever the program runs.
std::optional<QString> OutputNameRefusal(const QString& name);

// The name of the file a run writes in the results folder (Options ▸ "Output
// File Name…"): joined.txt until another is chosen, saved the moment it is.
class OutputName {
public:
    OutputName(platform::Desktop& desktop, platform::SettingsStore& settings,
               platform::SettingSaver& saver);

    const QString& name() const { return name_; }

    // Asks for a new name, offering the current one. Cancel or an empty answer
    // keeps the name; a refused one is said and changes nothing.
    void choose(platform::ErrorTrap& trap);

private:
    platform::Desktop& desktop_;
    platform::SettingSaver& saver_;
    QString name_;
};

}  // namespace brindlewick::window
