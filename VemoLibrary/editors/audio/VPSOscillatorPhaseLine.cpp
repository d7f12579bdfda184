/*
 * Turns the latest VPS Oscillator record into the polylines of the dashed phase line for QML. The
 * model, width, height and inset setters rebuild after each accepted change, and so does every
 * recordChanged from the model. A rebuild runs the static lineRuns on the current record and
 * shifts the runs by the inset. It signals only when the result differs.
 */
#include "VemoLibrary/editors/audio/VPSOscillatorPhaseLine.h"

#include "VemoLibrary/controls/AssignFinite.h"

#include <algorithm>
#include <cmath>

namespace vemo {

VPSOscillatorPhaseLine::VPSOscillatorPhaseLine(QObject* parent) : QObject(parent) {}

void VPSOscillatorPhaseLine::setViewModel(VPSOscillatorGraphModel* viewModel) {
    if (viewModel == model) return;
    // Drops the old model's connection before switching, so frames from a former model no longer
    // rebuild this line.
    disconnect(frames);
    model = viewModel;
    if (model)
        frames = connect(model, &VPSOscillatorGraphModel::recordChanged, this,
                         &VPSOscillatorPhaseLine::rebuild);
    Q_EMIT viewModelChanged();
    rebuild();
}

void VPSOscillatorPhaseLine::setWidth(double width) {
    // Whether the value is taken is decided by assignFinite; when it is not, nothing is signalled
    // or rebuilt.
    if (!assignFinite(plotWidth, width)) return;
    Q_EMIT layoutChanged();
    rebuild();
}

void VPSOscillatorPhaseLine::setHeight(double height) {
    if (!assignFinite(plotHeight, height)) return;
    Q_EMIT layoutChanged();
    rebuild();
}

void VPSOscillatorPhaseLine::setInset(double inset) {
    if (!assignFinite(plotInset, inset)) return;
    Q_EMIT layoutChanged();
    rebuild();
}

QList<QPolygonF> VPSOscillatorPhaseLine::lineRuns(const VPSOscillatorModuleData& data, double width,
                                                  double height) {
    const double d = data.d;
    const double v = data.v;
    if (!std::isfinite(data.phase) || !std::isfinite(v) || !std::isfinite(width) ||
        !std::isfinite(height) || !(d > 0.0 && d < 1.0))
        return {};
    // Only the fractional part of the phase counts: 1.25 and -0.75 both become 0.25.
    const double ph = data.phase - std::floor(data.phase);
    // With v = 1.5 and height 90, h = 60: the breakpoint is drawn at 90 and the top of the cycle
    // at 60.
    const double h = height / std::max(v, 1.0);
    const auto bent = [d, v](double p) {
        return p < d ? p * v / d : v + (p - d) * (1.0 - v) / (1.0 - d);
    };
    // Heights are measured up from the bottom edge.
    const auto at = [height](double x, double y) { return QPointF(x, height - y); };
    const double y0 = bent(ph) * h;
    const double wrap = (1.0 - ph) * width;
    QList<QPolygonF> runs;
    // Past the breakpoint, the first run climbs straight to the wrap and the breakpoint falls in
    // the second run. For example, d = 0.5, ph = 0.75 and width 100 put the wrap at x = 25 and the
    // breakpoint at x = 75.
    if (ph >= d) {
        runs = {QPolygonF{at(0, y0), at(wrap, h)},
                QPolygonF{at(wrap, 0), at((1.0 - ph + d) * width, v * h), at(width, y0)}};
    } else {
        runs = {QPolygonF{at(0, y0), at((d - ph) * width, v * h), at(wrap, h)},
                QPolygonF{at(wrap, 0), at(width, y0)}};
    }
    // With ph = 0 the wrap lies at x = width and y0 is 0, so the second run is a single repeated
    // point and is dropped here.
    runs.removeIf([](const QPolygonF& run) {
        return std::all_of(run.begin(), run.end(), [&](QPointF p) { return p == run.front(); });
    });
    return runs;
}

void VPSOscillatorPhaseLine::rebuild() {
    QList<QPolygonF> next;
    if (model && model->record()) {
        next = lineRuns(*model->record(), plotWidth, plotHeight);
        for (QPolygonF& run : next) run.translate(plotInset, plotInset);
    }
    // Unchanged runs emit nothing.
    if (next == lines) return;
    lines = std::move(next);
    Q_EMIT runsChanged();
}

} // namespace vemo
