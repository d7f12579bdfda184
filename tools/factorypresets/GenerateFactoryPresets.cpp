// Writes the factory content shipped in resources/FactoryPresets: the starter presets of the
// three kinds of unit and the factory groups' presets. Each preset is built on a real unit of
// its kind and saved by the preset store, so the files are exactly what the store writes.
//
//     vemo-factory-presets <resources/FactoryPresets>

#include "VemoLibrary/model/FileAccess.h"
#include "core/engine/ModuleAdapter.h"
#include "tools/factorypresets/PresetBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vemo {
namespace {

using T = ModuleType;
using B = PresetBuilder;
// Short names for the three lane types passed to b.lane.
constexpr auto audio = ModuleLaneType::audio;
constexpr auto instrument = ModuleLaneType::instrument;
constexpr auto midi = ModuleLaneType::midi;

// One preset to generate: its group folder, its file name, the unit kind it is built on, the voice
// count and the function that fills the builder.
struct Recipe {
    /// Empty for a starter preset, whose file is "<name>_<kind word>".
    QString group;
    // The whole file name of a grouped preset; for a starter, the part before the underscore and
    // kind word.
    QString name;
    // Chooses the component type of the unit made for the preset and, for a starter, the kind word
    // in its file name.
    VemoAudioUnitType kind;
    // Handed unchanged to the PresetBuilder constructor in generate.
    int64_t voices;
    // A plain function pointer, so each recipe names one of the functions below or a drum
    // instance.
    void (*build)(B&);
};

// ---- Shared pieces ----------------------------------------------------------------------------

/// Two sawtooths a few cents apart, the classic analog start.
void detunedSaws(B& b, std::size_t lane, const char* level, const char* cents) {
    // Both oscillators get the same level argument; the relative pitch module is placed between
    // them.
    b.module(T::vaOscillator, lane, {{"Waveform", "Sawtooth"}, {"Level", level}});
    // Cents comes in as text, like every parameter value here; callers pass 7, -6 and 9.
    b.module(T::relativePitch, lane, {{"Cents", cents}});
    b.module(T::vaOscillator, lane, {{"Waveform", "Sawtooth"}, {"Level", level}});
}

/// An Audio lane from bus 0 to the output, where the instrument lanes' effects live.
std::size_t effectLane(B& b) {
    // Every call makes a new lane, so a recipe that puts two effects on it keeps the returned
    // index, as softKeys and warmPad do.
    return b.lane(audio, B::bus(0), B::external(0));
}

// Only decay and mix vary between callers; room size 0.25, the predelay and the high shelf stay
// fixed.
void reverb(B& b, std::size_t lane, const char* decay, const char* mix) {
    b.module(T::reverb, lane,
             {{"RoomSize", "0.25"},
              {"Decay", decay},
              {"Predelay", "0.02"},
              {"HSFFreq", "5000.0"},
              {"HSFDecay", "0.6"},
              {"Mix", mix}});
}

// ---- Starter presets ---------------------------------------------------------------------------

void defaultInstrument(B& b) {
    // External input straight to external output: no bus is used, so there is no effect lane.
    const auto lane = b.lane(instrument, B::external(0), B::external(0));
    detunedSaws(b, lane, "0.22", "7.0");
    // Kept, like the envelope below, so that performance slots can point at its parameters.
    const auto filter = b.module(
        T::vaFilter, lane,
        {{"Type", "LP 24dB A"}, {"Frequency", "2000.0"}, {"Resonance", "0.3"}, {"Drive", "0.1"}});
    const auto envelope = b.module(T::ampEnvelope, lane,
                                   {{"Type", "ADSR"},
                                    {"Attack", "0.005"},
                                    {"Decay", "0.8"},
                                    {"Sustain", "0.6"},
                                    {"Release", "0.35"}});
    // Slots 0 to 3 each pair a control name with a parameter of a module made above, reached by
    // dereferencing the b.module result.
    b.perform(0, "Cutoff", *filter, "Frequency");
    b.perform(1, "Resonance", *filter, "Resonance");
    b.perform(2, "Attack", *envelope, "Attack");
    b.perform(3, "Release", *envelope, "Release");
}

void defaultAudioEffect(B& b) {
    // A single audio lane from the external input to the external output carries both effects.
    const auto lane = b.lane(audio, B::external(0), B::external(0));
    // The parameter names are passed as written, including the arrow characters in the two Cross
    // names.
    const auto delay = b.module(T::stereoDelay, lane,
                                {{"Sync", "1/8"},
                                 {"OffsetR", "1.5"},
                                 {"LowCutL", "200.0"},
                                 {"LowCutR", "200.0"},
                                 {"HighCutL", "6000.0"},
                                 {"HighCutR", "6000.0"},
                                 {"FeedbackL", "0.35"},
                                 {"FeedbackR", "0.35"},
                                 {"CrossL→R", "0.15"},
                                 {"CrossR→L", "0.15"},
                                 {"MixL", "0.25"},
                                 {"MixR", "0.25"}});
    // Written out rather than through reverb(), because it uses a room size of 0.2 instead of the
    // helper's 0.25.
    b.module(T::reverb, lane,
             {{"RoomSize", "0.2"},
              {"Decay", "2.0"},
              {"Predelay", "0.02"},
              {"HSFFreq", "5000.0"},
              {"HSFDecay", "0.6"},
              {"Mix", "0.2"}});
    // All four slots set delay parameters; the reverb has no control.
    b.perform(0, "Delay Mix L", *delay, "MixL");
    b.perform(1, "Delay Mix R", *delay, "MixR");
    b.perform(2, "Feedback L", *delay, "FeedbackL");
    b.perform(3, "Feedback R", *delay, "FeedbackR");
}

void defaultMIDIEffect(B& b) {
    // A MIDI lane from the external input to the external output, with one chord module.
    const auto lane = b.lane(midi, B::external(0), B::external(0));
    // Notes 2 and 3 are switched on; the other chord notes keep their defaults, and no performance
    // slot is set.
    b.module(T::chord, lane,
             {{"Note2On", "On"}, {"Note2Pitch", "7.0"}, {"Note3On", "On"}, {"Note3Pitch", "12.0"}});
}

// ---- Synth -------------------------------------------------------------------------------------

void classicPoly(B& b) {
    // Ends on bus 0 so the chorus on the effect lane below receives this lane's sound.
    const auto lane = b.lane(instrument, B::external(0), B::bus(0));
    // Same level as defaultInstrument, with -6 cents instead of 7 between the two saws.
    detunedSaws(b, lane, "0.22", "-6.0");
    const auto lfo =
        b.module(T::lfo, lane, {{"Waveform", "Triangle"}, {"Sync", "4/1"}, {"Depth", "1.0"}});
    const auto filter = b.module(
        T::vaFilter, lane, {{"Type", "LP 24dB A"}, {"Frequency", "1500.0"}, {"Resonance", "0.25"}});
    // A small amount of 0.05 on the filter's Frequency from the LFO.
    b.link(lfo, filter, "Frequency", 0.05);
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.01"}, {"Decay", "1.2"}, {"Sustain", "0.5"}, {"Release", "0.6"}});
    // The effect lane is made inline because it holds only the chorus.
    b.module(T::chorus, effectLane(b), {{"Mix", "0.35"}, {"Intensity", "0.4"}});
    b.perform(0, "Cutoff", *filter, "Frequency");
    // Targets.Intensity1 is a parameter of the LFO itself, named by a dotted path; in this recipe
    // the LFO has a single link, to the filter.
    b.perform(1, "Motion", *lfo, "Targets.Intensity1");
}

void syncSweep(B& b) {
    // No bus and no effect lane: the sound goes straight out.
    const auto lane = b.lane(instrument, B::external(0), B::external(0));
    const auto sweep = b.module(T::envelopeGenerator, lane,
                                {{"Time1", "0.001"},
                                 {"Time2", "1.5"},
                                 {"Level1", "1.0"},
                                 {"Level2", "0.1"},
                                 {"Time3", "0.5"}});
    const auto oscillator =
        b.module(T::vaOscillator, lane, {{"Waveform", "Sawtooth"}, {"Level", "0.35"}});
    // The sweep envelope drives the oscillator's Sync parameter at amount 0.55.
    b.link(sweep, oscillator, "Sync", 0.55);
    b.module(T::vaFilter, lane,
             {{"Type", "LP 12dB A"}, {"Frequency", "5000.0"}, {"Resonance", "0.1"}});
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.002"}, {"Decay", "1.0"}, {"Sustain", "0.7"}, {"Release", "0.3"}});
    // As in classicPoly, the dotted path names a parameter on the source module of the link.
    b.perform(0, "Sync Depth", *sweep, "Targets.Intensity1");
    b.perform(1, "Sweep Time", *sweep, "Time2");
}

void formantVoice(B& b) {
    const auto lane = b.lane(instrument, B::external(0), B::external(0));
    const auto lfo =
        b.module(T::lfo, lane, {{"Waveform", "Sine"}, {"Sync", "1/1"}, {"Depth", "1.0"}});
    const auto oscillator =
        b.module(T::vpsOscillator, lane, {{"Skew", "0.3"}, {"Formants", "1.5"}, {"Level", "0.3"}});
    // The LFO moves Skew by an amount of 0.2 around its set value of 0.3.
    b.link(lfo, oscillator, "Skew", 0.2);
    b.module(T::vaFilter, lane, {{"Type", "LP 12dB B"}, {"Frequency", "6000.0"}});
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.02"}, {"Decay", "0.5"}, {"Sustain", "0.8"}, {"Release", "0.5"}});
    b.perform(0, "Formants", *oscillator, "Formants");
    b.perform(1, "Skew", *oscillator, "Skew");
}

// ---- Leads -------------------------------------------------------------------------------------

void glideLead(B& b) {
    // Ends on bus 0, feeding the delay on the effect lane below.
    const auto lane = b.lane(instrument, B::external(0), B::bus(0));
    b.module(T::glide, lane, {{"Interval", "0.08"}, {"Trigger", "Legato"}});
    b.module(T::vibrato, lane, {{"Rate", "5.5"}, {"Depth", "0.15"}});
    b.module(T::vaOscillator, lane, {{"Waveform", "Sawtooth"}, {"Level", "0.4"}});
    // -12 semitones, placed between the sawtooth and the square.
    b.module(T::relativePitch, lane, {{"Semitones", "-12.0"}});
    b.module(T::vaOscillator, lane, {{"Waveform", "Square"}, {"Level", "0.25"}});
    const auto filter = b.module(
        T::vaFilter, lane, {{"Type", "LP 24dB A"}, {"Frequency", "2500.0"}, {"Resonance", "0.35"}});
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.005"}, {"Decay", "0.3"}, {"Sustain", "0.8"}, {"Release", "0.25"}});
    // OffsetL and OffsetR are both 1.5 here, while the starter delay sets only OffsetR.
    b.module(T::stereoDelay, effectLane(b),
             {{"Sync", "1/8"},
              {"OffsetL", "1.5"},
              {"OffsetR", "1.5"},
              {"FeedbackL", "0.3"},
              {"FeedbackR", "0.3"},
              {"HighCutL", "4000.0"},
              {"HighCutR", "4000.0"},
              {"MixL", "0.2"},
              {"MixR", "0.2"}});
    b.perform(0, "Cutoff", *filter, "Frequency");
    b.perform(1, "Resonance", *filter, "Resonance");
}

void squareLead(B& b) {
    const auto lane = b.lane(instrument, B::external(0), B::external(0));
    // Reads the modulation wheel controller as a source for the link below.
    const auto wheel = b.module(T::midiSource, lane, {{"Input", "CC1: Modulation Wheel"}});
    // Depth starts at 0, so any vibrato depth comes through the wheel link.
    const auto vibrato = b.module(T::vibrato, lane, {{"Rate", "6.0"}, {"Depth", "0.0"}});
    // Amount 0.25 from the wheel into the vibrato's Depth.
    b.link(wheel, vibrato, "Depth", 0.25);
    b.module(T::vaOscillator, lane, {{"Waveform", "Square"}, {"Level", "0.3"}});
    b.module(T::distortion, lane,
             {{"Drive", "8.0"}, {"Mix", "0.5"}, {"Output", "-6.0"}, {"Asymmetry", "0.1"}});
    b.module(T::vaFilter, lane, {{"Type", "LP 12dB A"}, {"Frequency", "3500.0"}});
    // No performance slots are set for this preset.
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.003"}, {"Decay", "0.2"}, {"Sustain", "0.85"}, {"Release", "0.15"}});
}

// ---- Keys --------------------------------------------------------------------------------------

void fmPiano(B& b) {
    const auto lane = b.lane(instrument, B::external(0), B::external(0));
    // A Trigger-mode envelope whose level falls from 1.0 to 0.0 over Time2.
    const auto brightness = b.module(T::envelopeGenerator, lane,
                                     {{"Mode", "Trigger"},
                                      {"Time1", "0.001"},
                                      {"Time2", "1.2"},
                                      {"Level1", "1.0"},
                                      {"Level2", "0.0"},
                                      {"Time3", "0.1"}});
    // A sine at level 0.5 with its phase fixed at 0.0, placed before the FM operator.
    b.module(T::vaOscillator, lane, {{"Waveform", "Sine"}, {"Level", "0.5"}, {"Phase", "0.0"}});
    const auto carrier = b.module(T::fmOperator, lane,
                                  {{"Intensity", "0.3"}, {"Feedback", "0.05"}, {"Level", "0.3"}});
    // Amount 0.3 from the brightness envelope into the operator's Intensity, on top of its own
    // 0.3.
    b.link(brightness, carrier, "Intensity", 0.3);
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.002"}, {"Decay", "2.5"}, {"Sustain", "0.0"}, {"Release", "0.4"}});
    // Tine scales the envelope's link, while Body sets the operator's own intensity.
    b.perform(0, "Tine", *brightness, "Targets.Intensity1");
    b.perform(1, "Body", *carrier, "Intensity");
}

void softKeys(B& b) {
    // Ends on bus 0, feeding the chorus and reverb lane below.
    const auto lane = b.lane(instrument, B::external(0), B::bus(0));
    b.module(T::vaOscillator, lane, {{"Waveform", "Triangle"}, {"Level", "0.35"}});
    b.module(T::relativePitch, lane, {{"Semitones", "12.0"}});
    b.module(T::vaOscillator, lane, {{"Waveform", "Sine"}, {"Level", "0.1"}});
    b.module(T::vaFilter, lane, {{"Type", "LP 12dB A"}, {"Frequency", "3000.0"}});
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.003"}, {"Decay", "1.2"}, {"Sustain", "0.25"}, {"Release", "0.4"}});
    // One effect lane holds both the chorus and the reverb, in that order of calls.
    const auto effects = effectLane(b);
    b.module(T::chorus, effects, {{"Mix", "0.3"}});
    reverb(b, effects, "1.8", "0.2");
}

// ---- Bass --------------------------------------------------------------------------------------

void subBass(B& b) {
    // No bus, no effects and no performance slots.
    const auto lane = b.lane(instrument, B::external(0), B::external(0));
    b.module(T::glide, lane, {{"Interval", "0.03"}});
    b.module(T::vaOscillator, lane, {{"Waveform", "Sine"}, {"Level", "0.5"}});
    // 12 semitones, placed between the sine and the quieter triangle.
    b.module(T::relativePitch, lane, {{"Semitones", "12.0"}});
    b.module(T::vaOscillator, lane, {{"Waveform", "Triangle"}, {"Level", "0.12"}});
    b.module(T::vaFilter, lane, {{"Type", "LP 12dB A"}, {"Frequency", "800.0"}});
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.003"}, {"Decay", "0.2"}, {"Sustain", "0.9"}, {"Release", "0.12"}});
}

void acidBass(B& b) {
    // External in and out; the distortion sits on the same lane after the filter.
    const auto lane = b.lane(instrument, B::external(0), B::external(0));
    b.module(T::glide, lane, {{"Interval", "0.06"}, {"Trigger", "Legato"}});
    const auto snap = b.module(T::envelopeGenerator, lane,
                               {{"Time1", "0.001"},
                                {"Time2", "0.25"},
                                {"Level1", "1.0"},
                                {"Level2", "0.0"},
                                {"Time3", "0.1"}});
    b.module(T::vaOscillator, lane, {{"Waveform", "Sawtooth"}, {"Level", "0.35"}});
    const auto filter = b.module(
        T::vaFilter, lane,
        {{"Type", "LP 24dB A"}, {"Frequency", "300.0"}, {"Resonance", "0.75"}, {"Drive", "0.3"}});
    // Amount 0.35 from the snap envelope into a cutoff set as low as 300.
    b.link(snap, filter, "Frequency", 0.35);
    b.module(T::distortion, lane, {{"Drive", "4.0"}, {"Mix", "0.4"}, {"Output", "-3.0"}});
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.002"}, {"Decay", "0.3"}, {"Sustain", "0.7"}, {"Release", "0.08"}});
    // Four slots: two on the filter and two on the snap envelope, its link intensity and its
    // Time2.
    b.perform(0, "Cutoff", *filter, "Frequency");
    b.perform(1, "Resonance", *filter, "Resonance");
    b.perform(2, "Envelope", *snap, "Targets.Intensity1");
    b.perform(3, "Decay", *snap, "Time2");
}

void pluckBass(B& b) {
    const auto lane = b.lane(instrument, B::external(0), B::external(0));
    const auto pluck = b.module(T::envelopeGenerator, lane,
                                {{"Mode", "Trigger"},
                                 {"Time1", "0.001"},
                                 {"Time2", "0.35"},
                                 {"Level1", "1.0"},
                                 {"Level2", "0.0"}});
    // A dsOscillator whose Harmonics parameter the pluck envelope moves below.
    const auto oscillator = b.module(T::dsOscillator, lane,
                                     {{"Shape", "0.7"}, {"Harmonics", "0.2"}, {"Level", "0.45"}});
    // Amount 0.6 from the Trigger envelope into Harmonics.
    b.link(pluck, oscillator, "Harmonics", 0.6);
    b.module(T::vaFilter, lane, {{"Type", "LP 12dB A"}, {"Frequency", "1200.0"}});
    // An ADR envelope given only Attack and Decay; every other parameter keeps its default.
    b.module(T::ampEnvelope, lane, {{"Type", "ADR"}, {"Attack", "0.001"}, {"Decay", "0.6"}});
}

// ---- Pads --------------------------------------------------------------------------------------

void warmPad(B& b) {
    // Ends on bus 0, feeding the chorus and reverb lane.
    const auto lane = b.lane(instrument, B::external(0), B::bus(0));
    // The helper's two saws are followed by a third saw after a further -18 cents.
    detunedSaws(b, lane, "0.16", "9.0");
    b.module(T::relativePitch, lane, {{"Cents", "-18.0"}});
    b.module(T::vaOscillator, lane, {{"Waveform", "Sawtooth"}, {"Level", "0.16"}});
    const auto lfo =
        b.module(T::lfo, lane, {{"Waveform", "Triangle"}, {"Sync", "8/1"}, {"Depth", "1.0"}});
    const auto filter = b.module(
        T::vaFilter, lane, {{"Type", "LP 12dB A"}, {"Frequency", "1200.0"}, {"Resonance", "0.15"}});
    // Amount 0.06 from the slow LFO into the filter's Frequency.
    b.link(lfo, filter, "Frequency", 0.06);
    const auto envelope =
        b.module(T::ampEnvelope, lane,
                 {{"Attack", "1.2"}, {"Decay", "2.0"}, {"Sustain", "0.8"}, {"Release", "2.5"}});
    // One effect lane holds the chorus and then the reverb.
    const auto effects = effectLane(b);
    b.module(T::chorus, effects, {{"Mix", "0.4"}});
    reverb(b, effects, "4.0", "0.35");
    b.perform(0, "Cutoff", *filter, "Frequency");
    b.perform(1, "Attack", *envelope, "Attack");
    b.perform(2, "Release", *envelope, "Release");
}

void glassPad(B& b) {
    const auto lane = b.lane(instrument, B::external(0), B::bus(0));
    const auto lfo =
        b.module(T::lfo, lane, {{"Waveform", "Sine"}, {"Sync", "4/1"}, {"Depth", "1.0"}});
    const auto oscillator =
        b.module(T::vpsOscillator, lane, {{"Skew", "0.15"}, {"Formants", "2.2"}, {"Level", "0.3"}});
    b.link(lfo, oscillator, "Skew", 0.1);
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.8"}, {"Decay", "1.0"}, {"Sustain", "1.0"}, {"Release", "3.0"}});
    // The delay and the reverb share one effect lane.
    const auto effects = effectLane(b);
    b.module(T::stereoDelay, effects,
             {{"Sync", "1/4"},
              {"OffsetR", "1.5"},
              {"FeedbackL", "0.4"},
              {"FeedbackR", "0.4"},
              {"HighCutL", "5000.0"},
              {"HighCutR", "5000.0"},
              {"MixL", "0.25"},
              {"MixR", "0.25"}});
    // Longest decay of the reverb() callers, 5.0, with mix 0.4.
    reverb(b, effects, "5.0", "0.4");
}

// ---- Drums -------------------------------------------------------------------------------------

/// Every key plays the drum at its own pitch.
void kick(B& b, std::size_t lane) {
    // Frequency mode at 50.0; the drop envelope moves it through the link below.
    const auto pitch = b.module(T::fixedPitch, lane, {{"Mode", "Freq"}, {"Frequency", "50.0"}});
    const auto drop = b.module(T::envelopeGenerator, lane,
                               {{"Mode", "Trigger"},
                                {"Time1", "0.0"},
                                {"Time2", "0.06"},
                                {"Level1", "1.0"},
                                {"Level2", "0.0"}});
    // Amount 0.25 over a Time2 of 0.06.
    b.link(drop, pitch, "Frequency", 0.25);
    b.module(T::vaOscillator, lane, {{"Waveform", "Sine"}, {"Level", "0.7"}, {"Phase", "0.0"}});
    b.module(T::distortion, lane, {{"Drive", "3.0"}, {"Mix", "0.3"}});
    // An AR envelope given only Attack and Release.
    b.module(T::ampEnvelope, lane, {{"Type", "AR"}, {"Attack", "0.001"}, {"Release", "0.45"}});
}

void snare(B& b, std::size_t lane) {
    // Same Freq mode as the kick, at 185.0, with no link on it.
    b.module(T::fixedPitch, lane, {{"Mode", "Freq"}, {"Frequency", "185.0"}});
    b.module(T::vaOscillator, lane, {{"Waveform", "Triangle"}, {"Level", "0.3"}, {"Phase", "0.0"}});
    // White noise mixed with the triangle, then high-passed at 250.
    b.module(T::noiseOscillator, lane, {{"Type", "White"}, {"Level", "0.35"}});
    b.module(T::vaFilter, lane, {{"Type", "HP 12dB A"}, {"Frequency", "250.0"}});
    b.module(T::ampEnvelope, lane, {{"Type", "AR"}, {"Attack", "0.001"}, {"Release", "0.22"}});
}

void closedHat(B& b, std::size_t lane) {
    // Noise only, high-passed at 7000 and cut short by a 0.06 release.
    b.module(T::noiseOscillator, lane, {{"Type", "White"}, {"Level", "0.4"}});
    b.module(T::vaFilter, lane,
             {{"Type", "HP 24dB A"}, {"Frequency", "7000.0"}, {"Resonance", "0.2"}});
    b.module(T::ampEnvelope, lane, {{"Type", "AR"}, {"Attack", "0.0005"}, {"Release", "0.06"}});
}

// Wraps a lane-taking drum into a build function with its own external-to-external lane, so kick,
// snare and closedHat serve both alone and inside drumKit.
template <void (*sound)(B&, std::size_t)> void drum(B& b) {
    sound(b, b.lane(instrument, B::external(0), B::external(0)));
}

/// Kick on C1 and below, snare on C♯1 to E1, hats above: MIDI lanes split the keyboard onto
/// three buses, each feeding its own drum lane.
void drumKit(B& b) {
    // A local table tying each note range to the drum that plays it, matched by index in the two
    // loops below.
    const struct {
        const char* lowest;
        const char* highest;
        void (*sound)(B&, std::size_t);
    } parts[] = {{"C-2", "C1", kick}, {"C♯1", "E1", snare}, {"F1", "G8", closedHat}};
    // First the three MIDI lanes, each reading the external input and sending its range to bus i.
    for (int i = 0; i < 3; ++i)
        b.module(T::noteRange, b.lane(midi, B::external(0), B::bus(i)),
                 {{"Lowest", parts[i].lowest}, {"Highest", parts[i].highest}});
    // Then three instrument lanes, each reading bus i and playing its drum to the external output.
    for (int i = 0; i < 3; ++i) parts[i].sound(b, b.lane(instrument, B::bus(i), B::external(0)));
}

// ---- Synth FX ----------------------------------------------------------------------------------

void laserZap(B& b) {
    // Ends on bus 0 for the delay on the effect lane.
    const auto lane = b.lane(instrument, B::external(0), B::bus(0));
    const auto pitch = b.module(T::fixedPitch, lane, {{"Mode", "Freq"}, {"Frequency", "200.0"}});
    const auto fall = b.module(T::envelopeGenerator, lane,
                               {{"Mode", "Trigger"},
                                {"Time1", "0.0"},
                                {"Time2", "0.25"},
                                {"Level1", "1.0"},
                                {"Level2", "0.0"},
                                {"Slope2", "0.6"}});
    // Amount 0.43 from a falling envelope into the fixed 200 Hz pitch.
    b.link(fall, pitch, "Frequency", 0.43);
    b.module(T::vaOscillator, lane, {{"Waveform", "Square"}, {"Level", "0.25"}});
    b.module(T::ampEnvelope, lane, {{"Type", "AR"}, {"Attack", "0.001"}, {"Release", "0.3"}});
    // A 1/16 delay with feedback 0.5, the highest in this file.
    b.module(T::stereoDelay, effectLane(b),
             {{"Sync", "1/16"},
              {"OffsetR", "1.5"},
              {"FeedbackL", "0.5"},
              {"FeedbackR", "0.5"},
              {"MixL", "0.3"},
              {"MixR", "0.3"}});
}

void ringBells(B& b) {
    const auto lane = b.lane(instrument, B::external(0), B::bus(0));
    b.module(T::vaOscillator, lane, {{"Waveform", "Sine"}, {"Level", "0.45"}});
    // Numerator over denominator gives a ratio of 3.5.
    b.module(T::pitchRatio, lane, {{"Numerator", "7.0"}, {"Denominator", "2.0"}});
    // Ring 100 %: the second sine multiplies the first, leaving their sum and difference tones.
    b.module(T::vaOscillator, lane, {{"Waveform", "Sine"}, {"Level", "1.0"}, {"Ring", "1.0"}});
    // An ADR envelope with a 2.5 decay and nothing else set.
    b.module(T::ampEnvelope, lane, {{"Type", "ADR"}, {"Attack", "0.001"}, {"Decay", "2.5"}});
    // The effect lane is made inline because it holds only the reverb.
    reverb(b, effectLane(b), "3.0", "0.3");
}

// ---- Audio FX ----------------------------------------------------------------------------------

std::size_t mainLane(B& b) {
    // A single audio lane from the external input to the external output, used by every Audio FX
    // recipe.
    return b.lane(audio, B::external(0), B::external(0));
}

void tapeEcho(B& b) {
    const auto lane = mainLane(b);
    // The distortion comes first on the lane, before the modulated delay.
    b.module(T::distortion, lane, {{"Drive", "3.0"}, {"Mix", "0.3"}, {"Output", "-1.5"}});
    // Free-running at 0.6, independent of the tempo.
    const auto wow = b.module(T::simpleLFO, lane, {{"Sync", "Free"}, {"Rate", "0.6"}});
    const auto delay = b.module(T::stereoDelay, lane,
                                {{"Sync", "Free"},
                                 {"TimeL", "0.36"},
                                 {"TimeR", "0.38"},
                                 {"LowCutL", "250.0"},
                                 {"LowCutR", "250.0"},
                                 {"HighCutL", "3500.0"},
                                 {"HighCutR", "3500.0"},
                                 {"FeedbackL", "0.45"},
                                 {"FeedbackR", "0.45"},
                                 {"MixL", "0.3"},
                                 {"MixR", "0.3"}});
    // About ±2 ms: a slow pitch wobble of some 10 cents.
    b.link(wow, delay, "TimeL", 0.0008);
    // The opposite sign moves the right delay time against the left one.
    b.link(wow, delay, "TimeR", -0.0008);
    // Feedback stays on the slots; the wobble has no control.
    b.perform(0, "Feedback L", *delay, "FeedbackL");
    b.perform(1, "Feedback R", *delay, "FeedbackR");
}

void bigHall(B& b) {
    const auto lane = mainLane(b);
    // A low cut at 150 placed before the hall reverb.
    b.module(T::eqBand, lane, {{"Type", "Low Cut"}, {"Frequency", "150.0"}});
    const auto hall = b.module(T::reverb, lane,
                               {{"RoomSize", "0.4"},
                                {"Decay", "5.5"},
                                {"Predelay", "0.04"},
                                {"HSFFreq", "4000.0"},
                                {"HSFDecay", "0.5"},
                                {"Mix", "0.35"}});
    // Decay and Mix of the hall are the preset's two controls.
    b.perform(0, "Decay", *hall, "Decay");
    b.perform(1, "Mix", *hall, "Mix");
}

void autoWah(B& b) {
    const auto lane = mainLane(b);
    // Follows the level of the incoming audio on the same lane.
    const auto follower =
        b.module(T::envelopeFollower, lane, {{"Attack", "0.005"}, {"Release", "0.15"}});
    const auto filter = b.module(
        T::vaFilter, lane, {{"Type", "BP 12dB A"}, {"Frequency", "300.0"}, {"Resonance", "0.6"}});
    // Amount 0.5 from the follower into a band-pass set at 300.
    b.link(follower, filter, "Frequency", 0.5);
    // A gain of 3.0 placed after the filter.
    b.module(T::volume, lane, {{"Gain", "3.0"}});
    // Sensitivity scales the follower's link intensity.
    b.perform(0, "Sensitivity", *follower, "Targets.Intensity1");
    b.perform(1, "Resonance", *filter, "Resonance");
}

void bitCrusher(B& b) {
    const auto lane = mainLane(b);
    // Clock 8000 and 6 bits with mix 0.7; the EQ below cuts highs at 9000.
    const auto crusher =
        b.module(T::degrader, lane, {{"Clock", "8000.0"}, {"Bits", "6.0"}, {"Mix", "0.7"}});
    b.module(T::eqBand, lane, {{"Type", "High Cut"}, {"Frequency", "9000.0"}});
    b.perform(0, "Clock", *crusher, "Clock");
    b.perform(1, "Bits", *crusher, "Bits");
}

void phaserSweep(B& b) {
    const auto lane = mainLane(b);
    // Rate 0.3, feedback 0.6 and mix 0.5, with Rate and Feedback on the slots.
    const auto phaser =
        b.module(T::phaser, lane, {{"Rate", "0.3"}, {"Feedback", "0.6"}, {"Mix", "0.5"}});
    b.perform(0, "Rate", *phaser, "Rate");
    b.perform(1, "Feedback", *phaser, "Feedback");
}

/// The side chain (input 2) ducks the main input: a follower on its own lane turns the volume
/// of the main lane down while the side chain plays.
void sideChainDuck(B& b) {
    // The key lane reads the second external input and its output goes nowhere, so it serves only
    // as a modulation source.
    const auto key = b.lane(audio, B::external(1), B::off());
    const auto follower =
        b.module(T::envelopeFollower, key, {{"Attack", "0.002"}, {"Release", "0.25"}});
    // Made after the key lane, on the usual external input and output.
    const auto main = mainLane(b);
    // No parameters given, so the volume module keeps its defaults.
    const auto volume = b.module(T::volume, main);
    // A negative amount, so a louder side chain turns the main volume down.
    b.link(follower, volume, "Volume", -0.7);
    b.perform(0, "Depth", *follower, "Targets.Intensity1");
}

// ---- MIDI FX -----------------------------------------------------------------------------------

std::size_t midiLane(B& b) {
    // A MIDI lane from the external input to the external output, used by every MIDI FX recipe.
    return b.lane(midi, B::external(0), B::external(0));
}

void arpUp(B& b) {
    // Up mode over two octaves at 1/16, with Gate and OctRange on the slots.
    const auto arpeggiator =
        b.module(T::arpeggiator, midiLane(b),
                 {{"Mode", "Up"}, {"Sync", "1/16"}, {"OctRange", "2"}, {"Gate", "0.5"}});
    b.perform(0, "Gate", *arpeggiator, "Gate");
    b.perform(1, "Octaves", *arpeggiator, "OctRange");
}

void minorSeventh(B& b) {
    // Notes 2, 3 and 4 at pitches 3, 7 and 10; no performance slots.
    b.module(T::chord, midiLane(b),
             {{"Note2On", "On"},
              {"Note2Pitch", "3.0"},
              {"Note3On", "On"},
              {"Note3Pitch", "7.0"},
              {"Note4On", "On"},
              {"Note4Pitch", "10.0"}});
}

void strummedChords(B& b) {
    const auto lane = midiLane(b);
    // The chord comes first on the lane, the strummer after it.
    b.module(T::chord, lane,
             {{"Note2On", "On"},
              {"Note2Pitch", "4.0"},
              {"Note3On", "On"},
              {"Note3Pitch", "7.0"},
              {"Note4On", "On"},
              {"Note4Pitch", "12.0"}});
    // Sync 1/32 with Steps 2.
    b.module(T::strummer, lane, {{"Sync", "1/32"}, {"Steps", "2"}});
}

void echoNotes(B& b) {
    // Offset 1.5, four repeats and a velocity ramp of -20.
    b.module(T::noteEcho, midiLane(b),
             {{"Sync", "1/8"}, {"Offset", "1.5"}, {"Repeats", "4.0"}, {"VelRamp", "-20.0"}});
}

// ---- Vemo Lab ----------------------------------------------------------------------------------

/// A short square pluck on its lane, into bus 1 for the reverb.
void pluck(B& b, std::size_t lane) {
    // Three modules on the given lane; the lane's buses are chosen by the caller.
    b.module(T::vaOscillator, lane, {{"Waveform", "Square"}, {"Level", "0.25"}});
    b.module(T::vaFilter, lane, {{"Type", "LP 12dB A"}, {"Frequency", "2000.0"}});
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.001"}, {"Decay", "0.15"}, {"Sustain", "0.0"}, {"Release", "0.1"}});
}

void euclidPulse(B& b) {
    // The euclid pattern is sent to bus 0 for the pluck lane.
    b.module(T::euclid, b.lane(midi, B::external(0), B::bus(0)),
             {{"Sync", "1/16"},
              {"Pulses", "5.0"},
              {"Steps", "8.0"},
              {"Accents", "2.0"},
              {"Gate", "0.5"}});
    // Bus 0 in, bus 1 out: the three lanes chain MIDI to instrument to audio through two buses.
    pluck(b, b.lane(instrument, B::bus(0), B::bus(1)));
    // Reads bus 1 and writes the external output.
    reverb(b, b.lane(audio, B::bus(1), B::external(0)), "1.5", "0.25");
}

void chanceArpeggio(B& b) {
    // The same three-lane chain as euclidPulse, with an arpeggiator feeding bus 0.
    const auto notes = b.lane(midi, B::external(0), B::bus(0));
    b.module(T::arpeggiator, notes, {{"Mode", "Up & Down"}, {"Sync", "1/16"}, {"OctRange", "2"}});
    // Placed after the arpeggiator on the same lane, with Chance 0.6.
    const auto chance = b.module(T::noteChance, notes, {{"Chance", "0.6"}});
    pluck(b, b.lane(instrument, B::bus(0), B::bus(1)));
    reverb(b, b.lane(audio, B::bus(1), B::external(0)), "2.5", "0.3");
    // Chance is the only performance slot.
    b.perform(0, "Chance", *chance, "Chance");
}

/// The oscillator's own signal drives the filter's cutoff at audio rate.
void growl(B& b) {
    // External in and out, with no effects.
    const auto lane = b.lane(instrument, B::external(0), B::external(0));
    b.module(T::vaOscillator, lane, {{"Waveform", "Sawtooth"}, {"Level", "0.3"}});
    // Placed between the oscillator and the filter, with Depth 0.3.
    const auto follow = b.module(T::audioToMod, lane, {{"Depth", "0.3"}});
    const auto filter = b.module(
        T::vaFilter, lane, {{"Type", "LP 24dB A"}, {"Frequency", "600.0"}, {"Resonance", "0.4"}});
    // Amount 0.2 from the audio follower into a cutoff of 600.
    b.link(follow, filter, "Frequency", 0.2);
    b.module(T::ampEnvelope, lane,
             {{"Attack", "0.005"}, {"Decay", "0.4"}, {"Sustain", "0.8"}, {"Release", "0.2"}});
    b.perform(0, "Growl", *follow, "Depth");
    b.perform(1, "Cutoff", *filter, "Frequency");
}

// ---- The list ----------------------------------------------------------------------------------

std::vector<Recipe> recipes() {
    // Short names for the three unit kinds used in the table.
    constexpr auto inst = VemoAudioUnitType::instrument;
    constexpr auto fx = VemoAudioUnitType::audioEffect;
    constexpr auto mfx = VemoAudioUnitType::midiEffect;
    // Order sets the order of generation and output. Within a group the names must differ, since
    // the name is the file name; the three starters share Default but differ in their kind word.
    return {
        {"", "Default", inst, 4, defaultInstrument},
        {"", "Default", fx, 1, defaultAudioEffect},
        {"", "Default", mfx, 1, defaultMIDIEffect},

        {"Synth", "Classic Poly", inst, 8, classicPoly},
        {"Synth", "Sync Sweep", inst, 4, syncSweep},
        {"Synth", "Formant Voice", inst, 4, formantVoice},
        {"Leads", "Glide Lead", inst, 1, glideLead},
        {"Leads", "Square Lead", inst, 2, squareLead},
        {"Keys", "FM Piano", inst, 8, fmPiano},
        {"Keys", "Soft Keys", inst, 8, softKeys},
        {"Bass", "Sub Bass", inst, 1, subBass},
        {"Bass", "Acid Bass", inst, 1, acidBass},
        {"Bass", "Pluck Bass", inst, 2, pluckBass},
        {"Pads", "Warm Pad", inst, 8, warmPad},
        {"Pads", "Glass Pad", inst, 8, glassPad},
        {"Drums", "Kick", inst, 1, drum<kick>},
        {"Drums", "Snare", inst, 1, drum<snare>},
        {"Drums", "Closed Hat", inst, 1, drum<closedHat>},
        {"Drums", "Drum Kit", inst, 4, drumKit},
        {"Synth FX", "Laser Zap", inst, 4, laserZap},
        {"Synth FX", "Ring Bells", inst, 8, ringBells},
        {"Audio FX", "Tape Echo", fx, 1, tapeEcho},
        {"Audio FX", "Big Hall", fx, 1, bigHall},
        {"Audio FX", "Auto Wah", fx, 1, autoWah},
        {"Audio FX", "Bit Crusher", fx, 1, bitCrusher},
        {"Audio FX", "Phaser Sweep", fx, 1, phaserSweep},
        {"Audio FX", "Side Chain Duck", fx, 1, sideChainDuck},
        {"MIDI FX", "Arp Up", mfx, 1, arpUp},
        {"MIDI FX", "Minor Seventh", mfx, 1, minorSeventh},
        {"MIDI FX", "Strummed Chords", mfx, 1, strummedChords},
        {"MIDI FX", "Note Echo", mfx, 1, echoNotes},
        {"Vemo Lab", "Euclid Pulse", inst, 4, euclidPulse},
        {"Vemo Lab", "Chance Arpeggio", inst, 4, chanceArpeggio},
        {"Vemo Lab", "Growl", inst, 4, growl},
    };
}

// ---- Writing -----------------------------------------------------------------------------------

/// Minimal starters, so the generator never depends on the content it writes.
void writeBootstrapFactory(const QString& folder) {
    // Its result is not checked; a folder that cannot be made shows up as a failed write below.
    QDir().mkpath(folder);
    // A preset document with only a version and an empty parameters object, written for each kind.
    const QByteArray empty =
        QJsonDocument(QJsonObject{{"version", 13}, {"parameters", QJsonObject{}}}).toJson();
    for (const auto kind : {VemoAudioUnitType::instrument, VemoAudioUnitType::audioEffect,
                            VemoAudioUnitType::midiEffect}) {
        // The file name follows the starter pattern Default_ plus the kind word; any failed write
        // stops the whole run.
        if (!fileaccess::writeFileAtomically(
                folder + QStringLiteral("/Default_") + PresetManager::starterTypeWord(kind), empty))
            throw std::runtime_error("cannot write the bootstrap starters");
    }
}

/// Load and save rounds a preset may take to settle; each moves a value by a rounding step.
constexpr int maximumSettlingRounds = 8;

// Reads the file with a bounded read and moves its bytes out; a failed read throws with the path.
QByteArray fileContent(const QString& path) {
    fileaccess::BoundedRead read = fileaccess::readBoundedFile(path);
    if (!read) throw std::runtime_error("cannot read " + path.toStdString());
    return std::move(read.bytes);
}

// Builds one preset on a fresh unit, saves it through the unit's own preset store, repeats load
// and save until the file stops changing, then moves it into the output tree.
void generate(const Recipe& recipe, const QString& work, const QString& output) {
    // The same subtype code for every recipe; only the component type changes with the kind.
    const AudioComponentDescription description{componentType(recipe.kind), fourCharCode("Gen "),
                                                componentManufacturer};
    // Every unit gets the same container and factory folders under the work folder, so the
    // bootstrap starters written first are in its factory folder.
    auto made = VemoAudioUnit::make(
        description, {PresetManager::Locations{work + "/container", work + "/factory"}});
    // The error the result holds is thrown by value, which stops this recipe and all later ones.
    if (made.error) throw *made.error;
    VemoAudioUnit& unit = *made.unit;
    // The recipe's voice count goes to the builder along with the unit it edits.
    PresetBuilder builder(unit, recipe.voices);
    recipe.build(builder);

    // For example, the instrument starter is named Default followed by an underscore and the
    // instrument kind word, while Acid Bass is named just Acid Bass.
    const QString fileName =
        recipe.group.isEmpty()
            ? recipe.name + QLatin1Char('_') + PresetManager::starterTypeWord(recipe.kind)
            : recipe.name;
    PresetManager& store = unit.presetManager();
    // Saved as a user preset, so it lands in the user presets folder read back below.
    store.savePreset(fileName);
    const QString saved = store.userPresetsFolder() + QLatin1Char('/') + fileName;
    // A value travels as text: reading it back and writing it again may move it by a rounding
    // step. Saved again until a load and a save give the same file, so what ships is exactly what
    // a user gets by loading it and saving it.
    QByteArray previous = fileContent(saved);
    // round counts load and save cycles: if the first cycle changes the file and the second does
    // not, the loop breaks at round 1; at round 8 it throws.
    for (int round = 0;; ++round) {
        if (round == maximumSettlingRounds)
            throw std::runtime_error(fileName.toStdString() + " does not settle");
        // Loads the preset just saved, by name, from the user group.
        store.loadPreset(PresetManager::Path::grouped(PresetManager::Group::user(), fileName));
        store.savePreset(fileName);
        QByteArray again = fileContent(saved);
        // Stops as soon as one cycle leaves the bytes unchanged.
        if (again == previous) break;
        previous = std::move(again);
    }
    // Starters go straight into the output folder, others into a subfolder named after their
    // group, for example Bass.
    const QString folder =
        recipe.group.isEmpty() ? output : output + QLatin1Char('/') + recipe.group;
    const QString target = folder + QLatin1Char('/') + fileName;
    // Its result is not checked; a missing folder makes the move below fail and throw.
    QDir().mkpath(folder);
    // Cleared first because both rename and copy refuse an existing target.
    QFile::remove(target);
    // rename fails across file systems, as between the temporary folder and the output; then the
    // file is copied and the saved one removed.
    if (!QFile::rename(saved, target) && !(QFile::copy(saved, target) && QFile::remove(saved)))
        throw std::runtime_error("cannot write " + target.toStdString());
    // One line per written preset on standard output.
    std::printf("%s\n", qPrintable(target));
}

} // namespace
} // namespace vemo

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Exactly one argument, the output folder; otherwise print the usage and return 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources/FactoryPresets>\n", argv[0]);
        return 2;
    }
    // Decoded with the local 8-bit encoding, as command-line arguments usually are.
    const QString output = QString::fromLocal8Bit(argv[1]);
    // Removed with everything in it when main returns.
    QTemporaryDir work;
    // The store remembers its selected group in the settings: keep them apart from the user's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath("config")));
    try {
        // Written before the first recipe, into the factory folder that generate gives every unit.
        vemo::writeBootstrapFactory(work.filePath("factory"));
        // Recipes run in table order; the first failure stops the run, and presets already moved
        // to the output stay there.
        for (const auto& recipe : vemo::recipes()) vemo::generate(recipe, work.path(), output);
    } catch (const vemo::VemoError& error) {
        // Prints the error's title and message and returns 1.
        std::fprintf(stderr, "%s: %s\n", qPrintable(error.title()), qPrintable(error.message()));
        return 1;
    } catch (const std::exception& error) {
        // Covers the runtime errors thrown in this file, printed with their text and returning 1.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
