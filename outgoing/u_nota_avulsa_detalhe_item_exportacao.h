#pragma once
// The two small record forms ("Detalhes Serviços Exportação") of an item's export links, each
// editing the current row of one of the item form's link lists: TF_Nota_Avulsa_Detalhe_item_exportacao
// a link to an incoming note bought for indirect export, TF_NotaAvulsaDetalheItemExportacaoRemessa
// a link to a remittance note that formed an export lot. The key edit (F3: its lookup) reads the
// note and copies what the link shows; the item form's checks before post decide what is stored
// (item_nota_avulsa_exportacao.h).
#include "forms/c_detail_grid5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

#include <QPointer>

#include <functional>
#include <string>

namespace orbek {

// What both link forms show: the note's key edit with its lookup button (F3), the linked note's
// number, series, date and other party, and the R.E. and quantity typed.
class DetalheItemExportacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    ui::DBEdit* DBEditnota;  // the note's key
    ui::SpeedButton* btnNE;
    ui::DBText* DBText_Nota;
    ui::DBText* DBText_Serie;
    ui::DBText* DBText_Data;
    ui::DBText* DBText_Pessoa;  // the supplier or the client
    ui::DBEdit* DBEditRE;       // NUMERO_RE "Número R.E."
    ui::DBNumberEdit* DBEditqtd;  // QUANTIDADE_EXPORTADA "Quantidade Exportada"

    // Binds the data controls to Ds (one of the item form's link lists).
    void Liga(db::DataSource* Ds);

protected:
    // Campos: the key, number, date and party fields with the captions of key, number, date and
    // party.
    DetalheItemExportacao(QWidget* Owner, const char* Nome, const char* const (&Campos)[4], const char* const (&Rotulos)[4]);
};

class TF_Nota_Avulsa_Detalhe_item_exportacao : public DetalheItemExportacao {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_item_exportacao(QWidget* Owner = nullptr);

    // The product code of the item being edited (the lookup offers notes of that product only).
    std::function<std::string()> ProdutoItem;
    // The key of the item being edited.
    std::function<db::Value()> Item;

    void btnNEClick(QObject* Sender);
    // The key typed or chosen: the note read and copied into the link; a note without balance is
    // refused with its warning and the focus stays in the key edit.
    void DBEditnotaExit(QObject* Sender);
};

class TF_NotaAvulsaDetalheItemExportacaoRemessa : public DetalheItemExportacao {
    Q_OBJECT
public:
    explicit TF_NotaAvulsaDetalheItemExportacaoRemessa(QWidget* Owner = nullptr);

    // The remittance key of the row when the form was shown: an unchanged key is not read again.
    double vOldSequencialNotaSaida = 0;

    void FormShow(QObject* Sender) override;
    void btnNEClick(QObject* Sender);
    // Empty key: the shown note data cleared (the lot balance kept); the key of the opening:
    // nothing; another: the note read, its first item copied, or the warning.
    void DBEditnotaExit(QObject* Sender);
};

extern QPointer<TF_Nota_Avulsa_Detalhe_item_exportacao> F_Nota_Avulsa_Detalhe_item_exportacao;
extern QPointer<TF_NotaAvulsaDetalheItemExportacaoRemessa> F_NotaAvulsaDetalheItemExportacaoRemessa;

} // namespace orbek
