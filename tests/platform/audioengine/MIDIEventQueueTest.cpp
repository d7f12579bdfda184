// The queue that carries MIDI from any thread to the render thread.

#include "platform/audioengine/MIDIEventQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace vemo {
namespace {

/// Message `n` (below 2^14) of producer `p` (below 16).
QueuedMIDIEvent event(int p, int n) {
    return {static_cast<uint8_t>(0x90 | p), static_cast<uint8_t>(n >> 7 & 0x7F),
            static_cast<uint8_t>(n & 0x7F), 3};
}

int number(const QueuedMIDIEvent& e) {
    return e.data1 << 7 | e.data2;
}

TEST(MIDIEventQueueTest, KeepsOrderAcrossManyLapsAndRefusesWhenFull) {
    MIDIEventQueue<8> queue;
    QueuedMIDIEvent out;
    int next = 0, expected = 0;
    for (int lap = 0; lap < 10; ++lap) {
        while (queue.push(event(0, next))) ++next;
        EXPECT_EQ(next - expected, 8) << "lap " << lap << ": full at its capacity";
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(queue.pop(out));
            EXPECT_EQ(number(out), expected++);
        }
    }
    while (queue.pop(out)) EXPECT_EQ(number(out), expected++);
    EXPECT_EQ(expected, next);
    EXPECT_FALSE(queue.pop(out));
}

/// Everything the queue hands out now, in order: messages by number, owed All Notes Off as
/// -1 - channel.
template <std::size_t N> std::vector<int> drain(MIDIEventQueue<N>& queue) {
    std::vector<int> out;
    QueuedMIDIEvent e;
    while (queue.pop(e))
        out.push_back(e.status >= 0xB0 && e.status <= 0xBF && e.data1 == 123 && e.data2 == 0
                          ? -1 - (e.status & 0x0F)
                          : number(e));
    return out;
}

TEST(MIDIEventQueueTest, AnOwedAllNotesOffComesWhereTheRefusedReleaseStood) {
    MIDIEventQueue<8> queue;
    int next = 0;
    while (queue.push(event(0, next))) ++next;
    queue.oweAllNotesOff(3); // a release refused after the first eight
    QueuedMIDIEvent e;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(queue.pop(e));
    while (queue.push(event(0, next))) ++next;
    queue.oweAllNotesOff(5); // after all eleven
    EXPECT_EQ(drain(queue), (std::vector<int>{3, 4, 5, 6, 7, -4, 8, 9, 10, -6}));
    EXPECT_TRUE(drain(queue).empty()) << "each is handed out once";

    // A second refusal on a channel moves its one All Notes Off after both.
    while (queue.push(event(0, next))) ++next;
    queue.oweAllNotesOff(3);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(queue.pop(e));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(queue.push(event(0, next++)));
    queue.oweAllNotesOff(3);
    EXPECT_EQ(drain(queue), (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 22, -4}));
}

TEST(MIDIEventQueueTest, EveryMessageOfEveryProducerArrivesOnceAndInItsProducersOrder) {
    constexpr int producers = 4;
    constexpr int perProducer = 16000;
    auto queue = std::make_unique<MIDIEventQueue<256>>();
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            while (!go.load()) std::this_thread::yield();
            // A full queue refuses the message; these producers must not lose one, so retry.
            for (int i = 0; i < perProducer; ++i)
                while (!queue->push(event(p, i))) std::this_thread::yield();
        });
    }
    go = true;
    std::array<int, producers> nextOf{};
    int received = 0;
    QueuedMIDIEvent out;
    while (received < producers * perProducer) {
        if (!queue->pop(out)) {
            std::this_thread::yield();
            continue;
        }
        // EXPECT, not ASSERT: the producers must be drained and joined whatever happens.
        const int p = (out.status & 0x0F) % producers;
        EXPECT_EQ(number(out), nextOf[p]) << "producer " << p;
        nextOf[p] = number(out) + 1;
        ++received;
    }
    for (std::thread& t : threads) t.join();
    EXPECT_FALSE(queue->pop(out));
}

TEST(MIDIEventQueueTest, ARefusedReleaseComesAfterEverythingItsProducerQueuedBefore) {
    // Producers on channels 0 to 3 play bursts of notes on a small queue, each burst ending with
    // a note-off; a refused note-off is owed. Whatever the timing, the last message of each
    // channel is that channel's note-off or All Notes Off.
    constexpr int producers = 4;
    constexpr int bursts = 2000;
    auto queue = std::make_unique<MIDIEventQueue<16>>();
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&, p] {
            for (int b = 0; b < bursts; ++b) {
                for (int n = 1; n <= 5; ++n) queue->push({uint8_t(0x90 | p), uint8_t(n), 100, 3});
                if (!queue->push({uint8_t(0x80 | p), 60, 0, 3})) queue->oweAllNotesOff(uint8_t(p));
            }
            ++done;
        });
    std::array<QueuedMIDIEvent, producers> last{};
    std::array<int, producers> ends{};
    const auto take = [&] {
        QueuedMIDIEvent e;
        while (queue->pop(e)) {
            last[e.status & 0x0F] = e;
            ends[e.status & 0x0F] += (e.status & 0xF0) != 0x90;
        }
    };
    while (done.load() < producers) take();
    for (std::thread& t : threads) t.join();
    take();
    for (int p = 0; p < producers; ++p) {
        const QueuedMIDIEvent e = last[std::size_t(p)];
        EXPECT_TRUE(e == (QueuedMIDIEvent{uint8_t(0x80 | p), 60, 0, 3}) ||
                    e == (QueuedMIDIEvent{uint8_t(0xB0 | p), 123, 0, 3}))
            << "channel " << p << ": " << std::hex << int(e.status) << " " << int(e.data1);
        EXPECT_GT(ends[std::size_t(p)], 0);
    }
}

} // namespace
} // namespace vemo
