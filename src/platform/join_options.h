#pragma once

#include <QLatin1StringView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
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

// The join options beyond the specified window, all off by default. The
// Options menu and the preview window show the same values; each change is
// saved at once and announced, so every view of them follows.
class JoinOptions final : public QObject {
    Q_OBJECT
public:
    // The options that are on or off. The item options apply to the line
    // modes only (0, 1 and 3); the others to every mode.
    enum Option {
        InterpretEscapes,
        LfLineBreaks,
        DropByteOrderMarks,
        SkipEmptyLines,
        ConvertUtf16,
        SeparatorBetween,
        TrimItems,
        UniqueItems,
    };
    // The options that hold a text; empty is off.
    enum Text { Quote, Prefix, Suffix, Header };

    // One row per option, in the order of the enum and the menus: where it is
    // saved, how the menus name it, how the preview's status line names it
    // when it is on, and whether it is an item option. The preview shows the
    // options without a short name as boxes of their own instead.
    struct Row {
        Option option;
        const Setting* setting;
        QLatin1StringView caption;
        QLatin1StringView shortName;
        bool itemOption;
    };
    static constexpr std::array kRows{
        Row{InterpretEscapes, &settings::kInterpretEscapes,
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions",
                                                "Interpret escapes in the separator")),
            QLatin1StringView(), false},
        Row{LfLineBreaks, &settings::kLfLineBreaks,
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Write LF line breaks")),
            QLatin1StringView(), false},
        Row{DropByteOrderMarks, &settings::kDropByteOrderMarks,
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Drop byte-order marks")),
            QLatin1StringView(), false},
        Row{SkipEmptyLines, &settings::kSkipEmptyLines,
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Skip empty lines")),
            QLatin1StringView(), false},
        Row{ConvertUtf16, &settings::kConvertUtf16,
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Convert UTF-16 inputs")),
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "UTF-16 converted")),
            false},
        Row{SeparatorBetween, &settings::kSeparatorBetween,
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions",
                                                "Separator only between items")),
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "separator between items")),
            true},
        Row{TrimItems, &settings::kTrimItems,
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Trim spaces and tabs")),
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "trimmed")),
            true},
        Row{UniqueItems, &settings::kUniqueItems,
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Drop repeated items")),
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "unique")),
            true},
    };
    static constexpr auto kAll = [] {
        std::array<Option, kRows.size()> all{};
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            all[i] = kRows[i].option;
        }
        return all;
    }();

    // The same for the texts, with the question that asks for one.
    struct TextRow {
        Text text;
        const Setting* setting;
        const char* caption;  // UTF-8: it holds an ellipsis
        QLatin1StringView prompt;
        QLatin1StringView shortName;
        bool itemOption;
    };
    static constexpr std::array kTextRows{
        TextRow{
            Quote, &settings::kQuote,
            QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Quote Items…"),
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions",
                                  "The one character to put around each item (one inside it is "
                                  "doubled):")),
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "quoted")),
            true},
        TextRow{
            Prefix, &settings::kPrefix,
            QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Item Prefix…"),
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions",
                                                "The text to write before each item:")),
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "prefix")),
            true},
        TextRow{
            Suffix, &settings::kSuffix,
            QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Item Suffix…"),
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions",
                                                "The text to write after each item:")),
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "suffix")),
            true},
        TextRow{
            Header, &settings::kHeader,
            QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "Header Line…"),
            QLatin1StringView(
                QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions",
                                  "The line to write before each file ({name} is its name, "
                                  "{path} its path):")),
            QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::JoinOptions", "header")),
            false},
    };
    static constexpr auto kAllTexts = [] {
        std::array<Text, kTextRows.size()> all{};
        for (std::size_t i = 0; i < kTextRows.size(); ++i) {
            all[i] = kTextRows[i].text;
        }
        return all;
    }();

    // Why the settings cannot be made: a text that cannot be used, in words
    // that name the option and the reason.
    struct Refusal {
        QString message;
    };

    explicit JoinOptions(SettingsStore& settings, QObject* parent = nullptr);

    static QString caption(Option option);
    static QString caption(Text text);
    // Whether the option has any effect in the mode: the item options need lines.
    static bool appliesTo(Option option, join::JoinMode mode);
    static bool appliesTo(Text text, join::JoinMode mode);

    bool isOn(Option option) const;
    // Saves the value at once; when the store refuses, says why. The value
    // changes and is announced either way, so the views agree.
    std::optional<QString> set(Option option, bool on);

    QString text(Text text) const;
    // Why the text cannot be that option's with the options as they are (a
    // quote of more than one character, an escape that cannot be read).
    std::optional<QString> refusal(Text text, const QString& value) const;
    // As set(): saved at once, announced, and a refused save said. The
    // caller checks refusal() first.
    std::optional<QString> setText(Text text, const QString& value);

    // The options on in the mode, in the status line's short words (those
    // that have them).
    QStringList onInWords(join::JoinMode mode) const;

    // Mode, separator and options; the count is the caller's. Options that
    // do not apply to the mode are left out, as the menus grey them.
    std::variant<join::JoinSettings, join::EscapeError, Refusal> settingsFor(
        join::JoinMode mode, const QString& separator) const;

signals:
    void changed();

private:
    // The separator's bytes as the engine appends them: the text's UTF-8, or,
    // with escapes on, what its escapes stand for (an error names a bad one).
    std::variant<std::string, join::EscapeError> separatorBytes(const QString& text) const;
    // A text option's bytes, or why they cannot be used.
    std::variant<std::string, QString> textBytes(Text text, const QString& value) const;

    SettingsStore& settings_;
    std::array<bool, kRows.size()> on_{};
    std::array<QString, kTextRows.size()> texts_{};
};

}  // namespace brindlewick::platform
