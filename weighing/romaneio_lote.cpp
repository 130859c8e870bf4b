/*
 * Prints two variants of the standard slip and holds the statements by which one of them reads a
 * batch without the purchase-order screen. The per-batch source inherits the order source and
 * replaces five of its statement texts in the constructor, so the same writer works with either.
 * Both print routines read the sub-layout setting, build a source and a page, and hand them to
 * EscreveRomaneioVariante with a set of masks. Layout K writes straight to the printer in its
 * context, while the per-batch slip passes its writing step to ExecutaRomaneio together with the
 * page settings.
 */
#include "weighing/romaneio_lote.h"

#include "frame/u_orbek.h"
#include "weighing/romaneio_layouts.h"

namespace orbek {

namespace {

// The batch's header rows, one per receipt penned in it, the first receipt first.
std::string sqlCabecalhoLoteRom() {
    // An item held in several pens joins once per pen, so distinct folds the repeats, and the head
    // count tests the pens with exists instead of joining them: an item of 30 heads spread over
    // two pens counts 30, not 60. The lateral query takes one row of the first uncancelled
    // settlement by key, preferring a note that has a supplier. The note conditions stand in the
    // join and not in the where, so a settlement without such a note still gives its property. Two
    // null properties match through "is not distinct from".
    return "/*PRG# 3362*/\n"
           "select distinct l.id_lote_abate as \"Lote\",\n"
           "       coalesce(ef.nome, eo.nome) as \"Pecuarista\",\n"
           "       l.numero_lote as \"NUMERO_LOTE\", pr.descricao as \"Propriedade Rural\",\n"
           "       l.sequencia as \"SEQUENCIA\", ci.nome as \"Cidade\", ci.uf as \"UF\",\n"
           "       o.id_ordem_compra_gado as \"Ordem Compra\",\n"
           "       (select sum(i2.quantidade)\n"
           "          from orbek_pec.item_recebimento_gado i2\n"
           "          join orbek_pec.recebimento_gado r2 on r2.id_recebimento_gado = i2.id_recebimento_gado\n"
           "         where r2.id_ordem_compra_gado = o.id_ordem_compra_gado\n"
           "           and r2.id_propriedade_rural is not distinct from r.id_propriedade_rural\n"
           "           and exists (select 1 from orbek_pec.lote_abate_curral c2\n"
           "                        where c2.id_lote_abate = l.id_lote_abate\n"
           "                          and c2.id_item_recebimento_gado = i2.id_item_recebimento_gado)) as \"Cabeças\",\n"
           "       substr(pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, r.id_propriedade_rural, l.id_lote_abate), 1,\n"
           "              200) as \"Espécie\",\n"
           "       to_char(l.data_inicio, 'dd/mm/yyyy') as \"DATA_INICIO\", to_char(l.data_inicio, 'hh24:mi') as \"HORA_INICIO\",\n"
           "       to_char(o.data_abate, 'dd/mm/yyyy') as \"DATA_ABATE\",\n"
           "       case when d.id_destino_abate is not null\n"
           "            then coalesce(d.sigla, '') || ' - ' || coalesce(d.descricao, '') end as \"DESCRICAO_DESTINO\",\n"
           "       l.observacoes as \"OBSERVACOES\", r.id_recebimento_gado as \"RECEBIMENTO\"\n"
           "  from orbek_pec.lote_abate l\n"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
           "  left join orbek_pec.destino_abate d on d.id_destino_abate = o.id_destino_abate\n"
           "  left join orbek_pec.lote_abate_curral lc on lc.id_lote_abate = l.id_lote_abate\n"
           "  left join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado\n"
           "  left join orbek_pec.recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado\n"
           "  left join orbek_ven.entidade eo on eo.id_entidade = r.id_entidade_proprietario\n"
           "  left join lateral (\n"
           "         select a.id_propriedade_rural, ne.codigo_fornecedor\n"
           "           from orbek_pec.acerto_lote al\n"
           "           join orbek_pec.acerto a on a.id_acerto = al.id_acerto and coalesce(a.cancelado, 0) = 0\n"
           "           left join orbek_pec.acerto_nota_fiscal n\n"
           "             on n.id_acerto = a.id_acerto and coalesce(n.tipo_nota, 'J') <> 'C'\n"
           "            and exists (select 1 from orbek_mat.nota_entrada x\n"
           "                         where x.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
           "                           and coalesce(x.situacao, ' ') <> 'C')\n"
           "           left join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
           "          where al.id_lote_abate = l.id_lote_abate\n"
           "          order by a.id_acerto, (ne.codigo_fornecedor is null), n.id_acerto_nota_fiscal\n"
           "          limit 1) ac on true\n"
           "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = ac.codigo_fornecedor\n"
           "  left join orbek_ven.entidade ef on ef.id_entidade = f.id_entidade\n"
           "  left join orbek_pec.propriedade_rural pr\n"
           "    on pr.id_propriedade_rural = coalesce(ac.id_propriedade_rural, r.id_propriedade_rural)\n"
           "  left join orbek_fin.cep ce on ce.cep = pr.cep\n"
           "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade\n"
           " where l.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
           " order by \"RECEBIMENTO\" nulls last";
}

// Classes of the range, in descending description.
std::string sqlClassesLoteRom() {
    // Weighings without a class drop out through the inner join, and classes that share a
    // description share a line. A missing half weighs 0, so 120 and null make one head of 120. The
    // average goes through numeric because PostgreSQL's round to a number of decimals does not
    // take double precision; count(*) cannot be 0 inside a group.
    return std::string("/*PRG# 3362*/\n"
                       "select cp.descricao as \"DESCRICAO\", count(*)::double precision as \"Quantidade\",\n"
                       "       sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) as \"Peso\",\n"
                       "       round((sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) / count(*))::numeric, 2)\n"
                       "         ::double precision as \"Média\"\n"
                       "  from orbek_pec.carcaca_pesagem c\n"
                       "  join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
                       " where ") +
           FiltroPesagensRomaneio() +
           "\n group by cp.descricao\n"
           " order by cp.descricao desc";
}

// Whole weighings of the range and the batch's sanitary-slaughter heads of the species, one head
// each, with their species, class (none for a sanitary head), typification and quality.
std::string linhasInteirasRom() {
    // The union must stay "union all": a plain union would fold two sanitary heads with the same
    // keys and weight into one row and lose a head. Species 0 takes every sanitary head of the
    // batch. The text leaves out the leading "with", which the callers put before it, and ends the
    // expression so that their select can follow directly.
    return std::string("linhas as (\n"
                       "  select c.id_especie_gado, c.id_classificacao_pesagem, c.id_tipificacao_gado,\n"
                       "         c.id_qualidade_carcaca, coalesce(c.peso1, 0) + coalesce(c.peso2, 0) as peso\n"
                       "    from orbek_pec.carcaca_pesagem c\n"
                       "   where ") +
           FiltroPesagensRomaneio() +
           "\n  union all\n"
           "  select s.id_especie_gado, null, s.id_tipificacao_gado, s.id_qualidade_carcaca, coalesce(s.peso_medio, 0)\n"
           "    from orbek_pec.abate_sanitario s\n"
           "   where s.id_lote_abate = :LOTE_ABATE::double precision\n"
           "     and (:ID_ESPECIE_GADO::double precision = 0 or s.id_especie_gado = :ID_ESPECIE_GADO::double precision))\n";
}

// Typification or quality of whole heads (Tabela and Chave name the register and its key).
std::string sqlInteirasPorRom(const char* Tabela, const char* Chave) {
    // Both names are spliced into the text as identifiers, since a parameter cannot stand for a
    // table or column, so callers pass fixed names. The key must have the same name in the
    // register and in linhas. Heads without that key are left out by the inner join, and grouping
    // by key as well as description keeps two entries with equal descriptions on separate lines.
    return std::string("/*PRG# 3362*/\nwith ") + linhasInteirasRom() +
           "select r.descricao as \"DESCRICAO\", count(*)::double precision as \"Quantidade\",\n"
           "       sum(x.peso) as \"Peso\", round((sum(x.peso) / count(*))::numeric, 2)::double precision as \"Média\"\n"
           "  from linhas x\n"
           "  join " +
           Tabela + " r on r." + Chave + " = x." + Chave +
           "\n group by r." + Chave + ", r.descricao\n"
           " order by r.descricao";
}

// One row per combination of species, class, typification and quality. The left joins matter here:
// a sanitary head always has a null class, and an inner join would drop it from the table and its
// weight from the sums.
std::string sqlLayoutDLoteRom() {
    return std::string("/*PRG# 3362*/\nwith ") + linhasInteirasRom() +
           "select e.descricao as \"Espécie\", cp.descricao as \"Classificação\", t.descricao as \"Tipificação\",\n"
           "       q.descricao as \"Qualidade\", count(*)::double precision as \"Quantidade\", sum(x.peso) as \"Peso\",\n"
           "       round((sum(x.peso) / count(*))::numeric, 2)::double precision as \"Média\"\n"
           "  from linhas x\n"
           "  left join orbek_pec.especie_gado e on e.id_especie_gado = x.id_especie_gado\n"
           "  left join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = x.id_classificacao_pesagem\n"
           "  left join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = x.id_tipificacao_gado\n"
           "  left join orbek_pec.qualidade_carcaca q on q.id_qualidade_carcaca = x.id_qualidade_carcaca\n"
           " group by e.descricao, cp.descricao, t.descricao, q.descricao\n"
           " order by e.descricao, cp.descricao, t.descricao, q.descricao";
}

} // namespace

VarianteRomaneio VarianteRomaneioLayoutK() {
    VarianteRomaneio v;
    v.pesoAnimais = v.pesoAnimaisB = v.pesoResumo = "########0.00";
    v.pesoTabela = v.pesoTabelaB = "########0.00";
    v.quantidadeClasseB = "0000";
    // The species fills columns 58 to 67 at most, so the acronym starts after one blank. It can
    // run to 10 characters and would cover the slaughter sequence at column 71, which is therefore
    // switched off below.
    v.colunaSigla = 69;
    v.sequenciaAbate = false;
    return v;
}

// Starts from layout K, so a change to its weight masks or acronym column reaches this slip too.
// Only the count masks are set here, without decimals, because this source counts each weighing as
// a whole head.
VarianteRomaneio VarianteRomaneioLote() {
    VarianteRomaneio v = VarianteRomaneioLayoutK();
    v.totalPecas = v.cabecas = "00000";
    v.quantidade = v.quantidadeClasseB = "0000";
    return v;
}

// FaixaRomaneioLote is the first base on purpose: bases are built in the order of the class
// declaration, so primeira and ultima already hold 0 when they are passed to the second base. With
// the bases swapped they would be used before being initialized.
FonteRomaneioLote::FonteRomaneioLote(double CodigoEmpresa, double IdLoteAbate)
    : FonteRomaneioOrdemCompra(CodigoEmpresa, IdLoteAbate, primeira, ultima) {
    // The texts are replaced while the object is being built, before a caller can read through it.
    // The statement for the weighing rows is not among the five, so the rows still come from the
    // base's own statement.
    Q_PesagemCarcaca.SQL().setText(sqlCabecalhoLoteRom());
    Q_CalcTotalClassif.SQL().setText(sqlClassesLoteRom());
    Q_TotalTipificacao.SQL().setText(sqlInteirasPorRom("orbek_pec.tipificacao_gado", "id_tipificacao_gado"));
    Q_TotalQualidade.SQL().setText(sqlInteirasPorRom("orbek_pec.qualidade_carcaca", "id_qualidade_carcaca"));
    Q_TotalLayout_D.SQL().setText(sqlLayoutDLoteRom());
}

CabecalhoRomaneio CabecalhoLoteRomaneio(double IdLoteAbate) {
    // The header statement binds nothing but the batch, so company 0 does not change what it
    // finds.
    FonteRomaneioLote fonte(0, IdLoteAbate);
    return fonte.cabecalho();
}

void ImprimeRomaneioLayoutK(ContextoRomaneio& C) {
    const std::string sub = LeConfiguracao("layout_pesagem_carcaca").toString();
    // The context must carry a printer here, as the pointer is dereferenced without a test.
    PaginaRomaneio pagina(*C.impressora);
    // The range comes from the context's two head fields, not from a range of its own as in the
    // per-batch source.
    FonteRomaneioOrdemCompra fonte(C.codigoEmpresa, C.idLoteAbate, C.primeiraCabeca, C.ultimaCabeca);
    // The last argument leaves out the "DESTINO:" line, which the per-batch slip does print.
    EscreveRomaneioVariante(pagina, fonte, sub, VarianteRomaneioLayoutK(), false);
}

void ImprimeRomaneioPadraoLote(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo,
                               double CodigoEmpresa, double IdLoteAbate) {
    const std::string sub = LeConfiguracao("layout_pesagem_carcaca").toString();
    // Built before the printer frame is entered, so a failure in the setting or in the source's
    // construction propagates before ExecutaRomaneio is called.
    FonteRomaneioLote fonte(CodigoEmpresa, IdLoteAbate);
    // The writing step holds the source, the sub-layout and the printer by reference, so it has to
    // run before this function returns. The page is created inside it, within the frame.
    ExecutaRomaneio(Impressora, 90, textprint::Pitch::S10cpp, Imprime, Arquivo, [&] {
        PaginaRomaneio pagina(Impressora);
        EscreveRomaneioVariante(pagina, fonte, sub, VarianteRomaneioLote(), true);
    });
}

} // namespace orbek
