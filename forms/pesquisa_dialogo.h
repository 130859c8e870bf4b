#pragma once
// What the lookup dialogs share: caption "Pesquisa ", centred; the tool bar with B_OK, B_Cancela,
// the hidden B_Tabela and the search button; the search panel Panel1 with the search text
// Word_Search; the form's popup menu (search F3, OK Enter, Cancela Esc) and the panel's
// ("&Localizar" Enter: search, then the grid takes the focus); the grid, where a double click
// chooses.
#include "forms/pesquisa_sql.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

#include <QHBoxLayout>

namespace orbek {

// Values of ":NAME" parameters of a lookup's statement (values are bound, never written into it).
using ParametrosPesquisa = std::vector<std::pair<std::string, db::Value>>;

class PesquisaDialogo : public ui::Form {
    Q_OBJECT
public:
    db::Query Query;  // on the alias "Data_Base"
    db::DataSource DataSource1;

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Tabela;  // hidden, without action
    ui::Panel* Panel1;
    ui::Edit* Word_Search;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Localizar2;

    // OK: ends the showing with mrOk; Cancela: with mrCancel.
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);

protected:
    // nomeBotao/captionBotao: the search button ("B_Pesquisa" "&Pesquisar" or "B_Localiza"
    // "&Localizar"), which the form's menu item of the same caption (F3) clicks.
    PesquisaDialogo(QWidget* Owner, const QString& nomeForm, const QString& nomeBotao, const QString& captionBotao,
                    const QString& hintBotao = {});

    // Runs the search (search button, F3, Enter in the panel).
    virtual void Pesquisa() = 0;

    ui::SpeedButton* botaoPesquisa() const { return botaoPesquisa_; }
    ui::MenuItem* itemPesquisa() const { return itemPesquisa_; }
    QHBoxLayout* linhaPainel() const { return linhaPainel_; }
    // Shows or hides the search panel and button and enables the search menu item.
    void mostraPesquisa(bool mostra);
    // The search button enabled only while the search text is not empty.
    void pesquisaSoComTexto();
    // Lays the grid out under the panel, on the query's data source, read-only; a double click
    // chooses.
    void colocaGrade(ui::DataGrid* grade);
    ui::DataGrid* grade() const { return grade_; }
    // The columns the statement names only by a database name get a readable title (the query's
    // AfterOpen; a dialog that sets its own calls it there).
    void tituloColunas();
    // The value of the 1-based column Numero of the current row; null without a row or column.
    db::Value valorDaColuna(int Numero) const;
    // Shows modally and gives the value of column ResultField when the user chose, null otherwise;
    // the query is closed on return, also when something raises.
    db::Value escolhe(int ResultField);

private:
    ui::SpeedButton* botaoPesquisa_;
    ui::MenuItem* itemPesquisa_;
    QHBoxLayout* linhaPainel_;
    ui::DataGrid* grade_ = nullptr;
};

// The search by column of TF_PesquisaGlobal2, TF_PesquisaGlobal5 and TF_PesquisaGlobal5Report:
// the column (ComboBox1), the operator (ComboBox2) and the case mode (RadioMaiuscula,
// RadioMinuscula, RadioIdentico) build the condition between the statement's markers; the typed
// value is bound, never written into the statement.
class PesquisaPorColuna : public PesquisaDialogo {
    Q_OBJECT
public:
    ui::ComboBox* ComboBox1;
    ui::ComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    // The comparison part of the search condition (the value goes to :WordSearch).
    std::string Predicado(const std::string& operador, const std::string& valor) const;

protected:
    PesquisaPorColuna(QWidget* Owner, const QString& nomeForm, const QString& nomeBotao, const QString& captionBotao,
                      const QString& hintBotao, const std::vector<std::string>& operadores);

    // Fills ComboBox1 with the names of the open query's columns and keeps their server names.
    void listaColunas();
    // Removes a name from ComboBox1 (compared in capitals); the chosen column stays chosen.
    void retiraColuna(const QString& nome);
    // Chooses the 1-based positions of the column and the operator.
    void escolhePosicoes(int DefaultField, int DefaultOperator);
    ModoComparacao modo() const;
    // Replaces the condition of the query's statement by the one the controls give, binds the
    // value and opens (hourglass meanwhile).
    void aplicaCondicao(const std::vector<std::string>& linhasExtras = {});
    // Grid title click: the statement ordered by the clicked column, ascending, and reopened.
    void ordenaPorTitulo(ui::GridColumn* Column);

    // Open of TF_PesquisaGlobal2 and TF_PesquisaGlobal5: the statement between "SELECT * FROM ("
    // and ") T" and the markers, then "ORDER BY" the order column when there is one; its
    // parameters bound from Parametros; opened (a statement the database refuses raises here); in
    // search style the columns listed (without ROWID when semRowid) and the default column and
    // operator chosen; then shown modally.
    db::Value abreSql(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                      const std::string& OrderField, bool semRowid, const ParametrosPesquisa& Parametros);
    pgStyle estilo() const { return estilo_; }

private:
    std::vector<std::pair<QString, ColunaPesquisa>> colunas_;
    pgStyle estilo_ = pgWordSearch;
};

// Walks every row of an open data set from the first, setting the integer field of index Campo to
// regra(its value), then goes back to the row that was current.
void MarcaLinhas(db::DataSet& Dados, int Campo, int (*regra)(int));

} // namespace orbek
