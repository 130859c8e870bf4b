#pragma once
// A paying bank in miniature, for the tests and benchmarks of the supplier-payment returns: it
// reads a CNAB 240 supplier-payment remittance of any bank as the bank would and writes the return
// it would send back. Written from the return layouts' position tables alone, by plain positions,
// so it checks the writers and readers instead of repeating them. Also PAGFOR, Safra and
// Unibanco, each in its own layout.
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

// ---- Bradesco PAGFOR (500 characters) ----

struct RespostaPagfor {
    // The date the bank paid or scheduled every item, YYYYMMDD.
    std::string Data;
    // A confirmation of scheduling (header 68 "1") instead of one of payments ("2").
    bool Agendamento = false;
    // The occurrence codes of an item, by its payment number as remitted at 120-135 (trimmed:
    // "D7751", "T7754", or the tracking code of a modality 30): up to five codes of two
    // characters. An item not listed gets "BW" (paid) in a confirmation of payments and "BD"
    // (scheduled) in one of scheduling.
    std::map<std::string, std::string> Codigos;
};

// The return of the PAGFOR remittance Remessa, written to Retorno: every line as remitted, except
// the header (106 "1", a return; 68 the kind of confirmation) and each detail (266-273 the bank's
// date, 279-288 the five codes). Throws std::runtime_error for a line that is not of 500 characters.
void SimularRetornoPagfor(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                          const RespostaPagfor& Resposta);

// ---- Safra (CNAB 400) ----

struct RespostaSafra {
    // The date the bank paid every item, DDMMYY.
    std::string Data;
    // The answer to an item, by its payment number as remitted at 38-62 (trimmed:
    // "D000000000000000000780101"): the kind of detail at 108 ("L" by default), the occurrence
    // code at 109-110 ("00" by default) and the complementary codes from 166 on.
    struct Item {
        std::string Tipo = "L";
        std::string Codigo = "00";
        std::string Complementos;
    };
    std::map<std::string, Item> Itens;
};

// The return of the Safra remittance Remessa, written to Retorno: the header with 2 "2" (a
// return), one detail per remitted detail laid out as the bank answers (the payment number,
// payee's registration, title number, due date, amounts, payee's bank details by kind, name and the
// bank's date), and the trailer as remitted. Throws std::runtime_error for a line that is not of
// 400 characters.
void SimularRetornoSafra(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                         const RespostaSafra& Resposta);

// ---- Unibanco (320-character remittance, 500-character return) ----

struct RespostaUnibanco {
    // The date the bank paid every item, DDMMYY (a tax payment's due date is written YYMMDD).
    std::string Data;
    // The status of a kind "2" line ("52" processed) and of a kind "1" line (a Unibanco boleto:
    // "22" processed).
    std::string Status = "52";
    std::string StatusTipo1 = "22";
    // The occurrence codes of an item by its item number as remitted, digits without leading
    // zeros ("780861"): up to five codes of two characters. An item not listed gets none.
    std::map<std::string, std::string> Codigos;
};

// The return of the Unibanco remittance Remessa, written to Retorno in the return's own layout,
// lines of 500 characters: the header and trailer as remitted (blank-filled); each detail as the
// bank answers it by what the record pays:
// - a boleto of Unibanco (kind "1"): the item number's last 10 digits at 273-282, the status at
//   376-377, the date at 378-383 and as due date at 399-404, the amount (142-154) at 405-417 and
//   488-500;
// - a tax payment (kind "2" with the item at 248-258): sub-kind "6", the company's agency, account
//   and digit at 2-12, the contributor at 13-42, the amount at 66-78, the tax kind (237: "1" DARF,
//   "2" GPS) at 334, the date YYMMDD at 351-356, the item at 357-367;
// - a payment to an account (41-50 not zeros): sub-kind "0", bank 44-47, agency 48-51, account
//   52-61, the amount 66-78, the item 79-93, the payee 106-135, the date as due date 253-258 and
//   payment date 351-356, the account digit at 325;
// - a payment without an account (a payment order, another bank's boleto): sub-kind "9", bank
//   44-47, the amount 66-78, the date 100-105 and 253-258, the payee 106-135, the item 231-245;
// and the status at 376-377 with the item's codes where the sub-kind keeps them. Throws
// std::runtime_error for a line that is not of 320 characters.
void SimularRetornoUnibanco(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                            const RespostaUnibanco& Resposta);

// ---- Citibank (600-character "PAY"/"TRL" remittance, CNAB 240 return) ----

struct RespostaCitibank {
    // The date the bank paid every item, DDMMYYYY.
    std::string Data;
    // The occurrence codes of a payment by its company document number as remitted at 26-40 (the
    // 15 digits): up to five codes of two characters. A payment not listed gets CodigoPadrao.
    std::map<std::string, std::string> Codigos;
    std::string CodigoPadrao = "00";
};

// The CNAB 240 return (FEBRABAN positions, bank 745) of the Citibank remittance Remessa, written to
// Retorno: a file header (143 "2", a return), one lot of service 20, one segment A per "PAY" record
// (the payee's bank 313-315, agency 316-319 and account 324-338, its name 167-196, the company
// document number 26-40 at 74-88, the payment date 17-22 at 94-101, the amount 76-90 at 120-134
// and 163-177, the bank's date at 155-162, the codes at 231-240), the lot and file trailers.
// Throws std::runtime_error for a "PAY" line that is not of 600 characters.
void SimularRetornoCitibank(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                            const RespostaCitibank& Resposta);

} // namespace orbek::test
