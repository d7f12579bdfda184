// A fixed vertical gap of `size` points in a column; its width is left free.
import QtQuick
import QtQuick.Layouts

Item {
    /// The gap, in points.
    property real size: 0

    implicitWidth: 0
    implicitHeight: size
    Layout.minimumHeight: size
    Layout.preferredHeight: size
    Layout.maximumHeight: size
}
