/*
 * Implements the preset builder by driving the unit's module grid, parameter tree and perform
 * parameters, then checking that each change took effect and throwing std::runtime_error through
 * fail when it did not. The constructor resets the unit before anything else, so the first lane
 * gets index 0. Parameters are found by a key path made of the module identifier, a dot and the
 * parameter name. Perform slots build up in the slots member, and the whole set is pushed to the
 * unit on each assignment.
 */
#include "tools/factorypresets/PresetBuilder.h"

#include "core/engine/ModuleAdapter.h"

#include <stdexcept>

namespace vemo {

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// Builds the key path that parameter() compares against. For example, identifier "Filter" and name
// "Cutoff" give "Filter.Cutoff".
QString keyPath(const VemoModule& module, const QString& parameter) {
    return module.info().identifier() + QLatin1Char('.') + parameter;
}

} // namespace

PresetBuilder::PresetBuilder(VemoAudioUnit& audioUnit, int64_t voices) : unit(audioUnit) {
    // A document without lanes empties the grid and the perform slots.
    unit.presetManager().applyState(
        {{QStringLiteral("version"), 13}, {QStringLiteral("parameters"), QVariantMap{}}});
    // polyphony validates the count, so an unsupported voice count throws from the constructor
    // after the reset.
    polyphony(voices);
}

void PresetBuilder::polyphony(int64_t voices, PolyphonySameNoteRule sameNote,
                              PolyphonyPriorityRule priority) {
    if (!isSupportedVoiceCount(voices)) fail(QStringLiteral("voice count %1").arg(voices));
    unit.moduleGrid().setPolyphonySettings({voices, sameNote, priority});
}

std::size_t PresetBuilder::lane(ModuleLaneType type, LaneRouting input, LaneRouting output) {
    ModuleGrid& grid = unit.moduleGrid();
    // A new lane goes at the end, so its index is the current lane count: with three lanes, the
    // new one gets index 3.
    const std::size_t index = grid.lanes().lanes.size();
    if (!grid.insertLane(type, index)) fail(QStringLiteral("lane %1 refused").arg(index));
    grid.setLaneInput(input, index);
    grid.setLaneOutput(output, index);
    const ModuleLane& added = grid.lanes().lanes[index];
    // Re-reads the lane to confirm the routing was kept, because the routing setters report
    // nothing. On a mismatch the lane stays inserted, but the call throws.
    if (added.input != input || added.output != output)
        fail(QStringLiteral("routing of lane %1 refused").arg(index));
    return index;
}

std::shared_ptr<VemoModule> PresetBuilder::module(ModuleType type, std::size_t lane,
                                                  Values values) {
    auto added = unit.moduleGrid().addModule(type, lane);
    if (!added) fail(QStringLiteral("%1 refused in lane %2").arg(rawValue(type)).arg(lane));
    // Values are applied in order, each through set. A bad text throws after the module is already
    // in the grid.
    for (const auto& [name, text] : values)
        set(*added, QString::fromUtf8(name), QString::fromUtf8(text));
    return added;
}

std::shared_ptr<AUParameter> PresetBuilder::parameter(const VemoModule& module,
                                                      const QString& name) const {
    const QString path = keyPath(module, name);
    // A linear search over every parameter. A missing tree fails the same way as an unknown name.
    if (const auto tree = unit.parameterTree())
        for (const auto& candidate : tree->parameters())
            if (candidate->keyPath() == path) return candidate;
    fail(QStringLiteral("no parameter %1").arg(path));
}

void PresetBuilder::set(const VemoModule& module, const QString& name, const QString& text) {
    const auto target = parameter(module, name);
    // A parameter with value strings accepts only one of those exact texts. Any other parameter
    // needs text that parses as a number within the adapter's range, inclusive at both ends.
    if (const auto& items = target->valueStrings()) {
        if (!items->contains(text))
            fail(QStringLiteral("%1 has no item %2").arg(keyPath(module, name), text));
    } else {
        bool readable = false;
        const double value = text.toDouble(&readable);
        // The low 32 bits of the address serve as the index passed to the adapter's range queries.
        const auto index = static_cast<uint64_t>(target->address() & 0xFFFFFFFFu);
        const ModuleAdapter& adapter = *module.adapter();
        if (!readable || value < adapter.minValueForParameterAt(index) ||
            value > adapter.maxValueForParameterAt(index))
            fail(QStringLiteral("%1 cannot be %2").arg(keyPath(module, name), text));
    }
    target->setStateValue(text);
}

void PresetBuilder::link(const std::shared_ptr<VemoModule>& modulator,
                         const std::shared_ptr<VemoModule>& target, const QString& name,
                         double intensity) {
    ModulationLinks& links = unit.moduleGrid().modulationLinks();
    // The slot is the modulator's current target count. For example, a modulator with two targets
    // links in slot 2 and sets Targets.Intensity3, because intensity names count from 1.
    const auto slot = static_cast<int64_t>(links.targets(*modulator).size());
    const auto address = parameter(*target, name)->address();
    links.setLink(slot, modulator,
                  {target, ParameterIndex{static_cast<int64_t>(address & 0xFFFFFFFFu)}});
    // Success means the target count grew by exactly one.
    if (static_cast<int64_t>(links.targets(*modulator).size()) != slot + 1)
        fail(QStringLiteral("link to %1 refused").arg(keyPath(*target, name)));
    set(*modulator, QStringLiteral("Targets.Intensity%1").arg(slot + 1),
        QString::number(intensity));
}

void PresetBuilder::perform(int slot, const QString& title, const VemoModule& module,
                            const QString& name) {
    if (slot < 0 || slot >= PerformParameters::slotCount) fail(QStringLiteral("slot %1").arg(slot));
    // Called only so that an unknown parameter throws before the slot is stored.
    parameter(module, name); // it must exist
    slots.items[static_cast<std::size_t>(slot)] =
        PerformParameters::Item{title, keyPath(module, name)};
    // The full slot set is sent each time, so earlier assignments are kept.
    unit.setPerformParameters(slots);
}

} // namespace vemo
