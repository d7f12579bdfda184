/*
 * Turns a lane header's menus into QVariant rows for QML and carries out their entries on the
 * lane's grid. The lane arrives as a LaneViewModel through setViewModel, and its expansion changes
 * are forwarded. The grid and the lane's index are read from the lane at the time of each call.
 * Lane edits are posted with a zero-delay timer on the grid, so the calling menu finishes first.
 * Entry ids encode the action: duplicateId and deleteId stand alone, and a lane type's number is
 * offset by insertBase or convertBase.
 */
#include "VemoLibrary/main/LaneHeaderModel.h"

#include "VemoLibrary/grid/LaneTypeNames.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleLanes.h"
#include "VemoLibrary/grid/ModuleTypeMenu.h"
#include "VemoLibrary/model/ModuleCategory.h"

#include <QTimer>

namespace vemo {
namespace {

// A plain clickable row; checked is always false and enabled always true.
QVariantMap entry(int id, const QString& title, const QString& symbol) {
    return {{"kind", "entry"}, {"id", id},         {"title", title},
            {"icon", symbol},  {"checked", false}, {"enabled", true}};
}

// A row that nests entries; it carries no id of its own.
QVariantMap submenu(const QString& title, const QString& symbol, const QVariantList& entries) {
    return {{"kind", "submenu"}, {"title", title}, {"icon", symbol}, {"entries", entries}};
}

} // namespace

LaneHeaderModel::LaneHeaderModel(QObject* parent) : QObject(parent) {}

void LaneHeaderModel::setViewModel(QObject* viewModel) {
    // qobject_cast yields null for anything but a LaneViewModel, so such an object clears the lane
    // just as null does.
    auto* laneViewModel = qobject_cast<LaneViewModel*>(viewModel);
    if (lane == laneViewModel) return;
    // The old lane's expansion signal is dropped before switching, so only the current lane drives
    // chevronMenuEntry.
    disconnect(expansion);
    lane = laneViewModel;
    if (lane)
        expansion = connect(lane, &LaneViewModel::isExpandedChanged, this,
                            &LaneHeaderModel::expansionChanged);
    Q_EMIT viewModelChanged();
    // Also fired because the chevron entry depends on the new lane's expansion state.
    Q_EMIT expansionChanged();
}

void LaneHeaderModel::setAvailableWidth(double newWidth) {
    // Exact comparison: only a changed value emits, and one signal serves all three measures.
    if (width == newWidth) return;
    width = newWidth;
    Q_EMIT measuresChanged();
}

void LaneHeaderModel::setUnitLength(double length) {
    if (unit == length) return;
    unit = length;
    Q_EMIT measuresChanged();
}

void LaneHeaderModel::setTouchTarget(double length) {
    if (target == length) return;
    target = length;
    Q_EMIT measuresChanged();
}

ModuleGrid* LaneHeaderModel::grid() const {
    return lane ? lane->moduleGrid() : nullptr;
}

QVariantMap LaneHeaderModel::chevronMenuEntry() const {
    if (lane && lane->isExpanded())
        return entry(0, QStringLiteral("Collapse All Lanes"),
                     QStringLiteral("rectangle.compress.vertical"));
    return entry(0, QStringLiteral("Expand All Lanes"),
                 QStringLiteral("rectangle.expand.vertical"));
}

QVariantMap LaneHeaderModel::addModuleMenu() const {
    // Empty map without a lane; the categories offered depend on the lane's type.
    if (!lane) return {};
    return moduleTypeMenu(ModuleCategory::categories(lane->type()), QString(),
                          QStringLiteral("plus"));
}

QVariantList LaneHeaderModel::laneMenu() const {
    ModuleGrid* moduleGrid = grid();
    if (!moduleGrid) return {};
    // Insert and Duplicate each add a lane, so they appear only while lanes.size() is below
    // maxLaneCount. Convert to and Delete are always listed.
    const bool hasRoom = moduleGrid->lanes().lanes.size() < ModuleLanes::maxLaneCount;
    QVariantList insertTypes;
    QVariantList convertTypes;
    for (const ModuleLaneType type : allLaneTypes()) {
        const int number = static_cast<int>(type);
        // Example: a type numbered 2 gets id 102 under Insert and 202 under Convert to. Only the
        // lane's own type is left out, and only from Convert to.
        insertTypes << entry(insertBase + number, laneTypeName(type), QString());
        if (type != lane->type())
            convertTypes << entry(convertBase + number, laneTypeName(type), QString());
    }
    QVariantList rows;
    if (hasRoom) rows << submenu(QStringLiteral("Insert"), QStringLiteral("plus"), insertTypes);
    rows << submenu(QStringLiteral("Convert to"), QStringLiteral("arrow.triangle.2.circlepath"),
                    convertTypes);
    if (hasRoom)
        rows << entry(duplicateId, QStringLiteral("Duplicate"),
                      QStringLiteral("plus.rectangle.on.rectangle"));
    rows << entry(deleteId, QStringLiteral("Delete"), QStringLiteral("trash"));
    return rows;
}

void LaneHeaderModel::activate(int id) {
    ModuleGrid* moduleGrid = grid();
    if (!moduleGrid) return;
    // Index and type are captured now, so the deferred edit holds only values and the grid
    // pointer, not this header or its lane.
    const auto index = static_cast<std::size_t>(lane->laneIndex());
    const ModuleLaneType laneType = lane->type();
    // Maps a number back to a lane type only when some type has exactly that number. Ids matching
    // no branch therefore do nothing.
    const auto typeFor = [](int number) -> std::optional<ModuleLaneType> {
        for (const ModuleLaneType type : allLaneTypes())
            if (static_cast<int>(type) == number) return type;
        return std::nullopt;
    };
    // The edit rebuilds the lanes, this header and the menu that called it included: it runs
    // once the menu's own handling has returned.
    QTimer::singleShot(0, moduleGrid, [moduleGrid, index, laneType, id, typeFor] {
        if (id == duplicateId) {
            moduleGrid->duplicateLane(index);
        } else if (id == deleteId) {
            moduleGrid->deleteLane(index);
        } else if (const auto type = typeFor(id - insertBase)) {
            moduleGrid->insertLane(*type, index);
        } else if (const auto converted = typeFor(id - convertBase)) {
            // A conversion to the lane's current type is skipped.
            if (*converted != laneType) moduleGrid->convertLane(index, *converted);
        }
    });
}

void LaneHeaderModel::setAllLanesExpanded() {
    // Reads this lane's expansion and applies its opposite to every lane. This runs at once, not
    // deferred like the menu edits.
    if (ModuleGrid* moduleGrid = grid()) moduleGrid->setAllLanesExpanded(!lane->isExpanded());
}

void LaneHeaderModel::addModule(int typeId) {
    ModuleGrid* moduleGrid = grid();
    const std::optional<ModuleType> type = moduleTypeForMenuEntry(typeId);
    // An unknown type id or a missing grid both make this a no-op.
    if (!moduleGrid || !type) return;
    const auto index = static_cast<std::size_t>(lane->laneIndex());
    // Deferred like activate, with the lane index captured now.
    QTimer::singleShot(0, moduleGrid,
                       [moduleGrid, index, type] { moduleGrid->addModule(*type, index); });
}

} // namespace vemo
