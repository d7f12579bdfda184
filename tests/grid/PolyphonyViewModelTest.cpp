/*
 * Tests the polyphony menu's view model over a grid with an instrument lane and an audio lane.
 * Building the model sends the grid's settings to the engine. Each menu choice changes one field,
 * stores the whole settings in the grid and the engine, and emits one changed signal. The rule
 * sections appear only from two voices up. Other tests cover announcing a load, refusing voice
 * counts the menu does not offer, the help sheet, and the label text for narrow bars. Menu entries
 * are found by section and item title, so tests go through the menu the way a user would.
 */
#include "VemoLibrary/grid/PolyphonyViewModel.h"

#include "VemoLibrary/grid/PolyphonySettingsDictionary.h"
#include "tests/grid/GridFixture.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::GridFixture;

// Section titles in menu order; the help section's title is empty.
QStringList titles(const std::vector<PolyphonyMenuSection>& sections) {
    QStringList list;
    for (const auto& s : sections) list.append(s.title);
    return list;
}

/// The titles of the checked entries, section by section.
QStringList checked(const std::vector<PolyphonyMenuSection>& sections) {
    QStringList list;
    for (const auto& s : sections)
        for (const auto& item : s.items)
            if (item.isChecked) list.append(item.title);
    return list;
}

// Throws when nothing matches, so a renamed section or entry fails the test instead of returning a
// reference to nothing.
const PolyphonyMenuItem& item(const std::vector<PolyphonyMenuSection>& sections,
                              const QString& section, const QString& title) {
    for (const auto& s : sections)
        if (s.title == section)
            for (const auto& i : s.items)
                if (i.title == title) return i;
    throw std::runtime_error("no such menu item");
}

/// Counts a signal's emissions.
struct Counter {
    // Each emission of the given signal adds one to count; tests set count back to zero before
    // measuring a single step.
    template <class Signal> Counter(const PolyphonyViewModel& model, Signal signal) {
        QObject::connect(&model, signal, [this] { ++count; });
    }
    int count = 0;
};

class PolyphonyMenu : public GridFixture {
protected:
    // Lane 0 is an instrument lane and lane 1 an audio lane, so tests can see that the voice count
    // reaches only the instrument lane.
    PolyphonyMenu() {
        makeGrid(VemoAudioUnitType::instrument, false, false);
        grid->insertLane(ModuleLaneType::instrument, 0);
        grid->insertLane(ModuleLaneType::audio, 1);
    }
};

TEST_F(PolyphonyMenu, MakingTheModelHandsTheGridsSettingsToTheEngine) {
    // The engine holds one voice before any model exists, so the next checks show that building
    // the model pushed the grid's settings.
    ASSERT_EQ(engine().polyphonySettings.polyphony, 1);
    PolyphonyViewModel model(*grid);
    // The new grid's settings give the instrument lane 4 voices, while the audio lane stays at 1.
    EXPECT_EQ(engine().polyphonySettings, newGridPolyphonySettings);
    EXPECT_EQ(engine().lanes[0].voiceCount, 4);
    EXPECT_EQ(engine().lanes[1].voiceCount, 1);
    EXPECT_FALSE(model.isHelpPresented());
}

