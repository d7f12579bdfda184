#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace vemo {

/// The All Notes Off a full MIDI queue owes the channels whose releases (isMIDIRelease) it had
/// to refuse. Each refusal is kept as the number of messages queued before it; the queue's
/// consumer takes the All Notes Off once it has taken that many, so the message stands where the
/// release would have stood, and a later refusal on the channel moves it later (it then ends
/// what both releases would have ended). Notes played between the two are ended with it: a lost
/// note, never a stuck one.
///
/// Producers (any number of threads) call owe(); one consumer calls takeDue() and clear().
/// Nothing waits, locks or allocates; takeDue costs one relaxed load while nothing is owed.
class OwedAllNotesOff {
public:
    /// A release on `channel` (0 ... 15) was refused after `queued` messages had been queued.
    void owe(uint8_t channel, uint64_t queued) { raise(channel & 0x0F, queued + 1); }

    /// Consumer, having taken `taken` messages: a channel whose All Notes Off is due now (each
    /// owed one is handed out once), or none.
    std::optional<uint8_t> takeDue(uint64_t taken) {
        if (owedChannels.load(std::memory_order_relaxed) == 0) return std::nullopt;
        const uint32_t channels = owedChannels.load(std::memory_order_acquire);
        for (uint8_t c = 0; c < 16; ++c) {
            if ((channels >> c & 1) == 0) continue;
            // The bit goes first: a refusal racing with this sets it again after its mark.
            owedChannels.fetch_and(~(1u << c), std::memory_order_acq_rel);
            const uint64_t mark = dueAfter[c].exchange(0, std::memory_order_acq_rel);
            if (mark == 0) continue;
            if (mark - 1 <= taken) return c;
            raise(c, mark); // not yet: kept, with any mark a racing refusal left
        }
        return std::nullopt;
    }

    /// Consumer: forgets everything owed.
    void clear() {
        owedChannels.store(0, std::memory_order_relaxed);
        for (std::atomic<uint64_t>& mark : dueAfter) mark.store(0, std::memory_order_relaxed);
    }

private:
    void raise(uint8_t channel, uint64_t mark) {
        std::atomic<uint64_t>& due = dueAfter[channel];
        uint64_t seen = due.load(std::memory_order_relaxed);
        while (seen < mark && !due.compare_exchange_weak(seen, mark, std::memory_order_release,
                                                         std::memory_order_relaxed)) {
        }
        owedChannels.fetch_or(1u << channel, std::memory_order_release);
    }

    /// Bit c: channel c may be owed one.
    std::atomic<uint32_t> owedChannels{0};
    /// Messages queued before the latest refusal on each channel, plus one; 0 when none.
    std::array<std::atomic<uint64_t>, 16> dueAfter{};
};

} // namespace vemo
