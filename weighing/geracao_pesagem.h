#pragma once
// The carcass weighings of a slaughter batch generated from its real total carcass weight (the
// plant scale's ticket), without a screen. Each head is two half-carcasses with consecutive
// numbers; the halves share the total in 0.5 kg steps so that the run's weights add up to it
// exactly. Every row written here carries ORIGEM "M" (generated, not weighed); overwriting and
// undoing touch only such rows, never the scale's.
//
// The plan (numbers and weights) is pure; the writes run on the given database in one transaction
// of their own (start date, rows, classes, qualities): a failure leaves the database as it was.
// A refusal comes back as a RecusaGeracao carrying the message the screen shows.
#include "platform/db/db.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace orbek {

namespace msg_geracao {
inline constexpr const char* Caption = "Gera Pesagem das Carcaças";
inline constexpr const char* Parametros = "É necessário informar os parâmetros!";
inline constexpr const char* Ultrapassa = "Valor ultrapassa a Quantidade de Cabeças existente no Lote!";
inline constexpr const char* Gerar = "Deseja Gerar Pesagens para o Lote selecionado?";
inline constexpr const char* Substituir = "Já existem Pesagens para o Lote selecionado, deseja substituí-las?";
inline constexpr const char* Desfazer = "Deseja Desfazer o Processo? ";
inline constexpr const char* Concluido = "Processamento Concluído com Sucesso! ";
inline constexpr const char* TotalInsuficiente =
    "O Peso Total informado não é maior que o peso das pesagens mantidas no Lote!";
inline constexpr const char* GeradoPorOutroUsuario =
    "Outro usuário gerou Pesagens para o Lote selecionado enquanto esta geração era preparada! "
    "Consulte o Lote novamente antes de gerar.";
inline constexpr const char* SemPesagensGeradas =
    "A quantidade de cabeças ultrapassa as pesagens geradas (não pesadas) do Lote!";
}  // namespace msg_geracao

// The quality every generated or overwritten row starts with, and the typification of every row.
inline constexpr double QualidadePadraoGeracao = 24;
inline constexpr double TipificacaoGeracao = 54;

class RecusaGeracao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ModoGeracao { Nova, Acrescenta, Substitui };

// A weighing row of the batch as the plan reads it (all species, in key order).
struct PesagemLote {
    double id = 0, carcaca1 = 0, carcaca2 = 0, peso1 = 0, peso2 = 0;
    bool gerada = false;  // ORIGEM "M"
};

// A head of the run: the row it overwrites (0 for a new row), its numbers and its halves' weights.
struct CabecaGerada {
    double id = 0, carcaca1 = 0, carcaca2 = 0, peso1 = 0, peso2 = 0;
};

// `Total` over `Metades` halves in 0.5 kg steps: equal halves, the first ones a step heavier
// until under 0.5 kg is left, which the last one takes; the sum equals the total to the cent.
std::vector<double> DivideTotalMetades(double Total, int Metades);

// The average half weight shown beside the total: total / (2 × heads), 0 without heads.
double MediaMetade(double Total, double Cabecas);

// The heads of a run. Nova: the batch has no rows; Acrescenta: after the highest numbers;
// Substitui: the batch's generated rows in key order from the first, numbered from its numbers.
// The share is the total less the weight of the rows kept. Refuses (RecusaGeracao) heads above
// the planned ones as the mode counts them, overwriting more heads than generated rows, and a
// share not above 0.
std::vector<CabecaGerada> PlanejaGeracao(ModoGeracao Modo, int Cabecas, double Total, double Previstas,
                                         const std::vector<PesagemLote>& Existentes);

// The qualities of a run's rows (given with their keys): the lightest second halves first (ties
// by key) take, in key order, the qualities other than the default one; k = heads × 30 % truncated;
// when the qualities run out the rest take the last. The result follows `Cabecas` (default when not
// among the k, or when there is no other quality).
std::vector<double> DistribuiQualidades(const std::vector<CabecaGerada>& Cabecas, const std::vector<double>& Qualidades);

struct ParametrosGeracao {
    double idLoteAbate = 0;
    int cabecas = 0;
    double especie = 0;
    double pesoTotal = 0;
    std::string dataAbate;  // "yyyy-mm-dd hh:mm:ss"; written as the start when the batch has none
    ModoGeracao modo = ModoGeracao::Nova;
};

// What the screen needs before its questions: rows of the batch and the planned heads.
struct SituacaoGeracao {
    double quantidade = 0, previstas = 0;
};
SituacaoGeracao LeSituacaoGeracao(db::Database& Banco, double IdLoteAbate);

// Checks the inputs (all given, else msg_geracao::Parametros), plans and writes the run in one
// transaction (a new run, Nova, on a batch that has rows by then is refused with
// msg_geracao::GeradoPorOutroUsuario: another session generated it after the screen read it):
// the batch's start date when empty, the rows (new keys from sq_carcaca_pesagem),
// their classes (active class of the species whose range holds the total; the lowest start, then
// key, when several do; 0 when none) and the qualities of the run's rows. Returns the rows written.
std::vector<CabecaGerada> GeraPesagemCarcaca(db::Database& Banco, const ParametrosGeracao& P);

// Deletes the newest `Cabecas` generated rows of the batch and species in one transaction; returns
// how many went.
int DesfazPesagemCarcaca(db::Database& Banco, double IdLoteAbate, double Especie, int Cabecas);

}  // namespace orbek
