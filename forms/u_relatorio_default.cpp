/*
 * Supplies the caption label used by listings and a report class with a ready page frame. The
 * frame is built during construction, its items are then published as members, and the logo is
 * loaded only when printing starts. Both previews end in previewRuntime.
 */
#include "forms/u_relatorio_default.h"

#include "platform/report/dataset_rows.h"

namespace orbek {

namespace {

// Runs from the constructor's initializer list, when the report base already exists. The page must
// be set before montaMoldura, which takes the line and title widths from it.
ItensMoldura montaDefault(report::Report& r) {
    r.title = QStringLiteral("Visualização");
    r.page = report::PageSetup::a4();
    r.printIfEmpty = false;
    MolduraRelatorio m;
    m.larguraLogo = 146;
    m.sistema = QStringLiteral("ORBEK - Sistemas Corporativos");
    return montaMoldura(r, m);
}

} // namespace

report::Label& RotuloRelatorio(report::Band& Banda, const QString& Texto, double Left, double Top, double Width,
                               bool Negrito) {
    auto& l = Banda.add<report::Label>();
    l.caption = Texto;
    l.font.setBold(Negrito);
    l.setGeometry(Left, Top, Width, 5);
    return l;
}

TF_Relatorio_Default::TF_Relatorio_Default()
    : Moldura(montaDefault(*this)), QRBand2(pageHeader), QRBand4(pageFooter) {
    const ItensMoldura& i = Moldura;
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

// The rows are read into pages here, before the preview opens.
void TF_Relatorio_Default::Preview(db::DataSet& Linhas) { previewRuntime(report::generateOver(*this, Linhas)); }

} // namespace orbek
