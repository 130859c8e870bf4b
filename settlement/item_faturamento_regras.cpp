/*
 * Answers the questions of the settlement items screen and of the record's new, alter, delete and
 * save steps, turning query rows into numbers, lists, small structs or texts for the user. The
 * reading functions open their statements through AbreConsultaAcerto or NumeroConsultaAcerto with
 * named parameters and keep nothing between calls, so an answer holds only for the moment it was
 * read. That is why ExcluiAcertoGuardado, which alone changes data here, makes its own checks
 * inside the deleting transaction. The column fitting and the message builders work on their
 * arguments alone.
 */
#include "settlement/item_faturamento_regras.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "settlement/consulta_acerto.h"
#include "settlement/faturamento_detalhe_regras.h"

#include <QString>

#include <utility>

namespace orbek {

namespace {

// Collects the first column of every row in the order the statement gives, so the sorting belongs
// in the SQL. No rows give an empty vector.
std::vector<double> colunaItemFat(const char* sql, const ParamsConsultaAcerto& params) {
    db::Query q;
    AbreConsultaAcerto(q, sql, params);
    std::vector<double> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields(0).asFloat());
    return out;
}

std::string moedaItemFat(double v) { return report::formatFloat(v, QStringLiteral("#,###,##0.00")).toStdString(); }

} // namespace

// ---- Items screen ----

std::vector<std::string> SqlLotesAbatidos() {
    // The outer select exists because QUANTIDADE is computed in the inner list and cannot be
    // tested in the same level's where; a null sum, when no received item matches the lot, fails
    // the test as well. The join repeats a row for each receipt of the property, and distinct
    // folds them: two receipts of 10 and 15 head in the same lot yield two equal rows of 25, shown
    // once. The species text has no comma between its two literals, so they form one element of
    // the vector.
    return {
        "select distinct * from (",
        "select l.id_lote_abate, l.numero_lote, l.integral, l.data as data_abate,",
        "       substr(pkg_especie_gado.especie_gado(l.id_ordem_compra_gado, r.id_propriedade_rural, l.id_lote_abate),"
        " 1, 200) as especie,",
        "       (select sum(i.quantidade) from orbek_pec.recebimento_gado r2",
        "          join orbek_pec.item_recebimento_gado i on i.id_recebimento_gado = r2.id_recebimento_gado",
        "         where r2.id_ordem_compra_gado = l.id_ordem_compra_gado",
        "           and r2.id_propriedade_rural = r.id_propriedade_rural",
        "           and exists (select 1 from orbek_pec.lote_abate_curral c",
        "                        where c.id_lote_abate = l.id_lote_abate",
        "                          and c.id_item_recebimento_gado = i.id_item_recebimento_gado)) as quantidade",
        "  from orbek_pec.acerto_lote al",
        "  join orbek_pec.lote_abate l on l.id_lote_abate = al.id_lote_abate",
        "  join orbek_pec.recebimento_gado r on r.id_ordem_compra_gado = l.id_ordem_compra_gado",
        " where al.id_acerto = :ID_ACERTO::double precision",
        "   and l.data_liberacao_fat is not null",
        "   and exists (select 1 from orbek_pec.carcaca_pesagem)",
        ") lotes where quantidade > 0",
        " order by numero_lote, id_lote_abate"};
}

// May differ from the number of rows in the grid of SqlLotesAbatidos: this counts a lot once
// however many properties sent cattle to it, and also demands situation "C", which the grid does
// not test.
double ContaLotesAcerto(double IdAcerto) {
    return NumeroConsultaAcerto("select count(distinct al.id_lote_abate) from orbek_pec.acerto_lote al"
                         "  join orbek_pec.lote_abate l on l.id_lote_abate = al.id_lote_abate"
                         " where al.id_acerto = :ID_ACERTO::double precision and l.situacao_lote = 'C'"
                         "   and l.data_liberacao_fat is not null"
                         "   and exists (select 1 from orbek_pec.carcaca_pesagem)",
                         {{"ID_ACERTO", db::Value(IdAcerto)}});
}

