// The MIDI Logger's console and the MIDI Capture editor, loaded offscreen over a real grid and
// driven by synthesized input and scripted kernel records.

#include "VemoLibrary/editors/midi/ChordModuleViewModel.h"
#include "VemoLibrary/editors/midi/EuclidModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDICaptureModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDILoggerModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteChanceModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteEventModuleViewModel.h"
#include "VemoLibrary/editors/midi/StrummerModuleViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/Pasteboard.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/ChordModuleKernel.h"
#include "core/kernels/midi/MIDIChannelModuleKernel.h"
#include "core/kernels/midi/MIDILoggerModuleKernel.h"
#include "core/kernels/midi/NoteEchoModuleKernel.h"
#include "core/kernels/midi/NoteEventModuleKernel.h"
#include "core/kernels/midi/NoteLengthModuleKernel.h"
#include "core/kernels/midi/PanicModuleKernel.h"
#include "core/kernels/midi/ScaleModuleKernel.h"
#include "core/kernels/midi/StrummerModuleKernel.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/core/kernels/midi/MIDITestLane.h"
#include "tests/grid/TestUnit.h"
#include "tests/qml/MenuReading.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace vemo::test {
namespace {

/// A release write (the fixture's own release() is the mouse's).
Write released(AUValue v) {
    // Gives a release-type Write for the expected-write lists below; inside the fixture an
    // unqualified release() would resolve to the mouse helper instead.
    return test::release(v);
}

// Each test starts with one MIDI lane that already holds a MIDI Logger and a MIDI Capture module;
// loadNew appends further modules to that same lane, so the lane grows within a test.
class MIDIEditorViews : public QmlViewTest {
protected:
    // previousLocale is a member, so it is constructed before this body runs and holds the default
    // locale from before the switch to C; the C locale gives the expected text, such as "16" and
    // the CSV, a fixed format.
    MIDIEditorViews() {
        QLocale::setDefault(QLocale::c());
        grid.insertLane(ModuleLaneType::midi, 0);
        logger = grid.addModule(ModuleType::midiLogger, 0);
        capture = grid.addModule(ModuleType::midiCapture, 0);
    }
    // Restores the default locale saved at construction so later tests see it unchanged.
    ~MIDIEditorViews() override { QLocale::setDefault(previousLocale); }

    /// An editor of the module's registered class, in a window of that size.
    QQuickItem* loadEditor(const std::shared_ptr<VemoModule>& module, QSizeF size) {
        // reset() would delete the current view model while the old Loader and its editor may
        // still hold it; parking it in earlier keeps it alive until the fixture is destroyed.
        if (viewModel) earlier.push_back(std::move(viewModel)); // the old view may still read it
        viewModel.reset(ModuleViewModel::make({module, ModuleLaneType::midi, &grid, nullptr, {}}));
        // Returns the Loader itself; the editor is its item property (read at 777), and the view
        // model reaches it as an initial property when the source is set.
        return load(
            QStringLiteral("import QtQuick\nLoader { required property var model\n"
                           "Component.onCompleted: setSource(model.editor, {viewModel: model}) }"),
            size, {{"model", QVariant::fromValue(viewModel.get())}});
    }

    /// Lets the window draw frames (the console pulls its log on each) until the condition
    /// holds, or a bounded number of them. Each waits a little: the frames that animations
    /// drive come on the platform's update timer, whatever a grab costs.
    template <class Condition> void framesUntil(Condition condition) {
        // Checks the condition before each frame and stops silently after 200 frames (at least a
        // second), so callers assert the condition again afterwards; a condition that never holds,
        // as at 617, runs all 200.
        for (int i = 0; i < 200 && !condition(); ++i) {
            grab();
            QTest::qWait(5);
        }
    }

