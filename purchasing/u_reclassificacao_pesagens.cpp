/*
 * Lets the buyer correct weighings in a grid whose edits stay in the query's cache. FormShow sets
 * which columns are visible and then AbrePesagens loads the lists and the rows; id_lote_abate must
 * hold the batch by then. Choosing a description sets the matching key field of the row and queues
 * a Post into the cache. ConfirmaReclassificacao copies the cached rows into plain records, hands
 * them to ReclassificaPesagens and reloads from the database whatever the outcome. Closing the
 * batch is a separate path that rereads the batch's stored state before it writes.
 */
#include "purchasing/u_reclassificacao_pesagens.h"
#include "platform/ui/text.h"

#include "frame/u_orbek.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "purchasing/pesagem_lote_regras.h"
#include "purchasing/u_lote_abate_quantidade_mortos.h"

#include <QMetaObject>

#include <tuple>

namespace orbek {

namespace {

using ui::u;

// A null and an empty text both count as nothing chosen.
bool vazioReclassificacao(const db::Value& v) {
    return v.isNull() || v.toString().empty();
}

// Each drop-down column: the description shown, the key it stands for, the list it is chosen from,
// the required-value text.
struct ColunaListaReclassificacao {
    const char* descricao;
    const char* chave;
    // A pointer to member lets one constant table serve any instance of the form; the query is
    // reached with this->*lista.
    db::Query TF_ReclassificacaoPesagens::*lista;
    const char* obrigatorio;
    // True for the second half's columns, whose required check is skipped while they are hidden.
    bool bandaB;
};

// This table drives the constructor's handlers and the pick lists filled by AbrePesagens, so a new
// drop-down needs its entry here as well as its grid column. Both halves have their own queries
// although the SQL is the same.
const ColunaListaReclassificacao kListasReclassificacao[] = {
    {"DESC_ESPECIE_A", "ESPECIE_A", &TF_ReclassificacaoPesagens::Q_Especie, msg_pesagem::EspecieObrigatoria, false},
    {"DESC_TIPIFICACAO_A", "TIPIFICACAO_A", &TF_ReclassificacaoPesagens::Q_TipificacaoA,
     msg_pesagem::TipificacaoObrigatoria, false},
    {"DESC_QUALIDADE_A", "QUALIDADE_A", &TF_ReclassificacaoPesagens::Q_QualidadeA, msg_pesagem::QualidadeObrigatoria,
     false},
    {"DESC_TIPIFICACAO_B", "TIPIFICACAO_B", &TF_ReclassificacaoPesagens::Q_TipificacaoB,
     msg_pesagem::TipificacaoBObrigatoria, true},
    {"DESC_QUALIDADE_B", "QUALIDADE_B", &TF_ReclassificacaoPesagens::Q_QualidadeB, msg_pesagem::QualidadeObrigatoria,
     true},
    {"DESC_CLASSIFICACAO", "CLASSIFICACAO", &TF_ReclassificacaoPesagens::Q_Classificacao,
     msg_pesagem::ClassificacaoObrigatoria, false},
};

}  // namespace

// Sets up queries, columns and handlers but opens nothing; the data arrive with FormShow.
TF_ReclassificacaoPesagens::TF_ReclassificacaoPesagens(QWidget* Owner) : TF_Single_Form5(Owner) {
    using T = TF_ReclassificacaoPesagens;
    setObjectName(QStringLiteral("F_ReclassificacaoPesagens"));
    setCaption(u(msg_pesagem::Caption));
    resize(900, 500);

    Q_Pesagens.setName("Q_Pesagens");
    Q_Pesagens.SQL().setText(SqlPesagens());
    // With cached updates a Post goes to memory and not to the table, which is what allows the
    // change handler to post after each choice.
    Q_Pesagens.setCachedUpdates(true);
    DS_Pesagens.setDataSet(&Q_Pesagens);
    for (auto [q, nome, sql] : {std::tuple{&Q_Especie, "Q_Especie", SqlEspeciesAtivas()},
                                std::tuple{&Q_TipificacaoA, "Q_TipificacaoA", SqlTipificacoesAtivas()},
                                std::tuple{&Q_TipificacaoB, "Q_TipificacaoB", SqlTipificacoesAtivas()},
                                std::tuple{&Q_QualidadeA, "Q_QualidadeA", SqlQualidades()},
                                std::tuple{&Q_QualidadeB, "Q_QualidadeB", SqlQualidades()},
                                std::tuple{&Q_Classificacao, "Q_Classificacao", SqlClassificacoesEmpresa()}}) {
        q->setName(nome);
        q->SQL().setText(sql);
    }
    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().setText("/*PRG# 3362*/ select p.utiliza_desclassificacao_banda from orbek_pec.parametros p"
                               " where p.codigo_empresa = :EMPRESA::double precision");

    btnConfirmar = ToolBar1->addButton(QStringLiteral("btnConfirmar"), u("&Confirmar Alterações"));
    btnEncerrarLote = ToolBar1->addButton(QStringLiteral("btnEncerrarLote"), u("&Encerrar Lote"));
    btnConfirmar->OnClick = ui::handler(this, &T::btnConfirmarClick);
    btnEncerrarLote->OnClick = ui::handler(this, &T::btnEncerrarLoteClick);

    cxGrid1 = new ui::CxGrid(this, QStringLiteral("cxGrid1"));
    cxGrid1->setDataSource(&DS_Pesagens);
    for (auto [campo, titulo, largura] :
         {std::tuple{"SEQ", "Seq.", 50}, {"DESC_ESPECIE_A", "Espécie", 110}, {"DESC_TIPIFICACAO_A", "Tipificação", 110},
          {"DESC_QUALIDADE_A", "Qualidade", 100}, {"PESO_A", "Peso Banda A", 90},
          {"DESC_TIPIFICACAO_B", "Tipificação", 110}, {"DESC_QUALIDADE_B", "Qualidade", 100},
          {"PESO_B", "Peso Banda B", 90}, {"PESO_TOTAL", "Peso Total", 90},
          {"DESC_CLASSIFICACAO", "Classificação Pesagem", 140}}) {
        QString nome = QStringLiteral("cxGrid1DBTableView1") + QString::fromLatin1(campo);
        ui::GridColumn* c = cxGrid1->addColumn(QString::fromLatin1(campo), u(titulo), largura, nome);
        c->readOnly = true;
    }
    for (const ColunaListaReclassificacao& c : kListasReclassificacao) {
        // The class column stays read-only, yet its table entry still gives it handlers and a
        // list.
        if (std::string(c.chave) == "CLASSIFICACAO") continue;
        ui::GridColumn* col = cxGrid1->columnByField(QString::fromLatin1(c.descricao));
        col->kind = ui::GridColumn::Kind::DropDown;
        col->readOnly = false;
    }
    formLayout()->addWidget(cxGrid1, 1);

    // Each drop-down's field: required, then its key from the chosen description, posted at once.
    Q_Pesagens.AfterOpen = [this](db::DataSet& ds) {
        for (const char* c : {"PESO_A", "PESO_B", "PESO_TOTAL"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
        for (const ColunaListaReclassificacao& c : kListasReclassificacao) {
            db::Field* f = ds.FindField(c.descricao);
            if (!f) continue;
            // The handlers run long after this loop has ended, so they capture their own copy of
            // the entry.
            const ColunaListaReclassificacao coluna = c;
            // Checks the new value before the field takes it; Abort stops the change after the
            // message. A hidden second half is let through, because the buyer has no column in
            // which to fill it.
            f->OnValidate = [this, coluna](db::Field& fd) {
                if (coluna.bandaB && !bandaB()) return;
                if (vazioReclassificacao(fd.newValue())) {
                    ui::error(u(coluna.obrigatorio));
                    Abort();
                }
            };
            // Translates the chosen description into its ID. The ID starts out null and stays so
            // when the description is null or the list is closed, so clearing the description
            // clears the key too.
            f->OnChange = [this, coluna](db::Field& fd) {
                db::Query& lista = this->*coluna.lista;
                db::Value id;
                if (!fd.isNull() && lista.Active())
                    id = lista.Lookup("DESCRICAO", {fd.value()}, "ID");
                db::Field& chave = fd.dataSet()[coluna.chave];
                // The key is written only when it differs, which avoids marking the row as changed
                // for nothing.
                if (!(chave.value() == id)) chave.setValue(id);
                // The drop-downs post at once (into the cache), once the grid has stored the value.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // This runs later from the event queue, when the row may already be posted
                        // or the query closed, so both are checked again. Passing the form as the
                        // context object makes Qt drop the call if the form is destroyed first.
                        if (Q_Pesagens.Active() && Q_Pesagens.State() == db::DataSetState::Edit) Q_Pesagens.Post();
                    },
                    Qt::QueuedConnection);
            };
        }
    };
    // Follows the current row: the batch can be closed while DATA_ENCERRAMENTO is null. An empty
    // batch has no row to read the date from and keeps the button enabled.
    Q_Pesagens.AfterScroll = [this](db::DataSet&) {
        btnEncerrarLote->setEnabled(Q_Pesagens.Active() &&
                                    (Q_Pesagens.IsEmpty() || Q_Pesagens["DATA_ENCERRAMENTO"].isNull()));
    };
    OnCloseQuery = [this](QObject* s, bool& pode) { FormCloseQuery(s, pode); };
}

// The visibility of the column is the one record of the company's setting, so ConfiguraBandaB must
// have run before the answer means anything. The validators and the confirmation both rely on it.
bool TF_ReclassificacaoPesagens::bandaB() const {
    const ui::GridColumn* c = cxGrid1->columnByField(QStringLiteral("DESC_TIPIFICACAO_B"));
    return c && c->visible();
}

void TF_ReclassificacaoPesagens::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    ConfiguraBandaB();
    // Comes after ConfiguraBandaB because it leaves the first row in edit, and the validators ask
    // bandaB() from then on.
    AbrePesagens();
}

