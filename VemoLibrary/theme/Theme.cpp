/*
 * Implements the Theme object: persisted theme and zoom choices, the five base colours with their
 * derived colours and scheme, measures, fonts, a palette, and pasteboard copy and paste of the
 * base colours. Nearly every mutator calls announceChange(), which emits changed() at once or,
 * inside a ChangeBatch, only when the outermost batch ends. setBaseColor() keeps each VemoColor
 * and its QColor form side by side, and with the custom theme selected it persists the colour and
 * recomputes the scheme and derived colours. animateColorChange() snapshots the drawn colours,
 * applies the change, then lets a QVariantAnimation advance colorProgress, which drawn() uses to
 * blend old into new.
 */
#include "VemoLibrary/theme/Theme.h"

#include "VemoLibrary/model/Pasteboard.h"
#include "VemoLibrary/theme/InterfaceFonts.h"
#include "VemoLibrary/theme/ViewEnvironment.h"

#include <QQmlEngine>
#include <QVariantAnimation>

namespace vemo {

namespace {

// Each custom colour is stored under this prefix plus its name, e.g. the prefix followed by
// "Background".
const QString customKeyPrefix = QStringLiteral("ColorSettings.Theme.Custom.");

/// The custom theme starts as the White theme.
UserSetting<QString> customColorSetting(const char* name, Theme::BaseColor which) {
    // The default text is the White theme's entry at the base colour's position in BaseColor
    // order.
    return {customKeyPrefix + QLatin1String(name),
            (*builtInColors(ThemeColors::white))[static_cast<size_t>(which)]};
}

/// One row of the derived colours: the top colour laid with the opacity over the base.
struct Mix {
    Theme::DerivedColor result;
    // Share of the top colour, from 0 to 1, passed as mixColor's first argument.
    double opacity;
};

} // namespace

// Batches nest, as constructor, then applySelectedTheme(), then setBaseColor() reach depth 3. Only
// the batch that brings the depth back to 0 emits, and only if some announceChange() ran
// meanwhile, so a whole operation sends at most one changed().
Theme::ChangeBatch::~ChangeBatch() {
    if (--theme.batchDepth == 0 && theme.changePending) {
        theme.changePending = false;
        Q_EMIT theme.changed();
    }
}

// The five settings must stay in BaseColor order, because customSetting() indexes this array by
// the enum's value.
Theme::Theme(QObject* parent)
    : QObject(parent), customColors{
                           customColorSetting("ParameterTitle", BaseColor::parameterTitle),
                           customColorSetting("ParameterValue", BaseColor::parameterValue),
                           customColorSetting("ControlForeground", BaseColor::controlForeground),
                           customColorSetting("ControlBackground", BaseColor::controlBackground),
                           customColorSetting("Background", BaseColor::background)} {
    // applySelectedTheme() starts each colour from its current value and keeps it when a text does
    // not parse, so an unreadable stored text leaves white here.
    baseColors.fill(VemoColor::white);
    derivedColors.fill(VemoColor::white);
    drawnBase.fill(VemoColor::white.toQColor());
    drawnDerived.fill(VemoColor::white.toQColor());
    // Collapses the many announcements of the first theme and measure pass into a single
    // changed().
    const ChangeBatch batch(*this);
    applySelectedTheme();
    updateLayoutMetrics();
}

// QML singleton factory: returns the engine's Theme from ViewEnvironment; the script engine is not
// used.
Theme* Theme::create(QQmlEngine* engine, QJSEngine*) {
    return ViewEnvironment::singleton<Theme>(engine, &ViewEnvironment::theme, "Theme");
}

void Theme::announceChange() {
    // Inside a batch the notice is only recorded; the outermost ChangeBatch destructor sends it.
    if (batchDepth > 0) {
        changePending = true;
        return;
    }
    Q_EMIT changed();
}

ThemeColors Theme::selectedTheme() {
    return selectedThemeSetting.wrappedValue();
}

// Stores the choice and announces it; colours stay as they are until applySelectedTheme() runs.
void Theme::setSelectedTheme(ThemeColors theme) {
    selectedThemeSetting.setWrappedValue(theme);
    announceChange();
}

ScreenZoom Theme::selectedZoom() {
    return selectedZoomSetting.wrappedValue();
}

void Theme::setSelectedZoom(ScreenZoom zoom) {
    selectedZoomSetting.setWrappedValue(zoom);
    announceChange();
}

void Theme::setSelectedThemeName(const QString& name) {
    // An unknown name yields nothing from themeColors() and is ignored.
    if (const auto theme = themeColors(name)) setSelectedTheme(*theme);
}

void Theme::setSelectedZoomValue(int percentage) {
    // Only percentages that screenZoom() accepts are applied; others are ignored.
    if (const auto zoom = screenZoom(percentage)) setSelectedZoom(*zoom);
}

void Theme::setBaseColor(BaseColor which, const VemoColor& color) {
    // The batch merges this announcement with those from storeCustomColor()'s recomputation into
    // one changed().
    const ChangeBatch batch(*this);
    const auto index = static_cast<size_t>(which);
    baseColors[index] = color;
    drawnBase[index] = color.toQColor();
    announceChange();
    storeCustomColor(which);
}

// With a built-in theme selected nothing is stored, and the scheme and derived colours keep their
// values until applySelectedTheme() or the update methods run.
void Theme::storeCustomColor(BaseColor which) {
    if (selectedTheme() != ThemeColors::custom) return;
    // The stored digits are the colour's own value: they are rewritten only when the colour
    // differs from what they say (or they say nothing readable), never just because the theme
    // was applied again.
    UserSetting<QString>& setting = customSetting(which);
    const QString digits = baseColor(which).rawValue();
    const auto stored = VemoColor::fromRawValue(setting.wrappedValue());
    if (!stored || stored->rawValue() != digits) setting.setWrappedValue(digits);
    // Recomputed after every single colour, so views never see derived colours from the previous
    // base colours.
    updateColorScheme();
    updateDerivedColors();
}

void Theme::applySelectedTheme() {
    const ChangeBatch batch(*this);
    const ThemeColors theme = selectedTheme();
    // When builtInColors() gives nothing, the stored custom texts are read instead.
    const auto builtIn = builtInColors(theme);
    for (size_t i = 0; i < baseColorCount; ++i) {
        const auto which = static_cast<BaseColor>(i);
        const QString text = builtIn ? (*builtIn)[i] : customSetting(which).wrappedValue();
        // Starts from the current colour so that setRawValue() on an unreadable text leaves it
        // unchanged.
        VemoColor color = baseColor(which);
        color.setRawValue(text);
        setBaseColor(which, color);
    }
    // Repeated here because, with a built-in theme, setBaseColor() does not recompute them.
    updateColorScheme();
    updateDerivedColors();
}

void Theme::updateLayoutMetrics() {
    const ChangeBatch batch(*this);
    const double z = rawValue(selectedZoom()) / 100.0;
    const double u = 16.0 * z;
    // Fixed at 1; only the zoom scales the measures.
    measures.osScalingFactor = 1.0;
    measures.zoomScalingFactor = z;
    measures.unitLength = u;
    measures.touchTarget = 2.75 * u;
    measures.moduleHeight = 18.0 * u;
    measures.performViewMaximumWidth = 60.0 * u;
    measures.topBarHeight = 2.75 * u + 2.0;
    measures.presetSelectorWidth = 14.0 * u;
    measures.normalHandleWidth = 1.5 * u;
    measures.mediumHandleWidth = 0.5 * u;
    measures.smallHandleWidth = 0.375 * u;
    measures.commonCornerRadius = 0.5 * u;
    measures.thinLineThickness = 0.0625 * u;
    measures.thickLineThickness = 0.125 * u;
    announceChange();
}

void Theme::updateColorScheme() {
    const VemoColor& color = background();
    // A white background contrasts more with black, so it gives light; a black one gives dark.
    // Equal ratios give dark.
    scheme = color.contrastRatioWithBlack() > color.contrastRatioWithWhite() ? ColorScheme::light
                                                                             : ColorScheme::dark;
    announceChange();
}

void Theme::updateDerivedColors() {
    const VemoColor& foreground = controlForeground();
    const VemoColor& control = controlBackground();
    const VemoColor& window = background();
    // Writes both forms, so drawn() and derivedColor() always agree.
    const auto set = [this](DerivedColor which, const VemoColor& color) {
        const auto index = static_cast<size_t>(which);
        derivedColors[index] = color;
        drawnDerived[index] = color.toQColor();
    };
    static constexpr Mix foregroundOverControl[] = {
        {DerivedColor::touchedControl, 0.5},
        {DerivedColor::softTouchedControl, 0.75},
        {DerivedColor::highlightedControlBackground, 0.05},
        {DerivedColor::moduleBorder, 0.5},
        {DerivedColor::grid, 0.2},
        {DerivedColor::axis, 0.5},
        {DerivedColor::oscilloscope, 0.8},
        {DerivedColor::moduleContainerPowerToggleInner, 0.6},
    };
    // Each row lays the control foreground over the control background at the row's opacity, e.g.
    // grid is foreground at 0.2 over control.
    for (const Mix& mix : foregroundOverControl)
        set(mix.result, foreground.mixColor(mix.opacity, control));
    set(DerivedColor::loggerBackground, control.mixColor(0.4, window));
    set(DerivedColor::toolbarBackground, control.mixColor(0.5, window));
    set(DerivedColor::laneBackground, derivedColor(DerivedColor::toolbarBackground));
    set(DerivedColor::meterRed, VemoColor::red.mixColor(0.66, foreground));
    set(DerivedColor::musicalWhiteKey, foreground.mixColor(0.5, VemoColor::white));
    set(DerivedColor::musicalBlackKey, foreground.mixColor(0.5, VemoColor::black));
    // Announced by updateColorScheme(), which always runs just before.
}

// Reads drawn(), so during a colour move the palette follows the blended colours. BrightText and
// HighlightedText instead use contrasting colours of the target base colours.
QPalette Theme::controlsPalette() const {
    const bool light = scheme == ColorScheme::light;
    QPalette palette;
    const QColor window = drawn(BaseColor::background);
    const QColor control = drawn(BaseColor::controlBackground);
    const QColor foreground = drawn(BaseColor::controlForeground);
    const QColor title = drawn(BaseColor::parameterTitle);
    const QColor value = drawn(BaseColor::parameterValue);
    const QColor touched = drawn(DerivedColor::touchedControl);
    const QColor highlight = drawn(DerivedColor::highlightedControlBackground);
    // Shadow alpha is 64 of 255 on a light scheme and 160 on a dark one.
    const QColor shade = light ? QColor(0, 0, 0, 64) : QColor(0, 0, 0, 160);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, title);
        palette.setColor(group, QPalette::Base, control);
        palette.setColor(group, QPalette::AlternateBase, highlight);
        palette.setColor(group, QPalette::Text, value);
        palette.setColor(group, QPalette::PlaceholderText, touched);
        palette.setColor(group, QPalette::Button, control);
        palette.setColor(group, QPalette::ButtonText, foreground);
        palette.setColor(group, QPalette::BrightText, background().contrastingColor().toQColor());
        palette.setColor(group, QPalette::Highlight, foreground);
        palette.setColor(group, QPalette::HighlightedText,
                         controlForeground().contrastingColor().toQColor());
        palette.setColor(group, QPalette::ToolTipBase, control);
        palette.setColor(group, QPalette::ToolTipText, value);
        palette.setColor(group, QPalette::Light, highlight);
        palette.setColor(group, QPalette::Midlight, drawn(DerivedColor::grid));
        palette.setColor(group, QPalette::Mid, touched);
        palette.setColor(group, QPalette::Dark, drawn(DerivedColor::moduleBorder));
        palette.setColor(group, QPalette::Shadow, shade);
        palette.setColor(group, QPalette::Link, foreground);
        palette.setColor(group, QPalette::LinkVisited, value);
    }
    // Disabled controls keep their layout colours and fade their texts.
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    palette.setColor(QPalette::Disabled, QPalette::Base, control);
    palette.setColor(QPalette::Disabled, QPalette::Button, control);
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shade);
    // Each text-like disabled role is its active colour at half alpha, e.g. opaque 1.0 becomes
    // 0.5. Disabled roles not set here keep the default palette's values.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::Highlight, QPalette::PlaceholderText}) {
        QColor faded = palette.color(QPalette::Active, role);
        faded.setAlphaF(faded.alphaF() * 0.5f);
        palette.setColor(QPalette::Disabled, role, faded);
    }
    return palette;
}

