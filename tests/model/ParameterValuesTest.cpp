/*
 * Tests how parameter values move between the engine's real units and the normalized 0...1 range,
 * using the shared scaling curves. Then it tests how published parameters show those values as
 * text, read typed text back, and save and restore state strings. The helper functions build each
 * parameter through ParameterModel::makeParameter, which is the same path the library uses. Some
 * checks repeat under a German locale to show which text follows the locale: display text does,
 * while typed text and state text do not. The scaling checks compare bit for bit against a
 * reference copy of the curves. A random sweep checks round trips.
 */
#include "VemoLibrary/model/ParameterValues.h"
#include "VemoLibrary/model/ParameterModel.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "tests/model/LocaleGuard.h"

#include "tests/model/QtPrinters.h"
#include "tests/support/ScalingCurveReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace vemo {
namespace {

using test::LocaleGuard;
using C = ParameterScalingCurve;
using U = ParameterUnit;

// A hair space separates every number from its unit in display text, and both sides of the ratio
// colon.
const QString H = QStringLiteral("\u200A"); // hair space
const QString M = QStringLiteral("\u2212"); // minus sign
const QString ratioSuffix = H + ":" + H + "1";
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// The default is given in real units and stored normalized. With a -1...1 linear range, a default
// of 0.5 is stored as 0.75.
std::shared_ptr<AUParameter> numericParameter(U unit, float min, float max, C curve,
                                              float defaultReal = 0.0f) {
    ParameterModel model;
    model.address = 0x1'0000'0001;
    model.identifier = "Value";
    model.name = "Value";
    model.defaultValue = normalizeValue(defaultReal, curve, min, max);
    model.isRampable = true;
    model.valueFormat = NumericValueFormat{curve, min, max, unit};
    return model.makeParameter();
}

// A list parameter stores its default as a raw index, not normalized, because list values are
// indices.
std::shared_ptr<AUParameter> listParameter(QStringList items, AUValue defaultIndex) {
    ParameterModel model;
    model.address = 0x1'0000'0002;
    model.identifier = "Mode";
    model.name = "Mode";
    model.defaultValue = defaultIndex;
    model.valueFormat = ListValueFormat{std::move(items)};
    return model.makeParameter();
}

TEST(ParameterValues, ScalingThroughEveryCurve) {
    struct Case {
        C curve;
        float min, max, value, normalized;
    };
    // Worked rows. Linear on -24...24: (0 + 24) / 48 gives 0.5. Stepped on 0...10: 3.5 rounds to
    // 4, and 4 / 10 gives 0.4. Stepped on -5...5: -2.5 rounds away from zero to -3, and 2 / 10
    // gives 0.2. Logarithmic on 1...100: log 10 / log 100 gives 0.5. Square on 0...2: (√2 / 2)²
    // gives 0.5. Out-of-range values clamp, and NaN, unknown curves, empty ranges and a log range
    // starting at 0 all give 0.
    const Case cases[] = {
        {C::linear, -24, 24, -24, 0.0f},
        {C::linear, -24, 24, 0, 0.5f},
        {C::linear, -24, 24, 30, 1.0f},
        {C::linear, -24, 24, nan, 0.0f},
        {C::stepped, 0, 10, 3.5f, 0.4f},
        {C::linearIntegerSteps, 0, 10, 3.5f, 0.4f},
        {C::stepped, -5, 5, -2.5f, 0.2f}, // halves away from zero
        {C::logarithmic, 1, 100, 10, 0.5f},
        {C::squareRoot, 0, 4, 1, 0.5f},
        {C::square, 0, 2, std::sqrt(2.0f), 0.5f},
        {C::cube, 0, 1, 0.5f, 0.125f},
        {C::cubeRoot, 0, 8, 1, 0.5f},
        {C::exponential, 0, 1, 0.0f, 0.0f},
        {static_cast<C>(9), 0, 1, 0.5f, 0.0f}, // unknown curve
        {C::linear, 3, 3, 3, 0.0f},            // empty range
        {C::logarithmic, 0, 10, 5, 0.0f},      // log of 0: nothing sensible, nothing non-finite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "curve " << static_cast<int>(c.curve) << " range "
                                        << c.min << "..." << c.max << " value " << c.value);
        EXPECT_NEAR(normalizeValue(c.value, c.curve, c.min, c.max), c.normalized, 1e-6f);
    }
    // 0.34 on 0...10 is 3.4, which the stepped curve rounds down to 3. NaN and values above 1
    // clamp to the range ends.
    EXPECT_EQ(unnormalizeValue(0.34f, C::stepped, 0, 10), 3.0f);
    EXPECT_EQ(unnormalizeValue(nan, C::linear, -1, 1), -1.0f);
    EXPECT_EQ(unnormalizeValue(2.0f, C::linear, -1, 1), 1.0f);
    EXPECT_EQ(unnormalizeValue(0.5f, static_cast<C>(-1), 2, 4), 2.0f);
    EXPECT_EQ(unnormalizeValue(0.5f, C::logarithmic, 0, 10), 0.0f);
    // In single precision the top of a logarithmic range lands just above it.
    EXPECT_GT(unnormalizeValue(1.0f, C::logarithmic, 1, 50), 50.0f);
}

