// Billing release of slaughter batches on the detail screen (tab "Lotes Abate"): the release of the
// focused batch with its checks in order and its undo, the lock of the order's negotiation data,
// the closed-batch check of the item commands, the cancel and return of a batch, and the quota and
// price-release check of the batch prices. The checks' statements and decisions are in
// faturamento_lote_regras; what writes (the release or its undo with the items' situation, a
// batch's situation with the authority reprocessing) is one unit of work.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/db/transacao.h"
#include "platform/ui/text.h"

#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/faturamento_lote_regras.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_fechamento.h"
#include "purchasing/validacao_ordem_compra.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStyle>

#include <functional>

namespace orbek {

namespace {

using ui::u;

// A value of a loaded row without moving the cursor (null reads 0).
double valorLinhaFaturamento(db::DataSet& q, int linha, const char* nome) {
    db::Field* f = q.FindField(nome);
    if (!f) return 0.0;
    const db::Value v = q.valueAt(linha, f->index());
    return v.isNullOrEmpty() ? 0.0 : v.toDouble();
}

// The warning box of the release's checks.
void recusaFaturamento(const std::string& texto) {
    ui::warning(ui::qs(texto), u(msg_faturamento::Atencao));
    Abort();
}

// A hidden image holding a button glyph.
QLabel* imagemFaturamento(QWidget* pai, const char* nome, QStyle::StandardPixmap icone) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setPixmap(pai->style()->standardIcon(icone).pixmap(16, 16));
    l->setVisible(false);
    return l;
}

// Runs a move of pkg_lote_abate on a batch, with what goes with it, in one unit of work (its own
// transaction, or a savepoint inside an open one).
void moveLoteFaturamento(const char* Procedimento, double IdLoteAbate, const std::function<void()>& Junto = {}) {
    db::UnidadeTransacao unidade(db::databaseByAlias(db::kDataBaseAlias), "ordem_compra");
    if (Junto) Junto();
    db::Query q;
    q.SQL().setText(std::string("call pkg_lote_abate.") + Procedimento + "(:ID_LOTE_ABATE::double precision)");
    q.ParamByName("ID_LOTE_ABATE").setAsFloat(IdLoteAbate);
    q.ExecSQL();
    unidade.Confirma();
}

// Sets a flag while alive.
struct SinalizaFaturamento {
    bool& flag;
    explicit SinalizaFaturamento(bool& f) : flag(f) { flag = true; }
    ~SinalizaFaturamento() { flag = false; }
};

}  // namespace

void TF_OrdemCompraDetalhe::InicializaFaturamento() {
    using T = TF_OrdemCompraDetalhe;
    ImageAvanca = imagemFaturamento(TabSheet12, "ImageAvanca", QStyle::SP_ArrowForward);
    ImageRetorna = imagemFaturamento(TabSheet12, "ImageRetorna", QStyle::SP_ArrowBack);
    btnCancelaLote = new ui::SpeedButton(TabSheet12, QStringLiteral("btnCancelaLote"), u("Cancelar Lote"),
                                         u(msg_faturamento::DicaCancelaLote));
    btnRetornaLote = new ui::SpeedButton(TabSheet12, QStringLiteral("btnRetornaLote"), u("Retornar Lote"),
                                         u(msg_faturamento::DicaRetornaLote));
    // Beside the release button, hidden until the cash authority shows them.
    if (QLayout* aba = TabSheet12->layout())
        for (int i = 0; i < aba->count(); ++i)
            if (auto* linha = qobject_cast<QBoxLayout*>(aba->itemAt(i)->layout())) {
                const int posicao = linha->indexOf(b_LiberaFaturamento);
                if (posicao < 0) continue;
                linha->insertWidget(posicao + 1, btnRetornaLote);
                linha->insertWidget(posicao + 1, btnCancelaLote);
                break;
            }
    btnCancelaLote->setVisible(false);
    btnRetornaLote->setVisible(false);
    btnCancelaLote->OnClick = ui::handler(this, &T::btnCancelaLoteClick);
    btnRetornaLote->OnClick = ui::handler(this, &T::btnRetornaLoteClick);
    ModoLiberacaoFaturamento(liberado_faturamento);
}

