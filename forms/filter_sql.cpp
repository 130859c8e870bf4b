/*
 * Turns filter and sort text typed by the user into SQL built from known columns and bound
 * parameters. Free text goes through tokenize and Parser, while rows of the criteria grid go
 * through criteriaLines; both look names up with findColumn and take parameter names from a
 * ParamNames shared with the statement. The caller joins the resulting text to a base statement,
 * binds the returned parameters with bindParams and can have the server try the result with
 * checkStatement. Refused input is reported by exception. The functions at the end assemble
 * statements and convert lists to and from text.
 */
#include "forms/filter_sql.h"

#include "forms/title_sort.h"
#include "platform/db/database.h"
#include "platform/db/sql_params.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace orbek {

// --- parameters ---

std::vector<FilterParam> paramsOf(db::Query& query) {
    // Copies name, type and value, so the list can be given to bindParams for this query or
    // another one.
    std::vector<FilterParam> out;
    for (int i = 0; i < query.ParamCount(); ++i) {
        db::Param& p = query.Params(i);
        out.push_back({p.name(), p.dataType(), p.value()});
    }
    return out;
}

void bindParams(db::Query& query, const std::vector<FilterParam>& params) {
    for (const FilterParam& p : params) {
        db::Param* param = query.FindParam(p.name);
        // A name the query does not have is skipped, so one list can serve statements that use
        // just part of it.
        if (!param) continue;
        param->setDataType(p.type);
        param->setValue(p.value);
    }
}

// The test runs one way: a listed parameter missing from the query makes it false, but a query
// parameter missing from the list goes unnoticed. Types are not compared, and an empty list gives
// true.
bool sameParamValues(db::Query& query, const std::vector<FilterParam>& params) {
    for (const FilterParam& p : params) {
        db::Param* param = query.FindParam(p.name);
        if (!param || !(param->value() == p.value)) return false;
    }
    return true;
}

// Lets the server judge the statement by opening and closing it, and passes any error on to the
// caller. In PostgreSQL an error inside a transaction blocks all later commands until a rollback,
// so there the trial runs under a savepoint and the user's pending work survives.
void checkStatement(db::Query& query) {
    db::Database* database = query.database();
    if (!database || !database->InTransaction()) {
        query.Open();
        query.Close();
        return;
    }
    static const std::string savepoint = "orbek_filtro_teste";
    database->execute("SAVEPOINT " + savepoint);
    try {
        query.Open();
        query.Close();
    } catch (...) {
        query.Close();
        database->execute("ROLLBACK TO SAVEPOINT " + savepoint);
        // Rolling back to a savepoint leaves it defined, so it must still be released or each
        // failed trial would leave one more behind.
        database->execute("RELEASE SAVEPOINT " + savepoint);
        throw;
    }
    database->execute("RELEASE SAVEPOINT " + savepoint);
}

// --- columns ---

std::vector<FilterColumn> filterColumns(const db::DataSet& dataSet) {
    std::vector<FilterColumn> out;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const db::Field& f = dataSet.Fields(i);
        // Other kinds of field are left out, because the quoted name kept here is written into SQL
        // as a column.
        if (f.kind() == db::FieldKind::Data) out.push_back({f.FieldName(), quotedColumnName(f), f.dataType()});
    }
    return out;
}

// An exact match wins over the looser db::sameName, so a name typed exactly still finds its own
// column when another one differs from it just by that looser rule. The result points into the
// vector, which must outlive it and not be changed meanwhile; null means not found.
const FilterColumn* findColumn(const std::vector<FilterColumn>& columns, std::string_view name) {
    for (const FilterColumn& c : columns)
        if (c.name == name) return &c;
    for (const FilterColumn& c : columns)
        if (db::sameName(c.name, name)) return &c;
    return nullptr;
}

