#pragma once

#include "VemoLibrary/browser/PresetBrowserViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace vemo {

/// The state of one preset selector: its selection mode (a view state: every new selector
/// starts alphabetical), the two dice of the random mode, and what its previous and next
/// buttons show and do in each mode. Main thread only.
class PresetSelectorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::PresetBrowserViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY
                   viewModelChanged)
    /// 0 alphabetical, 1 random in group.
    Q_PROPERTY(int selectionMode READ selectionModeIndex WRITE setSelectionModeIndex NOTIFY
                   selectionModeChanged)
    /// The picker's entries: [{title, symbol}] in mode order.
    Q_PROPERTY(QVariantList selectionModes READ selectionModes CONSTANT)
    Q_PROPERTY(QString previousSymbol READ previousSymbol NOTIFY stateChanged)
    Q_PROPERTY(QString nextSymbol READ nextSymbol NOTIFY stateChanged)
    Q_PROPERTY(bool isPreviousEnabled READ isPreviousEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool isNextEnabled READ isNextEnabled NOTIFY stateChanged)
    /// The title menu, in its five sections (selection mode, starter presets, save, search,
    /// help): [{id, name, title, symbol, isChosen, isEnabled, isSectionStart}]; `activate`
    /// runs an entry by its id.
    Q_PROPERTY(QVariantList menuEntries READ menuEntries NOTIFY menuChanged)

    // The background: a rounded tag inset in the top bar while the browser is hidden, the top
    // of the browser panel (only its top trailing corner rounded) while it is shown.
    Q_PROPERTY(double unitLength MEMBER unitLength NOTIFY backgroundChanged)
    Q_PROPERTY(double commonCornerRadius MEMBER commonCornerRadius NOTIFY backgroundChanged)
    Q_PROPERTY(bool isBrowserVisible MEMBER isBrowserVisible NOTIFY backgroundChanged)
    Q_PROPERTY(double backgroundLeadingInset READ backgroundLeadingInset NOTIFY backgroundChanged)
    Q_PROPERTY(double backgroundVerticalInset READ backgroundVerticalInset NOTIFY backgroundChanged)
    /// The radius of the leading corners and the bottom trailing one; the top trailing corner is
    /// always rounded by the common corner radius.
    Q_PROPERTY(double backgroundCornerRadius READ backgroundCornerRadius NOTIFY backgroundChanged)

public:
    enum class SelectionMode { alphabetical, random };

    explicit PresetSelectorModel(QObject* parent = nullptr);

    /// "Alphabetical" or "Random in Group"; none for any other text.
    static std::optional<SelectionMode> selectionModeFromRawValue(const QString& rawValue);
    static QString rawValue(SelectionMode mode);

    PresetBrowserViewModel* viewModel() const { return browser.data(); }
    void setViewModel(PresetBrowserViewModel* viewModel);
    SelectionMode selectionMode() const { return mode; }
    void setSelectionMode(SelectionMode selectionMode);
    int selectionModeIndex() const { return static_cast<int>(mode); }
    void setSelectionModeIndex(int index);
    static QVariantList selectionModes();

    /// The dice faces: "die.face.1" ... "die.face.6"; empty until the first roll.
    const QString& nextRandomButtonImage() const { return nextDie; }
    const QString& previousRandomButtonImage() const { return previousDie; }

    QString previousSymbol() const;
    QString nextSymbol() const;
    bool isPreviousEnabled() const;
    bool isNextEnabled() const;

    double backgroundLeadingInset() const { return isBrowserVisible ? 0.0 : 0.25 * unitLength; }
    double backgroundVerticalInset() const { return isBrowserVisible ? 0.0 : 0.5 * unitLength; }
    double backgroundCornerRadius() const { return isBrowserVisible ? 0.0 : commonCornerRadius; }

    /// The draw of a die face, 1 to 6; the system's random source by default.
    void setRandomSource(std::function<int()> source) { drawFace = std::move(source); }

    /// New faces for both dice (the selector rolls when it appears).
    Q_INVOKABLE void rollDice();
    QVariantList menuEntries() const;
    /// A title menu entry was chosen; the search entry also opens the browser.
    Q_INVOKABLE void activate(const QString& id, vemo::MainViewInfo* mainViewInfo);

    /// The buttons' actions, by the mode; disabled buttons do nothing.
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();

Q_SIGNALS:
    void viewModelChanged();
    void selectionModeChanged();
    void stateChanged();
    void backgroundChanged();
    void menuChanged();

private:
    bool isRandomEnabled() const;
    void random();

    double unitLength = 16;
    double commonCornerRadius = 0;
    bool isBrowserVisible = false;
    QPointer<PresetBrowserViewModel> browser;
    QMetaObject::Connection browserObserver;
    SelectionMode mode = SelectionMode::alphabetical;
    QString nextDie;
    QString previousDie;
    std::function<int()> drawFace;
};

} // namespace vemo
