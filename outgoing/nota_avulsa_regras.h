#pragma once
// Rules of a stand-alone outgoing note (nota_saida with origem 'M') without any widget: the note
// query and its update statements, the defaults of a new note, the numbering when a category is
// chosen, the checks made before a note is saved and the save itself in one transaction.
#include "platform/db/db.h"
#include "platform/db/errors.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace orbek {

// ---- Note query ----

// The columns of a sales category as one row of q (empty when there is none).
void LeCategoriaPedido(db::Query& q, const db::Value& Categoria);

// The note query of the stand-alone notes (parameters EMPRESA, DATA_INICIAL, DATA_FINAL; the
// situations come from CLAUSULA_IN key 0). An empty date binds no bound on that side.
std::string SqlNotaAvulsa();
// The stored note's destination state (UF_CLIENTE_FORNECEDOR, as the note query derives it) by
// :SEQUENCIAL_NOTA_SAIDA.
std::string SqlUFNotaAvulsa();
// The same query narrowed to one note (parameter SEQUENCIAL_NOTA_SAIDA), as the settlement
// screens drive it.
std::string SqlNotaAvulsaUmaNota(const std::string& SqlLista);
// Writes the insert, modify and delete statements of the note into Upd.
void PreparaUpdNotaSaida(db::UpdateSQL& Upd);
// Whether saving the note would store anything: a new note, or a column the save writes that holds
// another value than the one read (or last saved). What exits and lookups wrote back unchanged,
// and the columns only shown, are no change.
bool NotaAvulsaAlterada(const db::DataSet& Nota);

// The situation boxes of the list, in their order: "* Abertas" 'P', "* Divergente" 'D',
// "* Em Emissão" 'G', "* Emitida" 'I', "* Cancelada" 'C', "* Denegada" 'R'.
struct SituacoesNotaAvulsa {
    bool Abertas = true, Divergentes = true, EmEmissao = true, Emitidas = false, Canceladas = false,
         Denegadas = false;
};
// Empties CLAUSULA_IN key 0 and lists the ticked situations there.
void ListaSituacoesNotaAvulsa(const SituacoesNotaAvulsa& Situacoes);

// Defaults of a new note: origin, key, dates, company, freight, purpose, zeros, national currency.
void DefaultsNotaAvulsa(db::DataSet& Nota, double Empresa);

// The states of the list's buttons after a move to the current note.
struct BotoesNotaAvulsa {
    bool Altera = false, Exclui = false;
};
BotoesNotaAvulsa BotoesParaNota(db::DataSet& Nota);

// ---- Refusals ----

// How a refusal is shown: a box of that type (the post stops silently) or a plain exception.
enum class TipoRecusaNota { Erro, Informacao, Excecao };

// A check that stops a numbering or a save: its step, its text, how it is shown and the edit
// that takes the focus ("" none) and the tab to show first ("" none). An inactive category
// (check 8) shows its own box and stops with the silent abort instead.
class RecusaNotaAvulsa : public Refusal {
public:
    RecusaNotaAvulsa(int Passo, TipoRecusaNota Tipo, const std::string& Texto, std::string Campo = {},
                     std::string Aba = {}, std::string Titulo = {})
        : Refusal(Texto, Tipo == TipoRecusaNota::Informacao ? Refusal::Kind::Information : Refusal::Kind::Error,
                  Titulo),
          Passo(Passo), Tipo(Tipo), Campo(std::move(Campo)), Aba(std::move(Aba)), Titulo(std::move(Titulo)) {}
    int Passo;
    TipoRecusaNota Tipo;
    std::string Campo;
    std::string Aba;
    std::string Titulo;
};

// ---- Numbering ----

// The highest outgoing and incoming note of a company (incoming origins 'D' and 'F' only), plus
// one (1 when none), with round millions skipped. The outgoing side is filtered by the species
// (in capitals, or exactly) and the series when given; the incoming side by the same when
// EntradaFiltrada.
struct CriterioMaiorMaisUm {
    double Empresa = 0;
    std::optional<std::string> Especie, Serie;
    bool EspecieExata = false;
    bool EntradaFiltrada = true;
};
double MaiorMaisUm(db::Database& Banco, const CriterioMaiorMaisUm& Criterio);

