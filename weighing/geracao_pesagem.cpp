/*
 * Plans half-carcass weights that add up to a given batch total, stores them, and removes such
 * rows again. GeraPesagemCarcaca locks the batch, reads its rows into PesagemLote, lets
 * PlanejaGeracao choose numbers and weights, gives new rows their keys, has DistribuiQualidades
 * pick the qualities and then writes the rows with one statement. The planning functions touch no
 * database and add weights in whole hundredths of a kilogram, so no rounding drift builds up. Keys
 * must be set before the qualities are shared out, because equal weights are ordered by key.
 */
#include "weighing/geracao_pesagem.h"

#include "platform/db/array_literal.h"
#include "platform/db/value.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbek {

namespace {

// Whole hundredths of a kilogram make sums and comparisons exact: 250.3 kg becomes 25030 even when
// the double lies slightly beside it.
long long centavosGeracao(double kg) { return std::llround(kg * 100); }

// NULL and text without a leading number both read as 0, so an order without items has 0 planned
// heads and a new run on its batch is refused.
double numeroGeracao(PGresult* r, int linha, int coluna) {
    return PQgetisnull(r, linha, coluna) ? 0 : db::leadingNumber(PQgetvalue(r, linha, coluna)).value_or(0);
}

// Runs `corpo` in a transaction of its own: committed when it returns, rolled back when it raises.
template <class F>
auto emTransacaoGeracao(db::Database& banco, F corpo) {
    // Started outside the try: if this raises, there is nothing to roll back.
    banco.StartTransaction();
    try {
        // The result is kept across the commit, so `corpo` has to return a value; a void body
        // would not compile.
        auto r = corpo();
        banco.Commit();
        return r;
    } catch (...) {
        // Commit can raise too, and the transaction may already be over by then, hence the test
        // before the rollback.
        if (banco.InTransaction()) banco.Rollback();
        throw;
    }
}

}  // namespace

// Example: 1001.30 kg over 4 halves is 100130 hundredths, base 25000 and remainder 130. The first
// two halves take 50 each, the last takes the 30 left: 250.5, 250.5, 250.0 and 250.3 kg.
std::vector<double> DivideTotalMetades(double Total, int Metades) {
    std::vector<double> metades;
    if (Metades <= 0) return metades;
    const long long total = centavosGeracao(Total);
    const long long base = total / Metades / 50 * 50;  // equal halves in 0.5 kg steps
    // For a total not below 0 the remainder stays under 50 × Metades, so one step for each half
    // but the last is enough to bring it below 0.5 kg.
    long long resto = total - base * Metades;
    metades.assign(static_cast<std::size_t>(Metades), static_cast<double>(base));
    for (std::size_t i = 0; i + 1 < metades.size() && resto >= 50; ++i, resto -= 50) metades[i] += 50;
    metades.back() += static_cast<double>(resto);
    for (double& m : metades) m /= 100;
    return metades;
}

double MediaMetade(double Total, double Cabecas) { return Cabecas > 0 ? Total / (2 * Cabecas) : 0; }

