/*
 * Tests Settings over audio units made by the fixture. An app unit clamps each tempo write to 40
 * through 990, sends it to the engine kernel, stores it and signals once. A unit made without the
 * app subtype ignores tempo writes. On construction the stored tempo and background flag are read,
 * clamped and written back, and the owner is reported as null once destroyed.
 */
#include "VemoLibrary/theme/Settings.h"

#include "tests/model/AudioUnitTestSupport.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace vemo::test {
namespace {

const QString tempoKey = QStringLiteral("AppSetting.tempo");
const QString backgroundKey = QStringLiteral("AppSetting.backgroundAudio");

class SettingsTest : public AudioUnitFixture {
protected:
    std::shared_ptr<VemoAudioUnit> applicationUnit() {
        // The app subtype is what separates this unit from the one in
        // ThePlugInFollowsItsHostAndLeavesTheTempoAlone, which gets none and reports isApp false.
        return makeUnit(kAudioUnitType_MusicDevice, appComponentSubType);
    }
    static double engineTempo(const VemoAudioUnit& unit) {
        return unit.kernel()->tempo.load(std::memory_order_relaxed);
    }
    std::optional<QVariant> stored(const QString& key) { return settings.settings().object(key); }
};

TEST_F(SettingsTest, TheApplicationsTempoIsClampedAppliedAndStored) {
    const auto unit = applicationUnit();
    Settings object(unit, nullptr);
    struct Case {
        double written;
        double applied;
    } const cases[] = {
        {20, 40},
        {2000, 990},
        {40, 40},
        {990, 990},
        {97.125, 97.125},
        {std::numeric_limits<double>::quiet_NaN(), 40},
        {-std::numeric_limits<double>::infinity(), 40},
    };
    for (const Case& c : cases) {
        // A fresh spy per case counts only that write. The cases share one object, so the
        // -infinity case writes 40 over the 40 that NaN left and still expects one signal.
        QSignalSpy changes(&object, &Settings::changed);
        object.setTempo(c.written);
        EXPECT_EQ(engineTempo(*unit), c.applied) << c.written;
        // The clamped value is stored, so writing 2000 leaves 990 under the key.
        EXPECT_EQ(stored(tempoKey), QVariant(c.applied)) << c.written;
        EXPECT_EQ(changes.count(), 1) << c.written;
    }
}

TEST_F(SettingsTest, StartingPutsTheEngineOnTheStoredTempoAndStoresBothBack) {
    {
        // This object meets an empty store and writes the defaults back. Its scope ends before the
        // second one, so only the store carries over.
        const auto unit = applicationUnit();
        Settings object(unit, nullptr);
        EXPECT_EQ(engineTempo(*unit), 120.0);
        EXPECT_FALSE(object.isBackgroundAudioEnabled());
        EXPECT_EQ(stored(tempoKey), QVariant(120.0));
        EXPECT_EQ(stored(backgroundKey), QVariant(false));
    }
    const auto unit = applicationUnit();
    // 1500 is above the 990 ceiling, so construction clamps it and rewrites the key as 990.
    settings.settings().set(1500.0, tempoKey);
    settings.settings().set(true, backgroundKey);
    Settings object(unit, nullptr);
    EXPECT_EQ(engineTempo(*unit), 990.0);
    EXPECT_EQ(stored(tempoKey), QVariant(990.0));
    EXPECT_TRUE(object.isBackgroundAudioEnabled());
}

TEST_F(SettingsTest, TheBackgroundFlagIsStoredOnEveryAssignment) {
    Settings object(applicationUnit(), nullptr);
    QSignalSpy changes(&object, &Settings::changed);
    object.setBackgroundAudioEnabled(true);
    EXPECT_EQ(stored(backgroundKey), QVariant(true));
    settings.settings().set(false, backgroundKey); // changed elsewhere
    object.setBackgroundAudioEnabled(true);        // unchanged here, stored again
    EXPECT_EQ(stored(backgroundKey), QVariant(true));
    // Two assignments of the same value give two signals.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(SettingsTest, ThePlugInFollowsItsHostAndLeavesTheTempoAlone) {
    const auto unit = makeUnit(kAudioUnitType_MusicDevice);
    settings.settings().set(1500.0, tempoKey);
    Settings object(unit, nullptr);
    QSignalSpy changes(&object, &Settings::changed);
    object.setTempo(300);
    // The engine keeps its 120 and the stored 1500 is neither clamped nor rewritten, unlike the
    // app case.
    EXPECT_EQ(engineTempo(*unit), 120.0);
    EXPECT_EQ(stored(tempoKey), QVariant(1500.0));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(object.isApp());
}

TEST_F(SettingsTest, TheOwnerIsHeldWeakly) {
    auto owner = std::make_unique<QObject>();
    Settings object(applicationUnit(), owner.get());
    EXPECT_EQ(object.vemoViewController(), owner.get());
    QSignalSpy changes(&object, &Settings::changed);
    // Destroying the owner is enough for the accessor to return null and for one changed signal.
    owner.reset();
    EXPECT_EQ(object.vemoViewController(), nullptr);
    EXPECT_EQ(changes.count(), 1) << "views hear that the owner is gone";
}

} // namespace
} // namespace vemo::test
