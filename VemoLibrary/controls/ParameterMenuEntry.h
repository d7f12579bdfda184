#pragma once

#include <QString>

#include <functional>

namespace vemo {

/// One entry of a parameter control's menu: its title, its icon (a system symbol name, empty
/// for none), its check mark and what choosing it does.
struct ParameterMenuEntry {
    QString title;
    QString icon;
    bool checked = false;
    bool enabled = true;
    std::function<void()> action;
};

} // namespace vemo
