// The MDF-e page's events and outputs on the screen: the service status and the mode change, the
// cancellation with its dialog, the print and the preview of the DAMDFE, the inclusion of a
// further driver chosen among the drivers, and the complementary information of a manifest in
// typing. The requests and writers are the widget-free MDF-e units'.
#include "edoc/mdfe/eventos_mdfe.h"
#include "edoc/mdfe/transmissao_mdfe.h"
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_cancelamento.h"
#include "edoc/screens/u_edoc_dialogos.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QSignalBlocker>

namespace orbek {

namespace {

using ui::u;

constexpr const char* kMsgNenhumMDFeImpressao = "Nenhum Documento Selecionado para ser Impresso!";

std::vector<double> idsSelecaoMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    std::vector<double> ids;
    for (const MDFeSelecionado& m : Selecao) ids.push_back(m.id_mdfe);
    return ids;
}

} // namespace

// ---- status and mode ----

// At most once until the status timer runs out: the runs disable the screen's buttons before they
// refresh the status, so the wait is the MDF-e unit's flag; the "Atualiza" button asks whenever
// it is enabled.
void TF_eDoc::consultarStatusServicoMDFe(bool PeloBotao) {
    TransmissaoMDFe& t = transmissaoMDFe();
    std::optional<StatusMDFe> status;
    if (!consultaStatusComEspera(t.statusHabilitado, PeloBotao, [&] { status = t.consultarStatusServicoMDFe(); })) return;
    if (t.painelCertificado) {
        exibirFalhaComunicacao(true, *t.painelCertificado);
        btnAtualizaStatus->setEnabled(false);
        return;
    }
    if (!status) return;
    lblAmbiente->setText(u(status->ambiente));
    lblSefaz->setText(u(status->sefaz));
    {
        const QSignalBlocker bloqueio(comboModo);
        comboModo->setItemIndex(status->itemModo);
        itemModoAnterior_ = status->itemModo;
    }
    GroupBoxMotivoContingencia->setVisible(status->itemModo == 1);
    RichProgresso->clear();
}

void TF_eDoc::alterarModoMDFe(const std::string& Modo) {
    RichProgresso->clear();
    try {
        transmissaoMDFe().alterarModoMDFe(Modo);
        if (Modo != "NORMAL") {
            GroupBoxMotivoContingencia->setVisible(true);
            ui::information(u("Modo de Emissão alterado com sucesso para Contingência \nInforme o Motivo da Contingência."));
        } else {
            GroupBoxMotivoContingencia->setVisible(false);
            ui::information(u("Modo de Emissão alterado com sucesso para Normal"));
        }
    } catch (const std::exception& e) {
        ui::error(u(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\n") +
                    e.what()));
        try {
            consultarStatusServicoMDFe();
        } catch (const std::exception& s) {
            exibirLog(s.what(), CorLog::Vermelho);
        }
    }
}

// ---- cancellation ----

bool TF_eDoc::dialogoCancelamentoDocumento() {
    auto* dialogo = ui::create<TF_eDocCancelamento>(this, std::vector<DocumentoCancelamento>{}, false, vCodigoEmpresa, utilizaNFe_);
    try {
        dialogo->MemoJustificativaCancelamento->setText({});
        dialogo->validaReimpressao("0");
        dialogo->ShowModal();
    } catch (...) {
        dialogo->Free();
        throw;
    }
    dialogo->Free();
    return dadosCancelamentoEDoc().cancelamento_nota;
}

