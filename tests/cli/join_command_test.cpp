/*
 * Drives the command-line join through RunJoinCommand with temporary streams in place of standard
 * input, output and error, and checks its exit status, messages and joined bytes. Each test starts
 * in a fresh temporary folder, made current, that holds a.txt and b.txt. Run feeds in the
 * arguments and the standard-input bytes and collects everything the command wrote. Data-driven
 * tests pair a _data slot that adds rows with a body that writes fixture files and compares
 * results. On Linux, FailingStream builds streams that fail on demand, to reach read and write
 * errors. Status 0 marks success, 1 an input or output that failed, and 2 a usage error that
 * leaves the folder untouched.
 */
#include <QtTest>

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "cli/join_command.h"
#include "files/text_file.h"
#include "files/utf8_path.h"
#include "support/file_bytes.h"

using brindlewick::cli::RunJoinCommand;
namespace fs = std::filesystem;

namespace {

// Owns an anonymous stream opened by std::tmpfile for one Run and closes it on destruction.
// contents() passes the stream to StreamBytes, so whatever the command wrote can be compared once
// it has returned.
struct TemporaryStream {
    TemporaryStream() : file(std::tmpfile()) {}
    ~TemporaryStream() { std::fclose(file); }
    std::string contents() const { return brindlewick::testing::StreamBytes(file); }
    std::FILE* file;
};

// What one run yields: the exit status RunJoinCommand returned, and the bytes it wrote to standard
// output and to standard error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// What stands in for the terminal and the streams the program gets.
struct Setting {
    std::string input;
    // These terminal flags are only claimed, not checked, and go straight to RunJoinCommand. The
    // progress tests show that they decide whether a progress line is drawn on standard error.
    bool errIsTerminal = false;
    bool outIsTerminal = false;
    std::FILE* in = nullptr;   // instead of a stream holding `input`
    std::FILE* out = nullptr;  // instead of a stream kept for Outcome::out
};

// Writes setting.input into a fresh stream and rewinds it, so the command reads from its first
// byte. It converts the QString arguments to std::string and runs the command with the given
// streams or the temporary ones. Standard error is always the temporary stream, so every message
// is captured.
Outcome Run(const QStringList& arguments, const Setting& setting = {}) {
    TemporaryStream in, out, err;
    std::fwrite(setting.input.data(), 1, setting.input.size(), in.file);
    std::rewind(in.file);
    std::vector<std::string> args;
    for (const QString& argument : arguments) {
        args.push_back(argument.toStdString());
    }
    // The stream set is given in this order: input, output, error, whether error is a terminal,
    // whether output is a terminal.
    const int status = RunJoinCommand(
        args, {setting.in ? setting.in : in.file, setting.out ? setting.out : out.file, err.file,
               setting.errIsTerminal, setting.outIsTerminal});
    return {status, out.contents(), err.contents()};
}

// Shorthand for the common case. Aggregate initialisation fills only Setting's first field, input,
// and leaves the streams and the terminal flags at their defaults.
Outcome Run(const QStringList& arguments, const std::string& input) {
    return Run(arguments, Setting{input});
}

#ifdef __linux__
// A stream that behaves like a device: reads give `size` bytes of 'y' and
// then fail, writes fail with `writeError`.
class FailingStream {
public:
    // fopencookie routes the stream's reads and writes to the static functions below, with this
    // object as the cookie. Mode r+ lets one stream serve as standard input or as standard output.
    FailingStream(std::uint64_t size, int writeError) : remaining_(size), writeError_(writeError) {
        cookie_io_functions_t functions{};
        functions.read = &FailingStream::read;
        functions.write = &FailingStream::write;
        stream_ = fopencookie(this, "r+", functions);
    }
    ~FailingStream() { std::fclose(stream_); }
    // Copying is deleted because the cookie is this object's address and stream_ would be shared,
    // so two destructors would close the same FILE.
    FailingStream(const FailingStream&) = delete;
    FailingStream& operator=(const FailingStream&) = delete;
    std::FILE* stream() const { return stream_; }

private:
    // Hands out 'y' bytes until remaining_ reaches zero, then fails every later read with EIO. For
    // example, with a size of 4 MiB and requests of 64 KiB, the first 64 reads succeed and the
    // 65th fails. With a size of 0, the very first read fails.
    static ssize_t read(void* cookie, char* buffer, std::size_t size) {
        auto* self = static_cast<FailingStream*>(cookie);
        if (self->remaining_ == 0) {
            errno = EIO;
            return -1;
        }
        // Gives no more than was asked and no more than remains. The minimum is taken in 64 bits,
        // so a large remaining size is compared whole before it narrows to size_t.
        const auto given =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, self->remaining_));
        std::memset(buffer, 'y', given);
        self->remaining_ -= given;
        return static_cast<ssize_t>(given);
    }
    // Every write fails and reports that nothing was written. The errno set here chooses the
    // reason the command prints; ENOSPC, for instance, gives "No space left on device".
    static ssize_t write(void* cookie, const char*, std::size_t) {
        errno = static_cast<FailingStream*>(cookie)->writeError_;
        return -1;
    }

    std::uint64_t remaining_;
    int writeError_;
    std::FILE* stream_;
};
#endif

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies rows, and the slot of
// the same name without the suffix runs once for each row.
class JoinCommandTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void joinsFilesInOrder();
    void readsStandardInputAndWritesStandardOutput();
    void readsListedPaths_data();
    void readsListedPaths();
    void nulSeparatedListReadsAnyName();
    void appliesTextOptions_data();
    void appliesTextOptions();
    void appliesItemOptions_data();
    void appliesItemOptions();
    void helpNamesTheTextOptions_data();
    void helpNamesTheTextOptions();
    void utf16InputsWithoutTheOptionAreWarnedOf_data();
    void utf16InputsWithoutTheOptionAreWarnedOf();
    void unreadableInputIsReportedAndSkipped();
    void everyInputUnreadableLeavesOutputAlone();
    void inputFailingPartwayIsTakenBack_data();
    void inputFailingPartwayIsTakenBack();
    void outputThatIsAlsoAnInputReadsTheOldText();
    void usageErrorsTouchNothing_data();
    void usageErrorsTouchNothing();
#ifdef __linux__
    void standardInputListedUnderAnotherName_data();
    void standardInputListedUnderAnotherName();