// normalizeValue and unnormalizeValue must match test::reference bit for bit in both directions,
// for every curve, range and sample value. This includes the empty (5, 5), reversed (10, 0) and
// unloggable ranges. Any change to the arithmetic order shows up here even when the result is only
// off by one bit.
TEST(ParameterValues, ScalingGivesTheSameFloatsAsBeforeTheCurvesWereShared) {
    // Every curve over the ranges the modules use (and empty, reversed and unloggable ones),
    // both ways, bit for bit against the model's own single-precision form.
    struct Range {
        float min, max;
    };
    const Range ranges[] = {{0, 1},         {-1, 1},         {-24, 24},    {0, 12},  {1, 16},
                            {19.5f, 19968}, {0.02f, 20.48f}, {0.001f, 10}, {0, 100}, {-5, 5},
                            {5, 5},         {10, 0},         {-1, 0}};
    const auto values = test::sampleValues<float>();
    for (C curve : test::allCurves())
        for (const Range& r : ranges)
            for (float v : values) {
                // Comparing bit patterns instead of values makes -0.0 differ from 0.0, and lets
                // NaN match NaN.
                EXPECT_EQ(test::bitsOf(normalizeValue(v, curve, r.min, r.max)),
                          test::bitsOf(test::reference::normalizeFloat(v, curve, r.min, r.max)))
                    << "curve " << static_cast<int64_t>(curve) << " over " << r.min << "..."
                    << r.max << ", value " << v;
                EXPECT_EQ(test::bitsOf(unnormalizeValue(v, curve, r.min, r.max)),
                          test::bitsOf(test::reference::unnormalizeFloat(v, curve, r.min, r.max)))
                    << "curve " << static_cast<int64_t>(curve) << " over " << r.min << "..."
                    << r.max << ", normalised " << v;
            }
}

// The fixed seed makes the 300 random cases per curve the same on every run, so a failure can be
// reproduced.
TEST(ParameterValues, ScalingRoundTripsAndStaysInRange) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (C curve : {C::linear, C::logarithmic, C::cubeRoot, C::squareRoot, C::square, C::cube,
                    C::exponential}) {
        for (int i = 0; i < 300; ++i) {
            // For logarithmic ranges min is kept at 0.01 or above, because log of 0 has no
            // sensible value. Every max is at least 0.5 above min, so no range is empty.
            const float min = curve == C::logarithmic ? 0.01f + unit(random) : unit(random);
            const float max = min + 0.5f + 10.0f * unit(random);
            const float n = unit(random);
            const float v = unnormalizeValue(n, curve, min, max);
            SCOPED_TRACE(testing::Message() << "curve " << static_cast<int>(curve) << " " << min
                                            << "..." << max << " n " << n);
            ASSERT_TRUE(std::isfinite(v));
            // The bounds allow a relative slack of 1e-5, since single precision can land just
            // outside the range, as the logarithmic case in the previous test shows.
            ASSERT_GE(v, min * (1 - 1e-5f));
            ASSERT_LE(v, max * (1 + 1e-5f));
            // 2e-3 is the allowed round-trip error in normalized units, for curves whose slope is
            // steep near one end.
            ASSERT_NEAR(normalizeValue(v, curve, min, max), n, 2e-3f);
        }
    }
}

