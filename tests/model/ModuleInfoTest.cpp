/*
 * Tests ModuleInfo, the per-module record of type, identifier, display name, expanded flag and
 * free-form extra state. makeNew picks names that the present modules leave free, and
 * stateDictionary writes the saved form. fromStateDictionary reads it back: it refuses a record
 * without a known type or string names, falls back when the expanded flag or extra is missing or
 * wrong, and drops an extra that is too deep or too large. Round trips go through real JSON text,
 * so they see what a preset file reader sees.
 */
#include "VemoLibrary/model/ModuleInfo.h"
#include "VemoLibrary/model/TextUtilities.h"
#include "tests/model/LogCapture.h"
#include "tests/model/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vemo {
namespace {

struct Held {
    ModuleType type;
    const char* identifier;
    const char* displayName;
};

struct NamingCase {
    const char* what;
    ModuleType type;
    std::vector<Held> existing;
    const char* identifier;
    const char* displayName;
};

// A new module takes its type's bare name first, then the lowest number from 2 up whose identifier
// ("LFO-2") and display name ("LFO 2") no module of the same type holds. In the user-named case,
// the display name "LFO 2" blocks 2 so 3 follows; in the renamed case the identifier "LFO" still
// blocks the bare name.
TEST(ModuleInfoTest, NewModulesTakeTheFirstNameNoModuleOfTheirTypeHolds) {
    using T = ModuleType;
    const NamingCase cases[] = {
        {"first LFO", T::lfo, {}, "LFO", "LFO"},
        {"second LFO", T::lfo, {{T::lfo, "LFO", "LFO"}}, "LFO-2", "LFO 2"},
        {"third LFO",
         T::lfo,
         {{T::lfo, "LFO", "LFO"}, {T::lfo, "LFO-2", "LFO 2"}},
         "LFO-3",
         "LFO 3"},
        {"a gap is filled",
         T::lfo,
         {{T::lfo, "LFO", "LFO"}, {T::lfo, "LFO-3", "LFO 3"}},
         "LFO-2",
         "LFO 2"},
        {"other types never block",
         T::lfo,
         {{T::lfo, "LFO", "LFO"}, {T::macro, "LFO-2", "LFO 2"}},
         "LFO-2",
         "LFO 2"},
        {"a name given by the user blocks",
         T::lfo,
         {{T::lfo, "LFO", "LFO"}, {T::lfo, "LFO-7", "LFO 2"}},
         "LFO-3",
         "LFO 3"},
        {"a renamed first module still holds its identifier",
         T::lfo,
         {{T::lfo, "LFO", "Wobble"}},
         "LFO-2",
         "LFO 2"},
        {"spaces leave the identifier", T::simpleLFO, {}, "SimpleLFO", "Simple LFO"},
        {"second Simple LFO",
         T::simpleLFO,
         {{T::simpleLFO, "SimpleLFO", "Simple LFO"}},
         "SimpleLFO-2",
         "Simple LFO 2"},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // held owns the records while existing lends raw pointers to makeNew, so held must outlive
        // the call.
        std::vector<std::shared_ptr<ModuleInfo>> held;
        std::vector<const ModuleInfo*> existing;
        for (const Held& h : c.existing) {
            held.push_back(std::make_shared<ModuleInfo>(h.type, h.identifier, h.displayName));
            existing.push_back(held.back().get());
        }
        const auto info = ModuleInfo::makeNew(c.type, existing);
        EXPECT_EQ(info->type(), c.type);
        EXPECT_EQ(info->identifier(), c.identifier);
        EXPECT_EQ(info->displayName(), c.displayName);
        EXPECT_TRUE(info->isExpanded());
        EXPECT_TRUE(info->extra().isEmpty());
        EXPECT_FALSE(info->isGestureActive());
        EXPECT_FALSE(info->isRenaming());
        EXPECT_FALSE(info->cachedState().has_value());
    }
}

/// Through the JSON text a preset file holds, as a document reader sees it.
QVariantMap throughJson(const QVariantMap& dictionary) {
    // Writing and parsing the text means values come back in the types a JSON reader produces
    // rather than the ones that were written.
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(dictionary)).toJson();
    return QJsonDocument::fromJson(text).object().toVariantMap();
}