QFont Theme::scaledFont(double points, QFont::Weight weight, bool monospaced) const {
    // E.g. 14 points at 125 % zoom asks for 17.5 points.
    return InterfaceFonts::font(points * zoomScalingFactor(), weight, monospaced);
}

// The family's default digits all have one width, so the fonts asked for with digits of one
// width need nothing more.
QFont Theme::controlTitleFont() const {
    return scaledFont(14, QFont::Medium);
}
QFont Theme::controlValueFont() const {
    return scaledFont(14, QFont::DemiBold);
}
QFont Theme::meterValueFont() const {
    return scaledFont(14, QFont::DemiBold);
}
QFont Theme::consoleTextFont() const {
    return scaledFont(14, QFont::Normal, true);
}
QFont Theme::voiceActivityNoteFont() const {
    return scaledFont(15, QFont::Medium);
}
QFont Theme::voiceActivityVelocityFont() const {
    return scaledFont(15, QFont::Medium);
}
QFont Theme::consoleHeaderTextFont() const {
    return scaledFont(15);
}
QFont Theme::pageSelectorTitleFont() const {
    return scaledFont(15);
}
QFont Theme::presetGroupNameFont() const {
    return scaledFont(16, QFont::DemiBold);
}
QFont Theme::moduleSidebarButtonSymbolFont() const {
    return scaledFont(16, QFont::DemiBold);
}
QFont Theme::extraModuleButtonTextFont() const {
    return scaledFont(16, QFont::Medium);
}
QFont Theme::triggerButtonTitleFont() const {
    return scaledFont(16);
}
QFont Theme::presetNameFont(bool isSelected) const {
    // Selected presets are DemiBold, others Normal, both at 16 points.
    return scaledFont(16, isSelected ? QFont::DemiBold : QFont::Normal);
}
QFont Theme::presetSelectorFont() const {
    return scaledFont(17);
}
QFont Theme::draggableModulationTargetSymbolFont() const {
    return scaledFont(17);
}
QFont Theme::presetSelectorDisclosureFont() const {
    return scaledFont(17, QFont::DemiBold);
}
QFont Theme::addButtonSymbolFont() const {
    return scaledFont(20);
}
QFont Theme::buttonSymbolFont() const {
    return scaledFont(24);
}

