#pragma once
// The bank register ("Banco"): the list TF_Banco of orbek_fin.banco, the bank record
// TF_BancoDetalhe with the bank's boleto field layout (orbek_fin.config_boleto, read through
// orbek_fin.v_config_boleto) and its default account, the layout-row dialog TF_BancoConfigBoleto,
// the boleto print routine TF_BancoNomeProcedureBoleto and the layout copy
// TF_BancoCopiaConfigBoleto. The callers create the list as F_Banco and show it modally; the
// detail and the dialogs edit the list's current row through F_Banco->DS_MainTable (the layout
// dialog the detail's Q_Config_Boleto), and the bank reaches the database with the list's save.
#include "forms/c_detail_grid5.h"
#include "forms/c_entry_grid5.h"
#include "platform/ui/data_controls.h"

#include <string>

namespace orbek {

class TF_BancoDetalhe;
class TF_BancoConfigBoleto;
class TF_PesquisaGlobal;

// The shared look-up dialog readied with a statement, the result column and the word search.
TF_PesquisaGlobal& PesquisaGlobalBanco(const std::string& Sql, int Resultado, bool PalavraChave);

class TF_Banco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* Owner = nullptr);
    ~TF_Banco() override;

    ui::DBGrid* DBGrid1;
    TF_BancoDetalhe* F_BancoDetalhe = nullptr;  // owned

    void FormCreate(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    virtual void B_NovoClick(QObject* Sender);
    // Before a bank row is stored: its default account from the typed number, among this bank's
    // own agencies; an empty cheque layout on insert.
    virtual void MainTableBeforePost(db::DataSet& DataSet);
};

class TF_BancoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_BancoDetalhe(QWidget* Owner = nullptr);
    ~TF_BancoDetalhe() override;

    TF_Banco* Lista = nullptr;
    // The bank's layout rows (cached updates on orbek_fin.config_boleto).
    db::UpdateSQL UPD_Config_Boleto;
    db::Query Q_Config_Boleto;
    db::DataSource DS_Config_Boleto;
    TF_BancoConfigBoleto* F_BancoConfigBoleto = nullptr;  // owned

    ui::DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *edtNumeroConta;
    ui::SpeedButton* B_Conta;
    ui::DBText* lblNomeConta;
    ui::PageControl* PageControl1;
    ui::TabSheet *TabPagamento, *TabModelos;
    ui::DBGrid* GradeConfig;
    ui::SpeedButton *B_Adiciona, *B_Modifica, *B_ExcluiConfig, *B_Copia, *B_Cheque, *B_Boleto;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void AbreConfig();
    // A bank row being inserted or edited is saved first (and put back into edit), so that what
    // refers to it finds it stored.
    void GravaBancoAntes();
    void AdicionaClick(QObject* Sender);
    void ModificaClick(QObject* Sender);
    void ExcluiConfigClick(QObject* Sender);
    void CopiaClick(QObject* Sender);
    void ChequeClick(QObject* Sender);
    void BoletoClick(QObject* Sender);
    void ContaClick(QObject* Sender);
    void ContaExit(QObject* Sender);
};

class TF_BancoConfigBoleto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_BancoConfigBoleto(QWidget* Owner = nullptr);
    TF_BancoDetalhe* Detalhe = nullptr;
    ui::DBEdit *edtOrdem, *edtCampo, *edtDescricao, *edtPosicao, *edtTamanho;
    ui::SpeedButton* B_Campo;
    ui::DBRadioGroup* rgTipo;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void CampoClick(QObject* Sender);
    // "Nome de Campo Inválido!" for an empty or unknown column name.
    void CampoExit(QObject* Sender);
};

class TF_BancoNomeProcedureBoleto : public ui::Form {
    Q_OBJECT
public:
    explicit TF_BancoNomeProcedureBoleto(QWidget* Owner = nullptr);
    ui::DBEdit* edtProcedure;
    ui::Button *B_Ok, *B_Cancela;
    // Posts the bank row into the list's cache and puts it back into edit.
    void OkClick(QObject* Sender);
};

class TF_BancoCopiaConfigBoleto : public ui::Form {
    Q_OBJECT
public:
    explicit TF_BancoCopiaConfigBoleto(QWidget* Owner = nullptr);
    double Origem = 0;
    ui::Label *lblCodigoOrigem, *lblNomeOrigem, *lblNomeDestino;
    ui::CheckBox *chkCodigoBarras, *chkLinhaDigitavel;
    ui::Edit* edtDestino;
    ui::SpeedButton* B_Destino;
    ui::Button *B_Ok, *B_Cancela;
    void FormShow(QObject* Sender);
    void DestinoClick(QObject* Sender);
    void DestinoExit(QObject* Sender);
    // Asks about missing origin rows and existing destination rows, then copies in one transaction.
    void OkClick(QObject* Sender);
};

extern ui::FormRef<TF_Banco> F_Banco;
extern ui::FormRef<TF_BancoDetalhe> F_BancoDetalhe;

} // namespace orbek
