/*
 * Registers pictures of the MIDI module editors. Most go through midiEditorEntry, which builds an
 * entry whose function creates the given view model over a module from makeEditorModule on a MIDI
 * lane, owned by the context's owner. An optional show callback sets the controls as a running
 * kernel would, and an optional factory plugs in a pictured kernel whose record function returns
 * fixed data. The logger and capture editors have their own builders that fill the log or drive
 * the recorder. Picture width follows the editor's content width in units.
 */
#include "VemoLibrary/editors/midi/ArpeggiatorModuleViewModel.h"
#include "VemoLibrary/editors/midi/ChordModuleViewModel.h"
#include "VemoLibrary/editors/midi/ControlChangeModuleViewModel.h"
#include "VemoLibrary/editors/midi/EuclidModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDICaptureModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDIChannelModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDILoggerModuleViewModel.h"
#include "VemoLibrary/editors/midi/MonoModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteChanceModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteEchoModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteEventModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteLengthModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteRangeModuleViewModel.h"
#include "VemoLibrary/editors/midi/PanicModuleViewModel.h"
#include "VemoLibrary/editors/midi/ScaleModuleViewModel.h"
#include "VemoLibrary/editors/midi/StrummerModuleViewModel.h"
#include "VemoLibrary/editors/midi/TransposerModuleViewModel.h"
#include "VemoLibrary/editors/midi/VelocityModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/EuclidModuleKernel.h"
#include "core/kernels/midi/MIDICaptureModuleKernel.h"
#include "core/kernels/midi/NoteEventModuleKernel.h"
#include "core/kernels/midi/StrummerModuleKernel.h"
#include "tools/screenshots/EditorScreenshotSupport.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <functional>

