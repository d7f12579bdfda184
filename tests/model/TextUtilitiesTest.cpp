/*
 * Checks the model's text helpers against literal inputs and expected values. Covered are
 * splitting camel-case names into words, turning module type names into identifiers and back, the
 * typographic constants, the fixed links and the support mail link, the pasteboard wrapper, and
 * two collection helpers. Only the pasteboard test touches shared state: it installs a
 * stack-allocated fake as the general pasteboard and removes it again before returning.
 */
#include "VemoLibrary/model/TextUtilities.h"
#include "VemoLibrary/model/CollectionHelpers.h"
#include "VemoLibrary/model/Links.h"
#include "VemoLibrary/model/ModuleType.h"
#include "VemoLibrary/model/Pasteboard.h"
#include "VemoLibrary/model/TextConstants.h"

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

#include <map>

namespace vemo {
namespace {

TEST(TextUtilities, InsertingSpacesBetweenWords) {
    // Each pair is an input and its expected output. "VPSOscillator" and "ABc" show that a capital
    // followed by a lower-case letter starts a new word even after other capitals. A hyphen keeps
    // its neighbours together. The last three rows cover text outside ASCII: an accented capital
    // counts as upper case, a combining accent stays with its letter, and a title-case letter does
    // not start a word.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"A", "A"},
        {"AllPass", "All Pass"},
        {"VPSOscillator", "VPS Oscillator"},
        {"LFO", "LFO"},
        {"ABc", "A Bc"},
        {"noteChance", "note Chance"},
        {"MIDI-Source", "MIDI-Source"},
        {"Ab-Cd", "Ab-Cd"},
        {"LFO2", "LF O2"},
        {"Audio-to-Mod", "Audio-to-Mod"},
        {QStringLiteral("\u00C9t\u00C9"), QStringLiteral("\u00C9t \u00C9")},
        {QStringLiteral("abE\u0301x"), QStringLiteral("ab E\u0301x")}, // a combining accent
        {QStringLiteral("a\u01C5b"), QStringLiteral("a\u01C5b")},      // title case is not upper
    };
    for (const auto& [text, expected] : cases) {
        // Tags any failure with the input text, so one bad row is easy to find among the others.
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(insertingSpacesBetweenWords(text), expected);
    }
}

TEST(TextUtilities, EveryModuleTypeRoundTripsThroughItsIdentifierForm) {
    // Identifier forms must hold no spaces, and splitting them must give back the raw name
    // exactly. Any new module type name therefore has to survive that round trip.
    for (ModuleType type : allModuleTypes()) {
        const QString name = rawValue(type);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(identifierForm(name).contains(' '));
        EXPECT_EQ(insertingSpacesBetweenWords(identifierForm(name)), name);
    }
    // "DC Blocker" loses its space, and splitting "DCBlocker" puts it back before the B, which is
    // followed by a lower-case letter.
    EXPECT_EQ(identifierForm("DC Blocker"), "DCBlocker");
    // The slash with a hair space on each side collapses to a single hyphen, and the ordinary
    // space is dropped.
    EXPECT_EQ(identifierForm(QStringLiteral("Mid\u200A/\u200ASide Gain")), "Mid-SideGain");
}

TEST(TextConstants, TypographicCharacters) {
    EXPECT_EQ(TextConstants::minusSign.front().unicode(), 0x2212);
    EXPECT_EQ(TextConstants::minusInfinity, QStringLiteral("\u2212inf"));
    EXPECT_EQ(TextConstants::slashWithHairSpaces.size(), 3);
    EXPECT_EQ(TextConstants::hairSpace.size(), 1);
    // The emoji is a single code point above the 16-bit range. Its QString size would be two, so
    // the test compares the UCS-4 form instead.
    EXPECT_EQ(TextConstants::foxEmoji.toUcs4(), (QList<uint>{0x1F98A}));
    EXPECT_TRUE(TextConstants::appGroupIdentifier.startsWith("group."));
}

TEST(Links, AreHttpsAndBuiltOnce) {
    for (const QUrl* url :
         {&Links::tutorials(), &Links::changelog(), &Links::faqPage(), &Links::submitFeedback(),
          &Links::contactForm(), &Links::tovrinOnX(), &Links::tovrinOnInstagram(),
          &Links::tovrinOnYoutube(), &Links::tovrinOnThreads(), &Links::appStoreReview(),
          &Links::testFlightInvite(), &Links::artistPresets(), &Links::artistThemes()}) {
        EXPECT_TRUE(url->isValid()) << url->toString().toStdString();
        EXPECT_EQ(url->scheme(), "https");
    }
    // Two calls return the same address, so each accessor hands out a reference to one stored URL
    // rather than building a new one.
    EXPECT_EQ(&Links::tutorials(), &Links::tutorials());
    EXPECT_EQ(Links::tutorials().path(), "/vemo/tutorials");
    EXPECT_EQ(Links::appStoreReview().query(), "action=write-review");
    EXPECT_TRUE(Links::testFlightInvite().path().startsWith("/join/"));
}

TEST(Links, SupportMail) {
    const QUrl plain = Links::supportMail("Vemo Support", std::nullopt);
    EXPECT_EQ(plain.scheme(), "mailto");
    EXPECT_EQ(plain.path(), TextConstants::supportEmail);
    // With no body, the mail link carries exactly one query item, the subject.
    EXPECT_EQ(QUrlQuery(plain).queryItems().size(), 1);
    EXPECT_EQ(QUrlQuery(plain).queryItemValue("subject"), "Vemo Support");

    const QUrl withBody = Links::supportMail("Vemo Support", QString("\n\nVersion 5.0 & more"));
    const QUrlQuery query(withBody);
    ASSERT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItems()[0].first, "subject");
    EXPECT_EQ(query.queryItems()[1].first, "body");
    // The encoded form must escape the newline, space and ampersand. Otherwise the "&" inside the
    // body would split it into a further query item.
    EXPECT_TRUE(withBody.toEncoded().contains("body=%0A%0AVersion%205.0%20%26%20more"));
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "\n\nVersion 5.0 & more");
}

