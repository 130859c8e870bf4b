/*
 * Lays out two paper reports for a selection of notes, the delivery receipts and the list of
 * stubs, and runs the dialog that chooses between them. The receipts are built from rows in
 * memory, one per item line and copy, whose key starts a new page when it changes; captions and
 * totals are set from the current row. The stub list passes its ids to the database through a
 * helper table and reports straight from the open query. The selection check is a separate step
 * that relatorioComprovantes does not call. The dialog prints nothing itself: it leaves its boxes,
 * vVisualiza and the modal result to be read.
 */
#include "edoc/prints/u_edoc_formulario_comprovantes.h"

#include "edoc/prints/u_edoc_formulario.h"
#include "frame/rotinas.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/report/dataset_rows.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <libpq-fe.h>

#include <QVBoxLayout>

namespace orbek {

using ui::u;

namespace {

std::string textoComprovante(const db::Result& r, int Linha, int Coluna) { return PQgetvalue(r.get(), Linha, Coluna); }

} // namespace

std::vector<PedacoComprovante> pedacosComprovante(int Itens, int Linhas) {
    std::vector<PedacoComprovante> p;
    // Linhas is the divisor below, so zero or less has to leave here just as a note without items
    // does.
    if (Itens <= 0 || Linhas <= 0) return p;
    // Adding Linhas - 1 before the integer division rounds up: 30 items in pieces of 13 give (30 +
    // 12) / 13 = 3. The ranges are then 1-13, 14-26 and 27-39, so the last fim can lie past the
    // item count and whoever walks the lines has to cap it.
    const int total = (Itens + Linhas - 1) / Linhas;
    for (int q = 1; q <= total; ++q) p.push_back({q, total, q * Linhas - (Linhas - 1), q * Linhas});
    return p;
}

bool geraDocSemValidadeFiscal(db::Database& Banco, double Id) {
    // An aggregate without "group by" returns exactly one row, even for a note with no outgoing
    // row or no category, and coalesce turns its null into 0. That is why row 0 can be read
    // without testing the row count. With several rows the highest flag decides.
    const db::Result r = Banco.execute(
        "select coalesce(max(cp.gera_doc_sem_validade_fiscal), 0) from orbek_mat.nota_saida ns"
        "  join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = ns.sequencial_categoria_pedido"
        " where ns.id_nota_fiscal = $1",
        {Id});
    return db::toNumber(textoComprovante(r, 0, 0)) == 1;
}

std::optional<std::string> verificarSelecaoComprovante(db::Database& Banco, const std::vector<double>& Notas) {
    if (Notas.empty()) return std::string(kMsgNenhumComprovante);
    const db::Result r = Banco.execute(
        "select n.id_nota_fiscal, coalesce(n.numero_documento, 0), coalesce(n.situacao, ''), coalesce(n.forma_emissao, 1)"
        "  from orbek_nfe.nota_fiscal n where n.id_nota_fiscal = any(string_to_array($1, ',')::double precision[])"
        " order by n.numero_documento, n.id_nota_fiscal",
        {idsComoParametro(Notas)});
    // The blocking numbers are gathered instead of stopping at the first one, so a single warning
    // names them together, in document number order.
    std::string numeros;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const std::string situacao = AparaTexto(textoComprovante(r, i, 2));
        // A note passes here when its trimmed situation is A or C, or when its emission form is
        // not 1; a null form was read as 1 and so stays under the check. Only the notes left over
        // cost the extra category query on the next line.
        if (situacao == "A" || situacao == "C" || db::toNumber(textoComprovante(r, i, 3)) != 1) continue;
        if (geraDocSemValidadeFiscal(Banco, db::toNumber(textoComprovante(r, i, 0)))) continue;
        // The cast to an integer keeps decimals out of the message: to_string on the double 1234
        // would give "1234.000000".
        numeros += (numeros.empty() ? "" : ", ") + std::to_string(static_cast<long long>(db::toNumber(textoComprovante(r, i, 1))));
    }
    if (numeros.empty()) return std::nullopt;
    return "Os Documentos " + numeros +
           " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\nNenhum comprovante foi impresso.";
}

