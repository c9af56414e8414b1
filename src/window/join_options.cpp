/*
 * Keeps the four join options in an array indexed by the Option enum. The values are read from the
 * settings store at construction and written back on each change. They are combined with a mode
 * and separator text into the engine's JoinSettings. The separator goes through escape parsing
 * only when InterpretEscapes is on, and an escape error stops settingsFor before any settings are
 * built.
 */
#include "window/join_options.h"

#include "platform/engine_boundary.h"
#include "platform/settings_keys.h"

using namespace Qt::StringLiterals;

namespace brindlewick::window {

namespace {

const platform::Setting& KeyOf(JoinOptions::Option option) {
    // The keys are in the same order as the Option enumerators, because the enum value itself
    // picks the key.
    static constexpr std::array<platform::Setting, 4> kKeys{
        platform::settings::kInterpretEscapes, platform::settings::kLfLineBreaks,
        platform::settings::kDropByteOrderMarks, platform::settings::kSkipEmptyLines};
    return kKeys[option];
}

}  // namespace

JoinOptions::JoinOptions(platform::SettingsStore& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
    for (const Option option : kAll) {
        // Only the exact text "1" turns an option on, so a missing or any other stored value
        // leaves it off.
        on_[option] = settings_.ReadSetting(KeyOf(option)) == u"1"_s;
    }
}

QString JoinOptions::caption(Option option) {
    switch (option) {
        case InterpretEscapes:
            return u"Interpret escapes in the separator"_s;
        case LfLineBreaks:
            return u"Write LF line breaks"_s;
        case DropByteOrderMarks:
            return u"Drop byte-order marks"_s;
        case SkipEmptyLines:
            return u"Skip empty lines"_s;
    }
    return {};
}

bool JoinOptions::isOn(Option option) const {
    return on_[option];
}

void JoinOptions::set(Option option, bool on) {
    // Setting an unchanged value neither signals nor writes.
    if (on_[option] == on) {
        return;
    }
    on_[option] = on;
    // The signal goes out before the write, so if the write throws, every view already shows the
    // new value.
    emit changed();
    settings_.WriteSetting(KeyOf(option).key.toString(), on ? u"1"_s : u"0"_s);
}

std::variant<std::string, join::EscapeError> JoinOptions::separatorBytes(
    const QString& text) const {
    const std::string bytes = platform::SeparatorBytes(text);
    if (!on_[InterpretEscapes]) {
        return bytes;
    }
    return join::ParseSeparatorEscapes(bytes);
}

std::variant<join::JoinSettings, join::EscapeError> JoinOptions::settingsFor(
    join::JoinMode mode, const QString& separator) const {
    auto bytes = separatorBytes(separator);
    if (auto* error = std::get_if<join::EscapeError>(&bytes)) {
        return *error;
    }
    join::JoinSettings settings;
    settings.mode = mode;
    settings.separator = std::get<std::string>(std::move(bytes));
    settings.lfLineBreaks = on_[LfLineBreaks];
    settings.dropByteOrderMark = on_[DropByteOrderMarks];
    settings.skipEmptyLines = on_[SkipEmptyLines];
    return settings;
}

}  // namespace brindlewick::window
