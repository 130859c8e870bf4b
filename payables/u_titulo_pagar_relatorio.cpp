/*
 * Builds the whole layout of the printed payables listing in the constructor, then lets the caller
 * fill in the parts that change per print. The constructor places labels, fields, sums and lines
 * on the header, detail, summary and footer bands at fixed coordinates. The public setters later
 * look items up by the names given there, so a name changed in the constructor must be changed in
 * its setter too. Detail fields and sums are bound by column name, so the data set printed must
 * supply those columns.
 */
#include "payables/u_titulo_pagar_relatorio.h"

#include "platform/report/items.h"
#include "platform/ui/text.h"


namespace orbek {
namespace {

using report::HAlign;

QFont fonteRelatorioPagar(double pt, bool negrito = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(negrito);
    return f;
}

// Adds one named text to a band; the name is what find uses later. The returned pointer refers to
// the item that add created, so a caller can adjust it further, as the situation boxes do with
// their frame.
report::Label* rotuloPagar(report::Band& b, const QString& nome, const QString& texto, double l, double t, double w,
                           double pt, bool negrito = false, HAlign a = HAlign::Left) {
    auto* x = &b.add<report::Label>(nome);
    x->caption = texto;
    // The height follows the type size: 8 points give 4 units, 14 points give 7.
    x->setGeometry(l, t, w, pt * 0.5);
    x->font = fonteRelatorioPagar(pt, negrito);
    x->align = a;
    return x;
}

// Draws a rule across the printable width: A4 is 210 mm wide, and two margins of 6.35 leave about
// 197.3. The item gets an empty name because nothing looks it up afterwards.
void linhaPagar(report::Band& b, double top) {
    auto* l = &b.add<report::Line>(QString());
    l->setGeometry(0, top, 197.38, 0.3);
}

} // namespace

TRelatorioTituloPagar::TRelatorioTituloPagar() {
    title = ui::u("Listagem de Títulos a Pagar");
    page = report::PageSetup::a4();
    page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);

    report::Band& h = pageHeader;
    h.height = 35.19;
    auto* logo = &h.add<report::Image>(QStringLiteral("ppImage1"));
    logo->setGeometry(2.12, 2.12, 42.86, 14.82);
    rotuloPagar(h, QStringLiteral("ppTitulo"), ui::u("Listagem de Títulos a Pagar"), 128.32, 4, 68.79, 14, true);
    linhaPagar(h, 17.46);
    // Left edges of the four boxes and, below, of their captions. Each caption starts 4.5 after
    // its box, as in 125.68 + 4.5 = 130.18, which leaves a gap of 1 beside a box 3.5 wide. The
    // three arrays run in parallel, and their order must match the array in Marcas.
    const double marcas[] = {125.68, 144.73, 163.78, 182.56};
    const double rotulos[] = {130.18, 149.23, 168.28, 187.06};
    const char* textos[] = {"Abertos", "Liquidados", "Vencidos", "PagFor"};
    for (int i = 0; i < 4; ++i) {
        // The box is an empty framed label, named ppMarca1 to ppMarca4; Marcas writes its X into
        // the caption.
        auto* m = rotuloPagar(h, QStringLiteral("ppMarca%1").arg(i + 1), QString(), marcas[i], 18.79, 3.5, 7, true,
                              HAlign::Center);
        m->frame.left = m->frame.top = m->frame.right = m->frame.bottom = true;
        rotuloPagar(h, QStringLiteral("ppRotuloMarca%1").arg(i + 1), ui::u(textos[i]), rotulos[i], 18.79, 14, 8);
    }
    rotuloPagar(h, QStringLiteral("ppLabelEmpresa"), ui::u("Empresa:"), 1.32, 23.5, 13, 8, true);
    // Starts empty and stays so on paper unless Empresa is called before printing.
    rotuloPagar(h, QStringLiteral("ppEmpresa"), QString(), 15.35, 23.5, 110, 8);
    linhaPagar(h, 29.10);
    struct Coluna {
        const char* titulo;
        double pos;
        bool direita;
    };
    const Coluna cols[] = {{"Emp.", 0.27, false},         {"Chave", 9.53, false},          {"Esp.", 19.58, false},
                           {"Número", 26.19, false},      {"Favorecido", 50.27, false},    {"Emissão", 102.66, true},
                           {"Vencimento", 114.83, true},  {"Vr. Original", 131.50, true},  {"Vr. Aberto", 149.23, true},
                           {"Vr. Atualizado", 163.51, true}, {"Vr.Pago", 187.06, true}};
    int n = 0;
    for (const Coluna& c : cols) {
        const double w = 16;
        rotuloPagar(h, QStringLiteral("ppTituloColuna%1").arg(++n), ui::u(c.titulo), c.direita ? c.pos - w : c.pos, 30.16, w,
                    8, false, c.direita ? HAlign::Right : HAlign::Left);
    }
    linhaPagar(h, 34.66);

