// The logic of the MIDI editors: the Euclid pattern's decoding and drawing places, the Note
// Chance log, the Note Event button's face and flips, the Strummer's lit step and direction
// taps, the Chord rows' bindings, and the controls that give way to Offset when synced.
#include "VemoLibrary/editors/midi/ChordModuleViewModel.h"
#include "VemoLibrary/editors/midi/EuclidModuleViewModel.h"
#include "VemoLibrary/editors/midi/EuclidPatternGeometry.h"
#include "VemoLibrary/editors/midi/MixedColor.h"
#include "VemoLibrary/editors/midi/NoteChanceModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteEchoModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteEventModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteLengthModuleViewModel.h"
#include "VemoLibrary/editors/midi/PanicModuleViewModel.h"
#include "VemoLibrary/editors/midi/StrummerModuleViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/model/VemoModule.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/VemoColor.h"
#include "core/kernels/midi/EuclidModuleKernel.h"
#include "core/kernels/midi/NoteEchoModuleKernel.h"
#include "core/kernels/midi/NoteEventModuleKernel.h"
#include "core/kernels/midi/NoteLengthModuleKernel.h"
#include "core/kernels/midi/StrummerModuleKernel.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/core/kernels/midi/MIDITestLane.h"
#include "tests/grid/TestUnit.h"
#include "tests/settings/TemporarySettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vemo {
namespace {

using test::release;
using test::touch;
using test::value;
using test::WriteRecorder;

// Every make adds a module of the given type to lane 0 and builds its editor. parameter() searches
// only the newest module, so it must be called right after that module's make.
class MIDIEditorModels : public ::testing::Test {
protected:
    MIDIEditorModels() { grid.insertLane(ModuleLaneType::midi, 0); }

