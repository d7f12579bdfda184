// The momentary buttons offscreen, driven by synthesized clicks and drags.

#include "tests/model/QtPrinters.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QQuickItem>
#include <QSignalSpy>

namespace vemo::test {
namespace {

using ButtonViews = QmlViewTest;

TEST_F(ButtonViews, AButtonReportsItsTouchAndDimsItsLabelMeanwhile) {
    QQuickItem* view = load(R"(
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    property int begun: 0
    property int ended: 0
    property int canceled: 0
    VemoButton {
        objectName: "button"
        releaseAnimation: Motion.controlRelease
        onBegun: parent.begun++
        onEnded: parent.ended++
        onCanceled: parent.canceled++
        Rectangle { width: 60; height: 30; color: "red" }
    }
}
)",
                            {300, 200});
    ASSERT_NE(view, nullptr);
    auto* button = find("button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSizeF(60, 30)); // the label's size

    press({30, 15});
    auto* gesture = button->property("gesture").value<QObject*>();
    EXPECT_EQ(gesture->property("opacity").toDouble(), 0.5);
    release({30, 15});
    EXPECT_EQ(view->property("begun").toInt(), 1);
    EXPECT_EQ(view->property("ended").toInt(), 1);

    // Dragged away, about 94 points from where it began, and released: canceled.
    press({30, 15});
    move({30 + 66, 15 + 66});
    EXPECT_EQ(gesture->property("opacity").toDouble(), 1.0);
    release({30 + 66, 15 + 66});
    EXPECT_EQ(view->property("ended").toInt(), 1);
    EXPECT_EQ(view->property("canceled").toInt(), 1);
    EXPECT_EQ(view->property("begun").toInt(), 2);
}

TEST_F(ButtonViews, APushButtonHoldsItsStateWhileTheFingerIsOnIt) {
    QQuickItem* view = load(R"(
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    property var events: []
    VemoPushButton {
        objectName: "push"
        x: 50; y: 50
        animation: Motion.controlTouch
        size: Qt.size(60, 40)
        onPushed: parent.events.push("pushed")
        onReverted: parent.events.push("reverted")
        onReleased: parent.events.push("released")
        Text { anchors.centerIn: parent; text: "Mute" }
    }
}
)",
                            {300, 200});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(find("push")->size(), QSizeF(60, 40));
    press({60, 60});
    move({200, 60}); // past the frame grown by 22 points
    move({70, 70});  // and back
    release({250, 150});
    EXPECT_EQ(view->property("events").toStringList(),
              (QStringList{"pushed", "reverted", "reverted", "reverted", "released"}));
}

} // namespace
} // namespace vemo::test
