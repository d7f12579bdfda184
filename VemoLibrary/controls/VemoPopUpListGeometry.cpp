/*
 * Computes the pop-up list's rectangles from the layout kind, the given widths, and the inherited
 * unit length and touch target. Every setter and both inherited change signals raise the one
 * layoutChanged, so views read all derived values again together. The rectangles are computed on
 * each read and never stored.
 */
#include "VemoLibrary/controls/VemoPopUpListGeometry.h"

#include <algorithm>
#include <array>

namespace vemo {

namespace {

// Indexed by the Layout enum's value, so this order must match the enum's declaration.
constexpr std::array<const char*, 4> layoutNames{"noTitle", "top", "leading", "trailing"};

} // namespace

VemoPopUpListGeometry::VemoPopUpListGeometry(QObject* parent) : ControlMeasures(parent) {
    connect(this, &ControlMeasures::unitLengthChanged, this, &VemoPopUpListGeometry::layoutChanged);
    connect(this, &ControlMeasures::touchTargetChanged, this,
            &VemoPopUpListGeometry::layoutChanged);
}

QString VemoPopUpListGeometry::layout() const {
    return QString::fromLatin1(layoutNames[static_cast<std::size_t>(kind)]);
}

void VemoPopUpListGeometry::setLayout(const QString& name) {
    // A name that matches none falls out of the loop and leaves the layout unchanged.
    for (std::size_t i = 0; i < layoutNames.size(); ++i)
        if (name == QLatin1String(layoutNames[i])) return setLayoutKind(static_cast<Layout>(i));
}

void VemoPopUpListGeometry::setLayoutKind(Layout layout) {
    if (kind == layout) return;
    kind = layout;
    Q_EMIT layoutChanged();
}

void VemoPopUpListGeometry::setWidth(double width) {
    if (listWidth == width) return;
    listWidth = width;
    Q_EMIT layoutChanged();
}

void VemoPopUpListGeometry::setTitleWidth(double width) {
    if (titleLength == width) return;
    titleLength = width;
    Q_EMIT layoutChanged();
}

void VemoPopUpListGeometry::setButtonWidth(double width) {
    if (buttonLength == width) return;
    buttonLength = width;
    Q_EMIT layoutChanged();
}

void VemoPopUpListGeometry::setCapsuleHeight(double height) {
    if (givenCapsuleHeight == height) return;
    givenCapsuleHeight = height;
    Q_EMIT layoutChanged();
}

double VemoPopUpListGeometry::buttonLengthNow() const {
    return kind == Layout::noTitle || kind == Layout::top ? listWidth : buttonLength;
}

double VemoPopUpListGeometry::viewWidth() const {
    if (kind == Layout::noTitle || kind == Layout::top) return listWidth;
    // Example: title 100, touch target 44, unit 20: the spacing is (44 − 30) / 2 = 7, so the view
    // is 107 plus the button's width.
    return titleLength + sideSpacing() + buttonLength;
}

double VemoPopUpListGeometry::viewHeight() const {
    if (kind == Layout::top) return 4.0 * unitLength();
    // A side layout is at least one unit tall; noTitle is only the touch target high.
    return std::max(touchTarget(), kind == Layout::noTitle ? 0.0 : unitLength());
}

QRectF VemoPopUpListGeometry::titleRect() const {
    const double u = unitLength();
    const double t = touchTarget();
    switch (kind) {
    case Layout::noTitle:
        return {};
    case Layout::top: {
        // The title line stands on the bottom of a block half a touch target high; the block
        // and the button are centred together in the view.
        const double top = (viewHeight() - (0.5 * t + t)) / 2.0;
        // Example: u 20, t 44: the view is 80 and the block and button together are 66, so top is
        // 7. The title spans y 9 to 29, where the button begins.
        return {0.0, top + 0.5 * t - u, listWidth, u};
    }
    case Layout::leading:
        return {0.0, (viewHeight() - u) / 2.0, titleLength, u};
    case Layout::trailing:
        return {buttonLength + sideSpacing(), (viewHeight() - u) / 2.0, titleLength, u};
    }
    // Reached only if kind holds a value outside the four enumerators.
    return {};
}

int VemoPopUpListGeometry::titleAlignment() const {
    // Beside the button the text stands against it.
    switch (kind) {
    case Layout::leading:
        return Qt::AlignRight;
    case Layout::trailing:
        return Qt::AlignLeft;
    default:
        return Qt::AlignHCenter;
    }
}

QRectF VemoPopUpListGeometry::buttonRect() const {
    const double t = touchTarget();
    switch (kind) {
    case Layout::noTitle:
        return {0.0, 0.0, listWidth, t};
    case Layout::top: {
        const double top = (viewHeight() - (0.5 * t + t)) / 2.0;
        return {0.0, top + 0.5 * t, listWidth, t};
    }
    case Layout::leading:
        return {titleLength + sideSpacing(), (viewHeight() - t) / 2.0, buttonLength, t};
    case Layout::trailing:
        return {0.0, (viewHeight() - t) / 2.0, buttonLength, t};
    }
    return {};
}

QRectF VemoPopUpListGeometry::capsuleRect() const {
    // A height of 0 or less falls back to 1.5 u. The y centres the capsule in a button one touch
    // target high: t 44 and height 30 give y 7.
    const double height = givenCapsuleHeight > 0.0 ? givenCapsuleHeight : 1.5 * unitLength();
    return {0.0, (touchTarget() - height) / 2.0, buttonLengthNow(), height};
}

double VemoPopUpListGeometry::maximumTextWidth() const {
    // Clamped at 0 so a narrow button gives no negative width. Example: button 200, u 20: 200 −
    // 2·2.5 − 5 − 20 = 170.
    return std::max(buttonLengthNow() - 2.0 * labelInset() - labelSpacing() - symbolSize(), 0.0);
}

} // namespace vemo
