// The Degrader's graph: one period of a sine through the current sample-rate and bit-depth
// reduction, on a grid of 10 × 14 cells of 1 u with the zero line. Dragging across changes the
// clock, dragging up or down the bits (10 u of travel for each whole range); a double tap
// resets both.
import QtQuick
import Vemo.Theme
import Vemo.Controls

InteractiveFunctionGraph {
    property AUParameterViewModel clock: null
    property AUParameterViewModel bits: null

    horizontalParameter: clock
    verticalParameter: bits
    horizontalTravel: 10 * Theme.unitLength
    verticalTravel: 10 * Theme.unitLength
    plotWidth: 14 * Theme.unitLength
    plotHeight: 10 * Theme.unitLength
    gridRows: 10
    gridColumns: 14
}
