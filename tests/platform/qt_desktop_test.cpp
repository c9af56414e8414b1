/*
 * Tests QtDesktop's dialogs, openings, clipboard and recovery of names that a dialog decoded
 * lossily. showMessage and askText block in a modal exec(), so each such test first queues a
 * WhenShown callback that finds the dialog once its loop runs, records what it shows and closes
 * it. Openings are caught by registering OpeningRecorder as the URL handler for the target's
 * scheme, and only the offscreen platform is used for them, since there an unhandled opening is
 * refused. initTestCase sets the default application title, and the test that changes it sets the
 * default back.
 */
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "platform/application_error.h"
#include "platform/application_title.h"
#include "platform/engine_boundary.h"
#include "platform/native_path.h"
#include "platform/qt_desktop.h"
#include "support/file_bytes.h"
#include "support/shown_title.h"
#include "support/test_folder.h"

using namespace brindlewick::testing;
using namespace brindlewick::platform;
using brindlewick::testing::TestFolder;
using namespace Qt::StringLiterals;

namespace {

// Hands the next modal dialog of type Dialog to `act` once the event loop of
// its exec() runs; `act` must close it.
template <typename Dialog>
void WhenShown(const std::function<void(Dialog&)>& act) {
    // A zero-delay single shot runs on the next turn of the event loop. If no modal widget of type
    // Dialog is active yet, WhenShown queues itself again, so it keeps looking until exec() has
    // shown the dialog. The lambda holds its own copy of act, since the caller's function object
    // may no longer exist by then.
    QTimer::singleShot(0, qApp, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            WhenShown(act);
            return;
        }
        act(*dialog);
    });
}

// Filled inside the dialog callback and compared after showMessage has returned and the box is
// closed.
struct ShownMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Stands in for the program the desktop starts for a scheme.
class OpeningRecorder : public QObject {
    Q_OBJECT
public slots:
    // setUrlHandler names this slot by the string "open", so it must stay a slot; each call
    // appends the URL as the desktop passed it.
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

}  // namespace

class QtDesktopTest : public QObject {
    Q_OBJECT
private slots:
    // As start-up does.
    void initTestCase() { SetApplicationTitle(); }

