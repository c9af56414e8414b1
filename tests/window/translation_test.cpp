#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include "platform/translations.h"
#include "support/qt_files.h"
#include "window_fixture.h"

using namespace brindlewick::testing;
using namespace brindlewick::window;
using namespace Qt::StringLiterals;

namespace {

// Every translation the test installed goes when this ends.
struct TranslatorsRemoved {
    TranslatorsRemoved() = default;
    TranslatorsRemoved(const TranslatorsRemoved&) = delete;
    TranslatorsRemoved& operator=(const TranslatorsRemoved&) = delete;
    ~TranslatorsRemoved() {
        const QList<QTranslator*> translators =
            QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
        for (QTranslator* translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

bool Install(QLocale::Language language) {
    return brindlewick::platform::InstallTranslations(QLocale(language),
                                                      QStringLiteral(BRINDLEWICK_TRANSLATIONS_DIR));
}

// The window's menu bar titles, then its items, as shown, mnemonics included.
QStringList MenuTexts(Form1& form) {
    QStringList texts;
    const QList<QAction*> titles = form.findChild<QMenuBar*>(u"MenuBar"_s)->actions();
    for (QAction* title : titles) {
        texts << title->text();
        const QList<QAction*> items = title->menu()->actions();
        for (QAction* item : items) {
            if (!item->isSeparator()) {
                texts << u"  "_s + item->text();
            }
        }
    }
    return texts;
}

// A started window, a sample in its Samples folder so the start asks nothing.
struct StartedWindow {
    StartedWindow() {
        MakeFile(window.folder.filePath(u"Samples/s.txt"_s));
        window.form.Form_Load();
    }
    QString buttonText(int number) const {
        return window.form.findChild<QPushButton*>(u"PushButton%1"_s.arg(number))->text();
    }
    QString modeCaption(int index) const {
        return window.form.findChild<QComboBox*>(u"Combo1"_s)->itemText(index);
    }
    // Start Joining over the empty list: the message it gives.
    QString emptyListMessage() {
        window.desktop.answerMessage(brindlewick::platform::MessageAnswer::Ok);
        window.form.PushButton2_Click();
        return window.desktop.callsOf(DesktopCall::Kind::Message).value(0).text;
    }
    // Options ▸ Output File Name…, cancelled: the box's title and prompt.
    QString outputNameBox() {
        window.desktop.answerText(QString());
        window.form.ChooseOutputName();
        const DesktopCall asked = window.desktop.callsOf(DesktopCall::Kind::AskText).value(0);
        return asked.title + u" | "_s + asked.text;
    }
    // Start Joining in mode 1, cancelled at the count: the box's title.
    QString countBoxTitle() {
        window.form.fileList().append({window.folder.filePath(u"Samples/s.txt"_s)});
        window.form.findChild<QLineEdit*>(u"Text2"_s)->setText(window.folder.path());
        window.form.findChild<QComboBox*>(u"Combo1"_s)->setCurrentIndex(1);
        window.desktop.answerText(QString());
        window.form.PushButton2_Click();
        return window.desktop.callsOf(DesktopCall::Kind::AskText).value(0).title;
    }
    WindowFixture window;
};

// One text of the window, by what it is.
QString Shown(const QString& what) {
    StartedWindow w;
    if (what == u"menus") {
        return MenuTexts(w.window.form).join(u'\n');
    }
    if (what == u"start button") {
        return w.buttonText(2);
    }
    if (what == u"mode 3") {
        return w.modeCaption(3);
    }
    if (what == u"empty list message") {
        return w.emptyListMessage();
    }
    if (what == u"output name box") {
        return w.outputNameBox();
    }
    if (what == u"count box title") {
        return w.countBoxTitle();
    }
    return u"unknown: "_s + what;
}

const QString kEnglishMenus =
    QStringList{
        u"&File"_s,
        u"  Add Files…"_s,
        u"  Add All Files In Folder…"_s,
        u"  Load Sample/Example Files"_s,
        u"  Open List…"_s,
        u"  Save List…"_s,
        u"  Start Joining"_s,
        u"  Stop Joining"_s,
        u"  Open Result"_s,
        u"  Show Result in Folder"_s,
        u"  Quit"_s,
        u"&Edit"_s,
        u"  Undo"_s,
        u"  Redo"_s,
        u"  Move Up"_s,
        u"  Move Down"_s,
        u"  Remove"_s,
        u"  Clear List"_s,
        u"  Sort by Name"_s,
        u"  Reverse Order"_s,
        u"  Remove Duplicates"_s,
        u"  Open Containing Folder"_s,
        u"  Copy Path"_s,
        u"  Copy Joined Text"_s,
        u"&Options"_s,
        u"  Interpret escapes in the separator"_s,
        u"  Write LF line breaks"_s,
        u"  Drop byte-order marks"_s,
        u"  Skip empty lines"_s,
        u"  Convert UTF-16 inputs"_s,
        u"  Separator only between items"_s,
        u"  Trim spaces and tabs"_s,
        u"  Drop repeated items"_s,
        u"  Quote Items…"_s,
        u"  Item Prefix…"_s,
        u"  Item Suffix…"_s,
        u"  Header Line…"_s,
        u"  Output File Name…"_s,
        u"&View"_s,
        u"  Preview"_s,
        u"&Help"_s,
        u"  About Brindlewick"_s,
        u"  Open Home Page"_s,
    }
        .join(u'\n');

// The texts a translation changes, each with its English source and its German.
void TextsTable() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("menus") << u"menus"_s << kEnglishMenus << QString();
    QTest::newRow("start button") << u"start button"_s << u"Start Joining"_s
                                  << u"Verbinden starten"_s;
    QTest::newRow("mode caption") << u"mode 3"_s << u"Join until every blank line"_s
                                  << u"Bis zu jeder Leerzeile verbinden"_s;
    QTest::newRow("message") << u"empty list message"_s << u"No files added."_s
                             << u"Keine Dateien hinzugefügt."_s;
    QTest::newRow("input box") << u"output name box"_s
                               << u"Output File Name | Name of the file each run writes in "
                                  u"the results folder:"_s
                               << u"Name der Ausgabedatei | Name der Datei, die jeder "
                                  u"Durchlauf in den Ergebnisordner schreibt:"_s;
    QTest::newRow("count box title")
        << u"count box title"_s << u"Input Number of Lines"_s << u"Anzahl der Zeilen"_s;
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    // No translator: every text is the English one, byte for byte.
    void englishWithoutTranslation_data() { TextsTable(); }
    void englishWithoutTranslation() {
        QFETCH(QString, what);
        QFETCH(QString, english);
        QVERIFY(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
        QCOMPARE(Shown(what), english);
    }

    // A language without a translation of ours leaves the English texts.
    void unknownLanguageStaysEnglish() {
        const TranslatorsRemoved removed;
        QVERIFY(!Install(QLocale::Swahili));
        QCOMPARE(Shown(u"menus"_s), kEnglishMenus);
    }

    // German loaded as the program loads it: every text is German. A German
    // that is the English text would show a string left untranslated.
    void germanWhenLoaded_data() { TextsTable(); }
    void germanWhenLoaded() {
        QFETCH(QString, what);
        QFETCH(QString, english);
        QFETCH(QString, german);
        const TranslatorsRemoved removed;
        QVERIFY(Install(QLocale::German));
        const QString shown = Shown(what);
        if (what == u"menus") {
            // Item by item: no line of the menus stays English, apart from the
            // program's name.
            const QStringList englishLines = english.split(u'\n');
            const QStringList germanLines = shown.split(u'\n');
            QCOMPARE(germanLines.size(), englishLines.size());
            for (qsizetype i = 0; i < englishLines.size(); ++i) {
                QVERIFY2(germanLines[i] != englishLines[i], qPrintable(englishLines[i]));
            }
            QVERIFY(germanLines.contains(u"&Datei"_s));
            QVERIFY(germanLines.contains(u"  Liste leeren"_s));
            QVERIFY(germanLines.contains(u"  Leere Zeilen überspringen"_s));
        } else {
            QCOMPARE(shown, german);
        }
    }

    // Qt's own texts come in German too: the standard buttons of its dialogs.
    void qtsOwnButtonsGerman() {
        const TranslatorsRemoved removed;
        QVERIFY(Install(QLocale::German));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_s);
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
