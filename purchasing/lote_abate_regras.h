#pragma once
// The rules of an order's slaughter batches and batch prices, without a screen: the statements of
// the batches tab (batches, price rows, weighing header, advances, totals, species lists), the
// figures of a price row (total, live net weight, calculated unit value), the checks of a price
// row's post (species change, price release, heads to settle, justification), which price columns
// may be edited in each mode, which batch commands a focused batch allows, and whether a new batch
// may be launched for an order.
//
// The reads run on the library's alias "Data_Base" inside whatever transaction the caller has
// open; none writes or commits. A refusal is handed back as a value (the screen shows it).
#include "platform/db/db.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace orbek {

// ---- Texts ----

namespace msg_lotes {
inline constexpr const char* LoteLiberado =
    "Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para o Faturamento. "
    "Por favor, verifique.";
inline constexpr const char* QuantidadeMaior = "Quantidade maior que a permitida! ";
inline constexpr const char* Justificativa = "Para alterar o Valor unitário, é necessário informar a Justificativa! ";
inline constexpr const char* OrdemRecebida =
    "Esta Ordem de Compra já foi recebida.\rCaso deseje incluir um novo lote, faça através do programa "
    "\"Altera Escala do Abate\"";
inline constexpr const char* LoteExistente =
    "Já existe um Lote Abate lançado para esta Ordem de Compra\rCaso deseje incluir um novo lote, somente "
    "será possível após o Recebimento do Gado, através do programa \"Altera Escala do Abate\"";
inline constexpr const char* Atencao = "Atenção";
inline constexpr const char* DicaLiberaFaturamento = "Libera Ordem de Compra para o Faturamento.";
inline constexpr const char* DicaDesfazLiberacao = "Desfaz Liberação da Ordem de Compra para o Faturamento.";
}  // namespace msg_lotes

// ---- Statements of the batches tab ----

// Batches of an order (:ID_ORDEM_COMPRA), by sequence. A carcass-weight order lists a batch only
// while it has not started, has no received heads, or started with heads.
std::string SqlLoteAbate();
// Price rows of a batch (:ID_LOTE_ABATE, :TIPO_PESO 'M'/'V', :ID_ORDEM_COMPRA_GADO,
// :CODIGO_EMPRESA, :ADIANTAMENTO); TOTAL by the one row-total rule (pkg_lote_abate_preco.total_preco).
std::string SqlLoteAbatePreco();
// The update statement of the price rows (keyed by :OLD_ID_LOTE_ABATE_PRECO) and of the batches.
std::string SqlModificaLoteAbatePreco();
std::string SqlModificaLoteAbate();
// Heads and weight of a batch's rows of the order's own weight type with weight:
// QUANTIDADE (heads to settle, a row without them read with its heads), PESO, QUANTIDADE_TOTAL.
std::string SqlTotalLoteAbatePreco();
// The totals panel of a batch (:ID_LOTE_ABATE, :ID_ORDEM_COMPRA_GADO, :PARTICIPA_PROGRAMA_BONUS,
// :PROPRIEDADE_HABILITADO_UE, :PROGRAMA_BONUS, :CODIGO_EMPRESA, :ALIQUOTA_FUNRURAL).
std::string SqlTotalLAPreco();
// The weighing header of a batch (:ID_LOTE_ABATE).
std::string SqlPesagemCarcaca();
// ADIANTAMENTO: advances of the batch's uncancelled settlements (:ID_LOTE_ABATE), 0 without any.
std::string SqlAdiantamentoAcerto();
// One row when an uncancelled settlement holds the batch (:ID_LOTE_ABATE).
std::string SqlVerificaAcerto();
// The negotiated value of the order's item of a species (:ID_ORDEM_COMPRA_GADO, :ID_ESPECIE_GADO).
std::string SqlValorNegociado();
// The released prices of a price row (:ID_LOTE_ABATE_PRECO).
std::string SqlLoteAbatePrecoLiberado();
// Species of the order's producer notes, and the weighing species of its batches
// (:ID_ORDEM_COMPRA_GADO); ID_ESPECIE_GADO, DESCRICAO.
std::string SqlEspecieGado();
std::string SqlEspecieGadoPauta();

// ---- Figures of a price row ----

// Net kilograms × unit value, ÷ 15 when bought by the arroba, to the cent with halves to even.
double TotalPrecoLote(double PesoLiquido, double ValorUnitario, bool PorArroba);
// Live net weight: (gross − gross × discount made / 100) × yield / 100 − kilograms discounted.
double PesoLiquidoVivo(double Peso, double DescontoEfetuado, double Aproveitamento, double DescontoPeso);
// Negotiated value − its discount per unit + the bonus ('V' the amount itself, otherwise that
// percentage of the negotiated value), discount and bonus each to the cent with halves to even.
double UnitarioCalculado(double Negociado, double Desconto, const std::string& TipoBonus, double ValorBonus);

// ---- Checks of a price row's post ----

// Species change: the note and price-list species before and after the edit (empty = 0).
struct TrocaEspecie {
    bool releNegociado = false;  // read the negotiated value again
    double especie = 0;          // of this species (the note's, else the price list's)
    bool notaMudou = false;      // an adjusted value of 0 takes the calculated one
};
TrocaEspecie DecideTrocaEspecie(double ValidarCotaOC, double NotaAntes, double NotaAgora, double PautaAntes,
                                double PautaAgora);

// The order's items wait for a price release: quota mode with releases (or the "F" method), an
// adjusted value above the calculated one and no released price for the row.
bool ExigeLiberacaoPreco(double ValidarCotaOC, double UtilizaLiberacaoPreco, const std::string& Metodo,
                         double ValorUnitario, double UnitarioCalculado, bool PossuiPrecoLiberado);

