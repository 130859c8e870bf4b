/*
 * Shows the dialog's query in a grid and turns the selected rows into the dialog's own selection
 * when printing. Button and shortcut both go through imprime, which walks the bookmarks, collects
 * the records in Selecionados and then calls the dialog's print. The query is shared with the
 * dialog, so its position is put back after the walk.
 */
#include "invoicing/notes/janela_receituarios.h"

#include "invoicing/notes/u_receituario.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/form.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

namespace orbek {

namespace {

// The grid's columns, with the captions of TF_Receituarios::Colunas.
const char* const kCampos[] = {"NUMERO_RECEITA",   "NOTA_SAIDA",        "PRODUTO",    "RAZAO_SOCIAL_CLIENTE",
                               "NOME_PROPRIEDADE", "DESCRICAO_CULTURA", "DIAGNOSTICO"};

class JanelaReceituarios : public ui::Form {
public:
    // The data source points at the dialog's own query, so the dialog must outlive the window.
    JanelaReceituarios(QWidget* Owner, TF_Receituarios& d) : ui::Form(Owner), d_(d), ds_(&d.Q_ReceituarioB) {
        setObjectName("F_Receituarios");
        setCaption(QString::fromStdString(d.Caption));
        setPosition(ui::FormPosition::OwnerCenter);
        setClientSize(900, 400);
        QVBoxLayout* l = formLayout();
        grade_ = new ui::DBGrid(this, "DBGrid1");
        const auto& titulos = TF_Receituarios::Colunas();
        // Captions and kCampos are matched by index and the loop runs to the number of captions,
        // so a caption added to Colunas needs its field in kCampos at the same place. The first
        // two columns are 80 wide, the rest 140.
        for (std::size_t i = 0; i < titulos.size(); ++i)
            grade_->addColumn(QString::fromLatin1(kCampos[i]), QString::fromStdString(titulos[i]), i < 2 ? 80 : 140);
        grade_->setMultiSelect(true);
        grade_->setDataSource(&ds_);
        l->addWidget(grade_, 1);
        auto* todos = new ui::Button(this, "btSelecionaTodos", QString::fromUtf8("&Selecionar Todos"));
        todos->OnClick = [this](QObject*) {
            ui::guarded(this, [this] {
                // Rows are selected by position from 0 to RecordCount() - 1, starting from an
                // empty selection.
                grade_->clearSelectedRows();
                for (int r = 0; r < d_.Q_ReceituarioB.RecordCount(); ++r) grade_->selectRow(r, true);
            });
        };
        auto* imprimir = new ui::Button(this, "b_imprimir", QString::fromUtf8("&Imprimir"));
        imprimir->OnClick = [this](QObject*) { ui::guarded(this, [this] { imprime(); }); };
        auto* atalho = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
        QObject::connect(atalho, &QShortcut::activated, this, [this] { ui::guarded(this, [this] { imprime(); }); });
        auto* linha = new QHBoxLayout;
        linha->addWidget(todos);
        linha->addStretch();
        linha->addWidget(imprimir);
        l->addLayout(linha);
    }
    // ds_ is a member and is destroyed before the base class deletes the child widgets, so the
    // grid is detached first; otherwise it would still hold a pointer to a dead data source.
    ~JanelaReceituarios() override { grade_->setDataSource(nullptr); }

    // The grid's selection into the dialog, then its print.
    void imprime() {
        // Selecionados is rebuilt on each print, so rows deselected since the last one drop out.
        // With a closed or empty query, or with no selected row, it stays empty and the dialog's
        // print still runs.
        db::Query& q = d_.Q_ReceituarioB;
        d_.Selecionados.clear();
        if (q.Active() && !q.IsEmpty()) {
            const db::Bookmark atual = q.GetBookmark();
            for (const db::Bookmark& b : grade_->SelectedRows()) {
                // A bookmark whose record is gone is skipped, since the query could not be placed
                // on it.
                if (!q.BookmarkValid(b)) continue;
                q.GotoBookmark(b);
                d_.Selecionados.insert(d_.Atual());
            }
            // Reading the selection moved the query, so the user's current row is restored before
            // the print starts.
            q.GotoBookmark(atual);
        }
        d_.b_imprimirClick();
    }

private:
    TF_Receituarios& d_;
    db::DataSource ds_;
    ui::DBGrid* grade_;
};

} // namespace

std::unique_ptr<ui::Form> CriaJanelaReceituarios(QWidget* Owner, TF_Receituarios& Dialogo) {
    return std::make_unique<JanelaReceituarios>(Owner, Dialogo);
}

void MostraJanelaReceituarios(QWidget* Owner, TF_Receituarios& Dialogo) {
    auto janela = CriaJanelaReceituarios(Owner, Dialogo);
    janela->ShowModal();
}

} // namespace orbek
