#pragma once

#include "VemoLibrary/controls/ParameterMenuSection.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace vemo {

/// The menu of a pop-up list of sections, each either a choice of its own or a submenu of
/// items; the choice is a section and an item. The button reads "Section: Item", or the
/// section's title alone for a section without items. The submenu of the selected section
/// carries "circlebadge.fill" and the chosen entry a check mark. The list never changes its
/// own selection: a choice is reported through chosen(), a section without items as its item 0.
class NestedPopUpListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The sections in order: {"title": text, "items": [texts]} (no items: a choice of its own).
    Q_PROPERTY(QVariantList sections READ sections WRITE setSections NOTIFY sectionsChanged)
    Q_PROPERTY(
        int selectedSection READ selectedSection WRITE setSelectedSection NOTIFY selectionChanged)
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectionChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY rowsChanged)
    /// The menu's rows (see menuRows()); choose() takes an entry's id.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    explicit NestedPopUpListModel(QObject* parent = nullptr);

    const QVariantList& sections() const { return sectionList; }
    void setSections(const QVariantList& sections);
    int selectedSection() const { return section; }
    void setSelectedSection(int section);
    int selectedItem() const { return item; }
    void setSelectedItem(int item);

    int sectionCount() const { return static_cast<int>(sectionList.size()); }
    /// The title of a section; empty outside the sections.
    QString sectionTitle(int section) const;
    /// The items of a section; none outside the sections.
    QStringList sectionItems(int section) const;

    QString buttonText() const;
    QVariantList rows() const;
    std::vector<ParameterMenuSection> menuSections() const;

    /// The user chose the entry with that id (as numbered in rows).
    Q_INVOKABLE void choose(int id);

Q_SIGNALS:
    void chosen(int section, int item);
    void sectionsChanged();
    void selectionChanged();
    void rowsChanged();

private:
    QVariantList sectionList;
    int section = 0;
    int item = 0;
};

} // namespace vemo
