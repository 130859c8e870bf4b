/*
 * Lists the entry notes of one company in a modal screen and starts new, alter, delete, cancel,
 * print and freight export from it. Abre sets the company and reloads its parameters, and Atualiza
 * then reopens MainTable with the SQL of the chosen radio button. The detail screen works on the
 * same MainTable, so the defaults in novaNota and the checks in antesGravarNota run through that
 * dataset's events rather than from the buttons. Cancelling, printing and the freight export take
 * their notes from the grid selection through NotasSelecionadas. The number shown on a new note
 * and the number drawn at saving come from two methods whose branches must stay in step.
 */
#include "payables/u_nota_entrada.h"

#include "forms/rotinas_impressao_nota.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "frame/u_orbek_clausula_in.h"
#include "payables/geracao_nfe_registro.h"
#include "payables/nota_entrada_sql.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QColor>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

// A QPointer turns null by itself when the widget is destroyed, so a stale address is not left
// behind after the list closes.
QPointer<TF_NotaEntrada> F_NotaEntrada;

namespace {
using ui::u;
inline constexpr const char* kMsgNotaListaCadastrada = "Nota de Entrada já Cadastrada!!";
inline constexpr const char* kMsgCategoriaInativa = "Categoria de Entrada informada não está ativa! ";
inline constexpr const char* kMsgFornecedorInativo =
    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
inline constexpr const char* kMsgTransportadoraInativa =
    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ";

// Field values may be assigned in these two states; verifica_conta_contabil tests this before it
// writes the cost object.
bool editandoLista(const db::DataSet& ds) {
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}
} // namespace

// The batch routine takes a list of keys, so the single note goes in as a list of one.
void GeraNFeNotaEntrada(QWidget* Owner, double Nota) {
    ExecutaGeracaoNFeRegistrada(Owner, {Nota}, "FE", -1, 1);
}

// ShowModal returns when the user closes the list, so the form lives just for this call. It is
// freed on both paths, and an exception is passed on after the release.
void AbreListaNotaEntrada(QWidget* Owner) {
    TF_NotaEntrada* l = ui::create<TF_NotaEntrada>(Owner);
    F_NotaEntrada = l;
    try {
        l->ShowModal();
    } catch (...) {
        l->Free();
        throw;
    }
    l->Free();
}

// ---- The designed list ----

