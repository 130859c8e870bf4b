#pragma once
// A private database for one test (or benchmark) executable: cloned from the template database on
// first use, dropped when the process ends normally. Connection settings come from the same
// environment variables as scripts/settings.env, with the same defaults.
#include <string>

namespace orbek::test {

// A setting of scripts/settings.env as the environment gives it, else its default.
std::string ambienteOu(const char* nome, const char* padrao);

struct DbSettings {
    std::string host, port, dbaUser, dbaPassword, templateDb;
};
const DbSettings& dbSettings();

// Name of this executable's database (created on the first call).
const std::string& databaseName();

// libpq connection string for this executable's database, as the administrator or as a login.
std::string connectionString();
std::string connectionString(const std::string& user, const std::string& password);

// A further database of this executable, cloned from the template as well (the master site of a
// replicated installation, in the site tests) and dropped with the first at exit. Returns its name.
std::string extraDatabase(const std::string& suffix);
// libpq connection string for a named database of the cluster, as the administrator.
std::string connectionStringOf(const std::string& database);

// Drops this executable's database now (also done automatically at normal exit).
void dropDatabase();

} // namespace orbek::test
