#pragma once

#include "platform/audiounit/render/AudioUnitTypes.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vemo {

class AUParameterTree;

/// A snapshot of the unit's parameter tree as a two-level list for the modulation target
/// pickers: the preset's modules by name, each with every parameter of its group (its
/// subgroups' too). Row (section 0, item 0) stands for "no target"; section s ≥ 1 is module
/// s − 1. It never follows the tree: the grid's view model makes a new one after every change.
class ParameterTreeViewModel : public QObject {
    Q_OBJECT

public:
    struct Parameter {
        QString name;
        /// (module address << 32) | parameter index.
        AUParameterAddress address = 0;

        friend bool operator==(const Parameter&, const Parameter&) = default;
    };
    struct Module {
        /// The group's display name: the module's display name.
        QString name;
        std::vector<Parameter> parameters;

        friend bool operator==(const Module&, const Module&) = default;
    };
    /// A row of the list: a section and an item in it.
    struct IndexPath {
        qsizetype section = 0;
        qsizetype item = 0;

        friend bool operator==(const IndexPath&, const IndexPath&) = default;
    };

    /// The row that stands for no target.
    static constexpr IndexPath noTargetIndexPath{0, 0};

    /// One module per top-level group but the reserved parameters, sorted by name (Unicode
    /// scalar values after canonical composition, so "Z" comes before "a"; equal names keep
    /// their tree order). A null tree gives no modules.
    explicit ParameterTreeViewModel(const std::shared_ptr<AUParameterTree>& parameterTree,
                                    QObject* parent = nullptr);

    const std::vector<Module>& modules() const { return moduleList; }

    /// The address of the row's parameter; none for section 0 and for a row outside the list.
    std::optional<AUParameterAddress> parameterAddress(IndexPath indexPath) const;

private:
    std::vector<Module> moduleList;
};

} // namespace vemo
