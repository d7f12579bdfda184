#pragma once

#include <QLocale>

namespace vemo::test {

/// Pins the default locale for one test and restores the previous one.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(previous); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    static QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }
    /// A locale whose decimal separator is a comma.
    static QLocale german() { return QLocale(QLocale::German, QLocale::Germany); }

private:
    QLocale previous;
};

} // namespace vemo::test
