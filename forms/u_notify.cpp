/*
 * Builds the notification composer and turns its contents into one queued notification per ticked
 * recipient. gerenciarNotificacoes must run before the form is shown: it stores the process, table
 * and company, loads the sender choices and fills an in-memory table that the grid edits.
 * Attachments sit in listaAnexos and are mirrored by name in the tree, so adding and removing have
 * to touch both. Sending walks the table, joins each ticked row with the shared subject, message,
 * sender and files, validates the result, stores the e-mails and then writes the queue. The
 * lookups for canned texts and extra addresses feed the same fields the user types into.
 */
#include "forms/u_notify.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global2.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/exceptions.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace orbek {

namespace {

using ui::qs;

// Attachments are identified by file name with case ignored: "Nota.PDF" and "nota.pdf" count as
// one file. Adding, removing and opening an attachment share this test, so a change here affects
// all three.
bool mesmoArquivo(const std::string& a, const std::string& b) {
    return qs(a).compare(qs(b), Qt::CaseInsensitive) == 0;
}

// The three rules for marcaSelecao take the old SELECIONADO value and return the new one. The
// first two ignore the old value; the third turns 0 into 1 and any other value into 0.
int selecionarNotify(int) { return 1; }
int desmarcarNotify(int) { return 0; }
int inverterNotify(int v) { return v == 0 ? 1 : 0; }

}  // namespace

