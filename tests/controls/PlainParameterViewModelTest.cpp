/*
 * Tests a parameter view model that keeps a plain value range but shows a 0 to 1 position, where
 * position = (plain − min) / (max − min). Gestures, typed text, menu values and resets each hand a
 * plain value back to the callback. Local updates are ignored. The fixture records every callback
 * value in `calls`, in order.
 */
#include "VemoLibrary/controls/PlainParameterViewModel.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QSignalSpy>

namespace vemo::test {
namespace {

/// The keyboard's velocity: 1 to 127 through the integer formatter.
class PlainParameterViewModelTest : public ::testing::Test {
protected:
    // The default 100 in the range 1…127 sits at position (100 − 1) / (127 − 1) = 99/126, which
    // the first test expects.
    PlainParameterViewModel velocity{"Velocity",
                                     100.0,
                                     1.0,
                                     127.0,
                                     integerFormatter(),
                                     [this](double v) { calls.push_back(v); }};
    // The model's callback appends each plain value here in order, so tests clear it to count only
    // their own calls.
    std::vector<double> calls;
};

TEST_F(PlainParameterViewModelTest, StartsAtItsNormalisedDefaultWithoutCallingBack) {
    EXPECT_DOUBLE_EQ(velocity.value(), 99.0 / 126.0);
    EXPECT_DOUBLE_EQ(velocity.defaultValue(), 99.0 / 126.0);
    EXPECT_EQ(velocity.displayValue(), "100");
    EXPECT_EQ(velocity.displayName(), "Velocity");
    EXPECT_EQ(velocity.shortName(), "Velocity");
    EXPECT_FALSE(velocity.isZeroSymmetrical());
    EXPECT_FALSE(velocity.hasParameterAssociated());
    EXPECT_FALSE(velocity.isModulationAvailable());
    EXPECT_EQ(velocity.modulationUIValue(), 0.0);
    EXPECT_FALSE(velocity.stepSize());
    EXPECT_TRUE(calls.empty());
}

TEST_F(PlainParameterViewModelTest, AGestureCallsBackWithThePlainValue) {
    QSignalSpy text(&velocity, &ParameterViewModel::displayValueChanged);
    velocity.updateFromGesture(ParameterGestureEvent::began());
    EXPECT_TRUE(velocity.isUpdatingViaUI());
    // Position 0.5 maps to 1 + 0.5 × 126 = 64, which is both the value passed to the callback and,
    // through the integer formatter, the displayed text.
    velocity.updateFromGesture(ParameterGestureEvent::changed(0.5));
    velocity.updateFromGesture(ParameterGestureEvent::ended());
    EXPECT_FALSE(velocity.isUpdatingViaUI());
    EXPECT_EQ(calls, std::vector<double>{64.0});
    EXPECT_EQ(velocity.displayValue(), "64");
    // Only the change step alters the text, so the whole began/changed/ended gesture announces one
    // text change.
    EXPECT_EQ(text.count(), 1);

    velocity.resetToDefault();
    EXPECT_DOUBLE_EQ(velocity.value(), 99.0 / 126.0);
    // A reset calls back with the plain default 100, not with its position.
    EXPECT_EQ(calls.back(), 100.0);
}

TEST_F(PlainParameterViewModelTest, TypedTextIsAPlainNumberClampedToTheRange) {
    struct Case {
        const char* text;
        std::optional<double> callback;
    };
    // Out-of-range numbers clamp (500 to 127, −3 to 1) and fractions pass unrounded. Text with
    // spaces, exponent notation, "inf" or letters is rejected and leaves both the value and the
    // callback untouched.
    const Case cases[] = {{"500", 127.0},        {"abc", std::nullopt}, {" 12", std::nullopt},
                          {"12 ", std::nullopt}, {"-3", 1.0},           {"64.5", 64.5},
                          {"1e2", std::nullopt}, {"inf", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        calls.clear();
        // The reset puts the value back at the default so rejected cases can check it stayed
        // there. The second clear drops the reset's own callback.
        velocity.resetToDefault();
        calls.clear();
        velocity.setValueFromText(c.text);
        if (c.callback) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_DOUBLE_EQ(calls[0], *c.callback);
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_DOUBLE_EQ(velocity.value(), 99.0 / 126.0);
        }
    }
    velocity.setValueFromText("500");
    // 500 clamps to the top of the range, which is position exactly 1.
    EXPECT_EQ(velocity.value(), 1.0);
}

TEST_F(PlainParameterViewModelTest, MenuValuesAreClampedAndLocalUpdatesIgnored) {
    // setParameterValue takes a plain value: 0 clamps to the minimum 1, which is position 0 and
    // calls back with 1.
    velocity.setParameterValue(0.0);
    EXPECT_EQ(velocity.value(), 0.0);
    EXPECT_EQ(calls.back(), 1.0);
    // Local value and gesture events change neither the position nor the UI-updating flag.
    velocity.updateLocally(ParameterValueEvent::ofValue(0.7));
    velocity.updateLocally(ParameterValueEvent::began());
    EXPECT_EQ(velocity.value(), 0.0);
    EXPECT_FALSE(velocity.isUpdatingViaUI());

    // Menu strings parse like typed text: "x" is dropped and "12" becomes the plain value 12 with
    // its own text.
    const auto items = velocity.formattedValueStrings({"12", "x"});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], (ParameterValueItem{12.0, "12"}));
}

TEST(PlainParameterViewModel, IsZeroSymmetricalOverASymmetricRange) {
    // In the range −1…1 the default 0 sits at (0 + 1) / 2 = 0.5, and the range counts as
    // zero-symmetrical.
    PlainParameterViewModel bend("Bend", 0.0, -1.0, 1.0, twoDecimalsFormatter(), {});
    EXPECT_TRUE(bend.isZeroSymmetrical());
    EXPECT_EQ(bend.value(), 0.5);
}

TEST(PlainParameterViewModel, AnEmptyRangeHasEveryValueAtPositionZero) {
    std::vector<double> calls;
    // With min equal to max every position reads 0. Each gesture or typed value calls back with
    // the only plain value, 5, even 0.8 or "9".
    PlainParameterViewModel fixed("Fixed", 5.0, 5.0, 5.0, integerFormatter(),
                                  [&](double v) { calls.push_back(v); });
    EXPECT_EQ(fixed.value(), 0.0);
    EXPECT_EQ(fixed.displayValue(), "5");
    fixed.updateFromGesture(ParameterGestureEvent::changed(0.8));
    fixed.setValueFromText("9");
    EXPECT_EQ(calls, (std::vector<double>{5.0, 5.0}));
}

} // namespace
} // namespace vemo::test
