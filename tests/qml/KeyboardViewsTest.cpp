// The keyboard strip, the perform strip and the page selector offscreen, driven by synthesized
// mouse input: what reaches the keyboard's sender, which controls a narrow window drops, the
// perform slots shown and the selected page.

#include "VemoLibrary/screens/MusicalKeyboardModel.h"
#include "VemoLibrary/screens/PerformViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/model/AudioUnitTestSupport.h"
#include "tests/qml/support/QmlViewTest.h"
#include "tests/qml/support/WindowFixture.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <vector>

namespace vemo::test {
namespace {

using Message = std::array<uint8_t, 3>;

// The centre in scene coordinates, where the synthesized mouse events are aimed.
QPointF centreOf(const QQuickItem* item) {
    return item->mapToScene({item->width() / 2, item->height() / 2});
}

/// The item of that name among the visual descendants of `root` (delegates included), or null.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    // Depth-first, checking each child before its subtree. The root itself is never matched.
    if (root == nullptr) return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

/// Whether some item under `root` shows exactly that text.
bool showsText(const QQuickItem* root, const QString& text) {
    // findChildren walks QObject children recursively, and only a visible item with exactly that
    // text counts.
    for (const QQuickItem* item : root->findChildren<QQuickItem*>())
        if (item->isVisible() && item->property("text").toString() == text) return true;
    return false;
}

// The velocity control comes from the model's makeVelocityViewModel, with the keyboard item passed
// in.
const QString keyboardView = QStringLiteral(R"(
import QtQuick
import Vemo.Screens
MusicalKeyboard {
    velocity: viewModel.makeVelocityViewModel(this)
})");

// Records each MIDI message the keyboard schedules as three bytes in sent. take returns them and
// empties the list, so each check sees only the messages since the last one.
class KeyboardView : public QmlViewTest {
protected:
    KeyboardView() {
        keyboard.scheduleMIDIEventBlock = [this](int64_t, uint8_t, int64_t length,
                                                 const uint8_t* bytes) {
            // Only 3-byte messages are expected, and any other length fails the test inside the
            // callback.
            ASSERT_EQ(length, 3);
            sent.push_back({bytes[0], bytes[1], bytes[2]});
        };
    }
    QQuickItem* loadKeyboard(double width) {
        // The width reaches the model before loading. The window height is 1 + 7.5 × 16 + 44 = 165
        // points.
        keyboard.setAvailableWidth(width);
        return load(keyboardView, {width, 1.0 + 7.5 * 16 + 44},
                    {{"viewModel", QVariant::fromValue(&keyboard)}});
    }
    /// The centre of a named item in the window.
    QPointF centre(const QString& name) {
        QQuickItem* item = findItem(host().view(), name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        // A missing item fails the expectation but returns the origin so the test can carry on.
        return item != nullptr ? centreOf(item) : QPointF();
    }
    bool isShown(const QString& name) {
        QQuickItem* item = findItem(host().view(), name);
        return item != nullptr && item->isVisible();
    }
    std::vector<Message> take() { return std::exchange(sent, {}); }

    MusicalKeyboardModel keyboard;
    std::vector<Message> sent;
};

// A click sends note on 0x90 with velocity 100 and note off 0x80 with 0x40. A drag from key 60
// across 62 to 64 sends only key 60's pair.
TEST_F(KeyboardView, AKeyPlaysFromPressToReleaseAndADragPlaysOnlyTheFirstKey) {
    ASSERT_NE(loadKeyboard(1024), nullptr);
    click(centre("key60"));
    EXPECT_EQ(take(), (std::vector<Message>{{0x90, 60, 100}, {0x80, 60, 0x40}}));

    press(centre("key60"));
    move(centre("key62"));
    move(centre("key64"));
    release(centre("key64"));
    EXPECT_EQ(take(), (std::vector<Message>{{0x90, 60, 100}, {0x80, 60, 0x40}}));

    click(centre("key61"));
    EXPECT_EQ(take(), (std::vector<Message>{{0x90, 61, 100}, {0x80, 61, 0x40}}));
}

TEST_F(KeyboardView, EveryMouseTouchIsAPointTheAreaOwnsSoNoClickLeaksOne) {
    // The touch area frees a point it made for the mouse only if it owns it: a press reported
    // through a point with no owner is a point lost on release.
    ASSERT_NE(loadKeyboard(1024), nullptr);
    QQuickItem* area = find("keyTouchArea");
    ASSERT_NE(area, nullptr);
    // Over three clicks, key 60 included twice, each press carries exactly one point, and that
    // point is parented to the area.
    QSignalSpy pressed(area, SIGNAL(pressed(QList<QObject*>)));
    for (const char* key : {"key60", "key61", "key60"}) click(centre(key));
    ASSERT_EQ(pressed.count(), 3);
    for (const QList<QVariant>& arguments : pressed) {
        const auto points = arguments.at(0).value<QList<QObject*>>();
        ASSERT_EQ(points.size(), 1);
        EXPECT_EQ(points.front()->parent(), area);
    }
    EXPECT_EQ(take(), (std::vector<Message>{{0x90, 60, 100},
                                            {0x80, 60, 0x40},
                                            {0x90, 61, 100},
                                            {0x80, 61, 0x40},
                                            {0x90, 60, 100},
                                            {0x80, 60, 0x40}}));
}

TEST_F(KeyboardView, ANarrowWindowDropsTheWheelsAndTheVelocityControl) {
    const struct {
        double width;
        bool shown;
    } cases[] = {{30 * 16, false}, {30 * 16 + 1, true}, {1024, true}};
    for (const auto& [width, shown] : cases) {
        SCOPED_TRACE(width);
        ASSERT_NE(loadKeyboard(width), nullptr);
        EXPECT_EQ(isShown("pitchWheel"), shown);
        EXPECT_EQ(isShown("modulationWheel"), shown);
        EXPECT_EQ(isShown("velocityControl"), shown);
        EXPECT_TRUE(isShown("octaveButton"));
        EXPECT_TRUE(isShown("holdButton"));
        EXPECT_EQ(find("keyArea")->height(), 7.5 * 16) << "two rows of keys";
        // Cleared so the next case loads into an empty host.
        host().clear();
    }
}

TEST_F(KeyboardView, TheOctaveButtonsMoveTheKeysOneBlockAtATime) {
    ASSERT_NE(loadKeyboard(1024), nullptr);
    auto* scroller = find<QQuickItem>("keyScroller");
    ASSERT_NE(scroller, nullptr);
    // The keys start at 4 × 7 white keys × 44 points = 1232. Two taps up give title "2" and scroll
    // to 6 × 7 × 44 = 1848. The octave button returns to index 4, and six taps down stop at 0
    // without sending MIDI.
    EXPECT_EQ(scroller->property("contentX").toDouble(), 4 * 7 * 44.0);
    click(centre("octaveUp"));
    click(centre("octaveUp"));
    EXPECT_EQ(keyboard.octaveButtonTitle(), "2");
    EXPECT_EQ(find("octaveButton")->findChild<QQuickItem*>("title")->property("text"), "2");
    // Polled until it matches, rather than read once.
    QTRY_COMPARE(scroller->property("contentX").toDouble(), 6 * 7 * 44.0);
    click(centre("octaveButton"));
    EXPECT_EQ(keyboard.scrolledOctaveIndex(), 4);
    for (int i = 0; i < 6; ++i) click(centre("octaveDown"));
    EXPECT_EQ(keyboard.scrolledOctaveIndex(), 0);
    EXPECT_TRUE(take().empty());
}

// Hold latches the key: key 60 sends its note on with no note off and its face drops to half
// opacity. Releasing hold sends the note off and restores full opacity.
TEST_F(KeyboardView, HoldLatchesAKeyAtHalfOpacityAndTheWheelsSend) {
    ASSERT_NE(loadKeyboard(1024), nullptr);
    auto* symbol = find("holdButton")->findChild<QQuickItem*>("symbol");
    EXPECT_EQ(symbol->property("name"), "hand.raised");
    click(centre("holdButton"));
    EXPECT_TRUE(keyboard.areKeysHeld());
    EXPECT_EQ(symbol->property("name"), "hand.raised.fill");
    click(centre("key60"));
    EXPECT_EQ(take(), (std::vector<Message>{{0x90, 60, 100}}));
    EXPECT_EQ(findItem(findItem(host().view(), "key60"), "keyFace")->opacity(), 0.5);
    click(centre("holdButton"));
    EXPECT_EQ(take(), (std::vector<Message>{{0x80, 60, 0x40}}));
    EXPECT_EQ(findItem(findItem(host().view(), "key60"), "keyFace")->opacity(), 1.0);

    click(centre("pitchWheel"));
    // Pitch bend 0xE0 with LSB 0 and MSB 0x40 is the centre value, 0x40 × 128 = 8192.
    EXPECT_EQ(take(), (std::vector<Message>{{0xE0, 0x00, 0x40}})) << "a tap: one centre";
    const QPointF modulation = centre("modulationWheel");
    press(modulation);
    move(modulation - QPointF(0, 200));
    release(modulation - QPointF(0, 200));
    // Modulation is controller 1 on 0xB0, and a 200-point drag up sends 127, the top of its range,
    // twice.
    EXPECT_EQ(take(), (std::vector<Message>{{0xB0, 1, 127}, {0xB0, 1, 127}}));
}

/// The perform strip over an instrument whose slots start empty.
class PerformStripView : public WindowFixture {
protected:
    // The instrument's perform parameters are cleared, so every slot starts empty. Queued calls
    // run before the environment gets the perform view model and the window info.
    void SetUp() override {
        unit = makeUnit(componentDescription(kAudioUnitType_MusicDevice));
        ASSERT_TRUE(unit);
        unit->setPerformParameters({});
        perform = std::make_unique<PerformViewModel>(unit);
        runQueuedCalls();
        window.setWindowSize({800, 600});
        host().environment().setPerformViewModel(perform.get());
        host().environment().setMainViewInfo(&window);
    }
    void TearDown() override {
        // The host is cleared before the base teardown.
        host().clear();
        QmlViewTest::TearDown();
    }

