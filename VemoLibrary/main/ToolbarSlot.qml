// A place in a toolbar row for an item that comes and goes (the lab button, the settings button
// that changes rows): it grows in and fades in with the default animation, and shrinks out and
// fades out keeping its item until it is gone, so that the items around it move with it.
//
//     ToolbarSlot { shown: toolbarLayout.hasLabModules; item: labButtonComponent }
import QtQuick
import QtQuick.Layouts
import Vemo.Theme

Item {
    id: slot

    property bool shown: false
    property Component item: null
    /// Points after the item while it is shown (a gap to the next item).
    property real trailingGap: 0
    /// 0 while gone, 1 while shown; moves between them with the default animation.
    property real shownFraction: shown ? 1 : 0
    Behavior on shownFraction {
        NumberAnimation {
            duration: Motion.defaultAnimation.durationMilliseconds
            easing.type: Easing.Bezier
            easing.bezierCurve: Motion.defaultAnimation.bezierCurve
        }
    }

    readonly property real shownWidth: (loader.item !== null ? loader.item.implicitWidth : 0) + trailingGap

    // A row lays out no place for a slot that is gone.
    visible: shownFraction > 0
    clip: shownFraction < 1
    opacity: shownFraction
    implicitWidth: shownWidth * shownFraction
    implicitHeight: loader.item !== null ? loader.item.implicitHeight : 0
    Layout.preferredWidth: implicitWidth
    Layout.maximumWidth: implicitWidth
    Layout.minimumWidth: implicitWidth
    Layout.preferredHeight: implicitHeight

    Loader {
        id: loader
        active: slot.shown || slot.shownFraction > 0
        sourceComponent: slot.item
    }
}
