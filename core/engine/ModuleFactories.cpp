/*
 * Holds the one table that maps each module type number to its display name, factory name and
 * factory pointer, and builds adapters by indexing it. Entry i carries type number i, so
 * makeModuleAdapter uses the number directly as an array index. A kind whose pointer is null is
 * listed in the table but cannot be made.
 */
#include "core/engine/ModuleFactories.h"

namespace vemo {

// Returns a reference to a function-local static, built once on the first call (initialisation is
// thread-safe since C++11) and alive for the rest of the program.
const std::array<ModuleFactoryEntry, moduleTypeCount>& moduleFactoryTable() {
    // To add a kind, append it with the next number and raise moduleTypeCount; with fewer
    // initializers than the array size, the remaining entries are zero-filled (number 0, null
    // names, null factory) without a compile error, while too many fail to compile. factoryName
    // stays the function's name even where the pointer is null, and Note Pad (44) is built by
    // makePassthroughModuleAdapter.
    static const std::array<ModuleFactoryEntry, moduleTypeCount> table{{
        {0, "All Pass", "makeAllPassModuleAdapter", makeAllPassModuleAdapter},
        {1, "Amp Envelope", "makeAmpEnvelopeModuleAdapter", makeAmpEnvelopeModuleAdapter},
        {2, "Arpeggiator", "makeArpeggiatorModuleAdapter", makeArpeggiatorModuleAdapter},
        {3, "Audio-to-Mod", "makeAudioToModModuleAdapter", nullptr},
        {4, "Balance", "makeBalanceModuleAdapter", makeBalanceModuleAdapter},
        {5, "Chord", "makeChordModuleAdapter", makeChordModuleAdapter},
        {6, "Chorus", "makeChorusModuleAdapter", makeChorusModuleAdapter},
        {7, "Clipper", "makeClipperModuleAdapter", nullptr},
        {8, "Comb Filter", "makeCombFilterModuleAdapter", nullptr},
        {9, "Control Change", "makeControlChangeModuleAdapter", makeControlChangeModuleAdapter},
        {10, "Compressor", "makeCompressorModuleAdapter", makeCompressorModuleAdapter},
        {11, "Correlation", "makeCorrelationModuleAdapter", nullptr},
        {12, "DC Blocker", "makeDCBlockerModuleAdapter", nullptr},
        {13, "Degrader", "makeDegraderModuleAdapter", nullptr},
        {14, "Digital Delay", "makeDigitalDelayModuleAdapter", makeDigitalDelayModuleAdapter},
        {15, "Distortion", "makeDistortionModuleAdapter", nullptr},
        {16, "DS Oscillator", "makeDSOscillatorModuleAdapter", nullptr},
        {17, "Dual Pan", "makeDualPanModuleAdapter", makeDualPanModuleAdapter},
        {18, "Envelope Generator", "makeEnvelopeGeneratorModuleAdapter",
         makeEnvelopeGeneratorModuleAdapter},
        {19, "Envelope Follower", "makeEnvelopeFollowerModuleAdapter", nullptr},
        {20, "EQ Band", "makeEQBandModuleAdapter", makeEQBandModuleAdapter},
        {21, "Euclid", "makeEuclidModuleAdapter", makeEuclidModuleAdapter},
        {22, "Fixed Pitch", "makeFixedPitchModuleAdapter", makeFixedPitchModuleAdapter},
        {23, "Flanger", "makeFlangerModuleAdapter", makeFlangerModuleAdapter},
        {24, "FM Operator", "makeFMOperatorModuleAdapter", nullptr},
        {25, "Glide", "makeGlideModuleAdapter", makeGlideModuleAdapter},
        {26, "LFO", "makeLFOModuleAdapter", makeLFOModuleAdapter},
        {27, "Level", "makeLevelModuleAdapter", makeLevelModuleAdapter},
        {28, "Macro", "makeMacroModuleAdapter", nullptr},
        {29, "Macro Button", "makeMacroButtonModuleAdapter", nullptr},
        {30, "Meter", "makeMeterModuleAdapter", nullptr},
        {31, "MIDI Capture", "makeMIDICaptureModuleAdapter", makeMIDICaptureModuleAdapter},
        {32, "MIDI Channel", "makeMIDIChannelModuleAdapter", makeMIDIChannelModuleAdapter},
        {33, "MIDI Logger", "makeMIDILoggerModuleAdapter", makeMIDILoggerModuleAdapter},
        {34, "MIDI Source", "makeMIDISourceModuleAdapter", makeMIDISourceModuleAdapter},
        {35, "Mid-Side", "makeMidSideModuleAdapter", makeMidSideModuleAdapter},
        {36, "Mono", "makeMonoModuleAdapter", makeMonoModuleAdapter},
        {37, "Multiply-Add", "makeMultiplyAddModuleAdapter", nullptr},
        {38, "Noise Gate", "makeNoiseGateModuleAdapter", makeNoiseGateModuleAdapter},
        {39, "Noise Oscillator", "makeNoiseOscillatorModuleAdapter", nullptr},
        {40, "Note Chance", "makeNoteChanceModuleAdapter", makeNoteChanceModuleAdapter},
        {41, "Note Echo", "makeNoteEchoModuleAdapter", makeNoteEchoModuleAdapter},
        {42, "Note Event", "makeNoteEventModuleAdapter", makeNoteEventModuleAdapter},
        {43, "Note Length", "makeNoteLengthModuleAdapter", makeNoteLengthModuleAdapter},
        {44, "Note Pad", "makePassthroughModuleAdapter", makePassthroughModuleAdapter},
        {45, "Note Range", "makeNoteRangeModuleAdapter", makeNoteRangeModuleAdapter},
        {46, "Oscilloscope", "makeOscilloscopeModuleAdapter", nullptr},
        {47, "Panic", "makePanicModuleAdapter", makePanicModuleAdapter},
        {48, "Phase Inverter", "makePhaseInverterModuleAdapter", makePhaseInverterModuleAdapter},
        {49, "Phaser", "makePhaserModuleAdapter", makePhaserModuleAdapter},
        {50, "Pitch Bend", "makePitchBendModuleAdapter", makePitchBendModuleAdapter},
        {51, "Pitch Follower", "makePitchFollowerModuleAdapter", nullptr},
        {52, "Pitch Ratio", "makePitchRatioModuleAdapter", makePitchRatioModuleAdapter},
        {53, "Random", "makeRandomModuleAdapter", makeRandomModuleAdapter},
        {54, "Rectifier", "makeRectifierModuleAdapter", nullptr},
        {55, "Relative Pitch", "makeRelativePitchModuleAdapter", makeRelativePitchModuleAdapter},
        {56, "Reverb", "makeReverbModuleAdapter", makeReverbModuleAdapter},
        {57, "Ring Mod", "makeRingModModuleAdapter", makeRingModModuleAdapter},
        {58, "Scale", "makeScaleModuleAdapter", makeScaleModuleAdapter},
        {59, "Simple LFO", "makeSimpleLFOModuleAdapter", makeSimpleLFOModuleAdapter},
        {60, "Stereo Delay", "makeStereoDelayModuleAdapter", makeStereoDelayModuleAdapter},
        {61, "Stereo Pan", "makeStereoPanModuleAdapter", makeStereoPanModuleAdapter},
        {62, "Strummer", "makeStrummerModuleAdapter", makeStrummerModuleAdapter},
        {63, "Transposer", "makeTransposerModuleAdapter", makeTransposerModuleAdapter},
        {64, "VA Filter", "makeVAFilterModuleAdapter", makeVAFilterModuleAdapter},
        {65, "VA Oscillator", "makeVAOscillatorModuleAdapter", makeVAOscillatorModuleAdapter},
        {66, "Velocity", "makeVelocityModuleAdapter", makeVelocityModuleAdapter},
        {67, "Vibrato", "makeVibratoModuleAdapter", makeVibratoModuleAdapter},
        {68, "Voice Activity", "makeVoiceActivityModuleAdapter", nullptr},
        {69, "Volume", "makeVolumeModuleAdapter", makeVolumeModuleAdapter},
        {70, "VPS Oscillator", "makeVPSOscillatorModuleAdapter", nullptr},
    }};
    return table;
}

// Example: 44 calls makePassthroughModuleAdapter; 3 finds a null factory and gives null; -1 or 71
// fails the range check and gives null.
std::unique_ptr<ModuleAdapter> makeModuleAdapter(int typeNumber) {
    // The range check keeps the array access in bounds for negative numbers too.
    if (typeNumber < 0 || typeNumber >= moduleTypeCount) return nullptr;
    const ModuleAdapterFactory factory = moduleFactoryTable()[typeNumber].factory;
    // The caller owns the returned adapter.
    return factory != nullptr ? factory() : nullptr;
}

} // namespace vemo
