/*
 * Adds a divider, the search, details, print and chart buttons and a print dialog to what the base
 * form built. Of these buttons the constructor binds just the search; the others have no click
 * action until a derived form assigns one, and the same holds for the title-click sort.
 */
#include "forms/c_consult_form5.h"

#include "forms/title_sort.h"

namespace orbek {

TF_Consult_Form5::TF_Consult_Form5(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setCaption(QStringLiteral("F_Consult_Form5"));
    setBorderIcons(true, true, true);
    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                     QStringLiteral("Localiza um registro"));
    b_detalhe = ToolBar1->addButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                    QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = ToolBar1->addButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = ToolBar1->addButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                    QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->setVisible(false);
    PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));
    // B_LocalizaClick is virtual, so the bound member pointer reaches a derived override without
    // binding again. An override should call this version first, before it reads the edited
    // values.
    B_Localiza->OnClick = ui::handler(this, &TF_Consult_Form5::B_LocalizaClick);
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) {
    setActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(ui::GridColumn* Column) {
    sortGridByColumn(Column, WhereMarkerRule::WhenNoOrderByLine);
}

} // namespace orbek
