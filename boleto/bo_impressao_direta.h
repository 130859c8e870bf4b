#pragma once
// The boleto production form's direct print (its hidden button "&Impressão", B_ImpressaoLaserClick),
// without widgets: the titles of the notes in IN-list key 9, each filled as a boleto with the direct
// print's differences and previewed or printed by the component set. It writes no PDF, history,
// digitable line or e-mail and does not check the approval situation.
//
// Its our-number and outside-component steps belong to the boleto production run, not built yet:
// they are hooks (docs/hooks.md) that refuse until that run fills them, so nothing is printed
// for a title whose our number cannot be obtained.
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
    // The boleto of an account of the outside component (UTILIZA_COBREBEMX = 1).
    std::function<void(db::Database&, const LinhaBoleto&, const std::string& NossoNumero)> ComponenteExterno;
    // What becomes of each filled boleto: preview (Imprimir 0) or print; tests may replace it.
    std::function<void(TboTitulo&, bool Imprimir)> Saida;
};

// The hooks as they stand: our-number and outside component refuse with
// "... ainda não está disponível nesta versão.", the range warning does nothing, the output
// previews or prints through the component set.
GanchosImpressaoDireta GanchosImpressaoDiretaPadrao();

// The run. Avulsa chooses the avulsa statement (the manager's NF-e page is showing); Imprimir 0
// previews. Returns the number of boletos handed to the output.
int ImpressaoDiretaBoletos(db::Database& Conexao, bool Avulsa, int Imprimir,
                           const GanchosImpressaoDireta& Ganchos = GanchosImpressaoDiretaPadrao());

} // namespace orbek
