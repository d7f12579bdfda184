// The parameter button offscreen: its label, the menu a click opens (entries, icons and what
// choosing one does, through synthesized clicks on the open menu), and the perform slot's title
// renamed in place.

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/screens/PerformViewModel.h"
#include "VemoLibrary/theme/InterfaceFonts.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/model/AudioUnitTestSupport.h"
#include "tests/model/QtPrinters.h"
#include "tests/qml/MenuReading.h"
#include "tests/qml/support/QmlViewTest.h"
#include "tests/qml/support/WindowFixture.h"

#include <QQuickItem>
#include <QTemporaryDir>

namespace vemo::test {
namespace {

/// A parameter button at the window's top left.
const QString buttonView = QStringLiteral(R"(
import QtQuick
import Vemo.Controls

Item {
    id: root
    required property var parameter
    property int performSlot: -1
    property alias button: button

    ParameterButton {
        id: button
        parameter: root.parameter
        performSlot: root.performSlot
        defaultParameterValues: ["1 kHz"]
    }
}
)");

class ParameterButtonView : public WindowFixture {
protected:
    void SetUp() override {
        // A music-device unit whose perform parameters are emptied, so every slot starts
        // unassigned.
        unit = makeUnit(componentDescription(kAudioUnitType_MusicDevice));
        ASSERT_TRUE(unit);
        unit->setPerformParameters({});
        perform = std::make_unique<PerformViewModel>(unit);
        // Lets the perform view model's queued setup finish before the cutoff parameter is looked
        // up.
        runQueuedCalls();
        cutoff.setParameter(findParameter(*unit, "VAFilter.Frequency"));
        // The perform model and MainViewInfo are set on the environment before any view loads, so
        // the button's menu and rename can reach them.
        host().environment().setPerformViewModel(perform.get());
        host().environment().setMainViewInfo(&window);
    }
    // The default performSlot of -1 means the button stands for no perform slot, which gives the
    // plain parameter menu.
    QQuickItem* loadButton(AUParameterViewModel& parameter, int performSlot = -1) {
        return load(buttonView, {600, 600},
                    {{"parameter", QVariant::fromValue<QObject*>(&parameter)},
                     {"performSlot", performSlot}});
    }
    /// The "Set to" entry of the button's preset value "1 kHz".
    QString setTo() const {
        const auto parameter = cutoff.parameter();
        // Passes "1 kHz" through the parameter's own parse and format, so the expected text
        // matches however the button formats that preset.
        return "Set to " + parameter->stringFromValue(parameter->valueFromString("1 kHz"));
    }
    /// The button's menu, or its submenu of that title.
    QObject* menu(const QString& submenuTitle = {}) {
        QObject* menu = button()->property("menu").value<QObject*>();
        return submenuTitle.isEmpty() ? menu : test::submenu(menu, submenuTitle);
    }
    QStringList rows(const QString& submenuTitle = {}) {
        grab(); // lays the menu out
        return menuRows(menu(submenuTitle));
    }
    /// Clicks the entry of that title in the open menu (or in its submenu of that title).
    void choose(const QString& title, const QString& submenuTitle = {}) {
        // Lays the menu out first, so the entry's centre is known; a missing entry gives a
        // negative x, which the assert catches.
        grab();
        const QPointF point = entryCentre(menu(submenuTitle), title);
        ASSERT_GE(point.x(), 0) << "no entry " << title.toStdString();
        click(point);
        // Lets the chosen action's queued work land before the test checks its effects.
        runQueuedCalls();
    }
    QQuickItem* button() { return host().view()->property("button").value<QQuickItem*>(); }
    bool isMenuOpen() { return menu()->property("opened").toBool(); }
    std::optional<PerformParameters::Item> slot(int index) const {
        // at() throws past the last slot; an empty optional is an unassigned slot.
        return unit->performParameters().items.at(static_cast<std::size_t>(index));
    }

