/*
 * Classifies settlement letters and computes the amounts of a receipt, with money brought to the
 * cent. ValoresPadraoRecebimento fills a new row from the pending title, AtualizaValorRecebimento
 * later rebalances gross against net, and FaltaContaRecebimento checks that the amounts have
 * accounts. The functions hold no state; the caller owns the ValoresRecebimento that passes
 * through them.
 */
#include "receivables/recebimento_regras.h"

#include <cmath>

namespace orbek {

CaminhoBaixa CaminhoTipoBaixa(const std::string& Letra) {
    if (Letra.empty()) return CaminhoBaixa::Nenhum;
    if (Letra == "D" || Letra == "F" || Letra == "N") return CaminhoBaixa::UmTitulo;
    if (Letra == "B") return CaminhoBaixa::Banco;
    if (Letra == "C") return CaminhoBaixa::Cheque;
    if (Letra == "V") return CaminhoBaixa::Conversao;
    return CaminhoBaixa::Invalido;
}

bool VariosTitulosBaixa(CaminhoBaixa Caminho) {
    return Caminho == CaminhoBaixa::Banco || Caminho == CaminhoBaixa::Cheque || Caminho == CaminhoBaixa::Conversao;
}

std::string NomeLetraBaixa(const std::string& Letra) {
    if (Letra == "C") return "Cheque Pré-Datado";
    if (Letra == "B") return "Banco";
    if (Letra == "N") return "Cancelamento";
    if (Letra == "F") return "Desconto Folha";
    if (Letra == "D") return "A Vista";
    if (Letra == "V") return "Conversão";
    return {};
}

std::string MensagemTipoBaixaNaoPermitido() {
    return "Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', "
           "'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'.";
}

double CentavosRecebimento(double Valor) {
    return std::round(Valor * 100.0) / 100.0;
}

// Whole cents are compared because sums of doubles may differ in their last bits: 0.1 + 0.2 agrees
// with 0.3 here.
bool MesmoValorRecebimento(double A, double B) {
    return std::llround(A * 100.0) == std::llround(B * 100.0);
}

ValoresRecebimento ValoresPadraoRecebimento(const TituloPendenteRecebimento& Titulo, const ParametrosRecebimento& P,
                                            db::DateTime DataBase) {
    ValoresRecebimento v;
    v.Bruto = Titulo.ValorAberto;
    v.Liquido = Titulo.ValorAtualizado;
    // The flags are independent, so one addition can take both charges: fine 10 and interest 5
    // give 15. With both additions flagged, each receives the full amount.
    if (Titulo.DiasAtraso > 0) {
        if (P.Acrescimo1Multa) v.Acrescimo1 += Titulo.ValorMulta;
        if (P.Acrescimo1Mora) v.Acrescimo1 += Titulo.ValorMora;
        if (P.Acrescimo2Multa) v.Acrescimo2 += Titulo.ValorMulta;
        if (P.Acrescimo2Mora) v.Acrescimo2 += Titulo.ValorMora;
    }
    // No discount date counts as a date long past.
    if (Titulo.DataDesconto && DataBase.date() <= Titulo.DataDesconto->date()) {
        // Only the days were compared, so the discount still holds at any hour of its last day. A
        // gross of 200 at 2.5 percent gives 5.00.
        const double desconto = CentavosRecebimento(v.Bruto * Titulo.DescontoPercentual / 100.0);
        if (P.Desconto1DescontoAte) v.Desconto1 += desconto;
        if (P.Desconto2DescontoAte) v.Desconto2 += desconto;
    }
    if (P.Desconto1Abatimento) v.Desconto1 += Titulo.Abatimento;
    if (P.Desconto2Abatimento) v.Desconto2 += Titulo.Abatimento;
    for (double* x : {&v.Acrescimo1, &v.Acrescimo2, &v.Desconto1, &v.Desconto2}) *x = CentavosRecebimento(*x);
    return v;
}

void AtualizaValorRecebimento(ValoresRecebimento& v, bool PeloBruto) {
    // The two branches are inverses: gross 100, additions 5 and discounts 2 give net 103, and net
    // 103 leads back to gross 100. The side not recomputed is left as it came, without rounding.
    if (PeloBruto)
        v.Liquido = CentavosRecebimento(v.Bruto + v.Acrescimo1 + v.Acrescimo2 - v.Desconto1 - v.Desconto2);
    else
        v.Bruto = CentavosRecebimento(v.Liquido - v.Acrescimo1 - v.Acrescimo2 + v.Desconto1 + v.Desconto2);
}

std::string FaltaContaRecebimento(const ValoresRecebimento& v, const std::array<std::string, 4>& Contas) {
    const double valores[] = {v.Acrescimo1, v.Acrescimo2, v.Desconto1, v.Desconto2};
    const char* const mensagens[] = {"Falta Conta Acréscimo 1 !", "Falta Conta Acréscimo 2 !", "Falta Conta Desconto 1 !",
                                     "Falta Conta Desconto 2 !"};
    for (int i = 0; i < 4; ++i) {
        // An account made only of spaces counts as missing, and an amount of zero or below needs
        // no account.
        if (valores[i] > 0 && Contas[static_cast<size_t>(i)].find_first_not_of(' ') == std::string::npos)
            return mensagens[i];
    }
    return {};
}

} // namespace orbek
