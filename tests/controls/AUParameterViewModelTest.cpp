/*
 * Tests for parameter view models bound to AUParameter objects built by test helpers, checking
 * what binding reads (value, display text, format, name, token) and how user actions turn into
 * parameter writes. A WriteRecorder captures the touch, value and release writes, and a manual
 * clock fixes their host times. Changes coming back from a parameter, from any thread, reach the
 * view model only once runQueuedCalls drains the main loop, which is why most tests call it before
 * checking. Further cases cover rebinding and deletion with deliveries still queued, clamping of
 * list indices, step sizes, and the tidying of preset value texts into menu items.
 */
#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/model/ParameterValues.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QSignalSpy>

#include <cmath>
#include <thread>

namespace vemo::test {
namespace {

// Four items, so a list index i shows as the value i / 3: index 2 is 2/3 and index 3 is 1.
const QStringList fourModes{"Low", "Band", "High", "Notch"};

TEST(AUParameterViewModel, BindsANumericParameterAtItsValue) {
    const auto parameter = makeNumericParameter(ParameterUnit::percent, 0.0f, 1.0f, 0.25f);
    AUParameterViewModel viewModel;
    viewModel.setParameter(parameter);

    // The view model reports the parameter's value directly, and its text comes from the
    // parameter's own formatter.
    EXPECT_EQ(viewModel.value(), 0.25);
    EXPECT_EQ(viewModel.displayValue(), parameter->stringFromValue(0.25f));
    EXPECT_EQ(viewModel.itemCount(), 0);
    EXPECT_EQ(viewModel.valueFormat(), ParameterValueFormat::numeric);
    EXPECT_TRUE(viewModel.isNumeric());
    // No name was set before binding, so the parameter's name fills it.
    EXPECT_EQ(viewModel.displayName(), "Level");
    EXPECT_TRUE(viewModel.hasParameterAssociated());
    // A bound view model holds a token; binding nullptr clears it.
    EXPECT_TRUE(viewModel.token().has_value());
}

TEST(AUParameterViewModel, BindsAListParameterAtItsIndex) {
    const auto parameter = makeListParameter(fourModes, 2.0f);
    ListAUParameterViewModel<ParameterValueFormat> viewModel;
    viewModel.setParameter(parameter);

    EXPECT_EQ(viewModel.itemCount(), 4);
    EXPECT_EQ(viewModel.selectedIndex(), 2);
    EXPECT_EQ(viewModel.displayValue(), "High");
    // The selected index 2 of 4 gives the value 2/3.
    EXPECT_DOUBLE_EQ(viewModel.value(), 2.0 / 3.0);
    EXPECT_EQ(viewModel.valueFormat(), ParameterValueFormat::list);
    EXPECT_FALSE(viewModel.isNumeric());
}

TEST(AUParameterViewModel, KeepsANameSetBeforeBindingAndFillsAnEmptyOne) {
    AUParameterViewModel named;
    named.setDisplayName("Cutoff");
    // A name set before binding survives setParameter.
    named.setParameter(makeNumericParameter(ParameterUnit::hertz, 20.0f, 20000.0f));
    EXPECT_EQ(named.displayName(), "Cutoff");

    AUParameterViewModel unnamed;
    unnamed.setParameter(makeNumericParameter(ParameterUnit::hertz, 20.0f, 20000.0f));
    EXPECT_EQ(unnamed.displayName(), "Level");
}

TEST(AUParameterViewModel, ANumericDragWritesEveryChangeWithoutHearingItself) {
    const auto parameter = makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.5f);
    AUParameterViewModel viewModel;
    viewModel.setParameter(parameter);
    ManualClock clock;
    // A manual clock makes every write's host time equal to a known number.
    viewModel.setHostClock(clock.clock());
    WriteRecorder recorder(parameter);
    QSignalSpy shown(&viewModel, &ParameterViewModel::valueChanged);

    viewModel.updateFromGesture(ParameterGestureEvent::began());
    EXPECT_TRUE(viewModel.isUpdatingViaUI());
    viewModel.updateFromGesture(ParameterGestureEvent::changed(0.6));
    viewModel.updateFromGesture(ParameterGestureEvent::changed(0.7));
    viewModel.updateFromGesture(ParameterGestureEvent::ended());
    // Draining the queue here lets any echo of the writes arrive before the signal count is
    // checked.
    runQueuedCalls();

