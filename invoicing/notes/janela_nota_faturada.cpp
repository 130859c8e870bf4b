/*
 * Puts a window around a TelaNotaFaturada, which holds the notes query, the button states and the
 * actions. A button click passes through executa(): the marked rows are copied into the screen
 * object, the action runs under ui::guarded, and atualiza() brings buttons, caption and totals up
 * to date. In the other direction the screen object opens dialogs through callbacks that the
 * constructor installs and the destructor removes. The window holds only a reference to the screen
 * object, which must therefore outlive it.
 */
#include "invoicing/notes/janela_nota_faturada.h"

#include "invoicing/notes/janela_nota_faturada_boleto.h"
#include "invoicing/notes/janela_nota_faturada_impressao.h"
#include "invoicing/notes/janela_receituarios.h"
#include "invoicing/notes/u_faturamento_nota_saida.h"
#include "invoicing/notes/u_nota_fiscal_cancela.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/exceptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QString>
#include <QVBoxLayout>

namespace orbek {

namespace {
QString texto(const char* s) { return QString::fromUtf8(s); }
} // namespace

JanelaNotaFaturada::JanelaNotaFaturada(QWidget* Owner, TelaNotaFaturada& Tela)
    : ui::Form(Owner), tela_(Tela), ds_(&Tela.Q_Nota_Fiscal) {
    setObjectName("F_Nota_Faturada");
    setCaption(texto("Notas Faturadas"));
    setPosition(ui::FormPosition::ScreenCenter);
    // Every column in view, the dates last.
    setClientSize(1400, 480);
    QVBoxLayout* layout = formLayout();
    grade_ = new ui::DBGrid(this, "DBGrid1");
    grade_->addColumn("NUMERO_PEDIDO", texto("Pedido"), 60);
    grade_->addColumn("DESCRICAO_CATEGORIA", texto("Categoria"), 120);
    grade_->addColumn("NOTA_SAIDA", texto("Nota Fiscal"), 70);
    grade_->addColumn("CODIGO_CLIENTE", texto("Cliente"), 60);
    grade_->addColumn("RAZAO_SOCIAL", texto("Razão Social"), 225);
    grade_->addColumn("NOME_FANTAZIA", texto("Fantasia"), 225);
    grade_->addColumn("VALOR_TOTAL", texto("Valor"), 80)->displayFormat = QStringLiteral("##,###,##0.00");
    grade_->addColumn("DESCRICAO_SITUACAO", texto("Situação"), 70);
    grade_->addColumn("BOLETO", texto("Boleto"), 45);
    grade_->addColumn("DUPLICATA", texto("Duplicata"), 55);
    grade_->addColumn("SELO_FISCAL", texto("Selo Fiscal"), 70);
    grade_->addColumn("DATA_EMISSAO", texto("Emissão"), 90);
    grade_->addColumn("DATA_SAIDA", texto("Saída"), 90);
    // selecao() turns the rows marked here into the note keys an action works on.
    grade_->setMultiSelect(true);
    grade_->setDataSource(&ds_);
    layout->addWidget(grade_, 1);
    rodape_ = new QLabel(this);
    rodape_->setObjectName("Rodape");
    layout->addWidget(rodape_);

    // Ties a button's name and title to the screen method it runs. atualiza() looks buttons up by
    // the same names, so a renamed entry must be changed there too, or at() throws.
    struct Acao {
        const char* nome;
        const char* titulo;
        void (TelaNotaFaturada::*metodo)();
    };
    const Acao acoes[] = {
        {"B_Desfazer", "&Desfazer", &TelaNotaFaturada::B_DesfazerClick},
        {"b_imprime_nota", "&Nota Fiscal", &TelaNotaFaturada::b_imprime_notaClick},
        {"b_imprime_boleto", "&Boleto", &TelaNotaFaturada::b_imprime_boletoClick},
        {"b_imprime_duplicata", "&Duplicata", &TelaNotaFaturada::b_imprime_duplicataClick},
        {"b_Selecionar", "Selecionar &Todos", &TelaNotaFaturada::b_SelecionarClick},
        {"b_Exportacao_Frete", "CTRC", &TelaNotaFaturada::b_Exportacao_FreteClick},
        {"SpeedButton1", "Liberar Notas", &TelaNotaFaturada::SpeedButton1Click},
        {"b_ordem_entrega", "&Ordem Entrega", &TelaNotaFaturada::b_ordem_entregaClick},
        {"b_Cancelar", "&Cancela", &TelaNotaFaturada::b_CancelarClick},
        {"b_Adiciona", "&Adiciona", &TelaNotaFaturada::b_AdicionaClick},
        {"b_modifica", "&Modifica", &TelaNotaFaturada::b_modificaClick},
        {"b_excluir", "&Exclui", &TelaNotaFaturada::b_excluirClick},
        {"b_receituario", "&Receituário", &TelaNotaFaturada::b_receituarioClick},
    };
    auto* linha = new QHBoxLayout;
    for (const Acao& a : acoes) {
        auto* b = new ui::Button(this, a.nome, texto(a.titulo));
        // Copied so that the click handler holds the method pointer itself; the acoes array is
        // gone once the constructor returns.
        auto metodo = a.metodo;
        b->OnClick = [this, metodo](QObject*) { executa([this, metodo] { (tela_.*metodo)(); }); };
        botoes_[a.nome] = b;
        linha->addWidget(b);
    }
    layout->addLayout(linha);

    // The cancellation dialog: the reason (40 characters) and the re-print box.
    tela_.MostraCancelamento = [this](TF_Nota_Fiscal_Cancela& d) {
        ui::Form f(this);
        f.setCaption(texto("Cancelamento de Nota Fiscal de Saída"));
        f.setClientSize(420, 150);
        QVBoxLayout* l = f.formLayout();
        l->addWidget(new QLabel(texto("Motivo do Cancelamento"), &f));
        auto* motivo = new ui::Edit(&f, "Edit1");
        motivo->setMaxLength(TF_Nota_Fiscal_Cancela::kTamanhoMotivo);
        l->addWidget(motivo);
        auto* reimprimir = new ui::CheckBox(&f, "CheckBox1", texto("Gerar uma nova nota para re-impressão"));
        reimprimir->setEnabled(d.ReimprimirHabilitado);
        l->addWidget(reimprimir);
        auto* ok = new ui::Button(&f, "B_OK", texto("&OK"));
        ok->ModalResult = ui::mrOk;
        auto* cancela = new ui::Button(&f, "B_Cancela", texto("&Cancelar"));
        cancela->ModalResult = ui::mrCancel;
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(ok);
        botoes->addWidget(cancela);
        l->addLayout(botoes);
        // Closing without OK leaves before d receives a reason or B_OKClick runs, so nothing is
        // cancelled.
        if (f.ShowModal() != ui::mrOk) return;
        // B_OKClick takes no arguments, so the reason and the box have to be stored in d before
        // the call.
        d.setMotivo(motivo->Text().toStdString());
        d.Reimprimir = reimprimir->Checked();
        d.B_OKClick();
    };
    // The record form of a note: a new row gets the screen's defaults as it is inserted.
    ficha_ = ui::create<TF_Faturamento_Nota_Saida>(this, tela_);
    F_Faturamento_Nota_Saida = ficha_;
    tela_.AbreFicha = [this](int Operacao) {
        db::Query& n = tela_.Q_Nota_Fiscal;
        if (Operacao == 0) {
            auto anterior = n.AfterInsert;
            n.AfterInsert = [this](db::DataSet&) { tela_.Q_Nota_FiscalAfterInsert(); };
            // Puts the previous AfterInsert handler back when the block ends, also when
            // NovoRegistro throws. Otherwise later inserts on this query would still run the
            // form's defaults.
            struct Devolve {
                db::Query& n;
                db::DataSetEvent e;
                ~Devolve() { n.AfterInsert = e; }
            } devolve{n, anterior};
            ficha_->NovoRegistro(n);
        } else {
            ficha_->AlteraRegistro(n);
        }
    };
    tela_.MostraBoletos = [this](TF_Nota_Faturada_Detalhe_Impressao& d) { MostraDetalheImpressaoBoletos(this, d); };
    tela_.MostraReceituarios = [this](TF_Receituarios& d) { MostraJanelaReceituarios(this, d); };
    tela_.MostraMensagemFaturamento = [this](TF_Faturamento_Mensagem& m) { MostraJanelaMensagemFaturamento(this, m); };
    tela_.MostraNumeroNota = [this](TF_Numero_Nota& d) { MostraJanelaNumeroNota(this, d); };
    // The button states depend on the note under the cursor, so they are worked out again and
    // redrawn when it moves.
    tela_.Q_Nota_Fiscal.AfterScroll = [this](db::DataSet&) {
        tela_.Q_Nota_FiscalAfterScroll();
        atualiza();
    };
    // Comes last because it ends in atualiza(), which needs the buttons and the footer, and
    // because the callbacks have to be in place before the screen starts.
    executa([this] { tela_.FormShow(); });
}

// The screen object lives on after the window, and its callbacks capture this window, so they are
// emptied here. The grid is detached as well: as a child widget it is destroyed after the member
// ds_ it reads from.
JanelaNotaFaturada::~JanelaNotaFaturada() {
    tela_.Q_Nota_Fiscal.AfterScroll = nullptr;
    tela_.MostraCancelamento = nullptr;
    tela_.AbreFicha = nullptr;
    tela_.MostraBoletos = nullptr;
    tela_.MostraReceituarios = nullptr;
    tela_.MostraMensagemFaturamento = nullptr;
    tela_.MostraNumeroNota = nullptr;
    grade_->setDataSource(nullptr);
}

// Rebuilds the set of selected note keys by visiting the marked rows. A closed or empty query
// leaves the set empty.
void JanelaNotaFaturada::selecao() {
    db::Query& n = tela_.Q_Nota_Fiscal;
    tela_.Selecionadas.clear();
    if (!n.Active() || n.IsEmpty()) return;
    const db::Bookmark atual = n.GetBookmark();
    for (const db::Bookmark& b : grade_->SelectedRows()) {
        // A bookmark may point to a row that is no longer in the result; such a row is passed
        // over.
        if (!n.BookmarkValid(b)) continue;
        n.GotoBookmark(b);
        tela_.Selecionadas.insert(n.FieldByName("sequencial_nota_saida").asFloat());
    }
    // Returns to the note the user was on. With the cursor on note 12 and notes 10 and 11 marked,
    // the action finds 10 and 11 selected and still has 12 as its current note.
    n.GotoBookmark(atual);
}

// The selection is taken first because the action reads it. The refresh follows even when guarded
// caught a refusal, since the action may have changed something before it stopped.
void JanelaNotaFaturada::executa(const std::function<void()>& Acao) {
    selecao();
    ui::guarded(this, Acao);
    atualiza();
}

// Copies the states held in tela_.Botoes to the widgets and decides nothing itself. The boleto and
// select-all buttons are not touched here, so they keep the state they were created with.
void JanelaNotaFaturada::atualiza() {
    const BotoesNotaFaturada& b = tela_.Botoes;
    setCaption(QString::fromStdString(tela_.Caption.empty() ? std::string("Notas Faturadas") : tela_.Caption));
    auto estado = [this](const char* nome, bool visivel, bool habilitado) {
        ui::Button* botao = botoes_.at(nome);
        botao->setVisible(visivel);
        botao->setEnabled(habilitado);
    };
    estado("B_Desfazer", b.DesfazerVisivel, b.DesfazerHabilitado);
    estado("b_imprime_nota", true, b.NotaFiscalHabilitado);
    estado("b_imprime_duplicata", true, b.DuplicataHabilitado);
    estado("b_Exportacao_Frete", b.FreteVisivel, b.FreteHabilitado);
    botoes_.at("b_Exportacao_Frete")->setText(QString::fromStdString(b.FreteCaption));
    estado("SpeedButton1", b.LiberarNotasVisivel, b.LiberarNotasHabilitado);
    estado("b_ordem_entrega", b.OrdemEntregaVisivel, true);
    estado("b_Cancelar", true, b.CancelaHabilitado);
    estado("b_Adiciona", b.AdicionaVisivel, b.AdicionaHabilitado);
    estado("b_modifica", b.ModificaVisivel, b.ModificaHabilitado);
    estado("b_excluir", b.ExcluiVisivel, b.ExcluiHabilitado);
    estado("b_receituario", b.ReceituarioVisivel, true);
    // Totals use Brazilian separators whatever the system's locale: 1234.5 is shown as 1.234,50.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    rodape_->setText(texto("Quantidade: %1    Peso Total: %2    Valor Total: %3")
                         .arg(tela_.Quantidade)
                         .arg(br.toString(tela_.PesoTotal, 'f', 2), br.toString(tela_.ValorTotal, 'f', 2)));
}

void AbreNotasFaturadas(double CodigoEmpresa, double SequencialRomaneio) {
    // The context takes the loading list before the company, the reverse of this function's
    // parameters. Both are doubles, so the compiler would not notice a swap.
    ContextoRomaneioBanco contexto(db::databaseByAlias(db::kDataBaseAlias), SequencialRomaneio, CodigoEmpresa);
    TelaNotaFaturada tela(contexto);
    // Declared last, so it is destroyed first, while the screen object its destructor writes to
    // still exists. ShowModal blocks, which keeps all three alive as long as the window is open.
    JanelaNotaFaturada janela(nullptr, tela);
    janela.ShowModal();
}

} // namespace orbek
