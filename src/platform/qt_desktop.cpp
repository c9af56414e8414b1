#include "platform/qt_desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/application_error.h"
#include "platform/application_title.h"

namespace brindlewick::platform {

namespace {

// Our texts break lines with CR LF or a lone CR; Qt's labels only break on LF.
QString DisplayLineBreaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString TitleOrApplicationTitle(const QString& title) {
    return title.isEmpty() ? ApplicationTitle() : title;
}

}  // namespace

MessageAnswer QtDesktop::showMessage(const QString& text, MessageStyle style,
                                     const QString& title) {
    QMessageBox box(owner_);
    box.setWindowTitle(TitleOrApplicationTitle(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayLineBreaks(text));
    switch (style) {
        case MessageStyle::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MessageStyle::Warning:
            box.setIcon(QMessageBox::Warning);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageStyle::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
    }
    const int pressed = box.exec();
    if (style != MessageStyle::YesNo) {
        return MessageAnswer::Ok;
    }
    // Closing a Yes/No box without pressing a button counts as No.
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

QString QtDesktop::askText(const QString& prompt, const QString& title,
                           const QString& defaultText) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(owner_, TitleOrApplicationTitle(title), DisplayLineBreaks(prompt),
                              QLineEdit::Normal, defaultText, &accepted);
    return accepted ? text : QString();
}

QStringList QtDesktop::chooseFiles(const QString& title, const QString& filter) {
    QStringList files =
        QFileDialog::getOpenFileNames(owner_, TitleOrApplicationTitle(title), QString(), filter);
    for (QString& file : files) {
        file = QDir::toNativeSeparators(file);
    }
    return files;
}

QString QtDesktop::chooseFolder(const QString& title, const QString& startFolder) {
    const QString folder =
        QFileDialog::getExistingDirectory(owner_, TitleOrApplicationTitle(title), startFolder);
    // cleanPath drops a trailing separator but keeps a root's own.
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(folder));
}

void QtDesktop::openFolder(const QString& path) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        throw FolderNotOpenedError(path);
    }
}

void QtDesktop::openAddress(const QUrl& address) {
    if (!QDesktopServices::openUrl(address)) {
        throw AddressNotOpenedError(address);
    }
}

void QtDesktop::processEvents() {
    QCoreApplication::processEvents();
}

}  // namespace brindlewick::platform