namespace {

bool isText(db::FieldType t) {
    return t == db::FieldType::String || t == db::FieldType::Memo;
}

bool isDate(db::FieldType t) {
    return t == db::FieldType::DateTime || t == db::FieldType::Date;
}

// Control characters count as blanks too. The unsigned cast keeps the bytes of accented UTF-8
// letters, negative in a signed char, from being cut as blanks.
std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A quote inside the text is doubled, as SQL requires: copo d'água becomes 'copo d''água'.
std::string enquote(std::string_view s, char q) {
    std::string out(1, q);
    for (char c : s) {
        if (c == q) out += q;
        out += c;
    }
    return out + q;
}

// A number as the screens accept it: optional sign, digits, optionally a decimal comma or point
// and more digits. Written back with a point and without a plus sign.
std::optional<std::string> numberText(std::string_view value) {
    // The whole text must match: "+12,50" gives "12.50", while "5,", ",5" and "1.234,50" give
    // empty, the last because a comma is left over after 1.234.
    std::string s = trim(value);
    size_t i = 0;
    std::string out;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') out += '-';
        ++i;
    }
    const size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) out += s[i++];
    if (i == digits) return std::nullopt;
    if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
        out += '.';
        const size_t decimals = ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) out += s[i++];
        if (i == decimals) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    return out;
}

// The value of a number literal (decimal comma or point). A number a double cannot hold, or one
// with more significant digits than a double keeps exactly (15), is refused rather than bound
// rounded or as garbage.
double filterNumber(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // Leading and trailing zeros do not count, as they cost no precision. "1200,50" has the digits
    // 120050, with first 0 and last 4, so 5 are significant; a value of all zeros has 0.
    const size_t first = digits.find_first_not_of('0');
    const size_t last = digits.find_last_not_of('0');
    const size_t significant = first == std::string::npos ? 0 : last - first + 1;
    const auto v = db::parseFloat(text);
    if (!v || !std::isfinite(*v) || significant > 15)
        throw CriterionError("Número fora do intervalo aceito no critério: " + trim(text) + ".");
    return *v;
}

// dd/mm/yyyy (also with '-' or '.'), four-digit year.
std::optional<db::DateTime> dayMonthYear(std::string_view text) {
    std::string s = trim(text);
    int parts[3] = {0, 0, 0};
    size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        const size_t start = i;
        // Digits past the part's width are counted but not added, so no run of digits overflows.
        const size_t largura = k < 2 ? 2 : 4;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            if (i - start < largura) parts[k] = parts[k] * 10 + (s[i] - '0');
            ++i;
        }
        const size_t n = i - start;
        // Day and month take one or two digits and the year exactly four, so "5/3/24" is refused.
        if (k < 2 ? (n < 1 || n > 2) : n != 4) return std::nullopt;
        if (k < 2) {
            if (i >= s.size() || (s[i] != '/' && s[i] != '-' && s[i] != '.')) return std::nullopt;
            ++i;
        }
    }
    if (i != s.size()) return std::nullopt;
    // The parts are rejoined with slashes, so the parser sees one form: "5-3-2024" goes in as
    // 5/3/2024. The loop above checks widths and separators but no ranges, which are left to the
    // parser.
    auto parsed = db::DateTime::parse(std::to_string(parts[0]) + "/" + std::to_string(parts[1]) + "/" +
                                      std::to_string(parts[2]));
    if (!parsed) return std::nullopt;
    return parsed->date();
}

// A value typed for a date column, read as the workstation's short date format reads it.
db::DateTime typedDate(const std::string& value) {
    auto d = db::DateTime::parse(value);
    if (!d) throw InvalidDateError();
    return d->date();
}

std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

} // namespace

std::string doubleQuoted(std::string_view name) {
    return enquote(name, '"');
}

// PostgreSQL has no LIKE for numbers or dates, so a column that is not text is compared through
// its text form.
std::string likeOperand(const FilterColumn& column) {
    return isText(column.type) ? column.sql : "CAST(" + column.sql + " AS varchar)";
}

// The names already in the statement are collected once, so text added to it later with other
// parameters is not taken into account.
ParamNames::ParamNames(std::string_view existingSql) : taken_(db::parseSqlParams(existingSql).names) {}

// The counter just moves forward, so one object gives each name once. If the statement already
// uses FILTRO_3, that number is skipped.
std::string ParamNames::next() {
    for (;;) {
        std::string name = "FILTRO_" + std::to_string(++n_);
        if (std::none_of(taken_.begin(), taken_.end(), [&](const std::string& t) { return db::sameName(t, name); }))
            return name;
    }
}

