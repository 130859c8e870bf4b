/*
 * Offers a search grid on PesquisaPorColuna that closes itself when a search leaves one row.
 * B_LocalizaClick has aplicaCondicao reopen the query, AfterOpen then sets the titles and hides
 * ROWID, and the row count decides whether OK is pressed.
 */
#include "forms/u_pesquisa_global5.h"

namespace orbek {

ui::FormRef<TF_PesquisaGlobal5> F_PesquisaGlobal5;

// A statement without ROWID passes through unchanged. Columns are compared in upper case, so one
// bound to "rowid" is hidden too.
void escondeRowid(ui::DataGrid& grade, db::DataSet& dados) {
    if (db::Field* f = dados.FindField("ROWID")) f->setVisible(false);
    for (ui::GridColumn* c : grade.columns())
        if (c->fieldName.toUpper() == QStringLiteral("ROWID")) c->setVisible(false);
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* Owner)
    : PesquisaPorColuna(Owner, QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("B_Localiza"),
                        QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"), OperadoresPesquisa5()) {
    B_Localiza = botaoPesquisa();
    Localizar1 = itemPesquisa();
    B_Localiza->OnClick = ui::handler(this, &TF_PesquisaGlobal5::B_LocalizaClick);
    pesquisaSoComTexto();
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    colocaGrade(DBGrid1);
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) { DBGrid1TitleClick(c); };
    // Hooked to AfterOpen and not called from Open, so ROWID is hidden again when a search reopens
    // the query.
    Query.AfterOpen = [this](db::DataSet& d) {
        tituloColunas();
        escondeRowid(*DBGrid1, d);
    };
    OnShow = ui::handler(this, &TF_PesquisaGlobal5::FormShow);
}

db::Value TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const std::string& OrderField, const ParametrosPesquisa& Parametros) {
    return abreSql(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField, true, Parametros);
}

void TF_PesquisaGlobal5::FormShow(QObject*) {
    if (estilo() == pgWordSearch) {
        setActiveControl(Word_Search);
        Word_Search->selectAll();
    } else {
        setActiveControl(DBGrid1);
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
    aplicaCondicao();
    // With no rows neither branch runs, and the dialog stays open for another search.
    if (Query.RecordCount() == 1) B_OK->Click();
    else if (Query.RecordCount() > 1) Query.First();
}

void TF_PesquisaGlobal5::Pesquisa() { B_LocalizaClick(B_Localiza); }

void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::GridColumn* Column) { ordenaPorTitulo(Column); }

} // namespace orbek