    EXPECT_EQ(recorder.writes,
              (std::vector<Write>{touch(0.5f), value(0.6f), value(0.7f), release(0.7f)}));
    for (const uint64_t time : recorder.hostTimes) EXPECT_EQ(time, clock.nanoseconds);
    // Two changes shown, and no echo of the writes arrived afterwards.
    EXPECT_EQ(shown.count(), 2);
    EXPECT_FALSE(viewModel.isUpdatingViaUI());
}

TEST(AUParameterViewModel, AListDragShowsIndicesAndWritesOnlyTheLast) {
    const auto parameter = makeListParameter(fourModes);
    AUParameterViewModel viewModel;
    viewModel.setParameter(parameter);
    WriteRecorder recorder(parameter);

    viewModel.updateFromGesture(ParameterGestureEvent::began());
    // 0.5 times 3 is 1.5, which rounds to index 2; 0.49 gives 1.47 and index 1. Only the shown
    // index moves during the drag.
    viewModel.updateFromGesture(ParameterGestureEvent::changed(0.5)); // 1.5 rounds up
    EXPECT_EQ(viewModel.selectedIndex(), 2);
    EXPECT_EQ(viewModel.displayValue(), "High");
    viewModel.updateFromGesture(ParameterGestureEvent::changed(0.49));
    EXPECT_EQ(viewModel.selectedIndex(), 1);
    EXPECT_EQ(recorder.writes, (std::vector<Write>{touch(0.0f)}));

    viewModel.updateFromGesture(ParameterGestureEvent::ended());
    // The end writes the final index 1 in the parameter's own units, 1.0, then releases at it.
    EXPECT_EQ(recorder.writes, (std::vector<Write>{touch(0.0f), value(1.0f), release(1.0f)}));
}

TEST(AUParameterViewModel, RebindingSilencesTheOldParameterAndTheProvider) {
    const auto first = makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.1f);
    const auto second = makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.2f, 7);
    AUParameterViewModel viewModel;
    viewModel.setParameter(first);
    viewModel.setModulationUIValueProvider([] { return 0.3; });
    EXPECT_EQ(viewModel.modulationUIValue(), 0.3);

    // This delivery is still queued when the second parameter is bound.
    first->setValue(0.9f); // its delivery is still queued when the rebinding happens
    viewModel.setParameter(second);
    // Rebinding drops the modulation provider, so its 0.3 is no longer reported.
    EXPECT_EQ(viewModel.modulationUIValue(), 0.0);
    first->setValue(0.8f);
    runQueuedCalls();
    // Both of the first parameter's deliveries are ignored once they run; the value stays at the
    // second's 0.2.
    EXPECT_FLOAT_EQ(viewModel.value(), 0.2f);

    second->setValue(0.4f);
    runQueuedCalls();
    EXPECT_FLOAT_EQ(viewModel.value(), 0.4f);

    viewModel.setParameter(nullptr);
    EXPECT_FALSE(viewModel.hasParameterAssociated());
    EXPECT_FALSE(viewModel.token().has_value());
    // Unbinding keeps the last shown value.
    EXPECT_FLOAT_EQ(viewModel.value(), 0.4f); // the last state stays
}

TEST(AUParameterViewModel, ResetMenuAndTextWritesComeBackQueued) {
    const auto parameter = makeNumericParameter(ParameterUnit::integer, 0.0f, 100.0f, 0.5f);
    AUParameterViewModel viewModel;
    viewModel.setParameter(parameter);
    WriteRecorder recorder(parameter);

    struct Case {
        const char* name;
        std::function<void()> write;
        float expected;
    };
    const Case cases[] = {
        {"menu value", [&] { viewModel.setParameterValue(0.75); }, 0.75f},
        {"reset", [&] { viewModel.resetToDefault(); }, 0.5f},
        {"text", [&] { viewModel.setValueFromText("25"); }, 0.25f},
        {"unreadable text", [&] { viewModel.setValueFromText("abc"); }, 0.5f},
    };
    // Tracks the value shown before each write, since it must not change until the queue runs.
    float shown = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        // These writes are not reflected at once: the value changes only when the parameter's
        // delivery runs on the main loop.
        EXPECT_FLOAT_EQ(viewModel.value(), shown) << "before the main loop runs";
        runQueuedCalls();
        EXPECT_FLOAT_EQ(viewModel.value(), c.expected);
        // The unreadable text still produces a write, of 0.5, and the value moves to it, rather
        // than staying at the previous 0.25.
        EXPECT_EQ(recorder.writes.back(), value(c.expected));
        shown = c.expected;
    }
}

