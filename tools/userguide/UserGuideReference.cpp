#include "tools/userguide/UserGuideReference.h"

#include "VemoLibrary/model/HelpDocument.h"
#include "VemoLibrary/model/ModuleCategory.h"
#include "VemoLibrary/model/ModuleDescription.h"
#include "VemoLibrary/model/ModuleParameterGroup.h"

#include <QLocale>
#include <QStringList>

#include <ctime>
#include <memory>

namespace vemo {

namespace {

/// Pins what the texts depend on for as long as the reference is written: the number format
/// (the default locale) and the calendar day of the release dates (the time zone).
class StableTextEnvironment {
public:
    StableTextEnvironment()
        : locale(QLocale()), hadTimeZone(qEnvironmentVariableIsSet("TZ")), timeZone(qgetenv("TZ")) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("TZ", "UTC");
        tzset();
    }
    ~StableTextEnvironment() {
        QLocale::setDefault(locale);
        if (hadTimeZone)
            qputenv("TZ", timeZone);
        else
            qunsetenv("TZ");
        tzset();
    }
    StableTextEnvironment(const StableTextEnvironment&) = delete;
    StableTextEnvironment& operator=(const StableTextEnvironment&) = delete;

private:
    QLocale locale;
    bool hadTimeZone;
    QByteArray timeZone;
};

/// Lowercase words joined by hyphens: "MIDI Capture" → "midi-capture".
QString slug(const QString& name) {
    QString result;
    bool pendingHyphen = false;
    for (const QChar c : name) {
        if (c.isLetterOrNumber()) {
            if (pendingHyphen && !result.isEmpty()) result += u'-';
            pendingHyphen = false;
            result += c.toLower();
        } else {
            pendingHyphen = true;
        }
    }
    return result;
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

/// Paragraphs at blank lines, line breaks at single ones.
QString paragraphs(const QString& text) {
    QString html;
    for (const QString& paragraph : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString& line : paragraph.split(u'\n')) lines.append(escaped(line));
        html +=
            QStringLiteral("<p>") + lines.join(QStringLiteral("<br/>")) + QStringLiteral("</p>\n");
    }
    return html;
}

/// Cells with line breaks only: the table keeps one paragraph per cell.
QString cellText(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) lines.append(escaped(line));
    return lines.join(QStringLiteral("<br/>"));
}

/// "A", "A and B", "A, B and C".
QString spokenList(const QStringList& items) {
    if (items.size() <= 1) return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + items.back();
}

QString lanesSentence(ModuleType type) {
    QStringList lanes;
    if (ModuleCategory::isAllowed(type, ModuleLaneType::audio))
        lanes.append(QStringLiteral("Audio"));
    if (ModuleCategory::isAllowed(type, ModuleLaneType::instrument))
        lanes.append(QStringLiteral("Instrument"));
    if (ModuleCategory::isAllowed(type, ModuleLaneType::midi)) lanes.append(QStringLiteral("MIDI"));
    return QStringLiteral("Lanes: ") + spokenList(lanes) + u'.';
}

/// Longer lists are shortened to their first entries and the last one.
constexpr qsizetype listedItemsLimit = 15;

QString listValues(const QStringList& items, const QString& defaultItem) {
    QString values;
    if (items.size() <= listedItemsLimit) {
        values = items.join(QStringLiteral(", "));
    } else {
        values = QStringList(items.mid(0, 3)).join(QStringLiteral(", ")) +
                 QStringLiteral(" \u2026 ") + items.back() + QStringLiteral(" (") +
                 QString::number(items.size()) + QStringLiteral(" choices)");
    }
    return values + QStringLiteral("; default ") + defaultItem + u'.';
}

/// What a parameter can be set to, as its own texts read: "20.0 Hz to 20.0 kHz; default 1.00
/// kHz." or the list of its items.
QString valuesText(const ModuleParameterDescription& description, uint64_t index,
                   const ModuleAdapter& adapter) {
    const ParameterModel model = makeModuleParameterModel(description, 1, index, adapter);
    const std::shared_ptr<AUParameter> parameter = model.makeParameter();
    const QString defaultText = parameter->stringFromValue(model.defaultValue);
    if (const auto* list = std::get_if<ListValueFormat>(&model.valueFormat))
        return listValues(list->items, defaultText);
    return parameter->stringFromValue(parameter->minValue()) + QStringLiteral(" to ") +
           parameter->stringFromValue(parameter->maxValue()) + QStringLiteral("; default ") +
           defaultText + u'.';
}

