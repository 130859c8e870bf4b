/*
 * Lays out the shared parts of a note's printed copy on report bands and supplies the rows and SQL
 * behind them. rotulo and campo place single items, and the other layout functions build on them.
 * The tax box reads by name the columns that sqlTotaisImpostosNota adds to the caller's statement,
 * so the two must change together.
 */
#include "edoc/prints/conferencia_layout.h"

#include "platform/report/dataset_rows.h"
#include "platform/ui/text.h"

#include <QFont>

namespace orbek::conferencia {

using ui::u;

// The query must already be open; its cursor ends past the last row. Old rows are dropped, so one
// Linhas can serve document after document.
void copiaLinhas(db::Query& q, report::MemoryRows& Linhas) {
    QStringList colunas;
    for (int i = 0; i < q.FieldCount(); ++i) colunas << QString::fromStdString(q.Fields(i).FieldName());
    Linhas.setColumns(colunas);
    Linhas.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList valores;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const db::Field& f = q.Fields(i);
            // Null is tested first, so it stays an empty value even where a display format exists.
            valores << (f.isNull() ? QVariant() : f.displayFormat().empty() ? report::toVariant(f.value())
                                                                           : QVariant(report::fieldDisplayText(f)));
        }
        Linhas.addRow(valores);
    }
}

report::Label& rotulo(report::Band& b, const QString& nome, double x, double y, double w, const QString& texto,
                      bool negrito) {
    return b.addText(nome, x, y, w, texto, negrito, 5, 8);
}

report::DataField& campo(report::Band& b, const QString& nome, double x, double y, double w, const QString& formato) {
    auto& f = b.add<report::DataField>(nome);
    f.setGeometry(x, y, w, 5);
    // The item's name is also the column it reads, so nome must match a column of the rows.
    f.field = nome;
    f.font = QFont(QStringLiteral("Arial"), 8);
    f.displayFormat = formato;
    return f;
}

report::Report& subRelatorio(report::Band& b, const QString& nome, double y, report::MemoryRows& Linhas,
                             const QString& Titulo) {
    auto& s = b.add<report::SubReport>(nome);
    s.setGeometry(0, y, 190, 1);
    report::Report& r = s.report();
    // Only the address is kept, so Linhas must outlive the report.
    r.data = &Linhas;
    r.printIfEmpty = true;
    r.titleBand.height = 5;
    rotulo(r.titleBand, nome + QStringLiteral("Titulo"), 0, 0, 190, Titulo, true);
    r.detail.height = 5;
    return r;
}

void cabecalhoConferenciaNota(report::Report& Rel, bool Cancelado, const QImage& Logo, const QString& NomeLogo) {
    Rel.pageHeader.height = 10;
    rotulo(Rel.pageHeader, QStringLiteral("ppLabel1"), 0, 0, 40, u("Documento"), true);
    rotulo(Rel.pageHeader, QStringLiteral("ppLabel2"), 40, 0, 20, Cancelado ? u(" ") : u("para"), true);
    rotulo(Rel.pageHeader, QStringLiteral("ppLabel3"), 60, 0, 60, Cancelado ? u("Cancelado") : u("Conferência"), true);
    auto& logo = Rel.pageHeader.add<report::Image>(NomeLogo);
    logo.image = Logo;
    logo.keepAspect = true;
    logo.setGeometry(150, 0, 40, 10);
}

// An aggregate without group by gives exactly one row, so the cross join neither drops a note
// without items nor repeats one with several. IdNota must name a column of a table placed before
// this join.
std::string sqlTotaisImpostosNota(const std::string& IdNota) {
    return "cross join lateral (select coalesce(sum(i.base_icms), 0) as base_icms, coalesce(sum(i.valor_icms), 0) as valor_icms,"
           " coalesce(sum(i.base_icms_st), 0) as base_icms_st, coalesce(sum(i.valor_icms_st), 0) as valor_icms_st,"
           " coalesce(sum(i.total_item), 0) as total_produtos, coalesce(sum(i.valor_frete), 0) as valor_frete,"
           " coalesce(sum(i.valor_seguro), 0) as valor_seguro, coalesce(sum(i.valor_desconto), 0) as valor_desconto,"
           " coalesce(sum(i.valor_outros), 0) as valor_outros, coalesce(sum(i.valor_ipi), 0) as valor_ipi"
           " from orbek_nfe.item_nota i where i.id_nota_fiscal = " + IdNota + ") tt";
}

double caixaImpostosNota(report::Band& b, double y) {
    auto& titulo = rotulo(b, QStringLiteral("lblSecaoImposto"), 0, y, 190, u("CÁLCULO DO IMPOSTO"), true);
    titulo.frame.bottom = true;
    const struct {
        const char* campo;
        const char* titulo;
    } impostos[] = {{"BASE_ICMS", "Base de cálculo do ICMS"}, {"VALOR_ICMS", "Valor do ICMS"},
                    {"BASE_ICMS_ST", "Base de cálculo ICMS ST"}, {"VALOR_ICMS_ST", "Valor do ICMS ST"},
                    {"TOTAL_PRODUTOS", "Valor total dos produtos"}, {"VALOR_FRETE", "Valor do frete"},
                    {"VALOR_SEGURO", "Valor do seguro"}, {"VALOR_DESCONTO", "Desconto"},
                    {"VALOR_OUTROS", "Outras despesas acessórias"}, {"VALOR_IPI", "Valor do IPI"}};
    // For i = 7 the column is 2 and the row 1: caption at x 76, y + 16, amount at y + 20. The
    // bound must follow the table's length.
    for (int i = 0; i < 10; ++i) {
        const double x = 38.0 * (i % 5), linha = y + 6.0 + 10.0 * (i / 5);
        const QString c = QString::fromLatin1(impostos[i].campo);
        rotulo(b, QStringLiteral("lbl") + c, x, linha, 38, u(impostos[i].titulo));
        campo(b, c, x, linha + 4, 36, QStringLiteral("#,##0.00")).align = report::HAlign::Right;
    }
    // The last amounts start at y + 20 and are 5 high, so they end 1 mm above this height.
    return 26;
}

} // namespace orbek::conferencia