void TF_OrdemCompraDetalhe::ModoLiberacaoFaturamento(bool libera) {
    liberado_faturamento = libera;
    if (QLabel* imagem = libera ? ImageAvanca : ImageRetorna) b_LiberaFaturamento->setIcon(QIcon(imagem->pixmap()));
    b_LiberaFaturamento->setHint(u(libera ? msg_lotes::DicaLiberaFaturamento : msg_lotes::DicaDesfazLiberacao));
}

// ---- Negotiation data ----

void TF_OrdemCompraDetalhe::liberaDadosNegociacao(bool libera) {
    // The settlement mode and the read-only lock of a closed settlement hold the screen's controls:
    // a batch focus locks there but never unlocks.
    const bool podeAbrir = Modo() != "F" && !somenteLeitura_;
    const auto aplica = [this, podeAbrir](std::initializer_list<QWidget*> controles, bool habilita) {
        for (QWidget* w : controles) {
            if (!w || (habilita && !podeAbrir)) continue;
            w->setEnabled(habilita);
            QPalette p = w->palette();
            p.setColor(QPalette::Base, palette().color(habilita ? QPalette::Base : QPalette::Button));
            w->setPalette(p);
        }
    };
    aplica({DBEdit1, SpeedButton12, DBEdit4, b_moeda, DBDateEmbarque, DBDateAbate, cxDBRadioGroup1, DBEdt_Procedencia,
            b_destino_abate, DBCheckPesarBalanca, DBCheckBox4, DBCheckBox1, cxDBRadioGroupNegociacao, SpeedButton15,
            SpeedButton16, DBEditPesoOrigem, DBEditRendimentoNegociado, DBEditPrejuizoLucro, DBEditAumentoDiminuicao},
           libera);
    // Rancher, property and responsible for the slaughter follow a closed schedule, whatever libera says.
    const bool escalaFechada = verificaExisteEscalaAbate();
    aplica({DBEdit2, SpeedButton9, DBEdit3, SpeedButton10, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate}, !escalaFechada);
    if (escalaFechada && podeAbrir) HabilitaControles(TabSheet5, true);
}

bool TF_OrdemCompraDetalhe::validarLoteEncerradoComNegociacaoOC() {
    if (parametro("VALIDAR_ESPECIE_NEGOCIADA_OC") != 1) return true;
    db::Query q;
    q.SQL().setText("/*PRG# 3362*/ select 1 from orbek_pec.lote_abate l"
                    " where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision"
                    "   and l.data_encerramento is not null and l.usuario_encerramento is not null limit 1");
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
    q.Open();
    if (q.IsEmpty()) return true;
    ui::warning(u(msg_faturamento::LoteEncerrado), u(msg_faturamento::Atencao));
    return false;
}

// ---- Release and undo ----

void TF_OrdemCompraDetalhe::b_LiberaFaturamentoClick(QObject*) {
    SinalizaFaturamento liberando(vLiberandoFaturamento);
    if (!Q_LoteAbate.Active() || Q_LoteAbate.IsEmpty()) return;
    if (liberado_faturamento) liberaFaturamentoLote();
    else desfazLiberacaoFaturamentoLote();
    AtivaOrdemRecebimento(false);
}

