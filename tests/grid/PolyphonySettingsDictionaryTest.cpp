/*
 * Checks the saved form of polyphony settings. Each rule has a fixed display name, listed in the
 * order of its raw value. Settings turned into a dictionary come back unchanged after a trip
 * through JSON. When a field in a damaged dictionary can't be read, only that field falls back to
 * its default of one voice, Reuse Voice or Newest.
 */
#include "VemoLibrary/grid/PolyphonySettingsDictionary.h"
#include "tests/grid/GridPrinters.h"
#include "tests/model/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vemo {
namespace {

using Same = PolyphonySameNoteRule;
using Priority = PolyphonyPriorityRule;

TEST(PolyphonySettingsDictionaryTest, RulesAreNamedInRawValueOrder) {
    QStringList same, priority;
    for (Same rule : allPolyphonySameNoteRules()) same.append(polyphonyRuleName(rule));
    for (Priority rule : allPolyphonyPriorityRules()) priority.append(polyphonyRuleName(rule));
    EXPECT_EQ(same, (QStringList{"Reuse Voice", "Follow Priority"}));
    EXPECT_EQ(priority, (QStringList{"Newest", "Oldest", "Lowest", "Highest"}));
    // Position i of the list must hold raw value i, so the names above, read in list order, also
    // follow raw-value order.
    for (std::size_t i = 0; i < allPolyphonyPriorityRules().size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(allPolyphonyPriorityRules()[i]), i);
}

TEST(PolyphonySettingsDictionaryTest, TheSavedFormRoundTripsThroughJson) {
    const PolyphonySettings settings{8, Same::followPriority, Priority::lowest};
    const QVariantMap saved = polyphonySettingsDictionary(settings);
    EXPECT_EQ(saved,
              (QVariantMap{
                  {"voices", 8}, {"sameNoteRule", "Follow Priority"}, {"priorityRule", "Lowest"}}));
    // After the JSON trip the voice count 8 comes back as a JSON number rather than an integer,
    // and reading must still accept it as a count.
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(saved)).toJson();
    EXPECT_EQ(
        polyphonySettingsFromDictionary(QJsonDocument::fromJson(json).object().toVariantMap()),
        settings);
}

TEST(PolyphonySettingsDictionaryTest, EachUnreadableFieldFallsBackOnItsOwn) {
    struct Case {
        const char* what;
        QVariant value;
        PolyphonySettings expected;
    };
    // Fields that read well keep their values while the others fall back. In "names compare
    // exactly", 2 voices and Follow Priority survive, but lowercase "newest" is not a name, so the
    // rule falls back to Newest. A count of 3, a fraction, text or a Boolean gives 1 voice. A
    // priority given as the number 2 also falls back, because rules are read only by name.
    const Case cases[] = {
        {"missing", QVariant(), {1, Same::reuse, Priority::newest}},
        {"not a dictionary", QVariant("Poly 4"), {1, Same::reuse, Priority::newest}},
        {"three voices", QVariantMap{{"voices", 3}}, {1, Same::reuse, Priority::newest}},
        {"names compare exactly",
         QVariantMap{
             {"voices", 2}, {"priorityRule", "newest"}, {"sameNoteRule", "Follow Priority"}},
         {2, Same::followPriority, Priority::newest}},
        {"a JSON whole number",
         QVariantMap{{"voices", 4.0}, {"priorityRule", "Highest"}},
         {4, Same::reuse, Priority::highest}},
        {"a fraction",
         QVariantMap{{"voices", 4.5}, {"sameNoteRule", "Follow Priority"}},
         {1, Same::followPriority, Priority::newest}},
        {"a text count",
         QVariantMap{{"voices", "8"}, {"priorityRule", "Oldest"}},
         {1, Same::reuse, Priority::oldest}},
        {"a Boolean count", QVariantMap{{"voices", true}}, {1, Same::reuse, Priority::newest}},
        {"a rule given as its number",
         QVariantMap{{"voices", 8}, {"priorityRule", 2}},
         {8, Same::reuse, Priority::newest}},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's description.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(polyphonySettingsFromDictionary(c.value), c.expected);
    }
}

} // namespace
} // namespace vemo