    // The vector keeps every made module alive until the fixture ends.
    template <class ViewModel> std::unique_ptr<ViewModel> make(ModuleType type) {
        modules.push_back(grid.addModule(type, 0));
        return std::make_unique<ViewModel>(
            ModuleViewModel::State{modules.back(), ModuleLaneType::midi, &grid, nullptr, {}});
    }
    /// The module's parameter of that index.
    std::shared_ptr<AUParameter> parameter(std::size_t index) const {
        // Reads the index from the low 32 bits of each address, and the first match wins. With no
        // match, the test is failed and null is returned.
        for (auto& candidate : modules.back()->parameterGroup()->allParameters())
            if ((candidate->address() & 0xFFFF'FFFFu) == index) return candidate;
        ADD_FAILURE() << "no parameter " << index;
        return nullptr;
    }

    std::shared_ptr<test::TestUnit> unit = std::make_shared<test::TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    std::vector<std::shared_ptr<VemoModule>> modules;
};

// ---- Euclid

TEST(EuclidPattern, StepsReadTheirPairsFirstStepHighest) {
    // 8 steps with notes on 0, 3 and 6 and an accent on 7.
    const EuclidPattern eight{0, 8, (1u << 14) | (1u << 8) | (1u << 2) | 2u};
    // Each step reads two bits, with step 0 highest. With 8 steps, step s sits at bit 2×(7−s):
    // 1<<14 gives step 0 a 1, 1<<8 gives step 3 a 1, 1<<2 gives step 6 a 1, and 2u gives step 7 a
    // 2.
    const int expected[] = {1, 0, 0, 1, 0, 0, 1, 2};
    for (int step = 0; step < 8; ++step) EXPECT_EQ(eight.stepValue(step), expected[step]) << step;
    // A step outside 0 … steps−1 reads 0.
    EXPECT_EQ(eight.stepValue(-1), 0);
    EXPECT_EQ(eight.stepValue(8), 0);

    // 32 steps use all 64 bits: the first step is the top pair.
    const EuclidPattern full{0, 32, (uint64_t{2} << 62) | 1};
    // With 32 steps, step 0 is bits 62–63 (value 2) and step 31 is bits 0–1 (value 1).
    EXPECT_EQ(full.stepValue(0), 2);
    EXPECT_EQ(full.stepValue(31), 1);
    EXPECT_EQ(full.stepValue(1), 0);

    // Beyond 32 steps the first pairs would lie above bit 63: they read 0, never a wrapped shift.
    const EuclidPattern tooLong{0, 40, ~uint64_t{0}};
    // With 40 steps, step s would sit at bit 2×(39−s). Steps 0–7 would need a shift of 64 or more,
    // so they read 0. Step 8 sits at bit 62 and reads 3 from the all-ones word.
    for (int step = 0; step < 8; ++step) EXPECT_EQ(tooLong.stepValue(step), 0) << step;
    EXPECT_EQ(tooLong.stepValue(8), 3);
    EXPECT_EQ(tooLong.stepValue(39), 3);
}

// A current step exists only for 0 ≤ step < steps, so a pattern of zero steps never has one.
TEST(EuclidPattern, TheRingIsOnlyForAStepOfThePattern) {
    struct Case {
        int32_t step, steps;
        bool has;
    } cases[] = {{0, 8, true},   {7, 8, true},   {8, 8, false},
                 {-1, 8, false}, {-5, 8, false}, {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ((EuclidPattern{c.step, c.steps, 0}.hasCurrentStep()), c.has)
            << c.step << " of " << c.steps;
}

// The ring of the step being played stands out from the tinted dot of a step with a note, and
// from the background around it, in every built-in theme (the value colour it had merged with
// the tint in the White and Vemo 2 themes).
TEST(EuclidPattern, TheRingStandsOutFromATintedDotInEveryTheme) {
    test::TemporarySettings settings;
    Theme theme(nullptr);
    for (const ThemeColors colors : {ThemeColors::vemo1, ThemeColors::vemo2, ThemeColors::vemo3,
                                     ThemeColors::vemo4, ThemeColors::white}) {
        // Labels any failure with the theme being checked.
        SCOPED_TRACE(rawValue(colors).toStdString());
        theme.setSelectedTheme(colors);
        theme.applySelectedTheme();
        // The drawn ring colour is converted into an sRGB VemoColor so its contrast can be
        // measured against the theme's colours.
        const QColor drawn = EuclidPatternGeometry::ringColor(theme);
        const VemoColor ring(VemoColor::ColorSpace::sRGB, drawn.redF(), drawn.greenF(),
                             drawn.blueF());
        // The tinted dot is 0.6 foreground over the control background. The ring must reach 2.8:1
        // against it and 7:1 against the background.
        const VemoColor tint = theme.controlForeground().mixColor(0.6, theme.controlBackground());
        EXPECT_GE(ring.contrastRatio(tint), 2.8);
        EXPECT_GE(ring.contrastRatio(theme.background()), 7.0);
    }
}

TEST_F(MIDIEditorModels, TheEuclidDisplayPlacesDotsClockwiseFromTheTop) {
    auto euclid = make<EuclidModuleViewModel>(ModuleType::euclid);
    EuclidPatternGeometry geometry;
    geometry.setViewModel(euclid.get());
    // The side is 224 and the unit is 16.
    constexpr double u = 16, side = 14 * u, thin = 1, thick = 2;
    geometry.setSize(side);
    geometry.setUnitLength(u);
    geometry.setThinLineThickness(thin);
    geometry.setThickLineThickness(thick);
    QSignalSpy dots(&geometry, &EuclidPatternGeometry::dotsChanged);
    QSignalSpy ring(&geometry, &EuclidPatternGeometry::ringChanged);

    // Eight steps with notes on steps 0, 3 and 6: one dots change is expected.
    euclid->show({0, 8, (1u << 14) | (1u << 8) | (1u << 2)});
    EXPECT_EQ(dots.size(), 1);
    const auto drawn = EuclidPatternGeometry::dotsOf(euclid->pattern(), side, u, thin);
    ASSERT_EQ(drawn.size(), 8u);
    // The ring's radius is half the side less half a unit; step i sits i × 45° clockwise.
    const double radius = side / 2 - u / 2;
    for (int step = 0; step < 8; ++step) {
        // Angle −90° is the top, because y grows downward. Each step adds 45° clockwise.
        const double angle = (-90.0 + 45.0 * step) * std::numbers::pi / 180.0;
        EXPECT_NEAR(drawn[step].box.center().x(), side / 2 + radius * std::cos(angle), 1e-9);
        EXPECT_NEAR(drawn[step].box.center().y(), side / 2 + radius * std::sin(angle), 1e-9);
        // 0.75 × 16 = 12.
        EXPECT_NEAR(drawn[step].box.width(), 0.75 * u, 1e-9);
        // A dot's kind is its step value: 1 on steps 0, 3 and 6, and 0 elsewhere.
        EXPECT_EQ(drawn[step].kind, step % 3 == 0 ? 1 : 0) << step;
    }
    // Top, 135° and 270° clockwise from the top.
    EXPECT_NEAR(drawn[0].box.center().y(), u / 2, 1e-9);
    // Step 3 sits at 45° below the horizontal, so both offsets are 104 × √0.5.
    EXPECT_NEAR(drawn[3].box.center().x(), side / 2 + radius * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(drawn[3].box.center().y(), side / 2 + radius * std::sqrt(0.5), 1e-9);
    // Step 6 is at the far left: 112 − 104 = 8, which is u/2.
    EXPECT_NEAR(drawn[6].box.center().x(), u / 2, 1e-9);
    EXPECT_NEAR(drawn[6].box.center().y(), side / 2, 1e-9);
    EXPECT_EQ(geometry.dots().size(), 8);

    // The ring around step 0, its stroke centred on the dot's edge.
    EXPECT_TRUE(geometry.isRingVisible());
    EXPECT_EQ(geometry.ringRect(), drawn[0].box.adjusted(-1, -1, 1, 1));

    // An accent is drawn larger and the ring grows with it; values of 3 are not drawn.
    euclid->show({1, 4, (2u << 4) | (3u << 2)});
    const auto accented = EuclidPatternGeometry::dotsOf(euclid->pattern(), side, u, thin);
    ASSERT_EQ(accented.size(), 3u);
    EXPECT_EQ(accented[1].kind, 2);
    EXPECT_NEAR(accented[1].box.width(), 0.75 * u + 2 * thin, 1e-9);
    EXPECT_EQ(geometry.ringRect(), accented[1].box.adjusted(-1, -1, 1, 1));

    // The ring moves with the step at once, and only the ring is redrawn.
    const int dotsBefore = dots.size();
    // The same word with only the current step moved: the dots are not recomputed.
    euclid->show({2, 4, (2u << 4) | (3u << 2)});
    EXPECT_EQ(dots.size(), dotsBefore);
    EXPECT_GT(ring.size(), 0);

    // Before beat 0 and for an empty pattern there is no ring; no steps, no dots.
    euclid->show({-3, 4, 0});
    EXPECT_FALSE(geometry.isRingVisible());
    euclid->show({0, 0, 0});
    EXPECT_FALSE(geometry.isRingVisible());
    EXPECT_TRUE(geometry.dots().isEmpty());
    // The circle's box does not depend on the pattern, so it is still set with no steps.
    EXPECT_EQ(geometry.circleRect(), QRectF(7.5, 7.5, side - 15, side - 15));
}

TEST_F(MIDIEditorModels, TheEuclidEditorReadsTheKernelsPattern) {
    auto euclid = make<EuclidModuleViewModel>(ModuleType::euclid);
    for (const auto* control :
         {euclid->on(), euclid->sync(), euclid->gate(), euclid->pulses(), euclid->steps(),
          euclid->rotate(), euclid->accents(), euclid->shift(), euclid->velocity()})
        EXPECT_TRUE(control->hasParameterAssociated());
    EXPECT_EQ(euclid->pulses()->displayName(), "Pulses");
    auto* kernel = modules.back()->adapter()->kernel();
    // One sample through the real kernel makes it report a pattern. The record read back by id 0
    // must match what the editor pulled.
    test::MIDITestLane lane(*kernel);
    lane.play();
    euclid->pull();
    const auto* record =
        static_cast<const EuclidModuleData*>(modules.back()->adapter()->pullMetadataWithID(0));
    EXPECT_EQ(euclid->numberOfSteps(), record->numberOfSteps);
    EXPECT_EQ(euclid->pattern().encodedPattern, record->encodedPattern);
    EXPECT_GT(euclid->numberOfSteps(), 0);
}

// ---- Note Chance

TEST(NoteChanceHistory, DecodesUpToSevenEntriesOldestFirst) {
    using S = NoteChanceHistoryItem::State;
    // Packs a 2-bit outcome above a 7-bit note into the 9-bit slot k, where slot 0 is the lowest.
    const auto entry = [](uint64_t outcome, uint64_t note, int k) {
        return ((outcome << 7) | note) << (9 * k);
    };
    struct Case {
        const char* name;
        uint64_t word;
        std::vector<NoteChanceHistoryItem> items;
    };
    // Seven slots fill bits 0–62. Bit 63 would start an eighth slot, and decoding must ignore it.
    uint64_t eight = 0;
    for (int k = 0; k < 7; ++k) eight |= entry(k % 2 ? 2 : 1, 60 + k, k);
    eight |= uint64_t{1} << 63; // the eighth entry's first bit: never read
    // Slot 0 is the newest entry, and the result lists the oldest first. Outcome 1 is passed, 2 is
    // blocked and 3 is skipped, while an entry with outcome 0 stops the reading.
    const Case cases[] = {
        {"nothing yet", 0, {}},
        {"one passed C3", entry(1, 60, 0), {{S::passed, 60}}},
        {"newest blocked", entry(2, 64, 0) | entry(1, 62, 1), {{S::passed, 62}, {S::blocked, 64}}},
        {"seven of more",
         eight,
         {{S::passed, 66},
          {S::blocked, 65},
          {S::passed, 64},
          {S::blocked, 63},
          {S::passed, 62},
          {S::blocked, 61},
          {S::passed, 60}}},
        {"outcome 3 left out, later ones kept",
         entry(1, 60, 0) | entry(3, 61, 1) | entry(2, 62, 2),
         {{S::blocked, 62}, {S::passed, 60}}},
        {"an empty entry ends the history", entry(1, 60, 0) | entry(1, 70, 2), {{S::passed, 60}}},
        {"a note without outcome bits is nothing", 60, {}},
    };
    for (const Case& c : cases) {
        const auto items = NoteChanceModuleViewModel::history(c.word);
        ASSERT_EQ(items.size(), c.items.size()) << c.name;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].state, c.items[i].state) << c.name << " row " << i;
            EXPECT_EQ(items[i].note, c.items[i].note) << c.name << " row " << i;
        }
    }
}

TEST_F(MIDIEditorModels, TheNoteChanceLogShowsNamesAndOutcomesAndFollowsOnlyChanges) {
    auto chance = make<NoteChanceModuleViewModel>(ModuleType::noteChance);
    EXPECT_TRUE(chance->chance()->hasParameterAssociated());
    QSignalSpy changes(chance.get(), &NoteChanceModuleViewModel::historyChanged);
    // A fresh kernel has judged nothing, so a pull emits nothing.
    chance->pull(); // a new kernel: nothing judged yet
    EXPECT_TRUE(chance->historyRows().isEmpty());
    EXPECT_EQ(changes.size(), 0);

    // Slot 0 (newest) holds a blocked 61 and slot 1 holds a passed 60. Showing the same word twice
    // emits only one change.
    chance->show((uint64_t{2} << 7 | 61) | (uint64_t{1} << 7 | 60) << 9);
    chance->show((uint64_t{2} << 7 | 61) | (uint64_t{1} << 7 | 60) << 9);
    EXPECT_EQ(changes.size(), 1);
    const QVariantList rows = chance->historyRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()["name"].toString(), "C3");
    EXPECT_TRUE(rows[0].toMap()["passed"].toBool());
    EXPECT_EQ(rows[1].toMap()["name"].toString(), "C♯3");
    EXPECT_FALSE(rows[1].toMap()["passed"].toBool());
}

// ---- Note Event

TEST_F(MIDIEditorModels, TheNoteEventFaceShowsTheHeldNote) {
    auto noteEvent = make<NoteEventModuleViewModel>(ModuleType::noteEvent);
    struct Case {
        int32_t note;
        bool on;
        const char* title;
    } cases[] = {{60, true, "C3"}, {0, true, "C-2"}, {120, true, "C8"}, {-1, false, ""},
                 {128, true, ""},  {-7, true, ""},   {127, true, "G8"}};
    for (const Case& c : cases) {
        noteEvent->show(c.note);
        EXPECT_EQ(noteEvent->isHoldingNote(), c.on) << c.note;
        EXPECT_EQ(noteEvent->heldNoteTitle(), QString::fromUtf8(c.title)) << c.note;
    }

    // The real kernel: none held at first.
    noteEvent->show(5);
    noteEvent->pull();
    EXPECT_EQ(noteEvent->heldNote(), -1);
    EXPECT_FALSE(noteEvent->isHoldingNote());
}

TEST_F(MIDIEditorModels, TheNoteEventButtonFlipsEventWithinOneTouch) {
    auto noteEvent = make<NoteEventModuleViewModel>(ModuleType::noteEvent);
    // The start value decides the flip: from 0 and 0.5 the push writes 1, and from 0.75 it writes
    // 0. Leaving the zone writes the opposite value and coming back writes the pushed value again,
    // all inside one touch whose release carries the final value.
    const auto event = parameter(static_cast<std::size_t>(NoteEventModuleParameter::event));
    struct Case {
        float start;
        std::vector<test::Write> writes;
    } cases[] = {
        {0.0f, {touch(0.0f), value(1.0f), value(0.0f), value(1.0f), release(1.0f)}},
        {0.5f, {touch(0.5f), value(1.0f), value(0.0f), value(1.0f), release(1.0f)}},
        {0.75f, {touch(0.75f), value(0.0f), value(1.0f), value(0.0f), release(0.0f)}},
    };
    for (const Case& c : cases) {
        event->setValue(c.start);
        // Delivers the queued change so the editor knows the start value before recording begins.
        test::runQueuedCalls();
        WriteRecorder writes(event);
        noteEvent->push();
        noteEvent->revert(); // out of the zone
        noteEvent->revert(); // back in
        noteEvent->release();
        EXPECT_EQ(writes.writes, c.writes) << "from " << c.start;
        // Runs the queued calls from this case so the next case starts clean.
        test::runQueuedCalls();
    }
}

// ---- Strummer

TEST_F(MIDIEditorModels, TheStrummerLightsTheLastReportedStep) {
    auto strummer = make<StrummerModuleViewModel>(ModuleType::strummer);
    QSignalSpy changes(strummer.get(), &StrummerModuleViewModel::currentStepChanged);
    // A new kernel has queued nothing, so no step is lit.
    strummer->pull(); // nothing queued by a new kernel
    EXPECT_EQ(strummer->currentStep(), -1);
    EXPECT_FALSE(strummer->metadata());

    const int64_t two = 2, none = -1, five = 5;
    strummer->take(&two);
    EXPECT_EQ(strummer->currentStep(), 2);
    // A null take changes nothing. Taking −1 clears the lit step, and 5, which has no indicator,
    // also leaves none lit. Only 2 and −1 emit, since 5 leaves the step at −1.
    strummer->take(nullptr); // nothing new: the step stays lit
    EXPECT_EQ(strummer->currentStep(), 2);
    strummer->take(&none);
    EXPECT_EQ(strummer->currentStep(), -1);
    EXPECT_FALSE(strummer->metadata());
    strummer->take(&five); // no such indicator: none lit
    EXPECT_EQ(strummer->currentStep(), -1);
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(MIDIEditorModels, AStrummerStepTapTurnsItsDirectionOverInOneTouch) {
    auto strummer = make<StrummerModuleViewModel>(ModuleType::strummer);
    const auto step1 = parameter(static_cast<std::size_t>(StrummerModuleParameter::step1));
    step1->setValue(0.0f);
    test::runQueuedCalls();
    {
        WriteRecorder writes(step1);
        // One tap makes a single touch, value and release that turns 0 into 1. The second tap
        // below turns 1 back into 0.
        StrummerModuleViewModel::flipDirection(strummer->step1Direction());
        EXPECT_EQ(writes.writes,
                  (std::vector<test::Write>{touch(0.0f), value(1.0f), release(1.0f)}));
        EXPECT_EQ(strummer->step1Direction()->selectedIndex(), 1);
    }
    WriteRecorder writes(step1);
    StrummerModuleViewModel::flipDirection(strummer->step1Direction());
    EXPECT_EQ(writes.writes, (std::vector<test::Write>{touch(1.0f), value(0.0f), release(0.0f)}));
    StrummerModuleViewModel::flipDirection(nullptr); // nothing to flip
}

// ---- Synced controls

TEST_F(MIDIEditorModels, FreeTimesGiveWayToOffsetWhenSynced) {
    auto echo = make<NoteEchoModuleViewModel>(ModuleType::noteEcho);
    // Each sync parameter is looked up right after its module is made, because parameter()
    // searches the newest module.
    const auto echoSync = parameter(static_cast<std::size_t>(NoteEchoModuleParameter::sync));
    auto length = make<NoteLengthModuleViewModel>(ModuleType::noteLength);
    const auto lengthSync = parameter(static_cast<std::size_t>(NoteLengthModuleParameter::sync));
    auto strummer = make<StrummerModuleViewModel>(ModuleType::strummer);
    const auto strumSync = parameter(static_cast<std::size_t>(StrummerModuleParameter::sync));
    QSignalSpy echoSwaps(echo.get(), &NoteEchoModuleViewModel::delayOrOffsetChanged);

    // Sync value 0 shows the free time control. Value 3 switches each editor to its Offset
    // control.
    for (const auto& sync : {echoSync, lengthSync, strumSync}) sync->setValue(0.0f);
    test::runQueuedCalls();
    EXPECT_EQ(echo->delayOrOffset(), echo->delay());
    EXPECT_EQ(length->lengthOrOffset(), length->length());
    EXPECT_EQ(strummer->timeOrOffset(), strummer->time());

    for (const auto& sync : {echoSync, lengthSync, strumSync}) sync->setValue(3.0f);
    test::runQueuedCalls();
    EXPECT_EQ(echo->delayOrOffset(), echo->offset());
    EXPECT_EQ(length->lengthOrOffset(), length->offset());
    EXPECT_EQ(strummer->timeOrOffset(), strummer->offset());
    EXPECT_GE(echoSwaps.size(), 1);
}

// ---- Chord and Panic bindings

TEST_F(MIDIEditorModels, EachChordRowDrivesItsOwnThreeParameters) {
    // Row i (from 0) is titled Note i+1 and drives parameters i+1, i+9 and i+17 for on, pitch and
    // velocity.
    auto chord = make<ChordModuleViewModel>(ModuleType::chord);
    ASSERT_EQ(chord->notes().size(), 8);
    for (const ChordNote* note : chord->notes()) {
        const auto i = static_cast<std::size_t>(note->index());
        EXPECT_EQ(note->on()->displayName(), QStringLiteral("Note %1").arg(i + 1));
        EXPECT_EQ(note->pitch()->displayName(), "Pitch");
        EXPECT_EQ(note->velocity()->displayName(), "Vel");
        EXPECT_EQ(note->on()->parameter(), parameter(i + 1));
        EXPECT_EQ(note->pitch()->parameter(), parameter(i + 9));
        EXPECT_EQ(note->velocity()->parameter(), parameter(i + 17));
    }
    // Row "Note 3" switched off and on: its controls follow at once.
    ChordNote* third = chord->notes()[2];
    QSignalSpy offChanges(third, &ChordNote::isOffChanged);
    // The queued calls have to run before the row sees the new on value.
    third->on()->setParameterValue(0);
    test::runQueuedCalls();
    EXPECT_TRUE(third->isOff());
    third->on()->setParameterValue(1);
    test::runQueuedCalls();
    EXPECT_FALSE(third->isOff());
    EXPECT_GE(offChanges.size(), 1);
}

TEST_F(MIDIEditorModels, PanicBindsItsTriggerAndLeavesThePowerUnbound) {
    auto panic = make<PanicModuleViewModel>(ModuleType::panic);
    // The trigger is bound to parameter 0, while the power control has no parameter.
    EXPECT_EQ(panic->panic()->parameter(), parameter(0));
    EXPECT_FALSE(panic->on()->hasParameterAssociated());
}

TEST(MixedColorTest, LaysAColourOverAnotherWithAnOpacity) {
    // The first colour is laid over the second with that opacity. White over black at 0.6 gives
    // red 0.6, fully opaque, and an opacity of 0 leaves the second colour unchanged.
    const QColor mixed = MixedColor::mix(QColor(255, 255, 255), QColor(0, 0, 0), 0.6);
    EXPECT_NEAR(mixed.redF(), 0.6, 1e-6);
    EXPECT_NEAR(mixed.alphaF(), 1.0, 1e-6);
    EXPECT_EQ(MixedColor::mix(QColor(10, 20, 30), QColor(200, 100, 0), 0.0), QColor(200, 100, 0));
}

} // namespace
} // namespace vemo
