#pragma once
// The other sites of a replicated installation. A plant database may be a replica of a master
// reached through the database link MASTER (and a company's warehouse through its own link, the
// company's `dblink`). Here each link name is a second connection owned by the library, opened on
// first use with the site's settings and closed at unload; a statement written for a site
// ("... orbek_ven.pedido@MASTER ...") runs there as the same text without the marks.
//
// Settings: the environment variable ORBEK_SITE_<LINK> (a libpq connection string, or
// "service=<name>" naming an entry of the libpq service file) or RegistraSitio. A site's settings
// (its password included) never reach a message, an error text or a log; a link name is never put
// into a statement.
//
// Work over two sites commits in two phases (TransacaoSitios): both prepare under one global id,
// a coordinator row in the local transaction records the decision, then both commit. A prepared
// transaction left by a crash is resolved when the site is next opened: committed when the
// coordinator row exists, otherwise rolled back (docs/architecture.md, "Sites").
#include "platform/db/database.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek::db {

class Query;

// Registers (or replaces) a site's connection settings; closes a connection opened with the old
// ones. Refuses a link name that is not a plain identifier.
void RegistraSitio(std::string_view link, std::string conexao);
void RemoveSitio(std::string_view link);
bool SitioConfigurado(std::string_view link);
// The site's connection, opened on first use (its pending two-phase work resolved against the
// local "Data_Base" when that alias exists). A link with no settings is refused with
// "O site 'X' não está configurado nesta instalação." and no connection is tried.
Database& ConexaoSitio(std::string_view link);
// Closes every site connection (the library's unload).
void FechaSitios();

// Runs a statement written with link marks on the site it names (or on "Data_Base" when it names
// none): sets the query's database and its text without the marks. Parameters stay to be bound.
void PreparaNoSitio(Query& q, std::string_view sql);

// Scope guard of a site's replication mode: on at construction, off when the scope ends, also by
// an error; when the error left the site's transaction failed, the rollback that follows takes
// the switch back (the mode is a setting of the transaction).
class ModoReplicacao {
public:
    explicit ModoReplicacao(Database& Banco);
    ~ModoReplicacao();
    ModoReplicacao(const ModoReplicacao&) = delete;
    ModoReplicacao& operator=(const ModoReplicacao&) = delete;
    void Desliga();

private:
    Database* banco_;
    bool ligado_ = true;
};

// Steps of a two-phase commit, for tests that stop it on purpose.
enum class EtapaDuasFases {
    AntesPrepararSitios,   // coordinator row written, nothing prepared
    DepoisPrepararSitios,  // the sites prepared, the local side not
    DepoisPrepararLocal,   // both prepared, nothing committed
    DepoisConfirmarLocal,  // the local side committed (the decision), the sites not yet
};
// Called at each step when set (tests only); what it raises stops the commit there.
extern std::function<void(EtapaDuasFases)> InterrompeDuasFases;

// One unit of work over the local database and the given sites. With no transaction open on the
// local database it begins one on every side and Confirma commits them in two phases; inside the
// caller's transaction it works in savepoints on every side and leaves the commit to the caller,
// who then ends the whole with ConfirmaSitios or DesfazSitios. Leaving the scope without
// Confirma (an error) takes back what the unit wrote on every side.
class TransacaoSitios {
public:
    TransacaoSitios(Database& Local, std::vector<Database*> Sitios, std::string Ponto);
    ~TransacaoSitios();
    TransacaoSitios(const TransacaoSitios&) = delete;
    TransacaoSitios& operator=(const TransacaoSitios&) = delete;
    void Confirma();
    void Desfaz();

private:
    Database* local_;
    std::vector<Database*> sitios_;
    std::string ponto_;
    bool propria_;
    bool aberta_ = true;
};

// Commits, in two phases, the caller's local transaction and the site transactions begun inside
// it by TransacaoSitios; a failure before the decision rolls every side back and raises.
void ConfirmaSitios(Database& Local);
// Rolls back the caller's local transaction and every site transaction begun inside it.
void DesfazSitios(Database& Local);

// Resolves the two-phase work of this login left prepared on the site by a session that is gone:
// committed where the local coordinator row says so, rolled back otherwise. Returns how many.
int ResolvePendentesSitio(Database& Local, Database& Sitio);

} // namespace orbek::db
