#pragma once

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <string>
#include <system_error>

#include "filelist/folder_scan.h"
#include "platform/engine_boundary.h"
#include "platform/native_path.h"
#include "support/file_bytes.h"

namespace brindlewick::filelist {

// A folder tree of the test's own in a temporary folder. Paths are relative
// to its root and use "/"; full() gives them in the form the scan produces.
struct TempTree {
    TempTree() { QVERIFY(folder.isValid()); }
    // Through std::filesystem first: QTemporaryDir cannot remove a name that
    // is not valid UTF-8.
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(platform::EnginePath(folder.path()), ignored);
    }

    QString root() const { return QDir::toNativeSeparators(folder.path()); }
    QString full(const QString& relative) const {
        return root() + kSeparator + QDir::toNativeSeparators(relative);
    }
    // The same for a path given as its native bytes, valid UTF-8 or not.
    QString bytesPath(const std::string& relative) const {
        return platform::PathFromNativeBytes(platform::NativePathBytes(root()) +
                                             kSeparator.toLatin1() + relative);
    }
    QStringList fullPaths(const QStringList& relatives) const {
        QStringList paths;
        for (const QString& relative : relatives) {
            paths << full(relative);
        }
        return paths;
    }

    // Makes the file and every folder above it.
    void file(const QString& relative, const QByteArray& bytes = "text") const {
        const QString path = folder.filePath(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    void bytesFile(const std::string& relative, const std::string& bytes = "text") const {
        const std::filesystem::path path = platform::EnginePath(bytesPath(relative));
        std::filesystem::create_directories(path.parent_path());
        testing::WriteBytes(path, bytes);
    }
    void files(const QStringList& relatives) const {
        for (const QString& relative : relatives) {
            file(relative);
        }
    }
    void dir(const QString& relative) const { QVERIFY(QDir().mkpath(folder.filePath(relative))); }
    void link(const QString& relative, const QString& target) const {
        QVERIFY(QFile::link(target, folder.filePath(relative)));
    }
    void readOnly(const QString& relative) const {
        QVERIFY(QFile::setPermissions(folder.filePath(relative),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    void remove(const QString& relative) const {
        QVERIFY(QDir(folder.filePath(relative)).removeRecursively());
    }

    QTemporaryDir folder;
};

}  // namespace brindlewick::filelist
