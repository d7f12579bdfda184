// The keyboard strip and the perform strip in a built window: the keys play through the
// window's keyboard model, and the perform slots follow the module grid.

#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "tests/qml/support/WindowFixture.h"

#include <QQuickItem>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

namespace vemo::test {
namespace {

class PerformAndKeyboardWindow : public WindowFixture {
protected:
    /// The window's item of that name among the visual descendants (delegates included).
    QQuickItem* itemInWindow(const QString& name) {
        QQuickWindow* window = controller().viewWindow();
        return window != nullptr ? descendant(window->contentItem(), name) : nullptr;
    }
    static QQuickItem* descendant(QQuickItem* root, const QString& name) {
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name) return child;
            if (QQuickItem* found = descendant(child, name)) return found;
        }
        return nullptr;
    }
    VemoAudioUnit& unit() { return *controller().settings()->audioUnit(); }
};

TEST_F(PerformAndKeyboardWindow, TheKeysPlayThroughTheUnitsMIDIEntry) {
    // The unit's MIDI entry as a host of the unit sets it.
    const std::shared_ptr<VemoAudioUnit> played = makeUnit();
    // Shared: the window keeps copies of the entry until it goes.
    const auto sent = std::make_shared<std::vector<std::array<uint8_t, 3>>>();
    played->scheduleMIDIEventBlock = [sent](int64_t, uint8_t, int64_t, const uint8_t* bytes) {
        sent->push_back({bytes[0], bytes[1], bytes[2]});
    };
    controller().setAudioUnitLoadResult(VemoViewController::LoadResult(played));
    showWindow({1024, 768});
    QTRY_VERIFY(itemInWindow("key60") != nullptr);
    EXPECT_TRUE(itemInWindow("pitchWheel")->isVisible()) << "a window wider than 30 units";
    clickInWindow(centreOf(*itemInWindow("key60")));
    EXPECT_EQ(*sent, (std::vector<std::array<uint8_t, 3>>{{0x90, 60, 100}, {0x80, 60, 0x40}}));
}

TEST_F(PerformAndKeyboardWindow, ASlotLeavesWithItsModuleAndReturnsWithItsKeyPath) {
    showBuiltWindow({1024, 768});
    QQuickItem* strip = itemInWindow("performView");
    ASSERT_NE(strip, nullptr);
    QTRY_COMPARE(strip->height(), 5.625 * 16 + 44);
    QTRY_VERIFY(itemInWindow("performSlot0") != nullptr);

    ModuleGrid& grid = unit().moduleGrid();
    const auto cutoff = unit().parameterTree()->parameterWithKeyPath("VAFilter.Frequency");
    ASSERT_TRUE(cutoff);
    const auto filter =
        grid.lanes().module(ModuleAddress{static_cast<int64_t>(cutoff->address() >> 32)});
    ASSERT_TRUE(filter);
    const std::optional<ModulePath> path = grid.removeModule(*filter);
    ASSERT_TRUE(path);
    spin();
    QTRY_VERIFY(itemInWindow("performSlot0") == nullptr);
    EXPECT_NE(itemInWindow("performSlot2"), nullptr) << "another module's slot stays";
    ASSERT_TRUE(unit().performParameters().items[0]);
    EXPECT_EQ(unit().performParameters().items[0]->keyPath, "VAFilter.Frequency")
        << "the stored entry stays";

    ASSERT_TRUE(grid.insertModule(ModuleType::vaFilter, *path));
    spin();
    QTRY_VERIFY(itemInWindow("performSlot0") != nullptr);
    EXPECT_EQ(controller().performViewModel()->items()[0].viewModel->displayName(), "Cutoff");
}

} // namespace
} // namespace vemo::test
