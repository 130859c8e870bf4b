#pragma once
// Tax determination of a stand-alone note item, free of widgets and of the database: the choice
// of the ICMS group item's values by the client's profile (Simples Nacional with the group's
// exception, final consumer with fallbacks to the general values), the deferral by profile, the
// check of a presumed-credit benefit's parameters (before anything is written), the group item's
// single-phase writes by CST, the DIFAL page by CFOP, the editable controls and zeroed fields of
// the four tax situations (verifica_situacao) and the texts of the PIS/COFINS parameters of
// method B. The item form reads the registers, calls these and applies what they return.
#include "outgoing/valores_item_nota.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// ---- The group item's values by the client's profile ----

// The columns of an ICMS group item the choice reads (empty: null).
struct LinhaGrupoIcms {
    std::optional<std::string> Cst, CstSimplesNacional, CstConsumidorFinal;
    std::optional<double> Aliquota, AliquotaSimplesNacional, AliquotaConsumidorFinal;
    std::optional<double> Reducao, ReducaoSimplesNacional, ReducaoConsumidorFinal;
    std::optional<double> IcmsDiferido, IcmsDiferidoSimplesNacional, IcmsDiferidoConsumidorFinal;
    bool ExcecaoSimplesNacional = false;  // possui_excec_simples_nacional = 1
};
struct EscolhaGrupoIcms {
    std::string Cst;
    double Aliquota = 0, Reducao = 0, IcmsDiferido = 0;
};
// Simples Nacional with the exception: its CST, rate and reduction; else a final consumer: the
// consumer's, each null one falling back to the general; else the general. Nulls read as 0.
EscolhaGrupoIcms EscolheGrupoIcms(const LinhaGrupoIcms& L, bool SimplesNacional, bool ConsumidorFinal);

// ---- Presumed credit ----

// The group item's 'CP' benefit for the note's company and category (empty: no benefit).
struct CreditoPresumido {
    bool Existe = false;
    std::string Uf, CodigoAjuste, CodigoAjusteApuracao, IdHistoricoIcms, Observacao;
};
// Refuses (warning) with the first missing parameter's text; nothing is written before it.
void ChecaCreditoPresumido(const CreditoPresumido& C);

// ---- Single phase from the group item ----

struct GrupoMonofasico {
    double Aliquota = 0;             // the ad rem amount
    double AdRemIcmsReten = 0, AdRemIcmsRet = 0, Reducao = 0;
    double AliquotaDestino = 0, IndiceMistura = 0, CodigoProdutoAnp = 0;
    int MotivoReducao = 9;
};
// The group item's single-phase values into a new item: the ad rem amounts, reduction and motive,
// the single-phase bases and values zeroed; by CST ("002", "015", "053", "061") the ad rem as ICMS,
// "015" less its retention share with the blend, destination and ANP code, "061" no own ICMS. The
// deferral stays the one the group item gave by the client's profile (EscolheGrupoIcms).
void AplicaGrupoMonofasico(ValoresItemNota& I, const GrupoMonofasico& G);

// The DIFAL pages are shown for interstate and foreign operations: a CFOP starting with 6 or 7.
bool AbaDifalVisivel(const std::string& Cfop);

// ---- Tax situations (verifica_situacao) ----

struct SituacoesItem {
    // ICMS CST: taxation type (1 taxed), reduction type (non-zero: the base may be reduced), ST.
    int TipoIcms = 0, TipoReducao = 0;
    bool SubstituicaoTributaria = false;
    int TipoIpi = 0;
    bool IpiAliquotaZero = false;
    int TipoPis = 0, TipoCofins = 0;
    bool PisAliquotaZero = false, CofinsAliquotaZero = false;
    std::string MetodoPisCofins;   // "METODO_A", "METODO_B", ...
    bool NotaComplementar = false;
    bool TransferenciaIcms = false;
    std::string CstIcms;            // for "090" on a transfer note
    // The item's values the rules look at.
    double Icms = 0, AliquotaIcmsSt = 0;
};
struct ControlesSituacao {
    // Enabled controls (both pages where the form has two).
    bool Reducao = false, AliquotaIcms = false, ValorIcms = false, BaseIcmsManual = false;
    bool BaseIcmsComplemento = false, ValorIcmsComplemento = false;
    bool IcmsSt = false;            // the ST groups (base, reduction, rate, value, retained)
    bool ModalidadeSt = false, ReducaoStComplemento = false;
    bool IcmsStComplemento = false; // the complement page's ST base, value and rate
    bool AliquotaIpi = false, BaseIpiComplemento = false;
    bool AliquotaPis = false, AliquotaCofins = false, BasePisManual = false, BaseCofinsManual = false;
    bool CstPisCofins = false, BasePisCofinsComplemento = false;
    bool AliquotaIva = false, BaseIva = false, ValorIva = false;
    bool BaseIcmsTransferencia = false;  // CST "090" on a transfer note: the ICMS page's base, rate, value
    // Fields to zero ("BASE_ICMS_MANUAL" among them when its boxes are disabled).
    std::vector<std::string> Zerar;
    bool ZeraOlds = false;          // old_aliquota_desoneracao and old_reducao_base_icms
    bool RecalculaIpi = false;      // the IPI rate's exit runs (a recomputation)
    bool ModalidadeStDoIcms = false; // a null ST modality takes the ICMS modality
};
ControlesSituacao VerificaSituacao(const SituacoesItem& S);

// ---- PIS/COFINS parameters of method B ----

// The text and kind of a parameter row of rule Regra (1 client, 2 CFOP for a final consumer or
// person, 3 CFOP, 4 classification) whose CST is missing; Consumidor: the row's consumer flag.
struct AvisoPisCofins {
    std::string Texto;
    bool Informacao = false;  // else a warning
};
AvisoPisCofins AvisoCstPisCofinsMetodoB(int Regra, bool Consumidor, const std::string& Classificacao,
                                        const std::string& Cliente, const std::string& Cfop);

} // namespace orbek
