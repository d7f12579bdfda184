// The plug-in in a host that has a Qt application of its own, with its event loop running on
// the main thread: the plug-in uses that application (it makes none), and calls from the host's
// other threads wait for the model's work on the main thread.

#include "tests/extension/PluginTestSupport.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vemo::test {
namespace {

/// Runs f on a new thread while the main thread turns the event loop, as a host's would.
template <class F> void callFromHostThread(F&& f) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        f();
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
}

TEST(QtHost, ThePluginUsesTheHostsApplicationAndServesItsOtherThreadsThroughItsLoop) {
    QCoreApplication* const hostApplication = QCoreApplication::instance();
    ASSERT_NE(hostApplication, nullptr);
    LV2TestWorld world;

    std::unique_ptr<LV2TestInstance> instrument;
    std::string saved;
    LV2_State_Status restored = LV2_STATE_ERR_UNKNOWN;
    callFromHostThread([&] {
        instrument = std::make_unique<LV2TestInstance>(world, PluginKind::instrument);
        if (!instrument->isValid()) return;
        QJsonObject state = stateObject(instrument->stateText());
        QJsonObject parameters = state["parameters"].toObject();
        parameters["VAFilter.Frequency"] = "700.0";
        state["parameters"] = parameters;
        restored = instrument->restoreStateText(stateText(state));
        saved = instrument->stateText();
    });
    ASSERT_TRUE(instrument->isValid());
    EXPECT_EQ(QCoreApplication::instance(), hostApplication) << "no second application";
    EXPECT_EQ(restored, LV2_STATE_SUCCESS);
    EXPECT_NEAR(std::stod(parameterText(stateObject(saved), "VAFilter.Frequency")), 700.0, 0.01);

    // The same instance from the main thread, and freed from another thread.
    EXPECT_EQ(stateObject(instrument->stateText()), stateObject(saved));
    instrument->activate();
    instrument->midi("midi_in_1", 0, {0x90, 69, 100});
    const Recording played = instrument->render(9600, 480);
    EXPECT_GT(peakOf(played.audio[0]), 0.01);
    callFromHostThread([&] { instrument.reset(); });
    EXPECT_TRUE(world.log().lines().empty()) << world.log().lines().front();
}

} // namespace
} // namespace vemo::test

int main(int argc, char** argv) {
    // The host's application, made before any plug-in is loaded.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
