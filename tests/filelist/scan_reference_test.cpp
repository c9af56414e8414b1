// "Add All Files In Folder" against a plain statement of what it lists, over
// generated trees with odd names (bytes that are not UTF-8, blanks, controls,
// case that folds across scripts), hidden and read-only files, and links that
// loop, lead to sisters, to files or nowhere.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "filelist/add_all_files.h"
#include "filelist/file_attributes.h"
#include "filelist/wildcard.h"
#include "platform/engine_boundary.h"
#include "platform/native_path.h"
#include "platform/settings_store.h"
#include "support/fake_busy_state.h"
#include "support/fake_desktop.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::filelist;
using namespace brindlewick::platform;
namespace fs = std::filesystem;

namespace {

QString Text(const std::string& bytes) {
    return PathFromNativeBytes(bytes);
}

// The rule, stated plainly: breadth-first from the folder; in each folder its
// files, then (for the next level) its sub-folders, each group sorted like
// NTFS. A file is an entry that is a regular file, links followed, whose name
// matches the pattern, does not begin with "~", and is not a plain hidden file
// (a dot-name that is no link and that its owner may write: attributes 34).
// A sub-folder is an entry that is a folder, links followed, whose name has
// no bad characters, and whose real location is not that of the folder it is
// found in or of any folder above it in the walk.
QStringList ReferenceScan(const std::string& start, const QString& pattern) {
    struct Folder {
        std::string path;
        std::vector<std::string> realChain;  // its own real location, then its ancestors'
    };
    std::deque<Folder> queue{{start, {fs::canonical(start).native()}}};
    QStringList listed;
    while (!queue.empty()) {
        const Folder folder = queue.front();
        queue.pop_front();
        std::error_code error;
        QStringList files;
        QStringList folders;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path, error)) {
            const std::string name = entry.path().filename().native();
            const QString text = Text(name);
            const fs::path path = entry.path();
            std::error_code ignored;
            if (fs::is_regular_file(path, ignored)) {
                struct stat own {};
                const bool plainHidden = name.starts_with('.') &&
                                         ::lstat(path.c_str(), &own) == 0 &&
                                         !S_ISLNK(own.st_mode) && (own.st_mode & S_IWUSR) != 0;
                if (MatchesWildcard(text, pattern) && !name.starts_with('~') && !plainHidden) {
                    files << text;
                }
            } else if (fs::is_directory(path, ignored) && !HasBadCharacters(text)) {
                const std::string real = fs::canonical(path, ignored).native();
                if (std::ranges::find(folder.realChain, real) == folder.realChain.end()) {
                    folders << text;
                }
            }
        }
        SortLikeNtfs(files);
        SortLikeNtfs(folders);
        const QString prefix = Text(folder.path + '/');
        for (const QString& file : std::as_const(files)) {
            listed << prefix + file;
        }
        for (const QString& name : std::as_const(folders)) {
            Folder sub{folder.path + '/' + NativePathBytes(name), {}};
            sub.realChain.push_back(fs::canonical(sub.path).native());
            sub.realChain.insert(sub.realChain.end(), folder.realChain.begin(),
                                 folder.realChain.end());
            queue.push_back(std::move(sub));
        }
    }
    return listed;
}

// Names of every kind that matters to the scan, as native bytes.
const std::vector<std::string>& FileNames() {
    static const std::vector<std::string> names{"a.txt",
                                                "A.TXT",
                                                "b.Txt",
                                                "note 1.txt",
                                                "note 10.txt",
                                                "note 2.txt",
                                                "_u.txt",
                                                "~temp.txt",
                                                "~$x.txt",
                                                ".hidden.txt",
                                                ".h",
                                                "README",
                                                "c.doc",
                                                "\xFF.txt",
                                                "\xFE.TXT",
                                                "\xEF\xBF\xBD.txt",
                                                "\xC3\xA9.txt",
                                                "\xC3\x89.TXT",
                                                "z\xC3\x9F.txt",
                                                "x.t\xC3\xA9t",
                                                "a.\xC5\xBFk",
                                                "b.s\xE2\x84\xAA",
                                                "d.sk",
                                                "e.tat",
                                                "trailing.txt ",
                                                " lead.txt",
                                                "dots..txt",
                                                "x.txt.bak",
                                                "tab\tin.txt",
                                                "\xED\xA0\x80.txt",
                                                "\xF0\x9F\x8E\xB5.txt"};
    return names;
}

