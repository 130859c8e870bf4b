/*
 * Gathers from the database the data of a service note's RPS as lists of field names and values,
 * in one of two layouts chosen by the city. lerDadosRPS leads the work: it first builds the print
 * text from the note's receivable titles, then binds that text into the query of the chosen
 * layout. The queries are put together from small SQL expressions that rely on the table aliases
 * set in origemNotaRPS. Numbers and dates are formatted by the database, so the C++ side carries
 * only text. A note that gives no row is refused with an exception, while missing titles are
 * accepted.
 */
#include "edoc/nfse/nfse_rps.h"

#include "edoc/nfe/tx2_nfe.h"
#include "platform/db/db.h"

#include <string>
#include <utility>
#include <vector>

namespace orbek {

namespace {

// The RPS's number formats (a decimal point; amounts with two places).
std::string dinheiroRPS(const std::string& e) { return "to_char(round((" + e + ")::numeric, 2), 'FM9999999999990.00')"; }
// At least two decimal places and at most four: 2 gives "2.00", 2.5 gives "2.50" and 2.125 gives
// "2.125".
std::string decimalRPS(const std::string& e) { return "to_char((" + e + ")::numeric, 'FM9999999999990.0099')"; }
// A text on one line: line breaks become blanks (an observation typed on several lines).
std::string umaLinhaRPS(const std::string& e) { return "regexp_replace(coalesce(" + e + ", ''), '[\\r\\n]+', ' ', 'g')"; }
// A null gives an empty text, so the result can be concatenated or measured without a further
// coalesce.
std::string digitosRPS(const std::string& e) { return "regexp_replace(coalesce(" + e + ", ''), '[^0-9]', '', 'g')"; }

// The note's receivable titles: those of its outgoing note and those related to it.
constexpr const char* kTitulosNota =
    "select t.numero_titulo, t.data_vencimento, t.valor from orbek_fin.titulo_receber t\n"
    " where t.sequencial_nota_saida in (select ns.sequencial_nota_saida from orbek_mat.nota_saida ns\n"
    "                                    where ns.id_nota_fiscal = :ID::double precision)\n"
    "    or t.sequencial_titulo_receber in (select r.sequencial_titulo_receber from orbek_fin.relacionamento_titulo_receber r\n"
    "                                         join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = r.sequencial_nota_saida\n"
    "                                        where ns.id_nota_fiscal = :ID::double precision)\n";

// The note, its outgoing note, company, recipient and the sums over its service items (x).
std::string origemNotaRPS() {
    // Sets the aliases nf, ns, emp, d, cd and x that the field expressions use. Only the first
    // outgoing note by sequence is taken, and without one there is no row. The sums in x still
    // give a row of zeros when there are no items. Several items are reduced to one line:
    // quantities are summed, while description, unit price and ISS rate are each the largest value
    // found. The text ends inside the where clause, so a caller can add conditions with "and".
    return "  from orbek_nfe.nota_fiscal nf\n"
           "  join lateral (select s.* from orbek_mat.nota_saida s where s.id_nota_fiscal = nf.id_nota_fiscal\n"
           "                 order by s.sequencial_nota_saida limit 1) ns on true\n"
           "  left join orbek_fis.empresa emp on emp.codigo_empresa = nf.codigo_empresa\n"
           "  left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest\n"
           "  left join orbek_fin.cidade cd on cd.codigo_cidade = d.codigo_cidade\n"
           "  cross join lateral (select\n"
           "         coalesce(sum(round((coalesce(i.base_calculo_pis, i.valor_total, 0) * coalesce(i.aliquota_percentual_pis, 0) / 100)::numeric, 2)), 0) as pis,\n"
           "         coalesce(sum(round((coalesce(i.base_calculo_cofins, i.valor_total, 0) * coalesce(i.aliquota_percentual_cofins, 0) / 100)::numeric, 2)), 0) as cofins,\n"
           "         coalesce(sum(round((coalesce(i.valor_total, 0) * coalesce(i.csll, 0) / 100)::numeric, 2)), 0) as csll,\n"
           "         coalesce(sum(round((coalesce(i.valor_total, 0) * coalesce(i.irrf, 0) / 100)::numeric, 2)), 0) as ir,\n"
           "         coalesce(sum(round((coalesce(i.valor_total, 0) * coalesce(i.inss, 0) / 100)::numeric, 2)), 0) as inss,\n"
           "         coalesce(sum(i.quantidade), 0) as quantidade, max(i.descricao) as descricao,\n"
           "         coalesce(max(i.valor_unitario), 0) as unitario, coalesce(max(i.iss), 0) as iss,\n"
           "         max(i.codigo_natureza_operacao) as natureza\n"
           "    from orbek_mat.item_nota_servico i where i.sequencial_nota_saida = ns.sequencial_nota_saida) x\n"
           " where nf.id_nota_fiscal = :ID::double precision\n";
}

// The provider's municipal registration: 555555 in homologation (bound, not spliced).
constexpr const char* kInscricaoPrestador =
    "case when :AMBIENTE::integer = 2 then '555555' else coalesce(trim(emp.inscricao_municipal), '') end";

// Copies the current row into name and value pairs in the order of the select list. The query must
// already stand on a row, and the column aliases become the field names.
CamposRPS camposLinha(db::Query& q) {
    CamposRPS c;
    for (int i = 0; i < q.FieldCount(); ++i) c.emplace_back(q.columnName(q.Fields(i)), q.Fields(i).asString());  // the server's name, case kept
    return c;
}

// Binds the three parameters and leaves the query on its first row. Both layouts contain all three
// markers: the note in the where clause, the print text in its own field and the environment in
// the provider's registration.
void abreNota(db::Query& q, double IdNotaFiscal, const std::string& Impressao, int Ambiente) {
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.ParamByName("IMPRESSAO").setAsString(Impressao);
    q.ParamByName("AMBIENTE").setAsInteger(Ambiente);
    q.Open();
    // No row means that the note does not exist, has no outgoing note or has no document number
    // yet. Going on would give an RPS without fields.
    if (q.Eof()) {
        throw ErroManager("A nota " + db::fixedNumber(IdNotaFiscal, 0) + " não é uma nota de serviço com número para o RPS.");
    }
}

// The expressions both layouts share (the note, the recipient, the sums over the items).
struct ExpressoesRPS {
    // These members are SQL text, not values. They make sense only inside a query that starts from
    // origemNotaRPS.
    std::string numero = "trim(to_char(nf.numero_documento, 'FM999999999999'))";
    std::string serie = "trim(coalesce(nf.serie, ''))";
    std::string emissao = "to_char(nf.data_emissao, 'DD/MM/YYYY')";
    std::string cidadeEmpresa = "coalesce(orbek_fis.codigo_ibge_cidade(emp.codigo_cidade), '')";
    // Carries the :AMBIENTE marker into the statement, so a query using it must have that
    // parameter bound.
    std::string prestador = kInscricaoPrestador;
    std::string nome = umaLinhaRPS("trim(d.nome)");
    std::string endereco = umaLinhaRPS("trim(d.endereco)");
    std::string numeroEndereco = umaLinhaRPS("trim(d.numero)");
    // The name from the city table comes first; the city typed in the recipient's record is used
    // only when that name is null.
    std::string cidade = umaLinhaRPS("coalesce(trim(cd.nome), trim(d.cidade))");
    std::string uf = "upper(coalesce(trim(d.uf), ''))";
    // An empty fone counts as missing and gives way to telefone before the digits are taken.
    std::string fone = digitosRPS("coalesce(nullif(trim(d.fone), ''), d.telefone)");
    std::string cep = digitosRPS("d.cep");
    std::string bairro = umaLinhaRPS("trim(d.bairro)");
    std::string documento = digitosRPS("d.cpf_cnpj");
    std::string ie = digitosRPS("d.inscricao_estadual");
    std::string im = "coalesce(trim(d.inscricao_municipal), '')";
    std::string observacao = umaLinhaRPS("trim(ns.observacoes_corpo)");
    // The taxes were rounded item by item before being summed, so they may differ from the rate
    // over the total. Two items of 10.10 at 0.65% give 0.07 each and 0.14 together, while 20.20 at
    // once would give 0.13.
    std::string pis = dinheiroRPS("x.pis"), cofins = dinheiroRPS("x.cofins"), csll = dinheiroRPS("x.csll"), ir = dinheiroRPS("x.ir"),
                inss = dinheiroRPS("x.inss");
    std::string integracao = "trim(to_char(nf.id_nota_fiscal, 'FM999999999999999'))";
};

// One layout's fields: each (field name, expression), in the layout's order, over the note.
CamposRPS lerCamposRPS(const std::vector<std::pair<const char*, std::string>>& Campos, double IdNotaFiscal,
                       const std::string& Impressao, int Ambiente) {
    db::Query q;
    std::string sql = "select ";
    // Quotes around the alias keep its capitals, since PostgreSQL turns unquoted names into lower
    // case. camposLinha reads the names back from the result, so the layout's exact spelling
    // depends on them.
    for (std::size_t i = 0; i < Campos.size(); ++i)
        sql += (i ? ",\n       " : "") + Campos[i].second + " as \"" + Campos[i].first + "\"";
    q.SQL().Add(sql);
    // The condition joins the where clause that origemNotaRPS left open. It makes a note without a
    // number end in the refusal of abreNota.
    q.SQL().Add(origemNotaRPS() + "   and nf.numero_documento is not null");
    abreNota(q, IdNotaFiscal, Impressao, Ambiente);
    return camposLinha(q);
}

// Q_TagsNFSe: the common layout's fields.
CamposRPS tagsNFSe(double IdNotaFiscal, const std::string& Impressao, int Ambiente) {
    // The second part of each pair is SQL, so a fixed value needs its own quotes, as in "'6'".
    // This layout has no separate field for the observation, which is added to the end of the
    // print text. The single service described comes from the sums over the items.
    const ExpressoesRPS e;
    return lerCamposRPS(
        {{"NumeroRps", e.numero}, {"SerieRps", e.serie}, {"DataEmissao", e.emissao}, {"TipoTributacao", "'6'"},
         {"CodigoCidadePrestacao", e.cidadeEmpresa}, {"RazaoSocialTomador", e.nome}, {"EnderecoTomador", e.endereco},
         {"NumeroTomador", e.numeroEndereco}, {"DescricaoCidadeTomador", e.cidade},
         {"CodigoCidadeTomador", "coalesce(orbek_fis.codigo_ibge_cidade(d.codigo_cidade), '')"}, {"UfTomador", e.uf},
         {"PaisTomador", "'1058'"}, {"TelefoneTomador", e.fone}, {"CepTomador", e.cep}, {"BairroTomador", e.bairro},
         {"CpfCnpjTomador", e.documento}, {"InscricaoEstadualTomador", e.ie}, {"InscricaoMunicipalPrestador", e.prestador},
         {"razaoSocialPrestador", umaLinhaRPS("trim(emp.razao_social)")},
         {"CodigoTributacaoMunicipio", "coalesce(trim(ns.codigo_atividade_servico), '')"}, {"InscricaoMunicipalTomador", e.im},
         {"ValorPis", e.pis}, {"ValorCofins", e.cofins}, {"ValorCsll", e.csll}, {"ValorIr", e.ir}, {"ValorInss", e.inss},
         {"QuantidadeServicos", decimalRPS("x.quantidade")}, {"DiscriminacaoServico", umaLinhaRPS("x.descricao")},
         {"ValorUnitarioServico", dinheiroRPS("x.unitario")}, {"AliquotaISS", decimalRPS("x.iss")}, {"IssRetido", "'2'"},
         {"idIntegracao", e.integracao}, {"dadosimpressao", ":IMPRESSAO::text || '|Observacao=' || " + e.observacao}},
        IdNotaFiscal, Impressao, Ambiente);
}

// Q_TagsNFSeBirigui: the Birigui layout's fields.
CamposRPS tagsNFSeBirigui(double IdNotaFiscal, const std::string& Impressao, int Ambiente) {
    // Unlike the common layout, the observation has its own field here and the print text goes in
    // unchanged. Quantities, prices and rates are absent because the items are listed one by one
    // in itensNFSeBirigui. The person type is 'F' for a document of 11 digits and 'J' for any
    // other length, an empty one included.
    const ExpressoesRPS e;
    return lerCamposRPS(
        {{"Numerort", e.numero}, {"codigoseriert", e.serie}, {"DataEmissaoRT", e.emissao}, {"NumeroNfd", "'0'"},
         {"CodSerieDocumento", e.serie}, {"CodNaturezaOperacao", "coalesce(trim(to_char(x.natureza, 'FM9999999999')), '')"},
         {"CodigoCidade", e.cidadeEmpresa}, {"InscricaoMunicipalEmissor", e.prestador}, {"DataEmissao", e.emissao},
         {"RazaoTomador", e.nome}, {"NomeFantasiaTomador", e.nome}, {"EnderecoTomador", e.endereco},
         {"NumeroEnderecoTomador", e.numeroEndereco}, {"CidadeTomador", e.cidade}, {"EstadoTomador", e.uf},
         {"PaisTomador", "'BRASIL'"}, {"FoneTomador", e.fone}, {"FaxTomador", e.fone}, {"CepTomador", e.cep},
         {"BairroTomador", e.bairro}, {"EmailTomador", umaLinhaRPS("trim(emp.email_financeiro)")},
         {"tppessoa", "case when length(" + e.documento + ") = 11 then 'F' else 'J' end"}, {"CpfCnpjTomador", e.documento},
         {"InscricaoEstadualTomador", e.ie}, {"InscricaoMunicipalTomador", e.im}, {"Observacao", e.observacao},
         {"RazaoTransportadora", "''"}, {"CpfCnpjTransportadora", "''"}, {"EnderecoTransportadora", "''"}, {"Pis", e.pis},
         {"Cofins", e.cofins}, {"Csll", e.csll}, {"Irrf", e.ir}, {"Inss", e.inss}, {"DescDeducoesConstrucao", "''"},
         {"TotalDeducoesConstrucao", "'0'"}, {"TributadoNoMunicipio", "'True'"}, {"DADOSIMPRESSAO", ":IMPRESSAO::text"},
         {"idIntegracao", e.integracao}},
        IdNotaFiscal, Impressao, Ambiente);
}

// Q_FaturaNFSe: the note's titles by due date.
std::vector<FaturaRPS> faturasNFSe(double IdNotaFiscal) {
    db::Query q;
    q.SQL().Add("select " + umaLinhaRPS("trim(t.numero_titulo)") + " as numero, to_char(t.data_vencimento, 'DD/MM/YYYY') as vencimento,");
    q.SQL().Add("       " + dinheiroRPS("coalesce(t.valor, 0)") + " as valor");
    // The titles query is wrapped as t so that its rows can be formatted and sorted here. A title
    // linked to the note in both ways appears once, because both links are conditions of the same
    // select.
    q.SQL().Add(std::string("  from (") + kTitulosNota + ") t");
    // Titles due on the same day follow their number, which keeps the list stable between runs.
    q.SQL().Add(" order by t.data_vencimento, t.numero_titulo");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.Open();
    std::vector<FaturaRPS> f;
    // A note without titles gives an empty list and no error.
    for (q.First(); !q.Eof(); q.Next())
        f.push_back({q.FieldByName("NUMERO").asString(), q.FieldByName("VENCIMENTO").asString(), q.FieldByName("VALOR").asString()});
    return f;
}

// Q_ItensNFSeBirigui: the service items in their order.
std::vector<CamposRPS> itensNFSeBirigui(double IdNotaFiscal) {
    // The aliases are the field names of the layout and stay in quotes, because camposLinha passes
    // them on as they are.
    db::Query q;
    q.SQL().Add("select " + decimalRPS("coalesce(i.quantidade, 0)") + " as \"Quantidade\",");
    q.SQL().Add("       " + umaLinhaRPS("trim(i.descricao)") + " as \"Descricao\",");
    // The item's own activity code comes first, then that of the outgoing note, then an empty
    // text. A code made of blanks counts as missing.
    q.SQL().Add("       coalesce(nullif(trim(i.codigo_atividade_servico), ''), trim(ns.codigo_atividade_servico), '') as \"Codatividade\",");
    q.SQL().Add("       " + dinheiroRPS("coalesce(i.valor_unitario, 0)") + " as \"ValorUnitario\",");
    q.SQL().Add("       " + decimalRPS("coalesce(i.iss, 0)") + " as \"Aliquota\"");
    q.SQL().Add("  from orbek_mat.nota_saida ns");
    // Covers the items of every outgoing note tied to this note, not just the first one as in
    // origemNotaRPS.
    q.SQL().Add("  join orbek_mat.item_nota_servico i on i.sequencial_nota_saida = ns.sequencial_nota_saida");
    q.SQL().Add(" where ns.id_nota_fiscal = :ID::double precision");
    q.SQL().Add(" order by ns.sequencial_nota_saida, i.sequencial_item_nota_servico");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.Open();
    std::vector<CamposRPS> itens;
    for (q.First(); !q.Eof(); q.Next()) itens.push_back(camposLinha(q));
    return itens;
}

} // namespace

// Gives other code the same rule for which titles belong to a note. The text has no order by, so
// it can be wrapped in a larger query, and its :ID marker must be bound by whoever runs it.
const char* sqlTitulosNotaNFSe() { return kTitulosNota; }

// Puts the billing data of the print into one text of "name=value" pieces separated by "|". An
// empty result means that the note has no titles, which is different from a text with blank
// pieces.
std::optional<std::string> dadosImpressaoNFSe(double IdNotaFiscal) {
    db::Query q;
    // The address pieces lose "|" (the print data's separator) and line breaks.
    auto peca = [](const std::string& e) { return "nullif(trim(translate(" + umaLinhaRPS(e) + ", '|', ' ')), '')"; };
    // The query aggregates over the titles, so the invoice number is the largest of the title
    // numbers. The coalesces matter in each piece: one null in the concatenation would make the
    // whole text null.
    q.SQL().Add("select 'NumeroFatura=' || coalesce(max(" + umaLinhaRPS("trim(t.numero_titulo)") + "), '')");
    q.SQL().Add("    || '|ValorTotalLiquido=' || " + dinheiroRPS("coalesce(sum(t.valor), 0)"));
    // With exactly one title its due date is shown; with two or more a single date would mislead,
    // so the word "Parcelado" takes its place.
    q.SQL().Add("    || '|DataVencimentoFatura=' || case when count(*) = 1 then coalesce(to_char(max(t.data_vencimento), 'DD/MM/YYYY'), '')");
    q.SQL().Add("                                         else 'Parcelado' end");
    q.SQL().Add("    || '|PrestacaoServ=xxxxx'");
    q.SQL().Add("    || '|ValorExtenso=' || coalesce(orbek.extenso(round(coalesce(sum(t.valor), 0)::numeric, 2)::double precision), '')");
    // The address is the same on each title's row, so max only picks it out of the aggregate.
    q.SQL().Add("    || '|EndCobranca=' || coalesce(max(ende.texto), '') as dados");
    q.SQL().Add(std::string("  from (") + kTitulosNota + ") t");
    q.SQL().Add("  left join lateral (");
    // The billing street decides for the whole address. If it is filled, the other pieces also
    // come from the billing data, and a missing one is not completed from the recipient's main
    // address.
    q.SQL().Add("       select case when nullif(trim(c.endereco_cobranca), '') is not null");
    // Each piece turns into null when blank, and concat_ws skips nulls. An address without a
    // number thus reads "street, district" with no empty gap between commas.
    q.SQL().Add("                   then concat_ws(', ', " + peca("c.endereco_cobranca") + ", " + peca("c.numero_cobranca") + ", " +
                peca("c.bairro_cobranca") + ", " + peca("c.cidade_cobranca") + ", " + peca("c.uf_cobranca") + ")");
    q.SQL().Add("                   else concat_ws(', ', " + peca("d.endereco") + ", " + peca("d.numero") + ", " + peca("d.bairro") + ", " +
                peca("coalesce(cd.nome, d.cidade)") + ", " + peca("d.uf") + ") end as texto");
    q.SQL().Add("         from orbek_nfe.nota_fiscal nf");
    q.SQL().Add("         left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest");
    q.SQL().Add("         left join orbek_fin.cidade cd on cd.codigo_cidade = d.codigo_cidade");
    // Limited to the first client by code because a recipient may have several. More than one row
    // here would repeat each title, inflating the sum and turning a single title into "Parcelado".
    q.SQL().Add("         left join lateral (select * from orbek_fin.cliente c where c.id_entidade = nf.id_entidade_dest");
    q.SQL().Add("                             order by c.codigo_cliente limit 1) c on true");
    q.SQL().Add("        where nf.id_nota_fiscal = :ID::double precision) ende on true");
    // An aggregate without group by returns a row even over no titles. This condition removes that
    // row, and the end-of-query test below then reports that there is nothing to print.
    q.SQL().Add("having count(*) > 0");
    q.ParamByName("ID").setAsFloat(IdNotaFiscal);
    q.Open();
    if (q.Eof()) return std::nullopt;
    return q.FieldByName("DADOS").asString();
}

// Runs the queries in the order they depend on each other. A refused note leaves by exception, so
// the caller gets no partly filled result.
DadosRPS lerDadosRPS(double IdNotaFiscal, const ContextoRPS& Contexto) {
    DadosRPS d;
    d.birigui = cidadeBirigui(Contexto.cidade);
    // Must come before the fields are read, because both layouts bind this text as a parameter.
    const std::optional<std::string> impressao = dadosImpressaoNFSe(IdNotaFiscal);
    if (d.birigui) {
        // Without titles the print field goes empty in this layout. The titles and the items are
        // read separately because it lists them on their own.
        d.campos = tagsNFSeBirigui(IdNotaFiscal, impressao.value_or(""), Contexto.ambienteNFe);
        d.faturas = faturasNFSe(IdNotaFiscal);
        d.servicos = itensNFSeBirigui(IdNotaFiscal);
    } else {
        // Here a missing print text becomes one blank and not an empty text, so the field starts
        // with " |Observacao=" when there are no titles. The lists of titles and services stay
        // empty in this layout.
        d.campos = tagsNFSe(IdNotaFiscal, impressao.value_or(" "), Contexto.ambienteNFe);
    }
    d.impressora = Contexto.impressora;
    // Done for both layouts, and only after the note has been accepted.
    incluirEmailNFSe(d.email, IdNotaFiscal);
    return d;
}

} // namespace orbek
