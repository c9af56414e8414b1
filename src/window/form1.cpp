/*
 * Builds the program's main window: it lays out the designed controls in twips below a menu bar,
 * creates the handler objects that do each button's work, and connects the controls to them.
 * Construction order matters. The widgets must exist before the handlers, which take references to
 * the combo box, the text boxes and the progress bar. The handlers must exist before any signal
 * can reach them, and the menu bar comes last because it uses the combo box and the list view.
 * Most commands run under an ErrorTrap named for their location. Mouse moves are filtered to
 * choose the pointer rule, and `closing_` tells queued and long-running work to stop once the
 * window is closing.
 */
#include "window/form1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "filelist/folder_picker.h"
#include "filelist/list_commands.h"
#include "filelist/list_file.h"
#include "platform/application_error.h"
#include "platform/engine_boundary.h"
#include "platform/error_locations.h"
#include "platform/error_trap.h"
#include "platform/product.h"
#include "platform/settings_keys.h"
#include "platform/whole_frame.h"
#include "window/accessible_names.h"
#include "window/command_locations.h"
#include "window/enter_key.h"
#include "window/picture_button.h"
#include "window/window_colours.h"

using namespace Qt::StringLiterals;

namespace brindlewick::window {

using namespace platform;

namespace {

// True for either the native separator or a forward slash, so "C:\out\" and "C:/out/" both count
// as ending with one; an empty string gives false.
bool EndsWithSeparator(const QString& folder) {
    return folder.endsWith(QDir::separator()) || folder.endsWith(u'/');
}

// Used at 9 points for the window and 11.25 points for the buttons.
QFont BoldArial(qreal pointSize) {
    QFont font(u"Arial"_s);
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

}  // namespace

// The hints give a title bar, system menu, minimise and close button but no maximise button; with
// `setFixedSize` below, the window cannot be resized.
Form1::Form1(Form1Services services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      services_(std::move(services)) {
    // Paths made from this folder are shown (the samples' in the list), so they
    // take the system's own separators, whichever form the folder came in.
    services_.applicationFolder = QDir::toNativeSeparators(services_.applicationFolder);
    setObjectName(u"Form1"_s);
    setWindowTitle(kProductName.toString());
    setFont(BoldArial(9));
    ForceWindowColours(*this, Qt::white, Qt::black);
    setMouseTracking(true);

    // The designed window is the client area; the menu bar sits above it and
    // the window grows by its height, so every control keeps its place.
    auto* client = new QWidget(this);
    client->setObjectName(u"ClientArea"_s);
    // Moves over the bare client area reach the window's pointer rule.
    client->setMouseTracking(true);
    // Must run before `buildMenuBar`, which connects to `combo1_` and gives `listView_` to the
    // context menu; both are null until the controls exist.
    buildControls(client);
    buildMenuBar();
    // The designed client area is 8040 by 7455 twips, converted to pixels for this window.
    const QSize clientSize = twips_.size(8040, 7455);
    // A native menu bar is drawn outside the window, so it takes no height here; otherwise, for
    // example, a 22-pixel bar makes the window 22 pixels taller than the client area.
    const int menuHeight = menuBar_->isNativeMenuBar() ? 0 : menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, clientSize.width(), menuHeight);
    client->setGeometry(0, menuHeight, clientSize.width(), clientSize.height());
    setFixedSize(clientSize.width(), clientSize.height() + menuHeight);
    // Run only after every control exists, since the order names all twelve of them.
    setTabOrderOfControls();
    NameControlsForAssistiveTechnology(*this);
}

void Form1::buildControls(QWidget* client) {
    buildWidgets(client);
    createHandlers();
    connectControls();
}

// The designed controls, each in its place in twips.
void Form1::buildWidgets(QWidget* client) {
    const auto geometry = [this](QWidget* widget, int left, int top, int width, int height) {
        widget->setGeometry(twips_.rect(left, top, width, height));
    };

    // The view shows `fileList_` and shares `pointer_`, so the pointer rules apply over the list
    // as well.
    listView_ = new filelist::FileListView(&fileList_, pointer_, client);
    geometry(listView_, 120, 120, 6840, 2535);
    listView_->setDragCursor(filelist::FileListView::LoadDragCursor(services_.applicationFolder));
    KeepFrameWhole(*listView_);

    // One side length, taken from vertical twips, for both arrow pictures so the two icons match.
    const int picture = twips_.y(420);
    // Button numbers are 1-based and stored at `number - 1`, so Move Up lands in `buttons_[3]` and
    // Move Down in `buttons_[4]`, as the next lines rely on.
    addButton(4, new PictureButton(ArrowPicture(Qt::UpArrow), tr("Move Up"), client),
              {7080, 120, 840, 1200});
    addButton(5, new PictureButton(ArrowPicture(Qt::DownArrow), tr("Move Down"), client),
              {7080, 1440, 840, 1200});
    buttons_[3]->setIconSize({picture, picture});
    buttons_[4]->setIconSize({picture, picture});

    progressBar_ = new QProgressBar(client);
    progressBar_->setObjectName(u"ProgressBar1"_s);
    progressBar_->setFormat(tr("Progress Bar"));
    progressBar_->setTextVisible(true);
    progressBar_->setAlignment(Qt::AlignCenter);
    progressBar_->setValue(0);
    geometry(progressBar_, 120, 6930, 7800, 405);

    frame1_ = addFrame(client, u"Frame1"_s, tr("Separate each line with this character(s)"),
                       {120, 4590, 7800, 800});
    // The design text; start-up replaces it, which saves the key on a first start.
    text1_ = new QLineEdit(u"Text1"_s, frame1_);
    text1_->setObjectName(u"Text1"_s);
    geometry(text1_, 240, 300, 7335, 330);

    frame2_ = addFrame(client, u"Frame2"_s, tr("Options"), {120, 3720, 7800, 800});
    combo1_ = new QComboBox(frame2_);
    combo1_->setObjectName(u"Combo1"_s);
    combo1_->setEditable(false);
    geometry(combo1_, 240, 300, 7320, 345);

    // Buttons are added in layout order, not number order; each number still picks its slot, and
    // so its `PushButtonN_Click` handler in `connectControls`.
    addButton(1, new QPushButton(tr("Add Files"), client), {120, 2760, 3840, 405});
    addButton(3, new QPushButton(tr("Add All Files In Folder"), client), {4080, 2760, 3840, 405});
    addButton(2, new QPushButton(tr("Start Joining"), client), {120, 6405, 7800, 405});
    addButton(6, new QPushButton(tr("Clear List"), client), {120, 3270, 3840, 405});
    addButton(7, new QPushButton(tr("Load Sample/Example Files"), client), {4080, 3270, 3840, 405});

    frame4_ =
        addFrame(client, u"Frame4"_s, tr("Save Results To This Folder"), {120, 5460, 7800, 810});
    text2_ = new QLineEdit(frame4_);
    text2_->setObjectName(u"Text2"_s);
    geometry(text2_, 240, 300, 6630, 345);
    // Parented to `frame4_`, so these twips are relative to the frame, like the text box beside
    // it.
    addButton(8, new QPushButton(u"..."_s, frame4_), {6960, 300, 600, 345});
}

// The objects that do what the buttons and drops ask, given their services.
void Form1::createHandlers() {
    // The hooks let the run read the default count, grey the Stop item, fetch the output name and
    // report a written result. `stopAction_` is checked because it is created later, in
    // `buildMenuBar`.
    startJoining_ = std::make_unique<StartJoining>(
        services_.desktop, fileList_, pointer_,
        JoinRunControls{*combo1_, *text1_, *text2_, *progressBar_}, joinOptions_, turns_,
        JoinRunHooks{[this] { return countDefault(); },
                     [this](bool working) {
                         if (stopAction_) {
                             stopAction_->setEnabled(working);
                         }
                     },
                     [this] { return outputName_.name(); },
                     [this](const QString& output) {
                         // Records the output, then enables all three result items; nothing shown
                         // here greys them again.
                         lastResult_.written(output);
                         for (QAction* action : resultActions_) {
                             action->setEnabled(true);
                         }
                     }});

    // These handlers share `fileList_`, and all but `AddFiles` also share `turns_`, so long walks
    // give the window its turns and can see it closing.
    addFiles_ = std::make_unique<filelist::AddFiles>(services_.desktop, fileList_);
    addAllFiles_ = std::make_unique<filelist::AddAllFilesInFolder>(
        services_.desktop, services_.settings, fileList_, pointer_, turns_);
    fileDrop_ = std::make_unique<filelist::FileDrop>(services_.desktop, fileList_, turns_);
    sampleFiles_ = std::make_unique<filelist::SampleFiles>(
        services_.desktop, services_.settings, fileList_, services_.applicationFolder, turns_);
}

// Events of the controls to their procedures.
void Form1::connectControls() {
    // Queued, so the drop has finished (and the source is released) before the walk starts.
    auto* drops = new filelist::FileDropFilter(listView_->viewport());
    connect(
        drops, &filelist::FileDropFilter::pathsDropped, this,
        [this](const QStringList& paths) { fileDrop_->ListView1_OLEDragDrop(paths); },
        Qt::QueuedConnection);

    // Moves over the list's viewport reach `eventFilter`, which applies the default pointer rule
    // there.
    listView_->viewport()->installEventFilter(this);
    using Handler = void (Form1::*)();
    // `handlers[i]` is wired to `buttons_[i]`, so each `PushButtonN_Click` goes to the button
    // added with number N; all eight slots must already be filled.
    const Handler handlers[] = {&Form1::PushButton1_Click, &Form1::PushButton2_Click,
                                &Form1::PushButton3_Click, &Form1::PushButton4_Click,
                                &Form1::PushButton5_Click, &Form1::PushButton6_Click,
                                &Form1::PushButton7_Click, &Form1::PushButton8_Click};
    for (std::size_t i = 0; i < std::size(handlers); ++i) {
        connect(buttons_[i], &QPushButton::clicked, this, handlers[i]);
    }
    connect(text1_, &QLineEdit::textChanged, this, &Form1::Text1_Change);
    // Both the separator text and the mode change the preview's choices. `Text1_Change`, connected
    // first, saves the separator before the preview is updated.
    connect(text1_, &QLineEdit::textChanged, this, &Form1::updatePreviewChoices);
    connect(combo1_, &QComboBox::currentIndexChanged, this, &Form1::updatePreviewChoices);
    connect(text2_, &QLineEdit::textChanged, this, &Form1::Text2_Change);
}

// Each button gets a name from its number, the button font, mouse tracking and this window's event
// filter. The number must be 1 to 8 to fit `buttons_`.
void Form1::addButton(int number, QPushButton* button, const QRect& twips) {
    button->setObjectName(u"PushButton%1"_s.arg(number));
    button->setFont(BoldArial(11.25));
    button->setGeometry(twips_.rect(twips));
    button->setMouseTracking(true);
    // The window surface would otherwise see the move too and reset the pointer.
    button->setAttribute(Qt::WA_NoMousePropagation);
    button->installEventFilter(this);
    new EnterPressesButton(button);
    buttons_[number - 1] = button;
}

// Frames are tracked and filtered, so a move over a frame's border or caption applies the default
// pointer rule.
QGroupBox* Form1::addFrame(QWidget* client, const QString& name, const QString& caption,
                           const QRect& twips) {
    auto* frame = new QGroupBox(caption, client);
    frame->setObjectName(name);
    frame->setGeometry(twips_.rect(twips));
    frame->setMouseTracking(true);
    frame->installEventFilter(this);
    return frame;
}

// Tab order: list, Move Up, Move Down, separator box, mode box, Add Files, Add All Files, Start
// Joining, Clear List, Samples, results folder, browse. Each consecutive pair is linked, which
// makes eleven calls for twelve controls.
void Form1::setTabOrderOfControls() {
    QWidget* const order[] = {listView_,   buttons_[3], buttons_[4], text1_,
                              combo1_,     buttons_[0], buttons_[2], buttons_[1],
                              buttons_[5], buttons_[6], text2_,      buttons_[7]};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

// Adding files, scanning a folder and the samples are wired in with the list's
// ways of filling it.
void Form1::PushButton1_Click() {
    addFiles_->PushButton1_Click();
}

void Form1::PushButton3_Click() {
    addAllFiles_->PushButton3_Click();
}

void Form1::PushButton7_Click() {
    sampleFiles_->PushButton7_Click();
}

void Form1::PushButton2_Click() {
    startJoining_->PushButton2_Click();
}

// The results folder: a picked folder always ends with a separator, so a
// typed one and a picked one give the same output path.
void Form1::PushButton8_Click() {
    ErrorTrap trap(services_.desktop, locations::kPushButton8_Click);
    const QString folder = trap.get(
        100,
        [&] { return filelist::BrowseForFolder(services_.desktop, tr("Save To This Folder"), {}); },
        QString());
    // An empty folder ends the handler before anything is saved or shown in the box.
    if (trap.test(102, [&] { return folder.isEmpty(); })) {
        return;
    }
    // The picked folder is saved under its own key first; setting the box's text below then also
    // saves the results folder through `Text2_Change`.
    trap.step(104, [&] { services_.settings.WriteSetting(settings::kLastFolderDot, folder); });
    // Step number 104 is reused for this test. For example, "C:\out" goes into the box as
    // "C:\out\" with the native separator, while "C:\out\" goes in unchanged.
    if (trap.test(104, [&] { return !EndsWithSeparator(folder); })) {
        trap.step(106, [&] { text2_->setText(folder + QDir::separator()); });
    } else {
        trap.step(108, [&] { text2_->setText(folder); });
    }
}

// A command of the list under the handler's own trap.
void Form1::runListCommand(QStringView location,
                           void (*command)(filelist::FileListView&, ErrorTrap&)) {
    // The trap lives for the command's whole run, and the command reports its failures through it.
    ErrorTrap trap(services_.desktop, location);
    command(*listView_, trap);
}

void Form1::PushButton4_Click() {
    runListCommand(locations::kPushButton4_Click, &filelist::MoveUp);
}

void Form1::PushButton5_Click() {
    runListCommand(locations::kPushButton5_Click, &filelist::MoveDown);
}

void Form1::PushButton6_Click() {
    runListCommand(locations::kPushButton6_Click, &filelist::ClearList);
}

void Form1::StopJoining() {
    startJoining_->StopJoining();
}

// The list's own commands: those that change the list wait while the window is busy.
void Form1::RemoveEntry() {
    runListCommand(command_locations::kRemoveEntry, &filelist::RemoveSelected);
}

void Form1::SortByName() {
    runListCommand(command_locations::kSortByName, &filelist::SortByName);
}

void Form1::ReverseOrder() {
    runListCommand(command_locations::kReverseOrder, &filelist::ReverseOrder);
}

void Form1::RemoveDuplicates() {
    runListCommand(command_locations::kRemoveDuplicates, &filelist::RemoveDuplicates);
}

void Form1::UndoListChange() {
    runListCommand(command_locations::kUndoListChange, &filelist::UndoListChange);
}

void Form1::RedoListChange() {
    runListCommand(command_locations::kRedoListChange, &filelist::RedoListChange);
}

void Form1::OpenContainingFolder() {
    // This command also needs the desktop, so it does not fit the signature `runListCommand`
    // takes.
    ErrorTrap trap(services_.desktop, command_locations::kOpenContainingFolder);
    filelist::OpenContainingFolder(*listView_, services_.desktop, trap);
}

void Form1::CopyPath() {
    runListCommand(command_locations::kCopyPath, &filelist::CopyPath);
}

void Form1::ChooseOutputName() {
    ErrorTrap trap(services_.desktop, command_locations::kChooseOutputName);
    outputName_.choose(trap);
}

void Form1::OpenResult() {
    ErrorTrap trap(services_.desktop, command_locations::kOpenResult);
    lastResult_.openResult(trap);
}

void Form1::ShowResultInFolder() {
    ErrorTrap trap(services_.desktop, command_locations::kShowResultInFolder);
    lastResult_.showResultInFolder(trap);
}

void Form1::CopyJoinedText() {
    ErrorTrap trap(services_.desktop, command_locations::kCopyJoinedText);
    lastResult_.copyJoinedText(trap);
}

void Form1::SaveList() {
    ErrorTrap trap(services_.desktop, command_locations::kSaveList);
    filelist::SaveList(fileList_, services_.desktop, trap);
}

void Form1::OpenList() {
    ErrorTrap trap(services_.desktop, command_locations::kOpenList);
    filelist::OpenList(fileList_, services_.desktop, trap);
}

void Form1::openPaths(const QStringList& paths) {
    // Nothing is queued for an empty list. Otherwise the drop runs from the event loop, and is
    // skipped if the window started closing in the meantime.
    if (paths.isEmpty()) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, paths] {
            if (!closing_) {
                fileDrop_->ListView1_OLEDragDrop(paths);
            }
        },
        Qt::QueuedConnection);
}

void Form1::showPreview() {
    // Created only on first use and kept, parented to this window; later calls just show, raise
    // and activate it. Its copy requests go to the desktop's clipboard.
    if (!preview_) {
        preview_ = new preview::PreviewWindow(fileList_, joinOptions_, services_.settings, this);
        connect(preview_, &preview::PreviewWindow::copyRequested, this,
                [this](const QString& text) { services_.desktop.copyText(text); });
        // Gives the new preview the current mode and separator, since it missed any earlier
        // changes.
        updatePreviewChoices();
    }
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
}

void Form1::updatePreviewChoices() {
    if (preview_) {
        preview_->setChoices(
            JoinModeAtIndex(combo1_->currentIndex()).value_or(join::JoinMode::AllLinesIntoOne),
            text1_->text());
    }
}

QString Form1::countDefault() const {
    // The preview's count is used only while the preview is visible and has one; for example, a
    // count of 5 gives "5", and a hidden preview gives `kDefaultCount`.
    if (preview_ && preview_->isVisible()) {
        if (const auto count = preview_->count()) {
            return QString::number(*count);
        }
    }
    return QString::number(platform::kDefaultCount);
}

void Form1::Text1_Change() {
    // Every edit is saved, including the `setText` calls made during `Form_Load`.
    settingSaver_.save(settings::kSeparator, text1_->text());
}

void Form1::Text2_Change() {
    settingSaver_.save(settings::kResultsFolder, text2_->text());
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // Moves over a filtered push button apply the custom pointer rule; moves over the frames and
    // the list viewport apply the default rule. The base class's result is returned, so the event
    // still goes on to its target.
    if (event->type() == QEvent::MouseMove) {
        if (qobject_cast<QPushButton*>(watched)) {
            pointer_.applyCustomRule();
        } else {
            pointer_.applyDefaultRule();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    // Reached by moves over the window itself and over the bare client area; buttons stop their
    // moves from propagating here.
    pointer_.applyDefaultRule();
    QWidget::mouseMoveEvent(event);
}

void Form1::showEvent(QShowEvent* event) {
    // Centres once, on the first show that has a screen; `centred_` keeps later shows, such as
    // after minimising, from moving the window back. `frameGeometry` includes the title bar, so
    // the whole window is centred.
    if (!centred_ && screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
        centred_ = true;
    }
    QWidget::showEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Set first, so queued drops and work yielding through `turns_` see it before the event loop
    // ends.
    closing_ = true;
    // Closing it saves its place for the next start.
    if (preview_) {
        preview_->close();
    }
    event->accept();
    QCoreApplication::quit();
}

}  // namespace brindlewick::window
