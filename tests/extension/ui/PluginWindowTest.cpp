// The plug-in's window without a host program: the test is the host. It loads the bundle through
// lilv, opens each plug-in's window with instance access inside an X window of its own on a
// virtual X server, and drives it with the host's idle calls.

#include "tests/extension/PluginTestSupport.h"
#include "tests/extension/ui/LV2UITestHost.h"
#include "tests/extension/ui/XvfbServer.h"
#include "tests/support/AllocationCounter.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace vemo::test {
namespace {

std::mutex messagesMutex;
std::vector<std::string> qtMessages;

/// Every warning Qt prints while the windows live fails the test that caused it, but for the
/// lines of a virtual display without a desktop session.
void recordQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    const std::lock_guard lock(messagesMutex);
    qtMessages.push_back(message.toStdString());
}

class PluginWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const std::lock_guard lock(messagesMutex);
        qtMessages.clear();
    }
    void TearDown() override {
        const std::lock_guard lock(messagesMutex);
        for (const std::string& message : qtMessages) ADD_FAILURE() << "Qt said: " << message;
        const std::vector<std::string> lines = world.log().lines();
        for (std::size_t i = expectedLogLines; i < lines.size(); ++i)
            ADD_FAILURE() << "logged: " << lines[i];
    }

    std::unique_ptr<LV2TestInstance> make(PluginKind kind) {
        auto instance = std::make_unique<LV2TestInstance>(world, kind);
        EXPECT_TRUE(instance->isValid());
        return instance;
    }

    LV2TestWorld world;
    /// Lines the test expects the plug-in to log.
    std::size_t expectedLogLines = 0;
};

/// The root item of the main view the window shows, or null while there is none.
QQuickItem* mainViewContent(const LV2TestUI& ui) {
    QQuickWindow* window = ui.quickWindow();
    return window != nullptr
               ? window->contentItem()->findChild<QQuickItem*>(QStringLiteral("mainViewContent"))
               : nullptr;
}

/// Opens the window's main view: idle calls until its root item exists.
bool waitForMainView(LV2TestUI& ui) {
    return ui.idleUntil([&] { return mainViewContent(ui) != nullptr; });
}

/// One of the window's models, as its QML views read them.
QObject* windowObject(const LV2TestUI& ui, const char* property) {
    QQuickItem* content = mainViewContent(ui);
    QQmlEngine* engine = content != nullptr ? qmlEngine(content) : nullptr;
    if (engine == nullptr) return nullptr;
    for (QObject* child : engine->children())
        if (qstrcmp(child->metaObject()->className(), "vemo::ViewEnvironment") == 0)
            return child->property(property).value<QObject*>();
    return nullptr;
}

/// The parameter model of a perform slot the window shows.
QObject* performSlotModel(const LV2TestUI& ui, int slot) {
    QObject* perform = windowObject(ui, "performViewModel");
    if (perform == nullptr) return nullptr;
    for (const QVariant& item : perform->property("assignedItems").toList()) {
        const QVariantMap entry = item.toMap();
        if (entry.value(QStringLiteral("id")).toInt() == slot)
            return entry.value(QStringLiteral("viewModel")).value<QObject*>();
    }
    return nullptr;
}

double parameterValue(LV2TestInstance& instance, const std::string& keyPath) {
    return std::stod(parameterText(stateObject(instance.stateText()), keyPath));
}

constexpr uint32_t firstPerformPort = 8;

/// The shown item of that name under `root` in the visual tree (where a Repeater's or Loader's
/// items are, whoever their QObject parent), or null.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root == nullptr || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

/// Every shown item of that name under `root` in the visual tree.
void findItems(QQuickItem* root, const QString& name, std::vector<QQuickItem*>& found) {
    if (root == nullptr || !root->isVisible()) return;
    if (root->objectName() == name) found.push_back(root);
    for (QQuickItem* child : root->childItems()) findItems(child, name, found);
}

