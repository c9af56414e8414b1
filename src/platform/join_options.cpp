#include "platform/join_options.h"

#include "platform/engine_boundary.h"
#include "platform/setting_saver.h"

using namespace Qt::StringLiterals;

namespace brindlewick::platform {

// Each row sits at its option's index, so an option finds its row directly.
static_assert([] {
    for (std::size_t i = 0; i < JoinOptions::kRows.size(); ++i) {
        if (std::size_t(JoinOptions::kRows[i].option) != i) {
            return false;
        }
    }
    return true;
}());

JoinOptions::JoinOptions(SettingsStore& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
    for (const Option option : kAll) {
        on_[option] = settings_.ReadSetting(*kRows[option].setting) == u"1"_s;
    }
}

QString JoinOptions::caption(Option option) {
    return tr(kRows[option].caption.data());
}

bool JoinOptions::isOn(Option option) const {
    return on_[option];
}

std::optional<QString> JoinOptions::set(Option option, bool on) {
    if (on_[option] == on) {
        return std::nullopt;
    }
    on_[option] = on;
    emit changed();
    return TrySaveSetting(settings_, *kRows[option].setting, on ? u"1"_s : u"0"_s);
}

std::variant<std::string, join::EscapeError> JoinOptions::separatorBytes(
    const QString& text) const {
    const std::string bytes = SeparatorBytes(text);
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

}  // namespace brindlewick::platform
