/*
 * Each request first appends a DesktopCall to `calls`, then a dialog takes the oldest answer from
 * its own queue, while opening and copying only record and fail for targets marked as refused. A
 * dialog whose queue is empty fails the running test and throws std::logic_error, so the caller
 * never gets an answer the test did not script. The hooks run after their call is recorded, so a
 * test acting inside them already sees that call in `calls`.
 */
#include "support/fake_desktop.h"

#include <QtTest>
#include <stdexcept>

#include "platform/application_error.h"

namespace brindlewick::testing {

using namespace platform;

using Kind = DesktopCall::Kind;

// Every answer type has a queue of its own, dequeued first in, first out, so answers come back in
// the order the test scripted them. qFail only records the failure; the throw is what stops the
// code under test from going on.
template <typename Answer>
Answer FakeDesktop::next(QQueue<Answer>& answers, const QString& what) {
    if (answers.isEmpty()) {
        const QByteArray message = "unscripted " + what.toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        throw std::logic_error(message.toStdString());
    }
    return answers.dequeue();
}

// Keeps the order of `calls`; gives an empty list when no call has the kind.
QList<DesktopCall> FakeDesktop::callsOf(Kind kind) const {
    QList<DesktopCall> matching;
    for (const DesktopCall& call : calls) {
        if (call.kind == kind) {
            matching.append(call);
        }
    }
    return matching;
}

MessageAnswer FakeDesktop::showMessage(const QString& text, MessageStyle style,
                                       const QString& title) {
    calls.append({Kind::Message, text, title, style, {}});
    // The hook runs before an answer is taken, so a test can look at the window while the box is
    // still open; an unscripted message fails only after the hook has run.
    if (duringMessage) {
        duringMessage();
    }
    return next(messageAnswers_, u"message box: " + text);
}

QString FakeDesktop::askText(const QString& prompt, const QString& title,
                             const QString& defaultText) {
    calls.append({Kind::AskText, prompt, title, {}, defaultText});
    return next(textAnswers_, u"input box: " + prompt);
}

QStringList FakeDesktop::chooseFiles(const QString& title, const QString& filter) {
    calls.append({Kind::ChooseFiles, filter, title, {}, {}});
    // A set failure is used once and cleared before the throw, so the next file dialog answers
    // from the queue again. Any queued answer stays in place for that later call.
    if (filesFailure_) {
        const ApplicationError error = *filesFailure_;
        filesFailure_.reset();
        throw error;
    }
    return next(fileAnswers_, u"file dialog: " + title);
}

QString FakeDesktop::chooseFolder(const QString& title, const QString& startFolder) {
    calls.append({Kind::ChooseFolder, {}, title, {}, startFolder});
    return next(folderAnswers_, u"folder picker: " + title);
}

QString FakeDesktop::chooseSaveFile(const QString& title, const QString& filter) {
    calls.append({Kind::ChooseSaveFile, filter, title, {}, {}});
    return next(saveFileAnswers_, u"save dialog: " + title);
}

void FakeDesktop::openFolder(const QString& path) {
    calls.append({Kind::OpenFolder, path, {}, {}, {}});
    // The call is recorded even when it is refused. A target is refused only if it matches the
    // text given to refuseToOpen exactly.
    if (refused_.contains(path)) {
        throw FolderNotOpenedError(path);
    }
}

void FakeDesktop::openAddress(const QUrl& address) {
    calls.append({Kind::OpenAddress, address.toString(), {}, {}, {}});
    // Matched on the string form of the address, the same text the call records, so refuseToOpen
    // must be given the address as toString() writes it.
    if (refused_.contains(address.toString())) {
        throw AddressNotOpenedError(address);
    }
}

void FakeDesktop::openFile(const QString& path) {
    calls.append({Kind::OpenFile, path, {}, {}, {}});
    if (refused_.contains(path)) {
        throw FileNotOpenedError(path);
    }
}

void FakeDesktop::copyText(const QString& text) {
    calls.append({Kind::CopyText, text, {}, {}, {}});
}

void FakeDesktop::processEvents() {
    calls.append({Kind::ProcessEvents, {}, {}, {}, {}});
    if (duringProcessEvents) {
        duringProcessEvents();
    }
}

}  // namespace brindlewick::testing
