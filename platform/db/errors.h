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

namespace db {

// Any failure of the data layer: a server error (sqlState() set, message as the server gave it) or
// a refused operation of the client side (sqlState() empty, Portuguese message).
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, std::string sqlState = {})
        : std::runtime_error(message), sqlState_(std::move(sqlState)) {}
    const std::string& sqlState() const { return sqlState_; }

private:
    std::string sqlState_;
};

} // namespace db
} // namespace orbek
