/*
 * Moves a cattle purchase order from one situation to another by calling database package
 * procedures, then copies what the database stored back into the caller's row. Each toggle reads
 * "Situação" from that row to choose between the move and its undo, asks the user, runs the
 * procedure and refreshes the row through AtualizaSituacaoOrdemCompra. The situation is thus taken
 * from the database after the call and not worked out here. Closing and calculating open no
 * transaction here, cancelling wraps its steps in a transaction unit, and approving commits only
 * after the webhook has returned. A false result means the user did not confirm; failures and
 * refusals leave as exceptions.
 */
#include "purchasing/ordem_compra_estados.h"

#include "platform/db/transacao.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "purchasing/u_ordem_compra_fechamento.h"

#include <cstdio>
#include <set>
#include <stdexcept>

namespace orbek {

namespace {

// The screen's answer to the move's question (no answer without a screen to ask).
bool pergunta(const AcoesEstadoOrdemCompra& Acoes, const std::string& texto) {
    // The first test keeps an empty std::function from being called, which would throw
    // std::bad_function_call.
    return Acoes.Confirma && Acoes.Confirma(texto);
}

// Dereferences the query's database pointer, so M_Table must be attached to a connection before a
// move starts.
db::Database& bancoDe(db::Query& M_Table) { return *M_Table.database(); }

// The order's key as the webhook takes it (digits only).
std::string chaveTexto(double id) {
    return db::fixedNumber(id, 0);
}

// Restores a flag when the scope ends, however it ends.
struct Sinaliza {
    // A null flag is accepted and ignored. The destructor writes false and does not bring back the
    // earlier value, so two of these on the same flag must not be nested: the inner one would
    // clear it too soon.
    explicit Sinaliza(bool* f) : flag(f) {
        if (flag) *flag = true;
    }
    ~Sinaliza() {
        if (flag) *flag = false;
    }
    bool* flag;
};

// Returns the first column of the first row; the statement must have an :ID parameter. No row
// gives an empty text, so a caller cannot tell a missing order from an empty answer.
std::string textoUnico(db::Database& banco, const char* sql, double id) {
    db::Query q(banco);
    q.SQL().setText(sql);
    q.ParamByName("ID").setAsFloat(id);
    q.Open();
    return q.IsEmpty() ? std::string() : q.Fields(0).asString();
}

}  // namespace

double IdOrdemCompra(db::DataSet& M_Table) { return M_Table.FieldByName("ID_ORDEM_COMPRA_GADO").asFloat(); }

std::string SituacaoOrdemCompra(db::Database& Banco, double IdOrdemCompra) {
    return textoUnico(Banco,
                      "/*PRG# 3362*/ select situacao from orbek_pec.ordem_compra_gado"
                      " where id_ordem_compra_gado = :ID::double precision",
                      IdOrdemCompra);
}

namespace {

// What a move stores: the situation, its description (first 10 characters) and the stamps.
const char* const kSituacaoGravada =
    "/*PRG# 3362*/ select situacao, substr(pkg_ordem_compra_gado.descricao_situacao(situacao), 1, 10) descricao,"
    "       data_fechamento, usuario_fechamento, data_aprovacao, usuario_aprovacao"
    "  from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = :ID::double precision";

// Writes the situation into the row (edit and post); the caller applies it.
bool escreveSituacao(db::Query& M_Table) {
    // When the order no longer exists nothing is posted, and the false lets the caller skip the
    // apply as well.
    if (!CopiaSituacaoGravada(M_Table)) return false;
    M_Table.Post();
    return true;
}

}  // namespace

// Reads through M_Table's own connection, so it sees a move that is still uncommitted in that
// connection's transaction. The cancellation and the approval on the order's own connection depend
// on this.
bool CopiaSituacaoGravada(db::Query& M_Table) {
    db::Query q(bancoDe(M_Table));
    q.SQL().setText(kSituacaoGravada);
    q.ParamByName("ID").setAsFloat(IdOrdemCompra(M_Table));
    q.Open();
    if (q.IsEmpty()) return false;
    // A row already in Edit or Insert stays in that state; otherwise it is put in edit before its
    // fields are written.
    if (M_Table.State() != db::DataSetState::Edit && M_Table.State() != db::DataSetState::Insert) M_Table.Edit();
    // "Situação" must be among the row's fields, while the description and the stamps are looked
    // up with FindField, so order queries without those columns can be used too.
    M_Table.FieldByName("Situação").setAsString(q.FieldByName("situacao").asString());
    if (db::Field* campo = M_Table.FindField("Descrição Situação")) campo->setAsString(q.FieldByName("descricao").asString());
    // The stamps are copied as raw values, so a null in the database stays null in the row and
    // does not turn into a zero date or an empty name.
    for (const char* nome : {"DATA_FECHAMENTO", "USUARIO_FECHAMENTO", "DATA_APROVACAO", "USUARIO_APROVACAO"})
        if (db::Field* campo = M_Table.FindField(nome)) campo->setValue(q.FieldByName(nome).value());
    // The move wrote these columns: the row's next save finds them as stored now.
    M_Table.TakeServerRow(q);
    return true;
}

void AtualizaSituacaoOrdemCompra(db::Query& M_Table, bool* AtualizandoSituacao) {
    // The guard covers the post, the apply and the final Edit, and clears the flag on the early
    // return or an exception too. If ApplyUpdates throws, CommitUpdates is not reached and the
    // change is not marked as saved.
    Sinaliza sinal(AtualizandoSituacao);
    if (!escreveSituacao(M_Table)) return;
    M_Table.ApplyUpdates();
    M_Table.CommitUpdates();
    M_Table.Edit();
}

void ExecutaProcedimentoOrdemCompra(db::Database& Banco, const char* Procedimento, double IdOrdemCompra) {
    // Only the package's procedures of one order argument are spliced into the call.
    static const std::set<std::string> procedimentos = {
        "fechar",   "desfazer_fechar",  "cancelar",          "desfazer_cancelar",        "desfazer_calcular",
        "aprovar",  "desfazer_aprovar", "gera_log_modificao_oc", "gera_aprov_modificacao_oc",
        "aprovar_dentro_tolerancia"};
    // A procedure name cannot be a bound parameter, so it is joined into the text and must match
    // an entry of the set exactly: "fechar" passes, "Fechar" throws. "calcular" is absent because
    // it takes a second argument; CalcularOrdemCompra builds that call itself.
    if (!procedimentos.count(Procedimento))
        throw std::invalid_argument(std::string("Procedimento desconhecido: ") + Procedimento);
    db::Query q(Banco);
    q.SQL().setText(std::string("/*PRG# 3362*/ call pkg_ordem_compra_gado.") + Procedimento +
                    "(:ID_ORDEM_COMPRA_GADO::double precision)");
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompra);
    q.ExecSQL();
}