    /// A new module of that type in the lane, with its editor loaded in a window of that size.
    QQuickItem* loadNew(ModuleType type, QSizeF size = {700, 420}) {
        // Replaces module, which parameter() reads; earlier modules stay in the grid.
        module = grid.addModule(type, 0);
        return loadEditor(module, size);
    }
    /// The shown module's parameter of that index.
    std::shared_ptr<AUParameter> parameter(std::size_t index) const {
        // Matches on the low 32 bits of each address and returns the first match; when nothing
        // matches it records a non-fatal failure and returns nullptr.
        for (auto& candidate : module->parameterGroup()->allParameters())
            if ((candidate->address() & 0xFFFF'FFFFu) == index) return candidate;
        ADD_FAILURE() << "no parameter " << index;
        return nullptr;
    }
    // Lets a module's parameter enum be passed directly, as at 832 and 891.
    template <class E> std::shared_ptr<AUParameter> parameter(E index) const {
        return parameter(static_cast<std::size_t>(index));
    }
    /// Sets a parameter as the host would, and lets the controls hear it.
    void set(const std::shared_ptr<AUParameter>& p, float value) {
        // Processing events lets the queued change reach the bound controls before the test reads
        // them.
        p->setValue(value);
        QCoreApplication::processEvents();
    }
    // In scene coordinates, which press, move, release and click take.
    static QPointF centre(const QQuickItem* item) {
        return item->mapToScene({item->width() / 2, item->height() / 2});
    }
    /// The first item below `root` (itself included) with that object name; items a Repeater
    /// makes have no QObject parent, so the item tree is searched.
    static QQuickItem* findItem(QQuickItem* root, const QString& name) {
        // Tolerating null lets lookups chain on an item that may be missing.
        if (root == nullptr) return nullptr;
        if (root->objectName() == name) return root;
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = findItem(child, name)) return found;
        return nullptr;
    }
    QQuickItem* item(const QString& name) { return findItem(window().contentItem(), name); }
    /// The logger's column title of that text.
    QQuickItem* headerTitle(const QString& text) {
        // Depth-first, and only under the logger's header, so row text with the same words is not
        // matched.
        std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* at) -> QQuickItem* {
            if (at->property("text").toString() == text) return at;
            for (QQuickItem* child : at->childItems())
                if (QQuickItem* found = search(child)) return found;
            return nullptr;
        };
        QQuickItem* header = item("loggerHeader");
        QQuickItem* found = header ? search(header) : nullptr;
        EXPECT_NE(found, nullptr) << text.toStdString();
        // A failed lookup hands back this empty static item rather than null, so a property read
        // such as the font at 612 yields an empty value instead of crashing, while the EXPECT
        // above records the failure.
        static QQuickItem none;
        return found ? found : &none;
    }

