#include "extension/PerformPortWriter.h"

#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "extension/LV2PortLayout.h"
#include "platform/audiounit/model/AUParameterTree.h"
#include "platform/audiounit/model/MainThread.h"

#include <QObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vemo {

PerformPortWriter::PerformPortWriter(const std::shared_ptr<VemoAudioUnit>& audioUnit, Write writer)
    : unit(audioUnit), write(std::move(writer)), connections(std::make_unique<QObject>()),
      self(std::make_shared<PerformPortWriter*>(this)) {
    portValues.fill(std::numeric_limits<float>::quiet_NaN());
    QObject::connect(audioUnit.get(), &VemoAudioUnit::performParametersChanged, connections.get(),
                     [this] { rebind(); });
    QObject::connect(audioUnit.get(), &AUAudioUnitHostInterface::parameterTreeDidChange,
                     connections.get(), [this] { rebind(); });
    rebind();
}

PerformPortWriter::~PerformPortWriter() {
    *self = nullptr;
    connections.reset();
    stopObserving();
}

float PerformPortWriter::portValue(const PerformPortBindings::Binding& binding, AUValue value) {
    const double range = static_cast<double>(binding.maximum) - binding.minimum;
    if (!(range > 0.0) || !std::isfinite(value)) return 0.0f;
    return static_cast<float>(std::clamp((value - binding.minimum) / range, 0.0, 1.0));
}

void PerformPortWriter::portChanged(uint32_t slot, float value) {
    if (slot >= portValues.size() || !std::isfinite(value)) return;
    const float known = std::exchange(portValues[slot], value);
    // The first value only says where the port stands; like the plug-in, the window follows a
    // port once it moves.
    if (std::isnan(known) || known == value) return;
    const PerformPortBindings::Binding& binding = table[slot];
    if (!binding.bound || !observedTree) return;
    if (const auto parameter = observedTree->parameterWithAddress(binding.address))
        parameter->setValue(PerformPortBindings::parameterValue(binding, value), token);
}

void PerformPortWriter::stopObserving() {
    if (observedTree && token != noParameterObserverToken)
        observedTree->removeParameterObserver(token);
    observedTree.reset();
    token = noParameterObserverToken;
}

void PerformPortWriter::rebind() {
    const std::shared_ptr<VemoAudioUnit> audioUnit = unit.lock();
    if (!audioUnit) return;
    const std::shared_ptr<AUParameterTree> tree = audioUnit->parameterTree();
    table = PerformPortBindings::bindingsFor(audioUnit->performParameters(), tree.get());
    if (tree == observedTree) return;
    stopObserving();
    if (!tree) return;
    observedTree = tree;
    token =
        tree->tokenByAddingParameterObserver([weakSelf = std::weak_ptr<PerformPortWriter*>(self)](
                                                 AUParameterAddress address, AUValue value) {
            // The port write belongs to the window's thread; writes elsewhere are not the
            // window's.
            if (!isMainThread()) return;
            if (const auto writer = weakSelf.lock(); writer && *writer != nullptr)
                (*writer)->parameterChanged(address, value);
        });
}

void PerformPortWriter::parameterChanged(AUParameterAddress address, AUValue value) {
    for (uint32_t slot = 0; slot < table.size(); ++slot) {
        const PerformPortBindings::Binding& binding = table[slot];
        if (!binding.bound || binding.address != address) continue;
        const float port = portValue(binding, value);
        // The port already says so: the host moved it, or nothing changed.
        if (port == portValues[slot]) continue;
        portValues[slot] = port;
        if (write) write(LV2PortLayout::firstPerformPort + slot, port);
    }
}

} // namespace vemo
