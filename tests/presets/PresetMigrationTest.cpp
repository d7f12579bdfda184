/*
 * Tests PresetManager::migrateState, which rewrites a saved document from an older format version
 * up to version 13. Each step starts at a fixed version and runs for every older document after
 * it, so a document passes through all steps from its own version's entry on and then is stamped
 * 13. Keys no step touches survive unchanged, a step that finds its inputs missing or of the wrong
 * type refuses the whole document, and versions 11 and later or below 1 are only restamped.
 */
#include "VemoLibrary/presets/PresetManager.h"

#include "tests/model/QtPrinters.h"
#include "tests/presets/VariantPrinters.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

/// A document holding everything any step rewrites.
QVariantMap oldDocument(int version) {
    // The "extra" key belongs to no step, so it checks that unknown keys survive, and the second
    // lane has no modules, so it checks that module renames leave such lanes alone.
    return {
        {"version", version},
        {"extra", "kept"},
        {"parameters", QVariantMap{{"MIDISource1.Input", "Random"},
                                   {"MIDISource2.Input", "Mod Wheel"},
                                   {"NoteLength1.Trigger", "Note-off"},
                                   {"NoteLength2.Trigger", "Note-on"},
                                   {"LFO1.Sync", "3"},
                                   {"LFO2.Sync", "3/16"},
                                   {"LFO3.Sync", "-2"},
                                   {"Glide1.Smoothing", "0.5"},
                                   {"Glide1.Smooth", "0.1"}}},
        {"lanes",
         QVariantList{QVariantMap{{"type", "Instrument"},
                                  {"modules", QVariantList{QVariantMap{{"type", "Logger"}},
                                                           QVariantMap{{"type", "Panner"}},
                                                           QVariantMap{{"type", "Filter"}},
                                                           QVariantMap{{"type", "FilterBank"}}}}},
                      QVariantMap{{"type", "MIDI"}}}},
        {"polyphony", QVariantMap{{"voices", 8}}},
    };
}

// Reads the module types of the first lane only; the documents used here always have at least one
// lane.
QStringList moduleTypes(const QVariantMap& state) {
    QStringList types;
    for (const QVariant& module : state["lanes"].toList()[0].toMap()["modules"].toList())
        types.append(module.toMap()["type"].toString());
    return types;
}

