/*
 * Tests ModulationLinks against a real test unit's engine. The fixture appends each module's
 * kernel to one of two instrument lanes, registers the module with the links and publishes a
 * parameter tree. Each test then edits links with setLink, addLink, removeLink, removeLinks or
 * copyLinks, and checks three things: the model's per-slot targets, the modulator kernel's
 * modulationTargets pointer list, and the queued change notices. The saved-form fixture saves from
 * one links object and loads into a second unit whose modules share identifiers but have new
 * addresses.
 */
#include "VemoLibrary/grid/ModulationLinks.h"
#include "VemoLibrary/model/ModuleDescription.h"
#include "core/engine/ModuleFactories.h"
#include "tests/grid/TestUnit.h"
#include "tests/model/QtPrinters.h"
#include "tests/model/TestModules.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace vemo {
namespace {

using Target = ModulationLinks::Target;
using test::makeModule;

// Puts the module address in the high 32 bits and the parameter index in the low 32 bits, the form
// the lookups take; for example, module 3 with index 1 gives (3 << 32) | 1. The index must stay
// below 2^32 or it spills into the address bits.
AUParameterAddress parameterAddress(const VemoModule& module, uint64_t index) {
    return (static_cast<uint64_t>(module.address().rawValue) << 32) | index;
}

/// A kernel of the engine's factory table.
template <ModuleType type> std::unique_ptr<ModuleAdapter> adapterOfType() {
    // moduleTypeNumber turns the enum into the factory table's key; each call returns a new
    // adapter owned by the caller.
    return makeModuleAdapter(moduleTypeNumber(type));
}

/// A description over a real kernel whose own parameters are called "P0", "P1", ...
template <ModuleType type> const ModuleDescription& engineKernelDescription() {
    // Built once per module type, on the first call. A throwaway adapter exists only to count the
    // kernel's own parameters. The description then stores the factory function itself, so every
    // module made from it gets a kernel of its own.
    static const ModuleDescription description = [] {
        const auto adapter = adapterOfType<type>();
        std::vector<ModuleParameterDescription> parameters;
        // Only the kernel's own parameters are named, as P0, P1 and so on, so a saved key path
        // such as "VAFilter.P1" resolves to the kernel's parameter 1.
        for (std::size_t i = 0; i < adapter->kernel()->ownParameterCount(); ++i)
            parameters.push_back({"P" + QString::number(i), "P" + QString::number(i),
                                  ModuleParameterDescription::Type::unit(ParameterUnit::decimal)});
        return ModuleDescription{type, &adapterOfType<type>, parameters, {}};
    }();
    return description;
}

/// Links between modules whose kernels sit in a real unit's engine: a probe modulator and a
/// real LFO, and three real targets, a VA Filter and a Volume in one lane and a Balance in
/// another.
class ModulationLinksTest : public ::testing::Test {
protected:
    // Addresses 1 to 5 are set explicitly because tests look modules up by them;
    // addLink(ModuleAddress{1}, ...) reaches lfo and modulator(ModuleAddress{2}) returns lfo2. The
    // tree is published after all five exist, and the notice connection is made last, so recorded
    // notices come only from calls made after setup.
    void SetUp() override {
        lane = unit->addLane(ModuleLaneType::instrument);
        otherLane = unit->addLane(ModuleLaneType::instrument);
        lfo = add(makeModule(test::probeModulatorDescription(), 1, "LFO"), lane);
        lfo2 = add(makeModule(engineKernelDescription<ModuleType::lfo>(), 2, "LFO-2"), lane);
        filter =
            add(makeModule(engineKernelDescription<ModuleType::vaFilter>(), 3, "VAFilter"), lane);
        volume = add(makeModule(engineKernelDescription<ModuleType::volume>(), 4, "Volume"), lane);
        // The Balance comes from ModuleInfo::makeNew rather than a test description, so its
        // parameters keep their own names; the saved-form test expects its parameter 1 to be
        // written as "Balance.Pan".
        balance = add(std::make_shared<VemoModule>(ModuleInfo::makeNew(ModuleType::balance, {}),
                                                   ModuleAddress{5}),
                      otherLane);
        publishTree();
        QObject::connect(&links, &ModulationLinks::modulationLinksDidChange,
                         [this](const std::shared_ptr<VemoModule>& m) { notices.push_back(m); });
    }

