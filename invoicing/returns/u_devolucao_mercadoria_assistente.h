#pragma once
// TF_DevolucaoMercadoriaAssistente ("Assistente - Devolução Mercadoria"): walks the user through a
// goods return the returns screen (F_DevolucaoMercadoria) chose: the reason, the update of the
// returned order (pkg_devolucao_pedido), then by the return type the collection instructions, the
// settlement, a receivable title, a payable for the discount, a re-invoicing order and the transfer
// of its shipped boxes. The pages and buttons follow the widget-free table of
// assistente_devolucao_paginas.h; this form performs its steps.
//
// Nothing here starts, commits or rolls back a transaction: every statement runs in the returns
// screen's open transaction (the update of the returned order in a savepoint of it, so a failed
// update leaves nothing), and the outcome goes back through the context's Concluido flag.
#include "forms/c_single_form.h"
#include "forms/pesquisa_dialogo.h"
#include "invoicing/returns/assistente_devolucao_paginas.h"
#include "invoicing/returns/contexto_devolucao.h"
#include "invoicing/returns/pedido_refaturamento.h"
#include "platform/ui/controls.h"

#include <QStackedWidget>

#include <functional>
#include <map>
#include <string>

namespace orbek {

inline constexpr const char* kMsgInformeMotivoDevolucao = "É necessário informar o motivo da Devolução! ";
inline constexpr const char* kPerguntaAtualizaPedidoDevolvido = "Confirma atualização do pedido? ";
inline constexpr const char* kMsgProcessamentoConcluidoDevolucao = "Processamento Concluído!";
inline constexpr const char* kPerguntaCancelamentoDevolucao =
    "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ";
inline constexpr const char* kMsgSemTransacaoDevolucao =
    "A devolução precisa da transação aberta pela tela de devolução de mercadorias.";

// Runs a step's closing work when the step ends, also after an error.
template <class F>
struct AoFimDoPasso {
    F f;
    ~AoFimDoPasso() { f(); }
};
template <class F>
AoFimDoPasso(F) -> AoFimDoPasso<F>;

// What the wizard asks of the instruction dialog in return mode.
struct PedidoInstrucaoDevolucao {
    bool Integral = false;      // the full-return variant (page 2)
    std::string SqlTitulos;     // the returns screen's Q_InstrucaoTitulo
    double SequencialPedido = 0;  // its :SEQUENCIAL_PEDIDO
    double CodigoInstrucao = 0;   // preselected instruction (0: none)
    std::string DescricaoInstrucao;
};

// The dialogs the wizard hands over to, each shown modally in its return mode and released
// afterwards. The default opens the system's screens; tests put their own.
class DialogosDevolucao {
public:
    virtual ~DialogosDevolucao() = default;
    virtual void Instrucao(const PedidoInstrucaoDevolucao& Pedido);
    virtual void BaixaTitulo(double CodigoCliente, bool Integral);
    virtual void TituloReceber();
    // The payable entered (its sequencial_titulo_pagar), 0 when the dialog closed without one.
    virtual double TituloPagar(double Empresa, double Favorecido, double Valor);
    // Edits and posts a new re-invoicing order into Registro (its Q_Pedido open on the returned order).
    virtual void NovoPedido(PedidoRefaturamento& Registro);
    // Every box of the origin order moves to the destination at once (after the user's "Yes").
    virtual void TransfereTodas(double Origem, double Destino);
    // The box transfer shown for the user to move boxes.
    virtual void Transferencia(double Origem, double Destino);
    virtual void TransferenciaManual();
    virtual void RegistroMotivos();
    // A word-search lookup; the chosen row's first column, null when cancelled.
    virtual db::Value Pesquisa(const std::string& Sql, const ParametrosPesquisa& Parametros);
};

class TF_DevolucaoMercadoriaAssistente : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoMercadoriaAssistente(QWidget* Owner = nullptr, DialogosDevolucao* Dialogos = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    // ---- Fields kept for the returns screen ----
    bool instrucao_parcial = false;
    int utiliza_devolucao = 0;

    // ---- Components ----
    QStackedWidget* Notebook1;
    ui::NumberEdit* CurrencyEdit1;  // reason code
    ui::Label* Label16;             // reason description
    ui::NumberEdit* CurrencyEdit2;  // abatement order (filled by its lookup)
    ui::RadioGroup* cxRadioGroup1;  // "Instrução", "Título a Pagar"
    PedidoRefaturamento Registro;   // Q_Pedido, UPD_Pedido (the re-invoicing order)

    // The button of the page machine of this name (raises for an unknown one).
    ui::SpeedButton* Botao(const std::string& Nome) const;

    // The page machine's state (page, buttons, atualiza_item, gerou_titulo, ...).
    const devolucao::EstadoAssistente& Estado() const { return estado_; }
    double pedido() const { return Registro.pedido; }
    bool titulo_devolucao() const { return estado_.titulo_devolucao; }

    // A click on a control of the page machine (a button's name, or "CurrencyEdit1Exit",
    // "F3CurrencyEdit1", "CurrencyEdit2Exit", "F3CurrencyEdit2").
    void Clica(const std::string& Controle);

    void FormShow(QObject* Sender) override;

private:
    DialogosDevolucao* dialogos_;
    devolucao::EstadoAssistente estado_;
    std::map<std::string, ui::SpeedButton*> botoes_;

    ContextoDevolucao& contexto() const;
    db::Database& banco() const;
    devolucao::Condicoes condicoes(const std::string& Controle) const;
    void executa(devolucao::Passo Passo, const devolucao::Condicoes& C);
    void aplica();

    void conclui(bool Final);
    void cancela(bool Pergunta);
    void descricaoMotivo();
    void pesquisaMotivo();
    void pesquisaAbatimento();
    bool atualizaPedido();
    void instrucao(bool Integral, const devolucao::Condicoes& C);
    void tituloPagar();
    void novoPedido();
    void transferencia(const devolucao::Condicoes& C);

    double representantePedidoDevolvido() const;
    bool pedidoAbatimentoValido(double Pedido) const;
    // First row of Q_PedidoAgrupado for the returned order: its distribution's order and note (0: none).
    std::pair<double, double> pedidoAgrupado() const;
    double codigoInstrucao(devolucao::CodigoInstrucao Qual) const;
};

extern ui::FormRef<TF_DevolucaoMercadoriaAssistente> F_DevolucaoMercadoriaAssistente;

// A stand-in of the returns screen around the wizard: registers the context, opens the return's
// transaction on Banco, creates the wizard into F_DevolucaoMercadoriaAssistente and runs Mostra on
// it (by default shown modally), then commits when it concluded and rolls everything back
// otherwise (also after an error), on every site the return wrote on (ConfirmaSitios /
// DesfazSitios: a box moved from the master commits in two phases with the local side). Answers
// the concluded flag.
bool ExecutaDevolucaoMercadoria(ContextoDevolucao& Contexto, db::Database& Banco, DialogosDevolucao* Dialogos = nullptr,
                                const std::function<void(TF_DevolucaoMercadoriaAssistente&)>& Mostra = {});

}  // namespace orbek
