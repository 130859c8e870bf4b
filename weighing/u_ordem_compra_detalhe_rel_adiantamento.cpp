/*
 * Previews, prints or e-mails the settlement of one purchase order, using one of two report
 * designs built in the constructor. Each output first runs PreparaRelatorio, which finds the
 * layout letter and opens the matching queries, and then GeraRelatorio, which runs the design over
 * them. The designs' beforePrint hooks fill labels by name, show or hide items and open the
 * sub-reports' queries. The e-mail path writes the same report as a PDF, adds weighing slips when
 * asked and hands the message to the notification queue. The letter, the company parameters and
 * the due dates pass between these steps as members of the form.
 */
#include "weighing/u_ordem_compra_detalhe_rel_adiantamento.h"

#include "forms/u_preview.h"
#include "frame/u_notify_fila.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/report/display_format.h"
#include "platform/report/output.h"
#include "platform/report/print_dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "weighing/relatorio_romaneio_abate_h.h"
#include "weighing/romaneio_layouts.h"
#include "weighing/romaneio_relatorio_comum.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>

#include <algorithm>
#include <cctype>

namespace orbek {

ui::FormRef<TF_OrdemCompraDetalheRelAdiantamento> F_OrdemCompraDetalheRelAdiantamento;

namespace {

using ui::u;

// Used twice in EnviarEmail: to find the e-mail template and as the process of the queued
// notification. Both uses must keep the same number.
constexpr double kProcessoAcerto = 8;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Removes white space from both ends, so a text of blanks alone becomes empty. EnviarEmail relies
// on this to treat a blank address as a missing one.
std::string aparaRelAdto(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// A label of the report with its name, for the rules that set or hide it before printing.
report::Label& rotuloAcerto(report::Band& b, const QString& nome, const QString& texto, double x, double y, double w,
                            bool negrito = true, report::HAlign a = report::HAlign::Left) {
    auto& l = RotuloRomaneio(b, texto, x, y, w, negrito, a, 8);
    // The name is the only link between the item and the rules that later change it through
    // mostraItem or textoItem.
    l.name = nome;
    return l;
}

// The field's own name doubles as the item's name. Where a run-time rule has to find the item, the
// caller gives it another name right after creation, as the column loops of both designs do.
report::DataField& campoAcerto(report::Band& b, const QString& campo, double x, double y, double w,
                               const QString& formato = {}, report::HAlign a = report::HAlign::Left,
                               const report::RowSource* fonte = nullptr) {
    return CampoRomaneio(b, campo, x, y, w, formato, a, 8, fonte);
}

// With grupo the sum starts again for each group, as in report B's footer; without it the sum
// covers the whole report, as in report A's summary. Weights of 250.5 and 249.5 in one sequence
// give 500.00 there, and the next sequence starts from zero.
report::Calc& somaAcerto(report::Band& b, const QString& campo, double x, double y, double w, const QString& formato,
                         const report::Group* grupo = nullptr, report::Calc::Function f = report::Calc::Sum) {
    auto& c = b.add<report::Calc>(QStringLiteral("Soma") + campo);
    c.field = campo;
    c.function = f;
    c.displayFormat = formato;
    c.resetGroup = grupo;
    c.font.setPointSizeF(8);
    c.font.setBold(true);
    c.align = report::HAlign::Right;
    c.setGeometry(x, y, w, 4);
    return c;
}

// The page footer both reports share: the product, the user, the time of printing and the page.
void rodapeAcerto(report::Report& r, const QString& campoUsuario, const QString& formatoData, bool comTotal) {
    report::Band& f = r.pageFooter;
    f.height = 6;
    f.add<report::Line>().setGeometry(0, 0.3, r.page.bodyWidth(), 0);
    RotuloRomaneio(f, QStringLiteral("MARVOLEN Software"), 0, 1, 50, true);
    // Report A passes no field: an empty label is placed and the report's beforePrint writes the
    // database user into it. Report B names the query field USER instead, so its footer needs no
    // hook.
    if (campoUsuario.isEmpty())
        rotuloAcerto(f, QStringLiteral("ppLabelUsuario"), QString(), 55, 1, 50, false);
    else
        campoAcerto(f, campoUsuario, 55, 1, 50);
    RotuloRomaneio(f, u("Emissão:"), 110, 1, 15, true);
    auto& d = f.add<report::SystemData>();
    d.kind = report::SystemData::DateTime;
    d.format = formatoData;
    d.font.setPointSizeF(8);
    d.setGeometry(125, 1, 35, 4);
    RotuloRomaneio(f, QStringLiteral("Pag.:"), 162, 1, 10, true);
    auto& p = f.add<report::SystemData>();
    p.kind = comTotal ? report::SystemData::PageNofM : report::SystemData::PageNumber;
    p.font.setPointSizeF(8);
    p.setGeometry(172, 1, 20, 4);
}

// A sub-report table: title, column titles, one line per row, optional sums.
struct ColunaAcerto {
    const char* titulo;
    const char* campo;
    double x, w;
    // An empty format marks a text column, aligned left. A non-empty one marks a number, and then
    // title and values are both aligned right.
    const char* formato;
    // One column with true is enough to give the table a summary line; columns with false stay
    // blank in it.
    bool soma;
};
// The table only borrows linhas: it keeps the pointer, so the row source must exist before the
// table is built and must outlive it. Nothing here opens the query behind it; the hooks do that,
// and what they open decides what the table prints.
report::SubReport& tabelaAcerto(report::Band& b, const QString& nome, double y, double largura,
                                report::RowSource* linhas, const QString& titulo,
                                std::initializer_list<ColunaAcerto> colunas, bool imprimeVazio = false) {
    auto& s = b.add<report::SubReport>(nome);
    s.setGeometry(0, y, largura, 5);
    report::Report& r = s.report();
    r.data = linhas;
    r.printIfEmpty = imprimeVazio;
    r.titleBand.height = 5;
    rotuloAcerto(r.titleBand, nome + QStringLiteral("Titulo"), titulo, 0, 0.5, largura);
    r.columnHeader.height = 4.5;
    r.detail.height = 4;
    bool somas = false;
    for (const ColunaAcerto& c : colunas) {
        const bool numero = *c.formato != 0;
        const auto a = numero ? report::HAlign::Right : report::HAlign::Left;
        RotuloRomaneio(r.columnHeader, u(c.titulo), c.x, 0, c.w, true, a, 8);
        campoAcerto(r.detail, QString::fromUtf8(c.campo), c.x, 0, c.w, QString::fromUtf8(c.formato), a);
        somas = somas || c.soma;
    }
    if (somas) {
        r.summary.height = 5;
        for (const ColunaAcerto& c : colunas)
            if (c.soma) somaAcerto(r.summary, QString::fromUtf8(c.campo), c.x, 0.5, c.w, QString::fromUtf8(c.formato));
    }
    return s;
}

// A name that is not found is skipped without notice. Renaming an item in montaRelatorioA or
// montaRelatorioB therefore switches off the rule that shows or hides it, so change the name in
// both places. The setting stays in the design until the next call, which is why callers pass
// false as well as true.
void mostraItem(report::Report& r, const QString& nome, bool visivel) {
    if (auto* i = r.find(nome)) i->visible = visivel;
}

// Like mostraItem, does nothing when the name is not found. The caption stays in the design after
// the run, so the hooks write it again each time, with an empty text when the query has no rows.
void textoItem(report::Report& r, const QString& nome, const QString& texto) {
    if (auto* l = r.find<report::Label>(nome)) l->caption = texto;
}

// The settlement e-mail's error text: the queue writer's message under the one prefix the rancher
// e-mail shows.
QString erroNotificacao(const std::string& erro) {
    // Keeps only what follows the first "Erro: ", so the prefix is not shown twice: "Falha. Erro:
    // sem acesso" becomes "Erro ao gerar Notificação. Erro: sem acesso". A message without that
    // mark is appended whole.
    const std::string marca = "Erro: ";
    const auto p = erro.find(marca);
    return u("Erro ao gerar Notificação. Erro: ") + qs(p == std::string::npos ? erro : erro.substr(p + marca.size()));
}

}  // namespace

// Both designs are built once and live as long as the form. Later runs change only captions,
// visibility, formats, the logo and the contents of the queries, never the layout itself.
TF_OrdemCompraDetalheRelAdiantamento::TF_OrdemCompraDetalheRelAdiantamento(QWidget* Owner) : TF_Print_Form5(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRelAdiantamento"));
    setCaption(u("Relatório de Acerto"));
    B_Envia->setVisible(true);
    B_Envia->OnClick = ui::handler(this, &TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick);

    auto* grade = new QGridLayout();
    grade->setContentsMargins(10, 10, 10, 10);
    ckbInformaValorAdiantamento =
        new ui::CheckBox(this, QStringLiteral("ckbInformaValorAdiantamento"), QStringLiteral("Valor do Adiantamento"));
    edtValorAdiantamento = new ui::NumberEdit(this, QStringLiteral("edtValorAdiantamento"));
    edtValorAdiantamento->setDecimals(2);
    edtValorAdiantamento->setToolTip(QStringLiteral("Informe o Valor do Adiantamento"));
    chkRomaneioDoAbate =
        new ui::CheckBox(this, QStringLiteral("chkRomaneioDoAbate"), QStringLiteral("Enviar o Romaneio do Abate por e-mail"));
    ckbImprimirGraxaria = new ui::CheckBox(this, QStringLiteral("ckbImprimirGraxaria"), QStringLiteral("Imprimir Graxaria"));
    ckbImprimirContasBancarias = new ui::CheckBox(this, QStringLiteral("ckbImprimirContasBancarias"),
                                                  u("Imprimir Contas Bancárias do Pecuarista no Cabeçalho"));
    grade->addWidget(ckbInformaValorAdiantamento, 0, 0);
    grade->addWidget(edtValorAdiantamento, 0, 1);
    grade->addWidget(chkRomaneioDoAbate, 1, 0, 1, 2);
    grade->addWidget(ckbImprimirGraxaria, 2, 0, 1, 2);
    grade->addWidget(ckbImprimirContasBancarias, 3, 0, 1, 2);
    formLayout()->addLayout(grade);
    formLayout()->addStretch(1);
    ckbInformaValorAdiantamento->OnClick =
        ui::handler(this, &TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick);
    // Keeps the member in step while the user types. The output handlers still read the field
    // again before a run, so the amount on the screen is the one used.
    edtValorAdiantamento->OnChange = [this](QObject*) { vVALOR_ADIANTAMENTO = edtValorAdiantamento->asFloat(); };

    PreparaQueryRelatorioA(Q_RelatorioA);
    PreparaQueryRelatorioB(Q_RelatorioB);
    PreparaQueryFetos(Q_Fetos);
    PreparaQueryNotasProdutor(Q_NotasProdutor);
    PreparaQueryResumoQualidade(Q_ResumoQualidade);
    PreparaQueryResumoIdade(Q_ResumoIdade);
    // One preparer serves the three account lists; the flag is true for SR5 alone. They are
    // separate queries because the header block and the two summary blocks are separate tables,
    // each bound to its own row source.
    PreparaQueryContasPecuarista(Q_ContasCabecalho, false);
    PreparaQueryContasPecuarista(Q_ContasSR5, true);
    PreparaQueryContasPecuarista(Q_ContasSR2, false);
    // The row sources wrap the prepared queries and must be created before the two designs below,
    // which store their raw pointers. Built the other way round, the sub-reports would receive
    // null. For the same reason these pointers must not be replaced later.
    linhasFetos_ = std::make_unique<report::DataSetRows>(Q_Fetos);
    linhasQualidade_ = std::make_unique<report::DataSetRows>(Q_ResumoQualidade);
    linhasIdade_ = std::make_unique<report::DataSetRows>(Q_ResumoIdade);
    linhasContasCab_ = std::make_unique<report::DataSetRows>(Q_ContasCabecalho);
    linhasSR5_ = std::make_unique<report::DataSetRows>(Q_ContasSR5);
    linhasSR2_ = std::make_unique<report::DataSetRows>(Q_ContasSR2);
    montaRelatorioA();
    montaRelatorioB();
}

TF_OrdemCompraDetalheRelAdiantamento::~TF_OrdemCompraDetalheRelAdiantamento() = default;

// Starts each showing with the advance switched on and the order's advance proposed. The opener
// must have set vORDEM_COMPRA by then, because the proposal is looked up by it.
void TF_OrdemCompraDetalheRelAdiantamento::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    ckbInformaValorAdiantamento->setChecked(true);
    // Called directly so that the colour, the read-only state and vINFORMA_ADTO are right without
    // depending on whether setChecked raises a click. The amount is filled in only after this.
    ckbInformaValorAdiantamentoClick(ckbInformaValorAdiantamento);
    ckbImprimirGraxaria->setChecked(false);
    edtValorAdiantamento->setValue(AdiantamentoAcertos(vORDEM_COMPRA));
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->asFloat();
    nomeArquivoRomaneio.clear();
    nomeArquivoRomaneioLotes.clear();
}

// Unchecking zeroes the amount as well as locking the field, so checking again does not bring it
// back: 1,500.00 becomes 0.00 and must be typed again. vINFORMA_ADTO carries the choice to the
// query options as 1 or 0.
void TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick(QObject*) {
    const bool informa = ckbInformaValorAdiantamento->isChecked();
    if (!informa) edtValorAdiantamento->setValue(0.0);
    edtValorAdiantamento->setReadOnly(!informa);
    edtValorAdiantamento->setColor(informa ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    vINFORMA_ADTO = informa ? 1 : 0;
}

// Must run before GeraRelatorio, which expects the main query open, and before the hooks, which
// read parametros_, letra_ and vencimentos_. A result of zero means that the company has no usable
// layout: no main query was opened, and the caller has to stop there. The numbers arrive as
// doubles and the flags among them are cut to integers for the options.
char TF_OrdemCompraDetalheRelAdiantamento::PreparaRelatorio(double Graxaria, double ReciboUnico, double InformaAdto,
                                                           double FiltraLote, double Adiantamento, double Ordem) {
    // Report A's hook opens only the account lists that a run needs. Closing the three first keeps
    // rows of an earlier order from staying in a list that is not opened this time.
    for (db::Query* q : {&Q_ContasCabecalho, &Q_ContasSR5, &Q_ContasSR2}) q->Close();
    parametros_ = LeParametrosAcerto(Ordem);
    letra_ = LetraLayoutAcerto(parametros_.layoutAcerto);
    OpcoesAcerto o;
    o.ordem = Ordem;
    o.filtraLote = static_cast<int>(FiltraLote);
    o.reciboUnico = static_cast<int>(ReciboUnico);
    o.informaAdiantamento = static_cast<int>(InformaAdto);
    o.adiantamento = Adiantamento;
    o.graxaria = static_cast<int>(Graxaria);
    if (letra_ == 'A') {
        o.aliquotaFunrural = vAliquotaFunrural;
        AbreRelatorioAcertoA(Q_RelatorioA, o);
        // Fetched for layout A alone, whose design prints the due dates in a label. Report B reads
        // its VENCIMENTO field from the main query.
        vencimentos_ = VencimentosAcerto(Ordem, o.filtraLote);
    } else if (letra_ == 'B' || letra_ == 'C') {
        // Layout C ignores the batch filter of the screen: a vFILTRA_LOTE_ABATE of 1 reaches the
        // query options as 0, while layout B passes it on unchanged.
        if (letra_ == 'C') o.filtraLote = 0;
        // Layouts B and C take the rate from a different member than layout A, so setting only one
        // of the two does not reach all the layouts.
        o.aliquotaFunrural = vAliquotaFunruralRotulo;
        AbreRelatorioAcertoB(Q_RelatorioB, o);
        // Opened once per order, for B as well as C. The footer hook of report B reads it only for
        // layout C and keeps the lines hidden for layout B.
        Q_NotasProdutor.Close();
        Q_NotasProdutor.ParamByName("ORDEM").setAsFloat(Ordem);
        Q_NotasProdutor.Open();
    }
    return letra_;
}

// Any letter other than 'A' runs design B, so callers must rule out zero first. Layouts B and C
// share design and query; they differ in the options set by PreparaRelatorio and in the
// producer-note lines that the footer hook shows.
std::shared_ptr<report::Document> TF_OrdemCompraDetalheRelAdiantamento::GeraRelatorio(char Letra) {
    if (Letra == 'A') return report::generateOver(ppRelatorioA, Q_RelatorioA);
    return report::generateOver(ppRelatorioB, Q_RelatorioB);
}

void TF_OrdemCompraDetalheRelAdiantamento::B_VisualizaClick(QObject*) { visualizaOuImprime(false); }
void TF_OrdemCompraDetalheRelAdiantamento::B_ImprimeClick(QObject*) { visualizaOuImprime(true); }

// Preview and print go through the same preparation and generation, and only the last step
// differs. The options are copied from the widgets into members first, because the hooks and
// PreparaRelatorio work from members and arguments.
void TF_OrdemCompraDetalheRelAdiantamento::visualizaOuImprime(bool Imprime) {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->asFloat();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
    const char letra = PreparaRelatorio(vIMPRIME_GRAXARIA, vIMPRIME_RECIBO_UNICO, vINFORMA_ADTO, vFILTRA_LOTE_ABATE,
                                        vVALOR_ADIANTAMENTO, vORDEM_COMPRA);
    if (!letra) {
        ui::information(u("O layout de acerto da empresa não está configurado (Parâmetros Pecuária -> "
                          "Layout Acerto deve começar por A, B ou C)."));
        return;
    }
    auto documento = GeraRelatorio(letra);
    if (Imprime)
        report::printWithDialog(*documento, this);
    else
        MostraPreview(this, documento);
}

// EnviarEmail takes the advance and vIMPRIME_GRAXARIA from the members, not from the widgets, so
// they are refreshed here just as visualizaOuImprime does for itself.
void TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick(QObject*) {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->asFloat();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
    EnviarEmail();
}

// The question, the layout, the sender and the recipient are settled before a folder or a PDF is
// created, so stopping at one of those checks leaves no files and queues nothing. A missing
// template does not stop the sending: subject and message are then built from empty texts.
void TF_OrdemCompraDetalheRelAdiantamento::EnviarEmail() {
    if (ui::messageDlg(u("Deseja enviar o acerto para o email do Pecuarista?"), ui::MsgType::Warning, ui::mbYesNo) !=
        ui::mrYes)
        return;

    db::Query modelo;
    modelo.SQL().setText(
        "/*PRG# 3363*/ select p.remetente_default as email_remetente, t.assunto, t.nome, t.mensagem,\n"
        "       p.id_processo_notificacao\n"
        "  from orbek.processo_notificacao p\n"
        "  join orbek.auto_texto t on t.id_processo_notificacao = p.id_processo_notificacao\n"
        " where p.id_processo_notificacao = :PROCESSO::double precision\n"
        " order by t.id_auto_texto");
    modelo.ParamByName("PROCESSO").setAsFloat(kProcessoAcerto);
    modelo.Open();

    const char letra = PreparaRelatorio(vIMPRIME_GRAXARIA, vIMPRIME_RECIBO_UNICO, vINFORMA_ADTO, vFILTRA_LOTE_ABATE,
                                        vVALOR_ADIANTAMENTO, vORDEM_COMPRA);
    if (!letra) {
        ui::information(u("O layout de acerto da empresa não está configurado (Parâmetros Pecuária -> "
                          "Layout Acerto deve começar por A, B ou C). Nenhum e-mail foi enviado."));
        return;
    }
    // The e-mail's values come from the first row of the main query that PreparaRelatorio opened.
    // Both main queries must therefore supply the columns read below, whichever layout the company
    // uses.
    db::Query& dados = letra == 'A' ? Q_RelatorioA : Q_RelatorioB;
    dados.First();
    // An order without rows gives empty texts instead of a read from an empty query. The recipient
    // is then empty too, so such an order never reaches the queue.
    auto t = [&](const char* c) { return dados.IsEmpty() ? std::string() : dados.FieldByName(c).asString(); };
    ValoresEmailAcerto v;
    v.dataAbate = t("DATA_ABATE");
    v.nomeFantasiaEmpresa = t("NOME_FANTASIA_EMPRESA");
    v.cidadeEmpresa = t("CIDADE_EMPRESA");
    v.ufEmpresa = t("UF_EMPRESA");
    v.pecuarista = t("PECUARISTA");
    auto m = [&](const char* c) { return modelo.IsEmpty() ? std::string() : modelo.FieldByName(c).asString(); };

    auto n = std::make_shared<TNotificacoes>();
    n->idProcesso = kProcessoAcerto;
    n->assunto = AssuntoEmailAcerto(m("ASSUNTO"), v);
    n->mensagem = MensagemEmailAcerto(m("MENSAGEM"), v);
    n->remetente = aparaRelAdto(m("EMAIL_REMETENTE"));
    // The template's sender comes first; the buyer's address is used only when that one is blank.
    // The sending stops here only when both are blank.
    if (n->remetente.empty()) n->remetente = aparaRelAdto(t("E_MAIL_COMPRADOR"));
    if (n->remetente.empty()) {
        ui::error(u("É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros Internet ->  "
                    "E-Mail Setor Compras)"));
        return;
    }
    n->destinatario = t("E_MAIL_PECUARISTA");
    if (aparaRelAdto(n->destinatario).empty()) {
        ui::error(u("Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\n"
                    "nos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\n"
                    "cadastrados."));
        return;
    }
    n->tabela = "ORBEK_PEC.LOTE_ABATE";
    n->chave = "0";
    n->codigoEmpresa = parametros_.codigoEmpresa;

    // The files go to a folder of their own, removed with them however the sending ends.
    const QString pasta = qs(CriaPastaTemporaria("acerto_"));
    // Declared before the first PDF is written, so an exception in a later step also clears the
    // folder. The files disappear when this function returns, so EscreveFila has to be finished
    // with them by then.
    struct RemovePasta {
        QString p;
        ~RemovePasta() { QDir(p).removeRecursively(); }
    } removePasta{pasta};

    // Stores the full path for finding the file and the bare file name for the attachment, so
    // "<folder>/x.pdf" is attached as "x.pdf". The attachments keep the order of the calls: the
    // settlement first, then the slips.
    auto anexa = [&](const QString& caminho) {
        auto a = std::make_shared<TAnexo>();
        a->caminhoArquivo = caminho.toStdString();
        a->nomeArquivo = QFileInfo(caminho).fileName().toStdString();
        n->ListaAnexos.push_back(a);
    };
    const QString acerto = pasta + QLatin1Char('/') + qs(ArquivoAcerto(vORDEM_COMPRA));
    // Generated from the queries that PreparaRelatorio opened above. Nothing in between may close
    // them or reopen them for another order, or the PDF would not match the values already placed
    // in the message.
    report::writePdf(*GeraRelatorio(letra), acerto);
    anexa(acerto);

    if (chkRomaneioDoAbate->isChecked()) {
        nomeArquivoRomaneio.clear();
        // The list may come back empty, and the e-mail then carries the settlement alone.
        for (const QString& f : GeraArquivosRomaneio(pasta)) anexa(f);
    }

    // The notification and every file are written together or not at all.
    const ResultadoFila r = EscreveFila({n});
    // Only the first error is shown, and a successful sending gives no message.
    if (!r.erros.empty()) ui::error(erroNotificacao(r.erros.front()));
}

// Writes the slips into Pasta and returns their full paths in the order in which they are
// attached. LAYOUT_H gives one PDF for the batches together; any other layout gives one text file
// per batch. The folder belongs to the caller, who also removes it.
std::vector<QString> TF_OrdemCompraDetalheRelAdiantamento::GeraArquivosRomaneio(const QString& Pasta) {
    std::vector<QString> arquivos;
    std::string layout = LeConfiguracao("LAYOUT_ROMANEIO_ORDEM_COMPRA").toString();
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for accented letters. Together with the trim below, " layout_h " is recognised
    // as LAYOUT_H.
    std::transform(layout.begin(), layout.end(), layout.begin(), [](unsigned char c) { return std::toupper(c); });
    layout = aparaRelAdto(layout);

    if (layout == "LAYOUT_H") {
        // The order's selected batches as one list.
        db::Query q;
        // FILTRA 0 takes the whole order; another value keeps only the batches listed under key 1.
        // With batches 11, 12 and 13 in the order and 12 and 13 in the list, 0 gives three batches
        // and 1 gives two.
        q.SQL().setText(
            "/*PRG# 3363*/ select l.id_lote_abate from orbek_pec.lote_abate l\n"
            " where l.id_ordem_compra_gado = :ORDEM::double precision\n"
            "   and (:FILTRA::double precision = 0\n"
            "        or l.id_lote_abate in (select c.numero from orbek.clausula_in c where c.chave = 1))\n"
            " order by l.id_lote_abate");
        q.ParamByName("ORDEM").setAsFloat(vORDEM_COMPRA);
        q.ParamByName("FILTRA").setAsFloat(vFILTRA_LOTE_ABATE);
        q.Open();
        std::vector<double> lotes;
        for (q.First(); !q.Eof(); q.Next()) lotes.push_back(q.FieldByName("ID_LOTE_ABATE").asFloat());
        // The query sorts by batch, so this is the lowest number, or 0 when no batch was found.
        vLote_Abate = lotes.empty() ? 0 : lotes.front();
        TRelatorioRomaneioAbateH h;
        // When the report cannot be opened for these batches, the empty list is returned and no
        // file is written.
        if (!h.Abre(lotes, true)) return arquivos;
        nomeArquivoRomaneio = qs(ArquivoRomaneioAcerto(vORDEM_COMPRA));
        const QString caminho = Pasta + QLatin1Char('/') + nomeArquivoRomaneio;
        report::writePdf(*h.GeraDocumento(), caminho);
        arquivos.push_back(caminho);
        return arquivos;
    }

    // One text slip per batch listed under IN-list key 1, whatever the screen's batch filter.
    db::Query q;
    // A batch listed twice gives one file, and null entries are left out. The order is not part of
    // the condition, so the list under key 1 must already hold the batches of this order when the
    // e-mail is sent.
    q.SQL().setText(
        "/*PRG# 3363*/ select distinct c.numero as id_lote_abate from orbek.clausula_in c\n"
        " where c.chave = 1 and c.numero is not null order by 1");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const double lote = q.FieldByName("ID_LOTE_ABATE").asFloat();
        // Order and batch both go into the name because the files of the different batches share
        // one folder.
        nomeArquivoRomaneioLotes = qs(ArquivoRomaneioAcertoLote(vORDEM_COMPRA, lote));
        const QString caminho = Pasta + QLatin1Char('/') + nomeArquivoRomaneioLotes;
        ImprimeRomaneioLote(layout, RDprint1, false, caminho.toStdString(), parametros_.codigoEmpresa, lote);
        arquivos.push_back(caminho);
    }
    return arquivos;
}

// ---- Report A ----

void TF_OrdemCompraDetalheRelAdiantamento::montaRelatorioA() {
    // Builds layout A: order data in the page header, one detail line per query row, totals and
    // deductions in the summary. Labels created here with an empty caption are filled by name in
    // the hooks set further down. An order without rows is still meant to give a document, hence
    // printIfEmpty.
    report::Report& r = ppRelatorioA;
    r.title = QStringLiteral("Acerto");
    r.page = report::PageSetup::a4();
    r.page.margins = QMarginsF(8, 8, 8, 8);
    r.printIfEmpty = true;
    const double w = r.page.bodyWidth();

    report::Band& h = r.pageHeader;
    auto& logo = h.add<report::Image>(QStringLiteral("ppImageLogoA"));
    logo.keepAspect = true;
    logo.setGeometry(0, 0, 35, 14);
    auto& titulo = rotuloAcerto(h, QStringLiteral("ppLabelTituloA"), QStringLiteral("Acerto"), 40, 0, 100);
    titulo.font.setPointSizeF(12);
    titulo.setGeometry(40, 0, 100, 7);
    // Each entry makes two labels: the title, named nome plus "Rotulo", and the value, which
    // starts where the title ends. For ppLabelLote that is 70 + 12 = 82. The title needs its own
    // name so that ppLabelMoedaRotulo can be hidden together with ppLabelMoeda.
    struct Cab { const char* nome; const char* rotulo; double x, y, wr, wv; };
    const Cab cab[] = {
        {"ppLabelOrdem", "Ordem Compra:", 0, 16, 27, 38},    {"ppLabelLote", "Lote:", 70, 16, 12, 60},
        {"ppLabelAssessor", "Assessor Pecuário:", 0, 20.5, 30, 80}, {"ppLabelData", "Data:", 140, 16, 12, 40},
        {"ppLabelPecuarista", "Pecuarista:", 0, 25, 25, 110},  {"ppLabelHora", "Hora:", 140, 20.5, 12, 40},
        {"ppLabelPropriedade", "Propriedade:", 0, 29.5, 25, 110}, {"ppLabelMoeda", "Moneda:", 140, 25, 16, 36},
        {"ppLabelCidade", "Cidade:", 0, 34, 25, 80},          {"ppLabelUF", "UF:", 110, 34, 8, 30},
    };
    for (const Cab& c : cab) {
        RotuloRomaneio(h, u(c.rotulo), c.x, c.y, c.wr, true, report::HAlign::Left, 8).name =
            QString::fromUtf8(c.nome) + QStringLiteral("Rotulo");
        rotuloAcerto(h, QString::fromUtf8(c.nome), QString(), c.x + c.wr, c.y, c.wv, false);
    }
    // The rancher's bank accounts in the header (when asked).
    tabelaAcerto(h, QStringLiteral("ppSubContasCabecalho"), 39, w, linhasContasCab_.get(), u("CONTAS BANCÁRIAS"),
                 {{"Banco:", "BANCO", 0, 60, "", false}, {"Agência:", "AGENCIA", 62, 25, "", false},
                  {"-", "DV_AGENCIA", 88, 6, "", false}, {"Conta Corrente:", "CONTA", 96, 30, "", false},
                  {"-", "DV_CONTA", 127, 6, "", false}});
    // The column titles start just below the account block, which takes 39 to 44. The rule follows
    // at 49.5 and the header ends at 50, so moving the block means moving this value too.
    const double yc = 45;
    // nome builds the names of both items of a column: "Idade" gives ppTituloIdade and
    // ppCampoIdade, the pair the report hook hides. The last column ends at 172 + 22 = 194, the A4
    // width of 210 less two margins of 8, so widening one column means narrowing another.
    struct Col { const char* nome; const char* titulo; const char* campo; double x, w; const char* formato; };
    const Col colunas[] = {
        {"Especie", "Espécie", "ESPECIE", 0, 21, ""},           {"Classificacao", "Classificação", "CLASSIFICACAO", 22, 22, ""},
        {"Tipificacao", "Tipificação", "TIPIFICACAO", 45, 20, ""}, {"Qualidade", "Qualidade", "QUALIDADE", 66, 17, ""},
        {"Idade", "Idade", "IDADE", 84, 10, ""},                {"Qtde", "Qtde.", "QUANTIDADE", 94, 9, "#,0.0;-#,0.0"},
        {"Desconto", "Desconto(%)", "DESCONTO EFETUADO", 103, 20, "##,###,###,##0.00"},
        {"Bruto", "Bruto", "PESO", 124, 16, "##,###,##0.00"},   {"Liquido", "Líquido", "PESO_LIQUIDO", 141, 16, "##,###,###,##0.00"},
        {"Unitario", "Unitário", "VALOR_UNITARIO", 158, 13, "#,0.00;(#,0.00)"}, {"Total", "Total", "TOTAL", 172, 22, ",#0.00##"},
    };
    for (const Col& c : colunas) {
        const auto a = *c.formato ? report::HAlign::Right : report::HAlign::Left;
        rotuloAcerto(h, QStringLiteral("ppTitulo") + QString::fromUtf8(c.nome), u(c.titulo), c.x, yc, c.w, true, a);
        campoAcerto(r.detail, QString::fromUtf8(c.campo), c.x, 0, c.w, QString::fromUtf8(c.formato), a).name =
            QStringLiteral("ppCampo") + QString::fromUtf8(c.nome);
    }
    h.add<report::Line>().setGeometry(0, yc + 4.5, w, 0);
    h.height = yc + 5;
    r.detail.height = 4;
    rodapeAcerto(r, QString(), QStringLiteral("dd/mm/yyyy hh:nn:ss"), false);

    report::Band& s = r.summary;
    s.add<report::Line>().setGeometry(0, 0.3, w, 0);
    rotuloAcerto(s, QStringLiteral("ppLabelTotais"), QStringLiteral("Totais"), 0, 1, 30);
    // The total quantity, the average price and the grand total are read from the query as they
    // are; only the two weights are added up by the report.
    campoAcerto(s, QStringLiteral("QUANTIDADE_TOTAL"), 94, 1, 9, QStringLiteral("#,0.0;-#,0.0"), report::HAlign::Right);
    somaAcerto(s, QStringLiteral("PESO"), 124, 1, 16, QStringLiteral("##,###,##0.00"));
    somaAcerto(s, QStringLiteral("PESO_LIQUIDO"), 141, 1, 16, QStringLiteral("##,###,###,##0.00"));
    campoAcerto(s, QStringLiteral("VALOR_UNITARIO_MEDIO"), 158, 1, 13, QStringLiteral("#,0.00;(#,0.00)"), report::HAlign::Right);
    campoAcerto(s, QStringLiteral("TOTAL_GERAL"), 172, 1, 22, QStringLiteral(",#0.00##"), report::HAlign::Right);
    tabelaAcerto(s, QStringLiteral("ppSubFetosA"), 6, 120, linhasFetos_.get(), QStringLiteral("Pesagem Feto"),
                 {{"Sequência Carcaça", "SEQUENCIA_CARCACA", 0, 30, "", false},
                  {"Peso Líquido", "PESO_LIQUIDO", 32, 25, "#,0.000;-#,0.000", true},
                  {"Tara", "TARA", 59, 25, "#,0.000;-#,0.000", false},
                  {"Peso Bruto", "PESO_BRUTO", 86, 25, "#,0.000;-#,0.000", true}});
    // Bonus, deduction and freight blocks: label, value.
    struct Linha { const char* nome; const char* rotulo; const char* campo; double x, y; const char* formato; };
    const QString money = QStringLiteral("#,0.00;-#,0.00");
    const Linha linhas[] = {
        {"BonusFidelidade", "Bônus Fidelidade", "BONUS_FIDELIDADE", 0, 12, ""},
        {"BonusUE", "Bônus U.E.", "BONUS_UE", 0, 16.5, ""},
        {"BonusQualidade", "Bônus Qualidade", "BONUS_QUALIDADE", 0, 21, ""},
        {"IRRF", "IRRF", "VALOR_IRRF", 100, 12, ""},
        {"CSLL", "CSLL", "VALOR_CSLL", 100, 16.5, ""},
        {"Despesas", "Despesas", "DESPESAS", 100, 21, ""},
        {"Adiantamento", "Adiantamento", "VALOR_ADIANTAMENTO", 100, 25.5, ""},
        {"Funrural", "Funrural", "VALOR_FUNRURAL", 100, 30, ""},
        {"Fundepec", "Fundepec", "VALOR_FUNDEPEC", 100, 34.5, ""},
        {"Fundeinfra", "Fundeinfra", "VALOR_FUNDEINFRA", 100, 39, ""},
        {"Frete", "Valor Frete", "VALOR_FRETE", 0, 30, ""},
        {"GTA", "Valor GTA", "VALOR_GTA", 0, 34.5, ""},
        {"Comissao", "Valor Comissão", "VALOR_COMISSAO", 0, 39, ""},
    };
    // The label stands at x and the amount fills x + 55 to x + 85, so the left block's amounts end
    // at 85 and the right block's at 185. antesResumoA hides lines by the names built here from
    // nome.
    for (const Linha& l : linhas) {
        rotuloAcerto(s, QStringLiteral("ppLabel") + QString::fromUtf8(l.nome), u(l.rotulo), l.x, l.y, 35);
        campoAcerto(s, QString::fromUtf8(l.campo), l.x + 55, l.y, 30, money, report::HAlign::Right).name =
            QStringLiteral("ppValor") + QString::fromUtf8(l.nome);
    }
    // The field names already start with PERC_, so the prefix appears twice in the item names:
    // "ppPerc" plus "PERC_BONUS_UE" gives ppPercPERC_BONUS_UE. antesResumoA spells them the same
    // way.
    for (auto [campo, y] : {std::pair{"PERC_BONUS_FIDELIDADE", 12.0}, {"PERC_BONUS_UE", 16.5}, {"PERC_BONUS_QUALIDADE", 21.0}}) {
        campoAcerto(s, QString::fromUtf8(campo), 36, y, 12, QStringLiteral("0.00"), report::HAlign::Right).name =
            QStringLiteral("ppPerc") + QString::fromUtf8(campo);
        rotuloAcerto(s, QStringLiteral("ppPct") + QString::fromUtf8(campo), QStringLiteral("%"), 49, y, 4, false);
    }
    rotuloAcerto(s, QStringLiteral("ppLabelTotalGeral"), QStringLiteral("Total Geral"), 100, 45, 40);
    campoAcerto(s, QStringLiteral("VALOR_TOTAL_GERAL"), 155, 45, 40, QStringLiteral(",#0.00##"), report::HAlign::Right).name =
        QStringLiteral("ppValorTotalGeral");
    s.add<report::Line>(QStringLiteral("ppLinhaTotalGeral")).setGeometry(100, 49.5, w - 100, 0);
    rotuloAcerto(s, QStringLiteral("ppLabelVencimentosRotulo"), QStringLiteral("Vencimento(s):"), 0, 51, 25);
    rotuloAcerto(s, QStringLiteral("ppLabelVencimentos"), QString(), 25, 51, w - 25, false);
    rotuloAcerto(s, QStringLiteral("ppLabelObservacoesRotulo"), u("Observações:"), 0, 55.5, 25);
    campoAcerto(s, QStringLiteral("OBSERVACAO"), 25, 55.5, w - 25);
    const std::initializer_list<ColunaAcerto> contas = {
        {"Banco", "BANCO", 0, 45, "", false},       {"Agência", "AGENCIA", 46, 16, "", false},
        {"DV", "DV_AGENCIA", 63, 6, "", false},     {"Conta", "CONTA", 70, 22, "", false},
        {"DV", "DV_CONTA", 93, 6, "", false},       {"Tipo", "TIPO", 100, 16, "", false},
        {"Favorecido", "FAVORECIDO", 117, 50, "", false}, {"CNPJ/CPF", "CNPJ_CPF", 168, 26, "", false}};
    // This table and the next one share their columns but not their rows. The report hook makes at
    // most one of them visible, trying SR5 first.
    tabelaAcerto(s, QStringLiteral("ppSubContasSR5"), 61, w, linhasSR5_.get(), QStringLiteral("Contas Bancárias:  SR5"),
                 contas);
    tabelaAcerto(s, QStringLiteral("ppSubContasSR2"), 67, w, linhasSR2_.get(), QStringLiteral("Contas Bancárias:  SR2"),
                 contas);
    s.height = 73;
    // Set on the summary band and not on the report, so that the rules run when the summary is
    // about to print and can use the values of the row the query then stands on.
    s.beforePrint = [this](report::Band&) { antesResumoA(); };

    // Runs at each generation and sets again what an earlier run left in the design, since
    // preview, print and e-mail share it. The query goes back to its first row because the header
    // values are taken from there.
    r.beforePrint = [this](report::Report& rep) {
        CarregaLogotipoRomaneio(rep, QStringLiteral("ppImageLogoA"));
        textoItem(rep, QStringLiteral("ppLabelUsuario"), qs(UsuarioBanco()));
        db::Query& q = Q_RelatorioA;
        q.First();
        auto t = [&](const char* c) { return q.IsEmpty() ? QString() : qs(q.FieldByName(c).asString()); };
        const QString inicio = t("DATA_INICIO");
        textoItem(rep, QStringLiteral("ppLabelOrdem"), report::formatFloat(vORDEM_COMPRA, QStringLiteral("0")));
        textoItem(rep, QStringLiteral("ppLabelLote"), t("NUMERO_LOTE"));
        textoItem(rep, QStringLiteral("ppLabelAssessor"), t("ASSESSOR"));
        textoItem(rep, QStringLiteral("ppLabelPecuarista"), t("PECUARISTA"));
        textoItem(rep, QStringLiteral("ppLabelPropriedade"), t("PROPRIEDADE_RURAL"));
        textoItem(rep, QStringLiteral("ppLabelCidade"), t("CIDADE"));
        textoItem(rep, QStringLiteral("ppLabelUF"), t("NOMEUF"));
        // DATA_INICIO is cut by position: the first 10 characters are the date, and the next 9, a
        // separator and an 8-character time, are trimmed to the time. A text of only 10 characters
        // leaves the time empty.
        textoItem(rep, QStringLiteral("ppLabelData"), inicio.left(10));
        textoItem(rep, QStringLiteral("ppLabelHora"), inicio.mid(10, 9).trimmed());
        textoItem(rep, QStringLiteral("ppLabelMoeda"), t("DESCRICAO_MOEDA"));
        const bool moeda = parametros_.codigoPais != 55;
        mostraItem(rep, QStringLiteral("ppLabelMoeda"), moeda);
        mostraItem(rep, QStringLiteral("ppLabelMoedaRotulo"), moeda);
        // The format depends on the currency of the order, which is known only once the query is
        // open. It replaces the format given in montaRelatorioA at each run.
        if (auto* f = rep.find<report::DataField>(QStringLiteral("ppValorTotalGeral")))
            f->displayFormat = qs(FormatoTotalGeralAcerto(t("DESCRICAO_MOEDA").toStdString()));
        // Title and field are hidden together. The other columns keep their positions, so the
        // space from 84 to 94 simply stays blank.
        const bool idade = AgrupaPorIdadeAcerto(parametros_.codigoEmpresa);
        mostraItem(rep, QStringLiteral("ppTituloIdade"), idade);
        mostraItem(rep, QStringLiteral("ppCampoIdade"), idade);
        // Bank accounts: the header block when asked, else the payee accounts in the summary.
        const bool cabecalho = ckbImprimirContasBancarias->isChecked();
        // The weighings of the "Pesagem Feto" table are those of the first row's batch. Without
        // rows the query is opened for batch 0, so the table still has an open query behind it.
        double idLote = q.IsEmpty() ? 0 : q.FieldByName("ID_LOTE_ABATE").asFloat();
        Q_Fetos.Close();
        Q_Fetos.ParamByName("ID_LOTE_ABATE").setAsFloat(idLote);
        Q_Fetos.Open();
        // With the box ticked only the header list is opened. Otherwise a contaBancariaFavorecido
        // of 1 tries SR5 and falls back to SR2 when SR5 has no rows; another value leaves the
        // lists closed and hidden. SR2 is made visible without a row test of its own.
        bool sr5 = false, sr2 = false;
        if (cabecalho) {
            Q_ContasCabecalho.ParamByName("ORDEM").setAsFloat(vORDEM_COMPRA);
            Q_ContasCabecalho.Open();
        } else if (parametros_.contaBancariaFavorecido == 1) {
            Q_ContasSR5.ParamByName("ORDEM").setAsFloat(vORDEM_COMPRA);
            Q_ContasSR5.Open();
            sr5 = !Q_ContasSR5.IsEmpty();
            if (!sr5) {
                Q_ContasSR2.ParamByName("ORDEM").setAsFloat(vORDEM_COMPRA);
                Q_ContasSR2.Open();
                sr2 = true;
            }
        }
        mostraItem(rep, QStringLiteral("ppSubContasCabecalho"), cabecalho);
        mostraItem(rep, QStringLiteral("ppSubContasSR5"), sr5);
        mostraItem(rep, QStringLiteral("ppSubContasSR2"), sr2);
        textoItem(rep, QStringLiteral("ppLabelVencimentos"), qs(vencimentos_));
    };
}

// The summary's labels and blocks by the company parameters and the last row.
void TF_OrdemCompraDetalheRelAdiantamento::antesResumoA() {
    // Each rule sets the hidden state as well as the visible one, because the design is reused:
    // after an order with bonuses, one without them must hide the lines that the first one showed.
    report::Report& r = ppRelatorioA;
    db::Query& q = Q_RelatorioA;
    const ParametrosAcerto& p = parametros_;
    textoItem(r, QStringLiteral("ppLabelDespesas"), p.digitaFunrural == 1 ? QStringLiteral("Descontos") : QStringLiteral("Despesas"));
    textoItem(r, QStringLiteral("ppLabelFunrural"), qs(p.descricaoFunrural));
    // An amount above zero changes the caption: 12.50 gives "Fundesa", while 0 or a query without
    // rows gives the company's own descricaoFundepec.
    const bool fundesa = !q.IsEmpty() && q.FieldByName("VALOR_FUNDESA").asFloat() > 0;
    textoItem(r, QStringLiteral("ppLabelFundepec"), fundesa ? QStringLiteral("Fundesa") : qs(p.descricaoFundepec));
    textoItem(r, QStringLiteral("ppLabelFundeinfra"), qs(p.descricaoFundeinfra));
    // Without the bonus programme, or without rows, the bonus labels, percentages and amounts go
    // together. The names must match those built from the tables in montaRelatorioA.
    const bool bonus = !q.IsEmpty() && q.FieldByName("PROGRAMA_BONUS").asFloat() == 1;
    for (const char* n : {"ppLabelBonusFidelidade", "ppLabelBonusUE", "ppLabelBonusQualidade", "ppValorBonusFidelidade",
                          "ppValorBonusUE", "ppValorBonusQualidade", "ppPercPERC_BONUS_FIDELIDADE", "ppPercPERC_BONUS_UE",
                          "ppPercPERC_BONUS_QUALIDADE", "ppPctPERC_BONUS_FIDELIDADE", "ppPctPERC_BONUS_UE",
                          "ppPctPERC_BONUS_QUALIDADE", "ppLabelTotalGeral", "ppLinhaTotalGeral"})
        mostraItem(r, QString::fromUtf8(n), bonus);
    // This flag and the freight flag below affect printing only. The totals come from the query
    // and are not worked out again when a line is hidden.
    const bool inss = p.imprimeInss == 1;
    mostraItem(r, QStringLiteral("ppLabelFunrural"), inss);
    mostraItem(r, QStringLiteral("ppValorFunrural"), inss);
    const bool frete = p.imprimeFrete == 1;
    for (const char* n : {"ppLabelFrete", "ppValorFrete", "ppLabelGTA", "ppValorGTA", "ppLabelComissao", "ppValorComissao"})
        mostraItem(r, QString::fromUtf8(n), frete);
}

// ---- Report B ----

void TF_OrdemCompraDetalheRelAdiantamento::montaRelatorioB() {
    // Builds the design shared by layouts B and C, with one group per SEQUENCIA that carries its
    // own header, totals and summaries. Most values are data fields bound to the query, so fewer
    // labels need filling by name than in report A.
    report::Report& r = ppRelatorioB;
    r.title = QStringLiteral("Acerto");
    r.page = report::PageSetup::a4();
    r.page.margins = QMarginsF(8, 8, 8, 8);
    r.printIfEmpty = true;
    const double w = r.page.bodyWidth();

    auto& logo = r.titleBand.add<report::Image>(QStringLiteral("ppImageLogoB"));
    logo.keepAspect = true;
    logo.setGeometry(0, 0, 35, 14);
    auto& titulo = rotuloAcerto(r.titleBand, QStringLiteral("ppLabelTituloB"), QStringLiteral("Acerto"), 40, 0, 100);
    titulo.font.setPointSizeF(12);
    titulo.setGeometry(40, 0, 100, 7);
    r.titleBand.height = 15;

    // A group ends when SEQUENCIA changes, so the query must deliver the rows of a sequence
    // together; scattered rows would give several groups, each with its own page and partial
    // totals. The header is printed again when a group runs over to another page.
    report::Group& g = r.addGroup(QStringLiteral("SEQUENCIA"));
    g.newPage = true;
    g.reprintHeader = true;
    report::Band& h = g.header;
    // The values are data fields and not captions set once per run, so each group's header shows
    // the data of its own sequence.
    struct Cab { const char* rotulo; const char* campo; double x, y, wr, wv; const char* formato; };
    const Cab cab[] = {
        {"Ordem Compra:", "ID_ORDEM_COMPRA_GADO", 0, 0, 27, 38, "0"}, {"Data:", "DATA_ABATE", 130, 0, 12, 40, ""},
        {"Assessor Pecuário:", "ASSESSOR", 0, 4.5, 30, 90, ""},        {"Lote / Sequencia:", "LOTE", 130, 4.5, 31, 33, ""},
        {"Pecuarista:", "PECUARISTA", 0, 9, 25, 100, ""},              {"UF:", "NOMEUF", 130, 9, 12, 40, ""},
        {"Propriedade:", "PROPRIEDADE_RURAL", 0, 13.5, 25, 100, ""},   {"Hora:", "HORA", 130, 13.5, 12, 40, ""},
        {"Cidade:", "CIDADE", 0, 18, 25, 100, ""},
    };
    for (const Cab& c : cab) {
        RotuloRomaneio(h, u(c.rotulo), c.x, c.y, c.wr, true, report::HAlign::Left, 8);
        campoAcerto(h, QString::fromUtf8(c.campo), c.x + c.wr, c.y, c.wv, QString::fromUtf8(c.formato));
    }
    const double yc = 23;
    // Names follow report A's scheme with a B added: "Idade" gives ppTituloBIdade and
    // ppCampoBIdade. Here too the columns end at 194, as 174 + 20.
    struct Col { const char* nome; const char* titulo; const char* campo; double x, w; const char* formato; };
    const Col colunas[] = {
        {"Especie", "Espécie", "ESPECIE", 0, 18, ""},            {"Classificacao", "Classificação", "CLASSIFICACAO", 19, 20, ""},
        {"Desc", "Desc.", "PERCENTUAL_DESCONTO", 40, 9, "0 %"},  {"Tipificacao", "Tipificação", "TIPIFICACAO", 50, 20, ""},
        {"Qualidade", "Qualidade", "QUALIDADE", 71, 16, ""},     {"Idade", "Idade", "IDADE", 88, 10, ""},
        {"Qtde", "Qtde.", "QUANTIDADE", 99, 10, "#,0.0;-#,0.0"}, {"Liquido", "Líquido", "PESO_LIQUIDO", 110, 16, "#,0.00;-#,0.00"},
        {"Arroba", "@ Total", "ARROBA", 127, 15, "#,0.00;-#,0.00"}, {"ArrobaMedia", "@ Média", "ARROBA_MEDIA", 143, 13, "#,0.00;-#,0.00"},
        {"Unitario", "Unitário", "VALOR_UNITARIO", 157, 16, "#,0.0000;-#,0.0000"},
        {"Total", "Total", "VALOR_TOTAL", 174, 20, "#,0.00;-#,0.00"},
    };
    for (const Col& c : colunas) {
        const auto a = *c.formato ? report::HAlign::Right : report::HAlign::Left;
        rotuloAcerto(h, QStringLiteral("ppTituloB") + QString::fromUtf8(c.nome), u(c.titulo), c.x, yc, c.w, true, a);
        campoAcerto(r.detail, QString::fromUtf8(c.campo), c.x, 0, c.w, QString::fromUtf8(c.formato), a).name =
            QStringLiteral("ppCampoB") + QString::fromUtf8(c.nome);
    }
    h.add<report::Line>().setGeometry(0, yc + 4.5, w, 0);
    h.height = yc + 5;
    r.detail.height = 4;

    report::Band& f = g.footer;
    const QString money = QStringLiteral("#,0.00;-#,0.00");
    f.add<report::Line>().setGeometry(0, 0.3, w, 0);
    // Passing the group makes these sums start again for each sequence. TOTAL_ARROBA and
    // MEDIA_VALOR_UNITARIO are plain query fields, printed as they come.
    somaAcerto(f, QStringLiteral("QUANTIDADE"), 99, 1, 10, QStringLiteral("#,0.0;-#,0.0"), &g);
    somaAcerto(f, QStringLiteral("PESO_LIQUIDO"), 110, 1, 16, money, &g);
    somaAcerto(f, QStringLiteral("ARROBA"), 127, 1, 15, money, &g);
    campoAcerto(f, QStringLiteral("TOTAL_ARROBA"), 143, 1, 13, money, report::HAlign::Right);
    campoAcerto(f, QStringLiteral("MEDIA_VALOR_UNITARIO"), 157, 1, 16, QStringLiteral("#,0.0000;-#,0.0000"),
                report::HAlign::Right);
    somaAcerto(f, QStringLiteral("VALOR_TOTAL"), 174, 1, 20, money, &g);
    // Producer notes ("C" only).
    rotuloAcerto(f, QStringLiteral("ppLabelNotasRecebidas"), QStringLiteral("Notas Recebidas: "), 0, 7, 40);
    // The three note values start empty and are written by the footer hook, for layout C only; for
    // layout B the hook hides them with their labels.
    rotuloAcerto(f, QStringLiteral("ppValorNotasRecebidas"), QString(), 45, 7, 145, false);
    rotuloAcerto(f, QStringLiteral("ppLabelValorNotas"), QStringLiteral("Valor Notas Recebidas: "), 0, 11.5, 40);
    rotuloAcerto(f, QStringLiteral("ppValorValorNotas"), QString(), 45, 11.5, 60, false);
    rotuloAcerto(f, QStringLiteral("ppLabelComplemento"), u("Complemento / Devolução: "), 0, 16, 44);
    rotuloAcerto(f, QStringLiteral("ppValorComplemento"), QString(), 45, 16, 80, false);
    tabelaAcerto(f, QStringLiteral("ppSubFetosB"), 21, 120, linhasFetos_.get(), QStringLiteral("Pesagem Feto"),
                 {{"Sequência Carcaça", "SEQUENCIA_CARCACA", 0, 30, "", false},
                  {"Peso Líquido", "PESO_LIQUIDO", 32, 25, "#,0.000;-#,0.000", true},
                  {"Tara", "TARA", 59, 25, "#,0.000;-#,0.000", false},
                  {"Peso Bruto", "PESO_BRUTO", 86, 25, "#,0.000;-#,0.000", true}});
    struct Linha { const char* nome; const char* rotulo; const char* campo; double y; };
    const Linha linhas[] = {{"AdiantamentoB", "Adiantamento", "ADIANTAMENTO", 27},
                            {"FunruralB", "Funrural:", "FUNRURAL", 31.5},
                            {"FundepecB", "FundePec:", "VALOR_FUNDEPEC", 36},
                            {"FundeinfraB", "FundeInfra", "VALOR_FUNDEINFRA", 40.5},
                            {"LiquidoB", "Valor Líquido:", "VALOR_LIQUIDO", 45}};
    // Only the label gets a name from nome; the amount keeps its field's name. ppLabelFundepecB is
    // the one whose caption the footer hook changes.
    for (const Linha& l : linhas) {
        rotuloAcerto(f, QStringLiteral("ppLabel") + QString::fromUtf8(l.nome), u(l.rotulo), 120, l.y, 35);
        campoAcerto(f, QString::fromUtf8(l.campo), 160, l.y, 34, money, report::HAlign::Right);
    }
    tabelaAcerto(f, QStringLiteral("ppSubQualidade"), 51, 150, linhasQualidade_.get(),
                 u("Resumo por Acabamento de Carcaça"),
                 {{"Qualidade", "QUALIDADE", 0, 40, "", false}, {"Qtde.", "QUANTIDADE", 41, 18, "#,0.0", true},
                  {"%", "PERCENTUAL", 60, 12, "0", false}, {"Líquido", "LIQUIDO", 73, 25, "#,0.00", true},
                  {"Média kg", "MEDIA_KG", 99, 22, "#,0.00", false}, {"Média @", "MEDIA_ARROBA", 122, 22, "#,0.00", false}});
    tabelaAcerto(f, QStringLiteral("ppSubIdade"), 57, 150, linhasIdade_.get(), u("Resumo por Idade do Animal"),
                 {{"Idade", "IDADE", 0, 40, "", false}, {"Qtde.", "QUANTIDADE", 41, 18, "#,0", true},
                  {"Líquido", "LIQUIDO", 60, 25, "#,0.00", true}, {"Média kg", "MEDIA_KG", 86, 22, "#,0.00", false},
                  {"Média @", "MEDIA_ARROBA", 109, 22, "#,0.00", false}});
    f.height = 63;
    // Runs before the footer of each group. The quality and age tables read these queries, so
    // closing them, setting the current sequence and opening them again is what gives each group
    // its own summaries. Without this the tables would print the rows of an earlier group, or none
    // at all on the first.
    f.beforePrint = [this](report::Band&) {
        report::Report& rep = ppRelatorioB;
        db::Query& q = Q_RelatorioB;
        const double sequencia = q.FieldByName("SEQUENCIA").asFloat();
        for (db::Query* s : {&Q_ResumoQualidade, &Q_ResumoIdade}) {
            s->Close();
            s->ParamByName("ORDEM").setAsFloat(vORDEM_COMPRA);
            s->ParamByName("SEQUENCIA").setAsFloat(sequencia);
            s->Open();
        }
        Q_Fetos.Close();
        Q_Fetos.ParamByName("ID_LOTE_ABATE").setAsFloat(q.FieldByName("ID_LOTE_ABATE").asFloat());
        Q_Fetos.Open();
        // Layouts B and C share design and query, so the letter kept by PreparaRelatorio is the
        // only thing that tells them apart here.
        const bool notas = letra_ == 'C';
        for (const char* n : {"ppLabelNotasRecebidas", "ppValorNotasRecebidas", "ppLabelValorNotas", "ppValorValorNotas",
                              "ppLabelComplemento", "ppValorComplemento"})
            mostraItem(rep, QString::fromUtf8(n), notas);
        // The notes query was opened by PreparaRelatorio for the whole order and is not reopened
        // per group. The complement is worked out from the VALOR_TOTAL_BRUTO of the current row
        // and the value of those notes.
        if (notas && Q_NotasProdutor.Active()) {
            const double valorNotas = Q_NotasProdutor.FieldByName("VALOR_NOTAS").asFloat();
            textoItem(rep, QStringLiteral("ppValorNotasRecebidas"), qs(Q_NotasProdutor.FieldByName("NOTAS").asString()));
            textoItem(rep, QStringLiteral("ppValorValorNotas"), qs(ValorMascaraAcerto(valorNotas)));
            textoItem(rep, QStringLiteral("ppValorComplemento"),
                      qs(ComplementoNotasProdutor(q.FieldByName("VALOR_TOTAL_BRUTO").asFloat(), valorNotas)));
        }
        // The normal caption is written back as well, so a group with an amount above zero does
        // not leave "Fundesa" on the page of the next one.
        textoItem(rep, QStringLiteral("ppLabelFundepecB"),
                  q.FieldByName("VALOR_FUNDESA").asFloat() > 0 ? QStringLiteral("Fundesa") : QStringLiteral("FundePec:"));
    };

    rodapeAcerto(r, QStringLiteral("USER"), QStringLiteral("dd/mm/yyyy hh:nn"), true);
    // Due date and remarks stand in the report summary and not in the group footer, so they are
    // printed once, after the last sequence.
    report::Band& s = r.summary;
    RotuloRomaneio(s, QStringLiteral("Vencimento:"), 0, 1, 25, true, report::HAlign::Left, 8);
    campoAcerto(s, QStringLiteral("VENCIMENTO"), 25, 1, 40);
    RotuloRomaneio(s, u("Observações:"), 0, 5.5, 25, true, report::HAlign::Left, 8);
    campoAcerto(s, QStringLiteral("OBSERVACAO"), 25, 5.5, w - 25);
    s.height = 10;

    // Holds only what is the same for the whole order: the logo and the age column. What changes
    // from one sequence to the next belongs in the footer hook, because this one runs once per
    // generation.
    r.beforePrint = [this](report::Report& rep) {
        CarregaLogotipoRomaneio(rep, QStringLiteral("ppImageLogoB"));
        const bool idade = AgrupaPorIdadeAcerto(parametros_.codigoEmpresa);
        mostraItem(rep, QStringLiteral("ppTituloBIdade"), idade);
        mostraItem(rep, QStringLiteral("ppCampoBIdade"), idade);
    };
}

}  // namespace orbek
