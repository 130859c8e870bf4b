#pragma once
// TF_Titulo_Pagar: the list of payable titles ("Título a Pagar"). It searches titles by company,
// situation and one free criterion, shows them in a grid, opens the title detail to create, change,
// view or delete one, prints the listing and the payment receipts. Its query Q_TituloPagar carries
// the record rules of a title in its events, so other screens use the list, never shown, as a title
// factory: create it into F_Titulo_Pagar, open Q_Empresa, set the parameters chave, empresa,
// Usuario (and aberto, liquidado, vencido) of Q_TituloPagar and open it, insert a title (the
// defaults apply) or click B_Altera (the edit gate), then release the form.
#include "forms/c_entry_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"

#include <QLabel>
#include <QPointer>

#include <string>
#include <vector>

namespace orbek {

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* Owner = nullptr);
    ~TF_Titulo_Pagar() override;

    db::UpdateSQL UpdateSQL1;
    db::Query Q_TituloPagar;
    db::DataSource DS_TituloPagar;
    db::Query Q_Empresa;  // companies the user may see, with "<Todas>" (code 0)
    db::DataSource DS_Empresa;

    // Screen state read and set by the title detail and the creators.
    bool titulo = false;
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0, v_ClienteDevolucao = 0, v_ValorDevolucao = 0;
    std::string v_origem = "O";  // "O": created, not shown (title factory); "T": shown
    bool v_CadastroContrato = false;
    bool vCapitalGiro = false;
    double v_ValorContrato = 0;
    bool v_atualiza_modalidade = false;
    std::string sql_titulo_pagar;  // the statement as designed

    ui::Panel* Panel1;
    ui::Label* Label_Empresa;
    ui::ComboBox* Combo_Empresa;  // "E&mpresa": lists Q_Empresa; the choice moves Q_Empresa
    ui::GroupBox* GroupBox1;
    ui::Label* Label_Campo;
    ui::ComboBox* ComboBox1;  // "&Campo"
    ui::Label* Label_Operador;
    ui::ComboBox* ComboBox2;  // "&Operador"
    ui::Label* Label_Conteudo;
    ui::Edit* Word_Search;  // "Co&nteúdo"
    ui::SpeedButton* B_Pesquisa;
    ui::RadioGroup* RG_Caixa;  // "&Maiúsculas", "Mi&núsculas", "&Idêntico"
    ui::CheckBox* CheckBox1;   // "Abertos"
    ui::CheckBox* CheckBox2;   // "Liquidados"
    ui::CheckBox* CheckBox3;   // "Vencidos"
    ui::CheckBox* CheckBox4;   // "PagFor"
    ui::DBGrid* DBGrid1;
    ui::MenuItem* NotasEntrada1;  // "Notas Fiscais de &Entrada": the incoming-note list
    QLabel* Image1;  // PagFor: no pending return
    QLabel* Image2;  // PagFor: pending return
    ui::SpeedButton* B_Recibo;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    virtual void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void Combo_EmpresaCloseUp(QObject* Sender);
    virtual void B_PesquisaClick(QObject* Sender);
    virtual void ComboBox1Change(QObject* Sender);
    virtual void CheckBox4Click(QObject* Sender);
    virtual void CheckBox2Click(QObject* Sender);
    virtual void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    virtual void B_ReciboClick(QObject* Sender);

    virtual void Q_TituloPagarBeforeOpen(db::DataSet& DataSet);
    virtual void Q_TituloPagarAfterOpen(db::DataSet& DataSet);
    virtual void Q_TituloPagarAfterInsert(db::DataSet& DataSet);
    virtual void Q_TituloPagarAfterEdit(db::DataSet& DataSet);
    virtual void Q_TituloPagarBeforePost(db::DataSet& DataSet);
    virtual void Q_TituloPagarAfterPost(db::DataSet& DataSet);
    virtual void Q_TituloPagarBeforeDelete(db::DataSet& DataSet);

    // True when the title being inserted in dataSet is manual ('D') and manual titles may only be
    // dated N days back (N > 0): the detail then enables its emission-date edit.
    bool habilitarDataEmissao(db::DataSet& dataSet);

    // The company chosen in the look-up (0 for "<Todas>").
    double EmpresaEscolhida() const;

    // Runs the search with the screen's criteria (as B_Pesquisa, F9).
    void Pesquisa();

private:
    void preencheEmpresas();
    void aplicaItensOrigem();
    void defineParametrosSituacao();
    std::vector<double> codigosEmpresa_;
    bool criterioAplicado_ = false;
    bool gravandoAlteracao_ = false;
};

extern ui::FormRef<TF_Titulo_Pagar> F_Titulo_Pagar;

// A payables list created for one command of another screen: it is F_Titulo_Pagar while it lives
// (the title screens address it there) and is freed afterwards, also after an error, giving the
// variable back.
struct ListaTituloPagarComando {
    explicit ListaTituloPagarComando(TF_Titulo_Pagar* t) : tela(t), anterior(F_Titulo_Pagar) { F_Titulo_Pagar = t; }
    ~ListaTituloPagarComando() {
        if (tela) tela->Free();
        F_Titulo_Pagar = anterior;
    }
    ListaTituloPagarComando(const ListaTituloPagarComando&) = delete;
    ListaTituloPagarComando& operator=(const ListaTituloPagarComando&) = delete;
    TF_Titulo_Pagar* tela;
    QPointer<TF_Titulo_Pagar> anterior;
};

// Opens the company list and the titles of a list used as a title factory, for the database user
// and every company: Chave 1 without situations to insert a new title, or one title's key with
// every situation ("S") to change or delete it (empty when the user's rights hide it).
void AbreTitulosComando(TF_Titulo_Pagar& Lista, const db::Value& Chave, bool TodasSituacoes);

} // namespace orbek
