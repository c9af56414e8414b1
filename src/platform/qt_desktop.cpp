#include "platform/qt_desktop.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/application_error.h"
#include "platform/application_title.h"
#include "platform/engine_boundary.h"
#include "platform/file_uri.h"
#include "platform/native_path.h"
#ifdef _WIN32
#include "platform/windows_shell.h"
#endif

namespace brindlewick::platform {

using namespace Qt::StringLiterals;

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

#ifndef _WIN32

bool Exists(const QString& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(EnginePath(path), error));
}

// The one entry of the folder whose name Qt decodes to `name`; nothing when
// none or several do.
std::optional<QString> EntryDecodedAs(const QString& folder, const QString& name) {
    std::optional<QString> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(EnginePath(folder), error), end;
         !error && it != end; it.increment(error)) {
        const std::string bytes = it->path().filename().native();
        if (QFile::decodeName(QByteArray(bytes.data(), qsizetype(bytes.size()))) != name) {
            continue;
        }
        if (found) {
            return std::nullopt;
        }
        found = PathFromNativeBytes(bytes);
    }
    return found;
}

#endif

// A path the dialog gave, as exactly as it can be had: a native dialog hands
// over URIs that keep a name's bytes; Qt's own dialog has already decoded
// names to text, which RecoverLossyPath then looks up again.
QString DialogPath(const QUrl& url) {
    const std::optional<QString> path = PathFromFileUri(url.toEncoded());
    return RecoverLossyPath(path ? *path : QDir::toNativeSeparators(url.toLocalFile()));
}

}  // namespace

QString RecoverLossyPath(const QString& path) {
#ifdef _WIN32
    // Windows names are UTF-16, which Qt's dialog keeps as they are.
    return path;
#else
    if (!path.contains(QChar::ReplacementCharacter) || Exists(path)) {
        return path;
    }
    const QStringList parts = path.split(u'/');
    QString found = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString given = found % u'/' % part;
        if (!part.contains(QChar::ReplacementCharacter) || Exists(given)) {
            found = given;
            continue;
        }
        const std::optional<QString> name = EntryDecodedAs(found.isEmpty() ? u"/"_s : found, part);
        if (!name) {
            return path;
        }
        found += u'/' % *name;
    }
    return found;
#endif
}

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
    const QList<QUrl> urls = QFileDialog::getOpenFileUrls(owner_, TitleOrApplicationTitle(title),
                                                          QUrl(), filter, nullptr, {}, {u"file"_s});
    QStringList files;
    for (const QUrl& url : urls) {
        files << DialogPath(url);
    }
    return files;
}

QString QtDesktop::chooseFolder(const QString& title, const QString& startFolder) {
    const QUrl folder = QFileDialog::getExistingDirectoryUrl(
        owner_, TitleOrApplicationTitle(title),
        startFolder.isEmpty() ? QUrl() : QUrl::fromLocalFile(startFolder),
        QFileDialog::ShowDirsOnly, {u"file"_s});
    // cleanPath drops a trailing separator but keeps a root's own.
    return folder.isEmpty() ? QString()
                            : QDir::toNativeSeparators(QDir::cleanPath(DialogPath(folder)));
}

QString QtDesktop::chooseSaveFile(const QString& title, const QString& filter) {
    const QUrl file = QFileDialog::getSaveFileUrl(owner_, TitleOrApplicationTitle(title), QUrl(),
                                                  filter, nullptr, {}, {u"file"_s});
    return file.isEmpty() ? QString() : DialogPath(file);
}

void QtDesktop::openFolder(const QString& path) {
#ifdef _WIN32
    if (!windows_shell::OpenInExplorer(path)) {
#else
    if (!QDesktopServices::openUrl(QUrl::fromEncoded(FileUri(path)))) {
#endif
        throw FolderNotOpenedError(path);
    }
}

void QtDesktop::openAddress(const QUrl& address) {
    if (!QDesktopServices::openUrl(address)) {
        throw AddressNotOpenedError(address);
    }
}

void QtDesktop::openFile(const QString& path) {
    if (!QDesktopServices::openUrl(QUrl::fromEncoded(FileUri(path)))) {
        throw FileNotOpenedError(path);
    }
}

void QtDesktop::copyText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtDesktop::processEvents() {
    QCoreApplication::processEvents();
}

}  // namespace brindlewick::platform
