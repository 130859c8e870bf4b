// Order totals, the daily cash authority inside the order, the live-weight negotiation (order and
// batches), the negotiated payment days and the sale contracts of the detail screen. The figures and
// decisions are in ordem_compra_negociacao_regras; here they meet the screen's queries and controls.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/db/transacao.h"
#include "platform/ui/text.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_negociacao_regras.h"
#include "purchasing/ordem_compra_pagamento_regras.h"
#include "purchasing/u_disponibilidade_caixa_detalhe.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_fechamento.h"

#include <QDate>

#include <utility>

namespace orbek {

namespace {

using ui::u;

bool editandoNegociacao(const db::DataSet* ds) {
    return ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
}

// Writes a field only when the value differs, so an unchanged order is not marked as changed.
void poeNegociacao(db::Field& f, const db::Value& v) {
    if (f.value() == v) return;
    f.setValue(v);
}

// Puts back a data set's post events when the refresh of the instalments ends, however it ends.
struct EventosPostGuardados {
    db::DataSet& ds;
    db::DataSetEvent antes, depois;
    bool& aplicando;
    bool aplicandoAntes;
    EventosPostGuardados(db::DataSet& d, bool& flag)
        : ds(d), antes(std::exchange(d.BeforePost, {})), depois(std::exchange(d.AfterPost, {})), aplicando(flag),
          aplicandoAntes(flag) {
        aplicando = true;
    }
    ~EventosPostGuardados() {
        ds.BeforePost = std::move(antes);
        ds.AfterPost = std::move(depois);
        aplicando = aplicandoAntes;
    }
};

} // namespace

// ---- Set-up ----

void TF_OrdemCompraDetalhe::InicializaNegociacao() {
    using T = TF_OrdemCompraDetalhe;

    Q_Totais.setName("Q_Totais");
    Q_Totais.SQL().Add(SqlTotais());
    Q_TotaisNegociacaoPesoVivo.setName("Q_TotaisNegociacaoPesoVivo");
    Q_TotaisNegociacaoPesoVivo.SQL().Add(SqlTotaisNegociacaoPesoVivo());

    // Live weight per batch: only the farm weight and the negotiated yield are typed, after
    // "Alterar Negociação Peso Vivo"; rows are neither added nor removed here.
    db::Query& lotes = Q_LoteAbateNegociacao;
    lotes.setName("Q_LoteAbateNegociacao");
    lotes.SQL().Clear();
    lotes.SQL().Add(SqlLoteAbateNegociacao());
    lotes.setCachedUpdates(true);
    lotes.setUpdateObject(&UPDSQL_LoteAbateNefociacao);
    UPDSQL_LoteAbateNefociacao.ModifySQL().Add(SqlModificaLoteAbateNegociacao());
    lotes.BeforeInsert = [](db::DataSet&) { Abort(); };
    lotes.BeforeDelete = [](db::DataSet&) { Abort(); };
    lotes.BeforeEdit = [this](db::DataSet& ds) { pesoFazendaAntes_ = ds["PESO_FAZENDA"].value(); };
    lotes.BeforePost = [this](db::DataSet& ds) { Q_LoteAbateNegociacaoBeforePost(ds); };
    lotes.AfterPost = [this](db::DataSet& ds) { Q_LoteAbateNegociacaoAfterPost(ds); };
    lotes.AfterOpen = [this](db::DataSet& ds) {
        for (const char* c : {"DESCONTO_QUILOS", "PESO_ABATE", "RENDIMENTO_NEGOCIADO", "PESO_FAZENDA",
                              "PESO_FAZENDA_LIQUIDO", "RENDIMENTO"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
        cxGrid6->setReadOnly(true);
    };
    for (int i = 0; i < cxGrid6->columnCount(); ++i) {
        ui::GridColumn* c = cxGrid6->column(i);
        c->readOnly = c->fieldName != QLatin1String("PESO_FAZENDA") && c->fieldName != QLatin1String("RENDIMENTO_NEGOCIADO");
        c->changed();
    }

    // The order's live-weight figures follow its four editable fields.
    for (ui::DBEdit* e : {DBEditPesoOrigem, DBEditRendimentoNegociado, DBEditPrejuizoLucro, DBEditAumentoDiminuicao})
        e->OnExit = [this](QObject*) { AtualizaNegociacaoPesoVivo(); };

    // Negotiated payment days.
    if (auto* dias = findChild<ui::DBEdit*>(QStringLiteral("DBEditDiasPrazo"))) {
        dias->OnEnter = ui::handler(this, &T::DBEditDiasPrazoEnter);
        dias->OnExit = ui::handler(this, &T::DBEditDiasPrazoExit);
    }

    // Sale contracts: no control shows them; the order's links are kept for the order's documents.
    Q_ContratoVenda.setName("Q_ContratoVenda");
    Q_ContratoVenda.SQL().Add(SqlContratoVenda());
    Q_ContratoVenda.setCachedUpdates(true);
    Q_ContratoVenda.setUpdateObject(&UpdContratoVenda);
    UpdContratoVenda.InsertSQL().Add(SqlInsereContratoVenda());
    UpdContratoVenda.ModifySQL().Add(SqlModificaContratoVenda());
    UpdContratoVenda.DeleteSQL().Add(SqlExcluiContratoVenda());
    Q_ContratoVenda.OnNewRecord = [this](db::DataSet& ds) {
        ds["ID_ORDEM_COMPRA_GADO_CONTRATO"].setAsFloat(ProximaSequencia("orbek_pec.sq_ordem_compra_gado_contrato"));
        ds["ID_ORDEM_COMPRA_GADO"].setAsFloat(valor("Número Ordem Compra"));
    };
    // The contract's value in its currency's mask.
    Q_ContratoVenda.AfterScroll = [](db::DataSet& ds) {
        if (db::Field* v = ds.FindField("VALOR"))
            if (db::Field* m = ds.FindField("MASCARA")) v->setDisplayFormat(m->asString());
    };

    // Instalments above the day's cash in red while the authority is on.
    grd_FormaPagamento->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& estilo) {
        if (parametro("ATIVA_ALCADA_COMPRA") != 1) return;
        estilo.bold = false;
        estilo.text = cell.valueOf(QStringLiteral("STATUS_CX")).toString() == "Excedido" ? Qt::red : Qt::black;
    };
    // Negotiated prices above table + tolerance in red; the focused row white on dark blue.
    cxGridNegociado->OnCellStyle = [](const ui::GridCell& cell, ui::CellStyle& estilo) {
        if (cell.current) {
            estilo.background = QColor(10, 36, 106);
            estilo.text = Qt::white;
            return;
        }
        const auto numero = [&](const char* campo) {
            const db::Value v = cell.valueOf(QString::fromLatin1(campo));
            return v.isNullOrEmpty() ? 0.0 : v.toDouble();
        };
        estilo.text = PrecoNegociadoAcimaTabela(numero("VALOR_NEGOCIADO"), numero("VALOR_TABELA"),
                                                numero("VALOR_MARGEM_NEGOCIACAO"))
                          ? Qt::red
                          : Qt::black;
    };
}

// ---- Order totals ----

void TF_OrdemCompraDetalhe::CalculaTotais() {
    if (!MainTable || !MainTable->Active()) return;
    Q_Totais.Close();
    Q_Totais.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
    Q_Totais.Open();
    const TotaisOrdem t = CalculaTotaisOrdem(LeItensTotais(Q_Totais));
    Q_Totais.Close();
    // The totals stay in the order row; the order's save stores them with the instalments.
    if (!emEdicao()) MainTable->Edit();
    db::DataSet& m = *MainTable;
    poeNegociacao(m["ALIQUOTA_FUNRURAL"], 0.0);
    poeNegociacao(m["VALOR_FUNRURAL"], t.valorFunrural);
    poeNegociacao(m["ALIQUOTA_ICMS"], 0.0);
    poeNegociacao(m["REDUCAO_ICMS"], 0.0);
    poeNegociacao(m["VALOR_ICMS"], t.valorIcms);
    poeNegociacao(m["Valor Total"], t.valorTotal);
    poeNegociacao(m["CABECA"], t.cabecas);
    poeNegociacao(m["TOTAL_PAUTA"], t.valorPauta);
    refazParcelasNaOrdem();
}

// Every instalment's value from the new total, its status against the cash it stored, kept in the
// payment terms' cache: the order's save writes them in its transaction, with the totals.
void TF_OrdemCompraDetalhe::refazParcelasNaOrdem() {
    db::Query& q = Q_Forma_Pagamento;
    if (!q.Active()) AbreFormaPagamento();
    if (!q.Active()) return;
    // A row being typed goes through its own checks first.
    if (editandoNegociacao(&q)) q.Post();
    const double total = valor("Valor Total");
    EventosPostGuardados guarda(q, v_aplicando_pagamento);
    const db::Bookmark marca = q.GetBookmark();
    q.DisableControls();
    try {
        for (q.First(); !q.Eof(); q.Next()) {
            const double parcela = ValorParcela(total, q["Percentual"].isNull() ? 0 : q["Percentual"].asFloat());
            const double caixa = q["CAIXA_DISPONIVEL"].isNull() ? 0 : q["CAIXA_DISPONIVEL"].asFloat();
            const db::Value status(StatusCaixa(parcela, caixa));
            if (q["VALOR_PARCELA"].value() == db::Value(parcela) && q["STATUS_CX"].value() == status) continue;
            q.Edit();
            q["VALOR_PARCELA"].setAsFloat(parcela);
            q["STATUS_CX"].setValue(status);
            q.Post();
        }
    } catch (...) {
        q.EnableControls();
        throw;
    }
    if (marca && q.BookmarkValid(marca)) q.GotoBookmark(marca);
    q.EnableControls();
}

// ---- Daily cash authority ----

void TF_OrdemCompraDetalhe::AtivaAlcadaCompra() {
    if (parametro("ATIVA_ALCADA_COMPRA") != 1 || !MainTable || !MainTable->Active()) return;
    // A closed settlement keeps the screen read-only.
    if (somenteLeitura_) return;
    const bool pendente = textoCampo("Situação") == "PE";
    // The items grid is edited through the item dialog only; it is read-only either way.
    if (DBGridItens && !pendente) DBGridItens->setReadOnly(true);
    habilitaEdicaoPagamento(pendente);
    for (ui::SpeedButton* b : {SpeedButton6, SpeedButton11, SpeedButton13, SpeedButton15, SpeedButton16})
        b->setEnabled(pendente);
    habilitaValorNegociado(pendente);
}

void TF_OrdemCompraDetalhe::AtivaBotoesLoteAlcada() {
    const bool ativa = parametro("ATIVA_ALCADA_COMPRA") == 1;
    const bool haLote = Q_LoteAbate.Active() && !Q_LoteAbate.IsEmpty();
    bool temPrecos = false;
    if (ativa && haLote) {
        db::Query q;
        q.SQL().Add("select 1 from orbek_pec.lote_abate_preco where id_lote_abate = :ID::double precision limit 1");
        q.ParamByName("ID").setAsFloat(db::NumeroOuZero(Q_LoteAbate, "ID_LOTE_ABATE"));
        q.Open();
        temPrecos = !q.IsEmpty();
    }
    const BotoesLoteAlcada b =
        RegraBotoesLoteAlcada(ativa, haLote, db::NumeroOuZero(Q_LoteAbate, "QUANTIDADE"), temPrecos,
                              haLote ? Q_LoteAbate["SITUACAO_LOTE_ABATE"].asString() : std::string());
    btnCancelaLote->setVisible(b.cancelaVisivel);
    btnCancelaLote->setEnabled(b.habilitados);
    btnRetornaLote->setVisible(b.retornaVisivel);
    btnRetornaLote->setEnabled(b.habilitados);
}

void TF_OrdemCompraDetalhe::btnDisponibilidadeCaixaClick(QObject*) {
    auto* janela = ui::create<TF_DisponibilidadeCaixaDetalhe>(this);
    struct Libera {
        TF_DisponibilidadeCaixaDetalhe* j;
        ~Libera() { j->Free(); }
    } libera{janela};
    janela->vCodigoEmpresa = valor("Empresa");
    const db::Value vencimento = Q_Forma_Pagamento.Active() && !Q_Forma_Pagamento.IsEmpty()
                                     ? Q_Forma_Pagamento["Data"].value()
                                     : db::Value();
    db::Field* abate = campo("Data Abate");
    if (const auto inicio = InicioDisponibilidadeCaixa(vencimento, abate ? abate->value() : db::Value()))
        janela->cxDatalInicioVigencia->setDate(QDate(inicio->year(), inicio->month(), inicio->day()));
    janela->B_LocalizaClick(nullptr);
    janela->ShowModal();
}

// ---- Live weight of the order ----

void TF_OrdemCompraDetalhe::AtualizaNegociacaoPesoVivo() {
    if (!MainTable || !MainTable->Active()) return;
    if (!emEdicao()) MainTable->Edit();
    Q_TotaisNegociacaoPesoVivo.Close();
    Q_TotaisNegociacaoPesoVivo.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
    Q_TotaisNegociacaoPesoVivo.Open();
    const db::Query& t = Q_TotaisNegociacaoPesoVivo;
    const bool pesado = !t.IsEmpty();
    const PesoVivoOrdem p =
        CalculaPesoVivoOrdem(valor("PESO_ORIGEM"), valor("RENDIMENTO_NEGOCIADO"), db::NumeroOuZero(t, "PESO_ABATE"),
                             db::NumeroOuZero(t, "CABECAS"), db::NumeroOuZero(t, "PESO_LIQUIDO_BALANCAO"));
    db::DataSet& m = *MainTable;
    poeNegociacao(m["RENDIMENTO_REAL"], p.rendimentoReal);
    // The scale's net weight is the order's own stored figure; without weighings it stays.
    if (pesado) poeNegociacao(m["PESO_LIQUIDO_BALANCAO"], t["PESO_LIQUIDO_BALANCAO"].value());
    poeNegociacao(m["QUEBRA_PESO_VIAGEM_CB"], p.quebraPesoViagemCb);
    poeNegociacao(m["QUEBRA_SOBRA_CB"], p.quebraSobraCb);
    Q_TotaisNegociacaoPesoVivo.Close();
}

// ---- Live weight per batch ----

void TF_OrdemCompraDetalhe::bNegociacaoPesoVivoLoteClick(QObject*) {
    db::Query& q = Q_LoteAbateNegociacao;
    if (!q.Active()) {
        q.ParamByName("ID_ORDEM_COMPRA").setAsFloat(valor("Número Ordem Compra"));
        q.Open();
    }
    if (q.IsEmpty()) return;
    cxGrid6->setReadOnly(false);
    q.Edit();
    cxGrid6->setFocus();
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoBeforePost(db::DataSet& ds) {
    // 1. Without a new farm weight the edit is dropped.
    if (ds.State() == db::DataSetState::Edit && ds["PESO_FAZENDA"].value() == pesoFazendaAntes_) {
        ds.Cancel();
        Abort();
    }
    // 2. A batch released for billing keeps its negotiation (the row stays in edit).
    if (LoteNegociacaoLiberado(ds["ID_LOTE_ABATE"].asFloat())) {
        ui::warning(u(msg_negociacao::LoteLiberado));
        Abort();
    }
    // 3, 4. Net farm weight and real yield.
    const PesoVivoLote p =
        CalculaPesoVivoLote(ds["PESO_FAZENDA"].asFloat(), ds["DESCONTO_QUILOS"].asFloat(), ds["PESO_ABATE"].asFloat());
    ds["PESO_FAZENDA_LIQUIDO"].setAsFloat(p.pesoFazendaLiquido);
    ds["RENDIMENTO"].setAsFloat(p.rendimento);
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoAfterPost(db::DataSet&) {
    db::Query& q = Q_LoteAbateNegociacao;
    if (!q.UpdatesPending()) return;
    const double lote = q["ID_LOTE_ABATE"].asFloat();
    // The row and its regenerated price rows in one unit: a failed regeneration writes neither (the
    // typed figures stay on the grid, written with the next post).
    {
        db::UnidadeTransacao unidade(*q.database(), "ordem_compra");
        q.ApplyUpdates();
        db::Query gera;
        gera.SQL().Add("call pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(:ID_LOTE_ABATE::double precision)");
        gera.ParamByName("ID_LOTE_ABATE").setAsFloat(lote);
        gera.ExecSQL();
        unidade.Confirma();
    }
    q.CommitUpdates();
}

// ---- Negotiated payment days ----

void TF_OrdemCompraDetalhe::DBEditDiasPrazoEnter(QObject*) {
    if (!emEdicao()) return;
    Grava();
    MainTable->Edit();
    AbrePrecosNegociados();
}

void TF_OrdemCompraDetalhe::DBEditDiasPrazoExit(QObject*) {
    if (!emEdicao()) return;
    db::Field* dias = campo("DIAS_PRAZO_NEGOCIADO");
    if (!dias) return;
    if (const auto msg = VerificaDiasPrazo(dias->value())) {
        ui::warning(u(*msg));
        dias->clear();
        return;
    }
    Grava();
    MainTable->Edit();
    AbrePrecosNegociados();
}

// ---- Sale contracts ----

void TF_OrdemCompraDetalhe::AbreContratoVenda() {
    Q_ContratoVenda.Close();
    if (!MainTable || !MainTable->Active()) return;
    Q_ContratoVenda.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
    Q_ContratoVenda.Open();
}

void TF_OrdemCompraDetalhe::ExcluiContratoVenda() {
    if (!Q_ContratoVenda.Active() || Q_ContratoVenda.IsEmpty()) return;
    if (TF_OrdemCompra* l = Lista())
        if (!l->VerificaSituacao(false)) return;
    if (ui::confirm(u(msg_negociacao::ExcluirContrato), ui::mbYesNo) != ui::mrYes) return;
    // Applied in its own transaction, or under a savepoint of one already open (never committed here).
    Q_ContratoVenda.Delete();
    try {
        Q_ContratoVenda.ApplyUpdates();
    } catch (...) {
        Q_ContratoVenda.CancelUpdates();
        throw;
    }
    Q_ContratoVenda.CommitUpdates();
}

} // namespace orbek
