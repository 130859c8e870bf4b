#pragma once
// The rules of the items of a cattle purchase order, without a screen: the item query and its
// update statements, the price situation of an item (daily quota or origination price table),
// the checks and values of an item's save, the assessor's commission and the rancher's Funrural
// rate, the negotiated prices of an order and the order's copy of the company discount table.
//
// Every routine runs on the library's alias "Data_Base", inside whatever transaction the caller
// has open; none commits. A refused check raises RecusaItem (the screen shows its text in a box
// and aborts silently); other failures raise ordinary errors.
#include "platform/db/db.h"
#include "platform/db/errors.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace orbek {

// ---- Price situations ----

// Quota mode: "O" Ok, "L" Liberado, "A" Ag. Liberação; price-table mode: "PO" Preço Ok,
// "DM" Preço Dentro da Margem, "AM" Preço Acima da Margem.
struct SituacaoPreco {
    std::string codigo;
    std::string descricao;
};

// The text of any stored code (an unknown code reads "Ag. Liberação").
std::string DescricaoSituacaoItem(const std::string& Codigo);
// The text the quota mode gives: "Ok" for "O", "Liberado" for "L", "Ag. Liberação" otherwise.
std::string DescricaoSituacaoCota(const std::string& Codigo);

// Price P against base B and tolerance M: P <= B "PO", P <= B + M "DM", else "AM". Prices are
// compared at six decimals, so a sum such as 0,7 + 0,1 still admits 0,8.
SituacaoPreco SituacaoPrecoTabela(double P, double B, double M);

// The day's quota of a species (cash and term prices) and the release found for the order.
struct CotaDia {
    bool existe = false;
    double PrecoAvista = 0;
    double PrecoAprazo = 0;
};
struct LiberacaoCota {
    bool existe = false;
    std::string FormaPagamento;  // "VI" replaces the allowed cash price, anything else the term one
    double Valor = 0;
};
// The quota's answer: a situation, or (blocking method) the text that refuses the item.
struct ResultadoCota {
    std::string situacao;
    std::string erro;
};
// Price P with payment form F against the quota and release; Bloqueia: the method "G".
ResultadoCota SituacaoPrecoCota(double P, const std::string& F, const CotaDia& Cota,
                                const LiberacaoCota& Liberacao, bool Bloqueia);
// An amount of the quota messages: two decimals, thousands grouped ("1.234,50").
std::string FormataValorCota(double Valor);

// Items are being added to an approved (or received) order, which then needs a justification.
bool HabilitaBotaoInclui(const std::string& Situacao, double ValidarCotaOC, double ValidarEspecieNegociadaOC);

// ---- Settings and the order ----

// The company's purchasing switches the items read.
struct ParametrosItens {
    double ValidarCotaOC = 0;
    std::string ValidarCotaMetodo;
    double CotaAbateDataDigitacao = 0;
    double InformarPrecoTabelaOC = 0;
    double ControleDesconto = 0;
    std::string UnidadeCompra;  // as shown: "@" for the arroba
    double ValidarEspecieNegociadaOC = 0;
};
// From the list's purchasing-parameter row and the screen's parameter row (either may be closed
// or empty: its switches then read 0).
ParametrosItens ParametrosDe(db::DataSet& ParametroCompra, db::DataSet& Parametros);
// The same read from the database for a company.
ParametrosItens LeParametrosItens(double Empresa);

// What the items read of the order record.
struct OrdemItens {
    double IdOrdemCompra = 0;
    double Empresa = 0;
    std::string UF;
    db::Value Data;
    db::Value DataAbate;
    std::string CodigoAssessor;
    std::string Situacao;
    double IdModificaOC = 0;
    double IdPrecoOriginacao = 0;
};
OrdemItens OrdemDe(db::DataSet& MainTable);

// ---- The item query ----

// Q_Item_Ordem_Compra_Gado: statement ("/*PRG# 3362*/", parameter ID_ORDEM_COMPRA_GADO), cached
// updates and the insert, modify and delete statements; display formats are set after open.
void ConfiguraItensOrdemCompra(db::Query& Q, db::UpdateSQL& U);
void FormataItensOrdemCompra(db::DataSet& Q);

// ---- Saving and deleting an item ----

// A refused item: the refusal of the rule with its box (warning, error or information).
class RecusaItem : public Refusal {
public:
    enum class Tipo { Aviso, Erro, Informacao };
    RecusaItem(Tipo tipo, const std::string& texto)
        : Refusal(texto, tipo == Tipo::Aviso  ? Kind::Warning
                         : tipo == Tipo::Erro ? Kind::Error
                                              : Kind::Information),
          tipo_(tipo) {}
    Tipo tipo() const { return tipo_; }

private:
    Tipo tipo_;
};

// The state of the item dialog during a save.
struct DialogoItem {
    bool Aberto = false;                // the save comes from the item dialog
    bool JustificativaVisivel = false;  // the dialog shows its justification memo
    bool LiberandoFaturamento = false;  // a billing release of the screen is running
};

// The values of a new item: key, order, cash payment, creator and date, situation "O".
void NovoItem(db::DataSet& Item, const OrdemItens& Ordem);

