#pragma once
// The devolution notes of a settlement, without a screen: the entry devolution note (an incoming
// note of kind "D" for a natural-person settlement), the exit devolution note (an outgoing note for
// every settlement), their removal, numbering and tax data, and the checks of the devolution lines
// against notes already issued. Everything runs on "Data_Base" and never commits: the generation
// runs as one unit (its own transaction, or a savepoint inside the caller's).
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

inline constexpr const char* kMsgErroNotaEntradaDevolucao = "Erro ao gerar a Nota de Entrada (Devolução) ";
inline constexpr const char* kMsgErroNotaSaidaDevolucao = "Erro ao gerar a Nota de Saída: ";

// What the generation takes from the settlement record and its list.
struct ContextoDevolucao {
    double IdAcerto = 0;
    double Empresa = 0;             // the company selected in the settlement list
    std::string UFEmpresa;          // its state
    db::Value TipoFrete;            // the list row's TIPO_FRETE
    db::DateTime DataEmissao;       // the record's "Data Emissão"
    db::DateTime DataEntrada;       // the record's "Data Entrada"
    double UtilizaNfe = 0;
    double TipoAmbiente = 0;        // 1 production, 2 homologation
    std::string MetodoPisCofins;    // METODO_PIS_COFINS
    // The producer note named on the items screen for the remark of a value devolution.
    std::string NumeroNotaProdutor, SerieNotaProdutor;
};

// One devolution line as the generators read it (key order).
struct LinhaDevolucao {
    double IdAcertoDevolucao = 0;
    std::string Tipo;               // "C" by head, "V" by value
    double IdEspecieGado = 0;
    std::string DescricaoEspecie;
    double Quantidade = 0, ValorUnitario = 0, ValorTotal = 0;
    db::Value Total;                // C: quantity x unit value; V: the line's total; else null
};
struct LinhasDevolucao {
    std::vector<LinhaDevolucao> Linhas;
    double TotalDevolucao = 0;      // sum of Total
    double TotalQuantidade = 0;     // sum of quantities, type "V" counting 0
};
LinhasDevolucao LeLinhasDevolucao(double IdAcerto);

// The tax data that devolution items copy; fields keep their values when nothing is found.
struct DadosTributacaoDevolucao {
    std::string vCodigoSituacaoTributaria, vSituacaoTributariaIcms, vSituacaoTributariaIpi, vSituacaoTributariaPis,
        vSituacaoTributariaCofins;
    // The PIS/COFINS credit codes, as the items store them.
    std::string vCodigoTipoCreditoPisCofins, vCodigoBaseCreditoPisCofins;
    double vIdClassificacaoFiscal = 0, vCodigoNaturezaOperacao = 0, vAliquotaIcms = 0, vAliquotaPercentualPis = 0,
           vAliquotaPercentualCofins = 0, vCredPresumidoPisCofins = 0, V_IcmsDiferido = 0, v_AliquotaReducaoIcms = 0;
};
void BuscaDadosTributacaoDevolucao(double IdAcerto, DadosTributacaoDevolucao& Dados);

// True when the company's soma_devolucao_nota_entrada is 1 and the settlement is a natural-person
// one: the devolution then goes into the settlement's own entry note.
bool SomarQuantidadeDevolvidaNotaEntrada(double Empresa, double AcertoPessoaJuridica);

// Removal of the devolution notes. An issued note refuses (Refusal, warning "Atenção") and nothing
// is removed; a cancelled or denied note is only detached from the settlement.
void ExcluiNotaDevolucaoSaida(double IdAcerto);
void ExcluiNotaDevolucaoEntrada(double IdAcerto);
void ExcluiNotaDevolucao(double IdAcerto);

// Number, series and species of a new exit devolution note. The electronic counter ("DEM") is
// drawn only when electronic notes are in production; the other numberings hold the series' lock
// until the transaction ends.
struct NumeroNotaSaida {
    std::string Especie, Serie;
    double Numero = 0;
};
NumeroNotaSaida ProximoNumeroNFSaida(const ContextoDevolucao& c, double SequencialNotaSaida);
// The number after Maior, skipping a number of seven digits or more whose last six are zero.
double NumeroSeguinteNotaSaida(double Maior);

// The generators (Failure: the note is taken back and the error raised with its own text).
// GeraNotaEntradaDevolucao answers whether it walked the lines (a note was generated).
bool GeraNotaEntradaDevolucao(const ContextoDevolucao& c, const LinhasDevolucao& l);
void GeraNotaSaidaDevolucao(const ContextoDevolucao& c, const LinhasDevolucao& l, bool EntradaGerada);
// Regenerates both notes from the settlement's lines, or removes them when the lines total 0.
void GeraDevolucao(const ContextoDevolucao& c);

// The check of adding or deleting a line: the first devolution note of the settlement that is
// printed or authorised ("A"/"P..."), cancelled ("C") or denied ("G") gives its message.
std::optional<std::string> BloqueioNotaDevolucao(double IdAcerto, bool Exclusao);

// The proposal of a "Valor" line: notes - gross - Funrural on the note - devolutions already made.
double PropostaDevolucaoValor(double TotalNotas, double ValorBruto, double Funrural, double Devolucao);
// Whether anything is left to return on a legal-entity settlement (gross + Funrural below the notes).
bool ExisteValorDevolver(double TotalNotas, double ValorBruto, double Funrural);

} // namespace orbek
