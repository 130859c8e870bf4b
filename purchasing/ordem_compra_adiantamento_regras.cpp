/*
 * Reads, checks and writes an order's advances and the payee bank accounts behind them. Statement
 * texts and their matching writes are tied together by column names, which the checks and
 * ContaDaLinha also read from the row. An advance passes VerificaAdiantamento before it is posted,
 * then GravaContaAdiantamento for the account register, and VinculaTituloAdiantamento once its
 * payable title is stored. GravaContaBancariaOrdem uses the same register functions for the
 * order's own account entries. Refusals leave as exceptions, and a unit of work joins an open
 * transaction or else starts, commits and rolls back its own.
 */
#include "purchasing/ordem_compra_adiantamento_regras.h"

#include "frame/extenso.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"

#include <QString>

namespace orbek {

namespace {

// Lines are appended to whatever text q already holds, so q must come in fresh. The text goes in
// before the parameters because they are looked up by the names it contains. The caller owns q and
// reads the result from it after the call.
db::Query& abreAdiantamentoRegra(db::Query& q, std::initializer_list<const char*> linhas,
                                 std::initializer_list<std::pair<const char*, db::Value>> params = {}) {
    for (const char* l : linhas) q.SQL().Add(l);
    for (const auto& [n, v] : params) q.ParamByName(n).setValue(v);
    q.Open();
    return q;
}

// The query lives just for this one statement and the number of rows touched is dropped. Writers
// that need that number, such as AtualizaFornecedorPecuarista, build their own query instead.
void executaAdiantamentoRegra(std::initializer_list<const char*> linhas,
                              std::initializer_list<std::pair<const char*, db::Value>> params) {
    db::Query q;
    for (const char* l : linhas) q.SQL().Add(l);
    for (const auto& [n, v] : params) q.ParamByName(n).setValue(v);
    q.ExecSQL();
}

// Being noreturn, it lets the checks stand one after another without else branches: code after a
// failed test is never reached.
[[noreturn]] void recusaAdiantamento(const std::string& m, Refusal::Kind k = Refusal::Kind::Warning) {
    throw Refusal(m, k);
}

// A column the row does not have counts as empty, just like one holding blanks, so a check built
// on this refuses instead of failing on the missing name.
bool vazioAdiantamento(const db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.FindField(campo);
    return !f || AparaTexto(f->asString()).empty();
}

// Returns the trimmed text, or an empty string when the row has no such column, so callers cannot
// tell the two cases apart.
std::string textoCampoAdiantamento(const db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.FindField(campo);
    return f ? AparaTexto(f->asString()) : std::string();
}

// Turns an empty string into NULL for optional columns. Nothing is trimmed here: a string of one
// blank is stored as that blank.
db::Value nuloSeVazio(const std::string& s) { return s.empty() ? db::Value() : db::Value(s); }

// Runs Passo in a transaction of its own, or inside the one the caller opened.
template <class F>
void naUnidadeAdiantamento(F&& Passo) {
    // This query runs no statement; it is there to reach the database whose transaction is to be
    // used.
    db::Query q;
    db::Database& banco = *q.database();
    // Ownership is settled before Passo runs. A nested call finds the transaction open, so it
    // neither commits nor rolls back and leaves the outcome to whoever started it.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        Passo();
        if (propria) banco.Commit();
    } catch (...) {
        // The transaction is tested again because the failure may have come from Commit itself and
        // already ended it. The rethrow below hands the caller the original error, a Refusal
        // included.
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference can be
// kept. VerificaAdiantamento compares the row's type with the literal "ICMS COMPRA", so that text
// must stay the same in both places.
const std::vector<std::string>& TiposAdiantamento() {
    static const std::vector<std::string> tipos = {"COMPRA", "ICMS COMPRA", "FRETE", "ICMS FRETE",
                                                   "TAXA", "GTA", "OUTROS"};
    return tipos;
}

// Approval control matters for situation "AP" alone: (1, "AP") gives false and (0, "AP") gives
// true. "RE" and "CA" give false whatever the first argument is, and any other situation, an empty
// one included, gives true.
bool RegistroAdiantamentoPermitido(double AprovacaoOrdemCompra, const std::string& Situacao) {
    if (AprovacaoOrdemCompra == 1 && Situacao == "AP") return false;
    return Situacao != "RE" && Situacao != "CA";
}

// The quoted aliases are the row's field names: VerificaAdiantamento reads them and
// PreparaUpdateAdiantamento binds them, so a rename has to be made in all three. The bank is an
// inner join, so an advance without a matching bank does not appear, while commitment and company
// are optional. The key in the ordering keeps advances of the same date in a stable order.
std::vector<std::string> SqlAdiantamento() {
    return {
        "/*PRG# 3362*/",
        "select a.data_pagamento as \"Data Pagamento\", a.valor as \"Valor\", a.tipo as \"Tipo\",",
        "       a.favorecido as \"Favorecido\", a.cnpj_cpf_favorecido, a.codigo_banco as \"Banco\",",
        "       b.nome_banco as \"Nome Banco\", a.agencia as \"Agência\", a.conta_corrente as \"Conta Corrente\",",
        "       case when coalesce(a.deduz_acerto_final, 1) = 0 then 'Não' else 'Sim' end as \"Deduzir\",",
        "       a.deduz_acerto_final, a.id_adiantamento_compra_gado, a.id_ordem_compra_gado,",
        "       a.sequencial_especie_titulo, a.codigo_empenho, e.descricao as descricao_empenho,",
        "       a.sequencial_titulo_pagar, a.codigo_empresa_local, a.digito_conta_corrente, a.digito_agencia,",
        "       emp.razao_social as razao_social_empresa, a.tipo_conta, a.tipo_pessoa_favorecido",
        "  from orbek_pec.adiantamento_compra_gado a",
        "  join orbek_fin.banco b on b.codigo_banco = a.codigo_banco",
        "  left join orbek_ger.empenho e on e.codigo_empenho = a.codigo_empenho",
        "  left join orbek_fis.empresa emp on emp.codigo_empresa = a.codigo_empresa_local",
        " where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision",
        " order by a.data_pagamento, a.id_adiantamento_compra_gado",
    };
}

// Parameters are filled from the row's fields by name, hence the quoted ones with blanks and
// accents. The insert leaves out sequencial_titulo_pagar, so a new advance starts without a title;
// the update carries it, and VinculaTituloAdiantamento can also set it directly. Text is appended,
// so Upd must arrive with its statements empty.
void PreparaUpdateAdiantamento(db::UpdateSQL& Upd) {
    Upd.InsertSQL().Add(
        "insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado,"
        " data_pagamento, valor, tipo, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco,"
        " agencia, digito_agencia, conta_corrente, digito_conta_corrente, tipo_conta, deduz_acerto_final,"
        " sequencial_especie_titulo, codigo_empenho, codigo_empresa_local)");
    Upd.InsertSQL().Add(
        "values (:ID_ADIANTAMENTO_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO, :\"Data Pagamento\", :\"Valor\", :\"Tipo\","
        " :\"Favorecido\", :CNPJ_CPF_FAVORECIDO, :TIPO_PESSOA_FAVORECIDO, :\"Banco\", :\"Agência\", :DIGITO_AGENCIA,"
        " :\"Conta Corrente\", :DIGITO_CONTA_CORRENTE, :TIPO_CONTA, :DEDUZ_ACERTO_FINAL, :SEQUENCIAL_ESPECIE_TITULO,"
        " :CODIGO_EMPENHO, :CODIGO_EMPRESA_LOCAL)");
    // The update derives the deduct flag from the text column "Deduzir", not from
    // DEDUZ_ACERTO_FINAL as the insert does. '1' and 'Sim' are stored as 1; 'Não', NULL or
    // anything else falls to the else branch and becomes 0.
    Upd.ModifySQL().Add(
        "update orbek_pec.adiantamento_compra_gado set data_pagamento = :\"Data Pagamento\", valor = :\"Valor\","
        " tipo = :\"Tipo\", favorecido = :\"Favorecido\", cnpj_cpf_favorecido = :CNPJ_CPF_FAVORECIDO,"
        " tipo_pessoa_favorecido = :TIPO_PESSOA_FAVORECIDO, codigo_banco = :\"Banco\", agencia = :\"Agência\","
        " digito_agencia = :DIGITO_AGENCIA, conta_corrente = :\"Conta Corrente\","
        " digito_conta_corrente = :DIGITO_CONTA_CORRENTE, tipo_conta = :TIPO_CONTA,"
        " deduz_acerto_final = case when :\"Deduzir\"::varchar in ('1', 'Sim') then 1 else 0 end,"
        " sequencial_especie_titulo = :SEQUENCIAL_ESPECIE_TITULO, codigo_empenho = :CODIGO_EMPENHO,"
        " codigo_empresa_local = :CODIGO_EMPRESA_LOCAL, sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR");
    // The leading blank separates this clause from the text added before it. The OLD_ parameter
    // stands for the key as it was before the edit.
    Upd.ModifySQL().Add(" where id_adiantamento_compra_gado = :OLD_ID_ADIANTAMENTO_COMPRA_GADO");
    Upd.DeleteSQL().Add(
        "delete from orbek_pec.adiantamento_compra_gado where id_adiantamento_compra_gado = :OLD_ID_ADIANTAMENTO_COMPRA_GADO");
}

// A sum over no rows is NULL, so coalesce turns the totals of an order without advances into 0.
// With advances of 1000 (flag 1) and 500 (flag 0), "Valor Total" is 1500 and "TOTAL SIM" is 1000.
std::vector<std::string> SqlTotalAdiantamento() {
    return {
        "select coalesce(sum(valor), 0) as \"Valor Total\",",
        "       coalesce(sum(case when deduz_acerto_final = 1 then valor end), 0) as \"TOTAL SIM\"",
        "  from orbek_pec.adiantamento_compra_gado",
        " where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision",
    };
}

// Only reads, so it can run again after each correction. The order of the blocks decides which
// message the user sees when several things are wrong at once.
void VerificaAdiantamento(const db::DataSet& A, const ContextoAdiantamento& C) {
    {
        // One settlement that is not cancelled and carries an advance amount above zero is enough
        // to refuse. A NULL in cancelado counts as not cancelled, and a NULL amount counts as
        // zero.
        db::Query q;
        abreAdiantamentoRegra(q,
                              {"select 1 from orbek_pec.acerto where id_ordem_compra_gado = :ORDEM::double precision",
                               "   and coalesce(valor_adiantamento, 0) > 0 and coalesce(cancelado, 0) = 0 limit 1"},
                              {{"ORDEM", C.IdOrdemCompra}});
        if (!q.IsEmpty())
            recusaAdiantamento("ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para "
                               "incluir ou modificar Adiantamento(s)! ");
    }
    // This stands before the single-field tests so that this type gets one Error covering all four
    // fields. For the other types a blank field reaches the tests further down, which raise their
    // own messages.
    if (textoCampoAdiantamento(A, "Tipo") == "ICMS COMPRA" &&
        (vazioAdiantamento(A, "Favorecido") || vazioAdiantamento(A, "Banco") || vazioAdiantamento(A, "Agência") ||
         vazioAdiantamento(A, "Conta Corrente")))
        recusaAdiantamento("Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos "
                           "corretamente! ",
                           Refusal::Kind::Error);
    // A blank accounting code passes, as does any code when the chart is not unified. Otherwise
    // the account must belong to the order's company or to a company that lists it in filial: with
    // a filial row (company 1, branch 3), an order of company 3 may use an account of company 1.
    // Accounts that have child accounts do not qualify.
    if (C.PlanoContasUnificado == 1 && !vazioAdiantamento(A, "CODIGO_EMPENHO")) {
        db::Query q;
        abreAdiantamentoRegra(
            q,
            {"select 1 from orbek_ger.empenho e",
             "  join orbek_fis.conta_contabil cc on cc.conta = e.codigo_empenho",
             " where e.codigo_empenho = :EMPENHO::double precision and e.ativo = 1 and e.tipo_empenho_financeiro = 1",
             "   and (cc.codigo_empresa = :EMPRESA::double precision",
             "        or cc.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f",
             "                                  where f.codigo_empresa_filial = :EMPRESA::double precision))",
             "   and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0",
             " limit 1"},
            {{"EMPENHO", A["CODIGO_EMPENHO"].value()}, {"EMPRESA", C.Empresa}});
        // An empty result does not tell which condition failed, so a single message covers an
        // inactive commitment, a wrong type, a foreign company and an account with children.
        if (q.IsEmpty())
            recusaAdiantamento("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                               "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ",
                               Refusal::Kind::Error);
    }
    {
        // A blank bank skips the query and ends in the same refusal as a code that the bank table
        // does not hold.
        bool existe = false;
        if (!vazioAdiantamento(A, "Banco")) {
            db::Query q;
            abreAdiantamentoRegra(q, {"select 1 from orbek_fin.banco where codigo_banco = :BANCO::double precision"},
                                  {{"BANCO", A["Banco"].value()}});
            existe = !q.IsEmpty();
        }
        if (!existe) recusaAdiantamento("ATENÇÃO: Banco Inexistente ou não informado! ");
    }
    if (vazioAdiantamento(A, "Favorecido")) recusaAdiantamento("ATENÇÃO: Nome do Favorecido não informado! ");
    if (vazioAdiantamento(A, "Agência")) recusaAdiantamento("ATENÇÃO: Agência do Favorecido não informada! ");
    if (vazioAdiantamento(A, "Conta Corrente"))
        recusaAdiantamento("ATENÇÃO: Conta Corrente do Favorecido não informada! ");
}

// An advance without a title key has nothing to protect and may be deleted without a query.
void VerificaExclusaoAdiantamento(const db::Value& SequencialTituloPagar) {
    if (SequencialTituloPagar.isNullOrEmpty()) return;
    db::Query q;
    abreAdiantamentoRegra(q,
                          {"select data_baixa from orbek_fin.titulo_pagar",
                           " where sequencial_titulo_pagar = :TITULO::double precision"},
                          {{"TITULO", SequencialTituloPagar}});
    // A key whose title row is gone, or a title without data_baixa, does not stand in the way of
    // the deletion. Only a filled date leads to the refusal.
    if (q.IsEmpty() || q["DATA_BAIXA"].isNull()) return;
    throw Refusal("Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar "
                  "Baixado(Liquidado).\rTitulo a Pagar Chave: " +
                      db::formatFloat(SequencialTituloPagar.toDouble()),
                  Refusal::Kind::Warning, "Atenção");
}

// The query looks for an inactive row, so finding nothing is the good answer. A NULL in ativa
// counts as active. Where the register holds the same account twice, one inactive row is enough
// for false. Agency and account are compared as exact text, so "0012" and "12" are different, and
// check digits play no part.
bool ValidaContaFavorecido(const std::string& Agencia, const std::string& Conta, double Banco, double Entidade) {
    db::Query q;
    abreAdiantamentoRegra(q,
                          {"select 1 from orbek_fin.conta_corrente_entidade",
                           " where id_entidade = :ENTIDADE::double precision and codigo_banco = :BANCO::double precision",
                           "   and agencia = :AGENCIA::varchar and conta = :CONTA::varchar",
                           "   and coalesce(ativa, 1) = 0 limit 1"},
                          {{"ENTIDADE", Entidade}, {"BANCO", Banco}, {"AGENCIA", Agencia}, {"CONTA", Conta}});
    return q.IsEmpty();
}

// The lowest key wins when the account is registered more than once, so repeated calls settle on
// the same row. Neither the check digits nor ativa take part in the match.
std::optional<double> ContaRegistrada(double Entidade, double Banco, const std::string& Agencia,
                                      const std::string& Conta) {
    db::Query q;
    abreAdiantamentoRegra(q,
                          {"select min(id_conta_corrente_entidade) as id from orbek_fin.conta_corrente_entidade",
                           " where id_entidade = :ENTIDADE::double precision and codigo_banco = :BANCO::double precision",
                           "   and agencia = :AGENCIA::varchar and conta = :CONTA::varchar"},
                          {{"ENTIDADE", Entidade}, {"BANCO", Banco}, {"AGENCIA", Agencia}, {"CONTA", Conta}});
    // An aggregate returns one row even when nothing matches, so the test must be for a NULL key;
    // IsEmpty would never report a missing account.
    if (q["ID"].isNull()) return std::nullopt;
    return q["ID"].asFloat();
}

// The key is drawn before the insert so that it can be returned without reading the row back.
// Nothing here looks for an existing account: callers do that first, or a second row for the same
// account results. Empty optional texts are stored as NULL, while agency, account and name go in
// as given.
double RegistraConta(double Entidade, const ContaBancaria& C) {
    const double id = ProximaSequencia("orbek_fin.sq_conta_corrente_entidade");
    executaAdiantamentoRegra(
        {"insert into orbek_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco,",
         "    agencia, digito_agencia, conta, digito_conta, nome, ativa, tipo, tipo_conta, tipo_pessoa_favorecido,",
         "    cnpj_cpf_favorecido)",
         "values (:ID::double precision, :ENTIDADE::double precision, :BANCO::double precision, :AGENCIA::varchar,",
         "    :DIGITO_AGENCIA::varchar, :CONTA::varchar, :DIGITO_CONTA::varchar, :NOME::varchar, 1, :TIPO::varchar,",
         "    :TIPO_CONTA::double precision, :TIPO_PESSOA::varchar, :CNPJ_CPF::varchar)"},
        {{"ID", id}, {"ENTIDADE", Entidade}, {"BANCO", C.Banco}, {"AGENCIA", C.Agencia},
         {"DIGITO_AGENCIA", nuloSeVazio(C.DigitoAgencia)}, {"CONTA", C.Conta},
         {"DIGITO_CONTA", nuloSeVazio(C.DigitoConta)}, {"NOME", C.Nome}, {"TIPO", nuloSeVazio(C.Tipo)},
         {"TIPO_CONTA", C.TipoConta}, {"TIPO_PESSOA", nuloSeVazio(C.TipoPessoa)},
         {"CNPJ_CPF", nuloSeVazio(C.CnpjCpf)}});
    return id;
}

// A blank document keeps the one on record. The trim serves this test alone; the value is stored
// as it was passed.
void AtualizaDocumentoConta(double IdConta, const std::string& CnpjCpf) {
    if (AparaTexto(CnpjCpf).empty()) return;
    executaAdiantamentoRegra({"update orbek_fin.conta_corrente_entidade set cnpj_cpf_favorecido = :DOC::varchar",
                              " where id_conta_corrente_entidade = :ID::double precision"},
                             {{"DOC", CnpjCpf}, {"ID", IdConta}});
}

// Unlike the document, an empty person type is written, and it sets the column to NULL.
void AtualizaTipoPessoaConta(double IdConta, const std::string& TipoPessoa) {
    executaAdiantamentoRegra({"update orbek_fin.conta_corrente_entidade set tipo_pessoa_favorecido = :TIPO::varchar",
                              " where id_conta_corrente_entidade = :ID::double precision"},
                             {{"TIPO", nuloSeVazio(TipoPessoa)}, {"ID", IdConta}});
}

bool AtualizaFornecedorPecuarista(double Entidade, const ContaBancaria& C) {
    db::Query q;
    abreAdiantamentoRegra(q, {"select cpf_cnpj from orbek_ven.entidade where id_entidade = :ENTIDADE::double precision"},
                          {{"ENTIDADE", Entidade}});
    // An unknown entity and one without a document both end as an empty string. The test for empty
    // below is needed because an account without a document would otherwise compare equal to it.
    // Comparing digits alone lets "12.345-6" match "123456".
    const std::string pecuarista = q.IsEmpty() ? std::string() : SomenteNumeros(q["CPF_CNPJ"].asString());
    const std::string conta = SomenteNumeros(C.CnpjCpf);
    // A third party's account never goes into the rancher's own supplier record.
    if (pecuarista.empty() || conta != pecuarista) return false;
    // The statement is built here and not through executaAdiantamentoRegra because the result
    // depends on RowsAffected. It updates every supplier row of the entity, not just the one with
    // the lowest code that FornecedorPecuarista returns.
    db::Query u;
    u.SQL().Add("update orbek_mat.fornecedor set codigo_banco = :BANCO::double precision,");
    u.SQL().Add("       conta_corrente_fornecedor = :CONTA::varchar, codigo_agencia = :AGENCIA::varchar,");
    u.SQL().Add("       digito_conta_corrente = :DIGITO_CONTA::varchar, digito_agencia = :DIGITO_AGENCIA::varchar,");
    u.SQL().Add("       tipo_conta = :TIPO_CONTA::double precision");
    u.SQL().Add(" where id_entidade = :ENTIDADE::double precision");
    u.ParamByName("BANCO").setValue(C.Banco);
    u.ParamByName("CONTA").setValue(C.Conta);
    u.ParamByName("AGENCIA").setValue(C.Agencia);
    u.ParamByName("DIGITO_CONTA").setValue(nuloSeVazio(C.DigitoConta));
    u.ParamByName("DIGITO_AGENCIA").setValue(nuloSeVazio(C.DigitoAgencia));
    u.ParamByName("TIPO_CONTA").setAsFloat(C.TipoConta);
    u.ParamByName("ENTIDADE").setAsFloat(Entidade);
    u.ExecSQL();
    // Zero rows is a normal outcome: the account is the rancher's own, but there is no supplier
    // record to hold it.
    return u.RowsAffected() > 0;
}

// Just name, bank, agency, account and type are filled. Check digits, document and person type
// stay empty and TipoConta keeps its default of 1, so the result is a proposal to complete, not a
// full copy of the register.
std::optional<ContaBancaria> ContaPropostaTipo(double Entidade, const std::string& Tipo) {
    db::Query q;
    abreAdiantamentoRegra(q,
                          {"select nome, codigo_banco, agencia, conta from orbek_fin.conta_corrente_entidade",
                           " where tipo = :TIPO::varchar and id_entidade = :ENTIDADE::double precision",
                           " order by id_conta_corrente_entidade limit 1"},
                          {{"TIPO", Tipo}, {"ENTIDADE", Entidade}});
    if (q.IsEmpty()) return std::nullopt;
    ContaBancaria c;
    c.Nome = q["NOME"].asString();
    c.Banco = q["CODIGO_BANCO"].value();
    c.Agencia = q["AGENCIA"].asString();
    c.Conta = q["CONTA"].asString();
    c.Tipo = Tipo;
    return c;
}

// Opens no transaction of its own: an error halfway leaves it to the caller to undo the earlier
// writes.
std::optional<double> GravaContaAdiantamento(double Entidade, const ContaBancaria& Conta,
                                             const PosGravacaoAdiantamento& Passos) {
    // A found account wins over Registrar, so asking for registration never duplicates an account
    // that is already known. With neither, id stays empty and the register is not touched.
    std::optional<double> id = Passos.ContaEncontrada;
    if (id) AtualizaDocumentoConta(*id, Conta.CnpjCpf);
    else if (Passos.Registrar) id = RegistraConta(Entidade, Conta);
    if (Passos.AtualizarFornecedor) {
        // The result is ignored on purpose of the next step: a third party's account is turned
        // away from the supplier record, yet its own register row still receives the person type.
        AtualizaFornecedorPecuarista(Entidade, Conta);
        // The person type belongs to the account used, not to every account of the rancher.
        if (id) AtualizaTipoPessoaConta(*id, Passos.TipoPessoaDialogo);
    }
    return id;
}

// min over no rows gives NULL, which becomes 0. With several supplier records the lowest code is
// returned.
double FornecedorPecuarista(double Entidade) {
    db::Query q;
    abreAdiantamentoRegra(q,
                          {"select min(codigo_fornecedor) as codigo from orbek_mat.fornecedor",
                           " where id_entidade = :ENTIDADE::double precision"},
                          {{"ENTIDADE", Entidade}});
    return q["CODIGO"].isNull() ? 0 : q["CODIGO"].asFloat();
}

// A missing species is refused without a query. Only the parameter is normalised, so " ana " finds
// rows stored as "ANA", and a login stored in small letters would not match.
bool EspeciePermitidaUsuario(const std::string& Usuario, const db::Value& Especie) {
    if (Especie.isNullOrEmpty()) return false;
    db::Query q;
    abreAdiantamentoRegra(q,
                          {"select 1 from orbek_fin.especie_titulo_usuario",
                           " where usuario = upper(trim(:USUARIO::varchar)) and id_especie_titulo = :ESPECIE::double precision"},
                          {{"USUARIO", Usuario}, {"ESPECIE", Especie}});
    return !q.IsEmpty();
}

// The title is checked before the first write, and a refusal raised inside the lambda leaves
// through naUnidadeAdiantamento, which rolls back a transaction of its own. Inside a caller's
// transaction the exception just passes on and the caller has to undo.
void VinculaTituloAdiantamento(double IdAdiantamento, double SequencialTituloPagar) {
    naUnidadeAdiantamento([&] {
        db::Query t;
        abreAdiantamentoRegra(t,
                              {"select 1 from orbek_fin.titulo_pagar where sequencial_titulo_pagar = :TITULO::double precision"},
                              {{"TITULO", SequencialTituloPagar}});
        if (t.IsEmpty())
            throw Refusal("O Título a Pagar " + db::formatFloat(SequencialTituloPagar) +
                              " não está gravado; o adiantamento continua sem título.",
                          Refusal::Kind::Warning);
        // The affected-row count shows whether the advance still exists; another user may have
        // deleted it since it was read. That is why this update does not go through
        // executaAdiantamentoRegra.
        db::Query a;
        a.SQL().Add("update orbek_pec.adiantamento_compra_gado set sequencial_titulo_pagar = :TITULO::double precision");
        a.SQL().Add(" where id_adiantamento_compra_gado = :ID::double precision");
        a.ParamByName("TITULO").setAsFloat(SequencialTituloPagar);
        a.ParamByName("ID").setAsFloat(IdAdiantamento);
        a.ExecSQL();
        if (a.RowsAffected() != 1)
            throw Refusal("O adiantamento " + db::formatFloat(IdAdiantamento) + " não existe mais.",
                          Refusal::Kind::Warning);
        // When no supplier advance exists for the title, min gives NULL and the last condition
        // keeps the update from matching, so a link already in the title is not wiped. With
        // several, the lowest key is linked.
        executaAdiantamentoRegra(
            {"update orbek_fin.titulo_pagar t set id_adiantamento_fornecedor = af.id_adiantamento_fornecedor",
             "  from (select min(id_adiantamento_fornecedor) as id_adiantamento_fornecedor",
             "          from orbek_fin.adiantamento_fornecedor where sequencial_titulo_pagar = :TITULO::double precision) af",
             " where t.sequencial_titulo_pagar = :TITULO::double precision and af.id_adiantamento_fornecedor is not null"},
            {{"TITULO", SequencialTituloPagar}});
    });
}

// The upper-casing goes through QString because it works on Unicode characters: "três" becomes
// "TRÊS", where a byte-by-byte conversion of UTF-8 would leave the accented letter small.
std::string ExtensoRecibo(double Valor) {
    return QString::fromStdString(TExtenso().Valor(Valor)).toUpper().toStdString();
}

// The payee shown is the name of the entity that owns the account, not the nome stored with the
// account. ContaDaLinha reads these column names, so they have to change together.
std::vector<std::string> SqlAcertoContasBancarias() {
    return {
        "select a.id_acerto_conta_bancaria, a.id_ordem_compra_gado, a.id_conta_corrente_entidade,",
        "       c.codigo_banco, b.nome_banco as descricao, c.agencia, c.digito_agencia, c.conta, c.digito_conta,",
        "       c.tipo_conta, case when c.tipo_conta = 1 then 'Corrente' else 'Poupança' end as descricao_tipo_conta,",
        "       c.tipo,",
        "       c.tipo_pessoa_favorecido, c.cnpj_cpf_favorecido, e.nome as favorecido",
        "  from orbek_pec.acerto_conta_bancaria a",
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado",
        "  join orbek_fin.conta_corrente_entidade c on c.id_conta_corrente_entidade = a.id_conta_corrente_entidade",
        "  join orbek_fin.banco b on b.codigo_banco = c.codigo_banco",
        "  join orbek_ven.entidade e on e.id_entidade = c.id_entidade",
        " where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision",
        " order by a.id_acerto_conta_bancaria",
    };
}

// The bank columns of the row come from joined tables and are not written here;
// GravaContaBancariaOrdem sends them through the register functions. The update also sets the key,
// so it must find the row by its OLD_ value.
void PreparaUpdateAcertoContasBancarias(db::UpdateSQL& Upd) {
    Upd.InsertSQL().Add(
        "insert into orbek_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,"
        " id_conta_corrente_entidade) values (:ID_ACERTO_CONTA_BANCARIA, :ID_ORDEM_COMPRA_GADO,"
        " :ID_CONTA_CORRENTE_ENTIDADE)");
    Upd.ModifySQL().Add(
        "update orbek_pec.acerto_conta_bancaria set id_acerto_conta_bancaria = :ID_ACERTO_CONTA_BANCARIA,"
        " id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO, id_conta_corrente_entidade = :ID_CONTA_CORRENTE_ENTIDADE"
        " where id_acerto_conta_bancaria = :OLD_ID_ACERTO_CONTA_BANCARIA");
    Upd.DeleteSQL().Add(
        "delete from orbek_pec.acerto_conta_bancaria where id_acerto_conta_bancaria = :OLD_ID_ACERTO_CONTA_BANCARIA");
}

ContaBancaria ContaDaLinha(const db::DataSet& L) {
    ContaBancaria c;
    c.Banco = L["CODIGO_BANCO"].value();
    c.Agencia = textoCampoAdiantamento(L, "AGENCIA");
    c.DigitoAgencia = textoCampoAdiantamento(L, "DIGITO_AGENCIA");
    c.Conta = textoCampoAdiantamento(L, "CONTA");
    c.DigitoConta = textoCampoAdiantamento(L, "DIGITO_CONTA");
    const std::string tipo = textoCampoAdiantamento(L, "TIPO_CONTA");
    // The field may hold the code or the label, so both are recognised: "2" and "Poupança" give 2,
    // while "1", "Corrente" and an empty field give 1.
    c.TipoConta = (tipo == "2" || tipo == "Poupança") ? 2 : 1;
    c.Nome = textoCampoAdiantamento(L, "FAVORECIDO");
    c.CnpjCpf = textoCampoAdiantamento(L, "CNPJ_CPF_FAVORECIDO");
    c.TipoPessoa = textoCampoAdiantamento(L, "TIPO_PESSOA_FAVORECIDO");
    return c;
}

// A row that is neither being edited nor inserted has nothing to save, and the call returns
// without running the checks.
void GravaContaBancariaOrdem(db::Query& Entradas, double Entidade, const std::string& TipoPessoa) {
    if (Entradas.State() != db::DataSetState::Edit && Entradas.State() != db::DataSetState::Insert) return;
    // The account is copied before the row is posted, so every later step works with what the user
    // typed. Its Tipo stays empty, which RegistraConta stores as NULL.
    const ContaBancaria c = ContaDaLinha(Entradas);
    {
        // The checks run before the transaction starts: a refusal here has nothing to roll back
        // and finds the row still in edit.
        bool existe = false;
        if (!c.Banco.isNullOrEmpty()) {
            db::Query q;
            abreAdiantamentoRegra(q, {"select 1 from orbek_fin.banco where codigo_banco = :BANCO::double precision"},
                                  {{"BANCO", c.Banco}});
            existe = !q.IsEmpty();
        }
        if (!existe) recusaAdiantamento("ATENÇÃO: Banco Inexistente ou não informado! ");
    }
    if (c.Nome.empty()) recusaAdiantamento("ATENÇÃO: Nome do Favorecido não informado! ");
    if (c.Agencia.empty()) recusaAdiantamento("ATENÇÃO: Agência do Favorecido não informada! ");
    if (c.Conta.empty()) recusaAdiantamento("ATENÇÃO: Conta Corrente do Favorecido não informada! ");

    // The transaction handling follows naUnidadeAdiantamento but is written out, since the failure
    // path must also bring the row back to edit between the rollback and the rethrow.
    db::Database& banco = *Entradas.database();
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        double id = 0;
        // An account already in the register is reused and only its document is refreshed, so
        // saving the same account for several orders does not multiply it.
        if (auto achada = ContaRegistrada(Entidade, c.Banco.toDouble(), c.Agencia, c.Conta)) {
            id = *achada;
            AtualizaDocumentoConta(id, c.CnpjCpf);
        } else {
            ContaBancaria nova = c;
            // A new account takes the person type passed by the caller, not the one read from the
            // row.
            nova.TipoPessoa = TipoPessoa;
            id = RegistraConta(Entidade, nova);
        }
        // The register key has to be in the row before Post, because the entry's insert and update
        // bind this field and none of the typed bank columns.
        if (id > 0) Entradas["ID_CONTA_CORRENTE_ENTIDADE"].setAsFloat(id);
        Entradas.Post();
        Entradas.ApplyUpdates();
        // The outcome is not tested: a third party's account leaves the supplier record alone, and
        // the save goes on with the person type.
        AtualizaFornecedorPecuarista(Entidade, c);
        AtualizaTipoPessoaConta(id, TipoPessoa);
        if (propria) banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction()) banco.Rollback();
        // Browse means that Post succeeded and a later step failed. When Post itself fails the row
        // has not left edit, and calling Edit would be pointless.
        if (Entradas.State() == db::DataSetState::Browse) {
            // The post went through but the writes did not: the row goes back to edit as typed.
            try {
                // A failure to reopen the row is swallowed so that the error that stopped the save
                // is the one rethrown.
                Entradas.Edit();
            } catch (...) {
            }
        }
        throw;
    }
    // Comes after the try block, so it runs when all the writes went through; the failure path
    // rethrows before reaching it and the pending change is kept.
    Entradas.CommitUpdates();
}

} // namespace orbek
