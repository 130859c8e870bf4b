/*
 * Computes the figures of a slaughter batch's weighings, supplies the SQL that reads them, and
 * writes their reclassification and closing. The functions whose names begin with Sql only return
 * text, and the named parameters must be bound before it runs. Reclassification turns the
 * carcasses into parallel arrays, finds all their classes first and only then updates weighings
 * and slaughter records. EncerraPesagemLote does not look at the batch's state, which
 * LeSituacaoEncerramento reads separately. The dead-animal check compares typed counts with
 * figures of the kind SqlValidaDadosMortos selects.
 */
#include "purchasing/pesagem_lote_regras.h"

#include "frame/rotinas.h"
#include "platform/db/array_literal.h"

#include <cstdio>

namespace orbek {

namespace {

// "{a,b,...}" of one member of every carcass (null members as NULL).
template <class F>
std::string arrayPesagem(const std::vector<CarcacaReclassificada>& carcacas, F valor) {
    std::vector<db::Value> v;
    v.reserve(carcacas.size());
    // Elements keep the order of the vector, so arrays built from the same carcasses line up by
    // position. The multi-array unnest calls below depend on that to put each carcass's values in
    // one row.
    for (const auto& c : carcacas) v.push_back(valor(c));
    return db::LiteralArray(v);
}

// The value of a parameter bound from a field value: null stays null.
void poeParametroPesagem(db::Query& q, const char* nome, const db::Value& v) {
    // A null is bound as null, and as the carcass query compares with =, a class with any null
    // member matches no carcass and weighs 0.
    if (v.isNull()) q.ParamByName(nome).clear();
    else q.ParamByName(nome).setAsFloat(v.toDouble());
}

}  // namespace

// ---- Net weight and Funrural ----

double PesoLiquidoPesagem(const PesoLiquidoLinha& l) {
    double liquido = 0;
    if (!l.pesoMorto) {
        // The two discounts are alternatives and are not added. With 1000 kg, no applied discount
        // and a typification discount of 2, p is 2 and the result is 980 kg; an applied discount
        // of 3 would give 970 kg whatever the typification says.
        const double p = l.descontoEfetuado > 0 ? l.descontoEfetuado : l.descontoTipificacao > 0 ? l.descontoTipificacao : 0;
        liquido = l.peso - p * l.peso / 100;
    } else {
        // The gross weight and the typification's discount play no part in this branch: 500 kg of
        // carcasses with an applied discount of 3 give 485 kg.
        const double w = l.pesoCarcacas;
        liquido = l.descontoEfetuado == 0 ? w : w - l.descontoEfetuado * w / 100;
    }
    // The kilograms come off after the percentage, so they are not reduced by it: 980 kg less 5 kg
    // gives 975 kg. The result is not rounded here.
    return liquido - l.descontoPeso;
}

// Both rates come in as percentages and are divided here, once: an order rate of 1.5 gives 0.015,
// and an order rate of 0 with a default of 2.3 gives 0.023. FunruralPreco multiplies by this
// fraction directly.
double AliquotaFunruralLinha(double AliquotaOrdem, double AliquotaPadrao) {
    return (AliquotaOrdem > 0 ? AliquotaOrdem : AliquotaPadrao) / 100;
}

double FunruralPreco(bool DigitaFunrural, bool OrdemLivreFunrural, double Total, double Aliquota, double Atual) {
    // The current value goes back as it is, without rounding, so a row outside the rule is not
    // altered by a recalculation.
    if (!DigitaFunrural || OrdemLivreFunrural) return Atual;
    // A total of 1234.50 at 0.023 is 28.3935, stored as 28.39.
    return Arredonda(Total * Aliquota, 2);
}

double AliquotaFunruralPadrao() {
    db::Query q;
    // The subquery sits inside coalesce, so one row comes back even from an empty table, and the
    // default covers both a missing row and a null rate. The limit keeps the subquery to the
    // single value it may return.
    q.SQL().setText("/*PRG# 3362*/ select coalesce((select c.aliquota_funrural_padrao from orbek.config_orbek c"
                    " limit 1), 2.3) as aliquota");
    q.Open();
    return q.FieldByName("ALIQUOTA").asFloat();
}

std::string SqlPesoCarcacasClasse() {
    // The limit belongs to the inner select, where it restricts the carcasses; on the outer one it
    // would apply after the sum and change nothing. The quantity is rounded down and null or
    // negative counts as 0, so 7.9 takes seven carcasses and -1 takes none. Ordering by key makes
    // the same carcasses count on each run, and a null half weighs 0.
    return "/*PRG# 3362*/\n"
           "select coalesce(sum(coalesce(x.peso1, 0) + coalesce(x.peso2, 0)), 0) as peso\n"
           "  from (select c.peso1, c.peso2\n"
           "          from orbek_pec.carcaca_pesagem c\n"
           "         where c.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
           "           and c.id_classificacao_pesagem = :ID_CLASSIFICACAO_PESAGEM::double precision\n"
           "           and c.id_tipificacao_gado = :ID_TIPIFICACAO_GADO::double precision\n"
           "           and c.id_especie_gado = :ID_ESPECIE_GADO::double precision\n"
           "           and c.id_qualidade_carcaca = :ID_QUALIDADE_CARCACA::double precision\n"
           "         order by c.id_carcaca_pesagem\n"
           "         limit greatest(floor(coalesce(:QUANTIDADE::double precision, 0)), 0)::bigint) x";
}

double PesoCarcacasClasse(double IdLoteAbate, const ClassePesagem& Classe, double Limite) {
    db::Query q;
    q.SQL().setText(SqlPesoCarcacasClasse());
    q.ParamByName("ID_LOTE_ABATE").setAsFloat(IdLoteAbate);
    poeParametroPesagem(q, "ID_CLASSIFICACAO_PESAGEM", Classe.classificacao);
    poeParametroPesagem(q, "ID_TIPIFICACAO_GADO", Classe.tipificacao);
    poeParametroPesagem(q, "ID_ESPECIE_GADO", Classe.especie);
    poeParametroPesagem(q, "ID_QUALIDADE_CARCACA", Classe.qualidade);
    // Goes in as a floating value; the statement itself turns it into a whole, non-negative limit.
    q.ParamByName("QUANTIDADE").setAsFloat(Limite);
    q.Open();
    // An aggregate without grouping gives exactly one row, so the field can be read without
    // testing for an empty result.
    return q.FieldByName("PESO").asFloat();
}

// ---- Lookups ----

std::string SqlPesquisaClassificacao() {
    // Inactive classes are listed too, unlike in SqlClassificacoesEmpresa. A null species matches
    // nothing and gives an empty list.
    return "/*PRG# 3362*/\n"
           "select c.id_classificacao_pesagem as \"Código\", c.descricao as \"Descrição\"\n"
           "  from orbek_pec.classificacao_pesagem c\n"
           " where c.id_especie_gado = :ID_ESPECIE_GADO::double precision\n"
           "   and c.codigo_empresa = :EMPRESA::double precision";
}

std::string SqlPesquisaTipificacao() {
    // Has no test of ativo, so inactive typifications appear here although SqlTipificacoesAtivas
    // leaves them out.
    return "/*PRG# 3362*/\n"
           "select t.id_tipificacao_gado as \"Código\", t.descricao as \"Descrição\"\n"
           "  from orbek_pec.tipificacao_gado t";
}

std::string SqlPesquisaQualidade() {
    return "/*PRG# 3362*/\n"
           "select q.id_qualidade_carcaca as \"Código\", q.descricao as \"Descrição\"\n"
           "  from orbek_pec.qualidade_carcaca q";
}

// ---- Reclassification ----

std::string SqlPesagens() {
    // A carcass takes the sequence of its first slaughter record or, without one, its position by
    // key: the third weighing then gets 3. Equal sequences are ordered by key. The record is read
    // by a subquery limited to one row, so several records do not repeat a weighing. The
    // dead-animal totals form a single row repeated on each carcass; they go by the first half's
    // typification but add both halves' weight. Without company parameters the left join leaves
    // the typifications null, nothing equals them, and those totals are 0. A batch without
    // weighings gives no rows.
    return "/*PRG# 3362*/\n"
           "with lote as (\n"
           "  select l.id_lote_abate, l.data_encerramento, o.codigo_empresa,\n"
           "         p.tipificacao_mortos, p.tipificacao_sequestro\n"
           "    from orbek_pec.lote_abate l\n"
           "    join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
           "    left join orbek_pec.parametros p on p.codigo_empresa = o.codigo_empresa\n"
           "   where l.id_lote_abate = :ID_LOTE_ABATE::double precision),\n"
           "pesagens as (\n"
           "  select c.*, row_number() over (order by c.id_carcaca_pesagem) as linha,\n"
           "         (select r.sequencia_abate from orbek_pec.registro_abate r\n"
           "           where r.id_carcaca_pesagem = c.id_carcaca_pesagem\n"
           "           order by r.id_registro_abate limit 1) as sequencia_abate\n"
           "    from orbek_pec.carcaca_pesagem c\n"
           "   where c.id_lote_abate = :ID_LOTE_ABATE::double precision),\n"
           "mortos as (\n"
           "  select count(*) filter (where c.id_tipificacao_gado = lote.tipificacao_mortos) as quantidade_viagem,\n"
           "         coalesce(sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0))\n"
           "                    filter (where c.id_tipificacao_gado = lote.tipificacao_mortos), 0) as peso_viagem,\n"
           "         count(*) filter (where c.id_tipificacao_gado = lote.tipificacao_sequestro) as quantidade_sequestro,\n"
           "         coalesce(sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0))\n"
           "                    filter (where c.id_tipificacao_gado = lote.tipificacao_sequestro), 0) as peso_sequestro,\n"
           "         count(*) as pesadas\n"
           "    from lote left join pesagens c on true)\n"
           "select coalesce(c.sequencia_abate, c.linha)::double precision as seq, c.id_carcaca_pesagem,\n"
           "       c.id_especie_gado as especie_a, c.id_especie_gado || '-' || e.descricao as descricao_especie,\n"
           "       e.descricao as desc_especie_a,\n"
           "       c.id_tipificacao_gado as tipificacao_a, ta.descricao as desc_tipificacao_a,\n"
           "       c.id_qualidade_carcaca as qualidade_a, qa.descricao as desc_qualidade_a, c.peso1 as peso_a,\n"
           "       c.id_tipificacao_gado_b as tipificacao_b, tb.descricao as desc_tipificacao_b,\n"
           "       c.id_qualidade_carcaca_b as qualidade_b, qb.descricao as desc_qualidade_b, c.peso2 as peso_b,\n"
           "       coalesce(c.peso1, 0) + coalesce(c.peso2, 0) as peso_total,\n"
           "       c.id_classificacao_pesagem as classificacao, cp.descricao as desc_classificacao,\n"
           "       c.id_lote_abate, lote.codigo_empresa, m.pesadas::double precision as \"Pesadas\",\n"
           "       m.quantidade_viagem::double precision as quantidade_mortos_viagem, m.peso_viagem as peso_mortos_viagem,\n"
           "       m.quantidade_sequestro::double precision as quantidade_mortos_sequestro,\n"
           "       m.peso_sequestro as peso_mortos_sequestro,\n"
           "       (select coalesce(sum(lc.quantidade_morto), 0) from orbek_pec.lote_abate_curral lc\n"
           "         where lc.id_lote_abate = lote.id_lote_abate) as quantidade_morto,\n"
           "       lote.data_encerramento\n"
           "  from pesagens c\n"
           "  join lote on true cross join mortos m\n"
           "  left join orbek_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado\n"
           "  left join orbek_pec.tipificacao_gado ta on ta.id_tipificacao_gado = c.id_tipificacao_gado\n"
           "  left join orbek_pec.tipificacao_gado tb on tb.id_tipificacao_gado = c.id_tipificacao_gado_b\n"
           "  left join orbek_pec.qualidade_carcaca qa on qa.id_qualidade_carcaca = c.id_qualidade_carcaca\n"
           "  left join orbek_pec.qualidade_carcaca qb on qb.id_qualidade_carcaca = c.id_qualidade_carcaca_b\n"
           "  left join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
           " order by seq, c.id_carcaca_pesagem";
}

std::string SqlEspeciesAtivas() {
    // Only the value 1 counts as active; a species with a null flag is left out.
    return "/*PRG# 3362*/ select e.id_especie_gado as id, e.descricao from orbek_pec.especie_gado e"
           " where e.ativo = 1 order by e.id_especie_gado";
}

std::string SqlTipificacoesAtivas() {
    return "/*PRG# 3362*/ select t.id_tipificacao_gado as id, t.descricao from orbek_pec.tipificacao_gado t"
           " where t.ativo = 1 order by t.id_tipificacao_gado";
}

std::string SqlQualidades() {
    return "/*PRG# 3362*/ select q.id_qualidade_carcaca as id, q.descricao from orbek_pec.qualidade_carcaca q"
           " order by q.id_qualidade_carcaca";
}

std::string SqlClassificacoesEmpresa() {
    // Covers all species of the company, as the species is no parameter here;
    // SqlPesquisaClassificacao narrows by it.
    return "/*PRG# 3362*/ select c.id_classificacao_pesagem as id, c.descricao from orbek_pec.classificacao_pesagem c"
           " where c.ativo = 1 and c.codigo_empresa = :CODIGO_EMPRESA::double precision"
           " order by c.id_classificacao_pesagem";
}

std::string MensagemSemClassificacao(const CarcacaReclassificada& c) {
    // Names the three values that decide the class (species, weight and company), so the user can
    // tell which range is lacking.
    return std::string(msg_pesagem::SemClassificacao) + c.descricaoEspecie + " Peso: " + db::formatFloat(c.pesoTotal) +
           " Empresa: " + db::formatFloat(c.codigoEmpresa);
}

void ReclassificaPesagens(db::Database& Banco, const std::vector<CarcacaReclassificada>& Carcacas, bool ComBandaB) {
    // With no carcass there is nothing to write, and no transaction is opened.
    if (Carcacas.empty()) return;
    using C = CarcacaReclassificada;
    // These two arrays are built once because they are used again: the species by the class search
    // and both updates, the keys by both updates.
    const std::string ids = arrayPesagem(Carcacas, [](const C& c) { return db::Value(c.idCarcacaPesagem); });
    const std::string especies = arrayPesagem(Carcacas, [](const C& c) { return c.especie; });

    // Stays outside the try: if it refuses because a transaction is already open, the handler must
    // not roll back the caller's work.
    Banco.StartTransaction();
    bool replicando = false;
    try {
        // 1. The class of every carcass, in the grid's order, in one read.
        db::Query classes(Banco);
        // The left join keeps a row for a carcass that fits no class, with a null class, so the
        // result has one row per carcass, and the ordinality restores the order of the vector.
        // With ranges 0 to 200 and 200 to 300, a carcass of 200 kg fits both and takes the first,
        // which starts lower. A carcass with a null species fits none.
        classes.SQL().setText(
            "/*PRG# 3362*/\n"
            "select c.id_classificacao_pesagem\n"
            "  from unnest(:ESPECIES::double precision[], :PESOS::double precision[], :EMPRESAS::double precision[])\n"
            "       with ordinality as r(especie, peso, empresa, ordem)\n"
            "  left join lateral (select cp.id_classificacao_pesagem from orbek_pec.classificacao_pesagem cp\n"
            "                      where cp.codigo_empresa = r.empresa and cp.id_especie_gado = r.especie\n"
            "                        and cp.ativo = 1 and r.peso between cp.peso_inicial and cp.peso_final\n"
            "                      order by cp.peso_inicial, cp.id_classificacao_pesagem limit 1) c on true\n"
            " order by r.ordem");
        classes.ParamByName("ESPECIES").setAsString(especies);
        classes.ParamByName("PESOS").setAsString(arrayPesagem(Carcacas, [](const C& c) { return db::Value(c.pesoTotal); }));
        classes.ParamByName("EMPRESAS")
            .setAsString(arrayPesagem(Carcacas, [](const C& c) { return db::Value(c.codigoEmpresa); }));
        classes.Open();
        std::vector<db::Value> classe;
        classe.reserve(Carcacas.size());
        db::Field& f = classes.FieldByName("ID_CLASSIFICACAO_PESAGEM");
        // The index i follows the result rows, which match Carcacas one to one and in the same
        // order; that is how a null class is traced to its carcass.
        for (std::size_t i = 0; !classes.Eof(); classes.Next(), ++i) {
            // Thrown before any update has run. The handler below rolls back and passes the
            // refusal on, so one unfit carcass stops the whole set.
            if (f.isNull()) throw RecusaPesagem(MensagemSemClassificacao(Carcacas[i]));
            classe.push_back(f.value());
        }
        classes.Close();
        // Has the same length and order as the key array. The class reaches only the weighing; the
        // update of the slaughter records does not set it.
        const std::string classesTexto = db::LiteralArray(classe);

        // Shared by both updates so that they read the same columns. The names after r follow the
        // order of the arrays, so a new array has to be added in the same place in both lists.
        const std::string valores =
            "  from unnest(:IDS::double precision[], :CLASSES::double precision[], :ESPECIES::double precision[],\n"
            "              :TIP_A::double precision[], :QUAL_A::double precision[], :TIP_B::double precision[],\n"
            "              :QUAL_B::double precision[]) as r(id, classe, especie, tip_a, qual_a, tip_b, qual_b)\n";
        // Runs one update for all the carcasses, matched by key, with the parameters both
        // statements share. Text and arrays are bound before the replication mode goes on, so the
        // mode spans little more than the update.
        const auto executa = [&](const std::string& sql) {
            db::Query u(Banco);
            u.SQL().setText(sql);
            u.ParamByName("IDS").setAsString(ids);
            if (db::Param* p = u.FindParam("CLASSES")) p->setAsString(classesTexto);
            u.ParamByName("ESPECIES").setAsString(especies);
            u.ParamByName("TIP_A").setAsString(arrayPesagem(Carcacas, [](const C& c) { return c.tipificacaoA; }));
            u.ParamByName("QUAL_A").setAsString(arrayPesagem(Carcacas, [](const C& c) { return c.qualidadeA; }));
            u.ParamByName("TIP_B").setAsString(arrayPesagem(Carcacas, [](const C& c) { return c.tipificacaoB; }));
            u.ParamByName("QUAL_B").setAsString(arrayPesagem(Carcacas, [](const C& c) { return c.qualidadeB; }));
            // With 0, each case expression in the updates assigns the second half's column its own
            // current value, so the tip_b and qual_b arrays are bound but have no effect.
            u.ParamByName("BANDA_B").setAsFloat(ComBandaB ? 1 : 0);
            // The replication mode brackets the update.
            Banco.execute("call pkg_rpl.enable_replication_mode()");
            // Set only once the switch has worked and cleared only after it is off again, so after
            // a failed update it is still true and the handler knows to switch the mode off.
            replicando = true;
            u.ExecSQL();
            Banco.execute("call pkg_rpl.disable_replication_mode()");
            replicando = false;
        };
        // 2. The weighings, each by its own key.
        executa("/*PRG# 3362*/\n"
                "update orbek_pec.carcaca_pesagem c\n"
                "   set id_classificacao_pesagem = r.classe, id_qualidade_carcaca = r.qual_a,\n"
                "       id_tipificacao_gado = r.tip_a, id_especie_gado = r.especie,\n"
                "       id_tipificacao_gado_b = case when :BANDA_B::double precision = 1 then r.tip_b\n"
                "                                    else c.id_tipificacao_gado_b end,\n"
                "       id_qualidade_carcaca_b = case when :BANDA_B::double precision = 1 then r.qual_b\n"
                "                                     else c.id_qualidade_carcaca_b end,\n"
                "       modificado = 1\n" +
                valores + " where c.id_carcaca_pesagem = r.id");
        // 3. Their slaughter records.
        executa("/*PRG# 3362*/\n"
                "update orbek_pec.registro_abate a\n"
                "   set id_especie = r.especie, id_qualidade = r.qual_a, id_tipificacao = r.tip_a,\n"
                "       id_qualidade_b = case when :BANDA_B::double precision = 1 then r.qual_b else a.id_qualidade_b end,\n"
                "       id_tipificacao_b = case when :BANDA_B::double precision = 1 then r.tip_b\n"
                "                               else a.id_tipificacao_b end\n" +
                valores + " where a.id_carcaca_pesagem = r.id");
        // The weighings and their slaughter records become visible together, so neither table
        // shows the new species or typification without the other.
        Banco.Commit();
    } catch (...) {
        // The test avoids a rollback when the failure has already ended the transaction, which
        // would raise a second error in place of the first.
        if (Banco.InTransaction()) Banco.Rollback();
        // The rollback takes the switch back; off it goes all the same, whatever the session held.
        if (replicando) {
            // Runs after the rollback, because a failed transaction accepts no further commands
            // until it ends. An error here is dropped so that the original one is re-raised.
            try {
                Banco.execute("call pkg_rpl.disable_replication_mode()");
            } catch (...) {
            }
        }
        throw;
    }
}

// ---- Closing ----

SituacaoEncerramento LeSituacaoEncerramento(double IdLoteAbate) {
    db::Query q;
    q.SQL().setText("/*PRG# 3362*/ select l.data_encerramento, o.codigo_empresa from orbek_pec.lote_abate l"
                    " join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado"
                    " where l.id_lote_abate = :ID_LOTE_ABATE::double precision");
    q.ParamByName("ID_LOTE_ABATE").setAsFloat(IdLoteAbate);
    q.Open();
    SituacaoEncerramento s;
    // Returns the defaults: existe and encerrado false, company 0. An absent batch therefore looks
    // open unless existe is tested first. The inner join also treats a batch without its order as
    // absent.
    if (q.IsEmpty()) return s;
    s.existe = true;
    s.encerrado = !q.FieldByName("DATA_ENCERRAMENTO").isNull();
    s.codigoEmpresa = q.FieldByName("CODIGO_EMPRESA").asFloat();
    return s;
}

void EncerraPesagemLote(db::Database& Banco, double IdLoteAbate, double CodigoEmpresa) {
    Banco.StartTransaction();
    try {
        // The bonus is updated before the batch is closed, within the same transaction, so a
        // failure in the closing takes the bonus back as well.
        Banco.execute("/*PRG# 3362*/ call pkg_carcaca_pesagem.atualiza_bonus_tipificacao($1, $2)",
                      {db::Value(IdLoteAbate), db::Value(CodigoEmpresa)});
        Banco.execute("/*PRG# 3362*/ call pkg_lote_abate.encerrar_pesagem($1, $2)",
                      {db::Value(IdLoteAbate), db::Value(CodigoEmpresa)});
        Banco.Commit();
    } catch (...) {
        // Neither step survives an error in the other; the caller receives the original exception.
        if (Banco.InTransaction()) Banco.Rollback();
        throw;
    }
}

// ---- Dead-animal counts ----

std::string SqlLoteMortos() {
    // The typed nulls read nothing from the batch; they only give the result those columns as
    // numbers. Null counts are shown as 0, and the total is computed from the two counts, not
    // stored.
    return "/*PRG# 3362*/\n"
           "select l.id_lote_abate, coalesce(l.qtde_mortos_viagem, 0) as qtde_mortos_viagem,\n"
           "       coalesce(l.qtde_mortos_sequestro, 0) as qtde_mortos_sequestro,\n"
           "       coalesce(l.qtde_mortos_viagem, 0) + coalesce(l.qtde_mortos_sequestro, 0) as total_mortos,\n"
           "       null::double precision as peso_mortos_viagem, null::double precision as peso_mortos_sequestro,\n"
           "       null::double precision as peso_total_mortos, null::double precision as codigo_empresa,\n"
           "       null::double precision as qtde_pesadas\n"
           "  from orbek_pec.lote_abate l\n"
           " where l.id_lote_abate = :ID_LOTE_ABATE::double precision";
}

std::string SqlModificaLoteMortos() {
    // Writes just the two counts; the total and the null columns of SqlLoteMortos have no place in
    // the update.
    return "update orbek_pec.lote_abate\n"
           "   set qtde_mortos_viagem = :QTDE_MORTOS_VIAGEM, qtde_mortos_sequestro = :QTDE_MORTOS_SEQUESTRO\n"
           " where id_lote_abate = :OLD_ID_LOTE_ABATE";
}

std::string SqlValidaDadosMortos() {
    // The base row comes from dual and the parameters are left-joined, so a company without
    // parameters still gives a row, with null typifications and both counts 0. RecusaMortos needs
    // those nulls to report the missing setup. The received quantity adds dead and live heads of
    // all the batch's pens, with null counted as 0.
    return "/*PRG# 3362*/\n"
           "select p.tipificacao_mortos, p.tipificacao_sequestro,\n"
           "       (select count(*) from orbek_pec.carcaca_pesagem c\n"
           "         where c.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
           "           and c.id_tipificacao_gado = p.tipificacao_mortos)::double precision as qtde_mortos_viagem,\n"
           "       (select count(*) from orbek_pec.carcaca_pesagem c\n"
           "         where c.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
           "           and c.id_tipificacao_gado = p.tipificacao_sequestro)::double precision as qtde_mortos_sequestro,\n"
           "       (select coalesce(sum(coalesce(lc.quantidade_morto, 0) + coalesce(lc.quantidade, 0)), 0)\n"
           "          from orbek_pec.lote_abate_curral lc\n"
           "         where lc.id_lote_abate = :ID_LOTE_ABATE::double precision) as qtde_recebida\n"
           "  from dual\n"
           "  left join orbek_pec.parametros p on p.codigo_empresa = :CODIGO_EMPRESA::double precision";
}

std::optional<std::string> RecusaMortos(const ContagemMortos& c, double MortosViagem, double MortosSequestro,
                                        double Pesadas) {
    // An id of 0 counts as not set, just like null or empty text. The null and empty tests come
    // first, so only a filled value is converted to a number.
    const auto semValor = [](const db::Value& v) { return v.isNull() || v.toString().empty() || v.toDouble() == 0; };
    // The setup is checked before the counts: without a typification no weighing can be counted as
    // dead, and a comparison would blame the typed number instead.
    if (semValor(c.tipificacaoMortos)) return std::string(msg_pesagem::SemTipificacaoMortos);
    if (semValor(c.tipificacaoSequestro)) return std::string(msg_pesagem::SemTipificacaoSequestro);
    // The counts must be equal, not merely within the weighings: 2 typed against 3 weighed is
    // refused, as is 3 against 2. The kidnap count is tested before the travel one, so its message
    // wins when both differ.
    if (MortosSequestro != c.pesagensSequestro) return std::string(msg_pesagem::SequestroNaoConfere);
    if (MortosViagem != c.pesagensViagem) return std::string(msg_pesagem::ViagemNaoConfere);
    // Equality passes: 50 received and 50 weighed are accepted, while 51 weighed are refused with
    // both numbers in the text.
    if (c.recebida < Pesadas)
        return "\"Operação não permitida! Quantidade de animais Pesadas(" + db::formatFloat(Pesadas) +
               ") ultrapassou a quantidade Recebida(" + db::formatFloat(c.recebida) + ")!";
    return std::nullopt;
}

}  // namespace orbek
