#include <QtTest>

#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cli/join_command.h"

using brindlewick::cli::RunJoinCommand;
namespace fs = std::filesystem;

namespace {

struct TemporaryStream {
    TemporaryStream() : file(std::tmpfile()) {}
    ~TemporaryStream() { std::fclose(file); }
    std::string contents() const {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        char buffer[4096];
        std::size_t size;
        while ((size = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, size);
        }
        return text;
    }
    std::FILE* file;
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Run(const QStringList& arguments, const std::string& input = {},
            bool errIsTerminal = false) {
    TemporaryStream in, out, err;
    std::fwrite(input.data(), 1, input.size(), in.file);
    std::rewind(in.file);
    std::vector<std::string> args;
    for (const QString& argument : arguments) {
        args.push_back(argument.toStdString());
    }
    const int status = RunJoinCommand(args, {in.file, out.file, err.file, errIsTerminal});
    return {status, out.contents(), err.contents()};
}

}  // namespace

class JoinCommandTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void joinsFilesInOrder();
    void readsStandardInputAndWritesStandardOutput();
    void readsListedPaths_data();
    void readsListedPaths();
    void unreadableInputIsReportedAndSkipped();
    void outputThatIsAlsoAnInputReadsTheOldText();
    void usageErrorsTouchNothing_data();
    void usageErrorsTouchNothing();
    void unwritableOutputIsReportedAndLeftAlone_data();
    void unwritableOutputIsReportedAndLeftAlone();
    void progressShowsOnlyOnTerminalUnlessQuiet();

private:
    QString path(const QString& name) const { return folder_->filePath(name); }
    void write(const QString& name, const std::string& bytes) const {
        std::ofstream(path(name).toStdString(), std::ios::binary) << bytes;
    }
    std::string read(const QString& name) const {
        std::ifstream in(path(name).toStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    QStringList folderEntries() const {
        return QDir(folder_->path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }

    std::unique_ptr<QTemporaryDir> folder_;
};

void JoinCommandTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    write(u"a.txt"_qs, "1\r\n2\r\n3");
    write(u"b.txt"_qs, "4\n5\n");
    QDir::setCurrent(folder_->path());
}

void JoinCommandTest::joinsFilesInOrder() {
    const Outcome outcome = Run({u"--mode=every-x-lines"_qs, u"-x"_qs, u"2"_qs, u"-s"_qs, u", "_qs,
                                 u"a.txt"_qs, u"b.txt"_qs, u"a.txt"_qs});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, std::string());
    // Groups restart with every input.
    QCOMPARE(read(u"joined.txt"_qs), std::string("1, 2, \r\n3, 4, 5, \r\n, 1, 2, \r\n3, "));
}

void JoinCommandTest::readsStandardInputAndWritesStandardOutput() {
    const Outcome outcome =
        Run({u"-m2"_qs, u"-x"_qs, u"3"_qs, u"-o"_qs, u"-"_qs, u"-"_qs, u"b.txt"_qs}, "abcd");
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, std::string("abc\r\nd4\n5\n"));
    QVERIFY(!QFile::exists(path(u"joined.txt"_qs)));
}

void JoinCommandTest::readsListedPaths_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<std::string>("standardInput");
    QTest::newRow("from a file") << u"list.txt"_qs << std::string();
    QTest::newRow("from standard input") << u"-"_qs << std::string("b.txt\r\n\r\na.txt\n");
}

void JoinCommandTest::readsListedPaths() {
    QFETCH(QString, list);
    QFETCH(std::string, standardInput);
    write(u"list.txt"_qs, "b.txt\r\n\r\na.txt\n");

    const Outcome outcome =
        Run({u"-s"_qs, u"|"_qs, u"a.txt"_qs, u"--files-from"_qs, list}, standardInput);
    QCOMPARE(outcome.status, 0);
    QCOMPARE(read(u"joined.txt"_qs), std::string("1|2|3|4|5||1|2|3|"));
}

void JoinCommandTest::unreadableInputIsReportedAndSkipped() {
    const Outcome outcome = Run({u"-s,"_qs, u"a.txt"_qs, u"missing.txt"_qs, u"b.txt"_qs});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.err,
             std::string("brindlewick-join: missing.txt: No such file or directory\n"));
    QCOMPARE(read(u"joined.txt"_qs), std::string("1,2,3,4,5,,"));
}

