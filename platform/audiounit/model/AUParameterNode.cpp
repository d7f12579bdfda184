/*
 * Gives each tree node its identity, its key path, inherited implementor callbacks and an observer
 * list. Callbacks are stored as shared pointers and found by walking parent links, so a lookup
 * returns the nearest one set. Observers get process-wide tokens from one counter. A notification
 * gathers the listeners of the node and of every enclosing group under each node's own lock, then
 * calls them unlocked.
 */
#include "platform/audiounit/model/AUParameterNode.h"

#include "platform/audiounit/model/AUParameterGroup.h"

#include <atomic>
#include <utility>

namespace vemo {

namespace {
// Starts at 1 so noParameterObserverToken is never handed out; relaxed order is enough because
// only uniqueness counts.
std::atomic<AUParameterObserverToken> nextObserverToken{1};
} // namespace

AUParameterNode::AUParameterNode(QString identifier, QString displayName)
    : ownIdentifier(std::move(identifier)), ownDisplayName(std::move(displayName)) {}

AUParameterNode::~AUParameterNode() = default;

// Prepends ancestor identifiers up to the tree root: Intensity1 under Targets under LFO gives
// LFO.Targets.Intensity1. A node outside any tree keeps every ancestor's identifier, and a node
// with no group yields its own identifier alone.
QString AUParameterNode::keyPath() const {
    QString path = ownIdentifier;
    for (auto group = parentGroup(); group && !group->isTreeRoot(); group = group->parentGroup())
        path.prepend(group->identifier() + QLatin1Char('.'));
    return path;
}

std::shared_ptr<AUParameterGroup> AUParameterNode::parentGroup() const {
    return parent.lock();
}

void AUParameterNode::setImplementorValueObserver(ValueObserver observer) {
    // An empty function is stored as null, so inherited() moves on to the enclosing group instead
    // of stopping here.
    valueObserver = observer ? std::make_shared<const ValueObserver>(std::move(observer)) : nullptr;
}

void AUParameterNode::setImplementorValueProvider(ValueProvider provider) {
    valueProvider = provider ? std::make_shared<const ValueProvider>(std::move(provider)) : nullptr;
}

void AUParameterNode::setImplementorStringFromValueCallback(StringFromValueCallback callback) {
    stringFromValue =
        callback ? std::make_shared<const StringFromValueCallback>(std::move(callback)) : nullptr;
}

void AUParameterNode::setImplementorValueFromStringCallback(ValueFromStringCallback callback) {
    valueFromString =
        callback ? std::make_shared<const ValueFromStringCallback>(std::move(callback)) : nullptr;
}

// Returns the first non-null field from this node outward. The returned shared_ptr keeps the
// callback alive for the caller even if the node later stores another.
template <class F>
std::shared_ptr<const F>
AUParameterNode::inherited(std::shared_ptr<const F> AUParameterNode::*field) const {
    if (this->*field) return this->*field;
    for (auto group = parentGroup(); group; group = group->parentGroup())
        if (group.get()->*field) return group.get()->*field;
    return nullptr;
}

std::shared_ptr<const AUParameterNode::ValueObserver>
AUParameterNode::implementorValueObserver() const {
    return inherited(&AUParameterNode::valueObserver);
}

std::shared_ptr<const AUParameterNode::ValueProvider>
AUParameterNode::implementorValueProvider() const {
    return inherited(&AUParameterNode::valueProvider);
}

std::shared_ptr<const AUParameterNode::StringFromValueCallback>
AUParameterNode::implementorStringFromValueCallback() const {
    return inherited(&AUParameterNode::stringFromValue);
}

std::shared_ptr<const AUParameterNode::ValueFromStringCallback>
AUParameterNode::implementorValueFromStringCallback() const {
    return inherited(&AUParameterNode::valueFromString);
}

AUParameterObserverToken AUParameterNode::addObserver(ObserverEntry entry) {
    entry.token = nextObserverToken.fetch_add(1, std::memory_order_relaxed);
    const std::lock_guard lock(observersMutex);
    observers.push_back(std::move(entry));
    return observers.back().token;
}

AUParameterObserverToken
AUParameterNode::tokenByAddingParameterObserver(AUParameterObserver observer) {
    // An empty observer is not stored and gets token 0, which removeParameterObserver then matches
    // to nothing.
    if (!observer) return noParameterObserverToken;
    return addObserver({0, std::make_shared<const AUParameterObserver>(std::move(observer)), {}});
}

AUParameterObserverToken
AUParameterNode::tokenByAddingParameterAutomationObserver(AUParameterAutomationObserver observer) {
    if (!observer) return noParameterObserverToken;
    return addObserver(
        {0, {}, std::make_shared<const AUParameterAutomationObserver>(std::move(observer))});
}

void AUParameterNode::removeParameterObserver(AUParameterObserverToken token) {
    const std::lock_guard lock(observersMutex);
    // Tokens are unique, so at most one entry is removed.
    std::erase_if(observers, [token](const ObserverEntry& e) { return e.token == token; });
}

void AUParameterNode::notifyObservers(const AUParameterAutomationEvent& event,
                                      AUParameterObserverToken originator) const {
    // Copied under each node's lock and called outside it, so an observer may add or remove
    // observers (itself included) without deadlock.
    std::vector<ObserverEntry> listeners;
    auto collect = [&](const AUParameterNode& node) {
        const std::lock_guard lock(node.observersMutex);
        for (const ObserverEntry& e : node.observers)
            if (e.token != originator) listeners.push_back(e); // no token is 0
    };
    collect(*this);
    // Call order is this node's observers first, then each enclosing group's, nearest first.
    for (auto group = parentGroup(); group; group = group->parentGroup()) collect(*group);
    for (const ObserverEntry& e : listeners) {
        // Each entry holds exactly one of the two callbacks, set by whichever adding method made
        // it.
        if (e.plain) (*e.plain)(event.address, event.value);
        if (e.automation) (*e.automation)(event);
    }
}

} // namespace vemo