/// Drags the dial of the first perform slot up by 40 pixels, as a user turns it up, once the
/// perform strip shows it; false when it never does.
bool dragFirstPerformDialUp(LV2TestUI& ui) {
    QQuickItem* dial = nullptr;
    if (!ui.idleUntil([&] {
            dial = findItem(findItem(mainViewContent(ui), QStringLiteral("performSlot0")),
                            QStringLiteral("touchArea"));
            return dial != nullptr && dial->isVisible() && dial->width() > 0 && dial->height() > 0;
        }))
        return false;
    QQuickWindow* window = ui.quickWindow();
    const QPoint centre =
        dial->mapToScene(QPointF(dial->width() / 2, dial->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    for (int step = 1; step <= 10; ++step) QTest::mouseMove(window, centre - QPoint(0, 4 * step));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre - QPoint(0, 40));
    return true;
}

/// A host that holds the perform ports of an instance for its window: it tells the window where
/// the ports stand, and takes each value the window writes into its port, as hosts do.
class HostPorts {
public:
    HostPorts(LV2TestInstance& instance, LV2TestUI& ui) : instance(instance), ui(ui) {}

    /// The window opens: the host tells it every port's value.
    void tellTheWindow() {
        taken = ui.portWrites().size();
        for (int slot = 0; slot < 8; ++slot)
            ui.portEvent(firstPerformPort + slot, instance.control(performPortSymbol(slot)));
    }
    /// Idle calls until the window has written something new (or 5 s passed), then a few more
    /// for whatever follows; the host takes every new write. The writes per port.
    std::map<uint32_t, int> takeWrites() {
        ui.idleUntil([&] { return ui.portWrites().size() > taken; }, std::chrono::seconds(5));
        for (int i = 0; i < 5; ++i) ui.idle();
        std::map<uint32_t, int> counts;
        for (; taken < ui.portWrites().size(); ++taken) {
            const auto [port, value] = ui.portWrites()[taken];
            ++counts[port];
            instance.setControl(performPortSymbol(static_cast<int>(port - firstPerformPort)),
                                value);
        }
        return counts;
    }

private:
    LV2TestInstance& instance;
    LV2TestUI& ui;
    std::size_t taken = 0;
};

class EachKind : public PluginWindow, public ::testing::WithParamInterface<PluginKind> {};

TEST_P(EachKind, OpensInTheHostsWindowAtThePreferredSizeShowsTheMainViewAndGoesWhenClosed) {
    const auto instance = make(GetParam());
    X11ParentWindow parent;
    ASSERT_TRUE(parent.isValid());
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(ui.isOpen());
    ASSERT_NE(ui.widget(), 0u);
    EXPECT_EQ(parent.children(), std::vector<uint32_t>{ui.widget()})
        << "the window sits in the host's as soon as it is made";
    EXPECT_EQ(ui.requestedSize(), QSize(1024, 1024)) << "the preferred size, within the screen";

    ASSERT_TRUE(waitForMainView(ui));
    QQuickWindow* window = ui.quickWindow();
    EXPECT_EQ(window->size(), QSize(1024, 1024));
    EXPECT_TRUE(isDrawn(window->grabWindow())) << "the main view is drawn";

    // The host resizes it through the window's resize interface, and by resizing its X
    // window directly.
    const auto mainViewSizeIs = [&](QSizeF size) {
        return ui.idleUntil(
            [&] { return mainViewContent(ui) != nullptr && mainViewContent(ui)->size() == size; });
    };
    EXPECT_EQ(ui.resize(800, 600), 0);
    EXPECT_TRUE(mainViewSizeIs({800, 600})) << "the main view follows the window's size";
    parent.resizeWindow(ui.widget(), {900, 700});
    EXPECT_TRUE(mainViewSizeIs({900, 700})) << "the main view follows its X window's size";

    ui.close();
    EXPECT_TRUE(parent.children().empty()) << "closing takes the window out of the host's";
}

// A host that compares states takes any difference for the user's change: a state saved, loaded
// and saved again reads the same, whether the window was open, opened later or never.
TEST_P(EachKind, AStateSavedLoadedAndSavedAgainIsTheSameTextWithTheWindowOrWithout) {
    const std::string fresh = make(GetParam())->stateText();
    ASSERT_FALSE(fresh.empty());
    const auto expectSameText = [](const std::string& saved, const std::string& loaded) {
        EXPECT_EQ(stateObject(saved)["documentState"], stateObject(loaded)["documentState"]);
        EXPECT_TRUE(saved == loaded) << "byte for byte";
    };
    // Settles the window: its restore step and its notices run in the host's idle calls.
    const auto settle = [](LV2TestUI& ui) {
        ui.idleUntil([] { return false; }, std::chrono::milliseconds(300));
    };
    {
        SCOPED_TRACE("loaded into an open window");
        const auto instance = make(GetParam());
        X11ParentWindow parent;
        LV2TestUI ui(world, *instance, {true, parent.id()});
        ASSERT_TRUE(waitForMainView(ui));
        ASSERT_EQ(instance->restoreStateText(fresh), LV2_STATE_SUCCESS);
        settle(ui);
        expectSameText(instance->stateText(), fresh);
    }
    std::string withWindow;
    {
        SCOPED_TRACE("loaded, then the window opened");
        const auto instance = make(GetParam());
        ASSERT_EQ(instance->restoreStateText(fresh), LV2_STATE_SUCCESS);
        X11ParentWindow parent;
        LV2TestUI ui(world, *instance, {true, parent.id()});
        ASSERT_TRUE(waitForMainView(ui));
        settle(ui);
        withWindow = instance->stateText();
        expectSameText(withWindow, fresh);
    }
    {
        SCOPED_TRACE("saved with the window, loaded where none opens");
        const auto instance = make(GetParam());
        ASSERT_EQ(instance->restoreStateText(withWindow), LV2_STATE_SUCCESS);
        expectSameText(instance->stateText(), withWindow);
    }
}

INSTANTIATE_TEST_SUITE_P(, EachKind,
                         ::testing::Values(PluginKind::instrument, PluginKind::effect,
                                           PluginKind::midiProcessor),
                         kindTestName);

TEST_F(PluginWindow, TwentyWindowsOpenedAndClosedOnOneInstanceLeaveNothingBehind) {
    const auto instance = make(PluginKind::instrument);
    X11ParentWindow parent;
    ASSERT_TRUE(parent.isValid());
    const auto cycle = [&] {
        LV2TestUI ui(world, *instance, {true, parent.id()});
        ASSERT_TRUE(ui.isOpen());
        ASSERT_TRUE(waitForMainView(ui));
        ui.close();
        ui.idle();
    };
    // The first windows start what the process keeps for good (the X connection's reader,
    // fonts, the QML modules' types).
    for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(cycle());
    const int threads = threadCount();
    const auto windows = QGuiApplication::allWindows().size();
    const std::size_t memory = memoryInUse();

    for (int i = 2; i < 20; ++i) ASSERT_NO_FATAL_FAILURE(cycle()) << "cycle " << i;
    EXPECT_EQ(threadCount(), threads) << "no thread left behind";
    EXPECT_EQ(QGuiApplication::allWindows().size(), windows) << "no window left behind";
    EXPECT_TRUE(parent.children().empty());
    // A window's engine, views and models take tens of megabytes: eighteen of them kept would
    // far exceed this.
    EXPECT_LT(memoryInUse(), memory + 64u * 1024u * 1024u) << "memory stays bounded";

    // The instance still plays and saves after all of it.
    instance->activate();
    instance->midi("midi_in_1", 0, {0x90, 69, 100});
    EXPECT_GT(peakOf(instance->render(4800).audio[0]), 0.01);
    EXPECT_FALSE(stateObject(instance->stateText()).isEmpty());
}

TEST_F(PluginWindow, TwoInstancesShowTwoWindowsOfTheirOwnAtOnce) {
    const auto first = make(PluginKind::instrument);
    const auto second = make(PluginKind::instrument);
    X11ParentWindow firstParent;
    X11ParentWindow secondParent;
    LV2TestUI firstUI(world, *first, {true, firstParent.id()});
    LV2TestUI secondUI(world, *second, {true, secondParent.id()});
    ASSERT_TRUE(firstUI.isOpen());
    ASSERT_TRUE(secondUI.isOpen());
    ASSERT_TRUE(waitForMainView(firstUI));
    ASSERT_TRUE(waitForMainView(secondUI));
    EXPECT_NE(firstUI.quickWindow(), secondUI.quickWindow());
    EXPECT_NE(qmlEngine(mainViewContent(firstUI)), qmlEngine(mainViewContent(secondUI)))
        << "one QML engine per window";

    // Each window moves its own unit's parameter.
    const double before = parameterValue(*second, "VAFilter.Frequency");
    QObject* cutoff = performSlotModel(firstUI, 0);
    ASSERT_NE(cutoff, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(cutoff, "setParameterValue", Q_ARG(double, 0.25)));
    EXPECT_NE(parameterValue(*first, "VAFilter.Frequency"), before);
    EXPECT_EQ(parameterValue(*second, "VAFilter.Frequency"), before);

    firstUI.close();
    EXPECT_TRUE(secondUI.idleUntil([&] { return isDrawn(secondUI.quickWindow()->grabWindow()); }))
        << "the other window lives on";
}

TEST_F(PluginWindow,
       APerformSlotMovedInTheWindowReachesTheHostsPortAndTheHostsMovesReachTheWindow) {
    const auto instance = make(PluginKind::instrument);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(ui.isOpen());
    ASSERT_TRUE(waitForMainView(ui));
    // The host tells the window where its ports stand: at their slots' values.
    HostPorts(*instance, ui).tellTheWindow();
    const double resonance = parameterValue(*instance, "VAFilter.Resonance");

    QObject* cutoff = performSlotModel(ui, 0);
    ASSERT_NE(cutoff, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(cutoff, "setParameterValue", Q_ARG(double, 0.75)));
    ASSERT_FALSE(ui.portWrites().empty());
    EXPECT_EQ(ui.portWrites().back().first, firstPerformPort) << "Perform 1";
    EXPECT_FLOAT_EQ(ui.portWrites().back().second, 0.75f);

    // The host writes the port back, then its automation moves another slot's port.
    const std::size_t writes = ui.portWrites().size();
    ui.portEvent(firstPerformPort, 0.75f);
    ui.portEvent(firstPerformPort + 1, 0.5f);
    EXPECT_EQ(ui.portWrites().size(), writes) << "nothing the host said goes back to it";
    QObject* resonanceModel = performSlotModel(ui, 1);
    ASSERT_NE(resonanceModel, nullptr);
    EXPECT_TRUE(ui.idleUntil([&] { return resonanceModel->property("value").toDouble() == 0.5; }))
        << "the window shows the host's move";
    EXPECT_NE(parameterValue(*instance, "VAFilter.Resonance"), resonance);

    // An empty slot's port moves nothing.
    ui.portEvent(firstPerformPort + 6, 1.0f);
    EXPECT_EQ(ui.portWrites().size(), writes);
}

TEST_F(PluginWindow, APresetChosenInTheWindowOrAStateTheHostRestoresShowsOnThePorts) {
    const auto instance = make(PluginKind::instrument);
    instance->activate();
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(waitForMainView(ui));
    HostPorts host(*instance, ui);
    host.tellTheWindow();
    const QJsonObject start = stateObject(instance->stateText());

    // The next preset in the window's browser, with other slots than the starter's.
    QObject* browser = windowObject(ui, "presetBrowserViewModel");
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(browser, "selectNextPreset"));
    const QJsonObject next = stateObject(instance->stateText());
    ASSERT_NE(next["presetName"], start["presetName"]);
    ASSERT_NE(next["perform"], start["perform"]);
    for (const auto& [port, writes] : host.takeWrites())
        EXPECT_EQ(writes, 1) << "port " << port << " is written once, with the loaded value";
    expectPerformPortsShowTheSound(*instance, "after a preset chosen in the window");

    // The host restores a state of its own: another cutoff, and the drive in the seventh slot.
    QJsonObject state = start;
    QJsonObject parameters = state["parameters"].toObject();
    parameters["VAFilter.Frequency"] = "850.0";
    state["parameters"] = parameters;
    QJsonArray perform = state["perform"].toArray();
    perform[6] = QJsonObject{{"title", "Drive"}, {"KeyPath", "VAFilter.Drive"}};
    state["perform"] = perform;
    ASSERT_EQ(instance->restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
    EXPECT_EQ(host.takeWrites().count(firstPerformPort + 6), 1u) << "the seventh port shows it";
    expectPerformPortsShowTheSound(*instance, "after a state the host restored");
}

TEST_F(PluginWindow, TheHostEchoingTheWindowsWritesLateNeverPullsTheSlotBack) {
    const auto instance = make(PluginKind::instrument);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(waitForMainView(ui));
    HostPorts(*instance, ui).tellTheWindow();
    QObject* cutoff = performSlotModel(ui, 0);
    ASSERT_NE(cutoff, nullptr);

    // A drag writes the port three times; the host hands the values back a little late.
    const std::size_t writes = ui.portWrites().size();
    for (const double value : {0.6, 0.7, 0.8})
        ASSERT_TRUE(QMetaObject::invokeMethod(cutoff, "setParameterValue", Q_ARG(double, value)));
    ASSERT_EQ(ui.portWrites().size(), writes + 3);
    const double dragged = parameterValue(*instance, "VAFilter.Frequency");
    for (const float echo : {0.6f, 0.7f, 0.8f}) {
        ui.portEvent(firstPerformPort, echo);
        ui.idle();
        EXPECT_EQ(parameterValue(*instance, "VAFilter.Frequency"), dragged)
            << "the echo of " << echo << " leaves the cutoff where the drag took it";
        EXPECT_FLOAT_EQ(cutoff->property("value").toFloat(), 0.8f);
    }
    EXPECT_EQ(ui.portWrites().size(), writes + 3) << "nothing goes back to the host";

    // A move of the host's own is followed.
    ui.portEvent(firstPerformPort, 0.3f);
    EXPECT_TRUE(ui.idleUntil([&] { return cutoff->property("value").toFloat() == 0.3f; }));
    EXPECT_LT(parameterValue(*instance, "VAFilter.Frequency"), dragged);
}

TEST_F(PluginWindow, AWindowOpenedOnStalePortsShowsTheSoundThereButFollowsAValueForTheFirstRun) {
    // A state restored while the host's port kept the starter's cutoff: the window, opening,
    // puts the port where the sound is.
    {
        const auto instance = make(PluginKind::instrument);
        instance->activate();
        instance->run(64);
        QJsonObject state = stateObject(instance->stateText());
        QJsonObject parameters = state["parameters"].toObject();
        parameters["VAFilter.Frequency"] = "850.0";
        state["parameters"] = parameters;
        ASSERT_EQ(instance->restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
        instance->run(64);
        X11ParentWindow parent;
        LV2TestUI ui(world, *instance, {true, parent.id()});
        ASSERT_TRUE(waitForMainView(ui));
        HostPorts host(*instance, ui);
        host.tellTheWindow();
        EXPECT_EQ(host.takeWrites(), (std::map<uint32_t, int>{{firstPerformPort, 1}}))
            << "only the stale port is written";
        expectPerformPortsShowTheSound(*instance, "after the window opened on a stale port");
    }
    // A value the host set before the plug-in's first run is the sound to come: the window
    // shows it and leaves the port alone.
    {
        const auto instance = make(PluginKind::instrument);
        instance->setControl("perform_1", 0.25f);
        X11ParentWindow parent;
        LV2TestUI ui(world, *instance, {true, parent.id()});
        ASSERT_TRUE(waitForMainView(ui));
        HostPorts host(*instance, ui);
        host.tellTheWindow();
        QObject* cutoff = performSlotModel(ui, 0);
        ASSERT_NE(cutoff, nullptr);
        EXPECT_TRUE(ui.idleUntil([&] { return cutoff->property("value").toFloat() == 0.25f; }));
        EXPECT_TRUE(host.takeWrites().empty());
        instance->activate();
        instance->run(64);
        EXPECT_NEAR(parameterValue(*instance, "VAFilter.Frequency"), 19.5 * std::pow(2.0, 2.5),
                    0.01);
    }
}

/// The frame models of the modules shown under `root` in the visual tree.
void findModuleFrames(QQuickItem* root, std::vector<QObject*>& found) {
    if (root == nullptr || !root->isVisible()) return;
    if (auto* frame = root->property("frame").value<QObject*>();
        frame != nullptr &&
        qstrcmp(frame->metaObject()->className(), "vemo::ModuleContainerModel") == 0)
        found.push_back(frame);
    for (QQuickItem* child : root->childItems()) findModuleFrames(child, found);
}

// A host recording automation takes every port write for a move of the user's: opening the
// window, and a change of the parameter tree, never round a host's value between two steps of a
// list and write it back. A preset chosen in the window still shows on the ports.
TEST_F(PluginWindow, AHostsValueBetweenTwoStepsIsNeverWrittenBackButAPresetChoiceIs) {
    const auto instance = make(PluginKind::instrument);
    instance->activate();
    QJsonObject state = stateObject(instance->stateText());
    QJsonArray perform = state["perform"].toArray();
    perform[6] = QJsonObject{{"title", "Waveform"}, {"KeyPath", "VAOscillator.Waveform"}};
    state["perform"] = perform;
    ASSERT_EQ(instance->restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
    instance->run(64);
    const std::string before =
        parameterText(stateObject(instance->stateText()), "VAOscillator.Waveform");
    // The host's automation leaves the list's control between two of its steps.
    instance->setControl("perform_7", 0.37f);
    instance->run(64);
    const std::string stepped =
        parameterText(stateObject(instance->stateText()), "VAOscillator.Waveform");
    ASSERT_NE(stepped, before) << "the host's value moved the list";

    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(waitForMainView(ui));
    HostPorts host(*instance, ui);
    host.tellTheWindow();
    // Past the tree-change notices the restored state sends a little later.
    ui.idleUntil([] { return false; }, std::chrono::milliseconds(2500));
    EXPECT_TRUE(ui.portWrites().empty()) << "opening the window writes no port";

    // The host's automation moves the control on, to between two other steps; then a module
    // added inside the plug-in gives a new parameter tree with the same slot values.
    const std::size_t writesBefore = ui.portWrites().size();
    ui.portEvent(firstPerformPort + 6, 0.45f);
    instance->setControl("perform_7", 0.45f);
    instance->run(64);
    const std::string moved =
        parameterText(stateObject(instance->stateText()), "VAOscillator.Waveform");
    ASSERT_NE(moved, stepped);
    std::vector<QObject*> frames;
    findModuleFrames(mainViewContent(ui), frames);
    ASSERT_FALSE(frames.empty());
    const auto moduleCount = [&] {
        qsizetype count = 0;
        for (const QJsonValue& lane : stateObject(instance->stateText())["lanes"].toArray())
            count += lane.toObject()["modules"].toArray().size();
        return count;
    };
    const qsizetype modules = moduleCount();
    ASSERT_TRUE(QMetaObject::invokeMethod(frames.front(), "duplicateModule"));
    ui.idleUntil([] { return false; }, std::chrono::milliseconds(500));
    ASSERT_EQ(moduleCount(), modules + 1);
    EXPECT_EQ(ui.portWrites().size(), writesBefore) << "a new parameter tree writes no port";
    EXPECT_EQ(instance->control("perform_7"), 0.45f);
    instance->run(64);
    EXPECT_EQ(parameterText(stateObject(instance->stateText()), "VAOscillator.Waveform"), moved)
        << "the sound moved only with the host's control";

    // The next preset in the window's browser: its slots show on the ports.
    QObject* browser = windowObject(ui, "presetBrowserViewModel");
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(browser, "selectNextPreset"));
    const std::map<uint32_t, int> writes = host.takeWrites();
    EXPECT_FALSE(writes.empty()) << "a preset chosen in the window writes the ports";
    for (const auto& [port, count] : writes) EXPECT_EQ(count, 1) << "port " << port;
    expectPerformPortsShowTheSound(*instance, "after a preset chosen in the window");
}

// A numeric parameter that the engine keeps on whole steps (semitones, pulses) takes a host's
// value between two steps as the nearer one, as a list does: opening the window, and a change of
// the parameter tree, never write that value back as the step, which a host recording automation
// would take for a move.
TEST_F(PluginWindow, AHostsValueBetweenTwoWholeStepsOfANumberIsNeverWrittenBack) {
    const auto instance = make(PluginKind::midiProcessor);
    instance->activate();
    // A Transposer at -6 semitones and a Euclid of 12 pulses, both in perform slots: each stands
    // at 0.375 of its range (18 of 48 steps, 12 of 32).
    QJsonObject state = transposerState(stateObject(instance->stateText()), -6.0);
    QJsonArray lanes = state["lanes"].toArray();
    QJsonObject lane = lanes[0].toObject();
    QJsonArray modules = lane["modules"].toArray();
    modules.append(QJsonObject{{"displayName", "Euclid"},
                               {"identifier", "Euclid"},
                               {"isExpanded", true},
                               {"type", "Euclid"}});
    lane["modules"] = modules;
    lanes[0] = lane;
    state["lanes"] = lanes;
    QJsonObject parameters = state["parameters"].toObject();
    parameters["Euclid.On"] = "On";
    parameters["Euclid.Pulses"] = "12.0";
    state["parameters"] = parameters;
    QJsonArray perform = state["perform"].toArray();
    perform[0] = QJsonObject{{"title", "Semitones"}, {"KeyPath", "Transposer.Semitones"}};
    perform[1] = QJsonObject{{"title", "Pulses"}, {"KeyPath", "Euclid.Pulses"}};
    state["perform"] = perform;
    ASSERT_EQ(instance->restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
    instance->run(64);
    const QJsonObject restored = stateObject(instance->stateText());
    ASSERT_EQ(parameterText(restored, "Transposer.Semitones"), "-6.0");
    const std::string pulses = parameterText(restored, "Euclid.Pulses");
    ASSERT_EQ(std::stod(pulses), 12.0);
    // Every parameter of the restored state keeps its value (a module added later brings more).
    const auto soundIsTheRestoredOne = [&](const char* when) {
        instance->run(64);
        const QJsonObject was = restored["parameters"].toObject();
        const QJsonObject is = stateObject(instance->stateText())["parameters"].toObject();
        std::string moved;
        for (const QString& key : was.keys())
            if (is.value(key) != was.value(key))
                moved += key.toStdString() + ": " + was.value(key).toString().toStdString() +
                         " -> " + is.value(key).toString().toStdString() + "; ";
        EXPECT_EQ(moved, "") << when;
    };
    // The host's automation leaves both controls between two steps, nearest the sound's own.
    instance->setControl("perform_1", 0.37f);
    instance->setControl("perform_2", 0.37f);
    soundIsTheRestoredOne("with the host's controls at 0.37");

    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(waitForMainView(ui));
    // The ports the window wrote since the last look, "perform_1 = 0.375; ...".
    std::size_t seen = 0;
    const auto newWrites = [&](std::chrono::milliseconds settle) {
        ui.idleUntil([] { return false; }, settle);
        std::string written;
        for (; seen < ui.portWrites().size(); ++seen) {
            const auto [port, value] = ui.portWrites()[seen];
            written += performPortSymbol(static_cast<int>(port - firstPerformPort)) + " = " +
                       std::to_string(value) + "; ";
        }
        return written;
    };
    HostPorts(*instance, ui).tellTheWindow();
    // Past the tree-change notices the restored state sends a little later.
    EXPECT_EQ(newWrites(std::chrono::milliseconds(2500)), "")
        << "opening the window writes no port";

    // The host moves both controls on, still nearest the same steps.
    for (const uint32_t slot : {0u, 1u}) {
        ui.portEvent(firstPerformPort + slot, 0.38f);
        instance->setControl(performPortSymbol(static_cast<int>(slot)), 0.38f);
    }
    soundIsTheRestoredOne("with the host's controls at 0.38");
    EXPECT_EQ(newWrites(std::chrono::milliseconds(300)), "") << "the host's moves stay its own";

    // It restores the same state: a new parameter tree with the same values.
    ASSERT_EQ(instance->restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
    EXPECT_EQ(newWrites(std::chrono::milliseconds(1000)), "")
        << "a restored state with the same values writes no port";
    soundIsTheRestoredOne("after the same state restored");

    // The host moves both controls back, still nearest the same steps; then a module duplicated
    // inside the plug-in gives another new tree with the same slot values.
    for (const uint32_t slot : {0u, 1u}) {
        ui.portEvent(firstPerformPort + slot, 0.37f);
        instance->setControl(performPortSymbol(static_cast<int>(slot)), 0.37f);
    }
    soundIsTheRestoredOne("with the host's controls at 0.37 again");
    EXPECT_EQ(newWrites(std::chrono::milliseconds(300)), "");
    std::vector<QObject*> frames;
    findModuleFrames(mainViewContent(ui), frames);
    ASSERT_FALSE(frames.empty());
    ASSERT_TRUE(QMetaObject::invokeMethod(frames.back(), "duplicateModule"));
    EXPECT_EQ(newWrites(std::chrono::milliseconds(500)), "")
        << "a new parameter tree writes no port";
    const QJsonArray lanesNow = stateObject(instance->stateText())["lanes"].toArray();
    ASSERT_EQ(lanesNow.size(), 1);
    EXPECT_EQ(lanesNow[0].toObject()["modules"].toArray().size(), 3);
    EXPECT_EQ(instance->control("perform_1"), 0.37f);
    EXPECT_EQ(instance->control("perform_2"), 0.37f);
    soundIsTheRestoredOne("after a module was duplicated");

    // The window sets the slot's parameter to the step the host's value gives already, exactly
    // and a little past it (as a click on its dial might): no port is written either.
    QObject* semitones = performSlotModel(ui, 0);
    ASSERT_NE(semitones, nullptr);
    for (const double value : {0.375, 0.376})
        ASSERT_TRUE(
            QMetaObject::invokeMethod(semitones, "setParameterValue", Q_ARG(double, value)));
    EXPECT_EQ(newWrites(std::chrono::milliseconds(300)), "")
        << "a parameter change to the step the port gives writes no port";
    soundIsTheRestoredOne("after the window set the same step");

    // A move of the host's to another step is followed, and not written back either.
    ui.portEvent(firstPerformPort, 0.4f);
    instance->setControl("perform_1", 0.4f);
    instance->run(64);
    EXPECT_EQ(parameterText(stateObject(instance->stateText()), "Transposer.Semitones"), "-5.0");
    EXPECT_EQ(newWrites(std::chrono::milliseconds(300)), "");

    // A step of the window's own is written, as before.
    ASSERT_TRUE(QMetaObject::invokeMethod(semitones, "setParameterValue", Q_ARG(double, 0.5)));
    EXPECT_EQ(newWrites(std::chrono::milliseconds(300)), "perform_1 = 0.500000; ");
    EXPECT_EQ(parameterText(stateObject(instance->stateText()), "Transposer.Semitones"), "0.0");
}

TEST_F(PluginWindow, AClickInTheWindowReachesItsViewsAndTheHostSavesWhatChanged) {
    const auto instance = make(PluginKind::instrument);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(ui.isOpen());
    ASSERT_TRUE(waitForMainView(ui));
    const auto keyboardShown = [&] {
        return stateObject(instance->stateText())["documentState"]
            .toObject()["musicalKeyboard"]
            .toBool();
    };
    EXPECT_FALSE(keyboardShown()) << "a plug-in's window starts without the keyboard";
    QQuickItem* button =
        mainViewContent(ui)->findChild<QQuickItem*>(QStringLiteral("keyboardButton"));
    ASSERT_NE(button, nullptr);
    const QPoint centre =
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseClick(ui.quickWindow(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(ui.idleUntil(keyboardShown)) << "the keyboard button shows the keyboard";
    // The strip slides in with an animation, which runs on the plug-in's own timers: the idle
    // calls of a host without a GLib loop must turn them.
    QQuickItem* strip = findItem(mainViewContent(ui), QStringLiteral("musicalKeyboardArea"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(ui.idleUntil([&] {
        return strip->height() > 0 && strip->height() == strip->property("stripHeight").toReal();
    })) << "the keyboard strip slides in; its height is "
        << strip->height();

    // A host with a GLib loop makes its idle calls from inside that loop, which then runs the
    // plug-in's timers itself: the strip slides out as the loop turns.
    QTest::mouseClick(ui.quickWindow(), Qt::LeftButton, Qt::NoModifier, centre);
    struct HostLoop {
        LV2TestUI& ui;
        int idleCalls = 0;
    } host{ui};
    const guint idleSource = g_timeout_add(
        2,
        [](gpointer data) -> gboolean {
            auto* loop = static_cast<HostLoop*>(data);
            ++loop->idleCalls;
            loop->ui.idle();
            return G_SOURCE_CONTINUE;
        },
        &host);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((keyboardShown() || strip->height() > 0) && std::chrono::steady_clock::now() < end)
        g_main_context_iteration(nullptr, TRUE);
    g_source_remove(idleSource);
    EXPECT_FALSE(keyboardShown()) << "the second click hides the keyboard";
    EXPECT_EQ(strip->height(), 0.0) << "the strip slides out under the host's loop";
    EXPECT_GT(host.idleCalls, 0);
}

TEST_F(PluginWindow, ADialDraggedInTheWindowChangesItsParameterInTheUnit) {
    const auto instance = make(PluginKind::instrument);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(ui.isOpen());
    ASSERT_TRUE(waitForMainView(ui));
    HostPorts(*instance, ui).tellTheWindow();
    // The starter preset's first perform slot holds the filter's cutoff: its dial sits in the
    // perform strip at the top of the lanes.
    const double before = parameterValue(*instance, "VAFilter.Frequency");
    const std::size_t writes = ui.portWrites().size();
    ASSERT_TRUE(dragFirstPerformDialUp(ui)) << "the perform strip shows the first slot's dial";
    ui.idle();

    EXPECT_GT(parameterValue(*instance, "VAFilter.Frequency"), before)
        << "dragged up, the cutoff rises in the unit";
    ASSERT_GT(ui.portWrites().size(), writes) << "the host's automation hears the move";
    EXPECT_EQ(ui.portWrites().back().first, firstPerformPort);
    EXPECT_GT(ui.portWrites().back().second, 0.0f);
}

// A state the unit refused stays what the host saves while the window opens and shows the
// starter; the first edit made in the window (a perform dial, which the host's automation also
// hears) makes the sound the window shows the state saved.
TEST_F(PluginWindow, ARefusedStateIsSavedBackUntilAnEditInTheWindow) {
    const auto instance = make(PluginKind::instrument);
    instance->activate();
    instance->run(64);
    QJsonObject newer = stateObject(instance->stateText());
    newer["version"] = 14;
    newer["presetName"] = "Made with a newer build";
    const std::string refused = stateText(newer);
    ASSERT_EQ(instance->restoreStateText(refused), LV2_STATE_ERR_UNKNOWN);
    expectedLogLines = world.log().lines().size();
    instance->run(64);

    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(waitForMainView(ui));
    HostPorts host(*instance, ui);
    host.tellTheWindow();
    ui.idleUntil([] { return false; }, std::chrono::milliseconds(2500));
    host.takeWrites();
    instance->run(64);
    EXPECT_EQ(instance->stateText(), refused) << "opening the window changes no sound";

    // The window says why the sound did not change; the user takes the alert down.
    QObject* browser = windowObject(ui, "presetBrowserViewModel");
    ASSERT_NE(browser, nullptr);
    QObject* alert = browser->property("errorAlert").value<QObject*>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->property("isPresented").toBool());
    EXPECT_EQ(alert->property("title").toString(), "Version Mismatch");
    ASSERT_TRUE(QMetaObject::invokeMethod(alert, "confirm"));
    ui.idleUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(instance->stateText(), refused) << "taking the alert down changes no sound";

    // The host's automation moves the first slot's port; the window follows it.
    ui.portEvent(firstPerformPort, 0.8f);
    instance->setControl(performPortSymbol(0), 0.8f);
    instance->run(64);
    ui.idleUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(instance->stateText(), refused) << "the host's moves are no edit inside";

    const std::size_t writesBefore = ui.portWrites().size();
    ASSERT_TRUE(dragFirstPerformDialUp(ui));
    host.takeWrites();
    instance->run(64);
    ASSERT_GT(ui.portWrites().size(), writesBefore) << "the dial moved";

    const QJsonObject saved = stateObject(instance->stateText());
    EXPECT_EQ(saved["version"], 13) << "the sound made in the window";
    EXPECT_EQ(saved["presetName"], "Default");
}

// ---- The window's MIDI ------------------------------------------------------------------------

TEST_F(PluginWindow, ANotePlayedOnTheWindowsKeyboardSoundsInTheHostAtItsPitch) {
    const auto instance = make(PluginKind::instrument);
    instance->activate();
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(ui.isOpen());
    ASSERT_TRUE(waitForMainView(ui));
    // The keyboard's model sends through the unit's MIDI entry, as its keys do.
    QObject* keyboard = windowObject(ui, "musicalKeyboardModel");
    ASSERT_NE(keyboard, nullptr);
    const double rate = instance->sampleRate();
    EXPECT_EQ(peakOf(instance->render(4800).audio[0]), 0.0) << "silent before the note";

    for (const int note : {57, 76}) {
        SCOPED_TRACE(note);
        ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOn", Q_ARG(int, note)));
        const Recording held = instance->render(24000);
        EXPECT_NE(held.audio[0][64], 0.0f) << "the note starts with the next run";
        expectPitch(slice(held.audio[0], 2400, 9600), noteFrequency(note), rate);
        ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOff", Q_ARG(int, note)));
        instance->render(48000);
        EXPECT_LT(peakOf(instance->render(4800).audio[0]), 0.001) << "the note off ends it";
    }
}

TEST_F(PluginWindow, TheWindowsNotesReachTheRunWithoutAnAllocationOnTheAudioThread) {
    const auto instance = make(PluginKind::instrument);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(ui.isOpen());
    ASSERT_TRUE(waitForMainView(ui));
    QObject* keyboard = windowObject(ui, "musicalKeyboardModel");
    ASSERT_NE(keyboard, nullptr);
    instance->activate();
    const auto play = [&](uint32_t block) {
        const int note = 48 + static_cast<int>(block % 24);
        ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOn", Q_ARG(int, note)));
        if (block % 3 == 0) {
            ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOff", Q_ARG(int, note)));
        }
    };
    // Warm-up: the engine's vectors reach their reserve.
    for (uint32_t block = 0; block < 20; ++block) {
        play(block);
        instance->run(1000);
    }
    double loudest = 0.0;
    for (uint32_t block = 20; block < 80; ++block) {
        play(block);
        instance->prepareRun(); // the test host's own work allocates; only the plug-in counts
        std::size_t allocations = 0;
        {
            AllocationCounter counter;
            lilv_instance_run(instance->lilvInstance(), 1000);
            allocations = counter.count();
        }
        ASSERT_EQ(allocations, 0u) << "block " << block;
        loudest = std::max(loudest, double(std::abs(instance->audioOutput("out_l")[500])));
    }
    EXPECT_GT(loudest, 0.01) << "the notes were played";
}

TEST_F(PluginWindow, NotesPlayedWhileTheHostRunsNothingAreDroppedOnceFullAndNeverPlayedLate) {
    const auto instance = make(PluginKind::instrument);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(ui.isOpen());
    ASSERT_TRUE(waitForMainView(ui));
    QObject* keyboard = windowObject(ui, "musicalKeyboardModel");
    ASSERT_NE(keyboard, nullptr);
    const std::size_t linesBefore = world.log().lines().size();

    // Not activated: nothing takes the notes, far more than the queue holds.
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOn", Q_ARG(int, 60 + i % 12)));
        ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOff", Q_ARG(int, 60 + i % 12)));
    }
    const std::vector<std::string> lines = world.log().lines();
    ASSERT_EQ(lines.size(), linesBefore + 1) << "the host's log hears of it once";
    EXPECT_NE(lines.back().find("dropped"), std::string::npos) << lines.back();
    expectedLogLines = lines.size();

    instance->activate();
    EXPECT_EQ(peakOf(instance->render(9600).audio[0]), 0.0)
        << "what waited from before the activation is not played";
    ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOn", Q_ARG(int, 69)));
    EXPECT_GT(peakOf(instance->render(4800).audio[0]), 0.01) << "a new note plays";
}

TEST_F(PluginWindow, KeysLetGoWhenTheQueueIsFullStillEndTheirNotes) {
    const auto instance = make(PluginKind::instrument);
    instance->activate();
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(ui.isOpen());
    ASSERT_TRUE(waitForMainView(ui));
    QObject* keyboard = windowObject(ui, "musicalKeyboardModel");
    ASSERT_NE(keyboard, nullptr);
    instance->render(4800);

    // While the host runs nothing: four keys held, another struck far more often than the queue
    // holds, then the four let go, which the full queue cannot take.
    const int held[] = {60, 64, 67, 71};
    for (const int note : held)
        ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOn", Q_ARG(int, note)));
    for (int i = 0; i < 1500; ++i) {
        ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOn", Q_ARG(int, 84)));
        ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOff", Q_ARG(int, 84)));
    }
    for (const int note : held)
        ASSERT_TRUE(QMetaObject::invokeMethod(keyboard, "noteOff", Q_ARG(int, note)));
    expectedLogLines = world.log().lines().size(); // the queue's warning

    EXPECT_GT(peakOf(instance->render(4800).audio[0]), 0.01) << "the held notes play";
    instance->render(3 * 48000);
    EXPECT_LT(peakOf(instance->render(4800).audio[0]), 1e-4) << "and end";
}

// ---- The keyboard in the host's window ---------------------------------------------------------

// X keysyms and the Control modifier's bit.
constexpr uint32_t keyE = 0x65, keyS = 0x73, keyV = 0x76, keyControl = 0xffe3;
constexpr uint16_t controlMask = 0x4;

/// Everything the host's window received until `count` key events have arrived (or 5 s passed).
X11ParentWindow::Received receivedUntil(LV2TestUI& ui, X11ParentWindow& parent, std::size_t count) {
    X11ParentWindow::Received all;
    ui.idleUntil(
        [&] {
            X11ParentWindow::Received now = parent.takeReceived();
            all.keys.insert(all.keys.end(), now.keys.begin(), now.keys.end());
            all.focusRequests += now.focusRequests;
            return all.keys.size() >= count;
        },
        std::chrono::seconds(5));
    return all;
}

/// The window active in its application, as the pointer entering it makes it.
bool becameActive(LV2TestUI& ui) {
    return ui.idleUntil([&] { return ui.quickWindow()->isActive(); }, std::chrono::seconds(5));
}

TEST_F(PluginWindow, KeysOverTheWindowGoOnToTheHostsWindowAndAClickAsksTheHostForNothing) {
    X11UserInput user;
    ASSERT_TRUE(user.isValid()) << "the X server's test extension";
    const auto instance = make(PluginKind::instrument);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(waitForMainView(ui));
    const uint32_t focusBefore = user.inputFocus();

    // The pointer goes over the window and clicks (an XEMBED host would be asked for the keyboard
    // by a window that is not its application's active one), then Ctrl+S is typed.
    user.moveTo(user.screenPosition(ui.widget()) + QPoint(512, 700));
    EXPECT_TRUE(becameActive(ui)) << "the pointer entering makes the window active in Qt";
    user.click();
    ui.idleUntil([] { return false; }, std::chrono::milliseconds(200));
    user.type(keyS, {keyControl});
    const X11ParentWindow::Received received = receivedUntil(ui, parent, 4);

    EXPECT_EQ(received.focusRequests, 0) << "no XEMBED request for the keyboard";
    EXPECT_EQ(user.inputFocus(), focusBefore) << "the window took no keyboard";
    const uint8_t s = user.keycode(keyS);
    const uint8_t control = user.keycode(keyControl);
    ASSERT_EQ(received.keys.size(), 4u) << "Ctrl down, S down and up, Ctrl up reach the host";
    const std::pair<bool, uint8_t> expected[] = {
        {true, control}, {true, s}, {false, s}, {false, control}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(received.keys[i].press, expected[i].first) << i;
        EXPECT_EQ(received.keys[i].keycode, expected[i].second) << i;
        EXPECT_TRUE(received.keys[i].sent) << "forwarded by the plug-in's window";
    }
    EXPECT_TRUE(received.keys[1].state & controlMask) << "with Ctrl held";
}

TEST_F(PluginWindow, WhileATextFieldIsEditedTheWindowHoldsTheKeyboardAndThenGivesItBack) {
    X11UserInput user;
    ASSERT_TRUE(user.isValid()) << "the X server's test extension";
    const auto instance = make(PluginKind::effect);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(waitForMainView(ui));
    // A text field on top of the views, as the window's name and value entries are.
    QQmlComponent component(qmlEngine(mainViewContent(ui)));
    component.setData("import QtQuick\nTextInput { x: 20; y: 20; width: 300; height: 40; z: 1000 }",
                      QUrl());
    auto* field = qobject_cast<QQuickItem*>(component.beginCreate(qmlContext(mainViewContent(ui))));
    ASSERT_NE(field, nullptr) << qPrintable(component.errorString());
    field->setParentItem(ui.quickWindow()->contentItem());
    component.completeCreate();
    const uint32_t focusBefore = user.inputFocus();
    const QPoint origin = user.screenPosition(ui.widget());

    user.moveTo(origin + QPoint(100, 40));
    EXPECT_TRUE(becameActive(ui));
    user.click();
    EXPECT_TRUE(ui.idleUntil([&] { return user.inputFocus() == ui.widget(); }))
        << "editing, the window takes the keyboard";
    // With the pointer away from the window the keys still reach the field, and not the host.
    user.moveTo(QPoint(1270, 1010));
    user.type(keyV);
    user.type(keyE);
    EXPECT_TRUE(ui.idleUntil([&] { return field->property("text").toString() == "ve"; }))
        << "the field holds " << qPrintable(field->property("text").toString());
    EXPECT_TRUE(parent.takeReceived().keys.empty()) << "the host's window heard nothing";

    // The editing ends: the keyboard goes back where it was, and keys over the window go on to
    // the host again.
    field->setFocus(false);
    EXPECT_TRUE(ui.idleUntil([&] { return user.inputFocus() == focusBefore; }))
        << "the keyboard is given back";
    user.moveTo(origin + QPoint(512, 700));
    becameActive(ui);
    user.type(keyS);
    EXPECT_EQ(receivedUntil(ui, parent, 2).keys.size(), 2u);
    EXPECT_EQ(field->property("text").toString(), "ve");
    delete field;
}

TEST_F(PluginWindow, AfterAPresetSearchTheHostGetsItsKeysBackWhicheverWayTheTypingEnds) {
    X11UserInput user;
    ASSERT_TRUE(user.isValid()) << "the X server's test extension";
    const auto instance = make(PluginKind::instrument);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(waitForMainView(ui));
    QObject* mainViewInfo = windowObject(ui, "mainViewInfo");
    ASSERT_NE(mainViewInfo, nullptr);
    ASSERT_TRUE(mainViewInfo->setProperty("isPresetBrowserVisible", true));
    QQuickItem* field = nullptr;
    ASSERT_TRUE(ui.idleUntil([&] {
        field = findItem(mainViewContent(ui), QStringLiteral("searchField"));
        return field != nullptr && field->width() > 0;
    })) << "the browser shows its search field";
    const QPoint origin = user.screenPosition(ui.widget());
    const auto screenPoint = [&](QQuickItem* item, QPointF at) {
        return origin + item->mapToScene(at).toPoint();
    };
    const auto centreOf = [&](QQuickItem* item) {
        return screenPoint(item, {item->width() / 2, item->height() / 2});
    };
    const uint32_t focusBefore = user.inputFocus();
    constexpr uint32_t keyA = 0x61, keyReturn = 0xff0d, keyEscape = 0xff1b;
    struct Case {
        const char* how;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"picking a result",
         [&] {
             // The list follows the search in a later turn: the row is picked once it stays put.
             QQuickItem* result = nullptr;
             QPointF seen(-1, -1);
             int still = 0;
             ASSERT_TRUE(ui.idleUntil([&] {
                 result = nullptr;
                 std::vector<QQuickItem*> names;
                 findItems(mainViewContent(ui), QStringLiteral("presetName"), names);
                 for (QQuickItem* name : names)
                     if (name->property("text") == "Classic Poly") result = name;
                 const QPointF at = result != nullptr ? result->mapToScene({}) : QPointF(-1, -1);
                 still = result != nullptr && at == seen ? still + 1 : 0;
                 seen = at;
                 return still == 3;
             })) << "the search lists Synth - Classic Poly";
             user.moveTo(centreOf(result));
             user.click();
             EXPECT_TRUE(ui.idleUntil([&] {
                 return stateObject(instance->stateText())["presetName"] == "Classic Poly";
             })) << "the result is loaded";
         }},
        {"pressing Return", [&] { user.type(keyReturn); }},
        {"pressing Escape", [&] { user.type(keyEscape); }},
        {"clicking outside the field",
         [&] {
             QQuickItem* grid = findItem(mainViewContent(ui), QStringLiteral("moduleGridSlot"));
             ASSERT_NE(grid, nullptr);
             user.moveTo(screenPoint(grid, {grid->width() - 20, grid->height() - 20}));
             user.click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The user clicks into the field and types: the window holds the keyboard.
        user.moveTo(centreOf(field));
        becameActive(ui);
        user.click();
        ASSERT_TRUE(ui.idleUntil([&] { return user.inputFocus() == ui.widget(); }))
            << "editing, the window takes the keyboard";
        const std::string before = field->property("text").toString().toStdString();
        user.type(keyA);
        ASSERT_TRUE(ui.idleUntil([&] {
            return field->property("text").toString().toStdString() != before;
        })) << "the field takes the typing";

        ASSERT_NO_FATAL_FAILURE(c.end());
        EXPECT_TRUE(
            ui.idleUntil([&] { return user.inputFocus() == focusBefore; }, std::chrono::seconds(5)))
            << "the keyboard goes back to the host";
        // A key over the window reaches the host's, and not the field.
        const std::string typed = field->property("text").toString().toStdString();
        parent.takeReceived();
        user.moveTo(centreOf(field) + QPoint(0, 200));
        becameActive(ui);
        user.type(keyA);
        EXPECT_EQ(receivedUntil(ui, parent, 2).keys.size(), 2u) << "the host hears the key";
        EXPECT_EQ(field->property("text").toString().toStdString(), typed) << "the field does not";
    }
}

TEST_F(PluginWindow, AStateTheHostRestoresShowsInTheOpenWindow) {
    const auto instance = make(PluginKind::midiProcessor);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {true, parent.id()});
    ASSERT_TRUE(ui.isOpen());
    ASSERT_TRUE(waitForMainView(ui));
    QObject* grid = windowObject(ui, "moduleGridViewModel");
    ASSERT_NE(grid, nullptr);
    QJsonObject state = transposerState(stateObject(instance->stateText()), 12.0);
    QJsonArray lanes = state["lanes"].toArray();
    lanes.append(lanes.first());
    state["lanes"] = lanes;
    state["presetName"] = "Two Transposers";
    ASSERT_EQ(instance->restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
    EXPECT_TRUE(ui.idleUntil([&] {
        QObject* shownGrid = windowObject(ui, "moduleGridViewModel");
        return shownGrid != nullptr && shownGrid->property("lanes").toList().size() == 2;
    })) << "the window shows the restored lanes";
}

TEST_F(PluginWindow, WithoutInstanceAccessTheWindowRefusesWithAMessage) {
    const auto instance = make(PluginKind::instrument);
    X11ParentWindow parent;
    LV2TestUI ui(world, *instance, {false, parent.id()});
    EXPECT_FALSE(ui.isOpen());
    EXPECT_TRUE(parent.children().empty());
    const std::vector<std::string> lines = world.log().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("instance-access"), std::string::npos) << lines.front();
    expectedLogLines = 1;
}

} // namespace
} // namespace vemo::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // The windows need a display; the test brings its own, and the plug-in makes the process's
    // Qt application on it (no platform chosen from outside).
    qunsetenv("QT_QPA_PLATFORM");
    vemo::test::XvfbServer display;
    if (!display.isRunning()) {
        std::fprintf(stderr, "No virtual display: %s\n", display.error().c_str());
        return 1;
    }
    qInstallMessageHandler(&vemo::test::recordQtMessage);
    return RUN_ALL_TESTS();
}
