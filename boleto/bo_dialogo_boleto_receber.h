#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Boleto ("Impressão Boleto"): previews, prints or mails the
// boleto of one receivable title, alone or title after title for the receivable list's selection
// (list mode). Titles of an account registered at the boleto web service ("PM"/"PA") go through
// the web-service client; all others through the production form, which this dialog owns.
#include "boleto/bo_boleto_web.h"
#include "boleto/bo_linha_titulo.h"
#include "boleto/bo_producao.h"
#include "forms/c_print_form5.h"
#include "platform/db/db.h"
#include "receivables/telas_boleto_receber.h"

#include <functional>
#include <memory>
#include <string>

namespace orbek {

class TF_Titulo_Receber_Novo_Detalhe;

// The receivable title detail that owns a boleto screen (through its owners), null when none.
TF_Titulo_Receber_Novo_Detalhe* DetalheDonoBoleto(QObject* Tela);

// The boleto web service a dialog of the receivables reaches for a company's titles (the
// installation's service; the tests put a fake in its place). CnpjCedente: the issuing company's
// tax id.
using FabricaServicoBoletoWeb = std::function<std::unique_ptr<ServicoBoletoWeb>(const std::string& CnpjCedente)>;
FabricaServicoBoletoWeb& ServicoBoletoWebReceber();
// Where the web service's batch PDF goes (unset: the workstation's printer or viewer).
std::function<bool(const std::string& Caminho, bool Visualizar)>& SaidaBoletoWebReceber();

// TIPO_REMESSA of the title's account ("" when none).
std::string TipoRemessaTitulo(db::Database& Conexao, double SequencialTitulo);
// Whether a remittance type registers its boletos at the web service ("PM" or "PA").
bool RemessaBoletoWeb(const std::string& TipoRemessa);

// The boleto data of the title for the web service (the production run's selection of the
// title under IN-list key 10 with the service's fields): SacadoEnderecoPais "Brasil" and the
// title's integration id added to each row. The title must be in IN-list key 10.
std::vector<LinhaBoleto> ParametrosBoletoWebTitulo(db::Database& Conexao, int OpcaoValor, QDate DataBase);

// Registers the titles of the rows at the service, asks their PDF (stored in the boleto history)
// and opens ("Open") or prints ("Print") the batch. Titles without a bank our-number (empty or
// ".") get one first; a failure to draw it refuses the whole operation with its reason, before
// anything is sent. Never commits a caller's transaction. Origem and Chamador as the PDF step
// stores them (the receivables' by default; the e-document manager's "GESTAO_VENDAS", "E-DOC").
void ProcessaBoletosWeb(db::Database& Conexao, std::vector<LinhaBoleto> Titulos, const std::string& Acao,
                        const std::string& Justificativa, bool GeraPdf, const std::string& Origem = "FINANCEIRO",
                        const std::string& Chamador = "TITULOS_RECEBER");

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5, public DialogoBoletoReceber {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* Owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    ui::Label* lblDataBase;
    ui::DateEdit* edtDataBase;
    ui::Label* lblJustificativa;
    ui::Memo* mmJustificativa;
    ui::Label* lblValorDocumento;
    ui::RadioGroup* rdgValorDocumento;

    bool NovoBoletoGerado = false;
    double SequencialTitulo = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    // The production form of this dialog (lives as long as it).
    std::unique_ptr<TF_eDocImpressaoBoleto> Producao;

    // DialogoBoletoReceber
    void setImpressaoBoletoPelaTelaTituloReceber(bool Lote) override { ImpressaoBoletoPelaTelaTituloReceber = Lote; }
    void setSequencialTitulo(double vSequencialTitulo) override;
    void habilitaOpcaoValorDocumento(bool habilitar) override;
    void HabilitaDesabilitaComponentes(bool habilitar) override;
    void DefineEscolhas(const db::DateTime& DataBase, const std::string& Justificativa, int ValorDocumento) override;
    void Visualiza() override { B_Visualiza->Click(); }
    void Imprime() override { B_Imprime->Click(); }
    void Sair() override { B_Sair->Click(); }
    int ShowModal() override { return ui::Form::ShowModal(); }
    bool getNovoBoletoGerado() const override { return NovoBoletoGerado; }

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    virtual void B_EnviaClick(QObject* Sender);
    virtual void rdgValorDocumentoClick(QObject* Sender);

    // The original due date of the title (null when none).
    QDate VencimentoOriginal() const;
    // Option 2 only: a base date before the original due date (when that is today or later) or
    // before today refuses with its message (information box; list mode: the inconsistency).
    void validaDataBase();

private:
    void imprimeOuVisualiza(bool Visualizar);
    // The warning of a missing base date or short justification; true when the action may go on.
    bool escolhasValidas(const char* MensagemJustificativa);
    void fechaLote();
    QDate hoje() const;
};

} // namespace orbek
