/*
 * Lists the notes of emission form 4 and runs the marked ones through the manager screen. SEL is a
 * mark that exists only on the screen: the selection buttons change it, and ProcessarSelecionadas
 * turns the marked rows into IN-lists under keys 1 and 2. Those lists must be filled before the
 * manager's selection query is reopened for the run. During the run, each scroll of that query
 * moves the sent counter through contaEnvio; the closing reload of Q_Nota refreshes the other
 * counters. Key 2 lasts as long as the screen, and so keeps processed notes in the list.
 */
#include "edoc/screens/u_edoc_contingencia_epec.h"

#include "edoc/manager/servicos_gerenciador.h"
#include "edoc/screens/u_edoc.h"

#include "frame/u_orbek_clausula_in.h"
#include "frame/u_orbek_tela.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace orbek {

namespace {
using ui::u;
}

// Gerenciador may be null, and the methods that use it test for that; the screen does not delete
// it. Nothing is opened here: FormShow does the first load, when the labels the AfterOpen handler
// writes to already exist.
TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(QWidget* Owner, TF_eDoc* Gerenciador)
    : TF_DetailGrid5(Owner), gerenciador_(Gerenciador) {
    setObjectName(QStringLiteral("F_eDocContingenciaEPEC"));
    setCaption(u("Documentos em Contingência EPEC não Autorizados"));
    resize(980, 600);
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    B_Grava->setText(u("&Transmitir"));
    B_Grava->setToolTip(u("Transmitir NFe"));

    Q_Nota.setName("Q_Nota");
    Q_Nota.setCachedUpdates(true);  // the marks live on the screen, never written
    // The mark's starting value, worked out again on each open: a note in 'P' or 'R' comes marked,
    // while one already in 'A', listed only through key 2, comes with 0. A 'D' note can also enter
    // only through key 2.
    Q_Nota.SQL().Add("select case when nf.situacao in ('P', 'D', 'R') then 1 else 0 end as sel,");
    Q_Nota.SQL().Add("       coalesce(m.codigo, nf.modelo, '55') as modelo, nf.especie, nf.serie, nf.numero_documento,");
    Q_Nota.SQL().Add("       left(orbek_nfe.descricao_situacao(nf.situacao, 'NF'), 100) as situacao_nota,");
    Q_Nota.SQL().Add("       left(orbek_nfe.descricao_forma_emissao(nf.forma_emissao), 100) as modo, nf.categoria,");
    Q_Nota.SQL().Add("       nf.id_entidade_dest, e.codigo_entidade as codigo_entidade_dest, e.nome as nome_dest,");
    Q_Nota.SQL().Add("       nf.data_emissao, nf.data_saida_entrada, nf.valor_total,");
    Q_Nota.SQL().Add("       trim(coalesce(nf.usuario_criacao, '') || ' ' || coalesce(to_char(nf.data_criacao, 'DD/MM/YYYY'), '')) as criacao,");
    Q_Nota.SQL().Add("       nf.id_nota_fiscal, nf.chave_acesso, nf.situacao, nf.codigo_empresa, nf.tipo_documento, nf.forma_emissao,");
    Q_Nota.SQL().Add("       null::double precision as peso_bruto, e.nome as razao,");
    // Window counts repeat the totals of the whole result on every row, so mostraContadores can
    // read them from whichever row is current. Two rows in 'A' and three in 'P' give 3, 2 and 5 on
    // all five rows.
    Q_Nota.SQL().Add("       (count(*) filter (where nf.situacao in ('R', 'P')) over ())::double precision as qtd_erros,");
    Q_Nota.SQL().Add("       (count(*) filter (where nf.situacao = 'A') over ())::double precision as qtd_autorizados,");
    Q_Nota.SQL().Add("       (count(*) over ())::double precision as qtd_total");
    Q_Nota.SQL().Add("  from orbek_nfe.nota_fiscal nf");
    Q_Nota.SQL().Add("  left join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = nf.id_modelo_documento_efd");
    Q_Nota.SQL().Add("  left join orbek_ven.entidade e on e.id_entidade = nf.id_entidade_dest");
    Q_Nota.SQL().Add(" where nf.forma_emissao = 4");
    // The key 2 branch holds a note in the list after its run moves it out of 'P' or 'R'. Without
    // it an authorized note would vanish on reload and QTD_AUTORIZADOS would stay at 0.
    Q_Nota.SQL().Add("   and (nf.situacao in ('P', 'R') or nf.id_nota_fiscal in (select c.numero from orbek.clausula_in c where c.chave = 2))");
    Q_Nota.SQL().Add(" order by nf.numero_documento, nf.id_nota_fiscal");
    Q_Nota.AfterOpen = [this](db::DataSet&) { mostraContadores(); };
    DS_Nota.setDataSet(&Q_Nota);

    auto* corpo = new QWidget(this);
    auto* l = new QVBoxLayout(corpo);
    auto* contadores = new QHBoxLayout;
    const auto rotulo = [&](const char* texto, const char* nome) {
        contadores->addWidget(new ui::Label(corpo, {}, u(texto)));
        auto* valor = new ui::Label(corpo, QString::fromLatin1(nome));
        contadores->addWidget(valor);
        return valor;
    };
    lblTransmQTD = rotulo("Documentos Enviados:", "lblTransmQTD");
    lblAutorizadosQTD = rotulo("Autorizados:", "lblAutorizadosQTD");
    lblErrosQTD = rotulo("Com Erro:", "lblErrosQTD");
    contadores->addStretch(1);
    l->addLayout(contadores);
    cxGrid1 = new ui::CxGrid(corpo, QStringLiteral("cxGrid1"));
    cxGrid1->setDataSource(&DS_Nota);
    cxGrid1->setRowSelect(true);
    const std::pair<const char*, const char*> colunas[] = {
        {"SEL", ""}, {"MODELO", "Mod."}, {"ESPECIE", "Esp."}, {"SERIE", "Serie "}, {"NUMERO_DOCUMENTO", "Documento"},
        {"ID_NOTA_FISCAL", "Chave"}, {"MODO", "Modo "}, {"SITUACAO_NOTA", "Situação"}, {"CODIGO_ENTIDADE_DEST", "Destinatário"},
        {"RAZAO", "Razão Social"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_SAIDA_ENTRADA", "Saída/Entrada"},
        {"VALOR_TOTAL", "Valor Total"}, {"CATEGORIA", "Categoria "}, {"CRIACAO", "Usuário Criação"},
        {"CHAVE_ACESSO", "Chave de Acesso"}};
    for (const auto& [campo, titulo] : colunas) cxGrid1->addColumn(QString::fromLatin1(campo), u(titulo), 90);
    l->addWidget(cxGrid1, 1);
    auto* botoes = new QHBoxLayout;
    const auto botao = [&](const char* nome, const char* titulo) {
        auto* b = new ui::Button(corpo, QString::fromLatin1(nome), u(titulo));
        botoes->addWidget(b);
        return b;
    };
    b_Resolver = botao("b_Resolver", "&Resolver");
    b_localiza = botao("b_localiza", "&Localiza");
    b_SelecionarTodos = botao("b_SelecionarTodos", "Selecionar Todos");
    b_DesmarcarTodos = botao("b_DesmarcarTodos", "Desmarcar Todos");
    b_InverterSelecao = botao("b_InverterSelecao", "Inverter Seleção");
    btnExportaRomaneioExcel = botao("btnExportaRomaneioExcel", "Exportar para Excel");
    btnExportaRomaneioExcel->setVisible(false);
    botoes->addStretch(1);
    l->addLayout(botoes);
    auto* progresso = new ui::GroupBox(corpo, QStringLiteral("GroupBoxProgresso"), u("Progresso"));
    auto* lp = new QVBoxLayout(progresso);
    RichProgresso = new QTextEdit(progresso);
    RichProgresso->setObjectName(QStringLiteral("RichProgresso"));
    RichProgresso->setReadOnly(true);
    lp->addWidget(RichProgresso);
    l->addWidget(progresso, 1);
    formLayout()->addWidget(corpo, 1);

    b_Resolver->OnClick = [this](QObject* s) { b_ResolverClick(s); };
    b_localiza->OnClick = [this](QObject* s) { b_localizaClick(s); };
    b_SelecionarTodos->OnClick = [this](QObject* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject* s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](QObject* s) { b_InverterSelecaoClick(s); };
    btnExportaRomaneioExcel->OnClick = [this](QObject* s) { btnExportaRomaneioExcelClick(s); };

    vEnviandoSefaz = false;
    qtdEnvio = 0;
    // Ids left under key 2 from an earlier opening would bring notes into the list that this
    // screen did not process.
    LimpaClausulaIn(2);
}

TF_eDocContingenciaEPEC::~TF_eDocContingenciaEPEC() {
    // Detached first, so that no open can call back into a screen being destroyed.
    Q_Nota.AfterOpen = nullptr;
    // An exception leaving a destructor ends the program, so a database failure here is swallowed;
    // the constructor empties the key again on the next opening.
    try {
        LimpaClausulaIn(2);
    } catch (...) {
    }
}

void TF_eDocContingenciaEPEC::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    b_localizaClick(Sender);
}