// Each row gives a value in real units. It is normalized first, because stringFromValue takes
// normalized values. The rows pin the unit rules: a plus sign when the range goes below zero
// (cents on -100...100 gives "+12", on 0...100 gives "50"), a switch to kHz at 1000 Hz, and
// seconds below 1 shown in ms. Other rules are ∞ at the top of decimalWithInfinity and ratio
// ranges, "Free" at a full oscillator phase, and named sync offsets at 1.5 and 2/3.
TEST(ParameterValues, DisplayTextOfEveryUnit) {
    const LocaleGuard locale(LocaleGuard::english());
    struct Case {
        U unit;
        float min, max;
        C curve;
        float value; // in the parameter's own unit
        QString text;
    };
    const float third = 2.0f / 3.0f;
    const Case cases[] = {
        {U::cents, -100, 100, C::linear, 12.4f, "+12" + H + "c"},
        {U::cents, 0, 100, C::linear, 50, "50" + H + "c"},
        {U::decibels, -60, 12, C::linear, -6, M + "6.00" + H + "dB"},
        {U::decibels, -60, 12, C::linear, 0, "0.00" + H + "dB"},
        {U::decibels, 0, 12, C::linear, 6, "6.00" + H + "dB"},
        {U::decimal, 0, 10, C::linear, 2.5f, "2.50"},
        {U::decimal, -1, 1, C::linear, 0.5f, "+0.50"},
        {U::decimal, 0, 1, C::square, 0.5f, "0.50"},
        {U::decimalWithInfinity, 0, 100, C::linear, 100, "\u221E"},
        {U::decimalWithInfinity, 0, 100, C::linear, 50, "50.0"},
        {U::decimalWithInfinity, -10, 10, C::linear, 10, "+\u221E"},
        {U::hertz, 0, 20000, C::linear, 440, "440" + H + "Hz"},
        {U::hertz, 0, 20000, C::linear, 1000, "1.00" + H + "kHz"},
        {U::hertz, 0, 20000, C::linear, 0.5f, "0.50" + H + "Hz"},
        {U::hertz, 20, 20000, C::logarithmic, 12345, "12.3" + H + "kHz"},
        {U::integer, 0, 10, C::stepped, 3, "3"},
        {U::integerWithPlus, -12, 12, C::stepped, 0, "0"},
        {U::integerWithPlus, -12, 12, C::stepped, 3, "+3"},
        {U::integerWithPlus, -12, 12, C::stepped, -3, M + "3"},
        {U::integerWithPlus, 0, 12, C::stepped, 3, "+3"},
        {U::oscillatorPhase, 0, 1, C::linear, 1, "Free"},
        {U::oscillatorPhase, 0, 1, C::linear, 0.25f, "90.0" + H + "\u00BA"},
        {U::percent, -1, 1, C::linear, 0.5f, "+50.0" + H + "%"},
        {U::percent, -1, 1, C::linear, 0, "0.00" + H + "%"},
        {U::percent, -1, 1, C::linear, -0.25f, M + "25.0" + H + "%"},
        {U::percent, 0, 1, C::linear, 0.005f, "0.50" + H + "%"},
        {U::multiplier, 0, 4, C::linear, 2, "2.00" + H + "x"},
        {U::phase, 0, 1, C::linear, 0.25f, "90.0" + H + "\u00BA"},
        {U::phase, 0, 1, C::linear, 1, "360" + H + "\u00BA"},
        {U::ratio, 1, 50, C::logarithmic, 50, "\u221E" + H + ratioSuffix},
        {U::ratio, 1, 50, C::logarithmic, 2, "2.00" + H + ratioSuffix},
        {U::ratio, 1, 20, C::linear, 4, "4.00" + H + ratioSuffix},
        {U::seconds, 0, 10, C::linear, 0.25f, "250" + H + "ms"},
        {U::seconds, 0, 10, C::linear, 1.5f, "1.50" + H + "s"},
        {U::seconds, 0, 10, C::linear, 0.0005f, "0.50" + H + "ms"},
        {U::semitones, -24, 24, C::stepped, 7, "+7" + H + "s"},
        {U::semitones, 0, 24, C::stepped, 7, "7" + H + "s"},
        {U::semitonesDecimal, -24, 24, C::linear, 0.5f, "+0.50" + H + "s"},
        {U::syncOffset, 0, 2, C::linear, third, "Triplet"},
        {U::syncOffset, 0, 2, C::linear, 1.5f, "Dotted"},
        {U::syncOffset, 0, 2, C::linear, 1, "100" + H + "%"},
        {U::syncOffset, 0, 2, C::linear, 0.5f, "50.0" + H + "%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "unit " << static_cast<int>(c.unit) << " range " << c.min << "..." << c.max
                     << " curve " << static_cast<int>(c.curve) << " value " << c.value);
        // A fresh parameter per row keeps one row's current value from leaking into the next.
        const auto parameter = numericParameter(c.unit, c.min, c.max, c.curve);
        const AUValue n = normalizeValue(c.value, c.curve, c.min, c.max);
        EXPECT_EQ(parameter->stringFromValue(n), c.text);
        parameter->setValue(n); // without a value the current one
        EXPECT_EQ(parameter->stringFromValue(), c.text);
    }
}

