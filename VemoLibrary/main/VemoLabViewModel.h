#pragma once

#include "VemoLibrary/model/HelpDocument.h"
#include "VemoLibrary/model/ModuleType.h"
#include "VemoLibrary/theme/DocumentHelpViewModel.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <set>

namespace vemo {

/// Which modules of the experimental "Vemo Lab" category the preset uses, so the toolbar shows
/// its lab button only while there are any, and the lab help page that button shows. One per
/// window; the grid's view model keeps the set current. Main thread only.
class VemoLabViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The lab's model is made by the window's view controller")

    /// The display names of the used lab module types, in module type order.
    Q_PROPERTY(QStringList usedLabModuleNames READ usedLabModuleNames NOTIFY
                   usedLabModuleTypesChanged)
    Q_PROPERTY(bool hasUsedLabModules READ hasUsedLabModules NOTIFY usedLabModuleTypesChanged)
    /// The lab help page while it is shown, else null.
    Q_PROPERTY(vemo::DocumentHelpViewModel* help READ help NOTIFY helpChanged)

public:
    explicit VemoLabViewModel(QObject* parent = nullptr);
    ~VemoLabViewModel() override;

    /// Each lab module type that occurs in a lane, once.
    const std::set<ModuleType>& usedLabModuleTypes() const { return usedTypes; }
    void setUsedLabModuleTypes(std::set<ModuleType> types);
    QStringList usedLabModuleNames() const;
    bool hasUsedLabModules() const { return !usedTypes.empty(); }

    DocumentHelpViewModel* help() const { return helpPage.data(); }

    /// The lab help for the current set: a warning, the purpose of the category and the lab
    /// modules the preset uses. Changes nothing.
    HelpDocument makeHelp() const;
    /// The lab button: the page as it is now, shown until dismissed (later changes of the set
    /// leave it as it is).
    Q_INVOKABLE void presentHelp();
    /// The lab popover closed.
    Q_INVOKABLE void dismissHelp();

Q_SIGNALS:
    void usedLabModuleTypesChanged();
    void helpChanged();

private:
    std::set<ModuleType> usedTypes;
    QPointer<DocumentHelpViewModel> helpPage;
};

} // namespace vemo
