#include "VemoLibrary/browser/PresetBrowserViewModel.h"

#include "VemoLibrary/presets/PresetManager.h"

#include <QVariantMap>

#include <exception>

namespace vemo {

PresetBrowserViewModel::PresetBrowserViewModel(std::shared_ptr<PresetManager> presetManager,
                                               QObject* parent)
    : QObject(parent), store(std::move(presetManager)) {
    Q_ASSERT(store);
}

PresetBrowserViewModel::~PresetBrowserViewModel() = default;

void PresetBrowserViewModel::setTextInputModel(std::optional<TextInputModel> textInputModel) {
    // Every request is announced, also one equal to the pending one: the entry opens again.
    request = std::move(textInputModel);
    Q_EMIT textInputModelChanged();
}

void PresetBrowserViewModel::setError(std::optional<VemoError> error) {
    failure = std::move(error);
    Q_EMIT errorChanged();
}

void PresetBrowserViewModel::importPreset(const QString& file) {
    try {
        store->importPresetFile(file);
    } catch (const VemoError& error) {
        setError(error);
    } catch (const std::exception& error) {
        setError(VemoError::unexpectedError(error));
    }
}

QVariant PresetBrowserViewModel::textInputModelVariant() const {
    if (!request) return {};
    return QVariantMap{
        {QStringLiteral("action"), static_cast<int>(request->action)},
        {QStringLiteral("initialText"), request->initialText},
        {QStringLiteral("group"), request->group.rawValue()},
    };
}

} // namespace vemo
