// The lab's model: which lab modules the preset uses and the help page the lab button shows.

#include "VemoLibrary/main/VemoLabViewModel.h"
#include "VemoLibrary/theme/DocumentHelpViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vemo {
namespace {

// Each case pairs a set of module types with the sentence the third section must hold. A std::set
// iterates in ModuleType order, so the two-module case expects Euclid before Reverb even though
// its initializer names Reverb first.
TEST(VemoLabViewModel, TheHelpNamesTheLabModulesOfThePresetInModuleTypeOrder) {
    const struct {
        std::set<ModuleType> types;
        const char* text;
    } cases[] = {
        {{ModuleType::reverb}, "This preset uses the following Vemo Lab module: Reverb."},
        {{ModuleType::reverb, ModuleType::euclid},
         "This preset uses the following Vemo Lab modules: Euclid, Reverb."},
    };
    for (const auto& c : cases) {
        // A fresh model for each case, so no set from an earlier case carries over.
        VemoLabViewModel lab;
        lab.setUsedLabModuleTypes(c.types);
        const HelpDocument help = lab.makeHelp();
        EXPECT_EQ(help.header, "Vemo Lab Help");
        EXPECT_FALSE(help.description);
        EXPECT_FALSE(help.footer);
        // ASSERT rather than EXPECT, because the lines below index sections[2] and need all three
        // sections to exist.
        ASSERT_EQ(help.sections.size(), 3u);
        EXPECT_EQ(help.sections[0].title, "Important!");
        EXPECT_EQ(help.sections[1].title, "The Purpose of Vemo Lab");
        EXPECT_EQ(help.sections[2].title, "Modules Used in the Preset");
        EXPECT_EQ(help.sections[2].description, c.text);
    }
}

TEST(VemoLabViewModel, TheShownHelpIsASnapshotUntilItIsDismissed) {
    VemoLabViewModel lab;
    // The spy counts each emitted change; the second call passes an equal set and must not add to
    // the count.
    QSignalSpy used(&lab, &VemoLabViewModel::usedLabModuleTypesChanged);
    lab.setUsedLabModuleTypes({ModuleType::noteChance});
    lab.setUsedLabModuleTypes({ModuleType::noteChance});
    EXPECT_EQ(used.count(), 1) << "an equal set announces nothing";
    EXPECT_TRUE(lab.hasUsedLabModules());
    EXPECT_EQ(lab.usedLabModuleNames(), QStringList{"Note Chance"});

    // No page exists before presentHelp; once it is called, help() points at a page whose document
    // was built at that moment.
    EXPECT_EQ(lab.help(), nullptr);
    lab.presentHelp();
    ASSERT_NE(lab.help(), nullptr);
    const QString shown = lab.help()->document().sections.back().description;
    // Changing the set while the page is shown leaves the page's last section as it was, so the
    // shown document is not rebuilt from the model.
    lab.setUsedLabModuleTypes({ModuleType::noteChance, ModuleType::reverb});
    EXPECT_EQ(lab.help()->document().sections.back().description, shown);
    lab.dismissHelp();
    EXPECT_EQ(lab.help(), nullptr);
}

// Each section becomes its title in bold, a line break, then its description with <, > and &
// escaped and each newline turned into <br>, as the expected strings show.
TEST(DocumentHelpViewModel, SectionsBecomeStyledTextsWithTheirTitleOnALineOfItsOwn) {
    const DocumentHelpViewModel page(HelpDocument{
        "VA Filter Help",
        std::nullopt,
        {{"Cutoff", "Where <the> filter\nacts & cuts."}, {"Type", "Low or high."}},
        "Released on May 10, 2023",
    });
    // The page's id is the document's header.
    EXPECT_EQ(page.id(), "VA Filter Help");
    EXPECT_FALSE(page.hasDescription());
    EXPECT_EQ(page.sectionTexts(),
              (QStringList{"<b>Cutoff</b><br>Where &lt;the&gt; filter<br>acts &amp; cuts.",
                           "<b>Type</b><br>Low or high."}));
    EXPECT_TRUE(page.hasFooter());
    EXPECT_EQ(page.footerText(), "Released on May 10, 2023");

    // A document with no sections and no footer gives an empty list of section texts and no
    // footer.
    const DocumentHelpViewModel bare(HelpDocument{"Bare", std::nullopt, {}, std::nullopt});
    EXPECT_FALSE(bare.hasFooter());
    EXPECT_TRUE(bare.sectionTexts().isEmpty());
}

} // namespace
} // namespace vemo
