// One mark's label beside the Correlation scale.
import QtQuick
import Vemo.Theme

Text {
    anchors.verticalCenter: parent.verticalCenter
    anchors.left: parent.left
    font.family: Theme.meterValueFont.family
    font.pixelSize: 14 * Theme.zoomScalingFactor
    font.weight: Font.DemiBold
    color: Theme.parameterValue
}
