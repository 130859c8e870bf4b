// The documents a note refers to (the Nref parts of the BA group).
#include "edoc/nfe/tx2_nfe.h"

#include "frame/rotinas.h"

namespace orbek {

namespace {

// One Nref part from a reference row (TIPO "NFe", "CTe", "NFP", "NF" or "ECF", and the key or the
// data of that kind; DESCRICAO names the document in a refusal). A reference whose data are
// missing is refused rather than sent incomplete.
void parteReferencia(std::vector<std::string>& Linhas, const db::DataSet& q) {
    // Column read shared by the checks and the writes below. Both see the same text after
    // AparaTexto, so a value cannot pass a check in one form and be written in another.
    const auto valor = [&](const char* c) { return AparaTexto(q.FieldByName(c).asString()); };
    const std::string tipo = valor("TIPO"), documento = valor("DOCUMENTO");
    // Throws, so the checks below need no return after calling it. DESCRICAO completes the
    // message, as in "O documento referenciado nota 123 não tem ...".
    const auto recusa = [&](const std::string& motivo) {
        throw ErroTX2("Atenção! O documento referenciado " + valor("DESCRICAO") + " " + motivo + ".");
    };
    // The part is built in a local list and joined to the caller's only at the end. A refusal
    // halfway therefore leaves no opened Nref without its close.
    const BlocoTX2 nref = ParteTX2("Nref");
    std::vector<std::string> linhas{nref.abre};
    if (tipo == "NFe" || tipo == "CTe") {
        const std::string chave = valor("CHAVE");
        // An empty key fails here too, which is how the queries below get a refusal for a document
        // whose key they left null. The length must be tested before the check digit, because
        // substr(43) throws on a text shorter than 43 characters.
        if (chave.size() != 44 || chave.find_first_not_of("0123456789") != std::string::npos)
            recusa("não tem a chave de acesso de 44 dígitos");
        // The check digit is worked out from the first 43 digits and compared, as text, with the
        // 44th. One mistyped digit is caught here, and the message shows the whole key so the user
        // can find it.
        if (Modulo11(chave.substr(0, 43), 9, false) != chave.substr(43))
            recusa("tem a chave de acesso " + chave + ", cujo dígito verificador não confere");
        // The two key kinds differ only in the field that carries the key. Electronic coupons also
        // arrive with TIPO "NFe" and so go out in refNFe.
        incluirCampoConferido(linhas, tipo == "NFe" ? "refNFe_BA02" : "refCTe_BA19", valor("CHAVE"));
    } else if (tipo == "ECF") {
        // A coupon is identified by both numbers together, so either one missing refuses the
        // reference.
        if (valor("NECF").empty() || valor("NCOO").empty()) recusa("não tem o número do equipamento e o do cupom");
        incluirCampoConferido(linhas, "mod_BA21", valor("MODELO"));
        incluirCampoConferido(linhas, "nECF_BA22", valor("NECF"));
        incluirCampoConferido(linhas, "nCOO_BA23", valor("NCOO"));
    } else {
        // Shared by the two paper kinds. CUF comes from an outer join on the issuer's state, so an
        // unknown or blank state shows up here as a missing value and not as a lost row.
        if (valor("CUF").empty() || valor("AAMM").empty()) recusa("não tem o estado do emitente ou a data de emissão");
        if (tipo == "NFP") {
            // The queries reduce the document to digits, so its length alone tells the kind: 14 is
            // a CNPJ and 11 a CPF. Other lengths, zero included, are refused, which lets the
            // choice of field below test for 14 only.
            if (documento.size() != 14 && documento.size() != 11) recusa("não tem o CPF ou o CNPJ do produtor");
            incluirCampoConferido(linhas, "cUF_BA11", valor("CUF"));
            incluirCampoConferido(linhas, "AAMM_BA12", valor("AAMM"));
            incluirCampoConferido(linhas, documento.size() == 14 ? "CNPJ_BA13" : "CPF_BA13a", documento);
            // The queries keep only the digits of the registration. One typed as "ISENTO" in the
            // register therefore arrives with nothing, and the word is put back here.
            incluirCampoConferido(linhas, "IE_BA14", valor("IE").empty() ? "ISENTO" : valor("IE"));
            incluirCampoConferido(linhas, "mod_BA15", valor("MODELO"));
            incluirCampoConferido(linhas, "serie_BA16", valor("SERIE"));
            incluirCampoConferido(linhas, "nNF_BA17", valor("NUMERO"));
        } else {
            // This group has a CNPJ field and none for a CPF, so an issuer with 11 digits is
            // refused. TIPO values not tested above also end in this branch.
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
    // Reached only when the whole part passed its checks. The part goes after what the caller
    // already has, so the order of the calls is the order in the file.
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

// The series as the references write it: its digits as a number, "0" when none.
constexpr const char* kSqlSerieReferencia =
    "trim(to_char(coalesce(nullif(regexp_replace(coalesce(%s, ''), '[^0-9]', '', 'g'), ''), '0')::numeric, 'FM999'))";

// Puts the column into the template, which has a single marker. The text becomes part of the
// statement, so it must be a column expression from the code and not a value. A series "A-01"
// gives digits "01", then the number 1, then "1"; a null one or "U" gives "0".
std::string serieReferencia(const std::string& Coluna) {
    std::string r = kSqlSerieReferencia;
    r.replace(r.find("%s"), 2, Coluna);
    return r;
}

} // namespace

namespace {

// Finds the entry note that another entry note complements. Here ne is the complementing note, nec
// the one complemented, nf the electronic note of the first and nfc that of the second, if it has
// one. The column names are those parteReferencia reads.
void montaComplementoEntradaNFe(db::Lines& SQL) {
    // The order of the cases matters: a complemented note with an authorised NF-e is referred to
    // by key even when its supplier has an 11-digit document. Otherwise the document's length
    // chooses between the producer's note and the ordinary paper note.
    SQL.Add("select case when nfc.situacao = 'A' then 'NFe' when length(x.documento) = 11 then 'NFP' else 'NF' end as tipo,");
    SQL.Add("       case when nfc.situacao = 'A' then nfc.chave_acesso end as chave,");
    SQL.Add("       lpad(trim(to_char(uf.codigo_orgao_sefaz, 'FM99')), 2, '0') as cuf,");
    // Year and month in two digits each: an issue date in March 2024 gives "2403".
    SQL.Add("       to_char(nec.data_emissao, 'YYMM') as aamm, x.documento,");
    SQL.Add("       nullif(regexp_replace(coalesce(e.inscricao_estadual, ''), '[^0-9]', '', 'g'), '') as ie,");
    SQL.Add("       case when length(x.documento) = 11 then '04' else '01' end as modelo,");
    SQL.Add("       " + serieReferencia("nec.serie") + " as serie,");
    SQL.Add("       trim(to_char(nec.nota_entrada, 'FM999999999999')) as numero, null::text as necf, null::text as ncoo,");
    // One statement can serve several notes, so each row carries in _nota the id of the note it
    // belongs to.
    SQL.Add("       'nota ' || trim(to_char(nec.nota_entrada, 'FM999999999999')) as descricao, nf.id_nota_fiscal as \"_nota\",");
    SQL.Add("       nec.sequencial_nota_entrada");
    SQL.Add("  from orbek_nfe.nota_fiscal nf");
    SQL.Add("  join orbek_mat.nota_entrada ne on ne.id_nota_fiscal = nf.id_nota_fiscal");
    SQL.Add("  join orbek_mat.nota_entrada nec on nec.codigo_fornecedor = ne.codigo_fornecedor");
    // A null series and an empty one count as the same series. Without the coalesce a null on
    // either side would make the comparison null and the complemented note would not be found.
    SQL.Add("   and nec.nota_entrada = ne.nota_complemento and coalesce(nec.serie, '') = coalesce(ne.serie_complemento, '')");
    // Keeps a note from referring to itself when its complement number and series are its own.
    SQL.Add("   and nec.sequencial_nota_entrada <> ne.sequencial_nota_entrada");
    // The joins from here on are outer joins, so a complemented note without an electronic note,
    // supplier entity or state still yields a row. parteReferencia then refuses it by name, where
    // an inner join would have dropped the reference in silence.
    SQL.Add("  left join orbek_nfe.nota_fiscal nfc on nfc.id_nota_fiscal = nec.id_nota_fiscal");
    SQL.Add("  left join orbek_mat.fornecedor f on f.codigo_fornecedor = nec.codigo_fornecedor");
    SQL.Add("  left join orbek_ven.entidade e on e.id_entidade = f.id_entidade");
    SQL.Add("  left join orbek_mat.estado uf on uf.uf = e.uf");
    // Gives the digits of the document one name for the cases above. It yields a row even without
    // an entity, with an empty text whose length is 0.
    SQL.Add("  cross join lateral (select regexp_replace(coalesce(e.cpf_cnpj, ''), '[^0-9]', '', 'g') as documento) x");
    SQL.Add(" where nf.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " and nf.tipo_documento = 'E' and ne.nota_complemento is not null");
    // The note's id comes first so that the rows of one note stay together in the batch result.
    SQL.Add(" order by nf.id_nota_fiscal, nec.sequencial_nota_entrada");
}

} // namespace

// Ties the query's name to the function that writes its SQL. The batch object receives this
// constant and the note's id, and hands back that note's rows.
const ConsultaGrupoNFe kConsultaComplementoEntradaNFe{"Q_TagsNFeRefComplementoEntrada", &montaComplementoEntradaNFe};

// For a single note: a batch object of its own lives just for this call. Callers handling several
// notes should pass one shared object to the other overload.
void gerarReferenciaComplementoEntrada(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    gerarReferenciaComplementoEntrada(Linhas, IdNotaFiscal, lote);
}

// A note may complement several documents, and each row becomes one Nref. They are gathered
// locally first, so if the third is refused the caller's list does not hold the first two.
void gerarReferenciaComplementoEntrada(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote) {
    std::vector<std::string> linhas;
    // The loop stops when dentro() turns false, not at the end of the query, since the result may
    // go on with another note's rows. Next() acts on the underlying query and must be called once
    // per row.
    for (LinhasNotaNFe q = Lote.linhas(kConsultaComplementoEntradaNFe, IdNotaFiscal); q.dentro(); q.consulta().Next())
        parteReferencia(linhas, q.consulta());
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
    // Fills the state, date, document and registration columns for the kinds that need issuer
    // data. The state comes from the fixed alias uf, so a branch using this must join
    // orbek_mat.estado under that name. Each marker is replaced once and the arguments must not
    // contain markers themselves.
    const auto comDados = [&](const std::string& data, const std::string& doc, const std::string& ie) {
        std::string r = dados;
        r.replace(r.find("%d"), 2, data);
        r.replace(r.find("%c"), 2, doc);
        r.replace(r.find("%i"), 2, ie);
        return r;
    };
    // Each note of the batch in turn: the statement is the note's own, over l.id.
    SQL.Add("select l.id as \"_nota\", x.* from unnest(string_to_array(:IDS::text, ',')::double precision[]) l(id)");
    // Lateral lets the inner statement read l.id, so its CTEs are worked out for one note at a
    // time.
    SQL.Add(" cross join lateral (");
    // A null purpose counts as 1. The branches below test for 1 or 4, and a null would match
    // neither.
    SQL.Add("with nf as (select n.id_nota_fiscal, n.tipo_documento, coalesce(n.finalidade, 1) as finalidade");
    SQL.Add("              from orbek_nfe.nota_fiscal n where n.id_nota_fiscal = l.id),");
    // The note's stand-alone or invoiced outgoing note, and its category's export kinds.
    SQL.Add("ns as (select s.sequencial_nota_saida, s.id_nota_fiscal, s.sequencial_pedido, s.id_nota_fiscal_referencia,");
    // A note without a category gets false in both flags through the coalesces, so the branches
    // for indirect export and export batches leave it out.
    SQL.Add("              coalesce(cp.venda_exportacao_indireta, 0) = 1 as exportacao_indireta,");
    SQL.Add("              coalesce(cp.sub_operacao, '') = 'EXP' and coalesce(cp.venda_exportacao_lote, 0) = 1 as lote_exportacao");
    // Empty for an entry note, which also empties the branches that start from ns.
    SQL.Add("         from nf join orbek_mat.nota_saida s on s.id_nota_fiscal = nf.id_nota_fiscal and nf.tipo_documento = 'S'");
    SQL.Add("         left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = s.sequencial_categoria_pedido),");
    // Returned documents of a return note, not cancelled or rejected (their own note's situation when ours).
    SQL.Add("dev as (select d.*, case when o.situacao in ('A', 'E') then o.chave_acesso else nullif(trim(d.chave_acesso), '') end");
    // The key of one of our own notes is taken only once it is in situation A or E; until then the
    // key typed in the return row is used. The model falls back in steps: typed, then that of our
    // note, then '55', so mod is not null in the tests below.
    SQL.Add("                      as chave, coalesce(nullif(trim(d.modelo), ''), o.modelo, '55') as mod");
    SQL.Add("          from nf join orbek_nfe.nota_fiscal_devolucao d on d.id_nota_fiscal = nf.id_nota_fiscal");
    SQL.Add("          left join orbek_nfe.nota_fiscal o on o.id_nota_fiscal = d.id_nota_fiscal_devolvida");
    // With a purpose other than 4 this set is empty, and so are the branches that read it. The
    // coalesces matter: null not in (...) is null, which would drop the rows that have no
    // situation or no note of ours.
    SQL.Add("         where nf.finalidade = 4 and coalesce(d.situacao, '') not in ('C', 'R') and coalesce(o.situacao, '') not in ('C', 'G'))");
    // A union takes its column names from its first branch, and the later ones match by position.
    // Each branch must therefore give the same 14 columns in the same order: ordem, tipo, chave,
    // nine data columns, descricao, chave_linha. A new column has to be added to all of them.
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
    // Matched by key to learn whether the entry note is ours. No match means an outside note,
    // which passes as it is; a match must be in situation A or E.
    SQL.Add("            left join orbek_nfe.nota_fiscal o on o.chave_acesso = x.chave_nfe_entrada");
    SQL.Add("           where nullif(trim(x.chave_nfe_entrada), '') is not null");
    SQL.Add("             and (o.id_nota_fiscal is null or o.situacao in ('A', 'E'))");
    SQL.Add("          union");
    // For an entry note with an NF-e of our own, the key is left null until that NF-e is
    // authorised, even if the entry note is closed. The row survives with its description, so the
    // export note is refused by parteReferencia instead of going out without the reference.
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
    // The container route applies only to a category of indirect export, while the item links
    // above count for any outgoing note. The union removes an entry note reached by both routes.
    SQL.Add("                   where ns.exportacao_indireta) l");
    SQL.Add("            join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = l.sequencial_nota_entrada");
    SQL.Add("            left join orbek_nfe.nota_fiscal o on o.id_nota_fiscal = ne.id_nota_fiscal");
    SQL.Add("           where ne.situacao = 'F' or o.situacao in ('A', 'E')) e");
    // Guards the whole branch: only an outgoing note of purpose 1 refers to these entry notes.
    SQL.Add("   where exists (select 1 from nf where nf.tipo_documento = 'S' and nf.finalidade = 1)");
    SQL.Add("  union all");
    // Having a key decides first. Model 57 with a key is a CTe and other models with a key an NFe;
    // without one, '04' is a producer's note and the rest are paper notes.
    SQL.Add("  select 1 as ordem, case when d.chave is not null then case when d.mod = '57' then 'CTe' else 'NFe' end");
    SQL.Add("                          when d.mod = '04' then 'NFP' else 'NF' end as tipo, d.chave,");
    SQL.Add("         " + comDados("d.data_emissao", "d.cnpj_cpf", "d.inscricao_estadual") + ",");
    // A row without a key cannot keep an electronic model number in a paper reference. Model '55'
    // with no key becomes type NF with model '01', while '01', '02' and '04' stay as they are.
    SQL.Add("         case when d.chave is null and d.mod not in ('01', '02', '04') then '01' else d.mod end as modelo,");
    SQL.Add("         " + serieReferencia("d.serie") + " as serie, trim(to_char(d.numero, 'FM999999999')) as numero,");
    SQL.Add("         null::text as necf, null::text as ncoo,");
    SQL.Add("         'de modelo ' || d.mod || ' número ' || coalesce(trim(to_char(d.numero, 'FM999999999')), '?') as descricao,");
    SQL.Add("         d.id_nota_fiscal_devolucao as chave_linha");
    SQL.Add("    from dev d left join orbek_mat.estado uf on uf.uf = upper(trim(d.uf))");
    // Coupons have their own branches further down, so leaving their models out here keeps them
    // from being written twice.
    SQL.Add("   where d.mod not in ('2B', '2C', '2D', '59', '65')");
    SQL.Add("  union all");
    SQL.Add("  select 2, 'NFe', r.chave_acesso, null, null, null, null, null, null, null, null, null, r.chave_acesso, 0");
    SQL.Add("    from nf join orbek_nfe.nota_fiscal_documento r on r.id_nota_fiscal = nf.id_nota_fiscal");
    SQL.Add("    left join orbek_nfe.nota_fiscal o on o.chave_acesso = r.chave_acesso");
    // Characters 21 and 22 of an access key hold the document's model, after 2 of state, 4 of year
    // and month and 14 of issuer. Only NF-e keys are taken here.
    SQL.Add("   where nf.tipo_documento = 'E' and substr(r.chave_acesso, 21, 2) = '55'");
    SQL.Add("     and coalesce(o.situacao, '') not in ('C', 'G', 'D')");
    // A key already given as a returned document is not repeated. Not exists also copes with
    // returned documents whose key is null, where not in would discard every row.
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
    // A typed key wins over the linked note and is cut down to its digits. With no typed key and a
    // linked note not yet authorised, the key is null.
    SQL.Add("    cross join lateral (select coalesce(nullif(regexp_replace(coalesce(sd.chave_acesso, ''), '[^0-9]', '', 'g'), ''),");
    SQL.Add("                                        case when o.situacao in ('A', 'E') then o.chave_acesso end) as chave) k");
    // A null key matches nothing here, so that row stays and leads to a refusal naming the note,
    // not to a missing reference.
    SQL.Add("   where not exists (select 1 from orbek_nfe.nota_fiscal_documento r");
    SQL.Add("                      where r.id_nota_fiscal = ns.id_nota_fiscal and r.chave_acesso = k.chave)");
    SQL.Add("  union all");
    // An export-batch sale: the notes that shipped the batch its items export (authorised ones).
    SQL.Add("  select distinct 3, 'NFe', case when o.situacao in ('A', 'E') then o.chave_acesso end,");
    SQL.Add("         null, null, null, null, null, null, null, null, null,");
    SQL.Add("         'nota de remessa ' || coalesce(trim(to_char(coalesce(s.nota_saida, s.numero_nota), 'FM999999999999')), '?')");
    // The 1 is the row key. It sorts the shipping notes after the other references of order 3,
    // whose row key is 0.
    SQL.Add("           || ' do lote de exportação', 1");
    SQL.Add("    from ns join orbek_mat.item_nota_servico ins on ins.sequencial_nota_saida = ns.sequencial_nota_saida");
    SQL.Add("    join orbek_mat.item_nota_exportacao mx on mx.sequencial_item_nota_servico = ins.sequencial_item_nota_servico");
    SQL.Add("    join orbek_mat.nota_saida s on s.sequencial_nota_saida = mx.sequencial_nota_saida");
    SQL.Add("    left join orbek_nfe.nota_fiscal o on o.id_nota_fiscal = s.id_nota_fiscal");
    SQL.Add("   where ns.lote_exportacao");
    SQL.Add("  union all");
    SQL.Add("  select 4, 'ECF', null, null, null, null, null, d.mod, null, null,");
    // Both numbers are padded with zeros: printer 7 becomes "007" and coupon 123 becomes "000123".
    // A null number stays null and is refused in parteReferencia.
    SQL.Add("         lpad(trim(to_char(d.numero_ecf, 'FM999')), 3, '0'), lpad(trim(to_char(d.numero_coo, 'FM999999')), 6, '0'),");
    SQL.Add("         'cupom ' || coalesce(trim(to_char(d.numero_coo, 'FM999999')), '?'), d.id_nota_fiscal_devolucao");
    SQL.Add("    from dev d where d.mod in ('2B', '2C', '2D')");
    SQL.Add("  union all");
    // Only the key identifies an electronic coupon, so the issuer columns stay null; the number
    // serves only the description.
    SQL.Add("  select 5, 'NFe', d.chave, null, null, null, null, null, null, null, null, null,");
    SQL.Add("         'cupom eletrônico ' || coalesce(trim(to_char(d.numero, 'FM999999999')), '?'), d.id_nota_fiscal_devolucao");
    SQL.Add("    from dev d where d.mod in ('59', '65')");
    SQL.Add("  union all");
    // A producer's note with a key goes as an NFe, otherwise with its full data. This branch has
    // no test on the note's type or purpose.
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
    // ns holds only rows of this same note, so no join condition is needed.
    SQL.Add("    from nf join ns on true");
    SQL.Add("    join orbek_nfe.nota_fiscal r on r.id_nota_fiscal = ns.id_nota_fiscal_referencia");
    SQL.Add("    join orbek_mat.nota_saida rs on rs.id_nota_fiscal = r.id_nota_fiscal");
    SQL.Add("    join orbek_ven.categoria_pedido rc on rc.sequencial_categoria_pedido = rs.sequencial_categoria_pedido");
    SQL.Add("   where nf.finalidade = 4 and coalesce(rc.venda_exportacao_indireta, 0) = 1");
    // Compares the key stored in the returned note, whatever its situation. If it is not
    // authorised and not among the returned documents, the row comes out with a null key and is
    // refused.
    SQL.Add("     and not exists (select 1 from dev where dev.chave = r.chave_acesso)");
    // The order of the Nref parts is fixed here: by note, by kind, then by row key. The access key
    // settles ties, so the same note gives the same sequence each time.
    SQL.Add(") r) x order by l.id, x.ordem, x.chave_linha, x.chave");
}

} // namespace

// Handed to the batch object by the function below; both must keep to the columns parteReferencia
// reads.
const ConsultaGrupoNFe kConsultaReferenciasNFe{"Q_TagsNFeReferencias", &montaReferenciasNFe};

// Single-note form, with a batch object that is discarded on return.
void gerarReferenciasNFe(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    gerarReferenciasNFe(Linhas, IdNotaFiscal, lote);
}

// The query has already chosen, filtered and ordered the documents, so each row is written as it
// comes. A refusal leaves the caller's list as it was, because the parts are joined to it only
// after the last row.
void gerarReferenciasNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote) {
    std::vector<std::string> linhas;
    for (LinhasNotaNFe q = Lote.linhas(kConsultaReferenciasNFe, IdNotaFiscal); q.dentro(); q.consulta().Next())
        parteReferencia(linhas, q.consulta());
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

} // namespace orbek
