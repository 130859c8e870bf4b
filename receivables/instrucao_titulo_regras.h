#pragma once
// Rules of the collection instructions given to receivable titles, free of screens: rounding to
// cents, the search bar's condition, complements in Brazilian form, the complement a goods return
// gives, the instruction a return chooses, and the texts of the refusals.
#include "frame/rotinas.h"  // Truncar

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// The search bar's condition: the operator's SQL and the value to bind to :VALOR_PESQUISA.
// "Contendo" → LIKE %v%, "Iniciado" → LIKE v%, "Finalizado" → LIKE %v; =, <, <=, >, >=, <> as
// themselves. The value is trimmed. An unknown operator raises a Refusal.
struct PredicadoPesquisa {
    std::string Sql;    // e.g. "LIKE :VALOR_PESQUISA"
    std::string Valor;  // e.g. "%ABC%"
};
PredicadoPesquisa Predicado(const std::string& Operador, const std::string& Valor);

// The WHERE line of the search bar: the field, one of Colunas (the title query's columns),
// between double quotes, then the predicate. A field not among the columns raises a Refusal.
std::string CondicaoPesquisa(const std::string& Campo, const std::vector<std::string>& Colunas,
                             const PredicadoPesquisa& P);

// Numbers in Brazilian form, whatever the workstation's locale: plain is the shortest text of the
// number with a decimal comma ("1234,5"); with thousands "1.234,50".
std::string NumeroSimplesPtBr(double V);
std::string NumeroMilharPtBr(double V);
// The number a complement holds in Brazilian form ("1.234,50", "1234,5", "-1"); none when it is
// not such a number (the same rule as pkg_instrucao_cobranca.numero_complemento).
std::optional<double> NumeroComplemento(const std::string& Texto);

// A date complement "dd/mm/yyyy" that is a real day; none otherwise.
struct DataComplemento {
    int Dia = 0, Mes = 0, Ano = 0;
};
std::optional<DataComplemento> LeDataComplemento(const std::string& Texto);

// The goods-return screen's state as the instruction screen reads it.
struct EstadoDevolucao {
    int Tipo = 0;       // 0 Devolução, 1 Refaturamento, 2 Instruções, 3 Bonificação, ... 8
    int Extensao = 0;   // 0 Parcial, 1 Integral
    bool QuebraPeso = false;
    double PedidoAgrupado = 0;  // 1 = grouped order
    double SequencialPedido = 0;
    double IdDevolucaoPedido = 0;
    std::string Composicao;  // the representative's commission composition
    double TotalGeral = 0, TotalDesconto = 0, TotalDesconto2 = 0, TotalValorIcmsSt = 0, DescontoSobrepreco = 0;
    double CodigoInstrucaoIntegral = 0;
};

// The complement a return gives the current title (open value, rebate and value of the title).
std::string ComplementoDevolucao(const EstadoDevolucao& D, double ValorAberto, double Abatimento, double Valor);

// The return parameters of the company that choose an instruction.
struct ParametrosDevolucao {
    std::optional<double> codigo_instrucao_parcial, codigo_instrucao_integral, instrucao_parcial_deposito,
        instrucao_integral_deposito, classificacao_sem_envio, classificacao_com_envio, devolucao_outra_venda_c_envio,
        devolucao_outra_venda_s_envio;
};
// The instruction a return gives by the species' electronic collection; none leaves it unchanged.
std::optional<double> InstrucaoDevolucao(const EstadoDevolucao& D, const ParametrosDevolucao& P, bool CobrancaEletronica);

// True when the closing check applies (ungrouped order, type 0 or 1, integral, composition not "O").
bool ConfereFechamentoDevolucao(const EstadoDevolucao& D);
// The closing question when the sum of the integral instructions differs from the return total
// (compared to the cent); empty when they agree.
std::string PerguntaFechamentoDevolucao(double Soma, double Total);

// Texts of the refusals.
std::string MensagemPermissaoInstrucao(const std::string& Usuario, const std::string& Descricao);
std::string MensagemPermissaoExclusao(const std::string& Usuario);

} // namespace orbek
