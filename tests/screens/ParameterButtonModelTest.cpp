/*
 * Tests ParameterButtonModel over a real unit from AudioUnitFixture: the perform submenu with one
 * entry per slot, the modulation entry and the keyboard section of preset values, choices and
 * Enter Value. Entry ids run on across sections: the eight slot entries take 0–7, so the next
 * section starts at 8. Perform changes reach the unit and then the PerformViewModel through queued
 * calls, so tests run runQueuedCalls before reading slots or the strip. Further tests cover
 * renaming a slot, modulator drops, typed values and sizing.
 */
#include "VemoLibrary/controls/ParameterButtonModel.h"
#include "VemoLibrary/controls/PlainParameterViewModel.h"
#include "VemoLibrary/screens/PerformViewModel.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/model/AudioUnitTestSupport.h"
#include "tests/model/QtPrinters.h"

#include <QSignalSpy>

namespace vemo::test {
namespace {

QStringList titles(const ParameterMenuSection& section) {
    QStringList list;
    // In menu order, so entries can be compared by position.
    for (const auto& entry : section.entries) list.append(entry.title);
    return list;
}
QStringList icons(const ParameterMenuSection& section) {
    QStringList list;
    for (const auto& entry : section.entries) list.append(entry.icon);
    return list;
}

/// The menu of the filter cutoff's button on an instrument whose perform slots start empty, with
/// the perform strip's slots behind it.
class ParameterButtonModelTest : public AudioUnitFixture {
protected:
    void SetUp() override {
        unit = makeUnit();
        ASSERT_TRUE(unit);
        // Every slot starts empty before the strip is made over the unit.
        unit->setPerformParameters({});
        perform = std::make_unique<PerformViewModel>(unit);
        // Lets the strip take in the empty slots before the button reads it.
        runQueuedCalls();
        cutoff.setParameter(findParameter(*unit, "VAFilter.Frequency"));
        resonance.setParameter(findParameter(*unit, "VAFilter.Resonance"));
        button.setParameter(&cutoff);
        button.setPerform(perform.get());
        // The window records whether typing hides the musical keyboard.
        button.setMainViewInfo(&window);
    }
    const ParameterMenuSection& rebuilt(std::size_t section = 0) {
        // Rebuilds first, since the sections come from the last rebuildMenu.
        button.rebuildMenu();
        return button.menuSections().at(section);
    }
    /// Chooses an entry of the first section and lets the perform strip follow.
    void choose(int entry) {
        button.rebuildMenu();
        button.activate(entry);
        // The strip follows the unit only through queued calls.
        runQueuedCalls();
    }
    std::optional<PerformParameters::Item> slot(int index) const {
        // An empty slot reads as no value.
        return unit->performParameters().items.at(static_cast<std::size_t>(index));
    }

