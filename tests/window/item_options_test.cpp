// The item options and the header line in the Options menu: kept across a
// restart, greyed where they do not apply, and refused with a reason.
#include <QComboBox>
#include <QtTest>

#include "platform/settings_store.h"
#include "window_fixture.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::window;
using brindlewick::platform::JoinOptions;
using brindlewick::platform::MessageAnswer;
using brindlewick::platform::MessageStyle;
using brindlewick::platform::SettingsStore;

namespace {

QAction* OptionItem(Form1& form, JoinOptions::Option option) {
    return MenuItem(form, u"Options"_s, JoinOptions::caption(option));
}

QAction* TextItem(Form1& form, JoinOptions::Text text) {
    return MenuItem(form, u"Options"_s, JoinOptions::caption(text));
}

// Gives a text option its value through its menu item and the input box.
void ChooseText(WindowFixture& window, JoinOptions::Text text, const QString& answer) {
    window.desktop.answerText(answer);
    TextItem(window.form, text)->trigger();
}

// Setting the index fires Combo1's change handling, and greyedInModeTwo relies on that to update
// which Options items are enabled.
void SetMode(Form1& form, int index) {
    form.findChild<QComboBox*>(u"Combo1"_s)->setCurrentIndex(index);
}

}  // namespace

// Registering the Text enum lets refusedTexts_data use it as a QTest data column and lets QFETCH
// read it back.
Q_DECLARE_METATYPE(JoinOptions::Text)

class ItemOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void offByDefault() {
        WindowFixture window;
        for (const JoinOptions::Option option : JoinOptions::kAll) {
            QAction* item = OptionItem(window.form, option);
            QVERIFY2(item && item->isCheckable() && !item->isChecked(),
                     qPrintable(JoinOptions::caption(option)));
        }
        for (const JoinOptions::Text text : JoinOptions::kAllTexts) {
            QAction* item = TextItem(window.form, text);
            QVERIFY2(item && item->isCheckable() && !item->isChecked(),
                     qPrintable(JoinOptions::caption(text)));
        }
        // settingsFor returns a variant. std::get throws std::bad_variant_access when it holds
        // anything other than JoinSettings, so the test fails if the default options are refused
        // for this mode.
        const auto settings =
            window.form.joinOptions().settingsFor(brindlewick::join::JoinMode::EveryXLines, {});
        const auto& chosen = std::get<brindlewick::join::JoinSettings>(settings);
        QVERIFY(!brindlewick::join::HasItemOptions(chosen));
        QVERIFY(!chosen.header);
        QVERIFY(!chosen.convertUtf16);
    }

    void savedAndRestored() {
        WindowFixture window;
        OptionItem(window.form, JoinOptions::SeparatorBetween)->trigger();
        OptionItem(window.form, JoinOptions::UniqueItems)->trigger();
        OptionItem(window.form, JoinOptions::ConvertUtf16)->trigger();
        ChooseText(window, JoinOptions::Quote, u"'"_s);
        ChooseText(window, JoinOptions::Suffix, u";"_s);
        ChooseText(window, JoinOptions::Header, u"== {name} =="_s);
        ChooseText(window, JoinOptions::Prefix, u"<"_s);
        TextItem(window.form, JoinOptions::Prefix)->trigger();  // unchecking clears it
        QVERIFY(window.form.joinOptions().text(JoinOptions::Prefix).isEmpty());

        // A new SettingsStore over the same settings.ini and a second Form1 act as a restart. The
        // second window can only show what reached the file.
        SettingsStore settings(window.folder.filePath(u"settings.ini"_s));
        Form1 again({window.desktop, settings, window.folder.path(), [] { return 0.0; }});
        QStringList checked;
        for (const JoinOptions::Option option : JoinOptions::kAll) {
            if (OptionItem(again, option)->isChecked()) {
                checked << JoinOptions::caption(option);
            }
        }
        for (const JoinOptions::Text text : JoinOptions::kAllTexts) {
            if (TextItem(again, text)->isChecked()) {
                checked << JoinOptions::caption(text) % u' ' % again.joinOptions().text(text);
            }
        }
        // The expected order follows kAll and then kAllTexts, not the order of the triggers.
        // ConvertUtf16 is listed before SeparatorBetween although it was triggered after it.
        // Prefix is absent because it was unchecked, which cleared it.
        QCOMPARE(checked,
                 (QStringList{JoinOptions::caption(JoinOptions::ConvertUtf16),
                              JoinOptions::caption(JoinOptions::SeparatorBetween),
                              JoinOptions::caption(JoinOptions::UniqueItems),
                              JoinOptions::caption(JoinOptions::Quote) % u" '"_s,
                              JoinOptions::caption(JoinOptions::Suffix) % u" ;"_s,
                              JoinOptions::caption(JoinOptions::Header) % u" == {name} =="_s}));
        // No message box was shown, so none of the texts was refused; escapes are off in this
        // test.
        QCOMPARE(window.desktop.callsOf(DesktopCall::Kind::Message).size(), 0);
    }

    void uncheckingClearsAndCancelKeepsNone() {
        WindowFixture window;
        ChooseText(window, JoinOptions::Suffix, u"!"_s);
        QVERIFY(TextItem(window.form, JoinOptions::Suffix)->isChecked());
        TextItem(window.form, JoinOptions::Suffix)->trigger();  // clears, asks nothing
        QVERIFY(window.form.joinOptions().text(JoinOptions::Suffix).isEmpty());
        // An empty answer stands for the user cancelling the input box.
        window.desktop.answerText(QString());
        TextItem(window.form, JoinOptions::Suffix)->trigger();  // asks; cancelled

        const QList<DesktopCall> asked = window.desktop.callsOf(DesktopCall::Kind::AskText);
        // Exactly two prompts are expected: the first ChooseText and the cancelled one. The
        // unchecking between them asked nothing.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].title, u"Item Suffix"_s);
        // The first prompt opens empty because the suffix had no value yet.
        QCOMPARE(asked[0].defaultText, QString());
        QVERIFY(!TextItem(window.form, JoinOptions::Suffix)->isChecked());
        QVERIFY(window.form.joinOptions().text(JoinOptions::Suffix).isEmpty());
        SettingsStore settings(window.folder.filePath(u"settings.ini"_s));
        // A JoinOptions read fresh from the file shows the cleared suffix was also stored, not
        // only held by the window.
        QVERIFY(JoinOptions(settings).text(JoinOptions::Suffix).isEmpty());
    }

    // The escapes column says whether InterpretEscapes is switched on first; only then are
    // backslash sequences checked. Positions in the messages count from 1: in "<\q" the backslash
    // is the second character, so the message reports position 2.
    void refusedTexts_data() {
        QTest::addColumn<bool>("escapes");
        QTest::addColumn<JoinOptions::Text>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::newRow("two-character quote")
            << false << JoinOptions::Quote << u"''"_s
            << u"The quote character must be one character, not \"''\"."_s;
        // With escapes on, two escapes make two characters, so the one-character quote rule
        // refuses the text. The message quotes the text exactly as typed.
        QTest::newRow("escape that makes two characters")
            << true << JoinOptions::Quote << u"\\x41\\x42"_s
            << u"The quote character must be one character, not \"\\x41\\x42\"."_s;
        QTest::newRow("bad escape in the prefix")
            << true << JoinOptions::Prefix << u"<\\q"_s
            << u"The prefix of each item holds an escape that cannot be used: invalid escape "
               u"\"\\q\" at position 2 (use \\t, \\n, \\r, \\\\, \\xHH or \\u{H...})."_s;
        QTest::newRow("bad escape in the suffix")
            << true << JoinOptions::Suffix << u"\\x4"_s
            << u"The suffix of each item holds an escape that cannot be used: invalid escape "
               u"\"\\x4\" at position 1 (\\x takes exactly two hex digits)."_s;
        QTest::newRow("bad escape in the header")
            << true << JoinOptions::Header << u"\\"_s
            << u"The header line holds an escape that cannot be used: invalid escape \"\\\" at "
               u"position 1 (a backslash at the end; \\\\ writes one)."_s;
    }
    void refusedTexts() {
        QFETCH(bool, escapes);
        QFETCH(JoinOptions::Text, text);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        WindowFixture window;
        if (escapes) {
            OptionItem(window.form, JoinOptions::InterpretEscapes)->trigger();
        }
        // Ok is queued for the warning box that the refusal shows.
        window.desktop.answerMessage(MessageAnswer::Ok);
        ChooseText(window, text, typed);

        const QList<DesktopCall> messages = window.desktop.callsOf(DesktopCall::Kind::Message);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().style, MessageStyle::Warning);
        QCOMPARE(messages.first().text, said);
        // A refused text leaves three things unchanged: the value stays empty, the item stays
        // unchecked, and nothing reaches the settings file.
        QVERIFY(window.form.joinOptions().text(text).isEmpty());
        QVERIFY(!TextItem(window.form, text)->isChecked());
        SettingsStore settings(window.folder.filePath(u"settings.ini"_s));
        QVERIFY(JoinOptions(settings).text(text).isEmpty());
    }

    // With escapes off, "\q" is kept literally rather than refused, and a single non-ASCII
    // character counts as one quote character.
    void escapesOffTakeTheTextAsTyped() {
        WindowFixture window;
        ChooseText(window, JoinOptions::Prefix, u"\\q"_s);
        ChooseText(window, JoinOptions::Quote, u"é"_s);
        QCOMPARE(window.form.joinOptions().text(JoinOptions::Prefix), u"\\q"_s);
        QCOMPARE(window.form.joinOptions().text(JoinOptions::Quote), u"é"_s);
        QCOMPARE(window.desktop.callsOf(DesktopCall::Kind::Message).size(), 0);
    }

    // One row per option and per text item. itemOption, taken from kRows or kTextRows, says
    // whether mode 2 should grey that item.
    void greyedInModeTwo_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("itemOption");
        for (const JoinOptions::Option option : JoinOptions::kAll) {
            QTest::newRow(qPrintable(JoinOptions::caption(option)))
                << JoinOptions::caption(option) << JoinOptions::kRows[option].itemOption;
        }
        for (const JoinOptions::Text text : JoinOptions::kAllTexts) {
            QTest::newRow(qPrintable(JoinOptions::caption(text)))
                << JoinOptions::caption(text) << JoinOptions::kTextRows[text].itemOption;
        }
    }
    void greyedInModeTwo() {
        QFETCH(QString, caption);
        QFETCH(bool, itemOption);
        WindowFixture window;
        window.form.Form_Load();  // fills the modes
        QAction* item = MenuItem(window.form, u"Options"_s, caption);
        QVERIFY(item);
        // Modes 0, 1 and 3 leave every item enabled, item options included.
        for (const int mode : {0, 1, 3}) {
            SetMode(window.form, mode);
            QVERIFY2(item->isEnabled(), qPrintable(u"mode %1"_s.arg(mode)));
        }
        // Mode 2 greys only the items flagged itemOption. Switching back to mode 0 enables them
        // again, so greying follows each mode change and is never one-way.
        SetMode(window.form, 2);
        QCOMPARE(item->isEnabled(), !itemOption);
        SetMode(window.form, 0);
        QVERIFY(item->isEnabled());
    }
};

QTEST_MAIN(ItemOptionsTest)
#include "item_options_test.moc"