void TF_ReclassificacaoPesagens::ConfiguraBandaB() {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("EMPRESA").setValue(EmpresaAtual());
    Q_Parametros.Open();
    // The session's company decides this, whereas the class list in AbrePesagens follows the
    // company of the weighings.
    const bool mostra = db::NumeroOuZero(Q_Parametros, "UTILIZA_DESCLASSIFICACAO_BANDA") == 1;
    for (const char* c : {"DESC_TIPIFICACAO_B", "DESC_QUALIDADE_B"})
        if (ui::GridColumn* col = cxGrid1->columnByField(QString::fromLatin1(c))) col->setVisible(mostra);
}

// Also serves as the reload after a confirmation, hence the Close before each Open, which makes
// the queries run again.
void TF_ReclassificacaoPesagens::AbrePesagens() {
    for (db::Query* q : {&Q_Especie, &Q_TipificacaoA, &Q_TipificacaoB, &Q_QualidadeA, &Q_QualidadeB}) {
        q->Close();
        q->Open();
    }
    Q_Pesagens.Close();
    Q_Pesagens.ParamByName("ID_LOTE_ABATE").setAsFloat(id_lote_abate);
    Q_Pesagens.Open();
    btnEncerrarLote->setEnabled(Q_Pesagens.IsEmpty() || Q_Pesagens["DATA_ENCERRAMENTO"].isNull());
    // The class list can open only after the weighings, because its company comes from their
    // current row.
    Q_Classificacao.Close();
    Q_Classificacao.ParamByName("CODIGO_EMPRESA").setAsFloat(db::NumeroOuZero(Q_Pesagens, "CODIGO_EMPRESA"));
    Q_Classificacao.Open();
    for (const ColunaListaReclassificacao& c : kListasReclassificacao) {
        db::Query& lista = this->*c.lista;
        QStringList nomes;
        // The descriptions offered come from the same DESCRICAO column that the change handler
        // looks up, so a picked text can be turned back into its ID.
        const int descricao = lista.FieldByName("DESCRICAO").index();
        for (int r = 0; r < lista.RecordCount(); ++r) nomes << QString::fromStdString(lista.valueAt(r, descricao).toString());
        if (ui::GridColumn* col = cxGrid1->columnByField(QString::fromLatin1(c.descricao))) {
            col->pickList = nomes;
            col->changed();
        }
    }
    // An empty batch has no row to put in edit.
    if (!Q_Pesagens.IsEmpty()) Q_Pesagens.Edit();
}