TEST(ParameterValues, DisplayTextUsesTheLocalesDecimalSeparator) {
    const LocaleGuard locale(LocaleGuard::german());
    // 1500 Hz is shown as "1,50 kHz" here. So display text, unlike typed or state text, takes its
    // decimal separator from the locale.
    const auto parameter = numericParameter(U::hertz, 0, 20000, C::linear);
    EXPECT_EQ(parameter->stringFromValue(normalizeValue(1500, C::linear, 0, 20000)),
              "1,50" + H + "kHz");
}

TEST(ParameterValues, TypedTextToValue) {
    const LocaleGuard locale(LocaleGuard::german()); // typed text reads "." whatever the locale
    struct Case {
        U unit;
        float min, max;
        C curve;
        QString text;
        float value; // the value it should read as, in the parameter's own unit
    };
    // Text that cannot be read gives back the parameter's default. The default is set to 7 in real
    // units so it stands apart from every valid reading.
    const float fallback = 7.0f; // the default, in the unit
    // The rows pin the reading rules. Unit words are matched in any case. A bare number for
    // seconds is read as ms (250 gives 0.25 s). Percent and phase text are read in display units
    // (50 gives 0.5, 90 gives 0.25 turn, 360 wraps to 0 for oscillator phase). Out-of-range
    // numbers clamp, and integers drop their fraction.
    const Case cases[] = {
        {U::seconds, 0, 10, C::linear, "250", 0.25f},
        {U::seconds, 0, 10, C::linear, "2 s", 2.0f},
        {U::seconds, 0, 10, C::linear, "2 S", 2.0f},
        {U::seconds, 0, 10, C::linear, "2 ms", 0.002f},
        {U::seconds, 0, 10, C::linear, "2 min", 0.002f},
        {U::hertz, 20, 20000, C::linear, "1,5 kHz", 1500},
        {U::hertz, 20, 20000, C::linear, "1.5k", 1500},
        {U::hertz, 20, 20000, C::linear, "440 Hz", 440},
        {U::hertz, 20, 20000, C::linear, "Dotted", 150},
        {U::decibels, -60, 12, C::linear, "  12.5 dB \n", 12.5f},
        {U::decibels, -60, 12, C::linear, "+6", 6},
        {U::decibels, -60, 12, C::linear, "-6", -6},
        {U::decibels, -60, 12, C::linear, M + "6", fallback}, // the display's minus is not read
        {U::decibels, -60, 12, C::linear, "abc", fallback},
        {U::decibels, -60, 12, C::linear, "", fallback},
        {U::decibels, -60, 12, C::linear, "1.2.3 dB", fallback},
        {U::decibels, -60, 12, C::linear, "dB", fallback},
        {U::decibels, -60, 12, C::linear, "99", 12}, // clamped
        {U::oscillatorPhase, 0, 1, C::linear, "360", 0.0f},
        {U::oscillatorPhase, 0, 1, C::linear, "180", 0.5f},
        {U::phase, 0, 1, C::linear, "90", 0.25f},
        {U::percent, -1, 1, C::linear, "50", 0.5f},
        {U::percent, -1, 1, C::linear, "-25 %", -0.25f},
        {U::syncOffset, 0, 2, C::linear, "DOTTED", 1.5f},
        {U::syncOffset, 0, 2, C::linear, "triplet", 2.0f / 3.0f},
        {U::syncOffset, 0, 2, C::linear, "150", 1.5f},
        {U::integer, 0, 10, C::stepped, "3.4", 3},
        {U::ratio, 1, 50, C::logarithmic, "4 : 1", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << static_cast<int>(c.unit) << " text \""
                                        << c.text.toStdString() << "\"");
        const auto parameter = numericParameter(c.unit, c.min, c.max, c.curve, fallback);
        // valueFromString returns a normalized value, so the expected real value goes through the
        // same curve before the comparison.
        EXPECT_NEAR(parameter->valueFromString(c.text),
                    normalizeValue(c.value, c.curve, c.min, c.max), 1e-6f);
    }
}

