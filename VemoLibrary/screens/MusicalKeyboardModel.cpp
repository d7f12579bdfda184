#include "VemoLibrary/screens/MusicalKeyboardModel.h"

#include "VemoLibrary/controls/PlainParameterViewModel.h"
#include "VemoLibrary/model/NumberFormatter.h"

#include <QJSEngine>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace vemo {

MusicalKeyboardModel::MusicalKeyboardModel(QObject* parent) : QObject(parent) {}

void MusicalKeyboardModel::setAvailableWidth(double availableWidth) {
    if (width == availableWidth) return;
    width = availableWidth;
    Q_EMIT availableWidthChanged();
}

PlainParameterViewModel* MusicalKeyboardModel::makeVelocityViewModel(QObject* parent) {
    auto* velocityViewModel = new PlainParameterViewModel(
        QStringLiteral("Velocity"), noteVelocity, 1.0, 127.0, integerFormatter(),
        [model = QPointer<MusicalKeyboardModel>(this)](double value) {
            if (!model || !std::isfinite(value)) return;
            model->noteVelocity = static_cast<uint8_t>(std::clamp(std::trunc(value), 1.0, 127.0));
        },
        parent);
    // Its parent keeps it, also when QML asked for it.
    QJSEngine::setObjectOwnership(velocityViewModel, QJSEngine::CppOwnership);
    return velocityViewModel;
}

} // namespace vemo
