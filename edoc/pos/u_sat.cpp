/*
 * Reads what a SAT coupon needs from the database and turns query rows into "name=value" tag
 * lines. abreCupom and abreTerminal fill a CupomSAT with the settings of a coupon or a terminal,
 * or return nothing when there is no row. abreTags opens the item, header and receipt queries
 * through a tag source: the one set as default when it exists, else the form's own database
 * source. The items go first because the header's tax total is summed from them. GerarTags then
 * writes the current row of a tag query, taking the tag names from the column aliases, so renaming
 * or reordering a select changes the output. The program shares one form, reached through F_SAT,
 * CriaF_SAT and LiberaF_SAT.
 */
#include "edoc/pos/u_sat.h"

#include "edoc/pos/nfce_campos.h"

#include "frame/rotinas.h"
#include "frame/u_orbek_clausula_in.h"

#include <QString>

#include <memory>
#include <stdexcept>

namespace orbek {

namespace {

// Returned by reference so that setFonteTagsPadrao can assign the static pointer itself. Null
// means no replacement source, and abreTags then falls back to the form's own.
FonteTagsSAT*& fontePadrao() {
    static FonteTagsSAT* f = nullptr;
    return f;
}

// Owner of the shared form, empty until CriaF_SAT. A form not released through LiberaF_SAT is
// destroyed with the other statics at program exit.
std::unique_ptr<TF_SAT>& instancia() {
    static std::unique_ptr<TF_SAT> f;
    return f;
}

// Null becomes an empty string, so the readers of CupomSAT cannot tell a null column from an empty
// one.
std::string campoSAT(const db::DataSet& q, const char* nome) {
    const db::Field& f = q.FieldByName(nome);
    return f.isNull() ? std::string() : f.asString();
}

// The coupon with its terminal, the company's settings, the customer and the rural property, each
// address through the postal-code and city tables (aliases c, pdv, p, pe, e, cl, cep_cl, cid_cl,
// pr, cep_pr, cid_pr).
void juncoesCupomSAT(db::Query& q) {
    // Only appends, so it must come after the select list and before the where clause. Both
    // sqlCupomSAT and abreCabecalho name these aliases in their selects; renaming one here breaks
    // both. The left joins keep the coupon's row when the customer, the property or a setting is
    // missing, and the columns of the missing table come as null.
    q.SQL().Add("  from orbek_pdv.cupom c");
    q.SQL().Add("  left join orbek_pdv.pdv pdv on pdv.sequencial_pdv = c.sequencial_pdv");
    q.SQL().Add("  left join orbek_pdv.parametros p on p.codigo_empresa = c.codigo_empresa");
    q.SQL().Add("  left join orbek_pdv.parametro_empresa pe on pe.codigo_empresa = c.codigo_empresa");
    q.SQL().Add("  left join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa");
    q.SQL().Add("  left join orbek_fin.cliente cl on cl.codigo_cliente = c.codigo_cliente");
    q.SQL().Add("  left join orbek_fin.cep cep_cl on cep_cl.cep = cl.cep");
    q.SQL().Add("  left join orbek_fin.cidade cid_cl on cid_cl.codigo_cidade = cep_cl.codigo_cidade");
    q.SQL().Add("  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural");
    q.SQL().Add("  left join orbek_fin.cep cep_pr on cep_pr.cep = pr.cep");
    q.SQL().Add("  left join orbek_fin.cidade cid_pr on cid_pr.codigo_cidade = cep_pr.codigo_cidade");
}

// The coupon's SAT settings and its customer's address: from the coupon's rural property when it
// has one, else from the customer, both through the postal-code and city tables. The password
// only through the definer function.
void sqlCupomSAT(db::Query& q) {
    q.SQL().Clear();
    q.SQL().Add("select c.sequencial_pdv, c.codigo_empresa, c.numero_cupom, c.chave_acesso, c.situacao, c.criacao_user,");
    q.SQL().Add("       c.tipo_emissao_nfce, pdv.nfce_impressora, p.sat_delimitador, pdv.sat_serie, pdv.sat_porta,");
    q.SQL().Add("       pdv.sat_ip, p.cnpj_software_house, pe.sat_versao, pe.sat_id_modelo_documento, pdv.sat_sign_ac,");
    q.SQL().Add("       pdv.forma_impressao,");
    // Null, blank and eleven zeros all mean that no customer was informed. A c.cpf of three blanks
    // is trimmed to '', turned into null, then into the zeros, and gives 0; any other text gives
    // 1.
    q.SQL().Add("       case when coalesce(nullif(trim(c.cpf), ''), '00000000000') = '00000000000' then 0 else 1 end");
    q.SQL().Add("         as informado_cliente,");
    q.SQL().Add("       case when pr.id_propriedade_rural is not null then pr.endereco else cl.endereco end as cli_end,");
    // The customer's own district wins over the one of the postal code, which only fills a blank.
    // A rural property takes its district from the postal code alone.
    q.SQL().Add("       case when pr.id_propriedade_rural is not null then cep_pr.bairro");
    q.SQL().Add("            else coalesce(nullif(trim(cl.bairro), ''), cep_cl.bairro) end as cli_bairro,");
    q.SQL().Add("       initcap(case when pr.id_propriedade_rural is not null then cid_pr.nome else cid_cl.nome end) as cli_muni,");
    q.SQL().Add("       case when pr.id_propriedade_rural is not null then cid_pr.uf else cid_cl.uf end as cli_uf,");
    q.SQL().Add("       coalesce(nullif(orbek.so_numero(p.sat_cnpj), ''), orbek.so_numero(e.cgc)) as sat_cnpj,");
    q.SQL().Add("       p.sat_grupo, p.sat_usuario, orbek_pdv.senha_sat_pdv(c.codigo_empresa) as sat_senha");
    juncoesCupomSAT(q);
    q.SQL().Add(" where c.id_cupom = :ID_CUPOM");
}

// Completo must be false for a row of abreTerminal, whose select has no coupon or customer
// columns. The fields read before the early return have to be present in both selects, so a new
// one there must be added to sqlCupomSAT and to abreTerminal.
CupomSAT lidoCupomSAT(const db::DataSet& q, bool Completo) {
    CupomSAT c;
    c.sequencial_pdv = q.FieldByName("SEQUENCIAL_PDV").asFloat();
    c.nfce_impressora = campoSAT(q, "NFCE_IMPRESSORA");
    c.sat_serie = campoSAT(q, "SAT_SERIE");
    c.sat_porta = campoSAT(q, "SAT_PORTA");
    c.sat_ip = campoSAT(q, "SAT_IP");
    c.forma_impressao = campoSAT(q, "FORMA_IMPRESSAO");
    c.codigo_empresa = q.FieldByName("CODIGO_EMPRESA").asFloat();
    c.sat_delimitador = campoSAT(q, "SAT_DELIMITADOR");
    c.sat_cnpj = campoSAT(q, "SAT_CNPJ");
    c.sat_grupo = campoSAT(q, "SAT_GRUPO");
    c.sat_usuario = campoSAT(q, "SAT_USUARIO");
    c.sat_senha = campoSAT(q, "SAT_SENHA");
    if (!Completo) return c;
    // A null number stays empty instead of becoming "0". The cast drops the fraction before the
    // text is made: 1234.0 gives "1234", where to_string of the double would give "1234.000000".
    c.numero_cupom = q.FieldByName("NUMERO_CUPOM").isNull()
                         ? std::string()
                         : std::to_string(static_cast<long long>(q.FieldByName("NUMERO_CUPOM").asFloat()));
    c.chave_acesso = campoSAT(q, "CHAVE_ACESSO");
    c.situacao = campoSAT(q, "SITUACAO");
    c.criacao_user = campoSAT(q, "CRIACAO_USER");
    c.tipo_emissao_nfce = static_cast<int>(q.FieldByName("TIPO_EMISSAO_NFCE").asFloat());
    c.cnpj_software_house = campoSAT(q, "CNPJ_SOFTWARE_HOUSE");
    c.sat_versao = campoSAT(q, "SAT_VERSAO");
    c.sat_id_modelo_documento = campoSAT(q, "SAT_ID_MODELO_DOCUMENTO");
    c.sat_sign_ac = campoSAT(q, "SAT_SIGN_AC");
    c.informado_cliente = static_cast<int>(q.FieldByName("INFORMADO_CLIENTE").asFloat());
    c.cli_end = campoSAT(q, "CLI_END");
    c.cli_bairro = campoSAT(q, "CLI_BAIRRO");
    c.cli_muni = campoSAT(q, "CLI_MUNI");
    c.cli_uf = campoSAT(q, "CLI_UF");
    return c;
}

} // namespace

// ---- The database's tag rows ----

void FonteTagsSAT::abreCabecalho(db::Query& q, double IdCupom, double TributosAproximados) {
    // Each quoted alias below is a tag name as GerarTags writes it, and the quotes keep its upper
    // and lower case. The select's order is the order of the tags.
    q.Close();
    q.SQL().Clear();
    // The environment of the company's point-of-sale parameters: 2 writes the SAT layout's test
    // issuer and software house.
    q.SQL().Add("select trim(pe.sat_versao) as \"versaoDadosEnt_A03\",");
    q.SQL().Add("       case when pe.identificacao_ambiente_nfce = 2 then '22222222222222' else p.cnpj_software_house end");
    q.SQL().Add("         as \"CNPJ_B11\",");
    q.SQL().Add("       trim(pdv.sat_sign_ac) as \"signAC_B12\",");
    // lpad cuts a text longer than the length asked for, hence the greatest: terminal 7 gives
    // '007' and terminal 1234 stays '1234', where a fixed length of 3 would leave '123'.
    q.SQL().Add("       lpad(to_char(c.sequencial_pdv, 'FM999999999999990'),");
    q.SQL().Add("            greatest(3, length(to_char(c.sequencial_pdv, 'FM999999999999990'))), '0') as \"numeroCaixa_B14\",");
    q.SQL().Add("       case when pe.identificacao_ambiente_nfce = 2 then '11111111111111'");
    q.SQL().Add("            else lpad(orbek.so_numero(e.cgc), 14, '0') end as \"CNPJ_C02\",");
    q.SQL().Add("       case when pe.identificacao_ambiente_nfce = 2 then '111111111111'");
    q.SQL().Add("            else coalesce(nullif(orbek.so_numero(e.inscricao_estadual), ''), ' ') end as \"IE_C12\",");
    // A blank is not the same as null here: GerarTags skips a null column but still writes a line
    // for a blank one. The ' ' values therefore keep their tags present.
    q.SQL().Add("       ' ' as \"IM_C13\", ' ' as \"cRegTribISSQN_C15\", 'N' as \"indRatISSQN_C16\",");
    // The property's number comes first, and only when the coupon has something in c.cpf. Without
    // it, c.cpf itself decides: 14 characters go to CNPJ_E02, fewer go to CPF_E03, and eleven
    // zeros go to neither. A customer whose uf is 'EX' gets neither number by this second path.
    // The final ' ' keeps CNPJ_E02 written even when CPF_E03 carries the document.
    q.SQL().Add("       case when nullif(orbek.so_numero(pr.cnpj_propriedade), '') is not null then");
    q.SQL().Add("              case when c.cpf is null then null else orbek.so_numero(pr.cnpj_propriedade) end");
    q.SQL().Add("            when length(c.cpf) = 14 and coalesce(cl.uf, '') <> 'EX' then c.cpf");
    q.SQL().Add("            else ' ' end as \"CNPJ_E02\",");
    q.SQL().Add("       case when nullif(orbek.so_numero(pr.cnpj_propriedade), '') is not null then null");
    q.SQL().Add("            when length(c.cpf) < 14 and c.cpf <> '00000000000' and coalesce(cl.uf, '') <> 'EX' then c.cpf");
    q.SQL().Add("       end as \"CPF_E03\",");
    q.SQL().Add("       cl.razao_social as \"XNOME_E04\",");
    // For an anonymous coupon each address column is null, so GerarTags leaves the whole address
    // out, including the 'S/N' that otherwise stands in for a blank number.
    q.SQL().Add("       case when not x.anonimo then trim(case when x.rural then pr.endereco else cl.endereco end) end");
    q.SQL().Add("         as \"xLgr_G02\",");
    q.SQL().Add("       case when not x.anonimo then");
    q.SQL().Add("         coalesce(nullif(trim(case when x.rural then pr.numero else cl.numero end), ''), 'S/N') end as \"nro_G03\",");
    q.SQL().Add("       null::varchar as \"xCpl_G04\",");
    q.SQL().Add("       case when not x.anonimo then");
    q.SQL().Add("         case when x.rural then cep_pr.bairro else coalesce(nullif(trim(cl.bairro), ''), cep_cl.bairro) end");
    q.SQL().Add("       end as \"xBairro_G05\",");
    q.SQL().Add("       case when not x.anonimo then initcap(case when x.rural then cid_pr.nome else cid_cl.nome end) end");
    q.SQL().Add("         as \"xMun_G06\",");
    q.SQL().Add("       case when not x.anonimo then case when x.rural then cid_pr.uf else cid_cl.uf end end as \"UF_G07\",");
    // The cast is needed because round with a number of places exists for numeric, not for double
    // precision. The 0 before the point in the mask keeps the leading zero: 0.5 gives '0.50', not
    // '.50'.
    q.SQL().Add("       to_char(round(cast(:TRIBUTOS as numeric), 2), 'FM999999999990.00') as \"vCFeLei12741_W22\",");
    q.SQL().Add("       null::varchar as \"FIM\"");
    juncoesCupomSAT(q);
    // Works out the two flags once per row, since a select list cannot use its own aliases. It has
    // to follow the joins because it reads c and pr. The anonymous test is the reverse of
    // informado_cliente in sqlCupomSAT; change both together.
    q.SQL().Add("  cross join lateral (select coalesce(nullif(trim(c.cpf), ''), '00000000000') = '00000000000' as anonimo,");
    q.SQL().Add("                             pr.id_propriedade_rural is not null as rural) x");
    q.SQL().Add(" where c.id_cupom = :P_ID_CUPOM");
    q.ParamByName("P_ID_CUPOM").setValue(db::Value(IdCupom));
    q.ParamByName("TRIBUTOS").setValue(db::Value(TributosAproximados));
    q.Open();
}

// Gives one row per coupon item, with a tag per column. The ICMS code decides which ICMS tags are
// filled, and the PIS and COFINS codes do the same for theirs; a tag that does not apply is null
// and so is not written.
void FonteTagsSAT::abreItens(db::Query& q, double IdCupom) {
    q.Close();
    q.SQL().Clear();
    // The stored ICMS code: origin digit and CST for the normal regime's codes, the CSOSN itself for
    // the simple regime's.
    const std::string normais =
        "('000','010','020','030','040','041','050','051','060','070','090','100','110','120','130','140','141','150',"
        "'151','160','170','190','200','210','220','230','240','241','250','251','260','270','290')";
    // Shares no code with the list above, so an item never gets both CST_N07 and CSOSN_N10.
    const std::string csosn = "('101','102','201','202','500','900')";
    // Codes whose rate is written in pICMS_N08: part of the normal regime's list, plus '900' of
    // the simple regime. An item with '040' or '500', for example, gets no rate tag.
    const std::string carregam =
        "('000','010','020','051','070','090','100','110','120','151','170','190','200','210','220','251','270','290','900')";
    // The result is placed as a condition inside "case when". Using the same condition for base
    // and rate makes the two tags appear or disappear together.
    const auto baseDe = [](const std::string& Coluna) { return sqlBaseContribuicao(Coluna); };
    // Numbers the items from 1 without gaps, whatever the stored sequence: 1, 2, 5 become 1, 2, 3.
    // The order here must stay the same as the final order by, or the rows would come out of
    // number.
    q.SQL().Add("select row_number() over (order by i.sequencial_ins) as \"nItem_H02\",");
    q.SQL().Add("       trim(pr.codigo_produto) as \"cProd_I02\", null::varchar as \"cEAN_I03\",");
    q.SQL().Add("       left(trim(pr.descricao), 120) as \"xProd_I04\",");
    // '99' is kept as it is; other codes get their leading zeros back, so '1012100' becomes
    // '01012100'. The nullif stops an empty code from being padded into '00000000': it becomes
    // null and the tag is left out.
    q.SQL().Add("       case when trim(cf.codigo_ncm) = '99' then '99'");
    q.SQL().Add("            else lpad(nullif(orbek.so_numero(cf.codigo_ncm), ''), 8, '0') end as \"NCM_I05\",");
    q.SQL().Add("       lpad(nullif(orbek.so_numero(i.cest), ''), 7, '0') as \"CEST_I05C\",");
    q.SQL().Add("       i.codigo_cfop as \"CFOP_I06\",");
    q.SQL().Add("       coalesce(nullif(trim(i.unidade), ''), cf.unidade_tributavel) as \"uCom_I07\",");
    q.SQL().Add("       to_char(round(i.quantidade::numeric, 4), 'FM99999999990.0000') as \"qCom_I08\",");
    q.SQL().Add("       orbek_pdv.format_valor_nfce(i.valor_unitario::numeric) as \"vUnCom_I09\", 'A' as \"indRegra_I11\",");
    q.SQL().Add("       case when i.valor_desconto + i.valor_desconto_venda > 0 then");
    q.SQL().Add("         orbek_pdv.format_valor_nfce(i.valor_desconto::numeric + i.valor_desconto_venda::numeric) end as \"vDesc_I12\",");
    q.SQL().Add("       case when i.valor_acrescimo + i.valor_acrescimo_venda > 0 then");
    q.SQL().Add("         orbek_pdv.format_valor_nfce(i.valor_acrescimo::numeric + i.valor_acrescimo_venda::numeric) end as \"vOutro_I13\",");
    // The approximate tax is used when it is above zero, otherwise the item's valor_tributos.
    // abreTags finds this column by its alias to add up the header's total.
    q.SQL().Add("       orbek_pdv.format_valor_nfce((case when i.valor_tributos_aproximados > 0 then i.valor_tributos_aproximados");
    q.SQL().Add("                                         else i.valor_tributos end)::numeric) as \"VITEM12741_M02\",");
    // The origin comes from origem_mercadoria, not from the first digit of the stored code, and
    // '9' is written as '0'. A code in neither list leaves the tag out.
    q.SQL().Add("       case when i.icms_cst in " + normais + " or i.icms_cst in " + csosn);
    q.SQL().Add("            then case when i.origem_mercadoria = '9' then '0' else i.origem_mercadoria end end as \"Orig_N06\",");
    // Takes the last two of the three digits: '041' gives '41' and '260' gives '60'.
    q.SQL().Add("       case when i.icms_cst in " + normais + " then substr(i.icms_cst, 2, 2) end as \"CST_N07\",");
    q.SQL().Add("       case when i.icms_cst in " + carregam + " then orbek_pdv.format_valor_nfce(i.aliquota_icms::numeric) end");
    q.SQL().Add("         as \"pICMS_N08\",");
    q.SQL().Add("       case when i.icms_cst in " + csosn + " then i.icms_cst end as \"CSOSN_N10\",");
    q.SQL().Add("       i.pis_cst as \"CST_Q07\",");
    q.SQL().Add("       case when " + baseDe("i.pis_cst") + " then orbek_pdv.format_valor_nfce(i.base_pis::numeric) end as \"vBC_Q08\",");
    // The stored rate is a percentage and the tag is a fraction: 1.65 gives '0.0165'. Four places
    // are kept because two would turn it into 0.02.
    q.SQL().Add("       case when " + baseDe("i.pis_cst") + " then to_char(round(i.aliquota_pis::numeric / 100, 4), 'FM990.0000') end");
    q.SQL().Add("         as \"pPIS_Q09\",");
    q.SQL().Add("       case when i.pis_cst = '03' then coalesce(i.quantidade_base_pis, 0)::numeric::text end as \"qBCProd_Q11\",");
    q.SQL().Add("       case when i.pis_cst = '03' then orbek_pdv.format_valor_nfce(i.valor_pis::numeric) end as \"vAliqProd_Q12\",");
    q.SQL().Add("       i.cofins_cst as \"CST_S07\",");
    q.SQL().Add("       case when " + baseDe("i.cofins_cst") + " then orbek_pdv.format_valor_nfce(i.base_cofins::numeric) end");
    q.SQL().Add("         as \"vBC_S08\",");
    q.SQL().Add("       case when " + baseDe("i.cofins_cst") + " then to_char(round(i.aliquota_cofins::numeric / 100, 4),");
    q.SQL().Add("         'FM990.0000') end as \"pCOFINS_S09\",");
    q.SQL().Add("       case when i.cofins_cst = '03' then orbek_pdv.format_valor_nfce(coalesce(i.quantidade_base_cofins, 0)::numeric)");
    q.SQL().Add("         end as \"qBCProd_S11\",");
    q.SQL().Add("       case when i.cofins_cst = '03' then orbek_pdv.format_valor_nfce(i.valor_cofins::numeric) end");
    q.SQL().Add("         as \"vAliqProd_S12\",");
    // These columns are null for each item, so GerarTags writes none of them.
    q.SQL().Add("       null::varchar as \"vDeducISSQN_U02\", null::varchar as \"vAliq_U04\", null::varchar as \"cMunFG_U06\",");
    q.SQL().Add("       null::varchar as \"cListServ_U07\", null::varchar as \"cServTribMun_U08\", null::varchar as \"cNatOp_U09\",");
    q.SQL().Add("       null::varchar as \"indIncFisc_U10\", null::varchar as \"infAdProd_V01\", null::varchar as \"FIM\"");
    q.SQL().Add("  from orbek_pdv.cupom_item i");
    q.SQL().Add("  join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto");
    // A left join, so a product without a fiscal classification still yields its item, with a null
    // NCM.
    q.SQL().Add("  left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = pr.id_classificacao_fiscal");
    q.SQL().Add(" where i.id_cupom = :P_ID_CUPOM");
    q.SQL().Add(" order by i.sequencial_ins");
    q.ParamByName("P_ID_CUPOM").setValue(db::Value(IdCupom));
    q.Open();
}

// Joins three sets of receipts into one list of tags. Form '01' is kept out of the first two sets
// because the third gathers it into a single row.
void FonteTagsSAT::abreRecebimentos(db::Query& q, double IdCupom) {
    q.Close();
    q.SQL().Clear();
    // Card receipts approved at the card terminal and not cancelled there, then the receipts typed
    // by hand, then the cash typed by hand in one part that carries the change once.
    q.SQL().Add("select r.\"cMP_WA03\", r.\"vMP_WA04\", r.\"cAdmC_WA05\", r.\"FIM\" from (");
    // conjunto and ordem serve only to sort the union. The outer select leaves them out, otherwise
    // GerarTags would write them as tags.
    q.SQL().Add("  select 1 as conjunto, cr.sequencial_recebimento as ordem, fp.codigo_sefaz as \"cMP_WA03\",");
    q.SQL().Add("         to_char(round(cr.valor::numeric, 2), 'FM999999999990.00') as \"vMP_WA04\",");
    q.SQL().Add("         null::varchar as \"cAdmC_WA05\", null::varchar as \"FIM\"");
    q.SQL().Add("    from orbek_pdv.cupom_recebimento cr");
    q.SQL().Add("    join orbek_pdv.forma_pagamento fp on fp.codigo_forma_pagamento = cr.codigo_forma_pagamento");
    q.SQL().Add("   where cr.id_cupom = :P_ID_CUPOM and cr.origem = 'T' and fp.codigo_sefaz <> '01'");
    // Using exists rather than a join keeps one row per receipt even with several 'CRT'
    // operations. A single 'CNC' operation is enough to drop the receipt, whatever 'CRT' rows it
    // has.
    q.SQL().Add("     and exists (select 1 from orbek_pdv.operacao_tef t");
    q.SQL().Add("                  where t.sequencial_recebimento = cr.sequencial_recebimento and t.tipo_operacao = 'CRT')");
    q.SQL().Add("     and not exists (select 1 from orbek_pdv.operacao_tef t");
    q.SQL().Add("                      where t.sequencial_recebimento = cr.sequencial_recebimento and t.tipo_operacao = 'CNC')");
    q.SQL().Add("  union all");
    q.SQL().Add("  select 2, cr.sequencial_recebimento, fp.codigo_sefaz,");
    q.SQL().Add("         to_char(round(cr.valor::numeric, 2), 'FM999999999990.00'), null, null");
    q.SQL().Add("    from orbek_pdv.cupom_recebimento cr");
    q.SQL().Add("    join orbek_pdv.forma_pagamento fp on fp.codigo_forma_pagamento = cr.codigo_forma_pagamento");
    // A receipt with a null origin counts as typed by hand.
    q.SQL().Add("   where cr.id_cupom = :P_ID_CUPOM and coalesce(cr.origem, 'M') = 'M' and fp.codigo_sefaz <> '01'");
    q.SQL().Add("  union all");
    q.SQL().Add("  select 3, min(cr.sequencial_recebimento), '01',");
    // The join repeats the coupon's change on each cash receipt, so max takes it once where sum
    // would multiply it. Receipts of 50.00 and 20.00 with a change of 5.00 give '75.00', not
    // '80.00'.
    q.SQL().Add("         to_char(round((sum(cr.valor) + coalesce(max(c.valor_troco), 0))::numeric, 2), 'FM999999999990.00'),");
    q.SQL().Add("         null, null");
    q.SQL().Add("    from orbek_pdv.cupom_recebimento cr");
    q.SQL().Add("    join orbek_pdv.forma_pagamento fp on fp.codigo_forma_pagamento = cr.codigo_forma_pagamento");
    q.SQL().Add("    join orbek_pdv.cupom c on c.id_cupom = cr.id_cupom");
    q.SQL().Add("   where cr.id_cupom = :P_ID_CUPOM and coalesce(cr.origem, 'M') = 'M' and fp.codigo_sefaz = '01'");
    // An aggregate without group by returns a row even when nothing matched. Without this test a
    // coupon with no cash would still get a cMP_WA03 of '01'.
    q.SQL().Add("  having count(*) > 0");
    q.SQL().Add(") r order by r.conjunto, r.ordem");
    q.ParamByName("P_ID_CUPOM").setValue(db::Value(IdCupom));
    q.Open();
}

// ---- The form ----

TF_SAT::TF_SAT() : fonte_(fontePadrao()) {}

// Has to be called before CriaF_SAT, because the form takes the default in its constructor. The
// pointer is not deleted here: the caller keeps the source alive while a form may use it. Null
// goes back to the database source.
void TF_SAT::setFonteTagsPadrao(FonteTagsSAT* Fonte) { fontePadrao() = Fonte; }
TF_SAT::~TF_SAT() { fecha(); }

// Each kind of connection has its own query, so opening a coupon on one does not close the coupon
// open on the other. tcDBE reads through Q_PDV_CUPOM and the other kind through Q_PDV_CUPOM_DBE,
// whatever the names suggest. The query stays open after the return, until the next call of that
// kind or fecha.
std::optional<CupomSAT> TF_SAT::abreCupom(double IdCupom, TTipoConexao TipoConexao) {
    db::Query& q = TipoConexao == TTipoConexao::tcDBE ? Q_PDV_CUPOM : Q_PDV_CUPOM_DBE;
    q.Close();
    q.setDatabase(&bancoDaConexao(TipoConexao));
    sqlCupomSAT(q);
    q.ParamByName("ID_CUPOM").setValue(db::Value(IdCupom));
    q.Open();
    if (q.Eof()) return std::nullopt;
    return lidoCupomSAT(q, true);
}

// Takes the settings from the terminal alone, without a coupon, and always on the tcDBE
// connection. The coupon and customer fields of the result are not filled.
std::optional<CupomSAT> TF_SAT::abreTerminal(double SequencialPDV) {
    db::Query& q = Q_PARAMETRO_PDV;
    q.Close();
    q.setDatabase(&bancoDaConexao(TTipoConexao::tcDBE));
    q.SQL().Clear();
    q.SQL().Add("select pdv.sat_porta, pdv.sat_ip, pdv.sequencial_pdv, pdv.nfce_impressora, pdv.sat_serie,");
    q.SQL().Add("       pdv.forma_impressao, pdv.codigo_empresa, p.sat_delimitador,");
    // The login of the company's SAT manager, for the requests of this terminal.
    q.SQL().Add("       coalesce(nullif(orbek.so_numero(p.sat_cnpj), ''), orbek.so_numero(e.cgc)) as sat_cnpj,");
    q.SQL().Add("       p.sat_grupo, p.sat_usuario, orbek_pdv.senha_sat_pdv(pdv.codigo_empresa) as sat_senha");
    q.SQL().Add("  from orbek_pdv.pdv pdv");
    q.SQL().Add("  left join orbek_pdv.parametros p on p.codigo_empresa = pdv.codigo_empresa");
    q.SQL().Add("  left join orbek_fis.empresa e on e.codigo_empresa = pdv.codigo_empresa");
    q.SQL().Add(" where pdv.sequencial_pdv = :SEQUENCIAL_PDV");
    q.ParamByName("SEQUENCIAL_PDV").setValue(db::Value(SequencialPDV));
    q.Open();
    if (q.Eof()) return std::nullopt;
    return lidoCupomSAT(q, false);
}

// The orbek:: is required: inside the class the bare name means this method, which would call
// itself without end.
std::string TF_SAT::ReplaceCaracteres(std::string_view value) { return orbek::ReplaceCaracteres(value); }

// Appends to arquivo without clearing it and does not move the cursor. The caller places the query
// on a row and, for items and receipts, calls this once per row.
void TF_SAT::GerarTags(std::vector<std::string>& arquivo, const db::DataSet& Q_Tags) const {
    for (int i = 0; i < Q_Tags.FieldCount(); ++i) {
        const db::Field& f = Q_Tags.Fields(i);
        const std::string nome = Q_Tags.columnName(f);
        // This test must come before the null test: the FIM column is itself null in the selects
        // above, so the other order would skip it and carry on with any column after it.
        if (QString::fromStdString(nome).toUpper() == QLatin1String("FIM")) break;
        if (f.isNull()) continue;
        arquivo.push_back(nome + "=" + AparaTexto(JuntaLinhas(ReplaceCaracteres(f.asString()))));
    }
}

// Leaves the three tag queries open on the same database, with the items back on the first row,
// ready for GerarTags.
void TF_SAT::abreTags(double IdCupom, TTipoConexao TipoConexao) {
    db::Database* banco = &bancoDaConexao(TipoConexao);
    FonteTagsSAT& fonte = fonte_ ? *fonte_ : banco_;
    // Done before the source is called, so a replacement source also receives closed queries
    // already tied to the right connection.
    for (db::Query* q : {&Q_TagsSatItem, &Q_TagsSAT, &Q_TagsRecebCupom}) {
        q->Close();
        q->setDatabase(banco);
    }
    fonte.abreItens(Q_TagsSatItem, IdCupom);
    // The header's tax total is the items' own.
    double tributos = 0;
    Q_TagsSatItem.First();
    while (!Q_TagsSatItem.Eof()) {
        if (const db::Field* f = Q_TagsSatItem.FindField("VITEM12741_M02"); f && !f->isNull())
            tributos += QString::fromStdString(f->asString()).toDouble();
        Q_TagsSatItem.Next();
    }
    // The sum left the cursor at the end; without this a caller looping until Eof would find no
    // items.
    Q_TagsSatItem.First();
    fonte.abreCabecalho(Q_TagsSAT, IdCupom, tributos);
    fonte.abreRecebimentos(Q_TagsRecebCupom, IdCupom);
}

// Also run by the destructor. A new query member of the form should join this list.
void TF_SAT::fecha() {
    for (db::Query* q : {&Q_PDV_CUPOM, &Q_PDV_CUPOM_DBE, &Q_PARAMETRO_PDV, &Q_TagsSAT, &Q_TagsSatItem, &Q_TagsRecebCupom})
        q->Close();
}

// Null before CriaF_SAT and after LiberaF_SAT, so callers must test it. The form still belongs to
// instancia and must not be deleted through this pointer.
TF_SAT* F_SAT() { return instancia().get(); }

// Builds the form on the first call and returns that same one until it is released. There is no
// lock around the test and the creation.
TF_SAT& CriaF_SAT() {
    if (!instancia()) instancia() = std::make_unique<TF_SAT>();
    return *instancia();
}

// Destroys the form, which closes its queries, and leaves earlier pointers and references to it
// dangling. It does nothing when there is no form, and the next CriaF_SAT builds a new one with
// the default source of that moment.
void LiberaF_SAT() { instancia().reset(); }

} // namespace orbek