#endif
    void unwritableOutputIsReportedAndLeftAlone_data();
    void unwritableOutputIsReportedAndLeftAlone();
    void progressShowsOnlyOnTerminalUnlessQuiet_data();
    void progressShowsOnlyOnTerminalUnlessQuiet();
    void messagesStartOnALineOfTheirOwn_data();
    void messagesStartOnALineOfTheirOwn();
    void lostHelpOrVersionIsAnError_data();
    void lostHelpOrVersionIsAnError();

private:
    // Names resolve in this test's temporary folder, which init replaces before every test.
    QString path(const QString& name) const {
        return folder_->filePath(name);
    }
    void write(const QString& name, const std::string& bytes) const {
        brindlewick::testing::WriteBytes(path(name).toStdString(), bytes);
    }
    std::string read(const QString& name) const {
        return brindlewick::testing::ReadBytes(path(name).toStdString());
    }
    // Hidden entries are listed too, so comparing the listing before and after a run also catches
    // a temporary or partial file left behind.
    QStringList folderEntries() const {
        return QDir(folder_->path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }

    // Held by pointer so that init can put a new folder in place. The folder being replaced is
    // deleted with its contents, as QTemporaryDir removes itself by default.
    std::unique_ptr<QTemporaryDir> folder_;
};

// Runs before every test function, and before each row of a data-driven one, so every case starts
// from a new folder. a.txt has CRLF breaks and no final break, while b.txt has LF breaks and ends
// with one. Making the folder current lets relative names, and the default joined.txt, resolve
// inside it.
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
    // The first "-" is the value of -o and the second names standard input. Mode 2 with x = 3
    // splits the four characters into abc, a CRLF and d, and b.txt's bytes follow unchanged. The
    // joined text goes to standard output, so no joined.txt appears.
    const Outcome outcome =
        Run({u"-m2"_qs, u"-x"_qs, u"3"_qs, u"-o"_qs, u"-"_qs, u"-"_qs, u"b.txt"_qs}, "abcd");
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, std::string("abc\r\nd4\n5\n"));
    QVERIFY(!QFile::exists(path(u"joined.txt"_qs)));
}

// Each row's arguments are joined with the separator |, which readsListedPaths puts in front of
// them. That slot also writes the list files the rows name.
void JoinCommandTest::readsListedPaths_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::string>("standardInput");
    QTest::addColumn<std::string>("joined");
    const QString list = u"--files-from"_qs;
    // list.txt names b.txt, then an empty line, then a.txt, with CRLF and LF endings. The empty
    // line names nothing and the line ends are not part of the names. So the output is a, then b
    // (4|5| plus | for its empty last line), then a again.
    QTest::newRow("from a file") << QStringList{u"a.txt"_qs, list, u"list.txt"_qs} << std::string()
                                 << std::string("1|2|3|4|5||1|2|3|");
    QTest::newRow("from standard input")
        << QStringList{u"a.txt"_qs, list, u"-"_qs} << std::string("b.txt\r\n\r\na.txt\n")
        << std::string("1|2|3|4|5||1|2|3|");
    // The expected text puts a.txt first, although it is named between the two lists. Then come
    // list.txt's files and then b-list.txt's, so the lists keep the order they were given in.
    QTest::newRow("lists add up in order")
        << QStringList{list, u"list.txt"_qs, u"a.txt"_qs, u"--files-from=b-list.txt"_qs}
        << std::string() << std::string("1|2|3|4|5||1|2|3|4|5||");
    // The same list given twice joins its file twice. b-list.txt has no final line break, yet its
    // last line still names b.txt.
    QTest::newRow("a list given twice counts twice")
        << QStringList{list, u"b-list.txt"_qs, list, u"b-list.txt"_qs} << std::string()
        << std::string("4|5||4|5||");
    // A UTF-8 byte-order mark before the first name is not taken as part of that name.
    QTest::newRow("byte-order mark at the start") << QStringList{list, u"-"_qs}
                                                  << std::string(
                                                         "\xEF\xBB\xBF"
                                                         "b.txt\n")
                                                  << std::string("4|5||");
    // A "-" line inside a list names standard input, which here holds x and y with no final break.
    QTest::newRow("standard input as an input of a list")
        << QStringList{list, u"dash-list.txt"_qs} << std::string("x\ny")
        << std::string("4|5||x|y|");
    const QString nulList = u"--files0-from"_qs;
    // With --files0-from, names end at NUL bytes and the last one needs no terminator. The
    // explicit length of 11 keeps the embedded NUL, which the plain char-pointer constructor would
    // stop at.
    QTest::newRow("NUL-separated from standard input")
        << QStringList{nulList, u"-"_qs} << std::string("b.txt\0a.txt", 11)
        << std::string("4|5||1|2|3|");
    QTest::newRow("both kinds of list in order")
        << QStringList{u"--files0-from=nul-list.bin"_qs, list, u"b-list.txt"_qs, nulList,
                       u"nul-list.bin"_qs}
        << std::string() << std::string("1|2|3|4|5||4|5||1|2|3|4|5||");
}

void JoinCommandTest::readsListedPaths() {
    QFETCH(QStringList, arguments);
    QFETCH(std::string, standardInput);
    QFETCH(std::string, joined);
    // The list fixtures are written for every row, because init starts each row in a new folder.
    // nul-list.bin ends each of its two names with a NUL, 12 bytes in all.
    write(u"list.txt"_qs, "b.txt\r\n\r\na.txt\n");
    write(u"b-list.txt"_qs, "b.txt");
    write(u"dash-list.txt"_qs, "b.txt\n-\n");
    write(u"nul-list.bin"_qs, std::string("a.txt\0b.txt\0", 12));

    // The separator is prepended here, so every row's expected text uses |.
    const Outcome outcome = Run(QStringList{u"-s"_qs, u"|"_qs} + arguments, standardInput);
    QCOMPARE(outcome.err, std::string());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(read(u"joined.txt"_qs), joined);
}

// Names that no line list can carry: an LF inside, bytes that are not UTF-8,
// a trailing CR, and leading blanks.
void JoinCommandTest::nulSeparatedListReadsAnyName() {
#ifdef _WIN32
    // No name there holds a control character, and every name is UTF-16 text,
    // which a list gives as UTF-8: a byte-order mark and letters beyond ASCII.
    const std::vector<std::string> names{
        "\xEF\xBB\xBF"
        "bom.txt",
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE6\x97\xA5.txt",
        "semi;colon", " lead"};
#else
    const std::vector<std::string> names{"line\nbreak.txt", "\xff\xfe.txt", "cr\r", " lead"};
#endif
    // Each file holds its own index as text, so the digits in the expected output show which names
    // were opened and in what order.
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        brindlewick::testing::WriteBytes(
            brindlewick::files::PathFromUtf8(folder_->path().toStdString() + "/" + names[i]),
            std::to_string(i));
        // Every name, the last included, ends with a NUL, so no name needs a line end that could
        // clash with its bytes.
        list += names[i] + '\0';
    }
    // The expected text shows b.txt, named after the list, first. Then come files 0 to 3 in list
    // order, with ";" after every line. b's empty last line adds the second ";" in "5;;".
    const Outcome outcome =
        Run({u"-s;"_qs, u"-o"_qs, u"-"_qs, u"--files0-from"_qs, u"-"_qs, u"b.txt"_qs}, list);
    QCOMPARE(outcome.err, std::string());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, std::string("4;5;;0;1;2;3;"));
}

