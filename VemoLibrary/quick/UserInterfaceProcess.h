#pragma once

namespace vemo {

/// Readies the process for the library's views, once, after the QGuiApplication exists and
/// before the first QML engine: the library's QML modules, one Controls style everywhere (so no
/// desktop style changes how a control looks), the bundled fonts as the default font, and the
/// clipboard as the general pasteboard. Later calls do nothing.
void prepareUserInterfaceProcess();

/// Readies what must exist before the QGuiApplication is made: in builds with a web engine
/// (VEMO_WITH_WEBENGINE), the engine that shows the user guide, which the guide then uses.
/// Call it first in main(); without it the guide shows as rich text. Later calls do nothing.
void prepareUserInterfaceBeforeApplication();

} // namespace vemo
