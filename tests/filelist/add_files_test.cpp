/*
 * Tests the add-files command. A fake desktop supplies the file dialog's answer or failure,
 * PushButton1_Click runs the command, and each test checks the model's paths and the calls the
 * desktop recorded. Queued answers are taken one per click, in the order they were queued.
 */
#include <QtTest>

#include "filelist/add_files.h"
#include "platform/application_error.h"
#include "support/fake_desktop.h"
#include "support/native_form.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::filelist;
using namespace brindlewick::platform;

namespace {}  // namespace

class AddFilesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs the paths the dialog returns with the paths expected after the entry already
    // listed. Doubled slashes are tidied only when several files come back together.
    void appendsTheChosenFiles_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("appended");
        // Cancel: the dialog returns nothing, so only the entry listed beforehand remains.
        QTest::newRow("cancel") << QStringList() << QStringList();
        // One file is listed exactly as the dialog gives it.
        QTest::newRow("one file, untouched")
            << QStringList{u"/data//notes.txt"_s} << QStringList{u"/data//notes.txt"_s};
        QTest::newRow("several, in the dialog's order and tidied")
            << QStringList{u"/data/c.txt"_s, u"/data//a.txt"_s, u"/data/b.txt"_s}
            << QStringList{u"/data/c.txt"_s, u"/data/a.txt"_s, u"/data/b.txt"_s};
        QTest::newRow("names in any script")
            << QStringList{u"/données/ü.txt"_s, u"/データ/日本.txt"_s}
            << QStringList{u"/données/ü.txt"_s, u"/データ/日本.txt"_s};
    }
    void appendsTheChosenFiles() {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, appended);
        FakeDesktop desktop;
        FileListModel list;
        // The pre-existing entry shows that chosen files are appended after it rather than
        // replacing the list.
        list.append(u"/already/listed.txt"_s);
        AddFiles button(desktop, list);
        QStringList native;
        // Both the dialog's answer and the expectation go through NativeForm, so the two sides of
        // the comparison are in the same form.
        for (const QString& path : chosen) {
            native << NativeForm(path);
        }
        desktop.answerFiles(native);
        button.PushButton1_Click();

        QStringList expected{u"/already/listed.txt"_s};
        for (const QString& path : appended) {
            expected << NativeForm(path);
        }
        QCOMPARE(list.paths(), expected);
        // Only the first ChooseFiles call is checked: its title and its filter text must be
        // exactly these strings.
        const DesktopCall dialog = desktop.callsOf(DesktopCall::Kind::ChooseFiles).first();
        QCOMPARE(dialog.title, u"Add File(s) - Hold Ctrl to select multiple files"_s);
        QCOMPARE(dialog.text, u"All Files (*.*) (*)"_s);
    }

    // Paths are not de-duplicated. The first click adds a.txt, and the second adds a.txt again
    // along with b.txt.
    void aListedFileIsAddedAgain() {
        FakeDesktop desktop;
        FileListModel list;
        AddFiles button(desktop, list);
        desktop.answerFiles({u"/data/a.txt"_s});
        desktop.answerFiles({u"/data/a.txt"_s, u"/data/b.txt"_s});
        button.PushButton1_Click();
        button.PushButton1_Click();
        QCOMPARE(list.paths(), (QStringList{u"/data/a.txt"_s, u"/data/a.txt"_s, u"/data/b.txt"_s}));
    }

    // A dialog failure carrying kTooManyFilesCode leaves the list as it was. It shows one OK-style
    // message with no title, pointing to the other button.
    void tooManyFiles() {
        FakeDesktop desktop;
        FileListModel list;
        list.append(u"/kept.txt"_s);
        AddFiles button(desktop, list);
        desktop.failFiles(ApplicationError(u"buffer too small"_s, kTooManyFilesCode));
        // The queued Ok answer dismisses the message the failure raises.
        desktop.answerMessage(MessageAnswer::Ok);
        button.PushButton1_Click();

        QCOMPARE(list.paths(), QStringList{u"/kept.txt"_s});
        const QList<DesktopCall> messages = desktop.callsOf(DesktopCall::Kind::Message);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text,
                 u"You've selected too many files to add.\r\rPlease try adding via the \"Add All\" "
                 u"button."_s);
        QCOMPARE(messages.first().style, MessageStyle::Ok);
        QCOMPARE(messages.first().title, QString());
    }

    // Any other code goes to the general error report titled "Application Error". Only the start
    // of its text is checked: the error's message, then where it was raised.
    void otherDialogFailuresAreReported() {
        FakeDesktop desktop;
        FileListModel list;
        AddFiles button(desktop, list);
        desktop.failFiles(ApplicationError(u"dialog broke"_s, kFileAccessCode));
        desktop.answerMessage(MessageAnswer::Ok);
        button.PushButton1_Click();

        QCOMPARE(list.count(), 0);
        const DesktopCall message = desktop.callsOf(DesktopCall::Kind::Message).first();
        QCOMPARE(message.title, u"Application Error"_s);
        QVERIFY(message.text.startsWith(
            u"dialog broke\r\nin Brindlewick2021/08/31.Form1.PushButton1_Click at line 100\r\r"_s));
    }
};

// No widgets are involved, because the command talks only to the fake desktop and the model.
QTEST_GUILESS_MAIN(AddFilesTest)
#include "add_files_test.moc"