void TF_OrdemCompraDetalhe::liberaFaturamentoLote() {
    // A pending price row is posted and written; an order in edit is saved and put back in edit.
    if (Q_LoteAbatePreco.Active() &&
        (Q_LoteAbatePreco.State() == db::DataSetState::Edit || Q_LoteAbatePreco.State() == db::DataSetState::Insert))
        Q_LoteAbatePreco.Post();
    if (emEdicao()) {
        Grava();
        Altera();
    }
    GravaLotesPendentes();
    const double lote = Q_LoteAbate["ID_LOTE_ABATE"].asFloat();
    const double ordem = valor("Número Ordem Compra");

    // 1. Pens of the order's slaughter day that no batch holds.
    {
        db::Query q;
        q.SQL().setText(SqlCurralNaoAlocado());
        db::Field* abate = campo("Data Abate");
        q.ParamByName("DATA_ABATE").setValue(abate ? abate->value() : db::Value());
        // The company of the production line chosen on the list (the order's own without the list).
        TF_OrdemCompra* lista = Lista();
        const bool comLinha = lista && lista->Q_Empresa.Active() && !lista->Q_Empresa.IsEmpty();
        q.ParamByName("CODIGO_EMPRESA").setAsFloat(comLinha ? lista->Q_Empresa["CODIGO_EMPRESA"].asFloat() : valor("Empresa"));
        q.ParamByName("ID_ORDEM_COMPRA").setAsFloat(ordem);
        q.Open();
        std::vector<std::string> currais;
        for (q.First(); !q.Eof(); q.Next()) currais.push_back(q.FieldByName("CurralNaoAlocado").asString());
        if (!currais.empty()) recusaFaturamento(MensagemCurraisNaoAlocados(currais));
    }
    // 2. Closed at slaughter.
    if (Q_LoteAbate["DATA_ENCERRAMENTO"].isNull() || Q_LoteAbate["USUARIO_ENCERRAMENTO"].isNull())
        recusaFaturamento(msg_faturamento::NaoEncerrado);
    // 3. Confirmation.
    if (ui::confirm(u(msg_faturamento::ConfirmaLiberacao), ui::mbYesNo) != ui::mrYes) Abort();
    // 4. Discount negotiations of every price row of the order.
    if (parametroCompra("CONTROLE_DESCONTO") == 1) {
        db::Query q;
        q.SQL().setText(SqlVerificaTabelaDesconto());
        q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
        q.Open();
        if (!q.IsEmpty())
            recusaFaturamento(MensagemSemNegociacaoDesconto({q["ESPECIE"].asString(), q["CLASSIFICACAO"].asString(),
                                                             q["TIPIFICACAO"].asString(), q["QUALIDADE"].asString()}));
    }
    const bool pesoVivo = valor("Peso Morto") == 0;
    // 5. Filled price rows of the order's own weight type.
    {
        db::Query q;
        q.SQL().setText(SqlVerificaPrecos());
        q.ParamByName("ID_LOTE_ABATE").setAsFloat(lote);
        q.ParamByName("TIPO_PESO").setAsString(pesoVivo ? "V" : "M");
        q.Open();
        ContagemPrecosLote c;
        c.semValorUnitario = q["SEM_VALOR_UNITARIO"].asFloat();
        c.semEspecieNota = q["SEM_ESPECIE_NOTA"].asFloat();
        c.semEspeciePauta = q["SEM_ESPECIE_PAUTA"].asFloat();
        c.semDesconto = q["SEM_DESCONTO"].asFloat();
        c.semPesoLiquido = q["SEM_PESO_LIQUIDO"].asFloat();
        c.situacaoLote = q["SITUACAO_LOTE"].asString();
        if (const auto recusa = RecusaPrecosLote(c)) recusaFaturamento(*recusa);
    }
    // 6. Species of the price rows as the grid loaded them.
    {
        std::vector<EspecieLinhaPreco> linhas;
        if (Q_LoteAbatePreco.Active()) {
            db::Field* tipificacao = Q_LoteAbatePreco.FindField("ID_TIPIFICACAO_GADO");
            for (int i = 0; i < Q_LoteAbatePreco.RecordCount(); ++i)
                linhas.push_back({valorLinhaFaturamento(Q_LoteAbatePreco, i, "ESPECIE_PAUTA"),
                                  valorLinhaFaturamento(Q_LoteAbatePreco, i, "ID_ESPECIE_GADO"),
                                  tipificacao && !Q_LoteAbatePreco.valueAt(i, tipificacao->index()).isNullOrEmpty()});
        }
        if (const auto recusa = RecusaEspeciesLote(linhas)) recusaFaturamento(*recusa);
    }
    // 7. Live against carcass heads of an order bought on live weight.
    if (pesoVivo) {
        db::Query q;
        q.SQL().setText(SqlCabecasVivoMorto());
        q.ParamByName("ID_LOTE_ABATE").setAsFloat(lote);
        q.Open();
        std::vector<CabecasEspecie> especies;
        for (q.First(); !q.Eof(); q.Next())
            especies.push_back({q["DESCRICAO"].asString(), q["VIVO"].asFloat(), q["MORTO"].asFloat()});
        if (const auto recusa = RecusaCabecasVivoMorto(especies)) recusaFaturamento(*recusa);
    }
    // 8. Commission.
    {
        db::Field* comissao = campo("VALOR_COMISSAO");
        if (const auto recusa = RecusaComissao(DBEditValorComissao && DBEditValorComissao->isVisibleTo(this),
                                               !comissao || comissao->isNull()))
            recusaFaturamento(*recusa);
    }
    // 9. Quotas and price releases (a stop marks the items "A" and aborts).
    const std::optional<std::string> situacaoItens = ValidaLiberacaoPrecoLote();
    // 10. The items' situation and the release, all or nothing.
    moveLoteFaturamento("liberar_faturamento", lote, [&] {
        if (situacaoItens) AtualizaSituacaoItens(*situacaoItens);
    });
    // 11. Prices locked, undo mode, negotiation data locked.
    login_alteracao_LoteAbatePreco = false;
    BloqueiaPrecosLote();
    SpeedButton1->setEnabled(false);
    ModoLiberacaoFaturamento(false);
    liberaDadosNegociacao(false);
    reabreLotesEm(lote);
    HabilitaValorComissao(false);
}

