/*
 * Shows a read-only grid of the weighed carcasses of one purchase order. The constructor builds
 * the statement, the display formats and the banded columns, and FormShow binds the order and
 * opens the query. OrdemCompra must therefore be set before the form is shown.
 */
#include "settlement/u_consulta_carcacas.h"

#include "platform/ui/text.h"

namespace orbek {

namespace {

using ui::u;

} // namespace

TF_ConsultaCarcacas::TF_ConsultaCarcacas(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_ConsultaCarcacas"));
    setCaption(u("Consulta Classificação das Carcaças"));
    resize(900, 500);

    Q_Carcacas.setName("Q_Carcacas");
    // The order is reached through the slaughter lot, hence the inner join. The other joins are
    // outer, so a carcass without species, class, quality or typification is still listed. A
    // missing half counts as 0 in the total: 120.5 and null give 120.5, where a plain sum would
    // give null.
    Q_Carcacas.SQL().Add("select c.id_carcaca_pesagem, e.descricao as especie, c.carcaca1, c.peso1, c.carcaca2, c.peso2,");
    Q_Carcacas.SQL().Add("       nvl(c.peso1, 0) + nvl(c.peso2, 0) as total, t.descricao as tipificacao,");
    Q_Carcacas.SQL().Add("       q.descricao as qualidade, cl.descricao as classificacao");
    Q_Carcacas.SQL().Add("  from orbek_pec.carcaca_pesagem c");
    Q_Carcacas.SQL().Add("  join orbek_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate");
    Q_Carcacas.SQL().Add("  left join orbek_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado");
    Q_Carcacas.SQL().Add("  left join orbek_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem");
    Q_Carcacas.SQL().Add("  left join orbek_pec.qualidade_carcaca q on q.id_qualidade_carcaca = c.id_qualidade_carcaca");
    Q_Carcacas.SQL().Add("  left join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = c.id_tipificacao_gado");
    Q_Carcacas.SQL().Add(" where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision and c.modificado = 1");
    Q_Carcacas.SQL().Add(" order by c.id_carcaca_pesagem");
    Q_Carcacas.AfterOpen = [](db::DataSet& ds) {
        // Weights show one decimal, and carcass numbers are padded to four digits, so 37 appears
        // as 0037.
        for (const char* campo : {"PESO1", "PESO2", "TOTAL"}) ds.FieldByName(campo).setDisplayFormat("##,###,##0.0");
        for (const char* campo : {"CARCACA1", "CARCACA2"}) ds.FieldByName(campo).setDisplayFormat("0000");
    };
    DS_Carcacas.setDataSet(&Q_Carcacas);

    cxGrid1 = new ui::CxGrid(this, QStringLiteral("cxGrid1"));
    cxGrid1->setReadOnly(true);
    cxGrid1->setRowSelect(true);
    cxGrid1->setDataSource(&DS_Carcacas);
    const int banda1 = cxGrid1->addBand(u("Carcaça 1"));
    const int banda2 = cxGrid1->addBand(u("Carcaça 2"));
    // Columns given no band keep -1 and belong to neither half-carcass. The band is set after the
    // column is added, so changed() is called to report it.
    const auto coluna = [this](const char* campo, const char* titulo, int largura, int banda = -1) {
        ui::GridColumn* c = cxGrid1->addColumn(QString::fromLatin1(campo), u(titulo), largura);
        c->band = banda;
        c->changed();
    };
    coluna("ESPECIE", "Espécie", 110);
    coluna("CARCACA1", "Número", 60, banda1);
    coluna("PESO1", "Peso 1", 80, banda1);
    coluna("CARCACA2", "Número", 60, banda2);
    coluna("PESO2", "Peso2", 80, banda2);
    coluna("TOTAL", "Total", 80);
    coluna("TIPIFICACAO", "Tipificacao", 140);
    coluna("QUALIDADE", "Qualidade", 120);
    coluna("CLASSIFICACAO", "Classificação", 140);
    // Tints the classification column alone, whatever value the cell holds.
    cxGrid1->OnCellStyle = [](const ui::GridCell& cell, ui::CellStyle& style) {
        if (cell.column && cell.column->fieldName == QLatin1String("CLASSIFICACAO"))
            style.background = QColor(169, 226, 243);
    };
    formLayout()->addWidget(cxGrid1, 1);
}

// Detaches the handler before the query member is destroyed.
TF_ConsultaCarcacas::~TF_ConsultaCarcacas() { Q_Carcacas.AfterOpen = nullptr; }

void TF_ConsultaCarcacas::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Closing first lets the new order number take effect, and each showing reads the weighings
    // again.
    Q_Carcacas.Close();
    Q_Carcacas.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(OrdemCompra);
    Q_Carcacas.Open();
}

} // namespace orbek
