#pragma once
// The header parties of a purchase order without a screen: what leaving each party code does to
// the order row (assessor, rancher, rural property, buyer, carrier, procedence, responsible for
// slaughter, receiving rancher and property), the freight-type and slaughter-type rules, the
// statements of the party lookups and the procedence's signature check before posting.
//
// Every rule works on the order row (the list's MainTable) and reads the registers with bound
// values only, and opens no box: a check that stops the user either raises its refusal
// (orbek::Refusal: the screen's exception route shows it, the row stays as it is, in edit) or
// answers a refused Saida carrying the message, which the screen shows before it puts the focus
// back on the code. A code typed and a code chosen in a lookup go through the same rule.
#include "platform/db/db.h"
#include "platform/db/errors.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orbek {

// Outcome of leaving a code: accepted, or refused with the message the screen shows before it puts
// the focus back on the code.
struct Saida {
    enum Resultado { Aceita, Recusada };
    Saida(Resultado r = Aceita) : resultado(r) {}
    Saida(Refusal r) : resultado(Recusada), recusa(std::move(r)) {}
    Resultado resultado;
    std::optional<Refusal> recusa;
    friend bool operator==(const Saida& s, Resultado r) { return s.resultado == r; }
    friend bool operator==(const Saida& a, const Saida& b) { return a.resultado == b.resultado; }
};

// The ids of the entity kinds the header asks for (Q_Tipo_Entidade): codes 6 and 5.
struct TiposEntidade {
    double Assessor = 0;      // code 6
    double Proprietario = 0;  // code 5
};
TiposEntidade LeTiposEntidade();

// An entity found by its code (orbek_ven.entidade.codigo_entidade).
struct EntidadeCadastro {
    double IdEntidade = 0;
    std::string Nome;
};
std::optional<EntidadeCadastro> EntidadePorCodigo(const db::Value& Codigo);
// True when orbek_ven.relacionamento_entidade relates the entity to the kind.
bool EntidadeRelacionada(double IdEntidade, double IdTipoEntidade);

// A code field that holds a value other than 0.
bool CodigoInformado(const db::Field& Codigo);
// Puts the row into edit unless it already is in edit or insert.
void EditaOrdem(db::DataSet& Ordem);
bool OrdemEmEdicao(const db::DataSet& Ordem);

// ---- Exits of the party codes ----

// "Código Assessor". DigitaComissao: the assessor's commission type is typed by hand ("F"); the
// screen then runs the commission rules. Refused: the code and the name are emptied.
Saida SaidaAssessor(db::DataSet& Ordem, const TiposEntidade& Tipos, bool& DigitaComissao);
// Commission type of the assessor entity typed by hand (method "F").
bool ComissaoDigitada(double IdEntidadeAssessor);

// "Código Pecuarista". FunruralVisivel receives whether the Funrural check is shown (unchanged
// without a rancher). Refused: the name is cleared, the code stays. Inactive rancher or slaughter
// by others without a warehouse of others' stock: raised refusal.
Saida SaidaPecuarista(db::DataSet& Ordem, const TiposEntidade& Tipos, std::optional<bool>& FunruralVisivel);

// True unless the slaughter type is "T", a rancher is set and no warehouse of others' stock with an
// address is related to the rancher.
bool ValidaOCTerceiro(const db::DataSet& Ordem);
// The warning refusal of a failed ValidaOCTerceiro ("tipo" or "Tipo", as each screen writes it).
Refusal RecusaOCTerceiro(const db::DataSet& Ordem, const char* PalavraTipo);

// The warning "ATENÇÃO! A proriedade rural informada não pertence a este produtor." when the
// property does not belong to the owner entity; none when it does.
std::optional<Refusal> RecusaPropriedade(double IdProprietario, double IdPropriedade);
// The reason of a property's block: its latest history row is "B" and not approved ("A").
std::optional<std::string> MotivoBloqueioPropriedade(double IdPropriedade);
// The blocked-property warning (caption "Atenção", with the reason) when blocked; none when not.
std::optional<Refusal> RecusaPropriedadeBloqueada(double IdPropriedade);

// Property code (ID_PROPRIEDADE_RURAL) left. GuardaEntrada: its text on entry; GuardaSaida: the
// text after the last accepted exit (updated here). ItensAtualizados: the items' price-list values
// were rewritten (the screen reopens the items). Empresa: the order's company for the distances.
Saida SaidaPropriedade(db::DataSet& Ordem, const std::string& GuardaEntrada, std::string& GuardaSaida,
                       bool& ItensAtualizados);

// "Código Funcionário" (acts only with the row in edit or insert). Refused: code and name emptied.
Saida SaidaComprador(db::DataSet& Ordem);
// "Código Transportadora" (acts only with the row in edit or insert): the carrier's name and key.
void SaidaTransportadora(db::DataSet& Ordem);
// "Tipo Frete" "P" (producer): the carrier is cleared; true when the carrier code is editable
// (buyer's freight).
bool RegraTipoFrete(db::DataSet& Ordem);

// Procedence (SIGLA) left. Refused: unknown or inactive acronym (the text is emptied).
Saida SaidaProcedencia(db::DataSet& Ordem);
// The procedence's signature conference before posting: the warning when the procedence demands
// it, the row is new or its procedence changed, and the order has receipts none of which has
// accepted documentation; none when the row may be posted.
std::optional<Refusal> RecusaProcedenciaAssinatura(db::DataSet& Ordem);

// Slaughter type: not "T" clears the responsible; "T" with the responsible's edit enabled, no
// responsible and a rancher makes the rancher responsible. True when the panel shows ("T").
bool AtivaResponsavelAbate(db::DataSet& Ordem, const std::string& TipoAbate, bool EdicaoResponsavel);
// Responsible for slaughter (CODIGO_RESPONSAVEL_ABATE) left; refusals are raised.
void SaidaResponsavelAbate(db::DataSet& Ordem);

// Receiving rancher (CODIGO_ENTIDADE_RECEB) and receiving property (ID_PROPRIEDADE_RURAL_RECEB).
Saida SaidaPecuaristaReceb(db::DataSet& Ordem, const TiposEntidade& Tipos);
Saida SaidaPropriedadeReceb(db::DataSet& Ordem);

// ---- Lookups ----

// A lookup statement with the values of its own parameters.
struct PesquisaCabecalho {
    std::string SQL;
    std::vector<std::pair<std::string, db::Value>> Parametros;
};
PesquisaCabecalho PesquisaAssessor(const TiposEntidade& Tipos);
PesquisaCabecalho PesquisaPecuarista(const TiposEntidade& Tipos);
PesquisaCabecalho PesquisaPropriedade(double IdProprietario);
PesquisaCabecalho PesquisaTransportadora();
PesquisaCabecalho PesquisaProcedencia();
PesquisaCabecalho PesquisaResponsavelAbate();
// The buyer lookup of TF_PesquisaGlobal (its query with the search parameter :WordSearch).
std::string SqlPesquisaComprador();

} // namespace orbek
