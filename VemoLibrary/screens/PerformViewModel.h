#pragma once

#include "VemoLibrary/controls/PerformSlots.h"
#include "VemoLibrary/presets/PerformParameters.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vemo {

class VemoAudioUnit;

/// The eight perform slots as live controls: each slot's view model is bound to the parameter
/// whose key path the unit's perform slots store for it, shows the slot's title as its name and
/// the parameter's modulation like its module editor does. The slots follow every change of the
/// unit's perform slots a main-loop turn later, and every grid change through refreshItems().
/// A slot whose key path names no parameter of the current tree shows empty; its stored entry
/// stays, so it returns with its parameter.
///
/// Main thread only.
class PerformViewModel : public PerformSlots {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The perform slots are made by the window's view controller")

    /// The slots bound to a parameter, in slot order: {"id": slot index, "viewModel": the
    /// slot's AUParameterViewModel}.
    Q_PROPERTY(QVariantList assignedItems READ assignedItemsVariant NOTIFY assignedItemsChanged)

public:
    static_assert(slotCount == static_cast<int>(PerformParameters::slotCount));

    /// Makes the eight unbound slots, binds them to the unit's current perform slots and
    /// follows its changes.
    explicit PerformViewModel(std::shared_ptr<VemoAudioUnit> audioUnit, QObject* parent = nullptr);

    const std::shared_ptr<VemoAudioUnit>& audioUnit() const { return unit; }
    /// The eight slots, ids 0 to 7; made once, never replaced.
    const std::array<Item, slotCount>& items() const override { return slots; }
    const std::vector<Item>& assignedItems() const { return assigned; }
    std::optional<Item> renamingItem() const;
    void setRenamingItem(std::optional<Item> item);
    int renamingSlot() const override { return renaming; }
    void setRenamingSlot(int slot) override;

    /// Rebinds every slot in order, then publishes the bound ones.
    Q_INVOKABLE void refreshItems();
    /// Binds a slot to the parameter its stored key path names, under its stored title, with
    /// its module's modulation; unbinds it (empty name) when the slot is empty or the key path
    /// names no parameter.
    void updateItem(const Item& item);

    /// Stores the slot as (title, key path of the view model's parameter), or empty when the
    /// view model has none. The slots follow a main-loop turn later.
    Q_INVOKABLE void assignSlot(int slot, vemo::AUParameterViewModel* viewModel,
                                const QString& title) override;
    void unassignSlot(int slot) override { writeSlot(slot, std::nullopt); }
    /// Writes one slot of the unit's perform slots: an index outside 0...7 changes nothing, and
    /// a shorter slot list is first padded to eight.
    void writeSlot(int slot, std::optional<PerformParameters::Item> entry);

Q_SIGNALS:
    void assignedItemsChanged();

private:
    QVariantList assignedItemsVariant() const;

    std::shared_ptr<VemoAudioUnit> unit;
    std::array<Item, slotCount> slots;
    std::vector<Item> assigned;
    int renaming = -1;
};

} // namespace vemo
