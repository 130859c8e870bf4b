/*
 * Cuts a cheque's magnetic line into fields, prepares the reader's serial settings, and compares
 * or subtracts totals as whole cents so that binary fractions cannot disturb the result.
 */
#include "receivables/recebimento_cheque_regras.h"

#include "frame/leitor_serial.h"
#include "frame/u_orbek_arquivos.h"

#include <cmath>

namespace orbek {

namespace {

long long centavosCheque(double v) {
    return std::llround(v * 100.0);
}

// Both positions count from 1 and are inclusive; the size check keeps substr from throwing on a
// short text.
std::string trechoCheque(const std::string& t, size_t De, size_t Ate) {
    if (t.size() < De) return {};
    return t.substr(De - 1, Ate - De + 1);
}

} // namespace

bool TotaisIguaisCentavos(double A, double B) {
    return centavosCheque(A) == centavosCheque(B);
}

LeituraCheque LeCheque(const std::string& Pacote) {
    LeituraCheque l;
    l.Codigo = RetiraSimbolos(Pacote);
    l.Banco = trechoCheque(l.Codigo, 1, 3);
    l.Agencia = trechoCheque(l.Codigo, 4, 7);
    l.Cheque = trechoCheque(l.Codigo, 12, 17);
    l.Conta = trechoCheque(l.Codigo, 24, 29);
    return l;
}

serial::Configuracao ConfiguracaoLeitorCheque(const db::DataSet& p) {
    serial::Configuracao c = ParametroLeitorSerial(p, serial::Configuracao{});
    c.Inicio = QByteArray("\x02<", 2);
    c.Fim = QByteArray(":\x03", 2);
    return c;
}

double ValorNovoTituloConversao(double TotalOrigem, double TotalDestino) {
    // Origins of 100.00 against destinations of 70.10 leave 10000 - 7010 = 2990 cents, so 29.90.
    const long long falta = centavosCheque(TotalOrigem) - centavosCheque(TotalDestino);
    return falta > 0 ? static_cast<double>(falta) / 100.0 : 0;
}

} // namespace orbek
