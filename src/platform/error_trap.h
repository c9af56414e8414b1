#pragma once

#include <QString>
#include <QStringView>
#include <exception>
#include <functional>

#include "platform/application_error.h"
#include "platform/desktop.h"

namespace brindlewick::platform {

// The common trap of a procedure whose steps are numbered 100, 102, ...: a
// failing step is reported with the procedure's location and the step's
// number, and the procedure goes on with its next step.
class ErrorTrap {
public:
    // Takes a failure over before the common message; returning true ends the
    // procedure without that message.
    using Interceptor = std::function<bool(const ApplicationError&)>;

    ErrorTrap(Desktop& desktop, QStringView location, Interceptor intercept = {});
    virtual ~ErrorTrap() = default;
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Runs one step. Any std::exception (ApplicationError, files::FileError, ...)
    // is reported. Returns false when the step failed or the procedure has ended.
    // Virtual so that tests can watch which numbered steps a procedure takes.
    virtual bool step(int number, const std::function<void()>& action);

    // Reports a failure the procedure already caught as that of step `number`,
    // the same way a failing step is reported; nothing once it has ended.
    void report(int number, const std::exception& error);

    // A step that computes a value: the value, or `fallback` when the step
    // failed, so values leave a numbered step by return. With QStringBuilder on,
    // a lambda that concatenates must say it returns QString, or it returns a
    // builder over temporaries that are gone.
    template <typename T, typename Compute>
    T get(int number, const Compute& compute, T fallback) {
        step(number, [&] { fallback = compute(); });
        return fallback;
    }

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

}  // namespace brindlewick::platform