// Creates the data objects first, then the controls bound to them, and connects the handlers last.
// No recipient or sender is loaded here; that waits for gerenciarNotificacoes, which knows the
// process.
TF_Notify::TF_Notify(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_Notify"));
    setCaption(QStringLiteral("Notificação"));
    setClientSize(1016, 563);

    btnEnviar = ToolBar1->addButton(QStringLiteral("btnEnviar"), QStringLiteral("&Enviar"),
                                    QStringLiteral("Enviar Notificação"));

    // Recipient rows live only in memory.
    qryDestinatario = new db::MemTable;
    // Field order matters: alimentarGridDestinatario appends its records by position, so the order
    // here must match the list of values there.
    qryDestinatario->setName("qryDestinatario");
    qryDestinatario->addField("SELECIONADO", db::FieldType::Integer);
    qryDestinatario->addField("ID_ENTIDADE", db::FieldType::Float);
    qryDestinatario->addField("CODIGO_CLIENTE", db::FieldType::String, 30);
    qryDestinatario->addField("RAZAO_SOCIAL", db::FieldType::String, 200);
    qryDestinatario->addField("EMAIL", db::FieldType::String, 4000);
    // Abort stops the insert silently, so the user cannot create a recipient from the grid.
    // preenchendo_ opens this door while alimentarGridDestinatario is loading its rows.
    qryDestinatario->BeforeInsert = [this](db::DataSet&) {
        if (!preenchendo_) Abort();
    };
    // Rows are never deleted one by one; a recipient is left out of a send by clearing its tick.
    qryDestinatario->BeforeDelete = [](db::DataSet&) { Abort(); };
    dsDestinatario = new db::DataSource(qryDestinatario);

    qryRemetente = new db::Query;
    qryRemetente->setName("qryRemetente");
    // The literal in the first column keeps the process's default sender (1) ahead of the
    // employee's own addresses (2), which follow in id order. A union takes its column names from
    // the first select, so the addresses are also read as REMETENTE_DEFAULT. The user name is
    // trimmed here and in the bound value, so padding on either side does not prevent a match.
    qryRemetente->SQL().setText(
        "select 1 ordem, 0 id, remetente_default \"REMETENTE_DEFAULT\"\n"
        "  from orbek.processo_notificacao\n"
        " where id_processo_notificacao = :processo\n"
        "union all\n"
        "select 2, ee.id_entidade_email, ee.email\n"
        "  from orbek_ven.entidade_email ee\n"
        "  join orbek_rh.funcionario f on f.id_entidade = ee.id_entidade\n"
        " where trim(f.username) = :usuario\n"
        " order by 1, 2");

    auto* corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("pnlCorpo"));
    auto* grade = new QGridLayout(corpo);
    formLayout()->addWidget(corpo, 1);

    lblRemetente = new ui::Label(corpo, QStringLiteral("lblRemetente"), QStringLiteral("Remetente"));
    cmbRemetente = new ui::ComboBox(corpo, QStringLiteral("cmbRemetente"));
    lblAssunto = new ui::Label(corpo, QStringLiteral("lblAssunto"), QStringLiteral("Assunto"));
    edtAssunto = new ui::Edit(corpo, QStringLiteral("edtAssunto"));
    btnLocalizarAssunto = new ui::SpeedButton(corpo, QStringLiteral("btnLocalizarAssunto"), QStringLiteral("..."),
                                              QStringLiteral("Selecionar o Assunto"));
    lblMensagem = new ui::Label(corpo, QStringLiteral("lblMensagem"), QStringLiteral("Mensagem"));
    meMensagens = new ui::Memo(corpo, QStringLiteral("meMensagens"));

    auto* linhaAssunto = new QHBoxLayout;
    linhaAssunto->addWidget(edtAssunto, 1);
    linhaAssunto->addWidget(btnLocalizarAssunto);
    grade->addWidget(lblRemetente, 0, 0);
    grade->addWidget(cmbRemetente, 1, 0);
    grade->addWidget(lblAssunto, 2, 0);
    grade->addLayout(linhaAssunto, 3, 0);
    grade->addWidget(lblMensagem, 4, 0);
    grade->addWidget(meMensagens, 5, 0);

    gbDestinatarios = new ui::GroupBox(corpo, QStringLiteral("gbDestinatarios"), QStringLiteral("Destinatários"));
    auto* caixa = new QVBoxLayout(gbDestinatarios);
    grdDestinatarios = new ui::DBGrid(gbDestinatarios, QStringLiteral("grdDestinatarios"));
    grdDestinatarios->setDataSource(dsDestinatario);
    ui::GridColumn* selecao = grdDestinatarios->addColumn(QStringLiteral("SELECIONADO"), QString(), 24);
    selecao->kind = ui::GridColumn::Kind::CheckBox;
    // The tick is stored as 1 or 0, the same numbers the selection rules write. Sending accepts
    // exactly 1 as selected, so these values must change together with those tests.
    selecao->valueChecked = db::Value(1);
    selecao->valueUnchecked = db::Value(0);
    selecao->changed();
    ui::GridColumn* codigo = grdDestinatarios->addColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 70);
    codigo->readOnly = true;
    codigo->changed();
    ui::GridColumn* razao = grdDestinatarios->addColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 260);
    razao->readOnly = true;
    razao->changed();
    // Unlike the code and name columns, the e-mail stays editable: the user may correct it, and
    // the text in this row is what goes into the notification.
    grdDestinatarios->addColumn(QStringLiteral("EMAIL"), QStringLiteral("e-mail"), 260);
    caixa->addWidget(grdDestinatarios, 1);
    auto* botoes = new QHBoxLayout;
    btnEmailDestinatario = new ui::SpeedButton(gbDestinatarios, QStringLiteral("btnEmailDestinatario"), QStringLiteral("@"),
                                               QStringLiteral("Adicionar e-mail do destinatário"));
    b_SelecionarTodos = new ui::Button(gbDestinatarios, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = new ui::Button(gbDestinatarios, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = new ui::Button(gbDestinatarios, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"));
    botoes->addWidget(btnEmailDestinatario);
    botoes->addStretch(1);
    botoes->addWidget(b_SelecionarTodos);
    botoes->addWidget(b_DesmarcarTodos);
    botoes->addWidget(b_InverterSelecao);
    caixa->addLayout(botoes);
    // Spans the six rows 0 to 5 that the left column uses for labels and fields, which leaves row
    // 6 free for the attachment panel across both columns.
    grade->addWidget(gbDestinatarios, 0, 1, 6, 1);

    pnlAnexo = new ui::Panel(corpo, QStringLiteral("pnlAnexo"));
    auto* anexoLayout = new QVBoxLayout(pnlAnexo);
    lblAnexo = new ui::Label(pnlAnexo, QStringLiteral("lblAnexo"), QStringLiteral("Anexo"));
    btnAnexarArquivo = new ui::Button(pnlAnexo, QStringLiteral("btnAnexarArquivo"), QStringLiteral("Anexar Arquivo"));
    btnRemoverAnexo = new ui::Button(pnlAnexo, QStringLiteral("btnRemoverAnexo"), QStringLiteral("Remover Anexo"));
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setColumnCount(2);
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    lvAnexos->header()->setStretchLastSection(false);
    lvAnexos->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* anexoBotoes = new QHBoxLayout;
    anexoBotoes->addWidget(lblAnexo);
    anexoBotoes->addStretch(1);
    anexoBotoes->addWidget(btnAnexarArquivo);
    anexoBotoes->addWidget(btnRemoverAnexo);
    anexoLayout->addLayout(anexoBotoes);
    anexoLayout->addWidget(lvAnexos, 1);
    grade->addWidget(pnlAnexo, 6, 0, 1, 2);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);

    opdCaminhoDocumento = new QFileDialog(this);
    opdCaminhoDocumento->setObjectName(QStringLiteral("opdCaminhoDocumento"));
    opdCaminhoDocumento->setNameFilter(QStringLiteral("*.*"));
    // Limits the dialog to one existing file per choice, which is why the click handler takes just
    // the first selected path.
    opdCaminhoDocumento->setFileMode(QFileDialog::ExistingFile);

    btnEnviar->OnClick = ui::handler(this, &TF_Notify::btnEnviarClick);
    btnLocalizarAssunto->OnClick = ui::handler(this, &TF_Notify::btnLocalizarAssuntoClick);
    btnEmailDestinatario->OnClick = ui::handler(this, &TF_Notify::btnEmailDestinatarioClick);
    b_SelecionarTodos->OnClick = ui::handler(this, &TF_Notify::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = ui::handler(this, &TF_Notify::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = ui::handler(this, &TF_Notify::b_InverterSelecaoClick);
    btnAnexarArquivo->OnClick = ui::handler(this, &TF_Notify::btnAnexarArquivoClick);
    btnRemoverAnexo->OnClick = ui::handler(this, &TF_Notify::btnRemoverAnexoClick);
    // This is a plain Qt signal, not one of the OnClick handlers above, so ui::guarded is wrapped
    // round the call to keep an exception from a failed opening from escaping into Qt's event
    // loop.
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { ui::guarded(this, [&] { lvAnexosDblClick(item); }); });
}

TF_Notify::~TF_Notify() {
    // The grid is a child widget and is destroyed later, by the base destructors, so it must let
    // go of the data source before that is deleted. The data source goes before the table it
    // points to for the same reason.
    grdDestinatarios->setDataSource(nullptr);
    delete dsDestinatario;
    delete qryDestinatario;
    delete qryRemetente;
}

std::string TF_Notify::getTamanhoArquivoFormatado(const std::string& Caminho) {
    // The orbek:: qualifier is essential: without it the name would resolve to this member and the
    // call would recurse without end.
    return orbek::getTamanhoArquivoFormatado(Caminho);
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela,
                                      const ListaDeEntidades& ListaEntidade, double vCodigoEmpresa,
                                      bool vExibiListaAnexos) {
    // The process has to be stored first, because the sender query and alimentarGridDestinatario
    // below both read idProcesso rather than the argument.
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // The message box takes up the room of the hidden attachment panel: 378 high without it, 248
    // with it.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    qryDestinatario->Close();
    // The table is created again on each call and must be open before alimentarGridDestinatario
    // appends to it.
    qryDestinatario->CreateDataSet();

    qryRemetente->Close();
    qryRemetente->ParamByName("processo").setAsFloat(idProcesso);
    qryRemetente->ParamByName("usuario").setAsString(AparaTexto(UsuarioBanco()));
    qryRemetente->Open();
    QStringList remetentes;
    for (int r = 0; r < qryRemetente->RecordCount(); ++r)
        remetentes << qs(qryRemetente->valueAt(r, qryRemetente->FieldByName("REMETENTE_DEFAULT").index()).toString());
    cmbRemetente->setItems(remetentes);
    // The first item is the process's default sender when the query returned one, since it sorts
    // first. With no rows, -1 leaves the combo without a choice.
    cmbRemetente->setItemIndex(remetentes.isEmpty() ? -1 : 0);

    alimentarGridDestinatario(ListaEntidade);
    // Kept for the send: alimentarListaNotificacoes looks up each ticked row's entity here by id
    // to hand over its tags.
    ListaEntidades = ListaEntidade;
}

void TF_Notify::alimentarGridDestinatario(const ListaDeEntidades& ListaEntidade) {
    // Lifts the insert block set in the constructor. Both ways out of this method lower the flag
    // again and re-enable the controls; otherwise a failed load would leave the grid frozen and
    // open to inserted rows.
    preenchendo_ = true;
    qryDestinatario->DisableControls();
    try {
        for (const Destinatario& d : CarregaDestinatarios(idProcesso, ListaEntidade))
            qryDestinatario->AppendRecord({d.selecionado, d.idEntidade, d.codigoCliente, d.razaoSocial, d.email});
        // Appending leaves the cursor on the last row; the user should start at the top, and the
        // "@" button works on the current row.
        qryDestinatario->First();
    } catch (...) {
        preenchendo_ = false;
        qryDestinatario->EnableControls();
        throw;
    }
    preenchendo_ = false;
    qryDestinatario->EnableControls();
}

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
    // The comparison uses the file name alone, not the path or the entity, so two files called
    // "nota.pdf" from different folders cannot both be attached. The tree shows just the name and
    // finds its attachment by it, so names must stay unique.
    for (const auto& a : listaAnexos)
        if (mesmoArquivo(a->nomeArquivo, anexo.nomeArquivo)) {
            ui::warning(QStringLiteral("ATENÇÃO: O Arquivo \" %1\" já foi anexado. Por favor verifique.")
                            .arg(qs(anexo.nomeArquivo)));
            return false;
        }
    // Stores a copy, so later changes to the caller's object have no effect, and the idEntidade
    // argument replaces whatever the object carried. The tree is not updated here; FormShow or
    // anexarArquivo does that.
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos.push_back(copia);
    return true;
}

void TF_Notify::mostraAnexo(const TAnexo& anexo) {
    new QTreeWidgetItem(lvAnexos, {qs(anexo.nomeArquivo), qs(anexo.tamanhoArquivo)});
}

void TF_Notify::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Callers may add attachments before the form is shown, and those exist in listaAnexos alone.
    // Rebuilding the tree from the list brings them in, and clearing it first avoids double rows
    // when the form is shown again.
    lvAnexos->clear();
    for (const auto& a : listaAnexos) mostraAnexo(*a);
}

