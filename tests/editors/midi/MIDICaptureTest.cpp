// The MIDI Capture recorder: what the drain makes of the kernel's records, the MIDI file of a
// capture, the recorder kept on the module across editors, and the drain ending with its module.

#include "VemoLibrary/editors/midi/MIDICaptureModuleViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/MIDICaptureModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"
#include "tests/grid/TestUnit.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TemporaryFolderOverride.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vemo {
namespace {

using P = MIDICaptureModuleParameter;

// Strips the spaces before reading the hex, so expected bytes can be written in spaced groups and
// split over several string literals.
QByteArray bytes(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Builds a grid with one MIDI lane at index 0 holding a MIDI Capture module, an editor for it, and
// a test lane that feeds the module's kernel directly.
class MIDICaptureTest : public ::testing::Test {
protected:
    MIDICaptureTest() {
        grid.insertLane(ModuleLaneType::midi, 0);
        module = grid.addModule(ModuleType::midiCapture, 0);
        viewModel = makeViewModel();
        // The cast holds only because the module added above is a MIDI Capture one. The lane built
        // next keeps a reference to this kernel, so the lane has to be dropped before the kernel
        // goes, as the removal test does.
        kernel = static_cast<MIDICaptureModuleKernel*>(module->adapter()->kernel());
        lane = std::make_unique<test::MIDITestLane>(*kernel);
    }

    // Each call makes a fresh editor over the same module and grid, which is how the tests check
    // what survives an editor rebuild.
    std::unique_ptr<MIDICaptureModuleViewModel> makeViewModel() {
        return std::make_unique<MIDICaptureModuleViewModel>(
            ModuleViewModel::State{module, ModuleLaneType::midi, &grid, nullptr, {}});
    }

    // The runner's beat is set before the sample plays, so that sample's messages carry that beat.
    // An empty string plays a sample with no messages.
    void play(double beat, const char* messages = "") {
        lane->runner.beat = beat;
        lane->play(messages);
    }
    // Item 0 starts a capture and item 1 stops it, as the tests below use them.
    void setStartStop(int item) { test::setValue(*kernel, P::startStop, item); }

    /// Runs the main thread's queue until the recorder reports `count` more state changes.
    void waitForStates(QSignalSpy& spy, int count) {
        // Compares the spy's running total with `count`. Each wait runs the event loop for up to 2
        // s, and a timeout ends the loop so the next expectation reports the failure instead of
        // hanging.
        while (spy.size() < count)
            if (!spy.wait(2000)) break;
    }

    // The grid holds the unit only weakly, so the fixture owns it. Declared first, it is destroyed
    // after the grid.
    std::shared_ptr<test::TestUnit> unit = std::make_shared<test::TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    std::shared_ptr<VemoModule> module;
    std::unique_ptr<MIDICaptureModuleViewModel> viewModel;
    // Does not own the kernel, which lives in the module's adapter. It is set to null before the
    // module is removed.
    MIDICaptureModuleKernel* kernel = nullptr;
    std::unique_ptr<test::MIDITestLane> lane;
};

TEST_F(MIDICaptureTest, ACaptureBecomesAFileWithTheTempoOfEachStartAndOnlyItsOwnMessages) {
    Capturer* capturer = viewModel->capturer();
    QSignalSpy states(capturer, &Capturer::stateChanged);
    EXPECT_TRUE(viewModel->startStop()->hasParameterAssociated());
    EXPECT_TRUE(viewModel->on()->hasParameterAssociated());

    // The drain reports the start and the stop as two state changes, so the wait below is for a
    // total of two.
    setStartStop(0);
    play(8.0, "90 3C 64");
    play(8.5, "C0 05 00");
    play(9.0, "80 3C 00");
    setStartStop(1);
    play(9.5, "90 40 64"); // the stop sample's message is not captured
    waitForStates(states, 2);
    EXPECT_EQ(capturer->state(), CaptureState::finished);
    EXPECT_EQ(capturer->data(),
              bytes("4D 54 68 64 00 00 00 06 00 01 00 02 01 E0"
                    "4D 54 72 6B 00 00 00 0B 00 FF 51 03 07 A1 20 00 FF 2F 00"
                    "4D 54 72 6B 00 00 00 11 00 90 3C 64 81 70 C0 05 81 70 80 3C 00 00 FF 2F 00"));

    // The exported file holds the data, in a directory of the recorder's own.
    const QUrl url = capturer->exportFile();
    ASSERT_TRUE(url.isLocalFile());
    EXPECT_TRUE(url.toLocalFile().endsWith("/Captured by Vemo.mid"));
    // The file must not lie straight in /tmp.
    EXPECT_FALSE(url.toLocalFile().startsWith("/tmp/Captured"));
    QFile file(url.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), capturer->data());

    // A second capture: two tempo events, and only its own message.
    lane->runner.tempo = 90.0;
    // The tempo is changed before this start. The expected tempo track below differs from the
    // first capture's, and the second track holds only the message played during this capture.
    setStartStop(0);
    play(20.0, "B0 07 64");
    setStartStop(1);
    play(21.0);
    // The spy also counts the first capture's two changes, so the total awaited is four.
    waitForStates(states, 4);
    EXPECT_EQ(capturer->state(), CaptureState::finished);
    EXPECT_EQ(capturer->data(),
              bytes("4D 54 68 64 00 00 00 06 00 01 00 02 01 E0"
                    "4D 54 72 6B 00 00 00 12 00 FF 51 03 07 A1 20 00 FF 51 03 0A 2C 2B 00 FF 2F 00"
                    "4D 54 72 6B 00 00 00 08 00 B0 07 64 00 FF 2F 00"));
    EXPECT_TRUE(capturer->exportFile().isLocalFile());
}

TEST_F(MIDICaptureTest, AStartAndStopWithoutMessagesLeavesNothingToExport) {
    Capturer* capturer = viewModel->capturer();
    QSignalSpy states(capturer, &Capturer::stateChanged);
    // A stop of a fresh recorder changes nothing.
    capturer->handleStop({});
    EXPECT_EQ(capturer->state(), CaptureState::none);
    EXPECT_EQ(states.size(), 0);

    setStartStop(0);
    play(1.0);
    waitForStates(states, 1);
    EXPECT_EQ(capturer->state(), CaptureState::started);
    // A rebuilt editor shows the same recorder and Start/Stop control.
    const auto rebuilt = makeViewModel();
    EXPECT_EQ(rebuilt->capturer(), capturer);
    EXPECT_EQ(rebuilt->startStop(), viewModel->startStop());
    setStartStop(1);
    play(2.0);
    waitForStates(states, 2);
    // A capture with no messages ends in none rather than finished, so there is no data and the
    // export gives an empty URL.
    EXPECT_EQ(capturer->state(), CaptureState::none);
    EXPECT_TRUE(capturer->data().isEmpty());
    EXPECT_TRUE(capturer->exportFile().isEmpty());
}

// Runs once for each full-disk form. A form may skip when it cannot be set up on this machine.
class CaptureExportOnAFullDisk : public ::testing::TestWithParam<test::FullDiskForm> {
protected:
    void SetUp() override {
        // The disk is placed at root/tmp, the same path the temporary folder override uses, so the
        // export writes onto it.
        disk = std::make_unique<test::FullDisk>(GetParam(), root.filePath("tmp").toStdString());
        if (!disk->skipReason().empty()) GTEST_SKIP() << disk->skipReason();
    }
    // The disk's teardown runs inside TearDown, ahead of the override and the root directory.
    void TearDown() override { disk.reset(); }

