/*
 * Maps lane types and routing types to their saved names and back through two fixed tables,
 * searched linearly by one pair of templates. It also tells which lane types carry audio at their
 * input and at their output.
 */
#include "VemoLibrary/grid/LaneTypeNames.h"

#include <utility>

namespace vemo {

namespace {

const std::array<std::pair<ModuleLaneType, const char*>, 3> laneTypeNames{{
    {ModuleLaneType::audio, "Audio"},
    {ModuleLaneType::instrument, "Instrument"},
    {ModuleLaneType::midi, "MIDI"},
}};

const std::array<std::pair<LaneRoutingType, const char*>, 3> laneRoutingTypeNames{{
    {LaneRoutingType::off, "Off"},
    {LaneRoutingType::external, "External"},
    {LaneRoutingType::bus, "Bus"},
}};

// A value missing from the table gives an empty string.
template <class Table, class Key> QString nameIn(const Table& table, Key key) {
    for (const auto& [k, name] : table)
        if (k == key) return QString::fromLatin1(name);
    return {};
}

// The match is exact and case-sensitive against the Latin-1 text, and an unknown name gives none.
// The return type is the table's key type, so one template serves both tables.
template <class Table>
auto keyIn(const Table& table, QStringView name)
    -> std::optional<typename Table::value_type::first_type> {
    for (const auto& [key, n] : table)
        if (name == QLatin1String(n)) return key;
    return std::nullopt;
}

} // namespace

const std::array<ModuleLaneType, 3>& allLaneTypes() {
    static const std::array<ModuleLaneType, 3> types{
        ModuleLaneType::audio, ModuleLaneType::instrument, ModuleLaneType::midi};
    return types;
}

QString laneTypeName(ModuleLaneType type) {
    return nameIn(laneTypeNames, type);
}

std::optional<ModuleLaneType> laneTypeNamed(QStringView name) {
    return keyIn(laneTypeNames, name);
}

QString laneRoutingTypeName(LaneRoutingType type) {
    return nameIn(laneRoutingTypeNames, type);
}

std::optional<LaneRoutingType> laneRoutingTypeNamed(QStringView name) {
    return keyIn(laneRoutingTypeNames, name);
}

bool laneInputCarriesAudio(ModuleLaneType type) {
    return type == ModuleLaneType::audio;
}

// An Instrument lane takes MIDI in but gives audio out.
bool laneOutputCarriesAudio(ModuleLaneType type) {
    return type != ModuleLaneType::midi;
}

} // namespace vemo
