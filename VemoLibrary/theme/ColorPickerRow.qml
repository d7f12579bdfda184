// One colour of the theme designer: its title and a swatch; a tap opens the picker below it, a
// saturation-brightness square and a hue strip, and every pick re-colours the interface at
// once. Opaque colours only. The picking lives in ThemeColorPicker.
import QtQuick
import Vemo.Theme

Column {
    id: pickerRow

    /// Shown as it is.
    property string title
    /// The theme's base colour this row edits, e.g. "background".
    property string colorName
    property bool separated: true
    property bool isOpen: false

    signal toggled()

    objectName: colorName
    width: parent ? parent.width : implicitWidth

    ThemeColorPicker {
        id: picker
        theme: Theme
        colorName: pickerRow.colorName
    }

    SettingsRow {
        objectName: pickerRow.objectName + "Row"
        text: pickerRow.title
        separated: pickerRow.separated
        tappable: true
        onActivated: pickerRow.toggled()

        Text {
            text: "#" + picker.hexText
            font: Theme.controlValueFont
            color: Theme.parameterValue
        }
        Rectangle {
            objectName: "swatch"
            implicitWidth: Theme.unitLength * 1.75
            implicitHeight: implicitWidth
            radius: implicitWidth / 2
            color: picker.color
            border.color: Theme.moduleBorder
            border.width: Theme.thinLineThickness
        }
    }

    Item {
        id: panel
        visible: pickerRow.isOpen
        width: pickerRow.width
        height: visible ? panelContent.height + Theme.unitLength : 0

        Column {
            id: panelContent
            x: Theme.unitLength
            width: parent.width - 2 * Theme.unitLength
            spacing: Theme.unitLength * 0.75

            // Saturation grows to the right, brightness upwards, over the current hue.
            Rectangle {
                id: square
                objectName: pickerRow.objectName + "Square"
                width: parent.width
                height: Theme.unitLength * 9
                radius: Theme.commonCornerRadius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#ffffff" }
                    GradientStop { position: 1.0; color: picker.hueColor }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "#00000000" }
                        GradientStop { position: 1.0; color: "#ff000000" }
                    }
                }
                Rectangle {
                    x: picker.saturation * parent.width - width / 2
                    y: (1 - picker.brightness) * parent.height - height / 2
                    width: Theme.unitLength
                    height: width
                    radius: width / 2
                    color: picker.color
                    border.color: picker.brightness > 0.5 ? "#000000" : "#ffffff"
                    border.width: Theme.thickLineThickness
                }
                MouseArea {
                    anchors.fill: parent
                    preventStealing: true
                    onPressed: (mouse) => picker.pickSaturationBrightness(mouse.x, mouse.y,
                                                                           width, height)
                    onPositionChanged: (mouse) => picker.pickSaturationBrightness(mouse.x, mouse.y,
                                                                                   width, height)
                }
            }

            // The hue circle laid out from red through yellow, green, cyan, blue, magenta to
            // red again.
            Rectangle {
                id: strip
                objectName: pickerRow.objectName + "HueStrip"
                width: parent.width
                height: Theme.unitLength * 1.5
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0 / 6; color: "#ff0000" }
                    GradientStop { position: 1 / 6; color: "#ffff00" }
                    GradientStop { position: 2 / 6; color: "#00ff00" }
                    GradientStop { position: 3 / 6; color: "#00ffff" }
                    GradientStop { position: 4 / 6; color: "#0000ff" }
                    GradientStop { position: 5 / 6; color: "#ff00ff" }
                    GradientStop { position: 6 / 6; color: "#ff0000" }
                }
                Rectangle {
                    x: picker.hue * parent.width - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.unitLength * 0.5
                    height: parent.height + Theme.unitLength * 0.25
                    radius: width / 2
                    color: picker.hueColor
                    border.color: "#ffffff"
                    border.width: Theme.thickLineThickness
                }
                MouseArea {
                    anchors.fill: parent
                    preventStealing: true
                    onPressed: (mouse) => picker.pickHue(mouse.x, width)
                    onPositionChanged: (mouse) => picker.pickHue(mouse.x, width)
                }
            }
        }
    }
}
