// One cell of the MIDI log: a single monospaced line.
import QtQuick
import Vemo.Theme

Text {
    maximumLineCount: 1
    color: Theme.parameterValue
    font.family: Theme.consoleTextFont.family
    font.pixelSize: 14 * Theme.zoomScalingFactor
}
