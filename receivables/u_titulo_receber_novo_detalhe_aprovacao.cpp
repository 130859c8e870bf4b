// Approval of manual receivable titles on the title detail: the button that sends a title for
// approval or takes it back for editing, the situation bar and the field lock.
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/transacao.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/titulo_receber_lote_regras.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPalette>

namespace orbek {

namespace {
using ui::u;
// The caption doubles as state: B_EnviarAprovacaoClick compares the button text with this constant
// to know which way to go. A caption set to any other wording would make the click act as a return
// to editing.
const char* const kEnviarAprovacao = "Enviar Aprovação";
const char* const kRetornarEdicao = "Retornar Edição";
const char* const kDicaEnviarAprovacao = "Enviar Título para Aprovação";
const char* const kDicaRetornarEdicao = "Retornar Enviar Título Edição";

// An empty situation counts as "P", so a title that never went through approval is treated as
// pending and gets the send button.
std::string situacaoAprovacaoReceber(db::DataSet& t) {
    const std::string s = t["SITUACAO_APROVACAO"].asString();
    return s.empty() ? "P" : s;
}
} // namespace

void TF_Titulo_Receber_Novo_Detalhe::criaAprovacao() {
    Label36 = new ui::Label(pnlSituacaoAprovacao, QStringLiteral("Label36"), u("Aprovação"));
    pnlSituacaoAprovacao->layout()->addWidget(Label36);
    // Qt fills a child widget with the palette's Window colour only when this is on; without it
    // PintaSituacaoAprovacao would change the text colour alone.
    DBText_SituacaoAprovacao->setAutoFillBackground(true);
    B_EnviarAprovacao->setHint(u(kDicaEnviarAprovacao));
    B_EnviarAprovacao->OnClick = ui::handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick);
}

// Blue with white text is the fallback for "P" and any code not tested below. Only "N" changes the
// text to black, which stays readable on yellow. Label36 must already exist, so criaAprovacao has
// to run first.
void TF_Titulo_Receber_Novo_Detalhe::PintaSituacaoAprovacao() {
    const std::string s = situacaoAprovacaoReceber(titulos());
    QColor fundo(43, 120, 228), texto(Qt::white);
    if (s == "N") {
        fundo = QColor(Qt::yellow);
        texto = QColor(Qt::black);
    } else if (s == "A") {
        fundo = QColor(0, 158, 15);
    } else if (s == "R") {
        fundo = QColor(Qt::red);
    }
    QPalette p = DBText_SituacaoAprovacao->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, texto);
    DBText_SituacaoAprovacao->setPalette(p);
    Label36->setText(s == "R" ? u("Reprovação") : u("Aprovação"));
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao() {
    // A call made while the form is hidden changes nothing, so the caption and the bar keep their
    // earlier state until a call on the visible form.
    if (!isVisible()) return;
    db::Query& t = titulos();
    Q_Parametros.Close();
    Q_Parametros.ParamByName("codigo_empresa").setValue(t["CODIGO_EMPRESA"].value());
    Q_Parametros.Open();
    // The IsEmpty test comes first so that the parameter is read only when the company has a row.
    // A manual title of a company with the parameter at 1 still shows nothing while the radio
    // group is on an index other than 0.
    const bool visivel = !Q_Parametros.IsEmpty() && Q_Parametros["OBRIG_APROV_RECEBER_MANUAIS"].asFloat() == 1 &&
                         t["MANUAL"].asFloat() == 1 && RedivaDBRadioGroup1->ItemIndex() == 0;
    B_EnviarAprovacao->setVisible(visivel);
    pnlSituacaoAprovacao->setVisible(visivel);
    if (!visivel) return;
    PintaSituacaoAprovacao();
    // Only "P" offers sending; "N", "A" and "R" all show the caption for returning to editing.
    const bool pendente = situacaoAprovacaoReceber(t) == "P";
    B_EnviarAprovacao->setText(u(pendente ? kEnviarAprovacao : kRetornarEdicao));
    B_EnviarAprovacao->setHint(u(pendente ? kDicaEnviarAprovacao : kDicaRetornarEdicao));
}

