/*
 * Tests the routing rules for each kind of unit. For an instrument, audio effect or MIDI effect,
 * run as a plug-in or as an app, it checks the counts of external MIDI and audio ports and the
 * routing a new lane of each type gets. It also checks that a routing the unit cannot carry turns
 * into Off. Lane routings and lane types are saved under names that must read back exactly.
 */
#include "VemoLibrary/grid/RoutingInfo.h"
#include "VemoLibrary/grid/LaneRoutingDictionary.h"
#include "VemoLibrary/grid/LaneTypeNames.h"
#include "tests/grid/GridPrinters.h"
#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// A default routing is Off, and it is saved with index 0.
constexpr LaneRouting off{};
constexpr LaneRouting external(int64_t index) {
    return {LaneRoutingType::external, index};
}
constexpr LaneRouting bus(int64_t index) {
    return {LaneRoutingType::bus, index};
}

using T = VemoAudioUnitType;
using L = ModuleLaneType;

TEST(RoutingInfoTest, CountsAndNewLaneRoutingsOfEveryKindOfUnit) {
    struct Case {
        VemoAudioUnitType unit;
        bool isApp;
        int64_t midiIn, midiOut, audioIn, audioOut;
        // Input and output of a new Audio, Instrument and MIDI lane.
        LaneRouting audioLane[2], instrumentLane[2], midiLane[2];
    };
    // Each row gives the unit, the app flag, MIDI in and out counts, audio in and out counts, then
    // the input and output of a new Audio, Instrument and MIDI lane. As an app an instrument has
    // one MIDI input and no MIDI output, so a new MIDI lane's output is Off.
    const Case cases[] = {
        {T::instrument,
         false,
         4,
         4,
         0,
         1,
         {off, external(0)},
         {external(0), external(0)},
         {external(0), external(0)}},
        {T::instrument,
         true,
         1,
         0,
         0,
         1,
         {off, external(0)},
         {external(0), external(0)},
         {external(0), off}},
        {T::audioEffect,
         false,
         4,
         4,
         2,
         1,
         {external(0), external(0)},
         {external(0), external(0)},
         {external(0), external(0)}},
        {T::audioEffect,
         true,
         1,
         0,
         2,
         1,
         {external(0), external(0)},
         {external(0), external(0)},
         {external(0), off}},
        {T::midiEffect,
         false,
         4,
         4,
         0,
         0,
         {off, off},
         {external(0), off},
         {external(0), external(0)}},
        {T::midiEffect, true, 1, 0, 0, 0, {off, off}, {external(0), off}, {external(0), off}},
    };
    for (const Case& c : cases) {
        // Names each failure by the unit type and whether it runs as an app or a plug-in.
        SCOPED_TRACE(componentTypeString(c.unit).toStdString() + (c.isApp ? " app" : " plug-in"));
        const RoutingInfo info = RoutingInfo::make(c.unit, c.isApp);
        EXPECT_EQ(info.externalMIDIInputCount, c.midiIn);
        EXPECT_EQ(info.externalMIDIOutputCount, c.midiOut);
        EXPECT_EQ(info.externalAudioInputCount, c.audioIn);
        EXPECT_EQ(info.externalAudioOutputCount, c.audioOut);
        EXPECT_EQ(info.defaultInput(L::audio), c.audioLane[0]);
        EXPECT_EQ(info.defaultOutput(L::audio), c.audioLane[1]);
        EXPECT_EQ(info.defaultInput(L::instrument), c.instrumentLane[0]);
        EXPECT_EQ(info.defaultOutput(L::instrument), c.instrumentLane[1]);
        EXPECT_EQ(info.defaultInput(L::midi), c.midiLane[0]);
        EXPECT_EQ(info.defaultOutput(L::midi), c.midiLane[1]);
    }
}

