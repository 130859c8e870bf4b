/*
 * Builds the manifest dialog and ties it to the database through one key, id_: 0 while the
 * manifest exists only on screen, the row's key once it is saved. Adding a bill's notes saves a
 * new manifest first and then reloads the item grid; closing the dialog can save one too.
 * observacaoGravada_ holds the observation as last loaded or as written by the notes button, and
 * the memo is compared with it to decide whether there is something to write. Buttons and function
 * keys run through ui::guarded, since the methods behind them refuse by throwing.
 */
#include "invoicing/freight/u_manifesto_carga_detalhe.h"

#include "forms/u_pesquisa_global2.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orbek {

// The fields are first filled as for a new manifest and overwritten only when IdManifesto names a
// stored one. Manifestos and its connection are kept as references, so both must outlive the
// dialog.
TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(ManifestoCarga& Manifestos, double NumeroCtrc, QWidget* Parent,
                                                   double IdManifesto)
    : QDialog(Parent), manifestos_(Manifestos), banco_(Manifestos.banco()) {
    setObjectName(QStringLiteral("F_ManifestoCargaDetalhe"));
    setWindowTitle(QStringLiteral("Manifesto Carga Detalhe"));
    auto* geral = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    // This number is only displayed: NovoManifesto does not receive it, so the number finally
    // stored may differ.
    DBEdit1 = new QLabel(QString::fromStdString(db::Value(manifestos_.ProximoNumero()).toString()), this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    campos->addRow(QString::fromUtf8("Número Manifesto"), DBEdit1);
    RedivaDBDateTimeEdit1 = new QLabel(QString::fromStdString(DataHoraServidor(&banco_).date().toString()), this);
    campos->addRow(QString::fromUtf8("Data Emissão"), RedivaDBDateTimeEdit1);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    campos->addRow(QString::fromUtf8("Observação"), DBMemo1);
    // A bill number of 0 means none and leaves the field blank; freteDigitado() turns the blank
    // back into 0.
    DBNumEdit2 = new QLineEdit(NumeroCtrc ? QString::fromStdString(db::Value(NumeroCtrc).toString()) : QString(), this);
    DBNumEdit2->setObjectName(QStringLiteral("DBNumEdit2"));
    campos->addRow(QStringLiteral("Frete CTRC"), DBNumEdit2);
    geral->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    SpeedButton2 = new QPushButton(QStringLiteral("Notas do Frete (F8)"), this);
    b_Exclui = new QPushButton(QStringLiteral("&Exclui"), this);
    b_Exclui->setToolTip(QStringLiteral("Exclui Registro"));
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(b_Exclui);
    botoes->addStretch();
    geral->addLayout(botoes);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Nota"), QStringLiteral("Valor"), QString::fromUtf8("Razão Social")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    geral->addWidget(DBGrid1);
    // Exceptions must not travel through a Qt signal, so guarded wraps the whole click.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { ui::guarded(this, [&] { SpeedButton2Click(); }); });
    connect(b_Exclui, &QPushButton::clicked, this, [this] { ui::guarded(this, [&] { b_ExcluiClick(); }); });
    resize(640, 420);
    if (IdManifesto == 0) return;
    db::Query m(banco_);
    AbreConsulta(m,
                 "SELECT M.NUMERO_MANIFESTO, M.DATA_EMISSAO, M.OBSERVACAO, F.NUMERO_CTRC FROM ORBEK_PEC.MANIFESTO_CARGA M"
                 " LEFT JOIN ORBEK_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC"
                 " WHERE M.ID_MANIFESTO_CARGA = :ID::double precision",
                 {{"ID", IdManifesto}});
    if (m.IsEmpty()) return;
    // Set only once the row was found. From here on a save updates this manifest instead of
    // inserting another.
    id_ = IdManifesto;
    DBEdit1->setText(QString::fromStdString(m["NUMERO_MANIFESTO"].asString()));
    RedivaDBDateTimeEdit1->setText(QString::fromStdString(m["DATA_EMISSAO"].asDateTime().date().toString()));
    observacaoGravada_ = QString::fromStdString(m["OBSERVACAO"].asString());
    DBMemo1->setPlainText(observacaoGravada_);
    DBNumEdit2->setText(QString::fromStdString(m["NUMERO_CTRC"].asString()));
    atualizaItens();
}

// Escape and the window's close button both end up here through QDialog. Cancel and a failed save
// keep the dialog open; the other paths reach QDialog::reject().
void TF_ManifestoCargaDetalhe::reject() {
    // A saved manifest whose observation changed, or a new one with an observation typed.
    if (DBMemo1->toPlainText() != observacaoGravada_) {
        const int r = ui::confirm(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), ui::mbYesNoCancel);
        if (r == ui::mrCancel) return;
        if (r == ui::mrYes) {
            // guarded does not pass on whether the save worked, so the flag does: it turns true
            // only after the write returned. Without it a failed save would close the dialog and
            // lose the typed text.
            bool gravou = false;
            ui::guarded(this, [&] {
                const std::string observacao = DBMemo1->toPlainText().toStdString();
                if (id_ != 0) manifestos_.GravaObservacao(id_, observacao);
                else id_ = manifestos_.NovoManifesto(freteDigitado(), observacao);
                gravou = true;
            });
            if (!gravou) return;
        }
    }
    QDialog::reject();
}

