/*
 * Tests saving the grid into a QVariantMap document and loading it back. The helpers build lane,
 * module and routing entries in the shape the tests expect the document to take, and `throughJSON`
 * sends a document through JSON text the way a preset file would. `GridState` adds `save()` and a
 * populated `buildPreset()` to `GridFixture`. The tests cover the document's keys, save-load-save
 * equality, addresses that keep rising across loads, and a load that replaces everything and
 * queues one grid change. They also cover lanes and modules that cannot be read, the caps of 16
 * lanes and 64 modules, routings the unit lacks falling back to Off, over-deep extra state, and a
 * load after the unit is gone.
 */
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/PolyphonySettingsDictionary.h"
#include "tests/grid/GridFixture.h"
#include "tests/model/LogCapture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::GridFixture;
using T = ModuleType;

// A routing as the document writes it: a type name and an index. `routingEntry("Off", 0)` is the
// default that `laneEntry` uses for both ends of a lane.
QVariantMap routingEntry(const char* type, int index) {
    return {{"type", type}, {"index", index}};
}

// The display name repeats the identifier, so a test can read a module's identifier to tell which
// entry it came from.
QVariantMap moduleEntry(const QString& type, const QString& identifier) {
    return {{"type", type}, {"identifier", identifier}, {"displayName", identifier}};
}

// Every lane built here is expanded and, unless the caller says otherwise, routed Off on both
// ends. The tests then only have to spell out the parts they check.
QVariantMap laneEntry(const QString& type, const QVariantList& modules = {},
                      QVariantMap input = routingEntry("Off", 0),
                      QVariantMap output = routingEntry("Off", 0)) {
    return {{"type", type},
            {"modules", modules},
            {"input", input},
            {"output", output},
            {"isExpanded", true}};
}

/// The document as a preset file holds it: through JSON text, every number a double.
QVariantMap throughJSON(const QVariantMap& state) {
    // Writing to JSON text and parsing it back turns every integer into a double. A load fed this
    // document must therefore accept a routing index or a voice count given as a double.
    return QJsonDocument::fromJson(QJsonDocument(QJsonObject::fromVariantMap(state)).toJson())
        .object()
        .toVariantMap();
}

// Both sides of a document comparison are turned into QJsonObject, so two documents are compared
// as the JSON a preset would hold.
QJsonObject json(const QVariantMap& state) {
    return QJsonObject::fromVariantMap(state);
}

class GridState : public GridFixture {
protected:
    // `saveState` writes into a map the caller owns; this helper hands the filled map back.
    QVariantMap save() const {
        QVariantMap state;
        grid->saveState(state);
        return state;
    }

    /// An Instrument lane (oscillator, LFO, filter; to bus 1, collapsed), an Audio lane (reverb,
    /// volume; from bus 1) and a MIDI lane (arpeggiator, a Note Pad with text), renamed and
    /// collapsed modules, eight voices and two modulators, one of them without links.
    void buildPreset() {
        grid->insertLane(ModuleLaneType::instrument, 0);
        grid->insertLane(ModuleLaneType::audio, 1);
        grid->insertLane(ModuleLaneType::midi, 2);
        grid->addModule(T::vaOscillator, 0);
        lfo = grid->addModule(T::lfo, 0);
        filter = grid->addModule(T::vaFilter, 0);
        grid->addModule(T::reverb, 1);
        volume = grid->addModule(T::volume, 1);
        grid->addModule(T::arpeggiator, 2);
        const auto notePad = grid->addModule(T::notePad, 2);
        // A second LFO goes into lane 1 after the volume. Since "LFO" is taken, the save test
        // expects it to be saved as "LFO-2", and it is the modulator left without links.
        grid->addModule(T::lfo, 1);
        notePad->info().setExtra(std::optional<QString>("Play it slow"), "text");
        filter->info().setDisplayName("Dark Filter");
        volume->info().setExpanded(false);
        // The filter's new display name reaches its parameter group only through this rebuild, as
        // the rename test in the grid tests shows.
        grid->updateParameterTree();
        // Lane 0 sends to bus 1 and lane 1 reads bus 1, so the Instrument lane feeds the Audio
        // lane.
        grid->setLaneOutput({LaneRoutingType::bus, 1}, 0);
        grid->setLaneInput({LaneRoutingType::bus, 1}, 1);
        grid->setLaneExpanded(false, 0);
        grid->setPolyphonySettings(
            {8, PolyphonySameNoteRule::followPriority, PolyphonyPriorityRule::lowest});
        // Both links go from the first LFO to parameter 1 of the filter and of the volume, in that
        // order. The save test expects the saved key paths in that order.
        link(lfo, filter, 1);
        link(lfo, volume, 1);
    }

