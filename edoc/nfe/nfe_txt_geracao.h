#pragma once
// The electronic-note generation run without widgets: the requested notes of one kind are listed,
// their rows read, and for the text-fed emitter (type 2) each note's TXT block written, stored and
// collected into one batch file. The run is one unit: the stored texts are committed only after
// the batch file is complete under its name (written to a partial file, then renamed); any failure
// leaves the storage tables, the IN-lists and the folder as they were.
#include "platform/db/database.h"

#include <string>
#include <vector>

namespace orbek {

// The emitter settings of a company (orbek_ven.parametros).
struct ParametrosEmissorNFe {
    std::string pasta;        // PASTA_DESTINO_NFE
    int ambiente = 2;         // IDENTIFICACAO_AMBIENTE_NFE: 1 production, 2 homologation
    std::string ip;           // IP_NFE, trimmed
    std::string porta;        // PORTA_NFE as text
    int tipoEmissor = 0;      // TIPO_EMISSOR: 1 own web emitter, 2 TXT batch
    int imprimeDanfe = 0;     // IMPRIME_DANFE_CONFERENCIA
};
ParametrosEmissorNFe LeParametrosEmissorNFe(double Empresa, db::Database& Banco);

// A requested note its list query found: key, number (nine digits), series (three digits) and
// recipient (code - name, 40 characters).
struct NotaSolicitadaNFe {
    std::string chave;
    std::string numero;
    std::string serie;
    std::string destinatario;
};

// What the screen follows of a run (all optional).
class AcompanhamentoNFe {
public:
    virtual ~AcompanhamentoNFe() = default;
    virtual void buscando(int /*Notas*/) {}          // lblBuscandoNFs
    virtual void montando() {}                       // lblMontandoNFe
    virtual void avanca() {}                         // the gauge, one note
    virtual void gravando() {}                       // lblGravandoNFe
};

struct ResultadoGeracaoNFe {
    ParametrosEmissorNFe parametros;
    std::vector<NotaSolicitadaNFe> solicitadas;
    std::vector<double> processadas;                 // source keys the note query returned
    std::vector<NotaSolicitadaNFe> naoGeradas;       // type 2: requested and not processed
    std::vector<double> notasFiscais;                // electronic-note ids put under IN-list key 2
    int notasEscritas = 0;
    long long menorNumero = 999999999;
    long long maiorNumero = 0;
    std::string arquivo;                             // file name ('' when none was written)
    std::string caminho;                             // its full path
    std::vector<std::string> avisos;                 // tax codes outside the layout's tables
    std::string mensagem;                            // the information shown after the file
};

// The most notes a run takes.
inline constexpr std::size_t kMaximoNotasNFe = 200;

// Kind codes of the run's table; and whether this build writes a kind.
bool TipoNotaNFeValido(const std::string& Tpnf);
bool TipoNotaNFeDisponivel(const std::string& Tpnf);

// The run for company Empresa on Banco. A kind outside the table, a kind not written yet, more
// than 200 notes, or emitter type 2 without a folder refuse before anything is read or written.
// Database failures raise with the step's prefix (" - Erro ao selecionar os dados da(s) nota(s): "
// and the others), a file failure with " - Erro ao salvar o arquivo: ".
ResultadoGeracaoNFe ExecutaGeracaoNFe(const std::vector<double>& Notas, const std::string& Tpnf, double Nfini,
                                       double Empresa, db::Database& Banco, AcompanhamentoNFe* Acompanhamento = nullptr);

// The batch file's name: "NFe_<lowest>-<highest>_<user>_<DDMMYYYYHHMMSS><loading list>.txt", with
// \ / : * ? " < > | taken out of the user and of the loading-list part.
std::string NomeArquivoLoteNFe(long long Menor, long long Maior, const std::string& Usuario, const std::string& DataHora,
                               const std::string& Romaneio);

// The observation text cut to its first 4344 characters.
std::string CortaObservacaoNFe(const std::string& Texto);

inline constexpr const char* kErroSelecionarNotasNFe = " - Erro ao selecionar os dados da(s) nota(s): ";
inline constexpr const char* kErroInformacoesAdicionaisNFe = " - Erro ao selecionar as informações adicionais da nota: ";
inline constexpr const char* kErroReferenciasNFe = " - Erro ao selecionar os dados da(s) nota(s) referenciada(s): ";
inline constexpr const char* kErroItensNFe = " - Erro ao selecionar os dados do(s) item(ns) da nota: ";
inline constexpr const char* kErroTitulosNFe = " - Erro ao selecionar as informações do(s) título(s): ";
inline constexpr const char* kErroRegistroNFe = " - Erro ao registro de log: ";
inline constexpr const char* kErroSalvarArquivoNFe = " - Erro ao salvar o arquivo: ";

// The heading of the referenced notes' observations in a note's observation text (kinds "A" and
// "DS"), written only when a referenced note carries one.
inline constexpr const char* kCabecalhoReferenciasNFe = "Nota(s) fiscal(is) referenciada(s):";

} // namespace orbek
