/*
 * Builds two printable documents for a cattle purchase order, the order itself and a fuller annex,
 * and writes either one to PDF. The constructor loads the SQL of four queries, wraps three of them
 * as sub-report rows and lays out both reports once; later runs only change query parameters and
 * reuse the layout. AbreRelatorio or AbreConsultas must open the queries for an order before
 * GravaPdf generates pages over Q_Relatorio. While pages are produced, before-print hooks read the
 * current row of Q_Relatorio to set the title, reopen the advances and show or hide blocks. Both
 * documents share the group header and footer builders, whose anexo flag selects the columns and
 * extra blocks.
 */
#include "purchasing/u_ordem_compra_relatorio.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/report/output.h"
#include "purchasing/ordem_compra_registro.h"
#include "purchasing/u_ordem_compra.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace orbek {

namespace {

// Two decimals with thousands separators. It serves average weights and kilometres as well as
// money.
const QString kMoeda = QStringLiteral("#,##0.00");

// Replaces whatever SQL the query held, one list entry per SQL line. The text must be in place
// before a caller sets ID_ORDEM_COMPRA_GADO through ParamByName.
void linhasRelatorio(db::Query& q, std::initializer_list<std::string> sql) {
    q.SQL().Clear();
    for (const std::string& l : sql) q.SQL().Add(l);
}

// Adds fixed text, bold unless told otherwise, on a 4.5 mm line. It returns the item itself, so
// callers can rename, realign or enlarge it afterwards.
report::Label& rotulo(report::Band& b, const QString& texto, double left, double top, double width,
                      bool negrito = true) {
    auto& l = b.add<report::Label>();
    l.caption = texto;
    l.font.setBold(negrito);
    l.setGeometry(left, top, width, 4.5);
    return l;
}

// The item takes the field's name as its own name too, so a rename of a column alias in the SQL
// has to be repeated here. A caller that needs a different item name sets it on the returned
// reference, as the page footer does for the user.
report::DataField& campoRelatorio(report::Band& b, const QString& nome, double left, double top, double width,
                         const QString& formato = {}, report::HAlign alinha = report::HAlign::Left) {
    auto& f = b.add<report::DataField>(nome);
    f.field = nome;
    f.displayFormat = formato;
    f.align = alinha;
    f.setGeometry(left, top, width, 4.5);
    return f;
}

// Literals with accents go through here because they are UTF-8 bytes in the source; field names
// with accents must be converted the same way to match their SQL aliases.
QString t(const char* s) { return QString::fromUtf8(s); }

// A4 portrait, 6.35 mm on every side, one group per order that starts a page and counts its own
// pages.
void preparaPagina(report::Report& r, const QString& titulo) {
    // This must run before the rest of a report's layout: the footer and the column widths read
    // bodyWidth(), which depends on the margins set here, and the layout methods fetch the group
    // created here with groups().front().
    r.title = titulo;
    r.page = report::PageSetup::a4();
    r.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    // An order without rows should yield no pages, which GravaPdf turns into an empty result
    // instead of a blank PDF.
    r.printIfEmpty = false;
    report::Group& g = r.addGroup(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    g.newPage = true;
    g.resetPageNumber = true;
}

// Draws the line, page count, print time and user name at the foot of each page. USUARIO comes
// from the main query, so the name is the database session's user.
void rodapePagina(report::Report& r, bool emissao) {
    const double largura = r.page.bodyWidth();
    report::Band& b = r.pageFooter;
    b.height = 9;
    b.add<report::Line>().setGeometry(0, 0.5, largura, 0);
    rotulo(b, QStringLiteral("Orbek - Sistemas Corporativos"), 0, 2, 60, false);
    auto& pagina = b.add<report::SystemData>(QStringLiteral("ppSystemVariablePagina"));
    pagina.kind = report::SystemData::PageNofM;
    pagina.format = t("Página %1 de %2");
    pagina.setGeometry(62, 2, 35, 4.5);
    double x = 100;
    // The caption pushes the date right by its own width: with it the date starts at 114 mm,
    // without it at 100 mm.
    if (emissao) {
        rotulo(b, t("Emissão"), x, 2, 14, false);
        x += 14;
    }
    auto& data = b.add<report::SystemData>(QStringLiteral("ppSystemVariableData"));
    data.kind = report::SystemData::DateTime;
    data.format = QStringLiteral("dd/mm/yyyy hh:nn");
    data.setGeometry(x, 2, 32, 4.5);
    // Right-aligned in the last 45 mm of the body, so a long or short user name ends at the
    // margin.
    auto& usuario = campoRelatorio(b, QStringLiteral("USUARIO"), largura - 45, 2, 45, {}, report::HAlign::Right);
    usuario.name = QStringLiteral("ppDBTextUsuario");
}

// A framed box with a title and a stretching memo of a field.
report::Memo& caixaTexto(report::Band& b, const QString& nome, const QString& titulo, const QString& campoTexto,
                         double left, double top, double width, double height) {
    // The frame, title and memo get names built from one prefix (nome plus "Moldura", nome plus
    // "Titulo", and nome itself). The annex finds the three by these names to hide the box as a
    // unit, so a changed suffix must be changed there too.
    auto& moldura = b.add<report::Shape>(nome + QStringLiteral("Moldura"));
    moldura.setGeometry(left, top, width, height);
    auto& r = rotulo(b, titulo, left + 1, top + 0.5, width - 2);
    r.name = nome + QStringLiteral("Titulo");
    auto& m = b.add<report::Memo>(nome);
    m.field = campoTexto;
    m.wordWrap = true;
    // The memo sits inside the frame, below the title. For a box 18 mm high it starts at 5 and is
    // 12.5 high, ending 0.5 mm above the lower edge.
    m.setGeometry(left + 1, top + 5, width - 2, height - 5.5);
    return m;
}

// Adds a full-width nested report with its own title. The rows are passed as a plain pointer and
// stay owned by the caller, so they must live as long as the report.
report::SubReport& subRelatorio(report::Band& b, const QString& nome, double top, double largura,
                                report::RowSource* linhas, const QString& titulo) {
    auto& s = b.add<report::SubReport>(nome);
    s.setGeometry(0, top, largura, 5);
    report::Report& r = s.report();
    r.data = linhas;
    // Unlike the main documents, a nested report is set to print without rows, so its heading and
    // column titles still appear. Hiding the block is left to the visible flag of the sub-report
    // item.
    r.printIfEmpty = true;
    r.titleBand.height = 6;
    // This label has to be the first item of the title band: montaRodapeGrupo hides it through
    // items().front() when it puts a data field in its place.
    auto& cab = rotulo(r.titleBand, titulo, 0, 0.5, largura);
    cab.name = nome + QStringLiteral("Titulo");
    cab.font.setPointSizeF(9);
    return s;
}

// One column of a nested table: heading, source field, position and width in millimetres, display
// format (empty for none), and whether heading and value are right-aligned.
struct ColunaSub {
    const char* titulo;
    const char* campo;
    double left, width;
    const char* formato;
    bool direita;
};

// Creates the heading and the value of a column from the same entry, so the two share position,
// width and alignment and cannot drift apart.
void colunasSub(report::Report& r, std::initializer_list<ColunaSub> colunas) {
    r.columnHeader.height = 5;
    r.detail.height = 4.5;
    for (const ColunaSub& c : colunas) {
        auto& l = rotulo(r.columnHeader, t(c.titulo), c.left, 0, c.width);
        if (c.direita) l.align = report::HAlign::Right;
        campoRelatorio(r.detail, t(c.campo), c.left, 0, c.width, t(c.formato),
              c.direita ? report::HAlign::Right : report::HAlign::Left);
    }
}

} // namespace

// The object name is the key by which DocumentosOrdemCompra finds an existing instance under the
// list. Changing it on one side only would create a new instance on each call.
TOrdemCompraDocumentos::TOrdemCompraDocumentos(QObject* Owner) : QObject(Owner) {
    setObjectName(QStringLiteral("DocumentosOrdemCompra"));

    // Returns one row per item of the order, with the company, parties and order data repeated on
    // each row, so the header and footer bands can read them from whichever row is current. Inner
    // joins mean that an order without items, or whose company has no orbek_pec.parametros row,
    // returns nothing; assessor, carrier, city, price table and acceptance term are left joins and
    // may be null.
    Q_Relatorio.setName("Q_Relatorio");
    // An item is worth peso_medio * valor_arroba * quantidade: 16.5 * 300 * 20 gives 99,000.
    // valor_total and "Quantidade_Cabecas" are already order totals on each row and must not be
    // summed again. km_frete adds two distances, counting a missing one as 0, so 80 and null give
    // 80. The lateral doc0 picks the document number, the property's own first and then the
    // rancher's; doc strips it to digits for the formatting and label expressions.
    linhasRelatorio(Q_Relatorio, {
        "select e.razao_social as fornecedor,",
        "       e.razao_social,",
        "       trim(coalesce(e.endereco, '') || ' ' || coalesce(e.numero, '')) as \"EnderecoEmpresa\",",
        "       e.municipio as \"cidadeEmpresa\",",
        "       coalesce(e.telefone, '') || ' / ' || coalesce(e.fax, '') as \"FoneFax\",",
        "       orbek.formata_cnpj(regexp_replace(coalesce(e.cgc, ''), '[^0-9]', '', 'g')) || ' / ' ||",
        "         coalesce(e.inscricao_estadual, '') as \"CNPJ_INSCRICAO\",",
        "       e.smtp as host_smtp, e.porta as porta_smtp, e.possui_conexao_segura_ssl,",
        "       e.smtp as host_pop3, e.pop3 as porta_pop3, e.porta_internet,",
        // The stored mail password is read only by the e-mail step, never into the document's data.
        "       e.e_mail_comprador, e.utiliza_autenticacao_servidor, e.gravar_senha_autenticacao,",
        "       trim(upper(session_user)) as usuario,",
        "       c.id_ordem_compra_gado, c.data_emissao, c.data_compra, c.data_embarque, c.data_abate,",
        "       c.observacao, c.observacao_recebimento, c.quantidade_caminhao, c.justificativa_acima_tabela,",
        "       coalesce(pkg_propriedade_rural_distanc.distancia_propriedade_rural(c.id_propriedade_rural,",
        "                  c.codigo_empresa, 'T'), 0) +",
        "       coalesce(pkg_propriedade_rural_distanc.distancia_propriedade_rural(c.id_propriedade_rural,",
        "                  c.codigo_empresa, 'A'), 0) as km_frete,",
        "       to_char(c.id_entidade_acessor, 'FM00000000') as id_entidade_acessor,",
        "       to_char(c.id_entidade_proprietario, 'FM00000000') as id_entidade_proprietario,",
        "       to_char(c.id_propriedade_rural, 'FM00000000') as \"Id_Propriedade_Rural\",",
        "       to_char(c.sequencial_transportadora, 'FM00000000') as sequencial_transportadora,",
        // The codes the order screens show for the parties.
        "       a.codigo_entidade as codigo_assessor, p.codigo_entidade as codigo_pecuarista,",
        "       c.id_propriedade_rural as codigo_propriedade, t.codigo_transportadora,",
        "       a.nome as \"Nome_Assessor\", p.nome as \"Nome_pecuarista\", p.e_mail as e_mail_pecuarista,",
        "       p.fone, p.fax,",
        "       pr.descricao as descricao_propriedade_rural, pr.rg_inscricao as inscricao_produtor,",
        "       trim(coalesce(pr.endereco, '') || ' ' || coalesce(pr.numero, '')) as endereco,",
        "       pr.cep, ci.nome as descricao_cidade, ci.uf,",
        "       doc.numero as \"CPF_CNPJ\",",
        // The number as the screens show it, and its label by its kind.
        "       " + SqlDocumentoFormatado("doc.digitos") + " as documento,",
        "       " + SqlTipoDocumento("doc.digitos") + " || ':' as rotulo_documento,",
        "       case when c.peso_morto = 1 then 'Morto' else 'Vivo' end as \"TipoPeso\",",
        "       t.razao_social as razao_transportadora,",
        "       case when c.tipo_frete = 'C' then 'A Cargo do Comprador' else 'A Cargo do Produtor' end as \"TipoFrete\",",
        "       eg.descricao as descricao_especie, i.quantidade, i.peso_medio, i.valor_pauta, i.valor_arroba,",
        "       i.peso_medio * i.valor_arroba * i.quantidade as \"ValorItem\",",
        "       (select sum(x.peso_medio * x.valor_arroba * x.quantidade) from orbek_pec.item_ordem_compra_gado x",
        "         where x.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision) as valor_total,",
        "       sum(i.quantidade) over () as \"Quantidade_Cabecas\",",
        "       pa.aprovacao_ordem_compra,",
        "       pt.valor_base as valor_tabela_preco, pt.valor_margem_negociacao as valor_tabela_tolerancia,",
        "       poc.termo_de_aceite",
        "  from orbek_pec.ordem_compra_gado c",
        "  join orbek_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = c.id_ordem_compra_gado",
        "  join orbek_pec.especie_gado eg on eg.id_especie_gado = i.id_especie_gado",
        "  join orbek_ven.entidade p on p.id_entidade = c.id_entidade_proprietario",
        "  join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural",
        "  join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa",
        "  join orbek_pec.parametros pa on pa.codigo_empresa = c.codigo_empresa",
        "  left join orbek_ven.entidade a on a.id_entidade = c.id_entidade_acessor",
        "  left join orbek_ven.transportadora t on t.sequencial_transportadora = c.sequencial_transportadora",
        "  left join orbek_fin.cep ce on ce.cep = pr.cep",
        "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade",
        "  left join orbek_pec.pecuarista pc on pc.id_entidade = c.id_entidade_proprietario",
        "  left join orbek_pec.parametro_ordem_compra_gado poc on poc.codigo_empresa = c.codigo_empresa",
        "  left join orbek_pec.preco_originacao_item pt on pt.id_preco_originacao = c.id_preco_originacao",
        "                                              and pt.id_especie_gado = i.id_especie_gado",
        "  cross join lateral (select coalesce(pr.cnpj_propriedade,",
        "                               case when p.tipo_entidade = 'F'",
        "                                    then case when pc.possui_cnpj = 1 then pc.cnpj",
        "                                              else coalesce(pc.cpf_cnpj, p.cpf_cnpj) end",
        "                                    else coalesce(pc.cpf_cnpj, p.cpf_cnpj) end) as numero) doc0",
        "  cross join lateral (select regexp_replace(coalesce(doc0.numero, ''), '[^0-9]', '', 'g') as digitos,",
        "                             doc0.numero) doc",
        " where c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision",
        " order by c.id_ordem_compra_gado, i.id_item_ordem_compra_gado",
    });

    Q_RelatorioAdiantamento.setName("Q_RelatorioAdiantamento");
    // The advances of one order, by payment date. The inner join returns only those whose bank
    // code exists in orbek_fin.banco. "Deduzir" reads 'Não' only for 0; a null flag falls to the
    // else branch and reads 'Sim'.
    linhasRelatorio(Q_RelatorioAdiantamento, {
        "/*PRG# 3362*/",
        "select a.data_pagamento, a.tipo, a.favorecido, a.codigo_banco, b.nome_banco, a.agencia,",
        "       a.conta_corrente, a.valor,",
        "       case when a.deduz_acerto_final = 0 then 'Não' else 'Sim' end as \"Deduzir\"",
        "  from orbek_pec.adiantamento_compra_gado a",
        "  join orbek_fin.banco b on b.codigo_banco = a.codigo_banco",
        " where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision",
        " order by a.data_pagamento",
    });

    QNegociacaoEspecie.setName("QNegociacaoEspecie");
    // The heading text travels with the rows as label_precos_negociados, the same value on each. A
    // term of 30 gives 'Preços Negociados com Prazo Mínimo de 30 dias'; null or 0 gives plain
    // 'Preços Negociados'.
    linhasRelatorio(QNegociacaoEspecie, {
        "select p.id_preco_originacao_item_oc, p.valor_tabela, p.valor_negociado, t.unidade_compra,",
        "       t.valor_margem_negociacao, e.id_especie_gado, e.descricao,",
        "       case when coalesce(c.dias_prazo_negociado, 0) > 0",
        "            then 'Preços Negociados com Prazo Mínimo de ' || c.dias_prazo_negociado || ' dias'",
        "            else 'Preços Negociados' end as label_precos_negociados",
        "  from orbek_pec.preco_originacao_item_oc p",
        "  join orbek_pec.preco_originacao_item t on t.id_preco_originacao_item = p.id_preco_originacao_item",
        "  join orbek_pec.especie_gado e on e.id_especie_gado = t.id_especie_gado",
        "  join orbek_pec.ordem_compra_gado c on c.id_ordem_compra_gado = p.id_ordem_compra_gado",
        " where p.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision",
        " order by e.id_especie_gado",
    });

    Q_Forma_Pagamento.setName("Q_Forma_Pagamento");
    // Left joins keep an instalment even when its payment form or title kind is missing. Rows come
    // by the form's number of days, and those without one sort last under PostgreSQL's default for
    // nulls. The quoted, accented aliases are the field names the sub-report columns ask for.
    linhasRelatorio(Q_Forma_Pagamento, {
        "/*PRG# 3362*/",
        "select f.codigo_forma_pagamento as \"Código\", fp.descricao as \"Descrição\", f.data as \"Data\",",
        "       f.porcentagem as \"Percentual\", et.codigo_especie as especie_titulo,",
        "       coalesce(f.valor_parcela, 0) as valor_parcela, f.id_forma_pagamen_ordem_compra,",
        "       f.id_ordem_compra_gado, f.sequencial_especie_titulo, f.forma_pagamento, fp.dias,",
        "       f.caixa_disponivel",
        "  from orbek_pec.forma_pagamento_ordem_compra f",
        "  left join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento",
        "  left join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = f.sequencial_especie_titulo",
        " where f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision",
        " order by fp.dias, f.data, f.id_forma_pagamen_ordem_compra",
    });

    // These adapters must exist before the layout calls below, which take their raw pointers for
    // the nested reports. Each stays bound to its query object, so closing and reopening the query
    // needs no new layout.
    linhasAdiantamento_ = std::make_unique<report::DataSetRows>(Q_RelatorioAdiantamento);
    linhasNegociacao_ = std::make_unique<report::DataSetRows>(QNegociacaoEspecie);
    linhasFormaPagamento_ = std::make_unique<report::DataSetRows>(Q_Forma_Pagamento);

    montaRelatorio1();
    montaAnexo();
}

TOrdemCompraDocumentos::~TOrdemCompraDocumentos() = default;

// Lays out the party and order data from top to bottom with y as a running cursor in millimetres.
// A new row goes in by adding its items and advancing y; what follows, including the band height,
// moves with it.
void TOrdemCompraDocumentos::montaCabecalhoGrupo(report::Band& b, bool anexo) {
    // A4 is 210 mm wide, and two margins of 6.35 mm leave 197.3, rounded down here.
    const double w = 197;
    // Labels, then the party's code and its name; the labels are wide enough for the longest.
    const double rot = 25, cod = 26, nome = 43;
    double y = 1;
    rotulo(b, t("Emissão:"), 0, y, rot);
    campoRelatorio(b, QStringLiteral("DATA_EMISSAO"), cod, y, 25);
    y += 5;
    rotulo(b, t("Assessor:"), 0, y, rot);
    campoRelatorio(b, QStringLiteral("CODIGO_ASSESSOR"), cod, y, 16);
    campoRelatorio(b, QStringLiteral("Nome_Assessor"), nome, y, 75);
    y += 5;
    rotulo(b, t("Pecuarista:"), 0, y, rot);
    campoRelatorio(b, QStringLiteral("CODIGO_PECUARISTA"), cod, y, 16);
    campoRelatorio(b, QStringLiteral("Nome_pecuarista"), nome, y, 75);
    // The caption is itself a field because the query decides the kind of document; it is made
    // bold by hand to look like the fixed labels around it.
    campoRelatorio(b, QStringLiteral("ROTULO_DOCUMENTO"), 120, y, 12).font.setBold(true);
    campoRelatorio(b, QStringLiteral("DOCUMENTO"), 132, y, 45);
    y += 5;
    rotulo(b, t("Propriedade:"), 0, y, rot);
    campoRelatorio(b, QStringLiteral("CODIGO_PROPRIEDADE"), cod, y, 16);
    campoRelatorio(b, QStringLiteral("DESCRICAO_PROPRIEDADE_RURAL"), nome, y, 75);
    rotulo(b, t("I.E.:"), 120, y, 12);
    campoRelatorio(b, QStringLiteral("INSCRICAO_PRODUTOR"), 132, y, 45);
    y += 5;
    rotulo(b, t("Endereço:"), 0, y, rot);
    campoRelatorio(b, QStringLiteral("ENDERECO"), cod, y, 92);
    rotulo(b, t("Cep:"), 120, y, 12);
    campoRelatorio(b, QStringLiteral("CEP"), 132, y, 25);
    y += 5;
    rotulo(b, t("Cidade:"), 0, y, rot);
    campoRelatorio(b, QStringLiteral("DESCRICAO_CIDADE"), cod, y, 62);
    campoRelatorio(b, QStringLiteral("UF"), 90, y, 10);
    rotulo(b, t("Fone:"), 120, y, 12);
    campoRelatorio(b, QStringLiteral("FONE"), 132, y, 30);
    rotulo(b, t("Fax:"), 162, y, 8);
    campoRelatorio(b, QStringLiteral("FAX"), 170, y, 27);
    y += 5;
    rotulo(b, t("Transportadora:"), 0, y, rot);
    campoRelatorio(b, QStringLiteral("CODIGO_TRANSPORTADORA"), cod, y, 16);
    campoRelatorio(b, QStringLiteral("RAZAO_TRANSPORTADORA"), nome, y, 75);
    rotulo(b, t("Qtde. Veículos:"), 120, y, 26);
    campoRelatorio(b, QStringLiteral("QUANTIDADE_CAMINHAO"), 147, y, 15);
    y += 5;
    rotulo(b, t("Frete:"), 0, y, rot);
    campoRelatorio(b, QStringLiteral("TipoFrete"), cod, y, 50);
    rotulo(b, t("KM Total:"), 120, y, 18);
    campoRelatorio(b, QStringLiteral("KM_FRETE"), 138, y, 25, kMoeda);
    y += 6;
    // The two boxes share the width with a 2 mm gap: the first spans 0 to 97.5 and the second 99.5
    // to 197.
    caixaTexto(b, QStringLiteral("ppMemoObservacao"), t("Observações Gerais"), QStringLiteral("OBSERVACAO"), 0, y,
               w / 2 - 1, 18);
    caixaTexto(b, QStringLiteral("ppMemoObservacaoRecebimento"), t("Observações Recebimento"),
               QStringLiteral("OBSERVACAO_RECEBIMENTO"), w / 2 + 1, y, w / 2 - 1, 18);
    y += 19;
    // The box takes 18 mm plus a 1 mm gap in the fixed layout. The annex's before-print hook only
    // switches its visibility, and the positions computed below are not recalculated when it is
    // hidden.
    if (anexo) {
        caixaTexto(b, QStringLiteral("ppMemoJustificativa"),
                   t("Justificativa Negociação Acima da Tolerância da Tabela de Preços"),
                   QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"), 0, y, w, 18);
        y += 19;
    }
    // These offsets are paired by hand with the detail fields placed in montaRelatorio1 and
    // montaAnexo: "Média de Peso" at 75 in the annex stands over PESO_MEDIO at 75. Moving a column
    // means changing both places.
    const std::vector<std::pair<const char*, double>> titulos =
        anexo ? std::vector<std::pair<const char*, double>>{{"Espécie do Gado", 0},   {"Quantidade", 50},
                                                             {"Média de Peso", 75},    {"Valor Unitário", 100},
                                                             {"Valor Item", 125},      {"Valor Tabela", 152},
                                                             {"Tolerância", 177}}
              : std::vector<std::pair<const char*, double>>{{"Espécie do Gado", 0}, {"Quantidade", 60},
                                                             {"Média de Peso", 88},  {"Valor Pauta", 116},
                                                             {"Valor Arroba", 144},  {"Valor Item", 170}};
    for (const auto& [titulo, x] : titulos) rotulo(b, t(titulo), x, y, 27);
    y += 5;
    b.add<report::Line>().setGeometry(0, y, w, 0);
    // The height follows the cursor: the item titles start at y = 61 in the order and 80 in the
    // annex, which gives bands of 67 and 86 mm.
    b.height = y + 1;
}

// Prints the order's totals and the nested tables. The order document gets the advances only; the
// annex also gets negotiated prices and payment forms.
void TOrdemCompraDocumentos::montaRodapeGrupo(report::Band& b, bool anexo) {
    const double w = 197;
    b.add<report::Line>().setGeometry(0, 0.5, w, 0);
    rotulo(b, QStringLiteral("Totais"), 0, 1.5, 30);
    // Both totals come ready from the query and are printed as plain fields, so they cover the
    // whole order without the report adding anything up.
    campoRelatorio(b, QStringLiteral("Quantidade_Cabecas"), anexo ? 50 : 60, 1.5, 24, QStringLiteral("#,##0"));
    campoRelatorio(b, QStringLiteral("VALOR_TOTAL"), anexo ? 120 : 165, 1.5, 30, kMoeda, report::HAlign::Right);
    double y = 8;
    auto& adiantamento = subRelatorio(b, anexo ? QStringLiteral("ppSubReportAdiantamentoAnexo")
                                               : QStringLiteral("ppSubReportAdiantamento"),
                                      y, w, linhasAdiantamento_.get(), QStringLiteral("Adiantamentos"));
    colunasSub(adiantamento.report(), {{"Data", "DATA_PAGAMENTO", 0, 20, "", false},
                                       {"Tipo", "TIPO", 21, 22, "", false},
                                       {"Favorecido", "FAVORECIDO", 44, 55, "", false},
                                       {"Banco", "CODIGO_BANCO", 100, 12, "", false},
                                       {"Agência", "AGENCIA", 113, 18, "", false},
                                       {"Conta Corrente", "CONTA_CORRENTE", 132, 30, "", false},
                                       {"Valor", "VALOR", 163, 34, "#,##0.00", true}});
    // The advances' total is summed by the report itself over VALOR, and it uses the position and
    // width of the "Valor" column so the figures line up.
    report::Band& soma = adiantamento.report().summary;
    soma.height = 5;
    rotulo(soma, QStringLiteral("Total Adiantamento"), 100, 0.5, 40);
    auto& total = soma.add<report::Calc>(QStringLiteral("ppDBCalcAdiantamento"));
    total.field = QStringLiteral("VALOR");
    total.displayFormat = kMoeda;
    total.align = report::HAlign::Right;
    total.setGeometry(163, 0.5, 34, 4.5);
    // Only the order document's advances block is remembered, so that antesRodapeGrupo can hide it
    // when there are none. The annex leaves the pointer alone and its own block stays visible even
    // when empty.
    if (!anexo) {
        subAdiantamento1_ = &adiantamento;
        b.height = y + 6;
        return;
    }
    // Nested tables are stacked 6 mm apart, each created 5 mm high: they start at 8, 14 and 20,
    // and the annex footer ends at 26.
    y += 6;
    auto& negociacao = subRelatorio(b, QStringLiteral("ppSubReportNegociacao"), y, w, linhasNegociacao_.get(),
                                    t("Preços Negociados"));
    // The heading names the negotiated minimum term when there is one.
    negociacao.report().titleBand.items().front()->visible = false;
    // The data field takes the place of the fixed title just hidden, since the text depends on the
    // order's negotiated term.
    campoRelatorio(negociacao.report().titleBand, QStringLiteral("LABEL_PRECOS_NEGOCIADOS"), 0, 0.5, w).font.setBold(true);
    colunasSub(negociacao.report(), {{"Espécie", "ID_ESPECIE_GADO", 0, 20, "", false},
                                     {"Descrição", "DESCRICAO", 21, 70, "", false},
                                     {"Valor Tabela", "VALOR_TABELA", 92, 35, "#,##0.00", true},
                                     {"Valor Negociado", "VALOR_NEGOCIADO", 128, 35, "#,##0.00", true},
                                     {"Tolerância", "VALOR_MARGEM_NEGOCIACAO", 164, 33, "#,##0.00", true}});
    y += 6;
    auto& pagamento = subRelatorio(b, QStringLiteral("ppSubReportFormaPagamento"), y, w,
                                   linhasFormaPagamento_.get(), QStringLiteral("Formas de Pagamento"));
    // "Código", "Descrição", "Data" and "Percentual" are the quoted aliases of Q_Forma_Pagamento,
    // not table columns; accents included, they must match the SQL.
    colunasSub(pagamento.report(), {{"Código", "Código", 0, 15, "", false},
                                    {"Descrição", "Descrição", 16, 60, "", false},
                                    {"Espécie", "ESPECIE_TITULO", 77, 20, "", false},
                                    {"Vencimento Prev.", "Data", 98, 30, "", false},
                                    {"Valor Parcela", "VALOR_PARCELA", 129, 35, "#,##0.00", true},
                                    {"Percentual", "Percentual", 165, 32, "0.00 %", true}});
    b.height = y + 6;
}

// Advances of the order being printed (both documents); the order document shows the block only
// when there is one.
void TOrdemCompraDocumentos::antesRodapeGrupo(report::Band&) {
    // The parameter is changed with the query closed, and the reopening makes the nested table
    // follow the order whose footer is about to print. Because of this the order document needs
    // only AbreRelatorio beforehand; the annex's other two tables are not reopened here and rely
    // on AbreConsultas.
    Q_RelatorioAdiantamento.Close();
    // Without a current row the id falls back to 0 instead of reading a field from an empty set.
    Q_RelatorioAdiantamento.ParamByName("ID_ORDEM_COMPRA_GADO")
        .setAsFloat(Q_Relatorio.Active() && !Q_Relatorio.IsEmpty() ? Q_Relatorio["ID_ORDEM_COMPRA_GADO"].asFloat() : 0);
    Q_RelatorioAdiantamento.Open();
    // The pointer stays null until the order document's footer has been laid out. The decision
    // needs the query just opened, so it cannot move above Open().
    if (subAdiantamento1_) subAdiantamento1_->visible = !Q_RelatorioAdiantamento.IsEmpty();
}

// Lays out the order document once, at construction. Values that depend on the order are left to
// data fields and before-print hooks, because no query is open yet.
void TOrdemCompraDocumentos::montaRelatorio1() {
    report::Report& r = ppReport1;
    preparaPagina(r, QStringLiteral("Ordem de Compra"));
    const double w = r.page.bodyWidth();
    // The logo is fetched when the document is first printed, not when the object is built, so
    // merely creating the documents does not load it.
    r.beforePrint = [this](report::Report&) { CarregaLogotipo(); };

    report::Band& h = r.pageHeader;
    h.height = 30;
    h.add<report::Image>(QStringLiteral("ppImage1")).setGeometry(0, 0, 35, 20);
    auto& nome = campoRelatorio(h, QStringLiteral("RAZAO_SOCIAL"), 38, 0, 110);
    nome.font.setBold(true);
    nome.font.setPointSizeF(11);
    nome.height = 6;
    rotulo(h, t("Endereço:"), 38, 7, 18);
    campoRelatorio(h, QStringLiteral("EnderecoEmpresa"), 56, 7, 90);
    rotulo(h, t("Município:"), 38, 12, 18);
    campoRelatorio(h, QStringLiteral("cidadeEmpresa"), 56, 12, 90);
    rotulo(h, t("Fone/Fax:"), 38, 17, 18);
    campoRelatorio(h, QStringLiteral("FoneFax"), 56, 17, 90);
    rotulo(h, t("CNPJ / I.E."), 38, 22, 18);
    campoRelatorio(h, QStringLiteral("CNPJ_INSCRICAO"), 56, 22, 90);
    auto& titulo = rotulo(h, QStringLiteral("Ordem de Compra"), 148, 7, w - 148);
    titulo.name = QStringLiteral("ppLabelTitulo");
    titulo.font.setPointSizeF(12);
    titulo.height = 7;
    titulo.align = report::HAlign::Right;
    h.add<report::Line>().setGeometry(0, 28.5, w, 0);
    // Title with the order being printed.
    h.beforePrint = [this, &titulo](report::Band&) {
        // The caption is rebuilt from the fixed text at each header, so the number is not appended
        // twice: order 1234 reads "Ordem de Compra 1234" on page after page. With no row the bare
        // title remains.
        titulo.caption = QStringLiteral("Ordem de Compra ");
        if (Q_Relatorio.Active() && !Q_Relatorio.IsEmpty())
            titulo.caption += QString::fromStdString(Q_Relatorio["ID_ORDEM_COMPRA_GADO"].asString());
    };

    report::Group& g = *r.groups().front();
    montaCabecalhoGrupo(g.header, false);
    report::Band& d = r.detail;
    d.height = 4.5;
    campoRelatorio(d, QStringLiteral("DESCRICAO_ESPECIE"), 0, 0, 58);
    campoRelatorio(d, QStringLiteral("QUANTIDADE"), 60, 0, 26, QStringLiteral("#,##0"));
    campoRelatorio(d, QStringLiteral("PESO_MEDIO"), 88, 0, 26, kMoeda);
    campoRelatorio(d, QStringLiteral("VALOR_PAUTA"), 116, 0, 26, kMoeda);
    campoRelatorio(d, QStringLiteral("VALOR_ARROBA"), 144, 0, 24, kMoeda);
    // Ends at 195 mm, the same right edge as VALOR_TOTAL in the group footer (165 + 30), so the
    // item values stand above their total.
    campoRelatorio(d, QStringLiteral("ValorItem"), 165, 0, 30, kMoeda, report::HAlign::Right);
    montaRodapeGrupo(g.footer, false);
    g.footer.beforePrint = [this](report::Band& b) { antesRodapeGrupo(b); };

    // The company's acceptance term closes the document. The memo may stretch beyond its 16 mm, as
    // the length of the text is not known here.
    r.summary.height = 20;
    auto& termo = r.summary.add<report::Memo>(QStringLiteral("ppMemoTermoAceite"));
    termo.field = QStringLiteral("TERMO_DE_ACEITE");
    termo.wordWrap = true;
    termo.stretch = true;
    termo.setGeometry(0, 2, w, 16);
    rodapePagina(r, true);
}

// The annex compares what was negotiated with the price table, so it drops "Valor Pauta" and adds
// the table value and the tolerance to each item.
void TOrdemCompraDocumentos::montaAnexo() {
    report::Report& r = ppReportAnexo;
    preparaPagina(r, QStringLiteral("Ordem de Compra"));
    const double w = r.page.bodyWidth();

    report::Band& h = r.pageHeader;
    h.height = 14;
    h.add<report::Image>(QStringLiteral("ppImageAnexo")).setGeometry(0, 0, 30, 12);
    auto& titulo = rotulo(h, t("Ordem de Compra Nº"), 100, 3, 45);
    titulo.font.setPointSizeF(12);
    titulo.height = 7;
    // A data field is enough for the number here, so this header needs no hook like the one in the
    // order document.
    auto& numero = campoRelatorio(h, QStringLiteral("ID_ORDEM_COMPRA_GADO"), 146, 3, 40);
    numero.font.setPointSizeF(12);
    numero.font.setBold(true);
    numero.height = 7;
    h.add<report::Line>().setGeometry(0, 12.5, w, 0);

    report::Group& g = *r.groups().front();
    montaCabecalhoGrupo(g.header, true);
    // The justification box shows only when the order has one.
    g.header.beforePrint = [this](report::Band& b) {
        // The test reads the current row as each group header is about to print, so visibility is
        // set both ways and does not carry over from a previous order.
        const bool tem = Q_Relatorio.Active() && !Q_Relatorio.IsEmpty() &&
                         !Q_Relatorio["JUSTIFICATIVA_ACIMA_TABELA"].isNull();
        // These are the names caixaTexto derives from "ppMemoJustificativa". A name that is not
        // found is skipped silently, and that piece would then stay visible.
        for (const char* nome : {"ppMemoJustificativa", "ppMemoJustificativaTitulo", "ppMemoJustificativaMoldura"})
            if (report::Item* i = b.find(QString::fromLatin1(nome))) i->visible = tem;
    };
    report::Band& d = r.detail;
    d.height = 4.5;
    campoRelatorio(d, QStringLiteral("DESCRICAO_ESPECIE"), 0, 0, 48);
    campoRelatorio(d, QStringLiteral("QUANTIDADE"), 50, 0, 24, QStringLiteral("#,##0"));
    campoRelatorio(d, QStringLiteral("PESO_MEDIO"), 75, 0, 24, kMoeda);
    campoRelatorio(d, QStringLiteral("VALOR_ARROBA"), 100, 0, 24, kMoeda);
    campoRelatorio(d, QStringLiteral("ValorItem"), 125, 0, 26, kMoeda);
    // Both price table columns come from a left join on the order's price table and the item's
    // species, so they are null for an item without a match.
    campoRelatorio(d, QStringLiteral("VALOR_TABELA_PRECO"), 152, 0, 24, kMoeda);
    campoRelatorio(d, QStringLiteral("VALOR_TABELA_TOLERANCIA"), 177, 0, 20, kMoeda);
    montaRodapeGrupo(g.footer, true);
    g.footer.beforePrint = [this](report::Band& b) { antesRodapeGrupo(b); };
    rodapePagina(r, false);
}

// Loads the logo at most once per object, though beforePrint calls it on each print.
void TOrdemCompraDocumentos::CarregaLogotipo() {
    if (logotipoCarregado_) return;
    // Set before the attempt, so a missing or unreadable logo is not tried again on later prints;
    // a new attempt takes a new object.
    logotipoCarregado_ = true;
    auto* imagem = ppReport1.find<report::Image>(QStringLiteral("ppImage1"));
    if (!imagem || !imagem->visible) return;
    try {
        if (const auto logo = LogotipoEmpresa()) imagem->image = *logo;
    } catch (...) {
        // A logo that cannot be read leaves the document without it.
    }
}

// Closes first so that the new id takes effect on Open. This leaves the three nested queries as
// they were.
void TOrdemCompraDocumentos::AbreRelatorio(double IdOrdemCompraGado) {
    Q_Relatorio.Close();
    Q_Relatorio.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompraGado);
    Q_Relatorio.Open();
}

// Opens the main query and the three nested ones for the same order, which is what the annex
// needs. An id with no order simply leaves them empty.
void TOrdemCompraDocumentos::AbreConsultas(double IdOrdemCompraGado) {
    AbreRelatorio(IdOrdemCompraGado);
    for (db::Query* q : {&Q_RelatorioAdiantamento, &QNegociacaoEspecie, &Q_Forma_Pagamento}) {
        q->Close();
        q->ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompraGado);
        q->Open();
    }
    // The format belongs to the field object, so it is applied after opening. It serves other
    // readers of the query; the sub-report column carries its own format.
    if (db::Field* f = Q_Forma_Pagamento.FindField("Percentual")) f->setDisplayFormat("0.00 %");
}

