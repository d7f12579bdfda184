// A dial of the pitch processors' editors: title on top, the normal button, quick values only
// where given.
import QtQuick
import Vemo.Controls

ParameterSliderWithButton {
    sliderType: "dial"
    layout: "top"
    hideMusicalKeyboard: true
}
