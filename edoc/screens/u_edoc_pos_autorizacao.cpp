// The manager screen's operations after an NF-e's authorisation: the cancellation (with its
// dialog), the e-mail re-send, the XML export and the voiding dialogs.
#include "edoc/mdfe/eventos_mdfe.h"
#include "edoc/nfe/pos_envio_nfe.h"
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_cancelamento.h"
#include "edoc/screens/u_edoc_inutilizacao.h"

#include "edoc/screens/regras_cancelamento.h"
#include "platform/db/db.h"
#include "platform/files/file_dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <libpq-fe.h>

#include <cstdio>

namespace orbek {

namespace {

using ui::u;

} // namespace

CancelamentoNFe& TF_eDoc::cancelamento() {
    if (!cancelamento_)
        cancelamento_ = std::make_unique<CancelamentoNFe>(*cliente_, transmissao(),
                                                          [this](const std::string& t, CorLog c) { exibirLog(t, c); });
    cancelamento_->paginaNFSe = PageControl1->activePage() == TabSheetNFSe;
    return *cancelamento_;
}

int TF_eDoc::codigoModoAtualNFe() {
    try {
        return codigoModoManager(lerStatusManager(ConsultarStatusNFeParametros()));
    } catch (const std::exception&) {
        return 1;  // unknown: the SCAN notes are then refused
    }
}

void TF_eDoc::btnCancelaClick(QObject*) {
    ValidarDataFaturamentoRomaneio();
    if (FSemControle) {
        ui::warning(u("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle."));
        return;
    }
    cancelarFacade();
}

void TF_eDoc::cancelarFacade() {
    if (contextoMDFe()) {
        cancelarMDFeFacade();
        return;
    }
    if (contextoCTe()) {
        cancelarCTeFacade();
        return;
    }
    const std::optional<VerificacaoCancelamento> verificacao = verificarSelecaoCancelamentoNFe();
    if (!verificacao) return;
    const VerificacaoCancelamento& v = *verificacao;
    if (ui::confirm(u("Deseja realmente Cancelar esta(s) NFe(s)?")) != ui::mrYes) return;
    std::vector<double> ids;
    for (const NotaCancelamento& n : v.notas) ids.push_back(n.id_nota_fiscal);
    RichProgresso->clear();
    dadosCancelamentoEDoc().justificativa.clear();
    dadosCancelamentoEDoc().cancelamento_nota = false;
    habilitarBotoes(false, false);
    try {
        std::vector<DocumentoCancelamento> docs = lerDocumentosCancelamento(ids);
        const double empresa = docs.empty() ? vCodigoEmpresa : docs.front().codigo_empresa;
        auto* dialogo = ui::create<TF_eDocCancelamento>(this, docs, pagina_ == Pagina::Romaneio, empresa, utilizaNFe_);
        std::vector<DocumentoCancelamento> linhas;
        try {
            dialogo->validaReimpressao(v.reimpressao);
            dialogo->MemoJustificativaCancelamento->setText({});
            dialogo->ShowModal();
            linhas = dialogo->regras().documentos();
        } catch (...) {
            dialogo->Free();
            throw;
        }
        dialogo->Free();
        if (dadosCancelamentoEDoc().cancelamento_nota) {
            for (const NotaCancelamento& n : v.notas) {
                if (!utilizaNFe_) {
                    // A company without electronic notes cancels its printed notes in the database.
                    try {
                        CancelarNotaImpressa(n.id_nota_fiscal);
                    } catch (const AvisoCancelamento& a) {
                        ui::warning(u(a.what()));
                    }
                    continue;
                }
                double recepcao = 0, destino = 0;
                for (const DocumentoCancelamento& d : linhas)
                    if (d.id_nota_fiscal == n.id_nota_fiscal) {
                        recepcao = d.id_recepcao_produto;
                        destino = d.sequencial_pedido_destino;
                    }
                try {
                    cancelamento().cancelarNFe(n.chave_acesso, n.id_nota_fiscal, recepcao, destino);
                } catch (const AvisoCancelamento& a) {
                    ui::warning(u(a.what()));
                } catch (const std::exception&) {
                    ui::error(u(kMsgErroCancelamento));
                    break;
                }
            }
        }
        monitoramentoPosCancelamento(ids);
        reselecionarDocumentos(ids);
    } catch (const std::exception& e) {
        reselecionarDocumentos(ids);
        exibirLog(e.what(), CorLog::Vermelho);
    }
    habilitarBotoes(true, true);
}

void TF_eDoc::reenviarEmailFacade() {
    if (contextoMDFe()) {
        reenviarEmailMDFe();
        return;
    }
    if (contextoNFSe()) {
        gerenciaReenvioemailsNFSe();
        return;
    }
    if (contextoCTe()) {
        const std::vector<CTeSelecionado> selecao = selecionarCTe();
        if (const auto aviso = verificaSelecaoReenviarEmailCTe(selecao)) {
            ui::warning(u(*aviso));
            return;
        }
        if (ui::confirm(u("Deseja reenviar o email da CTe?")) != ui::mrYes) return;
        RichProgresso->clear();
        habilitarBotoes(false, false);
        try {
            gerenciaReenvioEmailsCte(selecao);
        } catch (const std::exception& e) {
            exibirLog(e.what(), CorLog::Vermelho);
        }
        habilitarBotoes(true, true);
        return;
    }
    const std::vector<NotaSelecionadaNFe> notas = lerSelecaoNFe(selecionarNFe());
    if (const auto aviso = verificaSelecaoReenviarEmail(notas)) {
        ui::warning(u(*aviso));
        return;
    }
    if (ui::confirm(u("Deseja reenviar o email da nota Fiscal eletrônica?")) == ui::mrYes) reenviarEmailNotas(notas);
    // Whatever the first answer: the boletos of the notes, when the company e-mails them.
    if (parametros_.value_or(ParametrosEDoc{}).enviar_email_boleto != 1) return;
    if (ui::confirm(u("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?")) != ui::mrYes) return;
    habilitarBotoes(false, false);
    try {
        std::vector<double> ids;
        for (const NotaSelecionadaNFe& n : notas) ids.push_back(n.id_nota_fiscal);
        const LogManager log = logTela();
        enviarBoletos(lerNotasBoleto(ids), TOperacaoBoleto::opReenviar, tipoRemessaContaPadrao(), log, producaoBoletosPadrao(log));
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
    habilitarBotoes(true, true);
}

void TF_eDoc::reenviarEmailNotas(const std::vector<NotaSelecionadaNFe>& notas) {
    RichProgresso->clear();
    habilitarBotoes(false, false);
    for (const NotaSelecionadaNFe& n : notas) {
        const db::Result r = db::databaseByAlias(db::kDataBaseAlias)
                                 .execute("select coalesce(e.nome, ''), coalesce(nf.id_entidade_dest, 0) from orbek_nfe.nota_fiscal nf"
                                          " left join orbek_ven.entidade e on e.id_entidade = nf.id_entidade_dest"
                                          " where nf.id_nota_fiscal = $1",
                                          {n.id_nota_fiscal});
        if (PQntuples(r.get()) == 0) continue;
        cancelamento().enviarEmailNFe(n.chave_acesso, PQgetvalue(r.get(), 0, 0), numeroDocumentoTexto(n.numero_documento),
                                      db::toNumber(PQgetvalue(r.get(), 0, 1)));
    }
    std::vector<double> ids;
    for (const NotaSelecionadaNFe& n : notas) ids.push_back(n.id_nota_fiscal);
    expedicaoRomaneio(ids);
    habilitarBotoes(true, true);
}

void TF_eDoc::exportarXmlFacade() {
    if (modoDocumentoDestinado()) {
        vTipo = "Exportar";
        try {
            gerenciarDocumentoDestinado(Q_NotasDestinadas);
        } catch (const std::exception& e) {
            exibirLog(e.what(), CorLog::Vermelho);
        }
        return;
    }
    const bool mdfe = contextoMDFe();
    const bool cte = !mdfe && contextoCTe();
    std::vector<MDFeSelecionado> mdfes;
    std::vector<CTeSelecionado> ctes;
    std::vector<NotaSelecionadaNFe> notas;
    if (mdfe) mdfes = selecionarMDFeMarcados();
    else if (cte) ctes = selecionarCTe();
    else notas = lerSelecaoNFe(selecionarNFe());
    if (const auto aviso = mdfe ? verificaSelecaoExportaXMLMDFe(mdfes) : cte ? verificaSelecaoExportaXMLCTe(ctes) : verificaSelecaoExportaXml(notas)) {
        ui::warning(u(*aviso));
        return;
    }
    if (ui::confirm(u("Deseja realmente Exportar o XML?")) != ui::mrYes) return;
    habilitarBotoes(false, false);
    files::SaveFileRequest pedido;
    pedido.title = u("Selecione a pasta");
    const std::string pasta = files::chooseFolder(pedido, this).toStdString();
    if (!pasta.empty()) {
        RichProgresso->clear();
        try {
            for (const CTeSelecionado& c : ctes) exportarXmlCTe(c.chave_acesso, pasta);
            if (!mdfes.empty()) {
                EventosMDFe eventos(*cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
                for (const MDFeSelecionado& m : mdfes) eventos.exportarXmlMDFe(m.chave_acesso, pasta);
            }
            for (const NotaSelecionadaNFe& n : notas) cancelamento().exportarXmlNFe(n.chave_acesso, pasta, n.id_nota_fiscal);
            exibirLog("", CorLog::Verde);
            exibirLog("Xml gerado com Sucesso no caminho: " + pasta, CorLog::Verde);
        } catch (const std::exception& e) {
            exibirLog("", CorLog::Vermelho);
            exibirLog(e.what(), CorLog::Vermelho);
            if (!cte && !mdfe) ui::error(u(e.what()));
        }
    }
    habilitarBotoes(true, true);
}

void TF_eDoc::inutilizarFacade() {
    RichProgresso->clear();
    ui::TabSheet* ativa = PageControl1->activePage();
    if (contextoMDFe()) {
        ui::warning(u("Falta Desenvolver!"));
        return;
    }
    if (contextoCTe()) {
        ui::showModalAndFree(ui::create<TF_Inutilizacao_CTe>(this, http_));
        return;
    }
    auto* dialogo = ui::create<TF_Inutilizacao_eDoc>(this, http_);
    dialogo->setarTipoInutilizacao(ativa == TabSheetNFSe ? 1 : 0);
    ui::showModalAndFree(dialogo);
}

} // namespace orbek