TCF_NotaEntrada::TCF_NotaEntrada(QWidget* Owner) : TF_EntryGrid5(Owner) {
    setObjectName(QStringLiteral("CF_NotaEntrada"));
    // The inherited filter controls are hidden because the radio buttons and the company box below
    // choose what is listed.
    B_Filtro->setVisible(false);
    Filtro1->setVisible(false);
    B_Frete = new ui::SpeedButton(this, QStringLiteral("B_Frete"), u("F&rete"));
    B_CancelaNota = new ui::SpeedButton(this, QStringLiteral("B_CancelaNota"), u("&Cancela Nota"));
    B_CancelaNota->setHint(u("Cancela o registro corrente"));
    ToolBar1->add(B_Frete);
    ToolBar1->add(B_CancelaNota);

    auto* barra = new QHBoxLayout;
    Label_Empresa = new ui::Label(this, QStringLiteral("Label_Empresa"), u("Empresa"));
    cbEmpresa = new ui::ComboBox(this, QStringLiteral("cbEmpresa"));
    cbEmpresa->setMinimumWidth(300);
    RadioButton1 = new QRadioButton(u("Serviço"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(u("Automática"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(u("Canceladas"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton4 = new QRadioButton(u("Denegadas"), this);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    // Must agree with the constructor of TF_NotaEntrada, which loads the SQL for
    // TipoListaNota::Servico first. Radio buttons with the same parent exclude each other, so one
    // choice is active at a time.
    RadioButton1->setChecked(true);
    CB_Espelho = new ui::CheckBox(this, QStringLiteral("CB_Espelho"), u("Imprimir Somente Espelho"));
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Empresa, cbEmpresa, RadioButton1, RadioButton2,
                                                      RadioButton3, RadioButton4, CB_Espelho})
        barra->addWidget(w);
    barra->addStretch();
    formLayout()->addLayout(barra);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DS_MainTable);
    // Cells are not edited in place: changes go through the detail screen, which works on the same
    // dataset.
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    // NotasSelecionadas depends on multiple selection, since cancelling, printing and the freight
    // export can each take several notes in one go.
    DBGrid1->setMultiSelect(true);
    const QString valor = QStringLiteral("###,###,##0.00");
    DBGrid1->addColumn(QStringLiteral("ESPECIE"), u("Espécie"), 55);
    DBGrid1->addColumn(QStringLiteral("SERIE"), u("Série"), 45);
    DBGrid1->addColumn(QStringLiteral("NOTA_ENTRADA"), u("Nota Entrada"), 85);
    DBGrid1->addColumn(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), u("Fornecedor"), 260);
    DBGrid1->addColumn(QStringLiteral("EMISSAO"), u("Emissão"), 80);
    DBGrid1->addColumn(QStringLiteral("ENTRADA"), u("Entrada"), 80);
    DBGrid1->addColumn(QStringLiteral("TOTAL_PRODUTOS"), u("Total Produto"), 100)->displayFormat = valor;
    DBGrid1->addColumn(QStringLiteral("VALOR_TOTAL"), u("Valor Total"), 100)->displayFormat = valor;
    formLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    setClientSize(900, 520);
}

// ---- The list ----

TF_NotaEntrada::TF_NotaEntrada(QWidget* Owner) : TCF_NotaEntrada(Owner) {
    setObjectName(QStringLiteral("F_NotaEntrada"));
    setCaption(u("Nota Fiscal de Entrada"));

    // The text has to be in place before FormShow, which binds CODIGO_EMPRESA ahead of the first
    // Atualiza.
    MainTable.SQL().setText(SqlListaNotaEntrada(TipoListaNota::Servico));
    PreparaAtualizacaoListaNota(UPD_MainTable);
    MainTable.OnNewRecord = [this](db::DataSet& ds) { novaNota(ds); };
    MainTable.BeforePost = [this](db::DataSet& ds) { antesGravarNota(ds); };
    // The status differs from row to row, so the cancel and delete buttons are set again each time
    // the cursor moves.
    MainTable.AfterScroll = [this](db::DataSet&) { habilitaNota(); };

    // Companies the user may work with, in the order shown in cbEmpresa. The box finds a company
    // by its row position, so this order and the box items must match. Company 3 is shown as "(03)
    // " followed by its name.
    Q_Empresa.setName("Q_Empresa");
    Q_Empresa.SQL().setText(
        "select /*PRG# 3343*/ e.codigo_empresa, e.razao_social,"
        "       '(' || to_char(e.codigo_empresa, 'FM09') || ') ' || e.razao_social as descricao"
        "  from orbek_fis.empresa e where orbek.permissao_empresa(e.codigo_empresa) = 1 order by e.razao_social");
    // The formatted funrural text is always eight characters: a longer description is cut, a
    // shorter one is filled with blanks, and a null one becomes eight blanks.
    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().setText("select /*PRG# 3343*/ p.*, rpad(upper(nvl(p.descricao_funrural, ' ')), 8)::varchar(8)"
                               "       as descricao_funrural_formatada"
                               "  from orbek_pec.parametros p where p.codigo_empresa = :empresa::double precision");
    // Finds the account behind a code, with the number of cost objects linked to it. The object's
    // code and description are filled when exactly one is linked and are null for none or several,
    // as there is then no single choice. An account may belong to the company or to one it is a
    // branch of; the company's own sorts first and limit 1 keeps it.
    Q_ContaContabil.setName("Q_ContaContabil");
    Q_ContaContabil.SQL().setText(
        "select /*PRG# 3343*/ c.codigo_conta_contabil, nvl(c.possui_centro_custo, 0) as possui_centro_custo,"
        "       (select count(*) from orbek_fis.conta_contabil_objeto_custo o"
        "         where o.codigo_conta_contabil = c.codigo_conta_contabil) as possui_objeto_custo,"
        "       (select case when count(*) = 1 then min(o.codigo_objeto_custo) end"
        "          from orbek_fis.conta_contabil_objeto_custo o"
        "         where o.codigo_conta_contabil = c.codigo_conta_contabil) as codigo_objeto_custo,"
        "       (select case when count(*) = 1 then min(oc.descricao) end from orbek_fis.conta_contabil_objeto_custo o"
        "          join orbek_ger.objeto_custo oc on oc.codigo_objeto_custo = o.codigo_objeto_custo"
        "         where o.codigo_conta_contabil = c.codigo_conta_contabil) as descricao"
        "  from orbek_fis.conta_contabil c"
        " where c.conta = :codigo_empenho::double precision"
        "   and (c.codigo_empresa = :codigo_empresa::double precision"
        "        or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
        "                                 where f.codigo_empresa_filial = :codigo_empresa::double precision))"
        " order by case when c.codigo_empresa = :codigo_empresa::double precision then 0 else 1 end limit 1");

    // Appended to several queries below; it works because each of them gives its main table the
    // alias t.
    const char* nota = " where t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision";
    Q_Tributacao.setName("Q_Tributacao");
    Q_Tributacao.SQL().setText(std::string("select /*PRG# 3344*/ t.* from orbek_mat.v_tributacao_entrada t") + nota +
                               " and t.codigo_tipo_imposto in (1, 2) order by t.codigo_tipo_imposto");
    Q_Icm.setName("Q_Icm");
    // A sum without group by returns one row even when the note has no tax rows, and nvl turns the
    // null sum into 0, so a reader gets zeros instead of an empty set.
    Q_Icm.SQL().setText(std::string("select /*PRG# 3344*/ nvl(sum(t.base_calculo), 0) as base_calculo,"
                                    " nvl(sum(t.imposto_creditado), 0) as imposto_creditado"
                                    " from orbek_mat.v_tributacao_entrada t") + nota + " and t.codigo_tipo_imposto = 1");
    Q_Ipi.setName("Q_Ipi");
    Q_Ipi.SQL().setText(std::string("select /*PRG# 3344*/ nvl(sum(t.base_calculo), 0) as base_calculo,"
                                    " nvl(sum(t.imposto_creditado), 0) as imposto_creditado"
                                    " from orbek_mat.v_tributacao_entrada t") + nota + " and t.codigo_tipo_imposto = 2");
    Q_ImpostoRenda.setName("Q_ImpostoRenda");
    // Turns tax rows into columns of a single row: a note with 30 under type 7 and 12 under type 6
    // gives funrural 30, inss 12, and 0 for irrf and csll.
    Q_ImpostoRenda.SQL().setText(
        std::string("select /*PRG# 3344*/ nvl(sum(case when t.codigo_tipo_imposto = 5 then t.imposto_creditado end), 0) as irrf,"
                    " nvl(sum(case when t.codigo_tipo_imposto = 11 then t.imposto_creditado end), 0) as csll,"
                    " nvl(sum(case when t.codigo_tipo_imposto = 7 then t.imposto_creditado end), 0) as funrural,"
                    " nvl(sum(case when t.codigo_tipo_imposto = 6 then t.imposto_creditado end), 0) as inss"
                    " from orbek_mat.tributacao_entrada t") + nota);
    Q_Acerto.setName("Q_Acerto");
    // The left joins keep the settlement in the result when it has no purchase order, owner or
    // property; those names are then null.
    Q_Acerto.SQL().setText(
        "select /*PRG# 3344*/ a.*, pe.nome as nome_pecuarista, pr.descricao as descricao_propriedade"
        "  from orbek_pec.acerto a"
        "  left join orbek_pec.ordem_compra_gado oc on oc.id_ordem_compra_gado = a.id_ordem_compra_gado"
        "  left join orbek_ven.entidade pe on pe.id_entidade = oc.id_entidade_proprietario"
        "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = a.id_propriedade_rural"
        " where a.situacao_acerto = 'C' and a.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision");
    Q_UFEmpresa.setName("Q_UFEmpresa");
    Q_UFEmpresa.SQL().setText("select /*PRG# 3344*/ e.uf from orbek_fis.empresa e"
                              " where e.codigo_empresa = :CODIGO_EMPRESA::double precision");
    Q_Titulo_Pagar.setName("Q_Titulo_Pagar");
    Q_Titulo_Pagar.SQL().setText(
        "select /*PRG# 3344*/ t.* from orbek_fin.titulo_pagar t"
        "  join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        " where e.codigo_especie = 'TIT' and t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
        " order by t.data_vencimento");
    Q_TranspAvulsa.setName("Q_TranspAvulsa");
    // The quantity is summed in a subquery so that a note with several items still gives one row.
    // The left join keeps notes that have no transporter.
    Q_TranspAvulsa.SQL().setText(
        "select /*PRG# 3344*/ tr.razao_social, n.placa_veiculo, n.uf_placa, n.peso_bruto, n.peso_liquido,"
        "       (select nvl(sum(i.quantidade), 0) from orbek_pec.item_descricao_nota i"
        "         where i.sequencial_nota_entrada = n.sequencial_nota_entrada) as quantidade, n.tipo_frete"
        "  from orbek_mat.nota_entrada n"
        "  left join orbek_ven.transportadora tr on tr.sequencial_transportadora = n.sequencial_transportadora"
        " where n.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision");
    Q_Impressao_Nota.setName("Q_Impressao_Nota");
    Q_Impressao_Nota.SQL().setText("select /*PRG# 3344*/ n.* from orbek_mat.nota_entrada n"
                                   " where n.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision");
    Q_ParametroVendas.setName("Q_ParametroVendas");
    Q_ParametroVendas.SQL().setText("select /*PRG# 3344*/ p.* from orbek_ven.parametros p"
                                    " where p.codigo_empresa = :CODIGO_EMPRESA::double precision");
    Q_Exportacao_Frete_Morvaje.setName("Q_Exportacao_Frete_Morvaje");
    Q_Exportacao_Frete_Morvaje.SQL().setText(SqlExportacaoFrete());

    B_Novo->OnClick = ui::handler(this, &TF_NotaEntrada::B_NovoClick);
    B_Frete->OnClick = ui::handler(this, &TF_NotaEntrada::B_FreteClick);
    B_CancelaNota->OnClick = ui::handler(this, &TF_NotaEntrada::B_CancelaNotaClick);
    // Goes through the button's Click so that a double click and the button follow the same path.
    DBGrid1->OnDblClick = [this](QObject* s) { B_Altera->Click(); (void)s; };
    DBGrid1->OnCellStyle = [](const ui::GridCell& c, ui::CellStyle& st) {
        // The last argument is true just for the row that is both current and selected; other
        // selected rows get the colour of their status.
        const int cor = CorLinhaNota(c.valueOf(QStringLiteral("SITUACAO")).toString(),
                                     c.valueOf(QStringLiteral("AUTOMATICA")).toDouble() == 1, c.current && c.selected);
        st.text = QColor::fromRgb(static_cast<QRgb>(cor));
    };
    // clicked is raised by the user's action, not by setChecked, so the initial choice does not
    // load the list. It also comes once per change, while toggled would fire for the button
    // switched on and for the one switched off.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        connect(r, &QRadioButton::clicked, this, [this] { ui::guarded(this, [this] { Atualiza(); }); });
    // Item n of the box is row n of Q_Empresa counted from 0, so index 2 means First and then two
    // steps to the third row. An index below 0 means nothing is chosen.
    cbEmpresa->OnChange = [this](QObject*) {
        if (cbEmpresa->ItemIndex() < 0) return;
        Q_Empresa.First();
        Q_Empresa.MoveBy(cbEmpresa->ItemIndex());
        Abre(Q_Empresa["CODIGO_EMPRESA"].asFloat());
    };
}

// The handlers capture this, so they are removed before the rest of the form is torn down and the
// dataset can no longer call into it. The global pointer is cleared just when it still refers to
// this instance, because a newer list may have replaced it.
TF_NotaEntrada::~TF_NotaEntrada() {
    MainTable.AfterScroll = nullptr;
    MainTable.OnNewRecord = nullptr;
    MainTable.BeforePost = nullptr;
    if (F_NotaEntrada == this) F_NotaEntrada = nullptr;
}

// Reads the general settings once in the life of the form. Methods that depend on them call it
// first, so it does not matter which one runs first.
void TF_NotaEntrada::leParametros() {
    if (parametrosLidos_) return;
    parametrosLidos_ = true;
    CALCULO_FATURAMENTO = LeConfiguracao("CALCULO_FATURAMENTO").toString();
    const db::Value unificado = LeConfiguracao("PLANO_CONTAS_UNIFICADO");
    // A missing setting counts as 0, which switches off the account check in antesGravarNota.
    plano_contas_unificado = unificado.isNullOrEmpty() ? 0 : static_cast<int>(unificado.toDouble());
    tipo_nota = "NE";
}

// Switches the list to a company. codigo_empresa is set first because Atualiza and the numbering
// methods read it, and the list is reopened last, when the parameters already belong to the new
// company.
void TF_NotaEntrada::Abre(double Empresa) {
    leParametros();
    codigo_empresa = Empresa;
    const ParametrosVendaNota v = LeParametrosVendaNota(Empresa);
    utiliza_nfe = static_cast<int>(v.UtilizaNfe);
    tipo_ambiente = static_cast<int>(v.TipoAmbiente);
    Q_ParametroVendas.Close();
    Q_ParametroVendas.ParamByName("CODIGO_EMPRESA").setAsFloat(Empresa);
    Q_ParametroVendas.Open();
    // Without a parameters row the issuer type is 0, so the test for type 1 in B_CancelaNotaClick
    // does not hold.
    tipo_emissor = static_cast<int>(Q_ParametroVendas.IsEmpty() ? 0 : Q_ParametroVendas["TIPO_EMISSOR"].asFloat());
    if (!Q_Empresa.Active()) Q_Empresa.Open();
    if (Q_Empresa.Locate("CODIGO_EMPRESA", {db::Value(Empresa)})) {
        // Filling the box and moving its index would otherwise raise its change event, and the
        // OnChange handler would call Abre again from inside Abre.
        const QSignalBlocker b(cbEmpresa);
        if (cbEmpresa->count() != Q_Empresa.RecordCount()) {
            cbEmpresa->clear();
            const int coluna = Q_Empresa.FieldByName("DESCRICAO").index();
            // valueAt reads by row number and leaves the cursor on the company that Locate found,
            // whose RecNo is needed after the loop.
            for (int r = 0; r < Q_Empresa.RecordCount(); ++r)
                cbEmpresa->addItem(QString::fromStdString(Q_Empresa.valueAt(r, coluna).toString()));
        }
        // RecNo counts from 1 and the box from 0, so record 3 selects item 2.
        cbEmpresa->setCurrentIndex(Q_Empresa.RecNo() - 1);
    }
    Q_Parametros.Close();
    Q_Parametros.ParamByName("empresa").setAsFloat(Empresa);
    Q_Parametros.Open();
    Atualiza();
}

// Servico is the fallback, so the list has a valid type even if no button is checked.
TipoListaNota TF_NotaEntrada::TipoSelecionado() const {
    if (RadioButton2->isChecked()) return TipoListaNota::Automatica;
    if (RadioButton3->isChecked()) return TipoListaNota::Canceladas;
    if (RadioButton4->isChecked()) return TipoListaNota::Denegadas;
    return TipoListaNota::Servico;
}

// The SQL changes with the radio button, so the company is bound again after the new text is set
// and before the dataset opens.
void TF_NotaEntrada::Atualiza() {
    MainTable.Close();
    MainTable.SQL().setText(SqlListaNotaEntrada(TipoSelecionado()));
    MainTable.ParamByName("CODIGO_EMPRESA").setAsFloat(codigo_empresa);
    MainTable.Open();
}

// A missing parameters row and a group of 0 are treated alike. This method just warns; it is
// B_PrintClick that stops when the group is not set.
void TF_NotaEntrada::avisaGrupoIcms() {
    if (Q_Parametros.IsEmpty() || Q_Parametros["SEQUENCIAL_GRUPO_ICMS"].asFloat() == 0)
        ui::warning(u(std::string(kMsgGrupoIcmsNaoConfigurado) + NumeroFrete(codigo_empresa) + ".\n" +
                      kMsgGrupoIcmsParametrizacao),
                    u("Atenção"));
}

void TF_NotaEntrada::FormShow(QObject* Sender) {
    leParametros();
    const db::Value atual = EmpresaAtual();
    Q_Empresa.Close();
    Q_Empresa.Open();
    double empresa = atual.isNull() ? 0 : atual.toDouble();
    // When the current company is not among those the user may see, the first permitted one is
    // taken instead. If the user has none at all, the current company stays.
    if (!Q_Empresa.Locate("CODIGO_EMPRESA", {atual}) && !Q_Empresa.IsEmpty()) {
        Q_Empresa.First();
        empresa = Q_Empresa["CODIGO_EMPRESA"].asFloat();
    }
    codigo_empresa = empresa;
    // Bound before the base FormShow, so a list opened there is already limited to this company.
    MainTable.ParamByName("CODIGO_EMPRESA").setAsFloat(empresa);
    TF_EntryGrid5::FormShow(Sender);
    Abre(empresa);
    avisaGrupoIcms();
    SQL_Exportacao = SqlExportacaoFrete();
    B_CancelaNota->setEnabled(!MainTable.IsEmpty());
    tipo_nota = "NE";
}

// Opening also sets the buttons, so that an empty result, with no row to stand on, disables cancel
// and delete.
void TF_NotaEntrada::MainTableAfterOpen(db::DataSet& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    habilitaNota();
}

// Cancel and delete need a current note whose status NotaAtiva accepts; delete also needs
// NO_Delete to be off. New notes are not entered in the automatic list, whatever NO_Insert says.
// The menu items copy the state of their buttons, so the two must be changed together.
void TF_NotaEntrada::habilitaNota() {
    if (!MainTable.Active()) return;
    const bool ativa = !MainTable.IsEmpty() && NotaAtiva(MainTable["SITUACAO"].asString());
    B_CancelaNota->setEnabled(ativa);
    B_Exclui->setEnabled(ativa && !NO_Delete);
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (RadioButton2->isChecked()) B_Novo->setEnabled(false);
    else B_Novo->setEnabled(!NO_Insert);
    Novo1->setEnabled(B_Novo->isEnabled());
}

void TF_NotaEntrada::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    Atualiza();
}

// Collects the keys of the marked rows by moving MainTable to each bookmark, then returns to the
// starting row. Callers rely on that return: B_CancelaNotaClick and B_PrintClick read the current
// row afterwards. A closed dataset or an empty selection gives an empty list.
std::vector<double> TF_NotaEntrada::NotasSelecionadas() {
    std::vector<double> notas;
    if (!MainTable.Active()) return notas;
    const db::Bookmark atual = MainTable.GetBookmark();
    for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
        MainTable.GotoBookmark(b);
        notas.push_back(MainTable["SEQUENCIAL_NOTA_ENTRADA"].asFloat());
    }
    MainTable.GotoBookmark(atual);
    return notas;
}

