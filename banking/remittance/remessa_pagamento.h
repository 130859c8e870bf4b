#pragma once
// The remittance run that every supplier-payment writer calls (docs/banking-remittance.md): it
// validates the batch into the validation log, previews the log and stops when anything was logged,
// names the file in the account's remittance folder, has the writer write its records under a
// partial name, re-checks the file, and then gives the file its name and marks the batch sent in
// one transaction. A writer hands only what is its bank's: its checks, its records, its modalities.
//
//     class EscritorSafra : public EscritorRemessaPagamento { ... };
//     ORBEK_EXPORT void ex_gera_pagamento_eletronico_safra(TF_Enviar_Pagamento_Banco** Tela,
//                                                          TF_Enviar_Pagamento_Banco_Senha* Senha) {
//         EscritorSafra escritor;
//         ExecutaRemessa(Tela, Senha, escritor);
//     }
#include "banking/remittance/log_remessa_pagfor.h"
#include "banking/remittance/u_enviar_pagamento_banco.h"
#include "banking/remittance/verifica_arquivo_remessa.h"
#include "platform/records/record_file.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

class ExecucaoRemessa;

// What a bank's writer gives the run.
class EscritorRemessaPagamento {
public:
    virtual ~EscritorRemessaPagamento() = default;

    // The writer's tag in its statements, e.g. "/*PRG #7326*/" (a constant of the writer).
    virtual std::string Programa() const = 0;
    // Whether the writer writes items of this payment modality (trimmed, never empty). An item of
    // another modality is refused in the validation: "Modalidade de pagamento inválida ou não
    // preenchida!".
    virtual bool EscreveModalidade(const std::string& Modalidade) const = 0;
    // The message of that refusal (a bank may word it its own way).
    virtual std::string MensagemModalidade() const;
    // True for writers whose lots are made by service type (FINALIDADE_DOC, the CNAB 240 writers):
    // an item without one would be in no lot and is refused: "\"Tipo de Serviço\" inválido ou não
    // preenchido!".
    virtual bool LotesPorFinalidade() const { return false; }
    // True when the writer's own checks of a row (ValidaItem) come before the shared modality
    // check, so that the row's lines keep the writer's order; false: after it.
    virtual bool ModalidadeAposItem() const { return false; }
    // Whether the supplier's CPF or CNPJ is checked when the configuration asks for it
    // (validar_cnpj_cpf = 1); false for a bank whose file takes none.
    virtual bool ValidaDocumentoFornecedor() const { return true; }
    // Whether a batch without items still gets a file (headers and trailers only); otherwise the
    // run ends there, with no file and no message.
    virtual bool ArquivoSemItens() const { return false; }
    // The file's extension, with its dot.
    virtual std::string Extensao() const { return ".REM"; }
    // The information shown once the batch is marked sent (a bank may word it its own way).
    virtual std::string MensagemArquivoGerado(const std::string& Caminho) const;
    // The bank's own checks of the current row of Q_Arquivo; each failed check calls
    // Execucao.RegistraLogRemessa. Runs after the shared checks of the row. No statement per row:
    // a check that needs the database reads what it needs once, before the first row.
    virtual void ValidaItem(ExecucaoRemessa& Execucao) { (void)Execucao; }
    // The barcode the writer's records carry for this row of Q_Arquivo, composed as they compose
    // it; nothing for a row without one. The validation refuses a row whose code has not 44 digits
    // or whose general digit does not agree (FalhaCodigoBarras), and one whose parts do not fit.
    virtual std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const
    {
        (void)Arquivo;
        return std::nullopt;
    }
    // Writes every record through Execucao.ArquivoRemessa(), counting Execucao.QtdeDetalhes, the
    // dialog's TotalGerado and, for CNAB 240 files, RegistrosControle and RegistrosGerados.
    // Q_Arquivo is open on the batch's items, on its first row. An exception ends the run: no file,
    // the batch unmarked.
    virtual void EscreveRegistros(ExecucaoRemessa& Execucao) = 0;
    // The layout the re-check reads the file by: the batch bank's LEIAUTE_PAGFOR, unless the writer
    // writes one layout whatever the bank is set to (a bank with two writers, each of its own
    // layout, is re-checked by the one that wrote).
    virtual std::string LeiauteArquivo(const std::string& LeiauteBanco) const { return LeiauteBanco; }
    // Where the records carry the payment values and totals, for the re-check.
    virtual PosicoesValoresRemessa PosicoesValores() const { return {}; }
};

