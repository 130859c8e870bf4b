#pragma once
// A collection bank in miniature, for the tests and benchmarks of the boleto files: it reads a
// remittance file as the bank would (bank 341 or 653 in CNAB 400, bank 104 in CNAB 240 or CNAB 400)
// and writes the return file the bank would send back: every registered title settled, every other
// instruction confirmed. Written from the
// layouts' position tables alone, by plain positions, so it checks the writers and readers
// instead of repeating them.
#include <filesystem>

namespace orbek::test {

// The return of the remittance file Remessa, written to Retorno (Windows-1252, CR LF):
// - CNAB 400 (banks 341, 653): occurrence "06" (settled) per registered title; write-off "09",
//   abatement "12" and "13", due date "14", protest "19", protest withdrawn "20";
// - CNAB 400 (bank 104): occurrence "021" (settled) per registered title; write-off "002",
//   abatement cancelled "004", due date "005";
// - CNAB 240 (bank 104): a T segment (occurrence "06" for a registration; "09", "12", "13", "14",
//   "36", "37", "19", "20", "27" for the instructions) and a U segment per title.
// The credit date is the title's due date; the bank keeps the last ten digits of a CNAB 240 our
// number. Throws std::runtime_error for a file it does not recognise.
void SimularRetornoCobranca(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno);

} // namespace orbek::test
