// The audio editors that draw what the kernel reports, and the Level's mute button, loaded
// offscreen over scripted kernels and driven by synthesized mouse events.

#include "VemoLibrary/editors/audio/LevelModuleViewModel.h"
#include "VemoLibrary/editors/audio/MeterModuleViewModel.h"
#include "VemoLibrary/editors/audio/MuteButtonModel.h"
#include "VemoLibrary/editors/audio/OscilloscopeModuleViewModel.h"
#include "VemoLibrary/editors/audio/VoiceActivityModuleViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/theme/ScreenZoom.h"
#include "VemoLibrary/theme/Theme.h"
#include "core/kernels/audio/MeterModuleKernel.h"
#include "core/kernels/audio/OscilloscopeModuleKernel.h"
#include "core/kernels/audio/VoiceActivityModuleKernel.h"
#include "tests/editors/ScriptedModule.h"
#include "tests/qml/AudioEditorViewTest.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>

#include <array>
#include <deque>
#include <memory>
#include <vector>

namespace vemo::test {
namespace {

class AudioEditorMeters : public AudioEditorViewTest {
protected:
    QQuickItem* loadEditor(std::shared_ptr<VemoModule> editorModule, QSizeF size = {400, 420}) {
        return AudioEditorViewTest::loadEditor(std::move(editorModule), size);
    }
    /// A colour of the window's theme, as drawn.
    QRgb color(const char* name) { return theme().property(name).value<QColor>().rgb(); }
    static QRgb colorOf(QQuickItem* item) { return item->property("color").value<QColor>().rgb(); }
    /// A Voice Activity module whose kernel answers these sixteen levels; its note records
    /// stay the real (waiting) queue's.
    static std::shared_ptr<VemoModule> voiceActivity(std::array<double, 16> levelsOfIds) {
        auto voices = makeScriptedModule<VoiceActivityModuleKernel>(ModuleType::voiceActivity);
        auto levels = std::make_shared<std::array<double, 16>>(levelsOfIds);
        auto& kernel = scriptedKernel<VoiceActivityModuleKernel>(*voices);
        kernel.script = [levels, &kernel](uint64_t id) -> const void* {
            return id < 16 ? &(*levels)[id] : kernel.realPull(id);
        };
        return voices;
    }
    /// The Voice Activity editor over the module, in a window of that size, drawn once its
    /// notes took these records (voice, note, velocity); its view model, or null.
    VoiceActivityModuleViewModel* showVoices(std::shared_ptr<VemoModule> voices, QSizeF size,
                                             std::initializer_list<std::array<int, 3>> records) {
        if (loadEditor(std::move(voices), size) == nullptr) return nullptr;
        auto* model = qobject_cast<VoiceActivityModuleViewModel*>(viewModel.get());
        if (model == nullptr) return nullptr;
        for (const auto& [voice, note, velocity] : records)
            model->noteActivity()->update(static_cast<uint8_t>(voice), static_cast<uint8_t>(note),
                                          static_cast<int8_t>(velocity));
        grab();
        QCoreApplication::processEvents();
        grab();
        return model;
    }
    /// Runs the event loop, drawing frames (the editors pull on each), until the condition
    /// holds or two seconds passed.
    template <class Condition> void framesUntil(Condition condition) {
        (void)QTest::qWaitFor(
            [&] {
                grab();
                return condition();
            },
            2000);
    }
};

TEST_F(AudioEditorMeters, TheMeterDrawsTheKernelsPeaksAndItsReadingResetsEveryTap) {
    auto meter = makeScriptedModule<MeterModuleKernel>(ModuleType::meter);
    // Shared with the script: the view may pull once more while the fixture tears it down.
    auto record = std::make_shared<MeterModuleData>(MeterModuleData{-30.0, -70.0, -30.0, 0.5, 0.1});
    MeterModuleData& data = *record;
    scriptedKernel<MeterModuleKernel>(*meter).script = [record](uint64_t) { return record.get(); };
    ASSERT_NE(loadEditor(meter), nullptr);
    grab();
    auto* reading = find<QQuickItem>("reading");
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->property("text").toString(), "+0.10");
    EXPECT_EQ(colorOf(reading), color("meterRed"));

    auto* left = find<QQuickItem>("leftBar");
    auto* right = find<QQuickItem>("rightBar");
    ASSERT_TRUE(left && right);
    const double track = 13.25 * 16;
    EXPECT_NEAR(itemBelow(left, "bar")->height(), track / 2, 0.01);
    EXPECT_EQ(colorOf(itemBelow(left, "bar")), color("controlForeground"));
    EXPECT_NEAR(itemBelow(right, "bar")->height(), 0.0, 0.01);
    EXPECT_TRUE(itemBelow(right, "heldDot")->isVisible());
    EXPECT_EQ(colorOf(itemBelow(right, "heldDot")), color("meterRed"));

