/*
 * Tests for the lane list and for single lanes: inserting lanes with a default routing for the
 * unit's kind, converting a lane's type, moving modules between lane paths, finding modules, and
 * saving a lane to a dictionary and reading it back. The helpers build modules whose info carries
 * a chosen type and whose address is given. `typesOf` and `addressesOf` turn a lane's modules into
 * string lists, so each outcome is compared in order against the expected list. Most tests are
 * case tables run under SCOPED_TRACE, so a failure names its case.
 */
#include "VemoLibrary/grid/ModuleLanes.h"
#include "tests/grid/GridPrinters.h"
#include "tests/model/QtPrinters.h"
#include "tests/model/TestModules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vemo {
namespace {

using L = ModuleLaneType;
// A value-initialized routing, which these tests use as "no routing"; the other helpers build bus
// and external routings with an index.
constexpr LaneRouting off{};
constexpr LaneRouting bus(int64_t index) {
    return {LaneRoutingType::bus, index};
}
constexpr LaneRouting external(int64_t index) {
    return {LaneRoutingType::external, index};
}

/// A module that carries the type in its info; its kernel is a small probe.
std::shared_ptr<VemoModule> moduleOfType(ModuleType type, int64_t address) {
    // The name is the type's raw value plus the address, e.g. Reverb at address 2 gives "Reverb
    // 2"; it serves as both identifier and display name.
    const QString name = rawValue(type) + " " + QString::number(address);
    return std::make_shared<VemoModule>(std::make_shared<ModuleInfo>(type, name, name),
                                        ModuleAddress{address}, test::probeEffectDescription());
}

// Raw type names in lane order, matching the strings in the case tables such as "VA Filter".
QStringList typesOf(const std::vector<std::shared_ptr<VemoModule>>& modules) {
    QStringList names;
    for (const auto& m : modules) names.append(rawValue(m->info().type()));
    return names;
}

QStringList addressesOf(const std::vector<std::shared_ptr<VemoModule>>& modules) {
    QStringList addresses;
    // Raw address numbers in lane order, so a move or a read-back shows as a list like {"2", "1",
    // "3"}.
    for (const auto& m : modules) addresses.append(QString::number(m->address().rawValue));
    return addresses;
}

// Insert positions count in the list as it stands: MIDI at 0, then Instrument at 0 pushes MIDI to
// 1, then Audio at 2 appends, giving instrument, midi, audio.
TEST(ModuleLanesTest, NewLanesStartEmptyExpandedAndRoutedForTheirType) {
    const RoutingInfo app = RoutingInfo::make(VemoAudioUnitType::instrument, true);
    ModuleLanes lanes;
    ASSERT_TRUE(lanes.insertLane(L::midi, app, 0));
    ASSERT_TRUE(lanes.insertLane(L::instrument, app, 0));
    // Position 2 equals the lane count here, so inserting at the end is allowed.
    ASSERT_TRUE(lanes.insertLane(L::audio, app, 2));
    ASSERT_EQ(lanes.lanes.size(), 3u);
    EXPECT_EQ(lanes.lanes[0].type, L::instrument);
    EXPECT_EQ(lanes.lanes[1].type, L::midi);
    EXPECT_EQ(lanes.lanes[1].input, external(0));
    EXPECT_EQ(lanes.lanes[1].output, off); // the application has no MIDI output
    EXPECT_EQ(lanes.lanes[2].type, L::audio);
    EXPECT_EQ(lanes.lanes[2].input, off);
    EXPECT_EQ(lanes.lanes[2].output, external(0));
    for (const ModuleLane& lane : lanes.lanes) {
        EXPECT_TRUE(lane.isExpanded);
        EXPECT_TRUE(lane.modules.empty());
    }

    // With three lanes, position 3 would append but 4 is refused.
    EXPECT_FALSE(lanes.insertLane(L::audio, app, 4)); // past the end
    while (lanes.lanes.size() < ModuleLanes::maxLaneCount)
        ASSERT_TRUE(lanes.insertLane(L::audio, app, lanes.lanes.size()));
    EXPECT_FALSE(lanes.insertLane(L::audio, app, 0)); // the engine runs no 17th lane
    EXPECT_EQ(lanes.lanes.size(), 16u);
}

// The lane starts with input bus(2) and output bus(1). In the cases below, the output bus survives
// only between Audio and Instrument, and the input bus survives only between Instrument and MIDI;
// every other routing becomes off.
TEST(ModuleLanesTest, ConvertingKeepsAdmittedModulesAndOnlyRoutingsThatKeepTheirMeaning) {
    using T = ModuleType;
    // Admitted in: VA Filter Audio and Instrument; LFO and Note Pad everywhere; Amp Envelope
    // and Voice Activity Instrument only; Reverb Audio only; Arpeggiator MIDI only.
    const std::vector<ModuleType> types{T::vaFilter, T::lfo,           T::ampEnvelope, T::notePad,
                                        T::reverb,   T::voiceActivity, T::arpeggiator};
    struct Case {
        ModuleLaneType from;
        ModuleLaneType to;
        LaneRouting input;
        LaneRouting output;
        QStringList kept;
        QStringList dropped;
    };
    const Case cases[] = {
        {L::audio,
         L::instrument,
         off,
         bus(1),
         {"VA Filter", "LFO", "Amp Envelope", "Note Pad", "Voice Activity"},
         {"Reverb", "Arpeggiator"}},
        {L::audio,
         L::midi,
         off,
         off,
         {"LFO", "Note Pad", "Arpeggiator"},
         {"VA Filter", "Amp Envelope", "Reverb", "Voice Activity"}},
        {L::instrument,
         L::audio,
         off,
         bus(1),
         {"VA Filter", "LFO", "Note Pad", "Reverb"},
         {"Amp Envelope", "Voice Activity", "Arpeggiator"}},
        {L::instrument,
         L::midi,
         bus(2),
         off,
         {"LFO", "Note Pad", "Arpeggiator"},
         {"VA Filter", "Amp Envelope", "Reverb", "Voice Activity"}},
        {L::midi,
         L::audio,
         off,
         off,
         {"VA Filter", "LFO", "Note Pad", "Reverb"},
         {"Amp Envelope", "Voice Activity", "Arpeggiator"}},
        {L::midi,
         L::instrument,
         bus(2),
         off,
         {"VA Filter", "LFO", "Amp Envelope", "Note Pad", "Voice Activity"},
         {"Reverb", "Arpeggiator"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(laneTypeName(c.from).toStdString() + " to " +
                     laneTypeName(c.to).toStdString());
        ModuleLanes lanes;
        ModuleLane lane;
        lane.type = c.from;
        lane.input = bus(2);
        lane.output = bus(1);
        for (std::size_t i = 0; i < types.size(); ++i)
            lane.modules.push_back(moduleOfType(types[i], static_cast<int64_t>(i + 1)));
        // An empty lane sits first, so the converted lane is at index 1 and the index is really
        // used.
        lanes.lanes = {ModuleLane{}, lane};

        const auto dropped = lanes.convertLane(1, c.to);
        const ModuleLane& converted = lanes.lanes[1];
        EXPECT_EQ(converted.type, c.to);
        EXPECT_EQ(converted.input, c.input);
        EXPECT_EQ(converted.output, c.output);
        EXPECT_EQ(typesOf(converted.modules), c.kept);
        EXPECT_EQ(typesOf(dropped), c.dropped);
        // Every module is either kept in the lane or returned as dropped, none lost.
        EXPECT_EQ(converted.modules.size() + dropped.size(), types.size());
    }
}

// Index 1 is past the single lane; both calls return no dropped modules and leave routing and
// modules as they were.
TEST(ModuleLanesTest, ConvertingToTheSameTypeOrAMissingLaneChangesNothing) {
    ModuleLanes lanes;
    ModuleLane lane;
    lane.type = L::midi;
    lane.input = bus(2);
    lane.output = bus(1);
    lane.modules = {moduleOfType(ModuleType::arpeggiator, 1)};
    lanes.lanes = {lane};
    EXPECT_TRUE(lanes.convertLane(0, L::midi).empty());
    EXPECT_TRUE(lanes.convertLane(1, L::audio).empty());
    EXPECT_EQ(lanes.lanes[0].input, bus(2));
    EXPECT_EQ(lanes.lanes[0].output, bus(1));
    EXPECT_EQ(lanes.lanes[0].modules.size(), 1u);
}

// In-lane targets are the module's final index: moving address 1 from 0 to 3 gives 2, 3, 4, 1, 5,
// and index 4 (the last) is allowed while 5 is refused. In another lane one past its last module
// appends: {1,1} is allowed, {1,2} is not.
TEST(ModuleLanesTest, MovesSwapNeighboursShiftTheRestAndRefuseWhatIsNotThere) {
    struct Case {
        const char* what;
        ModulePath from;
        ModulePath to;
        bool moves;
        QStringList first;  // addresses in lane 0 afterwards
        QStringList second; // addresses in lane 1 afterwards
    };
    const QStringList untouched{"1", "2", "3", "4", "5"};
    const Case cases[] = {
        {"neighbours swap", {0, 0}, {0, 1}, true, {"2", "1", "3", "4", "5"}, {"6"}},
        {"neighbours swap back", {0, 1}, {0, 0}, true, {"2", "1", "3", "4", "5"}, {"6"}},
        {"forwards", {0, 0}, {0, 3}, true, {"2", "3", "4", "1", "5"}, {"6"}},
        {"backwards", {0, 3}, {0, 0}, true, {"4", "1", "2", "3", "5"}, {"6"}},
        {"to the last place", {0, 0}, {0, 4}, true, {"2", "3", "4", "5", "1"}, {"6"}},
        {"in place", {0, 2}, {0, 2}, true, untouched, {"6"}},
        {"into another lane", {0, 1}, {1, 0}, true, {"1", "3", "4", "5"}, {"2", "6"}},
        {"after another lane's last", {0, 4}, {1, 1}, true, {"1", "2", "3", "4"}, {"6", "5"}},
        {"past the end of its own lane", {0, 0}, {0, 5}, false, untouched, {"6"}},
        {"past the end of another lane", {0, 0}, {1, 2}, false, untouched, {"6"}},
        {"from nowhere", {0, 5}, {0, 0}, false, untouched, {"6"}},
        {"from a missing lane", {2, 0}, {0, 0}, false, untouched, {"6"}},
        {"to a missing lane", {0, 0}, {-1, 0}, false, untouched, {"6"}},
        {"to a negative position", {0, 0}, {1, -1}, false, untouched, {"6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModuleLanes lanes;
        // Two lanes: lane 0 holds addresses 1 to 5 and lane 1 holds address 6, rebuilt for each
        // case.
        lanes.lanes.resize(2);
        for (int64_t a = 1; a <= 5; ++a)
            lanes.lanes[0].modules.push_back(moduleOfType(ModuleType::level, a));
        lanes.lanes[1].modules.push_back(moduleOfType(ModuleType::level, 6));
        EXPECT_EQ(lanes.moveModule(c.from, c.to), c.moves);
        EXPECT_EQ(addressesOf(lanes.lanes[0].modules), c.first);
        EXPECT_EQ(addressesOf(lanes.lanes[1].modules), c.second);
    }
}

TEST(ModuleLanesTest, QueriesFindModulesAcrossLanes) {
    ModuleLanes lanes;
    lanes.lanes.resize(3);
    const auto euclid = moduleOfType(ModuleType::euclid, 1);
    const auto reverb = moduleOfType(ModuleType::reverb, 2);
    const auto audioToMod = moduleOfType(ModuleType::audioToMod, 3);
    const auto lfo = moduleOfType(ModuleType::lfo, 4);
    lanes.lanes[0].modules = {reverb, lfo};
    lanes.lanes[2].modules = {euclid, audioToMod};

    // Lanes are walked in order and the empty lane 1 adds nothing.
    EXPECT_EQ(lanes.allModules(),
              (std::vector<std::shared_ptr<VemoModule>>{reverb, lfo, euclid, audioToMod}));
    EXPECT_EQ(lanes.path(*audioToMod), (ModulePath{2, 1}));
    EXPECT_EQ(lanes.path(*lfo), (ModulePath{0, 1}));
    // Paths go by the object, not by the address.
    EXPECT_EQ(lanes.path(*moduleOfType(ModuleType::lfo, 4)), std::nullopt);
    EXPECT_EQ(lanes.module(ModuleAddress{3}), audioToMod);
    EXPECT_EQ(lanes.module(ModuleAddress{9}), nullptr);
    // In module type order: Audio-to-Mod (3), Euclid (21), Reverb (56).
    EXPECT_EQ(
        lanes.usedLabModuleTypes(),
        (std::set<ModuleType>{ModuleType::audioToMod, ModuleType::euclid, ModuleType::reverb}));
    EXPECT_EQ(*lanes.usedLabModuleTypes().begin(), ModuleType::audioToMod);

    // Names are unique among the modules of every lane.
    lanes.lanes[1].modules = {
        std::make_shared<VemoModule>(std::make_shared<ModuleInfo>(ModuleType::lfo, "LFO", "LFO"),
                                     ModuleAddress{5}, test::probeModulatorDescription())};
    EXPECT_EQ(lanes.makeModuleInfo(ModuleType::lfo)->displayName(), "LFO 2");
}

// The smallest dictionary a Balance module reads from, with the identifier reused as the display
// name.
QVariantMap balanceDictionary(const char* identifier) {
    return {{"type", "Balance"}, {"identifier", identifier}, {"displayName", identifier}};
}

TEST(ModuleLaneTest, ALaneIsSavedAndReadBackWithNewAddresses) {
    const RoutingInfo effect = RoutingInfo::make(VemoAudioUnitType::audioEffect, false);
    // Two addresses are used up first, so the lane's modules get 3 and 4 and the read-back shows
    // whether new addresses are taken.
    ModuleAddressAllocator allocator;
    allocator.takeAddress();
    allocator.takeAddress();
    ModuleLane lane;
    lane.type = L::instrument;
    lane.input = external(3);
    lane.output = bus(2);
    lane.isExpanded = false;
    lane.modules = {std::make_shared<VemoModule>(ModuleInfo::makeNew(ModuleType::balance, {}),
                                                 allocator.takeAddress())};
    lane.modules[0]->info().setExtra(0.5, "unmutedLevel");
    lane.modules.push_back(std::make_shared<VemoModule>(
        std::make_shared<ModuleInfo>(ModuleType::balance, "Balance-2", "Wide"),
        allocator.takeAddress()));

    const QVariantMap saved = lane.dictionary();
    EXPECT_EQ(saved.value("type"), "Instrument");
    EXPECT_EQ(saved.value("input"), (QVariantMap{{"type", "External"}, {"index", 3}}));
    EXPECT_EQ(saved.value("output"), (QVariantMap{{"type", "Bus"}, {"index", 2}}));
    EXPECT_EQ(saved.value("isExpanded"), false);

    // Through JSON, as a preset file keeps it.
    const QJsonObject json =
        QJsonDocument::fromJson(QJsonDocument(QJsonObject::fromVariantMap(saved)).toJson())
            .object();
    // The reader takes addresses 5 and 6 from the same allocator instead of reusing the saved
    // ones.
    const auto read = ModuleLane::fromDictionary(json.toVariantMap(), allocator, effect);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->type, L::instrument);
    EXPECT_EQ(read->input, external(3));
    EXPECT_EQ(read->output, bus(2));
    EXPECT_FALSE(read->isExpanded);
    ASSERT_EQ(read->modules.size(), 2u);
    EXPECT_EQ(addressesOf(read->modules), (QStringList{"5", "6"}));
    EXPECT_EQ(read->modules[0]->info().identifier(), "Balance");
    EXPECT_EQ(read->modules[0]->info().doubleExtra("unmutedLevel"), 0.5);
    EXPECT_EQ(read->modules[1]->info().displayName(), "Wide");
    // The kernel's module address is the module address shifted into the upper 32 bits: 6 gives 6
    // << 32.
    EXPECT_EQ(read->modules[1]->adapter()->kernel()->moduleAddress, uint64_t{6} << 32);
}

// The routing info is the plug-in instrument's. In these cases, MIDI external 3 and bus 3 are
// kept, while an Audio lane's external input 1 and bus 4 fall back to off.
TEST(ModuleLaneTest, TheReaderSkipsWhatItCannotReadAndValidatesRoutings) {
    const RoutingInfo instrument = RoutingInfo::make(VemoAudioUnitType::instrument, false);
    struct Case {
        const char* what;
        QVariantMap dictionary;
        bool reads;
        QStringList addresses;
        LaneRouting input;
        LaneRouting output;
        bool isExpanded;
    };
    // Each case gets a fresh allocator, so readable modules take addresses 1, 2 and so on.
    const QVariantList twoModules{balanceDictionary("Balance"), balanceDictionary("Balance-2")};
    const Case cases[] = {
        {"only type and modules",
         {{"type", "Audio"}, {"modules", twoModules}},
         true,
         {"1", "2"},
         off,
         off,
         true},
        {"an unreadable module takes no address",
         {{"type", "Audio"},
          {"modules",
           QVariantList{
               balanceDictionary("Balance"),
               QVariantMap{{"type", "NoSuchModule"}, {"identifier", "X"}, {"displayName", "X"}},
               balanceDictionary("Balance-2")}}},
         true,
         {"1", "2"},
         off,
         off,
         true},
        {"no module reads: an empty lane",
         {{"type", "MIDI"}, {"modules", QVariantList{QVariantMap{{"type", "Balance"}}}}},
         true,
         {},
         off,
         off,
         true},
        {"routings the instrument does not have",
         {{"type", "Audio"},
          {"modules", QVariantList{}},
          {"input", QVariantMap{{"type", "External"}, {"index", 1}}},
          {"output", QVariantMap{{"type", "Bus"}, {"index", 4}}},
          {"isExpanded", 1}},
         true,
         {},
         off,
         off,
         true},
        {"routings it has",
         {{"type", "MIDI"},
          {"modules", QVariantList{}},
          {"input", QVariantMap{{"type", "External"}, {"index", 3}}},
          {"output", QVariantMap{{"type", "Bus"}, {"index", 3}}},
          {"isExpanded", false}},
         true,
         {},
         external(3),
         bus(3),
         false},
        {"a routing that is not a dictionary",
         {{"type", "Instrument"}, {"modules", QVariantList{}}, {"input", "External"}},
         true,
         {},
         off,
         off,
         true},
        {"unknown lane type",
         {{"type", "Drums"}, {"modules", twoModules}},
         false,
         {},
         off,
         off,
         true},
        {"no lane type", {{"modules", twoModules}}, false, {}, off, off, true},
        {"modules not an array",
         {{"type", "Audio"}, {"modules", balanceDictionary("B")}},
         false,
         {},
         off,
         off,
         true},
        {"a module that is not a dictionary",
         {{"type", "Audio"}, {"modules", QVariantList{balanceDictionary("Balance"), "Balance"}}},
         false,
         {},
         off,
         off,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModuleAddressAllocator allocator;
        const auto lane = ModuleLane::fromDictionary(c.dictionary, allocator, instrument);
        ASSERT_EQ(lane.has_value(), c.reads);
        if (!lane) {
            // A lane that fails takes no address, even when its first modules were readable.
            EXPECT_EQ(allocator.nextAddress(), ModuleAddress{1});
            continue;
        }
        EXPECT_EQ(addressesOf(lane->modules), c.addresses);
        // The next address is one past the modules read, e.g. two modules leave it at 3.
        EXPECT_EQ(allocator.nextAddress().rawValue, c.addresses.size() + 1);
        EXPECT_EQ(lane->input, c.input);
        EXPECT_EQ(lane->output, c.output);
        EXPECT_EQ(lane->isExpanded, c.isExpanded);
    }
}

} // namespace
} // namespace vemo
