#pragma once
// A recording outside boleto engine: keeps the account set-ups, documents and prints it is given.
#include "boleto/bo_motor_externo.h"

#include <string>
#include <vector>

namespace orbek::test {

class MotorBoletoGravador : public MotorBoletoExterno {
public:
    std::string Mascara = "00000000";
    std::vector<ContaMotorBoleto> Contas;
    std::vector<DocumentoMotorBoleto> Documentos;  // the documents held (cleared by LimpaDocumentos)
    std::vector<std::vector<DocumentoMotorBoleto>> Impressoes;  // what each print printed

    std::string MascaraNossoNumero() const override { return Mascara; }
    void Configura(const ContaMotorBoleto& Conta) override { Contas.push_back(Conta); }
    void LimpaDocumentos() override { Documentos.clear(); }
    void AdicionaDocumento(const DocumentoMotorBoleto& Documento) override { Documentos.push_back(Documento); }
    void ImprimeBoletosSemPreview() override { Impressoes.push_back(Documentos); }
};

// Registers a recorder for the scope of a test.
struct MotorRegistrado {
    MotorBoletoGravador motor;
    MotorRegistrado() { RegistraMotorBoletoExterno(&motor); }
    ~MotorRegistrado() { RegistraMotorBoletoExterno(nullptr); }
    MotorRegistrado(const MotorRegistrado&) = delete;
    MotorRegistrado& operator=(const MotorRegistrado&) = delete;
};

} // namespace orbek::test