QString moduleEntry(const ModuleDescription& description) {
    const QString name = rawValue(description.type);
    const HelpDocument document = HelpDocument::make(description);
    const std::unique_ptr<ModuleAdapter> adapter = description.makeAdapter();

    QString html = QStringLiteral("<h4 id=\"") + UserGuideReference::moduleAnchor(name) +
                   QStringLiteral("\">") + escaped(name) + QStringLiteral("</h4>\n");
    QString facts = lanesSentence(description.type);
    if (adapter->isModulator())
        facts += QStringLiteral(" A modulator: its Targets page links it to up to eight "
                                "parameters.");
    html += QStringLiteral("<p class=\"facts\">") + escaped(facts) + QStringLiteral("</p>\n");
    if (document.description) html += paragraphs(*document.description);

    QString rows;
    const auto& parameters = description.parameterDescriptions;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == QStringLiteral("On")) continue;
        const auto help = description.help.parameters.find(i);
        rows += QStringLiteral("<tr><td class=\"parameter\">") + escaped(parameters[i].name) +
                QStringLiteral("</td><td class=\"values\">") +
                escaped(valuesText(parameters[i], i, *adapter)) + QStringLiteral("</td><td>") +
                (help != description.help.parameters.end() ? cellText(help->second) : QString()) +
                QStringLiteral("</td></tr>\n");
    }
    if (!rows.isEmpty())
        html +=
            QStringLiteral("<table class=\"parameters\">\n"
                           "<tr><th>Parameter</th><th>Values</th><th>What it does</th></tr>\n") +
            rows + QStringLiteral("</table>\n");

    for (const auto& [title, text] : description.help.sections)
        html +=
            QStringLiteral("<h5>") + escaped(title) + QStringLiteral("</h5>\n") + paragraphs(text);
    if (document.footer)
        html += QStringLiteral("<p class=\"released\">") + escaped(*document.footer) +
                QStringLiteral(".</p>\n");
    return html;
}

} // namespace

const QString& UserGuideReference::beginMarker() {
    static const QString marker =
        QStringLiteral("<!-- Module reference: written by vemo-user-guide, do not edit. -->");
    return marker;
}

const QString& UserGuideReference::endMarker() {
    static const QString marker = QStringLiteral("<!-- End of the module reference. -->");
    return marker;
}

QString UserGuideReference::moduleAnchor(const QString& moduleName) {
    return QStringLiteral("module-") + slug(moduleName);
}

QString UserGuideReference::categoryAnchor(const QString& categoryName) {
    return QStringLiteral("category-") + slug(categoryName);
}

QString UserGuideReference::html() {
    const StableTextEnvironment environment;
    const auto& categories = ModuleCategory::allCategories();

    QString html = QStringLiteral("<div class=\"module-index\">\n");
    for (const ModuleCategory& category : categories) {
        QStringList links;
        for (ModuleType type : category.modules)
            links.append(QStringLiteral("<a href=\"#") + moduleAnchor(rawValue(type)) +
                         QStringLiteral("\">") + escaped(rawValue(type)) + QStringLiteral("</a>"));
        html += QStringLiteral("<p><a href=\"#") + categoryAnchor(category.displayName) +
                QStringLiteral("\"><b>") + escaped(category.displayName) +
                QStringLiteral("</b></a>: ") + links.join(QStringLiteral(", ")) +
                QStringLiteral("</p>\n");
    }
    html += QStringLiteral("</div>\n");

    for (const ModuleCategory& category : categories) {
        html += QStringLiteral("<h3 id=\"") + categoryAnchor(category.displayName) +
                QStringLiteral("\">") + escaped(category.displayName) + QStringLiteral("</h3>\n");
        for (ModuleType type : category.modules) html += moduleEntry(moduleDescription(type));
    }
    return html;
}

std::optional<QString> UserGuideReference::writtenPart(const QString& guide) {
    const qsizetype begin = guide.indexOf(beginMarker());
    if (begin < 0) return std::nullopt;
    const qsizetype start = begin + beginMarker().size() + 1; // the marker's line break
    const qsizetype end = guide.indexOf(endMarker(), begin);
    if (end < start) return std::nullopt;
    return guide.mid(start, end - start);
}

std::optional<QString> UserGuideReference::withWrittenPart(const QString& guide,
                                                           const QString& reference) {
    if (!writtenPart(guide)) return std::nullopt;
    const qsizetype start = guide.indexOf(beginMarker()) + beginMarker().size() + 1;
    const qsizetype end = guide.indexOf(endMarker(), start);
    return guide.left(start) + reference + guide.mid(end);
}

} // namespace vemo
