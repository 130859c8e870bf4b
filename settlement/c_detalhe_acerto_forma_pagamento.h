#pragma once
// TCF_DetalheAcertoFormaPagamento: the record dialog of one payment-form line of a settlement,
// written straight into the current row of its opener's line dataset (payment form, due date, title
// species, percentage, value, commitment). The opener's before-post completes, checks and saves
// the line. Its members differ in their opener, the due date, the default commitment and how
// percentage and value follow each other; each reads its opener through AberturaFormaPagamento.
#include "forms/c_detail_grid5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

#include <string>

namespace orbek {

// What a line dialog reads of the screen that opens it.
class AberturaFormaPagamento {
public:
    virtual ~AberturaFormaPagamento() = default;
    virtual db::Query& LinhasPagamento() = 0;
    // "N" while a new line is entered, "A" while one is altered (empty where the opener keeps none).
    virtual std::string SituacaoLinha() const = 0;
    // The amount the percentages are of.
    virtual double ValorLiquido() const = 0;
    // The company of the account lookup.
    virtual double Empresa() const = 0;
    // A transfer purchase, and the commitment such purchases take.
    virtual bool Transferencia() const = 0;
    virtual db::Value EmpenhoTransferencia() const = 0;
    // The base of the due dates of the settlement's own lines; with DiaUtil the date is moved to
    // the company's business day.
    virtual db::DateTime DataBaseVencimento() const { return {}; }
    virtual bool DiaUtil() const { return false; }
    // The settlement's occurrence balance (credits less debits).
    virtual double OcorrenciaAcerto() const { return 0; }
};

class TCF_DetalheAcertoFormaPagamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_DetalheAcertoFormaPagamento(QWidget* Owner, AberturaFormaPagamento* Abertura);

    ui::DBEdit* DBEdit1;                      // "Forma Pagamento"
    ui::SpeedButton* SpeedButton12;           // "Pesquisa Forma Pagamento"
    ui::DBText* DBText1;
    ui::DBDateEdit* RedivaDBDateTimeEdit1;    // "Vencimento"
    ui::DBLookupComboBox* DBLookupComboBox1;  // "Espécie Título"
    ui::DBEdit* DBEdit3;                      // "Porcentagem"
    ui::DBEdit* DBEdit4;                      // "Valor"
    ui::Label* Label7;                        // "Empenho" / "Conta Contábil"
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* SpeedButton1;
    ui::DBText* DBText2;

    db::Query Q_EspecieTitulo;
    db::DataSource DS_EspecieTitulo;
    db::DataSource DS_Linha;  // the opener's line dataset

    // State read by the opener's before-post.
    int plano_contas_unificado = 0;
    double valor_anterior = 0, porcentagem_anterior = 0, VvalorOcorrencia = 0;
    std::string Old_Porcentagem, New_Porcentagem;

    AberturaFormaPagamento* Abertura() const { return abertura_; }
    // The species chosen in the list (its current row).
    db::Value EspecieEscolhida() const;

    void FormShow(QObject* Sender) override;
    virtual void SpeedButton12Click(QObject* Sender);
    virtual void DBEdit1Exit(QObject* Sender);
    virtual void DBEdit3Enter(QObject* Sender);
    virtual void DBEdit3Exit(QObject* Sender);
    virtual void DBEdit4Enter(QObject* Sender);
    virtual void DBEdit4Exit(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void DBEdit2Exit(QObject* Sender);

protected:
    db::Query& linha() const;
    // The due date of a payment form of Dias days other than 99.
    virtual db::DateTime Vencimento(double Dias);
    // Whether the member sets the default commitment when a payment form is chosen.
    virtual bool EmpenhoPadrao() const { return false; }
    // The species combo bound to the line (else it only moves the species list).
    void LigaEspecieLinha();
    void travaVencimento(bool Trava);

private:
    AberturaFormaPagamento* abertura_;
};

} // namespace orbek
