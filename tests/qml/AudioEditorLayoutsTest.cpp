// The audio editors of the delays, filters, dynamics, meters and plain layouts, loaded offscreen
// through the editor registry: their widths, and the controls they show as their list
// parameters change.

#include "VemoLibrary/editors/audio/DigitalDelayModuleViewModel.h"
#include "VemoLibrary/editors/audio/EQBandModuleViewModel.h"
#include "VemoLibrary/editors/audio/StereoDelayModuleViewModel.h"
#include "VemoLibrary/editors/audio/VAFilterModuleViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/qml/AudioEditorViewTest.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <memory>
#include <vector>

namespace vemo::test {
namespace {

// Loads each registered audio editor in a 700 by 420 window and reads its controls by object name.
class AudioEditorLayouts : public AudioEditorViewTest {
protected:
    /// The registered editor of a new module of that type.
    QQuickItem* loadEditor(ModuleType type) {
        // makeModule builds a fresh module each time, so each call shows a new editor with default
        // parameter values.
        return AudioEditorViewTest::loadEditor(makeModule(type), {700, 420});
    }
    /// Writes a list parameter's item, lets its controls hear it and the window draw.
    void select(AUParameterViewModel* control, int index) {
        // processEvents delivers the queued change notifications to the controls, and grab renders
        // so that visibility and geometry are current.
        control->parameter()->setValue(static_cast<AUValue>(index));
        QCoreApplication::processEvents();
        grab();
    }
    bool shown(const char* objectName) {
        auto* item = find<QQuickItem>(objectName);
        return item != nullptr && item->isVisible();
    }
    /// The parameter index a control item shows.
    int64_t shownIndex(const char* objectName) {
        auto* item = find<QQuickItem>(objectName);
        // -1 stands for a missing item or a control without a bound parameter.
        if (item == nullptr) return -1;
        auto* control = item->property("parameter").value<AUParameterViewModel*>();
        // The low 32 bits of the address are the parameter's index within its module: 4294967299
        // gives 3.
        return control && control->parameter()
                   ? static_cast<int64_t>(control->parameter()->address() & 0xFFFFFFFFu)
                   : -1;
    }
};

TEST_F(AudioEditorLayouts, EveryEditorLoadsAtItsWidth) {
    // Widths are in 16-point units: vaFilter's 19.25 gives 308 points.
    const std::pair<ModuleType, double> widths[] = {
        {ModuleType::digitalDelay, 16},   {ModuleType::dualPan, 5},        {ModuleType::eqBand, 9},
        {ModuleType::fmOperator, 11.5},   {ModuleType::meter, 4},          {ModuleType::level, 5},
        {ModuleType::noiseGate, 18.5},    {ModuleType::flanger, 23.5},     {ModuleType::midSide, 5},
        {ModuleType::noiseOscillator, 5}, {ModuleType::stereoDelay, 25},   {ModuleType::reverb, 26},
        {ModuleType::phaser, 23.5},       {ModuleType::phaseInverter, 3},  {ModuleType::ringMod, 5},
        {ModuleType::vaFilter, 19.25},    {ModuleType::voiceActivity, 17}, {ModuleType::volume, 5},
    };
    for (const auto& [type, width] : widths) {
        // Labels any failure in this iteration with the module type.
        SCOPED_TRACE(rawValue(type).toStdString());
        ASSERT_NE(loadEditor(type), nullptr);
        // The registry must supply a type-specific view model, not the generic one.
        EXPECT_STRNE(viewModel->metaObject()->className(), "vemo::ModuleViewModel");
        auto* content = find<QQuickItem>("moduleContent");
        ASSERT_NE(content, nullptr);
        EXPECT_DOUBLE_EQ(content->width(), width * 16);
        // Every control of the editor fits inside its content.
        grab();
        for (QQuickItem* item : content->findChildren<QQuickItem*>()) {
            // Invisible items and unnamed items are skipped.
            if (!item->isVisible() || item->objectName().isEmpty()) continue;
            // A phase toggle's title box is 4u wide; its pad and title sit in the 3u editor.
            if (item->objectName().endsWith("Toggle")) continue;
            const QRectF box = item->mapRectToItem(content, item->boundingRect());
            // Half a point of slack on every side absorbs rounding in the mapped rectangle.
            EXPECT_GE(box.left(), -0.5) << item->objectName().toStdString();
            EXPECT_LE(box.right(), content->width() + 0.5) << item->objectName().toStdString();
            EXPECT_GE(box.top(), -0.5) << item->objectName().toStdString();
            EXPECT_LE(box.bottom(), content->height() + 0.5) << item->objectName().toStdString();
        }
    }
}

TEST_F(AudioEditorLayouts, TheOscilloscopePanelHoldsOnePointPerValue) {
    ASSERT_NE(loadEditor(ModuleType::oscilloscope), nullptr);
    auto* panel = find<QQuickItem>("scopePanel");
    auto* trace = find<QQuickItem>("scopeTrace");
    ASSERT_TRUE(panel && trace);
    // The panel is the 320 by 240 trace plus an 8-point margin on each side: 336 by 256.
    EXPECT_DOUBLE_EQ(panel->width(), 336);
    EXPECT_DOUBLE_EQ(panel->height(), 256);
    EXPECT_DOUBLE_EQ(trace->width(), 320);
    EXPECT_DOUBLE_EQ(trace->height(), 240);
    EXPECT_EQ(trace->mapToItem(panel, {0, 0}), QPointF(8, 8));
}

TEST_F(AudioEditorLayouts, TheDigitalDelayDialShowsTimeOrOffsetBySync) {
    ASSERT_NE(loadEditor(ModuleType::digitalDelay), nullptr);
    auto* delay = qobject_cast<DigitalDelayModuleViewModel*>(viewModel.get());
    ASSERT_NE(delay, nullptr);
    // Sync item 0 binds the dial to parameter 3, and item 4 binds it to parameter 4. Switching
    // back to 0 must rebind it to 3.
    select(delay->sync(), 0);
    EXPECT_EQ(shownIndex("timeDial"), 3);
    select(delay->sync(), 4);
    EXPECT_EQ(shownIndex("timeDial"), 4);
    select(delay->sync(), 0);
    EXPECT_EQ(shownIndex("timeDial"), 3);
    EXPECT_TRUE(shown("clipIndicator"));
    EXPECT_TRUE(shown("modeList"));
}

TEST_F(AudioEditorLayouts, GainAndDriveComeAndGoWithTheType) {
    ASSERT_NE(loadEditor(ModuleType::eqBand), nullptr);
    auto* eq = qobject_cast<EQBandModuleViewModel*>(viewModel.get());
    ASSERT_NE(eq, nullptr);
    EXPECT_TRUE(shown("gainDial"));
    // Notch hides the gain dial but keeps Q; High Shelf brings gain back.
    select(eq->type(), 5); // Notch
    EXPECT_FALSE(shown("gainDial"));
    EXPECT_TRUE(shown("qDial"));
    select(eq->type(), 3); // High Shelf
    EXPECT_TRUE(shown("gainDial"));

    ASSERT_NE(loadEditor(ModuleType::vaFilter), nullptr);
    auto* filter = qobject_cast<VAFilterModuleViewModel*>(viewModel.get());
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(shown("driveDial"));
    // Drive disappears for this band-stop type and returns for the low-pass one.
    select(filter->type(), 9); // BS 12dB B
    EXPECT_FALSE(shown("driveDial"));
    select(filter->type(), 1); // LP 24dB A
    EXPECT_TRUE(shown("driveDial"));
}

TEST_F(AudioEditorLayouts, TheStereoDelayOpensOnGlobalAndEachChannelPageShowsOnlyItsChannel) {
    ASSERT_NE(loadEditor(ModuleType::stereoDelay), nullptr);
    auto* delay = qobject_cast<StereoDelayModuleViewModel*>(viewModel.get());
    ASSERT_NE(delay, nullptr);
    auto* selector = find<QQuickItem>("pageSelector");
    ASSERT_NE(selector, nullptr);
    // The editor opens on the middle of its three pages, Global.
    EXPECT_EQ(selector->property("selectedIndex").toInt(), 1);
    EXPECT_EQ(selector->property("titles").toStringList(),
              QStringList({"Left Delay", "Global", "Right Delay"}));
    struct Page {
        bool leftPair, leftChannel, globalMiddle, rightChannel, rightPair;
    };
    const auto expectPage = [&](Page page) {
        EXPECT_EQ(shown("leftPair"), page.leftPair);
        EXPECT_EQ(shown("leftChannel"), page.leftChannel);
        EXPECT_EQ(shown("globalMiddle"), page.globalMiddle);
        EXPECT_EQ(shown("rightChannel"), page.rightChannel);
        EXPECT_EQ(shown("rightPair"), page.rightPair);
    };
    // The Global page shows both pairs and the middle section but neither channel.
    expectPage({true, false, true, false, true});
    select(delay->sync(), 0);
    EXPECT_EQ(shownIndex("leftTimeSlider"), 2);
    EXPECT_EQ(shownIndex("rightTimeSlider"), 3);

    // A division swaps both time sliders for the offsets at once.
    select(delay->sync(), 3);
    // Sync item 3 rebinds both sliders together: left from 2 to 4, right from 3 to 5.
    EXPECT_EQ(shownIndex("leftTimeSlider"), 4);
    EXPECT_EQ(shownIndex("rightTimeSlider"), 5);

    const auto tap = [&](const char* page) {
        // Page buttons are found by name beneath the selector and clicked at their centres.
        auto* button = itemBelow(selector, page);
        ASSERT_NE(button, nullptr);
        click(button->mapToScene({button->width() / 2, button->height() / 2}));
        grab();
    };
    tap("page0");
    EXPECT_EQ(selector->property("selectedIndex").toInt(), 0);
    // The left page shows only the left pair and channel, with the pair placed left of the
    // channel.
    expectPage({true, true, false, false, false});
    auto* leftChannel = find<QQuickItem>("leftChannel");
    auto* leftPair = find<QQuickItem>("leftPair");
    ASSERT_TRUE(leftChannel && leftPair);
    EXPECT_LT(leftPair->mapToScene({0, 0}).x(), leftChannel->mapToScene({0, 0}).x());
    tap("page2");
    // The right page mirrors the left, showing only the right channel and pair.
    expectPage({false, false, false, true, true});
}

} // namespace
} // namespace vemo::test
