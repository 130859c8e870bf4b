// The advances tab of the items screen and leaving the screen: "Inclui Adiantamento" (the discounts
// and advances dialog, then for a legal-entity settlement the chosen advances applied to the note),
// "Exclui Adiantamentos" (every applied advance of the note out, the settlement recalculated without
// advances, in one transaction), and the rules checked before the screen closes (payment forms,
// the legal-entity devolution, the payable titles and the advances still pending).
#include "settlement/u_item_faturamento_detalhe.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/adiantamento_acerto_regras.h"
#include "settlement/calculo_acerto.h"
#include "settlement/consulta_acerto.h"
#include "settlement/item_faturamento_regras.h"
#include "settlement/transacao_acerto.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_detalhe_desconto.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe_justificativa_adiantamento.h"

#include <exception>

namespace orbek {

namespace {

using ui::u;

// Puts advances on a settlement's entry note, takes them off again, and decides whether the items
// screen may close. Both buttons follow one path: guards that return early, the funds undone, the
// change made, the funds calculated again, and the header posted in one transaction with its entry
// note. An error raised while the funds are undone is held, and thrown again after they are
// recalculated. The header dataset is shared with the rest of the screen and goes back to edit
// state when a button finishes its work. Closing checks the notes, then the titles, then the
// pending advances.
bool linhasAdiantamento(const db::Query& q) { return q.Active() && !q.IsEmpty(); }

} // namespace

void TF_ItemFaturamentoDetalhe::ligaAdiantamentos() {
    SpeedButton3->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton3Click);
    SpeedButton8->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton8Click);
    // The hook sits on the query itself, so the display format is set again whenever reabre opens
    // the list.
    Q_AdiantamentosNotaEntrada.AfterOpen = [this](db::DataSet& ds) { Q_AdiantamentosNotaEntradaAfterOpen(ds); };
    OnCloseQuery = [this](QObject* s, bool& pode) { FormCloseQuery(s, pode); };
}