// Rows check the text options against the fixtures that appliesTextOptions writes. Without -m,
// every line is followed by the separator and no line break is added, as in "1,2,3," for a.txt.
void JoinCommandTest::appliesTextOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::string>("joined");
    const QString a = u"a.txt"_qs;  // "1\r\n2\r\n3"
    const QString b = u"b.txt"_qs;  // "4\n5\n"
    // -e turns \t and \x41 in the separator into a tab and the letter A, and that separator
    // follows each of a.txt's three lines.
    QTest::newRow("escapes in the separator")
        << QStringList{u"-e"_qs, u"-s"_qs, uR"(\t|\x41)"_qs, a} << std::string("1\t|A2\t|A3\t|A");
    QTest::newRow("escapes given after the separator")
        << QStringList{u"--separator"_qs, uR"(\u{e9}\\)"_qs, u"--escapes"_qs, a}
        << std::string("1\xC3\xA9\\2\xC3\xA9\\3\xC3\xA9\\");
    QTest::newRow("without escapes a backslash is itself")
        << QStringList{u"-s"_qs, uR"(\t)"_qs, a} << std::string("1\\t2\\t3\\t");
    // -m1 -x2 with LF breaks: a.txt gives "1,2," LF "3," and b.txt gives "4,5," LF ",". Groups
    // restart with each input, as in the CRLF row below.
    QTest::newRow("LF line breaks")
        << QStringList{u"-m1"_qs, u"-x2"_qs, u"-s,"_qs, u"--line-break"_qs, u"lf"_qs, a, b}
        << std::string("1,2,\n3,4,5,\n,");
    QTest::newRow("CR LF line breaks named")
        << QStringList{u"-m1"_qs, u"-x2"_qs, u"-s,"_qs, u"--line-break=crlf"_qs, a, b}
        << std::string("1,2,\r\n3,4,5,\r\n,");
    // bom.txt is given twice and its mark is dropped both times, not only at the start of the
    // output.
    QTest::newRow("byte-order mark of every input dropped")
        << QStringList{u"--drop-bom"_qs, u"-s,"_qs, u"bom.txt"_qs, u"bom.txt"_qs}
        << std::string("x,y,x,y,");
    QTest::newRow("byte-order mark kept by default")
        << QStringList{u"-s,"_qs, u"bom.txt"_qs} << std::string("\xEF\xBB\xBFx,y,");
    // gaps.txt holds two empty lines, then z, then two more empty lines. Only z survives, and
    // b.txt's empty last line is dropped as well.
    QTest::newRow("empty lines skipped")
        << QStringList{u"--skip-empty"_qs, u"-s,"_qs, b, u"gaps.txt"_qs} << std::string("4,5,z,");
    // -qes\t bundles -q and -e, and the rest of the word, \t, becomes the value of -s. The -e in
    // the same bundle then turns it into a tab.
    QTest::newRow("flags and a value bundled")
        << QStringList{u"-qes\\t"_qs, a} << std::string("1\t2\t3\t");
    QTest::newRow("bundle ending in an option, its value next")
        << QStringList{u"-qs"_qs, u","_qs, a} << std::string("1,2,3,");
    // Once -s starts, the rest of the word is its value, so -q here is separator text and does not
    // mean quiet.
    QTest::newRow("an option's value is the rest of the word")
        << QStringList{u"-s-q"_qs, a} << std::string("1-q2-q3-q");
    QTest::newRow("mode and count bundled") << QStringList{u"-qm1"_qs, u"-qx2"_qs, u"-s,"_qs, a, b}
                                            << std::string("1,2,\r\n3,4,5,\r\n,");
    // After --, the word -q is a file name. appliesTextOptions writes that file with the text
    // "dash".
    QTest::newRow("after -- a dash word is a file")
        << QStringList{u"-s,"_qs, u"--"_qs, u"-q"_qs, a} << std::string("dash,1,2,3,");
    QTest::newRow("everything at once") << QStringList{u"-m1"_qs,
                                                       u"-x1"_qs,
                                                       u"-e"_qs,
                                                       uR"(--separator=\x3B)"_qs,
                                                       u"--line-break=lf"_qs,
                                                       u"--drop-bom"_qs,
                                                       u"--skip-empty"_qs,
                                                       u"bom.txt"_qs,
                                                       u"gaps.txt"_qs}
                                        << std::string("x;\ny;\nz;\n");
    // Both le.txt and standard input, which carries a mark of its own, are converted before mode 2
    // counts characters in pairs. The expected bytes are the converted UTF-8 text.
    QTest::newRow("UTF-16 inputs decoded, one of them read from standard input")
        << QStringList{u"--convert-utf16"_qs, u"-m2"_qs, u"-x2"_qs, u"-s,"_qs,
                       u"le.txt"_qs,          u"-"_qs}
        << std::string("\xC3\xA9,\xF0\x9F\x98\x80,\r\n\n,\r\nz,");
    // Only an input's own byte-order mark is dropped. The U+FEFF that follows feff.txt's UTF-16
    // mark is text and stays, while bom.txt's UTF-8 mark goes.
    QTest::newRow("UTF-16 mark left out, U+FEFF after it kept with --drop-bom")
        << QStringList{u"--convert-utf16"_qs, u"--drop-bom"_qs, u"-s,"_qs, u"feff.txt"_qs,
                       u"bom.txt"_qs}
        << std::string("\xEF\xBB\xBFw,x,y,");
}

