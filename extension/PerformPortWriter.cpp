#include "extension/PerformPortWriter.h"

#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "extension/HostPortEcho.h"
#include "extension/LV2PortLayout.h"
#include "platform/audiounit/model/AUParameterTree.h"
#include "platform/audiounit/model/MainThread.h"

#include <QObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vemo {

void PerformPortWriter::Unechoed::push(float value) {
    if (count == capacity) {
        std::move(values.begin() + 1, values.end(), values.begin());
        --count;
    }
    values[count++] = value;
}

bool PerformPortWriter::Unechoed::take(float value) {
    const auto end = values.begin() + static_cast<std::ptrdiff_t>(count);
    const auto found = std::find(values.begin(), end, value);
    if (found == end) return false;
    std::move(found + 1, end, values.begin());
    count = static_cast<std::size_t>(end - found - 1);
    return true;
}

PerformPortWriter::PerformPortWriter(const std::shared_ptr<VemoAudioUnit>& audioUnit, Write writer,
                                     FirstRunPending pending)
    : unit(audioUnit), write(std::move(writer)), firstRunPending(std::move(pending)),
      connections(std::make_unique<QObject>()), self(std::make_shared<PerformPortWriter*>(this)) {
    portValues.fill(std::numeric_limits<float>::quiet_NaN());
    const auto changed = [this] {
        rebind();
        scheduleWrites();
    };
    QObject::connect(audioUnit.get(), &VemoAudioUnit::performParametersChanged, connections.get(),
                     changed);
    QObject::connect(audioUnit.get(), &AUAudioUnitHostInterface::parameterTreeDidChange,
                     connections.get(), changed);
    // Where the ports stand is the host's to say first (portChanged).
    rebind();
}

PerformPortWriter::~PerformPortWriter() {
    *self = nullptr;
    connections.reset();
    stopObserving();
}

std::optional<AUValue> PerformPortWriter::slotParameterValue(uint32_t slot) const {
    const PerformPortBindings::Binding& binding = table[slot];
    if (!binding.bound || !observedTree) return std::nullopt;
    const auto parameter = observedTree->parameterWithAddress(binding.address);
    return parameter ? std::optional<AUValue>(parameter->value()) : std::nullopt;
}

bool PerformPortWriter::portGives(uint32_t slot, float port, AUValue value) const {
    if (std::isnan(port)) return false;
    const PerformPortBindings::Binding& binding = table[slot];
    const float valuePort = PerformPortBindings::portValue(binding, value);
    // The value the port gives against the one the parameter takes `value` as: a list's item,
    // the whole step of a numeric parameter that the engine keeps on steps.
    return port == valuePort || PerformPortBindings::parameterValue(binding, port) ==
                                    PerformPortBindings::parameterValue(binding, valuePort);
}

void PerformPortWriter::writePort(uint32_t slot, float value) {
    portValues[slot] = value;
    portBindings[slot] = table[slot];
    unechoed[slot].push(value);
    if (write) write(LV2PortLayout::firstPerformPort + slot, value);
}

void PerformPortWriter::portChanged(uint32_t slot, float value) {
    if (slot >= portValues.size() || !std::isfinite(value)) return;
    const float known = std::exchange(portValues[slot], value);
    portBindings[slot] = table[slot];
    // A value the window wrote, handed back: later writes stand.
    if (unechoed[slot].take(value)) return;
    unechoed[slot].clear();
    // An empty slot's port moves nothing, wherever the host holds it.
    const std::optional<AUValue> current = slotParameterValue(slot);
    if (!current) return;
    // The host's value gives the sound there is (between two steps of a list, say): the window
    // restates nothing.
    if (portGives(slot, value, *current)) return;
    const bool firstRun = firstRunPending && firstRunPending();
    if (std::isnan(known) && !firstRun) {
        // The port kept an older sound (a state restored without it): it shows this one now.
        writePort(slot, PerformPortBindings::portValue(table[slot], *current));
        return;
    }
    // The host's own move (or its value for the first run, which the plug-in is about to take):
    // the slot's parameter follows it, so the window shows it.
    const PerformPortBindings::Binding& binding = table[slot];
    if (const auto parameter = observedTree->parameterWithAddress(binding.address)) {
        const HostPortEcho echo;
        parameter->setValue(PerformPortBindings::parameterValue(binding, value), token);
    }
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

void PerformPortWriter::scheduleWrites() {
    // A load sets the tree, then each parameter, then the slots, all in one turn of the event
    // loop: the ports are written once, in the next turn, with what the load left.
    if (writesScheduled) return;
    writesScheduled = true;
    QMetaObject::invokeMethod(
        connections.get(),
        [this] {
            writesScheduled = false;
            writeChangedSlots();
        },
        Qt::QueuedConnection);
}

void PerformPortWriter::writeChangedSlots() {
    for (uint32_t slot = 0; slot < table.size(); ++slot) {
        const float port = portValues[slot];
        if (const std::optional<AUValue> current = slotParameterValue(slot)) {
            if (!portGives(slot, port, *current))
                writePort(slot, PerformPortBindings::portValue(table[slot], *current));
            continue;
        }
        // A slot emptied here rests its port; one that was empty already leaves the host's value.
        const bool emptiedHere = std::isnan(port) || portBindings[slot] != table[slot];
        if (port != PerformPortBindings::emptySlotPortValue && emptiedHere)
            writePort(slot, PerformPortBindings::emptySlotPortValue);
    }
}

void PerformPortWriter::parameterChanged(AUParameterAddress address, AUValue value) {
    if (writesScheduled) return;
    for (uint32_t slot = 0; slot < table.size(); ++slot) {
        const PerformPortBindings::Binding& binding = table[slot];
        if (!binding.bound || binding.address != address) continue;
        // The port already gives that value: the host moved it, or nothing changed.
        if (!portGives(slot, portValues[slot], value))
            writePort(slot, PerformPortBindings::portValue(binding, value));
    }
}

} // namespace vemo