std::string MotivoFormaPagamento(db::Database& Banco, double IdOrdemCompra) {
    return textoUnico(Banco, "select pkg_ordem_compra_gado.valida_forma_pagamento(:ID::double precision)",
                      IdOrdemCompra);
}

std::string ImpedimentoCancelar(db::Database& Banco, double IdOrdemCompra) {
    return textoUnico(Banco, "select pkg_ordem_compra_gado.impedimento_cancelar(:ID::double precision)",
                      IdOrdemCompra);
}

bool PossuiRecebimento(db::Database& Banco, double IdOrdemCompra) {
    // The query turns the function's boolean into 'S' or null so that textoUnico can carry it.
    // False, null and no row all come out different from "S" and give false.
    return textoUnico(Banco,
                      "select case when pkg_ordem_compra_gado.possui_recebimento(:ID::double precision)"
                      " then 'S' end",
                      IdOrdemCompra) == "S";
}

bool PossuiAcertoAtivo(db::Database& Banco, double IdOrdemCompra) {
    // A null "cancelado" counts as not cancelled. The constant 'S' only marks that a row was
    // found, so an empty text means there is no active settlement.
    return !textoUnico(Banco,
                       "select 'S' from orbek_pec.acerto where id_ordem_compra_gado = :ID::double precision"
                       " and coalesce(cancelado, 0) = 0 limit 1",
                       IdOrdemCompra)
                .empty();
}

bool PermissaoAprovacao(db::Database& Banco, double CodigoEmpresa, const std::string& Usuario) {
    // An empty user has no right and is answered without a query. The trim is on the stored column
    // only and case matters, so Usuario must arrive without padding and in the stored case.
    if (Usuario.empty()) return false;
    db::Query q(Banco);
    q.SQL().setText(
        "select 1 from orbek_pec.permissao_aprovacao"
        " where codigo_empresa = :EMPRESA::double precision and trim(usuario) = :USUARIO::varchar");
    q.ParamByName("EMPRESA").setAsFloat(CodigoEmpresa);
    q.ParamByName("USUARIO").setAsString(Usuario);
    q.Open();
    return !q.IsEmpty();
}

