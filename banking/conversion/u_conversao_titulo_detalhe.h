#pragma once
// TF_Conversao_Titulo_Detalhe ("Detalhes da Conversão"): the record screen of one payable-title
// conversion, opened by the list (F_Conversao_Titulos) on its Q_Conversao. The header (date,
// supplier) and the origin titles: an add tests the listed keys and then writes, in one unit, the
// header when it is new, one item per title and the authority adjustments; a removal takes the
// conversion's destination titles and the item away in one unit. The destination group
// (u_conversao_titulo_detalhe_destino.cpp): the destination titles typed into an in-memory table,
// tested and generated in one unit (titles, items, cost split and authority adjustments), loaded
// back when the screen is shown, and removed one by one with their title and cost split.
#include "forms/c_detail_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

#include <QObject>

#include <memory>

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
    ui::Panel* Panel4;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;  // disabled and hidden; reached through MenuItem2
    ui::SpeedButton* b_exclui;
    ui::DBGrid* DBGrid2;          // over the destination table
    ui::Panel* Panel5;
    ui::Label* Label9;            // the F3 hint ("AGRI" companies)
    ui::Label* Label8;
    ui::DBText* DBText3;        // VALOR of Q_Total_Destino
    ui::Label* lblTotal;          // the destination table's sum
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* MenuItem1;
    ui::MenuItem* MenuItem2;
    ui::MenuItem* MenuItem3;
    ui::MenuItem* Cancela1;
    ui::MenuItem* Pesquisandice1;

    db::Query Q_Item_Origem;
    db::DataSource DS_Item_Origem;
    db::Query Q_Total_Origem;
    db::DataSource DS_Total_Origem;
    db::Query Q_Item_Destino;     // cached updates through Upd_Item_Destino
    db::UpdateSQL Upd_Item_Destino;
    db::DataSource DS_Item_Destino;
    db::Query Q_Total_Destino;
    db::DataSource DS_Total_Destino;
    db::Query Q_ExcluiConversao;
    db::Query Q_CustoTituloPagar;         // origins' cost split by commitment and cost object
    db::Query Q_CustoTituloPagarEmpenho;  // the same by cost object only
    db::MemTable cdsTempTituloDestino;    // the destination titles on the screen
    db::DataSource dsrTempTituloDestino;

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
    virtual void b_adicionaClick(QObject* Sender);
    virtual void b_modificaClick(QObject* Sender);
    virtual void b_excluiClick(QObject* Sender);
    virtual void Pesquisandice1Click(QObject* Sender);
    virtual void Cancela1Click(QObject* Sender);
    virtual void DBGrid2ColExit(QObject* Sender);
    virtual void DBGrid2KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void DBGrid2KeyPress(QObject* Sender, QChar& Key);

    // Loads the destination table from Q_Item_Destino (the generated titles).
    void CarregaDestinos();
    // The destination table's sum, shown in lblTotal.
    double SomaDestinos();
    // The checks of the destination table before the generation; a refusal shows its message
    // with the failing row current.
    void ValidaDestinos();
    // Whether the destinations reach the origin total; below it the "menor" message, the header
    // and the current destination row back in edit and an abort.
    void ConfereTotalDestino();
    // Generates every destination row not yet generated, in one unit.
    void GeraConversao();
    // The destination grid's key handling of Tab and Enter while the screen is active (the
    // application's key hook); never consumes the key.
    void TrataTeclaGrade(QObject* Receptor, int Tecla);
    // Whether the application's key hook is installed (the screen is active and not closed).
    bool GanchoTeclasInstalado() const { return gancho_ != nullptr; }
    // The header not yet in the database (new, or its save was undone by a failed add).
    bool CabecalhoNovo() const;
    double Conversao() const;
    // The origin total: VALOR of the first row of Q_Total_Origem (0 without origins).
    double TotalOrigem() const;

private:
    void abreItens();
    void congelaCabecalho();
    void criaDestino(QWidget* Corpo);
    void instalaGancho();
    void removeGancho();
    bool agri() const;
    bool somenteLeitura_ = false;
    bool carregando_ = false;  // the table is being loaded: no defaults, one sum at the end
    std::unique_ptr<QObject> gancho_;
};

extern ui::FormRef<TF_Conversao_Titulo_Detalhe> F_Conversao_Titulo_Detalhe;

} // namespace orbek
