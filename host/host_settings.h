#pragma once
// Settings of the host stand-in: where the database is, which demo login the host uses, and the
// session parameters it hands to the libraries. Everything comes from the installation's settings
// (scripts/settings.env, each value overridable by an environment variable of the same name) and
// the command line; no password lives in code.
#include <QString>
#include <QStringList>

#include <map>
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
    std::string passwordSetting;  // the setting the password was to come from (named when missing)
    int language = 1;         // LANGUAGE handed to the libraries: 1 pt, 2 es, 3 en
    int company = 1;          // DEFAULT COMPANY
    bool tour = false;        // scripted tour instead of staying open
    bool help = false;        // --help: print the usage and stop
    std::string screensDir;   // where the tour writes its screenshots
    std::string libsDir;      // where libBrevok*.so are
    std::string settingsFile; // the settings file read (empty: none found)
};

// The installation's settings: the defaults of a settings file (lines `: "${NAME:=value}"`, as
// scripts/settings.env writes them) under the environment, which wins.
class SettingsSource {
public:
    SettingsSource() = default;
    // Reads the defaults of the file; a file that cannot be read gives none.
    explicit SettingsSource(const std::string& file);
    // The environment's value, else the file's default, else fallback (an empty value counts as unset).
    std::string value(const std::string& name, const std::string& fallback = {}) const;
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::map<std::string, std::string> defaults_;
};

// The settings file the host reads: ORBEK_SETTINGS_FILE when set; else scripts/settings.env of the
// checkout the executable was built in (<exe>/../../scripts, then the source tree). Empty when none exists.
std::string findSettingsFile(const std::string& executableDir);

// A demo login of the installation and the setting that holds its password.
struct DemoLogin {
    std::string user;
    std::string passwordSetting;
};

// The demo logins named by the settings (ORBEK_BUYER_USER, ...), in that order.
std::vector<DemoLogin> demoLogins(const SettingsSource& settings);

// Reads the settings and the command line. Throws std::runtime_error with a message for the user
// on a bad argument. The password is left empty when no setting holds it (passwordSetting names
// the setting that should).
HostSettings readSettings(const QStringList& arguments, const std::string& executableDir);
HostSettings readSettings(const QStringList& arguments, const std::string& executableDir,
                          const SettingsSource& settings);

// The text of --help.
std::string usage();

// libpq connection string of the database without user and password (the SERVER NAME parameter),
// with the TLS settings, so the libraries' own connections follow them.
std::string serverName(const HostSettings& s);

} // namespace orbek::host
