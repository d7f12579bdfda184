// The one way files are read back and written: bounded reads that never wait on a pipe, and
// writes that keep the old file on a full disk and never go through a link.

#include "VemoLibrary/model/FileAccess.h"
#include "tests/model/QtPrinters.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ReadFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace vemo::fileaccess {
// gtest uses this overload to print ReadOutcome values in failure messages. It indexes by the
// enum's underlying value, so the names must follow ReadOutcome's enumerators in order from zero.
void PrintTo(ReadOutcome outcome, std::ostream* os) {
    static const char* const names[] = {"read", "missing", "notAFile", "tooLarge", "failed"};
    *os << names[static_cast<int>(outcome)];
}
} // namespace vemo::fileaccess

namespace vemo::test {
namespace {

using namespace fileaccess;

// An entry that cannot be opened yields an empty array, so a missing file compares equal to empty
// content.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes through QFile directly, outside the code under test, to set up a case. A failing ASSERT
// here returns only from this helper, not from the calling test.
void writePlainly(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hidden and system entries are listed too, sorted by name, so any leftover temporary file or pipe
// shows up in the comparisons.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Runs each test once for every form that fullDiskForms() returns; a form this machine cannot
// provide skips the test.
class FileAccessOnAFullDisk : public ::testing::TestWithParam<FullDiskForm> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder()));
        disk = std::make_unique<FullDisk>(GetParam(), folder().toStdString());
        if (!disk->skipReason().empty()) GTEST_SKIP() << disk->skipReason();
    }
    // Drops the full disk at the end of each test, before the fixture's temporary folder is
    // deleted.
    void TearDown() override { disk.reset(); }

    QString folder() const { return root.filePath("disk"); }

    QTemporaryDir root;
    std::unique_ptr<FullDisk> disk;
};

TEST_P(FileAccessOnAFullDisk, AFailedWriteIsReportedAndKeepsTheOldFile) {
    const QString file = folder() + "/settings.json";
    // Written while there is still room, so an old file exists that the failed write must keep.
    ASSERT_TRUE(writeFileAtomically(file, "old content"));
    // Small enough to stay in the write buffer until the flush: the case commit() got wrong.
    const QByteArray newer(3724, 'n');

    // Between fill and release, both the replacement of an existing file and the creation of a new
    // one must report failure.
    disk->fill();
    EXPECT_FALSE(writeFileAtomically(file, newer));
    EXPECT_FALSE(writeNewFile(folder() + "/new", newer));
    disk->release();

    EXPECT_EQ(contentOf(file), "old content");
    // Neither a temporary file nor the "new" file remains after the two failures.
    EXPECT_EQ(entries(folder()), QStringList{"settings.json"}) << "nothing left behind";
    // With room again, the same write succeeds, so the earlier failure came from the full disk.
    EXPECT_TRUE(writeFileAtomically(file, newer)) << "with room again";
    EXPECT_EQ(contentOf(file), newer);
}

// A file that must be kept aside as it is replaced: when the new one cannot be written, the old
// one is still in its place, and nothing went aside.
TEST_P(FileAccessOnAFullDisk, AReplacementThatCannotBeWrittenLeavesTheOldEntryInPlace) {
    const QString file = folder() + "/Vemo.conf";
    ASSERT_TRUE(writeFileAtomically(file, "the user's state"));
    const QString pipe = folder() + "/pipe";
    // Makes a named pipe with mode 0600; mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray newer(3724, 'n');

    disk->fill();
    // Both replacements are tried while the disk is full: one of a regular file, one of a pipe.
    const AsideReplacement replaced = replaceKeepingAside(file, newer);
    const AsideReplacement pipeReplaced = replaceKeepingAside(pipe, newer);
    disk->release();

    EXPECT_FALSE(replaced.written);
    // keptAs stays empty because nothing was moved aside.
    EXPECT_EQ(replaced.keptAs, std::nullopt);
    EXPECT_FALSE(pipeReplaced.written);
    EXPECT_EQ(contentOf(file), "the user's state");
    struct stat entry {};
    // lstat examines the entry itself rather than what it leads to, so this checks that a pipe is
    // still at that name.
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &entry), 0);
    EXPECT_TRUE(S_ISFIFO(entry.st_mode)) << "the pipe moved back";
    EXPECT_EQ(entries(folder()), (QStringList{"Vemo.conf", "pipe"}))
        << "nothing kept aside, nothing left behind";

    // With room, the old content moves to the name with ".bad" appended and the new content takes
    // the path.
    const AsideReplacement withRoom = replaceKeepingAside(file, newer);
    EXPECT_TRUE(withRoom.written);
    EXPECT_EQ(withRoom.keptAs, file + ".bad");
    EXPECT_EQ(contentOf(file), newer);
    EXPECT_EQ(contentOf(file + ".bad"), "the user's state");
}