TEST(Pasteboard, ReadsTextOnlyWhenThePasteboardHoldsText) {
    // The fake records what is written and reports hasStrings only after a write, or when a test
    // sets the flag by hand.
    struct Fake : Pasteboard {
        bool strings = false;
        std::optional<QString> text;
        bool hasStrings() const override { return strings; }
        std::optional<QString> string() const override { return text; }
        void setString(const QString& newText) override {
            strings = true;
            text = newText;
        }
    } fake;
    // With no pasteboard installed, reading yields nothing and writing is silently dropped instead
    // of failing.
    EXPECT_EQ(pasteboardString(), std::nullopt); // none installed
    setPasteboardString("lost");                 // and nothing to write to
    Pasteboard::setGeneral(&fake);
    fake.text = "theme";
    // The fake holds text but reports no strings, so reading must consult hasStrings before
    // string.
    EXPECT_EQ(pasteboardString(), std::nullopt);
    fake.strings = true;
    EXPECT_EQ(pasteboardString(), "theme");
    setPasteboardString("E594E5");
    EXPECT_EQ(pasteboardString(), "E594E5");
    // Uninstalls the fake, which lives on this test's stack, so later tests never reach it.
    Pasteboard::setGeneral(nullptr);
}

TEST(CollectionHelpers, MakeArrayAndMerging) {
    std::vector<std::ptrdiff_t> calls;
    // The lambda logs each index it receives, so the test can check the call order as well as the
    // result.
    const auto squares = makeArray(3, [&](std::ptrdiff_t i) {
        calls.push_back(i);
        return i * i;
    });
    EXPECT_EQ(squares, (std::vector<std::ptrdiff_t>{0, 1, 4}));
    // The generator runs once per index, in ascending order.
    EXPECT_EQ(calls, (std::vector<std::ptrdiff_t>{0, 1, 2}));
    // The throwing generator proves that a count of zero never calls it.
    EXPECT_TRUE(makeArray(0, [](std::ptrdiff_t) -> int { throw 1; }).empty());

    enum class Key : uint64_t { a, b };
    const std::map<Key, int> base{{Key::a, 1}};
    const std::vector<std::pair<Key, int>> pairs{{Key::a, 2}, {Key::b, 3}, {Key::b, 4}};
    // A key already in the base map keeps its value (a stays 1). Among duplicate pairs the first
    // one wins (b is 3, not 4).
    EXPECT_EQ(merging(base, pairs), (std::map<Key, int>{{Key::a, 1}, {Key::b, 3}}));
    // The base map is left unchanged; merging returns a new map.
    EXPECT_EQ(base.size(), 1u);
}

} // namespace
} // namespace vemo
