#pragma once

#include "VemoLibrary/editors/audio/VPSOscillatorGraphModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QPolygonF>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The dashed line over the VPS Oscillator's waveform: how the sinusoid's phase is bent, over
/// the cycle the waveform shows. The bend p → φ(p) runs in two straight pieces from (0, 0)
/// through the breakpoint (d, v) to (1, 1); the line starts at the record's phase on the left
/// and wraps back to phase 0 on its way right, the wrap a jump (a new run), not a line. Heights
/// are scaled by h = height / max(v, 1), so the breakpoint and the top of the phase (1) always
/// fit the plot. Redrawn from each frame the graph model pulls.
class VPSOscillatorPhaseLine : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::VPSOscillatorGraphModel* viewModel READ viewModel WRITE setViewModel NOTIFY
                   viewModelChanged)
    /// The plot's size in points.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY layoutChanged)
    /// Where the plot's top left corner lies in the item that draws the runs (both axes).
    Q_PROPERTY(double inset READ inset WRITE setInset NOTIFY layoutChanged)
    /// The line's runs in the drawing item, y down; none without a record.
    Q_PROPERTY(QList<QPolygonF> runs READ runs NOTIFY runsChanged)

public:
    explicit VPSOscillatorPhaseLine(QObject* parent = nullptr);

    VPSOscillatorGraphModel* viewModel() const { return model; }
    void setViewModel(VPSOscillatorGraphModel* viewModel);
    double width() const { return plotWidth; }
    void setWidth(double width);
    double height() const { return plotHeight; }
    void setHeight(double height);
    double inset() const { return plotInset; }
    void setInset(double inset);
    const QList<QPolygonF>& runs() const { return lines; }

    /// The line's runs in a plot of that size, origin at its top left, y down. None when a
    /// value is not finite or d is not strictly between 0 and 1; a run that would have no
    /// length (the wrap at the very end of the cycle) is left out.
    static QList<QPolygonF> lineRuns(const VPSOscillatorModuleData& data, double width,
                                     double height);

Q_SIGNALS:
    void viewModelChanged();
    void layoutChanged();
    void runsChanged();

private:
    void rebuild();

    QPointer<VPSOscillatorGraphModel> model;
    QMetaObject::Connection frames;
    double plotWidth = 0.0;
    double plotHeight = 0.0;
    double plotInset = 0.0;
    QList<QPolygonF> lines;
};

} // namespace vemo
