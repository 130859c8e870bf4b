#pragma once
// Finds the ":name" parameters of an SQL text and rewrites them as libpq's "$n".
#include <string>
#include <string_view>
#include <vector>

namespace orbek::db {

struct ParsedSql {
    std::string text;                 // the SQL with each parameter replaced by $n
    std::vector<std::string> names;   // distinct names in order of first use; $n is names[n-1]
    bool open = false;                // the text ends inside a literal, a quoted name or a comment
};

// Skips string literals ('..' with '' inside, E'..' with backslash escapes), quoted identifiers
// ("..."), line and block comments (nested), dollar quotes ($$..$$, $tag$..$tag$), "::" casts and
// ":=". A name is a letter or '_' followed by letters, digits, '_', '$', '#', or digits only
// (":1"), or a quoted name (:"Nome"). The same name used again gets the same $n.
ParsedSql parseSqlParams(std::string_view sql);
// Parses more text after what Parsed holds, as if both were parsed together: the names already
// found keep their numbers. Only for a text that was not left open and whose last character is a
// line break (the lines of a query's SQL), so nothing before bears on how the new text reads.
void appendSqlParams(ParsedSql& Parsed, std::string_view more);

// True when the text holds nothing but blanks and comments (such a statement does nothing).
bool isCommentOnly(std::string_view sql);

// A statement written for another site of a replicated installation names each of its objects
// followed by the site's link ("orbek_ven.pedido@MASTER", "pkg.proc@master(:x)"). Returns the link
// (upper case; empty when the text has no mark) and the text without the marks, quotes and comments
// untouched. Raises DatabaseError when one text names two links.
struct SqlSitio {
    std::string link;
    std::string texto;
};
SqlSitio separaLinkSitio(std::string_view sql);

// The first table named after a FROM outside parentheses, quotes and comments ("orbek.cliente"),
// as written; empty when there is none.
std::string firstTableOf(std::string_view sql);

// The shape of a single-row write statement, enough to add conditions to its WHERE and a
// RETURNING list: "UPDATE t [[AS] a] SET c = .., (d, e) = .. [FROM ..] WHERE .." or
// "DELETE FROM t [[AS] a] [USING ..] WHERE ..", or "INSERT INTO t ...". Anything else (a
// procedure call, a WITH, a statement that already returns rows) is Other.
struct RowStatement {
    enum class Kind { Other, Update, Delete, Insert };
    Kind kind = Kind::Other;
    std::string table;                    // as written ("orbek_pec.acerto")
    std::string qualifier;                // the alias when given, else the table as written
    std::vector<std::string> setColumns;  // assigned columns (unquoted names in small letters)
    size_t whereBegin = 0;                // just after WHERE; 0 when there is none
    size_t end = 0;                       // end of the statement, trailing blanks and ';' left out
};
RowStatement analyseRowStatement(std::string_view sql);

} // namespace orbek::db
