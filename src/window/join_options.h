#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <string>
#include <variant>

#include "join/join_mode.h"
#include "join/separator_escapes.h"
#include "platform/settings_store.h"

namespace brindlewick::window {

// The four join options beyond the specified window, all off by default. The
// Options menu and the preview window show the same values; each change is
// saved at once and announced, so every view of them follows.
class JoinOptions final : public QObject {
    Q_OBJECT
public:
    enum Option { InterpretEscapes, LfLineBreaks, DropByteOrderMarks, SkipEmptyLines };
    static constexpr std::array<Option, 4> kAll{InterpretEscapes, LfLineBreaks, DropByteOrderMarks,
                                                SkipEmptyLines};

    explicit JoinOptions(platform::SettingsStore& settings, QObject* parent = nullptr);

    static QString caption(Option option);

    bool isOn(Option option) const;
    // Saves the value at once; throws ApplicationError when the store refuses.
    // The value changes and is announced either way, so the views agree.
    void set(Option option, bool on);

    // The separator's bytes as the engine appends them: the text's UTF-8, or,
    // with escapes on, what its escapes stand for (an error names a bad one).
    std::variant<std::string, join::EscapeError> separatorBytes(const QString& text) const;
    // Mode, separator and options; the count is the caller's.
    std::variant<join::JoinSettings, join::EscapeError> settingsFor(join::JoinMode mode,
                                                                    const QString& separator) const;

signals:
    void changed();

private:
    platform::SettingsStore& settings_;
    std::array<bool, 4> on_{};
};

}  // namespace brindlewick::window
