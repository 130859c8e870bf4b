#pragma once
// TF_ReclassificacaoPesagens ("Reclassificação Pesagens"): the carcasses of a slaughter batch, one
// row per weighing, where the buyer corrects species, typification and quality (of both halves when
// the company classifies them apart). "&Confirmar Alterações" gives every carcass the class of its
// total weight and writes the batch's weighings and slaughter records in one transaction;
// "&Encerrar Lote" closes the batch's weighing, asking first for its dead animals when the company
// wants them informed.
#include "forms/c_single_form5.h"
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"

namespace orbek {

class TF_ReclassificacaoPesagens : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ReclassificacaoPesagens(QWidget* Owner = nullptr);

    double id_lote_abate = 0;  // the batch shown (set before showing)

    db::Query Q_Pesagens;  // cached updates, never applied: the confirmation writes
    db::DataSource DS_Pesagens;
    db::Query Q_Especie, Q_TipificacaoA, Q_TipificacaoB, Q_QualidadeA, Q_QualidadeB, Q_Classificacao;
    db::Query Q_Parametros;  // UTILIZA_DESCLASSIFICACAO_BANDA of the session's company
    ui::CxGrid* cxGrid1;
    ui::SpeedButton* btnConfirmar;     // "&Confirmar Alterações"
    ui::SpeedButton* btnEncerrarLote;  // "&Encerrar Lote"

    void FormShow(QObject* Sender) override;
    // The second half's typification and quality shown when the company classifies the halves.
    void ConfiguraBandaB();
    // The lists, the batch's weighings and its company's classes; the first row in edit.
    void AbrePesagens();
    void ConfirmaReclassificacao();
    virtual void btnConfirmarClick(QObject* Sender);
    virtual void btnEncerrarLoteClick(QObject* Sender);
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose);

private:
    bool bandaB() const;
};

} // namespace orbek
