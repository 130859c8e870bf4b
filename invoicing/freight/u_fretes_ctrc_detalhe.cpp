/*
 * Builds and runs the freight bill's record screen and the small screen for one transported note.
 * The bill screen has no bill dataset of its own: its controls edit the current row of the list's
 * Q_Fretes, and saving goes through the list's Grava. Leaving a field runs a handler that looks up
 * names, addresses, prices or tax data and writes them to labels or the row; opening an existing
 * bill runs several of the same handlers, which then compare against remembered values to leave
 * stored data alone. Notes live in Q_FreteCTRCNota, shared by both screens and reopened by
 * AbreNotas after each change.
 */
#include "invoicing/freight/u_fretes_ctrc_detalhe.h"

#include "forms/controles_ficha.h"
#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "invoicing/freight/frete_ctrc_detalhe_regras.h"
#include "invoicing/freight/frete_ctrc_regras.h"
#include "invoicing/freight/u_fretes_ctrc_lista.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

using ui::u;

namespace {

// The object name is plain ASCII and serves to identify the control, while the title is the
// caption the user reads.
ui::GroupBox* grupo(QWidget* Pai, const char* Nome, const char* Titulo) {
    return new ui::GroupBox(Pai, QString::fromLatin1(Nome), u(Titulo));
}

ui::Label* rotulo(QWidget* Pai, const char* Nome) { return new ui::Label(Pai, QString::fromLatin1(Nome), {}); }

// Builds a radio group bound to one column. Each pair is the caption and the value stored for it,
// so the two lists must stay in step: {"NFe", "55"} puts "NFe" and "55" at the same index, and
// choosing the first option stores "55".
ui::DBRadioGroup* radio(QWidget* Pai, const char* Nome, const char* Titulo, const char* Campo, db::DataSource* Ds,
                        std::initializer_list<std::pair<const char*, const char*>> Itens) {
    auto* r = new ui::DBRadioGroup(Pai, QString::fromLatin1(Nome), u(Titulo));
    QStringList itens, valores;
    for (const auto& [t, v] : Itens) {
        itens << u(t);
        valores << QString::fromLatin1(v);
    }
    r->setItems(itens);
    r->setValues(valores);
    // One column per option lays the group out on a single row; a caller with many options sets
    // the columns again afterwards.
    r->setColumns(static_cast<int>(itens.size()));
    r->setDataSource(Ds);
    r->setDataField(QString::fromLatin1(Campo));
    return r;
}

// The entities the database user's entity setup allows, for the party look-ups.
const char* kSqlEntidades =
    "select distinct e.id_entidade as \"ENTIDADE\", e.nome as \"Razão Social\", e.nome as \"Fantasia\","
    " e.cpf_cnpj as \"CPF / CNPJ\" from orbek_ven.entidade e"
    " join orbek_ven.relacionamento_entidade r on r.id_entidade = e.id_entidade"
    " where r.id_tipo_entidade in (select i.id_tipo_entidade from orbek_ven.setup_entidade s"
    "  join orbek_ven.item_setup_entidade i on i.id_setup_entidade = s.id_setup_entidade"
    "  where upper(s.usuario) = upper(session_user))"
    " order by 2";
// The code has to stay the first column: the city look-ups in pesquisas_ take result column 1.
const char* kSqlCidades = "select codigo_cidade as \"Código\", nome as \"Cidade\", uf as \"UF\" from orbek_fin.cidade order by nome";

} // namespace

// ---- Transported note ----

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(QWidget* Owner, TF_Fretes_CTRC_Detalhe& Detalhe)
    : TF_DetailGrid2(Owner), detalhe_(Detalhe) {
    // The note screen edits the row the bill screen's grid shows: both sit on DS_FreteCTRCNota, so
    // nothing has to be copied between the two windows.
    setObjectName(QStringLiteral("F_Frete_CTRC_Nota"));
    setCaption(u("Frete CTRC - Notas Fiscais Transportadas"));
    setClientSize(560, 360);
    db::DataSource* ds = &Detalhe.DS_FreteCTRCNota;
    RadioGroup_Modelo = radio(this, "RadioGroup_Modelo", "  Espécie  ", "MODELO_NF", ds, {{"NFe", "55"}, {"NF Modelo 1A", "1A"}});
    formLayout()->addWidget(RadioGroup_Modelo);
    Panel_NFe = new ui::Panel(this, QStringLiteral("Panel_NFe"));
    formLayout()->addWidget(Panel_NFe);
    auto* vn = new QVBoxLayout(Panel_NFe);
    CheckBox_Propria = new ui::DBCheckBox(Panel_NFe, QStringLiteral("CheckBox_Propria"), u("Nota Fiscal Própria"));
    // The column is numeric, and MostraPaineis and the description in the notes query compare it
    // with 1, so the box must store 1 and 0 instead of true and false.
    CheckBox_Propria->ValueChecked = db::Value(1.0);
    CheckBox_Propria->ValueUnchecked = db::Value(0.0);
    CheckBox_Propria->setDataSource(ds);
    CheckBox_Propria->setDataField(QStringLiteral("NOTA_FISCAL_PROPRIA"));
    vn->addWidget(CheckBox_Propria);
    Panel_Propria = new ui::Panel(Panel_NFe, QStringLiteral("Panel_Propria"));
    auto* hp = new QHBoxLayout(Panel_Propria);
    // Bound to NUMERO_DOCUMENTO, the same column as DBEdit_Documento on the 1A panel.
    // MostraPaineis shows just one of those panels at a time, so the user sees one editor for the
    // number.
    DBEdit_NotaSaida = neEdit(Panel_Propria, "DBEdit_NotaSaida", "NUMERO_DOCUMENTO", 100, ds);
    b_nota_saida = neLupa(Panel_Propria, "b_nota_saida");
    Label_Chave = new ui::Label(Panel_Propria, QStringLiteral("Label_Chave"), {});
    hp->addWidget(new ui::Label(Panel_Propria, {}, u("Nota Saída")));
    hp->addWidget(DBEdit_NotaSaida);
    hp->addWidget(b_nota_saida);
    hp->addWidget(Label_Chave, 1);
    vn->addWidget(Panel_Propria);
    Panel_Terceiros = new ui::Panel(Panel_NFe, QStringLiteral("Panel_Terceiros"));
    auto* ht = new QHBoxLayout(Panel_Terceiros);
    // The key typed here goes to CHAVE_ACESSO_NFE, which is stored with the note. It is a
    // different column from CHAVE_ACESSO, the looked-up key shown in Label_Chave.
    DBEdit_ChaveAcesso = neEdit(Panel_Terceiros, "DBEdit_ChaveAcesso", "CHAVE_ACESSO_NFE", 340, ds);
    ht->addWidget(new ui::Label(Panel_Terceiros, {}, u("Chave Acesso NFe")));
    ht->addWidget(DBEdit_ChaveAcesso, 1);
    vn->addWidget(Panel_Terceiros);
    Panel_1A = new ui::Panel(this, QStringLiteral("Panel_1A"));
    formLayout()->addWidget(Panel_1A);
    auto* g = new QGridLayout(Panel_1A);
    // The row counter handed to neLinha; the calls below build the grid from top to bottom in the
    // order they are written.
    int l = 0;
    auto* data = new ui::DBDateEdit(Panel_1A, QStringLiteral("DBDateEdit_Emissao"));
    data->setDataSource(ds);
    data->setDataField(QStringLiteral("DATA_EMISSAO"));
    neLinha(g, l, Panel_1A, "Data Emissão / CFOP",
            {data, neEdit(Panel_1A, "DBEdit_CFOP", "CODIGO_NATUREZA_OPERACAO", 70, ds)});
    neLinha(g, l, Panel_1A, "Série / Documento",
            {neEdit(Panel_1A, "DBEdit_Serie", "SERIE", 50, ds), neEdit(Panel_1A, "DBEdit_Documento", "NUMERO_DOCUMENTO", 100, ds)});
    neLinha(g, l, Panel_1A, "BC Cálculo ICMS / ICMS",
            {neValor(Panel_1A, "DBEdit_BaseIcms", "BASE_CALCULO_ICMS", ",0.00", ds),
             neValor(Panel_1A, "DBEdit_Icms", "VALOR_ICMS", ",0.00", ds)});
    neLinha(g, l, Panel_1A, "BC Cálculo ICMS ST / ICMS ST",
            {neValor(Panel_1A, "DBEdit_BaseIcmsSt", "BASE_CALCULO_ICMS_ST", ",0.00", ds),
             neValor(Panel_1A, "DBEdit_IcmsSt", "VALOR_ICMS_ST", ",0.00", ds)});
    neLinha(g, l, Panel_1A, "Total Produtos / Total NF",
            {neValor(Panel_1A, "DBEdit_Produtos", "VALOR_PRODUTOS", ",0.00", ds),
             neValor(Panel_1A, "DBEdit_TotalNF", "VALOR_TOTAL_NF", ",0.00", ds)});
    g->setColumnStretch(3, 1);
    formLayout()->addStretch(1);

    // A change of model may have to wipe fields, hence ModeloAlterado; the own-note box below
    // merely switches panels.
    RadioGroup_Modelo->OnClick = [this](QObject*) { ModeloAlterado(); };
    CheckBox_Propria->OnClick = [this](QObject*) { MostraPaineis(); };
    b_nota_saida->OnClick = [this](QObject*) { b_nota_saidaClick(); };
    neLigaF3(DBEdit_NotaSaida, b_nota_saida);
    DBEdit_NotaSaida->OnExit = [this](QObject*) { DBEdit_NotaSaidaExit(); };
}

// The query belongs to the bill screen, so this window must not outlive it.
db::Query& TF_Frete_CTRC_Nota::nota() const { return detalhe_.Q_FreteCTRCNota; }

// Picks the visible panels from the row. Model "55" with own-note 1 shows Panel_NFe with
// Panel_Propria; "55" with 0 shows Panel_NFe with Panel_Terceiros; "1A" shows Panel_1A alone,
// whatever the own-note flag holds.
void TF_Frete_CTRC_Nota::MostraPaineis() {
    // Without an open query or a row there is no model to read, so the panels fall back to the NFe
    // layout.
    const std::string modelo = nota().Active() && !nota().IsEmpty() ? nota().FieldByName("MODELO_NF").asString() : "55";
    // Testing against "1A" instead of "55" sends a blank model to the NFe layout too.
    const bool nfe = modelo != "1A";
    Panel_1A->setVisible(!nfe);
    Panel_NFe->setVisible(nfe);
    const bool propria = nota().Active() && nota().FieldByName("NOTA_FISCAL_PROPRIA").asFloat() == 1;
    Panel_Propria->setVisible(nfe && propria);
    Panel_Terceiros->setVisible(nfe && !propria);
}

