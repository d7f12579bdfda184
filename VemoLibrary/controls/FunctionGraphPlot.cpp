/*
 * Maps a view model's sampled curve into item coordinates and splits it into runs wherever a value
 * is not finite. It then renders the runs either as a triangle mesh with faded edges or as a
 * painted image. Every layout setter funnels into relayout(), which resizes the item, tells the
 * view model how many samples to take and rebuilds the line. Setters that change only the stroke's
 * look schedule a repaint and nothing more. rebuildLine() fits the y domain before it maps any
 * point, because map() reads that domain.
 */
#include "VemoLibrary/controls/FunctionGraphPlot.h"

#include "VemoLibrary/controls/AssignFinite.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>

namespace vemo {

FunctionGraphPlot::FunctionGraphPlot(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    // Sets the implicit size (the margins alone, at width 0) from construction onwards. With no
    // model yet, nothing is sampled.
    relayout();
}

void FunctionGraphPlot::setViewModel(FunctionGraphViewModelBase* viewModel) {
    if (viewModel == model) return;
    model = viewModel;
    Q_EMIT viewModelChanged();
    // The new model must learn its sample count before its points are read.
    followPixelCount();
    rebuildLine();
}

void FunctionGraphPlot::setPlotWidth(double width) {
    if (assignFinite(width_, width)) relayout();
}

void FunctionGraphPlot::setPlotHeight(double height) {
    if (assignFinite(height_, height)) relayout();
}

void FunctionGraphPlot::setYMinimum(double y) {
    if (assignFinite(yLower, y)) relayout();
}

void FunctionGraphPlot::setYMaximum(double y) {
    if (assignFinite(yUpper, y)) relayout();
}

void FunctionGraphPlot::setAutomaticYDomain(bool automaticYDomain) {
    if (automaticYDomain == automatic) return;
    automatic = automaticYDomain;
    relayout();
}

void FunctionGraphPlot::setPadded(bool padded) {
    if (padded == isPadded) return;
    isPadded = padded;
    relayout();
}

void FunctionGraphPlot::setLineWidth(double width) {
    // The line width sets the margin and therefore the item's size, so it needs a full relayout,
    // not just a repaint.
    if (assignFinite(style.lineWidth, width)) relayout();
}

void FunctionGraphPlot::setCapStyle(Qt::PenCapStyle cap) {
    if (cap == style.cap) return;
    style.cap = cap;
    Q_EMIT styleChanged();
    // Cap and join affect only how the stroke is drawn, not the layout, so a repaint is enough.
    update();
}

void FunctionGraphPlot::setJoinStyle(Qt::PenJoinStyle join) {
    if (join == style.join) return;
    style.join = join;
    Q_EMIT styleChanged();
    update();
}

void FunctionGraphPlot::setMiterLimit(double limit) {
    if (!assignFinite(style.miterLimit, limit)) return;
    Q_EMIT styleChanged();
    update();
}

void FunctionGraphPlot::setDashPattern(const QList<qreal>& pattern) {
    if (pattern == style.dashPattern) return;
    style.dashPattern = pattern;
    Q_EMIT styleChanged();
    update();
}

void FunctionGraphPlot::setDashPhase(double phase) {
    if (!assignFinite(style.dashPhase, phase)) return;
    Q_EMIT styleChanged();
    update();
}

void FunctionGraphPlot::setColor(const QColor& color) {
    if (color == lineColor) return;
    lineColor = color;
    Q_EMIT styleChanged();
    update();
}

void FunctionGraphPlot::setSamplesPerPoint(double samples) {
    // Negative, NaN and infinite densities are rejected. Zero is accepted and means one sample per
    // device pixel.
    if (samples == sampleDensity || !std::isfinite(samples) || samples < 0.0) return;
    sampleDensity = samples;
    Q_EMIT layoutChanged();
    followPixelCount();
    rebuildLine();
}

void FunctionGraphPlot::relayout() {
    // For example, a 200 × 100 plot with line width 2, padded, gets an implicit size of 204 × 104.
    setImplicitSize(width_ + 2.0 * margin(), height_ + 2.0 * margin());
    Q_EMIT layoutChanged();
    followPixelCount();
    rebuildLine();
}

void FunctionGraphPlot::followPixelCount() {
    // With no model, or a width that is not positive (NaN included, through the negated
    // comparison), no count is sent.
    if (!model || !(width_ > 0)) return;
    // For example, width 200 at density 0 in a window with pixel ratio 2 asks for 400 samples; a
    // density of 1.5 asks for 300.
    const double ratio = sampleDensity > 0.0   ? sampleDensity
                         : window() != nullptr ? window()->effectiveDevicePixelRatio()
                                               : 1.0;
    model->setPixelCount(width_ * ratio);
}

void FunctionGraphPlot::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // A new window or screen can change the pixel ratio that the default density depends on. The
    // next advance() draws with the new count.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) followPixelCount();
}

QPointF FunctionGraphPlot::map(double x, double y) const {
    // Halves, so that a domain as wide as the doubles themselves does not overflow.
    const double span = 0.5 * domainUpper - 0.5 * domainLower;
    // A zero span (equal bounds, or a flat automatic frame) puts every y halfway up. For example,
    // a domain of 0 to 10, y = 2.5, a plot 100 high and a margin of 2 give fromTop 0.75 and an
    // item y of 77.
    const double fromTop = span != 0 ? (0.5 * domainUpper - 0.5 * y) / span : 0.5;
    return {margin() + x * width_, margin() + fromTop * height_};
}

