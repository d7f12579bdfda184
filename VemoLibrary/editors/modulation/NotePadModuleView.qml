// The Note Pad editor: the module's text rendered from its Markdown, or, after a tap on it, in a
// text field that stores every keystroke at once; "Done" or leaving the field shows it rendered
// again.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.ModulatorEditors

ModuleContainer {
    id: editor

    readonly property NotePadEditorModel notePad: NotePadEditorModel { viewModel: editor.viewModel }

    contentWidth: 22 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent

            readonly property real u: Theme.unitLength
            readonly property font textFont: Qt.font({
                family: Theme.controlValueFont.family,
                pixelSize: 17 * Theme.zoomScalingFactor
            })

            component FadeIn: NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: Motion.defaultAnimation.durationMilliseconds
                easing.type: Easing.Bezier
                easing.bezierCurve: Motion.defaultAnimation.bezierCurve
            }

            // The rendered text.
            Item {
                id: display
                objectName: "notePadDisplay"
                x: 0.25 * body.u
                y: 0.75 * body.u
                width: body.width - 0.5 * body.u
                height: body.height - 1.5 * body.u
                visible: !editor.notePad.isEditing
                onVisibleChanged: if (visible) displayFade.restart()

                FadeIn { id: displayFade; target: display }

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.commonCornerRadius
                    color: Theme.loggerBackground
                }
                Flickable {
                    id: displayScroll
                    anchors.fill: parent
                    clip: true
                    contentWidth: width
                    contentHeight: rendered.height
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    TextEdit {
                        id: rendered
                        objectName: "notePadRenderedText"
                        width: displayScroll.width
                        readOnly: true
                        selectByMouse: false
                        activeFocusOnPress: false
                        textFormat: TextEdit.RichText
                        wrapMode: TextEdit.Wrap
                        font: body.textFont
                        color: Theme.parameterValue
                        padding: Theme.commonCornerRadius
                        topPadding: Theme.commonCornerRadius + body.u / 32
                        bottomPadding: Theme.commonCornerRadius + body.u / 32

                        // Given the document once the text item is complete, so that the item's
                        // own (empty) text does not replace what is rendered.
                        Component.onCompleted: renderedDocument.document = rendered.textDocument

                        NotePadDocument {
                            id: renderedDocument
                            markdown: editor.notePad.text
                            linkColor: Theme.parameterTitle
                        }

                        // Struck-through text: a line through its middle (Qt's own strike-out
                        // would sit where an underline goes).
                        Repeater {
                            model: renderedDocument.strikeOutLines
                            Rectangle {
                                required property rect modelData
                                objectName: "notePadStrikeOut"
                                x: rendered.leftPadding + modelData.x
                                y: rendered.topPadding + modelData.y
                                width: modelData.width
                                height: modelData.height
                                color: rendered.color
                            }
                        }
                    }
                    MouseArea {
                        objectName: "notePadTapArea"
                        width: displayScroll.width
                        height: Math.max(displayScroll.height, rendered.height)
                        onClicked: (mouse) => {
                            if (!renderedDocument.openLinkAt(mouse.x - rendered.leftPadding,
                                                             mouse.y - rendered.topPadding))
                                editor.notePad.beginEditing()
                        }
                    }
                }
            }

            // The text field.
            Column {
                id: editing
                objectName: "notePadEditing"
                x: 0.25 * body.u
                width: body.width - 0.5 * body.u
                height: body.height
                spacing: 0
                visible: editor.notePad.isEditing
                onVisibleChanged: {
                    if (!visible) return
                    editingFade.restart()
                    field.forceActiveFocus()
                }

                FadeIn { id: editingFade; target: editing }

                VemoButton {
                    objectName: "notePadDone"
                    rectangularContentShape: true
                    anchors.right: parent.right
                    releaseAnimation: Motion.controlRelease
                    onEnded: editor.notePad.endEditing()

                    Item {
                        width: 3 * body.u
                        height: Theme.touchTarget
                        Text {
                            anchors.centerIn: parent
                            anchors.verticalCenterOffset: body.u / 8
                            text: qsTr("Done")
                            color: Theme.controlForeground
                            font.family: Theme.controlValueFont.family
                            font.pixelSize: 16 * Theme.zoomScalingFactor
                            font.weight: Font.Medium
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: parent.height - Theme.touchTarget - 0.75 * body.u
                    radius: Theme.commonCornerRadius
                    color: Theme.loggerBackground

                    Flickable {
                        id: fieldScroll
                        anchors.fill: parent
                        clip: true
                        contentWidth: width
                        contentHeight: field.height
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}

                        TextEdit {
                            id: field
                            objectName: "notePadField"
                            width: fieldScroll.width
                            height: Math.max(implicitHeight, fieldScroll.height)
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            font: body.textFont
                            color: Theme.parameterValue
                            selectionColor: Theme.parameterTitle
                            padding: Theme.commonCornerRadius
                            text: editor.notePad.text
                            // Only what is typed is written, never the text shown on opening.
                            onTextChanged: if (activeFocus) editor.notePad.text = text
                            onActiveFocusChanged: if (!activeFocus) editor.notePad.endEditing()
                            onCursorRectangleChanged: {
                                if (cursorRectangle.y < fieldScroll.contentY)
                                    fieldScroll.contentY = cursorRectangle.y
                                else if (cursorRectangle.y + cursorRectangle.height
                                         > fieldScroll.contentY + fieldScroll.height)
                                    fieldScroll.contentY = cursorRectangle.y + cursorRectangle.height
                                                           - fieldScroll.height
                            }
                        }
                    }
                }
            }
        }
    }
}
