#include "VemoLibrary/editors/midi/MIDICaptureModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDILoggerModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

namespace vemo::screenshots {

namespace {

QString editorQml(const char* view) {
    return QStringLiteral(R"(
import QtQuick
import Vemo.Main
import Vemo.MidiEditors
Item {
    id: root
    required property ModuleViewModel viewModel
    %1 { x: 8; y: 8; viewModel: root.viewModel }
})")
        .arg(QLatin1String(view));
}

std::shared_ptr<VemoModule> makeModule(ModuleType type, const QString& name) {
    auto info = std::make_shared<ModuleInfo>(type, QString(name).remove(u' '), name, true);
    auto module = std::make_shared<VemoModule>(info, ModuleAddress{1});
    module->makeParameterGroup();
    return module;
}

/// A logger whose log holds a little of everything: notes, a controller, a program change, a
/// pitch bend, a lost-events line and raw bytes.
QVariantMap loggerModels(ScreenshotContext& context, int repeat) {
    auto* viewModel = new MIDILoggerModuleViewModel(
        {makeModule(ModuleType::midiLogger, QStringLiteral("MIDI Logger")),
         ModuleLaneType::midi,
         nullptr,
         nullptr,
         {}},
        context.owner());
    struct Row {
        double beat;
        uint8_t status, data1, data2;
        bool error;
    };
    const Row rows[] = {{0.0, 0x90, 0x3C, 0x64, false},   {0.5, 0x80, 0x3C, 0x00, false},
                        {1.0, 0xB0, 0x07, 0x64, false},   {1.25, 0xC5, 0x07, 0x00, false},
                        {2.0, 0xE0, 0x00, 0x40, false},   {0.0, 0, 0, 0, true},
                        {3.999, 0xF8, 0x00, 0x00, false}, {4.5, 0x9F, 0x43, 0x7F, false}};
    std::vector<MIDILogItem> items;
    int id = 0;
    for (int r = 0; r < repeat; ++r)
        for (const Row& row : rows) {
            MIDILogItem item;
            item.id = ++id;
            if (row.error) {
                item.error = QString::fromLatin1(MIDILoggerModuleViewModel::bandwidthExceeded);
            } else {
                item.position = MIDILoggerModuleViewModel::positionText(row.beat + 8.0 * r);
                item.description = ShortMIDIMessage::Description(
                    ShortMIDIMessage(row.status, row.data1, row.data2));
            }
            items.push_back(std::move(item));
        }
    viewModel->itemModel()->append(std::move(items));
    return {{QStringLiteral("viewModel"), QVariant::fromValue<ModuleViewModel*>(viewModel)}};
}

/// A capture editor whose recorder is in that state (0 none, 1 started, 2 finished).
QVariantMap captureModels(ScreenshotContext& context, int state) {
    auto* viewModel = new MIDICaptureModuleViewModel(
        {makeModule(ModuleType::midiCapture, QStringLiteral("MIDI Capture")),
         ModuleLaneType::midi,
         nullptr,
         nullptr,
         {}},
        context.owner());
    if (state >= 1) viewModel->capturer()->handleStart();
    if (state == 2) viewModel->capturer()->handleStop({{0.0, {0x90, 0x3C, 0x64}}});
    return {{QStringLiteral("viewModel"), QVariant::fromValue<ModuleViewModel*>(viewModel)}};
}

} // namespace

std::vector<ScreenshotEntry> midiEditorScreenshots() {
    return {
        {QStringLiteral("midi-logger"), editorQml("MIDILoggerModuleView"), QSize(520, 304),
         [](ScreenshotContext& context) { return loggerModels(context, 1); }},
        {QStringLiteral("midi-logger-full"), editorQml("MIDILoggerModuleView"), QSize(520, 304),
         [](ScreenshotContext& context) { return loggerModels(context, 4); }},
        {QStringLiteral("midi-logger-empty"), editorQml("MIDILoggerModuleView"), QSize(520, 304),
         [](ScreenshotContext& context) { return loggerModels(context, 0); }},
        {QStringLiteral("midi-capture"), editorQml("MIDICaptureModuleView"), QSize(160, 304),
         [](ScreenshotContext& context) { return captureModels(context, 0); }},
        {QStringLiteral("midi-capture-started"), editorQml("MIDICaptureModuleView"),
         QSize(160, 304), [](ScreenshotContext& context) { return captureModels(context, 1); }},
        {QStringLiteral("midi-capture-finished"), editorQml("MIDICaptureModuleView"),
         QSize(160, 304), [](ScreenshotContext& context) { return captureModels(context, 2); }},
    };
}

} // namespace vemo::screenshots
