/*
 * Builds, for one target parameter, a name-sorted list of the grid's modulators and a list of
 * rows: one per link to the parameter, then a trailing empty row. It also applies a row's change
 * of modulator to the links. update does all rebuilding: it sorts the modulators, rebuilds the
 * titles, matches each link source to its sorted modulator, then makes rows whose intensity
 * controls this object owns. changeSource removes the row's old link, adds one at the chosen
 * modulator's next slot and calls update. isItemDisabled and the QML list read what update left.
 */
#include "VemoLibrary/controls/SourceModulatorsViewModel.h"

#include "VemoLibrary/controls/LinkIntensity.h"
#include "VemoLibrary/model/TextUtilities.h"

#include <algorithm>

namespace vemo {

namespace {
// Targets match on module and parameter index only; any other fields are not compared.
bool isTarget(const ModulationLinks::Target& a, const ModulationLinks::Target& b) {
    return a.module == b.module && a.parameterIndex == b.parameterIndex;
}
} // namespace

SourceModulatorsViewModel::SourceModulatorsViewModel(ModulationLinks::Target target,
                                                     ModulationLinks& modulationLinks,
                                                     QObject* parent)
    : QObject(parent), linkTarget(std::move(target)), links(&modulationLinks) {
    // Filled at once so the properties hold real rows before any view reads them.
    update();
}

void SourceModulatorsViewModel::update() {
    std::vector<ModulationLinks::Modulator> all =
        links ? links->modulators() : std::vector<ModulationLinks::Modulator>{};
    // Modulators without a module are dropped here, so later code dereferences m.module without
    // checking it.
    std::erase_if(all, [](const ModulationLinks::Modulator& m) { return !m.module; });
    struct Keyed {
        std::vector<char32_t> key;
        ModulationLinks::Modulator modulator;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(all.size());
    for (ModulationLinks::Modulator& m : all)
        keyed.push_back({codePointSortKey(m.module->info().displayName()), std::move(m)});
    // A stable sort keeps the links' own order among modulators with equal sort keys.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    modulators.clear();
    for (Keyed& k : keyed) modulators.push_back(std::move(k.modulator));
    // Titles are rebuilt from the freshly sorted list, so title i + 1 names modulator i.
    updateSourceTitles();

    std::vector<Source> sources;
    if (links && linkTarget.module) {
        // Each source is matched to the sorted list by module address; a source with no modulator,
        // or one not in the list, gets no row.
        for (const ModulationLinks::Source& pair : links->sources(linkTarget.parameterAddress())) {
            const auto found = std::find_if(
                modulators.begin(), modulators.end(), [&](const ModulationLinks::Modulator& m) {
                    return pair.modulator && m.module->address() == pair.modulator->address();
                });
            if (found == modulators.end()) continue;
            sources.push_back(
                {static_cast<int64_t>(found - modulators.begin()), pair.modulator, pair.slot});
        }
    }
    // Rows are ordered by modulator position, then by slot. For example, with A sorted before B,
    // the sources (B, 2), (A, 5), (B, 0) become A5, B0, B2.
    std::stable_sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) {
        return a.modulatorIndex != b.modulatorIndex ? a.modulatorIndex < b.modulatorIndex
                                                    : a.slot < b.slot;
    });

    // The old rows live until after the signal, so views holding their intensity objects can
    // release them first; deleteLater then defers the deletion to the event loop.
    std::vector<Link> old = std::move(rows);
    rows = makeLinks(sources);
    Q_EMIT linksChanged();
    // The views let go of the old rows' controls with the announcement.
    for (const Link& link : old)
        if (link.intensity != nullptr) link.intensity->deleteLater();
}

std::vector<SourceModulatorsViewModel::Link>
SourceModulatorsViewModel::makeLinks(const std::vector<Source>& sources) {
    std::vector<Link> made;
    // One extra place for the empty row appended last.
    made.reserve(sources.size() + 1);
    for (const Source& source : sources) {
        auto* intensity = new AUParameterViewModel(this);
        bindLinkIntensity(*intensity, source.slot, *source.modulator);
        made.push_back(
            {static_cast<int64_t>(made.size()), source.modulatorIndex + 1, source.slot, intensity});
    }
    // The empty row has sourceIndex 0 ("None") and no intensity control.
    made.push_back({static_cast<int64_t>(made.size()), 0, 0, nullptr});
    return made;
}

