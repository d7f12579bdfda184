/*
 * Tests a settings store that keeps typed values in one JSON file and parses the file again at
 * every read, so stores on the same path see each other's writes. Dates are written as an object
 * holding a "$date" string, and whole numbers come back as doubles. A file that is empty, not
 * JSON, not a JSON object or over the size limit reads as empty. Such a file is moved aside to a
 * numbered .bad name only when a later write succeeds. A read that fails leaves the file alone and
 * blocks writes until the file can be read again. UserSetting reads through the store every time,
 * while UserRawSetting caches its first read.
 */
#include "VemoLibrary/settings/SettingsStore.h"
#include "VemoLibrary/presets/PresetGroup.h"
#include "VemoLibrary/settings/UserRawSetting.h"
#include "VemoLibrary/settings/UserSetting.h"

#include "tests/model/LogCapture.h"
#include "tests/model/QtPrinters.h"
#include "tests/presets/VariantPrinters.h"
#include "tests/settings/TemporarySettings.h"
#include "tests/support/FullDisk.h"
#include "tests/support/PipeUnblocker.h"
#include "tests/support/ReadFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vemo::test {
namespace {

using namespace std::chrono_literals;

// Writes raw bytes past the store to set up a file. A failed ASSERT here only leaves this helper,
// not the test.
void writePlainly(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// An empty result stands for a missing file and for an empty one alike.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets its own temporary folder, removed with the fixture.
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
        // The writer is destroyed at the end of this block, so every value below comes from
        // reading the file again.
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
    // The integer 100 comes back as the double 100.0, because JSON numbers are read as doubles.
    EXPECT_EQ(reader.object("integer"), QVariant(100.0));
    EXPECT_EQ(reader.object("missing"), std::nullopt);
    // The date is saved as an object under "$date" in UTC ISO form, milliseconds included.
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
    // Removing a key that exists returns true, and the other store sees the removal and keeps "b".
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

    // A file cannot be created beneath a regular file, so this write fails and the existing bytes
    // stay as they were.
    SettingsStore inFile(folder.filePath("settings.json/inside.json"));
    EXPECT_FALSE(inFile.set(1.0, "a"));
    EXPECT_EQ(contents(), "not json");
}

TEST_F(SettingsStoreFile, APipeAtItsPathNeverBlocksAndIsKeptAsideByTheNextWrite) {
    // A named pipe at the store's path: opening it to read would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
    SettingsStore store(file());
    // The unblocker stands by for 5 seconds; fired() is true only if it had to release a read that
    // was waiting.
    PipeUnblocker unblocker(file().toStdString(), 5s);
    EXPECT_EQ(store.object("a"), std::nullopt);
    EXPECT_TRUE(store.set(1.0, "a"));
    EXPECT_FALSE(unblocker.fired()) << "a read waited for a writer of the pipe";
    unblocker.dismiss();
    struct stat aside {};
    // lstat examines the entry itself, so this checks that the pipe was moved aside as a pipe.
    ASSERT_EQ(::lstat(QFile::encodeName(file() + ".bad").constData(), &aside), 0);
    EXPECT_TRUE(S_ISFIFO(aside.st_mode));
    EXPECT_EQ(store.object("a"), QVariant(1.0));
}

TEST_F(SettingsStoreFile, AFileItCannotReadIsKeptAsideBeforeTheNextWriteReplacesIt) {
    QByteArray oversized = R"({"a": 1})";
    // Valid JSON padded with spaces to 16 × 1024 × 1024 + 1 bytes, so its size is the only thing
    // wrong with it.
    oversized.append(QByteArray(16 * 1024 * 1024 + 1 - oversized.size(), ' '));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not JSON", "{\"theme\": \"Vemo 4+\", broken"},
        {"JSON, not an object", "[1, 2]"},
        {"larger than any settings file", oversized},
    };
    for (const auto& c : cases) {
        // Removing any earlier .bad means each case is checked against a fresh aside file rather
        // than a numbered one.
        QFile::remove(file() + ".bad");
        writePlainly(file(), c.bytes);
        SettingsStore store(file());
        EXPECT_EQ(store.object("a"), std::nullopt) << c.what;
        LogCapture log;
        EXPECT_TRUE(store.set(2.0, "b")) << c.what;
        EXPECT_EQ(contentOf(file() + ".bad"), c.bytes) << c.what;
        // Moving the file aside is logged exactly once, under the .bad name.
        EXPECT_EQ(log.containing("settings.json.bad").size(), 1) << c.what;
        EXPECT_EQ(store.object("b"), QVariant(2.0)) << c.what;
        // The old value of "a" is not recovered from the file that was set aside.
        EXPECT_EQ(store.object("a"), std::nullopt) << c.what;
    }

