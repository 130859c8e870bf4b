#include "receivables/recebimento_cheque_regras.h"

#include "frame/u_orbek_arquivos.h"

#include <cmath>

namespace orbek {

namespace {

long long centavosCheque(double v) {
    return std::llround(v * 100.0);
}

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

serial::Parada BitsParadaLeitor(double Valor) {
    if (Valor == 1) return serial::Parada::Um;
    if (Valor == 1.5) return serial::Parada::UmEMeio;
    return serial::Parada::Dois;
}

serial::Paridade ParidadeLeitor(const std::string& Texto) {
    if (Texto == "Nenhum") return serial::Paridade::Nenhuma;
    if (Texto == "Par") return serial::Paridade::Par;
    if (Texto == "Ímpar") return serial::Paridade::Impar;
    if (Texto == "Marca") return serial::Paridade::Marca;
    return serial::Paridade::Espaco;
}

serial::Configuracao ConfiguracaoLeitorCheque(const db::DataSet& p) {
    serial::Configuracao c;
    if (!p["PORTA_LEITOR"].isNull() && !p["PORTA_LEITOR"].asString().empty())
        c.Porta = QString::fromStdString(p["PORTA_LEITOR"].asString());
    const int velocidade = static_cast<int>(p["BITS_SEGUNDOS_LEITOR"].asFloat());
    for (int v : {2400, 4800, 9600, 14400, 19200, 38400})
        if (velocidade == v) c.Velocidade = v;
    const int dados = static_cast<int>(p["BITS_DADOS_LEITOR"].asFloat());
    if (dados >= 5 && dados <= 8) c.BitsDados = dados;
    c.BitsParada = BitsParadaLeitor(p["BITS_PARADA_LEITOR"].asFloat());
    c.ParidadeBits = ParidadeLeitor(p["PARIDADE_LEITOR"].asString());
    const std::string fluxo = p["CONTROLE_FLUXO_LEITOR"].asString();
    if (fluxo == "Nenhum") c.Controle = serial::Fluxo::Nenhum;
    else if (fluxo == "Hardware") c.Controle = serial::Fluxo::Hardware;
    else if (fluxo == "Software") c.Controle = serial::Fluxo::Software;
    c.Inicio = QByteArray("\x02<", 2);
    c.Fim = QByteArray(":\x03", 2);
    return c;
}

double ValorNovoTituloConversao(double TotalOrigem, double TotalDestino) {
    const long long falta = centavosCheque(TotalOrigem) - centavosCheque(TotalDestino);
    return falta > 0 ? static_cast<double>(falta) / 100.0 : 0;
}

} // namespace orbek
