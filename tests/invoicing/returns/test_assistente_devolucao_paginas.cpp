// The goods-return wizard's page machine without widgets: the course of each return type as a
// table of clicks (page after each click, steps the form performs), the buttons a page offers at
// the points that matter, the return kind sent and the instruction preselected.
#include "invoicing/returns/assistente_devolucao_paginas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbek::devolucao {
namespace {

// Plays the form: each step ends as after a normal run of its dialog (the update succeeds, a
// payable is entered when Titulo is non-zero).
struct Curso {
    // Passed anew to Transicao at each click, so a test can change a condition halfway through a
    // course.
    Condicoes c;
    EstadoAssistente e;
    // The id the payable dialog hands back; 0 plays a dialog closed without a title.
    double titulo = 0;
    std::vector<Passo> passos;
    bool concluido = false;

    explicit Curso(Condicoes C) : c(C), e(Inicio(C)) {}
    // Transicao changes the state and names the step the form must perform; the matching Apos
    // function then reports the outcome back to the state. Nenhum is not recorded, though it need
    // not mean that nothing happened: SpeedButton14 moves page 6 to page 0 without a step. Steps
    // with no outcome to report, such as DescricaoMotivo or Transferencia, fall to the default and
    // are only recorded.
    void clica(const std::string& Controle) {
        const Passo p = Transicao(e, Controle, c);
        if (p != Passo::Nenhum) passos.push_back(p);
        switch (p) {
        // The update succeeds in each course; failure is tested by calling AposAtualizacao
        // directly.
        case Passo::AtualizaPedido: AposAtualizacao(e, true); break;
        case Passo::InstrucaoAbatimento: AposInstrucaoAbatimento(e); break;
        case Passo::InstrucaoIntegral: AposInstrucaoIntegral(e); break;
        case Passo::BaixaTitulo: AposBaixaTitulo(e); break;
        case Passo::TituloReceber: AposTituloReceber(e); break;
        case Passo::NovoPedido: AposNovoPedido(e); break;
        case Passo::TituloPagar:
            // The payable is the one step with a call on both sides of its dialog: the state is
            // prepared first, then told the id that came back.
            AntesTituloPagar(e);
            AposTituloPagar(e, titulo);
            break;
        case Passo::Conclui:
        case Passo::ConcluiFinal: concluido = true; break;
        default: break;
        }
    }
};

// The defaults let a course run through: a non-zero reason opens the way out of page 6, and a
// valid order 321 does the same on page 10 for type 8. Tests that need a refusal or another branch
// change the result.
Condicoes condicoes(int Tipo, int Extensao = 0, bool QuebraPeso = false) {
    Condicoes c;
    c.Tipo = Tipo;
    c.Extensao = Extensao;
    c.QuebraPeso = QuebraPeso;
    c.Motivo = 5;
    c.PedidoAbatimento = 321;
    c.PedidoAbatimentoValido = true;
    return c;
}

// cliques and paginas run in parallel, one page per click. passos is usually shorter, since clicks
// that yield Nenhum leave no entry.
struct CasoCurso {
    const char* nome;
    Condicoes c;
    double titulo;
    std::vector<std::string> cliques;
    std::vector<int> paginas;  // page after each click
    std::vector<Passo> passos;
    bool concluido;
};

TEST(AssistenteDevolucaoPaginas, OCursoDeCadaTipo) {
    using P = Passo;
    // The two type 4 cases differ only in the operation category: "B" concludes from page 0, "N"
    // goes on to the instruction on page 1 and the receivable on page 7.
    Condicoes tipo4B = condicoes(4);
    tipo4B.OperacaoCategoria = "B";
    Condicoes tipo4 = condicoes(4);
    tipo4.OperacaoCategoria = "N";
    // With Escolha 1, SpeedButton42 on page 11 opens the payable and the next click concludes
    // there; with the default it leads to the instruction on page 1.
    Condicoes tipo1Pagar = condicoes(1, 1);
    tipo1Pagar.Escolha = 1;
    // Some clicks are there to be ignored. In type 7 the first SpeedButton2 comes before the
    // update, so the page stays 0 and no step is recorded; after the update the same button opens
    // the payable, and its last click concludes. In type 2 the opening clicks on SpeedButton11 and
    // SpeedButton8 do nothing, and SpeedButton8 concludes only once SpeedButton4 has made the
    // instruction.
    const std::vector<CasoCurso> casos = {
        {"0: motivo, atualização, instrução de abatimento, conclui", condicoes(0), 0,
         {"CurrencyEdit1Exit", "SpeedButton14", "B_GerarPedido", "SpeedButton2", "B_Instrucao", "SpeedButton3"},
         {6, 0, 0, 1, 1, 1},
         {P::DescricaoMotivo, P::AtualizaPedido, P::InstrucaoAbatimento, P::Conclui}, true},
        {"1: atualização, pedido, transferência, escolha, instrução", condicoes(1, 1), 0,
         {"CurrencyEdit1Exit", "SpeedButton14", "B_GerarPedido", "SpeedButton2", "b_Pedido", "SpeedButton15",
          "SpeedButton22", "SpeedButton23", "SpeedButton42", "B_Instrucao", "SpeedButton3"},
         {6, 0, 0, 4, 4, 8, 8, 11, 1, 1, 1},
         {P::DescricaoMotivo, P::AtualizaPedido, P::NovoPedido, P::Transferencia, P::InstrucaoAbatimento, P::Conclui}, true},
        {"1: ... escolha título a pagar, depois concluir", tipo1Pagar, 9001,
         {"CurrencyEdit1Exit", "SpeedButton14", "B_GerarPedido", "SpeedButton2", "b_Pedido", "SpeedButton15",
          "SpeedButton22", "SpeedButton23", "SpeedButton42", "SpeedButton42"},
         {6, 0, 0, 4, 4, 8, 8, 11, 11, 11},
         {P::DescricaoMotivo, P::AtualizaPedido, P::NovoPedido, P::Transferencia, P::TituloPagar, P::ConcluiFinal}, true},
        {"2: abre na página 5 e conclui sem tocar o pedido", condicoes(2), 0,
         {"SpeedButton11", "SpeedButton8", "SpeedButton4", "SpeedButton8"},
         {5, 5, 5, 5},
         {P::InstrucaoAbatimento, P::Conclui}, true},
        {"3: motivo, atualização, instrução, conclui", condicoes(3), 0,
         {"CurrencyEdit1Exit", "SpeedButton14", "B_GerarPedido", "SpeedButton2", "B_Instrucao", "SpeedButton3"},
         {6, 0, 0, 1, 1, 1},
         {P::DescricaoMotivo, P::AtualizaPedido, P::InstrucaoAbatimento, P::Conclui}, true},
        {"4 com categoria de operação B conclui da página 0", tipo4B, 0,
         {"CurrencyEdit1Exit", "SpeedButton14", "B_GerarPedido", "SpeedButton2"},
         {6, 0, 0, 0},
         {P::DescricaoMotivo, P::AtualizaPedido, P::Conclui}, true},
        {"4 com outra categoria: instrução e título a receber", tipo4, 0,
         {"CurrencyEdit1Exit", "SpeedButton14", "B_GerarPedido", "SpeedButton2", "SpeedButton3", "B_Instrucao",
          "SpeedButton3", "SpeedButton18", "SpeedButton20", "SpeedButton18"},
         {6, 0, 0, 1, 1, 1, 7, 7, 7, 7},
         {P::DescricaoMotivo, P::AtualizaPedido, P::InstrucaoAbatimento, P::TituloReceber, P::Conclui}, true},
        {"5 só pode cancelar", condicoes(5), 0,
         {"CurrencyEdit1Exit", "SpeedButton14", "SpeedButton13"},
         {6, 6, 6},
         {P::DescricaoMotivo, P::CancelaSemPergunta}, false},
        {"6: atualização, instrução ou título a pagar", condicoes(6), 0,
         {"CurrencyEdit1Exit", "SpeedButton14", "B_GerarPedido", "SpeedButton2", "SpeedButton33", "SpeedButton37",
          "SpeedButton34"},
         {6, 0, 0, 9, 9, 9, 9},
         {P::DescricaoMotivo, P::AtualizaPedido, P::InstrucaoAbatimento, P::Conclui}, true},
        {"7: título a pagar, depois concluir", condicoes(7), 4242,
         {"CurrencyEdit1Exit", "SpeedButton14", "SpeedButton2", "B_GerarPedido", "SpeedButton2", "SpeedButton2"},
         {6, 0, 0, 0, 0, 0},
         {P::DescricaoMotivo, P::AtualizaPedido, P::TituloPagar, P::Conclui}, true},
        {"8: pedido de abatimento primeiro", condicoes(8), 0,
         {"CurrencyEdit1Exit", "SpeedButton14", "SpeedButton39", "CurrencyEdit2Exit", "SpeedButton39", "B_GerarPedido",
          "SpeedButton2", "SpeedButton8", "SpeedButton4", "SpeedButton8"},
         {6, 10, 10, 10, 0, 0, 5, 5, 5, 5},
         {P::DescricaoMotivo, P::AtualizaPedido, P::InstrucaoAbatimento, P::Conclui}, true},
    };
    for (const CasoCurso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Curso curso(caso.c);
        curso.titulo = caso.titulo;
        std::vector<int> paginas;
        for (const std::string& clique : caso.cliques) {
            curso.clica(clique);
            // clica has already applied the step's outcome, so this is the page the user would see
            // once the dialog has closed.
            paginas.push_back(curso.e.Pagina);
        }
        EXPECT_EQ(paginas, caso.paginas);
        EXPECT_EQ(curso.passos, caso.passos);
        EXPECT_EQ(curso.concluido, caso.concluido);
    }
}

// SpeedButton8 already reads as conclude on opening but stays disabled until the instruction is
// made. Type 2 has no return kind, hence the empty tipo_devolucao.
TEST(AssistenteDevolucaoPaginas, TipoDoisAbreNaPaginaCincoSemVoltar) {
    EstadoAssistente e = Inicio(condicoes(2));
    EXPECT_EQ(e.Pagina, 5);
    EXPECT_FALSE(e["SpeedButton11"].Enabled);
    EXPECT_EQ(e["SpeedButton11"].Caption, kVoltar);
    EXPECT_EQ(e["SpeedButton8"].Caption, kConcluir);
    EXPECT_FALSE(e["SpeedButton8"].Enabled);
    EXPECT_EQ(e.tipo_devolucao, "");
}

// Leaving the field with reason 0 asks for the message instead of the description. The click on
// SpeedButton14 is then refused by Transicao itself, which does not rely on the widget being
// disabled.
TEST(AssistenteDevolucaoPaginas, OMotivoZeroPedeOMotivoENaoAvanca) {
    Condicoes c = condicoes(0);
    c.Motivo = 0;
    EstadoAssistente e = Inicio(c);
    EXPECT_EQ(Transicao(e, "CurrencyEdit1Exit", c), Passo::MensagemMotivo);
    EXPECT_FALSE(e["SpeedButton14"].Enabled);
    EXPECT_EQ(Transicao(e, "SpeedButton14", c), Passo::Nenhum);
    EXPECT_EQ(e.Pagina, 6);
}

TEST(AssistenteDevolucaoPaginas, UmPedidoDeAbatimentoInvalidoMantemAvancarDesabilitado) {
    Condicoes c = condicoes(8);
    Curso curso(c);
    curso.clica("CurrencyEdit1Exit");
    curso.clica("SpeedButton14");
    // Changed on curso.c because Curso keeps its own copy; the local c no longer has any effect.
    curso.c.PedidoAbatimentoValido = false;
    curso.clica("CurrencyEdit2Exit");
    EXPECT_FALSE(curso.e["SpeedButton39"].Enabled);
    // The order number in the conditions is still 321, but the state takes it over only when it is
    // valid.
    EXPECT_EQ(curso.e.sequencial_pedido_abatimento, 0);
    curso.clica("SpeedButton39");
    EXPECT_EQ(curso.e.Pagina, 10);
    curso.c.PedidoAbatimentoValido = true;
    curso.clica("CurrencyEdit2Exit");
    EXPECT_EQ(curso.e.sequencial_pedido_abatimento, 321);
    EXPECT_TRUE(curso.e["SpeedButton39"].Enabled);
}

TEST(AssistenteDevolucaoPaginas, DepoisDoSucessoAAtualizacaoNaoSeRepete) {
    // Type 6: update, then the payable dialog closed without a title, back to page 0.
    Curso curso(condicoes(6));
    // The clicks lead from page 6 to 0, run the update, move to 9 and open the payable. titulo is
    // still 0, so no title results and the way back remains open.
    for (const char* b : {"CurrencyEdit1Exit", "SpeedButton14", "B_GerarPedido", "SpeedButton2", "SpeedButton37"})
        curso.clica(b);
    EXPECT_FALSE(curso.e["B_GerarPedido"].Enabled);
    curso.clica("SpeedButton35");
    EXPECT_EQ(curso.e.Pagina, 0);
    // Page 0 is showing again, yet the update button stays off, so the order cannot be updated a
    // second time.
    EXPECT_EQ(Transicao(curso.e, "B_GerarPedido", curso.c), Passo::Nenhum);
    // A failed update leaves it offered again, with "< &Voltar" and without "&Avançar >".
    EstadoAssistente e = Inicio(condicoes(0));
    // Set by hand because a type 0 state starts on page 6, while the update belongs to page 0.
    e.Pagina = 0;
    AposAtualizacao(e, false);
    EXPECT_TRUE(e["B_GerarPedido"].Enabled);
    EXPECT_TRUE(e["SpeedButton1"].Enabled);
    EXPECT_FALSE(e["SpeedButton2"].Enabled);
    EXPECT_FALSE(e.atualiza_item);
    // The same state is retried after the failure. Success turns the three buttons round: update
    // and back go off, advance comes on.
    AposAtualizacao(e, true);
    EXPECT_FALSE(e["B_GerarPedido"].Enabled);
    EXPECT_FALSE(e["SpeedButton1"].Enabled);
    EXPECT_TRUE(e["SpeedButton2"].Enabled);
}

TEST(AssistenteDevolucaoPaginas, OTituloAPagarNaoEntradoOfereceOsBotoesDeNovo) {
    Curso curso(condicoes(7));
    // The last click opens the payable and gets 0 back, so SpeedButton2 must remain an advance
    // button that can open it again.
    for (const char* b : {"CurrencyEdit1Exit", "SpeedButton14", "B_GerarPedido", "SpeedButton2"}) curso.clica(b);
    EXPECT_EQ(curso.e["SpeedButton2"].Caption, "&Avançar");
    EXPECT_TRUE(curso.e["SpeedButton2"].Enabled);
    EXPECT_TRUE(curso.e["SpeedButton25"].Enabled);
    EXPECT_EQ(curso.e.gerou_titulo, 0);
    // With an id returned, the same button turns into conclude, and cancel and back are shut off
    // because a payable now exists.
    curso.titulo = 55;
    curso.clica("SpeedButton2");
    EXPECT_EQ(curso.e["SpeedButton2"].Caption, kConcluir);
    EXPECT_FALSE(curso.e["SpeedButton25"].Enabled);
    EXPECT_FALSE(curso.e["SpeedButton1"].Enabled);
    EXPECT_EQ(curso.e.gerou_titulo, 55);
}

TEST(AssistenteDevolucaoPaginas, ExportacaoManualSoComMetodoE) {
    // Both runs make the same clicks, and the checks compare with metodo itself. Without MetodoE
    // the manual export button is hidden and its click records no TransferenciaManual.
    for (bool metodo : {false, true}) {
        Condicoes c = condicoes(1, 1);
        c.MetodoE = metodo;
        Curso curso(c);
        for (const char* b : {"CurrencyEdit1Exit", "SpeedButton14", "B_GerarPedido", "SpeedButton2", "b_Pedido",
                              "SpeedButton15", "b_ExpManual"})
            curso.clica(b);
        EXPECT_EQ(curso.e.Pagina, 8);
        EXPECT_EQ(curso.e["b_ExpManual"].Visible, metodo);
        // The empty check comes first because back() on an empty vector is undefined.
        EXPECT_EQ(!curso.passos.empty() && curso.passos.back() == Passo::TransferenciaManual, metodo);
    }
}

TEST(AssistenteDevolucaoPaginas, TipoDeDevolucaoEInstrucaoPreselecionada) {
    struct Caso {
        int tipo, extensao;
        bool quebra;
        std::string tipoDevolucao;
        CodigoInstrucao abatimento, integral;
    };
    using CI = CodigoInstrucao;
    // Weight loss turns the kind into "Q" for types 0, 1 and 4. It changes the preselected
    // abatement instruction only for type 0: Parcial becomes ClassificacaoSemEnvio, while the
    // integral one stays Parcial. For types 0 and 1 without weight loss, extension 1 gives
    // Integral; type 0 with extension 0 gives Parcial.
    const std::vector<Caso> casos = {
        {0, 0, false, "D", CI::Parcial, CI::Parcial},
        {0, 1, false, "D", CI::Integral, CI::Integral},
        {0, 0, true, "Q", CI::ClassificacaoSemEnvio, CI::Parcial},
        {1, 1, false, "R", CI::Integral, CI::Integral},
        {1, 0, true, "Q", CI::Parcial, CI::Parcial},
        {2, 0, false, "", CI::Nenhum, CI::Nenhum},
        {3, 0, false, "B", CI::Bonificacao, CI::Nenhum},
        {4, 0, true, "Q", CI::Bonificacao, CI::Nenhum},
        {5, 0, false, "", CI::Nenhum, CI::Nenhum},
        {6, 0, false, "D", CI::ClassificacaoSemEnvio, CI::Nenhum},
        {7, 0, false, "D", CI::Nenhum, CI::Nenhum},
        {8, 0, false, "O", CI::OutraVendaSemEnvio, CI::Nenhum},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        // The kind depends on type and weight loss alone; the extension matters only for the
        // instructions below.
        EXPECT_EQ(TipoDevolucao(k.tipo, k.quebra), k.tipoDevolucao);
        const Condicoes c = condicoes(k.tipo, k.extensao, k.quebra);
        EXPECT_EQ(InstrucaoAbatimento(c), k.abatimento);
        EXPECT_EQ(InstrucaoIntegral(c), k.integral);
    }
}

TEST(AssistenteDevolucaoPaginas, OsCancelarPerguntamMenosODaPaginaDoMotivo) {
    Curso curso(condicoes(1, 1));
    // Transicao is called directly to see the returned step. Cancelling leaves the state usable,
    // so the clicks below still go on from page 6 to page 0, where SpeedButton25 is the cancel
    // button.
    EXPECT_EQ(Transicao(curso.e, "SpeedButton13", curso.c), Passo::CancelaSemPergunta);
    for (const char* b : {"CurrencyEdit1Exit", "SpeedButton14"}) curso.clica(b);
    EXPECT_EQ(Transicao(curso.e, "SpeedButton25", curso.c), Passo::Cancela);
    // A cancel button of another page does nothing here.
    EXPECT_EQ(Transicao(curso.e, "SpeedButton26", curso.c), Passo::Nenhum);
}

}  // namespace
}  // namespace orbek::devolucao