    // An empty file holds nothing to keep.
    QFile::remove(file() + ".bad");
    // An empty file holds nothing to keep, so the write replaces it without making a .bad file.
    writePlainly(file(), "");
    SettingsStore store(file());
    EXPECT_TRUE(store.set(2.0, "b"));
    EXPECT_FALSE(QFileInfo::exists(file() + ".bad"));
}

TEST_F(SettingsStoreFile, EveryFileThatDoesNotParseIsKeptAsideAndNoneReplacesAnother) {
    const QByteArray broken[] = {"{\"theme\": broken", "[1, 2]", "not json"};
    SettingsStore store(file());
    // Each pass overwrites the settings file with broken bytes, so each write sets a new file
    // aside. The names run .bad, .bad.1 and .bad.2, and none replaces another.
    for (int i = 0; i < 3; ++i) {
        writePlainly(file(), broken[i]);
        EXPECT_TRUE(store.set(double(i), "b")) << broken[i].data();
    }
    EXPECT_EQ(contentOf(file() + ".bad"), broken[0]);
    EXPECT_EQ(contentOf(file() + ".bad.1"), broken[1]);
    EXPECT_EQ(contentOf(file() + ".bad.2"), broken[2]);
    EXPECT_EQ(store.object("b"), QVariant(2.0));
}

// Runs the same test once for each way a read can be made to fail.
class SettingsStoreReadFailure : public SettingsStoreFile,
                                 public ::testing::WithParamInterface<ReadFailureForm> {};

TEST_P(SettingsStoreReadFailure, TheFileStaysWithEveryValueAndIsReadAgainOnceItPasses) {
    SettingsStore store(file());
    ASSERT_TRUE(store.set(120.5, "AppSetting.tempo"));
    ASSERT_TRUE(store.set(QString("Vemo 4+"), "ColorSettings.Theme.Vemo4"));
    ASSERT_TRUE(store.set(QStringList{"Custom", "Pads"}, "PresetManager.selectedGroup"));
    const QByteArray before = contents();

    LogCapture log;
    ReadFailure failure(GetParam(), file().toStdString());
    // start() may be unable to set up the failure on this system; the reason is then reported.
    ASSERT_TRUE(failure.start()) << failure.skipReason();
    // Reads and writes, twice each: a second failure must not lose what a first one left.
    const std::optional<QVariant> readMeanwhile = store.object("AppSetting.tempo");
    const bool firstWrite = store.set(90.0, "AppSetting.tempo");
    const std::optional<QVariant> readAgain = store.object("ColorSettings.Theme.Vemo4");
    const bool secondWrite = store.removeObject("PresetManager.selectedGroup");
    // The values are checked only after end(), so a failed assertion cannot leave the failure in
    // place.
    failure.end();

    EXPECT_EQ(readMeanwhile, std::nullopt) << "the default meanwhile";
    EXPECT_EQ(readAgain, std::nullopt);
    // A write over a file that could not be read would lose the values in it, so both writes are
    // refused and the bytes stay the same.
    EXPECT_FALSE(firstWrite) << "nothing written over the values it could not read";
    EXPECT_FALSE(secondWrite);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{"settings.json"})
        << "nothing kept aside, nothing left behind";
    // The failure is logged once across both reads and both writes, not at every access.
    EXPECT_EQ(log.containing(file()).size(), 1) << "said once, not at every read";

    EXPECT_EQ(store.object("AppSetting.tempo"), QVariant(120.5));
    EXPECT_EQ(store.object("PresetManager.selectedGroup"),
              QVariant(QVariantList{"Custom", "Pads"}));
    EXPECT_TRUE(store.set(90.0, "AppSetting.tempo"));
    // The write after recovery reads the file first, so the theme it did not touch is still there.
    EXPECT_EQ(store.object("ColorSettings.Theme.Vemo4"), QVariant("Vemo 4+")) << "kept by a write";

    // A failure that comes back later is said again.
    ASSERT_TRUE(failure.start()) << failure.skipReason();
    store.object("AppSetting.tempo");
    failure.end();
    EXPECT_EQ(log.containing(file()).size(), 2);
}

// The last argument turns each form into the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(Forms, SettingsStoreReadFailure, ::testing::ValuesIn(readFailureForms()),
                         [](const auto& info) { return readFailureFormName(info.param); });

TEST_F(SettingsStoreFile, ALinkAtItsPathIsReadButNeverWrittenThrough) {
    const QString outside = folder.filePath("outside.json");
    writePlainly(outside, R"({"a": 1})");
    ASSERT_TRUE(QFile::link(outside, file()));
    SettingsStore store(file());
    EXPECT_EQ(store.object("a"), QVariant(1.0));
    // The store reads through the link but does not write through it: the write fails, the target
    // keeps its bytes and the link stays a link.
    EXPECT_FALSE(store.set(2.0, "a"));
    EXPECT_EQ(contentOf(outside), R"({"a": 1})");
    EXPECT_TRUE(QFileInfo(file()).isSymLink());
}