TEST_F(PolyphonyMenu, EachChoiceChangesOneSettingAndTheEngineGetsThemWhole) {
    PolyphonyViewModel model(*grid);
    Counter changes(model, &PolyphonyViewModel::changed);
    struct Case {
        const char* section;
        const char* title;
        PolyphonySettings expected;
    };
    using S = PolyphonySameNoteRule;
    using P = PolyphonyPriorityRule;
    // The cases run in order and each builds on the last. After "Oldest", choosing "Follow
    // Priority" keeps Oldest, and "Poly 8" keeps both rules. Going to "Mono" last still keeps
    // Highest and Follow Priority.
    const Case cases[] = {
        {"Voice Priority", "Oldest", {4, S::reuse, P::oldest}},
        {"Same Note", "Follow Priority", {4, S::followPriority, P::oldest}},
        {"Polyphony", "Poly 8", {8, S::followPriority, P::oldest}},
        {"Voice Priority", "Highest", {8, S::followPriority, P::highest}},
        {"Polyphony", "Mono", {1, S::followPriority, P::highest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.title);
        // The rules are offered only with two voices or more: choose them there.
        if (model.voices() == 1) model.setVoices(8);
        // Reset per case so that exactly one changed signal is expected from each choice.
        changes.count = 0;
        model.choose(item(model.menuSections(), c.section, c.title));
        EXPECT_EQ(grid->polyphonySettings(), c.expected);
        EXPECT_EQ(engine().polyphonySettings, c.expected);
        EXPECT_EQ(engine().lanes[0].voiceCount, c.expected.polyphony);
        EXPECT_EQ(changes.count, 1);
    }
}

TEST_F(PolyphonyMenu, ChoosingTheCheckedEntryChangesNothing) {
    PolyphonyViewModel model(*grid);
    Counter changes(model, &PolyphonyViewModel::changed);
    // Poly 4 and Newest are already the new grid's values, so choosing them changes no setting and
    // emits nothing.
    model.choose(item(model.menuSections(), "Polyphony", "Poly 4"));
    model.choose(item(model.menuSections(), "Voice Priority", "Newest"));
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(grid->polyphonySettings(), newGridPolyphonySettings);
}

TEST_F(PolyphonyMenu, TheRuleSectionsShowFromTwoVoices) {
    PolyphonyViewModel model(*grid);
    model.setVoices(1);
    // At one voice only the Polyphony section and the untitled help section remain, with Mono the
    // only checked entry.
    EXPECT_EQ(titles(model.menuSections()), (QStringList{"Polyphony", ""}));
    EXPECT_EQ(checked(model.menuSections()), QStringList{"Mono"});

    model.choose(item(model.menuSections(), "Polyphony", "Poly 2"));
    const auto sections = model.menuSections();
    EXPECT_EQ(titles(sections), (QStringList{"Polyphony", "Same Note", "Voice Priority", ""}));
    // Moving to two voices brings back both rule sections, checked at the rules the grid still
    // holds.
    EXPECT_EQ(checked(sections), (QStringList{"Poly 2", "Reuse Voice", "Newest"}));
    QStringList all;
    for (const auto& s : sections)
        for (const auto& i : s.items) all.append(i.title);
    EXPECT_EQ(all,
              (QStringList{"Mono", "Poly 2", "Poly 4", "Poly 8", "Reuse Voice", "Follow Priority",
                           "Newest", "Oldest", "Lowest", "Highest", "Help"}));
    // The help section holds a single entry whose symbol is this system image name.
    EXPECT_EQ(sections.back().items[0].symbol, "questionmark.circle");
}

TEST_F(PolyphonyMenu, ALoadShowsInTheMenuOnceAnnounced) {
    PolyphonyViewModel model(*grid);
    Counter changes(model, &PolyphonyViewModel::changed);
    // Loading changes the grid without the model's knowledge. Only announceChange emits changed,
    // after which the model's getters report the loaded 2 voices and Lowest.
    grid->loadState({{"polyphony", polyphonySettingsDictionary({2, PolyphonySameNoteRule::reuse,
                                                                PolyphonyPriorityRule::lowest})}});
    model.announceChange();
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(model.voices(), 2);
    EXPECT_EQ(model.priorityRule(), PolyphonyPriorityRule::lowest);
}

TEST_F(PolyphonyMenu, VoiceCountsOutsideTheMenuAreRefused) {
    PolyphonyViewModel model(*grid);
    // The menu offers only 1, 2, 4 and 8. Setting 0, 3, 16 or -1 leaves the count at 4 in both the
    // grid and the engine.
    for (int64_t voices : {0, 3, 16, -1}) {
        model.setVoices(voices);
        EXPECT_EQ(grid->polyphonySettings().polyphony, 4) << voices;
    }
    EXPECT_EQ(engine().polyphonySettings.polyphony, 4);
}

TEST_F(PolyphonyMenu, HelpIsShownUntilDismissed) {
    PolyphonyViewModel model(*grid);
    Counter helpChanges(model, &PolyphonyViewModel::helpChanged);
    // Help sits in the untitled last section.
    model.choose(item(model.menuSections(), "", "Help"));
    ASSERT_TRUE(model.help());
    EXPECT_EQ(model.help()->header, "Polyphony Settings Help");
    EXPECT_EQ(model.help()->description,
              "These settings define voice allocation rules and are stored as part of the "
              "preset.");
    ASSERT_EQ(model.help()->sections.size(), 3u);
    EXPECT_EQ(model.help()->sections[1].title, "Same Note");
    EXPECT_EQ(model.help()->sections[2].description,
              "Prioritises voice allocation based on whether the note is newest, oldest, lowest "
              "or highest.");
    EXPECT_EQ(model.help()->footer, std::nullopt);
    model.dismissHelp();
    EXPECT_FALSE(model.isHelpPresented());
    // One help change is emitted on showing and one on dismissing; viewing help never touches the
    // settings.
    EXPECT_EQ(helpChanges.count, 2);
    EXPECT_EQ(grid->polyphonySettings(), newGridPolyphonySettings);
}

TEST_F(PolyphonyMenu, WithoutTheUnitAChoiceChangesTheGridOnly) {
    PolyphonyViewModel model(*grid);
    // With the unit gone there is no engine to update, yet the choice still lands in the grid.
    unit.reset();
    model.setPriorityRule(PolyphonyPriorityRule::lowest);
    EXPECT_EQ(grid->polyphonySettings().priorityRule, PolyphonyPriorityRule::lowest);
}

TEST(PolyphonyLabel, NarrowBarsShowTheBareCount) {
    struct Case {
        int64_t voices;
        double width;
        const char* expected;
    };
    // With 44.0 as the third argument, widths from 88.0 up show "Poly N" or "Mono". At 87.9 only
    // the bare count shows, so 1 voice becomes "1", not "Mono".
    const Case cases[] = {
        {4, 100.0, "Poly 4"}, {1, 100.0, "Mono"},  {4, 87.9, "4"},
        {1, 87.9, "1"},       {8, 88.0, "Poly 8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(polyphonyLabelText(c.voices, c.width, 44.0), c.expected)
            << c.voices << " voices, width " << c.width;
}

} // namespace
} // namespace vemo
