/*
 * Keeps, for each registered modulator, an ordered list of targets, each a module and a parameter
 * index, at most maxLinks long. Every change is mirrored into the engine's DSP kernel when one
 * exists. Modules are registered first: only modulators get an entry, and only registered modules
 * can be targets. Slots stay packed from 0. Removing one moves the later targets and their
 * intensity parameters down by one, so each link keeps its intensity. Links are saved by modulator
 * identifier and parameter key path, and each change is announced through a queued
 * modulationLinksDidChange.
 */
#include "VemoLibrary/grid/ModulationLinks.h"

#include "VemoLibrary/model/Logger.h"
#include "VemoLibrary/model/VariantValues.h"

#include <QHash>
#include <QMetaObject>

#include <unordered_map>

namespace vemo {

namespace {

const QString modulationsKey = QStringLiteral("modulations");

// A parameter address holds the module address in its high 32 bits and the parameter index in its
// low 32, as Target::parameterAddress builds it. For example, module 3, parameter 5 is
// 0x0000000300000005.
ModuleAddress moduleAddressOf(AUParameterAddress address) {
    return ModuleAddress{static_cast<int64_t>(address >> 32)};
}

uint64_t parameterIndexOf(AUParameterAddress address) {
    return address & 0xFFFFFFFFu;
}

/// The saved links as identifier -> key paths, or none when any entry is not an array of texts.
std::optional<std::vector<std::pair<QString, QStringList>>> savedLinks(const QVariant& value) {
    // One malformed entry rejects the whole saved value, not just that entry.
    const auto dictionary = dictionaryValue(value);
    if (!dictionary) return std::nullopt;
    std::vector<std::pair<QString, QStringList>> saved;
    // Entries come in QVariantMap order, which is sorted by identifier.
    for (auto it = dictionary->begin(); it != dictionary->end(); ++it) {
        const auto paths = arrayValue(it.value());
        if (!paths) return std::nullopt;
        QStringList keyPaths;
        for (const QVariant& path : *paths) {
            const auto text = stringValue(path);
            if (!text) return std::nullopt;
            keyPaths.append(*text);
        }
        saved.emplace_back(it.key(), keyPaths);
    }
    return saved;
}

/// After a slot went away: each intensity from the slot on takes the next one's value and the
/// last returns to its default, so every remaining link keeps its own intensity. Written
/// through the published parameters, so controls hear it; straight into the kernel while the
/// module has no group yet.
void shiftIntensitiesDown(const VemoModule& modulator, std::size_t removedSlot) {
    // The published intensity parameters are used only when all maxLinks of them exist. Example:
    // removing slot k copies slot k+1 into k, and so on to the end, then resets the last slot to
    // its default.
    const auto intensities = modulator.targetParameters();
    if (intensities.size() == ModulationLinks::maxLinks) {
        for (std::size_t s = removedSlot; s + 1 < ModulationLinks::maxLinks; ++s)
            intensities[s]->setValue(intensities[s + 1]->value());
        intensities.back()->setValue(intensities.back()->defaultValue());
        return;
    }
    // Without published parameters, the raw parameters from modulationLinkParametersStartIndex get
    // the same shift through the adapter.
    ModuleAdapter& adapter = *modulator.adapter();
    const auto first =
        static_cast<uint64_t>(modulator.modulationLinkParametersStartIndex().rawValue);
    for (std::size_t s = removedSlot; s + 1 < ModulationLinks::maxLinks; ++s)
        adapter.setUIValueForParameter(adapter.uiValueForParameterAt(first + s + 1), first + s);
    const uint64_t last = first + ModulationLinks::maxLinks - 1;
    adapter.setUIValueForParameter(adapter.defaultValueForParameterAt(last), last);
}

} // namespace

// The module address fills the high 32 bits; the parameter index is cut to its low 32.
AUParameterAddress ModulationLinks::Target::parameterAddress() const {
    return (static_cast<uint64_t>(module->address().rawValue) << 32) |
           (static_cast<uint64_t>(parameterIndex.rawValue) & 0xFFFFFFFFu);
}

ModulationLinks::ModulationLinks(WeakAudioUnit unit, QObject* parent)
    : QObject(parent), audioUnit(std::move(unit)) {}

// Finds a modulator by object identity, not by address.
ModulationLinks::Entry* ModulationLinks::entry(const VemoModule& modulator) {
    for (Entry& e : entries)
        if (e.modulator.get() == &modulator) return &e;
    return nullptr;
}

// Reuses the non-const search, which only reads.
const ModulationLinks::Entry* ModulationLinks::entry(const VemoModule& modulator) const {
    return const_cast<ModulationLinks*>(this)->entry(modulator);
}

bool ModulationLinks::isRegistered(const VemoModule& module) const {
    for (const auto& m : modules)
        if (m.get() == &module) return true;
    return false;
}

std::vector<ModulationLinks::Target> ModulationLinks::targets(const VemoModule& modulator) const {
    const Entry* e = entry(modulator);
    return e ? e->targets : std::vector<Target>{};
}

std::vector<ModulationLinks::Modulator> ModulationLinks::modulators() const {
    std::vector<Modulator> list;
    list.reserve(entries.size());
    // The flag tells whether the modulator still has a free slot.
    for (const Entry& e : entries) list.push_back({e.modulator, e.targets.size() < maxLinks});
    return list;
}

// Null or already registered modules are ignored. A modulator also gets an empty entry, in
// registration order.
void ModulationLinks::registerModule(const std::shared_ptr<VemoModule>& module) {
    if (!module || isRegistered(*module)) return;
    if (module->isModulator()) entries.push_back({module, {}});
    modules.push_back(module);
}

void ModulationLinks::setLink(int64_t slot, const std::shared_ptr<VemoModule>& modulator,
                              const Target& target) {
    // The modulator must have an entry, and the target module must be registered.
    Entry* e = modulator ? entry(*modulator) : nullptr;
    if (e == nullptr || !target.module || !isRegistered(*target.module)) return;
    // The slot may replace a used one or append exactly one past the last, so there are never
    // gaps. For example, with two targets, slots 0 to 2 are accepted and 3 is not.
    if (slot < 0 || static_cast<std::size_t>(slot) >= maxLinks ||
        static_cast<std::size_t>(slot) > e->targets.size())
        return;
    const int64_t index = target.parameterIndex.rawValue;
    // The parameter index must lie within the target adapter's parameter count, since it indexes
    // the kernel's parameters array below.
    if (index < 0 || static_cast<uint64_t>(index) >= target.module->adapter()->parameterCount())
        return;

    const auto s = static_cast<std::size_t>(slot);
    if (s == e->targets.size())
        e->targets.push_back(target);
    else
        e->targets[s] = target;

    // The engine is told only when the unit and both kernels exist. The stored link and the
    // notification happen either way.
    const auto unit = audioUnit.lock();
    DSPKernel* engine = unit.kernel();
    ModuleKernel* modulatorKernel = modulator->adapter()->kernel();
    ModuleKernel* targetKernel = target.module->adapter()->kernel();
    if (engine != nullptr && modulatorKernel != nullptr && targetKernel != nullptr)
        engine->setModulationTarget(modulatorKernel, static_cast<uint32_t>(s),
                                    &targetKernel->parameters[static_cast<std::size_t>(index)]);
    notify(modulator);
}

// Erases the stored target, removes the same slot from the engine when there is one, then moves
// the later intensities down.
void ModulationLinks::removeSlot(Entry& e, std::size_t slot) {
    e.targets.erase(e.targets.begin() + static_cast<std::ptrdiff_t>(slot));
    const auto unit = audioUnit.lock();
    if (DSPKernel* engine = unit.kernel())
        engine->removeModulationTarget(e.modulator->adapter()->kernel(),
                                       static_cast<uint32_t>(slot));
    shiftIntensitiesDown(*e.modulator, slot);
}

void ModulationLinks::removeLink(int64_t slot, const std::shared_ptr<VemoModule>& modulator) {
    Entry* e = modulator ? entry(*modulator) : nullptr;
    // An unknown modulator or a slot outside its used ones changes nothing and sends no
    // notification.
    if (e == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= e->targets.size()) return;
    removeSlot(*e, static_cast<std::size_t>(slot));
    notify(e->modulator);
}

// Appends at the next free slot. An unknown modulator or a full one is ignored. entry() cannot be
// null here, because modulator() searches the entries.
void ModulationLinks::addLink(ModuleAddress modulatorAddress, const Target& target) {
    const auto found = modulator(modulatorAddress);
    if (!found) return;
    const std::size_t count = entry(*found)->targets.size();
    if (count < maxLinks) setLink(static_cast<int64_t>(count), found, target);
}

void ModulationLinks::removeLinks(const VemoModule& module) {
    // Read before the module's own entry goes: it may have held the last reference.
    const ModuleAddress address = module.address();
    // Drops the module both as a modulator and as a registered module before its links to others
    // are removed.
    std::erase_if(entries, [&](const Entry& e) { return e.modulator.get() == &module; });
    // This match is by address, while the entries above match by identity.
    std::erase_if(modules, [&](const auto& m) { return m->address() == address; });

    for (Entry& e : entries) {
        // Highest slot first, so the slots still to go keep their numbers.
        for (std::size_t s = e.targets.size(); s-- > 0;) {
            // Each link to the removed module is dropped separately, with one notification per
            // link.
            if (e.targets[s].module->address() != address) continue;
            removeSlot(e, s);
            notify(e.modulator);
        }
    }
}

// Copies into the same slot numbers starting at 0, which setLink accepts in this order. Any links
// `to` already has in those slots are replaced.
void ModulationLinks::copyLinks(const VemoModule& from, const std::shared_ptr<VemoModule>& to) {
    const std::vector<Target> original = targets(from);
    for (std::size_t s = 0; s < original.size(); ++s)
        setLink(static_cast<int64_t>(s), to, original[s]);
}

// Takes a duplicated lane as original and copy pairs. Each copied modulator gets its original's
// targets, and a target inside the lane is redirected to its copy. Targets outside the lane stay
// as they are. The copies must already be registered, or setLink ignores them.
void ModulationLinks::copyLinks(
    const std::vector<std::pair<std::shared_ptr<VemoModule>, std::shared_ptr<VemoModule>>>&
        duplicatedLane) {
    for (const auto& [original, copy] : duplicatedLane) {
        if (!original->isModulator()) continue;
        const std::vector<Target> originalTargets = targets(*original);
        for (std::size_t s = 0; s < originalTargets.size(); ++s) {
            Target target = originalTargets[s];
            for (const auto& [laneModule, laneCopy] : duplicatedLane) {
                if (laneModule->address() == target.module->address()) {
                    target.module = laneCopy;
                    break;
                }
            }
            setLink(static_cast<int64_t>(s), copy, target);
        }
    }
}

// Only registered modules are found, and the parameter index is not checked against the parameter
// count.
std::optional<ModulationLinks::Target> ModulationLinks::target(AUParameterAddress address) const {
    const ModuleAddress moduleAddress = moduleAddressOf(address);
    for (const auto& m : modules)
        if (m->address() == moduleAddress)
            return Target{m, ParameterIndex{static_cast<int64_t>(parameterIndexOf(address))}};
    return std::nullopt;
}

// One parameter can be driven by several modulators, or by several slots of one.
std::vector<ModulationLinks::Source> ModulationLinks::sources(AUParameterAddress address) const {
    std::vector<Source> found;
    for (const Entry& e : entries)
        for (std::size_t s = 0; s < e.targets.size(); ++s)
            if (e.targets[s].parameterAddress() == address)
                found.push_back({e.modulator, static_cast<int64_t>(s)});
    return found;
}

std::shared_ptr<VemoModule> ModulationLinks::modulator(ModuleAddress address) const {
    for (const Entry& e : entries)
        if (e.modulator->address() == address) return e.modulator;
    return nullptr;
}

// Nothing is saved without a parameter tree. A target the tree does not know is left out, so the
// saved list keeps slot order but not slot numbers.
void ModulationLinks::saveState(QVariantMap& state) const {
    const auto unit = audioUnit.lock();
    const auto tree = unit.parameterTree();
    if (!tree) return;
    QVariantMap saved;
    for (const Entry& e : entries) {
        QVariantList keyPaths;
        for (const Target& t : e.targets)
            if (const auto parameter = tree->parameterWithAddress(t.parameterAddress()))
                keyPaths.append(parameter->keyPath());
        const QString& identifier = e.modulator->info().identifier();
        if (saved.contains(identifier))
            qCDebug(Logger::modules) << "Two modulators share the identifier" << identifier
                                     << "; only the later one's links are saved";
        saved.insert(identifier, keyPaths);
    }
    state.insert(modulationsKey, saved);
}

// Rebuilds registration from the grid's modules, so every earlier link is dropped.
void ModulationLinks::loadState(const QVariantMap& state,
                                const std::vector<std::shared_ptr<VemoModule>>& gridModules) {
    const auto unit = audioUnit.lock();
    entries.clear();
    modules.clear();
    for (const auto& m : gridModules) registerModule(m);

    // A modulator that still drives targets in the engine would not match its empty entry.
    if (DSPKernel* engine = unit.kernel())
        for (const Entry& e : entries)
            if (ModuleKernel* k = e.modulator->adapter()->kernel())
                while (!k->modulationTargets.empty()) engine->removeModulationTarget(k, 0);

    // Without a tree or with malformed saved data, the modules stay registered with no links.
    const auto tree = unit.parameterTree();
    if (!tree) return;
    const auto saved = savedLinks(state.value(modulationsKey));
    if (!saved) return;

    // When identifiers clash, insert keeps the later module. For addresses, try_emplace keeps the
    // first.
    QHash<QString, std::shared_ptr<VemoModule>> byIdentifier;
    std::unordered_map<ModuleAddress, std::shared_ptr<VemoModule>> byAddress;
    for (const auto& m : modules) {
        if (byIdentifier.contains(m->info().identifier()))
            qCDebug(Logger::modules) << "Two modules share the identifier" << m->info().identifier()
                                     << "; links resolve to the later one";
        byIdentifier.insert(m->info().identifier(), m);
        byAddress.try_emplace(m->address(), m);
    }

    for (const auto& [identifier, keyPaths] : *saved) {
        const auto m = byIdentifier.value(identifier);
        // An identifier that matches no module, or a module that is not a modulator, is skipped.
        if (!m || !m->isModulator()) continue;
        // Each resolved target takes the next free slot: unresolvable key paths leave no gap.
        const Entry& e = *entry(*m);
        for (const QString& keyPath : keyPaths) {
            if (e.targets.size() >= maxLinks) break;
            const auto parameter = tree->parameterWithKeyPath(keyPath);
            if (!parameter) continue;
            const AUParameterAddress address = parameter->address();
            const auto targetModule = byAddress.find(moduleAddressOf(address));
            if (targetModule == byAddress.end()) continue;
            // Appending at the current size keeps the slots packed, and the maxLinks check above
            // stops at a full list.
            setLink(static_cast<int64_t>(e.targets.size()), m,
                    Target{targetModule->second,
                           ParameterIndex{static_cast<int64_t>(parameterIndexOf(address))}});
        }
    }
}

// The lambda holds its own reference to the modulator until delivery. Because `this` is the
// context object, the call is dropped if this object is destroyed first.
void ModulationLinks::notify(const std::shared_ptr<VemoModule>& modulator) {
    // Queued even on the main thread: a receiver may rebuild the views whose action is still
    // running the edit.
    QMetaObject::invokeMethod(
        this, [this, modulator] { Q_EMIT modulationLinksDidChange(modulator); },
        Qt::QueuedConnection);
}

} // namespace vemo
