#pragma once
// TF_Titulo_Receber_Novo: the list of receivable titles ("Títulos a Receber"). It searches titles
// by company, situation and one free criterion, shows them in a banded grid and opens the title
// detail to create, change or delete one. Its query Q_Titulo_Receber is the data set the detail
// edits, so other screens use the list, often never shown, as a title factory: create it into
// F_Titulo_Receber_Novo, set avulsa and vSeqNotaSaida, close Q_Titulo_Receber, set its parameters
// (EMPRESA, CHAVE, ABERTO, LIQUIDADO, VENCIDO, a free criterion), open it, then click B_Novo or
// B_Altera or show the detail directly.
#include "forms/c_entry_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "receivables/titulo_receber_regras.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orbek {

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo(QWidget* Owner = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    db::UpdateSQL Upd_Titulo_Receber;
    db::Query Q_Titulo_Receber;
    db::DataSource DS_Titulo_Receber;
    db::Query Q_Empresa;  // companies the user may see, with "<Todas>" (code 0)
    db::DataSource DS_Empresa;

    // Screen state (real names).
    std::string sql_anterior;     // the statement as designed, put back before every search
    std::string OrdenacaoCxGrid;  // ORDER BY list of the grid's sorted columns
    bool vSelecao = false;        // a post carries only a change of the selection mark
    std::string CALCULO_FATURAMENTO;
    bool avulsa = false;          // opened by the stand-alone note detail
    double vSeqNotaSaida = 0;     // that note
    double id_adiantamento_fornecedor = 0;
    // Boleto batch state, used by the list's batch actions.
    int BoletosNovos = 0;
    std::string ImprimeVisualiza;
    db::DateTime ImpressaoBoletoDataBase;
    std::string ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;

    ui::Panel* Panel1;
    ui::Label* Label_Empresa;
    ui::ComboBox* DBLookupComboBox1;  // "Em&presa": lists Q_Empresa
    ui::GroupBox* GroupBox1;
    ui::Label* Label_Campo;
    ui::ComboBox* ComboBox1;  // "&Campo"
    ui::Label* Label_Operador;
    ui::ComboBox* ComboBox2;  // "&Operador"
    ui::Label* Label_Conteudo;
    ui::Edit* Word_Search;  // "Con&teúdo"
    ui::Panel* pnlPeriodo;
    ui::DateEdit* edtDataInicial;
    ui::DateEdit* edtDataFinal;
    ui::RadioGroup* RG_Caixa;  // "&Maiúsculas", "Minúsc&ulas", "I&dêntico"
    ui::CheckBox* CheckBox1;   // "Abertos"
    ui::CheckBox* CheckBox2;   // "Liquidados"
    ui::CheckBox* CheckBox3;   // "Vencidos"
    ui::SpeedButton* B_Pesquisa;
    ui::CheckBox* ToggleSwitchFiltros;  // "Opções de filtragem"
    ui::CxGrid* grd_TituloReceber;      // the banded view view_TituloReceber
    ui::Panel* pnlBottom;
    ui::Button* btnSelecionarTodos;
    ui::Button* btnDesmarcarTodos;
    ui::Button* btnInverterSelecao;
    ui::SpeedButton* b_reabertura;
    ui::SpeedButton* b_exportar;
    ui::SpeedButton* b_Boleto;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    virtual void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void DBLookupComboBox1CloseUp(QObject* Sender);
    virtual void ComboBox1Change(QObject* Sender);
    virtual void SituacaoClick(QObject* Sender);
    virtual void Word_SearchExit(QObject* Sender);
    virtual void B_PesquisaClick(QObject* Sender);
    virtual void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    void OnCliqueTitulo(ui::GridColumn* Column) override;

    virtual void Q_Titulo_ReceberBeforeOpen(db::DataSet& DataSet);
    virtual void Q_Titulo_ReceberAfterOpen(db::DataSet& DataSet);
    virtual void Q_Titulo_ReceberBeforeInsert(db::DataSet& DataSet);
    virtual void Q_Titulo_ReceberAfterInsert(db::DataSet& DataSet);
    virtual void Q_Titulo_ReceberAfterEdit(db::DataSet& DataSet);
    virtual void Q_Titulo_ReceberBeforePost(db::DataSet& DataSet);
    virtual void Q_Titulo_ReceberAfterPost(db::DataSet& DataSet);

    // The emission-date window (checks before saving): refused outside [today - N, today] while
    // habilitarDataEmissao holds; inside it the detail's issue-date edit becomes read-only.
    void ValidaDataEmissao(db::DataSet& dataSet);

    // The note link a post left for the save that applies the title row: written once the title
    // exists, in the same transaction (the detail's save calls it after applying the cache).
    void GravaVinculoPendente();

    // True only for a record being inserted whose ORIGEM starts with 'D' while manual titles may
    // only be dated a number of days back (above 0).
    bool habilitarDataEmissao(db::DataSet& dataSet);

    // The company chosen in the company box (0 for "<Todas>").
    double EmpresaEscolhida() const;

    // Runs the search with the screen's criteria (B_Pesquisa, F9).
    void Pesquisa();

    // The grid's sort as (field, descending) in sort order; changing it rebuilds OrdenacaoCxGrid
    // and reopens the query.
    void OrdenaPor(const std::vector<std::pair<std::string, bool>>& Colunas);

    // Links the titles under IN-list key 33 that still exist to the note vSeqNotaSaida (one block).
    void VinculaTitulosNota();

    // ---- Batch actions and reports (u_titulo_receber_novo_lote.cpp) ----
    db::Query Q_RelatorioTituloReceber;  // one title by :chave, with :hoje
    ui::MenuItem* Inconsistencias1;      // "Visualizar as inconsistências" of the current title
    virtual void btnSelecionarTodosClick(QObject* Sender);
    virtual void btnDesmarcarTodosClick(QObject* Sender);
    virtual void btnInverterSelecaoClick(QObject* Sender);
    virtual void b_BoletoClick(QObject* Sender);
    virtual void b_exportarClick(QObject* Sender);
    virtual void b_reaberturaClick(QObject* Sender);
    virtual void InconsistenciasClick(QObject* Sender);
    // One inconsistency row of the title, in the current transaction.
    void InsereInconsistencia(double sequencial_titulo_receber, const std::string& msg);
    // The one-title report of Chave with Data as today: GeraArquivo 1 stores it as PDF in the
    // title's approval attachment (in the current transaction, or one of its own), any other value
    // previews it.
    void GeraRelatorio(int GeraArquivo, db::DateTime Data, double Chave);

private:
    void criaLote();
    void marcaTitulos(double (*Regra)(double));
    void aplicaOrigensEdicao();
    std::optional<VinculoNotaReceber> vinculoPendente_;
    void preencheEmpresas();
    void defineParametrosPesquisa();
    std::vector<double> codigosEmpresa_;
    std::vector<std::pair<std::string, bool>> ordenacao_;
};

extern ui::FormRef<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;

// The read-only opening for an approval screen: Origem offers the current company and title and a
// timer to enable again afterwards.
struct OrigemConsultaTituloReceber {
    QWidget* Owner = nullptr;
    double CodigoEmpresa = 0;
    double SequencialTituloReceber = 0;
    std::function<void()> HabilitaTimer;
};
void AbreTituloReceberConsulta(const OrigemConsultaTituloReceber& Origem);


} // namespace orbek
