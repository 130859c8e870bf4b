#pragma once
// Services of the electronic-document manager that need no widget and that the document types and
// the point-of-sale calls share: the connection a point-of-sale call runs on, the terminals'
// emission type and its log, the server's clock, the retained ICMS-ST recalculation of an outgoing
// note, the lookups of a note's order category, and the TX2 parts of the parties authorised to a
// note's XML.
#include "edoc/nfe/tx2_nfe_lote.h"
#include "platform/db/db.h"

#include <string>
#include <vector>

namespace orbek {

// Which connection a point-of-sale call runs on: tcBDE the library's "Data_Base", tcDBE the
// point-of-sale host's own connection.
enum class TTipoConexao { tcBDE = 0, tcDBE = 1 };

// The connection of a point-of-sale call. tcDBE: the connection the point-of-sale host registered
// (RegistrarConexaoPontoVenda, edoc/pos/nfce.h); without one a refusal (kMsgConexaoPDV), nothing
// written.
db::Database& bancoDaConexao(TTipoConexao TipoConexao);
inline constexpr const char* kMsgConexaoPDV =
    "Atenção! O sistema do PDV não registrou a sua conexão com o banco de dados. Operação não realizada.";

// ---- Terminal emission type ----

// Sets the emission type of every active terminal (ativo 1) of the company: the type, the
// contingency date (NULL for a zero or earlier date) and the reason; one unit of work, every value
// bound. A type that is not a whole number or a reason longer than 256 characters is refused
// before anything is written.
void AtualizarTipoEmissaoPDVs(const std::string& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                              const std::string& Motivo_Contingencia, const db::DateTime& Data_Contingencia);
// One log row per active "ONLINE" terminal of the company: the terminal that made the change keeps
// the reason, every other one "Tipo Emissão Alterado pelo PDV:  <terminal> Motivo: <reason>" cut
// to 256 characters; the date is the terminal's contingency date or now. The database stamps the
// session's login as the user (the name given is not stored).
void InserirLogTipoEmissao(double SequencialPDV, const std::string& TipoEmissao, double IdUsuario,
                           double CodigoEmpresa, const std::string& Motivo, const std::string& Usuario,
                           const std::string& ContingenciaForma, TTipoConexao TipoConexao);
// The reason another terminal's log row carries (first 256 characters).
std::string motivoLogOutroPDV(double SequencialPDV, const std::string& Motivo);
inline constexpr const char* kMsgMotivoLongo = "O motivo da contingência pode ter no máximo 256 caracteres.";

// ---- Server clock ----

// The server's date and time on the connection given.
db::DateTime ServerDate(db::Database& Banco);
// The same; any failure raises "Erro ao buscar a Data Servidor".
db::DateTime fDataServidor(db::Database& Banco);
inline constexpr const char* kMsgErroDataServidor = "Erro ao buscar a Data Servidor";

// ---- Retained ICMS-ST ----

// Recalculates the units still available of each incoming material an outgoing note used: for each
// of the note's control rows that has its incoming item, the incoming quantity minus the units the
// other outgoing notes used goes to the first (lowest id) control row of those other notes, when
// positive. One statement, no commit: inside the caller's transaction (the invoicing undo) its rows
// go or stay with the caller's. Returns the rows changed.
int AtualizarControleICMSSTRetido(const std::string& SequencialNotaSaida);

// ---- Lookups of a note ----

// The intermediary's CNPJ and the seller's profile of the note's order category (empty without).
std::string CNPJIntermediadorNota(double IdNotaFiscal);
std::string PerfilCategoriaNota(double IdNotaFiscal);

// ---- Checks of the manager ----

// Whether the order has an ICMS collection guide number while the company's purchase parameters
// ask for the guides (informar_guia_recolhimento 1); false otherwise.
bool existeGuiaRecolhimento(double IdOrdemCompra, double Empresa);
// Whether no receivable title of the outgoing notes under IN-list key 9 is still open.
bool semTitulosAbertosNotas();
// Deletes the retained ICMS-ST control rows of an outgoing note (no commit); always 0.
int excluirControleICMSSTRetido(double SequencialNotaSaida);
// The company of a note (0 without the note).
double empresaNota(double IdNotaFiscal);

// An entity's billing ("FA") e-mail addresses, trimmed, without blanks or repeats, in order.
std::vector<std::string> emailsFaturamentoEntidade(double IdEntidade);

// ---- TX2 groups ----

// The parts of the parties authorised to download the note's XML: for each,
// "INCLUIRPARTE=AUTXML", CNPJ_GA02 (14 digits) or CPF_GA03 (11 digits), "SALVARPARTE=AUTXML".
// A party whose document is neither is refused (ErroTX2) before anything is added.
void GerarAutorizadosXML(std::vector<std::string>& TX2, double IdNotaFiscal);
// The same over a batch's statements.
void GerarAutorizadosXML(std::vector<std::string>& TX2, double IdNotaFiscal, LoteGruposNFe& Lote);
extern const ConsultaGrupoNFe kConsultaAutorizadosXML;

} // namespace orbek
