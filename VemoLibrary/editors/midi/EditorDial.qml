// The editors' usual dial: a parameter's dial with its button above it, the musical keyboard
// hidden while its value is typed.
import QtQuick
import Vemo.Controls

ParameterSliderWithButton {
    sliderType: "dial"
    layout: "top"
    hideMusicalKeyboard: true
}
