#pragma once
// TF_FiltroGlobal2: the criteria dialog of the newer lists. The user lists criteria (connector,
// field, operator, values); on OK the list query gets a WHERE section built from them, with every
// value bound as a parameter, checked against the database before the list reopens with it.
#include "forms/c_filter.h"
#include "forms/filter_sql.h"
#include "forms/titulos_campos.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"

#include <QLabel>
#include <QScrollBar>

#include <functional>
#include <memory>
#include <vector>

namespace orbek {

// A control grid: a column of panels, one per row of the data set in view; the current row's panel
// holds the live data-aware controls, the others show their rows' values. A click on a panel makes
// its row current; the scroll bar moves the current row.
class DBCtrlGrid : public ui::Control<QFrame> {
    Q_OBJECT
public:
    explicit DBCtrlGrid(QWidget* parent = nullptr, const QString& name = {}, int rowCount = 8);
    // Where the first control of a row starts (from the grid's left edge) and the gap between controls.
    static constexpr int kCellOffset = 6;
    static constexpr int kCellSpacing = 6;
    ~DBCtrlGrid() override;
    void setDataSource(db::DataSource* source);
    // A control of every row, left to right: a child of this grid showing the field of that name;
    // the other rows show the field's text through shown when given.
    void addControl(QWidget* control, const QString& fieldName, int width,
                    std::function<QString(const QString&)> shown = {});
    int RowCount() const { return static_cast<int>(panels_.size()); }
    // The panel of the current row (-1 without rows), and the text a panel shows in a column.
    int PanelIndex() const;
    QString panelText(int panel, int column) const;
    QScrollBar* scrollBar() const { return bar_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    class Link;
    void refresh();
    void placeControls();

    struct Cell {
        QWidget* control;
        QString fieldName;
        std::function<QString(const QString&)> shown;
    };
    std::vector<Cell> cells_;
    std::vector<QFrame*> panels_;
    std::vector<std::vector<QLabel*>> labels_;
    QScrollBar* bar_;
    std::unique_ptr<Link> link_;
    int top_ = 0;
    bool refreshing_ = false;
};

// An edit of the control grid that reports clicks (OnClick) as well.
class FiltroDBEdit : public ui::DBEdit {
public:
    using ui::DBEdit::DBEdit;

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class TF_FiltroGlobal2 : public DialogoOkCancela {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* Owner = nullptr);
    ~TF_FiltroGlobal2() override;

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::Panel* Panel1;  // header: title, column captions and the navigator
    ui::Label* Label1;  // "Critério de Seleção"
    ui::Label* Label2;  // "Campo"
    ui::Label* Label3;  // "Operador"
    ui::Label* Label4;  // "Valor"
    ui::DBNavigator* DBNavigator1;
    DBCtrlGrid* DBCtrlGrid1;
    ui::DBComboBox* DBComboBox3;  // CONECTOR: "E", "OU"
    ui::DBComboBox* DBComboBox1;  // CAMPO: the list query's fields, shown by their captions
    ui::DBComboBox* DBComboBox2;  // OPERADOR
    FiltroDBEdit* DBEdit1;        // VALOR1
    FiltroDBEdit* DBEdit2;        // VALOR2

    // The criteria (CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2): rows only in memory.
    db::MemTable Q_Criterio;
    db::DataSource DS_Criterio;
    db::Query QryTeste;  // the check of the new statement

    std::string CampoDefault;  // the list query's first field
    // The captions of the list's fields (the caller reads them from the list's grids); CAMPO keeps
    // the field's name.
    TitulosCampos Titulos;
    bool OK = false;           // the last Filtro changed the list query

    // Shows the criteria; on OK rewrites the list query's WHERE section from them (values bound as
    // parameters), checks it and reopens the list query. Anything else leaves it untouched. A date
    // that does not read shows "Data Inválida!" and aborts silently.
    void Filtro(db::Query& MTable);

    virtual void B_OK1Click(QObject* Sender);
    virtual void B_Cancela1Click(QObject* Sender);
    // A new criterion: "E", "IGUAL" and, without a field, the first field of the list.
    virtual void Q_CriterioAfterInsert(db::DataSet& DataSet);
    // VALOR1 is read-only for "NULO"; VALOR2 editable only for "ENTRE".
    virtual void DBEdit1Click(QObject* Sender);
    virtual void DBEdit2Click(QObject* Sender);
    // "NULO" clears both values; anything but "ENTRE" clears VALOR2.
    virtual void DBComboBox2Change(QObject* Sender);

private:
    std::vector<FilterParam> ParametersValues;  // the list query's parameters while Filtro runs
    std::vector<CriterionRow> criterios();
    void aplica(db::Query& MTable, const std::vector<std::string>& linhas);
    // The fields' names in the order of DBComboBox1's captions.
    std::vector<std::string> nomesCampos_;
    QString tituloCampo(const QString& nome) const;
};

} // namespace orbek
