// The DS Oscillator's graph: one period of the waveform the kernel is producing, starting at its
// phase, with no grid. Dragging across changes the shape, dragging up or down the harmonics
// (6 u of travel for each whole range); a double tap resets both.
import QtQuick
import Vemo.Theme
import Vemo.Controls

InteractiveFunctionGraph {
    property AUParameterViewModel shape: null
    property AUParameterViewModel harmonics: null

    horizontalParameter: shape
    verticalParameter: harmonics
    horizontalTravel: 6 * Theme.unitLength
    verticalTravel: 6 * Theme.unitLength
    plotWidth: 10.75 * Theme.unitLength
    plotHeight: 6 * Theme.unitLength
    backgroundWidth: 12.25 * Theme.unitLength
    backgroundHeight: 7.75 * Theme.unitLength
    lineWidth: Theme.thinLineThickness
}
