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
    void openFolder(const QString& path) override;
    void openAddress(const QUrl& address) override;
    void processEvents() override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace brindlewick::platform