void JoinCommandTest::outputThatIsAlsoAnInputReadsTheOldText() {
    write(u"joined.txt"_qs, "old\n");
    const Outcome outcome = Run({u"-s;"_qs, u"joined.txt"_qs, u"a.txt"_qs, u"joined.txt"_qs});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(read(u"joined.txt"_qs), std::string("old;;1;2;3;old;;"));
}

void JoinCommandTest::usageErrorsTouchNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option")
        << QStringList{u"--colour"_qs, u"a.txt"_qs} << u"unrecognised option '--colour'"_qs;
    QTest::newRow("bad mode") << QStringList{u"-m"_qs, u"4"_qs, u"a.txt"_qs}
                              << u"unknown mode '4'"_qs;
    QTest::newRow("missing count")
        << QStringList{u"-m"_qs, u"every-x-chars"_qs, u"a.txt"_qs} << u"needs a count"_qs;
    QTest::newRow("count rounds to 0")
        << QStringList{u"-m1"_qs, u"-x"_qs, u"0.4"_qs, u"a.txt"_qs} << u"invalid count '0.4'"_qs;
    QTest::newRow("count not a number")
        << QStringList{u"-m1"_qs, u"--count=three"_qs, u"a.txt"_qs} << u"invalid count"_qs;
    QTest::newRow("option without value")
        << QStringList{u"a.txt"_qs, u"-o"_qs} << u"option '-o' needs a value"_qs;
    QTest::newRow("no input") << QStringList{u"-s,"_qs} << u"no input files"_qs;
    QTest::newRow("empty list") << QStringList{u"--files-from"_qs, u"empty.txt"_qs}
                                << u"no input files"_qs;
    QTest::newRow("missing list") << QStringList{u"--files-from"_qs, u"nolist.txt"_qs}
                                  << u"cannot read the file list"_qs;
    QTest::newRow("standard input twice")
        << QStringList{u"--files-from"_qs, u"-"_qs, u"-"_qs} << u"standard input"_qs;
}

void JoinCommandTest::usageErrorsTouchNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    write(u"empty.txt"_qs, "");
    write(u"joined.txt"_qs, "previous");
    const QStringList before = folderEntries();

    const Outcome outcome = Run(arguments);
    QCOMPARE(outcome.status, 2);
    QVERIFY2(QString::fromStdString(outcome.err).contains(message), outcome.err.c_str());
    QCOMPARE(outcome.out, std::string());
    QCOMPARE(read(u"joined.txt"_qs), std::string("previous"));
    QCOMPARE(folderEntries(), before);
}

void JoinCommandTest::unwritableOutputIsReportedAndLeftAlone_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << u"nowhere/joined.txt"_qs << u"No such file or directory"_qs;
    QTest::newRow("read-only output") << u"joined.txt"_qs << u"Permission denied"_qs;
}

void JoinCommandTest::unwritableOutputIsReportedAndLeftAlone() {
    QFETCH(QString, output);
    QFETCH(QString, reason);
    write(u"joined.txt"_qs, "previous");
    fs::permissions(path(u"joined.txt"_qs).toStdString(), fs::perms::owner_read);
    const QStringList before = folderEntries();

    const Outcome outcome = Run({u"-o"_qs, output, u"a.txt"_qs});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(QString::fromStdString(outcome.err),
             u"brindlewick-join: "_qs + output + u": "_qs + reason + u"\n"_qs);
    QCOMPARE(read(u"joined.txt"_qs), std::string("previous"));
    QCOMPARE(folderEntries(), before);
}

void JoinCommandTest::progressShowsOnlyOnTerminalUnlessQuiet() {
    QVERIFY(QString::fromStdString(Run({u"a.txt"_qs}, {}, true).err).contains(u"files"_qs));
    QCOMPARE(Run({u"-q"_qs, u"a.txt"_qs}, {}, true).err, std::string());
    QCOMPARE(Run({u"a.txt"_qs}, {}, false).err, std::string());
}

QTEST_GUILESS_MAIN(JoinCommandTest)
#include "join_command_test.moc"
