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
    QString description;
    try {
        action();
        return true;
    } catch (const ApplicationError& error) {
        if (intercept_ && intercept_(error)) {
            ended_ = true;
            return false;
        }
        description = error.description();
    } catch (const std::exception& error) {
        // files::FileError's text already names the file, in its native bytes,
        // and the system's reason.
        description = PathFromNativeBytes(error.what());
    }
    // Outside the try: a failure while reporting is not trapped again.
    ReportApplicationError(desktop_, location_, ReadableText(description), number);
    return false;
}

bool ErrorTrap::test(int number, const std::function<bool()>& condition) {
    bool result = true;
    step(number, [&] { result = condition(); });
    return result && !ended_;
}

}  // namespace brindlewick::platform