// ---- Numbering and account rule ----

double TF_NotaEntrada::ProximoNumeroNF() {
    leParametros();
    const ParametrosVendaNota v = LeParametrosVendaNota(codigo_empresa);
    db::Query q;
    db::Database& banco = *q.database();
    if (v.UtilizaNfe == 1 && v.TipoAmbiente == 1) return 0;  // the electronic counter is drawn at saving
    if (CALCULO_FATURAMENTO != "METODO_C" && v.ControlaNumeracaoNota != 0) {
        // With tipo_nota "DEM" the species and series of returned raw material are used; the "NE"
        // set by leParametros and FormShow leads to the normal ones.
        const bool devolucao = tipo_nota == "DEM";
        return ProximoNumeroSerie(codigo_empresa, devolucao ? v.EspecieDevMateriaPrima : v.EspecieMateriaPrima,
                                  devolucao ? v.SerieDevMateriaPrima : v.SerieMateriaPrima);
    }
    // Outside a save the number is only shown: drawn under the series' lock in a unit of its own;
    // the save draws it again inside its transaction when the system gives the number.
    double numero = 0;
    db::EmTransacao(banco, "previa_numero_nota", [&] { numero = ProximoNumeroParametrosNota(codigo_empresa, banco); });
    return numero;
}

// Returns a function instead of a number, because the number must be drawn on the connection and
// inside the transaction of the save. The branch is chosen now and the company is copied, so
// changing the company later does not affect a numerator already handed out.
NumeradorNota TF_NotaEntrada::NumeradorGravacao() {
    leParametros();
    const double empresa = codigo_empresa;
    const ParametrosVendaNota v = LeParametrosVendaNota(empresa);
    if (v.UtilizaNfe == 1 && v.TipoAmbiente == 1)
        return [empresa](db::Database& b) { return NumeroEletronicoNota(empresa, b); };
    if (CALCULO_FATURAMENTO != "METODO_C" && v.ControlaNumeracaoNota != 0) {
        // The note's own species and series (the raw-material ones unless the user changed them).
        db::Query* nota = &MainTable;
        // The dataset is captured by pointer, so species and series are read when the number is
        // drawn and include what the user typed meanwhile. The function must therefore not be
        // called after this form is gone.
        return [empresa, nota](db::Database& b) {
            return NumeroNotaNaGravacao(empresa, nota->FieldByName("ESPECIE").asString(),
                                        nota->FieldByName("SERIE").asString(), b);
        };
    }
    return [empresa](db::Database& b) { return ProximoNumeroParametrosNota(empresa, b); };
}

