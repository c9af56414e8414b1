#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// File URIs of path text, byte for byte: what a drop's "text/uri-list"
// carries and what Copy Path and Open Containing Folder hand to other
// programs. QUrl::fromLocalFile and QUrl::toLocalFile go through UTF-8 text and
// replace the bytes that path text escapes (see native_path.h).
namespace brindlewick::platform {

// "file://" and the absolute path's native bytes (UTF-8 on Windows), every
// byte but letters, digits, "-._~", "/" and ":" percent-encoded. A relative
// path is taken from the current folder.
QByteArray FileUri(const QString& path);

// The path a file URI names, in native form: percent-escapes become the bytes
// they stand for, a query or fragment is left out, and a host other than
// "localhost" stays in front as "//host", as Qt does. Nothing for a URI of
// another scheme or without a path.
std::optional<QString> PathFromFileUri(QByteArrayView uri);

// The paths of the file URIs of a "text/uri-list", in its order: one URI a
// line, lines that begin with "#" are comments, other schemes are left out.
QStringList PathsFromUriList(QByteArrayView list);

}  // namespace brindlewick::platform
