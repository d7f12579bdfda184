/*
 * Implements the defaults of the host-facing half of a unit. The parameter tree and the selected
 * preset sit behind one mutex, and readers get a copy of the shared pointer or optional. Replacing
 * the tree is bracketed by the will/did signals. User presets are refused with one shared error,
 * full state and view selection are ignored, every offered view configuration is accepted, and no
 * overview parameters are named.
 */
#include "platform/audiounit/model/AUAudioUnitHostInterface.h"

namespace vemo {

namespace {
AUError userPresetsNotSupported() {
    return {kAudioUnitErr_FailedInitialization,
            QStringLiteral("This audio unit does not support user presets.")};
}
} // namespace

AUAudioUnitHostInterface::AUAudioUnitHostInterface(QObject* parent) : QObject(parent) {}

AUAudioUnitHostInterface::~AUAudioUnitHostInterface() = default;

std::shared_ptr<AUParameterTree> AUAudioUnitHostInterface::parameterTree() const {
    const std::lock_guard lock(stateMutex);
    return tree;
}

// Both signals are emitted outside the lock. A directly connected slot that calls parameterTree()
// would otherwise block on the non-recursive stateMutex, and the did-slot already sees the new
// tree.
void AUAudioUnitHostInterface::setParameterTree(std::shared_ptr<AUParameterTree> newTree) {
    Q_EMIT parameterTreeWillChange();
    std::shared_ptr<AUParameterTree> oldTree;
    {
        const std::lock_guard lock(stateMutex);
        oldTree = std::exchange(tree, std::move(newTree));
    }
    Q_EMIT parameterTreeDidChange();
    // oldTree is released here, outside the lock: its groups may own module adapters.
}

void AUAudioUnitHostInterface::sendParameterTreeChangeNotices() {
    Q_EMIT parameterTreeWillChange();
    Q_EMIT parameterTreeDidChange();
}

std::optional<AUAudioUnitPreset> AUAudioUnitHostInterface::currentPreset() const {
    const std::lock_guard lock(stateMutex);
    return selectedPreset;
}

void AUAudioUnitHostInterface::setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset) {
    const std::lock_guard lock(stateMutex);
    selectedPreset = preset;
}

std::optional<AUError> AUAudioUnitHostInterface::saveUserPreset(const AUAudioUnitPreset&) {
    return userPresetsNotSupported();
}

std::optional<AUError> AUAudioUnitHostInterface::deleteUserPreset(const AUAudioUnitPreset&) {
    return userPresetsNotSupported();
}

void AUAudioUnitHostInterface::setFullState(const std::optional<QVariantMap>&) {}

// Accepts every offered configuration by returning each index in order: three offered give {0, 1,
// 2}, and an empty list gives an empty list.
QList<qsizetype> AUAudioUnitHostInterface::supportedViewConfigurations(
    const QList<AUAudioUnitViewConfiguration>& offered) const {
    QList<qsizetype> indices;
    for (qsizetype i = 0; i < offered.size(); ++i) indices.append(i);
    return indices;
}

void AUAudioUnitHostInterface::selectViewConfiguration(const AUAudioUnitViewConfiguration&) {}

QList<AUParameterAddress> AUAudioUnitHostInterface::parametersForOverview(qsizetype) const {
    return {};
}

} // namespace vemo
