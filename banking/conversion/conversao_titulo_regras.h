#pragma once
// Rules of a payable-title conversion that need no screen: the key list typed by the user, the
// record lock, the checks of an add of origin titles with their messages, the insertion of the
// origin items, the removal of an origin and the delete of a conversion. Each runs its statements
// on the library's alias "Data_Base" with every value bound; a refusal is an orbek::Refusal with
// the message the screen shows. None of them starts, commits or rolls back a transaction: the
// screens bracket them (UnidadeConversao).
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// One unit of a conversion's database work: a transaction of its own, or a savepoint when the
// caller already holds a transaction. Confirma commits (releases the savepoint); Desfaz, or leaving
// the scope without Confirma (an error), rolls everything of the unit back.
class UnidadeConversao : public db::UnidadeTransacao {
public:
    explicit UnidadeConversao(db::Database& Banco) : db::UnidadeTransacao(Banco, "orbek_conversao_titulo") {}
};

// The description of an origin code of a payable title; another code shows itself.
std::string DescricaoOrigemTitulo(const std::string& Origem);

// The CASE expression giving that description for the column Coluna (a name of the program).
std::string SqlDescricaoOrigem(const std::string& Coluna);

// The condition "the title t belongs to the group of the supplier :fornecedor": the supplier
// itself and every supplier sharing its CNPJ or head-office CNPJ, either way.
std::string SqlGrupoFornecedor();

// The keys of a key list: whole numbers separated by commas, blanks allowed around them. An empty
// (or blank) list gives none. Anything else is refused before any statement runs.
std::vector<long long> ChavesDaLista(const std::string& Texto);

// The keys as the text of a bound array parameter ("{1,2,3}").
std::string ArrayChaves(const std::vector<long long>& Chaves);

// ---- Record lock (USUARIO of orbek_fin.conversao_titulo_pagar) ----

// Takes the lock of the conversion for Usuario in one statement that succeeds only while the lock
// is free (null or blanks) or already Usuario's. Empty when taken; otherwise the login holding it
// (an empty text when the conversion no longer exists).
std::optional<std::string> TomaBloqueioConversao(double Conversao, const std::string& Usuario);

// Releases the lock held by Usuario (a lock of another login stays).
void LiberaBloqueioConversao(double Conversao, const std::string& Usuario);

// ---- Adding origin titles ----

// What an add needs of the screen.
struct ContextoAdicaoOrigem {
    double Conversao = 0;
    db::Value Data;            // the conversion date
    double Fornecedor = 0;     // the header's supplier
    double EmpresaLista = 0;   // the list's company; 0 = every company
    int AprovacaoPagamento = 0;
    bool Agri = false;         // branch "AGRI" of the current company
};

// One title that qualifies for the add.
struct TituloOrigem {
    double Chave = 0;
    std::string Origem;
    std::string DescricaoOrigem;
    db::Value Indice;
};

// The checks of an add in their order (already added, supplier group, qualifying titles, one
// origin per conversion, approval, index, later payments). Returns the qualifying titles, one
// per listed key; a refusal carries the check's message. FocoNaLista tells whether the screen
// puts the focus back in the key list.
struct RecusaAdicao : Refusal {
    RecusaAdicao(const std::string& Mensagem, Kind Tipo, bool Foco)
        : Refusal(Mensagem, Tipo), FocoNaLista(Foco) {}
    bool FocoNaLista;
};
std::vector<TituloOrigem> ConfereAdicaoOrigem(const ContextoAdicaoOrigem& Contexto, const std::vector<long long>& Chaves);

// Inserts one origin item per title (its updated value at the conversion date) and brings the
// daily purchase authority of the title's company and due date in step.
void InsereItensOrigem(double Conversao, const db::Value& Data, const std::vector<TituloOrigem>& Titulos);

// ---- Removal ----

// Removes the conversion's destination titles (refusing a paid one) and the origin item, then
// brings the authority of the origin title's company and due date in step.
void ExcluiItemOrigem(double Conversao, double ItemConversao);

// Deletes a conversion with its items and destination titles (refusing a paid destination title
// or a conversion made by a settlement).
void ExcluiConversao(double Conversao);

// Whether the conversion has an origin item and whether it has a destination item.
struct ItensConversao {
    bool Origem = false;
    bool Destino = false;
};
ItensConversao ItensDaConversao(double Conversao);

// The conversion's origin total and generated destination total, each rounded to the cent.
struct TotaisConversao {
    double Origem = 0;
    double Destino = 0;
};
TotaisConversao TotaisDaConversao(double Conversao);

// Brings the daily purchase authority of the company on that day in step, after payables due that
// day changed (nothing for a null company or day).
void AjustaSaldoNaData(const db::Value& Empresa, const db::Value& Data);

// Rounds to the cent, ties to even (the processor's default rounding).
double ArredondaCentavos(double Valor);

} // namespace orbek
