/*
 * Links in the library's static QML plugins and readies the process in two once-only steps. The
 * first runs before the QGuiApplication exists and, in builds with a web engine, sets it up for
 * the user guide. The second runs after it and fixes the Controls style, the bundled fonts, the
 * clipboard and the editor registrations.
 */
#include "VemoLibrary/quick/UserInterfaceProcess.h"

#include "VemoLibrary/editors/audio/AudioEditors.h"
#include "VemoLibrary/editors/midi/MIDIEditors.h"
#include "VemoLibrary/editors/modulation/ModulatorEditors.h"
#include "VemoLibrary/screens/UserGuideController.h"
#include "VemoLibrary/theme/ClipboardPasteboard.h"
#include "VemoLibrary/theme/InterfaceFonts.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <mutex>

#if VEMO_WITH_WEBENGINE
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

// Every QML module of the library is linked in statically; each needs its line here.
Q_IMPORT_QML_PLUGIN(Vemo_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Vemo_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Vemo_ScreensPlugin)
Q_IMPORT_QML_PLUGIN(Vemo_BrowserPlugin)
Q_IMPORT_QML_PLUGIN(Vemo_MainPlugin)
Q_IMPORT_QML_PLUGIN(Vemo_MidiEditorsPlugin)
Q_IMPORT_QML_PLUGIN(Vemo_AudioEditorsPlugin)
Q_IMPORT_QML_PLUGIN(Vemo_ModulatorEditorsPlugin)

namespace vemo {

void prepareUserInterfaceProcess() {
    static std::once_flag prepared;
    // call_once runs the body at most once, even when calls come from several threads; if the body
    // throws, a later call tries again.
    std::call_once(prepared, [] {
        // Set in code, so neither the desktop nor QT_QUICK_CONTROLS_STYLE picks another.
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        InterfaceFonts::registerBundledFonts();
        // Follows the font registration, so the 14-point default is asked for once the bundled
        // fonts are in.
        QGuiApplication::setFont(InterfaceFonts::font(14));
        ClipboardPasteboard::installAsGeneral();
        registerMIDIEditors();
        registerAudioEditors();
        registerModulatorEditors();
    });
}

void prepareUserInterfaceBeforeApplication() {
    static std::once_flag prepared;
    std::call_once(prepared, [] {
#if VEMO_WITH_WEBENGINE
        QtWebEngineQuick::initialize();
        // The guide is marked able to use the web engine only after the engine was initialized
        // here.
        UserGuideController::setWebEngineAvailable(true);
#endif
    });
}

} // namespace vemo
