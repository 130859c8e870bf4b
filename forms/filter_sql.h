#pragma once
// The SQL of the filter dialogs, apart from their screens. A criterion the user types is parsed
// against a small grammar (columns of the list query, comparisons, LIKE, IN, BETWEEN, IS [NOT]
// NULL, AND/OR/NOT, parentheses, literals, TO_DATE('dd/mm/yyyy','DD-MM-YYYY')) and written again
// with every column quoted as the server names it and every literal as a bound parameter; a sort
// list is read the same way. No text typed by the user reaches a statement as SQL.
#include "platform/db/query.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// A parameter as the filter dialogs keep and bind it.
struct FilterParam {
    std::string name;
    db::FieldType type = db::FieldType::Unknown;
    db::Value value;
};

// The parameters of a query, by position.
std::vector<FilterParam> paramsOf(db::Query& query);
// Gives each parameter, looked up by name, its type and value; names the query lacks are skipped.
void bindParams(db::Query& query, const std::vector<FilterParam>& params);
// The query holds every one of the parameters with the same value.
bool sameParamValues(db::Query& query, const std::vector<FilterParam>& params);
// Opens and closes a statement to check it. Inside an open transaction it runs under a savepoint,
// so a refused statement leaves the transaction usable. Raises the database's error.
void checkStatement(db::Query& query);

// A column a criterion may name: a data field of the list query.
struct FilterColumn {
    std::string name;  // field name as the query gives it ("CODIGO", "Descrição do Item")
    std::string sql;   // the server's name in double quotes
    db::FieldType type = db::FieldType::Unknown;
};
std::vector<FilterColumn> filterColumns(const db::DataSet& dataSet);
// By name: exactly as written first, then ignoring case. Null when none.
const FilterColumn* findColumn(const std::vector<FilterColumn>& columns, std::string_view name);
// The column as an operand of LIKE: columns that are not text are compared through their text.
std::string likeOperand(const FilterColumn& column);

// A name between double quotes (an embedded double quote doubled), as the dialogs write a field.
std::string doubleQuoted(std::string_view name);

// A criterion that cannot be used; what() is the message for the user.
class CriterionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A value that does not read as a date, for a date column; the dialogs show their own message.
class InvalidDateError : public CriterionError {
public:
    InvalidDateError() : CriterionError("Data Inválida!") {}
};

// Parameter names for literals that the statement does not use already: FILTRO_1, FILTRO_2, ...
// (numbered in order, so the same criterion always gives the same text).
class ParamNames {
public:
    explicit ParamNames(std::string_view existingSql);
    std::string next();

private:
    std::vector<std::string> taken_;
    int n_ = 0;
};

// A value typed for a column, as it is bound: a text column takes it as text; a date column as
// the date it reads as (InvalidDateError when it does not); any other column as a number when it
// reads as one (decimal comma or point), else as text (the database then refuses the comparison).
FilterParam literalFor(db::FieldType column, const std::string& value);
// The same value as the expression dialog writes it into the criterion: 'text' (quotes doubled),
// TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY') or the number with a decimal point.
std::string literalText(db::FieldType column, const std::string& value);

// A criterion text made safe: the condition with parameters, and their values.
struct SafeCriterion {
    std::string sql;
    std::vector<FilterParam> params;
};
// Limits of a typed criterion or sort list: its length in bytes and how deep parentheses and NOT
// may nest. Past them the text is refused with a message.
inline constexpr std::size_t kMaxCriterionLength = 4000;
inline constexpr int kMaxCriterionDepth = 32;

// Parses the user's criterion; raises CriterionError (InvalidDateError for a bad TO_DATE date; a
// text past the limits above or a number literal out of range is refused too).
SafeCriterion translateCriterion(std::string_view text, const std::vector<FilterColumn>& columns, ParamNames& names);

// --- criteria grid ---

// One row of the criteria table: connector "E"/"OU", field, operator ("IGUAL", ...), values.
struct CriterionRow {
    std::string conector, campo, operador, valor1, valor2;
};
// The WHERE section for the rows: "/* Clausula WHERE */", "WHERE " and one line per row (connector,
// two blanks, column, operator, values as parameters). No rows: no lines. Raises CriterionError for
// an unknown field, operator or connector and InvalidDateError for a value that is not a date.
SafeCriterion criteriaLines(const std::vector<CriterionRow>& rows, const std::vector<FilterColumn>& columns,
                            ParamNames& names, std::vector<std::string>& lines);

// A list query's lines in the section layout (sectionedStatement), cut at the markers: the tail is
// the ORDER BY marker line and what follows it; the base ends before the WHERE marker line.
struct MarkedSql {
    std::vector<std::string> base, tail;
};
MarkedSql splitMarkedSql(const std::vector<std::string>& lines);

// --- expression dialog ---

// The sort list of the chosen entries ("NOME desc", "CODIGO"): joined by commas, an entry with a
// blank in double quotes and a closing quote moved before " desc": "NOME" desc,CODIGO.
std::string sortList(const std::vector<std::string>& entries);
// A sort list as SQL: each entry a column of the query, optionally ASC or DESC. Raises CriterionError.
std::string translateSortList(std::string_view sortList, const std::vector<FilterColumn>& columns);
// "(" criterion ") AND (" extra ")", or the one present in parentheses, or empty.
std::string filterCondition(const std::string& criterion, const std::string& extra);
// "SELECT * FROM ( " + base + ") X" [+ " where " + condition] [+ "/* Clausula ORDER BY */ order by " + order].
// noRows (the check before use) adds " and 1 = 0" to the condition, or " where 1 = 0" without one.
std::string filterStatement(const std::string& base, const std::string& condition, const std::string& order,
                            bool noRows = false);

// Comma text of a list: items joined by commas, an item with a blank, comma or quote (or empty)
// in double quotes with its quotes doubled; read back by splitting at commas and blanks outside quotes.
std::string commaText(const std::vector<std::string>& items);
std::vector<std::string> fromCommaText(std::string_view text);

// The message of a date that does not read, in the two dialogs' wordings.
inline constexpr const char* kDataInvalidaFormato = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
inline constexpr const char* kDataInvalidaEstilo = "Data Inválida!\n\rEstilo válido : DD/MM/AAAA";

} // namespace orbek
