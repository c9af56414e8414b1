#pragma once

#include <QDir>
#include <QString>

namespace brindlewick::testing {

// A fixture's path as the system writes it, for what a test hands in (a
// dialog's answer) and what it expects back. On Windows every '/' becomes '\'
// and a path from the root, "/data/a.txt", is put on drive C:, as a dialog
// there never gives a path without a drive ("\\data" would be a network
// name); elsewhere the path is as given.
inline QString NativeForm(const QString& path) {
#ifdef _WIN32
    const QString native = QDir::toNativeSeparators(path);
    const bool fromTheRoot = native.startsWith(u'\\') && !native.startsWith(QStringView(u"\\\\"));
    return fromTheRoot ? QStringView(u"C:") + native : native;
#else
    return path;
#endif
}

}  // namespace brindlewick::testing
