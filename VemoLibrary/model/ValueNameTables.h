#pragma once

#include <QString>
#include <QStringList>

namespace vemo {

/// "C", "C♯" ... "B" (U+266F, not "#").
const QStringList& pitchClassNames();
/// The name of a MIDI note: pitch class and octave, note 60 is "C3", note 0 "C-2".
QString noteName(int note);
/// Names of the notes first to last, both included.
QStringList noteNames(int first, int last);
/// Names of notes 0 to 127.
const QStringList& midiNoteNames();
/// Names of controllers 0 to 127; a number without a name reads "Control Change 3".
const QStringList& midiControllerNames();
/// "CC7: Channel Volume" for controllers 0 to 127.
const QStringList& midiControllerTitles();

/// `count` power-of-two note values from 2^firstExponent, shortest first: "1/64" ... "1/1",
/// "2/1" ... A shift of 64 or more reads 0.
QStringList syncDivisionNames(int firstExponent, int count);
/// Each power of two from firstExponent to lastExponent with its triplet and dotted forms,
/// shortest first; the last, when whole, alone: "1/2", "1/1t", "1/2d", "1".
QStringList syncDivisionNamesWithVariants(int firstExponent, int lastExponent);

} // namespace vemo
