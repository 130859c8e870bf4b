// The manager's "Documentos": the commercial documents of the selected invoiced notes. The boleto
// web service's accounts register their boletos instead; otherwise the duplicatas (the standard
// report or a customer layout of the print registry) and the boleto preview of the notes not paid
// by duplicata. The IN-list keys the run fills are emptied and the buttons enabled again however it
// ends.
#include "boleto/bo_duplicata.h"
#include "boleto/bo_producao.h"
#include "edoc/nfe/pos_envio_nfe.h"
#include "edoc/screens/regras_documentos.h"
#include "edoc/manager/servicos_edoc.h"
#include "edoc/nfe/transmissao_nfe.h"
#include "edoc/screens/u_edoc.h"
#include "forms/rotinas_impressao_nota.h"
#include "forms/u_preview.h"
#include "forms/u_relatorio_default5.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {

// Keys 7, 8 and 9 emptied and the buttons enabled again when the run ends, whatever the way.
// On a company of country 5860 the run holds the printed-note controls instead of the buttons.
struct FimDocumentos {
    // Held by reference: the screen must outlive this guard, which is a local of the click
    // handler.
    TF_eDoc& tela;
    bool controlesImpressao;
    ~FimDocumentos() {
        try {
            // A destructor that lets an exception out during unwinding ends the program, so a
            // failed clearing is swallowed and the controls below are still enabled.
            for (int chave : {7, 8, 9}) LimpaClausulaIn(chave);
        } catch (...) {
        }
        if (controlesImpressao)
            tela.habilitaControlesImpressao(true, false);
        else
            tela.habilitarBotoes(true, false);
    }
};

