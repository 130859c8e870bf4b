/*
 * Models a goods-return wizard as plain state: a current page and a set of named controls, each
 * with its page, caption and enabled flag. Inicio sets the starting page, and Transicao then looks
 * up each event in a table of rules, changes the state and returns the step to be carried out. The
 * work behind a step is not done here; the Apos functions take its outcome and lock or unlock
 * buttons to match. The table, the initial state and those functions are tied together by control
 * names, so a rename has to be made in all of them.
 */
#include "invoicing/returns/assistente_devolucao_paginas.h"

#include <stdexcept>

namespace orbek::devolucao {

Botao& EstadoAssistente::operator[](const std::string& Nome) {
    // const is added only to reach the overload below, which does the lookup. The object itself is
    // not const here, so writing through the result is allowed.
    return const_cast<Botao&>(static_cast<const EstadoAssistente&>(*this)[Nome]);
}

const Botao& EstadoAssistente::operator[](const std::string& Nome) const {
    auto it = Botoes.find(Nome);
    // An unknown name throws instead of quietly adding an empty button, so a misspelt name in a
    // rule shows up the first time the rule runs.
    if (it == Botoes.end()) throw std::logic_error("botão do assistente desconhecido: " + Nome);
    return it->second;
}

// Unlike the index operator, an unknown name simply gives false. An enabled button of page 4 is
// not active while page 6 is shown, which is why stale flags on other pages do no harm to the
// dispatch.
bool EstadoAssistente::Ativo(const std::string& Nome) const {
    auto it = Botoes.find(Nome);
    return it != Botoes.end() && it->second.Enabled && it->second.Visible && it->second.Pagina == Pagina;
}

// Puts each control on its page, 0 to 11. Names used by the rules have to be listed here: Ativo
// answers false for a missing one and the index operator throws. The starting page is not chosen
// here but in Inicio.
EstadoAssistente EstadoInicial() {
    EstadoAssistente e;
    auto b = [&e](const char* Nome, int Pagina, const char* Caption) { e.Botoes[Nome] = Botao{Pagina, Caption}; };
    b("B_GerarPedido", 0, "&Atualiza Pedido Devolvido");
    b("SpeedButton25", 0, kCancelar);
    b("SpeedButton1", 0, kVoltar);
    b("SpeedButton2", 0, kAvancar);
    b("B_Instrucao", 1, "&Instrução");
    b("SpeedButton26", 1, kCancelar);
    b("SpeedButton5", 1, kVoltar);
    b("SpeedButton3", 1, kConcluir);
    b("SpeedButton6", 2, "&Instrução");
    b("SpeedButton28", 2, kCancelar);
    b("SpeedButton9", 2, kVoltar);
    b("SpeedButton7", 2, kAvancar);
    b("B_BaixaTitulo", 3, "&Baixa Título");
    b("SpeedButton29", 3, kCancelar);
    b("SpeedButton12", 3, kVoltar);
    b("SpeedButton10", 3, kConcluir);
    b("b_Pedido", 4, "&Gerar Pedido");
    b("SpeedButton27", 4, kCancelar);
    b("SpeedButton16", 4, kVoltar);
    b("SpeedButton15", 4, kAvancar);
    b("SpeedButton4", 5, "&Instrução");
    b("SpeedButton30", 5, kCancelar);
    b("SpeedButton11", 5, kVoltar);
    b("SpeedButton8", 5, kConcluir);
    b("SpeedButton17", 6, "...");
    b("SpeedButton21", 6, "Motivos");
    b("SpeedButton13", 6, kCancelar);
    b("SpeedButton14", 6, "&Avançar>");
    b("SpeedButton20", 7, "&Título a Receber");
    b("SpeedButton31", 7, kCancelar);
    b("SpeedButton19", 7, kVoltar);
    b("SpeedButton18", 7, kConcluir);
    b("SpeedButton22", 8, "Exportação dos Produtos Expedidos");
    b("b_ExpManual", 8, "Exportação dos Produtos - Manual");
    b("SpeedButton32", 8, kCancelar);
    b("SpeedButton24", 8, kVoltar);
    b("SpeedButton23", 8, kAvancar);
    b("SpeedButton33", 9, "&Instrução");
    b("SpeedButton37", 9, "&Título Pagar");
    b("SpeedButton36", 9, kCancelar);
    b("SpeedButton35", 9, kVoltar);
    b("SpeedButton34", 9, kConcluir);
    b("SpeedButton38", 10, "...");
    b("SpeedButton41", 10, kCancelar);
    b("SpeedButton40", 10, kVoltar);
    b("SpeedButton39", 10, kAvancar);
    b("SpeedButton44", 11, kCancelar);
    b("SpeedButton43", 11, kVoltar);
    b("SpeedButton42", 11, kAvancar);
    // The edits of pages 6 and 10 take part as controls of their page.
    b("CurrencyEdit1", 6, "");
    b("CurrencyEdit2", 10, "");
    return e;
}

EstadoAssistente Inicio(const Condicoes& C) {
    EstadoAssistente e = EstadoInicial();
    e.sequencial_pedido_abatimento = 0;
    e.atualiza_item = false;
    // Type 2 skips the reason and starts on page 5, the instruction, with no way back and
    // finishing locked until AposInstrucaoAbatimento. The other types start on page 6, where
    // advancing is locked until a reason is entered.
    if (C.Tipo == 2) {
        e.Pagina = 5;
        e["SpeedButton11"].Enabled = false;
        e["SpeedButton8"].Caption = kConcluir;
        e["SpeedButton8"].Enabled = false;
    } else {
        e.Pagina = 6;
        e["SpeedButton14"].Enabled = false;
    }
    e["SpeedButton1"].Enabled = false;
    return e;
}

std::string TipoDevolucao(int Tipo, bool QuebraPeso) {
    // The weight flag goes before the type: type 1 gives "R", but "Q" with the flag set. Types
    // without a case, such as 2, give an empty string.
    if (QuebraPeso) return "Q";
    switch (Tipo) {
    case 0: case 6: case 7: return "D";
    case 1: return "R";
    case 3: case 4: return "B";
    case 8: return "O";
    default: return "";
    }
}

namespace {

using Cond = std::function<bool(const EstadoAssistente&, const Condicoes&)>;
using Efeito = std::function<void(EstadoAssistente&, const Condicoes&)>;

bool Sempre(const EstadoAssistente&, const Condicoes&) { return true; }
Cond TipoEm(std::vector<int> Tipos) {
    // The list is captured by value because the returned function lives on in the table long after
    // the parameter is gone.
    return [Tipos](const EstadoAssistente&, const Condicoes& c) {
        for (int t : Tipos)
            if (c.Tipo == t) return true;
        return false;
    };
}
Cond TipoExt(int Tipo, int Extensao) {
    return [=](const EstadoAssistente&, const Condicoes& c) { return c.Tipo == Tipo && c.Extensao == Extensao; };
}
Cond Caption(const char* Botao, bool Igual, const char* Texto) {
    // Igual chooses between "caption is" and "caption is not", so one helper builds both halves of
    // a pair of rules. Captions thus act as state: the same button finishes or moves on depending
    // on its text. Both names are captured as pointers and have to outlive the table, as literals
    // do.
    return [=](const EstadoAssistente& e, const Condicoes&) { return (e[Botao].Caption == Texto) == Igual; };
}

// A change of buttons: name, enabled ("+" enable, "-" disable), and optionally a caption.
struct Mudanca {
    const char* Botao;
    int Enabled;  // 1 enable, 0 disable, -1 leave
    const char* Caption = nullptr;
};
// Builds an effect that goes to a page and then applies the changes in order; a negative page
// stays on the current one. Changes may name buttons of any page, which lets a rule prepare the
// page it leads to. A null caption leaves the text alone.
Efeito Vai(int Pagina, std::vector<Mudanca> Mudancas = {}) {
    return [=](EstadoAssistente& e, const Condicoes&) {
        if (Pagina >= 0) e.Pagina = Pagina;
        for (const Mudanca& m : Mudancas) {
            Botao& b = e[m.Botao];
            if (m.Enabled >= 0) b.Enabled = m.Enabled == 1;
            if (m.Caption) b.Caption = m.Caption;
        }
    };
}
// Changes nothing; used by rules that exist only for the step they return.
const Efeito Fica = Vai(-1);

// Builds the rules in the order in which they are searched, and the first match wins. Rules for
// the same page and control therefore need conditions that exclude each other, or have to stand in
// the right order.
std::vector<Transicao_> monta() {
    std::vector<Transicao_> t;
    auto linha = [&t](int Pagina, const char* Controle, Cond C, Efeito E, Passo P = Passo::Nenhum) {
        t.push_back(Transicao_{Pagina, Controle, std::move(C), std::move(E), P});
    };
    // Page 6: the reason.
    linha(6, "CurrencyEdit1Exit", [](auto&, const Condicoes& c) { return c.Motivo != 0; },
          Vai(-1, {{"SpeedButton14", 1}}), Passo::DescricaoMotivo);
    linha(6, "CurrencyEdit1Exit", [](auto&, const Condicoes& c) { return c.Motivo == 0; }, Fica, Passo::MensagemMotivo);
    linha(6, "F3CurrencyEdit1", Sempre, Fica, Passo::PesquisaMotivo);
    linha(6, "SpeedButton17", Sempre, Fica, Passo::PesquisaMotivo);
    linha(6, "SpeedButton21", Sempre, Fica, Passo::RegistroMotivos);
    // Page 0 is entered with going back open and advancing locked; AposAtualizacao reverses that
    // once the order has been updated. Type 8 passes through page 10 first, and a type in neither
    // rule stays where it is.
    linha(6, "SpeedButton14", TipoEm({0, 1, 3, 4, 6, 7}), Vai(0, {{"SpeedButton1", 1}, {"SpeedButton2", 0}}));
    linha(6, "SpeedButton14", TipoEm({8}), Vai(10, {{"SpeedButton39", 0}, {"SpeedButton40", 1}, {"SpeedButton41", 1}}));
    linha(6, "SpeedButton13", Sempre, Fica, Passo::CancelaSemPergunta);
    // Page 10: the abatement order.
    linha(10, "F3CurrencyEdit2", Sempre, Fica, Passo::PesquisaAbatimento);
    linha(10, "SpeedButton38", Sempre, Fica, Passo::PesquisaAbatimento);
    // Written out because the effect has to copy the order number, which Vai cannot do. Zero or a
    // negative number matches neither this rule nor the next, so leaving the edit empty changes
    // nothing.
    linha(10, "CurrencyEdit2Exit",
          [](auto&, const Condicoes& c) { return c.PedidoAbatimento > 0 && c.PedidoAbatimentoValido; },
          [](EstadoAssistente& e, const Condicoes& c) {
              e.sequencial_pedido_abatimento = c.PedidoAbatimento;
              e["SpeedButton39"].Enabled = true;
          });
    linha(10, "CurrencyEdit2Exit",
          [](auto&, const Condicoes& c) { return c.PedidoAbatimento > 0 && !c.PedidoAbatimentoValido; },
          Vai(-1, {{"SpeedButton39", 0}}));
    linha(10, "SpeedButton39", Sempre, Vai(0, {{"SpeedButton1", 1}, {"SpeedButton2", 0}}));
    linha(10, "SpeedButton40", Sempre, Vai(6));
    // Page 0: the update of the returned order.
    linha(0, "B_GerarPedido", Sempre, Fica, Passo::AtualizaPedido);
    linha(0, "SpeedButton1", Sempre, Vai(6));
    // The type decides the way on from page 0, and each rule sets the caption and locks of the
    // page it opens.
    linha(0, "SpeedButton2", TipoEm({0, 3}), Vai(1, {{"SpeedButton5", 1}, {"SpeedButton3", 0, kConcluir}}));
    linha(0, "SpeedButton2", TipoEm({1}), Vai(4, {{"SpeedButton16", 1}, {"SpeedButton15", 0, kAvancar}}));
    linha(0, "SpeedButton2", TipoEm({6}), Vai(9, {{"SpeedButton33", 1}, {"SpeedButton37", 1}}));
    linha(0, "SpeedButton2", [](auto&, const Condicoes& c) { return c.Tipo == 4 && c.OperacaoCategoria == "B"; }, Fica,
          Passo::Conclui);
    // The caption given here steers page 1: with kAvancar its button leads on to page 7 for a
    // receivable title, while with kConcluir, as for types 0 and 3, it finishes.
    linha(0, "SpeedButton2", [](auto&, const Condicoes& c) { return c.Tipo == 4 && c.OperacaoCategoria != "B"; },
          Vai(1, {{"SpeedButton5", 1}, {"SpeedButton3", 0, kAvancar}}));
    // Type 7 uses the same button twice. The first click asks for the payable title; if one is
    // created, AposTituloPagar changes the caption to kConcluir, and the next click meets the rule
    // below and finishes.
    linha(0, "SpeedButton2", [](const EstadoAssistente& e, const Condicoes& c) {
        return c.Tipo == 7 && e["SpeedButton2"].Caption != kConcluir;
    }, Fica, Passo::TituloPagar);
    linha(0, "SpeedButton2", [](const EstadoAssistente& e, const Condicoes& c) {
        return c.Tipo == 7 && e["SpeedButton2"].Caption == kConcluir;
    }, Fica, Passo::Conclui);
    linha(0, "SpeedButton2", TipoEm({8}), Vai(5, {{"SpeedButton11", 1}, {"SpeedButton8", 0, kConcluir}}));
    // Page 1: instruction granting an abatement.
    linha(1, "B_Instrucao", Sempre, Fica, Passo::InstrucaoAbatimento);
    linha(1, "SpeedButton3", Caption("SpeedButton3", true, kConcluir), Fica, Passo::Conclui);
    linha(1, "SpeedButton3", Caption("SpeedButton3", false, kConcluir), Vai(7, {{"SpeedButton18", 0}}));
    // Back from pages 1, 5 and 9.
    for (auto [pagina, botao] : {std::pair{1, "SpeedButton5"}, std::pair{5, "SpeedButton11"}, std::pair{9, "SpeedButton35"}}) {
        linha(pagina, botao, TipoEm({1}), Vai(11));
        linha(pagina, botao, TipoEm({0, 3, 4, 6, 7, 8}), Vai(0));
    }
    // Page 5: any instruction.
    linha(5, "SpeedButton4", Sempre, Fica, Passo::InstrucaoAbatimento);
    linha(5, "SpeedButton8", Caption("SpeedButton8", true, kConcluir), Fica, Passo::Conclui);
    linha(5, "SpeedButton8", Caption("SpeedButton8", false, kConcluir), Vai(4, {{"SpeedButton16", 1}, {"SpeedButton15", 0}}));
    // Page 7: a receivable title.
    linha(7, "SpeedButton20", Sempre, Fica, Passo::TituloReceber);
    linha(7, "SpeedButton18", Sempre, Fica, Passo::Conclui);
    linha(7, "SpeedButton19", Sempre, Vai(1, {{"SpeedButton5", 1}, {"SpeedButton3", 0}}));
    // Page 4: the new order.
    linha(4, "b_Pedido", Sempre, Fica, Passo::NovoPedido);
    // Needs its own effect because Vai does not touch Visible. Since Ativo also asks for Visible,
    // hiding the button blocks its event as well.
    linha(4, "SpeedButton15", Sempre, [](EstadoAssistente& e, const Condicoes& c) {
        e.Pagina = 8;
        e["b_ExpManual"].Visible = c.MetodoE;
    });
    linha(4, "SpeedButton16", TipoEm({1}), Vai(0));
    // Page 8: the transfers.
    linha(8, "SpeedButton22", Sempre, Fica, Passo::Transferencia);
    linha(8, "b_ExpManual", Sempre, Fica, Passo::TransferenciaManual);
    // After the transfers, type 1 goes on to choose between instruction and payable title, type 0
    // with extension 1 to the full-return instruction, and type 7 to the instruction on page 1.
    linha(8, "SpeedButton23", TipoEm({1}), Vai(11, {{"SpeedButton42", 1}, {"SpeedButton43", 1}, {"SpeedButton44", 1}}));
    linha(8, "SpeedButton23", TipoExt(0, 1), Vai(2, {{"SpeedButton9", 1}, {"SpeedButton7", 0}}));
    linha(8, "SpeedButton23", TipoEm({7}), Vai(1, {{"SpeedButton5", 1}, {"SpeedButton3", 0, kConcluir}}));
    // Page 4 comes back as AposNovoPedido left it: going back is locked and advancing is open.
    linha(8, "SpeedButton24", Sempre, Vai(4, {{"SpeedButton16", 0}, {"SpeedButton15", 1}}));
    // Page 11: instruction or payable.
    linha(11, "SpeedButton42", Caption("SpeedButton42", true, kConcluir), Fica, Passo::ConcluiFinal);
    linha(11, "SpeedButton42", [](const EstadoAssistente& e, const Condicoes& c) {
        return e["SpeedButton42"].Caption != kConcluir && c.Tipo == 1 && c.Escolha == 0;
    }, Vai(1, {{"SpeedButton5", 1}, {"SpeedButton3", 0, kConcluir}}));
    linha(11, "SpeedButton42", [](const EstadoAssistente& e, const Condicoes& c) {
        return e["SpeedButton42"].Caption != kConcluir && c.Tipo == 1 && c.Escolha == 1;
    }, Fica, Passo::TituloPagar);
    linha(11, "SpeedButton43", Sempre, Vai(8));
    // Page 2: instruction for a full return.
    linha(2, "SpeedButton6", Sempre, Fica, Passo::InstrucaoIntegral);
    // The settlement page opens with finishing locked until AposBaixaTitulo.
    linha(2, "SpeedButton7", Sempre, Vai(3, {{"SpeedButton12", 1}, {"SpeedButton10", 0}}));
    linha(2, "SpeedButton9", TipoExt(1, 1), Vai(4));
    linha(2, "SpeedButton9", TipoExt(0, 1), Vai(0));
    // Page 3: settlement.
    linha(3, "B_BaixaTitulo", Sempre, Fica, Passo::BaixaTitulo);
    linha(3, "SpeedButton10", Sempre, Fica, Passo::Conclui);
    linha(3, "SpeedButton12", Sempre, Vai(2));
    // Page 9: instruction or payable.
    linha(9, "SpeedButton33", Sempre, Fica, Passo::InstrucaoAbatimento);
    linha(9, "SpeedButton37", Sempre, Fica, Passo::TituloPagar);
    linha(9, "SpeedButton34", Sempre, Fica, Passo::Conclui);
    // "&Cancelar" of every page but the reason page.
    for (auto [pagina, botao] : {std::pair{0, "SpeedButton25"}, std::pair{1, "SpeedButton26"}, std::pair{2, "SpeedButton28"},
                                 std::pair{3, "SpeedButton29"}, std::pair{4, "SpeedButton27"}, std::pair{5, "SpeedButton30"},
                                 std::pair{7, "SpeedButton31"}, std::pair{8, "SpeedButton32"}, std::pair{9, "SpeedButton36"},
                                 std::pair{10, "SpeedButton41"}, std::pair{11, "SpeedButton44"}})
        linha(pagina, botao, Sempre, Fica, Passo::Cancela);
    return t;
}

// The controls that are not buttons: the edits' exit and F3, on the edit's page.
std::string ComponenteDe(const std::string& Controle) {
    // The table names events of an edit, but Ativo knows only the edit itself. "F3CurrencyEdit2"
    // is checked as "CurrencyEdit2", so it counts only on page 10; button names pass through
    // unchanged.
    if (Controle == "CurrencyEdit1Exit" || Controle == "F3CurrencyEdit1") return "CurrencyEdit1";
    if (Controle == "CurrencyEdit2Exit" || Controle == "F3CurrencyEdit2") return "CurrencyEdit2";
    return Controle;
}

}  // namespace

const std::vector<Transicao_>& TabelaTransicoes() {
    // Built at the first call and shared from then on; nothing changes it afterwards.
    static const std::vector<Transicao_> t = monta();
    return t;
}

// Nenhum has two meanings for the caller: the event was ignored, or the rule only changed the page
// or its buttons. After each call the state has to be shown again, whatever the result.
Passo Transicao(EstadoAssistente& E, const std::string& Controle, const Condicoes& C) {
    if (!E.Ativo(ComponenteDe(Controle))) return Passo::Nenhum;
    for (const Transicao_& t : TabelaTransicoes()) {
        // Page and control are compared before the condition is evaluated, so conditions run only
        // for rules of the current page.
        if (t.Pagina != E.Pagina || t.Controle != Controle || !t.Condicao(E, C)) continue;
        // The effect is applied before the step is returned, so the caller carries out the step
        // with the state already changed.
        t.Efeito(E, C);
        return t.Passo_;
    }
    return Passo::Nenhum;
}

// A successful update cannot be undone by going back, so it leaves only the way forward; a failure
// leaves the way back and the update button for another try.
void AposAtualizacao(EstadoAssistente& E, bool Sucesso) {
    E.atualiza_item = Sucesso;
    if (Sucesso) {
        E["SpeedButton1"].Enabled = false;
        E["SpeedButton2"].Enabled = true;
    } else {
        E["SpeedButton2"].Enabled = false;
        E["SpeedButton1"].Enabled = true;
    }
    E["B_GerarPedido"].Enabled = !E.atualiza_item;
}

// Pages 1, 5 and 9 return the same step, so their buttons are all handled here without asking for
// the page: going back is closed on 1 and 9, and finishing opens on all three. On page 9 the
// payable title is also closed, as the instruction was chosen instead.
void AposInstrucaoAbatimento(EstadoAssistente& E) {
    E["SpeedButton37"].Enabled = false;
    E["SpeedButton35"].Enabled = false;
    E["SpeedButton5"].Enabled = false;
    E["SpeedButton34"].Enabled = true;
    E["SpeedButton3"].Enabled = true;
    E["SpeedButton8"].Enabled = true;
}

// Going back to page 4 or 0 is closed once the instruction exists, and the settlement on page 3
// becomes reachable.
void AposInstrucaoIntegral(EstadoAssistente& E) {
    E["SpeedButton9"].Enabled = false;
    E["SpeedButton7"].Enabled = true;
}

void AposBaixaTitulo(EstadoAssistente& E) {
    E["SpeedButton12"].Enabled = false;
    E["SpeedButton10"].Enabled = true;
}

// Unlocks finishing on page 7, which is entered with that button locked, and records that the
// title exists.
void AposTituloReceber(EstadoAssistente& E) {
    E.titulo_devolucao = true;
    E["SpeedButton18"].Enabled = true;
}

void AposNovoPedido(EstadoAssistente& E) {
    E["SpeedButton16"].Enabled = false;
    E["SpeedButton15"].Enabled = true;
}

void AntesTituloPagar(EstadoAssistente& E) {
    // On page 9 the instruction and the payable title are alternatives, so asking for the title
    // closes the instruction; AposInstrucaoAbatimento does the reverse.
    if (E.Pagina == 9) E["SpeedButton33"].Enabled = false;
}

// A key of 0 means that no title was created. The current page decides which buttons follow, so
// this has to be called before the page changes; on pages other than 0, 9 and 11 only gerou_titulo
// is set.
void AposTituloPagar(EstadoAssistente& E, double SequencialTituloPagar) {
    E.gerou_titulo = SequencialTituloPagar;
    const bool gerou = SequencialTituloPagar != 0;
    switch (E.Pagina) {
    case 0:
        // With a title, advancing turns into finishing and the ways out are closed. Without one
        // the caption goes back, so the next click of type 7 asks for the title again.
        E["SpeedButton2"].Caption = gerou ? kConcluir : "&Avançar";
        E["SpeedButton2"].Enabled = true;
        E["SpeedButton1"].Enabled = !gerou;
        E["SpeedButton25"].Enabled = !gerou;
        // A successful update is never offered again.
        E["B_GerarPedido"].Enabled = !gerou && !E.atualiza_item;
        break;
    case 9:
        E["SpeedButton35"].Enabled = !gerou;
        E["SpeedButton25"].Enabled = !gerou;
        E["B_GerarPedido"].Enabled = !gerou && !E.atualiza_item;
        E["SpeedButton34"].Enabled = true;
        break;
    case 11:
        // The new caption is what makes the first rule of this button match and end the wizard.
        // Without a title it stays as it was, and the user can choose again or go back.
        if (gerou) E["SpeedButton42"].Caption = kConcluir;
        E["SpeedButton42"].Enabled = true;
        E["SpeedButton44"].Enabled = true;
        E["SpeedButton43"].Enabled = !gerou;
        break;
    default:
        break;
    }
}

CodigoInstrucao InstrucaoAbatimento(const Condicoes& C) {
    // Has to come before the next test, which would also catch type 0. Type 0 with the weight flag
    // gives ClassificacaoSemEnvio whatever the extension; without it, extension 1 gives Integral
    // and any other Parcial. Types 2, 5 and 7 reach the end and give Nenhum.
    if (C.Tipo == 6 || (C.Tipo == 0 && C.QuebraPeso)) return CodigoInstrucao::ClassificacaoSemEnvio;
    if (C.Tipo == 0 || C.Tipo == 1) return C.Extensao == 1 ? CodigoInstrucao::Integral : CodigoInstrucao::Parcial;
    if (C.Tipo == 3 || C.Tipo == 4) return CodigoInstrucao::Bonificacao;
    if (C.Tipo == 8) return CodigoInstrucao::OutraVendaSemEnvio;
    return CodigoInstrucao::Nenhum;
}

// Unlike InstrucaoAbatimento this ignores the weight flag: type 0 with the flag and extension 1
// gives Integral here. Types other than 0 and 1 have no code.
CodigoInstrucao InstrucaoIntegral(const Condicoes& C) {
    if (C.Tipo == 0 || C.Tipo == 1) return C.Extensao == 1 ? CodigoInstrucao::Integral : CodigoInstrucao::Parcial;
    return CodigoInstrucao::Nenhum;
}

}  // namespace orbek::devolucao