    // Places each module three times: its kernel in the unit's lane, the module in the links, and
    // the module in all, from which publishTree builds the tree.
    std::shared_ptr<VemoModule> add(std::shared_ptr<VemoModule> module, std::size_t laneIndex) {
        unit->appendModule(module->adapter()->kernel(), laneIndex);
        links.registerModule(module);
        all.push_back(module);
        return module;
    }

    // Replaces the unit's whole tree with one built from all, in the order the modules were added.
    void publishTree() { unit->setParameterTree(test::makeParameterTree(all)); }

    /// The engine's target list of every modulator holds the model's targets, slot for slot.
    void expectEngineMatchesModel() {
        // Checks only the entries the links hold. For each one, the expected list is the address
        // of the target kernel's parameter at each model slot. The comparison is order-sensitive,
        // so a slot shift made in the model but not in the engine, or the reverse, fails.
        for (const auto& entry : links.links()) {
            SCOPED_TRACE(entry.modulator->info().identifier().toStdString());
            std::vector<const KernelParameter*> expected;
            for (const Target& t : entry.targets)
                expected.push_back(&t.module->adapter()->kernel()->parameters.at(
                    static_cast<std::size_t>(t.parameterIndex.rawValue)));
            const auto& actual = entry.modulator->adapter()->kernel()->modulationTargets;
            EXPECT_EQ(std::vector<const KernelParameter*>(actual.begin(), actual.end()), expected);
        }
    }

    // Writes targets as "identifier:index" strings, so the filter's parameter 1 becomes
    // "VAFilter:1", and expected lists read as text in failures.
    static QStringList describe(const std::vector<Target>& targets) {
        QStringList list;
        for (const Target& t : targets)
            list.append(t.module->info().identifier() + ":" +
                        QString::number(t.parameterIndex.rawValue));
        return list;
    }

    /// Sets "Intensity 1" ... "Intensity 8" to 0.1, 0.2, ... 0.8 through the published tree.
    static void setIntensities(const VemoModule& modulator) {
        // Slot s gets 0.1 times (s + 1), so every slot holds a distinct value and a test can see
        // which intensity moved where after a removal.
        const auto intensities = modulator.targetParameters();
        for (std::size_t s = 0; s < intensities.size(); ++s)
            intensities[s]->setValue(0.1f * static_cast<float>(s + 1));
    }
    // Reads the intensities back in slot order.
    static std::vector<float> intensities(const VemoModule& modulator) {
        std::vector<float> values;
        for (const auto& p : modulator.targetParameters()) values.push_back(p->value());
        return values;
    }

    // Notices are queued rather than sent during an edit, so processEvents delivers them first;
    // exchange then returns what arrived and empties the list for the next check.
    std::vector<std::shared_ptr<VemoModule>> takeNotices() {
        QCoreApplication::processEvents();
        return std::exchange(notices, {});
    }

