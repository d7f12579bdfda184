/*
 * Builds name lists for note, MIDI controller and sync-division values. The three 128-entry lists
 * are built once into function-local statics and returned by reference, and the titles list reads
 * the names list. Note and division lists are built fresh on each call.
 */
#include "VemoLibrary/model/ValueNameTables.h"

#include <utility>

namespace vemo {

namespace {

/// 2^exponent as the generators write it; shifts of 64 or more give 0.
quint64 powerOfTwo(int exponent) {
    // Shifting a 64-bit value by 64 or more is undefined in C++, hence the guard that returns 0. A
    // negative exponent is not guarded, and callers pass the magnitude.
    return exponent < 64 ? quint64(1) << exponent : 0;
}

/// The controllers that have a name of their own.
const std::pair<int, const char*> controllerNameTable[] = {
    {0, "Bank Select MSB"},
    {1, "Modulation Wheel"},
    {2, "Breath Control"},
    {4, "Foot Control"},
    {5, "Portamento Time"},
    {6, "Data Entry MSB"},
    {7, "Channel Volume"},
    {8, "Balance"},
    {10, "Pan"},
    {11, "Expression"},
    {12, "Effect Control 1"},
    {13, "Effect Control 2"},
    {16, "General 1"},
    {17, "General 2"},
    {18, "General 3"},
    {19, "General 4"},
    {32, "Bank Select LSB"},
    {33, "Modulation Wheel LSB"},
    {34, "Breath Control LSB"},
    {36, "Foot Control LSB"},
    {37, "Portamento Time LSB"},
    {38, "Data Entry LSB"},
    {39, "Channel Volume LSB"},
    {40, "Balance LSB"},
    {42, "Pan LSB"},
    {43, "Expression LSB"},
    {44, "Effect Control 1 LSB"},
    {45, "Effect Control 2 LSB"},
    {48, "General 1 LSB"},
    {49, "General 2 LSB"},
    {50, "General 3 LSB"},
    {51, "General 4 LSB"},
    {52, "Control 21 LSB"},
    {53, "Control 22 LSB"},
    {54, "Control 23 LSB"},
    {55, "Control 24 LSB"},
    {56, "Control 25 LSB"},
    {57, "Control 26 LSB"},
    {58, "Control 27 LSB"},
    {59, "Control 28 LSB"},
    {60, "Control 29 LSB"},
    {61, "Control 30 LSB"},
    {62, "Control 31 LSB"},
    {63, "Control 32 LSB"},
    {64, "Sustain Pedal"},
    {65, "Portamento On/Off"},
    {66, "Sustenuto On/Off"},
    {67, "Soft Pedal On/Off"},
    {68, "Legato Footswitch"},
    {69, "Hold 2"},
    {70, "Sound Variation"},
    {71, "Timbre"},
    {72, "Release Time"},
    {73, "Attack Time"},
    {74, "MPE Slide/Brightness"},
    {75, "Decay Time"},
    {76, "Vibrato Rate"},
    {77, "Vibrato Depth"},
    {78, "Vibrato Delay"},
    {79, "Sound Controller 10"},
    {80, "General 5"},
    {81, "General 6"},
    {82, "General 7"},
    {83, "General 8"},
    {84, "Portamento Control"},
    {88, "Hi-Res Vel Prefix"},
    {91, "Reverb Send Level"},
    {92, "Effects 2 Depth"},
    {93, "Chorus Send Level"},
    {94, "Effects 4 Depth"},
    {95, "Effects 5 Depth"},
    {96, "Data Increment"},
    {97, "Data Decrement"},
    {98, "NRPN LSB"},
    {99, "NRPN MSB"},
    {100, "RPN LSB"},
    {101, "RPN MSB"},
    {120, "All Sound Off"},
    {121, "All Controllers Off"},
    {122, "Local Control On/Off"},
    {123, "All Notes Off"},
    {124, "Omni Mode Off"},
    {125, "Omni Mode On"},
    {126, "Mono Mode On"},
    {127, "Poly Mode On"},
};

} // namespace

const QStringList& pitchClassNames() {
    static const QStringList names{
        QStringLiteral("C"),       QStringLiteral("C\u266F"), QStringLiteral("D"),
        QStringLiteral("D\u266F"), QStringLiteral("E"),       QStringLiteral("F"),
        QStringLiteral("F\u266F"), QStringLiteral("G"),       QStringLiteral("G\u266F"),
        QStringLiteral("A"),       QStringLiteral("A\u266F"), QStringLiteral("B")};
    return names;
}

QString noteName(int note) {
    if (note < 0) return {}; // no note has a negative number
    // Example: note 60 gives 60 % 12 = 0, "C", and octave 60 / 12 − 2 = 3, so "C3". Note 127 gives
    // "G8".
    return pitchClassNames()[note % 12] + QString::number(note / 12 - 2);
}

QStringList noteNames(int first, int last) {
    QStringList names;
    // When first is greater than last the list is empty, and negative notes add empty strings.
    for (int note = first; note <= last; ++note) names.append(noteName(note));
    return names;
}

const QStringList& midiNoteNames() {
    // Built on first call; C++ makes this static initialisation happen once even with concurrent
    // callers.
    static const QStringList names = noteNames(0, 127);
    return names;
}

const QStringList& midiControllerNames() {
    static const QStringList names = [] {
        QStringList all;
        // Every number first gets the generic "Control Change n" name.
        for (int number = 0; number < 128; ++number)
            all.append(QStringLiteral("Control Change ") + QString::number(number));
        for (const auto& [number, name] : controllerNameTable)
            all[number] = QString::fromLatin1(name);
        return all;
    }();
    return names;
}

const QStringList& midiControllerTitles() {
    static const QStringList titles = [] {
        QStringList all;
        for (int number = 0; number < 128; ++number)
            all.append(QStringLiteral("CC") + QString::number(number) + QStringLiteral(": ") +
                       midiControllerNames()[number]);
        return all;
    }();
    return titles;
}

QStringList syncDivisionNames(int firstExponent, int count) {
    QStringList names;
    // Example: (-6, 8) covers exponents -6 to 1, giving "1/64" ... "1/2", "1/1", "2/1".
    for (int e = firstExponent; e < firstExponent + count; ++e) {
        if (e < 0)
            names.append(QStringLiteral("1/") + QString::number(powerOfTwo(-e)));
        else
            names.append(QString::number(powerOfTwo(e)) + QStringLiteral("/1"));
    }
    return names;
}

QStringList syncDivisionNamesWithVariants(int firstExponent, int lastExponent) {
    QStringList names;
    for (int e = firstExponent; e <= lastExponent; ++e) {
        if (e < 0) {
            const QString b = QString::number(powerOfTwo(-e));
            names.append(QStringLiteral("1/") + b);
            // The triplet uses half the denominator: exponent -3 gives "1/8", "1/4t", "1/8d".
            names.append(QStringLiteral("1/") + QString::number(powerOfTwo(-e) / 2) +
                         QStringLiteral("t"));
            // Negative exponents always add both forms, even at lastExponent; only whole values
            // skip them below.
            names.append(QStringLiteral("1/") + b + QStringLiteral("d"));
        } else {
            const QString c = QString::number(powerOfTwo(e));
            names.append(c);
            // The last whole exponent stands alone. For example, (-1, 0) gives "1/2", "1/1t",
            // "1/2d", "1", and (0, 1) gives "1", "2t", "1d", "2".
            if (e == lastExponent) continue;
            names.append(QString::number(2 * powerOfTwo(e)) + QStringLiteral("t"));
            names.append(c + QStringLiteral("d"));
        }
    }
    return names;
}

} // namespace vemo
