/*
 * Puts a search grid on top of PesquisaPorColuna, which supplies the search button, the menu item
 * and the query. Open hands the statement to abreSql. The button and the Pesquisa override both
 * end in aplicaCondicao, and a title click ends in ordenaPorTitulo, so changes to conditions or
 * ordering belong in the base.
 */
#include "forms/u_pesquisa_global2.h"

namespace orbek {

ui::FormRef<TF_PesquisaGlobal2> F_PesquisaGlobal2;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* Owner)
    : PesquisaPorColuna(Owner, QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("B_Pesquisa"),
                        QStringLiteral("&Pesquisar"), QString(), OperadoresPesquisa2()) {
    B_Pesquisa = botaoPesquisa();
    Pesquisar1 = itemPesquisa();
    B_Pesquisa->OnClick = ui::handler(this, &TF_PesquisaGlobal2::B_PesquisaClick);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    colocaGrade(DBGrid1);
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) { DBGrid1TitleClick(c); };
    OnShow = ui::handler(this, &TF_PesquisaGlobal2::FormShow);
}

db::Value TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const ParametrosPesquisa& Parametros) {
    // The empty string stands where TF_PesquisaGlobal5 passes its order column, so this dialog
    // asks for no first ordering.
    return abreSql(SQL, ResultField, DefaultField, DefaultOperator, Style, std::string(), false, Parametros);
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) setActiveControl(Word_Search);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) { aplicaCondicao(); }

void TF_PesquisaGlobal2::Pesquisa() { B_PesquisaClick(B_Pesquisa); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(ui::GridColumn* Column) { ordenaPorTitulo(Column); }

} // namespace orbek
