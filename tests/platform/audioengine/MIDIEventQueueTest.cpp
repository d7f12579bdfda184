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

} // namespace
} // namespace vemo
