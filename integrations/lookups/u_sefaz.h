#pragma once
// TF_SEFAZ ("Consulta Cadastro"): asks the state taxpayer registry, through the company's
// electronic-document manager, whether a CNPJ is registered and enabled in a state. The purchase
// order and the settlement create it without showing it and call ConsultaCNPJ; the answer of the
// last query stays in XMLCadastro. ConsultaNovoCNPJ shows it: the user picks the state, the
// registration's postal code is checked with the postal-code dialog, and the user chooses between
// the registry's address and the postal-code service's.
#include "integrations/lookups/consulta_cadastro.h"
#include "integrations/lookups/u_cep.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QRadioButton>

namespace orbek {

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

class TF_SEFAZ : public ui::Form {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* Owner = nullptr);

    // 0 the registration is found and enabled, 1 found and not enabled, -1 no answer to judge by.
    // Fills XMLCadastro and the labels; shows no message and lets no exception out.
    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF);

    // Shows the form modally for the CNPJ and returns the result of the last query: 0 enabled and
    // an address chosen, 1 not enabled, 3 the registration's postal code unknown, 9 the postal-code
    // service failed, -1 no answer (or the form closed without a query).
    int ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ);

    // "CNPJ", "IE" or "CPF".
    std::string NomeDocumento() const;
    // Empties the registration and sets the result to -1.
    void Inicializa(double CodigoEmpresa);

    TXMLCadastro XMLCadastro;

    ui::ComboBox* cmbUF;
    ui::Label* LTipoDocumento;
    ui::Edit* edDocumento;
    ui::Label* LProgresso;
    ui::Button* cxButton1;
    ui::Panel* Panel1;
    ui::Label* L_nome;
    QRadioButton* R_endereco1;
    QRadioButton* R_endereco2;
    ui::Label* L_cep;
    ui::Button* b_confirmar;

    // The postal-code dialog, created and freed with the form.
    TF_CEP* _F_CEP;
    // The designed height; shown, the form is that less the hidden answer panel.
    int v_Height;

    // --- handlers ---
    void FormShow(QObject* Sender);
    // Queries the state chosen, checks the postal code and offers the answer, or asks whether to
    // query again.
    void cxButton1Click(QObject* Sender);
    // Takes the postal-code service's address when it is the one chosen, and closes with OK.
    void b_confirmarClick(QObject* Sender);
    // The state list is chosen from, never typed into.
    void cmbUFKeyPress(QObject* Sender, QChar& Key);

private:
    void progresso(const std::string& Texto);
    void mostraCadastro();

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    std::string _Documento;
    int _Resultado = -1;
};

extern ui::FormRef<TF_SEFAZ> F_SEFAZ;

} // namespace orbek
