/*
 * Reads SQL text byte by byte, without a full grammar, to number its parameters, take site marks
 * out of it and recognise the shape of simple write statements. The scans share skipQuoted, which
 * measures a literal, quoted name, comment or dollar quote so that its contents are not taken for
 * syntax. parseSqlParams starts an empty result and leaves the work to appendSqlParams, which can
 * go on from an earlier result. analyseRowStatement works on a token list instead, where
 * parenthesis depth separates the statement's own keywords from those of its subqueries. No state
 * is kept between calls apart from the ParsedSql that the caller passes in.
 */
#include "platform/db/sql_params.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"

namespace orbek::db {
namespace {

// Bytes from 0x80 up count as letters, so a UTF-8 accented name stays in one piece. The parameter
// is unsigned because such a byte would be negative in a signed char and fail the comparison.
bool identStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool identChar(unsigned char c) { return identStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#'; }
bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Length of the quoted or commented piece starting at i (0 when none starts there). Open is set
// when the piece runs to the end of the text unclosed.
size_t skipQuoted(std::string_view s, size_t i, bool* open = nullptr) {
    // Takes the rest of the text as the piece, so a caller's loop still ends. The flag is set here
    // and never cleared, so it stays true over several calls that share it.
    const auto unclosed = [&](size_t len) {
        if (open) *open = true;
        return len;
    };
    const size_t n = s.size();
    char c = s[i];
    if (c == '\'' || c == '"') {
        // A string literal or quoted identifier; a doubled quote stays inside, and E'..' strings
        // also take backslash escapes.
        bool backslash = c == '\'' && i > 0 && (s[i - 1] == 'E' || s[i - 1] == 'e') &&
                         (i < 2 || !identChar(static_cast<unsigned char>(s[i - 2])));
        size_t j = i + 1;
        while (j < n) {
            // A backslash takes the next character with it, so \' does not close the string. The
            // step may pass the end of the text; the loop then stops and the piece counts as
            // unclosed.
            if (backslash && s[j] == '\\') {
                j += 2;
                continue;
            }
            if (s[j] == c) {
                // A doubled quote is content: 'it''s' is one piece of 7 characters, not two
                // literals side by side.
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        return unclosed(n - i);
    }
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
        // The line break is left out of the piece and the caller handles it as ordinary text.
        // Without one the comment is open, since text added later would still belong to it.
        size_t j = s.find('\n', i);
        return j == std::string_view::npos ? unclosed(n - i) : j - i;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
        int depth = 1;
        size_t j = i + 2;
        while (j < n && depth > 0) {
            if (s[j] == '/' && j + 1 < n && s[j + 1] == '*') {
                ++depth;
                j += 2;
            } else if (s[j] == '*' && j + 1 < n && s[j + 1] == '/') {
                --depth;
                j += 2;
            } else {
                ++j;
            }
        }
        return depth > 0 ? unclosed(n - i) : j - i;
    }
    // A '$' right after a name character belongs to that name (a$b$c) and opens no dollar quote.
    if (c == '$' && (i == 0 || !identChar(static_cast<unsigned char>(s[i - 1])))) {
        // $tag$ ... $tag$ (tag empty or an identifier not starting with a digit)
        size_t j = i + 1;
        if (j < n && digit(static_cast<unsigned char>(s[j]))) return 0;  // $1: a positional parameter
        while (j < n && s[j] != '$' && identChar(static_cast<unsigned char>(s[j])) && s[j] != '$') ++j;
        if (j >= n || s[j] != '$') return 0;
        // The tag keeps both dollar signs, so $a$ is not closed by $$ or $b$. The search starts
        // after the opening tag, which therefore cannot match itself: in $$x$$ the end is found at
        // 3 and the length is 3 + 2 = 5.
        std::string_view tag = s.substr(i, j - i + 1);
        size_t end = s.find(tag, j + 1);
        return end == std::string_view::npos ? unclosed(n - i) : end + tag.size() - i;
    }
    return 0;
}

} // namespace

ParsedSql parseSqlParams(std::string_view s) {
    ParsedSql out;
    out.text.reserve(s.size() + 8);
    appendSqlParams(out, s);
    return out;
}

// Goes through the new text once, copying what is not a parameter. Numbers come from the position
// in out.names, so names left there by an earlier call keep theirs.
void appendSqlParams(ParsedSql& out, std::string_view s) {
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        // Tested before the colon, so a ':' inside a literal or comment is copied as it stands.
        if (size_t q = skipQuoted(s, i, &out.open)) {
            out.text.append(s.substr(i, q));
            i += q;
            continue;
        }
        char c = s[i];
        if (c != ':') {
            out.text += c;
            ++i;
            continue;
        }
        // "::" cast and ":=" assignment pass unchanged.
        if (i + 1 < n && (s[i + 1] == ':' || s[i + 1] == '=')) {
            // Both characters are taken at once. Taking one would leave the second colon of
            // x::text to be read as the parameter :text.
            out.text.append(s.substr(i, 2));
            i += 2;
            continue;
        }
        // A parameter follows something that is not part of a name (so "a[1:2]" stays).
        bool afterName = i > 0 && identChar(static_cast<unsigned char>(s[i - 1]));
        std::string name;
        size_t j = i + 1;
        // An empty :"" or an unclosed quote gives no name. The colon is then copied alone, and the
        // next turn treats the quote as a quoted piece.
        if (!afterName && j < n && s[j] == '"') {
            size_t end = s.find('"', j + 1);
            if (end != std::string_view::npos && end > j + 1) {
                name = std::string(s.substr(j + 1, end - j - 1));
                j = end + 1;
            }
        } else if (!afterName && j < n && identStart(static_cast<unsigned char>(s[j]))) {
            while (j < n && identChar(static_cast<unsigned char>(s[j]))) ++j;
            name = std::string(s.substr(i + 1, j - i - 1));
        } else if (!afterName && j < n && digit(static_cast<unsigned char>(s[j]))) {
            while (j < n && digit(static_cast<unsigned char>(s[j]))) ++j;
            name = std::string(s.substr(i + 1, j - i - 1));
        }
        if (name.empty()) {
            out.text += c;
            ++i;
            continue;
        }
        // The number follows first use, also for names made of digits: ":2, :1" becomes "$1, $2"
        // with the names "2" and "1". A repeated name finds its earlier entry, so ":a + :b + :a"
        // becomes "$1 + $2 + $1", and the first spelling is the one kept.
        size_t k = 0;
        while (k < out.names.size() && !sameName(out.names[k], name)) ++k;
        if (k == out.names.size()) out.names.push_back(name);
        out.text += '$';
        out.text += std::to_string(k + 1);
        i = j;
    }
}

// Copies the text and drops each mark: "orbek_ven.pedido@master p" gives the text
// "orbek_ven.pedido p" and the link "MASTER". An '@' inside a literal is copied with its piece and
// never read as a mark.
SqlSitio separaLinkSitio(std::string_view s) {
    SqlSitio out;
    out.texto.reserve(s.size());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        if (size_t q = skipQuoted(s, i)) {
            out.texto.append(s.substr(i, q));
            i += q;
            continue;
        }
        // A mark follows a name or a quoted name at once ("a @> b" and "@@" are operators).
        const bool depoisDeNome = i > 0 && (identChar(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '"');
        // The '@' is a mark when it touches a name on both sides; otherwise it is copied as an
        // operator character.
        if (s[i] != '@' || !depoisDeNome || i + 1 >= n || !identStart(static_cast<unsigned char>(s[i + 1]))) {
            out.texto += s[i++];
            continue;
        }
        size_t j = i + 1;
        while (j < n && identChar(static_cast<unsigned char>(s[j])) && s[j] != '$' && s[j] != '#') ++j;
        std::string link(s.substr(i + 1, j - i - 1));
        // Folding to capitals comes before the comparison below, so @master and @MASTER in one
        // statement count as the same site.
        for (char& c : link)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (out.link.empty()) {
            out.link = link;
        } else if (out.link != link) {
            throw DatabaseError("Um comando não pode usar dois sites (" + out.link + " e " + link +
                                "): cada comando roda num só site.");
        }
        i = j;
    }
    return out;
}

// A ';' counts as blank here, and an empty text gives true.
bool isCommentOnly(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
            ++i;
            continue;
        }
        if ((c == '-' && i + 1 < s.size() && s[i + 1] == '-') || (c == '/' && i + 1 < s.size() && s[i + 1] == '*')) {
            // The test above matches exactly the two comment openings skipQuoted knows, so the
            // length is never 0 and the loop moves on.
            i += skipQuoted(s, i);
            continue;
        }
        return false;
    }
    return true;
}

