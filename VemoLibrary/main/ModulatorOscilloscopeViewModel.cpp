/*
 * Keeps the latest sampleCount modulator values in a ring and exposes them as a polyline and an
 * end dot. Samples come from a SampleSource; the module constructor builds one that reads the
 * adapter's metadata record 0 as a double. getData drains the source until it yields nothing and
 * emits traceChanged only if something arrived. Bipolar values are mapped from −1…1 to 0…1 before
 * storing.
 */
#include "VemoLibrary/main/ModulatorOscilloscopeViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/engine/ModuleAdapter.h"

#include <cmath>

namespace vemo {

ModulatorOscilloscopeViewModel::ModulatorOscilloscopeViewModel(std::shared_ptr<VemoModule> module,
                                                               bool isBipolar, QObject* parent)
    : ModulatorOscilloscopeViewModel(
          [adapter = module ? module->adapter() : nullptr]() -> std::optional<double> {
              // A null adapter or null record ends the current drain in getData.
              const void* record = adapter ? adapter->pullMetadataWithID(0) : nullptr;
              if (record == nullptr) return std::nullopt;
              return *static_cast<const double*>(record);
          },
          isBipolar, parent) {}

ModulatorOscilloscopeViewModel::ModulatorOscilloscopeViewModel(SampleSource sampleSource,
                                                               bool isBipolar, QObject* parent)
    : QObject(parent), source(std::move(sampleSource)), bipolar(isBipolar),
      ring(sampleCount, isBipolar ? 0.5 : 0.0) {}

int ModulatorOscilloscopeViewModel::getData() {
    const int64_t before = counter;
    // A null source skips the loop, leaving counter unchanged and emitting nothing.
    while (source) {
        const std::optional<double> sample = source();
        if (!sample) break;
        // Bipolar example: −1 stores 0, 0 stores 0.5, and 1 stores 1.
        ring.append(bipolar ? 0.5 + 0.5 * *sample : *sample);
        ++counter;
    }
    if (counter != before) Q_EMIT traceChanged();
    return pullCounter();
}

void ModulatorOscilloscopeViewModel::setZoomScalingFactor(double newZoom) {
    // Non-finite zooms are refused; any accepted change redraws the trace.
    if (newZoom == zoom || !std::isfinite(newZoom)) return;
    zoom = newZoom;
    Q_EMIT traceChanged();
}

void ModulatorOscilloscopeViewModel::setUnitLength(double unitLength) {
    if (unitLength == u || !std::isfinite(unitLength)) return;
    u = unitLength;
    Q_EMIT traceChanged();
}

QList<QPolygonF> ModulatorOscilloscopeViewModel::trace() const {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(sampleCount));
    for (std::size_t i = 0; i < ring.size(); ++i)
        line.append(QPointF(static_cast<double>(i) * zoom, yOf(ring[i])));
    return {line};
}

QPointF ModulatorOscilloscopeViewModel::dot() const {
    // The dot sits at the x of the final sample position, sampleCount − 1 steps across.
    return {static_cast<double>(sampleCount - 1) * zoom, yOf(ring.last)};
}

bool ModulatorOscilloscopeViewModel::hasDot() const {
    // A non-finite latest value hides the dot.
    return std::isfinite(ring.last);
}

} // namespace vemo
