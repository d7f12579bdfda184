// The MIDI Logger's log: what the kernel's records become, how many are kept, the position text,
// Clear, and the CSV copy on the pasteboard.

#include "VemoLibrary/editors/midi/MIDILoggerModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDILogFollower.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/model/Pasteboard.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/MIDILoggerModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"
#include "tests/grid/TestUnit.h"

#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace vemo {
namespace {

// Tests the MIDI Logger view model from end to end: messages played through a test lane land in
// the logger kernel's ring, and pullItems moves them into a capped item model that feeds the
// position text and the CSV copy. The fixture builds a grid with one MIDI lane holding a logger
// module. It then takes the module's kernel through its adapter so the lane can play into it. A
// RecordingPasteboard is installed as the general pasteboard, so copyToPasteboard's output can be
// read back from its text field. Items appear only after a pull, so each test plays first and then
// calls pullItems.
class RecordingPasteboard : public Pasteboard {
public:
    bool hasStrings() const override { return text.has_value(); }
    std::optional<QString> string() const override { return text; }
    void setString(const QString& value) override { text = value; }
    // Empty until the first setString, so hasStrings reports false before any copy.
    std::optional<QString> text;
};

class MIDILoggerModuleViewModelTest : public ::testing::Test {
protected:
    MIDILoggerModuleViewModelTest() {
        // The C locale keeps numbers ungrouped in descriptions and in the CSV. A test that
        // switches locale relies on the destructor to restore previousLocale.
        QLocale::setDefault(QLocale::c());
        grid.insertLane(ModuleLaneType::midi, 0);
        module = grid.addModule(ModuleType::midiLogger, 0);
        viewModel = std::make_unique<MIDILoggerModuleViewModel>(
            ModuleViewModel::State{module, ModuleLaneType::midi, &grid, nullptr, {}});
        // The cast relies on the midiLogger module's adapter holding a MIDILoggerModuleKernel. The
        // lane plays straight into that kernel.
        kernel = static_cast<MIDILoggerModuleKernel*>(module->adapter()->kernel());
        lane = std::make_unique<test::MIDITestLane>(*kernel);
        // Every copyToPasteboard in these tests writes here. The destructor unsets it before the
        // pasteboard member is destroyed, because a destructor's body runs before its members are
        // destroyed.
        Pasteboard::setGeneral(&pasteboard);
    }
    ~MIDILoggerModuleViewModelTest() override {
        Pasteboard::setGeneral(nullptr);
        QLocale::setDefault(previousLocale);
    }

    /// One sample at this beat with these messages ("90 3C 64, 80 3C 00").
    void play(double beat, const char* messages) {
        // The runner's beat is set before playing, so the stored record carries this position.
        lane->runner.beat = beat;
        lane->play(messages);
    }

    // Item ids in model order, oldest first, as the front and back checks below rely on.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const MIDILogItem& item : viewModel->itemModel()->items()) out.push_back(item.id);
        return out;
    }

    // Members are initialised before the constructor body runs, so this default-constructed locale
    // holds the default that was in effect before the C locale was set.
    QLocale previousLocale;
    std::shared_ptr<test::TestUnit> unit = std::make_shared<test::TestUnit>();
    // unit is declared above grid, so it already exists when grid takes a weak reference to it.
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    std::shared_ptr<VemoModule> module;
    std::unique_ptr<MIDILoggerModuleViewModel> viewModel;
    MIDILoggerModuleKernel* kernel = nullptr;
    std::unique_ptr<test::MIDITestLane> lane;
    RecordingPasteboard pasteboard;
};

