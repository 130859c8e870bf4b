/*
 * Turns the rows selected in the cheque screen's grid into receipts. Both buttons end in
 * B_VisualizaClick, which collects the movement numbers in clausula_in, has a TF_Recibo_Cheque
 * make the pages, and previews or prints them depending on the Sender.
 */
#include "banking/printing/u_relatorio_recibo.h"

#include "banking/printing/u_impressao_cheque_berdoma.h"
#include "banking/printing/u_recibo_cheque.h"
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "platform/report/output.h"
#include "platform/ui/print_dialog.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace orbek {

ui::FormRef<TF_Relatorio_Recibo> F_Relatorio_Recibo;

TF_Relatorio_Recibo::TF_Relatorio_Recibo(QWidget* Owner) : TF_Print_Form(Owner) {
    setObjectName(QStringLiteral("F_Relatorio_Recibo"));
    setCaption(QStringLiteral("Impressão de Recibos"));
}

TF_Relatorio_Recibo::~TF_Relatorio_Recibo() = default;

// Passes its own Sender on, which is how the shared handler knows that it must print.
void TF_Relatorio_Recibo::B_ImprimeClick(QObject* Sender) { B_VisualizaClick(Sender); }

void TF_Relatorio_Recibo::B_VisualizaClick(QObject* Sender) {
    if (!PrintDialog1->Execute()) return;
    TF_Impressao_Cheque_Berdoma* tela = F_Impressao_Cheque_Berdoma;
    if (!tela) return;

    // The selected rows of the screen's work table, from its first row.
    clausula_in.clear();
    db::Query& work = tela->TB_Work_Cheque;
    double contaCorrente = 0;
    const std::vector<db::Bookmark>& selecionadas = tela->DBGrid1->SelectedRows();
    // Walking the table rather than the selection gives the numbers in the table's order, whatever
    // order the rows were clicked in.
    for (work.First(); !work.Eof(); work.Next()) {
        if (std::find(selecionadas.begin(), selecionadas.end(), work.GetBookmark()) == selecionadas.end()) continue;
        if (!clausula_in.isEmpty()) clausula_in += QLatin1Char(',');
        clausula_in += QString::fromStdString(work["SEQUENCIAL_MOVIMENTO_BANCARIO"].asString());
    }
    if (!work.IsEmpty()) contaCorrente = work["SEQUENCIAL_CONTA_CORRENTE"].asFloat();

    const bool visualiza = Sender == B_Visualiza;
    if (!visualiza && !PrintDialog1->Execute()) return;

    auto recibo = std::make_unique<TF_Recibo_Cheque>();
    F_Recibo_Cheque = recibo.get();
    // Clears the global on each way out, an exception included. Declared after recibo, it is
    // destroyed first, so the global does not point to a freed report.
    struct Limpa {
        ~Limpa() { F_Recibo_Cheque = nullptr; }
    } limpa;
    if (clausula_in.isEmpty()) return;
    recibo->AbreRecibo(clausula_in, EmpresaAtual().toDouble(), contaCorrente);
    std::shared_ptr<report::Document> paginas = recibo->Gera();
    if (visualiza) MostraPreview(this, paginas);
    else report::print(*paginas, PrintDialog1->printer());
}

} // namespace orbek
