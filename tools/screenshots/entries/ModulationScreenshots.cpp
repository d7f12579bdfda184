/*
 * Builds the pictures of the modulation controls: intensity dials, the modulator frame at two page
 * widths on both tabs, a modulator scope and a list of one parameter's sources. Most of them start
 * from modulatedUnit. It makes a fresh unit whose presets live in a temporary folder, adds an LFO
 * and a Random module to the first lane that allows an LFO, and links them to parameters of one
 * module in that lane. dials, frame and sources return an empty map when that setup has no LFO.
 * The scope stands alone, fed by a generated waveform.
 */
#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/SourceModulatorsViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ParameterTreeViewModel.h"
#include "VemoLibrary/main/ModulatorOscilloscopeViewModel.h"
#include "VemoLibrary/main/ModulatorTargetsViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/ModuleCategory.h"
#include "VemoLibrary/model/VemoModule.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace vemo::screenshots {

namespace {

/// A preset store and a unit of the picture's own, gone with it.
class PictureUnit : public QObject {
public:
    using QObject::QObject;
    // Removed with this object, so presets written by the picture's unit do not outlive the owner
    // it is parented to.
    QTemporaryDir folder;
    // Held here as well as in the caller's ModulatedUnit, so the unit lives as long as the owner
    // after the returned struct is gone.
    std::shared_ptr<VemoAudioUnit> unit;
};

/// An instrument with an LFO named "LFO" and a Random module named "Random" added to its
/// Default preset: the LFO drives the first two parameters after "On" of the first module that
/// is no modulator, the Random module the first of them.
struct ModulatedUnit {
    std::shared_ptr<VemoAudioUnit> unit;
    std::shared_ptr<VemoModule> lfo;
    std::shared_ptr<VemoModule> random;
    // Parameter 1 of the chosen module; the LFO's second link uses parameter 2 of the same module.
    ModulationLinks::Target target;
    ModuleLaneType laneType = ModuleLaneType::instrument;
    // Parented to the context's owner; stays null when setup stops early.
    ParameterTreeViewModel* tree = nullptr;
};

ModulatedUnit modulatedUnit(ScreenshotContext& context) {
    auto* store = new PictureUnit(context.owner());
    VemoAudioUnit::Options options;
    // Points the preset manager at the temporary folder, so presets go to a folder removed with
    // the store.
    options.presetLocations = PresetManager::Locations{store->folder.path()};
    options.parameterTreeRefreshNotices = false;
    VemoAudioUnit::MakeResult made =
        VemoAudioUnit::make(VemoAudioUnit::applicationComponentDescription, options);
    ModulatedUnit result;
    // A failed make leaves every field empty; each caller checks lfo and then returns no
    // properties.
    if (!made.unit) return result;
    result.unit = made.unit;
    store->unit = made.unit;
    ModuleGrid& grid = made.unit->moduleGrid();
    // Only the first lane that allows an LFO is used: the loop breaks after it whether or not a
    // target was found there.
    for (std::size_t lane = 0; lane < grid.lanes().lanes.size(); ++lane) {
        const ModuleLaneType type = grid.lanes().lanes[lane].type;
        if (!ModuleCategory::isAllowed(ModuleType::lfo, type)) continue;
        for (const auto& module : grid.lanes().lanes[lane].modules)
            if (!module->isModulator() && module->moduleParameterDescriptions().size() > 2) {
                result.target = {module, ParameterIndex{1}};
                break;
            }
        // Both modules go into the lane where the target was looked for.
        result.random = grid.addModule(ModuleType::random, lane);
        result.lfo = grid.addModule(ModuleType::lfo, lane);
        result.laneType = type;
        break;
    }
    // Stops before naming and linking if any piece is missing; the caller then gets whatever was
    // set so far.
    if (!result.lfo || !result.random || !result.target.module) return result;
    result.lfo->info().setDisplayName(QStringLiteral("LFO"));
    result.random->info().setDisplayName(QStringLiteral("Random"));
    // Rebuilt after the modules are added and named, and before the tree view model below wraps
    // the unit's tree.
    grid.updateParameterTree();
    ModulationLinks& links = grid.modulationLinks();
    // LFO slot 0 reaches parameter 1, LFO slot 1 reaches parameter 2, and Random slot 0 reaches
    // parameter 1 as well, so parameter 1 has two sources.
    links.setLink(0, result.lfo, result.target);
    links.setLink(1, result.lfo, {result.target.module, ParameterIndex{2}});
    links.setLink(0, result.random, result.target);
    // The same slot numbers as the links above get distinct values, one of them negative.
    result.lfo->targetParameters()[0]->setValue(0.6f);
    result.lfo->targetParameters()[1]->setValue(-0.35f);
    result.random->targetParameters()[0]->setValue(0.25f);
    result.tree = new ParameterTreeViewModel(made.unit->parameterTree(), context.owner());
    return result;
}

const QString dialsQml = QStringLiteral(R"(
import QtQuick
import Vemo.Theme
import Vemo.Controls
Item {
    id: root
    required property var dials
    Row {
        x: 8; y: 8
        spacing: Theme.unitLength
        Repeater {
            model: root.dials
            IntensityDial { required property var modelData; parameter: modelData }
        }
        EmptyIntensityDial {}
    }
})");

QVariantMap dials(ScreenshotContext& context) {
    const ModulatedUnit setup = modulatedUnit(context);
    if (!setup.lfo) return {};
    QVariantList list;
    // Zero, full positive, full negative, half with a modulation crossing zero, a quarter
    // negative with a modulation reaching further: normalised values and modulations.
    const struct {
        double position;
        double modulation;
    } setups[] = {{0.5, 0.15}, {1.0, 0.0}, {0.0, 0.0}, {0.75, -0.5}, {0.375, -0.1}};
    // Starts past slots 0 and 1, which modulatedUnit links and sets; the five setups take slots 2
    // to 6, so the LFO needs at least seven, as at() throws otherwise.
    std::size_t slot = 2;
    for (const auto& dialSetup : setups) {
        auto* dial = new AUParameterViewModel(context.owner());
        const auto parameter = setup.lfo->targetParameters().at(slot++);
        dial->setParameter(parameter);
        // On the normalised scale 0.5 is the dial's zero, so the {0.375, -0.1} setup sits at 2 ×
        // 0.375 − 1 = −0.25.
        dial->setParameterValue(dialSetup.position);
        dial->updateNumeric(*parameter, parameter->value()); // at once, for the picture
        // The modulation is copied into the lambda because setups is a local array that is gone
        // once dials returns, while the provider is called later.
        dial->setModulationUIValueProvider([m = dialSetup.modulation] { return m; });
        list.append(QVariant::fromValue<QObject*>(dial));
    }
    return {{QStringLiteral("dials"), list}};
}

const QString frameQml = QStringLiteral(R"(
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
Item {
    id: root
    required property ModuleViewModel viewModel
    required property real pageUnits
    required property int tab
    required property var dials
    ModulatorModuleContainer {
        id: container
        x: 8; y: 8
        viewModel: root.viewModel
        modulatorPageWidth: root.pageUnits * Theme.unitLength
        selectedTab: root.tab
        content: Component {
            Item {
                Row {
                    anchors.centerIn: parent
                    spacing: Theme.unitLength / 2
                    Repeater {
                        model: root.dials
                        ParameterSlider {
                            required property var modelData
                            parameter: modelData
                            type: "smallDial"
                        }
                    }
                }
            }
        }
    }
})");

QVariantMap frame(ScreenshotContext& context, double pageUnits, int tab) {
    const ModulatedUnit setup = modulatedUnit(context);
    if (!setup.lfo) return {};
    ModuleViewModel* viewModel =
        ModuleViewModel::make({setup.lfo, setup.laneType, &setup.unit->moduleGrid(), setup.tree,
                               &ModulatorTargetsViewModel::make},
                              context.owner());
    QVariantList list;
    // Below 11 units only one dial fits: the 6u entries get index 3 alone, the 21u entries indices
    // 3, 7, 5 and 6 in that order.
    const int dialCount = pageUnits < 11 ? 1 : 4;
    for (const uint64_t index : {3u, 7u, 5u, 6u}) {
        if (list.size() == dialCount) break;
        auto* dial = new AUParameterViewModel(context.owner());
        // Binds the dial to the LFO's parameter at that index.
        bindParameterObservers(*setup.lfo, {{index, dial}});
        list.append(QVariant::fromValue<QObject*>(dial));
    }
    return {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)},
            {QStringLiteral("pageUnits"), pageUnits},
            {QStringLiteral("tab"), tab},
            {QStringLiteral("dials"), list}};
}

