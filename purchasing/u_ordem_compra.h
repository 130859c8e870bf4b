#pragma once
// TF_OrdemCompra: the list of cattle purchase orders ("Ordens de Compra de Matéria Prima"). The
// orders of one production line are items of a calendar laid out by slaughter date; the screen
// owns the order query MainTable the whole subsystem works on, creates and opens orders through
// the detail screen, and moves the current order through its situations with the state buttons.
// Other screens reach it through the global F_OrdemCompra.
#include "forms/c_entry_grid5.h"
#include "purchasing/calendario_ordem_compra.h"
#include "purchasing/ordem_compra_registro.h"
#include "purchasing/planner.h"

#include <QLabel>

namespace orbek {

class TF_OrdemCompraPesquisa;

class TF_OrdemCompra : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompra(QWidget* Owner = nullptr);
    ~TF_OrdemCompra() override;

    // "O" when opened as the purchase-order screen; the settlement screens set "F".
    std::string form;
    bool EntrouPrevisoes = false;
    // The next search centres the calendar on the base date.
    bool reposicionar_calendario = true;

    // Production lines of process "M" the user may use (the current company's first).
    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    db::Query Q_Parametros;
    db::Query Q_Parametro_Compra;
    db::Query Q_Permissao;
    db::Query Q_TotalOrdemCompra;

    ui::Panel* Panel1;
    ui::Label* Label1;
    ui::ComboBox* DBLookupComboBox1;  // "Linha Produção": lists Q_Empresa; the choice moves Q_Empresa
    ui::Label* Label2;
    ui::DateEdit* cxDatePeriodo;      // "Data Base"
    ui::SpeedButton* SpeedButton1;    // "&Fechar"
    ui::SpeedButton* SpeedButton2;    // "&Cancelar"
    ui::SpeedButton* SpeedButton3;    // "C&alcular" (never enabled)
    ui::SpeedButton* SpeedButton4;    // "A&provar"
    ui::SpeedButton* b_enviar;        // "&Enviar"
    ui::SpeedButton* btnFecharPrevisao;
    ui::SpeedButton* btnReprogramar;
    QLabel* ImageFechar;
    QLabel* ImageCancelar;
    QLabel* ImageCalcular;
    QLabel* ImageAprovar;
    QLabel* ImageRetorna;
    QLabel* ImageDesfazCalcular;
    std::vector<ui::Label*> Legenda;  // "Aprovadas", "Pendentes", ...
    TDBPlanner* DBPlanner2;
    std::unique_ptr<TDBPeriodSource> DBPeriodSource1;

    TF_OrdemCompraPesquisa* F_OrdemCompraPesquisa = nullptr;  // the search dialog (owned)

    // The glyph image of a state-button glyph.
    QLabel* imagem(Glifo g) const;

    void FormCreate(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    virtual void DBLookupComboBox1CloseUp(QObject* Sender);
    // New, alter and delete through the detail screen (Sender: the button).
    virtual void B_NovoClick(QObject* Sender);
    virtual void B_Pesquisa_PrincipalClick(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton4Click(QObject* Sender);
    virtual void b_enviarClick(QObject* Sender);
    virtual void btnFecharPrevisaoClick(QObject* Sender);
    virtual void btnReprogramarClick(QObject* Sender);

    // Centres the calendar on the base date.
    void ReposicionarCalendario();
    // The state-button rule by "Situação" of the given order query.
    void AtivaBotoes(db::DataSet& M_Table);
    // True when the session's user approves orders of the line's company.
    bool Aprovador();

    virtual void MainTableAfterInsert(db::DataSet& DataSet);
    void MainTableAfterOpen(db::DataSet& DataSet) override;
    virtual void MainTableAfterScroll(db::DataSet& DataSet);
    // The checks before posting or deleting an order (u_ordem_compra_validacao.cpp).
    virtual void MainTableBeforePost(db::DataSet& DataSet);
    virtual void MainTableBeforeDelete(db::DataSet& DataSet);
    // Checks the detail screen asks on the current order: may its items and terms change (shows
    // why not), does the property belong to the owner (warns), may a slaughter for others be
    // bought, is a carcass weighing released or the schedule closed, do receipts or incoming notes
    // need the new rancher and property, and has the order no settlement (false on any error).
    bool VerificaSituacao(bool validar_recebimento);
    bool ValidaPropriedade(double id_proprietario, double id_propriedade);
    bool validarOCTerceiro();
    bool VerificaExisteAbate();
    bool VerificaExisteEscalaAbate();
    bool ValidaNecessidadeAtualizaRecebimento();
    bool ValidaNecessidadeAtualizaNotaFiscal();
    bool ValidaSeExistenciaAcerto();
    // The price tables valid on a date for the line's company (the checks' price-table step).
    db::Query QPrecoOriginacao;
    virtual void Q_Parametro_CompraAfterOpen(db::DataSet& DataSet);
    virtual void DBPlanner2ItemDblClick(const TPlannerItem& Item);
    // Moves the order to the day of the target cell: edit, post (with the checks), apply.
    virtual void DBPlanner2ItemMove(const TPlannerItem& Item, int ToColumn, int ToPosition);
    virtual void DBPeriodSource1FieldsToItem(const PlannerRow& Row, TPlannerItem& Item);

    // The company and line of the selected production line (0 without one).
    double EmpresaLinha() const;
    double IdLinhaProducao() const;
    // The calendar's period for the base date.
    JanelaCalendario Janela() const;

private:
    void abreParametros();
    void aplicaRegra(ui::SpeedButton* botao, const RegraBotao& regra);
    void recarregaLinhas();
    // Approving from the list: the checks of the row's save on the current row, before the move.
    void ChecaGravacaoAntesDaAprovacao();
    std::string usuarioPermissao_;  // the session's user, read with the approval right
};

extern ui::FormRef<TF_OrdemCompra> F_OrdemCompra;

} // namespace orbek
