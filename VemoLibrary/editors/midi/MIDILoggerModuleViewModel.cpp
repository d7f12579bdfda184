/*
 * Drives the MIDI Logger editor. pullItems drains every record the kernel queued, numbering each
 * and turning it into a log line with a bar-beat-sixteenth position and message cells, or an error
 * line when the overflow bit is set. It then appends the batch to the item model. lastID counts
 * lines since the last clear, and csv renders the kept rows for the pasteboard.
 */
#include "VemoLibrary/editors/midi/MIDILoggerModuleViewModel.h"

#include "VemoLibrary/model/Pasteboard.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/MIDILoggerModuleParameters.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace vemo {

MIDILoggerModuleViewModel::MIDILoggerModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), log(new MIDILogItemModel(this)) {
    bindParameterObservers<MIDILoggerModuleParameter>(*module(),
                                                      {{MIDILoggerModuleParameter::on, on()}});
}

namespace {

/// 2^63: the first tick count that 64 bits no longer hold.
constexpr double tickLimit = 9223372036854775808.0;

/// The position in ticks, none when it is not a number or 64 bits do not hold it.
std::optional<int64_t> positionTicks(double beats) {
    const double scaled = beats * 960.0;
    // The negated range test also rejects NaN, since every comparison with NaN is false.
    if (!(scaled >= -tickLimit && scaled < tickLimit)) return std::nullopt;
    return static_cast<int64_t>(scaled);
}

} // namespace

std::pair<QString, int16_t> MIDILoggerModuleViewModel::logPosition(double beats) {
    const double scaled = beats * 960.0;
    int64_t ticks = 0;
    // An out-of-range position is clamped to the int64 limits; NaN matches neither sign and stays
    // at 0.
    if (const auto exact = positionTicks(beats))
        ticks = *exact;
    else if (scaled > 0)
        ticks = std::numeric_limits<int64_t>::max();
    else if (scaled < 0)
        ticks = std::numeric_limits<int64_t>::min();
    // Four beats make a bar and four sixteenths make a beat: 5.5 beats is 5280 ticks, which gives
    // bar 2, beat 2, sixteenth 3, tick 0.
    const int64_t bar = ticks / 3840 + 1;
    const int64_t r = ticks % 3840;
    const int64_t beat = r / 960 + 1;
    const int64_t s = r % 960;
    const int64_t sixteenth = s / 240 + 1;
    const auto tick = static_cast<int16_t>(s % 240);
    return {QStringLiteral("%1 %2 %3").arg(bar).arg(beat).arg(sixteenth), tick};
}

QString MIDILoggerModuleViewModel::positionText(double beats) {
    // A clamped position would name a place the host never reported.
    if (!positionTicks(beats)) return QStringLiteral("?");
    const auto [text, tick] = logPosition(beats);
    // The tick is shown 1-based and right-aligned in four columns: tick 0 gives "   1", and tick
    // 239 gives " 240".
    const int t = tick + 1;
    const QString filler = t < 10    ? QStringLiteral("   ")
                           : t < 100 ? QStringLiteral("  ")
                                     : QStringLiteral(" ");
    return text + filler + QString::number(t);
}

int MIDILoggerModuleViewModel::pullItems() {
    const auto& adapter = module()->adapter();
    if (!adapter) return lastID;
    const int before = lastID;
    std::vector<MIDILogItem> newItems;
    while (const void* record = adapter->pullMetadataWithID(0)) {
        const auto& data = *static_cast<const MIDILoggerModuleData*>(record);
        MIDILogItem item;
        // Numbered before any dropping, so ids stay consecutive with the records read, kept or
        // not.
        item.id = ++lastID;
        if (data.overflow & 1) {
            item.error = QString::fromLatin1(bandwidthExceeded);
        } else {
            item.position = positionText(data.beat);
            item.description = ShortMIDIMessage::Description(
                ShortMIDIMessage(data.status, data.data1, data.data2));
        }
        newItems.push_back(std::move(item));
        // Only the newest items are kept: drop the rest as they come.
        if (newItems.size() > 2 * MIDILogItemModel::capacity)
            newItems.erase(newItems.begin(),
                           newItems.begin() + static_cast<long>(MIDILogItemModel::capacity));
    }
    log->append(std::move(newItems));
    if (lastID != before) Q_EMIT lastItemIDChanged();
    return lastID;
}

namespace {

// Quotes a field holding a comma, quote or newline, and doubles its quotes: a"b becomes "a""b".
QString csvField(const QString& field) {
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')))
        return field;
    QString quoted = field;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString MIDILoggerModuleViewModel::csv() const {
    QString text = QStringLiteral("Position,Channel,Command,Value 1,Value 2\n");
    for (const MIDILogItem& item : log->items()) {
        if (item.error) {
            text += QStringLiteral(",,") + csvField(*item.error) + QStringLiteral(",,\n");
            continue;
        }
        const auto& d = item.description;
        text += csvField(item.position) + QLatin1Char(',') + csvField(d.channel) +
                QLatin1Char(',') + csvField(d.command) + QLatin1Char(',') +
                csvField(d.value1.value_or(QString())) + QLatin1Char(',') + csvField(d.value2) +
                QLatin1Char('\n');
    }
    return text;
}

void MIDILoggerModuleViewModel::copyToPasteboard() const {
    setPasteboardString(csv());
}

void MIDILoggerModuleViewModel::clear() {
    log->clear();
    // The model is cleared even when no id was ever given; the signal fires only when lastID
    // actually moves.
    if (lastID == 0) return;
    lastID = 0;
    Q_EMIT lastItemIDChanged();
}

} // namespace vemo
