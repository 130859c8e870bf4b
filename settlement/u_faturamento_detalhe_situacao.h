#pragma once
// TF_FaturamentoDetalheSituacao ("Detalhes do Faturamento de Entrada"): the other settlements
// (situation "R") of the settlement list's current purchase order. It includes, alters and deletes
// them through the other-settlement items screen, releases closed ones with an authorising login,
// prints their financial documents and shows the order's detail. It owns the settlement row
// Q_OutroAcerto, whose every post runs the after-post step: the first post of a new settlement
// writes it and generates its payment lines from the order's terms; later posts book the session's
// chosen advances and recompute the lines' values. The rules are in outro_acerto_regras.h.
#include "settlement/c_faturamento_detalhe.h"

#include <string>

namespace orbek {

class TF_FaturamentoDetalheSituacao : public TCF_FaturamentoDetalhe {
    Q_OBJECT
public:
    explicit TF_FaturamentoDetalheSituacao(QWidget* Owner = nullptr);
    ~TF_FaturamentoDetalheSituacao() override;

    // ---- State read and written by the items screen and the discounts dialog ----
    std::string situacao_outroacerto;  // "N" until a new settlement's first post, else "A"
    double NumeroLote = 0;
    double desconto_pf = 0;
    double adiantamento = 0;
    double adiantamento_compra = 0;
    int exclusao = 0;

    // ---- Queries ----
    db::Query Q_OutroAcerto;
    db::DataSource DS_OutroAcerto;
    db::UpdateSQL Upd_OutroAcerto;
    db::Query Q_Parametros;  // the list company's settlement parameters
    db::Query Q_Entidade;    // the owner's supplier relationship (entity type code 3)

    // ---- Controls ----
    ui::SpeedButton* SpeedButton4;  // "Inclui Acerto"
    ui::SpeedButton* SpeedButton5;  // "Altera Acerto"
    ui::SpeedButton* SpeedButton6;  // "Exclui Acerto"
    ui::SpeedButton* SpeedButton8;  // "Imprimir Documentos"
    ui::SpeedButton* SpeedButton3;  // "Liberar Acerto"
    ui::MenuItem* Imprime1;         // "&Imprime"
    ui::MenuItem* Parametros1;      // "Parametros"

    // ---- Events ----
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    // Empties this session's chosen advances and closes.
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;  // "&Detalhes"
    // "Inclui Acerto", "Altera Acerto", "Exclui Acerto": the sender decides.
    virtual void SpeedButton4Click(QObject* Sender);
    virtual void SpeedButton3Click(QObject* Sender);  // release
    virtual void SpeedButton8Click(QObject* Sender);  // print
    virtual void Parametros1Click(QObject* Sender);
    virtual void Q_OutroAcertoAfterInsert(db::DataSet& DataSet);
    virtual void Q_OutroAcertoAfterPost(db::DataSet& DataSet);
    virtual void Q_OutroAcertoAfterScroll(db::DataSet& DataSet);

    // ---- Operations ----
    void AtivaQueryAcerto();
    void HabilitaBotoes();
    // The list's current order and company.
    double OrdemLista() const;
    double EmpresaLista() const;
    // The due-date base of the generated lines.
    db::Value BaseVencimento() const;
    // Puts the settlement row back in edit after a save (when it has a row).
    void EditaAcerto();
    // The release after the confirmation, on the authorising login's connection (refusals raised).
    void LiberaAcertoAtual(db::Database& ConexaoAutorizada, const std::string& UsuarioAutorizado);

private:
    bool temAcertos() const;
};

extern ui::FormRef<TF_FaturamentoDetalheSituacao> F_FaturamentoDetalheSituacao;

} // namespace orbek
