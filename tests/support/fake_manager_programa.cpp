// orbek-fake-manager: the tests' document manager as a small program, so the demo sends its
// electronic documents without any outside service. It serves the NF-e, CT-e and MDF-e paths over
// TLS on localhost (127.0.0.1) the way the tests script them: every document its readers accept is
// authorised (an MDF-e also closed and cancelled), and the company's certificate is valid for a year.
//
//   orbek-fake-manager [--arquivo-porta FILE] [--arquivo-ca FILE]
//
// Its certificate is issued at start by an authority of its own: --arquivo-ca writes that
// authority's certificate (PEM), the file the client is told to trust (ORBEK_CA_BUNDLE_FILE). It
// prints the port it listens on ("porta=<n>"), writes it to the port file when asked, and runs
// until it is ended (SIGTERM or SIGINT).
#include "tests/support/fake_manager.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Written whole under another name and renamed, so a reader never sees half a file.
bool grava(const std::string& Arquivo, const std::string& Texto) {
    const std::string provisorio = Arquivo + ".tmp";
    {
        std::ofstream f(provisorio, std::ios::binary);
        f << Texto;
        if (!f) return false;
    }
    return std::rename(provisorio.c_str(), Arquivo.c_str()) == 0;
}

// A year from today, as the manager dates a certificate's validity.
std::string umAnoDepois() {
    std::time_t agora = std::time(nullptr);
    std::tm t{};
    localtime_r(&agora, &t);
    t.tm_year += 1;
    char texto[32];
    std::strftime(texto, sizeof texto, "%d/%m/%Y %H:%M:%S", &t);
    return texto;
}

} // namespace

int main(int argc, char** argv) {
    std::string arquivoPorta, arquivoCA;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--arquivo-porta") == 0 && i + 1 < argc) {
            arquivoPorta = argv[++i];
        } else if (std::strcmp(argv[i], "--arquivo-ca") == 0 && i + 1 < argc) {
            arquivoCA = argv[++i];
        } else {
            std::fprintf(stderr, "uso: %s [--arquivo-porta ARQUIVO] [--arquivo-ca ARQUIVO]\n", argv[0]);
            return 2;
        }
    }
    // The signals that end the program are waited for, not handled: blocked before the server's
    // threads start, so every thread inherits the mask.
    sigset_t fim;
    sigemptyset(&fim);
    sigaddset(&fim, SIGTERM);
    sigaddset(&fim, SIGINT);
    pthread_sigmask(SIG_BLOCK, &fim, nullptr);

    orbek::test::TestCertificateAuthority autoridade("ORBEK Demo Manager CA");
    orbek::test::FakeManager manager(autoridade.issue({"localhost"}, {"127.0.0.1"}));
    orbek::test::ManagerNFeSimulado nfe(manager, "nfe");
    orbek::test::ManagerNFeSimulado cte(manager, "cte");
    orbek::test::ManagerMDFeSimulado mdfe(manager);
    // Documents keep the numbering the plant gives them.
    nfe.configuracao = "NumeroAutomatico=0";
    // The company's certificate, asked for by every page of the manager.
    for (const char* tipo : {"nfe", "cte", "mdfe", "nfse"})
        manager.responde(std::string("/ManagerAPIWeb/") + tipo + "/modo", umAnoDepois());

    const std::string porta = manager.porta();
    if (!arquivoCA.empty()) {
        std::ifstream ca(autoridade.caFile(), std::ios::binary);
        const std::string pem((std::istreambuf_iterator<char>(ca)), std::istreambuf_iterator<char>());
        if (pem.empty() || !grava(arquivoCA, pem)) {
            std::fprintf(stderr, "orbek-fake-manager: não foi possível gravar %s\n", arquivoCA.c_str());
            return 1;
        }
    }
    if (!arquivoPorta.empty() && !grava(arquivoPorta, porta + "\n")) {
        std::fprintf(stderr, "orbek-fake-manager: não foi possível gravar %s\n", arquivoPorta.c_str());
        return 1;
    }
    std::printf("porta=%s\n", porta.c_str());
    std::fflush(stdout);
    int sinal = 0;
    sigwait(&fim, &sinal);
    std::fprintf(stderr, "orbek-fake-manager: %zu requisições atendidas\n", manager.requisicoes().size());
    return 0;
}
