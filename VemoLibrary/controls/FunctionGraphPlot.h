#pragma once

#include "VemoLibrary/controls/FunctionGraphViewModelBase.h"
#include "VemoLibrary/controls/PolylineStroke.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <utility>
#include <vector>

namespace vemo {

/// The line of a function graph: the points of its view model's last frame, x from 0 at the
/// left to 1 at the right of a plot `plotWidth` wide, y over the domain from its lower bound at
/// the bottom to its upper bound at the top of a plot `plotHeight` high, stroked in a style and
/// colour. The domain is fixed (yMinimum to yMaximum) or, with `automaticYDomain`, spans the
/// finite points of each frame (a flat line lies in the middle). The item is padded by one line
/// width on every side, so a line at the edge of the domain stays inside it: it measures
/// plotWidth + 2 line widths by plotHeight + 2 line widths; unpadded it is the plot, and a line
/// at the edge lies half outside it (drawn, not clipped). Points whose y is not finite are
/// skipped (the line breaks there); a y outside a fixed domain is drawn where it falls,
/// unclipped.
///
/// It samples once per device pixel of its plot width, or `samplesPerPoint` times per point when
/// that is set: it sets the view model's pixelCount whenever the width, the density, the view
/// model or the window's pixel ratio changes. Each advance() pulls
/// one frame from the view model and redraws: the view calls it on every display frame.
///
/// Drawn as triangles with faded edges by the scene graph, or through a painter where the scene
/// graph draws in software.
class FunctionGraphPlot : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::FunctionGraphViewModelBase* viewModel READ viewModel WRITE setViewModel NOTIFY
                   viewModelChanged)
    Q_PROPERTY(double plotWidth READ plotWidth WRITE setPlotWidth NOTIFY layoutChanged)
    Q_PROPERTY(double plotHeight READ plotHeight WRITE setPlotHeight NOTIFY layoutChanged)
    /// The y domain, fixed: a y of yMinimum sits at the bottom of the plot, yMaximum at the top.
    Q_PROPERTY(double yMinimum READ yMinimum WRITE setYMinimum NOTIFY layoutChanged)
    Q_PROPERTY(double yMaximum READ yMaximum WRITE setYMaximum NOTIFY layoutChanged)
    /// The y domain follows the finite points of each frame; yMinimum and yMaximum are ignored.
    Q_PROPERTY(
        bool automaticYDomain READ automaticYDomain WRITE setAutomaticYDomain NOTIFY layoutChanged)
    /// One line width of margin around the plot (the default); false: the item is the plot.
    Q_PROPERTY(bool padded READ padded WRITE setPadded NOTIFY layoutChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY layoutChanged)
    Q_PROPERTY(Qt::PenCapStyle capStyle READ capStyle WRITE setCapStyle NOTIFY styleChanged)
    Q_PROPERTY(Qt::PenJoinStyle joinStyle READ joinStyle WRITE setJoinStyle NOTIFY styleChanged)
    Q_PROPERTY(double miterLimit READ miterLimit WRITE setMiterLimit NOTIFY styleChanged)
    /// Alternating on and off lengths in points; empty for a solid line.
    Q_PROPERTY(QList<qreal> dashPattern READ dashPattern WRITE setDashPattern NOTIFY styleChanged)
    Q_PROPERTY(double dashPhase READ dashPhase WRITE setDashPhase NOTIFY styleChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    /// Samples per point of plot width; 0 (the default) samples once per device pixel.
    Q_PROPERTY(
        double samplesPerPoint READ samplesPerPoint WRITE setSamplesPerPoint NOTIFY layoutChanged)

public:
    explicit FunctionGraphPlot(QQuickItem* parent = nullptr);

    FunctionGraphViewModelBase* viewModel() const { return model; }
    void setViewModel(FunctionGraphViewModelBase* viewModel);
    double plotWidth() const { return width_; }
    void setPlotWidth(double width);
    double plotHeight() const { return height_; }
    void setPlotHeight(double height);
    double yMinimum() const { return yLower; }
    void setYMinimum(double y);
    double yMaximum() const { return yUpper; }
    void setYMaximum(double y);
    bool automaticYDomain() const { return automatic; }
    void setAutomaticYDomain(bool automaticYDomain);
    bool padded() const { return isPadded; }
    void setPadded(bool padded);
    double lineWidth() const { return style.lineWidth; }
    void setLineWidth(double width);
    Qt::PenCapStyle capStyle() const { return style.cap; }
    void setCapStyle(Qt::PenCapStyle cap);
    Qt::PenJoinStyle joinStyle() const { return style.join; }
    void setJoinStyle(Qt::PenJoinStyle join);
    double miterLimit() const { return style.miterLimit; }
    void setMiterLimit(double limit);
    const QList<qreal>& dashPattern() const { return style.dashPattern; }
    void setDashPattern(const QList<qreal>& pattern);
    double dashPhase() const { return style.dashPhase; }
    void setDashPhase(double phase);
    const QColor& color() const { return lineColor; }
    void setColor(const QColor& color);
    double samplesPerPoint() const { return sampleDensity; }
    void setSamplesPerPoint(double samples);

    /// One frame: the view model evaluates its curve, and the line is drawn anew.
    Q_INVOKABLE void advance();
    /// The line as last drawn, in the item's coordinates: one run of points per unbroken
    /// stretch of finite values.
    const std::vector<std::vector<QPointF>>& lineRuns() const { return runs; }
    /// Every drawn point, runs joined, for views and tests.
    Q_INVOKABLE QList<QPointF> linePoints() const;
    /// Where a graph point (x 0...1, y in the domain) lands in the item.
    QPointF map(double x, double y) const;
    /// The domain of the last frame: the fixed one, or the span of its finite points.
    std::pair<double, double> yDomain() const { return {domainLower, domainUpper}; }

Q_SIGNALS:
    void viewModelChanged();
    void layoutChanged();
    void styleChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void relayout();
    void followPixelCount();
    void rebuildLine();
    void fitDomain();
    /// Space around the plot in the item.
    double margin() const { return isPadded ? style.lineWidth : 0.0; }
    QSGNode* paintedNode(QSGNode* oldNode);
    QSGNode* meshNode(QSGNode* oldNode);

    QPointer<FunctionGraphViewModelBase> model;
    double width_ = 0.0;
    double height_ = 0.0;
    double yLower = 0.0;
    double yUpper = 1.0;
    bool automatic = false;
    bool isPadded = true;
    double domainLower = 0.0;
    double domainUpper = 1.0;
    StrokeStyle style;
    QColor lineColor{Qt::black};
    double sampleDensity = 0.0;
    std::vector<std::vector<QPointF>> runs;
};

} // namespace vemo
