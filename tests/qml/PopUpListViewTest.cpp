// The pop-up lists offscreen: their layouts, the menu a click opens, and what choosing an entry
// reports or writes.

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/model/QtPrinters.h"
#include "tests/qml/MenuReading.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QQuickItem>

namespace vemo::test {
namespace {

// Fixture for lists loaded offscreen. Each QML source gives its root a `menu` alias onto the
// list's menu, and menu() reads that alias through the host's view. rows() and choose() grab a
// frame first so the menu's entries are laid out before their text or positions are read.
class PopUpListView : public QmlViewTest {
protected:
    /// The rows of the view's menu.
    QStringList rows() {
        grab(); // lays the menu out
        return menuRows(menu());
    }
    /// Clicks the entry of that title in the open menu.
    void choose(const QString& title) {
        grab();
        const QPointF point = entryCentre(menu(), title);
        // A negative x from entryCentre means no entry had that title.
        ASSERT_GE(point.x(), 0) << "no entry " << title.toStdString();
        click(point);
    }
    QObject* menu() { return host().view()->property("menu").value<QObject*>(); }

    /// The list view `list` (its id "list") over a list parameter of those items at `index`.
    QQuickItem* loadOverParameter(const QString& list, const QStringList& items, int index) {
        // The fixture keeps the parameter so a WriteRecorder can attach to it and it outlives the
        // loaded view.
        parameter = makeListParameter(items, static_cast<AUValue>(index));
        parameter->setValue(static_cast<AUValue>(index));
        viewModel.setParameter(parameter);
        // `%1` becomes the caller's list declaration, which must carry the id "list" for the
        // `menu` alias to resolve. The view model goes in as the required `parameter` property.
        return load(QStringLiteral(R"(
import QtQuick
import Vemo.Controls

Item {
    required property var parameter
    property alias menu: list.menu
    %1
}
)")
                        .arg(list),
                    {300, 300}, {{"parameter", QVariant::fromValue<QObject*>(&viewModel)}});
    }

    std::shared_ptr<AUParameter> parameter;
    AUParameterViewModel viewModel;
};

// onChange only appends to `chosen`, so the list's shown selection stays whatever selectedIndex
// says.
TEST_F(PopUpListView, ReportsEveryChoiceAndKeepsItsOwnSelection) {
    QQuickItem* view = load(R"(
import QtQuick
import Vemo.Controls

Item {
    property var chosen: []
    property alias menu: list.menu
    VemoPopUpList {
        id: list
        objectName: "list"
        layout: "leading"; titleWidth: 64; buttonWidth: 112
        displayName: "Input"
        items: ["Off", "Bus 1", "Bus 2"]
        selectedIndex: 1
        disabledIndices: [2]
        onChange: (index) => parent.chosen.push(index)
    }
}
)",
                            {400, 300});
    ASSERT_NE(view, nullptr);
    // The 112-wide button sits 10 past the 64-wide leading title, at 74.
    EXPECT_EQ(find("button")->x(), 74.0);
    EXPECT_EQ(find("title")->property("text").toString(), "Input");
    EXPECT_EQ(find("text")->property("text").toString(), "Bus 1");

    // x 74 + 56 is the horizontal middle of the 112-wide button.
    click({74 + 56, 22});
    // In the read rows, ✓ marks the selected entry and ✗ a disabled one.
    EXPECT_EQ(rows(), (QStringList{"Off", "Bus 1 ✓", "Bus 2 ✗"}));
    choose("Bus 1"); // the selected one again
    EXPECT_EQ(view->property("chosen").toList(), QVariantList{1});
    // The list shows what its owner says, not what was chosen.
    click({74 + 56, 22});
    choose("Off");
    EXPECT_EQ(view->property("chosen").toList(), (QVariantList{1, 0}));
    EXPECT_EQ(find("text")->property("text").toString(), "Bus 1");

