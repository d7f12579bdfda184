#include "VemoLibrary/settings/SettingsStore.h"
#include "VemoLibrary/presets/PresetGroup.h"
#include "VemoLibrary/settings/UserRawSetting.h"
#include "VemoLibrary/settings/UserSetting.h"

#include "tests/model/QtPrinters.h"
#include "tests/presets/VariantPrinters.h"
#include "tests/settings/TemporarySettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace vemo::test {
namespace {

class SettingsStoreFile : public ::testing::Test {
protected:
    QString file() const { return folder.filePath("settings.json"); }
    QByteArray contents() const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

TEST_F(SettingsStoreFile, ValuesKeepTheirTypesInANewStoreOverTheSameFile) {
    const QDateTime date(QDate(2026, 12, 13), QTime(15, 8, 56, 250), Qt::UTC);
    {
        SettingsStore writer(file());
        EXPECT_TRUE(writer.set(120.5, "double"));
        EXPECT_TRUE(writer.set(120.0, "whole double"));
        EXPECT_TRUE(writer.set(true, "bool"));
        EXPECT_TRUE(writer.set(QString("Vemo 4+"), "text"));
        EXPECT_TRUE(writer.set(QStringList{"User"}, "one-item list"));
        EXPECT_TRUE(writer.set(date, "date"));
        EXPECT_TRUE(writer.set(100, "integer"));
    }
    // Nothing is cached: a new store reads what a fresh process would.
    const SettingsStore reader(file());
    const auto typeOf = [&](const char* key) { return reader.object(key)->typeId(); };
    EXPECT_EQ(typeOf("double"), QMetaType::Double);
    EXPECT_EQ(reader.object("double")->toDouble(), 120.5);
    EXPECT_EQ(typeOf("whole double"), QMetaType::Double);
    EXPECT_EQ(typeOf("bool"), QMetaType::Bool);
    EXPECT_EQ(typeOf("text"), QMetaType::QString);
    EXPECT_EQ(reader.object("one-item list"), QVariant(QVariantList{"User"}));
    EXPECT_EQ(typeOf("date"), QMetaType::QDateTime);
    EXPECT_EQ(reader.object("date")->toDateTime(), date);
    EXPECT_EQ(reader.object("integer"), QVariant(100.0));
    EXPECT_EQ(reader.object("missing"), std::nullopt);
    EXPECT_TRUE(contents().contains(R"("$date": "2026-12-13T15:08:56.250Z")")) << contents().data();
}

TEST_F(SettingsStoreFile, EveryReadSeesTheFileAsItIsNow) {
    SettingsStore first(file());
    SettingsStore second(file());
    first.set(1.0, "a");
    EXPECT_EQ(second.object("a"), QVariant(1.0));
    second.set(2.0, "a");
    second.set(3.0, "b");
    EXPECT_EQ(first.object("a"), QVariant(2.0));
    EXPECT_EQ(first.object("b"), QVariant(3.0));
    EXPECT_TRUE(first.removeObject("a"));
    EXPECT_EQ(second.object("a"), std::nullopt);
    EXPECT_EQ(second.object("b"), QVariant(3.0));
}

TEST_F(SettingsStoreFile, AnUnreadableFileReadsAsEmptyAndAFailedWriteKeepsIt) {
    QFile broken(file());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not json");
    broken.close();
    SettingsStore store(file());
    EXPECT_EQ(store.object("a"), std::nullopt);

    SettingsStore inFile(folder.filePath("settings.json/inside.json"));
    EXPECT_FALSE(inFile.set(1.0, "a"));
    EXPECT_EQ(contents(), "not json");
}

TEST(UserSetting, ReadsTheStoredValueOfItsTypeElseTheDefault) {
    TemporarySettings settings;
    UserSetting<double> tempo("AppSetting.tempo", 120.0);
    UserSetting<bool> background("AppSetting.backgroundAudio", false);
    UserSetting<QString> colour("ColorSettings.Theme.Custom.Background", "F9FAF9");
    UserSetting<QDateTime> requestDate("AppReview.requestDate", QDateTime());

    EXPECT_EQ(tempo.wrappedValue(), 120.0);
    EXPECT_EQ(background.wrappedValue(), false);
    EXPECT_EQ(colour.wrappedValue(), "F9FAF9");
    EXPECT_FALSE(requestDate.wrappedValue().isValid()) << "the distant past";
    EXPECT_EQ(settings.settings().object("AppSetting.tempo"), std::nullopt) << "nothing written";

    // Values of another type read as the default and stay stored.
    settings.settings().set(QString("120.5"), "AppSetting.tempo");
    settings.settings().set(1.0, "AppSetting.backgroundAudio");
    settings.settings().set(true, "ColorSettings.Theme.Custom.Background");
    settings.settings().set(QString("yesterday"), "AppReview.requestDate");
    EXPECT_EQ(tempo.wrappedValue(), 120.0);
    EXPECT_EQ(background.wrappedValue(), false);
    EXPECT_EQ(colour.wrappedValue(), "F9FAF9");
    EXPECT_FALSE(requestDate.wrappedValue().isValid());
    EXPECT_EQ(settings.settings().object("AppSetting.tempo"), QVariant("120.5"));

    tempo.setWrappedValue(98.5);
    background.setWrappedValue(true);
    // Written by someone else: seen at the next read, nothing is cached.
    settings.settings().set(133.0, "AppSetting.tempo");
    EXPECT_EQ(tempo.wrappedValue(), 133.0);
    EXPECT_EQ(background.wrappedValue(), true);
}

TEST(UserSetting, WithoutAStoreReadsTheDefaultAndDropsWrites) {
    TemporarySettings settings;
    SettingsStore::setSharedForTesting(nullptr);
    UserSetting<double> tempo("AppSetting.tempo", 120.0);
    tempo.setWrappedValue(90.0);
    EXPECT_EQ(tempo.wrappedValue(), 120.0);

    UserRawSetting<PresetGroup> group("PresetManager.selectedGroup", PresetGroup::user());
    group.setWrappedValue(PresetGroup::custom("Mine"));
    EXPECT_EQ(group.wrappedValue(), PresetGroup::custom("Mine")) << "kept for the owner's life";
}

TEST(UserRawSetting, ReadsTheStoreOnceThenKeepsItsCache) {
    TemporarySettings settings;
    settings.settings().set(QStringList{"Custom", "Pads"}, "PresetManager.selectedGroup");
    UserRawSetting<PresetGroup> first("PresetManager.selectedGroup", PresetGroup::user());
    UserRawSetting<PresetGroup> second("PresetManager.selectedGroup", PresetGroup::user());
    EXPECT_EQ(first.cachedValue(), std::nullopt);
    EXPECT_EQ(first.wrappedValue(), PresetGroup::custom("Pads"));

    second.setWrappedValue(PresetGroup::factory("Synth"));
    EXPECT_EQ(first.wrappedValue(), PresetGroup::custom("Pads")) << "the cache wins";
    UserRawSetting<PresetGroup> third("PresetManager.selectedGroup", PresetGroup::user());
    EXPECT_EQ(third.wrappedValue(), PresetGroup::factory("Synth"));

    // A raw value that names no group reads as the default, which is cached but not written.
    settings.settings().set(QStringList{"Shared", "X"}, "PresetManager.selectedGroup");
    UserRawSetting<PresetGroup> fourth("PresetManager.selectedGroup", PresetGroup::user());
    EXPECT_EQ(fourth.wrappedValue(), PresetGroup::user());
    EXPECT_EQ(fourth.cachedValue(), PresetGroup::user());
    EXPECT_EQ(settings.settings().object("PresetManager.selectedGroup"),
              QVariant(QVariantList{"Shared", "X"}));
}

} // namespace
} // namespace vemo::test