    std::shared_ptr<VemoAudioUnit> unit;
    std::unique_ptr<PerformViewModel> perform;
    AUParameterViewModel cutoff;
    AUParameterViewModel resonance;
    MainViewInfo window;
    ParameterButtonModel button;
};

TEST_F(ParameterButtonModelTest, OffersEverySlotWhileAllAreEmpty) {
    const auto& submenu = rebuilt();
    // With no slot holding this parameter, the submenu icon is a plain circle and each entry
    // offers its numbered slot.
    EXPECT_EQ(submenu.kind, ParameterMenuSection::Kind::submenu);
    EXPECT_EQ(submenu.title, "Edit Perform");
    EXPECT_EQ(submenu.icon, "circle");
    QStringList expectedTitles;
    QStringList expectedIcons;
    for (int n = 1; n <= 8; ++n) {
        expectedTitles.append(QStringLiteral("Assign to Slot %1").arg(n));
        expectedIcons.append(QStringLiteral("%1.circle").arg(n));
    }
    EXPECT_EQ(titles(submenu), expectedTitles);
    EXPECT_EQ(icons(submenu), expectedIcons);
    // Without modulation links: the perform submenu and the keyboard section.
    EXPECT_EQ(button.menuSections().size(), 2u);
}

TEST_F(ParameterButtonModelTest, AssignsMovesAndClearsThisParametersSlot) {
    // Id 2 is the third slot.
    choose(2); // "Assign to Slot 3"
    EXPECT_EQ(slot(2), (PerformParameters::Item{"Cutoff", "VAFilter.Frequency"}));
    EXPECT_EQ(perform->items()[2].viewModel->parameter(), cutoff.parameter());

    const auto& assigned = rebuilt();
    // Once assigned, the submenu and the slot's own entry show its filled number, its entry
    // becomes Unassign, and free slots keep a plain circle.
    EXPECT_EQ(assigned.icon, "3.circle.fill");
    EXPECT_EQ(titles(assigned),
              (QStringList{"Reassign to Slot 1", "Reassign to Slot 2", "Unassign Cutoff",
                           "Reassign to Slot 4", "Reassign to Slot 5", "Reassign to Slot 6",
                           "Reassign to Slot 7", "Reassign to Slot 8"}));
    EXPECT_EQ(icons(assigned)[2], "3.circle.fill");
    EXPECT_EQ(icons(assigned)[4], "5.circle");

    perform->assignSlot(2, &cutoff, "Bright"); // a title edited in the strip
    runQueuedCalls();
    choose(4); // "Reassign to Slot 5" keeps the title
    EXPECT_FALSE(slot(2));
    // Reassigning moves the slot with its edited title and empties the old one.
    EXPECT_EQ(slot(4), (PerformParameters::Item{"Bright", "VAFilter.Frequency"}));
    EXPECT_EQ(rebuilt().icon, "5.circle.fill");

    // The parameter now sits in slot 5, so entry 4 reads Unassign.
    choose(4); // "Unassign Bright"
    EXPECT_FALSE(slot(4));
    EXPECT_TRUE(perform->assignedItems().empty());
}

TEST_F(ParameterButtonModelTest, ReplacesAnotherParameterUnderItsOwnShortName) {
    perform->assignSlot(0, &resonance, "Res");
    runQueuedCalls();
    const auto& submenu = rebuilt();
    // A slot held by another parameter offers Replace with that slot's title and a filled icon.
    EXPECT_EQ(submenu.entries[0].title, "Replace Res");
    EXPECT_EQ(submenu.entries[0].icon, "1.circle.fill");
    EXPECT_EQ(submenu.entries[1].title, "Assign to Slot 2");
    choose(0);
    // The new item takes this parameter's own short name, not Res.
    EXPECT_EQ(slot(0), (PerformParameters::Item{"Cutoff", "VAFilter.Frequency"}));
}

TEST_F(ParameterButtonModelTest, APerformSlotsButtonRenamesAndUnassignsItsSlot) {
    perform->assignSlot(0, &cutoff, "Cutoff");
    runQueuedCalls();
    ParameterButtonModel slotButton;
    slotButton.setParameter(perform->items()[0].viewModel);
    slotButton.setPerformSlot(0);
    slotButton.setPerform(perform.get());
    slotButton.setMainViewInfo(&window);
    slotButton.rebuildMenu();
    const auto& section = slotButton.menuSections().at(0);
    // A button for a perform slot gets a plain section with only Rename and Unassign.
    EXPECT_EQ(section.kind, ParameterMenuSection::Kind::section);
    EXPECT_EQ(titles(section), (QStringList{"Rename", "Unassign"}));
    EXPECT_EQ(icons(section), (QStringList{"pencil", "1.circle.fill"}));

    QSignalSpy renaming(&slotButton, &ParameterButtonModel::isRenamingChanged);
    slotButton.activate(0);
    // Rename asks the window to hide the keyboard while typing and emits the renaming change once.
    EXPECT_TRUE(window.shouldHideMusicalKeyboardDuringTyping());
    EXPECT_TRUE(slotButton.isRenaming());
    EXPECT_EQ(renaming.count(), 1);

    slotButton.submitRename(""); // an empty title keeps the old one
    EXPECT_EQ(slot(0)->title, "Cutoff");
    slotButton.submitRename("Bright");
    // The title changes and the identifier stays.
    EXPECT_EQ(slot(0), (PerformParameters::Item{"Bright", "VAFilter.Frequency"}));
    slotButton.endRename();
    EXPECT_FALSE(slotButton.isRenaming());

    slotButton.rebuildMenu();
    slotButton.activate(1);
    EXPECT_FALSE(slot(0));
}

TEST_F(ParameterButtonModelTest, ResolvesTheModulationTargetOfItsParameter) {
    ModulationLinksViewModel links(unit->moduleGrid().modulationLinks());
    button.setModulationLinks(&links);
    button.rebuildMenu();
    // With modulation links the modulation section sits between the perform submenu and the
    // keyboard section.
    ASSERT_EQ(button.menuSections().size(), 3u);
    const auto& modulation = button.menuSections()[1];
    EXPECT_EQ(titles(modulation), QStringList{"Edit Modulation"});
    EXPECT_EQ(icons(modulation), QStringList{"slider.horizontal.2.square"});

    // Id 8 is the first entry after the slot entries: Edit Modulation.
    button.activate(8); // after the eight slot entries
    ASSERT_TRUE(button.hasSourceModulators());
    const auto target = *button.sourceModulators();
    EXPECT_EQ(target.module->info().identifier(), "VAFilter");
    // The target is the cutoff's module and address.
    EXPECT_EQ(target.parameterAddress(), cutoff.parameter()->address());
    button.dismissSourceModulators();
    EXPECT_FALSE(button.hasSourceModulators());

    AUParameterViewModel unbound;
    button.setParameter(&unbound);
    button.rebuildMenu();
    // An unbound view model gets no modulation entry in any section.
    for (const auto& section : button.menuSections())
        EXPECT_FALSE(titles(section).contains("Edit Modulation"));
}

TEST_F(ParameterButtonModelTest, AModulatorDropOnAParameterOfNoLinkedModuleClosesTheList) {
    const QString windowKey = QStringLiteral("application/x-test-window");
    ModulationLinksViewModel links(unit->moduleGrid().modulationLinks(), windowKey);
    button.setModulationLinks(&links);
    const QStringList keys{ParameterButtonModel::modulatorDragType(), windowKey};
    const QString payload =
        QStringLiteral(R"({"address":{"rawValue":%1}})").arg(cutoff.parameter()->address() >> 32);
    // Counts every link as the sum of each modulator's targets.
    const auto linkCount = [&] {
        std::size_t count = 0;
        for (const auto& modulator : unit->moduleGrid().modulationLinks().modulators())
            count += unit->moduleGrid().modulationLinks().targets(*modulator.module).size();
        return count;
    };
    const std::size_t linksBefore = linkCount();

    // A parameter whose module the grid no longer holds (its button outlived it).
    AUParameterViewModel orphan;
    orphan.setParameter(makeNumericParameter(ParameterUnit::decimal, 0, 1, 0, (4000ull << 32) | 1));
    AUParameterViewModel unbound;
    const struct {
        const char* what;
        ParameterViewModel* parameter;
        QStringList keys;
        QString payload;
        bool accepted;
        bool listOpen;
    } cases[] = {
        {"another window's drag",
         &orphan,
         {ParameterButtonModel::modulatorDragType()},
         payload,
         false,
         true},
        {"a payload that does not decode", &orphan, keys, "{}", false, true},
        {"an unbound view model", &unbound, keys, payload, false, true},
        {"no linked module", &orphan, keys, payload, true, false},
        {"a linked module", &cutoff, keys, payload, true, true},
    };
    for (const auto& c : cases) {
        // Each case opens the list from the cutoff, then swaps the parameter, so the drop is
        // judged against the case's parameter.
        button.setParameter(&cutoff);
        button.rebuildMenu();
        button.activate(8); // "Edit Modulation" opens the list
        ASSERT_TRUE(button.hasSourceModulators()) << c.what;
        button.setParameter(c.parameter);
        EXPECT_EQ(button.dropModulator(c.keys, c.payload), c.accepted) << c.what;
        // A missing window key, a payload that does not decode or an unbound model is refused and
        // leaves the list; the orphan is accepted and closes it; the cutoff keeps it open.
        EXPECT_EQ(button.hasSourceModulators(), c.listOpen) << c.what;
        EXPECT_EQ(button.sourceModulatorsViewModel() != nullptr, c.listOpen) << c.what;
        // The dropped module is no modulator: no drop links anything.
        EXPECT_EQ(linkCount(), linksBefore) << c.what;
        // So the next case starts with the list closed.
        button.dismissSourceModulators();
    }
}

TEST_F(ParameterButtonModelTest, AValueThatIsNoParameterGetsOnlyTheKeyboardSection) {
    PlainParameterViewModel velocity("Velocity", 100, 1, 127, integerFormatter(), {});
    button.setParameter(&velocity);
    button.setDefaultParameterValues({"64", "127", "loud"});
    button.rebuildMenu();
    // Not a unit parameter: no perform or modulation section, and "loud" does not parse, so it
    // gets no entry.
    ASSERT_EQ(button.menuSections().size(), 1u);
    EXPECT_EQ(titles(button.menuSections()[0]),
              (QStringList{"Set to 64", "Set to 127", "Enter Value"}));
    // Only one section, so ids start at 0: 1 is "Set to 127".
    button.activate(1);
    EXPECT_EQ(velocity.value(), 1.0);
}

TEST_F(ParameterButtonModelTest, OffersTripletAndDottedForASyncOffset) {
    const auto offset = makeNumericParameter(ParameterUnit::syncOffset, 0.0f, 2.0f, 0.5f);
    AUParameterViewModel viewModel;
    viewModel.setParameter(offset);
    button.setParameter(&viewModel);

    offset->setValue(1.0f / 3.0f); // two thirds of the beat
    runQueuedCalls();
    ASSERT_EQ(viewModel.displayValue(), "Triplet");
    // Section 1 is the keyboard section, after the perform submenu.
    const auto& keyboard = rebuilt(1);
    EXPECT_EQ(titles(keyboard), (QStringList{"Triplet", "Dotted", "Enter Value"}));
    EXPECT_TRUE(keyboard.entries[0].checked);
    EXPECT_FALSE(keyboard.entries[1].checked);
    // The last entry, Enter Value, shows the keyboard icon.
    EXPECT_EQ(keyboard.entries[2].icon, "keyboard");

    offset->setValue(0.5f);
    runQueuedCalls();
    const auto& plain = rebuilt(1);
    EXPECT_FALSE(plain.entries[0].checked);
    // At 0.5 neither choice is checked.
    EXPECT_FALSE(plain.entries[1].checked);

    // Triplet is 8 and Dotted 9.
    button.activate(8 + 1); // "Dotted"
    runQueuedCalls();
    EXPECT_EQ(viewModel.displayValue(), "Dotted");

    button.setParameter(&cutoff);
    // The cutoff is no sync offset and has no preset values, so only Enter Value is left.
    EXPECT_EQ(titles(rebuilt(1)), QStringList{"Enter Value"});
}

TEST_F(ParameterButtonModelTest, EnterValueHidesTheMusicalKeyboardOnlyWhenAsked) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        // Both states are reset, so each pass starts alike.
        window.setShouldHideMusicalKeyboardDuringTyping(false);
        cutoff.setInTextInputMode(false);
        button.setHideMusicalKeyboard(hide);
        const auto& keyboard = rebuilt(1);
        // Enter Value is the last entry: 8 plus the section's size minus 1.
        button.activate(8 + static_cast<int>(keyboard.entries.size()) - 1);
        EXPECT_TRUE(cutoff.isInTextInputMode());
        EXPECT_EQ(window.shouldHideMusicalKeyboardDuringTyping(), hide);
    }
}

