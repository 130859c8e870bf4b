/*
 * Checks, costs and undoes the destination titles into which payable titles are converted.
 * ConfereDestinos tests the rows against the origin total. SqlCustoTituloPagar and
 * GruposCustoOrigem turn the cost rows of the origin titles into shares, and GravaCustoDestino
 * applies those shares to a destination's value. ItemConversaoDestino finds the item that
 * ExcluiDestino removes. The origin titles have to be listed in orbek.clausula_in before the
 * groups are read.
 */
#include "banking/conversion/conversao_titulo_destino.h"

#include "platform/db/array_literal.h"

#include "banking/conversion/conversao_titulo_regras.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace orbek {

const char* const kDestinoMenorQueOrigem =
    "A soma do Valor dos Títulos de Destino não pode ser menor que o Valor Total da Origem! Por favor, verifique!";

namespace {

const char* const kDestinoMaiorQueOrigem =
    "A soma do Valor dos Títulos de Destino não pode ser maior que o Valor Total da Origem! Por favor, verifique!";

// A value of the company's finance parameters; 0 when null or without a row.
double parametro(const char* coluna, const db::Value& empresa) {
    // coluna is joined into the text because a column name cannot be a bound parameter; both
    // callers pass literals.
    db::Query q;
    q.SQL().Add(std::string("select ") + coluna + " as valor from orbek_fin.parametros where codigo_empresa = :empresa");
    q.ParamByName("empresa").setValue(empresa);
    q.Open();
    return q.IsEmpty() ? 0 : q["VALOR"].asFloat();
}

} // namespace

// Both sides are rounded to cents first, so a floating-point sum such as 0.1 + 0.2 is not taken to
// differ from 0.3.
bool SomaAbaixoDaOrigem(double Soma, double TotalOrigem) {
    return ArredondaCentavos(Soma) < ArredondaCentavos(TotalOrigem);
}

// Throws on the first failing check and passes along the zero-based row it belongs to. soma covers
// the whole list and does not change in the loop, so a wrong total is reported on row 0, once that
// row's own fields have passed. An empty list throws nothing.
void ConfereDestinos(const std::vector<LinhaDestino>& Linhas, const db::Value& DataConversao, double TotalOrigem,
                     bool MesmoMes) {
    using K = Refusal::Kind;
    double soma = 0;
    for (const LinhaDestino& l : Linhas) soma += l.Valor;
    for (std::size_t i = 0; i < Linhas.size(); ++i) {
        const LinhaDestino& l = Linhas[i];
        const int n = static_cast<int>(i);
        if (l.Especie.isNullOrEmpty())
            throw RecusaDestino("É necessário informar a Espécie no Titulo de Destino!", K::Information, n);
        if (l.NumeroTitulo.isNullOrEmpty())
            throw RecusaDestino("É necessário informar o Número do Título de Destino!", K::Information, n);
        if (l.DataVencimento.isNullOrEmpty())
            throw RecusaDestino("É necessário informar a Data de Vencimento do Título de Destino!", K::Information, n);
        // The month alone is compared, as the date's "mm" (the year is not).
        if (MesmoMes && (DataConversao.isNullOrEmpty() ||
                         DataConversao.toDateTime().month() != l.DataVencimento.toDateTime().month()))
            throw RecusaDestino("É necessário que o Vencimento do Título de Destino esteja dentro do mês que foi "
                                "realizada a conversão! ",
                                K::Error, n);
        if (ArredondaCentavos(soma) > ArredondaCentavos(TotalOrigem)) throw RecusaDestino(kDestinoMaiorQueOrigem, K::Error, n);
        if (SomaAbaixoDaOrigem(soma, TotalOrigem)) throw RecusaDestino(kDestinoMenorQueOrigem, K::Error, n);
        // A species code can be filled in and still have no sequence, as SequencialEspecieTitulo
        // returns null for an unknown code.
        if (l.SequencialEspecie.isNullOrEmpty())
            throw RecusaDestino("A espécie informada no Título de Destino " + l.NumeroTitulo.toString() +
                                    " não está cadastrada no sistema.",
                                K::Error, n);
    }
}

double ProrrogacaoVencimentoPagar(const db::Value& Empresa) {
    return parametro("prorrogacao_vencimento_pagar", Empresa);
}

double EmpenhoConversaoPagar(const db::Value& Empresa) {
    return parametro("empenho_conversao_pagar", Empresa);
}

// An equality with null matches no row, so a null company, species, issue date or supplier makes
// the answer false.
bool ExisteTituloPagarNumero(const db::Value& Numero, const db::Value& Empresa, const db::Value& Especie,
                             const db::Value& DataEmissao, const db::Value& Fornecedor) {
    db::Query q;
    q.SQL().Add("select 1 from orbek_fin.titulo_pagar t");
    q.SQL().Add(" where t.numero_titulo = :numero");
    q.SQL().Add("   and t.codigo_empresa = :empresa::double precision");
    q.SQL().Add("   and t.sequencial_especie_titulo = :especie::double precision");
    q.SQL().Add("   and t.data_emissao = :data::timestamp");
    q.SQL().Add("   and t.codigo_fornecedor = :fornecedor::double precision");
    q.SQL().Add(" limit 1");
    q.ParamByName("numero").setAsString(Numero.toString());
    q.ParamByName("empresa").setValue(Empresa);
    q.ParamByName("especie").setValue(Especie);
    q.ParamByName("data").setValue(DataEmissao);
    q.ParamByName("fornecedor").setValue(Fornecedor);
    q.Open();
    return !q.IsEmpty();
}

