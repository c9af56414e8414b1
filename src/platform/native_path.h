#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>
#include <string_view>

// Paths as the file list keeps them: a QString that holds a native name
// exactly. On Linux a name is any bytes but NUL and "/"; valid UTF-8 decodes
// as usual and every other byte becomes the lone surrogate U+DC80 + byte (as
// Python's "surrogateescape"). Valid UTF-8 never decodes to a lone surrogate,
// so encoding gives back the very bytes a path came from, and two different
// names stay two different texts. On Windows names are UTF-16, which QString
// holds as it is.
//
// Qt's own conversions (QFile::encodeName, QFileInfo, QDir, QUrl::fromLocalFile,
// toUtf8, toStdString) replace such bytes, so a stored path reaches the file
// system, the engine or another program only through these functions.
namespace brindlewick::platform {

// Native path bytes as path text, and back. On Windows the bytes are UTF-8,
// the form the engine's path text takes there.
QString PathFromNativeBytes(std::string_view bytes);
std::string NativePathBytes(QStringView path);

// A path (or a message naming one) for people to read: each escaped byte
// shows as "\xFF" and any other lone surrogate as "\u{D800}", the escapes of
// the separator's syntax, so names that differ in such bytes look different
// too. Everything else stays as it is; text without lone surrogates comes
// back shared, not copied, as the list asks for every row it paints.
QString ReadableText(const QString& text);
// The last part of the path (the whole of it without a separator), readable.
QString ReadableFileName(const QString& path);

// The program's arguments after its name, as path text. Elsewhere than on
// Windows these are the bytes of `argv` as given (once QApplication has
// taken its own options out); Windows gives its wide command line through Qt.
QStringList ArgumentPaths(int argc, const char* const* argv);

}  // namespace brindlewick::platform
