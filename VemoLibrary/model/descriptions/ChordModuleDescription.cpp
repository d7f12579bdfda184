/*
 * Builds the chord module description by assembling its parameter table by position instead of
 * through makeParameterTable. The On entry comes first, then eight On switches, eight Pitch
 * offsets in semitones and eight Velocity offsets, one per chord note. A static_assert pins the
 * enum layout to that order, so each vector index equals its ChordModuleParameter value.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/midi/ChordModuleParameters.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace vemo {

ModuleDescription makeChordModuleDescription() {
    using P = ChordModuleParameter;
    using Type = ModuleParameterDescription::Type;
    constexpr int noteCount = 8;
    // Checks that the enum matches the push order. For example, note1Pitch must be 1 + 8 = 9, the
    // index where the first Pitch entry lands after On and the eight On switches.
    static_assert(static_cast<int>(P::note1On) == 1 &&
                      static_cast<int>(P::note1Pitch) == 1 + noteCount &&
                      static_cast<int>(P::note1Velocity) == 1 + 2 * noteCount &&
                      static_cast<int>(P::count) == 1 + 3 * noteCount,
                  "the table is built as On, then a row of eight per kind");

    std::vector<ModuleParameterDescription> table{onParameterDescription()};
    // Reserves all 25 entries up front: the single On plus 24 row entries.
    table.reserve(static_cast<std::size_t>(P::count));
    // Calls describe once per note number, "1" to "8", and appends each result. The three calls
    // below must therefore stay in enum order.
    const auto appendRow = [&table](auto describe) {
        for (int n = 1; n <= noteCount; ++n) table.push_back(describe(QString::number(n)));
    };
    appendRow([](const QString& n) {
        return ModuleParameterDescription{"Note " + n + " On", "Note " + n + " On", Type::onOff()};
    });
    appendRow([](const QString& n) {
        return ModuleParameterDescription{"Note " + n + " Pitch", "Pitch " + n,
                                          Type::unit(ParameterUnit::semitones)};
    });
    appendRow([](const QString& n) {
        return ModuleParameterDescription{"Note " + n + " Velocity", "Note " + n + " Vel",
                                          Type::unit(ParameterUnit::integer)};
    });
    return ModuleDescription{
        ModuleType::chord,
        makeChordModuleAdapter,
        std::move(table),
        ModuleHelp{
            "The Chord module converts each input note into a chord consisting of up to 6 notes. "
            "Each row of parameter controls defines how the input note is transformed into one of "
            "the chord notes.",
            {},
            makeHelpSections({
                {"On", "The on/off state of the note in the chord."},
                {"Pitch", "The transposition amount of the input note, by up to 24 semitones, in "
                          "either direction."},
                {"Velocity", "The offset amount of the input note's velocity."},
            }),
        },
    };
}

} // namespace vemo
