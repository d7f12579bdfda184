/*
 * Keeps the set of lab module types the preset uses and builds the lab help page from it.
 * setUsedLabModuleTypes signals only on a real change of the set. presentHelp snapshots the
 * current set into a new DocumentHelpViewModel parented to this model, and dismissHelp drops it;
 * each announces helpChanged. A page already shown is not rebuilt when the set changes later.
 */
#include "VemoLibrary/main/VemoLabViewModel.h"

#include "VemoLibrary/theme/DocumentHelpViewModel.h"

namespace vemo {

VemoLabViewModel::VemoLabViewModel(QObject* parent) : QObject(parent) {}

VemoLabViewModel::~VemoLabViewModel() = default;

void VemoLabViewModel::setUsedLabModuleTypes(std::set<ModuleType> types) {
    if (usedTypes == types) return;
    usedTypes = std::move(types);
    Q_EMIT usedLabModuleTypesChanged();
}

QStringList VemoLabViewModel::usedLabModuleNames() const {
    QStringList names;
    // std::set iterates in ascending order, so the names follow the module types' order, each type
    // once.
    for (const ModuleType type : usedTypes) names.append(rawValue(type));
    return names;
}

HelpDocument VemoLabViewModel::makeHelp() const {
    QString used = QStringLiteral("This preset uses the following Vemo Lab module");
    // Plural unless exactly one type is used; an empty set gives "modules: ." with an empty list.
    if (usedTypes.size() != 1) used += u's';
    used += QStringLiteral(": ") + usedLabModuleNames().join(QStringLiteral(", ")) + u'.';
    return HelpDocument{
        QStringLiteral("Vemo Lab Help"),
        std::nullopt,
        {
            {QStringLiteral("Important!"),
             QStringLiteral(
                 "Remember to bounce down audio and MIDI parts of your projects that utilise "
                 "Vemo Lab modules. Their behaviour may change from version to version, "
                 "potentially altering the sound of your tracks.")},
            {QStringLiteral("The Purpose of Vemo Lab"),
             QStringLiteral(
                 "From time to time new modules are added to the Vemo Lab category without any "
                 "future promises, meaning their feature set is subject to change. This freedom "
                 "allows for the experimentation and exploration of new ideas. With every "
                 "update, the modules will be refined. Once a module proves useful enough, it "
                 "will become part of Vemo. Some experiments will not produce desirable "
                 "results, and those modules will be removed. Contribute to the process by "
                 "submitting feedback to help with the evolution of these modules.")},
            {QStringLiteral("Modules Used in the Preset"), used},
        },
        std::nullopt,
    };
}

void VemoLabViewModel::presentHelp() {
    // A page already shown is replaced; the old one goes through deleteLater, as in dismissHelp.
    if (helpPage) helpPage->deleteLater();
    // Parented to this model, so it is deleted with the model at the latest.
    helpPage = new DocumentHelpViewModel(makeHelp(), this);
    Q_EMIT helpChanged();
}

void VemoLabViewModel::dismissHelp() {
    if (!helpPage) return;
    // Later: the popover that closes may still be reading it.
    helpPage->deleteLater();
    // The QPointer is cleared at once, so help() returns null from the signal on, while the old
    // object lives until the event loop deletes it.
    helpPage = nullptr;
    Q_EMIT helpChanged();
}

} // namespace vemo
