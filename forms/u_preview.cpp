/*
 * Shows a generated report document in a maximised modal window with paging, zoom, printing and
 * saving as PDF. MostraPreview creates the form, lets the caller adjust it, runs Execute and frees
 * it again. Execute gives the document to the viewer and blocks in ShowModal, during which
 * FormShow applies the initial zoom. Buttons and menu items drive the viewer, whose signals bring
 * the page number and status text back to the form. AoEntregar, if set, is called after a print or
 * save has gone through.
 */
#include "forms/u_preview.h"

#include "platform/files/file_dialogs.h"
#include "platform/report/output.h"
#include "platform/report/print_dialog.h"

#include "platform/ui/messages.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollBar>

namespace orbek {

ui::FormRef<TF_Preview> F_Preview;

namespace {

// Past the last entry value() returns an empty string, which ends the loop that fills the combo
// box. RedivaComboBox1Change compares the first three texts literally, so change them in both
// places. Another percentage needs just an entry here, digits followed by "%". ZoomInicial is an
// index into this order, so inserting an entry shifts what it selects.
QString zoomItem(int i) {
    static const QStringList items{QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                                   QStringLiteral("Tamanho Normal"),    QStringLiteral("10%"),
                                   QStringLiteral("25%"),               QStringLiteral("50%"),
                                   QStringLiteral("75%"),               QStringLiteral("100%"),
                                   QStringLiteral("150%")};
    return items.value(i);
}

} // namespace

TF_Preview::TF_Preview(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_Preview"));
    setCaption(QStringLiteral("Visualização"));
    setPosition(ui::FormPosition::ScreenCenter);

    ToolBar1 = new ui::ToolBar(this, QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->setButtonHeight(50);
    ToolBar1->setTextUnderIcon(true);
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"));
    B_Salvar = ToolBar1->addButton(QStringLiteral("B_Salvar"), QStringLiteral("Sal&var"),
                                   QStringLiteral("Salvar o relatório em PDF"));
    // Starts hidden; code that wants to offer saving has to make it visible.
    B_Salvar->setVisible(false);
    ToolButton7 = ToolBar1->addDivider(QStringLiteral("ToolButton7"));

    Panel4 = new ui::Panel(ToolBar1, QStringLiteral("Panel4"));
    auto* panel4Row = new QHBoxLayout(Panel4);
    panel4Row->setContentsMargins(0, 0, 0, 0);
    Panel2 = new ui::GroupBox(Panel4, QStringLiteral("Panel2"), QStringLiteral("Paginação"));
    auto* pages = new QHBoxLayout(Panel2);
    pages->setContentsMargins(2, 0, 2, 0);
    SpeedButton3 = new ui::SpeedButton(Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("|<"),
                                       QStringLiteral("Primeira página"));
    SpeedButton4 = new ui::SpeedButton(Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("<"),
                                       QStringLiteral("Página anterior"));
    NumEdit1 = new ui::NumberEdit(Panel2, QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignCenter);
    // No decimals, as NumEdit1Exit cuts the value down to a whole page number.
    NumEdit1->setDecimals(0);
    NumEdit1->setDisplayFormat(QStringLiteral("0"));
    NumEdit1->setValue(1);
    NumEdit1->setFixedWidth(60);
    SpeedButton5 = new ui::SpeedButton(Panel2, QStringLiteral("SpeedButton5"), QStringLiteral(">"),
                                       QStringLiteral("Próxima página"));
    SpeedButton6 = new ui::SpeedButton(Panel2, QStringLiteral("SpeedButton6"), QStringLiteral(">|"),
                                       QStringLiteral("Última página"));
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, NumEdit1, SpeedButton5, SpeedButton6})
        pages->addWidget(w);
    Panel3 = new ui::GroupBox(Panel4, QStringLiteral("Panel3"), QStringLiteral("Zoom"));
    auto* zoom = new QHBoxLayout(Panel3);
    zoom->setContentsMargins(2, 0, 2, 0);
    RedivaComboBox1 = new ui::ComboBox(Panel3, QStringLiteral("RedivaComboBox1"));
    RedivaComboBox1->setToolTip(QStringLiteral("Zoom"));
    QStringList zoomItems;
    for (int i = 0; !zoomItem(i).isEmpty(); ++i)
        zoomItems << zoomItem(i);
    RedivaComboBox1->setItems(zoomItems);
    zoom->addWidget(RedivaComboBox1);
    panel4Row->addWidget(Panel2);
    panel4Row->addWidget(Panel3);
    ToolBar1->add(Panel4);
    ToolBar1->row()->addStretch(1);

