// The weighing columns of the batch-price grid on the detail screen (tab "Lotes Abate"): the class,
// typification and quality lookups of live-weight orders, the checks of an accepted cell value, the
// row's net weight (live: the applied or typification discount; carcass: the weight of the row's
// carcasses), its total by the unit of purchase and its Funrural value, the red rows, and the
// weighing reclassification. Net weight and Funrural are in pesagem_lote_regras.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/ui/exceptions.h"
#include "purchasing/pesagem_lote_regras.h"
#include "purchasing/u_reclassificacao_pesagens.h"

namespace orbek {

namespace {

using ui::u;

bool editandoPesagemDetalhe(const db::DataSet& ds) {
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}

// Stores a value only when it differs, so an unchanged row is not marked as changed.
void poePesagemDetalhe(db::Field& f, const db::Value& v) {
    if (f.value() == v && f.isNull() == v.isNull()) return;
    f.setValue(v);
}

// The cells whose accepted value is checked.
constexpr const char* kCelulasPesagem[] = {"ESPECIE PESAGEM", "CLASSIFICACAO", "TIPIFICACAO",       "DESCRICAO",
                                           "QUANTIDADE",      "PESO",          "DESCONTO EFETUADO", "QUANTIDADE_ACERTO",
                                           "VALOR_UNITARIO"};

}  // namespace

void TF_OrdemCompraDetalhe::InicializaPesagem() {
    using T = TF_OrdemCompraDetalhe;
    // The checks of a value typed into a cell (not of values the screen itself sets).
    for (const char* nome : kCelulasPesagem)
        if (ui::GridColumn* c = cxGrid1->columnByField(QString::fromUtf8(nome))) {
            const std::string campo = nome;
            c->OnValidate = [this, campo](ui::GridColumn*, db::Value& v) { ValidaCelulaPesagem(campo, v); };
        }
    // The lookup columns; F3 in the grid presses the focused one's button.
    for (auto [campo, clique] : {std::pair{"CLASSIFICACAO", &T::ClassificacaoButtonClick},
                                 std::pair{"TIPIFICACAO", &T::TipificacaoButtonClick},
                                 std::pair{"DESCRICAO", &T::QualidadeButtonClick}}) {
        if (ui::GridColumn* c = cxGrid1->columnByField(QString::fromLatin1(campo))) {
            c->kind = ui::GridColumn::Kind::Button;
            c->OnButtonClick = ui::handler(this, clique);
            c->changed();
        }
    }
    cxGrid1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key != Qt::Key_F3) return;
        ui::GridColumn* c = cxGrid1->SelectedColumn();
        if (!c || c->kind != ui::GridColumn::Kind::Button || !c->OnButtonClick) return;
        Key = 0;
        c->OnButtonClick(c);
    };
    cxGrid1->OnCellClick = ui::handler(this, &T::cxGrid1DBBandedTableView1CellClick);
    // Refused rows in red, others black; the focused row white on dark blue.
    cxGrid1->OnCellStyle = [](const ui::GridCell& cell, ui::CellStyle& estilo) {
        estilo.text = cell.valueOf(QStringLiteral("SITUACAO_APROVACAO")).toString() == "R" ? QColor(Qt::red)
                                                                                           : QColor(Qt::black);
        if (cell.current) {
            estilo.text = QColor(Qt::white);
            estilo.background = QColor(10, 36, 106);
        }
    };
}

void TF_OrdemCompraDetalhe::ValidaCelulaPesagem(const std::string& Campo, const db::Value& Valor) {
    db::DataSet& ds = Q_LoteAbatePreco;
    if (!ds.Active() || ds.IsEmpty()) return;
    const bool editando = editandoPesagemDetalhe(ds);
    if (Campo == "QUANTIDADE") {
        poePesagemDetalhe(ds["QUANTIDADE"], Valor);
        quantidade_inicial = cabecasLotePesagem();
        poePesagemDetalhe(ds["QUANTIDADE_ACERTO"], Valor);
        AtualizaPesoLiquido();
    } else if (Campo == "PESO" || Campo == "DESCONTO EFETUADO") {
        const db::Field& atual = ds[Campo];
        if (atual.isNull() || Valor.isNull() || atual.asFloat() != Valor.toDouble()) {
            poePesagemDetalhe(ds[Campo], Valor);
            quantidade_inicial = cabecasLotePesagem();
            poePesagemDetalhe(ds["QUANTIDADE_ACERTO"], ds["QUANTIDADE"].value());
            AtualizaPesoLiquido();
        }
        valoresLinhaPesagem();
    } else if (Campo == "QUANTIDADE_ACERTO") {
        poePesagemDetalhe(ds["QUANTIDADE_ACERTO"], Valor);
        AtualizaPesoLiquido();
        valoresLinhaPesagem();
    } else if (Campo == "VALOR_UNITARIO") {
        if (!editando) return;
        poePesagemDetalhe(ds["VALOR_UNITARIO"], Valor);
        valoresLinhaPesagem();
    } else {
        // Species, class, typification, quality.
        poePesagemDetalhe(ds[Campo], Valor);
        AtualizaPesoLiquido();
    }
}