    QLocale previousLocale;
    // The module last made by loadNew; parameter() reads it.
    std::shared_ptr<VemoModule> module;
    std::shared_ptr<TestUnit> unit = std::make_shared<TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    std::shared_ptr<VemoModule> logger;
    std::shared_ptr<VemoModule> capture;
    // Superseded view models, kept alive for editors that may still read them (see 525).
    std::vector<std::unique_ptr<ModuleViewModel>> earlier;
    std::unique_ptr<ModuleViewModel> viewModel;
};

TEST_F(MIDIEditorViews, TheConsoleShowsTheNewestRowAfterMuchTrafficAndCopiesTheLog) {
    // The logger module's kernel driven directly; MIDITestLane plays scripted messages into it.
    auto* kernel = static_cast<MIDILoggerModuleKernel*>(logger->adapter()->kernel());
    MIDITestLane lane(*kernel);
    ASSERT_NE(loadEditor(logger, {600, 400}), nullptr);
    auto* model = qobject_cast<MIDILoggerModuleViewModel*>(viewModel.get());
    ASSERT_NE(model, nullptr);
    auto* console = find<QQuickItem>("loggerConsole");
    ASSERT_NE(console, nullptr);
    // 27.5 units of 16 px give 440 wide; 16 units give 256 tall.
    EXPECT_NEAR(console->width(), 27.5 * 16, 0.01);
    EXPECT_NEAR(console->height(), 16 * 16, 0.01);
    // The header is in the system font at the text size, medium; the rows are monospaced.
    const QFont headerFont = headerTitle("Position")->property("font").value<QFont>();
    EXPECT_EQ(headerFont.family(), theme().controlTitleFont().family());
    EXPECT_NE(headerFont.family(), theme().consoleTextFont().family());
    EXPECT_EQ(headerFont.weight(), QFont::Medium);
    EXPECT_DOUBLE_EQ(headerFont.pointSizeF(), theme().controlTitleFont().pointSizeF());
    // Two hundred frames with no traffic: the log must still report no item.
    framesUntil([] { return false; });
    EXPECT_EQ(model->lastItemID(), 0);

    for (int batch = 0; batch < 3; ++batch) {
        for (int i = 0; i < 100; ++i) {
            // beat = batch × 25 + i / 4, so batch 0 spans beats 0 to 24.75 and batch 1 starts at
            // 25, with no overlap and rising positions throughout.
            lane.runner.beat = batch * 25 + i / 4.0;
            lane.play("90 3C 64");
        }
        // Waits after each batch until the model's item ID reaches 100, 200, then 300.
        framesUntil([&] { return model->lastItemID() == 100 * (batch + 1); });
    }
    EXPECT_EQ(model->lastItemID(), 300);
    // 300 messages were logged but the console holds 256 rows.
    EXPECT_EQ(console->property("count").toInt(), 256);
    // The newest row is in view: the list is scrolled to its end.
    const double contentY = console->property("contentY").toDouble();
    const double contentHeight = console->property("contentHeight").toDouble();
    const double originY = console->property("originY").toDouble();
    EXPECT_GT(contentY, 0);
    // originY is included because a list's origin can move off 0; within 1 px the bottom of the
    // view meets the end of the content.
    EXPECT_NEAR(contentY + console->height(), originY + contentHeight, 1.0);

    // A right click opens Copy, then Clear.
    QGuiApplication::clipboard()->clear();
    // A right press and release inside the rows, 50 px across and 100 px down.
    press(console->mapToScene({50, 100}), Qt::RightButton);
    release(console->mapToScene({50, 100}), Qt::RightButton);
    auto* menu = find<QObject>("loggerMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->property("opened").toBool() || menu->property("visible").toBool());
    auto* copy = find<QQuickItem>("copyEntry");
    auto* clear = find<QQuickItem>("clearEntry");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(clear, nullptr);
    EXPECT_LT(copy->mapToScene({0, 0}).y(), clear->mapToScene({0, 0}).y());
    // Clear is styled as destructive: its title in red.
    const auto titleColour = [](QQuickItem* entry) {
        auto* content = entry->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* child : content ? content->childItems() : QList<QQuickItem*>{})
            if (child->property("text").toString() == entry->property("text").toString())
                return child->property("color").value<QColor>().rgba();
        return QRgb{};
    };
    EXPECT_EQ(titleColour(clear), theme().property("meterRed").value<QColor>().rgba());
    EXPECT_EQ(titleColour(copy), theme().property("parameterTitle").value<QColor>().rgba());
    // Emits the entry's signal directly rather than clicking it.
    QMetaObject::invokeMethod(copy, "triggered");
    const QString csv = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(csv.startsWith("Position,Channel,Command,Value 1,Value 2\n"));
    // 257 line ends: the header line plus one per each of the 256 rows.
    EXPECT_EQ(csv.count('\n'), 257);
    EXPECT_EQ(csv, model->csv());

    QMetaObject::invokeMethod(clear, "triggered");
    // The console pulls the cleared log only when a frame is drawn, so frames are run until it
    // empties.
    framesUntil([&] { return console->property("count").toInt() == 0; });
    EXPECT_EQ(console->property("count").toInt(), 0);
}

TEST_F(MIDIEditorViews, ADragScrollsTheConsoleAndAPressAndHoldOpensItsMenu) {
    auto* kernel = static_cast<MIDILoggerModuleKernel*>(logger->adapter()->kernel());
    MIDITestLane lane(*kernel);
    ASSERT_NE(loadEditor(logger, {600, 400}), nullptr);
    auto* model = qobject_cast<MIDILoggerModuleViewModel*>(viewModel.get());
    auto* console = find<QQuickItem>("loggerConsole");
    auto* menu = find<QObject>("loggerMenu");
    ASSERT_TRUE(model && console && menu);
    // 60 note-ons a quarter beat apart, beats 0 to 14.75, enough rows to scroll.
    for (int i = 0; i < 60; ++i) {
        lane.runner.beat = i / 4.0;
        lane.play("90 3C 64");
    }
    framesUntil([&] { return model->lastItemID() == 60; });
    frames();
    const auto contentY = [&] { return console->property("contentY").toDouble(); };
    // From the middle, whether or not the newest row was brought into view yet.
    console->setProperty(
        "contentY", console->property("originY").toDouble() +
                        (console->property("contentHeight").toDouble() - console->height()) / 2);

    // A drag over the rows (where the press-and-hold area lies) scrolls them, either way.
    const struct {
        double startY;
        double dy;
    } drags[] = {{220, -120}, {40, 120}};
    for (const auto& drag : drags) {
        const double before = contentY();
        const QPointF from = console->mapToScene({100, drag.startY});
        press(from);
        for (int step = 1; step <= 10; ++step) move(from + QPointF(0, drag.dy * step / 10));
        release(from + QPointF(0, drag.dy));
        frames();
        // An upward drag must raise contentY and a downward one lower it; the sign factor turns
        // both into a positive gain, which must exceed 60, half the drag.
        EXPECT_GT((before - contentY()) * (drag.dy > 0 ? 1 : -1), 60) << drag.dy;
        EXPECT_FALSE(menu->property("visible").toBool()) << "a drag opens no menu";
    }
    const QPointF from = console->mapToScene({100, 60});

    // Holding still opens the menu.
    press(from);
    // qWaitFor keeps processing events while the button stays down, so the hold timer can fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->property("visible").toBool(); }));
    release(from);
}

TEST_F(MIDIEditorViews, TheCaptureEditorFollowsTheRecorderAndKeepsItAcrossEditors) {
    ASSERT_NE(loadEditor(capture, {300, 300}), nullptr);
    auto* model = qobject_cast<MIDICaptureModuleViewModel*>(viewModel.get());
    ASSERT_NE(model, nullptr);
    // The capturer is driven directly below; each assertion follows its call at once, so the
    // editor must update within that call.
    Capturer* capturer = model->capturer();
    auto* indicator = find<QQuickItem>("recordingIndicator");
    auto* tile = find<QQuickItem>("exportTile");
    auto* button = find<QQuickItem>("startStopButton");
    ASSERT_TRUE(indicator && tile && button);
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_FALSE(tile->isVisible());

    // The button reads the item a tap selects, and a tap selects it.
    EXPECT_EQ(model->startStop()->displayValue(), "Stop");
    click(button->mapToScene({button->width() / 2, button->height() / 2}));
    EXPECT_EQ(model->startStop()->displayValue(), "Start");

    capturer->handleStart();
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_FALSE(tile->isVisible());
    // A stop with one recorded message offers the export tile; the stop at 737 with nothing
    // recorded offers neither tile nor indicator.
    capturer->handleStop({{0.0, {0x90, 0x3C, 0x64}}});
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_TRUE(tile->isVisible());
    capturer->handleStart();
    EXPECT_FALSE(tile->isVisible());
    capturer->handleStop({});
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_FALSE(tile->isVisible());

    // A rebuilt editor shows the same recorder.
    capturer->handleStart();
    ASSERT_NE(loadEditor(capture, {300, 300}), nullptr);
    auto* rebuilt = qobject_cast<MIDICaptureModuleViewModel*>(viewModel.get());
    // The new view model hands back the very same capturer object, so the recording state does not
    // belong to a single view model.
    EXPECT_EQ(rebuilt->capturer(), capturer);
    EXPECT_TRUE(find<QQuickItem>("recordingIndicator")->isVisible());
}

TEST_F(MIDIEditorViews, EveryMIDIProcessorEditorLoadsAtItsWidth) {
    struct Case {
        ModuleType type;
        const char* viewModelClass;
        double width; // content width in units
    } cases[] = {
        {ModuleType::arpeggiator, "ArpeggiatorModuleViewModel", 17},
        {ModuleType::chord, "ChordModuleViewModel", 15.5},
        {ModuleType::controlChange, "ControlChangeModuleViewModel", 17},
        {ModuleType::euclid, "EuclidModuleViewModel", 14.75},
        {ModuleType::midiChannel, "MIDIChannelModuleViewModel", 6},
        {ModuleType::mono, "MonoModuleViewModel", 6},
        {ModuleType::noteChance, "NoteChanceModuleViewModel", 5},
        {ModuleType::noteEcho, "NoteEchoModuleViewModel", 25},
        {ModuleType::noteEvent, "NoteEventModuleViewModel", 11},
        {ModuleType::noteLength, "NoteLengthModuleViewModel", 11},
        {ModuleType::noteRange, "NoteRangeModuleViewModel", 11},
        {ModuleType::panic, "PanicModuleViewModel", 6},
        {ModuleType::scale, "ScaleModuleViewModel", 20},
        {ModuleType::strummer, "StrummerModuleViewModel", 12},
        {ModuleType::transposer, "TransposerModuleViewModel", 5},
        {ModuleType::velocity, "VelocityModuleViewModel", 11.5},
    };
    for (const Case& c : cases) {
        // Each case adds a module to the lane and a new view model; the previous ones are kept
        // (see 525).
        QQuickItem* loader = loadNew(c.type);
        ASSERT_NE(loader, nullptr) << c.viewModelClass;
        // Qt reports the class name with its namespace, hence the "vemo::" prefix.
        EXPECT_STREQ(viewModel->metaObject()->className(),
                     (std::string("vemo::") + c.viewModelClass).c_str());
        auto* editor = qvariant_cast<QQuickItem*>(loader->property("item"));
        ASSERT_NE(editor, nullptr) << c.viewModelClass;
        // Widths are given in 16 px units, for instance 14.75 × 16 = 236 for Euclid; the tight
        // tolerance demands an exact match.
        EXPECT_NEAR(editor->property("contentWidth").toDouble(), c.width * 16, 1e-9)
            << c.viewModelClass;
        grab(); // draws a frame: the editors that follow the kernel pull once
    }
}

TEST_F(MIDIEditorViews, TheEuclidEditorOpensOnStepsAndDrawsTheKernelsPattern) {
    loadNew(ModuleType::euclid);
    auto* euclid = qobject_cast<EuclidModuleViewModel*>(viewModel.get());
    ASSERT_NE(euclid, nullptr);
    QQuickItem* steps = item("stepsPage");
    QQuickItem* sync = item("syncPage");
    ASSERT_TRUE(steps && sync);
    EXPECT_TRUE(steps->isVisible());
    EXPECT_FALSE(sync->isVisible());

    // The kernel's pattern reaches the display within a frame.
    framesUntil([&] { return euclid->numberOfSteps() > 0; });
    EXPECT_GT(euclid->numberOfSteps(), 0);
    QQuickItem* dots = item("patternDots");
    ASSERT_NE(dots, nullptr);
    // One dot per kernel step.
    EXPECT_EQ(dots->property("count").toInt(), euclid->numberOfSteps());

    // The tab strip stays above the circle; a tap on "Sync" swaps the page after its fade.
    QQuickItem* tabs = item("euclidTabs");
    ASSERT_NE(tabs, nullptr);
    // The tap lands one sixth of the way across the tab strip, which the test expects to be the
    // Sync tab.
    click(tabs->mapToScene({tabs->width() / 6, tabs->height() / 2}));
    // The Sync page is enabled at once, even though its fade has not finished.
    EXPECT_TRUE(sync->isEnabled());
    // The fade runs on the clock: wait for it, drawing frames.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            grab();
            return !steps->isVisible();
        },
        3000));
    EXPECT_TRUE(sync->isVisible());
    EXPECT_FALSE(steps->isVisible());

    // A rebuilt editor opens on Steps again.
    loadEditor(module, {700, 420});
    EXPECT_TRUE(item("stepsPage")->isVisible());
    EXPECT_FALSE(item("syncPage")->isVisible());
}