    // Kept by `buildPreset` so that a test can compare saved key paths against these modules'
    // parameters.
    std::shared_ptr<VemoModule> lfo, filter, volume;
};

TEST_F(GridState, SavingWritesLanesPolyphonyAndLinksByIdentifierAndKeyPath) {
    buildPreset();
    const QVariantMap state = save();
    // QVariantMap keys come back sorted, so this also requires that nothing but these three keys
    // is written.
    EXPECT_EQ(state.keys(), (QStringList{"lanes", "modulations", "polyphony"}));

    const QVariantList lanes = state.value("lanes").toList();
    ASSERT_EQ(lanes.size(), 3);
    EXPECT_EQ(lanes[0].toMap().value("type"), "Instrument");
    EXPECT_EQ(lanes[0].toMap().value("output"), QVariant(routingEntry("Bus", 1)));
    EXPECT_EQ(lanes[0].toMap().value("isExpanded"), false);
    EXPECT_EQ(lanes[1].toMap().value("modules").toList().size(), 3);
    EXPECT_EQ(state.value("polyphony").toMap().value("sameNoteRule"), "Follow Priority");

    const QVariantMap modulations = state.value("modulations").toMap();
    // Links are saved under the modulator's identifier, as the key paths of their target
    // parameters rather than as addresses. This lets a later load resolve them against freshly
    // allocated modules.
    EXPECT_EQ(modulations.value("LFO").toStringList(),
              (QStringList{filter->parameterGroup()->allParameters()[1]->keyPath(),
                           volume->parameterGroup()->allParameters()[1]->keyPath()}));
    EXPECT_TRUE(modulations.value("LFO").toStringList()[0].startsWith("VAFilter."));
    EXPECT_TRUE(modulations.contains("LFO-2"));
    EXPECT_TRUE(modulations.value("LFO-2").toList().isEmpty());
}

TEST_F(GridState, SaveLoadSaveGivesTheSameDocumentWithHigherAddresses) {
    buildPreset();
    const QVariantMap first = save();
    // The last address handed out so far is one below the allocator's next address. Every module
    // the load creates must lie above it, because addresses are never reused.
    const ModuleAddress highest{grid->addressAllocator().nextAddress().rawValue - 1};

    grid->loadState(throughJSON(first));
    expectMirrored();
    EXPECT_EQ(json(save()), json(first));
    for (const auto& m : grid->lanes().allModules())
        EXPECT_GT(m->address(), highest) << m->info().identifier().toStdString();
    // Two LFOs plus oscillator, filter, reverb, volume, arpeggiator and Note Pad: 8 modules.
    EXPECT_EQ(grid->lanes().allModules().size(), 8u);

    // Another unit of the same kind reads it the same way.
    makeGrid(VemoAudioUnitType::instrument, false);
    // The same document loaded into a newly made instrument grid. Its allocator starts at 1, so
    // the first module of the first lane gets address 1.
    grid->loadState(throughJSON(first));
    expectMirrored();
    EXPECT_EQ(json(save()), json(first));
    EXPECT_EQ(grid->lanes().allModules().front()->address(), ModuleAddress{1})
        << "a fresh unit numbers its first preset from 1";
}

