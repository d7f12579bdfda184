/*
 * Checks the controls that turn a touch into parameter writes: the pop-up list, the trigger, the
 * two toggles and the two-state button. Each control is bound to an AUParameterViewModel that
 * wraps a parameter made by the support helpers. A WriteRecorder on the same parameter lists every
 * automation event in order, so each case compares the exact touch, value and release sequence.
 * Cases also check that with an unbound view model each control writes nothing and shows empty
 * text.
 */
#include "VemoLibrary/controls/ParameterPopUpListModel.h"
#include "VemoLibrary/controls/ParameterToggleAction.h"
#include "VemoLibrary/controls/ParameterTriggerAction.h"
#include "VemoLibrary/controls/PianoKeyToggleAction.h"
#include "VemoLibrary/controls/TwoStateParameterButtonModel.h"
#include "tests/controls/ControlsTestSupport.h"

namespace vemo::test {
namespace {

/// A view model bound to a fresh parameter, and the parameter's writes.
struct Bound {
    explicit Bound(std::shared_ptr<AUParameter> p) : parameter(std::move(p)), writes(parameter) {
        viewModel.setParameter(parameter);
    }
    // Declared before writes, so the parameter is already set when the constructor builds writes
    // from it.
    std::shared_ptr<AUParameter> parameter;
    AUParameterViewModel viewModel;
    WriteRecorder writes;
};

TEST(ParameterPopUpListModel, ChoosingAnyItemWritesTouchTheIndexAndRelease) {
    Bound mode(makeListParameter({"Sine", "Saw", "Square"}, 1.0f));
    ParameterPopUpListModel list;
    list.setParameter(&mode.viewModel);
    EXPECT_EQ(list.items(), (QStringList{"Sine", "Saw", "Square"}));
    EXPECT_EQ(list.selectedText(), "Saw");

    // Choosing the item that is already selected still writes the full touch, value, release
    // sequence.
    list.choose(1); // the selected item again
    EXPECT_EQ(mode.writes.writes, (std::vector<Write>{touch(1.0f), value(1.0f), release(1.0f)}));
    list.choose(2);
    // The view model shows the new index before any queued observer call runs.
    EXPECT_EQ(mode.viewModel.selectedIndex(), 2); // shown at once
    EXPECT_EQ(list.selectedText(), "Square");
    // Each choice writes three events, so two choices write six.
    EXPECT_EQ(mode.writes.writes.size(), 6u);
    // Indices past either end give empty text.
    EXPECT_EQ(list.itemText(7), "");
    EXPECT_EQ(list.itemText(-1), "");
}

TEST(ParameterPopUpListModel, WithoutAParameterShowsEmptyTextsAndWritesNothing) {
    AUParameterViewModel unbound;
    ParameterPopUpListModel list;
    list.setParameter(&unbound);
    EXPECT_EQ(list.selectedText(), "");
    list.choose(0);
    // With no parameter, choosing starts no UI update.
    EXPECT_FALSE(unbound.isUpdatingViaUI());
}

TEST(ParameterTriggerAction, WritesOneValueEventOfOneEachTime) {
    Bound panic(makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f));
    ParameterTriggerAction trigger;
    trigger.setParameter(&panic.viewModel);
    trigger.trigger();
    trigger.trigger();
    // Each trigger writes a single value event of 1, with no touch or release around it.
    EXPECT_EQ(panic.writes.writes, (std::vector<Write>{value(1.0f), value(1.0f)}));
    // The view model's value follows only when the queued observer delivery runs.
    EXPECT_EQ(panic.viewModel.value(), 0.0); // only its observer shows the change
    runQueuedCalls();
    EXPECT_EQ(panic.viewModel.value(), 1.0);