bool PermiteAlterarValorNegociado(db::Database& Banco, const std::string& Usuario) {
    // Unlike PermissaoAprovacao, this comparison ignores case: "maria" finds "MARIA". Padding is
    // removed from the stored name only.
    if (Usuario.empty()) return false;
    db::Query q(Banco);
    q.SQL().setText(
        "select 1 from orbek_rh.funcionario"
        " where upper(trim(username)) = upper(:USUARIO::varchar) and alterar_valor_negociado = 1");
    q.ParamByName("USUARIO").setAsString(Usuario);
    q.Open();
    return !q.IsEmpty();
}

double GeraModificacaoOrdemCompra(db::Database& Banco, double IdOrdemCompra) {
    // The procedure has to run before the select, because the number is read back from the order
    // it has just changed. The result is 0 when the order is not found.
    ExecutaProcedimentoOrdemCompra(Banco, "gera_log_modificao_oc", IdOrdemCompra);
    db::Query q(Banco);
    q.SQL().setText("select id_modifica_oc from orbek_pec.ordem_compra_gado"
                    " where id_ordem_compra_gado = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdOrdemCompra);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName("id_modifica_oc").asFloat();
}

bool FecharOrdemCompra(db::Query& M_Table, const AcoesEstadoOrdemCompra& Acoes) {
    db::Database& banco = bancoDe(M_Table);
    const double id = IdOrdemCompra(M_Table);
    // Only "FE" leads to the undo; an order in another situation goes down the closing path, where
    // the procedure itself can still raise. The payment terms and the monitoring number are
    // checked after the question and before the procedure.
    if (M_Table.FieldByName("Situação").asString() != "FE") {
        if (!pergunta(Acoes, "Deseja fechar a ordem selecionada?")) return false;
        const std::string motivo = MotivoFormaPagamento(banco, id);
        if (!motivo.empty()) throw Refusal(motivo);
        // Abort must not return, since the next line closes the order. It is used instead of
        // returning false because false tells the caller that the user did not confirm.
        if (Acoes.ValidaNumeroMonitoramento && !Acoes.ValidaNumeroMonitoramento()) Abort();
        ExecutaProcedimentoOrdemCompra(banco, "fechar", id);
    } else {
        if (!pergunta(Acoes, "Deseja desfazer o fechamento?")) return false;
        ExecutaProcedimentoOrdemCompra(banco, "desfazer_fechar", id);
    }
    AtualizaSituacaoOrdemCompra(M_Table, Acoes.AtualizandoSituacao);
    return true;
}

bool CancelarOrdemCompra(db::Query& M_Table, const AcoesEstadoOrdemCompra& Acoes) {
    db::Database& banco = bancoDe(M_Table);
    const double id = IdOrdemCompra(M_Table);
    if (M_Table.FieldByName("Situação").asString() != "CA") {
        // Here the impediment is checked before the question, so the user is not asked to confirm,
        // or to justify, a cancellation that would then be refused.
        const std::string impedimento = ImpedimentoCancelar(banco, id);
        if (!impedimento.empty()) throw Refusal(impedimento, Refusal::Kind::Information);
        if (!pergunta(Acoes, "Deseja cancelar a ordem selecionada?")) return false;
        // The justification the dialog stores, the package's cancellation and the situation read
        // back are one unit: a refusal leaves the order, justification included, as it was.
        const bool estavaEditando = M_Table.State() == db::DataSetState::Edit;
        db::UnidadeTransacao trabalho(banco, "ordem_compra");
        try {
            if (Acoes.JustificativaCancelamento) Acoes.JustificativaCancelamento();
            ExecutaProcedimentoOrdemCompra(banco, "cancelar", id);
            AtualizaSituacaoOrdemCompra(M_Table, Acoes.AtualizandoSituacao);
            trabalho.Confirma();
        } catch (...) {
            // The rollback comes before the row is restored, so that the restore finds the order
            // as it was before the justification and the cancellation.
            trabalho.Desfaz();
            RestauraOrdemGravada(M_Table);
            try {
                if (estavaEditando && M_Table.Active() && !M_Table.IsEmpty()) M_Table.Edit();
            } catch (...) {
                // The original failure is the one to report.
            }
            throw;
        }
        return true;
    } else {
        if (!pergunta(Acoes, "Deseja desfazer o cancelamento?")) return false;
        ExecutaProcedimentoOrdemCompra(banco, "desfazer_cancelar", id);
    }
    AtualizaSituacaoOrdemCompra(M_Table, Acoes.AtualizandoSituacao);
    return true;
}

bool CalcularOrdemCompra(db::Query& M_Table, const AcoesEstadoOrdemCompra& Acoes) {
    db::Database& banco = bancoDe(M_Table);
    const double id = IdOrdemCompra(M_Table);
    // "AC" leads to the undo. Calculating also sends the company taken from the row's "Empresa",
    // so that field must be filled before the call.
    if (M_Table.FieldByName("Situação").asString() != "AC") {
        if (!pergunta(Acoes, "Deseja calcular a ordem selecionada?")) return false;
        db::Query q(banco);
        q.SQL().setText(
            "/*PRG# 3362*/ call pkg_ordem_compra_gado.calcular(:ID_ORDEM_COMPRA_GADO::double precision,"
            " :CODIGO_EMPRESA::double precision)");
        q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(id);
        q.ParamByName("CODIGO_EMPRESA").setAsFloat(M_Table.FieldByName("Empresa").asFloat());
        q.ExecSQL();
    } else {
        if (!pergunta(Acoes, "Deseja desfazer o calculo de acerto?")) return false;
        ExecutaProcedimentoOrdemCompra(banco, "desfazer_calcular", id);
    }
    AtualizaSituacaoOrdemCompra(M_Table, Acoes.AtualizandoSituacao);
    return true;
}

bool AprovarOrdemCompra(db::Query& M_Table, const AcoesEstadoOrdemCompra& Acoes) {
    db::Database& banco = bancoDe(M_Table);
    const double id = IdOrdemCompra(M_Table);
    // This one value picks the question, the procedure and the webhook letter: "I" for approving
    // and "D" for undoing it, so the three cannot disagree.
    const bool aprova = M_Table.FieldByName("Situação").asString() != "AP";
    // The question comes before the transaction: nothing stays locked while the user decides, and
    // the transaction lasts the package call, the write-back and the webhook (whose post has a
    // time limit).
    if (!pergunta(Acoes, aprova ? "Deseja aprovar a ordem selecionada?" : "Deseja desfazer aprovação?")) return false;
    const bool estavaEditando = M_Table.State() == db::DataSetState::Edit;
    // Errors raised while restoring are swallowed here, so the "throw;" after each call still
    // passes on the exception that made the move fail.
    const auto restaura = [&] {
        // The row shows again what the database holds.
        try {
            RestauraOrdemGravada(M_Table);
            if (estavaEditando) M_Table.Edit();
        } catch (...) {
            // The original failure is the one to report.
        }
    };
    const char* movimento = aprova ? "aprovar" : "desfazer_aprovar";

    // A null pointer, or one to the order's own connection, takes the single-connection path
    // further down.
    if (Acoes.ConexaoAprovacao && Acoes.ConexaoAprovacao != &banco) {
        // The move runs as the user who authenticated, in a transaction of that connection which
        // the webhook's success commits; a row the session holds locked ends the wait with an
        // error instead of blocking the screen. The stored approval then comes into the row.
        db::Database& autorizada = *Acoes.ConexaoAprovacao;
        try {
            autorizada.StartTransaction();
            // "set local" lasts until the current transaction ends, so it must follow
            // StartTransaction and leaves no timeout behind on the connection.
            autorizada.execute("set local lock_timeout = '10s'");
            ExecutaProcedimentoOrdemCompra(autorizada, movimento, id);
            if (Acoes.EnviaWebhook) Acoes.EnviaWebhook(chaveTexto(id), aprova ? "I" : "D");
            autorizada.Commit();
        } catch (...) {
            try {
                // The test covers a StartTransaction that failed, and the inner catch keeps a
                // rollback error, on a broken connection for example, from replacing the first
                // one.
                if (autorizada.InTransaction()) autorizada.Rollback();
            } catch (...) {
            }
            restaura();
            throw;
        }
        // The commit above has to come first, because the order's connection cannot see another
        // connection's uncommitted move. A failure from here on reloads the row and is reported,
        // but the approval stays committed.
        try {
            AtualizaSituacaoOrdemCompra(M_Table, Acoes.AtualizandoSituacao);
        } catch (...) {
            restaura();
            throw;
        }
        return true;
    }

    // A transaction already open on this connection is joined, and the commit or rollback below
    // then ends it as a whole, with whatever the caller had done in it.
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
        ExecutaProcedimentoOrdemCompra(banco, movimento, id);
        // The write-back can come before the webhook here because both use the transaction that
        // made the move; if the webhook raises, the rollback takes back the two together.
        AtualizaSituacaoOrdemCompra(M_Table, Acoes.AtualizandoSituacao);
        if (Acoes.EnviaWebhook) Acoes.EnviaWebhook(chaveTexto(id), aprova ? "I" : "D");
        if (banco.InTransaction()) banco.Commit();
    } catch (...) {
        if (banco.InTransaction()) banco.Rollback();
        restaura();
        throw;
    }
    return true;
}

} // namespace orbek
