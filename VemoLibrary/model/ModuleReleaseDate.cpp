/*
 * Maps each module type to the instant it was released and formats such an instant for display. A
 * private table pairs ISO 8601 instant strings with the types released at that instant. On first
 * use the table is parsed into an array indexed by module type number. releaseDate reads that
 * array with a bounds check, and releaseDateText renders a date in one fixed locale. A type that
 * appears in no row keeps a null QDateTime.
 */
#include "VemoLibrary/model/ModuleReleaseDate.h"

#include <QLocale>

#include <array>
#include <initializer_list>
#include <utility>

namespace vemo {

namespace {

// One table row holds an ISO 8601 instant and every type that shares it.
struct Release {
    const char* isoDate;
    std::initializer_list<ModuleType> types;
};

/// Every module type's release, parsed once on first use.
const std::array<QDateTime, moduleTypeCaseCount>& releaseDates() {
    // A function-local static is built on the first call, with initialization that is thread-safe
    // in C++11; later calls return the same array.
    static const std::array<QDateTime, moduleTypeCaseCount> dates = [] {
        using T = ModuleType;
        // Rows are applied in order, so a type listed twice takes the later row's instant; a type
        // listed nowhere stays a default, null QDateTime.
        const Release releases[] = {
            {"2022-03-22T00:00:00Z", {T::arpeggiator, T::transposer, T::velocity}},
            {"2022-08-04T00:00:00Z", {T::noteEcho, T::noteRange}},
            {"2022-08-28T00:00:00Z", {T::chord, T::scale}},
            {"2022-10-17T00:00:00Z", {T::controlChange, T::midiLogger}},
            {"2022-11-18T00:00:00Z", {T::random}},
            {"2022-11-30T00:00:00Z", {T::noteLength}},
            {"2022-12-13T00:00:00Z", {T::lfo, T::panic}},
            {"2023-01-07T00:00:00Z", {T::strummer}},
            {"2023-05-10T00:00:00Z",
             {T::ampEnvelope,
              T::balance,
              T::chorus,
              T::compressor,
              T::distortion,
              T::envelopeGenerator,
              T::envelopeFollower,
              T::fixedPitch,
              T::flanger,
              T::fmOperator,
              T::glide,
              T::level,
              T::macro,
              T::meter,
              T::midiSource,
              T::mono,
              T::noiseOscillator,
              T::oscilloscope,
              T::phaseInverter,
              T::phaser,
              T::relativePitch,
              T::stereoDelay,
              T::vaFilter,
              T::vaOscillator,
              T::volume}},
            {"2023-06-02T00:00:00Z", {T::dsOscillator, T::pitchBend, T::pitchRatio, T::vibrato}},
            {"2023-07-02T00:00:00Z", {T::combFilter}},
            {"2023-07-19T00:00:00Z", {T::dcBlocker, T::midiChannel}},
            {"2023-08-25T00:00:00Z", {T::midiCapture, T::vpsOscillator}},
            {"2023-09-18T00:00:00Z", {T::eqBand}},
            {"2023-10-12T00:00:00Z", {T::clipper, T::degrader, T::rectifier}},
            {"2023-11-14T00:00:00Z", {T::voiceActivity}},
            {"2024-03-05T07:00:00Z",
             {T::digitalDelay, T::dualPan, T::midSide, T::simpleLFO, T::stereoPan}},
            {"2024-03-26T00:00:00Z", {T::notePad}},
            {"2024-04-16T00:00:00Z", {T::noteEvent}},
            {"2024-04-30T00:00:00Z", {T::audioToMod, T::multiplyAdd}},
            {"2024-05-30T00:00:00Z", {T::macroButton, T::noiseGate}},
            {"2024-07-04T00:00:00Z", {T::allPass}},
            {"2024-07-31T00:00:00Z", {T::reverb, T::ringMod}},
            {"2024-08-23T00:00:00Z", {T::noteChance}},
            {"2024-09-25T00:00:00Z", {T::correlation, T::euclid, T::pitchFollower}},
        };
        std::array<QDateTime, moduleTypeCaseCount> table;
        for (const Release& release : releases) {
            // The trailing "Z" makes each parsed value a UTC instant; a string that fails to parse
            // would be stored as an invalid QDateTime.
            const QDateTime date =
                QDateTime::fromString(QString::fromLatin1(release.isoDate), Qt::ISODate);
            for (ModuleType type : release.types)
                table[static_cast<std::size_t>(moduleTypeNumber(type))] = date;
        }
        return table;
    }();
    return dates;
}

} // namespace

QDateTime releaseDate(ModuleType type) {
    const auto index = static_cast<std::size_t>(moduleTypeNumber(type));
    // The bounds check catches values cast from integers outside the enum; such values read as a
    // null QDateTime.
    return index < releaseDates().size() ? releaseDates()[index] : QDateTime();
}

// toLocalTime converts before formatting, so the day shown depends on the device's time zone, not
// on UTC.
QString releaseDateText(const QDateTime& date) {
    // Fixed to US English so every footer reads alike whatever the user's language.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date.toLocalTime(), QStringLiteral("MMM d, yyyy"));
}

} // namespace vemo
