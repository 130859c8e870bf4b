#pragma once
// The boleto screens of the collection subsystem as the receivables drive them: the boleto print
// dialog of one title, the generation form (a stored boleto opened or printed; the PEFIN notice's
// boleto), the complementary or substitute boleto dialog and the homologation-divergence report.
// Those screens register an implementation; with none registered every operation refuses with a
// clear message (the list's boleto batch records it as the title's inconsistency).
#include "platform/db/value.h"

#include <memory>
#include <string>

class QWidget;

namespace orbek {

// The boleto print dialog of one title (TF_Titulo_Receber_Novo_Detalhe_Boleto).
class DialogoBoletoReceber {
public:
    virtual ~DialogoBoletoReceber() = default;
    // Batch mode: the dialog works for the list's selection and stores the user's choices there.
    virtual void setImpressaoBoletoPelaTelaTituloReceber(bool Lote) = 0;
    // Keeps the title and makes it the only row of IN-list key 10.
    virtual void setSequencialTitulo(double SequencialTitulo) = 0;
    virtual void habilitaOpcaoValorDocumento(bool Habilita) = 0;
    virtual void HabilitaDesabilitaComponentes(bool Habilita) = 0;
    // The base date, justification and document-value option (edtDataBase, mmJustificativa,
    // rdgValorDocumento).
    virtual void DefineEscolhas(const db::DateTime& DataBase, const std::string& Justificativa, int ValorDocumento) = 0;
    virtual void Visualiza() = 0;  // B_Visualiza
    virtual void Imprime() = 0;    // B_Imprime
    virtual void Sair() = 0;       // B_Sair
    virtual int ShowModal() = 0;
    virtual bool getNovoBoletoGerado() const = 0;
};

// What the PEFIN boleto passes to the generation form's GerarBoleto.
struct BoletoPefinReceber {
    bool PelaTelaTituloReceber = false;
    double IdSerasaPefinItem = 0;
    double Empresa = 0;
    db::DateTime DataBase;
};

class TelasBoletoReceber {
public:
    virtual ~TelasBoletoReceber() = default;
    // A new print dialog owned by Owner.
    virtual std::unique_ptr<DialogoBoletoReceber> CriaDialogoBoleto(QWidget* Owner) const;
    // The generation form's ImprimeBoletoGerado: opens (Visualizar) or prints the title's stored
    // boleto; false when there is none.
    virtual bool ImprimeBoletoGerado(QWidget* Owner, bool PelaTelaTituloReceber, double Empresa, double SequencialTitulo,
                                     bool Visualizar) const;
    // The generation form's GerarBoleto for the PEFIN item (origin "M", operation "N", value option
    // 0, regenerate and send on) over IN-list key 10; true on success.
    virtual bool GeraBoletoPefin(QWidget* Owner, const BoletoPefinReceber& Pefin) const;
    // The complementary ("C") or substitute ("S") boleto dialog, shown modally.
    virtual void BoletoComplementar(QWidget* Owner, const std::string& OrigemProcesso) const;
    // Previews the homologation-divergence report of the boleto engine.
    virtual void ImprimeDivergenciaHomologacao(QWidget* Owner) const;
};

// The registered screens (a stand-in that refuses when none is).
const TelasBoletoReceber& TelasBoleto();
// Registers the screens' implementation (null: none); the caller keeps it alive while registered.
void RegistraTelasBoleto(const TelasBoletoReceber* Telas);
// Whether boleto screens are registered: without them the buttons that lead there are disabled,
// with kDicaBoletoIndisponivel as their hint.
bool TelasBoletoDisponiveis();
inline constexpr const char* kDicaBoletoIndisponivel =
    "A impressão de boletos ainda não está disponível nesta versão.";

} // namespace orbek
