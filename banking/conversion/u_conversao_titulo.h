#pragma once
// TF_Conversao_Titulos ("Conversão de Títulos a Pagar"): the conversions of one company (or of all,
// company 0) in a period. It creates conversions, opens one in TF_Conversao_Titulo_Detalhe after
// taking its record lock, deletes conversions and prints the list. Its query Q_Conversao's current
// row is the header the record screen edits; Q_Empresa's current row is the list's company.
#include "forms/c_entry_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/language.h"

namespace orbek {

class TF_Conversao_Titulo_Detalhe;

class TF_Conversao_Titulos : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Conversao_Titulos(QWidget* Owner = nullptr);
    ~TF_Conversao_Titulos() override;

    ui::Translation* siLang_F_Conversao_Titulos;

    db::UpdateSQL UPD_Conversao;
    db::Query Q_Conversao;  // cached updates; the header of the record screen
    db::DataSource DS_Conversao;
    db::Query Q_Empresa;    // the companies the session may see
    db::DataSource DSEmpresa;

    ui::Panel* Panel1;
    ui::ComboBox* DBLookupComboBox1;  // "Empresa": lists Q_Empresa; the choice moves Q_Empresa
    ui::DateEdit* cxDateEdit1;        // "Período"
    ui::DateEdit* cxDateEdit2;        // "a"
    ui::SpeedButton* b_Localiza;
    ui::DBGrid* DBGrid1;

    void FormCreate(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    virtual void DBLookupComboBox1CloseUp(QObject* Sender);
    virtual void b_LocalizaClick(QObject* Sender);
    virtual void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    virtual void Q_ConversaoBeforeOpen(db::DataSet& DataSet);
    virtual void Q_ConversaoAfterInsert(db::DataSet& DataSet);
    virtual void Q_ConversaoBeforePost(db::DataSet& DataSet);

    // The list's company: the current row of Q_Empresa (0 when none).
    double EmpresaLista() const;

private:
    TF_Conversao_Titulo_Detalhe* detalhe_ = nullptr;
};

extern ui::FormRef<TF_Conversao_Titulos> F_Conversao_Titulos;

// Draws the amount column Campo of a grid with its row's mask (MASCARA; "#,##0.00" when empty).
void DesenhaValorComMascara(ui::DataGrid* Grid, const char* Campo);

// The active-supplier test of a header: a supplier (not null, not 0) must have an entity link and
// an active entity, else "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o
// Cadastro de Entidades! " is refused.
void ConfereFornecedorAtivo(const db::Value& Fornecedor);

} // namespace orbek
