#pragma once
// Internal: values bound to a libpq statement. Every value goes as text with an unspecified type,
// so the server types it from its place in the statement (a number, a date or a text column, a
// procedure's argument); blobs go as binary bytea. An empty text binds as NULL; a text holding a
// NUL character is refused (DatabaseError) rather than cut at it.
#include "platform/db/value.h"

#include <libpq-fe.h>

#include <string>
#include <vector>

namespace orbek::db::detail {

class Binding {
public:
    explicit Binding(const std::vector<Value>& values, const std::vector<Oid>& types = {});
    int count() const { return static_cast<int>(ptrs_.size()); }
    const char* const* values() const { return ptrs_.data(); }
    const int* lengths() const { return lengths_.data(); }
    const int* formats() const { return formats_.data(); }
    const Oid* types() const { return types_.data(); }

private:
    std::vector<std::string> text_;
    std::vector<Bytes> bytes_;
    std::vector<const char*> ptrs_;
    std::vector<int> lengths_, formats_;
    std::vector<Oid> types_;
};

// The server type sent for a declared parameter type (0: let the server decide).
Oid oidOfType(int fieldType);

// Text of a value as the server reads it ("12.5", "2026-01-31 10:00:00", "1"/"0").
std::string bindText(const Value& v);

} // namespace orbek::db::detail
