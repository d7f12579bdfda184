// The theme's tests run with a GUI application on the offscreen platform, with the library's
// fonts registered and the clipboard as the pasteboard, as a process that shows views has them.

#include "VemoLibrary/theme/ClipboardPasteboard.h"
#include "VemoLibrary/theme/InterfaceFonts.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vemo::InterfaceFonts::registerBundledFonts();
    QGuiApplication::setFont(vemo::InterfaceFonts::font(14));
    vemo::ClipboardPasteboard::installAsGeneral();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
