#pragma once
// The CPF and CNPJ check components (TCheckCPF, TCheckCGC) and their routines:
// assigning the text re-computes Valid. A text without any digit is valid; otherwise it may hold
// only digits, blanks, '-', '.' (and '/' for a CNPJ), with 11 (CPF) or 14 (CNPJ) digits whose
// check digits are right and that are not one digit repeated throughout.
#include <string>

namespace orbek {

namespace ui {
class DBText;
class GridColumn;
}

bool CPFValido(const std::string& Texto);
bool CGCValido(const std::string& Texto);

// A CPF or CNPJ as the screens show it, from its digits (separators already in the text are
// ignored): up to 11 digits a CPF "999.999.999-99", 12 to 14 a CNPJ "99.999.999/9999-99", left-padded
// with zeros (a number column loses them); "" without digits. A text with any other character, or
// with more than 14 digits, is no Brazilian document and is given back as it is. The same rule as
// the statements' SqlDocumentoFormatado.
std::string FormataCPFCNPJ(const std::string& Texto);
// The text, or every cell of the grid column, shows its field's CPF or CNPJ formatted (the field
// keeps the digits; a grid cell's editor too).
void MostraCPFCNPJ(ui::DBText& Texto);
void MostraCPFCNPJ(ui::GridColumn& Coluna);

// What the two components share: the text last assigned and its validity.
class TCheckDocumento {
public:
    bool Valid = true;

protected:
    void atribui(const std::string& Texto, bool (*Valida)(const std::string&)) {
        Texto_ = Texto;
        Valid = Valida(Texto);
    }
    std::string Texto_;
};

class TCheckCPF : public TCheckDocumento {
public:
    void setCPF(const std::string& Texto) { atribui(Texto, CPFValido); }
    const std::string& CPF() const { return Texto_; }
};

class TCheckCGC : public TCheckDocumento {
public:
    void setCGC(const std::string& Texto) { atribui(Texto, CGCValido); }
    const std::string& CGC() const { return Texto_; }
};

} // namespace orbek
