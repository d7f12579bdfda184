/*
 * Turns one chosen MIDI input into a per-voice modulation value. Each reading is clamped to 0...1,
 * shaped by CSchlickCurveFunction with the current slope and threshold, and stored as that voice's
 * target. A one-pole filter then moves the output toward the target on every sample. process
 * applies Gain, Bias and Smooth changes first, then reads either the instrument lane's voice state
 * or the raw messages, and then filters all N voices. The curve and the latest input and output go
 * through seqlock records, which the editor pulls by identifier 0 or 1.
 */
#include "core/kernels/modulation/MIDISourceModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/ShapingFunctions.h"
#include "core/engine/VemoMath.h"

#include <cmath>

namespace vemo {

namespace {

using P = MIDISourceModuleParameter;

/// Key Track and Pitch Bend are bipolar: their curve output is moved down by half.
constexpr double bipolarOffset = -0.5;

// Maps a note number to 0...1 with note 120 at 1 and every note above 120 held at 1; for example,
// note 60 gives 0.5.
double keyPosition(double note) {
    return note > 120.0 ? 1.0 : note / 120.0;
}

/// 14-bit pitch bend to 0...1 with the centre 8192 at exactly one half.
double bendPosition(uint8_t lsb, uint8_t msb) {
    // With seven-bit data bytes, v runs from 0 to 16383.
    const double v = static_cast<double>(lsb) + 128.0 * static_cast<double>(msb);
    // Two divisors keep the centre exact and the top end at 1: 0 gives 0, 8192/16384 gives 0.5,
    // and 16383/16383 gives 1. Any larger v goes above 1, and take clamps it.
    return v <= 8192.0 ? v / 16384.0 : v / 16383.0;
}

} // namespace

// The published records are written before any publishMetadata call, so an early pullMetadata
// still reads defined values.
MIDISourceModuleKernel::MIDISourceModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), true) {
    seedRandomState(random);
    publishedGraph.write(MIDISourceModuleGraphData{1.0, 1.0});
    publishedIndicator.write(MIDISourceModuleGraphIndicatorData{0.0, 0.0});
    parameter(P::on).bindBool(enabled);
    // Input is an integer bounded by lastInput. That covers the eight fixed inputs and the 128
    // control-change items.
    parameter(P::input).bindInt(input, lastInput);
    parameter(P::gain).bind(gain, ParameterScalingCurve::linear, true, -1.0, 1.0);
    parameter(P::bias).bind(bias, ParameterScalingCurve::linear, true, -1.0, 1.0);
    parameter(P::smooth).bind(smooth, ParameterScalingCurve::cubeRoot, true, 0.0, maxSmooth);
    reset();
}

// A gain of -1...1 gives a slope of 2^-6 to 2^6, with gain 0 giving 1. A bias of -1...1 gives a
// threshold of 0...1, with bias 0 giving 0.5.
void MIDISourceModuleKernel::computeCurve() {
    slope = std::exp2(6.0 * gain);
    threshold = 0.5 * bias + 0.5;
}

// The coefficient is a = exp(-1/(smooth * rate)). For example, 0.01 s at 48000 Hz gives
// exp(-1/480), about 0.9979. A Smooth of 0 gives a = 0, so targets pass straight through.
void MIDISourceModuleKernel::computeSmoothing() {
    smoothing = smooth > 0.0 ? std::exp(-1.0 / (smooth * smoothingRate)) : 0.0;
    smoothingComplement = 1.0 - smoothing;
}

// smoothingRate must be taken from sampleRate before computeSmoothing, because the coefficient
// depends on it. Targets and filter state return to 0 so no earlier value carries over.
void MIDISourceModuleKernel::reset() {
    target.fill(0.0);
    computeCurve();
    smoothingRate = sampleRate;
    computeSmoothing();
    smoothed.fill(0.0);
}

void MIDISourceModuleKernel::publishMetadata() {
    publishedGraph.write(MIDISourceModuleGraphData{slope, threshold});
    publishedIndicator.write(MIDISourceModuleGraphIndicatorData{latestInput, latestOutput});
}

// Copies the record into a member holder and returns that holder's address. The pointer therefore
// stays valid until the next pull of the same identifier.
const void* MIDISourceModuleKernel::pullMetadata(uint64_t id) {
    switch (id) {
    case 0:
        graphHolder = publishedGraph.read();
        return &graphHolder;
    case 1:
        indicatorHolder = publishedIndicator.read();
        return &indicatorHolder;
    default:
        return nullptr;
    }
}

void MIDISourceModuleKernel::take(double x, double offset, int voice) {
    // Inputs are 0...1 by construction; a stray data byte must not push the curve off its range.
    latestInput = clampNum(x, 0.0, 1.0);
    // latestInput and latestOutput also feed the indicator record.
    latestOutput = CSchlickCurveFunction(latestInput, slope, threshold);
    // voice & 7 keeps the index inside the eight-entry target array.
    target[voice & 7] = latestOutput + offset;
}

// Shapes the value once through voice 0 and copies the result to all eight targets. Pitch bend,
// channel aftertouch and control changes use this path.
void MIDISourceModuleKernel::takeForAll(double x, double offset) {
    take(x, offset, 0);
    target.fill(target[0]);
}