TEST_F(MIDIEditorViews, TheNoteEventButtonFlipsEventWithinOneTouchAndShowsTheHeldNote) {
    loadNew(ModuleType::noteEvent);
    auto* noteEvent = qobject_cast<NoteEventModuleViewModel*>(viewModel.get());
    ASSERT_NE(noteEvent, nullptr);
    QQuickItem* button = item("eventButton");
    QQuickItem* face = item("eventNoteView");
    ASSERT_TRUE(button && face);
    // 3 × 16 = 48 px wide, 4.25 × 16 = 68 px tall.
    EXPECT_NEAR(button->width(), 3 * 16, 1e-9);
    EXPECT_NEAR(button->height(), 4.25 * 16, 1e-9);
    const auto event = parameter(NoteEventModuleParameter::event);

    struct Case {
        float start;
        float flipped;
    } cases[] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.8f, 0.0f}};
    for (const Case& c : cases) {
        set(event, c.start);
        // Created after set(), so only the writes from this touch are recorded.
        WriteRecorder writes(event);
        const QPointF at = centre(button);
        press(at);
        EXPECT_EQ(writes.writes, (std::vector<Write>{touch(c.start), value(c.flipped)}))
            << "touch and value before the release, from " << c.start;
        // 22 points past the right edge and a little more: flipped back; in again: flipped again.
        const QPointF outside = button->mapToScene({button->width() + 24, button->height() / 2});
        move(outside);
        move(at);
        release(at);
        // Leaving the button flips the value back, returning flips it again, and the release
        // carries the final flipped value.
        EXPECT_EQ(writes.writes,
                  (std::vector<Write>{touch(c.start), value(c.flipped), value(1 - c.flipped),
                                      value(c.flipped), released(c.flipped)}))
            << "from " << c.start;
    }

    // The face follows the kernel: a hollow frame without text, then the held note's name.
    set(event, 0.0f);
    auto* kernel = static_cast<NoteEventModuleKernel*>(module->adapter()->kernel());
    MIDITestLane lane(*kernel);
    // With event at 0 nothing is held, so the model reports -1 and the face is a hollow frame
    // without text.
    lane.play();
    framesUntil([&] { return noteEvent->heldNote() == -1; });
    EXPECT_TRUE(item("hollow")->isVisible());
    EXPECT_EQ(item("noteTitle")->property("text").toString(), "");
    // Set on the kernel directly, bypassing the parameter tree; the next play then holds note 60,
    // shown as "C3".
    setValue(*kernel, NoteEventModuleParameter::event, 1.0);
    lane.play();
    framesUntil([&] { return noteEvent->heldNote() == 60; });
    EXPECT_FALSE(item("hollow")->isVisible());
    EXPECT_EQ(item("noteTitle")->property("text").toString(), "C3");
}

