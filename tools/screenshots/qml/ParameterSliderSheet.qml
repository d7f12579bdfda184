// The ten slider and dial kinds, each at its own value, once plain and once with a modulation.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    id: sheet

    required property var kinds
    required property var plain
    required property var modulated

    color: Theme.background

    component Caption: Text {
        font: Theme.controlTitleFont
        color: Theme.parameterTitle
    }

    Column {
        x: Theme.unitLength
        y: Theme.unitLength
        spacing: Theme.unitLength

        Repeater {
            model: [sheet.plain, sheet.modulated]
            delegate: Column {
                id: group
                required property var modelData
                required property int index
                spacing: Theme.unitLength * 0.5

                Caption { text: group.index === 0 ? "Without modulation" : "With modulation" }
                Grid {
                    columns: 5
                    columnSpacing: Theme.unitLength
                    rowSpacing: Theme.unitLength * 0.5
                    Repeater {
                        model: sheet.kinds
                        delegate: Column {
                            required property string modelData
                            required property int index
                            spacing: Theme.unitLength * 0.25
                            ParameterSliderWithButton {
                                layout: modelData === "horizontal" ? "leading" : "trailing"
                                sliderType: modelData
                                sliderLength: modelData === "vertical" ? Theme.unitLength * 6 : 0
                                labelWidth: modelData === "horizontal" ? Theme.unitLength * 5 : 0
                                parameter: group.modelData[index]
                            }
                            Caption {
                                text: modelData
                                font: Theme.pageSelectorTitleFont
                                color: Theme.parameterValue
                            }
                        }
                    }
                }
            }
        }
    }
}
