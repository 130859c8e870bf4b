// A stand-in for the traceability provider's library: envioXML records its four arguments (the
// bytes as received) and answers the text the test set. The test keeps its own handle open so the
// recording outlives the export's unload.
#include <string>

namespace {
std::string argumentos[4];
std::string resposta;
int chamadas = 0;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* envioXML(const char* endereco, const char* xml, const char* usuario,
                                                            const char* senha) {
    argumentos[0] = endereco ? endereco : "";
    argumentos[1] = xml ? xml : "";
    argumentos[2] = usuario ? usuario : "";
    argumentos[3] = senha ? senha : "";
    ++chamadas;
    return resposta.c_str();
}

__attribute__((visibility("default"))) void fakeDefineResposta(const char* texto) { resposta = texto ? texto : ""; }
__attribute__((visibility("default"))) const char* fakeArgumento(int i) { return argumentos[i].c_str(); }
__attribute__((visibility("default"))) int fakeChamadas() { return chamadas; }
__attribute__((visibility("default"))) void fakeZera() {
    for (auto& a : argumentos) a.clear();
    chamadas = 0;
}
}