    // The next frames draw the kernel's next record.
    data = {-120, -120, -120, -120, 0.0};
    framesUntil([&] { return reading->property("text").toString() == "0.00"; });
    EXPECT_EQ(reading->property("text").toString(), "0.00");
    EXPECT_EQ(colorOf(reading), color("parameterValue"));
    EXPECT_FALSE(itemBelow(right, "heldDot")->isVisible());

    auto* model = qobject_cast<MeterModuleViewModel*>(viewModel.get());
    ASSERT_NE(model, nullptr);
    std::vector<AUParameterAutomationEvent> events;
    model->reset()->parameter()->tokenByAddingParameterAutomationObserver(
        [&](const AUParameterAutomationEvent& event) { events.push_back(event); });
    click(centre(reading));
    click(centre(reading));
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events) {
        EXPECT_EQ(event.value, 1.0f);
        EXPECT_EQ(event.eventType, AUParameterAutomationEventType::value);
    }
}

TEST_F(AudioEditorMeters, TheScopeDrawsEachValueAsALineCentredOnTheAxis) {
    auto scope = makeScriptedModule<OscilloscopeModuleKernel>(ModuleType::oscilloscope);
    struct Queue {
        std::deque<double> values;
        double pulled = 0;
    };
    auto queue = std::make_shared<Queue>();
    scriptedKernel<OscilloscopeModuleKernel>(*scope).script = [queue](uint64_t) -> const void* {
        if (queue->values.empty()) return nullptr;
        queue->pulled = queue->values.front();
        queue->values.pop_front();
        return &queue->pulled;
    };
    // The newest at the right edge: 0.25, and before it a full-scale 1.5.
    queue->values = {1.5, 0.25};
    ASSERT_NE(loadEditor(scope, {450, 420}), nullptr);
    grab();
    QCoreApplication::processEvents();
    auto* trace = find<QQuickItem>("scopeTrace");
    ASSERT_NE(trace, nullptr);
    auto* model = qobject_cast<OscilloscopeModuleViewModel*>(viewModel.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->pullCounter(), 2);
    EXPECT_TRUE(queue->values.empty());

    const QRgb line = color("oscilloscope");
    const auto at = [&](double x, double fraction) {
        // Inside the one-point column of value x (pixel() rounds to the nearest pixel).
        return pixel(trace->mapToScene({x + 0.25, fraction * trace->height()})).rgb();
    };
    // 0.25 spans 37.5 % to 62.5 % of the height; 1.5 is kept as full scale.
    EXPECT_EQ(at(319, 0.40), line);
    EXPECT_EQ(at(319, 0.60), line);
    EXPECT_NE(at(319, 0.30), line);
    EXPECT_NE(at(319, 0.70), line);
    EXPECT_EQ(at(318, 0.02), line);
    EXPECT_EQ(at(318, 0.98), line);
    // Older values are still the initial zeros: no line off the axis.
    EXPECT_NE(at(100, 0.30), line);
}

TEST_F(AudioEditorMeters, MutingSlidOffBeforeReleaseLeavesTheLevelInOneBracket) {
    ASSERT_NE(loadEditor(makeModule(ModuleType::level)), nullptr);
    auto* model = qobject_cast<LevelModuleViewModel*>(viewModel.get());
    ASSERT_NE(model, nullptr);
    const auto parameter = model->level()->parameter();
    parameter->setValue(0.8f);
    QCoreApplication::processEvents();
    std::vector<AUParameterAutomationEventType> events;
    parameter->tokenByAddingParameterAutomationObserver(
        [&](const AUParameterAutomationEvent& event) { events.push_back(event.eventType); });
    auto* button = find<QQuickItem>("muteButton");
    ASSERT_NE(button, nullptr);
    EXPECT_NEAR(button->width(), 3.5 * 16, 0.01);
    EXPECT_FALSE(button->property("isMuted").toBool());

    // A press mutes at once; sliding far off undoes it; releasing there leaves the level.
    const QPointF at = centre(button);
    press(at);
    EXPECT_EQ(parameter->value(), 0.0f);
    move(at + QPointF(0, 80));
    EXPECT_NEAR(parameter->value(), 0.8, 1e-6);
    release(at + QPointF(0, 80));
    EXPECT_NEAR(parameter->value(), 0.8, 1e-6);
    using Type = AUParameterAutomationEventType;
    EXPECT_EQ(std::count(events.begin(), events.end(), Type::touch), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), Type::release), 1);
    EXPECT_EQ(events.front(), Type::touch);
    EXPECT_EQ(events.back(), Type::release);

    // A plain tap mutes, and the button takes its muted look.
    click(at);
    EXPECT_EQ(parameter->value(), 0.0f);
    grab();
    EXPECT_TRUE(button->property("isMuted").toBool());
    EXPECT_NEAR(module->info().doubleExtra(MuteButtonModel::unmutedLevelKey), 0.8, 1e-6);
}

