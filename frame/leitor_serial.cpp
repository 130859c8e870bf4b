/*
 * Reads a workstation's reader row and lays its values over default serial settings.
 * AbreParametroLeitor opens the row by company and station, and ParametroLeitorSerial then maps
 * its columns, using BitsParadaLeitor and ParidadeLeitor for the coded ones.
 */
#include "frame/leitor_serial.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"

#include <QString>

namespace orbek {

void AbreParametroLeitor(db::Query& q) {
    // Closing and clearing first lets the same query object be opened repeatedly without gathering
    // old SQL lines.
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT /*PRG #6018 */ * FROM orbek_pcp.parametro_balanca");
    q.SQL().Add(" WHERE codigo_empresa = cast(:codigo_empresa as double precision) AND estacao = :estacao");
    const db::Value empresa = EmpresaAtual();
    // Without a current company the search runs with code 0.
    q.ParamByName("codigo_empresa").setAsFloat(empresa.isNull() ? 0 : empresa.toDouble());
    q.ParamByName("estacao").setAsString(QString::fromStdString(NomeEstacao()).toUpper().toStdString());
    q.Open();
}

serial::Parada BitsParadaLeitor(double Valor) {
    // Exact comparison works because 1 and 1.5 have exact binary forms.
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

// The defaults arrive by value, so the caller's own copy is untouched.
serial::Configuracao ParametroLeitorSerial(const db::DataSet& p, serial::Configuracao c) {
    if (!p["PORTA_LEITOR"].isNull() && !p["PORTA_LEITOR"].asString().empty())
        c.Porta = QString::fromStdString(p["PORTA_LEITOR"].asString());
    const int velocidade = static_cast<int>(p["BITS_SEGUNDOS_LEITOR"].asFloat());
    // A speed outside this list, such as 115200, leaves the default.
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
    return c;
}

} // namespace orbek