void JoinCommandTest::appliesTextOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(std::string, joined);
    // The fixtures include the file named -q and the two UTF-16 files; each is written for every
    // row, as init starts each row in a new folder.
    write(u"bom.txt"_qs, "\xEF\xBB\xBFx\r\ny");
    write(u"gaps.txt"_qs, "\n\r\nz\n\n");
    write(u"le.txt"_qs, std::string("\xFF\xFE\xE9\0\x3D\xD8\x00\xDE\n\0", 10));
    write(u"feff.txt"_qs, std::string("\xFE\xFF\xFE\xFF\0w", 6));
    write(u"-q"_qs, "dash");

    // Standard input holds UTF-16 BE "z"; it is read only where a row names it.
    const Outcome outcome = Run(arguments, std::string("\xFE\xFF\0z", 4));
    // Standard error must stay empty. With errIsTerminal left false, no progress is drawn and only
    // messages could appear.
    QCOMPARE(outcome.err, std::string());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(read(u"joined.txt"_qs), joined);
}

// Item options treat each line as an item. The fixtures, including sub/c.txt, are written in
// appliesItemOptions.
void JoinCommandTest::appliesItemOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::string>("standardInput");
    QTest::addColumn<std::string>("joined");
    const QString names = u"names.txt"_qs;  // "alice\nbob \n\ncarol\n"
    const QString more = u"more.txt"_qs;    // "O'Brien\nalice\n"
    // Mode 0 with --between puts ", " only between items. --skip-empty drops the empty third line,
    // --trim cuts the trailing blank of the second, and --quote wraps each item in single quotes.
    QTest::newRow("the defining example")
        << QStringList{u"-m"_qs,           u"0"_qs,      u"-s"_qs,      u", "_qs, u"--between"_qs,
                       u"--skip-empty"_qs, u"--trim"_qs, u"--quote"_qs, u"'"_qs,  names}
        << std::string() << std::string("'alice', 'bob', 'carol'");
    // With --between, the separator also joins names.txt's last item to more.txt's first, and
    // nothing follows the very last item. Without --trim, the second line keeps its trailing
    // blank.
    QTest::newRow("between goes on over the next input")
        << QStringList{u"-s,"_qs, u"--between"_qs, u"--skip-empty"_qs, names, more} << std::string()
        << std::string("alice,bob ,carol,O'Brien,alice");
    // A quote character inside an item is doubled. The empty last line of more.txt is an item too,
    // so it becomes '' followed by the separator.
    QTest::newRow("quote doubled inside") << QStringList{u"--quote"_qs, u"'"_qs, u"-s;"_qs, more}
                                          << std::string() << std::string("'O''Brien';'alice';'';");
    // The quote is one character, here one that UTF-8 encodes in two bytes, and those two bytes
    // appear on both sides of each item.
    QTest::newRow("quote of one two-byte character")
        << QStringList{u"--quote=\u00AB"_qs, u"--between"_qs, u"-s,"_qs, more} << std::string()
        << std::string(
               "\xC2\xABO'Brien\xC2\xAB,\xC2\xAB"
               "alice\xC2\xAB");
    QTest::newRow("quote from an escape")
        << QStringList{u"-e"_qs, u"--quote"_qs, uR"(\x27)"_qs, u"--between"_qs, u"-s,"_qs, more}
        << std::string() << std::string("'O''Brien','alice'");
    // -m1 -x2 with --between: the prefix goes before each item and the suffix after it, the
    // separator goes only between items, and a CRLF closes the full group of two.
    QTest::newRow("prefix and suffix with escapes")
        << QStringList{u"-e"_qs,        u"--prefix"_qs,
                       uR"(\t)"_qs,     u"--suffix=\\x3B"_qs,
                       u"-m1"_qs,       u"-x2"_qs,
                       u"--between"_qs, u"-s"_qs,
                       u" "_qs,         more}
        << std::string() << std::string("\tO'Brien; \talice;\r\n");
    // --unique keeps the first of equal items across all inputs and compares them after --trim. So
    // more.txt's repeat of names.txt's first line is left out, and the separator still follows
    // every item kept.
    QTest::newRow("unique over every input")
        << QStringList{u"--unique"_qs, u"--trim"_qs, u"--skip-empty"_qs, u"-s,"_qs, names, more}
        << std::string() << std::string("alice,bob,carol,O'Brien,");
    // The header goes on its own line before each input. {name} becomes the file name, {path} the
    // path as given, and the unknown {x} stays as it is.
    QTest::newRow("header with name and path")
        << QStringList{u"--header"_qs, u"-- {name} in {path} {x} --"_qs, u"-s,"_qs, u"sub/c.txt"_qs,
                       more}
        << std::string()
        << std::string(
               "-- c.txt in sub/c.txt {x} --\r\nc,\r\n-- more.txt in more.txt {x} --"
               "\r\nO'Brien,alice,,");
    // For standard input, both {name} and {path} become "-".
    QTest::newRow("header of standard input") << QStringList{u"--header={name}|{path}"_qs, u"-"_qs}
                                              << std::string("in") << std::string("-|-\r\nin");
    // Mode 2 also accepts a header, and -e applies escapes in it. Here \t becomes a tab before the
    // name, and the count of 9 exceeds the single character in c.txt.
    QTest::newRow("header in mode 2, with escapes")
        << QStringList{u"-m2"_qs,      u"-x9"_qs,         u"-e"_qs,
                       u"--header"_qs, uR"(\t{name})"_qs, u"sub/c.txt"_qs}
        << std::string() << std::string("\tc.txt\r\nc");
}

void JoinCommandTest::appliesItemOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(std::string, standardInput);
    QFETCH(std::string, joined);
    write(u"names.txt"_qs, "alice\nbob \n\ncarol\n");
    write(u"more.txt"_qs, "O'Brien\nalice\n");
    // The subfolder makes {name} and {path} differ: the name drops "sub/" and the path keeps it.
    QVERIFY(QDir(folder_->path()).mkdir(u"sub"_qs));
    write(u"sub/c.txt"_qs, "c");

    const Outcome outcome = Run(arguments, standardInput);
    QCOMPARE(outcome.err, std::string());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(read(u"joined.txt"_qs), joined);
}

// Each row is a phrase that the --help text must contain: the text options, the item options, and
// notes about memory, standard input and mode 2.
void JoinCommandTest::helpNamesTheTextOptions_data() {
    QTest::addColumn<QString>("option");
    for (const QString& option : {u"-e, --escapes"_qs, u"--line-break"_qs, u"--drop-bom"_qs,
                                  u"--skip-empty"_qs, u"--convert-utf16"_qs}) {
        QTest::newRow(qPrintable(option)) << option;
    }
    for (const QString& option :
         {u"--between"_qs, u"--trim"_qs, u"--quote C"_qs, u"--prefix TEXT"_qs, u"--suffix TEXT"_qs,
          u"--unique"_qs, u"--header TEMPLATE"_qs, u"memory grows with the"_qs,
          u"standard input is named -"_qs, u"mode 2, which has no lines, refuses them"_qs}) {
        QTest::newRow(qPrintable(option)) << option;
    }
}