TEST_F(AudioEditorMeters, VoiceActivityDrawsSixteenBarsAndEightNoteCells) {
    auto* model = showVoices(voiceActivity({1.0, 0.999, 0, 0, 0, 0.5}), {400, 420},
                             {{2, 60, 100}, {3, 62, -64}});
    ASSERT_NE(model, nullptr);

    auto* meters = find<QQuickItem>("meters");
    ASSERT_NE(meters, nullptr);
    EXPECT_NEAR(meters->width(), 16 * 16, 0.01);
    EXPECT_NEAR(meters->height(), 9 * 16, 0.01);
    const auto bar = [&](int i) { return itemBelow(meters, "levelBar" + QString::number(i)); };
    ASSERT_NE(bar(15), nullptr);
    EXPECT_NEAR(bar(0)->height(), 9 * 16, 0.01);
    EXPECT_EQ(colorOf(bar(0)), color("meterRed"));
    EXPECT_EQ(colorOf(bar(1)), color("controlForeground"));
    EXPECT_NEAR(bar(5)->height(), 4.5 * 16, 0.01);
    EXPECT_NEAR(bar(2)->height(), 0.0, 0.01);
    EXPECT_NEAR(bar(2)->x(), (0.75 + 2) * 16, 0.01);
    EXPECT_NEAR(bar(3)->x(), (1.0625 + 2) * 16, 0.01);

    auto* row = find<QQuickItem>("noteRow");
    ASSERT_NE(row, nullptr);
    const auto cellText = [&](int cell, const char* name) {
        return itemBelow(itemBelow(row, "noteCell" + QString::number(cell)), name);
    };
    EXPECT_EQ(cellText(0, "noteTitle")->property("text").toString(), "--");
    EXPECT_EQ(cellText(0, "noteVelocity")->property("text").toString(), "--");
    EXPECT_EQ(cellText(2, "noteTitle")->property("text").toString(), "C3");
    EXPECT_EQ(cellText(2, "noteVelocity")->property("text").toString(), "100");
    EXPECT_TRUE(cellText(2, "noteUnderline")->isVisible());
    EXPECT_EQ(cellText(3, "noteTitle")->property("text").toString(), "D3");
    EXPECT_EQ(cellText(3, "noteVelocity")->property("text").toString(), "64");
    EXPECT_FALSE(cellText(3, "noteUnderline")->isVisible());
    EXPECT_NEAR(itemBelow(row, "noteCell7")->width(), 2 * 16, 0.01);
}

// The bars stand on the module's own background at every zoom in both themes: between and
// around them the content's background shows, never a black box (as a layer under Qt 6.4's
// software renderer gave at 125 % and 150 % once a note was underlined), and each bar has its
// colour.
TEST_F(AudioEditorMeters, VoiceActivityDrawsItsBarsOnTheModuleBackgroundAtEveryZoom) {
    const std::shared_ptr<VemoModule> voices = voiceActivity({1.0, 0, 0, 0, 0, 0.5});
    for (const ThemeColors colors : {ThemeColors::white, ThemeColors::vemo4}) {
        theme().setSelectedTheme(colors);
        theme().applySelectedTheme();
        for (const ScreenZoom zoom : allScreenZooms()) {
            SCOPED_TRACE(QStringLiteral("theme %1 at %2 %")
                             .arg(static_cast<int>(colors))
                             .arg(rawValue(zoom))
                             .toStdString());
            theme().setSelectedZoom(zoom);
            theme().updateLayoutMetrics();
            const double u = theme().unitLength();
            // A sounding note underlined, and an ended one.
            auto* model =
                showVoices(voices, QSizeF(400, 420) * (u / 16), {{0, 48, 100}, {3, 67, -40}});
            ASSERT_NE(model, nullptr);
            QQuickItem* meters = find<QQuickItem>("meters");
            ASSERT_NE(meters, nullptr);
            const QList<double> offsets = model->barOffsets();
            const double barWidth = 0.1875 * u;
            const double height = meters->height();
            // In the middle of a bar's width, so that the pixel is wholly inside it.
            const auto inBar = [&](int bar, double fromBottom) {
                const double x = offsets[bar] * u + barWidth / 2 - 0.5;
                return pixel(meters->mapToScene({x, height - fromBottom})).rgb();
            };
            const auto at = [&](double x, double fromBottom) {
                return pixel(meters->mapToScene({x, height - fromBottom})).rgb();
            };
            EXPECT_EQ(inBar(0, height / 2), color("meterRed"));
            EXPECT_EQ(inBar(5, height / 4), color("controlForeground"));
            const QRgb background = color("background");
            EXPECT_EQ(inBar(2, height / 2), background) << "a silent voice draws nothing";
            // Between two voices, beside a bar, and above the bars under the padding.
            EXPECT_EQ(at((offsets[1] + offsets[2]) / 2 * u, height / 2), background);
            EXPECT_EQ(at(offsets[0] * u - 0.25 * u, height / 4), background);
            EXPECT_EQ(pixel(meters->mapToScene({offsets[0] * u, -u})).rgb(), background);
        }
    }
}

} // namespace
} // namespace vemo::test