void TF_eDocContingenciaEPEC::mostraContadores() {
    // An empty result has no row to carry the window counts, so all the figures fall to 0 without
    // touching a field.
    const bool linhas = Q_Nota.Active() && !Q_Nota.IsEmpty();
    qtdTotal_ = linhas ? static_cast<int>(Q_Nota.FieldByName("QTD_TOTAL").asFloat()) : 0;
    // The sent count may not pass the total: 5 sent with 3 rows listed shows "3 / 3".
    qtdEnvio = std::min(qtdEnvio, qtdTotal_);
    lblTransmQTD->setText(QString::number(qtdEnvio) + QStringLiteral(" / ") + QString::number(qtdTotal_));
    lblAutorizadosQTD->setText(QString::number(linhas ? static_cast<int>(Q_Nota.FieldByName("QTD_AUTORIZADOS").asFloat()) : 0));
    lblErrosQTD->setText(QString::number(linhas ? static_cast<int>(Q_Nota.FieldByName("QTD_ERROS").asFloat()) : 0));
}

// Called on each scroll of the manager's selection, and counts only during a run. The cap absorbs
// extra cursor moves: with a total of 3, a fourth scroll leaves "3 / 3".
void TF_eDocContingenciaEPEC::contaEnvio() {
    if (!vEnviandoSefaz) return;
    qtdEnvio = std::min(qtdEnvio + 1, qtdTotal_);
    lblTransmQTD->setText(QString::number(qtdEnvio) + QStringLiteral(" / ") + QString::number(qtdTotal_));
}

