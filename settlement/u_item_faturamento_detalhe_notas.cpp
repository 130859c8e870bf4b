// The notes of a settlement on the items screen (the notes list, adding and deleting a note, the
// referenced producer notes) and the state funds and TFSA around the screen's changes.
#include "settlement/u_item_faturamento_detalhe.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/item_faturamento_regras.h"
#include "settlement/notas_acerto_regras.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe_notas_fiscais.h"

namespace orbek {

namespace {

using ui::u;

// Tests Active() before IsEmpty(), so a closed query counts as having no rows. Callers use it
// before reading fields of the current row.
bool temLinhasNotasIt(const db::Query& q) { return q.Active() && !q.IsEmpty(); }

} // namespace

// Wires the notes list in one pass: the select, the three statements that write its cached
// changes, the row events and the buttons. The lambdas capture this form, so the query must not
// fire events after the form is gone.
void TF_ItemFaturamentoDetalhe::ligaNotas() {
    Q_AcertoNotaFiscal.setName("Q_AcertoNotaFiscal");
    Q_AcertoNotaFiscal.SQL().setLines(SqlAcertoNotaFiscal());
    Q_AcertoNotaFiscal.setCachedUpdates(true);
    Upd_AcertoNotaFiscal.InsertSQL().setLines(SqlInsereAcertoNotaFiscal());
    Upd_AcertoNotaFiscal.ModifySQL().setLines(SqlAlteraAcertoNotaFiscal());
    Upd_AcertoNotaFiscal.DeleteSQL().setText(
        "delete from orbek_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = :OLD_ID_ACERTO_NOTA_FISCAL::double precision");
    Q_AcertoNotaFiscal.setUpdateObject(&Upd_AcertoNotaFiscal);
    Q_AcertoNotaFiscal.AfterInsert = [this](db::DataSet& ds) { Q_AcertoNotaFiscalAfterInsert(ds); };
    Q_AcertoNotaFiscal.BeforePost = [this](db::DataSet& ds) { Q_AcertoNotaFiscalBeforePost(ds); };
    Q_AcertoNotaFiscal.AfterScroll = [this](db::DataSet& ds) { Q_AcertoNotaFiscalAfterScroll(ds); };
    // Formats can be set only once the fields exist, hence after opening. FindField gives null for
    // a column the select does not return, and that column is skipped. The pattern shows two
    // decimals and puts a minus in front of negatives.
    Q_AcertoNotaFiscal.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_TOTAL"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat(",0.00;-,0.00");
    };
    DS_AcertoNotaFiscal.setDataSet(&Q_AcertoNotaFiscal);
    cxGrid1->setDataSource(&DS_AcertoNotaFiscal);

    SpeedButton17->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton17Click);
    SpeedButton19->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton19Click);
    SpeedButton18->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton18Click);
    SpeedButton20->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton20Click);
    btnFundepec->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::btnFundepecClick);
    B_CalcularTFSA->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::B_CalcularTFSAClick);
    OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
}

// Reloads the notes of the current settlement and puts the cursor back on IdNota. A null or empty
// IdNota leaves the cursor where the open puts it, which is what the deletion wants because its
// row is gone.
void TF_ItemFaturamentoDetalhe::ReabreNotas(const db::Value& IdNota) {
    Q_AcertoNotaFiscal.Close();
    Q_AcertoNotaFiscal.ParamByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
    Q_AcertoNotaFiscal.Open();
    if (!IdNota.isNullOrEmpty()) Q_AcertoNotaFiscal.Locate("ID_ACERTO_NOTA_FISCAL", IdNota);
}

// ---- The notes list ----

void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalAfterInsert(db::DataSet& ds) {
    // The key is drawn when the row is inserted, not when it is saved, because the species lines
    // typed in the note dialog copy it as their link to the note.
    ds.FieldByName("ID_ACERTO_NOTA_FISCAL").setAsFloat(ProximaSequencia("ORBEK_PEC.SQ_ACERTO_NOTA_FISCAL"));
    ds.FieldByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
    // "J" is the third-party type, whose number and amounts come from a chosen producer note. The
    // zeros below hold the place until one is picked.
    ds.FieldByName("TIPO_NOTA").setAsString("J");
    ds.FieldByName("NUMERO_NOTA").setAsFloat(0);
    ds.FieldByName("SERIE").setValue(db::Value());
    ds.FieldByName("ESPECIE").setValue(db::Value());
    for (const char* c : {"BASE_ICMS", "ALIQUOTA_ICMS", "VALOR"}) ds.FieldByName(c).setAsFloat(0);
}

