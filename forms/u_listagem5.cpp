#include "forms/u_listagem5.h"

#include "platform/ui/data_grid.h"

namespace orbek {

using report::px;

TF_Listagem5* F_Listagem5 = nullptr;

DisposicaoListagem dispoeColunas(const std::vector<double>& larguras, double retrato, double paisagem) {
    DisposicaoListagem d;
    double direita = 0;  // right edge of the columns kept so far
    for (size_t i = 0; i < larguras.size(); ++i) {
        const double fim = direita + larguras[i];
        if (fim > retrato + 1e-9 && !d.paisagem)
            d.paisagem = true;
        if (fim > (d.paisagem ? paisagem : retrato) + 1e-9)
            continue;
        d.colunas.push_back({static_cast<int>(i), direita, larguras[i], report::HAlign::Left, report::HAlign::Left});
        direita = fim;
    }
    return d;
}

namespace {

bool alinhaDireita(db::FieldType t, TipoGrade tipo) {
    switch (t) {
    case db::FieldType::Integer:
    case db::FieldType::LargeInt:
    case db::FieldType::Float:
        return true;
    case db::FieldType::String:
    case db::FieldType::Memo:
    case db::FieldType::DateTime:
    case db::FieldType::Date:
        return tipo != TipoGrade::DataGrid;
    default:
        return false;
    }
}

} // namespace

DisposicaoListagem disposicaoListagem5(const std::vector<ColunaGrade>& colunas, TipoGrade tipo, double retrato,
                                       double paisagem) {
    std::vector<int> usadas;
    std::vector<double> larguras;
    for (size_t i = 0; i < colunas.size(); ++i) {
        if (tipo == TipoGrade::BandedView && !colunas[i].visible)
            continue;
        usadas.push_back(static_cast<int>(i));
        larguras.push_back(px(colunas[i].width));
    }
    DisposicaoListagem d = dispoeColunas(larguras, retrato, paisagem);
    for (ColunaListagem& c : d.colunas) {
        c.coluna = usadas[static_cast<size_t>(c.coluna)];
        const report::HAlign a = alinhaDireita(colunas[static_cast<size_t>(c.coluna)].type, tipo) ? report::HAlign::Right
                                                                                                 : report::HAlign::Left;
        c.alinhamentoTitulo = a;
        c.alinhamento = a;
    }
    return d;
}

std::vector<ColunaGrade> colunasDaGrade(const ui::DataGrid& grid) {
    std::vector<ColunaGrade> out;
    for (ui::GridColumn* c : grid.columns()) {
        ColunaGrade g;
        g.caption = c->caption;
        g.fieldName = c->fieldName;
        g.width = c->width;
        g.visible = c->visible();
        if (db::Field* f = c->field())
            g.type = f->dataType();
        g.alignment = c->alignment;
        out.push_back(g);
    }
    return out;
}

TF_Listagem5::TF_Listagem5() : ColumnHeaderBand1(columnHeader), DetailBand1(detail) {
    moldaListagem(*this, Moldura, MedidasListagem{66, 61, 40, 20, 17});
}

TF_Listagem5::~TF_Listagem5() {
    if (F_Listagem5 == this)
        F_Listagem5 = nullptr;
}

namespace {

DisposicaoListagem dispoeDataGrid(const std::vector<ColunaGrade>& c, double r, double p) {
    return disposicaoListagem5(c, TipoGrade::DataGrid, r, p);
}
DisposicaoListagem dispoeTableView(const std::vector<ColunaGrade>& c, double r, double p) {
    return disposicaoListagem5(c, TipoGrade::TableView, r, p);
}
DisposicaoListagem dispoeBandedView(const std::vector<ColunaGrade>& c, double r, double p) {
    return disposicaoListagem5(c, TipoGrade::BandedView, r, p);
}

} // namespace

void montaListagem(report::Report& r, std::unique_ptr<report::DataSetRows>& rows, const ui::DataGrid* grid,
                   Dispoe dispoe, std::initializer_list<report::Item*> rodape, report::Band& cabecalho,
                   report::Band& detalhe) {
    if (!grid || !grid->dataSet())
        return;
    rows = std::make_unique<report::DataSetRows>(*grid->dataSet());
    r.data = rows.get();
    const std::vector<ColunaGrade> colunas = colunasDaGrade(*grid);
    const double retrato = r.page.bodyWidth();
    const double paisagem = r.page.paperHeight() - r.page.margins.left() - r.page.margins.right();
    const DisposicaoListagem d = dispoe(colunas, retrato, paisagem);
    if (d.paisagem && r.page.orientation == QPageLayout::Portrait) {
        r.page.orientation = QPageLayout::Landscape;
        for (report::Item* i : rodape)
            i->left += px(328);
    }
    for (const ColunaListagem& c : d.colunas) {
        const ColunaGrade& g = colunas[static_cast<size_t>(c.coluna)];
        auto& titulo = cabecalho.add<report::Label>();
        titulo.caption = g.caption;
        titulo.font.setBold(true);
        titulo.align = c.alinhamentoTitulo;
        titulo.valign = report::VAlign::Center;
        titulo.setGeometry(c.left, 0, c.width, cabecalho.height);
        auto& valor = detalhe.add<report::DataField>();
        valor.field = g.fieldName;
        valor.align = c.alinhamento;
        valor.valign = report::VAlign::Center;
        valor.setGeometry(c.left, 0, c.width, detalhe.height);
    }
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid* Grid) {
    montaListagem(*this, rows_, Grid, dispoeDataGrid, {QRLabel5, QRSysData1, QRLabel6, QRSysData2},
                  ColumnHeaderBand1, DetailBand1);
}

void TF_Listagem5::CriaRelatorio(ui::CxGrid* cxGridTV) {
    bool banded = false;
    if (cxGridTV)
        for (ui::GridColumn* c : cxGridTV->columns())
            banded = banded || c->band >= 0;
    montaListagem(*this, rows_, cxGridTV, banded ? dispoeBandedView : dispoeTableView,
                  {QRLabel5, QRSysData1, QRLabel6, QRSysData2}, ColumnHeaderBand1, DetailBand1);
}

} // namespace orbek
