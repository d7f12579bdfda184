/*
 * Binds Chance and the power, and turns the kernel's packed history word into rows. Each display
 * frame, pull hands record 0's word to show, which stores it and signals only on change;
 * historyRows decodes the stored word and names each note.
 */
#include "VemoLibrary/editors/midi/NoteChanceModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/NoteChanceModuleParameters.h"

namespace vemo {

NoteChanceModuleViewModel::NoteChanceModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    makeParameterControls(this, controls.chance);
    using P = NoteChanceModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::chance, controls.chance}});
}

std::vector<NoteChanceHistoryItem> NoteChanceModuleViewModel::history(uint64_t word) {
    constexpr int capacity = 7;
    std::vector<NoteChanceHistoryItem> items;
    items.reserve(capacity);
    // An outcome of 0 in the newest entry means no history, so the result is empty.
    if (((word >> 7) & 3) == 0) return items;
    for (int entry = 0; entry < capacity; ++entry) {
        const auto note = static_cast<int32_t>(word & 0x7F);
        switch ((word >> 7) & 3) {
        case 1:
            // Inserting at the front reverses the word's newest-first order: entry 0 = (1 << 7) |
            // 60 and entry 1 = (2 << 7) | 64 give blocked 64, then passed 60.
            items.insert(items.begin(), {NoteChanceHistoryItem::State::passed, note});
            break;
        case 2:
            items.insert(items.begin(), {NoteChanceHistoryItem::State::blocked, note});
            break;
        default:
            break;
        }
        // Checks the next entry's outcome, bits 16 and 17, before shifting; 0 stops the scan.
        if (((word >> 16) & 3) == 0) break;
        word >>= 9;
    }
    return items;
}

QVariantList NoteChanceModuleViewModel::historyRows() const {
    QVariantList rows;
    for (const NoteChanceHistoryItem& item : history(word))
        rows.append(QVariantMap{
            {QStringLiteral("name"), noteName(item.note)},
            {QStringLiteral("passed"), item.state == NoteChanceHistoryItem::State::passed}});
    return rows;
}

void NoteChanceModuleViewModel::pull() {
    const auto& adapter = module()->adapter();
    if (!adapter) return;
    if (const void* record = adapter->pullMetadataWithID(0))
        show(static_cast<const NoteChanceModuleData*>(record)->history);
}

void NoteChanceModuleViewModel::show(uint64_t newWord) {
    // A repeated word raises no signal, so rows are not rebuilt every frame.
    if (word == newWord) return;
    word = newWord;
    Q_EMIT historyChanged();
}

} // namespace vemo
