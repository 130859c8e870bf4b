/*
 * Recalculates a settlement after its expenses or advances change and saves the result on the
 * settlement row. RecalculaAcertoDesconto gathers the stored values, ValoresRecalculo adds the
 * dialog's amounts to them, the database computes the note subtotal, and FechaRecalculo turns it
 * into either a refusal or the values to write. The middle steps work on plain structs without
 * touching the database, while the context object holds the row and the screen state. The stored
 * expense and purchase advance are overwritten with the new sums, so running it twice with the
 * same amounts counts them twice.
 */
#include "settlement/recalculo_acerto_desconto.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "settlement/consulta_acerto.h"
#include "settlement/notas_acerto_regras.h"

#include <QString>

#include <cmath>

namespace orbek {

namespace {

std::string moedaRecalculo(double v) { return report::formatFloat(v, QStringLiteral("#,###,##0.00")).toStdString(); }

// Two decimals, halves to the even neighbour (the settlement screens' Redonda).
double duasCasas(double v) { return std::nearbyint(v * 100.0) / 100.0; }

const char* const kAjuste = "! Ajuste a coluna \"Valor\" em Adiantamentos - Nota Fiscal de Entrada";

// A missing field and a null both read as 0, so callers can't tell them from a stored zero.
double campoRecalculo(const db::DataSet& a, const char* nome) {
    const db::Field* f = a.FindField(nome);
    return f && !f->isNull() ? f->asFloat() : 0;
}

// The advances on the settlement's notes: rows of an order advance's title, of an order advance
// without title, and of a supplier advance's title that no order advance stands for.
double adiantamentosNotasAcerto(double IdAcerto) {
    // Each row is matched with exists rather than a join, so it is summed once even when several
    // advances share its title. The last branch excludes titles that an order advance already has,
    // and a row matching no branch adds nothing.
    return NumeroConsultaAcerto(
        "select coalesce(sum(ad.valor), 0) from orbek_pec.adiantamento_nota_entrada ad"
        " where ad.sequencial_nota_entrada in (select n.sequencial_nota_entrada from orbek_pec.acerto_nota_fiscal n"
        "                                       where n.id_acerto = :ACERTO::double precision)"
        "   and ((ad.sequencial_titulo_pagar is not null and exists (select 1 from orbek_pec.adiantamento_compra_gado a"
        "          where a.sequencial_titulo_pagar = ad.sequencial_titulo_pagar))"
        "     or (ad.sequencial_titulo_pagar is null and exists (select 1 from orbek_pec.adiantamento_compra_gado a"
        "          where a.id_adiantamento_compra_gado = ad.id_adiantamento_compra_gado))"
        "     or (ad.sequencial_titulo_pagar is not null and exists (select 1 from orbek_fin.adiantamento_fornecedor f"
        "          where f.sequencial_titulo_pagar = ad.sequencial_titulo_pagar)"
        "         and not exists (select 1 from orbek_pec.adiantamento_compra_gado a"
        "          where a.sequencial_titulo_pagar = ad.sequencial_titulo_pagar)))",
        {{"ACERTO", db::Value(IdAcerto)}});
}

} // namespace

ValoresRecalculoDesconto ValoresRecalculo(const EntradaRecalculoDesconto& e) {
    ValoresRecalculoDesconto v;
    v.D = e.ValorDespesas + e.Despesa;
    // The stored total less its purchase part leaves the ICMS part, to which the dialog's amount
    // is added: 800 stored, 500 of it purchase, plus 100 new gives I = 400.
    v.I = (e.ValorAdiantamento - e.AdiantamentoCompraGravado) + e.AdiantamentoIcms;
    v.P = e.AdiantamentoCompraGravado + e.AdiantamentoCompra;
    // With I = 500 and an origin ICMS of 300, J is 200; with I = 100 it stays 0 instead of going
    // negative.
    if (e.Modo == 'C' && v.I > 0 && e.IcmsOrigem > 0) v.J = std::max(v.I - e.IcmsOrigem, 0.0);
    if (e.PessoaJuridica) v.H = e.AdiantamentoNotasPJ + e.AdiantamentoCompra;
    v.NadaAFazer = v.D + v.P + v.I <= 0;
    return v;
}

double AdiantamentoIcmsSubtotal(const EntradaRecalculoDesconto& e, const ValoresRecalculoDesconto& v) {
    return e.Modo == 'C' ? e.IcmsOrigem + v.J : v.I;
}

ResultadoRecalculoDesconto FechaRecalculo(const EntradaRecalculoDesconto& e, const ValoresRecalculoDesconto& v,
                                          double SubtotalNota, double Funrural) {
    ResultadoRecalculoDesconto r;
    const bool c = e.Modo == 'C';
    // Mode R without an ICMS advance adds the origin ICMS to the note value: subtotal 1000, origin
    // 50 and P 200 give B = 1050 and N = 850. With an advance, B is the subtotal alone.
    const double B = SubtotalNota + (!c && v.I == 0 ? e.IcmsOrigem : 0);
    const bool tiraIcms = e.ImprimeDespesasAcessorias == 1 && (!c || v.I > 0);
    const double N = B - v.P - (tiraIcms ? v.I : 0);

    // A legal entity is held against the producer note by H alone, so ICMS advances and expenses
    // don't count here; an advance equal to the note passes.
    if (e.PessoaJuridica) {
        if (e.ValorNotaPJ < v.H) {
            r.Recusa = "Operação não permitida! O Valor do Adiantamento (" + moedaRecalculo(v.H) +
                       ") é maior que o Valor da Nota Fiscal Pessoa Jurídica (" + moedaRecalculo(e.ValorNotaPJ) + ")" + kAjuste;
            return r;
        }
        // Mode C adds a second ceiling, the net value stored before this recalculation, not the
        // new N.
        if (c && e.ValorLiquidoGravado < v.H) {
            r.Recusa = "Operação não permitida! O Valor do Adiantamento (" + moedaRecalculo(v.H) +
                       ") é maior que o Valor da Nota Fiscal Pessoa Jurídica (" + moedaRecalculo(e.ValorNotaPJ) +
                       ") e/ou maior que o valor liquido do Acerto (" + moedaRecalculo(e.ValorLiquidoGravado) + ")" + kAjuste;
            return r;
        }
    } else {
        // Mode C rounds both sides to cents, so a binary residue can't refuse an advance that
        // equals the gross. With B = 1000, D = 50, P = 700 and I = 300, 1050 meets 1050 and
        // passes; P = 701 is refused.
        const double bruto = c ? duasCasas(B + v.D) : B + v.D;
        const double adiantado = c ? duasCasas(v.P + v.I + v.D) : v.P + v.I + v.D;
        if (bruto < adiantado) {
            r.Recusa = "Operação não permitida! O Valor do Adiantamento (" + moedaRecalculo(v.P + v.I) + ")" +
                       (v.D != 0 ? " mais o Valor das Despesas (" + moedaRecalculo(v.D) + ")" : std::string()) +
                       " é maior que o Valor Bruto do Acerto (" + moedaRecalculo(B) + ")" + kAjuste;
            return r;
        }
    }
    r.ValorBruto = B;
    // The two classes of advance make the settlement's advance (the ICMS one only when positive).
    r.ValorAdiantamento = v.P + (c ? (v.I > 0 ? v.I : 0) : v.I);
    r.IcmsOrigemFrete = v.J;
    r.ValorLiquido = N;
    r.ValorDespesas = v.D;
    r.ValorFunrural = Funrural;
    r.AdiantamentoCompra = v.P;
    return r;
}

bool RecalculaAcertoDesconto(ContextoRecalculoDesconto& c, double Despesa, double AdiantamentoIcms,
                             double AdiantamentoCompra, const std::function<void()>& Antes) {
    db::DataSet& a = c.Acerto();
    const bool modoC = c.Modo() == 'C';
    const double idAcerto = campoRecalculo(a, "ID_ACERTO");

    EntradaRecalculoDesconto e;
    e.Modo = modoC ? 'C' : 'R';
    e.Despesa = Despesa;
    e.AdiantamentoIcms = AdiantamentoIcms;
    e.AdiantamentoCompra = AdiantamentoCompra;
    e.ValorDespesas = campoRecalculo(a, "VALOR_DESPESAS");
    // Mode C sums the advances from the note rows in the database, while mode R relies on the
    // total kept on the row.
    e.ValorAdiantamento = modoC ? adiantamentosNotasAcerto(idAcerto) : campoRecalculo(a, "VALOR_ADIANTAMENTO");
    e.AdiantamentoCompraGravado = campoRecalculo(a, "ADIANTAMENTO_COMPRA");
    e.IcmsOrigem = campoRecalculo(a, "ICMS_ORIGEM");
    e.ValorLiquidoGravado = campoRecalculo(a, "VALOR_LIQUIDO");
    e.PessoaJuridica = c.PessoaJuridica();
    if (e.PessoaJuridica) {
        e.AdiantamentoNotasPJ = valorAdiantamentoNotaFiscalPessoaJuridica(idAcerto, c.NotaEntradaProdutor());
        e.ValorNotaPJ = c.ValorNotaProdutor();
    }
    e.ImprimeDespesasAcessorias = c.ImprimeDespesasAcessorias();
    const ValoresRecalculoDesconto v = ValoresRecalculo(e);
    // Leaves before Preparando, so neither Antes nor Terminou runs and the row keeps its state.
    if (v.NadaAFazer) return false;

    // The reads below are inside the try as well, so Terminou(false) can arrive without a
    // preceding Preparando; implementations of the context must cope with that.
    try {
        const std::string uf = c.Estado();
        const double itens = c.QuantidadeItens();
        // The order is only queried in mode C, and a null flag counts as not exempt. An exempt
        // order is calculated at rate 0, which is also written to the row further down.
        const bool livre = modoC && NumeroConsultaAcerto("select nvl(funrural_livre, 0) from orbek_pec.ordem_compra_gado"
                                                         " where id_ordem_compra_gado = :ORDEM::double precision",
                                                         {{"ORDEM", db::Value(c.Ordem())}}) == 1;
        const double aliquota = livre ? 0 : campoRecalculo(a, "ALIQUOTA_FUNRURAL");
        db::Query s;
        AbreConsultaAcerto(
            s,
            "select subtotal_nota, funrural from pkg_acerto.calcula_subtotal(:LOTE::double precision,"
            " :ACERTO::double precision, :ALIQUOTA::double precision, 1, :DESPESA::double precision, :UF::varchar,"
            " :ADIANTAMENTO_ICMS::double precision, :QUANTIDADE_ITEM::double precision, :INCENTIVO::double precision,"
            " :EMPRESA::double precision)",
            {{"LOTE", db::Value(c.NumeroLote())}, {"ACERTO", db::Value(idAcerto)}, {"ALIQUOTA", db::Value(aliquota)},
             {"DESPESA", db::Value(v.D)}, {"UF", db::Value(uf)},
             {"ADIANTAMENTO_ICMS", db::Value(AdiantamentoIcmsSubtotal(e, v))}, {"QUANTIDADE_ITEM", db::Value(itens)},
             {"INCENTIVO", db::Value(c.ValorIncentivo())}, {"EMPRESA", db::Value(c.Empresa())}});
        // No row from the function counts as a zero subtotal; for an individual in mode C, a
        // positive advance is then refused.
        const double subtotal = s.IsEmpty() ? 0 : campoRecalculo(s, "SUBTOTAL_NOTA");
        const double funrural = s.IsEmpty() ? 0 : campoRecalculo(s, "FUNRURAL");
        const ResultadoRecalculoDesconto r = FechaRecalculo(e, v, subtotal, funrural);

        c.Preparando();
        db::EmTransacao(db::databaseByAlias(db::kDataBaseAlias), "recalculo_desconto", [&] {
            // Edit is called only from browse, so a row already being edited keeps its pending
            // changes.
            if (a.State() == db::DataSetState::Browse) a.Edit();
            if (!r.Recusa.empty()) {
                // Cancel drops the pending changes and Edit reopens the row for the user. The
                // throw comes before Antes, so a refusal never performs the removals.
                a.Cancel();
                a.Edit();
                throw Refusal(r.Recusa);
            }
            if (livre) a.FieldByName("ALIQUOTA_FUNRURAL").setAsFloat(0);
            // Sharing the transaction with Grava means a failed save also undoes the database
            // changes made here.
            if (Antes) Antes();
            a.FieldByName("VALOR_BRUTO").setAsFloat(r.ValorBruto);
            a.FieldByName("VALOR_ADIANTAMENTO").setAsFloat(r.ValorAdiantamento);
            // J is always 0 in mode R, so writing it there would overwrite the stored value with
            // zero.
            if (modoC) a.FieldByName("ICMS_ORIGEM_FRETE").setAsFloat(r.IcmsOrigemFrete);
            a.FieldByName("VALOR_LIQUIDO").setAsFloat(r.ValorLiquido);
            a.FieldByName("VALOR_DESPESAS").setAsFloat(r.ValorDespesas);
            a.FieldByName("VALOR_FUNRURAL").setAsFloat(r.ValorFunrural);
            a.FieldByName("ADIANTAMENTO_COMPRA").setAsFloat(r.AdiantamentoCompra);
            c.Grava();
        });
    } catch (...) {
        c.Terminou(false);
        throw;
    }
    // Outside the try: the transaction is already over, and an error from here on doesn't trigger
    // Terminou(false).
    c.Terminou(true);
    // Expense and ICMS advance go back as typed in the dialog, the purchase advance as the
    // accumulated P: 500 stored plus 100 new passes 600.
    c.DefineCampos(Despesa, AdiantamentoIcms, v.P);
    c.ReabreAdiantamentosNota(campoRecalculo(a, "SEQUENCIAL_NOTA_ENTRADA"));
    return true;
}

} // namespace orbek