double TF_OrdemCompraDetalhe::cabecasLotePesagem() {
    // The batch's heads of the order's weight type, read afresh.
    Q_TotalLoteAbatePreco.Close();
    Q_TotalLoteAbatePreco.ParamByName("ID_LOTE_ABATE").setAsFloat(db::NumeroOuZero(Q_LoteAbatePreco, "ID_LOTE_ABATE"));
    Q_TotalLoteAbatePreco.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
    Q_TotalLoteAbatePreco.Open();
    return db::NumeroOuZero(Q_TotalLoteAbatePreco, "QUANTIDADE_TOTAL");
}

void TF_OrdemCompraDetalhe::AtualizaPesoLiquido() {
    db::DataSet& ds = Q_LoteAbatePreco;
    if (!ds.Active() || ds.IsEmpty() || !editandoPesagemDetalhe(ds)) return;
    PesoLiquidoLinha l;
    l.pesoMorto = valor("Peso Morto") == 1;
    l.peso = ds["PESO"].asFloat();
    l.descontoEfetuado = ds["DESCONTO EFETUADO"].asFloat();
    l.descontoTipificacao = ds["DESCONTO"].asFloat();
    l.descontoPeso = ds["DESCONTO_PESO"].asFloat();
    if (l.pesoMorto) {
        const ClassePesagem classe{ds["ID_CLASSIFICACAO_PESAGEM"].value(), ds["ID_TIPIFICACAO_GADO"].value(),
                                   ds["ID_ESPECIE_GADO"].value(), ds["ID_QUALIDADE_CARCACA"].value()};
        l.pesoCarcacas = PesoCarcacasClasse(ds["ID_LOTE_ABATE"].asFloat(), classe, ds["QUANTIDADE_ACERTO"].asFloat());
    }
    db::Field& liquido = ds["PESO_LIQUIDO"];
    const bool somenteLeitura = liquido.readOnly();
    liquido.setReadOnly(false);
    try {
        poePesagemDetalhe(liquido, db::Value(PesoLiquidoPesagem(l)));
    } catch (...) {
        liquido.setReadOnly(somenteLeitura);
        throw;
    }
    liquido.setReadOnly(somenteLeitura);
}

void TF_OrdemCompraDetalhe::valoresLinhaPesagem() {
    db::DataSet& ds = Q_LoteAbatePreco;
    if (!editandoPesagemDetalhe(ds)) return;
    poePesagemDetalhe(ds["TOTAL"], db::Value(TotalPrecoLote(ds["PESO_LIQUIDO"].asFloat(), ds["VALOR_UNITARIO"].asFloat(),
                                                            porArrobaLote())));
    poePesagemDetalhe(ds["VALOR_DESCONTO_FUNRURAL"], db::Value(CalculaFunruralPreco()));
}

double TF_OrdemCompraDetalhe::CalculaFunruralPreco() {
    db::DataSet& ds = Q_LoteAbatePreco;
    const double atual = db::NumeroOuZero(ds, "VALOR_DESCONTO_FUNRURAL");
    const bool digita = digita_funrural_ordem_compra == 1;
    const bool livre = valor("Funrural") == 1;
    if (!digita || livre) return atual;
    return FunruralPreco(digita, livre, db::NumeroOuZero(ds, "TOTAL"),
                         AliquotaFunruralLinha(v_aliquota_funrural, AliquotaFunruralPadrao()), atual);
}

// ---- Lookups ----

