#pragma once
// TF_Relatorio_Default5: the standard page frame of the run-time reports: the company logo and
// the report title in the page header, the system name, the issue date and the page number in
// the page footer. A4 portrait, printed even when empty.
#include "platform/report/report.h"

namespace orbek {

// Sizes of the standard page frame, in the layouts' pixels.
struct MolduraRelatorio {
    double alturaCabecalho = 56;
    double larguraLogo = 145, alturaLogo = 47;
    double topoTitulo = 16, tamanhoTitulo = 12;
    double alturaRodape = 24;
    double tamanhoRodape = 8;
    QString sistema = QStringLiteral(" ORBEK - Sistemas Corporativos");
};

// The items of the standard frame, as placed by montaMoldura.
struct ItensMoldura {
    report::Image* logo;
    report::Label* titulo;
    report::Line* linhaCabecalho;
    report::Line* linhaRodape;
    report::Label* sistema;
    report::Label* emissao;
    report::SystemData* dataHora;
    report::Label* pagina;
    report::SystemData* numeroPagina;
};

// Lays the standard frame into the report's page header and page footer.
ItensMoldura montaMoldura(report::Report& Relatorio, const MolduraRelatorio& Moldura);

// Sizes of a run-time listing's frame, in the layouts' pixels.
struct MedidasListagem {
    double cabecalho, logo, topoTitulo, cabecalhoColunas, detalhe;
};

// Turns a standard frame into a listing's: bigger header and 14-point title, no header or footer
// line but a frame line on top of the footer, 10-point footer texts, a silver column-header band.
void moldaListagem(report::Report& Listagem, const ItensMoldura& Moldura, const MedidasListagem& Medidas);

// Puts the current company's logo into the image once per report (the image's tag marks it);
// a company without a logo, or a logo that cannot be read, leaves the image empty.
void carregaLogotipo(report::Image& Imagem);

// Shows a run-time report in the preview window, zoomed to the whole page, with saving as PDF.
void previewRuntime(report::Report& Relatorio);
// The same for pages already generated.
void previewRuntime(std::shared_ptr<const report::Document> Paginas);

class TF_Relatorio_Default5 : public report::Report {
public:
    TF_Relatorio_Default5();
    ~TF_Relatorio_Default5() override;

    const ItensMoldura Moldura;
    report::Band& QRBand2;  // page header
    report::Image* QRImage1;
    report::Label* QRLabel1;
    report::Line* QRShape2;
    report::Band& QRBand4;  // page footer
    report::Line* ShapeRodape;
    report::Label* QRLabel4;
    report::Label* QRLabel5;
    report::SystemData* QRSysData1;
    report::Label* QRLabel6;
    report::SystemData* QRSysData2;

    void QuickRepBeforePrint(report::Report& Sender);
    void QRBand2BeforePrint(report::Band& Sender);
    // Generates the pages and shows them in the preview window.
    void Preview();
};

} // namespace orbek
