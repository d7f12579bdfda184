/*
 * Exercises the host-facing half of an audio unit model and the runOnMainThread helper. Swapping
 * the parameter tree must emit a will-change signal, while observers still read the old tree, and
 * then a did-change signal, once they read the new one. A plain unit must report fixed defaults,
 * and the tree may be swapped from another thread. runOnMainThread must carry work from a worker
 * thread to the main thread and hand back its result. spinUntil pumps the event loop of the
 * QCoreApplication the tests expect to exist.
 */
#include "platform/audiounit/model/AUAudioUnitHostInterface.h"
#include "platform/audiounit/model/MainThread.h"

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <vector>

namespace vemo {
namespace {

// The using-declaration makes sendParameterTreeChangeNotices callable from the tests; otherwise
// PlainUnit keeps every default of the base.
class PlainUnit : public AUAudioUnitHostInterface {
public:
    using AUAudioUnitHostInterface::sendParameterTreeChangeNotices;
};

/// Spins the main event loop until the condition holds.
template <class Condition> void spinUntil(Condition done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Two swaps give four notices in strict will/did pairs. The manual resend afterwards adds a third
// pair without touching the stored tree.
TEST(AUAudioUnitHostInterface, SettingTheTreeSendsOneWillAndOneDidNotice) {
    PlainUnit unit;
    std::vector<QString> notices;
    std::shared_ptr<AUParameterTree> seenInWill, seenInDid;
    QObject::connect(&unit, &AUAudioUnitHostInterface::parameterTreeWillChange, [&] {
        notices.push_back("will");
        seenInWill = unit.parameterTree();
    });
    QObject::connect(&unit, &AUAudioUnitHostInterface::parameterTreeDidChange, [&] {
        notices.push_back("did");
        seenInDid = unit.parameterTree();
    });
    auto first = AUParameterTree::createTree({});
    auto second = AUParameterTree::createTree({});
    unit.setParameterTree(first);
    EXPECT_EQ(notices, (std::vector<QString>{"will", "did"}));
    unit.setParameterTree(second);
    EXPECT_EQ(notices, (std::vector<QString>{"will", "did", "will", "did"}));
    EXPECT_EQ(seenInWill, first); // observers read the old tree before and the new one after
    EXPECT_EQ(seenInDid, second);

    // A resend with no new tree still emits both signals, taking the count from 4 to 6.
    unit.sendParameterTreeChangeNotices();
    EXPECT_EQ(notices.size(), 6u);
    EXPECT_EQ(unit.parameterTree(), second);
}

// A unit that overrides nothing must report no tree, no MIDI, no presets and no state, and must
// accept every offered view configuration.
TEST(AUAudioUnitHostInterface, DefaultsOfAPlainUnit) {
    PlainUnit unit;
    EXPECT_EQ(unit.parameterTree(), nullptr);
    EXPECT_EQ(unit.virtualMIDICableCount(), 0);
    EXPECT_TRUE(unit.MIDIOutputNames().isEmpty());
    EXPECT_FALSE(unit.channelCapabilities().has_value());
    EXPECT_FALSE(unit.supportsUserPresets());
    EXPECT_TRUE(unit.saveUserPreset({-1, "A"}).has_value());
    EXPECT_FALSE(unit.fullState().has_value());
    EXPECT_TRUE(unit.parametersForOverview(8).isEmpty());
    // With no override, all three configurations are accepted, so their indices 0, 1 and 2 all
    // come back.
    EXPECT_EQ(unit.supportedViewConfigurations({{}, {400, 300, false}, {}}),
              (QList<qsizetype>{0, 1, 2}));
    unit.setCurrentPreset(AUAudioUnitPreset{3, "Pad"});
    EXPECT_EQ(unit.currentPreset(), (AUAudioUnitPreset{3, "Pad"}));
}

// Qt::DirectConnection runs the slot on the emitting host thread, so dids counts every notice at
// once, without an event loop. Meanwhile the main thread reads the tree, and exactly 100 did
// notices must arrive.
TEST(AUAudioUnitHostInterface, TheTreeMayBeSwappedFromAHostThread) {
    PlainUnit unit;
    std::atomic<int> dids{0};
    QObject::connect(
        &unit, &AUAudioUnitHostInterface::parameterTreeDidChange, &unit, [&] { ++dids; },
        Qt::DirectConnection);
    std::unique_ptr<QThread> host(QThread::create([&] {
        for (int i = 0; i < 100; ++i) unit.setParameterTree(AUParameterTree::createTree({}));
    }));
    host->start();
    for (int i = 0; i < 100; ++i) (void)unit.parameterTree();
    host->wait();
    EXPECT_EQ(dids.load(), 100);
}

// The worker blocks inside runOnMainThread until the main thread, spinning its event loop, runs
// the lambda there and returns 42.
TEST(MainThread, ARunFromAnotherThreadHappensOnTheMainThread) {
    QThread* mainThread = QCoreApplication::instance()->thread();
    std::atomic<bool> done{false};
    QThread* ranOn = nullptr;
    int result = 0;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        result = runOnMainThread([&] {
            ranOn = QThread::currentThread();
            return 42;
        });
        done = true;
        // Without this wake-up, processEvents(WaitForMoreEvents) could keep sleeping after done is
        // set, since setting an atomic posts no event, and spinUntil would not re-check the flag.
        QCoreApplication::instance()->thread()->eventDispatcher()->wakeUp();
    }));
    worker->start();
    spinUntil([&] { return done.load(); });
    worker->wait();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(result, 42);

    // On the main thread it runs at once.
    bool direct = false;
    // Called on the main thread, the lambda runs before the call returns; no loop spinning is
    // needed.
    runOnMainThread([&] { direct = true; });
    EXPECT_TRUE(direct);
}

} // namespace
} // namespace vemo
