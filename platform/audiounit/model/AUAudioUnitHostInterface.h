#pragma once

#include "platform/audiounit/model/AUAudioUnitPreset.h"
#include "platform/audiounit/model/AUAudioUnitViewConfiguration.h"
#include "platform/audiounit/model/AUError.h"
#include "platform/audiounit/model/AUParameterTree.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vemo {

/// The half of the audio unit base that hosts and the application talk to outside rendering:
/// parameter tree, presets, full state, MIDI output names, cables, channel capabilities, view
/// configurations and overview parameters. It needs Qt types, so it stays apart from the
/// Qt-free render half; the system's unit derives from both, this one first (the QObject base
/// must come first for the meta-object compiler):
///
///     class VemoAudioUnit : public AUAudioUnitHostInterface, public ObjCAudioUnit { Q_OBJECT };
///
/// Every member may be called from any thread. The defaults are those of a plain unit; a
/// derived unit overrides what it offers, and moves work on main-thread state to the main
/// thread itself (runOnMainThread).
class AUAudioUnitHostInterface : public QObject {
    Q_OBJECT

public:
    ~AUAudioUnitHostInterface() override;

    std::shared_ptr<AUParameterTree> parameterTree() const;
    /// Installs a tree (or none), announcing it with exactly one parameterTreeWillChange and
    /// one parameterTreeDidChange on the calling thread.
    void setParameterTree(std::shared_ptr<AUParameterTree> tree);

    virtual int64_t virtualMIDICableCount() const { return 0; }
    virtual QStringList MIDIOutputNames() const { return {}; }
    /// Pairs of (input channels, output channels); none when the unit states nothing.
    virtual std::optional<std::vector<int>> channelCapabilities() const { return std::nullopt; }

    virtual std::optional<AUAudioUnitPreset> currentPreset() const;
    virtual void setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset);
    virtual QList<AUAudioUnitPreset> factoryPresets() const { return {}; }
    virtual bool supportsUserPresets() const { return false; }
    virtual QList<AUAudioUnitPreset> userPresets() const { return {}; }
    /// None on success.
    virtual std::optional<AUError> saveUserPreset(const AUAudioUnitPreset& preset);
    virtual std::optional<AUError> deleteUserPreset(const AUAudioUnitPreset& preset);

    /// The state a host stores with its project; none when the unit has none.
    virtual std::optional<QVariantMap> fullState() const { return std::nullopt; }
    virtual void setFullState(const std::optional<QVariantMap>& state);
    /// The state a document (the application's own saved state) keeps of the unit; the full
    /// state unless the unit keeps a different one for documents.
    virtual std::optional<QVariantMap> fullStateForDocument() const { return fullState(); }
    virtual void setFullStateForDocument(const std::optional<QVariantMap>& state) {
        setFullState(state);
    }
    /// setFullStateForDocument, telling why when the unit did not take the state (it then keeps
    /// the sound it has): whoever keeps the document must not save over what was refused. A
    /// plain unit takes every state.
    virtual std::optional<AUError> restoreFullStateForDocument(const QVariantMap& state) {
        setFullStateForDocument(state);
        return std::nullopt;
    }

    /// Indices of the offered configurations the unit can show; all of them by default.
    virtual QList<qsizetype>
    supportedViewConfigurations(const QList<AUAudioUnitViewConfiguration>& offered) const;
    virtual void selectViewConfiguration(const AUAudioUnitViewConfiguration& configuration);

    /// Addresses of at most `count` parameters a host shows in a compact overview.
    virtual QList<AUParameterAddress> parametersForOverview(qsizetype count) const;

Q_SIGNALS:
    /// The host observes the tree: a will/did pair tells it to read the tree again.
    void parameterTreeWillChange();
    void parameterTreeDidChange();

protected:
    explicit AUAudioUnitHostInterface(QObject* parent = nullptr);

    /// Sends one will/did pair without changing the tree, for hosts that read it too early.
    void sendParameterTreeChangeNotices();

private:
    mutable std::mutex stateMutex; // guards tree and selectedPreset
    std::shared_ptr<AUParameterTree> tree;
    std::optional<AUAudioUnitPreset> selectedPreset;
};

} // namespace vemo
