// The Distortion's transfer curve: inputs from −2 to 2 across, outputs from −1 to 1 up, on a
// grid of 2 × 4 cells of 4 u with both axes. Dragging across changes the drive, up or down the
// asymmetry (8 u of travel for each whole range); a double tap resets both.
import QtQuick
import Vemo.Theme
import Vemo.Controls

InteractiveFunctionGraph {
    property AUParameterViewModel drive: null
    property AUParameterViewModel asymmetry: null

    horizontalParameter: drive
    verticalParameter: asymmetry
    horizontalTravel: 8 * Theme.unitLength
    verticalTravel: 8 * Theme.unitLength
    plotWidth: 16 * Theme.unitLength
    plotHeight: 8 * Theme.unitLength
    backgroundHeight: 10 * Theme.unitLength + 2 * Theme.commonCornerRadius
    gridRows: 2
    gridColumns: 4
    gridCellWidth: 4 * Theme.unitLength
    gridCellHeight: 4 * Theme.unitLength
    showsVerticalAxis: true
    yMinimum: 0
    yMaximum: 1
}
