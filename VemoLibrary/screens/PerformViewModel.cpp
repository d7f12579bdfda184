/*
 * Keeps eight parameter view models in step with the unit's stored perform slots. The constructor
 * makes them once; refreshItems then rebinds each through updateItem and republishes the bound
 * ones when that list differs. assignSlot, unassignSlot and writeSlot only write the unit's slots,
 * and the unit's change signal returns, queued, to refreshItems. The renaming slot is a plain
 * index kept within range.
 */
#include "VemoLibrary/screens/PerformViewModel.h"

#include "VemoLibrary/unit/VemoAudioUnit.h"

#include <algorithm>

namespace vemo {

PerformViewModel::PerformViewModel(std::shared_ptr<VemoAudioUnit> audioUnit, QObject* parent)
    : PerformSlots(parent), unit(std::move(audioUnit)) {
    // Ids equal array positions. The view models are Qt children of this object, so they live as
    // long as it does.
    for (int i = 0; i < slotCount; ++i) slots[i] = {i, new AUParameterViewModel(this)};
    // Without a unit the slots stay unbound and no refresh is connected.
    if (!unit) return;
    // Delivered a main-loop turn later even when the change is made on the main thread.
    connect(unit.get(), &VemoAudioUnit::performParametersChanged, this,
            &PerformViewModel::refreshItems, Qt::QueuedConnection);
    refreshItems();
}

std::optional<PerformViewModel::Item> PerformViewModel::renamingItem() const {
    // -1, or any index out of range, means that no slot is being renamed.
    if (renaming < 0 || renaming >= slotCount) return std::nullopt;
    return slots[renaming];
}

void PerformViewModel::setRenamingItem(std::optional<Item> item) {
    setRenamingSlot(item ? item->id : -1);
}

void PerformViewModel::setRenamingSlot(int slot) {
    // Out-of-range slots become -1, so clearing twice emits only once.
    if (slot < 0 || slot >= slotCount) slot = -1;
    if (renaming == slot) return;
    renaming = slot;
    Q_EMIT renamingItemChanged();
}

void PerformViewModel::refreshItems() {
    // Bindings are updated before the lists are compared, so the view models change in place even
    // when the published list stays the same.
    for (const Item& item : slots) updateItem(item);
    std::vector<Item> bound;
    for (const Item& item : slots)
        if (item.viewModel->parameter()) bound.push_back(item);
    // Lists of different lengths, or with any item differing in id or by equality, count as
    // changed; only then is assignedItemsChanged emitted.
    const bool same =
        std::equal(bound.begin(), bound.end(), assigned.begin(), assigned.end(),
                   [](const Item& a, const Item& b) { return a.id == b.id && a == b; });
    assigned = std::move(bound);
    if (!same) Q_EMIT assignedItemsChanged();
}

void PerformViewModel::updateItem(const Item& item) {
    AUParameterViewModel& viewModel = *item.viewModel;
    const auto unbind = [&viewModel] {
        viewModel.setParameter(nullptr);
        viewModel.setDisplayName(QString());
    };
    if (!unit) return unbind();
    const PerformParameters stored = unit->performParameters();
    const auto i = static_cast<std::size_t>(item.id);
    // The stored list may be shorter than eight; a missing index counts as an empty slot.
    if (item.id < 0 || item.id >= slotCount || i >= stored.items.size() || !stored.items[i])
        return unbind();
    const PerformParameters::Item& entry = *stored.items[i];
    const auto tree = unit->parameterTree();
    const auto parameter = tree ? tree->parameterWithKeyPath(entry.keyPath) : nullptr;
    // A key path absent from the current tree unbinds the view model but leaves the stored entry
    // untouched.
    if (!parameter) return unbind();

    viewModel.setParameter(parameter);
    viewModel.setDisplayName(entry.title);
    // The upper 32 bits of the parameter's address give the module address and the lower 32 bits
    // its index there. Example: 0x0000000300000005 gives module 3, index 5.
    const ModuleAddress moduleAddress{static_cast<int64_t>(parameter->address() >> 32)};
    const uint64_t index = parameter->address() & 0xFFFFFFFFu;
    if (const auto module = unit->moduleGrid().lanes().module(moduleAddress)) {
        // The provider holds only a weak reference, so it reads 0 once the module is gone instead
        // of keeping the module alive.
        const std::weak_ptr<VemoModule> weakModule = module;
        viewModel.setModulationUIValueProvider([weakModule, index] {
            const auto live = weakModule.lock();
            return live ? live->modulationUIValue(index) : 0.0;
        });
    }
}

void PerformViewModel::assignSlot(int slot, AUParameterViewModel* viewModel, const QString& title) {
    const auto parameter = viewModel ? viewModel->parameter() : nullptr;
    // A view model without a parameter clears the slot instead of storing an entry with no key
    // path.
    writeSlot(slot, parameter ? std::optional(PerformParameters::Item{title, parameter->keyPath()})
                              : std::nullopt);
}

void PerformViewModel::writeSlot(int slot, std::optional<PerformParameters::Item> entry) {
    if (!unit || slot < 0 || slot >= slotCount) return;
    PerformParameters parameters = unit->performParameters();
    // Padding keeps the index valid for a shorter stored list; a longer list keeps its extra
    // entries.
    if (parameters.items.size() < PerformParameters::slotCount)
        parameters.items.resize(PerformParameters::slotCount);
    parameters.items[static_cast<std::size_t>(slot)] = std::move(entry);
    // The bound view models follow when the unit's change arrives through the queued connection,
    // not in this call.
    unit->setPerformParameters(parameters);
}

// View models go to QML as QObject pointers, so scripts can reach their properties.
QVariantList PerformViewModel::assignedItemsVariant() const {
    QVariantList list;
    for (const Item& item : assigned)
        list.append(QVariantMap{{QStringLiteral("id"), item.id},
                                {QStringLiteral("viewModel"),
                                 QVariant::fromValue(static_cast<QObject*>(item.viewModel))}});
    return list;
}

} // namespace vemo
