/*
 * Checks how HelpDocument::make turns a module description into a help page. The header comes from
 * the module type's name, followed by the optional description text. Then comes one section per
 * parameter that has help text, in parameter order and skipping the parameter named On, followed
 * by the extra help sections. The footer gives the release date in the local time zone, so each
 * test that reads a footer pins the zone with TimeZoneGuard. The last test checks that every
 * module type has a valid UTC release date from 2022 on.
 */
#include "VemoLibrary/model/HelpDocument.h"
#include "VemoLibrary/model/ModuleDescription.h"
#include "VemoLibrary/model/ModuleReleaseDate.h"
#include "tests/model/QtPrinters.h"
#include "tests/model/TimeZoneGuard.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using Type = ModuleParameterDescription::Type;

// Help texts are keyed by parameter index and written out of order: 3 is Type, 0 is On, 1 is
// Cutoff, and index 2 (Resonance) has none.
ModuleDescription filterDescription() {
    return ModuleDescription{
        ModuleType::vaFilter,
        makeVAFilterModuleAdapter,
        {onParameterDescription(),
         {"Cutoff", "Cutoff", Type::unit(ParameterUnit::hertz)},
         {"Resonance", "Reso", Type::unit(ParameterUnit::percent)},
         {"Type", "Type", Type::list({"LP", "HP"})}},
        ModuleHelp{
            "Filters the signal.",
            {{3, "Chooses the response."}, {0, "Switches the module."}, {1, "Sets the corner."}},
            makeHelpSections({{"Graph", "Drag the corner."}, {"Tips", "Go easy."}}),
        },
    };
}

TEST(HelpDocumentTest, AModulePageHasItsHeaderTextParameterSectionsExtraSectionsAndFooter) {
    // Pins UTC for the whole test so the footer's day does not depend on the machine's zone.
    const test::TimeZoneGuard utc("UTC0");
    const HelpDocument document = HelpDocument::make(filterDescription());
    EXPECT_EQ(document.header, "VA Filter Help");
    EXPECT_EQ(document.description, "Filters the signal.");
    // "On" never gets a section, parameters keep their order, Resonance has no text.
    const std::vector<HelpDocument::Section> expected{
        {"Cutoff", "Sets the corner."},
        {"Type", "Chooses the response."},
        {"Graph", "Drag the corner."},
        {"Tips", "Go easy."},
    };
    EXPECT_EQ(document.sections, expected);
    EXPECT_EQ(document.footer, "Released on May 10, 2023");
}

// A trigger parameter called Panic sits at index 0 and still gets its section, so the skip goes by
// the name On, not by position.
TEST(HelpDocumentTest, OnlyAParameterNamedOnIsLeftOut) {
    ModuleDescription panic{ModuleType::panic,
                            makePanicModuleAdapter,
                            {{"Panic", "Panic", Type::trigger()}},
                            ModuleHelp{std::nullopt, {{0, "Silences every note."}}, {}}};
    const HelpDocument document = HelpDocument::make(panic);
    ASSERT_EQ(document.sections.size(), 1u);
    EXPECT_EQ(document.sections[0].title, "Panic");
}

TEST(HelpDocumentTest, ADescriptionWithoutHelpTextsGivesHeaderAndFooterOnly) {
    const ModuleDescription bare{ModuleType::noteChance, makeNoteChanceModuleAdapter, {}, {}};
    const HelpDocument document = HelpDocument::make(bare);
    EXPECT_EQ(document.header, "Note Chance Help");
    EXPECT_EQ(document.description, std::nullopt);
    EXPECT_TRUE(document.sections.empty());
    EXPECT_TRUE(document.footer.has_value());
}

TEST(HelpDocumentTest, FootersShowTheReleaseDayOfTheDevicesTimeZone) {
    struct Case {
        const char* zone;
        ModuleType type;
        const char* footer;
    };
    // EST5 is five hours behind UTC and shows the day before, while JST-9 is nine hours ahead and
    // shows the same day, so the arpeggiator's release instant falls before 05:00 UTC on March 22.
    const Case cases[] = {
        {"UTC0", ModuleType::arpeggiator, "Released on Mar 22, 2022"},
        {"EST5", ModuleType::arpeggiator, "Released on Mar 21, 2022"},
        {"JST-9", ModuleType::arpeggiator, "Released on Mar 22, 2022"},
        // Released at 07:00 UTC: still March 5 at UTC−7, the day before further west.
        {"MST7", ModuleType::digitalDelay, "Released on Mar 5, 2024"},
        {"PST8", ModuleType::digitalDelay, "Released on Mar 4, 2024"},
        {"UTC0", ModuleType::correlation, "Released on Sep 25, 2024"},
        {"UTC0", ModuleType::allPass, "Released on Jul 4, 2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + rawValue(c.type).toStdString());
        const test::TimeZoneGuard zone(c.zone);
        // The adapter factory is the same for every case; only the type and the zone vary the
        // expected footer.
        const ModuleDescription description{c.type, makeNoteChanceModuleAdapter, {}, {}};
        EXPECT_EQ(HelpDocument::make(description).footer, c.footer);
    }
}

TEST(HelpDocumentTest, EveryModuleTypeHasAReleaseDate) {
    for (ModuleType type : allModuleTypes()) {
        SCOPED_TRACE(rawValue(type).toStdString());
        const QDateTime date = releaseDate(type);
        ASSERT_TRUE(date.isValid());
        EXPECT_EQ(date.timeSpec(), Qt::UTC);
        EXPECT_GE(date.date().year(), 2022);
    }
}

} // namespace
} // namespace vemo
