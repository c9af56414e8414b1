// brindlewick-join on odd inputs: names of every kind, empty and binary
// files, one enormous line, a list of 100,000 files, a list longer than the
// memory allowed and, when asked for, a file beyond 4 GiB. Each joins exactly
// or fails with a message naming it.

#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <random>

#include "fault_support.h"
#include "join/text_joiner.h"

using namespace brindlewick::faults;
using brindlewick::join::JoinChunk;
using brindlewick::join::JoinMode;
using brindlewick::join::JoinSettings;

namespace {

// Gives each test a fresh temporary root holding work, the child's working folder, and config, its
// home; because Child keeps its output and error files beside the working folder, they land in the
// root as child.out and child.err.
struct Folder {
    // The folder member is declared before root, so it is already built when root is taken from
    // it.
    Folder() : root(folder.root()) {
        fs::create_directories(root / "work");
        fs::create_directories(root / "config");
    }
    Launch launch(std::vector<std::string> arguments) const {
        // The braces follow the field order of Launch; the empty inChild and wrapper mean no setup
        // in the child and the joiner run directly.
        return {std::move(arguments), root / "work", root / "config", {}, {}};
    }
    TestFolder folder;
    fs::path root;
};

// Ignores a signal while it lives.
class IgnoredSignal {
public:
    // std::signal returns the disposition in force before, and the destructor puts that back.
    explicit IgnoredSignal(int signalNumber)
        : signalNumber_(signalNumber), previous_(std::signal(signalNumber, SIG_IGN)) {}
    ~IgnoredSignal() { std::signal(signalNumber_, previous_); }
    // Copying is deleted so the old disposition is restored exactly once.
    IgnoredSignal(const IgnoredSignal&) = delete;
    IgnoredSignal& operator=(const IgnoredSignal&) = delete;

private:
    int signalNumber_;
    void (*previous_)(int);
};

// True when the build defines the address or thread sanitizer macro; the memory checks below skip
// or relax then.
bool RunsUnderASanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#else
    return false;
#endif
}

}  // namespace

class OddInputsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // An unset variable gives an empty path, which fs::exists rejects, so the whole run stops
        // here instead of failing in every test.
        QVERIFY2(fs::exists(JoinProgram()), "BRINDLEWICK_JOIN names no program");
    }

    // Each name is given on the command line (after --, so a leading dash is a
    // name) and, where a list can hold it, through --files-from; the output
    // gets an odd name too.
    void oddNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("spaces") << QByteArray("  with  spaces .txt ");
        QTest::newRow("quotes") << QByteArray("it's \"quoted\" `too`.txt");
        QTest::newRow("newline") << QByteArray("two\nlines.txt");
        QTest::newRow("carriage return inside") << QByteArray("car\rriage.txt");
        QTest::newRow("leading dash") << QByteArray("-x 3.txt");
        QTest::newRow("looks like an option") << QByteArray("--output=elsewhere");
        QTest::newRow("just a dash and more") << QByteArray("--");
        QTest::newRow("invalid UTF-8") << QByteArray("bad \xff\xfe \xc3( \xed\xa0\x80.txt");
        QTest::newRow("scripts") << QByteArray(
            "\xe6\x97\xa5\xe6\x9c\xac \xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa "
            "\xce\x95\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac "
            "\xe0\xa4\xb9\xe0\xa4\xbf\xe0\xa4\xa8\xe0\xa5\x8d\xe0\xa4\xa6\xe0\xa5\x80 "
            "\xf0\x9f\x98\x80.txt");
        QTest::newRow("glob and shell characters") << QByteArray("*?[a]$HOME;|&<>.txt");
        QTest::newRow("backslashes") << QByteArray("back\\slash\\\\.txt");
    }
    void oddNames() {
        QFETCH(QByteArray, name);
        Folder folder;
        const std::string fileName = name.toStdString();
        const fs::path input = folder.root / "work" / fileName;
        WriteBytes(input, "one\r\ntwo\n");
        const fs::path output = folder.root / "work" / (fileName + ".out");

        // The name is relative and resolves against the child's working folder; after "--" even
        // "-x 3.txt", "--output=elsewhere" and "--" itself are read as file names.
        Finished finished = Run(folder.launch({"-s", "|", "-o", output.string(), "--", fileName}));
        QVERIFY2(finished.exitedWith(0), qPrintable(finished.describe()));
        QCOMPARE(finished.err, std::string());
        // Both line ends, CR LF included, must come out as the expected bytes exactly, and the
        // input is read again to prove it was not changed.
        QCOMPARE(ReadBytes(output), std::string("one|two||"));
        QCOMPARE(ReadBytes(input), std::string("one\r\ntwo\n"));

        // A list holds one path a line, so a name with a line break cannot be in one.
        if (!name.contains('\n') && !name.endsWith('\r')) {
            // The list names the same file twice, once relative to the working folder and once as
            // an absolute path, so the output is the join repeated.
            WriteBytes(folder.root / "list", fileName + "\r\n" + input.string() + "\n");
            finished = Run(folder.launch({"-s", "|", "-o", output.string(), "--files-from",
                                          (folder.root / "list").string()}));
            QVERIFY2(finished.exitedWith(0), qPrintable(finished.describe()));
            QCOMPARE(ReadBytes(output), std::string("one|two||one|two||"));
        }

        // Missing, the name is given back exactly as it was written.
        fs::remove(input);
        // The failed run must leave the earlier output exactly as it was, which this copy lets the
        // test prove.
        const std::string before = ReadBytes(output);
        finished = Run(folder.launch({"-o", output.string(), "--", fileName}));
        QVERIFY2(finished.exitedWith(1), qPrintable(finished.describe()));
        // The message must repeat the name byte for byte, including line breaks and bytes that are
        // not valid UTF-8.
        QCOMPARE(finished.err, "brindlewick-join: " + fileName + ": No such file or directory\n");
        QCOMPARE(ReadBytes(output), before);
    }

    void emptyFiles_data() {
        QTest::addColumn<int>("mode");
        // Each row passes its number to -m, and the expected text casts the same number to
        // JoinMode.
        for (int mode = 0; mode < 4; ++mode) {
            QTest::addRow("mode %d", mode) << mode;
        }
    }
    void emptyFiles() {
        QFETCH(int, mode);
        Folder folder;
        const fs::path empty = folder.root / "empty.txt";
        const fs::path text = folder.root / "text.txt";
        WriteBytes(empty, "");
        WriteBytes(text, "ab\ncd");
        const fs::path output = folder.root / "out.txt";
        // The output starts as "old", so the first run proves that a join of only an empty file
        // still replaces it with nothing.
        WriteBytes(output, "old");

        Finished finished = Run(folder.launch({"-m", std::to_string(mode), "-x", "2", "-s", ",",
                                               "-o", output.string(), empty.string()}));
        QVERIFY2(finished.exitedWith(0), qPrintable(finished.describe()));
        QCOMPARE(ReadBytes(output), std::string());

        finished =
            Run(folder.launch({"-m", std::to_string(mode), "-x", "2", "-s", ",", "-o",
                               output.string(), empty.string(), text.string(), empty.string()}));
        QVERIFY2(finished.exitedWith(0), qPrintable(finished.describe()));
        // Empty files on either side add nothing: the expected text is the library's join of the
        // one non-empty file with the same mode, separator and count as -x 2.
        QCOMPARE(ReadBytes(output), JoinChunk("ab\ncd", JoinMode(mode), ",", 2));
    }

    // NUL and every other byte are ordinary text, in every mode and through
    // both the file output and standard output.
    void binaryFiles_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("toStandardOutput");
        for (int mode = 0; mode < 4; ++mode) {
            QTest::addRow("mode %d, file", mode) << mode << false;
            QTest::addRow("mode %d, standard output", mode) << mode << true;
        }
    }
    void binaryFiles() {
        QFETCH(int, mode);
        QFETCH(bool, toStandardOutput);
        Folder folder;
        // A fixed seed makes the same 300,000 bytes on every run.
        std::mt19937 random(7);
        std::string bytes(300000, '\0');
        for (char& byte : bytes) {
            // NUL, CR and LF often, any byte at all in between.
            const unsigned value = random() % 300;
            // Values 0 to 255 are used as the byte itself; 256 to 269 give NUL, 270 to 284 LF and
            // 285 to 299 CR, so for example 280 becomes LF and those three bytes come up far more
            // often than the rest.
            byte = static_cast<char>(value < 256 ? value
                                                 : (value < 270   ? '\0'
                                                    : value < 285 ? '\n'
                                                                  : '\r'));
        }
        const fs::path input = folder.root / "binary.bin";
        WriteBytes(input, bytes);
        const fs::path output = folder.root / "out.bin";
        // Built with an explicit length because the leading NUL would end a C string literal; the
        // test expects -e to turn the escaped argument into these same two bytes.
        const std::string separator("\0\xff", 2);

        const Finished finished = Run(folder.launch(
            {"-m", std::to_string(mode), "-x", "7", "-e", "-s", "\\x00\\xff", "--drop-bom", "-o",
             toStandardOutput ? "-" : output.string(), input.string()}));
        QVERIFY2(finished.exitedWith(0), qPrintable(finished.describe()));
        // The settings mirror the flags: mode, separator, 7 from -x and the dropped byte order
        // mark from --drop-bom.
        JoinSettings settings{JoinMode(mode), separator, 7};
        settings.dropByteOrderMark = true;
        const std::string expected = JoinChunk(bytes, settings);
        QVERIFY(ReadBytes(toStandardOutput ? folder.root / "child.out" : output) == expected);
        QVERIFY(ReadBytes(input) == bytes);
    }

    // One line of 100 MiB: joined whole, without ever being held in memory.
    void oneHugeLine_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("all lines into one") << 0;
        QTest::newRow("every x lines") << 1;
        QTest::newRow("until blank line") << 3;
    }
    void oneHugeLine() {
        QFETCH(int, mode);
        Folder folder;
        // 100 << 20 is 104,857,600 bytes of 'x' with no line end at all.
        const std::size_t size = std::size_t{100} << 20;
        const fs::path input = folder.root / "line.txt";
        {
            std::ofstream out(input, std::ios::binary);
            const std::string block(1 << 20, 'x');
            for (std::size_t written = 0; written < size; written += block.size()) {
                out << block;
            }
        }
        const fs::path output = folder.root / "out.txt";
        const Finished finished = Run(folder.launch({"-m", std::to_string(mode), "-x", "1", "-s",
                                                     ",", "-o", output.string(), input.string()}));
        QVERIFY2(finished.exitedWith(0), qPrintable(finished.describe()));

        // With -x 1, mode 1 ends its output with a comma and CR LF and the other modes with a
        // comma alone, so for mode 0 the file must be 104,857,601 bytes.
        const std::string suffix = mode == 1 ? ",\r\n" : ",";
        QCOMPARE(fs::file_size(output), size + suffix.size());
        std::ifstream in(output, std::ios::binary);
        std::string block(1 << 20, '\0');
        for (std::size_t read = 0; read < size; read += block.size()) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            QVERIFY(block.find_first_not_of('x') == std::string::npos);
        }
        // One byte more than the suffix is requested, so gcount shows whether anything follows it.
        std::string tail(suffix.size() + 1, '\0');
        in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
        QCOMPARE(tail.substr(0, static_cast<std::size_t>(in.gcount())), suffix);
        if (!RunsUnderASanitizer()) {
            rusage usage{};
            // RUSAGE_CHILDREN reports the largest resident set of any child this process has
            // waited for, in kilobytes on Linux, so every run so far stayed under 64 MiB, less
            // than the line itself.
            QCOMPARE(::getrusage(RUSAGE_CHILDREN, &usage), 0);
            QVERIFY2(usage.ru_maxrss < 64 * 1024, qPrintable(QString::number(usage.ru_maxrss)));
        }
    }

    // 100,000 entries, over 1,000 files so that making them stays quick; blank
    // lines and CR LF line ends in between.
    void listOfAHundredThousandFiles() {
        Folder folder;
        const fs::path files = folder.root / "files";
        fs::create_directory(files);
        std::string list;
        std::string expected;
        for (int i = 0; i < 1000; ++i) {
            const std::string number = std::to_string(i);
            // Each of the 1,000 files holds its number and a line feed.
            WriteBytes(files / number, number + "\n");
        }
        for (int i = 0; i < 100000; ++i) {
            const std::string number = std::to_string(i % 1000);
            list += (files / number).string();
            // Every third entry ends in CR LF; of the others, those divisible by 7 add a blank
            // line, so entry 7 gets two line feeds while entry 21 gets CR LF.
            list += i % 3 == 0 ? "\r\n" : i % 7 == 0 ? "\n\n" : "\n";
            expected += number;
            // Blank list lines add nothing; each file's one line contributes its number and two
            // separators.
            expected += ";;";
        }
        WriteBytes(folder.root / "list", list);
        const fs::path output = folder.root / "out.txt";
        const Finished finished = Run(folder.launch(
            {"-s", ";", "-o", output.string(), "--files-from", (folder.root / "list").string()}));
        QVERIFY2(finished.exitedWith(0), qPrintable(finished.describe()));
        QVERIFY(ReadBytes(output) == expected);
    }

    // A list longer than the memory the program may have, fed through a FIFO:
    // 256 MiB, a path at the start of every 64 KiB and blank lines between.
    // Its paths are read and joined one by one, so the run still succeeds.
    void listLongerThanTheMemoryAllowed() {
        if (RunsUnderASanitizer()) {
            QSKIP("a sanitizer reserves more address space than the limit allows");
        }
        Folder folder;
        const fs::path input = folder.root / "x.txt";
        WriteBytes(input, "x");
        const fs::path list = folder.root / "list";
        // A FIFO lets the 256 MiB list be produced while the child reads it, never existing whole
        // on disk.
        QCOMPARE(::mkfifo(list.c_str(), 0600), 0);
        const fs::path output = folder.root / "out.txt";
        Launch launch =
            folder.launch({"-s", ",", "-o", output.string(), "--files-from", list.string()});
        launch.inChild = [] {
            // 48 << 20 sets both limits on address space to 48 MiB, in the child only, after the
            // fork and before the program starts.
            const rlimit limit{48 << 20, 48 << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        };
        // A run that failed shows as a failed write, not as the test's end.
        const IgnoredSignal brokenPipe(SIGPIPE);
        // The child must exist before open, because opening the FIFO for writing blocks until a
        // reader opens it.
        Child child(launch);
        FifoWriter writer(list);
        QVERIFY(writer.open());
        std::string block = input.string() + "\n";
        // The path and its line feed are padded with line feeds to 65,536 bytes; 4,096 such blocks
        // make 256 MiB.
        block.resize(64 << 10, '\n');
        constexpr int kBlocks = 4096;
        for (int i = 0; i < kBlocks; ++i) {
            QVERIFY(writer.write(block));
        }
        // Closing gives the child end of file; waiting before this would leave both sides blocked.
        writer.close();
        const Finished finished = child.wait();

        QVERIFY2(finished.exitedWith(0), qPrintable(finished.describe()));
        std::string expected;
        for (int i = 0; i < kBlocks; ++i) {
            // The input holds just "x" with no line end, so each of the 4,096 listed paths yields
            // "x,".
            expected += "x,";
        }
        QVERIFY(ReadBytes(output) == expected);
    }

    // Opt-in (BRINDLEWICK_LARGE_FILE_TESTS=1): a sparse file past 4 GiB, so no
    // size or offset is held in 32 bits. The joined text goes to a pipe the
    // test reads, so it needs no disk.
    void sparseFileOver4GiB() {
        if (qEnvironmentVariable("BRINDLEWICK_LARGE_FILE_TESTS") != u"1") {
            QSKIP(
                "set BRINDLEWICK_LARGE_FILE_TESTS=1 to join a 4 GiB sparse file (about a minute)");
        }
        Folder folder;
        const fs::path input = folder.root / "sparse.bin";
        // 4 GiB plus 5 is 4,294,967,301 zero bytes before any data.
        const std::uint64_t zeros = (std::uint64_t{4} << 30) + 5;
        {
            const int file = ::open(input.c_str(), O_WRONLY | O_CREAT, 0600);
            QVERIFY(file >= 0);
            // Writing only at that offset leaves a hole that reads back as NUL, so the file is
            // zeros plus 4 bytes long without using that much disk.
            QCOMPARE(::pwrite(file, "\nend", 4, static_cast<off_t>(zeros)), ssize_t{4});
            ::close(file);
        }
        int pipeEnds[2];
        QCOMPARE(::pipe(pipeEnds), 0);
        Launch launch = folder.launch({"-s", ",", "-o", "-", input.string()});
        // Runs in the forked child before the program starts, replacing child.out on standard
        // output with the pipe and closing the child's copy of the read end.
        launch.inChild = [&] {
            ::dup2(pipeEnds[1], 1);
            ::close(pipeEnds[0]);
        };
        Child child(launch);
        ::close(pipeEnds[1]);
        std::uint64_t total = 0;
        std::uint64_t firstNonZero = UINT64_MAX;
        std::string tail;
        std::string block(1 << 20, '\0');
        for (ssize_t got; (got = ::read(pipeEnds[0], block.data(), block.size())) > 0;) {
            const std::string_view piece(block.data(), static_cast<std::size_t>(got));
            const std::size_t nonZero = piece.find_first_not_of('\0');
            if (firstNonZero == UINT64_MAX && nonZero != std::string_view::npos) {
                // Records the offset of the first byte that is not NUL, counted across all chunks.
                firstNonZero = total + nonZero;
            }
            total += static_cast<std::uint64_t>(got);
            // Keeps the last 8 bytes seen: the start index is the combined length minus 8, or 0
            // while fewer than 8 bytes have arrived.
            tail = (tail + std::string(piece))
                       .substr(std::max<std::size_t>(tail.size() + piece.size(), 8) - 8);
        }
        ::close(pipeEnds[0]);
        const Finished finished = child.wait();
        QVERIFY2(finished.exitedWith(0), qPrintable(finished.describe()));
        // The zeros, then the line feed turned into a comma, "end" and a final comma: zeros plus 5
        // bytes, with the comma at offset zeros as the first byte that is not NUL.
        QCOMPARE(total, zeros + 5);
        QCOMPARE(firstNonZero, zeros);
        QCOMPARE(tail, std::string("\0\0\0,end,", 8));
    }
};

// The tests create no Qt application object, only child processes.
QTEST_APPLESS_MAIN(OddInputsTest)
#include "odd_inputs_test.moc"