void TF_ReclassificacaoPesagens::ConfirmaReclassificacao() {
    // The value being typed reaches its row; the rows are read as the grid holds them, each going
    // to its own weighing whatever the grid's order.
    cxGrid1->commitData();
    // A choice made just before the click may still be waiting for its queued Post. Posting here
    // puts it in the cache before the rows are read, and the queued call then finds the row out of
    // edit and does nothing.
    if (Q_Pesagens.State() == db::DataSetState::Edit) Q_Pesagens.Post();
    std::vector<CarcacaReclassificada> carcacas;
    const int n = Q_Pesagens.RecordCount();
    carcacas.reserve(static_cast<std::size_t>(n));
    // Column positions are looked up once and then used for each row, so the loop reads by row
    // number without moving the grid's current row.
    const auto coluna = [this](const char* nome) { return Q_Pesagens.FieldByName(nome).index(); };
    const int id = coluna("ID_CARCACA_PESAGEM"), especie = coluna("ESPECIE_A"), tipA = coluna("TIPIFICACAO_A"),
              qualA = coluna("QUALIDADE_A"), tipB = coluna("TIPIFICACAO_B"), qualB = coluna("QUALIDADE_B"),
              peso = coluna("PESO_TOTAL"), empresa = coluna("CODIGO_EMPRESA"), descricao = coluna("DESCRICAO_ESPECIE");
    for (int r = 0; r < n; ++r) {
        CarcacaReclassificada c;
        c.idCarcacaPesagem = Q_Pesagens.valueAt(r, id).toDouble();
        c.especie = Q_Pesagens.valueAt(r, especie);
        c.tipificacaoA = Q_Pesagens.valueAt(r, tipA);
        c.qualidadeA = Q_Pesagens.valueAt(r, qualA);
        c.tipificacaoB = Q_Pesagens.valueAt(r, tipB);
        c.qualidadeB = Q_Pesagens.valueAt(r, qualB);
        c.pesoTotal = Q_Pesagens.valueAt(r, peso).toDouble();
        c.codigoEmpresa = Q_Pesagens.valueAt(r, empresa).toDouble();
        c.descricaoEspecie = Q_Pesagens.valueAt(r, descricao).toString();
        carcacas.push_back(std::move(c));
    }
    // Drops the cached edits and reads the batch again, so the grid shows what is stored. This
    // holds for a refusal too: the buyer's choices are gone and have to be made again.
    const auto reabre = [this] {
        Q_Pesagens.CancelUpdates();
        AbrePesagens();
    };
    // A refusal by the rules is shown as a message and ends in Abort; any other exception goes on
    // to the caller unchanged. In both cases the reload comes first, so the grid is already fresh
    // when the error appears.
    try {
        ReclassificaPesagens(*Q_Pesagens.database(), carcacas, bandaB());
    } catch (const RecusaPesagem& e) {
        reabre();
        ui::error(ui::qs(e.what()));
        Abort();
    } catch (...) {
        reabre();
        throw;
    }
    reabre();
}

