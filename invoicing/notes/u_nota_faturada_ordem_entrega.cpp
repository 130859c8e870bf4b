// The invoiced-notes screen's delivery order: the receipt signed by whoever collects the goods of
// the loading list, one group per loading list, one line per item of its live notes.
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "invoicing/notes/relatorio_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "platform/db/errors.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"

namespace orbek {

namespace {

using relatorio_nota_faturada::campo;
using relatorio_nota_faturada::texto;

// Horizontal rule of width w whose left end is at x, y, in a box of fixed height 1. Full-width
// rules pass 190, the right edge that the page's columns also reach.
void linha(report::Band& b, double x, double y, double w) {
    auto& l = b.add<report::Line>();
    l.setGeometry(x, y, w, 1);
}

// RP_Ordem_Carregamento: A4; the page header with the logo, the group per loading list with the
// customer, delivery address, carrier and driver, the items and the signatures.
void MontaOrdemCarregamento(report::Report& r) {
    // campo names a column of the data set and texto prints a literal, so each name passed to
    // campo has to exist as an alias in SqlOrdemCarregamento, in lower case there and in upper
    // case here. Renaming an alias in the query means renaming it here too. The function only lays
    // out bands; the rows arrive later through r.data.
    r.title = QStringLiteral("Ordem de Entrega");
    r.page = report::PageSetup::a4();
    r.printIfEmpty = false;
    report::Band& ph = r.pageHeader;
    ph.height = 34;
    auto& logo = ph.add<report::Image>(QStringLiteral("imgLogotipo"));
    logo.setGeometry(0, 0, 38, 22);
    logo.keepAspect = true;
    ph.addText(QString(), 45, 0, 100, QStringLiteral("Ordem de Entrega"), true, 8, 16);
    texto(ph, "Nº", 150, 0, 8, 10);
    campo(ph, "SEQUENCIAL_ROMANEIO", 158, 0, 32, 10, true);
    texto(ph, "Data", 150, 6, 8);
    campo(ph, "DATA_SAIDA_ROMANEIO", 158, 6, 32).displayFormat = QStringLiteral("dd/mm/yyyy");
    campo(ph, "RAZAO_SOCIAL_EMPRESA", 45, 10, 145, 10, true);
    texto(ph, "CNPJ:", 45, 16, 12);
    campo(ph, "CNPJ_EMPRESA", 57, 16, 40);
    texto(ph, "Insc.Est.:", 100, 16, 16);
    campo(ph, "INSCRICAO_EMPRESA", 116, 16, 30);
    texto(ph, "Fone:", 148, 16, 10);
    campo(ph, "FONE_EMPRESA", 158, 16, 32);
    texto(ph, "Fax:", 148, 21, 10);
    campo(ph, "FAX_EMPRESA", 158, 21, 32);
    texto(ph, "End.:", 45, 21, 10);
    campo(ph, "ENDERECO_EMPRESA", 55, 21, 90);
    texto(ph, "Cep:", 45, 26, 10);
    campo(ph, "CEP_EMPRESA", 55, 26, 25);
    texto(ph, "Cidade:", 82, 26, 13);
    campo(ph, "CIDADE_EMPRESA", 95, 26, 55);
    texto(ph, "UF:", 152, 26, 7);
    campo(ph, "UF_EMPRESA", 159, 26, 10);
    linha(ph, 0, 32, 190);

    // A new group starts when this column changes from one row to the next, so the query has to
    // sort by it first. Rows of one list scattered through the result would print its header and
    // signatures several times.
    report::Group& g = r.addGroup(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    report::Band& gh = g.header;
    gh.height = 52;
    texto(gh, "Cliente:", 0, 1, 16);
    campo(gh, "RAZAO_SOCIAL_CLIENTE", 16, 1, 120, 8, true);
    texto(gh, "Fone:", 140, 1, 10);
    campo(gh, "FONE_CLIENTE", 150, 1, 40);
    texto(gh, "Endereço:", 0, 6, 16);
    // The address fields hold the rural property's data when the note has a property and the
    // customer's own otherwise; the query makes that choice.
    campo(gh, "ENDERECO_PROPRIEDADE", 16, 6, 174);
    texto(gh, "Cep:", 0, 11, 16);
    campo(gh, "CEP_PROPRIEDADE", 16, 11, 25);
    texto(gh, "Cidade:", 45, 11, 13);
    campo(gh, "CIDADE_PROPRIEDADE", 58, 11, 80);
    texto(gh, "UF:", 140, 11, 7);
    campo(gh, "UF_PROPRIEDADE", 147, 11, 10);
    texto(gh, "CNPJ:", 0, 16, 16);
    campo(gh, "CNPJ_CLIENTE", 16, 16, 50);
    texto(gh, "Insc.Est.:", 70, 16, 16);
    campo(gh, "INSCRICAO_CLIENTE", 86, 16, 40);
    texto(gh, "Transportador:", 0, 21, 24);
    campo(gh, "RAZAO_SOCIAL_TRANSPORTADORA", 24, 21, 70);
    campo(gh, "ENDERECO_TRANSPORTADORA", 95, 21, 50);
    campo(gh, "CIDADE_TRANSPORTADORA", 146, 21, 34);
    campo(gh, "UF_TRANSPORTADORA", 181, 21, 9);
    texto(gh, "Motorista:", 0, 26, 17);
    campo(gh, "NOME_MOTORISTA", 17, 26, 90);
    texto(gh, "CPF:", 110, 26, 9);
    campo(gh, "CPF_MOTORISTA", 119, 26, 35);
    texto(gh, "Placa:", 156, 26, 11);
    campo(gh, "PLACA_VEICULO", 167, 26, 23);
    texto(gh, "Itinerário:", 0, 31, 17);
    campo(gh, "ITINERARIO", 17, 31, 173);
    linha(gh, 0, 40, 190);
    // The titles share x and width with the detail fields (x at 0, 20, 112, 134 and 160), so a
    // column has to be moved in both bands.
    texto(gh, "Nota", 0, 44, 18);
    texto(gh, "Produto", 20, 44, 90);
    texto(gh, "Unidade", 112, 44, 20);
    texto(gh, "Quantidade", 134, 44, 24);
    texto(gh, "Volumes", 160, 44, 30);

    report::Band& d = r.detail;
    d.height = 5;
    campo(d, "NOTA_SAIDA", 0, 0, 18);
    campo(d, "DESCRICAO_PRODUTO", 20, 0, 90);
    campo(d, "DESCRICAO_UNIDADE", 112, 0, 20);
    auto& q = campo(d, "QUANTIDADE", 134, 0, 24);
    // The format always shows three decimals, so with right alignment the decimal separators of
    // all the rows stand under each other.
    q.displayFormat = QStringLiteral(",0.000");
    q.align = report::HAlign::Right;
    campo(d, "VOLUMES", 160, 0, 30);

    report::Band& gf = g.footer;
    gf.height = 62;
    gf.addText(QString(), 0, 4, 190,
               QString::fromUtf8("Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e "
                                 "condições de uso."),
               false, 10, 8);
    linha(gf, 60, 24, 70);
    texto(gf, "Responsável pela Entrega", 60, 26, 70, 8, false).align = report::HAlign::Center;
    auto& ext = campo(gf, "DATA_EXTENSO", 0, 34, 190);
    ext.align = report::HAlign::Center;
    // Two signature blocks of 85 with a gap of 20 fill the 190 of the page: the company on the
    // left, the customer on the right.
    linha(gf, 0, 48, 85);
    linha(gf, 105, 48, 85);
    campo(gf, "RAZAO_SOCIAL_EMPRESA", 0, 50, 85);
    campo(gf, "CNPJ_EMPRESA", 0, 55, 85);
    campo(gf, "RAZAO_SOCIAL_CLIENTE", 105, 50, 85);
    campo(gf, "CNPJ_CLIENTE", 105, 55, 85);
}

} // namespace

// One row per item of the notes under key 0 of the work table, so that key has to be filled before
// the query opens. Only the note, its items and the loading list are inner joins: a note without a
// list yields no row, while a missing company, customer, property or driver only leaves blanks.
// The lateral join takes the order item with the lowest id for the product; with the same product
// on two order items, a plain join would print the note's line twice.
std::string TelaNotaFaturada::SqlOrdemCarregamento() {
    // Addresses add the number only if there is one: "Rua A" and "10" give "Rua A, 10", and an
    // empty number becomes null and drops its comma. Street, postal code, city and state fall back
    // to the customer only when the note has no property, so a property with an unknown postal
    // code shows no city rather than the customer's. The note's own carrier goes before the
    // list's. data_extenso picks the month name by its number, as PostgreSQL arrays start at 1:
    // day 5 of month 3 gives "5 de março de" and the year.
    return "select /*PRG#4492*/ e.razao_social as razao_social_empresa, e.cgc as cnpj_empresa,\n"
           "       e.inscricao_estadual as inscricao_empresa, e.telefone as fone_empresa, e.fax as fax_empresa,\n"
           "       trim(coalesce(e.endereco, '') || coalesce(', ' || nullif(e.numero, ''), '')) as endereco_empresa,\n"
           "       e.cep as cep_empresa, e.municipio as cidade_empresa, e.uf as uf_empresa,\n"
           "       r.sequencial_romaneio, r.data_saida as data_saida_romaneio, r.placa_veiculo,\n"
           "       cl.nome_cliente as razao_social_cliente, cl.telefone as fone_cliente, cl.cgc as cnpj_cliente,\n"
           "       cl.inscricao_estadual as inscricao_cliente,\n"
           "       case when pr.id_propriedade_rural is not null\n"
           "            then trim(coalesce(pr.endereco, '') || coalesce(', ' || nullif(pr.numero, ''), ''))\n"
           "            else trim(coalesce(cl.endereco, '') || coalesce(', ' || nullif(cl.numero, ''), '')) end\n"
           "         as endereco_propriedade,\n"
           "       case when pr.id_propriedade_rural is not null then pr.cep else cl.cep end as cep_propriedade,\n"
           "       coalesce(cip.nome, case when pr.id_propriedade_rural is null then cl.cidade end) as cidade_propriedade,\n"
           "       coalesce(cip.uf, case when pr.id_propriedade_rural is null then cl.uf end) as uf_propriedade,\n"
           "       pr.complemento as itinerario,\n"
           "       t.sequencial_transportadora, t.razao_social as razao_social_transportadora,\n"
           "       t.endereco as endereco_transportadora, t.cidade as cidade_transportadora, t.uf as uf_transportadora,\n"
           "       r.codigo_motorista, coalesce(f.nome, r.nome_motorista) as nome_motorista, ef.cpf_cnpj as cpf_motorista,\n"
           "       n.nota_saida, p.descricao as descricao_produto, um.descricao as descricao_unidade, i.quantidade,\n"
           "       case when coalesce(p.quantidade_embalagem, 0) = 0 then i.quantidade\n"
           "            when p.metodo_conversao = 'E' then i.quantidade / p.quantidade_embalagem\n"
           "            else i.quantidade * p.quantidade_embalagem end as quantidade_convertida,\n"
           "       em.descricao as embalagem,\n"
           "       e.municipio || ', ' || to_char(r.data_saida, 'FMDD') || ' de ' ||\n"
           "         (array['janeiro', 'fevereiro', 'março', 'abril', 'maio', 'junho', 'julho', 'agosto', 'setembro',\n"
           "                'outubro', 'novembro', 'dezembro'])[extract(month from r.data_saida)::int] ||\n"
           "         ' de ' || to_char(r.data_saida, 'YYYY') as data_extenso,\n"
           "       substr(pkg_item_pedido_lote.volumes(ip.id_item_pedido, i.sequencial_produto), 1, 50) as volumes\n"
           "  from orbek_mat.nota_saida n\n"
           "  join orbek_ven.item_saida_produto i on i.sequencial_nota_saida = n.sequencial_nota_saida\n"
           "  join orbek_ven.romaneio r on r.sequencial_romaneio = n.sequencial_romaneio\n"
           "  left join orbek_fis.empresa e on e.codigo_empresa = r.codigo_empresa\n"
           "  left join orbek_fin.cliente cl on cl.codigo_cliente = n.codigo_cliente\n"
           "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural\n"
           "  left join orbek_fin.cep cp on cp.cep = pr.cep\n"
           "  left join orbek_fin.cidade cip on cip.codigo_cidade = cp.codigo_cidade\n"
           "  left join orbek_ven.transportadora t on t.sequencial_transportadora = coalesce(n.sequencial_transportadora,\n"
           "                                                                          r.sequencial_transportadora)\n"
           "  left join orbek_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista\n"
           "  left join orbek_ven.entidade ef on ef.id_entidade = f.id_entidade\n"
           "  left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
           "  left join orbek_mat.unidade_medida um on um.codigo_unidade_medida = coalesce(p.codigo_unidade_medida, p.unidade_medida)\n"
           "  left join lateral (select x.id_item_pedido, x.id_embalagem from orbek_ven.item_pedido x\n"
           "                      where x.sequencial_pedido = n.sequencial_pedido and x.sequencial_produto = i.sequencial_produto\n"
           "                      order by x.id_item_pedido limit 1) ip on true\n"
           "  left join orbek_ven.embalagem em on em.id_embalagem = ip.id_embalagem\n"
           " where n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 0)\n"
           " order by r.sequencial_romaneio, n.nota_saida, p.descricao";
}

void TelaNotaFaturada::b_ordem_entregaClick() {
    // With the button hidden or no current note the click does nothing and gives no message.
    if (!Botoes.OrdemEntregaVisivel || !Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty()) return;
    db::Database& b = Banco();
    db::Query notas(b);
    AbreConsulta(notas,
                 "select distinct n.sequencial_romaneio, n.nota_saida, n.sequencial_nota_saida from orbek_mat.nota_saida n"
                 " where n.sequencial_romaneio = :ROMANEIO::double precision and n.situacao in ('G', 'I')"
                 " order by n.sequencial_romaneio, n.nota_saida",
                 {{"ROMANEIO", Q_Nota_Fiscal.FieldByName("sequencial_romaneio").value()}});
    std::vector<db::Value> chaves;
    for (notas.First(); !notas.Eof(); notas.Next()) chaves.push_back(notas["SEQUENCIAL_NOTA_SAIDA"].value());
    // Key 0 also serves the printing of prescriptions, so what is left under it has to go first;
    // otherwise prescription ids would be taken for note keys. The test for an empty list comes
    // after this, so a refusal leaves the key empty too.
    LimpaClausulaIn(0, b);
    InsereClausulaIn(0, chaves, b);
    if (chaves.empty())
        throw Refusal("Não há ordens de entrega a serem impressas !", Refusal::Kind::Information);
    db::Query Q_Ordem_Carregamento(b);
    AbreConsulta(Q_Ordem_Carregamento, SqlOrdemCarregamento(), {});
    report::Report RP_Ordem_Carregamento;
    MontaOrdemCarregamento(RP_Ordem_Carregamento);
    report::DataSetRows linhas(Q_Ordem_Carregamento);
    // The report holds only a pointer to linhas, which in turn reads the open query. Both have to
    // stay alive, and the query open, until generate returns.
    RP_Ordem_Carregamento.data = &linhas;
    // Has to be set before generate. The flag and the picture it hands over are members of the
    // screen, not of this report, so they outlast a single click.
    RP_Ordem_Carregamento.beforePrint = [this](report::Report& r) {
        relatorio_nota_faturada::PoeLogotipo(r, LogoOrdemEntregaCarregado, logoOrdemEntrega_, LeLogotipo);
    };
    // The pages are complete once generate returns, so the query can be closed before the document
    // is shown. Shared ownership lets a viewer keep the document after this method's locals are
    // gone.
    const std::shared_ptr<const report::Document> doc = RP_Ordem_Carregamento.generate();
    Q_Ordem_Carregamento.Close();
    // The hook, when set, takes the document in place of the preview window.
    if (MostraOrdemEntrega) MostraOrdemEntrega(doc);
    else MostraPreview(nullptr, doc);
}

} // namespace orbek
