#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

class OscilloscopeModuleViewModel;

/// The Oscilloscope's picture: one vertical line per value of the view model's
/// ring, oldest at the left, `step` points apart, centred on the middle and
/// |value| × height long (0 draws nothing). Redrawn when `pullCounter` changes,
/// that is when new values arrived.
class OscilloscopeTrace : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::OscilloscopeModuleViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY
                   viewModelChanged)
    /// The view model's pull counter; a new value redraws.
    Q_PROPERTY(qint64 pullCounter READ pullCounter WRITE setPullCounter NOTIFY pullCounterChanged)
    /// Points from one value to the next (the zoom factor).
    Q_PROPERTY(double step READ step WRITE setStep NOTIFY styleChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY styleChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)

public:
    explicit OscilloscopeTrace(QQuickItem* parent = nullptr);

    OscilloscopeModuleViewModel* viewModel() const { return model; }
    void setViewModel(OscilloscopeModuleViewModel* viewModel);
    qint64 pullCounter() const { return counter; }
    void setPullCounter(qint64 pullCounter);
    double step() const { return stepLength; }
    void setStep(double step);
    double lineWidth() const { return width_; }
    void setLineWidth(double lineWidth);
    QColor color() const { return lineColor; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void viewModelChanged();
    void pullCounterChanged();
    void styleChanged();

private:
    QPointer<OscilloscopeModuleViewModel> model;
    qint64 counter = 0;
    double stepLength = 1.0;
    double width_ = 1.0;
    QColor lineColor;
};

} // namespace vemo
