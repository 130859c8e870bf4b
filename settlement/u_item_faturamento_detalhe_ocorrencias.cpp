// The items screen's "Ocorrências" tab: debits, credits and statement lines of the settlement's
// notes, added by typing into the grid and deleted one at a time; each is written the moment it is
// posted or deleted and the settlement record is reloaded after it.
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/forma_pagamento_acerto_regras.h"
#include "settlement/notas_acerto_regras.h"
#include "settlement/transacao_acerto.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_item_faturamento_detalhe.h"

#include <QColor>

namespace orbek {

namespace {

using ui::u;

// Guards each read of a current row: a closed query and an open one without rows both give false,
// so callers can then fall back to null or 0 or stop.
bool temLinhasOcor(const db::Query& q) { return q.Active() && !q.IsEmpty(); }

// Positions in DBGrid4, counted from 0. They must follow the grid's column order, because the
// search, the exit check and the read-only columns 2 and 3 between them all go by index.
constexpr int kColunaCodigoOcorrencia = 1;
constexpr int kColunaObservacaoOcorrencia = 4;

} // namespace

// Wires query, update statements, grid and buttons. A typed row then runs through AfterInsert,
// BeforePost and AfterPost, a deleted one through BeforeDelete and AfterDelete; both After events
// end in gravaOcorrencias, which does the writing.
void TF_ItemFaturamentoDetalhe::ligaOcorrencias() {
    Q_OcorrenciaAcerto.setName("Q_OcorrenciaAcerto");
    // A note parameter of 0 lists the whole settlement. Any other value lists that note's rows
    // plus those tied to no note: with 7, rows holding 7 or null appear and rows holding 8 do not.
    Q_OcorrenciaAcerto.SQL().setText(
        "select oa.id_ocorrencia_acerto, oa.id_acerto, oa.data, oa.codigo_ocorrencia, o.descricao,"
        " (case o.tipo when 'D' then 'Débito' when 'C' then 'Crédito' when 'M' then 'Demonstrativo' else o.tipo end)"
        "::varchar(20) as descricao_tipo,"
        " o.tipo, oa.observacao, oa.valor, oa.id_acerto_nota_fiscal, oa.id_retencao_iva, oa.origem"
        "  from orbek_pec.ocorrencia_acerto oa"
        "  join orbek_pec.ocorrencia o on o.codigo_ocorrencia = oa.codigo_ocorrencia"
        " where oa.id_acerto = :ID_ACERTO::double precision"
        "   and (:ID_ACERTO_NOTA_FISCAL::double precision = 0 or oa.id_acerto_nota_fiscal is null"
        "        or oa.id_acerto_nota_fiscal = :ID_ACERTO_NOTA_FISCAL::double precision)"
        " order by oa.data, oa.id_ocorrencia_acerto");
    DS_OcorrenciaAcerto.setDataSet(&Q_OcorrenciaAcerto);
    // Existing occurrences are not edited here: typing into them starts no edit.
    DS_OcorrenciaAcerto.setAutoEdit(false);
    DBGrid4->setDataSource(&DS_OcorrenciaAcerto);
    // The grid has to accept typing for the inserted row; rows already listed are kept from edits
    // by the data source's AutoEdit being off.
    DBGrid4->setReadOnly(false);
    DBGrid4->setRowSelect(false);
    for (int i : {2, 3}) DBGrid4->column(i)->readOnly = true;
    DBGrid4->column(kColunaCodigoOcorrencia)->kind = ui::GridColumn::Kind::Button;
    DBGrid4->column(kColunaCodigoOcorrencia)->OnButtonClick = [this](QObject*) { PesquisaOcorrencia(); };
    // Post and Delete change only the local cache. The database is reached when gravaOcorrencias
    // applies it, which is also what lets a failed change be taken back with CancelUpdates.
    Q_OcorrenciaAcerto.setCachedUpdates(true);
    // Only columns of ocorrencia_acerto are written; the description and type in the list come
    // from the joined catalogue. id_retencao_iva is not set here, so a typed row carries no
    // retention link from this statement.
    UPD_OcorrenciaAcerto.InsertSQL().setText(
        "insert into orbek_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, data, codigo_ocorrencia, observacao,"
        " valor, id_acerto_nota_fiscal, origem)"
        " values (:ID_OCORRENCIA_ACERTO, :ID_ACERTO, :DATA, :CODIGO_OCORRENCIA, :OBSERVACAO, :VALOR,"
        " :ID_ACERTO_NOTA_FISCAL, :ORIGEM)");
    // The old note is compared with "is not distinct from" because it may be null: a plain "="
    // against null matches no row, and an occurrence without a note could not be updated.
    UPD_OcorrenciaAcerto.ModifySQL().setText(
        "update orbek_pec.ocorrencia_acerto set id_ocorrencia_acerto = :ID_OCORRENCIA_ACERTO, id_acerto = :ID_ACERTO,"
        " data = :DATA, codigo_ocorrencia = :CODIGO_OCORRENCIA, observacao = :OBSERVACAO, valor = :VALOR,"
        " id_acerto_nota_fiscal = :ID_ACERTO_NOTA_FISCAL, origem = :ORIGEM"
        " where id_ocorrencia_acerto = :OLD_ID_OCORRENCIA_ACERTO"
        "   and id_acerto_nota_fiscal is not distinct from :OLD_ID_ACERTO_NOTA_FISCAL::double precision");
    UPD_OcorrenciaAcerto.DeleteSQL().setText(
        "delete from orbek_pec.ocorrencia_acerto where id_ocorrencia_acerto = :OLD_ID_OCORRENCIA_ACERTO");
    Q_OcorrenciaAcerto.setUpdateObject(&UPD_OcorrenciaAcerto);
    Q_OcorrenciaAcerto.AfterOpen = [](db::DataSet& ds) {
        if (db::Field* f = ds.FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
        if (db::Field* f = ds.FindField("DATA")) f->setEditMask("!99/99/9999;1;_");
    };
    Q_OcorrenciaAcerto.AfterInsert = [this](db::DataSet& ds) { Q_OcorrenciaAcertoAfterInsert(ds); };
    Q_OcorrenciaAcerto.BeforePost = [this](db::DataSet& ds) { Q_OcorrenciaAcertoBeforePost(ds); };
    Q_OcorrenciaAcerto.AfterPost = [this](db::DataSet& ds) { Q_OcorrenciaAcertoAfterPost(ds); };
    Q_OcorrenciaAcerto.BeforeDelete = [this](db::DataSet& ds) { Q_OcorrenciaAcertoBeforeDelete(ds); };
    Q_OcorrenciaAcerto.AfterDelete = [this](db::DataSet& ds) { Q_OcorrenciaAcertoAfterDelete(ds); };
    DBGrid4->OnColExit = ui::handler(this, &TF_ItemFaturamentoDetalhe::DBGrid4ColExit);
    // F3 does the same as the button in the code column. Setting the key to 0 marks it as handled,
    // so it is not processed again.
    DBGrid4->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k != Qt::Key_F3) return;
        k = 0;
        PesquisaOcorrencia();
    };
    // Debits red, credits blue, statement lines as the grid draws them.
    DBGrid4->OnCellStyle = [](const ui::GridCell& cell, ui::CellStyle& style) {
        // The colour goes by the raw type letter, not by the translated text shown to the user, so
        // rewording the descriptions does not affect it.
        const std::string tipo = cell.valueOf(QStringLiteral("TIPO")).toString();
        if (tipo == "D") style.text = QColor(Qt::red);
        else if (tipo == "C") style.text = QColor(Qt::blue);
    };
    SpeedButton10->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton10Click);
    SpeedButton11->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton11Click);
}