// The name is left empty for the caller to fill. For a column that is neither text nor date, a
// value that does not read as a number is bound as text; this is what carries "%12%" to a LIKE on
// a numeric column.
FilterParam literalFor(db::FieldType column, const std::string& value) {
    if (isText(column)) return {{}, db::FieldType::String, db::Value(value)};
    if (isDate(column)) return {{}, db::FieldType::DateTime, db::Value(typedDate(value))};
    if (numberText(value)) return {{}, db::FieldType::Float, db::Value(filterNumber(value))};
    return {{}, db::FieldType::String, db::Value(value)};
}

// Writes the value into the text instead of binding it, in forms that tokenize and Parser can read
// back: a TO_DATE call, a number with a point, or a quoted text with its quotes doubled.
std::string literalText(db::FieldType column, const std::string& value) {
    if (isDate(column)) {
        const db::DateTime d = typedDate(value);
        return "TO_DATE('" + twoDigits(d.day()) + "/" + twoDigits(d.month()) + "/" + std::to_string(d.year()) +
               "', 'DD-MM-YYYY')";
    }
    if (!isText(column))
        if (auto n = numberText(value)) return *n;
    return enquote(value, '\'');
}

// --- criterion grammar ---

namespace {

// Minus is a token of its own because numbers are read without a sign; operand() joins the two.
// End closes each token list.
enum class Tok { End, Ident, QIdent, String, Number, Op, LParen, RParen, Comma, Minus };

// For quoted tokens the text is the content, with the outer quotes removed and doubled quotes
// reduced to one.
struct Token {
    Tok kind = Tok::End;
    std::string text;  // identifier, literal content or operator
};

// Bytes from 0x80 up belong to multi-byte UTF-8 letters, so an accented column name stays one
// token.
bool identChar(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

// Whatever matches no case below is refused, which includes ";", "*" and ":". A typed text
// therefore cannot name a parameter itself; those come from ParamNames.
std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c <= ' ') {
            ++i;
            continue;
        }
        // This test must come before the one for a single minus, or "--" would pass as two Minus
        // tokens.
        if ((c == '-' && i + 1 < s.size() && s[i + 1] == '-') || (c == '/' && i + 1 < s.size() && s[i + 1] == '*'))
            throw CriterionError("Comentários não são permitidos no critério.");
        if (c == '\'' || c == '"') {
            std::string text;
            size_t j = i + 1;
            for (;;) {
                if (j >= s.size())
                    throw CriterionError(c == '\'' ? "Falta fechar as aspas de um texto no critério."
                                                   : "Falta fechar as aspas do nome de um campo no critério.");
                if (s[j] == static_cast<char>(c)) {
                    // Two quotes in a row stand for one inside the text, so 'd''água' yields
                    // d'água; a single one closes it.
                    if (j + 1 < s.size() && s[j + 1] == static_cast<char>(c)) {
                        text += s[j];
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s[j++];
            }
            out.push_back({c == '\'' ? Tok::String : Tok::QIdent, text});
            i = j + 1;
            continue;
        }
        if (std::isdigit(c)) {
            size_t j = i;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            // The point is taken only when a digit follows it, so "12." is refused at the point. A
            // comma is not a decimal sign here, because it separates list values: IN (1,5) holds
            // two numbers.
            if (j + 1 < s.size() && s[j] == '.' && std::isdigit(static_cast<unsigned char>(s[j + 1]))) {
                ++j;
                while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            }
            out.push_back({Tok::Number, std::string(s.substr(i, j - i))});
            i = j;
            continue;
        }
        // Digits also satisfy identChar, so the number case has to come first. An unquoted name
        // thus cannot start with a digit: 2ABC gives the number 2 and then the name ABC.
        if (identChar(c)) {
            size_t j = i;
            while (j < s.size() && identChar(static_cast<unsigned char>(s[j]))) ++j;
            out.push_back({Tok::Ident, std::string(s.substr(i, j - i))});
            i = j;
            continue;
        }
        switch (c) {
        case '(': out.push_back({Tok::LParen, "("}); ++i; continue;
        case ')': out.push_back({Tok::RParen, ")"}); ++i; continue;
        case ',': out.push_back({Tok::Comma, ","}); ++i; continue;
        case '-': out.push_back({Tok::Minus, "-"}); ++i; continue;
        case '=': out.push_back({Tok::Op, "="}); ++i; continue;
        case '<':
        case '>': {
            std::string op(1, static_cast<char>(c));
            if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) op += s[i + 1];
            out.push_back({Tok::Op, op});
            i += op.size();
            continue;
        }
        // "!=" is written as "<>". A lone "!" leaves the switch and reaches the refusal below it.
        case '!':
            if (i + 1 < s.size() && s[i + 1] == '=') {
                out.push_back({Tok::Op, "<>"});
                i += 2;
                continue;
            }
            break;
        default: break;
        }
        throw CriterionError("Caractere não permitido no critério: \"" + std::string(1, static_cast<char>(c)) + "\".");
    }
    out.push_back({Tok::End, {}});
    return out;
}

