#pragma once
// The settlement items screen and the record's new/alter/delete without their screens: the lots
// grid's statement and the counts of lots, owners and properties that the opening fills the header
// with, the closed-meanwhile read, the payment-form divergence, the Funrural shown on the note, the
// column fitting of a grid, the checks of the record's three buttons (producer-note ICMS, the
// rancher's registry data, the transfer commitment), the guarded delete of a settlement with its
// entry note, and the checks before a settlement header is saved. Refusals come back as texts or
// as orbek::Refusal; the screens show them.
#include "platform/db/db.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// ---- Items screen ----

// Q_LotesAbatidos (:ID_ACERTO): one row per released lot of the settlement and receiving property
// of the order with cattle of that property in the lot (QUANTIDADE above 0), while carcass
// weighings exist; identical rows once.
std::vector<std::string> SqlLotesAbatidos();
// The settlement's distinct lots in "C", released for billing (carcass weighings existing).
double ContaLotesAcerto(double IdAcerto);
// The lots available to a new settlement of the order for the property: released, in "C", the
// order has a receipt from the property, and either whole and in no live settlement or partly
// settled and already in one.
std::vector<double> LotesDisponiveis(double Ordem, double Propriedade);
// Why the lot look-up of "Inclui Lote" would list nothing for the order: the first step of the
// road a lot of the order has not reached (a lot, its release, a received pen, the carcass
// weighing, out of other settlements); empty when some lot can be chosen.
std::string MotivoSemLoteAcerto(double Ordem);
// The owner entity type (codigo_tipo_entidade 5); 0 when missing.
double TipoEntidadeProprietario();
// The distinct owners (codigo_entidade) of the order's producer notes, related to the owner type.
std::vector<double> ProprietariosComNotas(double Ordem, double TipoProprietario);
// The entity's distinct properties having producer notes of the order.
std::vector<double> PropriedadesComNotas(double Ordem, double IdEntidade);
// The property's state by its postal code (empty when the property has no producer notes or no city).
std::string EstadoPropriedade(double Propriedade);

// `encerrado` of the stored settlement; none when the row is gone.
std::optional<double> EncerradoGravado(double IdAcerto);
inline constexpr const char* kMsgAcertoJaEncerrado = "Atenção! Acerto já foi encerrado. Por favor, verifique!";

// Counts of payment forms by kind ("PR" term, "VI" cash).
struct ContagemFormas {
    int Prazo = 0;
    int Vista = 0;
};
ContagemFormas FormasPagamentoOrdem(double Ordem);
// True when the order has more forms of a kind than the settlement has lines of it.
bool FormaPagamentoDivergente(const ContagemFormas& Ordem, const ContagemFormas& Linhas);
inline constexpr const char* kMsgFormaPagamentoDivergente =
    "Atenção! A(s) Forma(s) de Pagamento divergem da negociada na Ordem de Compra.";

// The settlement's Funrural when its company shows it separately on the note (destaca_funrural_nota
// 2) and one of its notes has an electronic note neither cancelled nor denied; else 0.
double ValorFunruralDestacado(double IdAcerto);

// Column fitting of a grid: each column's title width (the caption followed by "A") and weight (the
// size of its text field, 0 for other fields, 1 without a field).
struct ColunaAjuste {
    int LarguraTitulo = 0;
    int Peso = 0;
};
// The widths: titles widened by the spare client width in proportion to the weights; with no
// weight at all, equal columns of (grid width - width of "AAAAAA") / count.
std::vector<int> LargurasAjustadas(const std::vector<ColunaAjuste>& Colunas, bool Linhas, bool Indicador,
                                   int LarguraCliente, int LarguraGrade, int LarguraSeisA);

// ---- New, alter and delete of a settlement ----

inline constexpr const char* kMsgDivergenciaICMSNFP =
    "Atenção! Essa Ordem de Compra possui Notas do Produtor com divergência de valor na Base e Valor de ICMS! "
    "A soma dos valores dos itens não conferem com a nota! Por favor, verifique!";
// Whether a producer note of the order differs from the sum of its items in ICMS base or value.
bool NotasProdutorDivergemICMS(double Ordem);

// The rancher's registry data: the property's CNPJ or the entity's document, state, person type.
struct CadastroPecuarista {
    std::string CpfCnpj;
    std::string Uf;
    std::string TipoEntidade;
};
std::optional<CadastroPecuarista> LeCadastroPecuarista(double Propriedade, double IdEntidade);
inline constexpr const char* kMsgCnpjInativo =
    "ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente.";
inline constexpr const char* kMsgCnpjSemResposta =
    "ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu. Por favor, "
    "tente novamente mais tarde.";

// The refusal of a transfer commitment (empty when its group is of type "D").
std::string RecusaEmpenhoTransferencia(const std::string& CodigoEmpenho);

inline constexpr const char* kMsgExclusaoNotaImpressa = "Exclusão não permitida! Nota já impressa!";
inline constexpr const char* kMsgConfirmaExclusaoAcerto = "Deseja excluir o Acerto selecionado?";
inline constexpr const char* kMsgConfirmaEncerramentoAcerto = "Deseja encerrar o Acerto selecionado?";
inline constexpr const char* kMsgAcertoEncerrado = "Acerto Encerrado! ";
inline constexpr const char* kMsgExclusaoNFeAutorizada =
    "Exclusão não permitida! O Acerto possui Nota Fiscal Eletrônica autorizada!";
// Whether the settlement still has lots.
double ContaLotesRelacionados(double IdAcerto);

// The outcome of the guarded delete: done, or refused with a text (closed: an information;
// settled titles or an authorised electronic note: a warning).
struct ResultadoExclusao {
    bool Excluido = false;
    bool Informacao = false;
    std::string Recusa;
};
// Deletes the settlement with its payment lines, occurrences, note instalments, applied advances,
// species items and entry notes, and frees its producer notes, in one transaction (started here when none is active), after
// locking the settlement's row and checking in that transaction that it is not closed, has no
// settled title and no authorised electronic note. A failing statement rolls back and raises
// Refusal "Erro ao excluir o acerto " + CR + the database's message.
ResultadoExclusao ExcluiAcertoGuardado(double IdAcerto, double NotaEntrada, double NotaComplemento);

// ---- Checks before saving a settlement header ----

// codigo_fornecedor of the supplier whose entity has the code; 0 when none.
double CodigoFornecedorEntidade(double CodigoEntidade);
// The order's closed lots ("C") in no settlement.
int LotesLivresOrdem(double Ordem);
// The company's settlement notes (origem "F") neither cancelled nor denied issued after the date.
int NotasEmitidasApos(double Empresa, const db::DateTime& Data);
std::string MensagemDataFaturamento(const std::string& DataTexto);
// The refusal of advances above the gross value (empty when no free lot is left: the post goes on).
std::string MensagemAdiantamentoMaiorQueBruto(double Adiantamento, double Despesas, double Bruto, int LotesLivres);

} // namespace orbek
