#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The swipe of a preset row from its trailing edge: dragging left slides the row over its
/// action buttons; a release past half the buttons leaves them open, a release past most of
/// the row's width is a full swipe (the first action, Delete), anything less closes the row.
/// A press that never moved is a tap: it closes an open row, else it is the row's tap. Input
/// in the row's own coordinates. Main thread only.
class PresetRowSwipe : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY geometryChanged)
    /// The width of one action button.
    Q_PROPERTY(double actionWidth READ actionWidth WRITE setActionWidth NOTIFY geometryChanged)
    /// How many buttons the swipe reveals; 0 turns swiping off.
    Q_PROPERTY(int actionCount READ actionCount WRITE setActionCount NOTIFY geometryChanged)
    /// The outermost button widens to fill what a swipe beyond the buttons uncovers.
    Q_PROPERTY(double firstActionWidth READ firstActionWidth NOTIFY offsetChanged)
    /// How far the row is slid to the left (0 or negative).
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY offsetChanged)

public:
    /// Movement below this many points is still a tap.
    static constexpr double slop = 8.0;
    /// A release past this part of the row's width is a full swipe.
    static constexpr double fullSwipeFraction = 0.6;

    explicit PresetRowSwipe(QObject* parent = nullptr) : QObject(parent) {}

    double width() const { return rowWidth; }
    void setWidth(double width);
    double actionWidth() const { return buttonWidth; }
    void setActionWidth(double width);
    int actionCount() const { return buttonCount; }
    void setActionCount(int count);
    double actionsWidth() const { return buttonWidth * buttonCount; }
    double firstActionWidth() const;
    double offset() const { return currentOffset; }
    bool isDragging() const { return dragging; }

    Q_INVOKABLE void press(double x, double y);
    Q_INVOKABLE void move(double x, double y);
    Q_INVOKABLE void release(double x, double y);
    Q_INVOKABLE void cancel();
    /// Slides the row back (after an action ran).
    Q_INVOKABLE void close();

Q_SIGNALS:
    void geometryChanged();
    void offsetChanged();
    /// A press and release without movement on a closed row.
    void tapped();
    /// The row was swiped all the way.
    void fullSwipe();

private:
    void setOffset(double offset);

    double rowWidth = 0;
    double buttonWidth = 0;
    int buttonCount = 0;
    double currentOffset = 0;
    double startX = 0;
    double startOffset = 0;
    bool pressed = false;
    bool dragging = false;
};

} // namespace vemo