TEST_F(GridState, AddressesStrictlyIncreaseAcrossLoadsAndLinksResolveAlike) {
    buildPreset();
    const QVariantMap document = throughJSON(save());
    int64_t previousHighest = grid->addressAllocator().nextAddress().rawValue - 1;
    // Three loads of the same document. In each round the addresses must rise past the previous
    // round's highest and also rise in lane order, then module order. The saved modulations must
    // still match, since they hold identifiers and key paths, not addresses.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        grid->loadState(document);
        int64_t last = previousHighest;
        for (const auto& m : grid->lanes().allModules()) {
            EXPECT_GT(m->address().rawValue, last) << "lane order, then module order";
            last = m->address().rawValue;
        }
        previousHighest = last;
        EXPECT_EQ(json(save()).value("modulations"), json(document).value("modulations"));
        expectMirrored();
    }
}

TEST_F(GridState, ALoadReplacesEverythingAndSendsOneGridChange) {
    buildPreset();
    spin();
    // The notices queued by `buildPreset` are delivered and dropped first, so only the load's own
    // notices are counted below.
    delegate.clear();
    const auto oldTree = tree();
    const QVariantMap document{
        {"lanes", QVariantList{laneEntry("Audio", {moduleEntry("VAFilter", "VAFilter")},
                                         routingEntry("Bus", 2), routingEntry("External", 0))}},
        {"polyphony", polyphonySettingsDictionary(
                          {2, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::highest})},
    };
    // The document has no "modulations" key, so every old link is gone after the load.
    grid->loadState(document);
    expectMirrored();
    EXPECT_NE(tree(), oldTree);
    EXPECT_EQ(grid->lanes().lanes.size(), 1u);
    EXPECT_EQ(lane(0).input, (LaneRouting{LaneRoutingType::bus, 2}));
    EXPECT_EQ(grid->polyphonySettings().priorityRule, PolyphonyPriorityRule::highest);
    EXPECT_TRUE(grid->modulationLinks().links().empty());

    // No notice reaches the delegate while the load runs. A single grid change arrives once the
    // event loop turns, and it carries the tree the unit holds after the load.
    EXPECT_EQ(delegate.callCount(), 0u);
    spin();
    ASSERT_EQ(delegate.gridChanges.size(), 1u);
    EXPECT_EQ(delegate.callCount(), 1u);
    EXPECT_EQ(delegate.gridChanges[0].laneCount, 1u);
    EXPECT_EQ(delegate.gridChanges[0].tree, tree());
}

TEST_F(GridState, AnUnreadableLaneIsSkippedWithoutAGap) {
    const QVariantMap document{
        {"lanes", QVariantList{laneEntry("Instrument", {moduleEntry("VAOscillator", "Osc")}),
                               laneEntry("Drums", {moduleEntry("Volume", "Lost")}),
                               laneEntry("Audio", {moduleEntry("Volume", "Volume")})}}};
    // "Drums" names no lane type, so that lane and its module are skipped. The Audio lane moves up
    // to index 1, and its module gets address 2 right after the oscillator's 1.
    grid->loadState(document);
    ASSERT_EQ(grid->lanes().lanes.size(), 2u);
    EXPECT_EQ(lane(0).type, ModuleLaneType::instrument);
    EXPECT_EQ(lane(1).type, ModuleLaneType::audio);
    EXPECT_EQ(lane(1).modules[0]->address(), ModuleAddress{2}) << "the skipped lane took none";
    expectMirrored();
}

