// The Clipper's graph: one period of a sine of amplitude 1 through the current clip curve, on a
// grid of 10 × 4 cells of 1 u × 1.75 u with the zero line. Dragging either way changes `peak`
// (10 u of travel for its whole range), a double tap resets it.
import QtQuick
import Vemo.Theme
import Vemo.Controls

InteractiveFunctionGraph {
    id: graph

    property AUParameterViewModel peak: null

    horizontalParameter: peak
    verticalParameter: peak
    horizontalTravel: 10 * Theme.unitLength
    verticalTravel: 10 * Theme.unitLength
    plotWidth: 7 * Theme.unitLength
    plotHeight: 10 * Theme.unitLength
    gridRows: 10
    gridColumns: 4
    gridCellWidth: 1.75 * Theme.unitLength
    gridCellHeight: Theme.unitLength
}
