#pragma once
// Closing, releasing and sending a settlement, without the screen: the day's cash authority of the
// payment-form lines, the settlement webhook call, the close and the authorised release (each
// committed before its webhook is posted and undone when the post fails), the notes that forbid a
// release, the advance and legal-entity checks of the documents, the suggested complement value,
// and the deletion of every settlement of an order. The record's buttons show what these hand back.
#include "forms/c_login.h"
#include "platform/db/value.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbek {

// ---- Cash authority of the payment-form lines ----

// One payment-form line of a settlement against the day's available cash of the company. The
// devolution is shared over the lines by value; the cent that rounding leaves goes to the line with
// the lowest key.
struct LinhaAlcadaCaixa {
    double IdAcertoFormaPagamento = 0;
    double Valor = 0;
    double ValorDevolucaoRateio = 0;
    double ValorAbatimentoTitulo = 0;
    double ValorTotal = 0;
    double CaixaDisponivel = 0;
    db::DateTime Data;
    double CodigoEmpresa = 0;
};

// The lines of the settlement ("C" lines), ordered by their key.
std::vector<LinhaAlcadaCaixa> LinhasAlcadaCaixa(double CodigoEmpresa, double IdAcerto);
// The refusal of the first line whose value exceeds the day's cash, or empty.
std::string RecusaAlcadaCaixa(const std::vector<LinhaAlcadaCaixa>& Linhas);

// ---- Settlement webhook ----

// A failure of the webhook as the user sees it ("Erro ao comunicar com o WebHooks " + CR + why).
class EWebhookAcerto : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Posts the settlement ("I" closing, "D" release) when the console configures the resource;
// raises EWebhookAcerto when the post fails.
void EnviaWebhookAcerto(const std::string& IdAcerto, const std::string& Operacao);
using EnvioWebhookAcerto = std::function<void(const std::string& IdAcerto, const std::string& Operacao)>;

// ---- Closing ----

// Closes an open settlement: the close is committed on the shared connection, marked as not sent,
// then the webhook "I" is posted in a transaction that clears the mark only when the post
// succeeded; a failed post reopens it in its own transaction and is raised. When the connection is
// lost meanwhile the close stands, marked as not sent, and the raised message says so. False (and
// nothing sent) when the settlement was closed already.
bool EncerraAcerto(double IdAcerto, const EnvioWebhookAcerto& Envia = EnviaWebhookAcerto);

// ---- Moves not sent ----

// The settlement's committed move the console is not known to have: "E" a close, "L" a release,
// empty none.
std::string MovimentoNaoEnviadoAcerto(double IdAcerto);
// What the screen says of such a move.
std::string AvisoNaoEnviado(const std::string& Movimento, double IdAcerto);
// Posts the settlement's move not sent ("I" for a close, "D" for a release) on the shared
// connection, once: the mark is cleared only when the post succeeded, and a second call (here or
// in another session) finds nothing and sends nothing. False when there was nothing to send. A
// failed post raises EWebhookAcerto and leaves the mark; nothing is undone.
bool ReenviaMovimentoAcerto(double IdAcerto, const EnvioWebhookAcerto& Envia = EnviaWebhookAcerto);

// The TFSA of the entry note, once: when the order's company uses it and the note holds none yet.
void CalculaTFSAAcerto(double CodigoEmpresa, double SequencialNotaEntrada, double UtilizaTFSA);

// ---- Authorised release ----

// The database functions of a kind of settlement's release: the release (checks the right of the
// authorising login, writes, audits, marks it not sent), its undo and the taking out of the
// not-sent mark in the post's transaction. Only the kinds listed here exist; no name comes from
// outside.
struct MovimentosLiberacao {
    const char* Liberar;
    const char* Desfazer;
    const char* Enviar;
};
extern const MovimentosLiberacao kLiberacaoAcerto;  // record settlements (pkg_acerto)

// What the screen adds around a release.
struct AcoesLiberacao {
    // The authorising login: the user who authenticated and that user's connection (empty when
    // cancelled).
    std::function<LoginAutorizado()> Login;
    // The question; false ends the release.
    std::function<bool(const std::string& Pergunta)> Confirma;
    EnvioWebhookAcerto EnviaWebhook = EnviaWebhookAcerto;
};

