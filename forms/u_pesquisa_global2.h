#pragma once
// TF_PesquisaGlobal2: global lookup dialog over a statement given to Open, searched by column,
// operator ("Contendo" first) and case mode.
#include "forms/pesquisa_dialogo.h"

namespace orbek {

class TF_PesquisaGlobal2 : public PesquisaPorColuna {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* Owner = nullptr);

    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Pesquisa;
    ui::MenuItem* Pesquisar1;

    // The value of column ResultField (1-based) of the chosen row; null when cancelled. DefaultField
    // and DefaultOperator are 1-based positions in ComboBox1 and ComboBox2. Values of the
    // statement's own parameters come in Parametros.
    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                   const ParametrosPesquisa& Parametros = {});

    // Focus on the search text when it can take it.
    virtual void FormShow(QObject* Sender);
    // The condition of the chosen column, operator and case mode; the query reopened.
    virtual void B_PesquisaClick(QObject* Sender);
    virtual void DBGrid1TitleClick(ui::GridColumn* Column);

protected:
    void Pesquisa() override;
};

extern ui::FormRef<TF_PesquisaGlobal2> F_PesquisaGlobal2;

} // namespace orbek
