// The audio editors loaded offscreen over a real grid: their widths, the controls each layout
// shows, and the graphs, pad and pad-like controls driven by synthesized mouse input.

#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/editors/audio/AllPassModuleViewModel.h"
#include "VemoLibrary/editors/audio/AmpEnvelopeModuleViewModel.h"
#include "VemoLibrary/editors/audio/ChorusModuleViewModel.h"
#include "VemoLibrary/editors/audio/ClipperModuleViewModel.h"
#include "VemoLibrary/editors/audio/CombFilterModuleViewModel.h"
#include "VemoLibrary/editors/audio/CompressorModuleViewModel.h"
#include "VemoLibrary/editors/audio/DSOscillatorModuleViewModel.h"
#include "VemoLibrary/editors/audio/DegraderGraphFunction.h"
#include "VemoLibrary/theme/ScreenZoom.h"
#include "VemoLibrary/theme/Theme.h"
#include "tests/qml/GridEditorViewTest.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>

#include <memory>

namespace vemo::test {
namespace {

// Adds to the grid fixture only a double tap, used where a graph resets its parameters to their
// defaults.
class AudioEditorViews : public GridEditorViewTest {
protected:
    // Two clicks at one point with no event loop run between them; the callers then run
    // runQueuedCalls before reading the reset values.
    void doubleTap(QPointF at) {
        click(at);
        click(at);
    }
};

TEST_F(AudioEditorViews, EveryEditorExpandsToItsContentWidth) {
    struct Case {
        ModuleType type;
        double contentWidth; // u
    };
    // The expected implicit width is contentWidth × 16 + 52 at 100 %; for example the Compressor's
    // 23 u gives 368 + 52 = 420 points.
    const Case cases[] = {{ModuleType::allPass, 6.25},     {ModuleType::balance, 5},
                          {ModuleType::chorus, 23.5},      {ModuleType::clipper, 9},
                          {ModuleType::combFilter, 27.5},  {ModuleType::compressor, 23},
                          {ModuleType::correlation, 4},    {ModuleType::dcBlocker, 6},
                          {ModuleType::dsOscillator, 18.5}};
    for (const Case& c : cases) {
        // ASSERT_NE returns from the test, so an editor that fails to load leaves the types after
        // it unchecked; the type number in the message names it.
        QQuickItem* editor = loadEditor(c.type);
        ASSERT_NE(editor, nullptr) << moduleTypeNumber(c.type);
        // One frame is drawn before implicitWidth is read.
        frames(1);
        // The frame adds 52 points at 100 %: All Pass 152, Chorus 428.
        EXPECT_NEAR(editor->implicitWidth(), c.contentWidth * 16 + 52, 0.01)
            << moduleTypeNumber(c.type);
    }
}

// The White theme has no pure black; Qt 6.4's software renderer fills a layer black wherever
// nothing covers it, so a black pixel is a layer showing through: at the rounded corners of the
// module box, of a graph and of the Compressor's pad, behind the DC Blocker's picture or around
// the Meter's bars. A layer that stays clear at 100 % may turn black at another zoom: every zoom
// is looked at.
TEST_F(AudioEditorViews, NothingOfAnEditorTurnsBlackInTheWhiteThemeAtAnyZoom) {
    // The theme is chosen and applied once, before the zoom loop, so every editor at every zoom
    // draws in White.
    theme().setSelectedTheme(ThemeColors::white);
    theme().applySelectedTheme();
    const ModuleType types[] = {ModuleType::dcBlocker,    ModuleType::distortion,
                                ModuleType::rectifier,    ModuleType::clipper,
                                ModuleType::degrader,     ModuleType::stereoPan,
                                ModuleType::oscilloscope, ModuleType::voiceActivity,
                                ModuleType::meter,        ModuleType::compressor};
    // The zoom is selected and the layout metrics updated before any editor is loaded at that
    // zoom.
    for (const ScreenZoom zoom : allScreenZooms()) {
        theme().setSelectedZoom(zoom);
        theme().updateLayoutMetrics();
        // A zoom of 125 gives a factor of 1.25 and a 875 × 400 window, so each editor keeps the
        // same room at every zoom.
        const double factor = rawValue(zoom) / 100.0;
        for (const ModuleType type : types) {
            SCOPED_TRACE(QStringLiteral("type %1 at %2 %")
                             .arg(moduleTypeNumber(type))
                             .arg(rawValue(zoom))
                             .toStdString());
            ASSERT_NE(loadEditor(type, QSizeF(700, 320) * factor), nullptr);
            frames();
            const QImage picture = grab();
            // Counts the pixels whose red, green and blue are all zero; the 0xFFFFFF mask drops
            // the alpha byte.
            int black = 0;
            QPoint first(-1, -1);
            // black++ == 0 is true only for the first black pixel found, so `first` keeps the
            // top-most, then left-most one.
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if ((picture.pixel(x, y) & 0xFFFFFF) == 0 && black++ == 0) first = {x, y};
            EXPECT_EQ(black, 0) << "the first at " << first.x() << ", " << first.y();
        }
    }
}

TEST_F(AudioEditorViews, AmpEnvelopeStartsOnItsModulatorPageWithTheSlidersOfItsType) {
    QQuickItem* editor = loadEditor(ModuleType::ampEnvelope, {700, 400});
    ASSERT_NE(editor, nullptr);
    auto* envelope = qobject_cast<AmpEnvelopeModuleViewModel*>(viewModel.get());
    ASSERT_NE(envelope, nullptr);
    frames();
    QQuickItem* page = item("modulatorPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    // 21 u at 16 points per u is 336 points.
    EXPECT_EQ(page->width(), 21 * 16);
    const std::pair<int, bool> types[] = {{0, false}, {1, true}, {2, true}}; // AR, ADR, ADSR
    // Each type is set and a frame drawn before visibility is read; only types 1 and 2 show decay
    // and sustain.
    for (const auto& [type, fourSliders] : types) {
        set(envelope->type(), type);
        frames();
        for (const char* name : {"attack", "release"})
            EXPECT_TRUE(item(name)->isVisible()) << type << name;
        for (const char* name : {"decay", "sustain"})
            EXPECT_EQ(item(name)->isVisible(), fourSliders) << type << name;
    }
    // Legato edits parameter 6.
    QQuickItem* legato = item("legato");
    ASSERT_NE(legato, nullptr);
    EXPECT_EQ(legato->property("parameter").value<QObject*>(), envelope->legato());
    const auto bound = envelope->legato()->parameter();
    ASSERT_NE(bound, nullptr);
    // The mask keeps only the low 32 bits of the address, so whatever its upper half holds does
    // not affect the check.
    EXPECT_EQ(bound->address() & 0xFFFF'FFFFu, 6u);
}

TEST_F(AudioEditorViews, AllPassShowsQOnlyForSecondOrder) {
    ASSERT_NE(loadEditor(ModuleType::allPass), nullptr);
    auto* allPass = model<AllPassModuleViewModel>();
    QQuickItem* frequency = item("frequency");
    ASSERT_NE(frequency, nullptr);
    set(allPass->type(), 0);
    frames();
    EXPECT_FALSE(item("q")->isVisible());
    // With Q hidden, two spacers hold its room: 3.25 u is 52 points and 2.25 u is 36 points.
    EXPECT_TRUE(item("orderSpacer")->isVisible());
    EXPECT_TRUE(item("qSpacer")->isVisible());
    EXPECT_EQ(item("qSpacer")->height(), 3.25 * 16);
    EXPECT_EQ(item("orderSpacer")->height(), 2.25 * 16);
    set(allPass->type(), 1);
    frames();
    EXPECT_TRUE(item("q")->isVisible());
    EXPECT_FALSE(item("orderSpacer")->isVisible());
    EXPECT_FALSE(item("qSpacer")->isVisible());
}

TEST_F(AudioEditorViews, TheChorusPadMovesBothRates) {
    ASSERT_NE(loadEditor(ModuleType::chorus), nullptr);
    auto* chorus = model<ChorusModuleViewModel>();
    set(chorus->rate1(), 0.5);
    set(chorus->rate2(), 0.5);
    QQuickItem* pad = item("rates");
    ASSERT_NE(pad, nullptr);
    // The pad is 272 × 196 points, so a quarter of it is 68 × 49.
    EXPECT_EQ(pad->width(), 17 * 16);
    EXPECT_EQ(pad->height(), 12.25 * 16);
    drag(centre(pad), {68, -49}); // a quarter of the width right, of the height up
    // 68 / 272 adds 0.25 to rate 1; 49 points upward, a negative y, adds 0.25 to rate 2, so both
    // end at 0.75.
    EXPECT_NEAR(chorus->rate1()->value(), 0.75, 1e-6);
    EXPECT_NEAR(chorus->rate2()->value(), 0.75, 1e-6);
    // The dials above show the same controls' values.
    auto* rate1 = item("rate1");
    ASSERT_NE(rate1, nullptr);
    EXPECT_EQ(rate1->property("parameter").value<QObject*>(), chorus->rate1());
}

TEST_F(AudioEditorViews, CombFilterShowsWhatSetsTheDelayInEachMode) {
    ASSERT_NE(loadEditor(ModuleType::combFilter), nullptr);
    auto* comb = model<CombFilterModuleViewModel>();
    // "Freq", as the module starts: the dial 4.375 u below the pop-up.
    frames();
    QQuickItem* mode = item("mode");
    // The gap between the mode pop-up's bottom and the frequency dial's top is 70 points at 16 per
    // u.
    EXPECT_NEAR(item("frequency")->y() - (mode->y() + mode->height()), 4.375 * 16, 0.01);
    struct Case {
        int mode;
        bool frequency, times;
    };
    // Mode 0 shows the frequency dial, mode 1 the two times, mode 2 neither.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        set(comb->mode(), c.mode);
        frames();
        EXPECT_EQ(item("frequency")->isVisible(), c.frequency) << c.mode;
        EXPECT_EQ(item("leftTime")->isVisible(), c.times) << c.mode;
        EXPECT_EQ(item("rightTime")->isVisible(), c.times) << c.mode;
    }
    // The three sliders have one length whatever the mode.
    for (const char* name : {"blend", "feedback", "feedforward"}) {
        QQuickItem* slider = item(name);
        ASSERT_NE(slider, nullptr) << name;
        // Every slider is compared with blend's height, so blend's own iteration always passes.
        EXPECT_EQ(slider->height(), item("blend")->height()) << name;
    }
    EXPECT_EQ(item("feedback")->property("parameter").value<AUParameterViewModel*>()->displayName(),
              "F-Back");
}

TEST_F(AudioEditorViews, DraggingTheClipperGraphChangesTheDriveAlongOneAxis) {
    ASSERT_NE(loadEditor(ModuleType::clipper), nullptr);
    auto* clipper = model<ClipperModuleViewModel>();
    QQuickItem* graph = item("graph");
    ASSERT_NE(graph, nullptr);
    // 7 u is 112 points, and 8 points of corner radius on each side make 128.
    EXPECT_NEAR(graph->width(), 7 * 16 + 2 * 8, 0.01); // the corner radius each side
    frames();
    // One sample per device pixel of the 7 u plot.
    EXPECT_EQ(clipper->functionGraph()->points().size(), 113u);

    auto* controller = graph->property("controller").value<QObject*>();
    ASSERT_NE(controller, nullptr);
    set(clipper->drive(), 0.3);
    const QPointF start = centre(graph);
    press(start);
    EXPECT_TRUE(controller->property("isTouched").toBool());
    move(start + QPointF{4, 4}); // within √50: nothing yet
    EXPECT_NEAR(clipper->drive()->value(), 0.3, 1e-6);
    // Eight steps of 20 points move 160 points right with y fixed at 3; the drive stops at 1.0,
    // its upper bound.
    for (int step = 1; step <= 8; ++step) move(start + QPointF{20.0 * step, 3});
    EXPECT_EQ(clipper->drive()->value(), 1.0);
    release(start + QPointF{160, 3});
    EXPECT_FALSE(controller->property("isTouched").toBool());

    set(clipper->drive(), 0.3);
    // A straight drag 80 points down from 0.3 ends at 0.0.
    drag(start, {0, 80});
    EXPECT_EQ(clipper->drive()->value(), 0.0);

    // A double tap resets the drive.
    const float defaultDrive = clipper->drive()->parameter()->defaultValue();
    doubleTap(start);
    // Runs the queued calls the double tap leaves, so the reset has happened before the drive is
    // read.
    runQueuedCalls();
    EXPECT_FLOAT_EQ(static_cast<float>(clipper->drive()->value()), defaultDrive);
}

TEST_F(AudioEditorViews, TheDSOscillatorGraphChangesShapeAcrossAndHarmonicsUpward) {
    ASSERT_NE(loadEditor(ModuleType::dsOscillator), nullptr);
    auto* oscillator = model<DSOscillatorModuleViewModel>();
    QQuickItem* graph = item("graph");
    ASSERT_NE(graph, nullptr);
    // The graph is 196 × 124 points.
    EXPECT_NEAR(graph->width(), 12.25 * 16, 0.01);
    EXPECT_NEAR(graph->height(), 7.75 * 16, 0.01);
    set(oscillator->shape(), 0.2);
    set(oscillator->harmonics(), 0.5);
    drag(centre(graph), {48, 0});
    // 48 points right adds 0.5 to the shape, so its full range spans 96 points in this view; the
    // harmonics stay unchanged.
    EXPECT_NEAR(oscillator->shape()->value(), 0.7, 1e-6);
    EXPECT_NEAR(oscillator->harmonics()->value(), 0.5, 1e-6);
    // 192 points up would add far more than the 0.5 left, so the harmonics stop at 1.0.
    drag(centre(graph), {0, -192});
    EXPECT_EQ(oscillator->harmonics()->value(), 1.0);
    EXPECT_NEAR(oscillator->shape()->value(), 0.7, 1e-6);
}

TEST_F(AudioEditorViews, TheDegraderGraphChangesClockAcrossAndBitsUpward) {
    // The Degrader's graph is built without a module: two numeric parameters from 0 to 1, whose
    // third value is what the double tap restores (0.6 and 0.9).
    auto clockParameter = makeNumericParameter(ParameterUnit::hertz, 0.0f, 1.0f, 0.6f, 1, "Clock");
    auto bitsParameter = makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.9f, 2, "Bits");
    AUParameterViewModel clock, bits;
    clock.setParameter(clockParameter);
    bits.setParameter(bitsParameter);
    // The data lambda always returns the same record, so the drawn curve depends only on it and on
    // degraderGraphValue.
    FunctionGraphViewModel<DegraderModuleData> curve(
        [] {
            return DegraderModuleData{0.01, 15, 1.0};
        },
        [](const DegraderModuleData& data, double x, double) {
            return degraderGraphValue(data, x);
        });
    // The view is loaded directly with its graph model and both parameters as initial properties;
    // `curve`, `clock` and `bits` must outlive it.
    QQuickItem* graph = load("import Vemo.AudioEditors\nDegraderGraphView {}", {300, 200},
                             {{"viewModel", QVariant::fromValue(&curve)},
                              {"clock", QVariant::fromValue(&clock)},
                              {"bits", QVariant::fromValue(&bits)}});
    ASSERT_NE(graph, nullptr);
    frames();
    // 14 u plus 16 points is 240 wide; 10 u plus 16 is 176 high.
    EXPECT_NEAR(graph->implicitWidth(), 14 * 16 + 16, 0.01);
    EXPECT_NEAR(graph->implicitHeight(), 10 * 16 + 16, 0.01);
    // 225 is 14 × 16 = 224 spans plus one, as in the Clipper's plot.
    EXPECT_EQ(curve.points().size(), 225u);
    set(&clock, 0.2);
    set(&bits, 0.2);
    drag({150, 100}, {80, 0});
    // 80 points right adds 0.5 to the clock, so its full range spans 160 points; bits stay at 0.2.
    EXPECT_NEAR(clock.value(), 0.7, 1e-6);
    EXPECT_NEAR(bits.value(), 0.2, 1e-6);
    drag({150, 100}, {0, 48});
    // 48 points down takes bits from 0.2 to their lower bound 0.0.
    EXPECT_EQ(bits.value(), 0.0);
    // One double tap at the centre restores both parameters to their defaults.
    doubleTap({150, 100});
    runQueuedCalls();
    EXPECT_FLOAT_EQ(static_cast<float>(clock.value()), 0.6f);
    EXPECT_FLOAT_EQ(static_cast<float>(bits.value()), 0.9f);
}

TEST_F(AudioEditorViews, TheCompressorPadDragsRelativelyAndThePeakResets) {
    ASSERT_NE(loadEditor(ModuleType::compressor, {900, 700}), nullptr);
    auto* compressor = model<CompressorModuleViewModel>();
    QQuickItem* pad = item("pad");
    ASSERT_NE(pad, nullptr);
    // 9.75 u is 156 points.
    EXPECT_EQ(pad->width(), 9.75 * 16);
    set(compressor->threshold(), 0.5);
    set(compressor->ratio(), 0.5);
    // The drag starts off centre at (20, 130) in pad coordinates; each value moves by the drag's
    // distance rather than jumping to the touch: 39 / 156 adds 0.25 to both.
    drag(pad->mapToScene({20, 130}), {39, -39});
    EXPECT_NEAR(compressor->threshold()->value(), 0.75, 1e-6);
    EXPECT_NEAR(compressor->ratio()->value(), 0.75, 1e-6);
    // A drag of 150 points either way is more than the 0.75 left, so both stop at 0.0.
    drag(pad->mapToScene({20, 130}), {-150, 150}); // beyond the pad: clamped
    EXPECT_EQ(compressor->threshold()->value(), 0.0);
    EXPECT_EQ(compressor->ratio()->value(), 0.0);

    // Records every write to the gain-reduction reset parameter from here on.
    WriteRecorder resets(compressor->gainReductionReset()->parameter());
    QQuickItem* meter = item("meter");
    ASSERT_NE(meter, nullptr);
    frames();
    // Looks for the button inside the meter item only.
    QQuickItem* peak = item("resetButton", meter);
    ASSERT_NE(peak, nullptr);
    EXPECT_EQ(item("peak", meter)->property("text").toString(), "0.00");
    click(centre(peak));
    click(centre(peak));
    // Two quick clicks give two writes, so each click on the peak reset writes.
    EXPECT_EQ(resets.writes.size(), 2u);
}

TEST_F(AudioEditorViews, TheMetersSitAtTheKernelsValues) {
    ASSERT_NE(loadEditor(ModuleType::correlation), nullptr);
    frames();
    QQuickItem* scale = item("scale");
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->width(), 1.25 * 16);
    // The scale is 20 × 248 points.
    EXPECT_EQ(scale->height(), 15.5 * 16);
    QQuickItem* indicator = item("indicator");
    EXPECT_TRUE(indicator->isVisible());
    // The indicator's centre sits at half the scale's height, 124 points, within half a point.
    EXPECT_NEAR(indicator->y() + indicator->height() / 2, scale->height() / 2, 0.5);

    // A second editor is loaded in the same test, so the correlation's items above are not used
    // after this.
    ASSERT_NE(loadEditor(ModuleType::dcBlocker), nullptr);
    frames();
    QQuickItem* picture = item("dcOffset");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 5.375 * 16);
    EXPECT_EQ(picture->height(), 7 * 16);
    QQuickItem* level = item("dcLevel");
    // The level line's centre sits at half the 112-point picture, 56 points, within half a point.
    EXPECT_NEAR(level->y() + level->height() / 2, picture->height() / 2, 0.5); // on a pixel
}

} // namespace
} // namespace vemo::test