// Works in three stages: the mode settles which rows are overwritten and where numbering starts,
// the weight of the kept rows comes off the total, and the rest is split over two halves per head.
std::vector<CabecaGerada> PlanejaGeracao(ModoGeracao Modo, int Cabecas, double Total, double Previstas,
                                         const std::vector<PesagemLote>& Existentes) {
    const double quantidade = static_cast<double>(Existentes.size());
    std::vector<double> sobrescritas;  // keys of the generated rows overwritten, in key order
    std::vector<std::pair<double, double>> numerosSobrescritas;  // and the carcass numbers they keep
    double numero = 0;
    switch (Modo) {
    case ModoGeracao::Nova:
        if (Cabecas > Previstas) throw RecusaGeracao(msg_geracao::Ultrapassa);
        break;
    case ModoGeracao::Acrescenta:
        if (Cabecas + quantidade > Previstas) throw RecusaGeracao(msg_geracao::Ultrapassa);
        // Numbering goes on from the highest number in either column: with 6 as the highest, the
        // first new head gets 7 and 8.
        for (const PesagemLote& p : Existentes) numero = std::max({numero, p.carcaca1, p.carcaca2});
        break;
    case ModoGeracao::Substitui: {
        if (2.0 * Cabecas - quantidade > Previstas) throw RecusaGeracao(msg_geracao::Ultrapassa);
        std::vector<const PesagemLote*> geradas;
        for (const PesagemLote& p : Existentes)
            if (p.gerada) geradas.push_back(&p);
        // Sorted here so that the choice of rows does not depend on the order of `Existentes`; the
        // lowest keys are overwritten first.
        std::sort(geradas.begin(), geradas.end(), [](auto a, auto b) { return a->id < b->id; });
        // A negative head count turns into a huge unsigned value and is refused here as well; zero
        // passes and is caught by the share check below.
        if (static_cast<std::size_t>(Cabecas) > geradas.size()) throw RecusaGeracao(msg_geracao::SemPesagensGeradas);
        // Each overwritten row keeps its own carcass numbers: the generated rows need not be
        // contiguous (a scale row may lie between them), and numbering them on from the first
        // would give a head the numbers of a kept row.
        for (int i = 0; i < Cabecas; ++i) {
            const PesagemLote& p = *geradas[static_cast<std::size_t>(i)];
            sobrescritas.push_back(p.id);
            numerosSobrescritas.emplace_back(p.carcaca1, p.carcaca2);
        }
        break;
    }
    }
    // Outside Substitui nothing is overwritten, so every existing row counts as kept. With a total
    // of 1000 kg and 400 kg kept, the run shares out 600 kg.
    long long mantidas = 0;
    for (const PesagemLote& p : Existentes)
        if (std::find(sobrescritas.begin(), sobrescritas.end(), p.id) == sobrescritas.end())
            mantidas += centavosGeracao(p.peso1) + centavosGeracao(p.peso2);
    const long long parte = centavosGeracao(Total) - mantidas;
    if (Cabecas <= 0 || parte <= 0) throw RecusaGeracao(msg_geracao::TotalInsuficiente);

    // The share goes back to kilograms for the call and is rounded to the same hundredths inside
    // it, so nothing is lost on the way.
    const std::vector<double> metades = DivideTotalMetades(static_cast<double>(parte) / 100, 2 * Cabecas);
    std::vector<CabecaGerada> cabecas(static_cast<std::size_t>(Cabecas));
    for (std::size_t i = 0; i < cabecas.size(); ++i) {
        CabecaGerada& c = cabecas[i];
        // Past the checks above, Substitui has at least one overwritten row, so an empty list
        // means new rows. Their id stays 0 until GeraPesagemCarcaca draws the keys.
        if (sobrescritas.empty()) {
            c.carcaca1 = ++numero;
            c.carcaca2 = ++numero;
        } else {
            c.id = sobrescritas[i];
            c.carcaca1 = numerosSobrescritas[i].first;
            c.carcaca2 = numerosSobrescritas[i].second;
        }
        c.peso1 = metades[2 * i];
        c.peso2 = metades[2 * i + 1];
    }
    return cabecas;
}

// Example: 10 heads and other qualities 10 and 12 give k = 3, so the lightest head gets 10 and the
// next two get 12. Up to 3 heads k is 0 and all keep the default.
std::vector<double> DistribuiQualidades(const std::vector<CabecaGerada>& Cabecas, const std::vector<double>& Qualidades) {
    std::vector<double> qualidade(Cabecas.size(), QualidadePadraoGeracao);
    std::vector<double> outras;
    for (double q : Qualidades)
        if (q != QualidadePadraoGeracao) outras.push_back(q);
    std::sort(outras.begin(), outras.end());
    if (outras.empty()) return qualidade;
    std::vector<std::size_t> ordem(Cabecas.size());
    for (std::size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    // Positions are sorted, not the heads, so the result stays aligned with `Cabecas`. Comparing
    // hundredths makes weights that differ by double noise count as ties, which the key decides.
    std::sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) {
        const long long pa = centavosGeracao(Cabecas[a].peso2), pb = centavosGeracao(Cabecas[b].peso2);
        return pa != pb ? pa < pb : Cabecas[a].id < Cabecas[b].id;
    });
    const std::size_t k = Cabecas.size() * 30 / 100;
    for (std::size_t i = 0; i < k; ++i) qualidade[ordem[i]] = outras[std::min(i, outras.size() - 1)];
    return qualidade;
}