std::vector<double> LotesDisponiveis(double Ordem, double Propriedade) {
    // A null integral is read as 1, a whole lot. Settlements with cancelado set do not count as
    // links: a whole lot whose only settlement was cancelled is offered again, while a lot with
    // integral 0 is offered only when some settlement that is not cancelled already has it.
    return colunaItemFat(
        "select l.id_lote_abate from orbek_pec.lote_abate l"
        " where l.id_ordem_compra_gado = :ORDEM::double precision"
        "   and l.data_liberacao_fat is not null and l.situacao_lote = 'C'"
        "   and exists (select 1 from orbek_pec.recebimento_gado r where r.id_ordem_compra_gado = l.id_ordem_compra_gado"
        "                 and r.id_propriedade_rural = :PROPRIEDADE::double precision)"
        "   and exists (select 1 from orbek_pec.carcaca_pesagem)"
        "   and ((nvl(l.integral, 1) = 1 and not exists (select 1 from orbek_pec.acerto_lote al"
        "           join orbek_pec.acerto a on a.id_acerto = al.id_acerto"
        "          where al.id_lote_abate = l.id_lote_abate and nvl(a.cancelado, 0) = 0))"
        "     or (l.integral = 0 and exists (select 1 from orbek_pec.acerto_lote al"
        "           join orbek_pec.acerto a on a.id_acerto = al.id_acerto"
        "          where al.id_lote_abate = l.id_lote_abate and nvl(a.cancelado, 0) = 0)))"
        " order by l.id_lote_abate",
        {{"ORDEM", db::Value(Ordem)}, {"PROPRIEDADE", db::Value(Propriedade)}});
}

std::string MotivoSemLoteAcerto(double Ordem) {
    db::Query q;
    // Each filter adds one condition to the one before, so the counts can only stay equal or fall
    // from LOTES to LIVRES. An aggregate without group by returns one row even for an order with
    // no lots, so the fields can be read without an empty test.
    AbreConsultaAcerto(
        q,
        "select count(*) as lotes,"
        "       count(*) filter (where liberado) as liberados,"
        "       count(*) filter (where liberado and curral) as recebidos,"
        "       count(*) filter (where liberado and curral and pesado) as pesados,"
        "       count(*) filter (where liberado and curral and pesado and livre) as livres"
        "  from (select l.data_liberacao_fat is not null as liberado,"
        "               exists (select 1 from orbek_pec.lote_abate_curral c"
        "                         join orbek_pec.item_recebimento_gado i on i.id_item_recebimento_gado = c.id_item_recebimento_gado"
        "                         join orbek_pec.recebimento_gado r on r.id_recebimento_gado = i.id_recebimento_gado"
        "                        where c.id_lote_abate = l.id_lote_abate"
        "                          and r.id_ordem_compra_gado = l.id_ordem_compra_gado) as curral,"
        "               exists (select 1 from orbek_pec.carcaca_pesagem cp where cp.id_lote_abate = l.id_lote_abate) as pesado,"
        "               not exists (select 1 from orbek_pec.acerto_lote al join orbek_pec.acerto ac on ac.id_acerto = al.id_acerto"
        "                            where al.id_lote_abate = l.id_lote_abate and nvl(ac.cancelado, 0) = 0) as livre"
        "          from orbek_pec.lote_abate l where l.id_ordem_compra_gado = :ORDEM::double precision) x",
        {{"ORDEM", db::Value(Ordem)}});
    const auto n = [&](const char* c) { return q.FieldByName(c).asFloat(); };
    // The first count at zero names the missing step, so the tests must keep the order of the
    // filters. With LOTES 3, LIBERADOS 2, RECEBIDOS 2 and PESADOS 0, the text is the one about the
    // carcass weighing; tested backwards, LIVRES would be 0 too and would wrongly blame another
    // settlement.
    if (n("LOTES") == 0) return "Atenção! Esta Ordem de Compra não possui Lote de Abate.";
    if (n("LIBERADOS") == 0) return "Atenção! Nenhum Lote de Abate desta Ordem de Compra foi liberado para faturamento.";
    if (n("RECEBIDOS") == 0)
        return "Atenção! Nenhum Lote de Abate liberado desta Ordem de Compra possui curral com gado recebido. "
               "Faça o recebimento do gado e a escala dos currais.";
    if (n("PESADOS") == 0)
        return "Atenção! Nenhum Lote de Abate liberado desta Ordem de Compra possui pesagem das carcaças. "
               "Gere a pesagem do lote.";
    if (n("LIVRES") == 0) return "Atenção! Os Lotes de Abate desta Ordem de Compra já estão em outro Acerto.";
    return {};
}

