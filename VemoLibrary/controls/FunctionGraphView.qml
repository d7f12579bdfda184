// A module's curve, redrawn on every display frame while it is visible: x from 0 to 1 across
// the plot, y over a fixed domain or one fitted to each frame, stroked in a style and colour,
// padded by one line width on every side unless told otherwise. The sampling and the drawing
// live in FunctionGraphPlot.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: graph

    required property FunctionGraphViewModelBase viewModel
    property real plotWidth: 10 * Theme.unitLength
    property real plotHeight: 6 * Theme.unitLength
    property real yMinimum: -1
    property real yMaximum: 1
    property bool automaticYDomain: false
    property bool padded: true
    // The stroke style.
    property real lineWidth: Theme.thickLineThickness
    property int capStyle: Qt.RoundCap
    property int joinStyle: Qt.RoundJoin
    property real miterLimit: 10
    property var dashPattern: []
    property real dashPhase: 0
    property color graphColor: Theme.controlForeground
    /// 0: one sample per device pixel of the plot's width.
    property real samplesPerPoint: 0

    implicitWidth: plot.implicitWidth
    implicitHeight: plot.implicitHeight

    FunctionGraphPlot {
        id: plot
        objectName: "plot"
        anchors.centerIn: parent
        viewModel: graph.viewModel
        plotWidth: graph.plotWidth
        plotHeight: graph.plotHeight
        yMinimum: graph.yMinimum
        yMaximum: graph.yMaximum
        automaticYDomain: graph.automaticYDomain
        padded: graph.padded
        lineWidth: graph.lineWidth
        capStyle: graph.capStyle
        joinStyle: graph.joinStyle
        miterLimit: graph.miterLimit
        dashPattern: graph.dashPattern
        dashPhase: graph.dashPhase
        color: graph.graphColor
        samplesPerPoint: graph.samplesPerPoint
        Component.onCompleted: advance()
    }

    FrameAnimation {
        running: graph.visible
        onTriggered: plot.advance()
    }
}
