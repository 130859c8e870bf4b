#pragma once
// TF_Instrucao_Titulo ("Instruções"): gives one collection instruction to many receivable titles.
// Stand-alone, the user searches open titles, gathers them into an in-memory work list with the
// instruction's complement and observation, and Confirmar writes one orbek_fin.instrucao_titulo
// row per work row in one transaction. In return mode (devolucao, set by the goods-return wizard
// before showing) the titles are the returned order's, the complement follows from the return and
// every instruction is linked to the return inside the wizard's transaction.
//
// TF_Instrucao_Titulo_Detalhe ("Detalhes Instrução"): the complement and observation of the work
// row being added. TContaCorrente: the bank account chosen for a species change.
#include "forms/c_filter.h"
#include "forms/c_single_form.h"
#include "platform/db/db.h"
#include "platform/db/mem_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "receivables/instrucao_titulo_regras.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

class TContaCorrente {
public:
    double sequencialContaCorrente = 0;
    std::string numeroConta;
    double codigoBanco = 0;
    std::string descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;

    // Reads the account with its agency and bank; every field cleared when there is none.
    void carregaDados(double Conta);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

class TF_Instrucao_Titulo_Detalhe : public TFilter {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo_Detalhe(QWidget* Owner = nullptr);

    ui::DBDateEdit* RedivaDBDateTimeEdit1;  // DATA
    ui::DBEdit* DBEdit1;                    // COMPLEMENTO
    ui::DBMemo* DBMemo1;                    // OBSERVACAO
    ui::PopupMenu* PopupMenu1;

    void LigaLista(db::DataSource& Fonte);
    virtual void FormShow(QObject* Sender);
    void B_OKClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender) override;
};

class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo(QWidget* Owner = nullptr);
    ~TF_Instrucao_Titulo() override;

    bool devolucao = false;
    std::string sql_anterior_titulo, sql_apos_pesquisa, sql_apos_pesquisa2;
    double valor_total = 0;
    std::unique_ptr<TContaCorrente> contaCorrenteSelecionada;

    db::Query Q_Titulo;  // the titles offered (the wizard replaces its text in return mode)
    db::DataSource DS_Titulo;
    db::Query Q_Empresa;
    db::Query Q_Parametros;  // the company's instruction ceiling and return parameters
    db::MemTable Q_Instrucao;  // the work list
    db::DataSource DS_Instrucao;

    // Filters and search bar.
    ui::ComboBox* DBLookupComboBox1;  // company
    ui::CheckBox* CheckBox1;          // "Período"
    ui::ComboBox* ComboBox3;          // "Vencimento" / "Emissão"
    ui::DateEdit* DateEdit1;
    ui::DateEdit* DateEdit2;
    ui::CheckBox* CheckBox2;  // "Todos os Títulos de Pastas Fechadas"
    ui::CheckBox* CheckBox3;  // "Espécie"
    ui::Edit* Edit_EspecieTitulo;
    ui::SpeedButton* b_especie_titulo;
    ui::Label* Lb_EspecieTitulo;
    ui::ComboBox* ComboBox1;  // search field
    ui::ComboBox* ComboBox2;  // operator
    ui::Edit* Edit_Pesquisa;
    ui::RadioGroup* RadioGroup1;  // "&Maiúsculas", "Mi&núsculas", "&Idêntico"
    ui::SpeedButton* B_Pesquisa;
    ui::SpeedButton* B_PesquisaIncluir;  // "Pesquisar e &Incluir"
    ui::SpeedButton* b_seleciona;        // "Selecionar &Todos"
    ui::DBGrid* DBGrid1;                 // titles (multi-select)
    // Instruction and species.
    ui::Edit* Edit_Instrucao;
    ui::SpeedButton* b_instrucao;
    ui::Label* Lb_Instrucao;
    ui::Edit* Edit_Especie;
    ui::SpeedButton* b_especie;
    ui::Label* Lb_Especie;
    // Bank-account panel (species of type "CO").
    ui::Panel* Panel_Conta;
    ui::Edit* Edit_EmpresaLocal;
    ui::SpeedButton* b_empresa_local;
    ui::Label* Lb_EmpresaLocal;
    ui::Edit* Edit_Conta;
    ui::SpeedButton* b_conta;
    ui::Label* Lb_Conta;
    ui::Label* Lb_Banco;
    ui::Label* Lb_Agencia;
    // Work list.
    ui::DBGrid* DBGrid2;
    ui::Label* Lb_Total;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_remove;
    ui::SpeedButton* b_confirmar;
    ui::PopupMenu* PopupMenu1;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose);

    void Atualiza_Dados();
    void Montar_SQL_Titulo();
    PredicadoPesquisa PredicadoBusca() const;
    void OrdenaTitulos(const std::string& Campo);

    // The lookup statement of the instructions the login may give, under the company's ceiling.
    std::string SqlPesquisaInstrucao() const;
    void Edit_InstrucaoExit(QObject* Sender);
    void b_instrucaoClick(QObject* Sender);
    void Edit_EspecieExit(QObject* Sender);
    void b_especieClick(QObject* Sender);
    bool ConfereEmpresaLocal(bool Pesquisa);
    bool ConfereContaCorrente(bool Pesquisa);
    void B_PesquisaClick(QObject* Sender);
    void B_PesquisaIncluirClick(QObject* Sender);
    void b_selecionaClick(QObject* Sender);
    void b_adicionaClick(QObject* Sender);
    void b_removeClick(QObject* Sender);
    void b_confirmarClick(QObject* Sender);

    // The goods-return state (return mode); refuses when no return screen is known.
    EstadoDevolucao Devolucao() const;
    // The instructions written by this screen in this opening (return mode), oldest first.
    const std::vector<double>& InstrucoesGravadas() const { return gravadas_; }

private:
    void criaTela();
    void abreTitulos();
    void habilitaBotoes();
    void limpaEspecie();
    std::string textoFiltrado();
    std::string complementoDevolucao();
    void preparaComplemento(const std::string& TipoComplemento, bool Complemento);
    void preencheLinha(const db::Value& Data, const std::string& Complemento, const std::string& Observacao);
    void gravaLinha(db::Database& Base);
    void atualizaEspecie(db::Database& Base);
    std::vector<double> codigosEmpresa_;
    std::vector<double> gravadas_;
    std::vector<std::string> colunas_;
    bool pesquisouConta_ = false;
};

extern ui::FormRef<TF_Instrucao_Titulo> F_Instrucao_Titulo;
extern ui::FormRef<TF_Instrucao_Titulo_Detalhe> F_Instrucao_Titulo_Detalhe;

} // namespace orbek
