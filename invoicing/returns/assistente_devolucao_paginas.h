#pragma once
// The page machine of the goods-return wizard as data, free of widgets: the twelve pages with
// their buttons (names, captions, enabled and visible), the transition table (page, control,
// return type, extent, state -> page, button changes, and the step the form then performs) and
// the button changes after each step. The form (TF_DevolucaoMercadoriaAssistente) builds its
// buttons under these names, performs the steps and applies the state after every call.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orbek::devolucao {

// Captions of the bottom bars.
inline constexpr const char* kCancelar = "&Cancelar";
inline constexpr const char* kVoltar = "< &Voltar";
inline constexpr const char* kAvancar = "&Avançar >";
inline constexpr const char* kConcluir = "&Concluir";

// A step the form performs after a transition (reads the database or opens a dialog).
enum class Passo {
    Nenhum,
    Conclui,               // v_Concluido := true, close
    ConcluiFinal,          // the same, then v_AssistenteAberto := 0 (page 11)
    Cancela,               // ask, then give every work item back, v_Concluido := false, close
    CancelaSemPergunta,    // the reason page's "&Cancelar": the same without asking
    MensagemMotivo,        // "É necessário informar o motivo da Devolução! ", focus back on the edit
    DescricaoMotivo,       // Label16 := the reason's description
    PesquisaMotivo,        // lookup of the reasons
    RegistroMotivos,       // the reasons register
    PesquisaAbatimento,    // lookup of the abatement order
    AtualizaPedido,        // ask, then write the return into the returned order
    InstrucaoAbatimento,   // instruction dialog, abatement variant
    InstrucaoIntegral,     // instruction dialog, full-return variant
    BaixaTitulo,           // settlement dialog
    TituloReceber,         // a new receivable title
    TituloPagar,           // a new payable for the discount, linked to the return
    NovoPedido,            // the re-invoicing order
    Transferencia,         // the box transfer
    TransferenciaManual,   // the manual shipped quantities
};

struct Botao {
    int Pagina = 0;
    std::string Caption;
    bool Enabled = true;
    bool Visible = true;
};

// What the transitions read besides the state: the return (type T, extent I, weight loss) and
// what the form found out for the control at hand.
struct Condicoes {
    int Tipo = 0;            // 0..8
    int Extensao = 0;        // 0 "Parcial", 1 "Integral"
    bool QuebraPeso = false;
    double Motivo = 0;                  // CurrencyEdit1
    double PedidoAbatimento = 0;        // CurrencyEdit2
    bool PedidoAbatimentoValido = false;  // Q_ValidaPedido found CurrencyEdit2's order
    std::string OperacaoCategoria;      // of the returned order's category (type 4 on page 0)
    int Escolha = 0;                    // cxRadioGroup1: 0 "Instrução", 1 "Título a Pagar"
    bool MetodoE = false;               // CALCULO_FATURAMENTO of the configuration is "METODO_E"
};

// The whole state of the wizard.
struct EstadoAssistente {
    int Pagina = 6;
    std::map<std::string, Botao> Botoes;
    bool atualiza_item = false;
    double sequencial_pedido_abatimento = 0;
    double gerou_titulo = 0;
    bool titulo_devolucao = false;
    std::string tipo_devolucao;
    double pedido = 0;

    Botao& operator[](const std::string& Nome);
    const Botao& operator[](const std::string& Nome) const;
    // Enabled and on the current page (a click can only reach such a button).
    bool Ativo(const std::string& Nome) const;
};

// The buttons of every page as designed, all enabled and visible.
EstadoAssistente EstadoInicial();
// FormShow: the first page by the return type.
EstadoAssistente Inicio(const Condicoes& C);

// The one-letter return kind sent to the database: "Q" with weight loss, else by type ("" for 2
// and 5, which never write the order).
std::string TipoDevolucao(int Tipo, bool QuebraPeso);

// A click on a control (a button, "CurrencyEdit1Exit", "CurrencyEdit2Exit", "F3CurrencyEdit1",
// "F3CurrencyEdit2"): the state moves as the table says and the step to perform is returned. A
// disabled button or one of another page does nothing.
Passo Transicao(EstadoAssistente& E, const std::string& Controle, const Condicoes& C);

// The button changes after each step, also when the step's dialog raised an error.
void AposAtualizacao(EstadoAssistente& E, bool Sucesso);
void AposInstrucaoAbatimento(EstadoAssistente& E);
void AposInstrucaoIntegral(EstadoAssistente& E);
void AposBaixaTitulo(EstadoAssistente& E);
void AposTituloReceber(EstadoAssistente& E);
void AposNovoPedido(EstadoAssistente& E);
// Page 9 disables "&Instrução" before the payable dialog opens.
void AntesTituloPagar(EstadoAssistente& E);
void AposTituloPagar(EstadoAssistente& E, double SequencialTituloPagar);

// Which of the company's instruction codes the instruction dialog preselects.
enum class CodigoInstrucao {
    Nenhum,
    Parcial,                 // codigo_instrucao_parcial
    Integral,                // codigo_instrucao_integral
    Bonificacao,             // CODIGO_BONIFICACAO
    ClassificacaoSemEnvio,   // CLASSIFICACAO_SEM_ENVIO
    OutraVendaSemEnvio,      // devolucao_outra_venda_s_envio
};
CodigoInstrucao InstrucaoAbatimento(const Condicoes& C);
CodigoInstrucao InstrucaoIntegral(const Condicoes& C);

// One row of the transition table, for listing and documentation.
struct Transicao_ {
    int Pagina;
    std::string Controle;
    std::function<bool(const EstadoAssistente&, const Condicoes&)> Condicao;
    std::function<void(EstadoAssistente&, const Condicoes&)> Efeito;
    Passo Passo_;
};
const std::vector<Transicao_>& TabelaTransicoes();

}  // namespace orbek::devolucao