// Looks up the account and applies its cost object rule. With a cost centre and one linked object,
// the object is filled in and locked; with a cost centre and three objects, the user chooses;
// without a cost centre, or with no account found, the object is cleared and locked.
void TF_NotaEntrada::verifica_conta_contabil(double codigo_empenho) {
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName("codigo_empenho").setAsFloat(codigo_empenho);
    Q_ContaContabil.ParamByName("codigo_empresa").setAsFloat(codigo_empresa);
    Q_ContaContabil.Open();
    // May be null, since the rule can run with no detail screen open; the record is then still
    // updated and just the enabling of the field is skipped.
    TF_NotaEntradaDetalhe* d = F_NotaEntradaDetalhe;
    const double centro = Q_ContaContabil.IsEmpty() ? 0 : Q_ContaContabil["POSSUI_CENTRO_CUSTO"].asFloat();
    const double objetos = Q_ContaContabil.IsEmpty() ? 0 : Q_ContaContabil["POSSUI_OBJETO_CUSTO"].asFloat();
    // Fields can't be written while browsing, so an existing note is put into edit here. Calling
    // this method can thus leave MainTable in edit state.
    if (MainTable.Active() && !MainTable.IsEmpty() && MainTable.State() == db::DataSetState::Browse) MainTable.Edit();
    const bool editando = editandoLista(MainTable);
    if (centro == 1 && objetos == 1) {
        if (editando) {
            MainTable["CODIGO_OBJETO_CUSTO"].setValue(Q_ContaContabil["CODIGO_OBJETO_CUSTO"].value());
            MainTable["DESCRICAO_OBJETO_CUSTO"].setValue(Q_ContaContabil["DESCRICAO"].value());
        }
        if (d) d->HabilitaObjetoCusto(false);
    } else if (centro != 0) {
        if (d) d->HabilitaObjetoCusto(true);
    } else {
        if (editando) {
            MainTable["CODIGO_OBJETO_CUSTO"].setValue(db::Value());
            MainTable["DESCRICAO_OBJETO_CUSTO"].setValue(db::Value());
        }
        if (d) d->HabilitaObjetoCusto(false);
    }
}

