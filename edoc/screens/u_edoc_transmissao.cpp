// The manager screen's NF-e send, resolve, status and mode change, its EPEC watch and the services
// its later operations share (return log, webhook, our-number, mode-box items).
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_contingencia_epec.h"
#include "edoc/nfe/pos_envio_nfe.h"
#include "edoc/nfe/supplier_pay.h"

#include "boleto/bo_selecao_boleto.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {

using ui::u;

std::string maiusculasTela(const std::string& t) { return maiusculasModo(t); }

} // namespace

TransmissaoNFe& TF_eDoc::transmissao() {
    // Built on first use and kept, so callers share one object and a later call reconfigures the
    // one an earlier caller still refers to. cliente_ must exist by then, because it is
    // dereferenced here.
    if (!transmissao_)
        transmissao_ = std::make_unique<TransmissaoNFe>(
            *cliente_, [this](const std::string& t, CorLog c) { exibirLog(t, c); },
            [this](double id) -> std::vector<std::string> {
                // A composer set on the screen replaces the whole composition, and the environment
                // letter is then not asked for. The code below reads transmissao_, so this
                // callback must not run before the constructor has returned and the pointer is
                // assigned.
                if (compositorNFe) return compositorNFe(id);
                // The environment letter once per operation (it may ask the manager's status).
                if (transmissao_->ambiente.empty()) transmissao_->ambiente = letraAmbiente();
                TNFe nota;
                nota.id_nota = id;
                gerarTX2NFe(nota, lerContextoNFe(id, transmissao_->ambiente,
                                                 [this](const std::string& t, CorLog c) { exibirLog(t, c); }));
                return nota.NFe;
            });
    TransmissaoNFe& t = *transmissao_;
    // Clearing the letter makes the next composed note ask for it again. The form and the reason
    // are also taken anew on each call, so a mode changed between two operations takes effect.
    t.ambiente.clear();
    t.forma = formaEmissaoSelecionada();
    t.motivo = motivoContingencia();
    t.paginaOrdemCompra = pagina_ == Pagina::OrdemCompra;
    return t;
}

std::vector<double> TF_eDoc::idsSelecao(db::Query& Notas) {
    std::vector<double> ids;
    for (const NotaSelecionadaNFe& n : lerSelecaoNFe(Notas)) ids.push_back(n.id_nota_fiscal);
    return ids;
}

void TF_eDoc::exibirRetorno(const TRetornoManager& Retorno, const std::string& Prefixo) {
    const LinhaRetorno l = linhaRetorno(Retorno, Prefixo);
    exibirLog(l.texto, l.cor);
}

std::string TF_eDoc::numeracaoAutomaticaManager(const std::string& Documento) {
    // The orbek:: prefix is needed: the member hides the free function of the same name, and an
    // unqualified call would look for the member itself. enviarWebhookReclassificacao and
    // gerarNossoNumero below do the same.
    return orbek::numeracaoAutomaticaManager(*cliente_, Documento);
}

// ---- buttons ----

void TF_eDoc::btnEnviaClick(QObject*) {
    // Runs before the buttons are disabled, so an exception from the date check leaves them as
    // they were.
    ValidarDataFaturamentoRomaneio();
    if (FSemControle) {
        ui::warning(u("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."));
        return;
    }
    habilitarBotoes(false, false);
    try {
        enviarFacade();
    } catch (...) {
        // The buttons come back on the failure path too, and the rethrow passes the exception on
        // unchanged. Without this handler a failed send would leave the screen locked.
        habilitarBotoes(true, true);
        throw;
    }
    habilitarBotoes(true, true);
}

void TF_eDoc::btnResolveClick(QObject*) {
    ValidarDataFaturamentoRomaneio();
    if (FSemControle) {
        ui::warning(u("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle."));
        return;
    }
    // Same guard as in btnEnviaClick: from here on, each way out of the method has to enable the
    // buttons again.
    habilitarBotoes(false, false);
    try {
        resolverFacade();
    } catch (...) {
        habilitarBotoes(true, true);
        throw;
    }
    habilitarBotoes(true, true);
}