    detail.height = 4.50;
    struct Campo {
        const char* campo;
        double l, w;
        bool direita;
        bool valor;
    };
    // One entry per printed column: data set column, left edge, width, right alignment, and
    // whether it is a money amount. The item name is "pp" plus the column name, so VALOR becomes
    // ppVALOR.
    const Campo campos[] = {{"CODIGO_EMPRESA", 0, 5.56, true, false},
                            {"SEQUENCIAL_TITULO_PAGAR", 6.35, 11.91, true, false},
                            {"CODIGO_ESPECIE", 19.58, 6.35, false, false},
                            {"NUMERO_TITULO", 26.19, 23.02, false, false},
                            {"RAZAO_SOCIAL_FORNECEDOR", 50.27, 48.15, false, false},
                            {"DATA_EMISSAO", 98.95, 14.55, true, false},
                            {"DATA_VENCIMENTO", 115.36, 14.55, true, false},
                            {"VALOR", 130.97, 14.55, true, true},
                            {"VALOR_ABERTO", 147.37, 14.55, true, true},
                            {"VALOR_ATUALIZADO", 166.69, 14.55, true, true},
                            {"VALOR_PAGO", 182.83, 14.55, true, true}};
    for (const Campo& c : campos) {
        auto* f = &detail.add<report::DataField>(QStringLiteral("pp%1").arg(QLatin1String(c.campo)));
        f->field = QLatin1String(c.campo);
        f->setGeometry(c.l, 0.5, c.w, 3.5);
        // The supplier name is set one point smaller than the rest, so more of a long name fits in
        // its width of 48.15.
        f->font = fonteRelatorioPagar(QLatin1String(c.campo) == QLatin1String("RAZAO_SOCIAL_FORNECEDOR") ? 6 : 7);
        f->align = c.direita ? HAlign::Right : HAlign::Left;
        if (c.valor) f->displayFormat = QStringLiteral("##,##0.00");
        // Dates are recognised by the DATA_ prefix, so a new column named that way gets the date
        // format without a flag of its own.
        if (QLatin1String(c.campo).startsWith(QLatin1String("DATA_"))) f->displayFormat = QStringLiteral("dd/mm/yyyy");
    }

    summary.height = 6.09;
    linhaPagar(summary, 0);
    linhaPagar(summary, 5.82);
    rotuloPagar(summary, QStringLiteral("ppTotal"), QStringLiteral("Total"), 0, 1.2, 15, 7);
    struct Soma {
        const char* campo;
        double l, w;
    };
    // Each sum ends where its detail column ends, so the digits line up: VALOR ends at 130.97 +
    // 14.55 = 145.52 and its total at 127.79 + 17.73 = 145.52. When a detail column is moved or
    // resized, its entry here has to follow.
    const Soma somas[] = {{"VALOR", 127.79, 17.73}, {"VALOR_ABERTO", 146.05, 15.88}, {"VALOR_ATUALIZADO", 164.84, 16.40},
                          {"VALOR_PAGO", 181.51, 15.88}};
    for (const Soma& s : somas) {
        auto* c = &summary.add<report::Calc>(QStringLiteral("ppSoma%1").arg(QLatin1String(s.campo)));
        c->function = report::Calc::Sum;
        c->field = QLatin1String(s.campo);
        c->displayFormat = QStringLiteral("##,##0.00");
        c->setGeometry(s.l, 1.2, s.w, 3.5);
        c->font = fonteRelatorioPagar(7);
        c->align = HAlign::Right;
    }

    pageFooter.height = 5.56;
    linhaPagar(pageFooter, 0);
    rotuloPagar(pageFooter, QStringLiteral("ppSistema"), QStringLiteral("ORBEK - Sistemas Corporativos"), 1.32, 0.79, 45, 8);
    rotuloPagar(pageFooter, QStringLiteral("ppNomeUsuario"), ui::u("Usuário: "), 48.68, 0.79, 80, 8);
    rotuloPagar(pageFooter, QStringLiteral("ppEmissao"), ui::u("Emissão:"), 137.85, 0.79, 12, 8);
    auto* quando = &pageFooter.add<report::SystemData>(QStringLiteral("ppDataHora"));
    quando->kind = report::SystemData::DateTime;
    quando->format = QStringLiteral("mm/dd/yyyy h:nn:ss");
    quando->setGeometry(150.02, 0.79, 30, 4);
    quando->font = fonteRelatorioPagar(8);
    auto* pagina = &pageFooter.add<report::SystemData>(QStringLiteral("ppPagina"));
    pagina->kind = report::SystemData::PageNofM;
    pagina->format = QStringLiteral("%1 / %2");
    pagina->setGeometry(180.71, 0.79, 16.5, 4);
    pagina->font = fonteRelatorioPagar(8);
    pagina->align = HAlign::Right;
}

// Puts an X in the box of each true argument and blanks the others, so a second call fully
// replaces the first. Argument 1 goes to ppMarca1, and so on: Marcas(true, false, true, false)
// marks "Abertos" and "Vencidos".
void TRelatorioTituloPagar::Marcas(bool Abertos, bool Liquidados, bool Vencidos, bool PagFor) {
    const bool m[] = {Abertos, Liquidados, Vencidos, PagFor};
    for (int i = 0; i < 4; ++i) find<report::Label>(QStringLiteral("ppMarca%1").arg(i + 1))->caption = m[i] ? "X" : "";
}

void TRelatorioTituloPagar::Empresa(const QString& RazaoSocial) { find<report::Label>(QStringLiteral("ppEmpresa"))->caption = RazaoSocial; }

void TRelatorioTituloPagar::Usuario(const QString& Login) {
    // The caption is rebuilt with its prefix instead of appended to, so repeated calls don't pile
    // up logins.
    find<report::Label>(QStringLiteral("ppNomeUsuario"))->caption = ui::u("Usuário: ") + Login;
}

void TRelatorioTituloPagar::Logotipo(const QImage& Imagem) {
    find<report::Image>(QStringLiteral("ppImage1"))->image = Imagem;
}

} // namespace orbek
