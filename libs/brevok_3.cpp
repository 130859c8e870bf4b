// libBrevok_3: the banking library. Besides DBSync and LibExit it exports the 30 banking routines
// the host calls with its own screen objects; each passes its arguments on unchanged to the routine
// that does the work. A routine not part of this build refuses with "<export> ainda não está
// disponível nesta versão." (raised to the host; docs/hooks.md).
#include "libs/frame_exports.h"

#include "banking/conversion/u_conversao_titulo.h"
#include "banking/printing/boletos_formulario.h"
#include "banking/printing/duplicata_formulario.h"
#include "banking/printing/duplicata_texto.h"
#include "forms/nota_faturada.h"
#include "banking/printing/u_impressao_cheque_berdoma.h"
#include "banking/remittance/remessa_bradesco.h"
#include "banking/remittance/remessa_bradesco_cnab240.h"
#include "banking/remittance/remessa_brasil.h"
#include "banking/remittance/remessa_citibank.h"
#include "banking/remittance/remessa_cnab240.h"
#include "banking/remittance/remessa_hsbc.h"
#include "banking/remittance/remessa_itau.h"
#include "banking/remittance/remessa_real.h"
#include "banking/remittance/remessa_safra.h"
#include "banking/remittance/remessa_santander.h"
#include "banking/remittance/remessa_unibanco.h"
#include "banking/remittance/u_enviar_pagamento_banco.h"
#include "banking/returns/leitura_retorno_cnab240.h"
#include "banking/returns/leitura_retorno_pagfor.h"
#include "banking/returns/leitura_retorno_safra.h"
#include "banking/returns/leitura_retorno_unibanco.h"
#include "banking/returns/retorno_hsbc.h"
#include "banking/returns/retorno_itau.h"
#include "banking/returns/retorno_santander.h"
#include "banking/returns/u_processar_retorno.h"

namespace orbek {
namespace textprint {
class TextPrinter;
}
} // namespace orbek

// ex_conversao_titulos(ignored, Modal): the payable-title conversion list.
ORBEK_EXPORT void ex_conversao_titulos(void*, bool Modal) {
    orbek::AbreTela(orbek::F_Conversao_Titulos, Modal);
}

// ex_impressao_cheque_berdoma(ignored, Modal): the cheque printing screen.
ORBEK_EXPORT void ex_impressao_cheque_berdoma(void*, bool Modal) {
    orbek::AbreTela(orbek::F_Impressao_Cheque_Berdoma, Modal);
}

// Remittance writers (payment screen by reference, confirmation dialog): each runs the shared
// remittance run with its bank's writer.
#define ORBEK_ESCRITOR(nome, Escritor)                                                                            \
    ORBEK_EXPORT void nome(orbek::TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,                           \
                           orbek::TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {              \
        Escritor escritor;                                                                                         \
        orbek::ExecutaRemessa(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha, escritor);                \
    }
// ex_gera_pagamento_eletronico_cnab240: the generic CNAB 240 file of any bank.
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_cnab240, orbek::cnab240::EscritorCnab240)
// ex_gera_pagamento_eletronico_bradesco: Bradesco's supplier-payment file of 500-character records.
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_bradesco, orbek::pagfor::EscritorBradesco)
// ex_gera_pagamento_eletronico_bradescocnab240: Bradesco's CNAB 240 supplier-payment file with PIX lots.
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_bradescocnab240, orbek::bradesco240::EscritorBradesco240)
// ex_gera_pagamento_eletronico_brasil: Banco do Brasil's CNAB 240 supplier-payment file.
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_brasil, orbek::brasil::EscritorBrasil)
// ex_gera_pagamento_eletronico_real: Banco Real's CNAB 240 supplier-payment file.
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_real, orbek::real::EscritorReal)
// ex_gera_pagamento_eletronico_itau: Itaú's SISPAG CNAB 240 supplier-payment file.
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_itau, orbek::itau::EscritorItau)
// ex_gera_pagamento_eletronico_safra: Safra's CNAB 400 supplier-payment file.
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_safra, orbek::safra::EscritorSafra)
// ex_gera_pagamento_eletronico_citibank: Citibank's PAY/TRL supplier-payment file.
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_citibank, orbek::citibank::EscritorCitibank)
// ex_gera_pagamento_eletronico_hsbc: HSBC's CNAB 240 supplier-payment file.
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_hsbc, orbek::hsbc::EscritorHsbc)
// ex_gera_pagamento_eletronico_unibanco: Unibanco's supplier-payment file of 320-character records.
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_unibanco, orbek::unibanco::EscritorUnibanco)
// ex_gera_pagamento_eletronico_santander: Santander's CNAB 240 supplier-payment file (".TXT").
ORBEK_ESCRITOR(ex_gera_pagamento_eletronico_santander, orbek::santander::EscritorSantander)

