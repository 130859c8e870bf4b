/*
 * Edits the dead-animal counts of one slaughter batch and refuses counts that contradict its
 * weighings. AbreLote loads the row, leaving a count field recomputes the total, and the post made
 * by a save passes through Q_LoteAbateBeforePost, which compares the row with Q_ValidaDados.
 * vConfirmado carries the outcome to the caller: it is cleared on show and before a save, set to 1
 * as the post begins, and cleared again by a refusal or a failed write.
 */
#include "purchasing/u_lote_abate_quantidade_mortos.h"
#include "platform/ui/text.h"

#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "purchasing/pesagem_lote_regras.h"

#include <QGridLayout>

namespace orbek {

namespace {

using ui::u;

}  // namespace

TF_LoteAbateQuantidadeMortos::TF_LoteAbateQuantidadeMortos(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_LoteAbateQuantidadeMortos"));
    setCaption(u(msg_pesagem::CaptionMortos));
    resize(460, 180);
    B_Novo->setVisible(false);

    Q_LoteAbate.setName("Q_LoteAbate");
    Q_LoteAbate.SQL().setText(SqlLoteMortos());
    // With cached updates a post stays in the dataset until it is applied through Upd_LoteAbate.
    // Only a modify statement is supplied: the dialog changes an existing batch and neither
    // inserts nor deletes one.
    Q_LoteAbate.setCachedUpdates(true);
    Upd_LoteAbate.ModifySQL().setText(SqlModificaLoteMortos());
    Q_LoteAbate.setUpdateObject(&Upd_LoteAbate);
    Q_LoteAbate.BeforePost = [this](db::DataSet& ds) { Q_LoteAbateBeforePost(ds); };
    Q_LoteAbate.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"PESO_MORTOS_VIAGEM", "PESO_MORTOS_SEQUESTRO", "PESO_TOTAL_MORTOS"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
    };
    DS_LoteAbate.setDataSet(&Q_LoteAbate);
    Q_ValidaDados.setName("Q_ValidaDados");
    Q_ValidaDados.SQL().setText(SqlValidaDadosMortos());

    auto* corpo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* grade = new QGridLayout(corpo);
    grade->setContentsMargins(10, 10, 10, 10);
    const auto edita = [&](const char* nome, const char* campo) {
        auto* e = new ui::DBEdit(corpo, QString::fromLatin1(nome));
        e->setDataSource(&DS_LoteAbate);
        e->setDataField(QString::fromLatin1(campo));
        return e;
    };
    edtMortosViagem = edita("edtMortosViagem", "QTDE_MORTOS_VIAGEM");
    edtMortosSequestro = edita("edtMortosSequestro", "QTDE_MORTOS_SEQUESTRO");
    edtTotalMortos = edita("edtTotalMortos", "TOTAL_MORTOS");
    edtPesoViagem = edita("edtPesoViagem", "PESO_MORTOS_VIAGEM");
    edtPesoSequestro = edita("edtPesoSequestro", "PESO_MORTOS_SEQUESTRO");
    edtPesoTotal = edita("edtPesoTotal", "PESO_TOTAL_MORTOS");
    // The sequestration count is missing from this list on purpose of editing: it is the one field
    // that takes input and focus, and also the first one in the tab order.
    for (ui::DBEdit* e : {edtMortosViagem, edtTotalMortos, edtPesoViagem, edtPesoSequestro, edtPesoTotal}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    QPalette p = edtMortosViagem->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Button));
    edtMortosViagem->setPalette(p);
    // Column 0 holds the row captions, so fields start at 1 and the counter restarts for each row.
    // The two field lists below must keep the order of these titles: transport, sequestration,
    // total.
    int coluna = 1;
    for (const char* titulo : {"Mortos Viagem", "Mortos Sequestro", "Total Mortos"})
        grade->addWidget(new ui::Label(corpo, {}, u(titulo)), 0, coluna++);
    grade->addWidget(new ui::Label(corpo, {}, u("Quantidade Animais")), 1, 0);
    grade->addWidget(new ui::Label(corpo, {}, u("Peso")), 2, 0);
    coluna = 1;
    for (ui::DBEdit* e : {edtMortosViagem, edtMortosSequestro, edtTotalMortos}) grade->addWidget(e, 1, coluna++);
    coluna = 1;
    for (ui::DBEdit* e : {edtPesoViagem, edtPesoSequestro, edtPesoTotal}) grade->addWidget(e, 2, coluna++);
    grade->setRowStretch(3, 1);
    formLayout()->addWidget(corpo, 1);

    for (ui::DBEdit* e : {edtMortosViagem, edtMortosSequestro})
        e->OnExit = ui::handler(this, &TF_LoteAbateQuantidadeMortos::MortosExit);
    FirstTabField = edtMortosSequestro;
}

