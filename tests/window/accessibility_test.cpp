/*
 * Walks Qt's accessibility tree of the main window, or of its preview window, and requires that
 * every visible interactive control is announced with a non-blank name and label. Other slots then
 * pin the name, role and description of particular controls, found by object name. IsInteractive
 * picks which roles are checked, AnnouncedLabel works out what a screen reader reads, and
 * CollectUnnamed recurses depth first, collecting a description of each control that fails. Each
 * slot builds a fresh WindowFixture, and all but the description check call Form_Load before
 * looking.
 */
#include <QAccessible>
#include <QtTest>

#include "window_fixture.h"

using namespace Qt::StringLiterals;
using namespace brindlewick::window;

namespace {

// Roles a user reaches and works with; each must be announced by a name.
bool IsInteractive(QAccessible::Role role) {
    // Roles not listed here, such as Grouping, are left out of the name check even when they are
    // visible.
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::List:
        case QAccessible::Tree:
        case QAccessible::Table:
        case QAccessible::ProgressBar:
        case QAccessible::MenuItem:
        case QAccessible::PageTab:
            return true;
        default:
            return false;
    }
}

// What a screen reader says the control is: its label where it has one, else
// its name. On Linux a drop-down's name is its current choice, so there the
// label is all that says what it is for.
QString AnnouncedLabel(QAccessibleInterface* node) {
    // A labelling relation wins: the first related node with a non-empty name is used, in the
    // order the relations are returned.
    const auto labels = node->relations(QAccessible::Label);
    for (const auto& label : labels) {
        if (const QString name = label.first->text(QAccessible::Name); !name.isEmpty()) {
            return name;
        }
    }
    // A combo box whose name equals its value is named only by its current choice, so it counts as
    // unlabelled. For example, name and value both "Join all lines into one long line" give an
    // empty label, and the control is reported.
    if (node->role() == QAccessible::ComboBox &&
        node->text(QAccessible::Name) == node->text(QAccessible::Value)) {
        return {};
    }
    return node->text(QAccessible::Name);
}

// The role is printed as its integer value. The object part is empty when the node has no QObject
// behind it.
QString Describe(QAccessibleInterface* node) {
    const QObject* object = node->object();
    return u"%1 (role %2, object \"%3\")"_s.arg(node->text(QAccessible::Name))
        .arg(int(node->role()))
        .arg(object ? object->objectName() : QString());
}

// Every interactive node in sight below the given one, depth first, in the
// tree assistive technology walks.
void CollectUnnamed(QAccessibleInterface* node, QStringList& unnamed, int& interactive) {
    // An invisible node is skipped together with all its children, so controls on a hidden part of
    // the window are not checked.
    if (node->state().invisible) {
        return;
    }
    if (IsInteractive(node->role())) {
        ++interactive;
        // Both the bare name and the announced label must hold more than whitespace; a name made
        // only of spaces fails as well.
        if (node->text(QAccessible::Name).trimmed().isEmpty() ||
            AnnouncedLabel(node).trimmed().isEmpty()) {
            unnamed << Describe(node);
        }
    }
    for (int i = 0; i < node->childCount(); ++i) {
        // child() may return null, and such a slot is skipped.
        if (QAccessibleInterface* child = node->child(i)) {
            CollectUnnamed(child, unnamed, interactive);
        }
    }
}

QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyInteractiveControlHasAName_data() {
        QTest::addColumn<bool>("withPreview");
        QTest::addColumn<bool>("withEntries");
        QTest::newRow("main window, empty list") << false << false;
        QTest::newRow("main window with entries") << false << true;
        QTest::newRow("preview window") << true << true;
    }
    void everyInteractiveControlHasAName() {
        QFETCH(bool, withPreview);
        QFETCH(bool, withEntries);
        WindowFixture window;
        Form1& form = window.form;
        form.Form_Load();
        if (withEntries) {
            form.fileList().append(QStringList{u"a.txt"_s, u"b.txt"_s});
        }
        QVERIFY(ShowActive(form));
        QWidget* top = &form;
        // With a preview the walk starts at the preview window, so only the preview's controls are
        // checked, not the main window's.
        if (withPreview) {
            form.showPreview();
            top = form.preview();
            QVERIFY(QTest::qWaitForWindowExposed(top));
        }
        QAccessibleInterface* root = Interface(top);
        QVERIFY(root);
        QStringList unnamed;
        int interactive = 0;
        CollectUnnamed(root, unnamed, interactive);
        // The walk reached the controls, not just the window.
        QVERIFY2(interactive >= 5, qPrintable(QString::number(interactive)));
        // Every unnamed control is listed at once, joined by "; ", so a single run shows all of
        // them.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"; "_s)));
    }

    // Where a caption exists it is the name; elsewhere plain words.
    void namesOfControls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("list") << u"ListView1"_s << u"Files to join"_s << QAccessible::Tree;
        QTest::newRow("move up") << u"PushButton4"_s << u"Move Up"_s << QAccessible::PushButton;
        QTest::newRow("separator") << u"Text1"_s << u"Separator"_s << QAccessible::EditableText;
        QTest::newRow("start") << u"PushButton2"_s << u"Start Joining"_s << QAccessible::PushButton;
        QTest::newRow("results folder")
            << u"Text2"_s << u"Results folder"_s << QAccessible::EditableText;
        QTest::newRow("folder button")
            << u"PushButton8"_s << u"Choose results folder"_s << QAccessible::PushButton;
        QTest::newRow("progress") << u"ProgressBar1"_s << u"Progress"_s << QAccessible::ProgressBar;
        QTest::newRow("the mode's frame") << u"Frame2"_s << u"Join mode"_s << QAccessible::Grouping;
        QTest::newRow("other frames keep their captions")
            << u"Frame4"_s << u"Save Results To This Folder"_s << QAccessible::Grouping;
    }
    void namesOfControls() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        WindowFixture window;
        window.form.Form_Load();
        // If no widget has this object name, findChild gives null, the interface is null too, and
        // QVERIFY fails instead of crashing.
        QAccessibleInterface* node = Interface(window.form.findChild<QWidget*>(control));
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), name);
        QCOMPARE(node->role(), role);
    }

    // Not "Options", the caption of the frame it sits in.
    void theModeIsAnnouncedAsTheJoinMode() {
        WindowFixture window;
        window.form.Form_Load();
        QAccessibleInterface* mode = Interface(window.form.findChild<QWidget*>(u"Combo1"_s));
        QVERIFY(mode);
        QCOMPARE(mode->role(), QAccessible::ComboBox);
        QCOMPARE(AnnouncedLabel(mode), u"Join mode"_s);
        QCOMPARE(mode->text(QAccessible::Value), u"Join all lines into one long line"_s);
        // The widget's own accessibleName is checked as well, so the label cannot come only from a
        // relation to a nearby caption.
        QCOMPARE(window.form.findChild<QWidget*>(u"Combo1"_s)->accessibleName(), u"Join mode"_s);
    }

    // A box inside a frame is described by the frame's caption, which names
    // what it holds.
    void boxesAreDescribedByTheirFrames() {
        // No Form_Load here, so these descriptions must already be set when the form is built.
        WindowFixture window;
        QCOMPARE(
            Interface(window.form.findChild<QWidget*>(u"Text1"_s))->text(QAccessible::Description),
            u"Separate each line with this character(s)"_s);
        QCOMPARE(
            Interface(window.form.findChild<QWidget*>(u"Text2"_s))->text(QAccessible::Description),
            u"Save Results To This Folder"_s);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
