// The window's start-up sequence. Each step carries the number the error
// message quotes, so a failure can be placed from a screenshot.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <optional>
#include <utility>
#include <vector>

#include "platform/application_error.h"
#include "platform/application_title.h"
#include "platform/engine_boundary.h"
#include "platform/error_locations.h"
#include "platform/error_trap.h"
#include "platform/product.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "window/form1.h"
#include "window/home_page.h"
#include "window/program_icon.h"
#include "window/skin.h"

using namespace Qt::StringLiterals;

namespace brindlewick::window {

using namespace platform;

namespace {

// A first start saves the record of the samples and both boxes' first values
// in one write of the settings, so it waits for the disk once, not three
// times. The steps below then find each value saved already; should this
// write fail, they save and report each one on their own, as they always have.
void SaveFirstValuesTogether(SettingsStore& settings, const filelist::SampleFiles& samples) {
    try {
        std::vector<std::pair<Setting, QString>> values;
        if (const std::optional<QString> snapshot = samples.SampleSnapshot()) {
            values.emplace_back(settings::kSnapshot, *snapshot);
        }
        values.emplace_back(settings::kSeparator, settings.ReadSetting(settings::kSeparator));
        values.emplace_back(settings::kResultsFolder,
                            settings.ReadSetting(settings::kResultsFolder));
        settings.WriteSettings(values);
    } catch (const ApplicationError&) {
        // Said by the step that meets it again.
    }
}

}  // namespace

void Form1::Form_Load() {
    ErrorTrap trap(services_.desktop, locations::kForm_Load);
    const QString& folder = services_.applicationFolder;

    trap.step(100, [&] { ApplySkin(*this, folder); });
    const QString handCursor = QDir(folder).filePath(u"HAND-M.CUR"_s);
    if (trap.test(104, [&] { return PathExists(handCursor); })) {
        trap.step(106, [&] {
            if (!pointer_.loadHandCursor(handCursor)) {
                throw ApplicationError(tr("The hand cursor %1 could not be loaded: it is not "
                                          "a cursor picture.")
                                           .arg(QDir::toNativeSeparators(handCursor)),
                                       kFileAccessCode);
            }
        });
    }
    // A home page the desktop cannot open is this step's failure.
    trap.step(108, [&] { OpenHomePageOccasionally(services_.desktop, services_.homePageDraw); });
    trap.step(110, [&] {
        setWindowTitle(kProductName.toString());
        setWindowIcon(ProgramIcon());
        SetApplicationTitle();
        if (services_.settings.ReadSetting(settings::kSnapshot).isEmpty()) {
            SaveFirstValuesTogether(services_.settings, *sampleFiles_);
        }
        if (services_.settings.ReadSetting(settings::kSnapshot).isEmpty()) {
            sampleFiles_->TakeSampleSnapshot();
        }
    });
    // Once more when the first record failed or found no samples.
    trap.step(126, [&] {
        if (services_.settings.ReadSetting(settings::kSnapshot).isEmpty()) {
            sampleFiles_->TakeSampleSnapshot();
        }
    });
    trap.step(128, [&] { fileList_.setColumnTitle(tr("File(s)")); });
    trap.step(130, [&] { listView_->setColumnWidth(0, twips_.x(6500)); });
    const QStringList modes = JoinModeCaptions();
    for (int i = 0; i < modes.size(); ++i) {
        trap.step(132 + 2 * i, [&] { combo1_->addItem(modes[i]); });
    }
    trap.step(140, [&] { combo1_->setCurrentIndex(0); });
    // Setting a box's text saves it, so after a first start both keys exist.
    trap.step(142, [&] {
        text1_->setText(services_.settings.ReadSetting(settings::kSeparator));
        text2_->setText(services_.settings.ReadSetting(settings::kResultsFolder));
    });
}

}  // namespace brindlewick::window