namespace vemo::screenshots {

namespace {

/// An editor of this family in its frame; `extra` goes into the editor's body.
QString midiEditorView(const char* view, const char* extra = "") {
    // Every editor here is wrapped by editorQml with the module path Vemo.MidiEditors.
    return editorQml("Vemo.MidiEditors", view, extra);
}

/// A logger whose log holds a little of everything: notes, a controller, a program change, a
/// pitch bend, a lost-events line and raw bytes.
QVariantMap loggerModels(ScreenshotContext& context, int repeat) {
    // The view model is built without a kernel; both pointer fields of its arguments are null.
    auto* viewModel = new MIDILoggerModuleViewModel(
        {makeEditorModule(ModuleType::midiLogger, QStringLiteral("MIDI Logger")),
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
    // Eight rows per pass; the sixth is the lost-events line, and its beat and bytes are ignored
    // because the error branch reads none of them.
    const Row rows[] = {{0.0, 0x90, 0x3C, 0x64, false},   {0.5, 0x80, 0x3C, 0x00, false},
                        {1.0, 0xB0, 0x07, 0x64, false},   {1.25, 0xC5, 0x07, 0x00, false},
                        {2.0, 0xE0, 0x00, 0x40, false},   {0.0, 0, 0, 0, true},
                        {3.999, 0xF8, 0x00, 0x00, false}, {4.5, 0x9F, 0x43, 0x7F, false}};
    std::vector<MIDILogItem> items;
    // Ids start at 1 and keep counting across passes, so four passes give 32 items with ids 1 to
    // 32.
    int id = 0;
    // A repeat of 0 runs no pass and leaves the log empty, which is what midi-logger-empty shows.
    for (int r = 0; r < repeat; ++r)
        for (const Row& row : rows) {
            MIDILogItem item;
            item.id = ++id;
            if (row.error) {
                item.error = QString::fromLatin1(MIDILoggerModuleViewModel::bandwidthExceeded);
            } else {
                // Each pass shifts the beats by 8, so the 4.5 row shows position 20.5 on the third
                // pass (r = 2).
                item.position = MIDILoggerModuleViewModel::positionText(row.beat + 8.0 * r);
                item.description = ShortMIDIMessage::Description(
                    ShortMIDIMessage(row.status, row.data1, row.data2));
            }
            items.push_back(std::move(item));
        }
    // The items for all passes are handed to the item model in a single append.
    viewModel->itemModel()->append(std::move(items));
    // The variant holds the base ModuleViewModel pointer, as every builder in this file returns.
    return {{QStringLiteral("viewModel"), QVariant::fromValue<ModuleViewModel*>(viewModel)}};
}

/// A capture editor whose recorder is in that state (0 none, 1 started, 2 finished).
QVariantMap captureModels(ScreenshotContext& context, int state) {
    auto* viewModel = new MIDICaptureModuleViewModel(
        {makeEditorModule(ModuleType::midiCapture, QStringLiteral("MIDI Capture")),
         ModuleLaneType::midi,
         nullptr,
         nullptr,
         {}},
        context.owner());
    // The button shows the item a tap selects: "Stop" while a capture runs, as after a tap on
    // "Start".
    using Item = MIDICaptureModuleParameterStartStopItem;
    // State 1 sets the start item, and states 0 and 2 set the stop item.
    setControl(viewModel->startStop(), static_cast<double>(state == 1 ? Item::start : Item::stop));
    // States 1 and 2 both start the capturer, and only state 2 then stops it, with one captured
    // event at position 0.
    if (state >= 1) viewModel->capturer()->handleStart();
    if (state == 2) viewModel->capturer()->handleStop({{0.0, {0x90, 0x3C, 0x64}}});
    return {{QStringLiteral("viewModel"), QVariant::fromValue<ModuleViewModel*>(viewModel)}};
}

/// An editor of that view model class over a module of that type without a kernel; `show`
/// gives it what its kernel would report.
template <class ViewModel>
QVariantMap midiEditorModels(ScreenshotContext& context, ModuleType type, const char* name,
                             std::function<void(ViewModel&)> show = {},
                             ModuleAdapterFactory factory = nullptr) {
    // The module comes from makeEditorModule with the optional factory; the lane is always MIDI
    // and both pointer fields are null.
    auto* viewModel = new ViewModel({makeEditorModule(type, QString::fromUtf8(name), factory),
                                     ModuleLaneType::midi,
                                     nullptr,
                                     nullptr,
                                     {}},
                                    context.owner());
    // The callback runs before the map is returned, so the QML sees those values from its first
    // frame.
    if (show) show(*viewModel);
    return {{QStringLiteral("viewModel"), QVariant::fromValue<ModuleViewModel*>(viewModel)}};
}

/// The picture of an editor `contentWidth` units wide: the frame's strip and margins besides.
QSize midiEditorSize(double contentWidth) {
    // Sixteen pixels per unit plus 72 for the frame, truncated, at a fixed height of 304. For
    // example, 17 units gives 344 and 14.75 units gives 308.
    return {static_cast<int>(contentWidth * 16) + 72, 304};
}

template <class ViewModel>
ScreenshotEntry midiEditorEntry(const char* picture, const char* view, double contentWidth,
                                ModuleType type, const char* name,
                                std::function<void(ViewModel&)> show = {},
                                ModuleAdapterFactory factory = nullptr) {
    // The lambda copies its arguments, so each picture builds a fresh view model when it runs.
    return {QString::fromLatin1(picture), midiEditorView(view), midiEditorSize(contentWidth),
            [type, name, show, factory](ScreenshotContext& context) {
                return midiEditorModels<ViewModel>(context, type, name, show, factory);
            }};
}

/// 16 steps: notes on 0, 3, 6, 10 and 13, accents on 0 and 10, playing step 3.
EuclidModuleData euclidRecord(uint64_t) {
    // Two bits per step, with step 0 in the highest pair of the low 32 bits. A 1 sets a note and a
    // 2 an accented note; step 3 shifts by 24 and step 0 shifts 2 by 30. The result is returned
    // with 3 and 16.
    uint64_t pattern = 0;
    for (int step : {3, 6, 13}) pattern |= uint64_t{1} << (2 * (15 - step));
    for (int step : {0, 10}) pattern |= uint64_t{2} << (2 * (15 - step));
    return {3, 16, pattern};
}
/// C♯3 sounds.
NoteEventModuleData heldNoteRecord(uint64_t) {
    // The argument is ignored, so every call reports the same held note.
    return {61};
}
/// The second step strums.
StrummerModuleData strumRecord(uint64_t) {
    return {1};
}

} // namespace

// The table-built editors come first, followed by the hand-built logger and capture pictures at
// fixed sizes.
std::vector<ScreenshotEntry> midiEditorScreenshots() {
    return {
        midiEditorEntry<ArpeggiatorModuleViewModel>("arpeggiator", "ArpeggiatorModuleView", 17,
                                                    ModuleType::arpeggiator, "Arpeggiator"),
        midiEditorEntry<ChordModuleViewModel>("chord", "ChordModuleView", 15.5, ModuleType::chord,
                                              "Chord"),
        midiEditorEntry<ControlChangeModuleViewModel>("control-change", "ControlChangeModuleView",
                                                      17, ModuleType::controlChange,
                                                      "Control Change"),
        midiEditorEntry<EuclidModuleViewModel>(
            "euclid", "EuclidModuleView", 14.75, ModuleType::euclid, "Euclid",
            [](EuclidModuleViewModel& euclid) {
                // The controls read what the kernel's pattern shows (values on the parameters'
                // 0...1 scale).
                setControl(euclid.pulses(), 5.0 / 32);
                setControl(euclid.steps(), 15.0 / 31);
                // The pulses and accents values match the pattern's five notes and two accents
                // from euclidRecord.
                setControl(euclid.accents(), 2.0 / 32);
            },
            &makePicturedAdapter<
                PicturedKernel<EuclidModuleKernel, EuclidModuleData, &euclidRecord>>),
        midiEditorEntry<MIDIChannelModuleViewModel>("midi-channel", "MIDIChannelModuleView", 6,
                                                    ModuleType::midiChannel, "MIDI Channel"),
        midiEditorEntry<MonoModuleViewModel>("mono", "MonoModuleView", 6, ModuleType::mono, "Mono"),
        midiEditorEntry<NoteChanceModuleViewModel>(
            "note-chance", "NoteChanceModuleView", 5, ModuleType::noteChance, "Note Chance",
            [](NoteChanceModuleViewModel& chance) {
                // Packs seven 9-bit fields, with field k at bit 9k: the low 7 bits hold the note,
                // and bits 7 and 8 hold 2 for k equal to 1 or 4, and 1 otherwise. For example, k =
                // 1 gives (2 << 7) | 67 = 323, shifted by 9. The seven fields use 63 bits.
                uint64_t word = 0;
                const int notes[] = {72, 67, 64, 60, 55, 52, 48};
                for (int k = 0; k < 7; ++k)
                    word |= ((uint64_t(k % 3 == 1 ? 2 : 1) << 7) | uint64_t(notes[k])) << (9 * k);
                chance.show(word);
            }),
        midiEditorEntry<NoteEchoModuleViewModel>("note-echo", "NoteEchoModuleView", 25,
                                                 ModuleType::noteEcho, "Note Echo"),
        midiEditorEntry<NoteEventModuleViewModel>("note-event", "NoteEventModuleView", 11,
                                                  ModuleType::noteEvent, "Note Event"),
        midiEditorEntry<NoteEventModuleViewModel>(
            "note-event-held", "NoteEventModuleView", 11, ModuleType::noteEvent, "Note Event",
            [](NoteEventModuleViewModel& noteEvent) {
                // Event up and the Note its kernel holds (an item of the note list).
                setControl(noteEvent.event(), 1.0);
                // The note 61 is the same one heldNoteRecord reports, so the control and the
                // pictured kernel agree.
                setControl(noteEvent.note(), 61);
            },
            &makePicturedAdapter<
                PicturedKernel<NoteEventModuleKernel, NoteEventModuleData, &heldNoteRecord>>),
        midiEditorEntry<NoteLengthModuleViewModel>("note-length", "NoteLengthModuleView", 11,
                                                   ModuleType::noteLength, "Note Length"),
        midiEditorEntry<NoteRangeModuleViewModel>("note-range", "NoteRangeModuleView", 11,
                                                  ModuleType::noteRange, "Note Range"),
        midiEditorEntry<PanicModuleViewModel>("panic", "PanicModuleView", 6, ModuleType::panic,
                                              "Panic"),
        midiEditorEntry<ScaleModuleViewModel>("scale", "ScaleModuleView", 20, ModuleType::scale,
                                              "Scale"),
        midiEditorEntry<StrummerModuleViewModel>(
            "strummer", "StrummerModuleView", 12, ModuleType::strummer, "Strummer", {},
            &makePicturedAdapter<
                PicturedKernel<StrummerModuleKernel, StrummerModuleData, &strumRecord>>),
        midiEditorEntry<TransposerModuleViewModel>("transposer", "TransposerModuleView", 5,
                                                   ModuleType::transposer, "Transposer"),
        midiEditorEntry<VelocityModuleViewModel>("velocity", "VelocityModuleView", 11.5,
                                                 ModuleType::velocity, "Velocity"),
        {QStringLiteral("midi-logger"), midiEditorView("MIDILoggerModuleView"), QSize(520, 304),
         [](ScreenshotContext& context) { return loggerModels(context, 1); }},
        {QStringLiteral("midi-logger-full"), midiEditorView("MIDILoggerModuleView"),
         QSize(520, 304), [](ScreenshotContext& context) { return loggerModels(context, 4); }},
        {QStringLiteral("midi-logger-empty"), midiEditorView("MIDILoggerModuleView"),
         QSize(520, 304), [](ScreenshotContext& context) { return loggerModels(context, 0); }},
        // The console's menu as a press and hold opens it: Copy, and Clear in red.
        {QStringLiteral("midi-logger-menu"), midiEditorView("MIDILoggerModuleView", R"(
            function openMenu(item) {
                const children = item.data ? item.data : []
                for (let i = 0; i < children.length; ++i) {
                    const child = children[i]
                    if (child.objectName === "loggerMenu") {
                        child.popup(160, 90)
                        return true
                    }
                    if (openMenu(child))
                        return true
                }
                return false
            }
            Component.onCompleted: Qt.callLater(openMenu, root))"),
         QSize(520, 304), [](ScreenshotContext& context) { return loggerModels(context, 1); }},
        {QStringLiteral("midi-capture"), midiEditorView("MIDICaptureModuleView"), QSize(160, 304),
         [](ScreenshotContext& context) { return captureModels(context, 0); }},
        {QStringLiteral("midi-capture-started"), midiEditorView("MIDICaptureModuleView"),
         QSize(160, 304), [](ScreenshotContext& context) { return captureModels(context, 1); }},
        {QStringLiteral("midi-capture-finished"), midiEditorView("MIDICaptureModuleView"),
         QSize(160, 304), [](ScreenshotContext& context) { return captureModels(context, 2); }},
    };
}

} // namespace vemo::screenshots
