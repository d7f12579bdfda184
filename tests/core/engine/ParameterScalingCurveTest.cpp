// The scaling curves are written once for both value types: the engine's double results and the
// model's float results must stay exactly those of the two forms they replaced.

#include "core/engine/ParameterScalingCurve.h"

#include "tests/support/ScalingCurveReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace vemo {
namespace {

namespace reference = test::reference;
using test::allCurves;
using test::bitsOf;
using test::sampleValues;

TEST(ParameterScalingCurve, DoubleCurvesGiveTheEnginesResultsBitForBit) {
    const auto values = sampleValues<double>();
    for (ParameterScalingCurve curve : allCurves())
        for (double v : values) {
            EXPECT_EQ(bitsOf(curvedValue(curve, v)), bitsOf(reference::curvedDouble(curve, v)))
                << "curve " << static_cast<int64_t>(curve) << ", x = " << v;
            EXPECT_EQ(bitsOf(uncurvedValue(curve, v)), bitsOf(reference::uncurvedDouble(curve, v)))
                << "curve " << static_cast<int64_t>(curve) << ", y = " << v;
        }
}

TEST(ParameterScalingCurve, FloatCurvesGiveTheModelsResultsBitForBit) {
    const auto values = sampleValues<float>();
    for (ParameterScalingCurve curve : allCurves())
        for (float v : values) {
            EXPECT_EQ(bitsOf(curvedValue(curve, v)), bitsOf(reference::curvedFloat(curve, v)))
                << "curve " << static_cast<int64_t>(curve) << ", x = " << v;
            if (curve == ParameterScalingCurve::stepped) continue;
            EXPECT_EQ(bitsOf(uncurvedValue(curve, v)), bitsOf(reference::uncurvedFloat(curve, v)))
                << "curve " << static_cast<int64_t>(curve) << ", y = " << v;
        }
}

TEST(ParameterScalingCurve, FloatCurvesStayInSinglePrecision) {
    // A float goes through the float functions (logf, cbrtf...), not through double and back:
    // the model's numbers round as the model's did.
    static_assert(
        std::is_same_v<decltype(curvedValue(ParameterScalingCurve::cubeRoot, 1.0f)), float>);
    static_assert(
        std::is_same_v<decltype(uncurvedValue(ParameterScalingCurve::cube, 1.0f)), float>);
    static_assert(
        std::is_same_v<decltype(curvedValue(ParameterScalingCurve::cubeRoot, 1.0)), double>);
    const float x = 1234.5678f;
    EXPECT_EQ(bitsOf(curvedValue(ParameterScalingCurve::cubeRoot, x)), bitsOf(std::cbrt(x)));
    EXPECT_EQ(bitsOf(uncurvedValue(ParameterScalingCurve::exponential, x)), bitsOf(std::log(x)));
}

} // namespace
} // namespace vemo