bool TF_Notify::anexarArquivo(const std::string& caminho) {
    std::error_code erro;
    // The overload with an error code does not throw for a path that cannot be examined; such a
    // path, a missing file and a folder all give false without a message.
    if (!std::filesystem::is_regular_file(caminho, erro)) return false;
    TAnexo anexo;
    anexo.nomeArquivo = std::filesystem::path(caminho).filename().string();
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    // Entity 0 stands for every recipient. The tree row is added after the list has accepted the
    // file, so a refused duplicate never appears on screen.
    if (!adicionarAnexo(anexo, 0)) return false;
    mostraAnexo(anexo);
    return true;
}

void TF_Notify::btnAnexarArquivoClick(QObject*) {
    if (opdCaminhoDocumento->exec() != QDialog::Accepted) return;
    const QStringList escolhidos = opdCaminhoDocumento->selectedFiles();
    if (!escolhidos.isEmpty()) anexarArquivo(escolhidos.front().toStdString());
}

void TF_Notify::btnRemoverAnexoClick(QObject*) {
    QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item) return;
    const std::string nome = item->text(0).toStdString();
    // The list entry is found by the text of the first column, so that column must keep holding
    // the bare file name. Deleting the item afterwards also takes it out of the tree.
    std::erase_if(listaAnexos, [&](const auto& a) { return mesmoArquivo(a->nomeArquivo, nome); });
    delete item;
}

