#pragma once
// The CPF and CNPJ check components (TCheckCPF, TCheckCGC) and their routines:
// assigning the text re-computes Valid. A text without any digit is valid; otherwise it may hold
// only digits, blanks, '-', '.' (and '/' for a CNPJ), with 11 (CPF) or 14 (CNPJ) digits whose
// check digits are right and that are not one digit repeated throughout.
#include <string>

namespace orbek {

bool CPFValido(const std::string& Texto);
bool CGCValido(const std::string& Texto);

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
