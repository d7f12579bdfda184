// The Voice Activity editor's model: its sixteen level meters, the note row fed by the module's
// one drain of the kernel's voice records, and that drain across editor rebuilds and the
// module's end.

#include "VemoLibrary/editors/audio/VoiceActivityModuleViewModel.h"
#include "core/kernels/audio/VoiceActivityModuleKernel.h"
#include "tests/editors/ScriptedModule.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <readerwriterqueue.h>

#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <set>
#include <thread>

namespace vemo {
namespace {

using Record = VoiceActivityModuleInfoMetadata;

/// What the scripted kernel answers: levels for ids 0 ... 15, queued records for id 17 (waiting
/// up to 100 ms, like the kernel), and which threads pulled records.
struct KernelScript {
    std::array<double, 16> levels{};
    moodycamel::BlockingReaderWriterQueue<Record> records{64};
    Record pulled;
    std::mutex threadsMutex;
    std::set<std::thread::id> recordThreads;
    std::atomic<int> recordPulls{0};

    const void* pull(uint64_t id) {
        if (id < levels.size()) return &levels[id];
        if (id != 17) return nullptr;
        recordPulls.fetch_add(1);
        {
            const std::lock_guard lock(threadsMutex);
            recordThreads.insert(std::this_thread::get_id());
        }
        return records.wait_dequeue_timed(pulled, std::chrono::milliseconds(100)) ? &pulled
                                                                                  : nullptr;
    }
    /// Waits until the drain has taken every queued record and handed it on: it has started
    /// the pull after the last one.
    void waitUntilHandled() {
        while (records.size_approx() > 0) std::this_thread::yield();
        const int pulls = recordPulls.load();
        while (recordPulls.load() == pulls) std::this_thread::yield();
    }
    std::size_t recordThreadCount() {
        const std::lock_guard lock(threadsMutex);
        return recordThreads.size();
    }
};

class VoiceActivityTest : public ::testing::Test {
protected:
    VoiceActivityTest() {
        module = test::makeScriptedModule<VoiceActivityModuleKernel>(ModuleType::voiceActivity);
        test::scriptedKernel<VoiceActivityModuleKernel>(*module).script =
            [script = script](uint64_t id) { return script->pull(id); };
    }

    std::unique_ptr<VoiceActivityModuleViewModel> makeEditor() {
        return std::make_unique<VoiceActivityModuleViewModel>(
            ModuleViewModel::State{module, ModuleLaneType::instrument, nullptr, nullptr, {}});
    }

    /// Queues records and waits until the editor's note row took them all.
    void play(VoiceActivityModuleViewModel& editor, std::initializer_list<Record> records) {
        QSignalSpy changes(editor.noteActivity(), &NoteActivity::notesChanged);
        for (const Record& record : records) script->records.enqueue(record);
        while (changes.size() < static_cast<qsizetype>(records.size()))
            if (!changes.wait(2000)) break;
    }

    std::shared_ptr<KernelScript> script = std::make_shared<KernelScript>();
    std::shared_ptr<VemoModule> module;
};

TEST_F(VoiceActivityTest, EachVoiceShowsItsLastNoteWithItsVelocity) {
    auto editor = makeEditor();
    for (const NoteActivity::Note& note : editor->noteActivity()->noteList())
        EXPECT_TRUE(note.isPlaceholder());
    const QVariantList shown = editor->noteActivity()->notes();
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown[0].toMap()["title"], "--");
    EXPECT_EQ(shown[7].toMap()["velocity"], "--");
    EXPECT_EQ(shown[7].toMap()["id"].toInt(), 248);

    play(*editor, {{2, 60, 100}});
    EXPECT_EQ(editor->noteActivity()->noteList()[2], (NoteActivity::Note{2, "C3", "100", true}));
    play(*editor, {{2, 60, -64}, {0, 0, 0}, {7, 127, 127}});
    const auto& notes = editor->noteActivity()->noteList();
    EXPECT_EQ(notes[2], (NoteActivity::Note{2, "C3", "64", false}));
    EXPECT_EQ(notes[0], (NoteActivity::Note{0, "C-2", "0", false}));
    EXPECT_EQ(notes[7], (NoteActivity::Note{7, "G8", "127", true}));
    EXPECT_TRUE(notes[1].isPlaceholder());

    // A voice or note outside the tables changes nothing.
    QSignalSpy changes(editor->noteActivity(), &NoteActivity::notesChanged);
    editor->noteActivity()->update(8, 60, 100);
    editor->noteActivity()->update(3, 128, 100);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_TRUE(editor->noteActivity()->noteList()[3].isPlaceholder());
}

TEST_F(VoiceActivityTest, SixteenLevelsAFrameAndOnlyFullScaleIsRed) {
    auto editor = makeEditor();
    script->levels = {1.0,
                      0.999,
                      0.0,
                      0.5,
                      std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::infinity()};
    QSignalSpy frames(editor.get(), &VoiceActivityModuleViewModel::levelsChanged);
    editor->pullLevels();
    EXPECT_EQ(frames.size(), 1);
    const QList<double> levels = editor->levels();
    ASSERT_EQ(levels.size(), 16);
    EXPECT_EQ(levels.mid(0, 6), (QList<double>{1.0, 0.999, 0.0, 0.5, 0.0, 0.0}));
    EXPECT_EQ(editor->fullScaleBars().mid(0, 4), (QList<bool>{true, false, false, false}));
    EXPECT_EQ(editor->fullScaleBars().count(true), 1);
    // Each voice's pair, centred in its two-unit column.
    const QList<double> offsets = editor->barOffsets();
    ASSERT_EQ(offsets.size(), 16);
    EXPECT_EQ(offsets[0], 0.75);
    EXPECT_EQ(offsets[1], 1.0625);
    EXPECT_EQ(offsets[14], 14.75);
    EXPECT_EQ(offsets[15], 15.0625);
    EXPECT_EQ(editor->lanePolyphony(), 8);
}

TEST_F(VoiceActivityTest, RebuiltEditorsShareOneDrainWhichEndsWithTheModule) {
    auto first = makeEditor();
    ModuleDrain* drain = module->drain();
    ASSERT_NE(drain, nullptr);
    auto second = makeEditor();
    auto third = makeEditor();
    EXPECT_EQ(module->drain(), drain);

    // The newest editor gets the records; the older rows stay as they were.
    play(*third, {{1, 64, 90}});
    EXPECT_EQ(third->noteActivity()->noteList()[1].title, "E3");
    EXPECT_TRUE(first->noteActivity()->noteList()[1].isPlaceholder());
    EXPECT_TRUE(second->noteActivity()->noteList()[1].isPlaceholder());
    EXPECT_EQ(script->recordThreadCount(), 1u);

    // Closing every editor ends nothing: a record arriving now is dropped.
    first.reset();
    second.reset();
    third.reset();
    script->records.enqueue({3, 60, 1});
    script->waitUntilHandled();
    QCoreApplication::processEvents();
    auto fourth = makeEditor();
    EXPECT_EQ(module->drain(), drain);
    play(*fourth, {{4, 67, 20}});
    EXPECT_TRUE(fourth->noteActivity()->noteList()[3].isPlaceholder());
    EXPECT_EQ(fourth->noteActivity()->noteList()[4].title, "G3");
    EXPECT_EQ(script->recordThreadCount(), 1u);

    // The module's end joins the drain before the kernel (and its script) goes.
    fourth.reset();
    const std::weak_ptr<KernelScript> kernelScript = script;
    script.reset();
    module.reset();
    EXPECT_TRUE(kernelScript.expired());
}

} // namespace
} // namespace vemo
