/*
 * Composes the text of an NF-e as a list of "field=value" lines inside INCLUIR and SALVAR blocks,
 * checks it and stores it. gerarTX2NFe and gerarTX2NFeLote both go through comporTX2NFe, which
 * takes the document and item fields from a FonteCamposNFe and has one function per group append
 * the rest, the payment group late because it reads a flag from the lines already there. The group
 * queries share one LoteGruposNFe, whose environment must be set before the payment query runs.
 * Fields written here pass the layout table one by one, and conferirTX2NFe then rereads the
 * finished text for nesting, formats and sums. A refusal is an exception raised before that note's
 * text is stored, and the group functions append only once their whole group is accepted.
 */
#include "edoc/tx2_nfe.h"

#include "edoc/servicos_edoc.h"
#include "frame/rotinas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

namespace orbek {

namespace {

// Shared by the PIS and the COFINS rows (CST_Q06 and CST_S06), so a change here affects both.
// recusaCampo compares whole entries between the bars: spaces around a code would make it
// unmatchable.
constexpr const char* kCSTPISCOFINS =
    "01|02|03|04|05|06|07|08|09|49|50|51|52|53|54|55|56|60|61|62|63|64|65|66|67|70|71|72|73|74|75|98|99";
// Serves the state fields of issuer, recipient, carrier, vehicles, import and export alike, so EX
// is accepted in all of them. The comparison is case-sensitive, which is why the import query
// applies upper() to its states.
constexpr const char* kUFs = "AC|AL|AM|AP|BA|CE|DF|ES|GO|MA|MG|MS|MT|PA|PB|PE|PI|PR|RJ|RN|RO|RR|RS|SC|SE|SP|TO|EX";

// The fields this system writes in the groups built here, with the layout's sizes and formats.
constexpr CampoLayout kCamposNFe[] = {
    {"nFat_Y03", FormatoCampo::Texto, 1, 60},
    {"vOrig_Y04", FormatoCampo::Decimal, 13, 2},
    {"vDesc_Y05", FormatoCampo::Decimal, 13, 2},
    {"vLiq_Y06", FormatoCampo::Decimal, 13, 2},
    {"nDup_Y08", FormatoCampo::Digitos, 3, 3},
    {"dVenc_Y09", FormatoCampo::Data, 10, 10},
    {"vDup_Y10", FormatoCampo::Decimal, 13, 2},
    {"TPAG_YA02", FormatoCampo::Lista, 2, 2, "01|02|03|04|05|10|11|12|13|14|15|16|17|18|19|20|21|90|99"},
    {"xPag_YA02a", FormatoCampo::Texto, 2, 60},
    {"VPAG_YA03", FormatoCampo::Decimal, 13, 2},
    {"TPINTEGRA_YA04A", FormatoCampo::Lista, 1, 1, "1|2"},
    {"CNPJ_YA05", FormatoCampo::Digitos, 14, 14},
    {"TBAND_YA06", FormatoCampo::Digitos, 2, 2},
    {"CAUT_YA07", FormatoCampo::Texto, 1, 128},
    {"VTROCO_YA09", FormatoCampo::Decimal, 13, 2},
    {"CNPJ_YB02", FormatoCampo::Digitos, 14, 14},
    {"idCadIntTran_YB02", FormatoCampo::Texto, 2, 60},
    {"idCadIntTran_YB03", FormatoCampo::Texto, 2, 60},
    {"CNPJ_GA02", FormatoCampo::Digitos, 14, 14},
    {"CPF_GA03", FormatoCampo::Digitos, 11, 11},
    {"indImport_LA19", FormatoCampo::Lista, 1, 1, "0|1"},
    {"cUFOrig_LA20", FormatoCampo::Digitos, 2, 2},
    {"pOrig_LA21", FormatoCampo::Decimal, 3, 4},
    {"nDraw_I51", FormatoCampo::Digitos, 9, 11},
    {"nRE_I53", FormatoCampo::Digitos, 12, 12},
    {"chNFe_I54", FormatoCampo::Digitos, 44, 44},
    {"qExport_I55", FormatoCampo::Decimal, 11, 4},
    {"indIntermed_B25c", FormatoCampo::Lista, 1, 1, "0|1"},
    {"idCSRT_ZD08", FormatoCampo::Digitos, 2, 2},
    {"hashCSRT_ZD09", FormatoCampo::Texto, 28, 28},
    {"CNPJ_ZD02", FormatoCampo::Digitos, 14, 14},
    {"xContato_ZD04", FormatoCampo::Texto, 2, 60},
    {"email_ZD05", FormatoCampo::Texto, 6, 60},
    {"fone_ZD06", FormatoCampo::Digitos, 6, 14},
    {"EmailDestinatario", FormatoCampo::Texto, 0, 4000},
    {"EmailCCo", FormatoCampo::Texto, 0, 4000},
    {"Assunto", FormatoCampo::Texto, 1, 200},
    {"Texto", FormatoCampo::Texto, 1, 4000},
    {"refNFe_BA02", FormatoCampo::Digitos, 44, 44},
    {"cUF_BA04", FormatoCampo::Digitos, 2, 2},
    {"AAMM_BA05", FormatoCampo::Digitos, 4, 4},
    {"CNPJ_BA06", FormatoCampo::Digitos, 14, 14},
    {"mod_BA07", FormatoCampo::Lista, 2, 2, "01|02"},
    {"serie_BA08", FormatoCampo::Digitos, 1, 3},
    {"nNF_BA09", FormatoCampo::Digitos, 1, 9},
    {"cUF_BA11", FormatoCampo::Digitos, 2, 2},
    {"AAMM_BA12", FormatoCampo::Digitos, 4, 4},
    {"CNPJ_BA13", FormatoCampo::Digitos, 14, 14},
    {"CPF_BA13a", FormatoCampo::Digitos, 11, 11},
    {"IE_BA14", FormatoCampo::Texto, 2, 14},
    {"mod_BA15", FormatoCampo::Lista, 2, 2, "01|04"},
    {"serie_BA16", FormatoCampo::Digitos, 1, 3},
    {"nNF_BA17", FormatoCampo::Digitos, 1, 9},
    {"refCTe_BA19", FormatoCampo::Digitos, 44, 44},
    {"mod_BA21", FormatoCampo::Lista, 2, 2, "2B|2C|2D"},
    {"nECF_BA22", FormatoCampo::Digitos, 3, 3},
    {"nCOO_BA23", FormatoCampo::Digitos, 6, 6},
    {"xNome_E04", FormatoCampo::Texto, 2, 60},
    {"xCampo_Z05", FormatoCampo::Texto, 1, 20},
    {"nDI_I19", FormatoCampo::Texto, 1, 15},
    {"dDI_I20", FormatoCampo::Data, 10, 10},
    {"xLocDesemb_I21", FormatoCampo::Texto, 1, 60},
    {"UFDesemb_I22", FormatoCampo::Lista, 2, 2, kUFs},
    {"dDesemb_I23", FormatoCampo::Data, 10, 10},
    {"tpViaTransp_I23a", FormatoCampo::Lista, 1, 2, "1|2|3|4|5|6|7|8|9|10|11|12|13"},
    {"vAFRMM_I23b", FormatoCampo::Decimal, 13, 2},
    {"tpIntermedio_I23c", FormatoCampo::Lista, 1, 1, "1|2|3"},
    {"CNPJ_I23d", FormatoCampo::Digitos, 14, 14},
    {"UFTerceiro_I23e", FormatoCampo::Lista, 2, 2, kUFs},
    {"cExportador_I24", FormatoCampo::Texto, 1, 60},
    {"nAdicao_I26", FormatoCampo::Digitos, 1, 3},
    {"nSeqAdic_I27", FormatoCampo::Digitos, 1, 3},
    {"cFabricante_I28", FormatoCampo::Texto, 1, 60},
    {"vDescDI_I29", FormatoCampo::Decimal, 13, 2},
    {"nDraw_I29a", FormatoCampo::Digitos, 9, 11},
    {"xTexto_Z06", FormatoCampo::Texto, 1, 60},
    {"AnexaPDF", FormatoCampo::Lista, 1, 1, "0|1"},
    {"impressora", FormatoCampo::Texto, 1, 200},
    // Document: identification (B), issuer (C), recipient (E), totals (W), carrier (X).
    {"versao_A02", FormatoCampo::Lista, 4, 4, "4.00"},
    {"ID_A03", FormatoCampo::Texto, 47, 47},
    {"cUF_B02", FormatoCampo::Digitos, 2, 2},
    {"cNF_B03", FormatoCampo::Digitos, 8, 8},
    {"mod_B06", FormatoCampo::Lista, 2, 2, "55|65"},
    {"serie_B07", FormatoCampo::Digitos, 1, 3},
    {"nNF_B08", FormatoCampo::Digitos, 1, 9},
    {"dhEmi_B09", FormatoCampo::DataHora, 25, 25},
    {"tpNF_B11", FormatoCampo::Lista, 1, 1, "0|1"},
    {"idDest_B11a", FormatoCampo::Lista, 1, 1, "1|2|3"},
    {"tpImp_B21", FormatoCampo::Lista, 1, 1, "0|1|2|3|4|5"},
    {"tpEmis_B22", FormatoCampo::Lista, 1, 1, "1|2|3|4|5|6|7|9"},
    {"cDV_B23", FormatoCampo::Digitos, 1, 1},
    {"tpAmb_B24", FormatoCampo::Lista, 1, 1, "1|2"},
    {"finNFe_B25", FormatoCampo::Lista, 1, 1, "1|2|3|4"},
    {"indFinal_B25a", FormatoCampo::Lista, 1, 1, "0|1"},
    {"indPres_B25b", FormatoCampo::Lista, 1, 1, "0|1|2|3|4|5|9"},
    {"procEmi_B26", FormatoCampo::Lista, 1, 1, "0|1|2|3"},
    {"CNPJ_C02", FormatoCampo::Digitos, 14, 14},
    {"CPF_C02a", FormatoCampo::Digitos, 11, 11},
    {"xNome_C03", FormatoCampo::Texto, 2, 60},
    {"xFant_C04", FormatoCampo::Texto, 1, 60},
    {"xLgr_C06", FormatoCampo::Texto, 2, 60},
    {"xBairro_C09", FormatoCampo::Texto, 2, 60},
    {"xMun_C11", FormatoCampo::Texto, 2, 60},
    {"UF_C12", FormatoCampo::Lista, 2, 2, kUFs},
    {"CEP_C13", FormatoCampo::Digitos, 8, 8},
    {"fone_C16", FormatoCampo::Digitos, 6, 14},
    {"IE_C17", FormatoCampo::Digitos, 2, 14},
    {"CNPJ_E02", FormatoCampo::Digitos, 14, 14},
    {"CPF_E03", FormatoCampo::Digitos, 11, 11},
    {"idEstrangeiro_E03a", FormatoCampo::Texto, 0, 20},
    {"UF_E12", FormatoCampo::Lista, 2, 2, kUFs},
    {"indIEDest_E16a", FormatoCampo::Lista, 1, 1, "1|2|9"},
    {"IE_E17", FormatoCampo::Digitos, 2, 14},
    {"email_E19", FormatoCampo::Texto, 1, 60},
    {"vProd_W07", FormatoCampo::Decimal, 13, 2},
    {"vNF_W16", FormatoCampo::Decimal, 13, 2},
    {"CNPJ_X04", FormatoCampo::Digitos, 14, 14},
    {"CPF_X05", FormatoCampo::Digitos, 11, 11},
    {"xNome_X06", FormatoCampo::Texto, 2, 60},
    {"xMun_X09", FormatoCampo::Texto, 1, 60},
    {"UF_X10", FormatoCampo::Lista, 2, 2, kUFs},
    // Document: the rest of the identification, issuer and recipient.
    {"natOp_B04", FormatoCampo::Texto, 1, 60},
    {"dhSaiEnt_B10", FormatoCampo::DataHora, 25, 25},
    {"cMunFG_B12", FormatoCampo::Digitos, 7, 7},
    {"verProc_B27", FormatoCampo::Texto, 1, 20},
    {"dhCont_B28", FormatoCampo::DataHora, 25, 25},
    {"xJust_B29", FormatoCampo::Texto, 15, 256},
    {"nro_C07", FormatoCampo::Texto, 1, 60},
    {"cMun_C10", FormatoCampo::Digitos, 7, 7},
    {"CRT_C21", FormatoCampo::Lista, 1, 1, "1|2|3|4"},
    {"xLgr_E06", FormatoCampo::Texto, 2, 60},
    {"nro_E07", FormatoCampo::Texto, 1, 60},
    {"xCpl_E08", FormatoCampo::Texto, 1, 60},
    {"xBairro_E09", FormatoCampo::Texto, 2, 60},
    {"cMun_E10", FormatoCampo::Digitos, 7, 7},
    {"xMun_E11", FormatoCampo::Texto, 2, 60},
    {"CEP_E13", FormatoCampo::Digitos, 8, 8},
    {"cPais_E14", FormatoCampo::Lista, 4, 4, "1058"},
    {"xPais_E15", FormatoCampo::Lista, 6, 6, "BRASIL"},
    {"fone_E16", FormatoCampo::Digitos, 6, 14},
    // Totals (W).
    {"vBC_W03", FormatoCampo::Decimal, 13, 2},
    {"vICMS_W04", FormatoCampo::Decimal, 13, 2},
    {"vICMSDeson_W04a", FormatoCampo::Decimal, 13, 2},
    {"vFCPUFDest_W04c", FormatoCampo::Decimal, 13, 2},
    {"vICMSUFDest_W04e", FormatoCampo::Decimal, 13, 2},
    {"vICMSUFRemet_W04g", FormatoCampo::Decimal, 13, 2},
    {"vFCP_W04h", FormatoCampo::Decimal, 13, 2},
    {"vBCST_W05", FormatoCampo::Decimal, 13, 2},
    {"vST_W06", FormatoCampo::Decimal, 13, 2},
    {"vFCPST_W06a", FormatoCampo::Decimal, 13, 2},
    {"vFCPSTRet_W06b", FormatoCampo::Decimal, 13, 2},
    {"qBCMono_W06b1", FormatoCampo::Decimal, 13, 2},
    {"vICMSMono_W06c", FormatoCampo::Decimal, 13, 2},
    {"qBCMonoReten_W06c1", FormatoCampo::Decimal, 13, 2},
    {"vICMSMonoReten_W06d", FormatoCampo::Decimal, 13, 2},
    {"qBCMonoRet_W06d1", FormatoCampo::Decimal, 13, 2},
    {"vICMSMonoRet_W06e", FormatoCampo::Decimal, 13, 2},
    {"vFrete_W08", FormatoCampo::Decimal, 13, 2},
    {"vSeg_W09", FormatoCampo::Decimal, 13, 2},
    {"vDesc_W10", FormatoCampo::Decimal, 13, 2},
    {"vII_W11", FormatoCampo::Decimal, 13, 2},
    {"vIPI_W12", FormatoCampo::Decimal, 13, 2},
    {"vIPIDevol_W12a", FormatoCampo::Decimal, 13, 2},
    {"vPIS_W13", FormatoCampo::Decimal, 13, 2},
    {"vCOFINS_W14", FormatoCampo::Decimal, 13, 2},
    {"vOutro_W15", FormatoCampo::Decimal, 13, 2},
    {"vTotTrib_W16a", FormatoCampo::Decimal, 13, 2},
    // Transport (X): freight mode, carrier, retention, vehicle, trailer.
    {"modFrete_X02", FormatoCampo::Lista, 1, 1, "0|1|2|3|4|9"},
    {"IE_X07", FormatoCampo::Digitos, 2, 14},
    {"xEnder_X08", FormatoCampo::Texto, 1, 60},
    {"vServ_X12", FormatoCampo::Decimal, 13, 2},
    {"vBCRet_X13", FormatoCampo::Decimal, 13, 2},
    {"pICMSRet_X14", FormatoCampo::Decimal, 3, 4},
    {"vICMSRet_X15", FormatoCampo::Decimal, 13, 2},
    {"CFOP_X16", FormatoCampo::Lista, 4, 4, "5351|5352|5353|5354|5355|5356|5357|5359|5360|5931|5932|6351|6352|6353|6354|6355|6356|6357|6359|6360|6931|6932|7358"},
    {"cMunFG_X17", FormatoCampo::Digitos, 7, 7},
    {"placa_X19", FormatoCampo::Texto, 7, 7},
    {"UF_X20", FormatoCampo::Lista, 2, 2, kUFs},
    {"RNTC_X21", FormatoCampo::Texto, 1, 20},
    {"placa_X23", FormatoCampo::Texto, 7, 7},
    {"UF_X24", FormatoCampo::Lista, 2, 2, kUFs},
    // Export (ZA) and texts (Z).
    {"UFSaidaPais_ZA02", FormatoCampo::Lista, 2, 2, kUFs},
    {"xLocExporta_ZA03", FormatoCampo::Texto, 1, 60},
    {"xLocDespacho_ZA04", FormatoCampo::Texto, 1, 60},
    {"infAdFisco_Z02", FormatoCampo::Texto, 1, 2000},
    {"infCpl_Z03", FormatoCampo::Texto, 1, 5000},
    // Item: product (I).
    {"nItem_H02", FormatoCampo::Digitos, 1, 3},
    {"cProd_I02", FormatoCampo::Texto, 1, 60},
    {"cEAN_I03", FormatoCampo::Texto, 8, 14},
    {"xProd_I04", FormatoCampo::Texto, 1, 120},
    {"uCom_I09", FormatoCampo::Texto, 1, 6},
    {"qCom_I10", FormatoCampo::Decimal, 11, 4},
    {"vUnCom_I10a", FormatoCampo::Decimal, 11, 10},
    {"vProd_I11", FormatoCampo::Decimal, 13, 2},
    {"cEANTrib_I12", FormatoCampo::Texto, 8, 14},
    {"uTrib_I13", FormatoCampo::Texto, 1, 6},
    {"qTrib_I14", FormatoCampo::Decimal, 11, 4},
    {"vUnTrib_I14a", FormatoCampo::Decimal, 11, 10},
    {"indTot_I17b", FormatoCampo::Lista, 1, 1, "0|1"},
    {"cBarra_I03a", FormatoCampo::Texto, 3, 30},
    {"NCM_I05", FormatoCampo::Digitos, 2, 8},
    {"CEST_I05c", FormatoCampo::Digitos, 7, 7},
    {"indEscala_I05d", FormatoCampo::Lista, 1, 1, "S|N"},
    {"CFOP_I08", FormatoCampo::Digitos, 4, 4},
    {"cBarraTrib_I71", FormatoCampo::Texto, 3, 30},
    {"vFrete_I15", FormatoCampo::Decimal, 13, 2},
    {"vSeg_I16", FormatoCampo::Decimal, 13, 2},
    {"vDesc_I17", FormatoCampo::Decimal, 13, 2},
    {"vOutro_I17a", FormatoCampo::Decimal, 13, 2},
    {"xPED_I60", FormatoCampo::Texto, 1, 15},
    {"nItemPed_I61", FormatoCampo::Digitos, 6, 6},
    // Item: taxes (M-UA).
    {"vTotTrib_M02", FormatoCampo::Decimal, 13, 2},
    {"orig_N11", FormatoCampo::Lista, 1, 1, "0|1|2|3|4|5|6|7|8"},
    {"CST_N12", FormatoCampo::Lista, 2, 2, "00|02|10|15|20|30|40|41|50|51|53|60|61|70|90"},
    {"CSOSN_N12a", FormatoCampo::Lista, 3, 3, "101|102|103|201|202|203|300|400|500|900"},
    {"modBC_N13", FormatoCampo::Lista, 1, 1, "0|1|2|3"},
    {"pRedBC_N14", FormatoCampo::Decimal, 3, 4},
    {"vBC_N15", FormatoCampo::Decimal, 13, 2},
    {"pICMS_N16", FormatoCampo::Decimal, 3, 4},
    {"vICMSOp_N16a", FormatoCampo::Decimal, 13, 2},
    {"pDif_N16b", FormatoCampo::Decimal, 3, 4},
    {"vICMSDif_N16c", FormatoCampo::Decimal, 13, 2},
    {"vICMS_N17", FormatoCampo::Decimal, 13, 2},
    {"vBCFCP_N17a", FormatoCampo::Decimal, 13, 2},
    {"pFCP_N17b", FormatoCampo::Decimal, 3, 4},
    {"vFCP_N17c", FormatoCampo::Decimal, 13, 2},
    {"modBCST_N18", FormatoCampo::Lista, 1, 1, "0|1|2|3|4|5|6"},
    {"pMVAST_N19", FormatoCampo::Decimal, 3, 4},
    {"pRedBCST_N20", FormatoCampo::Decimal, 3, 4},
    {"vBCST_N21", FormatoCampo::Decimal, 13, 2},
    {"pICMSST_N22", FormatoCampo::Decimal, 3, 4},
    {"vICMSST_N23", FormatoCampo::Decimal, 13, 2},
    {"vBCFCPST_N23a", FormatoCampo::Decimal, 13, 2},
    {"pFCPST_N23b", FormatoCampo::Decimal, 3, 4},
    {"vFCPST_N23d", FormatoCampo::Decimal, 13, 2},
    {"vBCSTRet_N26", FormatoCampo::Decimal, 13, 2},
    {"pST_N26a", FormatoCampo::Decimal, 3, 4},
    {"vICMSSubstituto_N26b", FormatoCampo::Decimal, 13, 2},
    {"vICMSSTRet_N27", FormatoCampo::Decimal, 13, 2},
    {"motDesICMS_N28", FormatoCampo::Lista, 1, 2, "1|3|4|5|6|7|8|9|10|11|12|16|90"},
    {"vICMSDeson_N28a", FormatoCampo::Decimal, 13, 2},
    {"pCredSN_N29", FormatoCampo::Decimal, 3, 4},
    {"vCredICMSSN_N30", FormatoCampo::Decimal, 13, 2},
    {"qBCMono_N37a", FormatoCampo::Decimal, 11, 4},
    {"adRemICMS_N38", FormatoCampo::Decimal, 3, 4},
    {"vICMSMono_N39", FormatoCampo::Decimal, 13, 2},
    {"qBCMonoReten_N39a", FormatoCampo::Decimal, 11, 4},
    {"adRemICMSReten_N39b", FormatoCampo::Decimal, 3, 4},
    {"vICMSMonoReten_N39c", FormatoCampo::Decimal, 13, 2},
    {"qBCMonoRet_N43a", FormatoCampo::Decimal, 11, 4},
    {"adRemICMSRet_N44", FormatoCampo::Decimal, 3, 4},
    {"vICMSMonoRet_N45", FormatoCampo::Decimal, 13, 2},
    {"cEnq_O06", FormatoCampo::Digitos, 3, 3},
    {"CST_O09", FormatoCampo::Lista, 2, 2, "00|01|02|03|04|05|49|50|51|52|53|54|55|99"},
    {"vBC_O10", FormatoCampo::Decimal, 13, 2},
    {"pIPI_O13", FormatoCampo::Decimal, 3, 4},
    {"vIPI_O14", FormatoCampo::Decimal, 13, 2},
    {"vBC_P02", FormatoCampo::Decimal, 13, 2},
    {"vDespAdu_P03", FormatoCampo::Decimal, 13, 2},
    {"vII_P04", FormatoCampo::Decimal, 13, 2},
    {"vIOF_P05", FormatoCampo::Decimal, 13, 2},
    {"CST_Q06", FormatoCampo::Lista, 2, 2, kCSTPISCOFINS},
    {"vBC_Q07", FormatoCampo::Decimal, 13, 2},
    {"pPIS_Q08", FormatoCampo::Decimal, 3, 4},
    {"vPIS_Q09", FormatoCampo::Decimal, 13, 2},
    {"qBCProd_Q10", FormatoCampo::Decimal, 11, 4},
    {"vAliqProd_Q11", FormatoCampo::Decimal, 11, 4},
    {"CST_S06", FormatoCampo::Lista, 2, 2, kCSTPISCOFINS},
    {"vBC_S07", FormatoCampo::Decimal, 13, 2},
    {"pCOFINS_S08", FormatoCampo::Decimal, 3, 4},
    {"qBCProd_S09", FormatoCampo::Decimal, 11, 4},
    {"vAliqProd_S10", FormatoCampo::Decimal, 11, 4},
    {"vCOFINS_S11", FormatoCampo::Decimal, 13, 2},
    {"vBCUFDest_NA03", FormatoCampo::Decimal, 13, 2},
    {"vBCFCPUFDest_NA04", FormatoCampo::Decimal, 13, 2},
    {"pFCPUFDest_NA05", FormatoCampo::Decimal, 3, 4},
    {"pICMSUFDest_NA07", FormatoCampo::Decimal, 3, 4},
    {"pICMSInter_NA09", FormatoCampo::Lista, 4, 5, "4.00|7.00|12.00"},
    {"pICMSInterPart_NA11", FormatoCampo::Decimal, 3, 4},
    {"vFCPUFDest_NA13", FormatoCampo::Decimal, 13, 2},
    {"vICMSUFDest_NA15", FormatoCampo::Decimal, 13, 2},
    {"vICMSUFRemet_NA17", FormatoCampo::Decimal, 13, 2},
    {"pDevol_UA02", FormatoCampo::Decimal, 3, 2},
    {"vIPIDevol_UA04", FormatoCampo::Decimal, 13, 2},
};

// An empty text is not digits, so callers need no separate test for a missing value. Signs, spaces
// and points are refused too, and the range test does not depend on the locale as isdigit could.
bool soDigitos(std::string_view v) {
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Counts characters, not bytes: in UTF-8 the bytes after the first of a character have the form
// 10xxxxxx, and the mask 0xC0 leaves 0x80 for exactly those. "São" has four bytes and counts 3.
// The encoding itself is not verified.
std::size_t caracteresUTF8(std::string_view v) {
    std::size_t n = 0;
    for (const char c : v)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The length and the hyphens are tested first, so the fixed positions read afterwards exist. Text
// with the right shape still depends on what the date parser answers.
bool dataValida(std::string_view v) {
    if (v.size() != 10 || v[4] != '-' || v[7] != '-') return false;
    if (!soDigitos(v.substr(0, 4)) || !soDigitos(v.substr(5, 2)) || !soDigitos(v.substr(8, 2))) return false;
    return db::DateTime::parse(v).has_value();
}

// The first N characters of a UTF-8 text.
std::string primeirosCaracteres(const std::string& Texto, std::size_t N) {
    // n counts the characters begun so far, and it grows only at a first byte because the byte
    // test stands before n++. The cut falls just before character N+1 and therefore does not split
    // a multi-byte letter. "ação" with N = 2 meets its third first byte at i = 3 and returns the
    // three bytes of "aç".
    std::size_t n = 0;
    for (std::size_t i = 0; i < Texto.size(); ++i)
        if ((static_cast<unsigned char>(Texto[i]) & 0xC0) != 0x80 && n++ == N) return Texto.substr(0, i);
    // Reached when the text has N characters or fewer; it comes back whole.
    return Texto;
}

// The separator depends on the result being non-empty, not on the position: {"", "a", "b"} gives
// "a,b" with no leading comma. An empty list gives an empty text, which linhasEmail reads as "no
// addresses".
std::string juntar(const std::vector<std::string>& Itens, std::string_view Separador) {
    std::string r;
    for (const auto& i : Itens) {
        if (!r.empty()) r += Separador;
        r += i;
    }
    return r;
}

} // namespace

// Exact, case-sensitive lookup; null means that the name is not in the table. The map holds views
// and pointers into the constant table, so the result stays usable for the whole run. What null
// means is up to the caller: incluirCampoConferido refuses it, conferirTX2NFe lets it pass.
const CampoLayout* campoLayoutNFe(std::string_view Nome) {
    // Every written field is looked up: the table is indexed once (the first row of a name holds).
    static const std::unordered_map<std::string_view, const CampoLayout*> porNome = [] {
        std::unordered_map<std::string_view, const CampoLayout*> m;
        for (const CampoLayout& c : kCamposNFe) m.emplace(c.nome, &c);
        return m;
    }();
    const auto achado = porNome.find(Nome);
    return achado == porNome.end() ? nullptr : achado->second;
}

// For names whose capitals may differ from the table's. It scans the rows, since the index of
// campoLayoutNFe is keyed by the exact spelling, and the first match wins.
const CampoLayout* campoLayoutNFeSemCaixa(std::string_view Nome) {
    // toupper is defined only for values that fit an unsigned char; a plain char may be negative
    // for a byte of an accented letter, hence the casts.
    const auto igual = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    // The sizes are compared before std::equal, because that call reads Nome for as many
    // characters as the row's name has.
    for (const CampoLayout& c : kCamposNFe) {
        const std::string_view n = c.nome;
        if (n.size() == Nome.size() && std::equal(n.begin(), n.end(), Nome.begin(), igual)) return &c;
    }
    return nullptr;
}

// Returns nothing when the value is accepted, otherwise a phrase that the callers place after the
// field or the line. The row's min and max change meaning with the format: characters for text,
// digits for numbers, whole digits and decimal places for decimals. Dates and lists do not read
// them.
std::optional<std::string> recusaCampo(const CampoLayout& Campo, std::string_view Valor) {
    switch (Campo.formato) {
    case FormatoCampo::Texto: {
        // The limits are in characters, so 60 accented letters, 120 bytes, still fit a field of
        // 60. A row with min 0, such as idEstrangeiro_E03a, accepts an empty value.
        const std::size_t n = caracteresUTF8(Valor);
        if (n < static_cast<std::size_t>(Campo.min) || n > static_cast<std::size_t>(Campo.max))
            return "deve ter de " + std::to_string(Campo.min) + " a " + std::to_string(Campo.max) + " caracteres";
        // One field is one line of the text; a break inside the value would split it into a second
        // line that is not this field.
        if (Valor.find_first_of("\r\n") != std::string_view::npos) return "não pode ter quebra de linha";
        return std::nullopt;
    }
    // The value stays text, so leading zeros count as digits: a two-digit code must arrive as
    // "05", not "5". An empty value is refused whatever the minimum.
    case FormatoCampo::Digitos:
        if (!soDigitos(Valor) || Valor.size() < static_cast<std::size_t>(Campo.min) ||
            Valor.size() > static_cast<std::size_t>(Campo.max))
            return Campo.min == Campo.max ? "deve ter " + std::to_string(Campo.min) + " dígitos"
                                          : "deve ter de " + std::to_string(Campo.min) + " a " + std::to_string(Campo.max) +
                                                " dígitos";
        return std::nullopt;
    // Here min is the largest number of whole digits and max the exact number of decimals. With 13
    // and 2, "12.50" passes, while "12.5", "12", "12,50" and "-1.00" are refused; a field of this
    // format cannot carry a negative value.
    case FormatoCampo::Decimal: {
        const std::size_t ponto = Valor.find('.');
        const std::string_view inteiros = Valor.substr(0, ponto);
        const std::string_view decimais = ponto == std::string_view::npos ? std::string_view() : Valor.substr(ponto + 1);
        // Without a point, substr takes the whole text as whole digits, so the missing point needs
        // its own test. soDigitos refuses an empty side, which rules out ".50" and "12.".
        if (ponto == std::string_view::npos || !soDigitos(inteiros) || !soDigitos(decimais) ||
            inteiros.size() > static_cast<std::size_t>(Campo.min) || decimais.size() != static_cast<std::size_t>(Campo.max))
            return "deve ser um número de até " + std::to_string(Campo.min) + " inteiros e " + std::to_string(Campo.max) +
                   " decimais separados por ponto";
        return std::nullopt;
    }
    case FormatoCampo::Data:
        if (!dataValida(Valor)) return std::string("deve ser uma data AAAA-MM-DD");
        return std::nullopt;
    case FormatoCampo::DataHora: {
        // substr throws when it starts beyond the end of the text. The lambda is called only after
        // the length of 25 has been confirmed at the head of the condition below.
        const auto digitos = [&](std::size_t i, std::size_t n) { return soDigitos(Valor.substr(i, n)); };
        // The positions are fixed: date in 0 to 9, T at 10, time in 11 to 18, sign at 19, offset
        // from 20. The offset's minutes must be ":00", so an offset of half an hour is refused.
        const bool forma = Valor.size() == 25 && dataValida(Valor.substr(0, 10)) && Valor[10] == 'T' && digitos(11, 2) &&
                           Valor[13] == ':' && digitos(14, 2) && Valor[16] == ':' && digitos(17, 2) &&
                           (Valor[19] == '-' || Valor[19] == '+') && digitos(20, 2) && Valor.substr(22, 3) == ":00";
        // Reads two characters as a number with no test of its own; it relies on forma having
        // proved them digits.
        const auto numero = [&](std::size_t i) { return (Valor[i] - '0') * 10 + (Valor[i + 1] - '0'); };
        // forma is tested first, so the positions are not read in a text that failed it. For a
        // value ending in "T14:30:00-03:00" the numbers are 14, 30, 0 and 3, all in range. The
        // offset's hour may reach 12 with a plus sign and 11 with a minus.
        if (!forma || numero(11) > 23 || numero(14) > 59 || numero(17) > 59 || numero(20) > (Valor[19] == '+' ? 12 : 11))
            return std::string("deve ser uma data e hora AAAA-MM-DDThh:mm:ss seguida do fuso horário (-03:00)");
        return std::nullopt;
    }
    case FormatoCampo::Lista: {
        // Compares entry by entry between the bars; a plain search would find "1" inside "10".
        const std::string_view valores = Campo.valores;
        std::size_t i = 0;
        // The test includes the size itself, so a last entry is still compared. For "2" in "1|2":
        // i = 0 and f = 1 give "1", then i = 2 and f = 3 give "2", which matches. After the last
        // entry i is size + 1 and the loop ends.
        while (i <= valores.size()) {
            // No further bar gives npos, which min turns into the end of the list.
            const std::size_t f = std::min(valores.find('|', i), valores.size());
            if (valores.substr(i, f - i) == Valor) return std::nullopt;
            i = f + 1;
        }
        return "deve ser um de " + std::string(valores);
    }
    }
    // Every case above returns, so only a format without a case gets here, and its value is
    // refused.
    return std::string("formato desconhecido");
}

// The strict way to add a line: the name must be in the layout table and the value must pass its
// row, otherwise ErroTX2 leaves and nothing is appended. The value is written exactly as given, so
// trimming is the caller's job.
void incluirCampoConferido(std::vector<std::string>& Linhas, std::string_view Nome, std::string_view Valor) {
    const CampoLayout* campo = campoLayoutNFe(Nome);
    if (!campo) throw ErroTX2("Atenção! Campo \"" + std::string(Nome) + "\" não previsto no leiaute da NF-e.");
    if (const auto recusa = recusaCampo(*campo, Valor))
        throw ErroTX2("Atenção! O campo " + std::string(Nome) + " (\"" + std::string(Valor) + "\") " + *recusa + ".");
    Linhas.push_back(std::string(Nome) + "=" + std::string(Valor));
}

// Turns the current row of a query into lines; the column aliases are the layout names. The lines
// are collected apart and appended together, so a refusal in the middle leaves Linhas as it was.
void incluirCamposConferidos(std::vector<std::string>& Linhas, const db::DataSet& Consulta) {
    std::vector<std::string> escritas;
    incluirCamposTX2(escritas, Consulta);
    std::vector<std::string> conferidas;
    for (const std::string& l : escritas) {
        // Columns such as "_nota" tell the batch which note a row belongs to. They are not layout
        // fields, and incluirCampoConferido would refuse them as unknown.
        if (l.front() == '_') continue;
        // Splits at the first equals sign, so a value may contain others.
        const std::size_t igual = l.find('=');
        incluirCampoConferido(conferidas, std::string_view(l).substr(0, igual), std::string_view(l).substr(igual + 1));
    }
    Linhas.insert(Linhas.end(), conferidas.begin(), conferidas.end());
}

namespace {

// A decimal of the text in units of 10^-Casas ("12.5" with 2: 1250); none when it is not one or has
// more decimals.
std::optional<long long> emUnidades(std::string_view Valor, int Casas) {
    // The sums and products of the rules are compared in integers, where cents are exact; floating
    // point could differ in the last place. Fields of 13 whole digits and 2 decimals, or 11 and 4,
    // both come to at most 15 digits.
    const std::size_t ponto = Valor.find('.');
    const std::string_view inteiros = Valor.substr(0, ponto);
    const std::string_view decimais = ponto == std::string_view::npos ? std::string_view() : Valor.substr(ponto + 1);
    // A point is optional, but if present it needs digits on both sides: "12" is a number here,
    // "12." and ".5" are not. A minus sign is refused as a non-digit. Extra decimals are refused
    // rather than cut, since cutting would change a sum unnoticed.
    if (!soDigitos(inteiros) || (ponto != std::string_view::npos && !soDigitos(decimais)) ||
        decimais.size() > static_cast<std::size_t>(Casas) || inteiros.size() > 15)
        return std::nullopt;
    long long r = 0;
    for (const char c : inteiros) r = r * 10 + (c - '0');
    // Missing decimals count as zeros, so the result has the same scale whatever the text's
    // length. "12.5" with 2 places goes 12, 125, 1250.
    for (int i = 0; i < Casas; ++i) r = r * 10 + (i < static_cast<int>(decimais.size()) ? decimais[i] - '0' : 0);
    return r;
}

// The reverse of emUnidades, used to show the expected value in a refusal. It handles a negative
// amount because the expected note total may fall below zero when the discounts exceed the rest.
std::string emTexto(long long Unidades, int Casas) {
    const bool negativo = Unidades < 0;
    std::string d = std::to_string(negativo ? -Unidades : Unidades);
    // Pads with zeros until one digit is left before the point. With 2 places, 5 becomes "005" and
    // then "0.05"; 1250 needs no padding and gives "12.50".
    if (static_cast<int>(d.size()) <= Casas) d = std::string(Casas + 1 - d.size(), '0') + d;
    return (negativo ? "-" : "") + d.substr(0, d.size() - Casas) + "." + d.substr(d.size() - Casas);
}

using CamposLidos = std::vector<std::pair<std::string, std::string>>;

// Null means that the field is absent, which the rules treat differently from an empty value. The
// first field of the name wins, and the pointer holds only while the list is unchanged.
const std::string* campoLido(const CamposLidos& Campos, std::string_view Nome) {
    for (const auto& [n, v] : Campos)
        if (n == Nome) return &v;
    return nullptr;
}

// The W totals and the item fields they add up (with the items' decimals).
struct SomaTotalNFe {
    // The name of the total among the document's own fields; a text without it skips the row.
    const char* total;
    // The name looked up in each item; an item without it adds nothing.
    const char* item;
    // The scale at which the item's value is read: 2 for amounts, 4 for quantities. An item value
    // with more decimals than this is refused as not being a number.
    int casasItem;
};
// The rows are checked in this order, so the first mismatch is the one reported. Adding a row is
// enough to have a total compared with its items, but a total that also enters vNF_W16 needs its
// own term in the formula near the end of regrasTX2NFe.
constexpr SomaTotalNFe kSomasTotaisNFe[] = {
    {"vBC_W03", "vBC_N15", 2},
    {"vICMS_W04", "vICMS_N17", 2},
    {"vICMSDeson_W04a", "vICMSDeson_N28a", 2},
    {"vFCPUFDest_W04c", "vFCPUFDest_NA13", 2},
    {"vICMSUFDest_W04e", "vICMSUFDest_NA15", 2},
    {"vICMSUFRemet_W04g", "vICMSUFRemet_NA17", 2},
    {"vFCP_W04h", "vFCP_N17c", 2},
    {"vBCST_W05", "vBCST_N21", 2},
    {"vST_W06", "vICMSST_N23", 2},
    {"vFCPST_W06a", "vFCPST_N23d", 2},
    {"vFCPSTRet_W06b", "vFCPSTRet_N27d", 2},
    {"qBCMono_W06b1", "qBCMono_N37a", 4},
    {"vICMSMono_W06c", "vICMSMono_N39", 2},
    {"qBCMonoReten_W06c1", "qBCMonoReten_N39a", 4},
    {"vICMSMonoReten_W06d", "vICMSMonoReten_N39c", 2},
    {"qBCMonoRet_W06d1", "qBCMonoRet_N43a", 4},
    {"vICMSMonoRet_W06e", "vICMSMonoRet_N45", 2},
    {"vProd_W07", "vProd_I11", 2},
    {"vFrete_W08", "vFrete_I15", 2},
    {"vSeg_W09", "vSeg_I16", 2},
    {"vDesc_W10", "vDesc_I17", 2},
    {"vII_W11", "vII_P04", 2},
    {"vIPI_W12", "vIPI_O14", 2},
    {"vIPIDevol_W12a", "vIPIDevol_UA04", 2},
    {"vPIS_W13", "vPIS_Q09", 2},
    {"vCOFINS_W14", "vCOFINS_S11", 2},
    {"vOutro_W15", "vOutro_I17a", 2},
    {"vTotTrib_W16a", "vTotTrib_M02", 2},
};

// The rules over the whole text (its lines are already known to be well formed and nested).
std::optional<std::string> regrasTX2NFe(const std::vector<std::string>& Linhas) {
    // Sorts the lines into document fields, one list per item and one per payment part; the rules
    // then look fields up by name. Run it only after the structural pass of conferirTX2NFe,
    // because the splitting and the block stack below do no checks of their own.
    CamposLidos documento;
    std::vector<CamposLidos> itens, pagamentos;
    std::vector<std::string> abertos;
    for (const std::string& l : Linhas) {
        if (l == "INCLUIR" || l == "SALVAR") continue;
        if (l == "INCLUIRITEM" || l == "INCLUIRCOBRANCA" || l.rfind("INCLUIRPARTE=", 0) == 0) {
            abertos.push_back(l);
            if (l == "INCLUIRITEM") itens.emplace_back();
            if (l == "INCLUIRPARTE=YA") pagamentos.emplace_back();
            continue;
        }
        if (l == "SALVARITEM" || l == "SALVARCOBRANCA" || l.rfind("SALVARPARTE=", 0) == 0) {
            // Popping without a test relies on the structural pass, which has already refused a
            // closing line without its opening.
            abertos.pop_back();
            continue;
        }
        const std::size_t igual = l.find('=');
        std::pair<std::string, std::string> campo{l.substr(0, igual), l.substr(igual + 1)};
        // A field counts as the document's only outside all blocks, and as an item's only directly
        // inside INCLUIRITEM. Fields of parts within an item (import, export, fuel origin), of
        // references and of the billing blocks are left out, so they cannot be mistaken for a
        // field the rules look up.
        if (abertos.empty()) documento.push_back(std::move(campo));
        else if (abertos.size() == 1 && abertos.back() == "INCLUIRITEM") itens.back().push_back(std::move(campo));
        else if (abertos.back() == "INCLUIRPARTE=YA") pagamentos.back().push_back(std::move(campo));
    }
    const auto doc = [&](std::string_view n) { return campoLido(documento, n); };
    // An absent field equals nothing, so a rule built on this treats "missing" like "different".
    const auto igualA = [&](std::string_view n, std::string_view v) {
        const std::string* x = doc(n);
        return x && *x == v;
    };

    // A document (a text with its identification) names its layout version.
    if (doc("ID_A03") && !igualA("versao_A02", "4.00"))
        return std::string("o texto não informa a versão 4.00 do leiaute (versao_A02)");
    // A text that lacks either field skips this rule. Model 65 admits forms 1 and 9, any other
    // model 1 to 7.
    if (const std::string *modelo = doc("mod_B06"), *tipo = doc("tpEmis_B22"); modelo && tipo) {
        const std::string_view admitidas = *modelo == "65" ? "1|9" : "1|2|3|4|5|6|7";
        // find looks for a substring, so an empty text or "1|2" would be found in the list;
        // requiring a single character rules those out.
        if (tipo->size() != 1 || admitidas.find(*tipo) == std::string_view::npos)
            return "a forma de emissão (tpEmis_B22) " + *tipo + " não é admitida no modelo " + *modelo;
    }
    // Compared as numbers, because the code is written with eight digits and the number without
    // padding: "00001234" and "1234" are the same. soDigitos comes first since stoll throws on
    // text that is not a number.
    if (const std::string *cnf = doc("cNF_B03"), *nnf = doc("nNF_B08"); cnf && nnf && soDigitos(*cnf) && soDigitos(*nnf) &&
                                                                         std::stoll(*cnf) == std::stoll(*nnf))
        return "o código numérico da chave (cNF_B03) " + *cnf + " é o número da nota (nNF_B08)";
    // The issuer is in Brazil: its dates carry one of the country's offsets (daylight time included).
    for (const char* campo : {"dhEmi_B09", "dhSaiEnt_B10", "dhCont_B28"})
        if (const std::string* dh = doc(campo); dh && dh->size() == 25) {
            // The offset is the last six characters, from position 19 on; the length of 25 was
            // tested just before. An absent date is skipped.
            const std::string fuso = dh->substr(19);
            if (fuso != "-02:00" && fuso != "-03:00" && fuso != "-04:00" && fuso != "-05:00")
                return std::string(campo) + " " + *dh + " não tem o fuso horário de um emitente no Brasil (-02:00 a -05:00)";
        }
    // Also refused when tpNF_B11 is missing, since igualA is false for an absent field.
    if (doc("UFSaidaPais_ZA02") && !igualA("tpNF_B11", "1"))
        return std::string("o local de embarque da exportação (UFSaidaPais_ZA02) só cabe numa nota de saída");
    // gerarGrupoPagamentoNFe fills the description for means 99 on both of its paths, so this rule
    // guards lines that come from elsewhere or a later change to it.
    for (const CamposLidos& ya : pagamentos) {
        const std::string* meio = campoLido(ya, "TPAG_YA02");
        if (meio && *meio == "99" && !campoLido(ya, "xPag_YA02a"))
            return std::string("o meio de pagamento 99 (outros) não tem a sua descrição (xPag_YA02a)");
    }
    // All three must hold: interstate operation, final consumer, and a recipient who is not an
    // ICMS taxpayer. If one of the fields is missing, the rule does not apply.
    const bool difal = igualA("idDest_B11a", "2") && igualA("indFinal_B25a", "1") && igualA("indIEDest_E16a", "9");
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const CamposLidos& item = itens[i];
        // The number is the item's position in the text counted from 1, not its nItem_H02.
        const std::string numero = "o item " + std::to_string(i + 1);
        // Both the base and the amount due to the destination state are required. A zero amount is
        // enough, because only the presence of the fields is tested.
        if (difal && (!campoLido(item, "vBCUFDest_NA03") || !campoLido(item, "vICMSUFDest_NA15")))
            return numero + " de uma venda interestadual a consumidor não contribuinte não tem o ICMS da UF de destino (grupo NA)";
        const std::string* cst = campoLido(item, "CST_N12");
        const std::string *bc = campoLido(item, "vBC_N15"), *aliq = campoLido(item, "pICMS_N16"), *icms = campoLido(item, "vICMS_N17");
        // Only these four codes are checked, and only when base, rate and tax are all present.
        // Other codes go through without the product being compared.
        if (cst && (*cst == "00" || *cst == "10" || *cst == "20" || *cst == "70") && bc && aliq && icms) {
            // The base is in cents and the rate in ten-thousandths of a percent, so their product
            // is in millionths of a cent and is divided by 1000000; the added 500000 rounds half
            // up. 33.33 at 18.0000% gives 3333 × 180000 = 599940000, plus 500000 and divided gives
            // 600, which is 6.00.
            const auto b = emUnidades(*bc, 2), a = emUnidades(*aliq, 4), v = emUnidades(*icms, 2);
            if (b && a && v && (*b * *a + 500000) / 1000000 != *v)
                return numero + " tem o ICMS (vICMS_N17) " + *icms + ", que não é a base " + *bc + " × alíquota " + *aliq + "% (" +
                       emTexto((*b * *a + 500000) / 1000000, 2) + ")";
        }
    }
    // Without items there is nothing to add up, so the totals and the note's value are not
    // compared.
    if (itens.empty()) return std::nullopt;
    // Keeps the sums that matched, by total name, for the formula of the note's value below.
    std::vector<std::pair<std::string_view, long long>> totais;
    for (const SomaTotalNFe& s : kSomasTotaisNFe) {
        const std::string* total = doc(s.total);
        // A total that the text does not write is not required here, and it counts as zero in the
        // note's value.
        if (!total) continue;
        long long soma = 0;
        for (const CamposLidos& item : itens) {
            // An item outside the note's total (indTot 0) does not add its value to vProd.
            const std::string* indTot = campoLido(item, "indTot_I17b");
            if (std::string_view(s.total) == "vProd_W07" && indTot && *indTot == "0") continue;
            if (const std::string* v = campoLido(item, s.item)) {
                const auto u = emUnidades(*v, s.casasItem);
                // An unreadable item value stops the check: leaving it out would only show up as a
                // puzzling wrong total.
                if (!u) return "um item não tem um número em " + std::string(s.item) + " (\"" + *v + "\")";
                soma += *u;
            }
        }
        // Items with four decimals are added at that scale and rounded once, on the sum. 1.2345 +
        // 2.0005 is 32350 units, and (32350 + 50) / 100 gives 324, that is 3.24. Rounding each
        // item first could give another result.
        if (s.casasItem > 2) soma = (soma + 50) / 100;  // quantities: the total has two decimals, half up
        const auto t = emUnidades(*total, 2);
        // The comparison is exact: one cent of difference refuses the note, and the message shows
        // the sum that was expected.
        if (!t || *t != soma)
            return "o total " + std::string(s.total) + " (" + *total + ") não é a soma dos " + s.item + " dos itens (" +
                   emTexto(soma, 2) + ")";
        totais.emplace_back(s.total, soma);
    }
    if (const std::string* vnf = doc("vNF_W16"); vnf && doc("vProd_W07")) {
        // A total missing from the text counts as zero, so the formula can name them all.
        const auto valor = [&](std::string_view n) {
            for (const auto& [nome, v] : totais)
                if (nome == n) return v;
            return 0LL;
        };
        // ICMS, PIS and COFINS are not added; the taxes charged on top, the freight, insurance and
        // other expenses are, and the discount and the exempted ICMS are taken off. Products
        // 100.00, discount 10.00 and freight 5.00 give 10000 - 1000 + 500 = 9500, which is 95.00.
        const long long esperado = valor("vProd_W07") - valor("vDesc_W10") - valor("vICMSDeson_W04a") + valor("vST_W06") +
                                   valor("vFCPST_W06a") + valor("vFrete_W08") + valor("vSeg_W09") + valor("vOutro_W15") +
                                   valor("vII_W11") + valor("vIPI_W12") + valor("vIPIDevol_W12a");
        const auto t = emUnidades(*vnf, 2);
        if (!t || *t != esperado)
            return "o total da nota (vNF_W16) " + *vnf + " não é o total dos produtos, impostos e despesas (" +
                   emTexto(esperado, 2) + ")";
    }
    return std::nullopt;
}

} // namespace

// Returns the first refusal, or nothing when the text is accepted. The first pass goes line by
// line through blocks, names and formats; the rules over the whole note come afterwards and depend
// on it.
std::optional<std::string> conferirTX2NFe(const std::vector<std::string>& Linhas) {
    // The open blocks, innermost last, under the names that opening and closing lines have in
    // common: "ITEM", "COBRANCA" or "PARTE=YA".
    std::vector<std::string> abertos;
    bool documento = false, fechado = false;
    for (std::size_t i = 0; i < Linhas.size(); ++i) {
        const std::string& l = Linhas[i];
        const std::string onde = "linha " + std::to_string(i + 1) + " (\"" + l + "\"): ";
        // Tested before anything else, so any line after SALVAR is refused, an empty one included.
        if (fechado) return onde + "texto após SALVAR";
        if (i == 0) {
            if (l != "INCLUIR") return onde + "o texto deve começar por INCLUIR";
            documento = true;
            continue;
        }
        const auto abre = [&](const std::string& bloco) { abertos.push_back(bloco); };
        // A block may be closed only if it is the innermost one open, which refuses blocks that
        // overlap as well as closings without an opening. The optional is empty when the closing
        // was accepted.
        const auto fecha = [&](const std::string& bloco) -> std::optional<std::string> {
            if (abertos.empty() || abertos.back() != bloco) return onde + "fecha um bloco que não está aberto";
            abertos.pop_back();
            return std::nullopt;
        };
        if (l == "SALVAR") {
            if (!abertos.empty()) return onde + "bloco " + abertos.back() + " não foi fechado";
            fechado = true;
        } else if (l == "INCLUIRITEM" || l == "INCLUIRCOBRANCA") {
            // Items and billing blocks are allowed only at the top level. Parts have no such
            // limit, because an export part holds another part inside it.
            if (!abertos.empty()) return onde + "bloco dentro de " + abertos.back();
            // Dropping the 7 letters of INCLUIR leaves "ITEM" or "COBRANCA"; the closing line
            // drops the 6 letters of SALVAR and arrives at the same name.
            abre(l.substr(7));
        } else if (l == "SALVARITEM" || l == "SALVARCOBRANCA") {
            if (auto e = fecha(l.substr(6))) return e;
        } else if (l.rfind("INCLUIRPARTE=", 0) == 0) {
            // 13 is the length of "INCLUIRPARTE=", so a line of exactly that size has no part name
            // after it.
            if (l.size() == 13) return onde + "parte sem nome";
            abre("PARTE=" + l.substr(13));
        } else if (l.rfind("SALVARPARTE=", 0) == 0) {
            if (auto e = fecha("PARTE=" + l.substr(12))) return e;
        } else {
            // Whatever is not a block line must be a field. A second INCLUIR also ends up here and
            // is refused for having no equals sign.
            const std::size_t igual = l.find('=');
            if (igual == std::string::npos || igual == 0) return onde + "linha sem campo=valor";
            const std::string_view nome = std::string_view(l).substr(0, igual);
            // isalnum needs the unsigned cast for bytes above 127, as toupper does. Only letters,
            // digits and underscores may form a name.
            if (!std::all_of(nome.begin(), nome.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
                return onde + "nome de campo inválido";
            // A name outside the table passes with its value unchecked. The strict refusal of
            // unknown names is in incluirCampoConferido, at the time of writing.
            if (const CampoLayout* campo = campoLayoutNFe(nome))
                if (const auto recusa = recusaCampo(*campo, std::string_view(l).substr(igual + 1))) return onde + *recusa;
        }
    }
    // The first line either sets the flag or returns, so the flag is still false only when the
    // list is empty.
    if (!documento) return std::string("texto vazio");
    if (!fechado) return std::string("o texto não termina em SALVAR");
    // Reached only with the text opened, closed and well nested, as regrasTX2NFe needs.
    return regrasTX2NFe(Linhas);
}

// ---- Responsible technician ----

CSRTDocumento linhasCSRT(bool EnviaHash, bool NotaTecnicaVigente, std::string_view IdCSRT,
                         const std::optional<std::string>& CSRT, std::string_view ChaveAcesso) {
    CSRTDocumento r;
    // When the company does not send the hash, or the technical note does not yet apply, the
    // result has neither lines nor a warning: that is a normal case.
    if (!EnviaHash || !NotaTecnicaVigente) return r;
    const std::string id = AparaTexto(std::string(IdCSRT));
    // A missing code or identifier gives a warning instead of an exception, so the note can still
    // be composed without these two lines. gerarResponsavelTecnicoNFe writes the warning to the
    // log.
    if (!CSRT || id.empty()) {
        r.aviso = kMsgSemCSRT;
        return r;
    }
    // The layout asks for exactly two digits, so "1" becomes "01". A longer identifier goes on
    // unchanged and is refused by the layout check.
    incluirCampoConferido(r.linhas, "idCSRT_ZD08", id.size() == 1 ? "0" + id : id);
    // The hash is computed over this note's access key and so belongs to one note only. The layout
    // row requires it to be 28 characters long.
    incluirCampoConferido(r.linhas, "hashCSRT_ZD09", hashCSRT(*CSRT, ChaveAcesso));
    return r;
}

// ---- Invoice and duplicates ----

std::string numeroDuplicata(int Linha) {
    // nDup_Y08 has exactly three digits, so 999 is the highest number it can hold; 7 becomes
    // "007". The test also keeps the padding length below from going negative.
    if (Linha < 1 || Linha > 999) throw ErroTX2("Atenção! A nota tem mais de 999 duplicatas.");
    std::string n = std::to_string(Linha);
    return std::string(3 - n.size(), '0') + n;
}

namespace {

// The view is also read row by row for the duplicates, so the rows are grouped by note to leave a
// single invoice, with max picking the value of each invoice column. The quoted aliases keep their
// capitals and are the layout names written by incluirCamposConferidos. Like the other group
// queries, it returns the note as "_nota" and sorts by it first, which keeps each note's rows
// together.
void montaFaturaNFe(db::Lines& SQL) {
    SQL.Add("select trim(to_char(max(f.numero_fatura), 'FM999999999999999')) as \"nFat_Y03\",");
    // The cast to numeric lets round take a number of places, FM drops the padding, and the format
    // always writes two decimals, as the decimal check requires.
    SQL.Add("       to_char(round(max(f.valor_original)::numeric, 2), 'FM9999999999990.00') as \"vOrig_Y04\",");
    SQL.Add("       to_char(round(coalesce(max(f.valor_desconto), 0)::numeric, 2), 'FM9999999999990.00') as \"vDesc_Y05\",");
    SQL.Add("       to_char(round(max(f.valor_liquido)::numeric, 2), 'FM9999999999990.00') as \"vLiq_Y06\",");
    SQL.Add("       f.id_nota_fiscal as \"_nota\"");
    SQL.Add("  from orbek_nfe.vw_fatura2 f");
    SQL.Add(" where f.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " and f.valor_duplicata > 0");
    SQL.Add(" group by f.id_nota_fiscal order by f.id_nota_fiscal");
}

// There is no nDup_Y08 here, since gerarCobrancaNFe numbers the rows as it reads them. The sort
// therefore decides the numbers, and the columns after the duplicate's number break ties so that
// the same data get the same numbers on each run.
void montaDuplicatasNFe(db::Lines& SQL) {
    SQL.Add("select to_char(f.data_vencimento, 'YYYY-MM-DD') as \"dVenc_Y09\",");
    SQL.Add("       to_char(round(f.valor_duplicata::numeric, 2), 'FM9999999999990.00') as \"vDup_Y10\",");
    SQL.Add("       f.id_nota_fiscal as \"_nota\", f.sequencial_titulo_receber");
    SQL.Add("  from orbek_nfe.vw_fatura2 f");
    SQL.Add(" where f.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " and f.valor_duplicata > 0");
    SQL.Add(" order by f.id_nota_fiscal, f.numero_duplicata, f.data_vencimento, f.valor_duplicata, f.sequencial_titulo_receber");
}

} // namespace

const ConsultaGrupoNFe kConsultaFaturaNFe{"Q_TagsNFeFatura", &montaFaturaNFe};
const ConsultaGrupoNFe kConsultaDuplicatasNFe{"Q_TagsNFeDuplicatas", &montaDuplicatasNFe};

// For a caller without a batch: the LoteGruposNFe lives only for this call. The other overloads
// that take no batch work the same way.
void gerarCobrancaNFe(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    gerarCobrancaNFe(Linhas, IdNotaFiscal, lote);
}

void gerarCobrancaNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote) {
    const LinhasNotaNFe fatura = Lote.linhas(kConsultaFaturaNFe, IdNotaFiscal);
    // No invoice row means no billing at all; the duplicates are not even read.
    if (fatura.vazia()) return;
    // The blocks are built apart and joined to the text at the end, so a refused duplicate does
    // not leave half of the billing behind.
    std::vector<std::string> linhas{kTX2Cobranca.abre};
    incluirCamposConferidos(linhas, fatura.consulta());
    linhas.push_back(kTX2Cobranca.fecha);

    int linha = 0;
    // Each duplicate gets a billing block of its own, separate from the invoice's. d and the query
    // it returns move together, so Next on the query advances the loop.
    for (LinhasNotaNFe d = Lote.linhas(kConsultaDuplicatasNFe, IdNotaFiscal); d.dentro(); d.consulta().Next()) {
        linhas.push_back(kTX2Cobranca.abre);
        // The counter starts at 1 and follows the order of the query; numeroDuplicata throws at
        // the thousandth duplicate.
        incluirCampoConferido(linhas, "nDup_Y08", numeroDuplicata(++linha));
        incluirCamposConferidos(linhas, d.consulta());
        linhas.push_back(kTX2Cobranca.fecha);
    }
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

// ---- Observations to the authority ----

namespace {

// Three sources joined into one shape: the observation of the order, the number given by
// pkg_acerto for an entry note, and the containers' coverage value. The column ordem ranks them,
// and the rank matters because the reader uses only the first row of a note.
void montaObsContNFe(db::Lines& SQL) {
    const std::string notas = kSqlNotasDoLote;
    SQL.Add("select o.campo as \"xCampo_Z05\", o.texto as \"xTexto_Z06\", o.nota as \"_nota\", o.ordem from (");
    SQL.Add("  select 'Filial'::varchar as campo, trim(p.obs_cont)::varchar as texto, ns.id_nota_fiscal as nota, 1 as ordem");
    SQL.Add("    from orbek_mat.nota_saida ns join orbek_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido");
    SQL.Add("   where ns.id_nota_fiscal = " + notas + " and trim(p.obs_cont) <> ''");
    SQL.Add("  union all");
    SQL.Add("  select 'Precoce_MS', pkg_acerto.numero_mapa_incentivo_precoce(anf.id_acerto), ne.id_nota_fiscal, 2");
    SQL.Add("    from orbek_mat.nota_entrada ne");
    SQL.Add("    join orbek_pec.acerto_nota_fiscal anf on anf.sequencial_nota_entrada = ne.sequencial_nota_entrada");
    SQL.Add("   where ne.id_nota_fiscal = " + notas);
    // The function is called again in the filter so that an entry note without a number gives no
    // row, rather than a row with an empty text.
    SQL.Add("     and pkg_acerto.numero_mapa_incentivo_precoce(anf.id_acerto) is not null");
    // The coverage value of the order's containers, when the company's sales parameters send it.
    SQL.Add("  union all");
    SQL.Add("  select 'ValorContainer', to_char(round(sum(c.valor_cobertura)::numeric, 2), 'FM9999999999990.00'), ns.id_nota_fiscal, 3");
    SQL.Add("    from orbek_mat.nota_saida ns");
    SQL.Add("    join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal");
    // The inner join to the parameters is the switch: a company that does not have the option set
    // to 1 gets no row from this source.
    SQL.Add("    join orbek_ven.parametros pv on pv.codigo_empresa = nf.codigo_empresa and pv.informa_valor_container = 1");
    SQL.Add("    join orbek_ven.container c on c.sequencial_pedido = ns.sequencial_pedido");
    SQL.Add("   where ns.id_nota_fiscal = " + notas);
    SQL.Add("   group by ns.id_nota_fiscal");
    SQL.Add("  having sum(c.valor_cobertura) > 0) o");
    // With this order the order's observation comes before the pkg_acerto number, and both before
    // the container value.
    SQL.Add(" order by o.nota, o.ordem");
}

} // namespace

const ConsultaGrupoNFe kConsultaObsContNFe{"Q_ObsCont", &montaObsContNFe};

void gerarObsContNFe(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    gerarObsContNFe(Linhas, IdNotaFiscal, lote);
}

void gerarObsContNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote) {
    const LinhasNotaNFe obs = Lote.linhas(kConsultaObsContNFe, IdNotaFiscal);
    // An "if" and not a loop: one observation is written per note. A note that has an observation
    // on its order and a container value sends the first alone.
    if (obs.dentro()) incluirCamposConferidos(Linhas, obs.consulta());
}

// ---- Item parts ----

namespace {

// The item's drawback is its own or, through the order, its order item's.
constexpr const char* kSqlExportacao =
    "select i.id_item_nota, coalesce(nullif(trim(i.numero_drawback), ''), nullif(trim(ip.numero_drawback), '')) as numero_drawback,"
    "       left(regexp_replace(x.numero_registro_exportacao, '[^0-9]', '', 'g'), 12) as \"nRE_I53\","
    "       x.chave_nfe_entrada as \"chNFe_I54\","
    "       to_char(round(x.quantidade::numeric, 4), 'FM99999999990.0000') as \"qExport_I55\","
    "       i.id_nota_fiscal as \"_nota\", x.id_item_nota_exportacao"
    "  from orbek_nfe.item_nota i"
    "  left join orbek_ven.item_pedido ip on ip.id_item_pedido = i.id_item_pedido"
    "  left join orbek_nfe.item_nota_exportacao x on x.id_item_nota = i.id_item_nota";

// The export fields of an item's order item (drawback and export registration; the entry key and
// the quantity are the indirect export's), none in layout 3.10.
constexpr const char* kSqlItemExportacao =
    "select i.id_item_nota, nullif(trim(ip.numero_drawback), '') as \"nDraw_I51\","
    "       nullif(left(regexp_replace(coalesce(ip.numero_registro_exportacao, ''), '[^0-9]', '', 'g'), 12), '') as \"nRE_I53\","
    "       null::text as \"chNFe_I54\", null::text as \"qExport_I55\", i.id_nota_fiscal as \"_nota\""
    "  from orbek_nfe.item_nota i"
    "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = i.id_nota_fiscal"
    "  join orbek_ven.item_pedido ip on ip.id_item_pedido = i.id_item_pedido"
    "  left join orbek_nfe.parametros par on par.codigo_empresa = nf.codigo_empresa"
    " where left(coalesce(trim(par.versao_xml), ''), 1) <> '3'"
    "   and (nullif(trim(ip.numero_drawback), '') is not null or nullif(trim(ip.numero_registro_exportacao), '') is not null)";

// The export fields of the current row, appended; an export registration that is not of 12 digits
// is refused by the layout check.
void camposItemExportacao(std::vector<std::string>& Linhas, const db::DataSet& q) {
    // A null column writes nothing. From kSqlItemExportacao the entry key and the quantity are
    // null in every row, so only the drawback and the registration can come out of it. The order
    // of the names is the order of the lines.
    for (const char* campo : {"nDraw_I51", "nRE_I53", "chNFe_I54", "qExport_I55"})
        if (!q.FieldByName(campo).isNull()) incluirCampoConferido(Linhas, campo, q.FieldByName(campo).asString());
}

// The export parts of one item from its rows (the query on its first row; left after them).
std::vector<std::string> exportacaoDasLinhas(db::Query& q) {
    // The item and its drawback are read before the loop moves the query, so the query must be on
    // a row when this is called. The drawback comes from the item, not from its export records,
    // and is the same in all of its rows.
    const double item = q.FieldByName("ID_ITEM_NOTA").asFloat();
    const std::string drawback = AparaTexto(q.FieldByName("NUMERO_DRAWBACK").asString());
    const BlocoTX2 det = ParteTX2("detExport"), ind = ParteTX2("ExportInd");
    std::vector<std::string> linhas;
    // Stops at the first row of the next item and leaves the query there. The caller's loop relies
    // on this and has no Next of its own.
    for (; !q.Eof() && q.FieldByName("ID_ITEM_NOTA").asFloat() == item; q.Next()) {
        // The left join gives an item without export records one row with a null identifier. It
        // yields a part holding only the drawback, or nothing if there is no drawback either.
        if (q.FieldByName("ID_ITEM_NOTA_EXPORTACAO").isNull()) {
            if (drawback.empty()) continue;
            linhas.push_back(det.abre);
            incluirCampoConferido(linhas, "nDraw_I51", drawback);
            linhas.push_back(det.fecha);
            continue;
        }
        // Each export record becomes its own detExport part, with the drawback repeated in each
        // and the indirect export nested inside.
        linhas.push_back(det.abre);
        if (!drawback.empty()) incluirCampoConferido(linhas, "nDraw_I51", drawback);
        const std::string chave = AparaTexto(q.FieldByName("chNFe_I54").asString());
        // The check digit is tested only for a key of 44 digits: the digit computed from the first
        // 43 must equal the last. A key of any other shape goes on to the layout check, which
        // refuses it for its length or characters.
        if (!chave.empty() && chave.find_first_not_of("0123456789") == std::string::npos && chave.size() == 44 &&
            Modulo11(chave.substr(0, 43), 9, false) != chave.substr(43))
            throw ErroTX2("Atenção! A chave de acesso " + chave + " da nota de entrada do registro de exportação " +
                          q.FieldByName("nRE_I53").asString() + " tem o dígito verificador errado.");
        // ExportInd opens and closes within detExport; conferirTX2NFe refuses the text if the two
        // closings change places.
        linhas.push_back(ind.abre);
        for (const char* campo : {"nRE_I53", "chNFe_I54", "qExport_I55"})
            if (!q.FieldByName(campo).isNull()) incluirCampoConferido(linhas, campo, q.FieldByName(campo).asString());
        linhas.push_back(ind.fecha);
        linhas.push_back(det.fecha);
    }
    return linhas;
}

} // namespace

namespace {

// One row per origin state of the item's product. It ends without a where clause because each user
// adds its own filter, by batch or by item. The states are left-joined, so an origin state without
// a row there comes back with a null code that parteOrigemCombustivel can report instead of the
// row disappearing. The format writes 50 as "50.0000".
constexpr const char* kSqlOrigemCombustivel =
    "select coalesce(o.indicador_importacao, 0)::integer::text as \"indImport_LA19\","
    "       lpad(trim(to_char(e.codigo_orgao_sefaz, 'FM99')), 2, '0') as \"cUFOrig_LA20\","
    "       to_char(round(o.percentual_origem::numeric, 4), 'FM990.0000') as \"pOrig_LA21\","
    "       i.id_nota_fiscal as \"_nota\", i.id_item_nota"
    "  from orbek_nfe.item_nota i"
    "  join orbek_ven.produto_origem_combustivel o on o.sequencial_produto = i.sequencial_produto"
    "  left join orbek_mat.estado e on e.uf = o.uf_origem";

// The LA18 parts of the current row, appended.
void parteOrigemCombustivel(std::vector<std::string>& Linhas, const db::DataSet& q) {
    // Refused before the part is opened, with the item in the message, so the user knows which
    // product's origin to complete.
    if (q.FieldByName("cUFOrig_LA20").isNull())
        throw ErroTX2("Atenção! O estado de origem do combustível do item " + q.FieldByName("ID_ITEM_NOTA").asString() +
                      " não tem o código do órgão da SEFAZ.");
    // Appends straight to the given list, so a layout refusal may leave the part open in it. Both
    // users pass a list of their own that is dropped when an exception leaves.
    const BlocoTX2 parte = ParteTX2("LA18");
    Linhas.push_back(parte.abre);
    incluirCamposConferidos(Linhas, q);
    Linhas.push_back(parte.fecha);
}

} // namespace

namespace {

// The lines of one item among the parts read for the note; null when it has none.
const std::vector<std::string>* linhasDoItem(const std::vector<std::pair<double, std::vector<std::string>>>& Partes,
                                             double IdItemNota) {
    // Compares the identifiers as doubles for equality, which works because both sides are the
    // same identifier read from the database and not computed. Null, rather than an empty list,
    // stands for "none".
    for (const auto& [id, linhas] : Partes)
        if (id == IdItemNota) return &linhas;
    return nullptr;
}

} // namespace

// Despite its general name, it returns only the fuel origin lines. The pointer refers to this
// object's own list, so the object must outlive its use.
const std::vector<std::string>* PartesItensNFe::deItem(double IdItemNota) const {
    return linhasDoItem(origemCombustivel, IdItemNota);
}

namespace {

// Sorting by item lets lerPartesItensNFe gather an item's states from consecutive rows; sorting by
// state after that makes the order of the parts repeatable.
void montaOrigemCombustivelNFe(db::Lines& SQL) {
    SQL.Add(kSqlOrigemCombustivel);
    SQL.Add(" where i.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    SQL.Add(" order by i.id_nota_fiscal, i.id_item_nota, o.uf_origem");
}

// The filter leaves out items that have neither a drawback nor an export record. The sort by item
// is required: exportacaoDasLinhas takes consecutive rows as one item and would split an item
// whose rows were scattered.
void montaExportacaoNFe(db::Lines& SQL) {
    SQL.Add(kSqlExportacao);
    SQL.Add(" where i.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    SQL.Add("   and (coalesce(nullif(trim(i.numero_drawback), ''), nullif(trim(ip.numero_drawback), '')) is not null");
    SQL.Add("        or x.id_item_nota_exportacao is not null)");
    SQL.Add(" order by i.id_nota_fiscal, i.id_item_nota, x.id_item_nota_exportacao");
}

// Continues with "and" because kSqlItemExportacao already has its where clause, unlike the other
// two shared statements.
void montaItemExportacaoNFe(db::Lines& SQL) {
    SQL.Add(kSqlItemExportacao);
    SQL.Add("   and i.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    SQL.Add(" order by i.id_nota_fiscal, i.id_item_nota");
}

// The declaration's columns repeat on each row of its additions, and lerPartesItensNFe takes them
// from the first. Only entry notes and declarations with a number are read, and a declaration
// without additions still gives one row through the left join.
void montaImportacaoNFe(db::Lines& SQL) {
    SQL.Add("select di.id_item_nota, trim(di.numero_di) as \"nDI_I19\", to_char(di.data_di, 'YYYY-MM-DD') as \"dDI_I20\",");
    SQL.Add("       trim(di.local_desembaraco) as \"xLocDesemb_I21\", upper(trim(di.uf_desembaraco)) as \"UFDesemb_I22\",");
    SQL.Add("       to_char(di.data_desembaraco, 'YYYY-MM-DD') as \"dDesemb_I23\",");
    SQL.Add("       trim(to_char(di.via_transporte, 'FM99')) as \"tpViaTransp_I23a\",");
    // The freight surcharge exists only for transport way 1, where a missing value is written as
    // "0.00". For the other ways the column is null and the field is not written.
    SQL.Add("       case when di.via_transporte = 1 then to_char(round(coalesce(di.valor_afrmm, 0)::numeric, 2),");
    SQL.Add("            'FM9999999999990.00') end as \"vAFRMM_I23b\",");
    SQL.Add("       trim(to_char(di.tipo_intermedio, 'FM9')) as \"tpIntermedio_I23c\",");
    // With intermediation type 1 there is no third party, so its CNPJ and state are null and left
    // out. For the other types a missing CNPJ becomes an empty text, not null, which the layout
    // check then refuses.
    SQL.Add("       case when di.tipo_intermedio <> 1 then regexp_replace(coalesce(di.cnpj_terceiro, ''), '[^0-9]', '', 'g') end");
    SQL.Add("         as \"CNPJ_I23d\",");
    SQL.Add("       case when di.tipo_intermedio <> 1 then upper(trim(di.uf_terceiro)) end as \"UFTerceiro_I23e\",");
    SQL.Add("       trim(di.codigo_exportador) as \"cExportador_I24\",");
    SQL.Add("       trim(to_char(a.numero_adicao, 'FM999')) as \"nAdicao_I26\",");
    // Numbers the additions 1, 2, 3 within each item, in the same order as the final sort, so the
    // sequence rises in the text even when two additions have the same number.
    SQL.Add("       (row_number() over (partition by di.id_item_nota order by a.numero_adicao, a.id_item_nota_di_adicao))::text");
    SQL.Add("         as \"nSeqAdic_I27\",");
    SQL.Add("       trim(a.codigo_fabricante) as \"cFabricante_I28\",");
    SQL.Add("       case when coalesce(a.valor_desconto, 0) <> 0 then to_char(round(a.valor_desconto::numeric, 2),");
    SQL.Add("            'FM9999999999990.00') end as \"vDescDI_I29\",");
    SQL.Add("       nullif(trim(a.numero_drawback), '') as \"nDraw_I29a\", i.id_nota_fiscal as \"_nota\", a.id_item_nota_di_adicao");
    SQL.Add("  from orbek_nfe.item_nota i");
    SQL.Add("  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = i.id_nota_fiscal and nf.tipo_documento = 'E'");
    SQL.Add("  join orbek_nfe.item_nota_di di on di.id_item_nota = i.id_item_nota and trim(di.numero_di) <> ''");
    SQL.Add("  left join orbek_nfe.item_nota_di_adicao a on a.id_item_nota = di.id_item_nota");
    SQL.Add(" where i.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    SQL.Add(" order by i.id_nota_fiscal, di.id_item_nota, a.numero_adicao, a.id_item_nota_di_adicao");
}

} // namespace

const ConsultaGrupoNFe kConsultaOrigemCombustivelNFe{"Q_TagsNFeItemIndicadorOrigemCombustivel", &montaOrigemCombustivelNFe};
const ConsultaGrupoNFe kConsultaExportacaoNFe{"Q_DetExportIndireta", &montaExportacaoNFe};
const ConsultaGrupoNFe kConsultaItemExportacaoNFe{"Q_TagsNFeItemExportacao", &montaItemExportacaoNFe};
const ConsultaGrupoNFe kConsultaImportacaoNFe{"Q_TagsNFeItemDI", &montaImportacaoNFe};

PartesItensNFe lerPartesItensNFe(double IdNotaFiscal) {
    LoteGruposNFe lote;
    return lerPartesItensNFe(IdNotaFiscal, lote);
}

// Reads the four item groups of the note once and keeps the lines by item, so comporTX2NFe can
// pick them while writing the items. The export details must be read before the export fields,
// which look into them.
PartesItensNFe lerPartesItensNFe(double IdNotaFiscal, LoteGruposNFe& Lote) {
    PartesItensNFe partes;
    for (LinhasNotaNFe q = Lote.linhas(kConsultaOrigemCombustivelNFe, IdNotaFiscal); q.dentro(); q.consulta().Next()) {
        const double item = q.consulta().FieldByName("ID_ITEM_NOTA").asFloat();
        // Starts a new entry when the item changes and otherwise adds to the last one, which is
        // enough because the query sorts by item. Two origin states of one item end up as two
        // parts in the same entry.
        if (partes.origemCombustivel.empty() || partes.origemCombustivel.back().first != item)
            partes.origemCombustivel.emplace_back(item, std::vector<std::string>{});
        parteOrigemCombustivel(partes.origemCombustivel.back().second, q.consulta());
    }
    // The loop has no increment: exportacaoDasLinhas consumes all the rows of one item. A Next
    // added here would skip the first row of the following item.
    for (LinhasNotaNFe x = Lote.linhas(kConsultaExportacaoNFe, IdNotaFiscal); x.dentro();) {
        const double item = x.consulta().FieldByName("ID_ITEM_NOTA").asFloat();
        std::vector<std::string> linhas = exportacaoDasLinhas(x.consulta());
        // Empty lists are not kept, so a non-null answer from exportacaoDeItem means that there
        // are lines to write.
        if (!linhas.empty()) partes.exportacao.emplace_back(item, std::move(linhas));
    }
    // Dropping the drawback from these fields loses nothing: the detail's query falls back to the
    // same order item's drawback when the item has none of its own, so the detail carries one
    // whenever this row does.
    for (LinhasNotaNFe e = Lote.linhas(kConsultaItemExportacaoNFe, IdNotaFiscal); e.dentro(); e.consulta().Next()) {
        const double item = e.consulta().FieldByName("ID_ITEM_NOTA").asFloat();
        std::vector<std::string> linhas;
        camposItemExportacao(linhas, e.consulta());
        // A drawback the item's export detail already carries is sent once, there.
        if (partes.exportacaoDeItem(item))
            linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                                        [](const std::string& l) { return l.rfind("nDraw_I51=", 0) == 0; }),
                         linhas.end());
        // An item whose only field was the repeated drawback has nothing left and gets no entry.
        if (!linhas.empty()) partes.camposExportacao.emplace_back(item, std::move(linhas));
    }
    // The order of these names is the order of the lines in the part. The fields of the
    // declaration come first and its additions follow inside it.
    static constexpr const char* kCamposDI[] = {"nDI_I19", "dDI_I20", "xLocDesemb_I21", "UFDesemb_I22", "dDesemb_I23",
                                                "tpViaTransp_I23a", "vAFRMM_I23b", "tpIntermedio_I23c", "CNPJ_I23d",
                                                "UFTerceiro_I23e", "cExportador_I24"};
    static constexpr const char* kCamposADI[] = {"nAdicao_I26", "nSeqAdic_I27", "cFabricante_I28", "vDescDI_I29", "nDraw_I29a"};
    const BlocoTX2 di = ParteTX2("DI"), adi = ParteTX2("ADI");
    // Like the export loop, it has no increment; the inner loop over the additions moves the query
    // to the next item.
    for (LinhasNotaNFe n = Lote.linhas(kConsultaImportacaoNFe, IdNotaFiscal); n.dentro();) {
        // A reference to the query under n, so d.Next() also changes what n.dentro() answers.
        db::Query& d = n.consulta();
        const double item = d.FieldByName("ID_ITEM_NOTA").asFloat();
        // Taken from the item's first row, before the inner loop moves on. Null columns are
        // skipped, so the optional fields depend on the conditions in the query.
        std::vector<std::string> linhas{di.abre};
        for (const char* campo : kCamposDI)
            if (!d.FieldByName(campo).isNull()) incluirCampoConferido(linhas, campo, d.FieldByName(campo).asString());
        // dentro() is tested before the item is read, because after the note's last row there is
        // nothing to compare.
        for (; n.dentro() && d.FieldByName("ID_ITEM_NOTA").asFloat() == item; d.Next()) {
            // The single row of a declaration without additions: the part is closed with no ADI in
            // it.
            if (d.FieldByName("ID_ITEM_NOTA_DI_ADICAO").isNull()) continue;
            linhas.push_back(adi.abre);
            for (const char* campo : kCamposADI)
                if (!d.FieldByName(campo).isNull()) incluirCampoConferido(linhas, campo, d.FieldByName(campo).asString());
            linhas.push_back(adi.fecha);
        }
        linhas.push_back(di.fecha);
        partes.importacao.emplace_back(item, std::move(linhas));
    }
    return partes;
}

const std::vector<std::string>* PartesItensNFe::importacaoDeItem(double IdItemNota) const {
    return linhasDoItem(importacao, IdItemNota);
}

const std::vector<std::string>* PartesItensNFe::exportacaoDeItem(double IdItemNota) const {
    return linhasDoItem(exportacao, IdItemNota);
}

// These lines go directly into the item, unlike those of exportacaoDeItem, which are complete
// detExport parts.
const std::vector<std::string>* PartesItensNFe::camposExportacaoDeItem(double IdItemNota) const {
    return linhasDoItem(camposExportacao, IdItemNota);
}

// For one item outside a batch, using the same statement with a filter by item. It reads one row
// and appends all of the item's fields; the removal of a repeated drawback happens only in
// lerPartesItensNFe.
void GerarItemExportacao(std::vector<std::string>& Linhas, double IdItemNota) {
    db::Query q;
    q.setName("Q_TagsNFeItemExportacao");
    q.SQL().Add(kSqlItemExportacao);
    q.SQL().Add("   and i.id_item_nota = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdItemNota);
    q.Open();
    if (q.IsEmpty()) return;
    q.First();
    std::vector<std::string> linhas;
    camposItemExportacao(linhas, q);
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

void gerarGrupoOrigemCombustivel(std::vector<std::string>& Linhas, double IdItemNota) {
    db::Query q;
    q.setName("Q_TagsNFeItemIndicadorOrigemCombustivel");
    q.SQL().Add(kSqlOrigemCombustivel);
    q.SQL().Add(" where i.id_item_nota = :ID::double precision order by o.uf_origem");
    q.ParamByName("ID").setAsFloat(IdItemNota);
    q.Open();
    std::vector<std::string> linhas;
    // All origin states are collected first, so a state without a code refuses the whole group and
    // Linhas keeps its content.
    for (q.First(); !q.Eof(); q.Next()) parteOrigemCombustivel(linhas, q);
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}


// The statement has no filter for items without export data here. Such an item still gives one
// row, from which exportacaoDasLinhas makes an empty list, and nothing is appended.
void gerarGrupoExportacaoItem(std::vector<std::string>& Linhas, double IdItemNota) {
    db::Query q;
    q.setName("Q_DetExportIndireta");
    q.SQL().Add(kSqlExportacao);
    q.SQL().Add(" where i.id_item_nota = :ID::double precision order by x.id_item_nota_exportacao");
    q.ParamByName("ID").setAsFloat(IdItemNota);
    q.Open();
    if (q.IsEmpty()) return;
    q.First();
    const std::vector<std::string> linhas = exportacaoDasLinhas(q);
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

namespace {

// One Nref part from a reference row (TIPO "NFe", "CTe", "NFP", "NF" or "ECF", and the key or the
// data of that kind; DESCRICAO names the document in a refusal). A reference whose data are
// missing is refused rather than sent incomplete.
void parteReferencia(std::vector<std::string>& Linhas, const db::DataSet& q) {
    // Trims each value, so a blank counts as missing in the tests below.
    const auto valor = [&](const char* c) { return AparaTexto(q.FieldByName(c).asString()); };
    const std::string tipo = valor("TIPO"), documento = valor("DOCUMENTO");
    // Throws on each call, so the code after a test can assume that the condition held.
    const auto recusa = [&](const std::string& motivo) {
        throw ErroTX2("Atenção! O documento referenciado " + valor("DESCRICAO") + " " + motivo + ".");
    };
    const BlocoTX2 nref = ParteTX2("Nref");
    // The part is built apart and appended when complete, since several of its fields may still be
    // refused.
    std::vector<std::string> linhas{nref.abre};
    if (tipo == "NFe" || tipo == "CTe") {
        const std::string chave = valor("CHAVE");
        // Checked before the check digit, because the substrings below need all 44 characters.
        if (chave.size() != 44 || chave.find_first_not_of("0123456789") != std::string::npos)
            recusa("não tem a chave de acesso de 44 dígitos");
        // Catches a mistyped key here, with the document named, where the layout check would only
        // see 44 digits.
        if (Modulo11(chave.substr(0, 43), 9, false) != chave.substr(43))
            recusa("tem a chave de acesso " + chave + ", cujo dígito verificador não confere");
        incluirCampoConferido(linhas, tipo == "NFe" ? "refNFe_BA02" : "refCTe_BA19", valor("CHAVE"));
    } else if (tipo == "ECF") {
        // A coupon is identified by the number of the printer and the number of the coupon
        // together; one without the other is refused.
        if (valor("NECF").empty() || valor("NCOO").empty()) recusa("não tem o número do equipamento e o do cupom");
        incluirCampoConferido(linhas, "mod_BA21", valor("MODELO"));
        incluirCampoConferido(linhas, "nECF_BA22", valor("NECF"));
        incluirCampoConferido(linhas, "nCOO_BA23", valor("NCOO"));
    } else {
        // The remaining kinds are paper documents without a key, identified by state, month,
        // issuer, model, series and number. Any type not named above is treated as "NF".
        if (valor("CUF").empty() || valor("AAMM").empty()) recusa("não tem o estado do emitente ou a data de emissão");
        if (tipo == "NFP") {
            // The length tells the two apart: 14 digits go to CNPJ_BA13, 11 to CPF_BA13a.
            if (documento.size() != 14 && documento.size() != 11) recusa("não tem o CPF ou o CNPJ do produtor");
            incluirCampoConferido(linhas, "cUF_BA11", valor("CUF"));
            incluirCampoConferido(linhas, "AAMM_BA12", valor("AAMM"));
            incluirCampoConferido(linhas, documento.size() == 14 ? "CNPJ_BA13" : "CPF_BA13a", documento);
            // A producer without a state registration is written as "ISENTO". That is why IE_BA14
            // is a text field in the layout table while the other registrations take digits only.
            incluirCampoConferido(linhas, "IE_BA14", valor("IE").empty() ? "ISENTO" : valor("IE"));
            incluirCampoConferido(linhas, "mod_BA15", valor("MODELO"));
            incluirCampoConferido(linhas, "serie_BA16", valor("SERIE"));
            incluirCampoConferido(linhas, "nNF_BA17", valor("NUMERO"));
        } else {
            // This group has a CNPJ field and no CPF, so an issuer identified by 11 digits cannot
            // be written here.
            if (documento.size() != 14) recusa("é de um emitente sem CNPJ");
            incluirCampoConferido(linhas, "cUF_BA04", valor("CUF"));
            incluirCampoConferido(linhas, "AAMM_BA05", valor("AAMM"));
            incluirCampoConferido(linhas, "CNPJ_BA06", documento);
            incluirCampoConferido(linhas, "mod_BA07", valor("MODELO"));
            incluirCampoConferido(linhas, "serie_BA08", valor("SERIE"));
            incluirCampoConferido(linhas, "nNF_BA09", valor("NUMERO"));
        }
    }
    linhas.push_back(nref.fecha);
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

// The series as the references write it: its digits as a number, "0" when none.
constexpr const char* kSqlSerieReferencia =
    "trim(to_char(coalesce(nullif(regexp_replace(coalesce(%s, ''), '[^0-9]', '', 'g'), ''), '0')::numeric, 'FM999'))";

// Puts a column into the SQL text as it stands, so only column names written in the code may be
// passed. "A-001" becomes 001 and then "1", and a series without digits becomes "0". Beyond three
// digits, to_char returns number signs, which the layout check refuses.
std::string serieReferencia(const std::string& Coluna) {
    std::string r = kSqlSerieReferencia;
    r.replace(r.find("%s"), 2, Coluna);
    return r;
}

} // namespace

namespace {

// Finds the entry note that this one complements by supplier, number and series, leaving out the
// note itself. If that note has an authorised NF-e, the reference is its key; otherwise the paper
// data are used, as a producer's note when the supplier has a CPF of 11 digits.
void montaComplementoEntradaNFe(db::Lines& SQL) {
    SQL.Add("select case when nfc.situacao = 'A' then 'NFe' when length(x.documento) = 11 then 'NFP' else 'NF' end as tipo,");
    SQL.Add("       case when nfc.situacao = 'A' then nfc.chave_acesso end as chave,");
    SQL.Add("       lpad(trim(to_char(uf.codigo_orgao_sefaz, 'FM99')), 2, '0') as cuf,");
    SQL.Add("       to_char(nec.data_emissao, 'YYMM') as aamm, x.documento,");
    SQL.Add("       nullif(regexp_replace(coalesce(e.inscricao_estadual, ''), '[^0-9]', '', 'g'), '') as ie,");
    SQL.Add("       case when length(x.documento) = 11 then '04' else '01' end as modelo,");
    SQL.Add("       " + serieReferencia("nec.serie") + " as serie,");
    // The coupon columns are empty here but must exist, as parteReferencia reads its columns by
    // name and serves both reference queries.
    SQL.Add("       trim(to_char(nec.nota_entrada, 'FM999999999999')) as numero, null::text as necf, null::text as ncoo,");
    SQL.Add("       'nota ' || trim(to_char(nec.nota_entrada, 'FM999999999999')) as descricao, nf.id_nota_fiscal as \"_nota\",");
    SQL.Add("       nec.sequencial_nota_entrada");
    SQL.Add("  from orbek_nfe.nota_fiscal nf");
    SQL.Add("  join orbek_mat.nota_entrada ne on ne.id_nota_fiscal = nf.id_nota_fiscal");
    SQL.Add("  join orbek_mat.nota_entrada nec on nec.codigo_fornecedor = ne.codigo_fornecedor");
    // The series are compared with null as an empty text; a plain comparison would find no match
    // when both notes have no series.
    SQL.Add("   and nec.nota_entrada = ne.nota_complemento and coalesce(nec.serie, '') = coalesce(ne.serie_complemento, '')");
    SQL.Add("   and nec.sequencial_nota_entrada <> ne.sequencial_nota_entrada");
    SQL.Add("  left join orbek_nfe.nota_fiscal nfc on nfc.id_nota_fiscal = nec.id_nota_fiscal");
    SQL.Add("  left join orbek_mat.fornecedor f on f.codigo_fornecedor = nec.codigo_fornecedor");
    SQL.Add("  left join orbek_ven.entidade e on e.id_entidade = f.id_entidade");
    SQL.Add("  left join orbek_mat.estado uf on uf.uf = e.uf");
    // Computes the supplier's bare document number once, so that the type, the model and the
    // document column can all test its length.
    SQL.Add("  cross join lateral (select regexp_replace(coalesce(e.cpf_cnpj, ''), '[^0-9]', '', 'g') as documento) x");
    SQL.Add(" where nf.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " and nf.tipo_documento = 'E' and ne.nota_complemento is not null");
    SQL.Add(" order by nf.id_nota_fiscal, nec.sequencial_nota_entrada");
}

} // namespace

const ConsultaGrupoNFe kConsultaComplementoEntradaNFe{"Q_TagsNFeRefComplementoEntrada", &montaComplementoEntradaNFe};

void gerarReferenciaComplementoEntrada(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    gerarReferenciaComplementoEntrada(Linhas, IdNotaFiscal, lote);
}

void gerarReferenciaComplementoEntrada(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote) {
    std::vector<std::string> linhas;
    for (LinhasNotaNFe q = Lote.linhas(kConsultaComplementoEntradaNFe, IdNotaFiscal); q.dentro(); q.consulta().Next())
        parteReferencia(linhas, q.consulta());
    // The parts reach the text only after every row has been accepted.
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

namespace {

void montaReferenciasNFe(db::Lines& SQL) {
    // Every reference row in one statement, in the order of the kinds: the entry notes of an indirect
    // export, returned documents, related outgoing NF-e of an entry note, related notes of an
    // outgoing note (and of its stand-alone note) and the shipping notes of its export batch, returned fiscal-printer coupons,
    // returned CF-e SAT and NFC-e, the ranchers' notes, the returned note of an indirect export.
    const std::string dados =
        "lpad(trim(to_char(uf.codigo_orgao_sefaz, 'FM99')), 2, '0') as cuf, to_char(%d, 'YYMM') as aamm,"
        " regexp_replace(coalesce(%c, ''), '[^0-9]', '', 'g') as documento,"
        " nullif(regexp_replace(coalesce(%i, ''), '[^0-9]', '', 'g'), '') as ie";
    // Fills the three markers of the shared column list with the expressions of one source. The
    // same four columns must come in the same order in each branch that uses it, since a union
    // matches columns by position.
    const auto comDados = [&](const std::string& data, const std::string& doc, const std::string& ie) {
        std::string r = dados;
        r.replace(r.find("%d"), 2, data);
        r.replace(r.find("%c"), 2, doc);
        r.replace(r.find("%i"), 2, ie);
        return r;
    };
    // Each note of the batch in turn: the statement is the note's own, over l.id.
    SQL.Add("select l.id as \"_nota\", x.* from unnest(string_to_array(:IDS::text, ',')::double precision[]) l(id)");
    // The lateral join lets the statement inside use l.id, so its working tables hold the data of
    // one note at a time.
    SQL.Add(" cross join lateral (");
    SQL.Add("with nf as (select n.id_nota_fiscal, n.tipo_documento, coalesce(n.finalidade, 1) as finalidade");
    SQL.Add("              from orbek_nfe.nota_fiscal n where n.id_nota_fiscal = l.id),");
    // The note's stand-alone or invoiced outgoing note, and its category's export kinds.
    SQL.Add("ns as (select s.sequencial_nota_saida, s.id_nota_fiscal, s.sequencial_pedido, s.id_nota_fiscal_referencia,");
    // A missing category or option counts as false through coalesce, so a note without a category
    // takes neither of the export paths.
    SQL.Add("              coalesce(cp.venda_exportacao_indireta, 0) = 1 as exportacao_indireta,");
    SQL.Add("              coalesce(cp.sub_operacao, '') = 'EXP' and coalesce(cp.venda_exportacao_lote, 0) = 1 as lote_exportacao");
    SQL.Add("         from nf join orbek_mat.nota_saida s on s.id_nota_fiscal = nf.id_nota_fiscal and nf.tipo_documento = 'S'");
    SQL.Add("         left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = s.sequencial_categoria_pedido),");
    // Returned documents of a return note, not cancelled or rejected (their own note's situation when ours).
    SQL.Add("dev as (select d.*, case when o.situacao in ('A', 'E') then o.chave_acesso else nullif(trim(d.chave_acesso), '') end");
    // For a returned document that is one of our own notes, the key comes only from an authorised
    // one. Otherwise the key stays null and the document is described by its paper data or
    // refused. Without a model anywhere, 55 is assumed.
    SQL.Add("                      as chave, coalesce(nullif(trim(d.modelo), ''), o.modelo, '55') as mod");
    SQL.Add("          from nf join orbek_nfe.nota_fiscal_devolucao d on d.id_nota_fiscal = nf.id_nota_fiscal");
    SQL.Add("          left join orbek_nfe.nota_fiscal o on o.id_nota_fiscal = d.id_nota_fiscal_devolvida");
    // Limits the set to return notes (purpose 4). For other notes it is empty, so the branches
    // built on it add nothing and the tests against repeated keys exclude nothing.
    SQL.Add("         where nf.finalidade = 4 and coalesce(d.situacao, '') not in ('C', 'R') and coalesce(o.situacao, '') not in ('C', 'G'))");
    // The first branch names the columns for the whole union. ordem fixes the place of each kind
    // in the text, and chave_linha the order within a kind.
    SQL.Add("select r.* from (");
    // An outgoing note of indirect export: the keys of the entry notes of the goods it exports, from
    // its items' export records (authorised ones of ours, or outside notes), its stand-alone items'
    // links and, for a category of indirect export, the containers of its order. An entry note of
    // the links is referred to once it is closed (the supplier's key) or its NF-e is authorised.
    SQL.Add("  select distinct 0 as ordem, 'NFe' as tipo, e.chave, null as cuf, null as aamm,");
    SQL.Add("         null as documento, null as ie, null as modelo, null as serie, null as numero, null as necf,");
    SQL.Add("         null as ncoo, e.descricao, 0::double precision as chave_linha");
    SQL.Add("    from (select x.chave_nfe_entrada as chave, 'nota de entrada exportada ' || x.chave_nfe_entrada as descricao");
    SQL.Add("            from nf join orbek_nfe.item_nota i on i.id_nota_fiscal = nf.id_nota_fiscal");
    SQL.Add("            join orbek_nfe.item_nota_exportacao x on x.id_item_nota = i.id_item_nota");
    SQL.Add("            left join orbek_nfe.nota_fiscal o on o.chave_acesso = x.chave_nfe_entrada");
    SQL.Add("           where nullif(trim(x.chave_nfe_entrada), '') is not null");
    SQL.Add("             and (o.id_nota_fiscal is null or o.situacao in ('A', 'E'))");
    SQL.Add("          union");
    // One of our notes without authorisation gives a null key but keeps its row. parteReferencia
    // then refuses it by name, which tells the user what is missing instead of leaving the
    // reference out unnoticed.
    SQL.Add("          select case when o.id_nota_fiscal is not null then case when o.situacao in ('A', 'E') then o.chave_acesso end");
    SQL.Add("                      else nullif(trim(ne.chave_acesso_nfe), '') end,");
    SQL.Add("                 'nota de entrada ' || trim(to_char(ne.nota_entrada, 'FM999999999999')) || ' da exportação indireta'");
    SQL.Add("            from (select mx.sequencial_nota_entrada from ns");
    SQL.Add("                    join orbek_mat.item_nota_servico ins on ins.sequencial_nota_saida = ns.sequencial_nota_saida");
    SQL.Add("                    join orbek_mat.item_nota_exportacao mx on mx.sequencial_item_nota_servico = ins.sequencial_item_nota_servico");
    SQL.Add("                  union");
    SQL.Add("                  select nec.sequencial_nota_entrada from ns");
    SQL.Add("                    join orbek_ven.container c on c.sequencial_pedido = ns.sequencial_pedido");
    SQL.Add("                    join orbek_mat.nota_entrada_container nec on nec.id_container = c.id_container");
    SQL.Add("                   where ns.exportacao_indireta) l");
    SQL.Add("            join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = l.sequencial_nota_entrada");
    SQL.Add("            left join orbek_nfe.nota_fiscal o on o.id_nota_fiscal = ne.id_nota_fiscal");
    SQL.Add("           where ne.situacao = 'F' or o.situacao in ('A', 'E')) e");
    // Only a normal outgoing note (purpose 1) refers to the goods' entry notes; a return or
    // complement does not.
    SQL.Add("   where exists (select 1 from nf where nf.tipo_documento = 'S' and nf.finalidade = 1)");
    SQL.Add("  union all");
    // With a key the reference is an NFe, or a CTe when the model is 57. Without one it is paper:
    // a producer's note for model 04, a common note otherwise.
    SQL.Add("  select 1 as ordem, case when d.chave is not null then case when d.mod = '57' then 'CTe' else 'NFe' end");
    SQL.Add("                          when d.mod = '04' then 'NFP' else 'NF' end as tipo, d.chave,");
    SQL.Add("         " + comDados("d.data_emissao", "d.cnpj_cpf", "d.inscricao_estadual") + ",");
    // A paper reference accepts only certain models, so a document without a key and with another
    // model is written as 01.
    SQL.Add("         case when d.chave is null and d.mod not in ('01', '02', '04') then '01' else d.mod end as modelo,");
    SQL.Add("         " + serieReferencia("d.serie") + " as serie, trim(to_char(d.numero, 'FM999999999')) as numero,");
    SQL.Add("         null::text as necf, null::text as ncoo,");
    SQL.Add("         'de modelo ' || d.mod || ' número ' || coalesce(trim(to_char(d.numero, 'FM999999999')), '?') as descricao,");
    SQL.Add("         d.id_nota_fiscal_devolucao as chave_linha");
    SQL.Add("    from dev d left join orbek_mat.estado uf on uf.uf = upper(trim(d.uf))");
    // Coupons and electronic coupons are left to the branches of orders 4 and 5, which write them
    // differently.
    SQL.Add("   where d.mod not in ('2B', '2C', '2D', '59', '65')");
    SQL.Add("  union all");
    SQL.Add("  select 2, 'NFe', r.chave_acesso, null, null, null, null, null, null, null, null, null, r.chave_acesso, 0");
    SQL.Add("    from nf join orbek_nfe.nota_fiscal_documento r on r.id_nota_fiscal = nf.id_nota_fiscal");
    SQL.Add("    left join orbek_nfe.nota_fiscal o on o.chave_acesso = r.chave_acesso");
    // In an access key the state, the month and the issuer's CNPJ take 2, 4 and 14 digits, so the
    // model stands in positions 21 and 22.
    SQL.Add("   where nf.tipo_documento = 'E' and substr(r.chave_acesso, 21, 2) = '55'");
    SQL.Add("     and coalesce(o.situacao, '') not in ('C', 'G', 'D')");
    // A document already listed as returned would otherwise be referred to twice.
    SQL.Add("     and not exists (select 1 from dev where dev.chave = r.chave_acesso)");
    SQL.Add("  union all");
    SQL.Add("  select 3, case when substr(r.chave_acesso, 21, 2) = '57' then 'CTe' else 'NFe' end, r.chave_acesso,");
    SQL.Add("         null, null, null, null, null, null, null, null, null, r.chave_acesso, 0");
    SQL.Add("    from nf join orbek_nfe.nota_fiscal_documento r on r.id_nota_fiscal = nf.id_nota_fiscal");
    SQL.Add("   where nf.tipo_documento = 'S'");
    SQL.Add("  union all");
    // The documents its stand-alone note refers to: a third party's key, or one of our notes once
    // authorised (not twice with the related notes above).
    SQL.Add("  select distinct 3, case when substr(k.chave, 21, 2) = '57' then 'CTe' else 'NFe' end, k.chave,");
    SQL.Add("         null, null, null, null, null, null, null, null, null,");
    SQL.Add("         coalesce(k.chave, 'nota ' || coalesce(trim(to_char(o.numero_documento, 'FM999999999999')), '?')),");
    SQL.Add("         0");
    SQL.Add("    from ns join orbek_mat.nota_saida_documentos sd on sd.sequencial_nota_saida = ns.sequencial_nota_saida");
    SQL.Add("    left join orbek_nfe.nota_fiscal o on o.id_nota_fiscal = sd.id_nota_fiscal_referenciada");
    SQL.Add("    cross join lateral (select coalesce(nullif(regexp_replace(coalesce(sd.chave_acesso, ''), '[^0-9]', '', 'g'), ''),");
    SQL.Add("                                        case when o.situacao in ('A', 'E') then o.chave_acesso end) as chave) k");
    SQL.Add("   where not exists (select 1 from orbek_nfe.nota_fiscal_documento r");
    // A null key matches nothing in this test, so a referenced note that is not yet authorised
    // stays in the result and is refused by its number.
    SQL.Add("                      where r.id_nota_fiscal = ns.id_nota_fiscal and r.chave_acesso = k.chave)");
    SQL.Add("  union all");
    // An export-batch sale: the notes that shipped the batch its items export (authorised ones).
    SQL.Add("  select distinct 3, 'NFe', case when o.situacao in ('A', 'E') then o.chave_acesso end,");
    SQL.Add("         null, null, null, null, null, null, null, null, null,");
    SQL.Add("         'nota de remessa ' || coalesce(trim(to_char(coalesce(s.nota_saida, s.numero_nota), 'FM999999999999')), '?')");
    // The 1 at the end is chave_linha, which places the shipping notes after the other references
    // of order 3.
    SQL.Add("           || ' do lote de exportação', 1");
    SQL.Add("    from ns join orbek_mat.item_nota_servico ins on ins.sequencial_nota_saida = ns.sequencial_nota_saida");
    SQL.Add("    join orbek_mat.item_nota_exportacao mx on mx.sequencial_item_nota_servico = ins.sequencial_item_nota_servico");
    SQL.Add("    join orbek_mat.nota_saida s on s.sequencial_nota_saida = mx.sequencial_nota_saida");
    SQL.Add("    left join orbek_nfe.nota_fiscal o on o.id_nota_fiscal = s.id_nota_fiscal");
    SQL.Add("   where ns.lote_exportacao");
    SQL.Add("  union all");
    SQL.Add("  select 4, 'ECF', null, null, null, null, null, d.mod, null, null,");
    // The printer number is padded to 3 digits and the coupon number to 6, the exact sizes of
    // nECF_BA22 and nCOO_BA23.
    SQL.Add("         lpad(trim(to_char(d.numero_ecf, 'FM999')), 3, '0'), lpad(trim(to_char(d.numero_coo, 'FM999999')), 6, '0'),");
    SQL.Add("         'cupom ' || coalesce(trim(to_char(d.numero_coo, 'FM999999')), '?'), d.id_nota_fiscal_devolucao");
    SQL.Add("    from dev d where d.mod in ('2B', '2C', '2D')");
    SQL.Add("  union all");
    // Models 59 and 65 have access keys, so they go out as NFe references. One without a key is
    // refused by parteReferencia.
    SQL.Add("  select 5, 'NFe', d.chave, null, null, null, null, null, null, null, null, null,");
    SQL.Add("         'cupom eletrônico ' || coalesce(trim(to_char(d.numero, 'FM999999999')), '?'), d.id_nota_fiscal_devolucao");
    SQL.Add("    from dev d where d.mod in ('59', '65')");
    SQL.Add("  union all");
    // A producer's note with a key is referred to by that key, and otherwise by its paper data.
    SQL.Add("  select 6, case when p.chave_acesso is not null then 'NFe' else 'NFP' end, p.chave_acesso,");
    SQL.Add("         " + comDados("p.data_emissao", "p.cnpj_cpf", "p.inscricao_estadual") + ",");
    SQL.Add("         p.modelo, " + serieReferencia("p.serie") + ", trim(to_char(p.numero, 'FM999999999')), null, null,");
    SQL.Add("         'nota do produtor ' || coalesce(trim(to_char(p.numero, 'FM999999999')), '?'), p.id_nota_fiscal_produtor");
    SQL.Add("    from nf join orbek_nfe.vw_nota_fiscal_produtor2 p on p.id_nota_fiscal = nf.id_nota_fiscal");
    SQL.Add("    left join orbek_mat.estado uf on uf.uf = p.uf");
    SQL.Add("  union all");
    // A return of an indirect-export note: the returned note's key, unless it is already among the
    // returned documents.
    SQL.Add("  select 7, 'NFe', case when r.situacao in ('A', 'E') then r.chave_acesso end,");
    SQL.Add("         null, null, null, null, null, null, null, null, null,");
    SQL.Add("         'nota de exportação indireta ' || coalesce(trim(to_char(r.numero_documento, 'FM999999999999')), '?')");
    SQL.Add("           || ' devolvida', 0");
    SQL.Add("    from nf join ns on true");
    SQL.Add("    join orbek_nfe.nota_fiscal r on r.id_nota_fiscal = ns.id_nota_fiscal_referencia");
    SQL.Add("    join orbek_mat.nota_saida rs on rs.id_nota_fiscal = r.id_nota_fiscal");
    SQL.Add("    join orbek_ven.categoria_pedido rc on rc.sequencial_categoria_pedido = rs.sequencial_categoria_pedido");
    SQL.Add("   where nf.finalidade = 4 and coalesce(rc.venda_exportacao_indireta, 0) = 1");
    // When the returned documents already include this key, the reference has been written with
    // order 1.
    SQL.Add("     and not exists (select 1 from dev where dev.chave = r.chave_acesso)");
    // The note comes first, then the kind, the row and the key, so the same data give the same
    // text on each run.
    SQL.Add(") r) x order by l.id, x.ordem, x.chave_linha, x.chave");
}

} // namespace

const ConsultaGrupoNFe kConsultaReferenciasNFe{"Q_TagsNFeReferencias", &montaReferenciasNFe};

void gerarReferenciasNFe(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    gerarReferenciasNFe(Linhas, IdNotaFiscal, lote);
}

void gerarReferenciasNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote) {
    std::vector<std::string> linhas;
    for (LinhasNotaNFe q = Lote.linhas(kConsultaReferenciasNFe, IdNotaFiscal); q.dentro(); q.consulta().Next())
        parteReferencia(linhas, q.consulta());
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

// The environment is a number here, 2 for tests, unlike the letters P and H used elsewhere. In
// tests the real recipient's name is replaced by a fixed one.
std::string nomeDestinatarioNFe(std::string_view Nome, int Ambiente) {
    return Ambiente == 2 ? std::string(kNomeHomologacao) : std::string(Nome);
}

// ---- Payment ----

std::string codigoBandeiraCartao(std::string_view Bandeira) {
    // The names are in capitals because the argument is turned into capitals before comparing, and
    // the array's size must match the number of pairs.
    static constexpr std::array<std::pair<const char*, const char*>, 27> kBandeiras{{
        {"VISA", "01"},        {"MASTERCARD", "02"}, {"AMERICAN EXPRESS", "03"}, {"SOROCRED", "04"},
        {"DINERS CLUB", "05"}, {"ELO", "06"},        {"HIPERCARD", "07"},        {"AURA", "08"},
        {"CABAL", "09"},       {"ALELO", "10"},      {"BANES CARD", "11"},       {"CALCARD", "12"},
        {"CREDZ", "13"},       {"DISCOVER", "14"},   {"GOODCARD", "15"},         {"GREENCARD", "16"},
        {"HIPER", "17"},       {"JCB", "18"},        {"MAIS", "19"},             {"MAXVAN", "20"},
        {"POLICARD", "21"},    {"REDECOMPRAS", "22"}, {"SODEXO", "23"},          {"VALECARD", "24"},
        {"VEROCHEQUE", "25"},  {"VR", "26"},         {"TICKET", "27"},
    }};
    // Only surrounding spaces and case are ignored. The rest of the name must match in full, so an
    // abbreviation or an extra word falls through to "99".
    std::string b = AparaTexto(std::string(Bandeira));
    std::transform(b.begin(), b.end(), b.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const auto& [nome, codigo] : kBandeiras)
        if (b == nome) return codigo;
    return "99";
}

// The species codes are compared exactly, with their capitals. Any other one, an empty one
// included, gives "99", for which gerarGrupoPagamentoNFe must then find a description.
std::string meioPagamentoEspecie(std::string_view TipoEspecie) {
    if (TipoEspecie == "AV") return "01";
    if (TipoEspecie == "CH") return "02";
    if (TipoEspecie == "CA") return "05";
    if (TipoEspecie == "CO") return "15";
    return "99";
}

// These four codes are refused before the technical note takes effect; the message texts below
// list the same four and must change with this test.
bool meioPagamentoVigenciaRestrita(std::string_view Meio) {
    return Meio == "16" || Meio == "17" || Meio == "18" || Meio == "19";
}

std::string mensagemMeioPagamentoAntesVigencia(const db::DateTime& Vigencia, std::string_view Ambiente) {
    return "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia " +
           Vigencia.toString() + " para o ambiente de " + std::string(Ambiente) + ".";
}

// Stricter than alcancou: the date must also lie after a fixed floor, so an older date is treated
// as if the note were not in force. Without a date the answer is no.
bool notaTecnicaEmVigor(const std::optional<db::DateTime>& Vigencia, const db::DateTime& Agora) {
    return Vigencia && Vigencia->serial() > db::DateTime::fromDate(2021, 1, 1).serial() &&
           Vigencia->serial() <= Agora.serial();
}

namespace {
// The intermediary flag's line, its name compared ignoring case (the coupon's header writes
// indIntermed_b25c).
bool ehLinhaIndIntermed(const std::string& Linha) {
    // Written in lower case because only the line's side is lowered. The equals sign belongs to
    // it, so a longer field name with the same beginning does not match.
    static constexpr std::string_view kNome = "indintermed_b25c=";
    // Keeps the loop from reading past the end of a shorter line.
    if (Linha.size() < kNome.size()) return false;
    for (std::size_t i = 0; i < kNome.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(Linha[i])) != kNome[i]) return false;
    return true;
}
} // namespace

// Removes every occurrence and tells whether there was one, which the caller uses to decide if its
// own copy of the flag must be cleared.
bool removerIndIntermed(std::vector<std::string>& Linhas) {
    const auto n = Linhas.size();
    Linhas.erase(std::remove_if(Linhas.begin(), Linhas.end(),
                                [](const std::string& l) { return ehLinhaIndIntermed(l); }),
                 Linhas.end());
    return Linhas.size() != n;
}

// The first matching line decides. Only the exact value "1" means yes; an absent line or any other
// value gives "0".
std::string flagIntermediador(const std::vector<std::string>& Linhas) {
    for (const std::string& l : Linhas)
        if (ehLinhaIndIntermed(l)) return l.substr(l.find('=') + 1) == "1" ? "1" : "0";
    return "0";
}

// Asks the database from which date a technical note applies to this company, model, version and
// environment. No value means no date, which alcancou treats as not in force. The casts in the
// statement fix the types of the parameters.
std::optional<db::DateTime> dataVigenciaNotaTecnicaEmpresa(db::Database& Banco, const std::string& Codigo,
                                                           const std::string& Modelo, const std::string& Ambiente,
                                                           double Versao, double Empresa) {
    db::Query q(Banco);
    q.SQL().Add("select orbek_pdv.datavigencianotatecnica(:CODTECNICO::varchar, :EMPRESA::double precision,");
    q.SQL().Add("       :MODELO_DOCUMENTO::varchar, :VERSAO::double precision, :AMBIENTE::varchar) as data_vigencia");
    q.ParamByName("CODTECNICO").setAsString(Codigo);
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.ParamByName("MODELO_DOCUMENTO").setAsString(Modelo);
    q.ParamByName("VERSAO").setAsFloat(Versao);
    q.ParamByName("AMBIENTE").setAsString(Ambiente);
    q.Open();
    const db::Field& f = q.FieldByName("DATA_VIGENCIA");
    if (f.isNull()) return std::nullopt;
    return f.asDateTime();
}

namespace {

// Any letter other than H counts as production, in line with lerContextoNFe, which takes an empty
// environment as P.
std::string ambienteExtenso(const std::string& Letra) { return Letra == "H" ? "Homologação" : "Produção"; }

// The value fields accept exactly two decimals, so a number must be written through this before it
// is checked.
std::string duasCasas(double v) { return db::fixedNumber(v, 2); }

// The moment of the date itself already counts as reached, and no date counts as not reached.
bool alcancou(const std::optional<db::DateTime>& Vigencia, const db::DateTime& Agora) {
    return Vigencia && Vigencia->serial() <= Agora.serial();
}

// Raises its own exception type, which comporTX2NFe catches to log the message before passing it
// on. Means outside the four restricted ones return at once.
void recusaMeioAntesVigencia(const std::string& Meio, const std::optional<db::DateTime>& Vigencia,
                             const ContextoPagamentoNFe& Contexto) {
    if (!meioPagamentoVigenciaRestrita(Meio) || alcancou(Vigencia, Contexto.agora)) return;
    // The two messages differ because without a date there is none to show the user.
    if (!Vigencia)
        throw ErroMeioPagamento("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) não estão válidos para o ambiente de " +
                                ambienteExtenso(Contexto.ambiente) + ".");
    throw ErroMeioPagamento(mensagemMeioPagamentoAntesVigencia(*Vigencia, ambienteExtenso(Contexto.ambiente)));
}

} // namespace

namespace {

// The note's payment fields and the dates from which technical note 2020.006 (1.00, 1.10, 1.20)
// applies to its company, model and environment.
void montaPagamentoNFe(db::Lines& SQL) {
    // The outgoing note, species and category are left-joined, so the note keeps its row even
    // without them and an empty result can only mean that the note itself was not found. An entry
    // note has type 0 and gets no intermediary, since those joins ask for an outgoing one.
    SQL.Add("select nf.codigo_empresa, case nf.tipo_documento when 'E' then 0 else 1 end::double precision as tipo,");
    SQL.Add("       coalesce(nf.finalidade, 1) as finalidade, nf.meio_pagamento, nf.descricao_meio_pagamento,");
    SQL.Add("       coalesce(nf.valor_total, 0) as valor_total, coalesce(m.codigo, '55') as modelo, ec.tipo as tipo_especie,");
    SQL.Add("       trim(ec.descricao) as descricao_especie,");
    SQL.Add("       cp.cnpj_intermediador, cp.identificacao_perfil, ns.sequencial_nota_saida,");
    // Writes the same function call three times, for versions 1, 1.10 and 1.20, under the names
    // that gerarGrupoPagamentoNFe reads. The :AMBIENTE parameter is why the batch must know the
    // environment before this query runs.
    for (const auto& [versao, coluna] : {std::pair{"1", "vigencia"}, std::pair{"1.10", "vigencia110"}, std::pair{"1.20", "vigencia120"}})
        SQL.Add("       orbek_pdv.datavigencianotatecnica('2020.006'::varchar, nf.codigo_empresa::double precision,"
                " coalesce(m.codigo, '55')::varchar, " + std::string(versao) + "::double precision, :AMBIENTE::varchar) as " +
                coluna + ",");
    SQL.Add("       nf.id_nota_fiscal as \"_nota\"");
    SQL.Add("  from orbek_nfe.nota_fiscal nf");
    SQL.Add("  left join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = nf.id_modelo_documento_efd");
    SQL.Add("  left join orbek_mat.nota_saida ns on ns.id_nota_fiscal = nf.id_nota_fiscal and nf.tipo_documento = 'S'");
    SQL.Add("  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = ns.id_especie_cobranca");
    SQL.Add("  left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = nf.categoria and nf.tipo_documento = 'S'");
    SQL.Add(" where nf.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    SQL.Add(" order by nf.id_nota_fiscal");
}

// Card transactions count only when the note's collection species is of type 'CT'. Otherwise the
// result is empty and the note's own means of payment is used.
void montaCartoesNFe(db::Lines& SQL) {
    SQL.Add("select t.meio_pagamento, t.bandeira, t.cnpj_credenciadora, t.codigo_autorizacao, t.valor, ns.id_nota_fiscal as \"_nota\"");
    SQL.Add("  from orbek_fin.transacao_cartao t");
    SQL.Add("  join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = t.sequencial_nota_saida");
    SQL.Add("  join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = ns.id_especie_cobranca and ec.tipo = 'CT'");
    SQL.Add(" where ns.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " order by ns.id_nota_fiscal, t.id_transacao_cartao");
}

std::optional<db::DateTime> dataOuNada(const db::Field& Data) {
    if (Data.isNull()) return std::nullopt;
    return Data.asDateTime();
}

} // namespace

const ConsultaGrupoNFe kConsultaPagamentoNFe{"Q_ParteNFe", &montaPagamentoNFe};
const ConsultaGrupoNFe kConsultaCartoesNFe{"Q_TagsNFePagamentoCartao", &montaCartoesNFe};

void gerarGrupoPagamentoNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, const ContextoPagamentoNFe& Contexto) {
    LoteGruposNFe lote(Contexto.ambiente);
    gerarGrupoPagamentoNFe(Linhas, IdNotaFiscal, Contexto, lote);
}

// Two paths: one YA part per card transaction, or a single one from the note's own data. Either
// way Linhas is changed only at the end, when every field has been accepted.
void gerarGrupoPagamentoNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, const ContextoPagamentoNFe& Contexto,
                            LoteGruposNFe& Lote) {
    // Must come before the first query below, whose dates depend on the environment.
    Lote.ambiente(Contexto.ambiente);
    const LinhasNotaNFe linhasNota = Lote.linhas(kConsultaPagamentoNFe, IdNotaFiscal);
    if (linhasNota.vazia()) throw ErroTX2("Atenção! A nota " + db::formatFloat(IdNotaFiscal) + " não foi encontrada.");
    const db::Query& nota = linhasNota.consulta();
    const bool saida = nota.FieldByName("TIPO").asFloat() == 1;
    const std::string cnpjIntermediador = nota.FieldByName("CNPJ_INTERMEDIADOR").asString();
    const std::string perfil = nota.FieldByName("IDENTIFICACAO_PERFIL").asString();
    const auto vigencia = dataOuNada(nota.FieldByName("VIGENCIA"));
    const auto vigencia110 = dataOuNada(nota.FieldByName("VIGENCIA110"));
    const auto vigencia120 = dataOuNada(nota.FieldByName("VIGENCIA120"));
    // Read from the lines composed so far, so the document's fields must already be in Linhas when
    // this is called.
    std::string flag = flagIntermediador(Linhas);

    std::vector<std::string> grupos;
    const BlocoTX2 ya = ParteTX2("YA"), yb = ParteTX2("YB");
    // Adds the intermediary's part, for outgoing notes with the flag set. The CNPJ is then
    // required, and its absence points the user to the order's category; the profile identifier is
    // optional.
    const auto parteYB = [&] {
        if (flag != "1" || !saida) return;
        if (AparaTexto(cnpjIntermediador).empty())
            throw ErroTX2("Atenção! O CNPJ do intermediador não foi informado na categoria do pedido da nota.");
        grupos.push_back(yb.abre);
        incluirCampoConferido(grupos, "CNPJ_YB02", cnpjIntermediador);
        if (!AparaTexto(perfil).empty()) incluirCampoConferido(grupos, "idCadIntTran_YB03", AparaTexto(perfil));
        grupos.push_back(yb.fecha);
    };

    // A note with card transactions ends inside this branch, and its own means of payment is not
    // read.
    if (LinhasNotaNFe linhasCartoes = Lote.linhas(kConsultaCartoesNFe, IdNotaFiscal); linhasCartoes.dentro()) {
        db::Query& cartoes = linhasCartoes.consulta();
        for (; linhasCartoes.dentro(); cartoes.Next()) {
            // A transaction without a recorded means is taken as "03".
            const std::string meio = cartoes.FieldByName("MEIO_PAGAMENTO").isNull() ? "03" : cartoes.FieldByName("MEIO_PAGAMENTO").asString();
            recusaMeioAntesVigencia(meio, vigencia, Contexto);
            grupos.push_back(ya.abre);
            incluirCampoConferido(grupos, "TPAG_YA02", meio);
            // Means 99 must have a description or conferirTX2NFe would refuse the finished text.
            if (meio == "99") incluirCampoConferido(grupos, "xPag_YA02a", "Cartão");
            incluirCampoConferido(grupos, "VPAG_YA03", duasCasas(cartoes.FieldByName("VALOR").asFloat()));
            if (saida) incluirCampoConferido(grupos, "TPINTEGRA_YA04A", "1");
            const std::string credenciadora = AparaTexto(cartoes.FieldByName("CNPJ_CREDENCIADORA").asString());
            // Which CNPJ goes out depends on version 1.10 of the technical note. Before it, the
            // acquirer's; from it on, none for an entry note, the intermediary's when the flag is
            // "1", and the acquirer's otherwise. An empty result leaves the field out.
            const std::string cnpj = !alcancou(vigencia110, Contexto.agora) ? credenciadora
                                     : !saida                                ? std::string()
                                     : flag == "1"                          ? cnpjIntermediador
                                                                            : credenciadora;
            if (!cnpj.empty()) incluirCampoConferido(grupos, "CNPJ_YA05", cnpj);
            incluirCampoConferido(grupos, "TBAND_YA06", codigoBandeiraCartao(cartoes.FieldByName("BANDEIRA").asString()));
            const std::string autorizacao = AparaTexto(cartoes.FieldByName("CODIGO_AUTORIZACAO").asString());
            if (!autorizacao.empty()) incluirCampoConferido(grupos, "CAUT_YA07", autorizacao);
            incluirCampoConferido(grupos, "VTROCO_YA09", "0.00");
            grupos.push_back(ya.fecha);
        }
        // On this path the flag's line stays in the text, so the date has to be tested before the
        // part is added.
        if (alcancou(vigencia, Contexto.agora)) parteYB();
        Linhas.insert(Linhas.end(), grupos.begin(), grupos.end());
        return;
    }

    // No card payment: the note's own means.
    std::vector<std::string> linhas = Linhas;
    // Works on a copy, so a later refusal leaves the caller's lines with their flag. Before the
    // technical note applies the flag's line is removed, and the local flag is cleared so that
    // nothing below acts on it.
    if (!notaTecnicaEmVigor(vigencia, Contexto.agora) && removerIndIntermed(linhas)) flag = "0";
    const double finalidade = nota.FieldByName("FINALIDADE").asFloat();
    std::string meio = AparaTexto(nota.FieldByName("MEIO_PAGAMENTO").asString());
    // Without a means on the note: "90" when its purpose is not the normal one, "99" for an entry
    // note, and otherwise the one that matches the collection species.
    if (meio.empty()) meio = finalidade != 1 ? "90" : !saida ? "99" : meioPagamentoEspecie(nota.FieldByName("TIPO_ESPECIE").asString());
    recusaMeioAntesVigencia(meio, vigencia, Contexto);
    grupos.push_back(ya.abre);
    incluirCampoConferido(grupos, "TPAG_YA02", meio);
    // The means 99 ("other") always goes with its description: the note's, else its collection species'.
    std::string descricao = AparaTexto(nota.FieldByName("DESCRICAO_MEIO_PAGAMENTO").asString());
    // The layout asks for at least two characters. A shorter description is replaced by the
    // species' and, if that is also too short, by the constant, so means 99 does not go out
    // without one.
    if (meio == "99" && descricao.size() < 2) descricao = AparaTexto(nota.FieldByName("DESCRICAO_ESPECIE").asString());
    if (meio == "99" && descricao.size() < 2) descricao = kDescricaoOutrosPagamentos;
    // For other means the description is written only from version 1.20 on. It is cut to the
    // field's 60 characters instead of being refused for its length.
    if (!descricao.empty() && (meio == "99" || alcancou(vigencia120, Contexto.agora)))
        incluirCampoConferido(grupos, "xPag_YA02a", primeirosCaracteres(descricao, 60));
    // Means 90 and notes of another purpose carry no payment, so the value is zero whatever the
    // note's total.
    incluirCampoConferido(grupos, "VPAG_YA03",
                          meio == "90" || finalidade != 1 ? std::string("0.00") : duasCasas(nota.FieldByName("VALOR_TOTAL").asFloat()));
    // Written for outgoing notes paid by means 03 or 04, or sold through an intermediary.
    if (saida && (meio == "03" || meio == "04" || flag == "1")) incluirCampoConferido(grupos, "TPINTEGRA_YA04A", "1");
    // The same version 1.10 rule as for cards. A missing CNPJ only skips this field; parteYB below
    // refuses it.
    if (saida && flag == "1" && alcancou(vigencia110, Contexto.agora) && !AparaTexto(cnpjIntermediador).empty())
        incluirCampoConferido(grupos, "CNPJ_YA05", cnpjIntermediador);
    grupos.push_back(ya.fecha);
    // No date test is needed here: before the technical note applies, the flag has already been
    // set to "0" above, and parteYB adds nothing.
    parteYB();
    linhas.insert(linhas.end(), grupos.begin(), grupos.end());
    Linhas = std::move(linhas);
}

// ---- The composition ----

namespace {

// The log is optional, and calling an empty function object would throw.
void registra(const ContextoNFe& c, const std::string& texto, CorLog cor) {
    if (c.log) c.log(texto, cor);
}

} // namespace

// Reads once what the composition needs to know about the company and the moment. gerarTX2NFeLote
// uses one context for all its notes, so the hash settings of the note read here apply to the
// whole batch.
ContextoNFe lerContextoNFe(double IdNotaFiscal, const std::string& Ambiente, LogManager Log) {
    db::Query q;
    q.SQL().Add("select nf.codigo_empresa, coalesce(m.codigo, '55') as modelo, coalesce(p.envia_hash_resp_tecnico, 0) as envia,");
    // The time comes from the database, in whole seconds, so the dates of the technical notes are
    // compared with the server's clock and not with that of each workstation.
    q.SQL().Add("       p.id_csrt_resp_tecnico, localtimestamp(0) as agora");
    q.SQL().Add("  from orbek_nfe.nota_fiscal nf");
    q.SQL().Add("  left join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = nf.id_modelo_documento_efd");
    q.SQL().Add("  left join orbek_nfe.parametros p on p.codigo_empresa = nf.codigo_empresa");
    q.SQL().Add(" where nf.id_nota_fiscal = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.Open();
    if (q.IsEmpty()) throw ErroTX2("Atenção! A nota " + db::formatFloat(IdNotaFiscal) + " não foi encontrada.");
    ContextoNFe c;
    c.ambiente = Ambiente.empty() ? "P" : Ambiente;
    c.agora = q.FieldByName("AGORA").asDateTime();
    c.log = std::move(Log);
    c.enviaHashCSRT = q.FieldByName("ENVIA").asFloat() == 1;
    c.idCSRT = AparaTexto(q.FieldByName("ID_CSRT_RESP_TECNICO").asString());
    // The date is asked for only if the company sends the hash, and the code is read only once the
    // technical note applies. Otherwise CSRT stays empty and linhasCSRT returns nothing, without a
    // warning.
    if (c.enviaHashCSRT) {
        const double empresa = q.FieldByName("CODIGO_EMPRESA").asFloat();
        const auto vigencia = dataVigenciaNotaTecnicaEmpresa(db::databaseByAlias("Data_Base"), "2020.005",
                                                             q.FieldByName("MODELO").asString(), c.ambiente, 1.20, empresa);
        c.notaTecnicaCSRTVigente = alcancou(vigencia, c.agora);
        if (c.notaTecnicaCSRTVigente) c.CSRT = LeCSRTEmpresa(empresa);
    }
    return c;
}

namespace {

// The CNPJ and the telephone are reduced to digits, as their fields require. A company without
// parameters has no row, which means no technician.
void montaResponsavelTecnicoNFe(db::Lines& SQL) {
    SQL.Add("select regexp_replace(coalesce(p.cnpj_resp_tecnico, ''), '[^0-9]', '', 'g') as cnpj,");
    SQL.Add("       trim(p.contato_resp_tecnico) as contato, trim(p.email_resp_tecnico) as email,");
    SQL.Add("       regexp_replace(coalesce(p.fone_resp_tecnico, ''), '[^0-9]', '', 'g') as fone, nf.id_nota_fiscal as \"_nota\"");
    SQL.Add("  from orbek_nfe.nota_fiscal nf join orbek_nfe.parametros p on p.codigo_empresa = nf.codigo_empresa");
    SQL.Add(" where nf.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " order by nf.id_nota_fiscal");
}

} // namespace

const ConsultaGrupoNFe kConsultaResponsavelTecnicoNFe{"Q_TagsNFeResponsavelTecnico", &montaResponsavelTecnicoNFe};

void gerarResponsavelTecnicoNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, const ContextoNFe& Contexto,
                                const std::string& ChaveAcesso) {
    LoteGruposNFe lote(Contexto.ambiente);
    gerarResponsavelTecnicoNFe(Linhas, IdNotaFiscal, Contexto, ChaveAcesso, lote);
}

void gerarResponsavelTecnicoNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, const ContextoNFe& Contexto,
                                const std::string& ChaveAcesso, LoteGruposNFe& Lote) {
    const LinhasNotaNFe linhasNota = Lote.linhas(kConsultaResponsavelTecnicoNFe, IdNotaFiscal);
    // Taken even when the note has no row; its fields may be read only after dentro() has
    // confirmed one.
    const db::Query& q = linhasNota.consulta();
    std::vector<std::string> linhas;
    // The CNPJ decides. Without it the four fields are left out; with it the other three must pass
    // the layout check too, so incomplete data refuse the note.
    if (linhasNota.dentro() && !q.FieldByName("CNPJ").asString().empty()) {
        incluirCampoConferido(linhas, "CNPJ_ZD02", q.FieldByName("CNPJ").asString());
        incluirCampoConferido(linhas, "xContato_ZD04", q.FieldByName("CONTATO").asString());
        incluirCampoConferido(linhas, "email_ZD05", q.FieldByName("EMAIL").asString());
        incluirCampoConferido(linhas, "fone_ZD06", q.FieldByName("FONE").asString());
    }
    // Evaluated whether or not the technician's data exist. The warning only goes to the log,
    // while a value that does not fit the layout still raises an exception.
    const CSRTDocumento csrt =
        linhasCSRT(Contexto.enviaHashCSRT, Contexto.notaTecnicaCSRTVigente, Contexto.idCSRT, Contexto.CSRT, ChaveAcesso);
    if (!csrt.aviso.empty()) registra(Contexto, csrt.aviso, CorLog::Vermelho);
    linhas.insert(linhas.end(), csrt.linhas.begin(), csrt.linhas.end());
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

void gerarTX2NFe(TNFe& NFe, const ContextoNFe& Contexto) {
    FonteCamposNFeBanco fonte(Contexto.ambiente);
    gerarTX2NFe(NFe, Contexto, fonte);
}

namespace {

// The note's text, read back by the strict reader; nothing is stored.
std::vector<std::string> comporTX2NFe(double id, const ContextoNFe& Contexto, FonteCamposNFe& Fonte, std::string& Chave) {
    // The source of the fields owns the batch of group queries. All the groups below use the same
    // one, so the notes of a batch share the rows read.
    LoteGruposNFe& grupos = Fonte.grupos();
    // Set before the first group is read, since queries that depend on the environment go through
    // this batch.
    grupos.ambiente(Contexto.ambiente);
    std::vector<std::string> linhas{kTX2Documento.abre};
    const CamposDocumentoNFe doc = Fonte.documento(id);
    // ID_A03 is 47 characters long, a prefix of 3 and the 44 digits of the key; the prefix is
    // dropped. An identifier too short to hold a key gives an empty one.
    const std::string chave = doc.ID_A03.size() > 3 ? AparaTexto(doc.ID_A03.substr(3)) : std::string();
    // The hash of the technician's group is computed from the key, so there is no point in going
    // on without it.
    if (chave.empty()) throw ErroTX2(kMsgChaveNaoGerada);
    // These two checks come before the groups, so a note that may not be issued is refused before
    // the rest of its data are read.
    if (doc.tpNF == 0) validarCategoriaEntradaNFe(id, Contexto.log, grupos);
    validarSerieEmitentePF(doc.serie, doc.emitentePessoaFisica);
    // The document's fields go in first, directly under INCLUIR and outside any block. The payment
    // group later finds the intermediary flag among them.
    linhas.insert(linhas.end(), doc.linhas.begin(), doc.linhas.end());
    if (!AparaTexto(Contexto.impressora).empty()) incluirCampoConferido(linhas, "impressora", AparaTexto(Contexto.impressora));
    gerarResponsavelTecnicoNFe(linhas, id, Contexto, chave, grupos);

    // References from three sources follow one another: the complemented entry note, the related
    // documents, and those supplied with the document's fields.
    gerarReferenciaComplementoEntrada(linhas, id, grupos);
    gerarReferenciasNFe(linhas, id, grupos);
    linhas.insert(linhas.end(), doc.referencias.begin(), doc.referencias.end());
    gerarCobrancaNFe(linhas, id, grupos);
    gerarObsContNFe(linhas, id, grupos);
    GerarAutorizadosXML(linhas, id, grupos);

    const std::vector<CamposItemNFe> itens = Fonte.itens(id);
    // All the item parts are read in one go and matched to the items by identifier, instead of
    // querying once per item.
    const PartesItensNFe partes = lerPartesItensNFe(id, grupos);
    for (const CamposItemNFe& item : itens) {
        linhas.push_back(kTX2Item.abre);
        linhas.insert(linhas.end(), item.linhas.begin(), item.linhas.end());
        // Within the item, after its own fields, come the import declaration, the export fields,
        // the export details and the fuel origin. Each is null when the item has none.
        if (const auto* i = partes.importacaoDeItem(item.idItemNota)) linhas.insert(linhas.end(), i->begin(), i->end());
        if (const auto* f = partes.camposExportacaoDeItem(item.idItemNota)) linhas.insert(linhas.end(), f->begin(), f->end());
        if (const auto* x = partes.exportacaoDeItem(item.idItemNota)) linhas.insert(linhas.end(), x->begin(), x->end());
        if (const auto* c = partes.deItem(item.idItemNota)) linhas.insert(linhas.end(), c->begin(), c->end());
        linhas.push_back(kTX2Item.fecha);
    }

    // Payment comes after the items because it may return a changed copy of all the lines. The
    // refusal of a means before its date is logged in red and rethrown unchanged, so the caller
    // still sees its type.
    try {
        gerarGrupoPagamentoNFe(linhas, id, {Contexto.ambiente, Contexto.agora}, grupos);
    } catch (const ErroMeioPagamento& e) {
        registra(Contexto, e.what(), CorLog::Vermelho);
        throw;
    }
    incluirEmailNFe(linhas, id, grupos);
    linhas.push_back(kTX2Documento.fecha);
    // The finished text is checked as a whole even though its group fields were checked one by
    // one: nesting, totals and the rules between fields can only be judged here.
    if (const auto recusa = conferirTX2NFe(linhas))
        throw ErroTX2("Atenção! O texto da NF-e " + db::formatFloat(id) + " não pôde ser lido: " + *recusa);
    // Set last, so the caller gets a key only together with an accepted text.
    Chave = chave;
    return linhas;
}

} // namespace

void gerarTX2NFe(TNFe& NFe, const ContextoNFe& Contexto, FonteCamposNFe& Fonte) {
    std::string chave;
    std::vector<std::string> linhas = comporTX2NFe(NFe.id_nota, Contexto, Fonte, chave);
    // The text is stored before the note object is changed. If composing or storing fails, NFe
    // keeps its earlier lines and key.
    gravaArquivoTX2(NFe.id_nota, textoTX2(linhas));
    NFe.NFe = std::move(linhas);
    NFe.chave_acesso = chave;
}

// The result has one entry per note in the order of Notas: empty when the note was composed,
// otherwise the reason for its refusal. A refused note does not stop the others and keeps its own
// lines and key.
std::vector<std::string> gerarTX2NFeLote(std::vector<TNFe>& Notas, const ContextoNFe& Contexto, FonteCamposNFe& Fonte) {
    std::vector<double> ids;
    for (const TNFe& n : Notas) ids.push_back(n.id_nota);
    // The source is told all the identifiers before the first note is composed, so that it can
    // read for the batch instead of for each note.
    Fonte.lote(ids);
    std::vector<std::string> recusas(Notas.size());
    std::vector<double> compostas;
    std::vector<std::string> textos;
    for (std::size_t i = 0; i < Notas.size(); ++i) {
        try {
            std::string chave;
            std::vector<std::string> linhas = comporTX2NFe(Notas[i].id_nota, Contexto, Fonte, chave);
            // compostas and textos grow together: the same index must mean the same note when they
            // are stored.
            compostas.push_back(Notas[i].id_nota);
            textos.push_back(textoTX2(linhas));
            Notas[i].NFe = std::move(linhas);
            Notas[i].chave_acesso = chave;
        } catch (const ErroTX2& e) {
            // Only ErroTX2 is turned into an entry of the result. Another exception, such as one
            // from the database, leaves the function before anything has been stored.
            recusas[i] = e.what();
        }
    }
    // The accepted texts are stored in a single call after the loop, and nothing is called when
    // all the notes were refused.
    if (!compostas.empty()) gravaArquivosTX2(compostas, textos);
    return recusas;
}

// ---- E-mail lines ----

namespace {

// The carrier is copied only when the recipient has addresses too; alone, it becomes the main
// addressee. Without any address the result is empty, with no subject or body either.
std::vector<std::string> linhasEmail(const std::vector<std::string>& Destinatarios,
                                     const std::vector<std::string>& Transportadora, std::string_view Separador,
                                     const std::string& Assunto, const std::string& Texto, bool AnexaPDF) {
    std::vector<std::string> r;
    const std::string dest = juntar(Destinatarios, Separador), transp = juntar(Transportadora, Separador);
    if (!dest.empty() && !transp.empty()) {
        r.push_back("EmailDestinatario=" + dest);
        r.push_back("EmailCCo=" + transp);
    } else if (!dest.empty() || !transp.empty()) {
        r.push_back("EmailDestinatario=" + (dest.empty() ? transp : dest));
    }
    if (!r.empty()) {
        r.push_back("Assunto=" + Assunto);
        r.push_back("Texto=" + Texto);
        if (AnexaPDF) r.push_back("AnexaPDF=1");
    }
    return r;
}

} // namespace

// This kind joins the addresses with commas and asks for the PDF to be attached.
std::vector<std::string> linhasEmailNFe(const std::vector<std::string>& Destinatarios,
                                        const std::vector<std::string>& Transportadora, std::string_view Numero) {
    return linhasEmail(Destinatarios, Transportadora, ",", "NOTA FISCAL ELETRÔNICA : " + std::string(Numero),
                       "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ", true);
}

// Here the addresses are joined with semicolons, and there is no AnexaPDF line.
std::vector<std::string> linhasEmailNFSe(const std::vector<std::string>& Destinatarios,
                                         const std::vector<std::string>& Transportadora, std::string_view Numero) {
    return linhasEmail(Destinatarios, Transportadora, ";", "NOTA FISCAL DE SERVICO ELETRONICA : " + std::string(Numero),
                       "Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ", false);
}

namespace {

using LinhasEmail = std::vector<std::string> (*)(const std::vector<std::string>&, const std::vector<std::string>&,
                                                 std::string_view);

// The billing ("FA") addresses of the note's recipient and carrier written by Gera, each line checked.
void montaEmailNFe(db::Lines& SQL) {
    // An entity that is both recipient and carrier is marked D, so its addresses are used once, as
    // the recipient's. Sorting by the first column puts the recipient's addresses before the
    // carrier's.
    SQL.Add("select case when e.id_entidade = nf.id_entidade_dest then 'D' else 'T' end as papel, trim(e.email) as email,");
    SQL.Add("       trim(to_char(nf.numero_documento, 'FM999999999999999')) as numero, nf.id_nota_fiscal as \"_nota\"");
    SQL.Add("  from orbek_nfe.nota_fiscal nf");
    SQL.Add("  join orbek_ven.entidade_email e on e.id_entidade in (nf.id_entidade_dest, nf.id_entidade_transportadora)");
    SQL.Add(" where nf.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " and e.tipo_mail = 'FA' and trim(e.email) <> ''");
    SQL.Add(" order by nf.id_nota_fiscal, 1, e.id_entidade_email");
}

} // namespace

const ConsultaGrupoNFe kConsultaEmailNFe{"Q_EmailNFe", &montaEmailNFe};

namespace {

// Gera decides the wording and the separator; the reading and the checking are common to both
// kinds of note.
void incluirEmail(std::vector<std::string>& Linhas, double IdNotaFiscal, LinhasEmail Gera, LoteGruposNFe& Lote) {
    std::vector<std::string> dest, transp;
    std::string numero;
    LinhasNotaNFe linhasNota = Lote.linhas(kConsultaEmailNFe, IdNotaFiscal);
    db::Query& q = linhasNota.consulta();
    for (; linhasNota.dentro(); q.Next()) {
        (q.FieldByName("PAPEL").asString() == "D" ? dest : transp).push_back(q.FieldByName("EMAIL").asString());
        // The number repeats on every row, so the last one read will do. Without rows it stays
        // empty, which does no harm because no lines are generated then.
        numero = q.FieldByName("NUMERO").asString();
    }
    std::vector<std::string> linhas;
    // Each line is split again at its first equals sign and checked, so a list of addresses beyond
    // the 4000 characters of its field refuses the note instead of being cut.
    for (const std::string& l : Gera(dest, transp, numero)) {
        const std::size_t igual = l.find('=');
        incluirCampoConferido(linhas, std::string_view(l).substr(0, igual), std::string_view(l).substr(igual + 1));
    }
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

} // namespace

void incluirEmailNFe(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    incluirEmail(Linhas, IdNotaFiscal, &linhasEmailNFe, lote);
}

void incluirEmailNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote) {
    incluirEmail(Linhas, IdNotaFiscal, &linhasEmailNFe, Lote);
}

void incluirEmailNFSe(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    incluirEmail(Linhas, IdNotaFiscal, &linhasEmailNFSe, lote);
}

// ---- Checks and the note's kind ----

namespace {

// Selects the categories that are not acceptable, so a row means a refusal: the category does not
// update the stock on entry and has no movement type for the cancellation. Only notes whose origin
// is 'ES' are examined.
void montaCategoriaEntradaNFe(db::Lines& SQL) {
    SQL.Add("select c.sequencial_categoria_entrada, c.descricao, nf.id_nota_fiscal as \"_nota\" from orbek_nfe.nota_fiscal nf");
    SQL.Add("  join orbek_mat.nota_entrada ne on ne.id_nota_fiscal = nf.id_nota_fiscal");
    SQL.Add("  join orbek_mat.categoria_nota_entrada c on c.sequencial_categoria_entrada = ne.sequencial_categoria_entrada");
    SQL.Add(" where nf.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " and nf.origem = 'ES'");
    SQL.Add("   and c.atualiza_estoque_entrada = 'N' and c.tipo_movimentacao_cancelamento is null");
    SQL.Add(" order by nf.id_nota_fiscal, c.sequencial_categoria_entrada");
}

} // namespace

const ConsultaGrupoNFe kConsultaCategoriaEntradaNFe{"Q_CategoriaEntradaNFe", &montaCategoriaEntradaNFe};

void validarCategoriaEntradaNFe(double IdNotaFiscal, const LogManager& Log) {
    LoteGruposNFe lote;
    validarCategoriaEntradaNFe(IdNotaFiscal, Log, lote);
}

void validarCategoriaEntradaNFe(double IdNotaFiscal, const LogManager& Log, LoteGruposNFe& Lote) {
    if (Log) Log("Validando Categoria da Nota de Entrada", CorLog::Preto);
    const LinhasNotaNFe linhasNota = Lote.linhas(kConsultaCategoriaEntradaNFe, IdNotaFiscal);
    const db::Query& q = linhasNota.consulta();
    // The first category found is enough to refuse the note. Its number and description go into
    // the message so that the user can complete the category.
    if (linhasNota.dentro())
        throw ErroTX2("Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na "
                      "Categoria da Nota!\nCategoria de Entrada: " +
                      q.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asString() + "-" + q.FieldByName("DESCRICAO").asString());
    if (Log) Log("Categoria da Nota de Entrada Validada!!", CorLog::Preto);
}

// Both ends are accepted: 920 and 969 pass, 919 and 970 do not. For an issuer that is not a
// natural person, no series is refused here.
void validarSerieEmitentePF(int Serie, bool EmitentePessoaFisica) {
    if (EmitentePessoaFisica && (Serie < 920 || Serie > 969))
        throw ErroTX2("Atenção! Série " + std::to_string(Serie) +
                      " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre 920 e 969");
}

std::string modeloDocumentoNota(double IdNotaFiscal) {
    db::Query q;
    // The aggregate makes the statement return one row in any case, so a note that is not found
    // gives "55" as well, and the field can be read without testing for an empty result.
    q.SQL().Add("select coalesce(max(m.codigo), '55') as modelo from orbek_nfe.nota_fiscal nf");
    q.SQL().Add("  join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = nf.id_modelo_documento_efd");
    q.SQL().Add(" where nf.id_nota_fiscal = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.Open();
    return q.FieldByName("MODELO").asString();
}

double tipoDocumentoNota(double IdNotaFiscal) {
    db::Query q;
    // A type other than E or S has no branch and gives null, as does a missing note through max.
    // Both end in the exception below, so the caller receives only 0 for entry or 1 for outgoing.
    q.SQL().Add("select max(case nf.tipo_documento when 'E' then 0 when 'S' then 1 end)::double precision as tipo");
    q.SQL().Add("  from orbek_nfe.nota_fiscal nf where nf.id_nota_fiscal = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.Open();
    const db::Field& f = q.FieldByName("TIPO");
    if (f.isNull()) throw ErroTX2("Atenção! O tipo de documento da nota " + db::formatFloat(IdNotaFiscal) + " não foi encontrado.");
    return f.asFloat();
}

// The two conditions are joined before the choice is made: for the database named here the option
// is "1" even when the units are equal.
std::string opcaoUnidadeTributada(bool UnidadeDiferente, std::string_view NomeBaseDados) {
    return UnidadeDiferente || NomeBaseDados == "RODAVAV" ? "1" : "0";
}

// Pointers to the constant query objects, which exist for the whole run, so the list may be kept.
// A new group query has to be added here by hand to be part of it.
std::vector<const ConsultaGrupoNFe*> consultasGruposNFe() {
    return {&kConsultaResponsavelTecnicoNFe, &kConsultaComplementoEntradaNFe, &kConsultaReferenciasNFe, &kConsultaFaturaNFe,
            &kConsultaDuplicatasNFe, &kConsultaObsContNFe, &kConsultaAutorizadosXML, &kConsultaOrigemCombustivelNFe,
            &kConsultaExportacaoNFe, &kConsultaItemExportacaoNFe, &kConsultaImportacaoNFe, &kConsultaPagamentoNFe,
            &kConsultaCartoesNFe, &kConsultaEmailNFe};
}

} // namespace orbek
