// The Correlation editor: a scale from −1 to +1 with an indicator that follows the kernel's
// correlation on every display frame, whether the module is on or off.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property CorrelationModuleViewModel correlation:
        viewModel as CorrelationModuleViewModel

    contentWidth: 4 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Row {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 0.25 * Theme.unitLength
                spacing: 0.375 * Theme.unitLength

                Item {
                    objectName: "scale"
                    width: 1.25 * Theme.unitLength
                    height: 15.5 * Theme.unitLength

                    Rectangle {
                        anchors.fill: parent
                        radius: 0.25 * Theme.unitLength
                        color: Theme.controlBackground
                    }
                    Repeater {
                        model: [-1, 0, 1]
                        Rectangle {
                            required property real modelData
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.verticalCenterOffset: modelData * 7.25 * Theme.unitLength
                            width: parent.width
                            height: 0.125 * Theme.unitLength
                            color: Theme.grid
                        }
                    }
                    Rectangle {
                        id: indicator
                        objectName: "indicator"
                        property real offset: 0
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: offset
                        width: Theme.unitLength
                        height: 0.25 * Theme.unitLength
                        radius: height / 2
                        color: Theme.controlForeground

                        function pull() {
                            const offset = editor.correlation.pullIndicatorOffset(Theme.unitLength)
                            visible = offset !== undefined
                            if (offset !== undefined)
                                indicator.offset = offset
                        }
                        Component.onCompleted: pull()
                    }
                    FrameAnimation {
                        running: editor.visible
                        onTriggered: indicator.pull()
                    }
                }
                Item {
                    objectName: "labels"
                    width: Math.max(plus.implicitWidth, zero.implicitWidth, minus.implicitWidth)
                    height: 15.5 * Theme.unitLength

                    CorrelationLabel {
                        id: plus
                        text: "+1"
                        anchors.verticalCenterOffset: -7.3125 * Theme.unitLength
                    }
                    CorrelationLabel {
                        id: zero
                        text: "0"
                    }
                    CorrelationLabel {
                        id: minus
                        text: "-1"
                        anchors.verticalCenterOffset: 7.1875 * Theme.unitLength
                    }
                }
            }
        }
    }
}
