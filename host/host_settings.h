#pragma once
// Settings of the host stand-in: where the database is, which demo login the host uses, and the
// session parameters it hands to the libraries. Everything comes from the installation's settings
// (environment variables of scripts/settings.env) and the command line; no password lives in code.
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace orbek::host {

struct HostSettings {
    std::string host = "127.0.0.1";
    std::string port = "55432";
    std::string dbname = "orbek_demo";
    std::string sslmode;      // libpq sslmode (ORBEK_PGSSLMODE; empty: libpq's default)
    std::string sslrootcert;  // the CA file that signs the server's certificate (ORBEK_PGSSLROOTCERT)
    std::string user;         // the demo login chosen (capitals, as the database reports it)
    std::string password;     // that login's password, from its setting; never logged or shown
    int language = 1;         // LANGUAGE handed to the libraries: 1 pt, 2 es, 3 en
    int company = 1;          // DEFAULT COMPANY
    bool tour = false;        // scripted tour instead of staying open
    std::string screensDir;   // where the tour writes its screenshots
    std::string libsDir;      // where libBrevok*.so are
};

// A demo login of the installation and the setting that holds its password.
struct DemoLogin {
    std::string user;
    std::string passwordSetting;
};

// The demo logins named by the settings (ORBEK_BUYER_USER, ...), in that order.
std::vector<DemoLogin> demoLogins();

// Reads the settings from the environment and the command line. Throws std::runtime_error with a
// message for the user on a bad argument. The password is left empty when no setting holds it.
HostSettings readSettings(const QStringList& arguments, const std::string& executableDir);

// libpq connection string of the database without user and password (the SERVER NAME parameter),
// with the TLS settings, so the libraries' own connections follow them.
std::string serverName(const HostSettings& s);

} // namespace orbek::host
