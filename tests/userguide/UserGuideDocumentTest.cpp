/*
 * Checks the user guide shipped as the resource :/VemoUserGuide.html. The guide is read once per
 * suite and walked as XML into a GuideOutline of titles, ids, links, fetching elements, style text
 * and parameter cells, and each fixture test asserts on that shared outline. The generated module
 * reference is checked in two ways: against every module description's parameters, and as exact
 * text against what UserGuideReference writes between its markers. The remaining tests exercise
 * UserGuideReference directly: replacing only the marked part, writing the same text under another
 * locale and time zone, and naming anchors.
 */
#include "VemoLibrary/model/ModuleDescription.h"
#include "tools/userguide/UserGuideReference.h"

#include <QFile>
#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <vector>

namespace vemo::test {
namespace {

/// What the tests need of the guide, read as the XML it is written as.
struct GuideOutline {
    // Text of each title element, read whole with the text of any child elements included.
    QStringList titles;
    // Text of each h1 element, gathered the same way as the titles.
    QStringList headingsOne;
    /// Every id, in document order (repeats kept, to find them).
    QStringList ids;
    /// The text of each element with an id.
    std::map<QString, QString> textById;
    /// The links of the contents list, and every link of the document.
    QStringList contentsLinks;
    // The href of every a element in document order, so the contents links appear here a second
    // time.
    QStringList links;
    /// Elements that would fetch something, by name and attribute ("img src", "link").
    QStringList fetchingElements;
    // All character data found inside style elements, joined together; the FetchesNothing test
    // searches it.
    QString styleText;
    /// The parameter cells under each module entry, by the entry's id.
    std::map<QString, QStringList> parametersByModule;
    // Empty unless the XML reader stopped with an error; then it holds the reader's message and
    // line number.
    QString readError;
};

// Returns an empty string when the resource cannot be opened, which the first test reports as a
// missing guide; the bytes are decoded as UTF-8.
QString readGuide() {
    QFile file(QStringLiteral(":/VemoUserGuide.html"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Walks the guide with a streaming XML reader, so the HTML has to be well-formed XML; any reader
// error ends the loop and is kept in readError. depth counts the open elements so that the end of
// an element with an id can be matched to its start.
GuideOutline outline(const QString& guide) {
    GuideOutline result;
    QXmlStreamReader xml(guide);
    QString currentModule;
    QString openId; // the innermost element with an id whose text is gathered
    // Depth of the element named by openId, or -1 when none is open; no real depth is ever -1.
    int openIdDepth = -1;
    int depth = 0;
    bool inContents = false; // inside the list after the contents heading
    bool contentsHeadingSeen = false;
    bool inParameterCell = false;
    bool inStyle = false;
    QString cellText;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QString name = xml.name().toString();
            const auto attributes = xml.attributes();
            const QString id = attributes.value(QStringLiteral("id")).toString();
            // Ids are appended even when repeated, so the contents test can detect a duplicate by
            // counting.
            if (!id.isEmpty()) {
                result.ids.append(id);
                // A nested id replaces the outer one; once the nested element ends, openId is
                // cleared and the outer element's later text is not gathered.
                openId = id;
                openIdDepth = depth;
                // Creates an empty entry, so an element that has an id but no text is still found
                // by textById.find.
                result.textById[id];
                // Module entries are h4 headings whose id starts with module-; every parameter
                // cell after one is filed under it until the next such heading.
                if (name == QStringLiteral("h4") && id.startsWith(QStringLiteral("module-")))
                    currentModule = id;
                if (id == QStringLiteral("contents")) contentsHeadingSeen = true;
            }
            // Only the first ol after the contents id becomes the contents list: once it has
            // yielded a link, later lists are never marked.
            if (name == QStringLiteral("ol") && contentsHeadingSeen &&
                result.contentsLinks.isEmpty())
                inContents = true;
            if (name == QStringLiteral("a") && attributes.hasAttribute(QStringLiteral("href"))) {
                const QString href = attributes.value(QStringLiteral("href")).toString();
                result.links.append(href);
                if (inContents) result.contentsLinks.append(href);
            }
            // Matches the attribute on any element, so an img with src is recorded as "img src".
            for (const char* fetching : {"src", "srcset", "background", "data", "poster"})
                if (attributes.hasAttribute(QLatin1String(fetching)))
                    result.fetchingElements.append(name + u' ' + QLatin1String(fetching));
            // Also records the element by its name alone, so an img with src appears twice; the
            // test only needs the list to be empty.
            for (const char* element : {"link", "script", "img", "iframe", "object", "embed",
                                        "video", "audio", "source", "base"})
                if (name == QLatin1String(element)) result.fetchingElements.append(name);
            if (name == QStringLiteral("title") || name == QStringLiteral("h1")) {
                // Read whole: the reader stands on the element's end afterwards.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                (name == QStringLiteral("title") ? result.titles : result.headingsOne).append(text);
                // Overwrites the text gathered so far, because readElementText consumed this
                // element's character events.
                if (!id.isEmpty()) result.textById[id] = text;
                // The reader never reports this element's end, so an id opened on it is closed
                // here instead.
                if (depth == openIdDepth) {
                    openId.clear();
                    openIdDepth = -1;
                }
                // Balances the increment above, for the same reason.
                --depth;
                continue;
            }
            if (name == QStringLiteral("style")) inStyle = true;
            // The class attribute must be exactly parameter; a cell with further classes is not
            // counted.
            if (name == QStringLiteral("td") &&
                attributes.value(QStringLiteral("class")) == QStringLiteral("parameter")) {
                inParameterCell = true;
                cellText.clear();
            }
        } else if (xml.isCharacters()) {
            // The same characters may feed all three gatherers when an id element, a parameter
            // cell and a style overlap.
            if (!openId.isEmpty()) result.textById[openId] += xml.text();
            if (inParameterCell) cellText += xml.text();
            if (inStyle) result.styleText += xml.text();
        } else if (xml.isEndElement()) {
            const QString name = xml.name().toString();
            if (depth == openIdDepth) {
                openId.clear();
                openIdDepth = -1;
            }
            --depth;
            if (name == QStringLiteral("ol")) inContents = false;
            if (name == QStringLiteral("style")) inStyle = false;
            // Cells met before any module heading are filed under an empty key.
            if (name == QStringLiteral("td") && inParameterCell) {
                inParameterCell = false;
                result.parametersByModule[currentModule].append(cellText);
            }
        }
    }
    // Recorded rather than thrown, so the first test can report it with the line number.
    if (xml.hasError())
        result.readError =
            xml.errorString() + QStringLiteral(" at line ") + QString::number(xml.lineNumber());
    return result;
}

// The guide and its outline are static so the resource is read and parsed once for all tests of
// the suite.
class UserGuideDocument : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        guide = new QString(readGuide());
        guideOutline = new GuideOutline(outline(*guide));
    }
    static void TearDownTestSuite() {
        delete guideOutline;
        delete guide;
    }
    static QString* guide;
    static GuideOutline* guideOutline;
};

QString* UserGuideDocument::guide = nullptr;
GuideOutline* UserGuideDocument::guideOutline = nullptr;

TEST_F(UserGuideDocument, ShipsAsAResourceThatReadsAsOneDocument) {
    // ASSERT stops the test here, since an empty guide would make the read error meaningless.
    ASSERT_FALSE(guide->isEmpty()) << "the guide is missing from the resources";
    EXPECT_TRUE(guideOutline->readError.isEmpty()) << qPrintable(guideOutline->readError);
}

TEST_F(UserGuideDocument, HasOneTitle) {
    // Exactly one title and one h1, both with this exact text.
    EXPECT_EQ(guideOutline->titles, QStringList{QStringLiteral("Getting Started with Vemo")});
    EXPECT_EQ(guideOutline->headingsOne, QStringList{QStringLiteral("Getting Started with Vemo")});
}

TEST_F(UserGuideDocument, EveryContentsLinkReachesAnAnchor) {
    // The set drops repeats, so a size below the list's size means some id occurs twice.
    const QSet<QString> ids(guideOutline->ids.cbegin(), guideOutline->ids.cend());
    EXPECT_EQ(ids.size(), guideOutline->ids.size()) << "an id is used twice";
    // Fewer than 10 contents links fails at once, before the per-link checks.
    ASSERT_GE(guideOutline->contentsLinks.size(), 10);
    for (const QString& link : guideOutline->contentsLinks) {
        ASSERT_TRUE(link.startsWith(u'#')) << qPrintable(link);
        EXPECT_TRUE(ids.contains(link.mid(1))) << "no anchor for " << qPrintable(link);
    }
    // The links elsewhere too: within the guide, or out to the web.
    for (const QString& link : guideOutline->links) {
        // Any link that is not an in-document anchor must be https; relative paths and other
        // schemes fail.
        if (link.startsWith(u'#'))
            EXPECT_TRUE(ids.contains(link.mid(1))) << "no anchor for " << qPrintable(link);
        else
            EXPECT_TRUE(link.startsWith(QStringLiteral("https://"))) << qPrintable(link);
    }
}

TEST_F(UserGuideDocument, FetchesNothing) {
    EXPECT_TRUE(guideOutline->fetchingElements.isEmpty())
        << qPrintable(guideOutline->fetchingElements.join(QStringLiteral(", ")));
    // A non-empty style element shows the style is written inline; with no link element allowed,
    // nothing is fetched for it.
    EXPECT_FALSE(guideOutline->styleText.isEmpty()) << "the style is inline";
    for (const char* fetching : {"url(", "@import", "@font-face"})
        EXPECT_FALSE(guideOutline->styleText.contains(QLatin1String(fetching))) << fetching;
}

TEST_F(UserGuideDocument, TheReferenceHasEveryModuleWithItsParameters) {
    const auto& descriptions = allModuleDescriptions();
    // Exactly 71 descriptions are expected, so adding or removing a module fails here until the
    // number is changed.
    ASSERT_EQ(descriptions.size(), 71u);
    for (const ModuleDescription* description : descriptions) {
        const QString name = rawValue(description->type);
        const QString anchor = UserGuideReference::moduleAnchor(name);
        const auto entry = guideOutline->textById.find(anchor);
        ASSERT_NE(entry, guideOutline->textById.end()) << "no entry for " << qPrintable(name);
        // The heading text must equal the raw type name exactly, with no extra words or
        // whitespace.
        EXPECT_EQ(entry->second, name);

        QStringList parameters;
        for (const auto& parameter : description->parameterDescriptions)
            if (parameter.name != QStringLiteral("On")) parameters.append(parameter.name);
        const auto listed = guideOutline->parametersByModule.find(anchor);
        const QStringList shown =
            listed != guideOutline->parametersByModule.end() ? listed->second : QStringList();
        EXPECT_EQ(shown, parameters) << qPrintable(name);
    }
}

TEST_F(UserGuideDocument, TheReferenceIsWhatTheToolWrites) {
    const std::optional<QString> written = UserGuideReference::writtenPart(*guide);
    ASSERT_TRUE(written) << "the reference markers are missing";
    // On failure run vemo-user-guide resources/VemoUserGuide.html and commit the result.
    EXPECT_TRUE(*written == UserGuideReference::html());
}

TEST(UserGuideReferenceWriter, ReplacesOnlyWhatLiesBetweenTheMarkers) {
    const QString begin = UserGuideReference::beginMarker();
    const QString end = UserGuideReference::endMarker();
    const QString guide = QStringLiteral("<p>before</p>\n") + begin + QStringLiteral("\nold\n") +
                          end + QStringLiteral("\n<p>after</p>\n");
    // The newline right after the begin marker is not part of the written part; the one before the
    // end marker is.
    EXPECT_EQ(UserGuideReference::writtenPart(guide), QStringLiteral("old\n"));
    // Replacement keeps everything outside the markers, including the newline after the begin
    // marker.
    EXPECT_EQ(UserGuideReference::withWrittenPart(guide, QStringLiteral("new\n")),
              QStringLiteral("<p>before</p>\n") + begin + QStringLiteral("\nnew\n") + end +
                  QStringLiteral("\n<p>after</p>\n"));

    struct Case {
        const char* what;
        QString text;
    };
    for (const Case& broken : {Case{"no markers", QStringLiteral("<p>guide</p>")},
                               Case{"no end", begin + QStringLiteral("\nold\n")},
                               Case{"out of order", end + QStringLiteral("\n") + begin}}) {
        // Missing markers, a missing end or an end before the begin all give no part, and
        // replacing refuses them too.
        EXPECT_FALSE(UserGuideReference::writtenPart(broken.text)) << broken.what;
        EXPECT_FALSE(UserGuideReference::withWrittenPart(broken.text, QStringLiteral("x")))
            << broken.what;
    }
}

TEST(UserGuideReferenceWriter, WritesTheSameTextWhateverTheLocaleAndTimeZone) {
    const QString reference = UserGuideReference::html();
    // Captures the default locale so it can be restored after the change below.
    const QLocale before;
    const QByteArray timeZone = qgetenv("TZ");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    qputenv("TZ", "Pacific/Honolulu");
    const QString elsewhere = UserGuideReference::html();
    QLocale::setDefault(before);
    // An empty TZ is treated as unset, so the variable is removed rather than set to an empty
    // value.
    if (timeZone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", timeZone);
    // The C library caches the zone; tzset makes it read the restored TZ again.
    tzset();
    EXPECT_TRUE(elsewhere == reference);
    // Checks the restore as well, so a leaked German default cannot affect later tests.
    EXPECT_EQ(QLocale().name(), before.name()) << "the locale is given back";
}

TEST(UserGuideReferenceWriter, NamesAnchorsAfterTheWords) {
    // Lowercases the words, turns spaces into hyphens and keeps existing hyphens, behind a module-
    // or category- prefix.
    EXPECT_EQ(UserGuideReference::moduleAnchor(QStringLiteral("MIDI Capture")),
              QStringLiteral("module-midi-capture"));
    EXPECT_EQ(UserGuideReference::moduleAnchor(QStringLiteral("Multiply-Add")),
              QStringLiteral("module-multiply-add"));
    EXPECT_EQ(UserGuideReference::categoryAnchor(QStringLiteral("Vemo Lab")),
              QStringLiteral("category-vemo-lab"));
}

} // namespace
} // namespace vemo::test