TEST(ModuleInfoTest, TheSavedFormRoundTripsWithAndWithoutExtra) {
    // The last argument clears isExpanded. With no extra, the saved form has exactly these four
    // keys, and the type is written in its identifier form.
    ModuleInfo plain(ModuleType::dcBlocker, "DCBlocker-2", "Low End", false);
    const QVariantMap saved = plain.stateDictionary();
    EXPECT_EQ(saved, (QVariantMap{{"type", "DCBlocker"},
                                  {"identifier", "DCBlocker-2"},
                                  {"displayName", "Low End"},
                                  {"isExpanded", false}}));

    ModuleInfo noted(ModuleType::notePad, "NotePad", "Note Pad");
    noted.setExtra(QStringLiteral("Turn the cutoff down"), "text");
    noted.setExtra(0.25, "unmutedLevel");
    const QVariantMap savedWithExtra = noted.stateDictionary();
    ASSERT_TRUE(savedWithExtra.contains("extra"));

    // Each record is read back from its JSON text; the key extra must appear in the reread form
    // only when the record had one.
    for (const ModuleInfo* info : {&plain, &noted}) {
        SCOPED_TRACE(info->identifier().toStdString());
        const auto read = ModuleInfo::fromStateDictionary(throughJson(info->stateDictionary()));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->type(), info->type());
        EXPECT_EQ(read->identifier(), info->identifier());
        EXPECT_EQ(read->displayName(), info->displayName());
        EXPECT_EQ(read->isExpanded(), info->isExpanded());
        EXPECT_EQ(read->stringExtra("text"), info->stringExtra("text"));
        EXPECT_EQ(read->doubleExtra("unmutedLevel"), info->doubleExtra("unmutedLevel"));
        EXPECT_EQ(read->extra().size(), info->extra().size());
        EXPECT_EQ(read->stateDictionary().contains("extra"), !info->extra().isEmpty());
    }
}

/// An "extra" whose "text" holds `levels` - 1 nested lists: `levels` levels in all.
QVariantMap nestedExtra(int levels) {
    // Starts with one empty list and wraps it once per loop pass. For 64 levels, 62 passes make 63
    // lists, which with the extra dictionary itself make 64.
    QVariant value = QVariantList{};
    for (int i = 2; i < levels; ++i) value = QVariantList{value};
    return {{"text", value}};
}

