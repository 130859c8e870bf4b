#pragma once
// The boleto screens that the receivable screens drive (TelasBoletoReceber), as this subsystem
// builds them. The library registers them when it loads; an operation not built yet keeps the
// refusal of the receivables' stand-in.
#include "receivables/telas_boleto_receber.h"

namespace orbek {

class TelasBoletoCobranca : public TelasBoletoReceber {
public:
    // TF_Titulo_Receber_Novo_Detalhe_Boleto owned by Owner.
    std::unique_ptr<DialogoBoletoReceber> CriaDialogoBoleto(QWidget* Owner) const override;
    // TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar of the title detail, shown modally.
    void BoletoComplementar(QWidget* Owner, const std::string& OrigemProcesso) const override;
    // The production form's ImprimeBoletoGerado on the shared connection.
    bool ImprimeBoletoGerado(QWidget* Owner, bool PelaTelaTituloReceber, double Empresa, double SequencialTitulo,
                             bool Visualizar) const override;
    // The production form's run over IN-list key 10 for the credit-bureau item: origin "M",
    // operation "N", value option 0, regenerated and sent; the boleto is stored on the item.
    bool GeraBoletoPefin(QWidget* Owner, const BoletoPefinReceber& Pefin) const override;
    // TF_Rel_DivergenciaHomologacao over the session's latest homologation check.
    void ImprimeDivergenciaHomologacao(QWidget* Owner) const override;
};

// Registers the one instance of TelasBoletoCobranca (RegistraTelasBoleto).
void RegistraTelasBoletoCobranca();

} // namespace orbek