TEST_F(GridState, AMalformedLanesEntryLoadsAnEmptyGrid) {
    const QVariantMap modulations{{"LFO", QStringList{"VAFilter.Cutoff"}}};
    struct Case {
        const char* what;
        QVariant lanes;
    };
    const Case cases[] = {
        {"missing", QVariant()},
        {"a dictionary", QVariantMap{{"type", "Audio"}}},
        {"a text", "Audio"},
        {"an array holding a number",
         QVariantList{laneEntry("Audio", {moduleEntry("Volume", "Volume")}), 3}},
    };
    // Each case first fills the grid with `buildPreset`, so an empty result shows that the load
    // cleared it. The links in "modulations" find no modules and are dropped. The tree shrinks
    // back to the single reserved group of 512 parameters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildPreset();
        QVariantMap document{{"modulations", modulations}};
        if (c.lanes.isValid()) document.insert("lanes", c.lanes);
        grid->loadState(document);
        EXPECT_TRUE(grid->lanes().lanes.empty());
        EXPECT_TRUE(grid->modulationLinks().links().empty());
        ASSERT_EQ(tree()->children().size(), 1u);
        EXPECT_EQ(tree()->children()[0]->identifier(), "__reserved__");
        EXPECT_EQ(tree()->parameters().size(), 512u);
        expectMirrored();
    }
}

TEST_F(GridState, WithoutPolyphonyAPresetPlaysOneVoice) {
    // No "polyphony" key: the test expects one voice, Reuse and Newest, whatever the grid held
    // before.
    grid->loadState({{"lanes", QVariantList{laneEntry("Instrument")}}});
    EXPECT_EQ(grid->polyphonySettings(),
              (PolyphonySettings{1, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::newest}));
    EXPECT_EQ(engine().lanes[0].voiceCount, 1);
    expectMirrored();

    // A "polyphony" entry holding only a voice count, given as a double as JSON would leave it.
    // The engine lane gets 4 voices, so the polyphony is applied before the lanes are built.
    grid->loadState({{"lanes", QVariantList{laneEntry("Instrument")}},
                     {"polyphony", QVariantMap{{"voices", 4.0}}}});
    EXPECT_EQ(engine().lanes[0].voiceCount, 4) << "the lane took the voices loaded before it";
    expectMirrored();
}

TEST_F(GridState, ARoutingTheUnitLacksLoadsAsOff) {
    const QVariantMap document = throughJSON(
        {{"lanes",
          QVariantList{
              laneEntry("Audio", {}, routingEntry("External", 1), routingEntry("External", 0)),
              laneEntry("MIDI", {}, routingEntry("External", 3), routingEntry("External", 3))}}});
    // The three grids differ in unit type and in the last flag. A routing the grid cannot offer
    // loads as Off, and the lane's other end keeps its value.
    grid->loadState(document);
    EXPECT_EQ(lane(0).input, LaneRouting{}) << "an instrument has no audio input";
    EXPECT_EQ(lane(0).output, (LaneRouting{LaneRoutingType::external, 0}));
    EXPECT_EQ(lane(1).output, (LaneRouting{LaneRoutingType::external, 3}));
    expectMirrored();

    makeGrid(VemoAudioUnitType::audioEffect, false);
    grid->loadState(document);
    EXPECT_EQ(lane(0).input, (LaneRouting{LaneRoutingType::external, 1})) << "the side chain";
    expectMirrored();

    makeGrid(VemoAudioUnitType::instrument, true);
    grid->loadState(document);
    // In this grid the MIDI lane's External 3 input and output both load as Off.
    EXPECT_EQ(lane(1).input, LaneRouting{}) << "the application has one cable in";
    EXPECT_EQ(lane(1).output, LaneRouting{}) << "and none out";
    expectMirrored();
}