TEST_F(ParameterButtonModelTest, SetsPresetValuesThroughTheParameter) {
    button.setDefaultParameterValues({"1 kHz", "no number"});
    const auto& keyboard = rebuilt(1);
    // "no number" does not parse and gets no entry, leaving the preset and Enter Value.
    ASSERT_EQ(keyboard.entries.size(), 2u);
    EXPECT_TRUE(keyboard.entries[0].title.startsWith("Set to 1"));
    button.activate(8);
    runQueuedCalls();
    // Compared through the parameter's own conversion, since the shown text depends on its
    // formatting.
    EXPECT_EQ(cutoff.displayValue(),
              cutoff.parameter()->stringFromValue(cutoff.parameter()->valueFromString("1kHz")));
}

TEST_F(ParameterButtonModelTest, SubmitsTypedTextOnlyWhenThereIsSome) {
    const auto parameter = cutoff.parameter();
    const AUValue before = parameter->value();
    cutoff.setInTextInputMode(true);
    // Empty text leaves text input mode and keeps the value.
    button.submitValueText("");
    EXPECT_FALSE(cutoff.isInTextInputMode());
    EXPECT_EQ(parameter->value(), before);

    cutoff.setInTextInputMode(true);
    button.submitValueText("2000");
    EXPECT_FALSE(cutoff.isInTextInputMode());
    EXPECT_EQ(parameter->value(), parameter->valueFromString("2000"));

    cutoff.setInTextInputMode(true);
    // Ends text input without writing a value.
    button.endValueTextInput();
    EXPECT_FALSE(cutoff.isInTextInputMode());
}