double TipoEntidadeProprietario() {
    // Yields the id_tipo_entidade of the type, not its code 5; ProprietariosComNotas compares its
    // TipoProprietario with that same id.
    return NumeroConsultaAcerto("select id_tipo_entidade as \"Proprietario\" from orbek_ven.tipo_entidade"
                         " where codigo_tipo_entidade = 5",
                         {});
}

std::vector<double> ProprietariosComNotas(double Ordem, double TipoProprietario) {
    // The result holds codigo_entidade, whereas PropriedadesComNotas filters by id_entidade, so a
    // value from here has to be translated before it is passed on. Distinct is needed because an
    // entity may be related to the type more than once.
    return colunaItemFat(
        "select distinct e.codigo_entidade from orbek_ven.entidade e"
        "  join orbek_ven.relacionamento_entidade r on r.id_entidade = e.id_entidade"
        " where r.id_tipo_entidade = :TIPO::double precision"
        "   and exists (select 1 from orbek_pec.nota_fiscal_produtor n"
        "                where n.id_entidade = e.id_entidade and n.id_ordem_compra_gado = :ORDEM::double precision)"
        " order by 1",
        {{"TIPO", db::Value(TipoProprietario)}, {"ORDEM", db::Value(Ordem)}});
}

std::vector<double> PropriedadesComNotas(double Ordem, double IdEntidade) {
    // Testing the notes with exists keeps one row for a property however many notes it has in the
    // order.
    return colunaItemFat(
        "select distinct p.id_propriedade_rural from orbek_pec.propriedade_rural p"
        " where p.id_entidade = :ENTIDADE::double precision"
        "   and exists (select 1 from orbek_pec.nota_fiscal_produtor n"
        "                where n.id_propriedade_rural = p.id_propriedade_rural"
        "                  and n.id_ordem_compra_gado = :ORDEM::double precision)"
        " order by 1",
        {{"ENTIDADE", db::Value(IdEntidade)}, {"ORDEM", db::Value(Ordem)}});
}

std::string EstadoPropriedade(double Propriedade) {
    db::Query q;
    // The join to the producer notes can repeat the same state once per note; reading just the
    // first row makes that harmless.
    AbreConsultaAcerto(q,
                "select ci.uf from orbek_pec.propriedade_rural p"
                "  join orbek_pec.nota_fiscal_produtor n on n.id_propriedade_rural = p.id_propriedade_rural"
                "  join orbek_fin.cep ce on ce.cep = p.cep"
                "  join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade"
                " where p.id_propriedade_rural = :PROPRIEDADE::double precision",
                {{"PROPRIEDADE", db::Value(Propriedade)}});
    return q.IsEmpty() ? std::string() : q.Fields(0).asString();
}

std::optional<double> EncerradoGravado(double IdAcerto) {
    db::Query q;
    AbreConsultaAcerto(q, "select nvl(encerrado, 0) from orbek_pec.acerto where id_acerto = :ID_ACERTO::double precision",
                {{"ID_ACERTO", db::Value(IdAcerto)}});
    // A missing row and an open settlement are kept apart: the first gives no value, the second
    // gives 0, also when the stored column is null. Callers should test for a value before
    // comparing it.
    if (q.IsEmpty()) return std::nullopt;
    return q.Fields(0).asFloat();
}

