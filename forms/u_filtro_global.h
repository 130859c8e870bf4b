#pragma once
// TF_FiltroGlobal: the expression dialog of the older lists: a criterion built with field lists
// and operator buttons (or typed), and a sort list. On OK the statement "SELECT * FROM ( " + the
// list's base statement + ") X" gets the criterion (parsed and written again with its literals as
// parameters), the extra condition of the list and the sort list, and is checked against the
// database before it is handed back.
#include "forms/c_filter.h"
#include "forms/filter_sql.h"
#include "forms/titulos_campos.h"
#include "platform/db/db.h"

#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

namespace orbek {

// A list of texts, optionally kept sorted.
class ListBox : public ui::Control<QListWidget> {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr, const QString& name = {}, bool sorted = false);
    // The entries (field names, "NAME desc"), whatever the list shows for them.
    QStringList Items() const;
    void setItems(const QStringList& items);
    void addItem(const QString& item);
    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index) { setCurrentRow(index); }
    // The selected entry; empty without a selection.
    QString selectedText() const;
    // What the list shows for an entry (the entry itself when not given); set before the items.
    std::function<QString(const QString&)> Mostra;
};

class TF_FiltroGlobal : public DialogoOkCancela {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* Owner = nullptr);
    // The captions the field lists show (the caller reads them from the list's grids); the
    // criterion and the sort list keep the fields' names.
    TitulosCampos Titulos;

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;  // "Critério de Seleção"
    ListBox* ListFieldWhere;
    ui::GroupBox* GroupBox1;  // "Operadores"
    ui::SpeedButton *SpeedButton3, *SpeedButton6, *SpeedButton14, *SpeedButton16, *SpeedButton13, *SpeedButton15;
    ui::SpeedButton *SpeedButton9, *SpeedButton8, *SpeedButton4, *SpeedButton5;
    ui::SpeedButton *SpeedButton7, *SpeedButton11, *SpeedButton10, *SpeedButton12;
    ui::SpeedButton* SpeedButton1;  // "&Limpar"
    ui::SpeedButton* SpeedButton2;  // "&Restaurar"
    ui::Memo* MemoWhere;
    ui::TabSheet* TabSheet2;  // "Classificação"
    ListBox* ListFieldOrder;
    ui::SpeedButton* B_adiciona;
    ui::SpeedButton* B_Remove;
    ListBox* ListFieldOrderSelect;
    ui::CheckBox* ckDesc;
    db::Query Query1;  // the check of the new statement

    std::string ResultCommand;  // the statement built by OK
    // The parameters of the statement handed back: the list query's own and the criterion's
    // literals (name, type, value).
    std::vector<FilterParam> ParametersValues;
    int ParametersCount = 0;
    std::string SQL_MAINTABLE;   // the list's base statement
    std::string CONDICAO_EXTRA;  // a condition of the list always combined with the criterion
    std::string SQLCommand, Valor;

    // Shows the dialog over the list query and returns the statement to use: the new one after OK,
    // the list query's own text otherwise. Oculto: not shown, OK runs at once; a statement that
    // fails then shows its message and aborts silently.
    std::string Filtro(db::Query& MainTable, bool Oculto);
    // One comparison of the selected field with a value asked for (titulo) and operador.
    std::string Expressao(const QString& titulo, const std::string& operador);
    // One LIKE of the selected field: 1 starts with, 2 contains, 3 ends with the value asked for.
    std::string ExpressaoLike(int opcao);

    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    virtual void SpeedButton12Click(QObject* Sender);  // range (BETWEEN)
    virtual void SpeedButton1Click(QObject* Sender);   // clears the criterion
    virtual void SpeedButton2Click(QObject* Sender);   // puts back the criterion the dialog opened with
    virtual void B_adicionaClick(QObject* Sender);
    virtual void B_RemoveClick(QObject* Sender);

    // The sort list as comma text (what the list keeps), and setting it.
    std::string OrderByCommaText() const;
    void setOrderByCommaText(const std::string& text);

private:
    // The OK step: builds and checks the statement; false (message shown) when it cannot be used.
    bool monta();
    void acrescenta(const std::string& texto);
    const FilterColumn* campoSelecionado();
    db::Query* MTable = nullptr;
    std::string StrWhere;
    std::vector<FilterColumn> colunas_;
};

} // namespace orbek