// Runs for every post of a note, whichever screen started it. The row is copied into a plain
// structure for the rule check, and an exception from that check stops the post, so the row stays
// unposted.
void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalBeforePost(db::DataSet& ds) {
    NotaAcerto n;
    n.IdAcertoNotaFiscal = ds.FieldByName("ID_ACERTO_NOTA_FISCAL").asFloat();
    n.IdAcerto = ds.FieldByName("ID_ACERTO").asFloat();
    n.TipoNota = ds.FieldByName("TIPO_NOTA").asString();
    n.IdNotaFiscalProdutor = ds.FieldByName("ID_NOTA_FISCAL_PRODUTOR").value();
    n.NumeroNota = ds.FieldByName("NUMERO_NOTA").asFloat();
    n.Serie = ds.FieldByName("SERIE").asString();
    n.Especie = ds.FieldByName("ESPECIE").asString();
    n.ChaveAcesso = ds.FieldByName("CHAVE_ACESSO").asString();
    n.Valor = ds.FieldByName("VALOR").asFloat();
    n.AliquotaIcms = ds.FieldByName("ALIQUOTA_ICMS").value();
    n.CategoriaComplemento = ds.FieldByName("CATEGORIA_COMPLEMENTO").value();
    VerificaNotaAntesGravar(n, acerto().FieldByName("VALOR_BRUTO").asFloat(), empresa(),
                            ds.FieldByName("DATA_EMISSAO").asDateTime());
    // The check receives the structure and may fill in these two values, so they are copied back
    // to the row. A change it made to another member of n would be lost unless it were copied here
    // too.
    ds.FieldByName("ALIQUOTA_ICMS").setValue(n.AliquotaIcms);
    ds.FieldByName("CATEGORIA_COMPLEMENTO").setValue(n.CategoriaComplemento);
}

