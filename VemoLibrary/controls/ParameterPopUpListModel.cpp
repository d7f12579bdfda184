/*
 * Presents a list parameter's item texts and its selection to a pop-up, and writes a chosen index
 * back. The constructor and observe route changes of the bound model, of the parameter, of the
 * item count and of the selection into the single itemsChanged signal. Because of that one signal,
 * items and selectedText are re-read together. Each text is the bound parameter's value string for
 * its index.
 */
#include "VemoLibrary/controls/ParameterPopUpListModel.h"

namespace vemo {

ParameterPopUpListModel::ParameterPopUpListModel(QObject* parent) : AUParameterAction(parent) {
    // Binding another view model changes every text, so it refreshes the list.
    connect(this, &AUParameterAction::parameterChanged, this,
            &ParameterPopUpListModel::itemsChanged);
}

void ParameterPopUpListModel::observe(AUParameterViewModel& parameter) {
    connect(&parameter, &AUParameterViewModel::parameterChanged, this,
            &ParameterPopUpListModel::itemsChanged);
    connect(&parameter, &ParameterViewModel::itemCountChanged, this,
            &ParameterPopUpListModel::itemsChanged);
    connect(&parameter, &ParameterViewModel::selectedIndexChanged, this,
            &ParameterPopUpListModel::itemsChanged);
}

QStringList ParameterPopUpListModel::items() const {
    QStringList texts;
    if (!model) return texts;
    // There is one text per index up to the model's item count, and missing strings come back as
    // empty entries.
    for (int i = 0; i < model->itemCount(); ++i) texts.append(itemText(i));
    return texts;
}

QString ParameterPopUpListModel::selectedText() const {
    // The index is passed to itemText unchecked; itemText returns an empty string wherever no
    // value string exists.
    return model ? itemText(model->selectedIndex()) : QString();
}

QString ParameterPopUpListModel::itemText(int index) const {
    const auto bound = model ? model->parameter() : nullptr;
    return bound ? bound->valueString(index).value_or(QString()) : QString();
}

void ParameterPopUpListModel::choose(int index) {
    if (!model) return;
    // updateList runs only with a bound parameter, but the index is sent and the gesture ended in
    // either case.
    model->beginGesture();
    if (const auto bound = model->parameter()) model->updateList(*bound, index);
    model->sendSelectedIndex();
    model->endGesture();
}

} // namespace vemo