void JoinCommandTest::helpNamesTheTextOptions() {
    QFETCH(QString, option);
    const Outcome outcome = Run({u"--help"_qs});
    QCOMPARE(outcome.status, 0);
    // Only containment is checked, so the help text may change around each phrase.
    QVERIFY(QString::fromStdString(outcome.out).contains(option));
}

void JoinCommandTest::utf16InputsWithoutTheOptionAreWarnedOf_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("progress on a terminal") << QStringList{};
    // Quiet leaves out the progress only: the warning is about the text.
    QTest::newRow("quiet") << QStringList{u"-q"_qs};
}

// One warning per such input, naming it and the option; the input is joined
// as bytes as it always was, and the run succeeds.
void JoinCommandTest::utf16InputsWithoutTheOptionAreWarnedOf() {
    QFETCH(QStringList, options);
    // The mark in each byte order is followed by the byte h, four bytes per file. utf8.txt starts
    // with a UTF-8 mark, which draws no warning.
    const std::string little("\xFF\xFEh\0", 4);
    const std::string big("\xFE\xFF\0h", 4);
    write(u"le.txt"_qs, little);
    write(u"be.txt"_qs, big);
    write(u"utf8.txt"_qs, "\xEF\xBB\xBFu");
    Setting setting{big};
    // Standard error is claimed to be a terminal, so progress is drawn, and each warning must stay
    // apart from it.
    setting.errIsTerminal = true;

    // le.txt is given twice and warns twice, standard input warns under the name "-", and a.txt
    // and utf8.txt warn of nothing, which makes three warnings.
    const Outcome outcome = Run(options + QStringList{u"-s,"_qs, u"le.txt"_qs, u"a.txt"_qs,
                                                      u"utf8.txt"_qs, u"le.txt"_qs, u"-"_qs},
                                setting);
    QCOMPARE(outcome.status, 0);
    // Joined as bytes, each UTF-16 input appears unchanged and is followed by the separator, like
    // any line without a break.
    QCOMPARE(read(u"joined.txt"_qs), little + ",1,2,3,\xEF\xBB\xBFu," + little + "," + big + ",");
    const std::string warning =
        ": starts with a UTF-16 byte-order mark and is joined as bytes; --convert-utf16 joins it "
        "as text\n";
    std::string warnings;
    for (const char* name : {"le.txt", "le.txt", "-"}) {
        warnings += std::string("brindlewick-join: ") + name + warning;
    }
    // Each on a line of its own: what a terminal shows of every line is what
    // follows the last clearing of it, so no progress is glued to a warning.
    std::string shown;
    // For each line, keep only what follows its last erase-line sequence, ESC [ K, which is 3
    // bytes long. A line without that sequence is kept whole.
    for (QByteArrayView line : QByteArray::fromStdString(outcome.err).split('\n')) {
        const qsizetype cleared = line.lastIndexOf(QByteArrayView("\033[K"));
        shown += line.sliced(cleared < 0 ? 0 : cleared + 3).toByteArray().toStdString() + "\n";
    }
    // Standard error ends in LF, so the split leaves an empty last piece; the LF added to that
    // piece is removed here.
    shown.pop_back();
    QCOMPARE(shown, warnings);
}

// The missing input is reported and skipped, the other inputs are still joined, and the status is
// 1. b.txt's empty last line gives the final ",".
void JoinCommandTest::unreadableInputIsReportedAndSkipped() {
    const Outcome outcome = Run({u"-s,"_qs, u"a.txt"_qs, u"missing.txt"_qs, u"b.txt"_qs});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.err,
             std::string("brindlewick-join: missing.txt: No such file or directory\n"));
    QCOMPARE(read(u"joined.txt"_qs), std::string("1,2,3,4,5,,"));
}

// When no input can be read, joined.txt keeps its old text and no other file appears in the
// folder.
void JoinCommandTest::everyInputUnreadableLeavesOutputAlone() {
    write(u"joined.txt"_qs, "previous");
    const QStringList before = folderEntries();
    const Outcome outcome = Run({u"missing.txt"_qs, u"also-missing.txt"_qs});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.err,
             std::string("brindlewick-join: missing.txt: No such file or directory\n"
                         "brindlewick-join: also-missing.txt: No such file or directory\n"));
    QCOMPARE(read(u"joined.txt"_qs), std::string("previous"));
    QCOMPARE(folderEntries(), before);
}

// Whether the joined text can be taken back depends on where it goes: a file can be left without
// the failed input, but standard output already holds part of it.
void JoinCommandTest::inputFailingPartwayIsTakenBack_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("cutShort");
    QTest::newRow("into a file") << u"joined.txt"_qs << false;
    QTest::newRow("into standard output") << u"-"_qs << true;
}

void JoinCommandTest::inputFailingPartwayIsTakenBack() {
#ifdef __linux__
    QFETCH(QString, output);
    QFETCH(bool, cutShort);
    // Enough to pass through the output buffer before the failure.
    const std::uint64_t good = 4 * (std::uint64_t{1} << 20);
    // 4 MiB, that is 4194304 bytes of 'y', come before the EIO. The write error of 0 never
    // matters, because this stream is only read.
    const FailingStream failing(good, 0);
    Setting setting;
    setting.in = failing.stream();

    // Standard input fails partway, between a.txt and b.txt. Default options join lines with
    // nothing between them, so a.txt gives 123 and b.txt gives 45.
    const Outcome outcome = Run({u"-o"_qs, output, u"a.txt"_qs, u"-"_qs, u"b.txt"_qs}, setting);
    QCOMPARE(outcome.status, 1);
    const std::string reported = "brindlewick-join: -: Input/output error";
    if (cutShort) {
        QCOMPARE(outcome.err, reported + " (cut short: the joined text of its first " +
                                  std::to_string(good) + " bytes was already written)\n");
        // Standard output cannot be taken back, so the failed input's good bytes stay between a's
        // and b's text, and the message gives their count.
        QCOMPARE(outcome.out, "123" + std::string(good, 'y') + "45");
    } else {
        QCOMPARE(outcome.err, reported + "\n");
        // In a file, the failed input's part is gone while the text of a.txt and b.txt is kept.
        QCOMPARE(read(u"joined.txt"_qs), std::string("12345"));
    }
#else
    QSKIP("needs a stream that fails on demand (fopencookie)");
#endif
}