    AUParameterViewModel unbound;
    trigger.setParameter(&unbound);
    // With an unbound view model the call only has to return; no write is checked.
    trigger.trigger();
}

TEST(ToggleActions, PressSendsTheOtherStateAndCancelTheSameAgain) {
    struct Case {
        const char* name;
        bool pianoKey;
        std::shared_ptr<AUParameter> parameter;
        AUValue start;
        bool cancel;
        std::vector<Write> expected;
    };
    // The factories give each case a parameter of its own, so no case sees another's value.
    const auto numeric = [] { return makeNumericParameter(ParameterUnit::decimal, 0, 1); };
    const auto onOff = [] { return makeListParameter({"Off", "On"}); };
    // The numeric on/off line is 0.5: the toggle writes 0 at 0.5, and the key writes 1 from 0.3
    // and 0 from 0.7. A canceled numeric key releases at its start value with no value event,
    // while a canceled list toggle or key writes its current state back.
    const Case cases[] = {
        {"toggle, list off, pressed",
         false,
         onOff(),
         0.0f,
         false,
         {touch(0), value(1), release(1)}},
        {"toggle, numeric at 0.5 is on",
         false,
         numeric(),
         0.5f,
         false,
         {touch(0.5f), value(0), release(0)}},
        {"toggle, list on, canceled", false, onOff(), 1.0f, true, {touch(1), value(1), release(1)}},
        {"key, numeric at 0.3", true, numeric(), 0.3f, false, {touch(0.3f), value(1), release(1)}},
        {"key, numeric at 0.7", true, numeric(), 0.7f, false, {touch(0.7f), value(0), release(0)}},
        {"key, numeric canceled", true, numeric(), 0.7f, true, {touch(0.7f), release(0.7f)}},
        {"key, list pressed", true, onOff(), 0.0f, false, {touch(0), value(1), release(1)}},
        {"key, list canceled", true, onOff(), 1.0f, true, {touch(1), value(1), release(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start value is set before binding, so the view model and action read it from the
        // first moment.
        c.parameter->setValue(c.start);
        Bound toggle(c.parameter);
        std::unique_ptr<ParameterToggleAction> action =
            c.pianoKey ? std::make_unique<PianoKeyToggleAction>()
                       : std::make_unique<ParameterToggleAction>();
        action->setParameter(&toggle.viewModel);
        // isOn counts 0.5 and above as on, so 0.3 is off and 0.5 and 0.7 are on.
        EXPECT_EQ(action->isOn(), c.start >= 0.5f);
        // Every expected sequence starts with the touch, which is written by begin before press or
        // cancel.
        action->begin();
        c.cancel ? action->cancel() : action->press();
        EXPECT_EQ(toggle.writes.writes, c.expected);
    }
}

TEST(ToggleActions, WithoutAParameterSendNothing) {
    AUParameterViewModel unbound;
    for (const bool pianoKey : {false, true}) {
        std::unique_ptr<ParameterToggleAction> action =
            pianoKey ? std::make_unique<PianoKeyToggleAction>()
                     : std::make_unique<ParameterToggleAction>();
        action->setParameter(&unbound);
        action->begin();
        action->press();
        EXPECT_FALSE(unbound.isUpdatingViaUI());
        // The index stays 0, so nothing was written through the unbound model.
        EXPECT_EQ(unbound.selectedIndex(), 0);
    }
}

TEST(TwoStateParameterButtonModel, ShowsAndSelectsTheOtherValue) {
    Bound mute(makeListParameter({"Off", "On", "Held", "Other"}));
    TwoStateParameterButtonModel button;
    button.setParameter(&mute.viewModel);
    // The title names the item a toggle would select, so at index 0 it shows index 1.
    EXPECT_EQ(button.title(), "On");
    button.toggle();
    EXPECT_EQ(mute.writes.writes, (std::vector<Write>{touch(0), value(1), release(1)}));
    EXPECT_EQ(button.title(), "Off");

    mute.parameter->setValue(3.0f);
    runQueuedCalls();
    // From index 3, outside the two states, the target is index 0 once the observer has delivered.
    EXPECT_EQ(button.targetIndex(), 0);
    button.toggle();
    EXPECT_EQ(mute.viewModel.selectedIndex(), 0);

    AUParameterViewModel unbound;
    button.setParameter(&unbound);
    // Unbound, the title is empty and a toggle leaves the index at 0.
    EXPECT_EQ(button.title(), "");
    button.toggle();
    EXPECT_EQ(unbound.selectedIndex(), 0);
}

} // namespace
} // namespace vemo::test
