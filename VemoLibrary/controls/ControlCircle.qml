// A filled circle of a control's drawing, placed by its bounding square.
import QtQuick

Rectangle {
    property real diameter: 0
    width: diameter
    height: diameter
    radius: diameter / 2
}