void TF_OrdemCompraDetalhe::desfazLiberacaoFaturamentoLote() {
    if (ui::confirm(u(msg_faturamento::ConfirmaDesfazer), ui::mbYesNo) != ui::mrYes) return;
    const double lote = Q_LoteAbate["ID_LOTE_ABATE"].asFloat();
    moveLoteFaturamento("desfazer_liberacao_faturamento", lote);
    SpeedButton1->setEnabled(true);
    ModoLiberacaoFaturamento(true);
    reabreLotesEm(lote);
    liberaDadosNegociacao(true);
    HabilitaValorComissao(true);
}

void TF_OrdemCompraDetalhe::reabreLotesEm(double IdLoteAbate) {
    reabreLotes();
    if (!Q_LoteAbate.IsEmpty() && Q_LoteAbate["ID_LOTE_ABATE"].asFloat() != IdLoteAbate)
        Q_LoteAbate.Locate("ID_LOTE_ABATE", {db::Value(IdLoteAbate)});
}

// ---- Quota and price releases of the batch prices ----

std::optional<std::string> TF_OrdemCompraDetalhe::ValidaLiberacaoPrecoLote() {
    ParametrosCotaLote p;
    p.utilizaLiberacaoPreco = parametroCompra("UTILIZA_LIBERACAO_PRECO");
    p.validarCotaOC = parametroCompra("VALIDAR_COTA_OC");
    p.validarCotaMetodo = metodoCotaLote();
    p.cotaAbateDataDigitacao = parametroCompra("COTA_ABATE_DATA_DIGITACAO");
    if (!ExecutaCotaLote(p)) return std::nullopt;

    const double empresa = valor("Empresa");
    const double ordem = valor("Número Ordem Compra");
    const auto [vista, prazo] = LeFormasPagamentoLote(ordem);
    db::Field* campoData = campo(p.cotaAbateDataDigitacao != 0 ? "Data" : "Data Abate");
    const db::Value data = campoData ? campoData->value() : db::Value();
    const std::string uf = textoCampo("UF");
    std::vector<LinhaCotaLote> linhas;
    if (Q_LoteAbatePreco.Active())
        for (int i = 0; i < Q_LoteAbatePreco.RecordCount(); ++i)
            linhas.push_back({valorLinhaFaturamento(Q_LoteAbatePreco, i, "ID_ESPECIE_GADO"),
                              valorLinhaFaturamento(Q_LoteAbatePreco, i, "ID_LOTE_ABATE_PRECO"),
                              valorLinhaFaturamento(Q_LoteAbatePreco, i, "VALOR_UNITARIO"),
                              valorLinhaFaturamento(Q_LoteAbatePreco, i, "VALOR_UNITARIO_ORIGINAL"),
                              valorLinhaFaturamento(Q_LoteAbatePreco, i, "UNITARIO_CALCULADO")});
    LeiturasCotaLote leituras;
    leituras.cota = [&](double especie) { return LeCotaDia(empresa, especie, uf, data); };
    leituras.liberacao = [&](double especie, double preco, const std::string& forma) {
        return LeLiberacaoCota(empresa, ordem, especie, forma, data, preco);
    };
    const ResultadoCotaLote r = DecideCotaLote(p, vista, prazo, linhas, leituras);
    if (r.recusa) {
        if (r.situacao) AtualizaSituacaoItens(*r.situacao);
        ui::warning(ui::qs(*r.recusa));
        Abort();
    }
    return r.situacao;
}

