// The invoiced notes' document without fiscal validity: the notes under work-table key 0 whose
// order category issues no fiscal document, one group per note with its titles, recipient, items
// and carrier. Its notes become printed only once the pages were printed or saved.
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "invoicing/notes/relatorio_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "platform/db/transacao.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"

namespace orbek {

namespace {

using relatorio_nota_faturada::campo;
using relatorio_nota_faturada::texto;

// Takes the field by reference, so both settings land on the field that campo has just placed in
// its band. The mask is read as Latin-1, which is enough for the plain ASCII masks used below.
void direita(report::DataField& f, const char* Formato) {
    f.displayFormat = QString::fromLatin1(Formato);
    f.align = report::HAlign::Right;
}

// The notes of the document with their recipient, carrier and titles (joined as lines "number  due
// date  value"), one row per item; a note without items prints its head once.
const char* kSqlDoc =
    "select /*PRG#4492*/ n.sequencial_nota_saida, to_char(n.nota_saida, 'FM00000000') as numero, n.serie,\n"
    "       n.data_emissao, n.data_saida, to_char(localtimestamp, 'HH24:MI') as hora_saida,\n"
    "       e.razao_social as razao_social_empresa,\n"
    "       trim(coalesce(e.endereco, '') || coalesce(', ' || nullif(e.numero, ''), '')) ||\n"
    "         coalesce(' - ' || nullif(e.bairro, ''), '') as endereco_empresa,\n"
    "       'CEP ' || coalesce(e.cep, '') as cep_empresa, coalesce(e.municipio, '') || ' - ' || coalesce(e.uf, '') as cidade_empresa,\n"
    "       'Fone ' || coalesce(e.telefone, '') || '    Fax ' || coalesce(e.fax, '') as fone_empresa,\n"
    "       c.codigo_cliente, c.nome_cliente, c.cgc as cnpj_cliente, c.inscricao_estadual as inscricao_cliente,\n"
    "       trim(coalesce(c.endereco, '') || coalesce(', ' || nullif(c.numero, ''), '')) as endereco_cliente,\n"
    "       c.cep as cep_cliente, c.bairro as bairro_cliente, c.cidade as cidade_cliente, c.uf as uf_cliente,\n"
    "       c.telefone as fone_cliente,\n"
    "       t.razao_social as razao_social_transportadora, t.cgc as cnpj_transportadora,\n"
    "       t.endereco as endereco_transportadora,\n"
    "       t.cidade as cidade_transportadora, t.uf as uf_transportadora, null::varchar as inscricao_transportadora,\n"
    "       case n.tipo_frete when 'C' then 1 when 'F' then 2 end as frete_conta, n.placa_veiculo, n.uf_placa,\n"
    "       n.quantidade_volumes, n.especie_volumes, n.marca, n.peso_bruto, n.peso_liquido, n.valor_total,\n"
    "       n.total_produtos,\n"
    "       (select string_agg(coalesce(tr.numero_titulo, '') || '   ' || coalesce(to_char(\n"
    "                 case when upper(coalesce(ec.impressao_vencimento_fat, '')) = 'O' then tr.data_vencimento_original\n"
    "                      else tr.data_vencimento end, 'DD/MM/YYYY'), '') || '   ' ||\n"
    "                 to_char(round((coalesce(tr.valor, 0) * coalesce((select ci.valor from orbek_fin.cotacao_indice ci\n"
    "                   where ci.codigo_indice = tr.codigo_indice and ci.data::date = n.data_emissao::date limit 1), 1))::numeric, 2),\n"
    "                   'FM999G999G990D00'), E'\\n' order by tr.data_vencimento, tr.numero_titulo)\n"
    "          from orbek_fin.relacionamento_titulo_receber r\n"
    "          join orbek_fin.titulo_receber tr on tr.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
    "          left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = tr.id_especie_cobranca\n"
    "         where r.sequencial_nota_saida = n.sequencial_nota_saida) as fatura,\n"
    "       p.codigo_produto, p.descricao as descricao_produto, i.quantidade, um.descricao as unidade,\n"
    "       case when lower(coalesce(um.descricao, '')) in ('m2', 'lt') then i.quantidade else i.peso end as peso,\n"
    "       i.valor_unitario, i.aliquota_icms,\n"
    "       round((case when lower(coalesce(um.descricao, '')) in ('m2', 'lt') then i.quantidade else i.peso end\n"
    "              * i.valor_unitario)::numeric, 2) as valor_total_item\n"
    "  from orbek_mat.nota_saida n\n"
    "  join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.sequencial_categoria_pedido\n"
    "  left join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa\n"
    "  left join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente\n"
    "  left join orbek_ven.transportadora t on t.sequencial_transportadora = n.sequencial_transportadora\n"
    "  left join orbek_ven.item_saida_produto i on i.sequencial_nota_saida = n.sequencial_nota_saida\n"
    "  left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
    "  left join orbek_mat.unidade_medida um on um.codigo_unidade_medida = coalesce(p.codigo_unidade_medida, p.unidade_medida)\n"
    " where n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 0)\n"
    "   and cp.gera_doc_sem_validade_fiscal = 1\n"
    " order by n.nota_saida, n.sequencial_nota_saida, i.id_item_saida_produto";

// Builds the layout only and reads no data. The names given to campo are the upper-case column
// names or aliases of kSqlDoc, so renaming a column there needs the same change here. Positions
// count from the top left of their band, and the bands share a width of 190.
void MontaDocSemValidade(report::Report& r) {
    r.title = QStringLiteral("Documento sem Validade Fiscal");
    r.page = report::PageSetup::a4();
    // A selection with no note of such a category gives a query without rows, and this setting
    // asks for no blank form in that case.
    r.printIfEmpty = false;
    report::Band& ph = r.pageHeader;
    ph.height = 30;
    // The layout only reserves the place and keeps the proportions. The picture is supplied by the
    // beforePrint hook that ImprimeDocSemValidade sets.
    auto& logo = ph.add<report::Image>(QStringLiteral("imgLogotipo"));
    logo.setGeometry(0, 0, 38, 22);
    logo.keepAspect = true;
    campo(ph, "RAZAO_SOCIAL_EMPRESA", 45, 0, 110, 10, true);
    campo(ph, "ENDERECO_EMPRESA", 45, 6, 110);
    campo(ph, "CEP_EMPRESA", 45, 11, 40);
    campo(ph, "CIDADE_EMPRESA", 85, 11, 70);
    campo(ph, "FONE_EMPRESA", 45, 16, 110);
    texto(ph, "No.", 160, 0, 10, 9);
    campo(ph, "NUMERO", 170, 0, 20, 9, true);
    texto(ph, "Série", 160, 6, 10, 9);
    campo(ph, "SERIE", 170, 6, 20, 9);

    // Grouped by the note's key and not by its printed number: number 120 in series 1 and number
    // 120 in series 2 stay two documents. The query orders by number and then by key, which keeps
    // the items of a note together; without that order one note would break into several groups.
    report::Group& g = r.addGroup(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    // The page header shows the company, number and series of one note, so two notes must not
    // share a page.
    g.newPage = true;
    report::Band& gh = g.header;
    gh.height = 72;
    texto(gh, "Fatura", 0, 0, 30, 8);
    // A memo because the titles arrive as one text with a line break between them, ordered by due
    // date and then by title number. A note without titles has a null here and leaves the box
    // blank.
    auto& fatura = gh.add<report::Memo>(QStringLiteral("FATURA"));
    fatura.field = QStringLiteral("FATURA");
    fatura.setGeometry(0, 5, 190, 14);
    fatura.font.setPointSizeF(7);
    texto(gh, "Destinatário", 0, 20, 40, 8);
    texto(gh, "Nome / Razão Social", 0, 25, 60);
    campo(gh, "NOME_CLIENTE", 0, 29, 120);
    texto(gh, "C N P J / C P F", 122, 25, 40);
    campo(gh, "CNPJ_CLIENTE", 122, 29, 40);
    texto(gh, "Data da emissão", 164, 25, 26);
    campo(gh, "DATA_EMISSAO", 164, 29, 26).displayFormat = QStringLiteral("dd/mm/yyyy");
    texto(gh, "Endereço", 0, 34, 60);
    campo(gh, "ENDERECO_CLIENTE", 0, 38, 90);
    texto(gh, "Bairro / Distrito", 92, 34, 40);
    campo(gh, "BAIRRO_CLIENTE", 92, 38, 45);
    texto(gh, "CEP", 139, 34, 20);
    campo(gh, "CEP_CLIENTE", 139, 38, 23);
    texto(gh, "Data saída", 164, 34, 26);
    campo(gh, "DATA_SAIDA", 164, 38, 26).displayFormat = QStringLiteral("dd/mm/yyyy");
    texto(gh, "Município", 0, 43, 60);
    campo(gh, "CIDADE_CLIENTE", 0, 47, 70);
    texto(gh, "Fone / Fax", 72, 43, 30);
    campo(gh, "FONE_CLIENTE", 72, 47, 35);
    texto(gh, "U. F.", 109, 43, 10);
    campo(gh, "UF_CLIENTE", 109, 47, 10);
    texto(gh, "Inscrição Estadual", 121, 43, 40);
    campo(gh, "INSCRICAO_CLIENTE", 121, 47, 41);
    texto(gh, "Hora da saída", 164, 43, 26);
    // The time is the database clock when the query runs, not a stored value, while the departure
    // date above it comes from the note.
    campo(gh, "HORA_SAIDA", 164, 47, 26);
    // The column captions belong to the note's head. Their left edges and widths repeat those of
    // the detail fields (0, 20, 92, 112, 130, 144, 168), so a column has to be moved in both
    // places.
    texto(gh, "Dados do Produto", 0, 55, 60, 8);
    texto(gh, "Cód. Prod.", 0, 61, 18);
    texto(gh, "Descrição dos Produtos", 20, 61, 70);
    texto(gh, "Quantidade", 92, 61, 18);
    texto(gh, "Peso", 112, 61, 16);
    texto(gh, "Unid.", 130, 61, 12);
    texto(gh, "Valor Unitário", 144, 61, 22);
    texto(gh, "Valor Total", 168, 61, 22);

    // One line per item. The items are left-joined, so a note without items still yields one row,
    // whose item columns are null, and its head and footer are printed around a blank line.
    report::Band& d = r.detail;
    d.height = 4.5;
    campo(d, "CODIGO_PRODUTO", 0, 0, 18, 7);
    campo(d, "DESCRICAO_PRODUTO", 20, 0, 70, 7);
    direita(campo(d, "QUANTIDADE", 92, 0, 18, 7), ",0.000");
    // The query puts the quantity here when the unit is described as m2 or lt, in either case of
    // letters, and the item's own weight otherwise. An item of 10 m2 shows 10,000 or 10.000 by
    // locale, whatever its weight.
    direita(campo(d, "PESO", 112, 0, 16, 7), ",0.000");
    campo(d, "UNIDADE", 130, 0, 12, 7);
    // Two decimals at least and four at most: 3.5 keeps two decimals, 3.3333 shows all four.
    direita(campo(d, "VALOR_UNITARIO", 144, 0, 22, 7), ",0.00##");
    // The weight column times the unit price, rounded to cents in the query: 12.5 at 3.333 gives
    // 41.6625 and prints as 41.66. For m2 and lt the quantity is the factor.
    direita(campo(d, "VALOR_TOTAL_ITEM", 168, 0, 22, 7), ",0.00");

    // The values here are columns of the note, repeated on each of its item rows, so it makes no
    // difference which row is current when the footer prints.
    report::Band& gf = g.footer;
    gf.height = 40;
    texto(gf, "Valor Total de Produtos", 120, 1, 46);
    // The total stored with the note, not a sum of the item lines above.
    direita(campo(gf, "TOTAL_PRODUTOS", 168, 1, 22, 8, true), ",0.00");
    texto(gf, "Transportador / Volumes Transportados", 0, 7, 80, 8);
    texto(gf, "Nome / Razão Social", 0, 12, 60);
    campo(gf, "RAZAO_SOCIAL_TRANSPORTADORA", 0, 16, 80);
    texto(gf, "Frete por conta", 82, 12, 30);
    texto(gf, "1 - Emitente", 82, 16, 20, 6, false);
    texto(gf, "2 - Destinatário", 82, 19, 22, 6, false);
    // The query turns freight type C into 1 and F into 2, matching the two captions beside it.
    // Another type, or none, gives null and an empty box.
    campo(gf, "FRETE_CONTA", 106, 16, 6);
    texto(gf, "Placa", 114, 12, 20);
    campo(gf, "PLACA_VEICULO", 114, 16, 20);
    texto(gf, "UF", 136, 12, 10);
    campo(gf, "UF_PLACA", 136, 16, 10);
    texto(gf, "C N P J / C P F", 150, 12, 40);
    campo(gf, "CNPJ_TRANSPORTADORA", 150, 16, 40);
    texto(gf, "Endereço", 0, 22, 60);
    campo(gf, "ENDERECO_TRANSPORTADORA", 0, 26, 80);
    texto(gf, "Município", 82, 22, 40);
    campo(gf, "CIDADE_TRANSPORTADORA", 82, 26, 50);
    texto(gf, "UF", 134, 22, 10);
    campo(gf, "UF_TRANSPORTADORA", 134, 26, 10);
    texto(gf, "Inscrição Estadual", 150, 22, 40);
    campo(gf, "INSCRICAO_TRANSPORTADORA", 150, 26, 40);
    texto(gf, "Quantidade", 0, 31, 25);
    direita(campo(gf, "QUANTIDADE_VOLUMES", 0, 35, 20), "0");
    texto(gf, "Espécie", 27, 31, 40);
    campo(gf, "ESPECIE_VOLUMES", 27, 35, 40);
    texto(gf, "Marca", 69, 31, 30);
    campo(gf, "MARCA", 69, 35, 30);
    texto(gf, "Número", 101, 31, 20);
    texto(gf, "Peso Bruto", 130, 31, 28);
    direita(campo(gf, "PESO_BRUTO", 130, 35, 28), ",0.000");
    texto(gf, "Peso Líquido", 162, 31, 28);
    direita(campo(gf, "PESO_LIQUIDO", 162, 35, 28), ",0.000");
}

} // namespace

// Runs in three steps: build the whole document, show it, then mark the notes if it was delivered.
// The notes have to be under key 0 before the call and stay there until the end, because both the
// query and the final update read them from that table.
void TelaNotaFaturada::ImprimeDocSemValidade() {
    db::Query Q_Doc(banco_);
    AbreConsulta(Q_Doc, kSqlDoc, {});
    report::Report ppReport_Doc;
    MontaDocSemValidade(ppReport_Doc);
    report::DataSetRows linhas(Q_Doc);
    // The report keeps a plain pointer, so linhas and the query behind it must live until generate
    // has finished.
    ppReport_Doc.data = &linhas;
    ppReport_Doc.beforePrint = [this](report::Report& r) {
        relatorio_nota_faturada::PoeLogotipo(r, LogoDocCarregado, LogoDoc, LeLogotipo);
    };
    const std::shared_ptr<const report::Document> doc = ppReport_Doc.generate();
    // Closed only after generate, which reads its rows through linhas. The preview works on the
    // finished document and needs no open query.
    Q_Doc.Close();
    // The preview's callback writes to this local by reference, so it has to fire before this
    // method returns.
    bool entregue = false;
    // When set, MostraDocSemValidade takes the place of the preview, and its result tells whether
    // the pages were delivered.
    if (MostraDocSemValidade) {
        entregue = MostraDocSemValidade(doc);
    } else {
        MostraPreview(nullptr, doc, [&entregue](TF_Preview& p) { p.AoEntregar = [&entregue] { entregue = true; }; });
    }
    // A preview closed without printing or saving leaves the notes' situation as it was, so the
    // document can be issued again.
    if (!entregue) return;
    db::EmTransacao(banco_, "doc_sem_validade_impresso", [&] {
        // Repeats the two conditions of kSqlDoc. The same selection may hold notes of categories
        // that do issue a fiscal document, and without the category test those would be marked as
        // printed here too.
        banco_.execute("update /*PRG 4492*/ orbek_mat.nota_saida n set situacao = 'I'"
                       " where n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 0)"
                       "   and exists (select 1 from orbek_ven.categoria_pedido cp"
                       "                where cp.sequencial_categoria_pedido = n.sequencial_categoria_pedido"
                       "                  and cp.gera_doc_sem_validade_fiscal = 1)");
    });
}

} // namespace orbek