// Opens a new row only after every condition holds: the settlement is open, its title is not
// settled, and lots, a saved settlement and a note exist. The order decides which message the user
// sees first.
void TF_ItemFaturamentoDetalhe::SpeedButton10Click(QObject*) {
    if (!SpeedButton10->isEnabled()) return;
    if (AcertoJaEncerrado()) return;
    TF_FaturamentoDetalhe* r = Registro();
    const double idAcerto = acerto().FieldByName("ID_ACERTO").asFloat();
    if (r->TituloBaixadoAcerto(true, idAcerto)) return;
    AtivaQuery();
    if (Q_LotesAbatidos.IsEmpty()) {
        ui::warning(u(kMsgOcorrenciaSemLotes), u("Atenção"));
        return;
    }
    // The new row copies the settlement's id, so a settlement still being inserted, or one with id
    // 0, has nothing to attach it to.
    if (idAcerto == 0 || inserindo()) {
        ui::error(u(kMsgOcorrenciaSemAcerto));
        return;
    }
    if (!temLinhasOcor(Q_AcertoNotaFiscal)) {
        ui::error(u(kMsgOcorrenciaSemNota));
        return;
    }
    // Insert runs AfterInsert at once, so the keys and origin are already filled when the cursor
    // lands in the first column.
    Q_OcorrenciaAcerto.Insert();
    DBGrid4->setFocus();
    DBGrid4->setSelectedIndex(0);
}

