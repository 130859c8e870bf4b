/*
 * Keeps one connection per remote site and commits work spread over the local database and its
 * sites as a single two-phase commit. Link names are upper-cased into a registry whose connections
 * are opened on demand. A transaction object either owns the local transaction and commits all
 * sides itself, or works under savepoints in the caller's, whose sites then wait for
 * ConfirmaSitios or DesfazSitios. A row in orbek.transacao_sitio, committed with the local side,
 * records the decision; opening a site uses it to settle transactions left prepared by sessions
 * that are gone.
 */
#include "platform/db/sitios.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sql_params.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

namespace orbek::db {

// Called through etapa at the named steps when set. An exception thrown from it before the local
// commit counts as a failure and undoes the sides; one thrown at DepoisConfirmarLocal goes to the
// caller and leaves the sites prepared.
std::function<void(EtapaDuasFases)> InterrompeDuasFases;

namespace {

struct Sitio {
    std::string conexao;
    std::unique_ptr<Database> banco;
};

// Keyed by the upper-case link. conexaoDe hands out pointers into the entries, which std::map
// keeps valid while others are added.
std::map<std::string, Sitio>& sitios() {
    static std::map<std::string, Sitio> s;
    return s;
}

// Site transactions begun inside a caller's local transaction, waiting for its two-phase commit.
std::map<Database*, std::vector<Database*>>& juntasAoChamador() {
    // The pointers own nothing. Entries are added by the TransacaoSitios constructor and leave
    // through retiraJuntas or FechaSitios.
    static std::map<Database*, std::vector<Database*>> j;
    return j;
}

std::string maiusculas(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Takes 1 to 63 ASCII letters, digits and underscores with no digit first: "LOJA_1" passes,
// "1LOJA" does not. Savepoint names go unquoted into SQL, and link names go into global ids whose
// separators ':', '+' and '@' must not occur in them.
bool identificador(std::string_view s) {
    if (s.empty() || s.size() > 63) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letra && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

std::string linkValido(std::string_view link) {
    if (!identificador(link)) throw DatabaseError("Nome de site inválido: um link de banco de dados é um identificador.");
    return maiusculas(link);
}

// The settings of a link: registered, else the environment's ORBEK_SITE_<LINK>.
const std::string* conexaoDe(const std::string& link) {
    auto& m = sitios();
    auto it = m.find(link);
    if (it == m.end()) {
        // The value found is stored in the registry, so a later change of the variable goes unseen
        // while the entry stays there.
        const char* v = std::getenv(("ORBEK_SITE_" + link).c_str());
        if (!v || !*v) return nullptr;
        it = m.emplace(link, Sitio{v, nullptr}).first;
    }
    return &it->second.conexao;
}

// The reason libpq gave, without the server's address or anything of the settings.
std::string motivoSemConexao(std::string msg, const std::string& conexao) {
    const std::string prefixo = "Não foi possível conectar ao banco de dados: ";
    if (msg.rfind(prefixo, 0) == 0) msg.erase(0, prefixo.size());
    // A text such as 'connection to server at "h", port 5432 failed: FATAL:  no access' ends up as
    // 'no access' after this and the next three steps.
    if (auto p = msg.find("failed: "); p != std::string::npos) msg.erase(0, p + 8);
    if (auto p = msg.find('\n'); p != std::string::npos) msg.erase(p);
    if (msg.rfind("FATAL:", 0) == 0) msg.erase(0, 6);
    while (!msg.empty() && msg.front() == ' ') msg.erase(0, 1);
    // Whatever of the settings might still be quoted in it goes.
    for (size_t i = 0; i < conexao.size();) {
        size_t j = conexao.find_first_of(" \t", i);
        if (j == std::string::npos) j = conexao.size();
        std::string_view par(conexao.data() + i, j - i);
        // Only values of four or more characters are replaced, so each "***" shortens the message
        // and the inner loop must end.
        if (auto eq = par.find('='); eq != std::string_view::npos && par.size() - eq - 1 >= 4) {
            const std::string valor(par.substr(eq + 1));
            for (size_t k; (k = msg.find(valor)) != std::string::npos;) msg.replace(k, valor.size(), "***");
        }
        i = j + 1;
    }
    return msg;
}

// The name becomes part of the prepared ids, and ResolvePendentesSitio finds a site's leftovers
// only under that same name.
std::string nomeDe(Database* d) {
    for (auto& [link, s] : sitios())
        if (s.banco.get() == d) return link;
    return d->DatabaseName().empty() ? std::string("LOCAL") : maiusculas(d->DatabaseName());
}

// PREPARE TRANSACTION and its COMMIT and ROLLBACK forms take no bound parameters, so ids are
// written into the statement with quotes doubled: it's becomes 'it''s'.
std::string literal(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

void etapa(EtapaDuasFases e) {
    if (InterrompeDuasFases) InterrompeDuasFases(e);
}

// The global id of one two-phase commit: the local backend (process id and start time, so a
// live session's work is never taken for a crashed one), a counter and the sites it spans. Each
// side prepares it with its own suffix, so two databases of one cluster can both take part.
std::string novoIdGlobal(Database& local, const std::vector<Database*>& sitiosTx) {
    static unsigned long contador = 0;
    Result r = local.execute("select pg_backend_pid()::text, "
                             "floor(extract(epoch from backend_start) * 1000000)::bigint::text "
                             "from pg_stat_activity where pid = pg_backend_pid()");
    if (PQntuples(r.get()) != 1) throw DatabaseError("Não foi possível identificar a sessão do banco de dados local.");
    // Process 41 with start time 1700, on its third commit and with site LOJA, gives
    // "orbek:41:1700:3:LOCAL+LOJA". ResolvePendentesSitio splits this at the colons, so both must
    // agree on the layout.
    std::string id = std::string("orbek:") + PQgetvalue(r.get(), 0, 0) + ":" + PQgetvalue(r.get(), 0, 1) + ":" +
                     std::to_string(++contador) + ":LOCAL";
    for (Database* s : sitiosTx) id += "+" + nomeDe(s);
    return id;
}

std::string ladoDe(const std::string& id, const std::string& lado) { return id + "@" + lado; }

// For cleanup in catch blocks and destructors, where a second error would hide the first or end
// the program.
void tentaSemErro(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
    }
}

// Each rollback is guarded on its own, so one database that fails does not keep the others from
// being rolled back.
void desfazTudo(Database& local, const std::vector<Database*>& sitiosTx) {
    tentaSemErro([&] {
        if (local.InTransaction()) local.Rollback();
    });
    for (Database* s : sitiosTx)
        tentaSemErro([&] {
            if (s->InTransaction()) s->Rollback();
        });
}

// Both sides prepared under one id, the decision committed with the coordinator row on the local
// side, then the sites committed. Before the decision any failure rolls every side back.
void confirmaDuasFases(Database& local, const std::vector<Database*>& sitiosTx) {
    const std::string id = novoIdGlobal(local, sitiosTx);
    std::string nomes = "LOCAL";
    for (Database* s : sitiosTx) nomes += "+" + nomeDe(s);
    std::vector<Database*> preparados;
    bool localPreparado = false;
    try {
        // Written inside the local transaction, so the row becomes visible only if the local side
        // commits: found later it means commit, absent it means rollback.
        local.execute("insert into orbek.transacao_sitio (gid, sitios) values ($1, $2)", {id, nomes});
        etapa(EtapaDuasFases::AntesPrepararSitios);
        for (Database* s : sitiosTx) {
            s->execute("prepare transaction " + literal(ladoDe(id, nomeDe(s))));
            // Listed only after its prepare succeeded: a prepared transaction has left the session
            // and needs ROLLBACK PREPARED, while the others are undone by desfazTudo.
            preparados.push_back(s);
        }
        etapa(EtapaDuasFases::DepoisPrepararSitios);
        local.execute("prepare transaction " + literal(ladoDe(id, "LOCAL")));
        localPreparado = true;
        etapa(EtapaDuasFases::DepoisPrepararLocal);
        // This commit is the decision. It comes after all the prepares so that no site can still
        // refuse its part once the local work is permanent.
        local.execute("commit prepared " + literal(ladoDe(id, "LOCAL")));
    } catch (...) {
        if (localPreparado)
            tentaSemErro([&] { local.execute("rollback prepared " + literal(ladoDe(id, "LOCAL"))); });
        for (Database* s : preparados)
            tentaSemErro([&] { s->execute("rollback prepared " + literal(ladoDe(id, nomeDe(s)))); });
        desfazTudo(local, sitiosTx);
        throw;
    }
    // Decided: what the sites still hold prepared is committed now, or when next opened.
    etapa(EtapaDuasFases::DepoisConfirmarLocal);
    bool pendente = false;
    for (Database* s : sitiosTx) {
        try {
            s->execute("commit prepared " + literal(ladoDe(id, nomeDe(s))));
        } catch (...) {
            // The local commit can no longer be undone, so the failure is only noted and the
            // caller sees success. The decision row then stays for ResolvePendentesSitio to read.
            pendente = true;
        }
    }
    if (!pendente) tentaSemErro([&] { local.execute("delete from orbek.transacao_sitio where gid = $1", {id}); });
}

void savepoint(Database& d, const std::string& sql) { d.execute(sql); }

} // namespace

void RegistraSitio(std::string_view link, std::string conexao) {
    const std::string nome = linkValido(link);
    auto& s = sitios()[nome];
    // Dropping the open connection makes the next ConexaoSitio connect with the new settings.
    if (s.banco) s.banco->Close();
    s.banco.reset();
    s.conexao = std::move(conexao);
}

void RemoveSitio(std::string_view link) {
    auto& m = sitios();
    auto it = m.find(linkValido(link));
    if (it == m.end()) return;
    if (it->second.banco) it->second.banco->Close();
    m.erase(it);
}

// A malformed name gives false here, while linkValido raises on it.
bool SitioConfigurado(std::string_view link) {
    return identificador(link) && conexaoDe(maiusculas(link)) != nullptr;
}

// The registry owns the returned database. The reference ends when the link is registered again,
// removed or closed, or when a later call finds the connection lost and replaces it.
Database& ConexaoSitio(std::string_view link) {
    const std::string nome = linkValido(link);
    const std::string* conexao = conexaoDe(nome);
    if (!conexao) throw DatabaseError("O site '" + nome + "' não está configurado nesta instalação.");
    Sitio& s = sitios()[nome];
    if (s.banco && s.banco->Connected()) return *s.banco;
    // Connected as a separate object first, so a failed attempt leaves the registry entry as it
    // was.
    auto banco = std::make_unique<Database>();
    try {
        banco->connect(*conexao);
    } catch (const DatabaseError& e) {
        throw DatabaseError("Não foi possível conectar ao site '" + nome + "': " + motivoSemConexao(e.what(), *conexao),
                            "08001");
    }
    // Must be stored before the pending work is resolved: nomeDe finds the link by looking for
    // this object in the registry.
    s.banco = std::move(banco);
    if (Database* local = findDatabase(kDataBaseAlias); local && local->Connected() && !local->InTransaction())
        ResolvePendentesSitio(*local, *s.banco);
    return *s.banco;
}

void FechaSitios() {
    for (auto& [link, s] : sitios())
        if (s.banco) {
            s.banco->Close();
            s.banco.reset();
        }
    // The lists point to the databases just destroyed, so they are emptied with them.
    juntasAoChamador().clear();
}

// SQL without a link runs on the default alias. The query is closed before it changes database,
// and it holds only a pointer, so the site's connection must outlive its use.
void PreparaNoSitio(Query& q, std::string_view sql) {
    SqlSitio p = separaLinkSitio(sql);
    Database& banco = p.link.empty() ? databaseByAlias(kDataBaseAlias) : ConexaoSitio(p.link);
    q.Close();
    q.setDatabase(&banco);
    q.SQL().setText(p.texto);
}

// ---- ModoReplicacao ----

ModoReplicacao::ModoReplicacao(Database& Banco) : banco_(&Banco) {
    // If this call raises, the object was never constructed and its destructor does not run, so
    // nothing is switched off.
    banco_->execute("call pkg_rpl.enable_replication_mode()");
}

ModoReplicacao::~ModoReplicacao() { tentaSemErro([&] { Desliga(); }); }

void ModoReplicacao::Desliga() {
    if (!ligado_) return;
    // Cleared before the call, so the destructor does not try again after an explicit Desliga,
    // even one that raised.
    ligado_ = false;
    // A failed transaction takes no statement; its rollback takes the switch back.
    if (banco_->Connected() && !banco_->InFailedTransaction()) banco_->execute("call pkg_rpl.disable_replication_mode()");
}

// ---- TransacaoSitios ----

TransacaoSitios::TransacaoSitios(Database& Local, std::vector<Database*> Sitios, std::string Ponto)
    : local_(&Local), sitios_(std::move(Sitios)), ponto_(std::move(Ponto)), propria_(!Local.InTransaction()) {
    // The arguments are checked before any transaction or savepoint is begun, so a refusal here
    // leaves nothing to undo.
    if (!identificador(ponto_)) throw DatabaseError("Nome de ponto de salvamento inválido: " + ponto_);
    for (Database* s : sitios_)
        if (s == local_) throw DatabaseError("O banco local não é um site remoto da transação.");
    if (propria_) {
        // A site transaction opened elsewhere would have its earlier work committed or rolled back
        // along with this one, so it is refused.
        for (Database* s : sitios_)
            if (s->InTransaction())
                throw DatabaseError("O site " + nomeDe(s) + " já tem uma transação aberta sem a do banco local.");
        local_->StartTransaction();
        try {
            for (Database* s : sitios_) s->StartTransaction();
        } catch (...) {
            desfazTudo(*local_, sitios_);
            throw;
        }
        return;
    }
    // Inside the caller's transaction, only sites with none open are begun and listed. A second
    // object over the same sites finds them open and adds just its savepoints, so a site is not
    // listed twice.
    auto& juntas = juntasAoChamador()[local_];
    for (Database* s : sitios_) {
        if (!s->InTransaction()) {
            s->StartTransaction();
            juntas.push_back(s);
        }
    }
    savepoint(*local_, "savepoint " + ponto_);
    for (Database* s : sitios_) savepoint(*s, "savepoint " + ponto_);
}

TransacaoSitios::~TransacaoSitios() {
    if (aberta_) tentaSemErro([&] { Desfaz(); });
}

void TransacaoSitios::Confirma() {
    if (!aberta_) return;
    // Cleared first, so the destructor does nothing more; for an owned transaction
    // confirmaDuasFases does its own undoing on failure.
    aberta_ = false;
    if (propria_) {
        confirmaDuasFases(*local_, sitios_);
        return;
    }
    // Releasing the savepoints commits nothing: the work stays in the open transactions until the
    // caller ends them with ConfirmaSitios or DesfazSitios.
    local_->execute("release savepoint " + ponto_);
    for (Database* s : sitios_) s->execute("release savepoint " + ponto_);
}

void TransacaoSitios::Desfaz() {
    if (!aberta_) return;
    aberta_ = false;
    if (propria_) {
        desfazTudo(*local_, sitios_);
        return;
    }
    // Only the work since the savepoint is undone. The transactions stay open, and sites that
    // joined stay on the caller's list.
    tentaSemErro([&] { local_->execute("rollback to savepoint " + ponto_); });
    for (Database* s : sitios_) tentaSemErro([&] { s->execute("rollback to savepoint " + ponto_); });
}

namespace {

// The site transactions that joined the caller's local transaction, taken off the list.
std::vector<Database*> retiraJuntas(Database& Local) {
    auto& j = juntasAoChamador();
    std::vector<Database*> sitiosTx;
    if (auto it = j.find(&Local); it != j.end()) {
        // Taken off before the outcome is known, so a later transaction on the same local database
        // starts with an empty list.
        sitiosTx = std::move(it->second);
        j.erase(it);
    }
    return sitiosTx;
}

} // namespace

void ConfirmaSitios(Database& Local) {
    std::vector<Database*> sitiosTx = retiraJuntas(Local);
    if (!Local.InTransaction()) {
        // With the local transaction gone there is nothing to decide the commit with, so the sites
        // that joined are rolled back before the error is raised.
        desfazTudo(Local, sitiosTx);
        throw DatabaseError("Não há transação aberta no banco local para confirmar com os sites.");
    }
    confirmaDuasFases(Local, sitiosTx);
}

void DesfazSitios(Database& Local) {
    desfazTudo(Local, retiraJuntas(Local));
}

// Settles prepared transactions that dead sessions left on this site and on the local database,
// and returns how many global ids it handled. It gives 0 when either side is in a transaction; the
// work then waits for another call.
int ResolvePendentesSitio(Database& Local, Database& Sitio) {
    // COMMIT and ROLLBACK PREPARED run only outside a transaction block.
    if (Local.InTransaction() || Sitio.InTransaction()) return 0;
    const std::string lado = nomeDe(&Sitio);
    // pg_prepared_xacts lists the whole cluster, and a prepared transaction can be finished only
    // from its own database, hence the filter on it.
    const char* kPendentes = "select gid from pg_prepared_xacts where database = current_database() "
                             "and owner = current_user and gid like 'orbek:%' order by prepared";
    // Ids of the work of sessions that are gone: on the site with its suffix, on the local side
    // with "@LOCAL"; both reduced to the global id.
    std::set<std::string> ids;
    // On site LOJA, "orbek:41:1700:3:LOCAL+LOJA@LOJA" is reduced to the part before "@LOJA". The
    // local side's "@LOCAL" entry reduces to the same id, and the set keeps it once.
    auto coleta = [&](Database& d, const std::string& sufixo) {
        Result r = d.execute(kPendentes);
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            std::string gid = PQgetvalue(r.get(), i, 0);
            if (gid.size() <= sufixo.size() || gid.compare(gid.size() - sufixo.size(), sufixo.size(), sufixo) != 0) continue;
            ids.insert(gid.substr(0, gid.size() - sufixo.size()));
        }
    };
    coleta(Sitio, "@" + lado);
    coleta(Local, "@LOCAL");
    int resolvidos = 0;
    for (const std::string& id : ids) {
        // "orbek:<pid>:<start>:<n>:LOCAL+<sites>": only this site's work, and only that of a
        // session no longer alive.
        const size_t a = id.find(':'), b = id.find(':', a + 1), c = id.find(':', b + 1), d = id.find(':', c + 1);
        if (d == std::string::npos) continue;
        // The added plus signs make the search match whole names: "+LOCAL+LOJA2+" does not contain
        // "+LOJA+".
        const std::string lados = "+" + id.substr(d + 1) + "+";
        if (lados.find("+" + lado + "+") == std::string::npos) continue;
        // The pid is a local backend's, so the local server is asked. The start time is compared
        // too because process ids are reused; a live session may still be between its prepare and
        // its commit.
        Result vivo = Local.execute("select 1 from pg_stat_activity where pid = $1::int and "
                                    "floor(extract(epoch from backend_start) * 1000000)::bigint = $2::bigint",
                                    {id.substr(a + 1, b - a - 1), id.substr(b + 1, c - b - 1)});
        if (PQntuples(vivo.get()) > 0) continue;
        Result decisao = Local.execute("select 1 from orbek.transacao_sitio where gid = $1", {id});
        const bool confirmada = PQntuples(decisao.get()) > 0;
        auto fecha = [&](Database& banco, const std::string& sufixo) {
            // The id may have come from the other side only, or this side may already be settled,
            // so a missing entry is passed over.
            Result existe = banco.execute("select 1 from pg_prepared_xacts where gid = $1", {id + sufixo});
            if (PQntuples(existe.get()) == 0) return;
            banco.execute(std::string(confirmada ? "commit" : "rollback") + " prepared " + literal(id + sufixo));
        };
        fecha(Sitio, "@" + lado);
        // A visible decision row proves the local side has committed. Without one its prepared
        // part, if there is one, is rolled back like the site's.
        if (!confirmada) fecha(Local, "@LOCAL");
        // The decision row goes with the last site it spans.
        if (confirmada && lados.find('+', 1) == lados.size() - 1 - lado.size() - 1)
            Local.execute("delete from orbek.transacao_sitio where gid = $1", {id});
        ++resolvidos;
    }
    return resolvidos;
}

} // namespace orbek::db
