/*
 * Tests Form1::Form_Load, the start-up of the main window, against a FakeDesktop that records
 * messages and opened addresses, with settings kept in a temporary folder. Cases cover a first
 * start with an empty store, stored values read back unchanged, failing steps being reported while
 * start-up goes on, the hand cursor file, and how each edit of the two text boxes is written to
 * settings.ini at once. Saved values are checked by reading the file on disk through
 * IniTextOnDisk. Cases that expect messages queue one Ok answer for each message before the step
 * that raises it.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

#include "platform/application_error.h"
#include "platform/product.h"
#include "platform/system_paths.h"
#include "support/cursor_file.h"
#include "support/ini_file.h"
#include "support/shown_title.h"
#include "window_fixture.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::window;
using namespace brindlewick::platform;

namespace {

// Collects the combo's item texts in index order.
QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        items << combo.itemText(i);
    }
    return items;
}

// The named line edit must exist under the form; the result is a reference to it.
QLineEdit& TextBox(Form1& form, const QString& name) {
    return *form.findChild<QLineEdit*>(name);
}

// A missing or unreadable file gives an empty array, so two such files compare equal.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads one key straight from the fixture folder's settings.ini.
std::optional<QString> OnDisk(const WindowFixture& window, const QString& key) {
    return IniTextOnDisk(window.folder.filePath(u"settings.ini"_s), key);
}

}  // namespace

class FormLoadTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithEmptyStore();
    void firstStartSavesWhatSavingEachOneGives();
    void storedValuesComeBackExactly();
    void failingStepsAreReportedAndStartUpGoesOn();
    void homePageThatDoesNotOpenIsReportedAtItsStep();
    void startUpLeavesOtherWindowTitlesAlone();
    void handCursorFromTheApplicationFolder();
    void everyChangeOfTheTextBoxesIsSavedAtOnce();
    void refusedSaveIsSaidAndTypingGoesOn();
    void strayLineInTheStoreRaisesNoWarning();
};

void FormLoadTest::firstStartWithEmptyStore() {
    WindowFixture window;
    window.form.Form_Load();

    // An empty store makes no desktop calls at all: no message and no opened address.
    QCOMPARE(window.desktop.calls.size(), 0);
    QCOMPARE(window.form.windowTitle(), u"Brindlewick"_s);
    QVERIFY(!window.form.windowIcon().isNull());
    const auto& combo = *window.form.findChild<QComboBox*>(u"Combo1"_s);
    QCOMPARE(Items(combo),
             (QStringList{u"Join all lines into one long line"_s, u"Join every x number of lines"_s,
                          u"Join after every x characters"_s, u"Join until every blank line"_s}));
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(window.form.listView().model()->headerData(0, Qt::Horizontal).toString(),
             u"File(s)"_s);
    QCOMPARE(window.form.listView().columnWidth(0), 433);  // 6500 twips at 96 dpi

    // The default results folder ends with a separator; Text2 shows it as is, and on disk it is
    // stored in its INI-escaped form.
    const QString desktop = DefaultResultsFolder();
    QVERIFY(desktop.endsWith(QDir::separator()));
    QCOMPARE(TextBox(window.form, u"Text1"_s).text(), QString());
    QCOMPARE(TextBox(window.form, u"Text2"_s).text(), desktop);
    // Both keys are on disk.
    QCOMPARE(OnDisk(window, u"Text1"_s), QString());
    QCOMPARE(OnDisk(window, u"Text2"_s), IniEscaped(desktop));
}

// A first start saves the record of the samples and both boxes at once; the
// file holds just what saving each of them on its own gives.
void FormLoadTest::firstStartSavesWhatSavingEachOneGives() {
    WindowFixture window;
    QVERIFY(QDir(window.folder.path()).mkpath(u"Samples"_s));
    QVERIFY(WriteFileBytes(window.folder.filePath(u"Samples/one.txt"_s), "1\n"));
    window.form.Form_Load();
    QCOMPARE(window.desktop.callsOf(DesktopCall::Kind::Message).size(), 0);

    const QString file = window.folder.filePath(u"settings.ini"_s);
    // The snapshot from this first start is replayed with the empty separator and the default
    // folder, one key at a time, into a second store; both files must match byte for byte, so
    // saving them together may not change order or format.
    const QString snapshot = SettingsStore(file).ReadSetting(settings::kSnapshot);
    QVERIFY(!snapshot.isEmpty());
    const QTemporaryDir other;
    SettingsStore oneByOne(other.filePath(u"settings.ini"_s));
    oneByOne.WriteSetting(settings::kSnapshot, snapshot);
    oneByOne.WriteSetting(settings::kSeparator, QString());
    oneByOne.WriteSetting(settings::kResultsFolder, DefaultResultsFolder());
    QCOMPARE(FileBytes(file), FileBytes(other.filePath(u"settings.ini"_s)));
}

void FormLoadTest::storedValuesComeBackExactly() {
    WindowFixture window;
    // A leading blank, a comma and a tab must survive the round trip unchanged.
    window.settings.WriteSetting(u"Text1"_s, u" ,\t"_s);
    window.settings.WriteSetting(u"Text2"_s, u"/data/results"_s);
    window.form.Form_Load();

    QCOMPARE(TextBox(window.form, u"Text1"_s).text(), u" ,\t"_s);
    QCOMPARE(TextBox(window.form, u"Text2"_s).text(), u"/data/results"_s);
}

void FormLoadTest::failingStepsAreReportedAndStartUpGoesOn() {
    QTemporaryDir folder;
    // A file with the cursor's name but no cursor content makes the cursor step fail.
    QFile cursor(folder.filePath(u"HAND-M.CUR"_s));
    QVERIFY(cursor.open(QIODevice::WriteOnly));
    cursor.write("not a cursor");
    cursor.close();
    FakeDesktop desktop;
    SettingsStore settings(folder.filePath(u"settings.ini"_s));
    // The random source throws, so the step that draws a number fails too; one Ok answer is queued
    // for each of the two messages.
    Form1 form({desktop, settings, folder.path(), []() -> double {
                    throw ApplicationError(u"No random numbers today."_s, kInvalidArgumentCode);
                }});
    desktop.answerMessage(MessageAnswer::Ok);
    desktop.answerMessage(MessageAnswer::Ok);

    form.Form_Load();
    form.show();

    const auto messages = desktop.callsOf(DesktopCall::Kind::Message);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].title, u"Application Error"_s);
    QCOMPARE(messages[0].style, MessageStyle::Warning);
    // The text joins the error, a line naming the step and its line, two carriage returns and a
    // request to send a screenshot.
    QCOMPARE(messages[0].text,
             u"The hand cursor "_s + QDir::toNativeSeparators(cursor.fileName()) +
                 u" could not be loaded: it is not a cursor picture.\r\n"
                 u"in Brindlewick2021/08/31.Form1.Form_Load at line 106\r\r"
                 u"Please email screenshot of this message to support@brindlewick.example"_s);
    // The draw fails at a later line than the cursor, and the messages come in that order.
    QVERIFY(messages[1].text.startsWith(
        u"No random numbers today.\r\nin Brindlewick2021/08/31.Form1.Form_Load at line 108\r\r"_s));
    // The steps after the failures still ran.
    QCOMPARE(form.windowTitle(), u"Brindlewick"_s);
    QCOMPARE(form.findChild<QComboBox*>(u"Combo1"_s)->count(), 4);
    QCOMPARE(TextBox(form, u"Text2"_s).text(), DefaultResultsFolder());
    QVERIFY(form.isVisible());
}

void FormLoadTest::homePageThatDoesNotOpenIsReportedAtItsStep() {
    QTemporaryDir folder;
    FakeDesktop desktop;
    SettingsStore settings(folder.filePath(u"settings.ini"_s));
    // The one draw in a hundred that opens the home page.
    Form1 form({desktop, settings, folder.path(), [] { return 0.065; }});
    // The fake refuses the home page, so it is opened once and the failure is reported at the same
    // step as a failing draw.
    desktop.refuseToOpen(kHomePage.toString());
    desktop.answerMessage(MessageAnswer::Ok);

    form.Form_Load();

    QCOMPARE(desktop.callsOf(DesktopCall::Kind::OpenAddress).size(), 1);
    const auto messages = desktop.callsOf(DesktopCall::Kind::Message);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, u"Application Error"_s);
    QVERIFY2(messages[0].text.startsWith(
                 u"The address https://www.brindlewick.example/ could not be opened.\r\n"
                 u"in Brindlewick2021/08/31.Form1.Form_Load at line 108\r\r"_s),
             qPrintable(messages[0].text));
    // Start-up carries on past the failure, so the combo is still filled.
    QCOMPARE(form.findChild<QComboBox*>(u"Combo1"_s)->count(), 4);
}

void FormLoadTest::startUpLeavesOtherWindowTitlesAlone() {
    WindowFixture window;
    window.form.Form_Load();
    window.form.show();
    // A second top-level window keeps its own title, so start-up's title handling touches only the
    // form.
    QWidget message;
    message.setWindowTitle(u"Application Error"_s);
    message.show();
    QCOMPARE(ShownTitle(message), u"Application Error"_s);
    QCOMPARE(ShownTitle(window.form), u"Brindlewick"_s);
}

void FormLoadTest::handCursorFromTheApplicationFolder() {
    WindowFixture window;
    // A real cursor file with hot spot (6, 2) in the application folder must load without any
    // message.
    QVERIFY(WriteCursorFile(window.folder.filePath(u"HAND-M.CUR"_s), QPoint(6, 2)));

    window.form.Form_Load();
    // The custom rule is applied directly, so the loaded cursor is set on the form without a mouse
    // move.
    window.form.pointer().applyCustomRule();

    QCOMPARE(window.desktop.calls.size(), 0);
    QCOMPARE(window.form.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(window.form.cursor().hotSpot(), QPoint(6, 2));
}

void FormLoadTest::everyChangeOfTheTextBoxesIsSavedAtOnce() {
    WindowFixture window;
    window.form.Form_Load();

    // As the INI file writes them: quoted where a value has a ';' or blanks at an end.
    QLineEdit& separator = TextBox(window.form, u"Text1"_s);
    // Each key saves at once: after "; " the value is quoted, and after Backspace the lone ";" is
    // still quoted.
    QTest::keyClicks(&separator, u"; "_s);
    QCOMPARE(OnDisk(window, u"Text1"_s), u"\"; \""_s);
    QTest::keyClick(&separator, Qt::Key_Backspace);
    QCOMPARE(OnDisk(window, u"Text1"_s), u"\";\""_s);

    QLineEdit& folder = TextBox(window.form, u"Text2"_s);
    // Clearing the box writes an empty value, which is not quoted.
    folder.clear();
    QCOMPARE(OnDisk(window, u"Text2"_s), QString());
    QTest::keyClicks(&folder, u"/tmp"_s);
    QCOMPARE(OnDisk(window, u"Text2"_s), u"/tmp"_s);
}

void FormLoadTest::refusedSaveIsSaidAndTypingGoesOn() {
    UnsaveableSettingsWindow window;
    // A plain file stands where the settings folder must be made; blocked confirms that setup
    // worked.
    QVERIFY(window.blocked);
    FakeDesktop& desktop = window.desktop;
    Form1& form = window.form;
    QLineEdit* separator = form.findChild<QLineEdit*>(u"Text1"_s);
    desktop.answerMessage(MessageAnswer::Ok);

    // Said once, in words; the keys typed while it keeps failing are all kept.
    QTest::keyClicks(separator, u"abc"_s);
    // Three failing keys give only one message, so the refusal is said once while it keeps
    // failing.
    auto messages = desktop.callsOf(DesktopCall::Kind::Message);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].style, MessageStyle::Warning);
    QVERIFY2(messages[0].text.startsWith(u"The separator could not be saved to "_s),
             qPrintable(messages[0].text));
    // The box keeps the text it started with plus every key typed, whatever happened to the saves.
    QCOMPARE(separator->text(), u"Text1abc"_s);

    // Once the folder can be made, the next change is saved without a word.
    QVERIFY(QFile::remove(window.folder.filePath(u"file"_s)));
    QTest::keyClick(separator, Qt::Key_D);
    // Removing the blocking file lets the next save make the folder, and no new message appears.
    QCOMPARE(desktop.callsOf(DesktopCall::Kind::Message).size(), 1);
    QCOMPARE(IniTextOnDisk(window.folder.filePath(u"file/settings.ini"_s), u"Text1"_s),
             u"Text1abcd"_s);

    // A failure after a success is said again; another setting has its own say.
    QVERIFY(QDir(window.folder.filePath(u"file"_s)).removeRecursively());
    // A file named file is put back where the folder was, so saving fails again.
    QVERIFY(QFile(window.folder.filePath(u"file"_s)).open(QIODevice::WriteOnly));
    desktop.answerMessage(MessageAnswer::Ok);
    desktop.answerMessage(MessageAnswer::Ok);
    QTest::keyClicks(separator, u"ef"_s);
    QTest::keyClicks(form.findChild<QLineEdit*>(u"Text2"_s), u"/tmp"_s);
    messages = desktop.callsOf(DesktopCall::Kind::Message);
    // Three in all: the new failure after a success adds one, and the first failure of Text2 adds
    // its own.
    QCOMPARE(messages.size(), 3);
    QVERIFY2(messages[1].text.startsWith(u"The separator could not be saved"_s),
             qPrintable(messages[1].text));
    QVERIFY2(messages[2].text.startsWith(u"The results folder could not be saved"_s),
             qPrintable(messages[2].text));
    QCOMPARE(separator->text(), u"Text1abcdef"_s);
}

void FormLoadTest::strayLineInTheStoreRaisesNoWarning() {
    WindowFixture window;
    const QString ini = window.folder.filePath(u"settings.ini"_s);
    // A line without "=" sits in the section; it is passed over with no warning, and the stored
    // "|" for Text1 is loaded and then extended.
    QVERIFY(WriteFileBytes(ini, "[Brindlewick]\nnot a setting\nText1=|\n"));

    window.form.Form_Load();
    QTest::keyClicks(&TextBox(window.form, u"Text1"_s), u"x"_s);

    QCOMPARE(window.desktop.calls.size(), 0);
    // The typed x is appended to the loaded value, so that value was read despite the stray line.
    QCOMPARE(IniTextOnDisk(ini, u"Text1"_s), u"|x"_s);
}

QTEST_MAIN(FormLoadTest)
#include "form_load_test.moc"
