#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QtTest>

// Files and dragged files for the tests of the Qt layers.
namespace brindlewick::testing {

// A file at `path`, its folders made first, holding `bytes`.
inline void MakeFile(const QString& path, const QByteArray& bytes = {}) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What a file manager hands over when these files are dragged.
inline QMimeData* FileDragData(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    data->setUrls(urls);
    return data;
}

}  // namespace brindlewick::testing
