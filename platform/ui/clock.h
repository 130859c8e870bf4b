#pragma once
// The clocks the screens read: the workstation's and the database server's. Tests shift either
// to put the two apart.
#include <QDateTime>

#include <functional>

namespace orbek::ui {

// The workstation's local date and time, plus the test shift.
QDateTime workstationNow();
// The server's date and time: read through the source the frame binds (the database's clock), plus
// the test shift. Without a source the workstation clock stands in.
QDateTime serverNow();
void setServerTimeSource(std::function<QDateTime()> source);
// Shifts applied to the two clocks (milliseconds; 0 = none).
void setWorkstationShift(qint64 ms);
void setServerShift(qint64 ms);
qint64 workstationShift();
qint64 serverShift();

// Shifts while alive; both back to none afterwards.
class ClockShift {
public:
    ClockShift(qint64 workstationMs, qint64 serverMs) {
        setWorkstationShift(workstationMs);
        setServerShift(serverMs);
    }
    ~ClockShift() {
        setWorkstationShift(0);
        setServerShift(0);
    }
    ClockShift(const ClockShift&) = delete;
    ClockShift& operator=(const ClockShift&) = delete;
};

} // namespace orbek::ui
