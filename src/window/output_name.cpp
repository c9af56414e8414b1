#include "window/output_name.h"

#include "platform/settings_keys.h"

using namespace Qt::StringLiterals;

namespace brindlewick::window {

using namespace platform;

std::optional<QString> OutputNameRefusal(const QString& name) {
    if (name.trimmed().isEmpty()) {
        return u"The output file name cannot be empty or blank."_s;
    }
    const QString quoted = u"The output file name \""_s % name % u"\" cannot be used: "_s;
    if (name == u"."_s || name == u".."_s) {
        return QString(quoted % u"it names a folder, not a file."_s);
    }
    if (name.contains(u'/') || name.contains(u'\\')) {
        return QString(quoted %
                       u"a name holds no folder separator (/ or \\); the file is written in "
                       u"the results folder."_s);
    }
    if (name.contains(QChar(u'\0'))) {
        return QString(quoted % u"no file name can hold a NUL character."_s);
    }
    return std::nullopt;
}

OutputName::OutputName(Desktop& desktop, SettingsStore& settings, SettingSaver& saver)
    : desktop_(desktop), saver_(saver), name_(settings.ReadSetting(settings::kOutputName)) {}

void OutputName::choose(ErrorTrap& trap) {
    const QString answer = trap.get(
        100,
        [&] {
            return desktop_.askText(u"Name of the file each run writes in the results folder:"_s,
                                    u"Output File Name"_s, name_);
        },
        QString());
    if (trap.test(102, [&] { return answer.isEmpty(); })) {
        return;
    }
    if (const std::optional<QString> refusal = OutputNameRefusal(answer)) {
        trap.step(104, [&] { desktop_.showMessage(*refusal, MessageStyle::Warning); });
        return;
    }
    trap.step(106, [&] {
        name_ = answer;
        saver_.save(settings::kOutputName, name_);
    });
}

}  // namespace brindlewick::window