QString Theme::debugDescription() const {
    // Lists the target colours' digits, not the blended ones shown during a move.
    return QStringLiteral("- Color Theme -\nparameterTitle: ") + parameterTitle().rawValue() +
           QStringLiteral("\nparameterValue: ") + parameterValue().rawValue() +
           QStringLiteral("\ncontrolForeground: ") + controlForeground().rawValue() +
           QStringLiteral("\ncontrolBackground: ") + controlBackground().rawValue() +
           QStringLiteral("\nbackground: ") + background().rawValue() +
           QStringLiteral("\n---------------");
}

QString Theme::themeText() const {
    QStringList lines;
    // Lines follow BaseColor order, the same order pasteCurrentThemeFromPasteboard() assigns them
    // in. join() adds no trailing line break.
    for (const VemoColor& color : baseColors) lines.append(color.rawValue());
    return lines.join(u'\n');
}

QColor Theme::blend(const QColor& from, const QColor& to) const {
    const double t = colorProgress;
    // Straight per-channel interpolation in RGB, alpha included. Red from 0.2 to 0.8 at t = 0.25
    // gives 0.35; t = 0 gives `from` and t = 1 gives `to`.
    const auto mix = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

void Theme::animateColorChange(const AnimationCurve& curve, const std::function<void()>& change) {
    // What is shown now, mid-way through an earlier move included.
    std::array<QColor, baseColorCount> shownBase;
    std::array<QColor, derivedColorCount> shownDerived;
    // The snapshot must come before the old animation is deleted, because drawn() blends only
    // while colorAnimation is set.
    for (size_t i = 0; i < baseColorCount; ++i) shownBase[i] = drawn(static_cast<BaseColor>(i));
    for (size_t i = 0; i < derivedColorCount; ++i)
        shownDerived[i] = drawn(static_cast<DerivedColor>(i));
    // The old move is dropped at once; the new one starts from the snapshot, so the colours do not
    // jump.
    delete colorAnimation;
    colorAnimation = nullptr;

    // change() and the start of the move announce as one changed().
    const ChangeBatch batch(*this);
    change();
    // With no duration the colours switch at once; the batch still announces the change.
    if (curve.duration() <= 0) return;
    movingFromBase = shownBase;
    movingFromDerived = shownDerived;
    colorProgress = 0.0;
    colorAnimation = new QVariantAnimation(this);
    colorAnimation->setDuration(curve.durationMilliseconds());
    colorAnimation->setEasingCurve(curve.easingCurve());
    colorAnimation->setStartValue(0.0);
    colorAnimation->setEndValue(1.0);
    // Captured by value, so the finished handler can tell whether it still belongs to the current
    // move.
    QVariantAnimation* animation = colorAnimation;
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        colorProgress = value.toDouble();
        announceChange();
    });
    connect(animation, &QVariantAnimation::finished, this, [this, animation] {
        // A move already replaced by a newer one must not clear the newer one's state.
        if (colorAnimation != animation) return;
        colorAnimation = nullptr;
        // Leaves progress at its resting value; with colorAnimation null, drawn() returns the
        // targets directly.
        colorProgress = 1.0;
        animation->deleteLater();
        announceChange();
    });
    colorAnimation->start();
    // Announces the start; at progress 0 views still show the old colours.
    announceChange();
}