// What a row adds to the batch's heads to settle as the totals count them: its heads to settle
// when it has weight and is of the order's own weight type ("Morto"/"Vivo" or 'M'/'V'), else 0.
double ContribuicaoCabecas(double Peso, const std::string& TipoPeso, bool PesoMortoOrdem, double QuantidadeAcerto);
// Too many heads: the stored sum less the row's stored share, plus what the other pending rows
// change, plus the row's heads to settle, above what the batch allows.
bool ExcedeCabecas(double Permitido, double SomaGravada, double ContribuicaoGravadaLinha,
                   double DiferencaPendentesOutras, double QuantidadeAcertoLinha);

// The reclassification motive is asked: carcass-weight order, motives switched on, unit value changed.
bool ExigeJustificativa(bool PesoMortoOrdem, double UtilizaMotivoReclassificacao, double ValorAntes, double ValorAgora);

// ---- Columns of the price grid ----

enum class ColunaPreco : std::size_t {
    Especie,           // "Espécie" (weighing species)
    DescTipificacao,   // "Desc(%)" of the typification
    EspeciePauta,      // "Espécie Pauta"
    EspecieNota,       // "Espécie Nota"
    QuantidadeAcerto,  // "Qtde" of the entry note
    ValorFunrural,     // "Vlr.Funrural"
    DescontoEfetuado,  // "Desc(%)" applied
    PesoLiquido,       // "Peso Líq.(Kg)"
    ValorUnitario,     // "Unit. Ajustado"
    PesoBruto,         // "Peso Bruto"
    Classificacao,     // "Clas."
    Tipificacao,       // "Tipif."
    Qualidade,         // "Qualid"
    Quantidade,        // "Qtde" of the weighing
    Total,             // "Total"
    Quantas
};
inline constexpr std::size_t kColunasPreco = static_cast<std::size_t>(ColunaPreco::Quantas);

// Per column: editable (true), locked (false), or left as it is (empty).
struct EstadoColunasPreco {
    std::array<std::optional<bool>, kColunasPreco> editavel{};
    std::optional<bool>& operator[](ColunaPreco c) { return editavel[static_cast<std::size_t>(c)]; }
    const std::optional<bool>& operator[](ColunaPreco c) const { return editavel[static_cast<std::size_t>(c)]; }
};

struct ContextoColunasPreco {
    bool alteracao = false;        // price alteration mode
    bool pesoMortoOrdem = false;   // the order is bought on carcass weight
    bool linhaViva = false;        // the focused row is a live row
    bool condenacao = false;       // the focused row stands for condemned animals
    bool loteLiberado = false;     // the batch has a billing-release date
    double validarCotaOC = 0;
    double utilizaLiberacaoPreco = 0;
    double controleDesconto = 0;
    double pesagemItemRecebimento = 0;
    double segmentarAcertoVivoDestino = 0;
    bool permiteAlterarPrecos = false;  // the screen flag permite_alterar_precos_lote
};

// On every scroll of the price rows.
EstadoColunasPreco RegraColunasRolagem(const ContextoColunasPreco& c);

// Entering price alteration: `conectou` the login proved a pair; `permiteUsuario` that user's
// permite_alterar_precos_lote. `permiteAlterarPrecos` is the screen flag afterwards (empty: unchanged).
struct EntradaAlteracaoPrecos {
    EstadoColunasPreco colunas;
    std::optional<bool> permiteAlterarPrecos;
};
EntradaAlteracaoPrecos RegraColunasEntrada(const ContextoColunasPreco& c, bool conectou, bool permiteUsuario);

// ---- Batch commands ----

struct SituacaoFocoLote {
    bool haLote = false;             // a batch is focused
    bool existeAcerto = false;       // EXISTE_ACERTO = 1
    bool encerradoAbate = false;     // DATA_ENCERRAMENTO set
    bool pesoMortoOrdem = false;     // "Peso Morto" = 1
    bool liberado = false;           // DATA_LIBERACAO_FAT set
    bool acertoNaoCancelado = false; // an uncancelled settlement holds the batch (read when needed)
};
// Whether the uncancelled-settlement read matters for this batch (ready and released).
bool PrecisaVerificarAcerto(const SituacaoFocoLote& s);

struct ComandosLote {
    std::optional<bool> alteraPrecos, geraPesagem, reclassificacao, romaneio, acerto, reciboUnico;
    std::optional<bool> liberaFaturamento;    // the release button enabled
    std::optional<bool> modoLiberacao;        // liberado_faturamento: true release, false undo
    std::optional<bool> dadosNegociacao;      // liberaDadosNegociacao(value)
    std::optional<bool> comissao;             // HabilitaValorComissao(value)
};
ComandosLote RegraComandosLote(const SituacaoFocoLote& s);

// ---- Launching a batch ----

struct LancamentoLote {
    bool recebida = false;  // a receipt item exists for the order
    bool temLote = false;   // a batch exists for the order
};
LancamentoLote LeLancamentoLote(double IdOrdemCompraGado);
// The refusal's text, or empty when a new batch may be launched.
std::optional<std::string> RecusaLancamentoLote(const LancamentoLote& l);

// ---- Reads ----

// The billing-release date of a batch (or its workflow date), as stored now; empty when not released.
bool LoteLiberadoFaturamento(double IdLoteAbate);
// permite_alterar_precos_lote of a login's employee row (false without a row or a user).
bool PermiteAlterarPrecosLote(db::Database& Banco, const std::string& Usuario);

}  // namespace orbek
