#pragma once
// The invoiced-notes screen (F_Nota_Faturada) as the duplicate prints see it. The invoiced-notes
// screen of libBrevok (invoicing/notes/u_nota_faturada.h) and the host's stand-in (orbek-host)
// derive from it; the duplicate exports of the banking library receive it by reference (the
// address of the opener's variable):
//
//   ex_impressao_duplicata_trumovelks(TF_Nota_Faturada** F_Nota_Faturada)
//   ex_impressao_duplicata_trovaldia(TF_Nota_Faturada** F_Nota_Faturada)
//
// The banking library never creates, shows or frees it. Its queries run on the host's connection, the
// session the library took over at DBSync, so the IN-lists the screen writes (orbek.clausula_in,
// key 0 the notes, key 2 the titles) are seen by the prints. The host's own statements:
// banking/printing/sql_nota_faturada.h.
#include "frame/extenso.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/textprint/text_printer.h"

#include <string>

namespace orbek {

class TF_Nota_Faturada {
public:
    explicit TF_Nota_Faturada(db::Database& banco)
        : Q_Impressao_Duplicata(banco), Q_Nota_Fiscal(banco), Q_VerificaMarchant(banco), Q_DuplicataSemTitulo(banco),
          Q_Titulo_Observacao(banco) {}
    virtual ~TF_Nota_Faturada() = default;
    TF_Nota_Faturada(const TF_Nota_Faturada&) = delete;
    TF_Nota_Faturada& operator=(const TF_Nota_Faturada&) = delete;

    // The duplicates to print; the prints replace its statement and open it.
    db::Query Q_Impressao_Duplicata;
    // Positioned on the current note; SEQUENCIAL_ROMANEIO.
    db::Query Q_Nota_Fiscal;
    // Parameter SEQUENCIAL_ROMANEIO; QUANTIDADE: orders of the loading list whose representative
    // has commission type 3.
    db::Query Q_VerificaMarchant;
    // Its statement text is the fallback statement: duplicates built from the notes themselves.
    db::Query Q_DuplicataSemTitulo;
    // The title's remarks; the pre-printed print replaces its statement.
    db::Query Q_Titulo_Observacao;
    // The screen's text printer, with its settings.
    textprint::TextPrinter RDPrintDup;
    // Amounts in words.
    TExtenso Extenso1;

    // The base statement of the duplicates (ends inside its WHERE clause).
    std::string sql_impressao_duplicata;
    // The commission clause and whether it was already asked in this print run.
    std::string CondEspeciais;
    bool VerificouCondEspeciais = false;
    // The amount in words and its print lines.
    std::string extenso, texto1, texto2, texto3;
    // The full path of the duplicate text file of the last run.
    std::string F;
};

} // namespace orbek
