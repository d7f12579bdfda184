#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/grid/ModulationLinks.h"
#include "VemoLibrary/grid/ParameterTreeViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vemo {

/// A modulator's targets, one row per linked slot in slot order plus, while it has fewer than
/// eight, a free row: each row picks its target from every parameter of the preset (the
/// modulator's own included), or "None", and has the dial of its slot's intensity. The free
/// row's dial is bound to the intensity its slot would take. A pick changes the links and
/// nothing else: the rows are rebuilt when the grid tells this model its modulator's links
/// changed (updateLinks). Main thread only.
class ModulatorTargetsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with a modulator's editor view model")

    /// The rows: {"slot", "section", "item" (the picker's row: section 0 for "None", section
    /// s ≥ 1 item i for parameter i of module s − 1 of the tree), "intensity"
    /// (AUParameterViewModel, maybe unbound)}.
    Q_PROPERTY(QVariantList links READ linksVariant NOTIFY linksChanged)
    /// The picker's sections: {"title": "None", "items": []}, then each module of the tree
    /// with its parameters' names.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)

public:
    struct Link {
        int64_t slot = 0;
        ParameterTreeViewModel::IndexPath selectedTarget;
        AUParameterViewModel* intensity = nullptr;
    };

    ModulatorTargetsViewModel(const ModuleViewModelState& state, QObject* parent = nullptr);

    const std::vector<Link>& links() const { return rows; }
    const std::shared_ptr<VemoModule>& modulator() const { return modulatorModule; }

    /// Rebuilds the rows from the modulator's links as they are now.
    void updateLinks();
    /// Row `slot`'s pick: a parameter links it in that slot (replacing a linked slot's target,
    /// appending on the free row); "None" removes the slot. A parameter whose module is not in
    /// the lanes, or a row outside the list, changes nothing.
    Q_INVOKABLE void select(int slot, int section, int item);

    /// The window's maker of modulators' targets models.
    static QObject* make(const ModuleViewModelState& state, QObject* parent);

Q_SIGNALS:
    void linksChanged();

private:
    Link makeLink(int64_t slot, ParameterTreeViewModel::IndexPath selectedTarget);
    QVariantList linksVariant() const;
    QVariantList sections() const;

    std::shared_ptr<VemoModule> modulatorModule;
    QPointer<ModuleGrid> grid;
    QPointer<ParameterTreeViewModel> parameterTree;
    std::vector<Link> rows;
};

} // namespace vemo