    ppViewer1 = new report::Viewer(this);
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 2, 4, 2);
    L_Status = new ui::Label(Panel1, QStringLiteral("L_Status"), QStringLiteral("..."));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    status->addWidget(L_Status);

    formLayout()->addWidget(ToolBar1);
    // The stretch factor gives the viewer the spare height, while the toolbar and status line keep
    // theirs.
    formLayout()->addWidget(ppViewer1, 1);
    formLayout()->addWidget(Panel1);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(QStringLiteral("Ctrl+P")),
                                   ui::handler(this, &TF_Preview::Imprime1Click));
    N1 = PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Irparapgina1 = PopupMenu1->addItem(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                                       QKeySequence(QStringLiteral("Ctrl+G")),
                                       ui::handler(this, &TF_Preview::Irparapgina1Click));
    // Ctrl+Z goes to the zoom box in this form; it is not undo.
    Zoom1 = PopupMenu1->addItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(QStringLiteral("Ctrl+Z")),
                                ui::handler(this, &TF_Preview::Zoom1Click));
    N3 = PopupMenu1->addSeparatorItem(QStringLiteral("N3"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape),
                                ui::handler(this, &TF_Preview::Sair1Click));
    setPopupMenu(PopupMenu1);

    OnShow = ui::handler(this, &TF_Preview::FormShow);
    B_Sair->OnClick = ui::handler(this, &TF_Preview::B_SairClick);
    B_Imprime->OnClick = ui::handler(this, &TF_Preview::B_ImprimeClick);
    B_Salvar->OnClick = ui::handler(this, &TF_Preview::B_SalvarClick);
    SpeedButton3->OnClick = ui::handler(this, &TF_Preview::SpeedButton3Click);
    SpeedButton4->OnClick = ui::handler(this, &TF_Preview::SpeedButton4Click);
    SpeedButton5->OnClick = ui::handler(this, &TF_Preview::SpeedButton5Click);
    SpeedButton6->OnClick = ui::handler(this, &TF_Preview::SpeedButton6Click);
    NumEdit1->OnEnter = ui::handler(this, &TF_Preview::NumEdit1Enter);
    NumEdit1->OnExit = ui::handler(this, &TF_Preview::NumEdit1Exit);
    NumEdit1->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        NumEdit1KeyDown(sender, key, shift);
    };
    RedivaComboBox1->OnChange = ui::handler(this, &TF_Preview::RedivaComboBox1Change);
    // The lambdas pass the viewer on as the sender. With this as context object, Qt drops the
    // connections when the form is destroyed.
    connect(ppViewer1, &report::Viewer::pageChanged, this, [this] { ppViewer1PageChange(ppViewer1); });
    connect(ppViewer1, &report::Viewer::statusChanged, this, [this] { ppViewer1StatusChange(ppViewer1); });
}

TF_Preview::~TF_Preview() = default;

// Generation comes first, so an exception from it reaches the caller before any window is shown.
void TF_Preview::Execute(report::Report& Report) { Execute(Report.generate()); }

// Ajusta may be empty. It runs before Execute, so a ZoomInicial set by then is used when the form
// shows, while a caption set there is replaced if the document has a title. The call returns when
// the user closes the window.
void MostraPreview(QWidget* Owner, std::shared_ptr<const report::Document> Document,
                   const std::function<void(TF_Preview&)>& Ajusta) {
    TF_Preview* preview = ui::create<TF_Preview>(Owner);
    F_Preview = preview;
    try {
        if (Ajusta) Ajusta(*preview);
        preview->Execute(std::move(Document));
    } catch (...) {
        // Frees the form before passing the exception on, so a failed preview leaves no form
        // behind.
        preview->Free();
        throw;
    }
    preview->Free();
}

void TF_Preview::Execute(std::shared_ptr<const report::Document> Document) {
    // A null document or an empty title keeps the caption set earlier.
    if (Document && !Document->title.isEmpty())
        setCaption(Document->title);
    // Document must not be read after this move, which is why the title is taken above.
    ppViewer1->setDocument(std::move(Document));
    // Adds the maximised flag to the current state and keeps the other flags.
    setWindowState(windowState() | Qt::WindowMaximized);
    ShowModal();
}

void TF_Preview::FormShow(QObject*) {
    Executed_ = false;
    RedivaComboBox1->setItemIndex(ZoomInicial);
    // Called directly so that the initial zoom does not depend on setItemIndex raising OnChange.
    RedivaComboBox1Change(RedivaComboBox1);
}

