// Dims and disables the controls inside it: with `disabled` set, none of them takes input (an
// ancestor that is disabled already keeps them disabled whatever this says) and the content
// draws at reduced opacity with nothing behind it, as a module's switched-off content does.
//
//     DisabledParameter { disabled: !module.isOn; ModuleEditor { ... } }
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    property bool disabled: false

    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
    enabled: !disabled
    opacity: disabled ? Motion.disabledControlOpacity : 1
}
