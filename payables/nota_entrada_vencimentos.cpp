/*
 * Builds the SQL of the titles payable that belong to an incoming note, ties supplier advances to
 * the note or frees them, and writes the charges and origin ICMS of its settlements. A title is
 * tied to a note in two places: its own sequencial_nota_entrada and a vencimentos_nota row whose
 * valor_pago says how much of the note it covers. The title list reads both places, and linking
 * and unlinking change both inside one transaction. What is left to cover goes from
 * ValorCobertoNota through RestanteNota into VinculaTitulosAdiantamento, which values an advance
 * with the same SQL expression as the list of advances. Settlement charges carry the settlement's
 * id, and that id is the key by which they are removed again.
 */
#include "payables/nota_entrada_vencimentos.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "payables/nota_entrada_regras.h"

#include <algorithm>
#include <cmath>

namespace orbek {

namespace {

using VcParametro = ParametrosConsulta::value_type;

void vcAbre(db::Query& q, const std::string& Sql, const std::vector<VcParametro>& Params) { AbreConsulta(q, Sql, Params); }

// Runs a statement that returns no rows, on a query object of its own. Each pair's name must match
// a parameter in the text; a name used several times in the SQL is given once in the list.
void vcExecuta(const std::string& Sql, const std::vector<VcParametro>& Params) {
    db::Query q;
    q.SQL().setText(Sql);
    for (const auto& [nome, valor] : Params) q.ParamByName(nome).setValue(valor);
    q.ExecSQL();
}

// Gives the first column of the first row, and 0 when there is no row, so a caller cannot tell a
// missing row from a stored zero. The statements passed here use count or coalesce around their
// aggregate, so they yield a number even when nothing matches.
double vcNumero(const std::string& Sql, const std::vector<VcParametro>& Params) {
    db::Query q;
    vcAbre(q, Sql, Params);
    return q.IsEmpty() ? 0 : q.Fields(0).asFloat();
}

// The columns the title list writes (the key apart).
const char* const kColunasTituloNota[] = {
    "codigo_empenho", "codigo_fornecedor", "data_emissao", "data_vencimento_original", "data_vencimento",
    "data_desconto", "valor", "numero_titulo", "multa", "mora_diaria", "desconto", "sequencial_especie_titulo",
    "origem", "abatimento", "despesas", "codigo_empresa", "codigo_indice", "codigo_cliente", "numero_titulo_banco",
    "codigo_objeto_custo", "codigo_banco", "desconto_diario", "sequencial_nota_entrada", "juros_multa", "juros_mora",
    "valor_juros", "observacao", "usuario_criacao", "codigo_empresa_local", "modalidade_pagamento", "campo_livre",
    "codigo_agencia_fornecedor", "digito_agencia_fornecedor", "codigo_banco_fornecedor", "conta_corrente_fornecedor",
    "digito_conta_fornecedor", "tipo_documento", "finalidade_doc", "tipo_conta", "instrucao", "carteira",
    "fator_vencimento", "digito_codigo_barra", "nosso_numero"};

// Dates are stored without their time; empty amounts as 0; an empty bank number as ".".
std::string vcValorColuna(const std::string& c) {
    // Only these amounts turn null into 0. The columns valor and desconto are not in the list, so
    // a null in them is stored as null, and readers such as SqlTitulosNota wrap desconto in
    // coalesce.
    static const char* const kZero[] = {"multa", "mora_diaria", "abatimento", "despesas", "desconto_diario",
                                        "juros_multa", "juros_mora", "valor_juros"};
    for (const char* z : kZero)
        if (c == z) return "coalesce(:" + c + "::double precision, 0)";
    // rfind with position 0 is a prefix test, so it catches data_emissao, data_desconto and both
    // due dates. A new column whose name starts with data_ would lose its time here too.
    if (c.rfind("data_", 0) == 0) return "date_trunc('day', :" + c + "::timestamp)";
    // nullif first turns an empty string into null, then coalesce turns null into the dot, so both
    // kinds of empty end up the same.
    if (c == "numero_titulo_banco") return "coalesce(nullif(:" + c + "::varchar, ''), '.')";
    return ":" + c;
}

} // namespace

// ---- Titles of the note ----

std::string SqlTitulosNota() {
    // The same columns for both halves: the title, its descriptions and the value it carries for
    // the note (VALOR_TITULO).
    const std::string colunas =
        "select t.*, e.codigo_especie, e.descricao as descricao_especie_titulo,"
        "       substr(orbek_fin.descricao_titulo(t.sequencial_titulo_pagar), 1, 40) as descricao_titulo,"
        "       i.mascara, i.descricao as descricao_indice, n.nota_entrada, n.data_emissao as data_emissao_nota,"
        "       t.valor - coalesce(t.abatimento, 0) - coalesce(t.desconto, 0) + coalesce(t.despesas, 0)"
        "         + coalesce(t.valor_juros, 0) as valor_liquido,"
        "       case when t.codigo_cliente is not null then cl.nome_cliente else f.razao_social end"
        "         as razao_social_fornecedor,"
        "       case when t.codigo_cliente is not null then cl.codigo_cliente else f.codigo_fornecedor end"
        "         as codigo_cliente_fornecedor,"
        "       f.cidade, f.codigo_banco as codigo_banco_f, f.codigo_agencia as codigo_agencia_f,"
        "       f.digito_agencia as digito_agencia_f, f.conta_corrente_fornecedor as conta_corrente_f,"
        "       f.digito_conta_corrente as digito_conta_corrente_f, p.razao_social as razao_social_empresa,"
        "       lc.razao_social as razao_social_local, b.nome_banco,"
        "       (select case when length(d.digitos) <= 11"
        "                    then substr(lpad(d.digitos, 11, '0'), 1, 3) || '.' || substr(lpad(d.digitos, 11, '0'), 4, 3)"
        "                         || '.' || substr(lpad(d.digitos, 11, '0'), 7, 3) || '-' || substr(lpad(d.digitos, 11, '0'), 10, 2)"
        "                    else orbek.formata_cnpj(d.digitos) end"
        "          from (select regexp_replace(coalesce(case when t.codigo_cliente is not null then cl.cgc else f.cgc end, ''),"
        "                                      '[^0-9]', '', 'g') as digitos) d) as cgc_fornecedor,";
    // The note is joined by the parameter and not by the title's own note column. A title tied
    // only through vencimentos_nota therefore still shows the number and issue date of the note
    // being listed. The join to empresa is the one inner join here: a title without a company row
    // drops out, while the other descriptions may be missing.
    const std::string juncoes =
        "  left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        "  left join orbek_fin.indice i on i.codigo_indice = t.codigo_indice"
        "  left join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor"
        "  left join orbek_fin.cliente cl on cl.codigo_cliente = t.codigo_cliente"
        "  join orbek_fis.empresa p on p.codigo_empresa = t.codigo_empresa"
        "  left join orbek_fis.empresa lc on lc.codigo_empresa = t.codigo_empresa_local"
        "  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco";
    // The user needs permission for the title's company and for its local company. With no local
    // company the coalesce tests the title's company twice, so such a title is not hidden by a
    // null.
    const std::string permissao =
        "   and p.codigo_empresa > 0 and orbek.permissao_empresa(t.codigo_empresa) = 1"
        "   and orbek.permissao_empresa(coalesce(t.codigo_empresa_local, t.codigo_empresa)) = 1";
    // The first half takes titles that point to the note and have no due-date row for it, at their
    // full value; the second takes the due-date rows at valor_pago. The not exists keeps a title
    // tied both ways from showing twice: a title of 1000 with 300 paid on this note appears once,
    // with valor_titulo 300. A null or zero :CODIGO_EMPRESA means no company filter, and that
    // filter acts on the first half only. Ordering by the key after the due date keeps equal dates
    // in a fixed order.
    return "select /*PRG# 3337*/ /*+RULE*/ x.* from ("
           + colunas + " t.valor as valor_titulo from orbek_fin.titulo_pagar t" + juncoes +
           " where t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
           "   and not exists (select 1 from orbek_mat.vencimentos_nota v"
           "                    where v.sequencial_nota_entrada = t.sequencial_nota_entrada"
           "                      and v.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"
           "   and (coalesce(:CODIGO_EMPRESA::double precision, 0) = 0"
           "        or t.codigo_empresa = :CODIGO_EMPRESA::double precision)" + permissao +
           " union all "
           + colunas + " vn.valor_pago as valor_titulo from orbek_mat.vencimentos_nota vn"
           "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = vn.sequencial_titulo_pagar" + juncoes +
           " where vn.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision" + permissao +
           ") x order by x.data_vencimento, x.sequencial_titulo_pagar";
}

// Insert and update are built from the same column list and the same value expressions, so a
// column added to kColunasTituloNota reaches both. The list query must then supply a field of that
// name.
void PreparaAtualizacaoTitulosNota(db::UpdateSQL& u) {
    std::string nomes = "sequencial_titulo_pagar", valores = ":sequencial_titulo_pagar", sets;
    for (const char* c : kColunasTituloNota) {
        nomes += std::string(", ") + c;
        valores += ", " + vcValorColuna(c);
        sets += (sets.empty() ? std::string() : std::string(", ")) + c + " = " + vcValorColuna(c);
    }
    // The user and the contract are written on insert only; a later update leaves them as they
    // were first stored.
    u.InsertSQL().setText("insert into orbek_fin.titulo_pagar (" + nomes + ", codigo_usuario, id_contrato) values (" +
                          valores + ", :codigo_usuario, :id_contrato)");
    // The row is found by the key's old value, and the key itself is not among the columns set.
    u.ModifySQL().setText("update orbek_fin.titulo_pagar set " + sets +
                          " where sequencial_titulo_pagar = :OLD_sequencial_titulo_pagar");
    u.DeleteSQL().setText("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = :OLD_sequencial_titulo_pagar");
}

// An empty result means a due date may be added; otherwise the text is the reason for refusal. The
// value is tested first, so a note lacking both value and entry date reports the missing value.
// Only an exact zero is refused here.
std::string RecusaInclusaoVencimento(double ValorTotal, const db::Value& DataEntrada) {
    if (ValorTotal == 0) return kMsgNotaSemValor;
    if (DataEntrada.isNullOrEmpty()) return kMsgNotaSemEntrada;
    return {};
}

// Sums what every due-date row of the note paid, tax titles included, and gives 0 for a note
// without rows.
double ValorVinculadoNota(double Nota) {
    return vcNumero("select /*PRG# 3337*/ coalesce(sum(valor_pago), 0) from orbek_mat.vencimentos_nota"
                    " where sequencial_nota_entrada = :nota::double precision",
                    {{"nota", Nota}});
}

// Unlike ValorVinculadoNota, this leaves out titles born from a tax line
// (sequencial_tributacao_entrada filled). With rows paying 700 for the goods and 100 for a tax
// title, that function gives 800 and this one 700. The linking of advances measures the remainder
// with this figure.
double ValorCobertoNota(double Nota) {
    return vcNumero("select /*PRG# 3337*/ coalesce(sum(vn.valor_pago), 0) from orbek_mat.vencimentos_nota vn"
                    "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = vn.sequencial_titulo_pagar"
                    " where vn.sequencial_nota_entrada = :nota::double precision"
                    "   and t.sequencial_tributacao_entrada is null",
                    {{"nota", Nota}});
}

double RestanteNota(double ValorTotal, double Coberto) {
    // Compared to the cent, as the screens compare money.
    const double r = Arredonda(ValorTotal - Coberto, 2);
    // An overpaid note has nothing left rather than a negative rest: 1000 less 1200 gives 0. A
    // difference below half a cent, such as 1000 less 999.996, has already been rounded to 0.
    return r > 0 ? r : 0;
}

// Only the first letter counts, in upper case, so longer texts starting with C, F or R close the
// note too. An empty situation counts as open.
bool NotaFechadaParaTitulo(const std::string& Situacao) {
    return !Situacao.empty() && (Situacao[0] == 'C' || Situacao[0] == 'F' || Situacao[0] == 'R');
}

// These are the same two origins that SqlTitulosAdiantamento offers for linking. The match is
// exact, so an empty origin gives false.
bool TituloSoDesvincula(const std::string& Origem) { return Origem == "A" || Origem == "T"; }

// The title row itself survives; only its ties to the note go. Both statements share one
// transaction because a title freed in one place but not the other would still be listed for the
// note by one half of SqlTitulosNota.
void DesvinculaTituloNota(double Nota, double Fornecedor, double Titulo) {
    ExecutaNaTransacao(nullptr, [&](db::Database&) {
        vcExecuta("update orbek_fin.titulo_pagar set sequencial_nota_entrada = null"
                  " where sequencial_titulo_pagar = :titulo::double precision",
                  {{"titulo", Titulo}});
        // Rows without a supplier are removed as well, since an equality test alone would never
        // match a null. A title that has no due-date row for the note simply deletes nothing.
        vcExecuta("delete from orbek_mat.vencimentos_nota where sequencial_nota_entrada = :nota::double precision"
                  "   and (codigo_fornecedor = :fornecedor::double precision or codigo_fornecedor is null)"
                  "   and sequencial_titulo_pagar = :titulo::double precision",
                  {{"nota", Nota}, {"fornecedor", Fornecedor}, {"titulo", Titulo}});
    });
}

std::string NumeroTituloNota(double Nota, double Empresa, const db::Value& NumeroComplemento) {
    db::Query q;
    // The subselect inside coalesce makes the query return exactly one row, so the field can be
    // read without an IsEmpty test. A company without parameters, or with a null one, gives 0.
    vcAbre(q,
           "select /*PRG# 3337*/ coalesce((select complemento_titulo from orbek_mat.parametro_materiais"
           "                                where codigo_empresa = :empresa::double precision), 0) as complemento",
           {{"empresa", Empresa}});
    const double complemento = q["COMPLEMENTO"].asFloat();
    db::Query c;
    // PostgreSQL returns the output arguments of a CALL as a row, which is why the procedure is
    // opened as a query and its first field read. Without a row the number is an empty string.
    vcAbre(c,
           "call orbek_fin.complemento_titulo(:nota::double precision, :complemento::double precision,"
           " null::varchar, :numero::double precision)",
           {{"nota", Nota}, {"complemento", complemento}, {"numero", NumeroComplemento}});
    return c.IsEmpty() ? std::string() : c.Fields(0).asString();
}

// Several suppliers can share one tax number, for instance when registered twice. The lowest
// supplier code that has a commitment wins: if supplier 10 has none and supplier 25 has one, 25's
// is returned. The result is a null value when no supplier has one.
db::Value EmpenhoFornecedorNota(const std::string& CgcFornecedor) {
    db::Query q;
    vcAbre(q,
           "select /*PRG# 3337*/ f.codigo_empenho from orbek_mat.fornecedor f"
           " where f.cgc = :cgc::varchar and f.codigo_empenho is not null order by f.codigo_fornecedor limit 1",
           {{"cgc", CgcFornecedor}});
    return q.IsEmpty() ? db::Value() : q["CODIGO_EMPENHO"].value();
}

// ---- Advance titles of the supplier ----

namespace {

// What an advance title still has to give: its value less what note due dates paid with it, what
// it compensated in settlements and what the supplier refunded of it.
const char* const kVnValorAbertoAdiantamento =
    "(t.valor - (coalesce((select sum(coalesce(vn.valor_pago, 0)) from orbek_mat.vencimentos_nota vn"
    "                       where vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0)"
    "            + pkg_titulo_pagar.valorcompensacaoadiantamento(t.sequencial_titulo_pagar)"
    "            + pkg_adiantamento_fornecedor.valor_ressarcimento(t.sequencial_titulo_pagar)))";

} // namespace

// The tests on supplier, company and links narrow the titles, and the rounded open value decides
// last. That value also subtracts settlement compensation, which the link test leaves out. A title
// of 1000 with 600 paid on notes, 300 compensated and 50 refunded passes the link test (1000 over
// 650) and shows 50 open; with 350 compensated nothing is open and it is dropped. A title that
// points to a note but has no due-date row is not offered.
std::string SqlTitulosAdiantamento() {
    // The expression refers to the title by the alias t, so any query that embeds it must give
    // titulo_pagar that alias.
    const std::string aberto = kVnValorAbertoAdiantamento;
    return "select /*PRG# 3337*/ t.sequencial_titulo_pagar, t.codigo_empresa, t.data_emissao, t.numero_titulo,"
           "       t.origem, (case t.origem when 'M' then 'Materiais' when 'T' then 'Contratos' when 'A' then 'Adiantamento'"
           "                  when 'D' then 'Diversos' when 'P' then 'Previsões' else t.origem end)::varchar(20)"
           "         as descricao_origem,"
           "       t.data_vencimento, t.valor, round(" + aberto + "::numeric, 2)::double precision as valor_aberto,"
           "       pkg_adiantamento_fornecedor.ressarcimento_aberto(t.sequencial_titulo_pagar) as ressarcimento_aberto,"
           "       t.data_baixa, t.codigo_fornecedor, f.razao_social, f.razao_social as razao_social_fornecedor,"
           "       t.sequencial_nota_entrada"
           "  from orbek_fin.titulo_pagar t"
           "  join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor"
           " where t.origem in ('A', 'T')"
           // the note supplier, its head office, or a branch of either
           "   and (f.cgc = :CGC::varchar or f.cgc_matriz = :CGC::varchar"
           "        or f.cgc in (select n.cgc_matriz from orbek_mat.fornecedor n where n.cgc = :CGC::varchar)"
           "        or f.cgc_matriz in (select n.cgc_matriz from orbek_mat.fornecedor n where n.cgc = :CGC::varchar))"
           // the note's company, its branches, its head office
           "   and (t.codigo_empresa = :CODIGO_EMPRESA::double precision"
           "        or t.codigo_empresa in (select codigo_empresa_filial from orbek_fis.filial"
           "                                 where codigo_empresa = :CODIGO_EMPRESA::double precision)"
           "        or t.codigo_empresa in (select codigo_empresa from orbek_fis.filial"
           "                                 where codigo_empresa_filial = :CODIGO_EMPRESA::double precision))"
           // free of any note, or worth more than its note due dates paid plus its refund
           "   and ((not exists (select 1 from orbek_mat.vencimentos_nota vn"
           "                      where vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"
           "         and t.sequencial_nota_entrada is null)"
           "        or (exists (select 1 from orbek_mat.vencimentos_nota vn"
           "                     where vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"
           "            and t.valor > coalesce((select sum(coalesce(vn.valor_pago, 0)) from orbek_mat.vencimentos_nota vn"
           "                                     where vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0)"
           "                          + pkg_adiantamento_fornecedor.valor_ressarcimento(t.sequencial_titulo_pagar)))"
           "   and round(" + aberto + "::numeric, 2) > 0"
           " order by t.data_vencimento, t.sequencial_titulo_pagar";
}

// Spreads the uncovered part of the note over the chosen advances in the order given. With 600
// left and advances open for 500, 300 and 200, they pay 500, 100 and 0. The third is still linked,
// with a payment of zero, so the order of the list decides which advances are used up.
void VinculaTitulosAdiantamento(double Nota, double Fornecedor, double ValorTotal,
                                const std::vector<TituloAdiantamentoLido>& Titulos) {
    ExecutaNaTransacao(nullptr, [&](db::Database&) {
        // The remainder is read from the database once, inside the transaction, and then kept in
        // this variable as the titles are linked.
        double falta = RestanteNota(ValorTotal, ValorCobertoNota(Nota));
        for (const TituloAdiantamentoLido& lido : Titulos) {
            const double titulo = lido.Titulo;
            // The title is locked and its note compared with what the list showed: a title linked
            // meanwhile is not taken over, and nothing of the choice is linked.
            db::Query atual;
            // The lock lasts until the transaction ends, so no other session can change the
            // title's note between this check and the update below. The open value comes from the
            // same query, before this call writes anything for the title.
            vcAbre(atual,
                   "select /*PRG# 3337*/ t.numero_titulo, t.sequencial_nota_entrada,"
                   "       round(" + std::string(kVnValorAbertoAdiantamento) + "::numeric, 2)::double precision as aberto"
                   "  from orbek_fin.titulo_pagar t"
                   " where t.sequencial_titulo_pagar = :titulo::double precision for update",
                   {{"titulo", titulo}});
            const db::Value agora = atual.IsEmpty() ? db::Value() : atual["SEQUENCIAL_NOTA_ENTRADA"].value();
            // Null needs its own case, because a title free in the list and free now must count as
            // unchanged. If one side is null and the other is not, the note has changed; numbers
            // are compared only when both are present.
            const bool mesmaNota = agora.isNull() ? lido.NotaLida.isNull()
                                                  : !lido.NotaLida.isNull() && agora.toDouble() == lido.NotaLida.toDouble();
            // The exception leaves the transaction block, which also undoes the titles linked
            // earlier in the loop. A title that no longer exists is refused in the same way, with
            // an empty number in the message.
            if (atual.IsEmpty() || !mesmaNota)
                throw RecusaVinculoAdiantamento(
                    TituloAdiantamentoAlterado(atual.IsEmpty() ? std::string() : atual["NUMERO_TITULO"].asString()));
            const double aberto = atual["ABERTO"].asFloat();
            // An advance pays no more than it has open and no more than the note still needs. The
            // lower bound of zero keeps an advance with a negative open value from adding to the
            // remainder.
            const double pago = Arredonda(std::max(0.0, std::min(aberto, falta)), 2);
            // This replaces whatever note the title pointed to. An advance used in part on an
            // earlier note keeps that note's due-date row, which goes on reducing its open value.
            vcExecuta("update orbek_fin.titulo_pagar set sequencial_nota_entrada = :nota::double precision"
                      " where sequencial_titulo_pagar = :titulo::double precision",
                      {{"nota", Nota}, {"titulo", titulo}});
            // The due date and the value are copied from the title, so the row keeps the full
            // value beside the part paid here.
            vcExecuta("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, codigo_fornecedor,"
                      " sequencial_titulo_pagar, data_vencimento, valor, valor_pago)"
                      " select :nota::double precision, :fornecedor::double precision, t.sequencial_titulo_pagar,"
                      "        t.data_vencimento, t.valor, :pago::double precision"
                      "   from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = :titulo::double precision"
                      " on conflict (sequencial_nota_entrada, sequencial_titulo_pagar)"
                      " do update set valor_pago = excluded.valor_pago, codigo_fornecedor = excluded.codigo_fornecedor",
                      {{"nota", Nota}, {"fornecedor", Fornecedor}, {"titulo", titulo}, {"pago", pago}});
            // Rounding after each step stops binary fractions from building up, so a fully covered
            // note reaches exactly 0 and later titles get no stray payment.
            falta = Arredonda(falta - pago, 2);
        }
    });
}

// The text promises that no title was linked. That holds only while it is thrown inside the
// transaction of VinculaTitulosAdiantamento, so a change to that rollback must change this text
// too.
std::string TituloAdiantamentoAlterado(const std::string& Numero) {
    return "O título " + Numero +
           " foi alterado por outro usuário depois que a lista foi aberta. Nenhum título foi vinculado à nota;"
           " consulte os títulos novamente.";
}

// ---- Row rules of the note's titles list ----

void DigitosBancoFornecedor(db::DataSet& Titulo) {
    // Both the bank and the payment mode must match; for any other pair the digits already on the
    // title are kept. When they match, digits typed by hand are overwritten.
    if (Titulo["CODIGO_BANCO_FORNECEDOR"].asFloat() != 237 || Titulo["MODALIDADE_PAGAMENTO"].asString() != "31") return;
    Titulo["DIGITO_AGENCIA_FORNECEDOR"].setAsString(DigitoModulo11Peso7(Titulo["CODIGO_AGENCIA_FORNECEDOR"].asString()));
    Titulo["DIGITO_CONTA_FORNECEDOR"].setAsString(DigitoModulo11Peso7(Titulo["CONTA_CORRENTE_FORNECEDOR"].asString()));
}

// Carries the bank details of a title back to its supplier, in three independent updates. Details
// the title lacks leave the supplier's own untouched. The check digits are taken as they stand on
// the title, so DigitosBancoFornecedor has to run earlier if its digits are to be the ones stored.
void AtualizaBancoFornecedor(db::DataSet& Titulo) {
    const db::Value fornecedor = Titulo["CODIGO_FORNECEDOR"].value();
    // A title without a supplier, as one made out to a client may be, has no record to update.
    if (fornecedor.isNullOrEmpty()) return;
    // "is distinct from" treats null as a comparable value, so a supplier with no bank yet is
    // filled in, while an equal bank causes no write.
    if (!Titulo["CODIGO_BANCO_FORNECEDOR"].isNull())
        vcExecuta("update orbek_mat.fornecedor set codigo_banco = :banco::double precision"
                  " where codigo_fornecedor = :fornecedor::double precision"
                  "   and codigo_banco is distinct from :banco::double precision",
                  {{"banco", Titulo["CODIGO_BANCO_FORNECEDOR"].value()}, {"fornecedor", fornecedor}});
    if (!Titulo["CODIGO_AGENCIA_FORNECEDOR"].asString().empty())
        vcExecuta("update orbek_mat.fornecedor set codigo_agencia = :agencia::varchar, digito_agencia = :digito::varchar"
                  " where codigo_fornecedor = :fornecedor::double precision"
                  "   and codigo_agencia is distinct from :agencia::varchar",
                  {{"agencia", Titulo["CODIGO_AGENCIA_FORNECEDOR"].value()},
                   {"digito", Titulo["DIGITO_AGENCIA_FORNECEDOR"].value()}, {"fornecedor", fornecedor}});
    if (!Titulo["CONTA_CORRENTE_FORNECEDOR"].asString().empty())
        vcExecuta("update orbek_mat.fornecedor set conta_corrente_fornecedor = :conta::varchar,"
                  "       digito_conta_corrente = :digito::varchar"
                  " where codigo_fornecedor = :fornecedor::double precision"
                  "   and conta_corrente_fornecedor is distinct from :conta::varchar",
                  {{"conta", Titulo["CONTA_CORRENTE_FORNECEDOR"].value()},
                   {"digito", Titulo["DIGITO_CONTA_FORNECEDOR"].value()}, {"fornecedor", fornecedor}});
}

// ---- Settlements of the note ----

void GravaCobrancasAcerto(const AcertoNota& Acerto, const db::Value& EmpenhoAdiantamento,
                          const db::Value& EmpenhoFunrural) {
    // Both the select and the values forms below follow this text, so each must supply its five
    // values in this column order.
    const std::string insere =
        "insert into orbek_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,"
        " codigo_empenho, valor, id_acerto) ";
    // The settlement's advance value only opens the way here. With no positive value nothing is
    // charged, even if the purchase order has advances.
    if (Acerto.ValorAdiantamento > 0) {
        const double adiantamentos = vcNumero("select count(*) from orbek_pec.adiantamento_compra_gado"
                                              " where id_ordem_compra_gado = :ordem::double precision",
                                              {{"ordem", Acerto.Ordem}});
        // If the order has advances, each becomes a charge with its own commitment and value, and
        // ValorAdiantamento is not used as an amount. Two advances of 300 and 200 give two rows.
        // Without advances, a settlement value of 500 gives one row of 500 on EmpenhoAdiantamento.
        if (adiantamentos > 0)
            vcExecuta(insere +
                          "select nextval('orbek_pec.sq_adiantamento_nota_entrada'), :nota::double precision,"
                          " a.codigo_empenho, a.valor, :acerto::double precision"
                          "  from orbek_pec.adiantamento_compra_gado a"
                          " where a.id_ordem_compra_gado = :ordem::double precision"
                          " order by a.id_adiantamento_compra_gado",
                      {{"nota", Acerto.Nota}, {"acerto", Acerto.IdAcerto}, {"ordem", Acerto.Ordem}});
        else
            vcExecuta(insere + "values (nextval('orbek_pec.sq_adiantamento_nota_entrada'), :nota::double precision,"
                               " :empenho::double precision, :valor::double precision, :acerto::double precision)",
                      {{"nota", Acerto.Nota}, {"empenho", EmpenhoAdiantamento}, {"valor", Acerto.ValorAdiantamento},
                       {"acerto", Acerto.IdAcerto}});
    }
    // This charge does not depend on the advances above, so a settlement may have either, both or
    // neither.
    if (Acerto.ValorFunrural > 0)
        vcExecuta(insere + "values (nextval('orbek_pec.sq_adiantamento_nota_entrada'), :nota::double precision,"
                           " :empenho::double precision, :valor::double precision, :acerto::double precision)",
                  {{"nota", Acerto.Nota}, {"empenho", EmpenhoFunrural}, {"valor", Acerto.ValorFunrural},
                   {"acerto", Acerto.IdAcerto}});
}

// Removes the advance and Funrural charges together, since both carry the settlement's id.
// GravaCobrancasAcerto inserts without looking for earlier rows, so charges being rewritten must
// be deleted here first.
void ExcluiCobrancasAcerto(double IdAcerto) {
    vcExecuta("delete from orbek_pec.adiantamento_nota_entrada where id_acerto = :acerto::double precision",
              {{"acerto", IdAcerto}});
}

// Adds up, species by species, the ICMS of the producer notes behind the settlement. The state of
// the note's rural property picks the price list, and the entity's regime decides whether the
// price list's discount is applied.
double IcmsOrigemAcerto(const AcertoNota& Acerto) {
    db::Query uf;
    vcAbre(uf,
           "select /*PRG# 3337*/ c.uf from orbek_mat.nota_entrada n"
           "  join orbek_pec.propriedade_rural p on p.id_propriedade_rural = n.id_propriedade_rural"
           "  join orbek_fin.cep e on e.cep = p.cep join orbek_fin.cidade c on c.codigo_cidade = e.codigo_cidade"
           " where n.sequencial_nota_entrada = :nota::double precision",
           {{"nota", Acerto.Nota}});
    // The state stays null when the note has no property or the postal code leads to no city. The
    // price list comparison then matches nothing and the result is 0.
    const db::Value estado = uf.IsEmpty() ? db::Value() : uf["UF"].value();
    // The entity is found by its code or, when that is null or zero, through the rural property.
    // The coalesce makes an unknown entity count as having no special regime.
    const bool regimeEspecial =
        vcNumero("select coalesce(max(e.regime_especial), 0) from orbek_ven.entidade e"
                 " where e.codigo_entidade = :entidade::double precision"
                 "    or (coalesce(:entidade::double precision, 0) = 0"
                 "        and e.id_entidade = (select p.id_entidade from orbek_pec.propriedade_rural p"
                 "                              where p.id_propriedade_rural = :propriedade::double precision))",
                 {{"entidade", Acerto.Entidade}, {"propriedade", Acerto.Propriedade}}) != 0;
    db::Query especies;
    vcAbre(especies,
           "select /*PRG# 3337*/ i.id_especie_gado from orbek_pec.item_especie_nota i"
           " where i.sequencial_nota_entrada = :nota::double precision order by i.id_item_especie_nota",
           {{"nota", Acerto.Nota}});
    // Producer-note ICMS per species: per note, Σ item value × the note's rate, truncated to the
    // cent; with the price list's discount, each note's ICMS less the discount, rounded.
    const std::string sql =
        "select /*PRG# 3337*/ sum(x.icms) over () as valor_icms,"
        "       sum(case when coalesce(x.desconto_icms, 0) = 0 then x.icms"
        "                else round((x.icms - x.icms * x.desconto_icms / 100)::numeric, 2) end) over ()"
        "         as valor_com_desconto"
        "  from (select n.numero_nota_fiscal_produtor, n.data_emissao, n.id_propriedade_rural, i.id_especie_gado, n.aliquota_icms,"
        "               p.desconto_icms,"
        "               trunc((sum(coalesce(i.valor, 0)) * coalesce(n.aliquota_icms, 0) / 100)::numeric, 2) as icms"
        "          from orbek_pec.nota_fiscal_produtor n"
        "          join orbek_pec.item_nota_fiscal_produtor i on i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor"
        "          join orbek_pec.pauta_compra_gado p on p.id_especie_gado = i.id_especie_gado"
        "         where n.id_ordem_compra_gado = :ordem::double precision"
        "           and n.id_propriedade_rural = :propriedade::double precision"
        "           and i.id_especie_gado = :especie::double precision and p.uf = :uf::varchar"
        "           and (coalesce(:notas::varchar, '') = ''"
        "                or trim(to_char(n.numero_nota_fiscal_produtor, 'FM999999999999990'))"
        "                   = any(string_to_array(regexp_replace(:notas::varchar, '\\s', '', 'g'), ',')))"
        "         group by n.numero_nota_fiscal_produtor, n.data_emissao, n.id_propriedade_rural, i.id_especie_gado,"
        "                  n.aliquota_icms, p.desconto_icms) x"
        " order by x.numero_nota_fiscal_produtor";
    double total = 0;
    for (especies.First(); !especies.Eof(); especies.Next()) {
        db::Query q;
        // Empty NotasProdutor takes all producer notes of the order and property. Otherwise it is
        // a comma-separated list whose spaces are removed, so "12, 15" selects notes 12 and 15;
        // the numbers are compared as text.
        vcAbre(q, sql,
               {{"ordem", Acerto.Ordem}, {"propriedade", Acerto.Propriedade},
                {"especie", especies["ID_ESPECIE_GADO"].value()}, {"uf", estado},
                {"notas", Acerto.NotasProdutor}});
        if (q.IsEmpty()) continue;
        // The window sums repeat the species' total on every row, so reading the first row is
        // enough. Items of 1000.55 and 500 at 12 percent give 180.066, cut to 180.06; a 10 percent
        // discount leaves 162.054, rounded to 162.05. The special regime takes the first figure,
        // other entities the second.
        total += q[regimeEspecial ? "VALOR_ICMS" : "VALOR_COM_DESCONTO"].asFloat();
    }
    return Arredonda(total, 2);
}

// Replaces the stored amount instead of adding to it, so running it again with a recalculated
// value leaves just the new one.
void GravaIcmsOrigemNota(double Nota, double Valor) {
    vcExecuta("update orbek_mat.nota_entrada set icms_rec_origem = :valor::double precision"
              " where sequencial_nota_entrada = :nota::double precision",
              {{"valor", Valor}, {"nota", Nota}});
}

} // namespace orbek
