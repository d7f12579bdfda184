#include "VemoLibrary/grid/ModuleGrid.h"

#include "VemoLibrary/grid/PolyphonySettingsDictionary.h"
#include "VemoLibrary/model/Logger.h"
#include "VemoLibrary/model/ParameterModel.h"
#include "VemoLibrary/model/VariantValues.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace vemo {

namespace {

const QString lanesKey = QStringLiteral("lanes");
const QString polyphonyKey = QStringLiteral("polyphony");

/// Each parameter of the copy takes the value of the original's parameter at the same place in
/// group order (own parameters, then a modulator's intensities). Written through the published
/// parameters, so the copy's kernel hears them through its observer.
void copyParameterValues(const VemoModule& from, const VemoModule& to) {
    if (!from.parameterGroup() || !to.parameterGroup()) return;
    const auto source = from.parameterGroup()->allParameters();
    const auto target = to.parameterGroup()->allParameters();
    for (std::size_t i = 0; i < std::min(source.size(), target.size()); ++i)
        target[i]->setValue(source[i]->value());
}

/// The saved lanes when "lanes" is an array of dictionaries; one element of another kind makes
/// the whole entry unreadable.
std::vector<QVariantMap> savedLanes(const QVariant& value) {
    const auto array = arrayValue(value);
    if (!array) return {};
    std::vector<QVariantMap> lanes;
    for (const QVariant& element : *array) {
        auto lane = dictionaryValue(element);
        if (!lane) return {};
        lanes.push_back(std::move(*lane));
    }
    return lanes;
}

} // namespace

ModuleGrid::ModuleGrid(WeakAudioUnit unit, VemoAudioUnitType audioUnitType, bool isApp,
                       QObject* parent)
    : QObject(parent), audioUnit(std::move(unit)), polyphony(newGridPolyphonySettings),
      routing(RoutingInfo::make(audioUnitType, isApp)), links(audioUnit, this) {
    const auto locked = audioUnit.lock();
    if (AUAudioUnitHostInterface* host = locked.hostInterface())
        host->setParameterTree(
            AUParameterTree::createTree({reservedParameterGroup(0, minimumParameterCount)}));
}

ModuleGrid::~ModuleGrid() = default;

void ModuleGrid::clearDelegate() {
    delegateObject = nullptr;
    delegateInterface = nullptr;
}

ModuleGridDelegate* ModuleGrid::delegate() const {
    return delegateObject ? delegateInterface : nullptr;
}

bool ModuleGrid::canAddLane() const {
    return moduleLanes.lanes.size() < ModuleLanes::maxLaneCount;
}

bool ModuleGrid::canAddModule(std::size_t lane) const {
    return isLaneIndex(lane) &&
           moduleLanes.lanes[lane].modules.size() < ModuleLanes::maxModuleCount;
}

bool ModuleGrid::admitsModule(std::size_t lane, ModuleType type) const {
    if (!isLaneIndex(lane)) return false;
    if (canAddModule(lane)) return true;
    qCWarning(Logger::modules) << "Lane" << lane + 1 << "already holds"
                               << ModuleLanes::maxModuleCount
                               << "modules, the most a lane holds:" << rawValue(type)
                               << "was not added";
    return false;
}

template <class Step> void ModuleGrid::coreStep(Step&& step) const {
    const auto locked = audioUnit.lock();
    if (DSPKernel* kernel = locked.kernel()) std::forward<Step>(step)(*kernel);
}

void ModuleGrid::coreAppendModule(const VemoModule& module, std::size_t lane) const {
    coreStep([&](DSPKernel& kernel) { kernel.appendModule(module.adapter()->kernel(), lane); });
}

void ModuleGrid::coreInsertModule(const VemoModule& module, std::size_t lane,
                                  std::size_t position) const {
    coreStep([&](DSPKernel& kernel) {
        kernel.insertModule(module.adapter()->kernel(), lane, position);
    });
}

std::shared_ptr<VemoModule> ModuleGrid::makeModule(ModuleType type) {
    auto info = moduleLanes.makeModuleInfo(type);
    return std::make_shared<VemoModule>(std::move(info), allocator.takeAddress());
}

void ModuleGrid::setPolyphonySettings(const PolyphonySettings& settings) {
    if (!isSupportedVoiceCount(settings.polyphony)) return;
    polyphony = settings;
    coreStep([&](DSPKernel& kernel) { kernel.setPolyphonySettings(polyphony); });
}

