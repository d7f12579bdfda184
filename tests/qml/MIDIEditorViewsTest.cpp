// The MIDI Logger's console and the MIDI Capture editor, loaded offscreen over a real grid and
// driven by synthesized input and scripted kernel records.

#include "VemoLibrary/editors/midi/MIDICaptureModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDILoggerModuleViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/Pasteboard.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/MIDILoggerModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"
#include "tests/grid/TestUnit.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickItem>
#include <QSignalSpy>

#include <memory>

namespace vemo::test {
namespace {

class MIDIEditorViews : public QmlViewTest {
protected:
    MIDIEditorViews() {
        QLocale::setDefault(QLocale::c());
        grid.insertLane(ModuleLaneType::midi, 0);
        logger = grid.addModule(ModuleType::midiLogger, 0);
        capture = grid.addModule(ModuleType::midiCapture, 0);
    }
    ~MIDIEditorViews() override { QLocale::setDefault(previousLocale); }

    /// An editor of the module's registered class, in a window of that size.
    QQuickItem* loadEditor(const std::shared_ptr<VemoModule>& module, QSizeF size) {
        if (viewModel) earlier.push_back(std::move(viewModel)); // the old view may still read it
        viewModel.reset(ModuleViewModel::make({module, ModuleLaneType::midi, &grid, nullptr, {}}));
        return load(
            QStringLiteral("import QtQuick\nLoader { required property var model\n"
                           "Component.onCompleted: setSource(model.editor, {viewModel: model}) }"),
            size, {{"model", QVariant::fromValue(viewModel.get())}});
    }

    /// Lets the window draw frames (the console pulls its log on each) until the condition
    /// holds, or a bounded number of them.
    template <class Condition> void framesUntil(Condition condition) {
        for (int i = 0; i < 200 && !condition(); ++i) {
            grab();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    QLocale previousLocale;
    std::shared_ptr<TestUnit> unit = std::make_shared<TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    std::shared_ptr<VemoModule> logger;
    std::shared_ptr<VemoModule> capture;
    std::vector<std::unique_ptr<ModuleViewModel>> earlier;
    std::unique_ptr<ModuleViewModel> viewModel;
};

TEST_F(MIDIEditorViews, TheConsoleShowsTheNewestRowAfterMuchTrafficAndCopiesTheLog) {
    auto* kernel = static_cast<MIDILoggerModuleKernel*>(logger->adapter()->kernel());
    MIDITestLane lane(*kernel);
    ASSERT_NE(loadEditor(logger, {600, 400}), nullptr);
    auto* model = qobject_cast<MIDILoggerModuleViewModel*>(viewModel.get());
    ASSERT_NE(model, nullptr);
    auto* console = find<QQuickItem>("loggerConsole");
    ASSERT_NE(console, nullptr);
    EXPECT_NEAR(console->width(), 27.5 * 16, 0.01);
    EXPECT_NEAR(console->height(), 16 * 16, 0.01);
    framesUntil([] { return false; });
    EXPECT_EQ(model->lastItemID(), 0);

    for (int batch = 0; batch < 3; ++batch) {
        for (int i = 0; i < 100; ++i) {
            lane.runner.beat = batch * 25 + i / 4.0;
            lane.play("90 3C 64");
        }
        framesUntil([&] { return model->lastItemID() == 100 * (batch + 1); });
    }
    EXPECT_EQ(model->lastItemID(), 300);
    EXPECT_EQ(console->property("count").toInt(), 256);
    // The newest row is in view: the list is scrolled to its end.
    const double contentY = console->property("contentY").toDouble();
    const double contentHeight = console->property("contentHeight").toDouble();
    const double originY = console->property("originY").toDouble();
    EXPECT_GT(contentY, 0);
    EXPECT_NEAR(contentY + console->height(), originY + contentHeight, 1.0);

    // A right click opens Copy, then Clear.
    QGuiApplication::clipboard()->clear();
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
    QMetaObject::invokeMethod(copy, "triggered");
    const QString csv = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(csv.startsWith("Position,Channel,Command,Value 1,Value 2\n"));
    EXPECT_EQ(csv.count('\n'), 257);
    EXPECT_EQ(csv, model->csv());

    QMetaObject::invokeMethod(clear, "triggered");
    framesUntil([&] { return console->property("count").toInt() == 0; });
    EXPECT_EQ(console->property("count").toInt(), 0);
}

TEST_F(MIDIEditorViews, TheCaptureEditorFollowsTheRecorderAndKeepsItAcrossEditors) {
    ASSERT_NE(loadEditor(capture, {300, 300}), nullptr);
    auto* model = qobject_cast<MIDICaptureModuleViewModel*>(viewModel.get());
    ASSERT_NE(model, nullptr);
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
    EXPECT_EQ(rebuilt->capturer(), capturer);
    EXPECT_TRUE(find<QQuickItem>("recordingIndicator")->isVisible());
}

} // namespace
} // namespace vemo::test
