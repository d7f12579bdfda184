// The VPS Oscillator's graph: one cycle of the waveform the kernel is playing, starting at its
// phase and fitted to the plot's height, with no grid, and over it the dashed line of how the
// sinusoid's phase is bent. Dragging across changes the skew, dragging up or down the formants
// (10 u of travel for each whole range); a double tap resets both.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.AudioEditors

InteractiveFunctionGraph {
    id: graph

    property AUParameterViewModel shape: null
    property AUParameterViewModel harmonics: null
    readonly property alias phaseLine: phaseLine

    horizontalParameter: shape
    verticalParameter: harmonics
    horizontalTravel: 10 * Theme.unitLength
    verticalTravel: 10 * Theme.unitLength
    plotWidth: 18 * Theme.unitLength
    plotHeight: 10 * Theme.unitLength
    backgroundWidth: 19 * Theme.unitLength
    backgroundHeight: 11 * Theme.unitLength
    lineWidth: Theme.thinLineThickness
    automaticYDomain: true
    padsCurve: false

    VPSOscillatorPhaseLine {
        id: phaseLine
        viewModel: graph.viewModel as VPSOscillatorGraphModel
        width: graph.plotWidth
        height: graph.plotHeight
        // Room for the round caps at the plot's edges.
        inset: Theme.thinLineThickness
    }
    PolylineItem {
        objectName: "phaseLine"
        anchors.centerIn: parent
        width: graph.plotWidth + 2 * phaseLine.inset
        height: graph.plotHeight + 2 * phaseLine.inset
        runs: phaseLine.runs
        lineWidth: Theme.thinLineThickness
        capStyle: Qt.RoundCap
        joinStyle: Qt.RoundJoin
        dashPattern: [Theme.unitLength / 8]
        color: Theme.parameterValue
    }
}