// Every frame picture is 304 high; page width and tab are copied into the builder, and the 6u
// modulator tab is the narrowest at 168.
ScreenshotEntry frameEntry(const char* name, double pageUnits, int tab, int width) {
    return {
        QLatin1String(name), frameQml, QSize(width, 304),
        [pageUnits, tab](ScreenshotContext& context) { return frame(context, pageUnits, tab); }};
}

const QString scopeQml = QStringLiteral(R"(
import QtQuick
import Vemo.Main
Item {
    id: root
    required property var scope
    required property var rate
    required property var depth
    ModulatorOscilloscopeView {
        x: 8; y: 8
        viewModel: root.scope; rate: root.rate; depth: root.depth
    }
})");

QVariantMap scope(ScreenshotContext& context) {
    // Two and a half cycles of a slightly tilted sine, about 1.3 s each.
    auto phase = std::make_shared<int>(0);
    auto* viewModel = new ModulatorOscilloscopeViewModel(
        [phase]() -> std::optional<double> {
            // After 240 samples the source returns nullopt, so the scope gets a finite run rather
            // than an endless wave.
            if (*phase >= 240) return std::nullopt;
            // x spans 0 to 5π over the 240 samples, 96 samples a cycle; at phase 24, x = π/2 and
            // the value is 0.85 · sin(π/2 + 0.3) ≈ 0.81.
            const double x = 2.5 * 2 * std::numbers::pi * (*phase)++ / 240.0;
            return 0.85 * std::sin(x + 0.3 * std::sin(x));
        },
        true, context.owner());
    const auto tree = context.parameterTree();
    auto* rate = new AUParameterViewModel(context.owner());
    auto* depth = new AUParameterViewModel(context.owner());
    // Rate and depth take parameters 1 and 2 of the context's parameter tree; at() throws if the
    // tree has fewer than three.
    rate->setParameter(tree->parameters().at(1));
    depth->setParameter(tree->parameters().at(2));
    return {{QStringLiteral("scope"), QVariant::fromValue<QObject*>(viewModel)},
            {QStringLiteral("rate"), QVariant::fromValue<QObject*>(rate)},
            {QStringLiteral("depth"), QVariant::fromValue<QObject*>(depth)}};
}

