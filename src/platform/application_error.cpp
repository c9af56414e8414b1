#include "platform/application_error.h"

#include <QDir>

#include "platform/product.h"

namespace brindlewick::platform {

ApplicationError::ApplicationError(const QString& description, int code)
    : std::runtime_error(description.toStdString()), description_(description), code_(code) {}

ApplicationError FolderNotOpenedError(const QString& path) {
    return ApplicationError(
        u"The folder " % QDir::toNativeSeparators(path) % u" could not be opened.",
        kFileAccessCode);
}

ApplicationError FileNotOpenedError(const QString& path) {
    return ApplicationError(
        u"The file " % QDir::toNativeSeparators(path) % u" could not be opened.", kFileAccessCode);
}

ApplicationError AddressNotOpenedError(const QUrl& address) {
    return ApplicationError(u"The address " % address.toString() % u" could not be opened.",
                            kInvalidArgumentCode);
}

QString ApplicationErrorText(QStringView location, const QString& description, int step) {
    return description % u"\r\n" % location % u"at line " % QString::number(step) % u"\r\r" %
           u"Please email screenshot of this message to " % kSupportEmail;
}

void ReportApplicationError(Desktop& desktop, QStringView location, const QString& description,
                            int step) {
    desktop.showMessage(ApplicationErrorText(location, description, step), MessageStyle::Warning,
                        QStringLiteral("Application Error"));
}

}  // namespace brindlewick::platform
