#pragma once
// TF_Listagem5: the quick "conference" listing of a list screen, built at run time from the
// columns of the grid the user is looking at, on the standard page frame.
#include "forms/u_relatorio_default5.h"
#include "platform/db/field.h"
#include "platform/report/dataset_rows.h"

#include <Qt>

#include <memory>
#include <vector>

namespace orbek {

namespace ui {
class DataGrid;
class DBGrid;
class CxGrid;
}

// A grid column as a listing sees it.
struct ColunaGrade {
    QString caption;
    QString fieldName;
    int width = 64;  // pixels
    bool visible = true;
    db::FieldType type = db::FieldType::String;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    Qt::Alignment alignment;  // none: numbers right, the rest left
};

// The kind of grid a listing is built from.
enum class TipoGrade { DataGrid, TableView, BandedView };

struct ColunaListagem {
    int coluna;    // index in the grid's columns
    double left;   // mm in the band
    double width;  // mm
    report::HAlign alinhamentoTitulo, alinhamento;
};

struct DisposicaoListagem {
    bool paisagem = false;
    std::vector<ColunaListagem> colunas;
};

// Places columns left to right, each after the ones kept. The first column that overflows the
// portrait band turns the page to landscape (once); a column that overflows even that is left
// out and the next is placed where it would have started.
DisposicaoListagem dispoeColunas(const std::vector<double>& largurasMm, double larguraRetratoMm,
                                 double larguraPaisagemMm);

// The listing's columns of a TF_Listagem5: every column of a data grid or table view, the
// visible ones of a banded view; numbers (and, in the table views, texts and dates) right-aligned.
DisposicaoListagem disposicaoListagem5(const std::vector<ColunaGrade>& Colunas, TipoGrade Tipo,
                                       double larguraRetratoMm, double larguraPaisagemMm);

using Dispoe = DisposicaoListagem (*)(const std::vector<ColunaGrade>&, double larguraRetratoMm,
                                     double larguraPaisagemMm);

// Builds a listing from a grid: the report reads the grid's data set (kept in Rows); the columns
// are placed by Dispoe; when they need landscape the page turns and the footer items Rodape move
// 328 pixels right; each column's heading (bold, transparent) goes to Cabecalho and its field to
// Detalhe at the same position and width. Nothing happens for a grid without a data set.
void montaListagem(report::Report& Relatorio, std::unique_ptr<report::DataSetRows>& Rows,
                   const ui::DataGrid* Grid, Dispoe Disposicao, std::initializer_list<report::Item*> Rodape,
                   report::Band& Cabecalho, report::Band& Detalhe);

// The columns of a grid in the listing's terms.
std::vector<ColunaGrade> colunasDaGrade(const ui::DataGrid& Grid);

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    ~TF_Listagem5() override;

    report::Band& ColumnHeaderBand1;
    report::Band& DetailBand1;

    void CriaRelatorio(ui::DBGrid* Grid);
    // A table view, or a banded view when the grid has bands.
    void CriaRelatorio(ui::CxGrid* cxGridTV);

private:
    std::unique_ptr<report::DataSetRows> rows_;
};

// The listing being built.
extern TF_Listagem5* F_Listagem5;

} // namespace orbek