ContagemFormas FormasPagamentoOrdem(double Ordem) {
    db::Query q;
    // Each count skips the nulls its case produces for other kinds, so forms that are neither "PR"
    // nor "VI" enter neither number. The aggregate yields one row even for an order without forms,
    // which reads as 0 and 0.
    AbreConsultaAcerto(q,
                "select count(case when fp.tipo = 'PR' then 1 end), count(case when fp.tipo = 'VI' then 1 end)"
                "  from orbek_pec.forma_pagamento_ordem_compra f"
                "  join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento"
                " where f.id_ordem_compra_gado = :ORDEM::double precision",
                {{"ORDEM", db::Value(Ordem)}});
    return {static_cast<int>(q.Fields(0).asFloat()), static_cast<int>(q.Fields(1).asFloat())};
}

bool FormaPagamentoDivergente(const ContagemFormas& Ordem, const ContagemFormas& Linhas) {
    // The comparison goes one way and kind by kind, so extra lines are accepted and a surplus of
    // one kind does not make up for a lack of the other. An order with 2 term and 1 cash against
    // lines with 1 term and 5 cash diverges, because 2 - 1 is above 0.
    return Ordem.Prazo - Linhas.Prazo > 0 || Ordem.Vista - Linhas.Vista > 0;
}

double ValorFunruralDestacado(double IdAcerto) {
    // The notes are tested with exists and not joined, so a settlement with several matching notes
    // still gives its value once. An electronic note with a null situacao counts as neither "C"
    // nor "G" and lets the value through.
    return NumeroConsultaAcerto(
        "select nvl(a.valor_funrural, 0) from orbek_pec.acerto a"
        " where a.id_acerto = :ID_ACERTO::double precision"
        "   and exists (select 1 from orbek_pec.acerto_nota_fiscal anf"
        "                 join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada"
        "                 join orbek_pec.parametros p on p.codigo_empresa = ne.codigo_empresa"
        "                 join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal"
        "                where anf.id_acerto = a.id_acerto and p.destaca_funrural_nota = 2"
        "                  and nvl(nf.situacao, ' ') not in ('C', 'G'))",
        {{"ID_ACERTO", db::Value(IdAcerto)}});
}

// Starts from the title widths, adds up what the columns, lines and indicator take, then shares
// what is left of LarguraCliente by weight. With titles 40 and 60, weights 1 and 3, Linhas on,
// Indicador off and a client width of 211, w is 102 and 109 is spare: the columns gain 27 and 81
// and end at 67 and 141. When the titles alone exceed the client width the spare is negative and
// weighted columns shrink.
std::vector<int> LargurasAjustadas(const std::vector<ColunaAjuste>& Colunas, bool Linhas, bool Indicador,
                                   int LarguraCliente, int LarguraGrade, int LarguraSeisA) {
    std::vector<int> larguras;
    // Returning here also keeps n above zero for the division in the unweighted branch.
    if (Colunas.empty()) return larguras;
    int w = 0, s = 0;
    for (const ColunaAjuste& c : Colunas) {
        larguras.push_back(c.LarguraTitulo);
        w += c.LarguraTitulo;
        s += c.Peso;
    }
    const int n = static_cast<int>(Colunas.size());
    // One pixel per column for the grid lines.
    if (Linhas) w += n;
    if (Indicador) w += 11;
    for (int i = 0; i < n; ++i) {
        // Multiplying before dividing keeps the share accurate in integers; dividing Peso by s
        // first would give 0 for every column that lacks the whole weight. The truncated remainder
        // is left unused. Without weights the title widths are dropped: a grid of 330 with a
        // LarguraSeisA of 30 and three columns gives 100 each.
        if (s != 0)
            larguras[static_cast<std::size_t>(i)] += (LarguraCliente - w) * Colunas[static_cast<std::size_t>(i)].Peso / s;
        else
            larguras[static_cast<std::size_t>(i)] = (LarguraGrade - LarguraSeisA) / n;
    }
    return larguras;
}

// ---- New, alter and delete ----

