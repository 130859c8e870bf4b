/*
 * Lays out the receivables listing in the constructor and lets the caller fill in the variable
 * parts before the report is generated. One column table drives the captions, the detail fields
 * and the totals, so the three stay aligned. The setters find their controls by the names given in
 * the constructor and dereference them without a test, so a name has to change in both places. The
 * rows come from the dataset passed to the generator.
 */
#include "receivables/u_titulo_receber_relatorio.h"

#include "platform/report/items.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {

using report::HAlign;

struct ColunaListagemReceber {
    const char* titulo;
    // Name of a column in the list's dataset; it also forms the names of the detail field and of
    // the sum.
    const char* campo;
    double esquerda, largura;
    bool direita;
    const char* formato;
};
// Columns leave a gap of 1 between them: the first runs from 0 to 7 and the second starts at 8.
// The last ends at 174 + 23 = 197, just inside the 197.3 that two margins of 6.35 leave on a page
// 210 wide.
const ColunaListagemReceber kColunasListagemReceber[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 7, true, ""},
    {"Chave", "CHAVE", 8, 12, true, "0"},
    {"Esp.", "CODIGO_ESPECIE", 21, 8, false, ""},
    {"Número", "NUMERO_TITULO", 30, 22, false, ""},
    {"Favorecido", "DESCRICAO_TITULO", 53, 46, false, ""},
    {"Emissão", "DATA_EMISSAO", 100, 15, true, "dd/mm/yyyy"},
    {"Vencimento", "DATA_VENCIMENTO", 116, 15, true, "dd/mm/yyyy"},
    {"Vr. Original", "VALOR", 132, 20, true, "##,##0.00"},
    {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 153, 20, true, "##,##0.00"},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 174, 23, true, "##,##0.00"},
};

QFont fonteListagemReceber(double pt, bool negrito = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(negrito);
    return f;
}

// The returned label belongs to the band; callers use the reference only to adjust it further.
report::Label& rotuloListagemReceber(report::Band& b, const QString& nome, const QString& texto, QRectF r, double pt,
                                     bool negrito = false, HAlign a = HAlign::Left) {
    auto& x = b.add<report::Label>(nome);
    x.caption = texto;
    x.setGeometry(r.left(), r.top(), r.width(), r.height());
    x.font = fonteListagemReceber(pt, negrito);
    x.align = a;
    return x;
}

// The name is empty because nothing looks the line up later.
void linhaListagemReceber(report::Band& b, double topo) {
    b.add<report::Line>(QString()).setGeometry(0, topo, 197, 0.3);
}

} // namespace

