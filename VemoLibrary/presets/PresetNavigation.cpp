// Stepping through every listed preset in one fixed order (starters, User, custom groups,
// factory groups), and a random pick within the selected group.

#include "VemoLibrary/presets/PresetManager.h"

#include <algorithm>

namespace vemo {

namespace {

// loadPreviousPreset stops at this starter, and loadNextPreset leaves a restored state by loading
// it.
const QString defaultStarterName = QStringLiteral("Default");

/// The position of a group in a list of one kind, found by display name.
std::optional<std::size_t> positionOf(const std::vector<PresetGroup>& groups,
                                      const PresetGroup& group) {
    // Groups match by display name, and the first match wins.
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const PresetGroup& g) {
        return g.displayName() == group.displayName();
    });
    if (found == groups.end()) return std::nullopt;
    return static_cast<std::size_t>(found - groups.begin());
}

} // namespace

// Walks backwards: a starter steps to the previous starter and never leaves the starter list,
// while a grouped preset steps to the previous name, then to the last preset of an earlier group
// holding presets, then to the last starter.
void PresetManager::loadPreviousPreset() {
    switch (selectedPath.kind()) {
    case Path::Kind::restoredState:
        return;
    case Path::Kind::starterPreset: {
        // The Default starter is treated as the first one even if it is not at position zero.
        if (selectedPath.name() == defaultStarterName) return;
        const auto position = starterList.indexOf(selectedPath.name());
        if (position && *position > 0)
            loadPreset(Path::starterPreset(starterList.at(*position - 1).first));
        return;
    }
    case Path::Kind::grouped:
        break;
    }
    const Group group = *selectedPath.group();
    const QString name = selectedPath.name();
    selectGroupWatchingFolder(group);
    if (const PresetList* list = presetNames(group)) {
        const auto position = list->indexOf(name);
        if (position && *position > 0) {
            loadPreset(Path::grouped(group, list->at(*position - 1).first));
            return;
        }
    }
    // Reached for the first preset or for a name the list no longer holds; e.g. from the first
    // preset of the first custom group, User is tried next, and if it is empty the last starter
    // loads.
    if (selectPreviousGroupWithPresets(group)) {
        const Group found = selectedGroup();
        loadPreset(Path::grouped(found, presetNames(found)->back().first));
    } else if (!starterList.isEmpty()) {
        loadPreset(Path::starterPreset(starterList.back().first));
    }
}

void PresetManager::loadNextPreset() {
    // When the selection equals lastPath nothing happens, not even a group walk.
    if (lastPath && selectedPath == *lastPath) return;
    std::optional<Group> from;
    switch (selectedPath.kind()) {
    case Path::Kind::restoredState:
        loadPreset(Path::starterPreset(defaultStarterName));
        return;
    case Path::Kind::starterPreset: {
        const auto position = starterList.indexOf(selectedPath.name());
        if (position && *position + 1 < starterList.size()) {
            loadPreset(Path::starterPreset(starterList.at(*position + 1).first));
            return;
        }
        // After the last starter, from stays empty, so nextGroup starts at User.
        break;
    }
    case Path::Kind::grouped: {
        const Group group = *selectedPath.group();
        const QString name = selectedPath.name();
        selectGroupWatchingFolder(group);
        if (const PresetList* list = presetNames(group)) {
            const auto position = list->indexOf(name);
            if (position && *position + 1 < list->size()) {
                loadPreset(Path::grouped(group, list->at(*position + 1).first));
                return;
            }
        }
        from = group;
        break;
    }
    }
    // If no later group holds presets, nothing is loaded and the selection is restored.
    if (selectNextGroupWithPresets(from)) {
        const Group found = selectedGroup();
        loadPreset(Path::grouped(found, presetNames(found)->front().first));
    }
}

void PresetManager::loadRandomPreset() {
    const Group group = selectedGroup();
    const PresetList* list = presetNames(group);
    // Fewer than two presets leave nothing else to pick.
    if (!list || list->size() < 2) return;
    const qsizetype count = list->size();
    std::optional<qsizetype> current;
    if (selectedPath.isGrouped() && *selectedPath.group() == group)
        current = list->indexOf(selectedPath.name());
    // Drawing from the other presets is the same as drawing again on a repeat, without a loop
    // that a poor source could keep going.
    qsizetype pick = randomSource(current ? count - 1 : count);
    // The clamp keeps an out-of-range draw in bounds; e.g. with 5 presets and current 2, draws 0
    // to 3 map to 0, 1, 3, 4 after the increment.
    pick = std::clamp<qsizetype>(pick, 0, current ? count - 2 : count - 1);
    if (current && pick >= *current) ++pick;
    loadPreset(Path::grouped(group, list->at(pick).first));
}

// User has no group before it; a custom or factory group yields the one before it in its own list,
// or User when it is first in that list or not found by name.
std::optional<PresetGroup> PresetManager::previousGroup(const Group& from) const {
    const std::vector<Group>* groups = nullptr;
    switch (from.kind()) {
    case Group::Kind::user:
        return std::nullopt;
    case Group::Kind::custom:
        groups = &customGroupList;
        break;
    case Group::Kind::factory:
        // Leaving the factory groups backwards passes over the custom groups.
        groups = &factoryGroupList;
        break;
    }
    const auto position = positionOf(*groups, from);
    if (position && *position > 0) return (*groups)[*position - 1];
    return Group::user();
}

// Forward order is User, custom groups, factory groups; an empty from starts at User, and the last
// factory group, or a factory group not found by name, ends the chain.
std::optional<PresetGroup> PresetManager::nextGroup(const std::optional<Group>& from) const {
    const auto firstFactory = [this]() -> std::optional<Group> {
        if (factoryGroupList.empty()) return std::nullopt;
        return factoryGroupList.front();
    };
    if (!from) return Group::user();
    switch (from->kind()) {
    case Group::Kind::user:
        if (!customGroupList.empty()) return customGroupList.front();
        return firstFactory();
    case Group::Kind::custom: {
        const auto position = positionOf(customGroupList, *from);
        if (position && *position + 1 < customGroupList.size())
            return customGroupList[*position + 1];
        return firstFactory();
    }
    case Group::Kind::factory:
        break;
    }
    const auto position = positionOf(factoryGroupList, *from);
    if (position && *position + 1 < factoryGroupList.size()) return factoryGroupList[*position + 1];
    return std::nullopt;
}

bool PresetManager::selectPreviousGroupWithPresets(const Group& from) {
    // The walk ends because previousGroup of User is empty; each candidate is selected before it
    // is checked, so on false the last group tried stays selected.
    for (auto group = previousGroup(from); group; group = previousGroup(*group)) {
        selectGroupWatchingFolder(*group);
        if (hasPresets(*group)) return true;
    }
    return false;
}

bool PresetManager::selectNextGroupWithPresets(const std::optional<Group>& from) {
    // Recorded so a walk that finds nothing can put the selection back.
    const Group start = selectedGroup();
    for (auto group = nextGroup(from); group; group = nextGroup(*group)) {
        selectGroupWatchingFolder(*group);
        if (hasPresets(*group)) return true;
    }
    // Nothing follows (no factory group holds a preset): the step does nothing, so the
    // selection goes back to where it was.
    if (selectedGroup() != start) selectGroupWatchingFolder(start);
    return false;
}

} // namespace vemo