// The layouts and row adapters survive this, so AbreConsultas can start another order. The hooks
// test Active() first and therefore cope with a closed main query.
void TOrdemCompraDocumentos::FechaConsultas() {
    for (db::Query* q : {&Q_Relatorio, &Q_RelatorioAdiantamento, &QNegociacaoEspecie, &Q_Forma_Pagamento}) q->Close();
}

// Expects Q_Relatorio to be open on the wanted order. It returns the absolute path of the file, or
// nothing when there are no pages, and reports a file that cannot be created or put in place as a
// ReportError naming the requested path.
std::optional<QString> TOrdemCompraDocumentos::GravaPdf(report::Report& Relatorio, const QString& Caminho) {
    const auto documento = report::generateOver(Relatorio, Q_Relatorio);
    // Checked before any file is created, so an empty order leaves no temporary file behind and an
    // existing PDF at the destination is not touched.
    if (!documento || documento->pageCount() == 0) return std::nullopt;
    const QFileInfo destino(Caminho);
    // Written whole into a new file of the private temporary folder, then put in place at once.
    QString temporario;
    try {
        // The helper's own exception is replaced by one naming the destination, the path the user
        // asked for, instead of a temporary name.
        temporario = QString::fromStdString(CriaArquivoTemporario(".orbek_pdf_"));
    } catch (const std::exception&) {
        throw report::ReportError(t("Não foi possível gravar o arquivo ") + Caminho + QLatin1Char('.'));
    }
    try {
        report::writePdf(*documento, temporario);
    } catch (...) {
        // The half-written file is removed before the original error goes on to the caller
        // unchanged.
        QFile::remove(temporario);
        throw;
    }
    std::error_code erro;
    // The overload with an error code reports failure without throwing, which lets the temporary
    // file be removed first. A rename does not copy between file systems, so the temporary folder
    // and the destination must share one; otherwise the call fails and ends in the error below.
    std::filesystem::rename(temporario.toStdString(), destino.absoluteFilePath().toStdString(), erro);
    if (erro) {
        QFile::remove(temporario);
        throw report::ReportError(t("Não foi possível gravar o arquivo ") + Caminho + QLatin1Char('.'));
    }
    return destino.absoluteFilePath();
}

// Gives each list its own single set of documents, built on first use. The list becomes the
// QObject parent and deletes it, so callers must not delete the object or keep the reference after
// the list is gone.
TOrdemCompraDocumentos& DocumentosOrdemCompra(TF_OrdemCompra& Lista) {
    // Restricted to direct children so that a set belonging to a form nested inside this list is
    // not picked up by mistake.
    if (auto* d = Lista.findChild<TOrdemCompraDocumentos*>(QStringLiteral("DocumentosOrdemCompra"),
                                                           Qt::FindDirectChildrenOnly))
        return *d;
    return *new TOrdemCompraDocumentos(&Lista);
}

} // namespace orbek
