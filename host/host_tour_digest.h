#pragma once
// What the plant's tables hold, as one digest per table, so that the tour can tell which tables a
// window wrote while it was only opened and closed.
#include <libpq-fe.h>

#include <map>
#include <string>
#include <vector>

namespace orbek::host {

// Tables that opening a window legitimately writes, each with why: they are not compared.
struct ExcludedTable {
    const char* name;  // schema.table
    const char* why;
};
const std::vector<ExcludedTable>& tourExcludedTables();

struct TableDigests {
    // schema.table -> row count and md5 of its rows as text, in a fixed order.
    std::map<std::string, std::string> tables;
    // Tables of the schemas compared that the login cannot read at all.
    std::vector<std::string> unreadable;
};

// The digest of every table of the orbek and orbek_* schemas but the excluded ones, over the
// columns the connection's login may read (a column it may not read, such as a password, is left
// out of the digest, never read). Throws std::runtime_error with the server's message.
TableDigests digestTables(PGconn* conn);

// The tables whose digest differs between the two (present in one only included), sorted.
std::vector<std::string> changedTables(const TableDigests& before, const TableDigests& after);

} // namespace orbek::host