void FunctionGraphPlot::fitDomain() {
    // The fixed bounds are the starting point, and they stay in place when automatic fitting finds
    // no finite point.
    domainLower = yLower;
    domainUpper = yUpper;
    if (!automatic) return;
    bool found = false;
    if (model) {
        for (const FunctionGraphViewModelBase::Point& point : model->points()) {
            if (!std::isfinite(point.y)) continue;
            // The first finite point sets both bounds, so the fixed bounds never widen the
            // automatic domain.
            domainLower = found ? std::min(domainLower, point.y) : point.y;
            domainUpper = found ? std::max(domainUpper, point.y) : point.y;
            found = true;
        }
    }
}

void FunctionGraphPlot::advance() {
    // Without a model the line is still rebuilt, and comes out empty.
    if (model) model->update();
    rebuildLine();
}

void FunctionGraphPlot::rebuildLine() {
    runs.clear();
    fitDomain();
    if (model) {
        std::vector<QPointF> run;
        for (const FunctionGraphViewModelBase::Point& point : model->points()) {
            const QPointF mapped = map(point.x, point.y);
            // A finite y can still map to a non-finite position, for instance over a tiny nonzero
            // span. Such a point breaks the line just as a non-finite y does.
            if (std::isfinite(point.y) && std::isfinite(mapped.y())) {
                run.push_back(mapped);
            } else if (!run.empty()) {
                runs.push_back(std::move(run));
                run.clear();
            }
        }
        // The last run has no break after it, so it is flushed here.
        if (!run.empty()) runs.push_back(std::move(run));
    }
    update();
}

QList<QPointF> FunctionGraphPlot::linePoints() const {
    QList<QPointF> points;
    // Joining the runs loses the breaks between them.
    for (const auto& run : runs) points.append(QList<QPointF>(run.begin(), run.end()));
    return points;
}

QSGNode* FunctionGraphPlot::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    // The graphics interface of a window never changes, so an old node is always of the kind
    // made here before.
    const bool software = window() != nullptr && window()->rendererInterface()->graphicsApi() ==
                                                     QSGRendererInterface::Software;
    return software ? paintedNode(oldNode) : meshNode(oldNode);
}

QSGNode* FunctionGraphPlot::paintedNode(QSGNode* oldNode) {
    auto* node = static_cast<QSGImageNode*>(oldNode);
    const double ratio = window()->effectiveDevicePixelRatio();
    // Unpadded, a line at the plot's edge reaches half a line width past the item: the picture
    // takes it in.
    const double overhang = style.lineWidth - margin();
    // For example, with line width 2, padded, the overhang is 0 and the picture covers exactly the
    // item. Unpadded, the overhang is 2 and the picture reaches 2 points past every edge.
    const QRectF area(-overhang, -overhang, width() + 2 * overhang, height() + 2 * overhang);
    const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio)),
                       static_cast<int>(std::ceil(area.height() * ratio)));
    // An item of zero area gets no node: the old node is deleted here and nullptr is returned in
    // its place.
    if (pixels.isEmpty()) {
        delete node;
        return nullptr;
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // A line of zero width or full transparency leaves the image clear, but the node is still
    // updated.
    if (style.lineWidth > 0 && lineColor.alpha() > 0) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(overhang, overhang);
        painter.setPen(strokePen(style, lineColor));
        QPainterPath path;
        for (const auto& run : runs) {
            path.moveTo(run.front());
            for (std::size_t i = 1; i < run.size(); ++i) path.lineTo(run[i]);
            // A lone point becomes a zero-length segment, so the pen's cap can mark it.
            if (run.size() == 1) path.lineTo(run.front());
        }
        painter.drawPath(path);
    }
    if (node == nullptr) {
        node = window()->createImageNode();
        // The node is given ownership of the textures handed to it below.
        node->setOwnsTexture(true);
    }
    // The image is repainted from scratch on every update, so a new texture is made each time.
    node->setTexture(window()->createTextureFromImage(image));
    node->setRect(area);
    return node;
}

QSGNode* FunctionGraphPlot::meshNode(QSGNode* oldNode) {
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    if (node == nullptr) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                                         QSGGeometry::UnsignedIntType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    // Edges fade over half a device pixel on each side.
    const double ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    // For example, a device pixel ratio of 2 gives a fade 0.25 points wide.
    const StrokeMesh mesh = strokePolylines(runs, style, 0.5 / ratio);
    QSGGeometry* geometry = node->geometry();
    geometry->allocate(static_cast<int>(mesh.vertices.size()),
                       static_cast<int>(mesh.indices.size()));
    const QColor rgb = lineColor.toRgb();
    QSGGeometry::ColoredPoint2D* vertices = geometry->vertexDataAsColoredPoint2D();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const StrokeMesh::Vertex& v = mesh.vertices[i];
        // Premultiplied, as the material expects.
        const float alpha = rgb.alphaF() * v.coverage;
        const auto channel = [alpha](float c) {
            // For example, opaque red at coverage 0.5 gives red and alpha channels of lround(0.5 ×
            // 255) = 128.
            return static_cast<unsigned char>(std::lround(c * alpha * 255.0f));
        };
        vertices[i].set(v.x, v.y, channel(rgb.redF()), channel(rgb.greenF()), channel(rgb.blueF()),
                        channel(1.0f));
    }
    std::copy(mesh.indices.begin(), mesh.indices.end(), geometry->indexDataAsUInt());
    // Marks the geometry dirty so the renderer takes up the reallocated vertices and indices.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace vemo