    QTemporaryDir root;
    test::TemporaryFolderOverride temporaryFolder{root.filePath("tmp")};
    std::unique_ptr<test::FullDisk> disk;
};

TEST_P(CaptureExportOnAFullDisk, NoFileIsOfferedUntilOneIsWrittenWhole) {
    // Uses a recorder built from empty state with no module, kernel or drain. A start, then a stop
    // with two messages one beat apart, gives a finished capture.
    Capturer capturer({});
    capturer.handleStart();
    capturer.handleStop({{0.0, {0x90, 0x3C, 0x64}}, {1.0, {0x80, 0x3C, 0x00}}});
    ASSERT_TRUE(capturer.isFinished());

    disk->fill();
    // A second try on the full disk must still give no URL, so a failed write leaves nothing that
    // a later call offers as written.
    EXPECT_TRUE(capturer.exportFile().isEmpty());
    EXPECT_TRUE(capturer.exportFile().isEmpty()) << "asked again: still no file";
    disk->release();

    // Once space is back, the same recorder exports, and the file holds exactly its data.
    const QUrl url = capturer.exportFile();
    ASSERT_TRUE(url.isLocalFile());
    QFile file(url.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), capturer.data());
}

INSTANTIATE_TEST_SUITE_P(Forms, CaptureExportOnAFullDisk,
                         ::testing::ValuesIn(test::fullDiskForms()),
                         [](const auto& info) { return test::fullDiskFormName(info.param); });

// The handler may be called from threads other than the test's, so the lines are guarded.
std::mutex logLock;
std::vector<std::string> logLines;

// Prefixes each message with its category, using an empty prefix when there is no category. The
// message type is ignored.
void recordLog(QtMsgType, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard guard(logLock);
    logLines.push_back(std::string(context.category ? context.category : "") + ": " +
                       text.toStdString());
}

TEST_F(MIDICaptureTest, RemovingTheModuleEndsTheDrainAndLogsIt) {
    {
        const std::lock_guard guard(logLock);
        logLines.clear(); // a repeated run starts from no lines
    }
    // Turns on debug output for the memory category so that the drain's closing message reaches
    // the handler.
    QLoggingCategory::setFilterRules("com.tovrin.vemo.Memory.debug=true");
    const QtMessageHandler previous = qInstallMessageHandler(recordLog);
    // The order matters: the lane first because it refers to the kernel, then the editor, then the
    // module's removal from the grid. After that, the expired weak pointer proves that nothing
    // else still holds the module.
    lane.reset();
    viewModel.reset();
    kernel = nullptr;
    ASSERT_TRUE(grid.removeModule(*module));
    const std::weak_ptr<VemoModule> gone = module;
    module.reset();
    EXPECT_TRUE(gone.expired());
    // Restores the previous handler and filter before checking, so that a failure prints normally.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules({});
    const std::lock_guard guard(logLock);
    // Exactly one line must have been logged.
    EXPECT_EQ(logLines, std::vector<std::string>{
                            "com.tovrin.vemo.Memory: MIDI Capture - Canceled Detached Task"});
}

} // namespace
} // namespace vemo