db::Value SequencialEspecieTitulo(const db::Value& CodigoEspecie) {
    if (CodigoEspecie.isNullOrEmpty()) return {};
    db::Query q;
    q.SQL().Add("select e.sequencial_especie_titulo from orbek_fin.especie_titulo e where e.codigo_especie = :codigo");
    q.ParamByName("codigo").setAsString(CodigoEspecie.toString());
    q.Open();
    return q.IsEmpty() ? db::Value() : q["SEQUENCIAL_ESPECIE_TITULO"].value();
}

// Writes the SQL and leaves the query closed; GruposCustoOrigem opens it. With PorObjetoCusto the
// shares are taken per cost object and codigo_empenho comes back as a typed null, so the reader
// finds the same columns in both forms.
void SqlCustoTituloPagar(db::Query& Consulta, bool PorObjetoCusto) {
    Consulta.Close();
    Consulta.SQL().Clear();
    Consulta.SQL().Add(PorObjetoCusto ? "select /*PRG# 3560*/ null::double precision as codigo_empenho, c.codigo_objeto_custo,"
                                      : "select /*PRG# 3560*/ c.codigo_empenho, c.codigo_objeto_custo,");
    Consulta.SQL().Add("       sum(c.valor) as valor,");
    // The window sum adds up the groups, so a share is a fraction of the whole: groups of 300 and
    // 100 give 300 * 100 / 400 / 100 = 0.75 and 0.25.
    Consulta.SQL().Add("       ((sum(c.valor) * 100) / sum(sum(c.valor)) over ()) / 100 as valor_percentual");
    Consulta.SQL().Add("  from orbek_fin.custo_titulo_pagar c");
    Consulta.SQL().Add(" where c.sequencial_titulo_pagar in (select ci.numero from orbek.clausula_in ci where ci.chave = 0)");
    Consulta.SQL().Add(PorObjetoCusto ? " group by c.codigo_objeto_custo" : " group by c.codigo_empenho, c.codigo_objeto_custo");
    Consulta.SQL().Add(PorObjetoCusto ? " order by c.codigo_objeto_custo nulls first"
                                      : " order by c.codigo_empenho nulls first, c.codigo_objeto_custo nulls first");
}

std::vector<GrupoCustoOrigem> GruposCustoOrigem(db::Query& Consulta) {
    Consulta.Close();
    Consulta.Open();
    std::vector<GrupoCustoOrigem> grupos;
    for (Consulta.First(); !Consulta.Eof(); Consulta.Next())
        grupos.push_back({Consulta["CODIGO_EMPENHO"].value(), Consulta["CODIGO_OBJETO_CUSTO"].value(),
                          Consulta["VALOR_PERCENTUAL"].asFloat()});
    return grupos;
}

void GravaCustoDestino(double Titulo, double Valor, const std::vector<GrupoCustoOrigem>& Grupos, double Empenho) {
    // The three lists run in parallel, one entry per group, so they must keep the same length and
    // order. A value of 1000 with shares 0.75 and 0.25 is passed on as 750 and 250.
    std::vector<db::Value> empenhos, objetos, valores;
    for (const GrupoCustoOrigem& g : Grupos) {
        // A nonzero Empenho replaces the group's own in every entry; 0 keeps what the origin
        // titles had.
        if (Empenho != 0) empenhos.emplace_back(Empenho);
        else empenhos.push_back(g.Empenho);
        objetos.push_back(g.ObjetoCusto);
        // The share in floating point; the database rounds it to the cent.
        valores.emplace_back(Valor * g.Percentual);
    }
    db::Query q;
    q.SQL().Add("call pkg_item_conversao_pagar.grava_custo_destino(:titulo::double precision, :empenhos::double precision[],");
    q.SQL().Add("                                                  :objetos::double precision[], :valores::double precision[])");
    q.ParamByName("titulo").setAsFloat(Titulo);
    q.ParamByName("empenhos").setAsString(db::LiteralArray(empenhos));
    q.ParamByName("objetos").setAsString(db::LiteralArray(objetos));
    q.ParamByName("valores").setAsString(db::LiteralArray(valores));
    q.ExecSQL();
}

// max without a group by returns one row even when nothing matches, so no empty test is needed;
// the null then reads as 0, which ExcluiDestino takes as no item.
double ItemConversaoDestino(double Titulo) {
    db::Query q;
    q.SQL().Add("select max(i.sequencial_item_conversao) as item from orbek_fin.item_conversao_pagar i");
    q.SQL().Add(" where i.sequencial_titulo_destino = :titulo::double precision");
    q.ParamByName("titulo").setAsFloat(Titulo);
    q.Open();
    return q["ITEM"].asFloat();
}

void ExcluiDestino(double Item, const db::Value& Empresa, const db::Value& DataVencimento) {
    db::Query q;
    if (Item > 0) {
        q.SQL().Add("call pkg_item_conversao_pagar.exclui_destino(:item::double precision)");
        q.ParamByName("item").setAsFloat(Item);
        q.ExecSQL();
        return;
    }
    // Without an item there is nothing for the procedure to remove, and just the balance on the
    // due date is adjusted.
    AjustaSaldoNaData(Empresa, DataVencimento);
}

} // namespace orbek
