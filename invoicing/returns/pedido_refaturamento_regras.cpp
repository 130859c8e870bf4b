/*
 * Decides and words rules from its arguments alone, so the caller reads the parameter, count or
 * user name from the database and passes it in. Two functions settle a value: the name of the
 * numbering sequence and whether the item limit is passed. The others build refusal texts in
 * Portuguese and only return them, so the caller chooses how a refusal reaches the user.
 */
#include "invoicing/returns/pedido_refaturamento_regras.h"

#include "platform/db/value.h"


namespace orbek {

std::string SequenciaPedido(const std::optional<std::string>& SqPedido) {
    // An empty text counts as unset too, so a blank parameter gives the default sequence instead
    // of an empty name.
    if (!SqPedido || SqPedido->empty()) return "Orbek_Ven.SQ_Pedido";
    return *SqPedido;
}

bool LimiteItensExcedido(int ItensGravados, const std::optional<int>& Limite) {
    // A limit that is absent, zero or negative switches the check off. ItensGravados must leave
    // out the item being saved, because the + 1 below adds it: with a limit of 10, 9 stored items
    // pass (10 > 10 is false) and 10 stored items are refused.
    if (!Limite || *Limite <= 0) return false;
    return ItensGravados + 1 > *Limite;
}

namespace {
std::string entreAspas(const std::string& Usuario) { return "\"" + Usuario + "\""; }
} // namespace

std::string MensagemEquipeVendaInvalida(const std::string& Usuario) {
    return "O usuário " + entreAspas(Usuario) + " não possui permissão de cadastro de pedidos\r" +
           "na Equipe de Venda informada ou a equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!";
}

std::string MensagemSemEquipeVenda(const std::string& Usuario) {
    return "O usuário " + entreAspas(Usuario) + " não possui permissão de cadastro de pedidos\r" +
           "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários.";
}

std::string MensagemVariasEquipesVenda(const std::string& Usuario) {
    return "O usuário " + entreAspas(Usuario) + " possui permissão de cadastro de pedidos \r" +
           "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar.";
}

std::string MensagemClienteSemRegiao() {
    return " Este cliente não tem uma região de venda cadastrada.\r"
           " Cadastre uma região para o cliente ou informe uma região \r"
           " na tela de seleção de pedidos.";
}

std::optional<std::string> MensagemCategoriaInvalida(int FiltroCategoria) {
    switch (FiltroCategoria) {
    case 0: return "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!";
    case 1: return "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!";
    case 2:
    case 3: return "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!";
    default: return std::nullopt;
    }
}

std::string MensagemValorMinimo(double ValorMinimo) {
    std::string valor = db::fixedNumber(ValorMinimo, 2);  // locale-free, then the pt-BR comma
    // Only the decimal point is swapped: 7.9 becomes "7.90" and then "7,90".
    for (char& c : valor)
        if (c == '.') c = ',';
    return "Valor unitário não pode ser menor que " + valor + " !";
}

} // namespace orbek
