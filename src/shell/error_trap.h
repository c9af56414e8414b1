#pragma once

#include <QString>
#include <QStringView>
#include <functional>

#include "shell/application_error.h"
#include "shell/desktop.h"

namespace brindlewick::shell {

// The common trap of a procedure whose steps are numbered 100, 102, ...: a
// failing step is reported with the procedure's location and the step's
// number, and the procedure goes on with its next step.
class ErrorTrap {
public:
    // Takes a failure over before the common message; returning true ends the
    // procedure without that message.
    using Interceptor = std::function<bool(const ApplicationError&)>;

    ErrorTrap(Desktop& desktop, QStringView location, Interceptor intercept = {});

    // Runs one step. Any std::exception (ApplicationError, join::FileError, ...)
    // is reported. Returns false when the step failed or the procedure has ended.
    bool step(int number, const std::function<void()>& action);

    // A step that tests a condition. A failed test counts as true, because the
    // procedure resumes with the first statement of the then-branch.
    bool test(int number, const std::function<bool()>& condition);

    // True once an interceptor has ended the procedure; later steps do nothing.
    bool ended() const { return ended_; }

private:
    Desktop& desktop_;
    QString location_;
    Interceptor intercept_;
    bool ended_ = false;
};

}  // namespace brindlewick::shell