// Empties the note's data when its model really changes, because the two models fill different
// fields and a leftover from the hidden panel would be saved with the note.
void TF_Frete_CTRC_Nota::ModeloAlterado() {
    db::Query& n = nota();
    const db::DataSetState s = n.State();
    // The comparison with modelo_ separates a real change from a click event that leaves the model
    // as it was; without it such an event would wipe a filled note. Outside Edit and Insert the
    // row cannot be written, so just the panels are refreshed.
    if ((s == db::DataSetState::Edit || s == db::DataSetState::Insert) && n.FieldByName("MODELO_NF").asString() != modelo_) {
        // The note's key, its bill, the model and the own-note flag are left out of the list on
        // purpose of this step: they identify or classify the row and must survive the wipe. Names
        // the query lacks are skipped through FindField.
        for (const char* c : {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "NUMERO_DOCUMENTO", "CHAVE_ACESSO_NFE", "SERIE",
                              "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS",
                              "VALOR_TOTAL_NF", "SEQUENCIAL_NOTA_SAIDA", "CHAVE_ACESSO"})
            if (db::Field* f = n.FindField(c)) f->clear();
        Label_Chave->setText({});
        // The new model becomes the reference, so the next event for the same model does not clear
        // what the user has typed since.
        modelo_ = n.FieldByName("MODELO_NF").asString();
    }
    MostraPaineis();
}

// Lets the user pick an outgoing note. The search returns a single value, the note's key; the
// number is then read back by that key and the exit handler is run to fetch the access key.
void TF_Frete_CTRC_Nota::b_nota_saidaClick() {
    DBEdit_NotaSaida->setFocus();
    db::Query& n = nota();
    if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) return;
    // One global search window is shared with the bill screen's look-ups. It is created at the
    // first use and reused, so query, result column and search mode have to be set again before
    // every opening.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText("select ns.nota_saida as \"Nota Saida\", ns.serie as \"Série\", ns.data_emissao as \"Data Emissão\","
                          " nf.chave_acesso as \"Chave de Acesso\", ns.sequencial_nota_saida as \"Sequencial\""
                          " from orbek_nfe.nota_fiscal nf join orbek_mat.nota_saida ns on ns.id_nota_fiscal = nf.id_nota_fiscal"
                          " where nf.situacao = 'A' or nf.forma_emissao = 2 order by ns.nota_saida");
    // Result columns count from 1: 5 is "Sequencial", the last column of the select. Reordering
    // the select list without changing this number would write another column into the key.
    p.ResultField = 5;
    p.WordSearch = false;
    const db::Value v = p.Open();
    // An empty result means nothing was chosen, and the note keeps its present values.
    if (v.isNullOrEmpty()) return;
    // Must be written before DBEdit_NotaSaidaExit runs below, since that handler looks the access
    // key up by this sequence when it is filled.
    n.FieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(v);
    db::Query q(*n.database());
    q.SQL().setText("select nota_saida from orbek_mat.nota_saida where sequencial_nota_saida = :n");
    q.ParamByName("n").setValue(v);
    q.Open();
    // The number is taken from the note found by its key; if the key finds no row the number is
    // set to null.
    n.FieldByName("NUMERO_DOCUMENTO").setValue(q.IsEmpty() ? db::Value() : q.Fields(0).value());
    DBEdit_NotaSaidaExit();
}

// Checks the typed number and refreshes the access key beside it. It runs when the field is left
// and also from b_nota_saidaClick.
void TF_Frete_CTRC_Nota::DBEdit_NotaSaidaExit() {
    db::Query& n = nota();
    if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) return;
    const std::string texto = DBEdit_NotaSaida->text().trimmed().toStdString();
    // An empty field is accepted and leaves the key as it is; leaving the field must not force the
    // user to fill it.
    if (texto.empty()) return;
    bool inteiro = false;
    // The converted number is not used, just the success flag: "1234" passes, while "12a" and
    // "1.5" are refused. Refusing here keeps such text from going on to the query.
    DBEdit_NotaSaida->text().trimmed().toLongLong(&inteiro);
    if (!inteiro) throw Refusal("O número da nota deve ser um número inteiro.", Refusal::Kind::Warning);
    // The key of the chosen outgoing note's document, else of the first document with that number.
    db::Query q(*n.database());
    q.SQL().setText("select nf.chave_acesso from orbek_nfe.nota_fiscal nf"
                    " left join orbek_mat.nota_saida ns on ns.id_nota_fiscal = nf.id_nota_fiscal"
                    " where (ns.sequencial_nota_saida = :seq) or (:seq is null and nf.numero_documento = :numero)"
                    " order by nf.id_nota_fiscal limit 1");
    // A filled sequence decides the first half of the condition; with a null sequence that half
    // matches nothing and the number decides. The ordering by id_nota_fiscal makes the answer the
    // same each time when several documents share a number.
    q.ParamByName("seq").setValue(n.FieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    q.ParamByName("numero").setValue(n.FieldByName("NUMERO_DOCUMENTO").value());
    q.Open();
    const db::Value chave = q.IsEmpty() ? db::Value() : q.Fields(0).value();
    // CHAVE_ACESSO is calculated by the notes query and is not among the columns of the insert and
    // update statements, so this assignment keeps the row on screen current and is not what gets
    // stored.
    if (db::Field* f = n.FindField("CHAVE_ACESSO")) f->setValue(chave);
    Label_Chave->setText(QString::fromStdString(chave.toString()));
}

void TF_Frete_CTRC_Nota::FormShow(QObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // Remembers the model the row is opened with, the reference ModeloAlterado needs to tell a
    // change from a mere redisplay. "55" is the fallback without a row, as in MostraPaineis and in
    // the defaults of a new note.
    modelo_ = nota().Active() && !nota().IsEmpty() ? nota().FieldByName("MODELO_NF").asString() : "55";
    Label_Chave->setText(QString::fromStdString(nota().FindField("CHAVE_ACESSO") ? nota().FieldByName("CHAVE_ACESSO").asString()
                                                                                 : std::string()));
    MostraPaineis();
}

// The notes are read again only after the base class has decided on the closing. With
// CloseAction::None the window stays open with the note still being worked on, and reopening the
// query would throw that row away.
void TF_Frete_CTRC_Nota::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action != ui::CloseAction::None) detalhe_.AbreNotas();
}

// ---- Freight bill ----

TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(QWidget* Owner, TF_Fretes_CTRC_Lista& Lista)
    : TF_DetailGrid2(Owner), lista_(Lista) {
    // The notes on the list's connection: a note is saved in the same session as its bill.
    Q_FreteCTRCNota.setDatabase(Lista.Q_Fretes.database());
    // The order of this constructor matters: the controls are created and registered in campos_
    // first, then the notes query and the note window are set up, and the events come last because
    // they look their controls up in campos_.
    setObjectName(QStringLiteral("F_Fretes_CTRC_Detalhe"));
    setCaption(u("Detalhes Fretes"));
    setClientSize(1180, 760);
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);
    TabCTRC = PageControl1->addPage(QStringLiteral("TabCTRC"), u(kAbaCTRC));
    TabAdicionais = PageControl1->addPage(QStringLiteral("TabAdicionais"), u(kAbaDadosAdicionais));
    TabNotas = PageControl1->addPage(QStringLiteral("TabNotas"), u(kAbaNotaTransportada));
    // The list's data source: whatever is typed on this screen goes straight into the list's
    // current row, so the state of Q_Fretes decides whether the handlers here may write.
    db::DataSource* ds = &Lista.DS_Fretes;

    // ---- "&CTRC" ----
    auto* vc = new QVBoxLayout(TabCTRC);
    auto* cab = new QGridLayout;
    int l = 0;
    neLinha(cab, l, TabCTRC, "Chave / N.° do CTRC / Série / Formulário",
            {edit(TabCTRC, "ID_FRETE_CTRC"), edit(TabCTRC, "NUMERO_CTRC"), edit(TabCTRC, "SERIE", 50),
             neTexto(TabCTRC, "DBText_Formulario", "NUMERO_CTRC", ds)});
    // Creates a date field and registers it in campos_ under its column name. The registration is
    // required: the event wiring further down finds DATA_EMISSAO with at(), which throws for a
    // name that is not there.
    auto data = [&](QWidget* Pai, const char* Campo) {
        auto* d = new ui::DBDateEdit(Pai, QString::fromLatin1(Campo));
        d->setDataSource(ds);
        d->setDataField(QString::fromLatin1(Campo));
        campos_[Campo] = d;
        return d;
    };
    neLinha(cab, l, TabCTRC, "Data de Emissão / Data de Retorno / Data Previsão Entrega",
            {data(TabCTRC, "DATA_EMISSAO"), data(TabCTRC, "DATA_RETORNO"), data(TabCTRC, "DATA_PREVISAO_ENTREGA")});
    cab->setColumnStretch(5, 1);
    vc->addLayout(cab);
    auto* radios = new QHBoxLayout;
    // The stored value is not the position of the option: "Outros" is the third button but stores
    // "3", so the texts and values must be read as pairs.
    RadioGroup_QuemPaga = radio(TabCTRC, "RadioGroup_QuemPaga", "Frete", "QUEMPAGA", ds, {{"Pago", "0"}, {"A Pagar", "1"}, {"Outros", "3"}});
    RadioGroup_TipoPreco = radio(TabCTRC, "RadioGroup_TipoPreco", "Tipo de Frete ", "TIPO_PRECO", ds,
                                 {{"Carne", "1"}, {"Farinha", "2"}, {"Sebo", "3"}});
    RadioGroup_TipoViagem = radio(TabCTRC, "RadioGroup_TipoViagem", "Tipo Viagem", "TIPO_VIAGEM", ds, {{"Ida", "I"}, {"Volta", "V"}});
    RadioGroup_TipoServico = radio(TabCTRC, "RadioGroup_TipoServico", "Tipo Serviço", "TIPO_SERVICO", ds,
                                   {{"Normal", "0"}, {"Subcontratação", "1"}});
    for (QWidget* r : {static_cast<QWidget*>(RadioGroup_QuemPaga), static_cast<QWidget*>(RadioGroup_TipoPreco),
                       static_cast<QWidget*>(RadioGroup_TipoViagem), static_cast<QWidget*>(RadioGroup_TipoServico)}) {
        r->setMaximumHeight(64);
        radios->addWidget(r);
    }
    // The radio() helper does not register its controls. These two are entered by hand so that
    // Campo() can find them, for example when a refused save names one of them as the field to
    // focus.
    campos_["QUEMPAGA"] = RadioGroup_QuemPaga;
    campos_["TIPO_PRECO"] = RadioGroup_TipoPreco;
    vc->addLayout(radios);

    auto* partes = new QHBoxLayout;
    // Builds the part that sender and recipient have in common: entity, rural-producer box and
    // rural property. It returns the box with its grid so the caller can add its own rows, and
    // hands the new check box back through Rural, which points at the form's member.
    auto parte = [&](const char* Nome, const char* Titulo, const char* CampoEntidade, ui::DBCheckBox** Rural,
                     const char* CampoRural, const char* CampoPropriedade) {
        ui::GroupBox* gb = grupo(TabCTRC, Nome, Titulo);
        auto* g = new QGridLayout(gb);
        int li = 0;
        // Created before the check box and the property field, because Qt's default tab order
        // follows the order of creation.
        QWidget* entidade = edit(gb, CampoEntidade);
        *Rural = new ui::DBCheckBox(gb, QString::fromLatin1(CampoRural), u("Pr. Rural"));
        (*Rural)->ValueChecked = db::Value(1.0);
        (*Rural)->ValueUnchecked = db::Value(0.0);
        (*Rural)->setDataSource(ds);
        (*Rural)->setDataField(QString::fromLatin1(CampoRural));
        // This takes row 0 of the grid, which is why both callers go on counting from 1.
        neLinha(g, li, gb, "Entidade", {entidade, *Rural, edit(gb, CampoPropriedade)});
        partes->addWidget(gb, 1);
        return std::make_pair(gb, g);
    };
    auto [gr, lr] = parte("GroupBox_Remetente", " Remetente ", "ID_ENTIDADE_REMETENTE", &CheckBox_RuralRemetente,
                          "PROPRIEDADE_RURAL_REMETENTE", "ID_PROPRIEDADE_REMETENTE");
    {
        // Row 0 already holds the line placed by parte().
        int li = 1;
        // The sender's data are plain labels filled by leRemetente or PropriedadeRemetenteExit;
        // they are shown, not edited. Label_UFRemetente is also read back as data when the CFOP is
        // worked out.
        Label_NomeRemetente = rotulo(gr, "Label_NomeRemetente");
        Label_EnderecoRemetente = rotulo(gr, "Label_EnderecoRemetente");
        Label_CidadeRemetente = rotulo(gr, "Label_CidadeRemetente");
        Label_UFRemetente = rotulo(gr, "Label_UFRemetente");
        Label_CpfRemetente = rotulo(gr, "Label_CpfRemetente");
        Label_InscricaoRemetente = rotulo(gr, "Label_InscricaoRemetente");
        neLinha(lr, li, gr, "Nome", {Label_NomeRemetente});
        neLinha(lr, li, gr, "Endereço", {Label_EnderecoRemetente});
        neLinha(lr, li, gr, "Cidade / UF", {Label_CidadeRemetente, Label_UFRemetente});
        neLinha(lr, li, gr, "CPF/CNPJ / Insc. Est.", {Label_CpfRemetente, Label_InscricaoRemetente});
    }
    auto [gd, ld] = parte("GroupBox_Destinatario", " Destinatário ", "ID_ENTIDADE_DESTINATARIO", &CheckBox_RuralDestinatario,
                          "PROPRIEDADE_RURAL_DESTINATARIO", "ID_PROPRIEDADE_DESTINATARIO");
    {
        int li = 1;
        Label_NomeDestinatario = rotulo(gd, "Label_NomeDestinatario");
        Label_CpfDestinatario = rotulo(gd, "Label_CpfDestinatario");
        Label_InscricaoDestinatario = rotulo(gd, "Label_InscricaoDestinatario");
        neLinha(ld, li, gd, "Nome", {Label_NomeDestinatario});
        // Unlike the sender's, the recipient's address, city and state are columns of the bill.
        // DestinatarioExit copies them from the entity and decides whether they can be typed over.
        neLinha(ld, li, gd, "Endereço", {edit(gd, "ENDERECO_DESTINATARIO", 220)});
        neLinha(ld, li, gd, "Cidade / UF", {edit(gd, "CIDADE_DESTINATARIO", 140), edit(gd, "UF_DESTINATARIO", 40)});
        neLinha(ld, li, gd, "CPF/CNPJ / Insc. Est.", {Label_CpfDestinatario, Label_InscricaoDestinatario});
    }
    vc->addLayout(partes);

    auto* baixo = new QHBoxLayout;
    ui::GroupBox* gv = grupo(TabCTRC, "GroupBox_Veiculo", " Veículo ");
    {
        auto* g = new QGridLayout(gv);
        int li = 0;
        // The description beside the code is a column of the list's row, so VeiculoExit has to
        // write it into the row for the text to follow a new code. Carrier and driver work the
        // same way.
        neLinha(g, li, gv, "Cód. Veículo", {edit(gv, "CODIGO_VEICULO"), neTexto(gv, "DBText_Veiculo", "DESCRICAO_VEICULO", ds)});
        neLinha(g, li, gv, "Marca / Placa / UF", {edit(gv, "MARCA_VEICULO", 120), edit(gv, "PLACA", 90), edit(gv, "UF_PLACA", 40)});
        Label_CidadePlaca = rotulo(gv, "Label_CidadePlaca");
        neLinha(g, li, gv, "Cidade / Placa Carreta", {edit(gv, "ID_CIDADE_PLACA"), Label_CidadePlaca, edit(gv, "PLACA_CARRETA", 90)});
        neLinha(g, li, gv, "Transportadora",
                {edit(gv, "TRANSPORTADORA"), neTexto(gv, "DBText_Transportadora", "RAZAO_SOCIAL_TRANSPORTADORA", ds)});
        neLinha(g, li, gv, "Motorista", {edit(gv, "CODIGO_MOTORISTA"), neTexto(gv, "DBText_Motorista", "NOME_MOTORISTA", ds)});
        neLinha(g, li, gv, "Viagem", {edit(gv, "ID_VIAGEM_TRANSPORTADORA")});
    }
    baixo->addWidget(gv, 1);
    ui::GroupBox* gc = grupo(TabCTRC, "GroupBox_Composicao", " Composição do Frete ");
    {
        auto* g = new QGridLayout(gc);
        int li = 0;
        // Both labels are filled by PrecoFreteExit from the price record; they are not bound to
        // the bill.
        Label_Preco = rotulo(gc, "Label_Preco");
        Label_ValorTonelada = rotulo(gc, "Label_ValorTonelada");
        neLinha(g, li, gc, "Preço Frete / Valor / Tonelada", {edit(gc, "ID_PRECO_FRETE"), Label_Preco, Label_ValorTonelada});
        neLinha(g, li, gc, "Frete Peso/Vol / Valor do Frete",
                {valor(gc, "PESO_FRETE", ",0.000"), valor(gc, "VALOR_SUBTOTAL")});
        neLinha(g, li, gc, "Sec/Cat / Despesas", {valor(gc, "VALOR_SEC_CAT"), valor(gc, "VALOR_DESPESAS")});
        neLinha(g, li, gc, "Pedágio / Outros", {valor(gc, "VALOR_PEDAGIO"), valor(gc, "VALOR_OUTROS")});
        neLinha(g, li, gc, "Base de Cálculo / Alíquota / Valor do ICMS",
                {valor(gc, "BASE_CALCULO"), valor(gc, "ALIQUOTA"), valor(gc, "VALOR_ICMS")});
        neLinha(g, li, gc, "Sit. Trib. ICMS / Aliquota Red",
                {edit(gc, "SITUACAO_TRIBUTACAO_ICMS", 60), valor(gc, "ALIQUOTA_REDUCAO")});
        neLinha(g, li, gc, "Total Prestação / CFOP", {valor(gc, "VALOR_TOTAL"), edit(gc, "CODIGO_NATUREZA_OPERACAO", 70)});
    }
    baixo->addWidget(gc, 1);
    ui::GroupBox* gco = grupo(TabCTRC, "GroupBox_Consignatario", "Consignatário");
    {
        auto* g = new QGridLayout(gco);
        int li = 0;
        // The consignee is displayed from columns of the bill, not from labels set by code, which
        // is why ConsignatarioExit writes into the row and does nothing while the bill is not
        // being edited.
        neLinha(g, li, gco, "Entidade", {edit(gco, "ID_ENTIDADE_CONSIGNATARIO"), neTexto(gco, "DBText_Consignatario", "NOME_CONSIGNATARIO", ds)});
        neLinha(g, li, gco, "Endereço", {neTexto(gco, "DBText_EndConsignatario", "ENDERECO_CONSIGNATARIO", ds)});
        neLinha(g, li, gco, "Cidade / UF", {neTexto(gco, "DBText_CidConsignatario", "CIDADE_CONSIGNATARIO", ds),
                                             neTexto(gco, "DBText_UFConsignatario", "UF_CONSIGNATARIO", ds)});
        neLinha(g, li, gco, "CNPJ / Insc. Est.", {neTexto(gco, "DBText_CnpjConsignatario", "CPF_CNPJ_CONSIGNATARIO", ds),
                                                   neTexto(gco, "DBText_InscConsignatario", "RG_INSC_CONSIGNATARIO", ds)});
    }
    baixo->addWidget(gco, 1);
    vc->addLayout(baixo);

    // ---- "Dados Adicionais" ----
    {
        auto* va = new QVBoxLayout(TabAdicionais);
        auto* g = new QGridLayout;
        int li = 0;
        Label_CidadeColeta = rotulo(TabAdicionais, "Label_CidadeColeta");
        Label_CidadeEntrega = rotulo(TabAdicionais, "Label_CidadeEntrega");
        neLinha(g, li, TabAdicionais, "Local de Coleta", {edit(TabAdicionais, "ID_CIDADE_COLETA"), Label_CidadeColeta});
        neLinha(g, li, TabAdicionais, "Local da Entrega", {edit(TabAdicionais, "ID_CIDADE_ENTREGA"), Label_CidadeEntrega});
        DBMemo_Observacao = new ui::DBMemo(TabAdicionais, QStringLiteral("OBSERVACAO"));
        DBMemo_Observacao->setDataSource(ds);
        DBMemo_Observacao->setDataField(QStringLiteral("OBSERVACAO"));
        // Limits what can be typed. The two buttons below write to the field directly and do not
        // pass through this control's typing.
        DBMemo_Observacao->setMaxLength(200);
        campos_["OBSERVACAO"] = DBMemo_Observacao;
        neLinha(g, li, TabAdicionais, "Observações", {DBMemo_Observacao});
        b_observacao_padrao = new ui::SpeedButton(TabAdicionais, QStringLiteral("b_observacao_padrao"),
                                                  u("Insere Observação Padrão (F8)"));
        b_condicoes_especiais = new ui::SpeedButton(TabAdicionais, QStringLiteral("b_condicoes_especiais"),
                                                    u("Condições Especiais"), u("Condições Especiais de Transpoortes"));
        neLinha(g, li, TabAdicionais, "", {b_observacao_padrao, b_condicoes_especiais});
        va->addLayout(g);
        ui::GroupBox* gs = grupo(TabAdicionais, "GroupBox_Seguradora", "Seguradora");
        auto* gsl = new QGridLayout(gs);
        int ls = 0;
        neLinha(gsl, ls, gs, "Nr. RNTRC / Seguradora", {edit(gs, "NUMERO_RNTRC", 120), edit(gs, "SEGURADORA", 200)});
        neLinha(gsl, ls, gs, "Nr. Apólice / Averbação", {edit(gs, "NUMERO_APOLICE", 120), edit(gs, "AVERBACAO", 120)});
        auto* responsavel = radio(gs, "RESPONSAVEL_SEGURO", "Responsável Seguro", "RESPONSAVEL_SEGURO", ds,
                                  {{"Remetente", "0"}, {"Expedidor", "1"}, {"Recebedor", "2"}, {"Destinatário", "3"},
                                   {"Emitente CTe", "4"}, {"Tomador de Serviços", "5"}});
        // Six options on one row would be too wide; three columns give two rows of three.
        responsavel->setColumns(3);
        // This control is placed without neLinha, so the row counter has to be advanced by hand.
        gsl->addWidget(responsavel, ls++, 0, 1, 3);
        va->addWidget(gs);
        va->addStretch(1);
    }

    // ---- "&Nota Fiscal Transportada" ----
    {
        auto* vn = new QVBoxLayout(TabNotas);
        GroupBox_Mercadoria = grupo(TabNotas, "GroupBox_Mercadoria", " Mercadoria Transportada ");
        auto* g = new QGridLayout(GroupBox_Mercadoria);
        int li = 0;
        QWidget* m = GroupBox_Mercadoria;
        Label_Natureza = rotulo(m, "Label_Natureza");
        neLinha(g, li, m, "Natureza da Carga", {edit(m, "ID_NATUREZA_CARGA"), Label_Natureza});
        neLinha(g, li, m, "Quantidade / Espécie", {valor(m, "QTDE_VOLUMES", ",0"), edit(m, "ESPECIE", 160)});
        neLinha(g, li, m, "Peso (Kg) / M³ / L", {valor(m, "PESO_FATURA", ",0.000"), valor(m, "M3_LITROS", ",0.000")});
        neLinha(g, li, m, "Valor da Mercadoria / Unidade Medida", {valor(m, "TOTAL_FATURA"), edit(m, "UNIDADE_MEDIDA", 40)});
        vn->addWidget(GroupBox_Mercadoria);
        auto* lista = new ui::Panel(TabNotas, QStringLiteral("Panel_Notas"));
        vn->addWidget(lista, 1);
        // The button pointers are filled in by this call, so it must come before the code that
        // assigns their events. NF_PROPRIA_DESCRICAO and MODELO_DESCRICAO are calculated columns
        // of the notes query and must keep these names there.
        DBGrid_Notas = neLista(lista, "DBGrid_Notas", &DS_FreteCTRCNota,
                               {{"NF_PROPRIA_DESCRICAO", "Tipo Nota"}, {"CHAVE_ACESSO_NFE", "Chave de Acesso"}, {"SERIE", "Série"},
                                {"MODELO_DESCRICAO", "Espécie"}, {"NUMERO_DOCUMENTO", "Documento"}, {"DATA_EMISSAO", "Data Emissão"},
                                {"VALOR_PRODUTOS", "Total Produtos"}, {"VALOR_TOTAL_NF", "Total Nota"},
                                {"CODIGO_NATUREZA_OPERACAO", "CFOP"}},
                               {{&b_adiciona_nota, {"b_adiciona_nota", "&Adiciona"}},
                                {&b_altera_nota, {"b_altera_nota", "&Altera"}},
                                {&b_exclui_nota, {"b_exclui_nota", "&Exclui"}}});
    }

    // ---- The transported notes ----
    Q_FreteCTRCNota.setName("Q_FreteCTRCNota");
    // The parameter is the bill's key, set by AbreNotas before each opening. Because the select
    // adds calculated columns to those of the table, writing goes through the explicit statements
    // of Upd_FreteCTRCNota.
    Q_FreteCTRCNota.SQL().setText(
        "select n.*, case n.nota_fiscal_propria when 1 then 'PRÓPRIA' else 'TERCEIROS' end as nf_propria_descricao,\n"
        "       case n.modelo_nf when '55' then 'NFe' else 'NF Modelo 1A' end as modelo_descricao,\n"
        "       (select nf.chave_acesso from orbek_nfe.nota_fiscal nf where nf.sequencial_nota = n.sequencial_nota_saida\n"
        "         order by nf.id_nota_fiscal limit 1) as chave_acesso\n"
        "  from orbek_pec.frete_ctrc_nota n where n.id_frete_ctrc = :id_frete_ctrc order by n.id_frete_ctrc_nota");
    // Changes are held in the query until they are applied through the update object, using the
    // three statements built below.
    Q_FreteCTRCNota.setCachedUpdates(true);
    {
        // One list feeds both the insert and the update, so a new stored column is added here
        // once. The two keys are not in it: they are written on insert and are not touched by an
        // update.
        const char* const colunas[] = {"modelo_nf", "nota_fiscal_propria", "sequencial_nota_saida", "numero_documento", "serie",
                                       "data_emissao", "chave_acesso_nfe", "base_calculo_icms", "valor_icms",
                                       "base_calculo_icms_st", "valor_icms_st", "valor_produtos", "valor_total_nf",
                                       "codigo_natureza_operacao"};
        std::string c, v, sets;
        for (const char* col : colunas) {
            // For modelo_nf and nota_fiscal_propria, c becomes ", modelo_nf, nota_fiscal_propria"
            // and v the same with colons. The leading comma is wanted, since both are appended
            // after the two key columns.
            c += std::string(", ") + col;
            v += std::string(", :") + col;
            // The update list has nothing before it, so its first entry goes without a comma:
            // "modelo_nf = :modelo_nf, nota_fiscal_propria = :nota_fiscal_propria" and so on.
            sets += (sets.empty() ? "" : ", ") + std::string(col) + " = :" + col;
        }
        Upd_FreteCTRCNota.InsertSQL().setText("insert into orbek_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc" + c +
                                              ") values (:id_frete_ctrc_nota, :id_frete_ctrc" + v + ")");
        // The old_ parameter stands for the key as it was read, so the statement finds the stored
        // row.
        Upd_FreteCTRCNota.ModifySQL().setText("update orbek_pec.frete_ctrc_nota set " + sets +
                                              " where id_frete_ctrc_nota = :old_id_frete_ctrc_nota");
        Upd_FreteCTRCNota.DeleteSQL().setText(
            "delete from orbek_pec.frete_ctrc_nota where id_frete_ctrc_nota = :old_id_frete_ctrc_nota");
    }
    Q_FreteCTRCNota.setUpdateObject(&Upd_FreteCTRCNota);
    DS_FreteCTRCNota.setDataSet(&Q_FreteCTRCNota);
    // Notes are changed through the three buttons and the note window; touching a bound control
    // does not start an edit by itself.
    DS_FreteCTRCNota.setAutoEdit(false);
    // Formats are set again at each opening because AbreNotas closes and reopens the query.
    Q_FreteCTRCNota.AfterOpen = [](db::DataSet& d) {
        for (const char* c : {"BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS",
                              "VALOR_TOTAL_NF"})
            if (db::Field* f = d.FindField(c)) f->setDisplayFormat(",0.00");
    };
    // Defaults of a new note: an own NFe. The note's key is drawn now and not at the save, so
    // BeforePost already has it to pass to the database check.
    Q_FreteCTRCNota.AfterInsert = [this](db::DataSet& d) {
        d.FieldByName("MODELO_NF").setAsString("55");
        d.FieldByName("NOTA_FISCAL_PROPRIA").setAsFloat(1);
        d.FieldByName("ID_FRETE_CTRC_NOTA").setAsFloat(ProximaSequencia("orbek_pec.sq_frete_ctrc_nota"));
        // Links the note to the bill on the list's row. The bill therefore needs its key, and
        // b_adiciona_notaClick saves it first.
        d.FieldByName("ID_FRETE_CTRC").setValue(frete().FieldByName("ID_FRETE_CTRC").value());
    };
    // Last checks before a note is accepted. A refusal thrown here leaves the handler before the
    // post goes through, so the row stays open for correction.
    Q_FreteCTRCNota.BeforePost = [this](db::DataSet& d) {
        // The own-note box is hidden for model 1A, so a 1 left from the default or from an earlier
        // choice is turned into 0 here, where the user cannot do it.
        if (d.FieldByName("MODELO_NF").asString() == "1A") d.FieldByName("NOTA_FISCAL_PROPRIA").setAsFloat(0);
        // The model of the bill's first stored note (the one being changed counts as stored).
        db::Query q(banco());
        q.SQL().setText("select modelo_nf from orbek_pec.frete_ctrc_nota where id_frete_ctrc = :frete"
                        " order by id_frete_ctrc_nota limit 1");
        q.ParamByName("frete").setValue(frete().FieldByName("ID_FRETE_CTRC").value());
        q.Open();
        // With no stored note the first argument is nullopt, which tells the check that there is
        // no earlier model to agree with.
        ChecaModeloNotaFrete(q.IsEmpty() ? std::nullopt : std::optional<std::string>(q.Fields(0).asString()),
                             d.FieldByName("MODELO_NF").asString());
        // A note is carried by one live bill, once (the database holds the same rule).
        db::Query c(banco());
        // The casts give the parameters a type even when they are null, as the sequence is for a
        // third party's note and the access key can be for an own one.
        c.SQL().setText("select pkg_frete_ctrc.ctrc_da_nota(:nota::double precision, :chave::varchar, :id::double precision)");
        c.ParamByName("nota").setValue(d.FieldByName("SEQUENCIAL_NOTA_SAIDA").value());
        c.ParamByName("chave").setValue(d.FieldByName("CHAVE_ACESSO_NFE").value());
        c.ParamByName("id").setValue(d.FieldByName("ID_FRETE_CTRC_NOTA").value());
        c.Open();
        // A null answer means no other bill was found. Otherwise the answer is the bill named in
        // the message, and the note is identified by its number or, when that is missing, by its
        // access key.
        if (!c.Fields(0).isNull())
            throw Refusal("A nota fiscal " +
                              (d.FieldByName("NUMERO_DOCUMENTO").isNull() ? d.FieldByName("CHAVE_ACESSO_NFE").asString()
                                                                          : d.FieldByName("NUMERO_DOCUMENTO").asString()) +
                              " já está no CTRC " + c.Fields(0).asString() + ".",
                          Refusal::Kind::Error);
    };

    // A single note window is created with the form and reused for every note. It keeps a
    // reference to this screen and binds to DS_FreteCTRCNota.
    nota_ = ui::create<TF_Frete_CTRC_Nota>(this, *this);

    // ---- Events ----
    auto saida = [this](const char* Campo, std::function<void()> F) {
        // A name missing from campos_ throws here, at construction, so a misspelt column shows up
        // the first time the screen is opened. A registered control that is not a ControlBase is
        // passed over.
        if (auto* c = dynamic_cast<ui::ControlBase*>(Campo ? campos_.at(Campo) : nullptr))
            c->OnExit = [F = std::move(F)](QObject*) { F(); };
    };
    saida("ID_ENTIDADE_REMETENTE", [this] { RemetenteExit(); });
    saida("ID_ENTIDADE_DESTINATARIO", [this] { DestinatarioExit(); });
    saida("ID_ENTIDADE_CONSIGNATARIO", [this] { ConsignatarioExit(); });
    saida("ID_PROPRIEDADE_REMETENTE", [this] { PropriedadeRemetenteExit(); });
    saida("ID_PROPRIEDADE_DESTINATARIO", [this] { PropriedadeDestinatarioExit(); });
    saida("ID_NATUREZA_CARGA", [this] { NaturezaCargaExit(); });
    saida("ID_PRECO_FRETE", [this] { PrecoFreteExit(); });
    saida("ALIQUOTA", [this] { AliquotaExit(); });
    saida("SITUACAO_TRIBUTACAO_ICMS", [this] { SituacaoTributariaExit(); });
    saida("CODIGO_VEICULO", [this] { VeiculoExit(); });
    saida("UF_PLACA", [this] { UFPlacaExit(); });
    saida("TRANSPORTADORA", [this] { TransportadoraExit(); });
    saida("CODIGO_MOTORISTA", [this] { MotoristaExit(); });
    // Three city fields share one handler; each passes its own column and the label that shows the
    // name.
    saida("ID_CIDADE_PLACA", [this] { CidadeExit("ID_CIDADE_PLACA", Label_CidadePlaca); });
    saida("ID_CIDADE_COLETA", [this] { CidadeExit("ID_CIDADE_COLETA", Label_CidadeColeta); });
    saida("ID_CIDADE_ENTREGA", [this] { CidadeExit("ID_CIDADE_ENTREGA", Label_CidadeEntrega); });
    saida("DATA_EMISSAO", [this] { DataEmissaoExit(); });
    // The five amounts that enter the total: leaving one recalculates base, ICMS and total.
    for (const char* c : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS"})
        saida(c, [this] { Calcula_Total(); });
    auto entrada = [this](const char* Campo, std::function<void()> F) {
        if (auto* c = dynamic_cast<ui::ControlBase*>(campos_.at(Campo))) c->OnEnter = [F = std::move(F)](QObject*) { F(); };
    };
    entrada("ID_PRECO_FRETE", [this] { PrecoFreteEnter(); });
    entrada("VALOR_SUBTOTAL", [this] { ValorSubtotalEnter(); });
    // Base and total are results. Recalculating on entry shows the user the figure that follows
    // from the present amounts and replaces a value left there before.
    entrada("BASE_CALCULO", [this] { Calcula_Total(); });
    entrada("VALOR_TOTAL", [this] { Calcula_Total(); });
    CheckBox_RuralRemetente->OnClick = [this](QObject*) { RuralClick(); };
    CheckBox_RuralDestinatario->OnClick = [this](QObject*) { RuralClick(); };
    b_observacao_padrao->OnClick = [this](QObject*) { ObservacaoPadraoClick(); };
    b_condicoes_especiais->OnClick = [this](QObject*) { CondicoesEspeciaisClick(); };
    b_adiciona_nota->OnClick = [this](QObject*) { b_adiciona_notaClick(); };
    b_altera_nota->OnClick = [this](QObject*) { b_altera_notaClick(); };
    b_exclui_nota->OnClick = [this](QObject*) { b_exclui_notaClick(); };
    // Goes through the button and its enabled state, so a double click cannot open a note for
    // change while the button is locked.
    DBGrid_Notas->OnDblClick = [this](QObject*) {
        if (b_altera_nota->isEnabled()) b_altera_nota->Click();
    };

    // The look-ups by F3 in their fields (statement, result column).
    pesquisas_ = {
        {"ID_ENTIDADE_REMETENTE", {kSqlEntidades, 1}},
        {"ID_ENTIDADE_DESTINATARIO", {kSqlEntidades, 1}},
        {"ID_ENTIDADE_CONSIGNATARIO", {kSqlEntidades, 1}},
        {"ID_CIDADE_PLACA", {kSqlCidades, 1}},
        {"ID_CIDADE_COLETA", {kSqlCidades, 1}},
        {"ID_CIDADE_ENTREGA", {kSqlCidades, 1}},
        {"ID_NATUREZA_CARGA",
         {"select id_natureza_carga as \"Código\", descricao as \"Descrição\" from orbek_pec.natureza_carga"
          " where coalesce(situacao, 'A') <> 'I' order by id_natureza_carga", 1}},
        {"CODIGO_MOTORISTA",
         {"select codigo_funcionario as \"Código\", nome as \"Motorista\" from orbek_rh.funcionario order by nome", 1}},
        {"CODIGO_VEICULO",
         {"select substr(orbek_fro.descricao_equipamento(codigo_equipamento), 1, 30) as \"Descrição\","
          " codigo_equipamento as \"Código\", placa as \"Placa\" from orbek_fro.equipamento order by codigo_equipamento", 2}},
        {"SITUACAO_TRIBUTACAO_ICMS",
         {"select descricao as \"descrição\", codigo_situacao_tributaria as \"Código\" from orbek_fis.situacao_tributaria"
          " order by descricao", 2}},
        {"CODIGO_NATUREZA_OPERACAO",
         {"select nome as \"Nome\", codigo_natureza_operacao as \"Código\" from orbek_mat.natureza_operacao"
          " where operacao = 'S' order by nome", 2}},
        {"ID_VIAGEM_TRANSPORTADORA",
         {"select v.id_viagem_transportadora as \"Código\", t.razao_social as \"Empresa\", v.data_viagem as \"Data\","
          " v.placa_veiculo as \"Placa Veículo\", f.nome as \"Motorista\" from orbek_ven.viagem_transportadora v"
          " left join orbek_ven.transportadora t on t.sequencial_transportadora = v.sequencial_transportadora"
          " left join orbek_rh.funcionario f on f.codigo_funcionario = v.codigo_motorista order by v.data_viagem desc", 1}},
    };
    // Adds F3 to each field that has a look-up. Result columns count from 1: for CODIGO_VEICULO
    // the select gives description, code and plate, and 2 takes the code.
    for (const auto& [campo, _] : pesquisas_) {
        auto* c = dynamic_cast<ui::ControlBase*>(campos_.at(campo));
        if (!c) continue;
        const std::string nome = campo;
        // The key handler already installed is kept and called for the other keys; assigning
        // without this would drop it.
        auto anterior = c->OnKeyDown;
        c->OnKeyDown = [this, nome, anterior](QObject* s, int& Key, Qt::KeyboardModifiers m) {
            if (Key == Qt::Key_F3) {
                // The statement is found by name at the moment of the key press, so the handler
                // carries the field's name and no reference to the loop's variables.
                const auto& [sql, coluna] = pesquisas_.at(nome);
                // The search ends by running the field's exit handler, which may raise a refusal;
                // ui::guarded wraps the whole call because it starts from a key event.
                ui::guarded(this, [&] { pesquisa(nome.c_str(), sql, coluna); });
                // Zero marks the key as used up.
                Key = 0;
                return;
            }
            if (anterior) anterior(s, Key, m);
        };
    }
}

