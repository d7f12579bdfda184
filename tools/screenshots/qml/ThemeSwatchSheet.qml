// Every colour, font and symbol of the theme on one sheet, with a few controls in its palette.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vemo.Theme

Rectangle {
    id: sheet

    required property var baseColorNames
    required property var derivedColorNames
    required property var fontNames
    required property var symbolNames
    required property string sampleText

    color: Theme.background

    component SectionTitle: Text {
        font: Theme.presetGroupNameFont
        color: Theme.parameterTitle
    }

    component Swatch: Row {
        required property string modelData
        spacing: Theme.unitLength / 2
        Rectangle {
            width: Theme.unitLength * 2
            height: width
            radius: Theme.commonCornerRadius / 2
            color: Theme[parent.modelData]
            border.color: Theme.moduleBorder
            border.width: Theme.thinLineThickness
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: parent.modelData
            font: Theme.controlTitleFont
            color: Theme.parameterValue
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.unitLength
        spacing: Theme.unitLength * 0.75

        SectionTitle { text: "Theme " + Theme.selectedTheme + " at " + Theme.selectedZoom + "%" }
        GridLayout {
            columns: 5
            columnSpacing: Theme.unitLength
            rowSpacing: Theme.unitLength / 2
            Repeater {
                model: sheet.baseColorNames
                delegate: Swatch {}
            }
        }
        GridLayout {
            columns: 4
            columnSpacing: Theme.unitLength
            rowSpacing: Theme.unitLength / 2
            Repeater {
                model: sheet.derivedColorNames
                delegate: Swatch {}
            }
        }

        SectionTitle { text: "Fonts" }
        GridLayout {
            columns: 2
            columnSpacing: Theme.unitLength * 2
            rowSpacing: Theme.unitLength / 4
            Repeater {
                model: sheet.fontNames
                delegate: Text {
                    required property string modelData
                    Layout.preferredWidth: (sheet.width - Theme.unitLength * 4) / 2
                    text: modelData + "  " + sheet.sampleText + "  0123456789"
                    font: Theme[modelData]
                    color: Theme.parameterValue
                    elide: Text.ElideRight
                }
            }
        }

        SectionTitle { text: "Symbols" }
        // Wrapped, so every symbol of the set shows whatever the width.
        Flow {
            Layout.fillWidth: true
            spacing: Theme.unitLength
            Repeater {
                model: sheet.symbolNames
                delegate: Column {
                    required property string modelData
                    spacing: Theme.unitLength / 4
                    VemoIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Theme.unitLength * 2
                        height: Theme.unitLength * 2
                        name: parent.modelData
                        color: Theme.controlForeground
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: parent.modelData
                        font: Theme.controlTitleFont
                        color: Theme.parameterValue
                    }
                }
            }
        }

        SectionTitle { text: "Controls" }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.unitLength
            Button { text: "Copy" }
            TextField { text: "120" }
            Switch { checked: true }
            Slider { value: 0.6 }
        }

        Item { Layout.fillHeight: true }
    }
}
