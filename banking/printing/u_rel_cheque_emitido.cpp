/*
 * Prints the list of issued cheques, grouped by supplier with subtotals and a total, on top of the
 * header inherited from TF_Relatorio_Default. The constructor extends that header, lays out group,
 * detail and summary, and sets the SQL. AbreRelacao must open the query before Gera or Visualiza,
 * which write the bank's name into the header and run the report over the rows. TamanhoFonte may
 * be called in between to change the text size.
 */
#include "banking/printing/u_rel_cheque_emitido.h"

#include "platform/report/dataset_rows.h"
#include "platform/report/page_setup.h"

namespace orbek {

namespace {

constexpr const char* kMascaraValor = "###,###,##0.00";

// The measures come as left, top, width, in the order setGeometry takes them.
report::Label& rotuloRelacao(report::Band& b, const QString& texto, double left, double top, double width) {
    auto& l = b.add<report::Label>();
    l.caption = texto;
    l.setGeometry(left, top, width, 4.2);
    return l;
}

// Fields are placed at the top of their band; a caller that needs another position sets top on the
// returned item, as the group header does.
report::DataField& campoRelacao(report::Band& b, const char* campo, double left, double width,
                                report::HAlign alinhamento = report::HAlign::Left) {
    auto& d = b.add<report::DataField>(QString::fromLatin1(campo));
    d.field = QString::fromLatin1(campo);
    d.align = alinhamento;
    d.setGeometry(left, 0, width, 4.2);
    return d;
}

// With a group the sum starts again for each group; with null it runs over the whole report. Both
// rule and sum end at 195.3 mm (165.0 + 30.3 and 160.0 + 35.3), the right edge of the VALOR
// column.
report::Calc& somaRelacao(report::Band& b, const report::Group* grupo) {
    b.add<report::Line>().setGeometry(165.0, 0.5, 30.3, 0);
    auto& c = b.add<report::Calc>();
    c.function = report::Calc::Sum;
    c.field = QStringLiteral("VALOR");
    c.displayFormat = QString::fromLatin1(kMascaraValor);
    c.resetGroup = grupo;
    c.align = report::HAlign::Right;
    c.setGeometry(160.0, 1.2, 35.3, 4.2);
    return c;
}

} // namespace

TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido() {
    title = QStringLiteral("Relação Cheques Emitidos");
    QRLabel1->caption = title;
    page = report::PageSetup::letter();
    page.margins = QMarginsF(10, 10, 10, 10);
    // Read after paper and margins are set, since it depends on both. Letter is 215.9 mm wide, so
    // margins of 10 mm leave 195.9 mm.
    const double largura = page.bodyWidth();
    QRLabel1->width = largura - QRImage1->width - 2;
    QRShape1->width = largura;
    pageFooter.visible = false;
    printHeaderOnFirstPage = true;

    // Under the base header: the bank, the column captions and a rule.
    const double topo = pageHeader.height + 1;
    // topo was taken from the inherited header's height before that height grows at the end of
    // this block, so the new items fall below the inherited ones.
    QRLabel2 = &rotuloRelacao(pageHeader, QStringLiteral("Banco: "), 0, topo, largura);
    QRLabel2->name = QStringLiteral("QRLabel2");
    const struct {
        const char* texto;
        double left, width;
    } colunas[] = {{"Cta. Contabil", 0.3, 17}, {"No. Título", 18.0, 21}, {"No. Tit. Banco", 39.2, 30},
                   {"Data", 69.6, 21},        {"Cheque", 91.5, 19},    {"Favorecido", 110.9, 70}};
    for (const auto& c : colunas) rotuloRelacao(pageHeader, QString::fromUtf8(c.texto), c.left, topo + 6, c.width);
    auto& valor = rotuloRelacao(pageHeader, QStringLiteral("Valor"), 175.0, topo + 6, 20.3);
    valor.align = report::HAlign::Right;
    pageHeader.add<report::Line>().setGeometry(0, topo + 11, largura, 0);
    // The band must grow to hold the rule drawn at topo + 11.
    pageHeader.height = topo + 12;

    // A group ends when the code changes from one row to the next, so it relies on the query's
    // ORDER BY of date, supplier and document. A supplier paid on two dates can therefore have two
    // groups. Cheques that pay no title carry code 0 and share a group within a date.
    QRGroup1 = &addGroup(QStringLiteral("CODIGO_FORNECEDOR"));
    report::Band& cabecalhoGrupo = QRGroup1->header;
    cabecalhoGrupo.height = 5;
    rotuloRelacao(cabecalhoGrupo, QStringLiteral("Fornecedor"), 0.5, 0.5, 17).font.setItalic(true);
    auto& fornecedor = campoRelacao(cabecalhoGrupo, "RAZAO_SOCIAL_FORNECEDOR", 18.0, 150);
    fornecedor.top = 0.5;
    fornecedor.font.setItalic(true);

    detail.height = 4.5;
    campoRelacao(detail, "CODIGO_CONTA_CONTABIL", 0.0, 16.2, report::HAlign::Right);
    campoRelacao(detail, "NUMERO_TITULO", 17.7, 21);
    campoRelacao(detail, "NUMERO_TITULO_BANCO", 38.9, 30);
    campoRelacao(detail, "DATA", 69.6, 21).displayFormat = QStringLiteral("dd/mm/yyyy");
    campoRelacao(detail, "DOCUMENTO", 91.0, 19);
    campoRelacao(detail, "NOMINAL", 110.1, 55);
    // 165.3 + 30.0 = 195.3 mm, the edge the caption "Valor" and the sums also end at.
    campoRelacao(detail, "VALOR", 165.3, 30.0, report::HAlign::Right).displayFormat = QString::fromLatin1(kMascaraValor);

    QRGroup1->footer.height = 7;
    QRExpr1 = &somaRelacao(QRGroup1->footer, QRGroup1);
    QRExpr1->font.setItalic(true);
    summary.height = 7;
    QRExpr2 = &somaRelacao(summary, nullptr);
    QRExpr2->font.setBold(true);

    // Payments of the listed movements with their titles, then the listed movements that pay no
    // title, one line each with the payee.
    Q_Relatorio.SQL().setText(
        "select m.documento, case when coalesce(t.codigo_cliente, 0) <> 0 then c.codigo_conta_contabil\n"
        "                         else f.codigo_conta_contabil end as codigo_conta_contabil,\n"
        "       case when coalesce(t.codigo_fornecedor, 0) <> 0 then f.razao_social\n"
        "            else c.nome_cliente end as razao_social_fornecedor,\n"
        "       coalesce(nullif(t.codigo_fornecedor, 0), t.codigo_cliente) as codigo_fornecedor,\n"
        "       m.nominal, p.valor_liquido as valor, t.sequencial_titulo_pagar, t.numero_titulo,\n"
        "       t.numero_titulo_banco, t.data_vencimento, m.data\n"
        "  from orbek_fin.movimento_bancario m\n"
        "  join orbek_fin.pagamento_titulo p on p.id_movimento_bancario = m.id_movimento_bancario\n"
        "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = p.sequencial_titulo_pagar\n"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor\n"
        "  left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente\n"
        " where m.sequencial_movimento_bancario = any (string_to_array(:movimentos, ',')::double precision[])\n"
        "union all\n"
        "select m.documento, 0, m.nominal, 0, m.nominal, m.valor, 0, '', '', null, m.data\n"
        "  from orbek_fin.movimento_bancario m\n"
        " where m.sequencial_movimento_bancario = any (string_to_array(:movimentos, ',')::double precision[])\n"
        "   and not exists (select 1 from orbek_fin.pagamento_titulo p\n"
        "                    where p.id_movimento_bancario = m.id_movimento_bancario\n"
        "                      and p.sequencial_titulo_pagar > 0)\n"
        " order by 11, 4, 1");
}

TF_Rel_Cheque_Emitido::~TF_Rel_Cheque_Emitido() = default;

// The same list, for example "101,205", feeds both halves of the SELECT, so a movement comes
// either with its titles or as a single line with its payee.
void TF_Rel_Cheque_Emitido::AbreRelacao(const QString& Movimentos) {
    Q_Relatorio.Close();
    Q_Relatorio.ParamByName("movimentos").setAsString(Movimentos.toStdString());
    Q_Relatorio.Open();
}

// The title QRLabel1 keeps its size, and items that are not texts, such as rules, are passed over.
// Item heights stay as they are, so a larger size has to fit 4.2 mm.
void TF_Rel_Cheque_Emitido::TamanhoFonte(double Pontos) {
    for (report::Band* b : bands())
        for (const auto& item : b->items())
            if (auto* t = dynamic_cast<report::TextItem*>(item.get()); t && t != QRLabel1) t->font.setPointSizeF(Pontos);
}

// Uses the query as AbreRelacao left it and does not open it again.
std::shared_ptr<report::Document> TF_Rel_Cheque_Emitido::Gera(const QString& NomeBanco) {
    QRLabel2->caption = QStringLiteral("Banco: ") + NomeBanco;
    return report::generateOver(*this, Q_Relatorio);
}

// Sets the caption itself because Preview does not go through Gera.
void TF_Rel_Cheque_Emitido::Visualiza(const QString& NomeBanco) {
    QRLabel2->caption = QStringLiteral("Banco: ") + NomeBanco;
    Preview(Q_Relatorio);
}

} // namespace orbek