// One run, as the writer sees it while it validates and writes.
class ExecucaoRemessa {
public:
    ExecucaoRemessa(TF_Enviar_Pagamento_Banco** Tela, TF_Enviar_Pagamento_Banco_Senha& Senha,
                    EscritorRemessaPagamento& Escritor);
    ~ExecucaoRemessa();
    ExecucaoRemessa(const ExecucaoRemessa&) = delete;
    ExecucaoRemessa& operator=(const ExecucaoRemessa&) = delete;

    // The host's payment screen (read through the host's variable on every use) and dialog.
    TF_Enviar_Pagamento_Banco& Tela() const;
    TF_Enviar_Pagamento_Banco_Senha& Senha() const { return senha_; }
    EscritorRemessaPagamento& Escritor() const { return escritor_; }

    // Q_Arquivo closed, set back to SQLBaseArquivo with LinhasExtras added (a lot's condition,
    // whose own parameters the writer sets in Prepara), its batch and payment-date parameters set
    // from Q_Pagamento, and opened.
    db::Query& AbreArquivo(const std::vector<std::string>& LinhasExtras = {},
                           const std::function<void(db::Query&)>& Prepara = {});

    // One failed check of the validation (committed with the run's other lines before the log is
    // read): the message, the supplier and the title of the row (0 for a transfer).
    void RegistraLogRemessa(const std::string& Mensagem, double CodigoFornecedor, double SequencialTituloPagar);

    // The payment date of the batch (Q_Pagamento.DATA_PAGAMENTO).
    db::DateTime DataPagamento() const;
    // The workstation's date and time to the second, as the file headers carry them.
    static db::DateTime Agora();
    // While writing: the file's final path and its stored name (without folder and extension).
    const std::filesystem::path& Caminho() const { return caminho_; }
    const std::string& NomeArquivo() const { return nome_; }
    // The file being written (under its partial name until the batch is marked).
    records::ArquivoRegistros& ArquivoRemessa();

    // Detail records written (each writer adds 1 per detail record).
    double QtdeDetalhes = 0;
    // 1 when the validation logged a line or the re-check found a problem.
    int ErroArquivo = 0;

    // The whole run (ExecutaRemessa).
    void Executa();

private:
    void valida();
    void mostraLog();
    std::filesystem::path escolheCaminho();
    void marcaEnviado();

    TF_Enviar_Pagamento_Banco** tela_;
    TF_Enviar_Pagamento_Banco_Senha& senha_;
    EscritorRemessaPagamento& escritor_;
    std::unique_ptr<LogRemessaPagfor> log_;
    std::unique_ptr<records::ArquivoRegistros> arquivo_;
    std::filesystem::path caminho_;
    std::string nome_;
};

// The run of a writer's export: ends normally once the batch is marked sent (information box
// "Arquivo <path> gerado !") or after the re-check showed its messages, or, for writers without
// empty files, at once for a batch without items; ends with the silent abort after its message when
// the log is not empty, the folder is missing or the file-exists dialog is cancelled. Database and
// file errors reach the caller; whatever ends the run before the marking leaves no file and the
// batch unchanged.
void ExecutaRemessa(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                    TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha, EscritorRemessaPagamento& Escritor);

// The messages of the run, exactly as shown.
namespace mensagens_remessa {
extern const char* const TituloLiquidado;
extern const char* const ModalidadeInvalida;
extern const char* const TipoServicoInvalido;
extern const char* const EnvioCancelado;
extern const char* const ParametrizarDiretorio;
std::string CpfInvalido(const std::string& Documento);
std::string CnpjInvalido(const std::string& Documento);
std::string ArquivoExiste(const std::string& Caminho);
std::string ArquivoGerado(const std::string& Caminho);
} // namespace mensagens_remessa

} // namespace orbek
