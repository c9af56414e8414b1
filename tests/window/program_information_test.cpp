/*
 * Tests the command line's help and version words and the writing of their text. InformationAsked
 * decides from argv whether any text is wanted, and PrintInformation writes it, turning a failed
 * write into a status and a message. The tests run without a QApplication.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "window/program_information.h"

using namespace Qt::StringLiterals;
using brindlewick::window::InformationAsked;
using brindlewick::window::PrintInformation;

namespace {

// Builds argv with the program name first, as main receives it. Every string is pushed before any
// c_str pointer is taken, so the pointers stay valid while InformationAsked reads them.
std::optional<std::string> Asked(const QStringList& arguments) {
    std::vector<std::string> bytes{"brindlewick"};
    for (const QString& argument : arguments) {
        bytes.push_back(argument.toStdString());
    }
    std::vector<const char*> argv;
    for (const std::string& argument : bytes) {
        argv.push_back(argument.c_str());
    }
    return InformationAsked(int(argv.size()), argv.data());
}

}  // namespace

class ProgramInformationTest : public QObject {
    Q_OBJECT
private slots:
    // Only the exact words ask; everything else stays a path for the list.
    void answersOnlyHelpAndVersion_data() {
        // An empty startsWith means no text is expected, and the arguments stay paths.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("startsWith");
        const QString help = u"Usage: brindlewick [PATH...]\n"_s;
        const QString version = u"brindlewick " BRINDLEWICK_VERSION "\n"_s;
        QTest::newRow("help") << QStringList{u"--help"_s} << help;
        QTest::newRow("version") << QStringList{u"--version"_s} << version;
        // A word still asks after paths, and when both words are given the first one decides.
        QTest::newRow("after paths") << QStringList{u"a.txt"_s, u"--version"_s} << version;
        QTest::newRow("the first one asked wins")
            << QStringList{u"--help"_s, u"--version"_s} << help;
        QTest::newRow("no arguments") << QStringList{} << QString();
        QTest::newRow("paths") << QStringList{u"a.txt"_s, u"notes"_s} << QString();
        // Only an exact match asks, so a path spelling the word, a longer word and a short option
        // stay paths.
        QTest::newRow("a file named --help, given as a path")
            << QStringList{u"./--help"_s} << QString();
        QTest::newRow("a longer word") << QStringList{u"--helpful"_s} << QString();
        QTest::newRow("short h is a path") << QStringList{u"-h"_s} << QString();
    }
    void answersOnlyHelpAndVersion() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, startsWith);
        const std::optional<std::string> text = Asked(arguments);
        QCOMPARE(text.has_value(), !startsWith.isEmpty());
        if (text) {
            QVERIFY2(QString::fromStdString(*text).startsWith(startsWith), text->c_str());
        }
    }

    void versionNamesTheLicence() {
        const std::optional<std::string> text = Asked({u"--version"_s});
        QVERIFY(text);
        QVERIFY2(text->find("Licence GPL-3.0-or-later: the GNU General Public License") !=
                     std::string::npos,
                 text->c_str());
    }

    // Text that could not be written is an error, as for any other output.
    void lostTextIsAnError() {
        QTemporaryDir folder;
        const std::string name = folder.filePath(u"out.txt"_s).toStdString();
        brindlewick::testing::WriteBytes(name, "");
        // The output stream is opened read-only, so writing fails. The error stream is a temporary
        // file so its bytes can be read back.
        std::FILE* const readOnly = std::fopen(name.c_str(), "rb");
        std::FILE* const err = std::tmpfile();
        QVERIFY(readOnly != nullptr && err != nullptr);
        const int status = PrintInformation("text\n", readOnly, err);
        // The message names standard output whichever stream was passed, and the status is 1.
        const std::string said = brindlewick::testing::StreamBytes(err);
        std::fclose(readOnly);
        std::fclose(err);
        QCOMPARE(status, 1);
        QCOMPARE(said, std::string("brindlewick: standard output: Bad file descriptor\n"));
    }

    void writtenTextSucceeds() {
        std::FILE* const out = std::tmpfile();
        QVERIFY(out != nullptr);
        // With a writable stream the text arrives unchanged and the status is 0.
        const int status = PrintInformation("text\n", out, stderr);
        const std::string written = brindlewick::testing::StreamBytes(out);
        std::fclose(out);
        QCOMPARE(status, 0);
        QCOMPARE(written, std::string("text\n"));
    }
};

QTEST_APPLESS_MAIN(ProgramInformationTest)
#include "program_information_test.moc"
