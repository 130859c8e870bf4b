/*
 * Turns group rows, tax codes and CFOPs that the caller has already read into values, screen
 * states, texts or a refusal for one note item. The functions share no state and can be called one
 * by one. AplicaGrupoMonofasico writes into the caller's item and ChecaCreditoPresumido answers by
 * throwing, while the others return their result. VerificaSituacao starts with every control off
 * and lets each tax block switch controls on or name fields to zero, so applying its answer is
 * left to the caller.
 */
#include "outgoing/tributacao_item_nota.h"

#include "outgoing/campos_nota.h"
#include "platform/db/errors.h"

#include <algorithm>

namespace orbek {

namespace {

double ou(const std::optional<double>& v, double padrao = 0) { return v ? *v : padrao; }

// Adds each name only once, because several blocks may ask for the same field: an untaxed item
// names ICMS in both the ICMS and the IVA block.
void zera(ControlesSituacao& C, std::initializer_list<const char*> Campos) {
    for (const char* c : Campos)
        if (std::find(C.Zerar.begin(), C.Zerar.end(), c) == C.Zerar.end()) C.Zerar.emplace_back(c);
}

} // namespace

EscolhaGrupoIcms EscolheGrupoIcms(const LinhaGrupoIcms& L, bool SimplesNacional, bool ConsumidorFinal) {
    EscolhaGrupoIcms E;
    // Both flags are needed. A Simples Nacional client whose group has no exception goes on to the
    // consumer or general values.
    const bool simples = SimplesNacional && L.ExcecaoSimplesNacional;
    if (simples) {
        // Nulls here do not fall back to the general columns: with a general rate of 18 and a null
        // Simples rate, the result is 0.
        E.Cst = L.CstSimplesNacional.value_or("");
        E.Aliquota = ou(L.AliquotaSimplesNacional);
        E.Reducao = ou(L.ReducaoSimplesNacional);
    } else if (ConsumidorFinal) {
        // The fallback is decided column by column and only on null. A stored consumer rate of 0
        // stays 0, while a null one beside a general 18 gives 18.
        E.Cst = L.CstConsumidorFinal ? *L.CstConsumidorFinal : L.Cst.value_or("");
        E.Aliquota = L.AliquotaConsumidorFinal ? *L.AliquotaConsumidorFinal : ou(L.Aliquota);
        E.Reducao = L.ReducaoConsumidorFinal ? *L.ReducaoConsumidorFinal : ou(L.Reducao);
    } else {
        E.Cst = L.Cst.value_or("");
        E.Aliquota = ou(L.Aliquota);
        E.Reducao = ou(L.Reducao);
    }
    // The deferral: the Simples value with the exception, else the consumer's (falling back to
    // the general) for a final consumer, else the general.
    const double consumidor = L.IcmsDiferidoConsumidorFinal ? *L.IcmsDiferidoConsumidorFinal : ou(L.IcmsDiferido);
    if (simples) E.IcmsDiferido = ou(L.IcmsDiferidoSimplesNacional);
    else if (ConsumidorFinal) E.IcmsDiferido = consumidor;
    else E.IcmsDiferido = ou(L.IcmsDiferido);
    return E;
}

// Does nothing without a benefit. Otherwise the order of the table decides which missing parameter
// is reported, since the first blank one throws and ends the check.
void ChecaCreditoPresumido(const CreditoPresumido& C) {
    if (!C.Existe) return;
    // Holds pointers into C, so the texts are not copied; they stay valid because C outlives the
    // loop.
    const std::pair<const std::string*, const char*> parametros[] = {
        {&C.CodigoAjuste, ", porém não foi informado o Código Ajuste Doc. Fiscal da Apuração e EFD"},
        {&C.CodigoAjusteApuracao, ", porém não foi informado o Código Ajuste Apuração ICMS da Apuração e EFD "},
        {&C.IdHistoricoIcms, ", porém não foi informado o Histórico da Apuração e EFD"},
        {&C.Observacao, ", porém não foi informado a Observação da Apuração e EFD"}};
    for (const auto& [valor, texto] : parametros)
        if (campos_nota::apara(*valor).empty())
            throw Refusal("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de " + C.Uf +
                              texto + "Por favor, corrija a parametrização ou contacte o Suporte!",
                          Refusal::Kind::Warning);
}

// CSTs outside the four listed keep the item's Icms as it came in, but the retention amounts,
// reduction and motive are overwritten and the single-phase bases and values cleared for every
// CST.
void AplicaGrupoMonofasico(ValoresItemNota& I, const GrupoMonofasico& G) {
    I.AdRemIcmsReten = G.AdRemIcmsReten;
    I.AdRemIcmsRet = G.AdRemIcmsRet;
    I.QbcMonoReten = I.VIcmsMonoReten = I.QbcMonoRet = I.VIcmsMonoRet = 0;
    I.ReducaoBaseIcms = G.Reducao;
    I.MotRedAdRem = G.MotivoReducao;
    const std::string cst = campos_nota::apara(I.Cst);
    if (cst == "002" || cst == "015" || cst == "053" || cst == "061") I.Icms = G.Aliquota;
    if (cst == "015") {
        const double A = G.Aliquota;
        // AdRemIcmsReten of the group is read here as a percentage: an amount of 1.50 with 20
        // gives 1.50 - 0.30 = 1.20. The item's own AdRemIcmsReten, set to that percentage above,
        // is then replaced by the full amount, so the formula must read G and not I.
        I.Icms = A - G.AdRemIcmsReten / 100 * A;
        I.AdRemIcmsReten = A;
        I.PercentualIndiceMistura = G.IndiceMistura;
        I.PercentualDestino = G.AliquotaDestino;
        I.CodigoProdutoAnp = G.CodigoProdutoAnp;
    } else if (cst == "061") {
        I.Icms = 0;
    }
}

// Looks at the first character after trimming: 6102 and 7102 show the page, 5102 and an empty CFOP
// do not.
bool AbaDifalVisivel(const std::string& Cfop) {
    const std::string c = campos_nota::apara(Cfop);
    return !c.empty() && (c[0] == '6' || c[0] == '7');
}

ControlesSituacao VerificaSituacao(const SituacoesItem& S) {
    ControlesSituacao C;
    const bool tributado = S.TipoIcms == 1;
    // A transfer that already has an ICMS rate keeps it although its CST is untaxed. Both the ICMS
    // and the IVA block test this, because either one would otherwise zero the rate.
    const bool mantemTransferencia = S.TransferenciaIcms && S.Icms > 0;
    // ICMS.
    if (tributado) {
        C.Reducao = S.TipoReducao != 0;
        if (!C.Reducao) {
            zera(C, {"REDUCAO_BASE_ICMS"});
            // The remembered old values go together with the reduction they belong to.
            C.ZeraOlds = true;
        }
        C.BaseIcmsManual = true;
        C.AliquotaIcms = true;
        C.BaseIcmsComplemento = C.ValorIcmsComplemento = S.NotaComplementar;
    } else {
        zera(C, {"BASE_ICMS_MANUAL"});
        C.BaseIcmsComplemento = S.NotaComplementar;
        if (!mantemTransferencia) {
            zera(C, {"ICMS", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS", "ALIQUOTA_ICMS_NFE"});
            C.ZeraOlds = true;
        }
    }
    // ICMS ST.
    if (S.SubstituicaoTributaria) {
        C.IcmsSt = true;
        C.ModalidadeSt = true;
        C.ModalidadeStDoIcms = true;
        // Without a positive ST rate the amounts that depend on it are cleared, the retained ones
        // included, yet the ST controls stay enabled so that a rate can be typed.
        if (S.AliquotaIcmsSt <= 0)
            zera(C, {"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO",
                     "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"});
        if (tributado) {
            C.ReducaoStComplemento = S.TipoReducao != 0;
            if (!C.ReducaoStComplemento) zera(C, {"REDUCAO_BASE_ICMS_ST"});
            C.IcmsStComplemento = true;
        } else {
            // Untaxed own ICMS with ST clears rate, reduction and value but leaves
            // BASE_CALCULO_ICMS_ST alone; only an item without ST loses that base as well.
            zera(C, {"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
        }
    } else {
        zera(C, {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
    }
    // IPI.
    if (S.TipoIpi != 1 || S.IpiAliquotaZero) {
        C.BaseIpiComplemento = S.NotaComplementar;
        zera(C, {"IPI", "IPI_VALOR", "VALOR_IPI_NFE", "ALIQUOTA_IPI_NFE"});
        // The IPI amounts have just been listed for zeroing, so the totals built on them must be
        // computed again.
        C.RecalculaIpi = true;
    } else {
        C.AliquotaIpi = true;
        C.BaseIpiComplemento = S.NotaComplementar;
    }
    // PIS/COFINS.
    const bool pisTributado = S.TipoPis == 1 && !S.PisAliquotaZero;
    if (S.MetodoPisCofins == "METODO_A") {
        // Applies one rule to PIS and then to COFINS. Types 2 and 3 lose rate and value but keep
        // the base. Other types lose the base too, and so does type 1 at zero rate, because it
        // fails the first test and matches neither 2 nor 3.
        auto regra = [&](int Tipo, bool Zero, bool& Aliquota, bool& Manual, const char* CampoAliquota,
                         const char* CampoValor, const char* CampoBase) {
            if (Tipo == 1 && !Zero) {
                Aliquota = Manual = true;
            } else if (Tipo == 2 || Tipo == 3) {
                zera(C, {CampoAliquota, CampoValor});
            } else {
                zera(C, {CampoAliquota, CampoValor, CampoBase});
            }
        };
        regra(S.TipoPis, S.PisAliquotaZero, C.AliquotaPis, C.BasePisManual, "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE",
              "BASE_CALCULO_PIS");
        regra(S.TipoCofins, S.CofinsAliquotaZero, C.AliquotaCofins, C.BaseCofinsManual, "ALIQUOTA_PERCENTUAL_COFINS",
              "VALOR_COFINS_NFE", "BASE_CALCULO_COFINS");
    } else if (S.NotaComplementar) {
        // Outside METODO_A nothing is zeroed here. On a complementary note the rates open unless
        // the CST is zero-rated, whatever its taxation type.
        C.CstPisCofins = C.BasePisCofinsComplemento = true;
        C.BasePisManual = C.BaseCofinsManual = pisTributado;
        C.AliquotaPis = !S.PisAliquotaZero;
        C.AliquotaCofins = !S.CofinsAliquotaZero;
    } else {
        C.BasePisManual = C.BaseCofinsManual = pisTributado;
    }
    // The IVA page.
    if (tributado) {
        C.AliquotaIva = true;
        C.BaseIva = C.ValorIva = S.NotaComplementar;
    } else {
        C.BaseIva = S.NotaComplementar;
        if (!mantemTransferencia) zera(C, {"ICMS", "VALOR_ICMS_NFE", "ALIQUOTA_ICMS_NFE"});
    }
    // CST 090 of a transfer note: its ICMS is typed.
    if (campos_nota::apara(S.CstIcms) == "090" && S.TransferenciaIcms) C.BaseIcmsTransferencia = C.BaseIcmsManual = true;
    return C;
}

// Only builds the text; the caller has already found that the CST is missing. Rules 1 and 2 come
// back as information, the rest as warnings, and any number other than 1 to 3 is treated as the
// classification rule.
AvisoPisCofins AvisoCstPisCofinsMetodoB(int Regra, bool Consumidor, const std::string& Classificacao,
                                        const std::string& Cliente, const std::string& Cfop) {
    const std::string cadastro = "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro ";
    switch (Regra) {
    case 1:
        return {cadastro + "classificação fiscal: " + Classificacao + "na Aba \"Clientes\" para o cliente: " + Cliente, true};
    case 2:
        return {cadastro + "classificação fiscal: " + Classificacao +
                    "na Aba (PIS/COFINS - Consumidor Final/Pessoa Física) para variação por cfop: " + Cfop,
                true};
    case 3:
        return {cadastro + "de classificação fiscal: " + Classificacao + " para variação por cfop: " + Cfop, false};
    default:
        if (Consumidor)
            return {"O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa Física) deve ser "
                    "preenchido no cadastro de classificação fiscal: " +
                        Classificacao,
                    false};
        return {cadastro + "de classificação fiscal: " + Classificacao, false};
    }
}

} // namespace orbek
