// The editor of a module whose type has no editor of its own yet: the frame with its title,
// power toggle and menu, and no controls.
import QtQuick
import Vemo.Main

ModuleContainer {
    contentWidth: 0
}
