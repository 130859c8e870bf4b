#pragma once
// TF_Listagem: the older run-time listing of a data grid's visible columns, on the older page
// frame.
#include "forms/u_listagem5.h"
#include "forms/u_relatorio_default.h"

namespace orbek {

// The listing's columns of a TF_Listagem: the visible columns of the grid; headings aligned as the
// column titles, values as the columns.
DisposicaoListagem disposicaoListagem(const std::vector<ColunaGrade>& Colunas, double larguraRetratoMm,
                                      double larguraPaisagemMm);

class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();
    ~TF_Listagem() override;

    report::Band& ColumnHeaderBand1;
    report::Band& DetailBand1;

    void CriaRelatorio(ui::DBGrid* Grid);

private:
    std::unique_ptr<report::DataSetRows> rows_;
};

// The listing being built.
extern TF_Listagem* F_Listagem;

} // namespace orbek
