#pragma once
// TF_FaturamentoEntrada: the settlement list ("Faturamento de Entrada"), opened by the export
// Ex_F_Faturamento. One row per cattle purchase order released for invoicing, with its purchase and
// settled values, totals of heads and values, and a colour that tells how far its settlements have
// gone. Its current row is the current order of every settlement screen (global
// F_FaturamentoEntrada). The search dialog (F_FaturamentoPesquisa) refreshes it; the shortcuts panel
// (F_FaturamentoEntradaAtalhos) opens only after the authorising login.
#include "forms/c_entry_grid5.h"
#include "settlement/faturamento_entrada_regras.h"

namespace orbek {

class TF_FaturamentoPesquisa;
class TF_FaturamentoEntradaAtalhos;

class TF_FaturamentoEntrada : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_FaturamentoEntrada(QWidget* Owner = nullptr);
    ~TF_FaturamentoEntrada() override;

    // "F" from the first show on: the record screens opened from here work in settlement mode.
    std::string form;
    // A settlement record was opened in this session (the panel then proposes the reduced rate).
    bool AcertoAberto = false;

    db::Query Q_TotalOrdemCompra;   // QUANTIDADE, TOTAL BOI, TOTAL VACA, TOTAL REAIS
    db::Query Q_TotalGeral;         // VALOR_TOTAL_COMPRA, VALOR_TOTAL_ACERTO
    db::Query Q_Empresa;            // companies the user may use
    db::DataSource DS_Empresa;
    db::Query Q_Parametros;         // FUNCAO of the chosen company
    db::Query Q_ParametrosMateriais;  // devolution defaults of the chosen company

    ui::Panel* Panel1;
    ui::Label* Label1;                // "Empresa"
    ui::ComboBox* DBLookupComboBox1;  // lists Q_Empresa; the choice moves Q_Empresa
    ui::CheckBox* CheckBox1;          // "Visualizar Todos", never visible
    ui::DBGrid* DBGrid1;
    ui::Panel* PanelTotais;
    ui::Label* LabelTotalOrdemCompra;
    ui::Label* LabelBois;
    ui::Label* LabelVacas;
    ui::Label* LabelValorTotalCompra;
    ui::Label* LabelValorTotalAcerto;
    std::vector<ui::Label*> Legenda;  // "Pendente", "Faturada", "Impressa", "Cancelada/Denegada"
    ui::MenuItem* Atalhos1;           // never visible; its key combination is the company's FUNCAO

    void FormCreate(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    // "&Carcaças": the classification listing of the current order's carcasses.
    void B_PrintClick(QObject* Sender) override;
    virtual void B_Pesquisa_PrincipalClick(QObject* Sender);
    virtual void DBLookupComboBox1CloseUp(QObject* Sender);
    virtual void Atalhos1Click(QObject* Sender);
    virtual void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void MainTableAfterOpen(db::DataSet& DataSet) override;
    virtual void MainTableAfterScroll(db::DataSet& DataSet);

    // The company chosen (0 without one).
    double EmpresaEscolhida() const;
    // Runs the search with these choices: the three queries rebuilt, bound and opened.
    void Pesquisa(const CriteriosFaturamento& Criterios);
    // The authorising login (LiberaFuncaoFaturamento); when it unlocks, the shortcuts panel opens
    // with the list's button states.
    void AbreAtalhos(QWidget* Owner);
    // The colour of a row's text by its settlements.
    static QColor CorTexto(CorFaturamento Cor);

private:
    void leParametros();
    void mostraTotais();
};

extern ui::FormRef<TF_FaturamentoEntrada> F_FaturamentoEntrada;

} // namespace orbek