// The name generator turns each form into the suffix of its test's name.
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

    // The four entries are a link to a real file, a link to nothing, a pipe and a folder; both
    // writers refuse every one of them.
    for (const char* name : {"link", "dangling", "pipe", "folder"}) {
        EXPECT_FALSE(writeFileAtomically(root.filePath(name), "mine")) << name;
        EXPECT_FALSE(writeNewFile(root.filePath(name), "mine")) << name;
    }
    EXPECT_EQ(contentOf(outside), "theirs");
    // The dangling link's target never came into being, so no write went through the link.
    EXPECT_FALSE(QFileInfo::exists(root.filePath("nowhere")));
    EXPECT_TRUE(QFileInfo(root.filePath("link")).isSymLink());
    EXPECT_TRUE(QFileInfo(root.filePath("dangling")).isSymLink());
    // The folder's listing is unchanged, so no temporary file was left behind by the refused
    // writes.
    EXPECT_EQ(entries(root.path()), (QStringList{"dangling", "folder", "link", "outside", "pipe"}));

    EXPECT_TRUE(writeFileAtomically(root.filePath("plain"), "one"));
    EXPECT_TRUE(writeFileAtomically(root.filePath("plain"), "two"));
    EXPECT_EQ(contentOf(root.filePath("plain")), "two");
    // writeNewFile fails whenever the name already exists, even when it is a regular file.
    EXPECT_FALSE(writeNewFile(root.filePath("plain"), "three")) << "never replaces";
    // A missing parent folder is not created, so the write fails.
    EXPECT_FALSE(writeFileAtomically(root.filePath("missing/plain"), "one"));
}

TEST(FileAccess, ReadsAreBoundedAndNeverWaitOnAPipe) {
    QTemporaryDir root;
    writePlainly(root.filePath("full"), QByteArray(1000, 'a'));
    writePlainly(root.filePath("over"), QByteArray(1001, 'a'));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(root.filePath("full"), root.filePath("link")));
    ASSERT_TRUE(QFile::link(root.filePath("nowhere"), root.filePath("dangling")));
    writePlainly(root.filePath("plain"), "x");

    // A link to a regular file is followed and read. A dangling link, a pipe and a folder are
    // notAFile, and a path beneath a regular file counts as missing.
    const struct {
        QString path;
        ReadOutcome outcome;
        QByteArray bytes;
    } cases[] = {
        {root.filePath("full"), ReadOutcome::read, QByteArray(1000, 'a')},
        {root.filePath("link"), ReadOutcome::read, QByteArray(1000, 'a')},
        {root.filePath("over"), ReadOutcome::tooLarge, {}},
        {root.filePath("pipe"), ReadOutcome::notAFile, {}},
        {root.filePath("dangling"), ReadOutcome::notAFile, {}},
        {root.path(), ReadOutcome::notAFile, {}},
        {root.filePath("missing"), ReadOutcome::missing, {}},
        {root.filePath("plain/inside"), ReadOutcome::missing, {}},
    };
    for (const auto& c : cases) {
        // The limit is 1000, so a file of exactly 1000 bytes is read and one of 1001 is tooLarge;
        // the bound is inclusive.
        const BoundedRead read = readBoundedFile(c.path, 1000);
        EXPECT_EQ(read.outcome, c.outcome) << c.path.toStdString();
        EXPECT_EQ(read.bytes, c.bytes) << c.path.toStdString();
        // A BoundedRead converts to true only when its outcome is read.
        EXPECT_EQ(bool(read), c.outcome == ReadOutcome::read) << c.path.toStdString();
    }
    EXPECT_FALSE(readBoundedFile("/proc/self/status", 1000 * 1000).bytes.isEmpty())
        << "a file whose reported size is 0 is read all the same";
}

TEST(FileAccess, AReadThatFailsIsToldFromAMissingOrForeignFile) {
    // A regular file whose every read fails (reading the process's memory at address 0).
    const BoundedRead memory = readBoundedFile("/proc/self/mem", 1000);
    // A failed read reports failed, not missing, and carries a non-empty description of the
    // failure.
    EXPECT_EQ(memory.outcome, ReadOutcome::failed);
    EXPECT_FALSE(memory.failure.isEmpty());

    // Each form makes reads of the file fail until end(). A form that cannot start is counted as a
    // test failure, not a skip, and the loop goes on to the next form.
    for (const ReadFailureForm form : readFailureForms()) {
        QTemporaryDir root;
        const QString file = root.filePath("settings.json");
        writePlainly(file, "content");
        ReadFailure failure(form, file.toStdString());
        if (!failure.start()) {
            ADD_FAILURE() << readFailureFormName(form) << ": " << failure.skipReason();
            continue;
        }
        const BoundedRead read = readBoundedFile(file);
        failure.end();
        EXPECT_EQ(read.outcome, ReadOutcome::failed) << readFailureFormName(form);
        EXPECT_FALSE(read.failure.isEmpty()) << readFailureFormName(form);
        // Reading again after end() returns the content, so the failure left the file itself
        // untouched.
        EXPECT_EQ(readBoundedFile(file).bytes, "content") << readFailureFormName(form);
    }
}

