#pragma once
// Rules of a conversion's destination titles that need no screen: the checks of the destination
// table before the generation (with their messages), the company's conversion parameters, the
// duplicate-number and species lookups of the destination grid, the cost split of a generated
// title copied in proportion from the origins' split, the item key of a generated title and the
// removal of a destination row. Every value is bound; none of them starts, commits or rolls back a
// transaction: the record screen brackets them (UnidadeConversao).
#include "platform/db/db.h"
#include "platform/db/errors.h"

#include <string>
#include <vector>

namespace orbek {

// One row of the destination table as the checks read it.
struct LinhaDestino {
    db::Value Especie;
    db::Value NumeroTitulo;
    db::Value DataVencimento;
    db::Value SequencialEspecie;
    double Valor = 0;
};

// A refusal of the destination checks, with the row (0-based) that failed.
struct RecusaDestino : Refusal {
    RecusaDestino(const std::string& Mensagem, Kind Tipo, int Indice) : Refusal(Mensagem, Tipo), Linha(Indice) {}
    int Linha;
};

// The checks of the destination table, row by row from the first, in this order for each row:
// species, number, due date, the due date's month against the conversion's (only when
// MesmoMes), the table's sum against the origin total (both to the cent, ties to even), the
// species' key. The first failure is raised with its message; an empty table passes.
void ConfereDestinos(const std::vector<LinhaDestino>& Linhas, const db::Value& DataConversao, double TotalOrigem,
                     bool MesmoMes);

// The sum of the rows' values compared with the origin total, both to the cent: below gives the
// "menor" message's comparison.
bool SomaAbaixoDaOrigem(double Soma, double TotalOrigem);

// The text of the "menor" refusal (also used by the close and the new-record action).
extern const char* const kDestinoMenorQueOrigem;

// prorrogacao_vencimento_pagar of the company's finance parameters: 0 when null or without a row.
double ProrrogacaoVencimentoPagar(const db::Value& Empresa);
// empenho_conversao_pagar of the company's finance parameters: 0 when null or without a row.
double EmpenhoConversaoPagar(const db::Value& Empresa);

// Whether a payable title with this number exists for the company, species, issue date and
// supplier.
bool ExisteTituloPagarNumero(const db::Value& Numero, const db::Value& Empresa, const db::Value& Especie,
                             const db::Value& DataEmissao, const db::Value& Fornecedor);

// The key of a species code of orbek_fin.especie_titulo; null when there is none.
db::Value SequencialEspecieTitulo(const db::Value& CodigoEspecie);

// One group of the origin titles' cost split: its commitment (null when grouped by cost object
// only), its cost object and its share of the whole as a fraction.
struct GrupoCustoOrigem {
    db::Value Empenho;
    db::Value ObjetoCusto;
    double Percentual = 0;
};

// The groups of the split of the titles listed under key 0 of the session's IN-list, in the order
// of commitment and cost object: by commitment and cost object (PorObjetoCusto false, the
// statement of Q_CustoTituloPagar), or by cost object only (true, Q_CustoTituloPagarEmpenho).
// Consulta is the query to run (the screen's own); its statement is set here.
void SqlCustoTituloPagar(db::Query& Consulta, bool PorObjetoCusto);
std::vector<GrupoCustoOrigem> GruposCustoOrigem(db::Query& Consulta);

// Writes the cost split of a generated destination title: one row per group with the title's
// value times the group's share, rounded to the cent; the last group takes what the rounding left,
// so the split adds up to the title's value. Empenho not 0 gives every row that commitment; 0 keeps
// each group's own. The database writes it only for an open destination title of a conversion the
// login holds open.
void GravaCustoDestino(double Titulo, double Valor, const std::vector<GrupoCustoOrigem>& Grupos, double Empenho);

// The item key of the conversion item whose destination is the title; 0 when there is none.
double ItemConversaoDestino(double Titulo);

// Removes a destination row: a generated one (Item > 0) takes its item, its payable title and the
// title's cost split, refusing a title already paid or settled, and brings the authority of the
// title's company and due date in step; a row not generated only brings the authority of its
// company and due date in step.
void ExcluiDestino(double Item, const db::Value& Empresa, const db::Value& DataVencimento);

} // namespace orbek