// Columns a to f mark which steps ran: a only from version 1, b through 3, c through 5, d through
// 6, e through 8, f through 10, and none from 11 on or at 0 and below.
TEST(PresetMigration, EachVersionRunsTheStepsFromItsEntryOn) {
    struct Case {
        int version;
        bool a, b, c, d, e, f;
    };
    const Case cases[] = {
        {1, true, true, true, true, true, true},
        {2, false, true, true, true, true, true},
        {3, false, true, true, true, true, true},
        {4, false, false, true, true, true, true},
        {5, false, false, true, true, true, true},
        {6, false, false, false, true, true, true},
        {7, false, false, false, false, true, true},
        {8, false, false, false, false, true, true},
        {9, false, false, false, false, false, true},
        {10, false, false, false, false, false, true},
        {11, false, false, false, false, false, false},
        {12, false, false, false, false, false, false},
        {13, false, false, false, false, false, false},
        {0, false, false, false, false, false, false},
        {-4, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const auto migrated = PresetManager::migrateState(oldDocument(c.version), c.version);
        ASSERT_TRUE(migrated) << "version " << c.version;
        const QVariantMap& state = *migrated;
        const QVariantMap parameters = state["parameters"].toMap();
        SCOPED_TRACE(testing::Message() << "version " << c.version);
        EXPECT_EQ(state["version"].toInt(), 13);
        EXPECT_EQ(state["extra"], "kept");
        // A and E together: "Random" becomes "Random on Note-on", then "Random on Note-On".
        EXPECT_EQ(parameters["MIDISource1.Input"], c.a ? "Random on Note-On" : "Random");
        // Step a also renames "Mod Wheel"; b renames Logger; d renames Panner and Filter but
        // leaves FilterBank, so only exact type names match.
        EXPECT_EQ(parameters["MIDISource2.Input"], c.a ? "CC1: Modulation Wheel" : "Mod Wheel");
        EXPECT_EQ(moduleTypes(state),
                  (QStringList{c.b ? "MIDILogger" : "Logger", c.d ? "Balance" : "Panner",
                               c.d ? "VAFilter" : "Filter", "FilterBank"}));
        const QVariantMap oneVoice{
            {"voices", 1}, {"priorityRule", "Newest"}, {"sameNoteRule", "Reuse Voice"}};
        const QVariantMap eightVoices{{"voices", 8}};
        // Step c replaces the whole polyphony dictionary with one voice and fixed rules, dropping
        // the old voice count of 8.
        EXPECT_EQ(state["polyphony"].toMap(), c.c ? oneVoice : eightVoices);
        // Step d appends "/1" to whole-number Sync values, negative ones included, and leaves
        // fractions such as "3/16" alone.
        EXPECT_EQ(parameters["LFO1.Sync"], c.d ? "3/1" : "3");
        EXPECT_EQ(parameters["LFO2.Sync"], "3/16");
        EXPECT_EQ(parameters["LFO3.Sync"], c.d ? "-2/1" : "-2");
        EXPECT_EQ(parameters["NoteLength1.Trigger"], c.e ? "Note-Off" : "Note-off");
        EXPECT_EQ(parameters["NoteLength2.Trigger"], c.e ? "Note-On" : "Note-on");
        // Step f moves Glide1.Smoothing's value into Glide1.Smooth, overwriting 0.1 with 0.5 and
        // removing the old key.
        EXPECT_EQ(parameters.contains("Glide1.Smoothing"), !c.f);
        EXPECT_EQ(parameters["Glide1.Smooth"], c.f ? "0.5" : "0.1");
        EXPECT_EQ(state["lanes"].toList()[1].toMap(), (QVariantMap{{"type", "MIDI"}}));
    }
}

// Lanes are needed only by steps up to d, so version 7 without lanes passes; parameters are needed
// through step f, so version 11 passes without them.
TEST(PresetMigration, AStepMissingWhatItNeedsRefusesTheDocument) {
    struct Case {
        const char* name;
        int version;
        const char* remove;
        QVariantMap replace;
        bool accepted;
    };
    const Case cases[] = {
        {"v1 without lanes", 1, "lanes", {}, false},
        {"v7 without lanes", 7, "lanes", {}, true},
        {"v1 without parameters", 1, "parameters", {}, false},
        {"v4 without parameters", 4, "parameters", {}, false},
        {"v9 without parameters", 9, "parameters", {}, false},
        {"v11 without parameters", 11, "parameters", {}, true},
        {"v6 with a number value", 6, nullptr, {{"parameters", QVariantMap{{"a", 1}}}}, false},
        {"v7 with a number value", 7, nullptr, {{"parameters", QVariantMap{{"a", 1}}}}, true},
        {"v2 with lanes an object", 2, nullptr, {{"lanes", QVariantMap{}}}, false},
        {"v2 with a lane that is a text", 2, nullptr, {{"lanes", QVariantList{"lane"}}}, false},
        {"v2 with parameters a list", 2, nullptr, {{"parameters", QVariantList{}}}, false},
    };
    for (const Case& c : cases) {
        QVariantMap state = oldDocument(c.version);
        if (c.remove) state.remove(c.remove);
        for (auto it = c.replace.begin(); it != c.replace.end(); ++it) state[it.key()] = *it;
        EXPECT_EQ(PresetManager::migrateState(state, c.version).has_value(), c.accepted) << c.name;
    }
}

// Sync values are rewritten only when the entire value, after an optional plus sign, is a decimal
// whole number of bounded size: "+3" becomes "3/1" and "007" becomes "7/1", while a trailing
// space, an empty value, two signs, a number too long, a word, the escaped character and a key not
// ending in ".Sync" are kept as they are.
TEST(PresetMigration, OnlyWholeValuesAndWellFormedLanesAreRewritten) {
    QVariantMap state = oldDocument(6);
    state["lanes"] = QVariantList{
        QVariantMap{{"modules", QVariantList{QVariantMap{{"type", "Filter"}}, "not a module"}}},
        QVariantMap{{"modules", "none"}},
        QVariantMap{{"modules", QVariantList{QVariantMap{{"type", 3}}, QVariantMap{}}}},
        QVariantMap{{"modules", QVariantList{QVariantMap{{"type", "FilterX"}},
                                             QVariantMap{{"type", "Filter"}}}}}};
    state["parameters"] =
        QVariantMap{{"A.Sync", "+3"},    {"B.Sync", "007"},    {"C.Sync", "3 "},
                    {"D.Sync", ""},      {"E.Sync", "+-3"},    {"F.Sync", "99999999999999999999"},
                    {"G.Sync", "three"}, {"H.Sync", "\u0663"}, {"ISync", "4"}};
    const auto migrated = PresetManager::migrateState(state, 6);
    ASSERT_TRUE(migrated);
    const QVariantList lanes = (*migrated)["lanes"].toList();
    // A lane holding any module that is not a dictionary is left whole, even its Filter, and so is
    // a lane whose modules are not a list or whose types are not text.
    EXPECT_EQ(lanes[0], state["lanes"].toList()[0]) << "a lane with a non-object module";
    EXPECT_EQ(lanes[1], state["lanes"].toList()[1]);
    EXPECT_EQ(lanes[2], state["lanes"].toList()[2]);
    EXPECT_EQ(lanes[3].toMap()["modules"].toList()[0].toMap()["type"], "FilterX");
    EXPECT_EQ(lanes[3].toMap()["modules"].toList()[1].toMap()["type"], "VAFilter");
    EXPECT_EQ((*migrated)["parameters"].toMap(), (QVariantMap{{"A.Sync", "3/1"},
                                                              {"B.Sync", "7/1"},
                                                              {"C.Sync", "3 "},
                                                              {"D.Sync", ""},
                                                              {"E.Sync", "+-3"},
                                                              {"F.Sync", "99999999999999999999"},
                                                              {"G.Sync", "three"},
                                                              {"H.Sync", "\u0663"},
                                                              {"ISync", "4"}}));
}

// Comparing against a copy with only the version set to 13 proves that nothing else changes.
TEST(PresetMigration, LaterAndNonPositiveVersionsAreOnlyRestamped) {
    for (const int version : {11, 12, 13, 0, -1}) {
        QVariantMap state = oldDocument(version);
        const auto migrated = PresetManager::migrateState(state, version);
        state["version"] = 13;
        EXPECT_EQ(migrated, state) << "version " << version;
    }
}

} // namespace
} // namespace vemo
