/*
 * Turns run-together identifiers into spaced words by walking grapheme clusters and deciding case
 * for each one. It also makes identifiers from display texts, and sort keys that compare by raw
 * code point after composition.
 */
#include "VemoLibrary/model/TextUtilities.h"

#include "VemoLibrary/model/TextConstants.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <vector>

namespace vemo {

namespace {

/// Unicode's Uppercase property: the upper-case letters and the few symbols with a lower-case
/// form (circled and squared letters, Roman numerals). Title-case letters are not upper case.
bool isUppercaseCodePoint(char32_t c) {
    if (QChar::isUpper(c)) return true;
    if (QChar::category(c) == QChar::Letter_Titlecase) return false;
    // Counted here because this range is not caught by QChar::isUpper.
    if (c >= 0x1F130 && c <= 0x1F189) return true; // squared and circled capitals
    // Any other code point with a distinct lower-case mapping counts as upper case.
    return QChar::toLower(c) != c;
}

bool isUppercase(const QString& character) {
    const auto codePoints = character.toUcs4();
    if (codePoints.size() == 1) return isUppercaseCodePoint(codePoints.front());
    // A multi-code-point cluster, such as a letter with combining marks, is upper case when
    // upper-casing leaves it unchanged and lower-casing changes it.
    return character == character.toUpper() && character != character.toLower();
}

} // namespace

QString insertingSpacesBetweenWords(const QString& text) {
    std::vector<QString> characters;
    // Splitting by grapheme keeps a base letter with its marks, or a surrogate pair, as one unit,
    // so no space lands inside it.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = finder.toNextBoundary(); end != -1;
         start = end, end = finder.toNextBoundary())
        characters.push_back(text.mid(start, end - start));

    const QString hyphen = QStringLiteral("-");
    QString result;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const QString& c = characters[i];
        const bool afterHyphen = i > 0 && characters[i - 1] == hyphen;
        if (i > 0 && c != hyphen && !afterHyphen && isUppercase(c)) {
            const bool previousUpper = isUppercase(characters[i - 1]);
            const bool nextStartsWord = i + 1 < characters.size() &&
                                        !isUppercase(characters[i + 1]) &&
                                        characters[i + 1] != hyphen;
            // Trace of "VPSOscillator": "P" and "S" follow capitals and are followed by capitals,
            // so they get no space. "O" follows "S" but is followed by lower-case "s", so a space
            // goes before it.
            if (!previousUpper || nextStartsWord) result += QLatin1Char(' ');
        }
        result += c;
    }
    return result;
}

QString identifierForm(const QString& text) {
    QString identifier = text;
    identifier.remove(QLatin1Char(' '));
    // Hair spaces are not removed by the line above, so "Mid / Side" with hair spaces becomes
    // "Mid-Side".
    identifier.replace(TextConstants::slashWithHairSpaces, QStringLiteral("-"));
    return identifier;
}

std::vector<char32_t> codePointSortKey(const QString& name) {
    // NFC makes precomposed and decomposed spellings give the same key, and comparing the vectors
    // orders by code point.
    const QList<uint> codePoints = name.normalized(QString::NormalizationForm_C).toUcs4();
    return {codePoints.begin(), codePoints.end()};
}

} // namespace vemo
