// The Level editor's mute: the level kept in the module's extra state, the toggle at touch down
// and at each revert, inside one touch/release bracket of the Level parameter.

#include "VemoLibrary/editors/audio/LevelModuleViewModel.h"
#include "VemoLibrary/editors/audio/MuteButtonModel.h"
#include "VemoLibrary/model/VemoModule.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vemo {
namespace {

// `module` is declared before `level`, so it exists when `level` is built from it; `parameter` is
// fetched in the constructor body, after `level`.
class LevelMuteTest : public ::testing::Test {
protected:
    LevelMuteTest() {
        parameter = level.level()->parameter();
        // Records every automation event on Level; `setLevel` clears the list, so only the
        // button's own events stay.
        parameter->tokenByAddingParameterAutomationObserver(
            [this](const AUParameterAutomationEvent& event) { events.push_back(event); });
        button.setLevelParameter(level.level());
        // The button keeps the unmuted level in this info's extra state, under `unmutedLevelKey`.
        button.setInfo(module->sharedInfo().get());
    }

    /// Moves Level as the fader would, and lets the control hear it.
    void setLevel(double value) {
        parameter->setValue(static_cast<AUValue>(value));
        // Delivers the queued change before the events are cleared, so the setting itself never
        // shows up in `eventTypes()`.
        QCoreApplication::processEvents();
        events.clear();
    }
    std::optional<double> stored() const {
        // Empty when the key was never written, so a test can tell "never stored" apart from a
        // stored 0.
        const QVariant value = module->info().extra().value(MuteButtonModel::unmutedLevelKey);
        return value.isValid() ? std::optional(value.toDouble()) : std::nullopt;
    }
    std::vector<AUParameterAutomationEventType> eventTypes() const {
        std::vector<AUParameterAutomationEventType> types;
        for (const auto& event : events) types.push_back(event.eventType);
        return types;
    }

    using Type = AUParameterAutomationEventType;
    std::shared_ptr<VemoModule> module = [] {
        auto made = std::make_shared<VemoModule>(ModuleInfo::makeNew(ModuleType::level, {}),
                                                 ModuleAddress{3});
        // Without a parameter group, `level.level()` would have no parameter to observe or set.
        made->makeParameterGroup();
        return made;
    }();
    LevelModuleViewModel level{{module, ModuleLaneType::audio, nullptr, nullptr, {}}};
    std::shared_ptr<AUParameter> parameter;
    MuteButtonModel button;
    std::vector<AUParameterAutomationEvent> events;
};

// The first press stores 0.8 and sets 0; the second sets 0.8 back. Each press is one touch, value,
// release bracket.
TEST_F(LevelMuteTest, APressMutesKeepingTheLevelAndTheNextRestoresIt) {
    setLevel(0.8);
    EXPECT_FALSE(button.isMuted());
    button.push();
    button.release();
    EXPECT_NEAR(*stored(), 0.8, 1e-6);
    EXPECT_EQ(parameter->value(), 0.0f);
    EXPECT_TRUE(button.isMuted());
    EXPECT_EQ(eventTypes(), (std::vector{Type::touch, Type::value, Type::release}));

    events.clear();
    button.push();
    button.release();
    EXPECT_NEAR(parameter->value(), 0.8, 1e-6);
    EXPECT_FALSE(button.isMuted());
    EXPECT_EQ(eventTypes(), (std::vector{Type::touch, Type::value, Type::release}));

    // Unmuting leaves the stored level; a hand-set level overwrites it at the next mute.
    EXPECT_NEAR(*stored(), 0.8, 1e-6);
    setLevel(0.3);
    button.push();
    button.release();
    EXPECT_NEAR(*stored(), 0.3, 1e-6);
    EXPECT_EQ(parameter->value(), 0.0f);
}

// `refresh()` makes the button see the 0 as muted. With nothing stored, unmuting goes to 1.0 and
// still stores nothing.
TEST_F(LevelMuteTest, AFreshModuleAtZeroUnmutesToTheTop) {
    setLevel(0.0);
    button.refresh();
    EXPECT_TRUE(button.isMuted());
    button.push();
    button.release();
    EXPECT_EQ(parameter->value(), 1.0f);
    EXPECT_FALSE(stored().has_value());
}

// A positive modulation value counts as sounding, so the press mutes: it stores 0.0 and writes 0
// again, still inside a full bracket.
TEST_F(LevelMuteTest, ALevelAtZeroWithPositiveModulationCountsAsUnmuted) {
    setLevel(0.0);
    level.level()->setModulationUIValueProvider([] { return 0.25; });
    button.refresh();
    EXPECT_FALSE(button.isMuted());
    button.push();
    button.release();
    EXPECT_EQ(*stored(), 0.0);
    EXPECT_EQ(parameter->value(), 0.0f);
    EXPECT_EQ(eventTypes(), (std::vector{Type::touch, Type::value, Type::release}));
    // A level that is not a number counts as unmuted too.
    level.level()->setModulationUIValueProvider(
        [] { return std::numeric_limits<double>::quiet_NaN(); });
    EXPECT_FALSE(MuteButtonModel::isMuted(*level.level()));
}

// Each revert flips the state inside the bracket: undone (0.6), redone (0), undone again. The push
// and the three reverts each write a value, giving four value events between touch and release.
TEST_F(LevelMuteTest, RevertingUndoesAndRedoesInsideOneBracket) {
    setLevel(0.6);
    button.push();
    button.revert(); // the finger left the button
    EXPECT_NEAR(parameter->value(), 0.6, 1e-6);
    button.revert(); // and came back
    EXPECT_EQ(parameter->value(), 0.0f);
    button.revert();
    button.release();
    EXPECT_NEAR(parameter->value(), 0.6, 1e-6);
    EXPECT_EQ(eventTypes(), (std::vector{Type::touch, Type::value, Type::value, Type::value,
                                         Type::value, Type::release}));
}

TEST_F(LevelMuteTest, TheLookFollowsTheLevelAndTheStoredLevelSurvivesTheSavedForm) {
    // Both changes come through `refresh()`: one to muted at 0 and one back at 0.5.
    QSignalSpy looks(&button, &MuteButtonModel::isMutedChanged);
    setLevel(0.0);
    button.refresh();
    setLevel(0.5);
    button.refresh();
    EXPECT_EQ(looks.size(), 2);

    button.push();
    button.release();
    // The stored level must survive a round trip through the state dictionary: 0.5 reads back as a
    // double.
    const auto reloaded = ModuleInfo::fromStateDictionary(module->info().stateDictionary());
    ASSERT_TRUE(reloaded);
    EXPECT_NEAR(reloaded->doubleExtra(MuteButtonModel::unmutedLevelKey), 0.5, 1e-6);
}

} // namespace
} // namespace vemo