    // Declared before links, so it is built first; links holds only a weak reference, so resetting
    // unit leaves links alive but without an engine.
    std::shared_ptr<test::TestUnit> unit = test::TestUnit::make();
    ModulationLinks links{WeakAudioUnit(unit)};
    // Filled in by SetUp with the indices addLane returns.
    std::size_t lane = 0;
    std::size_t otherLane = 0;
    std::vector<std::shared_ptr<VemoModule>> all;
    std::shared_ptr<VemoModule> lfo, lfo2, filter, volume, balance;
    std::vector<std::shared_ptr<VemoModule>> notices;
};

// Slots stay dense. setLink writes an existing slot or the one just past the end, addLink takes
// the first free slot, and removeLink shifts later slots down. After each step the test checks
// lfo's model list and every entry's engine list.
TEST_F(ModulationLinksTest, EveryEditReachesTheEngineInTheModelsSlotOrder) {
    struct Step {
        const char* what;
        std::function<void()> edit;
        QStringList lfoTargets;
    };
    const Step steps[] = {
        {"append",
         [&] {
             links.setLink(0, lfo, {filter, ParameterIndex{1}});
         },
         {"VAFilter:1"}},
        {"append another module's parameter",
         [&] {
             links.setLink(1, lfo, {balance, ParameterIndex{1}});
         },
         {"VAFilter:1", "Balance:1"}},
        {"a slot past the end is refused",
         [&] {
             // Only slots 0 and 1 are in use, so just 0 to 2 are writable; slot 3 would leave a
             // gap.
             links.setLink(3, lfo, {volume, ParameterIndex{1}});
         },
         {"VAFilter:1", "Balance:1"}},
        {"add at the first free slot",
         [&] {
             links.addLink(ModuleAddress{1}, {volume, ParameterIndex{1}});
         },
         {"VAFilter:1", "Balance:1", "Volume:1"}},
        {"replace",
         [&] {
             links.setLink(1, lfo, {filter, ParameterIndex{2}});
         },
         {"VAFilter:1", "VAFilter:2", "Volume:1"}},
        {"a modulator may drive its own parameter",
         [&] {
             // Three targets are in use, so slot 3 is exactly one past the end and appends.
             links.setLink(3, lfo, {lfo, ParameterIndex{1}});
         },
         {"VAFilter:1", "VAFilter:2", "Volume:1", "LFO:1"}},
        {"remove the first",
         [&] { links.removeLink(0, lfo); },
         {"VAFilter:2", "Volume:1", "LFO:1"}},
        {"removing a slot it does not have does nothing",
         [&] { links.removeLink(3, lfo); },
         {"VAFilter:2", "Volume:1", "LFO:1"}},
        {"another modulator's links stay apart",
         [&] {
             // Gives lfo2 its own slot 0; lfo's list is unchanged, and the check after the loop
             // confirms lfo2 kept this link.
             links.setLink(0, lfo2, {volume, ParameterIndex{1}});
         },
         {"VAFilter:2", "Volume:1", "LFO:1"}},
        {"remove the last", [&] { links.removeLink(2, lfo); }, {"VAFilter:2", "Volume:1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        EXPECT_EQ(describe(links.targets(*lfo)), step.lfoTargets);
        expectEngineMatchesModel();
    }
    EXPECT_EQ(describe(links.targets(*lfo2)), QStringList{"Volume:1"});
}

// Each call breaks one rule: an unregistered target, an unregistered modulator, a source that is
// not a modulator, a parameter index equal to the target's count or below zero, and a negative
// slot. None changes a model list or the kernel, and none queues a notice.
TEST_F(ModulationLinksTest, LinksNobodyCouldMakeSafelyAreRefused) {
    const auto stranger = makeModule(test::probeEffectDescription(), 9, "Stranger");
    const auto strangeModulator = makeModule(test::probeModulatorDescription(), 10, "Ghost");
    const std::size_t filterParameters = filter->adapter()->parameterCount();
    links.setLink(0, lfo, {stranger, ParameterIndex{1}});            // not in the grid
    links.setLink(0, strangeModulator, {filter, ParameterIndex{1}}); // not in the grid
    links.setLink(0, filter, {volume, ParameterIndex{1}});           // not a modulator
    links.setLink(0, lfo, {filter, ParameterIndex{static_cast<int64_t>(filterParameters)}});
    links.setLink(0, lfo, {filter, ParameterIndex{-1}});
    links.setLink(-1, lfo, {filter, ParameterIndex{1}});
    EXPECT_TRUE(links.targets(*lfo).empty());
    EXPECT_TRUE(links.targets(*strangeModulator).empty());
    EXPECT_TRUE(links.targets(*filter).empty());
    EXPECT_TRUE(lfo->adapter()->kernel()->modulationTargets.empty());
    // takeNotices runs the queue first, so an empty result means nothing was queued, not merely
    // that nothing was delivered yet.
    EXPECT_TRUE(takeNotices().empty());
}

// Seven setLink calls fill slots 0 to 6 and addLink fills the eighth. After that, both setLink at
// slot 8 and addLink leave eight links, and the balance parameter gains no source.
TEST_F(ModulationLinksTest, ANinthLinkIsRefused) {
    for (int64_t s = 0; s < 7; ++s) links.setLink(s, lfo, {filter, ParameterIndex{1}});
    links.addLink(lfo->address(), {volume, ParameterIndex{1}});
    ASSERT_EQ(links.targets(*lfo).size(), 8u);
    EXPECT_EQ(links.targets(*lfo)[7].module, volume);
    // Only lfo is full, so the entry expected without free slots is lfo's, and the one with free
    // slots is lfo2's.
    EXPECT_FALSE(links.modulators().front().hasFreeSlots);
    EXPECT_TRUE(links.modulators().back().hasFreeSlots);

    links.setLink(8, lfo, {balance, ParameterIndex{1}});
    links.addLink(lfo->address(), {balance, ParameterIndex{1}});
    EXPECT_EQ(links.targets(*lfo).size(), 8u);
    EXPECT_TRUE(links.sources(parameterAddress(*balance, 1)).empty());
    expectEngineMatchesModel();
}

TEST_F(ModulationLinksTest, RemovingASlotKeepsEveryIntensityWithItsLink) {
    for (int64_t s = 0; s < 3; ++s) links.setLink(s, lfo, {filter, ParameterIndex{s + 1}});
    setIntensities(*lfo);
    // On this probe modulator the intensities begin at parameter 3, so 3 + 7 is the eighth slot;
    // its default is what an emptied last slot falls back to.
    const float initial = lfo->adapter()->defaultValueForParameterAt(3 + 7);
    takeNotices();

    links.removeLink(1, lfo);
    EXPECT_EQ(describe(links.targets(*lfo)), (QStringList{"VAFilter:1", "VAFilter:3"}));
    // Slot 1 (0.2) goes. Slots 2 to 7 move down one and carry 0.3 to 0.8 with them, and slot 7
    // takes the default; intensities shift even in slots with no link.
    const std::vector<float> shifted{0.1f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, initial};
    EXPECT_EQ(intensities(*lfo), shifted);
    // The kernel holds the same values: they went through the parameters.
    for (uint64_t s = 0; s < 8; ++s)
        EXPECT_FLOAT_EQ(lfo->adapter()->uiValueForParameterAt(3 + s), shifted[s]);
    expectEngineMatchesModel();
    // One removal yields exactly one notice, for lfo.
    EXPECT_EQ(takeNotices(), std::vector<std::shared_ptr<VemoModule>>{lfo});

    // The last of eight slots: nothing moves, only "Intensity 8" returns to its default.
    for (int64_t s = 2; s < 8; ++s) links.setLink(s, lfo, {volume, ParameterIndex{1}});
    setIntensities(*lfo);
    // With all eight slots linked, removing slot 7 moves nothing; only its 0.8 resets.
    links.removeLink(7, lfo);
    EXPECT_EQ(intensities(*lfo),
              (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, initial}));
    expectEngineMatchesModel();
}

TEST_F(ModulationLinksTest, RemovingAModuleRemovesItsLinksHighestSlotFirst) {
    // Slots 1 and 4 drive the filter.
    const std::vector<Target> targets{{volume, ParameterIndex{1}},  {filter, ParameterIndex{1}},
                                      {balance, ParameterIndex{1}}, {volume, ParameterIndex{2}},
                                      {filter, ParameterIndex{2}},  {lfo2, ParameterIndex{1}}};
    for (std::size_t s = 0; s < targets.size(); ++s)
        links.setLink(static_cast<int64_t>(s), lfo, targets[s]);
    links.setLink(0, lfo2, {filter, ParameterIndex{1}});
    links.setLink(1, lfo2, {volume, ParameterIndex{1}});
    setIntensities(*lfo);
    takeNotices();

    // Drops every link that targets the filter: lfo's slots 1 and 4 and lfo2's slot 0.
    links.removeLinks(*filter);
    EXPECT_EQ(describe(links.targets(*lfo)),
              (QStringList{"Volume:1", "Balance:1", "Volume:2", "LFO-2:1"}));
    EXPECT_EQ(describe(links.targets(*lfo2)), QStringList{"Volume:1"});
    // Slot 4 went first, then slot 1: the former slot 5 ends in slot 3 with its intensity.
    const float initial = lfo->adapter()->defaultValueForParameterAt(3 + 7);
    // Starting from 0.1 to 0.8: removing slot 4 gives 0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, d, and
    // then removing slot 1 gives the list below. Going from the highest slot first keeps the
    // remaining slot numbers valid.
    EXPECT_EQ(intensities(*lfo),
              (std::vector<float>{0.1f, 0.3f, 0.4f, 0.6f, 0.7f, 0.8f, initial, initial}));
    // One notice per removed slot: two for lfo, then one for lfo2.
    EXPECT_EQ(takeNotices(), (std::vector<std::shared_ptr<VemoModule>>{lfo, lfo, lfo2}));
    EXPECT_EQ(links.target(parameterAddress(*filter, 1)), std::nullopt);
    // Only the filter leaves linkedModules.
    EXPECT_EQ(links.linkedModules().size(), all.size() - 1);
    expectEngineMatchesModel();

    // A modulator that leaves takes its entry with it.
    links.removeLinks(*lfo2);
    // lfo2 was lfo's slot-3 target, so that link goes as well.
    EXPECT_EQ(describe(links.targets(*lfo)), (QStringList{"Volume:1", "Balance:1", "Volume:2"}));
    EXPECT_EQ(links.modulator(lfo2->address()), nullptr);
    // Only lfo's entry remains.
    EXPECT_EQ(links.links().size(), 1u);
}

TEST_F(ModulationLinksTest, CopiesOfALaneDriveTheCopiesWithinIt) {
    links.setLink(0, lfo, {filter, ParameterIndex{1}});
    links.setLink(1, lfo, {balance, ParameterIndex{1}}); // outside the lane
    links.setLink(2, lfo, {lfo, ParameterIndex{2}});     // itself
    const auto lfoCopy = add(makeModule(test::probeModulatorDescription(), 11, "LFO-3"), lane);
    const auto filterCopy =
        add(makeModule(engineKernelDescription<ModuleType::vaFilter>(), 12, "VAFilter-2"), lane);
    // Targets inside the map are redirected to the copies: the filter to VAFilter-2, and lfo's own
    // parameter to LFO-3. Targets outside the map, such as the Balance, are kept, and the
    // originals keep their links.
    links.copyLinks({{lfo, lfoCopy}, {filter, filterCopy}});
    EXPECT_EQ(describe(links.targets(*lfoCopy)),
              (QStringList{"VAFilter-2:1", "Balance:1", "LFO-3:2"}));
    EXPECT_EQ(describe(links.targets(*lfo)), (QStringList{"VAFilter:1", "Balance:1", "LFO:2"}));

    // A duplicated module drives the very same parameters.
    const auto lfoTwin = add(makeModule(test::probeModulatorDescription(), 13, "LFO-4"), lane);
    // The single-module form copies lfo's targets unchanged, so LFO:2 still points at lfo itself.
    links.copyLinks(*lfo, lfoTwin);
    EXPECT_EQ(describe(links.targets(*lfoTwin)), (QStringList{"VAFilter:1", "Balance:1", "LFO:2"}));
    expectEngineMatchesModel();
}

TEST_F(ModulationLinksTest, LookupsGoByParameterAddress) {
    links.setLink(0, lfo, {filter, ParameterIndex{1}});
    links.setLink(1, lfo, {volume, ParameterIndex{1}});
    links.setLink(0, lfo2, {filter, ParameterIndex{1}});
    const AUParameterAddress cutoff = parameterAddress(*filter, 1);

    const auto target = links.target(cutoff);
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->module, filter);
    EXPECT_EQ(target->parameterIndex, ParameterIndex{1});
    // The high 32 bits are zero, so this address names no registered module.
    EXPECT_EQ(links.target(5), std::nullopt); // a reserved parameter
    EXPECT_EQ(links.target(uint64_t{99} << 32), std::nullopt);

    // Returns every modulator and slot that drives the address; here lfo's slot 0 comes before
    // lfo2's.
    const auto sources = links.sources(cutoff);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].modulator, lfo);
    EXPECT_EQ(sources[0].slot, 0);
    EXPECT_EQ(sources[1].modulator, lfo2);
    EXPECT_EQ(links.modulator(ModuleAddress{2}), lfo2);
    EXPECT_EQ(links.modulator(filter->address()), nullptr);
}