std::shared_ptr<report::Document> relatorioComprovantes(db::Database& Banco, const std::vector<double>& Notas, int Linhas) {
    report::MemoryRows linhas({QStringLiteral("CHAVE"), QStringLiteral("VIA"), QStringLiteral("ID_NOTA_FISCAL"),
                               QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("CLIENTE"), QStringLiteral("QUEBRA"),
                               QStringLiteral("QUEBRA_FINAL"), QStringLiteral("LINHA"), QStringLiteral("CODIGO_PRODUTO"),
                               QStringLiteral("UNIDADE"), QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR_UNITARIO"),
                               QStringLiteral("VALOR_TOTAL"), QStringLiteral("TOTAL_NOTA"), QStringLiteral("QUANTIDADE_TOTAL"),
                               QStringLiteral("DADOS_RECIBO"), QStringLiteral("IMPRIME_RECIBO")});
    for (const double id : Notas) {
        // The window sums repeat the note's totals on each of its rows, so the last footer can
        // print them from whichever row is current. Amounts are rounded per item before they are
        // added, which keeps the total equal to the printed lines: two items of 3 x 1.111 print
        // 3.33 each and total 6.66, while rounding at the end would give 6.67. The inner join on
        // item_nota leaves a note without items out.
        const db::Result r = Banco.execute(
            "select coalesce(n.numero_documento, 0), coalesce(e.nome, ''), coalesce(i.codigo_produto, ''),"
            "       coalesce(i.unidade, ''), coalesce(i.quantidade, 0), coalesce(i.valor_unitario, 0),"
            "       round((coalesce(i.quantidade, 0) * coalesce(i.valor_unitario, 0))::numeric, 2),"
            "       sum(round((coalesce(i.quantidade, 0) * coalesce(i.valor_unitario, 0))::numeric, 2)) over (),"
            "       sum(coalesce(i.quantidade, 0)) over (),"
            "       'Recebemos de ' || coalesce(e.nome, '') || ' (' || coalesce(e.cpf_cnpj, '') || ') a importância de R$ '"
            "         || orbek.numero_br(sum(round((coalesce(i.quantidade, 0) * coalesce(i.valor_unitario, 0))::numeric, 2)) over (), 2),"
            "       coalesce(pv.imprime_recibo_pgto_entrega, 0)"
            "  from orbek_nfe.nota_fiscal n"
            "  left join orbek_ven.parametros pv on pv.codigo_empresa = n.codigo_empresa"
            "  join orbek_nfe.item_nota i on i.id_nota_fiscal = n.id_nota_fiscal"
            "  left join orbek_ven.entidade e on e.id_entidade = n.id_entidade_dest"
            " where n.id_nota_fiscal = $1 order by i.numero_item, i.id_item_nota",
            {id});
        const int itens = PQntuples(r.get());
        for (const PedacoComprovante& p : pedacosComprovante(itens, Linhas))
            for (int via = 1; via <= 2; ++via)
                for (int l = p.inicio; l <= std::min(p.fim, itens); ++l) {
                    // Lines are counted from 1 and result rows from 0, hence l - 1.
                    const auto c = [&](int col) { return QString::fromStdString(textoComprovante(r, l - 1, col)); };
                    // The key joins note, piece and copy, such as 512/2/1, so it changes exactly
                    // where a page has to end. The values follow the column order given to linhas
                    // above; a new column has to go into the same place in both lists.
                    linhas.addRow({QStringLiteral("%1/%2/%3").arg(id, 0, 'f', 0).arg(p.quebra).arg(via), via, id,
                                   c(0).toDouble(), c(1), p.quebra, p.quebra_final, l, c(2), c(3), c(4).toDouble(),
                                   c(5).toDouble(), c(6).toDouble(), c(7).toDouble(), c(8).toDouble(), c(9), c(10).toDouble()});
                }
    }
    report::Report r;
    r.title = QStringLiteral("Comprovante de Entrega");
    // The report and both beforePrint callbacks hold linhas by address, so generate() has to run
    // before this function returns.
    r.data = &linhas;
    r.printIfEmpty = false;
    report::Group& g = r.addGroup(QStringLiteral("CHAVE"));
    g.newPage = true;
    report::Band& h = g.header;
    h.height = 22;
    h.addText(QStringLiteral("ppLabelTitulo"), 10, 0, 120, QStringLiteral("COMPROVANTE DE ENTREGA"), true, 6, 12);
    h.addText(QStringLiteral("ppLabel387"), 160, 0, 30, QStringLiteral("1a. Via"), true);
    h.addText(QStringLiteral("ppLabel368"), 10, 7, 60, QString());
    h.addText(QStringLiteral("ppLabelNota"), 80, 7, 60, QString());
    h.addText(QStringLiteral("ppLabelCliente"), 10, 12, 180, QString());
    h.addText(QStringLiteral("ppLabelCabecalho"), 10, 17, 180, QString::fromUtf8("Produto / Unidade / Quantidade / Valor Unitário / Valor Total"));
    // The values read here, copy, piece, number and client, are the same on all rows of one key,
    // so it does not matter which row of the group is current. Labels are found by name; renaming
    // one above means renaming it here too.
    h.beforePrint = [&linhas](report::Band& b) {
        const auto v = [&](const char* f) { return linhas.value(QString::fromLatin1(f)); };
        b.find<report::Label>(QStringLiteral("ppLabel387"))->caption = v("VIA").toInt() == 1 ? QStringLiteral("1a. Via") : QStringLiteral("2a. Via");
        b.find<report::Label>(QStringLiteral("ppLabel368"))->caption =
            QStringLiteral("Folha %1 de %2").arg(v("QUEBRA").toInt()).arg(v("QUEBRA_FINAL").toInt());
        b.find<report::Label>(QStringLiteral("ppLabelNota"))->caption = QStringLiteral("NF: %1").arg(v("NUMERO_DOCUMENTO").toDouble(), 0, 'f', 0);
        b.find<report::Label>(QStringLiteral("ppLabelCliente"))->caption = v("CLIENTE").toString();
    };
    report::Band& d = r.detail;
    d.height = 5;
    const auto campo = [&](const char* f, double x, double w, const QString& formato = {}) {
        auto& c = d.add<report::DataField>(QString::fromLatin1(f));
        c.field = QString::fromLatin1(f);
        c.displayFormat = formato;
        c.setGeometry(x, 0, w, 5);
    };
    campo("CODIGO_PRODUTO", 10, 40);
    campo("UNIDADE", 55, 20);
    campo("QUANTIDADE", 80, 30, QStringLiteral("#,##0.00"));
    campo("VALOR_UNITARIO", 115, 30, QStringLiteral("#,##0.00"));
    campo("VALOR_TOTAL", 150, 40, QStringLiteral("#,##0.00"));
    report::Band& f = g.footer;
    f.height = 24;
    // This label and ppLabel369 share the same position; the footer's beforePrint shows one and
    // hides the other.
    f.addText(QStringLiteral("ppLabel366"), 10, 0, 60, QStringLiteral("Continua ..."));
    f.addText(QStringLiteral("ppLabel369"), 10, 0, 30, QStringLiteral("Total Geral"), true);
    auto& total = f.add<report::DataField>(QStringLiteral("ppTotalGeral"));
    total.field = QStringLiteral("TOTAL_NOTA");
    total.displayFormat = QStringLiteral("#,##0.00");
    total.setGeometry(150, 0, 40, 5);
    auto& quantidade = f.add<report::DataField>(QStringLiteral("ppDBText304"));
    quantidade.field = QStringLiteral("QUANTIDADE_TOTAL");
    quantidade.displayFormat = QStringLiteral("#,##0.00");
    quantidade.setGeometry(80, 0, 30, 5);
    auto& recibo = f.add<report::DataField>(QStringLiteral("ppDadosRecibo"));
    recibo.field = QStringLiteral("DADOS_RECIBO");
    recibo.setGeometry(10, 8, 180, 5);
    f.addText(QStringLiteral("ppLabelAssinatura"), 10, 16, 180, QStringLiteral("Data: ____/____/______   Assinatura: ______________________________"));
    f.beforePrint = [&linhas](report::Band& b) {
        // Piece 2 of 3 prints "Continua ..." and hides the totals, piece 3 of 3 does the reverse.
        // A note that fits one piece has 1 = 1 and shows its totals at once.
        const bool ultimo = linhas.value(QStringLiteral("QUEBRA")).toInt() == linhas.value(QStringLiteral("QUEBRA_FINAL")).toInt();
        b.find(QStringLiteral("ppLabel366"))->visible = !ultimo;
        for (const char* n : {"ppLabel369", "ppTotalGeral", "ppDBText304"}) b.find(QString::fromLatin1(n))->visible = ultimo;
        // The payment-on-delivery sentence only where the company's sales parameters ask for it.
        b.find(QStringLiteral("ppDadosRecibo"))->visible = ultimo && linhas.value(QStringLiteral("IMPRIME_RECIBO")).toDouble() == 1;
    };
    return r.generate();
}

