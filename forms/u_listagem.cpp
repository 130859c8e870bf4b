#include "forms/u_listagem.h"

#include "platform/ui/data_grid.h"

namespace orbek {

using report::px;

TF_Listagem* F_Listagem = nullptr;

namespace {

report::HAlign horizontal(Qt::Alignment a, bool numero) {
    if (a & Qt::AlignRight)
        return report::HAlign::Right;
    if (a & Qt::AlignHCenter)
        return report::HAlign::Center;
    if (a & Qt::AlignLeft)
        return report::HAlign::Left;
    return numero ? report::HAlign::Right : report::HAlign::Left;  // the field's own alignment
}

} // namespace

DisposicaoListagem disposicaoListagem(const std::vector<ColunaGrade>& colunas, double retrato, double paisagem) {
    std::vector<int> usadas;
    std::vector<double> larguras;
    for (size_t i = 0; i < colunas.size(); ++i) {
        if (!colunas[i].visible)
            continue;
        usadas.push_back(static_cast<int>(i));
        larguras.push_back(px(colunas[i].width));
    }
    DisposicaoListagem d = dispoeColunas(larguras, retrato, paisagem);
    for (ColunaListagem& c : d.colunas) {
        c.coluna = usadas[static_cast<size_t>(c.coluna)];
        const ColunaGrade& g = colunas[static_cast<size_t>(c.coluna)];
        const bool numero = g.type == db::FieldType::Integer || g.type == db::FieldType::LargeInt ||
                            g.type == db::FieldType::Float;
        c.alinhamentoTitulo = horizontal(g.titleAlignment, false);
        c.alinhamento = horizontal(g.alignment, numero);
    }
    return d;
}

TF_Listagem::TF_Listagem() : ColumnHeaderBand1(columnHeader), DetailBand1(detail) {
    moldaListagem(*this, Moldura, MedidasListagem{49, 41, 12, 18, 14});
}

TF_Listagem::~TF_Listagem() {
    if (F_Listagem == this)
        F_Listagem = nullptr;
}

void TF_Listagem::CriaRelatorio(ui::DBGrid* Grid) {
    montaListagem(*this, rows_, Grid, disposicaoListagem, {QRLabel5, QRSysData1, QRLabel6, QRSysData2},
                  ColumnHeaderBand1, DetailBand1);
}

} // namespace orbek
