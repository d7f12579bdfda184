// A flexible gap in a row or a column that shrinks to nothing when space is short.
import QtQuick
import QtQuick.Layouts

Item {
    implicitWidth: 0
    implicitHeight: 0
    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.minimumWidth: 0
    Layout.minimumHeight: 0
}