// Without quotes these words are not accepted as column names, so a column with such a name has to
// be typed in double quotes.
const char* const kKeywords[] = {"AND", "OR", "NOT", "LIKE", "IN", "BETWEEN", "IS", "NULL", "TO_DATE", "ASC", "DESC"};

bool isKeyword(const Token& t) {
    if (t.kind != Tok::Ident) return false;
    const std::string u = upper(t.text);
    return std::any_of(std::begin(kKeywords), std::end(kKeywords), [&](const char* k) { return u == k; });
}

// An operand as written into the statement, and its column when it is one.
struct Operand {
    std::string sql;
    // Null for a bound value. LIKE uses it to decide whether the left side needs a cast.
    const FilterColumn* column = nullptr;
};

// Recursive descent over the tokens, from OR at the loosest through AND and NOT to a single
// predicate. Each method consumes its tokens and returns SQL put together anew: a column appears
// as its own sql and a literal as a parameter name, so VALOR > 10 becomes the column, " > " and a
// name such as :FILTRO_1, with 10 kept in params_. An instance serves one parse, since pos_ is not
// reset and criterion() moves params_ out.
class Parser {
public:
    Parser(std::string_view text, const std::vector<FilterColumn>& columns, ParamNames* names)
        : toks_(tokenize(text)), columns_(columns), names_(names) {}

    SafeCriterion criterion() {
        std::string sql = orExpr();
        expectEnd();
        return {sql, std::move(params_)};
    }

    // Accepts columns with an optional direction, separated by commas. A trailing comma is
    // refused, because column() then finds the end of the text.
    std::string sortList() {
        std::string out;
        for (;;) {
            Operand col = column("Critério de classificação inválido");
            out += col.sql;
            if (keyword("DESC")) out += " DESC";
            else if (keyword("ASC")) out += " ASC";
            if (peek().kind != Tok::Comma) break;
            ++pos_;
            out += ',';
        }
        expectEnd();
        return out;
    }

private:
    // Positions past the end give the End token, so looking ahead needs no check by the caller.
    const Token& peek(size_t ahead = 0) const { return toks_[std::min(pos_ + ahead, toks_.size() - 1)]; }

    // Moves on only when the word matches, so callers can try one keyword after another. A
    // double-quoted name is a QIdent and does not match.
    bool keyword(const char* k) {
        if (peek().kind == Tok::Ident && upper(peek().text) == k) {
            ++pos_;
            return true;
        }
        return false;
    }

    [[noreturn]] void unexpected(const std::string& prefix = "Critério inválido") const {
        const Token& t = peek();
        if (t.kind == Tok::End) throw CriterionError(prefix + ": o texto termina antes do esperado.");
        std::string shown = t.kind == Tok::String ? enquote(t.text, '\'') : t.kind == Tok::QIdent ? enquote(t.text, '"') : t.text;
        throw CriterionError(prefix + " perto de " + shown + ".");
    }

    void expect(Tok kind) {
        if (peek().kind != kind) unexpected();
        ++pos_;
    }

    void expectEnd() {
        if (peek().kind != Tok::End) unexpected();
    }