// ---- New note and the checks before saving ----

void TF_NotaEntrada::novaNota(db::DataSet& ds) {
    leParametros();
    const ParametrosVendaNota v = LeParametrosVendaNota(codigo_empresa);
    ds["ESPECIE"].setAsString(v.EspecieMateriaPrima);
    ds["SERIE"].setAsString(v.SerieMateriaPrima);
    // This number is a preview and is 0 before PulaNumeroRedondo for electronic notes in
    // production.
    num_nota = PulaNumeroRedondo(ProximoNumeroNF());
    ds["NOTA_ENTRADA"].setAsFloat(num_nota);
    // The key is drawn when the record is started, not when it is saved, so it is already known
    // while the note is being filled in.
    ds["SEQUENCIAL_NOTA_ENTRADA"].setAsFloat(ProximaSequencia("orbek_mat.SQ_NOTA_ENTRADA"));
    ds["CODIGO_EMPRESA"].setAsFloat(codigo_empresa);
    ds["CONFERIDA"].setAsString("N");
    // date() drops the time of day, so both fields hold the plain date.
    const db::DateTime hoje = db::DateTime::now().date();
    ds["DATA_EMISSAO"].setValue(db::Value(hoje));
    ds["DATA_ENTRADA"].setValue(db::Value(hoje));
    // The duplicate check in antesGravarNota counts notes with this same origin.
    ds["ORIGEM"].setAsString("F");
    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_TOTAL"})
        ds[c].setAsFloat(0);
    ds["COMPLEMENTO"].setAsString("0");
    ds["SENHA"].setAsFloat(ProximaSequencia("orbek_mat.SQ_SENHA_NOTA"));
    ds["CODIGO_INDICE"].setAsFloat(1);
    ds["TIPO_FRETE"].setAsString("F");
    // Without a parameters row, the category and both remarks stay empty for the user to fill in.
    const bool temParametros = Q_Parametros.Active() && !Q_Parametros.IsEmpty();
    if (temParametros) {
        ds["SEQUENCIAL_CATEGORIA_ENTRADA"].setValue(Q_Parametros["CATEGORIA_A_PRAZO"].value());
        ds["OBSERVACOES"].setValue(Q_Parametros["OBSERVACAO_CORPO_NOTA"].value());
        ds["OBSERVACOES_ADICIONAIS"].setValue(Q_Parametros["OBSERVACAO_ADICIONAL"].value());
    }
    ds["ACERTO_PESSOA_JURIDICA"].setAsFloat(0);
    if (RadioButton1->isChecked()) ds["IMPRESSAO_BASE_ICMS"].setAsString("0");
}

