/*
 * Checks that an EnterPressesButton attached to a push button makes Return and keypad Enter click
 * that button once, while letters and Ctrl-modified keys do not. Each data row builds a fresh
 * window with a second button beside the tested one, attaches the handler, focuses the tested
 * button and counts clicked signals on both buttons through QSignalSpy. A separate case sends an
 * auto-repeat key press between press and release to show that a held key still gives one click.
 */
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "window/enter_key.h"
#include "window/picture_button.h"

using namespace Qt::StringLiterals;
using brindlewick::window::ArrowPicture;
using brindlewick::window::EnterPressesButton;
using brindlewick::window::PictureButton;

class EnterKeyTest : public QObject {
    Q_OBJECT
private slots:
    // Each row picks a plain or picture button, a key with its modifiers, and the number of clicks
    // expected; Space keeps QPushButton's own press behaviour, so it also counts one.
    void keysThatPressTheFocusedButton_data() {
        QTest::addColumn<bool>("pictureButton");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << false << Qt::Key_Return << Qt::KeyboardModifiers() << 1;
        // Keypad Enter arrives with KeypadModifier set, so the handler must accept that modifier
        // while the Ctrl row shows it refuses others.
        QTest::newRow("keypad Enter")
            << false << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("Return on a picture button")
            << true << Qt::Key_Return << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Space as before") << false << Qt::Key_Space << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Ctrl+Return is not a press")
            << false << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("a letter is not a press")
            << false << Qt::Key_A << Qt::KeyboardModifiers() << 0;
    }
    void keysThatPressTheFocusedButton() {
        QFETCH(bool, pictureButton);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, clicks);
        // A plain window, not a dialog, as the main window is.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The second button must get no click at all, which shows the press reaches only the
        // focused button.
        auto* other = new QPushButton(u"Other"_s, &window);
        QPushButton* button =
            pictureButton ? new PictureButton(ArrowPicture(Qt::UpArrow), u"Move Up"_s, &window)
                          : new QPushButton(u"Clear List"_s, &window);
        layout->addWidget(other);
        layout->addWidget(button);
        // Attached before show and focus, so it is in place when the key arrives.
        new EnterPressesButton(button);
        window.show();
        button->setFocus();
        QSignalSpy clicked(button, &QPushButton::clicked);
        QSignalSpy otherClicked(other, &QPushButton::clicked);

        // keyClick sends a press and then a release, so one expected click stands for a whole
        // press-and-release.
        QTest::keyClick(button, key, modifiers);

        QCOMPARE(clicked.size(), clicks);
        QCOMPARE(otherClicked.size(), 0);
    }

    void heldEnterPressesOnce() {
        QWidget window;
        auto* button = new QPushButton(u"Start Joining"_s, &window);
        new EnterPressesButton(button);
        window.show();
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyPress(button, Qt::Key_Return);
        // What the system sends while the key stays down.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(button, &repeat);
        QTest::keyRelease(button, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
    }
};

QTEST_MAIN(EnterKeyTest)
#include "enter_key_test.moc"
