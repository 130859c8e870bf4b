/*
 * Decides whether a row of a payable title's cost split may be stored, and answers through
 * exceptions: a failed check throws a Refusal with its text, a passed one just returns. For a row,
 * the caller prepares the account query, opens it, copies its result into a ContaContabilCusto and
 * hands that with the options to ChecaLinhaCustoTitulo, which asks the database the rest through
 * small count queries. The balance check sums rows already stored, so it belongs after they are
 * written. The last two functions leave the work to database procedures. Nothing is kept in memory
 * between calls.
 */
#include "payables/titulo_pagar_custo.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "payables/titulo_pagar_parcelas.h"
#include "platform/db/errors.h"

#include <cmath>

namespace orbek {

// A const at namespace scope is private to its unit by default; the extern declaration in the
// header included above is what lets other units link to this text.
const char* const kMensagemRateioNota =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!";

namespace {

// The user's cost objects (parameter USUARIO).
const char* const kObjetosUsuarioCusto =
    "select ocf.codigo_objeto_custo from orbek_ger.objeto_custo_funcionario ocf"
    "  join orbek_rh.funcionario fu on fu.codigo_funcionario = ocf.codigo_funcionario"
    " where upper(trim(fu.username)) = :USUARIO::varchar";

// True when the first field of the first row is not 0. The statements passed here are all
// count(*), so 0 means "no such row". A parameter that occurs several times in the SQL, such as
// :OBJETO, is given once in the list.
bool existeCusto(const std::string& sql, std::initializer_list<std::pair<const char*, db::Value>> params) {
    db::Query q;
    q.SQL().setText(sql);
    for (const auto& [n, v] : params) q.ParamByName(n).setValue(v);
    q.Open();
    return !q.IsEmpty() && q.Fields(0).asFloat() != 0;
}

// Not unified: the commitment linked, for the company, to a cost object of the user (that object
// when Objeto is given).
bool empenhoDoUsuarioCusto(const db::Value& Empenho, const db::Value& Empresa, const db::Value& Objeto,
                           const std::string& Usuario) {
    // A null :OBJETO switches its own filter off, so an empty Value asks "any object of this user"
    // while the user's list still applies. The list compares upper(trim(username)) with the
    // parameter as it comes, so Usuario must already be trimmed and in capitals or nothing
    // matches.
    return existeCusto(std::string("select count(*) from orbek_ger.empenho_conta ec"
                                   "  join orbek_ger.grupo_empenho g on g.codigo_grupo_empenho = ec.codigo_grupo_empenho"
                                   " where ec.codigo_empenho = :EMPENHO::double precision"
                                   "   and g.codigo_empresa = :EMPRESA::double precision"
                                   "   and (:OBJETO::double precision is null or g.codigo_objeto_custo = :OBJETO::double precision)"
                                   "   and g.codigo_objeto_custo in (") +
                           kObjetosUsuarioCusto + ")",
                       {{"EMPENHO", Empenho}, {"EMPRESA", Empresa}, {"OBJETO", Objeto}, {"USUARIO", db::Value(Usuario)}});
}

// Unified: an active cost object of the user (that object when given) together with an account
// numbered as the commitment, linked to the object where the account has links.
bool contaDoUsuarioCusto(const db::Value& Empenho, const db::Value& Objeto, const std::string& Usuario) {
    // The two tables are joined only by the last condition: an account without links accepts any
    // active object of the user, an account with links only the linked ones. The title's company
    // takes no part in this test, unlike in empenhoDoUsuarioCusto.
    return existeCusto(std::string("select count(*) from orbek_ger.objeto_custo o, orbek_fis.conta_contabil cc"
                                   " where o.ativo = 1 and cc.conta = :EMPENHO::double precision"
                                   "   and (:OBJETO::double precision is null or o.codigo_objeto_custo = :OBJETO::double precision)"
                                   "   and o.codigo_objeto_custo in (") +
                           kObjetosUsuarioCusto +
                           ")"
                           "   and (not exists (select 1 from orbek_fis.conta_contabil_objeto_custo l"
                           "                     where l.codigo_conta_contabil = cc.codigo_conta_contabil)"
                           "        or exists (select 1 from orbek_fis.conta_contabil_objeto_custo l"
                           "                    where l.codigo_conta_contabil = cc.codigo_conta_contabil"
                           "                      and l.codigo_objeto_custo = o.codigo_objeto_custo))",
                       {{"EMPENHO", Empenho}, {"OBJETO", Objeto}, {"USUARIO", db::Value(Usuario)}});
}

// Being noreturn, it ends the check at once, and the code after a call may rely on the condition
// having held. Warning is the default kind; the stricter steps pass Error.
[[noreturn]] void recusaCusto(const char* Mensagem, Refusal::Kind Tipo = Refusal::Kind::Warning) {
    throw Refusal(Mensagem, Tipo);
}

} // namespace

// Sets only the name and the text; the caller still has to fill both parameters and open the query
// before LeContaContabilCusto can read it.
void ConfiguraContaContabilCusto(db::Query& q) {
    q.setName("Q_ContaContabil");
    // codigo_objeto_custo is filled only when exactly one object is linked, while descricao is the
    // lowest description among all links: an account with 3 links gives possui_objeto_custo 3, a
    // null object and a filled description. When both the company and its parent have the account
    // number, the ordering with limit 1 takes the lowest account key.
    q.SQL().setText(
        "select /*PRG #4046*/ c.codigo_conta_contabil, c.conta, nvl(c.possui_centro_custo, 0) as possui_centro_custo,"
        "       (select count(*) from orbek_fis.conta_contabil_objeto_custo o"
        "         where o.codigo_conta_contabil = c.codigo_conta_contabil) as possui_objeto_custo,"
        "       case when (select count(*) from orbek_fis.conta_contabil_objeto_custo o"
        "                   where o.codigo_conta_contabil = c.codigo_conta_contabil) = 1"
        "            then (select min(o.codigo_objeto_custo) from orbek_fis.conta_contabil_objeto_custo o"
        "                   where o.codigo_conta_contabil = c.codigo_conta_contabil) end as codigo_objeto_custo,"
        "       (select min(oc.descricao) from orbek_fis.conta_contabil_objeto_custo o"
        "          join orbek_ger.objeto_custo oc on oc.codigo_objeto_custo = o.codigo_objeto_custo"
        "         where o.codigo_conta_contabil = c.codigo_conta_contabil) as descricao"
        "  from orbek_fis.conta_contabil c"
        " where c.conta = :codigo_empenho::double precision"
        "   and (c.codigo_empresa = :codigo_empresa::double precision"
        "        or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
        "                                 where f.codigo_empresa_filial = :codigo_empresa::double precision))"
        " order by c.codigo_conta_contabil limit 1");
}

// A closed or empty query gives the defaults, and the zeros have effects later: muitosObjetos() is
// false, and step 6 of ChecaLinhaCustoTitulo treats the account as one without a cost centre.
ContaContabilCusto LeContaContabilCusto(const db::DataSet& q) {
    ContaContabilCusto c;
    if (!q.Active() || q.IsEmpty()) return c;
    c.CodigoContaContabil = q["CODIGO_CONTA_CONTABIL"].asFloat();
    c.PossuiCentroCusto = q["POSSUI_CENTRO_CUSTO"].asFloat();
    c.PossuiObjetoCusto = q["POSSUI_OBJETO_CUSTO"].asFloat();
    c.CodigoObjetoCusto = q["CODIGO_OBJETO_CUSTO"].value();
    c.Descricao = q["DESCRICAO"].asString();
    return c;
}

// The first line answers without a query for titles that have no note or another origin. Both
// dates are cut to the day, so a note entered at 08:00 on the configured day counts even if the
// setting says 15:00. Without a configured date the count is 0 and the split stays with the title.
bool RateioPertenceNota(const db::DataSet& t) {
    if (t["SEQUENCIAL_NOTA_ENTRADA"].isNull() || t["ORIGEM"].asString() != "M") return false;
    return existeCusto("select count(*) from orbek_mat.nota_entrada n, (select data_sistema_custo_ne from orbek.config_orbek limit 1) c"
                       " where n.sequencial_nota_entrada = :NOTA::double precision and n.origem = 'M'"
                       "   and n.data_entrada is not null and c.data_sistema_custo_ne is not null"
                       "   and trunc(c.data_sistema_custo_ne) <= trunc(n.data_entrada)",
                       {{"NOTA", t["SEQUENCIAL_NOTA_ENTRADA"].value()}});
}

// Stops at the first refusal. The row is changed only in steps 6 and 8, so a refusal in steps 1 to
// 5 leaves it as it was, while one in step 7 may come after the object was emptied. The values
// read at the top stay as they were before that change.
void ChecaLinhaCustoTitulo(db::DataSet& c, const db::DataSet& t, const ContaContabilCusto& conta, const OpcoesCusto& o) {
    const db::Value empenho = c["CODIGO_EMPENHO"].value();
    // A null field becomes an empty Value, the form the user checks take as "any object".
    const db::Value objeto = c["CODIGO_OBJETO_CUSTO"].isNull() ? db::Value() : c["CODIGO_OBJETO_CUSTO"].value();
    const db::Value empresa = t["CODIGO_EMPRESA"].value();
    const bool temObjeto = !objeto.isNullOrEmpty();
    const bool muitos = conta.muitosObjetos();
    // 1: the user may use the commitment and the object.
    if (!o.MetodoC) {
        // MetodoC skips this block alone; step 3 looks at the user's objects again whatever its
        // value.
        if (!o.Unificado) {
            if (!empenhoDoUsuarioCusto(empenho, empresa, db::Value(), o.Usuario))
                recusaCusto("Empenho Inexistente ou não permitido para o usuário!");
        } else if (muitos && !contaDoUsuarioCusto(empenho, db::Value(), o.Usuario)) {
            recusaCusto("Conta Contábil Inexistente ou não permitida para o usuário!");
        }
        // A row without an object is tested by its commitment only. In the unified chart, an
        // account with one object or none is not tested here at all, because both conditions need
        // muitos.
        if (temObjeto) {
            if (!o.Unificado && !empenhoDoUsuarioCusto(empenho, empresa, objeto, o.Usuario))
                recusaCusto("Objeto Custo Inexistente ou não permitido para o usuário!");
            if (o.Unificado && muitos && !contaDoUsuarioCusto(empenho, objeto, o.Usuario))
                recusaCusto("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, "
                            "verifique no Plano de Contas Unificado, aba Objeto Custo!");
        }
    }
    // 2: commitment and object belong together.
    if (!o.Unificado) {
        // Here :OBJETO has no "is null" escape, and an equality with null matches nothing. Outside
        // the unified chart a row without a cost object is therefore refused at this point, even
        // if step 1 let it through.
        if (!existeCusto("select count(*) from orbek_ger.empenho_conta ec"
                         "  join orbek_ger.grupo_empenho g on g.codigo_grupo_empenho = ec.codigo_grupo_empenho"
                         "  join orbek_ger.empenho e on e.codigo_empenho = ec.codigo_empenho"
                         " where ec.codigo_empenho = :EMPENHO::double precision and g.codigo_empresa = :EMPRESA::double precision"
                         "   and g.codigo_objeto_custo = :OBJETO::double precision"
                         "   and e.ativo = 1 and e.tipo_empenho_financeiro = 1",
                         {{"EMPENHO", empenho}, {"EMPRESA", empresa}, {"OBJETO", objeto}}))
            recusaCusto("Empenho não cadastrado ou não permitido para o objeto de custo!");
    } else if (muitos && !existeCusto("select count(*) from orbek_fis.conta_contabil_objeto_custo l"
                                      "  join orbek_fis.conta_contabil cc on cc.codigo_conta_contabil = l.codigo_conta_contabil"
                                      " where cc.conta = :EMPENHO::double precision and l.codigo_objeto_custo = :OBJETO::double precision",
                                      {{"EMPENHO", empenho}, {"OBJETO", objeto}})) {
        // Reached only for accounts with two or more objects, which therefore need one of them in
        // the row: a null object matches no link.
        recusaCusto("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
    }
    // 3: the object is assigned to the user.
    if (temObjeto) {
        // With one linked object or none, the unified chart accepts the row without asking the
        // database.
        const bool ok = o.Unificado ? (!muitos || contaDoUsuarioCusto(empenho, objeto, o.Usuario))
                                    : empenhoDoUsuarioCusto(empenho, empresa, objeto, o.Usuario);
        if (!ok) recusaCusto("Objeto Custo não cadastrado ou não permitido para o usuário!");
    }
    // 4: expense or non-operating group.
    if (!existeCusto("select count(*) from orbek_ger.empenho e join orbek_ger.grupo_empenho g on g.codigo_grupo_empenho = e.codigo_grupo_empenho"
                     " where e.codigo_empenho = :EMPENHO::double precision and g.tipo in ('D', 'I')",
                     {{"EMPENHO", empenho}}))
        recusaCusto("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", Refusal::Kind::Error);
    // 5: minimum term.
    {
        // One row comes back from the parameters of the title's local company: the general
        // minimum, the term in whole days between issue and due date, and the commitment's own
        // minimum, with -1 standing for "none set". A filled DATA_BAIXA zeroes the general minimum
        // only.
        db::Query q;
        q.SQL().setText(
            "select /*PRG #4044*/ case when :BAIXA::timestamp is null then coalesce(p.dias_minimo_vencimento, 0) else 0 end as minimo,"
            "       :VENCIMENTO::timestamp::date - :EMISSAO::timestamp::date as dias,"
            "       (select coalesce(min(pe.dias_minimo_vencimento), -1) from orbek_fin.parametros_empenho pe"
            "         where pe.codigo_empenho = :EMPENHO::varchar and pe.codigo_empresa = :EMPRESA::double precision) as minimo_empenho"
            "  from orbek_fin.parametros p where p.codigo_empresa = :LOCAL::double precision");
        q.ParamByName("BAIXA").setValue(t["DATA_BAIXA"].value());
        q.ParamByName("VENCIMENTO").setValue(t["DATA_VENCIMENTO"].value());
        q.ParamByName("EMISSAO").setValue(t["DATA_EMISSAO"].value());
        // The column compared is text, so the number is rounded to an integer first: 1234.0 must
        // be sent as "1234" to match.
        q.ParamByName("EMPENHO").setAsString(empenho.isNullOrEmpty() ? std::string() : db::Value(std::llround(empenho.toDouble())).toString());
        q.ParamByName("EMPRESA").setValue(empresa);
        q.ParamByName("LOCAL").setValue(t["CODIGO_EMPRESA_LOCAL"].value());
        q.Open();
        // Without a parameters row the fallbacks 0, 0 and -1 add up to no minimum, and the step
        // passes.
        double minimo = q.IsEmpty() ? 0 : q["MINIMO"].asFloat();
        const double dias = q.IsEmpty() ? 0 : q["DIAS"].asFloat();
        const double porEmpenho = q.IsEmpty() ? -1 : q["MINIMO_EMPENHO"].asFloat();
        // The commitment's minimum replaces the general one even when it is lower or 0. With a
        // general minimum of 10 and 5 for the commitment, a term of 7 days passes; with 0 for the
        // commitment there is no minimum at all.
        if (porEmpenho >= 0) minimo = porEmpenho;
        // A term equal to the minimum is accepted. A shorter one is still let through when
        // VerificaLiberacaoVencimento returns anything but 0, so the release is looked up only
        // when it is needed.
        if (minimo > 0 && dias < minimo) {
            const std::string numero = t["NUMERO_TITULO"].asString();
            const db::DateTime vence = t["DATA_VENCIMENTO"].isNull() ? db::DateTime() : t["DATA_VENCIMENTO"].asDateTime();
            if (VerificaLiberacaoVencimento(numero, o.Usuario, empresa.toDouble(), t["CODIGO_FORNECEDOR"].asFloat(), vence) == 0)
                throw Refusal("O prazo de vencimento deve ser maior que " + db::Value(minimo).toString() + " dias!",
                              Refusal::Kind::Information);
        }
    }
    // 6: the account of the unified chart.
    if (o.UnificadoDialogo) {
        // The limit here is one object, not two as in muitos: a single linked object already has
        // to be the one in the row, and active. An account without links skips the test.
        if (conta.PossuiObjetoCusto >= 1 &&
            !existeCusto("select count(*) from orbek_fis.conta_contabil_objeto_custo l"
                         "  join orbek_ger.objeto_custo oc on oc.codigo_objeto_custo = l.codigo_objeto_custo"
                         " where l.codigo_conta_contabil = :CONTA::double precision and l.codigo_objeto_custo = :OBJETO::double precision"
                         "   and oc.ativo = 1",
                         {{"CONTA", db::Value(conta.CodigoContaContabil)}, {"OBJETO", objeto}}))
            recusaCusto("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", Refusal::Kind::Error);
        // Must stay ahead of step 7, which compares the field as it is now: emptying an object
        // that was stored counts as a change, and is refused when the split belongs to the note.
        if (conta.PossuiCentroCusto == 0 && !c["CODIGO_OBJETO_CUSTO"].isNull()) c["CODIGO_OBJETO_CUSTO"].clear();
        // Accepts the commitment only through an account with the same number, in the title's
        // company or the one it is a branch of, for which possui_filhos returns 0. An empty
        // commitment skips the test.
        if (!empenho.isNullOrEmpty() &&
            !existeCusto("select count(*) from orbek_ger.empenho e"
                         "  join orbek_fis.conta_contabil cc on cc.conta = e.codigo_empenho"
                         " where e.codigo_empenho = :EMPENHO::double precision and e.ativo = 1 and e.tipo_empenho_financeiro = 1"
                         "   and exists (select 1 from orbek_ger.grupo_empenho g where g.codigo_grupo_empenho = e.codigo_grupo_empenho"
                         "                  and g.tipo in ('D', 'I'))"
                         "   and (cc.codigo_empresa = :EMPRESA::double precision"
                         "        or cc.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
                         "                                  where f.codigo_empresa_filial = :EMPRESA::double precision))"
                         "   and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0",
                         {{"EMPENHO", empenho}, {"EMPRESA", empresa}}))
            recusaCusto("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                        "Plano de Contas! ",
                        Refusal::Kind::Error);
    }
    // 7: a split kept on the incoming note.
    const bool novo = c.State() == db::DataSetState::Insert;
    // Compares the texts of the old and current values, so rewriting a field with the same content
    // is no change.
    const auto mudou = [&c](const char* campo) {
        const db::Field& f = c[campo];
        return f.oldValue().toString() != f.value().toString();
    };
    // Editing other fields of an existing row, such as its history, stays allowed on a split that
    // belongs to the note. The note is queried only once a new row or a changed key field is
    // found.
    if ((novo || mudou("CODIGO_EMPENHO") || mudou("CODIGO_OBJETO_CUSTO")) && RateioPertenceNota(t))
        recusaCusto(kMensagemRateioNota, Refusal::Kind::Error);
    // 8: the history's key.
    if (db::Field* h = c.FindField("CODIGO_HISTORICO")) {
        // Runs last, so a refused row does not get a new key. A dataset without the field skips
        // the step; an empty code empties the key too, so no old key stays behind.
        const db::Value id = h->isNull() ? db::Value()
                                         : BuscaCampo("orbek_fis.historico", "id_historico", "codigo_historico", "", h->value());
        c["ID_HISTORICO"].setValue(id);
    }
}

// Valor comes from the caller while the sum is read from the stored rows. With 500 and rows of 300
// and 150, RateioConfere receives 500 and 450. A required split without rows sums to 0 and is
// compared as such.
void VerificaRateioTitulo(const db::Value& Chave, double Valor) {
    if (Valor == 0) return;
    db::Query q;
    q.SQL().setText(
        "select /*PRG #4044*/ coalesce(e.obrigatorio_rateio_custo_pagar, 0) as obrigatorio,"
        "       (select coalesce(sum(c.valor), 0) from orbek_fin.custo_titulo_pagar c"
        "         where c.sequencial_titulo_pagar = t.sequencial_titulo_pagar) as soma"
        "  from orbek_fin.titulo_pagar t join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        " where t.sequencial_titulo_pagar = :CHAVE::double precision");
    q.ParamByName("CHAVE").setValue(Chave);
    q.Open();
    // No row means that the title, or its species through the inner join, was not found; that
    // counts as "split not required".
    if (q.IsEmpty() || q["OBRIGATORIO"].asFloat() != 1) return;
    const double soma = q["SOMA"].asFloat();
    if (!RateioConfere(Valor, soma)) throw Refusal(MensagemRateioNaoConfere(Valor, soma), Refusal::Kind::Error);
}

void VerificaPermissaoDistribuicaoTitulo(int Tipo, const db::DataSet& t, const std::string& Usuario) {
    // Any Tipo other than 0 and 1 is worded as a deletion. Tipo affects only this verb: the same
    // rights are asked for all three actions.
    const char* verbo = Tipo == 0 ? "adicionar" : Tipo == 1 ? "alterar" : "excluir";
    db::Query f;
    f.SQL().setText("select /*PRG #4050*/ coalesce(permite_excluir_distrib_fin, 0) as permite, coalesce(alterar_distribuicao, 0) as altera"
                    "  from orbek_rh.funcionario where upper(trim(username)) = :USUARIO::varchar");
    f.ParamByName("USUARIO").setAsString(Usuario);
    f.Open();
    // An unknown user is refused just like one without the right.
    if (f.IsEmpty() || f["PERMITE"].asFloat() == 0)
        throw Refusal(std::string("Usuário não possui permissão para ") + verbo + " a Distribuição Financeira !",
                      Refusal::Kind::Information);
    // With approval of payments switched off, the first right is enough. Otherwise a title in
    // situation "A" or "V" also needs the second right, unless its origin is "P": situation "A",
    // origin "M" and altera 0 is refused, the same with origin "P" passes.
    if (LeConfiguracao("APROVACAO_PAGAMENTO").toDouble() != 1) return;
    const std::string s = t["SITUACAO_APROVACAO"].asString();
    if (s != "A" && s != "V") return;
    if (t["ORIGEM"].asString() != "P" && f["ALTERA"].asFloat() == 0)
        throw Refusal(std::string("Usuário não possui permissão para ") + verbo +
                          " a Distribuição Financeira de Títulos Aprovados ou Vistados !",
                      Refusal::Kind::Information);
}

// The values are bound by position, so the braces must keep the order of $1 to $3.
void RegeneraCustoNota(const db::Value& Nota, const db::Value& Chave, const db::Value& Vencimento) {
    db::Database& b = db::databaseByAlias(db::kDataBaseAlias);
    b.execute("call pkg_nota_entrada_custo.gera_custo_titulo_pagar($1, $2, $3)", {Nota, Chave, Vencimento});
}

// Unlike the note's rebuild, this takes the table as a plain double, so "no table" cannot be
// passed as null; the caller decides beforehand whether there is one to apply.
void AplicaTabelaRateio(double Tabela, const db::Value& Chave) {
    db::Database& b = db::databaseByAlias(db::kDataBaseAlias);
    b.execute("call pkg_tabela_rateio_item.incluir_custo_titulo_pagar($1, $2)", {db::Value(Tabela), Chave});
}

} // namespace orbek
