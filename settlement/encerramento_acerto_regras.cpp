/*
 * Decides whether a settlement may be closed, released or deleted with its purchase order, and
 * carries these moves out. A close or a release is committed first and posted to the webhook in a
 * second transaction; a failed post undoes the move or, if that fails too, warns that it stands
 * unsent. The close runs on the program's own connection, the release on that of the user who
 * authorised it. The refusal checks return a text, empty when nothing stands in the way. Deletion
 * checks twice, the second time under row locks.
 */
#include "settlement/encerramento_acerto_regras.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_integracao.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "purchasing/u_ordem_compra_webhook.h"
#include "settlement/consulta_acerto.h"
#include "settlement/u_acerto_pecuarista.h"

#include <QString>

#include <libpq-fe.h>

#include <cmath>
#include <memory>

namespace orbek {

namespace {

// The connection of the close, the resend and the deletion. The release makes its move on the
// authorising user's connection instead.
db::Database& bancoAcerto() { return db::databaseByAlias(db::kDataBaseAlias); }

std::string textoChave(double v) { return QString::number(static_cast<qlonglong>(std::llround(v))).toStdString(); }

std::string moeda(double v) { return report::formatFloat(v, QStringLiteral(",0.00")).toStdString(); }

// A number as the notes list shows it: whole numbers without decimals.
std::string numeroNota(const db::Value& v) {
    // A null or empty number gives an empty text, not "0".
    if (v.isNullOrEmpty()) return {};
    const double d = v.toDouble();
    // 1234.0 equals its floor and goes out as "1234"; 12.5 does not and keeps its decimals.
    if (d == std::floor(d)) return textoChave(d);
    return report::floatToText(d).toStdString();
}

// For use inside catch handlers: an exception leaving here would replace the one being handled.
// Does nothing when no transaction is open, so it may also follow a failed StartTransaction.
void rollbackSilencioso(db::Database& b) {
    try {
        if (b.InTransaction()) b.Rollback();
    } catch (...) {
        // The original failure is the one to report.
    }
}

} // namespace

// ---- Cash authority ----

std::vector<LinhaAlcadaCaixa> LinhasAlcadaCaixa(double CodigoEmpresa, double IdAcerto) {
    // One entry per row, in the order the database gives them; RecusaAlcadaCaixa reports the first
    // that fails, so that order decides which instalment the user sees.
    db::Query q;
    // The database's rule, the one the close itself checks.
    AbreConsultaAcerto(q,
                       "select * from pkg_acerto.linhas_alcada_caixa(:ID_ACERTO::double precision,"
                       " :CODIGO_EMPRESA::double precision)",
                       {{"ID_ACERTO", db::Value(IdAcerto)}, {"CODIGO_EMPRESA", db::Value(CodigoEmpresa)}});
    std::vector<LinhaAlcadaCaixa> out;
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaAlcadaCaixa l;
        l.IdAcertoFormaPagamento = q.FieldByName("ID_ACERTO_FORMA_PAGAMENTO").asFloat();
        l.Valor = q.FieldByName("VALOR").asFloat();
        l.ValorDevolucaoRateio = q.FieldByName("VALOR_DEVOLUCAO_RATEIO").asFloat();
        l.ValorAbatimentoTitulo = q.FieldByName("VALOR_ABATIMENTO_TITULO").asFloat();
        l.ValorTotal = q.FieldByName("VALOR_TOTAL").asFloat();
        l.CaixaDisponivel = q.FieldByName("CAIXA_DISPONIVEL").asFloat();
        l.Data = q.FieldByName("DATA").asDateTime();
        l.CodigoEmpresa = q.FieldByName("CODIGO_EMPRESA").asFloat();
        out.push_back(l);
    }
    return out;
}

std::string RecusaAlcadaCaixa(const std::vector<LinhaAlcadaCaixa>& Linhas) {
    for (const LinhaAlcadaCaixa& l : Linhas) {
        // An instalment equal to the available cash passes: 50,000.00 against 50,000.00 goes on,
        // 50,000.01 is refused. The test uses ValorTotal, not Valor, and the message shows the
        // same figure.
        if (!(l.CaixaDisponivel < l.ValorTotal)) continue;
        return "Não foi possível encerrar o Acerto porque o Valor da Parcela com vencimento para " +
               l.Data.date().toString() + " excedeu o Caixa Disponível para esta data na empresa " +
               textoChave(l.CodigoEmpresa) + "!\nValor Parcela: " + moeda(l.ValorTotal) +
               ", Caixa Disponível: " + moeda(l.CaixaDisponivel);
    }
    // An empty text means that no instalment exceeds its cash, which also covers a settlement
    // without rows.
    return {};
}

