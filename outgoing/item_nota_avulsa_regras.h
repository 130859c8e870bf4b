#pragma once
// Rules of the items of a stand-alone outgoing note (orbek_mat.item_nota_servico) without any
// widget: the item query and its update statements with their null rules, the defaults of a new
// item, the checks made before an item is stored (in order, with their texts and the item-form
// control each one focuses), the state-against-nature rule, the fuel rule, the product or service
// code check and the delete of an item in one transaction.
#include "platform/db/db.h"
#include "platform/db/errors.h"

#include <optional>
#include <string>

namespace orbek {

// ---- Item query ----

// The items of :sequencial_nota_saida with their position ("Item"), descriptions looked up and
// the null rules of the manual-base flags (0) and MOTREDADREM (9).
std::string SqlItemServico();
// Insert, modify and delete of an item; the manual-base flags and POSSUI_RESOLUCAO_ICMS_SEFAZ
// stored 0 and MOTREDADREM stored 9 when null.
void PreparaUpdItemServico(db::UpdateSQL& Upd);
// The display formats of the item columns.
void FormatosItemServico(db::DataSet& Itens);
// Defaults of a new item of the note (Linhas: the items already listed).
void DefaultsItemServico(db::DataSet& Item, double SequencialNota, int Linhas);

// ---- Refusals ----

// A check that stops an item's post: its step, its text, the item-form control to focus ("" none)
// and the item-form tab to show ("" none).
class RecusaItemNota : public Refusal {
public:
    RecusaItemNota(int Passo, Refusal::Kind Tipo, const std::string& Texto, std::string Campo = {},
                   std::string Aba = {}, std::string Titulo = {})
        : Refusal(Texto, Tipo, Titulo), Passo(Passo), Campo(std::move(Campo)), Aba(std::move(Aba)) {}
    int Passo;
    std::string Campo;
    std::string Aba;
};

// The state-against-nature rule of items, tax lines and CFOP exits: the refusal text when a
// nature of type TipoNatureza cannot be used on a note to UFNota from a company in UFEmpresa
// (empty when it can): the same state needs 'DE', 'EX' needs 'EI', another state needs 'FE'.
std::string RecusaNaturezaUF(const std::string& TipoNatureza, const std::string& UFNota, const std::string& UFEmpresa);

// ---- Checks before an item is stored ----

// What the item form knows of the item being typed, as the checks read it. The item form gives
// its own; the default completes no values (the value engine is not part of this build) and
// refuses the post with "O cálculo dos valores do item ainda não está disponível nesta versão.".
class FichaItemNota {
public:
    virtual ~FichaItemNota() = default;
    // Step 1: unit value from the typed total, or total from quantity or weight and unit value.
    virtual void CompletaValores(db::DataSet& Item);
    // The item form shows the "IVA" page (a company of country 5860).
    virtual bool AbaIvaVisivel() const { return false; }
    // The item form shows its standard tax tab.
    virtual bool AbaImpostosVisivel() const { return true; }
    // The PIS/COFINS method of the note's company ("METODO_B": the parameters complete them).
    virtual std::string MetodoPisCofins() const { return {}; }
    virtual void ParametrosPisCofinsMetodoB(db::DataSet&) {}
    // Asset control of the note's category and its operation ('B', 'T', ...).
    virtual bool ControlePatrimonial() const { return false; }
    virtual std::string OperacaoControlePatrimonial() const { return {}; }
    // The product or service code names a registered product or service (it shows its message).
    virtual bool ValidaProdutoServico(db::DataSet& Item);
    // The rows of the item's asset list.
    virtual int QuantidadeBens() const { return 0; }
};

// What the note gives the item checks.
struct ContextoItemNota {
    double NotaServicoEletronica = 0;
    std::string UFNota;     // the note's stored UF
    std::string UFEmpresa;  // the note company's UF
};

// Steps 1 to 13 while the item form shows (Ficha not null), then 14 and 15 always; the first
// failing step raises RecusaItemNota (step 9 the silent abort after ValidaProdutoServico's box).
void ChecaItemAntesGravar(db::DataSet& Item, db::Database& Banco, const ContextoItemNota& Contexto, FichaItemNota* Ficha);

// A product item whose nature is of fuel notes needs a material with an ANP code; its code,
// description and the note's UF are then copied into the item.
void RegraCombustivel(db::DataSet& Item, db::Database& Banco, const std::string& UFNota);

// The product ('P': orbek_ven.produto by code, its key copied) or service ('S': a material of
// type 'S' by number) of the item: the refusal text when it is not registered (empty when it is).
// CodigoServico is the service code as typed (the item's CODIGO_MATERIAL when not given); one that
// is not a number names no service. Both codes blank: "-" (no message).
std::string ValidaCodigoProdutoServico(db::Database& Banco, db::DataSet& Item,
                                       const std::optional<std::string>& CodigoServico = std::nullopt);

// Deletes the current item of Itens with its export and asset links in one transaction (or
// inside the caller's); on error everything is taken back and the item stays.
void ExcluiItemServico(db::Query& Itens);

} // namespace orbek
