#pragma once
// TF_Impressao_Cheque_Berdoma: the cheque printing screen, opened by ex_impressao_cheque_berdoma.
// At opening it lists every waiting cheque (bank movement 'CHE' with documento "-") in the
// session's print list (work_cheque); the user chooses the account (bank, agency, account; Inicial
// proposed from the account's greatest cheque number), adds, removes and changes the payee of
// cheques, and the print run numbers the first Final - Inicial + 1 cheques of the list and takes
// them out of it. Its dialogs and prints reach it through F_Impressao_Cheque_Berdoma.
#include "forms/c_single_form.h"
#include "frame/extenso.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/language.h"
#include "platform/textprint/text_printer.h"

#include <QPointer>

#include <string>
#include <vector>

namespace orbek {

class TF_Impressao_Cheque_Modifica_Berdoma;

class TF_Impressao_Cheque_Berdoma : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Berdoma(QWidget* Owner = nullptr);

    // sequencial_conta_corrente of the chosen account; 0 when none.
    int seq_conta = 0;
    // Size of the numbering range of the last print run (Final - Inicial + 1).
    int contador = 0;
    QString user;  // not used
    // Comma-separated movement numbers of the last selection (print run or list).
    QString clausula_in_movimento;
    // Copy number given in the copy-number dialog; 0 at each print run.
    double inicial_copia = 0;
    // First cheque number of the last print run.
    double inicial_cheque = 0;
    // The running cheque number of the print run and of the fronts.
    double numero_cheque = 0;
    // sequencial_agencia of the agency last entered; 0 when not found.
    int seq_agencia = 0;

    ui::Translation* siLang_F_Impressao_Cheque_Berdoma;

    ui::NumberEdit* RedivaSpinEdit1;  // "Banco"
    ui::Edit* Edit2;                  // bank name
    ui::Edit* Edit1;                  // "Agência"
    ui::Edit* Edit3;                  // agency name
    ui::NumberEdit* RedivaSpinEdit2;  // "Conta"
    ui::Edit* Edit4;                  // account name
    ui::GroupBox* GroupBox1;          // "Numeração de Cheques"
    ui::NumberEdit* RedivaSpinEdit3;  // "Inicial"
    ui::NumberEdit* RedivaSpinEdit4;  // "Final"
    ui::SpeedButton* b_conta;         // bank look-up
    ui::SpeedButton* SpeedButton3;    // agency look-up
    ui::SpeedButton* SpeedButton4;    // account look-up
    ui::SpeedButton* b_executa;
    ui::SpeedButton* B_Print;         // "&Cheque"
    ui::SpeedButton* b_verso;         // "&Verso"
    ui::SpeedButton* SpeedButton1;    // "Cóp&ia "
    ui::SpeedButton* b_relacao;       // "&Relação"
    ui::SpeedButton* SpeedButton2;    // "Reci&bo"
    ui::SpeedButton* B_selecionar;    // "Selecio&nar Todos"
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::DBGrid* DBGrid1;
    ui::DBEdit* DBEdit1;              // "Valor Total"

    db::Query TB_Work_Cheque;  // the print list, by DOCUMENTO
    db::UpdateSQL UPD_Work_Cheque;
    db::DataSource DS_Work_Cheque;
    db::Query TB_Banco;        // the banks' cheque layouts, by CODIGO_BANCO
    db::Query Q_Total;
    db::DataSource DS_Total;
    db::Query Q_Cheque;        // the cheques of one print run

    // The text-mode printer of the fronts and backs (10 cpi, accents dropped).
    textprint::TextPrinter RDprint1;
    // The amount in words ("real", "reais", "centavo", "centavos").
    TExtenso Extenso1;

    QPointer<TF_Impressao_Cheque_Modifica_Berdoma> F_Modifica;

    // Opening: buttons off, banks open, the session's list filled with every waiting cheque, the
    // modify dialog created.
    void FormCreate(QObject* Sender) override;
    // Closing: the session's list emptied, the modify dialog freed.
    void FormDestroy(QObject* Sender) override;
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);

    // Exits of the bank, agency and account fields, as the user leaves them: a code not found is
    // refused with its message and the field keeps the focus.
    virtual void RedivaSpinEdit1Exit(QObject* Sender);
    virtual void Edit1Exit(QObject* Sender);
    virtual void RedivaSpinEdit2Exit(QObject* Sender);
    // Look-ups of bank, agency and account: the chosen code goes to its field and its exit runs.
    virtual void b_contaClick(QObject* Sender);
    virtual void SpeedButton3Click(QObject* Sender);
    virtual void SpeedButton4Click(QObject* Sender);
    // The account's print list, the button rule and the total.
    virtual void b_executaClick(QObject* Sender);
    virtual void b_adicionaClick(QObject* Sender);
    virtual void b_modificaClick(QObject* Sender);
    virtual void b_excluiClick(QObject* Sender);
    virtual void B_selecionarClick(QObject* Sender);
    // The print run.
    virtual void B_PrintClick(QObject* Sender);
    virtual void b_versoClick(QObject* Sender);
    // The issued-cheques list of the next Final - Inicial + 1 cheques of the list.
    virtual void b_relacaoClick(QObject* Sender);
    // The receipt print form of the selected cheques.
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void DBGrid1DblClick(QObject* Sender);

    // The fronts of the run's cheques, with the write-back to the bank movements.
    virtual void Imprime_Cheque(QObject* Sender);
    // The backs of the account's cheques still listed.
    virtual void Impressao_Verso(QObject* Sender);
    // The copies (asks the first copy number).
    virtual void SpeedButton1Click(QObject* Sender);

    // Opens Q_Cheque: the first Final - Inicial + 1 listed cheques of the account, in the list's
    // order.
    void AbreQ_Cheque();
    // The filtered list has rows.
    bool ListaTemLinhas() const;

private:
    // The field exits; pelaTela: the user left the field (a miss is raised to keep the focus),
    // otherwise the miss is shown and the field gets the focus. False when the code was not found.
    bool saidaBanco(bool pelaTela);
    bool saidaAgencia(bool pelaTela);
    bool saidaConta(bool pelaTela);
    void recusaCampo(QWidget* campo, const QString& texto, bool pelaTela);
    // The work table open and filtered to the account.
    void filtraConta();
    void regraBotoes();
    void atualizaTotal();
    // The issued-cheques report of these movements.
    void RelacaoChequesEmitidos(const QString& movimentos);
    // The receipt print form.
    void ReciboCheques();
    int inteiro(const ui::NumberEdit* campo) const;
};

extern ui::FormRef<TF_Impressao_Cheque_Berdoma> F_Impressao_Cheque_Berdoma;

} // namespace orbek