bool NotasProdutorDivergemICMS(double Ordem) {
    // Nulls count as 0 on both sides and the comparison is exact. A note with a base of 100.00
    // whose items add up to 99.99 diverges, and so does one with a nonzero base and no items,
    // since its sum is taken as 0.
    return NumeroConsultaAcerto(
               "select count(*) from orbek_pec.nota_fiscal_produtor n"
               " where n.id_ordem_compra_gado = :ORDEM::double precision"
               "   and (nvl(n.base_calculo_icms, 0) <> (select nvl(sum(nvl(i.base_calculo_icms, 0)), 0)"
               "          from orbek_pec.item_nota_fiscal_produtor i where i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor)"
               "     or nvl(n.valor_icms, 0) <> (select nvl(sum(nvl(i.valor_icms, 0)), 0)"
               "          from orbek_pec.item_nota_fiscal_produtor i where i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor))",
               {{"ORDEM", db::Value(Ordem)}}) > 0;
}

std::optional<CadastroPecuarista> LeCadastroPecuarista(double Propriedade, double IdEntidade) {
    db::Query q;
    // The entity must be a registered rancher and own the property, otherwise there is no row and
    // no value is returned. Postal code and city are joined loosely on purpose: a property without
    // them still gives a row, with the entity's own state in UF.
    AbreConsultaAcerto(q,
                "select nvl(pr.cnpj_propriedade, p.cpf_cnpj) as cpf_cnpj, nvl(ci.uf, p.uf) as uf, p.tipo_entidade"
                "  from orbek_ven.entidade p"
                "  join orbek_pec.pecuarista pe on pe.id_entidade = p.id_entidade"
                "  join orbek_pec.propriedade_rural pr on pr.id_entidade = p.id_entidade"
                "  left join orbek_fin.cep ce on ce.cep = pr.cep"
                "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade"
                " where pr.id_propriedade_rural = :PROPRIEDADE::double precision"
                "   and p.id_entidade = :ENTIDADE::double precision",
                {{"PROPRIEDADE", db::Value(Propriedade)}, {"ENTIDADE", db::Value(IdEntidade)}});
    if (q.IsEmpty()) return std::nullopt;
    return CadastroPecuarista{q.FieldByName("CPF_CNPJ").asString(), q.FieldByName("UF").asString(),
                              q.FieldByName("TIPO_ENTIDADE").asString()};
}

std::string RecusaEmpenhoTransferencia(const std::string& CodigoEmpenho) {
    db::Query q;
    // The code is compared as text, so a typed value that is not a number simply finds nothing
    // instead of failing a conversion.
    AbreConsultaAcerto(q,
                "select (select max(g.tipo) from orbek_ger.grupo_empenho g"
                "         where g.codigo_grupo_empenho = e.codigo_grupo_empenho) as tipo"
                "  from orbek_ger.empenho e where e.codigo_empenho::text = trim(:CODIGO::varchar)",
                {{"CODIGO", db::Value(CodigoEmpenho)}});
    // No such commitment and a commitment outside group type "D" get different texts; the
    // emptiness test has to come first, as there is no TIPO to read without a row.
    if (q.IsEmpty())
        return "ATENÇÃO: O Empenho Transferência não Configurado.\rVerique o cadastro de Parâmetro Compra de Gado, "
               "Aba Geral.";
    if (q.FieldByName("TIPO").asString() != "D")
        return "ATENÇÃO: O Empenho Transferência não pertence a um Grupo do Tipo 'D'espesa.\rVerique o cadastro de "
               "Parâmetro Compra de Gado, Aba Geral.";
    return {};
}

double ContaLotesRelacionados(double IdAcerto) {
    return NumeroConsultaAcerto("select count(*) from orbek_pec.acerto_lote where id_acerto = :ID_ACERTO::double precision",
                         {{"ID_ACERTO", db::Value(IdAcerto)}});
}

