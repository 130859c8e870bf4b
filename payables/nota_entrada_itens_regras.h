#pragma once
// The rules of the incoming note's item, tax-line and other-tax dialogs without their widgets:
// which rate and value edits a tax situation opens, what an ICMS/IPI line's taxation type enables,
// what an other tax's code sets, the codes an electronic-invoice note reserves for generation,
// and the statements of the dialogs' look-ups. The dialogs (u_nota_entrada_itens.h,
// u_nota_entrada_tributacao.h) apply them to the note screen's rows.
#include "platform/db/db.h"

#include <optional>
#include <string>

namespace orbek {

// ---- Messages ----

inline constexpr const char* kMsgSituacaoIpiInvalida = "Situação Tributária do IPI inválida!";
inline constexpr const char* kMsgImpostoReservadoNfe =
    "O imposto selecionado não pode ser incluído manualmente, ele deve ser parametrizado no sistema para gerar "
    "automaticamente!";

// ---- Items ----

// A part of a value: Valor x Percentual / 100 (IPI, PIS and COFINS of an item, a tax line's tax).
double ValorPercentual(double Valor, double Percentual);

// ICMS and IPI situations: the rate is open only for a taxed situation (codigo_tipo_tributacao 1);
// otherwise it is locked at 0.
bool SituacaoTributada(double CodigoTipoTributacao);
// PIS/COFINS situations: tax type 2 means no PIS/COFINS (rates and values locked at 0); any other
// opens them, keeping what they hold.
bool PisCofinsAberto(double CodigoTipoTributacao);

// The tax type (codigo_tipo_tributacao) of a situation; empty when the code is unknown.
enum class TabelaSituacao { Icms, Ipi, PisCofinsEntrada };
std::optional<double> TipoTributacaoSituacao(TabelaSituacao Tabela, const std::string& Codigo);

// ---- ICMS/IPI line ----

inline constexpr int kTributado = 1, kIsentas = 2, kOutras = 3, kDiferenca = 4, kSubstituicao = 5;

// What the taxation type of an ICMS (1) or IPI (2) line opens.
struct EstadoTributacao {
    int TipoTributacao = kTributado;  // an IPI line on "Substituição Tributária" moves to "Tributado"
    bool Aliquota = true;             // rate edit enabled
    bool Valor = true;                // tax value edit enabled
    bool Correspondente = false;      // corresponding ICMS rate enabled
    bool ZeraAliquotaValor = false;   // rate and tax value set to 0
    bool LimpaCorrespondente = false; // corresponding rate cleared
    bool Substituicao = true;         // "Substituição Tributária" selectable
};
EstadoTributacao AbilitaDesabilita(int TipoImposto, int TipoTributacao);

// ---- Other taxes ----

// Tax types an electronic-invoice note gets only from the generation: 1, 2, 3, 4 and 11.
bool ImpostoReservadoNfe(double TipoImposto);
// Types 5 and 6 carry a typed value; every other type is rate x base.
bool ImpostoValorDigitado(double TipoImposto);

// What leaving the tax code sets: type 7 takes the note's total as its base, types 5 and 6 a rate
// of 0 and an open value.
struct SaidaImpostoOutra {
    std::optional<double> Base;
    std::optional<double> Aliquota;
    bool ValorAberto = false;
};
SaidaImpostoOutra RegraImpostoOutra(double TipoImposto, double ValorTotalNota);

// ---- Look-ups ----

extern const char* const kSqlPesquisaUnidade;
extern const char* const kSqlPesquisaClassificacao;
extern const char* const kSqlPesquisaSituacaoIcms;
extern const char* const kSqlPesquisaSituacaoIpi;
extern const char* const kSqlPesquisaBaseCredito;
extern const char* const kSqlPesquisaTipoCredito;
extern const char* const kSqlPesquisaSituacaoPisCofins;
extern const char* const kSqlPesquisaEspecieGado;
// The entry tax types of the country :codigo_pais; without those an electronic-invoice note
// reserves when SemReservados.
std::string SqlPesquisaImpostosPais(bool SemReservados);

// The descriptions the item dialogs fill when a code is left ('' for an unknown code).
std::string DescricaoUnidade(const std::string& Codigo);
std::string DescricaoClassificacao(const std::string& Codigo);
std::string DescricaoSituacao(TabelaSituacao Tabela, const std::string& Codigo);
std::string DescricaoBaseCredito(const std::string& Codigo);
std::string DescricaoTipoCredito(const std::string& Codigo);
std::string NomeImposto(double TipoImposto);

// A cattle species: its description and unit (with the unit's description); empty when unknown.
struct EspecieGadoItem {
    std::string Descricao, Unidade, DescricaoUnidade;
};
std::optional<EspecieGadoItem> BuscaEspecieGado(double IdEspecieGado);

} // namespace orbek
