#pragma once
// Payment codes of a payment instruction without a screen: the checks of a typed boleto barcode or
// digitable line, the digitable line turned into its barcode, the cut of a code into the
// instruction's columns by a bank's field layout (orbek_fin.v_config_boleto), the values the
// dialog's field grid shows and writes back, and the FEBRABAN collection barcode (utility bills
// and tax guides) with its four-block digitable line, value and due date.
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"

#include <string>
#include <vector>

namespace orbek {

// Which code a layout cuts and which code a boleto entry holds ("Tipo Lay-Out").
enum TipoLayoutBoleto : int { LayoutCodigoBarra = 0, LayoutLinhaDigitavel = 1 };

// ---- Boleto barcode and digitable line ----

// Refuses a typed boleto code that is too long or whose check digits do not match (the general
// check digit of a 44-digit barcode; the three field digits of a 47-digit line and the general
// check digit of the barcode it turns into, so a line that passes gives a barcode that passes). A code with a
// character other than a digit fails its check digit. Nothing is refused for an empty code.
void ChecaCodigoBoleto(const std::string& Codigo, int TipoLayout);

// The 44-digit barcode of a 47-digit digitable line: bank and currency (line 1-4), general check
// digit (33), due-date factor and value (34-47), free field (5-9, 11-20, 22-31). The caller has
// checked the line.
std::string LinhaDigitavelParaCodBarra(const std::string& Linha);

// ---- Field layout ----

// One piece of a bank's layout.
struct PecaLayoutBoleto {
    double Ordem = 0;
    std::string NomeCampo;   // the instruction's column
    std::string Descricao;   // the grid's label
    int Posicao = 0;         // first position in the code, from 1
    int Tamanho = 0;
};

// The pieces of a barcode type and layout kind, by ORDEM (parameters bound).
std::vector<PecaLayoutBoleto> LeLayoutBoleto(db::Database& Banco, double IdTipoCodBar, int TipoLayout);

// The last position any piece reads (0 without pieces).
int PosicaoMaximaLayout(const std::vector<PecaLayoutBoleto>& Layout);

// Cuts Codigo by the layout into the row's columns (the row is in edit or insert). Pieces of one
// column are joined in ORDEM order as written, leading zeros kept, and the column gets the joined
// text once: VALOR_DOCUMENTO as cents (divided by 100), other numeric columns as the number, text
// columns as the text. Refused, with no column changed: a code shorter than the layout needs (the
// message quotes both lengths), a numeric piece that is not a number, a column the row lacks.
void AplicaLayoutBoleto(const std::vector<PecaLayoutBoleto>& Layout, const std::string& Codigo, db::DataSet& Registro);

// What the field grid shows for a column: numbers without trailing decimal zeros and a decimal
// comma (123,45; 7), text as it is, a single blank for an empty value.
std::string ValorCampoGradeBoleto(const db::Field& Campo);
// Writes a grid value back into its column: blank text empties it; numbers accept a decimal comma
// or point. A numeric column given something else is refused with its name, unchanged.
void GravaCampoGradeBoleto(db::Field& Campo, const std::string& Valor);

// ---- FEBRABAN collection barcode (arrecadação) ----

// The decomposed collection barcode.
struct TCodBarFEBRABAN {
    std::string codigoBarra;
    std::string linhaDigitavelBloco1, linhaDigitavelBloco2, linhaDigitavelBloco3, linhaDigitavelBloco4;
    db::DateTime DataVencimento;  // 0 when none
    double Valor = 0;
    // Value identifier 6 or 8: Valor is an amount in reais. With 7 or 9 it is a reference quantity
    // and no money column takes it.
    bool ValorEmReais = true;
};

// Checks a collection barcode (length, general check digit by modulus 10 for value identifier 6 or
// 7, else 11) and decomposes it: the four blocks with their check digits, the value from positions
// 5-15, the due date from the first 8 digits of the free field (20-44; 24-44 for segment 6) as
// yyyymmdd, none when it is not a date or is before DataEmissao (0: no issue date). Refusals:
// "Atenção! Quantidade de dígitos do Código de Barra Incorreta!", "Atenção! Dígito Verificador
// não confere!".
TCodBarFEBRABAN DecompoeCodBarFEBRABAN(const std::string& Codigo, db::DateTime DataEmissao);

// Whether a 44-character collection barcode carries a usable due date (no check digit tested).
bool CodBarFEBRABANComVencimento(const std::string& Codigo, db::DateTime DataEmissao);

// Checks one block of the collection digitable line when it is left. Empty: nothing. Refusals
// (warnings for the lengths): a block not of 12 characters, block 1 not complete, a wrong block
// check digit ("Atenção! Dígito Verificardo não confere!").
enum class ErroBlocoFEBRABAN { Tamanho, Bloco1, Digito };
class RecusaBlocoFEBRABAN : public Refusal {
public:
    RecusaBlocoFEBRABAN(const std::string& Mensagem, Kind Tipo, ErroBlocoFEBRABAN Erro)
        : Refusal(Mensagem, Tipo), Erro(Erro) {}
    ErroBlocoFEBRABAN Erro;
};
void ChecaBlocoFEBRABAN(const std::string& Bloco, const std::string& Bloco1);

// The barcode of four complete blocks (their first 11 digits each); empty while the four do not
// add up to 48 characters.
std::string CodBarDosBlocosFEBRABAN(const std::string& B1, const std::string& B2, const std::string& B3,
                                    const std::string& B4);

// Fills the instruction's row from a decomposed collection barcode: CODIGO_BARRA_BOLETO, the
// four block columns and LINHA_DIGITAVEL_BOLETO, DATA_VENCIMENTO_BOLETO when a due date was found,
// and VALOR (with ComValorDocumento also VALOR_DOCUMENTO) when the value is in reais.
void GravaCodBarFEBRABAN(const TCodBarFEBRABAN& Registro, db::DataSet& Linha, bool ComValorDocumento);

} // namespace orbek
