#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/desktop.h"

namespace brindlewick::platform {

// The desktop through Qt's standard dialogs and QDesktopServices.
class QtDesktop final : public Desktop {
public:
    // Dialogs are modal to the owner; without one they have no parent.
    void setOwner(QWidget* owner) { owner_ = owner; }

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

private:
    QPointer<QWidget> owner_;
};

// Qt's own file dialog decodes names to text and replaces each byte that is
// not valid UTF-8 with U+FFFD, so it gives "\xff.txt" back as "\uFFFD.txt".
// A path that does not exist as given and holds U+FFFD is looked up again one
// part at a time: a part that does not exist becomes the one entry of its
// folder whose name Qt decodes to the same text. Where several entries do
// (say "\xff.txt" and "\xfe.txt" in one folder) the path stays as the dialog
// gave it, and a run reports it missing by that name; Qt's dialog cannot tell
// such files apart, nor from a real "\uFFFD.txt" beside them, which exists as
// given and is kept. Drops, the command line and the folder scan keep every
// name exactly. On Windows, where names are UTF-16, paths stay as they are.
QString RecoverLossyPath(const QString& path);

}  // namespace brindlewick::platform