    std::shared_ptr<VemoAudioUnit> unit;
    std::unique_ptr<PerformViewModel> perform;
    MainViewInfo window;
};

// With no slot assigned the height is 0. Assigning slot 3 grows it to 5.625 × 16 + 44 = 134 and
// shows only that slot, centred at 400 in the 800-point window. Clearing the slot brings the
// height back to 0.
TEST_F(PerformStripView, ShowsEachAssignedSlotCentredAndNothingWithoutOne) {
    QQuickItem* view = load("import Vemo.Screens\nPerformView {}", {800, 200});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->implicitHeight(), 0.0);

    AUParameterViewModel drive;
    drive.setParameter(findParameter(*unit, "VAFilter.Drive"));
    perform->assignSlot(3, &drive, "Grit");
    runQueuedCalls();
    QTRY_COMPARE(view->implicitHeight(), 5.625 * 16 + 44);
    QQuickItem* slot = findItem(view, "performSlot3");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(findItem(view, "performSlot0") == nullptr &&
                  findItem(view, "performSlot4") == nullptr,
              true);
    const QPointF middle = slot->mapToScene({slot->width() / 2, 0});
    EXPECT_DOUBLE_EQ(middle.x(), 400.0) << "centred in the lane area";
    EXPECT_TRUE(showsText(slot, "Grit")) << "the slot's title on its button";