TEST_F(MIDIEditorViews, StrummerStepsFlipOnATapAndLightTheReportedStep) {
    loadNew(ModuleType::strummer);
    auto* strummer = qobject_cast<StrummerModuleViewModel*>(viewModel.get());
    ASSERT_NE(strummer, nullptr);
    // Builds a four-character string, '1' where stepIndicatorN is on, so "0010" means only index 2
    // is lit.
    const auto indicatorsLit = [&] {
        QString lit;
        for (int i = 0; i < 4; ++i)
            lit += item(QStringLiteral("stepIndicator%1").arg(i))->property("isOn").toBool() ? '1'
                                                                                             : '0';
        return lit;
    };
    grab();
    EXPECT_EQ(indicatorsLit(), "0000");
    const int64_t two = 2, none = -1;
    strummer->take(&two);
    // A null report leaves the lit step as it is; -1 at 888 turns every indicator off.
    strummer->take(nullptr);
    EXPECT_EQ(indicatorsLit(), "0010");
    strummer->take(&none);
    EXPECT_EQ(indicatorsLit(), "0000");

    const auto step1 = parameter(StrummerModuleParameter::step1);
    set(step1, 0.0f);
    QQuickItem* button = item("stepButton0");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(findItem(button, "direction")->property("name").toString(), "arrowtriangle.up.fill");
    WriteRecorder writes(step1);
    click(centre(button));
    // One tap writes touch, the flipped value, then its release, and the arrow on the button turns
    // from up to down.
    EXPECT_EQ(writes.writes, (std::vector<Write>{touch(0.0f), value(1.0f), released(1.0f)}));
    EXPECT_EQ(findItem(button, "direction")->property("name").toString(),
              "arrowtriangle.down.fill");
}