// ---- send and resolve ----

void TF_eDoc::enviarNFe(db::Query& Selecao) {
    std::vector<NotaSelecionadaNFe> notas = lerSelecaoNFe(Selecao);
    // Must come before the validation, which judges the form and the reason that this call has
    // just refreshed.
    TransmissaoNFe& t = transmissao();
    if (const auto aviso = validarSelecaoEnvio(notas, 'E', t.forma, t.motivo)) {
        ui::warning(u(*aviso));
        return;
    }
    // Taken before the card check, so ids keeps the full selection while notas may shrink. With
    // three notes chosen and one refused, two are sent, but the reselection and the follow-ups
    // receive three ids.
    std::vector<double> ids;
    for (const NotaSelecionadaNFe& n : notas) ids.push_back(n.id_nota_fiscal);
    try {
        RichProgresso->clear();
        // A card-paid note whose pre-authorization does not hold stays in typing, out of the batch.
        if (pagina_ == Pagina::Romaneio) {
            retirarRecusadasCartao(notas, logTela());
            // With no note left, the method ends without a batch or follow-ups.
            if (notas.empty()) {
                reselecionarDocumentos(ids);
                return;
            }
            // A supplier-finance pre-authorization that does not hold stops the send.
            std::vector<double> lote;
            // Built from the filtered notas rather than ids, so a note just refused for its card
            // is not checked here. An exception from the check jumps to the handler below, past
            // enviarLoteNFe.
            for (const NotaSelecionadaNFe& n : notas) lote.push_back(n.id_nota_fiscal);
            validarPreAutorizacoesSupplierPay(lote, logTela());
        }
        t.enviarLoteNFe(notas);
        exibirLog("", CorLog::Preto);
        // Runs inside the same try as the batch: an error thrown by a follow-up is shown in red
        // although the batch call has already returned, so a red line does not prove that nothing
        // was sent.
        posEnvioNFe(ids);
        reselecionarDocumentos(ids);
    } catch (const std::exception& e) {
        reselecionarDocumentos(ids);
        exibirLog("", CorLog::Vermelho);
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

void TF_eDoc::resolverNFeFacade(db::Query& Q_Notas) {
    RichProgresso->clear();
    TransmissaoNFe& t = transmissao();
    // Contingency forms such as EPEC (4) or FS-DA (5) stop here, before the selection is even
    // read. The progress text has been cleared by then, whereas enviarNFe clears it after its
    // validation.
    if (t.forma.codigo != 1 && t.forma.codigo != 3) {
        ui::warning(u(kMsgResolveSomenteNormal));
        return;
    }
    const std::vector<NotaSelecionadaNFe> notas = lerSelecaoNFe(Q_Notas);
    if (const auto aviso = validarSelecaoEnvio(notas, 'R', t.forma, t.motivo)) {
        ui::warning(u(*aviso));
        return;
    }
    std::vector<double> ids;
    for (const NotaSelecionadaNFe& n : notas) ids.push_back(n.id_nota_fiscal);
    try {
        t.resolverSelecao(notas);
        // Here the reselection precedes the follow-ups, the reverse of enviarNFe; if a follow-up
        // throws, the handler reselects once more.
        reselecionarDocumentos(ids);
        posResolveNFe(ids);
    } catch (const std::exception& e) {
        reselecionarDocumentos(ids);
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

LogManager TF_eDoc::logTela() {
    // The callable holds the form's pointer, so it must not be kept beyond the life of the form.
    return [this](const std::string& texto, CorLog cor) { exibirLog(texto, cor); };
}

// The follow-ups of the sent notes. The card capture of the loading list's notes runs here (a note
// whose capture fails goes to processing, so a resolve captures it again), then the boletos of the
// authorized notes; on the loading-list page the supplier-finance invoicing and boleto request too
// (a resolve also requests the cancellation of its cancelled notes), the carrier's e-mail and the
// dispatch files, and last the loading lists' trip monitoring, traceability and trip console.
void TF_eDoc::posEnvioNFe(const std::vector<double>& Notas) {
    if (pagina_ == Pagina::Romaneio) {
        // The steps run in sequence without a try of their own: an exception from one skips the
        // rest and ends in the handler of enviarNFe.
        capturarVendasCartao(Notas, logTela());
        enviarFaturamentoSupplierPay(Notas, logTela());
        solicitarBoletosSupplierPay(Notas, logTela());
    }
    // boletosPosEnvio logs its own standard exceptions, so a boleto failure does not hold back the
    // dispatch and monitoring steps. These three calls have no page test here, unlike the block
    // above.
    boletosPosEnvio(Notas);
    expedicaoRomaneio(Notas);
    monitoramentoPosEnvio(Notas);
}
void TF_eDoc::posResolveNFe(const std::vector<double>& Notas) {
    // Runs without a page test, unlike posEnvioNFe, and does not include the boleto web-service
    // step.
    capturarVendasCartao(Notas, logTela());
    enviarFaturamentoSupplierPay(Notas, logTela());
    solicitarBoletosSupplierPay(Notas, logTela());
    // The call is made for each id of the selection; no situation is tested at this point.
    for (double id : Notas) cancelarFaturamentoSupplierPay(id, logTela());
}

// ---- status and mode ----

void TF_eDoc::atualizarStatusNFe() {
    // The empty handler lets the status query go on when the setting cannot be read: a standard
    // exception counts as "not that value".
    try {
        if (LeConfiguracao("CODIGO_PAIS_EMPRESA").toDouble() == 5860) return;
    } catch (const std::exception&) {
    }
    const std::string modo = maiusculasTela(comboModo->Text().toStdString());
    // The button's state doubles as the busy flag: while it is disabled, a further call returns at
    // once. FS-DA and EPEC in the mode box are not queried either.
    if (!btnAtualizaStatus->isEnabled() || modo == "FS-DA" || modo == "EPEC") return;
    btnAtualizaStatus->setEnabled(false);
    exibirLog("Consultando Status do Serviço...", CorLog::Preto);
    const std::string resposta = cliente_->get(caminho_nfe::kStatus);
    if (const auto vencido = certificadoVencidoStatus(resposta)) {
        // An expired certificate ends the query here: the mode box and the status labels keep
        // their former values, and this call does not start the timer.
        mostrarFalhaManager(*vencido);
        return;
    }
    mostrarFalhaManager({});  // (it enables the buttons again: this one waits for the timer)
    btnAtualizaStatus->setEnabled(false);
    const StatusManager status = lerStatusManager(resposta);
    // An answer without a known mode leaves the box where it is.
    if (status.itemModo) {
        // Holds back the box's signals until the end of this block, so taking over the manager's
        // mode is not handled like a choice made by the user. itemModoAnterior_ moves along, so
        // the remembered item agrees with the box.
        const QSignalBlocker bloqueio(comboModo);
        comboModo->setItemIndex(*status.itemModo);
        itemModoAnterior_ = *status.itemModo;
    }
    const std::string modoRetornado = cliente_->validarStatus(resposta);
    // The labels are filled before validaException, so they already show the answer if that call
    // throws.
    lblAmbiente->setText(u(status.ambiente));
    lblSefaz->setText(u(status.sefaz));
    lblScan->setText(u(status.scan));
    if (maiusculasTela(modoRetornado) != "EPEC") {
        cliente_->validaException(resposta);
        TimerAtualizaStatus->start();
    } else {
        // In EPEC the answer is not passed to validaException and the periodic query stops; in
        // other modes the timer is started for the next round.
        TimerAtualizaStatus->stop();
    }
    // Removes the "Consultando Status" line. It is reached on the normal path alone, so messages
    // logged before an early return or an exception stay visible.
    RichProgresso->clear();
}

void TF_eDoc::alterarModoNFe(const std::string& Item) {
    // modo carries the manager's spelling, while Item keeps the box's for the messages. For
    // "SVC-AN" the request carries "SVCAN", the text says "Contingência SVC-AN" and the reason box
    // opens.
    std::string modo = Item;
    if (modo == "FS-DA") modo = "FSDA";
    else if (modo == "SVC-AN") modo = "SVCAN";
    else if (modo == "SVC-RS") modo = "SVCRS";
    RichProgresso->clear();
    try {
        exibirLog("Solicitando alteração de modo ...", CorLog::Preto);
        const std::string resposta = cliente_->get(caminho_nfe::modo(modo));
        exibirLog("recuperando retorno ...", CorLog::Preto);
        // Both checks come before the screen changes, so a refused mode does not open or close the
        // reason box or report success.
        cliente_->validaException(resposta);
        cliente_->validarModo(resposta);
        if (maiusculasTela(Item) != "NORMAL") {
            GroupBoxMotivoContingencia->setVisible(true);
            ui::information(u("Modo de Emissão alterado com sucesso para Contingência " + Item +
                              "\nInforme o Motivo da Contingência."));
        } else {
            GroupBoxMotivoContingencia->setVisible(false);
            ui::information(u("Modo de Emissão alterado com sucesso para " + Item));
        }
    } catch (const std::exception& e) {
        ui::error(u(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\n") +
                    e.what()));
        try {
            // atualizarStatusNFe returns at once while this button is disabled, so it is enabled
            // first.
            btnAtualizaStatus->setEnabled(true);
            atualizarStatusNFe();
        } catch (const std::exception& s) {
            // A failing status query is logged here and does not leave the method, so the EPEC
            // watch below is still set up after a failed change.
            exibirLog(s.what(), CorLog::Vermelho);
        }
    }
    HabilitarControleContingenciaEPEC(true);
}

// ---- EPEC watch ----

void TF_eDoc::HabilitarControleContingenciaEPEC(bool Habilitar) {
    if (!parametros_) configuraManager();
    // The second null test is needed because the load may leave parametros_ unset; the watch is
    // then stopped, as it is with the control switched off.
    if (!parametros_ || parametros_->ativa_controle_epec != 1) {
        TimerStandBy->stop();
        return;
    }
    // An interval of 0 does not reach the timer: the watch is stopped first, then the user is
    // warned and Abort() is called.
    if (parametros_->controle_epec_intervalo == 0) {
        TimerStandBy->stop();
        ui::warning(u(kMsgIntervaloEPEC));
        Abort();
    }
    TimerStandBy->setInterval(periodoVigiaEPEC(parametros_->controle_epec_intervalo));
    if (Habilitar) TimerStandBy->start();
    else TimerStandBy->stop();
}

void TF_eDoc::TimerStandByTimer() { TrataIndicadoresContingencia(formaEmissaoSelecionada()); }

void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao) {
    if (!parametros_) configuraManager();
    // Outside the Normal form, or without the control, the method returns without touching the
    // panel, which keeps its last state.
    if (!parametros_ || Forma_Emissao.codigo != 1 || parametros_->ativa_controle_epec != 1) return;
    const long long pendentes = contarPendentesEPEC(parametros_->codigo_empresa);
    lblTextoDocumentosPendentes->setText(u(textoPendentesEPEC(pendentes)));
    // With 0 pending documents the alert is hidden and disabled; from 1 on it is shown and
    // enabled.
    pnlAlerta->setVisible(pendentes > 0);
    pnlAlerta->setEnabled(pendentes > 0);
}

void TF_eDoc::btnContingenciaClick(QObject*) {
    if (maiusculasTela(formaEmissaoSelecionada().descricao) != "NORMAL") {
        ui::warning(u("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique"));
        return;
    }
    ui::showModalAndFree(ui::create<TF_eDocContingenciaEPEC>(this, this));
    // Counted again after the modal dialog closes, since documents may have left the pending list
    // meanwhile; the alert need not wait for the next timer tick.
    TrataIndicadoresContingencia(formaEmissaoSelecionada());
}

// ---- shared services ----

void TF_eDoc::Registra_Log_Retorno(const std::string& Form, const std::string& Action, const std::string& Obs) {
    RegistraLogRetorno(Form, Action, Obs);
}

void TF_eDoc::enviarWebhookReclassificacao(const std::string& Id, const std::string& Operacao) {
    orbek::enviarWebhookReclassificacao(Id, Operacao);
}

bool TF_eDoc::gerarNossoNumero(int Titulo) {
    return orbek::gerarNossoNumero(Titulo, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
}

void TF_eDoc::desabilitarItemModo(ui::ComboBox* Combo, int Indice, bool Desabilitar) {
    // vPermiteContigenciaFSDA exempts whichever item is passed. Desabilitar false does nothing:
    // the method has no way back to an enabled item.
    if (vPermiteContigenciaFSDA || !Combo || Indice < 0 || Indice >= Combo->count() || !Desabilitar) return;
    // Item data 1 marks an item as already disabled, so a repeated call does not append the suffix
    // twice.
    if (Combo->itemData(Indice).toInt() == 1) return;
    if (Combo->currentIndex() == Indice) Combo->Tag = -1;
    Combo->setItemData(Indice, 1);
    // The changed text no longer equals the word that the rules compare: "EPEC (Desabilitado)"
    // with an item index other than 1 yields the Normal form.
    Combo->setItemText(Indice, Combo->itemText(Indice) + u(" (Desabilitado)"));
}

// ---- boleto web-service hand-off queries ----

void TF_eDoc::prepararConsultasPlugBoleto() {
    // The queries pass ids through the clausula_in table under fixed keys, filled by their
    // BeforeOpen handlers: 13 the loading lists, 9 the notes, 10 and 12 the titles. This method
    // sets up text and handlers and opens nothing.
    Q_NotasPlugBoleto.setName("Q_NotasPlugBoleto");
    Q_NotasPlugBoleto.SQL().Add("select ns.id_nota_fiscal, ns.sequencial_nota_saida from orbek_mat.nota_saida ns");
    Q_NotasPlugBoleto.SQL().Add("  left join orbek_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio");
    // A list with a master is matched by the master's number: notes of list 20 under master 5 are
    // found when key 13 holds 5, not when it holds 20. Without a master, the note's own list
    // number counts.
    Q_NotasPlugBoleto.SQL().Add(" where coalesce(r.sequencial_romaneio_mestre, ns.sequencial_romaneio)");
    Q_NotasPlugBoleto.SQL().Add("       in (select c.numero from orbek.clausula_in c where c.chave = 13)");
    Q_NotasPlugBoleto.SQL().Add(" order by ns.sequencial_nota_saida");
    Q_NotasPlugBoleto.BeforeOpen = [this](db::DataSet& d) { Q_NotasPlugBoletoBeforeOpen(d); };

    Q_NotaSaidaPlugBoleto.setName("Q_NotaSaidaPlugBoleto");
    Q_NotaSaidaPlugBoleto.SQL().Add("select r.sequencial_titulo_receber from orbek_fin.relacionamento_titulo_receber r");
    Q_NotaSaidaPlugBoleto.SQL().Add("  join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = r.sequencial_nota_saida");
    Q_NotaSaidaPlugBoleto.SQL().Add(" where ns.id_nota_fiscal = :ID_NOTA_FISCAL::double precision");
    Q_NotaSaidaPlugBoleto.SQL().Add(" order by r.sequencial_titulo_receber");
    Q_NotaSaidaPlugBoleto.BeforeOpen = [this](db::DataSet& d) { Q_NotaSaidaPlugBoletoBeforeOpen(d); };

    // The boleto data of the titles: the boleto run's selection of open collection titles (the same
    // columns and rules), with the web service's fields.
    Q_ParametrosPlugBoleto.setName("Q_ParametrosPlugBoleto");
    Q_ParametrosPlugBoleto.SQL().Add("select /*PRG# 9070*/ t.*, 'Brasil'::varchar as \"SacadoEnderecoPais\",");
    Q_ParametrosPlugBoleto.SQL().Add("       tr.id_integracao_plugboleto, tr.valor as valor_titulo");
    Q_ParametrosPlugBoleto.SQL().Add("  from (");
    // setText replaces the whole text, so the current text is put in front; the selection becomes
    // the subquery t, and the join adds the title's own columns.
    Q_ParametrosPlugBoleto.SQL().setText(Q_ParametrosPlugBoleto.SQL().Text() + SqlImpressaoBoletoLaser());
    Q_ParametrosPlugBoleto.SQL().Add(") t join orbek_fin.titulo_receber tr on tr.sequencial_titulo_receber = t.sequencial_titulo_receber");
    // Saves the text as built, because Visi edits it at each opening and
    // reabrirParametrosPlugBoleto has to start from this copy.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();
    Q_ParametrosPlugBoleto.BeforeOpen = [this](db::DataSet& d) { Visi(d); };

    Q_Obs_Bancos.setName("Q_Obs_Bancos");
    Q_Obs_Bancos.SQL().setText(SqlObservacaoBanco());
    Q_Obs_Bancos.BeforeOpen = [this](db::DataSet& d) { Q_Obs_BancosBeforeOpen(d); };

    Q_SolicitaPlugBoleto.setName("Q_SolicitaPlugBoleto");
    Q_SolicitaPlugBoleto.SQL().Add("select t.sequencial_titulo_receber, t.valor, t.id_integracao_plugboleto");
    Q_SolicitaPlugBoleto.SQL().Add("  from orbek_fin.titulo_receber t");
    Q_SolicitaPlugBoleto.SQL().Add(" where t.sequencial_titulo_receber in (select c.numero from orbek.clausula_in c where c.chave = 12)");
    Q_SolicitaPlugBoleto.SQL().Add(" order by t.sequencial_titulo_receber");
    Q_SolicitaPlugBoleto.BeforeOpen = [this](db::DataSet& d) { Q_SolicitaPlugBoletoBeforeOpen(d); };
}

void TF_eDoc::reabrirNotasPlugBoleto() {
    // Closed and opened again so that the BeforeOpen handler refills its input from the current
    // screen. On other pages neither query is touched.
    if (pagina_ == Pagina::Romaneio) {
        Q_NotasPlugBoleto.Close();
        Q_NotasPlugBoleto.Open();
    } else if (pagina_ == Pagina::NFe) {
        Q_NotaSaidaPlugBoleto.Close();
        Q_NotaSaidaPlugBoleto.Open();
    }
}

void TF_eDoc::Q_NotasPlugBoletoBeforeOpen(db::DataSet&) {
    // Cleared before anything else: if Q_Romaneio is closed or empty, the key stays empty and the
    // notes query finds nothing, instead of reusing the lists of an earlier opening.
    LimpaClausulaIn(13);
    std::vector<db::Value> listas;
    if (Q_Romaneio.Active())
        for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next())
            listas.emplace_back(static_cast<double>(static_cast<long long>(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").asFloat())));
    if (!listas.empty()) InsereClausulaIn(13, listas);
}

void TF_eDoc::Q_NotaSaidaPlugBoletoBeforeOpen(db::DataSet&) {
    Q_NotaSaidaPlugBoleto.ParamByName("ID_NOTA_FISCAL")
        .setAsFloat(Q_NFe.Active() && !Q_NFe.IsEmpty() ? Q_NFe.FieldByName("ID_NOTA_FISCAL").asFloat() : 0);
}

void TF_eDoc::reabrirParametrosPlugBoleto() {
    Q_ParametrosPlugBoleto.Close();
    // Restores the saved text first. Visi appends an ORDER BY at each opening, so a second opening
    // on the edited text would carry two.
    Q_ParametrosPlugBoleto.SQL().setText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.Open();
}

void TF_eDoc::Visi(db::DataSet&) {
    // Clears the key, then copies one column of the source query into it. A closed source counts
    // as empty, so the notes query of the page must be open before this handler runs; callers
    // therefore call reabrirNotasPlugBoleto first.
    const auto preenche = [](int chave, db::Query& origem, const char* campo) {
        LimpaClausulaIn(chave);
        std::vector<db::Value> ids;
        if (origem.Active())
            for (origem.First(); !origem.Eof(); origem.Next()) ids.emplace_back(origem.FieldByName(campo).asFloat());
        if (!ids.empty()) InsereClausulaIn(chave, ids);
    };
    // The sections are switched on the text: the query is opening, it is not closed again.
    const auto secoes = [this](const char* ligada) {
        // Both sections are switched off before one is switched on, so the result does not depend
        // on how the text arrived.
        const std::string texto = AlteraSecoesTexto(Q_ParametrosPlugBoleto.SQL().Text(), {"CRITERIO-00", "CRITERIO-01"}, false);
        Q_ParametrosPlugBoleto.SQL().setText(AlteraSecoesTexto(texto, {ligada}, true));
    };
    if (pagina_ == Pagina::Romaneio) {
        preenche(9, Q_NotasPlugBoleto, "SEQUENCIAL_NOTA_SAIDA");
        secoes("CRITERIO-01");
    } else if (pagina_ == Pagina::NFe) {
        preenche(10, Q_NotaSaidaPlugBoleto, "SEQUENCIAL_TITULO_RECEBER");
        secoes("CRITERIO-00");
    }
    Q_ParametrosPlugBoleto.SQL().Add(" ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER ");
    // The parameters are bound after the last change to the text. DATA_BASE is today's date at
    // midnight.
    Q_ParametrosPlugBoleto.ParamByName("OPCAO_VALOR").setAsFloat(0);
    Q_ParametrosPlugBoleto.ParamByName("DATA_BASE").setValue(db::Value(db::DateTime::fromParts(
        QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().day(), 0, 0, 0)));
}

void TF_eDoc::Q_Obs_BancosBeforeOpen(db::DataSet&) {
    // Without a current title, both parameters are null rather than values left from an earlier
    // opening.
    const bool linha = Q_ParametrosPlugBoleto.Active() && !Q_ParametrosPlugBoleto.IsEmpty();
    Q_Obs_Bancos.ParamByName("BANCO").setValue(linha ? Q_ParametrosPlugBoleto.FieldByName("CODIGO_BANCO").value() : db::Value());
    Q_Obs_Bancos.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .setValue(linha ? Q_ParametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").value() : db::Value());
}

void TF_eDoc::Q_SolicitaPlugBoletoBeforeOpen(db::DataSet&) {
    LimpaClausulaIn(12);
    std::vector<db::Value> titulos;
    if (Q_ParametrosPlugBoleto.Active()) {
        for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next())
            titulos.emplace_back(Q_ParametrosPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
        // The walk ends past the last row. Going back to the first lets later reads of the current
        // row, such as those in Q_Obs_BancosBeforeOpen, find a title.
        Q_ParametrosPlugBoleto.First();
    }
    if (!titulos.empty()) InsereClausulaIn(12, titulos);
}

void TF_eDoc::fecharConsultasPlugBoleto() {
    // incluirBoletosPlugBoleto calls this after clearing keys 9, 10, 12 and 13, even when the
    // boleto step before it failed with a standard exception.
    for (db::Query* q : {&Q_SolicitaPlugBoleto, &Q_ParametrosPlugBoleto, &Q_NotasPlugBoleto, &Q_NotaSaidaPlugBoleto, &Q_Obs_Bancos})
        q->Close();
}

} // namespace orbek