TRelatorioTituloReceber::TRelatorioTituloReceber() {
    // Set before the header is built, since the heading label takes its caption from it.
    title = ui::u("Listagem de Títulos a Receber");
    page = report::PageSetup::a4();
    page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);

    report::Band& h = pageHeader;
    h.height = 35;
    h.add<report::Image>(QStringLiteral("ppImage1")).setGeometry(2, 2, 43, 15);
    rotuloListagemReceber(h, QStringLiteral("ppTitulo"), title, {120, 4, 77, 7}, 14, true);
    linhaListagemReceber(h, 17.5);
    const char* marcas[] = {"Abertos", "Liquidados", "Vencidos"};
    // Each situation takes a box and a caption, 19 further right per step: the boxes start at 140,
    // 159 and 178. The box is an empty framed label that Marcas fills, and the order here must
    // match the order of its arguments.
    for (int i = 0; i < 3; ++i) {
        auto& m = rotuloListagemReceber(h, QStringLiteral("ppMarca%1").arg(i + 1), QString(), {140.0 + 19 * i, 18.8, 3.5, 3.5}, 7,
                                        true, HAlign::Center);
        m.frame.left = m.frame.top = m.frame.right = m.frame.bottom = true;
        rotuloListagemReceber(h, QStringLiteral("ppRotuloMarca%1").arg(i + 1), ui::u(marcas[i]), {144.5 + 19 * i, 18.8, 14, 4}, 8);
    }
    rotuloListagemReceber(h, QStringLiteral("ppLabelEmpresa"), ui::u("Empresa:"), {1.3, 23.5, 13, 4}, 8, true);
    rotuloListagemReceber(h, QStringLiteral("ppEmpresa"), QString(), {15.3, 23.5, 110, 4}, 8);
    linhaListagemReceber(h, 29);
    int n = 0;
    for (const ColunaListagemReceber& c : kColunasListagemReceber)
        rotuloListagemReceber(h, QStringLiteral("ppTituloColuna%1").arg(++n), ui::u(c.titulo), {c.esquerda, 30.2, c.largura, 4}, 8,
                              false, c.direita ? HAlign::Right : HAlign::Left);
    linhaListagemReceber(h, 34.6);

    detail.height = 4.5;
    for (const ColunaListagemReceber& c : kColunasListagemReceber) {
        auto& f = detail.add<report::DataField>(QStringLiteral("pp%1").arg(QLatin1String(c.campo)));
        f.field = QLatin1String(c.campo);
        f.displayFormat = QLatin1String(c.formato);
        f.setGeometry(c.esquerda, 0.5, c.largura, 3.5);
        f.font = fonteListagemReceber(7);
        f.align = c.direita ? HAlign::Right : HAlign::Left;
    }

    summary.height = 6;
    linhaListagemReceber(summary, 0);
    rotuloListagemReceber(summary, QStringLiteral("ppTotal"), QStringLiteral("Total"), {0, 1.2, 15, 3.5}, 7);
    for (const ColunaListagemReceber& c : kColunasListagemReceber) {
        // The money format doubles as the sign that a column is totalled, which picks VALOR,
        // VALOR_RECEBIDO_GRID and VALOR_ATUALIZADO. Changing a column's format in the table to
        // another text also removes its total.
        if (std::string(c.formato) != "##,##0.00") continue;
        auto& s = summary.add<report::Calc>(QStringLiteral("ppSoma%1").arg(QLatin1String(c.campo)));
        s.function = report::Calc::Sum;
        s.field = QLatin1String(c.campo);
        s.displayFormat = QLatin1String(c.formato);
        s.setGeometry(c.esquerda, 1.2, c.largura, 3.5);
        s.font = fonteListagemReceber(7);
        s.align = HAlign::Right;
    }

    pageFooter.height = 5.5;
    linhaListagemReceber(pageFooter, 0);
    rotuloListagemReceber(pageFooter, QStringLiteral("ppSistema"), QStringLiteral("ORBEK - Sistemas Corporativos"), {1.3, 0.8, 45, 4}, 8);
    rotuloListagemReceber(pageFooter, QStringLiteral("ppNomeUsuario"), QString(), {48.7, 0.8, 80, 4}, 8);
    rotuloListagemReceber(pageFooter, QStringLiteral("ppEmissao"), ui::u("Emissão:"), {137.8, 0.8, 12, 4}, 8);
    auto& quando = pageFooter.add<report::SystemData>(QStringLiteral("ppDataHora"));
    quando.kind = report::SystemData::DateTime;
    quando.format = QStringLiteral("mm/dd/yyyy h:nn:ss");
    quando.setGeometry(150, 0.8, 30, 4);
    quando.font = fonteListagemReceber(8);
    auto& pagina = pageFooter.add<report::SystemData>(QStringLiteral("ppPagina"));
    pagina.kind = report::SystemData::PageNofM;
    // The first place takes the page and the second the page count, as in "2 / 5".
    pagina.format = QStringLiteral("%1 / %2");
    pagina.setGeometry(180.7, 0.8, 16.5, 4);
    pagina.font = fonteListagemReceber(8);
    pagina.align = HAlign::Right;
}

// Writes an X in the box of each active situation and empties the others, so a repeated call
// leaves no old mark.
void TRelatorioTituloReceber::Marcas(bool Abertos, bool Liquidados, bool Vencidos) {
    const bool m[] = {Abertos, Liquidados, Vencidos};
    for (int i = 0; i < 3; ++i) find<report::Label>(QStringLiteral("ppMarca%1").arg(i + 1))->caption = m[i] ? "X" : "";
}

void TRelatorioTituloReceber::Empresa(const QString& RazaoSocial) { find<report::Label>(QStringLiteral("ppEmpresa"))->caption = RazaoSocial; }

// Blanks around the login are removed before it is printed.
void TRelatorioTituloReceber::Usuario(const QString& Login) { find<report::Label>(QStringLiteral("ppNomeUsuario"))->caption = Login.trimmed(); }

void TRelatorioTituloReceber::Logotipo(const QImage& Imagem) { find<report::Image>(QStringLiteral("ppImage1"))->image = Imagem; }

} // namespace orbek