// Keeps the details in step with the current note: occurrences, payment lines and advances are
// reloaded whenever the cursor moves.
void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalAfterScroll(db::DataSet&) {
    // An occurrence still being edited is posted before its query is closed further down. This
    // comes ahead of the state test, so it also happens while a note is being inserted.
    if (Q_OcorrenciaAcerto.Active() && Q_OcorrenciaAcerto.State() != db::DataSetState::Browse) Q_OcorrenciaAcerto.Post();
    // While a note is being inserted or edited the details keep showing what they had; they are
    // reloaded on a scroll in browse state.
    if (Q_AcertoNotaFiscal.State() != db::DataSetState::Browse) return;
    // With no note in the list the details are reopened with key 0 instead of null, so they always
    // run with a definite parameter.
    const db::Value nota = temLinhasNotasIt(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("ID_ACERTO_NOTA_FISCAL").value()
                                                                : db::Value(0.0);
    for (db::Query* q : {&Q_OcorrenciaAcerto, &Q_FormaPagamento}) {
        q->Close();
        q->ParamByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
        q->ParamByName("ID_ACERTO_NOTA_FISCAL").setValue(nota);
        q->Open();
    }
    reabre(Q_AdiantamentosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA",
           temLinhasNotasIt(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("SEQUENCIAL_NOTA_ENTRADA").value()
                                                : db::Value(0.0));
}

// Adds a note. The funds are undone first and calculated again after the dialog closes, because
// they depend on the settlement's notes and lots. A settlement without slaughtered lots is refused
// before anything is touched.
void TF_ItemFaturamentoDetalhe::SpeedButton17Click(QObject*) {
    if (AcertoJaEncerrado()) return;
    if (!temLinhasNotasIt(Q_LotesAbatidos)) {
        ui::warning(u("Atenção! Informe os Lotes Abatidos do Acerto!"), u("Atenção"));
        return;
    }
    DesfazFundos();
    db::Value atual;
    auto* dialogo = ui::create<TF_ItemFaturamentoDetalheNotasFiscais>(this);
    F_ItemFaturamentoDetalheNotasFiscais = dialogo;
    // Shared ending for the normal and the failing path, so the funds undone above are
    // recalculated either way. It captures by reference because ReabreNotas later needs the key
    // stored in atual.
    const auto depois = [&] {
        // The key is read before Cancel() and CancelUpdates(), which can move the cursor. It is
        // taken only in browse state, so the key of a row still being inserted is not picked up.
        if (Q_AcertoNotaFiscal.Active() && !Q_AcertoNotaFiscal.IsEmpty() &&
            Q_AcertoNotaFiscal.State() == db::DataSetState::Browse)
            atual = Q_AcertoNotaFiscal.FieldByName("ID_ACERTO_NOTA_FISCAL").value();
        if (Q_AcertoNotaFiscal.Active() && Q_AcertoNotaFiscal.State() != db::DataSetState::Browse) Q_AcertoNotaFiscal.Cancel();
        Q_AcertoNotaFiscal.CancelUpdates();
        // The dialog is freed before the funds run, and the global reference is cleared with it so
        // that nobody reaches a deleted form.
        dialogo->Free();
        F_ItemFaturamentoDetalheNotasFiscais = nullptr;
        CalculaFundos();
    };
    try {
        dialogo->NovoRegistro(Q_AcertoNotaFiscal);
    } catch (...) {
        depois();
        throw;
    }
    depois();
    ReabreNotas(atual);
    db::Query& a = acerto();
    // The company default is proposed only while the field is empty; a choice already made stays.
    // The value is left in the open edit and is not posted here.
    if (a.FieldByName("DEVOLUCAO_FINANCEIRA").asString().empty()) {
        const db::Value padrao = BuscaCampo("orbek_mat.parametro_materiais", "DEVOLUCAO_FINANCEIRA_DEFAULT",
                                            "CODIGO_EMPRESA", TextoSql(), db::Value(empresa()));
        if (!padrao.isNullOrEmpty()) {
            if (a.State() == db::DataSetState::Browse) a.Edit();
            a.FieldByName("DEVOLUCAO_FINANCEIRA").setValue(padrao);
        }
    }
}

// Deletes the current note, with the funds undone before and recalculated after, as when adding
// one.
void TF_ItemFaturamentoDetalhe::SpeedButton19Click(QObject*) {
    if (AcertoJaEncerrado()) return;
    if (!temLinhasNotasIt(Q_AcertoNotaFiscal)) return;
    // A pending edit is posted first, so the status and key below come from a settled row.
    if (Q_AcertoNotaFiscal.State() != db::DataSetState::Browse) Q_AcertoNotaFiscal.Post();
    // The status is compared as exact text. "Autorizada" and "Cancelada" block the deletion;
    // anything else, an empty status included, goes on.
    const std::string situacao = Q_AcertoNotaFiscal.FieldByName("SITUACAO").asString();
    if (situacao == "Autorizada") {
        ui::warning(u("Atenção! Operação não permitida a Nota Fiscal está Autorizada!"), u("Atenção"));
        return;
    }
    if (situacao == "Cancelada") {
        ui::warning(u("Atenção! Operação não permitida a Nota Fiscal está Cancelada!"), u("Atenção"));
        return;
    }
    // The key is kept in a local because undoing the funds closes and reopens other queries of
    // this screen before the deletion uses it.
    const db::Value id = Q_AcertoNotaFiscal.FieldByName("ID_ACERTO_NOTA_FISCAL").value();
    DesfazFundos();
    try {
        // Titles, their payment lines and the note go together or not at all.
        ExcluiNotaAcerto(id.toDouble());
    } catch (...) {
        // The deletion failed but the funds are already undone, so they are calculated again and
        // the list reloaded before the error goes on to the caller.
        CalculaFundos();
        ReabreNotas(db::Value());
        throw;
    }
    CalculaFundos();
    ReabreNotas(db::Value());
}

// ---- Referenced producer notes ----

void TF_ItemFaturamentoDetalhe::SpeedButton18Click(QObject*) {
    if (AcertoJaEncerrado()) return;
    db::Query& a = acerto();
    // The lots block linking only when ACERTO_PESSOA_JURIDICA is 0; with a nonzero flag the search
    // opens even if lots exist. The refused user is taken to the tab that is activated here.
    if (a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 0 && temLinhasNotasIt(Q_LotesAbatidos)) {
        ui::warning(u("Operação não permitida! \rExistem Lotes Abatidos para este acerto!"));
        PageControl2->setActivePage(TabSheet5);
        return;
    }
    if (!F_PesquisaGlobal5) return;
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        SqlPesquisaNotaProdutorReferencia(ordem(), a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat(),
                                          db::NumeroOuZero(Q_Entidade, "ID_ENTIDADE")),
        8, 1, 1, pgWordSearch);
    if (escolhido.isNullOrEmpty()) return;
    VinculaNotasProdutor(a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat(), escolhido.toDouble(),
                         a.FieldByName("ID_ACERTO").asFloat(), a.FieldByName("ID_ORDEM_COMPRA_GADO").asFloat());
}

// Unlinks the current producer note, under the same lot rule as linking, and reloads the list so
// that the row disappears.
void TF_ItemFaturamentoDetalhe::SpeedButton20Click(QObject*) {
    if (AcertoJaEncerrado()) return;
    if (acerto().FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 0 && temLinhasNotasIt(Q_LotesAbatidos)) {
        ui::warning(u("Operação não permitida! \rExistem Lotes abatidos para este acerto."));
        PageControl2->setActivePage(TabSheet5);
        return;
    }
    if (!temLinhasNotasIt(Q_NotaFiscalProdutor)) return;
    DesvinculaNotaProdutor(Q_NotaFiscalProdutor.FieldByName("ID_NOTA_FISCAL_PRODUTOR").asFloat());
    reabre(Q_NotaFiscalProdutor, "ID_ACERTO", acerto().FieldByName("ID_ACERTO").value());
}

// IdAcerto is read by the caller while the settlement may still be in insert state, so this relies
// on the key being assigned before the row is saved. After the save the header returns to edit
// mode and the user can go on.
void TF_ItemFaturamentoDetalhe::VinculaNotasProdutor(double Propriedade, double IdNotaFiscalProdutor, double IdAcerto,
                                                     double Ordem) {
    db::Query& a = acerto();
    if (a.State() == db::DataSetState::Insert) {
        // The producer notes point at the settlement: its row is written first.
        if (TF_FaturamentoDetalhe* r = Registro()) r->situacao_acerto = "NFP";
        Grava();
        a.Edit();
    }
    VinculaNotasProdutorAcerto(Propriedade, IdNotaFiscalProdutor, IdAcerto, Ordem);
    reabre(Q_NotaFiscalProdutor, "ID_ACERTO", db::Value(IdAcerto));
}

// ---- State funds ----

void TF_ItemFaturamentoDetalhe::executaFundo(const char* Procedimento) {
    db::Query& a = acerto();
    // The key is remembered because closing the header query loses the current row; Locate uses it
    // to return there.
    const db::Value chave = a.FieldByName("ID_ACERTO").value();
    // The exception is held instead of leaving at once, so the reload below still runs. It is
    // rethrown at the end, and callers see the same error.
    std::exception_ptr erro;
    try {
        ExecutaFundo(Procedimento, chave.toDouble(), empresa());
    } catch (...) {
        erro = std::current_exception();
    }
    // The header and payment lines are reloaded whatever the call did.
    if (a.State() != db::DataSetState::Insert) {
        if (a.State() != db::DataSetState::Browse) a.Cancel();
        a.Close();
        a.Open();
        a.Locate("ID_ACERTO", chave);
        Q_FormaPagamento.Close();
        Q_FormaPagamento.Open();
        // The header is left in edit mode, ready for the code and the user to change its fields.
        if (a.State() == db::DataSetState::Browse && !a.IsEmpty()) a.Edit();
    }
    if (erro) std::rethrow_exception(erro);
}

// These wrappers differ only in the procedure name. Each call also reloads the header and payment
// lines, so undoing the three funds means three reloads.
void TF_ItemFaturamentoDetalhe::CalculaFundepec() { executaFundo("calcular_fundepec"); }
void TF_ItemFaturamentoDetalhe::CalculaFundeinfra() { executaFundo("calcular_fundeinfra"); }
void TF_ItemFaturamentoDetalhe::DesfazFundepec() { executaFundo("desfazer_fundepec"); }
void TF_ItemFaturamentoDetalhe::DesfazFundeinfra() { executaFundo("desfazer_fundeinfra"); }
void TF_ItemFaturamentoDetalhe::DesfazFundesa() { executaFundo("desfazer_fundesa"); }

// Unlike the other two calculations this one is conditional: the company parameter (missing counts
// as 0), the check box of the settlement screen (no screen counts as unchecked) and the presence
// of slaughtered lots decide together.
void TF_ItemFaturamentoDetalhe::CalculaFundesa() {
    TF_FaturamentoDetalhe* r = Registro();
    const db::Value calcular = BuscaCampo("orbek_pec.parametros", "FUNDESA_CALCULAR", "CODIGO_EMPRESA", TextoSql(),
                                          db::Value(empresa()));
    if (!CalculaFundesaPermitido(calcular.isNullOrEmpty() ? 0 : calcular.toDouble(), r && r->CheckBox1->isChecked(),
                                 temLinhasNotasIt(Q_LotesAbatidos)))
        return;
    executaFundo("calcular_fundesa");
}

// Undoes the three funds without asking the conditions CalculaFundesa uses, so a fund calculated
// under earlier settings is undone too. An exception in one stops the ones after it.
void TF_ItemFaturamentoDetalhe::DesfazFundos() {
    DesfazFundepec();
    DesfazFundesa();
    DesfazFundeinfra();
}

void TF_ItemFaturamentoDetalhe::CalculaFundos() {
    CalculaFundepec();
    CalculaFundeinfra();
    CalculaFundesa();
}

// Undoes before calculating, so the fund is worked out afresh. The header is put back in edit mode
// on success and on failure alike.
void TF_ItemFaturamentoDetalhe::btnFundepecClick(QObject*) {
    const auto emEdicao = [this] {
        db::Query& a = acerto();
        if (a.State() == db::DataSetState::Browse && !a.IsEmpty()) a.Edit();
    };
    try {
        DesfazFundepec();
        CalculaFundepec();
    } catch (...) {
        emEdicao();
        throw;
    }
    emEdicao();
}

void TF_ItemFaturamentoDetalhe::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
    // Masking keeps Ctrl, Shift and Alt and ignores others such as the keypad flag. Ctrl+F12 shows
    // or hides the button, while Ctrl+Shift+F12 does nothing.
    const Qt::KeyboardModifiers modificadores = Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (Key != Qt::Key_F12 || modificadores != Qt::ControlModifier) return;
    const bool mostra = !btnFundepec->isVisible();
    btnFundepec->setVisible(mostra);
    btnFundepec->setEnabled(mostra);
}