// An unknown batch gives 0 and 0. Nothing is locked here, so the figures can be out of date when
// the run starts; GeraPesagemCarcaca reads them again under its lock.
SituacaoGeracao LeSituacaoGeracao(db::Database& Banco, double IdLoteAbate) {
    db::Result r = Banco.execute(
        "select (select count(*) from orbek_pec.carcaca_pesagem c where c.id_lote_abate = l.id_lote_abate),\n"
        "       (select sum(i.quantidade) from orbek_pec.item_ordem_compra_gado i\n"
        "         where i.id_ordem_compra_gado = l.id_ordem_compra_gado)\n"
        "  from orbek_pec.lote_abate l where l.id_lote_abate = $1",
        {IdLoteAbate});
    SituacaoGeracao s;
    if (PQntuples(r.get()) == 1) {
        s.quantidade = numeroGeracao(r.get(), 0, 0);
        s.previstas = numeroGeracao(r.get(), 0, 1);
    }
    return s;
}

std::vector<CabecaGerada> GeraPesagemCarcaca(db::Database& Banco, const ParametrosGeracao& P) {
    // Written as a negation so that a NaN weight is refused too. This runs before the transaction
    // opens.
    if (P.cabecas <= 0 || P.especie == 0 || !(P.pesoTotal > 0) || P.dataAbate.empty())
        throw RecusaGeracao(msg_geracao::Parametros);
    return emTransacaoGeracao(Banco, [&] {
        // The batch is locked for the run: two runs on one batch follow each other.
        db::Result lote = Banco.execute(
            "select l.data_inicio is null,\n"
            "       (select sum(i.quantidade) from orbek_pec.item_ordem_compra_gado i\n"
            "         where i.id_ordem_compra_gado = l.id_ordem_compra_gado)\n"
            "  from orbek_pec.lote_abate l where l.id_lote_abate = $1 for update of l",
            {P.idLoteAbate});
        if (PQntuples(lote.get()) != 1) throw RecusaGeracao("Lote Abate não encontrado!");
        const bool semInicio = PQgetvalue(lote.get(), 0, 0)[0] == 't';
        const double previstas = numeroGeracao(lote.get(), 0, 1);

        // Read after the lock is held, so a concurrent run has either finished or not begun. A
        // NULL origin counts as not generated, which protects the row from overwriting.
        db::Result linhas = Banco.execute(
            "select id_carcaca_pesagem, carcaca1, carcaca2, peso1, peso2, coalesce(origem = 'M', false)\n"
            "  from orbek_pec.carcaca_pesagem where id_lote_abate = $1 order by id_carcaca_pesagem",
            {P.idLoteAbate});
        std::vector<PesagemLote> existentes(static_cast<std::size_t>(PQntuples(linhas.get())));
        for (int i = 0; i < PQntuples(linhas.get()); ++i) {
            PesagemLote& p = existentes[static_cast<std::size_t>(i)];
            p.id = numeroGeracao(linhas.get(), i, 0);
            p.carcaca1 = numeroGeracao(linhas.get(), i, 1);
            p.carcaca2 = numeroGeracao(linhas.get(), i, 2);
            p.peso1 = numeroGeracao(linhas.get(), i, 3);
            p.peso2 = numeroGeracao(linhas.get(), i, 4);
            p.gerada = PQgetvalue(linhas.get(), i, 5)[0] == 't';
        }
        ModoGeracao modo = P.modo;
        // With no rows there is nothing to append to or replace, so the other modes fall back to a
        // new run instead of being refused.
        if (existentes.empty()) modo = ModoGeracao::Nova;
        // The screen asked for a new run on an empty batch: rows there now are another user's run.
        else if (modo == ModoGeracao::Nova) throw RecusaGeracao(msg_geracao::GeradoPorOutroUsuario);
        // Planned before the first write, so a refusal has no changes to undo.
        std::vector<CabecaGerada> cabecas = PlanejaGeracao(modo, P.cabecas, P.pesoTotal, previstas, existentes);

        if (semInicio)
            Banco.execute("update orbek_pec.lote_abate set data_inicio = $2::timestamp(0) where id_lote_abate = $1",
                          {P.idLoteAbate, P.dataAbate});

        // Sequence values are not returned on rollback, so a failed run leaves a gap in the keys.
        if (modo != ModoGeracao::Substitui) {
            // New keys drawn in one statement and handed out in ascending order.
            db::Result chaves = Banco.execute(
                "select nextval('orbek_pec.sq_carcaca_pesagem') from generate_series(1, $1)",
                {static_cast<double>(cabecas.size())});
            std::vector<double> ids;
            for (int i = 0; i < PQntuples(chaves.get()); ++i) ids.push_back(numeroGeracao(chaves.get(), i, 0));
            // Ascending keys follow the carcass numbers. Substitui takes the lowest keys first and
            // DesfazPesagemCarcaca the highest, so both depend on this order.
            std::sort(ids.begin(), ids.end());
            for (std::size_t i = 0; i < cabecas.size(); ++i) cabecas[i].id = ids[i];
        }

        db::Result qualidades = Banco.execute("select id_qualidade_carcaca from orbek_pec.qualidade_carcaca");
        std::vector<double> listaQualidades;
        for (int i = 0; i < PQntuples(qualidades.get()); ++i) listaQualidades.push_back(numeroGeracao(qualidades.get(), i, 0));
        const std::vector<double> qualidade = DistribuiQualidades(cabecas, listaQualidades);

        // Parallel arrays: one index is one head in all of them, and `unnest` zips them back into
        // rows, so their lengths must agree.
        std::vector<double> ids, c1, c2, p1, p2;
        for (const CabecaGerada& c : cabecas) {
            ids.push_back(c.id);
            c1.push_back(c.carcaca1);
            c2.push_back(c.carcaca2);
            p1.push_back(c.peso1);
            p2.push_back(c.peso2);
        }
        // Shared head of both writes. BETWEEN includes both ends, so a head of 200 kg fits ranges
        // 0 to 200 and 200 to 300 and takes the one with the lower start.
        const std::string linhasRun =
            "with r as (select * from unnest($1::double precision[], $2::double precision[], $3::double precision[],\n"
            "                                $4::double precision[], $5::double precision[], $6::double precision[])\n"
            "                  as r(id, carcaca1, carcaca2, peso1, peso2, qualidade)),\n"
            "     c as (select r.*, coalesce((select cp.id_classificacao_pesagem from orbek_pec.classificacao_pesagem cp\n"
            "                                  where cp.id_especie_gado = $8 and cp.ativo = 1\n"
            "                                    and r.peso1 + r.peso2 between cp.peso_inicial and cp.peso_final\n"
            "                                  order by cp.peso_inicial, cp.id_classificacao_pesagem limit 1), 0) as classe\n"
            "             from r)\n";
        const std::vector<db::Value> valores = {db::LiteralArray(ids), db::LiteralArray(c1), db::LiteralArray(c2), db::LiteralArray(p1),
                                                db::LiteralArray(p2), db::LiteralArray(qualidade), P.idLoteAbate, P.especie};
        // The update tests batch and origin again, so a scale row cannot change even if its key
        // were passed. The 54 in both statements repeats TipificacaoGeracao and has to change with
        // it.
        if (modo == ModoGeracao::Substitui)
            Banco.execute(linhasRun +
                              "update orbek_pec.carcaca_pesagem p\n"
                              "   set id_classificacao_pesagem = c.classe, carcaca1 = c.carcaca1, carcaca2 = c.carcaca2,\n"
                              "       peso1 = c.peso1, peso2 = c.peso2, id_qualidade_carcaca = c.qualidade,\n"
                              "       id_tipificacao_gado = 54, id_especie_gado = $8, origem = 'M', modificado = 0\n"
                              "  from c where p.id_carcaca_pesagem = c.id and p.id_lote_abate = $7 and p.origem = 'M'",
                          valores);
        else
            Banco.execute(linhasRun +
                              "insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_classificacao_pesagem,\n"
                              "       carcaca1, carcaca2, peso1, peso2, id_qualidade_carcaca, id_tipificacao_gado,\n"
                              "       id_lote_abate, id_especie_gado, origem, modificado)\n"
                              "select c.id, c.classe, c.carcaca1, c.carcaca2, c.peso1, c.peso2, c.qualidade, 54, $7, $8, 'M', 0\n"
                              "  from c",
                          valores);
        return cabecas;
    });
}

// Takes the highest keys first: of generated rows 11 to 15, undoing 2 removes 15 and 14. The
// result is below `Cabecas` when fewer rows match.
int DesfazPesagemCarcaca(db::Database& Banco, double IdLoteAbate, double Especie, int Cabecas) {
    if (Cabecas <= 0) return 0;
    return emTransacaoGeracao(Banco, [&] {
        return static_cast<int>(Banco.executeCount(
            "delete from orbek_pec.carcaca_pesagem where id_carcaca_pesagem in\n"
            " (select id_carcaca_pesagem from orbek_pec.carcaca_pesagem\n"
            "   where id_lote_abate = $1 and id_especie_gado = $2 and origem = 'M'\n"
            "   order by id_carcaca_pesagem desc limit $3)",
            {IdLoteAbate, Especie, static_cast<double>(Cabecas)}));
    });
}

}  // namespace orbek
