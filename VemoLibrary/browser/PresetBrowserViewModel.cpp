/*
 * Turns the preset store into what the selector and browser views read, and turns the views' taps
 * into store calls. The store's update and error signals arrive queued; storeDidUpdate sends
 * changed for every reader, and selectedPresetPathChanged only when the selection moved away from
 * announcedPath. Each operation runs its store call through perform, which sends any thrown
 * failure to the error alert and returns whether the call succeeded. Queries rebuild QVariant maps
 * from the store plus local state: the search text, the pending name-entry request and the
 * collapse flag. Row actions arrive as raw group values and action numbers, and destructive ones
 * wait on the confirmation dialog.
 */
#include "VemoLibrary/browser/PresetBrowserViewModel.h"

#include "VemoLibrary/presets/PresetManager.h"
#include "VemoLibrary/settings/AppReview.h"
#include "VemoLibrary/theme/Animation.h"
#include "VemoLibrary/theme/MainViewInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>

#include <exception>
#include <stdexcept>

namespace vemo {

namespace {

// Curly quotation marks that wrap a group's or preset's name in the confirmation titles below.
const QString lq = QStringLiteral("\u201C");
const QString rq = QStringLiteral("\u201D");

// Every caller does nothing when the raw value doesn't parse: it returns early or returns an empty
// list.
std::optional<PresetGroup> groupOf(const QStringList& rawValue) {
    return PresetGroup::fromRawValue(rawValue);
}

// Accepts only positions in allPresetBrowserActions, which match the enum's values; e.g. 5 gives
// deletePreset, while -1 or 13 give nullopt, and the perform...Action methods then return early.
std::optional<PresetBrowserAction> actionOf(int value) {
    if (value < 0 || value >= static_cast<int>(allPresetBrowserActions().size()))
        return std::nullopt;
    return static_cast<PresetBrowserAction>(value);
}

/// A file name in `folder` that nothing holds yet: the name itself, else "<stem> 2.<suffix>",
/// "<stem> 3.<suffix>"...
QString freeFileName(const QDir& folder, const QString& fileName) {
    // A free name is kept unchanged; numbering starts only on a clash.
    if (!folder.exists(fileName)) return fileName;
    const QFileInfo info(fileName);
    // completeBaseName keeps every dot but the last, so "a.b.vemo" gives stem "a.b" and suffix
    // ".vemo"; a name without a suffix gets no trailing dot.
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // Counts up from 2 until the folder has no such entry; e.g. with "Pad.vemo" and "Pad 2.vemo"
    // taken, the result is "Pad 3.vemo".
    for (int number = 2;; ++number) {
        const QString candidate = stem + u' ' + QString::number(number) + suffix;
        if (!folder.exists(candidate)) return candidate;
    }
}

} // namespace

// store shares ownership of the PresetManager for this object's whole life; alert is owned here
// and handed out as errorAlert.
PresetBrowserViewModel::PresetBrowserViewModel(std::shared_ptr<PresetManager> presetManager,
                                               QObject* parent)
    : QObject(parent), store(std::move(presetManager)),
      alert(std::make_unique<ErrorAlertModifier>()) {
    Q_ASSERT(store);
    PresetPublisher& publisher = store->publisher();
    // Both arrive in a later turn of the main loop, also when sent from the main thread: an
    // operation's own notices never interrupt it.
    connect(&publisher, &PresetPublisher::updateSubject, this,
            &PresetBrowserViewModel::storeDidUpdate, Qt::QueuedConnection);
    // Starting from the current selection makes storeDidUpdate report only a later change of
    // selection, not the one already in place.
    announcedPath = store->selectedPresetPath();
    connect(
        &publisher, &PresetPublisher::errorSubject, this,
        [this](const VemoError& error) { setError(error); }, Qt::QueuedConnection);
    // The subject holds its latest value, which a new subscriber hears at once.
    if (publisher.error()) setError(*publisher.error());
}

PresetBrowserViewModel::~PresetBrowserViewModel() = default;

// The store call runs synchronously. A VemoError is shown as it is, and any other std::exception
// is wrapped by VemoError::unexpectedError. Either way false is returned, so callers skip
// follow-ups such as a review request or selecting a new group.
template <class F> bool PresetBrowserViewModel::perform(F&& operation) {
    try {
        std::forward<F>(operation)();
        return true;
    } catch (const VemoError& error) {
        setError(error);
    } catch (const std::exception& error) {
        setError(VemoError::unexpectedError(error));
    }
    return false;
}

// Every store update refreshes all readers of changed. When the selection differs, announcedPath
// takes the new value first, so a later update with the same selection stays silent.
void PresetBrowserViewModel::storeDidUpdate() {
    Q_EMIT changed();
    if (store->selectedPresetPath() == announcedPath) return;
    announcedPath = store->selectedPresetPath();
    Q_EMIT selectedPresetPathChanged();
}

// ---- State written by the views.

void PresetBrowserViewModel::setTextInputModel(std::optional<TextInputModel> textInputModel) {
    // Every request is announced, also one equal to the pending one: the entry opens again.
    request = std::move(textInputModel);
    Q_EMIT textInputModelChanged();
    // The rows show a rename entry by the request.
    Q_EMIT changed();
}

// Both save actions open the same entry in the selector; only the action recorded in the request
// tells them apart.
bool PresetBrowserViewModel::isSaveEntryRequested() const {
    return request && (request->action == PresetBrowserAction::savePreset ||
                       request->action == PresetBrowserAction::saveAndExportPreset);
}

bool PresetBrowserViewModel::isCreateGroupEntryRequested() const {
    return request && request->action == PresetBrowserAction::createGroup;
}

bool PresetBrowserViewModel::isSearchRequested() const {
    return request && request->action == PresetBrowserAction::presetSearch;
}

// Forwards to the alert, which holds the error; error() reads it back from there.
void PresetBrowserViewModel::setError(std::optional<VemoError> error) {
    alert->setError(std::move(error));
}

// Replacing the whole importer state always notifies. The presented-flag setters below notify only
// on a real change, so a view writing back the same value sends no signal.
void PresetBrowserViewModel::setImporter(Importer importer) {
    importState = std::move(importer);
    Q_EMIT importerChanged();
}

void PresetBrowserViewModel::setImporterPresented(bool presented) {
    if (importState.isPresented == presented) return;
    importState.isPresented = presented;
    Q_EMIT importerChanged();
}

void PresetBrowserViewModel::setExporterPresented(bool presented) {
    if (exportState.isPresented == presented) return;
    exportState.isPresented = presented;
    Q_EMIT exporterChanged();
}

// Export copies are kept as local paths; the file mover gets them as file URLs.
QList<QUrl> PresetBrowserViewModel::exporterUrls() const {
    QList<QUrl> urls;
    for (const QString& file : exportState.urls) urls.append(QUrl::fromLocalFile(file));
    return urls;
}

// Stores the copies and opens the mover in one step, with a single exporterChanged.
void PresetBrowserViewModel::presentExporter(QStringList urls) {
    exportState = {std::move(urls), true};
    Q_EMIT exporterChanged();
}

// A count rather than a flag: a row rebuilding its entry may report the new entry shown before the
// old one hidden, e.g. 1→2→1, and isNameEntryShown stays true throughout with no signal.
void PresetBrowserViewModel::noteEntryShown(bool shown) {
    const bool wasShown = isNameEntryShown();
    shownEntries += shown ? 1 : -1;
    if (isNameEntryShown() != wasShown) Q_EMIT nameEntryShownChanged();
}

void PresetBrowserViewModel::setSearchText(const QString& text) {
    if (search == text) return;
    // changed follows too, because groups() filters rows and drops groups by this text.
    search = text;
    Q_EMIT searchTextChanged();
    Q_EMIT changed();
}

// The page is deleted later from the event loop, not at once; clearing helpPage now makes help()
// report null immediately.
void PresetBrowserViewModel::dismissHelp() {
    if (!helpPage) return;
    helpPage->deleteLater();
    helpPage = nullptr;
    Q_EMIT helpChanged();
}

// With no request the result is an empty QVariant. The action travels as its number, the same form
// performGroupAction and performPresetAction accept.
QVariant PresetBrowserViewModel::textInputModelVariant() const {
    if (!request) return {};
    return QVariantMap{
        {QStringLiteral("action"), static_cast<int>(request->action)},
        {QStringLiteral("initialText"), request->initialText},
        {QStringLiteral("group"), request->group.rawValue()},
    };
}

// ---- Queries.

QStringList PresetBrowserViewModel::presets(const PresetGroup& group) const {
    QStringList names;
    const PresetManager::PresetList* list = store->presetNames(group);
    // A group the store doesn't list yields an empty list. The filter is a case-insensitive
    // substring match, so "pad" keeps "Warm Pad".
    if (list == nullptr) return names;
    for (const auto& [name, file] : *list)
        if (search.isEmpty() || name.contains(search, Qt::CaseInsensitive)) names.append(name);
    return names;
}

// False when the store has no last preset; selectNextPreset uses this to stop at the end.
bool PresetBrowserViewModel::isLastPresetSelected() const {
    const auto& last = store->lastPresetPath();
    return last && *last == store->selectedPresetPath();
}

QStringList PresetBrowserViewModel::presetContentTypes() {
    return {presetMimeType()};
}

QStringList PresetBrowserViewModel::presetNameFilters() {
    return {QStringLiteral("Vemo Presets (*.vemo)")};
}

QString PresetBrowserViewModel::selectedPresetName() const {
    return store->selectedPresetPath().name();
}

QVariantList PresetBrowserViewModel::starterPresets() const {
    QVariantList entries;
    // Only the starter named exactly "Init" gets the "doc" symbol; every other starter gets
    // "doc.text".
    for (const auto& [name, file] : store->starterPresets())
        entries.append(QVariantMap{
            {QStringLiteral("name"), name},
            {QStringLiteral("symbol"),
             name == QStringLiteral("Init") ? QStringLiteral("doc") : QStringLiteral("doc.text")},
        });
    return entries;
}

// Only the selected group can be open, and no group is open while allGroupsCollapsed is set.
bool PresetBrowserViewModel::isGroupOpen(const PresetGroup& group) const {
    return group == store->selectedGroup() && !allGroupsCollapsed;
}

bool PresetBrowserViewModel::isRenamingGroup(const PresetGroup& group) const {
    return request && request->action == PresetBrowserAction::renameGroup &&
           request->group == group;
}

bool PresetBrowserViewModel::isRenamingPreset(const PresetGroup& group, const QString& name) const {
    return request && request->action == PresetBrowserAction::renamePreset &&
           request->group == group && request->initialText == name;
}

QVariantList PresetBrowserViewModel::groups() const {
    // The list order is User first, then custom groups, then factory groups, each in the store's
    // order.
    std::vector<PresetGroup> shown{PresetGroup::user()};
    shown.insert(shown.end(), store->customGroups().begin(), store->customGroups().end());
    shown.insert(shown.end(), store->factoryGroups().begin(), store->factoryGroups().end());

    const PresetGroup selected = store->selectedGroup();
    const PresetPath& selectedPath = store->selectedPresetPath();
    const bool searching = isSearching();
    // Taken from the selected group's unfiltered list; only the open group, which is always the
    // selected one, uses it.
    const bool selectedHasPresets = !store->selectedGroupPresetNames().isEmpty();

    QVariantList entries;
    for (const PresetGroup& group : shown) {
        const QStringList names = presets(group);
        // While searching a group without a match leaves the list.
        if (searching && names.isEmpty()) continue;
        const bool open = isGroupOpen(group);
        QVariantList rows;
        // Rows are built for the open group, and for every remaining group while searching, so
        // matches in closed groups still show.
        if (open || searching) {
            for (qsizetype i = 0; i < names.size(); ++i) {
                const QString& name = names[i];
                rows.append(QVariantMap{
                    {QStringLiteral("name"), name},
                    {QStringLiteral("isSelected"),
                     selectedPath == PresetPath::grouped(group, name)},
                    {QStringLiteral("isLast"), i == names.size() - 1},
                    {QStringLiteral("isRenaming"), isRenamingPreset(group, name)},
                });
            }
        }
        // While searching, every shown group hides its separator; otherwise only the open group
        // does, and only when its unfiltered list is not empty.
        const bool separatorHidden = (open && selectedHasPresets) || searching;
        // Factory groups, and every group during a search, get no actions menu; during a search
        // the chevron has opacity 0 because rows show whatever the open state.
        entries.append(QVariantMap{
            {QStringLiteral("group"), group.rawValue()},
            {QStringLiteral("name"), group.displayName()},
            {QStringLiteral("isOpen"), open},
            {QStringLiteral("isSelected"), group == selected},
            {QStringLiteral("isRenaming"), isRenamingGroup(group)},
            {QStringLiteral("hasActionsMenu"), !group.isFactory() && !searching},
            {QStringLiteral("chevronOpacity"), searching ? 0.0 : 1.0},
            {QStringLiteral("isSeparatorHidden"), separatorHidden},
            {QStringLiteral("presets"), rows},
        });
    }
    return entries;
}

QVariantMap PresetBrowserViewModel::scrollTargets() const {
    const QString& name = store->selectedPresetPath().name();
    int headerGroup = -1;
    int presetGroup = -1;
    int presetIndex = -1;
    // The same groups() output the list draws, so the indices match its rows, including groups
    // dropped by a search.
    const QVariantList shown = groups();
    for (int g = 0; g < shown.size(); ++g) {
        const QVariantMap group = shown[g].toMap();
        const bool isSelected = group.value(QStringLiteral("isSelected")).toBool();
        if (isSelected) headerGroup = g;
        // Names repeat across groups: the selected group's row wins.
        if (presetGroup >= 0 && !isSelected) continue;
        // E.g. "Bass" in User at index 0 and in the selected group at index 1: User's row is taken
        // first, and then the selected group's row replaces it. Once a row is found in the
        // selected group, later groups are skipped.
        const QVariantList rows = group.value(QStringLiteral("presets")).toList();
        for (int p = 0; p < rows.size(); ++p) {
            if (rows[p].toMap().value(QStringLiteral("name")).toString() != name) continue;
            presetGroup = g;
            presetIndex = p;
            break;
        }
    }
    return {{QStringLiteral("headerGroup"), headerGroup},
            {QStringLiteral("presetGroup"), presetGroup},
            {QStringLiteral("presetIndex"), presetIndex}};
}

// Only the item's top and bottom edges are compared with the view. E.g. contentY 100, viewHeight
// 300, item at 420 with height 40: 460 is past 400, so the result is 160; an item above the view
// gives its own y.
double PresetBrowserViewModel::containOffset(double contentY, double viewHeight, double itemY,
                                             double itemHeight) {
    if (itemY < contentY) return itemY;
    if (itemY + itemHeight > contentY + viewHeight) return itemY + itemHeight - viewHeight;
    return contentY;
}

std::vector<PresetBrowserAction>
PresetBrowserViewModel::groupActions(const PresetGroup& group) const {
    using A = PresetBrowserAction;
    if (group.isFactory()) return {};
    // A group that is not selected may not be listed yet: it is taken to have presets.
    const bool hasPresets =
        group != store->selectedGroup() || !store->selectedGroupPresetNames().isEmpty();
    // Order: Import, then Export, then Rename, with the deleting action last; e.g. the selected
    // User group with no presets gives Import and Empty User.
    std::vector<A> actions{A::importGroup};
    if (hasPresets) actions.push_back(A::exportGroup);
    if (!group.isUser()) actions.push_back(A::renameGroup);
    actions.push_back(group.isUser() ? A::emptyUserGroup : A::deleteGroup);
    return actions;
}

std::vector<PresetBrowserAction> PresetBrowserViewModel::presetActions(const PresetGroup& group,
                                                                       PresetActionType type) {
    using A = PresetBrowserAction;
    // By the row's own group: during a search rows of other groups are listed, and a factory
    // preset never offers Rename or Delete.
    if (group.isFactory())
        return type == PresetActionType::menu ? std::vector<A>{A::factoryPreset} : std::vector<A>{};
    if (type == PresetActionType::menu) return {A::exportPreset, A::renamePreset, A::deletePreset};
    return {A::deletePreset, A::renamePreset, A::exportPreset};
}

// isEnabled is false only for Factory Preset, the one entry of a factory preset's menu, so that
// menu offers nothing to run.
QVariantList
PresetBrowserViewModel::actionEntries(const std::vector<PresetBrowserAction>& actions) {
    QVariantList entries;
    for (const PresetBrowserAction action : actions)
        entries.append(QVariantMap{
            {QStringLiteral("action"), static_cast<int>(action)},
            {QStringLiteral("title"), presetBrowserActionTitle(action)},
            {QStringLiteral("symbol"), presetBrowserActionSymbol(action)},
            {QStringLiteral("isDestructive"), isDestructivePresetBrowserAction(action)},
            {QStringLiteral("isEnabled"), action != PresetBrowserAction::factoryPreset},
        });
    return entries;
}

QVariantList PresetBrowserViewModel::groupActionEntries(const QStringList& group) const {
    const auto parsed = groupOf(group);
    // A group that fails to parse, or a factory group, gets no menu at all, not even Create Group.
    if (!parsed || parsed->isFactory()) return {};
    QVariantList entries = actionEntries(groupActions(*parsed));
    // "Create Group" closes the menu in a section of its own.
    QVariantMap create = actionEntries({PresetBrowserAction::createGroup}).first().toMap();
    create.insert(QStringLiteral("isSectionStart"), true);
    entries.append(create);
    return entries;
}

QVariantList PresetBrowserViewModel::presetActionEntries(const QStringList& group,
                                                         bool swipe) const {
    const auto parsed = groupOf(group);
    return parsed ? actionEntries(presetActions(*parsed, swipe ? PresetActionType::swipe
                                                               : PresetActionType::menu))
                  : QVariantList{};
}

// ---- Operations.

void PresetBrowserViewModel::requestReviewLater() {
    // The lambda captures nothing, so the queued review request runs on the application object
    // even if this model is gone by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { AppReview::requestReview(); }, Qt::QueuedConnection);
}

void PresetBrowserViewModel::savePreset(const QString& name) {
    // Only a successful save asks for a review.
    if (perform([&] { store->savePreset(name); })) requestReviewLater();
}

void PresetBrowserViewModel::saveAndExportPreset(const QString& name) {
    // A failed export leaves the saved preset; the review follows the file mover.
    perform([&] {
        store->savePreset(name);
        // The preset exported is the selection as it stands after savePreset returns; if the save
        // throws, nothing is exported.
        presentExporter({store->exportPreset(store->selectedPresetPath())});
    });
}

void PresetBrowserViewModel::exportPreset(const PresetPath& path) {
    perform([&] { presentExporter({store->exportPreset(path)}); });
}

void PresetBrowserViewModel::exportGroup(const PresetGroup& group) {
    perform([&] { presentExporter(store->presetURLsForExport(group)); });
}

void PresetBrowserViewModel::renamePreset(const PresetPath& path, const QString& name) {
    perform([&] { store->renamePreset(path, name); });
}

void PresetBrowserViewModel::deletePreset(const PresetPath& path) {
    perform([&] { store->deletePreset(path); });
}

void PresetBrowserViewModel::selectPreset(const PresetPath& path) {
    perform([&] { store->loadPreset(path); });
}

void PresetBrowserViewModel::createGroup(const QString& name) {
    // Only a group that was created is selected; a failure while selecting it goes to the alert as
    // well.
    if (perform([&] { store->createGroup(name); })) selectGroup(PresetGroup::custom(name));
}

void PresetBrowserViewModel::renameGroup(const PresetGroup& group, const QString& name) {
    perform([&] { store->renameGroup(group, name); });
}

void PresetBrowserViewModel::deleteGroup(const PresetGroup& group) {
    perform([&] { store->deleteGroup(group); });
}

void PresetBrowserViewModel::selectGroup(const PresetGroup& group) {
    perform([&] { store->selectGroupWatchingFolder(group); });
}

void PresetBrowserViewModel::importPreset(const QString& file) {
    perform([&] { store->importPresetFile(file); });
}

void PresetBrowserViewModel::importPresets(const QStringList& files, const PresetGroup& group) {
    perform([&] { store->importPresets(files, group); });
}

void PresetBrowserViewModel::selectPreviousPreset() {
    perform([&] { store->loadPreviousPreset(); });
}

void PresetBrowserViewModel::selectNextPreset() {
    // At the last preset this returns without calling the store.
    if (isLastPresetSelected()) return;
    perform([&] { store->loadNextPreset(); });
}

void PresetBrowserViewModel::selectRandomPreset() {
    perform([&] { store->loadRandomPreset(); });
}

HelpDocument PresetBrowserViewModel::presetManagementHelp() {
    return HelpDocument{
        QStringLiteral("Preset Management Help"),
        QStringLiteral("Preset management has two parts: the Preset Selector in the toolbar and "
                       "the Preset Browser beside the lanes."),
        {
            {QStringLiteral("Preset Selector"),
             QStringLiteral(
                 "The selector shows the name of the selected preset. Click the name to open "
                 "the actions menu: save the current sound as a preset, save and export it, "
                 "search presets or load a starter preset. The left and right arrow buttons "
                 "load the previous and the next preset. In \u201CRandom in Group\u201D mode "
                 "the arrows turn into dice, and each click loads a random preset of the "
                 "selected group.")},
            {QStringLiteral("Preset Browser"),
             QStringLiteral(
                 "The disclosure button at the left of the selector shows and hides the "
                 "browser. The browser lists groups of presets of three kinds: User, custom "
                 "and factory. Custom groups hold your own presets and those of other authors. "
                 "Presets are saved or imported into the User group or a custom group. Unlike "
                 "the User and factory groups, custom groups are not visible to the host. A "
                 "group's actions open from its \u2026 button; a preset's actions open with a "
                 "right click or a long press on its name, or by swiping it to the left.")},
        },
        std::nullopt,
    };
}

// A previous page is released before the new one takes its place; the new page is a child of this
// model, so it goes with the model at the latest.
void PresetBrowserViewModel::showHelp() {
    if (helpPage) helpPage->deleteLater();
    helpPage = new DocumentHelpViewModel(presetManagementHelp(), this);
    Q_EMIT helpChanged();
}

// ---- What the views forward.

void PresetBrowserViewModel::requestSave(bool andExport) {
    // The entry starts with the selected preset's name and records the group selected at the time
    // of the request.
    setTextInputModel(TextInputModel{andExport ? PresetBrowserAction::saveAndExportPreset
                                               : PresetBrowserAction::savePreset,
                                     store->selectedPresetPath().name(), store->selectedGroup()});
}

void PresetBrowserViewModel::requestPresetSearch(MainViewInfo* mainViewInfo) {
    setTextInputModel(
        TextInputModel{PresetBrowserAction::presetSearch, QString(), store->selectedGroup()});
    // With a null mainViewInfo only the request is made, and the browser's visibility is left as
    // it is.
    if (mainViewInfo != nullptr)
        mainViewInfo->setPresetBrowserVisible(true, Animation::defaultAnimation());
}

void PresetBrowserViewModel::requestCreateGroup() {
    setTextInputModel(
        TextInputModel{PresetBrowserAction::createGroup, QString(), store->selectedGroup()});
}

void PresetBrowserViewModel::consumeSearchRequest() {
    // Only a search request is cleared; a save, rename or create request made since then stays
    // pending.
    if (isSearchRequested()) setTextInputModel(std::nullopt);
}

void PresetBrowserViewModel::selectStarterPreset(const QString& name) {
    selectPreset(PresetPath::starterPreset(name));
}

void PresetBrowserViewModel::selectGroupedPreset(const QStringList& group, const QString& name) {
    // A group that doesn't parse is ignored without an error.
    if (const auto parsed = groupOf(group)) selectPreset(PresetPath::grouped(*parsed, name));
}

void PresetBrowserViewModel::toggleGroup(const QStringList& rawValue) {
    const auto group = groupOf(rawValue);
    if (!group) return;
    // E.g. tapping the open group sets the flag; tapping it again, or tapping any other group,
    // selects that group and clears the flag.
    if (*group != store->selectedGroup() || allGroupsCollapsed) {
        selectGroup(*group);
        allGroupsCollapsed = false;
    } else {
        allGroupsCollapsed = true;
    }
    // Sent by hand because the collapse flag isn't announced; the update from selectGroup arrives
    // later, queued.
    sendChangeNotice();
}

void PresetBrowserViewModel::performGroupAction(const QStringList& rawValue, int action) {
    const auto group = groupOf(rawValue);
    const auto parsed = actionOf(action);
    // Unknown groups and numbers out of range do nothing; preset actions fall through to the
    // default branch.
    if (!group || !parsed) return;
    using A = PresetBrowserAction;
    // The confirmation callback may run after this model is gone; the QPointer is then null and
    // the callback does nothing.
    const QPointer<PresetBrowserViewModel> self(this);
    switch (*parsed) {
    case A::importGroup:
        // This only opens the file picker for this group; the files arrive in importerFinished.
        setImporter({*group, true});
        break;
    case A::exportGroup:
        exportGroup(*group);
        break;
    case A::renameGroup:
        // The rename entry starts with the display name, and isRenamingGroup then matches this
        // group's header.
        setTextInputModel(TextInputModel{A::renameGroup, group->displayName(), *group});
        break;
    case A::emptyUserGroup:
    case A::deleteGroup:
        // Without a confirmation dialog, destructive actions do nothing.
        if (!confirmation) break;
        // Emptying User and deleting a group both end in deleteGroup; only the dialog's title
        // differs. The group is captured by value.
        confirmation->setData(ConfirmationDialogData{
            *parsed == A::emptyUserGroup
                ? QStringLiteral("Delete All Presets in User")
                : QStringLiteral("Delete Group ") + lq + group->displayName() + rq +
                      QStringLiteral(" and All Containing Presets"),
            QStringLiteral("Delete All"), [self, target = *group](bool confirmed) {
                if (confirmed && self) self->deleteGroup(target);
            }});
        break;
    case A::createGroup:
        requestCreateGroup();
        break;
    default:
        break;
    }
}

void PresetBrowserViewModel::performPresetAction(const QStringList& rawValue, const QString& name,
                                                 int action) {
    const auto group = groupOf(rawValue);
    const auto parsed = actionOf(action);
    // Factory groups take no preset actions here, matching the empty or disabled lists
    // presetActions gives them.
    if (!group || !parsed || group->isFactory()) return;
    const PresetPath path = PresetPath::grouped(*group, name);
    using A = PresetBrowserAction;
    const QPointer<PresetBrowserViewModel> self(this);
    switch (*parsed) {
    case A::exportPreset:
        exportPreset(path);
        break;
    case A::renamePreset:
        // isRenamingPreset compares each row's group and name with this request to pick the one
        // row that shows the entry.
        setTextInputModel(TextInputModel{A::renamePreset, name, *group});
        break;
    case A::deletePreset:
        if (!confirmation) break;
        confirmation->setData(
            ConfirmationDialogData{QStringLiteral("Delete Preset ") + lq + name + rq,
                                   QStringLiteral("Delete"), [self, path](bool confirmed) {
                                       if (confirmed && self) self->deletePreset(path);
                                   }});
        break;
    default:
        break;
    }
}

void PresetBrowserViewModel::importerFinished(const QList<QUrl>& files) {
    QStringList paths;
    for (const QUrl& file : files)
        paths.append(file.isLocalFile() ? file.toLocalFile() : file.toString());
    // The target group is copied before the importer closes. An empty pick ends here with nothing
    // selected or imported.
    const PresetGroup group = importState.group;
    setImporterPresented(false);
    if (paths.isEmpty()) return;
    // The import runs after selectGroup even when the selection fails; each failure goes to the
    // alert.
    selectGroup(group);
    importPresets(paths, group);
}

void PresetBrowserViewModel::importerFailed(const QString& description) {
    setImporterPresented(false);
    // The picker's message becomes the text of a runtime_error, reported as a preset import
    // failure.
    setError(VemoError::presetImportFailed(std::runtime_error(description.toStdString())));
}

void PresetBrowserViewModel::exporterFinished(const QUrl& folder) {
    // The mover closes first, so every failure below still leaves it dismissed.
    setExporterPresented(false);
    const QDir target(folder.isLocalFile() ? folder.toLocalFile() : folder.toString());
    if (!target.exists()) {
        exporterFailed(QStringLiteral("The folder %1 doesn\u2019t exist.").arg(target.path()));
        return;
    }
    // Each copy gets a free name, so no existing file is replaced. The first failed copy stops the
    // loop, leaves earlier copies in place and skips the review.
    for (const QString& file : exportState.urls) {
        const QString name = freeFileName(target, QFileInfo(file).fileName());
        if (!QFile::copy(file, target.filePath(name))) {
            exporterFailed(
                QStringLiteral("%1 couldn\u2019t be copied to %2.").arg(name, target.path()));
            return;
        }
    }
    // A review is requested only when every copy succeeded.
    requestReviewLater();
}

void PresetBrowserViewModel::exporterFailed(const QString& description) {
    setExporterPresented(false);
    // The mover's message becomes the text of a runtime_error, reported as a preset export
    // failure.
    setError(VemoError::presetExportFailed(std::runtime_error(description.toStdString())));
}

} // namespace vemo
