/*
 * Tests how menus become flat lists of QVariantMap rows for the views, and the two pop-up list
 * models built on those rows. `describe` turns each row into a short string so a whole menu
 * compares in one assertion. menuRows numbers entries in menu order, and activateMenuEntry runs
 * the action of the entry with a given number. Both list models emit `chosen` only for enabled ids
 * that are in range, and leave the selection to their owner.
 */
#include "VemoLibrary/controls/PopUpListModel.h"
#include "VemoLibrary/controls/MenuRows.h"
#include "VemoLibrary/controls/NestedPopUpListModel.h"

#include <QSignalSpy>
#include <QVariantMap>

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

/// A row in a short form: "entry 3 Title [icon] ✓ ✗" (check mark, disabled), "---",
/// "submenu Title [icon] { ... }".
QString describe(const QVariant& value) {
    // Rows are read by key and "kind" decides which other keys matter. A missing key reads as an
    // empty or false QVariant, so an absent icon or check mark adds nothing.
    const QVariantMap row = value.toMap();
    const QString kind = row.value("kind").toString();
    if (kind == "separator") return "---";
    QString text = kind + ' ';
    if (kind == "entry") text += row.value("id").toString() + ' ';
    text += row.value("title").toString();
    if (!row.value("icon").toString().isEmpty()) text += " [" + row.value("icon").toString() + ']';
    if (row.value("checked").toBool()) text += QStringLiteral(" ✓");
    // Only entries are checked for "enabled", so a header or submenu never shows ✗.
    if (kind == "entry" && !row.value("enabled").toBool()) text += QStringLiteral(" ✗");
    if (kind == "submenu") {
        QStringList entries;
        // Submenu entries are described recursively and joined inside braces.
        for (const QVariant& entry : row.value("entries").toList()) entries.append(describe(entry));
        text += " { " + entries.join(", ") + " }";
    }
    return text;
}

QStringList describe(const QVariantList& rows) {
    QStringList texts;
    for (const QVariant& row : rows) texts.append(describe(row));
    return texts;
}

TEST(MenuRows, NumbersEntriesInMenuOrderAndSetsSectionsApart) {
    using Kind = ParameterMenuSection::Kind;
    // −1 means no action has run yet.
    int ran = -1;
    const auto entry = [&ran](const char* title, int id, QString icon = {}) {
        // Every entry gets the same two flags, and the expected rows show none of them checked or
        // disabled.
        return ParameterMenuEntry{title, std::move(icon), false, true, [&ran, id] { ran = id; }};
    };
    const std::vector<ParameterMenuSection> sections{
        {Kind::submenu, "Edit Perform", "circle", {entry("Assign", 0, "1.circle")}},
        {Kind::entries, {}, {}, {entry("Edit Modulation", 1)}},
        {Kind::section, {}, {}, {}}, // empty: no row, no separator
        {Kind::section, {}, {}, {entry("Set to 1", 2), entry("Enter Value", 3, "keyboard")}},
        {Kind::entries, {}, {}, {entry("After", 4)}},
        {Kind::section, "Same Note", {}, {entry("Reuse Voice", 5)}}, // headed
    };
    // Ids follow menu order, including the entry inside the submenu. A non-empty section is set
    // off from its neighbours by separators, and a headed section adds a header row after its
    // separator. The empty section adds neither a row nor a separator.
    EXPECT_EQ(describe(menuRows(sections)),
              (QStringList{"submenu Edit Perform [circle] { entry 0 Assign [1.circle] }",
                           "entry 1 Edit Modulation", "---", "entry 2 Set to 1",
                           "entry 3 Enter Value [keyboard]", "---", "entry 4 After", "---",
                           "header Same Note", "entry 5 Reuse Voice"}));
    // Each id from 0 to 5 runs the action of the row with that id, including the one inside the
    // submenu.
    for (int id = 0; id <= 5; ++id) {
        activateMenuEntry(sections, id);
        EXPECT_EQ(ran, id);
    }
    ran = -1;
    // Ids outside 0…5 run nothing.
    activateMenuEntry(sections, 6);
    activateMenuEntry(sections, -1);
    EXPECT_EQ(ran, -1);
}

