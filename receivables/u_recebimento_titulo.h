#pragma once
// TF_Recebimento_Titulo ("Liquidação de Títulos"): settles open receivable titles. The user picks a
// branch, a company and a base date, gathers pending titles by one of six criteria, picks a
// settlement type and presses "&Baixar". Letters D, F and N settle the current title through the
// receipt detail and a one-title receipt written here; B gathers one or more titles for the bank
// dialog. Every settlement goes through the session's own work rows (view work_recebimento),
// which the dialogs edit through this screen's Q_Recebimento_Titulo while it is open as
// F_Recebimento_Titulo.
//
// Returns mode: the goods-return wizard creates the screen, sets devolucao (and
// devolucao_integral), gives Q_Local the text of Q_Empresa, sets both company boxes to 0, the base
// date, the criterion "Cliente" with the client code, and shows it. Nothing here then commits: the
// wizard owns the transaction.
#include "forms/c_single_form.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "receivables/recebimento_regras.h"

#include <functional>
#include <string>
#include <vector>

namespace orbek {

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QWidget* Owner = nullptr);
    ~TF_Recebimento_Titulo() override;

    db::Query Q_Local;    // branches the login may use
    db::Query Q_Empresa;  // the same with "(0) <Todas> "
    db::Query Q_Titulo_Aberto;
    db::DataSource DS_Titulo_Aberto;
    db::UpdateSQL Upd_Recebimento_Titulo;
    db::Query Q_Recebimento_Titulo;  // the work rows of the settlement under way
    db::DataSource DS_Recebimento_Titulo;
    db::UpdateSQL Upd_Cheque_Pre;
    db::Query Q_Cheque_Pre;
    db::DataSource DS_Cheque_Pre;
    db::UpdateSQL Upd_Movimento;
    db::Query Q_Movimento;  // the bank movement being created

    std::string sql_anterior, sql_anterior_titulo, sql_anterior_cheque;
    std::string sql_anterior_modifica;  // the work rows' design-time modify statement
    std::vector<double> clausula_in_titulo;  // title keys gathered by key, number and bank number
    db::DateTime v_data_base;
    std::string v_tipo_baixa;
    double v_total_cheques_inserido = 0;
    int permite_cancelar = 0;
    bool devolucao = false;
    bool devolucao_integral = false;

    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;  // "Títulos Pendentes"
    ui::TabSheet* TabSheet2;  // "Títulos Liquidados"
    ui::ComboBox* DBLookupComboBox1;  // "&Local"
    ui::ComboBox* DBLookupComboBox3;  // "&Empresa"
    ui::DateEdit* DataBase;
    ui::ComboBox* ComboBox1;  // "&Critério"
    ui::Edit* Edit1;
    ui::Edit* Edit4;
    ui::Edit* Edit2;
    ui::SpeedButton* b_cliente;
    ui::Label* Label2;
    ui::Edit* Edit_Mes;
    ui::Label* Label6;
    ui::DateEdit* DateEdit1;
    ui::DateEdit* DateEdit2;
    ui::SpeedButton* b_executa;
    ui::Edit* Edit3;  // "T&ipo Baixa"
    ui::SpeedButton* b_tipobaixa;
    ui::Label* Label4;
    ui::SpeedButton* b_baixar;
    ui::DBGrid* DBGrid3;
    ui::SpeedButton* b_detalhes;
    ui::SpeedButton* B_Imprime;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    virtual void PageControl1Change(QObject* Sender);
    virtual void DBLookupComboBox1CloseUp(QObject* Sender);
    virtual void DataBaseEnter(QObject* Sender);
    virtual void DataBaseExit(QObject* Sender);
    virtual void ComboBox1Change(QObject* Sender);
    virtual void Edit1Exit(QObject* Sender);
    virtual void Edit4Exit(QObject* Sender);
    virtual void Edit2Exit(QObject* Sender);
    virtual void b_clienteClick(QObject* Sender);
    virtual void Edit_MesExit(QObject* Sender);
    virtual void b_executaClick(QObject* Sender);
    virtual void Edit3Exit(QObject* Sender);
    virtual void b_tipobaixaClick(QObject* Sender);
    virtual void b_baixarClick(QObject* Sender);
    virtual void b_detalhesClick(QObject* Sender);
    virtual void DBGrid3DblClick(QObject* Sender);
    virtual void Q_Titulo_AbertoAfterOpen(db::DataSet& DataSet);
    virtual void Q_Recebimento_TituloBeforePost(db::DataSet& DataSet);
    virtual void Q_Cheque_PreBeforeInsert(db::DataSet& DataSet);
    virtual void Q_Cheque_PreAfterInsert(db::DataSet& DataSet);
    virtual void Q_Cheque_PreBeforePost(db::DataSet& DataSet);
    virtual void Q_MovimentoAfterInsert(db::DataSet& DataSet);
    // Refresh of the pending list.
    void Reativa_Sql();

    // ---- Second tab: the settlements of a period ----
    db::Query Q_Tipo_Baixa;  // type filter, "<Todos>" 0 first
    db::Query Q_Baixa;       // one row per settlement
    db::DataSource DS_Baixa;
    db::Query Q_Recebimento_Fatura;         // titles of a one-title receipt
    db::Query Q_Recebimento;                // titles of a bank movement
    db::Query Q_Recebimento_Titulo_Cheque;  // titles of a cheque
    db::Query Q_Recebimento_Conversao;      // origin titles of a conversion
    db::DataSource DS_Titulos_Movimento;
    db::Query Q_Soma_Liquido;
    ui::DateEdit* RedivaDateTimeEdit1;
    ui::DateEdit* RedivaDateTimeEdit2;
    ui::ComboBox* DBLookupComboBox2;  // "Tipo Baixa"
    ui::SpeedButton* SpeedButton1;
    ui::DBGrid* DBGrid1;
    ui::Label* DBText3;  // "Valor Total"
    ui::Label* DBText4;  // "Quantidade"
    ui::SpeedButton* b_cancelar;
    ui::DBGrid* DBGrid2;
    ui::SpeedButton* SpeedButton2;  // takes one title out of a bank movement
    ui::SpeedButton* b_modifica;

    // The kinds of a settlement row.
    enum class TipoMovimento { Nenhum, Recebimento, Banco, Cheque, Conversao };
    TipoMovimento TipoMovimentoAtual() const;
    // The title query of the current movement (null when none).
    db::Query* TitulosMovimento();
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void Q_BaixaAfterOpen(db::DataSet& DataSet);
    virtual void Q_BaixaAfterScroll(db::DataSet& DataSet);
    virtual void b_cancelarClick(QObject* Sender);
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void b_modificaClick(QObject* Sender);
    virtual void DBGrid2DblClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    // The chosen settlement type of the filter (0 = all).
    double TipoBaixaFiltro() const;

    // The chosen branch and company (0 = all), and a choice by code (the wizard sets both to 0).
    double LocalEscolhido() const;
    double EmpresaEscolhida() const;
    void EscolheLocal(double Codigo);
    void EscolheEmpresa(double Codigo);
    // The branch company the settlement works for: the chosen branch, or in the returns mode the
    // current pending title's branch.
    double EmpresaFilial() const;
    // The settlement type code typed (0 when empty or not a number).
    double CodigoTipoBaixa() const;
    // Marks or unmarks the pending row at a position (as the user does in the grid).
    void MarcaTitulo(int Linha, bool Marcado);

