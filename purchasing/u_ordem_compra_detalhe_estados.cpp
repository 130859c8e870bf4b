// Purchase-order states on the detail screen: close, cancel, calculate, approve and modify. The
// moves themselves (questions, checks, package calls, the situation read back, the approval's
// transaction and webhook) are in ordem_compra_estados; this file adds what the screen does around
// them: saving first, the authorising login, the rights of the user who authenticated, the
// fields and stamps of the row, the approval history, the lock of the header and the buttons.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/db/transacao.h"
#include "platform/ui/text.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_estados.h"
#include "purchasing/u_login_ordem_compra.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_fechamento.h"
#include "purchasing/u_ordem_compra_justificativa.h"
#include "purchasing/u_ordem_compra_webhook.h"

namespace orbek {

namespace {

using ui::u;

bool editandoRegistro(const db::DataSet& ds) {
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}

// Posts and applies a child list with a pending row (a no-op when it is not editing).
void gravaPendente(db::Query& q) {
    if (!q.Active() || !editandoRegistro(q)) return;
    q.Post();
    if (q.CachedUpdates() && q.UpdatesPending()) {
        q.ApplyUpdates();
        q.CommitUpdates();
    }
}

// What every move takes from the screen: the questions in a Yes/No box and the flag of the row's
// own write.
AcoesEstadoOrdemCompra acoesDaTela(bool* atualizandoSituacao) {
    AcoesEstadoOrdemCompra acoes;
    acoes.AtualizandoSituacao = atualizandoSituacao;
    acoes.Confirma = [](const std::string& pergunta) { return ui::confirm(u(pergunta), ui::mbYesNo) == ui::mrYes; };
    return acoes;
}

}  // namespace

void TF_OrdemCompraDetalhe::InicializaEstados() {}

bool TF_OrdemCompraDetalhe::Fechar(db::Query& M_Table) {
    AcoesEstadoOrdemCompra acoes = acoesDaTela(&v_atualizando_situacao);
    acoes.ValidaNumeroMonitoramento = [this] {
        if (ValidaNumeroMonitoramento()) return true;
        if (DBEdtNumeroTAC->isVisibleTo(this) && DBEdtNumeroTAC->isEnabled()) DBEdtNumeroTAC->setFocus();
        return false;
    };
    return FecharOrdemCompra(M_Table, acoes);
}

bool TF_OrdemCompraDetalhe::Cancelar(db::Query& M_Table) {
    AcoesEstadoOrdemCompra acoes = acoesDaTela(&v_atualizando_situacao);
    acoes.JustificativaCancelamento = [this, &M_Table] {
        auto* justificativa = ui::create<TF_JustificativaOrdemCompraGado>(this, &M_Table);
        try {
            justificativa->ShowModal();
        } catch (...) {
            justificativa->Free();
            throw;
        }
        justificativa->Free();
    };
    return CancelarOrdemCompra(M_Table, acoes);
}

bool TF_OrdemCompraDetalhe::Calcular(db::Query& M_Table) {
    AcoesEstadoOrdemCompra acoes = acoesDaTela(&v_atualizando_situacao);
    return CalcularOrdemCompra(M_Table, acoes);
}

bool TF_OrdemCompraDetalhe::Aprovar(db::Query& M_Table) {
    AcoesEstadoOrdemCompra acoes = acoesDaTela(&v_atualizando_situacao);
    acoes.ConexaoAprovacao = ConexaoAutorizada.get();
    acoes.EnviaWebhook = [this](const std::string& id, const std::string& operacao) {
        EnviaWebhookOrdemCompra(id, operacao);
    };
    return AprovarOrdemCompra(M_Table, acoes);
}

void TF_OrdemCompraDetalhe::EnviaWebhookOrdemCompra(const std::string& id_ordem_compra, const std::string& operacao) {
    orbek::EnviaWebhookOrdemCompra(id_ordem_compra, operacao);
}

std::string TF_OrdemCompraDetalhe::situacao_ordem_compra(double id_ordem_compra_gado) {
    return SituacaoOrdemCompra(db::databaseByAlias(db::kDataBaseAlias), id_ordem_compra_gado);
}

void TF_OrdemCompraDetalhe::AtualizaSituacao() {
    TF_OrdemCompra* lista = Lista();
    if (lista) AtualizaSituacaoOrdemCompra(lista->MainTable, &v_atualizando_situacao);
}

void TF_OrdemCompraDetalhe::HabilitaCabecalho(bool Habilita) {
    if (parametro("APROVACAO_ORDEM_COMPRA") != 1) return;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, SpeedButton12, DBEdit2, SpeedButton9, DBEdit3,
                                                      SpeedButton10, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
        if (w) w->setEnabled(Habilita);
}

bool TF_OrdemCompraDetalhe::AutorizaAlteracaoNegociacao() {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    if (PossuiAcertoAtivo(banco, valor("ID_ORDEM_COMPRA_GADO"))) {
        ui::warning(u("Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!"));
        Abort();
    }
    const std::string usuario = LoginOrdemCompra(this);
    if (usuario.empty()) Abort();
    // The right is the authenticated user's, not the session's.
    if (!PermiteAlterarValorNegociado(banco, usuario)) {
        ui::warning(u("Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as permissões no "
                      "cadastro de funcionário."));
        Abort();
    }
    return true;
}

void TF_OrdemCompraDetalhe::SpeedButton25Click(QObject*) {
    TF_OrdemCompra* lista = Lista();
    if (!lista || !MainTable) return;
    db::Query& M = *MainTable;
    gravaPendente(Q_Forma_Pagamento);
    if (emEdicao()) {
        Grava();
        M.Edit();
    }
    const double id = valor("ID_ORDEM_COMPRA_GADO");
    if (textoCampo("Situação") == "FE" && !ValidaPlanejamentos(*lista)) return;
    validaFormaPagamento(*lista, id);
    GravaLotesPendentes();

    // From the package's move on, one unit of work (as the list's close): a refusal or an error
    // puts the order back as it was.
    const bool futuro = parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1 && valor("NEGOCIACAO_MERCADO_FUTURO") == 1;
    bool fechou = false;
    {
        db::UnidadeTransacao trabalho(*M.database(), "ordem_compra");
        try {
            fechou = Fechar(M);
            if (fechou && textoCampo("Situação") != "PE") {
                if (!validarParametrizacaoAprovacaoPrecoAcimaTabela(*lista)) {
                    trabalho.Desfaz();
                    RestauraOrdemGravada(M);
                    M.Edit();
                    HabilitaCabecalho(false);
                    AtivaBotoes(M);
                    return;
                }
                v_atualizando_situacao = true;
                fecharOrdemCompraGado(*lista);
                gerarAnexoParaAprovacao(*lista);
                if (futuro) gravaPDFOrdemCompra(*lista, id);
                v_atualizando_situacao = false;
            }
            trabalho.Confirma();
        } catch (...) {
            v_atualizando_situacao = false;
            trabalho.Desfaz();
            RestauraOrdemGravada(M);
            if (!emEdicao() && M.Active() && !M.IsEmpty()) M.Edit();
            AtivaBotoes(M);
            throw;
        }
    }
    if (!fechou) {
        AtivaAlcadaCompra();
        return;
    }
    if (textoCampo("Situação") == "PE") {
        if (!emEdicao()) M.Edit();
        M["Situação"].setAsString("PE");
        M["Descrição Situação"].setAsString("Pendente");
        M["DATA_FECHAMENTO"].clear();
        M["USUARIO_FECHAMENTO"].clear();
        if (futuro) {
            M["SITUACAO_NEGOCIACAO_M_FUTURO"].setAsString("P");
            M["DESCR_SIT_NEGOCIACAO_M_FUTURO"].setAsString("Pendente");
            M["RESPOSTA_NEGOCIACAO_M_FUTURO"].clear();
            M["JUSTIFICA_RECUSA_NEGOCIACAO"].clear();
        }
        AtivaBotoes(M);
        HabilitaCabecalho(true);
    } else {
        AtivaBotoes(M);
        HabilitaCabecalho(false);
    }
    AtivaAlcadaCompra();
}

void TF_OrdemCompraDetalhe::SpeedButton28Click(QObject*) {
    if (!MainTable) return;
    db::Query& M = *MainTable;
    if (emEdicao()) {
        Grava();
        M.Edit();
    }
    try {
        if (Cancelar(M)) AtivaBotoes(M);
    } catch (...) {
        AtivaAlcadaCompra();
        throw;
    }
    AtivaAlcadaCompra();
}

void TF_OrdemCompraDetalhe::SpeedButton38Click(QObject*) {
    if (!MainTable) return;
    db::Query& M = *MainTable;
    LoginAutorizado login = LoginOrdemCompraConexao(this);
    if (login.usuario.empty()) {
        ui::warning(u("Usuário e Senha não conferem!"));
        return;
    }
    // The approval right is checked on the user who authenticated, not on the session's user (and
    // again by the database, which runs the approval on that user's connection).
    if (!PermissaoAprovacao(db::databaseByAlias(db::kDataBaseAlias), valor("Empresa"), login.usuario)) {
        ui::warning(u("Usuário sem permissão para esta operação!"));
        return;
    }
    TF_OrdemCompraDetalhe* tela = F_OrdemCompraDetalhe.data() ? F_OrdemCompraDetalhe.data() : this;
    tela->UsuarioAutorizado = login.usuario;
    tela->ConexaoAutorizada = login.conexao;
    const auto esquece = [tela] {
        tela->UsuarioAutorizado.clear();
        tela->ConexaoAutorizada.reset();
    };
    bool aprovou = false;
    try {
        aprovou = tela->Aprovar(M);
    } catch (...) {
        esquece();
        throw;
    }
    esquece();
    if (!aprovou) return;

    const double id = valor("ID_ORDEM_COMPRA_GADO");
    // The row already shows the situation and stamps the move stored (written back by Aprovar).
    if (!emEdicao()) M.Edit();
    InsereLog(id, textoCampo("Situação") != "FE" ? "AP" : "CA");
    AtivaBotoes(M);
    if (parametro("APROVACAO_ORDEM_COMPRA") == 1) {
        const std::string situacao = textoCampo("Situação");
        if (situacao == "AP" || situacao == "RE" || situacao == "FE") {
            TravaAprovacao(M, VarianteTravaAprovacao::Aprovacao);
        } else {
            habilitaItens(true, true);
            habilitaValorNegociado(true);
            HabilitaCabecalho(true);
            DBDateEmbarque->setEnabled(true);
            DBDateAbate->setEnabled(true);
            habilitaEdicaoPagamento(false);
        }
    }
}

void TF_OrdemCompraDetalhe::btnModificarClick(QObject*) {
    if (!MainTable) return;
    db::Query& M = *MainTable;
    if (emEdicao()) {
        Grava();
        M.Edit();
    }
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    const double id = valor("ID_ORDEM_COMPRA_GADO");
    if (PossuiRecebimento(banco, id)) {
        ui::messageDlg(u("Operação não permitida. A ordem de compra já possui recebimento, exclua o recebimento para "
                         "modificar!"),
                       ui::MsgType::Error, ui::mbOK, ui::mrNone, Caption());
        return;
    }
    AutorizaAlteracaoNegociacao();
    // The package's record, the order closed again and its history are one transaction (the save
    // is a savepoint in it; the commit is this one's): a refused or failed save leaves the order as
    // it was, with no modification.
    const bool propria = !banco.InTransaction();
    try {
        if (propria) banco.StartTransaction();
        const bool aprovada = textoCampo("Situação") == "AP";
        const double modificacao = GeraModificacaoOrdemCompra(banco, id);
        // The package closed an approved order again: the row takes that over as stored (the
        // order's own checks then judge the save as they would any other).
        if (aprovada) AtualizaSituacaoOrdemCompra(M, &v_atualizando_situacao);
        if (!emEdicao()) M.Edit();
        M["ID_MODIFICA_OC"].setAsFloat(modificacao);
        if (aprovada) {
            InsereLog(id, "CA");
            Grava();
            M.Edit();
        }
        if (propria && banco.InTransaction()) banco.Commit();
        v_modifica = true;
        if (aprovada) AtivaBotoes(M);
    } catch (...) {
        if (propria) {
            try {
                if (banco.InTransaction()) banco.Rollback();
            } catch (...) {
            }
        }
        RestauraOrdemGravada(M);
        try {
            if (!emEdicao() && M.Active() && !M.IsEmpty()) M.Edit();
        } catch (...) {
        }
        ui::error(u("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação."));
    }
}

} // namespace orbek