TEST(RoutingInfoTest, RoutingsTheUnitDoesNotHaveBecomeOff) {
    const RoutingInfo effect = RoutingInfo::make(T::audioEffect, false);
    const RoutingInfo instrument = RoutingInfo::make(T::instrument, false);
    const RoutingInfo app = RoutingInfo::make(T::instrument, true);
    enum Direction { input, output };
    struct Case {
        const char* what;
        const RoutingInfo& info;
        Direction direction;
        ModuleLaneType lane;
        LaneRouting routing;
        LaneRouting expected;
    };
    // Valid bus indexes run from 0 to 3. An external index is checked against the port count that
    // the lane type and direction select. Audio lanes use audio ports, so the effect's second
    // audio input is valid but a third is not. An instrument lane's input uses MIDI cables, so
    // cable 3 is valid, while its output uses the single audio output. Off routings lose their
    // index, and negative indexes turn Off.
    const Case cases[] = {
        {"Off keeps no index", instrument, input, L::audio, {LaneRoutingType::off, 3}, off},
        {"bus 0", instrument, input, L::midi, bus(0), bus(0)},
        {"bus 3", instrument, output, L::audio, bus(3), bus(3)},
        {"bus 4", instrument, input, L::audio, bus(4), off},
        {"bus -1", instrument, output, L::midi, bus(-1), off},
        {"effect side chain", effect, input, L::audio, external(1), external(1)},
        {"effect third input", effect, input, L::audio, external(2), off},
        {"instrument has no audio input", instrument, input, L::audio, external(0), off},
        {"audio output 0", instrument, output, L::instrument, external(0), external(0)},
        {"audio output 1", instrument, output, L::audio, external(1), off},
        {"MIDI cable 3 in", instrument, input, L::instrument, external(3), external(3)},
        {"MIDI cable 4 in", instrument, input, L::midi, external(4), off},
        {"MIDI cable 3 out", instrument, output, L::midi, external(3), external(3)},
        {"negative cable", instrument, input, L::midi, external(-1), off},
        {"app MIDI input 1", app, input, L::instrument, external(1), off},
        {"app MIDI input 0", app, input, L::midi, external(0), external(0)},
        {"app has no MIDI output", app, output, L::midi, external(0), off},
        {"unknown routing type",
         instrument,
         input,
         L::midi,
         {static_cast<LaneRoutingType>(7), 0},
         off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LaneRouting validated = c.direction == input
                                          ? c.info.validatedInput(c.routing, c.lane)
                                          : c.info.validatedOutput(c.routing, c.lane);
        EXPECT_EQ(validated, c.expected);
    }
}

TEST(LaneRoutingDictionaryTest, ReadsOnlyAKnownTypeWithAWholeIndex) {
    EXPECT_EQ(laneRoutingDictionary(bus(3)), (QVariantMap{{"type", "Bus"}, {"index", 3}}));
    EXPECT_EQ(laneRoutingDictionary(off), (QVariantMap{{"type", "Off"}, {"index", 0}}));
    struct Case {
        const char* what;
        QVariantMap dictionary;
        LaneRouting expected;
    };
    // Reading checks the type name and the index but not the range: bus 4 is kept for RoutingInfo
    // to turn Off later. An index of 1.0 counts as whole, but 1.5 or the text "1" gives Off, and
    // type names compare with exact case.
    const Case cases[] = {
        {"bus", {{"type", "Bus"}, {"index", 3}}, bus(3)},
        {"JSON number", {{"type", "External"}, {"index", 1.0}}, external(1)},
        {"out of range is kept for the caller", {{"type", "Bus"}, {"index", 4}}, bus(4)},
        {"no index", {{"type", "External"}}, off},
        {"fractional index", {{"type", "External"}, {"index", 1.5}}, off},
        {"text index", {{"type", "External"}, {"index", "1"}}, off},
        {"unknown type", {{"type", "external"}, {"index", 1}}, off},
        {"no type", {{"index", 1}}, off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(laneRoutingFromDictionary(c.dictionary), c.expected);
    }
    // Each routing type's saved name must read back as the same type.
    for (LaneRoutingType type :
         {LaneRoutingType::off, LaneRoutingType::external, LaneRoutingType::bus})
        EXPECT_EQ(laneRoutingTypeNamed(laneRoutingTypeName(type)), type);
}

TEST(LaneTypeNamesTest, NamesAreTheSavedFormAndTheMenuTitles) {
    QStringList names;
    for (ModuleLaneType type : allLaneTypes()) {
        names.append(laneTypeName(type));
        EXPECT_EQ(laneTypeNamed(laneTypeName(type)), type);
    }
    EXPECT_EQ(names, (QStringList{"Audio", "Instrument", "MIDI"}));
    // Lane type names compare exactly, so "Midi" is not "MIDI".
    EXPECT_EQ(laneTypeNamed(u"Midi"), std::nullopt);
}

} // namespace
} // namespace vemo
