#include "frame/u_orbek_clausula_in.h"

#include "frame/rotinas.h"

#include <charconv>
#include <stdexcept>

namespace orbek {

namespace {

enum class Coluna { Numero, Data, Caracter };

const char* nomeColuna(Coluna c) {
    switch (c) {
    case Coluna::Numero: return "NUMERO";
    case Coluna::Data: return "DATA";
    case Coluna::Caracter: return "CARACTER";
    }
    return "";
}

Coluna colunaDoValor(const db::Value& Valor) {
    switch (Valor.kind()) {
    case db::Value::Kind::Int:
    case db::Value::Kind::Float: return Coluna::Numero;
    case db::Value::Kind::DateTime: return Coluna::Data;
    case db::Value::Kind::Text: return Coluna::Caracter;
    default: throw std::runtime_error("Tipo de dado inválido!");
    }
}

// One element of a PostgreSQL array literal: NULL, or the value's text in double quotes.
void adicionaElemento(std::string& lista, const db::Value* valor) {
    if (!lista.empty()) lista += ',';
    if (!valor || valor->isNullOrEmpty()) {
        lista += "NULL";
        return;
    }
    std::string texto;
    switch (valor->kind()) {
    case db::Value::Kind::Int: texto = std::to_string(std::get<std::int64_t>(valor->variant())); break;
    case db::Value::Kind::Float: {
        char buf[64];
        auto fim = std::to_chars(buf, buf + sizeof buf, std::get<double>(valor->variant())).ptr;
        texto.assign(buf, fim);
        break;
    }
    case db::Value::Kind::DateTime: texto = valor->toDateTime().toIso(); break;
    default: texto = valor->toString(); break;
    }
    lista += '"';
    for (char c : texto) {
        if (c == '"' || c == '\\') lista += '\\';
        lista += c;
    }
    lista += '"';
}

bool branco(unsigned char c) { return c <= ' '; }

std::string aparaClausula(std::string_view t) {
    std::size_t i = 0, f = t.size();
    while (i < f && branco(static_cast<unsigned char>(t[i]))) ++i;
    while (f > i && branco(static_cast<unsigned char>(t[f - 1]))) --f;
    return std::string(t.substr(i, f - i));
}

} // namespace

// ---- IN-list work table ----

void LimpaClausulaIn(int Chave) { LimpaClausulaIn(Chave, db::databaseByAlias(db::kDataBaseAlias)); }

void LimpaClausulaIn(int Chave, db::Database& Conexao) {
    db::Query q(Conexao);
    q.SQL().Add("DELETE FROM ORBEK.CLAUSULA_IN WHERE CHAVE = :Chave");
    q.ParamByName("Chave").setAsInteger(Chave);
    q.ExecSQL();
}

void InsereClausulaIn(int Chave, const db::Value& Valor) {
    const Coluna coluna = colunaDoValor(Valor);
    db::Query q;
    q.SQL().Add(std::string("INSERT INTO ORBEK.CLAUSULA_IN ( CHAVE , ") + nomeColuna(coluna) + " )");
    q.SQL().Add("VALUES ( :CHAVE , :DADOS )");
    q.ParamByName("CHAVE").setAsInteger(Chave);
    q.ParamByName("DADOS").setValue(Valor);
    q.ExecSQL();
}

void InsereClausulaIn(int Chave, const std::vector<db::Value>& Valores) {
    InsereClausulaIn(Chave, Valores, db::databaseByAlias(db::kDataBaseAlias));
}

void InsereClausulaIn(int Chave, const std::vector<db::Value>& Valores, db::Database& Conexao) {
    if (Valores.empty()) return;
    // Three parallel arrays, one element per member: its value in the column of its type, null in
    // the other two.
    std::string numeros, datas, caracteres;
    for (const auto& v : Valores) colunaDoValor(v);
    for (const auto& v : Valores) {
        const Coluna c = colunaDoValor(v);
        adicionaElemento(numeros, c == Coluna::Numero ? &v : nullptr);
        adicionaElemento(datas, c == Coluna::Data ? &v : nullptr);
        adicionaElemento(caracteres, c == Coluna::Caracter ? &v : nullptr);
    }
    db::Query q(Conexao);
    q.SQL().Add("INSERT INTO ORBEK.CLAUSULA_IN ( CHAVE , NUMERO , DATA , CARACTER )");
    q.SQL().Add("SELECT :CHAVE::integer, L.NUMERO, L.DATA, L.CARACTER");
    q.SQL().Add("  FROM unnest(:NUMEROS::double precision[], :DATAS::timestamp(0)[], :CARACTERES::varchar[])");
    q.SQL().Add("       AS L(NUMERO, DATA, CARACTER)");
    q.ParamByName("CHAVE").setAsInteger(Chave);
    q.ParamByName("NUMEROS").setAsString("{" + numeros + "}");
    q.ParamByName("DATAS").setAsString("{" + datas + "}");
    q.ParamByName("CARACTERES").setAsString("{" + caracteres + "}");
    q.ExecSQL();
}

// ---- Optional SQL sections ----

std::string AlteraSecoesTexto(std::string Texto, const std::vector<std::string>& Secoes, bool Ativa) {
    for (const auto& N : Secoes) {
        const std::string inicioAtivo = "/*" + N + "(I)*/", fimAtivo = "/*" + N + "(F)*/";
        const std::string inicioInativo = "/*" + N + "(R)", fimInativo = N + "(R)*/";
        const std::string& S = Ativa ? inicioInativo : inicioAtivo;
        const std::string& E = Ativa ? fimInativo : fimAtivo;
        const std::string& S2 = Ativa ? inicioAtivo : inicioInativo;
        const std::string& E2 = Ativa ? fimAtivo : fimInativo;
        std::size_t de = 0;
        for (;;) {
            const std::size_t s = Texto.find(S, de);
            if (s == std::string::npos) break;
            const std::size_t e = Texto.find(E, s + S.size());
            if (e == std::string::npos) break;
            std::string meio = Texto.substr(s, e + E.size() - s);
            meio = SubstituiTexto(meio, S, S2);
            meio = SubstituiTexto(meio, E, E2);
            meio = Ativa ? SubstituiTexto(meio, "::", ":") : SubstituiTexto(meio, ":", "::");
            Texto = Texto.substr(0, s) + meio + Texto.substr(e + E.size());
            // The rewritten piece holds no more start markers: go on after it.
            de = s + meio.size();
        }
    }
    return Texto;
}

void AlteraSecoesSQL(db::Query& Query, const std::vector<std::string>& Secoes, bool Ativa) {
    Query.SQL().setText(AlteraSecoesTexto(Query.SQL().Text(), Secoes, Ativa));
}

// ---- Text ----

std::string SubstituiTexto(std::string_view Texto, std::string_view Antigo, std::string_view Novo) {
    if (Antigo.empty()) return std::string(Texto);
    std::string r;
    r.reserve(Texto.size());
    std::size_t de = 0;
    for (std::size_t p; (p = Texto.find(Antigo, de)) != std::string_view::npos; de = p + Antigo.size()) {
        r.append(Texto.substr(de, p - de));
        r.append(Novo);
    }
    r.append(Texto.substr(de));
    return r;
}

void SubstituiTextoSQL(db::Query& Query, std::string_view Antigo, std::string_view Novo) {
    db::Lines& sql = Query.SQL();
    sql.BeginUpdate();
    for (int i = 0; i < sql.Count(); ++i) sql.setStrings(i, SubstituiTexto(sql[i], Antigo, Novo));
    sql.EndUpdate();
}

std::string JuntaLinhas(std::string_view Texto) {
    std::string r;
    std::size_t i = 0;
    while (i < Texto.size()) {
        std::size_t f = Texto.find_first_of("\r\n", i);
        if (f == std::string_view::npos) f = Texto.size();
        r += aparaClausula(Texto.substr(i, f - i));
        r += ' ';
        if (f < Texto.size() && Texto[f] == '\r' && f + 1 < Texto.size() && Texto[f + 1] == '\n') ++f;
        i = f + 1;
    }
    return aparaClausula(r);
}

std::vector<std::string> SeparaTexto(std::string_view Texto, std::string_view Delimitadores) {
    std::u32string texto;
    for (char32_t c : utf8::decodifica(Texto))
        if (c != U'\r' && c != U'\n') texto += c;
    std::vector<std::string> itens;
    if (texto.empty()) return itens;
    const std::u32string delimitadores = utf8::decodifica(Delimitadores);
    std::size_t de = 0;
    for (;;) {
        const std::size_t p = texto.find_first_of(delimitadores, de);
        if (p == std::u32string::npos || delimitadores.empty()) {
            itens.push_back(utf8::codifica(std::u32string_view(texto).substr(de)));
            return itens;
        }
        itens.push_back(utf8::codifica(std::u32string_view(texto).substr(de, p - de)));
        de = p + 1;
    }
}

} // namespace orbek
