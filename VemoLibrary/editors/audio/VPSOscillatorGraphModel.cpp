/*
 * Implements the VPS Oscillator graph. Each update pulls one record through the supplied function
 * and keeps it for record(). It evaluates the waveform from that record, then emits recordChanged.
 */
#include "VemoLibrary/editors/audio/VPSOscillatorGraphModel.h"

#include "VemoLibrary/editors/audio/OscillatorGraphPhase.h"
#include "core/engine/ShapingFunctions.h"

#include <limits>
#include <utility>

namespace vemo {

VPSOscillatorGraphModel::VPSOscillatorGraphModel(std::function<Record()> pull, QObject* parent)
    : FunctionGraphViewModel(
          // Called only by update(), once the object is whole.
          [this, pull = std::move(pull)] {
              // The record is stored before returning, so record() holds this frame's record by
              // the time recordChanged fires.
              lastRecord = pull();
              return lastRecord;
          },
          [](const Record& record, double x, double) {
              return record ? waveform(*record, x) : std::numeric_limits<double>::quiet_NaN();
          },
          parent) {}

void VPSOscillatorGraphModel::update() {
    FunctionGraphViewModel::update();
    // Emitted after the base update, so listeners reading record() see the frame the graph was
    // drawn from.
    Q_EMIT recordChanged();
}

double VPSOscillatorGraphModel::waveform(const VPSOscillatorModuleData& data, double x) {
    return VectorPhaseshapingSynthesis(oscillatorGraphPhase(data.phase, x), data.d, data.v,
                                       data.level);
}

} // namespace vemo