TEST(AUParameterViewModel, FollowsWritesFromAnotherThread) {
    const auto parameter = makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f);
    AUParameterViewModel viewModel;
    viewModel.setParameter(parameter);
    // The write happens on another thread; joining before draining the queue ensures the delivery
    // has been posted.
    std::thread host([&] { parameter->setValue(0.625f); });
    host.join();
    runQueuedCalls();
    EXPECT_FLOAT_EQ(viewModel.value(), 0.625f);
}

TEST(AUParameterViewModel, AReleasedViewModelIgnoresDeliveriesAlreadyQueued) {
    const auto parameter = makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f);
    auto* viewModel = new AUParameterViewModel;
    viewModel->setParameter(parameter);
    parameter->setValue(0.5f);
    delete viewModel;
    // No assertions follow: passing means the queued deliveries for the deleted view model ran
    // without touching it.
    runQueuedCalls(); // must not touch the released view model
    parameter->setValue(0.6f);
    runQueuedCalls();
}

TEST(AUParameterViewModel, WithoutAParameterOnlyTheGestureFlagMoves) {
    AUParameterViewModel viewModel;
    // A gesture does nothing without a parameter, while a local value event still sets and clears
    // the updating flag.
    viewModel.updateFromGesture(ParameterGestureEvent::began());
    EXPECT_FALSE(viewModel.isUpdatingViaUI());
    viewModel.updateLocally(ParameterValueEvent::began());
    EXPECT_TRUE(viewModel.isUpdatingViaUI());
    viewModel.updateLocally(ParameterValueEvent::ofValue(0.5));
    viewModel.updateLocally(ParameterValueEvent::ended());
    EXPECT_FALSE(viewModel.isUpdatingViaUI());
    EXPECT_EQ(viewModel.value(), 0.0);
    // Text and reset are no-ops without a parameter: the value stays 0.
    viewModel.setValueFromText("1");
    viewModel.resetToDefault();
    EXPECT_FALSE(viewModel.stepSize());
    EXPECT_TRUE(viewModel.formattedValueStrings({"1"}).empty());
    EXPECT_FALSE(viewModel.isZeroSymmetrical());
    EXPECT_FALSE(viewModel.isSyncOffset());
}

TEST(AUParameterViewModel, ListIndicesStayInsideTheList) {
    AUParameterViewModel one;
    one.setParameter(makeListParameter({"Only"}));
    // A one-item list has no span to divide by, so its value is 0 rather than 0 / 0.
    EXPECT_EQ(one.value(), 0.0); // no 0 / 0
    one.updateFromGesture(ParameterGestureEvent::changed(1.0));
    EXPECT_EQ(one.selectedIndex(), 0);
    EXPECT_EQ(one.value(), 0.0);

    const auto parameter = makeListParameter(fourModes);
    AUParameterViewModel viewModel;
    viewModel.setParameter(parameter);
    // A huge value clamps to the last index, and NaN keeps the previous index.
    viewModel.updateFromGesture(ParameterGestureEvent::changed(1e300));
    EXPECT_EQ(viewModel.selectedIndex(), 3);
    viewModel.updateFromGesture(ParameterGestureEvent::changed(std::nan("")));
    EXPECT_EQ(viewModel.selectedIndex(), 3);
    // Local indices clamp too: -5 becomes 0 and INT64_MAX becomes 3, shown as "Notch".
    viewModel.updateLocally(ParameterValueEvent::ofIndex(-5));
    EXPECT_EQ(viewModel.selectedIndex(), 0);
    viewModel.updateLocally(ParameterValueEvent::ofIndex(INT64_MAX));
    EXPECT_EQ(viewModel.selectedIndex(), 3);
    EXPECT_EQ(viewModel.displayValue(), "Notch");
}

