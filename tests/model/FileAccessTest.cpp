// The one way files are read back and written: bounded reads that never wait on a pipe, and
// writes that keep the old file on a full disk and never go through a link.

#include "VemoLibrary/model/FileAccess.h"
#include "tests/model/QtPrinters.h"
#include "tests/support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vemo::test {
namespace {

using namespace fileaccess;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writePlainly(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

class FileAccessOnAFullDisk : public ::testing::TestWithParam<FullDiskForm> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder()));
        disk = std::make_unique<FullDisk>(GetParam(), folder().toStdString());
        if (!disk->skipReason().empty()) GTEST_SKIP() << disk->skipReason();
    }
    void TearDown() override { disk.reset(); }

    QString folder() const { return root.filePath("disk"); }

    QTemporaryDir root;
    std::unique_ptr<FullDisk> disk;
};

TEST_P(FileAccessOnAFullDisk, AFailedWriteIsReportedAndKeepsTheOldFile) {
    const QString file = folder() + "/settings.json";
    ASSERT_TRUE(writeFileAtomically(file, "old content"));
    // Small enough to stay in the write buffer until the flush: the case commit() got wrong.
    const QByteArray newer(3724, 'n');

    disk->fill();
    EXPECT_FALSE(writeFileAtomically(file, newer));
    EXPECT_FALSE(writeNewFile(folder() + "/new", newer));
    disk->release();

    EXPECT_EQ(contentOf(file), "old content");
    EXPECT_EQ(entries(folder()), QStringList{"settings.json"}) << "nothing left behind";
    EXPECT_TRUE(writeFileAtomically(file, newer)) << "with room again";
    EXPECT_EQ(contentOf(file), newer);
}

INSTANTIATE_TEST_SUITE_P(Forms, FileAccessOnAFullDisk, ::testing::ValuesIn(fullDiskForms()),
                         [](const auto& info) { return fullDiskFormName(info.param); });

TEST(FileAccess, WritesNeverGoThroughALinkNorReplaceWhatIsNoRegularFile) {
    QTemporaryDir root;
    const QString outside = root.filePath("outside");
    writePlainly(outside, "theirs");
    ASSERT_TRUE(QFile::link(outside, root.filePath("link")));
    ASSERT_TRUE(QFile::link(root.filePath("nowhere"), root.filePath("dangling")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(root.filePath("folder")));

    for (const char* name : {"link", "dangling", "pipe", "folder"}) {
        EXPECT_FALSE(writeFileAtomically(root.filePath(name), "mine")) << name;
        EXPECT_FALSE(writeNewFile(root.filePath(name), "mine")) << name;
    }
    EXPECT_EQ(contentOf(outside), "theirs");
    EXPECT_FALSE(QFileInfo::exists(root.filePath("nowhere")));
    EXPECT_TRUE(QFileInfo(root.filePath("link")).isSymLink());
    EXPECT_TRUE(QFileInfo(root.filePath("dangling")).isSymLink());
    EXPECT_EQ(entries(root.path()), (QStringList{"dangling", "folder", "link", "outside", "pipe"}));

    EXPECT_TRUE(writeFileAtomically(root.filePath("plain"), "one"));
    EXPECT_TRUE(writeFileAtomically(root.filePath("plain"), "two"));
    EXPECT_EQ(contentOf(root.filePath("plain")), "two");
    EXPECT_FALSE(writeNewFile(root.filePath("plain"), "three")) << "never replaces";
    EXPECT_FALSE(writeFileAtomically(root.filePath("missing/plain"), "one"));
}

TEST(FileAccess, ReadsAreBoundedAndNeverWaitOnAPipe) {
    QTemporaryDir root;
    writePlainly(root.filePath("full"), QByteArray(1000, 'a'));
    writePlainly(root.filePath("over"), QByteArray(1001, 'a'));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(root.filePath("full"), root.filePath("link")));

    EXPECT_EQ(readBoundedFile(root.filePath("full"), 1000), QByteArray(1000, 'a'));
    EXPECT_EQ(readBoundedFile(root.filePath("link"), 1000), QByteArray(1000, 'a'));
    EXPECT_EQ(readBoundedFile(root.filePath("over"), 1000), std::nullopt);
    EXPECT_EQ(readBoundedFile(root.filePath("pipe"), 1000), std::nullopt);
    EXPECT_EQ(readBoundedFile(root.filePath("missing"), 1000), std::nullopt);
    EXPECT_EQ(readBoundedFile(root.path(), 1000), std::nullopt) << "a folder";
    EXPECT_EQ(readBoundedFile("/proc/self/status", 1000 * 1000)->isEmpty(), false)
        << "a file whose reported size is 0 is read all the same";
}

TEST(FileAccess, WhatCannotBeReadIsKeptAsideNeverFollowed) {
    QTemporaryDir root;
    const QString file = root.filePath("settings.json");
    writePlainly(root.filePath("outside"), "theirs");
    writePlainly(file + ".bad", "older");
    ASSERT_TRUE(QFile::link(root.filePath("outside"), file));

    EXPECT_TRUE(entryExists(file));
    EXPECT_TRUE(keepAside(file));
    EXPECT_FALSE(entryExists(file));
    EXPECT_TRUE(QFileInfo(file + ".bad").isSymLink()) << "the link itself moved, replacing";
    EXPECT_EQ(contentOf(root.filePath("outside")), "theirs");

    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_TRUE(keepAside(file));
    EXPECT_FALSE(entryExists(file));
    EXPECT_FALSE(keepAside(file)) << "nothing left to move";
    EXPECT_FALSE(entryExists(root.filePath("none")));
}

} // namespace
} // namespace vemo::test
