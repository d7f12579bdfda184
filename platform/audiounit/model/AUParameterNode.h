#pragma once

#include "platform/audiounit/model/AUParameterTypes.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vemo {

class AUParameter;
class AUParameterGroup;

/// A parameter or a group of the parameter tree. Nodes are made by the AUParameterTree
/// factories and owned by shared_ptr; a group owns its children, a child refers to its group
/// weakly.
///
/// Implementor callbacks set on a node serve it and every descendant that has none of its own,
/// so one observer and provider on a module's group serve all of its parameters. Install them
/// before the node is handed to anyone else: they are read without a lock from any thread.
///
/// Observers added with a token hear every write to a parameter at or below the node.
class AUParameterNode : public std::enable_shared_from_this<AUParameterNode> {
public:
    /// Takes a written value to wherever the parameter's value lives (a module's kernel).
    using ValueObserver = std::function<void(AUParameter& parameter, AUValue value)>;
    /// Answers a parameter's current value from wherever it lives.
    using ValueProvider = std::function<AUValue(const AUParameter& parameter)>;
    /// The display text of a value (the parameter's current value when none is given).
    using StringFromValueCallback =
        std::function<QString(const AUParameter& parameter, std::optional<AUValue> value)>;
    /// The value a typed text stands for.
    using ValueFromStringCallback =
        std::function<AUValue(const AUParameter& parameter, const QString& text)>;

    virtual ~AUParameterNode();
    AUParameterNode(const AUParameterNode&) = delete;
    AUParameterNode& operator=(const AUParameterNode&) = delete;

    const QString& identifier() const { return ownIdentifier; }
    const QString& displayName() const { return ownDisplayName; }
    /// The identifiers of the enclosing groups and this node joined by "."; the tree itself
    /// adds nothing ("LFO.Targets.Intensity1").
    QString keyPath() const;
    /// The group holding this node, or null.
    std::shared_ptr<AUParameterGroup> parentGroup() const;

    void setImplementorValueObserver(ValueObserver observer);
    void setImplementorValueProvider(ValueProvider provider);
    void setImplementorStringFromValueCallback(StringFromValueCallback callback);
    void setImplementorValueFromStringCallback(ValueFromStringCallback callback);

    /// The callback of this node or of the nearest enclosing group that has one, or null.
    std::shared_ptr<const ValueObserver> implementorValueObserver() const;
    std::shared_ptr<const ValueProvider> implementorValueProvider() const;
    std::shared_ptr<const StringFromValueCallback> implementorStringFromValueCallback() const;
    std::shared_ptr<const ValueFromStringCallback> implementorValueFromStringCallback() const;

    /// Any thread. The observer runs on the thread of each write.
    AUParameterObserverToken tokenByAddingParameterObserver(AUParameterObserver observer);
    AUParameterObserverToken
    tokenByAddingParameterAutomationObserver(AUParameterAutomationObserver observer);
    /// Any thread; an unknown token is ignored.
    void removeParameterObserver(AUParameterObserverToken token);

protected:
    AUParameterNode(QString identifier, QString displayName);

    /// Tells this node's observers and those of every enclosing group, all but the originator's.
    void notifyObservers(const AUParameterAutomationEvent& event,
                         AUParameterObserverToken originator) const;
    /// The tree is the root of key paths and contributes no identifier.
    virtual bool isTreeRoot() const { return false; }

private:
    friend class AUParameterGroup;

    struct ObserverEntry {
        AUParameterObserverToken token;
        std::shared_ptr<const AUParameterObserver> plain;
        std::shared_ptr<const AUParameterAutomationObserver> automation;
    };

    template <class F>
    std::shared_ptr<const F> inherited(std::shared_ptr<const F> AUParameterNode::*field) const;
    AUParameterObserverToken addObserver(ObserverEntry entry);

    const QString ownIdentifier;
    const QString ownDisplayName;
    std::weak_ptr<AUParameterGroup> parent;

    std::shared_ptr<const ValueObserver> valueObserver;
    std::shared_ptr<const ValueProvider> valueProvider;
    std::shared_ptr<const StringFromValueCallback> stringFromValue;
    std::shared_ptr<const ValueFromStringCallback> valueFromString;

    mutable std::mutex observersMutex;
    std::vector<ObserverEntry> observers;
};

} // namespace vemo
