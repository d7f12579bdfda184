#pragma once

#include "VemoLibrary/controls/ParameterMenuSection.h"
#include "VemoLibrary/grid/PolyphonyViewModel.h"
#include "VemoLibrary/theme/DocumentHelpViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace vemo {

/// The toolbar's polyphony menu as its view shows it: the label for the width the bar gives
/// it, the menu's rows (the titled sections with their check marks, then the help entry) and
/// the help page while it is shown. Every choice goes to the PolyphonyViewModel. Main thread.
class PolyphonyMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The grid's PolyphonyViewModel.
    Q_PROPERTY(
        QObject* viewModel READ viewModelObject WRITE setViewModelObject NOTIFY viewModelChanged)
    /// The width the bar gives the control and the theme's touch target, points.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY labelTextChanged)
    Q_PROPERTY(double touchTarget READ touchTarget WRITE setTouchTarget NOTIFY labelTextChanged)
    /// "Poly 4", "Mono", or the bare count when the control is narrower than two touch targets.
    Q_PROPERTY(QString labelText READ labelText NOTIFY labelTextChanged)
    /// The help page while it is shown, else null.
    Q_PROPERTY(vemo::DocumentHelpViewModel* help READ help NOTIFY helpChanged)

public:
    explicit PolyphonyMenuModel(QObject* parent = nullptr);

    PolyphonyViewModel* viewModel() const { return polyphony.data(); }
    void setViewModel(PolyphonyViewModel* viewModel);
    double width() const { return controlWidth; }
    void setWidth(double width);
    double touchTarget() const { return target; }
    void setTouchTarget(double touchTarget);
    QString labelText() const;
    DocumentHelpViewModel* help() const { return helpPage.data(); }

    /// The menu's rows for the settings as they stand (see menuRows()); read each time the menu
    /// opens. choose() takes the ids of the rows read last.
    Q_INVOKABLE QVariantList menuRows();
    /// Writes the entry's choice; the checked entry changes nothing.
    Q_INVOKABLE void choose(int id);
    /// The help popover was dismissed.
    Q_INVOKABLE void dismissHelp();

Q_SIGNALS:
    void viewModelChanged();
    void labelTextChanged();
    void helpChanged();

private:
    QObject* viewModelObject() const { return polyphony.data(); }
    void setViewModelObject(QObject* viewModel) {
        setViewModel(qobject_cast<PolyphonyViewModel*>(viewModel));
    }
    void followHelp();

    QPointer<PolyphonyViewModel> polyphony;
    QList<QMetaObject::Connection> connections;
    std::vector<ParameterMenuSection> sections;
    QPointer<DocumentHelpViewModel> helpPage;
    double controlWidth = 0;
    double target = 44;
};

} // namespace vemo
