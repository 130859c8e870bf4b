#pragma once
// The boleto production form (TF_eDocImpressaoBoleto), never shown: the run over the selected
// titles (GerarBoleto, GerenciarGeracaoBoleto), the our-number drawn through the database, the
// boleto filled and written as a PDF by our own component set, the boleto history (stored PDF,
// instruction lines, the title's digitable line) and the end-of-run merge.
//
// Accounts flagged for the outside component (UTILIZA_COBREBEMX = 1) print through our own set
// when their bank has a registered rule class; otherwise the run refuses before drawing a number
// (docs/boleto-producao.md, departure).
#include "boleto/bo_faixa_nosso_numero.h"
#include "boleto/bo_linha_titulo.h"
#include "platform/db/db.h"

#include <QDate>

#include <functional>
#include <string>
#include <vector>

namespace orbek {

// True when the bank (code as a number; 229 reads 237's rules) has a registered rule class, the
// condition for an account of the outside component to print through our own set.
bool BancoTemClasseRegras(double Banco);

// The stop of a title whose settings diverge from the homologated key.
extern const char* const MensagemDivergenciaHomologacao;
// The refusal of an account of the outside component whose bank has no rule class.
extern const char* const MensagemSemComponenteExterno;


enum class TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

class TF_eDocImpressaoBoleto {
public:
    explicit TF_eDocImpressaoBoleto(db::Database& Conexao);

    double Empresa = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    int Imprimir = 1;
    int Faturamento = 0;
    double ID_SERASA_PEFIN_ITEM = 0;
    int FEnviaBoletoApenasSeNaoExistir = 0;
    void setEnviaBoletoApenasSeNaoExistir(int V) { FEnviaBoletoApenasSeNaoExistir = V; }
    // The manager's avulsa statement (its NF-e or NFS-e page is showing).
    bool Avulsa = false;
    // The homologation check of the current title found a divergence: its boleto is not produced.
    bool VDivergenciaHomologacao = false;

    // The end-of-run output (open or print the merged file); the tests may replace it.
    std::function<bool(const std::string& Caminho, bool Visualizar)> SaidaArquivo;
    // The e-document manager's log (a red line) while the manager drives the run; unset when the
    // manager is not open.
    std::function<void(const std::string& Texto)> LogGerenciador;
    // The missing-address warning was already written to the manager's log by this form.
    bool NotificacaoAvisada = false;

    bool GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor, QDate DataBase,
                     const std::string& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel,
                                bool PaginaNFSeVisivel = false);

    // Draws the title's our-number (pkg_titulo_receber.geranossonumero): in a transaction of its
    // own when none is open, else inside the caller's, which it never commits.
    std::string GeraNossoNumero(double SequencialTitulo);

    // History.
    bool GravaBoletoGerado(const std::string& Caminho, const std::string& Origem, double SequencialTitulo,
                           double Valor, const std::string& Justificativa, const std::string& LinhaDigitavel,
                           const std::vector<std::string>& Linhas, const std::string& LocalPagamento,
                           const std::vector<std::string>& MensagemCompleta);
    bool ExisteBoletoGerado(double SequencialTitulo);
    // The latest stored boleto written to the private temporary folder under a cleaned name; empty
    // when there is none or it cannot be written.
    std::string carregarBoleto(double SequencialTitulo);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const std::vector<std::string>& Boletos);

    // The boleto e-mail: one notification queued for the client's financial addresses with the
    // company's template and the PDF (Caminho, else the title's latest stored boleto) attached.
    // True when nothing had to be sent or it was queued; false when the queue refused it, or
    // addresses are missing (the first time, with the manager open). Inside a caller's
    // transaction the notification is a savepoint of it, never committing it.
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    // The entity's financial ("FI") addresses joined by ";" in the order read; empty when none.
    std::string EmailsFinanceirosEntidade(double IdEntidade);


private:
    [[noreturn]] void para(const std::string& Mensagem);
    void removeArquivos();

    db::Database& con_;
    std::vector<std::string> arquivos_;
    // Every file the run wrote or loaded, removed when the run ends (also on a stop).
    std::vector<std::string> temporarios_;
};

} // namespace orbek
