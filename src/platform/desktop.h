#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace brindlewick::platform {

enum class MessageStyle { Ok = 0, YesNo = 4, Warning = 48 };
enum class MessageAnswer { Ok = 1, Yes = 6, No = 7 };

// Everything the window asks of the desktop, behind one interface so that
// tests can answer instead of a user and never block on a modal dialog.
class Desktop {
public:
    virtual ~Desktop() = default;

    // An empty title means the application title. A lone CR in a text is a line break.
    virtual MessageAnswer showMessage(const QString& text, MessageStyle style,
                                      const QString& title = {}) = 0;
    // Empty text when cancelled.
    virtual QString askText(const QString& prompt, const QString& title,
                            const QString& defaultText) = 0;
    // Full paths in the dialog's order; empty when cancelled. The filter uses
    // Qt's syntax, e.g. "Text files (*.txt);;All files (*)". Paths here are
    // path text (see native_path.h), as exact as the dialog can give them.
    virtual QStringList chooseFiles(const QString& title, const QString& filter) = 0;
    // Chosen folder without trailing separator (a root keeps its own); empty when cancelled.
    virtual QString chooseFolder(const QString& title, const QString& startFolder) = 0;
    // The path to save a new file under, as path text; empty when cancelled.
    // The dialog itself asks before it names a file that exists.
    virtual QString chooseSaveFile(const QString& title, const QString& filter) = 0;
    // Both throw ApplicationError naming the folder or address when the
    // desktop cannot open it; a folder is opened by its exact bytes.
    virtual void openFolder(const QString& path) = 0;
    virtual void openAddress(const QUrl& address) = 0;
    // Opens the file with its default application, by its exact bytes; throws
    // ApplicationError naming the file when the desktop cannot.
    virtual void openFile(const QString& path) = 0;
    // Puts the text on the clipboard.
    virtual void copyText(const QString& text) = 0;
    // Lets the window handle its pending events once, in the middle of long work.
    virtual void processEvents() = 0;
};

}  // namespace brindlewick::platform
