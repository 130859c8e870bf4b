/*
 * Computes the money figures of a settlement by chaining database functions and copies them into
 * the header record. CalculaAcerto works in a fixed order: item count, in or out of the state,
 * ICMS advance, subtotal, bonuses and final figures, with later steps fed by earlier ones. The
 * Funrural rate and the incentive arrive as parameters, and the small functions around it work out
 * such values. Missing rows and nulls mostly become 0 on the way, so a zero result does not prove
 * that a zero was stored.
 */
#include "settlement/calculo_acerto.h"

#include "platform/db/query.h"
#include "settlement/consulta_acerto.h"

#include <cmath>

namespace orbek {

// The order of the tests is the precedence. With type "F" and situation "N" the 2.3 box beats the
// configured rate; once the situation is not "N", a stored 2.25 beats the box. For a type other
// than "F" the result is 0 even with the box marked, unless the company's own rate applies first.
double AliquotaFunruralAcerto(const EscolhaAliquotaFunrural& e) {
    double aliquota;
    if (e.UtilizaAliquotaDesconto != 0)
        aliquota = e.AliquotaEmpresa;
    else if (e.TipoEntidade != "F")
        aliquota = 0;
    else if (e.SituacaoAcerto != "N")
        aliquota = e.AliquotaGravada;
    else if (e.Utiliza23)
        aliquota = 2.3;
    else
        aliquota = e.AliquotaConfigurada;
    // Tested last so that the exemption overrides each branch above, the company's rate included.
    // Only a flag of exactly 1 exempts.
    return e.FunruralLivre == 1 ? 0 : aliquota;
}

double AliquotaFunruralConfigurada(double CodigoEmpresa) {
    db::Query q;
    AbreConsultaAcerto(q,
                       "select aliquota_funrural_acerto from orbek_pec.parametros"
                       " where codigo_empresa = :EMPRESA::double precision",
                       {{"EMPRESA", db::Value(CodigoEmpresa)}});
    // The default covers a missing row and a null; a stored 0 is returned as 0.
    if (q.IsEmpty() || q.Fields(0).isNull()) return 2.25;
    return q.Fields(0).asFloat();
}

// Scales, rounds halves away from zero and scales back: 1.23456 becomes 12345.6, then 12346, then
// 1.2346.
double QuatroCasas(double v) { return std::round(v * 10000.0) / 10000.0; }

namespace {

// Reads the current row, which is the first one after opening. An empty result and a null both
// give 0.
double campo(const db::Query& q, const char* nome) {
    return q.IsEmpty() || q.FieldByName(nome).isNull() ? 0 : q.FieldByName(nome).asFloat();
}

} // namespace

ResultadoCalculoAcerto CalculaAcerto(const ParametrosCalculoAcerto& p) {
    ResultadoCalculoAcerto r;
    r.AliquotaFunrural = p.AliquotaFunrural;
    const db::Value lote(p.IdLoteAbate), acerto(p.IdAcerto), empresa(p.CodigoEmpresa), uf(p.UF);

    r.QuantidadeItens = NumeroConsultaAcerto(
        "select pkg_acerto.quantidade_itens(:LOTE::double precision, :ACERTO::double precision)",
        {{"LOTE", lote}, {"ACERTO", acerto}});
    // Lot 0 means no lot is left, and the count is then skipped. The flag guards the steps that
    // price a lot: producer-note ICMS, subtotal and bonuses.
    const bool loteExiste = p.IdLoteAbate != 0 &&
                            NumeroConsultaAcerto("select count(*) from orbek_pec.lote_abate"
                                                 " where id_lote_abate = :LOTE::double precision",
                                                 {{"LOTE", lote}}) > 0;
    {
        db::Query e;
        AbreConsultaAcerto(e, "select uf from orbek_fis.empresa where codigo_empresa = :EMPRESA::double precision",
                           {{"EMPRESA", empresa}});
        // Plain string inequality decides: "MG" against "SP" is out of the state, and so is an
        // empty UF against a filled one. A company without a row compares as an empty state.
        r.ForaEstado = p.UF != (e.IsEmpty() ? std::string() : e.Fields(0).asString());
    }

    // The ICMS advance: the record's, or out of the state the ICMS of the settlement's producer notes.
    double adiantamentoIcms = p.Adiantamento;
    if (r.ForaEstado && loteExiste) {
        db::Query n;
        AbreConsultaAcerto(n,
                           "select coalesce(sum(valor_icms), 0) as icms, coalesce(sum(valor_icms_frete_rec_origem), 0) as frete"
                           "  from orbek_pec.nota_fiscal_produtor where id_acerto = :ACERTO::double precision",
                           {{"ACERTO", acerto}});
        // Out of the state these two sums replace the record's advance: 700 of ICMS and 50 on
        // freight give an advance of 750. DespesasAcessorias keeps the 700 to the end, since the
        // final step overwrites it for in-state runs only.
        r.DespesasAcessorias = campo(n, "ICMS");
        r.IcmsOrigemFrete = campo(n, "FRETE");
        adiantamentoIcms = r.DespesasAcessorias + r.IcmsOrigemFrete;
    }

    double subtotalNota = 0, subtotalSemAdianta = 0, funrural = 0;
    // Stands when there is no lot to price; otherwise the incentive returned by the subtotal
    // function takes its place.
    r.ValorIncentivo = p.ValorIncentivo;
    if (loteExiste) {
        db::Query s;
        AbreConsultaAcerto(
            s,
            "select * from pkg_acerto.calcula_subtotal(:LOTE::double precision, :ACERTO::double precision,"
            " :ALIQUOTA::double precision, :SITUACAO::double precision, :DESPESA::double precision, :UF::varchar,"
            " :ADIANTAMENTO_ICMS::double precision, :QUANTIDADE_ITEM::double precision, :INCENTIVO::double precision,"
            " :EMPRESA::double precision)",
            {{"LOTE", lote}, {"ACERTO", acerto}, {"ALIQUOTA", db::Value(p.AliquotaFunrural)},
             {"SITUACAO", db::Value(p.Situacao)}, {"DESPESA", db::Value(p.Despesa)}, {"UF", uf},
             {"ADIANTAMENTO_ICMS", db::Value(adiantamentoIcms)}, {"QUANTIDADE_ITEM", db::Value(r.QuantidadeItens)},
             {"INCENTIVO", db::Value(p.ValorIncentivo)}, {"EMPRESA", empresa}});
        subtotalNota = campo(s, "SUBTOTAL_NOTA");
        subtotalSemAdianta = campo(s, "SUBTOTAL_SEM_ADIANTA");
        funrural = campo(s, "FUNRURAL");
        r.ValorIncentivo = campo(s, "VALOR_INCENTIVO");
    }

    // Bonuses: the lot's base and amounts; a lot without a bonus row keeps what the settlement's
    // other lots accumulated.
    bool comBonus = false;
    if (p.ProgramaBonus && loteExiste) {
        // The bonus base is asked for with the record's own advance, not with the ICMS total that
        // the subtotal above received.
        const double base = NumeroConsultaAcerto(
            "select pkg_acerto.calcula_subtotal_bonus(:LOTE::double precision, :ACERTO::double precision,"
            " :ALIQUOTA::double precision, :SITUACAO::double precision, :DESPESA::double precision, :UF::varchar,"
            " :ADIANTAMENTO_ICMS::double precision, :QUANTIDADE_ITEM::double precision, :EMPRESA::double precision)",
            {{"LOTE", lote}, {"ACERTO", acerto}, {"ALIQUOTA", db::Value(p.AliquotaFunrural)},
             {"SITUACAO", db::Value(p.Situacao)}, {"DESPESA", db::Value(p.Despesa)}, {"UF", uf},
             {"ADIANTAMENTO_ICMS", db::Value(p.Adiantamento)}, {"QUANTIDADE_ITEM", db::Value(r.QuantidadeItens)},
             {"EMPRESA", empresa}});
        db::Query b;
        AbreConsultaAcerto(b,
                           "select * from pkg_acerto.calcula_bonus(:LOTE::double precision, :ACERTO::double precision,"
                           " :BASE::double precision)",
                           {{"LOTE", lote}, {"ACERTO", acerto}, {"BASE", db::Value(base)}});
        // The presence of a row decides, not its amounts: a bonus row full of zeros still counts
        // and prevents the fallback.
        if (!b.IsEmpty()) {
            comBonus = true;
            r.BonusFidelidade = campo(b, "BONUS_FIDELIDADE");
            r.BonusQualidade = campo(b, "BONUS_QUALIDADE");
            r.PercBonusFidelidade = campo(b, "PERC_BONUS_FIDELIDADE");
            r.PercBonusQualidade = campo(b, "PERC_BONUS_QUALIDADE");
        } else {
            db::Query a;
            // Returns the header's bonuses only if the settlement has a lot other than this one.
            // For a settlement with just this lot no row comes back and the bonuses end at 0.
            AbreConsultaAcerto(a,
                               "select a.valor_bonus_fidelidade, a.valor_bonus_qualidade, a.bonus_fidelidade,"
                               " a.bonus_qualidade from orbek_pec.acerto a where a.id_acerto = :ACERTO::double precision"
                               " and exists (select 1 from orbek_pec.acerto_lote al where al.id_acerto = a.id_acerto"
                               "              and al.id_lote_abate <> :LOTE::double precision)",
                               {{"ACERTO", acerto}, {"LOTE", lote}});
            if (!a.IsEmpty()) {
                comBonus = true;
                // In the header table the VALOR_BONUS_ columns hold the amounts and the BONUS_
                // columns the percentages, unlike the names returned by the bonus function above.
                r.BonusFidelidade = campo(a, "VALOR_BONUS_FIDELIDADE");
                r.BonusQualidade = campo(a, "VALOR_BONUS_QUALIDADE");
                r.PercBonusFidelidade = campo(a, "BONUS_FIDELIDADE");
                r.PercBonusQualidade = campo(a, "BONUS_QUALIDADE");
            }
        }
    }
    if (!comBonus) r.BonusFidelidade = r.BonusQualidade = r.PercBonusFidelidade = r.PercBonusQualidade = 0;

    // Final figures: in-state with the incentive, out-of-state with the ICMS share in the subtotal.
    double notasDoAcerto = 0;
    if (r.ForaEstado) {
        const double geraIcmsNfp = NumeroConsultaAcerto(
            "select coalesce(gera_icms_nfp, 0) from orbek_pec.parametros where codigo_empresa = :EMPRESA::double precision",
            {{"EMPRESA", empresa}});
        if (geraIcmsNfp == 1 && !p.PessoaJuridica) notasDoAcerto = p.IdAcerto;
    }
    db::Query f;
    // Runs even without a lot, with subtotals and Funrural of 0. The state decides which subtotal
    // goes in, the two advances are added into one, and the state flag travels as text that the
    // statement casts to boolean.
    AbreConsultaAcerto(
        f,
        "select * from pkg_acerto.calcula_acerto(:LOTE::double precision, :EMPRESA::double precision, :FORA::boolean,"
        " :NOTAS::double precision, :SUBTOTAL::double precision, :FUNRURAL::double precision,"
        " :ADIANTAMENTO::double precision, :FIDELIDADE::double precision, :QUALIDADE::double precision, 0)",
        {{"LOTE", lote}, {"EMPRESA", empresa}, {"FORA", db::Value(r.ForaEstado ? "true" : "false")},
         {"NOTAS", db::Value(notasDoAcerto)}, {"SUBTOTAL", db::Value(r.ForaEstado ? subtotalNota : subtotalSemAdianta)},
         {"FUNRURAL", db::Value(funrural)}, {"ADIANTAMENTO", db::Value(p.Adiantamento + p.AdiantamentoCompra)},
         {"FIDELIDADE", db::Value(r.BonusFidelidade)}, {"QUALIDADE", db::Value(r.BonusQualidade)}});
    r.ValorBruto = campo(f, "VALOR_BRUTO");
    // This comes from the final function and is not the local subtotalNota that was passed in.
    r.SubtotalNota = campo(f, "SUBTOTAL_NOTA");
    r.Subtotal = campo(f, "SUBTOTAL");
    r.Desconto = campo(f, "DESCONTO");
    r.Adiantamento = campo(f, "ADIANTAMENTOS");
    // In the state the value comes from the final function; out of it the sum of the producer
    // notes is kept.
    if (!r.ForaEstado) r.DespesasAcessorias = campo(f, "ICMS_ORIGEM");
    r.AliquotaIcms = campo(f, "ALIQUOTA_ICMS");
    const double totalLiquido = campo(f, "TOTAL_LIQUIDO");
    // An order can have several advances; the one with the lowest id decides for the whole order.
    const double deduzOrdem = NumeroConsultaAcerto(
        "select coalesce(deduz_acerto_final, 0) from orbek_pec.adiantamento_compra_gado"
        " where id_ordem_compra_gado = :ORDEM::double precision order by id_adiantamento_compra_gado limit 1",
        {{"ORDEM", db::Value(p.IdOrdemCompraGado)}});
    // Either the order's flag or the screen's is enough to deduct, and the advance is taken once
    // even if both are set. A net of 10000 with advances of 1500 gives 8500, or 10000 when neither
    // is set.
    r.TotalLiquido = (deduzOrdem != 0 || p.DeduzAdiantamento) ? totalLiquido - r.Adiantamento : totalLiquido;
    return r;
}

// Fills the fields but does not post, so the record must already be in edit or insert and the
// caller saves it.
void CopiaCalculoAcerto(db::DataSet& a, const ResultadoCalculoAcerto& r, double Despesa, double AdiantamentoCompra,
                        std::optional<double> AliquotaFundepec) {
    // The column names differ from the result's: VALOR_BRUTO takes Subtotal, not ValorBruto, and
    // VALOR_FUNRURAL below takes Desconto.
    a.FieldByName("VALOR_BRUTO").setAsFloat(r.Subtotal);
    a.FieldByName("VALOR_LIQUIDO").setAsFloat(r.TotalLiquido);
    a.FieldByName("ICMS_ORIGEM").setAsFloat(r.DespesasAcessorias);
    // Writing 0 for an in-state run clears a freight value left by an earlier out-of-state one.
    a.FieldByName("ICMS_ORIGEM_FRETE").setAsFloat(r.ForaEstado ? r.IcmsOrigemFrete : 0);
    a.FieldByName("ALIQUOTA_FUNRURAL").setAsFloat(r.AliquotaFunrural);
    a.FieldByName("VALOR_FUNRURAL").setAsFloat(r.Desconto);
    a.FieldByName("VALOR_ADIANTAMENTO").setAsFloat(r.Adiantamento);
    a.FieldByName("ADIANTAMENTO_COMPRA").setAsFloat(AdiantamentoCompra);
    a.FieldByName("VALOR_DESPESAS").setAsFloat(Despesa);
    a.FieldByName("VALOR_BONUS_FIDELIDADE").setAsFloat(r.BonusFidelidade);
    a.FieldByName("VALOR_BONUS_QUALIDADE").setAsFloat(r.BonusQualidade);
    a.FieldByName("BONUS_FIDELIDADE").setAsFloat(r.PercBonusFidelidade);
    a.FieldByName("BONUS_QUALIDADE").setAsFloat(r.PercBonusQualidade);
    a.FieldByName("VALOR_INCENTIVO").setAsFloat(QuatroCasas(r.ValorIncentivo));
    if (AliquotaFundepec) a.FieldByName("ALIQUOTA_FUNDEPEC").setAsFloat(*AliquotaFundepec);
}

// Nulls count as 0 heads. One row with 10 heads and 8 settled makes the result 0. Over no rows
// bool_and gives null, which "is false" does not match, so a lot without prices gives 1.
double LoteIntegral(double IdLoteAbate) {
    return NumeroConsultaAcerto("select case when bool_and(coalesce(quantidade, 0) = coalesce(quantidade_acerto, 0))"
                                " is false then 0 else 1 end from orbek_pec.lote_abate_preco"
                                " where id_lote_abate = :LOTE::double precision",
                                {{"LOTE", db::Value(IdLoteAbate)}});
}

double BuscaValorIncentivoPrecoce(double CodigoEmpresa, double IdLoteAbate, double IdAcerto) {
    return QuatroCasas(NumeroConsultaAcerto(
        "select pkg_acerto.busca_valor_incentivo_precoce(:EMPRESA::double precision, :LOTE::double precision,"
        " :ACERTO::double precision)",
        {{"EMPRESA", db::Value(CodigoEmpresa)}, {"LOTE", db::Value(IdLoteAbate)}, {"ACERTO", db::Value(IdAcerto)}}));
}

// A null incentive fails the comparison in the statement and becomes 0, as a negative one does.
double IncentivoLote(double IdLoteAbate) {
    return QuatroCasas(NumeroConsultaAcerto(
        "select case when valor_incentivo > 0 then valor_incentivo else 0 end from orbek_pec.lote_abate"
        " where id_lote_abate = :LOTE::double precision",
        {{"LOTE", db::Value(IdLoteAbate)}}));
}

double IncentivoRestante(double IncentivoAcerto, double IncentivoRetirado) {
    // Both sides are rounded before they are compared, so binary noise beyond the fourth decimal
    // cannot decide the result. 120.5 less 20.25 leaves 100.25; 20 less 50 gives 0.
    const double atual = QuatroCasas(IncentivoAcerto), retirado = QuatroCasas(IncentivoRetirado);
    return retirado > atual ? 0 : QuatroCasas(atual - retirado);
}

} // namespace orbek
