/*
 * Lists the open receivable titles and prints them through a routine fetched by name from the
 * banking library when a button is pressed. AbreTitulos checks the first boleto number and passes
 * it into the statement as a parameter, so the number reaches the routine as a column of the rows.
 * Imprime rereads the list, looks up the routine, lends it the form's own query and text printer,
 * and then reads the list once more. The grid shows that same query, so the routine works on the
 * cursor the user sees.
 */
#include "host/host_boletos.h"
#include "host/host_banking.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QString>
#include <QVBoxLayout>

#include <utility>

namespace orbek::host {

// The first boleto number is repeated on each row, because the routine gets a dataset and no
// separate argument for it. The left joins keep a title that has no company, bank or kind, with
// nulls in those columns. The coalesce calls stop one null from blanking a joined text: client 12
// without a representative gives "12/".
const char* SqlTitulosBoleto() {
    return "select cast(:primeiro as double precision) as numero_primeiro_boleto, t.sequencial_titulo_receber, "
           "       to_char(t.data_vencimento, 'dd/mm/yyyy') as data_vencimento, "
           "       to_char(t.data_emissao, 'dd/mm/yyyy') as data_emissao, t.numero_titulo, t.valor, "
           "       t.mora_diaria, t.mora, emp.cgc as cnpj, "
           "       coalesce(c.nome_cliente, '') || ' - ' || coalesce(c.cgc, '') as nome_cgc_cliente, "
           "       c.nome_cliente as razao_social, c.cgc as cnpj_cliente, c.endereco, c.bairro, c.cep, c.cidade, c.uf, "
           "       coalesce(t.codigo_cliente::text, '') || '/' || coalesce(t.codigo_representante::text, '') "
           "         as codigo_cliente_representante, "
           "       t.codigo_cliente, t.codigo_representante, t.desconto as valor_desconto, "
           "       to_char(t.data_desconto, 'dd/mm/yyyy') as data_desconto, "
           "       b.valor_minimo_boleto, b.taxa_adicional, esp.observacao_boleto as observacao_especie, "
           "       t.numero_titulo_banco, t.situacao "
           "  from orbek_fin.titulo_receber t "
           // A boleto names its payer: a title without a client is not offered.
           "  join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente "
           "  left join orbek_fis.empresa emp on emp.codigo_empresa = t.codigo_empresa "
           "  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco "
           "  left join orbek_fin.especie_titulo esp on esp.sequencial_especie_titulo = t.sequencial_especie_titulo "
           " where t.data_baixa is null and coalesce(t.valor, 0) > 0 "
           " order by t.sequencial_titulo_receber";
}

namespace {
// One print button: the widget's object name, its caption in UTF-8 and the symbol name handed to
// the export lookup.
struct Acao {
    const char* nome;
    const char* titulo;
    const char* exportacao;
};
const Acao kAcoes[] = {
    {"b_BancoBrasil", "Banco do Brasil", "ex_imprime_boletos_nota_saida_banco_do_brasil"},
    {"b_Bradesco", "Bradesco", "ex_imprime_boletos_nota_saida_bradesco"},
    {"b_Credinosp", "Credinosp", "ex_imprime_boletos_nota_saida_credinosp"},
    {"b_Real", "Banco Real", "ex_imprime_boletos_nota_saida_real"},
    {"b_Morvaje", "Morvaje", "ex_impressao_boleto_morvaje"},
};
using RotinaBoleto = void (*)(db::DataSet**, textprint::TextPrinter**);
} // namespace

HostBoletosFormulario::HostBoletosFormulario(QWidget* owner, db::Database& banco, BankingExport exportacao)
    : ui::Form(owner), Q_Titulos(banco), DS_Titulos(&Q_Titulos), exportacao_(std::move(exportacao)) {
    setObjectName("F_Boletos_Formulario");
    setCaption(QString::fromUtf8("Boletos em formulário"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(900, 480);
    Q_Titulos.SQL().setText(SqlTitulosBoleto());

    QVBoxLayout* layout = formLayout();
    auto* campos = new QGridLayout;
    campos->addWidget(new ui::Label(this, "Label1", QString::fromUtf8("Número do primeiro boleto")), 0, 0);
    edtPrimeiroBoleto = new ui::Edit(this, "edtPrimeiroBoleto");
    // A valid number must be in place before the constructor ends with AbreTitulos, or opening the
    // form would start with the message and an empty list.
    edtPrimeiroBoleto->setText("1");
    campos->addWidget(edtPrimeiroBoleto, 0, 1);
    auto* atualiza = new ui::Button(this, "b_Atualizar", QString::fromUtf8("&Atualizar"));
    atualiza->OnClick = [this](QObject*) { ui::guarded(this, [this] { AbreTitulos(); }); };
    campos->addWidget(atualiza, 0, 2);
    layout->addLayout(campos);

    grdTitulos = new ui::DBGrid(this, "grdTitulos");
    grdTitulos->addColumn("SEQUENCIAL_TITULO_RECEBER", QString::fromUtf8("Título"), 80);
    grdTitulos->addColumn("NUMERO_TITULO", QString::fromUtf8("Número"), 90);
    grdTitulos->addColumn("RAZAO_SOCIAL", QString::fromUtf8("Cliente"), 200);
    grdTitulos->addColumn("DATA_VENCIMENTO", QString::fromUtf8("Vencimento"), 90);
    grdTitulos->addColumn("VALOR", QString::fromUtf8("Valor"), 100);
    grdTitulos->addColumn("NUMERO_TITULO_BANCO", QString::fromUtf8("Boleto"), 80);
    grdTitulos->addColumn("SITUACAO", QString::fromUtf8("Situação"), 70);
    grdTitulos->setDataSource(&DS_Titulos);
    layout->addWidget(grdTitulos, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (const Acao& a : kAcoes) {
        auto* b = new ui::Button(this, a.nome, QString::fromUtf8(a.titulo));
        // The name is copied into the lambda because this local ends with the loop pass, while the
        // click comes much later.
        const std::string exportacaoBotao = a.exportacao;
        b->OnClick = [this, exportacaoBotao](QObject*) { Imprime(exportacaoBotao); };
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    AbreTitulos();
}

HostBoletosFormulario::~HostBoletosFormulario() {
    // The grid is a child widget and is deleted by the base class, after the members DS_Titulos
    // and Q_Titulos are gone. Detaching it here keeps it from reaching a destroyed data source.
    grdTitulos->setDataSource(nullptr);
}

bool HostBoletosFormulario::AbreTitulos() {
    bool numero = false;
    // Empty text, "12a" and "1.5" fail the conversion, while 0 and -3 convert but fall to the
    // range test. In these cases the return comes before Close, so the rows read earlier stay
    // open.
    const long long primeiro = edtPrimeiroBoleto->Text().trimmed().toLongLong(&numero);
    if (!numero || primeiro < 1) {
        ui::information(QString::fromUtf8("Informe o número do primeiro boleto!"));
        edtPrimeiroBoleto->setFocus();
        return false;
    }
    Q_Titulos.Close();
    Q_Titulos.ParamByName("primeiro").setValue(db::Value(static_cast<double>(primeiro)));
    Q_Titulos.Open();
    formataValoresBanco(Q_Titulos, {"VALOR"});
    return true;
}

void HostBoletosFormulario::Imprime(const std::string& exportacao) {
    if (!AbreTitulos()) return;
    // The lookup yields an untyped address, so the compiler cannot check the signature: a name in
    // kAcoes must belong to a function taking exactly the two pointers of RotinaBoleto. An empty
    // exportacao_ counts as a routine not found.
    auto rotina = reinterpret_cast<RotinaBoleto>(exportacao_ ? exportacao_(exportacao) : nullptr);
    if (!rotina) {
        ui::error(QString::fromUtf8("A rotina %1 não foi encontrada na biblioteca Brevok_3.").arg(ui::qs(exportacao)));
        return;
    }
    ui::guarded(this, [&] {
        // The routine expects the address of a pointer, hence these two locals. They end with the
        // lambda, so the addresses hold only for the duration of the call.
        db::DataSet* titulos = &Q_Titulos;
        textprint::TextPrinter* impressora = &RDprint;
        rotina(&titulos, &impressora);
    });
    // Reading again puts the cursor on a fresh result and shows what the routine may have stored,
    // such as the boleto number or the status. It has its own guarded call, apart from the print.
    ui::guarded(this, [this] { AbreTitulos(); });
}

} // namespace orbek::host