// Return readers (return-processing screen by reference).
// CNAB 240 returns: any bank and Banco do Brasil read alike; Bradesco's and Banco Real's are
// variants of the same reading.
// Banco do Brasil's export reads only a file of bank 001.
#define ORBEK_LEITOR_CNAB240(nome, ...)                                              \
    ORBEK_EXPORT void nome(orbek::TF_Processar_Retorno** F_Processar_Retorno) {      \
        orbek::retorno::LeRetornoCnab240(**F_Processar_Retorno, __VA_ARGS__);        \
    }
ORBEK_LEITOR_CNAB240(ex_processar_retorno_cnab240, orbek::retorno::VarianteCnab240::Generica)
ORBEK_LEITOR_CNAB240(ex_processar_retorno_brasil, orbek::retorno::VarianteCnab240::Generica, "001")
ORBEK_LEITOR_CNAB240(ex_processar_retorno_bradescocnab240, orbek::retorno::VarianteCnab240::Bradesco)
ORBEK_LEITOR_CNAB240(ex_processar_retorno_real, orbek::retorno::VarianteCnab240::Real)
// The banks' own return layouts (Bradesco's PAGFOR, Safra's CNAB 400, Unibanco's) and the CNAB 240
// readers whose file decides the kind of confirmation (HSBC, Itaú, Santander).
#define ORBEK_LEITOR(nome, leitura)                                            \
    ORBEK_EXPORT void nome(orbek::TF_Processar_Retorno** F_Processar_Retorno) { \
        leitura(**F_Processar_Retorno);                                         \
    }
ORBEK_LEITOR(ex_processar_retorno_bradesco, orbek::retorno::LeRetornoPagforBradesco)
ORBEK_LEITOR(ex_processar_retorno_safra, orbek::retorno::LeRetornoSafra)
ORBEK_LEITOR(ex_processar_retorno_unibanco, orbek::retorno::LeRetornoUnibanco)
ORBEK_LEITOR(ex_processar_retorno_hsbc, orbek::retorno::LeRetornoHsbc)
ORBEK_LEITOR(ex_processar_retorno_itau, orbek::retorno::LeRetornoItau)
ORBEK_LEITOR(ex_processar_retorno_santander, orbek::retorno::LeRetornoSantander)

// Pre-printed boletos (titles dataset by reference, text printer by reference).
#define ORBEK_BOLETO_FORMULARIO(nome, formulario)                                                              \
    ORBEK_EXPORT void nome(orbek::db::DataSet** titulos, orbek::textprint::TextPrinter** impressora) {        \
        orbek::ImprimeBoletosFormulario(formulario, **titulos, **impressora);                                 \
    }
ORBEK_BOLETO_FORMULARIO(ex_imprime_boletos_nota_saida_banco_do_brasil, orbek::FormularioBoleto::BancoDoBrasil)
ORBEK_BOLETO_FORMULARIO(ex_imprime_boletos_nota_saida_bradesco, orbek::FormularioBoleto::Bradesco)
ORBEK_BOLETO_FORMULARIO(ex_imprime_boletos_nota_saida_credinosp, orbek::FormularioBoleto::Credinosp)
ORBEK_BOLETO_FORMULARIO(ex_imprime_boletos_nota_saida_real, orbek::FormularioBoleto::Real)
ORBEK_BOLETO_FORMULARIO(ex_impressao_boleto_morvaje, orbek::FormularioBoleto::Morvaje)

// Customer duplicates (the host's outgoing-notes screen F_Nota_Faturada by reference): the
// Trumovelks text file and the Trovaldia pre-printed form.
ORBEK_EXPORT void ex_impressao_duplicata_trumovelks(orbek::TF_Nota_Faturada** F_Nota_Faturada) {
    orbek::ImprimeDuplicatasTexto(**F_Nota_Faturada);
}
ORBEK_EXPORT void ex_impressao_duplicata_trovaldia(orbek::TF_Nota_Faturada** F_Nota_Faturada) {
    orbek::ImprimeDuplicatasFormulario(**F_Nota_Faturada);
}
