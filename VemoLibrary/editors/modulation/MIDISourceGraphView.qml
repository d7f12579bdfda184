// The MIDI Source's transfer curve from the input value (across, 0 to 1) to the modulation
// signal (up, 0 to 1), on a grid of 10 × 10 cells with the axes through its centre, and the dot
// of the latest input and output. Dragging across makes S-shaped curves, dragging down or up
// raises or lowers the bend of one curve over the whole range: 8 u of travel sweep the Gain,
// and the axis sets the Bias. A double tap makes the line straight again.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.ModulatorEditors

InteractiveFunctionGraph {
    id: graph

    required property MIDISourceModuleViewModel midiSource

    viewModel: midiSource.functionGraph
    horizontalParameter: midiSource.curveGain
    verticalParameter: midiSource.curveGain
    axisParameter: midiSource.curveBias
    horizontalAxisValue: midiSource.horizontalDragBias
    verticalAxisValue: midiSource.verticalDragBias
    downwardRaises: true
    horizontalTravel: plotWidth
    verticalTravel: plotWidth
    plotWidth: 8 * Theme.unitLength
    plotHeight: 8 * Theme.unitLength
    yMinimum: 0
    yMaximum: 1
    gridRows: 10
    gridColumns: 10
    gridCellWidth: 0.8 * Theme.unitLength
    gridCellHeight: 0.8 * Theme.unitLength
    showsZeroLine: false
    showsAxes: true

    FunctionGraphIndicator {
        objectName: "indicator"
        anchors.fill: parent
        viewModel: graph.midiSource.functionGraphIndicator
        xMultiplier: graph.plotWidth
        xOffset: -graph.plotWidth / 2
        yMultiplier: -graph.plotHeight
        yOffset: graph.plotHeight / 2
    }
}