TEST(ModuleInfoTest, AnExtraTooDeepOrTooLargeToReadBackIsDroppedWhenRead) {
    // frame is the 11 bytes of {"text":""}, so a string of maximumExtraBytes − frame x's brings
    // the extra's JSON to exactly the limit, and one more character takes it a byte over.
    const qsizetype frame = QByteArray(R"({"text":""})").size();
    struct Case {
        const char* what;
        QVariantMap extra;
        bool kept;
    };
    const Case cases[] = {
        {"64 levels", nestedExtra(64), true},
        {"65 levels", nestedExtra(65), false},
        {"3000 levels", nestedExtra(3000), false},
        {"a dictionary in a list", {{"a", QVariantList{QVariantMap{{"b", 1.0}}}}}, true},
        {"1 MiB", {{"text", QString(ModuleInfo::maximumExtraBytes - frame, u'x')}}, true},
        {"1 MiB and a byte",
         {{"text", QString(ModuleInfo::maximumExtraBytes - frame + 1, u'x')}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture per case, so the count below sees only this read's messages.
        test::LogCapture log;
        const auto read = ModuleInfo::fromStateDictionary({{"type", "NotePad"},
                                                           {"identifier", "NotePad"},
                                                           {"displayName", "Notes"},
                                                           {"extra", c.extra}});
        ASSERT_NE(read, nullptr) << "the module itself loads";
        EXPECT_EQ(read->extra().isEmpty(), !c.kept);
        // A dropped extra must log exactly one message naming the module; a kept extra logs none.
        EXPECT_EQ(log.containing("Dropped the extra state of module \"NotePad\"").size(),
                  c.kept ? 0 : 1)
            << log.messages().join('\n').toStdString();
        if (!c.kept) continue;
        // What is kept is saved as a document that reads back.
        QVariantMap document{{"lanes", QVariantList{QVariantMap{
                                           {"modules", QVariantList{read->stateDictionary()}}}}}};
        // The document nests the kept extra further inside lanes and modules, and even the
        // 64-level case must parse without error once wrapped.
        QJsonParseError error;
        QJsonDocument::fromJson(QJsonDocument(QJsonObject::fromVariantMap(document)).toJson(),
                                &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    }
}

// Each type's saved type is the identifier form of its raw value, holds no space (hyphens stay, as
// Audio-to-Mod shows), and reads back as the same type.
TEST(ModuleInfoTest, EveryModuleTypeIsSavedAndReadBackByItsIdentifierForm) {
    for (ModuleType type : allModuleTypes()) {
        SCOPED_TRACE(rawValue(type).toStdString());
        const auto info = ModuleInfo::makeNew(type, {});
        const QVariantMap saved = info->stateDictionary();
        EXPECT_EQ(saved.value("type").toString(), identifierForm(rawValue(type)));
        EXPECT_FALSE(saved.value("type").toString().contains(' '));
        const auto read = ModuleInfo::fromStateDictionary(saved);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->type(), type);
    }
    EXPECT_EQ(ModuleInfo::makeNew(ModuleType::audioToMod, {})->stateDictionary().value("type"),
              "Audio-to-Mod");
    EXPECT_EQ(ModuleInfo::makeNew(ModuleType::allPass, {})->stateDictionary().value("type"),
              "AllPass");
}

TEST(ModuleInfoTest, TheReaderRefusesWhatIsNotAModuleAndFallsBackOnTheRest) {
    // Every case starts from this valid record and replaces or removes a single key.
    const QVariantMap valid{{"type", "LFO"},
                            {"identifier", "LFO-2"},
                            {"displayName", "Slow"},
                            {"isExpanded", false},
                            {"extra", QVariantMap{{"text", "x"}}}};
    struct Case {
        const char* what;
        const char* key;
        QVariant value; // an invalid QVariant removes the key
        bool reads;
    };
    // The type must match an identifier form exactly, so a display name, other letter case or
    // number is refused. Identifier and display name must be strings. A bad or missing isExpanded
    // or extra falls back instead of failing the read.
    const Case cases[] = {
        {"valid", "type", "LFO", true},
        {"unknown type", "type", "Compresor", false},
        {"display name as the type", "type", "Simple LFO", false},
        {"lower-case type", "type", "lfo", false},
        {"numeric type", "type", 26, false},
        {"missing type", "type", QVariant(), false},
        {"numeric identifier", "identifier", 2, false},
        // Makes key paths ambiguous, but a document holding one still loads.
        {"identifier with a dot", "identifier", "LFO.2", true},
        {"missing identifier", "identifier", QVariant(), false},
        {"missing display name", "displayName", QVariant(), false},
        {"numeric display name", "displayName", 1.0, false},
        {"missing isExpanded", "isExpanded", QVariant(), true},
        {"numeric isExpanded", "isExpanded", 0, true},
        {"extra not a dictionary", "extra", "text", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVariantMap dictionary = valid;
        if (c.value.isValid())
            dictionary.insert(c.key, c.value);
        else
            dictionary.remove(c.key);
        const auto read = ModuleInfo::fromStateDictionary(dictionary);
        ASSERT_EQ(read != nullptr, c.reads);
        if (!read) continue;
        const QVariant expanded = dictionary.value("isExpanded");
        // isExpanded reads as true unless a Bool was saved, so the numeric 0 case expects true
        // because 0 is not a Bool.
        EXPECT_EQ(read->isExpanded(), expanded.typeId() != QMetaType::Bool || expanded.toBool());
        // Any extra that is not a dictionary is read as empty.
        EXPECT_EQ(read->extra().isEmpty(),
                  dictionary.value("extra").typeId() != QMetaType::QVariantMap);
    }
    // An empty dictionary has no type and is refused.
    EXPECT_EQ(ModuleInfo::fromStateDictionary({}), nullptr);
}

TEST(ModuleInfoTest, TypedExtraGettersFallBackAndEveryWriteIsAnnounced) {
    ModuleInfo info(ModuleType::level, "Level", "Level");
    int announced = 0;
    QObject::connect(&info, &ModuleInfo::extraChanged, [&] { ++announced; });

    // With nothing stored, doubleExtra falls back on 1.0 and stringExtra on no value.
    EXPECT_EQ(info.doubleExtra("unmutedLevel"), 1.0);
    EXPECT_EQ(info.stringExtra("text"), std::nullopt);

    info.setExtra(0.5, "unmutedLevel");
    info.setExtra(QStringLiteral("note"), "text");
    EXPECT_EQ(info.doubleExtra("unmutedLevel"), 0.5);
    EXPECT_EQ(info.stringExtra("text"), "note");
    // A value of the other kind reads as missing.
    EXPECT_EQ(info.doubleExtra("text"), 1.0);
    EXPECT_EQ(info.stringExtra("unmutedLevel"), std::nullopt);

    // The expected count of 4 covers every setExtra call: the two first writes, this unchanged
    // write and the removal below.
    info.setExtra(0.5, "unmutedLevel"); // unchanged, still announced
    // An empty optional removes the key rather than storing a null value.
    info.setExtra(std::optional<QString>(), "text");
    EXPECT_EQ(info.stringExtra("text"), std::nullopt);
    EXPECT_FALSE(info.extra().contains("text"));
    EXPECT_EQ(announced, 4);
}

} // namespace
} // namespace vemo