// The grid is a child widget and is destroyed by the QWidget base, after the members of this class
// are gone. It has to let go of DS_FreteCTRCNota now, while that data source still exists.
TF_Fretes_CTRC_Detalhe::~TF_Fretes_CTRC_Detalhe() { DBGrid_Notas->setDataSource(nullptr); }

// The bill and its connection are the list's. This screen opens neither and relies on the list
// outliving it.
db::Query& TF_Fretes_CTRC_Detalhe::frete() const { return lista_.Q_Fretes; }
db::Database& TF_Fretes_CTRC_Detalhe::banco() const { return *lista_.Q_Fretes.database(); }

// The guard used before writing to the bill: the handlers also run while the row is just being
// viewed, when an assignment is not allowed.
bool TF_Fretes_CTRC_Detalhe::editando() const {
    const db::DataSetState s = frete().State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}
// True until the first save of a new bill. Afterwards the row is an existing one and the
// remembered values decide whether addresses are copied.
bool TF_Fretes_CTRC_Detalhe::novo() const { return frete().State() == db::DataSetState::Insert; }

// A missing column and a null both read as 0, so "!= 0" means "filled in" throughout this code.
// Where 0 is itself a valid value, as with QUEMPAGA, the null has to be tested on the field.
double TF_Fretes_CTRC_Detalhe::numero(const char* Campo) const {
    const db::Field* f = frete().FindField(Campo);
    return !f || f->isNull() ? 0.0 : f->asFloat();
}
// Like numero, a missing column and a null both come back as an empty string.
std::string TF_Fretes_CTRC_Detalhe::texto(const char* Campo) const {
    const db::Field* f = frete().FindField(Campo);
    return !f || f->isNull() ? std::string() : f->asString();
}