void TF_Notify::lvAnexosDblClick(QTreeWidgetItem* item) {
    if (!item) return;
    for (const auto& a : listaAnexos)
        if (mesmoArquivo(a->nomeArquivo, item->text(0).toStdString())) {
            // Opens the file from its full path, which the tree does not show; the double-clicked
            // name is just the key to find it.
            AbreArquivo(a->caminhoArquivo, this);
            return;
        }
}

// Applies the rule to each row and returns the cursor to where it was. The grid is detached from
// updates during the walk, so it neither flickers nor scrolls along, and the error path enables it
// again before passing the exception on.
void TF_Notify::marcaSelecao(int (*regra)(int)) {
    if (!qryDestinatario->Active() || qryDestinatario->IsEmpty()) return;
    // Settles an edit still open in the grid before the cursor moves, so that the walk starts from
    // stored values.
    qryDestinatario->CheckBrowseMode();
    const db::Bookmark onde = qryDestinatario->GetBookmark();
    qryDestinatario->DisableControls();
    try {
        for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
            db::Field& selecionado = qryDestinatario->FieldByName("SELECIONADO");
            const int novo = regra(selecionado.asInteger());
            // Rows that already hold the new value are not edited. A null that reads as the same
            // number is still written, so the column ends up with a real 0 or 1.
            if (novo == selecionado.asInteger() && !selecionado.isNull()) continue;
            qryDestinatario->Edit();
            selecionado.setAsInteger(novo);
            qryDestinatario->Post();
        }
    } catch (...) {
        qryDestinatario->EnableControls();
        throw;
    }
    if (qryDestinatario->BookmarkValid(onde)) qryDestinatario->GotoBookmark(onde);
    qryDestinatario->EnableControls();
}