// What the record form knows of the note being typed, as the numbering and the checks read it.
struct ContextoNotaAvulsa {
    double UtilizaNfe = 0, TipoAmbiente = 0;
    double NotaServicoEletronica = 0, NfeProdutorRural = 0, NfeTransferenciaIcms = 0;
    int vCategoria = 0;  // 1: producer's electronic note
    bool PainelNotaReferencia = false, PainelCupomFiscal = false, PainelPorto = false;
    // The texts the coupon edits show.
    std::string TextoCodigoEcf, TextoNumeroCupom, TextoDataCupom;
};

// A number given to a note when its category was chosen, and how it was drawn.
struct NumeracaoNotaAvulsa {
    enum class Modo { MaiorMaisUm, GeradorNfe, Sequencial };
    Modo Forma = Modo::MaiorMaisUm;
    std::string Especie, Serie;
    double Numero = 0;
    CriterioMaiorMaisUm Criterio;  // MaiorMaisUm: the reading taken again inside the save
};

// Numbering of documents without fiscal value: the category's species and series, max + 1.
NumeracaoNotaAvulsa ValidarCategoria_SemValidacao(db::Database& Banco, double Categoria, double Empresa);
// Numbering of fiscal notes by the company's parameters, the electronic counter or the note's key.
NumeracaoNotaAvulsa ValidarCategoria_ComValidacao(db::Database& Banco, double Categoria, double Empresa,
                                                  double SequencialNota, const ContextoNotaAvulsa& Contexto);
// Leaving species or series with numbering controlled: none when both are as they were, else the
// max + 1 numbering for the company, the species (exactly) and the series, which the save of a new
// note reads again under the series lock.
std::optional<NumeracaoNotaAvulsa> RenumeraPorEspecieSerie(db::Database& Banco, double Empresa, const std::string& Especie,
                                                           const std::string& Serie, const std::string& EspecieInicial,
                                                           const std::string& SerieInicial);
// The same as a number: the number of that moment when both are as they were.
double RenumeraPorEspecieSerie(db::Database& Banco, double Empresa, const std::string& Especie,
                               const std::string& Serie, const std::string& EspecieInicial,
                               const std::string& SerieInicial, double NotaInicial);

// Writes ESPECIE, SERIE and NOTA_SAIDA of the row.
void AplicaNumeracao(db::DataSet& Nota, const NumeracaoNotaAvulsa& Numeracao);

// Numbers notes for one record form: the electronic counter is asked once per category chosen
// (choosing the same category again gives the number already drawn).
class NumeradorNotaAvulsa {
public:
    NumeracaoNotaAvulsa Numera(db::Database& Banco, double Categoria, double Empresa, double SequencialNota,
                               const ContextoNotaAvulsa& Contexto);
    // The numbering the save reads again: a renumbering by species or series after the category's.
    const std::optional<NumeracaoNotaAvulsa>& Ultima() const { return renumerada_ ? renumerada_ : ultima_; }
    // A renumbering by species or series; none when both are back as they were (the category's
    // numbering counts again).
    void Renumera(const std::optional<NumeracaoNotaAvulsa>& N) { renumerada_ = N; }
    void Esquece() { ultima_.reset(); categoria_.reset(); renumerada_.reset(); }

private:
    std::optional<double> categoria_;
    std::optional<NumeracaoNotaAvulsa> ultima_, renumerada_;
};

// ---- Checks and save ----

// The checks before a note is saved, in their order; the first failing one raises
// RecusaNotaAvulsa. Check 16 deletes the discarded titles, their 'A' instructions and their links,
// and check 18 locks the note tables: both need the save's transaction (raises without one).
void ChecaNotaAvulsaAntesGravar(db::DataSet& Nota, db::Database& Banco, const ContextoNotaAvulsa& Contexto);

// Saves the note in one transaction (or inside the caller's): a new note numbered by max + 1 (by
// its category, or by its species and series) takes its number again under the series lock; the
// checks run in the post; NOTA_MANUAL 1 writes SITUACAO 'I' with the row. A number another note
// of the company, species and series holds is refused (RecusaNotaAvulsa). On any error everything
// is taken back, the row returns to edit with what was typed, and the error is raised again.
void GravaNotaAvulsa(db::Query& Nota, const ContextoNotaAvulsa& Contexto,
                     const std::optional<NumeracaoNotaAvulsa>& Numeracao);

} // namespace orbek
