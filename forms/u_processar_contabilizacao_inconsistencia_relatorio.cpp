/*
 * Lays out and prints an A4 listing with one detail line per row of the data set. The constructor
 * builds the bands, and a single column table drives both the titles and the fields, so a column
 * is moved or resized in one place. The caller fills the two public header labels and then calls
 * Imprime, which generates the pages and opens the print dialog.
 */
#include "forms/u_processar_contabilizacao_inconsistencia_relatorio.h"

#include "forms/u_relatorio_default.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/print_dialog.h"

namespace orbek {

namespace {

// Position and width are in the page's units. Neighbours are 1 unit apart: the first column ends
// at 0 + 15 = 15 and the second starts at 16. The last ends at 167 + 30.3 = 197.3, which is the A4
// width of 210 less two side margins of 6.35, so widening a column means taking the space from
// another.
struct Coluna {
    const char* titulo;
    const char* campo;
    double left, width;
};

// Titles in the order the header shows them; each value sits under its title.
const Coluna kColunas[] = {
    {"Empresa", "CODIGO_EMPRESA", 0, 15},  {"Espécie", "ESPECIE", 16, 20},       {"Documento", "DOCUMENTO", 37, 25},
    {"Descrição", "DESCRICAO_ERRO", 63, 82}, {"Data", "DATA", 146, 20},         {"Chave", "CHAVE", 167, 30.3},
};


} // namespace

TRelatorioInconsistencia::TRelatorioInconsistencia() {
    title = QStringLiteral("Relação Inconsistências Contabilização");
    page = report::PageSetup::a4();
    page.margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    // Read after the page size and margins are set, because the lines, the title and the page
    // number are all placed from it.
    const double largura = page.bodyWidth();

    pageHeader.height = 31;
    auto& titulo = RotuloRelatorio(pageHeader, QStringLiteral("Relação Inconsistências Contabilização"), 0, 0, largura, true);
    titulo.font.setPointSizeF(12);
    titulo.height = 7;
    titulo.align = report::HAlign::Center;
    RotuloRelatorio(pageHeader, QStringLiteral("Empresa:"), 0, 10, 17, true);
    pplbEmpresa = &RotuloRelatorio(pageHeader, QString(), 18, 10, 120);
    pplbEmpresa->name = QStringLiteral("pplbEmpresa");
    RotuloRelatorio(pageHeader, QStringLiteral("Período:"), 0, 16, 17, true);
    pplbPeriodo = &RotuloRelatorio(pageHeader, QString(), 18, 16, 80);
    pplbPeriodo->name = QStringLiteral("pplbPeriodo");
    for (const Coluna& c : kColunas)
        RotuloRelatorio(pageHeader, QString::fromUtf8(c.titulo), c.left, 24, c.width, true);
    pageHeader.add<report::Line>().setGeometry(0, 30, largura, 0);

    detail.height = 5;
    for (const Coluna& c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        // The full error text can be longer than one line, so it goes into a stretching memo; the
        // other columns keep a single line of 5 units.
        if (campo == QLatin1String("DESCRICAO_ERRO")) {
            auto& memo = detail.add<report::Memo>(QStringLiteral("DESCRICAO_ERRO"));
            memo.field = campo;
            memo.stretch = true;
            memo.setGeometry(c.left, 0, c.width, 5);
        } else {
            auto& campoTexto = detail.add<report::DataField>(campo);
            campoTexto.field = campo;
            campoTexto.setGeometry(c.left, 0, c.width, 5);
        }
    }

    pageFooter.height = 8;
    pageFooter.add<report::Line>().setGeometry(0, 0, largura, 0);
    RotuloRelatorio(pageFooter, QStringLiteral("Orbek - Sistemas Corporativos - RB"), 0, 2, 70);
    RotuloRelatorio(pageFooter, QStringLiteral("Emissão:"), 90, 2, 15);
    auto& emissao = pageFooter.add<report::SystemData>(QStringLiteral("ppSystemVariable1"));
    emissao.kind = report::SystemData::DateTime;
    emissao.setGeometry(105, 2, 40, 5);
    RotuloRelatorio(pageFooter, QStringLiteral("Pag.:"), largura - 25, 2, 10);
    auto& pagina = pageFooter.add<report::SystemData>(QStringLiteral("ppSystemVariable2"));
    pagina.kind = report::SystemData::PageNumber;
    pagina.align = report::HAlign::Right;
    pagina.setGeometry(largura - 15, 2, 15, 5);
}

TRelatorioInconsistencia::~TRelatorioInconsistencia() = default;

bool TRelatorioInconsistencia::Imprime(db::DataSet& Q_Inconsistencia, QWidget* Parent) {
    // The pages are generated before the dialog opens, so an error in the data surfaces before the
    // user is asked for a printer.
    const auto doc = report::generateOver(*this, Q_Inconsistencia);
    return report::printWithDialog(*doc, Parent);
}

} // namespace orbek