    // A disabled entry cannot be chosen; the selected one keeps its check mark.
    click({74 + 56, 22});
    choose("Bus 2");
    // Clicking the disabled "Bus 2" added nothing, so the list is still {1, 0}.
    EXPECT_EQ(view->property("chosen").toList(), (QVariantList{1, 0}));
    find("list")->setProperty("disabledIndices", QVariantList{1});
    click({74 + 56, 22});
    // With index 1 now disabled, the selected entry carries both marks and cannot be chosen.
    EXPECT_EQ(rows(), (QStringList{"Off", "Bus 1 ✓ ✗", "Bus 2"}));
    choose("Bus 1");
    EXPECT_EQ(view->property("chosen").toList(), (QVariantList{1, 0}));
}

TEST_F(PopUpListView, ANestedListNamesSectionAndItem) {
    QQuickItem* view = load(R"(
import QtQuick
import Vemo.Controls

Item {
    property var chosen: []
    property alias menu: list.menu
    NestedPopUpList {
        id: list
        listWidth: 200
        sections: [{ title: "None", items: [] },
                   { title: "Filter", items: ["Cutoff", "Resonance"] }]
        selectedSection: 1
        selectedItem: 1
        onChange: (section, item) => parent.chosen.push([section, item])
    }
}
)",
                            {500, 400});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(find("text")->property("text").toString(), "Filter: Resonance");
    click({100, 22});
    // Sections are the rows; the selected section carries a badge icon and opens a submenu (">").
    EXPECT_EQ(rows(), (QStringList{"None", "Filter [circlebadge.fill] >"}));
    choose("None");
    // Choosing "None", a section with no items, reports item 0.
    EXPECT_EQ(view->property("chosen").toList(), (QVariantList{QVariant(QVariantList{0, 0})}));
}

TEST_F(PopUpListView, AParameterListWritesEveryChoiceFramedByTouchAndRelease) {
    QQuickItem* view = loadOverParameter(
        R"(ParameterPopUpList { id: list; parameter: parent.parameter; layout: "top"; listWidth: 120 })",
        {"Low Pass", "Band Pass", "High Pass"}, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(find("title")->property("text").toString(), "Mode");
    EXPECT_EQ(find("text")->property("text").toString(), "Band Pass");

    WriteRecorder writes(parameter);
    // With the "top" layout the title sits above the button, so the click goes 22 below the
    // 21-high title.
    click({60, 21 + 22});
    EXPECT_EQ(rows(), (QStringList{"Low Pass", "Band Pass ✓", "High Pass"}));
    choose("Band Pass");
    // Re-choosing the current value still writes a full touch, value and release.
    EXPECT_EQ(writes.writes, (std::vector<Write>{touch(1), value(1), test::release(1)}));
    click({60, 21 + 22});
    choose("High Pass");
    EXPECT_EQ(viewModel.selectedIndex(), 2);
    EXPECT_EQ(find("text")->property("text").toString(), "High Pass");
}

TEST_F(PopUpListView, AListWithItsOwnViewOpensFromThatView) {
    QQuickItem* view = loadOverParameter(R"(
    ParameterCustomViewPopUpList {
        id: list
        objectName: "list"
        x: 20; y: 10
        parameter: parent.parameter
        Rectangle { width: 64; height: 44; color: "red" }
    })",
                                         {"Sine", "Saw", "Square"}, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(find("list")->size(), QSizeF(64, 44)); // the caller's view sizes the list

    // The list spans 20 to 84 across and 10 to 54 down, so (10, 5) misses it and (52, 32) is its
    // centre.
    click({10, 5}); // beside the view: nothing opens
    EXPECT_FALSE(menu()->property("opened").toBool());
    WriteRecorder writes(parameter);
    click({52, 32});
    ASSERT_TRUE(menu()->property("opened").toBool());
    EXPECT_EQ(rows(), (QStringList{"Sine ✓", "Saw", "Square"}));
    choose("Square");
    // The touch carries the old value 0; the value and the release carry the new 2.
    EXPECT_EQ(writes.writes, (std::vector<Write>{touch(0), value(2), test::release(2)}));
    EXPECT_EQ(viewModel.selectedIndex(), 2);
}

} // namespace
} // namespace vemo::test