// Tracks parenthesis depth so that the FROM of extract(year from d) or of a subquery in the select
// list is passed over. When the outer FROM is itself followed by a parenthesis, the result is
// empty; the search does not go on inside it.
std::string firstTableOf(std::string_view s) {
    int depth = 0;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        if (size_t q = skipQuoted(s, i)) {
            i += q;
            continue;
        }
        char c = s[i];
        if (c == '(') ++depth;
        if (c == ')') --depth;
        bool wordStart = i == 0 || !identChar(static_cast<unsigned char>(s[i - 1]));
        // Setting bit 0x20 turns a capital letter into its small one. Together with wordStart, the
        // test on the following character keeps names such as valid_from or from_date from
        // matching.
        if (depth == 0 && wordStart && i + 4 <= n && (s[i] | 0x20) == 'f' && (s[i + 1] | 0x20) == 'r' && (s[i + 2] | 0x20) == 'o' &&
            (s[i + 3] | 0x20) == 'm' && (i + 4 == n || !identChar(static_cast<unsigned char>(s[i + 4])))) {
            size_t j = i + 4;
            std::string name;
            for (;;) {
                while (j < n) {
                    // Just comments may be skipped here. Calling skipQuoted on a '"' would throw
                    // away the quoted table name that is being looked for.
                    if (size_t q = (s[j] == '-' || s[j] == '/') ? skipQuoted(s, j) : 0) {
                        j += q;
                        continue;
                    }
                    if (s[j] == ' ' || s[j] == '\t' || s[j] == '\r' || s[j] == '\n') {
                        ++j;
                        continue;
                    }
                    break;
                }
                if (j < n && s[j] == '"') {
                    size_t q = skipQuoted(s, j);
                    name.append(s.substr(j, q));
                    j += q;
                } else {
                    size_t start = j;
                    while (j < n && identChar(static_cast<unsigned char>(s[j]))) ++j;
                    name.append(s.substr(start, j - start));
                }
                // A dot means another part follows, so the loop goes round again; blanks and
                // comments after the dot are dropped, and "orbek. cliente" gives "orbek.cliente".
                if (j < n && s[j] == '.') {
                    name += '.';
                    ++j;
                    continue;
                }
                return name;
            }
        }
        ++i;
    }
    return {};
}

