#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace vemo::test {

/// Sets the process's time zone (a POSIX TZ text such as "EST5", which needs no zone database)
/// for one test and restores the previous one.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* zone)
        : hadZone(qEnvironmentVariableIsSet("TZ")), previous(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard() {
        if (hadZone)
            qputenv("TZ", previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    bool hadZone;
    QByteArray previous;
};

} // namespace vemo::test