// Stops the save with a message unless the cost object and the account both fit. The lookup runs
// first because it can fill in the object when the account has a single one, and the check that
// follows then sees that value.
void TF_NotaEntrada::validaContaContabil(db::DataSet& ds) {
    verifica_conta_contabil(ds["CODIGO_EMPENHO"].asFloat());
    const double objetos = Q_ContaContabil.IsEmpty() ? 0 : Q_ContaContabil["POSSUI_OBJETO_CUSTO"].asFloat();
    // An account with linked objects needs one of them, and an active one. A note with no object
    // matches no row in the query, so it is refused as well.
    if (objetos >= 1) {
        db::Query q;
        q.SQL().setText("select /*PRG# 3343*/ count(*) as qtde from orbek_fis.conta_contabil_objeto_custo c"
                        "  join orbek_ger.objeto_custo o on o.codigo_objeto_custo = c.codigo_objeto_custo"
                        " where c.codigo_conta_contabil = :conta::double precision and o.ativo = 1"
                        "   and c.codigo_objeto_custo = :objeto::double precision");
        q.ParamByName("conta").setValue(Q_ContaContabil["CODIGO_CONTA_CONTABIL"].value());
        q.ParamByName("objeto").setValue(ds["CODIGO_OBJETO_CUSTO"].value());
        q.Open();
        if (q["QTDE"].asFloat() == 0) {
            ui::error(u(kMsgObjetoCustoNaoPermitido));
            orbek::Abort();
        }
    }
    // A note without an account passes. Otherwise the account must be active, of financial type 1,
    // present in the plan of the company or of one it is a branch of, and a lowest-level account
    // with no children.
    if (!ds["CODIGO_EMPENHO"].isNull()) {
        db::Query q;
        q.SQL().setText(
            "select /*PRG# 3343*/ count(*) as qtde from orbek_ger.empenho e"
            " where e.codigo_empenho = :empenho::double precision and e.ativo = 1 and e.tipo_empenho_financeiro = 1"
            "   and exists (select 1 from orbek_fis.conta_contabil c"
            "                where c.conta = e.codigo_empenho"
            "                  and (c.codigo_empresa = :empresa::double precision"
            "                       or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
            "                                                where f.codigo_empresa_filial = :empresa::double precision))"
            "                  and pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0)");
        q.ParamByName("empenho").setValue(ds["CODIGO_EMPENHO"].value());
        q.ParamByName("empresa").setValue(ds["CODIGO_EMPRESA"].value());
        q.Open();
        if (q["QTDE"].asFloat() == 0) {
            ui::error(u(kMsgContaContabilInvalida));
            orbek::Abort();
        }
    }
}

// Runs before each post of MainTable. The steps depend on their order: the fields are completed
// first, and a failed check shows its message and calls Abort, so the steps after it do not run.
void TF_NotaEntrada::antesGravarNota(db::DataSet& ds) {
    leParametros();
    // a. The type from the record's boxes.
    if (TF_NotaEntradaDetalhe* d = F_NotaEntradaDetalhe) {
        // Return wins when both boxes are ticked, and no tick clears the type. With no detail
        // screen open, the stored type is left as it is.
        if (d->CB_Devolucao->Checked()) ds["TIPO"].setAsString("D");
        else if (d->CB_Condenacao->Checked()) ds["TIPO"].setAsString("C");
        else ds["TIPO"].setValue(db::Value());
    }
    const bool nova = ds.State() == db::DataSetState::Insert;
    // b. A number already used by a note of the company, species and series.
    if (nova && CALCULO_FATURAMENTO == "METODO_C") {
        db::Query q;
        q.SQL().setText("select /*PRG# 3343*/ count(*) as qtde from orbek_mat.nota_entrada"
                        " where codigo_empresa = :empresa::double precision and nota_entrada = :nota::double precision"
                        "   and especie = :especie::varchar and serie = :serie::varchar and origem = 'F'");
        q.ParamByName("empresa").setValue(ds["CODIGO_EMPRESA"].value());
        q.ParamByName("nota").setValue(ds["NOTA_ENTRADA"].value());
        q.ParamByName("especie").setValue(ds["ESPECIE"].value());
        q.ParamByName("serie").setValue(ds["SERIE"].value());
        q.Open();
        if (q["QTDE"].asFloat() > 0) {
            ui::warning(u(kMsgNotaListaCadastrada));
            orbek::Abort();
        }
    }
    // c. The state of the property's city.
    if ((CALCULO_FATURAMENTO == "METODO_C" || CALCULO_FATURAMENTO == "METODO_F") &&
        ds["ID_PROPRIEDADE_RURAL"].asFloat() != 0) {
        const std::string uf = BuscaUFEntidade(ds["ID_ENTIDADE"].asFloat(), ds["ID_PROPRIEDADE_RURAL"].asFloat());
        // An empty answer keeps the state already on the note instead of erasing it.
        if (!uf.empty()) ds["UF"].setAsString(uf);
    }
    // d. The account and its cost object.
    if (plano_contas_unificado == 1) validaContaContabil(ds);
    // e. An active category.
    const double categoria = ds["SEQUENCIAL_CATEGORIA_ENTRADA"].asFloat();
    // Just a stored "0" blocks the save; a category with no value in that column passes.
    if (categoria != 0 && BuscaCampo("orbek_mat.categoria_nota_entrada", "ativa", "sequencial_categoria_entrada", "",
                                     db::Value(categoria))
                                  .toString() == "0") {
        ui::error(u(kMsgCategoriaInativa));
        orbek::Abort();
    }
    // f. A settlement category's automatic note is final.
    if (RadioButton2->isChecked() && Q_Parametros.Active() && !Q_Parametros.IsEmpty() && categoria != 0 &&
        (categoria == Q_Parametros["CATEGORIA_A_PRAZO"].asFloat() ||
         categoria == Q_Parametros["CATEGORIA_A_VISTA"].asFloat()))
        ds["SITUACAO"].setAsString("F");
    if (ds["SITUACAO"].isNull()) ds["SITUACAO"].setAsString("A");
    // g. Electronic notes in production: the note tables locked until the save's transaction ends.
    if (nova && utiliza_nfe == 1 && tipo_ambiente == 1) {
        db::Query q;
        // PostgreSQL rejects lock table outside a transaction block, hence the test. Exclusive
        // mode still lets other sessions read both tables but makes their writes wait.
        if (q.database()->InTransaction())
            q.database()->execute("lock table orbek_mat.nota_entrada, orbek_mat.nota_saida in exclusive mode");
    }
    // h, i. Active supplier and transporter.
    if (ds["ID_ENTIDADE"].asFloat() != 0 && EntidadeAtiva(ds["ID_ENTIDADE"].asFloat()) != 1) {
        ui::error(u(kMsgFornecedorInativo));
        orbek::Abort();
    }
    if (ds["SEQUENCIAL_TRANSPORTADORA"].asFloat() != 0) {
        // The active flag belongs to the entity, so the transporter is first resolved to its
        // entity; one without an entity is not checked.
        const db::Value entidade = BuscaCampo("orbek_ven.transportadora", "id_entidade", "sequencial_transportadora", "",
                                              ds["SEQUENCIAL_TRANSPORTADORA"].value());
        if (!entidade.isNullOrEmpty() && EntidadeAtiva(entidade.toDouble()) != 1) {
            ui::error(u(kMsgTransportadoraInativa));
            orbek::Abort();
        }
    }
}

