/*
 * Creates further instalments of an existing title as copies of its row with a new key, number and
 * due date. GeraParcelasTituloReceber drives the work: it reads the title, has
 * DivideNumeroTituloReceber find the prefix and next counter, gets the dates from
 * VencimentosParcelasReceber, then formats and checks the numbers. Writing starts after the last
 * check has passed. Numbers and dates sit in two lists of equal length that are matched by index.
 */
#include "receivables/titulo_receber_parcelas.h"

#include "frame/u_orbek_clausula_in.h"
#include "platform/db/transacao.h"
#include "platform/db/errors.h"
#include "receivables/titulo_receber_lote_regras.h"

#include <algorithm>

namespace orbek {

namespace {

// The search resumes after the inserted text, so a replacement that contains the searched text,
// such as "-" for "-", cannot loop forever. An empty search text would match at every position,
// hence the early return.
std::string trocaTodosParcela(std::string s, const std::string& de, const std::string& para) {
    if (de.empty()) return s;
    for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
    return s;
}

// Trims spaces and tabs at both ends; a text of nothing else gives an empty string, which the
// caller takes as a missing counter.
std::string aparaParcela(const std::string& s) {
    const size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t") - i + 1);
}

// The columns copied from the current title into each instalment.
const char* const kColunasCopiadasParcela =
    "sequencial_cobranca, sequencial_nota_saida, sequencial_transportadora, codigo_empenho, codigo_cliente, "
    "sequencial_especie_titulo, codigo_tipo_baixa, codigo_representante, codigo_empresa, sequencial_titulo_anterior, "
    "sequencial_bordero, data_emissao, valor, multa, mora_diaria, desconto, data_desconto, data_baixa, valor_recebido, "
    "origem, justificativa, usuario_baixa, comissao, termo_responsabilidade, usuario_reabertura, data_reabertura, "
    "numero_titulo_banco, data_comissao, abatimento, despesas, numero_cobranca, numero_recno_dataflex, "
    "codigo_representante_baixa, sequencial_ad, codigo_indice, codigo_banco, sequencial_conta_corrente, "
    "banco_correspondente, observacao, data_lucro_perda, codigo_indice_lucro_perda, valor_lucro_perda, id_contrato, "
    "id_especie_cobranca, codigo_empresa_local, codigo_cliente_emitente, codigo_objeto_custo";

} // namespace

// With separator "-", the number "1234-2/5" is read as "1234-2-5": s1 is 6, s2 is 6, the prefix is
// "1234", the current counter "2" and Proxima 3. What follows the second separator is ignored.
NumeroParcelaReceber DivideNumeroTituloReceber(const std::string& Numero, const std::string& Separador) {
    NumeroParcelaReceber r;
    // The defaults stand here: an empty prefix and counter 1.
    if (Separador.empty()) return r;
    // The slash must become a hyphen first, so that the second pass turns both into the separator:
    // with ".", "77/1" goes through "77-1" to "77.1".
    const std::string f = trocaTodosParcela(trocaTodosParcela(Numero, "/", "-"), "-", Separador);
    // Positions from 1, 0 when absent, as the statement counts them.
    const size_t p1 = f.find(Separador);
    // s1 is where the current counter starts and s2 where it ends, both counted from 1; without a
    // second separator s2 is -1 and the counter runs to the end of the text.
    const long long s1 = (p1 == std::string::npos ? 0 : static_cast<long long>(p1) + 1) + 1;
    const size_t p2 = p1 == std::string::npos ? std::string::npos : f.find(Separador, p1 + Separador.size());
    const long long s2 = (p2 == std::string::npos ? 0 : static_cast<long long>(p2) + 1) - 1;
    // A number that begins with the separator has s1 = 2, so the prefix stays empty.
    if (s1 - 2 >= 1) r.Prefixo = Numero.substr(0, static_cast<size_t>(std::min<long long>(s1 - 2, Numero.size())));
    std::string atual;
    if (static_cast<size_t>(s1 - 1) <= f.size())
        atual = s2 >= s1 ? f.substr(static_cast<size_t>(s1 - 1), static_cast<size_t>(s2 - s1 + 1)) : f.substr(static_cast<size_t>(s1 - 1));
    atual = aparaParcela(atual);
    // A number ending in its separator, such as "1234-", counts as instalment 1, so the next one
    // is 2.
    if (atual.empty()) atual = "1";
    // Fifteen digits at most keep stoll from overflowing. Signs, letters and inner spaces fail the
    // test and restart at 1; leading zeros pass, so "007" gives 8.
    const bool inteiro = atual.size() <= 15 && std::all_of(atual.begin(), atual.end(), [](char c) { return c >= '0' && c <= '9'; });
    r.Proxima = inteiro ? std::stoll(atual) + 1 : 1;
    return r;
}

// The step is added before the date is stored, so with Dias the base date itself is not among the
// results: 30 days and three instalments give Base + 30, + 60 and + 90. A quantity of zero or less
// gives an empty list.
std::vector<db::DateTime> VencimentosParcelasReceber(db::DateTime Base, int Quantidade, std::optional<int> Dias) {
    std::vector<db::DateTime> v;
    db::DateTime d = Base;
    for (int i = 0; i < Quantidade; ++i) {
        if (Dias) d = d + *Dias;
        v.push_back(d);
    }
    return v;
}

std::vector<double> GeraParcelasTituloReceber(const ParcelasTituloReceber& P) {
    if (P.Quantidade <= 0) throw Refusal("Digite a quantidade de parcelas !");
    db::Query titulo;
    titulo.SQL().Add("/*PRG #6085*/");
    titulo.SQL().Add("select t.numero_titulo, t.codigo_empresa, t.sequencial_especie_titulo, t.codigo_cliente, t.data_emissao,");
    titulo.SQL().Add("       p.separador_sufixo_parcela");
    titulo.SQL().Add("  from orbek_fin.titulo_receber t");
    // The left join keeps a title whose company has no parameters row; an inner join would report
    // it as not found.
    titulo.SQL().Add("  left join orbek_fin.parametros p on p.codigo_empresa = t.codigo_empresa");
    titulo.SQL().Add(" where t.sequencial_titulo_receber = :chave::double precision");
    titulo.ParamByName("chave").setAsFloat(P.Chave);
    titulo.Open();
    if (titulo.IsEmpty()) throw Refusal("Título a receber não encontrado.");
    const NumeroParcelaReceber n = DivideNumeroTituloReceber(titulo["NUMERO_TITULO"].asString(),
                                                             titulo["SEPARADOR_SUFIXO_PARCELA"].asString());
    const std::vector<db::DateTime> vencimentos = VencimentosParcelasReceber(P.Vencimento, P.Quantidade, P.Dias);

    // Every number first: a duplicate creates none.
    std::vector<std::string> numeros;
    // Runs through consecutive counters: with Proxima 3 and four instalments it asks for 3, 4, 5
    // and 6.
    for (int i = 0; i < P.Quantidade; ++i) {
        db::Query q;
        q.SQL().Add("select pkg_titulo_receber.formatanumerotituloreceber(:empresa::double precision, :prefixo::varchar,");
        q.SQL().Add("       :parcela::double precision, null, null) as numero,");
        q.SQL().Add("       (select count(*) from orbek_fin.titulo_receber x");
        q.SQL().Add("         where x.numero_titulo = pkg_titulo_receber.formatanumerotituloreceber(:empresa::double precision,");
        q.SQL().Add("                                  :prefixo::varchar, :parcela::double precision, null, null)");
        q.SQL().Add("           and x.codigo_empresa = :empresa::double precision");
        // "is not distinct from" treats two NULLs as equal, so titles that both lack a species,
        // issue date or client still count as duplicates; a plain "=" would miss them.
        q.SQL().Add("           and x.sequencial_especie_titulo is not distinct from :especie::double precision");
        q.SQL().Add("           and x.data_emissao is not distinct from :emissao::timestamp");
        q.SQL().Add("           and x.codigo_cliente is not distinct from :cliente::double precision) as existentes");
        q.ParamByName("empresa").setValue(titulo["CODIGO_EMPRESA"].value());
        q.ParamByName("prefixo").setAsString(n.Prefixo);
        q.ParamByName("parcela").setAsFloat(static_cast<double>(n.Proxima + i));
        q.ParamByName("especie").setValue(titulo["SEQUENCIAL_ESPECIE_TITULO"].value());
        q.ParamByName("emissao").setValue(titulo["DATA_EMISSAO"].value());
        q.ParamByName("cliente").setValue(titulo["CODIGO_CLIENTE"].value());
        q.Open();
        // Thrown before the transaction opens and before a key is drawn, so there is nothing to
        // undo.
        if (q["EXISTENTES"].asFloat() > 0)
            throw Refusal("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, "
                          "espécie e empresa!",
                          Refusal::Kind::Warning);
        numeros.push_back(q["NUMERO"].asString());
    }

    std::vector<double> chaves;
    db::EmTransacao(*titulo.database(), "titulo_receber", [&] {
        for (size_t i = 0; i < numeros.size(); ++i) {
            db::Query seq;
            // The key is fetched ahead of the insert because the IN-list and the returned vector
            // need it too.
            seq.SQL().Add("select nextval('orbek_fin.sq_titulo_receber') as chave");
            seq.Open();
            const double chave = seq["CHAVE"].asFloat();
            db::Query ins;
            ins.SQL().Add("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, numero_titulo,");
            // The same column list serves the insert and the select, which keeps the positions
            // aligned. The amount is in that list, so each copy carries the title's full value,
            // not a share of it. A column left out of the list takes the table's default.
            ins.SQL().Add("       data_vencimento_original, data_vencimento, " + std::string(kColunasCopiadasParcela) + ")");
            // The due date fills both the original and the current date, so a new instalment
            // starts with the two equal.
            ins.SQL().Add("select :nova::double precision, :numero::varchar, :vencimento::timestamp, :vencimento::timestamp,");
            ins.SQL().Add("       " + std::string(kColunasCopiadasParcela));
            ins.SQL().Add("  from orbek_fin.titulo_receber where sequencial_titulo_receber = :chave::double precision");
            ins.ParamByName("nova").setAsFloat(chave);
            ins.ParamByName("numero").setAsString(numeros[i]);
            ins.ParamByName("vencimento").setValue(db::Value(vencimentos[i]));
            ins.ParamByName("chave").setAsFloat(P.Chave);
            ins.ExecSQL();
            InsereClausulaIn(33, db::Value(chave));
            chaves.push_back(chave);
        }
    });
    return chaves;
}

} // namespace orbek