void TF_ItemFaturamentoDetalhe::Q_AdiantamentosNotaEntradaAfterOpen(db::DataSet& ds) {
    if (db::Field* f = ds.FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
}

// The note of the current row in Q_AcertoNotaFiscal wins; when that query is closed, empty or has
// no number there, the header's own note is used. With no open header the result is 0, so callers
// that filter by it must accept 0 as "no note".
double TF_ItemFaturamentoDetalhe::NotaAdiantamentos() {
    if (linhasAdiantamento(Q_AcertoNotaFiscal) && !Q_AcertoNotaFiscal.FieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull())
        return Q_AcertoNotaFiscal.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    const db::Query& a = acerto();
    return a.Active() && !a.IsEmpty() ? a.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() : 0;
}

// ---- "Inclui Adiantamento" ----

void TF_ItemFaturamentoDetalhe::SpeedButton3Click(QObject*) {
    if (!SpeedButton3->isEnabled()) return;
    TF_FaturamentoDetalhe* r = Registro();
    if (!r) return;
    if (AcertoJaEncerrado()) return;
    db::Query& a = acerto();
    const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();
    // The devolution test runs only when the title test lets the settlement through. Advances can
    // be neither added nor removed while the settlement has a devolution.
    if (r->TituloBaixadoAcerto(true, idAcerto) || ExisteDevolucaoAcerto(idAcerto)) return;
    const bool pj = a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1;

    // The producer's note (a legal entity's notes) first, then the lots.
    db::Query& notas = pj ? Q_AcertoNotaFiscal : Q_NotaFiscalProdutor;
    // A query that already has rows is left alone, which keeps its current row: the note number is
    // read from that row further down.
    if (!linhasAdiantamento(notas)) reabre(notas, "ID_ACERTO", db::Value(idAcerto));
    if (notas.IsEmpty()) {
        ui::error(u("Necessário informar a nota fiscal do produtor antes de informar o adiantamento !"));
        return;
    }
    AtivaQuery();
    if (Q_LotesAbatidos.IsEmpty()) {
        ui::warning(u("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto."), u("Atenção"));
        return;
    }

    // From here on the funds are undone, so each way out of the block below has to reach
    // CalculaFundos.
    DesfazFundos();
    std::exception_ptr falha;
    try {
        auto* dialogo = ui::create<TF_FaturamentoDetalheDesconto>(this);
        try {
            dialogo->situacao_lote = "C";
            // The advances are chosen inside this modal call; the code after it looks at what was
            // left in the database, not at a result of the dialog.
            dialogo->ShowModal();
        } catch (...) {
            dialogo->Free();
            throw;
        }
        dialogo->Free();

        if (pj) {
            const double ordemAcerto = ordem();
            // The dialog's choices are looked up in a temporary table by purchase order. With no
            // row there is nothing to apply, and LimpaEscolhidos runs instead.
            const bool escolhidos = NumeroConsultaAcerto("select count(*) from orbek_pec.temp_adiantamento_nota_entrada"
                                                         " where id_ordem_compra_gado = :ORDEM::double precision",
                                                         {{"ORDEM", db::Value(ordemAcerto)}}) > 0;
            if (escolhidos) {
                double nota = linhasAdiantamento(Q_AcertoNotaFiscal)
                                  ? Q_AcertoNotaFiscal.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat()
                                  : 0;
                // A row loaded without its note number gets a second chance: the number is read
                // from the table by the row's key. Only when that is 0 as well is the operation
                // refused.
                if (nota == 0 && linhasAdiantamento(Q_AcertoNotaFiscal))
                    nota = NumeroConsultaAcerto("select sequencial_nota_entrada from orbek_pec.acerto_nota_fiscal"
                                                " where id_acerto_nota_fiscal = :ID::double precision",
                                                {{"ID", Q_AcertoNotaFiscal.FieldByName("ID_ACERTO_NOTA_FISCAL").value()}});
                if (nota == 0) {
                    ui::error(u("Não existe Nota de Entrada gerada para lançar Adiantamentos!"), u("Atenção!"));
                    // This return skips the common CalculaFundos after the block, so the funds are
                    // put back here first.
                    CalculaFundos();
                    return;
                }
                AplicaAdiantamentosNotaPessoaJuridica(ordemAcerto, nota);
            } else {
                LimpaEscolhidos(ordemAcerto);
            }
        }
    } catch (...) {
        falha = std::current_exception();
    }
    // Runs after success and after failure alike. The error is thrown again only afterwards, which
    // also stops a failed run from reaching the header update below.
    CalculaFundos();
    if (falha) std::rethrow_exception(falha);

    const double nota = NotaAdiantamentos();
    reabre(Q_AdiantamentosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA", db::Value(nota));
    Q_AcertoNotaFiscalAfterScroll(Q_AcertoNotaFiscal);
    // The list is opened again because the scroll handler was called by hand in between; whatever
    // it did to the list, the screen ends on this note's advances.
    reabre(Q_AdiantamentosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA", db::Value(nota));

    // The settlement's advance follows the applied advances that carry a title.
    db::Query& ac = acerto();
    // A field can be set only in edit or insert state, and the header may have dropped to browse
    // by now.
    if (ac.State() == db::DataSetState::Browse) ac.Edit();
    ac.FieldByName("VALOR_ADIANTAMENTO").setAsFloat(AdiantamentoTituladoNota(nota));
    // Header and entry note are written together, so a failure in ProcessaNotaEntradaAcerto does
    // not leave a new advance value beside an old note.
    EmTransacaoAcerto("adiantamento_acerto", [&] {
        ac.Post();
        ac.ApplyUpdates();
        ac.CommitUpdates();
        r->ProcessaNotaEntradaAcerto();
    });
    if (ac.State() == db::DataSetState::Browse) ac.Edit();
}

// ---- "Exclui Adiantamentos" ----

void TF_ItemFaturamentoDetalhe::SpeedButton8Click(QObject*) {
    if (!SpeedButton8->isEnabled()) return;
    TF_FaturamentoDetalhe* r = Registro();
    if (!r) return;
    if (AcertoJaEncerrado()) return;
    db::Query& a = acerto();
    const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();
    double adiantamentoAcerto = a.FieldByName("VALOR_ADIANTAMENTO").asFloat();
    if (r->TituloBaixadoAcerto(true, idAcerto) || ExisteDevolucaoAcerto(idAcerto)) return;
    const double nota = NotaAdiantamentos();
    reabre(Q_AdiantamentosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA", db::Value(nota));
    // The question is asked only when the note has advances. With an empty list the code goes on
    // without asking, and the settlement is still recalculated. An answer other than Yes leaves
    // everything untouched, as the funds are undone only after this point.
    if (!Q_AdiantamentosNotaEntrada.IsEmpty() &&
        ui::messageDlg(u("Confirma a Exclusão dos Adiantamentos deste Acerto?"), ui::MsgType::Warning, ui::mbYesNo,
                       ui::mrNone, u("Atenção")) != ui::mrYes)
        return;

    DesfazFundos();
    // Shared with the settlement screen for the length of this work; the success path and the
    // catch block both clear it.
    r->gerando_acerto = true;
    std::exception_ptr falha;
    try {
        EmTransacaoAcerto("exclui_adiantamentos", [&] {
            if (a.State() == db::DataSetState::Browse) a.Edit();
            UFEstado = EstadoPropriedade(a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat());

            // The settlement without advances nor expense, at its stored Funrural rate.
            ParametrosCalculoAcerto p;
            // The lot already chosen on the settlement screen comes first, then the current
            // slaughtered lot, then 0. With NumeroLote 0 and the current lot 57, the calculation
            // receives 57.
            p.IdLoteAbate = r->NumeroLote != 0 ? r->NumeroLote
                            : linhasAdiantamento(Q_LotesAbatidos) ? Q_LotesAbatidos.FieldByName("ID_LOTE_ABATE").asFloat()
                                                                   : 0;
            p.IdAcerto = idAcerto;
            p.IdOrdemCompraGado = ordem();
            p.CodigoEmpresa = empresa();
            p.AliquotaFunrural = a.FieldByName("ALIQUOTA_FUNRURAL").asFloat();
            p.Situacao = 1;
            p.UF = UFEstado;
            p.ValorIncentivo = a.FieldByName("VALOR_INCENTIVO").asFloat();
            p.ProgramaBonus = db::NumeroOuZero(r->Q_Parametro, "PROGRAMA_BONUS") == 1;
            p.PessoaJuridica = a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1;
            const ResultadoCalculoAcerto c = CalculaAcerto(p);

            db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
            for (Q_AdiantamentosNotaEntrada.First(); !Q_AdiantamentosNotaEntrada.Eof(); Q_AdiantamentosNotaEntrada.Next()) {
                // The header's advance is lowered line by line, so an amount with no line behind
                // it stays. With 3,000 on the header and lines of 1,200 and 800, 1,000 remains.
                // The rows are deleted by key straight in the database, which leaves the dataset
                // being walked unchanged until it is reopened.
                adiantamentoAcerto -= Q_AdiantamentosNotaEntrada.FieldByName("VALOR").asFloat();
                banco.execute("delete from orbek_pec.adiantamento_nota_entrada where id_adiantamento_nota_entrada = $1",
                              {Q_AdiantamentosNotaEntrada.FieldByName("ID_ADIANTAMENTO_NOTA_ENTRADA").value()});
            }
            const double icmsOrigem = a.FieldByName("ICMS_ORIGEM").asFloat();
            a.FieldByName("ICMS_ORIGEM_FRETE").setAsFloat(0);
            // With an origin ICMS of 120, a subtotal of 10,000 and 1,000 of advance left, the
            // gross becomes 10,120 and the net 9,120.
            a.FieldByName("VALOR_BRUTO").setAsFloat(icmsOrigem + c.Subtotal);
            a.FieldByName("VALOR_ADIANTAMENTO").setAsFloat(adiantamentoAcerto);
            a.FieldByName("VALOR_LIQUIDO").setAsFloat(icmsOrigem + c.Subtotal - adiantamentoAcerto);
            a.FieldByName("VALOR_DESPESAS").setAsFloat(0);
            a.FieldByName("VALOR_FUNRURAL").setAsFloat(c.Desconto);
            a.FieldByName("ADIANTAMENTO_COMPRA").setAsFloat(0);
            // Set before ProcessaNotaEntradaAcerto is called, and decided by whether the header
            // already has an entry note: "N" without one, "A" with one.
            r->situacao_acerto = a.FieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull() ? "N" : "A";
            a.Post();
            a.ApplyUpdates();
            a.CommitUpdates();
            r->ProcessaNotaEntradaAcerto();
        });
        if (a.State() == db::DataSetState::Browse) a.Edit();
        r->gerando_acerto = false;
        // These copies on the settlement screen are cleared only once the transaction has gone
        // through; the catch block refills them from the header instead.
        r->desconto_pf = 0;
        r->adiantamento = 0;
    } catch (...) {
        falha = std::current_exception();
        r->gerando_acerto = false;
        if (a.State() != db::DataSetState::Browse) a.Cancel();
        a.CancelUpdates();
        // Cancelling is not enough here: if the failure came after CommitUpdates, the dataset has
        // already accepted the new values as saved. Reading the header again brings back what the
        // database holds, and Locate returns to the same settlement.
        r->AtivaQueryAcerto();
        a.Locate("ID_ACERTO", db::Value(idAcerto));
        if (a.Active() && !a.IsEmpty()) {
            r->desconto_pf = a.FieldByName("VALOR_DESPESAS").asFloat();
            r->adiantamento = a.FieldByName("VALOR_ADIANTAMENTO").asFloat();
            a.Edit();
        }
        reabre(Q_AdiantamentosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA", db::Value(nota));
    }
    CalculaFundos();
    if (falha) std::rethrow_exception(falha);
    reabre(Q_AdiantamentosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA", db::Value(nota));
    Q_AcertoNotaFiscalAfterScroll(Q_AcertoNotaFiscal);
}

// ---- Leaving ----

void TF_ItemFaturamentoDetalhe::B_SairClick(QObject* Sender) {
    // Payment forms that disagree with the settlement stop the exit here, before the inherited
    // click is reached. A settlement with no payment form passes.
    if (linhasAdiantamento(Q_FormaPagamento) && FormaPagamentoDivergente()) {
        ui::error(u(kMsgFormaPagamentoDivergente));
        return;
    }
    TCF_ItemFaturamentoDetalhe::B_SairClick(Sender);
}

void TF_ItemFaturamentoDetalhe::FormCloseQuery(QObject*, bool& CanClose) {
    TF_FaturamentoDetalhe* r = Registro();
    if (!r) return;
    db::Query& a = acerto();
    // A settlement still being inserted, or none at all, closes without checks. CanClose is never
    // set to true here, so the caller's value stands unless a rule refuses.
    if (!a.Active() || a.IsEmpty() || a.State() == db::DataSetState::Insert) return;
    auto ficaEmEdicao = [&] {
        CanClose = false;
        if (a.State() == db::DataSetState::Browse) a.Edit();
    };
    const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();

    if (a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1) {
        const double total = r->TotalNotasPessoaJuridica(idAcerto);
        if (const auto divergencia = DivergenciaDevolucaoPessoaJuridica(total, a.FieldByName("VALOR_BRUTO").asFloat(),
                                                                         ValorFunruralDestacado(idAcerto),
                                                                         ValorDevolucaoAcerto(idAcerto))) {
            ui::warning(QString::fromStdString(*divergencia), u("Atenção"));
            ficaEmEdicao();
            return;
        }
    }

    // The result is kept and acted on at the very end, so the user still goes through the pending
    // advances first. Wrong titles then hold the screen open even if a justification was saved.
    const bool titulosOk = r->ValidaValorTitulosPagar(idAcerto, true);

    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    // Pending advances matter only while the settlement is not closed and its net value is above
    // zero. Supplier and company come from the current row of the entry list, which must therefore
    // be this settlement's row.
    if (l && linhasAdiantamento(l->MainTable) && a.FieldByName("VALOR_LIQUIDO").asFloat() > 0 &&
        a.FieldByName("ENCERRADO").asFloat() == 0) {
        db::Query pendentes;
        AbreConsultaAcerto(pendentes, SqlAdiantamentosPendentes(),
                           {{"ORDEM", db::Value(ordem())},
                            {"FORNECEDOR", l->MainTable.FieldByName("Código Pecuarista").value()},
                            {"EMPRESA", l->MainTable.FieldByName("Empresa").value()},
                            {"DATA_ENTRADA_NOTA", a.FieldByName("DATA_ENTRADA").value()}});
        if (!pendentes.IsEmpty()) {
            if (ui::messageDlg(u("Atenção!\r\nExistem adiantamentos pendentes que não foram incluídos no acerto. Deseja continuar?"),
                               ui::MsgType::Warning, ui::mbYesNo, ui::mrNone, u("Atenção!")) != ui::mrYes) {
                ficaEmEdicao();
                return;
            }
            // Cleared before the dialog so that an earlier justification cannot count for this
            // closing. If it is still false once the dialog ends, the screen stays open.
            gravouJustificativa = false;
            auto* j = ui::create<TF_ItemFaturamentoDetalheJustificativaAdiantamento>(this);
            try {
                j->IdAcerto = idAcerto;
                j->ShowModal();
            } catch (...) {
                j->Free();
                throw;
            }
            j->Free();
            if (!gravouJustificativa) {
                ficaEmEdicao();
                return;
            }
        }
    }
    if (!titulosOk) ficaEmEdicao();
}

} // namespace orbek