void SourceModulatorsViewModel::updateSourceTitles() {
    // Entry 0 is always "None", which is what sourceIndex 0 refers to.
    QStringList newTitles{QStringLiteral("None")};
    for (const ModulationLinks::Modulator& m : modulators)
        newTitles.append(m.module->info().displayName());
    titles = newTitles;
}

std::optional<int64_t>
SourceModulatorsViewModel::currentSlot(std::size_t row,
                                       const std::shared_ptr<VemoModule>& modulator) const {
    const std::vector<ModulationLinks::Target> targets = links->targets(*modulator);
    // The row's stored slot is trusted only while it is in range and still targets this parameter.
    const int64_t slot = rows[row].slot;
    if (slot >= 0 && static_cast<std::size_t>(slot) < targets.size() &&
        isTarget(targets[static_cast<std::size_t>(slot)], linkTarget))
        return slot;
    // The links changed since the rows were made (in the modulator's targets editor): take the
    // modulator's slot on this parameter at the row's rank among its rows, if there still is one.
    std::size_t rank = 0;
    // rank counts the same modulator's earlier rows: modulator A's third row has rank 2 and maps
    // to A's third slot on this parameter.
    for (std::size_t i = 0; i < row; ++i)
        if (rows[i].sourceIndex == rows[row].sourceIndex) ++rank;
    for (std::size_t s = 0; s < targets.size(); ++s) {
        if (!isTarget(targets[s], linkTarget)) continue;
        if (rank == 0) return static_cast<int64_t>(s);
        --rank;
    }
    return std::nullopt;
}

void SourceModulatorsViewModel::changeSource(int item, int linkIndex) {
    if (!links) return;
    if (linkIndex >= 0 && static_cast<std::size_t>(linkIndex) < rows.size()) {
        const auto row = static_cast<std::size_t>(linkIndex);
        const int64_t source = rows[row].sourceIndex;
        // Re-choosing the row's own modulator would move its link to a new slot and lose the
        // intensity set for it.
        if (source == item) return;
        // Only a row with a real modulator (1 to the modulator count) has a link to remove; the
        // empty row's 0 skips this.
        if (source >= 1 && static_cast<std::size_t>(source) <= modulators.size()) {
            const std::shared_ptr<VemoModule>& old =
                modulators[static_cast<std::size_t>(source - 1)].module;
            if (const std::optional<int64_t> slot = currentSlot(row, old))
                links->removeLink(*slot, old);
        }
    }
    // The new link takes the slot just past the modulator's current targets, and only while that
    // count is below maxLinks. Item 0 adds nothing, so choosing "None" only removes.
    if (item >= 1 && static_cast<std::size_t>(item) <= modulators.size()) {
        const std::shared_ptr<VemoModule>& modulator =
            modulators[static_cast<std::size_t>(item - 1)].module;
        const std::size_t count = links->targets(*modulator).size();
        if (count < ModulationLinks::maxLinks)
            links->setLink(static_cast<int64_t>(count), modulator, linkTarget);
    }
    // Runs even when nothing changed, rebuilding every row and its intensity object.
    update();
}

bool SourceModulatorsViewModel::isItemDisabled(int linkIndex, int item) const {
    // "None" is never disabled.
    if (item == 0) return false;
    if (item < 0 || static_cast<std::size_t>(item) > modulators.size()) return true;
    // The row's own modulator stays enabled even when it is full, so the current choice stays
    // selectable.
    if (linkIndex >= 0 && static_cast<std::size_t>(linkIndex) < rows.size() &&
        rows[static_cast<std::size_t>(linkIndex)].sourceIndex == item)
        return false;
    return !modulators[static_cast<std::size_t>(item - 1)].hasFreeSlots;
}

QVariantList SourceModulatorsViewModel::linkedSourcesVariant() const {
    QVariantList list;
    for (const Link& link : rows) {
        QVariantList disabled;
        // Every title is tested for every row.
        for (int i = 0; i < titles.size(); ++i)
            if (isItemDisabled(static_cast<int>(link.linkIndex), i)) disabled.append(i);
        list.append(QVariantMap{
            {QStringLiteral("linkIndex"), static_cast<int>(link.linkIndex)},
            {QStringLiteral("sourceIndex"), static_cast<int>(link.sourceIndex)},
            {QStringLiteral("slot"), static_cast<int>(link.slot)},
            {QStringLiteral("intensity"), QVariant::fromValue<QObject*>(link.intensity)},
            {QStringLiteral("disabledIndices"), disabled},
        });
    }
    return list;
}

} // namespace vemo
