#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>
#include <stdexcept>

#include "platform/desktop.h"

namespace brindlewick::platform {

// Codes that let a procedure tell one failure from another.
inline constexpr int kInvalidArgumentCode = 5;
inline constexpr int kFileAccessCode = 75;
// The file dialog's names did not fit its buffer: too many files selected at once.
inline constexpr int kTooManyFilesCode = 20476;

// A failure with a description meant for the user and a code for the program.
class ApplicationError : public std::runtime_error {
public:
    ApplicationError(const QString& description, int code);

    const QString& description() const noexcept { return description_; }
    int code() const noexcept { return code_; }

private:
    QString description_;
    int code_;
};

// What every desktop throws when it cannot open a folder, a file or an address.
ApplicationError FolderNotOpenedError(const QString& path);
ApplicationError FileNotOpenedError(const QString& path);
ApplicationError AddressNotOpenedError(const QUrl& address);

// The text of the "Application Error" message for a failed step of a procedure.
QString ApplicationErrorText(QStringView location, const QString& description, int step);

// Shows that text as a warning and returns once the user has dismissed it.
void ReportApplicationError(Desktop& desktop, QStringView location, const QString& description,
                            int step);

}  // namespace brindlewick::platform
