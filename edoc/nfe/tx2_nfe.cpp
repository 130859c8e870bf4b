#include "edoc/nfe/tx2_nfe.h"

#include "edoc/manager/servicos_edoc.h"
#include "frame/rotinas.h"

#include <algorithm>
#include <iterator>
#include <array>
#include <cctype>
#include <unordered_map>

namespace orbek {

namespace {

constexpr const char* kCSTPISCOFINS =
    "01|02|03|04|05|06|07|08|09|49|50|51|52|53|54|55|56|60|61|62|63|64|65|66|67|70|71|72|73|74|75|98|99";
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

bool soDigitos(std::string_view v) {
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t caracteresUTF8(std::string_view v) {
    std::size_t n = 0;
    for (const char c : v)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

bool dataValida(std::string_view v) {
    if (v.size() != 10 || v[4] != '-' || v[7] != '-') return false;
    if (!soDigitos(v.substr(0, 4)) || !soDigitos(v.substr(5, 2)) || !soDigitos(v.substr(8, 2))) return false;
    return db::DateTime::parse(v).has_value();
}

} // namespace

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

const CampoLayout* campoLayoutNFeSemCaixa(std::string_view Nome) {
    const auto igual = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    for (const CampoLayout& c : kCamposNFe) {
        const std::string_view n = c.nome;
        if (n.size() == Nome.size() && std::equal(n.begin(), n.end(), Nome.begin(), igual)) return &c;
    }
    return nullptr;
}

std::optional<std::string> recusaCampo(const CampoLayout& Campo, std::string_view Valor) {
    switch (Campo.formato) {
    case FormatoCampo::Texto: {
        const std::size_t n = caracteresUTF8(Valor);
        if (n < static_cast<std::size_t>(Campo.min) || n > static_cast<std::size_t>(Campo.max))
            return "deve ter de " + std::to_string(Campo.min) + " a " + std::to_string(Campo.max) + " caracteres";
        if (Valor.find_first_of("\r\n") != std::string_view::npos) return "não pode ter quebra de linha";
        return std::nullopt;
    }
    case FormatoCampo::Digitos:
        if (!soDigitos(Valor) || Valor.size() < static_cast<std::size_t>(Campo.min) ||
            Valor.size() > static_cast<std::size_t>(Campo.max))
            return Campo.min == Campo.max ? "deve ter " + std::to_string(Campo.min) + " dígitos"
                                          : "deve ter de " + std::to_string(Campo.min) + " a " + std::to_string(Campo.max) +
                                                " dígitos";
        return std::nullopt;
    case FormatoCampo::Decimal: {
        const std::size_t ponto = Valor.find('.');
        const std::string_view inteiros = Valor.substr(0, ponto);
        const std::string_view decimais = ponto == std::string_view::npos ? std::string_view() : Valor.substr(ponto + 1);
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
        const auto digitos = [&](std::size_t i, std::size_t n) { return soDigitos(Valor.substr(i, n)); };
        const bool forma = Valor.size() == 25 && dataValida(Valor.substr(0, 10)) && Valor[10] == 'T' && digitos(11, 2) &&
                           Valor[13] == ':' && digitos(14, 2) && Valor[16] == ':' && digitos(17, 2) &&
                           (Valor[19] == '-' || Valor[19] == '+') && digitos(20, 2) && Valor.substr(22, 3) == ":00";
        const auto numero = [&](std::size_t i) { return (Valor[i] - '0') * 10 + (Valor[i + 1] - '0'); };
        if (!forma || numero(11) > 23 || numero(14) > 59 || numero(17) > 59 || numero(20) > (Valor[19] == '+' ? 12 : 11))
            return std::string("deve ser uma data e hora AAAA-MM-DDThh:mm:ss seguida do fuso horário (-03:00)");
        return std::nullopt;
    }
    case FormatoCampo::Lista: {
        const std::string_view valores = Campo.valores;
        std::size_t i = 0;
        while (i <= valores.size()) {
            const std::size_t f = std::min(valores.find('|', i), valores.size());
            if (valores.substr(i, f - i) == Valor) return std::nullopt;
            i = f + 1;
        }
        return "deve ser um de " + std::string(valores);
    }
    }
    return std::string("formato desconhecido");
}

void incluirCampoConferido(std::vector<std::string>& Linhas, std::string_view Nome, std::string_view Valor) {
    const CampoLayout* campo = campoLayoutNFe(Nome);
    if (!campo) throw ErroTX2("Atenção! Campo \"" + std::string(Nome) + "\" não previsto no leiaute da NF-e.");
    if (const auto recusa = recusaCampo(*campo, Valor))
        throw ErroTX2("Atenção! O campo " + std::string(Nome) + " (\"" + std::string(Valor) + "\") " + *recusa + ".");
    Linhas.push_back(std::string(Nome) + "=" + std::string(Valor));
}

void incluirCamposConferidos(std::vector<std::string>& Linhas, const db::DataSet& Consulta) {
    std::vector<std::string> escritas;
    incluirCamposTX2(escritas, Consulta);
    std::vector<std::string> conferidas;
    for (const std::string& l : escritas) {
        if (l.front() == '_') continue;
        const std::size_t igual = l.find('=');
        incluirCampoConferido(conferidas, std::string_view(l).substr(0, igual), std::string_view(l).substr(igual + 1));
    }
    Linhas.insert(Linhas.end(), std::make_move_iterator(conferidas.begin()), std::make_move_iterator(conferidas.end()));
}

namespace {

// A decimal of the text in units of 10^-Casas ("12.5" with 2: 1250); none when it is not one or has
// more decimals.
std::optional<long long> emUnidades(std::string_view Valor, int Casas) {
    const std::size_t ponto = Valor.find('.');
    const std::string_view inteiros = Valor.substr(0, ponto);
    const std::string_view decimais = ponto == std::string_view::npos ? std::string_view() : Valor.substr(ponto + 1);
    if (!soDigitos(inteiros) || (ponto != std::string_view::npos && !soDigitos(decimais)) ||
        decimais.size() > static_cast<std::size_t>(Casas) || inteiros.size() > 15)
        return std::nullopt;
    long long r = 0;
    for (const char c : inteiros) r = r * 10 + (c - '0');
    for (int i = 0; i < Casas; ++i) r = r * 10 + (i < static_cast<int>(decimais.size()) ? decimais[i] - '0' : 0);
    return r;
}

std::string emTexto(long long Unidades, int Casas) {
    const bool negativo = Unidades < 0;
    std::string d = std::to_string(negativo ? -Unidades : Unidades);
    if (static_cast<int>(d.size()) <= Casas) d = std::string(Casas + 1 - d.size(), '0') + d;
    return (negativo ? "-" : "") + d.substr(0, d.size() - Casas) + "." + d.substr(d.size() - Casas);
}

using CamposLidos = std::vector<std::pair<std::string, std::string>>;

const std::string* campoLido(const CamposLidos& Campos, std::string_view Nome) {
    for (const auto& [n, v] : Campos)
        if (n == Nome) return &v;
    return nullptr;
}

// The W totals and the item fields they add up (with the items' decimals).
struct SomaTotalNFe {
    const char* total;
    const char* item;
    int casasItem;
};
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
            abertos.pop_back();
            continue;
        }
        const std::size_t igual = l.find('=');
        std::pair<std::string, std::string> campo{l.substr(0, igual), l.substr(igual + 1)};
        if (abertos.empty()) documento.push_back(std::move(campo));
        else if (abertos.size() == 1 && abertos.back() == "INCLUIRITEM") itens.back().push_back(std::move(campo));
        else if (abertos.back() == "INCLUIRPARTE=YA") pagamentos.back().push_back(std::move(campo));
    }
    const auto doc = [&](std::string_view n) { return campoLido(documento, n); };
    const auto igualA = [&](std::string_view n, std::string_view v) {
        const std::string* x = doc(n);
        return x && *x == v;
    };

