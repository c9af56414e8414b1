/*
 * Tests the character scramble that stores the sample-file snapshot, and the SampleFiles loader
 * behind PushButton7_Click. ScrambleText and UnscrambleText are checked on worked codes, on
 * wrap-around at 255 and on their turn callback, which is called once per character; answering
 * false stops the work with nullopt. SampleFixture builds a throwaway program folder, a settings
 * file in a separate temporary folder, a FakeDesktop and a FileListModel, and hands them to
 * SampleFiles. TakeSampleSnapshot stores the scrambled list in the "Snapshot" setting, and press()
 * queues the answer to the loader's question, then clicks. Only samples recorded by an earlier
 * snapshot can be added.
 */
#include <QtTest>

#include "filelist/sample_files.h"
#include "filelist/scramble.h"
#include "platform/application_error.h"
#include "platform/settings_store.h"
#include "support/fake_desktop.h"
#include "temp_tree.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::filelist;
using namespace brindlewick::platform;

namespace {

// An empty callback; the tests that pass it expect scrambling to run to the end.
const std::function<bool()> kNoTurns;

// Lets expected scrambled texts be written as lists of character codes.
QString Codes(std::initializer_list<int> codes) {
    QString text;
    for (const int code : codes) {
        text.append(QChar(code));
    }
    return text;
}

// A program folder of the test's own with the sample loader over it.
struct SampleFixture {
    SampleFixture() { QVERIFY(settingsFolder.isValid()); }

    QString sample(const QString& name) const { return app.full(u"Samples/"_s + name); }
    QStringList paths() const {
        QStringList result;
        for (int row = 0; row < list.count(); ++row) {
            result << list.pathAt(row);
        }
        return result;
    }
    // The "<absent>" default tells a missing setting apart from a stored empty one, which
    // snapshotOfNoSamplesIsEmpty depends on.
    QString snapshot() const { return settings.ReadSetting(u"Snapshot"_s, u"<absent>"_s); }
    QString recorded() const {
        // Dereferencing is fine here, since with kNoTurns the unscramble always runs to the end.
        return TextFromEightBit(*UnscrambleText(snapshot(), kSnapshotKey, kNoTurns));
    }
    // The answer must be queued before the click, because the loader asks its question during the
    // click. The default No keeps the samples folder from opening.
    void press(MessageAnswer answer = MessageAnswer::No) {
        desktop.answerMessage(answer);
        samples.PushButton7_Click();
    }

    TempTree app;
    QTemporaryDir settingsFolder;
    FakeDesktop desktop;
    // settings, turns and samples are built from the members above them, so this declaration order
    // must be kept.
    SettingsStore settings{settingsFolder.filePath(u"settings.ini"_s)};
    FileListModel list;
    bool closing = false;
    WindowTurns turns{desktop, [this] { return closing; }};
    SampleFiles samples{desktop, settings, list, app.root(), turns};
};

}  // namespace

