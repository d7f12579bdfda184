// How much a dynamics module reduces its signal right now: a bar on a track cut by delimiter
// lines, with a "GR" label beside it (`horizontal`) or above it (`vertical`). Where the module
// keeps a peak, the label also shows it and resets it when tapped. Readings are pulled from
// the view model on every display frame while visible, the reduction before the peak.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: meter

    required property GainReductionMeterViewModel viewModel
    /// "horizontal" or "vertical".
    property string layout: "horizontal"
    /// The label column's width in points.
    property real labelWidth: Theme.unitLength * 2.5
    /// The track's length in points.
    property real meterLength: Theme.unitLength * 8
    property int delimiterCount: 3

    readonly property bool isVertical: layout === "vertical"
    /// The peak text of the last frame.
    property string peakText: ""

    implicitWidth: arrangement.implicitWidth
    implicitHeight: arrangement.implicitHeight

    function pull() {
        if (!viewModel)
            return
        track.reading = viewModel.normalizedGainReduction()
        peakText = viewModel.peakGRValue()
    }

    Component.onCompleted: pull()

    FrameAnimation {
        running: meter.visible
        onTriggered: meter.pull()
    }

    component GRLabel: Text {
        width: meter.labelWidth
        text: qsTr("GR")
        font: Theme.controlTitleFont
        color: Theme.parameterTitle
        horizontalAlignment: Text.AlignHCenter
    }

    Grid {
        id: arrangement
        anchors.centerIn: parent
        columns: meter.isVertical ? 1 : 2
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter

        Item {
            width: meter.labelWidth
            height: Theme.touchTarget

            // With a peak: "GR" over the peak, as a button that resets it.
            VemoButton {
                objectName: "resetButton"
                anchors.centerIn: parent
                visible: meter.viewModel !== null && meter.viewModel.hasPeakValue
                releaseAnimation: Motion.controlRelease
                onEnded: meter.viewModel.reset()

                Item {
                    width: meter.labelWidth
                    height: Theme.touchTarget
                    Column {
                        anchors.centerIn: parent
                        GRLabel {}
                        Text {
                            objectName: "peak"
                            width: meter.labelWidth
                            text: meter.peakText
                            font: Theme.meterValueFont
                            color: Theme.parameterValue
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }
                }
            }
            // Without one: "GR" alone, not a button.
            GRLabel {
                objectName: "grLabel"
                anchors.centerIn: parent
                visible: meter.viewModel === null || !meter.viewModel.hasPeakValue
            }
        }

        GainReductionMeterTrack {
            id: track
            objectName: "track"
            isVertical: meter.isVertical
            length: meter.meterLength
            unitLength: Theme.unitLength
            delimiterCount: meter.delimiterCount
            trackColor: Theme.controlBackground
            delimiterColor: Theme.grid
            delimiterWidth: Theme.thinLineThickness
            barColor: Theme.controlForeground
        }
    }
}
