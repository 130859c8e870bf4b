#pragma once
// The Santander CNAB 240 supplier-payment writer of ex_gera_pagamento_eletronico_santander: its
// checks of every item, in the bank's order (a title without modality, a service type, the typed
// line of a bill, the DARF Simples' gross revenue, a modality the file has records for) and its
// records (registros_santander.h) written by the CNAB 240 lot walk on the shared remittance run
// (remessa_pagamento.h), into a ".TXT" file.
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"

#include <cstddef>
#include <string>

namespace orbek::santander {

class EscritorSantander : public EscritorRemessaPagamento {
public:
    // ConvenioSegmentoI: how many last characters of the agreement code segment I carries in its
    // nine positions (176-184): by default nine, the company identification's end.
    explicit EscritorSantander(std::size_t ConvenioSegmentoI = 9) : convenioSegmentoI_(ConvenioSegmentoI) {}

    std::string Programa() const override { return "/*PRG #7990*/"; }
    bool EscreveModalidade(const std::string& Modalidade) const override;
    // The service type is checked with the writer's own checks, in their order, for every item.
    bool ModalidadeAposItem() const override { return true; }
    std::string Extensao() const override { return ".TXT"; }
    // "Arquivo <path> gerado!", without the blank the other writers put before the "!".
    std::string MensagemArquivoGerado(const std::string& Caminho) const override;
    void ValidaItem(ExecucaoRemessa& Execucao) override;
    // Segments J and O carry the stored barcode as typed.
    std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const override {
        if (!cnab240::UmDos(cnab240::ColunaAparada(Arquivo, "MODALIDADE_PAGAMENTO"), {"30", "31", "11"}))
            return std::nullopt;
        return cnab240::ColunaAparada(Arquivo, "CODIGO_BARRA_BOLETO");
    }
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    PosicoesValoresRemessa PosicoesValores() const override;

private:
    std::size_t convenioSegmentoI_;
};

} // namespace orbek::santander
