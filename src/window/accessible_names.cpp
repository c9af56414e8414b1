/*
 * Gives the main window's unlabelled controls names and descriptions for assistive technology. It
 * looks each control up by object name in a fixed table, translates the texts at run time and
 * skips any control the window lacks. When a control has no description of its own, it takes the
 * caption of the frame that holds it.
 */
#include "window/accessible_names.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QWidget>

namespace brindlewick::window {

namespace {

// One table row: the object name to look up, plus source texts marked for translation that are
// translated when applied.
struct AccessibleName {
    QStringView control;  // object name
    const char* name;
    const char* description;  // none when null
};

// The translators find these beside the window's own texts.
constexpr char kContext[] = "brindlewick::window::Form1";

constexpr AccessibleName kNames[] = {
    {u"ListView1", QT_TRANSLATE_NOOP("brindlewick::window::Form1", "Files to join"),
     QT_TRANSLATE_NOOP("brindlewick::window::Form1",
                       "Joined in this order. Delete removes the selected file; Alt+Up and "
                       "Alt+Down move it.")},
    // Where a drop-down's name is its choice (Linux), the frame labels it.
    {u"Frame2", QT_TRANSLATE_NOOP("brindlewick::window::Form1", "Join mode"), nullptr},
    {u"Combo1", QT_TRANSLATE_NOOP("brindlewick::window::Form1", "Join mode"),
     QT_TRANSLATE_NOOP("brindlewick::window::Form1", "How the lines of the files are joined")},
    {u"Text1", QT_TRANSLATE_NOOP("brindlewick::window::Form1", "Separator"), nullptr},
    {u"Text2", QT_TRANSLATE_NOOP("brindlewick::window::Form1", "Results folder"), nullptr},
    {u"PushButton8", QT_TRANSLATE_NOOP("brindlewick::window::Form1", "Choose results folder"),
     nullptr},
    {u"ProgressBar1", QT_TRANSLATE_NOOP("brindlewick::window::Form1", "Progress"), nullptr},
};

}  // namespace

void NameControlsForAssistiveTechnology(QWidget& window) {
    for (const AccessibleName& entry : kNames) {
        // Only the window's descendants are searched, and the first widget with a matching object
        // name is used.
        auto* control = window.findChild<QWidget*>(entry.control.toString());
        if (control == nullptr) {
            continue;
        }
        control->setAccessibleName(QCoreApplication::translate(kContext, entry.name));
        if (entry.description != nullptr) {
            control->setAccessibleDescription(
                QCoreApplication::translate(kContext, entry.description));
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(control->parentWidget())) {
            // The frame's caption says what the box is for.
            control->setAccessibleDescription(frame->title());
        }
    }
}

}  // namespace brindlewick::window