TEST_F(ParameterButtonModelTest, DescribesItsMenuForTheViews) {
    button.rebuildMenu();
    const QVariantList menu = button.property("menu").toList();
    ASSERT_EQ(menu.size(), 2);
    const QVariantMap perform = menu[0].toMap();
    EXPECT_EQ(perform["kind"].toString(), "submenu");
    EXPECT_EQ(perform["icon"].toString(), "circle");
    const QVariantList entries = perform["entries"].toList();
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries[7].toMap()["id"].toInt(), 7);
    EXPECT_EQ(entries[7].toMap()["title"].toString(), "Assign to Slot 8");
    // The keyboard section's first entry continues at id 8.
    EXPECT_EQ(menu[1].toMap()["entries"].toList()[0].toMap()["id"].toInt(), 8);

    // As rows: the submenu, "Edit Modulation" in place, then the keyboard section set apart.
    ModulationLinksViewModel links(unit->moduleGrid().modulationLinks());
    button.setModulationLinks(&links);
    button.setDefaultParameterValues({"1 kHz"});
    button.rebuildMenu();
    QStringList kinds;
    QStringList titles;
    for (const QVariant& row : button.property("menuRows").toList()) {
        kinds.append(row.toMap()["kind"].toString());
        titles.append(row.toMap()["title"].toString());
    }
    // The keyboard section follows a separator row with an empty title.
    EXPECT_EQ(kinds, (QStringList{"submenu", "entry", "separator", "entry", "entry"}));
    ASSERT_EQ(titles.size(), 5);
    EXPECT_TRUE(titles[3].startsWith("Set to 1")) << titles[3].toStdString();
    // The exact preset text depends on formatting, so only its start is compared.
    titles[3] = "Set to";
    EXPECT_EQ(titles,
              (QStringList{"Edit Perform", "Edit Modulation", "", "Set to", "Enter Value"}));
}

