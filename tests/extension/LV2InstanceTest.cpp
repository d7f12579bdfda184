// Instances in one process: each renders on its own, making and freeing them leaves nothing
// behind, the audio thread neither allocates nor waits, and model work stays on the host's main
// thread.

#include "tests/extension/PluginTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <dirent.h>
#include <thread>
#include <utility>

// Qt's table of hooks, which debugging tools use to see objects come and go: 3 adds an
// object, 4 removes one.
extern quintptr qtHookData[];

namespace vemo::test {
namespace {

class LV2Instances : public LV2PluginFixture {};

TEST_F(LV2Instances, TwoInstancesInOneProcessRenderIndependently) {
    LV2TestInstance first(world, PluginKind::instrument, rate);
    LV2TestInstance second(world, PluginKind::instrument, rate);
    LV2TestInstance alone(world, PluginKind::instrument, rate);
    ASSERT_TRUE(first.isValid() && second.isValid() && alone.isValid());
    // The second plays another sound, so a shared engine or grid would be heard.
    QJsonObject other = stateObject(second.stateText());
    QJsonObject parameters = other["parameters"].toObject();
    parameters["VAFilter.Frequency"] = "6000.0";
    other["parameters"] = parameters;
    ASSERT_EQ(second.restoreStateText(stateText(other)), LV2_STATE_SUCCESS);
    for (LV2TestInstance* i : {&first, &second, &alone}) i->activate();

    std::vector<float> firstOut, secondOut, aloneOut;
    for (uint32_t block = 0; block < 40; ++block) {
        if (block == 2) {
            first.midi("midi_in_1", 17, {0x90, 60, 100});
            alone.midi("midi_in_1", 17, {0x90, 60, 100});
            second.midi("midi_in_1", 300, {0x90, 67, 90});
        }
        // Interleaved, with blocks of other sizes: neither may see the other's calls.
        first.run(512);
        second.run(333);
        alone.run(512);
        firstOut.insert(firstOut.end(), first.audioOutput("out_l"),
                        first.audioOutput("out_l") + 512);
        secondOut.insert(secondOut.end(), second.audioOutput("out_l"),
                         second.audioOutput("out_l") + 333);
        aloneOut.insert(aloneOut.end(), alone.audioOutput("out_l"),
                        alone.audioOutput("out_l") + 512);
    }
    EXPECT_GT(peakOf(firstOut), 0.05);
    EXPECT_GT(peakOf(secondOut), 0.01);
    EXPECT_EQ(firstOut, aloneOut) << "the first renders as if it were alone";
    EXPECT_NE(stateObject(first.stateText()), stateObject(second.stateText()));
    expectPitch(slice(firstOut, 4800, 9600), noteFrequency(60), rate);
    expectPitch(slice(secondOut, 4800, 8000), noteFrequency(67), rate);
}

// ---- Nothing left behind ----------------------------------------------------------------------

std::size_t entriesIn(const char* folder) {
    std::size_t count = 0;
    if (DIR* dir = opendir(folder)) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') ++count;
        closedir(dir);
    }
    return count;
}

std::atomic<long> liveQtObjects{0};

void objectAdded(QObject*) {
    ++liveQtObjects;
}

void objectRemoved(QObject*) {
    --liveQtObjects;
}

TEST_F(LV2Instances, MakingAndFreeingAHundredInstancesLeavesNoThreadFileOrQtObjectBehind) {
    // Every Qt object counts from here on: a unit, its grid, a timer or a watcher left behind
    // would stay among them.
    qtHookData[3] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[4] = reinterpret_cast<quintptr>(&objectRemoved);
    const auto cycle = [&](PluginKind kind) {
        LV2TestInstance instance(world, kind, rate);
        ASSERT_TRUE(instance.isValid());
        // What a host does in between: state, a preset, a few runs.
        ASSERT_EQ(instance.restoreStateText(instance.stateText()), LV2_STATE_SUCCESS);
        instance.activate();
        instance.midi("midi_in_1", 0, {0x90, 60, 100});
        instance.run(256);
        instance.deactivate();
    };
    // The first instance makes the process's Qt application and what it keeps.
    cycle(PluginKind::instrument);
    const std::size_t threads = entriesIn("/proc/self/task");
    const std::size_t files = entriesIn("/proc/self/fd");
    const long objects = liveQtObjects.load();

    // A hundred instruments, and a few of the other kinds (whose delay and reverb buffers make
    // them slower to build).
    for (int i = 0; i < 110; ++i) {
        cycle(i < 100      ? PluginKind::instrument
              : i % 2 == 0 ? PluginKind::effect
                           : PluginKind::midiProcessor);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(entriesIn("/proc/self/task"), threads);
    EXPECT_EQ(entriesIn("/proc/self/fd"), files) << "every folder watch closed";
    EXPECT_EQ(liveQtObjects.load(), objects);
    qtHookData[3] = 0;
    qtHookData[4] = 0;
}

// ---- The audio thread -------------------------------------------------------------------------

TEST_F(LV2Instances, TheAudioThreadsCallsNeverAllocateOnceActivated) {
    for (const PluginKind kind :
         {PluginKind::instrument, PluginKind::effect, PluginKind::midiProcessor}) {
        SCOPED_TRACE(toString(kind));
        LV2TestInstance instance(world, kind, rate);
        ASSERT_TRUE(instance.isValid());
        ASSERT_TRUE(loadPreset(
            world, instance,
            presetURI(kind, kind == PluginKind::midiProcessor ? "midi-fx-note-echo" : "default")));
        instance.activate();
        const auto feed = [&](uint32_t block) {
            instance.midi("midi_in_" + std::to_string(block % 4 + 1), block % 200,
                          {uint8_t(block % 2 == 0 ? 0x90 : 0x80), uint8_t(48 + block % 24), 100});
            if (block % 5 == 0)
                instance.timePosition(
                    block % 300, {1.0f, 90.0f + float(block), 4, 4.0f, int64_t(block), 0.5f, {}});
            instance.setControl("perform_" + std::to_string(block % 8 + 1), float(block % 10) / 10);
        };
        // Warm-up: the engine's vectors reach their reserve.
        for (uint32_t block = 0; block < 20; ++block) {
            feed(block);
            instance.run(1000);
        }
        for (uint32_t block = 20; block < 120; ++block) {
            feed(block);
            instance.prepareRun(); // the test host's own work allocates; only the plug-in counts
            std::size_t allocations = 0;
            {
                AllocationCounter counter;
                instance.connectPorts(); // audio-thread calls too, between runs
                lilv_instance_run(instance.lilvInstance(), 1000 + block % 3 * 700);
                allocations = counter.count();
            }
            ASSERT_EQ(allocations, 0u) << "block " << block;
        }
    }
}

TEST_F(LV2Instances, ASampleRateOutsideTheSupportedOnesIsRefusedWithAMessage) {
    // Delay lines are sized by the rate: at 10 MHz a preset would take gigabytes.
    // The refused rate is written in whole hertz, however large.
    const std::pair<double, const char*> refusals[] = {
        {0.0, "of 0 Hz"},        {-48000.0, "of -48000 Hz"}, {std::nan(""), "of nan Hz"},
        {7999.0, "of 7999 Hz"},  {768001.0, "of 768001 Hz"}, {1e6, "of 1000000 Hz"},
        {1e7, "of 10000000 Hz"}, {7999.25, "of 7999.25 Hz"}};
    for (const auto& [refused, rateText] : refusals) {
        const std::size_t logged = world.log().lines().size();
        LV2TestInstance instance(world, PluginKind::effect, refused);
        EXPECT_FALSE(instance.isValid()) << refused;
        const std::vector<std::string> lines = world.log().lines();
        ASSERT_EQ(lines.size(), logged + 1) << refused;
        EXPECT_NE(lines.back().find(rateText), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find("(8000 to 768000 Hz)"), std::string::npos) << lines.back();
    }
    for (const double taken : {8000.0, 768000.0}) {
        LV2TestInstance instance(world, PluginKind::effect, taken);
        ASSERT_TRUE(instance.isValid()) << taken;
        instance.activate();
        instance.run(256);
        EXPECT_TRUE(allFinite(std::vector<float>(instance.audioOutput("out_l"),
                                                 instance.audioOutput("out_l") + 256)));
    }
}

// ---- Threads ----------------------------------------------------------------------------------

TEST_F(LV2Instances, ModelWorkFromAnotherThreadThanTheHostsMainThreadIsRefusedNotAwaited) {
    // The first instance made the Qt application on this (the host's main) thread; nothing runs
    // an event loop there, so work arriving elsewhere could never be served.
    LV2TestInstance instance(world, PluginKind::instrument, rate);
    ASSERT_TRUE(instance.isValid());
    LilvInstance* fromWorker = nullptr;
    std::string savedOnWorker = "unset";
    std::thread worker([&] {
        fromWorker =
            lilv_plugin_instantiate(world.plugin(PluginKind::instrument), rate, world.features());
        savedOnWorker = instance.stateText();
    });
    worker.join();
    EXPECT_EQ(fromWorker, nullptr);
    EXPECT_EQ(savedOnWorker, "");
    const std::vector<std::string> lines = world.log().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("main thread"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("nothing was saved"), std::string::npos) << lines[1];
    EXPECT_NE(instance.stateText(), "") << "on the main thread it still answers";
}

} // namespace
} // namespace vemo::test
