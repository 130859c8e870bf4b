// The title detail's tabs "Instruções", "Comentários" and "Observações": their data sets, the
// numbering and checks before posting, the button states, the locks instructions put on the
// title, the permissions to delete and change, and the observation rows saved with the title.
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include "forms/c_entry_grid2.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/instrucao_titulo_regras.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe_instrucao.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

namespace orbek {
namespace {

using ui::u;

// Shown by both the before-post and the before-delete handlers of Q_Instrucao when the row carries
// an ID_BOLETIM_OCORRENCIA_DEV, so such a row can be neither changed nor deleted from this tab.
const char* const kMsgBoletim =
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira) para "
    "efetuar a manutenção da instrução.";

bool emEdicaoOuInsercao(const db::DataSet& ds) {
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}

// Applies a data set's cached changes at once: inside an open transaction (the wizard's) without
// committing, else in a transaction of its own.
void aplicaJa(db::Query& q) {
    // The query must already be tied to a database, because the pointer is dereferenced without a
    // test.
    db::Database& base = *q.database();
    // With a transaction already open, the changes are sent and the cache is cleared, but nothing
    // is committed: a later rollback by the owner undoes the rows in the database. An error here
    // goes straight to the caller with the cache as it was.
    if (base.InTransaction()) {
        q.ApplyUpdates();
        q.CommitUpdates();
        return;
    }
    base.StartTransaction();
    try {
        q.ApplyUpdates();
        base.Commit();
    } catch (...) {
        // The open transaction is tested again because a failure may come from Commit itself, when
        // there may be nothing left to roll back. The cached changes are then dropped, so that a
        // refused change is not sent again by the next apply, and the error goes on to the caller.
        if (base.InTransaction()) base.Rollback();
        q.CancelUpdates();
        throw;
    }
    // The cache is cleared only after the commit succeeded; until then it is the only record of
    // what still has to be written.
    q.CommitUpdates();
}

// The follow-up dialog of the open title (created at the detail's show, else here).
TF_Acompanhamento_Titulo_Receber& dialogoAcompanhamento(TF_Titulo_Receber_Novo_Detalhe& Detalhe) {
    // The form is created and linked to the comments' data source only once and then reused
    // through the global reference.
    if (!F_Acompanhamento_Titulo_Receber) {
        F_Acompanhamento_Titulo_Receber = ui::create<TF_Acompanhamento_Titulo_Receber>(&Detalhe);
        F_Acompanhamento_Titulo_Receber->Liga(Detalhe.Ds_Comentario);
    }
    // The hook is replaced by an empty one on each call, so saving a comment does not refresh the
    // title as the instruction dialog's hook does.
    F_Acompanhamento_Titulo_Receber->OnCommit = [](bool) {};
    return *F_Acompanhamento_Titulo_Receber;
}

} // namespace