// The id is taken when the row opens, not when it is posted, because BeforePost needs it to tell
// this row from the note's other occurrences.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoAfterInsert(db::DataSet& ds) {
    ds.FieldByName("ID_OCORRENCIA_ACERTO").setAsFloat(ProximaSequencia("Orbek_Pec.Sq_ocorrencia_acerto"));
    ds.FieldByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
    ds.FieldByName("ID_ACERTO_NOTA_FISCAL")
        .setValue(temLinhasOcor(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("ID_ACERTO_NOTA_FISCAL").value()
                                                    : db::Value());
    // SpeedButton11Click deletes only rows with origin "M", so this value is what makes a typed
    // occurrence removable later.
    ds.FieldByName("ORIGEM").setAsString("M");
}

// Checks the code as the user leaves its column, on new rows only. An unknown code puts the
// selection back on the column, and Abort stops the move.
void TF_ItemFaturamentoDetalhe::DBGrid4ColExit(QObject*) {
    if (Q_OcorrenciaAcerto.State() != db::DataSetState::Insert) return;
    if (DBGrid4->SelectedIndex() != kColunaCodigoOcorrencia) return;
    if (!PreencheOcorrenciaPeloCodigo(Q_OcorrenciaAcerto)) {
        ui::warning(u(kMsgOcorrenciaNaoCadastrada), u("Atenção"));
        DBGrid4->setSelectedIndex(kColunaCodigoOcorrencia);
        Abort();
    }
}

// Reached from both F3 and the column button, hence its own checks for a new row and the code
// column. Closing the search without a choice returns null and leaves the code as it was.
void TF_ItemFaturamentoDetalhe::PesquisaOcorrencia() {
    if (Q_OcorrenciaAcerto.State() != db::DataSetState::Insert) return;
    if (DBGrid4->SelectedIndex() != kColunaCodigoOcorrencia || !F_PesquisaGlobal5) return;
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select codigo_ocorrencia as \"Código\", descricao as \"Ocorrência\" from orbek_pec.ocorrencia", 1, 1, 1,
        pgWordSearch);
    if (escolhido.isNull()) return;
    Q_OcorrenciaAcerto.FieldByName("CODIGO_OCORRENCIA").setValue(escolhido);
    DBGrid4->setSelectedIndex(kColunaObservacaoOcorrencia);
}

// Completes the row from the catalogue, then tests the balance from the note's other occurrences,
// this row's type and value, and the note's value (0 without a note). The exception stops the
// post, so AfterPost never runs and nothing is written.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoBeforePost(db::DataSet& ds) {
    const OcorrenciaCatalogo o = CompletaOcorrencia(ds);
    const double outras =
        SaldoOutrasOcorrencias(ds.FieldByName("ID_ACERTO_NOTA_FISCAL").value(), ds.FieldByName("ID_OCORRENCIA_ACERTO").value());
    const double valorNota = temLinhasOcor(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("VALOR").asFloat() : 0;
    if (SaldoOcorrenciaNegativo(outras, o.Tipo, ds.FieldByName("VALOR").asFloat(), valorNota)) {
        // The legal-entity flag selects only the wording; the balance rule is the same for both.
        const bool pj = acerto().FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() != 0;
        throw Refusal(pj ? kMsgSaldoOcorrenciaPJ : kMsgSaldoOcorrencia, Refusal::Kind::Warning, "Atenção");
    }
}

void TF_ItemFaturamentoDetalhe::recarregaAcertoOcorrencia() {
    Q_FormaPagamento.Close();
    Q_FormaPagamento.Open();
    db::Query& a = acerto();
    // The key is read before closing, since the current row is lost with the query; Locate uses it
    // to return to the same settlement.
    const db::Value chave = a.FieldByName("ID_ACERTO").value();
    // Changes on the settlement record that were not yet posted are dropped here, so callers must
    // not count on them surviving an occurrence's post or deletion.
    if (a.State() != db::DataSetState::Browse) a.Cancel();
    a.Close();
    a.Open();
    a.Locate("ID_ACERTO", chave);
    if (!a.IsEmpty()) a.Edit();
}

