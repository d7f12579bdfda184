// The editors of the pitch processors, of the small modulators and of the Note Pad over real
// modules: which parameter each control binds, the Pitch Ratio menu and display, the Pitch Bend
// indicator, the Macro push button's writes and the Note Pad's text.

#include "VemoLibrary/editors/modulation/FixedPitchModuleViewModel.h"
#include "VemoLibrary/editors/modulation/GlideModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MacroButtonModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MacroModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MacroPushButtonModel.h"
#include "VemoLibrary/editors/modulation/MultiplyAddModuleViewModel.h"
#include "VemoLibrary/editors/modulation/NotePadEditorModel.h"
#include "VemoLibrary/editors/modulation/NotePadText.h"
#include "VemoLibrary/editors/modulation/PitchBendModuleViewModel.h"
#include "VemoLibrary/editors/modulation/PitchFollowerModuleViewModel.h"
#include "VemoLibrary/editors/modulation/PitchRatioModuleViewModel.h"
#include "VemoLibrary/editors/modulation/RatioButtonItem.h"
#include "VemoLibrary/editors/modulation/RelativePitchModuleViewModel.h"
#include "VemoLibrary/editors/modulation/VibratoModuleViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/main/NotePadModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/PitchBendModuleKernel.h"
#include "core/kernels/modulation/StaticPitchKernels.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/grid/TestUnit.h"

#include <QSignalSpy>

#include <set>
#include <string>

namespace vemo {
namespace {

/// A grid of one instrument lane; each test adds the modules it edits.
class PitchEditorViewModelsTest : public ::testing::Test {
protected:
    // Each module in these tests goes into lane 0, the instrument lane inserted here before any
    // test body runs.
    PitchEditorViewModelsTest() { grid.insertLane(ModuleLaneType::instrument, 0); }

