// The perform strip at the top of the lane area: each assigned slot as a dial under its title
// button, centred across the visible lane area, scrolling sideways when it does not fit. It
// takes no height while no slot is assigned.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens

Item {
    id: strip

    property PerformViewModel viewModel: ViewEnvironment.performViewModel
    /// The window's state (size, insets, browser), read by name.
    property QtObject mainViewInfo: ViewEnvironment.mainViewInfo
    readonly property alias layout: measures

    implicitWidth: measures.contentWidth
    implicitHeight: shownHeight
    clip: true

    property real shownHeight: measures.height
    Behavior on shownHeight {
        NumberAnimation {
            duration: Motion.defaultAnimation.durationMilliseconds
            easing.type: Easing.Bezier
            easing.bezierCurve: Motion.defaultAnimation.bezierCurve
        }
    }

    PerformViewLayout {
        id: measures
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
        slotCount: strip.viewModel !== null ? strip.viewModel.assignedItems.length : 0
        windowWidth: strip.mainViewInfo !== null ? strip.mainViewInfo.windowSize.width : strip.width
        presetBrowserWidth: strip.mainViewInfo !== null ? strip.mainViewInfo.presetBrowserWidth : 0
        isPresetBrowserVisible: strip.mainViewInfo !== null && strip.mainViewInfo.isPresetBrowserVisible
        leadingInset: strip.mainViewInfo !== null ? strip.mainViewInfo.windowSafeAreaLeading : 0
        trailingInset: strip.mainViewInfo !== null ? strip.mainViewInfo.windowSafeAreaTrailing : 0
    }

    Flickable {
        id: scroller
        objectName: "performScroller"
        anchors.fill: parent
        anchors.topMargin: measures.topGap
        contentWidth: measures.contentWidth
        contentHeight: measures.slotHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar {
            policy: measures.contentWidth > scroller.width ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        Repeater {
            model: strip.viewModel !== null ? strip.viewModel.assignedItems : []
            delegate: ParameterSliderWithButton {
                required property var modelData
                required property int index
                objectName: "performSlot" + modelData.id
                x: measures.slotPositions[index] ?? 0
                parameter: modelData.viewModel
                performSlot: modelData.id
                sliderType: "dial"
                layout: "top"
                hideMusicalKeyboard: true
            }
        }
    }
}
