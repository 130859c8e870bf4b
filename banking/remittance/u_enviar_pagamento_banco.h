#pragma once
// The host's payment screens as the remittance writers see them. The host (orbek-host) implements
// these classes; the writer exports of the banking library receive the payment screen by reference
// (the address of the host's variable, read on every use) and the confirmation dialog:
//
//   ex_gera_pagamento_eletronico_<banco>(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
//                                        TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha)
//
// The library never creates, shows or frees them. The queries run on the host's "Data_Base", which
// is the session the library took over at DBSync. The statements the host gives them:
// banking/remittance/sql_pagamento_eletronico.h.
#include "frame/check_documento.h"
#include "platform/db/db.h"

#include <string>

namespace orbek {

// F_Enviar_Pagamento_Banco, caption "Enviar Pagamento Eletrônico para o Banco".
class TF_Enviar_Pagamento_Banco {
public:
    virtual ~TF_Enviar_Pagamento_Banco() = default;

    // The batch to send (a row of orbek_fin.V_Pagamento_Eletronico, plus DATA_PAGAMENTO_ARQUIVO).
    virtual db::Query& Q_Pagamento() = 0;
    // The titles of the batch (the screen's list; not used by the writers' common run).
    virtual db::Query& Q_Titulo() = 0;
    // The paying account's parameters, company, bank, agency and account.
    virtual db::Query& Q_Parametro() = 0;
    // The batch's items; the writer puts SQLBaseArquivo back before every use.
    virtual db::Query& Q_Arquivo() = 0;
    // Parameter data; column remessa (the next daily file sequence).
    virtual db::Query& Q_Remessa() = 0;
    // Parameter sequencial_pagamento; NUMERO_LOTE, QTDE_LOTES, FINALIDADE_DOC, MODALIDADE_PAGAMENTO.
    virtual db::Query& Q_Lote() = 0;
    // The base text of Q_Arquivo (a text field of the screen).
    virtual std::string& SQLBaseArquivo() = 0;
};

// The file dialog of the confirmation dialog (OpenDialog1): default extension "REM".
class TOpenDialogRemessa {
public:
    virtual ~TOpenDialogRemessa() = default;
    std::string FileName;
    std::string DefaultExt = "REM";
    // Shows the dialog; true when the user chose a file (then in FileName).
    virtual bool Execute() = 0;
};

// F_Enviar_Pagamento_Banco_Senha: asks the user's password again before a batch goes out, and
// carries what the writers and the re-check share. The four numbers are 0 when it is created.
class TF_Enviar_Pagamento_Banco_Senha {
public:
    virtual ~TF_Enviar_Pagamento_Banco_Senha() = default;

    virtual TOpenDialogRemessa& OpenDialog1() = 0;
    TCheckCGC CheckCGC1;
    TCheckCPF CheckCPF1;

    double TotalGerado = 0;        // sum of the payment values written
    double TotalEsperado = 0;      // VALOR_TOTAL of Q_Arquivo, taken before the records
    double RegistrosControle = 0;  // file and lot headers and trailers (CNAB 240 writers)
    double RegistrosGerados = 0;   // all records (CNAB 240 writers)
};

// The export signature of every remittance writer.
using EscritorRemessa = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);

// The writer export of a batch's bank, as the host chooses it: 1 brasil, 33 santander, 237
// bradescocnab240 for the layout "CNAB 240" else bradesco, 341 itau, 356 real, 399 hsbc,
// 409 unibanco, 422 safra, 745 citibank, any other bank cnab240. Gives the export's name
// ("ex_gera_pagamento_eletronico_santander").
std::string EscritorRemessaDoBanco(int CodigoBanco, const std::string& Leiaute);

} // namespace orbek
