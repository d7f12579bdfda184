// The ease-in-out slide of an editor whose layout follows a list parameter (a filter order, a
// mode, an envelope type): controls move to their new places instead of jumping. It runs only
// once the view model has switched its layout, so an editor appears in place.
import QtQuick

Transition {
    id: transition

    /// Announces layoutChanged().
    property QtObject viewModel: null
    /// "x" for a row, "y" for a column.
    property string axis: "y"
    readonly property Connections watcher: Connections {
        target: transition.viewModel
        function onLayoutChanged() { transition.enabled = true }
    }

    enabled: false

    NumberAnimation {
        property: transition.axis
        duration: 350
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }
}
