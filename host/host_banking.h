#pragma once
// The host's own banking screens, which the banking library's routines work on: the payment screen
// (batches "Aprovados"/"Enviados"; "Enviar" confirms the user's password and calls the writer of
// the batch's bank) with its confirmation dialog, and the return-processing screen (bank, file,
// the bank's reader, result and occurrence grids). Processing and settling a return are the host
// application's own and stay out of this stand-in.
#include "banking/remittance/u_enviar_pagamento_banco.h"
#include "banking/returns/u_processar_retorno.h"
#include "host/host_session.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace orbek::host {

// Finds an export of the banking library by name; null when the library lacks it.
using BankingExport = std::function<void*(const std::string& name)>;

// F_Enviar_Pagamento_Banco_Senha: the file dialog, the check components, the writers' numbers and
// Q_Banco (the trimmed REMESSA_PAGAMENTO_ELETRONICO of a bank).
class HostEnviarPagamentoBancoSenha : public TF_Enviar_Pagamento_Banco_Senha {
public:
    explicit HostEnviarPagamentoBancoSenha(db::Database& banco, QWidget* owner);
    TOpenDialogRemessa& OpenDialog1() override { return *OpenDialog1_; }
    db::Query Q_Banco;

private:
    std::unique_ptr<TOpenDialogRemessa> OpenDialog1_;
};

// F_Enviar_Pagamento_Banco, caption "Enviar Pagamento Eletrônico para o Banco".
class HostEnviarPagamentoBanco : public ui::Form, public TF_Enviar_Pagamento_Banco {
    Q_OBJECT
public:
    HostEnviarPagamentoBanco(QWidget* owner, db::Database& banco, HostSession& sessao, BankingExport exportacao);
    ~HostEnviarPagamentoBanco() override;

    db::Query& Q_Pagamento() override { return Q_Pagamento_; }
    db::Query& Q_Titulo() override { return Q_Titulo_; }
    db::Query& Q_Parametro() override { return Q_Parametro_; }
    db::Query& Q_Arquivo() override { return Q_Arquivo_; }
    db::Query& Q_Remessa() override { return Q_Remessa_; }
    db::Query& Q_Lote() override { return Q_Lote_; }
    std::string& SQLBaseArquivo() override { return SQLBaseArquivo_; }

    ui::RadioGroup* rgSituacao;  // "Aprovados" / "Enviados"
    ui::DBGrid* grdPagamento;
    ui::DBGrid* grdTitulo;
    ui::Button* B_Enviar;
    ui::Button* B_Sair;
    HostEnviarPagamentoBancoSenha F_Enviar_Pagamento_Banco_Senha;

    // Lists the batches of a situation ('A' approved, 'E' sent).
    void AbrePagamentos(const std::string& Situacao);
    // "Enviar": the bank must be set up for remittances; the user's password is asked again
    // (TF_AutenticaSenha) and checked by the database; then the writer of the batch's bank runs.
    // A silent abort stops quietly, other errors are shown; the list is read again.
    void B_EnviarClick(QObject* Sender);

private:
    db::Database& banco_;
    HostSession& sessao_;
    BankingExport exportacao_;
    db::Query Q_Pagamento_, Q_Titulo_, Q_Parametro_, Q_Arquivo_, Q_Remessa_, Q_Lote_;
    db::DataSource DS_Pagamento, DS_Titulo;
    std::string SQLBaseArquivo_;
};

// F_Processar_Retorno, caption "Processar Arquivo Retorno".
class HostProcessarRetorno : public ui::Form, public TF_Processar_Retorno {
    Q_OBJECT
public:
    HostProcessarRetorno(QWidget* owner, db::Database& banco, BankingExport exportacao);
    ~HostProcessarRetorno() override;

    std::string Edit2() const override;
    db::Query& Q_Retorno() override { return Q_Retorno_; }
    db::Query& Q_LocalizaPagamento() override { return Q_LocalizaPagamento_; }
    void setLabel8(const std::string& Caption) override;
    void setB_ProcessaEnabled(bool Enabled) override;

    ui::Edit* edtBanco;
    ui::Edit* Edit2_;
    ui::Button* B_Arquivo;  // chooses the file (OpenDialog1: ret, txt, dat)
    ui::Button* B_Le;       // runs the bank's reader
    ui::Label* Label8;
    ui::DBGrid* DBGrid1;
    ui::DBGrid* grdOcorrencias;
    ui::Button* b_processa;
    db::Query Q_Ocorrencias;

    // Runs the reader of the typed bank (by its layout) on the chosen file.
    void B_LeClick(QObject* Sender);
    // STAND-IN for the main ERP's processing: the confirmed payments ("OK") settle their titles
    // (pkg_retorno_pagamento, db/schema/0722), all in one transaction; the count settled.
    int B_ProcessaClick(QObject* Sender);

private:
    db::Database& banco_;
    BankingExport exportacao_;
    db::Query Q_Retorno_, Q_LocalizaPagamento_, Q_BancoRetorno;
    db::UpdateSQL UPD_Retorno;
    db::DataSource DS_Retorno, DS_Ocorrencias;
};

// Shows the given amount columns of a host banking dataset as money, "1.480,90".
void formataValoresBanco(db::DataSet& ds, std::initializer_list<const char*> campos);

} // namespace orbek::host