void JoinCommandTest::outputThatIsAlsoAnInputReadsTheOldText() {
    write(u"joined.txt"_qs, "old\n");
    // joined.txt is the output and also the first and last input. Both readings see its old text,
    // "old" and an empty line, so the new text has "old;;" on each side of a.txt's "1;2;3;".
    const Outcome outcome = Run({u"-s;"_qs, u"joined.txt"_qs, u"a.txt"_qs, u"joined.txt"_qs});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(read(u"joined.txt"_qs), std::string("old;;1;2;3;old;;"));
}

// In every row, the error is found before anything is joined or written. The message column is
// matched as a part of standard error, not as all of it.
void JoinCommandTest::usageErrorsTouchNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addColumn<std::string>("standardInput");
    QTest::newRow("unknown option") << QStringList{u"--colour"_qs, u"a.txt"_qs}
                                    << u"unrecognised option '--colour'"_qs << std::string();
    QTest::newRow("bad mode") << QStringList{u"-m"_qs, u"4"_qs, u"a.txt"_qs}
                              << u"unknown mode '4'"_qs << std::string();
    QTest::newRow("missing count") << QStringList{u"-m"_qs, u"every-x-chars"_qs, u"a.txt"_qs}
                                   << u"needs a count"_qs << std::string();
    QTest::newRow("count rounds to 0") << QStringList{u"-m1"_qs, u"-x"_qs, u"0.4"_qs, u"a.txt"_qs}
                                       << u"invalid count '0.4'"_qs << std::string();
    QTest::newRow("count not a number") << QStringList{u"-m1"_qs, u"--count=three"_qs, u"a.txt"_qs}
                                        << u"invalid count"_qs << std::string();
    QTest::newRow("option without value")
        << QStringList{u"a.txt"_qs, u"-o"_qs} << u"option '-o' needs a value"_qs << std::string();
    // Options with no input file are refused.
    QTest::newRow("no input") << QStringList{u"-s,"_qs} << u"no input files"_qs << std::string();
    QTest::newRow("empty output name")
        << QStringList{u"-o"_qs, u""_qs, u"a.txt"_qs} << u"brindlewick-join: empty output name\n"_qs
        << std::string();
    QTest::newRow("empty output name attached")
        << QStringList{u"a.txt"_qs, u"--output="_qs} << u"brindlewick-join: empty output name\n"_qs
        << std::string();
    // empty.txt names no file, which gives the same error as naming no input at all.
    QTest::newRow("empty list") << QStringList{u"--files-from"_qs, u"empty.txt"_qs}
                                << u"no input files"_qs << std::string();
    QTest::newRow("missing list") << QStringList{u"--files-from"_qs, u"nolist.txt"_qs}
                                  << u"cannot read the file list"_qs << std::string();
    // A list read from standard input and standard input as an input would use the one stream
    // twice.
    QTest::newRow("standard input twice") << QStringList{u"--files-from"_qs, u"-"_qs, u"-"_qs}
                                          << u"standard input"_qs << std::string();
    QTest::newRow("empty list name attached")
        << QStringList{u"--files-from="_qs, u"a.txt"_qs} << u"'--files-from=' needs a file name"_qs
        << std::string();
    QTest::newRow("empty list name") << QStringList{u"a.txt"_qs, u"--files-from"_qs, u""_qs}
                                     << u"'--files-from' needs a file name"_qs << std::string();
    QTest::newRow("standard input twice as inputs")
        << QStringList{u"-"_qs, u"a.txt"_qs, u"-"_qs} << u"standard input can be read only once"_qs
        << std::string("text");
    // /dev/stdin names standard input by path, and it is caught as the same stream as "-".
    QTest::newRow("standard input by its path and as an input")
        << QStringList{u"--files-from"_qs, u"/dev/stdin"_qs, u"-"_qs}
        << u"standard input can be read only once"_qs << std::string("a.txt\n");
    // The list on standard input names "-" again, and the message points at that entry.
    QTest::newRow("standard input listed in the list it holds")
        << QStringList{u"--files-from"_qs, u"-"_qs} << u"('-' reads it again)"_qs
        << std::string("a.txt\n-\n");
    QTest::newRow("standard input listed and given")
        << QStringList{u"-"_qs, u"--files-from"_qs, u"dash-list.txt"_qs}
        << u"standard input can be read only once"_qs << std::string("text");
    // Escape positions count from 1 and point at the backslash: in ab\q it is the third character.
    QTest::newRow("invalid escape")
        << QStringList{u"-e"_qs, u"-s"_qs, uR"(ab\q)"_qs, u"a.txt"_qs}
        << uR"(brindlewick-join: separator: invalid escape "\q" at position 3 ()"_qs
        << std::string();
    // --escapes given last still applies, so the trailing backslash of x\, at position 2, is an
    // incomplete escape.
    QTest::newRow("trailing backslash with escapes")
        << QStringList{u"--separator=x\\"_qs, u"a.txt"_qs, u"--escapes"_qs}
        << uR"(invalid escape "\" at position 2)"_qs << std::string();
    QTest::newRow("malformed code point")
        << QStringList{u"-e"_qs, u"-s"_qs, uR"(\u{D800})"_qs, u"a.txt"_qs}
        << uR"(invalid escape "\u{D800}" at position 1)"_qs << std::string();
    QTest::newRow("unknown line break") << QStringList{u"--line-break"_qs, u"cr"_qs, u"a.txt"_qs}
                                        << u"unknown line break 'cr'"_qs << std::string();
    QTest::newRow("line break without value")
        << QStringList{u"a.txt"_qs, u"--line-break"_qs} << u"option '--line-break' needs a value"_qs
        << std::string();
    QTest::newRow("flag given a value")
        << QStringList{u"--skip-empty=yes"_qs, u"a.txt"_qs}
        << u"unrecognised option '--skip-empty=yes'"_qs << std::string();
    // The standard input holds b.txt, an empty name and c.txt. Names are counted from 1, so the
    // empty one is name 2.
    QTest::newRow("empty name in a NUL-separated list")
        << QStringList{u"a.txt"_qs, u"--files0-from"_qs, u"-"_qs}
        << u"brindlewick-join: file list -, name 2: a file name cannot be empty"_qs
        << std::string("b.txt\0\0c.txt", 12);
    QTest::newRow("empty NUL-separated list name")
        << QStringList{u"--files0-from="_qs, u"a.txt"_qs}
        << u"'--files0-from=' needs a file name"_qs << std::string();
    QTest::newRow("standard input as both kinds of list")
        << QStringList{u"--files-from"_qs, u"-"_qs, u"--files0-from"_qs, u"-"_qs}
        << u"standard input can be read only once"_qs << std::string("a.txt\n");
    // The unknown letter is reported together with the bundle that holds it.
    QTest::newRow("unknown option in a bundle")
        << QStringList{u"-qz"_qs, u"a.txt"_qs} << u"unrecognised option '-z' in '-qz'"_qs
        << std::string();
    QTest::newRow("bundle ending in an option without its value")
        << QStringList{u"a.txt"_qs, u"-qs"_qs} << u"option '-s' needs a value"_qs << std::string();
    // -m takes the rest of its word, so 1x2 is read as a mode, not as -m1 followed by -x2.
    QTest::newRow("a mode takes the rest of its word")
        << QStringList{u"-m1x2"_qs, u"a.txt"_qs} << u"unknown mode '1x2'"_qs << std::string();
    QTest::newRow("NUL in a listed path")
        << QStringList{u"a.txt"_qs, u"--files-from"_qs, u"nul-list.txt"_qs}
        << u"brindlewick-join: file list nul-list.txt, line 3: a path cannot contain a NUL byte\n"_qs
        << std::string();
    // Each item option is refused with mode 2, an empty --suffix= included. section drops any
    // =value, so the row and the message use the bare option name.
    for (const QStringList& option :
         {QStringList{u"--between"_qs}, QStringList{u"--trim"_qs},
          QStringList{u"--quote"_qs, u"'"_qs}, QStringList{u"--prefix"_qs, u"<"_qs},
          QStringList{u"--suffix="_qs}, QStringList{u"--unique"_qs}}) {
        const QString name = option.first().section(u'=', 0, 0);
        QTest::newRow(qPrintable(name + u" in mode 2"_qs))
            << QStringList{u"-m"_qs, u"2"_qs, u"-x"_qs, u"3"_qs} + option + QStringList{u"a.txt"_qs}
            << u"brindlewick-join: option '"_qs + name +
                   u"' does not apply to mode 2 (join after every x characters), as it has no "
                   u"lines; use it with modes 0, 1 and 3\n"_qs
            << std::string();
    }
    // The refusal does not depend on order: options given before the mode are checked once the
    // mode is known.
    QTest::newRow("item option before the mode 2 that refuses it")
        << QStringList{u"--unique"_qs, u"--trim"_qs, u"a.txt"_qs, u"--mode=every-x-chars"_qs,
                       u"-x2"_qs}
        << u"option '--unique' does not apply to mode 2"_qs << std::string();
    QTest::newRow("empty quote") << QStringList{u"--quote"_qs, u""_qs, u"a.txt"_qs}
                                 << u"option '--quote' needs a character"_qs << std::string();
    QTest::newRow("quote of two characters")
        << QStringList{u"--quote=ab"_qs, u"a.txt"_qs}
        << u"option '--quote' takes one character, not 'ab'"_qs << std::string();
    QTest::newRow("quote of two characters from escapes")
        << QStringList{u"-e"_qs, u"--quote"_qs, uR"(\u{E9}\t)"_qs, u"a.txt"_qs}
        << u"option '--quote' takes one character"_qs << std::string();
    QTest::newRow("invalid escape in the prefix")
        << QStringList{u"-e"_qs, u"--prefix"_qs, uR"(a\q)"_qs, u"a.txt"_qs}
        << uR"(brindlewick-join: --prefix: invalid escape "\q" at position 2)"_qs << std::string();
    // {name} fills positions 1 to 6, so the trailing backslash stands at position 7.
    QTest::newRow("invalid escape in the header")
        << QStringList{u"--header={name}\\"_qs, u"-e"_qs, u"a.txt"_qs}
        << uR"(brindlewick-join: --header: invalid escape "\" at position 7)"_qs << std::string();
    QTest::newRow("header without value") << QStringList{u"a.txt"_qs, u"--header"_qs}
                                          << u"option '--header' needs a value"_qs << std::string();
}