bool paisControlesImpressao() {
    try {
        // A setting that cannot be read or converted counts as another country, so the run falls
        // back to the ordinary buttons.
        return LeConfiguracao("CODIGO_PAIS_EMPRESA").toDouble() == 5860;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// The account type picks the path: "PM" and "PA" register boletos and stop, "SM" goes on to print,
// and another value ends silently. Printing then runs in a fixed order: selection check, key
// lists, duplicatas, boletos, voucher, pending receipts.
void TF_eDoc::btnDocumentosClick(QObject*) {
    const std::string tipo = tipoRemessaContaPadrao();
    if (tipo == "PM" || tipo == "PA") {
        incluirBoletosPlugBoleto();
        return;
    }
    if (tipo != "SM") return;

    // Tested before the controls are disabled and the guard exists, so this return has nothing to
    // restore.
    if (contextoCTe() || contextoMDFe()) {
        ui::information(QString::fromUtf8("A impressão de documentos de transporte ainda não está disponível nesta versão."));
        return;
    }

    const bool controlesImpressao = paisControlesImpressao();
    if (controlesImpressao)
        habilitaControlesImpressao(false, false);
    else
        habilitarBotoes(false, false);
    // Declared right after the controls are disabled, so every return or exception below passes
    // through its destructor.
    FimDocumentos fim{*this, controlesImpressao};
    // Also emptied at the start, so rows left under these keys cannot mix with this run's
    // selection.
    for (int chave : {7, 8, 9}) LimpaClausulaIn(chave);

    // The selection is checked before anything is printed: a duplicata of a note that is neither
    // authorized nor in contingency is never shown.
    db::Query& selecao = selecionarNFe();
    // Copied into a vector, since the notes are needed again for the key list and for the voucher
    // at the end.
    const std::vector<NotaSelecionadaNFe> notas = lerSelecaoNFe(selecao);
    std::vector<DocumentoSelecionado> docs;
    for (const NotaSelecionadaNFe& n : notas) {
        DocumentoSelecionado d;
        d.situacao = n.situacao;
        d.forma_emissao = n.forma_emissao;
        d.numero_documento = n.numero_documento;
        docs.push_back(d);
    }
    if (const auto aviso = verificaSelecaoAutorizada(docs)) {
        ui::warning(ui::u(*aviso));
        return;
    }
    std::vector<double> ids;
    for (const NotaSelecionadaNFe& n : notas) ids.push_back(n.id_nota_fiscal);
    // Key 7 holds id_nota_fiscal values, whereas keys 8 and 9 hold sequencial_nota_saida; the two
    // kinds of number must not be swapped.
    InsereClausulaIn(7, std::vector<db::Value>(ids.begin(), ids.end()));

    // Notes paid by duplicata under key 8, the others (boletos) under key 9.
    const std::vector<DocumentoFinanceiro> financeiros = documentosFinanceiros(ids);
    std::vector<db::Value> duplicatas, boletos;
    // The conditional yields a reference to one of the two vectors. With documents 11 (duplicata),
    // 12 and 13, duplicatas gets 11 and boletos gets 12 and 13.
    for (const DocumentoFinanceiro& f : financeiros)
        (f.duplicata ? duplicatas : boletos).emplace_back(f.sequencial_nota_saida);
    if (!duplicatas.empty()) InsereClausulaIn(8, duplicatas);
    if (!boletos.empty()) InsereClausulaIn(9, boletos);

    if (!duplicatas.empty()) {
        const db::Value lido = LeConfiguracao("imprime_duplicata");
        // A null setting is turned into an empty string, so layoutDuplicata decides that case as
        // well.
        const std::string configuracao = lido.isNull() ? std::string() : lido.toString();
        switch (layoutDuplicata(configuracao)) {
        case LayoutDuplicata::Nenhum: break;
        case LayoutDuplicata::Padrao:
            // When set, this callback replaces the standard report and its preview;
            // visualizarBoletos and previewRelatorio do the same for their steps below.
            if (previewDuplicata) {
                previewDuplicata();
            } else {
                TppRpDuplicata relatorio;
                std::shared_ptr<const report::Document> paginas = relatorio.Paginas();
                // A report without pages opens no preview window.
                if (paginas && paginas->pageCount() > 0) previewRuntime(paginas);
            }
            break;
        case LayoutDuplicata::Cliente:
            // Only a routine registered under that name runs; the library registers none.
            try {
                // The routine's parameter is a pointer to the form pointer, so a local variable is
                // needed to take the address of. It is valid only during the call.
                TF_eDoc* tela = this;
                ExecutaRotinaImpressao<TF_eDoc**>(AparaTexto(configuracao), &tela);
            } catch (const ErroCarregandoDll&) {
                // Only a loading failure is handled here, and the run goes on to the boletos.
                // Another exception leaves the method, with the guard still restoring the
                // controls.
                ui::error(QString::fromUtf8("Não foi possível executar a impressão da(s) duplicata(s)!"));
            }
            break;
        case LayoutDuplicata::Desconhecido:
            ui::warning(ui::u(avisoLayoutDuplicata(configuracao)));
            // An unrecognised layout ends the whole run: boletos, voucher and receipts are not
            // shown either.
            return;
        }
    }

    if (!boletos.empty()) {
        if (semTitulosAbertosNotas()) {
            ui::warning(QString::fromUtf8("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser "
                                          "feito direto no programa de Títulos a Receber."));
        } else if (boletosHomologados(ids)) {
            // boletos is filled from financeiros, so back() exists here. The last document's
            // company is used for the whole boleto preview.
            const double empresa = financeiros.back().codigo_empresa;
            if (visualizarBoletos) {
                visualizarBoletos(empresa);
            } else {
                TF_eDocImpressaoBoleto producao(db::databaseByAlias(db::kDataBaseAlias));
                producao.Empresa = empresa;
                producao.setEnviaBoletoApenasSeNaoExistir(0);
                producao.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, true, false);
            }
        }
    }
    // The return voucher of the last selected note.
    if (const auto voucher = relatorioVoucher(notas.back().id_nota_fiscal)) {
        // The callback gets the report when set; otherwise the preview window opens.
        if (previewRelatorio) previewRelatorio(voucher);
        else MostraPreview(this, voucher);
    }
    // The pending delivery receipts of the loading lists' customers; this report never stops the run.
    try {
        if (const auto canhotos = relatorioCanhotosPendentes()) {
            if (previewRelatorio) previewRelatorio(canhotos);
            else MostraPreview(this, canhotos);
        }
    } catch (const std::exception&) {
    }
}

// Lists notes with no receipt number for the customers found in the loading lists under key 14,
// which must be filled beforehand because this method only reads it. It returns null when there
// are none, and the caller then shows nothing.
std::shared_ptr<const report::Document> TF_eDoc::relatorioCanhotosPendentes() {
    // Notes with an order (representative, vehicle), then notes of another origin than "A" without.
    const auto parte = [](bool comPedido) {
        // Both halves must give the same columns in the same order for the union, hence the typed
        // nulls where there is no order. A company takes part only if its parameters enable this
        // report. With canhoto_pendente_dias at 5, a note appears once it is at least five days
        // old; a null counts as 0 days. A null situacao is kept, as only "C" is excluded.
        return std::string("select ") + (comPedido ? "1" : "2") +
               " as ordem, cl.nome_cliente, ns.data_emissao, ns.nota_saida, ns.serie,"
               + (comPedido ? " rp.razao_social as representante, r.placa_veiculo,"
                            : " null::varchar as representante, null::varchar as placa_veiculo,") +
               " session_user::varchar as usuario"
               "  from orbek_mat.nota_saida ns"
               "  join orbek_ven.parametros pv on pv.codigo_empresa = ns.codigo_empresa and pv.imprime_canhoto_pendente_fat = 1"
               "  left join orbek_fin.cliente cl on cl.codigo_cliente = ns.codigo_cliente" +
               (comPedido ? "  join orbek_ven.pedido pe on pe.sequencial_pedido = ns.sequencial_pedido"
                            "  left join orbek_fin.representante rp on rp.codigo_representante = pe.codigo_representante"
                            "  left join orbek_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio"
                          : "") +
               " where coalesce(ns.situacao, ' ') <> 'C'" +
               (comPedido ? "" : " and ns.sequencial_pedido is null and coalesce(ns.origem, ' ') <> 'A'") +
               "   and ns.codigo_cliente in (select n2.codigo_cliente from orbek_mat.nota_saida n2"
               "        where n2.sequencial_romaneio in (select c.numero from orbek.clausula_in c where c.chave = 14))"
               "   and ns.data_emissao <= localtimestamp(0) - make_interval(days => coalesce(pv.canhoto_pendente_dias, 0)::integer)"
               "   and not exists (select 1 from orbek_mat.nota_saida_canhoto k where k.sequencial_nota_saida = ns.sequencial_nota_saida"
               "                     and coalesce(btrim(k.numero_canhoto), '') <> '')"
               "   and ns.codigo_empresa in (select ep.codigo_empresa from orbek.empresas_permitidas ep)";
    };
    db::Query q;
    // The outer select sorts both halves together, so a customer's notes with and without an order
    // appear side by side by date.
    q.SQL().setText("select * from (" + parte(true) + " union all " + parte(false) +
                    ") x order by x.nome_cliente, x.data_emissao, x.nota_saida");
    q.Open();
    if (q.IsEmpty()) return nullptr;
    report::DataSetRows linhas(q);
    report::Report rel;
    rel.title = QStringLiteral("ppRelatorio");
    // The report holds a pointer to this local, which in turn reads from q, so generate() has to
    // run before the method returns.
    rel.data = &linhas;
    rel.pageHeader.height = 12;
    rel.pageHeader.addText(QStringLiteral("lblTitulo"), 0, 0, 190, ui::u("Canhotos de Notas Fiscais Pendentes"), true, 6, 11);
    double x = 0;
    // The widths add up to 190, the width of the title, and x accumulates them: columns start at
    // 0, 60, 85, 105, 115 and 165. The detail loop below repeats the same widths in the same
    // order; change both together or headings and values drift apart.
    for (const auto& [titulo, largura] : {std::pair{"Cliente", 60.0}, std::pair{"Emissão", 25.0}, std::pair{"Nota", 20.0},
                                         std::pair{"Série", 10.0}, std::pair{"Representante", 50.0}, std::pair{"Placa", 25.0}}) {
        rel.pageHeader.addText(QStringLiteral("lbl") + ui::u(titulo), x, 6, largura, ui::u(titulo), true);
        x += largura;
    }
    report::Band& d = rel.detail;
    d.height = 5;
    x = 0;
    for (const auto& [nome, largura] : {std::pair{"NOME_CLIENTE", 60.0}, std::pair{"DATA_EMISSAO", 25.0}, std::pair{"NOTA_SAIDA", 20.0},
                                       std::pair{"SERIE", 10.0}, std::pair{"REPRESENTANTE", 50.0}, std::pair{"PLACA_VEICULO", 25.0}}) {
        campoRelatorio(d, nome, x, 0, largura);
        x += largura;
    }
    return rel.generate();
}

const QImage& TF_eDoc::logoEmpresaTela() {
    if (vTagLogoEmpresa == 0) {
        // Marked before the read, so a logo that is missing or fails to load is not tried again
        // for this screen.
        vTagLogoEmpresa = 1;
        try {
            if (const auto logo = LogotipoEmpresa()) vLogoEmpresa = *logo;
        } catch (const std::exception&) {
            // A logo that cannot be read is left out of the reports.
        }
    }
    return vLogoEmpresa;
}

// Nome serves both as the element's name and as the dataset column it prints, so it must match a
// column of the query. The height is fixed at 5, which the bands' row spacing relies on.
report::DataField& TF_eDoc::campoRelatorio(report::Band& Banda, const char* Nome, double x, double y, double w) {
    auto& f = Banda.add<report::DataField>(QString::fromLatin1(Nome));
    f.setGeometry(x, y, w, 5);
    f.field = QString::fromLatin1(Nome);
    return f;
}

// Prints the return vouchers not yet used for the entry note with this id: opcao_devolucao must be
// "C" and voucher_utilizado null or 0. The outgoing note is a left join, so a voucher without one
// still prints with those fields blank. Null means there is nothing to print.
std::shared_ptr<const report::Document> TF_eDoc::relatorioVoucher(double IdNotaFiscal) {
    db::Query q;
    q.SQL().Add("select b.id_boletim_ocorrencia_dev, ne.nota_entrada, ne.serie as serie_entrada,");
    q.SQL().Add("       ns.nota_saida, ns.serie as serie_saida, b.valor_total, b.sequencial_nota_entrada");
    q.SQL().Add("  from orbek_ven.boletim_ocorrencia_dev b");
    q.SQL().Add("  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = b.sequencial_nota_entrada");
    q.SQL().Add("  left join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = b.sequencial_nota_saida");
    q.SQL().Add(" where ne.id_nota_fiscal = :ID_NOTAFISCAL::double precision and b.opcao_devolucao = 'C'");
    q.SQL().Add("   and coalesce(b.voucher_utilizado, 0) = 0");
    q.SQL().Add(" order by b.id_boletim_ocorrencia_dev");
    q.ParamByName("ID_NOTAFISCAL").setAsFloat(IdNotaFiscal);
    q.Open();
    if (q.IsEmpty()) return nullptr;
    // Set after Open, when the field exists, and before the report reads it.
    q.FieldByName("VALOR_TOTAL").setDisplayFormat("#,0.00");
    report::DataSetRows linhas(q);
    report::Report rel;
    rel.title = QStringLiteral("ppVoucher");
    rel.data = &linhas;
    rel.pageHeader.height = 22;
    auto& logo = rel.pageHeader.add<report::Image>(QStringLiteral("ppImage7"));
    logo.image = logoEmpresaTela();
    logo.keepAspect = true;
    logo.setGeometry(0, 0, 40, 20);
    rel.pageHeader.addText(QStringLiteral("lblVoucher"), 60, 6, 80, QStringLiteral("VOUCHER"), true, 8, 14);
    report::Band& d = rel.detail;
    // Four lines start at 0, 6, 12 and 18; with fields 5 high the last one ends at 23, inside the
    // band. Another line needs a taller band.
    d.height = 24;
    // Capturing just the band is enough because campoRelatorio is a static member and needs no
    // screen object.
    const auto campo = [&d](const char* nome, double x, double y, double w) { campoRelatorio(d, nome, x, y, w); };
    d.addText(QStringLiteral("lblBoletim"), 0, 0, 50, ui::u("Boletim de Ocorrência"), true);
    campo("ID_BOLETIM_OCORRENCIA_DEV", 50, 0, 40);
    d.addText(QStringLiteral("lblEntrada"), 0, 6, 50, ui::u("Nota de Entrada / Série"), true);
    campo("NOTA_ENTRADA", 50, 6, 30);
    campo("SERIE_ENTRADA", 80, 6, 20);
    d.addText(QStringLiteral("lblSaida"), 0, 12, 50, ui::u("Nota de Saída / Série"), true);
    campo("NOTA_SAIDA", 50, 12, 30);
    campo("SERIE_SAIDA", 80, 12, 20);
    d.addText(QStringLiteral("lblValor"), 0, 18, 50, ui::u("Valor Total"), true);
    campo("VALOR_TOTAL", 50, 18, 40);
    return rel.generate();
}

} // namespace orbek