// ---- Cancel and return of a batch ----

void TF_OrdemCompraDetalhe::btnCancelaLoteClick(QObject*) { mudaSituacaoLote("C", "Confirma o cancelamento do Lote "); }

void TF_OrdemCompraDetalhe::btnRetornaLoteClick(QObject*) { mudaSituacaoLote("A", "Confirma o retono do Lote "); }

void TF_OrdemCompraDetalhe::mudaSituacaoLote(const char* Situacao, const char* Pergunta) {
    if (!Q_LoteAbate.Active() || Q_LoteAbate.IsEmpty()) return;
    const double lote = Q_LoteAbate["ID_LOTE_ABATE"].asFloat();
    if (ui::confirm(u(Pergunta) + ui::qs(Q_LoteAbate["NUMERO_LOTE"].asString()) + u("?"), ui::mbYesNo) != ui::mrYes)
        return;
    // What the batches hold pending is written first, so no cached row writes the old situation back.
    GravaLotesPendentes();
    cxGrid2->setUpdatesEnabled(false);
    try {
        // The situation and the authority reprocessing in one unit: a failed reprocessing leaves
        // the batch as it was; inside an open transaction nothing is committed.
        db::UnidadeTransacao unidade(db::databaseByAlias(db::kDataBaseAlias), "ordem_compra");
        db::Query q;
        q.SQL().setText("update orbek_pec.lote_abate set situacao = :SITUACAO::varchar"
                        " where id_lote_abate = :ID_LOTE_ABATE::double precision");
        q.ParamByName("SITUACAO").setAsString(Situacao);
        q.ParamByName("ID_LOTE_ABATE").setAsFloat(lote);
        q.ExecSQL();
        const std::string situacao = textoCampo("Situação");
        if (situacao != "PE" && situacao != "CA") ReprocessaAlcadaCompra(valor("Empresa"), valor("Número Ordem Compra"));
        unidade.Confirma();
    } catch (...) {
        cxGrid2->setUpdatesEnabled(true);
        throw;
    }
    cxGrid2->setUpdatesEnabled(true);
    reabreLotesEm(lote);
}

}  // namespace orbek
