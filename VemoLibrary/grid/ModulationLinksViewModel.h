#pragma once

#include "VemoLibrary/grid/ModulationLinks.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace vemo {

/// Hands the grid's modulation links to the views: parameter controls find a parameter's
/// target through it and add links by drop. It publishes nothing of its own.
class ModulationLinksViewModel : public QObject {
    Q_OBJECT

    /// The window's private drag key: a modulator drop is taken only from a drag that carries
    /// it, so a drag from another window (another plug-in instance) never links here.
    Q_PROPERTY(QString windowDragKey READ windowDragKey CONSTANT)

public:
    explicit ModulationLinksViewModel(ModulationLinks& modulationLinks, QString windowDragKey = {},
                                      QObject* parent = nullptr)
        : QObject(parent), links(&modulationLinks), key(std::move(windowDragKey)) {}

    /// The grid's links, or null once the grid is gone.
    ModulationLinks* modulationLinks() const { return links; }
    const QString& windowDragKey() const { return key; }

private:
    QPointer<ModulationLinks> links;
    QString key;
};

} // namespace vemo
