#pragma once

#include <QLatin1StringView>
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <variant>

#include "join/join_mode.h"
#include "join/separator_escapes.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace brindlewick::platform {

// The count of modes 1 and 2 offered before the user gives one.
inline constexpr int kDefaultCount = 3;

// The four join options beyond the specified window, all off by default. The
// Options menu and the preview window show the same values; each change is
// saved at once and announced, so every view of them follows.
class JoinOptions final : public QObject {
    Q_OBJECT
public:
    enum Option { InterpretEscapes, LfLineBreaks, DropByteOrderMarks, SkipEmptyLines };

    // One row per option, in the order of the enum and the menus: where it is
    // saved and how the menus and the preview name it.
    struct Row {
        Option option;
        const Setting* setting;
        QLatin1StringView caption;
    };
    static constexpr std::array kRows{
        Row{InterpretEscapes, &settings::kInterpretEscapes,
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions",
                                                "Interpret escapes in the separator"))},
        Row{LfLineBreaks, &settings::kLfLineBreaks,
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Write LF line breaks"))},
        Row{DropByteOrderMarks, &settings::kDropByteOrderMarks,
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Drop byte-order marks"))},
        Row{SkipEmptyLines, &settings::kSkipEmptyLines,
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Skip empty lines"))},
    };
    static constexpr auto kAll = [] {
        std::array<Option, kRows.size()> all{};
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            all[i] = kRows[i].option;
        }
        return all;
    }();

    explicit JoinOptions(SettingsStore& settings, QObject* parent = nullptr);

    static QString caption(Option option);

    bool isOn(Option option) const;
    // Saves the value at once; when the store refuses, says why. The value
    // changes and is announced either way, so the views agree.
    std::optional<QString> set(Option option, bool on);

    // Mode, separator and options; the count is the caller's.
    std::variant<join::JoinSettings, join::EscapeError> settingsFor(join::JoinMode mode,
                                                                    const QString& separator) const;

signals:
    void changed();

private:
    // The separator's bytes as the engine appends them: the text's UTF-8, or,
    // with escapes on, what its escapes stand for (an error names a bad one).
    std::variant<std::string, join::EscapeError> separatorBytes(const QString& text) const;

    SettingsStore& settings_;
    std::array<bool, kRows.size()> on_{};
};

}  // namespace brindlewick::platform
