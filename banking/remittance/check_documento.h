#pragma once
// The CPF and CNPJ check components of the payment confirmation dialog (CheckCPF1, CheckCGC1):
// assigning the text re-computes Valid. A text without any digit is valid; otherwise it may hold
// only digits, blanks, '-', '.' (and '/' for a CNPJ), with 11 (CPF) or 14 (CNPJ) digits whose
// check digits are right.
#include <string>

namespace orbek {

bool CPFValido(const std::string& Texto);
bool CGCValido(const std::string& Texto);

class TCheckCPF {
public:
    void setCPF(const std::string& Texto) {
        CPF_ = Texto;
        Valid = CPFValido(Texto);
    }
    const std::string& CPF() const { return CPF_; }
    bool Valid = true;

private:
    std::string CPF_;
};

class TCheckCGC {
public:
    void setCGC(const std::string& Texto) {
        CGC_ = Texto;
        Valid = CGCValido(Texto);
    }
    const std::string& CGC() const { return CGC_; }
    bool Valid = true;

private:
    std::string CGC_;
};

} // namespace orbek