void TF_Preview::SpeedButton1Click(QObject* Sender) { B_ImprimeClick(Sender); }
void TF_Preview::SpeedButton2Click(QObject*) { Close(); }
void TF_Preview::SpeedButton3Click(QObject*) { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click(QObject*) { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click(QObject*) { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click(QObject*) { ppViewer1->lastPage(); }

void TF_Preview::NumEdit1Enter(QObject*) {
    // The pages were all generated before the preview opened: counts and jumps are known.
    Executed_ = true;
}

// Runs when the field loses focus and, through NumEdit1KeyDown, on Enter. Reading the page back
// from the viewer replaces a typed number it did not follow with the page really shown.
void TF_Preview::NumEdit1Exit(QObject*) {
    ppViewer1->gotoPage(static_cast<int>(NumEdit1->asFloat()));
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

// Lets the user scroll and turn pages while the focus stays in the page field. Key is not changed,
// so the handler does not mark a key as used.
void TF_Preview::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    const int step = v->singleStep();
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        // Moves up ten steps, and from the top goes to the end of the previous page, so reading
        // continues backwards. QScrollBar clamps the value: with step 20 and value 150, 150 - 200
        // gives -50 and lands on 0, and the next press turns the page. On the first page nothing
        // happens at the top.
        if (v->value() != 0) {
            v->setValue(v->value() - 10 * step);
        } else if (ppViewer1->absolutePageNo() > 1) {
            ppViewer1->priorPage();
            v->setValue(v->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // Mirror of PageUp: with step 20, maximum 500 and value 400, 600 is clamped to 500, and
        // the next press shows the top of the following page. When a page fits the window, value
        // and maximum are both 0, so one press turns the page. The last page stays put at its end.
        if (v->value() >= v->maximum()) {
            if (ppViewer1->absolutePageNo() < ppViewer1->pageCount()) {
                ppViewer1->nextPage();
                v->setValue(0);
            }
        } else {
            v->setValue(v->value() + 10 * step);
        }
        break;
    case Qt::Key_End:
        // Compares for equality, so Ctrl together with another modifier scrolls within the page
        // instead of jumping to the last one. Home uses the same test.
        if (Shift == Qt::ControlModifier)
            ppViewer1->lastPage();
        else
            v->setValue(v->maximum());
        break;
    case Qt::Key_Home:
        if (Shift == Qt::ControlModifier)
            ppViewer1->firstPage();
        else
            v->setValue(0);
        break;
    case Qt::Key_Left:
        h->setValue(h->value() - h->singleStep());
        break;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        break;
    case Qt::Key_Up:
        v->setValue(v->value() - step);
        break;
    case Qt::Key_Down:
        v->setValue(v->value() + step);
        break;
    default:
        break;
    }
}

void TF_Preview::ppViewer1StatusChange(QObject*) { L_Status->setText(ppViewer1->statusText()); }

// Also runs for pages turned by the buttons or the keyboard, which keeps the field in step with
// the viewer.
void TF_Preview::ppViewer1PageChange(QObject*) { NumEdit1->setValue(ppViewer1->absolutePageNo()); }

// Chooses by the shown text, not the index: "75%" loses its last character and becomes 75, and
// "Tamanho Normal" is the same as 100%. A text that fits no case leaves the zoom as it was.
void TF_Preview::RedivaComboBox1Change(QObject*) {
    const QString choice = RedivaComboBox1->Text();
    if (choice == QStringLiteral("Largura da Página"))
        ppViewer1->setZoomMode(report::Viewer::ZoomMode::PageWidth);
    else if (choice == QStringLiteral("Página Inteira"))
        ppViewer1->setZoomMode(report::Viewer::ZoomMode::WholePage);
    else if (choice == QLatin1String("Tamanho Normal"))
        ppViewer1->setZoomPercentage(100);
    else if (choice.endsWith(QLatin1Char('%')))
        ppViewer1->setZoomPercentage(choice.chopped(1).toInt());
    // Returns the focus to the page field, whose key handler does the scrolling. Skipped while the
    // form is not visible.
    if (isVisible())
        NumEdit1->setFocus();
}

// Without a document nothing happens. AoEntregar is called only when printWithDialog returns true,
// so a print that did not go through is not reported.
void TF_Preview::B_ImprimeClick(QObject*) {
    if (const report::Document* doc = ppViewer1->document())
        if (report::printWithDialog(*doc, this) && AoEntregar) AoEntregar();
}

void TF_Preview::B_SairClick(QObject*) { Close(); }

void TF_Preview::B_SalvarClick(QObject*) {
    const report::Document* doc = ppViewer1->document();
    // A document with no pages is not offered for saving, so the file dialog does not even open.
    if (!doc || doc->pageCount() == 0)
        return;
    QString path = files::chooseSaveFile({QStringLiteral("Salvar"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), {}}, this);
    if (path.isEmpty())
        return;
    // "lista" becomes "lista.pdf" and "lista.PDF" stays as it is. This comes before the overwrite
    // question so that the question is about the name really written.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    if (!ConfirmaSobrescrita(path))
        return;
    report::writePdf(*doc, path);
    // Reached only when writePdf returned without an exception and neither the file dialog nor the
    // overwrite question was declined.
    if (AoEntregar) AoEntregar();
}

// Returns true without asking when the file does not exist. For an existing file only Yes gives
// true; any other result of the dialog counts as a refusal.
bool ConfirmaSobrescrita(const QString& Arquivo) {
    if (!QFileInfo::exists(Arquivo))
        return true;
    return ui::messageDlg(QStringLiteral("O Arquivo informado já existe. ") + QLatin1Char('\n') +
                              QStringLiteral("Deseja sobrescrever o arquivo existente?"),
                          ui::MsgType::Warning, ui::mbYesNo) == ui::mrYes;
}

// Goes through the button's Click, so menu and toolbar share one handler.
void TF_Preview::Imprime1Click(QObject*) { B_Imprime->Click(); }
// Only moves the focus; the jump follows in NumEdit1Exit, on Enter or when the field is left.
void TF_Preview::Irparapgina1Click(QObject*) { NumEdit1->setFocus(); }
void TF_Preview::Zoom1Click(QObject*) { RedivaComboBox1->setFocus(); }
void TF_Preview::Sair1Click(QObject*) { B_Sair->Click(); }

} // namespace orbek