// Reopening computes SEL again from the situation, so marks made by hand are lost.
void TF_eDocContingenciaEPEC::b_localizaClick(QObject*) {
    Q_Nota.Close();
    Q_Nota.Open();
}

void TF_eDocContingenciaEPEC::B_SairClick(QObject* Sender) { TF_DetailGrid5::B_SairClick(Sender); }

// Gathers the ids first and then finds each row again with Locate, so the edits do not depend on
// where the walk left the cursor. Any Opcao other than 0 or 1 inverts: marks 1, 0, 1 become 0, 1,
// 0. The cursor ends on the first row.
void TF_eDocContingenciaEPEC::MarcarSelecao(int Opcao) {
    if (!Q_Nota.Active()) Q_Nota.Open();
    std::vector<double> ids;
    for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next()) ids.push_back(Q_Nota.FieldByName("ID_NOTA_FISCAL").asFloat());
    Q_Nota.DisableControls();
    for (const double id : ids) {
        if (!Q_Nota.Locate("ID_NOTA_FISCAL", db::Value(id))) continue;
        const bool marcada = Q_Nota.FieldByName("SEL").asFloat() == 1;
        const int novo = Opcao == 0 ? 0 : Opcao == 1 ? 1 : (marcada ? 0 : 1);
        Q_Nota.Edit();
        Q_Nota.FieldByName("SEL").setAsFloat(novo);
        Q_Nota.Post();
    }
    Q_Nota.First();
    Q_Nota.EnableControls();
}

void TF_eDocContingenciaEPEC::b_SelecionarTodosClick(QObject*) { MarcarSelecao(1); }
void TF_eDocContingenciaEPEC::b_DesmarcarTodosClick(QObject*) { MarcarSelecao(0); }
void TF_eDocContingenciaEPEC::b_InverterSelecaoClick(QObject*) { MarcarSelecao(2); }

