#pragma once

#include <QSize>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace vemo::screenshots {

class ScreenshotContext;

/// One picture: a view, the size it is shown at (device-independent pixels, zoom 100 %) and
/// what it is given. Each view of the interface has one entry.
struct ScreenshotEntry {
    /// The file name stem: <name>-light.png and <name>-dark.png.
    QString name;
    /// A QML document whose root is the view, e.g. "import Vemo.Controls\nParameterSlider {}";
    /// relative imports resolve against qrc:/screenshots/.
    QString qml;
    QSize size;
    /// The view's initial properties (its required ones included), made for each picture from
    /// the context: fake view models over the context's parameter tree, lists, texts. None when
    /// the view needs nothing.
    std::function<QVariantMap(ScreenshotContext&)> setup;
};

} // namespace vemo::screenshots
