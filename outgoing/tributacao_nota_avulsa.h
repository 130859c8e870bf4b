#pragma once
// The rules of a stand-alone note's tax line (no widget): what each kind of taxation opens or
// zeroes, the tax of a base and rate, and the checks before a typed line is saved.
#include "platform/db/db.h"

#include <string>

namespace orbek {

// Kinds of taxation of a line.
enum TipoTributacaoLinha { kLinhaTributado = 1, kLinhaIsentas = 2, kLinhaOutras = 3, kLinhaSubstituicao = 5 };

// The name a line of that kind shows ("" for an unknown kind).
std::string DescricaoTipoTributacao(int Tipo);

// What the dialog shows for a kind of taxation and a tax type (0: none chosen yet).
struct EstadoLinhaTributacao {
    std::string RotuloBase;           // "Base Cálculo", "Valor Isentas", "Valor Outras"
    bool Aliquota = true;             // rate enabled
    bool Valor = true;                // value enabled
    bool ZeraAliquotaValor = false;   // rate and value := 0
    bool Correspondente = false;      // corresponding rate enabled (else emptied)
    bool Substituicao = true;         // "Substituição Tributária" offered
    int Tipo = kLinhaTributado;       // the kind after the rule (substitution falls back to taxed)
};
EstadoLinhaTributacao EstadoLinha(int Tipo, double TipoImposto);

// The tax of a base and a rate, in cents with halves to the even cent.
double ImpostoLinha(double Base, double Aliquota);

// The checks of a typed line before it is saved, in order: the nature of operation an outgoing one
// of the states' type, its names and the kind's name written; the tax type an outgoing tax of the
// company's country and not one the generation writes. A refusal names the field to focus.
void ChecaLinhaTributacao(db::DataSet& Linha, db::Database& Banco, const std::string& UFNota,
                          const std::string& UFEmpresa, double Empresa);

} // namespace orbek
