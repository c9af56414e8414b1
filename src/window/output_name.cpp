/*
 * Checks a candidate output file name and lets the user choose one through the desktop layer,
 * saving it through the setting saver. The checks run in order: blank, dot name, folder separator,
 * then NUL. A name with several problems gets only the first message. Each message is a translated
 * sentence with the name filled into %1. choose runs each step under the caller's trap, and the
 * stored name changes only once the answer passes the check.
 */
#include "window/output_name.h"

#include <QCoreApplication>

#include "platform/settings_keys.h"

using namespace Qt::StringLiterals;

namespace brindlewick::window {

namespace {
// This must match the context given to QT_TRANSLATE_NOOP below, or the marked texts would not be
// found when translated.
constexpr char kContext[] = "brindlewick::window::OutputName";
}  // namespace

using namespace platform;

std::optional<QString> OutputNameRefusal(const QString& name) {
    // A name of spaces only, such as "  ", trims to empty and is refused here, ahead of the other
    // checks.
    if (name.trimmed().isEmpty()) {
        return QCoreApplication::translate("brindlewick::window::OutputName",
                                           "The output file name cannot be empty or blank.");
    }
    // One sentence each, so a translation can order its parts freely.
    const auto refused = [&name](const char* text) {
        // QT_TRANSLATE_NOOP only marks the texts; the lookup happens here, and the translated
        // sentence then gets the name in place of %1.
        return QCoreApplication::translate(kContext, text).arg(name);
    };
    if (name == u"."_s || name == u".."_s) {
        return refused(QT_TRANSLATE_NOOP(
            "brindlewick::window::OutputName",
            "The output file name \"%1\" cannot be used: it names a folder, not a file."));
    }
    // Both separators are refused on every system, so "a\b.txt" is refused on Linux too.
    if (name.contains(u'/') || name.contains(u'\\')) {
        return refused(QT_TRANSLATE_NOOP("brindlewick::window::OutputName",
                                         "The output file name \"%1\" cannot be used: a name "
                                         "holds no folder separator (/ or \\); the file is "
                                         "written in the results folder."));
    }
    if (name.contains(QChar(u'\0'))) {
        return refused(QT_TRANSLATE_NOOP("brindlewick::window::OutputName",
                                         "The output file name \"%1\" cannot be used: no file "
                                         "name can hold a NUL character."));
    }
    return std::nullopt;
}

OutputName::OutputName(Desktop& desktop, SettingsStore& settings, SettingSaver& saver)
    : desktop_(desktop), saver_(saver), name_(settings.ReadSetting(settings::kOutputName)) {}

void OutputName::choose(ErrorTrap& trap) {
    const QString answer = trap.get(
        100,
        [&] {
            return desktop_.askText(
                QCoreApplication::translate(
                    "brindlewick::window::OutputName",
                    "Name of the file each run writes in the results folder:"),
                QCoreApplication::translate("brindlewick::window::OutputName", "Output File Name"),
                name_);
        },
        QString());
    // An empty answer ends the choice here and leaves the current name as it is.
    if (trap.test(102, [&] { return answer.isEmpty(); })) {
        return;
    }
    if (const std::optional<QString> refusal = OutputNameRefusal(answer)) {
        trap.step(104, [&] { desktop_.showMessage(*refusal, MessageStyle::Warning); });
        return;
    }
    // The new name is assigned and saved inside the same trap step, after the refusal check has
    // passed.
    trap.step(106, [&] {
        name_ = answer;
        saver_.save(settings::kOutputName, name_);
    });
}

}  // namespace brindlewick::window