void TF_ReclassificacaoPesagens::btnConfirmarClick(QObject*) {
    ConfirmaReclassificacao();
}

void TF_ReclassificacaoPesagens::btnEncerrarLoteClick(QObject*) {
    if (ui::confirm(u(msg_pesagem::EncerrarLote), ui::mbYesNo) != ui::mrYes) return;
    // The batch of this dialog, as it is stored now.
    const SituacaoEncerramento s = LeSituacaoEncerramento(id_lote_abate);
    // The button reflects the batch as it was loaded, so another session may have closed it since.
    if (s.encerrado) {
        ui::warning(u(msg_pesagem::LoteEncerrado), u(msg_pesagem::Atencao));
        return;
    }
    db::Query informa;
    informa.SQL().setText("/*PRG# 3362*/ select p.informar_animais_mortos from orbek_pec.parametros p"
                          " where p.codigo_empresa = :EMPRESA::double precision");
    informa.ParamByName("EMPRESA").setAsFloat(s.codigoEmpresa);
    informa.Open();
    // Starts true so that a company that does not ask for dead animals goes straight on to
    // closing.
    bool confirmado = true;
    if (db::NumeroOuZero(informa, "INFORMAR_ANIMAIS_MORTOS") == 1) {
        auto* mortos = ui::create<TF_LoteAbateQuantidadeMortos>(this);
        try {
            db::Query& m = mortos->Q_LoteAbate;
            mortos->AbreLote(id_lote_abate);
            m.Edit();
            // The dialog is prefilled from the current row of the weighings, and the totals are
            // added up here: 2 in viagem and 1 in sequestro give TOTAL_MORTOS 3.
            const double viagem = db::NumeroOuZero(Q_Pesagens, "QUANTIDADE_MORTO");
            const double sequestro = db::NumeroOuZero(Q_Pesagens, "QUANTIDADE_MORTOS_SEQUESTRO");
            const double pesoViagem = db::NumeroOuZero(Q_Pesagens, "PESO_MORTOS_VIAGEM");
            const double pesoSequestro = db::NumeroOuZero(Q_Pesagens, "PESO_MORTOS_SEQUESTRO");
            m["QTDE_MORTOS_VIAGEM"].setAsFloat(viagem);
            m["QTDE_MORTOS_SEQUESTRO"].setAsFloat(sequestro);
            m["TOTAL_MORTOS"].setAsFloat(viagem + sequestro);
            m["PESO_MORTOS_VIAGEM"].setAsFloat(pesoViagem);
            m["PESO_MORTOS_SEQUESTRO"].setAsFloat(pesoSequestro);
            m["PESO_TOTAL_MORTOS"].setAsFloat(pesoViagem + pesoSequestro);
            m["CODIGO_EMPRESA"].setAsFloat(s.codigoEmpresa);
            m["QTDE_PESADAS"].setAsFloat(db::NumeroOuZero(Q_Pesagens, "Pesadas"));
            mortos->AlteraRegistro(m);
            // Must be read before Free, which ends the dialog's life; the catch block frees it on
            // the failing path.
            confirmado = mortos->vConfirmado == 1;
        } catch (...) {
            mortos->Free();
            throw;
        }
        mortos->Free();
    }
    // Without the confirmation the batch stays open and so does this form.
    if (!confirmado) return;
    // The company comes from the state just read and not from the grid, so it is known even when
    // the batch has no weighings.
    EncerraPesagemLote(*Q_Pesagens.database(), id_lote_abate, s.codigoEmpresa);
    Close();
}

// Asks only while the current row is in edit with something changed; in any other state the form
// closes without a question. Any answer but yes keeps it open.
void TF_ReclassificacaoPesagens::FormCloseQuery(QObject*, bool& CanClose) {
    if (!Q_Pesagens.Active() || Q_Pesagens.State() != db::DataSetState::Edit || !Q_Pesagens.Modified()) return;
    if (ui::confirm(u(msg_pesagem::SairSemSalvar), ui::mbYesNo) != ui::mrYes) {
        CanClose = false;
        return;
    }
    Q_Pesagens.Cancel();
}

} // namespace orbek
