#pragma once
// The settlement record without its screen: the statements of its settlements and notes grids, the
// colour rule of a settlement row, the checks of the entry category and of the SEFAZ payment means,
// the numbering of the plant's own entry notes, and the reads of the record's helpers (settled
// titles, complement debits, note observations, the bonus right, the Funrural rate, the payable
// titles against the note's value). Refusals come back as their texts; the screen shows them.
#include "platform/db/db.h"

#include <string>
#include <utility>
#include <vector>

namespace orbek {

// ---- Statements ----

// Q_Acerto ("/*PRG# 3321*/"): the record settlements ("C") of the order :ID_ORDEM_COMPRA_GADO, only
// when the order has a producer note and a lot released for invoicing; the union of the
// settlements whose own note is registered (tipo_nota "F") and of those without.
std::vector<std::string> SqlAcertoFaturamento();
// Q_ExibeNF: every note of the settlement :ID_ACERTO (devolution notes, its entry notes, the
// cancelled ones, the complement notes), read only.
std::vector<std::string> SqlExibeNF();

// The colour of a settlement row: closed and not cancelled (not a devolution row) "Encerrados";
// closed and cancelled "Cancelados"; every other row the grid's default.
enum class CorAcerto { Padrao, Encerrado, Cancelado };
CorAcerto CorLinhaAcerto(double Encerrado, double Cancelado, double Devolucao);

// ---- Entry category and SEFAZ payment means ----

inline constexpr const char* kMsgCategoriaVazia =
    "Atenção!\nPor Favor Informe uma Categoria de Entrada! (Detalhes do Faturamento de Entrada)";
inline constexpr const char* kMsgCategoriaInvalida =
    "Atenção!\nPor Favor Informe uma Categoria de Entrada Válida! (Detalhes do Faturamento de Entrada)";
inline constexpr const char* kMsgCategoriaSemImpressao =
    "Atenção!\nPor Favor Informe uma Categoria de Entrada Válida! A opção Imprime Nota deve estar Marcada. ";
inline constexpr const char* kMsgMeioPagamentoVazio =
    "Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é necessário informar a "
    "Descrição do Meio de Pagamento na aba NF-e! Por favor, verifique!";
inline constexpr const char* kMsgMeioPagamentoCurto =
    "Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e deverá ser diferente de "
    "\"OUTROS\"! Por favor, verifique!";
inline constexpr const char* kMsgMeioPagamentoOutros =
    "Atenção! A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! Por favor, verifique!";

// The refusal of the category (empty when it may be used): 0 or less is refused before any query;
// then it must exist and print notes (imprime_nota_devolucao 1).
std::string RecusaCategoriaEntrada(double Categoria);
// contabilizar of the category, 0 when null or missing.
double CategoriaEntradaContabiliza(double Categoria);
// The warnings of a payment means and its description, in order (none: acceptable). Only code
// "99" is checked: an empty description, one shorter than 2 characters, "OUTROS"/"OUTRAS" in any
// case (the last ends the checks).
std::vector<std::string> AvisosFormaPgtoSefaz(const std::string& CodPgto, const std::string& NomePgto);
// FORMA_PGTO_SEFAZ and DESC_MEIO_PAGAMENTO_SEFAZ of a category ("99" and empty when missing), and of
// an incoming note (both empty when missing).
std::pair<std::string, std::string> BuscaFormaPgtoSefazCategoria(double Categoria);
std::pair<std::string, std::string> BuscaFormaPgtoSefazNota(double SequencialNotaEntrada);

// ---- Entry-note numbering ----

// The sales parameters of a company that the numbering reads.
struct ParametrosVendaNumeracao {
    double ControlaNumeracaoNota = 0;
    std::string SerieMateriaPrima;
    std::string EspecieMateriaPrima;
};
// Banco: the connection to read on (null: "Data_Base").
ParametrosVendaNumeracao LeParametrosVendaNumeracao(double Empresa, db::Database* Banco = nullptr);

// The electronic-note switches of the record and the configuration's numbering method.
struct SituacaoNumeracao {
    double UtilizaNfe = 0;
    double TipoAmbiente = 0;             // 1 production, 2 homologation
    std::string CalculoFaturamento;      // CALCULO_FATURAMENTO
};

// Whether the plant's own raw-material numbering applies (else the purchase series' sequence).
bool NumeracaoPropria(const SituacaoNumeracao& s, double ControlaNumeracaoNota);

// The next note number of the company. Inside a transaction it first takes a transaction-scoped
// lock on the company's series, so a second session numbering at the same time waits until the
// first one's note is committed (or rolled back). An empty series gives 1.
double ProximoNumeroNF(double Empresa, const SituacaoNumeracao& s, db::Database* Banco = nullptr);

// Number, series and species of the entry note generated for a new settlement.
struct NumeracaoNotaEntrada {
    bool UsaProximoNumero = false;  // NOTA_ENTRADA = ProximoNumeroNF; else the note's own sequence
    std::string Serie;
    std::string Especie;
};
NumeracaoNotaEntrada RegraNumeracaoNotaEntrada(const SituacaoNumeracao& s, const ParametrosVendaNumeracao& v,
                                               double Contabilizar, const std::string& SerieCompra);

// ---- Record helpers ----

struct TituloBaixado {
    double SequencialTituloPagar = 0;
    db::DateTime DataBaixa;
};
// The settled payable titles of the settlement's payment-form lines (lines of a devolution
// occurrence do not count).
std::vector<TituloBaixado> TitulosBaixadosAcerto(double IdAcerto);
// "Atenção!" + two line breaks + the refusal + the "Chave     Data Baixa" list.
std::string MensagemTitulosBaixados(const std::vector<TituloBaixado>& Titulos);

// The sum of the settlement's debit occurrences that call for a complement note; 0 when none.
double ValorOcorrenciaNFComplementoDebito(double IdAcerto);

// The default observations of an entry note: the greatest of the company's own notes.
std::pair<db::Value, db::Value> ObservacoesPadraoNota(double Empresa);

// The settlement rights of the session's login (liberar_acerto, alterar_programa_bonus): the
// employee whose user name is the login, compared equal.
std::string SqlFuncionarioAcerto();
// Whether the session's login may change the bonus programme (the employee whose user name is the
// login, compared equal, has alterar_programa_bonus 1).
bool PodeAlterarProgramaBonus();

// The sum of the settlement's notes whose electronic note is neither cancelled nor denied; 0 when
// not above 0.
double TotalNotasPessoaJuridica(double IdAcerto);
// The Funrural rate of the rancher entity (by code) for the company.
double BuscaAliquotaFunrural(double Empresa, double CodigoEntidade);
// True when a lot of the settlement sits in a closed SIGSIF assessment that is not open ("A").
bool ApuracaoAbateFechada(double IdAcerto);

// The payable titles against the note's value.
struct ValoresTitulosPagar {
    double Titulos = 0;      // payment-form lines "C"
    double Ocorrencias = 0;  // debit occurrences
    double Devolucoes = 0;   // devolution lines
};
inline constexpr const char* kMsgTitulosMenores = "O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!";
// The sums of one settlement, each rounded to cents.
ValoresTitulosPagar LeValoresTitulosPagar(double IdAcerto);
// gera_financeiro of the company and category; 1 when there is no row.
double GeraFinanceiroCategoria(double Empresa, double Categoria);
// Whether the settlement must be asked about: false when it is closed ("C"), has no lots, its
// category does not generate payables, or the titles reach the net value.
bool TitulosPagarMenoresQueNota(double IdAcerto, const std::string& Situacao, double ValorLiquido, double Empresa,
                                double Categoria);

} // namespace orbek