// Runs a one-value look-up. The statement must name its parameter :p. No row gives a null value,
// the same as a row with a null column, so callers cannot tell these two apart.
db::Value TF_Fretes_CTRC_Detalhe::primeiro(const std::string& Sql, const db::Value& Parametro) const {
    db::Query q(banco());
    q.SQL().setText(Sql);
    q.ParamByName("p").setValue(Parametro);
    q.Open();
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}

// Returns null for an unknown name, where campos_.at() would throw. Grava depends on that, as a
// refusal may name a field this screen does not register.
QWidget* TF_Fretes_CTRC_Detalhe::Campo(const std::string& Nome) const {
    const auto i = campos_.find(Nome);
    return i == campos_.end() ? nullptr : i->second;
}

// The column name serves as object name, bound field and key in campos_. A second control for the
// same column would take the first one's place in the map.
ui::DBEdit* TF_Fretes_CTRC_Detalhe::edit(QWidget* Pai, const char* Campo, int Largura) {
    ui::DBEdit* e = neEdit(Pai, Campo, Campo, Largura, &lista_.DS_Fretes);
    campos_[Campo] = e;
    return e;
}

ui::DBNumberEdit* TF_Fretes_CTRC_Detalhe::valor(QWidget* Pai, const char* Campo, const char* Formato) {
    ui::DBNumberEdit* e = neValor(Pai, Campo, Campo, Formato, &lista_.DS_Fretes);
    campos_[Campo] = e;
    return e;
}