// The notice is queued: none arrives during setLink, and exactly one arrives after processEvents.
TEST_F(ModulationLinksTest, NoticesArriveAfterTheEdit) {
    links.setLink(0, lfo, {filter, ParameterIndex{1}});
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(takeNotices(), std::vector<std::shared_ptr<VemoModule>>{lfo});
}

// Dropping the last reference to unit expires the weak pointer inside links. Edits then change
// only the model, the kernel keeps the one target it had, and saveState writes nothing.
TEST_F(ModulationLinksTest, WithoutTheUnitOnlyTheModelChanges) {
    links.setLink(0, lfo, {filter, ParameterIndex{1}});
    auto* kernel = lfo->adapter()->kernel();
    std::weak_ptr<test::TestUnit> watched = unit;
    unit.reset();
    ASSERT_TRUE(watched.expired());

    links.setLink(1, lfo, {volume, ParameterIndex{1}});
    links.removeLink(0, lfo);
    EXPECT_EQ(describe(links.targets(*lfo)), QStringList{"Volume:1"});
    EXPECT_EQ(kernel->modulationTargets.size(), 1u); // the old link, untouched
    QVariantMap state;
    links.saveState(state);
    EXPECT_TRUE(state.isEmpty());
}

class ModulationLinksSavedFormTest : public ModulationLinksTest {
protected:
    /// A second grid's modules, as a load makes them: same identifiers, new addresses.
    void reload(const QVariantMap& state) {
        loadedUnit->addLane(ModuleLaneType::instrument);
        loaded = {makeModule(test::probeModulatorDescription(), 21, "LFO"),
                  makeModule(engineKernelDescription<ModuleType::lfo>(), 22, "LFO-2"),
                  makeModule(engineKernelDescription<ModuleType::vaFilter>(), 23, "VAFilter"),
                  makeModule(engineKernelDescription<ModuleType::volume>(), 24, "Volume"),
                  std::make_shared<VemoModule>(ModuleInfo::makeNew(ModuleType::balance, {}),
                                               ModuleAddress{25})};
        for (const auto& m : loaded) loadedUnit->appendModule(m->adapter()->kernel(), 0);
        loadedUnit->setParameterTree(test::makeParameterTree(loaded));
        // Paths resolve by module identifier within loaded, so the saved addresses 1 to 5 need not
        // match the new ones, 21 to 25.
        loadedLinks.loadState(state, loaded);
    }
    QStringList loadedTargets(std::size_t index) {
        return describe(loadedLinks.targets(*loaded[index]));
    }

