/*
 * Settles where the host connects, as whom, and with which password setting. Values are layered:
 * the defaults in HostSettings, then the settings file, then the environment, then the command
 * line. readSettings applies the layers in that order and picks the password only when the login
 * is final, because the login decides which setting holds it. SettingsSource serves the lower
 * layers, and serverName turns the outcome into the connection string handed to the libraries.
 */
#include "host/host_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>
#include <stdexcept>

namespace orbek::host {

namespace {

// Quotes a value for a libpq connection string.
std::string conninfoValue(const std::string& v) {
    // Quotes and backslashes get a backslash before them and the whole is wrapped in single
    // quotes, so it\s becomes 'it\\s'. Spaces need no escape inside the quotes, and an empty value
    // becomes ''.
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

// The whole text must be an integer: "2" gives 2, while "2x" or an empty text throws with the
// option's name in the message.
int number(const QString& text, const char* what) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) throw std::runtime_error(std::string("Valor inválido para ") + what + ": " + text.toStdString());
    return n;
}

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

SettingsSource::SettingsSource(const std::string& file) : file_(file) {
    if (file.empty()) return;
    QFile f(QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Cleared so that file() names only a file that was really read.
        file_.clear();
        return;
    }
    // : "${NAME:=value}"   (the shell's "default unless set" form of the settings file)
    static const QRegularExpression line(QStringLiteral(R"(^\s*:\s*"\$\{([A-Za-z_][A-Za-z0-9_]*):=([^}"]*)\}"\s*(#.*)?$)"));
    // Lines of any other form are skipped without notice. A line : "${ORBEK_DEMO_DB:=teste}" #
    // banco stores "teste" under ORBEK_DEMO_DB; a value holding a closing brace or a double quote
    // does not match the pattern.
    while (!f.atEnd()) {
        const QString text = QString::fromUtf8(f.readLine()).trimmed();
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch()) defaults_[m.captured(1).toStdString()] = m.captured(2).toStdString();
    }
}

std::string SettingsSource::value(const std::string& name, const std::string& fallback) const {
    // The environment is looked up at each call, whereas the file is read once, in the
    // constructor.
    if (const char* v = std::getenv(name.c_str()); v && *v) return v;
    if (auto it = defaults_.find(name); it != defaults_.end() && !it->second.empty()) return it->second;
    return fallback;
}

std::string findSettingsFile(const std::string& executableDir) {
    // When the variable is set it decides alone: if it names no regular file the answer is empty,
    // and the usual places are not tried.
    if (const char* v = std::getenv("ORBEK_SETTINGS_FILE"); v && *v) return isFile(QString::fromUtf8(v)) ? v : "";
    QStringList candidates{QDir(QString::fromStdString(executableDir)).filePath(QStringLiteral("../../scripts/settings.env"))};
#ifdef ORBEK_SOURCE_DIR
    candidates << QStringLiteral(ORBEK_SOURCE_DIR "/scripts/settings.env");
#endif
    // The first existing candidate wins, so the one beside the executable goes before the source
    // tree. The canonical path drops the "../.." steps from the name reported.
    for (const QString& c : candidates)
        if (isFile(c)) return QFileInfo(c).canonicalFilePath().toStdString();
    return {};
}

// Order matters: readSettings takes the first entry as the login when none is chosen. Only the
// names of the password settings are given here, not their values.
std::vector<DemoLogin> demoLogins(const SettingsSource& settings) {
    return {{settings.value("ORBEK_BUYER_USER", "COMPRADOR"), "ORBEK_BUYER_PASSWORD"},
            {settings.value("ORBEK_APPROVER_USER", "APROVADOR"), "ORBEK_APPROVER_PASSWORD"},
            {settings.value("ORBEK_READONLY_USER", "CONSULTA"), "ORBEK_READONLY_PASSWORD"},
            {settings.value("ORBEK_FINANCE_USER", "FINANCEIRO"), "ORBEK_FINANCE_PASSWORD"},
            {settings.value("ORBEK_ADMIN_USER", "ADMINISTRADOR"), "ORBEK_ADMIN_PASSWORD"}};
}

HostSettings readSettings(const QStringList& arguments, const std::string& executableDir) {
    return readSettings(arguments, executableDir, SettingsSource(findSettingsFile(executableDir)));
}

HostSettings readSettings(const QStringList& arguments, const std::string& executableDir,
                          const SettingsSource& settings) {
    HostSettings s;
    s.settingsFile = settings.file();
    // The field's own default is passed as the fallback, so a setting found nowhere leaves it
    // unchanged.
    s.host = settings.value("ORBEK_PGHOST", s.host);
    s.port = settings.value("ORBEK_PGPORT", s.port);
    s.dbname = settings.value("ORBEK_DEMO_DB", s.dbname);
    s.sslmode = settings.value("ORBEK_PGSSLMODE");
    s.sslrootcert = settings.value("ORBEK_PGSSLROOTCERT");
    s.user = settings.value("ORBEK_HOST_USER");
    s.screensDir = executableDir + "/../screens";
    s.libsDir = executableDir + "/../libs";
    // Starts at 1 because argument 0 is the program's name. An option given twice keeps its last
    // value.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString a = arguments.at(i);
        // Advances the loop's own index, so the value is not then read as an option. With
        // "--language 3" at positions 1 and 2, i moves to 2 here and the loop goes on at 3.
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw std::runtime_error("Falta o valor de " + a.toStdString());
            return arguments.at(++i);
        };
        if (a == "--help" || a == "-h") s.help = true;
        else if (a == "--tour") s.tour = true;
        else if (a == "--user") s.user = value().toStdString();
        else if (a == "--dbname") s.dbname = value().toStdString();
        else if (a == "--host") s.host = value().toStdString();
        else if (a == "--port") s.port = value().toStdString();
        else if (a == "--language") s.language = number(value(), "--language");
        else if (a == "--company") s.company = number(value(), "--company");
        else if (a == "--screens") s.screensDir = value().toStdString();
        else if (a == "--libs") s.libsDir = value().toStdString();
        else throw std::runtime_error("Opção desconhecida: " + a.toStdString() + " (veja --help)");
    }
    const auto logins = demoLogins(settings);
    // Comes after the command line, so the first demo login is used only when neither
    // ORBEK_HOST_USER nor --user named one.
    if (s.user.empty()) s.user = logins.front().user;
    const std::string dba = settings.value("ORBEK_DBA_USER", "orbek_dba");
    // Tested on the final login, whichever layer it came from.
    if (s.user == dba) throw std::runtime_error("O host não entra como o administrador do banco de dados.");
    // ORBEK_HOST_PASSWORD goes first and serves any login. For a login outside the demo list it
    // also stays as the setting that HostSession names when the password is empty.
    s.passwordSetting = "ORBEK_HOST_PASSWORD";
    s.password = settings.value("ORBEK_HOST_PASSWORD");
    for (const auto& l : logins) {
        // Skips other logins, and all of them once a password is found. For the user APROVADOR
        // with no ORBEK_HOST_PASSWORD, the third setting's entry is passed over and
        // ORBEK_APPROVER_PASSWORD is both read and recorded, even if it turns out empty.
        if (!s.password.empty() || l.user != s.user) continue;
        s.passwordSetting = l.passwordSetting;
        s.password = settings.value(l.passwordSetting);
    }
    return s;
}

// Repeats by hand the options and defaults of readSettings, so a change there has to be made here
// too.
std::string usage() {
    return "Uso: orbek-host [opções]\n"
           "\n"
           "Entra no banco como um login de demonstração, carrega libBrevok.so, libBrevok_2.so e\n"
           "libBrevok_3.so, faz o DBSync de cada uma e oferece nos menus as telas que elas exportam.\n"
           "\n"
           "Opções:\n"
           "  --user NOME       login (padrão: ORBEK_HOST_USER, senão ORBEK_BUYER_USER)\n"
           "  --dbname NOME     banco (padrão: ORBEK_DEMO_DB)\n"
           "  --host HOST       servidor (padrão: ORBEK_PGHOST)\n"
           "  --port PORTA      porta (padrão: ORBEK_PGPORT)\n"
           "  --language N      idioma passado às bibliotecas: 1 português, 2 espanhol, 3 inglês\n"
           "  --company N       empresa padrão (DEFAULT COMPANY)\n"
           "  --libs PASTA      onde estão as bibliotecas (padrão: <executável>/../libs)\n"
           "  --screens PASTA   onde o tour grava as telas (padrão: <executável>/../screens)\n"
           "  --tour            abre cada tela exportada, grava uma imagem de cada uma e termina\n"
           "  --help            mostra este texto\n"
           "\n"
           "Configurações: as do arquivo scripts/settings.env (ou ORBEK_SETTINGS_FILE), cada uma\n"
           "substituída por uma variável de ambiente de mesmo nome. A senha do login vem de\n"
           "ORBEK_HOST_PASSWORD ou da configuração do login de demonstração (ORBEK_BUYER_PASSWORD, ...).\n"
           "Sem tela (sem DISPLAY) o host faz o tour fora da tela.\n";
}

std::string serverName(const HostSettings& s) {
    std::string conexao = "host=" + conninfoValue(s.host) + " port=" + conninfoValue(s.port) +
                          " dbname=" + conninfoValue(s.dbname);
    // The TLS parts are added only when set, leaving libpq's defaults in force otherwise. With
    // sslmode "require" the string ends in sslmode='require'.
    if (!s.sslmode.empty()) conexao += " sslmode=" + conninfoValue(s.sslmode);
    if (!s.sslrootcert.empty()) conexao += " sslrootcert=" + conninfoValue(s.sslrootcert);
    return conexao;
}

} // namespace orbek::host
