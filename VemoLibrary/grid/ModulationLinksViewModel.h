#pragma once

#include "VemoLibrary/grid/ModulationLinks.h"

#include <QObject>
#include <QPointer>

namespace vemo {

/// Hands the grid's modulation links to the views: parameter controls find a parameter's
/// target through it and add links by drop. It publishes nothing of its own.
class ModulationLinksViewModel : public QObject {
    Q_OBJECT

public:
    explicit ModulationLinksViewModel(ModulationLinks& modulationLinks, QObject* parent = nullptr)
        : QObject(parent), links(&modulationLinks) {}

    /// The grid's links, or null once the grid is gone.
    ModulationLinks* modulationLinks() const { return links; }

private:
    QPointer<ModulationLinks> links;
};

} // namespace vemo