TEST(MIDILogPositionTest, ReadsBarBeatSixteenthAndARightAlignedTick) {
    struct Case {
        double beats;
        const char* text;
        int tick;
        const char* position;
    };
    // The cases imply 4 beats to a bar, 4 sixteenths to a beat and 240 ticks to a sixteenth. For
    // example, 4.5 beats is bar 2, beat 1, two sixteenths in, shown as sixteenth 3. In the same
    // way, 9/960 beat is tick 9, which positionText shows as 10, right-aligned in three places.
    const Case cases[] = {
        {0.0, "1 1 1", 0, "1 1 1   1"},
        {4.5, "2 1 3", 0, "2 1 3   1"},
        {3.999, "1 4 4", 239, "1 4 4 240"},
        {9.0 / 960, "1 1 1", 9, "1 1 1  10"},
        {99.0 / 960, "1 1 1", 99, "1 1 1 100"},
        {8.0 / 960, "1 1 1", 8, "1 1 1   9"},
        {98.0 / 960, "1 1 1", 98, "1 1 1  99"},
        {-0.25, "1 1 0", 0, "1 1 0   1"}, // before the start: components of 0 or below
        {-4.5, "0 1 -1", 0, "0 1 -1   1"},
        {9e18 / 960, "2343750000000001 1 1", 0, "2343750000000001 1 1   1"}, // still held
        // Beyond 64 bits of ticks or no number: clamped, but the position shows "?".
        {1e300, "2401919801264265 3 1", 127, "?"},
        {std::numeric_limits<double>::infinity(), "2401919801264265 3 1", 127, "?"},
        {-std::numeric_limits<double>::infinity(), "-2401919801264263 -1 1", -128, "?"},
        {std::nan(""), "1 1 1", 0, "?"},
    };
    // Each expectation streams the beat, so a failing case names its input.
    for (const Case& c : cases) {
        const auto [text, tick] = MIDILoggerModuleViewModel::logPosition(c.beats);
        EXPECT_EQ(text.toStdString(), c.text) << c.beats;
        EXPECT_EQ(tick, c.tick) << c.beats;
        EXPECT_EQ(MIDILoggerModuleViewModel::positionText(c.beats).toStdString(), c.position)
            << c.beats;
    }
}

TEST_F(MIDILoggerModuleViewModelTest, TurnsRecordsIntoItemsAndCopiesThemAsCSV) {
    // The on switch must be bound to the module's parameter.
    EXPECT_TRUE(viewModel->on()->hasParameterAssociated());
    // With nothing logged, the copy holds only the header line.
    viewModel->copyToPasteboard();
    EXPECT_EQ(pasteboard.text,
              std::optional<QString>("Position,Channel,Command,Value 1,Value 2\n"));

    QSignalSpy changes(viewModel.get(), &MIDILoggerModuleViewModel::lastItemIDChanged);
    play(0.0, "90 3C 64");
    play(4.5, "C5 07 55");
    // pullItems returns the number of items now in the model, not just the new ones.
    EXPECT_EQ(viewModel->pullItems(), 2);
    EXPECT_EQ(viewModel->pullItems(), 2); // an empty ring changes nothing
    // Only the first pull added items, so only it moved the last item id.
    EXPECT_EQ(changes.size(), 1);
    // Fill the ring past its room: the first message stored after the refused ones carries
    // the overflow mark, which becomes an error line with an id of its own.
    for (uint32_t i = 0; i < MIDILoggerModuleKernel::ringCapacity + 5; ++i) play(1.0, "90 3C 64");
    EXPECT_GT(viewModel->pullItems(), 2);
    // clear empties the model and sets lastItemID back to 0.
    viewModel->clear();
    EXPECT_EQ(viewModel->lastItemID(), 0);
    EXPECT_EQ(viewModel->itemModel()->rowCount(), 0);
    play(0.0, "F8 00 00");
    play(0.0, "F8 00 00");
    // The error line comes ahead of the raw F8 row, as the CSV below shows.
    EXPECT_EQ(viewModel->pullItems(), 2);
    EXPECT_TRUE(viewModel->itemModel()->items()[0].error.has_value());
    EXPECT_FALSE(viewModel->itemModel()->items()[1].error.has_value());
    viewModel->copyToPasteboard();
    // The error row fills only the command cell. A raw-bytes row leaves channel and value 1 empty
    // and puts the hex bytes in value 2.
    EXPECT_EQ(pasteboard.text->toStdString(), "Position,Channel,Command,Value 1,Value 2\n"
                                              ",,- Bandwidth Exceeded -,,\n"
                                              "1 1 1   1,,Raw MIDI Bytes,, F8 00 00\n");
}

