// Gain reduction meters: with a resettable peak and without, both ways.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Rectangle {
    id: sheet
    required property GainReductionMeterViewModel withPeak
    required property GainReductionMeterViewModel withoutPeak
    color: Theme.background

    Row {
        anchors.centerIn: parent
        spacing: Theme.unitLength * 2
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.unitLength
            GainReductionMeter { viewModel: sheet.withPeak; meterLength: 10 * Theme.unitLength }
            GainReductionMeter { viewModel: sheet.withoutPeak; meterLength: 10 * Theme.unitLength }
        }
        GainReductionMeter {
            layout: "vertical"
            viewModel: sheet.withPeak
            meterLength: 8 * Theme.unitLength
            delimiterCount: 5
        }
    }
}
