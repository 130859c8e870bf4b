/*
 * Holds three data-bound dialogs for a receivable: one edits a collection instruction, one shows
 * its observation, and one records a follow-up comment with an optional next date. Each dialog
 * builds its controls in the constructor and gets its fields through Liga, so Liga has to run
 * before the controls can show a row. FormShow then sets what is enabled from the state of the
 * data. In the instruction dialog, typing a code and picking one from the search both end in
 * DBEdit1Exit, which validates the code and sets up the complement field. The instruction and
 * follow-up dialogs save through GravaRegistroEmPonto, which keeps a failed row from spoiling a
 * transaction already in progress.
 */
#include "receivables/u_titulo_receber_novo_detalhe_instrucao.h"

#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/instrucao_titulo_regras.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include <QGridLayout>
#include <QPalette>

namespace orbek {

ui::FormRef<TF_Titulo_Receber_Novo_Detalhe_Instrucao> F_Titulo_Receber_Novo_Detalhe_Instrucao;
ui::FormRef<TF_Titulo_Receber_Novo_Observacao_Instrucao> F_Titulo_Receber_Novo_Observacao_Instrucao;
ui::FormRef<TF_Acompanhamento_Titulo_Receber> F_Acompanhamento_Titulo_Receber;

namespace {
using ui::u;

// Accepts null and returns false for it. Callers test this before assigning field values, so a row
// that is only being browsed is left alone.
bool editando(const db::DataSet* ds) {
    return ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
}
} // namespace

// Saves the form's current row inside a savepoint when its database already has a transaction
// open. A failure then undoes this row only, and earlier work in the transaction survives. Without
// a table, a database or an open transaction, it just runs Base, the form's inherited save.
void GravaRegistroEmPonto(DetailGridBase& Form, const std::function<void()>& Base) {
    db::Query* t = Form.MainTable;
    db::Database* banco = t ? t->database() : nullptr;
    if (!banco || !banco->InTransaction()) {
        Base();
        return;
    }
    // Runs before the savepoint exists, so an exception raised here leaves directly with nothing
    // to roll back.
    Form.ExecutaOnExit();
    banco->execute("SAVEPOINT registro_titulo_receber");
    try {
        // Order matters: the row is posted, its pending changes are applied to the database, and
        // then the form's OnCommit runs. All three happen before the release, so an exception from
        // OnCommit undoes the row as well.
        t->Post();
        t->ApplyUpdates();
        if (Form.OnCommit) Form.OnCommit(false);
        banco->execute("RELEASE SAVEPOINT registro_titulo_receber");
    } catch (...) {
        try {
            // ROLLBACK TO undoes the work but keeps the savepoint defined, hence the RELEASE that
            // follows. Errors from this cleanup are swallowed so that the final throw still
            // reports the original failure.
            banco->execute("ROLLBACK TO SAVEPOINT registro_titulo_receber");
            banco->execute("RELEASE SAVEPOINT registro_titulo_receber");
        } catch (...) {
        }
        try {
            // Post may already have ended editing, so this tries to reopen the row and let the
            // user correct it. A failure here must not hide the original exception either.
            t->Edit();
        } catch (...) {
        }
        throw;
    }
    // Reached only after the savepoint was released; on failure the rethrow skips it, so the
    // pending changes are not marked as done.
    t->CommitUpdates();
}

// ---------------------------------------------------------------------------------------------

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    setCaption(u("Detalhes Instrução"));
    auto* g = new QGridLayout();
    RedivaDBDateTimeEdit1 = new ui::DBDateEdit(this, QStringLiteral("RedivaDBDateTimeEdit1"));
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"));
    b_instrucao = new ui::SpeedButton(this, QStringLiteral("b_instrucao"), QStringLiteral("..."));
    DBText3 = new ui::DBText(this, QStringLiteral("DBText3"));
    DBEdit2 = new ui::DBEdit(this, QStringLiteral("DBEdit2"));
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"));
    g->addWidget(new ui::Label(this, QStringLiteral("Label1"), u("Data")), 0, 0);
    g->addWidget(RedivaDBDateTimeEdit1, 0, 1);
    g->addWidget(new ui::Label(this, QStringLiteral("Label2"), u("Instrução")), 1, 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(b_instrucao, 1, 2);
    g->addWidget(DBText3, 1, 3);
    g->addWidget(new ui::Label(this, QStringLiteral("Label3"), u("Complemento")), 2, 0);
    g->addWidget(DBEdit2, 2, 1);
    g->addWidget(new ui::Label(this, QStringLiteral("Label4"), u("Observação")), 3, 0);
    g->addWidget(DBMemo1, 3, 1, 1, 3);
    formLayout()->addLayout(g);
    b_instrucao->OnClick = ui::handler(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick);
    DBEdit1->OnExit = ui::handler(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit);
    // F3 acts as a shortcut for the search button. Checking isEnabled keeps it from opening the
    // search when FormShow has locked the instruction, and zeroing Key marks the keystroke as
    // handled.
    DBEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3 && b_instrucao->isEnabled()) {
            Key = 0;
            b_instrucao->Click();
        }
    };
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Liga(db::DataSource& Fonte) {
    const std::pair<ui::DataAware*, const char*> ligacoes[] = {{RedivaDBDateTimeEdit1, "DATA"},
                                                                {DBEdit1, "CODIGO_INSTRUCAO_COBRANCA"},
                                                                {DBText3, "DESCRICAO"},
                                                                {DBEdit2, "COMPLEMENTO"},
                                                                {DBMemo1, "OBSERVACAO"}};
    for (const auto& [c, campo] : ligacoes) {
        c->setDataSource(&Fonte);
        c->setDataField(u(campo));
    }
    DBEdit2->setMaxLength(30);
}