bool ModuleGrid::insertLane(ModuleLaneType type, std::size_t index) {
    if (!moduleLanes.insertLane(type, routing, index)) return false;
    const ModuleLane& lane = moduleLanes.lanes[index];
    coreStep([&](DSPKernel& kernel) { kernel.insertLane(type, index); });
    // Routing goes in under the new lane's type, into the slots that type uses.
    coreStep([&](DSPKernel& kernel) { kernel.setLaneInput(index, lane.input); });
    coreStep([&](DSPKernel& kernel) { kernel.setLaneOutput(index, lane.output); });
    notifyGridChanged();
    return true;
}

void ModuleGrid::convertLane(std::size_t index, ModuleLaneType type) {
    if (!isLaneIndex(index)) return;
    const std::vector<std::shared_ptr<VemoModule>> leaving = moduleLanes.convertLane(index, type);
    const ModuleLane& lane = moduleLanes.lanes[index];
    // The engine files a routing under the lane's current type: sent before the type changes, a
    // routing reset to Off empties the slot the old type used, and nothing is left connected in
    // a slot the new type does not use.
    coreStep([&](DSPKernel& kernel) { kernel.setLaneInput(index, lane.input); });
    coreStep([&](DSPKernel& kernel) { kernel.setLaneOutput(index, lane.output); });
    for (const auto& module : leaving) {
        // No modulator may point into the kernel once it is out of the graph.
        links.removeLinks(*module);
        coreStep(
            [&](DSPKernel& kernel) { kernel.removeModule(module->adapter()->kernel(), index); });
    }
    coreStep([&](DSPKernel& kernel) { kernel.setLaneType(index, type, polyphony.polyphony); });
    updateParameterTree();
}

bool ModuleGrid::duplicateLane(std::size_t index) {
    if (!isLaneIndex(index) || !canAddLane()) return false;
    const ModuleLane original = moduleLanes.lanes[index];
    const std::size_t copyIndex = index + 1;

    ModuleLane copy;
    copy.type = original.type;
    copy.input = original.input;
    copy.output = original.output;
    copy.isExpanded = original.isExpanded;
    moduleLanes.lanes.insert(moduleLanes.lanes.begin() + static_cast<std::ptrdiff_t>(copyIndex),
                             std::move(copy));
    std::vector<std::pair<std::shared_ptr<VemoModule>, std::shared_ptr<VemoModule>>> pairs;
    for (const auto& module : original.modules) {
        // Named after the copies made so far too, so each copy gets the next free name.
        auto made = makeModule(module->info().type());
        moduleLanes.lanes[copyIndex].modules.push_back(made);
        pairs.emplace_back(module, std::move(made));
    }

    coreStep([&](DSPKernel& kernel) { kernel.insertLane(original.type, copyIndex); });
    coreStep([&](DSPKernel& kernel) { kernel.setLaneInput(copyIndex, original.input); });
    coreStep([&](DSPKernel& kernel) { kernel.setLaneOutput(copyIndex, original.output); });
    for (std::size_t p = 0; p < pairs.size(); ++p) coreInsertModule(*pairs[p].second, copyIndex, p);

    // Values go to the parameters of the new tree, so it is built first.
    updateParameterTree();
    for (const auto& [from, to] : pairs) {
        copyParameterValues(*from, *to);
        links.registerModule(to);
    }
    links.copyLinks(pairs);
    return true;
}

void ModuleGrid::deleteLane(std::size_t index) {
    if (!isLaneIndex(index)) return;
    for (const auto& module : moduleLanes.lanes[index].modules) links.removeLinks(*module);
    coreStep([&](DSPKernel& kernel) { kernel.removeLane(index); });
    // Held until the new tree is in, so the modules and their kernels go after the engine let
    // go of them.
    const ModuleLane removed = std::move(moduleLanes.lanes[index]);
    moduleLanes.lanes.erase(moduleLanes.lanes.begin() + static_cast<std::ptrdiff_t>(index));
    updateParameterTree();
}

