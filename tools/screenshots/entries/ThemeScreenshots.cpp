/*
 * Registers the theme swatch picture. Its setup lists the theme's base colours, derived colours
 * and fonts by reading Theme's meta-object properties, and lists every SVG symbol in the folder of
 * a known icon. It also builds sample text from a parameter and passes everything to the swatch
 * sheet by key.
 */
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/VemoIcon.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>

namespace vemo::screenshots {

namespace {

/// The names of the theme's properties of one type, in declaration order, from `first` on up
/// to (without) `end`.
QStringList themeProperties(QMetaType::Type type, const char* first, const char* end = nullptr) {
    const QMetaObject& meta = Theme::staticMetaObject;
    QStringList names;
    bool listing = false;
    // Starting at propertyOffset skips properties inherited from base classes. Listing turns on at
    // `first` and off at `end`, and the off check runs before the append, so `first` is included
    // and `end` is not. A `first` that matches no property gives an empty list.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (qstrcmp(property.name(), first) == 0) listing = true;
        if (end != nullptr && qstrcmp(property.name(), end) == 0) listing = false;
        if (listing && property.metaType().id() == type) names.append(property.name());
    }
    return names;
}

/// Every symbol of the set, by name.
QStringList symbolNames() {
    QStringList names;
    // The folder is found from one known symbol's resource path. Each *.svg file in it is named by
    // completeBaseName, which strips only the last suffix.
    const QFileInfo anySymbol(VemoIcon::resourcePath(QStringLiteral("doc.on.doc")));
    for (const QFileInfo& file : anySymbol.dir().entryInfoList({QStringLiteral("*.svg")}))
        names.append(file.completeBaseName());
    return names;
}

} // namespace

std::vector<ScreenshotEntry> themeScreenshots() {
    return {
        {QStringLiteral("theme-swatches"), QStringLiteral("import \".\"\nThemeSwatchSheet {}"),
         QSize(1024, 1280),
         [](ScreenshotContext& context) {
             // Index 1 is read with at(), which throws when the tree has fewer than two
             // parameters.
             const auto cutoff = context.parameterTree()->parameters().at(1);
             return QVariantMap{
                 {QStringLiteral("baseColorNames"),
                  themeProperties(QMetaType::QColor, "parameterTitle", "touchedControl")},
                 {QStringLiteral("derivedColorNames"),
                  themeProperties(QMetaType::QColor, "touchedControl")},
                 {QStringLiteral("fontNames"),
                  themeProperties(QMetaType::QFont, "controlTitleFont")},
                 {QStringLiteral("symbolNames"), symbolNames()},
                 {QStringLiteral("sampleText"),
                  cutoff->displayName() + QStringLiteral(" ") + cutoff->stringFromValue()},
             };
         }},
    };
}

} // namespace vemo::screenshots