// ---- New, alter, delete ----

TF_NotaEntradaDetalhe* TF_NotaEntrada::abreDetalhe() {
    TF_NotaEntradaDetalhe* d = ui::create<TF_NotaEntradaDetalhe>(this);
    F_NotaEntradaDetalhe = d;
    return d;
}

void TF_NotaEntrada::B_NovoClick(QObject*) {
    // Tested again here so that a call that does not come from the button still respects the state
    // set by habilitaNota.
    if (!B_Novo->isEnabled()) return;
    TF_NotaEntradaDetalhe* d = abreDetalhe();
    try {
        d->NovoRegistro(MainTable);
    } catch (...) {
        d->Free();
        throw;
    }
    d->Free();
}

void TF_NotaEntrada::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    TF_NotaEntradaDetalhe* d = abreDetalhe();
    try {
        d->AlteraRegistro(MainTable);
    } catch (...) {
        d->Free();
        throw;
    }
    d->Free();
}

void TF_NotaEntrada::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    // The enabled state carries the rule of habilitaNota, so a note that is no longer active is
    // not deleted.
    if (!MainTable.Active() || MainTable.IsEmpty() || !B_Exclui->isEnabled()) return;
    TF_NotaEntradaDetalhe* d = abreDetalhe();
    try {
        d->ExcluiRegistro(MainTable, true, ui::mrYes);
    } catch (...) {
        d->Free();
        throw;
    }
    d->Free();
}

// ---- Cancelling ----

void TF_NotaEntrada::B_CancelaNotaClick(QObject*) {
    const std::vector<double> notas = NotasSelecionadas();
    LimpaClausulaIn(0);
    for (double n : notas) InsereClausulaIn(0, db::Value(n));
    // With nothing selected the value is 1, so the issuer test below does not hold and the later
    // messages for an empty list or selection can appear.
    const double emitente = notas.empty() ? 1 : EmitenteNotas(notas);
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1 && emitente == 0) {
        ui::information(u(kMsgCancelaEmissorOrbek));
        return;
    }
    if (MainTable.IsEmpty()) {
        ui::warning(u(kMsgNenhumaNotaCancelar));
        return;
    }
    // An automatic note is handled by itself, from the current row and not from the selection:
    // this branch works with no row marked and ignores other marked rows. The user also decides
    // whether a new note is generated in its place.
    if (MainTable["AUTOMATICA"].asFloat() == 1) {
        const bool nova = ui::confirm(u(kMsgGerarNovaNota)) == ui::mrYes;
        CancelaNotaAutomatica(MainTable["SEQUENCIAL_NOTA_ENTRADA"].asFloat(), nova);
        return;
    }
    if (notas.empty()) {
        ui::warning(u(kMsgSelecioneNotasCancelar));
        return;
    }
    if (ui::confirm(u(kMsgConfirmaCancelamento)) != ui::mrYes) return;
    CancelaNotasManuais(notas);
    // The bookmarks belong to the result set that Atualiza is about to replace, so the selection
    // is dropped before reloading.
    DBGrid1->clearSelectedRows();
    Atualiza();
    ui::information(u(kMsgNotasCanceladas));
}

// ---- Printing ----

