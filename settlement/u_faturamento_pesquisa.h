#pragma once
// TF_FaturamentoPesquisa: the search dialog of the settlement list ("Pesquisa Ordens de Compra"):
// order number, adviser, rancher, species, a period on one of four dates and the order situations
// (only "Recebidas" may be chosen). Its search is the list's refresh: it rebuilds the list's three
// queries and opens them. Modeless and always on top; it works on the list in F_FaturamentoEntrada.
// A hidden menu item (Ctrl+Shift+F1) opens the shortcuts panel after the authorising login.
#include "purchasing/u_ordem_compra_pesquisa.h"
#include "settlement/faturamento_entrada_regras.h"

namespace orbek {

class TF_FaturamentoEntrada;

class TF_FaturamentoPesquisa : public TF_Pesquisa5 {
    Q_OBJECT
public:
    explicit TF_FaturamentoPesquisa(QWidget* Owner = nullptr);

    double assessor = 0;
    double proprietario = 0;

    db::Query Q_Tipo_Entidade;  // entity-type ids of the adviser and rancher codes
    db::Query Q_EspecieGado;    // species with the row 0 "<Todas>"

    ui::SpeedButton* SpeedButton1;  // "Localizar informações - Use F9"
    ui::MenuItem* Atalhos1;         // hidden, Ctrl+Shift+F1
    ui::PageControl* PageControl1;
    ui::TabSheet* TabDetalhes;
    ui::TabSheet* TabPeriodo;
    ui::TabSheet* TabSituacao;
    ui::NumberEdit* NumEdit6;  // "Número OC"
    ui::NumberEdit* NumEdit4;  // "Assessor"
    ui::SpeedButton* SpeedButton2;
    ui::Label* Label6;
    ui::NumberEdit* NumEdit5;  // "Pecuarista"
    ui::SpeedButton* SpeedButton3;
    ui::Label* Label7;
    ui::ComboBox* DBLookupComboBox1;  // "Espécie" over Q_EspecieGado
    ui::RadioGroup* RadioGroup1;      // "Ordem de Compra", "Abate", "Fechamento", "Emissão"
    ui::CheckBox* CheckBox7;          // "Selecionar Data"
    ui::DateEdit* RedivaDateTimeEdit1;  // "Data Inicial"
    ui::DateEdit* RedivaDateTimeEdit2;  // "Data Final"
    ui::CheckBox* CheckBox1;  // "Pendentes"
    ui::CheckBox* CheckBox2;  // "Fechadas"
    ui::CheckBox* CheckBox3;  // "Recebidas"
    ui::CheckBox* CheckBox4;  // "Calculadas"
    ui::CheckBox* CheckBox5;  // "Aprovadas"
    ui::CheckBox* CheckBox6;  // "Canceladas"

    // Opens the entity types (adviser 6, rancher 5) and the species; both dates today.
    void PreparaConsultas();
    // The dialog's choices (the company is the list's).
    CriteriosFaturamento Criterios() const;

    virtual void FormShow(QObject* Sender);
    virtual void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void CheckBox7Click(QObject* Sender);
    virtual void NumEdit4Exit(QObject* Sender);
    virtual void NumEdit5Exit(QObject* Sender);
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton3Click(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void Atalhos1Click(QObject* Sender);

private:
    TF_FaturamentoEntrada* lista() const;
};

extern ui::FormRef<TF_FaturamentoPesquisa> F_FaturamentoPesquisa;

} // namespace orbek
