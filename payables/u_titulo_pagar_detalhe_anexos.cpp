/*
 * Lets the user add, change, delete and open the files attached to a payable title, and view those
 * of the related incoming note. The title screen's tab lists rows without their content and starts
 * the edit; the dialog binds to that same query and saves the row first, then the file bytes with
 * a separate update. Two save paths exist: normally the dialog's base class runs the save, while
 * in return mode the code here applies the row itself and leaves the commit to the goods return.
 * After a dialog or a deletion the list is read again from the database. Opening a file goes
 * through one function that reads either attachment table.
 */
#include "payables/u_titulo_pagar_detalhe_anexos.h"

#include "frame/u_orbek.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/files/file_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QVBoxLayout>

namespace orbek {

// Filled by dialogoAnexos on first use and then reused, so what one showing leaves in the dialog
// is still there at the next unless FormShow resets it.
ui::FormRef<TF_Titulo_Pagar_Detalhe_Anexos> F_Titulo_Pagar_Detalhe_Anexos;

namespace {

// Insert counts as editing too: calling Edit on a new row is unnecessary, and a pending new row
// has to be cancelled just like a changed one.
bool emEdicaoAnexo(const db::DataSet& q) {
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

} // namespace

// DaNota picks the table, since the same id can exist in both: id 7 with DaNota true is the note's
// attachment 7, with false the title's attachment 7. The result is whatever Pasta.Abre returns.
std::string AbreAnexoTituloPagar(TPastaAnexos& Pasta, bool DaNota, const db::Value& Id) {
    db::Query q;
    q.SQL().setText(DaNota ? "select nome_arquivo, arquivo from orbek_mat.nota_entrada_anexos"
                             " where id_nota_entrada_anexos = :ID::double precision"
                           : "select nome_arquivo, arquivo from orbek_fin.titulo_pagar_anexos"
                             " where id_titulo_pagar_anexos = :ID::double precision");
    q.ParamByName("ID").setValue(Id);
    q.Open();
    // Covers a row deleted after the list was loaded; the refusal comes before Pasta is asked to
    // write anything.
    if (q.IsEmpty()) throw Refusal("O anexo não foi encontrado.");
    return Pasta.Abre(q["NOME_ARQUIVO"].asString(), q["ARQUIVO"].asBytes());
}

// ---- Dialog ----

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    setCaption(ui::u("Título Pagar Detalhe Anexos"));
    auto* la = new QHBoxLayout;
    la->addWidget(new ui::Label(this, {}, QStringLiteral("Arquivo")));
    edtArquivo = new ui::DBEdit(this, QStringLiteral("edtArquivo"));
    edtArquivo->setDataField(QStringLiteral("NOME_ARQUIVO"));
    // The name is not typed: it is set by B_AnexoClick, which keeps it in step with the path whose
    // content will be saved.
    edtArquivo->setReadOnly(true);
    QFont negrito = edtArquivo->font();
    negrito.setBold(true);
    edtArquivo->setFont(negrito);
    edtArquivo->setStyleSheet(QStringLiteral("color: navy;"));
    la->addWidget(edtArquivo, 1);
    B_Anexo = new ui::SpeedButton(this, QStringLiteral("B_Anexo"), QStringLiteral("..."));
    la->addWidget(B_Anexo);
    formLayout()->addLayout(la);
    formLayout()->addWidget(new ui::Label(this, {}, ui::u("Descrição")));
    edtDescricao = new ui::DBMemo(this, QStringLiteral("edtDescricao"));
    edtDescricao->setDataField(QStringLiteral("DESCRICAO"));
    edtDescricao->setMaxLength(250);
    formLayout()->addWidget(edtDescricao, 1);
    B_Anexo->OnClick = ui::handler(this, &TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick);
    // F3 in the file field does the same as the button. Zeroing Key marks it as handled; other
    // keys pass through unchanged.
    edtArquivo->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key != Qt::Key_F3) return;
        Key = 0;
        B_Anexo->Click();
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormCreate(QObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // The chosen file's content goes in with the row, inside the save's transaction.
    OnCommit = [this](bool Exclusao) {
        // A deletion leaves no row to receive content, so it skips the write.
        if (!Exclusao) GravaConteudo();
    };
}

// Prefers the screen that owns this dialog and falls back to the global one when the parent is of
// another type or absent. The result can be null, which callers have to check.
TF_Titulo_Pagar_Detalhe* TF_Titulo_Pagar_Detalhe_Anexos::detalhe() const {
    if (auto* d = qobject_cast<TF_Titulo_Pagar_Detalhe*>(parentWidget())) return d;
    return F_Titulo_Pagar_Detalhe;
}

// Reads the flag from the list behind the title screen. If the screen or its list is missing, the
// answer is false and the normal save path applies.
bool TF_Titulo_Pagar_Detalhe_Anexos::modoDevolucao() const {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    TF_Titulo_Pagar* l = d ? d->Lista() : nullptr;
    return l && l->utiliza_devolucao != 0;
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(QObject* Sender) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    if (!d) throw Refusal("Os anexos precisam da tela do título a pagar.");
    // The table and the data sources are bound before the base FormShow runs, so the base already
    // finds the current screen's query in MainTable.
    MainTable = &d->Q_TituloPagarAnexos;
    for (auto* a : std::initializer_list<ui::DataAware*>{edtArquivo, edtDescricao}) a->setDataSource(&d->DS_TituloPagarAnexos);
    // The dialog is reused, so a path left from an earlier showing would otherwise have its
    // content written into a different attachment's row.
    arquivoAnexado.clear();
    FirstTabField = edtArquivo;
    TF_DetailGrid5::FormShow(Sender);
}

// Picks a file and puts its cleaned name in the row; the content is not stored until the save.
// Cancelling the file dialog changes nothing, and a refusal from the check leaves the earlier path
// and name in place.
void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(QObject*) {
    files::SaveFileRequest pedido;
    pedido.title = ui::u("Anexar arquivo");
    pedido.filter = QStringLiteral("*.*");
    const QString caminho = files::chooseOpenFile(pedido, this);
    if (caminho.isEmpty()) return;
    // Type and size are checked at once, so a refused file never reaches the row.
    LeArquivoAnexo(caminho.toStdString());
    arquivoAnexado = caminho.toStdString();
    if (edtDescricao->isVisible() && edtDescricao->isEnabled()) edtDescricao->setFocus();
    db::Query* q = MainTable;
    if (!q) return;
    // A row already being inserted or edited is left as it is; one that is just being browsed must
    // enter edit before its field can be set.
    if (!emEdicaoAnexo(*q)) q->Edit();
    (*q)["NOME_ARQUIVO"].setAsString(NomeAnexoLimpo(arquivoAnexado));
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(QObject* Sender) {
    if (edtArquivo->isVisible() && edtArquivo->isEnabled()) edtArquivo->setFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
    // The new row starts without a file; a path kept from the previous row would be saved as this
    // row's content.
    arquivoAnexado.clear();
}

// Does nothing when no file was chosen, so changing just the description keeps the stored content.
// The row must already be in the table: for a new attachment, running this before ApplyUpdates
// would match no row and store nothing.
void TF_Titulo_Pagar_Detalhe_Anexos::GravaConteudo() {
    if (arquivoAnexado.empty() || !MainTable) return;
    // The file is read again here instead of being kept from B_AnexoClick, so it must still exist
    // and pass the check at save time, and what is stored is its content at that moment.
    const db::Bytes conteudo = LeArquivoAnexo(arquivoAnexado);
    db::Query u;
    // The statements of Upd_TituloPagarAnexos do not mention the column arquivo, so this update is
    // what fills it.
    u.SQL().setText("update orbek_fin.titulo_pagar_anexos set arquivo = :ARQUIVO"
                    " where id_titulo_pagar_anexos = :ID_TITULO_PAGAR_ANEXOS::double precision");
    u.ParamByName("ARQUIVO").setValue(db::Value(conteudo));
    u.ParamByName("ID_TITULO_PAGAR_ANEXOS").setValue((*MainTable)["ID_TITULO_PAGAR_ANEXOS"].value());
    u.ExecSQL();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_GravaClick(QObject* Sender) {
    if (!modoDevolucao()) {
        TF_DetailGrid5::B_GravaClick(Sender);
        // Reached only if the base save did not throw; after a failure the path stays, so a second
        // attempt still writes the file.
        arquivoAnexado.clear();
        return;
    }
    // Return mode: the goods return holds the transaction and commits it; a failed save leaves
    // the row in edit with what was typed.
    db::Query& q = *MainTable;
    // The order matters: Post runs the checks of Q_TituloPagarAnexosBeforePost, ApplyUpdates sends
    // the row to the database, GravaConteudo then finds it by key, and CommitUpdates comes last so
    // that the cached change is not settled until the content is in too.
    try {
        ExecutaOnExit();
        if (emEdicaoAnexo(q)) q.Post();
        q.ApplyUpdates();
        GravaConteudo();
        q.CommitUpdates();
    } catch (...) {
        try {
            // If Post succeeded but a later step failed, the row is back in Browse, so it is
            // reopened for correction. If Post itself was refused, the row is still in edit and is
            // left alone.
            if (q.State() == db::DataSetState::Browse && !q.IsEmpty()) q.Edit();
        } catch (...) {
        }
        // Rethrows the original failure; an error from the reopening attempt above is swallowed so
        // that it cannot replace it.
        throw;
    }
    // Clearing the path and closing happen after a full success, so a failed save keeps the dialog
    // open with its file choice.
    arquivoAnexado.clear();
    Close();
}

// ---- Incoming-note viewer ----

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* Owner)
    : TF_Single_Form(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    setCaption(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    cxGridAnexos = new ui::DBGrid(this, QStringLiteral("cxGridAnexos"));
    cxGridAnexos->addColumn(QStringLiteral("ORIGEM"), QStringLiteral("Origem"), 160);
    cxGridAnexos->addColumn(QStringLiteral("DESCRICAO"), ui::u("Descrição"), 300);
    ui::GridColumn* arquivo = cxGridAnexos->addColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"), 220);
    arquivo->kind = ui::GridColumn::Kind::Button;
    arquivo->OnButtonClick =
        ui::handler(this, &TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick);
    cxGridAnexos->setReadOnly(true);
    // The grid, the data source and the query are linked here, but the query stays closed until
    // B_AnexosNotaEntradaClick sets the note's key and opens it.
    cxGridAnexos->setDataSource(&DS_NotaEntradaAnexos);
    formLayout()->addWidget(cxGridAnexos, 1);
    DS_NotaEntradaAnexos.setDataSet(&Q_NotaEntradaAnexos);

    // The note's own attachments, then those of its titles: set on the title (no due dates, not a
    // settlement's payment form), through the note's due dates, and as payment forms of a
    // settlement that includes the note.
    Q_NotaEntradaAnexos.setName("Q_NotaEntradaAnexos");
    // The column tipo tells which table id_anexo belongs to, 'N' for the note's and 'T' for the
    // titles', and the click handler relies on it. The first "not exists" looks at the note, not
    // at the title: one due date on the note is enough to empty the second branch, leaving the
    // titles to the two branches after it. The parameter appears in several places under one name,
    // so it is set once.
    Q_NotaEntradaAnexos.SQL().setText(
        "select /*PRG #4044*/ 'N' as tipo, 'Nota Entrada' as origem, a.id_nota_entrada_anexos as id_anexo,"
        "       a.descricao, a.nome_arquivo"
        "  from orbek_mat.nota_entrada_anexos a"
        " where a.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
        " union all "
        "select 'T', 'Título - ' || t.numero_titulo, a.id_titulo_pagar_anexos, a.descricao, a.nome_arquivo"
        "  from orbek_fin.titulo_pagar t"
        "  join orbek_fin.titulo_pagar_anexos a on a.sequencial_titulo_pagar = t.sequencial_titulo_pagar"
        " where t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
        "   and not exists (select 1 from orbek_mat.vencimentos_nota v"
        "                    where v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision)"
        "   and not exists (select 1 from orbek_pec.acerto_forma_pagamento f"
        "                    where f.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"
        " union all "
        "select 'T', 'Título - ' || t.numero_titulo, a.id_titulo_pagar_anexos, a.descricao, a.nome_arquivo"
        "  from orbek_mat.vencimentos_nota v"
        "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = v.sequencial_titulo_pagar"
        "  join orbek_fin.titulo_pagar_anexos a on a.sequencial_titulo_pagar = t.sequencial_titulo_pagar"
        " where v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
        " union all "
        "select 'T', 'Título - ' || t.numero_titulo, a.id_titulo_pagar_anexos, a.descricao, a.nome_arquivo"
        "  from orbek_pec.acerto_nota_fiscal n"
        "  join orbek_pec.acerto_forma_pagamento f on f.id_acerto = n.id_acerto"
        "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = f.sequencial_titulo_pagar"
        "  join orbek_fin.titulo_pagar_anexos a on a.sequencial_titulo_pagar = t.sequencial_titulo_pagar"
        " where n.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision");
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(QObject*) {
    // Without a folder in Pasta there is nowhere to write the copy, so the click is ignored, as it
    // is on a closed or empty list.
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty() || !Pasta) return;
    AbreAnexoTituloPagar(*Pasta, Q_NotaEntradaAnexos["TIPO"].asString() == "N", Q_NotaEntradaAnexos["ID_ANEXO"].value());
}

// ---- The title screen's tab "Anexos" ----

void TF_Titulo_Pagar_Detalhe::criaAbaAnexos() {
    // Builds the tab's widgets with no data behaviour. It has to run before ligaAbaAnexos, which
    // uses the buttons, the grid's NOME_ARQUIVO column and the popup menu created here.
    auto* l = new QVBoxLayout(TabSheet_Anexos);
    auto* lb = new QHBoxLayout;
    B_AdicionaAnexos = new ui::SpeedButton(TabSheet_Anexos, QStringLiteral("B_AdicionaAnexos"), QStringLiteral("&Adiciona"));
    B_ModificaAnexos = new ui::SpeedButton(TabSheet_Anexos, QStringLiteral("B_ModificaAnexos"), QStringLiteral("&Modifica"));
    B_ExcluiAnexos = new ui::SpeedButton(TabSheet_Anexos, QStringLiteral("B_ExcluiAnexos"), QStringLiteral("E&xclui"));
    B_AdicionaAnexos->setHint(QStringLiteral("Adiciona Anexo"));
    B_ModificaAnexos->setHint(QStringLiteral("Modifica Anexo"));
    B_ExcluiAnexos->setHint(QStringLiteral("Exclui Anexo"));
    for (ui::SpeedButton* b : {B_AdicionaAnexos, B_ModificaAnexos, B_ExcluiAnexos}) lb->addWidget(b);
    lb->addStretch();
    l->addLayout(lb);
    Grid_Anexos = new ui::DBGrid(TabSheet_Anexos, QStringLiteral("Grid_Anexos"));
    Grid_Anexos->addColumn(QStringLiteral("DESCRICAO"), ui::u("Descrição"), 360)->readOnly = true;
    ui::GridColumn* arquivo = Grid_Anexos->addColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"), 260);
    arquivo->readOnly = true;
    arquivo->kind = ui::GridColumn::Kind::Button;
    Grid_Anexos->setReadOnly(true);
    Grid_Anexos->setDataSource(&DS_TituloPagarAnexos);
    l->addWidget(Grid_Anexos, 1);
    PopupMenu_Anexos = new ui::PopupMenu(this, QStringLiteral("PopupMenu_Anexos"));
    Grid_Anexos->setPopupMenu(PopupMenu_Anexos);
}

void TF_Titulo_Pagar_Detalhe::ligaAbaAnexos() {
    using T = TF_Titulo_Pagar_Detalhe;
    db::Query& q = Q_TituloPagarAnexos;
    q.setName("Q_TituloPagarAnexos");
    // The content column is left out, so listing attachments does not load their files;
    // AbreAnexoTituloPagar fetches one when it is opened.
    q.SQL().setText("select /*PRG #4044*/ a.id_titulo_pagar_anexos, a.sequencial_titulo_pagar, a.descricao, a.nome_arquivo"
                    "  from orbek_fin.titulo_pagar_anexos a"
                    " where a.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR::double precision"
                    " order by a.id_titulo_pagar_anexos");
    // A starting value that AbreAnexos replaces with the title's key before it opens the query.
    q.ParamByName("SEQUENCIAL_TITULO_PAGAR").setAsFloat(0);
    // A posted row waits in memory until ApplyUpdates, which is what lets mostraDialogoAnexo
    // discard an unfinished change with CancelUpdates.
    q.setCachedUpdates(true);
    Upd_TituloPagarAnexos.InsertSQL().setText(
        "insert into orbek_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo)"
        " values (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)");
    // The row is found by the key it had before the edit, the OLD_ parameter, as the statement
    // also writes the key column.
    Upd_TituloPagarAnexos.ModifySQL().setText(
        "update orbek_fin.titulo_pagar_anexos set id_titulo_pagar_anexos = :ID_TITULO_PAGAR_ANEXOS,"
        " sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR, descricao = :DESCRICAO, nome_arquivo = :NOME_ARQUIVO"
        " where id_titulo_pagar_anexos = :OLD_ID_TITULO_PAGAR_ANEXOS");
    Upd_TituloPagarAnexos.DeleteSQL().setText(
        "delete from orbek_fin.titulo_pagar_anexos where id_titulo_pagar_anexos = :OLD_ID_TITULO_PAGAR_ANEXOS");
    q.setUpdateObject(&Upd_TituloPagarAnexos);
    DS_TituloPagarAnexos.setDataSet(&q);
    q.AfterOpen = [this](db::DataSet&) { Q_TituloPagarAnexosAfterOpen(); };
    // The key is assigned on insert, not by the database, so GravaConteudo can find the row with
    // it right after ApplyUpdates. The title's key is copied at the same moment, so it must
    // already be there.
    q.AfterInsert = [this](db::DataSet& ds) {
        ds["ID_TITULO_PAGAR_ANEXOS"].setAsFloat(ProximaSequencia("ORBEK_FIN.SQ_TITULO_PAGAR_ANEXOS"));
        ds["SEQUENCIAL_TITULO_PAGAR"].setValue(titulo()["SEQUENCIAL_TITULO_PAGAR"].value());
    };
    q.BeforePost = [this](db::DataSet& ds) { Q_TituloPagarAnexosBeforePost(ds); };

    B_AdicionaAnexos->OnClick = ui::handler(this, &T::B_AdicionaAnexosClick);
    B_ModificaAnexos->OnClick = ui::handler(this, &T::B_ModificaAnexosClick);
    B_ExcluiAnexos->OnClick = ui::handler(this, &T::B_ExcluiAnexosClick);
    Grid_Anexos->OnDblClick = ui::handler(this, &T::B_ModificaAnexosClick);
    Grid_Anexos->columnByField(QStringLiteral("NOME_ARQUIVO"))->OnButtonClick =
        ui::handler(this, &T::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick);
    // Menu items click the matching button instead of calling the handler, so both ways pass
    // through the same checks.
    const std::tuple<const char*, const char*, QKeySequence, ui::SpeedButton*> itens[] = {
        {"Adiciona_Anexo", "&Adiciona", QKeySequence(Qt::Key_Insert), B_AdicionaAnexos},
        {"Modifica_Anexo", "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), B_ModificaAnexos},
        {"Exclui_Anexo", "E&xclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_ExcluiAnexos}};
    for (const auto& [nome, rotulo, atalho, botao] : itens) {
        // Copies the pointer so the lambda does not depend on itens, which is gone when this
        // method returns.
        ui::SpeedButton* b = botao;
        PopupMenu_Anexos->addItem(QString::fromLatin1(nome), ui::u(rotulo), atalho, [b](QObject*) { b->Click(); });
    }
}

// Reloads the list for the current title. The query is closed first so that the new key takes
// effect, and opening it also refreshes the buttons through AfterOpen.
void TF_Titulo_Pagar_Detalhe::AbreAnexos() {
    Q_TituloPagarAnexos.Close();
    Q_TituloPagarAnexos.ParamByName("SEQUENCIAL_TITULO_PAGAR").setValue(titulo()["SEQUENCIAL_TITULO_PAGAR"].value());
    Q_TituloPagarAnexos.Open();
}

// Modifying and deleting need a row. Called both after each open and when the tab is shown.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterOpen() {
    const bool linhas = !Q_TituloPagarAnexos.IsEmpty();
    B_ModificaAnexos->setEnabled(linhas);
    B_ExcluiAnexos->setEnabled(linhas);
}

void TF_Titulo_Pagar_Detalhe::tabAnexosShow(QObject*) {
    // Adding is enabled even on an empty list; whether the title is being edited is tested when
    // the button is clicked.
    B_AdicionaAnexos->setEnabled(true);
    Q_TituloPagarAnexosAfterOpen();
}

// Runs on every Post of an attachment, and throwing here stops the Post. Values are trimmed first,
// so a description of three spaces is refused like an empty one. The focus moves to the missing
// field only if the dialog exists and the field can take it.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosBeforePost(db::DataSet& ds) {
    TF_Titulo_Pagar_Detalhe_Anexos* dlg = F_Titulo_Pagar_Detalhe_Anexos;
    if (QString::fromStdString(ds["NOME_ARQUIVO"].asString()).trimmed().isEmpty()) {
        if (dlg && dlg->edtArquivo->isVisible() && dlg->edtArquivo->isEnabled()) dlg->edtArquivo->setFocus();
        throw Refusal(kAnexoSemArquivo, Refusal::Kind::Error);
    }
    if (QString::fromStdString(ds["DESCRICAO"].asString()).trimmed().isEmpty()) {
        if (dlg && dlg->edtDescricao->isVisible() && dlg->edtDescricao->isEnabled()) dlg->edtDescricao->setFocus();
        throw Refusal(kAnexoSemDescricao, Refusal::Kind::Error);
    }
    // The stored name is always a plain file name.
    const std::string limpo = NomeAnexoLimpo(ds["NOME_ARQUIVO"].asString());
    // The field is written only when cleaning changed the name.
    if (limpo != ds["NOME_ARQUIVO"].asString()) ds["NOME_ARQUIVO"].setAsString(limpo);
}

// Creates the dialog on the first call with this screen as parent, which is how detalhe() finds
// its way back; later calls return the same dialog.
TF_Titulo_Pagar_Detalhe_Anexos* TF_Titulo_Pagar_Detalhe::dialogoAnexos() {
    if (!F_Titulo_Pagar_Detalhe_Anexos) F_Titulo_Pagar_Detalhe_Anexos = ui::create<TF_Titulo_Pagar_Detalhe_Anexos>(this);
    return F_Titulo_Pagar_Detalhe_Anexos;
}

// Runs one add or change from start to end: saves a new title if needed, shows the dialog, drops
// whatever was not saved and reloads the list.
void TF_Titulo_Pagar_Detalhe::mostraDialogoAnexo(bool Novo) {
    db::Query& t = titulo();
    // A title being inserted is saved first: the attachment needs its key stored.
    if (t.State() == db::DataSetState::Insert) gravaNoLugar();
    TF_Titulo_Pagar_Detalhe_Anexos* dlg = dialogoAnexos();
    db::Query& a = Q_TituloPagarAnexos;
    try {
        // Return mode does not go through NovoRegistro or AlteraRegistro: the row is put in insert
        // or edit here, and B_GravaClick applies it without committing.
        if (modoDevolucao()) {
            if (Novo) a.Insert();
            else a.Edit();
            dlg->MainTable = &a;
            dlg->ShowModal();
        } else if (Novo) {
            dlg->NovoRegistro(a);
        } else {
            dlg->AlteraRegistro(a);
        }
    } catch (...) {
        // After an error nothing may stay pending in the query, or a later ApplyUpdates could send
        // it; the error then goes on to the caller.
        if (emEdicaoAnexo(a)) a.Cancel();
        a.CancelUpdates();
        throw;
    }
    // Handles a dialog closed without saving: the half-typed row is cancelled and cached changes
    // are dropped. After a successful return-mode save the row is no longer in edit, so the first
    // step is skipped.
    if (emEdicaoAnexo(a)) a.Cancel();
    a.CancelUpdates();
    // Puts the title back in edit after an addition, because B_AdicionaAnexosClick ignores clicks
    // when the title is not being edited and the user could not add a second file. A title with
    // v_nota_entrada_fechado set is left as it is.
    if (Novo && !v_nota_entrada_fechado && !emEdicao()) t.Edit();
    AbreAnexos();
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(QObject*) {
    // The button stays enabled outside edit, so the state of the title has to be tested here.
    if (!B_AdicionaAnexos->isEnabled() || !emEdicao()) return;
    mostraDialogoAnexo(true);
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(QObject*) {
    // Also protects the grid's double-click, which calls this handler directly and can happen on
    // an empty list. Unlike adding, it does not require the title to be in edit.
    if (!B_ModificaAnexos->isEnabled() || Q_TituloPagarAnexos.IsEmpty()) return;
    mostraDialogoAnexo(false);
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(QObject*) {
    if (!B_ExcluiAnexos->isEnabled() || Q_TituloPagarAnexos.IsEmpty()) return;
    db::Query& a = Q_TituloPagarAnexos;
    if (modoDevolucao()) {
        // Inside the goods return's transaction: the row is gone with it or not at all.
        if (ui::confirm(QStringLiteral("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
        try {
            a.Delete();
            a.ApplyUpdates();
            a.CommitUpdates();
        } catch (...) {
            // If the delete cannot be applied, the cached deletion is undone, so it does not
            // linger and go out with a later save.
            a.CancelUpdates();
            throw;
        }
    } else {
        // The dialog is created if necessary but not shown by this method; it is needed for its
        // inherited delete, whose OnCommit skips the content write.
        dialogoAnexos()->ExcluiRegistro(a, true, ui::mrNone);
    }
    AbreAnexos();
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(QObject*) {
    if (!Q_TituloPagarAnexos.Active() || Q_TituloPagarAnexos.IsEmpty()) return;
    const db::Value id = Q_TituloPagarAnexos["ID_TITULO_PAGAR_ANEXOS"].value();
    // The list holds only the title's own attachments, hence the fixed false.
    AbreAnexoTituloPagar(PastaAnexos, false, id);
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(QObject*) {
    if (!Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()) return;
    // A new viewer is made for each click and must be freed on both paths: after it closes, or
    // before an error is passed on.
    auto* v = ui::create<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(this);
    try {
        // Must be set before the viewer is shown, as its click handler ignores clicks while Pasta
        // is null. The folder belongs to this screen, not to the viewer.
        v->Pasta = &PastaAnexos;
        v->Q_NotaEntradaAnexos.ParamByName("SEQUENCIAL_NOTA_ENTRADA").setValue(Q_NotaEntrada["SEQUENCIAL_NOTA_ENTRADA"].value());
        v->Q_NotaEntradaAnexos.Open();
        // The query also covers the note's titles, so the warning appears only when neither the
        // note nor those titles have attachments.
        if (v->Q_NotaEntradaAnexos.IsEmpty()) ui::warning(ui::u(kNotaSemAnexos));
        else v->ShowModal();
    } catch (...) {
        v->Free();
        throw;
    }
    v->Free();
}

} // namespace orbek