    perform->assignSlot(3, nullptr, {});
    runQueuedCalls();
    QTRY_COMPARE(view->implicitHeight(), 0.0);
}

using PageSelectorView = QmlViewTest;

// Three titles over 192 points give 64-point pages. Selecting page 2, the one to hide on select,
// hides the highlight and removes that page, and the remaining two pages widen to 96 each.
TEST_F(PageSelectorView, ATapSelectsItsPageAndMovesTheHighlight) {
    QQuickItem* view = load(R"(
import QtQuick
import Vemo.Screens
PageSelector {
    width: 192
    titles: ["Modulator", "Shape", "Targets"]
    itemToHideOnSelect: 2
})",
                            {192, 44});
    ASSERT_NE(view, nullptr);
    auto* highlight = findItem(view, "pageHighlight");
    EXPECT_EQ(highlight->width(), 64.0);
    EXPECT_EQ(highlight->height(), 20.0);
    click(centreOf(findItem(view, "page1")));
    EXPECT_EQ(view->property("selectedIndex").toInt(), 1);
    QTRY_COMPARE(highlight->x(), 64.0);

    click(centreOf(findItem(view, "page2")));
    EXPECT_EQ(view->property("selectedIndex").toInt(), 2);
    EXPECT_FALSE(highlight->isVisible()) << "the hidden page selected: no highlight";
    QTRY_VERIFY(findItem(view, "page2") == nullptr);
    EXPECT_EQ(findItem(view, "page1")->width(), 96.0);
    EXPECT_EQ(findItem(view, "page1")->x(), 96.0);
}

using SmallViews = QmlViewTest;

// A 56 by 56 button, so a tap at (28, 28) hits its centre and emits dismiss once.
TEST_F(SmallViews, TheDismissButtonIsA56PointXmarkThatDismisses) {
    QQuickItem* view = load("import Vemo.Screens\nDismissButton {}", {100, 100});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->implicitWidth(), 56.0);
    EXPECT_EQ(view->implicitHeight(), 56.0);
    EXPECT_EQ(findItem(view, "symbol")->property("name"), "xmark");
    QSignalSpy dismissed(view, SIGNAL(dismiss()));
    click({28, 28});
    EXPECT_EQ(dismissed.count(), 1);
}

} // namespace
} // namespace vemo::test
