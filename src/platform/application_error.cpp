/*
 * Builds ApplicationError values whose descriptions are translated in one shared context and whose
 * codes tell the kind of failure. It also formats and shows the "Application Error" message
 * through a Desktop.
 */
#include "platform/application_error.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/product.h"

namespace brindlewick::platform {

// what() carries the description converted to std::string, while description() keeps the QString
// itself.
ApplicationError::ApplicationError(const QString& description, int code)
    : std::runtime_error(description.toStdString()), description_(description), code_(code) {}

// The folder and file errors share kFileAccessCode, so the code alone does not tell them apart;
// only the text does.
ApplicationError FolderNotOpenedError(const QString& path) {
    return ApplicationError(QCoreApplication::translate("brindlewick::platform::ApplicationError",
                                                        "The folder %1 could not be opened.")
                                .arg(QDir::toNativeSeparators(path)),
                            kFileAccessCode);
}

ApplicationError FileNotOpenedError(const QString& path) {
    return ApplicationError(QCoreApplication::translate("brindlewick::platform::ApplicationError",
                                                        "The file %1 could not be opened.")
                                .arg(QDir::toNativeSeparators(path)),
                            kFileAccessCode);
}

// An address that cannot be opened is reported with kInvalidArgumentCode, not the file-access
// code.
ApplicationError AddressNotOpenedError(const QUrl& address) {
    return ApplicationError(QCoreApplication::translate("brindlewick::platform::ApplicationError",
                                                        "The address %1 could not be opened.")
                                .arg(address.toString()),
                            kInvalidArgumentCode);
}

// The multi-argument arg fills %1 to %4 in order: the description, the location, the step and the
// support contact.
QString ApplicationErrorText(QStringView location, const QString& description, int step) {
    return QCoreApplication::translate("brindlewick::platform::ApplicationError",
                                       "%1\r\n%2at line %3\r\rPlease email screenshot of "
                                       "this message to %4")
        .arg(description, location, QString::number(step), kSupportEmail);
}

void ReportApplicationError(Desktop& desktop, QStringView location, const QString& description,
                            int step) {
    // The answer is not used, because a warning offers only one button.
    desktop.showMessage(ApplicationErrorText(location, description, step), MessageStyle::Warning,
                        QCoreApplication::translate("brindlewick::platform::ApplicationError",
                                                    "Application Error"));
}

}  // namespace brindlewick::platform
