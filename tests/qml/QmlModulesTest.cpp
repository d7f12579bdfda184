#include "tests/qml/support/QmlViewTest.h"

#include "VemoLibrary/controls/XYGesture.h"

#include <QDir>
#include <QQmlComponent>

namespace vemo {
namespace {

using test::QmlViewTest;

// The controls' logic objects are types of the Vemo.Controls module, so a view makes its own
// and binds its measures from the theme.
TEST_F(QmlViewTest, AControlsLogicObjectIsMadeInAViewAndReadsTheTheme) {
    QQuickItem* view = load("import QtQuick\nimport Vemo.Theme\nimport Vemo.Controls\n"
                            "Item { XYGesture { objectName: \"xy\"; width: 200; height: 100;"
                            " unitLength: Theme.unitLength } }",
                            {200, 100});
    ASSERT_NE(view, nullptr);
    auto* gesture = view->findChild<XYGesture*>("xy");
    ASSERT_NE(gesture, nullptr);
    EXPECT_EQ(gesture->property("unitLength").toDouble(), 16.0);
}

TEST_F(QmlViewTest, EveryModuleOfTheInterfaceImportsInOneView) {
    EXPECT_NE(load("import QtQuick\nimport Vemo.Theme\nimport Vemo.Controls\nimport Vemo.Screens\n"
                   "import Vemo.Main\nimport Vemo.MidiEditors\nimport Vemo.AudioEditors\nimport "
                   "Vemo.ModulatorEditors\nItem { }",
                   {10, 10}),
              nullptr);
}

// A view file whose types do not resolve fails only when something makes it: every file of
// every module compiles, with no word from Qt.
TEST_F(QmlViewTest, EveryViewFileOfEveryModuleCompiles) {
    int files = 0;
    for (const char* module : {"Theme", "Controls", "Screens", "Main", "MidiEditors",
                               "AudioEditors", "ModulatorEditors"}) {
        const QDir folder(QStringLiteral(":/qt/qml/Vemo/") + module);
        const QStringList names = folder.entryList({QStringLiteral("*.qml")}, QDir::Files);
        for (const QString& name : names) {
            QQmlComponent component(&engine(), QUrl(QStringLiteral("qrc") + folder.filePath(name)));
            EXPECT_TRUE(component.isReady()) << module << "/" << name.toStdString() << ": "
                                             << component.errorString().toStdString();
            ++files;
        }
    }
    EXPECT_GT(files, 20);
}

} // namespace
} // namespace vemo
