// The NF-e's document and item field queries (layout 4.00): the rules that decide what a field
// holds live in SQL, the rows are written by incluirCamposConferidos (every column but the last,
// NULL omitted, each value checked against the layout).
#include "edoc/tx2_nfe.h"

#include "frame/rotinas.h"

namespace orbek {

namespace {

// Reads one note and its items from the database and turns every row into checked layout fields
// for the composition of the NF-e. documento runs one large query, copies out the key, direction,
// series and natural-person flag, verifies the access key against the same row and then stores the
// fields. itens does the same per item, without the key check. The helpers here serve that check:
// a value is padded with zeros on the left to its width in the key, so series "1" compares as
// "001", and a longer value stays whole and cannot match.
std::string aEsquerda(std::string v, std::size_t n) { return v.size() >= n ? v : std::string(n - v.size(), '0') + v; }

// The access key must be 44 digits with its check digit, and hold the state, model, series,
// number, emission type and code the note sends: a key that disagrees is refused, not sent.
void conferirChaveAcesso(const std::string& Chave, const db::DataSet& Nota) {
    // Throws, so a failed test ends the check at once and the tests after it may rely on what the
    // earlier ones established.
    const auto recusa = [&](const std::string& motivo) {
        throw ErroTX2("Atenção! A chave de acesso " + Chave + " não confere com a nota: " + motivo + ".");
    };
    // Has to come first: the substr calls below count on 44 characters.
    if (Chave.size() != 44 || Chave.find_first_not_of("0123456789") != std::string::npos) recusa("deve ter 44 dígitos");
    // The first 43 digits give the check digit, which must equal the single character left at
    // position 43.
    if (Modulo11(Chave.substr(0, 43), 9, false) != Chave.substr(43)) recusa("dígito verificador inválido");
    // Start position in the key, field name and width. The series, for example, takes positions 22
    // to 24 and the number 25 to 33. The names must match the quoted aliases of the query in
    // documento.
    const std::pair<std::size_t, std::pair<const char*, std::size_t>> partes[] = {
        {0, {"cUF_B02", 2}}, {20, {"mod_B06", 2}}, {22, {"serie_B07", 3}}, {25, {"nNF_B08", 9}},
        {34, {"tpEmis_B22", 1}}, {35, {"cNF_B03", 8}}};
    // Number 1234 is padded to "000001234" before it is compared with the nine digits from
    // position 25. The message names the first field that differs.
    for (const auto& [inicio, campo] : partes)
        if (Chave.substr(inicio, campo.second) != aEsquerda(Nota.FieldByName(campo.first).asString(), campo.second))
            recusa(std::string("o campo ") + campo.first + " difere");
}

} // namespace

// An empty environment becomes "P". The query compares with 'H' alone, so any other value is
// treated as production.
FonteCamposNFeBanco::FonteCamposNFeBanco(std::string Ambiente) : ambiente_(Ambiente.empty() ? "P" : std::move(Ambiente)) {}

// Builds the document's fields in a single row. Most columns turn a blank into NULL, which leaves
// the field out of the note. Throws ErroTX2 when the note is not found or its key disagrees with
// it, and returns without rows when there is no key.
CamposDocumentoNFe FonteCamposNFeBanco::documento(double IdNotaFiscal) {
    db::Query q;
    // In PostgreSQL, joining text to a NULL gives NULL, so a note without a key yields no "NFe"
    // prefix either. The early return further down relies on that.
    q.SQL().Add("select 'NFe' || nf.chave_acesso as \"ID_A03\",");
    q.SQL().Add("       lpad(trim(to_char(uf.codigo_orgao_sefaz, 'FM99')), 2, '0') as \"cUF_B02\",");
    // The numeric code falls back to the note's id when no code is stored: id 12345 becomes
    // "00012345". lpad also cuts, keeping the first 8 characters of a longer value. The result
    // must equal positions 35 to 42 of the key.
    q.SQL().Add("       lpad(coalesce(nullif(trim(nf.senha_chave_acesso), ''), trim(to_char(nf.id_nota_fiscal, 'FM999999999999999'))),");
    q.SQL().Add("            8, '0') as \"cNF_B03\",");
    q.SQL().Add("       x.modelo as \"mod_B06\", x.serie as \"serie_B07\",");
    q.SQL().Add("       trim(to_char(nf.numero_documento, 'FM999999999999')) as \"nNF_B08\",");
    // Gives a form such as 2024-03-05T14:07:09-03:00. The offset comes from the time zone of the
    // database session.
    q.SQL().Add("       to_char(nf.data_emissao::timestamptz, 'YYYY-MM-DD\"T\"HH24:MI:SSTZH:TZM') as \"dhEmi_B09\",");
    q.SQL().Add("       x.tpnf as \"tpNF_B11\",");
    // The foreign test comes first, so a recipient abroad gets 3 before the states are compared.
    // The same state gives 1, another state 2.
    q.SQL().Add("       case when d.uf = 'EX' then 3 when d.uf = emp.uf then 1 else 2 end as \"idDest_B11a\",");
    q.SQL().Add("       1 as \"tpImp_B21\", coalesce(nf.forma_emissao, 1)::integer as \"tpEmis_B22\",");
    q.SQL().Add("       right(nf.chave_acesso, 1) as \"cDV_B23\",");
    q.SQL().Add("       case when :AMBIENTE::text = 'H' then 2 else 1 end as \"tpAmb_B24\",");
    q.SQL().Add("       coalesce(nf.finalidade, 1)::integer as \"finNFe_B25\",");
    q.SQL().Add("       case when x.ind_ie_dest in (2, 9) then 1 else 0 end as \"indFinal_B25a\",");
    q.SQL().Add("       case when coalesce(nf.finalidade, 1) in (2, 3) then 0 else 9 end as \"indPres_B25b\",");
    // Technical note 2020.006 in force for the company, model and environment: after 01/01/2021 and reached.
    q.SQL().Add("       case when vig.data > timestamp '2021-01-01 00:00:00' and vig.data <= localtimestamp(0)");
    // Once the rule applies, the answer is 1 for an outgoing note whose category has an
    // intermediary's CNPJ and 0 otherwise. Before that the outer case has no else, so it gives
    // NULL and the field is omitted.
    q.SQL().Add("            then case when x.tpnf = 1 and nullif(trim(cp.cnpj_intermediador), '') is not null then 1 else 0 end");
    q.SQL().Add("       end as \"indIntermed_B25c\",");
    q.SQL().Add("       0 as \"procEmi_B26\",");
    // Issuer (C): CNPJ or CPF by the length of the company's document.
    q.SQL().Add("       case when length(x.doc_emit) = 14 then x.doc_emit end as \"CNPJ_C02\",");
    // The two document columns exclude each other: 14 digits fill the CNPJ, 11 the CPF, and any
    // other length leaves both NULL.
    q.SQL().Add("       case when length(x.doc_emit) = 11 then x.doc_emit end as \"CPF_C02a\",");
    q.SQL().Add("       trim(emp.razao_social) as \"xNome_C03\", nullif(trim(emp.nome_fantasia), '') as \"xFant_C04\",");
    q.SQL().Add("       nullif(trim(emp.endereco), '') as \"xLgr_C06\", nullif(trim(emp.bairro), '') as \"xBairro_C09\",");
    q.SQL().Add("       nullif(trim(emp.municipio), '') as \"xMun_C11\", upper(trim(emp.uf)) as \"UF_C12\",");
    // Strips the punctuation before testing for blank: "80.010-000" becomes "80010000", and a
    // value without digits becomes NULL.
    q.SQL().Add("       nullif(regexp_replace(coalesce(emp.cep, ''), '[^0-9]', '', 'g'), '') as \"CEP_C13\",");
    q.SQL().Add("       nullif(regexp_replace(coalesce(emp.telefone, ''), '[^0-9]', '', 'g'), '') as \"fone_C16\",");
    q.SQL().Add("       nullif(regexp_replace(coalesce(emp.inscricao_estadual, ''), '[^0-9]', '', 'g'), '') as \"IE_C17\",");
    // Recipient (E): CNPJ for 14 digits, CPF for 11, the foreign id abroad; the homologation name in
    // homologation; the state registration only for taxpayers.
    q.SQL().Add("       case when d.uf <> 'EX' and length(x.doc_dest) = 14 then x.doc_dest end as \"CNPJ_E02\",");
    q.SQL().Add("       case when d.uf <> 'EX' and length(x.doc_dest) = 11 then x.doc_dest end as \"CPF_E03\",");
    // Uses the document as typed, letters included, because the digits-only doc_dest would lose
    // part of a foreign id. A recipient abroad without a document gives an empty string here, not
    // NULL.
    q.SQL().Add("       case when d.uf = 'EX' then left(coalesce(trim(d.cpf_cnpj), ''), 20) end as \"idEstrangeiro_E03a\",");
    q.SQL().Add("       case when :AMBIENTE::text = 'H' then :HOMOLOGACAO::text else trim(d.nome) end as \"xNome_E04\",");
    q.SQL().Add("       upper(trim(d.uf)) as \"UF_E12\", x.ind_ie_dest as \"indIEDest_E16a\",");
    q.SQL().Add("       case when x.ind_ie_dest = 1 then x.ie_dest end as \"IE_E17\",");
    q.SQL().Add("       nullif(left(trim(d.e_mail), 60), '') as \"email_E19\",");
    // Totals (W).
    q.SQL().Add("       to_char(round(coalesce(it.total, 0)::numeric, 2), 'FM9999999999990.00') as \"vProd_W07\",");
    // The 0 before the point keeps a leading zero, so 0.5 is written as "0.50" and a missing total
    // as "0.00". This total is the one stored on the note, while the products' total above is
    // summed from the items.
    q.SQL().Add("       to_char(round(coalesce(nf.valor_total, 0)::numeric, 2), 'FM9999999999990.00') as \"vNF_W16\",");
    // Carrier (X): its CNPJ or CPF by length, omitted abroad.
    q.SQL().Add("       case when t.uf <> 'EX' and length(x.doc_transp) = 14 then x.doc_transp end as \"CNPJ_X04\",");
    q.SQL().Add("       case when t.uf <> 'EX' and length(x.doc_transp) = 11 then x.doc_transp end as \"CPF_X05\",");
    q.SQL().Add("       nullif(trim(t.nome), '') as \"xNome_X06\", upper(trim(t.uf)) as \"UF_X09\",");
    // Must remain the last column, since that is the one left out of the written rows. Add new
    // layout fields above it.
    q.SQL().Add("       case when length(x.doc_emit) = 11 then 1 else 0 end as pessoa_fisica");
    q.SQL().Add("  from orbek_nfe.nota_fiscal nf");
    // An inner join, unlike the ones below: a note the view does not show with visualizar = 1
    // returns no row and ends in the not-found error.
    q.SQL().Add("  join orbek_nfe.vw_nfe2 v on v.id_nota_fiscal = nf.id_nota_fiscal and v.visualizar = 1");
    // From here the joins are left joins, so a missing company, recipient or carrier leaves its
    // columns NULL instead of losing the note.
    q.SQL().Add("  left join orbek_fis.empresa emp on emp.codigo_empresa = nf.codigo_empresa");
    q.SQL().Add("  left join orbek_mat.estado uf on uf.uf = upper(trim(emp.uf))");
    q.SQL().Add("  left join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = nf.id_modelo_documento_efd");
    q.SQL().Add("  left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest");
    q.SQL().Add("  left join orbek_ven.entidade t on t.id_entidade = nf.id_entidade_transportadora");
    // The category is joined for outgoing notes alone, so an incoming note never gets an
    // intermediary.
    q.SQL().Add("  left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = nf.categoria and nf.tipo_documento = 'S'");
    // Values needed in several columns are worked out once here, under x, so that the digits-only
    // documents and the taxpayer indicator agree wherever they are used.
    q.SQL().Add("  cross join lateral (select case nf.tipo_documento when 'E' then 0 else 1 end as tpnf,");
    q.SQL().Add("         coalesce(m.codigo, nullif(trim(nf.modelo), ''), '55') as modelo,");
    // Keeps the digits and drops leading zeros through the numeric cast: "001" becomes "1", and a
    // blank series "0". The key check pads it back to three digits.
    q.SQL().Add("         trim(to_char(coalesce(nullif(regexp_replace(coalesce(nf.serie, ''), '[^0-9]', '', 'g'), ''), '0')::numeric,");
    q.SQL().Add("                      'FM999999999')) as serie,");
    q.SQL().Add("         regexp_replace(coalesce(emp.cgc, ''), '[^0-9]', '', 'g') as doc_emit,");
    q.SQL().Add("         regexp_replace(coalesce(d.cpf_cnpj, ''), '[^0-9]', '', 'g') as doc_dest,");
    q.SQL().Add("         regexp_replace(coalesce(t.cpf_cnpj, ''), '[^0-9]', '', 'g') as doc_transp,");
    q.SQL().Add("         regexp_replace(coalesce(d.inscricao_estadual, ''), '[^0-9]', '', 'g') as ie_dest,");
    // Order matters: abroad is 9 whatever the registration says, then any digit in it means
    // taxpayer (1), then the word ISENTO gives 2, and the rest is 9.
    q.SQL().Add("         case when d.uf = 'EX' then 9");
    q.SQL().Add("              when regexp_replace(coalesce(d.inscricao_estadual, ''), '[^0-9]', '', 'g') <> '' then 1");
    q.SQL().Add("              when upper(trim(d.inscricao_estadual)) = 'ISENTO' then 2 else 9 end as ind_ie_dest) x");
    // Takes x.modelo as an argument, so it has to follow the x subquery.
    q.SQL().Add("  cross join lateral (select orbek_pdv.datavigencianotatecnica('2020.006', nf.codigo_empresa, x.modelo, 1::double precision,");
    q.SQL().Add("                                                               :AMBIENTE::varchar) as data) vig");
    // A sum without group by returns one row even for a note without items, with a NULL total that
    // the select turns into 0.
    q.SQL().Add("  left join lateral (select sum(i.total_item) as total from orbek_nfe.item_nota i");
    q.SQL().Add("                      where i.id_nota_fiscal = nf.id_nota_fiscal) it on true");
    q.SQL().Add(" where nf.id_nota_fiscal = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.ParamByName("AMBIENTE").setAsString(ambiente_);
    q.ParamByName("HOMOLOGACAO").setAsString(kNomeHomologacao);
    q.Open();
    if (q.IsEmpty())
        throw ErroTX2("Atenção! A nota " + db::formatFloat(IdNotaFiscal) + " não foi encontrada entre as notas desta empresa.");
    CamposDocumentoNFe d;
    d.ID_A03 = q.FieldByName("ID_A03").asString();
    d.tpNF = static_cast<int>(q.FieldByName("tpNF_B11").asFloat());
    d.serie = static_cast<int>(q.FieldByName("serie_B07").asFloat());
    d.emitentePessoaFisica = q.FieldByName("PESSOA_FISICA").asFloat() == 1;
    // A NULL key arrives here as an empty text. A key stored as an empty string does not: it gives
    // "NFe" and is refused by the check for lacking 44 digits.
    if (d.ID_A03.empty()) return d;  // the composition stops on the missing key
    // Drops the "NFe" prefix and checks before any row is written, so a refused key leaves no
    // fields behind.
    conferirChaveAcesso(d.ID_A03.substr(3), q);
    incluirCamposConferidos(d.linhas, q);
    return d;
}

// Returns the items in layout order. A note without items gives an empty list, not an error.
std::vector<CamposItemNFe> FonteCamposNFeBanco::itens(double IdNotaFiscal) {
    db::Query q;
    // Numbers the items again from 1 without gaps: stored numbers 1, 1 and 5 become 1, 2 and 3,
    // with the item's id deciding the tie.
    q.SQL().Add("select row_number() over (order by i.numero_item, i.id_item_nota) as \"nItem_H02\",");
    q.SQL().Add("       trim(i.codigo_produto) as \"cProd_I02\", 'SEM GTIN' as \"cEAN_I03\",");
    q.SQL().Add("       nullif(trim(p.descricao), '') as \"xProd_I04\", trim(i.unidade) as \"uCom_I09\",");
    q.SQL().Add("       to_char(round(i.quantidade::numeric, 4), 'FM99999999990.0000') as \"qCom_I10\",");
    // Prices carry ten decimals and quantities four, so 12.5 is written as "12.5000000000" here
    // and as "12.5000" as a quantity.
    q.SQL().Add("       to_char(round(i.valor_unitario::numeric, 10), 'FM99999999990.0000000000') as \"vUnCom_I10a\",");
    // The stored item total is sent, not quantity times price, so it agrees with the sum used for
    // the note's products.
    q.SQL().Add("       to_char(round(i.total_item::numeric, 2), 'FM9999999999990.00') as \"vProd_I11\",");
    q.SQL().Add("       'SEM GTIN' as \"cEANTrib_I12\", trim(coalesce(i.unidade_tributada, i.unidade)) as \"uTrib_I13\",");
    q.SQL().Add("       to_char(round(i.quantidade::numeric, 4), 'FM99999999990.0000') as \"qTrib_I14\",");
    q.SQL().Add("       to_char(round(i.valor_unitario::numeric, 10), 'FM99999999990.0000000000') as \"vUnTrib_I14a\",");
    // The item's id stays last so that it is not written as a layout field; the loop reads it by
    // name to tie the fields to their item.
    q.SQL().Add("       1 as \"indTot_I17b\", i.id_item_nota");
    q.SQL().Add("  from orbek_nfe.item_nota i");
    q.SQL().Add("  left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto");
    q.SQL().Add(" where i.id_nota_fiscal = :ID::double precision");
    q.SQL().Add(" order by 1");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.Open();
    std::vector<CamposItemNFe> r;
    for (q.First(); !q.Eof(); q.Next()) {
        CamposItemNFe item;
        item.idItemNota = q.FieldByName("ID_ITEM_NOTA").asFloat();
        incluirCamposConferidos(item.linhas, q);
        r.push_back(std::move(item));
    }
    return r;
}

} // namespace orbek
