/*
 * Computes the keyboard strip's measures from the inherited unit length and touch target plus its
 * own theme inputs, and lays out a static table of 128 keys in octave blocks. Setters drop
 * non-finite values and repeats, then emit layoutChanged. Setters that move the key area or its
 * leading block also recompute the scroll position and emit scrollChanged. Getters scale the
 * table's cells, counted in key widths and key heights, by the current sizes, so the table never
 * changes after its first use.
 */
#include "VemoLibrary/screens/MusicalKeyboardLayout.h"

#include <QVariantMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vemo {

namespace {

constexpr int blockCount = 11;
constexpr int lastNote = 127;

/// One row of a block: a pitch class, or none for a gap of half a key.
using Row = std::vector<std::optional<int>>;

// Black row: a leading half-key gap puts C♯ (column 0.5) over the C–D boundary at 1. The gaps
// around E–F and after B bring the row to 7 key widths, the same as the white row.
const Row blackRow{std::nullopt, 1, 3, std::nullopt, std::nullopt, 6, 8, 10, std::nullopt};
const Row whiteRow{0, 2, 4, 5, 7, 9, 11};
// The last block stops at G, note 127.
const Row lastBlackRow{std::nullopt, 1, 3, std::nullopt, std::nullopt, 6, std::nullopt};
const Row lastWhiteRow{0, 2, 4, 5, 7};

// One per key and a half per gap. whiteRow gives 7, which is also every full block's width.
double rowWidth(const Row& row) {
    double width = 0.0;
    for (const auto& key : row) width += key ? 1.0 : 0.5;
    return width;
}

// Appends keys left to right from column start. Row 0 is the black row, so its keys are marked
// black. A note is 12 × octave + pitch class, e.g. octave 4 and class 1 give 49.
void appendRow(std::vector<MusicalKeyboardLayout::Key>& keys, const Row& row, int octave,
               double start, int rowIndex) {
    double column = start;
    for (const auto& pitchClass : row) {
        if (pitchClass) {
            keys.push_back({12 * octave + *pitchClass, column, rowIndex, rowIndex == 0});
            column += 1.0;
        } else {
            column += 0.5;
        }
    }
}

} // namespace

// Unit length and touch target size every key, so both signals re-emit the layout and re-place the
// scroll position.
MusicalKeyboardLayout::MusicalKeyboardLayout(QObject* parent) : ControlMeasures(parent) {
    const auto changed = [this] {
        Q_EMIT layoutChanged();
        updateScroll();
    };
    connect(this, &ControlMeasures::unitLengthChanged, this, changed);
    connect(this, &ControlMeasures::touchTargetChanged, this, changed);
}

void MusicalKeyboardLayout::setZoomScalingFactor(double factor) {
    if (!std::isfinite(factor) || zoom == factor) return;
    zoom = factor;
    Q_EMIT layoutChanged();
}

void MusicalKeyboardLayout::setCommonCornerRadius(double radius) {
    if (!std::isfinite(radius) || cornerRadius == radius) return;
    cornerRadius = radius;
    Q_EMIT layoutChanged();
}

void MusicalKeyboardLayout::setAvailableWidth(double width) {
    if (!std::isfinite(width) || offered == width) return;
    offered = width;
    Q_EMIT layoutChanged();
}

// Expanding doubles the key width, so the scroll position in points has to follow.
void MusicalKeyboardLayout::setExpanded(bool isExpanded) {
    if (expanded == isExpanded) return;
    expanded = isExpanded;
    Q_EMIT layoutChanged();
    updateScroll();
}

void MusicalKeyboardLayout::setOctaveIndex(int index) {
    if (octave == index) return;
    octave = index;
    // The scroll position is recomputed before the signal, so a reader of scrollX already sees it.
    updateScroll();
    Q_EMIT scrollChanged();
}

void MusicalKeyboardLayout::setKeyAreaWidth(double width) {
    if (!std::isfinite(width) || viewport == width) return;
    viewport = width;
    updateScroll();
    Q_EMIT scrollChanged();
}

double MusicalKeyboardLayout::keyWidth() const {
    return expanded ? 2.0 * touchTarget() : touchTarget();
}

double MusicalKeyboardLayout::keyHeight() const {
    return (expanded ? 7.5 : 3.75) * unitLength();
}

double MusicalKeyboardLayout::stripHeight() const {
    return 2.0 * keyHeight() + touchTarget();
}

bool MusicalKeyboardLayout::showsOptionalControls() const {
    // Example: with u = 10, the optional controls appear once more than 300 points are offered.
    return offered > 30.0 * unitLength();
}

