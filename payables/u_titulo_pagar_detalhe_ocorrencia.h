#pragma once
// TF_Titulo_Pagar_Detalhe_Ocorrencia ("Detalhes Ocorrências"): the dialog of a new occurrence of a
// payable title, bound to the title screen's DS_HistoricoOcorrencia (created once by the screen);
// TF_Titulo_Pagar_Ocorrencia ("Observação"): the read-only viewer of a long observation.
#include "forms/c_detail_grid2.h"
#include "forms/c_single_form5.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"

#include <string>

namespace orbek {

class TF_Titulo_Pagar_Detalhe;

// An occurrence type as the dialog and the post check read it (Existe false when unknown).
struct TipoOcorrenciaPagar {
    bool Existe = false;
    std::string TipoComplemento, Descricao, CampoModificacao;
    double Complemento = 0;
    double Permissao = 0;
};
TipoOcorrenciaPagar LeTipoOcorrenciaPagar(const db::Value& Id);
// "Operação não permitida! Usuário: "<user>", não tem permissão na oocorrencia a pagar: "<type>".  Por favor, verifique!"
std::string MensagemPermissaoTipoOcorrencia(const std::string& Descricao);

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* Owner = nullptr);

    ui::DBDateEdit* RedivaDBDateTimeEdit1;  // DATA (disabled)
    ui::DBEdit* DBEdit1;                    // ID_OCORRENCIA_PAGAR
    ui::SpeedButton* b_ocorrencia;
    ui::DBText* DBText3;                    // DESCRICAO_OCORRENCIA
    ui::MaskEdit* RedivaMaskEdit1;          // the complement, copied into COMPLEMENTO
    ui::DBMemo* DBMemo1;                    // OBSERVACAO

    void FormShow(QObject* Sender) override;
    virtual void b_ocorrenciaClick(QObject* Sender);
    virtual void DBEdit1Exit(QObject* Sender);
    virtual void RedivaMaskEdit1Change(QObject* Sender);
    void B_NovoClick(QObject* Sender) override;

private:
    TF_Titulo_Pagar_Detalhe* detalhe() const;
};

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* Owner = nullptr);
    ui::Memo* mObservacao;
};

extern ui::FormRef<TF_Titulo_Pagar_Detalhe_Ocorrencia> F_Titulo_Pagar_Detalhe_Ocorrencia;

} // namespace orbek
