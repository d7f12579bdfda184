// A help page: the header, the introduction, one text per section and the closing line in a
// scrolling column between 320 and 800 points wide and at least 160 high, with a close button
// over its top trailing corner. Its measures are fixed points: help pages do not zoom.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main

Item {
    id: help

    required property DocumentHelpViewModel viewModel

    /// The close button: whoever presents the page takes it down.
    signal dismissRequested()

    implicitWidth: Math.min(Math.max(page.implicitWidth, 320), 800)
    implicitHeight: Math.max(page.implicitHeight, 160)

    Component.onCompleted: viewModel.pageAppeared()

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: page
            width: scroller.width
            spacing: 0

            Text {
                objectName: "helpHeader"
                text: help.viewModel.header
                color: Theme.parameterTitle
                font.pixelSize: 20
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                Layout.leftMargin: 56
                Layout.rightMargin: 56
            }

            ColumnLayout {
                spacing: 16
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16

                Text {
                    objectName: "helpDescription"
                    visible: help.viewModel.hasDescription
                    text: help.viewModel.descriptionText
                    color: Theme.controlForeground
                    font.pixelSize: 15
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Repeater {
                    model: help.viewModel.sectionTexts
                    delegate: Text {
                        required property string modelData
                        text: modelData
                        textFormat: Text.StyledText
                        color: Theme.controlForeground
                        font.pixelSize: 15
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
                Text {
                    objectName: "helpFooter"
                    visible: help.viewModel.hasFooter
                    text: help.viewModel.footerText
                    color: Theme.parameterValue
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }

            VSpacer {
                size: 20
            }
        }
    }

    DismissButton {
        objectName: "helpDismissButton"
        anchors.top: parent.top
        anchors.right: parent.right
        onDismiss: help.dismissRequested()
    }
}
