// The coupon's header, totals and items read on the point-of-sale connection.
#include "edoc/pos/nfce_campos.h"

#include "edoc/manager/tx2.h"

#include <array>
#include <string>

namespace orbek {

namespace {

// $1 the coupon, $2 the NFC-e's XML version, $3 the NF-e's, $4 "NFE" or "NFCE", $5 the
// environment letter (empty when the environment text is).
std::vector<db::Value> parametrosCupom(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto) {
    // The order of the values is the $ numbering of every query that uses kSqlCupomX, so a new one
    // goes at the end. Both XML versions are sent and the SQL picks one: with $4 'NFE' it takes
    // $3, otherwise $2. An empty environment must stay empty here, because letraAmbienteNFCe
    // answers "P" for it and the coupon would then count as production; as an empty $5 it leaves
    // tpamb null.
    return {db::Value(Cupom.id_NFCe), db::Value(Contexto.versao_xml_nfce), db::Value(Contexto.versao_xml),
            db::Value(std::string(Cupom.TipoEnvio == TTipoEnvioNFCe::TeNFE ? "NFE" : "NFCE")),
            db::Value(Contexto.ambiente.empty() ? std::string() : letraAmbienteNFCe(Contexto.ambiente))};
}

// The kind, version, environment (1 production, 2 homologation; none for another letter) and tax
// regime of the coupon (x), and whether its version writes the date with the time zone (novo).
constexpr const char* kSqlCupomX =
    " cross join lateral (select $4 = 'NFE' as nfe, case when $4 = 'NFE' then $3 else $2 end as versao,"
    "                            case upper($5) when 'H' then 2 when 'P' then 1 end as tpamb,"
    "                            coalesce(emp.regime_tributario, 3) as regime) x0"
    " cross join lateral (select x0.*, not x0.nfe or x0.versao in ('3.10', '4.00') as novo) x";

// The ICMS codes that carry base, rate and value; those that carry substitution on the item, and
// in the totals (which count 090 too).
constexpr const char* kCSTsICMS =
    "('000','010','020','051','070','090','100','110','120','151','170','190','200','210','220','251','270','290','900')";
// The codes are compared with all three characters of icms_cst. '010' stands in this list and in
// kCSTsICMS, so such an item writes its own ICMS and the substitution; '030' stands only here and
// writes the substitution alone; '060' stands in neither and writes no value of the two groups. A
// new code has to be weighed for each of the three lists separately.
constexpr const char* kCSTsST = "('010','030','070','110','130','170','190','201','202','210','230','270','290','900')";
constexpr const char* kCSTsSTTotal =
    "('010','030','070','090','110','130','170','190','201','202','210','230','270','290','900')";

// A telephone: the last 11 of its digits, left-padded with zeros to 12.
std::string fone(const std::string& Coluna) {
    // The nullif keeps a telephone without digits null, so its field is left out; without it the
    // padding would turn an empty text into twelve zeros. '(11) 3333-4444' has ten digits and
    // becomes '001133334444', while '5511933334444' first loses its leading 55 and becomes
    // '011933334444'.
    return "lpad(right(nullif(orbek.so_numero(" + Coluna + "), ''), 11), 12, '0')";
}

// The parentheses make the cast cover the whole expression, since callers pass sums, filtered
// aggregates and case expressions; without them a::numeric + b would be cast in its last operand
// only. The expression is pasted into the SQL as it stands, so it must come from this code and
// never from data.
std::string valor(const std::string& Expressao) { return "orbek_pdv.format_valor_nfce((" + Expressao + ")::numeric)"; }
// A unit price with the ten decimals the layout allows, so that quantity × price gives the item's value.
std::string preco(const std::string& Expressao) {
    // Three units worth 10.00 have the price 3.3333333333, and 3 × 3.3333333333 rounds back to
    // 10.00, where 3.33 would give 9.99. The zeros of the mask keep every decimal and the digit
    // before the point, so 0.5 is written 0.5000000000; FM removes the leading blanks. A null
    // price stays null and writes no field.
    return "to_char(round((" + Expressao + ")::numeric, 10), 'FM99999999990.0000000000')";
}
std::string quatro(const std::string& Expressao) {
    return "to_char(round((" + Expressao + ")::numeric, 4), 'FM99999999990.0000')";
}

// PIS or COFINS (Tributo "pis" / "cofins") of the item, under the field names of its group: CST,
// base, rate, value, quantity and rate per quantity. Base and rate for CST 01/02 and those outside
// 01-04 and 06-09 (t.<tributo>_base), the value for those and 03, the quantity fields for 03.
std::string sqlContribuicao(const std::string& Tributo, const std::array<const char*, 6>& Nomes) {
    // The fragment works only in a query where i is the coupon item and t a row with pis_base and
    // cofins_base, as in itens. The column names are built from Tributo: "pis" reads t.pis_base,
    // i.pis_cst, i.base_pis, i.aliquota_pis and i.aliquota_pis_quantidade.
    const std::string t = "t." + Tributo + "_base", cst = "i." + Tributo + "_cst";
    // The quotes keep the upper and lower case of the name, which PostgreSQL would otherwise fold
    // to lower case. Each alias ends in a comma, the last one too, so another column must follow
    // the fragment in the select list.
    const auto alias = [](const char* Nome) { return std::string(" as \"") + Nome + "\","; };
    // CST 01 or 49 writes the CST, base, rate and value; CST 03 writes the CST, value, quantity
    // and rate per quantity; CST 06 writes the CST alone, the other five columns being null. For
    // 03 a missing quantity or rate counts as zero and is still written, as 0.0000. The order of
    // Nomes has to follow these six columns, because the names are matched by position only.
    return cst + alias(Nomes[0]) +
           " case when " + t + " then " + valor("i.base_" + Tributo) + " end" + alias(Nomes[1]) +
           " case when " + t + " then " + valor("i.aliquota_" + Tributo) + " end" + alias(Nomes[2]) +
           " case when " + t + " or " + cst + " = '03' then " + valor("i.valor_" + Tributo) + " end" + alias(Nomes[3]) +
           " case when " + cst + " = '03' then " + quatro("coalesce(i.quantidade_base_" + Tributo + ", 0)") + " end" +
           alias(Nomes[4]) + " case when " + cst + " = '03' then " +
           quatro("coalesce(i.aliquota_" + Tributo + "_quantidade, 0)") + " end" + alias(Nomes[5]);
}

} // namespace

// '01' passes by the first list and '49' by not being in the second; '03' and '06' fail both
// tests. A null CST makes the whole expression null, which the case expressions of sqlContribuicao
// take as false, so no base is written. The outer parentheses keep the "or" together when the text
// is placed inside a larger condition. Cst is pasted twice, so it should be a plain column.
std::string sqlBaseContribuicao(const std::string& Cst) {
    return "(" + Cst + " in ('01', '02') or " + Cst + " not in ('01','02','03','04','06','07','08','09'))";
}

// Identification, issuer, recipient (none for the anonymous consumer; a rural property's tax id and
// address replace the customer's), observations and technical responsible.
std::vector<std::string> FonteCamposNFCeBanco::cabecalho(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto) {
    // The coupon names its environment (tpAmb): none is guessed.
    const std::string letra = Contexto.ambiente.empty() ? std::string() : letraAmbienteNFCe(Contexto.ambiente);
    // The test runs before the database is asked. The empty text is kept apart from
    // letraAmbienteNFCe just above for this line's sake: its "P" for an empty text would pass as
    // production. After this line the environment column tpamb is always 1 or 2 in the query.
    if (letra != "H" && letra != "P") throw ErroTX2(kMsgAmbienteNFCe);
    // A field that doesn't apply is selected as null, which linhasCupomNFCe leaves out. The
    // lateral d settles the recipient first: a CPF without digits or with eleven zeros is
    // anonymous and writes no recipient field, and the address needs a street as well. In an NF-e
    // INDIEDEST is 9 for an 11-digit document or state 'EX', then 2 without digits in the state
    // registration, otherwise 1, so the order of the cases matters. CNF_B03 falls back to the
    // coupon's number: 4521 gives '00004521'.
    const std::string sql =
        "select case when nullif(trim(c.chave_acesso), '') is not null"
        "            then case when x.nfe then 'NFE' else 'NFCE' end || trim(c.chave_acesso) end as \"ID_A03\","
        "       x.versao as \"VERSAO_A02\","
        "       left(cid_e.codigo_municipio_ibge, 2) as \"CUF_B02\","
        "       lpad(coalesce(nullif(trim(c.senha_chave_acesso), ''), to_char(c.id_cupom, 'FM999999999999990')), 8, '0')"
        "         as \"CNF_B03\","
        "       nat.natop as \"NATOP_B04\","
        "       case when x.nfe and x.versao = '3.10' then orbek_pdv.retorna_forma_pgto_nfce(c.id_cupom) end as \"INDPAG_B05\","
        "       c.codigo_modelo_documento as \"MOD_B06\","
        "       case when x.nfe then c.serie_nfe else c.serie end as \"SERIE_B07\","
        "       to_char(case when x.nfe then c.numero_documento else c.numero_cupom end, 'FM999999999') as \"NNF_B08\","
        "       case when x.novo then orbek_nfe.data_hora_fuso(c.data_emissao, orbek_nfe.zona_horaria_empresa(c.codigo_empresa)) end"
        "         as \"DHEMI_B09\","
        "       case when not x.novo then to_char(c.data_emissao, 'YYYY-MM-DD\"T\"HH24:MI:SS') end as \"DEMI_B09\","
        "       '1' as \"TPNF_B11\", case when x.novo then '1' end as \"IDDEST_B11A\","
        "       cid_e.codigo_municipio_ibge as \"CMUNFG_B12\","
        "       case when x.nfe then '1' else '4' end as \"TPIMP_B21\","
        "       to_char(coalesce(c.tipo_emissao_nfce, 1), 'FM9') as \"TPEMIS_B22\","
        "       substr(trim(c.chave_acesso), 44, 1) as \"CDV_B23\","
        "       to_char(x.tpamb, 'FM9') as \"TPAMB_B24\", '1' as \"FINNFE_B25\","
        "       case when x.novo then '1' end as \"INDFINAL_B25A\", case when x.novo then '1' end as \"INDPRES_B25B\","
        "       case when x.novo and coalesce(orbek_pdv.datavigencianotatecnica('2020.006', c.codigo_empresa,"
        "                 c.codigo_modelo_documento, 1.10, $5) <= localtimestamp(0), false)"
        "            then to_char(coalesce(cg.utiliza_intermediador, 0), 'FM9') end as \"indIntermed_b25c\","
        "       '0' as \"PROCEMI_B26\", '000' as \"VERPROC_B27\","
        "       orbek.so_numero(emp.cgc) as \"CNPJ_C02\", left(trim(emp.razao_social), 60) as \"XNOME_C03\","
        "       left(nullif(trim(emp.nome_fantasia), ''), 60) as \"XFANT_C04\", left(trim(emp.endereco), 60) as \"XLGR_C06\","
        "       coalesce(nullif(trim(emp.numero), ''), 'SN') as \"NRO_C07\", null::varchar as \"XCPL_C08\","
        "       left(nullif(trim(emp.bairro), ''), 60) as \"XBAIRRO_C09\", cid_e.codigo_municipio_ibge as \"CMUN_C10\","
        "       coalesce(cid_e.nome, emp.municipio) as \"XMUN_C11\", coalesce(emp.uf, cid_e.uf) as \"UF_C12\","
        "       nullif(orbek.so_numero(emp.cep), '') as \"CEP_C13\", '1058' as \"CPAIS_C14\", 'BRASIL' as \"XPAIS_C15\","
        "       " + fone("emp.telefone") + " as \"FONE_C16\","
        "       nullif(orbek.so_numero(emp.inscricao_estadual), '') as \"IE_C17\","
        "       to_char(x.regime, 'FM9') as \"CRT_C21\","
        "       case when not d.anonimo and length(d.doc) = 14 then d.doc end as \"CNPJ_E02\","
        "       case when not d.anonimo and length(d.doc) = 11 then d.doc end as \"CPF_E03\","
        "       case when not d.anonimo then case when x.tpamb = 2"
        "            then 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'"
        "            else left(nullif(trim(coalesce(cl.razao_social, cl.nome_cliente)), ''), 60) end end as \"XNOME_E04\","
        "       case when d.endereco then left(trim(d.lgr), 60) end as \"XLGR_E06\","
        "       case when d.endereco then coalesce(nullif(trim(d.nro), ''), 'SN') end as \"NRO_E07\","
        "       case when d.endereco then left(nullif(trim(d.cpl), ''), 60) end as \"XCPL_E08\","
        "       case when d.endereco then left(nullif(trim(d.bairro), ''), 60) end as \"XBAIRRO_E09\","
        "       case when d.endereco then d.ibge end as \"CMUN_E10\","
        "       case when d.endereco then d.municipio end as \"XMUN_E11\","
        "       case when d.endereco then d.uf end as \"UF_E12\","
        "       case when d.endereco then nullif(orbek.so_numero(d.cep), '') end as \"CEP_E13\","
        "       case when d.endereco then '1058' end as \"CPAIS_E14\", case when d.endereco then 'BRASIL' end as \"XPAIS_E15\","
        "       case when d.endereco then " + fone("d.fone") + " end as \"FONE_E16\","
        "       case when not x.nfe or d.anonimo then null"
        "            when x.versao in ('3.10', '4.00') and upper(trim(c.inscricao_estadual)) in ('ISENTO', 'ISENTA') then null"
        "            else nullif(orbek.so_numero(c.inscricao_estadual), '') end as \"IE_E17\","
        "       case when d.anonimo then null"
        "            when not x.nfe then case when x.versao <> '3.00' then '9' end"
        "            when length(d.doc) = 11 or coalesce(d.uf, cl.uf) = 'EX' then '9'"
        "            when nullif(orbek.so_numero(c.inscricao_estadual), '') is null then '2'"
        "            else '1' end as \"INDIEDEST_E16A\","
        "       null::varchar as \"ISUF_E18\","
        "       nullif(trim(c.observacoes), '') as \"INFCPL_Z03\","
        "       nullif(orbek.so_numero(p.resp_tecnico_cnpj), '') as \"CNPJ_ZD02\","
        "       nullif(trim(p.resp_tecnico_contato), '') as \"XCONTATO_ZD04\","
        "       nullif(trim(p.resp_tecnico_email), '') as \"EMAIL_ZD05\","
        "       " + fone("p.resp_tecnico_fone") + " as \"FONE_ZD06\","
        "       c.id_cupom as \"_id_cupom\""
        "  from orbek_pdv.cupom c"
        "  left join orbek_fis.empresa emp on emp.codigo_empresa = c.codigo_empresa"
        "  left join orbek_fin.cidade cid_e on cid_e.codigo_cidade = emp.codigo_cidade"
        "  left join orbek_pdv.parametros p on p.codigo_empresa = c.codigo_empresa"
        "  left join orbek_pdv.categoria_pedido cg on cg.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
        "  left join orbek_fin.cliente cl on cl.codigo_cliente = c.codigo_cliente"
        "  left join orbek_fin.cep cep_cl on cep_cl.cep = cl.cep"
        "  left join orbek_fin.cidade cid_cl on cid_cl.codigo_cidade = cep_cl.codigo_cidade"
        "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural"
        "  left join orbek_fin.cep cep_pr on cep_pr.cep = pr.cep"
        "  left join orbek_fin.cidade cid_pr on cid_pr.codigo_cidade = cep_pr.codigo_cidade" +
        std::string(kSqlCupomX) +
        " cross join lateral (select d0.*, not d0.anonimo and nullif(trim(d0.lgr), '') is not null as endereco from ("
        "    select coalesce(nullif(orbek.so_numero(c.cpf), ''), '00000000000') = '00000000000' as anonimo,"
        "           case when nullif(orbek.so_numero(pr.cnpj_propriedade), '') is not null"
        "                then orbek.so_numero(pr.cnpj_propriedade) else orbek.so_numero(c.cpf) end as doc,"
        "           case when r.rural then pr.endereco else cl.endereco end as lgr,"
        "           case when r.rural then pr.numero else cl.numero end as nro,"
        "           case when r.rural then pr.complemento end as cpl,"
        "           case when r.rural then coalesce(nullif(trim(pr.bairro), ''), cep_pr.bairro)"
        "                else coalesce(nullif(trim(cl.bairro), ''), cep_cl.bairro) end as bairro,"
        "           case when r.rural then cid_pr.codigo_municipio_ibge else cid_cl.codigo_municipio_ibge end as ibge,"
        "           case when r.rural then cid_pr.nome else cid_cl.nome end as municipio,"
        "           case when r.rural then cid_pr.uf else cid_cl.uf end as uf,"
        "           case when r.rural then pr.cep else cl.cep end as cep,"
        "           case when r.rural then pr.telefone end as fone"
        "      from (select pr.id_propriedade_rural is not null as rural) r) d0) d"
        // The operation of the largest item total names the coupon's nature.
        " left join lateral (select left(to_char(n.codigo_natureza_operacao, 'FM999999999') || ' ' || trim(n.descricao), 60)"
        "                           as natop"
        "                      from orbek_pdv.cupom_item i join orbek_mat.natureza_operacao n"
        "                        on n.tipo_natureza = i.tipo_natureza"
        "                       and n.codigo_natureza_operacao = i.codigo_natureza_operacao"
        "                     where i.id_cupom = c.id_cupom"
        "                     group by n.codigo_natureza_operacao, n.descricao"
        "                     order by sum(i.valor_bruto) desc, n.codigo_natureza_operacao limit 1) nat on true"
        " where c.id_cupom = $1";
    db::Result r = ConexaoPontoVenda().execute(sql, parametrosCupom(Cupom, Contexto));
    // The joins to other tables are left joins and the lateral selects always give a row, so an
    // issuer, customer or property that is missing only empties its fields. No row at all
    // therefore means that the coupon itself isn't in the table. Turning one of these joins into
    // an inner join would make this message wrong.
    if (PQntuples(r.get()) == 0)
        throw ErroTX2("Atenção! O cupom " + db::formatFloat(Cupom.id_NFCe) + " não foi encontrado no banco de dados do PDV.");
    // Only the first row is converted, as the query is filtered by one coupon. Its _id_cupom
    // column stays out of the lines because of the leading underscore.
    return linhasCupomNFCe(r.get(), 0);
}

// The sums of the coupon's items with two decimals; none for a coupon without items.
std::vector<std::string> FonteCamposNFCeBanco::totais(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto) {
    // The group by is what returns no row for a coupon without items; an aggregate without it
    // would give one row of empty sums. The filters match the items: one with '060' adds nothing
    // to VBC or VICMS. VBC is '0.00' when the bases add up to zero, or under regime 1 when no item
    // has code '900'. VNF is gross less both discounts, plus substitution, both surcharges and
    // IPI: 100.00 - 5.00 + 2.00 + 1.00 + 3.00 gives 101.00.
    const std::string sql =
        "with i as (select ci.*, ci.icms_cst in " + std::string(kCSTsICMS) + " as carrega,"
        "                  ci.icms_cst in " + kCSTsSTTotal + " as st"
        "             from orbek_pdv.cupom_item ci where ci.id_cupom = $1),"
        " e as (select coalesce(emp.regime_tributario, 3) as regime,"
        "              exists (select 1 from orbek_pdv.cupom_item i9 where i9.id_cupom = $1 and i9.icms_cst = '900') as cst900"
        "         from orbek_pdv.cupom c left join orbek_fis.empresa emp on emp.codigo_empresa = c.codigo_empresa"
        "        where c.id_cupom = $1)"
        "select case when coalesce(sum(i.base_icms::numeric), 0) = 0 or (e.regime = 1 and not e.cst900) then '0.00'"
        "            else " + valor("sum(i.base_icms::numeric) filter (where i.carrega)") + " end as \"VBC_W03\","
        "       " + valor("sum(i.valor_icms::numeric) filter (where i.carrega)") + " as \"VICMS_W04\","
        "       " + valor("sum(i.base_icms_st::numeric) filter (where i.st)") + " as \"VBCST_W05\","
        "       " + valor("sum(i.valor_icms_st::numeric)") + " as \"VST_W06\","
        "       case when $2 <> '3.10' then '0.00' end as \"VFCPST_W06A\","
        "       case when $2 <> '3.10' then '0.00' end as \"VFCPSTRET_W06B\","
        "       " + valor("sum(i.valor_bruto::numeric)") + " as \"VPROD_W07\", '0.00' as \"VII_W11\","
        "       " + valor("sum(i.valor_ipi::numeric)") + " as \"VIPI_W12\","
        "       case when $2 <> '3.10' then '0.00' end as \"VIPIDEVOL_W12A\","
        "       " + valor("sum(i.valor_pis::numeric)") + " as \"VPIS_W13\","
        "       " + valor("sum(i.valor_cofins::numeric)") + " as \"VCOFINS_W14\","
        "       " + valor("sum(i.valor_acrescimo::numeric + i.valor_acrescimo_venda::numeric)") + " as \"VOUTRO_W15\","
        "       " + valor("sum(i.valor_desconto::numeric + i.valor_desconto_venda::numeric)") + " as \"VDESC_W10\","
        "       " + valor("sum(i.valor_bruto::numeric - i.valor_desconto::numeric - i.valor_desconto_venda::numeric"
                          " + i.valor_icms_st::numeric + i.valor_acrescimo::numeric + i.valor_acrescimo_venda::numeric"
                          " + i.valor_ipi::numeric)") + " as \"VNF_W16\","
        "       " + valor("sum(case when i.valor_tributos_aproximados > 0 then i.valor_tributos_aproximados"
                          " else i.valor_tributos end::numeric)") + " as \"vTotTrib_W16a\","
        "       " + valor("sum(i.valor_icms_desonerado::numeric)") + " as \"vICMSDeson_W04a\","
        "       case when $2 <> '3.10' then '0.00' end as \"VFCP_W04H\","
        "       '0.00' as \"VFRETE_W08\", '0.00' as \"VSEG_W09\", '9' as \"MODFRETE_X02\""
        "  from i cross join e group by e.regime, e.cst900";
    // This query has its own numbering: $2 is Contexto.versao_xml, not the second value of
    // parametrosCupom. Conditions copied from the header or items must be renumbered.
    db::Result r = ConexaoPontoVenda().execute(sql, {db::Value(Cupom.id_NFCe), db::Value(Contexto.versao_xml)});
    // Unlike cabecalho, a result without rows isn't an error here: the caller receives an empty
    // list.
    return PQntuples(r.get()) > 0 ? linhasCupomNFCe(r.get(), 0) : std::vector<std::string>{};
}

// One entry per item, in the order the terminal inserted them.
std::vector<std::vector<std::string>> FonteCamposNFCeBanco::itens(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto) {
    // Used for both barcode fields, which must agree. In a 3.x version the column is one space, so
    // it isn't null and isn't dropped as such, and linhasCupomNFCe trims it; in other versions a
    // blank barcode becomes null and the field is left out. The text refers to x and pr, the
    // aliases of the query below.
    const std::string barra = "case when left(x.versao, 1) = '3' then ' ' else nullif(trim(pr.codigo_barra), '') end";
    // The item's own unit comes first and the tax classification's unit replaces a blank one. The
    // same text fills the commercial and the taxable unit, which is why quantity and price are
    // repeated below without conversion.
    const std::string unidade = "coalesce(nullif(trim(i.unidade), ''), cf.unidade_tributavel)";
    // NITEM_H02 is counted afresh, so insertion numbers 3, 7 and 9 become items 1, 2 and 3. In
    // homologation the item with the lowest insertion number carries the fixed notice instead of
    // its description. Regime 1 writes the three-digit CSOSN; the others write the CST without its
    // first digit, '020' giving '20'. The flags of t decide the ICMS, substitution and
    // contribution fields, so each group appears or disappears as a whole, except for optional
    // columns such as PMVAST_N19 and PREDBC_N14, which also need a value of their own.
    const std::string sql =
        "select row_number() over (order by i.sequencial_ins) as \"NITEM_H02\","
        "       " + barra + " as \"CEAN_I03\","
        "       trim(pr.codigo_produto) as \"CPROD_I02\","
        "       case when x.tpamb = 2 and i.sequencial_ins = min(i.sequencial_ins) over ()"
        "            then 'NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'"
        "            else left(trim(pr.descricao), 120) end as \"XPROD_I04\","
        "       case when trim(cf.codigo_ncm) = '99' then '99'"
        "            else lpad(nullif(orbek.so_numero(cf.codigo_ncm), ''), 8, '0') end as \"NCM_I05\","
        "       lpad(nullif(orbek.so_numero(i.cest), ''), 7, '0') as \"CEST_I05c\","
        "       null::varchar as \"indEscala_I05d\", null::varchar as \"CNPJFab_I05e\","
        "       nullif(trim(i.codigo_beneficio_fiscal), '') as \"cBenef_I05f\", null::varchar as \"EXTIPI_I06\","
        "       i.codigo_cfop as \"CFOP_I08\", " + unidade + " as \"UCOM_I09\","
        "       " + quatro("i.quantidade") + " as \"QCOM_I10\", " + preco("i.valor_unitario") + " as \"VUNCOM_I10A\","
        "       " + valor("i.valor_bruto") + " as \"VPROD_I11\", " + barra + " as \"cEANTrib_I12\","
        "       " + unidade + " as \"UTRIB_I13\","
        "       " + quatro("i.quantidade") + " as \"QTRIB_I14\", " + preco("i.valor_unitario") + " as \"VUNTRIB_I14A\","
        "       i.origem_mercadoria as \"ORIG_N11\","
        "       case when x.regime <> 1 then substr(i.icms_cst, 2, 2) end as \"CST_N12\","
        "       case when t.carrega then coalesce(i.modalidade_bc, '3') end as \"MODBC_N13\","
        "       case when t.carrega then " + valor("i.base_icms") + " end as \"VBC_N15\","
        "       case when t.carrega then " + quatro("i.aliquota_icms") + " end as \"PICMS_N16\","
        "       case when t.carrega then " + valor("i.valor_icms") + " end as \"VICMS_N17\","
        "       null::varchar as \"vBCFCP_N17a\", null::varchar as \"pFCP_N17b\", null::varchar as \"vFCP_N17c\","
        "       null::varchar as \"vBCFCPST_N23a\", null::varchar as \"pFCPST_N23b\", null::varchar as \"vFCPST_N23d\","
        "       null::varchar as \"pST_N26a\", null::varchar as \"vICMSSubstituto_N26b\","
        "       null::varchar as \"vBCFCPSTRet_N27a\", null::varchar as \"pFCPSTRet_N27b\", null::varchar as \"vFCPSTRet_N27d\","
        "       case when i.valor_icms_desonerado > 0 then " + valor("i.valor_icms_desonerado") + " end as \"vICMSDeson_N28a\","
        "       case when i.valor_icms_desonerado > 0 then nullif(trim(i.motivo_desoneracao), '') end as \"MOTDESICMS_N28\","
        "       case when t.st then coalesce(i.modalidade_bc_st, '4') end as \"MODBCST_N18\","
        "       case when t.st and i.mva_st is not null then " + quatro("i.mva_st") + " end as \"PMVAST_N19\","
        "       case when t.st then " + valor("i.base_icms_st") + " end as \"VBCST_N21\","
        "       case when t.st then " + quatro("i.aliquota_icms_st") + " end as \"PICMSST_N22\","
        "       case when t.st then " + valor("i.valor_icms_st") + " end as \"VICMSST_N23\","
        "       case when t.carrega and i.reducao_base_icms is not null then " + quatro("i.reducao_base_icms") + " end"
        "         as \"PREDBC_N14\","
        "       case when x.regime = 1 then i.icms_cst end as \"CSOSN_N12A\","
        "       case when x.regime = 1 and i.aliquota_credito_sn is not null then " + quatro("i.aliquota_credito_sn") + " end"
        "         as \"PCREDSN_N29\","
        "       case when x.regime = 1 and i.aliquota_credito_sn is not null then " + valor("coalesce(i.valor_credito_sn, 0)") +
        " end as \"VCREDICMSSN_N30\","
        // The IPI group is the NF-e's only.
        "       case when x.nfe and i.cst_ipi is not null then coalesce(i.codigo_enquadramento_ipi, '999') end as \"CENQ_O06\","
        "       case when x.nfe then i.cst_ipi end as \"CST_O09\","
        "       case when x.nfe and i.cst_ipi is not null then " + valor("i.base_ipi") + " end as \"vBC_O10\","
        "       case when x.nfe and i.cst_ipi is not null then " + quatro("i.aliquota_ipi") + " end as \"pIPI_O13\","
        "       case when x.nfe and i.cst_ipi is not null then " + valor("i.valor_ipi") + " end as \"vIPI_O14\","
        "       " + sqlContribuicao("pis", {"CST_Q06", "VBC_Q07", "PPIS_Q08", "VPIS_Q09", "QBCPROD_Q10", "VALIQPROD_Q11"}) +
        "       " + sqlContribuicao("cofins", {"CST_S06", "VBC_S07", "PCOFINS_S08", "VCOFINS_S11", "QBCPROD_S09",
                                               "VALIQPROD_S10"}) +
        "       case when i.valor_desconto + i.valor_desconto_venda > 0"
        "            then " + valor("i.valor_desconto::numeric + i.valor_desconto_venda::numeric") + " end as \"VDESC_I17\","
        "       " + valor("i.valor_acrescimo::numeric + i.valor_acrescimo_venda::numeric") + " as \"VOUTRO_I17A\","
        "       '1' as \"INDTOT_I17B\","
        "       " + valor("case when i.valor_tributos_aproximados > 0 then i.valor_tributos_aproximados"
                          " else i.valor_tributos end") + " as \"vTotTrib_M02\","
        "       i.sequencial_ins as \"_sequencial_ins\""
        "  from orbek_pdv.cupom_item i"
        "  join orbek_pdv.cupom c on c.id_cupom = i.id_cupom"
        "  join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto"
        "  left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = pr.id_classificacao_fiscal"
        "  left join orbek_fis.empresa emp on emp.codigo_empresa = c.codigo_empresa" +
        std::string(kSqlCupomX) +
        " cross join lateral (select i.icms_cst in " + kCSTsICMS + " as carrega, i.icms_cst in " + kCSTsST + " as st,"
        "                            " + sqlBaseContribuicao("i.pis_cst") + " as pis_base,"
        "                            " + sqlBaseContribuicao("i.cofins_cst") + " as cofins_base) t"
        " where i.id_cupom = $1"
        " order by i.sequencial_ins";
    // The values are the same five as the header's, so both queries see the same kind, version and
    // environment in x.
    db::Result r = ConexaoPontoVenda().execute(sql, parametrosCupom(Cupom, Contexto));
    std::vector<std::vector<std::string>> itens;
    // The rows arrive sorted by sequencial_ins, the order that also numbers NITEM_H02, so the
    // entry at index 0 is item 1. The two orderings must be changed together. A coupon without
    // items gives an empty vector, and _sequencial_ins stays out of the lines.
    for (int i = 0; i < PQntuples(r.get()); ++i) itens.push_back(linhasCupomNFCe(r.get(), i));
    return itens;
}

} // namespace orbek
