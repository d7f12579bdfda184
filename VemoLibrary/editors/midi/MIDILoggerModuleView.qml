// The MIDI Logger's editor: a four-column console of the module's MIDI log inside the frame. Every
// display frame drains the kernel into the log; new traffic brings the newest row into view. A
// drag scrolls the log; a press and hold or a right click on the console offers Copy (the log as
// CSV) and Clear.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property MIDILoggerModuleViewModel logger: viewModel as MIDILoggerModuleViewModel

    contentWidth: 28 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent

            readonly property real u: Theme.unitLength
            readonly property real textSize: 14 * Theme.zoomScalingFactor

            MIDILogFollower {
                id: follower
                viewModel: editor.logger
            }

            FrameAnimation {
                running: body.visible
                onTriggered: {
                    if (follower.frame())
                        log.positionViewAtIndex(log.count - 1, ListView.Contain)
                }
            }

            Rectangle {
                objectName: "loggerBackground"
                x: (body.width - width) / 2
                y: (body.height - 16 * body.u) / 2 - 0.125 * body.u
                width: 27.5 * body.u
                height: 16.375 * body.u
                radius: Theme.commonCornerRadius
                color: Theme.loggerBackground
            }

            ListView {
                id: log
                objectName: "loggerConsole"
                x: (body.width - width) / 2
                y: (body.height - height) / 2
                width: 27.5 * body.u
                height: 16 * body.u
                clip: true
                model: editor.logger ? editor.logger.items : null
                boundsBehavior: Flickable.StopAtBounds
                headerPositioning: ListView.OverlayHeader
                ScrollBar.vertical: ScrollBar { id: scrollBar }

                header: Rectangle {
                    objectName: "loggerHeader"
                    z: 2
                    width: log.width
                    height: headerRow.height + 0.25 * body.u
                    color: Theme.loggerBackground

                    Row {
                        id: headerRow
                        anchors.horizontalCenter: parent.horizontalCenter

                        Repeater {
                            model: [
                                { title: "Position", width: 6.125, gap: 0.5 },
                                { title: "Ch", width: 2.125, gap: 0.5 },
                                { title: "Command", width: 12, gap: 0 },
                                { title: "Value", width: 5.25, gap: 0 }
                            ]
                            delegate: Item {
                                required property var modelData
                                width: (modelData.width + modelData.gap) * body.u
                                height: title.height
                                Text {
                                    id: title
                                    width: parent.modelData.width * body.u
                                    horizontalAlignment: Text.AlignHCenter
                                    text: qsTr(parent.modelData.title)
                                    color: Theme.parameterTitle
                                    // The system font at the text size, medium, with digits of
                                    // one width: the rows below use the monospaced family.
                                    font: Theme.controlTitleFont
                                }
                            }
                        }
                    }
                }

                delegate: Row {
                    id: row
                    required property int itemID
                    required property bool isError
                    required property string position
                    required property string channel
                    required property string command
                    required property string value1
                    required property string value2

                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    spacing: 0

                    LoggerCell {
                        width: 6.125 * body.u
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideLeft
                        text: row.isError ? qsTr("Error") : row.position
                    }
                    Item { width: body.u; height: 1 }
                    LoggerCell {
                        width: 1.125 * body.u
                        horizontalAlignment: Text.AlignRight
                        text: row.channel
                    }
                    Item { width: body.u; height: 1 }
                    LoggerCell {
                        width: 12 * body.u
                        text: row.command
                    }
                    Item {
                        width: 5.25 * body.u
                        height: valueTwo.height
                        LoggerCell {
                            width: parent.width - valueTwo.width
                            text: row.value1
                        }
                        LoggerCell {
                            id: valueTwo
                            anchors.right: parent.right
                            text: row.value2
                        }
                    }
                }
            }

            // Press and hold or right click anywhere on the console but its scroll bar. It lies
            // inside the list, which watches its presses: a drag scrolls the list (which then
            // takes the press from it), wheels pass through.
            MouseArea {
                objectName: "loggerMenuArea"
                parent: log
                z: 1
                width: log.width - scrollBar.width
                height: log.height
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressAndHold: (mouse) => loggerMenu.popup()
                onClicked: (mouse) => {
                    if (mouse.button === Qt.RightButton)
                        loggerMenu.popup()
                }
            }

            Menu {
                id: loggerMenu
                objectName: "loggerMenu"
                font: Theme.controlTitleFont
                delegate: VemoMenuEntry {}

                VemoMenuEntry {
                    objectName: "copyEntry"
                    row: ({ id: 0, title: qsTr("Copy"), icon: "doc.on.doc", checked: false, enabled: true })
                    onChosen: editor.logger.copyToPasteboard()
                }
                VemoMenuEntry {
                    objectName: "clearEntry"
                    isDestructive: true
                    row: ({ id: 1, title: qsTr("Clear"), icon: "xmark", checked: false, enabled: true })
                    onChosen: editor.logger.clear()
                }
            }
        }
    }
}