// Refusals by rule come back in the result, while a failure is thrown as Refusal, so callers must
// handle both. The two also treat a transaction opened by the caller differently: a refusal leaves
// it open, a failure rolls it back.
ResultadoExclusao ExcluiAcertoGuardado(double IdAcerto, double NotaEntrada, double NotaComplemento) {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // Remembers whether the transaction was started here; if the caller already had one, this
    // function neither commits it nor undoes it on a refusal.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    const auto desfaz = [&] {
        // Asked again at the time of the rollback, since the transaction may have ended by then.
        if (banco.InTransaction()) banco.Rollback();
    };
    ResultadoExclusao r;
    try {
        // The row is locked first, so a close or a payment by another session waits or is seen here.
        db::Query trava;
        AbreConsultaAcerto(trava,
                    "select nvl(encerrado, 0) as encerrado from orbek_pec.acerto"
                    " where id_acerto = :ID_ACERTO::double precision for update",
                    {{"ID_ACERTO", db::Value(IdAcerto)}});
        std::string recusa;
        bool informacao = false;
        // The refusals are tried in turn and the first one wins, so a closed settlement that also
        // has settled titles reports only that it is closed. This is also the only case marked as
        // Informacao.
        if (!trava.IsEmpty() && trava.FieldByName("ENCERRADO").asFloat() != 0) {
            recusa = kMsgExclusaoNotaImpressa;
            informacao = true;
        } else if (const std::vector<TituloBaixado> t = TitulosBaixadosAcerto(IdAcerto); !t.empty()) {
            recusa = MensagemTitulosBaixados(t);
        } else if (NumeroConsultaAcerto("select count(*) from orbek_mat.nota_entrada ne"
                                 "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal"
                                 " where ne.sequencial_nota_entrada in (:NOTA::double precision, :COMPLEMENTO::double precision)"
                                 "   and nf.situacao = 'A'",
                                 {{"NOTA", db::Value(NotaEntrada)}, {"COMPLEMENTO", db::Value(NotaComplemento)}}) > 0) {
            recusa = kMsgExclusaoNFeAutorizada;
        }
        // No data has been changed yet. Rolling back an own transaction releases the row lock;
        // within a caller's transaction the lock stays until the caller ends it.
        if (!recusa.empty()) {
            if (propria) desfaz();
            r.Recusa = recusa;
            r.Informacao = informacao;
            return r;
        }
        const db::Value acerto(IdAcerto), nota(NotaEntrada), complemento(NotaComplemento);
        // The commands run from top to bottom and each list holds the values for $1 and $2 in that
        // order. Whatever hangs on the entry note is removed or unlinked, and the tax calculations
        // of both notes are undone, before the last command deletes the notes themselves. The
        // payable titles are kept and lose only their link to the note.
        const std::pair<const char*, std::vector<db::Value>> comandos[] = {
            {"/*PRG# 3321*/ delete from orbek_pec.acerto_forma_pagamento where id_acerto = $1", {acerto}},
            {"/*PRG# 3321*/ delete from orbek_pec.acerto where id_acerto = $1", {acerto}},
            // The producer notes linked to it may serve a later settlement of the order.
            {"update orbek_pec.nota_fiscal_produtor set id_acerto = null where id_acerto = $1", {acerto}},
            {"/*PRG# 3321*/ delete from orbek_pec.ocorrencia_acerto where id_acerto = $1", {acerto}},
            {"/*PRG# 3321*/ delete from orbek_mat.vencimentos_nota where sequencial_nota_entrada = $1", {nota}},
            {"/*PRG# 3321*/ update orbek_fin.titulo_pagar set sequencial_nota_entrada = null"
             " where sequencial_nota_entrada = $1", {nota}},
            {"/*PRG# 3321*/ delete from orbek_pec.adiantamento_nota_entrada where sequencial_nota_entrada = $1", {nota}},
            {"/*PRG# 3321*/ delete from orbek_pec.item_especie_nota where sequencial_nota_entrada = $1", {nota}},
            {"/*PRG# 3321*/ update orbek_mat.nota_entrada set nota_saida = null where sequencial_nota_entrada = $1", {nota}},
            {"/*PRG# 3321*/ call pkg_tributacao_entrada.desfaz_calculo_irrf_csll($1)", {nota}},
            {"/*PRG# 3321*/ call pkg_tributacao_entrada.desfaz_calculo_irrf_csll($1)", {complemento}},
            {"/*PRG# 3321*/ delete from orbek_mat.nota_entrada where sequencial_nota_entrada in ($1, $2)",
             {nota, complemento}},
        };
        // An exception in any command skips the rest and the commit.
        for (const auto& [sql, valores] : comandos) banco.execute(sql, valores);
        if (propria) banco.Commit();
    } catch (const std::exception& e) {
        // Not conditioned on propria: a transaction begun by the caller is rolled back too, so the
        // caller's earlier work in it is lost and must not be committed as if it stood.
        desfaz();
        // Covers errors from the lock and the checks as well as from the deletes, as they all run
        // inside the same try.
        throw Refusal(std::string("Erro ao excluir o acerto \r") + e.what());
    }
    // Reached only after the commands and, for an own transaction, the commit have succeeded.
    // Inside a caller's transaction the delete becomes permanent only when the caller commits.
    r.Excluido = true;
    return r;
}

