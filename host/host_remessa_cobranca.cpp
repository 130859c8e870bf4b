/*
 * Lists the open collection titles in a grid and drives two jobs on them: writing a remittance
 * file and applying a bank's return. Both click handlers check the typed fields first, hand the
 * work to a boleto routine, show its outcome in a message box and return a count, with 0 when they
 * stop early or an exception is shown. Q_Titulos is the state they share: its current row is the
 * grid's row and also the remittance's fallback choice. The combo boxes are read back by position,
 * so the order of their items is part of the logic. AbreTitulos must run again after titles are
 * settled, or the grid would go on showing them.
 */
#include "host/host_remessa_cobranca.h"

#include "boleto/bo_remessa_receber.h"
#include "host/host_banking.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>

namespace orbek::host {

// The inner join on especie_cobranca keeps only titles of type 'CO', while the left joins keep a
// title whose client or bank row is absent. The account is the title's own, else its bank's, else
// null. An our number made only of spaces counts as none, through btrim and nullif. The sequence
// number ends the sort, so titles of equal bank, account and due date keep a fixed order.
const char* SqlTitulosRemessaCobranca() {
    return "select t.sequencial_titulo_receber, t.numero_titulo, t.numero_titulo_banco, c.nome_cliente,"
           "       t.data_vencimento, t.valor, t.codigo_banco,"
           "       coalesce(t.sequencial_conta_corrente, b.sequencial_conta_corrente) as conta"
           "  from orbek_fin.titulo_receber t"
           "  join orbek_fin.especie_cobranca e on e.id_especie_cobranca = t.id_especie_cobranca and e.tipo = 'CO'"
           "  left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente"
           "  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco"
           " where t.data_baixa is null and nullif(btrim(t.numero_titulo_banco), '') is not null"
           "   and t.codigo_empresa = any (array(select ep.codigo_empresa from orbek.empresas_permitidas ep))"
           " order by t.codigo_banco, conta, t.data_vencimento, t.sequencial_titulo_receber";
}

// Members are built in the order the class declares them, with banco_ last: Q_Titulos therefore
// takes the parameter and not the member, and DS_Titulos can point to a query that already exists.
HostRemessaCobranca::HostRemessaCobranca(QWidget* owner, db::Database& banco)
    : ui::Form(owner), Q_Titulos(banco), DS_Titulos(&Q_Titulos), banco_(banco) {
    setObjectName("F_Remessa_Cobranca");
    setCaption(QString::fromUtf8("Remessa de Cobrança (Boletos)"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(900, 520);
    // The text is set once here; AbreTitulos only closes and reopens the query with it.
    Q_Titulos.SQL().setText(SqlTitulosRemessaCobranca());

    QVBoxLayout* layout = formLayout();
    auto* campos = new QGridLayout;
    campos->addWidget(new ui::Label(this, "Label1", QString::fromUtf8("Arquivo remessa")), 0, 0);
    edtArquivo = new ui::Edit(this, "edtArquivo");
    campos->addWidget(edtArquivo, 0, 1);
    campos->addWidget(new ui::Label(this, "Label2", QString::fromUtf8("Número do arquivo")), 0, 2);
    edtNumeroArquivo = new ui::Edit(this, "edtNumeroArquivo");
    edtNumeroArquivo->setText(QStringLiteral("1"));
    campos->addWidget(edtNumeroArquivo, 0, 3);
    campos->addWidget(new ui::Label(this, "Label3", QString::fromUtf8("Data de gravação")), 1, 0);
    edtData = new ui::Edit(this, "edtData");
    // Written with the same dd/MM/yyyy mask that B_RemessaClick parses; the two must change
    // together.
    edtData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    campos->addWidget(edtData, 1, 1);
    campos->addWidget(new ui::Label(this, "Label8", QString::fromUtf8("Instrução")), 1, 2);
    cbInstrucao = new ui::ComboBox(this, "cbInstrucao");
    {
        // One item for each instruction, in the order of the routine's own list, because
        // B_RemessaClick uses the item's position as an index into that list. Sorting or filtering
        // the items here would send another instruction than the one shown.
        QStringList instrucoes;
        for (TTipoOcorrencia o : InstrucoesRemessaCobrancaReceber())
            instrucoes << QString::fromStdString(TextoTipoOcorrencia(o));
        cbInstrucao->setItems(instrucoes);
        cbInstrucao->setItemIndex(0);
    }
    campos->addWidget(cbInstrucao, 1, 3);
    campos->addWidget(new ui::Label(this, "Label9", QString::fromUtf8("Leiaute")), 3, 0);
    cbLeiaute = new ui::ComboBox(this, "cbLeiaute");
    // Positions matter: B_RemessaClick reads 1 as CNAB 240 and 2 as CNAB 400, and leaves the
    // request's default layout for anything else.
    cbLeiaute->setItems({QString::fromUtf8("Padrão do banco"), QStringLiteral("CNAB 240"), QStringLiteral("CNAB 400")});
    cbLeiaute->setItemIndex(0);
    campos->addWidget(cbLeiaute, 3, 1);
    campos->addWidget(new ui::Label(this, "Label4", QString::fromUtf8("Arquivo retorno")), 2, 0);
    edtRetorno = new ui::Edit(this, "edtRetorno");
    campos->addWidget(edtRetorno, 2, 1);
    campos->addWidget(new ui::Label(this, "Label5", QString::fromUtf8("Conta corrente")), 2, 2);
    edtConta = new ui::Edit(this, "edtConta");
    campos->addWidget(edtConta, 2, 3);
    campos->addWidget(new ui::Label(this, "Label6", QString::fromUtf8("Tipo de baixa")), 3, 2);
    edtTipoBaixa = new ui::Edit(this, "edtTipoBaixa");
    campos->addWidget(edtTipoBaixa, 3, 3);
    layout->addLayout(campos);
    layout->addWidget(new ui::Label(this, "Label7",
                                    QString::fromUtf8("O processamento do retorno é do sistema ORBEK principal: aqui um "
                                                      "substituto baixa os títulos liquidados.")));

    grdTitulos = new ui::DBGrid(this, "grdTitulos");
    // The column names are those of the query's select list, including the alias "conta". The
    // title's sequence number has no column, yet titulosEscolhidos reads it from the query, so it
    // must stay in the select.
    grdTitulos->addColumn("NUMERO_TITULO", QString::fromUtf8("Título"), 110);
    grdTitulos->addColumn("NUMERO_TITULO_BANCO", QString::fromUtf8("Nosso Número"), 130);
    grdTitulos->addColumn("NOME_CLIENTE", QString::fromUtf8("Cliente"), 250);
    grdTitulos->addColumn("DATA_VENCIMENTO", QString::fromUtf8("Vencimento"), 90);
    grdTitulos->addColumn("VALOR", QString::fromUtf8("Valor"), 100);
    grdTitulos->addColumn("CODIGO_BANCO", QString::fromUtf8("Banco"), 60);
    grdTitulos->addColumn("CONTA", QString::fromUtf8("Conta"), 80);
    grdTitulos->setMultiSelect(true);
    grdTitulos->setDataSource(&DS_Titulos);
    layout->addWidget(grdTitulos, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    B_Remessa = new ui::Button(this, "B_Remessa", QString::fromUtf8("&Gera Remessa"));
    B_Remessa->OnClick = [this](QObject* s) { B_RemessaClick(s); };
    botoes->addWidget(B_Remessa);
    B_Retorno = new ui::Button(this, "B_Retorno", QString::fromUtf8("&Processa Retorno (substituto)"));
    B_Retorno->OnClick = [this](QObject* s) { B_RetornoClick(s); };
    botoes->addWidget(B_Retorno);
    auto* sair = new ui::Button(this, "B_Sair", QString::fromUtf8("&Sair"));
    sair->OnClick = [this](QObject*) { Close(); };
    botoes->addWidget(sair);
    layout->addLayout(botoes);

    // Opened last, when the grid already has its columns and its data source.
    AbreTitulos();
}

// The grid is a child widget, freed by the base class after this class's members are gone.
// Detaching it first keeps it from reaching DS_Titulos and Q_Titulos once they are destroyed.
HostRemessaCobranca::~HostRemessaCobranca() { grdTitulos->setDataSource(nullptr); }

// Closing first makes the query run again, so titles settled in the meantime drop out through the
// data_baixa condition. The value format is applied after each opening.
void HostRemessaCobranca::AbreTitulos() {
    Q_Titulos.Close();
    Q_Titulos.Open();
    formataValoresBanco(Q_Titulos, {"VALOR"});
}

// Collects sequence numbers by moving the query itself to each selected row, then puts it back
// where the user had it. With three rows selected it gives three numbers; with none selected and
// the cursor on title 812 it gives just 812.
std::vector<double> HostRemessaCobranca::titulosEscolhidos() {
    std::vector<double> titulos;
    // A closed or empty query has no current row to read, so the list stays empty.
    if (!Q_Titulos.Active() || Q_Titulos.IsEmpty()) return titulos;
    const db::Bookmark atual = Q_Titulos.GetBookmark();
    for (const db::Bookmark& b : grdTitulos->SelectedRows()) {
        Q_Titulos.GotoBookmark(b);
        titulos.push_back(Q_Titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
    }
    Q_Titulos.GotoBookmark(atual);
    // Must come after the return to the saved bookmark, since it reads whichever row is current.
    if (titulos.empty()) titulos.push_back(Q_Titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
    return titulos;
}

int HostRemessaCobranca::B_RemessaClick(QObject*) {
    bool numero = false;
    const int arquivo = edtNumeroArquivo->Text().trimmed().toInt(&numero);
    // The flag catches text that is no integer, such as an empty field or "1a"; the comparison
    // catches 0 and negatives. " 7 " passes as 7 because of the trim.
    if (!numero || arquivo <= 0) {
        ui::information(QString::fromUtf8("Informe o número do arquivo remessa (a partir de 1)!"));
        edtNumeroArquivo->setFocus();
        return 0;
    }
    // A date that does not exist, such as 31/02/2024, comes back invalid and is refused like
    // unreadable text.
    const QDate data = QDate::fromString(edtData->Text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        ui::information(QString::fromUtf8("Informe uma data de gravação válida (dd/mm/aaaa)!"));
        edtData->setFocus();
        return 0;
    }
    PedidoRemessaCobranca pedido;
    pedido.Titulos = titulosEscolhidos();
    pedido.NomeArquivo = edtArquivo->Text().trimmed().toStdString();
    pedido.NumeroArquivo = arquivo;
    pedido.DataArquivo = data;
    const int instrucao = cbInstrucao->ItemIndex();
    // Position 0, or -1 for no item, leaves the instruction the request starts with. The upper
    // bound keeps the index inside the list.
    if (instrucao > 0 && instrucao < static_cast<int>(InstrucoesRemessaCobrancaReceber().size()))
        pedido.Instrucao = InstrucoesRemessaCobrancaReceber()[static_cast<std::size_t>(instrucao)];
    if (cbLeiaute->ItemIndex() == 1)
        pedido.Leiaute = TLayoutArquivo::laCNAB240;
    else if (cbLeiaute->ItemIndex() == 2)
        pedido.Leiaute = TLayoutArquivo::laCNAB400;
    try {
        const int n = GeraRemessaCobrancaReceber(banco_, pedido);
        // The instruction is named only when it differs from plain registration, the usual case.
        ui::information(QString::fromUtf8("Arquivo remessa de cobrança gravado com %1 título(s).").arg(n) +
                        (pedido.Instrucao == TTipoOcorrencia::toRemessaRegistrar
                             ? QString()
                             : QString::fromUtf8(" Instrução: %1.")
                                   .arg(QString::fromStdString(TextoTipoOcorrencia(pedido.Instrucao)))));
        return n;
    } catch (const Refusal& r) {
        ui::showRefusal(r);
    } catch (const std::exception& e) {
        ui::error(QString::fromUtf8(e.what()));
    }
    return 0;
}

int HostRemessaCobranca::B_RetornoClick(QObject*) {
    bool numero = false;
    const double conta = edtConta->Text().trimmed().toDouble(&numero);
    if (!numero || conta <= 0) {
        ui::information(QString::fromUtf8("Informe a conta corrente do retorno!"));
        edtConta->setFocus();
        return 0;
    }
    // The flag is set afresh by this second conversion, so it now speaks for the settlement type
    // alone.
    const double tipo = edtTipoBaixa->Text().trimmed().toDouble(&numero);
    if (!numero || tipo <= 0) {
        ui::information(QString::fromUtf8("Informe o tipo de baixa dos títulos liquidados!"));
        edtTipoBaixa->setFocus();
        return 0;
    }
    try {
        // Read title by title: a return of any size holds only its lines.
        const std::optional<ResultadoRetornoCobranca> aplicado =
            AplicaArquivoRetornoCobrancaReceber(banco_, edtRetorno->Text().trimmed().toStdString(), conta, tipo);
        // An empty optional means the file brought no titles, which differs from a result whose
        // count is 0. The grid is not reloaded in this case.
        if (!aplicado) {
            ui::information(QString::fromUtf8("O retorno não trouxe títulos."));
            return 0;
        }
        const ResultadoRetornoCobranca& r = *aplicado;
        QString texto = QString::fromUtf8("Títulos baixados: %1. Já baixados antes: %2.").arg(r.Baixados).arg(r.JaBaixados);
        // Each further remark of the routine goes on a line of its own below the two counts.
        for (const std::string& o : r.Outros) texto += QString::fromUtf8("\n") + QString::fromStdString(o);
        ui::information(texto);
        AbreTitulos();
        // Can be 0 after a file that was read and applied, when it settled no new title; callers
        // cannot tell that from a refusal by the number alone.
        return r.Baixados;
    } catch (const Refusal& r) {
        ui::showRefusal(r);
    } catch (const std::exception& e) {
        ui::error(QString::fromUtf8(e.what()));
    }
    return 0;
}

} // namespace orbek::host
