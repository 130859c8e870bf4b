// The items screen's "Pagamento" tab: the payment-form lines of the current note, their include,
// alter and delete through the line dialog, and the completion and checks before a line is saved.
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/forma_pagamento_acerto_regras.h"
#include "settlement/nota_entrada_acerto_regras.h"
#include "settlement/u_detalhe_acerto_forma_pagamento.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe.h"

namespace orbek {

namespace {

using ui::u;

constexpr const char* kMsgExisteDevolucao =
    "Atenção! Operação não permitida, existe devolução lançada neste acerto. \rPara continuar exclua a devolução!";

// A closed query counts as having no lines, so callers can ask before it was ever opened and read
// the current row's fields once this is true.
bool temLinhasPgto(const db::Query& q) { return q.Active() && !q.IsEmpty(); }

// Null when the entries list is not open or has no row; callers then fall back to 0, false or an
// empty date. The pointer is borrowed from the list screen.
const db::Query* listaPgto() {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    return l && temLinhasPgto(l->MainTable) ? &l->MainTable : nullptr;
}

// Without a record screen every parameter reads as 0, so the flags compared with 1 count as off.
double parametroPgto(const char* campo) {
    TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe;
    return r ? db::NumeroOuZero(r->Q_Parametros, campo) : 0;
}

// The items screen as the line dialog's opener.
class AberturaPagamentoItens : public AberturaFormaPagamento {
public:
    // Keeps a reference to the screen, so an instance must not outlive it; SpeedButton1Click holds
    // one on its stack.
    explicit AberturaPagamentoItens(TF_ItemFaturamentoDetalhe& t) : t_(t) {}
    db::Query& LinhasPagamento() override { return t_.Q_FormaPagamento; }
    std::string SituacaoLinha() const override { return t_.situacao_pagamento; }
    // With ACERTO_PESSOA_JURIDICA at 1 the base is the current note's value, otherwise the
    // settlement's net. A note of 1,000 in a settlement of 5,000 net gives 1,000 in the first case
    // and 5,000 in the second. Q_FormaPagamentoBeforePost picks its Base by the same rule, so
    // change both together.
    double ValorLiquido() const override {
        const db::Query& a = t_.Registro()->Q_Acerto;
        if (a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1)
            return temLinhasPgto(t_.Q_AcertoNotaFiscal) ? t_.Q_AcertoNotaFiscal.FieldByName("VALOR").asFloat() : 0;
        return a.FieldByName("VALOR_LIQUIDO").asFloat();
    }
    double Empresa() const override {
        const db::Query* l = listaPgto();
        return l ? l->FieldByName("Empresa").asFloat() : 0;
    }
    bool Transferencia() const override {
        const db::Query* l = listaPgto();
        return l && l->FieldByName("COMPRA_TRANSFERENCIA").asFloat() != 0;
    }
    db::Value EmpenhoTransferencia() const override {
        TF_FaturamentoDetalhe* r = t_.Registro();
        return r && temLinhasPgto(r->Q_Parametros) ? r->Q_Parametros.FieldByName("EMPENHO_TRANSFERENCIA").value() : db::Value();
    }
    // Calculation form "A" counts the due date from the list row's "Data Abate", and a missing
    // list row then gives an empty date, not the settlement's DATA. Other forms count from DATA.
    db::DateTime DataBaseVencimento() const override {
        TF_FaturamentoDetalhe* r = t_.Registro();
        const bool abate = r && temLinhasPgto(r->Q_Parametros) &&
                           r->Q_Parametros.FieldByName("FORMA_CALCULO_VENCIMENTO").asString() == "A";
        if (abate) {
            const db::Query* l = listaPgto();
            return l ? l->FieldByName("Data Abate").asDateTime() : db::DateTime();
        }
        return t_.Registro()->Q_Acerto.FieldByName("DATA").asDateTime();
    }
    // The same parameter moves the due date in Q_FormaPagamentoBeforePost and turns on the red
    // lines in the grid.
    bool DiaUtil() const override { return parametroPgto("ATIVA_ALCADA_COMPRA") == 1; }
    // The settlement key comes from the payment line itself; a new line has it from
    // Q_FormaPagamentoAfterInsert.
    double OcorrenciaAcerto() const override {
        return ValorOcorrencia(t_.Q_FormaPagamento.FieldByName("ID_ACERTO").asFloat());
    }

private:
    TF_ItemFaturamentoDetalhe& t_;
};

} // namespace

// Wires the query, its write statements, the grid and the buttons, but opens nothing: the keys are
// bound later, when the lines are reopened.
void TF_ItemFaturamentoDetalhe::ligaPagamento() {
    Q_FormaPagamento.setName("Q_FormaPagamento");
    Q_FormaPagamento.SQL().setText(SqlLinhasPagamentoAcerto());
    DS_FormaPagamento.setDataSet(&Q_FormaPagamento);
    DBGrid2->setDataSource(&DS_FormaPagamento);
    // Posted lines wait in the cache until the updates are applied through the three statements
    // below.
    Q_FormaPagamento.setCachedUpdates(true);
    Upd_FormaPagamento.InsertSQL().setText(
        "insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,"
        " sequencial_especie_titulo, data, percentagem, valor, codigo_empenho, situacao_pagamento,"
        " sequencial_nota_entrada, valor_adiantamento, valor_ocorrencia)"
        " values (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA,"
        " :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO, :SEQUENCIAL_NOTA_ENTRADA, :VALOR_ADIANTAMENTO,"
        " :VALOR_OCORRENCIA)");
    // An altered line keeps its settlement and its SITUACAO_PAGAMENTO: both are written by the
    // insert and left out here.
    Upd_FormaPagamento.ModifySQL().setText(
        "update orbek_pec.acerto_forma_pagamento set codigo_forma_pagamento = :CODIGO_FORMA_PAGAMENTO,"
        " sequencial_especie_titulo = :SEQUENCIAL_ESPECIE_TITULO, data = :DATA, percentagem = :PERCENTAGEM,"
        " valor = :VALOR, codigo_empenho = :CODIGO_EMPENHO, sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA,"
        " valor_adiantamento = :VALOR_ADIANTAMENTO, valor_ocorrencia = :VALOR_OCORRENCIA"
        " where id_acerto_forma_pagamento = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    Upd_FormaPagamento.DeleteSQL().setText(
        "delete from orbek_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    Q_FormaPagamento.setUpdateObject(&Upd_FormaPagamento);
    // FindField lets a column the query does not return be skipped instead of failing the open.
    Q_FormaPagamento.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"PERCENTAGEM", "VALOR", "VALOR_BRUTO", "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA",
                              "VALOR_ABATIMENTO_DEV", "VALOR_LIQUIDO", "CAIXA_DISPONIVEL"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
        if (db::Field* f = ds.FindField("DATA")) f->setDisplayFormat("dd/mm/yyyy");
    };
    Q_FormaPagamento.AfterInsert = [this](db::DataSet& ds) { Q_FormaPagamentoAfterInsert(ds); };
    Q_FormaPagamento.BeforePost = [this](db::DataSet& ds) { Q_FormaPagamentoBeforePost(ds); };
    // The column layout depends on the current line, so it is worked out again on each move.
    Q_FormaPagamento.AfterScroll = [this](db::DataSet&) { AjustaColunasPagamento(); };
    // Lines beyond the cash of their date are drawn red while the daily authority is on.
    DBGrid2->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        // The parameter is read while painting, not when wiring, so the colour follows the
        // record's current parameters.
        if (!temLinhasPgto(Q_FormaPagamento) || parametroPgto("ATIVA_ALCADA_COMPRA") != 1) return;
        if (cell.valueOf(QStringLiteral("STATUS_CX")).toString() == "Excedido") style.text = QColor(Qt::red);
    };
    // One handler serves the three buttons and tells them apart by Sender.
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton5})
        b->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton1Click);
}

