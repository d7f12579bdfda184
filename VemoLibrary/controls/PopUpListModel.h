#pragma once

#include "VemoLibrary/controls/ParameterMenuSection.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace vemo {

/// The menu of a flat pop-up list: one entry per item in index order, the selected one checked,
/// the disabled ones shown but not choosable. The list never changes its own selection: a
/// choice, of the selected item too, is reported through chosen() and the owner's model decides.
class PopUpListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The item texts, in index order.
    Q_PROPERTY(QStringList items READ items WRITE setItems NOTIFY itemsChanged)
    /// The current choice; any index, also one outside the items (then nothing is checked).
    Q_PROPERTY(
        int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    /// The items shown but not choosable.
    Q_PROPERTY(QVariantList disabledIndices READ disabledIndicesVariant WRITE
                   setDisabledIndicesVariant NOTIFY disabledIndicesChanged)
    /// The button's text: the selected item's, empty outside the items.
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY rowsChanged)
    /// The menu's rows (see menuRows()); an entry's id is its item index.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    explicit PopUpListModel(QObject* parent = nullptr);

    const QStringList& items() const { return texts; }
    void setItems(const QStringList& items);
    int selectedIndex() const { return selected; }
    void setSelectedIndex(int index);
    const QList<int>& disabledIndices() const { return disabled; }
    void setDisabledIndices(const QList<int>& indices);

    QString selectedText() const;
    QVariantList rows() const;
    /// The menu as sections: one group of entries (without actions: choose() reports).
    std::vector<ParameterMenuSection> sections() const;

    /// The user chose the item of that index: reported unless it is disabled or not an item.
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void chosen(int index);
    void itemsChanged();
    void selectedIndexChanged();
    void disabledIndicesChanged();
    void rowsChanged();

private:
    QVariantList disabledIndicesVariant() const;
    void setDisabledIndicesVariant(const QVariantList& indices);

    QStringList texts;
    int selected = 0;
    QList<int> disabled;
};

} // namespace vemo
