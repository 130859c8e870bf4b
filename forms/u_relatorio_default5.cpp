/*
 * Builds the standard header and footer of run-time reports, loads the company logo and opens the
 * preview. montaMoldura creates the items and returns pointers to them, through which
 * moldaListagem can later restyle the same frame. The logo is fetched by the before-print hooks,
 * not at construction. previewRuntime passes finished pages to MostraPreview.
 */
#include "forms/u_relatorio_default5.h"

#include "forms/u_preview.h"
#include "frame/u_orbek.h"

namespace orbek {

using report::px;

ItensMoldura montaMoldura(report::Report& Relatorio, const MolduraRelatorio& M) {
    ItensMoldura i{};
    // Already in report units, unlike the sizes in M, which are layout pixels and go through px().
    // The report's page must therefore be set up before this call.
    const double largura = Relatorio.page.bodyWidth();
    report::Band& cabecalho = Relatorio.pageHeader;
    cabecalho.height = px(M.alturaCabecalho);
    i.logo = &cabecalho.add<report::Image>(QStringLiteral("QRImage1"));
    i.logo->setGeometry(0, 0, px(M.larguraLogo), px(M.alturaLogo));
    i.titulo = &cabecalho.add<report::Label>(QStringLiteral("QRLabel1"));
    i.titulo->caption = QStringLiteral("Título do Relatório");
    i.titulo->font.setPointSizeF(M.tamanhoTitulo);
    i.titulo->font.setBold(true);
    // The width leaves out the logo and 2 more units so that the right-aligned title does not run
    // over the logo. The height follows the font: 12 points give 24 pixels.
    i.titulo->setGeometry(0, px(M.topoTitulo), largura - px(M.larguraLogo) - 2, px(M.tamanhoTitulo * 2));
    i.titulo->align = report::HAlign::Right;
    i.titulo->alignToBand = true;
    i.linhaCabecalho = &cabecalho.add<report::Line>();
    i.linhaCabecalho->setGeometry(0, px(M.alturaCabecalho - 3), largura, 0);

    report::Band& rodape = Relatorio.pageFooter;
    rodape.height = px(M.alturaRodape);
    i.linhaRodape = &rodape.add<report::Line>();
    i.linhaRodape->setGeometry(0, 0, largura, 0);
    // Gives the footer texts one font size and one vertical slot. With the default footer of 24
    // pixels they start at 5 and are 18 high, ending at 23, inside the band. The horizontal slots
    // used below do not overlap: 0 to 260, 400 to 460, 460 to 600, 610 to 665 and 665 to 705.
    auto texto = [&](report::TextItem& t, double left, double width) {
        t.font.setPointSizeF(M.tamanhoRodape);
        t.setGeometry(px(left), px(5), px(width), px(M.alturaRodape - 6));
    };
    i.sistema = &rodape.add<report::Label>(QStringLiteral("QRLabel4"));
    i.sistema->caption = M.sistema;
    texto(*i.sistema, 0, 260);
    i.emissao = &rodape.add<report::Label>(QStringLiteral("QRLabel5"));
    i.emissao->caption = QStringLiteral("Emissão:");
    texto(*i.emissao, 400, 60);
    i.dataHora = &rodape.add<report::SystemData>(QStringLiteral("QRSysData1"));
    i.dataHora->kind = report::SystemData::DateTime;
    texto(*i.dataHora, 460, 140);
    i.pagina = &rodape.add<report::Label>(QStringLiteral("QRLabel6"));
    i.pagina->caption = QStringLiteral("Página:");
    texto(*i.pagina, 610, 55);
    i.numeroPagina = &rodape.add<report::SystemData>(QStringLiteral("QRSysData2"));
    i.numeroPagina->kind = report::SystemData::PageNumber;
    i.numeroPagina->align = report::HAlign::Right;
    i.numeroPagina->alignToBand = true;
    texto(*i.numeroPagina, 665, 40);
    return i;
}

void carregaLogotipo(report::Image& Imagem) {
    if (!Imagem.visible || Imagem.tag != 0)
        return;
    // Marked before loading, so a missing or unreadable logo is not looked up again for every page
    // header. A hidden image returns earlier without the mark and can still be loaded if it is
    // made visible later.
    Imagem.tag = 1;
    try {
        const std::unique_ptr<QImage> logo = LogotipoEmpresa();
        Imagem.image = logo ? *logo : QImage();
    } catch (...) {
        Imagem.image = QImage();  // the report prints without a logo
    }
}

// Generation finishes before the other overload is entered, so a report that fails raises its
// error with no window created.
void previewRuntime(report::Report& Relatorio) { previewRuntime(Relatorio.generate()); }

void previewRuntime(std::shared_ptr<const report::Document> Paginas) {
    MostraPreview(nullptr, std::move(Paginas), [](TF_Preview& preview) {
        // Set in the callback because the window reads its initial zoom when it shows.
        preview.ZoomInicial = 1;  // "Página Inteira"
        preview.B_Salvar->setVisible(true);
    });
}

// The items in m must come from montaMoldura on this same report, since they are changed through
// its pointers. Only heights, positions, fonts and visibility change; the widths stay as the frame
// set them.
void moldaListagem(report::Report& r, const ItensMoldura& m, const MedidasListagem& medidas) {
    r.pageHeader.height = px(medidas.cabecalho);
    m.logo->height = px(medidas.logo);
    m.titulo->top = px(medidas.topoTitulo);
    m.titulo->font.setPointSizeF(14);
    m.titulo->height = px(24);
    m.linhaCabecalho->visible = false;
    m.linhaRodape->visible = false;
    // Takes the place of the footer line hidden just above.
    r.pageFooter.frame.top = true;
    for (report::TextItem* t : std::initializer_list<report::TextItem*>{m.sistema, m.emissao, m.dataHora, m.pagina, m.numeroPagina})
        t->font.setPointSizeF(10);
    r.columnHeader.height = px(medidas.cabecalhoColunas);
    r.columnHeader.color = QColor(0xC0, 0xC0, 0xC0);  // silver
    r.detail.height = px(medidas.detalhe);
}

namespace {

ItensMoldura montaDefault5(report::Report& r) {
    r.title = QStringLiteral("Visualização");
    r.page = report::PageSetup::a4();
    r.printIfEmpty = true;
    return montaMoldura(r, MolduraRelatorio{});
}

} // namespace

// Moldura is initialized first and creates the items in the base class's bands; the body only
// gives them their member names. Lines are created without a name, so they are named here.
TF_Relatorio_Default5::TF_Relatorio_Default5()
    : Moldura(montaDefault5(*this)), QRBand2(pageHeader), QRBand4(pageFooter) {
    const ItensMoldura& i = Moldura;
    QRImage1 = i.logo;
    QRLabel1 = i.titulo;
    QRShape2 = i.linhaCabecalho;
    QRShape2->name = QStringLiteral("QRShape2");
    ShapeRodape = i.linhaRodape;
    ShapeRodape->name = QStringLiteral("ShapeRodape");
    QRLabel4 = i.sistema;
    QRLabel5 = i.emissao;
    QRSysData1 = i.dataHora;
    QRLabel6 = i.pagina;
    QRSysData2 = i.numeroPagina;
    beforePrint = [this](report::Report& r) { QuickRepBeforePrint(r); };
    // This hook and the report's own both ask for the logo; the image's tag turns the later calls
    // into no-ops.
    QRBand2.beforePrint = [this](report::Band& b) { QRBand2BeforePrint(b); };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::QuickRepBeforePrint(report::Report&) { carregaLogotipo(*QRImage1); }

void TF_Relatorio_Default5::QRBand2BeforePrint(report::Band&) { carregaLogotipo(*QRImage1); }

void TF_Relatorio_Default5::Preview() { previewRuntime(*this); }

} // namespace orbek