TEST_F(MIDIEditorViews, ASwitchedOffChordRowDisablesItsPitchAndVelAtOnce) {
    loadNew(ModuleType::chord, {700, 700});
    // The row holding note3On is named chordRow2, so row names count from 0.
    QQuickItem* row = item("chordRow2");
    ASSERT_NE(row, nullptr);
    const auto on3 = parameter(ChordModuleParameter::note3On);
    set(on3, 1.0f);
    EXPECT_FALSE(findItem(row, "pitchControl")->property("disabled").toBool());
    set(on3, 0.0f);
    EXPECT_TRUE(findItem(row, "pitchControl")->property("disabled").toBool());
    EXPECT_TRUE(findItem(row, "velocityControl")->property("disabled").toBool());

    // Dimmed with nothing behind it: beside the dial's face the editor's background shows.
    QQuickItem* pitch = findItem(row, "pitchControl");
    // Draws a frame first so the pixels reflect the disabled state.
    frames();
    // Three corners inset by 1 to 2 px, outside the dial's face, must show the editor's background
    // colour unmixed.
    for (const QPointF corner : {QPointF(1, 1), QPointF(pitch->width() - 2, 1),
                                 QPointF(pitch->width() - 2, pitch->height() - 2)}) {
        SCOPED_TRACE(corner.x());
        EXPECT_EQ(pixel(pitch->mapToScene(corner)).rgb(),
                  theme().property("background").value<QColor>().rgb());
    }
}