// List titles match after trimming and in any case. A sharp may be written as # or ♯. Text that
// matches no title, such as "H3", gives the default index, and an empty list gives 0.
TEST(ParameterValues, TypedTextOfLists) {
    const auto onOff = listParameter({"Off", "On"}, 0);
    EXPECT_EQ(onOff->valueFromString("ON"), 1.0f);
    EXPECT_EQ(onOff->valueFromString(" off "), 0.0f);
    EXPECT_EQ(onOff->valueFromString("Maybe"), 0.0f); // the default
    const auto notes = listParameter(midiNoteNames(), 60);
    EXPECT_EQ(notes->valueFromString("C#3"), 61.0f);
    EXPECT_EQ(notes->valueFromString(QStringLiteral("c\u266F3")), 61.0f);
    EXPECT_EQ(notes->valueFromString("H3"), 60.0f);
    EXPECT_EQ(listParameter({}, 0)->valueFromString("x"), 0.0f);
}

// The value is taken as an index by dropping its fraction, so 2.9 shows "Square". An index outside
// the list, or NaN, shows an empty string.
TEST(ParameterValues, ListDisplayText) {
    const auto parameter = listParameter({"Sine", "Saw", "Square"}, 1);
    EXPECT_EQ(parameter->stringFromValue(), "Saw");
    EXPECT_EQ(parameter->stringFromValue(2.9f), "Square");
    EXPECT_EQ(parameter->stringFromValue(7.0f), "");
    EXPECT_EQ(parameter->stringFromValue(-1.0f), "");
    EXPECT_EQ(parameter->stringFromValue(nan), "");
}

// State text is the shortest text that reads back to the same float bits. Whole values keep a
// ".0". An exponent is used for small values like 1e-05 and for 2^24 (16777216), while 16777215
// stays fixed.
TEST(ParameterValues, StateTextOfFloats) {
    const std::pair<float, QString> written[] = {
        {440.0f, "440.0"},
        {0.5f, "0.5"},
        {1e-5f, "1e-05"},
        {1e-4f, "0.0001"},
        {16777216.0f, "1.6777216e+07"},
        {16777215.0f, "16777215.0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {123456.7f, "123456.7"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {nan, "nan"},
    };
    for (const auto& [value, text] : written) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(floatStateText(value), text);
        const auto back = floatFromStateText(text);
        // Every written string must read back. NaN is compared with isnan because NaN never
        // compares equal, and the rest by bits so -0.0 stays negative.
        ASSERT_TRUE(back.has_value());
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(*back));
        else
            EXPECT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(value));
    }
    // Reading is strict: any surrounding whitespace, unit, hex form, comma or doubled sign is
    // refused. A value beyond float range, like 1e50, is refused too.
    const std::pair<const char*, std::optional<float>> read[] = {
        {"+1.5", 1.5f},
        {"440", 440.0f},
        {"1E3", 1000.0f},
        {" 440", std::nullopt},
        {"440.0 Hz", std::nullopt},
        {"440 ", std::nullopt},
        {"0x1p3", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"1,5", std::nullopt},
        {"1e50", std::nullopt},
    };
    for (const auto& [text, value] : read) {
        SCOPED_TRACE(text);
        EXPECT_EQ(floatFromStateText(QString::fromLatin1(text)), value);
    }
}