// Rows already loaded are taken as they are; a closed or empty query is reopened for IdAcerto, so
// a devolution entered in the meantime is found. It shows the warning itself, so on true the
// caller just returns.
bool TF_ItemFaturamentoDetalhe::ExisteDevolucaoAcerto(double IdAcerto) {
    if (!Q_Devolucao.Active() || Q_Devolucao.IsEmpty()) reabre(Q_Devolucao, "ID_ACERTO", db::Value(IdAcerto));
    if (Q_Devolucao.IsEmpty()) return false;
    ui::warning(u(kMsgExisteDevolucao), u("Atenção"));
    return true;
}

// Include, alter and delete pass the same checks, all before the dialog is created, so a refusal
// leaves nothing to undo. SpeedButton1's enabled state stands for the three buttons.
void TF_ItemFaturamentoDetalhe::SpeedButton1Click(QObject* Sender) {
    if (!SpeedButton1->isEnabled()) return;
    if (AcertoJaEncerrado()) return;
    TF_FaturamentoDetalhe* r = Registro();
    const double idAcerto = acerto().FieldByName("ID_ACERTO").asFloat();
    if (r->TituloBaixadoAcerto(true, idAcerto)) return;
    if (ExisteDevolucaoAcerto(idAcerto)) return;
    // A line takes its SEQUENCIAL_NOTA_ENTRADA, and in some settlements its base value, from the
    // current note, so there must be one.
    if (!temLinhasPgto(Q_AcertoNotaFiscal)) {
        ui::error(u(kMsgNotaAntesPagamento));
        return;
    }
    // Declared before the dialog and still alive when depois frees it, because the dialog works
    // through this object.
    AberturaPagamentoItens abertura(*this);
    auto* dialogo = ui::create<TF_DetalheAcertoFormaPagamento>(this, &abertura);
    // Q_FormaPagamentoBeforePost reads the typed state through this pointer and does nothing while
    // it is null.
    DialogoPagamento = dialogo;
    // Runs after success and after failure. The pointer is cleared before the dialog is freed, so
    // no event can reach a dead dialog, and the notes are reopened before the lines because the
    // lines are filtered by the current note.
    const auto depois = [&] {
        DialogoPagamento = nullptr;
        dialogo->Free();
        ReabreNotas(db::Value());
        Q_FormaPagamento.Close();
        Q_FormaPagamento.ParamByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
        Q_FormaPagamento.ParamByName("ID_ACERTO_NOTA_FISCAL")
            .setValue(temLinhasPgto(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("ID_ACERTO_NOTA_FISCAL").value()
                                                        : db::Value(0.0));
        Q_FormaPagamento.Open();
        db::Query& a = acerto();
        // Edit is called just from Browse with a row present, so a row already being inserted or
        // edited keeps its state.
        if (a.State() == db::DataSetState::Browse && !a.IsEmpty()) a.Edit();
    };
    try {
        if (Sender == SpeedButton1) {
            // Set before the dialog opens: it reaches the dialog through SituacaoLinha, and
            // BeforePost derives Nova from it.
            situacao_pagamento = "N";
            dialogo->NovoRegistro(Q_FormaPagamento);
        } else if (Sender == SpeedButton5) {
            if (temLinhasPgto(Q_FormaPagamento)) dialogo->ExcluiRegistro(Q_FormaPagamento, true, ui::mrNone);
        } else {
            situacao_pagamento = "A";
            if (temLinhasPgto(Q_FormaPagamento)) dialogo->AlteraRegistro(Q_FormaPagamento);
        }
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

void TF_ItemFaturamentoDetalhe::Q_FormaPagamentoAfterInsert(db::DataSet& ds) {
    ds.FieldByName("ID_ACERTO_FORMA_PAGAMENTO").setAsFloat(ProximaSequencia("ORBEK_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
    ds.FieldByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
    // Lines created on this tab carry "C"; the other settlement's screen marks its own with "R".
    ds.FieldByName("SITUACAO_PAGAMENTO").setAsString("C");
    ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
        .setValue(temLinhasPgto(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("SEQUENCIAL_NOTA_ENTRADA").value()
                                                    : db::Value());
}

// Gathers the row, the dialog's earlier values and the sums of the lines into one LinhaPagamento,
// lets the rule functions check and complete it, and copies the result back. A throw at any point
// keeps the line from being posted.
void TF_ItemFaturamentoDetalhe::Q_FormaPagamentoBeforePost(db::DataSet& ds) {
    TCF_DetalheAcertoFormaPagamento* d = DialogoPagamento;
    if (!d) return;  // only the line dialog saves lines
    const db::Query& a = acerto();
    const double idAcerto = ds.FieldByName("ID_ACERTO").asFloat();
    const db::Value nota = ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").value();

    LinhaPagamento l;
    l.Nova = situacao_pagamento == "N";
    l.Porcentagem = ds.FieldByName("PERCENTAGEM").asFloat();
    l.Valor = ds.FieldByName("VALOR").asFloat();
    l.ValorOcorrenciaLinha = ds.FieldByName("VALOR_OCORRENCIA").asFloat();
    // The row already holds the new figures, so the earlier ones have to come from the dialog.
    l.PorcentagemAnterior = d->porcentagem_anterior;
    l.ValorAnterior = d->valor_anterior;
    l.OcorrenciaAcerto = d->VvalorOcorrencia;
    l.OldPorcentagem = d->Old_Porcentagem;
    l.NewPorcentagem = d->New_Porcentagem;
    l.Base = a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1
                 ? (temLinhasPgto(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("VALOR").asFloat() : 0)
                 : a.FieldByName("VALOR_LIQUIDO").asFloat();
    l.AdiantamentoAcerto = a.FieldByName("VALOR_ADIANTAMENTO").asFloat();
    // Both sums are taken for this settlement and this note, so lines of its other notes do not
    // count against this one.
    l.SomaPorcentagem = SomaPorcentagemLinhas(idAcerto, nota);
    l.SomaValor = SomaValorLinhas(idAcerto, nota);

    // The percentage ceiling is checked before the due date moves.
    VerificaTetoPorcentagem(l);
    if (parametroPgto("ATIVA_ALCADA_COMPRA") == 1 && !ds.FieldByName("DATA").isNull()) {
        const db::DateTime data = ds.FieldByName("DATA").asDateTime();
        // The date is written back just when the calendar changed it; a line without a date skips
        // the step.
        const db::DateTime util = DiaUtilOuData(empresa(), data);
        if (util != data) ds.FieldByName("DATA").setValue(util);
    }
    // Changes l in place, so percentage and value are written to the row after this call and not
    // before.
    CompletaLinhaPagamento(l);
    ds.FieldByName("PERCENTAGEM").setAsFloat(l.Porcentagem);
    ds.FieldByName("VALOR").setAsFloat(l.Valor);
    // When the parts were not calculated, the amounts already in the row stay.
    if (l.PartesCalculadas) {
        ds.FieldByName("VALOR_ADIANTAMENTO").setAsFloat(l.ValorAdiantamento);
        ds.FieldByName("VALOR_OCORRENCIA").setAsFloat(l.ValorOcorrencia);
    }
    ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(d->EspecieEscolhida());
    // The account is checked only with the unified chart of accounts on and a code filled in; an
    // empty code passes.
    if (d->plano_contas_unificado == 1 && !ds.FieldByName("CODIGO_EMPENHO").isNull() &&
        !ContaContabilValida(ds.FieldByName("CODIGO_EMPENHO").asFloat(), empresa()))
        throw Refusal(kMsgContaContabilInvalida);
}

// Columns are addressed by position from 0, so reordering the grid's columns breaks this layout.
void TF_ItemFaturamentoDetalhe::AjustaColunasPagamento() {
    if (!Q_FormaPagamento.Active()) return;
    // Widths go to consecutive columns starting at primeira: {130} with 7 touches column 7 alone.
    const auto largura = [this](std::initializer_list<int> ls, int primeira = 0) {
        int i = primeira;
        for (int w : ls) {
            ui::GridColumn* c = DBGrid2->column(i++);
            c->width = w;
            c->changed();
        }
    };
    const auto mostra = [this](int i, bool v) {
        DBGrid2->column(i)->setVisible(v);
    };
    // Decided by the current line alone: with an advance of 50 and no occurrence, columns 4 to 6
    // appear, and they go again on a line where both are 0.
    const bool partes = !Q_FormaPagamento.IsEmpty() && (Q_FormaPagamento.FieldByName("VALOR_ADIANTAMENTO").asFloat() != 0 ||
                                                        Q_FormaPagamento.FieldByName("VALOR_OCORRENCIA").asFloat() != 0);
    for (int i : {4, 5, 6}) mostra(i, partes);
    if (partes) {
        largura({74, 95, 80, 78, 70, 80, 82, 90});
    } else {
        largura({120, 200, 100, 100});
        largura({130}, 7);
    }
    const double abatimento = Q_FormaPagamento.IsEmpty() ? 0 : Q_FormaPagamento.FieldByName("VALOR_ABATIMENTO_DEV").asFloat();
    if (abatimento <= 0) {
        mostra(7, false);
        return;
    }
    // A positive abatement shows column 4 even when the line has no parts, while 5 and 6 stay as
    // partes left them. Column 8 gets its width here as well.
    mostra(4, true);
    largura({74, 95, 80, 78, 70, 80, 82, 90});
    mostra(7, true);
    largura({90}, 8);
}

} // namespace orbek