    std::shared_ptr<VemoAudioUnit> unit;
    std::unique_ptr<PerformViewModel> perform;
    AUParameterViewModel cutoff;
    MainViewInfo window;
};

TEST_F(ParameterButtonView, NamesTheParameterAndShowsItsValue) {
    ASSERT_NE(loadButton(cutoff), nullptr);
    // At default zoom the button is 80×44; at 150% both sides scale by 1.5, giving 120×66.
    EXPECT_EQ(button()->size(), QSizeF(80, 44));
    EXPECT_EQ(find("titleText")->property("text").toString(), cutoff.displayName());
    EXPECT_EQ(find("valueText")->property("text").toString(), cutoff.displayValue());
    for (const char* text : {"titleText", "valueText"}) {
        const QFont font = find(text)->property("font").value<QFont>();
        EXPECT_DOUBLE_EQ(InterfaceFonts::pixelSize(font), 14.0) << text;
    }

    theme().setSelectedZoom(ScreenZoom::zoom150);
    theme().updateLayoutMetrics();
    EXPECT_EQ(button()->size(), QSizeF(120, 66));
}

TEST_F(ParameterButtonView, OpensTheParametersMenuAndAssignsASlot) {
    ASSERT_NE(loadButton(cutoff), nullptr);
    // The centre of the 80×44 button at the window's top left.
    click({40, 22});
    ASSERT_TRUE(isMenuOpen());
    EXPECT_EQ(rows(),
              (QStringList{"Edit Perform [circle] >", "---", setTo(), "Enter Value [keyboard]"}));
    choose("Edit Perform");
    QStringList slots;
    for (int n = 1; n <= 8; ++n)
        slots.append(QStringLiteral("Assign to Slot %1 [%1.circle]").arg(n));
    EXPECT_EQ(rows("Edit Perform"), slots);

    // Choosing a slot closes the whole menu and stores the parameter's name and identifier in slot
    // 0.
    choose("Assign to Slot 1", "Edit Perform");
    EXPECT_FALSE(isMenuOpen());
    EXPECT_EQ(slot(0), (PerformParameters::Item{"Cutoff", "VAFilter.Frequency"}));

    // Opened again, the menu reflects the slot.
    click({40, 22});
    // Once slot 1 holds the parameter, its icon is filled, the first submenu entry unassigns it,
    // and the other slots offer reassignment.
    EXPECT_EQ(rows().first(), "Edit Perform [1.circle.fill] >");
    EXPECT_EQ(rows("Edit Perform").first(), "Unassign Cutoff [1.circle.fill]");
    EXPECT_EQ(rows("Edit Perform").at(1), "Reassign to Slot 2 [2.circle]");

    choose("Enter Value");
    EXPECT_TRUE(cutoff.isInTextInputMode());
    ASSERT_NE(find("valueField"), nullptr);
    EXPECT_TRUE(find("valueField")->hasActiveFocus());
    // Escape leaves text input mode without applying anything.
    key(Qt::Key_Escape);
    EXPECT_FALSE(cutoff.isInTextInputMode());
}

TEST_F(ParameterButtonView, EscapeEndsTypingBeforeAWindowWideEscapeSeesIt) {
    // The preset search and the name entries listen for Escape in the whole window.
    const QString view = QStringLiteral(R"(
import QtQuick
import Vemo.Controls
Item {
    id: root
    required property var parameter
    property int escapes: 0
    ParameterButton { parameter: root.parameter }
    Shortcut { sequence: "Escape"; context: Qt.WindowShortcut; onActivated: root.escapes++ }
})");
    cutoff.setInTextInputMode(true);
    QQuickItem* root =
        load(view, {600, 600}, {{"parameter", QVariant::fromValue<QObject*>(&cutoff)}});
    ASSERT_NE(root, nullptr);
    ASSERT_NE(find("valueField"), nullptr);
    ASSERT_TRUE(find("valueField")->hasActiveFocus());
    // The first Escape is taken by the focused field and ends typing; only the second reaches the
    // window-wide shortcut.
    key(Qt::Key_Escape);
    EXPECT_FALSE(cutoff.isInTextInputMode());
    EXPECT_EQ(root->property("escapes").toInt(), 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(root->property("escapes").toInt(), 1) << "with no field typing, the window's";
}

TEST_F(ParameterButtonView, OpensTheFieldAtOnceWhenTypingWasAskedForBeforeItShowed) {
    cutoff.setInTextInputMode(true);
    ASSERT_NE(loadButton(cutoff), nullptr);
    auto* field = find("valueField");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasActiveFocus());
    // The field opens empty rather than showing the current value, and a numeric parameter asks
    // for a number keyboard.
    EXPECT_EQ(field->property("text").toString(), "");
    const auto hints = [](QQuickItem* item) {
        return Qt::InputMethodHints(item->property("inputMethodHints").toInt());
    };
    EXPECT_TRUE(hints(field) & Qt::ImhPreferNumbers);
    type("1 kHz");
    key(Qt::Key_Return);
    runQueuedCalls();
    EXPECT_FALSE(cutoff.isInTextInputMode());
    EXPECT_EQ(find("valueText")->property("text").toString(),
              cutoff.parameter()->stringFromValue(cutoff.parameter()->valueFromString("1 kHz")));

    // A list parameter types its item names on the ordinary keyboard.
    AUParameterViewModel mode;
    // A list parameter gets no number hint, and typing an item's name selects it: "Down" is index
    // 1.
    mode.setParameter(makeListParameter({"Up", "Down"}));
    mode.setInTextInputMode(true);
    ASSERT_NE(loadButton(mode), nullptr);
    ASSERT_NE(find("valueField"), nullptr);
    EXPECT_FALSE(hints(find("valueField")) & Qt::ImhPreferNumbers);
    type("Down");
    key(Qt::Key_Return);
    EXPECT_EQ(mode.selectedIndex(), 1);
}

TEST_F(ParameterButtonView, RenamesAPerformSlotInPlace) {
    // Assigning slot 0 gives the perform model its own view model for the slot, and the button is
    // loaded over that view model with performSlot 0.
    perform->assignSlot(0, &cutoff, "Cutoff");
    runQueuedCalls();
    AUParameterViewModel& slotModel = *perform->items()[0].viewModel;
    ASSERT_NE(loadButton(slotModel, 0), nullptr);
    click({40, 22});
    // For a slot's button, Rename and Unassign take the place of the Edit Perform submenu.
    EXPECT_EQ(rows(), (QStringList{"Rename [pencil]", "Unassign [1.circle.fill]", "---", setTo(),
                                   "Enter Value [keyboard]"}));
    choose("Rename");
    EXPECT_TRUE(window.shouldHideMusicalKeyboardDuringTyping());
    auto* field = find("titleField");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(field->property("text").toString(), "");
    type("Lead");
    key(Qt::Key_Return);
    EXPECT_EQ(slot(0), (PerformParameters::Item{"Lead", "VAFilter.Frequency"}));
    // Return applies the typed title and ends renaming, which sets renamingSlot back to -1.
    EXPECT_EQ(perform->renamingSlot(), -1);
    // Flushes pending deferred deletions, so a title field that is scheduled for deletion no
    // longer turns up in find.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(find("titleField"), nullptr);
    EXPECT_EQ(find("titleText")->property("text").toString(), "Lead");

    // An empty title keeps the old one.
    click({40, 22});
    choose("Rename");
    ASSERT_NE(find("titleField"), nullptr);
    // Return with nothing typed ends renaming but leaves the slot's title "Lead".
    key(Qt::Key_Return);
    EXPECT_EQ(slot(0), (PerformParameters::Item{"Lead", "VAFilter.Frequency"}));
    EXPECT_EQ(perform->renamingSlot(), -1);
}

} // namespace
} // namespace vemo::test
