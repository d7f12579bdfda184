// What an intensity dial draws: the half rings of the capsule's outline, trimmed to the
// intensity's magnitude on its side, and the stretch the modulation moves it by.

#include "VemoLibrary/controls/HalfRing.h"
#include "VemoLibrary/controls/IntensityDialRings.h"
#include "VemoLibrary/controls/ModulationRing.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QSignalSpy>

#include <cmath>
#include <numbers>

namespace vemo::test {
namespace {

// In these cases magnitude is |2v − 1| and side its sign, with zero counted positive; low and high
// span that intensity and the intensity after adding 2m, both measured on that side, and over is
// how far low falls below zero.
TEST(ModulationRing, MagnitudeSideAndModulatedStretch) {
    struct Case {
        double v, m;
        double magnitude, side, low, high, over;
    };
    // 0.75, −0.5: intensity 0.5, plus 2 × −0.5 gives −0.5, so the stretch covers half of each half
    // ring and over is 0.5.
    const Case cases[] = {
        {0.75, -0.5, 0.5, 1, -0.5, 0.5, 0.5}, // crosses zero: half of each half ring
        {0.5, 0.25, 0.0, 1, 0.0, 0.5, 0.0},   // zero intensity, positive modulation
        {0.5, -0.25, 0.0, 1, -0.5, 0.0, 0.5}, // ... negative: only the other side
        {1.0, 0.0, 1.0, 1, 1.0, 1.0, 0.0},      {0.0, 0.0, 1.0, -1, 1.0, 1.0, 0.0},
        {0.25, 0.125, 0.5, -1, 0.25, 0.5, 0.0}, // a raise shrinks a negative intensity
        {0.9, 0.3, 0.8, 1, 0.8, 1.4, 0.0},
    };
    for (const Case& c : cases) {
        const ModulationRing r = ModulationRing::of(c.v, c.m);
        const std::string name = std::to_string(c.v) + ", " + std::to_string(c.m);
        EXPECT_NEAR(r.magnitude, c.magnitude, 1e-12) << name;
        EXPECT_EQ(r.side, c.side) << name;
        EXPECT_NEAR(r.low, c.low, 1e-12) << name;
        EXPECT_NEAR(r.high, c.high, 1e-12) << name;
        EXPECT_NEAR(r.over, c.over, 1e-12) << name;
    }
}

/// The half ring of a 80 x 28 capsule: 26 straight on top, a half circle of radius 14, 26 back.
const QRectF capsule(0, 0, 80, 28);
constexpr double radius = 14;
// 26 + 14π + 26 ≈ 95.98 points along the half ring.
const double length = 2 * 26 + std::numbers::pi * radius;

TEST(HalfRing, RunsFromTheTopCentreAroundTheRightEndToTheBottomCentre) {
    const HalfRing ring{radius};
    // Trims are fractions of that length from the top centre, around the right end, to the bottom
    // centre.
    const QPolygonF whole = ring.trimmed(capsule, 0, 1, false);
    EXPECT_EQ(whole.front(), QPointF(40, 0));
    EXPECT_NEAR(whole.back().x(), 40, 1e-9);
    EXPECT_NEAR(whole.back().y(), 28, 1e-9);
    double maxX = 0;
    for (const QPointF& p : whole) maxX = std::max(maxX, p.x());
    EXPECT_NEAR(maxX, 80, 1e-9) << "reaches the right end";

    // The path is symmetric, so its middle, 0.5, is the rightmost point of the rounded end, (80,
    // 14); mirroring reflects it to (0, 14).
    const QPointF half = ring.trimmed(capsule, 0, 0.5, false).back();
    EXPECT_NEAR(half.x(), 80, 1e-9) << "half the way is the middle of the rounded end";
    EXPECT_NEAR(half.y(), 14, 1e-9);
    const QPointF mirrored = ring.trimmed(capsule, 0, 0.5, true).back();
    EXPECT_NEAR(mirrored.x(), 0, 1e-9);
    EXPECT_NEAR(mirrored.y(), 14, 1e-9);

    // 13 points of length stay on the straight top, so the run is just (40, 0) to (53, 0).
    const QPolygonF straight = ring.trimmed(capsule, 0, 13 / length, false);
    EXPECT_EQ(straight, QPolygonF({QPointF(40, 0), QPointF(53, 0)}));
    // Equal trims draw nothing, and trims outside 0 to 1 are clamped before use.
    EXPECT_TRUE(ring.trimmed(capsule, 0.5, 0.5, false).isEmpty());
    EXPECT_TRUE(ring.trimmed(capsule, -1, 0, false).isEmpty()) << "trims clamp to 0 ... 1";
    EXPECT_EQ(ring.trimmed(capsule, -0.5, 2, false), whole);
}

TEST(IntensityDialRings, DrawTheValueAndTheModulationOnTheirSides) {
    const auto parameter =
        makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.5f, 1, "Intensity 1");
    AUParameterViewModel intensity;
    intensity.setParameter(parameter);
    // 0.75 with modulation −0.5 is the first ModulationRing case, so both halves carry part of the
    // modulation.
    parameter->setValue(0.75f);
    runQueuedCalls();
    double modulation = -0.5;
    intensity.setModulationUIValueProvider([&] { return modulation; });

    IntensityDialRings rings;
    rings.setParameter(&intensity);
    EXPECT_DOUBLE_EQ(rings.dialWidth(), 80);
    EXPECT_DOUBLE_EQ(rings.capsuleHeight(), 28);
    // The ring rectangle insets the 80 × 28 capsule by half a point on each edge.
    EXPECT_EQ(rings.ringRect(), QRectF(0.5, 0.5, 79, 27));
    QSignalSpy modulated(&rings, &IntensityDialRings::modulationRingChanged);
    // pullModulation announces only a changed ring, so a second pull with the same modulation
    // emits nothing.
    rings.pullModulation();
    EXPECT_EQ(modulated.count(), 1);
    rings.pullModulation();
    EXPECT_EQ(modulated.count(), 1) << "only a change is announced";

    const QRectF r = rings.ringRect();
    const QList<QPolygonF> value = rings.valueRuns();
    ASSERT_EQ(value.size(), 1);
    // Intensity 0.5 fills half the right half ring, ending at the rightmost point at mid height.
    EXPECT_NEAR(value[0].back().x(), r.right(), 1e-9) << "half of the right half ring";
    EXPECT_NEAR(value[0].back().y(), r.center().y(), 1e-9);

    const QList<QPolygonF> runs = rings.modulationRuns();
    // The first run covers the right side; the second is the part below zero, mirrored onto the
    // left half.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].front(), QPointF(r.center().x(), r.top())) << "from the top centre";
    EXPECT_NEAR(runs[0].back().x(), r.right(), 1e-9);
    EXPECT_NEAR(runs[1].back().x(), r.left(), 1e-9) << "and mirrored, half the left";
    EXPECT_NEAR(runs[1].back().y(), r.center().y(), 1e-9);

    // 0.5 is zero intensity, so the value ring is empty; a NaN modulation then empties the
    // modulation runs.
    parameter->setValue(0.5f);
    runQueuedCalls();
    EXPECT_TRUE(rings.valueRuns().isEmpty()) << "zero intensity draws no value ring";
    modulation = std::nan("");
    rings.pullModulation();
    EXPECT_TRUE(rings.modulationRuns().isEmpty()) << "no modulation that is not a number";
}

} // namespace
} // namespace vemo::test
