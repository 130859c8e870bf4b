#pragma once
// The pieces the NF-e TXT run's statements are assembled from, shared by the files of each note
// kind: the issuer and identification, the recipient, transport and volumes, the totals, the item
// tax tags, and each kind's table of queries. Every piece is built on its first use (a function
// returning a function-local static, or a constant literal), so no file depends on the order in
// which another file's statics start.
#include "edoc/nfe/nfe_txt_sql.h"

#include <string>

namespace orbek::consultas_nfe_txt {

// ---- Issuer and identification (nfe_txt_sql_emitente.cpp) ----
std::string emitenteNotaTXT(const char* FinNFe);
const std::string& kIdentificacaoSaidaTXT();
const std::string& kIdentificacaoEntradaTXT();

// ---- Recipient (nfe_txt_sql_destinatario.cpp) ----
std::string destinatarioClienteTXT(bool Propriedade);
const std::string& kDestinatarioClienteTXT();
const std::string& kPropriedadeAgricolaTXT();
const std::string& kPropriedadeGadoTXT();
const std::string& kFornecedorComoDestinatarioTXT();
std::string entidadeComoDestinatarioTXT(bool CnpjPropriedade);

// ---- Transport and volumes (nfe_txt_sql_transporte.cpp) ----
const std::string& kVolumesSaidaTXT();
const std::string& kEstrangeiroETransporteTXT();
const std::string& kTransporteSaidaTXT();

// ---- Totals and the laterals they read (nfe_txt_sql_totais.cpp) ----
const std::string& kTotaisSaida1TXT();
const std::string& kTotaisSaida2TXT();
const std::string& kLateraisSaidaTXT();
const std::string& kLateraisEntradaTXT();

// ---- Items (nfe_txt_sql_itens.cpp) ----
const std::string& kTagIcmsTXT();
const std::string& kTagIpiTXT();
const std::string& kTagPisTXT();
const std::string& kTagCofinsTXT();

// A note's items in key order, as the stand-alone note writes its service items: product code
// (else "CFOP" and the item's nature), the product's weight unit, else the item's, else "UN", and
// the weight for kilograms. Item is the item table "i" with its key, Nota the note table "n"
// with the key both share, BaseIcms the note's ICMS base function.
struct TabelasItensTXT {
    const char* Prg;
    const char* Item;
    const char* ChaveItem;
    const char* Nota;
    const char* ChaveNota;
    const char* BaseIcms;
};
std::string itensServicoTXT(const TabelasItensTXT& T);

// ---- Entry notes the plant issues (nfe_txt_sql_entrada.cpp) ----

// The note query of an entry note the plant issues: Destinatario joins the recipient "c" (with its
// city "cc" and country "pa"), InfCpl is the additional information, Volumes the lateral "vol"
// whose quantity counts the volumes.
struct FonteNotaEntradaTXT {
    const char* Prg;
    std::string Destinatario;
    std::string InfCpl;
    std::string Volumes;
};
std::string notaEntradaEmitidaTXT(const FonteNotaEntradaTXT& F);
const std::string& kItensEntradaTXT();

// ---- The list queries several kinds share ----
extern const char* const kListaFaturamentoTXT;         // "F" and "A" (nfe_txt_sql_faturamento.cpp)
extern const char* const kListaFaturamentoEntradaTXT;  // "FE", "ES", "EC" (nfe_txt_sql_faturamento_entrada.cpp)
const std::string& kItensAvulsaTXT();                  // "A" and "DE" (nfe_txt_sql_avulsa.cpp)

// ---- Each kind's queries ----
const ConsultasTipoNFeTXT& kConsultasFaturamentoTXT();         // "F"
const ConsultasTipoNFeTXT& kConsultasFaturamentoEntradaTXT();  // "FE"
const ConsultasTipoNFeTXT& kConsultasAvulsaTXT();              // "A"
const ConsultasTipoNFeTXT& kConsultasDevolucaoEntradaTXT();    // "DE"
const ConsultasTipoNFeTXT& kConsultasDevolucaoSaidaTXT();      // "DS"
const ConsultasTipoNFeTXT& kConsultasEntradaSuprimentoTXT();   // "ES"
const ConsultasTipoNFeTXT& kConsultasCooperadosTXT();          // "EC"

} // namespace orbek::consultas_nfe_txt
