/*
 * Declares one builder per module type, each returning its description by value. The registry in
 * ModuleDescription.cpp lists these functions in its builders table, calls each once on first
 * lookup and files the result under the type the description itself names. A new module needs a
 * declaration here, a definition and an entry in that table. The table is sized by
 * moduleTypeCount, so an entry beyond that count does not compile. A builder that reports a type
 * already taken stops the process the first time any description is looked up.
 */
#pragma once

#include "VemoLibrary/model/ModuleDescription.h"

namespace vemo {

// One builder per module type, each in descriptions/<Name>ModuleDescription.cpp; the registry
// calls each once.
ModuleDescription makeAllPassModuleDescription();
ModuleDescription makeAmpEnvelopeModuleDescription();
ModuleDescription makeArpeggiatorModuleDescription();
ModuleDescription makeAudioToModModuleDescription();
ModuleDescription makeBalanceModuleDescription();
ModuleDescription makeChordModuleDescription();
ModuleDescription makeChorusModuleDescription();
ModuleDescription makeClipperModuleDescription();
ModuleDescription makeCombFilterModuleDescription();
// Control Change comes before Compressor here and in the builders table. The registry files
// descriptions by their own type, so this order affects only the order of allModuleDescriptions.
ModuleDescription makeControlChangeModuleDescription();
ModuleDescription makeCompressorModuleDescription();
ModuleDescription makeCorrelationModuleDescription();
ModuleDescription makeDCBlockerModuleDescription();
ModuleDescription makeDegraderModuleDescription();
ModuleDescription makeDigitalDelayModuleDescription();
ModuleDescription makeDistortionModuleDescription();
ModuleDescription makeDSOscillatorModuleDescription();
ModuleDescription makeDualPanModuleDescription();
// Envelope Generator precedes Envelope Follower, as in the builders table. Keeping the two lists
// in the same order keeps them easy to compare.
ModuleDescription makeEnvelopeGeneratorModuleDescription();
ModuleDescription makeEnvelopeFollowerModuleDescription();
ModuleDescription makeEQBandModuleDescription();
ModuleDescription makeEuclidModuleDescription();
ModuleDescription makeFixedPitchModuleDescription();
ModuleDescription makeFlangerModuleDescription();
ModuleDescription makeFMOperatorModuleDescription();
ModuleDescription makeGlideModuleDescription();
ModuleDescription makeLFOModuleDescription();
ModuleDescription makeLevelModuleDescription();
ModuleDescription makeMacroModuleDescription();
ModuleDescription makeMacroButtonModuleDescription();
ModuleDescription makeMeterModuleDescription();
// Its editor keeps a recorder in ModuleInfo's cached state, which survives editor rebuilds but is
// never saved with a preset.
ModuleDescription makeMIDICaptureModuleDescription();
ModuleDescription makeMIDIChannelModuleDescription();
ModuleDescription makeMIDILoggerModuleDescription();
ModuleDescription makeMIDISourceModuleDescription();
ModuleDescription makeMidSideModuleDescription();
ModuleDescription makeMonoModuleDescription();
ModuleDescription makeMultiplyAddModuleDescription();
ModuleDescription makeNoiseGateModuleDescription();
ModuleDescription makeNoiseOscillatorModuleDescription();
ModuleDescription makeNoteChanceModuleDescription();
ModuleDescription makeNoteEchoModuleDescription();
ModuleDescription makeNoteEventModuleDescription();
ModuleDescription makeNoteLengthModuleDescription();
ModuleDescription makeNotePadModuleDescription();
ModuleDescription makeNoteRangeModuleDescription();
ModuleDescription makeOscilloscopeModuleDescription();
ModuleDescription makePanicModuleDescription();
ModuleDescription makePhaseInverterModuleDescription();
ModuleDescription makePhaserModuleDescription();
ModuleDescription makePitchBendModuleDescription();
ModuleDescription makePitchFollowerModuleDescription();
ModuleDescription makePitchRatioModuleDescription();
ModuleDescription makeRandomModuleDescription();
ModuleDescription makeRectifierModuleDescription();
ModuleDescription makeRelativePitchModuleDescription();
ModuleDescription makeReverbModuleDescription();
ModuleDescription makeRingModModuleDescription();
ModuleDescription makeScaleModuleDescription();
ModuleDescription makeSimpleLFOModuleDescription();
ModuleDescription makeStereoDelayModuleDescription();
ModuleDescription makeStereoPanModuleDescription();
ModuleDescription makeStrummerModuleDescription();
ModuleDescription makeTransposerModuleDescription();
ModuleDescription makeVAFilterModuleDescription();
ModuleDescription makeVAOscillatorModuleDescription();
ModuleDescription makeVelocityModuleDescription();
ModuleDescription makeVibratoModuleDescription();
ModuleDescription makeVoiceActivityModuleDescription();
ModuleDescription makeVolumeModuleDescription();
// The last entry, matching the last slot of the builders table.
ModuleDescription makeVPSOscillatorModuleDescription();

} // namespace vemo