void TF_eDoc::cancelarMDFeFacade() {
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    const std::vector<double> ids = idsSelecaoMDFe(selecao);
    if (const auto aviso = validarSelecaoCancelamentoMDFe(selecao)) {
        ui::warning(u(*aviso));
        return;
    }
    if (ui::confirm(u("Deseja realmente Cancelar esta(s) MDFe(s)?")) != ui::mrYes) return;
    RichProgresso->clear();
    dadosCancelamentoEDoc().justificativa.clear();
    dadosCancelamentoEDoc().cancelamento_nota = false;
    habilitarBotoes(false, false);
    try {
        if (dialogoCancelamentoDocumento()) {
            consultarStatusServicoMDFe();
            EventosMDFe eventos(*cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
            eventos.justificativa = dadosCancelamentoEDoc().justificativa;
            // A manifest not authorised (a closed one passes the selection check) is refused on
            // its own; the others go on.
            for (const MDFeSelecionado& m : selecao) {
                if (m.situacao != "A") {
                    ui::warning(u(kMsgCancelarMDFeSomenteAutorizada));
                    continue;
                }
                eventos.cancelarDocumentoMDFe(m.id_mdfe);
            }
        }
        remarcarSelecaoMDFe(ids);
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(ids);
        exibirLog(e.what(), CorLog::Vermelho);
    }
    habilitarBotoes(true, true);
}

// ---- print and preview ----

void TF_eDoc::imprimirMDFe() {
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    if (selecao.empty()) {
        ui::warning(u(kMsgNenhumMDFeImpressao));
        return;
    }
    const SelecaoPreviewMDFe separacao = separarPreviewMDFe(selecao);
    const std::string impressora = ImpressoraEdocSelecionada();
    for (const MDFeSelecionado& m : separacao.imprimir) {
        const std::string chave = AparaTexto(m.chave_acesso);
        conferirChaveManager(chave, "MDF-e");
        cliente_->validaException(cliente_->get("/ManagerAPIWeb/mdfe/imprime", {{"ChaveNota", chave},
                                                                                {"Impressora", impressora},
                                                                                {"ModoImpressao", "Impressora"},
                                                                                {"quantidade", "1"},
                                                                                {"Url", "0"}}));
    }
    if (const auto aviso = mensagemPreviewMDFe(separacao))
        ui::warning(u(*aviso));
    else
        ui::information(u("Documentos impressos na impressora padrão!"));
}

// The buttons are enabled again by the preview facade in every case.
void TF_eDoc::previewMDFeFacade() {
    habilitarBotoes(false, false);
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    if (selecao.empty()) {
        ui::warning(u(kMsgNenhumMDFeImpressao));
        return;
    }
    const SelecaoPreviewMDFe separacao = separarPreviewMDFe(selecao);
    EventosMDFe eventos(*cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
    const std::optional<std::string> arquivo = eventos.previewMDFe(separacao);
    if (const auto aviso = mensagemPreviewMDFe(separacao)) ui::warning(u(*aviso));
    if (arquivo) AbreArquivo(*arquivo, this);
}

// ---- a further driver ----

std::optional<double> TF_eDoc::pesquisarCondutor() {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value funcao = LeConfiguracao("CODIGO_FUNCAO_MOTORISTA");
    const db::Value v = F_PesquisaGlobal5->Open(
        "select f.codigo_funcionario as \"Código\", e.cpf_cnpj as \"CPF\", f.nome as \"Nome\""
        "  from orbek_rh.funcionario f join orbek_ven.entidade e on e.id_entidade = f.id_entidade"
        " where f.codigo_funcao = :FUNCAO::double precision"
        " order by f.codigo_funcionario /* Clausula WHERE */ /* Clausula ORDER BY */",
        1, 3, 1, pgWordSearch, {}, {{"FUNCAO", funcao}});
    if (v.isNullOrEmpty()) return std::nullopt;
    return v.toDouble();
}

void TF_eDoc::btnInserirCondutorClick(QObject*) {
    const std::optional<double> codigo = pesquisarCondutor();
    if (!codigo) return;
    // (The inclusion logs "Configurando a Inserção do Condutor..." itself.)
    const std::optional<CondutorMDFe> condutor = lerCondutorMDFe(*codigo);
    if (!condutor) {
        exibirLog("Configurando a Inserção do Condutor...", CorLog::Preto);
        exibirLog("Condutor " + db::fixedNumber(*codigo, 0) + "não localizado...", CorLog::Vermelho);
        return;
    }
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    const std::vector<double> ids = idsSelecaoMDFe(selecao);
    // The manifests the loop may reach: up to the first one not authorised.
    std::size_t alcancaveis = 0;
    while (alcancaveis < selecao.size() && selecao[alcancaveis].situacao == "A") ++alcancaveis;
    EventosMDFe eventos(*cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
    const std::vector<double> incluidos = eventos.inserirCondutorMDFe(selecao, *condutor);
    if (incluidos.size() < alcancaveis) {
        ui::error(u("Ocorreu um erro durante a Inserção do Condutor na MDFe.\nVerifique a mensagem destacada em vermelho no "
                    "campo \"Progresso\" !"));
    } else if (alcancaveis < selecao.size()) {
        ui::warning(u(kMsgCondutorSomenteAutorizada));
        RichProgresso->clear();
    }
    remarcarSelecaoMDFe(ids);
}

// ---- observations ----

void TF_eDoc::btnObservacaoMDFeClick(QObject*) {
    const std::vector<MDFeSelecionado> selecao = selecionarMDFeMarcados();
    if (const auto aviso = validarSelecaoObservacaoMDFe(selecao)) {
        ui::warning(u(*aviso));
        return;
    }
    // The text of one manifest: the first of the selection.
    const MDFeSelecionado& m = selecao.front();
    db::Query obs;
    obs.SQL().Add("select coalesce(informacao_complementar, '') as observacoes from orbek_fis.mdfe where id_mdfe = :ID::double precision");
    obs.ParamByName("ID").setAsFloat(m.id_mdfe);
    obs.Open();
    ui::showModalAndFree(ui::create<TF_eDocObservacao>(this, std::string("mdf"), std::vector<double>{m.id_mdfe},
                                                      obs.FieldByName("OBSERVACOES").asString(), m.situacao));
}

} // namespace orbek
