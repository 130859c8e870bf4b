#pragma once
// The dialogs of the receivable title detail's instructions and comments:
// - TF_Titulo_Receber_Novo_Detalhe_Instrucao ("Detalhes Instrução"): adds or changes one
//   instruction of the open title on the detail's Q_Instrucao; the detail owns the numbering, the
//   checks before posting and the commit hook.
// - TF_Titulo_Receber_Novo_Observacao_Instrucao ("Observação Instrução"): shows an instruction's
//   observation read-only.
// - TF_Acompanhamento_Titulo_Receber ("Acompanhamento de Cobrança"): one follow-up comment and the
//   optional date of the next follow-up, on the detail's Q_Comentario.
// Inside a transaction someone else opened (the goods-return wizard's), their saves write under a
// savepoint of their own and leave that transaction to its owner.
#include "forms/c_detail_grid2.h"
#include "forms/c_detail_grid5.h"
#include "forms/c_filter.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

#include <string>

namespace orbek {

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* Owner = nullptr);

    ui::DBDateEdit* RedivaDBDateTimeEdit1;  // DATA
    ui::DBEdit* DBEdit1;                    // CODIGO_INSTRUCAO_COBRANCA
    ui::SpeedButton* b_instrucao;
    ui::DBText* DBText3;  // DESCRICAO
    ui::DBEdit* DBEdit2;  // COMPLEMENTO
    ui::DBMemo* DBMemo1;  // OBSERVACAO

    void Liga(db::DataSource& Fonte);
    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void Novo() override;
    void Grava() override;
    void b_instrucaoClick(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    // Mask and state of the complement edit for the instruction's complement kind (also used by
    // the detail's checks): "D" date mask, "C" free, "V" fixed ".", none: "." and disabled.
    void PreparaComplemento(const std::string& TipoComplemento, bool Complemento);
};

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* Owner = nullptr);
    ui::DBMemo* DBMemo1;
    void Liga(db::DataSource& Fonte);
    virtual void FormShow(QObject* Sender);
};

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Acompanhamento_Titulo_Receber(QWidget* Owner = nullptr);

    ui::DBMemo* DBRichEdit1;  // COMENTARIO
    ui::CheckBox* cbProxAcompanhamento;
    ui::DBDateEdit* DBEDATA_PROX_OCORRENCIA;

    void Liga(db::DataSource& Fonte);
    void FormShow(QObject* Sender) override;
    void Grava() override;
    void cbProxAcompanhamentoClick(QObject* Sender);

private:
    void pintaData();
};

// The complement edit of an instruction row for its catalogue's complement kind: "D" date mask,
// "C" free text, "V" fixed "." and read-only; without a complement "." and disabled.
void PreparaEditComplemento(ui::DBEdit* Edit, db::DataSet& Linha, const std::string& TipoComplemento, bool Complemento);

// Saves the record form's main table: in a transaction of its own (base behaviour) or, inside
// one already open, under a savepoint that a failure rolls back to; the open transaction is left
// to its owner.
void GravaRegistroEmPonto(DetailGridBase& Form, const std::function<void()>& Base);

extern ui::FormRef<TF_Titulo_Receber_Novo_Detalhe_Instrucao> F_Titulo_Receber_Novo_Detalhe_Instrucao;
extern ui::FormRef<TF_Titulo_Receber_Novo_Observacao_Instrucao> F_Titulo_Receber_Novo_Observacao_Instrucao;
extern ui::FormRef<TF_Acompanhamento_Titulo_Receber> F_Acompanhamento_Titulo_Receber;

} // namespace orbek