TEST_F(MIDIEditorViews, PanicScaleAndChannelControlsWriteTheirOwnParameters) {
    // Two Panic taps write two values of 1.0.
    loadNew(ModuleType::panic);
    {
        const auto panic = parameter(PanicModuleParameter::panic);
        WriteRecorder writes(panic);
        QQuickItem* button = item("panicButton");
        ASSERT_NE(button, nullptr);
        click(centre(button));
        click(centre(button));
        std::vector<float> values;
        // Only value writes are kept; touch and release writes are ignored.
        for (const Write& w : writes.writes)
            if (w.type == AUParameterAutomationEventType::value) values.push_back(w.value);
        EXPECT_EQ(values, (std::vector<float>{1.0f, 1.0f}));
    }

    // The key between C and D changes C♯ (raw 3) only.
    loadNew(ModuleType::scale);
    {
        std::vector<float> before;
        // Snapshots parameters 0 to 13 so the check below can show that only one changed.
        for (std::size_t i = 0; i <= 13; ++i) before.push_back(parameter(i)->value());
        QQuickItem* cSharp = item("cSharpKey");
        QQuickItem* c = item("cKey");
        QQuickItem* d = item("dKey");
        ASSERT_TRUE(cSharp && c && d);
        // On screen the C♯ key lies between C and D.
        EXPECT_GT(cSharp->mapToScene({0, 0}).x(), c->mapToScene({0, 0}).x());
        EXPECT_LT(cSharp->mapToScene({0, 0}).x(), d->mapToScene({0, 0}).x());
        click(centre(cSharp));
        QCoreApplication::processEvents();
        for (std::size_t i = 0; i <= 13; ++i) {
            if (i == static_cast<std::size_t>(ScaleModuleParameter::cSharp))
                EXPECT_NE(parameter(i)->value(), before[i]);
            else
                EXPECT_EQ(parameter(i)->value(), before[i]) << "parameter " << i;
        }
    }

    // MIDI Channel: choosing "16" sets index 15.
    loadNew(ModuleType::midiChannel, {400, 900});
    {
        QQuickItem* list = item("channelList");
        ASSERT_NE(list, nullptr);
        // The list's own button opens its menu.
        QQuickItem* button = findItem(list, "button");
        ASSERT_NE(button, nullptr);
        click(centre(button));
        auto* menu = list->property("menu").value<QObject*>();
        // A drawn frame places the menu's entries before their centre is read.
        grab();
        const QPointF entry = entryCentre(menu, QStringLiteral("16"));
        // A negative x means the entry was not found.
        ASSERT_GE(entry.x(), 0);
        click(entry);
        QCoreApplication::processEvents();
        // The entry "16" is stored as 15, so the stored channel counts from 0.
        EXPECT_EQ(parameter(MIDIChannelModuleParameter::channel)->value(), 15.0f);
    }
}