TEST_F(GridState, ADocumentWith20LanesLoadsTheFirst16) {
    QVariantList lanes;
    // Lanes alternate Instrument and Audio, each holding one Volume named after its 1-based
    // position. Inserting "Nothing" at 5 gives 21 entries, of which 20 are readable.
    for (int i = 0; i < 20; ++i)
        lanes.append(laneEntry(i % 2 ? "Audio" : "Instrument",
                               {moduleEntry("Volume", QStringLiteral("Volume-%1").arg(i + 1))},
                               routingEntry("Bus", i % 4), routingEntry("Bus", (i + 1) % 4)));
    // An unreadable lane among them does not count.
    lanes.insert(5, laneEntry("Nothing"));
    grid->loadState({{"lanes", lanes}});
    // The first 16 readable lanes are entries 0 to 15. They hold Volume-1 to Volume-16 at
    // addresses 1 to 16, which leaves 17 as the next address.
    ASSERT_EQ(grid->lanes().lanes.size(), 16u);
    EXPECT_EQ(module(15, 0)->info().identifier(), "Volume-16");
    EXPECT_EQ(grid->addressAllocator().nextAddress(), ModuleAddress{17})
        << "the lanes past the 16th made no modules";
    expectMirrored();

    // Saved again it holds the 16, and loads as such.
    const QVariantMap saved = save();
    EXPECT_EQ(saved.value("lanes").toList().size(), 16);
    grid->loadState(saved);
    expectMirrored();
}

TEST_F(GridState, ALaneOf2000ModulesLoadsItsFirst64AndLogsTheRest) {
    QVariantList modules;
    // An unreadable entry does not count.
    modules.append(QVariantMap{{"type", "Nothing"}});
    // One unreadable entry, then 2000 readable ones. The first 64 readable ones load as Volume-1
    // to Volume-64 at addresses 1 to 64. The log reports the remaining 2000 − 64 = 1936.
    for (int i = 0; i < 2000; ++i)
        modules.append(moduleEntry("Volume", QStringLiteral("Volume-%1").arg(i + 1)));
    test::LogCapture log;
    grid->loadState({{"lanes", QVariantList{laneEntry("Audio", modules)}}});
    ASSERT_EQ(lane(0).modules.size(), ModuleLanes::maxModuleCount);
    EXPECT_EQ(module(0, 63)->info().identifier(), "Volume-64");
    EXPECT_EQ(grid->addressAllocator().nextAddress(), ModuleAddress{65});
    EXPECT_EQ(log.containing("dropped the 1936 module entries after them").size(), 1)
        << log.messages().join('\n').toStdString();
    expectMirrored();
}

TEST_F(GridState, AModuleStateTooDeepToReadBackIsDroppedAndTheDocumentSavesReadably) {
    QVariant deep = QVariantMap{};
    // 3000 nested maps under "deeper". The test expects the whole extra state to be dropped,
    // including the "text" beside it.
    for (int i = 0; i < 3000; ++i) deep = QVariantMap{{"deeper", deep}};
    QVariantMap notePad = moduleEntry("NotePad", "NotePad");
    notePad.insert("extra", QVariantMap{{"text", "kept?"}, {"deeper", deep}});
    test::LogCapture log;
    grid->loadState({{"lanes", QVariantList{laneEntry("MIDI", {notePad})}}});
    ASSERT_EQ(lane(0).modules.size(), 1u);
    EXPECT_TRUE(module(0, 0)->info().extra().isEmpty());
    EXPECT_EQ(log.containing("Dropped the extra state").size(), 1);

    QJsonParseError error;
    // The saved document is written to JSON text and parsed back, so any deep nesting left in it
    // would show up here as a parse error.
    QJsonDocument::fromJson(QJsonDocument(json(save())).toJson(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
}

TEST_F(GridState, WithoutTheUnitALoadRebuildsTheModelOnly) {
    buildPreset();
    const QVariantMap document = save();
    // Only the unit is released; the grid keeps running with no unit behind it.
    unit.reset();
    grid->loadState(document);
    EXPECT_EQ(grid->lanes().lanes.size(), 3u);
    EXPECT_EQ(grid->polyphonySettings().polyphony, 8);
    // Links resolve through the unit's tree: without it there are none.
    EXPECT_TRUE(grid->modulationLinks().targets(*grid->lanes().lanes[0].modules[1]).empty());
    QVariantMap saved;
    grid->saveState(saved);
    EXPECT_FALSE(saved.contains("modulations"));
    EXPECT_TRUE(saved.contains("lanes"));
    spin();
    EXPECT_TRUE(delegate.gridChanges.empty());
}

} // namespace
} // namespace vemo
