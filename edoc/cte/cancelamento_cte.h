#pragma once
// The cancellation of an authorised freight bill (CT-e), without widgets: the selection's checks,
// the refusals of one CT-e (a live manifest, a received title), the database cancellation and the
// manager's request in one transaction that is committed only when the authority accepted, the
// reading of the manager's answer, and the undo of a CT-e's invoicing.
//
// A CT-e issued outside this system is cancelled in the database only: no request goes out and
// its cancellation is committed at once.
#include "edoc/nfe/cancelamento_nfe.h"
#include "edoc/cte/transmissao_cte.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

inline constexpr const char* kMsgConfirmaCancelamentoCTe = "Deseja realmente Cancelar esta(s) CTe(s)?";
inline constexpr const char* kMsgCancelarCTeSomenteAutorizada =
    "Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!";
inline constexpr const char* kMsgCTeTituloBaixado =
    "Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a baixa do Titulo "
    "se quiser continuar o Cancelamento!\"";
inline constexpr const char* kMsgErroCancelamentoCTe =
    "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !";

// The warning that stops the cancellation of the selection; none when it may go on. An empty text
// is a silent stop (the selection holds a CT-e not authorised: its warning is in Aviso).
// ModoManager is the manager's current mode code from its status (3 SCAN).
struct VerificacaoCancelamentoCTe {
    std::optional<std::string> aviso;
};
VerificacaoCancelamentoCTe verificaSelecaoCancelamentoCTe(const std::vector<CTeSelecionado>& Selecao, int ModoManager);

// The database cancellation (pkg_orbek.set_usuario and pkg_cte.cancelar_cte 'C', one unit; no commit
// inside a caller's transaction). An empty kept justification becomes the CT-e's stored one, else
// the default text. DataCancelamento: "YYYY-MM-DD HH24:MI:SS".
void cancelarCTeSistema(double IdCte, const std::string& DataCancelamento);

class CancelamentoCTe {
public:
    CancelamentoCTe(ClienteManager& Cliente, TransmissaoCTe& Transmissao, LogManager Log);

    // Cancels one CT-e; true when it ended cancelled. A refusal of the CT-e (not authorised, on a
    // live manifest, a received title, the dialog not confirmed) raises AvisoCancelamento with
    // nothing changed; any other failure rolls the database cancellation back (the CT-e stays in
    // processing for the next consult) and raises ErroManager with the reason, written in red.
    bool cancelarCTe(double IdCte);
    // The manager's answer "protocol|code|message": the message kept as the last answer; a code
    // other than 101 and 135 raises it; otherwise the CT-e's cancellation protocol, justification,
    // login and situation "C" are written (inside the caller's transaction). The code.
    std::string validaRetornoCancelamentoCTe(const std::string& Resposta, double IdCte);

private:
    void log(const std::string& Texto, CorLog Cor = CorLog::Preto) const;
    ClienteManager& cliente_;
    TransmissaoCTe& transmissao_;
    LogManager log_;
};

// ---- Undo of a CT-e's invoicing ----

inline constexpr const char* kMsgSelecioneCTeDesfazer = "Selecione um CTe para prosseguir!";
inline constexpr const char* kMsgDesfazerSomenteDigitacao = "Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!";
inline constexpr const char* kMsgConfirmaDesfazerCTe = "Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?";

// The warning that stops the undo; none when it may go on.
std::optional<std::string> verificaSelecaoDesfazerFaturamentoCTe(const std::vector<CTeSelecionado>& Selecao);
// The undo of one CT-e (DESFATURAR_CTE_ROMANEIO when the loading list's notes have trip CT-es,
// else DESFATURAR_CTE), one unit.
void desfazerFaturamentoCTe(double IdViagem, double IdCte, bool RomaneioComCTe);

} // namespace orbek
