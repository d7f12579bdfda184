/*
 * Defines the fixed module categories offered when a module is added, and filters them by lane
 * type. Each category is a function-local static built on first use, and allCategories copies the
 * six in display order. A bit table indexed by module type number says which lane types admit each
 * type. The categories function drops the types a lane does not admit, then any category left
 * empty.
 */
#include "VemoLibrary/model/ModuleCategory.h"

#include <algorithm>
#include <array>

namespace vemo {

namespace {

using T = ModuleType;

// Lane types admitting each kind, in module type number order.
constexpr uint8_t A = 1 << 0; // Audio
constexpr uint8_t I = 1 << 1; // Instrument
constexpr uint8_t M = 1 << 2; // MIDI
// Row k holds type numbers 9k to 9k+8, and the last row holds eight. For example, number 18 reads
// I | M, so that type is offered in instrument and MIDI lanes but not in audio ones. Any entries
// not initialised up to moduleTypeCaseCount are zero and admit no lane.
constexpr std::array<uint8_t, moduleTypeCaseCount> admittingLanes{
    A,     I,         M,     A | I, A | I, M,         A,     A | I, A | I,     // 0-8
    M,     A,         A | I, A | I, A | I, A,         A | I, A | I, A | I,     // 9-17
    I | M, A,         A,     M,     A | I, A,         A | I, I,     A | I | M, // 18-26
    A | I, A | I | M, A | M, A | I, M,     M,         I | M, I | M, A,         // 27-35
    M,     A | I | M, A,     A | I, M,     M,         M,     M,     A | I | M, // 36-44
    M,     A,         M,     A | I, A,     I,         A | I, A | I, A | I | M, // 45-53
    A | I, A | I,     A,     A,     M,     A | I | M, A,     A,     M,         // 54-62
    M,     A | I,     A | I, M,     A | I, I,         A | I, A | I,            // 63-70
};

// The trailing 0 covers a lane value outside the three enumerators: such a lane matches no table
// bit and so admits no type.
uint8_t laneBit(ModuleLaneType laneType) {
    switch (laneType) {
    case ModuleLaneType::audio:
        return A;
    case ModuleLaneType::instrument:
        return I;
    case ModuleLaneType::midi:
        return M;
    }
    return 0;
}

// The range check keeps the table index within bounds. A type number below 0 or at
// moduleTypeCaseCount or above is never admitted.
bool admits(ModuleLaneType laneType, ModuleType type) {
    const int number = moduleTypeNumber(type);
    return number >= 0 && number < moduleTypeCaseCount &&
           (admittingLanes[number] & laneBit(laneType)) != 0;
}

} // namespace

// The second member, the system image, is none here. Among the six categories, only lab gives one.
// The types are listed alphabetically, and categories keeps that listed order when it filters.
const ModuleCategory& ModuleCategory::audioProcessor() {
    static const ModuleCategory category{
        QStringLiteral("Audio Processor"),
        std::nullopt,
        {T::allPass,       T::ampEnvelope,  T::balance,      T::chorus,    T::clipper,
         T::combFilter,    T::compressor,   T::dcBlocker,    T::degrader,  T::digitalDelay,
         T::distortion,    T::dsOscillator, T::dualPan,      T::eqBand,    T::flanger,
         T::fmOperator,    T::level,        T::midSide,      T::noiseGate, T::noiseOscillator,
         T::phaseInverter, T::phaser,       T::rectifier,    T::ringMod,   T::stereoDelay,
         T::stereoPan,     T::vaFilter,     T::vaOscillator, T::volume,    T::vpsOscillator}};
    return category;
}

const ModuleCategory& ModuleCategory::midiProcessor() {
    static const ModuleCategory category{QStringLiteral("MIDI Processor"),
                                         std::nullopt,
                                         {T::arpeggiator, T::chord, T::controlChange,
                                          T::midiChannel, T::mono, T::noteEcho, T::noteEvent,
                                          T::noteLength, T::noteRange, T::scale, T::strummer,
                                          T::transposer, T::velocity}};
    return category;
}

const ModuleCategory& ModuleCategory::modulator() {
    static const ModuleCategory category{QStringLiteral("Modulator"),
                                         std::nullopt,
                                         {T::envelopeFollower, T::envelopeGenerator, T::lfo,
                                          T::macro, T::macroButton, T::midiSource, T::random,
                                          T::simpleLFO}};
    return category;
}

const ModuleCategory& ModuleCategory::pitchProcessor() {
    static const ModuleCategory category{
        QStringLiteral("Pitch Processor"),
        std::nullopt,
        {T::fixedPitch, T::glide, T::pitchBend, T::pitchRatio, T::relativePitch, T::vibrato}};
    return category;
}

const ModuleCategory& ModuleCategory::utility() {
    static const ModuleCategory category{QStringLiteral("Utility"),
                                         std::nullopt,
                                         {T::correlation, T::meter, T::midiCapture, T::midiLogger,
                                          T::notePad, T::oscilloscope, T::panic, T::voiceActivity}};
    return category;
}

// The lab category is the only one carrying a system image name ("flask").
const ModuleCategory& ModuleCategory::lab() {
    static const ModuleCategory category{
        QStringLiteral("Vemo Lab"),
        QStringLiteral("flask"),
        {T::audioToMod, T::euclid, T::noteChance, T::multiplyAdd, T::pitchFollower, T::reverb}};
    return category;
}

// Holds copies of the six category statics in display order. On its first call, each category
// function builds its own static before it is copied here.
const std::vector<ModuleCategory>& ModuleCategory::allCategories() {
    static const std::vector<ModuleCategory> categories{
        audioProcessor(), midiProcessor(), modulator(), pitchProcessor(), utility(), lab()};
    return categories;
}

// Builds a fresh filtered copy of every category on each call, keeping its name, image and the
// listed order of the admitted types. For an audio lane, for example, only types whose table entry
// has the A bit stay.
std::vector<ModuleCategory> ModuleCategory::categories(ModuleLaneType laneType) {
    std::vector<ModuleCategory> offered;
    for (const ModuleCategory& category : allCategories()) {
        ModuleCategory filtered{category.displayName, category.systemImage, {}};
        std::copy_if(category.modules.begin(), category.modules.end(),
                     std::back_inserter(filtered.modules),
                     [laneType](ModuleType type) { return admits(laneType, type); });
        // A category with no admitted type for this lane is left out, so callers never see an
        // empty category.
        if (!filtered.modules.empty()) offered.push_back(std::move(filtered));
    }
    return offered;
}

// The arguments come in the reverse order of admits: type first, then lane.
bool ModuleCategory::isAllowed(ModuleType type, ModuleLaneType laneType) {
    // Every kind is a member of one category, so membership of a filtered category is
    // admission itself.
    return admits(laneType, type);
}

} // namespace vemo