private:
    void preencheLocais(db::Query& Origem, ui::ComboBox* Caixa, std::vector<double>& Codigos);
    void abrePendentesComChaves();
    void defineParametrosPendentes(double Local);
    void buscaTitulo(int Criterio, ui::Edit* Campo);
    void abreTrabalho(const std::vector<double>& Chaves, bool SoNaoCarimbados);
    void adicionaTrabalho(const ParametrosRecebimento& P, const std::vector<std::string>& Contas, bool Zerado);
    void baixaUmTitulo(const ParametrosRecebimento& P, const std::vector<std::string>& Contas);
    void baixaVariosTitulos(const ParametrosRecebimento& P, const std::vector<std::string>& Contas, CaminhoBaixa Caminho);
    void baixaPorCheque();
    void baixaPorConversao();
    void limpaTrabalho();
    std::vector<double> codigosLocal_, codigosEmpresa_, codigosTipoBaixa_;
    static constexpr int kPeriodoLiquidacaoCriterio = 3;  // the pending criterion "Período"
    void criaLiquidados();
    void entraLiquidados();
    // Runs Passo as one transaction, or in the returns mode under a savepoint of its own.
    void emUnidadeLiquidados(const std::function<void()>& Passo);
};

extern ui::FormRef<TF_Recebimento_Titulo> F_Recebimento_Titulo;

// The accounting-account key of a display number for a branch: the account of the branch or of a
// company whose filial row names the branch; null for an empty or 0 number or none found.
db::Value ChaveContaContabilRecebimento(const db::Value& Numero, double EmpresaFilial);

} // namespace orbek