void TF_ManifestoCargaDetalhe::keyPressEvent(QKeyEvent* Evento) {
    // F3 searches only while the bill's field has the focus; elsewhere it falls through to
    // QDialog. F8 works from the whole dialog.
    if (Evento->key() == Qt::Key_F3 && DBNumEdit2->hasFocus()) {
        ui::guarded(this, [&] { PesquisaFrete(); });
        return;
    }
    if (Evento->key() == Qt::Key_F8) {
        ui::guarded(this, [&] { SpeedButton2Click(); });
        return;
    }
    QDialog::keyPressEvent(Evento);
}

// The outer joins keep bills whose sender or recipient has no entity row. A null QUEMPAGA counts
// as 0 and reads 'Pago'. The caller must bind EMPRESA.
std::string TF_ManifestoCargaDetalhe::SqlPesquisaFrete() {
    return "SELECT F.ID_FRETE_CTRC AS \"Chave\", F.NUMERO_CTRC AS \"Número\", F.DATA_EMISSAO AS \"Data Emissão\","
           " RE.NOME AS \"Remetente\", DE.NOME AS \"Destinatário\", F.PESO_FRETE AS \"Peso Frete\","
           " F.VALOR_TOTAL AS \"Valor Total\","
           " (CASE WHEN NVL(F.QUEMPAGA, 0) = 0 THEN 'Pago' ELSE 'A Pagar' END)::varchar AS \"Situção\""
           " FROM ORBEK_PEC.FRETE_CTRC F LEFT JOIN ORBEK_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"
           " LEFT JOIN ORBEK_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO"
           " WHERE F.CODIGO_EMPRESA = :EMPRESA ORDER BY F.DATA_EMISSAO DESC, F.NUMERO_CTRC DESC";
}

void TF_ManifestoCargaDetalhe::PesquisaFrete() {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    const db::Value v =
        F_PesquisaGlobal2->Open(SqlPesquisaFrete(), 2, 2, 1, pgSingle, {{"EMPRESA", db::Value(manifestos_.Empresa)}});
    // Leaving the search without a choice keeps the number already typed.
    if (!v.isNullOrEmpty()) DBNumEdit2->setText(QString::fromStdString(v.toString()));
}

// Translates the typed bill number into the bill's key within the manifest's company. A blank
// field and a number with no bill both give 0; text that is not a number throws.
double TF_ManifestoCargaDetalhe::freteDigitado() {
    const QString t = DBNumEdit2->text().trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double numero = t.toDouble(&ok);
    if (!ok) throw Refusal("O número do frete deve ser um número.", Refusal::Kind::Information);
    db::Query q(banco_);
    // When a number occurs twice, the highest key wins: keys 31 and 47 for the same number give
    // 47.
    AbreConsulta(q,
                 "SELECT ID_FRETE_CTRC FROM ORBEK_PEC.FRETE_CTRC WHERE NUMERO_CTRC = :NUMERO::double precision"
                 " AND CODIGO_EMPRESA = :EMPRESA::double precision ORDER BY ID_FRETE_CTRC DESC",
                 {{"NUMERO", numero}, {"EMPRESA", manifestos_.Empresa}});
    return q.IsEmpty() ? 0 : q["ID_FRETE_CTRC"].asFloat();
}

