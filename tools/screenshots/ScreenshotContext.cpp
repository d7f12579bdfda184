/*
 * Supplies what entry setups build on: a sample parameter tree, one window over a real audio unit,
 * and picture sizes scaled by the theme's zoom. The tree and the window are both built on first
 * request and kept in members, so later calls return the same objects. fillEnvironment copies the
 * window's models into a view environment and does nothing before window() has been called.
 */
#include "tools/screenshots/ScreenshotContext.h"

#include "VemoLibrary/grid/ModulationLinksViewModel.h"
#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/model/ParameterModel.h"
#include "VemoLibrary/screens/MusicalKeyboardModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"

#include <cmath>

namespace vemo::screenshots {

namespace {

// Builds one leaf of the sample tree. The address puts 1 in the high 32 bits and the index in the
// low 32 bits, so index 3 gives 0x100000003.
std::shared_ptr<ParameterModel> parameter(uint32_t index, QString identifier, QString name,
                                          AUValue defaultValue, ValueFormat format) {
    auto model = std::make_shared<ParameterModel>();
    model->address = (AUParameterAddress{1} << 32) | index;
    model->identifier = std::move(identifier);
    model->name = std::move(name);
    model->defaultValue = defaultValue;
    // Only numeric formats are rampable. This test must run before the next line moves from
    // format.
    model->isRampable = std::holds_alternative<NumericValueFormat>(format);
    model->valueFormat = std::move(format);
    return model;
}

} // namespace

ScreenshotContext::ScreenshotContext(Theme& theme) : pictureTheme(theme) {}

ScreenshotContext::~ScreenshotContext() = default;

// Later calls return the cached member, so every caller shares one tree.
const std::shared_ptr<AUParameterTree>& ScreenshotContext::parameterTree() {
    if (tree) return tree;
    // Defaults are fractions of each range, so Cutoff's 0.6f is not in hertz. The step defaults
    // land on whole steps: 15/31 of 1...32 is 16 and 3/7 of 1...8 is 4.
    const std::shared_ptr<const ParameterNodeModel> models[] = {
        parameter(0, "on", "On", 1, ListValueFormat{{"Off", "On"}}),
        parameter(1, "cutoff", "Cutoff", 0.6f,
                  NumericValueFormat{ParameterScalingCurve::logarithmic, 20, 20000,
                                     ParameterUnit::hertz}),
        parameter(
            2, "resonance", "Resonance", 0.25f,
            NumericValueFormat{ParameterScalingCurve::linear, 0, 100, ParameterUnit::percent}),
        parameter(
            3, "gain", "Gain", 0.5f,
            NumericValueFormat{ParameterScalingCurve::linear, -24, 24, ParameterUnit::decibels}),
        parameter(4, "type", "Type", 0,
                  ListValueFormat{{"Low Pass", "Band Pass", "High Pass", "Notch"}}),
        parameter(5, "steps", "Steps", 15.0f / 31,
                  NumericValueFormat{ParameterScalingCurve::linearIntegerSteps, 1, 32,
                                     ParameterUnit::integer}),
        parameter(6, "voices", "Voices", 3.0f / 7,
                  NumericValueFormat{ParameterScalingCurve::linearIntegerSteps, 1, 8,
                                     ParameterUnit::integer}),
    };
    ParameterGroupModel group;
    group.identifier = QStringLiteral("filter");
    group.name = QStringLiteral("Filter");
    group.children.assign(std::begin(models), std::end(models));
    // A single group node holding all seven parameters is the tree's only root.
    tree = AUParameterTree::createTree({group.makeNode()});
    return tree;
}

VemoViewController& ScreenshotContext::window(const AudioComponentDescription& description,
                                              QSize size) {
    // A second call returns the first controller and ignores its new description and size. The
    // QPointer becomes null again once the controller is deleted.
    if (controller) return *controller;
    VemoAudioUnit::Options options;
    options.presetLocations = PresetManager::Locations{presetFolder.path()};
    options.parameterTreeRefreshNotices = false;
    VemoAudioUnit::MakeResult made = VemoAudioUnit::make(description, options);
    // The controller is made with the context's owner object, like the view models the setups
    // make.
    controller = new VemoViewController(&objects);
    // When the unit cannot be made, the view still loads, just without a load result.
    if (made.unit) controller->setAudioUnitLoadResult(VemoViewController::LoadResult(made.unit));
    controller->loadView();
    MainViewInfo& info = controller->mainViewInfo();
    // The size is given at 100 % and is scaled by the theme's zoom before it becomes the window
    // size.
    info.setWindowSize(pictureSize(size));
    info.setMainViewVisible(true);
    return *controller;
}

QSize ScreenshotContext::scaled(QSize size, double factor) {
    // Each side is rounded to the nearest pixel, so 300 × 320 at 1.5 gives 450 × 480, and 101 at
    // 1.25 gives 126.
    return QSize(static_cast<int>(std::lround(size.width() * factor)),
                 static_cast<int>(std::lround(size.height() * factor)));
}

QSize ScreenshotContext::pictureSize(QSize size) const {
    return scaled(size, pictureTheme.zoomScalingFactor());
}

void ScreenshotContext::fillEnvironment(ViewEnvironment& environment) const {
    if (!controller) return;
    environment.setSettings(controller->settings());
    environment.setViewController(controller);
    environment.setMainViewInfo(&controller->mainViewInfo());
    environment.setMainViewModel(controller->mainViewModel());
    environment.setPerformViewModel(controller->performViewModel());
    environment.setVemoLabViewModel(controller->vemoLabViewModel());
    environment.setMusicalKeyboardModel(&controller->musicalKeyboardModel());
    // The grid view model may be null. The modulation links come from the grid, so both are set
    // only together.
    if (ModuleGridViewModel* grid = controller->moduleGridViewModel()) {
        environment.setModuleGridViewModel(grid);
        environment.setModulationLinksViewModel(grid->modulationLinks());
    }
    environment.setPresetBrowserViewModel(controller->presetBrowserViewModel());
    environment.setConfirmationDialogViewModel(controller->confirmationDialogViewModel());
}

} // namespace vemo::screenshots