void TF_OrdemCompraDetalhe::ClassificacaoButtonClick(QObject*) {
    db::DataSet& ds = Q_LoteAbatePreco;
    if (valor("Peso Morto") != 0 || !ds.Active() || ds.IsEmpty()) return;
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value escolhido =
        F_PesquisaGlobal5->Open(SqlPesquisaClassificacao(), 1, 2, 3, pgSingle, {},
                                {{"ID_ESPECIE_GADO", ds["ID_ESPECIE_GADO"].value()}, {"EMPRESA", db::Value(valor("Empresa"))}});
    if (escolhido.isNull()) return;
    if (!editandoPesagemDetalhe(ds)) ds.Edit();
    poePesagemDetalhe(ds["ID_CLASSIFICACAO_PESAGEM"], escolhido);
    poePesagemDetalhe(ds["CLASSIFICACAO"],
                      BuscaCampo("orbek_pec.classificacao_pesagem", "DESCRICAO", "ID_CLASSIFICACAO_PESAGEM", {}, escolhido));
    const db::Value especie =
        BuscaCampo("orbek_pec.classificacao_pesagem", "ID_ESPECIE_GADO", "ID_CLASSIFICACAO_PESAGEM", {}, escolhido);
    poePesagemDetalhe(ds["ID_ESPECIE_GADO"], especie);
    poePesagemDetalhe(ds["ESPECIE PESAGEM"],
                      BuscaCampo("orbek_pec.especie_gado", "DESCRICAO", "ID_ESPECIE_GADO", {}, especie));
}

void TF_OrdemCompraDetalhe::TipificacaoButtonClick(QObject*) {
    db::DataSet& ds = Q_LoteAbatePreco;
    if (!ds.Active() || ds.IsEmpty()) return;
    if (valor("Peso Morto") == 0) {
        if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
        const db::Value escolhido = F_PesquisaGlobal5->Open(SqlPesquisaTipificacao(), 1, 2, 3, pgSingle);
        if (!escolhido.isNull()) {
            if (!editandoPesagemDetalhe(ds)) ds.Edit();
            poePesagemDetalhe(ds["ID_TIPIFICACAO_GADO"], escolhido);
            const db::Value descricao =
                BuscaCampo("orbek_pec.tipificacao_gado", "DESCRICAO", "ID_TIPIFICACAO_GADO", {}, escolhido);
            poePesagemDetalhe(ds["TIPIFICACAO"], db::Value(descricao.toString().substr(0, 3)));
            const db::Value desconto =
                BuscaCampo("orbek_pec.tipificacao_gado", "DESCONTO", "ID_TIPIFICACAO_GADO", {}, escolhido);
            poePesagemDetalhe(ds["DESCONTO"], db::Value(desconto.isNull() ? 0.0 : desconto.toDouble()));
        }
    }
    // Whatever the weight basis and the choice.
    AtualizaPesoLiquido();
}

void TF_OrdemCompraDetalhe::QualidadeButtonClick(QObject*) {
    db::DataSet& ds = Q_LoteAbatePreco;
    if (valor("Peso Morto") != 0 || !ds.Active() || ds.IsEmpty()) return;
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value escolhido = F_PesquisaGlobal5->Open(SqlPesquisaQualidade(), 1, 2, 3, pgSingle);
    if (escolhido.isNull()) return;
    if (!editandoPesagemDetalhe(ds)) ds.Edit();
    poePesagemDetalhe(ds["ID_QUALIDADE_CARCACA"], escolhido);
    poePesagemDetalhe(ds["DESCRICAO"],
                      BuscaCampo("orbek_pec.qualidade_carcaca", "DESCRICAO", "ID_QUALIDADE_CARCACA", {}, escolhido));
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1CellClick(QObject*) {
    const ui::GridColumn* c = cxGrid1->SelectedColumn();
    if (c && c->fieldName == QLatin1String("QUANTIDADE_ACERTO"))
        quantidade_anterior = db::NumeroOuZero(Q_LoteAbatePreco, "QUANTIDADE_ACERTO");
}

// ---- Reclassification ----

void TF_OrdemCompraDetalhe::btnAlterarClassificacaoClick(QObject*) {
    // What is pending on the batches and their prices is written first.
    GravaLotesPendentes();
    double lote = db::NumeroOuZero(Q_LoteAbatePreco, "ID_LOTE_ABATE");
    if (lote == 0) lote = db::NumeroOuZero(Q_LoteAbate, "ID_LOTE_ABATE");
    auto* f = ui::create<TF_ReclassificacaoPesagens>(this);
    f->id_lote_abate = lote;
    ui::showModalAndFree(f);
    AbrePrecosLote();
}

}  // namespace orbek
