#pragma once

#include <QList>
#include <QQueue>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/application_error.h"
#include "platform/desktop.h"

namespace brindlewick::testing {

using platform::ApplicationError;
using platform::Desktop;
using platform::MessageAnswer;
using platform::MessageStyle;

// One request made of the desktop; fields a kind does not use stay empty.
struct DesktopCall {
    enum class Kind {
        Message,
        AskText,
        ChooseFiles,
        ChooseFolder,
        OpenFolder,
        OpenAddress,
        ProcessEvents,
        ChooseSaveFile,
        OpenFile,
        CopyText
    };

    Kind kind;
    QString text;  // message text, prompt, filter, opened folder, file or address, copied text
    QString title;
    MessageStyle style = MessageStyle::Ok;
    QString defaultText;  // input box default or folder picker start folder
};

// A scripted desktop: records every call and answers dialogs from queues the
// test fills. A dialog without a scripted answer fails the running test and
// throws, so a test can neither block on it nor pass by accident.
class FakeDesktop final : public Desktop {
public:
    void answerMessage(MessageAnswer answer) { messageAnswers_.enqueue(answer); }
    void answerText(const QString& text) { textAnswers_.enqueue(text); }
    void answerFiles(const QStringList& files) { fileAnswers_.enqueue(files); }
    void answerFolder(const QString& folder) { folderAnswers_.enqueue(folder); }
    void answerSaveFile(const QString& file) { saveFileAnswers_.enqueue(file); }
    // The next file dialog fails with this error instead of answering.
    void failFiles(const ApplicationError& error) { filesFailure_ = error; }
    // Opening this folder, file or address (as a call's text records it) fails the
    // way QtDesktop fails; every other opening succeeds.
    void refuseToOpen(const QString& target) { refused_.insert(target); }

    QList<DesktopCall> callsOf(DesktopCall::Kind kind) const;
    int processEventsCount() const { return int(callsOf(DesktopCall::Kind::ProcessEvents).size()); }

    MessageAnswer showMessage(const QString& text, MessageStyle style,
                              const QString& title = {}) override;
    QString askText(const QString& prompt, const QString& title,
                    const QString& defaultText) override;
    QStringList chooseFiles(const QString& title, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& startFolder) override;
    QString chooseSaveFile(const QString& title, const QString& filter) override;
    void openFolder(const QString& path) override;
    void openAddress(const QUrl& address) override;
    void openFile(const QString& path) override;
    void copyText(const QString& text) override;
    void processEvents() override;

    // Every call in order.
    QList<DesktopCall> calls;
    // Runs on every processEvents(), so a test can act while long work yields.
    std::function<void()> duringProcessEvents;
    // Runs when a message box shows, so a test can see the window behind it.
    std::function<void()> duringMessage;

private:
    template <typename Answer>
    Answer next(QQueue<Answer>& answers, const QString& what);

    QQueue<MessageAnswer> messageAnswers_;
    QQueue<QString> textAnswers_;
    QQueue<QStringList> fileAnswers_;
    QQueue<QString> folderAnswers_;
    QQueue<QString> saveFileAnswers_;
    std::optional<ApplicationError> filesFailure_;
    QSet<QString> refused_;
};

}  // namespace brindlewick::testing