class SampleFilesTest : public QObject {
    Q_OBJECT
private slots:
    void scramble_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("scrambled");
        // "tarnvale" is 116 97 114 110 118 97 108 101.
        QTest::newRow("empty") << QString() << QString();
        // Each code is the text code plus the key code at the same position: a 97 + t 116 = 213, b
        // 98 + a 97 = 195, | 124 + r 114 = 238. The key repeats after eight characters, so h 104 +
        // t 116 = 220.
        QTest::newRow("plain, key cycles")
            << u"ab|cdefghi"_s << Codes({213, 195, 238, 209, 218, 198, 210, 204, 220, 202});
        // 139 + 116 = 255 is kept; 140 + 116 = 256 becomes 1, so sums above 255 drop by 255 and
        // codes stay within 1..255.
        QTest::newRow("sum of 255 stays") << Codes({139}) << Codes({255});
        QTest::newRow("sum of 256 wraps to 1") << Codes({140}) << Codes({1});
        // 255 + 116 = 371 and 371 - 255 = 116; likewise 255 + 97 gives 97.
        QTest::newRow("highest code") << Codes({255, 255}) << Codes({116, 97});
    }
    void scramble() {
        QFETCH(QString, text);
        QFETCH(QString, scrambled);
        QCOMPARE(ScrambleText(text, kSnapshotKey, kNoTurns), scrambled);
        QCOMPARE(UnscrambleText(scrambled, kSnapshotKey, kNoTurns), text);
    }

    void everyCodeFrom1To255RoundTrips() {
        QString text;
        for (int round = 0; round < 8; ++round) {  // each code meets every key position
            for (int code = 1; code <= 255; ++code) {
                text.append(QChar(code));
            }
        }
        const QString scrambled = *ScrambleText(text, kSnapshotKey, kNoTurns);
        // 2,040 characters in and the same number out: each character maps to exactly one.
        QCOMPARE(scrambled.size(), text.size());
        QCOMPARE(*UnscrambleText(scrambled, kSnapshotKey, kNoTurns), text);
    }

    void longTextsRoundTrip() {
        const QString text = QString(u"/a/Samples/x.txt|"_s).repeated(4000);  // 68,000
        QCOMPARE(
            *UnscrambleText(*ScrambleText(text, kSnapshotKey, kNoTurns), kSnapshotKey, kNoTurns),
            text);
    }

    void oneTurnPerCharacterAndClosingStops() {
        int turns = 0;
        // A callback that always answers true lets all three characters through, with one call
        // each; c 99 + r 114 = 213.
        QCOMPARE(ScrambleText(u"abc"_s, kSnapshotKey, [&] { return ++turns > 0; }),
                 std::optional<QString>(Codes({213, 195, 213})));
        QCOMPARE(turns, 3);
        turns = 0;
        // Answering false on its second call stops the unscramble after exactly two calls, and it
        // returns nullopt rather than a partial text.
        QCOMPARE(UnscrambleText(u"abc"_s, kSnapshotKey, [&] { return ++turns < 2; }), std::nullopt);
        QCOMPARE(turns, 2);
    }

    void wideCharactersAreRefused() {
        // A code above 255 cannot be scrambled and throws. EightBitText and TextFromEightBit still
        // round-trip any text, so wide names can pass through the scramble in eight-bit form.
        QVERIFY_THROWS_EXCEPTION(ApplicationError, ScrambleText(u"ā"_s, kSnapshotKey, kNoTurns));
        QCOMPARE(TextFromEightBit(EightBitText(u"Ünïcødé 日本 \U0001F3B5"_s)),
                 u"Ünïcødé 日本 \U0001F3B5"_s);
    }

    void snapshotRecordsTheSamples() {
        SampleFixture f;
        // The file in a subfolder is left out, and the recorded names are sorted and joined with
        // '|'.
        f.app.files({u"Samples/b.txt"_s, u"Samples/a.txt"_s, u"Samples/sub/no.txt"_s});
        f.samples.TakeSampleSnapshot();
        QCOMPARE(f.recorded(), f.sample(u"a.txt"_s) + u'|' + f.sample(u"b.txt"_s));
        // The stored setting must differ from the plain list, which shows it was scrambled.
        QVERIFY(f.snapshot() != f.recorded());
        // One turn per scrambled character.
        QCOMPARE(f.desktop.processEventsCount(), EightBitText(f.recorded()).size());
    }

    // Through the stored, scrambled list and back, each name by its bytes.
    void samplesKeepTheBytesOfTheirNames() {
#ifdef _WIN32
        QSKIP("a name on Windows is UTF-16 text, whose bytes are always valid UTF-8");
#endif
        SampleFixture f;
        for (const char* name :
             {"Samples/\xFF.txt", "Samples/\xFE.txt", "Samples/\xEF\xBF\xBD.txt"}) {
            f.app.bytesFile(name);
        }
        f.samples.TakeSampleSnapshot();
        // The names go from bytes to the stored setting and back into the list unchanged.
        f.press();
        QCOMPARE(f.paths(), (QStringList{f.app.bytesPath("Samples/\xFE.txt"),
                                         f.app.bytesPath("Samples/\xFF.txt"),
                                         f.app.bytesPath("Samples/\xEF\xBF\xBD.txt")}));
    }

    void snapshotOfNoSamplesIsEmpty_data() {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("empty Samples folder") << true;
        QTest::newRow("no Samples folder") << false;
    }
    void snapshotOfNoSamplesIsEmpty() {
        QFETCH(bool, folderExists);
        SampleFixture f;
        if (folderExists) {
            f.app.dir(u"Samples"_s);
        }
        f.samples.TakeSampleSnapshot();
        // Whether the Samples folder is empty or missing, an empty snapshot is stored rather than
        // no setting.
        QCOMPARE(f.snapshot(), QString());
    }

    void loaderAddsRecordedSamplesThatRemain() {
        SampleFixture f;
        f.app.files({u"Samples/a.txt"_s, u"Samples/b.txt"_s, u"Samples/c.txt"_s});
        f.samples.TakeSampleSnapshot();
        // A sample deleted after the snapshot is skipped, and one created after it is never added.
        QVERIFY(QFile::remove(f.sample(u"b.txt"_s)));
        f.app.file(u"Samples/later.txt"_s);
        f.list.append(u"/other/first.txt"_s);
        f.press();
        // Entries already in the list stay ahead of the added samples.
        QCOMPARE(f.paths(),
                 (QStringList{u"/other/first.txt"_s, f.sample(u"a.txt"_s), f.sample(u"c.txt"_s)}));
        const DesktopCall question = f.desktop.callsOf(DesktopCall::Kind::Message).first();
        QCOMPARE(question.text,
                 u"Would you like this software to open the folder where these sample files are "
                 u"stored (so that you can view them before working with them)?"_s);
        // The question is a Yes/No message with an empty title; the No answer from press() opens
        // no folder.
        QCOMPARE(question.style, MessageStyle::YesNo);
        QCOMPARE(question.title, QString());
        QCOMPARE(f.desktop.callsOf(DesktopCall::Kind::OpenFolder).size(), 0);
    }

    void pressingTwiceAddsOnceAndAsksTwice() {
        SampleFixture f;
        f.app.files({u"Samples/a.txt"_s});
        f.samples.TakeSampleSnapshot();
        f.press();
        f.press();
        // The second press does not add a.txt again, but it still asks the question.
        QCOMPARE(f.paths(), QStringList{f.sample(u"a.txt"_s)});
        QCOMPARE(f.desktop.callsOf(DesktopCall::Kind::Message).size(), 2);
    }

    void yesOpensTheSampleFolder() {
        SampleFixture f;
        f.press(MessageAnswer::Yes);
        // With no snapshot nothing is added, yet Yes still opens the samples folder, named with a
        // trailing separator.
        QCOMPARE(f.list.count(), 0);
        const QList<DesktopCall> opened = f.desktop.callsOf(DesktopCall::Kind::OpenFolder);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().text, f.app.full(u"Samples/"_s));
    }

    void folderThatWillNotOpenIsReported() {
        SampleFixture f;
        // Yes answers the question and Ok answers the error report; the report is the last
        // message.
        f.desktop.refuseToOpen(f.app.full(u"Samples/"_s));
        f.desktop.answerMessage(MessageAnswer::Yes);
        f.desktop.answerMessage(MessageAnswer::Ok);
        f.samples.PushButton7_Click();
        const DesktopCall report = f.desktop.callsOf(DesktopCall::Kind::Message).last();
        QCOMPARE(report.title, u"Application Error"_s);
        QVERIFY(report.text.contains(
            u"in Brindlewick2021/08/31.Form1.PushButton7_Click at line 100\r\r"_s));
    }

    void unicodeAndLongSampleListsRoundTrip() {
        SampleFixture f;
        // Enough long names for a list far above 32,767 characters.
        QStringList expected;
        // 150 names of over 200 characters each, with non-Latin letters, make the stored setting
        // longer than 32,767 characters.
        for (int i = 0; i < 150; ++i) {
            const QString name = u"Grüße 日本 %1 "_s.arg(i, 3, 10, QLatin1Char('0')) +
                                 QString(u"x"_s).repeated(200) + u".txt"_s;
            f.app.file(u"Samples/"_s + name);
            expected << f.sample(name);
        }
        f.samples.TakeSampleSnapshot();
        QVERIFY(f.snapshot().size() > 32767);
        f.press();
        QCOMPARE(f.paths(), expected);
    }

    void withoutASnapshotNothingIsFound() {
        SampleFixture f;
        // The sample file exists, but with no snapshot taken nothing is added.
        f.app.files({u"Samples/a.txt"_s});
        f.press();
        QCOMPARE(f.list.count(), 0);
    }
};

// Needs no widgets, so runs without a GUI application.
QTEST_GUILESS_MAIN(SampleFilesTest)
#include "sample_files_test.moc"
