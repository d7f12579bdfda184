#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <array>

namespace vemo {

/// The perform slots as a parameter button's menu uses them: eight slots, each a view model
/// bound to the parameter stored for it (or to none), and the slot whose title is being edited.
/// The perform strip's view model implements them over the unit's stored slots; a change of a
/// slot reaches the slots' view models a main-loop turn later.
///
/// Main thread only.
class PerformSlots : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    /// The slot whose title is being edited, −1 when none.
    Q_PROPERTY(int renamingSlot READ renamingSlot WRITE setRenamingSlot NOTIFY renamingItemChanged)

public:
    static constexpr int slotCount = 8;

    /// One slot. Two items are equal when their view models are bound to the same parameter
    /// object, or both to none; the ids do not take part.
    struct Item {
        int id = 0;
        AUParameterViewModel* viewModel = nullptr;

        friend bool operator==(const Item& a, const Item& b) {
            return a.viewModel->parameter() == b.viewModel->parameter();
        }
    };

    using QObject::QObject;

    /// The eight slots, ids 0 to 7; made once, never replaced.
    virtual const std::array<Item, slotCount>& items() const = 0;
    virtual int renamingSlot() const = 0;
    /// A slot outside 0...7 ends renaming.
    virtual void setRenamingSlot(int slot) = 0;
    /// Stores the slot as (title, key path of the view model's parameter), or empty when the
    /// view model has none.
    virtual void assignSlot(int slot, AUParameterViewModel* viewModel, const QString& title) = 0;
    /// Empties the slot.
    virtual void unassignSlot(int slot) = 0;

Q_SIGNALS:
    void renamingItemChanged();
};

} // namespace vemo