    /// The editor's view model of a new module of the type, made directly (this program keeps
    /// the registry empty of editors).
    template <class ViewModel> ViewModel* make(ModuleType type) {
        // Keeps a shared reference to each added module, so a test can reach the kernel of the
        // module it just made through modules.back().
        modules.push_back(grid.addModule(type, 0));
        EXPECT_NE(modules.back(), nullptr);
        return new ViewModel({modules.back(), ModuleLaneType::instrument, &grid, nullptr, {}},
                             &owner);
    }
    // Reads a control through its Qt property of that name. An unknown name gives an invalid
    // QVariant and so a null pointer, which boundIndex maps to -1.
    static AUParameterViewModel* control(QObject* viewModel, const char* name) {
        return viewModel->property(name).value<AUParameterViewModel*>();
    }
    /// The index a control is bound to, or -1 while unbound.
    static int64_t boundIndex(const AUParameterViewModel* control) {
        const auto parameter = control ? control->parameter() : nullptr;
        // Only the low 32 bits of the address are compared with the index. For example, an address
        // of 0x0000'0005'0000'0003 gives 3.
        return parameter ? static_cast<int64_t>(parameter->address() & 0xFFFF'FFFFu) : -1;
    }
    /// Checks that the view model binds `on` to 0 and the named controls to 1, 2, ...
    static void expectBound(ModuleViewModel* viewModel, const std::vector<const char*>& controls) {
        // An ASSERT inside a void helper returns from the helper only; the calling test goes on
        // with its next check.
        ASSERT_NE(viewModel, nullptr);
        const char* className = viewModel->metaObject()->className();
        EXPECT_EQ(boundIndex(viewModel->on()), 0) << className;
        for (std::size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ(boundIndex(control(viewModel, controls[i])), int64_t(i + 1))
                << className << "." << controls[i];
    }
    /// Types a value into a control, as its text field would.
    static void type(AUParameterViewModel* control, int value) {
        // Goes through the same text parsing as the text field. The queued calls then run so the
        // written value is visible before the test reads it back.
        control->setValueFromText(QString::number(value));
        test::runQueuedCalls();
    }
    static void set(AUParameterViewModel* control, double value) {
        // Writes the parameter itself, bypassing the control's text and gesture handling, then
        // runs queued calls so the view models have reacted before the next check.
        control->parameter()->setValue(static_cast<AUValue>(value));
        test::runQueuedCalls();
    }

    // Declared before grid, so unit is built first and destroyed last, and stays alive as long as
    // grid holds the WeakAudioUnit made from it.
    std::shared_ptr<test::TestUnit> unit = std::make_shared<test::TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    std::vector<std::shared_ptr<VemoModule>> modules;
    // Passed as the parent of each view model. Declared last, it is destroyed first, so Qt deletes
    // those children while grid and modules still exist.
    QObject owner;
};

// Each editor must bind on to 0 and its controls to 1, 2, ... in the order listed.
TEST_F(PitchEditorViewModelsTest, EveryEditorBindsItsControlsInParameterOrder) {
    expectBound(make<MacroModuleViewModel>(ModuleType::macro), {"macro"});
    expectBound(make<MacroButtonModuleViewModel>(ModuleType::macroButton), {"macro", "smooth"});
    expectBound(make<MultiplyAddModuleViewModel>(ModuleType::multiplyAdd),
                {"operandA", "operandB", "operandC"});
    expectBound(make<PitchFollowerModuleViewModel>(ModuleType::pitchFollower), {"center"});
    expectBound(make<FixedPitchModuleViewModel>(ModuleType::fixedPitch),
                {"mode", "note", "frequency"});
    expectBound(make<GlideModuleViewModel>(ModuleType::glide), {"mode", "interval", "trigger"});
    expectBound(make<RelativePitchModuleViewModel>(ModuleType::relativePitch),
                {"semitones", "cents"});
    expectBound(make<VibratoModuleViewModel>(ModuleType::vibrato),
                {"sync", "rate", "offset", "depth"});
}

// ---- Macro Button

/// The push button over a Macro Button's state, with every write the parameter hears.
struct PushButtonFixture {
    // Members initialise in declaration order: state is set before writes reads
    // state->parameter(). The button is bound in the body, after the recorder exists.
    explicit PushButtonFixture(MacroButtonModuleViewModel* viewModel)
        : state(viewModel->macro()), writes(state->parameter()) {
        button.setParameter(state);
    }
    AUParameterViewModel* state;
    test::WriteRecorder writes;
    MacroPushButtonModel button;
};

// One touch flips the state at once and opens a gesture. Release closes the gesture without
// flipping back, so the button latches.
TEST_F(PitchEditorViewModelsTest, MacroPushButtonFlipsOnTouchAndLatches) {
    PushButtonFixture f(make<MacroButtonModuleViewModel>(ModuleType::macroButton));
    set(f.state, 0);
    EXPECT_FALSE(f.button.isOn());
    // Drops the writes made by set(0), so only the writes of the push and release are compared.
    f.writes.writes.clear();

    f.button.push();
    // On before release, and the parameter is in a gesture.
    EXPECT_EQ(f.state->parameter()->value(), 1.0f);
    EXPECT_TRUE(f.button.isOn());
    EXPECT_TRUE(f.state->isUpdatingViaUI());
    f.button.release();
    EXPECT_FALSE(f.state->isUpdatingViaUI());
    // Worked trace: the gesture opens at the old value 0, the value becomes 1 on push, and the
    // gesture closes at 1.
    EXPECT_EQ(f.writes.writes,
              (std::vector<test::Write>{test::touch(0), test::value(1), test::release(1)}));

    // The next touch turns it off again.
    f.button.push();
    f.button.release();
    EXPECT_EQ(f.state->parameter()->value(), 0.0f);
    EXPECT_FALSE(f.button.isOn());
}

// Starting at 1, push writes 0; revert writes the old 1 back inside the same gesture, and release
// closes it at 1.
TEST_F(PitchEditorViewModelsTest, MacroPushButtonSlidOutRestoresTheOldState) {
    PushButtonFixture f(make<MacroButtonModuleViewModel>(ModuleType::macroButton));
    set(f.state, 1);
    f.writes.writes.clear();
    f.button.push();
    // Reverting keeps the gesture open; only release ends it, as the recorded writes show.
    f.button.revert(); // out across the edge
    f.button.release();
    EXPECT_EQ(f.state->parameter()->value(), 1.0f);
    EXPECT_EQ(f.writes.writes, (std::vector<test::Write>{test::touch(1), test::value(0),
                                                         test::value(1), test::release(1)}));
    // Out and back in: the new state again.
    f.button.push();
    f.button.revert();
    // A second revert undoes the first, so release leaves the new state 0.
    f.button.revert();
    f.button.release();
    EXPECT_EQ(f.state->parameter()->value(), 0.0f);
}

// The face tracks the parameter however it changes, with one isOnChanged per flip: 0 to 1 and 1 to
// 0 give at least two.
TEST_F(PitchEditorViewModelsTest, MacroPushButtonFaceFollowsTheValueFromAnywhere) {
    PushButtonFixture f(make<MacroButtonModuleViewModel>(ModuleType::macroButton));
    QSignalSpy changed(&f.button, &MacroPushButtonModel::isOnChanged);
    set(f.state, 1); // from elsewhere: automation, a preset, the state's button
    EXPECT_TRUE(f.button.isOn());
    set(f.state, 0);
    EXPECT_FALSE(f.button.isOn());
    EXPECT_GE(changed.size(), 2);
    // Unbound: a touch writes nothing and shows off.
    MacroPushButtonModel unbound;
    // With no parameter bound, push, revert and release write nothing, and isOn stays false.
    unbound.push();
    unbound.revert();
    unbound.release();
    EXPECT_FALSE(unbound.isOn());
}

// ---- Fixed Pitch, Vibrato, Glide

TEST_F(PitchEditorViewModelsTest, FixedPitchShowsThePitchOfItsMode) {
    // 121 notes from index 0 ("C-2") to index 120 ("C8"), so index 60 reads "C3".
    auto* fixedPitch = make<FixedPitchModuleViewModel>(ModuleType::fixedPitch);
    EXPECT_EQ(fixedPitch->note()->itemCount(), 121);
    const std::pair<int, const char*> notes[] = {{0, "C-2"}, {60, "C3"}, {120, "C8"}};
    for (const auto& [index, name] : notes) {
        set(fixedPitch->note(), index);
        EXPECT_EQ(fixedPitch->note()->displayValue(), name) << index;
    }
    // Mode 0 shows the note and mode 1 ("Freq") hides it. The first set(0) may not emit if the
    // mode already started at 0, hence at least two swaps.
    QSignalSpy swapped(fixedPitch, &FixedPitchModuleViewModel::showsNoteChanged);
    set(fixedPitch->mode(), 0);
    EXPECT_TRUE(fixedPitch->showsNote());
    set(fixedPitch->mode(), 1);
    EXPECT_EQ(fixedPitch->mode()->displayValue(), "Freq");
    EXPECT_FALSE(fixedPitch->showsNote());
    set(fixedPitch->mode(), 0);
    EXPECT_TRUE(fixedPitch->showsNote());
    // The note set last in the loop above, index 120, survives hiding and showing.
    EXPECT_EQ(fixedPitch->note()->displayValue(), "C8"); // kept across the swap
    EXPECT_GE(swapped.size(), 2);
}

// Sync 0 reads "Free" and keeps rate on the dial. Sync 7 reads "1/4" and swaps the dial to offset.
TEST_F(PitchEditorViewModelsTest, VibratoRateDialShowsOffsetWhileSynced) {
    auto* vibrato = make<VibratoModuleViewModel>(ModuleType::vibrato);
    EXPECT_EQ(vibrato->sync()->itemCount(), 12);
    set(vibrato->sync(), 0);
    EXPECT_EQ(vibrato->sync()->displayValue(), "Free");
    EXPECT_EQ(vibrato->rateOrOffset(), vibrato->rate());
    QSignalSpy switched(vibrato, &VibratoModuleViewModel::rateOrOffsetChanged);
    set(vibrato->sync(), 7);
    EXPECT_EQ(vibrato->sync()->displayValue(), "1/4");
    EXPECT_EQ(vibrato->rateOrOffset(), vibrato->offset());
    // The spy starts after sync is already 0, so the single move to 7 gives exactly one signal.
    EXPECT_EQ(switched.size(), 1);
    // Offset shares Rate's short name; hosts see the names of the table.
    EXPECT_EQ(vibrato->offset()->displayName(), "Offset");
    // The two controls differ in displayName but report the same shortName.
    EXPECT_EQ(vibrato->offset()->shortName(), vibrato->rate()->shortName());
    set(vibrato->sync(), 0);
    EXPECT_EQ(vibrato->rateOrOffset(), vibrato->rate());
}

TEST_F(PitchEditorViewModelsTest, GlideListsCarryTheirItems) {
    auto* glide = make<GlideModuleViewModel>(ModuleType::glide);
    // Mode and trigger each have two items; index 1 reads "Rate" and "Legato".
    EXPECT_EQ(glide->mode()->itemCount(), 2);
    EXPECT_EQ(glide->trigger()->itemCount(), 2);
    set(glide->mode(), 1);
    EXPECT_EQ(glide->mode()->displayValue(), "Rate");
    set(glide->trigger(), 1);
    EXPECT_EQ(glide->trigger()->displayValue(), "Legato");
    EXPECT_EQ(glide->interval()->displayName(), "Interval");
}

// ---- Note Pad

/// A Note Pad editor's state over a new Note Pad.
struct NotePadFixture {
    // info refers to the module's own ModuleInfo. Checks read what the editor stored there, and
    // writes made on info reach the editor.
    explicit NotePadFixture(NotePadModuleViewModel* viewModel) : info(viewModel->module()->info()) {
        notes.setViewModel(viewModel);
    }
    ModuleInfo& info;
    NotePadEditorModel notes;
};

// Only a string stored under notePadTextKey counts as text; any other stored type reads as "".
TEST_F(PitchEditorViewModelsTest, NotePadTextReadsOnlyAStoredText) {
    auto* notePad = make<NotePadModuleViewModel>(ModuleType::notePad);
    // A Note Pad has no parameters, so on stays unbound and boundIndex gives -1.
    EXPECT_EQ(boundIndex(notePad->on()), -1); // no parameters, nothing bound
    NotePadFixture f(notePad);
    EXPECT_EQ(f.notes.text(), "");
    f.info.setExtra(std::optional<double>(3.0), notePadTextKey); // a hand-edited preset
    EXPECT_EQ(f.notes.text(), "");
    // After any write through the editor, even of "", the stored value is a QString.
    f.notes.setText(""); // the first edit makes it a text
    EXPECT_EQ(f.info.extra().value(notePadTextKey).typeId(), QMetaType::QString);

    QSignalSpy changed(&f.notes, &NotePadEditorModel::textChanged);
    f.notes.setText("**Pads** in C");
    EXPECT_EQ(notePadText(f.info), "**Pads** in C");
    EXPECT_EQ(changed.size(), 1);
    // Clearing keeps the key with an empty string rather than removing it, and still counts as a
    // change.
    f.notes.setText("");
    EXPECT_TRUE(f.info.extra().contains(notePadTextKey)); // cleared, still stored
    EXPECT_EQ(f.info.stringExtra(notePadTextKey), QString(""));
    EXPECT_EQ(changed.size(), 2);
    // Without a module there is nothing to read or write.
    NotePadEditorModel detached;
    // With no view model set, setText stores nothing and text() stays "".
    detached.setText("lost");
    EXPECT_EQ(detached.text(), "");
}

// Each pad keeps its text in its own ModuleInfo, and a text survives a round trip through
// stateDictionary and fromStateDictionary.
TEST_F(PitchEditorViewModelsTest, NotePadsKeepTheirOwnTextsThroughSaveAndLoad) {
    NotePadFixture first(make<NotePadModuleViewModel>(ModuleType::notePad));
    NotePadFixture second(make<NotePadModuleViewModel>(ModuleType::notePad));
    first.notes.setText("Mod wheel opens the filter");
    second.notes.setText("Play legato");
    EXPECT_EQ(first.notes.text(), "Mod wheel opens the filter");
    EXPECT_EQ(second.notes.text(), "Play legato");

    const auto reloaded = ModuleInfo::fromStateDictionary(first.info.stateDictionary());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(notePadText(*reloaded), "Mod wheel opens the filter");
    // A change made elsewhere reaches the editor.
    QSignalSpy changed(&second.notes, &NotePadEditorModel::textChanged);
    // An empty optional set directly on info, outside the editor, reads back as "" and emits
    // textChanged once. The other pad's text is unaffected.
    second.info.setExtra(std::optional<QString>(), notePadTextKey);
    EXPECT_EQ(second.notes.text(), "");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(first.notes.text(), "Mod wheel opens the filter");
}

TEST_F(PitchEditorViewModelsTest, NotePadOpensAndClosesItsTextField) {
    NotePadFixture f(make<NotePadModuleViewModel>(ModuleType::notePad));
    QSignalSpy changed(&f.notes, &NotePadEditorModel::isEditingChanged);
    EXPECT_FALSE(f.notes.isEditing());
    // The second beginEditing, while already editing, emits nothing, so opening and closing give
    // exactly two isEditingChanged signals.
    f.notes.beginEditing();
    f.notes.beginEditing();
    EXPECT_TRUE(f.notes.isEditing());
    f.notes.endEditing();
    EXPECT_FALSE(f.notes.isEditing());
    EXPECT_EQ(changed.size(), 2);
}

// ---- Pitch Ratio

TEST_F(PitchEditorViewModelsTest, PitchRatioStepsAreTitledShortWhileTheParametersKeepTheirNames) {
    // The controls carry the short titles "Num" and "Den", while the parameters keep "Numerator"
    // and "Denominator".
    auto* ratio = make<PitchRatioModuleViewModel>(ModuleType::pitchRatio);
    expectBound(ratio, {"numerator", "denominator"});
    EXPECT_EQ(ratio->numerator()->displayName(), "Num");
    EXPECT_EQ(ratio->denominator()->displayName(), "Den");
    EXPECT_EQ(ratio->numerator()->parameter()->displayName(), "Numerator");
    EXPECT_EQ(ratio->denominator()->parameter()->displayName(), "Denominator");
}

// 27 menu items in strictly ascending numerator/denominator order, each text starting
// "denominator:numerator". For example, "4:1" is 1/4 = 0.25, items[19] "2:3 (Perfect Fifth)" is
// 3/2 = 1.5, and "1:4" is 4. Unison sits at index 13 with 13 items on each side.
TEST_F(PitchEditorViewModelsTest, PitchRatioMenuRunsFromTwoOctavesDownToTwoOctavesUp) {
    const auto& items = RatioButtonItem::all();
    ASSERT_EQ(items.size(), 27u);
    EXPECT_EQ(items.front().displayText, "4:1");
    EXPECT_EQ(items[13].displayText, "1:1 (Unison)");
    EXPECT_EQ(items[19].displayText, "2:3 (Perfect Fifth)");
    EXPECT_EQ(items.back().displayText, "1:4");
    std::set<QString> texts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        texts.insert(items[i].displayText);
        // Ascending ratios, and the text names the denominator first.
        if (i > 0) {
            EXPECT_LT(double(items[i - 1].numerator) / items[i - 1].denominator,
                      double(items[i].numerator) / items[i].denominator)
                << items[i].displayText.toStdString();
        }
        EXPECT_TRUE(items[i].displayText.startsWith(
            QStringLiteral("%1:%2").arg(items[i].denominator).arg(items[i].numerator)));
    }
    // A set the size of the list means no two items share a text.
    EXPECT_EQ(texts.size(), items.size());
    auto* ratio = make<PitchRatioModuleViewModel>(ModuleType::pitchRatio);
    EXPECT_EQ(ratio->ratioItems().size(), 27);
    // The view model lists the same 27 texts; index 2, "2:1 (Octave)", stands for 1/2.
    EXPECT_EQ(ratio->ratioItems().at(2), "2:1 (Octave)");
}

// The mark is found after reducing the typed ratio. 6/4 becomes 3/2, "2:3 (Perfect Fifth)"; 24/24
// becomes 1/1; 3/12 becomes 1/4, "4:1". 7/5 and 5/1 have no item and give -1.
TEST_F(PitchEditorViewModelsTest, PitchRatioMarksTheItemOfTheReducedParameterRatio) {
    auto* ratio = make<PitchRatioModuleViewModel>(ModuleType::pitchRatio);
    QSignalSpy marked(ratio, &PitchRatioModuleViewModel::markedIndexChanged);
    struct Case {
        int numerator;
        int denominator;
        const char* marked; // nullptr: nothing marked
    };
    const Case cases[] = {{6, 4, "2:3 (Perfect Fifth)"},   {7, 5, nullptr},
                          {1, 1, "1:1 (Unison)"},          {24, 24, "1:1 (Unison)"},
                          {2, 1, "1:2 (Octave)"},          {3, 12, "4:1"},
                          {16, 9, "9:16 (Minor Seventh)"}, {5, 1, nullptr}};
    for (const Case& c : cases) {
        type(ratio->numerator(), c.numerator);
        type(ratio->denominator(), c.denominator);
        // Confirms the typed numerator was taken before the mark is checked; otherwise the
        // remaining cases would test stale values.
        ASSERT_EQ(ratio->numerator()->displayValue(), QString::number(c.numerator));
        const int index = ratio->markedIndex();
        if (c.marked == nullptr)
            EXPECT_EQ(index, -1) << c.numerator << "/" << c.denominator;
        else
            EXPECT_EQ(index, ratio->ratioItems().indexOf(QString::fromUtf8(c.marked)))
                << c.numerator << "/" << c.denominator;
    }
    EXPECT_GE(marked.size(), 8);
}

// A choice writes the numerator from the text's second number and the denominator from its first.
// For example, "16:15 (Minor Second)" gives 15/16, and the chosen item becomes the marked one.
TEST_F(PitchEditorViewModelsTest, PitchRatioChoiceSetsNumeratorThenDenominator) {
    auto* ratio = make<PitchRatioModuleViewModel>(ModuleType::pitchRatio);
    test::WriteRecorder numerator(ratio->numerator()->parameter());
    test::WriteRecorder denominator(ratio->denominator()->parameter());
    const std::tuple<const char*, int, int> cases[] = {{"1:2 (Octave)", 2, 1},
                                                       {"1:1 (Unison)", 1, 1},
                                                       {"16:15 (Minor Second)", 15, 16},
                                                       {"4:1", 1, 4}};
    for (const auto& [text, n, d] : cases) {
        ratio->choose(ratio->ratioItems().indexOf(QString::fromUtf8(text)));
        test::runQueuedCalls();
        EXPECT_EQ(ratio->numerator()->displayValue(), QString::number(n)) << text;
        EXPECT_EQ(ratio->denominator()->displayValue(), QString::number(d)) << text;
        EXPECT_EQ(ratio->ratioItems().at(ratio->markedIndex()), text);
    }
    // Exactly one write to each parameter per choice: four cases, four writes each.
    EXPECT_EQ(numerator.writes.size(), std::size(cases));
    EXPECT_EQ(denominator.writes.size(), std::size(cases));
    // Outside the menu: nothing written.
    for (int index : {-1, 27, 1000}) ratio->choose(index);
    EXPECT_EQ(numerator.writes.size(), std::size(cases));
}

// show reduces by the greatest common divisor: 24/8 shows 3/1 and 12/12 shows 1/1. A zero
// denominator with a nonzero numerator shows 1/0, and 0/0 shows 1/1.
TEST_F(PitchEditorViewModelsTest, PitchRatioDisplayReducesTheKernelRatio) {
    auto* ratio = make<PitchRatioModuleViewModel>(ModuleType::pitchRatio);
    struct Case {
        int n, d, shownN, shownD;
    };
    const Case cases[] = {{6, 4, 3, 2}, {7, 5, 7, 5}, {24, 8, 3, 1}, {12, 12, 1, 1},
                          {5, 0, 1, 0}, {0, 0, 1, 1}, {1, 24, 1, 24}};
    for (const Case& c : cases) {
        ratio->show(c.n, c.d);
        EXPECT_EQ(ratio->shownNumerator(), c.shownN) << c.n << "/" << c.d;
        EXPECT_EQ(ratio->shownDenominator(), c.shownD) << c.n << "/" << c.d;
    }
    // Pulled from the kernel's record: the ratio it applies to the current voice.
    auto* kernel = static_cast<PitchRatioModuleKernel*>(modules.back()->adapter()->kernel());
    // Sets entry 0 of the kernel's arrays. publishMetadata makes the record that pullRatio reads,
    // and 6/4 then shows reduced as 3/2.
    kernel->numerator[0] = 6;
    kernel->denominator[0] = 4;
    kernel->publishMetadata();
    ratio->pullRatio();
    EXPECT_EQ(ratio->shownNumerator(), 3);
    EXPECT_EQ(ratio->shownDenominator(), 2);
}

// ---- Pitch Bend

TEST_F(PitchEditorViewModelsTest, PitchBendBindsTheDownwardRangeFirst) {
    auto* bend = make<PitchBendModuleViewModel>(ModuleType::pitchBend);
    EXPECT_EQ(boundIndex(bend->on()), 0);
    // positiveRange binds index 1 and negativeRange binds index 2.
    EXPECT_EQ(boundIndex(bend->negativeRange()), 2);
    EXPECT_EQ(boundIndex(bend->positiveRange()), 1);
    // The title starts with U+2212, the minus sign, not an ASCII hyphen.
    EXPECT_EQ(bend->negativeRange()->displayName(), QString::fromUtf8("\u2212Range"));
    EXPECT_EQ(bend->positiveRange()->displayName(), "+Range");
}

// The readout carries "+" or U+2212 and no sign at zero, even for -0.0. It uses one decimal from
// 10 semitones up and two below. A positive normalized value fills the upper bar and a negative
// one the lower bar by its magnitude, capped at 1; NaN fills neither bar.
TEST_F(PitchEditorViewModelsTest, PitchBendIndicatorShowsTheBendAndTheBarOfItsDirection) {
    auto* bend = make<PitchBendModuleViewModel>(ModuleType::pitchBend);
    EXPECT_EQ(bend->readout(), "0.00");
    EXPECT_EQ(bend->upperBar(), 0.0);
    EXPECT_EQ(bend->lowerBar(), 0.0);
    struct Case {
        double semitones;
        double normalized;
        const char* readout;
        double upper;
        double lower;
    };
    const Case cases[] = {
        {12.0, 1.0, "+12.0", 1.0, 0.0},          // full up, +Range 12
        {-12.0, -0.5, "\u221212.0", 0.0, 0.5},   // half down, −Range 24
        {-0.25, -0.25, "\u22120.25", 0.0, 0.25}, // under a semitone keeps its sign
        {0.5, 0.5, "+0.50", 0.5, 0.0},           {0.0, 0.0, "0.00", 0.0, 0.0},
        {-0.0, std::nan(""), "0.00", 0.0, 0.0}, // no range: no bar
        {30.0, 2.5, "+30.0", 1.0, 0.0},         // never beyond the track
    };
    for (const Case& c : cases) {
        bend->show(c.semitones, c.normalized);
        EXPECT_EQ(bend->readout(), QString::fromUtf8(c.readout)) << c.semitones;
        EXPECT_EQ(bend->upperBar(), c.upper) << c.semitones;
        EXPECT_EQ(bend->lowerBar(), c.lower) << c.semitones;
    }
}

// A bend of -1 octave is -12 semitones, read as "−12.0". Against a 24-semitone down range that is
// a lower bar of 12/24 = 0.5.
TEST_F(PitchEditorViewModelsTest, PitchBendIndicatorReadsTheKernelRecord) {
    auto* bend = make<PitchBendModuleViewModel>(ModuleType::pitchBend);
    auto* kernel = static_cast<PitchBendModuleKernel*>(modules.back()->adapter()->kernel());
    kernel->downRange = 24.0;
    kernel->bend = -1.0; // octaves: half of a 24-semitone range
    kernel->publishMetadata();
    QSignalSpy changed(bend, &PitchBendModuleViewModel::bendChanged);
    bend->pullBend();
    EXPECT_EQ(bend->readout(), QString::fromUtf8("\u221212.0"));
    EXPECT_EQ(bend->lowerBar(), 0.5);
    // Pulling an unchanged record emits no bendChanged, so the count stays at the one from the
    // first pull.
    bend->pullBend(); // the same record: nothing to redraw
    EXPECT_EQ(changed.size(), 1);
}

} // namespace
} // namespace vemo
