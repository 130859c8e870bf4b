#pragma once
// The texts of a settlement's financial documents that need no screen: the producer notes written
// as ranges, the kind of entry note a receipt names, which part of the net value a receipt pays and
// its description, the two-decimal cut, and the warning of a company without its ICMS group.
#include <string>
#include <vector>

namespace orbek {

// The integer part plus the fraction cut to two decimals after adding 0.0001.
double TruncaDuasCasas(double Valor);

// Numbers in ascending order written as ranges: a run of consecutive numbers is its first and last
// joined by " a ", runs are joined by " e " (5, 6, 7, 9 give "5 a 7 e 9"). Repeated numbers count once.
std::string FaixasNumeros(std::vector<long long> Numeros);

// "NFF" when electronic notes are not used or are in the homologation environment (2), else "NFe".
std::string TipoNotaRecibo(double UtilizaNfe, double TipoAmbiente);

// Which part of the settlement's net value a receipt pays, from the number of payment-form lines
// of the settlement, the net value, the note's value and the running total after adding the line.
enum class ParcelaRecibo { Nenhuma, Total, Parcial, Saldo };
ParcelaRecibo ParcelaDoRecibo(int Linhas, double ValorLiquido, double ValorNota, double Acumulado);

// The receipt's payment description of one copy (Via 1 or 2): Portuguese with the note's kind,
// Spanish (country 5860) without it; empty for ParcelaRecibo::Nenhuma.
std::string DescricaoRecibo(ParcelaRecibo Parcela, const std::string& Tipo, const std::string& Nota,
                            const std::string& Emissao, bool Espanhol, int Via);

// The warning of a company whose cattle parameters have no ICMS group; empty when it has one.
std::string AvisoGrupoIcms(double Empresa, double SequencialGrupoIcms);

} // namespace orbek