// The instruction, complement and date can be changed only while the row is being inserted. The
// observation memo is not in that list, so its enabled state is not touched here. The state of the
// parent form's table then narrows the date further.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(QObject* Sender) {
    FirstTabField = RedivaDBDateTimeEdit1;
    TF_DetailGrid2::FormShow(Sender);
    const bool inserindo = MainTable && MainTable->State() == db::DataSetState::Insert;
    for (QWidget* w : std::initializer_list<QWidget*>{RedivaDBDateTimeEdit1, DBEdit1, DBEdit2, DBText3, b_instrucao})
        w->setEnabled(inserindo);
    if (F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->MainTable) {
        const db::DataSetState s = F_Titulo_Receber_Novo_Detalhe->MainTable->State();
        // While the parent record is itself being inserted, the date is taken from the server and
        // locked. If the parent is in edit, the date is locked but its value is kept. In any other
        // parent state, the date stays editable for a new row.
        if (s == db::DataSetState::Insert) {
            if (editando(MainTable)) (*MainTable)["DATA"].setAsDateTime(DataHoraServidor().date());
            RedivaDBDateTimeEdit1->setEnabled(false);
        } else if (s == db::DataSetState::Edit) {
            RedivaDBDateTimeEdit1->setEnabled(false);
        }
    }
    if (DBEdit1->isEnabled()) DBEdit1->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick(QObject* Sender) {
    if (DBEdit1->isEnabled()) DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() { MainTable->Append(); }

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Grava() {
    // The qualified base call inside the lambda matters: a plain Grava() would come back to this
    // override and recurse.
    GravaRegistroEmPonto(*this, [this] { TF_DetailGrid2::Grava(); });
}

// Lets the user pick an instruction by description, listing only those visible for receivables and
// permitted to the user. The search form is created once and then reused, so its query and options
// are set again on each click.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick(QObject*) {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText("select c.descricao as \"Descrição\", c.codigo_instrucao_cobranca as \"Código\""
                          "  from orbek_fin.instrucao_cobranca c"
                          " where c.visivel_titulo_receber = 1"
                          "   and pkg_instrucao_cobranca.permissao_usuario(c.codigo_instrucao_cobranca) = 1"
                          "   and upper(c.descricao) like :WordSearch");
    // Selects the second column, the code, as the result; the description comes first in the list.
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = p.Open();
    if (v.isNullOrEmpty() || !MainTable) return;
    // A picked code can arrive while the row is only being browsed, so editing is opened before
    // the field is written.
    if (!editando(MainTable)) MainTable->Edit();
    (*MainTable)["CODIGO_INSTRUCAO_COBRANCA"].setValue(v);
    // Assigning the field from code does not pass through leaving the edit, so the same validation
    // is called by hand.
    DBEdit1Exit(DBEdit1);
}

