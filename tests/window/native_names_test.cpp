// File names that are not valid UTF-8, through the real window: every way
// into the list keeps the exact bytes of each name, the list and the messages
// show them readably, and a run joins each file's own text.

#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine_boundary.h"
#include "platform/native_path.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"
#include "window_fixture.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::window;
using namespace brindlewick::platform;
using brindlewick::testing::ReadBytes;
using brindlewick::testing::TestFolder;
using brindlewick::testing::WriteBytes;

namespace fs = std::filesystem;

namespace {

// Three names Qt alone would show, and open, as the same "\uFFFD.txt".
const std::string kFF = "\xFF.txt";
const std::string kFE = "\xFE.txt";
const std::string kRealReplacement = "\xEF\xBF\xBD.txt";

// A started window with a comma as the separator, its results folder in the
// fixture's folder, and the inputs in a folder that can hold any name.
struct NamesWindow {
    NamesWindow() {
        window.form.Form_Load();
        QVERIFY(QDir(window.folder.path()).mkpath(u"results"_s));
        window.form.findChild<QLineEdit*>(u"Text1"_s)->setText(u","_s);
        window.form.findChild<QLineEdit*>(u"Text2"_s)->setText(results());
    }

    // An input file holding its own name's bytes.
    fs::path input(const std::string& name) const {
        const fs::path path = inputs.root() / name;
        fs::create_directories(path.parent_path());
        WriteBytes(path, name);
        return path;
    }
    QString results() const { return window.folder.filePath(u"results"_s); }
    std::string output() const { return ReadBytes(EnginePath(results() + u"/joined.txt"_s)); }
    void click(int button) {
        window.form.findChild<QAbstractButton*>(u"PushButton%1"_s.arg(button))->click();
    }
    // Each entry as the bytes of its path.
    std::vector<std::string> listed() {
        std::vector<std::string> paths;
        for (const QString& path : window.form.fileList().paths()) {
            paths.push_back(NativePathBytes(path));
        }
        return paths;
    }
    // Each row as the list shows it.
    QStringList shown() {
        QStringList rows;
        const auto* model = window.form.listView().model();
        for (int row = 0; row < model->rowCount(); ++row) {
            rows << model->index(row, 0).data().toString();
        }
        return rows;
    }
    QList<DesktopCall> messages() const {
        return window.desktop.callsOf(DesktopCall::Kind::Message);
    }

    WindowFixture window;
    TestFolder inputs;
};

}  // namespace

class NativeNamesTest : public QObject {
    Q_OBJECT
private slots:
    void scannedNamesAreJoinedEachByItsOwnBytes() {
        NamesWindow w;
        const fs::path ff = w.input(kFF);
        const fs::path fe = w.input(kFE);
        const fs::path real = w.input(kRealReplacement);
        w.window.desktop.answerText(u"txt"_s);
        w.window.desktop.answerFolder(PathText(w.inputs.root()));
        w.click(3);
        QCOMPARE(w.listed(), (std::vector<std::string>{fe.native(), ff.native(), real.native()}));
        const QString root = PathText(w.inputs.root());
        QCOMPARE(w.shown(), (QStringList{root + u"/\\xFE.txt"_s, root + u"/\\xFF.txt"_s,
                                         root + u"/\uFFFD.txt"_s}));

        QStringList progress;
        w.window.desktop.duringProcessEvents = [&] {
            const QString format =
                w.window.form.findChild<QProgressBar*>(u"ProgressBar1"_s)->format();
            if (format.startsWith(u"Processing: "_s)) {
                progress << format;
            }
        };
        w.window.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(w.output(), kFE + "," + kFF + "," + kRealReplacement + ",");
        QCOMPARE(progress, (QStringList{u"Processing: \\xFE.txt"_s, u"Processing: \\xFF.txt"_s,
                                        u"Processing: \uFFFD.txt"_s}));
        QCOMPARE(w.messages().size(), 1);
        QVERIFY(w.messages().first().text.startsWith(u"Done."_s));
    }

    // The bytes of argv, as main hands them over, for a file and a folder.
    void commandLinePathsKeepTheirBytes() {
        NamesWindow w;
        const fs::path file = w.input(kFF);
        const fs::path inFolder = w.input("\xFD/" + kFE);
        const std::string folder = (w.inputs.root() / "\xFD").native();
        const char* argv[] = {"brindlewick", file.c_str(), folder.c_str()};
        w.window.form.openPaths(ArgumentPaths(3, argv));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(w.listed(), (std::vector<std::string>{file.native(), inFolder.native()}));
    }

    // Several files of one folder are tidied on the way in, byte for byte.
    void addFilesKeepsTheBytesTheDesktopGives() {
        NamesWindow w;
        const fs::path ff = w.input(kFF);
        const fs::path fe = w.input(kFE);
        const QString folder = PathText(w.inputs.root());
        w.window.desktop.answerFiles({folder + u'/' + PathFromNativeBytes(kFF),
                                      folder + u"//"_s + PathFromNativeBytes(kFE)});
        w.click(1);
        QCOMPARE(w.listed(), (std::vector<std::string>{ff.native(), fe.native()}));
    }

    // An input that cannot be read is named as the list shows it.
    void aMissingNameIsReportedReadably() {
        NamesWindow w;
        const fs::path kept = w.input(kFE);
        w.window.form.fileList().append(
            {PathText(w.inputs.root() / ("gone" + kFF)), PathText(kept)});
        w.window.desktop.answerMessage(MessageAnswer::Ok);
        w.window.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(w.messages().size(), 2);
        const QString missing = PathText(w.inputs.root()) + u"/gone\\xFF.txt: "_s;
        QVERIFY2(w.messages().first().text.startsWith(missing + u"No such file or directory"_s),
                 qPrintable(w.messages().first().text));
        QCOMPARE(w.output(), kFE + ",");
    }
};

QTEST_MAIN(NativeNamesTest)
#include "native_names_test.moc"
