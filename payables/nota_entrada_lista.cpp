/*
 * Builds the statements and small rules behind the incoming note list, cancels notes, writes the
 * freight text file and links lots to a settlement. The Sql functions return text whose named
 * parameters the caller binds. Cancelling goes through one wrapper that runs a database package
 * call as a unit and turns the package's refusals into warnings. For freight, LeNotaFrete reads a
 * row of the export statement into a NotaFrete, LinhaFrete formats it as one line, and
 * GravaArquivoFrete writes that line.
 */
#include "payables/nota_entrada_lista.h"

#include "frame/rotinas.h"
#include "payables/nota_entrada_regras.h"
#include "platform/db/array_literal.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/records/record_file.h"

#include <charconv>
#include <functional>
#include <cstdlib>
#include <system_error>

namespace orbek {

namespace {

// Runs Passo as one unit of "Data_Base": a savepoint inside the open transaction, or a
// transaction of its own.
void emTransacaoLista(const std::function<void(db::Database&)>& Passo) {
    db::Query q;
    db::Database& banco = *q.database();
    db::EmTransacao(banco, "nota_entrada_lista", [&] { Passo(banco); });
}

// A refusal of the cancellation package keeps its own text; any other error passes on.
void chamaCancelamentoLista(const std::function<void(db::Database&)>& Passo) {
    try {
        emTransacaoLista(Passo);
    } catch (const db::DatabaseError& e) {
        // P0001 is the PostgreSQL code for an exception raised by a function's own code, so its
        // text becomes the warning. The catch sits outside emTransacaoLista, so the exception has
        // already left the transaction wrapper when it is translated.
        if (e.sqlState() == "P0001") throw Refusal(e.what(), Refusal::Kind::Warning, "Atenção");
        throw;
    }
}

// AlinhaEsquerdaCorta between double quotes, then a comma.
std::string aspasFrete(const std::string& Texto, int Tamanho) {
    return "\"" + AlinhaEsquerdaCorta(Texto, Tamanho) + "\",";
}

} // namespace

// ---- List ----

std::string SqlListaNotaEntrada(TipoListaNota Tipo) {
    std::string condicao;
    // A null situacao is read as F in the first two lists: without nvl, not in would yield null
    // and drop the note. Cancelled and denied notes are chosen by situacao alone, whatever
    // automatica says, so a note falls into one list only.
    switch (Tipo) {
    case TipoListaNota::Servico: condicao = " and x.automatica = 0 and nvl(x.situacao, 'F') not in ('C', 'R')"; break;
    case TipoListaNota::Automatica: condicao = " and x.automatica = 1 and nvl(x.situacao, 'F') not in ('C', 'R')"; break;
    case TipoListaNota::Canceladas: condicao = " and x.situacao = 'C'"; break;
    case TipoListaNota::Denegadas: condicao = " and x.situacao = 'R'"; break;
    }
    // The outer select lets the conditions use automatica, a computed column. Supplier and company
    // are inner joins, so a note without either is not listed; the left joins never remove a note.
    return "select * from ("
           "select /*PRG# 3343*/ n.*, date_trunc('day', n.data_emissao) as emissao, date_trunc('day', n.data_entrada) as entrada,"
           "       t.razao_social as razao_social_transportadora, pr.descricao as \"Propriedade Rural\","
           "       e.descricao as descricao_empenho, o.descricao as descricao_objeto_custo,"
           "       f.razao_social as razao_social_fornecedor, f.cgc as cgc_fornecedor, f.cgc_matriz,"
           "       f.id_entidade, em.razao_social as razao_social_empresa,"
           "       substr(c.descricao, 1, 40)::varchar(40) as nome_categoria, nvl(c.eh_frete, 0) as eh_frete,"
           "       case when exists (select 1 from orbek_pec.item_especie_nota ie"
           "                          where ie.sequencial_nota_entrada = n.sequencial_nota_entrada) then 1 else 0 end"
           "         as automatica,"
           "       pe.nome as nome_pecuarista_ordem_compra, i.descricao as descricao_indice,"
           "       cp.codigo_condicao_pagamento, cp.descricao as desc_condicao_pagamento"
           "  from orbek_mat.nota_entrada n"
           "  join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor"
           "  join orbek_fis.empresa em on em.codigo_empresa = n.codigo_empresa"
           "  left join orbek_mat.categoria_nota_entrada c on c.sequencial_categoria_entrada = n.sequencial_categoria_entrada"
           "  left join orbek_fin.indice i on i.codigo_indice = n.codigo_indice"
           "  left join orbek_ven.transportadora t on t.sequencial_transportadora = n.sequencial_transportadora"
           "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural"
           "  left join orbek_ger.objeto_custo o on o.codigo_objeto_custo = n.codigo_objeto_custo"
           "  left join orbek_ger.empenho e on e.codigo_empenho = n.codigo_empenho"
           "  left join orbek_pec.ordem_compra_gado oc on oc.id_ordem_compra_gado = n.id_ordem_compra_gado"
           "  left join orbek_ven.entidade pe on pe.id_entidade = oc.id_entidade_proprietario"
           "  left join orbek_ven.condicao_pagamento cp on cp.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento"
           " where n.sequencial_nota_entrada > 0 and n.codigo_fornecedor > 0"
           "   and n.codigo_empresa = :CODIGO_EMPRESA::double precision and n.origem in ('F', 'E')"
           ") x where 1 = 1" +
           condicao +
           " /* Clausula WHERE */"
           " /* Clausula ORDER BY */ order by x.data_entrada desc, x.nota_entrada desc";
}

// An empty situacao counts as active, in line with the nvl to F in SqlListaNotaEntrada.
bool NotaAtiva(const std::string& Situacao) {
    return Situacao != "C" && Situacao != "R";
}

int CorLinhaNota(const std::string& Situacao, bool Automatica, bool FocadaSelecionada) {
    // The first match wins: a cancelled automatic note gets kCorNotaCancelada, and the same note
    // with FocadaSelecionada set gets kCorNotaSelecionada.
    if (FocadaSelecionada) return kCorNotaSelecionada;
    if (Situacao == "C") return kCorNotaCancelada;
    if (Situacao == "R") return kCorNotaDenegada;
    return Automatica ? kCorNotaAutomatica : kCorNotaManual;
}

// ---- Cancelling ----

double EmitenteNotas(const std::vector<double>& Notas) {
    db::Query q;
    // An aggregate without group by returns exactly one row, so EMITENTE can be read without an
    // IsEmpty test. Notes with emitters 2 and 3 give 2; when none of the notes has a linked
    // nota_fiscal, min is null and nvl gives 1.
    q.SQL().setText("select /*PRG# 3343*/ nvl(min(nf.emitente), 1) as emitente"
                    "  from orbek_mat.nota_entrada n join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = n.id_nota_fiscal"
                    " where n.sequencial_nota_entrada = any(:NOTAS::double precision[])");
    q.ParamByName("NOTAS").setAsString(db::LiteralArray(Notas));
    q.Open();
    return q["EMITENTE"].asFloat();
}

void CancelaNotasManuais(const std::vector<double>& Notas) {
    chamaCancelamentoLista([&](db::Database& b) {
        // The batch goes to the package as one array in one statement, so an exception raised for
        // one note undoes the statement for all of them.
        b.execute("select pkg_nota_entrada.cancelar_notas($1::double precision[])", {db::Value(db::LiteralArray(Notas))});
    });
}

void CancelaNotaAutomatica(double Nota, bool NovaNota) {
    chamaCancelamentoLista([&](db::Database& b) {
        b.execute("select pkg_acerto.cancelar_nota($1::double precision, $2::double precision)",
                  {db::Value(Nota), db::Value(NovaNota ? 1.0 : 0.0)});
    });
}

// ---- Freight export ----

std::string SqlExportacaoFrete() {
    // The over () sums are computed after the where clause, so they follow the conditions a caller
    // appends: two selected notes of 100 and 250 each carry valor_total_notas 350. By contrast,
    // quantidade_itens belongs to its own note. A tipo_frete other than C, null included, becomes
    // 2.
    return "select /*PRG# 3343*/ n.codigo_empresa, n.nota_entrada, n.data_emissao, n.total_produtos,"
           "       sum(nvl(n.valor_total, 0)) over () as valor_total_notas,"
           "       (select nvl(sum(i.quantidade), 0) from orbek_pec.item_descricao_nota i"
           "         where i.sequencial_nota_entrada = n.sequencial_nota_entrada) as quantidade_itens,"
           "       n.especie_volumes, case when n.tipo_frete = 'C' then '1' else '2' end as tipo_frete,"
           "       nvl(sum(n.peso_liquido) over (), 0) as peso_liquido_notas,"
           "       f.razao_social, trim(nvl(f.endereco, '') || ' ' || nvl(f.numero, '')) as endereco, f.bairro,"
           "       case when f.uf = 'EX' then null else f.cgc end as cgc_cliente,"
           "       case when f.uf = 'EX' then null else f.inscricao_estadual end as inscricao_estadual,"
           "       case when f.uf = 'EX' then null else f.fone end as fone, f.cidade,"
           "       case when f.uf = 'EX' then null else f.uf end as uf,"
           "       t.uf as uf_transportadora, t.cidade as cidade_transportadora, n.placa_veiculo"
           "  from orbek_mat.nota_entrada n"
           "  join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor"
           "  left join orbek_ven.transportadora t on t.sequencial_transportadora = n.sequencial_transportadora"
           " where 1 = 1";
}

std::string SqlExportacaoFreteSelecionadas() {
    // The keys of the selected notes must already be in orbek.clausula_in under chave 0 when this
    // runs; with none there it returns no rows.
    return SqlExportacaoFrete() +
           " and n.sequencial_nota_entrada in (select numero from orbek.clausula_in where chave = 0)"
           " order by n.nota_entrada";
}

NotaFrete LeNotaFrete(db::DataSet& Q) {
    NotaFrete n;
    n.Empresa = NumeroFrete(Q["CODIGO_EMPRESA"].asFloat());
    n.Numero = NumeroFrete(Q["NOTA_ENTRADA"].asFloat());
    n.Fornecedor = Q["RAZAO_SOCIAL"].asString();
    n.Endereco = Q["ENDERECO"].asString();
    n.Cidade = Q["CIDADE"].asString();
    n.InscricaoEstadual = Q["INSCRICAO_ESTADUAL"].asString();
    n.Cnpj = Q["CGC_CLIENTE"].asString();
    n.Placa = Q["PLACA_VEICULO"].asString();
    n.Uf = Q["UF"].asString();
    n.EspecieVolumes = Q["ESPECIE_VOLUMES"].asString();
    n.TipoFrete = Q["TIPO_FRETE"].asString();
    n.UfTransportadora = Q["UF_TRANSPORTADORA"].asString();
    n.CidadeTransportadora = Q["CIDADE_TRANSPORTADORA"].asString();
    n.Emissao = Q["DATA_EMISSAO"].isNull() ? std::string() : Q["DATA_EMISSAO"].asDateTime().date().toString();
    n.QuantidadeItens = Q["QUANTIDADE_ITENS"].asFloat();
    n.SomaPesoLiquido = Q["PESO_LIQUIDO_NOTAS"].asFloat();
    n.SomaValorTotal = Q["VALOR_TOTAL_NOTAS"].asFloat();
    return n;
}

std::string NumeroFrete(double Valor) {
    char buf[64];
    // std::to_chars ignores the locale, so the decimal mark is a point, which matters in a
    // comma-separated line. Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3, and
    // 12.0 gives 12. From 1e15 on the exponent form appears.
    const auto r = std::to_chars(buf, buf + sizeof buf, Valor, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

std::string LinhaFrete(const NotaFrete& n, bool Varias) {
    std::string s;
    s += AlinhaEsquerdaCorta(n.Empresa, 2) + ",";
    s += AlinhaEsquerdaCorta(n.Numero, 6) + ",";
    // With several notes, DIVERSOS or blanks replace the supplier and vehicle columns. These texts
    // are one character narrower than the single-note columns: 39 for 40, 19 for 20, 17 for 18 and
    // 7 for 8.
    if (Varias) {
        const std::string diversos39 = "\"" + AlinhaEsquerdaCorta("DIVERSOS", 39) + "\",";
        s += diversos39;
        s += diversos39;
        s += "\"" + AlinhaEsquerdaCorta("DIVERSOS", 19) + "\",";
        s += "\"" + std::string(19, ' ') + "\",";
        s += "\"" + std::string(17, ' ') + "\",";
        s += "\"DIVERSO\",";
    } else {
        s += aspasFrete(n.Fornecedor, 40);
        s += aspasFrete(n.Endereco, 40);
        s += aspasFrete(n.Cidade, 20);
        s += aspasFrete(n.InscricaoEstadual, 20);
        s += aspasFrete(n.Cnpj, 18);
        s += aspasFrete(n.Placa, 8);
    }
    // Both layouts share the columns from here on, so with Varias the state, volumes, freight
    // type, carrier and date still come from the one note passed in.
    s += aspasFrete(n.Uf, 2);
    s += aspasFrete(n.EspecieVolumes, 20);
    s += "\"LENHA" + std::string(15, ' ') + "\",";
    s += aspasFrete(n.TipoFrete, 1);
    s += aspasFrete(n.UfTransportadora, 2);
    s += AlinhaEsquerdaCorta(n.CidadeTransportadora, 20) + "\",";
    s += aspasFrete(n.Emissao, 10);
    s += NumeroFrete(n.QuantidadeItens) + ",";
    s += NumeroFrete(n.SomaPesoLiquido) + ",";
    s += NumeroFrete(n.SomaValorTotal);
    return s;
}

std::filesystem::path PastaFrete() {
    const char* v = std::getenv("ORBEK_COMPARTILHAMENTO_FRETE");
    if (v == nullptr || *v == '\0') throw Refusal(kMsgPastaFreteNaoConfigurada, Refusal::Kind::Error);
    return std::filesystem::path(v) / "PUBLICO" / "IMPORTS" / "FATSAIDA";
}

void GravaArquivoFrete(const std::filesystem::path& Pasta, const std::string& Linha) {
    const std::filesystem::path txt = Pasta / "FRETENFE.TXT", old = Pasta / "FRETENFE.OLD";
    // The order matters: the new text is written and closed before the existing FRETENFE.TXT is
    // moved away, and publica runs last.
    records::ArquivoRegistros arquivo(txt, records::Gravacao::Parcial);
    arquivo.escreve(Linha);
    arquivo.fechaParcial();
    std::error_code ec;
    if (std::filesystem::exists(txt)) {
        // The result of the remove is not checked, since the rename sets ec again; a failed rename
        // stops the run before publica. Just one previous file is kept.
        std::filesystem::remove(old, ec);
        std::filesystem::rename(txt, old, ec);
        if (ec) throw records::ErroArquivo("Não foi possível guardar " + txt.string() + " como FRETENFE.OLD: " + ec.message());
    }
    arquivo.publica();
}

// ---- Settlement link lookups ----

std::string SqlPesquisaOrdemCompraAcerto() {
    return "select /*PRG# 3345*/ o.id_ordem_compra_gado as \"Número Ordem Compra\","
           "       to_char(e.codigo_entidade, 'FM000000') || ' - ' || e.nome as \"Pecuarista\","
           "       o.situacao as \"Situação\""
           "  from orbek_pec.ordem_compra_gado o"
           "  left join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario";
}

std::string SqlPesquisaNotaProdutorAcerto() {
    // The is not null test is needed: a single null in the list would make not in yield null for
    // every unmatched number, and the search would come back empty. The numbers to leave out must
    // be in clausula_in under chave 7 beforehand.
    return "select /*PRG# 3345*/ n.numero_nota_fiscal_produtor as \"NFP\", n.data_emissao as \"Data Emissão\","
           "       n.valor_total as \"Valor Total\", n.valor_icms as \"Valor ICMS\""
           "  from orbek_pec.nota_fiscal_produtor n"
           " where n.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision"
           "   and n.numero_nota_fiscal_produtor::text not in"
           "       (select c.caracter from orbek.clausula_in c where c.chave = 7 and c.caracter is not null)";
}

std::vector<std::string> NumerosNotaProdutor(const std::string& Campo) {
    std::vector<std::string> out;
    std::string atual;
    // Closes the piece gathered so far: trims spaces only, drops it when blank and empties atual
    // for the next one. The field " 12, 34,, " thus gives 12 and 34.
    auto fecha = [&] {
        const auto a = atual.find_first_not_of(' ');
        if (a != std::string::npos) out.push_back(atual.substr(a, atual.find_last_not_of(' ') - a + 1));
        atual.clear();
    };
    for (char c : Campo) {
        if (c == ',') fecha();
        else atual += c;
    }
    fecha();
    return out;
}

std::string AcrescentaNotaProdutor(const std::string& Campo, const std::string& Numero) {
    // Emptiness is judged by the parsed numbers, so a field holding only commas or spaces is
    // replaced by Numero rather than extended; 12 plus 34 gives "12, 34".
    return NumerosNotaProdutor(Campo).empty() ? Numero : Campo + ", " + Numero;
}

std::string SqlPesquisaLoteAcerto() {
    // A null or zero order lists the lots of all orders. The not exists part hides only lots
    // already linked to this ID_ACERTO; one linked to another settlement is still offered.
    return "select /*PRG# 3345*/ l.id_lote_abate as \"Lote\", l.numero_lote as \"Número Lote\","
           "       l.sequencia as \"Sequencia\", l.data as \"Data\", l.id_ordem_compra_gado as \"Ordem de Compra\""
           "  from orbek_pec.lote_abate l"
           " where (l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision"
           "        or nvl(:ID_ORDEM_COMPRA_GADO::double precision, 0) = 0)"
           "   and not exists (select 1 from orbek_pec.acerto_lote a"
           "                    where a.id_acerto = :ID_ACERTO::double precision and a.id_lote_abate = l.id_lote_abate)";
}

std::string SqlAcertoLote() {
    return "select /*PRG# 3345*/ a.id_acerto_lote, a.id_acerto, a.id_lote_abate, l.numero_lote, l.sequencia, l.data"
           "  from orbek_pec.acerto_lote a join orbek_pec.lote_abate l on l.id_lote_abate = a.id_lote_abate"
           " where a.id_acerto = :ID_ACERTO::double precision order by a.id_acerto_lote";
}

void InsereLoteAcerto(double IdAcerto, double IdLoteAbate) {
    db::Query q;
    // Runs directly on the connection without the transaction wrapper used for cancelling, so a
    // caller that needs several links as one unit must open the transaction.
    q.database()->execute("insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)"
                          " values (nextval('orbek_pec.sq_acerto_lote'), $1, $2)",
                          {db::Value(IdAcerto), db::Value(IdLoteAbate)});
}

// Takes the key of the link row, which SqlAcertoLote returns as id_acerto_lote, not the lot's own
// id.
void ExcluiLoteAcerto(double IdAcertoLote) {
    db::Query q;
    q.database()->execute("delete from orbek_pec.acerto_lote where id_acerto_lote = $1", {db::Value(IdAcertoLote)});
}

} // namespace orbek
