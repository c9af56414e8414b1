/*
 * Keeps the on/off join options and the text options. They are read from the settings store at
 * construction, and each change is saved at once and signalled through changed(). The row tables
 * are indexed by the enum values and drive loading, captions and status-line words. settingsFor
 * combines the current state with a mode and a separator into join::JoinSettings. It turns the
 * texts into bytes through textBytes, the same check refusal() uses. It runs that check again
 * because the escapes option may have changed since a text was set.
 */
#include "platform/join_options.h"

#include <QCoreApplication>

#include "join/utf8.h"
#include "platform/engine_boundary.h"
#include "platform/setting_saver.h"

using namespace Qt::StringLiterals;

namespace brindlewick::platform {

// Each row sits at its option's index, so an option finds its row directly.
static_assert([] {
    // on_, texts_ and kRows[option] are all indexed by enum value, so a row moved out of enum
    // order fails the build.
    for (std::size_t i = 0; i < JoinOptions::kRows.size(); ++i) {
        if (std::size_t(JoinOptions::kRows[i].option) != i) {
            return false;
        }
    }
    return true;
}());
static_assert([] {
    for (std::size_t i = 0; i < JoinOptions::kTextRows.size(); ++i) {
        if (std::size_t(JoinOptions::kTextRows[i].text) != i) {
            return false;
        }
    }
    return true;
}());

namespace {

QString Translate(const char* text) {
    return QCoreApplication::translate("brindlewick::platform::JoinOptions", text);
}

// One UTF-8 character, or one byte that is none, as the engine quotes with.
bool IsOneCharacter(const std::string& bytes) {
    // This is true only when the sequence length read at the first byte equals the whole size, so
    // "ab" or two multibyte characters fail.
    return !bytes.empty() &&
           join::Utf8SequenceLength(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    bytes.size(), true) == bytes.size();
}

// "the prefix of each item" -> "The prefix of each item".
QString Sentence(const QString& words) {
    QString text = words;
    if (!text.isEmpty()) {
        // Only the first UTF-16 unit is uppercased.
        text[0] = text[0].toUpper();
    }
    return text;
}

}  // namespace

JoinOptions::JoinOptions(SettingsStore& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
    for (const Option option : kAll) {
        // Only "1" reads as on; any other stored text reads as off.
        on_[option] = settings_.ReadSetting(*kRows[option].setting) == u"1"_s;
    }
    for (const Text text : kAllTexts) {
        texts_[text] = settings_.ReadSetting(*kTextRows[text].setting);
    }
}

QString JoinOptions::caption(Option option) {
    return tr(kRows[option].caption.data());
}

QString JoinOptions::caption(Text text) {
    return Translate(kTextRows[text].caption);
}

bool JoinOptions::appliesTo(Option option, join::JoinMode mode) {
    // For example, TrimItems is an item option, so it has no effect in AfterEveryXCharacters,
    // while InterpretEscapes applies in every mode.
    return !kRows[option].itemOption || mode != join::JoinMode::AfterEveryXCharacters;
}

bool JoinOptions::appliesTo(Text text, join::JoinMode mode) {
    return !kTextRows[text].itemOption || mode != join::JoinMode::AfterEveryXCharacters;
}

bool JoinOptions::isOn(Option option) const {
    return on_[option];
}

std::optional<QString> JoinOptions::set(Option option, bool on) {
    // An unchanged value emits nothing and saves nothing.
    if (on_[option] == on) {
        return std::nullopt;
    }
    on_[option] = on;
    emit changed();
    return TrySaveSetting(settings_, *kRows[option].setting, on ? u"1"_s : u"0"_s);
}

QString JoinOptions::text(Text text) const {
    return texts_[text];
}

std::variant<std::string, QString> JoinOptions::textBytes(Text text, const QString& value) const {
    // The quote check runs after the escapes are read. With escapes on, a value whose escape
    // stands for one character therefore passes, even though its text is longer.
    std::string bytes = SeparatorBytes(value);
    if (on_[InterpretEscapes]) {
        auto read = join::ParseSeparatorEscapes(bytes);
        if (const auto* error = std::get_if<join::EscapeError>(&read)) {
            // The message names the option by its setting's name, translated in the Setting
            // context and capitalised by Sentence.
            return QCoreApplication::translate("brindlewick::platform::JoinOptions",
                                               "%1 holds an escape that cannot be used: %2.")
                .arg(Sentence(QCoreApplication::translate("brindlewick::platform::Setting",
                                                          kTextRows[text].setting->name.data())),
                     EscapeErrorMessage(*error));
        }
        bytes = std::get<std::string>(std::move(read));
    }
    // An empty quote passes, because empty means off.
    if (text == Quote && !bytes.empty() && !IsOneCharacter(bytes)) {
        return QCoreApplication::translate("brindlewick::platform::JoinOptions",
                                           "The quote character must be one character, not \"%1\".")
            .arg(value);
    }
    return bytes;
}

std::optional<QString> JoinOptions::refusal(Text text, const QString& value) const {
    // Only the message matters here; the bytes are dropped.
    auto bytes = textBytes(text, value);
    if (auto* message = std::get_if<QString>(&bytes)) {
        return std::move(*message);
    }
    return std::nullopt;
}

std::optional<QString> JoinOptions::setText(Text text, const QString& value) {
    if (texts_[text] == value) {
        return std::nullopt;
    }
    texts_[text] = value;
    emit changed();
    return TrySaveSetting(settings_, *kTextRows[text].setting, value);
}

QStringList JoinOptions::onInWords(join::JoinMode mode) const {
    QStringList words;
    for (const Option option : kAll) {
        // Options first, then texts. Options without a short name are skipped because the preview
        // shows them as their own boxes.
        if (on_[option] && appliesTo(option, mode) && !kRows[option].shortName.isEmpty()) {
            words << Translate(kRows[option].shortName.data());
        }
    }
    for (const Text text : kAllTexts) {
        if (!texts_[text].isEmpty() && appliesTo(text, mode)) {
            words << Translate(kTextRows[text].shortName.data());
        }
    }
    return words;
}

std::variant<std::string, join::EscapeError> JoinOptions::separatorBytes(
    const QString& text) const {
    const std::string bytes = SeparatorBytes(text);
    if (!on_[InterpretEscapes]) {
        return bytes;
    }
    return join::ParseSeparatorEscapes(bytes);
}

std::variant<join::JoinSettings, join::EscapeError, JoinOptions::Refusal> JoinOptions::settingsFor(
    join::JoinMode mode, const QString& separator) const {
    auto bytes = separatorBytes(separator);
    // A bad separator escape is returned before any text option is checked, so it takes precedence
    // over a Refusal.
    if (auto* error = std::get_if<join::EscapeError>(&bytes)) {
        return *error;
    }
    join::JoinSettings settings;
    settings.mode = mode;
    settings.separator = std::get<std::string>(std::move(bytes));
    settings.lfLineBreaks = on_[LfLineBreaks];
    settings.dropByteOrderMark = on_[DropByteOrderMarks];
    settings.skipEmptyLines = on_[SkipEmptyLines];
    settings.convertUtf16 = on_[ConvertUtf16];
    // Item options outside their modes keep JoinSettings' own defaults.
    if (appliesTo(SeparatorBetween, mode)) {
        settings.separatorBetween = on_[SeparatorBetween];
        settings.trim = on_[TrimItems];
        settings.unique = on_[UniqueItems];
    }
    for (const Text text : kAllTexts) {
        // An empty text is off, and a text that does not apply is skipped, so an unusable quote
        // does not refuse AfterEveryXCharacters.
        if (texts_[text].isEmpty() || !appliesTo(text, mode)) {
            continue;
        }
        // The first unusable text ends the call with a Refusal, and later texts are not checked.
        auto read = textBytes(text, texts_[text]);
        if (auto* message = std::get_if<QString>(&read)) {
            return Refusal{std::move(*message)};
        }
        std::string bytes = std::get<std::string>(std::move(read));
        // Each Text has a case; a new Text needs one here, or its bytes are dropped.
        switch (text) {
            case Quote:
                settings.quote = std::move(bytes);
                break;
            case Prefix:
                settings.prefix = std::move(bytes);
                break;
            case Suffix:
                settings.suffix = std::move(bytes);
                break;
            case Header:
                settings.header = std::move(bytes);
                break;
        }
    }
    return settings;
}

}  // namespace brindlewick::platform