// ---- Checks before saving ----

double CodigoFornecedorEntidade(double CodigoEntidade) {
    // When several suppliers share the entity, the ordering makes the lowest code the answer each
    // time.
    return NumeroConsultaAcerto("select f.codigo_fornecedor from orbek_mat.fornecedor f"
                         "  join orbek_ven.entidade e on e.id_entidade = f.id_entidade"
                         " where e.codigo_entidade = :CODIGO::double precision"
                         " order by f.codigo_fornecedor limit 1",
                         {{"CODIGO", db::Value(CodigoEntidade)}});
}

int LotesLivresOrdem(double Ordem) {
    return static_cast<int>(NumeroConsultaAcerto(
        "select count(*) from orbek_pec.lote_abate l"
        " where l.id_ordem_compra_gado = :ORDEM::double precision and l.situacao_lote = 'C'"
        "   and not exists (select 1 from orbek_pec.acerto_lote al where al.id_lote_abate = l.id_lote_abate)",
        {{"ORDEM", db::Value(Ordem)}}));
}

int NotasEmitidasApos(double Empresa, const db::DateTime& Data) {
    // Strictly later, and compared with the time of day: against a Data at midnight, a note issued
    // at 08:00 that same day counts, while one with exactly the same timestamp does not. A null
    // situacao counts as issued.
    return static_cast<int>(NumeroConsultaAcerto(
        "select count(*) from orbek_mat.nota_entrada"
        " where codigo_empresa = :EMPRESA::double precision and origem = 'F'"
        "   and nvl(situacao, ' ') not in ('C', 'R') and data_emissao > :DATA::timestamp",
        {{"EMPRESA", db::Value(Empresa)}, {"DATA", db::Value(Data)}}));
}

std::string MensagemDataFaturamento(const std::string& DataTexto) {
    return "Data de Faturamento não permitida!  Já existem notas emitidas com data superior a " + DataTexto + "!";
}

// Does not compare the amounts itself: the caller decides that advances and expenses exceed the
// gross value and calls this for the text. LotesLivres settles the rest: 0 gives an empty text, 1
// the plain refusal, and 2 or more adds the advice to deduct the advance when the next lots are
// included.
std::string MensagemAdiantamentoMaiorQueBruto(double Adiantamento, double Despesas, double Bruto, int LotesLivres) {
    if (LotesLivres <= 0) return {};
    std::string m = "Operação não permitida! O Valor do Adiantamento (" + moedaItemFat(Adiantamento) + ")";
    // Expenses of zero are left out, so the sentence then speaks of the advance alone.
    if (Despesas != 0) m += " mais o Valor das Despesas (" + moedaItemFat(Despesas) + ")";
    m += " é maior que o Valor Bruto do Acerto (" + moedaItemFat(Bruto) + ")!";
    if (LotesLivres > 1)
        m += " Tente deduzir o Adiantamento somente na inclusão dos próximos lotes desta Ordem de Compra! ";
    return m;
}

} // namespace orbek
