/*
 * Composes the text of a coupon into Cupom.NFCe from the fields a FonteCamposNFCe supplies, and
 * stores a copy in the database. The order is fixed: header, totals, items, payments, printer,
 * e-mail, closing line and, for XML 3.10, the change. The payment step also reads and edits lines
 * already written, so it must run after the header. The finished text passes through
 * conferirTX2NFCe before success is reported.
 */
#include "edoc/pos/nfce_tx2.h"

#include "edoc/pos/nfce_leitor.h"
#include "edoc/manager/tx2.h"
#include "edoc/nfe/tx2_nfe.h"
#include "frame/rotinas.h"
#include "platform/db/transacao.h"

namespace orbek {

namespace {

void acrescentaNFCe(std::vector<std::string>& Linhas, const std::vector<std::string>& Mais) {
    Linhas.insert(Linhas.end(), Mais.begin(), Mais.end());
}

// Opening and closing lines come from the same BlocoTX2, so the pair matches when the text is read
// back. Empty Campos still give an empty block.
void acrescentaBlocoNFCe(std::vector<std::string>& Linhas, const BlocoTX2& Bloco, const std::vector<std::string>& Campos) {
    Linhas.push_back(Bloco.abre);
    acrescentaNFCe(Linhas, Campos);
    Linhas.push_back(Bloco.fecha);
}

std::string primeiraLetraNFCe(const std::string& Texto) { return Texto.empty() ? std::string() : Texto.substr(0, 1); }

} // namespace

// False comes only from the payment step; a bad key or an unreadable text raises ErroTX2. In
// either case Cupom.NFCe may hold a partial or refused text, so it must be used only after true.
bool GerarTX2NFCe(TNFCe& Cupom, FonteCamposNFCe& Fonte, const ContextoTX2NFCe& Contexto) {
    std::vector<std::string>& tx2 = Cupom.NFCe;
    tx2.clear();
    tx2.push_back(kTX2Documento.abre);
    const std::vector<std::string> cabecalho = Fonte.cabecalho(Cupom, Contexto);
    std::string id;
    for (const std::string& l : cabecalho)
        if (l.rfind("ID_A03=", 0) == 0) id = l.substr(7);
    // The key: the 44 characters after the kind's letters ("NFCE", or "NFE" for an NF-e of the coupon).
    const std::size_t prefixo = id.rfind("NFCE", 0) == 0 ? 4 : 3;
    // Checked before the cut, since substr would quietly give a shorter key. An NFCE identifier
    // needs at least 48 characters, an NFE one 47; a header without ID_A03 leaves id empty and
    // fails here.
    if (id.size() < prefixo + 44) throw ErroTX2("Atenção! A chave de acesso do cupom não foi gerada (ID_A03=" + id + ").");
    Cupom.chave_acesso = id.substr(prefixo, 44);
    acrescentaNFCe(tx2, cabecalho);
    acrescentaNFCe(tx2, Fonte.totais(Cupom, Contexto));
    for (const std::vector<std::string>& item : Fonte.itens(Cupom, Contexto)) acrescentaBlocoNFCe(tx2, kTX2Item, item);
    // An NF-e made from the coupon carries payment blocks only in XML 4.00; an NFC-e carries them
    // in every version.
    if (Cupom.TipoEnvio == TTipoEnvioNFCe::teNFCE ||
        (Cupom.TipoEnvio == TTipoEnvioNFCe::TeNFE && Contexto.versao_xml == "4.00")) {
        if (!GerarPagamentosNFCe(Cupom, Fonte, Contexto)) return false;
    }
    if (Contexto.forma_impressao == "E" && Cupom.TipoEnvio == TTipoEnvioNFCe::teNFCE && !Contexto.nfce_impressora.empty())
        tx2.push_back("Impressora=" + Contexto.nfce_impressora);
    acrescentaNFCe(tx2, GerarEmailNFCe(Fonte.email(Cupom), Cupom.TipoEnvio));
    tx2.push_back(kTX2Documento.fecha);
    // The change goes after the closing line because the reader accepts ValorTroco there, and
    // nothing else.
    if (Contexto.versao_xml == "3.10") acrescentaNFCe(tx2, Fonte.troco(Cupom));
    // Read back as the manager will: a text it cannot read is not sent.
    if (const auto recusa = conferirTX2NFCe(tx2))
        throw ErroTX2("Atenção! O texto do cupom " + db::formatFloat(Cupom.id_NFCe) + " não pôde ser lido: " + *recusa);
    return true;
}

bool GerarPagamentosNFCe(TNFCe& Cupom, FonteCamposNFCe& Fonte, const ContextoTX2NFCe& Contexto) {
    std::vector<std::string>& tx2 = Cupom.NFCe;
    std::string enviouB25c = flagIntermediador(tx2);
    // An empty environment counts as "P"; otherwise its first letter selects the date asked of
    // Fonte.
    const std::string letra = Contexto.ambiente.empty() ? std::string("P") : primeiraLetraNFCe(Contexto.ambiente);
    const std::optional<db::DateTime> vigencia = Fonte.vigenciaIntermediador(Cupom, letra);
    // Before the technical note is in force the indicator line is taken out of the header already
    // written, and the flag becomes "0" so that no YB block follows.
    if (!notaTecnicaEmVigor(vigencia, Contexto.agora)) {
        removerIndIntermed(tx2);
        enviouB25c = "0";
    }
    const std::vector<PagamentoNFCe> pagamentos = Fonte.pagamentos(Cupom, Contexto, enviouB25c);
    // Looks at the first payment only, and only when a date is known. The day of agora is
    // compared, without its time. The refusal happens before any payment block is written.
    if (!pagamentos.empty() && meioPagamentoVigenciaRestrita(pagamentos.front().tPag) && vigencia &&
        Contexto.agora.date().serial() < vigencia->serial()) {
        if (Contexto.log) Contexto.log(mensagemMeioPagamentoAntesVigencia(*vigencia, Contexto.ambiente), CorLog::Vermelho);
        return false;
    }
    const std::vector<std::string> yb = Fonte.intermediador(Cupom, enviouB25c);
    // Each payment gets a YA block of its own; the single YB block follows them, and only with the
    // flag "1" and lines to put in it.
    for (const PagamentoNFCe& p : pagamentos) acrescentaBlocoNFCe(tx2, ParteTX2("YA"), p.linhas);
    if (enviouB25c == "1" && !yb.empty()) acrescentaBlocoNFCe(tx2, ParteTX2("YB"), yb);
    return true;
}

std::vector<std::string> GerarEmailNFCe(const std::string& Email, TTipoEnvioNFCe TipoEnvio) {
    // An address of blanks only adds no lines, so the text then asks for no e-mail. Otherwise the
    // address is written as received, untrimmed.
    if (AparaTexto(Email).empty()) return {};
    const bool nfe = TipoEnvio == TTipoEnvioNFCe::TeNFE;
    return {"EmailDestinatario=" + Email,
            nfe ? "Assunto= Você recebeu uma NF-e!" : "Assunto= Você recebeu uma NFC-e!",
            nfe ? "Texto=Segue em anexo o XML e o PDF da NF-e" : "Texto=Segue em anexo o XML e o PDF da NFC-e",
            "AnexaPDF=1"};
}

// False means either that no cupom row has this id or that the update raised an exception; the
// caller cannot tell which. The connection and the joined text are obtained outside the try, so an
// exception there reaches the caller.
bool GravarTX2Cupom(const TNFCe& Cupom) {
    db::Database& banco = ConexaoPontoVenda();
    const std::string texto = textoTX2(Cupom.NFCe);
    try {
        bool gravado = false;
        db::EmTransacao(banco, "orbek_tx2_cupom", [&] {
            gravado = banco.executeCount("update orbek_pdv.cupom set txt2 = $1 where id_cupom = $2",
                                         {db::Value(texto), db::Value(Cupom.id_NFCe)}) > 0;
        });
        return gravado;
    } catch (const std::exception&) {
        return false;  // the stored text is a copy for the operator; the send goes on without it
    }
}

} // namespace orbek
