#pragma once
// The incoming-note list without its screen: the list statement with the condition of each kind,
// the colour of a row, the cancellation of notes, the freight export line and file, and the
// lookups of the settlement link (purchase orders, producer notes, lots). Refusals are raised as
// orbek::Refusal with their texts; the screen shows them.
#include "platform/db/db.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orbek {

// ---- Messages ----

inline constexpr const char* kMsgGrupoIcmsNaoConfigurado =
    "Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a Empresa";
inline constexpr const char* kMsgGrupoIcmsParametrizacao = "Para continuar faça a parametrização necessária.";
inline constexpr const char* kMsgSelecioneNotas = "ATENÇÃO: É necessário selecionar a(s) nota(s) !";
inline constexpr const char* kMsgCancelaEmissorOrbek = "Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Orbek.";
inline constexpr const char* kMsgNenhumaNotaCancelar = "Nenhuma nota selecionada para cancelar!";
inline constexpr const char* kMsgSelecioneNotasCancelar = "É necessário selecionar a(s) nota(s) que deseja cancelar!";
inline constexpr const char* kMsgConfirmaCancelamento =
    "Deseja realmente cancelar a(s) nota(s) selecionada(s), e fazer a exclusão dos títulos relacionados à ela?";
inline constexpr const char* kMsgNotasCanceladas = "Nota(s) cancelada(s) com sucesso!";
inline constexpr const char* kMsgGerarNovaNota = "Gerar uma nova nota para reimpressão?";
inline constexpr const char* kMsgObjetoCustoNaoPermitido =
    "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ";
inline constexpr const char* kMsgContaContabilInvalida =
    "Conta Contábil inválida, não pertencente á empresa ! É necessário configurá-la no cadastro de Plano de Contas! ";
inline constexpr const char* kMsgImpressaoNaoExecutada = "Não foi possível executar a impressão da(s) nota(s)!";
inline constexpr const char* kMsgFreteSemDados = "Não há dados Suficientes para a geração do Arquivo!!!";
inline constexpr const char* kMsgFreteGerado = "Arquivo Gerado com Sucesso!!!";
inline constexpr const char* kMsgPastaFreteNaoConfigurada =
    "A pasta do servidor de arquivos para a exportação do frete não está configurada "
    "(ORBEK_COMPARTILHAMENTO_FRETE).";

// ---- List ----

// The kind buttons of the list.
enum class TipoListaNota { Servico, Automatica, Canceladas, Denegadas };

// The list statement (MainTable) of the kind: the company's notes (:CODIGO_EMPRESA) of origin "F"
// or "E" with every note column and their joined descriptions, ordered by entry date and number.
std::string SqlListaNotaEntrada(TipoListaNota Tipo);

// Active: neither cancelled ("C") nor denied ("R").
bool NotaAtiva(const std::string& Situacao);

// The text colour of a row, as 0xRRGGBB.
inline constexpr int kCorNotaSelecionada = 0xFFFFFF;
inline constexpr int kCorNotaManual = 0x008000;
inline constexpr int kCorNotaAutomatica = 0x0000FF;
inline constexpr int kCorNotaDenegada = 0x1D9EA5;  // RGB 29, 158, 165
inline constexpr int kCorNotaCancelada = 0xFF0000;
int CorLinhaNota(const std::string& Situacao, bool Automatica, bool FocadaSelecionada);

// ---- Cancelling ----

// The lowest EMITENTE of the electronic notes of the notes (0 issued by the company, 1 by a third
// party; 1 when they have none).
double EmitenteNotas(const std::vector<double>& Notas);
// Cancels manual notes in one transaction (the caller's, as a savepoint, when one is open): a note
// with a paid payable title refuses them all, naming the titles; advance titles are unlinked, the
// other titles deleted, the notes cancelled.
void CancelaNotasManuais(const std::vector<double>& Notas);
// Cancels an automatic note through the settlement package (NovaNota: a copy takes its place).
void CancelaNotaAutomatica(double Nota, bool NovaNota);

// ---- Freight export ----

// One row of the freight statement.
struct NotaFrete {
    std::string Empresa, Numero;
    std::string Fornecedor, Endereco, Cidade, InscricaoEstadual, Cnpj, Placa, Uf;
    std::string EspecieVolumes, TipoFrete, UfTransportadora, CidadeTransportadora;
    std::string Emissao;  // dd/mm/yyyy, empty without a date
    double QuantidadeItens = 0;
    double SomaPesoLiquido = 0;
    double SomaValorTotal = 0;
};

// The freight statement (SQL_Exportacao): the selected notes (IN-list key 0) with their totals
// over the selection; its caller appends the IN-list condition and the order.
std::string SqlExportacaoFrete();
// The same rewritten for the IN-list under key 0, ordered by note number.
std::string SqlExportacaoFreteSelecionadas();
// A row of the statement.
NotaFrete LeNotaFrete(db::DataSet& Q);
// A number as the file writes it: decimal point, up to 15 significant digits, no thousands.
std::string NumeroFrete(double Valor);
// The one line of the file for the first note; Varias: more than one note was selected.
std::string LinhaFrete(const NotaFrete& Primeira, bool Varias);
// The folder of the file: <the share's mount (setting ORBEK_COMPARTILHAMENTO_FRETE)>/PUBLICO/
// IMPORTS/FATSAIDA; Refusal when the setting is missing.
std::filesystem::path PastaFrete();
// Writes FRETENFE.TXT in the folder (Windows-1252, CR LF) through a temporary file; only once it is
// whole, an existing FRETENFE.TXT becomes FRETENFE.OLD (an older one removed) and the new file takes
// its name. A failure leaves both files as they were and raises.
void GravaArquivoFrete(const std::filesystem::path& Pasta, const std::string& Linha);

// ---- Settlement link lookups ----

// Purchase orders: "Número Ordem Compra", "Pecuarista", "Situação".
std::string SqlPesquisaOrdemCompraAcerto();
// The order's producer notes (:ID_ORDEM_COMPRA_GADO) without the numbers already listed (the
// IN-list under key 7, bound values): "NFP", "Data Emissão", "Valor Total", "Valor ICMS".
std::string SqlPesquisaNotaProdutorAcerto();
// The numbers of a producer-note field ("1, 2, 3"), trimmed, empty ones left out.
std::vector<std::string> NumerosNotaProdutor(const std::string& Campo);
// The field after a chosen number: appended after ", ", or the number alone when empty.
std::string AcrescentaNotaProdutor(const std::string& Campo, const std::string& Numero);
// The slaughter lots of :ID_ORDEM_COMPRA_GADO (0: of every order) not yet lots of :ID_ACERTO.
std::string SqlPesquisaLoteAcerto();
// The settlement's lots (Q_AcertoLote, :ID_ACERTO).
std::string SqlAcertoLote();
// Inserts the lot into the settlement at once (key from orbek_pec.sq_acerto_lote).
void InsereLoteAcerto(double IdAcerto, double IdLoteAbate);
void ExcluiLoteAcerto(double IdAcertoLote);

} // namespace orbek
