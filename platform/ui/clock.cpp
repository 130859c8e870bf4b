/*
 * Computes both clocks on demand as a base time plus a shift in milliseconds, held as state shared
 * by the whole process.
 */
#include "platform/ui/clock.h"

namespace orbek::ui {
namespace {
qint64 wsShift = 0;
qint64 srvShift = 0;
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime workstationNow() {
    return QDateTime::currentDateTime().addMSecs(wsShift);
}

QDateTime serverNow() {
    // The source is called on each reading, with no caching here, so its cost and its errors reach
    // the caller.
    QDateTime base = source() ? source()() : QDateTime::currentDateTime();
    return base.addMSecs(srvShift);
}

void setServerTimeSource(std::function<QDateTime()> s) {
    source() = std::move(s);
}

void setWorkstationShift(qint64 ms) {
    wsShift = ms;
}

void setServerShift(qint64 ms) {
    srvShift = ms;
}

qint64 workstationShift() {
    return wsShift;
}

qint64 serverShift() {
    return srvShift;
}

} // namespace orbek::ui
