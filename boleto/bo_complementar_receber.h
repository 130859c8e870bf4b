#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar: for the receivable title open in the title
// detail, a complementary ("C") or substitute ("S") title with its own number, accounting account,
// collection species, bank, account, due date and value basis, made by the database package in one
// transaction (the title is settled by the conversion); the undo while no boleto of the new title
// is stored; the new title's view and the print of its boleto.
#include "forms/c_consult_form5.h"
#include "platform/db/db.h"

#include <QDate>

#include <string>

namespace orbek {

// A receivable title number split into its prefix, instalment (1 when absent) and suffix: the
// prefix is the text before the first separator ("-" when the company has none), the instalment
// the digits right after it, the suffix what follows them without a leading "/".
struct NumeroTituloComplementar {
    std::string Prefixo;
    long long Parcela = 1;
    std::string Sufixo;
};
NumeroTituloComplementar DivideNumeroTituloComplementar(const std::string& Numero, const std::string& Separador);

// proximoNumeroTitulo: the next free number after the title's instalment, with its prefix and
// suffix, among the titles of the same company, customer and title species (compared by equality).
std::string ProximoNumeroTituloComplementar(db::Database& Conexao, double SequencialTitulo);

// The read-only view of the generated title ("Detalhes Título Receber").
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public ui::Form {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QWidget* Owner, const db::DataSet& Titulo);
};

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* Owner = nullptr);

    ui::Label* txtCliente;
    ui::Edit* edtTitulo;
    ui::NumberEdit* edtContaContabil;
    ui::SpeedButton* btnContaContabil;
    ui::Label* txtDescricaoContaContabil;
    ui::NumberEdit* edtEspecieCobranca;
    ui::SpeedButton* btnEspecieCobranca;
    ui::Label* txtDescricaoEspecieCobranca;
    ui::NumberEdit* edtBanco;
    ui::SpeedButton* btnBanco;
    ui::Label* txtDescricaoBanco;
    ui::NumberEdit* edtContaCorrente;
    ui::SpeedButton* btnContaCorrente;
    ui::Label* txtDescricaoContaCorrente;
    ui::DateEdit* edtDataVencimento;
    ui::Label* txtValor;
    ui::RadioGroup* cxRadioGroupValor;  // 0 "Aberto" (VA), 1 "Atualizado" (VT)
    ui::SpeedButton* B_Gravar;

    db::Query Q_Titulo;  // the original title and what the screen shows of it
    db::Query Q_TituloReceberGerado;
    db::DataSource DS_TituloReceberGerado;
    db::Query Q_VerificaBoleto;

    // The original title (the receivable list's current key, set by the opener).
    double SequencialTitulo = 0;
    double v_sequencial_conta_corrente = 0;
    std::string v_numero_titulo;
    std::string v_origem_processo = "C";
    double OldCodBanco = 0;
    double NewCodBanco = 0;
    // The title detail's settings (the opener's): local companies and the unified chart.
    int nUtilizaEmpresaLocal = 0;
    int plano_contas_unificado = 0;

    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    virtual void B_GravarClick(QObject* Sender);
    void b_detalheClick(QObject* Sender);
    void b_imprimeClick(QObject* Sender);
    virtual void cxRadioGroupValorClick(QObject* Sender);

    virtual void edtContaContabilExit(QObject* Sender);
    virtual void edtEspecieCobrancaExit(QObject* Sender);
    virtual void edtBancoEnter(QObject* Sender);
    virtual void edtBancoExit(QObject* Sender);
    virtual void edtContaCorrenteExit(QObject* Sender);
    virtual void btnContaContabilClick(QObject* Sender);
    virtual void btnEspecieCobrancaClick(QObject* Sender);
    virtual void btnBancoClick(QObject* Sender);
    virtual void btnContaCorrenteClick(QObject* Sender);

    // TIPO_REMESSA of the title's account.
    std::string TipoParametrizacao(double ATituloReceber);
    // The account lookup over the accounts of the bank in edtBanco (local-company restriction when
    // used); the value of column colunaRetorno of the chosen row, null when cancelled.
    db::Value pesquisaContaCorrente(int colunaRetorno);
    void limpaContaCorrente();
    void reabreGerado();

private:
    void mostraValor();
    void abreTitulo();
    void estadoGravar(bool Gravar);
    // The lookup dialog's choice for an edit (word search over Sql, column Coluna), null when none.
    db::Value pesquisa(const std::string& Sql, int Coluna, const std::vector<std::pair<std::string, db::Value>>& Params = {});
    double empresaLocal() const;
};

} // namespace orbek