    // Each row pairs a style with the button to press and the answer, icon, buttons and default
    // button the box must show. A Yes/No box must default to Yes; the one-button boxes name no
    // default, so theirs is not checked.
    void messageStyles_data() {
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<QMessageBox::StandardButton>("press");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
        QTest::newRow("0: OK") << MessageStyle::Ok << QMessageBox::Ok << MessageAnswer::Ok
                               << QMessageBox::NoIcon
                               << QMessageBox::StandardButtons(QMessageBox::Ok)
                               << QMessageBox::NoButton;
        QTest::newRow("4: Yes") << MessageStyle::YesNo << QMessageBox::Yes << MessageAnswer::Yes
                                << QMessageBox::NoIcon << (QMessageBox::Yes | QMessageBox::No)
                                << QMessageBox::Yes;
        QTest::newRow("4: No") << MessageStyle::YesNo << QMessageBox::No << MessageAnswer::No
                               << QMessageBox::NoIcon << (QMessageBox::Yes | QMessageBox::No)
                               << QMessageBox::Yes;
        QTest::newRow("48: warning")
            << MessageStyle::Warning << QMessageBox::Ok << MessageAnswer::Ok << QMessageBox::Warning
            << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::NoButton;
    }
    void messageStyles() {
        QFETCH(MessageStyle, style);
        QFETCH(QMessageBox::StandardButton, press);
        QFETCH(MessageAnswer, answer);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(QMessageBox::StandardButton, defaultButton);
        ShownMessage shown;
        // The default is read back as a standard button so it compares with the enum; a box
        // without a default is recorded as NoButton.
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            shown = {ShownTitle(box), box.text(), box.icon(), box.standardButtons(),
                     box.defaultButton() ? box.standardButton(box.defaultButton())
                                         : QMessageBox::NoButton};
            box.button(press)->click();
        });
        QtDesktop desktop;
        // The text mixes a CRLF with a lone CR pair; each must show as one '\n', so '\r\r' gives
        // an empty line between the path and 'Bye'.
        QCOMPARE(desktop.showMessage(u"Done.\r\n/data/joined.txt\r\rBye"_s, style), answer);
        QCOMPARE(shown.title, u"Brindlewick"_s);
        QCOMPARE(shown.text, u"Done.\n/data/joined.txt\n\nBye"_s);
        QCOMPARE(shown.icon, icon);
        QCOMPARE(shown.buttons, buttons);
        if (defaultButton != QMessageBox::NoButton) {
            QCOMPARE(shown.defaultButton, defaultButton);
        }
    }

    void messageTitle_data() {
        QTest::addColumn<QString>("applicationTitle");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("given title alone")
            << u"Brindlewick"_s << u"Application Error"_s << u"Application Error"_s;
        QTest::newRow("application title without one")
            << u"Brindlewick"_s << QString() << u"Brindlewick"_s;
        QTest::newRow("application title as set")
            << u"Brindlewick Joiner"_s << QString() << u"Brindlewick Joiner"_s;
    }
    void messageTitle() {
        QFETCH(QString, applicationTitle);
        QFETCH(QString, given);
        QFETCH(QString, shown);
        // The title is set before the box opens and put back right after it closes, before the
        // comparison, so a failing row cannot leave its title for later tests.
        SetApplicationTitle(applicationTitle);
        QString title;
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            title = ShownTitle(box);
            box.accept();
        });
        QtDesktop().showMessage(u"x"_s, MessageStyle::Warning, given);
        SetApplicationTitle();
        QCOMPARE(title, shown);
    }

    void askText_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typed and accepted") << true << u"csv"_s;
        QTest::newRow("cancelled") << false << QString();
    }
    void askText() {
        QFETCH(bool, accept);
        QFETCH(QString, expected);
        QString title;
        QString label;
        QString shownDefault;
        // Records the label and the text offered, then types 'csv' over it. Accepting returns the
        // typed text; rejecting returns an empty QString, not the offered 'txt'.
        WhenShown<QInputDialog>([&](QInputDialog& dialog) {
            title = ShownTitle(dialog);
            label = dialog.labelText();
            shownDefault = dialog.textValue();
            dialog.setTextValue(u"csv"_s);
            accept ? dialog.accept() : dialog.reject();
        });
        QtDesktop desktop;
        // The lone CR in the prompt must reach the label as '\n'.
        QCOMPARE(desktop.askText(u"Extension?\rWithout the dot."_s, QString(), u"txt"_s), expected);
        QCOMPARE(title, u"Brindlewick"_s);
        QCOMPARE(label, u"Extension?\nWithout the dot."_s);
        QCOMPARE(shownDefault, u"txt"_s);
    }

    // A row with an empty name opens the test folder itself; the others make a file or folder
    // under it, two of them named by bytes that are not UTF-8.
    void opening_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("address opened") << u"address"_s << true << QByteArray();
        QTest::newRow("address refused") << u"address"_s << false << QByteArray();
        QTest::newRow("folder opened") << u"folder"_s << true << QByteArray();
        QTest::newRow("folder refused") << u"folder"_s << false << QByteArray();
        QTest::newRow("folder of a name that is not UTF-8") << u"folder"_s << true << "\xFF d"_ba;
        QTest::newRow("file opened") << u"file"_s << true << "out.txt"_ba;
        QTest::newRow("file refused") << u"file"_s << false << "out.txt"_ba;
        QTest::newRow("file of a name that is not UTF-8") << u"file"_s << true << "\xFE d.txt"_ba;
    }
    void opening() {
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        QFETCH(QByteArray, name);
        // Elsewhere a refused opening would start a real program.
        if (QGuiApplication::platformName() != u"offscreen"_s) {
            QSKIP("Only the offscreen platform refuses every opening.");
        }
        const TestFolder test;
        const std::filesystem::path place =
            name.isEmpty() ? test.root() : test.root() / name.toStdString();
        if (kind == u"file"_s) {
            WriteBytes(place, "text");
        } else {
            std::filesystem::create_directories(place);
        }
        // The name's bytes, percent-encoded, so the desktop opens that very one.
        const QUrl target =
            kind != u"address"_s
                ? QUrl::fromEncoded(
                      "file://"_ba +
                      QByteArray::fromStdString(place.native()).toPercentEncoding("/"))
                : QUrl(u"https://www.brindlewick.example/"_s);
        OpeningRecorder recorder;
        // Refused rows register no handler, so the opening fails and QtDesktop must throw
        // ApplicationError, caught below.
        if (opens) {
            QDesktopServices::setUrlHandler(target.scheme(), &recorder, "open");
        }
        QtDesktop desktop;
        QString failure;
        try {
            if (kind == u"folder"_s) {
                desktop.openFolder(PathText(place));
            } else if (kind == u"file"_s) {
                desktop.openFile(PathText(place));
            } else {
                desktop.openAddress(target);
            }
        } catch (const ApplicationError& error) {
            failure = error.description();
        }
        // The handler is removed before any check, so a failing comparison cannot leave it
        // registered for the next row.
        QDesktopServices::unsetUrlHandler(target.scheme());

        QCOMPARE(recorder.opened, opens ? QList<QUrl>{target} : QList<QUrl>{});
        if (opens) {
            // The encoded forms are compared too, so each percent-escape QtDesktop produced must
            // match the target's exactly.
            QCOMPARE(recorder.opened.first().toEncoded(), target.toEncoded());
            QCOMPARE(failure, QString());
        } else {
            // The message must name the path as PathText shows it, or the address as QUrl prints
            // it.
            const QString named = kind != u"address"_s ? PathText(place) : target.toString();
            QVERIFY2(failure.contains(named), qPrintable(failure));
        }
    }

    void copiedTextReachesTheClipboard() {
        QtDesktop desktop;
        // A tab, a newline, characters beyond ASCII and a trailing NUL must all come back, so
        // neither a cut at the NUL nor a changed line ending passes.
        const QString text = u"a\tb\n\u00E9\uFFFD"_s + QChar(u'\0');
        desktop.copyText(text);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // What a dialog that decodes names gives back: each byte that is not
    // valid UTF-8 as U+FFFD.
    void lossyNamesAreFoundAgain_data() {
        // Each row gives the name as the dialog returned it and the bytes expected back. A name is
        // recovered only when exactly one entry on disk matches it; with two candidates in 'two/',
        // a name in 'real/' that exists exactly as given, or no match at all, the given text comes
        // back unchanged.
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("found");
        QTest::newRow("the one name that decodes so") << "solo\xEF\xBF\xBD.txt"_ba
                                                      << "solo\xFC.txt"_ba;
        QTest::newRow("a folder and a file in it") << "\xEF\xBF\xBD/\xEF\xBF\xBD.txt"_ba
                                                   << "\xFD/\xFB.txt"_ba;
        QTest::newRow("two names decode alike: kept as given") << "two/\xEF\xBF\xBD.txt"_ba
                                                               << "two/\xEF\xBF\xBD.txt"_ba;
        QTest::newRow("a real U+FFFD exists as given") << "real/\xEF\xBF\xBD.txt"_ba
                                                       << "real/\xEF\xBF\xBD.txt"_ba;
        QTest::newRow("a missing name stays missing") << "gone\xEF\xBF\xBD.txt"_ba
                                                      << "gone\xEF\xBF\xBD.txt"_ba;
    }
    void lossyNamesAreFoundAgain() {
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, found);
        const TestFolder folder;
        // Makes every entry the rows look for; each file holds its own name as content, and parent
        // folders are created first.
        for (const char* name : {"solo\xFC.txt", "\xFD/\xFB.txt", "two/\xFF.txt", "two/\xFE.txt",
                                 "real/\xEF\xBF\xBD.txt", "real/\xFF.txt"}) {
            const std::filesystem::path file = folder.root() / name;
            std::filesystem::create_directories(file.parent_path());
            brindlewick::testing::WriteBytes(file, name);
        }
        // The root comes from PathText so it converts back to the same bytes, and only the part
        // after it differs between rows.
        const QString root = PathText(folder.root()) + u'/';
        QCOMPARE(NativePathBytes(RecoverLossyPath(root + QString::fromUtf8(given))),
                 NativePathBytes(root) + found.toStdString());
    }
};

// QTEST_MAIN makes a QApplication, which the dialogs, the clipboard and the platform name need.
QTEST_MAIN(QtDesktopTest)
#include "qt_desktop_test.moc"