    std::shared_ptr<test::TestUnit> loadedUnit = test::TestUnit::make();
    ModulationLinks loadedLinks{WeakAudioUnit(loadedUnit)};
    std::vector<std::shared_ptr<VemoModule>> loaded;
};

TEST_F(ModulationLinksSavedFormTest, SavingWritesKeyPathsAndLoadingResolvesThemAgain) {
    links.setLink(0, lfo, {filter, ParameterIndex{1}});
    links.setLink(1, lfo, {balance, ParameterIndex{1}});
    // This index is lfo2's first intensity parameter, which is saved as
    // "LFO-2.Targets.Intensity1".
    links.setLink(2, lfo, {lfo2, lfo2->modulationLinkParametersStartIndex()});
    QVariantMap state;
    links.saveState(state);
    // Each modulator's identifier maps to its slots' "module.parameter" key paths in slot order; a
    // modulator with no links still gets an empty list.
    const QVariantMap expected{
        {"LFO", QVariantList{"VAFilter.P1", "Balance.Pan", "LFO-2.Targets.Intensity1"}},
        {"LFO-2", QVariantList{}},
    };
    EXPECT_EQ(state.value("modulations").toMap(), expected);

    reload(state);
    const QString firstIntensity =
        QString::number(lfo2->modulationLinkParametersStartIndex().rawValue);
    EXPECT_EQ(loadedTargets(0),
              (QStringList{"VAFilter:1", "Balance:1", "LFO-2:" + firstIntensity}));
    EXPECT_TRUE(loadedLinks.targets(*loaded[1]).empty());
    // linkedModules comes back in the order of the loaded list.
    EXPECT_EQ(loadedLinks.linkedModules(), loaded);
    for (const auto& entry : loadedLinks.links()) {
        std::vector<KernelParameter*> expectedTargets;
        for (const Target& t : entry.targets)
            expectedTargets.push_back(&t.module->adapter()->kernel()->parameters.at(
                static_cast<std::size_t>(t.parameterIndex.rawValue)));
        EXPECT_EQ(entry.modulator->adapter()->kernel()->modulationTargets, expectedTargets);
    }
}