void TF_LoteAbateQuantidadeMortos::AbreLote(double IdLoteAbate) {
    Q_LoteAbate.Close();
    Q_LoteAbate.ParamByName("ID_LOTE_ABATE").setAsFloat(IdLoteAbate);
    Q_LoteAbate.Open();
}

// Clears the flag left by an earlier showing, so a dialog closed without saving does not report
// the previous acceptance.
void TF_LoteAbateQuantidadeMortos::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    vConfirmado = 0;
    if (edtMortosSequestro->isVisible()) setActiveControl(edtMortosSequestro);
}

// Recomputes the total only while the row is being edited or inserted. Null counts add as zero,
// and the field is written only when it differs: 2 and 3 over a stored 5 write nothing, while a
// null total is filled even when the sum is 0.
void TF_LoteAbateQuantidadeMortos::MortosExit(QObject*) {
    db::DataSet& ds = Q_LoteAbate;
    if (!ds.Active() || ds.IsEmpty()) return;
    if (ds.State() != db::DataSetState::Edit && ds.State() != db::DataSetState::Insert) return;
    const double total = db::NumeroOuZero(ds, "QTDE_MORTOS_VIAGEM") + db::NumeroOuZero(ds, "QTDE_MORTOS_SEQUESTRO");
    db::Field& f = ds["TOTAL_MORTOS"];
    if (f.isNull() || f.asFloat() != total) f.setAsFloat(total);
}

// Needed when a save starts while the cursor is still in a count. The value is committed before
// the focus is dropped; should losing the focus already have run MortosExit, the second call finds
// the total equal and writes nothing.
void TF_LoteAbateQuantidadeMortos::saiDasContagens() {
    // The count being typed reaches its field and the total follows.
    if (ActiveControl() == edtMortosSequestro || ActiveControl() == edtMortosViagem) {
        auto* e = static_cast<ui::DBEdit*>(ActiveControl());
        e->commitData();
        setActiveControl(nullptr);
        MortosExit(e);
    }
}

// The pending count has to reach the row before the base save, because the checks in BeforePost
// read the row's fields and not the editors.
void TF_LoteAbateQuantidadeMortos::B_GravaClick(QObject* Sender) {
    saiDasContagens();
    vConfirmado = 0;
    TF_DetailGrid5::B_GravaClick(Sender);
}

void TF_LoteAbateQuantidadeMortos::B_SairClick(QObject* Sender) {
    TF_DetailGrid5::B_SairClick(Sender);
    saiDasContagens();
}

// The flag is raised before the checks run, so each way out that does not store the counts has to
// lower it: the refusal below does so itself, and Grava does so for exceptions raised during its
// save.
void TF_LoteAbateQuantidadeMortos::Q_LoteAbateBeforePost(db::DataSet& ds) {
    vConfirmado = 1;
    Q_ValidaDados.Close();
    Q_ValidaDados.ParamByName("ID_LOTE_ABATE").setAsFloat(db::NumeroOuZero(ds, "ID_LOTE_ABATE"));
    Q_ValidaDados.ParamByName("CODIGO_EMPRESA").setAsFloat(db::NumeroOuZero(ds, "CODIGO_EMPRESA"));
    Q_ValidaDados.Open();
    ContagemMortos c;
    // Both typifications are passed as raw values, which keeps a null distinguishable from a zero.
    // QTDE_MORTOS_VIAGEM and QTDE_MORTOS_SEQUESTRO exist in both datasets: here they are the
    // weighings found, in the row they are the counts being saved.
    c.tipificacaoMortos = Q_ValidaDados["TIPIFICACAO_MORTOS"].value();
    c.tipificacaoSequestro = Q_ValidaDados["TIPIFICACAO_SEQUESTRO"].value();
    c.pesagensViagem = db::NumeroOuZero(Q_ValidaDados, "QTDE_MORTOS_VIAGEM");
    c.pesagensSequestro = db::NumeroOuZero(Q_ValidaDados, "QTDE_MORTOS_SEQUESTRO");
    c.recebida = db::NumeroOuZero(Q_ValidaDados, "QTDE_RECEBIDA");
    const std::optional<std::string> recusa =
        RecusaMortos(c, db::NumeroOuZero(ds, "QTDE_MORTOS_VIAGEM"), db::NumeroOuZero(ds, "QTDE_MORTOS_SEQUESTRO"),
                     db::NumeroOuZero(ds, "QTDE_PESADAS"));
    if (recusa) {
        vConfirmado = 0;
        ui::warning(ui::qs(*recusa));
        // Stops the post after the warning, with the flag already back to 0.
        Abort();
    }
}

void TF_LoteAbateQuantidadeMortos::Grava() {
    // Accepted only once the counts are written: a failed write leaves the batch open.
    try {
        TF_DetailGrid5::Grava();
    } catch (...) {
        // The post may have set the flag to 1 before the write failed. The exception goes on, so
        // the code that asked for the save still learns of the failure.
        vConfirmado = 0;
        throw;
    }
}

} // namespace orbek
