#pragma once
// Voiding ranges of document numbers never used at the tax authority, through the document
// manager, without widgets: the entry's checks, the manager's request (NF-e, NFS-e, CT-e), the
// judgement of its answer, the voided range stored with the protocol, and the history lists.
//
// A range is stored only when the manager's answer says the voiding was homologated ("|102|", no
// exception, no rejection in any letter case) and names a 15-digit protocol; anything else is
// refused and nothing is stored.
#include "edoc/manager/cliente_manager.h"
#include "platform/db/db.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

enum class TipoInutilizacao { NFe, NFSe, CTe };

// The entry of the voiding dialog as typed.
struct FaixaInutilizacao {
    std::string serie;
    std::string inicial;
    std::string final;
    std::string motivo;
    int operacao = 1;            // NF-e, NFS-e: 0 entry, 1 exit
    double codigoEmpresa = 0;    // the current (NF-e) or chosen (CT-e) company
    double emitente = 0;         // CT-e: the carrier entity that issues it
};

inline constexpr const char* kMsgConfirmaInutilizacao = "Deseja realmente Inutilizar essa faixa de numeração?";
inline constexpr const char* kMsgProblemasInutilizar = "Problemas ao inutilizar faixa de numeração!";

// The first failed check of the entry, in the dialog's order; none when it may be voided.
std::optional<std::string> verificaFaixaInutilizacao(const FaixaInutilizacao& Faixa, TipoInutilizacao Tipo);

// A manager's answer read: the protocol and the message shown.
struct RetornoInutilizacao {
    std::string protocolo;
    std::string mensagem;
};
// Refuses (ErroManager with the text after the answer's second comma) an answer that is no
// homologated voiding.
RetornoInutilizacao validaRetornoInutilizacao(const std::string& Resposta, TipoInutilizacao Tipo);

// A voided range of the history.
struct InutilizacaoHistorico {
    std::string serie;
    double inicial = 0, final = 0;
    std::string motivo;  // first 250 characters
    std::string data, protocolo, usuario;
    int operacao = 1;
};
// NF-e: the company's voidings with a protocol; NFS-e: those of the company's NFS-e series; CT-e:
// those of the emitter. Newest first.
std::vector<InutilizacaoHistorico> historicoInutilizacao(TipoInutilizacao Tipo, double CodigoEmpresa, double Emitente = 0);
// The company's own CT-e emitter: the carrier entity issuing CT-e whose tax id is the company's; 0
// when there is none.
double emitenteCTePadrao(double CodigoEmpresa);

class InutilizacaoEDoc {
public:
    InutilizacaoEDoc(TipoInutilizacao Tipo, net::Settings Http = net::defaultSettings(), LogManager Log = {});

    // The server's date (its two-digit year is sent).
    std::function<db::DateTime()> dataServidor;

    // Checks and voids the range; the stored row's protocol and the message to show. A failed
    // check raises AvisoInutilizacao; a failure of the manager or of the store raises ErroManager
    // with kMsgProblemasInutilizar, a line break and the reason; nothing is stored then.
    RetornoInutilizacao inutiliza(const FaixaInutilizacao& Faixa);

private:
    TipoInutilizacao tipo_;
    net::Settings http_;
    LogManager log_;
};

class AvisoInutilizacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number of characters of a UTF-8 text (not its bytes).
std::size_t caracteresTexto(std::string_view Texto);

} // namespace orbek
