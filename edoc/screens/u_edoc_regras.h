#pragma once
// The rules of the electronic-document manager screen that need no widget: the certificate banner,
// the mode box's items and the emission form chosen, the contingency reasons, the status and mode
// answers of the manager, the terminal emission types, and the selection walk of the note grids.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// ---- Certificate expiry banner ----

inline constexpr const char* kMsgCertificadoSemData = "Data de Validade do Certificado não encontrada!";
inline constexpr const char* kMsgCertificadoNaoLocalizado =
    "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!";

// The banner for the whole days left until the certificate expires and the days of notice: empty
// with as many days as the notice or more; "Faltam N Dia(s) ..." inside the notice; today; expired.
std::string textoVencimentoCertificado(long long DiasRestantes, double DiasNotificacao);
// Whether the date label turns red (the banner shows a warning).
inline bool certificadoEmAviso(long long DiasRestantes, double DiasNotificacao) {
    return !textoVencimentoCertificado(DiasRestantes, DiasNotificacao).empty();
}
// The certificate request path of a document type ("nfe", "cte", "nfse", "mdfe"); the values are
// percent-encoded. The city enters only for "nfse".
std::string caminhoVencimentoCertificado(std::string_view Tipo, std::string_view Grupo, std::string_view Cnpj,
                                         std::string_view Cidade);

// ---- Emission modes ----

// The emission form a note is sent in (code and the manager's word).
struct TFormaEmissao {
    int codigo = 1;
    std::string descricao = "Normal";
};
// Mode-box item 1 is FS-DA (5); else by the box's text: "SVC-AN" 6, "SVC-RS" 7, "EPEC" 4; else Normal (1).
TFormaEmissao formaEmissaoSelecionada(int ItemModo, std::string_view TextoModo);

// The mode-box item of the manager's mode configuration (value "ModoOperacao" of its lines):
// "NORMAL" 0, "FSDA"/"FS" 1, "SVCAN"/"SVCRS" 2, "EPEC" 3; none for anything else.
std::optional<int> itemModoConfiguracao(std::string_view Resposta);
// The text with its ASCII letters in upper case (modes, kinds and answer markers of the manager).
std::string maiusculasModo(std::string_view Texto);

// The contingency reasons of the parameter text: cut at ";", each trimmed non-empty piece.
std::vector<std::string> motivosContingencia(std::string_view Texto);

// The status of a document type's service.
struct TStatusNFCe {
    std::string Ambiente;
    std::string SitScan;
    std::string SitSefaz;
    int Modo = 0;
};
// The mode code of a status answer's mode text (NF-e status: SVCAN and EPEC 4, SVCRS 5); none
// for a text the table does not know (the code stays as it was).
std::optional<int> codigoModoStatus(std::string_view ModoTexto, bool NFe);
// The status answers read by their markers (NFC-e skips 4 characters after "SCAN=" and
// "NORMAL=", NF-e 13).
TStatusNFCe ValidarStatusNFCe(std::string_view Retorno);
TStatusNFCe ValidarStatusNFeParametros(std::string_view Retorno);
// Whether an NF-e status answer reports an expired certificate, and the banner text for it
// ("Atenção! " and the 43 characters from "CERTIFICADO VENCIDO EM" on).
std::optional<std::string> certificadoVencidoStatus(std::string_view Retorno);

// The mode a terminal's emission type is sent to the manager as: "1" -> "1", "5" -> "FSDA",
// "9" -> "10"; none for any other type (refused, never an empty mode).
std::optional<std::string> modoManagerNFCe(std::string_view TipoEmissao);
// The NF-e mode word sent to the manager: "FS-DA" as "FSDA", any other word as it is.
std::string modoManagerNFe(std::string_view Modo);
// A document number or id as the screens show it: the whole number, no decimals.
std::string numeroDocumentoTexto(double Numero);
// The success text of an NF-e mode change.
std::string mensagemModoAlterado(std::string_view Modo);
inline constexpr const char* kMsgProblemasModo = "Problemas ao alterar Modo!";

// The CT-e mode answer: "CONTINGENCIA" when it holds "MODOOPERACAO=FSDA" (any case), else
// "NORMAL"; Ambiente the caption of the environment ("Homologação" for "2", else "Produção").
struct ModoCTe {
    std::string modo;
    std::string ambiente;
};
ModoCTe lerModoCTe(std::string_view Resposta);

// ---- Consumer documents sent in contingency ----

struct TRetornoManager;
// The contingency rules of a coupon's (or a coupon's NF-e's) send answer already read: the answer
// counts as accepted in contingency for "FS-DA" with "REGISTRADA" and "999", "DPEC" with "DPEC",
// "124" and "RECEBIDO", "OFFLINE" with "REGISTRADA" (the answer upper-cased), and always for
// "FSDA" and "Contingencia Offline". Then "FS-DA" sets the code "999", "DPEC" "124", "OFFLINE" the
// situation "R" ("Em Digitação"), any other form "P" ("Processamento") unless the situation is
// "REGISTRADA"; the text becomes "NFe emitida em Contingência " (a note) or "NFCe emitida em
// Contingência " and the form; the form's description the form. Returns whether they applied.
bool aplicarContingenciaNFCe(TRetornoManager& Retorno, std::string_view Resposta, std::string_view Forma, bool NotaFiscal);

// ---- Billing-date check ----

// The refusal of a note for the billing date: Situacao is the billing date's control situation
// (none without a row); Comparacao the sign of the note's date minus the billing date. No row,
// an empty situation or "P": not opened; "F": closed; otherwise the dates must be equal. None
// when the note passes.
std::optional<std::string> recusaDataFaturamento(const std::optional<std::string>& Situacao, int Comparacao,
                                                 const std::string& DataNota, const std::string& DataFaturamento);

// ---- Selection walk of a page's grid ----

enum class AcaoSelecao { SelecionarTodos, DesmarcarTodos, Inverter };

// One row of a page list: the note's id, its document number and its mark.
struct LinhaSelecao {
    double id_nota_fiscal = 0;
    double numero_documento = 0;
    int sel = 0;
};

// Walks the grid rows in grid order (each given by its note id) and marks the list row of that id:
// 1, 0 or inverted. Limite (selecting all only): every mark is cleared first and only the first
// Limite grid rows are marked. Rows are always located by id, so two notes of one number are
// both marked.
void aplicarSelecao(std::vector<LinhaSelecao>& Linhas, const std::vector<double>& OrdemGrade, AcaoSelecao Acao,
                    std::optional<std::size_t> Limite = std::nullopt);

inline constexpr std::size_t kLimiteSelecaoRomaneio = 50;
inline constexpr const char* kMsgSelecionar50 = "Deseja selecionar apenas as 50 primeiras NFe´s ?";

// The ids of the marked rows, in list order.
std::vector<double> idsSelecionados(const std::vector<LinhaSelecao>& Linhas);

inline constexpr const char* kMsgNenhumDocumento = "Nenhum documento eletrônico (Próprio) a ser gerenciado";
inline constexpr const char* kMsgFalhaManager =
    "Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [";

} // namespace orbek
