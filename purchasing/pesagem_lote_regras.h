#pragma once
// The rules of a slaughter batch's weighings, without a screen: the net weight and the Funrural
// value of a batch price row, the carcass weight of a price row's class, the lookups of the
// weighing rows, the reclassification of a batch's carcasses, the closing of a batch's weighing and
// the checks of its dead-animal counts.
//
// The reads run on the library's alias "Data_Base" inside whatever transaction the caller has
// open. The reclassification and the closing write in one transaction of their own (they refuse to
// start inside one already open). A refusal comes back as a value or as a RecusaPesagem exception
// carrying the message; the screen shows it.
#include "platform/db/db.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbek {

// ---- Texts ----

namespace msg_pesagem {
inline constexpr const char* Caption = "Reclassificação Pesagens";
inline constexpr const char* SemClassificacao = "Atenção! Classificação Pesagem não localizada! Espécie: ";
inline constexpr const char* EspecieObrigatoria = "Espécie é um campo obrigatório. Por favor, verifique!";
inline constexpr const char* TipificacaoObrigatoria = "Tipificação é um campo obrigatório. Por favor, verifique!";
inline constexpr const char* QualidadeObrigatoria = "Qualidade é um campo obrigatório. Por favor, verifique!";
inline constexpr const char* TipificacaoBObrigatoria = "Tipificação é campo obrigatório. Por favor, verifique!";
inline constexpr const char* ClassificacaoObrigatoria =
    "Classificação da Pesagem é um campo obrigatório. Por favor, verifique!";
inline constexpr const char* SairSemSalvar = "As alterações realizadas não serão salvas. Deseja realmente sair?";
inline constexpr const char* EncerrarLote = "Deseja Encerrar o Lote?";
inline constexpr const char* LoteEncerrado = "Atenção!\nEste Lote já foi encerrado.";
inline constexpr const char* Atencao = "Atenção";
inline constexpr const char* CaptionMortos = "Quantidade Animais Mortos Lote";
inline constexpr const char* SemTipificacaoMortos =
    "Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de Compra Gado! "
    "Verifique!";
inline constexpr const char* SemTipificacaoSequestro =
    "Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de Compra Gado! "
    "Verifique!";
inline constexpr const char* SequestroNaoConfere =
    "\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas para este "
    "Lote! Verifique!";
inline constexpr const char* ViagemNaoConfere =
    "\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas para este Lote! "
    "Verifique!";
}  // namespace msg_pesagem

// A refusal of a weighing rule: the message the screen shows.
class RecusaPesagem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Net weight and Funrural of a batch price row ----

// What the net weight of a price row is made of. pesoCarcacas: the weight of the row's carcasses
// (carcass-weight orders only; 0 when none).
struct PesoLiquidoLinha {
    bool pesoMorto = false;          // the order is bought by carcass weight
    double peso = 0;                 // gross weight
    double descontoEfetuado = 0;     // the discount applied (%)
    double descontoTipificacao = 0;  // the typification's discount (%)
    double pesoCarcacas = 0;
    double descontoPeso = 0;         // kilograms discounted
};
// Live: gross less the applied discount, else the typification's (the first above 0); carcass: the
// carcasses' weight less the applied discount. Both then less the kilograms discounted.
double PesoLiquidoPesagem(const PesoLiquidoLinha& l);

// The Funrural rate of a row (a fraction): the order's rate (%) when above 0, else the default (%).
double AliquotaFunruralLinha(double AliquotaOrdem, double AliquotaPadrao);
// The Funrural value of a row: its total × the rate, to the cent (halves to even), when the company
// types the Funrural on the order and the order is not free of it; otherwise the row's own value.
double FunruralPreco(bool DigitaFunrural, bool OrdemLivreFunrural, double Total, double Aliquota, double Atual);

// The installation's Funrural rate (%) for an order without one (orbek.config_orbek,
// aliquota_funrural_padrao; 2.3 when not set).
double AliquotaFunruralPadrao();

// The weight (both halves) of at most `Limite` carcasses of the batch of one class, typification,
// species and quality, taken in weighing order (by key); 0 without any.
struct ClassePesagem {
    db::Value classificacao, tipificacao, especie, qualidade;
};
std::string SqlPesoCarcacasClasse();
double PesoCarcacasClasse(double IdLoteAbate, const ClassePesagem& Classe, double Limite);

// ---- Lookups of the price grid (code and description) ----

// Weighing classes of a species at a company (:ID_ESPECIE_GADO, :EMPRESA).
std::string SqlPesquisaClassificacao();
std::string SqlPesquisaTipificacao();
std::string SqlPesquisaQualidade();

// ---- Reclassification of a batch's carcasses ----

// One row per weighing of the batch (:ID_LOTE_ABATE), by slaughter sequence.
std::string SqlPesagens();
// The drop-down lists: active species, active typifications, all qualities, the active weighing
// classes of a company (:CODIGO_EMPRESA); each ID and DESCRICAO, by id.
std::string SqlEspeciesAtivas();
std::string SqlTipificacoesAtivas();
std::string SqlQualidades();
std::string SqlClassificacoesEmpresa();

// A carcass as the grid holds it: its weighing, species, both halves' typification and quality,
// and what identifies it in a refusal.
struct CarcacaReclassificada {
    double idCarcacaPesagem = 0;
    db::Value especie, tipificacaoA, qualidadeA, tipificacaoB, qualidadeB;
    double pesoTotal = 0;
    double codigoEmpresa = 0;
    std::string descricaoEspecie;
};
// The refusal of a carcass that fits no class.
std::string MensagemSemClassificacao(const CarcacaReclassificada& c);

// Each carcass gets the active class of its company and species whose weight range holds its total
// weight (bounds included; the lowest start weight, then the lowest key, when several do); its
// weighing and slaughter record take species, class, typifications and qualities (the second half's
// only with `ComBandaB`, otherwise they keep what they hold) and the weighing is marked modified.
// All in one transaction: a carcass without a class raises RecusaPesagem and nothing is written.
// The replication mode of the session is on around each update and off after it, also when it fails.
void ReclassificaPesagens(db::Database& Banco, const std::vector<CarcacaReclassificada>& Carcacas, bool ComBandaB);

// ---- Closing a batch's weighing ----

struct SituacaoEncerramento {
    bool existe = false;
    bool encerrado = false;     // DATA_ENCERRAMENTO filled
    double codigoEmpresa = 0;   // the batch's company (its order's)
};
SituacaoEncerramento LeSituacaoEncerramento(double IdLoteAbate);
// The typifications' bonus, then the closing (stamped by the database), committed together.
void EncerraPesagemLote(db::Database& Banco, double IdLoteAbate, double CodigoEmpresa);

// ---- Dead-animal counts ----

// The batch's statement (:ID_LOTE_ABATE) and its update; the check data (:ID_LOTE_ABATE,
// :CODIGO_EMPRESA).
std::string SqlLoteMortos();
std::string SqlModificaLoteMortos();
std::string SqlValidaDadosMortos();

struct ContagemMortos {
    db::Value tipificacaoMortos, tipificacaoSequestro;  // the company's typifications
    double pesagensViagem = 0, pesagensSequestro = 0;   // weighings typified so
    double recebida = 0;                                // the pens' heads, alive and dead
};
// The first refusal of the five ordered checks, or empty when the counts are accepted.
std::optional<std::string> RecusaMortos(const ContagemMortos& c, double MortosViagem, double MortosSequestro,
                                        double Pesadas);

}  // namespace orbek