TEST(PopUpListModel, ChecksTheSelectionAndReportsOnlyChoosableItems) {
    PopUpListModel list;
    list.setItems({"Sine", "Triangle", "Square"});
    list.setSelectedIndex(2);
    // Disabled indices may come in any order. Index 2 is both selected and disabled, so its row
    // shows ✓ and ✗.
    list.setDisabledIndices({2, 0});
    EXPECT_EQ(describe(list.rows()),
              (QStringList{"entry 0 Sine ✗", "entry 1 Triangle", "entry 2 Square ✓ ✗"}));
    EXPECT_EQ(list.selectedText(), "Square");

    QSignalSpy chosen(&list, &PopUpListModel::chosen);
    // Only 1 is both enabled and in range: 0 and 2 are disabled, and 3 and −1 are outside the
    // list.
    for (int index : {0, 1, 2, 3, -1}) list.choose(index);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    // Choosing never moves the selection: the owner does.
    EXPECT_EQ(list.selectedIndex(), 2);

    list.setDisabledIndices({});
    // Once nothing is disabled, choosing the already selected item still emits.
    list.choose(2); // the selected item again
    EXPECT_EQ(chosen.count(), 2);

    // A selection past the end gives empty text and no checked row, but the rows themselves stay.
    list.setSelectedIndex(7);
    EXPECT_EQ(list.selectedText(), "");
    ASSERT_EQ(list.rows().size(), 3);
    for (const QVariant& row : list.rows()) EXPECT_FALSE(row.toMap().value("checked").toBool());

    PopUpListModel empty;
    EXPECT_TRUE(empty.rows().isEmpty());
    EXPECT_EQ(empty.selectedText(), "");
}

TEST(NestedPopUpListModel, NamesTheSectionAndItemAndMarksTheSelectedSection) {
    NestedPopUpListModel list;
    // Each section is a map with a "title" and an "items" string list.
    list.setSections({QVariantMap{{"title", "None"}, {"items", QStringList{}}},
                      QVariantMap{{"title", "Filter"}, {"items", QStringList{"Cutoff", "Res"}}},
                      QVariantMap{{"title", "Amp"}, {"items", QStringList{"Level"}}}});
    list.setSelectedSection(1);
    list.setSelectedItem(1);
    EXPECT_EQ(list.buttonText(), "Filter: Res");
    // Ids run across sections. A section without items is a single entry with its own id, and each
    // item of the other sections takes one id. The selected section's submenu gets an icon and a
    // check on its selected item.
    EXPECT_EQ(describe(list.rows()),
              (QStringList{"entry 0 None",
                           "submenu Filter [circlebadge.fill] { entry 1 Cutoff, entry 2 Res ✓ }",
                           "submenu Amp { entry 3 Level }"}));

    QSignalSpy chosen(&list, &NestedPopUpListModel::chosen);
    // Id 4 is past the last id, 3, so only three emissions happen. Each carries the section and
    // the item index.
    for (int id : {0, 2, 3, 4}) list.choose(id);
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen.at(0), (QVariantList{0, 0})); // a section without items is its item 0
    EXPECT_EQ(chosen.at(1), (QVariantList{1, 1}));
    EXPECT_EQ(chosen.at(2), (QVariantList{2, 0}));
    // Choosing does not move the selection, just as in the flat list.
    EXPECT_EQ(list.selectedSection(), 1);

    list.setSelectedSection(0);
    EXPECT_EQ(list.buttonText(), "None");
    // Selecting the itemless section checks its entry, and the button shows only the section
    // title.
    EXPECT_EQ(describe(list.rows()).first(), "entry 0 None ✓");

    // No sections: an empty menu, and the button still reads what it is given.
    NestedPopUpListModel empty;
    EXPECT_TRUE(empty.rows().isEmpty());
    EXPECT_EQ(empty.buttonText(), "");
}

} // namespace
} // namespace vemo