TEST_F(MIDIEditorViews, FreeTimesGiveWayToOffsetWhenSyncedAndComeBack) {
    struct Case {
        ModuleType type;
        std::size_t sync, time, offset;
        const char* control;
    } cases[] = {
        {ModuleType::noteEcho, static_cast<std::size_t>(NoteEchoModuleParameter::sync),
         static_cast<std::size_t>(NoteEchoModuleParameter::delay),
         static_cast<std::size_t>(NoteEchoModuleParameter::offset), "timeSlider"},
        {ModuleType::noteLength, static_cast<std::size_t>(NoteLengthModuleParameter::sync),
         static_cast<std::size_t>(NoteLengthModuleParameter::length),
         static_cast<std::size_t>(NoteLengthModuleParameter::offset), "secondDial"},
        {ModuleType::strummer, static_cast<std::size_t>(StrummerModuleParameter::sync),
         static_cast<std::size_t>(StrummerModuleParameter::time),
         static_cast<std::size_t>(StrummerModuleParameter::offset), "timeDial"},
    };
    for (const Case& c : cases) {
        loadNew(c.type);
        QQuickItem* control = item(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        // Reads the parameter bound to the control right now, or null when it has none.
        const auto shown = [&] {
            auto* model = qvariant_cast<AUParameterViewModel*>(control->property("parameter"));
            return model ? model->parameter() : nullptr;
        };
        // Values saved before the sync is switched, to compare once it is back on Free.
        const float time = parameter(c.time)->value();
        const float offset = parameter(c.offset)->value();
        set(parameter(c.sync), 0.0f); // "Free"
        EXPECT_EQ(shown(), parameter(c.time)) << c.control;
        set(parameter(c.sync), 4.0f); // a division
        // With a division chosen, the same control is bound to the offset instead of the time.
        EXPECT_EQ(shown(), parameter(c.offset)) << c.control;
        set(parameter(c.sync), 0.0f);
        EXPECT_EQ(shown(), parameter(c.time)) << c.control;
        // Draws a frame so any write a rebound control might make lands before the values are
        // compared.
        grab();
        // The hidden parameter keeps its value.
        EXPECT_EQ(parameter(c.time)->value(), time);
        EXPECT_EQ(parameter(c.offset)->value(), offset);
    }
}

TEST_F(MIDIEditorViews, TheNoteChanceLogShowsTheKernelsWord) {
    loadNew(ModuleType::noteChance);
    auto* chance = qobject_cast<NoteChanceModuleViewModel*>(viewModel.get());
    ASSERT_NE(chance, nullptr);
    QQuickItem* rows = item("noteChanceRows");
    ASSERT_NE(rows, nullptr);
    grab();
    EXPECT_EQ(rows->property("count").toInt(), 0);
    // The word is 317 (2 << 7 | 61) ORed with 188 (1 << 7 | 60) shifted up 9 bits, giving 96573;
    // since 317 is below 512 the two fields do not overlap, and the test expects one row per
    // field.
    chance->show((uint64_t{2} << 7 | 61) | (uint64_t{1} << 7 | 60) << 9);
    EXPECT_EQ(rows->property("count").toInt(), 2);
    QQuickItem* log = item("noteChanceLog");
    // 4.5 × 16 = 72 px.
    EXPECT_NEAR(log->width(), 4.5 * 16, 1e-9);
    const QQuickItem* last = nullptr;
    // A Repeater puts its delegates beside itself under its parent, so the last sibling that is
    // not the Repeater is the last row made; the test expects that row's outcome icon to be
    // "xmark".
    for (QQuickItem* candidate : rows->parentItem()->childItems())
        if (candidate != rows) last = candidate;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(findItem(const_cast<QQuickItem*>(last), "outcome")->property("name").toString(),
              "xmark");
}

} // namespace
} // namespace vemo::test
