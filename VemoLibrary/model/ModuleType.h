#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace vemo {

/// The 71 module kinds. The number of a kind is its module type number, the same as the
/// engine's factory table; the display name is the kind's raw value.
enum class ModuleType : int {
    allPass = 0,
    ampEnvelope = 1,
    arpeggiator = 2,
    audioToMod = 3,
    balance = 4,
    chord = 5,
    chorus = 6,
    clipper = 7,
    combFilter = 8,
    controlChange = 9,
    compressor = 10,
    correlation = 11,
    dcBlocker = 12,
    degrader = 13,
    digitalDelay = 14,
    distortion = 15,
    dsOscillator = 16,
    dualPan = 17,
    envelopeGenerator = 18,
    envelopeFollower = 19,
    eqBand = 20,
    euclid = 21,
    fixedPitch = 22,
    flanger = 23,
    fmOperator = 24,
    glide = 25,
    lfo = 26,
    level = 27,
    macro = 28,
    macroButton = 29,
    meter = 30,
    midiCapture = 31,
    midiChannel = 32,
    midiLogger = 33,
    midiSource = 34,
    midSide = 35,
    mono = 36,
    multiplyAdd = 37,
    noiseGate = 38,
    noiseOscillator = 39,
    noteChance = 40,
    noteEcho = 41,
    noteEvent = 42,
    noteLength = 43,
    notePad = 44,
    noteRange = 45,
    oscilloscope = 46,
    panic = 47,
    phaseInverter = 48,
    phaser = 49,
    pitchBend = 50,
    pitchFollower = 51,
    pitchRatio = 52,
    random = 53,
    rectifier = 54,
    relativePitch = 55,
    reverb = 56,
    ringMod = 57,
    scale = 58,
    simpleLFO = 59,
    stereoDelay = 60,
    stereoPan = 61,
    strummer = 62,
    transposer = 63,
    vaFilter = 64,
    vaOscillator = 65,
    velocity = 66,
    vibrato = 67,
    voiceActivity = 68,
    volume = 69,
    vpsOscillator = 70,
};

inline constexpr int moduleTypeCaseCount = 71;

/// Every kind in number order.
const std::array<ModuleType, moduleTypeCaseCount>& allModuleTypes();

/// The display name ("All Pass"), also the kind's identity.
QString rawValue(ModuleType type);

/// The kind whose display name is exactly the text (case and blanks count), else none.
std::optional<ModuleType> moduleType(QStringView rawValue);

/// The module type number, 0 to 70.
constexpr int moduleTypeNumber(ModuleType type) {
    return static_cast<int>(type);
}

/// Whether the kind belongs to the lab category.
bool isLab(ModuleType type);

} // namespace vemo