// ---- Webhook ----

void EnviaWebhookAcerto(const std::string& IdAcerto, const std::string& Operacao) {
    // With the integration switched off this returns normally, so the caller takes the move as
    // sent and does not undo it.
    if (!RecursoIntegracaoAtivo(kApiWebhooks, kRecursoAcertoPecuarista)) return;
    try {
        TAcertoPecuarista webhook;
        const std::string resultado = webhook.Post_AcertoPecuarista(IdAcerto, Operacao, "N");
        // An answer other than "OK" counts as a failure just like an exception. Thrown inside the
        // try, it gets the same prefix and leaves as EWebhookAcerto, the type desfazOuAvisa and
        // ReenviaMovimentoAcerto recognise.
        if (resultado != "OK") throw std::runtime_error(resultado);
    } catch (const std::exception& e) {
        throw EWebhookAcerto(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
    }
}

// ---- Posting a committed move ----

namespace {

// Posts the settlement's not-sent move on Conexao: the mark is taken out, the post made and the
// transaction committed only when the post succeeded, so a failed post, a lost connection or a
// killed session leave the mark. False when there was nothing to send.
bool enviaMovimento(db::Database& Conexao, double IdAcerto, const char* Enviar, const EnvioWebhookAcerto& Envia) {
    try {
        Conexao.StartTransaction();
        // "set local" ends with this transaction, so the connection's usual lock wait comes back
        // after the commit or the rollback. Without the limit, a session would wait for as long as
        // another one's post takes.
        Conexao.execute("set local lock_timeout = '10s'");
        db::Result r = Conexao.execute(std::string("select ") + Enviar + "($1)", {db::Value(IdAcerto)});
        // A null means that no move is waiting and becomes an empty text: nothing is posted, the
        // transaction is still committed and the result is false.
        const std::string movimento = PQgetisnull(r.get(), 0, 0) ? "" : PQgetvalue(r.get(), 0, 0);
        // A close ("E") is posted as operation "I", any other move as "D". The post happens before
        // the commit, so an exception from Envia goes to the handlers below and the rollback puts
        // the mark back. An empty Envia posts nothing, but the mark is still taken out and the
        // result is true.
        if (!movimento.empty() && Envia) Envia(textoChave(IdAcerto), movimento == "E" ? "I" : "D");
        Conexao.Commit();
        return !movimento.empty();
    } catch (const db::DatabaseError& e) {
        rollbackSilencioso(Conexao);
        // 55P03 is PostgreSQL's "lock not available", raised here when the 10 seconds run out. It
        // becomes a warning to wait and try again; other database errors go on unchanged.
        if (e.sqlState() == "55P03")
            throw Refusal("O Acerto " + textoChave(IdAcerto) +
                              " está sendo enviado ao WebHooks em outra sessão. Aguarde e tente de novo.",
                          Refusal::Kind::Warning);
        throw;
    } catch (...) {
        rollbackSilencioso(Conexao);
        throw;
    }
}

// After a failed post of the move just made on Conexao: the move is undone in a transaction of its
// own and the failure raised; when it cannot be undone (the connection is gone) the failure is
// raised saying that the move stands without having been sent.
[[noreturn]] void desfazOuAvisa(db::Database& Conexao, double IdAcerto, const char* Desfazer, const char* Movimento) {
    // Call this only from inside a catch handler, since the failure is taken from the exception
    // being handled. It is stored before the undo starts, because a second exception there would
    // become the current one.
    const std::exception_ptr falha = std::current_exception();
    try {
        // enviaMovimento has already rolled its own transaction back, so the undo can start a new
        // one on the same connection.
        Conexao.StartTransaction();
        Conexao.execute(std::string("select ") + Desfazer + "($1)", {db::Value(IdAcerto)});
        Conexao.Commit();
    } catch (...) {
        rollbackSilencioso(Conexao);
        std::string motivo;
        try {
            // Rethrown only to read its text. An EWebhookAcerto from the sending routine already
            // carries the communication prefix; other exceptions get it here, so it does not
            // appear twice.
            std::rethrow_exception(falha);
        } catch (const EWebhookAcerto& e) {
            motivo = e.what();
        } catch (const std::exception& e) {
            motivo = std::string("Erro ao comunicar com o WebHooks \r") + e.what();
        }
        // Raised instead of the stored failure because the user must learn that the move is still
        // in the database and has to be sent again.
        throw EWebhookAcerto(motivo + "\r" + AvisoNaoEnviado(Movimento, IdAcerto));
    }
    // The undo worked, so the first failure goes on with its own type: a lock refusal remains a
    // warning and a webhook error remains EWebhookAcerto.
    std::rethrow_exception(falha);
}

} // namespace

std::string AvisoNaoEnviado(const std::string& Movimento, double IdAcerto) {
    // Only "L" selects the release wording; any other code reads as a close. The two texts differ
    // in more than the noun because the Portuguese participles agree with it in gender.
    const bool liberacao = Movimento == "L";
    return std::string(liberacao ? "A liberação" : "O encerramento") + " do Acerto " + textoChave(IdAcerto) +
           (liberacao ? " está gravada mas não foi enviada" : " está gravado mas não foi enviado") +
           " ao WebHooks: use \"Reenviar\" na tela do Acerto.";
}

std::string MovimentoNaoEnviadoAcerto(double IdAcerto) {
    // Gives the code of the waiting move, or an empty text when the database answers null. It
    // opens no transaction and posts nothing; ReenviaMovimentoAcerto does the sending.
    db::Result r = bancoAcerto().execute("select pkg_acerto.movimento_nao_enviado($1)", {db::Value(IdAcerto)});
    return PQgetisnull(r.get(), 0, 0) ? "" : PQgetvalue(r.get(), 0, 0);
}

bool ReenviaMovimentoAcerto(double IdAcerto, const EnvioWebhookAcerto& Envia) {
    try {
        // The same sending step serves closes and releases, since the move's code comes from the
        // database and not from the caller. Unlike after a fresh close or release, a failure here
        // undoes nothing: the move stands, its mark stays and the user can try again. False means
        // there was nothing to send.
        return enviaMovimento(bancoAcerto(), IdAcerto, kLiberacaoAcerto.Enviar, Envia);
    } catch (const EWebhookAcerto&) {
        // Caught ahead of the general handler so that it does not receive the communication prefix
        // a second time.
        throw;
    } catch (const Refusal&) {
        // The "being sent in another session" warning must reach the screen as a refusal and not
        // be turned into a communication error.
        throw;
    } catch (const std::exception& e) {
        throw EWebhookAcerto(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
    }
}

// ---- Closing ----

bool EncerraAcerto(double IdAcerto, const EnvioWebhookAcerto& Envia) {
    db::Database& b = bancoAcerto();
    bool encerrou = false;
    // The close is committed first: the console never hears of a close the database lacks.
    try {
        // A transaction already open is joined and then committed below, together with whatever
        // the caller did in it. Do not call this from within work that must still be able to roll
        // back.
        if (!b.InTransaction()) b.StartTransaction();
        db::Result r = b.execute("select pkg_acerto.encerrar_acerto($1)", {db::Value(IdAcerto)});
        // PostgreSQL writes a true boolean as "t"; any other answer means that the close did not
        // take place, and the function returns false without posting.
        encerrou = std::string(PQgetvalue(r.get(), 0, 0)) == "t";
        b.Commit();
    } catch (...) {
        rollbackSilencioso(b);
        throw;
    }
    if (!encerrou) return false;
    try {
        // Runs after the commit above, in a transaction of its own. If the program dies between
        // the two, the close stands with its mark and can be sent with ReenviaMovimentoAcerto.
        enviaMovimento(b, IdAcerto, kLiberacaoAcerto.Enviar, Envia);
    } catch (...) {
        // Does not return: it raises the failure whether or not the close could be undone, so true
        // is reached only after the sending step has succeeded.
        desfazOuAvisa(b, IdAcerto, kLiberacaoAcerto.Desfazer, "E");
    }
    return true;
}

void CalculaTFSAAcerto(double CodigoEmpresa, double SequencialNotaEntrada, double UtilizaTFSA) {
    // Only a setting of exactly 1 turns the calculation on, and a settlement without an entry note
    // (0) has nothing to calculate on.
    if (UtilizaTFSA != 1 || SequencialNotaEntrada == 0) return;
    const double desconto = NumeroConsultaAcerto(
        "select nvl(desconto_tfsa, 0) from orbek_mat.nota_entrada where sequencial_nota_entrada = :NOTA::double precision",
        {{"NOTA", db::Value(SequencialNotaEntrada)}});
    // A discount already on the note is kept: 35.50 returns here, while 0 or null goes on to the
    // calculation. Repeating the call therefore does not recalculate a value already there.
    if (desconto != 0) return;
    db::EmTransacao(bancoAcerto(), "calcula_tfsa_encerramento", [&] {
        bancoAcerto().execute("call pkg_acerto.calcular_tfsa($1, $2)",
                              {db::Value(SequencialNotaEntrada), db::Value(CodigoEmpresa)});
    });
}

// ---- Authorised release ----

const MovimentosLiberacao kLiberacaoAcerto = {"pkg_acerto.liberar_acerto", "pkg_acerto.desfaz_movimento_acerto",
                                              "pkg_acerto.envia_movimento_acerto"};

bool LiberaAcertoAutorizado(double IdAcerto, const AcoesLiberacao& Acoes, const MovimentosLiberacao& Movimentos) {
    // No login routine, or a login that gives no connection, counts as the user giving up: false,
    // with no message.
    if (!Acoes.Login) return false;
    LoginAutorizado login = Acoes.Login();
    if (!login.conexao) return false;
    db::Database& autorizada = *login.conexao;
    // Closes the authorising user's connection on every way out: refusal, declined question,
    // exception or success. It is declared after login, so it is destroyed first, while the
    // connection it refers to still exists. An open transaction is rolled back before closing, and
    // nothing may leave the destructor, which can run while another exception is on its way.
    struct Fecha {
        db::Database& d;
        ~Fecha() {
            try {
                if (d.InTransaction()) d.Rollback();
                if (d.Connected()) d.Close();
            } catch (...) {
            }
        }
    } fecha{autorizada};

    // The right of the user who authenticated, by the exact user name the database knows.
    db::Result direito = autorizada.execute(
        "select count(*) from orbek_rh.funcionario where username = upper(session_user) and liberar_acerto = 1");
    // The right is checked before the question, so a user without it is refused without being
    // asked to confirm.
    if (std::string(PQgetvalue(direito.get(), 0, 0)) == "0") throw Refusal(kMsgSemPermissaoLiberar, Refusal::Kind::Warning);
    // A missing Confirma routine counts as "no": the release needs an explicit yes.
    if (!Acoes.Confirma || !Acoes.Confirma(kPerguntaLiberarAcerto)) return false;

    const db::Value id(IdAcerto);
    bool liberou = false;
    try {
        autorizada.StartTransaction();
        autorizada.execute("set local lock_timeout = '10s'");
        // Declared inside the try block, after the transaction starts, so it lives until the
        // commit is done. Its Pid goes to the release function, which therefore runs while this
        // object still exists.
        const ProvaSessaoTela sessao(autorizada);
        // The function names in Movimentos are joined into the SQL text and not bound, so they
        // must be constants of the program such as kLiberacaoAcerto.
        db::Result r = autorizada.execute(std::string("select ") + Movimentos.Liberar + "($1, $2::integer)",
                                          {id, db::Value(sessao.Pid())});
        liberou = std::string(PQgetvalue(r.get(), 0, 0)) == "t";
        autorizada.Commit();
    } catch (const db::DatabaseError& e) {
        rollbackSilencioso(autorizada);
        // 42501 is PostgreSQL's "insufficient privilege". The database can thus still refuse after
        // the count above passed, and the user sees the same message in both cases.
        if (e.sqlState() == "42501") throw Refusal(kMsgSemPermissaoLiberar, Refusal::Kind::Warning);
        throw;
    } catch (...) {
        rollbackSilencioso(autorizada);
        throw;
    }
    if (!liberou) return false;
    try {
        // The post uses the authorising user's connection, so it has to finish before this
        // function returns and fecha closes it. The same connection serves the undo if the post
        // fails.
        enviaMovimento(autorizada, IdAcerto, Movimentos.Enviar, Acoes.EnviaWebhook);
    } catch (...) {
        desfazOuAvisa(autorizada, IdAcerto, Movimentos.Desfazer, "L");
    }
    return true;
}

// ---- Notes that forbid a release ----

std::vector<NotaLiberacao> NotasLiberacaoAcerto(double IdAcerto) {
    // The first half takes the settlement's entry notes, the second its return note, and that only
    // when acerto_pessoa_juridica is 1. The inner joins leave out notes without a row in
    // nota_fiscal. The situation is not filtered here; RecusaNotasAutorizadas judges it.
    db::Query q;
    AbreConsultaAcerto(
        q,
        "select nf.numero_documento, nf.especie, nf.serie, nf.situacao\n"
        "  from orbek_pec.acerto_nota_fiscal anf\n"
        "  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada\n"
        "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal\n"
        " where anf.id_acerto = :ID_ACERTO::double precision\n"
        "union all\n"
        "select nf.numero_documento, nf.especie, nf.serie, nf.situacao\n"
        "  from orbek_pec.acerto a\n"
        "  join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = a.seq_nota_saida_devolucao\n"
        "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal\n"
        " where a.id_acerto = :ID_ACERTO::double precision and nvl(a.acerto_pessoa_juridica, 0) = 1",
        {{"ID_ACERTO", db::Value(IdAcerto)}});
    std::vector<NotaLiberacao> out;
    for (q.First(); !q.Eof(); q.Next())
        out.push_back({numeroNota(q.FieldByName("NUMERO_DOCUMENTO").value()), q.FieldByName("ESPECIE").asString(),
                       q.FieldByName("SERIE").asString(), q.FieldByName("SITUACAO").asString()});
    return out;
}

std::string RecusaNotasAutorizadas(const std::vector<NotaLiberacao>& Notas, bool ComLista) {
    // True when at least one note has the situation. An empty list matches nothing, so the whole
    // check then returns an empty text.
    const auto tem = [&](const char* s) {
        for (const NotaLiberacao& n : Notas)
            if (n.Situacao == s) return true;
        return false;
    };
    std::string m;
    // One message only, in the order authorised, denied, cancelled. With one note in "C" and
    // another in "A" the user is told about the authorised ones.
    if (tem("A"))
        m = "Atenção! Operação não permitida. Para Liberar o Acerto, cancele as Notas Fiscais, pois as mesmas estão "
            "Autorizadas!";
    else if (tem("G"))
        m = "Atenção! Operação não permitida. Existem notas denegadas!";
    else if (tem("C"))
        m = "Atenção! Operação não permitida. Existem notas canceladas!";
    else
        return {};
    m += "\n\n";
    // The list, when asked for, names all the notes received and not only those in the situation
    // that caused the refusal.
    if (!ComLista) return m;
    for (const NotaLiberacao& n : Notas)
        m += "Numero Documento: " + n.Numero + " Espécie: " + n.Especie + " Série: " + n.Serie + "\n";
    return m;
}

// ---- Document checks ----

AdiantamentosOrdem ValidacaoAdiantamentosOrdem(double IdOrdemCompra) {
    // VALOR is what remains of the order's advances after the temporary and the applied discounts:
    // 10,000 advanced, 2,000 temporary and 5,000 applied leave 3,000. VALOR_UTILIZADO counts only
    // what is applied on the notes of the order's settlements, here 5,000, without entries under
    // the company's empenho_funrural; with none configured, -1 stands in so that a null does not
    // drop every row. Applied rows match an advance by its id when they have one, otherwise by its
    // payable title.
    db::Query q;
    AbreConsultaAcerto(
        q,
        "select sum(a.valor\n"
        "         - nvl((select sum(t.valor) from orbek_pec.temp_adiantamento_nota_entrada t\n"
        "                 where nvl(t.codigo_empenho, 0) = nvl(a.codigo_empenho, 0)\n"
        "                   and t.id_ordem_compra_gado = a.id_ordem_compra_gado\n"
        "                   and t.id_adiantamento_compra_gado = nvl(a.sequencial_titulo_pagar, a.id_adiantamento_compra_gado)), 0)\n"
        "         - nvl((select sum(n.valor) from orbek_pec.adiantamento_nota_entrada n\n"
        "                 where n.sequencial_nota_entrada in (select anf.sequencial_nota_entrada\n"
        "                                                       from orbek_pec.acerto_nota_fiscal anf)\n"
        "                   and nvl(n.codigo_empenho, 0) = nvl(a.codigo_empenho, 0)\n"
        "                   and nvl(n.id_adiantamento_compra_gado, n.sequencial_titulo_pagar)\n"
        "                       = case when n.id_adiantamento_compra_gado is not null then a.id_adiantamento_compra_gado\n"
        "                              else a.sequencial_titulo_pagar end), 0)) as valor,\n"
        "       (select nvl(sum(n.valor), 0) from orbek_pec.adiantamento_nota_entrada n\n"
        "         where n.sequencial_nota_entrada in (select anf.sequencial_nota_entrada\n"
        "                                               from orbek_pec.acerto_nota_fiscal anf\n"
        "                                               join orbek_pec.acerto ac on ac.id_acerto = anf.id_acerto\n"
        "                                              where ac.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision)\n"
        "           and nvl(n.codigo_empenho, 0) <> nvl((select p.empenho_funrural from orbek_pec.parametros p\n"
        "                                                  join orbek_pec.ordem_compra_gado o on o.codigo_empresa = p.codigo_empresa\n"
        "                                                 where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision), -1)\n"
        "       ) as valor_utilizado\n"
        "  from orbek_pec.adiantamento_compra_gado a\n"
        " where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision",
        {{"ID_ORDEM_COMPRA_GADO", db::Value(IdOrdemCompra)}});
    AdiantamentosOrdem r;
    r.Linha = !q.IsEmpty();
    if (r.Linha) {
        r.Valor = q.FieldByName("VALOR").asFloat();
        r.ValorUtilizado = q.FieldByName("VALOR_UTILIZADO").asFloat();
    }
    return r;
}

double ObrigatorioDescAdiantamento(double CodigoEmpresa) {
    // A company without a row in parametros gives 0, which AdiantamentosBloqueiamDocumentos reads
    // as "not required".
    return NumeroConsultaAcerto("select nvl(obrigatorio_desc_adiantamento, 0) from orbek_pec.parametros"
                                " where codigo_empresa = :EMPRESA::double precision",
                                {{"EMPRESA", db::Value(CodigoEmpresa)}});
}

bool AdiantamentosBloqueiamDocumentos(const AdiantamentosOrdem& A, double ObrigatorioDescAdiantamento,
                                      double ValorLiquido) {
    // Nothing blocks unless the company's setting is exactly 1, whatever the amounts are.
    if (!A.Linha || ObrigatorioDescAdiantamento != 1) return false;
    // Rounded to cents before comparing, so that remains of floating-point sums do not count as
    // money: 0.004 becomes 0.
    const double v = Arredonda(A.Valor, 2), u = Arredonda(A.ValorUtilizado, 2);
    // As the plant wrote it: any advance money left undiscounted blocks (V > 0 alone suffices).
    return (u < v || v > 0) && Arredonda(ValorLiquido, 2) > 0;
}

void ValidaAcertoOrdem(double IdOrdemCompra) {
    // No result is read, so an objection from the procedure can reach the caller only as an
    // exception.
    bancoAcerto().execute("call pkg_acerto.valida_acerto($1)", {db::Value(IdOrdemCompra)});
}

double ValorSugeridoNFComplemento(double IdAcerto) {
    // Compares the notes, without the cancelled and denied ones, with the settlement's gross value
    // plus its returns, plus the Funrural when destaca_funrural_nota is 2. Notes of 9,800 against
    // a gross of 10,000 give a difference of -200 and a suggestion of 200.00.
    db::Query q;
    AbreConsultaAcerto(
        q,
        "select count(*) as notas,\n"
        "       nvl(sum(anf.valor), 0)\n"
        "       - (select nvl(a.valor_bruto, 0)\n"
        "               + nvl(pkg_acerto.valor_devolucao_acerto(a.id_acerto), 0)\n"
        "               + case when nvl((select p.destaca_funrural_nota from orbek_pec.parametros p\n"
        "                                 where p.codigo_empresa = o.codigo_empresa), 0) = 2\n"
        "                      then nvl(a.valor_funrural, 0) else 0 end\n"
        "            from orbek_pec.acerto a\n"
        "            join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado\n"
        "           where a.id_acerto = :ID_ACERTO::double precision) as diferenca\n"
        "  from orbek_pec.acerto_nota_fiscal anf\n"
        "  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada\n"
        "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal\n"
        " where anf.id_acerto = :ID_ACERTO::double precision and nvl(nf.situacao, ' ') not in ('C', 'G')",
        {{"ID_ACERTO", db::Value(IdAcerto)}});
    // Without a valid note the difference would be the whole value of the settlement, so 0 is
    // returned instead of suggesting it.
    if (q.IsEmpty() || q.FieldByName("NOTAS").asFloat() == 0) return 0;
    // The sign is dropped: the suggestion does not tell whether the notes are above or below the
    // settlement.
    return Arredonda(std::fabs(q.FieldByName("DIFERENCA").asFloat()), 2);
}

std::vector<std::pair<double, bool>> AcertosPessoaJuridicaOrdem(double IdOrdemCompra) {
    // Pairs each settlement's id with whether acerto_pessoa_juridica is 1; a null flag counts as
    // false.
    db::Query q;
    AbreConsultaAcerto(q,
                       "select id_acerto, nvl(acerto_pessoa_juridica, 0) as acerto_pessoa_juridica from orbek_pec.acerto"
                       " where id_ordem_compra_gado = :ORDEM::double precision order by id_acerto",
                       {{"ORDEM", db::Value(IdOrdemCompra)}});
    std::vector<std::pair<double, bool>> out;
    for (q.First(); !q.Eof(); q.Next())
        out.emplace_back(q.FieldByName("ID_ACERTO").asFloat(), q.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1);
    return out;
}

// ---- Sending ----

bool AcertoPossuiLote(double IdAcerto) {
    return NumeroConsultaAcerto("select count(*) from orbek_pec.acerto_lote where id_acerto = :ID::double precision",
                                {{"ID", db::Value(IdAcerto)}}) > 0;
}

bool AcertoPossuiDevolucao(double IdAcerto) {
    return NumeroConsultaAcerto("select count(*) from orbek_pec.acerto_devolucao where id_acerto = :ID::double precision",
                                {{"ID", db::Value(IdAcerto)}}) > 0;
}

std::vector<db::Value> NotasEletronicasAcerto(double IdAcerto) {
    // Entry notes without an electronic note are filtered out in the statement, so the values
    // returned are never null.
    db::Query q;
    AbreConsultaAcerto(q,
                       "select ne.id_nota_fiscal from orbek_pec.acerto_nota_fiscal anf"
                       "  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada"
                       " where anf.id_acerto = :ID::double precision and ne.id_nota_fiscal is not null"
                       " order by ne.id_nota_fiscal",
                       {{"ID", db::Value(IdAcerto)}});
    std::vector<db::Value> out;
    for (q.First(); !q.Eof(); q.Next()) out.emplace_back(q.FieldByName("ID_NOTA_FISCAL").asFloat());
    return out;
}

// ---- Leaving the record ----

AdiantamentoPendente AdiantamentoPendenteOrdem(double IdOrdemCompra) {
    AdiantamentoPendente r;
    // The two totals are returned apart, for the caller to compare. Unlike in
    // ValidacaoAdiantamentosOrdem, temporary discounts are not taken into account and applied
    // entries under empenho_funrural are included.
    r.Adiantamentos = NumeroConsultaAcerto(
        "select nvl(sum(valor), 0) from orbek_pec.adiantamento_compra_gado where id_ordem_compra_gado = :ORDEM::double precision",
        {{"ORDEM", db::Value(IdOrdemCompra)}});
    r.Aplicados = NumeroConsultaAcerto(
        "select nvl(sum(n.valor), 0) from orbek_pec.adiantamento_nota_entrada n"
        " where n.sequencial_nota_entrada in (select anf.sequencial_nota_entrada from orbek_pec.acerto_nota_fiscal anf"
        "                                       join orbek_pec.acerto a on a.id_acerto = anf.id_acerto"
        "                                      where a.id_ordem_compra_gado = :ORDEM::double precision)",
        {{"ORDEM", db::Value(IdOrdemCompra)}});
    return r;
}

namespace {

// Why the order's settlements may not be deleted (naming them), or empty; with the number of
// settlements. Locks them when Trava.
std::string impedimentoExclusao(double IdOrdemCompra, bool Trava, int& Quantidade) {
    // "for update of a" locks only the settlement rows, not the titles or notes counted in the
    // subqueries. The locks last until the transaction ends, so Trava makes sense only inside one,
    // as in ExcluiAcertosOrdem.
    db::Query q;
    const std::string sql =
        "select a.id_acerto, nvl(a.encerrado, 0) as encerrado,\n"
        "       (select count(*) from orbek_fin.titulo_pagar t\n"
        "         where t.sequencial_nota_entrada = a.sequencial_nota_entrada and t.data_baixa is not null) as baixados,\n"
        "       (select count(*) from orbek_mat.nota_entrada ne\n"
        "          join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal\n"
        "         where ne.sequencial_nota_entrada = a.sequencial_nota_entrada and nf.situacao = 'A') as autorizadas\n"
        "  from orbek_pec.acerto a\n"
        " where a.id_ordem_compra_gado = :ORDEM::double precision\n"
        " order by a.id_acerto" +
        std::string(Trava ? "\n for update of a" : "");
    AbreConsultaAcerto(q, sql.c_str(), {{"ORDEM", db::Value(IdOrdemCompra)}});
    // Set before the impediments are judged, so the caller gets the count even when the result is
    // a refusal.
    Quantidade = q.RecordCount();
    std::string encerrados, baixados, autorizadas;
    // Puts the comma only between ids: "12", then "12, 15".
    const auto junta = [](std::string& lista, const std::string& id) { lista += (lista.empty() ? "" : ", ") + id; };
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string id = textoChave(q.FieldByName("ID_ACERTO").asFloat());
        // The three tests are independent, so a settlement that is both closed and paid appears in
        // both lists and the user sees every reason at once.
        if (q.FieldByName("ENCERRADO").asFloat() == 1) junta(encerrados, id);
        if (q.FieldByName("BAIXADOS").asFloat() > 0) junta(baixados, id);
        if (q.FieldByName("AUTORIZADAS").asFloat() > 0) junta(autorizadas, id);
    }
    std::string m;
    if (!encerrados.empty()) m += "Acerto(s) encerrado(s): " + encerrados + "\n";
    if (!baixados.empty()) m += "Acerto(s) com título a pagar baixado: " + baixados + "\n";
    if (!autorizadas.empty()) m += "Acerto(s) com Nota Fiscal Eletrônica autorizada: " + autorizadas + "\n";
    if (m.empty()) return {};
    return "Atenção! Os Acertos desta Ordem de Compra não podem ser cancelados.\n\n" + m;
}

} // namespace

int ExcluiAcertosOrdem(double IdOrdemCompra, const std::function<bool(const std::string& Pergunta)>& Confirma) {
    int quantidade = 0;
    // This first check takes no locks, so that no rows stay locked while the user reads the
    // question.
    if (std::string recusa = impedimentoExclusao(IdOrdemCompra, false, quantidade); !recusa.empty())
        throw Refusal(recusa, Refusal::Kind::Warning, "Atenção");
    // An order without settlements returns before the question; a declined question also gives 0,
    // so the caller cannot tell the two apart.
    if (quantidade == 0) return 0;
    if (!Confirma || !Confirma("Serão excluídos " + std::to_string(quantidade) +
                               " Acerto(s) desta Ordem de Compra com suas Notas de Entrada. Confirma a exclusão?"))
        return 0;
    db::Database& b = bancoAcerto();
    db::EmTransacao(b, "exclui_acertos_ordem", [&] {
        // Checked again under the rows' locks: a close or a payment meanwhile stops it all.
        int travados = 0;
        // A refusal thrown here leaves the transaction before the first delete has run.
        if (std::string recusa = impedimentoExclusao(IdOrdemCompra, true, travados); !recusa.empty())
            throw Refusal(recusa, Refusal::Kind::Warning, "Atenção");
        // The number returned is that of the rows locked now, which may differ from the one in the
        // question if settlements came or went meanwhile.
        quantidade = travados;
        const db::Value ordem(IdOrdemCompra);
        // The order matters: the statements find their rows through orbek_pec.acerto, so the
        // settlements must be deleted last. Payable titles are not deleted, only detached from the
        // notes, including those of the order's advances. The last statement takes the note keys
        // from "returning", because once the settlements are gone nothing else here would tell
        // which notes were theirs.
        const char* const comandos[] = {
            "delete from orbek_pec.acerto_lote where id_acerto in (select id_acerto from orbek_pec.acerto"
            " where id_ordem_compra_gado = $1)",
            "delete from orbek_pec.acerto_forma_pagamento where id_acerto in (select id_acerto from orbek_pec.acerto"
            " where id_ordem_compra_gado = $1)",
            "delete from orbek_pec.adiantamento_nota_entrada where sequencial_nota_entrada in"
            " (select sequencial_nota_entrada from orbek_pec.acerto where id_ordem_compra_gado = $1)",
            "delete from orbek_pec.item_especie_nota where sequencial_nota_entrada in"
            " (select sequencial_nota_entrada from orbek_pec.acerto where id_ordem_compra_gado = $1)",
            "update orbek_fin.titulo_pagar set sequencial_nota_entrada = null where sequencial_nota_entrada in"
            " (select sequencial_nota_entrada from orbek_pec.acerto where id_ordem_compra_gado = $1)"
            " or sequencial_titulo_pagar in (select g.sequencial_titulo_pagar from orbek_pec.adiantamento_compra_gado g"
            " where g.id_ordem_compra_gado = $1)",
            "delete from orbek_mat.vencimentos_nota where sequencial_nota_entrada in"
            " (select sequencial_nota_entrada from orbek_pec.acerto where id_ordem_compra_gado = $1)",
            "delete from orbek_pec.acerto_nota_fiscal where id_acerto in (select id_acerto from orbek_pec.acerto"
            " where id_ordem_compra_gado = $1)",
            "delete from orbek_pec.ocorrencia_acerto where id_acerto in (select id_acerto from orbek_pec.acerto"
            " where id_ordem_compra_gado = $1)",
            "delete from orbek_pec.acerto_devolucao where id_acerto in (select id_acerto from orbek_pec.acerto"
            " where id_ordem_compra_gado = $1)",
            // The notes go with their settlements, once nothing points at them.
            "with removidos as (delete from orbek_pec.acerto where id_ordem_compra_gado = $1"
            " returning sequencial_nota_entrada)"
            " delete from orbek_mat.nota_entrada where sequencial_nota_entrada in"
            " (select sequencial_nota_entrada from removidos)",
        };
        // Each statement takes the order's key as its only parameter, $1; an added statement must
        // do the same. A failure in one raises out of the transaction, so the earlier deletes do
        // not stand alone.
        for (const char* sql : comandos) b.execute(sql, {ordem});
    });
    return quantidade;
}

} // namespace orbek