void TF_Notify::b_SelecionarTodosClick(QObject*) { marcaSelecao(selecionarNotify); }
void TF_Notify::b_DesmarcarTodosClick(QObject*) { marcaSelecao(desmarcarNotify); }
void TF_Notify::b_InverterSelecaoClick(QObject*) { marcaSelecao(inverterNotify); }

namespace {

// The shared lookup TF_PesquisaGlobal2 (created when the global one does not exist).
TF_PesquisaGlobal2& pesquisaGlobal2() {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    return *F_PesquisaGlobal2;
}

} // namespace

void TF_Notify::btnLocalizarAssuntoClick(QObject*) {
    // The lookup returns just the id of the chosen text; aplicaAutoTexto then reads subject and
    // message again by that id. A null means the user cancelled, and the form stays as it was.
    const db::Value escolhido = pesquisaGlobal2().Open(
        "select id_auto_texto \"Código\", assunto \"Assunto\", mensagem \"Mensagem\"\n"
        "  from orbek.auto_texto\n"
        " where id_processo_notificacao = :PROCESSO\n"
        " order by id_auto_texto",
        1, 2, 1, pgWordSearch, {{"PROCESSO", db::Value(idProcesso)}});
    if (!escolhido.isNull()) aplicaAutoTexto(escolhido.toDouble());
}