namespace {

// A token of a statement: a word (keyword or unquoted name), a quoted name, or one character of
// anything else; literals and comments are skipped. Depth counts the parentheses around it.
struct Token {
    enum class Kind { Word, Quoted, Other } kind;
    // Byte offsets into the scanned text; a token holds no characters of its own and must be read
    // with that same text.
    size_t pos, len;
    int depth;
};

std::vector<Token> tokens(std::string_view s) {
    std::vector<Token> out;
    int depth = 0;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Quoted names are caught before the general skip, which would drop them together with the
        // literals.
        if (c == '"') {
            const size_t q = skipQuoted(s, i);
            out.push_back({Token::Kind::Quoted, i, q, depth});
            i += q;
            continue;
        }
        if (size_t q = skipQuoted(s, i)) {
            i += q;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (identStart(c)) {
            size_t j = i;
            while (j < n && identChar(static_cast<unsigned char>(s[j]))) ++j;
            out.push_back({Token::Kind::Word, i, j - i, depth});
            i = j;
            continue;
        }
        // Lowering the depth before the push and raising it after gives both parentheses the depth
        // outside them: in "(a)" they have 0 and the name has 1.
        if (c == ')') --depth;
        out.push_back({Token::Kind::Other, i, 1, depth});
        if (c == '(') ++depth;
        ++i;
    }
    return out;
}

// Matches at depth 0 only, so a keyword inside parentheses is never taken for one of the
// statement's own clauses.
bool isWord(std::string_view s, const Token& t, std::string_view w) {
    return t.kind == Token::Kind::Word && t.depth == 0 && t.len == w.size() && sameName(s.substr(t.pos, t.len), w);
}

// Ignores depth, so callers that care about it test it themselves.
bool isChar(std::string_view s, const Token& t, char c) { return t.kind == Token::Kind::Other && s[t.pos] == c; }

// A name as the server folds it: unquoted in small letters, quoted as written.
std::string foldedName(std::string_view s, const Token& t) {
    if (t.kind == Token::Kind::Quoted) {
        std::string out;
        for (size_t i = t.pos + 1; i + 1 < t.pos + t.len; ++i) {
            // Steps over the first of two doubled quotes, so "a""b" comes out as a"b.
            if (s[i] == '"') ++i;
            out += s[i];
        }
        return out;
    }
    std::string out(s.substr(t.pos, t.len));
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

bool isName(const Token& t) { return t.kind == Token::Kind::Word || t.kind == Token::Kind::Quoted; }

} // namespace

// The kind is set last, after the checks have passed. An early return leaves it Other even though
// the table and other fields may already be filled, so a caller must look at the kind before using
// them.
RowStatement analyseRowStatement(std::string_view s) {
    RowStatement r;
    const std::vector<Token> t = tokens(s);
    if (t.empty()) return r;
    size_t k = 0;
    const size_t n = t.size();
    RowStatement::Kind kind;
    if (isWord(s, t[0], "update")) {
        kind = RowStatement::Kind::Update;
        k = 1;
    } else if (n > 1 && isWord(s, t[0], "delete") && isWord(s, t[1], "from")) {
        kind = RowStatement::Kind::Delete;
        k = 2;
    } else if (n > 1 && isWord(s, t[0], "insert") && isWord(s, t[1], "into")) {
        kind = RowStatement::Kind::Insert;
        k = 2;
    } else {
        return r;
    }
    // A RETURNING at the top level makes the statement Other; one inside parentheses does not
    // count.
    for (const Token& x : t)
        if (isWord(s, x, "returning")) return r;
    if (k < n && isWord(s, t[k], "only")) ++k;
    // The table: names joined by dots, as written.
    if (k >= n || !isName(t[k])) return r;
    const size_t tableBegin = t[k].pos;
    size_t tableEnd = t[k].pos + t[k].len;
    ++k;
    while (k + 1 < n && isChar(s, t[k], '.') && isName(t[k + 1])) {
        tableEnd = t[k + 1].pos + t[k + 1].len;
        k += 2;
    }
    r.table = std::string(s.substr(tableBegin, tableEnd - tableBegin));
    r.qualifier = r.table;
    if (k < n && isWord(s, t[k], "as")) ++k;
    // The alias may come without AS, so the keywords that can follow the table are ruled out;
    // otherwise "DELETE FROM t WHERE ..." would give WHERE as the qualifier.
    if (k < n && isName(t[k]) && !isWord(s, t[k], "set") && !isWord(s, t[k], "where") && !isWord(s, t[k], "using") &&
        !isWord(s, t[k], "values") && !isWord(s, t[k], "select") && !isWord(s, t[k], "default")) {
        r.qualifier = std::string(s.substr(t[k].pos, t[k].len));
        ++k;
    }
    // The end: the last token's end.
    r.end = t.back().pos + t.back().len;
    while (r.end > 0 && s[r.end - 1] == ';') --r.end;
    while (r.end > 0 && (s[r.end - 1] == ' ' || s[r.end - 1] == '\t' || s[r.end - 1] == '\r' || s[r.end - 1] == '\n' ||
                         s[r.end - 1] == ';'))
        --r.end;
    // An insert ends here with no columns collected and whereBegin 0, even when its SELECT has a
    // WHERE.
    if (kind == RowStatement::Kind::Insert) {
        r.kind = kind;
        return r;
    }
    if (kind == RowStatement::Kind::Update) {
        if (k >= n || !isWord(s, t[k], "set")) return r;
        ++k;
        // Each item: a column (a subscript or field after it is ignored) or a list of columns.
        bool itemStart = true;
        for (; k < n; ++k) {
            // A FROM or WHERE inside parentheses has a greater depth and does not end the SET
            // list.
            if (isWord(s, t[k], "from") || isWord(s, t[k], "where")) break;
            if (t[k].depth == 0 && isChar(s, t[k], ',')) {
                itemStart = true;
                continue;
            }
            // Once an item has given its target, the rest of it, the assigned expression included,
            // is passed over up to the next comma.
            if (!itemStart) continue;
            itemStart = false;
            if (isName(t[k])) {
                r.setColumns.push_back(foldedName(s, t[k]));
            } else if (isChar(s, t[k], '(')) {
                // Collects the names of a column list and stops on its closing parenthesis: "SET a
                // = 1, (b, c) = (2, 3)" gives a, b, c. The values in the second pair are not read,
                // because itemStart is already false.
                for (++k; k < n && !(t[k].depth == 0 && isChar(s, t[k], ')')); ++k)
                    if (t[k].depth == 1 && isName(t[k])) r.setColumns.push_back(foldedName(s, t[k]));
            }
        }
    }
    for (; k < n; ++k)
        if (isWord(s, t[k], "where")) {
            // WHERE CURRENT OF names a cursor position and cannot be joined with other conditions,
            // so such a statement stays Other, as does one with nothing after WHERE.
            if (k + 1 >= n || (isWord(s, t[k + 1], "current") && k + 2 < n && isWord(s, t[k + 2], "of"))) return r;
            // In "DELETE FROM t WHERE id = 1" the keyword starts at 14 and whereBegin is 19. An
            // update or delete without WHERE keeps its kind and leaves 0 here, which no real WHERE
            // can give.
            r.whereBegin = t[k].pos + t[k].len;
            break;
        }
    r.kind = kind;
    return r;
}

} // namespace orbek::db
