#pragma once
// The traceability provider's library, which does the transport to the SafeTrace service. It is
// looked for only in the folder of the host program (never on the library search path), loaded
// for one call of its function envioXML and unloaded right after, its answer copied first.
//
// envioXML(address, xml, user, password) takes and returns zero-terminated Windows-1252 texts;
// an answer holding "FALHA" (any case) reports a failure, any other answer (the empty one too)
// is success.
#include <string>

namespace orbek::safetrace {

inline constexpr const char* MsgBibliotecaAusente =
    "DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.";
inline constexpr const char* MsgFalhaComunicacao = "Falha na comunicação com o WebService Safe Trace ";

// File name of the provider's library in the host program's folder: the installation setting
// (a bare file name; a name with a folder in it is refused when the library is looked for).
inline constexpr const char* NomeBibliotecaPadrao = "libDLLSafeTrace.so";
void DefineNomeBibliotecaSafeTrace(const std::string& nome);
std::string NomeBibliotecaSafeTrace();

// Full path where the library is looked for: the host program's folder + the setting.
std::string CaminhoBibliotecaSafeTrace();

// Checks, before anything is sent: the service address is https, or http to a loopback or test
// host the HTTP settings name (the HTTP client's rule for credentials); each text can be written
// in Windows-1252. Raises with a clear message; the password never appears in it.
void ValidaEnvioSafeTrace(const std::string& endereco, const std::string& xml, const std::string& usuario,
                          const std::string& senha);

// One call of the library's envioXML with the texts (UTF-8 here, Windows-1252 to the library);
// Resposta gets the answer in UTF-8. Raises MsgBibliotecaAusente when the file is missing, the
// loader's text when it cannot be loaded, MsgFalhaComunicacao + the reason when the function is
// missing or fails.
void ChamaDLLSafeTrace(const std::string& endereco, const std::string& xml, const std::string& usuario,
                       std::string& Resposta, const std::string& senha);

// True when the answer reports a failure ("FALHA" in any letter case).
bool RespostaFalhaSafeTrace(const std::string& resposta);

}  // namespace orbek::safetrace