double MusicalKeyboardLayout::wheelHeight() const {
    return stripHeight() - 0.5 * unitLength();
}

double MusicalKeyboardLayout::controlRowSpacerWidth() const {
    // With u = 12: 96 − 88 = 8 points. When expanded, 96 − 127.6 is negative, so the gap is 0.
    return std::max(8.0 * unitLength() - (expanded ? 127.6 : 88.0), 0.0);
}

double MusicalKeyboardLayout::keyInset() const {
    return (expanded ? 0.5 : 0.25) * unitLength();
}

double MusicalKeyboardLayout::keyCornerRadius() const {
    return expanded ? 2.0 * cornerRadius : cornerRadius;
}

double MusicalKeyboardLayout::keyLabelLift() const {
    return (expanded ? 1.0 : 0.5) * unitLength();
}

const std::vector<MusicalKeyboardLayout::Key>& MusicalKeyboardLayout::keyTable() {
    // Built on first call. Blocks append black then white rows, so sorting by note is needed to
    // put the 10 × 12 + 8 = 128 keys into note order.
    static const std::vector<Key> table = [] {
        std::vector<Key> keys;
        for (int octave = 0; octave < blockCount; ++octave) {
            const bool last = octave == blockCount - 1;
            const double start = blockColumn(octave);
            appendRow(keys, last ? lastBlackRow : blackRow, octave, start, 0);
            appendRow(keys, last ? lastWhiteRow : whiteRow, octave, start, 1);
        }
        std::sort(keys.begin(), keys.end(),
                  [](const Key& a, const Key& b) { return a.note < b.note; });
        return keys;
    }();
    return table;
}

QString MusicalKeyboardLayout::keyLabel(int note) {
    // Only C notes get a label. Note 0 is octave −2, so note 120 gives 120 / 12 − 2 = 8, "C8".
    if (note < 0 || note > lastNote || note % 12 != 0) return {};
    return QStringLiteral("C") + QString::number(note / 12 - 2);
}

double MusicalKeyboardLayout::blockColumn(int octave) {
    // Blocks are 7 key widths wide. Block 4 starts at column 28, and out-of-range octaves snap to
    // block 0 or 10.
    return rowWidth(whiteRow) * std::clamp(octave, 0, blockCount - 1);
}

QVariantList MusicalKeyboardLayout::keys() const {
    QVariantList list;
    const double w = keyWidth();
    const double h = keyHeight();
    for (const Key& key : keyTable()) {
        const QString label = keyLabel(key.note);
        // Cells are scaled by the current key size. Black keys sit in row 0 at y = 0, white keys
        // at y = h.
        list.append(QVariantMap{
            {QStringLiteral("note"), key.note},
            {QStringLiteral("x"), key.column * w},
            {QStringLiteral("y"), key.row * h},
            {QStringLiteral("isBlack"), key.isBlack},
            {QStringLiteral("label"), label},
            {QStringLiteral("accessibleName"), label.isEmpty() ? QString() : label + " Key"},
        });
    }
    return list;
}

double MusicalKeyboardLayout::contentWidth() const {
    // Ten full blocks of 7 plus 5 for the last give 75 key widths, e.g. 3000 points with 40-point
    // keys.
    return (blockColumn(blockCount - 1) + rowWidth(lastWhiteRow)) * keyWidth();
}

int MusicalKeyboardLayout::noteAt(double x, double y) const {
    const double w = keyWidth();
    const double h = keyHeight();
    // Rejects zero sizes, negative coordinates and points below the white row. The negated
    // comparisons also reject NaN.
    if (!(w > 0.0 && h > 0.0) || !(x >= 0.0 && y >= 0.0) || y >= 2.0 * h) return -1;
    const int row = y < h ? 0 : 1;
    const double column = x / w;
    for (const Key& key : keyTable())
        if (key.row == row && column >= key.column && column < key.column + 1.0) return key.note;
    return -1;
}

void MusicalKeyboardLayout::updateScroll() {
    // Any negative octave leaves the scroll position where it was.
    if (octave < 0) return;
    const double end = std::max(contentWidth() - viewport, 0.0);
    // The block's leading edge, capped so the last key meets the right edge. With 40-point keys
    // and a 400-point viewport, block 10 gives 2800, which is clamped to 3000 − 400 = 2600.
    const double position = std::clamp(blockColumn(octave) * keyWidth(), 0.0, end);
    if (position == scroll) return;
    scroll = position;
    Q_EMIT scrollChanged();
}

} // namespace vemo