// Of the twelve paths, two fail to resolve and are skipped, which closes their gaps; the first
// eight of the remaining ten are kept, and Volume.P0 and VAFilter.P0 fall past the limit. The
// entries for the Volume, which is not a modulator, and for the unknown "Missing" add nothing.
TEST_F(ModulationLinksSavedFormTest, LoadingClosesGapsKeepsAtMostEightAndSkipsWhatItCannotRead) {
    // Ten that resolve, two that do not (no such module, a reserved parameter).
    const QVariantList paths{"VAFilter.P1", "Nowhere.P1",  "Volume.P1", "__reserved__.Reserved-5",
                             "VAFilter.P2", "VAFilter.P3", "Volume.P2", "Balance.Pan",
                             "Balance.On",  "VAFilter.P4", "Volume.P0", "VAFilter.P0"};
    reload(QVariantMap{{"modulations", QVariantMap{{"LFO", paths},
                                                   {"Volume", QVariantList{"VAFilter.P1"}},
                                                   {"Missing", QVariantList{"VAFilter.P1"}}}}});
    EXPECT_EQ(loadedTargets(0), (QStringList{"VAFilter:1", "Volume:1", "VAFilter:2", "VAFilter:3",
                                             "Volume:2", "Balance:1", "Balance:0", "VAFilter:4"}));
    EXPECT_EQ(loadedLinks.links().size(), 2u); // no entry for the Volume, no link from it
}

// Each case breaks the expected shape: a non-list value for one modulator, a non-string path, a
// list where a map belongs, and no modulations key at all. Each one drops every link, even
// readable ones, while both modulators keep their entries.
TEST_F(ModulationLinksSavedFormTest, AMalformedEntryDropsEveryLink) {
    const QVariant malformed[] = {
        QVariant(QVariantMap{{"LFO", QVariantList{"VAFilter.P1"}}, {"LFO-2", "VAFilter.P1"}}),
        QVariant(QVariantMap{{"LFO", QVariantList{"VAFilter.P1", 3}}}),
        QVariant(QVariantList{"VAFilter.P1"}),
        QVariant(),
    };
    for (const QVariant& modulations : malformed) {
        // typeName is null for an invalid QVariant, so the trace label falls back to "missing".
        SCOPED_TRACE(modulations.typeName() ? modulations.typeName() : "missing");
        QVariantMap state;
        if (modulations.isValid()) state.insert("modulations", modulations);
        reload(state);
        EXPECT_TRUE(loadedTargets(0).isEmpty());
        EXPECT_EQ(loadedLinks.links().size(), 2u); // every modulator still has its entry
    }
}

} // namespace
} // namespace vemo
