#pragma once

#include "VemoLibrary/model/ModuleAddress.h"
#include "VemoLibrary/model/VemoModule.h"
#include "VemoLibrary/model/WeakAudioUnit.h"

#include <QObject>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vemo {

/// For every modulator of the grid, the parameters it drives: up to eight targets in slot order,
/// the link in slot n scaled by the modulator's "Intensity n+1". Every edit changes the model
/// first and then the modulator's kernel, in the same slot order, so the two always hold the
/// same targets; without the audio unit (held weakly) only the model changes.
///
/// Links refer to module objects, not positions: moving modules or lanes leaves them as they
/// are. Only modules the grid registered can take part in a link, so that no kernel ever points
/// into the parameters of a module that is not in the graph. Main thread only.
class ModulationLinks : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t maxLinks = 8;

    /// One target parameter.
    struct Target {
        std::shared_ptr<VemoModule> module;
        ParameterIndex parameterIndex;
        /// (module address << 32) | parameter index.
        AUParameterAddress parameterAddress() const;
    };
    /// One modulator slot that drives a given parameter.
    struct Source {
        std::shared_ptr<VemoModule> modulator;
        int64_t slot = 0;
    };
    /// A modulator as the link pickers list it.
    struct Modulator {
        std::shared_ptr<VemoModule> module;
        /// Fewer than eight links.
        bool hasFreeSlots = false;
    };
    /// A modulator and its targets, slot 0 first.
    struct Entry {
        std::shared_ptr<VemoModule> modulator;
        std::vector<Target> targets;
    };

    explicit ModulationLinks(WeakAudioUnit audioUnit = {}, QObject* parent = nullptr);

    /// One entry per registered modulator, in the order they were registered.
    const std::vector<Entry>& links() const { return entries; }
    /// The modulator's targets in slot order; empty for a module without an entry.
    std::vector<Target> targets(const VemoModule& modulator) const;
    /// Every module of the grid, modulators or not.
    const std::vector<std::shared_ptr<VemoModule>>& linkedModules() const { return modules; }
    /// Every modulator with whether it can take another link, in the order of links().
    std::vector<Modulator> modulators() const;

    /// Makes a module the grid added known: a modulator gets an empty entry. Registering a
    /// module twice changes nothing.
    void registerModule(const std::shared_ptr<VemoModule>& module);

    /// Slot below the modulator's link count: replaces that target; equal to it: appends.
    /// Refused (nothing changes) for any other slot, a ninth link, a module that is not a
    /// registered modulator, a target module that is not registered, or a parameter index the
    /// target does not have.
    void setLink(int64_t slot, const std::shared_ptr<VemoModule>& modulator, const Target& target);
    /// Removes the slot, later slots moving down one, and keeps each intensity with its link:
    /// the intensities after the slot move down one and "Intensity 8" returns to its default.
    /// Nothing happens for a slot the modulator does not have.
    void removeLink(int64_t slot, const std::shared_ptr<VemoModule>& modulator);
    /// Appends the target to the modulator with that address while it has fewer than eight
    /// links; nothing otherwise.
    void addLink(ModuleAddress modulatorAddress, const Target& target);
    /// Before a module leaves the grid: drops its own entry and every link to it, highest slot
    /// first, each removal as removeLink does it.
    void removeLinks(const VemoModule& module);
    /// The copy of a duplicated modulator drives the same targets in the same slots.
    void copyLinks(const VemoModule& from, const std::shared_ptr<VemoModule>& to);
    /// For a duplicated lane given as (original, copy) pairs in lane order: each copied
    /// modulator gets its original's links, those to modules of the lane pointing to their
    /// copies, those out of the lane to the same parameters.
    void copyLinks(
        const std::vector<std::pair<std::shared_ptr<VemoModule>, std::shared_ptr<VemoModule>>>&
            duplicatedLane);

    /// The registered module of the address's high 32 bits with the low 32 bits as parameter
    /// index; none for a reserved parameter or an unknown module.
    std::optional<Target> target(AUParameterAddress address) const;
    /// Every (modulator, slot) whose target has that address, slots ascending per modulator.
    std::vector<Source> sources(AUParameterAddress address) const;
    /// The first modulator with that address, or null.
    std::shared_ptr<VemoModule> modulator(ModuleAddress address) const;

    /// Writes "modulations": each modulator's identifier to the key paths of its targets in
    /// slot order (targets missing from the tree are left out). Writes nothing without the unit
    /// or its tree.
    void saveState(QVariantMap& state) const;
    /// Replaces every link with those of "modulations", resolved by module identifier and key
    /// path in the unit's current tree; the modules are the grid's, in lane order. Unresolvable
    /// key paths leave no gap, and at most eight targets are read per modulator. A
    /// "modulations" that is not a dictionary of arrays of texts makes no link at all.
    void loadState(const QVariantMap& state,
                   const std::vector<std::shared_ptr<VemoModule>>& modules);

Q_SIGNALS:
    /// The modulator's links changed; sent on the main thread after the edit has returned.
    void modulationLinksDidChange(const std::shared_ptr<VemoModule>& modulator);

private:
    Entry* entry(const VemoModule& modulator);
    const Entry* entry(const VemoModule& modulator) const;
    bool isRegistered(const VemoModule& module) const;
    /// Removes one slot in the model and the kernel and shifts the intensities; no notice.
    void removeSlot(Entry& entry, std::size_t slot);
    void notify(const std::shared_ptr<VemoModule>& modulator);

    WeakAudioUnit audioUnit;
    std::vector<Entry> entries;
    std::vector<std::shared_ptr<VemoModule>> modules;
};

} // namespace vemo
