#pragma once
// TF_AprovacaoTituloPagarDetalhe ("Detalhes da Devolução"): for one receivable title a goods return
// touched, the order and notes behind it, the collection instructions given on the title, the
// returned items with their discounts and reasons, and the agent's commission movements of the
// order. From it the user opens the receivable title (read-only) and, outside history mode, the
// order. A read-only screen: it changes nothing in the database.
#include "forms/c_consult_form5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <functional>

namespace orbek {

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarDetalhe(QWidget* Owner = nullptr);
    ~TF_AprovacaoTituloPagarDetalhe() override;

    // ---- Set by the opener between creation and showing ----
    // History mode: the title comes from the list holding the order's history and the order from
    // the order form (PedidoHistorico).
    bool titulo_historico = false;
    double SequencialTituloReceber = 0;  // the title selected in the opener's list
    double PedidoHistorico = 0;          // history mode: the order form's order
    double CodigoEmpresa = 0;            // the opener's company (for the title's consultation)
    // Outside history mode "&Título Receber" opens the title read-only for the opener (its timer).
    std::function<void()> HabilitaTimerOrigem;

    db::Query Q_Detalhes, Q_Instrucao, Q_Comissao, Q_ContaCorrente;
    db::DataSource DS_Detalhes, DS_Instrucao, DS_Comissao, DS_ContaCorrente;
    ui::PageControl* PageControl1;
    ui::TabSheet* tsInstrucoes;
    ui::TabSheet* tsItens;
    ui::TabSheet* tsContaCorrente;
    ui::DBGrid* grdInstrucoes;
    ui::DBGrid* grdItens;
    ui::DBGrid* grdContaCorrente;

    // The four queries reopened for the title and order of the mode.
    void Abre();

    void FormShow(QObject* Sender) override;
    void b_detalheClick(QObject* Sender);
    void b_imprimeClick(QObject* Sender);
};

// The statements of the four queries.
std::string SqlDetalhesDevolucao();
std::string SqlInstrucoesDevolucao();
std::string SqlComissaoDevolucao();
std::string SqlContaCorrenteDevolucao();

extern ui::FormRef<TF_AprovacaoTituloPagarDetalhe> F_AprovacaoTituloPagarDetalhe;

}  // namespace orbek
