// The XY pad over two parameters.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    id: sheet
    required property AUParameterViewModel xParameter
    required property AUParameterViewModel yParameter
    color: Theme.background

    XYControl {
        anchors.centerIn: parent
        width: 12.5 * Theme.unitLength
        height: 7.5 * Theme.unitLength
        xParameter: sheet.xParameter
        yParameter: sheet.yParameter
    }
}
