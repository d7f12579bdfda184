// The momentary buttons, the two-state parameter button and the trigger offscreen, driven by
// synthesized clicks and drags.

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/theme/InterfaceFonts.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/model/QtPrinters.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QQuickItem>
#include <QSignalSpy>

namespace vemo::test {
namespace {

QVariantMap withParameter(AUParameterViewModel& parameter, QVariantMap more = {}) {
    more.insert(QStringLiteral("parameter"), QVariant::fromValue<QObject*>(&parameter));
    return more;
}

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

// A touch button takes touches on its label's own content: its symbol, its text's glyphs, its
// drawn shapes, not the empty room of the frame around them nor an invisible rectangle; with a
// rectangular content shape, anywhere on its rectangle.
TEST_F(ButtonViews, AButtonTakesTouchesOnItsLabelsContentOrOnItsWholeRectangle) {
    QQuickItem* view = load(R"(
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    property int symbolTaps: 0
    property int textTaps: 0
    property int wholeTaps: 0
    VemoButton {
        objectName: "symbolButton"
        releaseAnimation: Motion.controlRelease
        onEnded: parent.symbolTaps++
        Item {
            width: 44; height: 44
            Rectangle { anchors.fill: parent; color: "transparent" }
            Rectangle { anchors.centerIn: parent; width: 16; height: 16; color: "red" }
        }
    }
    VemoButton {
        objectName: "textButton"
        x: 100
        releaseAnimation: Motion.controlRelease
        onEnded: parent.textTaps++
        Text { width: 160; height: 44; text: "Hi"; font.pixelSize: 16 }
    }
    VemoButton {
        objectName: "wholeButton"
        y: 100
        releaseAnimation: Motion.controlRelease
        rectangularContentShape: true
        onEnded: parent.wholeTaps++
        Item {
            width: 44; height: 44
            Rectangle { anchors.centerIn: parent; width: 16; height: 16; color: "red" }
        }
    }
}
)",
                            {400, 200});
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* counter;
        QPointF at;
        int taps;
    };
    const Case cases[] = {
        {"symbolTaps", {22, 22}, 1}, // the symbol
        {"symbolTaps", {3, 3}, 1},   // the frame's corner: nothing
        {"symbolTaps", {40, 22}, 1}, // beside the symbol: nothing
        {"textTaps", {106, 8}, 1},   // on the text
        {"textTaps", {240, 30}, 1},  // far right of the text, inside the item: nothing
        {"wholeTaps", {3, 103}, 1},  // the corner of a rectangular shape
        {"wholeTaps", {22, 122}, 2}, // and its middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.counter) + " at " + std::to_string(c.at.x()));
        click(c.at);
        EXPECT_EQ(view->property(c.counter).toInt(), c.taps);
    }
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

/// A two-state list parameter ("Off", "On") at index 0.
class TwoStateViews : public QmlViewTest {
protected:
    void SetUp() override {
        parameter = makeListParameter({"Off", "On"});
        viewModel.setParameter(parameter);
    }
    std::shared_ptr<AUParameter> parameter;
    AUParameterViewModel viewModel;
};

TEST_F(TwoStateViews, AToggleButtonShowsTheValueAPressSelects) {
    QQuickItem* view = load("import Vemo.Controls\nTwoStateParameterButton { buttonWidth: 80 }",
                            {80, 48}, withParameter(viewModel));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->height(), 48.0);
    EXPECT_EQ(view->implicitHeight(), 48.0);
    EXPECT_EQ(find("outline")->height(), 28.0);
    const QFont font = find("title")->property("font").value<QFont>();
    EXPECT_DOUBLE_EQ(InterfaceFonts::pixelSize(font), 16.0);
    EXPECT_EQ(find("title")->property("text").toString(), "On");

    WriteRecorder writes(parameter);
    click({40, 24});
    EXPECT_EQ(writes.writes, (std::vector<Write>{touch(0), value(1), test::release(1)}));
    EXPECT_EQ(find("title")->property("text").toString(), "Off");
}

TEST_F(TwoStateViews, ATriggerFiresOnReleaseInsideOnly) {
    QQuickItem* view = load("import Vemo.Controls\nParameterTrigger { buttonWidth: 96 }",
                            {400, 200}, withParameter(viewModel));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(find("title")->property("text").toString(), "Mode");

    WriteRecorder writes(parameter);
    click({48, 24});
    EXPECT_EQ(writes.writes, (std::vector<Write>{value(1)}));

    // Dragged 94 points away before the release: nothing.
    press({48, 24});
    move({48 + 67, 24 + 67});
    release({48 + 67, 24 + 67});
    EXPECT_EQ(writes.writes.size(), 1u);
}

} // namespace
} // namespace vemo::test