// Fixtures are written and the folder is listed before the run. Status 2, the message, empty
// standard output, the unchanged joined.txt and the unchanged folder together show that nothing
// was touched.
void JoinCommandTest::usageErrorsTouchNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(std::string, standardInput);
    write(u"empty.txt"_qs, "");
    write(u"dash-list.txt"_qs, "a.txt\n-\n");
    // The length of 17 keeps the NUL and the .bak that follows it.
    write(u"nul-list.txt"_qs, std::string("a.txt\n\nb.txt\0.bak\n", 17));
    write(u"joined.txt"_qs, "previous");
    const QStringList before = folderEntries();

    const Outcome outcome = Run(arguments, standardInput);
    QCOMPARE(outcome.status, 2);
    QVERIFY2(QString::fromStdString(outcome.err).contains(message), outcome.err.c_str());
    QCOMPARE(outcome.out, std::string());
    QCOMPARE(read(u"joined.txt"_qs), std::string("previous"));
    QCOMPARE(folderEntries(), before);
}

#ifdef __linux__
// A listed path that is standard input under a name of its own is one use of
// it, found as the path opens: joined when it is the only one, a usage error
// when standard input also gives the list.
void JoinCommandTest::standardInputListedUnderAnotherName_data() {
    QTest::addColumn<bool>("listOnStandardInput");
    QTest::newRow("the only use") << false;
    QTest::newRow("the list's own standard input") << true;
}