void TF_eDocContingenciaEPEC::btnExportaRomaneioExcelClick(QObject*) {
    if (Q_Nota.Active() && !Q_Nota.IsEmpty()) ExportaGridExcel(cxGrid1);
}

void TF_eDocContingenciaEPEC::B_GravaClick(QObject*) { ProcessarSelecionadas(false); }
void TF_eDocContingenciaEPEC::b_ResolverClick(QObject*) { ProcessarSelecionadas(true); }

void TF_eDocContingenciaEPEC::ExibirProgresso(const std::string& Texto, const QColor& Cor) {
    ui::AcrescentaLinhaLog(RichProgresso, u(Texto), Cor);
}

// Copies the manager's log as a document fragment, which keeps its colours. The new block is added
// only when there is text already, to avoid a blank first line.
void TF_eDocContingenciaEPEC::CopiarProgressoGerenciador() {
    if (!gerenciador_) return;
    QTextCursor fim(RichProgresso->document());
    fim.movePosition(QTextCursor::End);
    if (!RichProgresso->document()->isEmpty()) fim.insertBlock();
    fim.insertFragment(QTextDocumentFragment(gerenciador_->RichProgresso->document()));
}

// Both runs share this path; Regerar only adds the regeneration of each marked note before it is
// listed. The controls are locked first, so neither the marks nor a second run can interfere.
void TF_eDocContingenciaEPEC::ProcessarSelecionadas(bool Regerar) {
    B_Grava->setEnabled(false);
    b_Resolver->setEnabled(false);
    cxGrid1->setEnabled(false);
    vEnviandoSefaz = true;
    db::Query* selecao = gerenciador_ ? &gerenciador_->Q_NFeSelecionada : nullptr;
    // Used by the normal end and by the error path. The selection query belongs to the manager, so
    // a handler left on it would go on calling this screen.
    const auto fim = [&] {
        if (selecao) selecao->AfterScroll = nullptr;
        B_Grava->setEnabled(true);
        b_Resolver->setEnabled(true);
        cxGrid1->setEnabled(true);
        vEnviandoSefaz = false;
        RichProgresso->setFocus();
    };
    try {
        if (!Q_Nota.Active()) Q_Nota.Open();
        Q_Nota.First();
        LimpaClausulaIn(1);
        LimpaClausulaIn(10);
        std::vector<db::Value> ids;
        for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next()) {
            if (Q_Nota.FieldByName("SEL").asFloat() != 1) continue;
            const double id = Q_Nota.FieldByName("ID_NOTA_FISCAL").asFloat();
            // A failure here abandons the whole run: the lists are filled after the loop, so no
            // note is sent, though earlier ones are already regenerated.
            if (Regerar) RegerarNotaEletronica(id);
            ids.emplace_back(id);
        }
        // Key 1 was emptied above and takes this run's notes. Key 2 is not emptied between runs,
        // which keeps earlier ones listed too.
        InsereClausulaIn(1, ids);
        InsereClausulaIn(2, ids);
        qtdEnvio = 0;
        RichProgresso->clear();
        ExibirProgresso("Aguarde o processamento em vermelho", Qt::red);
        if (selecao) {
            // Reopened to read the lists just filled. The handler goes on after Open, so a scroll
            // caused by opening is not counted as a document.
            selecao->Close();
            selecao->Open();
            selecao->AfterScroll = [this](db::DataSet&) { contaEnvio(); };
            gerenciador_->resolverNFeFacade(*selecao);
            selecao->AfterScroll = nullptr;
        }
        CopiarProgressoGerenciador();
        ExibirProgresso("Processo Concluído", Qt::black);
        // The reload may change qtdTotal_, so the count is taken before it and capped against the
        // new total: 5 sent with 4 rows now listed shows "4 / 4".
        const int enviados = qtdEnvio;
        b_localizaClick(nullptr);
        qtdEnvio = std::min(enviados, qtdTotal_);
        mostraContadores();
    } catch (const std::exception& e) {
        // Unlocks the screen before the message box waits for the user.
        fim();
        ui::error(u(e.what()));
        return;
    }
    fim();
}

} // namespace orbek
