// A menu in the theme's colours, for lists of SymbolMenuItem.
import QtQuick
import QtQuick.Controls
import Vemo.Theme

Menu {
    id: menu

    topPadding: Theme.unitLength * 0.25
    bottomPadding: Theme.unitLength * 0.25

    background: Rectangle {
        implicitWidth: Theme.unitLength * 14
        color: Theme.controlBackground
        radius: Theme.commonCornerRadius
        border.color: Theme.moduleBorder
        border.width: Theme.thinLineThickness
    }
}
