#pragma once
// The dialogs of an order's discount table:
// - TF_OrdemCompraDetalheInsereTabelaDesconto ("Ordem Compra Inserir Tabela Desconto") adds to
//   the order the company rows matching four filters (species, weighing class, typification,
//   carcass quality; 0 = every value) that the order does not hold yet, all in one transaction;
// - TF_TabelaDescontoDetalhe ("Tabela Desconto Detalhe") changes the percentage of one row of
//   the order's copy (its keys are editable only while a new row is inserted).
#include "forms/c_detail_grid5.h"
#include "forms/c_single_form5.h"
#include "platform/ui/data_controls.h"

#include <QProgressBar>

namespace orbek {

class TF_OrdemCompraDetalheInsereTabelaDesconto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheInsereTabelaDesconto(QWidget* Owner = nullptr);

    // The order and its company (set by the caller before showing).
    double IdOrdemCompra = 0;
    double Empresa = 0;

    ui::Label* lblEmpresa;
    ui::NumberEdit* edtEspecie;
    ui::SpeedButton* btnEspecie;
    ui::Label* lblEspecie;
    ui::NumberEdit* edtClassificacao;
    ui::SpeedButton* btnClassificacao;
    ui::Label* lblClassificacao;
    ui::NumberEdit* edtTipificacao;
    ui::SpeedButton* btnTipificacao;
    ui::Label* lblTipificacao;
    ui::NumberEdit* edtQualidade;
    ui::SpeedButton* btnQualidade;
    ui::Label* lblQualidade;
    QProgressBar* ProgressBar1;
    ui::Button* btnConfirma;  // "&Confirma"

    void FormShow(QObject* Sender) override;
    virtual void btnConfirmaClick(QObject* Sender);
    // Leaving a filter: "< Todas > " for 0 or less, else the description (an unknown code keeps the
    // focus on the filter).
    virtual void FiltroExit(QObject* Sender);
    virtual void btnEspecieClick(QObject* Sender);
    virtual void btnClassificacaoClick(QObject* Sender);
    virtual void btnTipificacaoClick(QObject* Sender);
    virtual void btnQualidadeClick(QObject* Sender);
};

class TF_TabelaDescontoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_TabelaDescontoDetalhe(QWidget* Owner = nullptr);

    // The rows edited (the order screen's Q_TabelaDesconto).
    db::Query* Dados = nullptr;
    db::DataSource DS_Dados;
    double Empresa = 0;  // the row's company

    ui::DBText* DBTextEmpresa;            // DESC_EMPRESA
    ui::DBEdit* DBEdtEspecie;             // ID_ESPECIE_GADO
    ui::SpeedButton* btnEspecie;
    ui::DBText* DBTextEspecie;            // DESC_ESPECIE_GADO
    ui::DBEdit* DBEdtClassificacao;       // ID_CLASSIFICACAO_PESAGEM
    ui::SpeedButton* btnClassificacao;
    ui::DBText* DBTextClassificacao;      // DESC_CLASSIFICACAO_PESAGEM
    ui::DBText* DBTextPesoInicial;
    ui::DBText* DBTextPesoFinal;
    ui::DBEdit* DBEdtTipificacao;         // ID_TIPIFICACAO_GADO
    ui::SpeedButton* btnTipificacao;
    ui::DBText* DBTextTipificacao;        // DESC_TIPIFICACAO_GADO
    ui::DBEdit* DBEdtQualidade;           // ID_QUALIDADE_CARCACA
    ui::SpeedButton* btnQualidade;
    ui::DBText* DBTextQualidade;          // DESC_QUALIDADE_CARCACA
    ui::DBEdit* DBEdtPercentual;          // PERCENTUAL_DESCONTO ("% Desconto")

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    // The key edits and their lookups are enabled only while a new row is inserted.
    void HabilitaChaveDesconto();
    virtual void ChaveExit(QObject* Sender);
    virtual void btnEspecieClick(QObject* Sender);
    virtual void btnClassificacaoClick(QObject* Sender);
    virtual void btnTipificacaoClick(QObject* Sender);
    virtual void btnQualidadeClick(QObject* Sender);
};

} // namespace orbek
