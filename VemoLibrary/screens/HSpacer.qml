// A fixed horizontal gap of `size` points in a row; its height is left free.
import QtQuick
import QtQuick.Layouts

Item {
    /// The gap, in points.
    property real size: 0

    implicitWidth: size
    implicitHeight: 0
    Layout.minimumWidth: size
    Layout.preferredWidth: size
    Layout.maximumWidth: size
}
