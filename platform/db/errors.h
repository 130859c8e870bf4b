#pragma once
// Exceptions shared by every layer.
//
// SilentAbort is the "stop here quietly" of a failed check: the check has already shown its own
// message, so whoever catches it at the top (the application's event handler) drops it. Data sets
// treat it like any other exception: the operation that raised it leaves state and data as they
// were.
#include <stdexcept>
#include <string>

namespace orbek {

struct SilentAbort : std::exception {
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Raises SilentAbort.
[[noreturn]] void Abort();

// A rule's refusal: the message the user is shown for it (an information, warning or error box,
// with the box's own caption unless one is given), after which the action stops as after the
// silent abort. Rule units raise it instead of opening a box themselves; the application's
// exception route shows it as its box (platform/ui), and tests read it without a dialog.
class Refusal : public std::runtime_error {
public:
    enum class Kind { Information, Warning, Error };
    explicit Refusal(const std::string& message, Kind kind = Kind::Error, std::string caption = {})
        : std::runtime_error(message), kind_(kind), caption_(std::move(caption)) {}
    Kind kind() const { return kind_; }
    const std::string& caption() const { return caption_; }

private:
    Kind kind_;
    std::string caption_;
};

namespace db {

// Any failure of the data layer: a server error (sqlState() set, message as the server gave it) or
// a refused operation of the client side (sqlState() empty, Portuguese message).
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, std::string sqlState = {}, std::string detail = {})
        : std::runtime_error(message), sqlState_(std::move(sqlState)), detail_(std::move(detail)) {}
    const std::string& sqlState() const { return sqlState_; }
    // The server's detail of the error (its DETAIL field), empty when it gave none.
    const std::string& detail() const { return detail_; }

private:
    std::string sqlState_;
    std::string detail_;
};

} // namespace db
} // namespace orbek