    // A document (a text with its identification) names its layout version.
    if (doc("ID_A03") && !igualA("versao_A02", "4.00"))
        return std::string("o texto não informa a versão 4.00 do leiaute (versao_A02)");
    if (const std::string *modelo = doc("mod_B06"), *tipo = doc("tpEmis_B22"); modelo && tipo) {
        const std::string_view admitidas = *modelo == "65" ? "1|9" : "1|2|3|4|5|6|7";
        if (tipo->size() != 1 || admitidas.find(*tipo) == std::string_view::npos)
            return "a forma de emissão (tpEmis_B22) " + *tipo + " não é admitida no modelo " + *modelo;
    }
    if (const std::string *cnf = doc("cNF_B03"), *nnf = doc("nNF_B08"); cnf && nnf && soDigitos(*cnf) && soDigitos(*nnf) &&
                                                                         std::stoll(*cnf) == std::stoll(*nnf))
        return "o código numérico da chave (cNF_B03) " + *cnf + " é o número da nota (nNF_B08)";
    // The issuer is in Brazil: its dates carry one of the country's offsets (daylight time included).
    for (const char* campo : {"dhEmi_B09", "dhSaiEnt_B10", "dhCont_B28"})
        if (const std::string* dh = doc(campo); dh && dh->size() == 25) {
            const std::string fuso = dh->substr(19);
            if (fuso != "-02:00" && fuso != "-03:00" && fuso != "-04:00" && fuso != "-05:00")
                return std::string(campo) + " " + *dh + " não tem o fuso horário de um emitente no Brasil (-02:00 a -05:00)";
        }
    if (doc("UFSaidaPais_ZA02") && !igualA("tpNF_B11", "1"))
        return std::string("o local de embarque da exportação (UFSaidaPais_ZA02) só cabe numa nota de saída");
    for (const CamposLidos& ya : pagamentos) {
        const std::string* meio = campoLido(ya, "TPAG_YA02");
        if (meio && *meio == "99" && !campoLido(ya, "xPag_YA02a"))
            return std::string("o meio de pagamento 99 (outros) não tem a sua descrição (xPag_YA02a)");
    }
    const bool difal = igualA("idDest_B11a", "2") && igualA("indFinal_B25a", "1") && igualA("indIEDest_E16a", "9");
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const CamposLidos& item = itens[i];
        const std::string numero = "o item " + std::to_string(i + 1);
        if (difal && (!campoLido(item, "vBCUFDest_NA03") || !campoLido(item, "vICMSUFDest_NA15")))
            return numero + " de uma venda interestadual a consumidor não contribuinte não tem o ICMS da UF de destino (grupo NA)";
        const std::string* cst = campoLido(item, "CST_N12");
        const std::string *bc = campoLido(item, "vBC_N15"), *aliq = campoLido(item, "pICMS_N16"), *icms = campoLido(item, "vICMS_N17");
        if (cst && (*cst == "00" || *cst == "10" || *cst == "20" || *cst == "70") && bc && aliq && icms) {
            const auto b = emUnidades(*bc, 2), a = emUnidades(*aliq, 4), v = emUnidades(*icms, 2);
            if (b && a && v && (*b * *a + 500000) / 1000000 != *v)
                return numero + " tem o ICMS (vICMS_N17) " + *icms + ", que não é a base " + *bc + " × alíquota " + *aliq + "% (" +
                       emTexto((*b * *a + 500000) / 1000000, 2) + ")";
        }
    }
    if (itens.empty()) return std::nullopt;
    std::vector<std::pair<std::string_view, long long>> totais;
    for (const SomaTotalNFe& s : kSomasTotaisNFe) {
        const std::string* total = doc(s.total);
        if (!total) continue;
        long long soma = 0;
        for (const CamposLidos& item : itens) {
            // An item outside the note's total (indTot 0) does not add its value to vProd.
            const std::string* indTot = campoLido(item, "indTot_I17b");
            if (std::string_view(s.total) == "vProd_W07" && indTot && *indTot == "0") continue;
            if (const std::string* v = campoLido(item, s.item)) {
                const auto u = emUnidades(*v, s.casasItem);
                if (!u) return "um item não tem um número em " + std::string(s.item) + " (\"" + *v + "\")";
                soma += *u;
            }
        }
        if (s.casasItem > 2) soma = (soma + 50) / 100;  // quantities: the total has two decimals, half up
        const auto t = emUnidades(*total, 2);
        if (!t || *t != soma)
            return "o total " + std::string(s.total) + " (" + *total + ") não é a soma dos " + s.item + " dos itens (" +
                   emTexto(soma, 2) + ")";
        totais.emplace_back(s.total, soma);
    }
    if (const std::string* vnf = doc("vNF_W16"); vnf && doc("vProd_W07")) {
        const auto valor = [&](std::string_view n) {
            for (const auto& [nome, v] : totais)
                if (nome == n) return v;
            return 0LL;
        };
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

std::optional<std::string> conferirTX2NFe(const std::vector<std::string>& Linhas) {
    std::vector<std::string> abertos;
    bool documento = false, fechado = false;
    for (std::size_t i = 0; i < Linhas.size(); ++i) {
        const std::string& l = Linhas[i];
        const std::string onde = "linha " + std::to_string(i + 1) + " (\"" + l + "\"): ";
        if (fechado) return onde + "texto após SALVAR";
        if (i == 0) {
            if (l != "INCLUIR") return onde + "o texto deve começar por INCLUIR";
            documento = true;
            continue;
        }
        const auto abre = [&](const std::string& bloco) { abertos.push_back(bloco); };
        const auto fecha = [&](const std::string& bloco) -> std::optional<std::string> {
            if (abertos.empty() || abertos.back() != bloco) return onde + "fecha um bloco que não está aberto";
            abertos.pop_back();
            return std::nullopt;
        };
        if (l == "SALVAR") {
            if (!abertos.empty()) return onde + "bloco " + abertos.back() + " não foi fechado";
            fechado = true;
        } else if (l == "INCLUIRITEM" || l == "INCLUIRCOBRANCA") {
            if (!abertos.empty()) return onde + "bloco dentro de " + abertos.back();
            abre(l.substr(7));
        } else if (l == "SALVARITEM" || l == "SALVARCOBRANCA") {
            if (auto e = fecha(l.substr(6))) return e;
        } else if (l.rfind("INCLUIRPARTE=", 0) == 0) {
            if (l.size() == 13) return onde + "parte sem nome";
            abre("PARTE=" + l.substr(13));
        } else if (l.rfind("SALVARPARTE=", 0) == 0) {
            if (auto e = fecha("PARTE=" + l.substr(12))) return e;
        } else {
            const std::size_t igual = l.find('=');
            if (igual == std::string::npos || igual == 0) return onde + "linha sem campo=valor";
            const std::string_view nome = std::string_view(l).substr(0, igual);
            if (!std::all_of(nome.begin(), nome.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
                return onde + "nome de campo inválido";
            if (const CampoLayout* campo = campoLayoutNFe(nome))
                if (const auto recusa = recusaCampo(*campo, std::string_view(l).substr(igual + 1))) return onde + *recusa;
        }
    }
    if (!documento) return std::string("texto vazio");
    if (!fechado) return std::string("o texto não termina em SALVAR");
    return regrasTX2NFe(Linhas);
}

// ---- Responsible technician ----

CSRTDocumento linhasCSRT(bool EnviaHash, bool NotaTecnicaVigente, std::string_view IdCSRT,
                         const std::optional<std::string>& CSRT, std::string_view ChaveAcesso) {
    CSRTDocumento r;
    if (!EnviaHash || !NotaTecnicaVigente) return r;
    const std::string id = AparaTexto(std::string(IdCSRT));
    if (!CSRT || id.empty()) {
        r.aviso = kMsgSemCSRT;
        return r;
    }
    incluirCampoConferido(r.linhas, "idCSRT_ZD08", id.size() == 1 ? "0" + id : id);
    incluirCampoConferido(r.linhas, "hashCSRT_ZD09", hashCSRT(*CSRT, ChaveAcesso));
    return r;
}

std::string nomeDestinatarioNFe(std::string_view Nome, int Ambiente) {
    return Ambiente == 2 ? std::string(kNomeHomologacao) : std::string(Nome);
}

// ---- The composition ----

namespace {

void registra(const ContextoNFe& c, const std::string& texto, CorLog cor) {
    if (c.log) c.log(texto, cor);
}

} // namespace

ContextoNFe lerContextoNFe(double IdNotaFiscal, const std::string& Ambiente, LogManager Log) {
    db::Query q;
    q.SQL().Add("select nf.codigo_empresa, coalesce(m.codigo, '55') as modelo, coalesce(p.envia_hash_resp_tecnico, 0) as envia,");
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
    if (c.enviaHashCSRT) {
        const double empresa = q.FieldByName("CODIGO_EMPRESA").asFloat();
        const auto vigencia = dataVigenciaNotaTecnicaEmpresa(db::databaseByAlias("Data_Base"), "2020.005",
                                                             q.FieldByName("MODELO").asString(), c.ambiente, 1.20, empresa);
        c.notaTecnicaCSRTVigente = vigenciaAlcancada(vigencia, c.agora);
        if (c.notaTecnicaCSRTVigente) c.CSRT = LeCSRTEmpresa(empresa);
    }
    return c;
}

namespace {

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
    const db::Query& q = linhasNota.consulta();
    std::vector<std::string> linhas;
    if (linhasNota.dentro() && !q.FieldByName("CNPJ").asString().empty()) {
        incluirCampoConferido(linhas, "CNPJ_ZD02", q.FieldByName("CNPJ").asString());
        incluirCampoConferido(linhas, "xContato_ZD04", q.FieldByName("CONTATO").asString());
        incluirCampoConferido(linhas, "email_ZD05", q.FieldByName("EMAIL").asString());
        incluirCampoConferido(linhas, "fone_ZD06", q.FieldByName("FONE").asString());
    }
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
    LoteGruposNFe& grupos = Fonte.grupos();
    grupos.ambiente(Contexto.ambiente);
    std::vector<std::string> linhas{kTX2Documento.abre};
    CamposDocumentoNFe doc = Fonte.documento(id);
    const std::string chave = doc.ID_A03.size() > 3 ? AparaTexto(doc.ID_A03.substr(3)) : std::string();
    if (chave.empty()) throw ErroTX2(kMsgChaveNaoGerada);
    if (doc.tpNF == 0) validarCategoriaEntradaNFe(id, Contexto.log, grupos);
    validarSerieEmitentePF(doc.serie, doc.emitentePessoaFisica);
    linhas.insert(linhas.end(), std::make_move_iterator(doc.linhas.begin()), std::make_move_iterator(doc.linhas.end()));
    if (!AparaTexto(Contexto.impressora).empty()) incluirCampoConferido(linhas, "impressora", AparaTexto(Contexto.impressora));
    gerarResponsavelTecnicoNFe(linhas, id, Contexto, chave, grupos);

    gerarReferenciaComplementoEntrada(linhas, id, grupos);
    gerarReferenciasNFe(linhas, id, grupos);
    linhas.insert(linhas.end(), doc.referencias.begin(), doc.referencias.end());
    gerarCobrancaNFe(linhas, id, grupos);
    gerarObsContNFe(linhas, id, grupos);
    GerarAutorizadosXML(linhas, id, grupos);

    std::vector<CamposItemNFe> itens = Fonte.itens(id);
    const PartesItensNFe partes = lerPartesItensNFe(id, grupos);
    for (CamposItemNFe& item : itens) {
        linhas.push_back(kTX2Item.abre);
        linhas.insert(linhas.end(), std::make_move_iterator(item.linhas.begin()), std::make_move_iterator(item.linhas.end()));
        if (const auto* i = partes.importacaoDeItem(item.idItemNota)) linhas.insert(linhas.end(), i->begin(), i->end());
        if (const auto* f = partes.camposExportacaoDeItem(item.idItemNota)) linhas.insert(linhas.end(), f->begin(), f->end());
        if (const auto* x = partes.exportacaoDeItem(item.idItemNota)) linhas.insert(linhas.end(), x->begin(), x->end());
        if (const auto* c = partes.deItem(item.idItemNota)) linhas.insert(linhas.end(), c->begin(), c->end());
        linhas.push_back(kTX2Item.fecha);
    }

    try {
        gerarGrupoPagamentoNFe(linhas, id, {Contexto.ambiente, Contexto.agora}, grupos);
    } catch (const ErroMeioPagamento& e) {
        registra(Contexto, e.what(), CorLog::Vermelho);
        throw;
    }
    incluirEmailNFe(linhas, id, grupos);
    linhas.push_back(kTX2Documento.fecha);
    if (const auto recusa = conferirTX2NFe(linhas))
        throw ErroTX2("Atenção! O texto da NF-e " + db::formatFloat(id) + " não pôde ser lido: " + *recusa);
    Chave = chave;
    return linhas;
}

} // namespace

void gerarTX2NFe(TNFe& NFe, const ContextoNFe& Contexto, FonteCamposNFe& Fonte) {
    std::string chave;
    std::vector<std::string> linhas = comporTX2NFe(NFe.id_nota, Contexto, Fonte, chave);
    gravaArquivoTX2(NFe.id_nota, textoTX2(linhas));
    NFe.NFe = std::move(linhas);
    NFe.chave_acesso = chave;
}

std::vector<std::string> gerarTX2NFeLote(std::vector<TNFe>& Notas, const ContextoNFe& Contexto, FonteCamposNFe& Fonte) {
    std::vector<double> ids;
    for (const TNFe& n : Notas) ids.push_back(n.id_nota);
    Fonte.lote(ids);
    std::vector<std::string> recusas(Notas.size());
    std::vector<double> compostas;
    std::vector<std::string> textos;
    for (std::size_t i = 0; i < Notas.size(); ++i) {
        try {
            std::string chave;
            std::vector<std::string> linhas = comporTX2NFe(Notas[i].id_nota, Contexto, Fonte, chave);
            compostas.push_back(Notas[i].id_nota);
            textos.push_back(textoTX2(linhas));
            Notas[i].NFe = std::move(linhas);
            Notas[i].chave_acesso = chave;
        } catch (const ErroTX2& e) {
            recusas[i] = e.what();
        }
    }
    if (!compostas.empty()) gravaArquivosTX2(compostas, textos);
    return recusas;
}

// ---- Checks and the note's kind ----

namespace {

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
    if (linhasNota.dentro())
        throw ErroTX2("Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na "
                      "Categoria da Nota!\nCategoria de Entrada: " +
                      q.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asString() + "-" + q.FieldByName("DESCRICAO").asString());
    if (Log) Log("Categoria da Nota de Entrada Validada!!", CorLog::Preto);
}

void validarSerieEmitentePF(int Serie, bool EmitentePessoaFisica) {
    if (EmitentePessoaFisica && (Serie < 920 || Serie > 969))
        throw ErroTX2("Atenção! Série " + std::to_string(Serie) +
                      " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre 920 e 969");
}

std::string modeloDocumentoNota(double IdNotaFiscal) {
    db::Query q;
    q.SQL().Add("select coalesce(max(m.codigo), '55') as modelo from orbek_nfe.nota_fiscal nf");
    q.SQL().Add("  join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = nf.id_modelo_documento_efd");
    q.SQL().Add(" where nf.id_nota_fiscal = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.Open();
    return q.FieldByName("MODELO").asString();
}

double tipoDocumentoNota(double IdNotaFiscal) {
    db::Query q;
    q.SQL().Add("select max(case nf.tipo_documento when 'E' then 0 when 'S' then 1 end)::double precision as tipo");
    q.SQL().Add("  from orbek_nfe.nota_fiscal nf where nf.id_nota_fiscal = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.Open();
    const db::Field& f = q.FieldByName("TIPO");
    if (f.isNull()) throw ErroTX2("Atenção! O tipo de documento da nota " + db::formatFloat(IdNotaFiscal) + " não foi encontrado.");
    return f.asFloat();
}

std::string opcaoUnidadeTributada(bool UnidadeDiferente, std::string_view NomeBaseDados) {
    return UnidadeDiferente || NomeBaseDados == "RODAVAV" ? "1" : "0";
}

std::vector<const ConsultaGrupoNFe*> consultasGruposNFe() {
    return {&kConsultaResponsavelTecnicoNFe, &kConsultaComplementoEntradaNFe, &kConsultaReferenciasNFe, &kConsultaFaturaNFe,
            &kConsultaDuplicatasNFe, &kConsultaObsContNFe, &kConsultaAutorizadosXML, &kConsultaOrigemCombustivelNFe,
            &kConsultaExportacaoNFe, &kConsultaItemExportacaoNFe, &kConsultaImportacaoNFe, &kConsultaPagamentoNFe,
            &kConsultaCartoesNFe, &kConsultaEmailNFe};
}

} // namespace orbek