// Called once to build the three tabs: it fills the SQL of each query, attaches the update
// statements and row events, then creates the grids and buttons. It opens no query; the Abre...
// methods do that once the title's key is known. The SQL lines are added to the lists, so a second
// call would append every statement again.
void TF_Titulo_Receber_Novo_Detalhe::criaInstrucoes() {
    using T = TF_Titulo_Receber_Novo_Detalhe;
    // Instructions.
    Q_Instrucao.setName("Q_Instrucao");
    Q_Instrucao.SQL().Add("/*PRG #4050*/");
    Q_Instrucao.SQL().Add("select it.data, it.data_criacao, it.codigo_instrucao_cobranca, it.usuario, it.complemento,");
    Q_Instrucao.SQL().Add("       it.sequencial_instrucao_receber, it.sequencial_titulo_receber, it.situacao_aprovacao,");
    Q_Instrucao.SQL().Add("       it.id_boletim_ocorrencia_dev, it.observacao, it.usuario_criacao as username,");
    Q_Instrucao.SQL().Add("       ic.descricao, ic.necessita_aprovacao, ic.campo_modificacao,");
    // Shipment and return come through left joins, so an instruction not yet sent or answered
    // still appears, with these columns null. HabilitaBotoesInstrucao reads exactly those nulls to
    // decide whether deletion is possible.
    Q_Instrucao.SQL().Add("       r.numero_remessa, r.data_remessa, rt.sequencial_retorno, rt.data_retorno,");
    Q_Instrucao.SQL().Add("       substr(it.observacao, 1, 250)::varchar as observacao_mostrar,");
    Q_Instrucao.SQL().Add("       v.usuario as usuario_visto, to_char(v.data, 'DD/MM/YYYY HH24:MI:SS') as data_visto,");
    Q_Instrucao.SQL().Add("       a.usuario as usuario_aprovacao, to_char(a.data, 'DD/MM/YYYY HH24:MI:SS') as data_aprovacao");
    Q_Instrucao.SQL().Add("  from orbek_fin.instrucao_titulo it");
    Q_Instrucao.SQL().Add("  left join orbek_fin.instrucao_cobranca ic on ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca");
    Q_Instrucao.SQL().Add("  left join orbek_fin.remessa r on r.sequencial_remessa = it.sequencial_remessa");
    Q_Instrucao.SQL().Add("  left join orbek_fin.retorno rt on rt.sequencial_retorno = it.sequencial_retorno");
    // Each lateral subquery yields at most one row, the newest of its type, so an instruction with
    // three 'V' rows still appears once in the grid. The "on true" left join keeps instructions
    // that have no such row.
    Q_Instrucao.SQL().Add("  left join lateral (select x.usuario, x.data from orbek_fin.titulo_pagar_aprovacao x");
    Q_Instrucao.SQL().Add("                      where x.sequencial_instrucao_receber = it.sequencial_instrucao_receber and x.tipo = 'V'");
    Q_Instrucao.SQL().Add("                      order by x.data desc limit 1) v on true");
    Q_Instrucao.SQL().Add("  left join lateral (select x.usuario, x.data from orbek_fin.titulo_pagar_aprovacao x");
    Q_Instrucao.SQL().Add("                      where x.sequencial_instrucao_receber = it.sequencial_instrucao_receber and x.tipo = 'A'");
    Q_Instrucao.SQL().Add("                      order by x.data desc limit 1) a on true");
    Q_Instrucao.SQL().Add(" where it.sequencial_titulo_receber = :sequencial::double precision");
    Q_Instrucao.SQL().Add(" order by it.data_criacao, it.sequencial_instrucao_receber");
    // With cached updates, a post changes only the row in memory; the statements below run when
    // ApplyUpdates is called.
    Q_Instrucao.setCachedUpdates(true);
    // Only the instruction's own columns are written. DESCRICAO, USERNAME, the shipment, return
    // and approval columns come from joins or aliases and have no place in the insert.
    Upd_Instrucao.InsertSQL().Add("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,");
    Upd_Instrucao.InsertSQL().Add("  sequencial_titulo_receber, data, usuario, complemento, observacao, data_criacao)");
    Upd_Instrucao.InsertSQL().Add("values (:SEQUENCIAL_INSTRUCAO_RECEBER::double precision, :CODIGO_INSTRUCAO_COBRANCA::double precision,");
    Upd_Instrucao.InsertSQL().Add("  :SEQUENCIAL_TITULO_RECEBER::double precision, :DATA::timestamp, :USUARIO::double precision,");
    Upd_Instrucao.InsertSQL().Add("  :COMPLEMENTO::varchar, :OBSERVACAO::varchar, :DATA_CRIACAO::timestamp)");
    // An update writes the observation alone; code, complement and dates reach the table only
    // through the insert.
    Upd_Instrucao.ModifySQL().Add("update orbek_fin.instrucao_titulo set observacao = :OBSERVACAO::varchar");
    // The OLD_ prefix binds the value the key had when the row was read, so the statement finds
    // the stored row whatever was edited since.
    Upd_Instrucao.ModifySQL().Add(" where sequencial_instrucao_receber = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER::double precision");
    Upd_Instrucao.DeleteSQL().Add("delete from orbek_fin.instrucao_titulo");
    Upd_Instrucao.DeleteSQL().Add(" where sequencial_instrucao_receber = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER::double precision");
    Q_Instrucao.setUpdateObject(&Upd_Instrucao);
    DSQ_Instrucao_Titulo.setDataSet(&Q_Instrucao);
    // The format is set after opening because the field objects have to exist first; FindField
    // allows for a missing column. In this format NN stands for minutes, since MM is the month.
    Q_Instrucao.AfterOpen = [](db::DataSet& ds) {
        if (db::Field* f = ds.FindField("DATA")) f->setDisplayFormat("DD/MM/YYYY HH:NN");
    };
    // Whether a row may be changed or deleted depends on that row, so the buttons are worked out
    // again at each move in the grid.
    Q_Instrucao.AfterScroll = [this](db::DataSet&) { HabilitaBotoesInstrucao(); };
    Q_Instrucao.OnNewRecord = [this](db::DataSet& ds) {
        // One reading of the server's clock feeds both DATA and DATA_CRIACAO, so they start equal.
        // DATA_CRIACAO also orders the grid and decides which instruction may be deleted first,
        // which is why the workstation's clock is not used.
        const db::DateTime agora = DataHoraServidor();
        ds["SEQUENCIAL_INSTRUCAO_RECEBER"].setAsFloat(ProximaSequencia("orbek_fin.sq_instrucao_titulo"));
        ds["SEQUENCIAL_TITULO_RECEBER"].setValue(titulos()["CHAVE"].value());
        ds["USUARIO"].setAsFloat(CodigoUsuarioBanco());
        // USERNAME is filled only for display: the insert does not send it, and the select reads
        // it back from usuario_criacao when the query is opened again.
        ds["USERNAME"].setAsString(UsuarioBanco());
        ds["DATA"].setAsDateTime(agora);
        ds["DATA_CRIACAO"].setAsDateTime(agora);
    };
    // The checks run from the missing code to the missing complement, and the first one that fails
    // shows its message and aborts the post. They depend on Abort leaving the handler: without
    // that, an unknown code would go on to read PERMISSAO from an empty result.
    Q_Instrucao.BeforePost = [](db::DataSet& ds) {
        // The dialog may not exist yet, so each use of the pointer is guarded. Focus is moved only
        // to an edit that is visible and enabled.
        TF_Titulo_Receber_Novo_Detalhe_Instrucao* dlg = F_Titulo_Receber_Novo_Detalhe_Instrucao;
        if (ds["CODIGO_INSTRUCAO_COBRANCA"].isNull()) {
            ui::error(u("É necessário informar uma instrução de cobrança! Por Favor verifique! ."));
            if (dlg && dlg->DBEdit1->isVisible() && dlg->DBEdit1->isEnabled()) dlg->DBEdit1->setFocus();
            Abort();
        }
        db::Query c;
        // One query brings all that the next three checks need: whether the code exists, whether
        // the current user may use it (0 refuses) and what kind of field the instruction modifies.
        c.SQL().Add("select campo_modificacao, descricao,");
        c.SQL().Add("       pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) as permissao");
        c.SQL().Add("  from orbek_fin.instrucao_cobranca where codigo_instrucao_cobranca = :codigo::double precision");
        c.ParamByName("codigo").setValue(ds["CODIGO_INSTRUCAO_COBRANCA"].value());
        c.Open();
        if (c.IsEmpty()) {
            ui::error(u("A instrução de cobrança informada não é válida."));
            Abort();
        }
        if (c["PERMISSAO"].asFloat() == 0) {
            ui::information(QString::fromStdString(MensagemPermissaoInstrucao(UsuarioBanco(), c["DESCRICAO"].asString())));
            Abort();
        }
        if (c["CAMPO_MODIFICACAO"].asString() == "I") {
            ui::messageDlg(u("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do "
                             "programa específico para inclusão de instruções -> \"Cadastro de Instruções\""),
                           ui::MsgType::Warning, ui::mbOK, ui::mrNone, u(".:: Atenção ::."));
            Abort();
        }
        // The grid shows OBSERVACAO_MOSTRAR, which the select computes from the stored text.
        // Copying the edited observation keeps the grid in step without opening the query again.
        ds["OBSERVACAO_MOSTRAR"].setValue(ds["OBSERVACAO"].value());
        if (!ds["ID_BOLETIM_OCORRENCIA_DEV"].isNull()) {
            ui::error(u(kMsgBoletim));
            Abort();
        }
        // The complement is required only while the dialog's edit is enabled. PreparaComplemento
        // disables it for instructions without a complement, so its state tells this check whether
        // the instruction needs one. Enabling that edit elsewhere would make the complement
        // mandatory.
        if (dlg && dlg->DBEdit2->isVisible() && dlg->DBEdit2->isEnabled() && ds["COMPLEMENTO"].isNull()) {
            ui::error(u("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."));
            Abort();
        }
    };
    Q_Instrucao.AfterPost = [this](db::DataSet&) { MostraPaineisMoeda(); };
    Q_Instrucao.BeforeDelete = [](db::DataSet& ds) {
        db::Query c;
        // Reads whether this instruction updates the title and the newest creation date among the
        // title's stored instructions that do. Instructions that do not update the title play no
        // part in that date.
        c.SQL().Add("select ic.atualiza_titulo,");
        c.SQL().Add("       (select max(i.data_criacao) from orbek_fin.instrucao_titulo i");
        c.SQL().Add("          join orbek_fin.instrucao_cobranca x on x.codigo_instrucao_cobranca = i.codigo_instrucao_cobranca");
        c.SQL().Add("         where i.sequencial_titulo_receber = :titulo::double precision and x.atualiza_titulo = 1) as ultima");
        c.SQL().Add("  from orbek_fin.instrucao_cobranca ic where ic.codigo_instrucao_cobranca = :codigo::double precision");
        c.ParamByName("titulo").setValue(ds["SEQUENCIAL_TITULO_RECEBER"].value());
        c.ParamByName("codigo").setValue(ds["CODIGO_INSTRUCAO_COBRANCA"].value());
        c.Open();
        // Updating instructions must be removed newest first. With two of them created at 10:00
        // and 11:00, ULTIMA is 11:00: deleting the first is refused, because 10:00 differs from
        // it, while the second may go, and after that the first. An instruction whose
        // ATUALIZA_TITULO is not 1 skips this rule.
        if (!c.IsEmpty() && c["ATUALIZA_TITULO"].asFloat() == 1 &&
            !(c["ULTIMA"].value() == ds["DATA_CRIACAO"].value())) {
            ui::error(u("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
                        "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser "
                        "excluída."));
            Abort();
        }
        if (!ds["ID_BOLETIM_OCORRENCIA_DEV"].isNull()) {
            ui::error(u(kMsgBoletim));
            Abort();
        }
    };

    // Comments: the grid shows the first 200 characters; the row keeps the whole text, so a change
    // through the follow-up dialog never cuts it.
    Q_Comentario.setName("Q_Comentario");
    Q_Comentario.SQL().Add("/*PRG #4050*/");
    Q_Comentario.SQL().Add("select c.data_ocorrencia, c.data_prox_ocorrencia, c.comentario,");
    Q_Comentario.SQL().Add("       substr(c.comentario, 1, 200)::varchar as comentario_mostrar, c.usuario,");
    Q_Comentario.SQL().Add("       c.id_comentario_titulo_receber, c.sequencial_titulo_receber, c.id_ocorrencia_titulo_receber,");
    Q_Comentario.SQL().Add("       c.sequencial_cheque_pre");
    Q_Comentario.SQL().Add("  from orbek_fin.comentario_titulo_receber c");
    Q_Comentario.SQL().Add(" where c.sequencial_titulo_receber = :sequencial::double precision");
    Q_Comentario.SQL().Add(" order by c.data_ocorrencia desc");
    Q_Comentario.setCachedUpdates(true);
    const char* colunasComentario =
        "data_ocorrencia = :DATA_OCORRENCIA::timestamp, data_prox_ocorrencia = :DATA_PROX_OCORRENCIA::timestamp,"
        " comentario = :COMENTARIO::text, usuario = :USUARIO::varchar,"
        " sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER::double precision,"
        " id_ocorrencia_titulo_receber = :ID_OCORRENCIA_TITULO_RECEBER::double precision,"
        " sequencial_cheque_pre = :SEQUENCIAL_CHEQUE_PRE::double precision";
    Upd_Comentario.InsertSQL().Add("insert into orbek_fin.comentario_titulo_receber (id_comentario_titulo_receber, data_ocorrencia,");
    Upd_Comentario.InsertSQL().Add("  data_prox_ocorrencia, comentario, usuario, sequencial_titulo_receber, id_ocorrencia_titulo_receber,");
    Upd_Comentario.InsertSQL().Add("  sequencial_cheque_pre)");
    Upd_Comentario.InsertSQL().Add("values (:ID_COMENTARIO_TITULO_RECEBER::double precision, :DATA_OCORRENCIA::timestamp,");
    Upd_Comentario.InsertSQL().Add("  :DATA_PROX_OCORRENCIA::timestamp, :COMENTARIO::text, :USUARIO::varchar,");
    Upd_Comentario.InsertSQL().Add("  :SEQUENCIAL_TITULO_RECEBER::double precision, :ID_OCORRENCIA_TITULO_RECEBER::double precision,");
    Upd_Comentario.InsertSQL().Add("  :SEQUENCIAL_CHEQUE_PRE::double precision)");
    // A changed comment writes back every column except its key and COMENTARIO_MOSTRAR, which is
    // computed by the select.
    Upd_Comentario.ModifySQL().Add(std::string("update orbek_fin.comentario_titulo_receber set ") + colunasComentario);
    Upd_Comentario.ModifySQL().Add(" where id_comentario_titulo_receber = :OLD_ID_COMENTARIO_TITULO_RECEBER::double precision");
    Upd_Comentario.DeleteSQL().Add("delete from orbek_fin.comentario_titulo_receber");
    Upd_Comentario.DeleteSQL().Add(" where id_comentario_titulo_receber = :OLD_ID_COMENTARIO_TITULO_RECEBER::double precision");
    Q_Comentario.setUpdateObject(&Upd_Comentario);
    Ds_Comentario.setDataSet(&Q_Comentario);
    Q_Comentario.OnNewRecord = [this](db::DataSet& ds) {
        ds["ID_COMENTARIO_TITULO_RECEBER"].setAsFloat(ProximaSequencia("ORBEK_FIN.SQ_COMENTARIO_TITULO_RECEBER"));
        ds["DATA_OCORRENCIA"].setAsDateTime(db::DateTime::now());
        // The login name stored here marks who owns the comment; the change and delete buttons
        // compare it with the current user, ignoring case.
        ds["USUARIO"].setAsString(UsuarioBanco());
        ds["SEQUENCIAL_TITULO_RECEBER"].setValue(titulos()["CHAVE"].value());
    };
    QParametroVenda.setName("QParametroVenda");
    // Yields the company's two deletion switches together with u.usuario, which is not null only
    // when the current user is listed in parametros_usuario_cobranca for that company. The left
    // join keeps the switches readable for a user who is not listed.
    QParametroVenda.SQL().Add("select p.bo_permite_usuario_excluir, p.bo_permite_outros_excluir, u.usuario");
    QParametroVenda.SQL().Add("  from orbek_ven.parametros p");
    QParametroVenda.SQL().Add("  left join orbek_ven.parametros_usuario_cobranca u on u.codigo_empresa = p.codigo_empresa");
    QParametroVenda.SQL().Add("                                                  and upper(u.usuario) = upper(:usuario::varchar)");
    QParametroVenda.SQL().Add(" where p.codigo_empresa = :codigo_empresa::double precision");

    // Observations.
    Q_Observacao.setName("Q_Observacao");
    Q_Observacao.SQL().Add("/*PRG #4050*/");
    Q_Observacao.SQL().Add("select o.id_titulo_receber_observacao, o.sequencial_titulo_receber,");
    // The four generic columns are renamed here, and the insert and update map them back: DIA to
    // observacao1, N_NOTA to observacao2, SERIE to observacao3 and VALOR to observacao4. A change
    // to one alias has to be made in all three statements and in the grid columns.
    Q_Observacao.SQL().Add("       o.observacao1 as dia, o.observacao2 as n_nota, o.observacao3 as serie, o.observacao4 as valor");
    Q_Observacao.SQL().Add("  from orbek_fin.titulo_receber_observacao o");
    Q_Observacao.SQL().Add(" where o.sequencial_titulo_receber = :sequencial::double precision");
    Q_Observacao.SQL().Add(" order by o.id_titulo_receber_observacao");
    Q_Observacao.setCachedUpdates(true);
    Upd_Observacao.InsertSQL().Add("insert into orbek_fin.titulo_receber_observacao (id_titulo_receber_observacao,");
    Upd_Observacao.InsertSQL().Add("  sequencial_titulo_receber, observacao1, observacao2, observacao3, observacao4)");
    Upd_Observacao.InsertSQL().Add("values (:ID_TITULO_RECEBER_OBSERVACAO::double precision, :SEQUENCIAL_TITULO_RECEBER::double precision,");
    Upd_Observacao.InsertSQL().Add("  :DIA::varchar, :N_NOTA::varchar, :SERIE::varchar, :VALOR::varchar)");
    Upd_Observacao.ModifySQL().Add("update orbek_fin.titulo_receber_observacao set observacao1 = :DIA::varchar,");
    Upd_Observacao.ModifySQL().Add("  observacao2 = :N_NOTA::varchar, observacao3 = :SERIE::varchar, observacao4 = :VALOR::varchar");
    Upd_Observacao.ModifySQL().Add(" where id_titulo_receber_observacao = :OLD_ID_TITULO_RECEBER_OBSERVACAO::double precision");
    Upd_Observacao.DeleteSQL().Add("delete from orbek_fin.titulo_receber_observacao");
    Upd_Observacao.DeleteSQL().Add(" where id_titulo_receber_observacao = :OLD_ID_TITULO_RECEBER_OBSERVACAO::double precision");
    Q_Observacao.setUpdateObject(&Upd_Observacao);
    DS_Observacao.setDataSet(&Q_Observacao);
    Q_Observacao.AfterOpen = [](db::DataSet& ds) {
        if (db::Field* f = ds.FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
    };
    Q_Observacao.OnNewRecord = [this](db::DataSet& ds) {
        ds["ID_TITULO_RECEBER_OBSERVACAO"].setAsFloat(ProximaSequencia("orbek_fin.sq_titulo_receber_observacao"));
        ds["SEQUENCIAL_TITULO_RECEBER"].setValue(titulos()["CHAVE"].value());
    };
    // A row without day or value is dropped again once posted.
    Q_Observacao.AfterPost = [](db::DataSet& ds) {
        // A row with day "05" and no value is removed as soon as it is posted. The same holds for
        // a saved row whose day or value is cleared: it turns into a deletion that reaches the
        // table at the next apply.
        if (ds["DIA"].asString().empty() || ds["VALOR"].asString().empty()) ds.Delete();
    };

    // Tabs.
    const auto barra = [](QWidget* aba, const char* prefixo, ui::SpeedButton** a, ui::SpeedButton** m, ui::SpeedButton** e) {
        // Builds the button bar of one tab and hands the three buttons back through the pointers.
        // The prefix becomes part of the object names: "Instrucao" gives Panel_Instrucao,
        // B_AdicionaInstrucao, B_ModificaInstrucao and B_ExcluiInstrucao.
        auto* p = new ui::Panel(aba, QStringLiteral("Panel_") + u(prefixo));
        auto* h = new QHBoxLayout(p);
        *a = new ui::SpeedButton(p, QStringLiteral("B_Adiciona") + u(prefixo), u("Adiciona"));
        *m = new ui::SpeedButton(p, QStringLiteral("B_Modifica") + u(prefixo), u("Modifica"));
        *e = new ui::SpeedButton(p, QStringLiteral("B_Exclui") + u(prefixo), u("Exclui"));
        h->addWidget(*a);
        h->addWidget(*m);
        h->addWidget(*e);
        h->addStretch(1);
        return p;
    };
    QWidget* instrucoes = Aba("Instruções");
    auto* li = new QVBoxLayout(instrucoes);
    li->addWidget(barra(instrucoes, "Instrucao", &B_AdicionaInstrucao, &B_ModificaInstrucao, &B_ExcluiInstrucao));
    DBGrid2 = new ui::DBGrid(instrucoes, QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(&DSQ_Instrucao_Titulo);
    // Instructions and comments are changed only through their dialogs, so their grids are
    // read-only. The observations grid further down stays editable, because its rows are typed
    // directly in it.
    DBGrid2->setReadOnly(true);
    const std::pair<const char*, const char*> colunasInstrucao[] = {
        {"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave"}, {"DATA", "Data"}, {"USERNAME", "Usuário"},
        {"CODIGO_INSTRUCAO_COBRANCA", "Instrução"}, {"DESCRICAO", "Descrição"}, {"COMPLEMENTO", "Complemento"},
        {"OBSERVACAO_MOSTRAR", "Observação"}, {"NUMERO_REMESSA", "Remessa"}, {"SEQUENCIAL_RETORNO", "Retorno"},
        {"DATA_REMESSA", "Data Remessa"}, {"DATA_RETORNO", "Data Retorno"}, {"USUARIO_VISTO", "Usuário Visto"},
        {"DATA_VISTO", "Data Visto"}, {"USUARIO_APROVACAO", "Usuário Aprovação"}, {"DATA_APROVACAO", "Data Aprovação"},
        {"DATA_CRIACAO", "Data Criação"}};
    for (const auto& [campo, titulo] : colunasInstrucao) DBGrid2->addColumn(u(campo), u(titulo), 90);
    DBGrid2->OnTitleClick = [this](ui::GridColumn* c) { OrdenaGridColuna(DBGrid2, c); };
    DBGrid2->OnDblClick = ui::handler(this, &T::DBGrid2DblClick);
    auto* menu = new ui::PopupMenu(DBGrid2, QStringLiteral("PopupMenu_Instrucao"));
    Adiciona2 = menu->addItem(QStringLiteral("Adiciona2"), u("Adiciona"), QKeySequence(Qt::Key_Insert));
    Exclui2 = menu->addItem(QStringLiteral("Exclui2"), u("Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The menu items and their shortcuts go through the buttons and test their state first, so
    // Insert or Ctrl+Delete cannot do what the disabled button would refuse.
    Adiciona2->OnClick = [this](QObject*) {
        if (B_AdicionaInstrucao->isEnabled()) B_AdicionaInstrucao->Click();
    };
    Exclui2->OnClick = [this](QObject*) {
        if (B_ExcluiInstrucao->isEnabled()) B_ExcluiInstrucao->Click();
    };
    DBGrid2->setPopupMenu(menu);
    li->addWidget(DBGrid2, 1);

    QWidget* comentarios = Aba("Comentários");
    auto* lc = new QVBoxLayout(comentarios);
    lc->addWidget(barra(comentarios, "Comentario", &B_AdicionaComentario, &B_ModificaComentario, &B_ExcluiComentario));
    DBGrid4 = new ui::DBGrid(comentarios, QStringLiteral("DBGrid4"));
    DBGrid4->setDataSource(&Ds_Comentario);
    DBGrid4->setReadOnly(true);
    DBGrid4->addColumn(QStringLiteral("DATA_OCORRENCIA"), u("Data"), 110);
    DBGrid4->addColumn(QStringLiteral("COMENTARIO_MOSTRAR"), u("Comentário"), 300);
    DBGrid4->addColumn(QStringLiteral("DATA_PROX_OCORRENCIA"), u("Próx. Acompanhamento"), 110);
    DBGrid4->addColumn(QStringLiteral("USUARIO"), u("Usuário"), 90);
    // A double click takes the same path as the change button, so the test on the comment's owner
    // applies to it too.
    DBGrid4->OnDblClick = ui::handler(this, &T::B_ModificaComentarioClick);
    lc->addWidget(DBGrid4, 1);

    QWidget* observacoes = Aba("Observações");
    auto* lo = new QVBoxLayout(observacoes);
    lo->addWidget(barra(observacoes, "Observacao", &B_AdicionaObservacao, &B_ModificaObservacao, &B_ExcluiObservacao));
    DBGrid3 = new ui::DBGrid(observacoes, QStringLiteral("DBGrid3"));
    DBGrid3->setDataSource(&DS_Observacao);
    DBGrid3->addColumn(QStringLiteral("DIA"), u("Dia"), 60);
    DBGrid3->addColumn(QStringLiteral("N_NOTA"), u("Nota Nº"), 90);
    DBGrid3->addColumn(QStringLiteral("SERIE"), u("Série"), 60);
    DBGrid3->addColumn(QStringLiteral("VALOR"), u("Valor"), 90);
    DBGrid3->OnTitleClick = [this](ui::GridColumn* c) { OrdenaGridColuna(DBGrid3, c); };
    lo->addWidget(DBGrid3, 1);

    // The handlers are attached at the end because the button pointers get their values only when
    // the three bars have been built.
    B_AdicionaInstrucao->OnClick = ui::handler(this, &T::B_AdicionaInstrucaoClick);
    B_ModificaInstrucao->OnClick = ui::handler(this, &T::B_ModificaInstrucaoClick);
    B_ExcluiInstrucao->OnClick = ui::handler(this, &T::B_ExcluiInstrucaoClick);
    B_AdicionaComentario->OnClick = ui::handler(this, &T::B_AdicionaComentarioClick);
    B_ModificaComentario->OnClick = ui::handler(this, &T::B_ModificaComentarioClick);
    B_ExcluiComentario->OnClick = ui::handler(this, &T::B_ExcluiComentarioClick);
    B_AdicionaObservacao->OnClick = ui::handler(this, &T::B_AdicionaObservacaoClick);
    B_ModificaObservacao->OnClick = ui::handler(this, &T::B_ModificaObservacaoClick);
    B_ExcluiObservacao->OnClick = ui::handler(this, &T::B_ExcluiObservacaoClick);
}

// Counts the title's stored instructions whose catalogue entry modifies the field given by the
// letter. It asks the database, not Q_Instrucao, so rows still in the cache are not counted. Only
// the parameter is put in upper case: "t" finds 'T'. The count returns one row even without
// matches, so QTDE can be read without an empty test.
bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucao(const std::string& Letra) {
    db::Query q;
    q.SQL().Add("/*PRG# 4050*/");
    q.SQL().Add("select count(*) as qtde from orbek_fin.instrucao_titulo it");
    q.SQL().Add("  join orbek_fin.instrucao_cobranca ic on ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca");
    q.SQL().Add(" where it.sequencial_titulo_receber = :sequencial::double precision");
    q.SQL().Add("   and ic.campo_modificacao = upper(:letra::varchar)");
    q.ParamByName("sequencial").setValue(titulos()["CHAVE"].value());
    q.ParamByName("letra").setAsString(Letra);
    q.Open();
    return q["QTDE"].asFloat() > 0;
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaBloqueiosInstrucao() {
    // An instruction of kind "T" locks the discount value and its date, and one of kind "L" locks
    // the local company and its search button. Both outcomes are set each time, so calling this
    // again after a deletion releases the fields once the last such instruction is gone.
    const bool desconto = !PossuiInstrucao("T");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_Desconto, DBDateEdit_Desconto}) {
        w->setEnabled(desconto);
        // Only widgets that are edits take a colour; the cast gives null for others and they are
        // just enabled or disabled.
        if (auto* e = dynamic_cast<ui::CustomEdit*>(w))
            e->setColor(desconto ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    }
    const bool local = !PossuiInstrucao("L");
    DBEdit_EmpresaLocal->setEnabled(local);
    b_empresa_local->setEnabled(local);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaBotoesInstrucao() {
    const bool linhas = Q_Instrucao.Active() && !Q_Instrucao.IsEmpty();
    // An instruction can be deleted only while it belongs to no shipment and no return. With
    // NUMERO_REMESSA 12 and no return, for example, the button and the menu item are both
    // disabled.
    const bool exclui = linhas && Q_Instrucao["SEQUENCIAL_RETORNO"].isNull() && Q_Instrucao["NUMERO_REMESSA"].isNull();
    B_ExcluiInstrucao->setEnabled(exclui);
    Exclui2->setEnabled(exclui);
    bool modifica = linhas;
    // Approval matters only when the setting is not zero. Then an instruction that needs approval
    // (1) and has situation "A" can no longer be changed, while one that needs it but has another
    // situation still can. With the setting at 0, every existing row can be changed.
    if (linhas && LeConfiguracao("APROVACAO_PAGAMENTO").toDouble() != 0)
        modifica = !(Q_Instrucao["NECESSITA_APROVACAO"].asFloat() == 1 && Q_Instrucao["SITUACAO_APROVACAO"].asString() == "A");
    B_ModificaInstrucao->setEnabled(modifica);
}

void TF_Titulo_Receber_Novo_Detalhe::AbreInstrucoes() {
    // The query is closed first so that the new title key takes effect when it opens again.
    // Reopening also replaces the loaded rows, so cached changes have to be applied before this is
    // called.
    Q_Instrucao.Close();
    Q_Instrucao.ParamByName("sequencial").setValue(titulos()["CHAVE"].value());
    Q_Instrucao.Open();
    // Called directly as well, so that the buttons are right for a title without instructions and
    // do not depend on a scroll event.
    HabilitaBotoesInstrucao();
}

void TF_Titulo_Receber_Novo_Detalhe::AbreComentarios() {
    Q_Comentario.Close();
    Q_Comentario.ParamByName("sequencial").setValue(titulos()["CHAVE"].value());
    Q_Comentario.Open();
}

void TF_Titulo_Receber_Novo_Detalhe::AbreObservacoes() {
    Q_Observacao.Close();
    Q_Observacao.ParamByName("sequencial").setValue(titulos()["CHAVE"].value());
    Q_Observacao.Open();
}

void TF_Titulo_Receber_Novo_Detalhe::GravaObservacoes() {
    // If the observations were never opened, nothing can be pending and the title's save goes on
    // without them.
    if (!Q_Observacao.Active()) return;
    // A row still being typed in the grid is posted first, otherwise ApplyUpdates would not
    // include it. The post also runs the rule that drops rows without day or value.
    if (emEdicaoOuInsercao(Q_Observacao)) Q_Observacao.Post();
    // No transaction is started or committed here, so the rows stand or fall with whatever
    // transaction the caller has open.
    Q_Observacao.ApplyUpdates();
    Q_Observacao.CommitUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::preparaDialogoInstrucao() {
    if (!F_Titulo_Receber_Novo_Detalhe_Instrucao) {
        F_Titulo_Receber_Novo_Detalhe_Instrucao = ui::create<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(this);
        F_Titulo_Receber_Novo_Detalhe_Instrucao->Liga(DSQ_Instrucao_Titulo);
    }
    // The hook is set on each call, even when the dialog already exists, so that a saved or
    // deleted instruction refreshes the title of this detail.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool) { AtualizaTituloReceber(); };
}

void TF_Titulo_Receber_Novo_Detalhe::B_AdicionaInstrucaoClick(QObject*) {
    db::Query& t = titulos();
    if (emEdicaoOuInsercao(t)) {
        // Outside the wizard, a new or changed title is saved before the dialog opens, so that the
        // instruction refers to a title already stored with its current values. An unchanged title
        // in edit is not saved. Saving may end the edit state, so it is resumed on the next line.
        if (!ModoAssistente() && (t.Modified() || t.State() == db::DataSetState::Insert || t.UpdatesPending())) Grava();
        if (!emEdicaoOuInsercao(t)) t.Edit();
    }
    preparaDialogoInstrucao();
    F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(Q_Instrucao);
    // The value is read after the dialog has closed, when the commit hook has already run. An
    // updated value of exactly 0 after adding an instruction is recorded as a full abatement; the
    // flag is only set here, never cleared.
    if (titulos().FindField("VALOR_ATUALIZADO") && titulos()["VALOR_ATUALIZADO"].asFloat() == 0)
        gerou_abatimento_integral = true;
    // The new instruction may be of a kind that locks fields of the title, so the locks are worked
    // out again before editing goes on.
    AplicaBloqueiosInstrucao();
    HabilitaBotoesInstrucao();
    // The title is left in edit whatever its state was on entry, since refreshing it may have
    // ended the edit.
    if (!emEdicaoOuInsercao(titulos())) titulos().Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::B_ModificaInstrucaoClick(QObject*) {
    if (Q_Instrucao.IsEmpty()) return;
    db::Query& t = titulos();
    if (emEdicaoOuInsercao(t)) {
        // Here the title is saved whenever it is in edit or insert, without the test for changes
        // used when adding.
        Grava();
        if (!emEdicaoOuInsercao(t)) t.Edit();
    }
    preparaDialogoInstrucao();
    F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(Q_Instrucao);
    if (!emEdicaoOuInsercao(titulos())) titulos().Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::B_ExcluiInstrucaoClick(QObject*) {
    if (Q_Instrucao.IsEmpty()) return;
    const db::Value pode = BuscaCampo("orbek_rh.funcionario", "permite_excluir_instrucoes", "username", "", db::Value(UsuarioBanco()));
    // Only an explicit 0 in the employee's record refuses the deletion. A user without a record,
    // or with the field empty, passes on to the permission check of the instruction itself.
    if (!pode.isNullOrEmpty() && pode.toDouble() == 0) {
        ui::information(u("Usuário não possui permissão para excluir a Instrução !"));
        Abort();
    }
    db::Query c;
    c.SQL().Add("select pkg_instrucao_cobranca.permissao_usuario(:codigo::double precision) as permissao from dual");
    c.ParamByName("codigo").setValue(Q_Instrucao["CODIGO_INSTRUCAO_COBRANCA"].value());
    c.Open();
    if (c["PERMISSAO"].asFloat() == 0) {
        ui::information(QString::fromStdString(MensagemPermissaoExclusao(UsuarioBanco())));
        Abort();
    }
    preparaDialogoInstrucao();
    // The deletion still goes through the before-delete handler, which enforces the order of
    // creation and refuses rows tied to a bulletin.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->ExcluiRegistro(Q_Instrucao);
    // Deleting the last instruction of a kind can release fields it had locked, so locks and
    // buttons are both worked out again.
    AplicaBloqueiosInstrucao();
    HabilitaBotoesInstrucao();
    if (!emEdicaoOuInsercao(titulos())) titulos().Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblClick(QObject*) {
    // Without an observation there is nothing to show, so the viewer is not opened.
    if (Q_Instrucao.IsEmpty() || Q_Instrucao["OBSERVACAO"].isNull()) return;
    auto* dlg = ui::create<TF_Titulo_Receber_Novo_Observacao_Instrucao>(this);
    F_Titulo_Receber_Novo_Observacao_Instrucao = dlg;
    dlg->Liga(DSQ_Instrucao_Titulo);
    dlg->DBMemo1->setReadOnly(true);
    dlg->ShowModal();
    // Unlike the other two dialogs, this viewer is created for each use and released as soon as it
    // closes. The global reference is set again at the next opening.
    dlg->Release();
}

void TF_Titulo_Receber_Novo_Detalhe::B_AdicionaComentarioClick(QObject*) {
    // The comments may not have been loaded yet, and the new row needs an open data set to be
    // inserted into.
    if (!Q_Comentario.Active()) AbreComentarios();
    dialogoAcompanhamento(*this).NovoRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::B_ModificaComentarioClick(QObject*) {
    if (!Q_Comentario.Active() || Q_Comentario.IsEmpty()) return;
    // Only the user who wrote the comment may change it. The comparison ignores case, so "USER1"
    // and "user1" count as the same user.
    if (QString::fromStdString(Q_Comentario["USUARIO"].asString()).compare(QString::fromStdString(UsuarioBanco()),
                                                                            Qt::CaseInsensitive) != 0) {
        ui::information(u("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"),
                        u("Mensagem do Sistema"));
        return;
    }
    dialogoAcompanhamento(*this).AlteraRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::B_ExcluiComentarioClick(QObject*) {
    if (!Q_Comentario.Active() || Q_Comentario.IsEmpty()) return;
    // The parameters are read again at each attempt, for the title's company and the current user,
    // so a changed setting takes effect without reopening the form.
    QParametroVenda.Close();
    QParametroVenda.ParamByName("usuario").setAsString(UsuarioBanco());
    QParametroVenda.ParamByName("codigo_empresa").setValue(titulos()["CODIGO_EMPRESA"].value());
    QParametroVenda.Open();
    const bool proprio = QString::fromStdString(Q_Comentario["USUARIO"].asString())
                             .compare(QString::fromStdString(UsuarioBanco()), Qt::CaseInsensitive) == 0;
    // There are two ways to be allowed: the first switch lets users delete their own comments, the
    // second lets the listed users delete anyone's. With the switches at 1 and 0, the author may
    // delete and a listed colleague may not; with 0 and 1, even the author has to be listed. A
    // company without parameters allows nobody.
    const bool pode = !QParametroVenda.IsEmpty() &&
                      ((QParametroVenda["BO_PERMITE_USUARIO_EXCLUIR"].asFloat() == 1 && proprio) ||
                       (QParametroVenda["BO_PERMITE_OUTROS_EXCLUIR"].asFloat() == 1 && !QParametroVenda["USUARIO"].isNull()));
    if (!pode) {
        ui::information(u("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" "
                          "nos Parâmetros de Vendas!"),
                        u("Mensagem do Sistema"));
        return;
    }
    dialogoAcompanhamento(*this).ExcluiRegistro(Q_Comentario, true, ui::mrYes);
}

void TF_Titulo_Receber_Novo_Detalhe::B_AdicionaObservacaoClick(QObject*) {
    db::Query& t = titulos();
    // An observation carries the title's key, so a title still being inserted is saved first. In
    // the wizard it is not saved here, and a title already in edit is left as it is.
    if (t.State() == db::DataSetState::Insert && !ModoAssistente()) {
        Grava();
        if (!emEdicaoOuInsercao(t)) t.Edit();
    }
    if (!Q_Observacao.Active()) AbreObservacoes();
    // The insert numbers the row and ties it to the title through the new-record handler. The row
    // then stays in the cache until GravaObservacoes sends it with the title.
    Q_Observacao.Insert();
    DBGrid3->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::B_ModificaObservacaoClick(QObject*) {
    if (!Q_Observacao.Active() || Q_Observacao.IsEmpty()) return;
    // The change is typed in the grid and, like an added row, is written only when the title is
    // saved.
    Q_Observacao.Edit();
    DBGrid3->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::B_ExcluiObservacaoClick(QObject*) {
    if (!Q_Observacao.Active() || Q_Observacao.IsEmpty()) return;
    Q_Observacao.Delete();
    // A deletion is applied at once, unlike additions and changes. The apply covers the whole
    // cache, so other observations already posted in the grid are written with it, and if it fails
    // in its own transaction those pending changes are dropped too.
    aplicaJa(Q_Observacao);
}

} // namespace orbek