const QString sourcesQml = QStringLiteral(R"(
import QtQuick
import Vemo.Controls
Item {
    id: root
    required property var sources
    SourceModulatorsView { x: 16; y: 16; viewModel: root.sources }
})");

QVariantMap sources(ScreenshotContext& context) {
    const ModulatedUnit setup = modulatedUnit(context);
    if (!setup.lfo) return {};
    // The target is the parameter that both the LFO's slot 0 and Random's slot 0 link to, so the
    // view has two sources to list.
    auto* viewModel = new SourceModulatorsViewModel(
        setup.target, setup.unit->moduleGrid().modulationLinks(), context.owner());
    return {{QStringLiteral("sources"), QVariant::fromValue<QObject*>(viewModel)}};
}

} // namespace

std::vector<ScreenshotEntry> modulationScreenshots() {
    return {
        {QStringLiteral("intensity-dials"), dialsQml, QSize(528, 60), dials},
        frameEntry("modulator-frame-6u-modulator", 6, 0, 168),
        frameEntry("modulator-frame-6u-targets", 6, 1, 440),
        frameEntry("modulator-frame-21u-modulator", 21, 0, 408),
        frameEntry("modulator-frame-21u-targets", 21, 1, 440),
        {QStringLiteral("modulator-scope"), scopeQml, QSize(272, 160), scope},
        {QStringLiteral("source-modulators"), sourcesQml, QSize(340, 240), sources},
    };
}

} // namespace vemo::screenshots
