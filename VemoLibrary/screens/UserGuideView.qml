import QtQuick
import QtQuick.Controls.Basic
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens

// The user guide in a sheet: a bar with the contents button, the title and the close button,
// over the guide. The guide shows in a web page when this build and process have a web engine,
// else as rich text in a scroll view; the same controller restores and follows the reading
// position either way. Without the guide the sheet says so.
Rectangle {
    id: root

    /// Where the guide is read from; the shipped guide by default.
    property alias guideUrl: controller.guideUrl

    /// The close button was pressed: whoever presents the guide takes it down.
    signal closeRequested()

    color: Theme.background

    UserGuideController {
        id: controller
        onCloseRequested: root.closeRequested()
    }

    // Every layout stores the width; the page is made once the sheet has its size, so that the
    // position is restored at the width it was saved at.
    function layOut() {
        if (width <= 0 || height <= 0) return
        controller.layout(width)
        if (page.status !== Loader.Null || !controller.isGuideAvailable) return
        if (controller.webViewSource.toString() !== "")
            page.setSource(controller.webViewSource, { controller: controller })
        else
            page.sourceComponent = richTextPage
    }
    onWidthChanged: layOut()
    onHeightChanged: layOut()
    Component.onCompleted: layOut()
    onVisibleChanged: if (!visible) controller.viewDidDisappear()

    // A symbol of the bar, a touch target wide and the bar high.
    component BarButton: VemoButton {
        property string symbol

        anchors.verticalCenter: parent.verticalCenter
        releaseAnimation: Motion.controlRelease
        rectangularContentShape: true

        Item {
            width: Theme.touchTarget
            height: bar.height

            VemoIcon {
                anchors.centerIn: parent
                width: 24 * Theme.zoomScalingFactor
                height: width
                name: symbol
                color: Theme.controlForeground
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "userGuideBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Theme.topBarHeight
        color: Theme.toolbarBackground

        BarButton {
            objectName: "contentsButton"
            anchors.left: parent.left
            symbol: "list.number"
            onEnded: controller.showContents()
        }

        Text {
            objectName: "userGuideTitle"
            anchors.centerIn: parent
            text: controller.title
            color: Theme.parameterTitle
            font.pixelSize: 17 * Theme.zoomScalingFactor
            font.weight: Font.DemiBold
        }

        BarButton {
            objectName: "closeButton"
            anchors.right: parent.right
            symbol: "xmark"
            onEnded: controller.close()
        }
    }

    Loader {
        id: page
        objectName: "userGuidePage"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        // The rich text is laid out at the page's size once loaded: only then can the reading
        // position be restored. The web page says itself when it has loaded.
        onLoaded: if (sourceComponent === richTextPage) controller.didFinishLoading()
    }

    Text {
        objectName: "missingGuide"
        anchors.centerIn: page
        width: Math.min(page.width - 2 * Theme.unitLength, 30 * Theme.unitLength)
        visible: !controller.isGuideAvailable
        text: controller.missingGuideMessage
        color: Theme.parameterValue
        font.pixelSize: 17 * Theme.zoomScalingFactor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    Component {
        id: richTextPage

        Flickable {
            id: flickable
            objectName: "userGuideScroller"
            contentWidth: width
            contentHeight: guideText.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            onContentYChanged: controller.didScroll(contentY)
            Binding {
                target: controller
                property: "scrollRange"
                value: flickable.contentHeight - flickable.height
            }

            Connections {
                target: controller
                function onScrollRequested(y, animated) {
                    if (animated) {
                        scrolling.to = y
                        scrolling.restart()
                    } else {
                        scrolling.stop()
                        flickable.contentY = y
                    }
                }
            }
            NumberAnimation {
                id: scrolling
                target: flickable
                property: "contentY"
                duration: 350
                easing.type: Easing.InOutQuad
            }

            TextEdit {
                id: guideText
                objectName: "userGuideText"
                width: flickable.width
                leftPadding: Theme.unitLength
                rightPadding: Theme.unitLength
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.RichText
                // The guide's own text size, which its headings are sized from.
                font.pixelSize: 15
                text: controller.richText
                color: Theme.parameterValue
                selectionColor: Theme.highlightedControlBackground
                selectedTextColor: Theme.parameterValue
                onLinkActivated: (link) => controller.followLink(link, guideText.textDocument)
            }
        }
    }
}