// Opens the shared search and puts the chosen value into the bill's field. Nothing is opened
// unless the bill is being edited, since the answer could not be stored.
void TF_Fretes_CTRC_Detalhe::pesquisa(const char* Campo, const std::string& Sql, int Coluna, bool Palavra) {
    if (!editando()) return;
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText(Sql);
    p.ResultField = Coluna;
    p.WordSearch = Palavra;
    const db::Value v = p.Open();
    if (v.isNullOrEmpty()) return;
    frete().FieldByName(Campo).setValue(v);
    // Assigning the field does not make the control lose focus, so its exit handler is called by
    // hand. Without it the descriptions, price or totals that depend on the value would stay as
    // they were.
    if (auto* c = dynamic_cast<ui::ControlBase*>(Campo ? campos_.at(Campo) : nullptr); c && c->OnExit) c->OnExit(campos_.at(Campo));
}

// ---- Opening and saving ----

void TF_Fretes_CTRC_Detalhe::FormShow(QObject* Sender) {
    // Set before the base class's FormShow, which is the next call, so that it finds the field
    // already assigned.
    FirstTabField = campos_.at("NUMERO_CTRC");
    TF_DetailGrid2::FormShow(Sender);
    AbreNotas();
    // Tells PrecoFreteExit that the screen is opening. It must be set before the exits are run
    // below, or showing a stored bill would change its toll, kind of freight and totals.
    InicForm = true;
    // Taken before NaturezaCargaExit runs, so that at opening the nature counts as unchanged and
    // the stored CFOP is kept.
    v_old_natureza_carga = numero("ID_NATUREZA_CARGA");
    PageControl1->setActivePage(TabCTRC);
    // 2. A new bill: the step-two defaults.
    if (novo()) lista_.DefaultsNovoRegistro();
    // These three hold the party whose address the bill already carries. For a bill opened with
    // recipient 12, leaving the field with 12 keeps the stored address, while 15 copies the new
    // one. A new bill carries none yet, and -1 stands for that.
    destinatarioGravado_ = novo() ? -1 : numero("ID_ENTIDADE_DESTINATARIO");
    consignatarioGravado_ = novo() ? -1 : numero("ID_ENTIDADE_CONSIGNATARIO");
    propriedadeDestinatarioGravada_ = novo() ? -1 : numero("ID_PROPRIEDADE_DESTINATARIO");
    // 3. An existing bill: the exits fill the descriptions and re-read the price.
    if (!novo()) {
        // The parties come first because the rural properties further down write over the same
        // labels.
        if (numero("ID_ENTIDADE_REMETENTE") != 0) RemetenteExit();
        if (numero("ID_ENTIDADE_DESTINATARIO") != 0) DestinatarioExit();
        if (numero("ID_NATUREZA_CARGA") != 0) NaturezaCargaExit();
        if (numero("ID_CIDADE_PLACA") != 0) CidadeExit("ID_CIDADE_PLACA", Label_CidadePlaca);
        if (numero("ID_PRECO_FRETE") != 0) {
            // Entry before exit, as when the user passes through the field: it records the present
            // price as the old one.
            PrecoFreteEnter();
            PrecoFreteExit();
        }
        if (numero("ID_CIDADE_COLETA") != 0) CidadeExit("ID_CIDADE_COLETA", Label_CidadeColeta);
        if (numero("ID_CIDADE_ENTREGA") != 0) CidadeExit("ID_CIDADE_ENTREGA", Label_CidadeEntrega);
        // Has to follow RemetenteExit: the property's address, tax number and registration replace
        // those of the entity in the labels.
        if (numero("PROPRIEDADE_RURAL_REMETENTE") == 1) PropriedadeRemetenteExit();
        if (numero("PROPRIEDADE_RURAL_DESTINATARIO") == 1) PropriedadeDestinatarioExit();
    }
    // 4.
    RuralClick();
    // A bill with a registered vehicle opens with the vehicle's own data locked, as after
    // VeiculoExit, but without reading the vehicle again.
    travaVeiculo(numero("CODIGO_VEICULO") != 0);
    // 5. A released bill is read-only.
    const bool liberado = numero("LIBERADO") == 1;
    // The notes page itself is not in the list, just its cargo box and its three buttons, so the
    // notes of a released bill can still be browsed.
    for (QWidget* w : std::initializer_list<QWidget*>{TabCTRC, TabAdicionais, GroupBox_Mercadoria, b_adiciona_nota,
                                                      b_altera_nota, b_exclui_nota})
        w->setEnabled(!liberado);
}

void TF_Fretes_CTRC_Detalhe::FormKeyPress(QObject* Sender, QChar& Key) { TF_DetailGrid2::FormKeyPress(Sender, Key); }

void TF_Fretes_CTRC_Detalhe::Grava() {
    // Must come before the save, so that whatever an exit handler writes into the row is part of
    // what is saved.
    ExecutaOnExit();
    try {
        // The list asks its questions through this callback; an answer other than Yes returns
        // false.
        lista_.Grava([](const std::string& Texto) {
            return ui::confirm(QString::fromStdString(Texto), ui::mbYesNo) == ui::mrYes;
        });
    } catch (const RecusaFrete& r) {
        // The refused field on its page.
        for (ui::TabSheet* t : {TabCTRC, TabAdicionais, TabNotas})
            if (PageControl1->tabText(PageControl1->indexOf(t)) == u(r.Aba.c_str())) PageControl1->setActivePage(t);
        // Done after the page switch, because a control on a hidden page is not visible and would
        // be passed over.
        if (QWidget* w = Campo(r.Campo); w && w->isEnabled() && w->isVisible()) w->setFocus();
        // The refusal goes on to the caller: b_adiciona_notaClick, for one, must not continue to a
        // new note when the bill was not saved.
        throw;
    }
}

// ---- Parties ----

void TF_Fretes_CTRC_Detalhe::leRemetente() {
    db::Query q(banco());
    // In SQL, joining text with a null gives null, so without coalesce a missing house number
    // would blank the whole address.
    q.SQL().setText("select nome, coalesce(endereco, '') || ' ' || coalesce(numero, ''), cidade, uf, cpf_cnpj, inscricao_estadual"
                    " from orbek_ven.entidade where id_entidade = :e");
    q.ParamByName("e").setAsFloat(numero("ID_ENTIDADE_REMETENTE"));
    q.Open();
    // The labels stand in the order of the select's columns; the loop pairs them by index.
    ui::Label* labels[] = {Label_NomeRemetente, Label_EnderecoRemetente, Label_CidadeRemetente, Label_UFRemetente,
                           Label_CpfRemetente, Label_InscricaoRemetente};
    // An entity that is not found empties the labels, so the previous sender's data do not remain
    // beside the new code.
    for (int i = 0; i < 6; ++i) labels[i]->setText(q.IsEmpty() ? QString() : QString::fromStdString(q.Fields(i).asString()));
}

void TF_Fretes_CTRC_Detalhe::RemetenteExit() { leRemetente(); }

void TF_Fretes_CTRC_Detalhe::DestinatarioExit() {
    db::Query q(banco());
    q.SQL().setText("select nome, coalesce(endereco, '') || ' ' || coalesce(numero, '') as endereco, cidade, uf, cpf_cnpj,"
                    " inscricao_estadual, tipo_entidade from orbek_ven.entidade where id_entidade = :e");
    // The labels are refreshed whether or not the bill is being edited; the address columns of the
    // bill are written under the narrower condition below.
    const double entidade = numero("ID_ENTIDADE_DESTINATARIO");
    q.ParamByName("e").setAsFloat(entidade);
    q.Open();
    Label_NomeDestinatario->setText(q.IsEmpty() ? QString() : QString::fromStdString(q.Fields(0).asString()));
    // The copy is made for a new bill or for a recipient other than the remembered one, so a
    // delivery address typed on the bill survives another pass through the field. An unknown
    // entity leaves the stored address as it is.
    if (editando() && !q.IsEmpty() && (novo() || entidade != destinatarioGravado_)) {
        frete().FieldByName("ENDERECO_DESTINATARIO").setValue(q.Fields(1).value());
        frete().FieldByName("CIDADE_DESTINATARIO").setValue(q.Fields(2).value());
        frete().FieldByName("UF_DESTINATARIO").setValue(q.Fields(3).value());
        // Remembering the entity keeps a later exit with the same recipient from copying the
        // address over again.
        destinatarioGravado_ = entidade;
    }
    Label_CpfDestinatario->setText(q.IsEmpty() ? QString() : QString::fromStdString(q.Fields(4).asString()));
    Label_InscricaoDestinatario->setText(q.IsEmpty() ? QString() : QString::fromStdString(q.Fields(5).asString()));
    // The delivery address is typed only for an entity of type 'E'.
    const bool digita = !q.IsEmpty() && q.Fields(6).asString() == "E";
    for (const char* c : {"ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO"})
        if (auto* e = qobject_cast<ui::DBEdit*>(campos_.at(c))) e->setReadOnly(!digita);
}

void TF_Fretes_CTRC_Detalhe::ConsignatarioExit() {
    // Everything below writes into the row, including the texts that are just displayed.
    if (!editando()) return;
    db::Query q(banco());
    q.SQL().setText("select nome, coalesce(endereco, '') || ' ' || coalesce(numero, ''), cidade, uf, cpf_cnpj,"
                    " inscricao_estadual from orbek_ven.entidade where id_entidade = :e");
    const double entidade = numero("ID_ENTIDADE_CONSIGNATARIO");
    q.ParamByName("e").setAsFloat(entidade);
    q.Open();
    // Writes one column of the result to the bill: null when the entity was not found, and nothing
    // at all when the row has no such column.
    auto poe = [&](const char* Campo, int i) {
        if (db::Field* f = frete().FindField(Campo)) f->setValue(q.IsEmpty() ? db::Value() : q.Fields(i).value());
    };
    // Name, tax number and registration are refreshed at every pass, while the address below
    // follows the entity only when it changes, to keep what the bill already stores.
    poe("NOME_CONSIGNATARIO", 0);
    if (novo() || entidade != consignatarioGravado_) {
        poe("ENDERECO_CONSIGNATARIO", 1);
        poe("CIDADE_CONSIGNATARIO", 2);
        poe("UF_CONSIGNATARIO", 3);
        consignatarioGravado_ = entidade;
    }
    poe("CPF_CNPJ_CONSIGNATARIO", 4);
    poe("RG_INSC_CONSIGNATARIO", 5);
}

