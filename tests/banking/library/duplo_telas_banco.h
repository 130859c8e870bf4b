#pragma once
// The scripted double of the host's banking screens: the payment screen, its confirmation dialog
// and the return screen as the banking library's routines see them, on the host's connection,
// with the host's own statements. The file dialog answers from a script.
#include "banking/remittance/sql_pagamento_eletronico.h"
#include "banking/remittance/u_enviar_pagamento_banco.h"
#include "banking/returns/sql_processar_retorno.h"
#include "banking/returns/u_processar_retorno.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace orbek::test {

class DuploEnviarPagamento : public TF_Enviar_Pagamento_Banco {
public:
    explicit DuploEnviarPagamento(db::Database& banco);
    db::Query& Q_Pagamento() override { return pagamento; }
    db::Query& Q_Titulo() override { return titulo; }
    db::Query& Q_Parametro() override { return parametro; }
    db::Query& Q_Arquivo() override { return arquivo; }
    db::Query& Q_Remessa() override { return remessa; }
    db::Query& Q_Lote() override { return lote; }
    std::string& SQLBaseArquivo() override { return base; }

    // Q_Pagamento on one batch (whatever its situation) and Q_Parametro on its account.
    void PosicionaLote(double SequencialPagamento);

    db::Query pagamento, titulo, parametro, arquivo, remessa, lote;
    std::string base;
};

class DuploArquivoRemessa : public TOpenDialogRemessa {
public:
    bool Execute() override;
    std::deque<std::optional<std::string>> respostas;  // a path, or nothing for Cancel
    std::vector<std::string> propostos;                // FileName at each showing
};

class DuploSenha : public TF_Enviar_Pagamento_Banco_Senha {
public:
    TOpenDialogRemessa& OpenDialog1() override { return dialogo; }
    DuploArquivoRemessa dialogo;
};

class DuploProcessarRetorno : public TF_Processar_Retorno {
public:
    explicit DuploProcessarRetorno(db::Database& banco);
    std::string Edit2() const override { return caminho; }
    db::Query& Q_Retorno() override { return retorno; }
    db::Query& Q_LocalizaPagamento() override { return localiza; }
    void setLabel8(const std::string& Caption) override { label8 = Caption; }
    void setB_ProcessaEnabled(bool Enabled) override { processaHabilitado = Enabled; }

    std::string caminho, label8;
    bool processaHabilitado = false;
    db::Query retorno, localiza;
    db::UpdateSQL updRetorno;
};

} // namespace orbek::test
