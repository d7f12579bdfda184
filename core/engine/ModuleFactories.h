/*
 * Declares the module-kind registry: the entry type, the table accessor, the lookup that turns a
 * type number into a new adapter, and one factory function per kind. Every factory matches
 * ModuleAdapterFactory, a pointer to a no-argument function returning an owned ModuleAdapter, so
 * its address can be stored in a table entry. Type numbers must not change, because
 * makeModuleAdapter uses them as table indices.
 */
#pragma once

#include "core/engine/ModuleAdapter.h"

#include <array>
#include <memory>

namespace vemo {

using ModuleAdapterFactory = std::unique_ptr<ModuleAdapter> (*)();

/// One module kind: its fixed type number, display name and the factory of its kernel.
struct ModuleFactoryEntry {
    // Equal to the entry's position in the table.
    int typeNumber;
    // A string literal; none of the 71 entries leaves it null.
    const char* displayName;
    // The factory function's name as text, kept even where factory is null.
    const char* factoryName;
    /// Null until the kind's kernel is built: such a kind cannot be made.
    ModuleAdapterFactory factory;
};

// Array size of the table and the upper bound makeModuleAdapter checks; it must match the number
// of entries written in the table.
inline constexpr int moduleTypeCount = 71;

/// The 71 module kinds in type-number order.
const std::array<ModuleFactoryEntry, moduleTypeCount>& moduleFactoryTable();

/// A new adapter with a fresh kernel of that kind; null for an unknown kind or a kind whose
/// kernel does not exist yet.
std::unique_ptr<ModuleAdapter> makeModuleAdapter(int typeNumber);

// One factory per module kind.
std::unique_ptr<ModuleAdapter> makeAllPassModuleAdapter();
std::unique_ptr<ModuleAdapter> makeAmpEnvelopeModuleAdapter();
std::unique_ptr<ModuleAdapter> makeArpeggiatorModuleAdapter();
std::unique_ptr<ModuleAdapter> makeAudioToModModuleAdapter();
std::unique_ptr<ModuleAdapter> makeBalanceModuleAdapter();
std::unique_ptr<ModuleAdapter> makeChordModuleAdapter();
std::unique_ptr<ModuleAdapter> makeChorusModuleAdapter();
std::unique_ptr<ModuleAdapter> makeClipperModuleAdapter();
std::unique_ptr<ModuleAdapter> makeCombFilterModuleAdapter();
std::unique_ptr<ModuleAdapter> makeControlChangeModuleAdapter();
std::unique_ptr<ModuleAdapter> makeCompressorModuleAdapter();
std::unique_ptr<ModuleAdapter> makeCorrelationModuleAdapter();
std::unique_ptr<ModuleAdapter> makeDCBlockerModuleAdapter();
std::unique_ptr<ModuleAdapter> makeDegraderModuleAdapter();
std::unique_ptr<ModuleAdapter> makeDigitalDelayModuleAdapter();
std::unique_ptr<ModuleAdapter> makeDistortionModuleAdapter();
std::unique_ptr<ModuleAdapter> makeDSOscillatorModuleAdapter();
std::unique_ptr<ModuleAdapter> makeDualPanModuleAdapter();
std::unique_ptr<ModuleAdapter> makeEnvelopeGeneratorModuleAdapter();
std::unique_ptr<ModuleAdapter> makeEnvelopeFollowerModuleAdapter();
std::unique_ptr<ModuleAdapter> makeEQBandModuleAdapter();
std::unique_ptr<ModuleAdapter> makeEuclidModuleAdapter();
std::unique_ptr<ModuleAdapter> makeFixedPitchModuleAdapter();
std::unique_ptr<ModuleAdapter> makeFlangerModuleAdapter();
std::unique_ptr<ModuleAdapter> makeFMOperatorModuleAdapter();
std::unique_ptr<ModuleAdapter> makeGlideModuleAdapter();
std::unique_ptr<ModuleAdapter> makeLFOModuleAdapter();
std::unique_ptr<ModuleAdapter> makeLevelModuleAdapter();
std::unique_ptr<ModuleAdapter> makeMacroModuleAdapter();
std::unique_ptr<ModuleAdapter> makeMacroButtonModuleAdapter();
std::unique_ptr<ModuleAdapter> makeMeterModuleAdapter();
std::unique_ptr<ModuleAdapter> makeMIDICaptureModuleAdapter();
std::unique_ptr<ModuleAdapter> makeMIDIChannelModuleAdapter();
std::unique_ptr<ModuleAdapter> makeMIDILoggerModuleAdapter();
std::unique_ptr<ModuleAdapter> makeMIDISourceModuleAdapter();
std::unique_ptr<ModuleAdapter> makeMidSideModuleAdapter();
std::unique_ptr<ModuleAdapter> makeMonoModuleAdapter();
std::unique_ptr<ModuleAdapter> makeMultiplyAddModuleAdapter();
std::unique_ptr<ModuleAdapter> makeNoiseGateModuleAdapter();
std::unique_ptr<ModuleAdapter> makeNoiseOscillatorModuleAdapter();
std::unique_ptr<ModuleAdapter> makeNoteChanceModuleAdapter();
std::unique_ptr<ModuleAdapter> makeNoteEchoModuleAdapter();
std::unique_ptr<ModuleAdapter> makeNoteEventModuleAdapter();
std::unique_ptr<ModuleAdapter> makeNoteLengthModuleAdapter();
// The factory used for Note Pad (type 44); no factory named after Note Pad is declared.
std::unique_ptr<ModuleAdapter> makePassthroughModuleAdapter();
std::unique_ptr<ModuleAdapter> makeNoteRangeModuleAdapter();
std::unique_ptr<ModuleAdapter> makeOscilloscopeModuleAdapter();
std::unique_ptr<ModuleAdapter> makePanicModuleAdapter();
std::unique_ptr<ModuleAdapter> makePhaseInverterModuleAdapter();
std::unique_ptr<ModuleAdapter> makePhaserModuleAdapter();
std::unique_ptr<ModuleAdapter> makePitchBendModuleAdapter();
std::unique_ptr<ModuleAdapter> makePitchFollowerModuleAdapter();
std::unique_ptr<ModuleAdapter> makePitchRatioModuleAdapter();
std::unique_ptr<ModuleAdapter> makeRandomModuleAdapter();
std::unique_ptr<ModuleAdapter> makeRectifierModuleAdapter();
std::unique_ptr<ModuleAdapter> makeRelativePitchModuleAdapter();
std::unique_ptr<ModuleAdapter> makeReverbModuleAdapter();
std::unique_ptr<ModuleAdapter> makeRingModModuleAdapter();
std::unique_ptr<ModuleAdapter> makeScaleModuleAdapter();
std::unique_ptr<ModuleAdapter> makeSimpleLFOModuleAdapter();
std::unique_ptr<ModuleAdapter> makeStereoDelayModuleAdapter();
std::unique_ptr<ModuleAdapter> makeStereoPanModuleAdapter();
std::unique_ptr<ModuleAdapter> makeStrummerModuleAdapter();
std::unique_ptr<ModuleAdapter> makeTransposerModuleAdapter();
std::unique_ptr<ModuleAdapter> makeVAFilterModuleAdapter();
std::unique_ptr<ModuleAdapter> makeVAOscillatorModuleAdapter();
std::unique_ptr<ModuleAdapter> makeVelocityModuleAdapter();
std::unique_ptr<ModuleAdapter> makeVibratoModuleAdapter();
std::unique_ptr<ModuleAdapter> makeVoiceActivityModuleAdapter();
// Volume (69) is the highest type number with a factory in the table; VPS Oscillator (70) has none
// there.
std::unique_ptr<ModuleAdapter> makeVolumeModuleAdapter();
std::unique_ptr<ModuleAdapter> makeVPSOscillatorModuleAdapter();

} // namespace vemo