    // AND is read one level below, so A OR B AND C groups as SQL itself does and the output needs
    // no added parentheses.
    std::string orExpr() {
        std::string out = andExpr();
        while (keyword("OR")) out += " OR " + andExpr();
        return out;
    }

    std::string andExpr() {
        std::string out = notExpr();
        while (keyword("AND")) out += " AND " + notExpr();
        return out;
    }

    // Each NOT and each parenthesis goes one level deeper; past kMaxCriterionDepth the criterion is
    // refused before the recursion can exhaust the stack.
    struct Level {
        explicit Level(int& depth) : depth_(depth) {
            if (++depth_ > kMaxCriterionDepth)
                throw CriterionError("Critério inválido: mais de " + std::to_string(kMaxCriterionDepth) +
                                     " níveis de parênteses ou NOT.");
        }
        ~Level() { --depth_; }
        int& depth_;
    };

    std::string notExpr() {
        if (keyword("NOT")) {
            // The level is given back when the block ends, also through an exception, so only
            // nesting counts: (A) AND (B) reaches depth 1, ((A)) depth 2.
            Level level(depth_);
            return "NOT " + notExpr();
        }
        // A parenthesis at this point opens a condition, not a value, so (VALOR) > 5 is refused.
        if (peek().kind == Tok::LParen) {
            Level level(depth_);
            ++pos_;
            std::string inner = orExpr();
            expect(Tok::RParen);
            return "( " + inner + " )";
        }
        return predicate();
    }

    // A column or value alone is not a condition: without an operator or keyword after the left
    // operand, the method ends in unexpected(), which does not return.
    std::string predicate() {
        Operand left = operand();
        if (peek().kind == Tok::Op) {
            std::string op = peek().text;
            ++pos_;
            return left.sql + " " + op + " " + operand().sql;
        }
        if (keyword("IS")) {
            const bool negated = keyword("NOT");
            if (!keyword("NULL")) unexpected();
            return left.sql + (negated ? " IS NOT NULL" : " IS NULL");
        }
        // NOT is consumed before it is known what it negates. If LIKE, IN or BETWEEN does not
        // follow, the refusal at the end reports the token found instead.
        const std::string negation = keyword("NOT") ? " NOT" : "";
        if (keyword("LIKE")) {
            const std::string l = left.column ? likeOperand(*left.column) : left.sql;
            return l + negation + " LIKE " + operand().sql;
        }
        if (keyword("IN")) {
            expect(Tok::LParen);
            std::string list = operand().sql;
            while (peek().kind == Tok::Comma) {
                ++pos_;
                list += ", " + operand().sql;
            }
            expect(Tok::RParen);
            return left.sql + negation + " IN (" + list + ")";
        }
        if (keyword("BETWEEN")) {
            std::string low = operand().sql;
            // This AND belongs to BETWEEN and is taken here, before the loop in andExpr can see
            // it. In X BETWEEN 1 AND 5 AND Y = 2, just the second AND joins two conditions.
            if (!keyword("AND")) unexpected();
            return left.sql + negation + " BETWEEN " + low + " AND " + operand().sql;
        }
        unexpected();
    }

    Operand column(const std::string& prefix) {
        const Token& t = peek();
        if ((t.kind != Tok::Ident && t.kind != Tok::QIdent) || isKeyword(t)) unexpected(prefix);
        // A name followed by a parenthesis would be a function call, so it is refused before the
        // column lookup.
        if (peek(1).kind == Tok::LParen)
            throw CriterionError("Funções não são permitidas no critério: " + t.text + "(...).");
        const FilterColumn* c = findColumn(columns_, t.text);
        if (!c) throw CriterionError("O campo \"" + t.text + "\" não existe na consulta.");
        ++pos_;
        // The column's own sql is returned, not the name as typed, so the statement gets the
        // correct spelling and quoting.
        return {c->sql, c};
    }