void TF_Notify::btnEmailDestinatarioClick(QObject*) {
    if (!qryDestinatario->Active() || qryDestinatario->IsEmpty()) return;
    qryDestinatario->CheckBrowseMode();
    // The entity's addresses of other types than the process's (all types for other processes).
    const char* tipo = idProcesso == 1 ? "FI" : idProcesso == 2 ? "CP" : "TODOS";
    // The entity comes from the row under the cursor, ticked or not, and the chosen address is
    // added to that same row.
    const db::Value escolhido = pesquisaGlobal2().Open(
        "select ee.email \"Email\",\n"
        "       case ee.tipo_mail when 'FI' then 'Financeiro' when 'FA' then 'Faturamento'\n"
        "                         when 'CO' then 'Comercial' when 'EX' then 'Exportação'\n"
        "                         when 'PE' then 'Pessoal' when 'CP' then 'Compras'\n"
        "                         else 'Transferencia de Arquivos' end \"Tipo de Email\"\n"
        "  from orbek_ven.entidade_email ee\n"
        " where ee.id_entidade = :ID_ENTIDADE\n"
        "   and ee.tipo_mail <> :TIPO\n"
        " order by ee.id_entidade_email",
        1, 1, 1, pgWordSearch,
        {{"ID_ENTIDADE", qryDestinatario->FieldByName("ID_ENTIDADE").value()}, {"TIPO", db::Value(tipo)}});
    if (!escolhido.isNull()) adicionaEmailDestinatario(escolhido.toString());
}

void TF_Notify::aplicaAutoTexto(double idAutoTexto) {
    db::Query texto;
    texto.SQL().setText(
        "select assunto, mensagem from orbek.auto_texto\n"
        " where id_auto_texto = :id_auto_texto and id_processo_notificacao = :processo");
    texto.ParamByName("id_auto_texto").setAsFloat(idAutoTexto);
    texto.ParamByName("processo").setAsFloat(idProcesso);
    texto.Open();
    // The query also demands the current process, so the id of a text that belongs to another
    // process finds nothing and changes nothing.
    if (texto.IsEmpty()) return;
    edtAssunto->setText(qs(texto.FieldByName("assunto").asString()));
    const QString mensagem = qs(texto.FieldByName("mensagem").asString());
    // The subject is replaced, but the message is added to: with "Bom dia" already typed, a canned
    // "Segue a nota" goes on a new line below it. Choosing two texts in turn therefore joins both
    // messages.
    meMensagens->setText(meMensagens->Text().isEmpty() ? mensagem : meMensagens->Text() + QLatin1Char('\n') + mensagem);
}

void TF_Notify::adicionaEmailDestinatario(const std::string& email) {
    if (!qryDestinatario->Active() || qryDestinatario->IsEmpty() || email.empty()) return;
    db::Field& destino = qryDestinatario->FieldByName("EMAIL");
    const std::string atual = destino.asString();
    qryDestinatario->Edit();
    // Addresses are kept in one field, separated by semicolons: "A" followed by "B" becomes "A;B".
    // A blank field is replaced instead, so the list never starts with a separator.
    destino.setAsString(AparaTexto(atual).empty() ? email : atual + ";" + email);
    qryDestinatario->Post();
}

