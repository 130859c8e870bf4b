// The NF-e's document and item field queries (layout 4.00): the rules that decide what a field
// holds live in SQL, the rows are written by incluirCamposConferidos (every column but the last,
// NULL omitted, each value checked against the layout). A column "_recusa" is the statement's own
// check of the row: when it holds a reason, nothing of the note is written.
#include "edoc/nfe/tx2_nfe.h"

#include "frame/check_documento.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"

#include <algorithm>

namespace orbek {

namespace {

std::string aEsquerda(std::string v, std::size_t n) { return v.size() >= n ? v : std::string(n - v.size(), '0') + v; }

// The access key must be 44 digits with its check digit, and hold the state, model, series,
// number, emission type and code the note sends: a key that disagrees is refused, not sent.
void conferirChaveAcesso(const std::string& Chave, const db::DataSet& Nota) {
    const auto recusa = [&](const std::string& motivo) {
        throw ErroTX2("Atenção! A chave de acesso " + Chave + " não confere com a nota: " + motivo + ".");
    };
    if (Chave.size() != 44 || Chave.find_first_not_of("0123456789") != std::string::npos) recusa("deve ter 44 dígitos");
    if (Modulo11(Chave.substr(0, 43), 9, false) != Chave.substr(43)) recusa("dígito verificador inválido");
    const std::pair<std::size_t, std::pair<const char*, std::size_t>> partes[] = {
        {0, {"cUF_B02", 2}}, {20, {"mod_B06", 2}}, {22, {"serie_B07", 3}}, {25, {"nNF_B08", 9}},
        {34, {"tpEmis_B22", 1}}, {35, {"cNF_B03", 8}}};
    for (const auto& [inicio, campo] : partes)
        if (Chave.substr(inicio, campo.second) != aEsquerda(Nota.FieldByName(campo.first).asString(), campo.second))
            recusa(std::string("o campo ") + campo.first + " difere");
    const std::string emissao = Nota.FieldByName("dhEmi_B09").asString();
    if (emissao.size() < 7 || Chave.substr(2, 4) != emissao.substr(2, 2) + emissao.substr(5, 2))
        recusa("o ano e o mês de emissão diferem");
    const db::Field& cnpj = Nota.FieldByName("CNPJ_C02");
    if (Chave.substr(6, 14) != aEsquerda((cnpj.isNull() ? Nota.FieldByName("CPF_C02a") : cnpj).asString(), 14))
        recusa("o documento do emitente difere");
}

// The parties' CNPJ and CPF must carry their check digits (the authority refuses them otherwise),
// and an NF-e names its recipient by one of its documents.
void conferirDocumentosPartes(const db::DataSet& Nota) {
    const std::string numero = Nota.FieldByName("nNF_B08").asString();
    const std::pair<const char*, const char*> partes[] = {
        {"CNPJ_C02", "do emitente"}, {"CPF_C02a", "do emitente"}, {"CNPJ_E02", "do destinatário"},
        {"CPF_E03", "do destinatário"}, {"CNPJ_X04", "da transportadora"}, {"CPF_X05", "da transportadora"}};
    for (const auto& [campo, parte] : partes) {
        const db::Field& f = Nota.FieldByName(campo);
        if (f.isNull()) continue;
        const bool cnpj = std::string_view(campo).rfind("CNPJ", 0) == 0;
        if (!(cnpj ? CGCValido(f.asString()) : CPFValido(f.asString())))
            throw ErroTX2("Atenção! O " + std::string(cnpj ? "CNPJ " : "CPF ") + f.asString() + " " + parte + " da nota " + numero +
                          " não é válido.");
    }
    if (Nota.FieldByName("mod_B06").asString() == "55" && Nota.FieldByName("CNPJ_E02").isNull() &&
        Nota.FieldByName("CPF_E03").isNull() && Nota.FieldByName("idEstrangeiro_E03a").isNull())
        throw ErroTX2("Atenção! A nota " + numero + " não tem o CNPJ ou o CPF do destinatário.");
}

// The document fields an NF-e cannot go without (the rest are checked by the statement's own rules
// or always written), and what the refusal names.
void conferirCamposObrigatorios(const std::vector<std::string>& Linhas, const std::string& Numero) {
    static constexpr std::pair<const char*, const char*> kObrigatorios[] = {
        {"dhEmi_B09", "a data de emissão"},
        {"verProc_B27", "a versão do programa emissor nos parâmetros do eDoc"},
        {"xNome_C03", "a razão social da empresa"},
        {"xLgr_C06", "o endereço da empresa"},
        {"nro_C07", "o número do endereço da empresa"},
        {"xBairro_C09", "o bairro da empresa"},
        {"xMun_C11", "o município da empresa"},
        {"CEP_C13", "o CEP da empresa"},
        {"IE_C17", "a inscrição estadual da empresa"},
    };
    for (const auto& [campo, descricao] : kObrigatorios) {
        const std::string prefixo = std::string(campo) + "=";
        if (std::none_of(Linhas.begin(), Linhas.end(), [&](const std::string& l) { return l.rfind(prefixo, 0) == 0; }))
            throw ErroTX2("Atenção! A nota " + Numero + " não tem " + descricao + " (" + campo + ").");
    }
}

// Value formats of the layout: money (2 decimals), rates (4), quantities (4), unit prices (10).
std::string sqlDinheiroNFe(const std::string& x) { return "to_char(round(coalesce(" + x + ", 0)::numeric, 2), 'FM9999999999990.00')"; }
std::string sqlTaxaNFe(const std::string& x) { return "to_char(round(coalesce(" + x + ", 0)::numeric, 4), 'FM990.0000')"; }
std::string sqlQuantidadeNFe(const std::string& x) {
    return "to_char(round(coalesce(" + x + ", 0)::numeric, 4), 'FM99999999990.0000')";
}
std::string sqlPrecoNFe(const std::string& x) {
    return "to_char(round(coalesce(" + x + ", 0)::numeric, 10), 'FM99999999990.0000000000')";
}

// How an item is taxed, from its row i of orbek_nfe.vw_item_nfe2 and the note's row n: the origin
// sent (a simple-regime CSOSN sends origin 0), the CST (two digits after the origin) or the CSOSN,
// and the item's own ICMS (its value without the poverty fund's part).
constexpr const char* kSqlTributacaoItem =
    " cross join lateral (select case when n.simples then '0' else left(i.tag_icms, 1) end as orig,"
    "        case when not n.simples and length(i.tag_icms) = 3 then right(i.tag_icms, 2) end as cst,"
    "        case when n.simples then i.tag_icms end as csosn,"
    "        coalesce(i.valor_icms, 0) - coalesce(i.valor_fcp, 0) as icms_proprio) t";

// When each group of the item's taxes is sent. The totals add the values the items send (each
// rounded as its item writes it) under the same conditions.
constexpr const char* kComBC = "(t.cst in ('00','10','20','51','70','90') or t.csosn = '900')";
constexpr const char* kComST = "(t.cst in ('10','30','70','90') or t.csosn in ('201','202','203','900'))";
constexpr const char* kComFCP = "(t.cst in ('00','10','20','51','70','90') and i.percentual_fcp > 0)";
constexpr const char* kComFCPST = "(" "(t.cst in ('10','30','70','90') or t.csosn in ('201','202','203','900'))"
                                  " and i.percentual_fcp_st > 0)";
constexpr const char* kComDeson = "(t.cst in ('20','30','40','41','50','70','90') and i.valor_icms_desonerado > 0)";
constexpr const char* kComMono = "(t.cst in ('02','15','53'))";
constexpr const char* kComMonoReten = "(t.cst = '15')";
constexpr const char* kComMonoRet = "(t.cst = '61' and i.quantidade_bc_mono_retido is not null)";
constexpr const char* kComIPIValor = "(i.cst_ipi in ('00','49','50','99'))";
constexpr const char* kComII = "(i.valor_ii is not null)";
constexpr const char* kComPISAliq = "(i.cst_pis in ('01','02') or i.cst_pis between '49' and '99')";
constexpr const char* kComCOFINSAliq = "(i.cst_cofins in ('01','02') or i.cst_cofins between '49' and '99')";
// The destination's share: with its values, and always in an interstate sale to a consumer who
// is not a taxpayer (n.difal).
constexpr const char* kComUFDest = "(i.valor_icms_uf_dest is not null or n.difal)";
constexpr const char* kComDevol = "(i.percentual_devolucao is not null)";

// The recipient's state-registration indicator (9 abroad or without registration, 1 with one, 2
// exempt) and whether the note is an interstate sale to a consumer who is not a taxpayer (the
// destination's share then goes with every item), over the recipient d and the company emp.
constexpr const char* kSqlIndIEDest =
    "case when d.uf = 'EX' then 9"
    " when regexp_replace(coalesce(d.inscricao_estadual, ''), '[^0-9]', '', 'g') <> '' then 1"
    " when upper(trim(d.inscricao_estadual)) = 'ISENTO' then 2 else 9 end";
constexpr const char* kSqlDifal =
    "(coalesce(d.uf, '') not in ('EX', '') and d.uf is distinct from emp.uf"
    " and regexp_replace(coalesce(d.inscricao_estadual, ''), '[^0-9]', '', 'g') = ''"
    " and upper(trim(coalesce(d.inscricao_estadual, ''))) <> 'ISENTO')";

struct CampoSQLNFe {
    const char* campo;
    const char* quando;  // nullptr: always
    std::string valor;
};

std::string colunasCamposNFe(const std::vector<CampoSQLNFe>& Campos) {
    std::string r;
    for (const CampoSQLNFe& c : Campos) {
        r += c.quando ? "       case when " + std::string(c.quando) + " then " + c.valor + " end" : "       " + c.valor;
        r += " as \"" + std::string(c.campo) + "\",\n";
    }
    return r;
}

// The item's tax groups: ICMS by its tag, IPI, import tax, PIS, COFINS, the interstate
// destination's share and the returned IPI. A group that does not apply is NULL, so omitted.
std::vector<CampoSQLNFe> camposTributosItem() {
    return {
        {"vTotTrib_M02", "i.valor_tributos > 0", sqlDinheiroNFe("i.valor_tributos")},
        {"orig_N11", "i.tag_icms is not null", "t.orig"},
        {"CST_N12", nullptr, "t.cst"},
        {"CSOSN_N12a", nullptr, "t.csosn"},
        {"modBC_N13", kComBC, "trim(to_char(coalesce(i.modalidade_bc_icms, 3), 'FM9'))"},
        {"pRedBC_N14", "(t.cst in ('20','70') or (t.cst in ('51','90') or t.csosn = '900') and i.reducao_bc_icms > 0)",
         sqlTaxaNFe("i.reducao_bc_icms")},
        {"vBC_N15", kComBC, sqlDinheiroNFe("i.base_icms")},
        {"pICMS_N16", kComBC, sqlTaxaNFe("i.aliquota_icms")},
        {"vICMSOp_N16a", "t.cst = '51' and i.valor_icms_operacao is not null", sqlDinheiroNFe("i.valor_icms_operacao")},
        {"pDif_N16b", "t.cst = '51' and i.percentual_diferimento is not null", sqlTaxaNFe("i.percentual_diferimento")},
        {"vICMSDif_N16c", "t.cst = '51' and i.valor_icms_diferido is not null", sqlDinheiroNFe("i.valor_icms_diferido")},
        {"vICMS_N17", kComBC, sqlDinheiroNFe("t.icms_proprio")},
        {"vBCFCP_N17a", "t.cst in ('10','20','51','70','90') and i.percentual_fcp > 0", sqlDinheiroNFe("coalesce(i.base_fcp, i.base_icms)")},
        {"pFCP_N17b", kComFCP, sqlTaxaNFe("i.percentual_fcp")},
        {"vFCP_N17c", kComFCP, sqlDinheiroNFe("i.valor_fcp")},
        {"modBCST_N18", kComST, "trim(to_char(coalesce(i.modalidade_bc_st, 4), 'FM9'))"},
        {"pMVAST_N19", "(" "(t.cst in ('10','30','70','90') or t.csosn in ('201','202','203','900')) and i.mva_st > 0)",
         sqlTaxaNFe("i.mva_st")},
        {"pRedBCST_N20", "(" "(t.cst in ('10','30','70','90') or t.csosn in ('201','202','203','900')) and i.reducao_bc_st > 0)",
         sqlTaxaNFe("i.reducao_bc_st")},
        {"vBCST_N21", kComST, sqlDinheiroNFe("i.base_icms_st")},
        {"pICMSST_N22", kComST, sqlTaxaNFe("i.aliquota_icms_st")},
        {"vICMSST_N23", kComST, sqlDinheiroNFe("i.valor_icms_st")},
        {"vBCFCPST_N23a", kComFCPST, sqlDinheiroNFe("coalesce(i.base_fcp_st, i.base_icms_st)")},
        {"pFCPST_N23b", kComFCPST, sqlTaxaNFe("i.percentual_fcp_st")},
        {"vFCPST_N23d", kComFCPST, sqlDinheiroNFe("i.valor_fcp_st")},
        {"vBCSTRet_N26", "(t.cst = '60' or t.csosn = '500') and i.base_st_retido is not null", sqlDinheiroNFe("i.base_st_retido")},
        {"pST_N26a", "(t.cst = '60' or t.csosn = '500') and i.base_st_retido is not null", sqlTaxaNFe("i.aliquota_st_retido")},
        {"vICMSSubstituto_N26b", "(t.cst = '60' or t.csosn = '500') and i.valor_icms_substituto is not null",
         sqlDinheiroNFe("i.valor_icms_substituto")},
        {"vICMSSTRet_N27", "(t.cst = '60' or t.csosn = '500') and i.base_st_retido is not null", sqlDinheiroNFe("i.valor_st_retido")},
        {"vICMSDeson_N28a", kComDeson, sqlDinheiroNFe("i.valor_icms_desonerado")},
        {"motDesICMS_N28", kComDeson, "trim(to_char(coalesce(i.motivo_desoneracao, 9), 'FM99'))"},
        {"pCredSN_N29", "(t.csosn in ('101','201') or t.csosn = '900' and i.percentual_credito_sn > 0)",
         sqlTaxaNFe("i.percentual_credito_sn")},
        {"vCredICMSSN_N30", "(t.csosn in ('101','201') or t.csosn = '900' and i.percentual_credito_sn > 0)",
         sqlDinheiroNFe("i.valor_credito_sn")},
        {"qBCMono_N37a", kComMono, sqlQuantidadeNFe("i.quantidade_bc_mono")},
        {"adRemICMS_N38", kComMono, sqlTaxaNFe("i.aliquota_ad_rem")},
        {"vICMSMono_N39", kComMono, sqlDinheiroNFe("i.valor_icms_mono")},
        {"qBCMonoReten_N39a", kComMonoReten, sqlQuantidadeNFe("i.quantidade_bc_mono_retencao")},
        {"adRemICMSReten_N39b", kComMonoReten, sqlTaxaNFe("i.aliquota_ad_rem_retencao")},
        {"vICMSMonoReten_N39c", kComMonoReten, sqlDinheiroNFe("i.valor_icms_mono_retencao")},
        {"qBCMonoRet_N43a", kComMonoRet, sqlQuantidadeNFe("i.quantidade_bc_mono_retido")},
        {"adRemICMSRet_N44", kComMonoRet, sqlTaxaNFe("i.aliquota_ad_rem_retido")},
        {"vICMSMonoRet_N45", kComMonoRet, sqlDinheiroNFe("i.valor_icms_mono_retido")},
        {"cEnq_O06", "i.cst_ipi is not null", "coalesce(nullif(trim(i.enquadramento_ipi), ''), '999')"},
        {"CST_O09", nullptr, "i.cst_ipi"},
        {"vBC_O10", kComIPIValor, sqlDinheiroNFe("i.base_ipi")},
        {"pIPI_O13", kComIPIValor, sqlTaxaNFe("i.aliquota_ipi")},
        {"vIPI_O14", kComIPIValor, sqlDinheiroNFe("i.valor_ipi")},
        {"vBC_P02", kComII, sqlDinheiroNFe("i.base_ii")},
        {"vDespAdu_P03", kComII, sqlDinheiroNFe("i.despesas_aduaneiras")},
        {"vII_P04", kComII, sqlDinheiroNFe("i.valor_ii")},
        {"vIOF_P05", kComII, sqlDinheiroNFe("i.valor_iof")},
        {"CST_Q06", nullptr, "i.cst_pis"},
        {"vBC_Q07", kComPISAliq, sqlDinheiroNFe("i.base_pis")},
        {"pPIS_Q08", kComPISAliq, sqlTaxaNFe("i.aliquota_pis")},
        {"qBCProd_Q10", "i.cst_pis = '03'", sqlQuantidadeNFe("i.base_pis")},
        {"vAliqProd_Q11", "i.cst_pis = '03'", sqlTaxaNFe("i.aliquota_pis")},
        {"vPIS_Q09", "(i.cst_pis in ('01','02','03') or i.cst_pis between '49' and '99')", sqlDinheiroNFe("i.valor_pis")},
        {"CST_S06", nullptr, "i.cst_cofins"},
        {"vBC_S07", kComCOFINSAliq, sqlDinheiroNFe("i.base_cofins")},
        {"pCOFINS_S08", kComCOFINSAliq, sqlTaxaNFe("i.aliquota_cofins")},
        {"qBCProd_S09", "i.cst_cofins = '03'", sqlQuantidadeNFe("i.base_cofins")},
        {"vAliqProd_S10", "i.cst_cofins = '03'", sqlTaxaNFe("i.aliquota_cofins")},
        {"vCOFINS_S11", "(i.cst_cofins in ('01','02','03') or i.cst_cofins between '49' and '99')", sqlDinheiroNFe("i.valor_cofins")},
        {"vBCUFDest_NA03", kComUFDest, sqlDinheiroNFe("i.base_icms_uf_dest")},
        {"vBCFCPUFDest_NA04", kComUFDest, sqlDinheiroNFe("coalesce(i.base_fcp_uf_dest, i.base_icms_uf_dest)")},
        {"pFCPUFDest_NA05", kComUFDest, sqlTaxaNFe("i.percentual_fcp_uf_dest")},
        {"pICMSUFDest_NA07", kComUFDest, sqlTaxaNFe("i.aliquota_icms_uf_dest")},
        {"pICMSInter_NA09", kComUFDest, "to_char(round(coalesce(i.aliquota_icms_interestadual, 0)::numeric, 2), 'FM990.00')"},
        {"pICMSInterPart_NA11", kComUFDest, sqlTaxaNFe("coalesce(i.percentual_partilha, 100)")},
        {"vFCPUFDest_NA13", kComUFDest, sqlDinheiroNFe("i.valor_fcp_uf_dest")},
        {"vICMSUFDest_NA15", kComUFDest, sqlDinheiroNFe("i.valor_icms_uf_dest")},
        {"vICMSUFRemet_NA17", kComUFDest, sqlDinheiroNFe("i.valor_icms_uf_remet")},
        {"pDevol_UA02", kComDevol, "to_char(round(i.percentual_devolucao::numeric, 2), 'FM990.00')"},
        {"vIPIDevol_UA04", kComDevol, sqlDinheiroNFe("i.valor_ipi_devolvido")},
    };
}

// A value the item sends that disagrees with its own base and rate (the tax authority recomputes
// them from what the item sends): base and value as sent, the product rounded half up.
std::string confereProduto(const char* quando, const char* valor, const char* base, const char* aliquota,
                           const char* texto) {
    const std::string b = "round(coalesce(" + std::string(base) + ", 0)::numeric, 2)";
    const std::string a = "round(coalesce(" + std::string(aliquota) + ", 0)::numeric, 4)";
    const std::string v = "round(coalesce(" + std::string(valor) + ", 0)::numeric, 2)";
    return std::string("            when ") + quando + " and round(" + b + " * " + a + " / 100, 2) <> " + v + "\n"
           "              then 'tem o " + texto + " de ' || to_char(" + v + ", 'FM9999999999990.00') || ', que não é a base ' ||\n"
           "                   to_char(" + b + ", 'FM9999999999990.00') || ' × alíquota ' || to_char(" + a + ", 'FM990.0000') || '% (' ||\n"
           "                   to_char(round(" + b + " * " + a + " / 100, 2), 'FM9999999999990.00') || ')'\n";
}

// Sums of what the items send: each item's value rounded as the item writes it (half up on its
// decimal digits: money to 2, quantities to 4), then added; the W totals are these sums.
std::string somaItensNFe(const char* quando, const std::string& valor, int Casas = 2) {
    return "coalesce(sum(case when " + std::string(quando) + " then round(coalesce(" + valor + ", 0)::numeric, " +
           std::to_string(Casas) + ") else 0 end), 0)";
}

} // namespace

FonteCamposNFeBanco::FonteCamposNFeBanco(std::string Ambiente, std::optional<std::string> Instalacao)
    : ambiente_(Ambiente.empty() ? "P" : std::move(Ambiente)), instalacao_(std::move(Instalacao)), documentos_(ambiente_) {}

std::string FonteCamposNFeBanco::instalacao() {
    if (!instalacao_) {
        std::string nome;
        NomeBaseDados(nome);
        instalacao_ = nome;
    }
    return *instalacao_;
}

namespace {

// The document fields of the notes of a batch (one row each).
void montaDocumentoNFe(db::Lines& SQL) {
    SQL.Add("select '4.00' as \"versao_A02\", 'NFe' || nf.chave_acesso as \"ID_A03\",");
    SQL.Add("       lpad(trim(to_char(uf.codigo_orgao_sefaz, 'FM99')), 2, '0') as \"cUF_B02\",");
    SQL.Add("       x.cnf as \"cNF_B03\",");
    SQL.Add("       x.natop as \"natOp_B04\",");
    SQL.Add("       x.modelo as \"mod_B06\", x.serie as \"serie_B07\",");
    SQL.Add("       trim(to_char(nf.numero_documento, 'FM999999999999')) as \"nNF_B08\",");
    // Dates and times with the offset of the issuer's own time zone at that moment.
    SQL.Add("       orbek_nfe.data_hora_fuso(nf.data_emissao, x.zona) as \"dhEmi_B09\",");
    SQL.Add("       orbek_nfe.data_hora_fuso(nf.data_saida_entrada, x.zona) as \"dhSaiEnt_B10\",");
    SQL.Add("       x.tpnf as \"tpNF_B11\", x.iddest as \"idDest_B11a\", x.cmun_emit as \"cMunFG_B12\",");
    SQL.Add("       1 as \"tpImp_B21\", x.tpemis as \"tpEmis_B22\",");
    SQL.Add("       right(nf.chave_acesso, 1) as \"cDV_B23\",");
    SQL.Add("       case when :AMBIENTE::text = 'H' then 2 else 1 end as \"tpAmb_B24\",");
    SQL.Add("       coalesce(nf.finalidade, 1)::integer as \"finNFe_B25\",");
    // Final consumer: a customer buying for its own use, a recipient without registration or exempt, or
    // a note paying the destination's share.
    SQL.Add("       case when x.ind_ie_dest in (2, 9) or it.vicmsufdest > 0 or cf.final then 1 else 0 end as \"indFinal_B25a\",");
    SQL.Add("       case when coalesce(nf.finalidade, 1) in (2, 3) then 0 else 9 end as \"indPres_B25b\",");
    // Technical note 2020.006 in force for the company, model and environment: after 01/01/2021 and reached.
    SQL.Add("       case when vig.data > timestamp '2021-01-01 00:00:00' and vig.data <= localtimestamp(0)");
    SQL.Add("            then case when x.tpnf = 1 and nullif(trim(cp.cnpj_intermediador), '') is not null then 1 else 0 end");
    SQL.Add("       end as \"indIntermed_B25c\",");
    SQL.Add("       0 as \"procEmi_B26\", nullif(trim(par.versao_processo), '') as \"verProc_B27\",");
    // Contingency: its date and reason, only outside the normal emission.
    SQL.Add("       case when x.tpemis <> 1 then orbek_nfe.data_hora_fuso(nf.data_contingencia, x.zona) end");
    SQL.Add("         as \"dhCont_B28\",");
    SQL.Add("       case when x.tpemis <> 1 then nullif(trim(nf.justificativa_contingencia), '') end as \"xJust_B29\",");
    // Issuer (C): CNPJ or CPF by the company's person type.
    SQL.Add("       case when not x.emitente_pf then x.doc_emit end as \"CNPJ_C02\",");
    SQL.Add("       case when x.emitente_pf then x.doc_emit end as \"CPF_C02a\",");
    SQL.Add("       trim(emp.razao_social) as \"xNome_C03\", nullif(trim(emp.nome_fantasia), '') as \"xFant_C04\",");
    SQL.Add("       nullif(trim(emp.endereco), '') as \"xLgr_C06\", nullif(trim(emp.numero), '') as \"nro_C07\",");
    SQL.Add("       nullif(trim(emp.bairro), '') as \"xBairro_C09\", x.cmun_emit as \"cMun_C10\",");
    SQL.Add("       nullif(trim(emp.municipio), '') as \"xMun_C11\", upper(trim(emp.uf)) as \"UF_C12\",");
    SQL.Add("       nullif(regexp_replace(coalesce(emp.cep, ''), '[^0-9]', '', 'g'), '') as \"CEP_C13\",");
    SQL.Add("       nullif(regexp_replace(coalesce(emp.telefone, ''), '[^0-9]', '', 'g'), '') as \"fone_C16\",");
    SQL.Add("       nullif(regexp_replace(coalesce(emp.inscricao_estadual, ''), '[^0-9]', '', 'g'), '') as \"IE_C17\",");
    SQL.Add("       trim(to_char(coalesce(emp.regime_tributario, 3), 'FM9')) as \"CRT_C21\",");
    // Recipient (E): CNPJ for 14 digits, CPF for 11, the foreign id abroad; the homologation name in
    // homologation; its address (abroad the town "EXTERIOR" of code 9999999, no postal code or
    // country); the state registration only for taxpayers.
    SQL.Add("       case when d.uf <> 'EX' and length(x.doc_dest) = 14 then x.doc_dest end as \"CNPJ_E02\",");
    SQL.Add("       case when d.uf <> 'EX' and length(x.doc_dest) = 11 then x.doc_dest end as \"CPF_E03\",");
    SQL.Add("       case when d.uf = 'EX' then left(coalesce(trim(d.cpf_cnpj), ''), 20) end as \"idEstrangeiro_E03a\",");
    SQL.Add("       case when :AMBIENTE::text = 'H' then :HOMOLOGACAO::text else trim(d.nome) end as \"xNome_E04\",");
    SQL.Add("       nullif(trim(d.endereco), '') as \"xLgr_E06\",");
    SQL.Add("       case when nullif(trim(d.endereco), '') is not null then coalesce(nullif(trim(d.numero), ''), 'SN') end as \"nro_E07\",");
    SQL.Add("       case when nullif(trim(d.endereco), '') is not null then nullif(trim(d.complemento), '') end as \"xCpl_E08\",");
    SQL.Add("       case when nullif(trim(d.endereco), '') is not null then nullif(trim(d.bairro), '') end as \"xBairro_E09\",");
    SQL.Add("       case when nullif(trim(d.endereco), '') is not null then case when d.uf = 'EX' then '9999999' else x.cmun_dest end end");
    SQL.Add("         as \"cMun_E10\",");
    SQL.Add("       case when nullif(trim(d.endereco), '') is not null");
    SQL.Add("            then case when d.uf = 'EX' then 'EXTERIOR' else coalesce(trim(cd.nome), nullif(trim(d.cidade), '')) end end");
    SQL.Add("         as \"xMun_E11\",");
    SQL.Add("       upper(trim(d.uf)) as \"UF_E12\",");
    SQL.Add("       case when nullif(trim(d.endereco), '') is not null and d.uf <> 'EX'");
    SQL.Add("            then nullif(regexp_replace(coalesce(d.cep, ''), '[^0-9]', '', 'g'), '') end as \"CEP_E13\",");
    SQL.Add("       case when nullif(trim(d.endereco), '') is not null and d.uf <> 'EX' then '1058' end as \"cPais_E14\",");
    SQL.Add("       case when nullif(trim(d.endereco), '') is not null and d.uf <> 'EX' then 'BRASIL' end as \"xPais_E15\",");
    SQL.Add("       nullif(regexp_replace(coalesce(d.fone, ''), '[^0-9]', '', 'g'), '') as \"fone_E16\",");
    SQL.Add("       x.ind_ie_dest as \"indIEDest_E16a\",");
    SQL.Add("       case when x.ind_ie_dest = 1 then x.ie_dest end as \"IE_E17\",");
    SQL.Add("       nullif(left(trim(d.e_mail), 60), '') as \"email_E19\",");
    // Totals (W): the sums of what the items send, zero values included; the note's total by its
    // formula from those sums (the stored total must be it exactly). The ICMS base and value are zero for a
    // simple-regime company without CSOSN 900 items and for a note with single-phase items.
    SQL.Add(colunasCamposNFe({
        {"vBC_W03", nullptr, sqlDinheiroNFe("case when x.zera_icms then 0 else it.vbc end")},
        {"vICMS_W04", nullptr, sqlDinheiroNFe("case when x.zera_icms then 0 else it.vicms end")},
        {"vICMSDeson_W04a", nullptr, sqlDinheiroNFe("it.vdeson")},
        {"vFCPUFDest_W04c", nullptr, sqlDinheiroNFe("it.vfcpufdest")},
        {"vICMSUFDest_W04e", nullptr, sqlDinheiroNFe("it.vicmsufdest")},
        {"vICMSUFRemet_W04g", nullptr, sqlDinheiroNFe("it.vicmsufremet")},
        {"vFCP_W04h", nullptr, sqlDinheiroNFe("it.vfcp")},
        {"vBCST_W05", nullptr, sqlDinheiroNFe("it.vbcst")},
        {"vST_W06", nullptr, sqlDinheiroNFe("it.vst")},
        {"vFCPST_W06a", nullptr, sqlDinheiroNFe("it.vfcpst")},
        {"vFCPSTRet_W06b", nullptr, sqlDinheiroNFe("0")},
        // Single-phase totals only with single-phase items or values.
        {"qBCMono_W06b1", "it.mono or it.qbcmono <> 0 or it.vicmsmono <> 0", sqlDinheiroNFe("it.qbcmono")},
        {"vICMSMono_W06c", "it.mono or it.qbcmono <> 0 or it.vicmsmono <> 0", sqlDinheiroNFe("it.vicmsmono")},
        {"qBCMonoReten_W06c1", "it.mono or it.qbcmonoreten <> 0", sqlDinheiroNFe("it.qbcmonoreten")},
        {"vICMSMonoReten_W06d", "it.mono or it.vicmsmonoreten <> 0", sqlDinheiroNFe("it.vicmsmonoreten")},
        {"qBCMonoRet_W06d1", "it.monoret or it.qbcmonoret <> 0", sqlDinheiroNFe("it.qbcmonoret")},
        {"vICMSMonoRet_W06e", "it.monoret or it.vicmsmonoret <> 0", sqlDinheiroNFe("it.vicmsmonoret")},
        {"vProd_W07", nullptr, sqlDinheiroNFe("it.vprod")},
        {"vFrete_W08", nullptr, sqlDinheiroNFe("it.vfrete")},
        {"vSeg_W09", nullptr, sqlDinheiroNFe("it.vseg")},
        {"vDesc_W10", nullptr, sqlDinheiroNFe("it.vdesc")},
        {"vII_W11", nullptr, sqlDinheiroNFe("it.vii")},
        {"vIPI_W12", nullptr, sqlDinheiroNFe("it.vipi")},
        {"vIPIDevol_W12a", nullptr, sqlDinheiroNFe("it.vipidevol")},
        {"vPIS_W13", nullptr, sqlDinheiroNFe("it.vpis")},
        {"vCOFINS_W14", nullptr, sqlDinheiroNFe("it.vcofins")},
        {"vOutro_W15", nullptr, sqlDinheiroNFe("it.voutro")},
        {"vNF_W16", nullptr, sqlDinheiroNFe("it.vnf")},
        {"vTotTrib_W16a", "it.vtottrib > 0", sqlDinheiroNFe("it.vtottrib")},
    }));
    // Transport (X): the freight mode; the carrier's CNPJ or CPF by length (omitted abroad), name,
    // registration, address, town and state; the ICMS its service retains when not zero; the vehicle
    // and the trailer when they may go (always, or with nao_enviar_transp_op_intermun only inside
    // the state or abroad).
    SQL.Add("       trim(to_char(coalesce(nf.modalidade_frete, 9), 'FM9')) as \"modFrete_X02\",");
    SQL.Add("       case when t.uf <> 'EX' and length(x.doc_transp) = 14 then x.doc_transp end as \"CNPJ_X04\",");
    SQL.Add("       case when t.uf <> 'EX' and length(x.doc_transp) = 11 then x.doc_transp end as \"CPF_X05\",");
    SQL.Add("       nullif(trim(t.nome), '') as \"xNome_X06\",");
    SQL.Add("       case when t.uf <> 'EX' then nullif(regexp_replace(coalesce(t.inscricao_estadual, ''), '[^0-9]', '', 'g'), '') end");
    SQL.Add("         as \"IE_X07\",");
    SQL.Add("       nullif(left(trim(concat_ws(', ', nullif(trim(t.endereco), ''), nullif(trim(t.numero), ''))), 60), '') as \"xEnder_X08\",");
    SQL.Add("       coalesce(trim(ct.nome), nullif(trim(t.cidade), '')) as \"xMun_X09\", upper(trim(t.uf)) as \"UF_X10\",");
    SQL.Add(colunasCamposNFe({
        {"vServ_X12", "x.retencao", sqlDinheiroNFe("nf.valor_servico_transporte")},
        {"vBCRet_X13", "x.retencao", sqlDinheiroNFe("nf.base_icms_retido_transporte")},
        {"pICMSRet_X14", "x.retencao", sqlTaxaNFe("nf.aliquota_icms_retido_transp")},
        {"vICMSRet_X15", "x.retencao", sqlDinheiroNFe("nf.valor_icms_retido_transporte")},
        {"CFOP_X16", "x.retencao", "nullif(trim(nf.cfop_transporte), '')"},
        {"cMunFG_X17", "x.retencao", "nullif(trim(nf.codigo_municipio_transporte), '')"},
        {"placa_X19", "x.envia_veiculo", "x.placa"},
        {"UF_X20", "x.envia_veiculo", "x.uf_placa"},
        {"RNTC_X21", "x.envia_veiculo", "nullif(trim(nf.rntc), '')"},
        {"placa_X23", "x.envia_reboque", "x.reboque"},
        {"UF_X24", "x.envia_reboque", "x.uf_reboque"},
    }));
    // Export (ZA) and the texts (Z).
    SQL.Add("       za.uf as \"UFSaidaPais_ZA02\", case when za.uf is not null then za.local end as \"xLocExporta_ZA03\",");
    SQL.Add("       case when za.uf is not null then nullif(trim(nf.local_despacho), '') end as \"xLocDespacho_ZA04\",");
    SQL.Add("       nullif(trim(nf.informacoes_fisco), '') as \"infAdFisco_Z02\",");
    SQL.Add("       nullif(trim(nf.informacoes_complementares), '') as \"infCpl_Z03\",");
    // What may not be sent as it stands.
    // Layout 3.10 is no longer received by the authority: such a company's notes are not composed.
    SQL.Add("       case when left(trim(coalesce(par.versao_xml, '')), 1) = '3'");
    SQL.Add("              then 'é de uma empresa com o leiaute ' || trim(par.versao_xml) || ' nos parâmetros da NF-e, que a SEFAZ'");
    SQL.Add("                   || ' não recebe mais; ajuste a versão do XML para 4.00'");
    SQL.Add("            when x.natop is null then 'não tem a natureza da operação'");
    SQL.Add("            when x.emitente_pf and length(x.doc_emit) <> 11 then 'é de uma empresa pessoa física sem CPF de 11 dígitos'");
    SQL.Add("            when not x.emitente_pf and length(x.doc_emit) <> 14 then 'é de uma empresa sem CNPJ de 14 dígitos'");
    SQL.Add("            when x.cmun_emit is null then 'é de uma empresa sem o código IBGE do seu município'");
    SQL.Add("            when x.tpemis <> 1 and (nf.data_contingencia is null or length(trim(coalesce(nf.justificativa_contingencia, ''))) < 15)");
    SQL.Add("              then 'foi emitida em contingência sem a data e a justificativa (de 15 a 256 caracteres) da contingência'");
    SQL.Add("            when nullif(trim(d.endereco), '') is not null and d.uf <> 'EX' and x.cmun_dest is null");
    SQL.Add("              then 'tem um destinatário sem o código IBGE do seu município'");
    SQL.Add("            when x.envia_veiculo and x.uf_placa is null then 'tem o veículo de placa ' || x.placa || ' sem o estado da placa'");
    SQL.Add("            when x.envia_reboque and x.uf_reboque is null then 'tem o reboque de placa ' || x.reboque || ' sem o estado da placa'");
    SQL.Add("            when x.retencao and (nullif(trim(nf.cfop_transporte), '') is null");
    SQL.Add("                                 or nullif(trim(nf.codigo_municipio_transporte), '') is null)");
    SQL.Add("              then 'tem ICMS retido do transporte sem o CFOP e o município do serviço'");
    SQL.Add("            when x.tpnf = 1 and x.iddest = 3 and coalesce(nf.finalidade, 1) = 1 and za.uf is null and not za.fe");
    SQL.Add("              then 'é uma exportação sem o estado e o local de embarque'");
    SQL.Add("            when x.zera_icms and (it.vbc <> 0 or it.vicms <> 0)");
    SQL.Add("              then 'tem itens de ICMS monofásico junto com itens de ICMS próprio: o total da base do ICMS iria zerado'");
    SQL.Add("            when x.zona is null");
    SQL.Add("              then 'é de uma empresa sem o fuso horário: nem o seu município, nem o seu estado, nem os parâmetros da NF-e o informam'");
    SQL.Add("            when x.modelo = '55' and x.tpemis not in (1, 2, 3, 4, 5, 6, 7) or x.modelo = '65' and x.tpemis not in (1, 9)");
    SQL.Add("              then 'tem a forma de emissão (tpEmis_B22) ' || x.tpemis || ', que o modelo ' || x.modelo || ' não admite'");
    SQL.Add("            when x.cnf ~ '^[0-9]{8}$' and x.cnf::numeric = coalesce(nf.numero_documento, -1)::numeric");
    SQL.Add("              then 'tem o código numérico da chave de acesso (cNF_B03) igual ao seu número: gere uma nova chave de acesso'");
    SQL.Add("            when round(coalesce(nf.valor_total, 0)::numeric, 2) <> it.vnf");
    SQL.Add("              then 'tem o total (vNF_W16) ' || to_char(round(coalesce(nf.valor_total, 0)::numeric, 2), 'FM9999999999990.00') ||");
    SQL.Add("                   ', que não é o total dos produtos, impostos e despesas dos seus itens (' ||");
    SQL.Add("                   to_char(it.vnf, 'FM9999999999990.00') || ')'");
    SQL.Add("       end as \"_recusa\",");
    SQL.Add("       nf.id_nota_fiscal as \"_nota\", case when x.emitente_pf then 1 else 0 end as pessoa_fisica");
    SQL.Add("  from orbek_nfe.nota_fiscal nf");
    SQL.Add("  join orbek_nfe.vw_nfe2 v on v.id_nota_fiscal = nf.id_nota_fiscal and v.visualizar = 1");
    SQL.Add("  left join orbek_fis.empresa emp on emp.codigo_empresa = nf.codigo_empresa");
    SQL.Add("  left join orbek_nfe.parametros par on par.codigo_empresa = nf.codigo_empresa");
    SQL.Add("  left join orbek_ven.parametros pv on pv.codigo_empresa = nf.codigo_empresa");
    SQL.Add("  left join orbek_mat.estado uf on uf.uf = upper(trim(emp.uf))");
    SQL.Add("  left join orbek_fin.cidade ce on ce.codigo_cidade = emp.codigo_cidade");
    SQL.Add("  left join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = nf.id_modelo_documento_efd");
    SQL.Add("  left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest");
    SQL.Add("  left join orbek_fin.cidade cd on cd.codigo_cidade = d.codigo_cidade");
    SQL.Add("  left join orbek_ven.entidade t on t.id_entidade = nf.id_entidade_transportadora");
    SQL.Add("  left join orbek_fin.cidade ct on ct.codigo_cidade = t.codigo_cidade");
    SQL.Add("  left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = nf.categoria and nf.tipo_documento = 'S'");
    SQL.Add("  left join lateral (select coalesce(bool_or(c.consumidor_final = 1), false) as final from orbek_fin.cliente c");
    SQL.Add("                      where c.id_entidade = nf.id_entidade_dest) cf on true");
    // The note's loading list, its vehicle and trailer (the master list's for a transshipped cargo).
    SQL.Add("  left join lateral (select max(ns.sequencial_romaneio) as romaneio from orbek_mat.nota_saida ns");
    SQL.Add("                      where ns.id_nota_fiscal = nf.id_nota_fiscal) nsr on true");
    SQL.Add("  left join orbek_ven.romaneio r on r.sequencial_romaneio = nsr.romaneio");
    SQL.Add("  left join orbek_ven.romaneio rm on rm.sequencial_romaneio = r.sequencial_romaneio_mestre");
    SQL.Add("  left join orbek_fro.equipamento ev on ev.codigo_equipamento = r.codigo_veiculo");
    SQL.Add("  left join orbek_fro.equipamento er on er.codigo_equipamento = case when r.sequencial_romaneio_mestre is not null");
    SQL.Add("                                                                   then rm.codigo_reboque else r.codigo_reboque end");
    SQL.Add("  left join lateral (select max(ne.natureza_operacao) as natureza from orbek_mat.nota_entrada ne");
    SQL.Add("                      where ne.id_nota_fiscal = nf.id_nota_fiscal) nen on true");
    // What the items add up to (the same conditions their groups are sent under).
    SQL.Add("  left join lateral (select " + somaItensNFe("true", "i.total_item") + " as vprod,");
    SQL.Add("         " + somaItensNFe(kComBC, "i.base_icms") + " as vbc, " + somaItensNFe(kComBC, "t.icms_proprio") + " as vicms,");
    SQL.Add("         " + somaItensNFe(kComDeson, "i.valor_icms_desonerado") + " as vdeson,");
    SQL.Add("         " + somaItensNFe(kComUFDest, "i.valor_fcp_uf_dest") + " as vfcpufdest,");
    SQL.Add("         " + somaItensNFe(kComUFDest, "i.valor_icms_uf_dest") + " as vicmsufdest,");
    SQL.Add("         " + somaItensNFe(kComUFDest, "i.valor_icms_uf_remet") + " as vicmsufremet,");
    SQL.Add("         " + somaItensNFe(kComFCP, "i.valor_fcp") + " as vfcp,");
    SQL.Add("         " + somaItensNFe(kComST, "i.base_icms_st") + " as vbcst, " + somaItensNFe(kComST, "i.valor_icms_st") + " as vst,");
    SQL.Add("         " + somaItensNFe(kComFCPST, "i.valor_fcp_st") + " as vfcpst,");
    SQL.Add("         " + somaItensNFe(kComMono, "i.quantidade_bc_mono", 4) + " as qbcmono, " + somaItensNFe(kComMono, "i.valor_icms_mono") +
                " as vicmsmono,");
    SQL.Add("         " + somaItensNFe(kComMonoReten, "i.quantidade_bc_mono_retencao", 4) + " as qbcmonoreten, " +
                somaItensNFe(kComMonoReten, "i.valor_icms_mono_retencao") + " as vicmsmonoreten,");
    SQL.Add("         " + somaItensNFe(kComMonoRet, "i.quantidade_bc_mono_retido", 4) + " as qbcmonoret, " +
                somaItensNFe(kComMonoRet, "i.valor_icms_mono_retido") + " as vicmsmonoret,");
    SQL.Add("         " + somaItensNFe("i.valor_frete > 0", "i.valor_frete") + " as vfrete, " +
                somaItensNFe("i.valor_seguro > 0", "i.valor_seguro") + " as vseg,");
    SQL.Add("         " + somaItensNFe("i.valor_desconto > 0", "i.valor_desconto") + " as vdesc, " +
                somaItensNFe("i.valor_outros > 0", "i.valor_outros") + " as voutro,");
    SQL.Add("         " + somaItensNFe(kComII, "i.valor_ii") + " as vii, " + somaItensNFe(kComIPIValor, "i.valor_ipi") + " as vipi,");
    SQL.Add("         " + somaItensNFe(kComDevol, "i.valor_ipi_devolvido") + " as vipidevol,");
    SQL.Add("         " + somaItensNFe("(i.cst_pis in ('01','02','03') or i.cst_pis between '49' and '99')", "i.valor_pis") + " as vpis,");
    SQL.Add("         " + somaItensNFe("(i.cst_cofins in ('01','02','03') or i.cst_cofins between '49' and '99')", "i.valor_cofins") +
                " as vcofins,");
    SQL.Add("         " + somaItensNFe("i.valor_tributos > 0", "i.valor_tributos") + " as vtottrib,");
    SQL.Add("         coalesce(bool_or(t.cst in ('02','15','53')), false) as mono,");
    SQL.Add("         coalesce(bool_or(t.cst = '61'), false) as monoret,");
    SQL.Add("         coalesce(bool_or(t.csosn = '900'), false) as cst900,");
    SQL.Add("         coalesce(bool_or(i.cfop like '7%'), false) as cfop_exterior");
    SQL.Add("    from orbek_nfe.vw_item_nfe2 i");
    SQL.Add("   cross join (select coalesce(emp.regime_tributario, 3) = 1 as simples, " + std::string(kSqlDifal) + " as difal) n");
    SQL.Add(kSqlTributacaoItem);
    SQL.Add("   where i.id_nota_fiscal = nf.id_nota_fiscal) it0 on true");
    SQL.Add("  cross join lateral (select it0.*, it0.vprod - it0.vdesc - it0.vdeson + it0.vst + it0.vfcpst + it0.vfrete + it0.vseg");
    SQL.Add("         + it0.voutro + it0.vii + it0.vipi + it0.vipidevol as vnf) it");
    SQL.Add("  cross join lateral (select case nf.tipo_documento when 'E' then 0 else 1 end as tpnf,");
    SQL.Add("         coalesce(m.codigo, nullif(trim(nf.modelo), ''), '55') as modelo,");
    SQL.Add("         trim(to_char(coalesce(nullif(regexp_replace(coalesce(nf.serie, ''), '[^0-9]', '', 'g'), ''), '0')::numeric,");
    SQL.Add("                      'FM999999999')) as serie,");
    SQL.Add("         coalesce(nf.forma_emissao, 1)::integer as tpemis,");
    SQL.Add("         left(coalesce(nullif(trim(nf.natureza_operacao), ''), nullif(trim(nen.natureza), '')), 60) as natop,");
    SQL.Add("         case when d.uf = 'EX' then 3 when d.uf = emp.uf then 1 else 2 end as iddest,");
    SQL.Add("         coalesce(nullif(trim(ce.codigo_municipio_ibge), ''),");
    SQL.Add("                  case when ce.codigo_cidade < 10000000 then trim(to_char(ce.codigo_cidade, 'FM9999999')) end) as cmun_emit,");
    SQL.Add("         coalesce(nullif(trim(cd.codigo_municipio_ibge), ''),");
    SQL.Add("                  case when cd.codigo_cidade < 10000000 then trim(to_char(cd.codigo_cidade, 'FM9999999')) end) as cmun_dest,");
    SQL.Add("         regexp_replace(coalesce(emp.cgc, ''), '[^0-9]', '', 'g') as doc_emit,");
    SQL.Add("         coalesce(upper(trim(emp.tipo_pessoa)),");
    SQL.Add("                  case when length(regexp_replace(coalesce(emp.cgc, ''), '[^0-9]', '', 'g')) = 11 then 'F' end, 'J') = 'F'");
    SQL.Add("           as emitente_pf,");
    SQL.Add("         regexp_replace(coalesce(d.cpf_cnpj, ''), '[^0-9]', '', 'g') as doc_dest,");
    SQL.Add("         regexp_replace(coalesce(t.cpf_cnpj, ''), '[^0-9]', '', 'g') as doc_transp,");
    SQL.Add("         regexp_replace(coalesce(d.inscricao_estadual, ''), '[^0-9]', '', 'g') as ie_dest,");
    SQL.Add("         " + std::string(kSqlIndIEDest) + " as ind_ie_dest,");
    SQL.Add("         lpad(coalesce(nullif(trim(nf.senha_chave_acesso), ''), trim(to_char(nf.id_nota_fiscal, 'FM999999999999999'))),");
    SQL.Add("              8, '0') as cnf,");
    SQL.Add("         orbek_nfe.zona_horaria_empresa(nf.codigo_empresa) as zona,");
    SQL.Add("         coalesce(emp.regime_tributario, 3) = 1 and not it.cst900 or it.mono as zera_icms,");
    SQL.Add("         coalesce(nf.valor_icms_retido_transporte, 0) <> 0 as retencao,");
    SQL.Add("         nullif(upper(regexp_replace(coalesce(nullif(trim(nf.placa_veiculo), ''), ev.placa, ''), '[-. ]', '', 'g')), '') as placa,");
    SQL.Add("         coalesce(nullif(upper(trim(nf.uf_veiculo)), ''),");
    SQL.Add("                  pkg_equipamento.uf_placa(coalesce(nullif(trim(nf.placa_veiculo), ''), ev.placa))) as uf_placa,");
    SQL.Add("         nullif(upper(regexp_replace(coalesce(er.placa, ''), '[-. ]', '', 'g')), '') as reboque,");
    SQL.Add("         pkg_equipamento.uf_placa(er.placa) as uf_reboque,");
    SQL.Add("         coalesce(pv.nao_enviar_transp_op_intermun, 0) = 0");
    SQL.Add("           or (case when d.uf = 'EX' then 3 when d.uf = emp.uf then 1 else 2 end) in (1, 3) as transporte_permitido) x0");
    SQL.Add("  cross join lateral (select x0.*, x0.transporte_permitido and x0.placa is not null as envia_veiculo,");
    SQL.Add("         x0.transporte_permitido and x0.reboque is not null as envia_reboque) x");
    // Where the goods leave the country: none for a note of an "FE" order; the note's own state and
    // place for an export-category note and for a complementary export note of a stand-alone note
    // (an operation abroad); otherwise the port of the foreign-trade view, else the note's own.
    SQL.Add("  left join lateral (select bool_or(p.tipo_pedido = 'FE') as fe from orbek_mat.nota_saida ns");
    SQL.Add("                      join orbek_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido");
    SQL.Add("                     where ns.id_nota_fiscal = nf.id_nota_fiscal) pfe on true");
    SQL.Add("  left join lateral (select max(c.uf_embarque) as uf, max(c.local_embarque) as local");
    SQL.Add("                      from orbek_nfe.vw_comercio_exterior_nfe c where c.id_nota_fiscal = nf.id_nota_fiscal) cx on true");
    SQL.Add("  cross join lateral (select coalesce(pfe.fe, false) as fe,");
    SQL.Add("         coalesce(cp.sub_operacao, '') = 'EXP'");
    SQL.Add("           or (coalesce(nf.finalidade, 1) = 2 and nf.origem = 'A' and it.cfop_exterior) as propria) za0");
    SQL.Add("  cross join lateral (select za0.fe,");
    SQL.Add("         case when not za0.fe and x.tpnf = 1 then case when za0.propria or cx.uf is null then nullif(upper(trim(nf.uf_saida_pais)), '')");
    SQL.Add("                                        else cx.uf end end as uf,");
    SQL.Add("         case when not za0.fe and x.tpnf = 1 then case when za0.propria or cx.uf is null then nullif(trim(nf.local_exportacao), '')");
    SQL.Add("                                        else nullif(trim(cx.local), '') end end as local) za");
    SQL.Add("  cross join lateral (select orbek_pdv.datavigencianotatecnica('2020.006', nf.codigo_empresa, x.modelo, 1::double precision,");
    SQL.Add("                                                               :AMBIENTE::varchar) as data) vig");
    SQL.Add(" where nf.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    SQL.Add(" order by nf.id_nota_fiscal");
}

void parametrosDocumentoNFe(db::Query& Consulta) { Consulta.ParamByName("HOMOLOGACAO").setAsString(kNomeHomologacao); }

} // namespace

const ConsultaGrupoNFe kConsultaDocumentoNFe{"Q_TagsNFe", &montaDocumentoNFe, &parametrosDocumentoNFe};

CamposDocumentoNFe FonteCamposNFeBanco::documento(double IdNotaFiscal) {
    const LinhasNotaNFe nota = documentos_.linhas(kConsultaDocumentoNFe, IdNotaFiscal);
    const db::Query& q = nota.consulta();
    if (nota.vazia())
        throw ErroTX2("Atenção! A nota " + db::formatFloat(IdNotaFiscal) + " não foi encontrada entre as notas desta empresa.");
    CamposDocumentoNFe d;
    d.ID_A03 = q.FieldByName("ID_A03").asString();
    d.tpNF = static_cast<int>(q.FieldByName("tpNF_B11").asFloat());
    d.serie = static_cast<int>(q.FieldByName("serie_B07").asFloat());
    d.emitentePessoaFisica = q.FieldByName("PESSOA_FISICA").asFloat() == 1;
    if (d.ID_A03.empty()) return d;  // the composition stops on the missing key
    const auto recusaNota = [&] {
        if (!q.FieldByName("_recusa").isNull())
            throw ErroTX2("Atenção! A nota " + q.FieldByName("nNF_B08").asString() + " " + q.FieldByName("_recusa").asString() + ".");
    };
    // A date that cannot be written (no time zone, no date) is the note's own reason, before its key.
    if (q.FieldByName("dhEmi_B09").isNull()) recusaNota();
    conferirChaveAcesso(d.ID_A03.substr(3), q);
    recusaNota();
    conferirDocumentosPartes(q);
    incluirCamposConferidos(d.linhas, q);
    conferirCamposObrigatorios(d.linhas, q.FieldByName("nNF_B08").asString());
    return d;
}




void FonteCamposNFeBanco::lote(std::vector<double> IdsNotas) {
    FonteCamposNFe::lote(IdsNotas);
    documentos_.lote(IdsNotas);
    lote_ = std::move(IdsNotas);
    itensLote_.clear();
    loteLido_ = false;
}

void FonteCamposNFeBanco::lerLoteSemCompor() {
    documentos_.lerTodas({&kConsultaDocumentoNFe});
    grupos().lerTodas(consultasGruposNFe());
    db::Query& q = consultaItens_;
    if (q.SQL().Text().empty()) montarItens();
    if (usosItens_++ > 0 && !q.Prepared()) q.Prepare();
    q.Close();
    q.ParamByName("IDS").setAsString(LoteGruposNFe::idsTexto(lote_));
    q.ParamByName("AMBIENTE").setAsString(ambiente_);
    q.ParamByName("INSTALACAO").setAsString(instalacao());
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        for (int i = 0; i < q.FieldCount(); ++i) (void)q.Fields(i).asString();
}

std::vector<CamposItemNFe> FonteCamposNFeBanco::itens(double IdNotaFiscal) {
    const auto lida = [&] {
        return std::find_if(itensLote_.begin(), itensLote_.end(), [&](const ItensNota& n) { return n.id == IdNotaFiscal; });
    };
    auto nota = lida();
    if (nota == itensLote_.end()) {
        if (!loteLido_ && std::find(lote_.begin(), lote_.end(), IdNotaFiscal) != lote_.end()) {
            lerItens(lote_);
            loteLido_ = true;
        } else {
            lerItens({IdNotaFiscal});
        }
        nota = lida();
        if (nota == itensLote_.end()) return {};  // a note without items
    }
    ItensNota lidos = std::move(*nota);
    itensLote_.erase(nota);
    if (lidos.recusa) throw ErroTX2(*lidos.recusa);
    return std::move(lidos.itens);
}

void FonteCamposNFeBanco::lerItens(const std::vector<double>& IdsNotas) {
    db::Query& q = consultaItens_;
    if (q.SQL().Text().empty()) montarItens();
    if (usosItens_++ > 0 && !q.Prepared()) q.Prepare();
    q.Close();  // an open query would give back the previous notes' rows
    q.ParamByName("IDS").setAsString(LoteGruposNFe::idsTexto(IdsNotas));
    q.ParamByName("AMBIENTE").setAsString(ambiente_);
    q.ParamByName("INSTALACAO").setAsString(instalacao());
    q.Open();
    // The rows come ordered by note: each note keeps its items, or the reason of its first refused item.
    for (q.First(); !q.Eof(); q.Next()) {
        const double nota = q.FieldByName("_nota").asFloat();
        if (itensLote_.empty() || itensLote_.back().id != nota) itensLote_.push_back({nota, {}, std::nullopt});
        ItensNota& n = itensLote_.back();
        if (n.recusa) continue;
        try {
            if (!q.FieldByName("_recusa").isNull())
                throw ErroTX2("Atenção! O item " + q.FieldByName("nItem_H02").asString() + " (produto " +
                              q.FieldByName("cProd_I02").asString() + ") " + q.FieldByName("_recusa").asString() + ".");
            CamposItemNFe item;
            item.idItemNota = q.FieldByName("ID_ITEM_NOTA").asFloat();
            incluirCamposConferidos(item.linhas, q);
            n.itens.push_back(std::move(item));
        } catch (const ErroTX2& e) {
            n.recusa = e.what();
            n.itens.clear();
        }
    }
}

void FonteCamposNFeBanco::montarItens() {
    const std::string linha = "row_number() over (partition by i.id_nota_fiscal order by i.numero_item, i.id_item_nota)";
    db::Query& q = consultaItens_;
    q.SQL().Clear();
    q.SQL().Add("with n as (");
    q.SQL().Add("  select nf.id_nota_fiscal, case nf.tipo_documento when 'E' then 0 else 1 end as tpnf,");
    q.SQL().Add("         case when d.uf = 'EX' then 3 when d.uf = emp.uf then 1 else 2 end as iddest,");
    q.SQL().Add("         coalesce(emp.regime_tributario, 3) = 1 as simples,");
    q.SQL().Add("         " + std::string(kSqlDifal) + " as difal,");
    q.SQL().Add("         coalesce(nf.tipo_devolucao, '') = 'V' as devolucao_valor,");
    q.SQL().Add("         upper(:INSTALACAO::text) = 'RODAVAV' as caixas,");
    // Technical note 2020.005 in force: the items' own barcodes go.
    q.SQL().Add("         coalesce(orbek_pdv.datavigencianotatecnica('2020.005', nf.codigo_empresa,");
    q.SQL().Add("                    coalesce(m.codigo, nullif(trim(nf.modelo), ''), '55'), 1::double precision, :AMBIENTE::varchar)");
    q.SQL().Add("                  <= localtimestamp(0), false) as barra");
    q.SQL().Add("    from orbek_nfe.nota_fiscal nf");
    q.SQL().Add("    left join orbek_fis.empresa emp on emp.codigo_empresa = nf.codigo_empresa");
    q.SQL().Add("    left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest");
    q.SQL().Add("    left join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = nf.id_modelo_documento_efd");
    q.SQL().Add("   where nf.id_nota_fiscal = any(string_to_array(:IDS::text, ',')::double precision[]))");
    q.SQL().Add("select " + linha + " as \"nItem_H02\",");
    q.SQL().Add("       trim(i.codigo_produto) as \"cProd_I02\",");
    // The GTIN, or "SEM GTIN"; the box's GTIN-14 for products sent in boxes.
    q.SQL().Add("       case when c.caixa then case when orbek.valida_gtin(p.gtin_embalagem) = 1 then trim(p.gtin_embalagem) else 'SEM GTIN' end");
    q.SQL().Add("            else coalesce(c.ean, 'SEM GTIN') end as \"cEAN_I03\",");
    q.SQL().Add("       case when n.barra then nullif(trim(p.codigo_barras), '') end as \"cBarra_I03a\",");
    q.SQL().Add("       left(concat_ws(' - ', nullif(trim(i.codigo_produto_cliente), ''), nullif(trim(p.descricao), '')), 120) as \"xProd_I04\",");
    q.SQL().Add("       nullif(c.ncm, '') as \"NCM_I05\",");
    q.SQL().Add("       c.cest as \"CEST_I05c\", case when c.cest is not null then 'S' end as \"indEscala_I05d\",");
    q.SQL().Add("       nullif(trim(i.cfop), '') as \"CFOP_I08\",");
    q.SQL().Add("       case when c.caixa then 'CX' else trim(i.unidade) end as \"uCom_I09\",");
    q.SQL().Add("       " + sqlQuantidadeNFe("case when n.devolucao_valor then 0 when c.caixa then i.quantidade / p.quantidade_embalagem else i.quantidade end") +
                " as \"qCom_I10\",");
    q.SQL().Add("       " + sqlPrecoNFe("case when c.caixa then i.valor_unitario * p.quantidade_embalagem else i.valor_unitario end") +
                " as \"vUnCom_I10a\",");
    q.SQL().Add("       " + sqlDinheiroNFe("i.total_item") + " as \"vProd_I11\",");
    q.SQL().Add("       coalesce(c.ean, 'SEM GTIN') as \"cEANTrib_I12\",");
    q.SQL().Add("       case when n.barra then nullif(trim(p.codigo_barras), '') end as \"cBarraTrib_I71\",");
    q.SQL().Add("       trim(coalesce(i.unidade_tributada, i.unidade)) as \"uTrib_I13\",");
    q.SQL().Add("       " + sqlQuantidadeNFe("case when n.devolucao_valor then 0 else i.quantidade end") + " as \"qTrib_I14\",");
    q.SQL().Add("       " + sqlPrecoNFe("i.valor_unitario") + " as \"vUnTrib_I14a\",");
    q.SQL().Add(colunasCamposNFe({{"vFrete_I15", "i.valor_frete > 0", sqlDinheiroNFe("i.valor_frete")},
                         {"vSeg_I16", "i.valor_seguro > 0", sqlDinheiroNFe("i.valor_seguro")},
                         {"vDesc_I17", "i.valor_desconto > 0", sqlDinheiroNFe("i.valor_desconto")},
                         {"vOutro_I17a", "i.valor_outros > 0", sqlDinheiroNFe("i.valor_outros")}}));
    q.SQL().Add("       1 as \"indTot_I17b\",");
    // The customer's order: its first 15 characters and the customer's item number (else the row's), six digits.
    q.SQL().Add("       left(nullif(trim(i.pedido_cliente), ''), 15) as \"xPED_I60\",");
    q.SQL().Add("       case when nullif(trim(i.pedido_cliente), '') is not null");
    q.SQL().Add("            then lpad(coalesce(trim(to_char(i.numero_item_pedido, 'FM999999')), (" + linha + ")::text), 6, '0') end");
    q.SQL().Add("         as \"nItemPed_I61\",");
    q.SQL().Add(colunasCamposNFe(camposTributosItem()));
    q.SQL().Add("       case when c.ean is not null and orbek.valida_gtin(c.ean) = 0");
    q.SQL().Add("              then 'tem o GTIN ' || c.ean || ', cujo dígito verificador não confere'");
    q.SQL().Add("            when length(c.ncm) not in (2, 8) then 'não tem o NCM (8 dígitos) na classificação fiscal do seu produto'");
    q.SQL().Add("            when c.cest is not null and length(c.cest) <> 7 then 'tem o CEST ' || c.cest || ', que não tem 7 dígitos'");
    q.SQL().Add("            when nullif(trim(i.cfop), '') is null then 'não tem o CFOP'");
    q.SQL().Add("            when nullif(trim(i.unidade), '') is null then 'não tem a unidade comercial'");
    q.SQL().Add("            when left(trim(i.cfop), 1) <> (case when n.tpnf = 0 then n.iddest else n.iddest + 4 end)::text");
    q.SQL().Add("              then 'tem o CFOP ' || trim(i.cfop) || ', mas ' ||");
    q.SQL().Add("                   case n.tpnf when 0 then 'uma entrada' else 'uma saída' end ||");
    q.SQL().Add("                   case n.iddest when 1 then ' dentro do estado' when 2 then ' interestadual' else ' com o exterior' end ||");
    q.SQL().Add("                   ' usa um CFOP iniciado por ' || (case when n.tpnf = 0 then n.iddest else n.iddest + 4 end)::text");
    q.SQL().Add("            when i.tag_icms is null then 'não tem a tributação do ICMS'");
    q.SQL().Add("            when not n.simples and length(i.tag_icms) <> 3 then 'tem a tributação do ICMS ' || i.tag_icms ||");
    q.SQL().Add("                 ', que não é a origem seguida do CST'");
    q.SQL().Add("            when i.cst_pis is null then 'não tem a tributação do PIS'");
    q.SQL().Add("            when i.cst_cofins is null then 'não tem a tributação da COFINS'");
    q.SQL().Add("            when n.difal and i.valor_icms_uf_dest is null");
    q.SQL().Add("              then 'é de uma venda interestadual a consumidor não contribuinte sem o ICMS da UF de destino (DIFAL) calculado'");
    q.SQL().Add(confereProduto("t.cst in ('00','10','20','70')", "t.icms_proprio", "i.base_icms", "i.aliquota_icms", "ICMS"));
    q.SQL().Add(confereProduto(kComIPIValor, "i.valor_ipi", "i.base_ipi", "i.aliquota_ipi", "IPI"));
    q.SQL().Add(confereProduto("i.cst_pis in ('01','02')", "i.valor_pis", "i.base_pis", "i.aliquota_pis", "PIS"));
    q.SQL().Add(confereProduto("i.cst_cofins in ('01','02')", "i.valor_cofins", "i.base_cofins", "i.aliquota_cofins", "COFINS"));
    q.SQL().Add("       end as \"_recusa\",");
    q.SQL().Add("       i.id_nota_fiscal as \"_nota\",");
    q.SQL().Add("       i.id_item_nota");
    q.SQL().Add("  from n join orbek_nfe.vw_item_nfe2 i on i.id_nota_fiscal = n.id_nota_fiscal");
    q.SQL().Add("  left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto");
    q.SQL().Add("  left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = p.id_classificacao_fiscal");
    q.SQL().Add(kSqlTributacaoItem);
    q.SQL().Add("  cross join lateral (select n.caixas and coalesce(p.apuracao_quantidade_expedida, 0) > 0");
    q.SQL().Add("                             and coalesce(p.quantidade_embalagem, 0) > 1 as caixa,");
    q.SQL().Add("         nullif(trim(p.ean), '') as ean,");
    q.SQL().Add("         regexp_replace(coalesce(cf.codigo_ncm, ''), '[^0-9]', '', 'g') as ncm,");
    q.SQL().Add("         nullif(regexp_replace(coalesce(p.codigo_cest, ''), '[^0-9]', '', 'g'), '') as cest) c");
    q.SQL().Add(" order by i.id_nota_fiscal, 1");
}

} // namespace orbek
