#pragma once
// The boleto production form's direct print (its hidden button "&Impressão", B_ImpressaoLaserClick),
// without widgets: the titles of the notes in IN-list key 9, each filled as a boleto with the direct
// print's differences and previewed or printed by the component set. It writes no PDF, history,
// digitable line or e-mail and does not check the approval situation.
//
// The our-number is the production run's (GeraNossoNumero). An account of the outside component
// prints through our own set when its bank has a rule class; otherwise ComponenteExterno is
// called before any number is drawn and the run ends.
#include "boleto/bo_linha_titulo.h"
#include "platform/db/db.h"

#include <functional>
#include <string>

namespace orbek {

class TboTitulo;

struct GanchosImpressaoDireta {
    // The new our-number of the title of the row (the production run's GeraNossoNumero).
    std::function<std::string(db::Database&, const LinhaBoleto&)> GeraNossoNumero;
    // The warning of an our-number range about to run out (AcabouFaixaNN) of bank and account.
    std::function<void(db::Database&, double Banco, double Conta)> AcabouFaixaNN;
    // An account of the outside component (UTILIZA_COBREBEMX = 1) whose bank has no rule class;
    // its our-number is not drawn (empty).
    std::function<void(db::Database&, const LinhaBoleto&, const std::string& NossoNumero)> ComponenteExterno;
    // What becomes of each filled boleto: preview (Imprimir 0) or print; tests may replace it.
    std::function<void(TboTitulo&, bool Imprimir)> Saida;
};

// The hooks as they stand: the production run's our-number, the outside component refuses with
// MensagemSemComponenteExterno, the range warning does nothing, the output previews or prints
// through the component set.
GanchosImpressaoDireta GanchosImpressaoDiretaPadrao();

// The run. Avulsa chooses the avulsa statement (the manager's NF-e page is showing); Imprimir 0
// previews. Returns the number of boletos handed to the output.
int ImpressaoDiretaBoletos(db::Database& Conexao, bool Avulsa, int Imprimir,
                           const GanchosImpressaoDireta& Ganchos = GanchosImpressaoDiretaPadrao());

} // namespace orbek
