#pragma once
// TF_Faturamento_Nota_Saida_Item ("Detalhes Item"): the record form of one item of an outgoing note
// of a loading list, and the weighings ("Pesagens": lot and weight rows) its quantity is checked
// against. It edits the current row of the note form's Q_Item_Saida (its controls bound to that
// form's DS_Item_Saida); the item's defaults and save rules are the note form's. A weighing row is
// stored as soon as it is posted, and in the same transaction the note's net weight follows it: an
// insert adds the weight, a change the difference, a delete takes it away.
#include "forms/c_detail_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <QPointer>

#include <optional>

namespace orbek {

class TF_Faturamento_Nota_Saida;

class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Faturamento_Nota_Saida_Item(QWidget* Owner, TF_Faturamento_Nota_Saida& Nota);
    ~TF_Faturamento_Nota_Saida_Item() override;

    db::Query Q_Item_Lote;
    db::UpdateSQL Upd_Item_Lote;
    db::DataSource DS_Item_Lote;

    ui::DBEdit* DBEdit1;          // CODIGO_PRODUTO
    ui::SpeedButton* b_produto;
    ui::DBText* DBText1;          // DESCRICAO_PRODUTO
    ui::DBNumberEdit* DBEdit3;    // QUANTIDADE
    ui::DBNumberEdit* DBEdit4;    // VALOR_UNITARIO
    ui::DBNumberEdit* DBEdit5;    // DESCONTO (hidden)
    ui::Label* Label_Desconto;
    ui::Label* Label_Percentual;
    ui::DBNumberEdit* DBEdit_Peso;   // PESO
    ui::DBRadioGroup* RadioGroup1;   // TIPO_UNIDADE_MEDIDA: 0 "Peso" (P), 1 "Unidade" (U)
    ui::DBText* DBText_Total;        // VALOR_TOTAL
    ui::DBText* DBText_Pauta;        // VALOR_UNITARIO_PAUTA
    ui::Panel* Panel_Pesagens;
    ui::DBGrid* DBGrid1;             // the weighings
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Modifica;
    ui::SpeedButton* B_Exclui;

    // The item's value from quantity or weight, unit price and discount (the company's branch).
    void Valor_Total();
    // The weighings against the item's quantity; a mismatch shows its error, puts the item back in
    // edit and aborts.
    void Verifica_Pesagens();

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_NovoClick(QObject* Sender) override;
    void b_produtoClick();
    void DBEdit1Exit();
    void B_AdicionaClick();
    void B_ModificaClick();
    void B_ExcluiClick();

private:
    db::Query& item() const;
    bool editando() const;
    bool frig() const;
    // Stores the pending weighing and the note's new net weight in one transaction.
    void gravaPesagem();
    // Adds Variacao to the note's net weight, stored and on the note row.
    void somaPesoNota(double Variacao);

    TF_Faturamento_Nota_Saida& nota_;
    std::optional<double> pesoAnterior_;  // the stored weight of the weighing being changed
};

extern QPointer<TF_Faturamento_Nota_Saida_Item> F_Faturamento_Nota_Saida_Item;

} // namespace orbek
