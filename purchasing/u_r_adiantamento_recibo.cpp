/*
 * Draws one receipt twice on a single title band. The constructor copies the data, sizes the page
 * and calls montaVia once for each half, so the report is laid out by the time it returns. Inside
 * montaVia each vertical position is an offset from the top it is given, which keeps both halves
 * alike. The paragraph comes from Declaracao, which is static and depends on its argument alone,
 * so the text can be had without building a report.
 */
#include "purchasing/u_r_adiantamento_recibo.h"

#include "platform/report/display_format.h"
#include "purchasing/ordem_compra_adiantamento_regras.h"

namespace orbek {

namespace {

// Formats the amount for both the figure in the box and the declaration, so the two read alike.
QString valorRecibo(double v) { return report::formatFloat(v, QStringLiteral("##,###,##0.00")); }

// Returns the label just added to the band, so a caller can still set its alignment in the same
// statement.
report::Label& rotuloRecibo(report::Band& b, const QString& texto, double l, double t, double w, double h = 5,
                            int pontos = 9, bool negrito = false) {
    auto& r = b.add<report::Label>();
    r.caption = texto;
    r.setGeometry(l, t, w, h);
    r.font.setPointSize(pontos);
    r.font.setBold(negrito);
    return r;
}

} // namespace

TF_RAdiantamentoRecibo::TF_RAdiantamentoRecibo(const DadosReciboAdiantamento& Dados) : dados_(Dados) {
    QuickRep1.title = QStringLiteral("Recibo de Adiantamento");
    QuickRep1.page = report::PageSetup::a4();
    // The second copy starts at 138 and its frame is 132 high, ending at 270, so 275 leaves 5
    // units below it.
    QuickRep1.titleBand.height = 275;
    montaVia(0, QString::fromUtf8("1ª Via"), false);
    montaVia(138, QString::fromUtf8("2ª Via"), true);
}

// The no-break space (U+00A0) keeps "R$" on the same line as the amount when the memo wraps. The
// figure and the words in brackets both come from d.Valor.
QString TF_RAdiantamentoRecibo::Declaracao(const DadosReciboAdiantamento& d) {
    return QString::fromUtf8("DECLARO, para os devidos fins de direito, ter recebido da firma ") + d.Empresa +
           QString::fromUtf8(", a importância líquida de R$\u00A0") + valorRecibo(d.Valor) + QStringLiteral(" (") +
           QString::fromStdString(ExtensoRecibo(d.Valor)) + QString::fromUtf8("), referente ao pagamento de: ") +
           QString::fromUtf8("adiantamento para compras futuras, relativo ao negócio de compra de gado de ") +
           d.Pecuarista + QString::fromUtf8(", I.E. Nº ") + d.RgInscricao + QStringLiteral(", UF ") + d.Uf +
           QString::fromUtf8(". Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, "
                             "nada mais tendo a receber.");
}

void TF_RAdiantamentoRecibo::montaVia(double y, const QString& via, bool copia) {
    report::Band& b = QuickRep1.titleBand;
    const double w = QuickRep1.page.bodyWidth();
    auto& moldura = b.add<report::Shape>(copia ? QStringLiteral("ShapeVia2") : QStringLiteral("ShapeVia1"));
    moldura.setGeometry(0, y, w, 132);
    // The company texts start at 35 with or without a logo, which fills 2 to 32, so a missing logo
    // leaves a gap and moves nothing.
    if (!dados_.Logotipo.isNull()) {
        auto& logo = b.add<report::Image>(copia ? QStringLiteral("QRImage2") : QStringLiteral("QRImage1"));
        logo.image = dados_.Logotipo;
        logo.keepAspect = true;
        logo.setGeometry(2, y + 2, 30, 18);
    }
    rotuloRecibo(b, QString::fromUtf8("Empresa: ") + dados_.Empresa, 35, y + 2, 120, 5, 10, true);
    rotuloRecibo(b, QStringLiteral("Filial: ") + dados_.Filial, 35, y + 7, 120);
    rotuloRecibo(b, QStringLiteral("Inscr. Est. ") + dados_.InscricaoEstadual, 35, y + 12, 60);
    rotuloRecibo(b, QStringLiteral("Fone/Fax ") + dados_.FoneFax, 95, y + 12, 60);
    rotuloRecibo(b, QStringLiteral("CNPJ ") + dados_.Cnpj, 35, y + 17, 60);
    rotuloRecibo(b, dados_.Endereco, 95, y + 17, 90);
    rotuloRecibo(b, via, w - 30, y + 2, 28, 5, 9, true).align = report::HAlign::Right;
    if (copia) rotuloRecibo(b, QString::fromUtf8("Cópia"), w - 30, y + 7, 28, 5, 9, true).align = report::HAlign::Right;

    rotuloRecibo(b, QStringLiteral("Recibo"), 0, y + 26, w, 8, 14, true).align = report::HAlign::Center;
    rotuloRecibo(b, QStringLiteral("Valor Recebido"), w - 70, y + 36, 35, 6, 10, true);
    rotuloRecibo(b, QStringLiteral("R$ ") + valorRecibo(dados_.Valor), w - 35, y + 36, 33, 6, 10, true).align =
        report::HAlign::Right;

    auto& texto = b.add<report::Memo>(copia ? QStringLiteral("QRMemoDeclaracao2") : QStringLiteral("QRMemoDeclaracao1"));
    texto.lines = Declaracao(dados_);
    texto.wordWrap = true;
    texto.font.setPointSize(10);
    // The memo ends at y + 82, 4 units above the place and date; a longer declaration needs the
    // lines below moved too.
    texto.setGeometry(5, y + 46, w - 10, 36);

    rotuloRecibo(b, dados_.Cidade + QStringLiteral(", ") + dados_.Emissao, 5, y + 86, w - 10, 6, 10).align =
        report::HAlign::Right;
    auto& linha = b.add<report::Line>();
    linha.setGeometry(w / 2 - 45, y + 102, 90, 1);
    rotuloRecibo(b, QStringLiteral("Assinatura"), w / 2 - 45, y + 104, 90).align = report::HAlign::Center;
    rotuloRecibo(b, QStringLiteral("Nome: ") + dados_.Pecuarista, 5, y + 110, w - 10);
    rotuloRecibo(b, QString::fromUtf8("Endereço: ") + dados_.Propriedade, 5, y + 115, w - 10);
    rotuloRecibo(b, QStringLiteral("Cidade: ") + dados_.CidadePecuarista, 5, y + 120, w / 2);
    rotuloRecibo(b, QStringLiteral("CPF/CNPJ: ") + dados_.CpfCnpj, w / 2, y + 120, w / 2 - 5);
}

} // namespace orbek
