// The Rectifier's graph: one period of a sine through the current rectification and DC offset,
// on a grid of 10 × 4 cells of 1.75 u × 1 u with the zero line, cut at its frame when the
// offset pushes it out. Dragging across changes Rectify, up or down the DC offset (10 u of
// travel for each whole range); a double tap resets both.
import QtQuick
import Vemo.Theme
import Vemo.Controls

InteractiveFunctionGraph {
    property AUParameterViewModel rectify: null
    property AUParameterViewModel dcOffset: null

    clip: true
    horizontalParameter: rectify
    verticalParameter: dcOffset
    horizontalTravel: 10 * Theme.unitLength
    verticalTravel: 10 * Theme.unitLength
    plotWidth: 7 * Theme.unitLength
    plotHeight: 10 * Theme.unitLength
    gridRows: 10
    gridColumns: 4
    gridCellWidth: 1.75 * Theme.unitLength
    gridCellHeight: Theme.unitLength
}