class SettingsStoreOnAFullDisk : public ::testing::TestWithParam<FullDiskForm> {
protected:
    void SetUp() override {
        // The settings go in their own subfolder, which FullDisk fills; a form this system cannot
        // set up skips the test.
        ASSERT_TRUE(QDir().mkpath(diskFolder()));
        disk = std::make_unique<FullDisk>(GetParam(), diskFolder().toStdString());
        if (!disk->skipReason().empty()) GTEST_SKIP() << disk->skipReason();
    }
    // The disk is let go in TearDown, before the temporary folder is removed.
    void TearDown() override { disk.reset(); }

    QString diskFolder() const { return folder.filePath("config"); }
    QString file() const { return diskFolder() + "/settings.json"; }

    QTemporaryDir folder;
    std::unique_ptr<FullDisk> disk;
};

TEST_P(SettingsStoreOnAFullDisk, AWriteThatFailsIsReportedAndKeepsEveryStoredValue) {
    SettingsStore store(file());
    ASSERT_TRUE(store.set(120.5, "AppSetting.tempo"));
    ASSERT_TRUE(store.set(QString("Vemo 4+"), "ColorSettings.Theme.Vemo4"));
    const QByteArray before = contentOf(file());

    disk->fill();
    // On the full disk the write and the removal both fail and report it.
    EXPECT_FALSE(store.set(90.0, "AppSetting.tempo"));
    EXPECT_FALSE(store.removeObject("ColorSettings.Theme.Vemo4"));
    disk->release();

    EXPECT_EQ(contentOf(file()), before);
    EXPECT_EQ(store.object("AppSetting.tempo"), QVariant(120.5));
    // No temporary file from the failed writes is left next to the settings.
    EXPECT_EQ(QDir(diskFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"settings.json"})
        << "nothing left behind";
}

// A file it cannot read is kept aside only as the new one takes its place: a write that fails
// leaves it where it was, so the next start still finds it there.
TEST_P(SettingsStoreOnAFullDisk, AFileToBeKeptAsideStaysInPlaceWhenTheWriteFails) {
    const QByteArray unreadable = "{\"theme\": \"Vemo 4+\", broken";
    writePlainly(file(), unreadable);
    SettingsStore store(file());

    disk->fill();
    // The unreadable file is not moved aside when the write that would replace it fails, so the
    // next start still finds it.
    EXPECT_FALSE(store.set(90.0, "AppSetting.tempo"));
    disk->release();

    EXPECT_EQ(contentOf(file()), unreadable);
    EXPECT_EQ(QDir(diskFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"settings.json"})
        << "nothing kept aside, nothing left behind";
    // With room again, the write succeeds and the unreadable bytes move to .bad.
    EXPECT_TRUE(store.set(90.0, "AppSetting.tempo")) << "with room again";
    EXPECT_EQ(contentOf(file() + ".bad"), unreadable);
    EXPECT_EQ(store.object("AppSetting.tempo"), QVariant(90.0));
}

INSTANTIATE_TEST_SUITE_P(Forms, SettingsStoreOnAFullDisk, ::testing::ValuesIn(fullDiskForms()),
                         [](const auto& info) { return fullDiskFormName(info.param); });

// A UserSetting reads the shared store on each access and falls back to its default. Creating or
// reading it writes nothing.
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
    // With the shared store set to null, a UserSetting reads its default and drops writes. A
    // UserRawSetting keeps a written value in its own cache.
    SettingsStore::setSharedForTesting(nullptr);
    UserSetting<double> tempo("AppSetting.tempo", 120.0);
    tempo.setWrappedValue(90.0);
    EXPECT_EQ(tempo.wrappedValue(), 120.0);

    UserRawSetting<PresetGroup> group("PresetManager.selectedGroup", PresetGroup::user());
    group.setWrappedValue(PresetGroup::custom("Mine"));
    EXPECT_EQ(group.wrappedValue(), PresetGroup::custom("Mine")) << "kept for the owner's life";
}

// A raw setting reads the store once, on first access, and then answers from its cache.
TEST(UserRawSetting, ReadsTheStoreOnceThenKeepsItsCache) {
    TemporarySettings settings;
    settings.settings().set(QStringList{"Custom", "Pads"}, "PresetManager.selectedGroup");
    UserRawSetting<PresetGroup> first("PresetManager.selectedGroup", PresetGroup::user());
    UserRawSetting<PresetGroup> second("PresetManager.selectedGroup", PresetGroup::user());
    EXPECT_EQ(first.cachedValue(), std::nullopt);
    EXPECT_EQ(first.wrappedValue(), PresetGroup::custom("Pads"));

    // The second setting writes to the store, but the first keeps its cached value; a new setting
    // reads the new value.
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