void TF_Titulo_Receber_Novo_Detalhe::LiberaCamposTitulo(bool Libera) {
    AplicaPerfil(Libera ? PerfilTituloReceber::Aberto : PerfilTituloReceber::Faturado);
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(QObject*) {
    db::Query& t = titulos();
    // 1
    if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert) {
        // Pending changes are stored before the direct UPDATE below, except in assistant mode.
        if (!ModoAssistente() && HouveAlteracao(&t)) Grava();
        if (t.State() != db::DataSetState::Edit) t.Edit();
    }
    // 2-3
    if (!t["DATA_BAIXA"].isNull()) {
        ui::error(u("Operação não permitida! O Título já foi baixado."));
        Abort();
    }
    const std::string situacao = situacaoAprovacaoReceber(t);
    if (situacao == "N") {
        ui::error(u("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de "
                    "Aprovação para Reabrir e realizar novas alterações!."));
        Abort();
    }
    // 4-5
    const bool envia = B_EnviarAprovacao->text() == u(kEnviarAprovacao);
    const std::string pergunta = situacao == "A" ? "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"
                                                 : std::string("Deseja ") + (envia ? "Enviar para Aprovação" : "Retornar para Edição") +
                                                       " o Título à Receber?";
    if (ui::confirm(u(pergunta)) != ui::mrYes) return;
    const std::string nova = envia ? "N" : "P";
    const db::Value chave = t["CHAVE"].value();
    try {
        // 6-7: the situation and the approval report are written as one unit.
        db::EmTransacao(*t.database(), "titulo_receber", [&] {
            db::Query q;
            q.SQL().Add("update orbek_fin.titulo_receber");
            // Both directions wipe the approval date and user, so a title sent again carries no
            // trace of an earlier approval.
            q.SQL().Add("   set situacao_aprovacao = :situacao::varchar, data_aprovacao = null, usuario_aprovacao = null");
            q.SQL().Add(" where sequencial_titulo_receber = :chave::double precision");
            q.ParamByName("situacao").setAsString(nova);
            q.ParamByName("chave").setValue(chave);
            q.ExecSQL();
            if (envia) {
                if (!F_Titulo_Receber_Novo) throw Refusal("A lista de títulos a receber não está aberta.");
                F_Titulo_Receber_Novo->GeraRelatorio(1, DataHoraServidor().date(), chave.toDouble());
            }
        });
    } catch (const SilentAbort&) {
        // This clause must stay ahead of the general one, or a silent abort could end up as an
        // error message.
        throw;
    } catch (const std::exception& e) {
        ui::error(u(std::string("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + e.what()));
        // Caption, fields and lock are touched only after the transaction, so a failure leaves the
        // screen as it was.
        return;
    }
    // 8: the screen follows without re-reading.
    B_EnviarAprovacao->setText(u(envia ? kRetornarEdicao : kEnviarAprovacao));
    B_EnviarAprovacao->setHint(u(envia ? kDicaRetornarEdicao : kDicaEnviarAprovacao));
    // The fields can be assigned only in an editing state, and a click on a title in browse mode
    // arrives here without one.
    if (t.State() != db::DataSetState::Edit && t.State() != db::DataSetState::Insert) t.Edit();
    t["SITUACAO_APROVACAO"].setAsString(nova);
    t["DESCRICAO_SITUACAO_APROVACAO"].setAsString(envia ? "Aguardando Aprovação" : "Pendente");
    t["USUARIO_APROVA"].clear();
    t["DATA_APROVA"].clear();
    t["SITUACAO_APROVA"].setAsString(nova);
    PintaSituacaoAprovacao();
    // Sending ("N") locks the title with the profile Faturado; returning ("P") opens it again with
    // Aberto.
    LiberaCamposTitulo(!envia);
}

} // namespace orbek
