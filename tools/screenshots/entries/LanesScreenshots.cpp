/*
 * Registers lane and grid pictures over the application's instrument window. instrumentWindow
 * opens the context's window at the picture's size, applies an optional edit to its module grid,
 * and processes pending events so the view models catch up with the edit. laneEntry and gridEntry
 * wrap that step in entries whose QML reads the grid from ViewEnvironment; a lane entry also
 * passes the index of the lane to show.
 */
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QCoreApplication>

#include <functional>

namespace vemo::screenshots {

namespace {

/// The application's instrument window (its Default preset: one Instrument lane of five
/// modules) with its grid edited; the grid's notices have reached the lanes' models.
void instrumentWindow(ScreenshotContext& context, QSize size,
                      const std::function<void(ModuleGrid&)>& edit = {}) {
    VemoViewController& window =
        context.window(VemoAudioUnit::applicationComponentDescription, size);
    // Without settings there is no grid to edit, so the window is pictured as it stands.
    if (window.settings() == nullptr) return;
    ModuleGrid& grid = window.settings()->audioUnit()->moduleGrid();
    if (edit) edit(grid);
    // Delivers the grid's queued notices, so the lanes' view models reflect the edit before the
    // QML reads them.
    QCoreApplication::processEvents();
}

/// Three lanes: the Default's Instrument lane, an Audio lane with a reverb and a MIDI lane with
/// an arpeggiator.
void threeLanes(ModuleGrid& grid) {
    // The Audio lane goes in after the Instrument lane and gets the reverb. Inserting the MIDI
    // lane at 0 then shifts both down, giving MIDI with the arpeggiator, then Instrument, then
    // Audio.
    grid.insertLane(ModuleLaneType::audio, 1);
    grid.addModule(ModuleType::reverb, 1);
    grid.insertLane(ModuleLaneType::midi, 0);
    grid.addModule(ModuleType::arpeggiator, 0);
}

/// One lane of the window's grid, by its index, as wide as the picture.
const QString laneQml = QStringLiteral(R"(
import QtQuick
import Vemo.Theme
import Vemo.Main
Item {
    required property int lane
    readonly property QtObject grid: ViewEnvironment.moduleGridViewModel
    LaneView {
        width: parent.width
        viewModel: parent.grid.lanes[parent.lane]
        moduleGrid: parent.grid
    }
})");

// The whole grid view, which reads the window's grid itself and needs no properties.
const QString gridQml = QStringLiteral("import Vemo.Main\nModuleGridView {}");

// The lambda copies size, lane and the edit, so the entry can run after the caller's arguments are
// gone.
ScreenshotEntry laneEntry(const char* name, QSize size, int lane,
                          std::function<void(ModuleGrid&)> edit) {
    return {QLatin1String(name), laneQml, size,
            [size, lane, edit = std::move(edit)](ScreenshotContext& context) {
                instrumentWindow(context, size, edit);
                // The key lane matches laneQml's required property, which indexes grid.lanes.
                return QVariantMap{{QStringLiteral("lane"), lane}};
            }};
}

// Same as laneEntry, but it shows the whole grid and returns no properties.
ScreenshotEntry gridEntry(const char* name, QSize size, std::function<void(ModuleGrid&)> edit) {
    return {QLatin1String(name), gridQml, size,
            [size, edit = std::move(edit)](ScreenshotContext& context) {
                instrumentWindow(context, size, edit);
                return QVariantMap();
            }};
}

} // namespace

std::vector<ScreenshotEntry> lanesScreenshots() {
    return {
        {QStringLiteral("polyphony-menu"), QStringLiteral(R"(
import QtQuick
import Vemo.Theme
import Vemo.Main
Rectangle {
    color: Theme.toolbarBackground
    PolyphonyView {
        x: Theme.unitLength
        width: 2.25 * Theme.touchTarget
        viewModel: ViewEnvironment.mainViewModel.polyphonyViewModel
        Component.onCompleted: openMenu()
    }
})"),
         QSize(300, 560),
         [](ScreenshotContext& context) {
             // The window is opened at 1024 by 768 regardless of this entry's 300 by 560 picture,
             // and no edit is applied.
             instrumentWindow(context, QSize(1024, 768));
             return QVariantMap();
         }},
        laneEntry("lane-expanded", QSize(1024, 380), 0, {}),
        laneEntry("lane-collapsed", QSize(1024, 60), 0,
                  [](ModuleGrid& grid) { grid.setLaneExpanded(false, 0); }),
        laneEntry("lane-narrow", QSize(420, 440), 0, {}),
        laneEntry("lane-empty", QSize(1024, 130), 1,
                  [](ModuleGrid& grid) { grid.insertLane(ModuleLaneType::midi, 1); }),
        gridEntry("grid-no-lane", QSize(1024, 480), [](ModuleGrid& grid) { grid.deleteLane(0); }),
        gridEntry("grid-three-lanes", QSize(1024, 1280), threeLanes),
        gridEntry("grid-lanes-collapsed", QSize(1024, 400),
                  [](ModuleGrid& grid) {
                      threeLanes(grid);
                      // The collapse runs after threeLanes, so all three lanes, including the two
                      // new ones, are collapsed.
                      grid.setAllLanesExpanded(false);
                  }),
    };
}

} // namespace vemo::screenshots
