#pragma once
// TF_OrdemCompraPesquisa: the purchase-order search dialog ("Pesquisa Ordem de Compra"). It
// replaces the calendar's standard filter by the user's own (an order number, an assessor, a
// rancher of the order or of its settlement note, a species, a period on one of four dates, any
// set of the six situations) and reopens the list's order and totals queries with it. Modeless and
// always on top; it works on the list in F_OrdemCompra.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "purchasing/ordem_compra_registro.h"
#include "purchasing/pesquisa_entidades.h"

#include <QDate>

#include <array>
#include <optional>

namespace orbek {

class TF_OrdemCompra;

// The search dialogs' frame: tool-window border with the system-menu icon only, always on top,
// centred; the popup menu "&Sair" (Esc, no action) and "&Localizar" (F9).
class TF_Pesquisa5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Pesquisa5(QWidget* Owner = nullptr);
    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Sair1;
    ui::MenuItem* Localizar1;
};

class TCF_OrdemCompraPesquisa : public TF_Pesquisa5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraPesquisa(QWidget* Owner = nullptr) : TF_Pesquisa5(Owner) {}
};

// What the dialog holds when the filter is applied.
struct CriteriosPesquisa {
    double NumEdit4 = 0;  // assessor code (0 or empty: any)
    double assessor = 0;  // the assessor's entity
    double NumEdit5 = 0;  // rancher of the order (code)
    double NumEdit1 = 0;  // supplier of the settlement note (code)
    double proprietario = 0;  // the rancher's entity (either edit)
    std::optional<double> especie;  // the species chosen in the combo (none when it shows no text)
    double NumEdit6 = 0;  // order number (0: any)
    std::optional<QDate> DataInicial, DataFinal;
    bool SelecionarData = false;
    int TipoData = 1;  // 0 "Ordem de Compra", 1 "Abate", 2 "Fechamento", 3 "Emissão"
    // "Pendentes", "Fechadas", "Recebidas", "Calculadas", "Aprovadas", "Canceladas".
    std::array<bool, 6> Situacoes = {true, true, true, false, false, false};
};

// The filter the dialog writes: without both dates the period is the server's date; the date
// kind counts only when the period is selected; an unchecked situation is empty.
FiltroOrdemCompra MontaFiltroPesquisa(const CriteriosPesquisa& c, double Empresa, double IdLinhaProducao,
                                      const db::DateTime& DataServidor);

class TF_OrdemCompraPesquisa : public TCF_OrdemCompraPesquisa {
    Q_OBJECT
public:
    explicit TF_OrdemCompraPesquisa(QWidget* Owner = nullptr);
    ~TF_OrdemCompraPesquisa() override;

    double assessor = 0;
    double proprietario = 0;

    db::Query Q_Tipo_Entidade;
    db::Query Q_EspecieGado;

    ui::SpeedButton* SpeedButton1;  // applies the filter (F9)
    ui::PageControl* PageControl1;
    ui::TabSheet* TabDetalhes;
    ui::TabSheet* TabPeriodo;
    ui::TabSheet* TabSituacao;
    ui::NumberEdit* NumEdit4;  // "Assessor"
    ui::SpeedButton* SpeedButton2;
    ui::Label* Label6;
    ui::NumberEdit* NumEdit5;  // "Pecuarista OC"
    ui::SpeedButton* SpeedButton3;
    ui::Label* Label7;
    ui::NumberEdit* NumEdit1;  // "Pecuarista Nota"
    ui::SpeedButton* SpeedButton4;
    ui::Label* Label8;
    ui::ComboBox* DBLookupComboBox1;  // "Espécie" over Q_EspecieGado
    ui::NumberEdit* NumEdit6;  // "Número OC"
    ui::CheckBox* CheckBox7;   // "Selecionar Data"
    ui::RadioGroup* RadioGroup1;
    ui::DateEdit* RedivaDateTimeEdit1;  // "Data Inicial"
    ui::DateEdit* RedivaDateTimeEdit2;  // "Data Final"
    ui::CheckBox* CheckBox1;  // "Pendentes"
    ui::CheckBox* CheckBox2;  // "Fechadas"
    ui::CheckBox* CheckBox3;  // "Recebidas"
    ui::CheckBox* CheckBox4;  // "Calculadas"
    ui::CheckBox* CheckBox5;  // "Aprovadas"
    ui::CheckBox* CheckBox6;  // "Canceladas"

    // Opens the entity-type query with the assessor code 6 and the rancher code 5, and the species
    // (the list does this when it is shown).
    void PreparaConsultas();
    // The dialog's criteria as they stand.
    CriteriosPesquisa Criterios() const;

    virtual void FormShow(QObject* Sender);
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton3Click(QObject* Sender);
    virtual void SpeedButton4Click(QObject* Sender);
    virtual void NumEdit4Exit(QObject* Sender);
    virtual void NumEdit5Exit(QObject* Sender);
    virtual void NumEdit1Exit(QObject* Sender);
    virtual void CheckBox7Click(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);

private:
    void saidaPecuarista(ui::NumberEdit* edit, ui::Label* label, ui::NumberEdit* outro, ui::SpeedButton* botaoOutro);
    TF_OrdemCompra* lista() const;
};

} // namespace orbek
