#pragma once
// Note and title generation of the road freight bills, without any widget: how a bill's payer
// stands to the group (affiliated, outside payer with receivable, neither), the title parameters
// the list keeps, the checks after the title dialog, the parameters of pkg_frete_ctrc.gera_nota
// by side, and the title dialog's own rules (TF_Fretes_CTRC_Titulo: defaults by company and cargo
// nature, locks, exits, verifica_conta_contabil, OK).
#include "platform/db/db.h"
#include "platform/db/errors.h"

#include <string>
#include <utility>
#include <vector>

namespace orbek {

inline constexpr const char* kFreteNaoImpresso = "O frete não será impresso.";

// How the payer of a bill (the sender when QUEMPAGA is 0, else the recipient) stands to the group;
// tax ids are compared by their digits.
struct ClasseFrete {
    // Q_Verifica_Coligada: the payer and the entity of the company's freight-title supplier both
    // have the tax id of a company of the group.
    bool Coligada = false;
    // Q_Terceiros: the company generates receivables for outside payers and the payer's tax id is
    // no company's.
    bool TerceiroReceber = false;
    friend bool operator==(const ClasseFrete&, const ClasseFrete&) = default;
};
ClasseFrete ClassificaFrete(db::Database& Banco, double IdFrete, double Empresa);
// Every bill of the selection classified on its own: all alike gives their class; a selection
// mixing kinds refuses before anything is generated.
ClasseFrete ClassificaSelecaoFretes(db::Database& Banco, const std::vector<double>& Ids, double Empresa);

// The title parameters kept by the list between actions.
struct TitulosFrete {
    std::string objeto_custo, observacao, empenho_pagar;
    std::string objeto_custo_receber, especie_cobranca_receber, observacao_receber, empenho_receber;
    db::DateTime vencimento_pagar, vencimento_receber;
};

// Whether the title dialog is shown (affiliated, titles for every bill, or outside with receivable).
bool PedeTitulosFrete(const ClasseFrete& Classe, double GerarTitulo);
// The sides gera_nota writes.
bool LadoPagarFrete(const ClasseFrete& Classe, double GerarTitulo);
bool LadoReceberFrete(const ClasseFrete& Classe, double GerarTitulo);
// The checks after the dialog's OK (raise Refusal with the message that stops the print).
void ChecaTitulosFrete(const ClasseFrete& Classe, double GerarTitulo, double IncluiTituloPagar, const TitulosFrete& T);

// The parameters of pkg_frete_ctrc.gera_nota for one bill. A code that is not a number refuses
// with a clear message before the package is called.
struct ParametrosGeraNota {
    db::Value id_frete_ctrc, objeto_custo_pagar, empenho_pagar, vencimento_pagar, observacao;
    db::Value objeto_custo_receber, especie_cobranca_receber, vencimento_receber, observacao_receber, empenho_receber;
};
ParametrosGeraNota ParametrosGeraNotaFrete(double IdFrete, const ClasseFrete& Classe, double GerarTitulo,
                                           const TitulosFrete& T, const db::DateTime& Servidor);
// Calls the package inside the caller's transaction (it does not commit).
void ExecutaGeraNota(db::Database& Banco, const ParametrosGeraNota& P);
// The company's freight-title supplier must be set ("Atenção" warning otherwise).
void ChecaFornecedorTituloFrete(db::Database& Banco, double Empresa);

// ---- The title dialog's rules ("Informações para o Título") ----

// One code field of the dialog with the description beside it.
struct CampoTitulo {
    std::string Codigo, Descricao;
    bool Travado = false;  // disabled (grey), its look-up disabled
};

class TF_Fretes_CTRC_Titulo {
public:
    TF_Fretes_CTRC_Titulo(db::Database& Banco, double Empresa, double IdFrete, const ClasseFrete& Classe,
                          double GerarTitulo, const TitulosFrete& Atuais);

    // Opening: defaults of the company and the cargo nature, locks, exits, groups shown.
    void FormShow();

    // The fields.
    CampoTitulo ObjetoCustoPagar, ContaPagar, ObjetoCustoReceber, EspecieReceber, ContaReceber;
    std::string Observacao, ObservacaoReceber;  // at most 1024 characters each
    db::DateTime VencimentoPagar, VencimentoReceber;
    double plano_contas_unificado = 0;
    double Inclui_Titulo_Pagar = 0;

    // What is shown.
    bool GrupoPagarVisivel = true, GrupoReceberVisivel = true, VencimentoPagarVisivel = true;
    std::string CaptionGrupoPagar = "Título a Pagar";
    std::string LabelContaReceber = "Empenho";

    // Exits. Those of the accounts return the warnings they show (the focus goes back to the field).
    void ObjetoCustoExit(char Tipo);  // 'P' payable, 'R' receivable
    void EspecieExit();
    std::vector<std::string> ContaExit(char Tipo);
    // A due date before the server's moment: "Data Inválida para o Vencimento" (false).
    bool VencimentoValido(const db::DateTime& Data) const;
    // Fixes, opens or clears the side's cost object by the account's ledger account.
    void verifica_conta_contabil(char Tipo, const std::string& codigo_empenho);

    // The look-up of a field (F3 or its button): statement, bound values, result column.
    struct Pesquisa {
        std::string Sql;
        std::vector<std::pair<std::string, db::Value>> Parametros;
        int Coluna = 1;
    };
    enum class CampoPesquisa { ObjetoCusto, Especie, Conta };
    Pesquisa PesquisaCampo(CampoPesquisa Campo, char Tipo);

    // OK: the fields into the list's title parameters.
    TitulosFrete OK() const;

private:
    CampoTitulo& objeto(char Tipo) { return Tipo == 'P' ? ObjetoCustoPagar : ObjetoCustoReceber; }
    CampoTitulo& conta(char Tipo) { return Tipo == 'P' ? ContaPagar : ContaReceber; }
    bool fixadoPelaNatureza(char Tipo) const { return Tipo == 'P' ? naturezaObjetoPagar_ : naturezaObjetoReceber_; }

    db::Database& banco_;
    double empresa_, idFrete_;
    ClasseFrete classe_;
    double gerarTitulo_;
    TitulosFrete atuais_;
    bool naturezaObjetoPagar_ = false, naturezaObjetoReceber_ = false;
};

inline constexpr const char* kDataInvalidaVencimento = "Data Inválida para o Vencimento";

} // namespace orbek
