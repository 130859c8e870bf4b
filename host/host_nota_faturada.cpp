/*
 * Prints duplicates for chosen outgoing notes by handing the whole screen object to a routine of
 * the banking library. The queries and statement texts the routine works with are inherited from
 * TF_Nota_Faturada and filled in by the constructor. Imprime passes the selection through the
 * table orbek.clausula_in instead of through arguments, so those rows must be written before the
 * routine is called. State the routine may change on the screen is reset before each run.
 */
#include "host/host_nota_faturada.h"

#include "banking/printing/sql_nota_faturada.h"
#include "platform/db/array_literal.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/value.h"
#include "platform/textprint/text_document.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QString>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace orbek::host {

namespace {
// One print button: widget name, UTF-8 caption and the export it runs. That export must have the
// signature of RotinaDuplicata, since the cast in Imprime cannot check it.
struct AcaoDuplicata {
    const char* nome;
    const char* titulo;
    const char* exportacao;
};
const AcaoDuplicata kAcoesDuplicata[] = {
    {"b_Trumovelks", "Duplicata Trumovelks", "ex_impressao_duplicata_trumovelks"},
    {"b_Trovaldia", "Duplicata Trovaldia", "ex_impressao_duplicata_trovaldia"},
};
using RotinaDuplicata = void (*)(TF_Nota_Faturada**);

} // namespace

// Base classes are built before members, so Q_Nota_Fiscal, inherited from TF_Nota_Faturada,
// already exists when DS_Nota_Fiscal takes its address.
HostNotaFaturada::HostNotaFaturada(QWidget* owner, db::Database& banco, BankingExport exportacao)
    : ui::Form(owner), TF_Nota_Faturada(banco), DS_Nota_Fiscal(&Q_Nota_Fiscal), banco_(banco),
      exportacao_(std::move(exportacao)) {
    setObjectName("F_Nota_Faturada");
    setCaption(QString::fromUtf8("Notas Faturadas"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(820, 440);

    sql_impressao_duplicata = SqlImpressaoDuplicata();
    Q_VerificaMarchant.SQL().setText(SqlVerificaMarchant());
    Q_DuplicataSemTitulo.SQL().setText(SqlDuplicataSemTitulo());
    Q_Nota_Fiscal.SQL().setText(SqlNotasFaturadas());
    // The duplicate form: 36 lines of 80 columns at 10 characters per inch.
    RDPrintDup.setTamanhoQteLinhas(36);
    RDPrintDup.setTamanhoQteColunas(80);
    RDPrintDup.setTitle("Duplicatas");

    QVBoxLayout* layout = formLayout();
    grdNotas = new ui::DBGrid(this, "grdNotas");
    grdNotas->addColumn("NOTA_SAIDA", QString::fromUtf8("Nota"), 80);
    grdNotas->addColumn("DATA_EMISSAO", QString::fromUtf8("Emissão"), 90);
    grdNotas->addColumn("RAZAO_SOCIAL", QString::fromUtf8("Cliente"), 260);
    grdNotas->addColumn("VALOR_TOTAL", QString::fromUtf8("Valor"), 100);
    grdNotas->addColumn("DUPLICATAS", QString::fromUtf8("Duplicatas"), 80);
    grdNotas->addColumn("SEQUENCIAL_ROMANEIO", QString::fromUtf8("Romaneio"), 80);
    grdNotas->setMultiSelect(true);
    grdNotas->setDataSource(&DS_Nota_Fiscal);
    layout->addWidget(grdNotas, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (const AcaoDuplicata& a : kAcoesDuplicata) {
        auto* b = new ui::Button(this, a.nome, QString::fromUtf8(a.titulo));
        const std::string exportacaoBotao = a.exportacao;
        b->OnClick = [this, exportacaoBotao](QObject*) { Imprime(exportacaoBotao); };
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    AbreNotas();
}

// The data source goes first, then the TF_Nota_Faturada part with its query, and last the ui::Form
// part, which deletes the grid. Without this line the grid would outlive the data source it points
// to.
HostNotaFaturada::~HostNotaFaturada() {
    grdNotas->setDataSource(nullptr);
}

void HostNotaFaturada::AbreNotas() {
    Q_Nota_Fiscal.Close();
    Q_Nota_Fiscal.Open();
    formataValoresBanco(Q_Nota_Fiscal, {"VALOR_TOTAL"});
}

// Returns the keys in the order of SelectedRows and leaves the cursor where it was. The result is
// empty only when the query is closed or has no rows.
std::vector<double> HostNotaFaturada::NotasSelecionadas() {
    std::vector<double> notas;
    if (!Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty()) return notas;
    const db::Bookmark atual = Q_Nota_Fiscal.GetBookmark();
    for (const db::Bookmark& b : grdNotas->SelectedRows()) {
        // A selected row may no longer exist after the notes were read again. If this skips all of
        // them, the current row is used below, just as with no selection.
        if (!Q_Nota_Fiscal.BookmarkValid(b)) continue;
        Q_Nota_Fiscal.GotoBookmark(b);
        notas.push_back(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
    }
    Q_Nota_Fiscal.GotoBookmark(atual);
    if (notas.empty()) notas.push_back(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
    return notas;
}

void HostNotaFaturada::Imprime(const std::string& exportacao) {
    // The lookup comes before any database work, so a missing export leaves the IN-lists
    // untouched.
    auto rotina = reinterpret_cast<RotinaDuplicata>(exportacao_ ? exportacao_(exportacao) : nullptr);
    if (!rotina) {
        ui::error(QString::fromUtf8("A rotina %1 não foi encontrada na biblioteca Brevok_3.").arg(ui::qs(exportacao)));
        return;
    }
    ui::guarded(this, [&] {
        const std::vector<double> notas = NotasSelecionadas();
        if (notas.empty()) {
            ui::information(QString::fromUtf8("Nenhuma nota selecionada!"));
            return;
        }
        // The session's IN-lists: the notes under 0, their open titles under 2.
        banco_.execute("delete from orbek.clausula_in where chave in (0, 2)");
        // The array is sent as one parameter and unnest turns it into rows: notes 10 and 11 become
        // (0, 10) and (0, 11).
        banco_.execute("insert into orbek.clausula_in (chave, numero) select 0, n from unnest($1::double precision[]) n",
                       {db::Value(db::LiteralArray(notas))});
        // A title can be related to several of the chosen notes; distinct enters it once under key
        // 2.
        banco_.execute("insert into orbek.clausula_in (chave, numero)\n"
                       "select distinct 2, r.sequencial_titulo_receber\n"
                       "  from orbek_fin.relacionamento_titulo_receber r\n"
                       " where r.sequencial_nota_saida = any($1::double precision[])",
                       {db::Value(db::LiteralArray(notas))});
        // The screen's own statement of the duplicates for every run (a run may leave the
        // fallback statement in its place), and the clause asked again.
        sql_impressao_duplicata = SqlImpressaoDuplicata();
        VerificouCondEspeciais = false;
        // The typed local matters: TF_Nota_Faturada is the second base class, so this conversion
        // shifts the pointer to that part of the object. Casting the address of a HostNotaFaturada
        // pointer instead would make the routine read the ui::Form part as if it were the screen.
        TF_Nota_Faturada* tela = this;
        rotina(&tela);
    });
}

} // namespace orbek::host