// Applies the cached change and reloads the settlement with situacao_acerto cleared. The old value
// is put back only on failure; after success this method does not restore it.
void TF_ItemFaturamentoDetalhe::gravaOcorrencias(bool Insercao) {
    TF_FaturamentoDetalhe* r = Registro();
    const std::string situacao = r->situacao_acerto;
    r->situacao_acerto.clear();
    try {
        Q_OcorrenciaAcerto.ApplyUpdates();
        Q_OcorrenciaAcerto.CommitUpdates();
        recarregaAcertoOcorrencia();
    } catch (...) {
        // A new row that did not reach the database leaves the screen; a failed deletion is
        // reported by the deleting action, which reads the list again.
        if (Insercao && Q_OcorrenciaAcerto.UpdatesPending()) Q_OcorrenciaAcerto.CancelUpdates();
        r->situacao_acerto = situacao;
        throw;
    }
}

void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoAfterPost(db::DataSet&) { gravaOcorrencias(true); }

void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoAfterDelete(db::DataSet&) { gravaOcorrencias(false); }

// With the company country 5860 an occurrence the IVA retention calculation generated stays.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoBeforeDelete(db::DataSet& ds) {
    const db::Value pais = LeConfiguracao("codigo_pais_empresa");
    if (pais.isNullOrEmpty() || pais.toDouble() != 5860) return;
    const db::Field* iva = ds.FindField("ID_RETENCAO_IVA");
    if (!iva || iva->isNull()) return;
    ui::warning(u("Esta Ocorrência não pode ser excluida pois foi gerada automaticamente pelo Cálculo de Retenção IVA!"),
                u("Atenção"));
    // Abort leaves through Delete(), so AfterDelete does not run, and a title deletion made just
    // before in SpeedButton11Click's transaction is undone with it.
    Abort();
}

void TF_ItemFaturamentoDetalhe::SpeedButton11Click(QObject*) {
    if (!SpeedButton11->isEnabled()) return;
    if (AcertoJaEncerrado()) return;
    TF_FaturamentoDetalhe* r = Registro();
    const double idAcerto = acerto().FieldByName("ID_ACERTO").asFloat();
    if (r->TituloBaixadoAcerto(true, idAcerto)) return;
    if (ExisteDevolucaoAcerto(idAcerto)) return;
    if (!temLinhasOcor(Q_OcorrenciaAcerto)) return;
    const std::string origem = Q_OcorrenciaAcerto.FieldByName("ORIGEM").asString();
    // Rows of origin "A" get an explanation; any other origin besides "M" ends silently.
    if (origem != "M") {
        if (origem == "A") ui::warning(u(kMsgOcorrenciaAutomatica), u("Atenção"));
        return;
    }
    if (ui::messageDlg(u(kMsgConfirmaExclusaoOcorrencia), ui::MsgType::Warning, ui::mbYesNo, ui::mrNone, u("Atenção")) !=
        ui::mrYes)
        return;
    // Counted before the deletion, which would change it. With 1 row listed the entry note's
    // titles go too; with 3 they stay.
    const bool unica = Q_OcorrenciaAcerto.RecordCount() == 1;
    const double notaEntrada =
        temLinhasOcor(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() : 0;
    try {
        // The titles (through the guarded deletion: never a settled or an advance title) and the
        // occurrence go together or not at all.
        EmTransacaoAcerto("exclui_ocorrencia", [&] {
            if (unica && notaEntrada > 0 && NotaEntradaPossuiTitulos(notaEntrada)) ExcluiTitulosNotaEntrada(notaEntrada);
            // Delete fires AfterDelete, which writes the deletion inside this transaction and
            // reloads the payment lines. The titles are removed first so that this reload already
            // sees them gone.
            Q_OcorrenciaAcerto.Delete();
        });
    } catch (...) {
        // Nothing was written: the list and the lines are read again from the database.
        if (Q_OcorrenciaAcerto.UpdatesPending()) Q_OcorrenciaAcerto.CancelUpdates();
        Q_OcorrenciaAcerto.Close();
        Q_OcorrenciaAcerto.Open();
        Q_FormaPagamento.Close();
        Q_FormaPagamento.Open();
        throw;
    }
    Q_OcorrenciaAcerto.Close();
    Q_OcorrenciaAcerto.Open();
}

} // namespace orbek