void JoinCommandTest::standardInputListedUnderAnotherName() {
    QFETCH(bool, listOnStandardInput);
    // The pipe's read end is reached both by the stream built on it and by /proc/self/fd/N, so it
    // is one open stream under two names.
    int ends[2];
    QVERIFY(::pipe(ends) == 0);
    const std::string alias = "/proc/self/fd/" + std::to_string(ends[0]);
    // When the list comes from standard input, it names a.txt and the alias. Otherwise the pipe
    // holds the text that alias-list.txt's alias line joins.
    const std::string piped = listOnStandardInput ? "a.txt\n" + alias + "\n" : std::string("piped");
    // Closing the write end after writing lets reads find the end of the data instead of waiting
    // for more.
    QVERIFY(::write(ends[1], piped.data(), piped.size()) == ssize_t(piped.size()));
    ::close(ends[1]);
    std::FILE* in = ::fdopen(ends[0], "r");
    write(u"alias-list.txt"_qs, "a.txt\n" + alias + "\n");
    write(u"joined.txt"_qs, "previous");
    Setting setting;
    setting.in = in;
    const QString list = listOnStandardInput ? u"-"_qs : u"alias-list.txt"_qs;
    const Outcome outcome = Run({u"-s,"_qs, u"--files-from"_qs, list}, setting);
    // Closing the stream also closes the pipe's read end, which fdopen handed to it.
    std::fclose(in);
    if (listOnStandardInput) {
        QCOMPARE(outcome.status, 2);
        QCOMPARE(QString::fromStdString(outcome.err),
                 u"brindlewick-join: standard input can be read only once, as one input or one "
                 u"list ('"_qs +
                     QString::fromStdString(alias) + u"' reads it again)\n"_qs);
        QCOMPARE(read(u"joined.txt"_qs), std::string("previous"));
    } else {
        QCOMPARE(outcome.status, 0);
        QCOMPARE(read(u"joined.txt"_qs), std::string("1,2,3,piped,"));
    }
}
#endif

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
    // joined.txt is left readable only, so writing it fails; the missing-folder row fails before
    // it gets that far.
    fs::permissions(path(u"joined.txt"_qs).toStdString(), fs::perms::owner_read);
    const QStringList before = folderEntries();

    const Outcome outcome = Run({u"-o"_qs, output, u"a.txt"_qs});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(QString::fromStdString(outcome.err),
             u"brindlewick-join: "_qs + output + u": "_qs + reason + u"\n"_qs);
    QCOMPARE(read(u"joined.txt"_qs), std::string("previous"));
    QCOMPARE(folderEntries(), before);
}

// "files" is part of the progress line's text, so its presence in standard error shows that
// progress was drawn.
void JoinCommandTest::progressShowsOnlyOnTerminalUnlessQuiet_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("errIsTerminal");
    QTest::addColumn<bool>("outIsTerminal");
    QTest::addColumn<bool>("shown");
    const QStringList toFile{u"a.txt"_qs};
    const QStringList toStandardOutput{u"-o"_qs, u"-"_qs, u"a.txt"_qs};
    QTest::newRow("terminal") << toFile << true << false << true;
    QTest::newRow("terminal, quiet") << (QStringList{u"-q"_qs} + toFile) << true << false << false;
    QTest::newRow("no terminal") << toFile << false << false << false;
    QTest::newRow("output file, standard output on a terminal") << toFile << true << true << true;
    // No progress is drawn while the joined text itself goes to the terminal, even though standard
    // error is a terminal too.
    QTest::newRow("joined text to the terminal") << toStandardOutput << true << true << false;
    QTest::newRow("joined text to a pipe") << toStandardOutput << true << false << true;
}

void JoinCommandTest::progressShowsOnlyOnTerminalUnlessQuiet() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, errIsTerminal);
    QFETCH(bool, outIsTerminal);
    QFETCH(bool, shown);
    Setting setting;
    setting.errIsTerminal = errIsTerminal;
    setting.outIsTerminal = outIsTerminal;
    const Outcome outcome = Run(arguments, setting);
    QCOMPARE(outcome.status, 0);
    QCOMPARE(QString::fromStdString(outcome.err).contains(u"files"_qs), shown);
}

void JoinCommandTest::messagesStartOnALineOfTheirOwn_data() {
    QTest::addColumn<bool>("outputFails");
    QTest::newRow("input skipped") << false;
    QTest::newRow("output fails") << true;
}

// A message printed where the progress line stands would be glued to it.
void JoinCommandTest::messagesStartOnALineOfTheirOwn() {
#ifdef __linux__
    QFETCH(bool, outputFails);
    // A stream with nothing to read, whose writes fail with ENOSPC as on a full device.
    const FailingStream full(0, ENOSPC);
    Setting setting;
    setting.errIsTerminal = true;
    setting.out = outputFails ? full.stream() : nullptr;
    // One run fails on its output and the other skips a missing input. Both must print their
    // message after the progress line has been cleared.
    const Outcome outcome = outputFails
                                ? Run({u"-o"_qs, u"-"_qs, u"a.txt"_qs, u"b.txt"_qs}, setting)
                                : Run({u"a.txt"_qs, u"missing.txt"_qs, u"b.txt"_qs}, setting);
    QCOMPARE(outcome.status, 1);
    const std::size_t message = outcome.err.find("brindlewick-join: ");
    QVERIFY2(message != std::string::npos, outcome.err.c_str());
    const std::string before = outcome.err.substr(0, message);
    // Drawn before the message, and cleared after the last draw.
    QVERIFY2(before.find("files") != std::string::npos, outcome.err.c_str());
    // CR and ESC [ K erase the progress line just before the message, so the message starts at the
    // beginning of a clean line.
    QVERIFY2(before.ends_with("\r\033[K"), outcome.err.c_str());
    QVERIFY(outcome.err.ends_with(outputFails ? "standard output: No space left on device\n"
                                              : "missing.txt: No such file or directory\n"));
#else
    QSKIP("needs a stream that fails on demand (fopencookie)");
#endif
}

// Each of --help and --version runs once against a full output and once against a stream opened
// only for reading.
void JoinCommandTest::lostHelpOrVersionIsAnError_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");
    for (const QString& option : {u"--help"_qs, u"--version"_qs}) {
        QTest::addRow("%s, full", qPrintable(option))
            << option << false << u"No space left on device"_qs;
        QTest::addRow("%s, not open for writing", qPrintable(option))
            << option << true << u"Bad file descriptor"_qs;
    }
}

void JoinCommandTest::lostHelpOrVersionIsAnError() {
#ifdef __linux__
    QFETCH(QString, option);
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    const FailingStream full(0, ENOSPC);
    write(u"read-only.txt"_qs, "");
    // Opened only for reading, so the command's writes to it fail with EBADF. The relative name
    // resolves because init made the folder current.
    std::FILE* const readOnlyStream = std::fopen("read-only.txt", "rb");
    Setting setting;
    setting.out = readOnly ? readOnlyStream : full.stream();

    // The status must be 1, not 0: help or version text that could not be written counts as a
    // failure.
    const Outcome outcome = Run({option}, setting);
    std::fclose(readOnlyStream);
    QCOMPARE(outcome.status, 1);
    QCOMPARE(QString::fromStdString(outcome.err),
             u"brindlewick-join: standard output: "_qs + reason + u"\n"_qs);
#else
    QSKIP("needs a stream that fails on demand (fopencookie)");
#endif
}

// Builds a test main around a QCoreApplication, with no GUI. The moc include that follows builds
// the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(JoinCommandTest)
#include "join_command_test.moc"