template <int N> void MIDISourceModuleKernel::readInstrumentLane(const LaneVoiceState& voices) {
    if (input == polyAftertouch) {
        // Followed continuously; the indicator shows the current voice.
        double shownInput = latestInput, shownOutput = latestOutput;
        for (int v = 0; v < N; ++v) {
            take(voices.aftertouch[v], 0.0, v);
            if (v == currentVoice) {
                shownInput = latestInput;
                shownOutput = latestOutput;
            }
        }
        // take leaves the last voice's values in latestInput and latestOutput, so these lines put
        // back the values saved for currentVoice.
        latestInput = shownInput;
        latestOutput = shownOutput;
        return;
    }
    // The remaining note inputs change only on voice events, and events for voices at N or above
    // are skipped. Velocity and note are read from the voice state.
    for (const VoiceEvent& event : voices.voiceEvents) {
        if (event.voice >= static_cast<uint64_t>(N)) continue;
        const int v = static_cast<int>(event.voice);
        switch (input) {
        case velocity:
            if (event.on) take(voices.velocity[v] / 127.0, 0.0, v);
            break;
        case releaseVelocity:
            if (!event.on) take(voices.velocity[v] / 127.0, 0.0, v);
            break;
        case keyTrack:
            if (event.on) take(keyPosition(voices.note[v]), bipolarOffset, v);
            break;
        case noteGate:
            // The gate writes 1 on each note-on event and 0 on each note-off event.
            take(event.on ? 1.0 : 0.0, 0.0, v);
            break;
        case randomOnNoteOn:
            if (event.on) take(nextUniform(random), 0.0, v);
            break;
        default:
            break;
        }
    }
}

// On this path, every note input drives voice 0 only. Pitch bend, channel aftertouch and control
// changes set every voice.
void MIDISourceModuleKernel::readMessages(const MIDIMessageVector& midi) {
    for (const MIDIMessage& m : midi) {
        switch (input) {
        case velocity:
            if (m.isNoteOn()) take(m.data2 / 127.0, 0.0, 0);
            break;
        case releaseVelocity:
            // A 0x80 message takes its data2 as the release velocity. Any other message that
            // isNoteOff accepts takes 0.
            if (m.command() == 0x80)
                take(m.data2 / 127.0, 0.0, 0);
            else if (m.isNoteOff())
                take(0.0, 0.0, 0);
            break;
        case keyTrack:
            if (m.isNoteOn()) take(keyPosition(m.data1), bipolarOffset, 0);
            break;
        case pitchBend:
            // 0xE0 is pitch bend. Its curve output is shifted down by 0.5, so it is bipolar.
            if (m.command() == 0xE0) takeForAll(bendPosition(m.data1, m.data2), bipolarOffset);
            break;
        case aftertouch:
            // Channel pressure (0xD0) carries its value in data1.
            if (m.command() == 0xD0) takeForAll(m.data1 / 127.0, 0.0);
            break;
        case polyAftertouch:
            // On this path, the pressure of any note drives voice 0.
            if (m.command() == 0xA0) take(m.data2 / 127.0, 0.0, 0);
            break;
        case noteGate:
            if (m.isNoteOn())
                take(1.0, 0.0, 0);
            else if (m.isNoteOff())
                take(0.0, 0.0, 0);
            break;
        case randomOnNoteOn:
            if (m.isNoteOn()) take(nextUniform(random), 0.0, 0);
            break;
        default:
            // Item input names controller input - firstControlChange. For example, item 8 is
            // controller 0 and item 135 is controller 127.
            if (m.isControlChange(static_cast<uint8_t>(input - firstControlChange)))
                takeForAll(m.data2 / 127.0, 0.0);
            break;
        }
    }
}

template <int N>
void MIDISourceModuleKernel::process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
    // beginProcess returns one bit per changed parameter, and only the coefficients those
    // parameters affect are recomputed.
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & (bit(P::gain) | bit(P::bias))) computeCurve();
    if (changed & bit(P::smooth)) computeSmoothing();

    // While off, nothing is read and the smoother does not run, so output keeps its last values.
    if (!enabled) {
        finishModulation<N>();
        return;
    }

    // Pitch bend, channel aftertouch and control changes are read from the lane's messages on
    // every lane; note inputs follow the voices of an instrument lane.
    const bool noteInput = input == velocity || input == releaseVelocity || input == keyTrack ||
                           input == polyAftertouch || input == noteGate || input == randomOnNoteOn;
    // Note inputs on any other lane type fall through to readMessages and drive voice 0.
    if (noteInput && voices.laneType == ModuleLaneType::instrument)
        readInstrumentLane<N>(voices);
    else
        readMessages(midi);

    // Each voice computes y = (1 - a) * target + a * y on every sample. For example, with a = 0.5
    // and a step from 0 to 1, y goes 0.5, 0.75, 0.875.
    for (int v = 0; v < N; ++v) {
        smoothed[v] = smoothingComplement * target[v] + smoothing * smoothed[v];
        output[v] = smoothed[v];
    }
    finishModulation<N>();
}

// These instantiations for 1, 2, 4 and 8 voices match the extern declarations in the header.
template void MIDISourceModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void MIDISourceModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void MIDISourceModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void MIDISourceModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeMIDISourceModuleAdapter() {
    return makeModuleAdapterFor<MIDISourceModuleKernel>();
}

} // namespace vemo