TEST(FileAccess, WhatCannotBeReadIsKeptAsideNeverFollowedNorReplacing) {
    QTemporaryDir root;
    const QString file = root.filePath("settings.json");
    writePlainly(root.filePath("outside"), "theirs");
    writePlainly(file + ".bad", "older");
    ASSERT_TRUE(QFile::link(root.filePath("outside"), file));

    EXPECT_TRUE(entryExists(file));
    // ".bad" is already taken, so the next free name ".bad.1" is chosen. The link itself is
    // renamed, not the file it points to.
    EXPECT_EQ(keepAside(file), file + ".bad.1");
    EXPECT_FALSE(entryExists(file));
    EXPECT_TRUE(QFileInfo(file + ".bad.1").isSymLink()) << "the link itself moved";
    EXPECT_EQ(contentOf(file + ".bad"), "older") << "never replaced";
    EXPECT_EQ(contentOf(root.filePath("outside")), "theirs");

    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    // ".bad" and ".bad.1" are both taken, so the pipe goes to ".bad.2".
    EXPECT_EQ(keepAside(file), file + ".bad.2");
    EXPECT_FALSE(entryExists(file));
    // With no entry at the path, keepAside moves nothing and returns nullopt.
    EXPECT_EQ(keepAside(file), std::nullopt) << "nothing left to move";
    EXPECT_FALSE(entryExists(root.filePath("none")));

    // A free name below a taken one is taken first; no name is ever replaced.
    ASSERT_TRUE(QFile::remove(file + ".bad"));
    // Once ".bad" is removed, it is the lowest free name again and is chosen ahead of any higher
    // number, while ".bad.1" stays as it was.
    writePlainly(file, "third");
    EXPECT_EQ(keepAside(file), file + ".bad");
    EXPECT_EQ(contentOf(file + ".bad"), "third");
    EXPECT_TRUE(QFileInfo(file + ".bad.1").isSymLink());
}

// The entry there goes aside under a name no other copy has, the new file takes its place, and
// a regular file keeps its contents whole there (the same file under a second name).
TEST(FileAccess, AReplacementKeepsWhatWasThereAsideAndWritesTheNewFile) {
    QTemporaryDir root;
    const QString file = root.filePath("Vemo.conf");

    // With nothing at the path, replaceKeepingAside simply writes the file and keeps nothing
    // aside.
    AsideReplacement replaced = replaceKeepingAside(file, "first");
    EXPECT_TRUE(replaced.written) << "nothing there: simply written";
    EXPECT_EQ(replaced.keptAs, std::nullopt);
    EXPECT_EQ(contentOf(file), "first");

    writePlainly(file + ".bad", "older");
    // ".bad" is taken, so the file written as "first" goes aside to ".bad.1".
    replaced = replaceKeepingAside(file, "second");
    EXPECT_TRUE(replaced.written);
    EXPECT_EQ(replaced.keptAs, file + ".bad.1");
    EXPECT_EQ(contentOf(file + ".bad.1"), "first");
    EXPECT_EQ(contentOf(file + ".bad"), "older") << "never replaced";
    EXPECT_EQ(contentOf(file), "second");
    // 5 is the length of "first", so the kept copy is whole.
    EXPECT_EQ(QFileInfo(file + ".bad.1").size(), 5);

    // What is no regular file is moved aside whole, never followed.
    writePlainly(root.filePath("outside"), "theirs");
    // Each case puts something other than a regular file at the path, then checks that it is moved
    // aside unchanged and "mine" is written in its place.
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<bool(const QString&)> isIt;
    } others[] = {
        {"a link",
         [&] {
             // At each make, the path holds a regular file: "second" before the first case, and
             // "mine" from the previous replacement after that. So the QFile::remove calls always
             // delete a regular file.
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::link(root.filePath("outside"), file));
         },
         [](const QString& p) { return QFileInfo(p).isSymLink(); }},
        {"a folder",
         [&] {
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QDir().mkpath(file));
         },
         [](const QString& p) { return QFileInfo(p).isDir(); }},
        {"a pipe",
         [&] {
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
         },
         [](const QString& p) {
             struct stat entry {};
             return ::lstat(QFile::encodeName(p).constData(), &entry) == 0 &&
                    S_ISFIFO(entry.st_mode);
         }},
    };
    // Names ".bad" and ".bad.1" are taken, so the cases take ".bad.2", ".bad.3" and ".bad.4" in
    // turn.
    int number = 2;
    for (const auto& other : others) {
        other.make();
        replaced = replaceKeepingAside(file, "mine");
        const QString aside = file + ".bad." + QString::number(number++);
        EXPECT_TRUE(replaced.written) << other.what;
        EXPECT_EQ(replaced.keptAs, aside) << other.what;
        // The entry kept aside still has its kind: a link stays a link, a folder a folder, a pipe
        // a pipe.
        EXPECT_TRUE(other.isIt(aside)) << other.what;
        EXPECT_EQ(contentOf(file), "mine") << other.what;
    }
    // The link's target still holds "theirs", so the replacement never wrote through the link.
    EXPECT_EQ(contentOf(root.filePath("outside")), "theirs");
}

} // namespace
} // namespace vemo::test
