#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace brindlewick::testing {

// What reached the disk: the text after "key=" in the [Brindlewick] section of
// an INI file, read from its bytes rather than through QSettings, whose cache a
// test process shares with the code under test. Nothing when the key is absent.
inline std::optional<QString> IniTextOnDisk(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    bool inGroup = false;
    const QByteArray prefix = key.toUtf8() + '=';
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.startsWith('[')) {
            inGroup = line == "[Brindlewick]";
        } else if (inGroup && line.startsWith(prefix)) {
            return QString::fromUtf8(line.mid(prefix.size()));
        }
    }
    return std::nullopt;
}

// A plain value as QSettings writes it into an INI file, with each '\'
// doubled (a Windows path holds many).
inline QString IniEscaped(QString value) {
    return value.replace(QChar(u'\\'), QStringLiteral("\\\\"));
}

// Replaces the file's bytes, as another running copy of the program would.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace brindlewick::testing
