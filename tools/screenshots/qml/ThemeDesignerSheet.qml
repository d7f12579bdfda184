// The theme designer as the settings screen pushes it, with the picker of the main background
// open.
import QtQuick
import Vemo.Theme

ThemeDesigner {
    showsBackButton: true
    openColor: "background"
}