int TF_NotaEntrada::VerificaDestacaFunrural() {
    const double parametro = Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros["DESTACA_FUNRURAL_NOTA"].asFloat() : 0;
    if (parametro == 1) return 1;
    if (!Q_Impressao_Nota.Active() || Q_Impressao_Nota.IsEmpty()) return static_cast<int>(parametro);
    db::Query q;
    q.SQL().setText("select /*PRG# 3344*/ nvl(p.destaca_funrural, 0) as destaca_funrural"
                    "  from orbek_pec.pecuarista p join orbek_ven.entidade e on e.id_entidade = p.id_entidade"
                    " where e.codigo_entidade = :fornecedor::double precision");
    q.ParamByName("fornecedor").setValue(Q_Impressao_Nota["CODIGO_FORNECEDOR"].value());
    q.Open();
    return static_cast<int>(q.IsEmpty() ? parametro : q["DESTACA_FUNRURAL"].asFloat());
}

void TF_NotaEntrada::abrePorNota(db::Query& Q, double Nota) {
    Q.Close();
    // Testing for each parameter lets one method serve all the print queries: Q_UFEmpresa takes
    // just the company, Q_Icm just the note.
    if (Q.FindParam("SEQUENCIAL_NOTA_ENTRADA")) Q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").setAsFloat(Nota);
    if (Q.FindParam("CODIGO_EMPRESA")) Q.ParamByName("CODIGO_EMPRESA").setAsFloat(codigo_empresa);
    Q.Open();
}

// Loads all the data of one note, then chooses between electronic issue and the printed form. A
// note settled with a legal entity is always printed and never issued here. For the others,
// utiliza_nfe 0 prints; 1 with environment 1 issues; 1 with environment 2 issues and also prints.
void TF_NotaEntrada::imprimeNota(double Nota) {
    for (db::Query* q : {&Q_Acerto, &Q_Icm, &Q_Ipi, &Q_UFEmpresa, &Q_Titulo_Pagar, &Q_TranspAvulsa, &Q_ImpostoRenda,
                         &Q_Impressao_Nota})
        abrePorNota(*q, Nota);
    const bool pessoaJuridica = Q_Impressao_Nota["ACERTO_PESSOA_JURIDICA"].asFloat() == 1;
    if (!pessoaJuridica && utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2)) GeraNFeNotaEntrada(this, Nota);
    if (utiliza_nfe != 0 && !(tipo_ambiente == 2 && utiliza_nfe == 1) && !pessoaJuridica) return;
    try {
        // The configuration names the routine to run. Failing to load it is reported and the loop
        // in B_PrintClick goes on; other exceptions leave this method.
        ExecutaRotinaImpressaoNota(LeConfiguracao("IMPRIME_NOTA_SERVICO_GADO").toString(), this, Nota);
    } catch (const ErroCarregandoDll&) {
        ui::error(u(kMsgImpressaoNaoExecutada));
    }
}

// The parameters are read again so that an ICMS group configured while the list was open already
// counts.
void TF_NotaEntrada::B_PrintClick(QObject*) {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("empresa").setAsFloat(codigo_empresa);
    Q_Parametros.Open();
    if (Q_Parametros.IsEmpty() || Q_Parametros["SEQUENCIAL_GRUPO_ICMS"].asFloat() == 0) {
        avisaGrupoIcms();
        return;
    }
    const std::vector<double> notas = NotasSelecionadas();
    if (notas.empty()) {
        ui::information(u(kMsgSelecioneNotas));
        return;
    }
    db::Query pais;
    pais.SQL().setText("select /*PRG# 3344*/ p.codigo_pais from orbek_fis.empresa e"
                       "  join orbek_fis.pais p on p.id_pais = e.id_pais where e.codigo_empresa = :empresa::double precision");
    // The country is taken once, from the company of the current row, and holds for the whole
    // selection.
    pais.ParamByName("empresa").setValue(MainTable["CODIGO_EMPRESA"].value());
    pais.Open();
    const bool brasil = !pais.IsEmpty() && pais["CODIGO_PAIS"].asFloat() == 55;
    for (double nota : notas) {
        // Opened ahead of the tax check because the number in its message comes from this query.
        // imprimeNota opens it again together with the others.
        abrePorNota(Q_Impressao_Nota, nota);
        numero_nota = Q_Impressao_Nota["NOTA_ENTRADA"].asFloat();
        valor_total = Q_Impressao_Nota["VALOR_TOTAL"].asFloat();
        if (brasil) {
            abrePorNota(Q_Tributacao, nota);
            // A note without ICMS or IPI rows ends the whole run: if the second of three selected
            // notes has none, the first has been processed and the third is not reached.
            if (Q_Tributacao.IsEmpty()) {
                ui::information(u("Não foi incluído a Tributação de ICMS/IPI para a nota " + NumeroFrete(numero_nota) +
                                  ". Verifique!"));
                return;
            }
        }
        imprimeNota(nota);
    }
}

// ---- Freight export ----

void TF_NotaEntrada::B_FreteClick(QObject*) {
    const std::vector<double> notas = NotasSelecionadas();
    if (notas.empty()) {
        ui::information(u(kMsgSelecioneNotas));
        return;
    }
    LimpaClausulaIn(0);
    for (double n : notas) InsereClausulaIn(0, db::Value(n));
    // Obtained before the query runs, so a failure to get the folder ends the action before the
    // data is read.
    const std::filesystem::path pasta = PastaFrete();
    if (SQL_Exportacao.empty()) SQL_Exportacao = SqlExportacaoFrete();
    Q_Exportacao_Frete_Morvaje.Close();
    Q_Exportacao_Frete_Morvaje.SQL().setText(SqlExportacaoFreteSelecionadas());
    Q_Exportacao_Frete_Morvaje.Open();
    if (Q_Exportacao_Frete_Morvaje.IsEmpty()) {
        ui::error(u(kMsgFreteSemDados));
        return;
    }
    Q_Exportacao_Frete_Morvaje.First();
    const NotaFrete primeira = LeNotaFrete(Q_Exportacao_Frete_Morvaje);
    // One line is written, built from the first row; the flag tells LinhaFrete whether there were
    // more. Three rows give the first row's data with the flag true, a single row gives false.
    GravaArquivoFrete(pasta, LinhaFrete(primeira, Q_Exportacao_Frete_Morvaje.RecordCount() > 1));
    ui::information(u(kMsgFreteGerado));
}

} // namespace orbek
