// The Oscilloscope panel's grid: rows + 1 horizontal and columns + 1 vertical lines, spread
// evenly from edge to edge of the space given.
import QtQuick
import Vemo.Theme

Item {
    id: grid

    property int rows: 10
    property int columns: 4
    property real thickness: Theme.thinLineThickness
    property color color: Theme.grid

    Repeater {
        model: grid.rows + 1
        Rectangle {
            required property int index
            y: index * (grid.height - grid.thickness) / grid.rows
            width: grid.width
            height: grid.thickness
            color: grid.color
        }
    }
    Repeater {
        model: grid.columns + 1
        Rectangle {
            required property int index
            x: index * (grid.width - grid.thickness) / grid.columns
            width: grid.thickness
            height: grid.height
            color: grid.color
        }
    }
}