    Operand operand() {
        const Token& t = peek();
        switch (t.kind) {
        case Tok::String: {
            std::string v = t.text;
            ++pos_;
            return bind(db::FieldType::String, db::Value(v));
        }
        case Tok::Number:
        case Tok::Minus: {
            std::string text;
            if (t.kind == Tok::Minus) {
                ++pos_;
                // A minus is valid only as the sign of a number, which leaves out arithmetic and
                // negated columns.
                if (peek().kind != Tok::Number) unexpected();
                text = "-";
            }
            text += peek().text;
            ++pos_;
            return bind(db::FieldType::Float, db::Value(filterNumber(text)));
        }
        case Tok::Ident:
            // The one function accepted. Without the parenthesis the word goes on to column(),
            // which refuses it as a keyword.
            if (upper(t.text) == "TO_DATE" && peek(1).kind == Tok::LParen) return toDate();
            return column("Critério inválido");
        case Tok::QIdent: return column("Critério inválido");
        default: unexpected();
        }
    }

    // TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY'): the date is bound, the format only checked.
    Operand toDate() {
        // Skips TO_DATE and its parenthesis, both already checked by operand().
        pos_ += 2;
        if (peek().kind != Tok::String) unexpected();
        const std::string date = peek().text;
        ++pos_;
        expect(Tok::Comma);
        if (peek().kind != Tok::String) unexpected();
        std::string format;
        for (char c : upper(peek().text))
            if (c != ' ') format += c;
        if (format != "DD-MM-YYYY" && format != "DD/MM/YYYY")
            throw CriterionError("Formato de data não aceito no critério: '" + peek().text + "' (use 'DD-MM-YYYY').");
        ++pos_;
        expect(Tok::RParen);
        // The date is read after the closing parenthesis, so a syntax error is reported ahead of
        // an invalid date.
        auto d = dayMonthYear(date);
        if (!d) throw InvalidDateError();
        return bind(db::FieldType::DateTime, db::Value(*d));
    }

    // Stores the value under a fresh name and returns the reference to it. The null column tells
    // predicate() that there is nothing to cast for LIKE.
    Operand bind(db::FieldType type, db::Value value) {
        if (!names_) unexpected("Critério de classificação inválido");
        std::string name = names_->next();
        params_.push_back({name, type, std::move(value)});
        return {":" + name, nullptr};
    }

    std::vector<Token> toks_;
    size_t pos_ = 0;
    int depth_ = 0;
    // Kept by reference, and operands point into it, so the caller's vector must outlive the
    // parser.
    const std::vector<FilterColumn>& columns_;
    // Null for a sort list, which has no parameters.
    ParamNames* names_;
    std::vector<FilterParam> params_;
};

} // namespace

namespace {

constexpr const char* kCriterioInvalido =
    "O critério contém caracteres inválidos (bytes que não formam texto UTF-8). Corrija-o e tente novamente.";

// Bytes that are not text are refused whole: no message quotes them.
void checkCriterionText(std::string_view text) {
    if (!db::utf8Valido(text)) throw CriterionError(kCriterioInvalido);
}

void checkCriterionLength(std::string_view text) {
    // Invalid UTF-8 is reported before the length. The limit is compared with size(), so it counts
    // bytes and an accented letter such as "ç" uses two.
    checkCriterionText(text);
    if (text.size() > kMaxCriterionLength)
        throw CriterionError("Critério longo demais: o limite é de " + std::to_string(kMaxCriterionLength) +
                             " caracteres.");
}

} // namespace

// The length is checked before the text is split into tokens. Translating several criteria for one
// statement with the same ParamNames keeps their parameter names apart.
SafeCriterion translateCriterion(std::string_view text, const std::vector<FilterColumn>& columns, ParamNames& names) {
    checkCriterionLength(text);
    return Parser(text, columns, &names).criterion();
}

std::string translateSortList(std::string_view list, const std::vector<FilterColumn>& columns) {
    // A blank list means no sorting and returns empty, whereas the parser would refuse it for
    // lacking a column.
    if (trim(list).empty()) return {};
    checkCriterionLength(list);
    return Parser(list, columns, nullptr).sortList();
}

// --- criteria grid ---

