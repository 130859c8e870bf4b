#pragma once
// TF_Recebimento_Titulo_Banco ("Recebimento Título"): completes a bank settlement begun on the
// settlement screen. It records one bank movement in the chosen account for the sum of the net
// amounts of the work rows, and one bank receipt per title, as one unit: everything or nothing.
// The titles can be changed (receipt detail) or taken out before "&OK".
//
// In the settlement screen's returns mode the unit is a savepoint inside the goods-return wizard's
// transaction; neither "&OK" nor closing commits or rolls back the wizard's transaction.
#include "forms/c_filter.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"

#include <string>

namespace orbek {

class TF_Recebimento_Titulo_Banco_Detalhe;

class TF_Recebimento_Titulo_Banco : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco(QWidget* Owner = nullptr);

    std::string operacao;  // "N" = new movement

    ui::Edit* Edit3;  // account number
    ui::SpeedButton* b_conta;
    ui::Label* Label12;  // account name
    ui::Label* Label6;   // bank code
    ui::Label* Label22;  // bank name
    ui::Label* Label16;  // agency code
    ui::Label* Label11;  // agency name
    ui::Edit* Edit6;     // movement species
    ui::SpeedButton* b_especie;
    ui::DateEdit* DateEdit1;
    ui::Label* Label9;   // total
    ui::Label* Label14;  // currency index
    ui::Edit* Edit5;     // bank history
    ui::SpeedButton* b_historico;
    ui::Label* Label13;  // history description
    ui::Edit* Edit7;     // document
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;

    virtual void FormCreate(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);
    void B_OKClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender) override;
    virtual void b_contaClick(QObject* Sender);
    virtual void b_historicoClick(QObject* Sender);
    virtual void b_especieClick(QObject* Sender);
    virtual void b_modificaClick(QObject* Sender);
    virtual void b_excluiClick(QObject* Sender);

    // Exits of the account, history and document edits; Mostra: show the refusal message. The
    // account and the document answer whether they passed.
    bool ContaSaida(bool Mostra);
    void HistoricoSaida(bool Mostra);
    bool DocumentoSaida(bool Mostra);
    // The sum of the work rows' net amounts, and the total label recomputed from it.
    double TotalTitulos() const;
    void AtualizaTotal();

    double SeqConta() const { return seq_conta; }
    double SeqMovimentoBancario() const { return seq_movimento_bancario; }

private:
    bool devolucao() const;
    void gravaMovimento();
    double seq_conta = 0;
    double seq_movimento_bancario = 0;
    bool numeraPorSequencia_ = false;
    TF_Recebimento_Titulo_Banco_Detalhe* detalhe_ = nullptr;
};

extern ui::FormRef<TF_Recebimento_Titulo_Banco> F_Recebimento_Titulo_Banco;

// The accounts a settlement may credit (the text after the select list, with :POR_LOCAL, :EMPRESA
// and :TIPO, alias c for the account, a for its agency, b for its bank) and those parameters set
// from the open settlement screen.
extern const char* const kContasRecebimento;
void ParametrosContasRecebimento(db::Query& Consulta);
// Opens Conta on the allowed account numbered Numero (its sequence, name, bank code and name,
// agency code and name); false when there is none.
bool LeContaRecebimento(db::Query& Conta, const QString& Numero);
// The lookup of the allowed accounts ("Conta", "Nome", "Agência", and "Banco" when ComBanco) for
// Edit of Dialogo: the chosen number goes into the edit; false when none was chosen.
bool PesquisaContaRecebimento(ui::Form& Dialogo, ui::Edit* Edit, bool ComBanco);
// The settlement type's account number and bank history, and whether either may be changed.
struct ContaTipoBaixaRecebimento {
    QString NumeroConta;
    bool AlteraConta = false;
    db::Value Historico;
    bool AlteraHistorico = false;
    bool Existe = false;  // the type has a row
};
ContaTipoBaixaRecebimento LeContaTipoBaixaRecebimento();

// A total as the bank dialog shows it ("#,###,###,##0.00").
QString TotalTextoRecebimento(double Total);

} // namespace orbek
