#include "host/host_settings.h"

#include <cstdlib>
#include <stdexcept>

namespace orbek::host {

namespace {

std::string env(const char* name, const std::string& fallback = {}) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

// Quotes a value for a libpq connection string.
std::string conninfoValue(const std::string& v) {
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

int number(const QString& text, const char* what) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) throw std::runtime_error(std::string("Valor inválido para ") + what + ": " + text.toStdString());
    return n;
}

} // namespace

std::vector<DemoLogin> demoLogins() {
    return {{env("ORBEK_BUYER_USER", "COMPRADOR"), "ORBEK_BUYER_PASSWORD"},
            {env("ORBEK_APPROVER_USER", "APROVADOR"), "ORBEK_APPROVER_PASSWORD"},
            {env("ORBEK_READONLY_USER", "CONSULTA"), "ORBEK_READONLY_PASSWORD"},
            {env("ORBEK_FINANCE_USER", "FINANCEIRO"), "ORBEK_FINANCE_PASSWORD"},
            {env("ORBEK_ADMIN_USER", "ADMINISTRADOR"), "ORBEK_ADMIN_PASSWORD"}};
}

HostSettings readSettings(const QStringList& arguments, const std::string& executableDir) {
    HostSettings s;
    s.host = env("ORBEK_PGHOST", s.host);
    s.port = env("ORBEK_PGPORT", s.port);
    s.dbname = env("ORBEK_DEMO_DB", s.dbname);
    s.sslmode = env("ORBEK_PGSSLMODE");
    s.sslrootcert = env("ORBEK_PGSSLROOTCERT");
    s.user = env("ORBEK_HOST_USER");
    s.screensDir = executableDir + "/../screens";
    s.libsDir = executableDir + "/../libs";
    for (int i = 1; i < arguments.size(); ++i) {
        const QString a = arguments.at(i);
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw std::runtime_error("Falta o valor de " + a.toStdString());
            return arguments.at(++i);
        };
        if (a == "--tour") s.tour = true;
        else if (a == "--user") s.user = value().toStdString();
        else if (a == "--dbname") s.dbname = value().toStdString();
        else if (a == "--host") s.host = value().toStdString();
        else if (a == "--port") s.port = value().toStdString();
        else if (a == "--language") s.language = number(value(), "--language");
        else if (a == "--company") s.company = number(value(), "--company");
        else if (a == "--screens") s.screensDir = value().toStdString();
        else if (a == "--libs") s.libsDir = value().toStdString();
        else throw std::runtime_error("Opção desconhecida: " + a.toStdString());
    }
    const auto logins = demoLogins();
    if (s.user.empty()) s.user = logins.front().user;
    const std::string dba = env("ORBEK_DBA_USER", "orbek_dba");
    if (s.user == dba) throw std::runtime_error("O host não entra como o administrador do banco de dados.");
    s.password = env("ORBEK_HOST_PASSWORD");
    for (const auto& l : logins)
        if (s.password.empty() && l.user == s.user) s.password = env(l.passwordSetting.c_str());
    return s;
}

std::string serverName(const HostSettings& s) {
    std::string conexao = "host=" + conninfoValue(s.host) + " port=" + conninfoValue(s.port) +
                          " dbname=" + conninfoValue(s.dbname);
    if (!s.sslmode.empty()) conexao += " sslmode=" + conninfoValue(s.sslmode);
    if (!s.sslrootcert.empty()) conexao += " sslrootcert=" + conninfoValue(s.sslrootcert);
    return conexao;
}

} // namespace orbek::host
