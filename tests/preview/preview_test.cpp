/*
 * Tests `PreviewWindow` from start to finish. Each test writes its inputs into a temporary folder,
 * adds them to the `FileListModel`, sets options and choices, waits until the window is no longer
 * busy, and then checks `previewText` and `statusText`. Where possible the expected text is what a
 * real `JoinJob` writes for the same files, as produced by `Preview::engineOutput`. Other tests
 * cover the page limit, unreadable and non-UTF-8 inputs, escape errors, visible marks and
 * separator spans, the count field, option boxes saved to settings, remembered geometry,
 * restarting a pass after a change, copying a mouse selection, abandoning a pass stuck on a FIFO,
 * and UTF-16 detection. The FIFO test uses `mkfifo` and /proc/self/fd.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "filelist/file_list_model.h"
#include "join/join_job.h"
#include "platform/engine_boundary.h"
#include "platform/join_options.h"
#include "platform/settings_store.h"
#include "preview/preview_view.h"
#include "preview/preview_window.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"

using namespace Qt::StringLiterals;
using namespace brindlewick;
using platform::JoinOptions;
using preview::PreviewSpan;
using preview::PreviewView;
using preview::PreviewWindow;

namespace {

// One preview page is 262144 bytes.
constexpr qsizetype kPage = 256 * 1024;

// True while some descriptor of this process has the file open.
bool ProcessHasOpen(const QString& path) {
    // Each entry in /proc/self/fd is a link to what that descriptor has open, so comparing the
    // link targets with `path` finds an open file without touching it.
    const QDir descriptors(u"/proc/self/fd"_s);
    const QStringList names = descriptors.entryList(QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (QFile::symLinkTarget(descriptors.filePath(name)) == path) {
            return true;
        }
    }
    return false;
}

// The bits are independent and can be combined; `setOptions` turns each one into its `JoinOptions`
// flag.
enum OptionBits { kEscapes = 1, kLf = 2, kDropBom = 4, kSkipEmpty = 8 };

// A shown preview over a list, options and a settings file of its own.
struct Preview {
    // The window is shown at once, so appending files can start a pass right away.
    Preview() { open(); }

    // A new window over the same list, options and settings, used to check what a closed window
    // saved.
    void open() {
        window = std::make_unique<PreviewWindow>(files, options, settings);
        window->show();
    }
    QString input(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            // A failed write stops the whole test run, because every later check would depend on
            // this input.
            qFatal("cannot write %s", qPrintable(path));
        }
        return path;
    }
    void setOptions(int bits) {
        // A nonzero masked bit counts as on, so one integer sets all four options.
        options.set(JoinOptions::InterpretEscapes, bits & kEscapes);
        options.set(JoinOptions::LfLineBreaks, bits & kLf);
        options.set(JoinOptions::DropByteOrderMarks, bits & kDropBom);
        options.set(JoinOptions::SkipEmptyLines, bits & kSkipEmpty);
    }
    void setCount(const QString& text) {
        // The count goes through the line edit, exactly as if the user had typed it, so the
        // window's own parsing runs.
        window->findChild<QLineEdit*>(u"PreviewCount"_s)->setText(text);
    }
    void showMarks(bool on) { window->findChild<QCheckBox*>(u"PreviewMarks"_s)->setChecked(on); }
    PreviewView& pane() const { return *window->findChild<PreviewView*>(u"PreviewPane"_s); }

    // What a real run writes for the listed files.
    QByteArray engineOutput(const join::JoinSettings& settings) {
        // Any output from an earlier call is removed first, so a run that writes nothing returns
        // empty instead of old bytes.
        const QString path = folder.filePath(u"expected.txt"_s);
        QFile::remove(path);
        // The job writes one output; for each index it reads that list entry with the same
        // settings, and `run` is told how many entries there are.
        join::JoinJob job(
            {platform::EnginePath(path)},
            {[&](std::size_t index) {
                 return join::JoinTurn{{platform::EnginePath(files.pathAt(int(index)))}, settings};
             },
             {},
             {}});
        job.run(std::size_t(files.count()));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    // `settings` stores its file in `folder`, so `folder` must be declared first; `window` is
    // declared last and is created in the constructor body.
    platform::SettingsStore settings{folder.filePath(u"settings.ini"_s)};
    filelist::FileListModel files;
    JoinOptions options{settings};
    std::unique_ptr<PreviewWindow> window;
};

// The output as lines, the way any text view shows it: a byte-order mark is
// text like any other, and CR LF, LF and CR each end a line.
QString AsLines(const QByteArray& bytes) {
    // ConvertInitialBom keeps a leading byte-order mark as a character instead of dropping it,
    // which matches how the preview shows it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    // CR LF is replaced before a lone CR, so "a\r\nb\rc" becomes "a\nb\nc" rather than getting two
    // breaks for the first pair.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

// One character per character of the shown text: '+' where it is drawn as
// part of a separator, '-' elsewhere (a line's end included).
QString SeparatorMask(const PreviewView& view) {
    QString mask;
    for (std::size_t i = 0; i < view.lines().size(); ++i) {
        const auto& line = view.lines()[i];
        // The '-' between lines stands for the LF that `previewText` puts there, so the mask is as
        // long as the preview text.
        if (i > 0) {
            mask += u'-';
        }
        QString marks(line.text.size(), u'-');
        for (const PreviewSpan& span : line.spans) {
            if (span.kind == PreviewSpan::Kind::Separator) {
                // Span offsets count characters of the line's text; for the line "a,b" with a
                // separator span at 1, the mask is "-+-".
                marks.replace(span.begin, span.length, QString(span.length, u'+'));
            }
        }
        mask += marks;
    }
    return mask;
}

QString OutputLine(qint64 bytes) {
    return u"Output: %1 bytes"_s.arg(bytes);
}

}  // namespace

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void showsWhatARunWrites_data() {
        // `separator` and `count` are what the user types, while `separatorBytes` and `groupSize`
        // are what the engine is given directly; the modes 0 and 3 rows give the engine 0 even
        // though the field holds 3.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("options");
        QTest::addColumn<QByteArray>("separatorBytes");
        QTest::addColumn<int>("groupSize");
        QTest::newRow("all lines") << 0 << u","_s << u"3"_s << 0 << QByteArray(",") << 0;
        QTest::newRow("every 2 lines") << 1 << u"|"_s << u"2"_s << 0 << QByteArray("|") << 2;
        // "2.5" becomes 2, which matches the half-to-even rounding checked in
        // `countFieldInCountingModes`.
        QTest::newRow("every 2.5 lines, rounded to 2")
            << 1 << u", "_s << u"2.5"_s << 0 << QByteArray(", ") << 2;
        QTest::newRow("every 3 characters, two-byte separator")
            << 2 << u"\u00B7"_s << u"3"_s << 0 << QByteArray("\xC2\xB7") << 3;
        QTest::newRow("until blank line") << 3 << u";"_s << u"3"_s << 0 << QByteArray(";") << 0;
        // With escapes on, the typed "\t\x41" must reach the engine as a tab and "A".
        QTest::newRow("escapes") << 0 << u"\\t\\x41"_s << u"3"_s << int(kEscapes)
                                 << QByteArray("\tA") << 0;
        // With escapes off, the backslash and the "t" are joined as two ordinary bytes.
        QTest::newRow("escapes off") << 0 << u"\\t"_s << u"3"_s << 0 << QByteArray("\\t") << 0;
        QTest::newRow("LF line breaks")
            << 1 << u","_s << u"2"_s << int(kLf) << QByteArray(",") << 2;
        QTest::newRow("drop byte-order marks")
            << 2 << QString() << u"4"_s << int(kDropBom) << QByteArray() << 4;
        QTest::newRow("skip empty lines")
            << 1 << u","_s << u"2"_s << int(kSkipEmpty) << QByteArray(",") << 2;
        // The typed escape must produce the same three bytes the engine is given.
        QTest::newRow("every option")
            << 1 << u"\\u{20AC}"_s << u"3"_s << int(kEscapes | kLf | kDropBom | kSkipEmpty)
            << QByteArray("\xE2\x82\xAC") << 3;
    }
    void showsWhatARunWrites() {
        QFETCH(int, mode);
        QFETCH(QString, separator);
        QFETCH(QString, count);
        QFETCH(int, options);
        QFETCH(QByteArray, separatorBytes);
        QFETCH(int, groupSize);
        Preview p;
        // The inputs are 29 bytes, 11 bytes and an empty file, giving the "40 bytes in" checked
        // below.
        p.files.append({p.input(u"a.txt"_s,
                                "\xEF\xBB\xBF"
                                "first\r\nsecond\n\n\r\nthird \xC3\xA9\n"),
                        p.input(u"b.txt"_s, "x\r\n\r\ny\xE2\x82\xACz\r"),
                        p.input(u"empty.txt"_s, "")});
        p.setOptions(options);
        p.setCount(count);
        p.window->setChoices(join::JoinMode(mode), separator);
        QTRY_VERIFY(!p.window->isBusy());

        // The engine settings are built here rather than read from the window, so a mistake in how
        // the window turns its choices into settings shows up as a mismatch.
        join::JoinSettings settings;
        settings.mode = join::JoinMode(mode);
        settings.separator = separatorBytes.toStdString();
        settings.count = groupSize;
        settings.lfLineBreaks = options & kLf;
        settings.dropByteOrderMark = options & kDropBom;
        settings.skipEmptyLines = options & kSkipEmpty;
        const QByteArray expected = p.engineOutput(settings);
        QCOMPARE(p.window->previewText(), AsLines(expected));
        QVERIFY2(p.window->statusText().startsWith(u"3 files, 40 bytes in. "_s %
                                                   OutputLine(expected.size())),
                 qPrintable(p.window->statusText()));
    }

    void showsTheFirst256KiBAndTheWholeSize() {
        Preview p;
        // One byte, then two-byte characters: the limit falls inside one.
        QByteArray text = "a";
        // The text grows until it is at least three pages long, so the output is larger than a
        // page.
        while (text.size() < 3 * kPage) {
            text += "\xC3\xA9\xC3\xA9\xC3\xA9\n";
        }
        p.files.append(p.input(u"long.txt"_s, text));
        p.window->setChoices(join::JoinMode::AllLinesIntoOne, QString());
        QTRY_VERIFY(!p.window->isBusy());

        const QByteArray expected = p.engineOutput({join::JoinMode::AllLinesIntoOne, "", 0});
        QVERIFY(expected.size() > kPage);
        // After the leading "a", every character is two bytes, so byte 262143 is the first byte of
        // a character; the page stops before it and shows 262143 bytes.
        QCOMPARE(p.window->previewText(), AsLines(expected.first(kPage - 1)));
        QVERIFY2(p.window->statusText().contains(OutputLine(expected.size())),
                 qPrintable(p.window->statusText()));
        QVERIFY2(p.window->statusText().contains(u"Shown: its first 262143 bytes"_s),
                 qPrintable(p.window->statusText()));
    }

    void namesUnreadableInputsInTheStatusLine_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The reasons are the system's error texts for a missing file and for a directory.
        QTest::newRow("missing") << u"missing.txt"_s << u"No such file or directory"_s;
        QTest::newRow("folder") << u"folder"_s << u"Is a directory"_s;
    }
    void namesUnreadableInputsInTheStatusLine() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        Preview p;
        QVERIFY(QDir(p.folder.path()).mkdir(u"folder"_s));
        const QString unreadable = p.folder.filePath(name);
        // The unreadable entry sits between two readable ones; only a.txt (3 bytes) and c.txt (1
        // byte) count towards the 4 bytes in.
        p.files.append({p.input(u"a.txt"_s, "a\nb"), unreadable, p.input(u"c.txt"_s, "c")});
        p.window->setChoices(join::JoinMode::AllLinesIntoOne, u"+"_s);
        QTRY_VERIFY(!p.window->isBusy());

        // The unreadable input adds nothing, and the others still join into "a+b+c+", which is 6
        // bytes.
        QCOMPARE(p.window->previewText(), u"a+b+c+"_s);
        QCOMPARE(p.window->statusText(), u"3 files, 4 bytes in. Output: 6 bytes.\nCannot read "_s %
                                             unreadable % u": "_s % reason);
    }

    // Each name by its bytes, where Qt would read "\xff.txt" and "\xfe.txt"
    // as the same "\uFFFD.txt"; the status line names a missing one readably.
    void readsNamesThatAreNotUtf8() {
        Preview p;
        const testing::TestFolder inputs;
        // These names are raw bytes that are not UTF-8, written through the test folder's
        // filesystem path.
        testing::WriteBytes(inputs.root() / "\xFF.txt", "ff");
        testing::WriteBytes(inputs.root() / "\xFE.txt", "fe");
        p.files.append({platform::PathText(inputs.root() / "\xFF.txt"),
                        platform::PathText(inputs.root() / "gone\xFF.txt"),
                        platform::PathText(inputs.root() / "\xFE.txt")});
        p.window->setChoices(join::JoinMode::AllLinesIntoOne, u"+"_s);
        QTRY_VERIFY(!p.window->isBusy());

        QCOMPARE(p.window->previewText(), u"ff+fe+"_s);
        // The missing name's stray byte is shown as the escape "\xFF", so the status line stays
        // readable.
        QCOMPARE(p.window->statusText(), u"3 files, 4 bytes in. Output: 6 bytes.\nCannot read "_s %
                                             platform::PathText(inputs.root()) %
                                             u"/gone\\xFF.txt: No such file or directory"_s);
    }

    void showsAnInvalidEscapeInTheStatusLine() {
        Preview p;
        p.files.append(p.input(u"a.txt"_s, "a\nb"));
        p.options.set(JoinOptions::InterpretEscapes, true);
        p.window->setChoices(join::JoinMode::AllLinesIntoOne, u"ab\\q"_s);
        QTRY_VERIFY(!p.window->isBusy());

        // An invalid escape leaves the preview empty instead of joining with a partly read
        // separator.
        QCOMPARE(p.window->previewText(), QString());
        QVERIFY2(
            p.window->statusText().contains(u"Separator: invalid escape \"\\q\" at position 3"_s),
            qPrintable(p.window->statusText()));

        // The doubled backslash reads as one literal backslash, so the separator is "ab\q" and the
        // output is a+sep+b+sep.
        p.window->setChoices(join::JoinMode::AllLinesIntoOne, u"ab\\\\q"_s);
        QTRY_VERIFY(!p.window->isBusy());
        QCOMPARE(p.window->previewText(), u"aab\\qbab\\q"_s);
        QVERIFY(!p.window->statusText().contains(u"escape"_s));
    }

    void marksMakeTheInvisibleVisible_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("options");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("separators");
        QTest::newRow("line ends")
            << 1 << u","_s << 0 << QByteArray("a\tb\r\nc") << u"a→b,c,␍␊\n"_s << u"---+-+---"_s;
        QTest::newRow("separator bytes also in the text")
            << 0 << u"ab"_s << 0 << QByteArray("ab\nab") << u"abababab"_s << u"--++--++"_s;
        QTest::newRow("two-byte separator after every character")
            << 2 << u"\u00B7"_s << 0 << QByteArray("\xC3\xA9\xE2\x82\xAC\xC3\xA9")
            << u"é·€·␍␊\né·"_s << u"-+-+----+"_s;
        QTest::newRow("byte-order mark, no separator")
            << 0 << QString() << 0 << QByteArray("\xEF\xBB\xBFx\n\xEF\xBB\xBFy")
            << u"[BOM]x[BOM]y"_s << u"------------"_s;
        QTest::newRow("line feed in the separator")
            << 0 << u"\\n"_s << int(kEscapes) << QByteArray("a\nb") << u"a␊\nb␊\n"_s << u"-+--+-"_s;
        QTest::newRow("text's own CR in mode 2")
            << 2 << QString() << 0 << QByteArray("a\rb") << u"a␍b␍␊\n"_s << u"------"_s;
    }
    void marksMakeTheInvisibleVisible() {
        QFETCH(int, mode);
        QFETCH(QString, separator);
        QFETCH(int, options);
        QFETCH(QByteArray, input);
        QFETCH(QString, shown);
        QFETCH(QString, separators);
        Preview p;
        p.files.append(p.input(u"a.txt"_s, input));
        p.setOptions(options);
        p.setCount(u"2"_s);
        p.showMarks(true);
        p.window->setChoices(join::JoinMode(mode), separator);
        QTRY_VERIFY(!p.window->isBusy());

        QCOMPARE(p.window->previewText(), shown);
        QCOMPARE(SeparatorMask(p.pane()), separators);

        // Turning marks off starts a new pass, after which no separator spans are left to draw.
        p.showMarks(false);
        QTRY_VERIFY(!p.window->isBusy());
        QVERIFY(!SeparatorMask(p.pane()).contains(u'+'));
    }

    void countFieldInCountingModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");  // 0: not a count
        QTest::addColumn<QString>("shown");
        QTest::newRow("lines") << 1 << u"2"_s << 2 << u"1,2,\n3,4,\n5,"_s;
        // Blanks around the number are ignored.
        QTest::newRow("characters") << 2 << u" 4 "_s << 4 << u"1,\n,2,\n,3,\n,4,\n\n,\n5,"_s;
        QTest::newRow("rounded half to even") << 1 << u"2.5"_s << 2 << u"1,2,\n3,4,\n5,"_s;
        QTest::newRow("words") << 1 << u"two"_s << 0 << QString();
        // 0.4 rounds to 0, which is not a valid count.
        QTest::newRow("zero") << 2 << u"0.4"_s << 0 << QString();
        // Mode 0 joins everything regardless of the field, even though the field does not hold a
        // valid count.
        QTest::newRow("ignored by mode 0") << 0 << u"two"_s << 0 << u"1,2,3,4,5,"_s;
    }
    void countFieldInCountingModes() {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, shown);
        Preview p;
        // Before anything is typed, the field holds a count of 3.
        QCOMPARE(p.window->count(), std::optional<std::int32_t>(3));
        p.files.append(p.input(u"a.txt"_s, "1\n2\n3\n4\n5"));
        p.window->setChoices(join::JoinMode(mode), u","_s);
        p.setCount(text);
        QTRY_VERIFY(!p.window->isBusy());

        const bool counting = mode != 0;
        const bool valid = count != 0;
        QCOMPARE(p.window->count(), valid ? std::optional<std::int32_t>(count) : std::nullopt);
        QCOMPARE(p.window->previewText(), shown);
        // The count field is shown only in the counting modes.
        QCOMPARE(p.window->findChild<QLineEdit*>(u"PreviewCount"_s)->isVisible(), counting);
        const bool refused = counting && !valid;
        QCOMPARE(
            p.window->statusText().contains(u"Count: \""_s % text % u"\" is not a valid count"_s),
            refused);
        const auto labels = p.window->findChildren<QLabel*>();
        // The inline "not a valid count" label is visible exactly when a counting mode refuses the
        // text.
        QCOMPARE(std::any_of(labels.begin(), labels.end(),
                             [](const QLabel* label) {
                                 return label->isVisible() &&
                                        label->text() == u"not a valid count"_s;
                             }),
                 refused);
    }

    void optionBoxesFollowAndSetTheOptions() {
        Preview p;
        p.files.append(p.input(u"a.txt"_s, "a\nb\n"));
        p.window->setChoices(join::JoinMode::EveryXLines, u","_s);
        // Each option's box is named "PreviewOption" followed by the option's enum value.
        auto* lf = p.window->findChild<QCheckBox*>(
            u"PreviewOption%1"_s.arg(int(JoinOptions::LfLineBreaks)));
        auto* skip = p.window->findChild<QCheckBox*>(
            u"PreviewOption%1"_s.arg(int(JoinOptions::SkipEmptyLines)));
        QVERIFY(!skip->isChecked());

        p.options.set(JoinOptions::SkipEmptyLines, true);
        // Setting the option elsewhere ticks the box at once; only the new pass has to be waited
        // for.
        QVERIFY(skip->isChecked());
        QTRY_VERIFY(!p.window->isBusy());
        QCOMPARE(p.window->previewText(), u"a,b,"_s);

        // A click writes straight through to `options`.
        lf->click();
        QVERIFY(p.options.isOn(JoinOptions::LfLineBreaks));
        skip->click();
        QVERIFY(!p.options.isOn(JoinOptions::SkipEmptyLines));
        QTRY_VERIFY(!p.window->isBusy());
        QVERIFY2(p.window->statusText().contains(OutputLine(6)),
                 qPrintable(p.window->statusText()));
        // A new view of the same settings starts from what the boxes saved.
        JoinOptions reread(p.settings);
        QVERIFY(reread.isOn(JoinOptions::LfLineBreaks));
        QVERIFY(!reread.isOn(JoinOptions::SkipEmptyLines));
    }

    void remembersItsPlaceAndSize() {
        Preview p;
        const QRect place(130, 140, 900, 420);
        p.window->setGeometry(place);
        p.showMarks(true);
        // QTRY because the window system may apply a new geometry later, not inside `setGeometry`.
        QTRY_COMPARE(p.window->geometry(), place);
        p.window->close();
        // The window is closed and destroyed before `open` builds a new one, which has to read
        // both the place and the marks box back from the settings file.
        p.window.reset();

        p.open();
        QCOMPARE(p.window->geometry(), place);
        QVERIFY(p.window->findChild<QCheckBox*>(u"PreviewMarks"_s)->isChecked());
    }

    void aChangeDuringALongPassRestartsIt() {
        // Passes wait after their first page until the gate opens, so the
        // first is surely still going when the list changes. Declared before
        // the preview, which may leave a pass behind that still uses it.
        QSemaphore gate;
        Preview p;
        // Each pass blocks after its first page until the gate opens; acquiring and then releasing
        // again leaves the permit for every later pass.
        p.window->scheduler().setPageHook([&gate] {
            gate.acquire();
            gate.release();
        });
        // 262144 lines of 4 bytes give 1 MiB of text, and the resize makes the file 8 GiB, so
        // counting it is still going on when the list changes.
        const QString big = p.input(u"big.txt"_s, QByteArray("big\n").repeated(1 << 18));
        QVERIFY(QFile(big).resize(qint64(8) << 30));
        const QString small = p.input(u"small.txt"_s, "small\n");
        p.files.append({big, small});
        p.window->setChoices(join::JoinMode::AllLinesIntoOne, u","_s);
        QTRY_VERIFY(p.window->previewText().startsWith(u"big,big,"_s));
        QVERIFY(p.window->isBusy());
        QVERIFY2(p.window->statusText().contains(u"counting"_s),
                 qPrintable(p.window->statusText()));

        QStringList shownAfterChange;
        // Records the first 8 characters of every page shown after the change; none of them may
        // come from the abandoned pass.
        QObject::connect(&p.pane(), &PreviewView::linesChanged, &p.pane(),
                         [&] { shownAfterChange << p.window->previewText().left(8); });
        // Removing the big file is the change that makes the running pass stale.
        p.files.removeAt(0);
        gate.release();
        QTRY_VERIFY(!p.window->isBusy());

        // "small\n" reads as "small" plus an empty last line, each followed by ",", which gives 7
        // bytes out of 6 in.
        QCOMPARE(p.window->previewText(), u"small,,"_s);
        QCOMPARE(p.window->statusText(), u"1 file, 6 bytes in. Output: 7 bytes."_s);
        for (const QString& shown : shownAfterChange) {
            QVERIFY2(!shown.startsWith(u"big"_s), qPrintable(shown));
        }
    }
    // The mouse selects between characters, by the columns drawn (a tab is
    // as wide as it shows); Copy announces the selection as shown.
    void selectionIsCopiedAsShown_data() {
        // Places are given as (column, line) and turned into pixels by `at`.
        QTest::addColumn<QPoint>("press");  // (column, line) in the pane
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QPoint>("shiftClick");
        QTest::addColumn<QStringList>("copied");
        // (-1, -1) means that step is skipped.
        const QPoint none(-1, -1);
        QTest::newRow("a click alone selects nothing")
            << QPoint(1, 0) << none << none << QStringList();
        // The tab takes columns 2 to 7 and "c" starts at column 8, so a drag from column 1 to
        // column 9 covers "b\tc".
        QTest::newRow("over a tab")
            << QPoint(1, 0) << QPoint(9, 0) << none << QStringList{u"b\tc"_s};
        // Column 4 lies inside the tab, closer to its left edge at column 2, so the selection
        // stops before the tab.
        QTest::newRow("inside a tab, to its nearer side")
            << QPoint(0, 0) << QPoint(4, 0) << none << QStringList{u"ab"_s};
        // Column 9 on the first line falls just before "d"; dragging backwards from the second
        // line still selects forwards in the text, including the line's end.
        QTest::newRow("backwards over a line's end")
            << QPoint(2, 1) << QPoint(9, 0) << none << QStringList{u"d\nef"_s};
        // A point past the text is clamped to the end of the last line, so only "h" is selected.
        QTest::newRow("past the end of a line and below the last")
            << QPoint(3, 1) << QPoint(40, 7) << none << QStringList{u"h"_s};
        // Shift-click extends the selection from the press point to column 4 of the second line.
        QTest::newRow("Shift extends")
            << QPoint(0, 0) << none << QPoint(4, 1) << QStringList{u"ab\tcd\nefgh"_s};
    }
    void selectionIsCopiedAsShown() {
        QFETCH(QPoint, press);
        QFETCH(QPoint, drag);
        QFETCH(QPoint, shiftClick);
        QFETCH(QStringList, copied);
        PreviewView pane;
        pane.resize(400, 200);
        pane.setLines({{u"ab\tcd"_s, {}}, {u"efgh"_s, {}}});
        pane.show();
        const QFontMetrics metrics(pane.font());
        const auto at = [&](QPoint place) {
            // Column boundaries sit 4 pixels in plus the column times the width of 'M'; y is the
            // middle of the line.
            return QPoint(4 + place.x() * metrics.horizontalAdvance(u'M'),
                          place.y() * metrics.lineSpacing() + metrics.lineSpacing() / 2);
        };
        QSignalSpy copies(&pane, &PreviewView::copyRequested);
        QTest::mousePress(pane.viewport(), Qt::LeftButton, {}, at(press));
        if (drag.x() >= 0) {
            QTest::mouseMove(pane.viewport(), at(drag));
        }
        // Without a drag, the button is released where it was pressed, which selects nothing.
        QTest::mouseRelease(pane.viewport(), Qt::LeftButton, {}, at(drag.x() >= 0 ? drag : press));
        if (shiftClick.x() >= 0) {
            QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(shiftClick));
        }
        // Copy only emits `copyRequested` when there is a selection; an empty selection emits
        // nothing.
        QTest::keySequence(&pane, QKeySequence::Copy);

        QStringList announced;
        for (const QList<QVariant>& copy : copies) {
            announced << copy.first().toString();
        }
        QCOMPARE(announced, copied);
        // New text leaves nothing selected.
        pane.setLines({{u"new"_s, {}}});
        QTest::keySequence(&pane, QKeySequence::Copy);
        QCOMPARE(copies.size(), copied.size());
    }

    // Closing the preview (as the program's exit does) never waits for a pass
    // that reads an input giving nothing, such as a FIFO without a writer; the
    // pass notices on its own that it was abandoned and lets go of the input.
    void closingAbandonsAPassStuckOnAnInput() {
        Preview p;
        const QString fifo = p.folder.filePath(u"fed"_s);
        // A FIFO with no writer is never fed, so a pass reading it blocks.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        p.files.append(fifo);
        // Waits until the pass really has the FIFO open before closing.
        QTRY_VERIFY(ProcessHasOpen(fifo));
        QVERIFY(p.window->isBusy());
        // Destroying the window must return while the pass is still blocked.
        p.window.reset();
        // The pass then notices on its own that it was abandoned and lets go of the FIFO.
        QTRY_VERIFY(!ProcessHasOpen(fifo));
    }

    // The status line names the options in effect, and only those.
    void statusNamesTheOptionsOn() {
        Preview p;
        p.files.append(p.input(u"a.txt"_s, "a\nb"));
        p.window->setChoices(join::JoinMode::AllLinesIntoOne, u","_s);
        QTRY_VERIFY(!p.window->isBusy());
        // With every option off, the status line has no options part.
        QVERIFY2(!p.window->statusText().contains(u"Options on"_s),
                 qPrintable(p.window->statusText()));

        p.options.set(JoinOptions::LfLineBreaks, true);
        p.options.set(JoinOptions::TrimItems, true);
        p.options.setText(JoinOptions::Quote, u"'"_s);
        p.options.setText(JoinOptions::Header, u"{name}"_s);
        QTRY_VERIFY(!p.window->isBusy());
        // LF line breaks are on but not named; the list covers trim, quote and header.
        QVERIFY2(p.window->statusText().contains(u"\nOptions on: trimmed, quoted, header."_s),
                 qPrintable(p.window->statusText()));
        // The header "{name}" gives the file name on its own line, and each item is quoted.
        QCOMPARE(p.window->previewText(), u"a.txt\n'a','b',"_s);

        // Mode 2 has no items: they are neither used nor listed.
        p.window->setChoices(join::JoinMode::AfterEveryXCharacters, u","_s);
        p.setCount(u"10"_s);
        QTRY_VERIFY(!p.window->isBusy());
        QVERIFY2(p.window->statusText().contains(u"\nOptions on: header."_s),
                 qPrintable(p.window->statusText()));
        // With a count of 10, the header stays and the characters are joined without quotes.
        QCOMPARE(p.window->previewText(), u"a.txt\na,\n,b,"_s);
    }

    // Every change of a text option makes a new pass, as the boxes do.
    void previewFollowsTheItemTexts() {
        Preview p;
        p.files.append(p.input(u"a.txt"_s, "a\nb"));
        p.window->setChoices(join::JoinMode::AllLinesIntoOne, u","_s);
        QTRY_VERIFY(!p.window->isBusy());
        QCOMPARE(p.window->previewText(), u"a,b,"_s);
        p.options.setText(JoinOptions::Prefix, u"<"_s);
        QTRY_VERIFY(!p.window->isBusy());
        // The prefix goes before each item.
        QCOMPARE(p.window->previewText(), u"<a,<b,"_s);
        p.options.set(JoinOptions::SeparatorBetween, true);
        QTRY_VERIFY(!p.window->isBusy());
        // With SeparatorBetween on, there is no separator after the last item.
        QCOMPARE(p.window->previewText(), u"<a,<b"_s);
        // An escape that cannot be read stops the preview, naming the option.
        p.options.setText(JoinOptions::Prefix, u"\\q"_s);
        p.options.set(JoinOptions::InterpretEscapes, true);
        QTRY_VERIFY(!p.window->isBusy());
        QVERIFY2(p.window->statusText().contains(
                     u"The prefix of each item holds an escape that cannot be used"_s),
                 qPrintable(p.window->statusText()));
        QCOMPARE(p.window->previewText(), QString());
    }

    void utf16InputsAreCountedAndTheConversionOffered_data() {
        QTest::addColumn<QList<QByteArray>>("inputs");
        QTest::addColumn<QString>("said");
        // The length is given explicitly because the data contains a zero byte, which would
        // otherwise end the literal.
        const QByteArray le(
            "\xFF\xFE"
            "a\0",
            4);
        const QByteArray be(
            "\xFE\xFF\0"
            "b",
            4);
        // A lone 0xFF byte is not a mark, so nothing is said and the button stays hidden.
        QTest::newRow("none") << QList<QByteArray>{"a", "\xFF"} << QString();
        QTest::newRow("one") << QList<QByteArray>{"x", le}
                             << u"1 input looks like UTF-16 and is joined as bytes"_s;
        // Both byte orders are counted, and the wording switches to the plural.
        QTest::newRow("two byte orders") << QList<QByteArray>{le, "x", be}
                                         << u"2 inputs look like UTF-16 and are joined as bytes"_s;
        // A mark needs both bytes; the rest of the text is not looked at.
        QTest::newRow("half a mark") << QList<QByteArray>{"\xFF", "\xFEx"} << QString();
    }
    void utf16InputsAreCountedAndTheConversionOffered() {
        QFETCH(QList<QByteArray>, inputs);
        QFETCH(QString, said);
        Preview p;
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            p.files.append(p.input(u"in%1.txt"_s.arg(i), inputs[i]));
        }
        p.window->setChoices(join::JoinMode::AllLinesIntoOne, QString());
        QTRY_VERIFY(!p.window->isBusy());
        QPushButton* convert = p.window->convertButton();
        QCOMPARE(p.window->statusText().contains(u"UTF-16"_s), !said.isEmpty());
        // The convert button is shown exactly when the status line mentions UTF-16.
        QCOMPARE(convert->isVisible(), !said.isEmpty());
        if (said.isEmpty()) {
            return;
        }
        QVERIFY2(p.window->statusText().contains(said), qPrintable(p.window->statusText()));
        QVERIFY(!convert->accessibleName().isEmpty());

        convert->click();
        // One click turns ConvertUtf16 on and saves it, as the fresh `JoinOptions` over the same
        // settings confirms.
        QVERIFY(p.options.isOn(JoinOptions::ConvertUtf16));
        QVERIFY(JoinOptions(p.settings).isOn(JoinOptions::ConvertUtf16));
        QTRY_VERIFY(!p.window->isBusy());
        QVERIFY(!convert->isVisible());
        QVERIFY2(p.window->statusText().contains(u"Options on: UTF-16 converted."_s),
                 qPrintable(p.window->statusText()));
        QVERIFY2(!p.window->statusText().contains(u"joined as bytes"_s),
                 qPrintable(p.window->statusText()));
        QVERIFY2(p.window->previewText().contains(u'a'), qPrintable(p.window->previewText()));
        // After conversion, the text reads as "a" with no replacement characters for the UTF-16
        // bytes.
        QVERIFY(!p.window->previewText().contains(QChar(0xFFFD)));
    }
};

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