// Under the German locale, state text still writes and reads a point, so saved state is the same
// on every system.
TEST(ParameterValues, StateTextRoundTripsThroughParameters) {
    const LocaleGuard locale(LocaleGuard::german()); // state text never follows the locale
    struct Case {
        float min, max;
        C curve;
        QString text;
    };
    const Case cases[] = {
        {0, 1000, C::linear, "440.0"},
        {0, 1, C::linear, "0.5"},
        {0, 1, C::linear, "1e-05"},
        {-12, 12, C::stepped, "-3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto parameter = numericParameter(U::hertz, c.min, c.max, c.curve);
        EXPECT_TRUE(parameter->setStateValue(c.text));
        EXPECT_EQ(parameter->stateValue(), c.text);
    }
    const auto parameter = numericParameter(U::hertz, 0, 1000, C::linear);
    parameter->setStateValue("440.0");
    // Unreadable state text leaves the current value unchanged and sets no default.
    for (const char* unreadable : {"440.0 Hz", " 440", "abc", ""}) {
        parameter->setStateValue(QString::fromLatin1(unreadable));
        EXPECT_EQ(parameter->stateValue(), "440.0") << unreadable;
    }
    // 5000 is clamped to the top of 0...1000 and written back as "1000.0".
    parameter->setStateValue("5000"); // beyond the range: clamped
    EXPECT_EQ(parameter->stateValue(), "1000.0");

    // A list's state text is its exact title. "off" does not match "Off", so the value stays on
    // "On".
    const auto list = listParameter({"Off", "On"}, 0);
    EXPECT_EQ(list->stateValue(), "Off");
    list->setStateValue("On");
    EXPECT_EQ(list->stateValue(), "On");
    list->setStateValue("off"); // exact titles only
    EXPECT_EQ(list->stateValue(), "On");
}

// A list is published as indexed over 0...count-1 with its titles. A numeric parameter is
// published as generic over normalized 0...1.
TEST(ParameterModel, PublishedListAndNumericParameters) {
    const auto list = listParameter({"Off", "On"}, 1);
    EXPECT_EQ(list->minValue(), 0.0f);
    EXPECT_EQ(list->maxValue(), 1.0f);
    EXPECT_EQ(list->unit(), AudioUnitParameterUnit::indexed);
    EXPECT_EQ(list->valueStrings(), (QStringList{"Off", "On"}));
    EXPECT_EQ(list->flags(), 0xC0200000u);
    EXPECT_EQ(list->value(), 1.0f);
    EXPECT_FALSE(list->isBipolar());
    EXPECT_FALSE(list->isSyncOffset());
    EXPECT_FALSE(list->unitName().has_value());

    const auto numeric = numericParameter(U::percent, -1, 1, C::linear, 0.5f);
    EXPECT_EQ(numeric->flags(), 0xC2200000u);
    EXPECT_EQ(numeric->unit(), AudioUnitParameterUnit::generic);
    EXPECT_EQ(numeric->maxValue(), 1.0f);
    EXPECT_FALSE(numeric->valueStrings().has_value());
    // The percent default of 0.5 on -1...1 becomes (0.5 + 1) / 2 = 0.75 after normalizing.
    EXPECT_FLOAT_EQ(numeric->value(), 0.75f); // starts at its default
    EXPECT_FLOAT_EQ(numeric->defaultValue(), 0.75f);
    // Bipolar follows a range that goes below zero: the same unit on 0...1 is not bipolar.
    EXPECT_TRUE(numeric->isBipolar());
    EXPECT_FALSE(numericParameter(U::percent, 0, 1, C::linear)->isBipolar());
    EXPECT_TRUE(numericParameter(U::syncOffset, 0, 2, C::linear)->isSyncOffset());

    ParameterModel custom;
    custom.valueFormat = NumericValueFormat{};
    // A custom implementorStringFromValueCallback takes over display text entirely, even with an
    // empty NumericValueFormat.
    custom.implementorStringFromValueCallback = [](const AUParameter&, std::optional<AUValue>) {
        return QStringLiteral("custom");
    };
    EXPECT_EQ(custom.makeParameter()->stringFromValue(), "custom");
}

// The engine keeps a parameter of the stepped curves on whole units of its range: the published
// parameter tells how many steps span it, so the plug-in's perform ports can snap as it does.
TEST(ParameterModel, ANumericParameterOnWholeStepsTellsHowManySpanItsRange) {
    // The step count is max minus min for the stepped curves: -24...24 gives 48 and 1...32 gives
    // 31. Curves without steps give nullopt.
    EXPECT_EQ(numericParameter(U::semitones, -24, 24, C::stepped)->wholeSteps(), 48.0);
    EXPECT_EQ(numericParameter(U::integer, 1, 32, C::stepped)->wholeSteps(), 31.0);
    EXPECT_EQ(numericParameter(U::cents, -50, 50, C::linearIntegerSteps)->wholeSteps(), 100.0);
    EXPECT_EQ(numericParameter(U::percent, 0, 1, C::linear)->wholeSteps(), std::nullopt);
    EXPECT_EQ(numericParameter(U::hertz, 20, 20000, C::logarithmic)->wholeSteps(), std::nullopt);
    EXPECT_EQ(numericParameter(U::integer, 3, 3, C::stepped)->wholeSteps(), std::nullopt)
        << "a range of one value has no steps";
    EXPECT_EQ(listParameter({"Off", "On"}, 1)->wholeSteps(), std::nullopt)
        << "a list keeps its indices";
}

} // namespace
} // namespace vemo
