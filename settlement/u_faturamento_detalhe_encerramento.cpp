// The settlement record's closing and release ("&Encerrar" / "&Liberar"), the sending of the order's
// settlements to the electronic-document manager ("e&Doc"), the document checks they share with
// "Documentos Financeiros", and the guard on leaving the record. The rules are in
// encerramento_acerto_regras.h; this unit shows what they hand back.
#include "settlement/u_faturamento_detalhe.h"

#include "edoc/screens/u_edoc_ordem_compra.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "frame/u_orbek_integracao.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/u_login_ordem_compra.h"
#include "settlement/encerramento_acerto_regras.h"
#include "settlement/item_faturamento_regras.h"
#include "settlement/u_faturamento_entrada.h"

#include <QString>

#include <cmath>

namespace orbek {

namespace {

using ui::u;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Rounds to a whole number before formatting, because QString::number on a double keeps six
// significant digits by default: 1234567 would come out as "1.23457e+06" instead of "1234567".
std::string chaveAcerto(double id) { return QString::number(static_cast<qlonglong>(std::llround(id))).toStdString(); }

// Does not return to its caller, which is why the checks that use it have no return of their own
// after the call.
void avisaEAborta(const std::string& texto) {
    ui::warning(q(texto), u("Atenção"));
    Abort();
}

} // namespace

// ---- Closing and release ----

int TF_FaturamentoDetalhe::ValidaAlcadaCaixaDisponivel() {
    // The limit applies only when a parameter row exists and ATIVA_ALCADA_COMPRA is 1. The result
    // is 0 on every normal return; a refusal leaves through Abort, so the caller has nothing to
    // test.
    if (Q_Parametros.IsEmpty() || Q_Parametros.FieldByName("ATIVA_ALCADA_COMPRA").asFloat() != 1) return 0;
    const double empresa = F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : EmpresaLista();
    const std::string recusa = RecusaAlcadaCaixa(LinhasAlcadaCaixa(empresa, Q_Acerto.FieldByName("ID_ACERTO").asFloat()));
    if (!recusa.empty()) avisaEAborta(recusa);
    return 0;
}

void TF_FaturamentoDetalhe::EnviaWebhookAcerto(const std::string& AId_Acerto, const std::string& AOperacao) {
    orbek::EnviaWebhookAcerto(AId_Acerto, AOperacao);
}

// True means that the notes stand in the way: the rule gave a refusal text and it was shown.
// B_EncerrarClick therefore aborts the release on true and goes on when false comes back.
bool TF_FaturamentoDetalhe::VerificarNotasAutorizadas(bool mensagem, double id_acerto) {
    const std::string recusa = RecusaNotasAutorizadas(NotasLiberacaoAcerto(id_acerto), mensagem);
    if (recusa.empty()) return false;
    ui::warning(q(recusa), u("Atenção"));
    return true;
}

void TF_FaturamentoDetalhe::CalculaTFSA(double p_codigo_empresa, double p_sequencial_nota_entrada) {
    // With no parameter row the calculation receives 0 as the TFSA setting.
    const double utiliza = Q_Parametros.IsEmpty() ? 0 : Q_Parametros.FieldByName("TFSA_UTILIZA").asFloat();
    CalculaTFSAAcerto(p_codigo_empresa, p_sequencial_nota_entrada, utiliza);
}

namespace {

// Closes the record's current settlement: the cash check, the close committed with its webhook
// (undone when the post fails), the TFSA of a first close, the header read again. True when this
// call closed it. With Pergunta the user confirms after the checks (the close makes the values
// final and gives the entry note its payable titles).
bool encerraAcertoAtual(TF_FaturamentoDetalhe& f, bool Pergunta = false) {
    f.ValidaAlcadaCaixaDisponivel();
    if (Pergunta && ui::confirm(u(kMsgConfirmaEncerramentoAcerto), ui::mbYesNo, ui::mrNo, u("Atenção")) != ui::mrYes)
        return false;
    const double id = f.Q_Acerto.FieldByName("ID_ACERTO").asFloat();
    // The entry note is taken before the close, together with the id, because the TFSA step below
    // needs it afterwards.
    const double nota = f.Q_Acerto.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    const bool encerrou =
        EncerraAcerto(id, [&f](const std::string& i, const std::string& o) { f.EnviaWebhookAcerto(i, o); });
    // Runs only when EncerraAcerto reports that it closed the settlement, so a call that closed
    // nothing does not calculate the TFSA.
    if (encerrou)
        f.CalculaTFSA(F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : f.EmpresaLista(), nota);
    // Done even when nothing was closed, so the screen shows the state that is now stored.
    f.AtivaQueryAcerto();
    return encerrou;
}

} // namespace

void TF_FaturamentoDetalhe::B_EncerrarClick(QObject*) {
    if (!Q_Acerto.Active() || Q_Acerto.IsEmpty()) return;
    const double id = Q_Acerto.FieldByName("ID_ACERTO").asFloat();
    // One button serves both directions: any value other than 1 leads to the close, 1 leads to the
    // release.
    if (Q_Acerto.FieldByName("ENCERRADO").asFloat() != 1) {
        if (encerraAcertoAtual(*this, true)) {
            // The close has read the query again, so the cursor is put back on the settlement the
            // user was working on.
            Q_Acerto.Locate("ID_ACERTO", db::Value(id));
            ui::information(u(kMsgAcertoEncerrado));
        }
    } else {
        if (ApuracaoAbateFechada())
            avisaEAborta("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. "
                         "Caso seja necessário reabra a apuração.!");
        // With the integration off, the call is skipped and the release goes on. With it on, a
        // false result ends the click before the notes are checked or a login is asked for.
        if (IntegracaoProtheusAtiva() && !ExecutaRecursoProtheus(riACERTOPECUARISTA, chaveAcerto(id), 2, "")) return;
        if (VerificarNotasAutorizadas(true, id)) Abort();
        // Login, question and webhook are handed over as callbacks, so the rule decides when each
        // one runs while the dialogs stay in this form.
        AcoesLiberacao acoes;
        acoes.Login = [this] { return LoginOrdemCompraConexao(this); };
        acoes.Confirma = [](const std::string& pergunta) {
            return ui::confirm(q(pergunta), ui::mbYesNo, ui::mrNone) == ui::mrYes;
        };
        acoes.EnviaWebhook = [this](const std::string& i, const std::string& o) { EnviaWebhookAcerto(i, o); };
        if (LiberaAcertoAutorizado(id, acoes)) {
            ui::information(u("Acerto Liberado! "));
            AtivaQueryAcerto();
        }
    }
    AtualizaBotaoEncerrar();
}

void TF_FaturamentoDetalhe::B_ReenviaWebhookClick(QObject*) {
    if (!Q_Acerto.Active() || Q_Acerto.IsEmpty()) return;
    const double id = Q_Acerto.FieldByName("ID_ACERTO").asFloat();
    const bool enviou =
        ReenviaMovimentoAcerto(id, [this](const std::string& i, const std::string& o) { EnviaWebhookAcerto(i, o); });
    AtualizaBotaoEncerrar();
    ui::information(enviou ? q("Acerto " + chaveAcerto(id) + " enviado ao WebHooks.")
                           : q("O Acerto " + chaveAcerto(id) + " não tem encerramento ou liberação a enviar."));
}

// ---- Sending to the electronic-document manager ----

void TF_FaturamentoDetalhe::SpeedButton15Click(QObject*) {
    // Read before the loop, so the manager is opened for the order that was selected at the click.
    const double ordem = OrdemLista();
    if (Q_Acerto.Active()) {
        Q_Acerto.First();
        while (!Q_Acerto.Eof()) {
            // Closed settlements are passed over. Each one is closed on its own, so an abort at a
            // later settlement leaves the earlier ones closed.
            if (Q_Acerto.FieldByName("ENCERRADO").asFloat() == 0) {
                const double id = Q_Acerto.FieldByName("ID_ACERTO").asFloat();
                if (!AcertoPossuiLote(id)) avisaEAborta(kMsgSemLoteAbatido);
                if (AcertoPossuiDevolucao(id)) {
                    const auto reabre = [&] {
                        Q_ExibeNF.Close();
                        Q_ExibeNF.ParamByName("ID_ACERTO").setAsFloat(id);
                        Q_ExibeNF.Open();
                    };
                    reabre();
                    // Notes are generated only when the settlement has none, so repeating the send
                    // does not create them a second time. The grid is then read again, because the
                    // loop below must see the new rows.
                    if (Q_ExibeNF.IsEmpty()) {
                        GeraDevolucao();
                        reabre();
                    }
                    for (Q_ExibeNF.First(); !Q_ExibeNF.Eof(); Q_ExibeNF.Next()) {
                        const std::string situacao = Q_ExibeNF.FieldByName("SITUACAO").asString();
                        const std::string es = Q_ExibeNF.FieldByName("ENTRADASAIDA").asString();
                        if (situacao == "C")
                            avisaEAborta("A NF de Devolução (" + es + ") está cancelada, portanto o Acerto não pode ser encerrado");
                        if (situacao == "R")
                            avisaEAborta("A NF de Devolução (" + es + ") está denegada, portanto o Acerto não pode ser encerrado");
                    }
                }
                // The row closed below is still the one checked here:
                // VerificarAcertoPessoaJuridica moves the cursor only when it fails, and
                // validaDocumentos then aborts.
                validaDocumentos();
                // Emptied first, so the notes of the settlement handled before this one do not
                // stay in the list.
                LimpaClausulaIn(2);
                InsereClausulaIn(2, NotasEletronicasAcerto(id));
                if (IntegracaoProtheusAtiva() && !ExecutaRecursoProtheus(riACERTOPECUARISTA, chaveAcerto(id), 0, ""))
                    return;
                // Closes without the confirmation question, but the cash check still runs and can
                // abort the whole send.
                encerraAcertoAtual(*this);
            }
            Q_Acerto.Next();
        }
    }
    // Reached even when there was no open settlement to close, so the button also serves to open
    // the manager for an order already closed.
    GerenciarOrdemCompraEDoc(this, ordem);
    AtivaQueryAcerto();
    if (Q_Acerto.Active()) Q_Acerto.First();
    Q_ExibeNF.Close();
    Q_ExibeNF.ParamByName("ID_ACERTO")
        .setAsFloat(Q_Acerto.Active() && !Q_Acerto.IsEmpty() ? Q_Acerto.FieldByName("ID_ACERTO").asFloat() : 0);
    Q_ExibeNF.Open();
    AtualizaBotaoEncerrar();
}

void TF_FaturamentoDetalhe::validaDocumentos() {
    if (!Q_Acerto.Active() || Q_Acerto.IsEmpty()) return;
    // A settlement in situation "C" passes without any of the checks below. For the others the
    // checks run in order, and the first failure aborts.
    if (Q_Acerto.FieldByName("SITUACAO").asString() == "C") return;
    const double empresa = F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : EmpresaLista();
    if (AdiantamentosBloqueiamDocumentos(ValidacaoAdiantamentosOrdem(OrdemLista()), ObrigatorioDescAdiantamento(empresa),
                                         Q_Acerto.FieldByName("VALOR_LIQUIDO").asFloat())) {
        ui::error(u(kMsgAdiantamentoNaoDescontado));
        Abort();
    }
    if (!ValidaValorTitulosPagar(Q_Acerto.FieldByName("ID_ACERTO").asFloat(), false)) Abort();
    if (!VerificarAcertoPessoaJuridica()) Abort();
    ValidaAcertoOrdem(OrdemLista());
}

// Looks at every settlement of the order, not just the current one, and does not stop at the first
// failure. With suggested complements of 0, 150 and 20 on three legal-entity settlements, the last
// two each give a warning and a click, and the result is false.
bool TF_FaturamentoDetalhe::VerificarAcertoPessoaJuridica() {
    const double ordem = Q_Acerto.Active() && !Q_Acerto.IsEmpty() ? Q_Acerto.FieldByName("ID_ORDEM_COMPRA_GADO").asFloat()
                                                                   : OrdemLista();
    bool ok = true;
    for (const auto& [id, pj] : AcertosPessoaJuridicaOrdem(ordem)) {
        if (!pj || vValorsugeridoNFComplemento(id) == 0) continue;
        // Must come before the click, so that the record stands on the failing settlement when the
        // button's action runs.
        Q_Acerto.Locate("ID_ACERTO", db::Value(id));
        ui::warning(u(kMsgValorBrutoDiferenteNotas), u("Atenção"));
        SpeedButton5->Click();
        ok = false;
    }
    return ok;
}

double TF_FaturamentoDetalhe::vValorsugeridoNFComplemento(double id_acerto) {
    return ValorSugeridoNFComplemento(id_acerto);
}

// ---- Leaving the record ----

void TF_FaturamentoDetalhe::FormCloseQuery(QObject*, bool& CanClose) {
    // Both results are stored before they are combined; with the calls inside the && a refusal by
    // the first would skip the second. The order matters too, since the first may delete
    // settlements that the second would otherwise examine.
    const bool adiantamentos = VerificaAdiantamentoPendente();
    const bool pessoaJuridica = VerificarAcertoPessoaJuridica();
    CanClose = adiantamentos && pessoaJuridica;
}

// True lets the record close. The question appears only when the order has advances, none is
// applied, the current settlement has a gross value above zero and the company requires the
// discount. For example, two advances, none applied, a gross value of 10000 and a requirement of 1
// lead to the question.
bool TF_FaturamentoDetalhe::VerificaAdiantamentoPendente() {
    const AdiantamentoPendente a = AdiantamentoPendenteOrdem(OrdemLista());
    if (a.Adiantamentos <= 0) return true;
    if (!Q_Acerto.Active() || Q_Acerto.IsEmpty() || Q_Acerto.FieldByName("VALOR_BRUTO").asFloat() <= 0) return true;
    if (a.Aplicados > 0) return true;
    if (ObrigatorioDescAdiantamento(F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : EmpresaLista()) != 1)
        return true;
    if (ui::confirm(u(kPerguntaCancelarAcertos), ui::mbYesNo, ui::mrNone, u("Atenção")) == ui::mrYes)
        ui::guarded(this, [this] { ExcluiAcerto(); });
    AtivaQueryAcerto();
    // Returned for either answer, so the record stays open even after a deletion. If no settlement
    // is left, the next attempt to leave passes at the empty-query test above.
    return false;
}

void TF_FaturamentoDetalhe::ExcluiAcerto() {
    ExcluiAcertosOrdem(OrdemLista(), [](const std::string& pergunta) {
        return ui::confirm(q(pergunta), ui::mbYesNo, ui::mrNone, u("Atenção")) == ui::mrYes;
    });
}

} // namespace orbek