TEST(AUParameterViewModel, StepSizeOnlyForBareNumbers) {
    struct Case {
        const char* name;
        std::shared_ptr<AUParameter> parameter;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"integers 0 to 100", makeNumericParameter(ParameterUnit::integer, 0.0f, 100.0f), 0.01},
        {"decimals 0 to 1", makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f), 1.0},
        {"a unit after the number", makeNumericParameter(ParameterUnit::decibels, -60, 0),
         std::nullopt},
        {"a list", makeListParameter(fourModes), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AUParameterViewModel viewModel;
        viewModel.setParameter(c.parameter);
        // A step exists only for plain integer and decimal units: 0.01 for integers 0 to 100 and
        // 1.0 for decimals 0 to 1, while decibels and lists have none.
        ASSERT_EQ(viewModel.stepSize().has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_DOUBLE_EQ(*viewModel.stepSize(), *c.expected);
        }
    }
}

TEST(AUParameterViewModel, PresetValueTextsReachTheParameterTidied) {
    // A list whose titles are the tidied texts, so the parameter reads every one of them.
    const QStringList titles{"0.5", "3", "Off", "1/4", "12.5dB"};
    const auto parameter = makeListParameter(titles);
    QStringList reached;
    // Records every text the parameter is asked to read, then maps it to a list value.
    parameter->setImplementorValueFromStringCallback(
        [&reached](const AUParameter& p, const QString& text) {
            reached.append(text);
            return listValue(text, p, 0.0f);
        });
    AUParameterViewModel viewModel;
    viewModel.setParameter(parameter);

    const auto items =
        viewModel.defaultParameterValueItems({"0,5", " 3 ", "Off", "1/4", "12.5 dB"});
    // The parameter reads the tidied forms, so "0,5" arrives as "0.5" and "12.5 dB" as "12.5dB".
    EXPECT_EQ(reached, titles);
    ASSERT_EQ(items.size(), 5u);
    // Each item pairs the item's index as its value with the tidied title as its text.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i], (ParameterValueItem{double(i), titles[i]}));
}

TEST(AUParameterViewModel, MakesNoMenuEntryFromTextTheParameterCannotRead) {
    AUParameterViewModel viewModel;
    viewModel.setParameter(makeNumericParameter(ParameterUnit::integer, 0.0f, 100.0f, 0.5f));
    // "abc" and "Off" cannot be read by a numeric parameter and are dropped; "12" becomes the
    // value 0.12.
    const auto items = viewModel.defaultParameterValueItems({"abc", "12", "Off"});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].value, 0.12f);
    EXPECT_EQ(items[0].text, "12");
}

TEST(AUParameterViewModel, TidiesPresetValueTexts) {
    // Tidying turns a comma into a point, trims spaces and removes the space before a unit, and
    // leaves "-2" and "+x" unchanged.
    EXPECT_EQ(defaultParameterValueTexts({"0,5", " 3 ", "Off", "1/4", "12.5 dB", "-2", "+x"}),
              (QStringList{"0.5", "3", "Off", "1/4", "12.5dB", "-2", "+x"}));
}

TEST(AUParameterViewModel, AnswersFlagsAndNamesFromItsParameter) {
    AUParameterViewModel viewModel;
    viewModel.setDisplayName("Shown");
    // Without a parameter, the short name falls back to the display name.
    EXPECT_EQ(viewModel.shortName(), "Shown");
    viewModel.setParameter(makeNumericParameter(ParameterUnit::syncOffset, -1.0f, 1.0f));
    // A sync-offset parameter spanning -1 to 1 reports both zero symmetry and sync offset.
    EXPECT_TRUE(viewModel.isZeroSymmetrical());
    EXPECT_TRUE(viewModel.isSyncOffset());
    EXPECT_FALSE(viewModel.isOn());
    EXPECT_TRUE(viewModel.debugDescription().startsWith("AUParameterViewModel: name Shown, val "));
}

} // namespace
} // namespace vemo::test