// The bill is resolved before anything is written, so a mistyped number refuses without leaving a
// new manifest behind.
void TF_ManifestoCargaDetalhe::SpeedButton2Click() {
    const double frete = freteDigitado();
    if (id_ != 0 && DBMemo1->toPlainText() != observacaoGravada_) {
        manifestos_.GravaObservacao(id_, DBMemo1->toPlainText().toStdString());
        // Memo and baseline receive the same upper-case text, "entrega cedo" becoming "ENTREGA
        // CEDO" in both, so closing right afterwards does not ask to save again.
        observacaoGravada_ = DBMemo1->toPlainText().toUpper();
        DBMemo1->setPlainText(observacaoGravada_);
    }
    if (id_ == 0) {
        id_ = manifestos_.NovoManifesto(frete, DBMemo1->toPlainText().toStdString());
        observacaoGravada_ = DBMemo1->toPlainText().toUpper();
        DBMemo1->setPlainText(observacaoGravada_);
        // Replaces the proposed number with the one the saved row really carries.
        DBEdit1->setText(QString::fromStdString(
            [&] {
                db::Query q(banco_);
                AbreConsulta(q, "SELECT NUMERO_MANIFESTO FROM ORBEK_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :ID::double precision",
                             {{"ID", id_}});
                return q["NUMERO_MANIFESTO"].asString();
            }()));
    }
    // The grid is reloaded after a failure too, so it shows what the table holds, and the
    // exception goes on to the caller. id_ is already set by then, so a second try adds to the
    // same manifest.
    try {
        manifestos_.AdicionaNotasFrete(id_, frete);
    } catch (...) {
        atualizaItens();
        throw;
    }
    atualizaItens();
}

void TF_ManifestoCargaDetalhe::b_ExcluiClick() {
    const int linha = DBGrid1->currentRow();
    if (linha < 0) return;
    // Column 0 carries the line's key as hidden data; the visible note number is not what the
    // deletion uses.
    manifestos_.ExcluiItem(DBGrid1->item(linha, 0)->data(Qt::UserRole).toDouble());
    atualizaItens();
}

// Reloads the whole grid from the database. A note whose client is missing still appears, with an
// empty name, while a line without its note row is left out by the inner join.
void TF_ManifestoCargaDetalhe::atualizaItens() {
    db::Query q(banco_);
    AbreConsulta(q,
                 "SELECT I.ID_ITEM_MANIFESTO_CARGA, NS.NOTA_SAIDA, I.VALOR_NOTA, CL.NOME_CLIENTE AS RAZAO_SOCIAL"
                 " FROM ORBEK_PEC.ITEM_MANIFESTO_CARGA I JOIN ORBEK_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
                 " LEFT JOIN ORBEK_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
                 " WHERE I.ID_MANIFESTO_CARGA = :ID::double precision ORDER BY NS.NOTA_SAIDA",
                 {{"ID", id_}});
    DBGrid1->setRowCount(0);
    for (q.First(); !q.Eof(); q.Next()) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        auto* nota = new QTableWidgetItem(QString::fromStdString(q["NOTA_SAIDA"].asString()));
        // b_ExcluiClick() reads the key back from this role, so it has to stay on the item of
        // column 0.
        nota->setData(Qt::UserRole, q["ID_ITEM_MANIFESTO_CARGA"].asFloat());
        DBGrid1->setItem(r, 0, nota);
        DBGrid1->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(q["VALOR_NOTA"].asString())));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(q["RAZAO_SOCIAL"].asString())));
    }
}

} // namespace orbek
