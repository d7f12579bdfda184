// The plug-in's window in a host whose Qt application is a QCoreApplication: the plug-in plays,
// and its window refuses to open with a message instead of taking the host down.

#include "tests/extension/PluginTestSupport.h"
#include "tests/extension/ui/LV2UITestHost.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace vemo::test {
namespace {

TEST(CoreApplicationHost, TheWindowRefusesWithAMessageAndThePluginKeepsPlaying) {
    LV2TestWorld world;
    LV2TestInstance instrument(world, PluginKind::instrument);
    ASSERT_TRUE(instrument.isValid());
    {
        LV2TestUI ui(world, instrument, {});
        EXPECT_FALSE(ui.isOpen());
    }
    const std::vector<std::string> lines = world.log().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("QGuiApplication"), std::string::npos) << lines.front();
    EXPECT_EQ(QCoreApplication::instance()->metaObject()->className(),
              std::string("QCoreApplication"))
        << "the host's application stays";

    instrument.activate();
    instrument.midi("midi_in_1", 0, {0x90, 69, 100});
    EXPECT_GT(peakOf(instrument.render(4800).audio[0]), 0.01);
}

} // namespace
} // namespace vemo::test

int main(int argc, char** argv) {
    // The host's application, made before any plug-in is loaded.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
