/*
 * Builds an electronic payment batch from payable titles picked in a grid. The constructor
 * prepares the inputs and opens the list; B_GeraClick checks account, date and selection in that
 * order, collects the title keys by moving the query's cursor, and passes them to
 * CriaLotePagamento. The batch itself is created inside the database by a package function, and
 * the list is read again afterwards.
 */
#include "host/host_lote_pagamento.h"

#include "host/host_banking.h"
#include "platform/db/array_literal.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek::host {

// The inner join drops a title without a payment instruction, while a missing supplier just leaves
// razao_social null. The not exists test blocks a title while one of its batch items has no
// retorno yet; once its items all have one, an unsettled title is offered again.
const char* SqlTitulosLotePagamento() {
    return "select t.sequencial_titulo_pagar, t.numero_titulo, f.razao_social, t.data_vencimento, t.valor,"
           "       m.modalidade_pagamento, m.codigo_banco_modalidade"
           "  from orbek_fin.titulo_pagar t"
           "  join orbek_fin.titulo_pagar_modalidade m on m.sequencial_titulo_pagar = t.sequencial_titulo_pagar"
           "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor"
           " where t.data_baixa is null and t.situacao_aprovacao = 'A'"
           "   and not exists (select 1 from orbek_fin.item_pagamento_eletronico i"
           "                    where i.sequencial_titulo_pagar = t.sequencial_titulo_pagar and i.retorno is null)"
           " order by t.data_vencimento, t.sequencial_titulo_pagar";
}

// The select is run for its effect: calling cria_lote creates the batch, so each Open of this
// query asks for another one. The titles travel as one text parameter, which the cast in the
// statement turns into an array. The key comes back as a double, like the other keys here.
double CriaLotePagamento(db::Database& Banco, double Conta, const db::DateTime& Data, const std::vector<double>& Titulos) {
    db::Query q(Banco);
    q.SQL().Add("select pkg_lote_pagamento.cria_lote(:CONTA::double precision, :DATA::timestamp,"
                " :TITULOS::double precision[]) as lote from dual");
    q.ParamByName("CONTA").setValue(Conta);
    q.ParamByName("DATA").setValue(Data);
    q.ParamByName("TITULOS").setAsString(db::LiteralArray(Titulos));
    q.Open();
    return q.FieldByName("LOTE").asFloat();
}

// The form keeps a reference to banco for creating batches later, so the database object must
// outlive the form.
HostLotePagamento::HostLotePagamento(QWidget* owner, db::Database& banco)
    : ui::Form(owner), Q_Titulos(banco), DS_Titulos(&Q_Titulos), banco_(banco) {
    setObjectName("F_Lote_Pagamento");
    setCaption(QString::fromUtf8("Lote de Pagamento (substituto)"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(860, 460);
    Q_Titulos.SQL().setText(SqlTitulosLotePagamento());

    QVBoxLayout* layout = formLayout();
    auto* campos = new QGridLayout;
    campos->addWidget(new ui::Label(this, "Label1", QString::fromUtf8("Conta corrente")), 0, 0);
    edtConta = new ui::Edit(this, "edtConta");
    campos->addWidget(edtConta, 0, 1);
    campos->addWidget(new ui::Label(this, "Label2", QString::fromUtf8("Data de pagamento")), 1, 0);
    edtData = new ui::Edit(this, "edtData");
    edtData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    campos->addWidget(edtData, 1, 1);
    layout->addLayout(campos);
    layout->addWidget(new ui::Label(this, "Label3",
                                    QString::fromUtf8("Substituto do lote de pagamento do sistema ORBEK principal.")));

    grdTitulos = new ui::DBGrid(this, "grdTitulos");
    grdTitulos->addColumn("NUMERO_TITULO", QString::fromUtf8("Título"), 120);
    grdTitulos->addColumn("RAZAO_SOCIAL", QString::fromUtf8("Fornecedor"), 260);
    grdTitulos->addColumn("DATA_VENCIMENTO", QString::fromUtf8("Vencimento"), 90);
    grdTitulos->addColumn("VALOR", QString::fromUtf8("Valor"), 100);
    grdTitulos->addColumn("MODALIDADE_PAGAMENTO", QString::fromUtf8("Modalidade"), 80);
    grdTitulos->addColumn("CODIGO_BANCO_MODALIDADE", QString::fromUtf8("Banco"), 60);
    grdTitulos->setMultiSelect(true);
    grdTitulos->setDataSource(&DS_Titulos);
    layout->addWidget(grdTitulos, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    B_Gera = new ui::Button(this, "B_Gera", QString::fromUtf8("&Gera Lote"));
    B_Gera->OnClick = [this](QObject* s) { B_GeraClick(s); };
    botoes->addWidget(B_Gera);
    auto* sair = new ui::Button(this, "B_Sair", QString::fromUtf8("&Sair"));
    sair->OnClick = [this](QObject*) { Close(); };
    botoes->addWidget(sair);
    layout->addLayout(botoes);

    AbreTitulos();
}

// Child widgets are deleted after the members, so the grid must let go of DS_Titulos while it
// still exists.
HostLotePagamento::~HostLotePagamento() { grdTitulos->setDataSource(nullptr); }

void HostLotePagamento::AbreTitulos() {
    Q_Titulos.Close();
    Q_Titulos.Open();
    formataValoresBanco(Q_Titulos, {"VALOR"});
}

double HostLotePagamento::B_GeraClick(QObject*) {
    bool numero = false;
    const double conta = edtConta->Text().trimmed().toDouble(&numero);
    if (!numero || conta <= 0) {
        ui::information(QString::fromUtf8("Informe a conta corrente do pagamento!"));
        edtConta->setFocus();
        return 0;
    }
    const std::optional<db::DateTime> data = db::DateTime::parse(edtData->Text().trimmed().toStdString());
    if (!data) {
        ui::information(QString::fromUtf8("Informe uma data de pagamento válida (dd/mm/aaaa)!"));
        edtData->setFocus();
        return 0;
    }
    std::vector<double> titulos;
    // Reading a selected row means moving the shared cursor to it, so the current position is
    // saved first and restored afterwards. With the cursor on row 5 and rows 2 and 7 selected, the
    // batch gets 2 and 7 and the cursor returns to 5; with no selection it gets row 5 alone.
    if (Q_Titulos.Active() && !Q_Titulos.IsEmpty()) {
        const db::Bookmark atual = Q_Titulos.GetBookmark();
        for (const db::Bookmark& b : grdTitulos->SelectedRows()) {
            Q_Titulos.GotoBookmark(b);
            titulos.push_back(Q_Titulos.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
        }
        Q_Titulos.GotoBookmark(atual);
        if (titulos.empty()) titulos.push_back(Q_Titulos.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
    }
    // Reached with an empty vector when the query is closed or has no rows, so CriaLotePagamento
    // is not called without titles.
    if (titulos.empty()) {
        ui::information(QString::fromUtf8("Nenhum título foi selecionado."));
        return 0;
    }
    const double lote = CriaLotePagamento(banco_, conta, *data, titulos);
    // The cast makes the key print as a whole number, without decimals or an exponent.
    ui::information(QString::fromUtf8("Lote de pagamento %1 gerado.").arg(static_cast<qlonglong>(lote)));
    // The selection holds bookmarks of the result that AbreTitulos is about to close, so it is
    // cleared first.
    grdTitulos->clearSelectedRows();
    AbreTitulos();
    return lote;
}

} // namespace orbek::host
