/*
 * Builds the two queries that show the settlements of a purchase order and the notes of a
 * settlement, and answers the questions that arise while a settlement is invoiced. The query
 * builders return lines of SQL text with named parameters and touch no database; the other
 * database functions run their own short query and turn a missing row into a fixed answer.
 * Numbering works in two steps: one rule decides series, kind and whether a new number is due,
 * another works out that number under a lock on the series. Nothing is kept between calls, so
 * results depend on the arguments, the database and the connection's user.
 */
#include "settlement/faturamento_detalhe_regras.h"

#include "frame/numeracao_nota.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"

#include <QString>

namespace orbek {

namespace {

// The columns of a settlement row of Q_Acerto. ComNota: the branch whose own note is registered
// (ne, cat: the note and its category); else the note columns are 0 or empty.
void colunasAcertoDet(std::vector<std::string>& s, bool ComNota) {
    // The lines go out in call order, with the parts that differ between the branches spliced in
    // between. Both branches are joined by union all, which matches columns by position, so a
    // column added to one must be added to the other at the same place and with a compatible type.
    const auto add = [&](const char* l) { s.emplace_back(l); };
    add("select a.id_acerto, a.id_ordem_compra_gado, a.situacao_acerto, a.data, a.usuario, a.id_propriedade_rural,");
    add("       a.encerrado, a.cancelado, a.valor_bruto, a.icms_origem, a.icms_origem_frete, a.aliquota_funrural,");
    add("       a.valor_funrural, a.aliquota_fundepec, a.valor_fundesa, a.valor_fundeinfra, a.aliquota_fundeinfra,");
    // One displayed column serves three funds: a positive fundesa wins, then a positive
    // fundeinfra, and fundepec is shown otherwise. With fundesa 0, fundeinfra 12.50 and fundepec
    // 3.00 the row shows 12.50. The first two also travel in columns of their own, but the
    // original fundepec does not.
    add("       case when nvl(a.valor_fundesa, 0) > 0 then a.valor_fundesa");
    add("            when nvl(a.valor_fundeinfra, 0) > 0 then a.valor_fundeinfra else a.valor_fundepec end as valor_fundepec,");
    add("       a.valor_bonus_fidelidade, a.valor_bonus_qualidade, a.bonus_fidelidade, a.bonus_qualidade,");
    add("       a.valor_incentivo, a.valor_despesas, a.valor_adiantamento, a.adiantamento_compra, a.valor_liquido,");
    add("       a.sequencial_nota_entrada, a.sequencial_nota_complemento, a.seq_nota_saida_devolucao,");
    add("       a.seq_nota_entrada_devolucao, a.acerto_pessoa_juridica, a.nota_fiscal_produtor,");
    add("       a.id_nota_fiscal_produtor, a.data_icms, a.cidade_icms, a.especie_icms, a.documento_icms, a.serie_icms,");
    add("       a.devolucao_financeira, a.subtotaliza,");
    add("       e.codigo_entidade, e.nome as proprietario, pr.rg_inscricao as inscricao_produtor, pr.descricao,");
    add("       substr(pkg_acerto.concatena_nota_entrada_acerto(a.id_acerto), 1, 100) as nota_entrada,");
    if (ComNota)
        add("       substr(coalesce(pkg_lote_abate.notas_fiscais_acerto(a.id_acerto), "
            "pkg_lote_abate.notas_fiscais(lt.id_lote_abate)), 1, 70) as \"NFP\",");
    else
        add("       substr(pkg_lote_abate.notas_fiscais(lt.id_lote_abate), 1, 70) as \"NFP\",");
    add("       a.valor_liquido as \"Valor Total\",");
    // Here a settlement counts as a return when no lot is linked to it. CorLinhaAcerto takes such
    // a flag and gives a closed return the default colour.
    add("       case when exists (select 1 from orbek_pec.acerto_lote al where al.id_acerto = a.id_acerto)");
    add("            then 0 else 1 end as devolucao,");
    if (ComNota)
        add("       case when a.encerrado = 1 then 'C' else ne.situacao end::varchar(1) as situacao,");
    else
        add("       case when a.encerrado = 1 then 'C' else ' ' end::varchar(1) as situacao,");
    add("       ci.uf,");
    // The tax sums are scalar subqueries so that several notes or tax rows cannot multiply the
    // settlement's row. A settlement without matching tax rows gets 0 instead of null.
    add("       coalesce((select sum(t.imposto_creditado) from orbek_pec.acerto_nota_fiscal tn");
    add("                   join orbek_mat.tributacao_entrada t on t.sequencial_nota_entrada = tn.sequencial_nota_entrada");
    add("                  where tn.id_acerto = a.id_acerto and t.tipo_tributacao = 1 and t.tipo_imposto = 5), 0) as valor_irrf,");
    add("       coalesce((select sum(t.imposto_creditado) from orbek_pec.acerto_nota_fiscal tn");
    add("                   join orbek_mat.tributacao_entrada t on t.sequencial_nota_entrada = tn.sequencial_nota_entrada");
    add("                  where tn.id_acerto = a.id_acerto and t.tipo_tributacao = 1 and t.tipo_imposto = 11), 0) as valor_csll,");
    if (ComNota) {
        add("       ne.id_nota_fiscal, ne.serie as serie_nota_entrada, ne.especie as especie_nota_entrada,");
        add("       ne.valor_total as valor_total_nota_entrada, ne.sequencial_categoria_entrada,");
        add("       cat.descricao as descricao_categoria, ne.data_entrada, ne.forma_pgto_sefaz,");
    } else {
        // These stand in for the note columns of the other branch, in the same order. The explicit
        // casts give the literals the types the union needs. The entry date is not blank here: it
        // takes the settlement's own date.
        add("       0::double precision as id_nota_fiscal, ''::varchar(5) as serie_nota_entrada,");
        add("       ''::varchar(5) as especie_nota_entrada, 0::double precision as valor_total_nota_entrada,");
        add("       0::double precision as sequencial_categoria_entrada, ''::varchar(100) as descricao_categoria,");
        add("       a.data as data_entrada, '0'::varchar(2) as forma_pgto_sefaz,");
    }
    add("       nc.nota_entrada as nota_entrada_complemento, nc.serie as serie_nota_complemento,");
    add("       nc.especie as especie_nota_complemento, nc.valor_total as valor_total_nota_complemento,");
    add("       nfp.numero_nota_fiscal_produtor,");
    // Each part is wrapped in coalesce because joining text with a null by || yields null in
    // PostgreSQL. A producer's note without a series therefore still shows its date and total, and
    // a settlement without such a note shows the bare labels.
    add("       ('Série: ' || coalesce(nfp.serie, '') || ' Emissão: ' || coalesce(to_char(nfp.data_emissao, 'DD/MM/YYYY'), '')");
    add("        || ' Valor Total: ' || ' Total: ' || coalesce(nfp.valor_total::text, ''))::varchar(200) as descricao_nfp,");
    add("       c.codigo_indice, a.sequencial_categoria_entrada as seq_categoria_entrada_acerto,");
    // An entity may be registered as more than one supplier; min picks the lowest code, since a
    // scalar subquery that returned two rows would make the whole query fail.
    add("       (select min(f.codigo_fornecedor) from orbek_mat.fornecedor f");
    add("         where f.id_entidade = c.id_entidade_proprietario) as codigo_fornecedor,");
    add("       pc.total_preco_oc,");
    // The gross cost adds the origin ICMS, both bonuses and the incentive to the price of the
    // lots; the net cost below then takes off fundesa, fundeinfra and funrural. With a price of
    // 1000, additions of 20, 10, 5 and 15 and deductions of 8, 0 and 12, the columns give 1050 and
    // 1030. The nvl calls keep one unset value from turning the whole sum into null.
    add("       nvl(pc.total_preco_oc, 0) + nvl(a.icms_origem, 0) + nvl(a.valor_bonus_qualidade, 0)");
    add("         + nvl(a.valor_bonus_fidelidade, 0) + nvl(a.valor_incentivo, 0) as custo_total,");
    add("       nvl(pc.total_preco_oc, 0) + nvl(a.icms_origem, 0) + nvl(a.valor_bonus_qualidade, 0)");
    add("         + nvl(a.valor_bonus_fidelidade, 0) + nvl(a.valor_incentivo, 0) - nvl(a.valor_fundesa, 0)");
    add("         - nvl(a.valor_fundeinfra, 0) - nvl(a.valor_funrural, 0) as custo_liquido,");
    add("       a.valor_liquido as valor_liquido_tela,");
    // The settlement row's version: the union hides from the server which table each column comes
    // from, so a save of the header checks this instead (another user's save changes it).
    add("       a.xmin::text as xmin");
    add("  from orbek_pec.acerto a");
    add("  join orbek_pec.ordem_compra_gado c on c.id_ordem_compra_gado = a.id_ordem_compra_gado");
    if (ComNota) {
        // Inner joins: a settlement with two 'F' notes gives two rows, one per note, with the
        // settlement's own values repeated in both. Adding up a settlement column over the rows
        // would count it twice.
        add("  join orbek_pec.acerto_nota_fiscal anf on anf.id_acerto = a.id_acerto and anf.tipo_nota = 'F'");
        add("  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada");
        add("  left join orbek_mat.categoria_nota_entrada cat");
        add("    on cat.sequencial_categoria_entrada = ne.sequencial_categoria_entrada");
    }
    // The joins from here on are outer joins because a complement note, a property, its address or
    // a producer's note may be missing, and the settlement must still be listed.
    add("  left join orbek_mat.nota_entrada nc on nc.sequencial_nota_entrada = a.sequencial_nota_complemento");
    add("  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = a.id_propriedade_rural");
    add("  left join orbek_ven.entidade e on e.id_entidade = pr.id_entidade");
    add("  left join orbek_fin.cep ce on ce.cep = pr.cep");
    add("  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade");
    add("  left join orbek_pec.nota_fiscal_produtor nfp on nfp.id_nota_fiscal_produtor = a.id_nota_fiscal_produtor");
    // A settlement can hold several lots. Reducing them to the lowest key keeps it on one row, and
    // that single lot is then what the producer notes text is asked for when it goes by lot.
    add("  left join lateral (select min(al.id_lote_abate) as id_lote_abate from orbek_pec.acerto_lote al");
    add("                      where al.id_acerto = a.id_acerto) lt on true");
    // The price of the lots bought: of the settlement's lots, or of all the order's lots (second
    // branch), by dead or live weight as the order was bought, per arroba or kilogram.
    add("  left join lateral (select sum(p.peso_liquido * p.valor_unitario");
    // Weights are in kilograms and an arroba is 15 kg, so a price per arroba is divided by 15. For
    // example, 300 kg at 250.00 per arroba give 300 * 250 / 15 = 5000.00, while a price per
    // kilogram is used as it is.
    add("                            / case when pkg_param_ordem_compra_gado.unidade_compra(c.codigo_empresa) = '@'");
    add("                                   then 15 else 1 end) as total_preco_oc");
    add("                       from orbek_pec.lote_abate_preco p");
    add("                       join orbek_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate");
    if (ComNota)
        add("                      where exists (select 1 from orbek_pec.acerto_lote al2 where al2.id_acerto = a.id_acerto"
            " and al2.id_lote_abate = l.id_lote_abate)");
    else
        add("                      where l.id_ordem_compra_gado = a.id_ordem_compra_gado");
    // A lot can carry prices for both dead ('M') and live ('V') weight. Without this filter the
    // two would be added together and the cost would be overstated.
    add("                        and p.tipo_peso = case when nvl(c.peso_morto, 0) = 1 then 'M' else 'V' end) pc on true");
    add(" where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    add("   and a.situacao_acerto = 'C'");
    // The order appears only after it has at least one producer's note and at least one lot
    // released for invoicing. Both tests look at the whole order, so one released lot brings in
    // all its settlements in situation 'C'.
    add("   and exists (select 1 from orbek_pec.nota_fiscal_produtor n");
    add("                where n.id_ordem_compra_gado = a.id_ordem_compra_gado)");
    add("   and exists (select 1 from orbek_pec.lote_abate l");
    add("                where l.id_ordem_compra_gado = a.id_ordem_compra_gado and l.data_liberacao_fat is not null)");
    // Keeps the branches apart: a settlement with an 'F' link belongs to the first branch alone.
    // If this test and the join on tipo_nota in the first branch stopped matching, settlements
    // would show twice or vanish from the list.
    if (!ComNota)
        add("   and not exists (select 1 from orbek_pec.acerto_nota_fiscal f"
            " where f.id_acerto = a.id_acerto and f.tipo_nota = 'F')");
}

// The situation of an incoming note in the notes grid: the electronic note's, else by its own.
const char* const kSituacaoEntradaDet =
    "coalesce(nf.situacao, case ne.situacao when 'F' then 'A' when 'R' then 'G' else 'D' end)";

// One incoming-note branch of Q_ExibeNF over ne (and nf, its electronic note).
void ramoEntradaDet(std::vector<std::string>& s, const std::string& tipoNota, const std::string& situacao,
                    const std::string& categoria, const std::string& origem, const std::string& condicao,
                    const std::string& emitenteNota = "ne.acerto_pessoa_juridica") {
    // The first value that is set decides who issued the note: the electronic note, then the
    // settlement, then the entry note, and 0 when none says. Zero means own issue; other values
    // mean a third party.
    const std::string emitente = "coalesce(nf.emitente, a.acerto_pessoa_juridica, " + emitenteNota + ", 0)";
    s.push_back("select case when " + emitente + " = 0 then 'Próprio' else 'Terceiro' end::varchar(10) as emitente,");
    s.push_back("       'E'::varchar(1) as entradasaida, '" + tipoNota + "'::varchar(1) as tipo_nota,");
    // The document model comes from the electronic note when it has one, otherwise from the note's
    // entry category. It stays null when neither gives a model.
    s.push_back("       coalesce((select m.codigo from orbek_fis.modelo_documento_efd m"
                " where m.id_modelo_documento_efd = nf.id_modelo_documento_efd),");
    s.push_back("                (select m.codigo from orbek_mat.categoria_nota_entrada ce"
                " join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = ce.id_modelo_documento_efd"
                " where ce.sequencial_categoria_entrada = ne.sequencial_categoria_entrada))::varchar(5) as modelo_documento,");
    s.push_back("       ne.especie, ne.serie, ne.nota_entrada as nota,");
    // The case has no else, so the situation text and the emission form below are null for
    // third-party notes. For own notes the text is looked up by the electronic note's situation
    // when there is one, and by the entry note's own situation otherwise.
    s.push_back("       case when " + emitente + " = 0 then substr(case when nf.id_nota_fiscal is not null");
    s.push_back("            then orbek_nfe.descricao_situacao(nf.situacao, 'NF')");
    s.push_back("            else orbek_nfe.descricao_situacao(ne.situacao, 'NE') end, 1, 255) end::varchar(255) as desc_situcao,");
    s.push_back("       case when " + emitente + " = 0 then trim(substr(orbek_nfe.descricao_forma_emissao(nf.forma_emissao),"
                " 1, 255)) end::varchar(255) as descricao_forma_emissao,");
    s.push_back("       " + categoria + " as sequencial_categoria_pedido,");
    s.push_back("       ne.data_emissao, ne.data_entrada as dataentradasaida, ne.valor_total,");
    // Null when the note has no electronic note, since joining with a null gives null. The other
    // columns of the row are not affected.
    s.push_back("       (nf.usuario_criacao || ' ' || to_char(nf.data_criacao, 'DD/MM/YYYY HH24:MI'))::varchar(200) as criacao,");
    s.push_back("       " + situacao + "::varchar(2) as situacao");
    s.push_back("  from " + origem);
    s.push_back("  left join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal");
    s.push_back(" where " + condicao);
}

// One outgoing-note branch of Q_ExibeNF over ns (and nf).
void ramoSaidaDet(std::vector<std::string>& s, const std::string& situacao, const std::string& origem,
                  const std::string& condicao) {
    const std::string emitente = "coalesce(nf.emitente, a.acerto_pessoa_juridica, 0)";
    s.push_back("select case when nf.emitente = 0 then 'Próprio' else 'Terceiro' end::varchar(10) as emitente,");
    // The columns must stay in the same order and of compatible types as those of ramoEntradaDet,
    // because SqlExibeNF joins both kinds of branch by position. Outgoing notes carry the fixed
    // type 'D'.
    s.push_back("       'S'::varchar(1) as entradasaida, 'D'::varchar(1) as tipo_nota,");
    s.push_back("       coalesce((select m.codigo from orbek_fis.modelo_documento_efd m"
                " where m.id_modelo_documento_efd = nf.id_modelo_documento_efd),");
    s.push_back("                (select m.codigo from orbek_ven.categoria_pedido cp"
                " join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = cp.id_modelo_documento_efd"
                " where cp.sequencial_categoria_pedido = ns.sequencial_categoria_pedido))::varchar(5) as modelo_documento,");
    s.push_back("       ns.especie, ns.serie, ns.nota_saida as nota,");
    s.push_back("       case when " + emitente + " = 0 then substr(case when nf.id_nota_fiscal is not null");
    s.push_back("            then orbek_nfe.descricao_situacao(nf.situacao, 'NF')");
    s.push_back("            else orbek_nfe.descricao_situacao(ns.situacao, 'NS') end, 1, 255) end::varchar(255) as desc_situcao,");
    s.push_back("       case when " + emitente + " = 0 then trim(substr(orbek_nfe.descricao_forma_emissao(nf.forma_emissao),"
                " 1, 255)) end::varchar(255) as descricao_forma_emissao,");
    s.push_back("       ns.sequencial_categoria_pedido, ns.data_emissao, ns.data_saida as dataentradasaida, ns.valor_total,");
    s.push_back("       (nf.usuario_criacao || ' ' || to_char(nf.data_criacao, 'DD/MM/YYYY HH24:MI'))::varchar(200) as criacao,");
    s.push_back("       " + situacao + "::varchar(2) as situacao");
    s.push_back("  from " + origem);
    s.push_back("  left join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal");
    s.push_back(" where " + condicao);
}

void textoDet(db::Query& q, const std::string& sql) { q.SQL().setText(sql); }

} // namespace

// Takes one parameter, ID_ORDEM_COMPRA_GADO, which both branches name. The outer distinct drops
// rows that are equal in every column; two notes of one settlement that differ in any column stay
// as two rows.
std::vector<std::string> SqlAcertoFaturamento() {
    std::vector<std::string> s{"/*PRG# 3321*/ select distinct * from ("};
    colunasAcertoDet(s, true);
    s.emplace_back(" union all");
    colunasAcertoDet(s, false);
    s.emplace_back(") acertos");
    return s;
}

// Takes one parameter, ID_ACERTO, repeated in every branch. The column names of the result come
// from the first branch, so it also names the columns of the incoming notes. There is no order by,
// so callers cannot rely on the order of the rows.
std::vector<std::string> SqlExibeNF() {
    std::vector<std::string> s;
    // Every branch must bring in the settlement under the alias a, and its note as ns or ne: this
    // condition and the two branch builders refer to those aliases by name.
    const std::string acerto = "a.id_acerto = :ID_ACERTO::double precision";
    // The electronic note's situation wins. Without one, the note's own code is translated to the
    // same scale: 'I' becomes 'A', 'R' becomes 'G', and anything else, null included, becomes 'D'.
    ramoSaidaDet(s, "coalesce(nf.situacao, case ns.situacao when 'I' then 'A' when 'R' then 'G' else 'D' end)",
                 "orbek_pec.acerto a join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = a.seq_nota_saida_devolucao",
                 acerto);
    s.emplace_back("union all");
    // Notes taken from the settlement's list of cancelled notes get the fixed situation 'X',
    // whatever the note or its electronic note says, so they can be told apart from notes still
    // linked.
    ramoSaidaDet(s, "'X'",
                 "orbek_pec.acerto a join orbek_pec.acerto_nota_cancelada anc on anc.id_acerto = a.id_acerto"
                 " join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = anc.sequencial_nota_saida",
                 acerto);
    s.emplace_back("union all");
    ramoEntradaDet(s, "D", kSituacaoEntradaDet, "ne.sequencial_categoria_entrada",
                   "orbek_pec.acerto a join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = "
                   "a.seq_nota_entrada_devolucao",
                   acerto);
    s.emplace_back("union all");
    // The entry note held on the settlement row itself is listed only when the settlement has no
    // linked notes at all. Without that test, a note held in both places would appear twice, here
    // and in the next branch.
    ramoEntradaDet(s, "F", kSituacaoEntradaDet, "ne.sequencial_categoria_entrada",
                   "orbek_pec.acerto a join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = "
                   "a.sequencial_nota_entrada",
                   acerto + " and not exists (select 1 from orbek_pec.acerto_nota_fiscal x where x.id_acerto = a.id_acerto)");
    s.emplace_back("union all");
    // The note's own category comes first, and the one stored on the link fills in when the note
    // has none.
    ramoEntradaDet(s, "F", kSituacaoEntradaDet, "coalesce(ne.sequencial_categoria_entrada, anf.categoria_nota_propria)",
                   "orbek_pec.acerto a join orbek_pec.acerto_nota_fiscal anf on anf.id_acerto = a.id_acerto"
                   " join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada",
                   acerto);
    s.emplace_back("union all");
    ramoEntradaDet(s, "F", "'X'", "ne.sequencial_categoria_entrada",
                   "orbek_pec.acerto a join orbek_pec.acerto_nota_cancelada anc on anc.id_acerto = a.id_acerto"
                   " join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anc.sequencial_nota_entrada",
                   acerto);
    s.emplace_back("union all");
    // Complement notes of the settlement's notes: the situation of the note they refer to.
    ramoEntradaDet(s, "C",
                   "coalesce(nf.situacao, case nr.situacao when 'F' then 'A' when 'R' then 'G' else 'D' end)",
                   "coalesce(anf.categoria_nota_propria, ne.sequencial_categoria_entrada)",
                   "orbek_pec.acerto a join orbek_pec.acerto_nota_fiscal anf on anf.id_acerto = a.id_acerto"
                   " join orbek_mat.nota_entrada nr on nr.sequencial_nota_entrada = anf.sequencial_nota_entrada"
                   " join orbek_mat.nota_entrada ne on ne.codigo_empresa = nr.codigo_empresa"
                   " and ne.nota_complemento = nr.nota_entrada and ne.serie_complemento = nr.serie",
                   acerto + " and nr.nota_complemento is not null");
    return s;
}

// Only a closed settlement gets a colour of its own. Closed and cancelled gives Cancelado even for
// a return; closed, not cancelled and not a return gives Encerrado. A closed return, or a
// cancelled settlement that is not closed, falls through to Padrao.
CorAcerto CorLinhaAcerto(double Encerrado, double Cancelado, double Devolucao) {
    if (Encerrado == 1 && Cancelado == 0 && Devolucao == 0) return CorAcerto::Encerrado;
    if (Encerrado == 1 && Cancelado == 1) return CorAcerto::Cancelado;
    return CorAcerto::Padrao;
}

// ---- Entry category and SEFAZ payment means ----

std::string RecusaCategoriaEntrada(double Categoria) {
    // Checks run from cheap to specific: a key that cannot exist is refused without a query, then
    // an unknown category, then one not marked to print the return note. The first failure is the
    // one reported, and an empty result means the category is accepted.
    if (Categoria <= 0) return kMsgCategoriaVazia;
    db::Query q;
    q.SQL().setText(
        "select c.sequencial_categoria_entrada as \"Código\", c.descricao as \"Descrição\","
        " nvl(c.imprime_nota_devolucao, 0) as imprime_nota_devolucao"
        "  from orbek_mat.categoria_nota_entrada c"
        " where c.sequencial_categoria_entrada = :CATEGORIA::double precision");
    q.ParamByName("CATEGORIA").setAsFloat(Categoria);
    q.Open();
    if (q.IsEmpty()) return kMsgCategoriaInvalida;
    if (q.FieldByName("IMPRIME_NOTA_DEVOLUCAO").asFloat() != 1) return kMsgCategoriaSemImpressao;
    return {};
}

// An unknown category answers 0, the same as one with the mark unset. In RegraNumeracaoNotaEntrada
// a value other than 1 keeps the note out of the raw-material series.
double CategoriaEntradaContabiliza(double Categoria) {
    db::Query q;
    textoDet(q, "select nvl(contabilizar, 0) as contabilizar from orbek_mat.categoria_nota_entrada"
                              " where sequencial_categoria_entrada = :CATEGORIA::double precision");
    q.ParamByName("CATEGORIA").setAsFloat(Categoria);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName("CONTABILIZAR").asFloat();
}

std::vector<std::string> AvisosFormaPgtoSefaz(const std::string& CodPgto, const std::string& NomePgto) {
    std::vector<std::string> avisos;
    // The description matters only for payment code 99; for other codes no warning is given,
    // whatever the name holds.
    if (CodPgto != "99") return avisos;
    const QString nome = QString::fromStdString(NomePgto);
    if (nome.isEmpty()) avisos.emplace_back(kMsgMeioPagamentoVazio);
    // The length is measured on the QString and not on the UTF-8 bytes, so a lone accented letter,
    // two bytes long, still counts as one character and is too short. The tests are independent:
    // an empty name gets both the empty and the short warning.
    if (nome.size() < 2) avisos.emplace_back(kMsgMeioPagamentoCurto);
    // Upper case makes the comparison ignore how the user typed it: Outros, outros and OUTROS all
    // get the warning, while a longer text that merely contains the word does not.
    const QString maiusculo = nome.toUpper();
    if (maiusculo == QLatin1String("OUTROS") || maiusculo == QLatin1String("OUTRAS"))
        avisos.emplace_back(kMsgMeioPagamentoOutros);
    return avisos;
}

std::pair<std::string, std::string> BuscaFormaPgtoSefazCategoria(double Categoria) {
    db::Query q;
    textoDet(q, "select forma_pgto_sefaz, desc_meio_pagamento_sefaz from orbek_mat.categoria_nota_entrada"
                              " where sequencial_categoria_entrada = :CATEGORIA::double precision");
    q.ParamByName("CATEGORIA").setAsFloat(Categoria);
    q.Open();
    // A category that is not found answers code 99 without a description, a pair for which
    // AvisosFormaPgtoSefaz asks for a description. BuscaFormaPgtoSefazNota differs on purpose of
    // use: its missing row gives an empty code, which raises no warning.
    if (q.IsEmpty()) return {"99", ""};
    return {q.Fields(0).asString(), q.Fields(1).asString()};
}

std::pair<std::string, std::string> BuscaFormaPgtoSefazNota(double SequencialNotaEntrada) {
    db::Query q;
    textoDet(q, "select forma_pgto_sefaz, desc_meio_pagamento_sefaz from orbek_mat.nota_entrada"
                              " where sequencial_nota_entrada = :NOTA::double precision");
    q.ParamByName("NOTA").setAsFloat(SequencialNotaEntrada);
    q.Open();
    if (q.IsEmpty()) return {"", ""};
    return {q.Fields(0).asString(), q.Fields(1).asString()};
}

// ---- Entry-note numbering ----

ParametrosVendaNumeracao LeParametrosVendaNumeracao(double Empresa, db::Database* Banco) {
    db::Query q;
    // With no Banco the query stays on its default connection. ProximoNumeroNF passes its own
    // argument on, so the parameters and the count are read over the same connection.
    if (Banco) q.setDatabase(Banco);
    textoDet(q, "select serie_materia_prima, especie_materia_prima, controla_numeracao_nota"
                              "  from orbek_ven.parametros where codigo_empresa = :CODIGO_EMPRESA::double precision");
    q.ParamByName("CODIGO_EMPRESA").setAsFloat(Empresa);
    q.Open();
    ParametrosVendaNumeracao p;
    // A company without a parameters row gets the structure's default values, not an error.
    if (q.IsEmpty()) return p;
    p.ControlaNumeracaoNota = q.FieldByName("CONTROLA_NUMERACAO_NOTA").asFloat();
    p.SerieMateriaPrima = q.FieldByName("SERIE_MATERIA_PRIMA").asString();
    p.EspecieMateriaPrima = q.FieldByName("ESPECIE_MATERIA_PRIMA").asString();
    return p;
}

bool NumeracaoPropria(const SituacaoNumeracao& s, double ControlaNumeracaoNota) {
    // The test environment is left out of the electronic-note reason for own numbering, but the
    // other reason still applies there. With UtilizaNfe 1 and TipoAmbiente 2, METODO_C gives
    // false, while another method with a non-zero control gives true. With TipoAmbiente 1 the
    // result is true for either method.
    const bool homologacao = s.UtilizaNfe == 1 && s.TipoAmbiente == 2;
    return (s.CalculoFaturamento != "METODO_C" && ControlaNumeracaoNota != 0) || (s.UtilizaNfe != 0 && !homologacao);
}

double ProximoNumeroNF(double Empresa, const SituacaoNumeracao& s, db::Database* Banco) {
    const ParametrosVendaNumeracao v = LeParametrosVendaNumeracao(Empresa, Banco);
    const bool propria = NumeracaoPropria(s, v.ControlaNumeracaoNota);
    db::Query q;
    if (Banco) q.setDatabase(Banco);
    // Read back from the query so that the lock below is taken on the connection that does the
    // counting, also when Banco is null and the default one is in use.
    db::Database* banco = q.database();
    // This path returns before any series is looked up or locked, because the database function
    // does the numbering itself. A null from it becomes 1.
    if (propria && s.UtilizaNfe == 1 && s.TipoAmbiente == 1) {
        // Production: the electronic numbering of the company (its counter is locked until commit).
        q.SQL().setText(
            "SELECT /*PRG #4486*/ ORBEK_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA::double precision,'NE') NUMERO_NOTA FROM DUAL ");
        q.ParamByName("CODIGO_EMPRESA").setAsFloat(Empresa);
        q.Open();
        return q.FieldByName("NUMERO_NOTA").isNull() ? 1 : q.FieldByName("NUMERO_NOTA").asFloat();
    }
    std::string serie;
    if (propria) {
        serie = v.SerieMateriaPrima;
    } else {
        // Numbering that is not the company's own takes the series from the purchasing parameters
        // instead of the sales ones. The count below then looks at incoming notes alone and
        // ignores their kind.
        db::Query p;
        if (Banco) p.setDatabase(Banco);
        textoDet(p, "select serie from orbek_pec.parametros where codigo_empresa = :EMPRESA::double precision");
        p.ParamByName("EMPRESA").setAsFloat(Empresa);
        p.Open();
        if (!p.IsEmpty()) serie = p.FieldByName("SERIE").asString();
    }
    // Numbers are highest-plus-one: inside a transaction the series stays locked until it ends, so
    // a second session's number follows the first one's committed note.
    if (banco) TravaSerieNota(*banco, Empresa, serie);
    // The own series is shared by outgoing notes and by incoming notes of origin 'F' or 'D', so
    // the highest number is sought over both. With 120 as the last outgoing and 118 as the last
    // incoming note, the next is 121; looking at incoming notes alone would give 119, already
    // taken or about to be. An unused series starts at 1.
    if (propria) {
        q.SQL().setText(
            "select coalesce(max(n), 0) + 1 as numero from ("
            " select max(s.nota_saida) as n from orbek_mat.nota_saida s"
            "  where s.codigo_empresa = :EMPRESA::double precision and upper(s.especie) = upper(:ESPECIE::varchar)"
            "    and s.serie = :SERIE::varchar"
            " union all"
            " select max(e.nota_entrada) from orbek_mat.nota_entrada e"
            "  where e.codigo_empresa = :EMPRESA::double precision and e.origem in ('F', 'D')"
            "    and upper(e.especie) = upper(:ESPECIE::varchar) and e.serie = :SERIE::varchar) x");
        q.ParamByName("ESPECIE").setAsString(v.EspecieMateriaPrima);
    } else {
        q.SQL().setText(
            "select coalesce(max(n.nota_entrada), 0) + 1 as numero from orbek_mat.nota_entrada n"
            " where n.codigo_empresa = :EMPRESA::double precision and n.serie = :SERIE::varchar"
            "   and n.origem in ('F', 'D')");
    }
    // These two parameters exist in both queries, so they are bound once here. ESPECIE exists only
    // in the first and is bound inside its branch.
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.ParamByName("SERIE").setAsString(serie);
    q.Open();
    return q.FieldByName("NUMERO").asFloat();
}

NumeracaoNotaEntrada RegraNumeracaoNotaEntrada(const SituacaoNumeracao& s, const ParametrosVendaNumeracao& v,
                                               double Contabilizar, const std::string& SerieCompra) {
    NumeracaoNotaEntrada r;
    const bool homologacao = s.UtilizaNfe == 1 && s.TipoAmbiente == 2;
    // Works on the values handed in and reads nothing. This test is wider than NumeracaoPropria,
    // as it does not ask for ControlaNumeracaoNota here; a change to either should be checked
    // against the other.
    if (s.CalculoFaturamento != "METODO_C" || (s.UtilizaNfe != 0 && !homologacao)) {
        const bool producao = s.UtilizaNfe == 1 && s.TipoAmbiente == 1;
        // The raw-material series needs a category that posts to accounting, plus either
        // controlled numbering or production. With TipoAmbiente 1, UtilizaNfe 1 and Contabilizar 1
        // a next number is due; with Contabilizar 0 the note keeps the purchase series and kind
        // NF, and UsaProximoNumero stays at its default.
        if ((v.ControlaNumeracaoNota == 1 || producao) && Contabilizar == 1) {
            r.UsaProximoNumero = true;
            r.Serie = v.SerieMateriaPrima;
            r.Especie = v.EspecieMateriaPrima;
        } else {
            r.Serie = SerieCompra;
            r.Especie = "NF";
        }
        return r;
    }
    // Reached with METODO_C when electronic notes are off or in the test environment. Purchase
    // series 3 is the exception that does not ask for a next number; series 1, for example, does.
    r.UsaProximoNumero = SerieCompra != "3";
    r.Serie = SerieCompra;
    r.Especie = "NF";
    return r;
}

// ---- Record helpers ----

std::vector<TituloBaixado> TitulosBaixadosAcerto(double IdAcerto) {
    // Lists the payable titles of the settlement that already have a settlement date. Payment
    // lines without a title drop out through the inner join, and those tied to a return occurrence
    // are left out by the filter. An empty list means nothing stands in the way on this account.
    db::Query q;
    textoDet(q, 
        "select t.data_baixa, t.sequencial_titulo_pagar"
        "  from orbek_pec.acerto_forma_pagamento f"
        "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = f.sequencial_titulo_pagar"
        " where f.id_acerto = :ID_ACERTO::double precision and f.id_historico_ocorrencia_dev is null"
        "   and t.data_baixa is not null"
        " order by t.sequencial_titulo_pagar");
    q.ParamByName("ID_ACERTO").setAsFloat(IdAcerto);
    q.Open();
    std::vector<TituloBaixado> out;
    for (q.First(); !q.Eof(); q.Next())
        out.push_back({q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat(), q.FieldByName("DATA_BAIXA").asDateTime()});
    return out;
}

// An empty list still yields the heading, so whether titles exist must be decided from the list
// and not from this text.
std::string MensagemTitulosBaixados(const std::vector<TituloBaixado>& Titulos) {
    std::string m = "Atenção!\n\nO Acerto não pode ser modificado. Existem títulos a pagar baixados.\nChave     Data Baixa\n";
    // The key is a double and is turned into an integer first. Formatted directly as a double,
    // QString would keep six significant digits and show 1234567 as 1.23457e+06.
    for (const TituloBaixado& t : Titulos)
        m += QString::number(static_cast<qlonglong>(t.SequencialTituloPagar)).toStdString() + "    " +
             t.DataBaixa.toString() + "\n";
    return m;
}

// Adds up the debit occurrences whose type is marked to generate a complement note. The sum always
// returns one row, 0 when nothing matches, so the result is read without an empty check.
double ValorOcorrenciaNFComplementoDebito(double IdAcerto) {
    db::Query q;
    textoDet(q, 
        "select coalesce(sum(oa.valor), 0) as valor from orbek_pec.ocorrencia_acerto oa"
        "  join orbek_pec.ocorrencia o on o.codigo_ocorrencia = oa.codigo_ocorrencia"
        " where oa.id_acerto = :ID_ACERTO::double precision and o.gera_nota_complemento = 1 and o.tipo = 'D'");
    q.ParamByName("ID_ACERTO").setAsFloat(IdAcerto);
    q.Open();
    return q.FieldByName("VALOR").asFloat();
}

std::pair<db::Value, db::Value> ObservacoesPadraoNota(double Empresa) {
    db::Query q;
    // Each max is taken on its own, so the two texts can come from different notes. A company
    // without notes still gives one row with both values null, and they are handed back as
    // db::Value so that null survives.
    textoDet(q, 
        "select max(observacoes) as observacoes, max(observacoes_adicionais) as observacoes_adicionais"
        "  from orbek_mat.nota_entrada where codigo_empresa = :EMPRESA::double precision");
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.Open();
    return {q.FieldByName("OBSERVACOES").value(), q.FieldByName("OBSERVACOES_ADICIONAIS").value()};
}

std::string SqlFuncionarioAcerto() {
    // Uses the login of the session, which stays the same inside database functions that run with
    // their owner's rights. The stored user name must be in upper case to match.
    return "select liberar_acerto, alterar_programa_bonus from orbek_rh.funcionario where username = upper(session_user)";
}

bool PodeAlterarProgramaBonus() {
    db::Query q;
    textoDet(q, SqlFuncionarioAcerto());
    q.Open();
    // One matching row with the mark is enough. A user who is not registered as an employee gives
    // no rows and is therefore refused.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("ALTERAR_PROGRAMA_BONUS").asFloat() == 1) return true;
    return false;
}

double TotalNotasPessoaJuridica(double IdAcerto) {
    db::Query q;
    // Sums the value stored on the link, not the note's total. Notes without an electronic note
    // are left out by the inner join; those in situation 'C' or 'G', or with none set, by the
    // filter.
    textoDet(q, 
        "select coalesce(sum(anf.valor), 0) as total from orbek_pec.acerto_nota_fiscal anf"
        "  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada"
        "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal"
        " where anf.id_acerto = :ID_ACERTO::double precision and nf.situacao not in ('C', 'G')");
    q.ParamByName("ID_ACERTO").setAsFloat(IdAcerto);
    q.Open();
    const double total = q.FieldByName("TOTAL").asFloat();
    // A negative sum is reported as 0, so callers receive zero or a positive amount.
    return total > 0 ? total : 0;
}

double BuscaAliquotaFunrural(double Empresa, double CodigoEntidade) {
    db::Query q;
    // Incidence 'R', or none set, takes the company's rate: the individual one for entity type 'F'
    // and the legal-entity one for any other type. Another incidence uses the rate on the
    // producer's own record, 0 when unset. The parameters are an outer join, so a producer with a
    // rate of his own is found even when the company has no parameters row.
    textoDet(q, 
        "select case when nvl(pc.incidencia_funrural, 'R') = 'R'"
        "            then case when e.tipo_entidade = 'F' then p.funrural_pessoa_fisica else p.funrural_pessoa_juridica end"
        "            else nvl(pc.aliquota_funrural, 0) end as aliquota"
        "  from orbek_ven.entidade e join orbek_pec.pecuarista pc on pc.id_entidade = e.id_entidade"
        "  left join orbek_pec.parametros p on p.codigo_empresa = :EMPRESA::double precision"
        " where e.codigo_entidade = :CODIGO_ENTIDADE::double precision");
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.ParamByName("CODIGO_ENTIDADE").setAsFloat(CodigoEntidade);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName("ALIQUOTA").asFloat();
}

bool ApuracaoAbateFechada(double IdAcerto) {
    db::Query q;
    // The join goes by slaughter date, which can bring in a record that covers other lots of the
    // same day; the exists test keeps only records that hold this very lot. The nvl lets a record
    // without a situation count as not 'A', where a plain comparison with null would drop it. One
    // such lot is enough for a true answer.
    textoDet(q, 
        "select count(*) as n from orbek_pec.acerto_lote al"
        "  join orbek_pec.lote_abate l on l.id_lote_abate = al.id_lote_abate"
        "  join orbek_pcp.sigsif_apuracao_abate s on s.data_abate = l.data"
        " where al.id_acerto = :ID_ACERTO::double precision and s.fechamento_data is not null"
        "   and nvl(s.situacao, ' ') <> 'A'"
        "   and exists (select 1 from orbek_pcp.sigsif_apuracao_abate_lote sl"
        "                where sl.id_sigsif_apuracao_abate = s.id_sigsif_apuracao_abate and sl.id_lote_abate = l.id_lote_abate)");
    q.ParamByName("ID_ACERTO").setAsFloat(IdAcerto);
    q.Open();
    return q.FieldByName("N").asFloat() > 0;
}

ValoresTitulosPagar LeValoresTitulosPagar(double IdAcerto) {
    db::Query q;
    // Three separate subqueries, since joining the tables would multiply the sums: titles of 100
    // and 50 joined to two occurrences would add up to 300 instead of 150. Only payment lines in
    // situation 'C' count, and the parameter named three times is bound once.
    textoDet(q, 
        "select (select coalesce(sum(f.valor), 0) from orbek_pec.acerto_forma_pagamento f"
        "         where f.id_acerto = :ID_ACERTO::double precision and f.situacao_pagamento = 'C') as titulos,"
        "       (select coalesce(sum(oa.valor), 0) from orbek_pec.ocorrencia_acerto oa"
        "          join orbek_pec.ocorrencia o on o.codigo_ocorrencia = oa.codigo_ocorrencia"
        "         where oa.id_acerto = :ID_ACERTO::double precision and o.tipo = 'D') as ocorrencias,"
        "       (select coalesce(sum(d.valor_total), 0) from orbek_pec.acerto_devolucao d"
        "         where d.id_acerto = :ID_ACERTO::double precision) as devolucoes");
    q.ParamByName("ID_ACERTO").setAsFloat(IdAcerto);
    q.Open();
    // The values are placed by position, so their order must follow the field order of
    // ValoresTitulosPagar.
    return {Arredonda(q.FieldByName("TITULOS").asFloat(), 2), Arredonda(q.FieldByName("OCORRENCIAS").asFloat(), 2),
            Arredonda(q.FieldByName("DEVOLUCOES").asFloat(), 2)};
}

double GeraFinanceiroCategoria(double Empresa, double Categoria) {
    db::Query q;
    textoDet(q, "select gera_financeiro from orbek_pec.parametros_natureza_operacao"
                              " where codigo_empresa = :EMPRESA::double precision"
                              "   and sequencial_categoria_entrada = :CATEGORIA::double precision");
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.ParamByName("CATEGORIA").setAsFloat(Categoria);
    q.Open();
    // No setting for this company and category means that financial entries are generated, the
    // opposite default to CategoriaEntradaContabiliza. TitulosPagarMenoresQueNota therefore checks
    // the amounts of categories that were never configured.
    return q.IsEmpty() ? 1 : q.FieldByName("GERA_FINANCEIRO").asFloat();
}

bool TitulosPagarMenoresQueNota(double IdAcerto, const std::string& Situacao, double ValorLiquido, double Empresa,
                                double Categoria) {
    // Situation 'C' is answered without touching the database.
    if (Situacao == "C") return false;
    db::Query l;
    textoDet(l, "select count(*) as n from orbek_pec.acerto_lote where id_acerto = :ID_ACERTO::double precision");
    l.ParamByName("ID_ACERTO").setAsFloat(IdAcerto);
    l.Open();
    // A settlement without lots, shown as a return in the settlement query, is not measured
    // against its titles.
    if (l.FieldByName("N").asFloat() == 0) return false;
    const double geraFinanceiro = GeraFinanceiroCategoria(Empresa, Categoria);
    const ValoresTitulosPagar v = LeValoresTitulosPagar(IdAcerto);
    // Titles, debit occurrences and returns together must cover the net value. With 900.00, 60.00
    // and 39.99 against 1000.00 the sum is 999.99, so the answer is true when the category
    // generates financial entries. The sum is rounded again because adding doubles can leave a
    // tiny remainder that would make equal amounts look short.
    if (Arredonda(v.Ocorrencias + v.Devolucoes + v.Titulos, 2) >= Arredonda(ValorLiquido, 2)) return false;
    return geraFinanceiro == 1;
}

} // namespace orbek