TEST_F(MIDILoggerModuleViewModelTest, CopiesTheLogInOrderAsPlainCSV) {
    play(0.0, "90 3C 64");
    play(4.5, "C5 07 55");
    play(0.0, "F8 00 00");
    EXPECT_EQ(viewModel->pullItems(), 3);
    viewModel->copyToPasteboard();
    // Rows keep the order of the pulls, not the order of positions: the 4.5-beat row sits between
    // two rows at beat 0.
    EXPECT_EQ(pasteboard.text->toStdString(), "Position,Channel,Command,Value 1,Value 2\n"
                                              "1 1 1   1,1,Note On,C3,100\n"
                                              "2 1 3   1,6,Program Change,,7\n"
                                              "1 1 1   1,,Raw MIDI Bytes,, F8 00 00\n");
    // A grouped number is quoted, so the row keeps its five cells.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    play(0.0, "E0 00 40");
    viewModel->pullItems();
    viewModel->copyToPasteboard();
    EXPECT_TRUE(pasteboard.text->endsWith("1 1 1   1,1,Pitch Bend,,\"8,192\"\n"));
    // The copy leaves the log as it was.
    EXPECT_EQ(viewModel->itemModel()->rowCount(), 4);
}

TEST_F(MIDILoggerModuleViewModelTest, KeepsTheNewest256ItemsAndRestartsIdsAfterClear) {
    int sent = 0;
    for (int batch = 0; batch < 3; ++batch) {
        // 300 note-ons in three pulls of 100, each a quarter beat after the one before.
        for (int i = 0; i < 100; ++i, ++sent) play(sent / 4.0, "90 3C 64");
        viewModel->pullItems();
    }
    // Ids count from 1, so the 300th item is id 300.
    EXPECT_EQ(viewModel->lastItemID(), 300);
    const std::vector<int> kept = ids();
    ASSERT_EQ(kept.size(), 256u);
    // Only the newest 256 are kept: 300 − 256 + 1 = 45.
    EXPECT_EQ(kept.front(), 45);
    EXPECT_EQ(kept.back(), 300);
    EXPECT_EQ(viewModel->itemModel()->rowCount(), 256);
    // itemIDRole on the last row reads back that item's id.
    EXPECT_EQ(viewModel->itemModel()
                  ->data(viewModel->itemModel()->index(255), MIDILogItemModel::itemIDRole)
                  .toInt(),
              300);

    viewModel->clear();
    EXPECT_EQ(viewModel->itemModel()->rowCount(), 0);
    play(0.0, "B0 07 64");
    EXPECT_EQ(viewModel->pullItems(), 1);
    // After clear, ids count from 1 again.
    EXPECT_EQ(ids(), std::vector<int>{1});
}

TEST(MIDILogItemModelTest, AppendsAndDropsTheOldestAsRowsWithoutResettingSmallBatches) {
    MIDILogItemModel model;
    const auto items = [](int first, int count) {
        std::vector<MIDILogItem> out;
        for (int i = 0; i < count; ++i)
            out.push_back(
                MIDILogItem{first + i,
                            std::nullopt,
                            {},
                            ShortMIDIMessage::Description(ShortMIDIMessage(0x90, 60, 1))});
        return out;
    };
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.append(items(1, 250));
    // 250 + 10 = 260 exceeds 256 by 4. So one rowsRemoved signal drops rows 0 to 3, which moves
    // the front to id 5, and each append inserts once, giving 2 inserts.
    model.append(items(251, 10));
    EXPECT_EQ(resets.size(), 0);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 3); // rows 0 to 3
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(model.items().front().id, 5);
    // One batch of 300 exceeds the cap by itself, so the model resets instead of removing and
    // inserting rows. It keeps the newest 256 of the batch, ids 305 to 560.
    model.append(items(261, 300));
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model.items().front().id, 261 + 44);
    EXPECT_EQ(model.items().back().id, 560);
}

TEST_F(MIDILoggerModuleViewModelTest, TheConsoleFollowsNewTrafficButNotOnItsFirstFrame) {
    play(0.0, "90 3C 64");
    MIDILogFollower follower;
    follower.setViewModel(viewModel.get());
    EXPECT_FALSE(follower.frame()); // first appearance: stays where it is
    EXPECT_FALSE(follower.frame()); // quiet
    play(1.0, "80 3C 00");
    // A row that arrives after the first frame asks for a follow exactly once. The next frame has
    // nothing new.
    EXPECT_TRUE(follower.frame());
    EXPECT_FALSE(follower.frame());
    viewModel->clear();
    EXPECT_FALSE(follower.frame()); // an empty log has no newest row
    play(1.0, "80 3C 00");
    // After a clear, new traffic triggers a follow again.
    EXPECT_TRUE(follower.frame());
}

} // namespace
} // namespace vemo
