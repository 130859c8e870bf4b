#pragma once
// The incoming note record without its screen: the note's own numbering, the duplicate and
// commitment checks, the nature-of-operation check, the items' default ICMS situation, the checks
// before an item is stored, the note totals, the other-tax value rule and the runs of the tax
// generation procedures. Refusals come back as their texts (empty: accepted); the screen shows them.
#include "frame/numeracao_nota.h"
#include "platform/db/db.h"

#include <functional>
#include <optional>
#include <string>

namespace orbek {

// ---- Messages ----

inline constexpr const char* kMsgNotaJaCadastrada = "ATENÇÃO: Esta nota já esta cadastrada no sistema, verifique !!";
inline constexpr const char* kMsgContaDesativada = "Conta Contábil Desativada!!";
inline constexpr const char* kMsgEmpenhoDesativado = "Empenho Desativado!!";
inline constexpr const char* kMsgEmpenhoNaoFinanceiro = "Empenho não ativado para Financeiro!!";
inline constexpr const char* kMsgNaturezaInexistente = "Natureza de Operação inexistente !";
inline constexpr const char* kMsgNaturezaDentroEstado =
    "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!";
inline constexpr const char* kMsgNaturezaExportacao =
    "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !";
inline constexpr const char* kMsgNaturezaForaEstado =
    "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!";
inline constexpr const char* kMsgTipoImpostoInvalido = "Tipo imposto inválido !";
inline constexpr const char* kMsgSituacaoIcmsInexistente =
    "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!";
inline constexpr const char* kMsgAliquotaIcmsZero = "A alíquota de ICMS deve ser maior que zero. Por favor verifique!";
inline constexpr const char* kMsgSituacaoPisInexistente =
    "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!";
inline constexpr const char* kMsgSituacaoPisNaoEntrada =
    "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!";
inline constexpr const char* kMsgAliquotaPisZero = "A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!";
inline constexpr const char* kMsgValorPisZero = "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!";

// Runs Passo in the open transaction of Banco (null: "Data_Base"), or alone in a transaction of
// its own that a failure rolls back.
void ExecutaNaTransacao(db::Database* Banco, const std::function<void(db::Database&)>& Passo);

// ---- Numbering ----

// The company's sales parameters that number its notes.
struct ParametrosVendaNota {
    double UtilizaNfe = 0;
    double TipoAmbiente = 0;  // 1 production, 2 homologation
    double ControlaNumeracaoNota = 0;
    std::string SerieMateriaPrima, EspecieMateriaPrima;
    std::string SerieDevMateriaPrima, EspecieDevMateriaPrima;
};
ParametrosVendaNota LeParametrosVendaNota(double Empresa);

// The company's next note number for a species and series: the highest outgoing note and the
// highest incoming note (origins "D" and "F"; every origin for series "6") plus one, skipping the
// round millions.
double ProximoNumeroSerie(double Empresa, const std::string& Especie, const std::string& Serie,
                          db::Database* Banco = nullptr);
// The note's number after its species or series changed: the number it had (NotaInicial) while
// both are back to what they were, else 0: the new pair's number is drawn by the save, under the
// series' lock (NumeroNotaNaGravacao), never shown before. Only with the company's numbering
// control on (otherwise Atual stays).
double NumeroNotaAtualizado(double ControlaNumeracaoNota, const std::string& Especie, const std::string& Serie,
                            const std::string& EspecieInicial, const std::string& SerieInicial, double NotaInicial,
                            double Atual);
// Takes the transaction's lock on the company's note series (the lock the settlement record's
// numbering takes) and gives the next number of the species and series: used inside the save, so
// two saves never get one number.
double NumeroNotaNaGravacao(double Empresa, const std::string& Especie, const std::string& Serie, db::Database& Banco);

// True when the supplier already has a note with that number.
bool NotaJaCadastrada(double Nota, double Fornecedor);

// ---- Commitment ----

// The refusal of a commitment (empty: accepted). With the unified chart the commitment must be an
// account of the company (or of the company it is a branch of) without children, and active;
// without it the commitment must be active and financial.
std::string RecusaEmpenho(double CodigoEmpenho, double Empresa, bool PlanoContasUnificado);

// ---- Nature of operation ----

// The check of a nature's kind against the company's and the supplier's states (empty: accepted).
std::string RecusaTipoNatureza(const std::string& UfEmpresa, const std::string& UfFornecedor,
                               const std::string& TipoNatureza);
// The company's state; '' when not found.
std::string BuscaUFEmpresa(double Empresa);
// The state of the city of the property's postal code, else the entity's own; property 0 means
// any property of the entity; '' when none.
std::string BuscaUFEntidade(double IdEntidade, double IdPropriedade);
// The whole check of the nature typed in the combo: it must be an entry nature whose kind fits the
// states. Nome receives the nature's name when it passes.
std::string ValidaNaturezaOperacao(double Empresa, double IdEntidade, double IdPropriedade,
                                   const std::string& TextoNatureza, std::string* Nome = nullptr);

// ---- Other taxes ----

// The tax value stored for an other-tax line: types 5 and 6 keep the typed value, every other type
// is rate / 100 x base.
double ImpostoOutraTributacao(double TipoImposto, double Aliquota, double Base, double ValorDigitado);
// Whether the tax type is an entry tax of the country (its code, 55 Brazil).
bool TipoImpostoEntradaPais(double CodigoPais, double TipoImposto);

// ---- Items ----

// The total of a material item: unit value x weight for unit "KG", else x quantity.
double ValorTotalItem(const std::string& Unidade, double ValorUnitario, double Quantidade, double Peso);

// The default ICMS situation of a new item of the note (none when the registers give none).
struct SituacaoTributariaPadrao {
    std::string Codigo;
    std::string Descricao;
};
std::optional<SituacaoTributariaPadrao> SituacaoIcmsPadrao(double SequencialNotaEntrada);

// The checks of a material item before it is stored (fiscal classification resolved into
// ID_CLASSIFICACAO_FISCAL first): the ICMS situation and rate, the PIS situation and rates.
std::string RecusaItemMaterial(db::DataSet& Item);
// The PIS/COFINS completeness of an item (nothing with the method "METODO_A").
std::string RecusaPisCofins(db::DataSet& Item);
// The refusal of a species item whose species has no unit; Unidade receives the unit.
std::string RecusaUnidadeEspecie(double IdEspecieGado, std::string& Unidade);

// ---- Totals ----

struct EntradaTotais {
    bool Automatica = false;
    double Produtos = 0;        // sum of the items' totals
    double Peso = 0;            // sum of the material items' weights
    bool TemAcertos = false;
    double BrutoAcertos = 0;    // sum of the settlements' gross values
    double IcmsOrigem = 0;      // sum of the settlements' origin ICMS
    double OutrosImpostos = 0;  // computed withholdings (types 5 and 11)
    double ImpostosPais = 0;    // the other-taxes list's total
    bool ValorLiquidoTotalNota = false;
    bool IntegracaoZuva = false;
    // the note's own header values (read with the net total)
    double Descontos = 0, Frete = 0, DespesasAcessorias = 0, ValorIpi = 0;
};
struct TotaisNota {
    std::optional<double> TotalProdutos, ValorTotal, DespesasAcessorias;
    double Peso = 0;
};
// The totals CalculaValores writes (unset: left as they are).
TotaisNota CalculaTotais(const EntradaTotais& e);
// The note total of the header exits (Valor_Total, net total only).
double ValorTotalCabecalho(double TotalProdutos, double Descontos, double Frete, double Despesas, double ValorIpi,
                           double OutrosImpostos, double ImpostosPais, bool IntegracaoZuva);
// Whether the totals of the note may change: always for a service note, for an automatic one while
// its settlement is not closed.
bool TotaisAbertos(bool Automatica, double SequencialNotaEntrada);
// encerrado of the note's settlement (0 without one).
double EncerradoAcertoNota(double SequencialNotaEntrada);
// The computed withholdings of the note (types 5 and 11 with imposto_calculado 1).
double OutrosImpostosNota(double SequencialNotaEntrada);
// The inputs of CalculaTotais read from the stored note (items, settlements, tax lines, settings).
EntradaTotais LeEntradaTotais(double SequencialNotaEntrada, bool Automatica);

// ---- Generation procedures ----
// Each writes inside the caller's transaction when one is open (committed once, at its end);
// alone it runs in a transaction of its own.

// ICMS/IPI lines of the note: from its species items (Automatica) or its material items.
void GerarTributacaoNota(double SequencialNotaEntrada, double Empresa, bool Automatica, db::Database* Banco = nullptr);
// The computed withholdings of the note.
void CalculaOutrosImpostosNota(double SequencialNotaEntrada, db::Database* Banco = nullptr);
// The taxes of the company's country.
void GeraTributacaoPaisNota(double SequencialNotaEntrada, db::Database* Banco = nullptr);

// ---- Saving ----

// Draws the note's number inside the save's transaction (the series lock taken there is held
// until the save ends).
using NumeradorNota = std::function<double(db::Database&)>;
// The company's next electronic entry-note number (its counter row stays locked until the end).
double NumeroEletronicoNota(double Empresa, db::Database& Banco);
// The list's number for a company without its own raw-material numbering: the highest number + 1
// among the company's notes of the cattle parameters' series with origin "F" or "D" issued on
// the latest issue date of that series' notes (origins "F", "E", "D"), under the series lock.
double ProximoNumeroParametrosNota(double Empresa, db::Database& Banco);

// Saves the note row (Nota: the list's query in edit or insert, cached updates) with its number
// (drawn by Numerador when given) and generated ICMS/IPI lines in one transaction, committed once
// at the end (also when the caller had opened it). AntesCommit runs inside it after the
// generation. On any failure everything is rolled back, the row is back in edit with what was
// typed and the error is raised again. GeraTributacao false: the row and its number only (the
// save before a child list changes).
void GravaNotaEntrada(db::Query& Nota, bool Automatica, const NumeradorNota& Numerador = {},
                      const std::function<void()>& AntesCommit = {}, bool GeraTributacao = true);

} // namespace orbek
