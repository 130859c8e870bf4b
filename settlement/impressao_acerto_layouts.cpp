/*
 * Lays out a settlement's financial documents by placing texts, frames and lines at fixed
 * millimetre positions. The notes of the first layout only have their data gathered here, in
 * dadosDaLinha, and are drawn by PromissoriaNotaEntrada. The rural note's second layout and the
 * receipt are drawn here: paginaDuasVias sizes the page and gives the height of a copy, and a
 * Pagina writes into the report's title band, once for each copy. Functions that yield several
 * documents pass them to juntaPaginas, which makes one document with continuous page numbers.
 * Nothing is kept between calls.
 */
#include "settlement/impressao_acerto_layouts.h"

#include "payables/nota_entrada_promissoria.h"
#include "platform/report/display_format.h"
#include "platform/report/report.h"

#include <QString>

namespace orbek {
namespace {

// Decodes the text as UTF-8, so accented names have to arrive in that encoding.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// The pages of every document one after another; no document gives one empty page of the title.
std::shared_ptr<report::Document> juntaPaginas(const std::vector<std::shared_ptr<report::Document>>& docs,
                                               const QString& titulo) {
    // With no document there is no front() to copy below, so a bare A4 report is generated instead
    // and the caller still gets a document.
    if (docs.empty()) {
        report::Report vazio;
        vazio.title = titulo;
        vazio.page = report::PageSetup::a4();
        return vazio.generate();
    }
    // Works on a copy of the first document, which lends everything but title and pages to the
    // result. Clearing the pages of the original instead would lose its own pages before the loop
    // below reads them.
    auto d = std::make_shared<report::Document>(*docs.front());
    d->title = titulo;
    d->pages.clear();
    for (const auto& doc : docs)
        for (const report::Page& p : doc->pages) d->pages.push_back(p);
    int n = 0;
    // Renumbers in a second pass because the count is known only once all pages are in. Each
    // source document numbered its own pages, so three one-page notes become 1, 2 and 3 of 3, all
    // in run 0.
    for (report::Page& p : d->pages) {
        p.run = 0;
        p.number = ++n;
        p.count = static_cast<int>(d->pages.size());
    }
    return d;
}

// Fills what the plain and the rural note have in common: the company's data and the line's payee,
// value and written texts. The issue text differs between the two, as do the issuer and the
// purchase text, so the callers set those afterwards; a field added here reaches both kinds of
// note.
DadosPromissoria dadosDaLinha(const EmpresaDocumento& e, const LinhaDocumento& l) {
    DadosPromissoria d;
    d.Valor = l.Valor;
    d.Empresa = e.RazaoSocial;
    d.UF = e.UF;
    d.Filial = e.Filial;
    d.Endereco = e.Endereco;
    d.CidadeUF = e.CidadeUF;
    d.Cidade = e.Cidade;
    d.Fone = e.Fone;
    d.Cgc = e.Cgc;
    d.InscricaoEstadual = e.InscricaoEstadual;
    d.Logotipo = e.Logotipo;
    d.Fornecedor = l.Nome;
    d.CgcFornecedor = l.CpfCnpj;
    d.NotaEntrada = l.NotaEntrada;
    d.TextoVencimento = l.Vencimento;
    d.TextoFrase = l.FraseDia;
    d.TextoExtenso = l.Extenso;
    d.Sifrao = l.Sifrao;
    d.Chave = l.Chave;
    return d;
}

// One text of a page: a label at x, y (mm) of width w.
struct Pagina {
    // A reference to the band of the caller's report: the report has to outlive this object, and
    // the labels go straight into it.
    report::Band& banda;
    int n = 0;
    report::Label& texto(double x, double y, double w, const QString& t, bool negrito = false, double h = 5,
                         double tamanho = 9) {
        // The counter gives each label its own name in the band (T1, T2 and so on). It runs on
        // over both copies, so one Pagina has to serve the whole band; a second one on the same
        // band would start again at T1.
        return banda.addText(QStringLiteral("T%1").arg(++n), x, y, w, t, negrito, h, tamanho);
    }
};

// An A4 page of two copies one above the other; gives the height of a copy.
double paginaDuasVias(report::Report& r, const QString& titulo) {
    r.title = titulo;
    r.page = report::PageSetup::a4();
    r.page.margins = QMarginsF(8, 8, 8, 8);
    // The 16 are the top and bottom margins of 8 set above. For the 297 mm of an A4 sheet a copy
    // is (297 - 16) / 2 = 140.5 high and the band 280, 1 mm less than the body. A change of
    // margins has to be repeated in this 16.
    const double alturaVia = (r.page.paperHeight() - 16) / 2;
    r.titleBand.height = alturaVia * 2 - 1;
    return alturaVia;
}

// Takes 20 mm from y: the last text starts at y + 15 and is 5 high. The callers place it at y0 + 3
// and begin their own text at y0 + 24, so another row here would run into their headings.
void blocoEmpresa(Pagina& p, double y, const EmpresaDocumento& e) {
    // A company without a logo leaves the space blank; the texts stay at x = 36, just past the
    // image, which ends at 33.
    if (!e.Logotipo.isNull()) {
        auto& img = p.banda.add<report::Image>();
        img.setGeometry(3, y, 30, 15);
        img.image = e.Logotipo;
        img.keepAspect = true;
    }
    p.texto(36, y, 150, qs(e.RazaoSocial), true);
    p.texto(36, y + 5, 100, QStringLiteral("Filial: ") + qs(e.Filial));
    p.texto(36, y + 10, 100, QStringLiteral("Endereço: ") + qs(e.Endereco));
    p.texto(140, y + 5, 60, QStringLiteral("Inscr. Est.: ") + qs(e.InscricaoEstadual));
    p.texto(140, y + 10, 60, QStringLiteral("Fone/Fax: ") + qs(e.Fone));
    p.texto(140, y + 15, 60, QStringLiteral("CNPJ: ") + qs(e.Cgc));
}

} // namespace

std::shared_ptr<report::Document> PromissoriasAcerto(const EmpresaDocumento& Empresa,
                                                     const std::vector<LinhaDocumento>& Linhas,
                                                     const EmitenteDocumento& Emitente,
                                                     const std::string& LocalEmissao, bool ComDocumento) {
    std::vector<std::shared_ptr<report::Document>> docs;
    for (const LinhaDocumento& l : Linhas) {
        DadosPromissoria d = dadosDaLinha(Empresa, l);
        // Clears only this note's copy of the data; the line itself is constant and keeps its
        // document.
        if (!ComDocumento) d.CgcFornecedor.clear();
        d.Emitente = Emitente.Nome;
        d.CpfCnpjEmitente = Emitente.CpfCnpj;
        d.EnderecoEmitente = Emitente.Endereco;
        // Joined without a separator, so LocalEmissao has to bring its own ending, such as a comma
        // and a space. The rural notes below build theirs from the company's city and add the
        // comma themselves.
        d.TextoEmissao = LocalEmissao + l.Emissao;
        docs.push_back(PromissoriaNotaEntrada(d, false));
    }
    return juntaPaginas(docs, QStringLiteral("Nota Promissória"));
}

std::shared_ptr<report::Document> PromissoriasRuraisAcerto(const EmpresaDocumento& Empresa,
                                                           const std::vector<LinhaDocumento>& Linhas,
                                                           const std::string& Especie) {
    std::vector<std::shared_ptr<report::Document>> docs;
    for (const LinhaDocumento& l : Linhas) {
        DadosPromissoria d = dadosDaLinha(Empresa, l);
        d.TextoEmissao = Empresa.Cidade + ", " + l.Emissao;
        // The heads and the caption form one text, for example "20" and "bois" give "20 bois". The
        // flag true on the next line asks for the rural form, where the plain notes pass false.
        d.TextoCompra = l.Cabecas + " " + Especie;
        docs.push_back(PromissoriaNotaEntrada(d, true));
    }
    return juntaPaginas(docs, QStringLiteral("Nota Promissória Rural"));
}

std::shared_ptr<report::Document> PromissoriaRuralModelo2(const ReciboDocumento& R,
                                                          const std::vector<LinhaDocumento>& Linhas,
                                                          const std::string& Especie, bool Contrato,
                                                          const QImage& Logotipo) {
    report::Report r;
    const double alturaVia = paginaDuasVias(r, QStringLiteral("Nota Promissória Rural"));
    const double largura = r.page.bodyWidth();
    const LinhaDocumento vazia;
    // Only the first line is used, for its due date, written heads, note numbers and key; the
    // value and the other texts come from R. With no line those four print blank. The empty line
    // is a named local so that the reference stays valid throughout the function.
    const LinhaDocumento& l = Linhas.empty() ? vazia : Linhas.front();
    // One writer for both copies, created outside the loop so that label names go on counting in
    // the second copy.
    Pagina p{r.titleBand};
    const QString valor = report::formatFloat(R.Valor, QStringLiteral("#,0.00;-#,0.00"));
    // Draws the same content twice, shifted by the height of a copy. Positions inside the loop
    // start from y0, so a coordinate written without it would print both copies over each other in
    // the upper half.
    for (int via = 0; via < 2; ++via) {
        const double y0 = via * alturaVia;
        auto& moldura = r.titleBand.add<report::Shape>(QStringLiteral("Moldura_%1").arg(via + 1));
        // The frame begins 1 mm into the copy and ends 3 mm before its end. With copies of 140.5
        // mm, the first frame ends at 137.5 and the second starts at 141.5, which leaves 4 mm
        // between them for cutting.
        moldura.setGeometry(0, y0 + 1, largura, alturaVia - 4);
        EmpresaDocumento e;
        e.RazaoSocial = R.RazaoSocialEmpresa;
        e.Filial = R.FilialEmpresa;
        e.Endereco = R.EnderecoEmpresa;
        e.InscricaoEstadual = R.InscricaoEstadualEmpresa;
        e.Fone = R.FoneEmpresa;
        e.Cgc = R.CgcEmpresa;
        e.Logotipo = Logotipo;
        blocoEmpresa(p, y0 + 3, e);
        double y = y0 + 24;
        p.texto(3, y, 100, QStringLiteral("NOTA PROMISSÓRIA RURAL"), true, 6, 13);
        p.texto(120, y, 25, QStringLiteral("Vencimento"), true);
        p.texto(145, y, 50, qs(l.Vencimento));
        y += 6;
        p.texto(120, y, 25, QStringLiteral("R$"), true);
        p.texto(145, y, 50, valor, true);
        y += 8;
        // The long sentence gets 15 mm of height and the next text starts 16 mm below. Height and
        // step go together: a taller text needs a larger step of y, or it overlaps what follows.
        p.texto(3, y, largura - 6, QStringLiteral("Aos ") + qs(R.VencimentoExtenso) +
                                       QStringLiteral(" por esta NOTA PROMISSÓRIA RURAL pagaremos à ") +
                                       qs(R.RazaoSocialFornecedor) + QStringLiteral(", CNPJ/CPF Nº ") + qs(R.CpfCnpj) +
                                       QStringLiteral(", ou à sua ordem na praça de (") + qs(R.CidadeUFEmpresa) +
                                       QStringLiteral(")- a quantia de ") + qs(R.ValorExtenso),
                false, 15);
        y += 16;
        // CabecasExtensoNpr and Especie are joined directly, so the space between them has to come
        // within one of the two texts.
        p.texto(3, y, largura - 6,
                QStringLiteral("pelo valor da compra que lhe fizemos de ") + qs(l.CabecasExtensoNpr) + qs(Especie) +
                    QStringLiteral(" conforme Nota(s) Fiscal(is) Fatura Nº(s) ") + qs(l.NotaEntrada),
                false, 10);
        y += 11;
        p.texto(3, y, 20, QStringLiteral("Chave:"));
        p.texto(23, y, 60, qs(l.Chave));
        y += 6;
        p.texto(3, y, largura - 6, qs(R.ObservacaoNpr), false, 10);
        y += 11;
        p.texto(3, y, 110, qs(R.CidadeEmpresa + ", " + R.Emissao));
        y += 12;
        auto& linha = r.titleBand.add<report::Line>();
        linha.setGeometry(40, y, 110, 0.3);
        p.texto(40, y + 1, 110, qs(R.RazaoSocialEmpresa), true);
        // Placed from the bottom of the copy, not from y, so that the mark stays in the frame's
        // lower right corner whatever the height of the texts above.
        p.texto(largura - 25, y0 + alturaVia - 10, 20, via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"));
    }
    auto doc = r.generate();
    // Without the contract the note is returned as generated; it needs no joining or renumbering.
    if (!Contrato) return doc;

    // The purchase contract.
    report::Report c;
    c.title = r.title;
    c.page = report::PageSetup::a4();
    c.page.margins = QMarginsF(15, 15, 15, 15);
    const double lc = c.page.bodyWidth();
    // The margins take 30 mm of the height and 1 mm more is left free, as on the two-copy page:
    // 297 - 31 = 266 for A4. The texts below end at about 193, so some 70 mm remain for longer
    // clauses.
    c.titleBand.height = c.page.paperHeight() - 31;
    Pagina k{c.titleBand};
    double y = 0;
    // Both lambdas write at the current y and then move it, by reference, so the order of the
    // calls is the order on the page. This one is for the right-aligned title lines, 5 mm each.
    auto titulo = [&](const QString& t) {
        auto& lb = k.texto(0, y, lc, t, true);
        lb.align = report::HAlign::Right;
        y += 5;
    };
    titulo(QStringLiteral("INSTRUMENTO PARTICULAR DE COMPRA E "));
    titulo(QStringLiteral("VENDA DE BOVINOS PARA ABATE, QUE ENTRE SI "));
    titulo(QStringLiteral("FIRMAM ") + qs(R.RazaoSocialEmpresa) + QStringLiteral(" E, ") + qs(R.RazaoSocialFornecedor));
    y += 6;
    // The caller gives the height, as nothing here measures the text: 5 for a heading, 10 or 15
    // for a clause, plus 1 mm of gap. A clause that grows needs a larger h to keep clear of the
    // next one.
    auto paragrafo = [&](const QString& t, double h, bool negrito = false) {
        k.texto(0, y, lc, t, negrito, h);
        y += h + 1;
    };
    paragrafo(QStringLiteral("VENDEDOR: ") + qs(R.RazaoSocialFornecedor) + QStringLiteral(", inscrição estadual ") +
                  qs(R.RgInscricao) + QStringLiteral(", CPF/CNPJ ") + qs(R.CpfCnpj) + QStringLiteral(", endereço ") +
                  qs(R.EnderecoFornecedor) + QStringLiteral("."),
              10);
    paragrafo(QStringLiteral("COMPRADORA: ") + qs(R.RazaoSocialEmpresa) + QStringLiteral(", CNPJ ") + qs(R.CgcEmpresa) +
                  QStringLiteral(", ") + qs(R.EnderecoEmpresa) + QStringLiteral(", ") + qs(R.CidadeEmpresa) +
                  QStringLiteral(" - ") + qs(R.UFEmpresa) + QStringLiteral("."),
              10);
    paragrafo(QStringLiteral("CAPÍTULO I - DO OBJETO"), 5, true);
    paragrafo(QStringLiteral("Cláusula 1ª: O VENDEDOR vende à COMPRADORA ") + qs(R.Cabecas) + QStringLiteral(" (") +
                  qs(R.CabecasExtenso) +
                  QStringLiteral(") cabeças de bovinos para abate, vacinados e livres de doenças, conforme o documento "
                                 "sanitário anexo."),
              10);
    paragrafo(QStringLiteral("CAPÍTULO II - DO PREÇO E DA FORMA DE PAGAMENTO"), 5, true);
    // The price is ValorVencimentos, not the Valor printed on the note, and its words come ready
    // in ValorContratoExtenso; the two have to be filled from the same amount.
    paragrafo(QStringLiteral("Cláusula 2ª: O preço é de ") +
                  report::formatFloat(R.ValorVencimentos, QStringLiteral("R$ #,0.00;-#,0.00")) + QStringLiteral(" (") +
                  qs(R.ValorContratoExtenso) + QStringLiteral("), representado pela(s) nota(s) ") +
                  qs(R.NotaEntradaContrato) + QStringLiteral("."),
              10);
    paragrafo(QStringLiteral("Cláusula 3ª: O pagamento será feito por Nota Promissória Rural vinculada a transferência "
                             "eletrônica para a conta do VENDEDOR (conta ") +
                  qs(R.Conta) + QStringLiteral(", agência ") + qs(R.Agencia) + QStringLiteral(", banco ") + qs(R.Banco) +
                  QStringLiteral("), servindo o comprovante da transferência como quitação."),
              15);
    paragrafo(QStringLiteral("CAPÍTULO III - DO PRAZO DE PAGAMENTO"), 5, true);
    paragrafo(QStringLiteral("Cláusula 4ª: Vencimentos: ") + qs(R.VencimentoContrato) + QStringLiteral("."), 10);
    paragrafo(QStringLiteral("CAPÍTULO IV - DAS DISPOSIÇÕES FINAIS"), 5, true);
    paragrafo(QStringLiteral("Cláusula 5ª: Este título não poderá ser endossado ou transferido sem o consentimento da "
                             "outra parte."),
              10);
    paragrafo(QStringLiteral("Cláusula 6ª: Fica eleito o foro da comarca de ") + qs(R.CidadeEmpresa) +
                  QStringLiteral("/") + qs(R.UFEmpresa) + QStringLiteral("."),
              10);
    y += 4;
    paragrafo(qs(R.CidadeEmpresa + ", " + R.Emissao), 5);
    y += 12;
    k.texto(0, y, 80, QStringLiteral("COMPRADORA"), true);
    k.texto(95, y, 80, QStringLiteral("VENDEDOR"), true);
    y += 18;
    // Two signature columns, the buyer's at x = 0 and the seller's at 95, under the headings
    // above. Each is 80 wide, which leaves 15 mm between them.
    for (int t = 0; t < 2; ++t) {
        k.texto(t * 95, y, 80, QStringLiteral("Nome:"));
        k.texto(t * 95, y + 5, 80, QStringLiteral("CPF:"));
        k.texto(t * 95, y + 10, 80, QStringLiteral("RG:"));
    }
    auto contrato = c.generate();
    // The note goes first: it comes before the contract in the page order and is the document
    // juntaPaginas copies as its base.
    return juntaPaginas({doc, contrato}, r.title);
}

std::shared_ptr<report::Document> RecibosAcerto(const EmpresaDocumento& Empresa,
                                                const std::vector<LinhaDocumento>& Linhas,
                                                const std::string& LocalEmissao) {
    std::vector<std::shared_ptr<report::Document>> docs;
    for (const LinhaDocumento& l : Linhas) {
        // A report of its own for each line, so copies, frames and label names start afresh on
        // each receipt; the generated documents are joined after the loop.
        report::Report r;
        const double alturaVia = paginaDuasVias(r, QStringLiteral("Recibo"));
        const double largura = r.page.bodyWidth();
        Pagina p{r.titleBand};
        const QString valor = report::formatFloat(l.Valor, QStringLiteral("#,0.00;-#,0.00"));
        for (int via = 0; via < 2; ++via) {
            const double y0 = via * alturaVia;
            r.titleBand.add<report::Shape>(QStringLiteral("Moldura_%1").arg(via + 1))
                .setGeometry(0, y0 + 1, largura, alturaVia - 4);
            blocoEmpresa(p, y0 + 3, Empresa);
            double y = y0 + 24;
            p.texto(3, y, 60, QStringLiteral("  Recibo"), true, 6, 14);
            p.texto(120, y, 35, QStringLiteral("Valor Recebido"), true);
            // A line without a currency sign prints "R$". Only this box shows the sign; the
            // declaration below prints the bare value followed by its words.
            p.texto(155, y, 40, qs(l.Sifrao.empty() ? "R$" : l.Sifrao) + QStringLiteral(" ") + valor, true);
            y += 10;
            p.texto(3, y, largura - 6,
                    QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ") +
                        qs(Empresa.RazaoSocial) + QStringLiteral(" a importância líquida de ") + valor +
                        QStringLiteral(" ") + qs(l.Extenso),
                    false, 10);
            y += 11;
            p.texto(3, y, 45, QStringLiteral("referente ao pagamento de"));
            // The one text besides the copy mark that differs between the copies: each has its own
            // description, prepared by the caller.
            p.texto(48, y, largura - 51, qs(via == 0 ? l.Descricao1 : l.Descricao2), false, 5);
            y += 6;
            p.texto(3, y, largura - 6, QStringLiteral("relativo ao negócio de compra de gado de ") + qs(l.Nome), false, 5);
            y += 6;
            p.texto(3, y, largura - 6,
                    QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável "
                                   "quitação, nada mais tendo a receber. "),
                    false, 10);
            y += 12;
            // As with the plain notes, place and date are joined as they come, so LocalEmissao
            // carries the separator.
            p.texto(3, y, 110, qs(LocalEmissao + l.Emissao));
            y += 8;
            p.texto(3, y, 20, QStringLiteral("Nome"), true);
            p.texto(23, y, 120, qs(l.Nome));
            y += 5;
            p.texto(3, y, 20, QStringLiteral("Endereço"), true);
            p.texto(23, y, 120, qs(l.Endereco));
            y += 5;
            p.texto(3, y, 20, QStringLiteral("Cidade"), true);
            p.texto(23, y, 80, qs(l.Cidade));
            p.texto(105, y, 10, QStringLiteral("UF"), true);
            p.texto(115, y, 20, qs(l.UF));
            y += 5;
            p.texto(3, y, 20, QStringLiteral("CPF/CNPJ:"), true);
            p.texto(23, y, 80, qs(l.CpfCnpj));
            y += 10;
            // The signature line sits 102 mm below the top of the copy and its caption ends at
            // 108, clear of the copy mark, which starts 10 mm above the copy's end, at about 130.
            r.titleBand.add<report::Line>().setGeometry(110, y, 80, 0.3);
            p.texto(110, y + 1, 80, QStringLiteral("Assinatura"));
            p.texto(largura - 25, y0 + alturaVia - 10, 20, via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"));
        }
        docs.push_back(r.generate());
    }
    return juntaPaginas(docs, QStringLiteral("Recibo"));
}

} // namespace orbek
