// The batch commands of the "Lotes Abate" tab: the slip of the focused batch by the plant's layout,
// the settlement report's batches, the weighing generation behind the settlement login, and the
// settlement list. Every command but "Visualizar Tudo" first writes the pending batch and price edits.
#include "purchasing/u_ordem_compra_detalhe.h"

#include "forms/u_login_faturamento.h"
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/romaneio_lote_regras.h"
#include "purchasing/u_ordem_compra.h"
#include "weighing/relatorio_romaneio_abate_h.h"
#include "weighing/relatorio_romaneio_abate_m.h"
#include "weighing/romaneio_layouts.h"
#include "weighing/u_gera_pesagem_carcaca.h"
#include "weighing/u_ordem_compra_detalhe_romaneio_abate.h"

namespace orbek {

namespace {

using ui::u;

const char* const kSemDadosRomaneio = "Não há dados para impressão do relatório!";

// Runs a slip with the text printer closed afterwards, also when it fails.
template <class F>
void comImpressoraFechada(textprint::TextPrinter& impressora, F corpo) {
    try {
        corpo();
    } catch (...) {
        impressora.Fechar();
        throw;
    }
    impressora.Fechar();
}

// Creates a form owned by the screen, runs f on it and releases it in every case.
template <class T, class F>
void comFormLiberado(QWidget* dono, F f) {
    T* form = ui::create<T>(dono);
    try {
        f(*form);
    } catch (...) {
        form->Free();
        throw;
    }
    form->Free();
}

}  // namespace

// ---- Slip ----

void TF_OrdemCompraDetalhe::SpeedButton3Click(QObject*) {
    GravaLotesPendentes();
    ImprimeRomaneioLote(true);
}

void TF_OrdemCompraDetalhe::ImprimeRomaneioLote(bool PorBotao) {
    if (!Q_LoteAbate.Active() || Q_LoteAbate.IsEmpty()) return;
    const double lote = Q_LoteAbate["ID_LOTE_ABATE"].asFloat();
    const db::Value configurado = LeConfiguracao("LAYOUT_ROMANEIO_ORDEM_COMPRA");
    // The one layout table of the slips (weighing/romaneio_layouts.h).
    const LayoutRomaneioTexto layout = LayoutRomaneio(configurado.isNull() ? std::string() : configurado.toString());

    if (layout.tipo == TipoRomaneio::H) {
        TRelatorioRomaneioAbateH h;
        if (!h.Abre({lote})) {
            ui::information(u(kSemDadosRomaneio));
            return;
        }
        if (PorBotao) MostraPreview(this, h.GeraDocumento());
        return;
    }

    data_abate = campo("Data Abate") ? campo("Data Abate")->value() : db::Value();
    Q_Principal.Close();
    Q_Principal.Open();
    if (Q_Principal.IsEmpty()) {
        ui::information(u(kSemDadosRomaneio));
        return;
    }
    Q_Principal.Last();
    ultima_cabeca = Q_Principal["ID_CARCACA_PESAGEM"].asFloat();
    Q_Principal.First();
    primeira_cabeca = Q_Principal["ID_CARCACA_PESAGEM"].asFloat();

    switch (layout.tipo) {
    case TipoRomaneio::M: {
        TRelatorioRomaneioAbateM m;
        if (!m.Abre(lote)) {
            ui::information(u(kSemDadosRomaneio));
            return;
        }
        if (PorBotao) MostraPreview(this, m.GeraDocumento());
        break;
    }
    case TipoRomaneio::N:
        comFormLiberado<TF_OrdemCompraDetalheRomaneioAbate>(
            this, [&](TF_OrdemCompraDetalheRomaneioAbate& f) { f.visualizarRomaneio(lote); });
        break;
    case TipoRomaneio::H:
        break;
    default: {
        // The text slips on the screen's printer: the slip sets the printer up, opens and closes
        // it however it ends.
        ContextoRomaneio c;
        c.impressora = &RDprint1;
        if (TF_OrdemCompra* l = Lista())
            if (l->Q_Empresa.Active() && !l->Q_Empresa.IsEmpty()) c.codigoEmpresa = l->Q_Empresa["CODIGO_EMPRESA"].asFloat();
        c.idLoteAbate = lote;
        c.ultimaCabeca = ultima_cabeca;
        comImpressoraFechada(RDprint1, [&] { ImprimeRomaneioTexto(layout.valor, c, this); });
        break;
    }
    }
}

// ---- Settlement report ----

std::vector<double> TF_OrdemCompraDetalhe::PreparaLotesAcerto() {
    std::vector<double> selecionados, daOrdem;
    const db::Bookmark atual = Q_LoteAbate.GetBookmark();
    for (const db::Bookmark& b : cxGrid2->SelectedRows()) {
        Q_LoteAbate.GotoBookmark(b);
        selecionados.push_back(Q_LoteAbate["ID_LOTE_ABATE"].asFloat());
    }
    const bool reciboUnico = chkImprimirReciboUnico && chkImprimirReciboUnico->isChecked();
    if (reciboUnico && selecionados.size() < 2)
        for (Q_LoteAbate.First(); !Q_LoteAbate.Eof(); Q_LoteAbate.Next())
            daOrdem.push_back(Q_LoteAbate["ID_LOTE_ABATE"].asFloat());
    Q_LoteAbate.GotoBookmark(atual);
    const double focado = Q_LoteAbate["ID_LOTE_ABATE"].asFloat();
    const std::vector<double> lotes = LotesRelatorioAcerto(reciboUnico, focado, selecionados, daOrdem, LotesAcertoLote);
    LimpaClausulaIn(1);
    for (double l : lotes) InsereClausulaIn(1, db::Value(l));
    // The advances of the focused batch's settlements are read again.
    Q_AdiantamentoAcerto.Close();
    Q_AdiantamentoAcerto.ParamByName("ID_LOTE_ABATE").setAsFloat(focado);
    Q_AdiantamentoAcerto.Open();
    return lotes;
}

void TF_OrdemCompraDetalhe::SpeedButton5Click(QObject*) {
    GravaLotesPendentes();
    if (!Q_LoteAbate.Active() || Q_LoteAbate.IsEmpty()) return;
    PreparaLotesAcerto();
    AbreRelatorioAcerto(valor("Número Ordem Compra"), chkImprimirReciboUnico && chkImprimirReciboUnico->isChecked());
}

// ---- Weighing generation ----

void TF_OrdemCompraDetalhe::Visualizar1Click(QObject*) {
    if (!LiberaFuncaoFaturamento(this, "F_OrdemCompraDetalhe", "Gera Pesagem das Carcaças")) return;
    // Each proven unlock toggles the command; it lasts while the screen is open.
    pesagemLiberada_ = !pesagemLiberada_;
    SpeedButton2->setVisible(pesagemLiberada_);
}

void TF_OrdemCompraDetalhe::EncerraLiberacaoPesagem() {
    pesagemLiberada_ = false;
    SpeedButton2->setVisible(false);
}

void TF_OrdemCompraDetalhe::SpeedButton2Click(QObject*) {
    // No proven unlock in this showing, no generation: the weights change what the rancher is paid.
    if (!pesagemLiberada_) return;
    GravaLotesPendentes();
    if (!Q_LoteAbate.Active() || Q_LoteAbate.IsEmpty()) return;
    const double lote = Q_LoteAbate["ID_LOTE_ABATE"].asFloat();
    const double prevista = Q_LoteAbate["QUANTIDADE_PREVISTA"].asFloat();
    comFormLiberado<TF_GeraPesagemCarcaca>(this, [&](TF_GeraPesagemCarcaca& f) {
        f.id_lote_abate = lote;
        f.quantidade_prevista = prevista;
        f.ShowModal();
    });
    AbrePrecosLote();
    aplicaComandosLote();
    SpeedButton2->setEnabled(true);
    SpeedButton3->setEnabled(true);
}

}  // namespace orbek
