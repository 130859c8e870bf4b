// The criteria a user types into the filter, search and title-list screens. Whatever the text,
// it is refused with the reader's own error or turned into SQL that holds only the screen's own
// words, the columns as the server names them and parameter names: the user's text reaches the
// statement only as a bound value.
#include "fuzz/fuzz_support.h"
#include "forms/criterio_lista.h"
#include "forms/filter_sql.h"
#include "forms/pesquisa_sql.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

using namespace orbek;

namespace {

const std::vector<FilterColumn>& colunas() {
    static const std::vector<FilterColumn> c = {{"CODIGO", "\"codigo\"", db::FieldType::Integer},
                                                {"NOME", "\"nome\"", db::FieldType::String},
                                                {"Descrição do Item", "\"Descrição do Item\"", db::FieldType::String},
                                                {"VALOR", "\"valor\"", db::FieldType::Float},
                                                {"NASCIMENTO", "\"nascimento\"", db::FieldType::DateTime}};
    return c;
}

// Removes every occurrence of a piece from the text.
void retira(std::string& s, const std::string& peca) {
    for (std::size_t p; !peca.empty() && (p = s.find(peca)) != std::string::npos;) s.replace(p, peca.size(), " ");
}

// What is left of a criterion's SQL once its columns and parameters are taken out: only the
// grammar's words and signs.
void confereSql(std::string sql, const std::vector<FilterParam>& params) {
    for (const FilterParam& p : params) {
        FUZZ_CHECK(p.name.rfind("FILTRO_", 0) == 0);
        FUZZ_CHECK(sql.find(":" + p.name) != std::string::npos);
    }
    // Longer names first, so FILTRO_12 is not cut as FILTRO_1.
    std::vector<std::string> nomes;
    for (const FilterParam& p : params) nomes.push_back(":" + p.name);
    std::sort(nomes.begin(), nomes.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const std::string& n : nomes) retira(sql, n);
    for (const FilterColumn& c : colunas()) retira(sql, c.sql);
    static const std::set<std::string> palavras = {"AND", "OR", "NOT", "LIKE", "IN", "BETWEEN", "IS", "NULL",
                                                   "CAST", "AS", "VARCHAR", "ASC", "DESC"};
    std::string palavra;
    for (std::size_t i = 0; i <= sql.size(); ++i) {
        const char ch = i < sql.size() ? sql[i] : ' ';
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') {
            palavra += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            continue;
        }
        if (!palavra.empty()) {
            if (!palavras.count(palavra)) std::fprintf(stderr, "word in the SQL: %s\n", palavra.c_str());
            FUZZ_CHECK(palavras.count(palavra));
            palavra.clear();
        }
        FUZZ_CHECK(std::string_view(" ()=<>!,").find(ch) != std::string_view::npos);
    }
}

void criterio(std::string_view texto) {
    ParamNames nomes("select * from t where a = :FILTRO_2");
    try {
        const SafeCriterion c = translateCriterion(texto, colunas(), nomes);
        confereSql(c.sql, c.params);
        for (const FilterParam& p : c.params) FUZZ_CHECK(p.name != "FILTRO_2");
    } catch (const CriterionError& e) {
        FUZZ_CHECK(e.what()[0] != '\0');
    }
}

void ordem(std::string_view texto) {
    try {
        confereSql(translateSortList(texto, colunas()), {});
    } catch (const CriterionError& e) {
        FUZZ_CHECK(e.what()[0] != '\0');
    }
}

void grade(fuzz::Entrada& in) {
    // One row of the criteria grid, its field, operator and connector picked by the input.
    static const char* operadores[] = {"IGUAL",    "DIFERENTE", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL",
                                       "INICIADO", "CONTENDO",  "ENTRE", "DENTRO",      "NULO",  "x"};
    const std::string resto(in.resto());
    const std::size_t meio = resto.size() / 2;
    CriterionRow r{in.byte() % 2 ? "E" : "OU", colunas()[in.byte() % colunas().size()].name,
                   operadores[in.byte() % std::size(operadores)], resto.substr(0, meio), resto.substr(meio)};
    ParamNames nomes("");
    std::vector<std::string> linhas;
    try {
        const SafeCriterion c = criteriaLines({r}, colunas(), nomes, linhas);
        std::string tudo;
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i].rfind("/*", 0) != 0 && linhas[i] != "WHERE ") tudo += linhas[i] + " ";
        confereSql(tudo, c.params);
    } catch (const CriterionError& e) {
        FUZZ_CHECK(e.what()[0] != '\0');
    }
}

void pesquisa(fuzz::Entrada& in) {
    const auto& ops = in.byte() % 2 ? OperadoresPesquisa2() : OperadoresPesquisa5();
    const std::string op = ops[in.byte() % ops.size()];
    const ColunaPesquisa coluna{"\"nome\"", in.byte() % 2 ? db::FieldType::String : db::FieldType::Float};
    const auto modo = static_cast<ModoComparacao>(in.byte() % 3);
    // The statement's text is the same whatever value is typed: the value is only bound.
    const ComparacaoPesquisa c = MontaCondicao(coluna, modo, op, in.resto());
    FUZZ_CHECK(c.texto == MontaCondicao(coluna, modo, op, "a").texto);
    const std::string apar = aparaPesquisa(in.resto());
    FUZZ_CHECK(aparaPesquisa(apar) == apar);
    // A column given by name is one quoted identifier: its quotes doubled inside, so no name
    // closes it and goes on as SQL.
    const std::string nome = colunaPorNome(in.resto());
    FUZZ_CHECK(nome.size() >= 2 && nome.front() == '"' && nome.back() == '"');
    for (std::size_t i = 1; i + 1 < nome.size(); ++i)
        if (nome[i] == '"') FUZZ_CHECK(nome[++i] == '"' && i + 1 < nome.size());
}

void lista(fuzz::Entrada& in) {
    const std::string texto(in.resto());
    if (const auto n = LeNumeroCriterio(texto)) FUZZ_CHECK(std::isfinite(*n));
    if (const auto d = LeDataCriterio(texto)) {
        // A date read writes back in the plant's short format and reads again as itself.
        const auto volta = LeDataCriterio(d->toString());
        FUZZ_CHECK(volta && *volta == *d);
    }
    for (const char* op : {"Contendo", "Iniciado", "Finalizado"}) {
        const std::string c = CuringaCriterio(op, texto);
        FUZZ_CHECK(c.size() == texto.size() + (std::string_view(op) == "Contendo" ? 2 : 1));
        FUZZ_CHECK(c.find(texto) != std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Entrada in(data, size);
    switch (in.byte() % 5) {
    case 0: criterio(in.resto()); break;
    case 1: ordem(in.resto()); break;
    case 2: grade(in); break;
    case 3: pesquisa(in); break;
    default: lista(in); break;
    }
    return 0;
}