void Theme::copyCurrentThemeAsTextToPasteboard() {
    setPasteboardString(themeText());
}

void Theme::pasteCurrentThemeFromPasteboard() {
    // Nothing readable on the pasteboard leaves the theme unchanged.
    const auto text = pasteboardString();
    if (!text) return;
    // Every single blank or line break parts two pieces, so two in a row (a blank line, or a
    // carriage return before a line feed) make an empty piece and the count goes wrong.
    QStringList pieces(QString{});
    // trimmed() drops leading and trailing whitespace, so a final line break adds no empty piece.
    for (const QChar c : text->trimmed()) {
        if (c.isSpace())
            pieces.append(QString{});
        else
            pieces.last().append(c);
    }
    // E.g. five digit groups on five lines pass; "a b c d" or a blank line between colours fails
    // and changes nothing.
    if (pieces.size() != static_cast<qsizetype>(baseColorCount)) return;
    // Merges the five setBaseColor() calls into one changed().
    const ChangeBatch batch(*this);
    for (size_t i = 0; i < baseColorCount; ++i) {
        const auto which = static_cast<BaseColor>(i);
        const auto color = VemoColor::fromRawValue(pieces[static_cast<qsizetype>(i)].trimmed());
        // A piece that does not parse keeps that colour's current value; the other pieces are
        // still applied.
        setBaseColor(which, color.value_or(baseColor(which)));
    }
}

} // namespace vemo
