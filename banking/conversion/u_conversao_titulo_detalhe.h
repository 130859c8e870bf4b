#pragma once
// TF_Conversao_Titulo_Detalhe ("Detalhes da Conversão"): the record screen of one payable-title
// conversion, opened by the list (F_Conversao_Titulos) on its Q_Conversao. The header (date,
// supplier) and the origin titles: an add tests the listed keys and then writes, in one unit, the
// header when it is new, one item per title and the authority adjustments; a removal takes the
// conversion's destination titles and the item away in one unit. The destination group shows the
// generated titles; their entry and generation, and the close's comparison with the destination
// table, are the destination issue's (docs/hooks.md).
#include "forms/c_detail_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

namespace orbek {

class TF_Conversao_Titulo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Conversao_Titulo_Detalhe(QWidget* Owner = nullptr);
    ~TF_Conversao_Titulo_Detalhe() override;

    int aprovacao_pagamento = 0;

    ui::Panel* Panel1;
    ui::DBEdit* DBEdit1;        // SEQUENCIAL_CONVERSAO
    ui::DBDateEdit* dbEdtData;  // DATA
    ui::DBEdit* DBEdit3;        // CODIGO_FORNECEDOR
    ui::SpeedButton* b_fornecedor;
    ui::DBText* DBText1;        // RAZAO_SOCIAL
    ui::GroupBox* GroupBox1;    // "Origem"
    ui::Panel* Panel2;
    ui::Label* Label4;
    ui::Edit* Edit1;            // the key list
    ui::SpeedButton* b_titulo;
    ui::SpeedButton* B_Adiciona_Origem;
    ui::SpeedButton* B_Exclui_Origem;
    ui::DBGrid* DBGrid1;
    ui::Panel* Panel3;
    ui::Label* Label7;
    ui::DBText* DBText2;        // VALOR of Q_Total_Origem
    ui::GroupBox* GroupBox2;    // "Destino"
    ui::DBGrid* DBGrid2;
    ui::Label* Label8;
    ui::DBText* DBText3;        // VALOR of Q_Total_Destino
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_exclui;

    db::Query Q_Item_Origem;
    db::DataSource DS_Item_Origem;
    db::Query Q_Total_Origem;
    db::DataSource DS_Total_Origem;
    db::Query Q_Item_Destino;
    db::DataSource DS_Item_Destino;
    db::Query Q_Total_Destino;
    db::DataSource DS_Total_Destino;
    db::Query Q_ExcluiConversao;

    void FormShow(QObject* Sender) override;
    void FormActivate(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_NovoClick(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    virtual void DBEdit3Exit(QObject* Sender);
    virtual void b_fornecedorClick(QObject* Sender);
    virtual void b_tituloClick(QObject* Sender);
    virtual void B_Adiciona_OrigemClick(QObject* Sender);
    virtual void B_Exclui_OrigemClick(QObject* Sender);
    virtual void DestinoIndisponivel(QObject* Sender);

    // Whether the destinations reach the origin total; below it the "menor" message, the header
    // back in edit and an abort.
    void ConfereTotalDestino();
    // The destination grid's key handler, installed while the screen is active.
    void TrataTeclaGrade();
    // The header not yet in the database (new, or its save was undone by a failed add).
    bool CabecalhoNovo() const;
    double Conversao() const;

private:
    void abreItens();
    void congelaCabecalho();
    bool somenteLeitura_ = false;
    bool ganchoTeclas_ = false;
};

extern ui::FormRef<TF_Conversao_Titulo_Detalhe> F_Conversao_Titulo_Detalhe;

} // namespace orbek