// ---- TFSA ----

void TF_ItemFaturamentoDetalhe::B_CalcularTFSAClick(QObject*) {
    // The caption is the state: it tells whether this click calculates or undoes. The texts set
    // below must match this one exactly, ampersand included, or the next click takes the wrong
    // branch.
    const bool calcular = B_CalcularTFSA->text() == u("Calcular &TFSA");
    const QString pergunta = calcular ? u("Deseja calcular o Desconto TFSA para a Nota de Entrada gerara no Acerto? ")
                                      : u("Deseja desfazer o Cálculo do Desconto TFSA para a Nota de Entrada gerara no Acerto? ");
    if (ui::confirm(pergunta) != ui::mrYes) return;
    const double nota = db::NumeroOuZero(Q_AcertoNotaFiscal, "SEQUENCIAL_NOTA_ENTRADA");
    ExecutaTFSA(!calcular, nota, empresa());
    // Taken now so that ReabreNotas at the end can return to the same note after the reload.
    const db::Value idNota =
        temLinhasNotasIt(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("ID_ACERTO_NOTA_FISCAL").value() : db::Value();
    Q_OcorrenciaAcerto.Close();
    Q_OcorrenciaAcerto.Open();
    if (calcular) {
        Q_FormaPagamento.Close();
        Q_FormaPagamento.Open();
        AjustaColunasGrid(DBGrid2);
        // The settlement stays open: closing belongs to "&Encerrar" with its checks; the editing
        // actions wait until the discount is undone.
        HabilitaEdicaoAcerto(false);
        // Enabled again after the editing controls were switched off, since this button is the way
        // to undo the discount.
        B_CalcularTFSA->setEnabled(true);
        B_CalcularTFSA->setText(u("Desfazer &TFSA"));
    } else {
        B_CalcularTFSA->setText(u("Calcular &TFSA"));
        HabilitaEdicaoAcerto(true);
    }
    ReabreNotas(idNota);
}

} // namespace orbek