// The checks and values of an item before it is posted, in order: commission settings, required
// fields, breed and species registered, species once per order, breed id, reference price,
// price situation and its text, discount rows of the species (when the company controls them:
// written in the caller's transaction), justification, weighing classes, commission rate.
void ValidaItem(db::DataSet& Item, const OrdemItens& Ordem, const ParametrosItens& Param, const DialogoItem& Dialogo);

// Before an item is deleted: the discount rows of its species go (when the company controls them).
void ExcluiDescontosItem(db::DataSet& Item, const OrdemItens& Ordem, const ParametrosItens& Param);

// The day's quota (newest of the date) and the newest release of the order for a species and
// payment form on a day. With a batch-price row (IdLoteAbatePreco > 0) the row's released prices
// are united in (payment form "V"), newest key first; the item save passes none, so it never sees
// a batch-price release.
CotaDia LeCotaDia(double Empresa, double IdEspecie, const std::string& UF, const db::Value& Data);
LiberacaoCota LeLiberacaoCota(double Empresa, double IdOrdem, double IdEspecie, const std::string& Forma,
                              const db::Value& Data, double IdLoteAbatePreco = 0);

// ---- Commission and Funrural ----

struct TComissaoEspecie {
    int idEspecieComissao = 0;         // the assessor's commission type
    int utiliza = 0;                   // 1: per-species rates
    int permite_alterar_aliquota = 0;  // 1: an item's rate may be changed by hand
};
// The commission settings of an assessor by its entity code (blank: none).
TComissaoEspecie ComissaoEspecie(const std::string& CodigoAssessor);
// The species' rate under a commission type; raises std::runtime_error when there is none.
double aliquotaComissaoEspecie(int idTipoComissao, int idEspecieGado);

// The rancher's Funrural settings (pecuarista row of an entity code).
struct PecuaristaFunrural {
    double DestacaFunrural = 0;
    std::string TipoPessoa;
    std::string IncidenciaFunrural;  // empty counts as "R"
    double AliquotaFunrural = 0;     // empty counts as 0
    std::string TextoAliquota;       // the rate as stored, as text
};
std::optional<PecuaristaFunrural> LePecuaristaFunrural(const std::string& CodigoPecuarista);

// The company's rates by person type, as numbers and as the texts the label shows.
struct FunruralEmpresa {
    double PessoaFisica = 0, PessoaJuridica = 0;
    std::string TextoPessoaFisica, TextoPessoaJuridica;
};
// The order's Funrural rate and label from the rancher: Aliquota/Rotulo come in with the current
// values and leave with the new ones.
void AtualizaAliquotaFunrural(const std::optional<PecuaristaFunrural>& Pecuarista, const FunruralEmpresa& Empresa,
                              double FunruralLivre, double& Aliquota, std::string& Rotulo);

// ACERTO_POR_IDADE_ANIMAL = 1 for the company.
bool AgruparPorIdadeEmpresa(double Empresa);

// ---- Negotiated prices ----

// The order's negotiated row of a species: table price, tolerance, negotiated price.
struct PrecoNegociado {
    double ValorTabela = 0;
    double Tolerancia = 0;
    double ValorNegociado = 0;
};
std::optional<PrecoNegociado> LePrecoNegociado(double IdOrdem, double IdEspecie);
// QPrecoOriginacao and QNegociacaoEspecie (cached updates, only "Negociado" written).
void ConfiguraPrecoOriginacao(db::Query& Q);
void ConfiguraNegociacaoEspecie(db::Query& Q, db::UpdateSQL& U);
void FormataNegociacaoEspecie(db::DataSet& Q);
// The order has items (negotiated prices can no longer change).
bool OrdemTemItens(double IdOrdem);
// Loads the order's negotiated prices from its price table through the database package.
void CarregaPrecosNegociacao(double IdOrdem);

// ---- Discount tables ----

// Copies the company's rows of the species that the order does not hold yet (one statement).
// Returns the rows copied.
int InsereTabelaDescontoEspecie(double IdOrdem, double IdEspecie, double Empresa);
// Removes the order's rows of the species unless another item of the order has it.
void RemoveTabelaDescontoEspecie(double IdItem, double IdOrdem, double IdEspecie, double Empresa);

// The filters of the dialog that adds company rows (0 or less: every value).
struct FiltroTabelaDesconto {
    double Empresa = 0;
    double Especie = 0, Classificacao = 0, Tipificacao = 0, Qualidade = 0;
};
// The company rows matching the filters that the order does not hold, in order of company,
// species, classification, typification and quality (column ID_TABELA_DESCONTO first).
void AbreTabelaDescontoFiltro(db::Query& Q, double IdOrdem, const FiltroTabelaDesconto& Filtro);
// Copies one company row into the order (nothing when the order has it already).
void InsereTabelaDescontoLinha(double IdOrdem, double IdTabelaDesconto);
// Q_TabelaDesconto (parameter ID_ORDEM_COMPRA_GADO; only the percentage and the change's date and
// user are written).
void ConfiguraTabelaDesconto(db::Query& Q, db::UpdateSQL& U);
void FormataTabelaDesconto(db::DataSet& Q);

} // namespace orbek
