#pragma once

#include "VemoLibrary/unit/VemoAudioUnit.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

namespace vemo {

/// Builds a preset on a real unit, the way a user would in the editor: lanes with routing,
/// modules with values given as the texts a preset stores ("2000.0", "LP 24dB A"), modulation
/// links with their intensities, perform slots and polyphony. Every request is checked: a
/// refused lane or module, an unknown parameter or a text the parameter cannot take throws
/// std::runtime_error, so a recipe never silently saves something else.
class PresetBuilder {
public:
    using Values = std::initializer_list<std::pair<const char*, const char*>>;

    /// Starts from an empty grid with the given voice count and no perform slots.
    PresetBuilder(VemoAudioUnit& unit, int64_t voices);

    static LaneRouting off() { return {}; }
    static LaneRouting external(int64_t index) { return {LaneRoutingType::external, index}; }
    static LaneRouting bus(int64_t index) { return {LaneRoutingType::bus, index}; }

    void polyphony(int64_t voices, PolyphonySameNoteRule sameNote = PolyphonySameNoteRule::reuse,
                   PolyphonyPriorityRule priority = PolyphonyPriorityRule::newest);
    /// A lane at the end; its index.
    std::size_t lane(ModuleLaneType type, LaneRouting input, LaneRouting output);
    /// A module at the end of the lane, its parameters set from the texts.
    std::shared_ptr<VemoModule> module(ModuleType type, std::size_t lane, Values values = {});
    /// Sets one parameter of a module from its stored text.
    void set(const VemoModule& module, const QString& parameter, const QString& text);
    /// Links the modulator's next free slot to a target parameter with that intensity
    /// (-1...1, in the target's normalised range).
    void link(const std::shared_ptr<VemoModule>& modulator,
              const std::shared_ptr<VemoModule>& target, const QString& parameter,
              double intensity);
    /// Assigns a perform slot (0...7) to a parameter of a module.
    void perform(int slot, const QString& title, const VemoModule& module,
                 const QString& parameter);

private:
    std::shared_ptr<AUParameter> parameter(const VemoModule& module, const QString& name) const;

    VemoAudioUnit& unit;
    PerformParameters slots;
};

} // namespace vemo