TEST_F(ParameterButtonModelTest, SizesItsLabelAndPicksTheTypingKeyboard) {
    EXPECT_EQ(button.width(), 80.0);
    EXPECT_EQ(button.height(), 44.0);
    QSignalSpy resized(&button, &ParameterButtonModel::sizeChanged);
    button.setUnitLength(24); // 150 %
    button.setTouchTarget(66);
    // Width is 5 units: 5 × 24 = 120; height follows the touch target.
    EXPECT_EQ(button.width(), 120.0);
    EXPECT_EQ(button.height(), 66.0);
    button.setLabelWidth(100);
    EXPECT_EQ(button.width(), 100.0);
    // One sizeChanged for each of the three setters.
    EXPECT_EQ(resized.count(), 3);

    const auto hints = [this] { return Qt::InputMethodHints(button.valueInputHints()); };
    EXPECT_TRUE(hints() & Qt::ImhPreferNumbers);
    EXPECT_TRUE(hints() & Qt::ImhNoPredictiveText);
    AUParameterViewModel mode;
    mode.setParameter(makeListParameter({"Up", "Down"}));
    button.setParameter(&mode);
    // A list parameter does not prefer numbers; predictive text stays off for both.
    EXPECT_FALSE(hints() & Qt::ImhPreferNumbers);
    EXPECT_TRUE(hints() & Qt::ImhNoPredictiveText);
}

} // namespace
} // namespace vemo::test
