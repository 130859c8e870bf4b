/*
 * Builds the SQL texts that look for gaps in a lot's pens, discounts, prices and head counts, and
 * turns the values read into messages. The Recusa functions work on structs and vectors already
 * filled and return an optional text, empty when the lot passes. For the quota check,
 * LeFormasPagamentoLote reads which payment forms the order has, and DecideCotaLote combines such
 * counts with the price lines, getting quotas and releases through LeiturasCotaLote. The first
 * condition that fails ends a check, so the order of the tests decides which message the user
 * sees.
 */
#include "purchasing/faturamento_lote_regras.h"

#include "frame/rotinas.h"

namespace orbek {

// ---- Statements ----

std::string SqlCurralNaoAlocado() {
    // The half-open range from DATA_ABATE to the day after includes dates stored with a time of
    // day. The coalesce calls matter because one null operand of || would make the whole label
    // null. A null id_lote_abate marks the pen as not allocated.
    return "/*PRG# 3362*/\n"
           "select coalesce(ir.numero_curral, '') || ' - ' || '( ' || coalesce(e.descricao, '') || ' )'\n"
           "         as \"CurralNaoAlocado\"\n"
           "  from orbek_pec.lote_abate_curral lc\n"
           "  join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado\n"
           "  join orbek_pec.recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado\n"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = r.id_ordem_compra_gado\n"
           "  left join orbek_pec.especie_gado e on e.id_especie_gado = ir.id_especie_gado\n"
           " where o.data_abate >= :DATA_ABATE::date and o.data_abate < :DATA_ABATE::date + 1\n"
           "   and o.codigo_empresa = :CODIGO_EMPRESA::double precision\n"
           "   and o.id_ordem_compra_gado = :ID_ORDEM_COMPRA::double precision\n"
           "   and lc.id_lote_abate is null\n"
           " order by ir.numero_curral, lc.id_lote_abate_curral";
}

std::string SqlVerificaTabelaDesconto() {
    // Looks for a price line whose classification, type and quality have no matching discount
    // table on the order. "is not distinct from" lets null match null; with = a line lacking one
    // of the three could not find its table. One row is enough to refuse, hence limit 1.
    return "/*PRG# 3362*/\n"
           "select e.descricao as especie, cp.descricao as classificacao, tg.descricao as tipificacao,\n"
           "       qc.descricao as qualidade\n"
           "  from orbek_pec.lote_abate l\n"
           "  join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate\n"
           "  left join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = lp.id_classificacao_pesagem\n"
           "  left join orbek_pec.especie_gado e on e.id_especie_gado = cp.id_especie_gado\n"
           "  left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = lp.id_tipificacao_gado\n"
           "  left join orbek_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = lp.id_qualidade_carcaca\n"
           " where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision\n"
           "   and not exists (select 1 from orbek_pec.ordem_compra_tabela_desconto od\n"
           "                     join orbek_pec.tabela_desconto td on td.id_tabela_desconto = od.id_tabela_desconto\n"
           "                    where od.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
           "                      and td.id_classificacao_pesagem is not distinct from lp.id_classificacao_pesagem\n"
           "                      and td.id_tipificacao_gado is not distinct from lp.id_tipificacao_gado\n"
           "                      and td.id_qualidade_carcaca is not distinct from lp.id_qualidade_carcaca)\n"
           " order by e.descricao, cp.descricao, tg.descricao, qc.descricao\n"
           " limit 1";
}

std::string SqlVerificaPrecos() {
    // Without a group by, the query returns one row even if no price line qualifies, and the
    // subquery still delivers the lot's situation. A price of 0.004 rounds to 0.00 and counts as
    // missing, as does a net weight of 0.9, which truncates to 0. The coalesce on graxaria keeps
    // lines that have no tipificacao row.
    return "/*PRG# 3362*/\n"
           "select count(*) filter (where lp.valor_unitario is null\n"
           "                          or round(lp.valor_unitario::numeric, 2) <= 0) as sem_valor_unitario,\n"
           "       count(*) filter (where lp.id_especie_gado_nota is null) as sem_especie_nota,\n"
           "       count(*) filter (where lp.especie_pauta is null) as sem_especie_pauta,\n"
           "       count(*) filter (where lp.desconto is null) as sem_desconto,\n"
           "       count(*) filter (where lp.peso_liquido is null or trunc(lp.peso_liquido) <= 0) as sem_peso_liquido,\n"
           "       (select l.situacao_lote from orbek_pec.lote_abate l\n"
           "         where l.id_lote_abate = :ID_LOTE_ABATE::double precision) as situacao_lote\n"
           "  from orbek_pec.lote_abate_preco lp\n"
           "  left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = lp.id_tipificacao_gado\n"
           " where lp.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
           "   and coalesce(lp.tipo_peso, 'M') = :TIPO_PESO::varchar\n"
           "   and coalesce(tg.graxaria, 0) <> 1\n"
           "   and lp.quantidade > 0";
}

std::string SqlCabecasVivoMorto() {
    // A null tipo_peso counts as 'M', and lines of that type add heads only when their weight is
    // above zero. Grouping by the id as well keeps two species with the same description apart.
    // The coalesce turns the null sum of a species without such lines into 0.
    return "/*PRG# 3362*/\n"
           "select e.descricao,\n"
           "       coalesce(sum(lp.quantidade) filter (where coalesce(lp.tipo_peso, 'M') = 'V'), 0) as vivo,\n"
           "       coalesce(sum(lp.quantidade) filter (where coalesce(lp.tipo_peso, 'M') = 'M'\n"
           "                                             and lp.peso > 0), 0) as morto\n"
           "  from orbek_pec.lote_abate_preco lp\n"
           "  join orbek_pec.especie_gado e on e.id_especie_gado = lp.id_especie_gado_nota\n"
           " where lp.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
           " group by e.id_especie_gado, e.descricao\n"
           " order by e.descricao, e.id_especie_gado";
}

// ---- Decisions ----

std::string MensagemCurraisNaoAlocados(const std::vector<std::string>& Currais) {
    // Pens are separated by a carriage return, with none before the first. An empty list still
    // yields the surrounding text, so the caller decides whether there is anything to report.
    std::string linhas;
    for (std::size_t i = 0; i < Currais.size(); ++i) linhas += (i ? "\r" : "") + Currais[i];
    return std::string(msg_faturamento::CurralNaoAlocado) + linhas + "\r\r" + msg_faturamento::VerifiqueEscala;
}

std::string MensagemSemNegociacaoDesconto(const SemNegociacaoDesconto& l) {
    return "Operação não permitida! Não existe negociação de desconto cadastrada para a \rEspécie: " + l.especie +
           "\r" + "Classificação: " + l.classificacao + "\r" + "Tipificação: " + l.tipificacao + "\r" +
           "Qualidade: " + l.qualidade + "\r" + msg_faturamento::Interrompido;
}

// The first count above zero wins. A missing invoice species matters in situation "C" alone: with
// semEspecieNota 2 and semDesconto 1, a lot in "C" gets SemEspecieNota and a lot in another
// situation SemDesconto.
std::optional<std::string> RecusaPrecosLote(const ContagemPrecosLote& c) {
    if (c.semValorUnitario > 0) return std::string(msg_faturamento::SemValorUnitario);
    if (c.situacaoLote == "C" && c.semEspecieNota > 0) return std::string(msg_faturamento::SemEspecieNota);
    if (c.semEspeciePauta > 0) return std::string(msg_faturamento::SemEspeciePauta);
    if (c.semDesconto > 0) return std::string(msg_faturamento::SemDesconto);
    if (c.semPesoLiquido > 0) return std::string(msg_faturamento::SemPesoLiquido);
    return std::nullopt;
}

std::optional<std::string> RecusaEspeciesLote(const std::vector<EspecieLinhaPreco>& Linhas) {
    // Both tests run on a row before the next row is looked at, so a missing type in row 1 is
    // reported ahead of a species mismatch in row 2.
    for (const EspecieLinhaPreco& l : Linhas) {
        if (l.especiePauta != l.especiePesagem) return std::string(msg_faturamento::EspeciePautaDiferente);
        if (!l.temTipificacao) return std::string(msg_faturamento::SemTipificacao);
    }
    return std::nullopt;
}

std::optional<std::string> RecusaCabecasVivoMorto(const std::vector<CabecasEspecie>& Especies) {
    // More dead than live heads is the one case refused: 20 live and 21 dead fail, 20 and 19 pass.
    // Rounding to six decimals keeps binary remainders of the sums from counting as a difference.
    for (const CabecasEspecie& e : Especies)
        if (Arredonda(e.morto, 6) > Arredonda(e.vivo, 6))
            return "Quantidades divergentes entre peso vivo e peso morto da Espécie " + e.descricao + "." + "\r" +
                   msg_faturamento::Interrompido;
    return std::nullopt;
}

std::optional<std::string> RecusaComissao(bool EditVisivel, bool ValorComissaoNulo) {
    // A missing commission is accepted while the edit is hidden.
    if (EditVisivel && ValorComissaoNulo) return std::string(msg_faturamento::SemComissao);
    return std::nullopt;
}

// ---- Quota and price-release check ----

namespace {

// Prices are compared at six decimals: a strict "above" that no binary remainder tips over.
bool acimaCotaLote(double a, double b) { return Arredonda(a, 6) > Arredonda(b, 6); }

}  // namespace

// Price release switches the check on by itself; otherwise the quota must be validated and its
// method be "F".
bool ExecutaCotaLote(const ParametrosCotaLote& p) {
    if (p.utilizaLiberacaoPreco == 1) return true;
    return p.validarCotaOC == 1 && p.validarCotaMetodo == "F";
}

// Has four outcomes: check not required, r returned as constructed; no payment form, a refusal
// without a situation; a failing line, a refusal with "A"; all lines passed, "L".
ResultadoCotaLote DecideCotaLote(const ParametrosCotaLote& p, int FormasVista, int FormasPrazo,
                                 const std::vector<LinhaCotaLote>& Linhas, const LeiturasCotaLote& Leituras) {
    ResultadoCotaLote r;
    if (!ExecutaCotaLote(p)) return r;
    if (FormasVista == 0 && FormasPrazo == 0) {
        r.recusa = msg_faturamento::SemFormaPagamento;
        return r;
    }
    // Cash wins when the order has both payment forms, so the term quota and release are then not
    // consulted.
    const bool vista = FormasVista > 0;
    const auto para = [&r](std::string texto) {
        r.recusa = std::move(texto);
        r.situacao = "A";
        return r;
    };
    for (const LinhaCotaLote& l : Linhas) {
        const double U = l.valorUnitario, N = l.valorOriginal, C = l.unitarioCalculado;
        // Both stay 0 when the quota is not validated, so an elevated price above 0 then needs a
        // release.
        double QC = 0, QP = 0;
        if (p.validarCotaOC == 1) {
            const CotaDia cota = Leituras.cota(l.idEspecie);
            if (!cota.existe) return para(msg_faturamento::SemCota);
            QC = cota.PrecoAvista;
            QP = cota.PrecoAprazo;
            const double limite = vista ? QC : QP;
            // Tests the original price, before and independently of any release; a release cannot
            // lift this refusal.
            if (acimaCotaLote(N, limite))
                return para("O Valor Negociado Ultrapassa o valor da cota " + FormataValorCota(limite) + " !");
        }
        const LiberacaoCota lib = Leituras.liberacao(l.idEspecie, l.idLoteAbatePreco, vista ? "VI" : "PR");
        double permitido = lib.existe ? lib.Valor : 0;  // RC for a cash order, RT for a term one
        const double cota = vista ? QC : QP;
        // The release tests below apply to a price raised above the calculated one. A line with U
        // equal to C passes them even if it exceeds the quota.
        const bool elevado = acimaCotaLote(U, C);
        if (acimaCotaLote(U, cota) && elevado && !lib.existe) return para(msg_faturamento::ExigeLiberacao);
        // Without a release the quota is the ceiling: U 10.50, C 10.00 and quota 11.00 pass,
        // whereas the initial 0 would refuse them. A release replaces the quota even when it is
        // lower: with one of 10.20 the same line is refused.
        if (!lib.existe && elevado) permitido = cota;
        if (acimaCotaLote(U, permitido) && elevado)
            return para(std::string("Valor ultrapassa a Liberação de Preço! O Valor à ") + (vista ? "Vista" : "Prazo") +
                        " permitido é " + FormataValorCota(permitido));
    }
    r.situacao = "L";
    return r;
}

// Each count is 0 or 1, being distinct over a single value. An order without payment forms still
// gives a row, hence the pair 0 and 0, which DecideCotaLote refuses when the check applies.
std::pair<int, int> LeFormasPagamentoLote(double IdOrdemCompraGado) {
    db::Query q;
    q.SQL().setText(
        "/*PRG# 3362*/ select count(distinct f.forma_pagamento) filter (where f.forma_pagamento = 'VI') as vista,"
        " count(distinct f.forma_pagamento) filter (where f.forma_pagamento = 'PR') as prazo"
        "  from orbek_pec.forma_pagamento_ordem_compra f"
        " where f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompraGado);
    q.Open();
    return {static_cast<int>(q.FieldByName("VISTA").asFloat()), static_cast<int>(q.FieldByName("PRAZO").asFloat())};
}

}  // namespace orbek
