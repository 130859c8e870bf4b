/*
 * Reads one slaughter batch from the database for its slips: the header, the weighings and the
 * totals by species, class, typification, quality and price. The free functions build the SQL
 * texts, the constructor hands one to each member query, and a method opens its query only when
 * called. The batch id and the range from primeira_ to ultima_ are shared state, and faixa binds
 * them for the totals. pesagens fills that range from the weighings it reads, so it has to run
 * before the totals whenever the caller has not supplied both ends. Totals that include sanitary
 * slaughters take those by batch, as they have no place in the range of weighing ids.
 */
#include "weighing/romaneio_dados.h"

namespace orbek {

namespace {

// The weighing rows of the batch, of the range and of the species (0 = all).
constexpr const char* kFiltroPesagensRom =
    "c.id_lote_abate = :LOTE_ABATE::double precision\n"
    "   and c.id_carcaca_pesagem between :PRIMEIRA_CABECA::double precision and :ULTIMA_CABECA::double precision\n"
    "   and (:ID_ESPECIE_GADO::double precision = 0 or c.id_especie_gado = :ID_ESPECIE_GADO::double precision)";

// Each half-carcass of the range as its own row, worth half a head, under its own typification and
// quality (the second half's own when it has one, else the carcass's).
std::string metadesRom() {
    // The text is a bare CTE without "with", so a caller can put the keyword before it and add
    // further CTEs after it. "union all" matters, because two halves with equal weight and keys
    // would collapse into one under "union". A missing second weight still gives a row: peso1 120
    // with peso2 null becomes halves of 120 and 0, which count as one whole head of 120 kg.
    return std::string("metades as (\n"
                       "  select c.id_especie_gado, c.id_classificacao_pesagem, c.id_tipificacao_gado as id_tipificacao,\n"
                       "         c.id_qualidade_carcaca as id_qualidade, coalesce(c.peso1, 0) as peso\n"
                       "    from orbek_pec.carcaca_pesagem c\n"
                       "   where ") +
           kFiltroPesagensRom +
           "\n  union all\n"
           "  select c.id_especie_gado, c.id_classificacao_pesagem,\n"
           "         coalesce(c.id_tipificacao_gado_b, c.id_tipificacao_gado),\n"
           "         coalesce(c.id_qualidade_carcaca_b, c.id_qualidade_carcaca), coalesce(c.peso2, 0)\n"
           "    from orbek_pec.carcaca_pesagem c\n"
           "   where " +
           kFiltroPesagensRom + ")\n";
}

// The rancher is the first non-null of three sources: the supplier on the settlement's first entry
// note that is not cancelled, then the batch's rancher, then the order's. Ordering by the note id
// with "limit 1" keeps the subquery to a single value when a settlement has several notes. The
// property follows the receipt before the order. Destination, receipt, property and city are left
// joins, so a gap there leaves blank columns, while a batch without its order gives no row at all.
std::string sqlCabecalhoRom() {
    return "/*PRG# 3362*/\n"
           "select l.id_lote_abate as \"Lote\",\n"
           "       coalesce((select e.nome\n"
           "                   from orbek_pec.acerto_lote al\n"
           "                   join orbek_pec.acerto a on a.id_acerto = al.id_acerto and coalesce(a.cancelado, 0) = 0\n"
           "                   join orbek_pec.acerto_nota_fiscal n\n"
           "                     on n.id_acerto = a.id_acerto and coalesce(n.tipo_nota, 'J') <> 'C'\n"
           "                   join orbek_mat.nota_entrada ne\n"
           "                     on ne.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
           "                    and coalesce(ne.situacao, ' ') <> 'C'\n"
           "                   join orbek_mat.fornecedor f on f.codigo_fornecedor = ne.codigo_fornecedor\n"
           "                   join orbek_ven.entidade e on e.id_entidade = f.id_entidade\n"
           "                  where al.id_lote_abate = l.id_lote_abate\n"
           "                  order by n.id_acerto_nota_fiscal limit 1),\n"
           "                pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate),\n"
           "                pkg_lote_abate.nome_pecuarista(o.id_ordem_compra_gado)) as \"Pecuarista\",\n"
           "       l.numero_lote as \"NUMERO_LOTE\", pr.descricao as \"Propriedade Rural\", l.sequencia as \"SEQUENCIA\",\n"
           "       ci.nome as \"Cidade\", ci.uf as \"UF\", o.id_ordem_compra_gado as \"Ordem Compra\",\n"
           "       (select sum(lc.quantidade) from orbek_pec.lote_abate_curral lc\n"
           "         where lc.id_lote_abate = l.id_lote_abate) as \"Cabeças\",\n"
           "       substr(pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, l.id_lote_abate), 1, 200) as \"Espécie\",\n"
           "       to_char(l.data_inicio, 'dd/mm/yyyy') as \"DATA_INICIO\", to_char(l.data_inicio, 'hh24:mi') as \"HORA_INICIO\",\n"
           "       to_char(o.data_abate, 'dd/mm/yyyy') as \"DATA_ABATE\",\n"
           "       case when d.id_destino_abate is not null\n"
           "            then coalesce(d.sigla, '') || ' - ' || coalesce(d.descricao, '') end as \"DESCRICAO_DESTINO\",\n"
           "       l.observacoes as \"OBSERVACOES\"\n"
           "  from orbek_pec.lote_abate l\n"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
           "  left join orbek_pec.destino_abate d on d.id_destino_abate = o.id_destino_abate\n"
           "  left join orbek_pec.recebimento_gado rg\n"
           "    on rg.id_recebimento_gado = pkg_lote_abate.recebimento_lote(l.id_lote_abate)\n"
           "  left join orbek_pec.propriedade_rural pr\n"
           "    on pr.id_propriedade_rural = coalesce(rg.id_propriedade_rural, o.id_propriedade_rural)\n"
           "  left join orbek_fin.cep ce on ce.cep = pr.cep\n"
           "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade\n"
           " where l.id_lote_abate = :ID_LOTE_ABATE::double precision";
}

// Species come from the weighings in the range and from the batch's sanitary slaughters, so one
// that occurs only in the latter is still listed. "union" removes the repeats. The batch parameter
// is named ID_LOTE_ABATE here and there is no species parameter, which is why faixa looks the
// batch name up and is told to leave the species out.
std::string sqlTotalEspecieRom() {
    return "/*PRG# 3362*/\n"
           "select e.id_especie_gado as \"ID_ESPECIE_GADO\", e.descricao as \"DESCRICAO\"\n"
           "  from orbek_pec.especie_gado e\n"
           " where e.id_especie_gado in (\n"
           "         select c.id_especie_gado from orbek_pec.carcaca_pesagem c\n"
           "          where c.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
           "            and c.id_carcaca_pesagem between :PRIMEIRA_CABECA::double precision\n"
           "                                         and :ULTIMA_CABECA::double precision\n"
           "         union\n"
           "         select s.id_especie_gado from orbek_pec.abate_sanitario s\n"
           "          where s.id_lote_abate = :ID_LOTE_ABATE::double precision)\n"
           " order by e.id_especie_gado";
}

// Items (pes) and sanitary slaughters (san) are summed apart, then joined. With 10 heads of 2500
// kg and one sanitary head of 240 kg, the total is 2740 kg over 11 heads and the average 249.09.
// "Média Arroba" divides that rounded average by 15, giving 16.61, while "TOTAL@" truncates
// 182.666 to 182.66. MEDIA_ARROBA_ITEM leaves the sanitary head out: 2500 / 10 / 15 gives 16.67.
// Both averages become 0 when there are no heads, and one row comes back even then.
std::string sqlTotalizacaoRom() {
    return std::string("/*PRG# 3362*/\n"
                       "with pes as (\n"
                       "  select coalesce(c.peso1, 0) + coalesce(c.peso2, 0) as peso\n"
                       "    from orbek_pec.carcaca_pesagem c\n"
                       "   where ") +
           kFiltroPesagensRom +
           "),\n"
           "san as (\n"
           "  select coalesce(s.peso_medio, 0) as peso\n"
           "    from orbek_pec.abate_sanitario s\n"
           "   where s.id_lote_abate = :LOTE_ABATE::double precision\n"
           "     and (:ID_ESPECIE_GADO::double precision = 0 or s.id_especie_gado = :ID_ESPECIE_GADO::double precision)),\n"
           "t as (\n"
           "  select (select count(*) from pes)::double precision as qi,\n"
           "         (select coalesce(sum(peso), 0) from pes) as pi,\n"
           "         (select count(*) from san)::double precision as qs,\n"
           "         (select coalesce(sum(peso), 0) from san) as ps),\n"
           "u as (\n"
           "  select qi, pi, qi + qs as q, pi + ps as p,\n"
           "         case when qi + qs > 0 then round(((pi + ps) / (qi + qs))::numeric, 2) else 0 end as media\n"
           "    from t)\n"
           "select p as \"Total Final\", q as \"Qtde Cabeças\", media::double precision as \"Média\",\n"
           "       round(media / 15, 2)::double precision as \"Média Arroba\",\n"
           "       trunc((p / 15)::numeric, 2)::double precision as \"TOTAL@\",\n"
           "       qi as \"QTDE_CABECAS_ITENS\", pi as \"TOTAL_FINAL_ITENS\",\n"
           "       case when qi > 0 then round((pi / qi / 15)::numeric, 2) else 0 end::double precision\n"
           "         as \"MEDIA_ARROBA_ITEM\"\n"
           "  from u";
}

// Whole heads are counted here, not halves. The inner join drops heads without a class, so these
// lines can add up to less than the totals of sqlTotalizacaoRom. A group holds at least one head,
// so the average cannot divide by zero. Classes that share a description merge into one line.
std::string sqlCalcTotalClassifRom() {
    return std::string("/*PRG# 3362*/\n"
                       "select cp.descricao as \"DESCRICAO\", count(*)::double precision as \"Quantidade\",\n"
                       "       sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) as \"Peso\",\n"
                       "       round((sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) / count(*))::numeric, 2)\n"
                       "         ::double precision as \"Média\"\n"
                       "  from orbek_pec.carcaca_pesagem c\n"
                       "  join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
                       " where ") +
           kFiltroPesagensRom +
           "\n group by cp.descricao\n"
           " order by cp.descricao";
}

// Typification or quality of the halves (Tabela and Chave name the register and the half's key).
std::string sqlMetadesPorRom(const char* Tabela, const char* ChaveTabela, const char* ChaveMetade) {
    // Table and column names cannot be bound as parameters, so they are concatenated and have to
    // be fixed names from the code. Three halves weighing 360 kg together count as 1.5 heads with
    // an average of 240 kg per head. Halves without a key in the register fall out through the
    // inner join.
    return std::string("/*PRG# 3362*/\nwith ") + metadesRom() +
           "select r.descricao as \"DESCRICAO\", (count(*) * 0.5)::double precision as \"Quantidade\",\n"
           "       sum(m.peso) as \"Peso\",\n"
           "       round((sum(m.peso) / (count(*) * 0.5))::numeric, 2)::double precision as \"Média\"\n"
           "  from metades m\n"
           "  join " +
           Tabela + " r on r." + ChaveTabela + " = m." + ChaveMetade +
           "\n group by r.descricao\n"
           " order by r.descricao";
}

// Halves weigh in at 0.5 head and sanitary slaughters at 1, the latter with no class. The left
// joins keep rows with missing keys under a null description, so no weight is lost from the sum. A
// group made of a single half divides by 1 instead of 0.5: a lone half of 118 kg shows an average
// of 118, not 236. From one head upwards the real quantity is the divisor, so 1.5 heads of 360 kg
// show 240.
std::string sqlTotalLayoutDRom() {
    return std::string("/*PRG# 3362*/\nwith ") + metadesRom() +
           ", linhas as (\n"
           "  select m.id_especie_gado, m.id_classificacao_pesagem, m.id_tipificacao, m.id_qualidade,\n"
           "         0.5 as quantidade, m.peso\n"
           "    from metades m\n"
           "  union all\n"
           "  select s.id_especie_gado, null, s.id_tipificacao_gado, s.id_qualidade_carcaca, 1, coalesce(s.peso_medio, 0)\n"
           "    from orbek_pec.abate_sanitario s\n"
           "   where s.id_lote_abate = :LOTE_ABATE::double precision)\n"
           "select e.descricao as \"Espécie\", cp.descricao as \"Classificação\", t.descricao as \"Tipificação\",\n"
           "       q.descricao as \"Qualidade\", sum(x.quantidade)::double precision as \"Quantidade\",\n"
           "       sum(x.peso) as \"Peso\",\n"
           "       round((sum(x.peso) / case when sum(x.quantidade) = 0.5 then 1 else sum(x.quantidade) end)::numeric, 2)\n"
           "         ::double precision as \"Média\"\n"
           "  from linhas x\n"
           "  left join orbek_pec.especie_gado e on e.id_especie_gado = x.id_especie_gado\n"
           "  left join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = x.id_classificacao_pesagem\n"
           "  left join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = x.id_tipificacao\n"
           "  left join orbek_pec.qualidade_carcaca q on q.id_qualidade_carcaca = x.id_qualidade\n"
           " group by e.descricao, cp.descricao, t.descricao, q.descricao\n"
           " order by e.descricao, cp.descricao, t.descricao, q.descricao";
}

// "count(distinct ...)" skips weighings without a species, and it returns one row holding 0 when
// the range is empty.
std::string sqlContaEspecieRom() {
    return std::string("/*PRG# 3362*/\n"
                       "select count(distinct c.id_especie_gado)::double precision as \"QTDE\"\n"
                       "  from orbek_pec.carcaca_pesagem c\n"
                       " where ") +
           kFiltroPesagensRom;
}

// Layout L: classes of the range that have a price row of the batch, with the price per arroba.
// A class's identical price rows count its heads once.
std::string sqlClassePrecoRom() {
    // Without "distinct" in the price subquery, two identical price rows would double the heads
    // and the weight of their class. Rows with different prices stay apart, and each then carries
    // all the heads of the class. Arrobas are truncated to three places while the kilo average is
    // rounded to two: 3 heads of 750 kg give 50.000 in total, an average of 250.00 kg and 16.666
    // arrobas per head.
    return std::string("/*PRG# 3362*/\n"
                       "select cp.descricao as \"DESCRICAO\", p.valor_unitario as \"VALOR_UNITARIO\",\n"
                       "       count(*)::double precision as \"Quantidade\",\n"
                       "       sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) as \"Peso\",\n"
                       "       trunc((sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) / 15)::numeric, 3)::double precision\n"
                       "         as \"Total@\",\n"
                       "       round((sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) / count(*))::numeric, 2)::double precision\n"
                       "         as \"Média\",\n"
                       "       trunc((sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) / 15 / count(*))::numeric, 3)\n"
                       "         ::double precision as \"Média@\",\n"
                       "       p.valor_unitario as \"Valor@\"\n"
                       "  from orbek_pec.carcaca_pesagem c\n"
                       "  join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
                       "  join (select distinct lp.id_lote_abate, lp.id_classificacao_pesagem, lp.valor_unitario\n"
                       "          from orbek_pec.lote_abate_preco lp) p\n"
                       "    on p.id_lote_abate = c.id_lote_abate and p.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
                       " where ") +
           kFiltroPesagensRom +
           "\n group by cp.descricao, p.valor_unitario\n"
           " order by cp.descricao";
}

// Sets only the name and the text; parameters are bound and the query opened later by the method
// that uses it.
void preparaRom(db::Query& Q, const char* Nome, const std::string& Sql) {
    Q.setName(Nome);
    Q.SQL().setText(Sql);
}

} // namespace

// A query that embeds this filter must alias the weighing table as c and bind the batch, both ends
// of the range and the species. The species test carries its own parentheses, so its "or" cannot
// undo the batch and range conditions when more conditions follow. The pointer refers to a
// constant and must not be freed.
const char* FiltroPesagensRomaneio() { return kFiltroPesagensRom; }

// "Item" is numbered by the same key that orders the result, so it matches the position of the
// row. "distinct on" keeps only the slaughter registration with the lowest id for a weighing;
// joining them all would repeat the weighing and throw off the numbering. Without a registration
// the sequence is 0. A missing weight counts as 0 in the total but stays null in its own column.
// Halves of 120.5 kg each total 241 kg, or 16.07 arrobas.
std::string SqlPesagensRomaneio() {
    return "/*PRG# 3362*/\n"
           "select row_number() over (order by c.id_carcaca_pesagem)::double precision as \"Item\",\n"
           "       e.descricao as \"Espécie\", c.carcaca1 as \"Número Carcaça1\", c.peso1 as \"Peso\",\n"
           "       c.carcaca2 as \"Número Carcaça2\", c.peso2 as \"Peso2\",\n"
           "       coalesce(c.peso1, 0) + coalesce(c.peso2, 0) as \"Total\",\n"
           "       round(((coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) / 15)::numeric, 2)::double precision as \"Peso@\",\n"
           "       t.sigla as \"SIGLA\", c.id_tipificacao_gado as \"ID_TIPIFICACAO_GADO\",\n"
           "       e.pesagem as \"pesagem_unica\", coalesce(r.sequencia_abate, 0) as \"SEQUENCIA_ABATE_REGISTRO\",\n"
           "       c.id_carcaca_pesagem as \"ID_CARCACA_PESAGEM\", c.origem as \"ORIGEM\"\n"
           "  from orbek_pec.carcaca_pesagem c\n"
           "  left join orbek_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado\n"
           "  left join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = c.id_tipificacao_gado\n"
           "  left join (select distinct on (ra.id_carcaca_pesagem) ra.id_carcaca_pesagem, ra.sequencia_abate\n"
           "               from orbek_pec.registro_abate ra\n"
           "              where ra.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
           "              order by ra.id_carcaca_pesagem, ra.id_registro_abate) r\n"
           "    on r.id_carcaca_pesagem = c.id_carcaca_pesagem\n"
           " where c.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
           " order by c.id_carcaca_pesagem";
}

// Both ends of the range are non-const references, so the caller has to pass variables, not
// literals. An ultima of 0 asks pesagens to take the last weighing of the batch.
FonteRomaneioOrdemCompra::FonteRomaneioOrdemCompra(double CodigoEmpresa, double IdLoteAbate, double& PrimeiraCabeca,
                                                   double& UltimaCabeca)
    : empresa_(CodigoEmpresa), lote_(IdLoteAbate), primeira_(PrimeiraCabeca), ultima_(UltimaCabeca) {
    preparaRom(Q_PesagemCarcaca, "Q_PesagemCarcaca", sqlCabecalhoRom());
    preparaRom(Q_Principal, "Q_Principal", SqlPesagensRomaneio());
    preparaRom(Q_TotalEspecie, "Q_TotalEspecie", sqlTotalEspecieRom());
    preparaRom(Q_Totalizacao, "Q_Totalizacao", sqlTotalizacaoRom());
    preparaRom(Q_CalcTotalClassif, "Q_CalcTotalClassif", sqlCalcTotalClassifRom());
    // The last argument is the column alias given inside metadesRom, not the column of the
    // weighing table. The alias already holds the second half's own typification where there is
    // one.
    preparaRom(Q_TotalTipificacao, "Q_TotalTipificacao",
               sqlMetadesPorRom("orbek_pec.tipificacao_gado", "id_tipificacao_gado", "id_tipificacao"));
    preparaRom(Q_TotalQualidade, "Q_TotalQualidade",
               sqlMetadesPorRom("orbek_pec.qualidade_carcaca", "id_qualidade_carcaca", "id_qualidade"));
    preparaRom(Q_TotalLayout_D, "Q_TotalLayout_D", sqlTotalLayoutDRom());
    preparaRom(Q_ContaEspecie, "Q_ContaEspecie", sqlContaEspecieRom());
    preparaRom(Q_ClassePreco, "Q_ClassePreco", sqlClassePrecoRom());
}

// The queries close with the object (also when a slip fails half-way).
FonteRomaneioOrdemCompra::~FonteRomaneioOrdemCompra() = default;

// Uses a query of its own and depends only on the company code, so it can be called at any point.
// The name is cut to 30 characters in the SQL, and an unknown company gives an empty string.
std::string FonteRomaneioOrdemCompra::nomeEmpresa() {
    db::Query q;
    q.SQL().setText("/*PRG# 3362*/ select substr(razao_social, 1, 30) as razao_social from orbek_fis.empresa "
                    "where codigo_empresa = :CODIGO_EMPRESA::double precision");
    q.ParamByName("CODIGO_EMPRESA").setAsFloat(empresa_);
    q.Open();
    return q.IsEmpty() ? std::string() : q.Fields(0).asString();
}

// Returns a default header when the batch has no row, so callers get blank fields, not an error.
CabecalhoRomaneio FonteRomaneioOrdemCompra::cabecalho() {
    db::Query& q = Q_PesagemCarcaca;
    // Closing first lets the method run again: the parameter is bound anew and the data is read
    // afresh.
    q.Close();
    q.ParamByName("ID_LOTE_ABATE").setAsFloat(lote_);
    q.Open();
    CabecalhoRomaneio c;
    if (q.IsEmpty())
        return c;
    // Each header field is taken as text. The SQL has already formatted the dates and the hour, so
    // no conversion happens here.
    auto t = [&q](const char* Campo) { return q.FieldByName(Campo).asString(); };
    c.pecuarista = t("Pecuarista");
    c.numeroLote = t("NUMERO_LOTE");
    c.propriedade = t("Propriedade Rural");
    c.sequencia = t("SEQUENCIA");
    c.cidade = t("Cidade");
    c.uf = t("UF");
    c.ordemCompra = t("Ordem Compra");
    c.cabecas = t("Cabeças");
    c.especie = t("Espécie");
    c.dataInicio = t("DATA_INICIO");
    c.horaInicio = t("HORA_INICIO");
    c.dataAbate = t("DATA_ABATE");
    c.destino = t("DESCRICAO_DESTINO");
    c.observacoes = t("OBSERVACOES");
    return c;
}

// Hands the weighings to Linha one at a time in id order, without building a list. The query has
// no range condition, so the whole batch is delivered whatever primeira_ and ultima_ hold. As a
// side effect it settles the range on which the totals depend, and does so before the first call
// to Linha.
void FonteRomaneioOrdemCompra::pesagens(const std::function<void(const PesagemRomaneio&)>& Linha) {
    db::Query& q = Q_Principal;
    q.Close();
    q.ParamByName("ID_LOTE_ABATE").setAsFloat(lote_);
    q.Open();
    // The fields are looked up by name once, outside the loop. The references follow the current
    // row, so the same variables give new values after each move of the query.
    db::Field& item = q.FieldByName("Item");
    db::Field& especie = q.FieldByName("Espécie");
    db::Field& carcaca1 = q.FieldByName("Número Carcaça1");
    db::Field& peso1 = q.FieldByName("Peso");
    db::Field& carcaca2 = q.FieldByName("Número Carcaça2");
    db::Field& peso2 = q.FieldByName("Peso2");
    db::Field& total = q.FieldByName("Total");
    db::Field& arroba = q.FieldByName("Peso@");
    db::Field& sigla = q.FieldByName("SIGLA");
    db::Field& unica = q.FieldByName("pesagem_unica");
    db::Field& sequencia = q.FieldByName("SEQUENCIA_ABATE_REGISTRO");
    db::Field& id = q.FieldByName("ID_CARCACA_PESAGEM");
    db::Field& origem = q.FieldByName("ORIGEM");
    // A batch without weighings leaves the range as it was, and the loop below then makes no call.
    if (!q.IsEmpty()) {
        q.First();
        // Rows are ordered by id, so the first one holds the lowest. This replaces whatever start
        // the caller gave.
        primeira_ = id.asFloat();
        // Only an end of 0 is replaced. With ids 5101 to 5140, 0 becomes 5140, while a given 5120
        // stays and the totals cover 5101 to 5120. A second call on the same object finds the end
        // already set and keeps it.
        if (ultima_ == 0) {
            q.Last();
            ultima_ = id.asFloat();
            // Goes back to the start, since the loop below reads on from the current row and would
            // otherwise deliver only the last weighing.
            q.First();
        }
    }
    // One record is reused for all rows and each field set in the loop is overwritten on the next
    // pass, so Linha must copy what it wants to keep.
    PesagemRomaneio p;
    for (; !q.Eof(); q.Next()) {
        p.item = item.asFloat();
        p.especie = especie.asString();
        p.carcaca1 = carcaca1.asFloat();
        p.peso1 = peso1.asFloat();
        p.carcaca2 = carcaca2.asFloat();
        p.peso2 = peso2.asFloat();
        p.total = total.asFloat();
        p.pesoArroba = arroba.asFloat();
        p.sigla = sigla.asString();
        p.unica = unica.asString() == "U";
        p.sequenciaAbate = sequencia.asFloat();
        p.id = id.asFloat();
        p.gerada = origem.asString() == "M";
        Linha(p);
    }
}

// Common opening step of the totals. The batch parameter goes by either of two names, so both are
// looked up and the absent one is skipped. The range is bound by ParamByName, so a query passed
// here needs both of its parameters. With both ends at 0, "between" finds no positive id, which is
// why pesagens comes first.
void FonteRomaneioOrdemCompra::faixa(db::Query& Q, double Especie, bool ComEspecie) {
    Q.Close();
    if (db::Param* lote = Q.FindParam("LOTE_ABATE"))
        lote->setAsFloat(lote_);
    if (db::Param* lote = Q.FindParam("ID_LOTE_ABATE"))
        lote->setAsFloat(lote_);
    Q.ParamByName("PRIMEIRA_CABECA").setAsFloat(primeira_);
    Q.ParamByName("ULTIMA_CABECA").setAsFloat(ultima_);
    // Especie is ignored when ComEspecie is false. When it is bound, 0 stands for all species.
    if (ComEspecie)
        Q.ParamByName("ID_ESPECIE_GADO").setAsFloat(Especie);
    Q.Open();
}

// The ids returned here, in ascending order, are what the other totals accept as Especie. A
// species with only sanitary slaughters is in the list too, and its tables by class, typification
// and quality then come back empty.
std::vector<EspecieRomaneio> FonteRomaneioOrdemCompra::especies() {
    faixa(Q_TotalEspecie, 0, false);
    std::vector<EspecieRomaneio> v;
    for (Q_TotalEspecie.First(); !Q_TotalEspecie.Eof(); Q_TotalEspecie.Next())
        v.push_back({Q_TotalEspecie.FieldByName("ID_ESPECIE_GADO").asFloat(),
                     Q_TotalEspecie.FieldByName("DESCRICAO").asString()});
    return v;
}

// With Especie 0 the figures cover the whole range and all sanitary slaughters of the batch; with
// an id, both parts are limited to that species.
TotalizacaoRomaneio FonteRomaneioOrdemCompra::totalizacao(double Especie) {
    db::Query& q = Q_Totalizacao;
    faixa(q, Especie, true);
    TotalizacaoRomaneio t;
    if (q.IsEmpty())
        return t;
    t.totalFinal = q.FieldByName("Total Final").asFloat();
    t.qtdeCabecas = q.FieldByName("Qtde Cabeças").asFloat();
    t.media = q.FieldByName("Média").asFloat();
    t.mediaArroba = q.FieldByName("Média Arroba").asFloat();
    t.totalArroba = q.FieldByName("TOTAL@").asFloat();
    t.qtdeCabecasItens = q.FieldByName("QTDE_CABECAS_ITENS").asFloat();
    t.totalFinalItens = q.FieldByName("TOTAL_FINAL_ITENS").asFloat();
    t.mediaArrobaItem = q.FieldByName("MEDIA_ARROBA_ITEM").asFloat();
    return t;
}

// Works for queries that name their columns DESCRICAO, Quantidade, Peso and Média, so renaming one
// in the SQL breaks the reading here. Without ComMedia the average is stored as 0, even though the
// query calculates it. No rows give an empty vector.
std::vector<LinhaTotalRomaneio> FonteRomaneioOrdemCompra::tabela(db::Query& Q, double Especie, bool ComMedia) {
    faixa(Q, Especie, true);
    std::vector<LinhaTotalRomaneio> v;
    for (Q.First(); !Q.Eof(); Q.Next())
        v.push_back({Q.FieldByName("DESCRICAO").asString(), Q.FieldByName("Quantidade").asFloat(),
                     Q.FieldByName("Peso").asFloat(), ComMedia ? Q.FieldByName("Média").asFloat() : 0.0});
    return v;
}

std::vector<LinhaTotalRomaneio> FonteRomaneioOrdemCompra::classes(double Especie) {
    return tabela(Q_CalcTotalClassif, Especie, true);
}

// Quantities can end in .5, because a head whose halves differ in typification adds half a head to
// each line. The average is left at 0.
std::vector<LinhaTotalRomaneio> FonteRomaneioOrdemCompra::tipificacoes(double Especie) {
    return tabela(Q_TotalTipificacao, Especie, false);
}

// Counts by halves as tipificacoes does, but keeps the average per whole head.
std::vector<LinhaTotalRomaneio> FonteRomaneioOrdemCompra::qualidades(double Especie) {
    return tabela(Q_TotalQualidade, Especie, true);
}

// Passes species 0 because the result is itself split by species. The SQL selects its sanitary
// rows by batch alone, so a species id here would narrow the halves but not those rows.
std::vector<LinhaLayoutD> FonteRomaneioOrdemCompra::layoutD() {
    db::Query& q = Q_TotalLayout_D;
    faixa(q, 0, true);
    std::vector<LinhaLayoutD> v;
    for (q.First(); !q.Eof(); q.Next())
        v.push_back({q.FieldByName("Espécie").asString(), q.FieldByName("Classificação").asString(),
                     q.FieldByName("Tipificação").asString(), q.FieldByName("Qualidade").asString(),
                     q.FieldByName("Quantidade").asFloat(), q.FieldByName("Peso").asFloat(),
                     q.FieldByName("Média").asFloat()});
    return v;
}

// Counts species among the weighings of the range only, so the result can be lower than the size
// of especies(), which also takes in sanitary slaughters.
int FonteRomaneioOrdemCompra::contaEspecies() {
    faixa(Q_ContaEspecie, 0, true);
    return Q_ContaEspecie.IsEmpty() ? 0 : static_cast<int>(Q_ContaEspecie.Fields(0).asFloat());
}

// Classes without a price row for the batch are missing here, so the heads can add up to fewer
// than in classes().
std::vector<LinhaClassePreco> FonteRomaneioOrdemCompra::classesPreco(double Especie) {
    db::Query& q = Q_ClassePreco;
    faixa(q, Especie, true);
    std::vector<LinhaClassePreco> v;
    for (q.First(); !q.Eof(); q.Next())
        v.push_back({q.FieldByName("DESCRICAO").asString(), q.FieldByName("Quantidade").asFloat(),
                     q.FieldByName("Peso").asFloat(), q.FieldByName("Total@").asFloat(),
                     q.FieldByName("Média").asFloat(), q.FieldByName("Média@").asFloat(),
                     q.FieldByName("Valor@").asFloat()});
    return v;
}

} // namespace orbek