// Configures the complement edit for the chosen instruction. With Complemento true, type "D" gives
// a date mask, type "V" stores "." and makes the edit read-only, and other types allow free text.
// With Complemento false, "." is stored and the edit is disabled and greyed.
void PreparaEditComplemento(ui::DBEdit* Edit, db::DataSet& Linha, const std::string& TipoComplemento, bool Complemento) {
    // Clears any mask left by a previously chosen instruction; otherwise switching from type "D"
    // to a free-text one would keep the date format.
    Edit->setEditMask(QString());
    const auto ponto = [&Linha] {
        if (editando(&Linha)) Linha["COMPLEMENTO"].setAsString(".");
    };
    if (Complemento) {
        Edit->setEnabled(true);
        Edit->setReadOnly(false);
        Edit->setColor(Edit->palette().color(QPalette::Base));
        if (TipoComplemento == "D") Edit->setEditMask(QStringLiteral("99/99/0000"));
        if (TipoComplemento == "V") {
            ponto();
            Edit->setReadOnly(true);
        }
    } else {
        ponto();
        Edit->setEnabled(false);
        Edit->setColor(Edit->palette().color(QPalette::Button));
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::PreparaComplemento(const std::string& TipoComplemento, bool Complemento) {
    if (MainTable) PreparaEditComplemento(DBEdit2, *MainTable, TipoComplemento, Complemento);
}

// Validates the typed code and fills in what depends on it. An empty code just clears the
// complement. Both refusals come before the complement and description are written, and they rely
// on Abort not returning, since the code below reads the fetched row.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(QObject*) {
    if (!MainTable || !editando(MainTable)) return;
    db::DataSet& q = *MainTable;
    if (q["CODIGO_INSTRUCAO_COBRANCA"].isNull()) {
        q["COMPLEMENTO"].clear();
        return;
    }
    db::Query c;
    c.SQL().Add("select descricao, tipo_complemento, complemento,");
    c.SQL().Add("       pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) as permissao");
    c.SQL().Add("  from orbek_fin.instrucao_cobranca");
    c.SQL().Add(" where codigo_instrucao_cobranca = :codigo::double precision and visivel_titulo_receber = 1");
    c.ParamByName("codigo").setValue(q["CODIGO_INSTRUCAO_COBRANCA"].value());
    c.Open();
    if (c.IsEmpty()) {
        ui::error(u("A instrução de cobrança informada não é válida."));
        DBEdit1->setFocus();
        Abort();
    }
    if (c["PERMISSAO"].asFloat() == 0) {
        ui::information(QString::fromStdString(MensagemPermissaoInstrucao(UsuarioBanco(), c["DESCRICAO"].asString())));
        Abort();
    }
    PreparaComplemento(c["TIPO_COMPLEMENTO"].asString(), c["COMPLEMENTO"].asFloat() == 1);
    // Copies the description into the row so that DBText3, which is bound to DESCRICAO, shows the
    // name of the new code.
    q["DESCRICAO"].setValue(c["DESCRICAO"].value());
}

// ---------------------------------------------------------------------------------------------

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* Owner) : TFilter(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"));
    setCaption(u("Observação Instrução"));
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"));
    formLayout()->addWidget(DBMemo1, 1);
    B_OK->setText(u("&Sair"));
    B_Cancela->setVisible(false);
    B_OK->OnClick = [this](QObject*) { setModalResult(ui::mrOk); };
    OnShow = ui::handler(this, &TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow);
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::Liga(db::DataSource& Fonte) {
    DBMemo1->setDataSource(&Fonte);
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow(QObject*) {
    // Measured on each show, because the text depends on the bound row: 500 characters give no
    // scroll bar, 501 give a permanent one.
    DBMemo1->setVerticalScrollBarPolicy(DBMemo1->toPlainText().size() > 500 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// ---------------------------------------------------------------------------------------------

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    setCaption(u("Acompanhamento de Cobrança"));
    formLayout()->addWidget(new ui::Label(this, QStringLiteral("Label1"), u("Comentários")));
    DBRichEdit1 = new ui::DBMemo(this, QStringLiteral("DBRichEdit1"));
    formLayout()->addWidget(DBRichEdit1, 1);
    cbProxAcompanhamento = new ui::CheckBox(this, QStringLiteral("cbProxAcompanhamento"), u("Próximo Acompanhamento em"));
    DBEDATA_PROX_OCORRENCIA = new ui::DBDateEdit(this, QStringLiteral("DBEDATA_PROX_OCORRENCIA"));
    formLayout()->addWidget(cbProxAcompanhamento);
    formLayout()->addWidget(DBEDATA_PROX_OCORRENCIA);
    cbProxAcompanhamento->OnClick = ui::handler(this, &TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick);
}

void TF_Acompanhamento_Titulo_Receber::Liga(db::DataSource& Fonte) {
    DBRichEdit1->setDataSource(&Fonte);
    DBRichEdit1->setDataField(QStringLiteral("COMENTARIO"));
    DBEDATA_PROX_OCORRENCIA->setDataSource(&Fonte);
    DBEDATA_PROX_OCORRENCIA->setDataField(QStringLiteral("DATA_PROX_OCORRENCIA"));
}

// Reads the enabled state to choose the colour, so it must be called after setEnabled.
void TF_Acompanhamento_Titulo_Receber::pintaData() {
    const bool ativo = DBEDATA_PROX_OCORRENCIA->isEnabled();
    DBEDATA_PROX_OCORRENCIA->setColor(ativo ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
}

void TF_Acompanhamento_Titulo_Receber::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The checkbox is not bound to a field; its state is derived from whether the row has a next
    // date. With no table it starts unchecked and the date is disabled.
    const bool data = MainTable && !(*MainTable)["DATA_PROX_OCORRENCIA"].isNull();
    cbProxAcompanhamento->setChecked(data);
    DBEDATA_PROX_OCORRENCIA->setEnabled(data);
    pintaData();
}

void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick(QObject*) {
    DBEDATA_PROX_OCORRENCIA->setEnabled(cbProxAcompanhamento->Checked());
    pintaData();
}

void TF_Acompanhamento_Titulo_Receber::Grava() {
    GravaRegistroEmPonto(*this, [this] { TF_DetailGrid5::Grava(); });
}

} // namespace orbek
