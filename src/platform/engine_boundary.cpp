/*
 * Converts between Qt's types and the engine's. Separators and counts become UTF-8 strings, and
 * paths become wide strings on Windows or exact bytes elsewhere. Captions and escape reasons stay
 * in English in the engine; they are marked for lupdate here and translated by their English text
 * at run time.
 */
#include "platform/engine_boundary.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <iterator>
#include <string>
#include <string_view>

#include "join/count.h"
#include "join/join_mode.h"
#include "join/separator_escapes.h"
#include "platform/native_path.h"

namespace brindlewick::platform {

std::string SeparatorBytes(const QString& separator) {
    return separator.toStdString();
}

std::filesystem::path EnginePath(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(NativePathBytes(path));
#endif
}

QString PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    return QDir::toNativeSeparators(QString::fromStdWString(path.native()));
#else
    return PathFromNativeBytes(path.native());
#endif
}

std::optional<std::int32_t> CountOfText(const QString& text) {
    return join::ParseCount(text.toStdString());
}

namespace {

// Must match the context given in QT_TRANSLATE_NOOP below, or the lookup in EscapeErrorMessage
// finds no translation.
constexpr char kEscapeContext[] = "brindlewick::platform::EscapeError";

// The engine's own words for a bad escape, so lupdate finds them; the engine
// has no Qt and gives them in English.
[[maybe_unused]] constexpr const char* kEscapeReasons[] = {
    QT_TRANSLATE_NOOP("brindlewick::platform::EscapeError",
                      "a backslash at the end; \\\\ writes one"),
    QT_TRANSLATE_NOOP("brindlewick::platform::EscapeError", "\\x takes exactly two hex digits"),
    QT_TRANSLATE_NOOP("brindlewick::platform::EscapeError",
                      "\\u takes 1 to 6 hex digits in braces"),
    QT_TRANSLATE_NOOP("brindlewick::platform::EscapeError", "not a Unicode scalar value"),
    QT_TRANSLATE_NOOP("brindlewick::platform::EscapeError",
                      "use \\t, \\n, \\r, \\\\, \\xHH or \\u{H...}"),
};

// The same for the captions of the join modes.
constexpr const char* kModeCaptions[] = {
    QT_TRANSLATE_NOOP("brindlewick::platform::JoinMode", "Join all lines into one long line"),
    QT_TRANSLATE_NOOP("brindlewick::platform::JoinMode", "Join every x number of lines"),
    QT_TRANSLATE_NOOP("brindlewick::platform::JoinMode", "Join after every x characters"),
    QT_TRANSLATE_NOOP("brindlewick::platform::JoinMode", "Join until every blank line"),
};
// The two asserts tie the captions to the engine's modes in count and in order, so a caption
// changed on either side fails the build rather than going untranslated.
static_assert(std::size(kModeCaptions) == join::kJoinModes.size());
static_assert([] {
    for (std::size_t i = 0; i < join::kJoinModes.size(); ++i) {
        if (std::string_view(kModeCaptions[i]) != join::kJoinModes[i].caption) {
            return false;
        }
    }
    return true;
}());

}  // namespace

QString EscapeErrorMessage(const join::EscapeError& error) {
    // The reason is looked up by its English text; one without a translation is shown as it
    // stands.
    return QCoreApplication::translate("brindlewick::platform::EscapeError",
                                       "invalid escape \"%1\" at position %2 (%3)")
        .arg(QString::fromStdString(error.escape), QString::number(error.position),
             QCoreApplication::translate(kEscapeContext, error.reason.c_str()));
}

std::optional<join::JoinMode> JoinModeAtIndex(int index) {
    return join::JoinModeAt(index);
}

QStringList JoinModeCaptions() {
    QStringList captions;
    for (const join::JoinModeInfo& mode : join::kJoinModes) {
        // The caption is copied into a std::string to get the terminating null that translate
        // needs.
        captions << QCoreApplication::translate("brindlewick::platform::JoinMode",
                                                std::string(mode.caption).c_str());
    }
    return captions;
}

}  // namespace brindlewick::platform
