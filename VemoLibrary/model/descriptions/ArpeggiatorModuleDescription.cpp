/*
 * Builds the arpeggiator's module description: a seven-entry parameter table keyed by
 * ArpeggiatorModuleParameter, the help texts, and the adapter factory. The Mode and Sync choice
 * lists are built first, as locals. The mode titles pair each ArpeggiatorModuleParameterModeItem
 * with its title. The sync titles come from syncDivisionNames and are reversed in place before the
 * table is assembled.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "core/kernels/midi/ArpeggiatorModuleParameters.h"

#include <algorithm>

namespace vemo {

ModuleDescription makeArpeggiatorModuleDescription() {
    using P = ArpeggiatorModuleParameter;
    using Item = ArpeggiatorModuleParameterModeItem;
    using Type = ModuleParameterDescription::Type;
    const QStringList modes = listTitles<Item>({
        {Item::up, "Up"},
        {Item::down, "Down"},
        {Item::upDown, "Up-Down"},
        {Item::downUp, "Down-Up"},
        {Item::upAndDown, "Up & Down"},
        {Item::downAndUp, "Down & Up"},
        {Item::random, "Random"},
        {Item::chord, "Chord"},
    });
    // Longest first: "1/1" ... "1/128".
    QStringList syncs = syncDivisionNames(-7, 8);
    // syncDivisionNames yields the divisions shortest first, so reversing puts the longest at
    // index 0. Unlike freeOrSyncDivisionItemsLongestFirst, no Free item is prepended, so every
    // index of this list is a division.
    std::reverse(syncs.begin(), syncs.end());
    // makeArpeggiatorModuleAdapter is passed as a function rather than called here. The On entry
    // gets no help text. numberedItems(4) gives "1" to "4", so octave range index = octaves - 1.
    return ModuleDescription{
        ModuleType::arpeggiator,
        makeArpeggiatorModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode, {"Mode", "Arp Mode", Type::list(modes)}},
            {P::sync, {"Sync", "Arp Sync", Type::list(syncs)}},
            {P::offset, {"Offset", "Arp Rate", Type::unit(ParameterUnit::syncOffset)}},
            {P::octaveRange, {"Oct Range", "Oct Range", Type::list(numberedItems(4))}},
            {P::gate, {"Gate", "Arp Gate", Type::unit(ParameterUnit::percent)}},
            {P::retrig, {"Retrig", "Retrig", Type::onOff()}},
        }),
        ModuleHelp{
            "The module converts a chord input into an arpeggio.",
            makeParameterHelp<P>({
                {P::mode, "The module offers common arpeggio modes, including chord and random."},
                {P::sync, "The tempo-sync value."},
                {P::offset,
                 "The arpeggio rate represented as the percentage of the Sync parameter value."},
                {P::octaveRange, "The arpeggio octave range."},
                {P::gate, "The length of arpeggiated notes."},
                {P::retrig, "When enabled the arpeggiator pattern restarts on the first note-on. "
                            "Otherwise, it follows the host grid."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
