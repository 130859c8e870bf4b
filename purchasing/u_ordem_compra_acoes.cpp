// The order list's commands that open their own dialogs: the order document by e-mail, the
// slaughter-forecast close and reopen, and the reprogramming to another slaughter date.
#include "purchasing/u_ordem_compra.h"

#include "forms/u_autentica_senha.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_quillpost.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/ordem_compra_email.h"
#include "purchasing/ordem_compra_pagamento_regras.h"
#include "purchasing/u_ordem_compra_fechar_previsao_escala.h"
#include "purchasing/u_ordem_compra_relatorio.h"
#include "purchasing/u_ordem_compra_reprogramar.h"

#include <filesystem>

namespace orbek {

namespace {

// Closes the document queries when the e-mail step ends, however it ends.
struct FechaDocumentosEnvio {
    TOrdemCompraDocumentos& d;
    ~FechaDocumentosEnvio() {
        d.Q_Relatorio.Close();
        d.Q_RelatorioAdiantamento.Close();
    }
};

// Removes the folder of the attached PDF after the send, however it ends.
struct PastaAnexoEnvio {
    std::string caminho;
    ~PastaAnexoEnvio() {
        std::error_code ec;
        if (!caminho.empty()) std::filesystem::remove_all(caminho, ec);
    }
};

} // namespace

void TF_OrdemCompra::b_enviarClick(QObject*) {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    const double numero = MainTable.FieldByName("Número Ordem Compra").asFloat();
    if (ui::messageDlg(ui::u("Deseja enviar a Ordem de Compra " + NumeroTexto(numero) + " por e-mail ao Fornecedor?"),
                       ui::MsgType::Warning, ui::mbYesNo, ui::mrNone, ui::u("Atenção")) != ui::mrYes)
        return;

    TOrdemCompraDocumentos& documentos = DocumentosOrdemCompra(*this);
    FechaDocumentosEnvio fecha{documentos};
    documentos.AbreRelatorio(numero);
    db::Query& R = documentos.Q_Relatorio;
    if (R.IsEmpty() || R["E_MAIL_COMPRADOR"].isNull()) {
        ui::error(ui::u("É necessário configurar o mail do comprador."));
        return;
    }
    const double id = R["ID_ORDEM_COMPRA_GADO"].asFloat();
    const std::string comprador = R["E_MAIL_COMPRADOR"].asString();
    const bool autentica = R["UTILIZA_AUTENTICACAO_SERVIDOR"].asFloat() == 1;
    bool lembrar = R["GRAVAR_SENHA_AUTENTICACAO"].asFloat() == 1;
    std::string senha = SenhaEmailComprador(id);

    if (autentica) {
        TF_AutenticaSenha* dialogo = ui::create<TF_AutenticaSenha>(this);
        dialogo->edtEmail->setText(ui::u(comprador));
        dialogo->cbGravaSenha->setChecked(lembrar);
        if (lembrar) dialogo->edtSenha->setText(ui::u(senha));
        dialogo->Autenticou = false;
        try {
            dialogo->ShowModal();
        } catch (...) {
            dialogo->Free();
            throw;
        }
        const bool confirmou = dialogo->Autenticou;
        if (confirmou) {
            lembrar = dialogo->cbGravaSenha->Checked();
            senha = dialogo->edtSenha->Text().toStdString();
        }
        dialogo->Free();
        if (!confirmou) return;
    } else {
        lembrar = false;
    }

    if (R["E_MAIL_PECUARISTA"].isNull()) {
        ui::error(ui::u("É necessário configurar o mail do fornecedor " + R["NOME_PECUARISTA"].asString() + "."));
        return;
    }

    // The document goes into a folder of its own in the private temporary folder, removed after the send.
    PastaAnexoEnvio pasta{CriaPastaTemporaria("ordem_compra_")};
    const QString arquivo = QString::fromStdString(pasta.caminho + "/ORDEM_COMPRA.PDF");
    const std::optional<QString> anexo = documentos.GravaPdf(documentos.ppReport1, arquivo);

    ArgumentosEnviar a;
    a.HostPop3 = R["HOST_POP3"].asString();
    a.PortaPop3 = static_cast<int>(R["PORTA_POP3"].asFloat());
    a.UsuarioPop3 = comprador;
    a.SenhaPop3 = senha;
    a.HostSmtp = R["HOST_SMTP"].asString();
    a.PortaSmtp = static_cast<int>(R["PORTA_SMTP"].asFloat());
    a.UsuarioSmtp = comprador;
    a.SenhaSmtp = senha;
    a.Remetente = comprador;
    a.NomeRemetente = "";
    a.Destinatario = R["E_MAIL_PECUARISTA"].asString();
    a.Assunto = AssuntoEmailOrdemCompra(id);
    a.Anexo = anexo ? anexo->toStdString() : arquivo.toStdString();
    a.Corpo = CorpoEmailOrdemCompra(id);
    a.AutenticacaoServidor = static_cast<int>(R["UTILIZA_AUTENTICACAO_SERVIDOR"].asFloat());
    a.ConexaoSegura = static_cast<int>(R["POSSUI_CONEXAO_SEGURA_SSL"].asFloat());
    a.TipoConteudo = "text/plain";
    a.Parametro18 = 0;
    a.Parametro19 = 1;
    int resultado = 0;
    try {
        resultado = ServicoEmail().Enviar(a);
    } catch (const std::exception&) {
        resultado = 0;
    }
    if (resultado != 1) {
        ui::error(ui::u("Problemas no envio do e-mail..."));
        ui::error(ui::u("Problemas no envio do e-mail do fornecedor ..."));
        return;
    }

    // The remember choice and the password of the buyer's account, where the next send reads them;
    // only a send through an authenticating server asked for them.
    if (autentica) {
        try {
            if (!GravaSenhaEmailComprador(id, lembrar, senha) && lembrar)
                ui::warning(ui::u("A senha não foi gravada: somente o administrador grava a senha do e-mail da empresa."));
        } catch (const ErroCriptografia& e) {
            ui::warning(ui::u(std::string("A senha não foi gravada: ") + e.what()));
        }
    }
}

void TF_OrdemCompra::btnFecharPrevisaoClick(QObject*) {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    auto* dialogo = ui::create<TF_OrdemCompraFecharPrevisaoEscala>(this);
    F_OrdemCompraFecharPrevisaoEscala = dialogo;
    const auto fim = [&] {
        dialogo->Free();
        B_Localiza->Click();
    };
    try {
        if (const db::Field& f = MainTable.FieldByName("Data Abate"); !f.isNull()) {
            const db::DateTime abate = f.asDateTime();
            dialogo->vDataAbate = QDate(abate.year(), abate.month(), abate.day());
        }
        dialogo->vIdLinhaProducao = MainTable.FieldByName("ID_LINHA_PRODUCAO").asFloat();
        dialogo->btnFechar->setText(btnFecharPrevisao->text());
        dialogo->btnFechar->setHint(btnFecharPrevisao->toolTip());
        dialogo->ShowModal();
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

void TF_OrdemCompra::btnReprogramarClick(QObject*) {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    auto* dialogo =
        ui::create<TF_OrdemCompraReprogramar>(this, MainTable.FieldByName("Número Ordem Compra").asFloat());
    const auto fim = [&] {
        dialogo->Free();
        B_Localiza->Click();
    };
    try {
        dialogo->ShowModal();
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

} // namespace orbek
