#include "platform/error_trap.h"

#include <exception>
#include <utility>

#include "platform/native_path.h"

namespace brindlewick::platform {

ErrorTrap::ErrorTrap(Desktop& desktop, QStringView location, Interceptor intercept)
    : desktop_(desktop), location_(location.toString()), intercept_(std::move(intercept)) {}

bool ErrorTrap::step(int number, const std::function<void()>& action) {
    if (ended_) {
        return false;
    }
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        // Reported from the handler: a failure while reporting is not trapped again.
        report(number, error);
        return false;
    }
}

void ErrorTrap::report(int number, const std::exception& error) {
    if (ended_) {
        return;
    }
    QString description;
    if (const auto* application = dynamic_cast<const ApplicationError*>(&error)) {
        if (intercept_ && intercept_(*application)) {
            ended_ = true;
            return;
        }
        description = application->description();
    } else {
        // files::FileError's text already names the file, in its native bytes,
        // and the system's reason.
        description = PathFromNativeBytes(error.what());
    }
    ReportApplicationError(desktop_, location_, ReadableText(description), number);
}

bool ErrorTrap::test(int number, const std::function<bool()>& condition) {
    bool result = true;
    step(number, [&] { result = condition(); });
    return result && !ended_;
}

}  // namespace brindlewick::platform
