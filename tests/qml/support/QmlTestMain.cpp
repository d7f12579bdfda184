// The entry of the user-interface test programs: an offscreen application drawing with the
// software renderer (no display and no GPU needed, the same pixels everywhere), readied as the
// application readies itself.

#include "VemoLibrary/quick/UserInterfaceProcess.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    vemo::prepareUserInterfaceProcess();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
