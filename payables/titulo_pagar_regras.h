#pragma once
// The record rules of a payable title, without a screen: the defaults of a new title, what is read
// again when an edit starts, the checks before a save (with the emission-date window), the origin
// items the detail offers and the delete rules. They work on the list's dataset (Q_TituloPagar);
// a refusal is raised as RecusaTitulo (message, box kind, caption and the detail's control that
// takes the focus) and the screen shows it.
#include "platform/db/db.h"
#include "platform/db/errors.h"

#include <string>

namespace orbek {

// The detail's control a refusal sends the focus to.
enum class FocoTitulo { Nenhum, DataDesconto, Especie };

class RecusaTitulo : public Refusal {
public:
    RecusaTitulo(const std::string& Mensagem, Kind Tipo, FocoTitulo Foco = FocoTitulo::Nenhum, std::string Titulo = {})
        : Refusal(Mensagem, Tipo, std::move(Titulo)), foco_(Foco) {}
    FocoTitulo foco() const { return foco_; }

private:
    FocoTitulo foco_;
};

// Defaults of a new title (in this order): key from the sequence, company (EmpresaEscolhida when
// not 0, else the current company), local company (the current company's parameter, else the
// current company), creator, origin 'D', modality "00", zero amounts, discount kind 'P' / "%",
// species ('DUP', else 'TIT', else another allowed to the user; none: 0 and empty), the company's
// currency index, and the emission date Hoje.
void NovoTituloPagar(db::DataSet& Titulo, double EmpresaEscolhida, db::DateTime Hoje);

// Edit start: the stored approval state (and its text) replaces the row's, and the stored due date
// replaces the row's when it differs.
void ReleTituloPagar(db::DataSet& Titulo);

// N: days back a manual title may be dated (accounting parameter "p$dias_emissao_titulo_avulso",
// 0 without a row), as a 16-bit whole number.
int DiasEmissaoTituloAvulso();

// The window applies to a title being inserted, of origin 'D', when N > 0.
bool DataEmissaoControlada(db::DataSet& Titulo, int Dias);

// Refuses an emission date outside [Hoje - Dias, Hoje] (warning captioned "Atenção").
void ValidaDataEmissao(db::DataSet& Titulo, int Dias, db::DateTime Hoje);

// The checks before a save, in order; the first that fails raises. CustoComLinhas: the detail's
// cost split holds rows. Hoje: the workstation's date (for the emission-date window).
void ChecaTituloPagar(db::DataSet& Titulo, bool CustoComLinhas, db::DateTime Hoje);

// The origin items of the detail (in the order M, T, A, D, P, C, O, L) enabled or not.
struct ItensOrigemTitulo {
    bool Todos = true;  // false: the whole choice is disabled (origin 'O')
    bool Habilitado[8] = {true, true, true, true, true, true, true, true};
};
ItensOrigemTitulo ItensOrigem(const std::string& Origem, bool UtilizaAcademico, bool AdiantamentoFornecedorDetalhe);

// The contract may carry a title of the supplier: a supply, deposit or working-capital contract
// ("FO", "DP", "CG") of that supplier or of none.
bool ContratoDoFornecedor(const db::Value& Contrato, const db::Value& Fornecedor);

// The delete rules: by origin while the list is a screen (ModoTela), then by the approval history
// when APROVACAO_PAGAMENTO is 1.
void ChecaExclusaoTituloPagar(db::DataSet& Titulo, bool ModoTela);

// The audit remark of a change ("Chave: ...; ...; Local de cobrança: ...") or of a delete
// ("Número: ..." up to the paid value).
std::string RemarkAlteracaoTitulo(db::DataSet& Titulo);
std::string RemarkExclusaoTitulo(db::DataSet& Titulo);

} // namespace orbek
