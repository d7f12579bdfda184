#pragma once

#include "VemoLibrary/editors/midi/EuclidModuleViewModel.h"
#include "VemoLibrary/theme/Theme.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// Where the Euclid pattern display draws: the ring of steps inset by half a unit, one dot per
/// step clockwise from the top, and the ring around the step being played. Rectangles are in
/// the display's own coordinates; strokes are centred on their paths, so a stroked rectangle is
/// given grown by half its line width (a Rectangle's border lies inside it). Main thread only.
class EuclidPatternGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(
        EuclidModuleViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    /// The display's side (it is square).
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY measuresChanged)
    Q_PROPERTY(double unitLength READ unitLength WRITE setUnitLength NOTIFY measuresChanged)
    Q_PROPERTY(double thinLineThickness READ thinLineThickness WRITE setThinLineThickness NOTIFY
                   measuresChanged)
    Q_PROPERTY(double thickLineThickness READ thickLineThickness WRITE setThickLineThickness NOTIFY
                   measuresChanged)

    /// The outer circle, stroked with thinLineThickness.
    Q_PROPERTY(QRectF circleRect READ circleRect NOTIFY dotsChanged)
    /// One entry per drawn step: {x, y, size, kind}; kind 0 an outlined empty dot, 1 an outlined
    /// tinted dot, 2 a larger solid dot. Steps of value 3 are left out.
    Q_PROPERTY(QVariantList dots READ dots NOTIFY dotsChanged)
    /// Whether the current step lies in the pattern; the ring is drawn only then.
    Q_PROPERTY(bool isRingVisible READ isRingVisible NOTIFY ringChanged)
    /// The current step's ring, stroked with thickLineThickness.
    Q_PROPERTY(QRectF ringRect READ ringRect NOTIFY ringChanged)
    /// The window's theme, for the ring's colour.
    Q_PROPERTY(vemo::Theme* theme READ theme WRITE setTheme NOTIFY themeChanged)
    /// The ring's colour: see ringColor(const Theme&).
    Q_PROPERTY(QColor ringColor READ ringColor NOTIFY themeChanged)

public:
    /// One dot as drawn.
    struct Dot {
        QRectF box;
        int kind = 0;
    };

    explicit EuclidPatternGeometry(QObject* parent = nullptr) : QObject(parent) {}

    EuclidModuleViewModel* viewModel() const { return model; }
    void setViewModel(EuclidModuleViewModel* viewModel);
    double size() const { return side; }
    void setSize(double size);
    double unitLength() const { return u; }
    void setUnitLength(double unitLength);
    double thinLineThickness() const { return thin; }
    void setThinLineThickness(double thickness);
    double thickLineThickness() const { return thick; }
    void setThickLineThickness(double thickness);

    QRectF circleRect() const;
    QVariantList dots() const;
    bool isRingVisible() const;
    QRectF ringRect() const;
    Theme* theme() const { return themeObject; }
    void setTheme(Theme* theme);
    QColor ringColor() const;
    /// The colour that stands out most on the editor's background: white on a dark background,
    /// black on a light one. It sets the ring apart from the tinted dot of a step with a note in
    /// every built-in theme, where the value colour of the theme merges with the tint in some
    /// (White, Vemo 2).
    static QColor ringColor(const Theme& theme);

    /// The dots of a pattern drawn in a display of these measures.
    static std::vector<Dot> dotsOf(const EuclidPattern& pattern, double size, double unitLength,
                                   double thinLineThickness);
    /// The dot box of step `step` of `numberOfSteps` (0.75 u square on the ring).
    static QRectF dotBox(int32_t step, int32_t numberOfSteps, double size, double unitLength);

Q_SIGNALS:
    void viewModelChanged();
    void measuresChanged();
    void dotsChanged();
    void ringChanged();
    void themeChanged();

private:
    EuclidPattern pattern() const { return model ? model->pattern() : EuclidPattern{}; }
    void setMeasure(double& measure, double value);

    QPointer<EuclidModuleViewModel> model;
    QPointer<Theme> themeObject;
    QMetaObject::Connection themeConnection;
    double side = 0.0;
    double u = 16.0;
    double thin = 1.0;
    double thick = 2.0;
};

} // namespace vemo