namespace {
// Shared by sender and recipient. The city comes from the postal code through left joins, so a
// property without a known code is still found, with an empty city. Registration is column 3 and
// tax number column 4, the reverse of the entity statements.
const char* kSqlPropriedade =
    "select p.descricao, c.nome as cidade, c.uf, coalesce(p.inscricao_produtor, ''), e.cpf_cnpj"
    " from orbek_pec.propriedade_rural p join orbek_ven.entidade e on e.id_entidade = p.id_entidade"
    " left join orbek_fin.cep cp on cp.cep = p.cep left join orbek_fin.cidade c on c.codigo_cidade = cp.codigo_cidade"
    " where p.id_propriedade_rural = :p";
}

void TF_Fretes_CTRC_Detalhe::PropriedadeRemetenteExit() {
    db::Query q(banco());
    q.SQL().setText(kSqlPropriedade);
    q.ParamByName("p").setAsFloat(numero("ID_PROPRIEDADE_REMETENTE"));
    q.Open();
    // Without a property the labels keep the entity's data that RemetenteExit put there.
    if (q.IsEmpty()) return;
    // The property's description takes the place of the street address; the name label is left
    // with the entity's name.
    Label_EnderecoRemetente->setText(QString::fromStdString(q.Fields(0).asString()));
    Label_CidadeRemetente->setText(QString::fromStdString(q.Fields(1).asString()));
    Label_UFRemetente->setText(QString::fromStdString(q.Fields(2).asString()));
    Label_CpfRemetente->setText(QString::fromStdString(q.Fields(4).asString()));
    Label_InscricaoRemetente->setText(QString::fromStdString(q.Fields(3).asString()));
}

void TF_Fretes_CTRC_Detalhe::PropriedadeDestinatarioExit() {
    db::Query q(banco());
    q.SQL().setText(kSqlPropriedade);
    const double propriedade = numero("ID_PROPRIEDADE_DESTINATARIO");
    q.ParamByName("p").setAsFloat(propriedade);
    q.Open();
    if (q.IsEmpty()) return;
    // The same rule as for the entity, with its own remembered key: the address is copied when the
    // property changes, not when the field is merely passed through again.
    if (editando() && (novo() || propriedade != propriedadeDestinatarioGravada_)) {
        frete().FieldByName("ENDERECO_DESTINATARIO").setValue(q.Fields(0).value());
        frete().FieldByName("CIDADE_DESTINATARIO").setValue(q.Fields(1).value());
        frete().FieldByName("UF_DESTINATARIO").setValue(q.Fields(2).value());
        propriedadeDestinatarioGravada_ = propriedade;
    }
    Label_CpfDestinatario->setText(QString::fromStdString(q.Fields(4).asString()));
    Label_InscricaoDestinatario->setText(QString::fromStdString(q.Fields(3).asString()));
}

// Brings the property fields into line with the two rural boxes; it also runs at opening, where no
// box has been clicked.
void TF_Fretes_CTRC_Detalhe::RuralClick() {
    const std::pair<const char*, const char*> pares[] = {{"PROPRIEDADE_RURAL_REMETENTE", "ID_PROPRIEDADE_REMETENTE"},
                                                         {"PROPRIEDADE_RURAL_DESTINATARIO", "ID_PROPRIEDADE_DESTINATARIO"}};
    for (const auto& [caixa, campo] : pares) {
        const bool rural = numero(caixa) == 1;
        campos_.at(campo)->setVisible(rural);
        // A property left behind in a hidden field would be saved without the user seeing it. The
        // null test avoids writing to a row that has nothing to clear.
        if (!rural && editando() && !frete().FieldByName(campo).isNull()) frete().FieldByName(campo).clear();
    }
}

// ---- Cargo nature and CFOP ----

void TF_Fretes_CTRC_Detalhe::NaturezaCargaExit() {
    // The field is compulsory while the bill is edited. The page is switched before the focus is
    // set, because the field sits on the notes page and may be hidden at that moment.
    if (texto("ID_NATUREZA_CARGA").empty()) {
        if (!editando()) return;
        PageControl1->setActivePage(TabNotas);
        campos_.at("ID_NATUREZA_CARGA")->setFocus();
        throw Refusal("A Natureza da Carga é de preenchimento Obrigatório!", Refusal::Kind::Information);
    }
    v_new_natureza_carga = numero("ID_NATUREZA_CARGA");
    Label_Natureza->setText(QString::fromStdString(
        primeiro("select descricao from orbek_pec.natureza_carga where id_natureza_carga = :p", db::Value(v_new_natureza_carga))
            .toString()));
    // Opening a stored bill ends here, since old and new nature are then equal; otherwise the
    // proposal would replace the bill's CFOP.
    if (!editando() || v_new_natureza_carga == v_old_natureza_carga) return;
    // QUEMPAGA 0 is the option "Pago", and numero() would give 0 for an unanswered question as
    // well. The optional keeps the two apart for the check.
    const std::optional<double> quem = frete().FieldByName("QUEMPAGA").isNull()
                                           ? std::nullopt
                                           : std::optional<double>(numero("QUEMPAGA"));
    // The sender's state is read from its label, so the sender, or its rural property, must have
    // been looked up before. The check runs ahead of the look-up so that a refusal leaves the CFOP
    // untouched.
    ChecaPropostaCfopFrete(Label_UFRemetente->text().trimmed().toStdString(), texto("UF_DESTINATARIO"), quem);
    // When no CFOP is found the field keeps its value. Otherwise the number becomes text of at
    // least four digits, so 5353 is stored as "5353".
    if (const auto cfop = CfopFrete(banco(), Label_UFRemetente->text().trimmed().toStdString(), texto("UF_DESTINATARIO")))
        frete().FieldByName("CODIGO_NATUREZA_OPERACAO")
            .setAsString(report::formatFloat(*cfop, QStringLiteral("0000")).toStdString());
}

// ---- Price, freight value, totals, ICMS ----

void TF_Fretes_CTRC_Detalhe::PrecoFreteEnter() { v_old_id_preco_frete = numero("ID_PRECO_FRETE"); }

// Reads the chosen price, brings its kind of freight and toll to the bill and recalculates. While
// an existing bill is being opened it stops after filling the labels.
void TF_Fretes_CTRC_Detalhe::PrecoFreteExit() {
    const double preco = numero("ID_PRECO_FRETE");
    // No price chosen: the rate goes to 0, which is what ValorSubtotalEnter then works with, and
    // the stored amounts are not changed.
    if (preco == 0) {
        Valor_Frete = 0;
        InicForm = false;
        return;
    }
    db::Query q(banco());
    // The company is part of the condition, so a price that belongs to another company is treated
    // as not existing.
    q.SQL().setText("select coalesce(valor_frete, 0), coalesce(valor_pedagio, 0), complemento_cidade, tipo_frete"
                    " from orbek_pec.preco_frete where id_preco_frete = :p and codigo_empresa = :e");
    q.ParamByName("p").setAsFloat(preco);
    q.ParamByName("e").setAsFloat(lista_.Empresa);
    q.Open();
    if (q.IsEmpty()) {
        // The opening flag is cleared before the throw; the lines further down that would do it
        // are not reached.
        InicForm = false;
        if (editando()) frete().FieldByName("ID_PRECO_FRETE").clear();
        campos_.at("ID_PRECO_FRETE")->setFocus();
        throw Refusal("Código preço frete inválido", Refusal::Kind::Error);
    }
    // Kept in a member because ValorSubtotalEnter needs it to work out the freight by weight.
    Valor_Frete = q.Fields(0).asFloat();
    Label_Preco->setText(QString::fromStdString(q.Fields(2).asString()));
    // The opening only reads: the stored kind, freight and totals stay until the user changes something.
    const bool abrindo = InicForm && !novo();
    if (editando() && !abrindo && !q.Fields(3).isNull()) frete().FieldByName("TIPO_PRECO").setAsFloat(q.Fields(3).asFloat());
    // A price changed after the opening brings its toll; the opening keeps an existing bill's stored
    // toll, while a new bill's first price brings it too.
    if (editando() && (!InicForm || novo()) && preco != v_old_id_preco_frete)
        frete().FieldByName("VALOR_PEDAGIO").setAsFloat(q.Fields(1).asFloat());
    Label_ValorTonelada->setText(report::formatFloat(Valor_Frete, QStringLiteral("###,##0.00")));
    // Cleared after the toll test above, which still needs it, and before the early return, so
    // that the next pass counts as a change by the user.
    InicForm = false;
    if (abrindo) return;
    // Focusing the field fires its entry handler, which works out the freight from the weight and
    // this price. That is why it stands before Calcula_Total, so that the total is made from the
    // new freight.
    if (QWidget* w = campos_.at("VALOR_SUBTOTAL"); w->isVisible()) w->setFocus();
    Calcula_Total();
}

void TF_Fretes_CTRC_Detalhe::ValorSubtotalEnter() {
    if (!editando()) return;
    // The result is optional: when weight and rate give no value, the amount already in the field
    // stays.
    if (const auto v = ValorFretePorPeso(numero("PESO_FRETE"), Valor_Frete)) frete().FieldByName("VALOR_SUBTOTAL").setAsFloat(*v);
}

