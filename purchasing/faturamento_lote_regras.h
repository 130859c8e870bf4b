#pragma once
// The rules of releasing a slaughter batch for billing, without a screen: the statements of the
// release's checks (pens no batch holds, price rows without a discount negotiation, unfilled price
// rows, live against carcass heads), the decision of each check with its text, the negotiation
// controls' lock by a closed schedule, and the quota and price-release check of a batch's prices.
//
// The reads run on the library's alias "Data_Base" inside whatever transaction the caller has
// open; none writes or commits. A refusal comes back as its text (the screen shows it).
#include "purchasing/ordem_compra_itens_regras.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

// ---- Texts ----

namespace msg_faturamento {
inline constexpr const char* Atencao = "Atenção";
inline constexpr const char* CurralNaoAlocado = "Atenção!\r\rExiste Curral não alocado para o Abate:\r";
inline constexpr const char* VerifiqueEscala = "Verifique a Escala do Abate!";
inline constexpr const char* NaoEncerrado =
    "Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi encerrado no Abate.";
inline constexpr const char* ConfirmaLiberacao = "Deseja liberar a ordem de compra para o faturamento?";
inline constexpr const char* ConfirmaDesfazer = "Deseja desfazer a liberação da ordem de compra para o faturamento?";
inline constexpr const char* Interrompido = "Processo Interrompido";
inline constexpr const char* SemValorUnitario =
    "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.\rProcesso Interrompido";
inline constexpr const char* SemEspecieNota = "Existe Classificação sem Espécie Nota Preenchida.\rProcesso Interrompido";
inline constexpr const char* SemEspeciePauta = "Existe Classificação sem Espécie Pauta Preenchida.\rProcesso Interrompido";
inline constexpr const char* SemDesconto = "Existe Classificação sem Desconto Preenchido.\rProcesso Interrompido";
inline constexpr const char* SemPesoLiquido =
    "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero.\rProcesso Interrompido";
inline constexpr const char* EspeciePautaDiferente =
    "Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido";
inline constexpr const char* SemTipificacao = "Tipificação das Pesagens não informada.\rProcesso Interrompido";
inline constexpr const char* SemComissao =
    "É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para Faturamento!\rProcesso "
    "Interrompido";
inline constexpr const char* LoteEncerrado = "Atenção!! O Lote já foi encerrado.";
inline constexpr const char* DicaCancelaLote = "Cancelar o Lote para o faturamento";
inline constexpr const char* DicaRetornaLote = "Retornar o Lote para o faturamento";
// Quota and price-release check.
inline constexpr const char* SemFormaPagamento =
    "É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!";
inline constexpr const char* SemCota = "Não Existe Cota Cadastrada para esta Data!";
inline constexpr const char* ExigeLiberacao = "É Necessário Fazer a Liberação de Preço para este Lote!";
}  // namespace msg_faturamento

// ---- Statements of the release's checks ----

// Pens of the order's receipts that no batch holds (:DATA_ABATE, :CODIGO_EMPRESA, :ID_ORDEM_COMPRA):
// "CurralNaoAlocado" = pen + " - " + "( " + species + " )", by pen.
std::string SqlCurralNaoAlocado();
// Price rows of the order's batches (:ID_ORDEM_COMPRA_GADO) whose classification, typification and
// quality have no row in the order's discount tables: ESPECIE, CLASSIFICACAO, TIPIFICACAO, QUALIDADE.
std::string SqlVerificaTabelaDesconto();
// The counts of unfilled price rows of a batch (:ID_LOTE_ABATE, :TIPO_PESO 'V'/'M'), rendering
// typifications and rows without heads left out, with the batch's SITUACAO_LOTE.
std::string SqlVerificaPrecos();
// Per note species of a batch (:ID_LOTE_ABATE): DESCRICAO, VIVO (heads of live rows), MORTO (heads
// of carcass rows with weight), by description.
std::string SqlCabecasVivoMorto();

// ---- Decisions of the checks ----

// The pen lines' message.
std::string MensagemCurraisNaoAlocados(const std::vector<std::string>& Currais);

// The first price row without a discount negotiation.
struct SemNegociacaoDesconto {
    std::string especie, classificacao, tipificacao, qualidade;
};
std::string MensagemSemNegociacaoDesconto(const SemNegociacaoDesconto& Linha);

// The counts of the unfilled-row check.
struct ContagemPrecosLote {
    double semValorUnitario = 0;
    double semEspecieNota = 0;
    double semEspeciePauta = 0;
    double semDesconto = 0;
    double semPesoLiquido = 0;
    std::string situacaoLote;  // the batch's situacao_lote
};
// The checks in order; the note species only counts when situacao_lote is 'C'.
std::optional<std::string> RecusaPrecosLote(const ContagemPrecosLote& c);

// A price row as the grid loaded it: price-list species, weighing species, typification.
struct EspecieLinhaPreco {
    double especiePauta = 0;      // null reads 0
    double especiePesagem = 0;    // null reads 0
    bool temTipificacao = false;
};
std::optional<std::string> RecusaEspeciesLote(const std::vector<EspecieLinhaPreco>& Linhas);

// Live against carcass heads of one note species.
struct CabecasEspecie {
    std::string descricao;
    double vivo = 0;
    double morto = 0;
};
// The first species (in the order given) with more carcass than live heads.
std::optional<std::string> RecusaCabecasVivoMorto(const std::vector<CabecasEspecie>& Especies);

// The commission is asked while its edit is shown and the order has none.
std::optional<std::string> RecusaComissao(bool EditVisivel, bool ValorComissaoNulo);

// ---- Quota and price-release check of a batch's prices ----

struct ParametrosCotaLote {
    double utilizaLiberacaoPreco = 0;
    double validarCotaOC = 0;
    std::string validarCotaMetodo;
    double cotaAbateDataDigitacao = 0;
};
// Whether the check runs at all.
bool ExecutaCotaLote(const ParametrosCotaLote& p);

// One batch-price row: species, key, adjusted (U), negotiated (N) and calculated (C) unit values.
struct LinhaCotaLote {
    double idEspecie = 0;
    double idLoteAbatePreco = 0;
    double valorUnitario = 0;
    double valorOriginal = 0;
    double unitarioCalculado = 0;
};

// What the check needs to read: the day's quota of a species, and the newest release of the order
// (or of the batch-price row) for a species and payment form.
struct LeiturasCotaLote {
    std::function<CotaDia(double IdEspecie)> cota;
    std::function<LiberacaoCota(double IdEspecie, double IdLoteAbatePreco, const std::string& Forma)> liberacao;
};

struct ResultadoCotaLote {
    std::optional<std::string> recusa;    // the warning that stops the release
    std::optional<std::string> situacao;  // the items' situation to write ("A" or "L")
};
// The check on every row: not running gives neither; without "VI" and "PR" terms a refusal and no
// situation; a row over the quota or its release a refusal with "A"; every row allowed "L".
// FormasVista/FormasPrazo: the distinct payment forms "VI" and "PR" among the order's terms.
ResultadoCotaLote DecideCotaLote(const ParametrosCotaLote& p, int FormasVista, int FormasPrazo,
                                 const std::vector<LinhaCotaLote>& Linhas, const LeiturasCotaLote& Leituras);

// The distinct payment forms "VI" and "PR" among the order's terms (:ID_ORDEM_COMPRA_GADO).
std::pair<int, int> LeFormasPagamentoLote(double IdOrdemCompraGado);

}  // namespace orbek
