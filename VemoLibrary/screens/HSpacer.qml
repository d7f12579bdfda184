// A fixed horizontal gap of `size` points in a row; its height is left free.
import QtQuick
import QtQuick.Layouts

Item {
    /// The gap, in points.
    property real size: 0

    implicitWidth: size
    // A Column or Row leaves out items of no width or height: the gap keeps one point across.
    implicitHeight: 1
    Layout.minimumWidth: size
    Layout.preferredWidth: size
    Layout.maximumWidth: size
}