SafeCriterion criteriaLines(const std::vector<CriterionRow>& rows, const std::vector<FilterColumn>& columns,
                            ParamNames& names, std::vector<std::string>& lines) {
    SafeCriterion out;
    // Converts the value by the column's type, gives it the next free name and stores it,
    // returning the reference that goes into the line.
    auto param = [&](const FilterColumn& c, const std::string& value) {
        FilterParam p = literalFor(c.type, value);
        p.name = names.next();
        out.params.push_back(p);
        return ":" + p.name;
    };
    bool first = true;
    // All rows are checked before the first is translated, because the refusals below quote the
    // connector, field and operator.
    for (const CriterionRow& row : rows)
        for (const std::string* parte : {&row.conector, &row.campo, &row.operador, &row.valor1, &row.valor2})
            checkCriterionText(*parte);
    for (const CriterionRow& row : rows) {
        std::string conector;
        // The first row has nothing before it to join to, so its connector is ignored, whatever it
        // holds.
        if (!first) {
            const std::string c = trim(row.conector);
            if (c == "E") conector = "AND";
            else if (c == "OU") conector = "OR";
            else throw CriterionError("Conector desconhecido: \"" + c + "\".");
        }
        const FilterColumn* col = findColumn(columns, trim(row.campo));
        if (!col) throw CriterionError("O campo \"" + trim(row.campo) + "\" não existe na consulta.");
        const std::string op = trim(row.operador);
        std::string sqlOp, value, operand = col->sql;
        if (op == "IGUAL") sqlOp = "=", value = param(*col, trim(row.valor1));
        else if (op == "DIFERENTE") sqlOp = "<>", value = param(*col, row.valor1);
        else if (op == "MAIOR") sqlOp = ">", value = param(*col, row.valor1);
        else if (op == "MAIOR IGUAL") sqlOp = ">=", value = param(*col, row.valor1);
        else if (op == "MENOR") sqlOp = "<", value = param(*col, row.valor1);
        else if (op == "MENOR IGUAL") sqlOp = "<=", value = param(*col, row.valor1);
        else if (op == "INICIADO" || op == "FINALIZADO" || op == "CONTENDO") {
            sqlOp = "LIKE";
            operand = likeOperand(*col);
            // CONTENDO gets a wildcard on both sides, INICIADO just after and FINALIZADO just
            // before. On a numeric column the "%" also makes literalFor bind the value as text,
            // which matches the cast in likeOperand.
            const std::string before = op == "INICIADO" ? "" : "%", after = op == "FINALIZADO" ? "" : "%";
            value = param(*col, before + row.valor1 + after);
        } else if (op == "ENTRE") {
            sqlOp = "BETWEEN";
            value = param(*col, row.valor1);
            // Adds a second parameter, giving for example :FILTRO_1 AND :FILTRO_2.
            value += " AND " + param(*col, trim(row.valor2));
        } else if (op == "DENTRO") {
            sqlOp = "IN";
            const std::string list = trim(row.valor1);
            if (list.empty()) throw CriterionError("Informe os valores da lista.");
            size_t start = 0;
            for (;;) {
                const size_t comma = list.find(',', start);
                // start is 0 only for the first item, so it also decides whether a comma is
                // written. For the last item comma is npos and substr takes the rest. "10,20"
                // becomes :FILTRO_1,:FILTRO_2, and a decimal inside the list needs a point, since
                // "1,5" is split in two.
                value += (start ? "," : "") + param(*col, trim(list.substr(start, comma - start)));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            value = "(" + value + ")";
        } else if (op == "NULO") {
            sqlOp = "IS NULL";
        } else {
            throw CriterionError("Operador desconhecido: \"" + op + "\".");
        }
        // The marker and WHERE are written once the first row has been translated, so no rows
        // means no WHERE. Lines are appended row by row, so a refusal in a later row leaves the
        // earlier ones in the caller's vector.
        if (first) {
            lines.push_back(kClausulaWhere);
            lines.push_back("WHERE ");
        }
        lines.push_back(conector + "  " + operand + " " + sqlOp + " " + value);
        first = false;
    }
    return out;
}

// Separates a statement from the WHERE block added to it earlier, so a new one can be put between
// base and tail. With the WHERE marker at index 4 and the ORDER BY marker at 7 of 10 lines, base
// is 0 to 3, tail is 7 to 9, and the old condition in 4 to 6 is dropped.
MarkedSql splitMarkedSql(const std::vector<std::string>& statement) {
    const std::vector<std::string> lines = sectionedStatement(statement);
    const size_t start = firstSectionLine(lines);
    // Searches backwards, so the last marker wins, and stops at the first section line. A missing
    // marker gives lines.size(), which leaves the tail empty or the base uncut.
    auto lastWith = [&](const char* marker) {
        for (size_t i = lines.size(); i-- > start;)
            if (lines[i].find(marker) != std::string::npos) return i;
        return lines.size();
    };
    const size_t order = lastWith(kClausulaOrderBy), where = lastWith(kClausulaWhere);
    MarkedSql out;
    out.tail.assign(lines.begin() + static_cast<long>(order), lines.end());
    out.base.assign(lines.begin(), lines.begin() + static_cast<long>(std::min(order, where)));
    return out;
}

// --- expression dialog ---

std::string sortList(const std::vector<std::string>& entries) {
    std::string out;
    for (const std::string& e : entries) {
        if (!out.empty()) out += ',';
        // An entry with a space is quoted whole, direction included, and the loop below moves the
        // quote: NOME desc becomes "NOME desc" and then "NOME" desc.
        out += e.find(' ') != std::string::npos ? "\"" + e + "\"" : e;
    }
    // NOME desc" -> NOME" desc, whatever the case of desc.
    static const std::string from = " desc\"";
    for (size_t i = 0; i + from.size() <= out.size();) {
        if (upper(out.substr(i, from.size())) == upper(from)) {
            out.replace(i, from.size(), "\" desc");
            // The replacement has the same length as the text it replaces, so the scan resumes
            // right after it.
            i += from.size();
        } else {
            ++i;
        }
    }
    return out;
}

// The parentheses keep an OR inside its own part: A OR B with C gives (A OR B) AND (C). A blank
// part is left out, and two blank parts give an empty condition.
std::string filterCondition(const std::string& criterion, const std::string& extra) {
    const bool c = !trim(criterion).empty(), x = !trim(extra).empty();
    if (c && x) return "(" + criterion + ") AND (" + extra + ")";
    if (c) return "(" + criterion + ")";
    if (x) return "(" + extra + ")";
    return {};
}

// The condition should come in parentheses, as filterCondition returns it: "and 1 = 0" binds
// tighter than OR and would otherwise apply to just the last alternative. noRows yields the
// columns without data. The marker before "order by" is the one splitMarkedSql looks for.
std::string filterStatement(const std::string& base, const std::string& condition, const std::string& order,
                            bool noRows) {
    std::string out = "SELECT * FROM ( " + base + ") X";
    if (!condition.empty()) out += " where " + condition + (noRows ? " and 1 = 0" : "");
    else if (noRows) out += " where 1 = 0";
    if (!order.empty()) out += std::string(kClausulaOrderBy) + " order by " + order;
    return out;
}

std::string commaText(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& s = items[i];
        // An empty item has to be quoted, otherwise a list with one empty item would look the same
        // as an empty list. The items a b, c and an empty one give "a b",c,"".
        const bool quote = s.empty() || std::any_of(s.begin(), s.end(), [](char c) {
                               return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',';
                           });
        if (i) out += ',';
        out += quote ? enquote(s, '"') : s;
    }
    return out;
}

// Reads back what commaText writes. Outside quotes a blank ends an item just as a comma does, so a
// b gives two items; inside quotes both belong to the item, and an unclosed quote takes the rest
// of the text.
std::vector<std::string> fromCommaText(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    auto blank = [&](size_t k) { return k < text.size() && static_cast<unsigned char>(text[k]) <= ' '; };
    while (blank(i)) ++i;
    while (i < text.size()) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < text.size() && !blank(i) && text[i] != ',') item += text[i++];
        }
        out.push_back(item);
        while (blank(i)) ++i;
        if (i < text.size() && text[i] == ',') {
            // A comma that ends the text announces one more item, so "a," gives a and an empty
            // item; the loop itself would stop without adding it.
            if (i + 1 == text.size()) out.emplace_back();
            ++i;
            while (blank(i)) ++i;
        }
    }
    return out;
}

} // namespace orbek
