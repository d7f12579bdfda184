/*
 * Checks ComponentRegistry, which maps component descriptions to factories and lists and
 * instantiates units from them. instantiate never answers inside the call: the result, a unit or
 * an AUError, comes in a later main-thread turn, even when the request came from another thread.
 * Factory failures, thrown exceptions and unregistered descriptions all arrive as errors, and a
 * second registration under one description replaces the first. Each test registers under its own
 * subtype, Reg1 to Reg6, so registrations made through the static calls do not collide.
 */
#include "platform/audiounit/model/ComponentRegistry.h"
#include "core/engine/DSPKernel.h"
#include "core/engine/ObjCAudioUnit.h"

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <stdexcept>

namespace vemo {
namespace {

// A concrete unit that keeps every default of the host interface, enough for a factory to return.
class TestUnit : public AUAudioUnitHostInterface {};

// Builds a music-device description from a four-letter subtype and the manufacturer code "Test",
// with flags and mask zero. The array reference accepts only four-character literals, plus their
// terminator.
AudioComponentDescription description(const char (&subType)[5]) {
    return {kAudioUnitType_MusicDevice, fourCharCode(subType), fourCharCode("Test"), 0, 0};
}

template <class Condition> void spinRegistryUntil(Condition done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Filled in by the instantiation callback. thread records which thread the callback ran on, and
// arrived tells the spin loop to stop.
struct Outcome {
    bool arrived = false;
    std::shared_ptr<AUAudioUnitHostInterface> unit;
    std::optional<AUError> error;
    QThread* thread = nullptr;
};

// The callback holds a reference to outcome, so each test keeps its Outcome alive and spins until
// arrived before leaving its scope.
AUInstantiationCallback recordInto(Outcome& outcome) {
    return [&outcome](std::shared_ptr<AUAudioUnitHostInterface> unit, std::optional<AUError> e) {
        outcome.arrived = true;
        outcome.unit = std::move(unit);
        outcome.error = std::move(e);
        outcome.thread = QThread::currentThread();
    };
}

TEST(ComponentRegistry, InstantiatesTheRegisteredUnitInALaterMainThreadTurn) {
    AudioComponentDescription seen;
    ComponentRegistry::registerFactory(
        description("Reg1"), "Local AudioUnit", 0xFFFFFFFF,
        [&](const AudioComponentDescription& d) {
            seen = d;
            return AUInstantiationResult{std::make_shared<TestUnit>(), std::nullopt};
        });
    // A query with zero type and manufacturer, and only the subtype set, still finds the Reg1
    // entry.
    const auto found = ComponentRegistry::components({0, fourCharCode("Reg1"), 0, 0, 0});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Local AudioUnit");
    // The version passes through unchanged, even at the all-ones value.
    EXPECT_EQ(found[0].version, 0xFFFFFFFFu);

    Outcome outcome;
    ComponentRegistry::instantiate(description("Reg1"), recordInto(outcome));
    EXPECT_FALSE(outcome.arrived); // never inside the call
    spinRegistryUntil([&] { return outcome.arrived; });
    EXPECT_NE(outcome.unit, nullptr);
    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_EQ(outcome.thread, QCoreApplication::instance()->thread());
    // The factory receives exactly the description the caller passed to instantiate.
    EXPECT_EQ(seen, description("Reg1"));
}

// Three failure paths: a factory that returns an error, one that throws, and a subtype with no
// factory.
TEST(ComponentRegistry, FailuresArriveAsErrors) {
    ComponentRegistry::registerFactory(
        description("Reg2"), "Failing", 1, [](const AudioComponentDescription&) {
            return AUInstantiationResult{nullptr, AUError{-1, "Type not supported"}};
        });
    ComponentRegistry::registerFactory(
        description("Reg3"), "Throwing", 1,
        [](const AudioComponentDescription&) -> AUInstantiationResult {
            throw std::runtime_error("broken");
        });
    Outcome failing, throwing, missing;
    ComponentRegistry::instantiate(description("Reg2"), recordInto(failing));
    ComponentRegistry::instantiate(description("Reg3"), recordInto(throwing));
    ComponentRegistry::instantiate(description("None"), recordInto(missing));
    spinRegistryUntil([&] { return failing.arrived && throwing.arrived && missing.arrived; });
    EXPECT_EQ(failing.unit, nullptr);
    EXPECT_EQ(failing.error->localizedDescription, "Type not supported");
    // A thrown std::runtime_error arrives as an AUError whose description is the exception's
    // message.
    EXPECT_EQ(throwing.error->localizedDescription, "broken");
    EXPECT_EQ(missing.error->code, kAudioComponentErr_ComponentNotRegistered);
}

// The request is made and finished on a host thread, yet the unit's QObject ends up owned by the
// main thread, where the callback delivers it.
TEST(ComponentRegistry, AUnitBuiltOnAnotherThreadArrivesOnTheMainThread) {
    ComponentRegistry::registerFactory(
        description("Reg4"), "Threaded", 1, [](const AudioComponentDescription&) {
            return AUInstantiationResult{std::make_shared<TestUnit>(), std::nullopt};
        });
    Outcome outcome;
    std::unique_ptr<QThread> host(QThread::create(
        [&] { ComponentRegistry::instantiate(description("Reg4"), recordInto(outcome)); }));
    host->start();
    host->wait();
    spinRegistryUntil([&] { return outcome.arrived; });
    ASSERT_NE(outcome.unit, nullptr);
    EXPECT_EQ(outcome.unit->thread(), QCoreApplication::instance()->thread());
}

// Registering Reg5 again with a new name and version replaces the old entry, even one with a null
// factory, so the listing shows a single "New" entry.
TEST(ComponentRegistry, ASecondRegistrationReplacesTheFirst) {
    ComponentRegistry::registerFactory(description("Reg5"), "Old", 1, nullptr);
    ComponentRegistry::registerFactory(
        description("Reg5"), "New", 2, [](const AudioComponentDescription&) {
            return AUInstantiationResult{std::make_shared<TestUnit>(), std::nullopt};
        });
    const auto found = ComponentRegistry::components(description("Reg5"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "New");
}

/// A whole unit as the system's own is built: the host half first (the QObject), then the
/// render half.
class WholeUnit : public AUAudioUnitHostInterface, public ObjCAudioUnit {
public:
    // The render half is built from the description, which componentDescription() later returns.
    explicit WholeUnit(const AudioComponentDescription& d) : ObjCAudioUnit(d) {}
    // The render half's hook is routed to the host half, so one call emits one will/did pair.
    void triggerWorkaroundToParameterTreeRefreshIssue() override {
        sendParameterTreeChangeNotices();
    }
};

// dynamic_pointer_cast from the host-interface pointer reaches the render half of the same object.
// Its kernel exists, and its hook reaches the host half's signal.
TEST(ComponentRegistry, AWholeUnitReachesBothHalves) {
    ComponentRegistry::registerFactory(
        description("Reg6"), "Whole", 1, [](const AudioComponentDescription& d) {
            return AUInstantiationResult{std::make_shared<WholeUnit>(d), std::nullopt};
        });
    Outcome outcome;
    ComponentRegistry::instantiate(description("Reg6"), recordInto(outcome));
    spinRegistryUntil([&] { return outcome.arrived; });
    const auto render = std::dynamic_pointer_cast<ObjCAudioUnit>(outcome.unit);
    ASSERT_NE(render, nullptr);
    EXPECT_NE(render->kernel(), nullptr);
    EXPECT_EQ(render->componentDescription(), description("Reg6"));
    int notices = 0;
    QObject::connect(outcome.unit.get(), &AUAudioUnitHostInterface::parameterTreeDidChange,
                     [&] { ++notices; });
    render->triggerWorkaroundToParameterTreeRefreshIssue();
    // The slot runs during the call, on the same thread, so exactly one did notice is counted.
    EXPECT_EQ(notices, 1);
}

} // namespace
} // namespace vemo
