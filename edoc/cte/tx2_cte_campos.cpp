// The CT-e header's fields in the layout's order, each with the SQL that tells it, and the
// readers' lists of the header's and the groups' field ids.
#include "edoc/cte/tx2_cte.h"

#include <array>
#include <string>
#include <utility>

namespace orbek {

namespace {

// Keeps one ordered list that pairs each header field id with the SQL expression giving its text.
// The list is built once on first use and shared by both public functions: sqlTagsCTe turns it
// into the select list and camposCabecalhoCTe into the list of ids, so their order cannot drift
// apart. The expressions name columns that the query's common table expressions c and t derive, so
// a field needing a new column also needs that column added there. A null result stands for a
// field that does not apply to the CT-e.
struct CampoCTe {
    const char* id;
    std::string sql;  // empty: never sent by this system
};

// Rounds to two decimals and keeps a zero before the point, so 0.5 gives "0.50". A null amount
// stays null, and a number wider than the pattern comes out as # signs.
std::string dinheiro(const std::string& e) { return "to_char(" + e + ", 'FM999999999990.00')"; }
// Room for three digits before the point: 7 gives "7.00", while 1000 would come out as # signs.
std::string taxa(const std::string& e) { return "to_char(" + e + ", 'FM990.00')"; }
// There is no else, so a false or null condition gives null. Calls can be nested, and then every
// condition must hold for the value to appear.
std::string quando(const std::string& c, const std::string& e) { return "case when " + c + " then " + e + " end"; }

// The fields of a party (alias p_, with its derived columns): document, registration, name,
// address and country. Keys of the map are the field ids of that party's block.
struct IdsParte {
    // The blocks fill this by position, so two swapped ids still compile and send each value under
    // the other's name. A null pointer marks a field that the party's block does not have.
    const char *cnpj, *cpf, *ie, *nome, *fant, *fone, *lgr, *nro, *cpl, *bairro, *cmun, *xmun, *cep, *uf, *cpais, *xpais,
        *email;
};

// Appends one party's block to r in the order of the calls below. The condition guards every
// field, so a party that does not apply gives nulls throughout. The name comes as a ready
// expression because it depends on the environment, while the other values are the columns
// starting with p.
void parte(std::vector<CampoCTe>& r, const std::string& p, const IdsParte& ids, const std::string& condicao,
           const std::string& nome) {
    const auto add = [&](const char* id, const std::string& e) {
        // A null id adds no entry at all, unlike an empty SQL text, which keeps its place in the
        // list.
        if (id) r.push_back({id, quando(condicao, e)});
    };
    add(ids.cnpj, p + "cnpj");
    add(ids.cpf, p + "cpf");
    add(ids.ie, p + "ie");
    add(ids.nome, nome);
    add(ids.fant, p + "fantasia");
    add(ids.fone, p + "fone");
    // The address fields follow the party's street.
    add(ids.lgr, p + "lgr");
    // colunasParte turns an empty number into 'SN', so without this test a party with no street
    // would still send "SN" as its number.
    add(ids.nro, quando(p + "lgr is not null", p + "nro"));
    add(ids.cpl, quando(p + "lgr is not null", p + "cpl"));
    add(ids.bairro, quando(p + "lgr is not null", p + "bairro"));
    add(ids.cmun, p + "cmun");
    add(ids.xmun, p + "xmun");
    add(ids.cep, p + "cep");
    add(ids.uf, p + "uf");
    // The block's condition may hold with no party joined, as when the payer's role is 4 but its
    // entity is not found. The id test then keeps the constant country out.
    add(ids.cpais, quando(p + "id is not null", "'1058'"));
    add(ids.xpais, quando(p + "id is not null", "'BRASIL'"));
    add(ids.email, p + "email");
}

// A party's name: in homologation the text the authority asks for (the sender's name in 4.00).
std::string nomeParte(const std::string& p, bool semDocumentoNulo = false) {
    // In homologation no party keeps its own name: under 4.00 all of them, the issuer included,
    // take r_nome, which is null when the CT-e has no sender.
    std::string e = "case when homologacao then case when v = '4.00' then r_nome else "
                    "'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' end else " + p + "nome end";
    // The homologation text is a constant and would appear even for a party with neither document.
    // The x_ and b_ blocks ask for this test.
    if (semDocumentoNulo) e = quando(p + "cnpj is not null or " + p + "cpf is not null", e);
    return e;
}

// The order of the calls here is the order of the query's columns and of the ids given to readers,
// so a new field must go in at its place in the layout, not at the end.
std::vector<CampoCTe> montarCamposCTe() {
    std::vector<CampoCTe> r;
    const auto add = [&](const char* id, std::string e) { r.push_back({id, std::move(e)}); };
    const std::string atual = "not antiga";
    // A version other than 3.00 or 4.00, a missing one included, counts as the old layout and is
    // sent as 2.00. The conditions on antiga below follow the same split.
    add("versao_2", "case when antiga then '2.00' else v end");
    add("id_3", "'CTe' || trim(chave_acesso)");
    add("cUF_5", "substr(chave_acesso, 1, 2)");
    // The state, this numeric code and the check digit are cut from the access key, so they always
    // agree with it. Positions count from 1: 1-2 the state, 36-43 the code, 44 the check digit.
    add("cCT_6", "substr(chave_acesso, 36, 8)");
    add("CFOP_7", "to_char(cfop, 'FM9999')");
    add("natOp_8", "trim(natureza_operacao)");
    add("forpag_9", quando("antiga", "to_char(forma_pagamento, 'FM9')"));
    add("mod_10", "'57'");
    add("serie_11", "trim(serie)");
    add("nCT_12", "to_char(numero_documento, 'FM999999999')");
    // The quotes inside the pattern keep the T literal. Only the newer layouts append the offset,
    // and there a null offset makes the whole value null, since || with null gives null.
    add("dhEmi_13", "to_char(data_emissao, 'YYYY-MM-DD\"T\"HH24:MI:SS') || case when antiga then '' else fuso end");
    add("tpImp_14", "to_char(coalesce(tipo_impressao, 1), 'FM9')");
    add("tpEmis_15", "to_char(coalesce(forma_emissao, 1), 'FM9')");
    add("cDV_16", "substr(chave_acesso, 44, 1)");
    add("tpAmb_17", "to_char(identificacao_ambiente_cte, 'FM9')");
    add("tpCTE_18", "to_char(tipo_cte, 'FM9')");
    // The complemented key has two places: here for layout 3.00 and chave_467 for the old layout.
    // Under 4.00 the header carries it in neither.
    add("chCTE_1414", quando("v = '3.00' and tipo_cte = 1", "chave_complementada"));
    add("procEmi_19", "'0'");
    add("verProc_20", "trim(versao_processo)");
    add("RefCTE_21", quando("antiga", "nullif(trim(chave_cte_referenciado), '')"));
    add("cMunEnv_672", "to_char(codigo_municipio_envio, 'FM9999999')");
    add("xMunEnv_673", "trim(municipio_envio)");
    add("UFEnv_674", "trim(uf_envio)");
    add("modal_25", "'01'");
    add("tpServ_26", "to_char(tipo_servico, 'FM9')");
    add("cMunIni_27", "to_char(codigo_municipio_inicio, 'FM9999999')");
    add("xMunIni_28", "trim(municipio_inicio)");
    add("UFini_29", "trim(uf_inicio)");
    add("cMunFim_30", "to_char(codigo_municipio_fim, 'FM9999999')");
    add("xMunFim_31", "trim(municipio_fim)");
    add("UFFim_32", "trim(uf_fim)");
    add("retira_33", "to_char(coalesce(retira, 1), 'FM9')");
    add("indIEToma_1406", quando(atual, "ind_ie_toma"));
    // The payer's role fills one of two fields: 0 to 3 point to a party that has its own block, so
    // 2 gives toma_36 "2" and no toma_38. Role 4 gives toma_38 "4", and only then is the o_ block
    // below filled.
    add("toma_36", "case when tomador_papel between 0 and 3 then to_char(tomador_papel, 'FM9') end");
    add("toma_38", "case when tomador_papel = 4 then '4' end");
    parte(r, "o_", {"cnpj_39", "cpf_40", "IE_41", "xNome_42", "xFant_43", "fone_44", "xlgr_46", "nro_47", "xcpl_48", "xBairro_49",
                    "cMun_50", "xMun_51", "cep_52", "uf_53", "cPais_54", "xPais_55", "Email_601"},
          "tomador_papel = 4", nomeParte("o_"));
    // Contingency data goes only when the emission form is not 1, and a null form counts as 1. The
    // offset is worked out for the contingency's own moment, since it may differ from the one at
    // the emission.
    add("dhCont_602", quando("coalesce(forma_emissao, 1) <> 1 and contingencia_data is not null",
                             "to_char(contingencia_data, 'YYYY-MM-DD\"T\"HH24:MI:SS') || case when antiga then '' else fuso_contingencia end"));
    add("xJust_603", quando("coalesce(forma_emissao, 1) <> 1", "nullif(trim(contingencia_justificativa), '')"));
    add("xObs_87", "nullif(trim(observacao), '')");
    // The issuer: the company.
    parte(r, "e_", {"cnpj_95", nullptr, "ie_96", "xNome_97", "xFant_98", nullptr, "xLgr_100", "nro_101", "xCpl_102", "xBairro_103",
                    "cMun_104", "xMun_105", "cep_106", "uf_107", nullptr, nullptr, nullptr},
          "true", nomeParte("e_"));
    // parte would put the phone before the address, but the issuer's comes after it. That is why
    // its block passes null for the phone and the field is added here.
    add("fone_110", "e_fone");
    add("CRT_1573", quando("v = '4.00'", "to_char(regime_tributario, 'FM9')"));
    parte(r, "r_", {"cnpj_112", "cpf_113", "ie_114", "xNome_115", "xFant_116", "fone_117", "xLgr_119", "nro_120", "xCpl_121",
                    "xBairro_122", "cMun_123", "xMun_124", "cep_125", "uf_126", "cPais_127", "xPais_128", "email_604"},
          "r_id is not null", nomeParte("r_"));
    parte(r, "x_", {"cnpj_165", "cpf_166", "ie_167", "xNome_168", nullptr, "fone_169", "xLgr_171", "nro_172", "xCpl_173",
                    "xBairro_174", "cMun_175", "xMun_176", "CEP_177", "UF_178", "cpais_179", "xPais_180", nullptr},
          "x_id is not null", nomeParte("x_", true));
    parte(r, "b_", {"cnpj_182", "cpf_183", "ie_184", "xNome_185", nullptr, "fone_186", "xLgr_188", "nro_189", "xCpl_190",
                    "xBairro_191", "cMun_192", "xMun_193", "CEP_194", "UF_195", "cpais_196", "xPais_197", nullptr},
          "b_id is not null", nomeParte("b_", true));
    {
        // Built apart from r so that the field put in the middle can be placed by an index counted
        // from the start of this block.
        std::vector<CampoCTe> d;
        parte(d, "d_", {"cnpj_199", "cpf_200", "ie_201", "xNome_202", nullptr, "fone_203", "xLgr_206", "nro_207", "xCpl_208",
                        "xBairro_209", "cMun_210", "xMun_211", "cep_212", "uf_213", "cPais_214", "xPais_215", "email_608"},
              "d_id is not null", nomeParte("d_"));
        // SUFRAMA after the phone.
        d.insert(d.begin() + 5, CampoCTe{"isuf_204", "case when d_id is not null then d_suframa end"});
        r.insert(r.end(), d.begin(), d.end());
    }
    // The withdrawal place (old layout, when it differs).
    parte(r, "w_", {"cnpj_217", nullptr, nullptr, "xNome_219", nullptr, nullptr, "xLgr_220", "nro_221", nullptr, "xBairro_223",
                    "cMun_224", "xMun_225", nullptr, "uf_226", nullptr, nullptr, nullptr},
          "antiga and retirada_diferente = 1 and w_id is not null", "w_nome");
    add("vTPrest_228", dinheiro("valor_prestacao_servico_total"));
    add("vRec_229", dinheiro("valor_prestacao_servico_total"));
    // One ICMS group by the CST, none in the simplified regime; exemption and benefit in 3.00/4.00.
    const auto icms = [&](const char* id, const std::string& cst, std::string e) { add(id, quando("not simples and " + cst, e)); };
    // A zero or null exemption leaves the field out. Both this and the benefit code are also null
    // in the old layout, whatever group they are used in.
    const std::string deson = quando(atual + " and icms_desonerado > 0", dinheiro("icms_desonerado"));
    const std::string benef = quando(atual, "nullif(trim(icms_codigo_beneficio), '')");
    // The conditions exclude each other, so at most one group is filled, and a CST outside them
    // fills none. They are joined with "and" after "not simples", so a condition with a bare "or"
    // would need brackets. An unknown state counts as the issuer's own, because mesma_uf defaults
    // to true.
    const std::string c00 = "icms_cst = '00'", c20 = "icms_cst = '20'", c45 = "icms_cst in ('40', '41', '45', '51')",
                      c60 = "icms_cst = '60'", c90 = "icms_cst = '90' and mesma_uf", c9o = "icms_cst = '90' and not mesma_uf";
    icms("cst_609", c00, "icms_cst");
    icms("vBC_610", c00, dinheiro("icms_base"));
    icms("pICMS_611", c00, taxa("icms_aliquota"));
    icms("vICMS_612", c00, dinheiro("icms_valor"));
    icms("cst_613", c20, "icms_cst");
    icms("pRedBC_614", c20, taxa("icms_reducao"));
    icms("vBC_615", c20, dinheiro("icms_base"));
    icms("pICMS_616", c20, taxa("icms_aliquota"));
    icms("vICMS_617", c20, dinheiro("icms_valor"));
    icms("vICMSDeson_522", c20, deson);
    icms("cBenef_523", c20, benef);
    icms("cst_618", c45, "icms_cst");
    icms("vICMSDeson_524", c45, deson);
    icms("cBenef_525", c45, benef);
    icms("cst_619", c60, "icms_cst");
    // Group 60 sends the same base, value and rate columns as the other groups, under its withheld
    // tax ids, with the rate after the value rather than before it.
    icms("vBCSTRet_620", c60, dinheiro("icms_base"));
    icms("vICMSSTRet_621", c60, dinheiro("icms_valor"));
    icms("pICMSSTRet_622", c60, taxa("icms_aliquota"));
    icms("vICMSDeson_526", c60, deson);
    icms("cBenef_527", c60, benef);
    // Group 90 in the issuer's state or another's: the same values under their own ids.
    for (const auto& [cond, ids] : {std::pair<std::string, std::array<const char*, 7>>{
                                        c90, {"cst_624", "pRedBC_625", "vBC_626", "pICMS_627", "vICMS_628", "vICMSDeson_528", "cBenef_529"}},
                                    {c9o, {"cst_630", "pRedBCOutraUF_631", "vBCOutraUF_632", "pICMSOutraUF_633", "vICMSOutraUF_634",
                                           "vICMSDeson_530", "cBenef_531"}}}) {
        // The positions in both id lists are fixed: CST, reduction, base, rate, value, exemption,
        // benefit. The loop writes the full set for the issuer's state before the set for another
        // state.
        icms(ids[0], cond, "icms_cst");
        // Group 90 leaves the reduction out unless it is above zero, while group 20 sends it even
        // when it is zero.
        icms(ids[1], cond, quando("icms_reducao > 0", taxa("icms_reducao")));
        icms(ids[2], cond, dinheiro("icms_base"));
        icms(ids[3], cond, taxa("icms_aliquota"));
        icms(ids[4], cond, dinheiro("icms_valor"));
        icms(ids[5], cond, deson);
        icms(ids[6], cond, benef);
    }
    // The counterpart of the ICMS groups: when simples is true all of them are null and this flag
    // is sent instead.
    add("indSN_635", quando("simples", "'1'"));
    add("infAdFisco_267", "nullif(trim(informacao_fisco), '')");
    // Types 0 and 3 carry the cargo, invoice and carrier registration fields; for the other types
    // these are null.
    const std::string carga = "tipo_cte in (0, 3)";
    add("vCarga_671", quando(carga, dinheiro("valor_total_carga")));
    add("proPred_271", quando(carga, "nullif(trim(produto_predominante), '')"));
    add("versaoModal_636", quando(carga, "case when antiga then '2.00' else v end"));
    add("nfat_637", quando(carga, "nullif(trim(numero_fatura), '')"));
    add("vOrig_638", quando(carga, dinheiro("valor_prestacao_servico_total")));
    // With no discount ever sent, the original value above and the net value below are the same
    // amount. The empty SQL keeps the id in its place in the list.
    add("vDesc_639", "");
    add("vLiq_640", quando(carga, dinheiro("valor_prestacao_servico_total")));
    // The substitute CT-e's data by its flags.
    const std::string sub = "tipo_cte = 3", toma = sub + " and substituto_toma_contribuinte = 1";
    add("chcte_452", quando(sub, "nullif(trim(chave_cte_substituido), '')"));
    // altera_tomador is true when another stored CT-e has the replaced key but a different payer
    // role or payer entity. When it is false nothing is sent, not a zero.
    add("indAlteraToma_1412", quando(sub + " and v = '4.00' and altera_tomador", "'1'"));
    // When the payer flag is 1, the document type picks one reference: 1 the invoice key, 2 the
    // CT-e key (not under 4.00), 3 the fields of a paper document.
    add("refNFe_454", quando(toma + " and substituto_tipo_documento = 1", "nullif(trim(substituto_chave_nfe), '')"));
    add("refCTe_463", quando(toma + " and substituto_tipo_documento = 2 and v <> '4.00'", "nullif(trim(substituto_chave_cte), '')"));
    const std::string doc = toma + " and substituto_tipo_documento = 3";
    add("cnpj_456", quando(doc, "nullif(regexp_replace(coalesce(substituto_doc_cnpj, ''), '[^0-9]', '', 'g'), '')"));
    add("mod_457", quando(doc, "nullif(trim(substituto_doc_modelo), '')"));
    add("serie_458", quando(doc, "nullif(trim(substituto_doc_serie), '')"));
    add("nro_460", quando(doc, "nullif(trim(substituto_doc_numero), '')"));
    add("valor_461", quando(doc, dinheiro("substituto_doc_valor")));
    add("dEmi_462", quando(doc, "to_char(substituto_doc_data, 'YYYY-MM-DD')"));
    // The other side of the payer flag, in the old layout only. A null flag satisfies neither = 1
    // nor <> 1, so no reference goes at all.
    add("refCTeAnu_465", quando(sub + " and antiga and substituto_toma_contribuinte <> 1", "nullif(trim(chave_cte_anulacao), '')"));
    // The annulment CT-e's data.
    const std::string anu = "tipo_cte = 2 and v <> '4.00'";
    add("chCTe_509", quando(anu, "nullif(trim(chave_cte_anulado), '')"));
    add("dEmi_510", quando(anu, "to_char(data_emissao_anulado, 'YYYY-MM-DD')"));
    // Digits only, padded to eight: "12345" becomes "00012345". An empty registration would become
    // eight zeros, which the outer nullif turns back into null. A longer one keeps its first eight
    // digits, as lpad also cuts.
    add("rntrc_305", quando(carga, "nullif(lpad(regexp_replace(coalesce(rntrc, ''), '[^0-9]', '', 'g'), 8, '0'), '00000000')"));
    add("dPrev_306", quando("antiga", "to_char(data_prevista_entrega, 'YYYY-MM-DD')"));
    add("lota_307", quando("antiga", "to_char(lotacao, 'FM9')"));
    add("CIOT_1001", quando("antiga", "nullif(trim(ciot), '')"));
    // The driver goes in its own group.
    add("xNome_354", "");
    // Both driver fields stay in the list without SQL, so readers still know the ids and the later
    // columns keep their order.
    add("cpf_355", "");
    add("chave_467", quando("antiga and tipo_cte = 1", "chave_complementada"));
    // The interstate difference, only with a destination rate above zero.
    const std::string difal = "difal_uf_fim > 0";
    // The rate tested is the number sqlTagsCTe reads from a text column. Text that is not a plain
    // number, such as "12,5", becomes null there and leaves out all eight fields of this block.
    add("vBCUFFim_676", quando(difal, dinheiro("difal_base")));
    add("pICMSUFFim_677", quando(difal, taxa("difal_uf_fim")));
    add("pICMSInter_678", quando(difal, taxa("difal_aliquota_interestadual")));
    add("pICMSInterPart_679", quando(difal, taxa("difal_percentual_partilha")));
    add("vICMSUFFim_680", quando(difal, dinheiro("difal_valor_uf_fim")));
    add("vICMSUFIni_681", quando(difal, dinheiro("difal_valor_uf_inicio")));
    add("pFCPUFFim_682", quando(difal, taxa("difal_percentual_fcp")));
    add("vFCPUFFim_683", quando(difal, dinheiro("difal_valor_fcp")));
    // The responsible technician.
    add("CNPJ_471", "nullif(regexp_replace(coalesce(cnpj_resp_tecnico, ''), '[^0-9]', '', 'g'), '')");
    add("xContato_472", "nullif(trim(contato_resp_tecnico), '')");
    add("email_473", "nullif(trim(email_resp_tecnico), '')");
    add("fone_474", "nullif(regexp_replace(coalesce(fone_resp_tecnico, ''), '[^0-9]', '', 'g'), '')");
    add("idCSRT_475", quando("envia_hash = 1", "trim(id_csrt_resp_tecnico)"));
    // The hash is worked out by the caller and bound as a parameter, which must be bound even when
    // the company sends none because the query always names it. The cast gives the parameter a
    // type, and an empty text becomes null.
    add("hashCSRT_476", quando("envia_hash = 1", "nullif(:hashCSRT::text, '')"));
    return r;
}

// The local static is built on the first call, once even with several threads, and lives until the
// program ends, so the returned reference stays valid.
const std::vector<CampoCTe>& camposCTe() {
    static const std::vector<CampoCTe> c = montarCamposCTe();
    return c;
}

// A party's derived columns (prefix p, entity alias a, its town alias m).
std::string colunasParte(const std::string& p, const std::string& a, const std::string& m) {
    // The document without its punctuation. Its length decides the field first: 14 digits make a
    // CNPJ and 11 a CPF. The entity type then settles shorter numbers that lost leading zeros, so
    // type 'F' with "123456789" gives the CPF "00123456789".
    const std::string doc = "regexp_replace(coalesce(" + a + ".cpf_cnpj, ''), '[^0-9]', '', 'g')";
    // The text ends with a comma, so more columns must follow it in the select. "ISENTO" is kept
    // as a word because the payer's indicator compares against it. A town code of more than seven
    // digits becomes null, since the pattern would turn it into # signs.
    return a + ".id_entidade as " + p + "id, trim(" + a + ".nome) as " + p + "nome, nullif(trim(" + a + ".fantasia), '') as " + p +
           "fantasia,\n"
           "  case when length(" + doc + ") = 14 or (" + a + ".tipo_entidade = 'J' and " + doc + " <> '') then lpad(" + doc +
           ", 14, '0') end as " + p + "cnpj,\n"
           "  case when length(" + doc + ") = 11 or (" + a + ".tipo_entidade = 'F' and length(" + doc + ") between 1 and 10) then lpad(" +
           doc + ", 11, '0') end as " + p + "cpf,\n"
           "  case when upper(trim(" + a + ".inscricao_estadual)) = 'ISENTO' then 'ISENTO' else nullif(regexp_replace(coalesce(" + a +
           ".inscricao_estadual, ''), '[^0-9]', '', 'g'), '') end as " + p + "ie,\n"
           "  nullif(regexp_replace(coalesce(" + a + ".telefone, ''), '[^0-9]', '', 'g'), '') as " + p + "fone,\n"
           "  nullif(trim(" + a + ".endereco), '') as " + p + "lgr, coalesce(nullif(trim(" + a + ".numero), ''), 'SN') as " + p + "nro,\n"
           "  nullif(trim(" + a + ".complemento), '') as " + p + "cpl, nullif(trim(" + a + ".bairro), '') as " + p + "bairro,\n"
           "  case when " + m + ".codigo_cidade < 10000000 then to_char(" + m + ".codigo_cidade, 'FM9999999') end as " + p + "cmun,\n"
           "  coalesce(trim(" + m + ".nome), nullif(trim(" + a + ".cidade), '')) as " + p + "xmun,\n"
           "  nullif(regexp_replace(coalesce(" + a + ".cep, ''), '[^0-9]', '', 'g'), '') as " + p + "cep, upper(trim(" + a +
           ".uf)) as " + p + "uf,\n"
           "  nullif(trim(" + a + ".e_mail), '') as " + p + "email, nullif(trim(" + a + ".inscricao_suframa), '') as " + p + "suframa,\n"
           "  coalesce(" + a + ".nao_contribuinte_icms, 0) as " + p + "naocontrib,\n";
}

// A left join keeps the CT-e's row when the party or its town is missing; the party's columns are
// then null, except those with a default such as 'SN'. The aliases must be the ones given to
// colunasParte.
std::string juncaoParte(const std::string& a, const std::string& m, const std::string& coluna) {
    return "  left join orbek_ven.entidade " + a + " on " + a + ".id_entidade = c." + coluna + "\n  left join orbek_fin.cidade " + m +
           " on " + m + ".codigo_cidade = " + a + ".codigo_cidade\n";
}

} // namespace

std::string sqlTagsCTe() {
    // The first expression, c, gathers the CT-e with the flags the fields test. The flags are
    // coalesced because a null one would make both "simples" and "not simples" fail. The difal
    // rate is cast only after the pattern matches, so odd text gives null instead of failing the
    // query.
    std::string s =
        "with c as (\n"
        "select c.*, trim(coalesce(c.versao_modal, '')) as v,\n"
        "  trim(coalesce(c.versao_modal, '')) not in ('3.00', '4.00') as antiga,\n"
        "  coalesce(emp.icms_simples_nacional, 0) = 1 as simples, coalesce(emp.regime_tributario, 3) as regime_tributario,\n"
        "  coalesce(p.envia_hash_resp_tecnico, 0) as envia_hash, p.id_csrt_resp_tecnico, p.versao_processo,\n"
        "  p.cnpj_resp_tecnico, p.contato_resp_tecnico, p.email_resp_tecnico, p.fone_resp_tecnico,\n"
        "  vp.identificacao_ambiente_cte, coalesce(vp.identificacao_ambiente_cte, 1) = 2 as homologacao,\n"
        // The offsets of the issuer's own time zone at the emission and the contingency.
        "  orbek_nfe.deslocamento_fuso(c.data_emissao, orbek_nfe.zona_horaria_empresa(c.codigo_empresa)) as fuso,\n"
        "  orbek_nfe.deslocamento_fuso(c.contingencia_data, orbek_nfe.zona_horaria_empresa(c.codigo_empresa)) as fuso_contingencia,\n"
        "  coalesce(upper(trim(c.uf_inicio)) = upper(trim(emp.uf)), true) as mesma_uf,\n"
        "  case when trim(c.difal_aliquota_uf_fim) ~ '^[0-9]+([.][0-9]+)?$' then trim(c.difal_aliquota_uf_fim)::numeric end as difal_uf_fim,\n"
        "  (select trim(k.chave_complementada) from orbek_fis.cte_complemento k where k.id_cte = c.id_cte\n"
        "    order by k.id_cte_complemento limit 1) as chave_complementada,\n"
        "  exists (select 1 from orbek_fis.cte s where trim(s.chave_acesso) = trim(c.chave_cte_substituido) and s.id_cte <> c.id_cte\n"
        "           and (s.tomador_papel is distinct from c.tomador_papel or s.id_entidade_tomador is distinct from c.id_entidade_tomador))\n"
        "    as altera_tomador,\n"
        "  emp.cgc as emp_doc,\n";
    // The six parties share one set of derived columns. The issuer comes from the company table,
    // so its columns are written out below under the same names, with nulls where it has no value,
    // and must cover every e_ column the fields use.
    s += colunasParte("o_", "eo", "mo") + colunasParte("r_", "er", "mr") + colunasParte("x_", "ex", "mx") +
         colunasParte("b_", "eb", "mb") + colunasParte("d_", "ed", "md") + colunasParte("w_", "ew", "mw");
    // The issuer's own columns.
    s += "  1 as e_id, trim(emp.razao_social) as e_nome, nullif(trim(emp.nome_fantasia), '') as e_fantasia,\n"
         "  nullif(regexp_replace(coalesce(emp.cgc, ''), '[^0-9]', '', 'g'), '') as e_cnpj, null::text as e_cpf,\n"
         "  case when upper(trim(emp.inscricao_estadual)) = 'ISENTO' then 'ISENTO' else nullif(regexp_replace(coalesce(emp.inscricao_estadual, ''), '[^0-9]', '', 'g'), '') end as e_ie,\n"
         "  nullif(regexp_replace(coalesce(emp.telefone, ''), '[^0-9]', '', 'g'), '') as e_fone,\n"
         "  nullif(trim(emp.endereco), '') as e_lgr, coalesce(nullif(trim(emp.numero), ''), 'SN') as e_nro, null::text as e_cpl,\n"
         "  nullif(trim(emp.bairro), '') as e_bairro,\n"
         "  case when me.codigo_cidade < 10000000 then to_char(me.codigo_cidade, 'FM9999999') end as e_cmun,\n"
         "  coalesce(trim(me.nome), nullif(trim(emp.municipio), '')) as e_xmun,\n"
         "  nullif(regexp_replace(coalesce(emp.cep, ''), '[^0-9]', '', 'g'), '') as e_cep, upper(trim(emp.uf)) as e_uf,\n"
         "  null::text as e_email\n"
         "  from orbek_fis.cte c\n"
         "  left join orbek_ven.parametros vp on vp.codigo_empresa = c.codigo_empresa\n"
         "  left join orbek_fis.empresa emp on emp.codigo_empresa = c.codigo_empresa\n"
         "  left join orbek_fin.cidade me on me.codigo_cidade = emp.codigo_cidade\n"
         "  left join orbek_nfe.parametros p on p.codigo_empresa = c.codigo_empresa\n";
    // Each alias pair here matches one in the column list above, and the last argument says which
    // entity of the CT-e it stands for. Changing a pair on one side only breaks the query or mixes
    // up parties.
    s += juncaoParte("eo", "mo", "id_entidade_tomador") + juncaoParte("er", "mr", "id_entidade_remetente") +
         juncaoParte("ex", "mx", "id_entidade_expedidor") + juncaoParte("eb", "mb", "id_entidade_recebedor") +
         juncaoParte("ed", "md", "id_entidade_destinatario") + juncaoParte("ew", "mw", "id_entidade_retirada");
    // The second expression, t, picks the id, registration and non-contributor mark of the payer's
    // role in an inner select, then ranks them. With role 0 and an "ISENTO" sender the indicator
    // is '2', but a non-contributor mark wins and gives '9'. With no party found it is null.
    s += " where c.id_cte = :id_cte::double precision),\n"
         // The payer's indicator: the party of the payer's role.
         "t as (select c.*, case when tp_naocontrib = 1 then '9' when tp_ie = 'ISENTO' then '2' when tp_id is not null then '1' end as ind_ie_toma\n"
         "  from (select c.*,\n"
         "    case tomador_papel when 0 then r_id when 1 then x_id when 2 then b_id when 3 then d_id when 4 then o_id end as tp_id,\n"
         "    case tomador_papel when 0 then r_ie when 1 then x_ie when 2 then b_ie when 3 then d_ie when 4 then o_ie end as tp_ie,\n"
         "    case tomador_papel when 0 then r_naocontrib when 1 then x_naocontrib when 2 then b_naocontrib when 3 then d_naocontrib\n"
         "         when 4 then o_naocontrib end as tp_naocontrib from c) c)\n"
         "select ";
    // The quotes keep the case of ids such as "cUF_5", which PostgreSQL would otherwise fold to
    // lower case. A field without SQL still takes a column, a typed null, so positions match the
    // id list.
    for (const CampoCTe& f : camposCTe()) s += (f.sql.empty() ? std::string("null::text") : f.sql) + " as \"" + f.id + "\",\n  ";
    // The key closes the list, which lets every field above end with a comma, and it is the one
    // column that is not a header field.
    s += "id_cte\n  from t\n";
    return s;
}

const std::vector<std::string>& camposCabecalhoCTe() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> r;
        // Copies every id, including those that are never sent, so this list has one entry for
        // each query column before the key.
        for (const CampoCTe& f : camposCTe()) r.push_back(f.id);
        return r;
    }();
    return ids;
}

} // namespace orbek
