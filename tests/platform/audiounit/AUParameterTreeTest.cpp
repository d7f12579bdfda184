/*
 * Checks the parameter tree model: groups nest parameters, key paths join group identifiers, and
 * lookups go by address or by key path. The fixture builds LFO (Rate, Targets (Intensity1,
 * Intensity2)) and Filter (Cutoff). Implementor callbacks set on a group serve every nested
 * parameter unless the parameter has its own. Observers on any enclosing node hear a write,
 * innermost first, and a token passed with a write silences only that observer. Writes are clamped
 * to the range and NaN is dropped. A child does not keep its group alive. Reads and writes may
 * come from two threads at once.
 */
#include "platform/audiounit/model/AUParameterTree.h"

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <QThread>

#include <cmath>
#include <limits>
#include <vector>

namespace vemo {
namespace {

// Builds a readable, writable, generic parameter whose identifier doubles as its display name. It
// has no value strings, and its range is 0 to 1 unless given.
std::shared_ptr<AUParameter> numeric(const QString& id, AUParameterAddress address,
                                     AUValue min = 0.0f, AUValue max = 1.0f) {
    return AUParameterTree::createParameter(
        id, id, address, min, max, AudioUnitParameterUnit::generic, std::nullopt,
        kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable, std::nullopt);
}

/// LFO (Rate, Targets (Intensity1, Intensity2)), Filter (Cutoff).
struct ParameterTree : ::testing::Test {
    // Members initialise in declaration order, so every leaf exists before the group that takes
    // it, and the tree is built last from finished groups.
    std::shared_ptr<AUParameter> rate = numeric("Rate", 0x1'0000'0000);
    std::shared_ptr<AUParameter> intensity1 = numeric("Intensity1", 0x1'0000'0001, -1.0f, 1.0f);
    std::shared_ptr<AUParameter> intensity2 = numeric("Intensity2", 0x1'0000'0002, -1.0f, 1.0f);
    std::shared_ptr<AUParameter> cutoff = numeric("Cutoff", 0x2'0000'0000);
    std::shared_ptr<AUParameterGroup> targets =
        AUParameterTree::createGroup("Targets", "Targets", {intensity1, intensity2});
    std::shared_ptr<AUParameterGroup> lfo =
        AUParameterTree::createGroup("LFO", "LFO", {rate, targets});
    std::shared_ptr<AUParameterGroup> filter =
        AUParameterTree::createGroup("Filter", "My Filter", {cutoff});
    std::shared_ptr<AUParameterTree> tree = AUParameterTree::createTree({lfo, filter});
};

// The tree's own key path is empty, so it adds no prefix: Cutoff is "Filter.Cutoff", not
// ".Filter.Cutoff".
TEST_F(ParameterTree, KeyPathsJoinGroupIdentifiersButNotTheTree) {
    EXPECT_EQ(intensity1->keyPath(), "LFO.Targets.Intensity1");
    EXPECT_EQ(rate->keyPath(), "LFO.Rate");
    EXPECT_EQ(targets->keyPath(), "LFO.Targets");
    EXPECT_EQ(cutoff->keyPath(), "Filter.Cutoff");
    EXPECT_EQ(filter->displayName(), "My Filter");
    EXPECT_EQ(tree->keyPath(), "");
}

// parameters() walks depth-first in child order: Rate comes before the Targets subgroup's two, and
// LFO before Filter.
TEST_F(ParameterTree, ParametersInTreeOrderAndByAddress) {
    std::vector<QString> order;
    for (const auto& p : tree->parameters()) order.push_back(p->keyPath());
    EXPECT_EQ(order, (std::vector<QString>{"LFO.Rate", "LFO.Targets.Intensity1",
                                           "LFO.Targets.Intensity2", "Filter.Cutoff"}));
    EXPECT_EQ(tree->parametersByAddress().size(), 4u);
    EXPECT_EQ(tree->parameterWithAddress(0x1'0000'0002), intensity2);
    // 7 is no parameter's address, so the lookup gives nullptr rather than a parameter.
    EXPECT_EQ(tree->parameterWithAddress(7), nullptr);
}

// Both parameters use address 5. The address map keeps the one met later in tree order, so H's B
// replaces G's A.
TEST(AUParameterTree, OfTwoParametersWithOneAddressTheLaterWins) {
    auto first = numeric("A", 5);
    auto second = numeric("B", 5);
    auto tree = AUParameterTree::createTree({AUParameterTree::createGroup("G", "G", {first}),
                                             AUParameterTree::createGroup("H", "H", {second})});
    EXPECT_EQ(tree->parameterWithAddress(5), second);
}

TEST(AUParameterTree, KeyPathLookupFindsTheFirstInTreeOrderAndNothingElse) {
    // Two modules saved with one identifier give two parameters of one key path: documents
    // and links resolve to the first.
    auto first = numeric("Cutoff", 0x1'0000'0000);
    auto second = numeric("Cutoff", 0x2'0000'0000);
    auto tree =
        AUParameterTree::createTree({AUParameterTree::createGroup("Filter", "Filter", {first}),
                                     AUParameterTree::createGroup("Filter", "Filter", {second})});
    // Lookup is an exact, case-sensitive match of a full parameter path. A group path ("Filter"),
    // a bare identifier, other case, a trailing space and the empty string all give nullptr.
    EXPECT_EQ(tree->parameterWithKeyPath("Filter.Cutoff"), first);
    for (const char* missing : {"Filter", "Cutoff", "filter.cutoff", "Filter.Cutoff ", ""})
        EXPECT_EQ(tree->parameterWithKeyPath(missing), nullptr) << missing;
}

// Cutoff already belongs to Filter, so a second createGroup leaves it out: Other ends up with no
// children, and Cutoff keeps its old key path.
TEST_F(ParameterTree, ANodeKeepsItsFirstGroup) {
    auto other = AUParameterTree::createGroup("Other", "Other", {cutoff});
    EXPECT_TRUE(other->children().empty());
    EXPECT_EQ(cutoff->keyPath(), "Filter.Cutoff");
}

// Rate and both Intensities sit under LFO, so they use LFO's callbacks. The provider returns the
// address's low byte over 10: Intensity2 (…0002) reads 2/10 = 0.2, and Rate (…0000) reads 0.
TEST_F(ParameterTree, ObserverAndProviderOnAGroupServeNestedParameters) {
    std::vector<std::pair<AUParameterAddress, AUValue>> written;
    lfo->setImplementorValueObserver(
        [&](AUParameter& p, AUValue v) { written.emplace_back(p.address(), v); });
    lfo->setImplementorValueProvider(
        [](const AUParameter& p) { return static_cast<AUValue>(p.address() & 0xFF) / 10.0f; });

    intensity2->setValue(0.25f);
    rate->setValue(0.5f);
    // The observer hears the writes in call order, each with the value written, not the value the
    // provider would report.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], (std::pair<AUParameterAddress, AUValue>{0x1'0000'0002, 0.25f}));
    EXPECT_EQ(written[1], (std::pair<AUParameterAddress, AUValue>{0x1'0000'0000, 0.5f}));
    EXPECT_FLOAT_EQ(intensity2->value(), 0.2f); // the provider answers, not the stored value
    EXPECT_FLOAT_EQ(rate->value(), 0.0f);

    // A parameter outside the group keeps its own value.
    cutoff->setValue(0.75f);
    // Cutoff is under Filter, which has no implementor callbacks, so LFO's observer hears nothing,
    // and the value is stored and read back as written.
    EXPECT_EQ(written.size(), 2u);
    EXPECT_FLOAT_EQ(cutoff->value(), 0.75f);
}

// Intensity1's own observer replaces LFO's rather than adding to it. Intensity2 has none, so it
// falls back to LFO's, and each counter ends at 1.
TEST_F(ParameterTree, ANodesOwnCallbackWinsOverTheGroups) {
    int groupCalls = 0, ownCalls = 0;
    lfo->setImplementorValueObserver([&](AUParameter&, AUValue) { ++groupCalls; });
    intensity1->setImplementorValueObserver([&](AUParameter&, AUValue) { ++ownCalls; });
    intensity1->setValue(0.1f);
    intensity2->setValue(0.1f);
    EXPECT_EQ(ownCalls, 1);
    EXPECT_EQ(groupCalls, 1);
}

// Without an argument, stringFromValue passes nullopt, so the callback uses the current value
// (0.5). With 0.25 it formats that value. valueFromString here returns the text length, so "abc"
// gives 3.
TEST_F(ParameterTree, StringCallbacksAreInheritedToo) {
    lfo->setImplementorStringFromValueCallback([](const AUParameter& p, std::optional<AUValue> v) {
        return p.identifier() + ":" + QString::number(v.value_or(p.value()));
    });
    lfo->setImplementorValueFromStringCallback(
        [](const AUParameter&, const QString& text) { return static_cast<AUValue>(text.size()); });
    intensity1->setValue(0.5f);
    EXPECT_EQ(intensity1->stringFromValue(), "Intensity1:0.5");
    EXPECT_EQ(intensity1->stringFromValue(0.25f), "Intensity1:0.25");
    EXPECT_FLOAT_EQ(intensity1->valueFromString("abc"), 3.0f);
    // Without a callback the plain number.
    cutoff->setValue(0.5f);
    // Cutoff has no string callbacks anywhere above it, so it formats the plain number, and
    // parsing ignores the surrounding spaces in " 0.25 ".
    EXPECT_EQ(cutoff->stringFromValue(), "0.5");
    EXPECT_FLOAT_EQ(cutoff->valueFromString(" 0.25 "), 0.25f);
}

// Observers are called from the written parameter outward: the parameter's own, then Targets, then
// the tree. Addresses print in hex, so Intensity1 shows as 100000001.
TEST_F(ParameterTree, ObserversOnAnyEnclosingNodeHearNestedWritesButNotTheirOwnEcho) {
    std::vector<QString> heard;
    const auto onTree = tree->tokenByAddingParameterObserver(
        [&](AUParameterAddress a, AUValue) { heard.push_back("tree " + QString::number(a, 16)); });
    const auto onTargets =
        targets->tokenByAddingParameterObserver([&](AUParameterAddress a, AUValue) {
            heard.push_back("targets " + QString::number(a, 16));
        });
    const auto onParameter = intensity1->tokenByAddingParameterObserver(
        [&](AUParameterAddress, AUValue) { heard.push_back("intensity1"); });
    EXPECT_NE(onTree, onTargets);

    intensity1->setValue(0.5f);
    EXPECT_EQ(heard, (std::vector<QString>{"intensity1", "targets 100000001", "tree 100000001"}));

    heard.clear();
    // Passing a token as the write's originator skips only that observer; the enclosing ones still
    // hear the write.
    intensity1->setValue(0.6f, onParameter); // a control's own gesture
    EXPECT_EQ(heard, (std::vector<QString>{"targets 100000001", "tree 100000001"}));

    heard.clear();
    // Rate lies under LFO but not under Targets, so only the tree observer could hear it; once
    // that is removed, nothing does.
    tree->removeParameterObserver(onTree);
    rate->setValue(0.1f);
    EXPECT_TRUE(heard.empty());
}

// Writing 1.0 three times makes three calls to each, so writes are not deduplicated against the
// stored value.
TEST_F(ParameterTree, AnUnchangedValueStillReachesObserversAndTheImplementor) {
    int implementorCalls = 0, observerCalls = 0;
    cutoff->setImplementorValueObserver([&](AUParameter&, AUValue) { ++implementorCalls; });
    cutoff->tokenByAddingParameterObserver([&](AUParameterAddress, AUValue) { ++observerCalls; });
    for (int i = 0; i < 3; ++i) cutoff->setValue(1.0f);
    EXPECT_EQ(implementorCalls, 3);
    EXPECT_EQ(observerCalls, 3);
}

// The event type and host time given to setValue reach the automation observer unchanged. Touch,
// value and release come out as 1, 0 and 2.
TEST_F(ParameterTree, AutomationObserversHearTheEventKindAndHostTime) {
    std::vector<AUParameterAutomationEvent> events;
    tree->tokenByAddingParameterAutomationObserver(
        [&](const AUParameterAutomationEvent& e) { events.push_back(e); });
    cutoff->setValue(0.2f, noParameterObserverToken, 100, AUParameterAutomationEventType::touch);
    cutoff->setValue(0.3f, noParameterObserverToken, 200, AUParameterAutomationEventType::value);
    cutoff->setValue(0.3f, noParameterObserverToken, 300, AUParameterAutomationEventType::release);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(static_cast<uint32_t>(events[0].eventType), 1u);
    EXPECT_EQ(static_cast<uint32_t>(events[1].eventType), 0u);
    EXPECT_EQ(static_cast<uint32_t>(events[2].eventType), 2u);
    EXPECT_EQ(events[2].hostTime, 300u);
    EXPECT_EQ(events[1].address, cutoff->address());
    EXPECT_FLOAT_EQ(events[1].value, 0.3f);
}

// Intensity1's range is -1 to 1. 3 clamps to 1 and -7 to -1. NaN never reaches the implementor,
// while -infinity clamps to -1, so there are three deliveries and the value stays -1.
TEST_F(ParameterTree, WritesAreClampedAndNaNIsDropped) {
    std::vector<AUValue> delivered;
    targets->setImplementorValueObserver([&](AUParameter&, AUValue v) { delivered.push_back(v); });
    intensity1->setValue(3.0f);
    intensity1->setValue(-7.0f);
    intensity1->setValue(std::numeric_limits<float>::quiet_NaN());
    intensity1->setValue(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(delivered, (std::vector<AUValue>{1.0f, -1.0f, -1.0f}));
    EXPECT_FLOAT_EQ(intensity1->value(), -1.0f);
}

// The lambda captures token by reference, and it is assigned before any write, so the first call
// removes the right observer. The second write finds none, and calls stays 1.
TEST_F(ParameterTree, AnObserverMayRemoveItselfWhileBeingCalled) {
    int calls = 0;
    AUParameterObserverToken token = 0;
    token = lfo->tokenByAddingParameterObserver([&](AUParameterAddress, AUValue) {
        ++calls;
        lfo->removeParameterObserver(token);
    });
    rate->setValue(0.1f);
    rate->setValue(0.2f);
    EXPECT_EQ(calls, 1);
}

// When the group is destroyed at the end of the scope, Kept loses its "G." prefix, and the group's
// FAIL observer is never called. So the child does not keep its group alive, and group callbacks
// stop with it.
TEST_F(ParameterTree, AChildOutlivingItsGroupLosesOnlyTheGroup) {
    std::shared_ptr<AUParameter> kept = numeric("Kept", 9);
    {
        auto group = AUParameterTree::createGroup("G", "G", {kept});
        group->setImplementorValueObserver([](AUParameter&, AUValue) { FAIL(); });
        EXPECT_EQ(kept->keyPath(), "G.Kept");
    }
    EXPECT_EQ(kept->keyPath(), "Kept");
    kept->setValue(0.5f); // no dangling group callback
    EXPECT_FLOAT_EQ(kept->value(), 0.5f);
}

// A value string is found by index: valueString(1) is "On", while -1 and 2 lie outside the
// two-entry list. stringFromValue uses that list for the current value.
TEST(AUParameter, ValueStringsAndAttributes) {
    auto list = AUParameterTree::createParameter(
        "Mode", "Mode", 1, 0.0f, 1.0f, AudioUnitParameterUnit::indexed, std::nullopt,
        kAudioUnitParameterFlag_IsReadable, QStringList{"Off", "On"});
    EXPECT_EQ(list->valueString(1), "On");
    EXPECT_EQ(list->valueString(-1), std::nullopt);
    EXPECT_EQ(list->valueString(2), std::nullopt);
    list->setValue(1.0f);
    EXPECT_EQ(list->stringFromValue(), "On");

    // Without attributes: the default is the minimum, the flags are false, no state text.
    EXPECT_FLOAT_EQ(list->defaultValue(), 0.0f);
    EXPECT_FALSE(list->isBipolar());
    EXPECT_FALSE(list->shortName().has_value());
    EXPECT_FALSE(list->stateValue().has_value());
    // Without a setStateValue callback, the call reports false.
    EXPECT_FALSE(list->setStateValue("On"));

    AUParameterAttributes attributes;
    attributes.shortName = "Md";
    attributes.defaultValue = 1.0f;
    attributes.isBipolar = true;
    attributes.stateValue = [](const AUParameter& p) { return p.stringFromValue(); };
    attributes.setStateValue = [](AUParameter& p, const QString& text) {
        p.setValue(text == "On" ? 1.0f : 0.0f);
    };
    // Once set, the attributes override the defaults above.
    list->setAttributes(attributes);
    EXPECT_FLOAT_EQ(list->defaultValue(), 1.0f);
    EXPECT_EQ(list->shortName(), "Md");
    EXPECT_TRUE(list->isBipolar());
    // "Off" sets the value to 0. stateValue then formats it through stringFromValue, which maps
    // index 0 to "Off".
    EXPECT_TRUE(list->setStateValue("Off"));
    EXPECT_EQ(list->stateValue(), "Off");
}

// The writer makes 1001 writes (i from 0 to 1000 inclusive), and the Filter observer must hear
// every one. Concurrent reads must always see a value within 0 to 1, and the last write leaves
// 1.0.
TEST_F(ParameterTree, ValuesAreReadAndWrittenFromOtherThreads) {
    std::atomic<int> heard{0};
    filter->tokenByAddingParameterObserver([&](AUParameterAddress, AUValue) { ++heard; });
    std::unique_ptr<QThread> writer(QThread::create([&] {
        for (int i = 0; i <= 1000; ++i) cutoff->setValue(static_cast<float>(i) / 1000.0f);
    }));
    writer->start();
    for (int i = 0; i < 1000; ++i) {
        const AUValue v = cutoff->value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
    }
    writer->wait();
    EXPECT_EQ(heard.load(), 1001);
    EXPECT_FLOAT_EQ(cutoff->value(), 1.0f);
}

} // namespace
} // namespace vemo
