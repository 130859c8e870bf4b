/*
 * Lays out payment receipts as report documents and prepares their texts. DocumentoRecibo handles
 * layouts B to F through faceRecibo, while DocumentoReciboA draws its own face. Both build a fresh
 * report per receipt, place its labels in the title band with a running height y, and hand it to
 * Paginas, which joins the pages into one document. The free functions above them supply the
 * payment phrase, the remarks of layout C, and amounts and dates as text.
 */
#include "payables/titulo_pagar_recibo.h"

#include "frame/extenso.h"
#include "frame/rotinas.h"
#include "platform/report/display_format.h"
#include "platform/report/report.h"

#include <QString>

#include <cmath>

namespace orbek {

namespace {

// Reads the text as UTF-8, which keeps accented names intact.
QString rq(const std::string& s) { return QString::fromStdString(s); }

// Receipts laid out one per page: each is a report of one title band, its pages appended.
class Paginas {
public:
    explicit Paginas(const QString& titulo) : doc_(std::make_shared<report::Document>()) { doc_->title = titulo; }

    // The first report added gives the document its page setup and print time; later ones
    // contribute pages alone, so they should share the same setup, as novaPagina provides.
    void adiciona(report::Report& r) {
        auto d = r.generate();
        if (doc_->pages.empty()) {
            doc_->page = d->page;
            doc_->printedAt = d->printedAt;
        }
        for (report::Page p : d->pages) {
            // The run is the page's zero-based place in the document, read before the page is
            // appended: the third page gets run 2. Number and count are both 1, so each page
            // counts as a complete printout instead of "3 of 8".
            p.run = static_cast<int>(doc_->pages.size());
            p.number = p.count = 1;
            doc_->pages.push_back(std::move(p));
        }
    }
    std::shared_ptr<report::Document> documento() { return doc_; }

private:
    std::shared_ptr<report::Document> doc_;
};

// Writes texts of one copy at a vertical offset.
struct Via {
    // Held by reference, so the report has to outlive this object.
    report::Report& r;
    double y0;
    // Goes into the element names, so two copies in one band get T1_1 and T1_2 instead of the same
    // name.
    int via;
    int n = 0;
    // Positions are relative to the copy, with y0 added here. The label comes back by reference so
    // that the caller can still change its font or alignment.
    report::Label& texto(double x, double y, double w, const QString& t, bool negrito = false, double h = 5) {
        return r.titleBand.addText(QStringLiteral("T%1_%2").arg(++n).arg(via), x, y0 + y, w, t, negrito, h);
    }
};

void novaPagina(report::Report& r, const QString& titulo) {
    r.title = titulo;
    r.page = report::PageSetup::a4();
    r.page.margins = QMarginsF(8, 8, 8, 8);
    // The two margins of 8 take 16 of the paper height; the band gives up one unit more and so
    // stays inside the body.
    r.titleBand.height = r.page.paperHeight() - 17;
}

// The shared face of layouts B to F for one copy; answers the height used.
double faceRecibo(Via& v, char Layout, const EmpresaRecibo& e, const ReciboPagamento& p, const QImage& Logo,
                  double largura, const QString& via) {
    const bool f = Layout == 'F';
    const QString valor = rq(ValorRecibo(p.Valor));
    double y = 2;
    // Without a logo its space stays blank, because the height moves on by a fixed 16 either way
    // and the rows below keep their place.
    if (!Logo.isNull()) {
        auto& img = v.r.titleBand.add<report::Image>(QStringLiteral("Logo_%1").arg(v.via));
        img.setGeometry(2, v.y0 + y, 30, 14);
        img.image = Logo;
        img.keepAspect = true;
    }
    v.texto(60, y, 50, QStringLiteral("  Recibo"), true).font.setPointSizeF(14);
    v.texto(120, y, 30, QStringLiteral("Valor Recebido"), true);
    v.texto(150, y, 8, QStringLiteral("R$"), true);
    // The widths that depend on largura end 2 units before the right edge: 158 + (largura - 160) =
    // largura - 2.
    v.texto(158, y, largura - 160, valor, true);
    if (!via.isEmpty()) v.texto(largura - 18, y + 6, 16, via);
    y += 16;
    v.texto(2, y, 22, QStringLiteral("Empresa"), true);
    v.texto(24, y, 120, rq(e.Nome));
    y += 5;
    // Layout F puts branch and address on one row where the others use two, so its declaration
    // starts at height 36 and theirs at 41.
    if (f) {
        v.texto(2, y, 22, QStringLiteral("Endereço"), true);
        v.texto(24, y, 120, rq(e.Filial + " " + e.Endereco));
        y += 5;
        v.texto(2, y, 35, QStringLiteral("Inscrição Estadual"), true);
        v.texto(37, y, 50, rq(e.InscricaoEstadual));
        v.texto(100, y, 14, QStringLiteral("CNPJ"), true);
        v.texto(114, y, 60, rq(e.Cnpj));
    } else {
        v.texto(2, y, 22, QStringLiteral("Filial"), true);
        v.texto(24, y, 120, rq(e.Filial));
        y += 5;
        v.texto(24, y, 120, rq(e.Endereco));
        y += 5;
        v.texto(2, y, 22, QStringLiteral("Fone/Fax"), true);
        v.texto(24, y, 50, rq(e.Fone));
        v.texto(80, y, 12, QStringLiteral("CNPJ"), true);
        v.texto(92, y, 45, rq(e.Cnpj));
        v.texto(140, y, 20, QStringLiteral("Inscr. Est."), true);
        v.texto(160, y, largura - 162, rq(e.InscricaoEstadual));
    }
    y += 8;
    v.texto(2, y, largura - 4,
            (f ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
               : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma")) +
                QStringLiteral(" ") + rq(e.Nome));
    y += 5;
    v.texto(2, y, 48, QStringLiteral("a importância líquida de R$"));
    v.texto(50, y, 35, valor, true);
    y += 5;
    // The amount in words gets a height of 10 instead of 5, leaving room for a second line, and
    // the next row starts 11 lower.
    v.texto(2, y, largura - 4, rq(ValorExtensoRecibo(p.Valor)), true, 10);
    y += 11;
    v.texto(2, y, largura - 4, rq(p.Referencia.empty() && (Layout == 'C' || Layout == 'D') ? std::string() : p.Referencia));
    y += 5;
    v.texto(2, y, 22, QStringLiteral("Título(s):"), true);
    v.texto(24, y, largura - 26, rq(p.Titulos), false, 5);
    y += 5;
    v.texto(2, y, 32, f ? QStringLiteral("Data de Emissão:") : QStringLiteral("Emissão(ões):"), true);
    v.texto(34, y, largura - 36, rq(p.Emissoes));
    y += 5;
    if (Layout == 'E') {
        v.texto(2, y, 32, QStringLiteral("Vencimento(s):"), true);
        v.texto(34, y, largura - 36, rq(p.Vencimentos));
        y += 5;
    }
    if (Layout == 'C' || Layout == 'D') {
        y += 2;
        v.texto(2, y, 80, QStringLiteral("Através das formas de pagamento:"), true);
        y += 5;
        // One row per payment form, so the height of this face depends on how many there are.
        for (const std::string& forma : p.Formas) {
            v.texto(6, y, largura - 8, rq(forma));
            y += 5;
        }
        if (Layout == 'C') {
            v.texto(2, y, 30, QStringLiteral("Observações:"), true);
            y += 5;
            // The first text is empty when the remark belongs to the same title as the row before,
            // which leaves the title column blank.
            for (const auto& [linha, obs] : p.ObservacoesC) {
                v.texto(6, y, 50, rq(linha));
                v.texto(56, y, largura - 58, rq(obs));
                y += 5;
            }
        }
    }
    if (f) {
        v.texto(2, y, 25, QStringLiteral("Observação:"), true);
        v.texto(27, y, largura - 29, rq(p.Observacoes));
        y += 6;
        v.texto(2, y, 80, QStringLiteral("Através das formas de Pagamento:"), true);
        y += 5;
        for (const std::string& linha : p.Formas) {
            auto& l = v.texto(4, y, largura - 6, rq(linha));
            // A fixed-width font keeps characters at the same position from line to line; the
            // smaller size goes with the tighter step of 4.5.
            l.font.setFamily(QStringLiteral("Courier"));
            l.font.setPointSizeF(7.5);
            y += 4.5;
        }
    }
    y += 3;
    // The partial wording exists for layout F alone, when the payment is not settled; the other
    // layouts print the full one whatever Liquidado says.
    const std::string quitacao = f && !p.Liquidado ? kQuitacaoParcialRecibo : kQuitacaoRecibo;
    v.texto(2, y, largura - 4, rq(quitacao), false, 10);
    y += 11;
    v.texto(2, y, largura - 4, rq((f ? e.CidadeUF : e.Cidade) + ", " + p.Data));
    y += 12;
    auto& linha = v.r.titleBand.add<report::Line>(QStringLiteral("Assinatura_%1").arg(v.via));
    linha.setGeometry(60, v.y0 + y, 90, 0.3);
    y += 1;
    v.texto(60, y, 90, QStringLiteral("Assinatura"));
    y += 5;
    v.texto(2, y, 20, QStringLiteral("Nome"), true);
    v.texto(22, y, largura - 24, rq(p.Favorecido.Nome));
    y += 5;
    v.texto(2, y, 20, QStringLiteral("Endereço"), true);
    v.texto(22, y, largura - 24, rq(p.Favorecido.Endereco));
    y += 5;
    v.texto(2, y, 20, QStringLiteral("Cidade"), true);
    v.texto(22, y, 100, rq(p.Favorecido.Cidade + (p.Favorecido.UF.empty() ? "" : " - " + p.Favorecido.UF)));
    v.texto(125, y, 20, QStringLiteral("CPF/CNPJ:"), true);
    v.texto(145, y, largura - 147, rq(p.Favorecido.CnpjCpf));
    return y + 6;
}

} // namespace

// Accepts dates from 1 January 1970 up to 3650 days after Hoje, both ends included. Today is
// passed in, so the result depends on the arguments alone.
std::optional<QDate> DataPagamentoRecibo(const QDate& Data, const QDate& Hoje) {
    if (!Data.isValid() || Data < QDate(1970, 1, 1) || Data > Hoje.addDays(3650)) return std::nullopt;
    return Data;
}

std::string FraseReferenciaRecibo(int QtdBaixas, const QDate& Pagamento, const QDate& Baixa) {
    if (QtdBaixas <= 0) return {};
    // The validity test matters because two null dates compare equal, which would otherwise
    // announce a full payment without any settlement date.
    const bool iguais = Baixa.isValid() && Baixa == Pagamento;
    // With one settlement on the payment date the payment is "total"; with three settlements and
    // the last date equal it is "final". Any other dates make it "parcial".
    if (QtdBaixas == 1) return iguais ? "referente ao pagamento total do(s):" : "referente ao pagamento parcial do(s):";
    return iguais ? "referente ao pagamento final do(s):" : "referente ao pagamento parcial do(s):";
}

std::vector<std::pair<std::string, std::string>> ObservacoesReciboC(const std::vector<PagamentoHistorico>& Pagamentos) {
    std::vector<std::pair<std::string, std::string>> out;
    std::optional<double> anterior;
    // The limit counts payments looked at, not rows produced, so a payment with a blank remark
    // still uses up one of the four places.
    for (std::size_t i = 0; i < Pagamentos.size() && i < 4; ++i) {
        const PagamentoHistorico& p = Pagamentos[i];
        if (QString::fromStdString(p.Observacao).trimmed().isEmpty()) continue;
        // The title line appears on the first remark of a run of the same title: titles 10, 10, 11
        // give its line, an empty text and the line of 11. A blank remark does not touch anterior,
        // so it cannot hide the line of the remark after it.
        out.emplace_back(anterior && *anterior == p.Titulo ? std::string() : p.LinhaTitulo, p.Observacao);
        anterior = p.Titulo;
    }
    return out;
}

std::string ValorRecibo(double Valor) {
    return report::formatFloat(Valor, QStringLiteral("#,0.00;-#,0.00")).toStdString();
}

std::string ValorExtensoRecibo(double Valor) {
    // Rounding to cents comes first, so 0.004 becomes 0 and reads "zero reais", and TExtenso
    // receives positive amounts alone.
    const double v = std::round(Valor * 100) / 100;
    return "(" + (v > 0 ? TExtenso().Valor(v) : std::string("zero reais")) + ")";
}

// The day is padded to two digits, so day 5 prints as "05".
std::string DataExtensoRecibo(const QDate& Data) {
    return QStringLiteral("%1").arg(Data.day(), 2, 10, QLatin1Char('0')).toStdString() + " de " +
           NomeMesExtenso(Data.month()) + " de " + std::to_string(Data.year());
}

// The month is upper-cased and padded to nine characters, so MAIO gets five spaces and the year
// starts at the same position. Both steps run on QString because it counts characters: the Ç of
// MARÇO takes two bytes in UTF-8 and would shorten the padding.
std::string DataExtensoReciboA(const QDate& Data) {
    return QStringLiteral("%1").arg(Data.day(), 2, 10, QLatin1Char('0')).toStdString() + " de " +
           QString::fromStdString(NomeMesExtenso(Data.month())).toUpper().leftJustified(9, QLatin1Char(' ')).toStdString() +
           " de " + std::to_string(Data.year());
}

// Layout D prints one copy per receipt and the others two on the same page. An empty list gives a
// document without pages.
std::shared_ptr<report::Document> DocumentoRecibo(char Layout, const EmpresaRecibo& Empresa,
                                                  const std::vector<ReciboPagamento>& Recibos, const QImage& Logo) {
    Paginas paginas(QStringLiteral("Recibo"));
    const bool duasVias = Layout != 'D';
    for (const ReciboPagamento& p : Recibos) {
        report::Report r;
        novaPagina(r, QStringLiteral("Recibo"));
        const double largura = r.page.bodyWidth();
        // The second copy starts at half the band's height, so both have the same room.
        const double metade = r.titleBand.height / 2;
        for (int via = 1; via <= (duasVias ? 2 : 1); ++via) {
            Via v{r, (via - 1) * metade, via};
            faceRecibo(v, Layout, Empresa, p, Logo, largura,
                       duasVias ? QString::fromUtf8(via == 1 ? "1ª Via" : "2ª Via") : QString());
        }
        // The report is generated after both copies are in its band.
        paginas.adiciona(r);
    }
    return paginas.documento();
}

// Draws a single copy per receipt, so the vertical offset is 0 and y is the position in the band
// itself.
std::shared_ptr<report::Document> DocumentoReciboA(const std::vector<ReciboLayoutA>& Recibos, const QImage& Logo) {
    Paginas paginas(QStringLiteral("Recibo"));
    for (const ReciboLayoutA& a : Recibos) {
        report::Report r;
        novaPagina(r, QStringLiteral("Recibo"));
        const double largura = r.page.bodyWidth();
        Via v{r, 0, 1};
        double y = 2;
        if (!Logo.isNull()) {
            auto& img = r.titleBand.add<report::Image>(QStringLiteral("Logo_1"));
            img.setGeometry(2, y, 30, 14);
            img.image = Logo;
            img.keepAspect = true;
        }
        v.texto(70, y, 60, QStringLiteral("R E C I B O"), true).font.setPointSizeF(14);
        y += 16;
        const std::pair<const char*, double> valores[] = {{"VALOR .....................", a.Valor},
                                                         {"ACRÉSCIMOS..........", a.Acrescimos},
                                                         {"DESCONTOS...........", a.Descontos},
                                                         {"LÍQUIDO...................", a.Liquido}};
        // The four amounts take rows 5 apart from height 18 to 33, right-aligned in one column so
        // that their decimals line up.
        for (const auto& [rotulo, valor] : valores) {
            v.texto(110, y, 45, QString::fromUtf8(rotulo), true);
            v.texto(155, y, 8, QStringLiteral("R$"));
            v.texto(163, y, largura - 165, rq(ValorRecibo(valor))).align = report::HAlign::Right;
            y += 5;
        }
        y += 4;
        v.texto(2, y, 30, QStringLiteral("Referente a:"), true);
        v.texto(32, y, 80, rq(a.Numero));
        y += 7;
        v.texto(2, y, largura - 4, rq(a.RecebemosDe), true);
        y += 6;
        v.texto(2, y, 35, QStringLiteral("A Importância de :"), true);
        v.texto(37, y, largura - 39, rq(ValorExtensoRecibo(a.Valor)), false, 10);
        y += 12;
        const FavorecidoRecibo& f = a.Favorecido;
        v.texto(2, y, largura - 4, rq(f.Nome), true);
        y += 5;
        v.texto(2, y, largura - 4, rq(f.Endereco));
        y += 5;
        // The dash is printed together with the state, so a payee without one shows the city
        // alone.
        v.texto(2, y, 100, rq(f.Cidade + (f.UF.empty() ? "" : " - " + f.UF)));
        y += 5;
        v.texto(2, y, 20, QStringLiteral("CNPJ/CPF:"), true);
        v.texto(22, y, 60, rq(f.CnpjCpf));
        v.texto(90, y, 15, QStringLiteral("FONE:"), true);
        v.texto(105, y, 60, rq(f.Fone));
        y += 5;
        v.texto(2, y, 15, QStringLiteral("BANCO"), true);
        v.texto(17, y, 30, rq(f.Banco));
        v.texto(50, y, 20, QStringLiteral("AGENCIA"), true);
        v.texto(70, y, 30, rq(f.Agencia));
        v.texto(105, y, 25, QStringLiteral("C/ CORRENTE"), true);
        v.texto(130, y, 50, rq(f.Conta));
        y += 10;
        v.texto(2, y, largura - 4, rq(a.CidadeData));
        y += 14;
        auto& linha = r.titleBand.add<report::Line>(QStringLiteral("Assinatura_1"));
        linha.setGeometry(60, y, 90, 0.3);
        // The payee's name stands under the signature line, where the other layouts print the word
        // "Assinatura".
        v.texto(60, y + 1, 90, rq(f.Nome));
        paginas.adiciona(r);
    }
    return paginas.documento();
}

} // namespace orbek