std::shared_ptr<report::Document> relatorioCanhotos(db::Database& Banco, const std::vector<double>& Notas) {
    if (Notas.empty()) return nullptr;
    std::vector<db::Value> valores(Notas.begin(), Notas.end());
    db::Query q(Banco);
    q.SQL().Add("select n.id_nota_fiscal, n.numero_documento, 'SÉRIE : ' || coalesce(n.serie, '') as serie,");
    q.SQL().Add("       coalesce(e.nome, '') as cliente, n.data_emissao, coalesce(n.valor_total, 0) as valor_total");
    q.SQL().Add("  from orbek_nfe.nota_fiscal n left join orbek_ven.entidade e on e.id_entidade = n.id_entidade_dest");
    q.SQL().Add(" where n.id_nota_fiscal in (select numero from orbek.clausula_in where chave = 13)");
    q.SQL().Add("   and n.codigo_empresa in (select codigo_empresa from orbek.empresas_permitidas)");
    q.SQL().Add(" order by n.numero_documento");
    // The query finds its ids in orbek.clausula_in under key 13. Rows left there by an earlier run
    // would add foreign notes, so the key is cleared first, then filled, and only then is the
    // query opened, all through the same Banco.
    LimpaClausulaIn(13, Banco);
    InsereClausulaIn(13, valores, Banco);
    q.Open();
    // Also reached when notes were selected but none belongs to a permitted company, so a caller
    // has to be ready for a null document.
    if (q.IsEmpty()) return nullptr;
    // linhas reads from q and the report reads from linhas; both are locals, so the document has
    // to be generated before they go out of scope.
    report::DataSetRows linhas(q);
    report::Report r;
    r.title = QString::fromUtf8("Relação de Canhotos");
    r.data = &linhas;
    r.titleBand.height = 10;
    r.titleBand.addText(QStringLiteral("ppTitulo"), 10, 0, 190, QString::fromUtf8("Relação de Canhotos"), true, 8, 12);
    r.detail.height = 6;
    const auto campo = [&](const char* f, double x, double w, const QString& formato = {}) {
        auto& c = r.detail.add<report::DataField>(QString::fromLatin1(f));
        c.field = QString::fromLatin1(f);
        c.displayFormat = formato;
        c.setGeometry(x, 0, w, 5);
    };
    campo("NUMERO_DOCUMENTO", 10, 25, QStringLiteral("0"));
    campo("SERIE", 35, 30);
    campo("CLIENTE", 65, 80);
    campo("DATA_EMISSAO", 145, 22, QStringLiteral("dd/mm/yyyy"));
    campo("VALOR_TOTAL", 167, 30, QStringLiteral("#,0.00"));
    return r.generate();
}

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(QWidget* Owner) : TF_Print_Form5(Owner) {
    setObjectName(QStringLiteral("F_eDoc_Impressao_Comprovantes"));
    setCaption(u("Impressão Comprovantes"));
    B_Imprime->setText(u("Im&prime"));
    auto* corpo = new QWidget(this);
    auto* l = new QVBoxLayout(corpo);
    cbxComprovanteEntrega = new ui::CheckBox(corpo, QStringLiteral("cbxComprovanteEntrega"), u("Comprovante de Entrega"));
    cbxComprovanteEntrega->setChecked(true);
    cbxRelacaoCanhotos = new ui::CheckBox(corpo, QStringLiteral("cbxRelacaoCanhotos"), u("Relação de Canhotos"));
    cbxRelacaoCanhotos->setChecked(true);
    l->addWidget(cbxComprovanteEntrega);
    l->addWidget(cbxRelacaoCanhotos);
    formLayout()->addWidget(corpo);
}

void TF_eDoc_Impressao_Comprovantes::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // Cancel is the starting result, so only the print and preview buttons can turn it into OK.
    // Resetting vVisualiza keeps a preview choice from an earlier showing out of this one.
    setModalResult(ui::mrCancel);
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(QObject*) {
    if (!cbxComprovanteEntrega->Checked() && !cbxRelacaoCanhotos->Checked()) {
        ui::warning(u(kMsgOpcaoComprovante));
        return;
    }
    vVisualiza = false;
    setModalResult(ui::mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(QObject* Sender) {
    if (!cbxComprovanteEntrega->Checked() && !cbxRelacaoCanhotos->Checked()) {
        ui::warning(u(kMsgOpcaoComprovante));
        return;
    }
    // The base handler runs first, so the flag and the result set below are the ones that stand.
    TF_Print_Form5::B_VisualizaClick(Sender);
    vVisualiza = true;
    setModalResult(ui::mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_SairClick(QObject*) {
    setModalResult(ui::mrCancel);
}

} // namespace orbek