const std::vector<std::string>& FolderNames() {
    static const std::vector<std::string> names{
        "Sub",      "sub2", "_under",    "Deep dir", ".config", "\xFD", "\xC3\xA9t\xC3\xA9",
        "tab\tdir", "why?", "c\xC2\x85", "~tilde",   "z",       "A",    "\xF0\x9F\x8E\xB5"};
    return names;
}

void WriteFile(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(file >= 0);
    QVERIFY(::write(file, "text\n", 5) == 5);
    ::close(file);
}

// A random tree below `root`: folders up to three deep, files of the names
// above, some read-only, and links of every kind among them.
void MakeTree(const std::string& root, unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    std::vector<std::string> folders{root};
    for (int i = 0; i < 14; ++i) {
        const std::string& parent = folders[pick(folders.size())];
        if (std::ranges::count(parent, '/') - std::ranges::count(root, '/') >= 3) {
            continue;
        }
        const std::string folder = parent + '/' + FolderNames()[pick(FolderNames().size())];
        std::error_code ignored;
        if (fs::create_directory(folder, ignored)) {
            folders.push_back(folder);
        }
    }
    for (const std::string& folder : folders) {
        for (int i = 0; i < 9; ++i) {
            const std::string file = folder + '/' + FileNames()[pick(FileNames().size())];
            WriteFile(file);
            if (pick(6) == 0) {
                QVERIFY(::chmod(file.c_str(), 0444) == 0);
            }
        }
    }
    // Loops to the root and to a folder's own parent, a sister folder seen
    // twice, a file, a hidden link to a file, and a link to nothing.
    const std::string& some = folders[pick(folders.size())];
    const std::string& other = folders[pick(folders.size())];
    std::error_code ignored;
    fs::create_directory_symlink(root, some + "/loop", ignored);
    fs::create_directory_symlink(some, other + "/to folder", ignored);
    fs::create_directory_symlink("..", some + "/up", ignored);
    fs::create_symlink(other + "/a.txt", some + "/link.txt", ignored);
    fs::create_symlink(other + "/a.txt", some + "/.link.txt", ignored);
    fs::create_symlink(root + "/nothing", other + "/dead.txt", ignored);
}

struct Scan {
    QStringList run(const QString& extension, const QString& folder) {
        desktop.answerText(extension);
        desktop.answerFolder(folder);
        button.PushButton3_Click();
        return list.paths();
    }

    QTemporaryDir settingsFolder;
    FakeDesktop desktop;
    SettingsStore settings{settingsFolder.filePath(u"settings.ini"_s)};
    FileListModel list;
    FakeBusyState busy;
    WindowTurns turns{desktop, {}};
    AddAllFilesInFolder button{desktop, settings, list, busy, turns};
};

}  // namespace

class ScanReferenceTest : public QObject {
    Q_OBJECT
private slots:
    void scanListsWhatTheRuleSays_data() {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<QString>("extension");
        for (const unsigned seed : {1u, 2u, 3u, 4u}) {
            for (const QString& extension : {u"txt"_s, u"*"_s, u"TXT"_s, u"t?t"_s, u"sk"_s}) {
                QTest::addRow("tree %u, %s", seed, qPrintable(extension)) << seed << extension;
            }
        }
    }
    void scanListsWhatTheRuleSays() {
        QFETCH(unsigned, seed);
        QFETCH(QString, extension);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string root = NativePathBytes(folder.path()) + "/tree";
        QVERIFY(fs::create_directory(root));
        MakeTree(root, seed);
        const QStringList expected = ReferenceScan(root, u"*."_s + extension);
        Scan scan;
        const QStringList listed = scan.run(extension, Text(root));
        std::error_code ignored;
        fs::remove_all(root, ignored);
        QVERIFY(!expected.isEmpty());
        if (listed != expected) {
            for (qsizetype i = 0; i < std::max(listed.size(), expected.size()); ++i) {
                qWarning("%3lld %-60s %s", static_cast<long long>(i),
                         qPrintable(ReadableText(listed.value(i))),
                         qPrintable(ReadableText(expected.value(i))));
            }
        }
        QCOMPARE(listed, expected);
    }
};

QTEST_GUILESS_MAIN(ScanReferenceTest)
#include "scan_reference_test.moc"
