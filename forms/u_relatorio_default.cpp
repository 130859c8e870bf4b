#include "forms/u_relatorio_default.h"

namespace orbek {

TF_Relatorio_Default::TF_Relatorio_Default() : QRBand2(pageHeader), QRBand4(pageFooter) {
    title = QStringLiteral("Visualização");
    page = report::PageSetup::a4();
    printIfEmpty = false;
    MolduraRelatorio m;
    m.larguraLogo = 146;
    m.sistema = QStringLiteral("ORBEK - Sistemas Corporativos");
    const ItensMoldura i = montaMoldura(*this, m);
    QRImage1 = i.logo;
    QRLabel1 = i.titulo;
    QRShape1 = i.linhaCabecalho;
    QRShape1->name = QStringLiteral("QRShape1");
    QRShape2 = i.linhaRodape;
    QRShape2->name = QStringLiteral("QRShape2");
    QRLabel4 = i.sistema;
    QRLabel5 = i.emissao;
    QRSysData1 = i.dataHora;
    QRLabel6 = i.pagina;
    QRSysData2 = i.numeroPagina;
    beforePrint = [this](report::Report& r) { F_Relatorio_DefaultBeforePrint(r); };
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(report::Report&) { carregaLogotipo(*QRImage1); }

void TF_Relatorio_Default::Preview() { previewRuntime(*this); }

} // namespace orbek
