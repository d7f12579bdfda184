#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/grid/ModulationLinks.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vemo {

/// The modulators that drive one parameter, seen from the parameter: one row per link (its
/// modulator, picked from every modulator of the grid by name, and the link's intensity), then
/// an empty row from which another modulator is added. Choosing another modulator in a row
/// moves the link to it (the new modulator's next slot, with that slot's intensity), "None"
/// removes it. The rows are a snapshot: they are rebuilt after each change made here, not when
/// the links change elsewhere. Main thread only.
class SourceModulatorsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the parameter control that lists its modulators")

    /// The rows, the empty one last: {"linkIndex", "sourceIndex" (into sourceTitles, 0 for
    /// none), "slot", "intensity" (the link's AUParameterViewModel, null on the empty row),
    /// "disabledIndices" (the entries of sourceTitles offered disabled: modulators with eight
    /// links other than the row's own)}.
    Q_PROPERTY(QVariantList linkedSources READ linkedSourcesVariant NOTIFY linksChanged)
    /// "None", then the modulators' names in name order.
    Q_PROPERTY(QStringList sourceTitles READ sourceTitles NOTIFY linksChanged)

public:
    struct Link {
        int64_t linkIndex = 0;
        int64_t sourceIndex = 0;
        int64_t slot = 0;
        /// Null on the empty row.
        AUParameterViewModel* intensity = nullptr;
    };
    struct Source {
        int64_t modulatorIndex = 0;
        std::shared_ptr<VemoModule> modulator;
        int64_t slot = 0;
    };

    SourceModulatorsViewModel(ModulationLinks::Target target, ModulationLinks& modulationLinks,
                              QObject* parent = nullptr);

    const ModulationLinks::Target& target() const { return linkTarget; }
    const std::vector<Link>& linkedSources() const { return rows; }
    const std::vector<ModulationLinks::Modulator>& sortedModulators() const { return modulators; }
    const QStringList& sourceTitles() const { return titles; }

    /// Rebuilds the modulators, titles and rows from the links as they are now.
    void update();
    /// Sets row `linkIndex`'s modulator to entry `item` of sourceTitles. Choosing the row's own
    /// modulator again changes nothing.
    Q_INVOKABLE void changeSource(int item, int linkIndex);
    /// Whether entry `item` of sourceTitles is offered disabled in row `linkIndex`.
    Q_INVOKABLE bool isItemDisabled(int linkIndex, int item) const;

Q_SIGNALS:
    void linksChanged();

private:
    std::vector<Link> makeLinks(const std::vector<Source>& sources);
    void updateSourceTitles();
    /// The slot row `row` stands for now: its own while it still targets this parameter, else
    /// the one at the row's rank among the modulator's current slots on this parameter.
    std::optional<int64_t> currentSlot(std::size_t row,
                                       const std::shared_ptr<VemoModule>& modulator) const;
    QVariantList linkedSourcesVariant() const;

    ModulationLinks::Target linkTarget;
    QPointer<ModulationLinks> links;
    std::vector<Link> rows;
    std::vector<ModulationLinks::Modulator> modulators;
    QStringList titles{QStringLiteral("None")};
};

} // namespace vemo
