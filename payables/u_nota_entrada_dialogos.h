#pragma once
// The small dialogs of the incoming note screen's payables, settlements and promissory notes:
// - TF_NotaEntradaDetalheCompraReferente ("Compra Referente"): the purchase text of the rural
//   promissory note, kept in compra_ref of the note screen;
// - TF_NotaEntradaDetalheTituloAdiantamento ("Título Adiantamento"): the supplier's open advance
//   and contract titles of its head office and branches, the chosen ones linked to the note
//   before its own title is created;
// - TF_NotaEntradaAcerto ("Detalhes do Acerto"): the record form of a settlement of the note on the
//   note screen's settlement list: purchase-order and producer-note lookups, the settlement's
//   slaughter lots (written at once) and the hidden "Visualiza dados Reais" behind the
//   authorising login.
#include "forms/c_detail_grid5.h"
#include "forms/c_filter5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

namespace orbek {

class TF_NotaEntradaDetalheCompraReferente : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheCompraReferente(QWidget* Owner = nullptr);

    ui::Edit* Edit1;  // at most 22 characters
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Ok1;  // "&Ok" (Enter): as "&OK"

    // Proposes "Lenha" for "Serviço" notes and "Bovinos para Abate" for "Automática" ones.
    void FormShow(QObject* Sender);
    // "&OK" stores the text in the note screen's compra_ref; "&Cancela" leaves it empty.
    void SpeedButton2Click(QObject* Sender) override;
};

class TF_NotaEntradaDetalheTituloAdiantamento : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheTituloAdiantamento(QWidget* Owner = nullptr);

    db::Query Q_Titulo_Adiantamento;  // parameters CGC and CODIGO_EMPRESA
    db::DataSource DS_Titulo_Adiantamento;
    ui::DBGrid* DBGrid1;  // several rows may be chosen

    // The note the chosen titles are linked to, its supplier and total.
    double Nota = 0, Fornecedor = 0, ValorTotal = 0;

    // "Adiciona no Vencimento": refuses an empty choice; links the chosen titles in one
    // transaction (a title linked meanwhile refuses them all), reopens both lists and closes.
    void SpeedButton2Click(QObject* Sender) override;
    void ReabreTitulos();
};

class TF_NotaEntradaAcerto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaAcerto(QWidget* Owner = nullptr);

    db::DataSource* DS_Acerto = nullptr;
    ui::DBEdit* DBEdit_Data;
    ui::DBEdit* DBEdit_Usuario;
    ui::DBEdit* DBEdit_OrdemCompra;
    ui::DBEdit* DBEdit_Propriedade;
    ui::DBText* DBText_Propriedade;
    ui::DBNumberEdit* DBEdit_IcmsOrigem;
    ui::DBNumberEdit* DBEdit_ValorBruto;
    ui::Label* Label_Funrural;
    ui::DBNumberEdit* DBEdit_ValorFunrural;
    ui::DBNumberEdit* DBEdit_Adiantamento;
    ui::DBNumberEdit* DBEdit_ValorLiquido;
    ui::DBEdit* DBEdit_NotaProdutor;
    ui::Label* Label_AliquotaFunrural;
    ui::DBNumberEdit* DBEdit_AliquotaFunrural;
    ui::Label* Label_Despesa;
    ui::DBNumberEdit* DBEdit_Despesas;
    ui::DBDateEdit* DBDateEdit_DataIcms;
    ui::DBEdit* DBEdit_EspecieIcms;
    ui::DBEdit* DBEdit_CidadeIcms;
    ui::PageControl* PageControl1;
    ui::TabSheet* TS_Geral;   // "G&eral"
    ui::TabSheet* TS_Lotes;   // "&Lotes"
    ui::SpeedButton* B_OrdemCompra;      // purchase-order lookup (F3 in the order)
    ui::SpeedButton* B_NotaProdutor;     // producer-note lookup (F3 in the field)
    ui::SpeedButton* B_LimpaNotaProdutor;  // empties the producer-note field
    db::Query Q_AcertoLote;
    db::DataSource DS_AcertoLote;
    ui::DBGrid* DBGrid_Lotes;
    ui::SpeedButton* B_IncluiLote;  // "Incluir Lote"
    ui::SpeedButton* B_ExcluiLote;  // "Excluir Lote"
    ui::MenuItem* VisualizaDadosReais1;  // hidden item, Ctrl+Shift+F12

    // The advance is fixed on a settlement being changed; the property is fixed; the lots opened;
    // the labels take the Funrural's name.
    void FormShow(QObject* Sender) override;
    void B_OrdemCompraClick(QObject* Sender);
    void B_NotaProdutorClick(QObject* Sender);
    void B_IncluiLoteClick(QObject* Sender);
    void B_ExcluiLoteClick(QObject* Sender);
    // After the authorising login: the rate and expense fields and their labels shown or hidden.
    void VisualizaDadosReaisClick(QObject* Sender);
    void AbreLotes();

private:
    // A settlement row being edited is saved first and put back in edit, so its key exists.
    void gravaAcertoEditando();
    db::Query& acerto() const { return *MainTable; }
};

} // namespace orbek