inline constexpr const char* kMsgSemPermissaoLiberar = "Usuário sem permissão para esta operação!";
inline constexpr const char* kPerguntaLiberarAcerto = "Deseja liberar o Acerto selecionado? ";

// Login, right of the authenticated user (exact user name), question, release committed on that
// user's connection (the audit names the screen's session by the login the server gives for the
// shared connection, ProvaSessaoTela), webhook "D"; a failed post closes the settlement again (the note's mark as it
// was) and is raised. True when released; false when the login was cancelled, the user answered
// no or the settlement was not closed. A missing right raises a warning refusal.
bool LiberaAcertoAutorizado(double IdAcerto, const AcoesLiberacao& Acoes,
                            const MovimentosLiberacao& Movimentos = kLiberacaoAcerto);

// ---- Notes that forbid a release ----

struct NotaLiberacao {
    std::string Numero, Especie, Serie, Situacao;
};
std::vector<NotaLiberacao> NotasLiberacaoAcerto(double IdAcerto);
// The refusal (authorised before denied before cancelled, whatever the order of the rows, with the
// list of the notes when ComLista), or empty when the release may go on.
std::string RecusaNotasAutorizadas(const std::vector<NotaLiberacao>& Notas, bool ComLista = true);

// ---- Document checks ----

// The order's advance money not yet discounted (V) and the advance money discounted on notes (U).
struct AdiantamentosOrdem {
    bool Linha = false;
    double Valor = 0;
    double ValorUtilizado = 0;
};
AdiantamentosOrdem ValidacaoAdiantamentosOrdem(double IdOrdemCompra);
// The company's OBRIGATORIO_DESC_ADIANTAMENTO (0 when unset).
double ObrigatorioDescAdiantamento(double CodigoEmpresa);
inline constexpr const char* kMsgAdiantamentoNaoDescontado =
    "ATENÇÃO: Não é possível imprimir os documentos porque não foi descontado o valor total dos "
    "Adiantamentos no(s) acerto(s) desta Ordem de Compra!";
// True when the advances block the documents of a settlement with that net value.
bool AdiantamentosBloqueiamDocumentos(const AdiantamentosOrdem& A, double ObrigatorioDescAdiantamento,
                                      double ValorLiquido);
// The order's own validation before documents are printed or sent; its errors propagate.
void ValidaAcertoOrdem(double IdOrdemCompra);

// The value a complement note of the settlement should have (0 without notes).
double ValorSugeridoNFComplemento(double IdAcerto);
// The settlements of an order (in the order the database returns them) and their legal-entity mark.
std::vector<std::pair<double, bool>> AcertosPessoaJuridicaOrdem(double IdOrdemCompra);
inline constexpr const char* kMsgValorBrutoDiferenteNotas =
    "Atenção! O Valor Bruto do Acerto está diferente da somatória do Valor das Notas de PJ/NFe lançadas no Acerto!";

// ---- Sending ----

inline constexpr const char* kMsgSemLoteAbatido =
    "Atenção! Não existe Lote Abatido vinculado a este acerto. Por favor verifique!";
bool AcertoPossuiLote(double IdAcerto);
bool AcertoPossuiDevolucao(double IdAcerto);
// The electronic notes of the settlement's registered incoming notes.
std::vector<db::Value> NotasEletronicasAcerto(double IdAcerto);

// ---- Leaving the record ----

// The order's advances (V) and those applied to notes of its settlements (U).
struct AdiantamentoPendente {
    double Adiantamentos = 0;
    double Aplicados = 0;
};
AdiantamentoPendente AdiantamentoPendenteOrdem(double IdOrdemCompra);
inline constexpr const char* kPerguntaCancelarAcertos =
    "ATENÇÃO: Esta Ordem de Compra possui Adiantamento e o(s) Acerto(s) não possui(em). Deseja Cancelar?";

// Deletes every settlement of the order with its entry note, in one transaction (a savepoint when
// the caller holds one). Nothing is deleted when a settlement is closed, has a settled payable
// title or an authorised electronic note (a refusal names them); otherwise Confirma is asked with
// the number of settlements that go. Returns how many were deleted (0 when the user said no or the
// order has none).
int ExcluiAcertosOrdem(double IdOrdemCompra, const std::function<bool(const std::string& Pergunta)>& Confirma);

} // namespace orbek