// Works in three steps: the base from the five amounts, the ICMS from base and rate, then the
// total from the amounts and the ICMS. Each result is written to the row before the next step
// reads it, so the order cannot be changed.
void TF_Fretes_CTRC_Detalhe::Calcula_Total() {
    if (!editando()) return;
    // ICMS goes in as 0 with the flag off because just the base is taken from this first call; the
    // tax itself is not known yet.
    const TotaisFreteCTRC base = TotaisFrete(numero("VALOR_SEC_CAT"), numero("VALOR_SUBTOTAL"), numero("VALOR_DESPESAS"),
                                             numero("VALOR_PEDAGIO"), numero("VALOR_OUTROS"), 0, false);
    frete().FieldByName("BASE_CALCULO").setAsFloat(base.Base);
    // The ICMS follows the base as it follows the rate, and the total follows both.
    if (const auto icms = IcmsFrete(base.Base, numero("ALIQUOTA"))) frete().FieldByName("VALOR_ICMS").setAsFloat(*icms);
    // VALOR_ICMS is read back from the row, so when IcmsFrete gave no result the amount already
    // stored there enters the total. The last argument passes on the company's parameter on who
    // pays the ICMS.
    const TotaisFreteCTRC t = TotaisFrete(numero("VALOR_SEC_CAT"), numero("VALOR_SUBTOTAL"), numero("VALOR_DESPESAS"),
                                          numero("VALOR_PEDAGIO"), numero("VALOR_OUTROS"), numero("VALOR_ICMS"),
                                          lista_.Parametros.IcmsPagoTomador != 0);
    frete().FieldByName("VALOR_TOTAL").setAsFloat(t.Total);
}

void TF_Fretes_CTRC_Detalhe::AliquotaExit() { Calcula_Total(); }

void TF_Fretes_CTRC_Detalhe::SituacaoTributariaExit() {
    // A situation without a reduction type counts as 0, so the reduction rate can be typed only
    // for situations that have one.
    const double reducao = primeiro("select coalesce(codigo_tipo_reducao, 0) from orbek_fis.situacao_tributaria"
                                    " where codigo_situacao_tributaria = :p",
                                    db::Value(texto("SITUACAO_TRIBUTACAO_ICMS")))
                               .toDouble();
    campos_.at("ALIQUOTA_REDUCAO")->setEnabled(reducao != 0);
}

// ---- Vehicle ----

void TF_Fretes_CTRC_Detalhe::travaVeiculo(bool Trava) {
    // These four describe the vehicle and are locked while they come from a registered one.
    for (const char* c : {"MARCA_VEICULO", "PLACA", "UF_PLACA", "PLACA_CARRETA"}) campos_.at(c)->setEnabled(!Trava);
    // The plate's city is not in the vehicle record, so locking does not touch it; unlocking makes
    // sure it can be typed.
    if (!Trava) campos_.at("ID_CIDADE_PLACA")->setEnabled(true);
}

void TF_Fretes_CTRC_Detalhe::VeiculoExit() {
    const double veiculo = numero("CODIGO_VEICULO");
    // No code means a vehicle typed by hand, so its fields are opened.
    if (veiculo == 0) {
        travaVeiculo(false);
        return;
    }
    db::Query q(banco());
    q.SQL().setText("select substr(orbek_fro.descricao_equipamento(e.codigo_equipamento), 1, 30),"
                    " substr(coalesce(m.descricao, e.marca), 1, 15), e.placa, e.uf_placa, null::varchar as placa_carreta"
                    " from orbek_fro.equipamento e left join orbek_fro.marca m on m.id_marca = e.id_marca"
                    " where e.codigo_equipamento = :v");
    q.ParamByName("v").setAsFloat(veiculo);
    q.Open();
    // An unknown code is reported but not thrown: the focus goes back, the fields are opened for
    // typing and the code stays in the row.
    if (q.IsEmpty()) {
        travaVeiculo(false);
        campos_.at("CODIGO_VEICULO")->setFocus();
        ui::error(u("O veículo informado não existe cadastrado no módulo patrimonial!"));
        return;
    }
    // When the bill is only being viewed, the stored vehicle data are left as they are and the
    // locks are not changed.
    if (!editando()) return;
    if (db::Field* f = frete().FindField("DESCRICAO_VEICULO")) f->setValue(q.Fields(0).value());
    // The brand falls back from the brand table to the vehicle's own text. If both are missing,
    // brand, plate and state are kept as they stand on the bill.
    if (!q.Fields(1).isNull()) {
        frete().FieldByName("MARCA_VEICULO").setValue(q.Fields(1).value());
        frete().FieldByName("PLACA").setValue(q.Fields(2).value());
        frete().FieldByName("UF_PLACA").setValue(q.Fields(3).value());
    }
    travaVeiculo(true);
    // The city is the next thing the user has to supply, as the vehicle does not bring it.
    if (QWidget* w = campos_.at("ID_CIDADE_PLACA"); w->isVisible()) w->setFocus();
}

void TF_Fretes_CTRC_Detalhe::UFPlacaExit() {
    const std::string uf = texto("UF_PLACA");
    // An empty state is accepted here; the check is for wrong codes, not for missing ones.
    if (uf.empty()) return;
    // uf is the column asked for and also the condition, so a found row cannot give null and a
    // null answer means the state does not exist.
    if (primeiro("select uf from orbek_mat.estado where uf = :p", db::Value(uf)).isNull()) {
        campos_.at("UF_PLACA")->setFocus();
        throw Refusal("Unidade de Federação não localizada! Verifique se foi informada corretamente.",
                      Refusal::Kind::Information);
    }
}

void TF_Fretes_CTRC_Detalhe::TransportadoraExit() {
    if (!editando()) return;
    // The name is a display column of the list's row and does not follow a new code by itself. An
    // unknown carrier gives null, which blanks the old name.
    if (db::Field* f = frete().FindField("RAZAO_SOCIAL_TRANSPORTADORA"))
        f->setValue(primeiro("select razao_social from orbek_ven.transportadora where sequencial_transportadora = :p",
                             db::Value(numero("TRANSPORTADORA"))));
}

void TF_Fretes_CTRC_Detalhe::MotoristaExit() {
    if (!editando()) return;
    // The same refresh for the driver's name.
    if (db::Field* f = frete().FindField("NOME_MOTORISTA"))
        f->setValue(primeiro("select nome from orbek_rh.funcionario where codigo_funcionario = :p",
                             db::Value(numero("CODIGO_MOTORISTA"))));
}

void TF_Fretes_CTRC_Detalhe::CidadeExit(const char* Campo, ui::Label* Rotulo) {
    // No city chosen: the label is emptied without asking the database.
    if (numero(Campo) == 0) {
        Rotulo->setText({});
        return;
    }
    db::Query q(banco());
    // The state may be missing; coalesce then keeps the city's name, giving "Campinas - " instead
    // of nothing.
    q.SQL().setText("select nome || ' - ' || coalesce(uf, '') from orbek_fin.cidade where codigo_cidade = :c");
    q.ParamByName("c").setAsFloat(numero(Campo));
    q.Open();
    Rotulo->setText(q.IsEmpty() ? QString() : QString::fromStdString(q.Fields(0).asString()));
}

void TF_Fretes_CTRC_Detalhe::DataEmissaoExit() {
    // The return date is proposed just once, while it is empty: a date already there is not moved
    // when the issue date changes later.
    if (editando() && frete().FieldByName("DATA_RETORNO").isNull() && !frete().FieldByName("DATA_EMISSAO").isNull())
        frete().FieldByName("DATA_RETORNO").setValue(frete().FieldByName("DATA_EMISSAO").value());
}

// ---- Observations ----

void TF_Fretes_CTRC_Detalhe::ObservacaoPadraoClick() {
    if (!editando()) return;
    // The present text is passed in together with the company's standard one, and the result
    // replaces the whole field.
    frete().FieldByName("OBSERVACAO").setAsString(ComObservacaoPadrao(texto("OBSERVACAO"), lista_.Parametros.ObservacaoCtrc));
}

void TF_Fretes_CTRC_Detalhe::CondicoesEspeciaisClick() {
    if (!editando()) return;
    std::string condicao;
    // Products can be looked up for an own outgoing note only; otherwise the condition text stays
    // empty.
    if (numero("NOTA_PROPRIA") == 1) {
        // The chosen outgoing note's products (by its key), not the first note of that number anywhere.
        db::Query q(banco());
        // With the note's key, that note alone is used; without it, the number counts together
        // with the company. The types come sorted, so a note with both kinds yields 'CONGELADO'
        // first, and it is that first row which decides the text.
        q.SQL().setText("select distinct trim(p.tipo_conservacao) as tipo from orbek_ven.item_saida_produto i"
                        " join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto"
                        " join orbek_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida"
                        " where (n.sequencial_nota_saida = :seq or (:seq is null and n.nota_saida = :numero"
                        "        and n.codigo_empresa = :empresa))"
                        "   and trim(p.tipo_conservacao) in ('RESFRIADO', 'CONGELADO') order by 1");
        q.ParamByName("seq").setValue(frete().FieldByName("SEQUENCIAL_NOTA_SAIDA").value());
        q.ParamByName("numero").setValue(frete().FieldByName("NOTA_SAIDA_TRANSPORTADA").value());
        q.ParamByName("empresa").setAsFloat(lista_.Empresa);
        q.Open();
        if (!q.IsEmpty()) condicao = CondicaoEspecialTransporte(q.Fields(0).asString());
    }
    const std::string memo = texto("OBSERVACAO");
    // Text already in the field is kept and the condition goes on a new line below it.
    frete().FieldByName("OBSERVACAO").setAsString(memo.empty() ? condicao : memo + "\n" + condicao);
}

// ---- Transported notes ----

void TF_Fretes_CTRC_Detalhe::AbreNotas() {
    // Closed first so that the reopening uses the new parameter and fetches the rows afresh.
    Q_FreteCTRCNota.Close();
    Q_FreteCTRCNota.ParamByName("id_frete_ctrc").setValue(frete().FieldByName("ID_FRETE_CTRC").value());
    Q_FreteCTRCNota.Open();
    const bool vazia = Q_FreteCTRCNota.IsEmpty();
    const bool liberado = numero("LIBERADO") == 1;
    // Both buttons need a note to act on and a bill that is not released.
    b_altera_nota->setEnabled(!vazia && !liberado);
    b_exclui_nota->setEnabled(!vazia && !liberado);
}

void TF_Fretes_CTRC_Detalhe::b_adiciona_notaClick() {
    // A note refers to its bill by key, so a bill still being edited is saved first. If the save
    // is refused, the exception leaves here and no note is started.
    if (editando()) {
        Grava();
        // Puts the bill back into editing after the save, so the user can go on with it once the
        // note window is closed.
        frete().Edit();
    }
    nota_->NovoRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::b_altera_notaClick() {
    // Guards the call itself, whatever the state of the button: without a note there is no row to
    // edit.
    if (Q_FreteCTRCNota.IsEmpty()) return;
    nota_->AlteraRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::b_exclui_notaClick() {
    if (Q_FreteCTRCNota.IsEmpty()) return;
    nota_->ExcluiRegistro(Q_FreteCTRCNota);
    // Reading the notes again also locks the change and delete buttons when the last note has
    // gone.
    AbreNotas();
}

} // namespace orbek
