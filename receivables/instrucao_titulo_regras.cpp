/*
 * Builds the search condition for receivable titles, reads and writes complements in Brazilian
 * form, and works out which instruction and complement a goods return gives. Predicado turns
 * operator and value into a predicate that CondicaoPesquisa joins to a checked column name; both
 * throw a Refusal on unknown input, while the complement readers answer with an empty optional.
 * ComplementoDevolucao, InstrucaoDevolucao and ConfereFechamentoDevolucao decide from an
 * EstadoDevolucao passed in and keep nothing between calls.
 */
#include "receivables/instrucao_titulo_regras.h"

#include "platform/db/errors.h"
#include "platform/report/display_format.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace orbek {

// Operator text enters the SQL only after matching a fixed list, and the value stays apart for
// binding. "Iniciado" with " AB " gives the value "AB%".
PredicadoPesquisa Predicado(const std::string& Operador, const std::string& Valor) {
    const std::string v = QString::fromStdString(Valor).trimmed().toStdString();
    if (Operador == "Contendo") return {"LIKE :VALOR_PESQUISA", "%" + v + "%"};
    if (Operador == "Iniciado") return {"LIKE :VALOR_PESQUISA", v + "%"};
    if (Operador == "Finalizado") return {"LIKE :VALOR_PESQUISA", "%" + v};
    for (const char* op : {"=", "<", "<=", ">", ">=", "<>"})
        if (Operador == op) return {Operador + " :VALOR_PESQUISA", v};
    throw Refusal("Operador de pesquisa inválido: " + Operador);
}

std::string CondicaoPesquisa(const std::string& Campo, const std::vector<std::string>& Colunas,
                             const PredicadoPesquisa& P) {
    bool conhecida = false;
    for (const std::string& c : Colunas)
        if (c == Campo) conhecida = true;
    // The name is concatenated into the SQL, so it must match a listed column exactly; a double
    // quote is refused even in a listed name because it would end the quoted identifier.
    if (!conhecida || Campo.find('"') != std::string::npos)
        throw Refusal("Campo de pesquisa inválido: " + Campo);
    // Text columns compare as text; the cast keeps LIKE working on numbers and dates too.
    const bool like = P.Sql.rfind("LIKE", 0) == 0;
    return "WHERE " + std::string(like ? "CAST(\"" + Campo + "\" AS VARCHAR)" : "\"" + Campo + "\"") + " " + P.Sql;
}

std::string NumeroSimplesPtBr(double V) { return report::floatToText(V).toStdString(); }

std::string NumeroMilharPtBr(double V) { return report::formatFloat(V, QStringLiteral("#,##0.00")).toStdString(); }

std::optional<double> NumeroComplemento(const std::string& Texto) {
    static const QRegularExpression milhar(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})+(,[0-9]+)?$"));
    static const QRegularExpression simples(QStringLiteral("^-?[0-9]+(,[0-9]+)?$"));
    QString t = QString::fromStdString(Texto).trimmed();
    // Dots are accepted only between groups of three digits: "1.23" fits neither shape and gives
    // none instead of being read as 123.
    if (!milhar.match(t).hasMatch() && !simples.match(t).hasMatch()) return std::nullopt;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<DataComplemento> LeDataComplemento(const std::string& Texto) {
    static const QRegularExpression forma(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})$"));
    const auto m = forma.match(QString::fromStdString(Texto).trimmed());
    if (!m.hasMatch()) return std::nullopt;
    DataComplemento d{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    // The pattern checks only digits and slashes; QDate turns down days such as 31/02/2031.
    if (!QDate(d.Ano, d.Mes, d.Dia).isValid() || d.Ano < 1) return std::nullopt;
    return d;
}

std::string ComplementoDevolucao(const EstadoDevolucao& D, double ValorAberto, double Abatimento, double Valor) {
    if (D.Composicao == "O") return NumeroSimplesPtBr(Truncar(D.DescontoSobrepreco));
    if (D.PedidoAgrupado != 1) {
        // The complement is capped at the open value: 80 + 30 = 110 gives "110,00" when 150 is
        // open, but "100" when only 100 is open.
        if (D.Extensao == 1 || D.Tipo == 3 || D.Tipo == 6) {
            const double v = D.TotalDesconto2 + D.TotalValorIcmsSt;
            if (ValorAberto >= v) return NumeroMilharPtBr(v);
            return NumeroSimplesPtBr(ValorAberto);
        }
        return NumeroSimplesPtBr(D.TotalGeral);
    }
    // In a grouped order the discount is cut where rebate plus discount would pass the title's
    // value: value 100, rebate 30 and discount 80 give 70, while value 200 gives the full 80.
    const double v = Abatimento + D.TotalDesconto;
    if (Valor < v) return NumeroSimplesPtBr(Valor - Abatimento);
    return NumeroSimplesPtBr(D.TotalDesconto);
}

std::optional<double> InstrucaoDevolucao(const EstadoDevolucao& D, const ParametrosDevolucao& P, bool CobrancaEletronica) {
    const auto escolhe = [CobrancaEletronica](const std::optional<double>& com, const std::optional<double>& sem) {
        return CobrancaEletronica ? com : sem;
    };
    // Tested before the partial or integral choice, so QuebraPeso overrides it for type 0; for
    // type 1 the flag has no effect. A parameter left empty gives none, just like a type without a
    // rule.
    if ((D.Tipo == 0 && D.QuebraPeso) || D.Tipo == 6) return escolhe(P.classificacao_com_envio, P.classificacao_sem_envio);
    if (D.Tipo == 0 || D.Tipo == 1) {
        if (D.Extensao == 0) return escolhe(P.codigo_instrucao_parcial, P.instrucao_parcial_deposito);
        return escolhe(P.codigo_instrucao_integral, P.instrucao_integral_deposito);
    }
    if (D.Tipo == 8) return escolhe(P.devolucao_outra_venda_c_envio, P.devolucao_outra_venda_s_envio);
    return std::nullopt;
}

bool ConfereFechamentoDevolucao(const EstadoDevolucao& D) {
    return D.PedidoAgrupado == 0 && (D.Tipo == 0 || D.Tipo == 1) && D.Extensao == 1 && D.Composicao != "O";
}

std::string PerguntaFechamentoDevolucao(double Soma, double Total) {
    const QString mascara = QStringLiteral("###,###,##0.00");
    const QString soma = report::formatFloat(Soma, mascara).trimmed();
    const QString total = report::formatFloat(Total, mascara).trimmed();
    // Comparing the formatted texts ignores differences below what two decimals show: 10.001 and
    // 10.004 both read "10,00" and raise no question.
    if (report::formatFloat(Soma, QStringLiteral(",##0.00")) == report::formatFloat(Total, QStringLiteral(",##0.00")))
        return {};
    return ("Valor da Instrução (R$ " + soma + ") não confere com o Valor Total da Devolução (R$ " + total +
            "). Deseja Continuar!")
        .toStdString();
}

std::string MensagemPermissaoInstrucao(const std::string& Usuario, const std::string& Descricao) {
    return "Operação não permitida! Usuário: \"" + Usuario + "\", não tem permissão na instrução de cobrança: \"" +
           Descricao + "\".  Por favor, verifique";
}

std::string MensagemPermissaoExclusao(const std::string& Usuario) {
    return "Operação não permitida! Usuário: \"" + Usuario +
           "\", não tem permissão na instrução de cobrança.  Por favor, verifique!";
}

} // namespace orbek
