#pragma once
// A paying bank in miniature, for the tests and benchmarks of the supplier-payment returns: it
// reads a CNAB 240 supplier-payment remittance of any bank as the bank would and writes the return
// it would send back. Written from the return layouts' position tables alone, by plain positions,
// so it checks the writers and readers instead of repeating them. Other return layouts are added
// here by the issues of their readers.
#include <filesystem>
#include <map>
#include <string>

namespace orbek::test {

// The return layout the bank answers in: FEBRABAN's, or HSBC's, Itaú's or Santander's positions.
enum class LeiauteRetorno240 { Febraban, Hsbc, Itau, Santander };

// What the bank answers.
struct RespostaPagamento240 {
    // The date the bank paid (or scheduled, or refused) every item, DDMMYYYY.
    std::string Data;
    // The occurrence codes of an item, by its payment number as remitted (trimmed: "D7001",
    // "T7001"): up to five codes of two characters ("00" paid, "BD" scheduled, "AE" ... refused),
    // e.g. "00" or "AGAM". An item not listed gets CodigoPadrao.
    std::map<std::string, std::string> Codigos;
    std::string CodigoPadrao = "00";
    LeiauteRetorno240 Leiaute = LeiauteRetorno240::Febraban;
    // HSBC: the return kind written at header position 181 (1 consistency, 2 payments).
    char TipoRetornoHsbc = '2';
};

// The return of the CNAB 240 remittance Remessa, written to Retorno (Windows-1252, CR LF): every
// line as remitted, except
// - the file header (type 0): position 143 "2" (a return);
// - each payment detail (segment A, J but not its J-52 complement, O, N): the actual date and
//   amount (A: 155-162 the date, 163-177 the amount of 120-134; J: 145-152 the date; O: 100-107;
//   N: 88-95; the amount remitted stays where it is) and the five codes at 231-240;
// - in the bank layouts: HSBC answers only A (date 94-101) and J, and writes its return kind at
//   header 181; Itaú's J-52 is "52" in 18-19 (movement at 15-17) and is not answered, its O has
//   its reference at 175-194 and date at 137-144, its N its reference at 196-215 and date at
//   100-107; Santander also answers I (reference 136-155, date 128-135).
// Throws std::runtime_error for a line that is not of 240 characters.
void SimularRetornoPagamento240(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                                const RespostaPagamento240& Resposta);

} // namespace orbek::test
