// The grid behind a graph: `rows` × `columns` cells of cellWidth × cellHeight divided by thin
// lines. With a border (the default) a line also closes every side, so the grid measures one
// line thickness more than its cells; without one only the lines between cells are drawn.
import QtQuick
import Vemo.Theme

Item {
    id: grid

    property int rows: 1
    property int columns: 1
    property real cellWidth: Theme.unitLength
    property real cellHeight: Theme.unitLength
    property bool showsBorder: true
    property real lineThickness: Theme.thinLineThickness
    property color color: Theme.grid

    readonly property int firstLine: showsBorder ? 0 : 1
    readonly property real border: showsBorder ? lineThickness : 0

    implicitWidth: columns * cellWidth + border
    implicitHeight: rows * cellHeight + border

    Repeater {
        model: Math.max(0, grid.rows + 1 - 2 * grid.firstLine)
        Rectangle {
            required property int index
            readonly property int line: index + grid.firstLine
            x: 0
            y: line * grid.cellHeight - (grid.showsBorder ? 0 : grid.lineThickness / 2)
            width: grid.width
            height: grid.lineThickness
            color: grid.color
        }
    }
    Repeater {
        model: Math.max(0, grid.columns + 1 - 2 * grid.firstLine)
        Rectangle {
            required property int index
            readonly property int line: index + grid.firstLine
            x: line * grid.cellWidth - (grid.showsBorder ? 0 : grid.lineThickness / 2)
            y: 0
            width: grid.lineThickness
            height: grid.height
            color: grid.color
        }
    }
}
