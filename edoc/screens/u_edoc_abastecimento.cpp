// The fuel orders of the selected CT-es' trips ("ORDEM DE ABASTECIMENTO"), printed or previewed:
// only orders neither cancelled nor yet turned into an incoming note, of CT-es that are no manual
// document.
#include "edoc/screens/u_edoc.h"
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

namespace orbek {

// Builds one page per order from the CT-e ids stored under key 5 of clausula_in, so the caller
// must fill that key first. Returns nullptr when no order qualifies.
std::shared_ptr<const report::Document> TF_eDoc::relatorioAbastecimentoViagem() {
    db::Query q;
    // The numbering sits outside the distinct subquery: inside it, row_number would make each row
    // unique and duplicates would survive. Orders 10, 14 and 20 get 1, 0 and 1, whatever the
    // parity of their own codes.
    q.SQL().Add("select o.*, row_number() over (order by o.codigo_ordem_abastecimento) % 2 as pag_par_impar from (");
    // Two selected CT-es on one trip both join to the same fuel order, and distinct folds those
    // rows into one. They stay separate if the issuer columns differ.
    q.SQL().Add(" select distinct a.codigo_ordem_abastecimento, a.data_abastecimento, a.placas, a.motorista, a.cpf_motorista,");
    q.SQL().Add("        a.quantidade, a.combustivel, a.observacao, e.razao_social as emitente, e.cgc as emitente_cnpj,");
    q.SQL().Add("        e.inscricao_estadual as emitente_ie,");
    // Blank parts become null, which concat_ws skips along with the separator: a street, an empty
    // town and "SP" give "street - SP".
    q.SQL().Add("        concat_ws(' - ', nullif(btrim(e.endereco), ''), nullif(btrim(e.municipio), ''), nullif(btrim(e.uf), ''))");
    q.SQL().Add("          as emitente_endereco, e.telefone as emitente_telefone, f.razao_social as posto,");
    q.SQL().Add("        concat_ws('-', nullif(btrim(en.cidade), ''), nullif(btrim(en.uf), '')) as local_posto");
    q.SQL().Add("   from orbek_fis.cte_viagem_pedido vp");
    // A null documento_manual counts as 0, so such a CT-e is kept.
    q.SQL().Add("   join orbek_fis.cte c on c.id_cte = vp.id_cte and coalesce(c.documento_manual, 0) = 0");
    q.SQL().Add("   join orbek_fis.cte_viagem_abastecimento a on a.id_cte_viagem = vp.id_cte_viagem");
    // Left joins keep an order on the report even if its company, supplier or supplier's entity is
    // missing; those fields just come out empty.
    q.SQL().Add("   left join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa");
    q.SQL().Add("   left join orbek_mat.fornecedor f on f.codigo_fornecedor = a.codigo_fornecedor");
    q.SQL().Add("   left join orbek_ven.entidade en on en.id_entidade = f.id_entidade");
    q.SQL().Add("  where vp.id_cte in (select k.numero from orbek.clausula_in k where k.chave = 5)");
    q.SQL().Add("    and a.data_cancelamento is null and a.usuario_cancelamento is null and a.sequencial_nota_entrada is null) o");
    q.SQL().Add(" order by o.codigo_ordem_abastecimento");
    q.Open();
    if (q.IsEmpty()) return nullptr;
    q.FieldByName("QUANTIDADE").setDisplayFormat("#,0.00");
    report::DataSetRows linhas(q);
    report::Report rel;
    rel.title = QStringLiteral("ppRViagemAbastecimento");
    rel.data = &linhas;
    // Half an A4 sheet in height. Less the two margins, 148.5 - 12.7 leaves 135.8, so a band of
    // 130 fits once and each order takes its own page.
    rel.page = report::PageSetup::custom(210, 148.5);
    rel.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    report::Band& d = rel.detail;
    d.height = 130;
    auto& logo = d.add<report::Image>(QStringLiteral("ppImage1"));
    logo.image = logoEmpresaTela();
    logo.keepAspect = true;
    logo.setGeometry(0, 0, 35, 20);
    const auto campo = [&d](const char* nome, double x, double y, double w) { campoRelatorio(d, nome, x, y, w); };
    campo("EMITENTE", 40, 0, 110);
    campo("EMITENTE_CNPJ", 40, 5, 55);
    campo("EMITENTE_IE", 95, 5, 55);
    campo("EMITENTE_ENDERECO", 40, 10, 110);
    campo("EMITENTE_TELEFONE", 40, 15, 60);
    d.addText(QStringLiteral("lblTitulo"), 40, 22, 90, QStringLiteral("ORDEM DE ABASTECIMENTO"), true, 7, 12);
    d.addText(QStringLiteral("lblNumero"), 150, 22, 10, ui::u("Nº"), true);
    campo("CODIGO_ORDEM_ABASTECIMENTO", 160, 22, 35);
    double y = 32;
    // Each pair is a label and its column. The nine rows start at 32 and step by 7, so the last is
    // at 88 and y leaves the loop at 95. The signatures then land at 107, and another row would
    // push them down by 7 within the 130 of the band.
    for (const auto& [rotulo, nome] : {std::pair{"DATA:", "DATA_ABASTECIMENTO"}, std::pair{"POSTO:", "POSTO"},
                                       std::pair{"LOCAL:", "LOCAL_POSTO"}, std::pair{"PLACAS:", "PLACAS"},
                                       std::pair{"MOTORISTA:", "MOTORISTA"}, std::pair{"CPF:", "CPF_MOTORISTA"},
                                       std::pair{"QUANTIDADE:", "QUANTIDADE"}, std::pair{"COMBUSTÍVEL:", "COMBUSTIVEL"},
                                       std::pair{"Observação:", "OBSERVACAO"}}) {
        d.addText(QStringLiteral("lbl") + QString::fromLatin1(nome), 0, y, 35, ui::u(rotulo), true);
        campo(nome, 35, y, 160);
        y += 7;
    }
    y += 12;
    d.addText(QStringLiteral("lblAssinaturaMotorista"), 0, y, 60, ui::u("Motorista"), false);
    d.addText(QStringLiteral("lblAssinaturaEmitente"), 65, y, 60, ui::u("Emitente"), false);
    d.addText(QStringLiteral("lblAssinaturaGerente"), 130, y, 60, ui::u("Gerente"), false);
    auto& divisoria = d.add<report::Shape>(QStringLiteral("ppLinhaDivisoria"));
    divisoria.setGeometry(0, d.height - 1, 197, 0.3);
    // The dividing line only under the odd orders.
    d.beforePrint = [&q, &divisoria](report::Band&) { divisoria.visible = q.FieldByName("PAG_PAR_IMPAR").asFloat() == 1; };
    // Generation has to happen here, while q, linhas and the band still exist: the report reads
    // through a pointer to linhas, and the callback holds references to q and divisoria.
    return rel.generate();
}

// Stores the selection under key 5, builds the report from it, then prints when p_imprimir is true
// or opens the preview otherwise.
void TF_eDoc::previewAbastecimentoViagem(bool p_imprimir) {
    try {
        // Clearing first keeps ids of an earlier selection out of this one. With nothing selected
        // the key stays empty, the query finds no rows and the warning below appears.
        LimpaClausulaIn(5);
        std::vector<db::Value> ids;
        for (const CTeSelecionado& c : selecionarCTe()) ids.emplace_back(c.id_cte);
        if (!ids.empty()) InsereClausulaIn(5, ids);
    } catch (const std::exception&) {
        // The order list is read with what reached the key.
    }
    const auto doc = relatorioAbastecimentoViagem();
    if (!doc) {
        ui::warning(ui::u("Não foi Encontrado Dados para a Impressão!"));
        return;
    }
    if (p_imprimir) {
        report::printTo(*doc, {}, 1);
        return;
    }
    // The buttons are disabled only around the preview, after the early returns, so those paths
    // need no restoring.
    habilitarBotoes(false, false);
    try {
        // When previewRelatorio is set it receives the document in place of the standard preview
        // window.
        if (previewRelatorio) previewRelatorio(doc);
        else MostraPreview(this, doc);
    } catch (...) {
        // Restores the buttons before passing the exception on; otherwise a failed preview would
        // leave them disabled.
        habilitarBotoes(true, true);
        throw;
    }
    habilitarBotoes(true, true);
}

} // namespace orbek
