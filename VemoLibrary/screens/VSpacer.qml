// A fixed vertical gap of `size` points in a column; its width is left free.
import QtQuick
import QtQuick.Layouts

Item {
    /// The gap, in points.
    property real size: 0

    // A Column or Row leaves out items of no width or height: the gap keeps one point across.
    implicitWidth: 1
    implicitHeight: size
    Layout.minimumHeight: size
    Layout.preferredHeight: size
    Layout.maximumHeight: size
}
