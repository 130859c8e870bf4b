#pragma once
// The filling of a boleto (TboTitulo) from one row of the boleto selection and the run's other
// statements, with the installation's per-bank decisions. The boleto is cleared first: no value of
// the previous title stays on it.
#include "boleto/bo_instrucoes.h"
#include "boleto/bo_linha_titulo.h"

#include <QDateTime>

#include <string>

namespace orbek {

class TboTitulo;

struct ContextoBoleto {
    LinhaBoleto Titulo;                // the selection row
    LinhaBoleto DadosCedente;          // Q_DadosCedente: CEDENTE, CGC, ENDERECO, CEP, BAIRRO, CIDADE, ESTADO
    LinhaBoleto AgenciaBoleto;         // Q_AgenciaBoleto
    LinhaBoleto ParametrosFinanceiro;  // Q_ParametrosFinanceiro; empty: the company has no row
    LinhaBoleto Parametros;            // Q_Parametros (DESCONTO_ABATIMENTO_BOLETO)
    std::string ObservacaoModelo;      // OBSERVACAO_BOLETO of Q_Observacao_Banco
    int GerarObsPadraoVariaveis = 0;   // GERAR_OBS_PADRAO_VARIAVEIS of Q_Observacao_Banco
    std::string NossoNumero;
    std::string MetodoFaturamento;     // Metodo_Faturamento
    std::string CalculoMora;           // Calculo_Mora
    int OpcaoValor = 0;
    // The form's direct print: the plain assignor-code rule for every bank, no bank-604 name, no
    // protest line of "METODO_B" and no value-option-2 lines.
    bool ImpressaoDireta = false;
    // With ImpressaoDireta: keep the "METODO_B" protest line (the invoiced notes' laser print).
    bool ProtestoMetodoB = false;
    QDateTime DataProcessamento;       // the current date and time
};

// What the filling leaves for the history and the homologation check.
struct ResultadoPreenchimento {
    ObservacaoBoleto Observacao;
    std::string PostoAgencia;        // V_PostoAgencia
    std::string DadosAgenciaBoleto;  // V_DadosAgenciaBoleto
};

// V_DadosAgenciaBoleto of the agency row (Q_AgenciaBoleto): the default agency and digit, the
// correspondent agency and digit, the correspondent account and digit, joined by "|".
std::string DadosAgenciaBoleto(const LinhaBoleto& AgenciaBoleto);

// Fills Boleto for the row. A non-numeric assignor code stops with a message naming the account.
ResultadoPreenchimento PreencheBoleto(TboTitulo& Boleto, const ContextoBoleto& Contexto,
                                      db::Database* Conexao = nullptr);

// The wallet printed for the row (bank, print code, registered collection, billing method).
std::string CarteiraBoleto(const LinhaBoleto& Titulo, const std::string& MetodoFaturamento);

} // namespace orbek