void TF_Notify::alimentarListaNotificacoes() {
    // Starts from an empty list, so recipients left from an earlier attempt cannot be queued
    // again.
    listaNotificacoes.clear();
    const db::Bookmark onde = qryDestinatario->GetBookmark();
    qryDestinatario->DisableControls();
    try {
        for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
            if (qryDestinatario->FieldByName("SELECIONADO").asInteger() != 1) continue;
            // A new object for each row is required, because the list holds shared pointers:
            // reusing one would make each entry show the last recipient.
            notificacoes = std::make_shared<TNotificacoes>();
            notificacoes->assunto = edtAssunto->Text().toStdString();
            notificacoes->mensagem = meMensagens->Text().toStdString();
            notificacoes->remetente = cmbRemetente->Text().toStdString();
            notificacoes->destinatario = qryDestinatario->FieldByName("EMAIL").asString();
            notificacoes->tabela = vTabela;
            notificacoes->chave = qryDestinatario->FieldByName("ID_ENTIDADE").asString();
            notificacoes->nome = qryDestinatario->FieldByName("RAZAO_SOCIAL").asString();
            notificacoes->idProcesso = idProcesso;
            notificacoes->codigoEmpresa = codigoEmpresa;
            // Each notification receives the form's whole attachment list, including files added
            // for one particular entity; no selection by idEntidade happens here. The list is
            // copied but its elements are shared, so the files' data must not be altered through
            // one notification.
            notificacoes->ListaAnexos = listaAnexos;
            const double id = qryDestinatario->FieldByName("ID_ENTIDADE").asFloat();
            // The ids are compared as floating-point numbers for exact equality, which holds for
            // whole-number ids. Null pointers in the caller's list are skipped.
            auto entidade = std::find_if(ListaEntidades.begin(), ListaEntidades.end(),
                                         [&](const auto& e) { return e && e->idEntidade == id; });
            // An entity missing from the caller's list has no tags: its placeholders stay as written.
            notificacoes->Entidade = entidade != ListaEntidades.end() ? *entidade : std::make_shared<TEntidade>(id);
            listaNotificacoes.push_back(notificacoes);
        }
    } catch (...) {
        qryDestinatario->EnableControls();
        throw;
    }
    if (qryDestinatario->BookmarkValid(onde)) qryDestinatario->GotoBookmark(onde);
    qryDestinatario->EnableControls();
}

bool TF_Notify::notificar(const ListaDeNotificacoes& pListaNotificacoes, db::Database* Conexao) {
    // Uses no form state, so screens can call it without creating the composer. Several failures
    // give several error dialogs, one after the other.
    const ResultadoFila resultado = EscreveFila(pListaNotificacoes, Conexao);
    for (const std::string& erro : resultado.erros) ui::error(qs(erro));
    return resultado.ok();
}

void TF_Notify::btnEnviarClick(QObject*) {
    if (ui::confirm(QStringLiteral("Deseja Enviar as Notificações?")) != ui::mrYes) return;
    // Posts a tick or address still being edited; otherwise the checks below would read the old
    // value.
    qryDestinatario->CheckBrowseMode();
    bool algum = false;
    // Reads the rows by index, which leaves the cursor alone, and stops at the first ticked one.
    for (int r = 0; r < qryDestinatario->RecordCount() && !algum; ++r)
        algum = qryDestinatario->valueAt(r, qryDestinatario->FieldByName("SELECIONADO").index()).toInt64() == 1;
    if (!algum) {
        ui::warning(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
        return;
    }
    try {
        alimentarListaNotificacoes();
        // Validation covers the whole list before anything is written: one non-empty warning keeps
        // both the addresses and the queue untouched.
        const std::string aviso = validarListaDeEmail(listaNotificacoes);
        if (aviso.empty()) {
            GravaEmailsEntidade(listaNotificacoes);
            // Success is said only when every notification was queued; failures were shown.
            if (notificar(listaNotificacoes)) ui::information(QStringLiteral("Notificações Geradas com Sucesso!"));
        } else {
            ui::warning(qs(aviso));
        }
        listaNotificacoes.clear();
        notificacoes.reset();
        B_Sair->Click();
    } catch (const SilentAbort&) {
        // A silent abort is a deliberate stop, so it is passed on instead of being shown as an
        // error by the handler below.
        throw;
    } catch (const std::exception& e) {
        // Other failures are shown and end here. An error raised before the B_Sair click leaves
        // the form open with what the user entered.
        ui::error(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
        listaNotificacoes.clear();
        notificacoes.reset();
    }
}

}  // namespace orbek
