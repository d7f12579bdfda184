/*
 * Tests the toolbar's polyphony menu, with GridFixture supplying the grid and its engine, to which
 * choices are written. The fixture adds an instrument lane, wraps the grid in a PolyphonyViewModel
 * and binds the menu model to it with touch target 44 and width 99. menuRows returns QVariantMaps
 * keyed kind, title, checked, icon and id; describe flattens them into readable lines, and idOf
 * recovers the ids that choose takes. The tests cover label text by width, which sections appear
 * for a voice count, the help page's lifetime, and a menu whose view model is destroyed.
 */
#include "VemoLibrary/main/PolyphonyMenuModel.h"

#include "tests/grid/GridFixture.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace vemo {
namespace {

/// The rows in a short form: "# Title" for a heading, "Title ✓ [icon]", "---".
QStringList describe(const QVariantList& rows) {
    // Separators print as ---, headers are prefixed with #, a checked row gets a tick and an icon
    // name is appended in brackets.
    QStringList texts;
    for (const QVariant& value : rows) {
        const QVariantMap row = value.toMap();
        const QString kind = row.value("kind").toString();
        if (kind == "separator") {
            texts.append("---");
            continue;
        }
        QString text = (kind == "header" ? "# " : "") + row.value("title").toString();
        if (row.value("checked").toBool()) text += QStringLiteral(" ✓");
        if (!row.value("icon").toString().isEmpty())
            text += " [" + row.value("icon").toString() + ']';
        texts.append(text);
    }
    return texts;
}

/// The id of the entry of that title in the rows.
int idOf(const QVariantList& rows, const QString& title) {
    // Only rows of kind entry match. A missing title fails the test and returns -1, an id that
    // choose ignores.
    for (const QVariant& value : rows) {
        const QVariantMap row = value.toMap();
        if (row.value("kind") == "entry" && row.value("title") == title)
            return row.value("id").toInt();
    }
    ADD_FAILURE() << "no entry " << title.toStdString();
    return -1;
}

class PolyphonyMenuModelTest : public test::GridFixture {
protected:
    // The lane is inserted before the view model is built over the grid.
    PolyphonyMenuModelTest() {
        grid->insertLane(ModuleLaneType::instrument, 0);
        polyphony = std::make_unique<PolyphonyViewModel>(*grid);
        model.setViewModel(polyphony.get());
        model.setTouchTarget(44);
        model.setWidth(99);
    }

    std::unique_ptr<PolyphonyViewModel> polyphony;
    PolyphonyMenuModel model;
};

// At 99 and 88 wide the label names the count, with Mono for one voice. At 87.5 it shows only the
// number. The switch therefore lies between 87.5 and 88 when the touch target is 44.
TEST_F(PolyphonyMenuModelTest, TheLabelShowsTheCountAsItsWidthAllows) {
    struct Case {
        int64_t voices;
        double width;
        const char* label;
    };
    for (const Case& c : {Case{4, 99, "Poly 4"}, Case{1, 99, "Mono"}, Case{8, 88, "Poly 8"},
                          Case{4, 87.5, "4"}, Case{1, 87.5, "1"}}) {
        polyphony->setVoices(c.voices);
        model.setWidth(c.width);
        EXPECT_EQ(model.labelText(), c.label) << c.voices << " voices, " << c.width << " wide";
    }
}

// With one voice only the Polyphony section and Help appear. At 2 voices, the Same Note and Voice
// Priority sections are added, each checked at its current rule. Choosing Oldest changes only the
// priority rule, and the unknown ids -1 and 99 change nothing.
TEST_F(PolyphonyMenuModelTest, TheRowsHeadTheirSectionsAndTheirIdsChooseWhatTheySay) {
    polyphony->setVoices(1);
    QVariantList rows = model.menuRows();
    EXPECT_EQ(describe(rows), (QStringList{"# Polyphony", "Mono ✓", "Poly 2", "Poly 4", "Poly 8",
                                           "---", "Help [questionmark.circle]"}));

    model.choose(idOf(rows, "Poly 2"));
    EXPECT_EQ(engine().polyphonySettings.polyphony, 2);
    EXPECT_EQ(model.labelText(), "Poly 2");
    rows = model.menuRows();
    EXPECT_EQ(
        describe(rows),
        (QStringList{"# Polyphony", "Mono", "Poly 2 ✓", "Poly 4", "Poly 8", "---", "# Same Note",
                     "Reuse Voice ✓", "Follow Priority", "---", "# Voice Priority", "Newest ✓",
                     "Oldest", "Lowest", "Highest", "---", "Help [questionmark.circle]"}));

    model.choose(idOf(rows, "Oldest"));
    const PolyphonySettings expected{2, PolyphonySameNoteRule::reuse,
                                     PolyphonyPriorityRule::oldest};
    EXPECT_EQ(engine().polyphonySettings, expected) << "only the priority rule changed";
    for (const int id : {-1, 99}) model.choose(id);
    EXPECT_EQ(engine().polyphonySettings, expected);
}

// helpChanged fires twice, once when Help is chosen and once when it is dismissed. Dismissing also
// clears the view model's presented flag.
TEST_F(PolyphonyMenuModelTest, TheHelpEntryShowsThePageUntilItIsDismissed) {
    int helpChanges = 0;
    QObject::connect(&model, &PolyphonyMenuModel::helpChanged, [&] { ++helpChanges; });
    const QVariantList rows = model.menuRows();
    model.choose(idOf(rows, "Help"));
    ASSERT_NE(model.help(), nullptr);
    EXPECT_EQ(model.help()->header(), "Polyphony Settings Help");
    EXPECT_EQ(model.help()->sectionTexts().size(), 3);
    model.dismissHelp();
    EXPECT_EQ(model.help(), nullptr);
    EXPECT_FALSE(polyphony->isHelpPresented());
    EXPECT_EQ(helpChanges, 2);
}

// The rows are captured before the view model is destroyed. Afterwards the help is gone, the rows
// come back empty, and choosing an old entry leaves the engine at 4 voices.
TEST_F(PolyphonyMenuModelTest, AGoneViewModelLeavesAnEmptyMenuThatDoesNothing) {
    const QVariantList rows = model.menuRows();
    polyphony->showHelp();
    ASSERT_NE(model.help(), nullptr);
    polyphony.reset();
    EXPECT_EQ(model.help(), nullptr);
    EXPECT_EQ(model.labelText(), "Poly 4") << "the count of a new grid";
    model.choose(idOf(rows, "Poly 8")); // the entries hold the view model weakly
    EXPECT_TRUE(model.menuRows().isEmpty());
    EXPECT_EQ(engine().polyphonySettings.polyphony, 4);
}

} // namespace
} // namespace vemo
