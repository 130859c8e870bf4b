/*
 * Builds the search condition of a lookup and places it among the statement's lines. MontaCondicao
 * folds column and value by the case mode, lets MontaPredicado turn the operator into a comparison
 * and puts WHERE in front; TrocaCondicao sets such a line between the markers that EnvolveSql
 * wrote. The typed text travels apart from the statement, as a parameter's value, and an operator
 * is joined to the text only if it is in the fixed list.
 */
#include "forms/pesquisa_sql.h"

#include <QString>

#include <stdexcept>

namespace orbek {

namespace {

// Folding goes through QString so that accented UTF-8 letters change too: "ação" becomes "AÇÃO",
// where a byte-wise toupper would leave "ç" and "ã" small.
std::string maiusculas(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())).toUpper().toStdString();
}

std::string minusculas(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())).toLower().toStdString();
}

bool ehTexto(db::FieldType t) { return t == db::FieldType::String || t == db::FieldType::Memo; }

// The column as text, as the screens show it.
std::string textoDaColuna(const ColunaPesquisa& c) {
    switch (c.tipo) {
    case db::FieldType::String:
    case db::FieldType::Memo: return c.nomeSql;
    case db::FieldType::Float: return "replace(CAST(" + c.nomeSql + " AS varchar), '.', ',')";
    case db::FieldType::Date:
    case db::FieldType::DateTime: return "to_char(" + c.nomeSql + ", 'DD/MM/YYYY')";
    default: return "CAST(" + c.nomeSql + " AS varchar)";
    }
}

// A typed value compared with a column of its own type: a number or a date when the text is one.
db::Value valorDoTipo(const db::Value& texto, db::FieldType tipo) {
    const std::string t = texto.toString();
    switch (tipo) {
    case db::FieldType::Integer:
    case db::FieldType::LargeInt:
    case db::FieldType::Float:
        if (auto n = db::parseFloat(t)) return *n;
        break;
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        if (auto d = db::DateTime::parse(t)) return *d;
        break;
    default: break;
    }
    // Text that does not parse as the column's type is bound unchanged, as text.
    return texto;
}

std::string aspas(std::string_view nome) {
    std::string r = "\"";
    for (char c : nome) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// Searches from the end, so the marker lines after the caller's statement are found before a
// marker text inside it; -1 when no line holds it.
int ultimaLinhaCom(const db::Lines& sql, const char* marcador) {
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].find(marcador) != std::string::npos) return i;
    return -1;
}

} // namespace

const std::vector<std::string>& OperadoresPesquisa2() {
    static const std::vector<std::string> v{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    return v;
}

const std::vector<std::string>& OperadoresPesquisa5() {
    static const std::vector<std::string> v{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    return v;
}

std::string aparaPesquisa(std::string_view t) {
    // The cast matters: where char is signed, the bytes of accented letters are negative and would
    // be trimmed as if they were control characters.
    std::size_t i = 0, f = t.size();
    while (i < f && static_cast<unsigned char>(t[i]) <= ' ') ++i;
    while (f > i && static_cast<unsigned char>(t[f - 1]) <= ' ') --f;
    return std::string(t.substr(i, f - i));
}

ComparacaoPesquisa MontaPredicado(std::string_view operador, std::string_view valor) {
    const std::string v = aparaPesquisa(valor);
    const std::string parametro = std::string(":") + kParametroPesquisa;
    // The wildcards go into the bound value, not the statement: "Iniciado" with " ab " gives "LIKE
    // :WordSearch" and "ab%".
    if (operador == "Contendo") return {"LIKE " + parametro, "%" + v + "%"};
    if (operador == "Iniciado") return {"LIKE " + parametro, v + "%"};
    if (operador == "Finalizado") return {"LIKE " + parametro, "%" + v};
    for (const auto& op : OperadoresPesquisa2())
        if (operador == op) return {op + " " + parametro, v};
    throw std::invalid_argument("Operador de pesquisa inválido: " + std::string(operador));
}

ColunaPesquisa colunaPesquisa(const db::Field& campo) {
    return {quotedColumnName(campo), campo.dataType()};
}

ComparacaoPesquisa MontaCondicao(const ColunaPesquisa& coluna, ModoComparacao modo, std::string_view operador,
                                 std::string_view texto) {
    const bool semelhanca = operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
    std::string expressao;
    std::string valor;
    switch (modo) {
    case ModoComparacao::Maiusculas:
        expressao = "Upper(" + textoDaColuna(coluna) + ")";
        valor = maiusculas(texto);
        break;
    case ModoComparacao::Minusculas:
        expressao = "Lower(" + textoDaColuna(coluna) + ")";
        valor = minusculas(texto);
        break;
    case ModoComparacao::Identico:
        // LIKE needs text, so a number is cast for it; a comparison keeps the bare column, because
        // as text "9" would sort after "10".
        expressao = semelhanca || ehTexto(coluna.tipo) ? textoDaColuna(coluna) : coluna.nomeSql;
        valor = std::string(texto);
        break;
    }
    ComparacaoPesquisa c = MontaPredicado(operador, valor);
    // In the case modes the column has become text, so the value must stay text as well.
    if (modo == ModoComparacao::Identico && !semelhanca) c.valor = valorDoTipo(c.valor, coluna.tipo);
    c.texto = "WHERE " + expressao + " " + c.texto;
    return c;
}

void EnvolveSql(db::Lines& sql, const std::string& inicio, const std::string& SQL, const std::string& fim) {
    // Each part has its own line, so a line comment ending the caller's SQL cannot swallow the
    // closing part, and TrocaCondicao can replace whole lines.
    sql.setText(inicio + "\n" + SQL + "\n" + fim + "\n" + kClausulaWhere + "\n" + kClausulaOrderBy);
}

int TrocaCondicao(db::Lines& sql, const std::string& linhaWhere) {
    int onde = ultimaLinhaCom(sql, kClausulaWhere);
    int ordem = ultimaLinhaCom(sql, kClausulaOrderBy);
    if (ordem < 0) ordem = sql.Count();
    if (onde < 0) onde = ordem;
    const int de = std::min(onde, ordem), ate = std::max(onde, ordem);
    sql.BeginUpdate();
    // The index stays at de because each deletion moves the next line up into its place.
    for (int i = de; i < ate; ++i) sql.Delete(de);
    sql.Insert(de, kClausulaWhere);
    sql.Insert(de + 1, linhaWhere);
    sql.EndUpdate();
    return de + 1;
}

std::string colunaPorNome(std::string_view nome) {
    // "NOME" becomes "nome" in quotes, while "Nome" and "2VIA" keep their spelling; one character
    // outside the accepted set is enough to keep the whole name.
    bool dobrado = !nome.empty() && !(nome[0] >= '0' && nome[0] <= '9');
    for (char c : nome)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#')) dobrado = false;
    if (!dobrado) return aspas(nome);
    std::string minusculo(nome);
    for (char& c : minusculo)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return aspas(minusculo);
}

} // namespace orbek