void ModuleGrid::moveLane(std::size_t from, std::size_t to) {
    if (!isLaneIndex(from) || !isLaneIndex(to) || from == to) return;
    coreStep([&](DSPKernel& kernel) { kernel.moveLane(from, to); });
    auto& lanes = moduleLanes.lanes;
    if (from < to)
        std::rotate(lanes.begin() + static_cast<std::ptrdiff_t>(from),
                    lanes.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    lanes.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    else
        std::rotate(lanes.begin() + static_cast<std::ptrdiff_t>(to),
                    lanes.begin() + static_cast<std::ptrdiff_t>(from),
                    lanes.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    // The tree keeps the former lane order until the next rebuild; links follow modules.
    notifyGridChanged();
}

void ModuleGrid::setLaneExpanded(bool expanded, std::size_t index) {
    if (isLaneIndex(index)) moduleLanes.lanes[index].isExpanded = expanded;
}

void ModuleGrid::setAllLanesExpanded(bool expanded) {
    for (ModuleLane& lane : moduleLanes.lanes) lane.isExpanded = expanded;
    notifyDelegate([expanded](ModuleGridDelegate& d) { d.allLanesExpandedDidChange(expanded); });
}

void ModuleGrid::setLaneInput(const LaneRouting& input, std::size_t index) {
    if (!isLaneIndex(index)) return;
    ModuleLane& lane = moduleLanes.lanes[index];
    // The engine ignores a routing that names nothing it has; the model must not keep one either.
    const LaneRouting valid = routing.validatedInput(input, lane.type);
    if (valid.type != input.type) return;
    lane.input = valid;
    coreStep([&](DSPKernel& kernel) { kernel.setLaneInput(index, valid); });
    notifyDelegate([index, valid](ModuleGridDelegate& d) { d.laneInputDidChange(index, valid); });
}

void ModuleGrid::setLaneOutput(const LaneRouting& output, std::size_t index) {
    if (!isLaneIndex(index)) return;
    ModuleLane& lane = moduleLanes.lanes[index];
    const LaneRouting valid = routing.validatedOutput(output, lane.type);
    if (valid.type != output.type) return;
    lane.output = valid;
    coreStep([&](DSPKernel& kernel) { kernel.setLaneOutput(index, valid); });
    notifyDelegate([index, valid](ModuleGridDelegate& d) { d.laneOutputDidChange(index, valid); });
}

std::shared_ptr<VemoModule> ModuleGrid::addModule(ModuleType type, std::size_t lane) {
    if (!admitsModule(lane, type)) return nullptr;
    auto module = makeModule(type);
    moduleLanes.lanes[lane].modules.push_back(module);
    coreAppendModule(*module, lane);
    updateParameterTree();
    links.registerModule(module);
    return module;
}

std::shared_ptr<VemoModule> ModuleGrid::insertModule(ModuleType type, const ModulePath& path) {
    if (path.lane < 0 || !isLaneIndex(static_cast<std::size_t>(path.lane))) return nullptr;
    auto& modules = moduleLanes.lanes[static_cast<std::size_t>(path.lane)].modules;
    if (path.position < 0 || static_cast<std::size_t>(path.position) > modules.size())
        return nullptr;
    if (!admitsModule(static_cast<std::size_t>(path.lane), type)) return nullptr;
    auto module = makeModule(type);
    modules.insert(modules.begin() + path.position, module);
    coreInsertModule(*module, static_cast<std::size_t>(path.lane),
                     static_cast<std::size_t>(path.position));
    updateParameterTree();
    links.registerModule(module);
    return module;
}

std::optional<ModulePath> ModuleGrid::removeModule(const VemoModule& module) {
    const auto path = moduleLanes.path(module);
    if (!path) return std::nullopt;
    const auto lane = static_cast<std::size_t>(path->lane);
    auto& modules = moduleLanes.lanes[lane].modules;
    // The lanes may hold the last reference: keep the module until the engine let go of it.
    const std::shared_ptr<VemoModule> removed = modules[static_cast<std::size_t>(path->position)];
    links.removeLinks(*removed);
    modules.erase(modules.begin() + path->position);
    coreStep([&](DSPKernel& kernel) { kernel.removeModule(removed->adapter()->kernel(), lane); });
    updateParameterTree();
    return path;
}

std::shared_ptr<VemoModule> ModuleGrid::duplicateModule(const VemoModule& module) {
    const auto path = moduleLanes.path(module);
    if (!path) return nullptr;
    const auto lane = static_cast<std::size_t>(path->lane);
    const auto position = static_cast<std::size_t>(path->position) + 1;
    if (!admitsModule(lane, module.info().type())) return nullptr;
    auto& modules = moduleLanes.lanes[lane].modules;
    const std::shared_ptr<VemoModule> original = modules[position - 1];
    auto copy = makeModule(original->info().type());
    modules.insert(modules.begin() + static_cast<std::ptrdiff_t>(position), copy);
    coreInsertModule(*copy, lane, position);
    updateParameterTree();
    copyParameterValues(*original, *copy);
    links.registerModule(copy);
    // The intensities came with the values above.
    if (copy->isModulator()) links.copyLinks(*original, copy);
    return copy;
}

bool ModuleGrid::moveModule(const ModulePath& from, const ModulePath& to) {
    if (from == to || !moduleLanes.moveModule(from, to)) return false;
    coreStep([&](DSPKernel& kernel) {
        kernel.moveModule(static_cast<std::size_t>(from.lane),
                          static_cast<std::size_t>(from.position),
                          static_cast<std::size_t>(to.lane), static_cast<std::size_t>(to.position));
    });
    updateParameterTree();
    return true;
}

void ModuleGrid::updateParameterTree() {
    std::vector<std::shared_ptr<AUParameterNode>> children;
    int64_t count = 0;
    for (const auto& module : moduleLanes.allModules()) {
        auto group = module->makeParameterGroup();
        count += static_cast<int64_t>(group->allParameters().size());
        children.push_back(std::move(group));
    }
    if (auto reserved = reservedParameterGroup(count, minimumParameterCount))
        children.push_back(std::move(reserved));
    const auto locked = audioUnit.lock();
    // Setting the tree is how the host learns of the change.
    if (AUAudioUnitHostInterface* host = locked.hostInterface())
        host->setParameterTree(AUParameterTree::createTree(std::move(children)));
    notifyGridChanged();
}

void ModuleGrid::saveState(QVariantMap& state) const {
    QVariantList lanes;
    for (const ModuleLane& lane : moduleLanes.lanes) lanes.append(lane.dictionary());
    state.insert(lanesKey, lanes);
    state.insert(polyphonyKey, polyphonySettingsDictionary(polyphony));
    links.saveState(state);
}

void ModuleGrid::loadState(const QVariantMap& state) {
    // The render thread reaches none of the old kernels from here on.
    coreStep([](DSPKernel& kernel) { kernel.removeAllLanes(); });
    // The old modules live until the links let go of them too, at the end of the load.
    const ModuleLanes previous = std::exchange(moduleLanes, {});

    // Before any lane: the engine gives a new lane the settings it holds at that moment.
    polyphony = polyphonySettingsFromDictionary(state.value(polyphonyKey));
    coreStep([&](DSPKernel& kernel) { kernel.setPolyphonySettings(polyphony); });

    for (const QVariantMap& saved : savedLanes(state.value(lanesKey))) {
        // The engine holds no more: further lanes would have no counterpart there.
        if (!canAddLane()) break;
        auto lane = ModuleLane::fromDictionary(saved, allocator, routing);
        if (!lane) continue;
        const std::size_t index = moduleLanes.lanes.size();
        moduleLanes.lanes.push_back(std::move(*lane));
        const ModuleLane& loaded = moduleLanes.lanes.back();
        coreStep([&](DSPKernel& kernel) { kernel.insertLane(loaded.type, index); });
        for (const auto& module : loaded.modules) coreAppendModule(*module, index);
        coreStep([&](DSPKernel& kernel) { kernel.setLaneInput(index, loaded.input); });
        coreStep([&](DSPKernel& kernel) { kernel.setLaneOutput(index, loaded.output); });
    }

    updateParameterTree();
    links.loadState(state, moduleLanes.allModules());
}

void ModuleGrid::notifyGridChanged() {
    // Queued even on the main thread: the delegate rebuilds views whose action may still be
    // running this edit. It reads the state as it is when it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            ModuleGridDelegate* d = delegate();
            if (d == nullptr) return;
            const auto locked = audioUnit.lock();
            if (auto tree = locked.parameterTree()) d->moduleGridDidChange(moduleLanes, tree);
        },
        Qt::QueuedConnection);
}

template <class Call> void ModuleGrid::notifyDelegate(Call&& call) {
    QMetaObject::invokeMethod(
        this,
        [this, call = std::forward<Call>(call)] {
            if (ModuleGridDelegate* d = delegate()) call(*d);
        },
        Qt::QueuedConnection);
}

} // namespace vemo
