#pragma once
// Rules of a road freight bill (orbek_pec.frete_ctrc) without any widget: the list query Q_Fretes
// and its write statements upd_Fretes, the company's freight parameters Q_Parametros, the two-step
// defaults of a new bill with its numbering and series, the checks before every save in their
// order (each naming its page and field), the save in one transaction with the number taken under
// the lock of its numbering scope, and the states of the list's buttons.
#include "platform/db/db.h"
#include "platform/db/errors.h"

#include <functional>
#include <optional>
#include <string>

namespace orbek {

// ---- Company parameters (Q_Parametros) ----

// One row of orbek_ven.parametros joined with the freight supplier of the company; a company whose
// FORNECEDOR_FRETE names no supplier has no row (Existe false), and behaves as one without CT-e.
struct ParametrosFrete {
    bool Existe = false;
    double FornecedorTituloFrete = 0, IdEntidadeFornecedor = 0;
    std::string Serie, ObservacaoCtrc, EspecieNotaFrete, SerieNotaFrete, SerieCte;
    double IcmsPagoTomador = 0;
    std::optional<double> ControlaCtrcEmpresa;  // empty: shared numbering, as 0
    double UtilizaCte = 0;                      // 1: the company issues CT-e
    std::optional<double> IdentificacaoAmbienteCte;  // 1 production, 2 homologation
    bool CteProducao() const { return UtilizaCte == 1 && IdentificacaoAmbienteCte == 1.0; }
};
std::string SqlParametrosFrete();
ParametrosFrete LeParametrosFrete(db::Database& Banco, double Empresa);

// ---- List query and write statements ----

// Q_Fretes: parameters EMPRESA, PENDENTES, IMPRESSOS, CANCELADOS, DATA_INICIAL, DATA_FINAL. The
// text ends with the closing parenthesis of the outer select's source, so a caller may append a
// condition over its columns.
std::string SqlFretes();
// The loading-list condition the invoiced notes append (parameter SEQUENCIAL_ROMANEIO).
inline constexpr const char* kCondicaoRomaneioFretes = "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ";
// Writes the insert, modify and delete statements of the bill into Upd.
void PreparaUpdFretes(db::UpdateSQL& Upd);

// The situation boxes of the list.
struct SituacoesFrete {
    bool Pendentes = true, Impressos = false, Cancelados = false;
};
// FiltrarTipo's parameters: each unticked box binds a single blank, so it matches no bill.
void ParametrosFiltroFretes(db::Query& Fretes, double Empresa, const SituacoesFrete& Situacoes,
                            const db::DateTime& DataInicial, const db::DateTime& DataFinal);

// ---- Defaults and numbering ----

// Step 1, when the row is appended (Q_FretesAfterInsert).
void DefaultsAposInserirFrete(db::DataSet& Frete);

// How a bill's number is drawn: from the company's pool in the database (pkg_frete_ctrc), the
// CT-e counter in CT-e production, else the pool's highest plus one; the generation draws there
// too.
struct NumeracaoFrete {
    enum class Modo { MaiorMaisUm, ContadorCte };
    Modo Forma = Modo::MaiorMaisUm;
    double Numero = 1;           // the number proposed when the record opened
    std::string Serie;
    db::DateTime DataProposta;   // the emission date proposed when the record opened
};
// The numbering of a company by its parameters; Numero is the number a save would take now (the
// pool is only read, not drawn).
NumeracaoFrete NumeracaoCTRC(db::Database& Banco, double Empresa, const ParametrosFrete& Parametros);
// The series: SERIE_CTE in CT-e production, else the series of the outgoing-freight order
// category, or "U".
std::string SerieCTRC(db::Database& Banco, double Empresa, const ParametrosFrete& Parametros);
// Step 2, when the record screen opens on the new row: key, number, series, emission date (the
// server's date), payer "Pago" and price type "Sebo". Returns the numbering the save will redo.
NumeracaoFrete DefaultsNovoFrete(db::DataSet& Frete, db::Database& Banco, double Empresa,
                                 const ParametrosFrete& Parametros);
// The plate's edit mask on the record screen.
inline constexpr const char* kMascaraPlacaFrete = "lll 9a99";

// ---- Checks and save ----

// Pages of the record screen.
inline constexpr const char* kAbaCTRC = "&CTRC";
inline constexpr const char* kAbaDadosAdicionais = "Dados Adicionais";
inline constexpr const char* kAbaNotaTransportada = "&Nota Fiscal Transportada";

// A check that stops the save: its message, the field to focus and the page that holds it.
class RecusaFrete : public Refusal {
public:
    RecusaFrete(const std::string& Texto, std::string Campo, std::string Aba, Kind Tipo = Kind::Information)
        : Refusal(Texto, Tipo), Campo(std::move(Campo)), Aba(std::move(Aba)) {}
    std::string Campo;
    std::string Aba;
};

// A Yes/No question of the checks; true is Yes. Empty: the confirmation box.
using PerguntaFrete = std::function<bool(const std::string& Texto)>;

inline constexpr const char* kPerguntaViagemFrete =
    "Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? ";
inline constexpr const char* kPerguntaRegistro70Frete =
    "A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para gerar o "
    "arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota fiscal transportada, essas "
    "informações são necessárias para geração do Sintegra. Deseja Continuar? ";

// The checks before saving (Q_FretesBeforePost), in their order; the first failing one raises
// RecusaFrete, a question answered No raises SilentAbort. Also upper-cases the observation, sets the
// company and, for an existing bill, the alteration mark.
void ChecaFreteAntesGravar(db::DataSet& Frete, db::Database& Banco, double Empresa, const ParametrosFrete& Parametros,
                           const PerguntaFrete& Pergunta = {});

// Saves the current row in one transaction (or inside the caller's). The checks (and their
// questions) run first; then a new bill draws its number from its pool (the lock taken there holds
// until the save ends) and the server's date when it still holds the date proposed. On any error everything is taken back, the row
// returns to edit with what was typed and the error is raised again.
void GravaFrete(db::Query& Fretes, double Empresa, const ParametrosFrete& Parametros,
                const std::optional<NumeracaoFrete>& Numeracao, const PerguntaFrete& Pergunta = {});

// ---- List buttons (Q_FretesAfterScroll) ----

struct BotoesFrete {
    bool Exclui = true, Print = true, Visualiza = true, Cancela = true, Libera = true;
    bool LiberarEmissao = true;        // enabled
    bool LiberarEmissaoVisivel = false;
    bool ParaAlteracao = false;        // captioned "Libera&r p/ Alteração"
    bool Manifesto = true, ImprimeManifesto = true;
};
inline constexpr const char* kCaptionLiberarEmissao = "Libera&r p/ Emissão";
inline constexpr const char* kCaptionLiberarAlteracao = "Libera&r p/ Alteração";
// The states for the bill under the cursor; a button the rules leave alone keeps its state in
// Anteriores (the states before the move; at creation every button is enabled). An empty list
// leaves them all as they were.
BotoesFrete BotoesParaFrete(db::DataSet& Fretes, const ParametrosFrete& Parametros, const BotoesFrete& Anteriores = {});

} // namespace orbek
