/*
 * Turns a payable title's data into a printable page holding two copies of a promissory note, one
 * above the other. LeEmpresaPromissoria reads the company's texts into DadosPromissoria and has to
 * run before PromissoriaNotaEntrada, whose default issue text starts with the company's city. The
 * layout function settles the shared texts once, preferring those the caller supplied, and then
 * runs the same drawing steps for both copies, the second shifted down by half the page. The small
 * text functions build the defaults and touch neither database nor report.
 */
#include "payables/nota_entrada_promissoria.h"

#include "frame/extenso.h"
#include "frame/rotinas.h"
#include "platform/report/display_format.h"
#include "platform/report/report.h"

#include <QString>

namespace orbek {

namespace {

QString npU(const std::string& s) { return QString::fromStdString(s); }

// The pattern groups thousands, keeps at least one integer digit and shows up to three decimals
// without trailing zeros, so 12 stays "12".
std::string npNumero(double v) {
    return report::formatFloat(v, QStringLiteral("#,##0.###")).toStdString();
}

} // namespace

// Upper-casing and padding are done on a QString because it counts characters and maps accented
// letters; counted as UTF-8 bytes, the "Ç" of "MARÇO" would take two places. Nine is the length of
// "FEVEREIRO", the longest month name, so the text after the month starts at the same position
// whatever the month.
std::string MesPromissoria(int Mes) {
    return QString::fromStdString(NomeMesExtenso(Mes)).toUpper().leftJustified(9, QLatin1Char(' ')).toStdString();
}

std::string DataPromissoria(db::DateTime Data) {
    // Width 2 filled with "0" turns day 5 into "05". The month's padding stays inside the result:
    // 5 May 2024 gives "05 de MAIO", five blanks and then " de 2024".
    const QString dia = QStringLiteral("%1").arg(Data.day(), 2, 10, QLatin1Char('0'));
    return dia.toStdString() + " de " + MesPromissoria(Data.month()) + " de " + std::to_string(Data.year());
}

std::string MesAnoVencimento(db::DateTime Vencimento) {
    return MesPromissoria(Vencimento.month()) + " de " + std::to_string(Vencimento.year());
}

std::string FraseVencimento(db::DateTime Vencimento) {
    return DiaExtenso(Vencimento.day()) + " dia(s) do mes de " + MesAnoVencimento(Vencimento);
}

// The wording comes from TExtenso; upper-casing goes through QString so that accented letters
// change too, as in "três" to "TRÊS".
std::string ValorExtensoPromissoria(double Valor) {
    return "(" + QString::fromStdString(TExtenso().Valor(Valor)).toUpper().toStdString() + ")";
}

// Overwrites the company fields alone; title, supplier and issuer data stay as the caller set
// them. An unknown company code leaves Dados exactly as it came, without an error.
void LeEmpresaPromissoria(double Empresa, DadosPromissoria& Dados) {
    db::Query q;
    // In SQL a null joined with || makes the whole text null, so coalesce lets an address without
    // a number still print its street, and trim removes the leftover blank. The aliases decide
    // where a value lands: FILIAL carries street and number, ENDERECO municipality and CEP, FAX
    // the telephone.
    q.SQL().setText(
        "select /*PRG# 3337*/ e.razao_social, e.uf, trim(coalesce(e.endereco, '') || ' ' || coalesce(e.numero, '')) as filial,"
        "       coalesce(e.municipio, '') || '-' || coalesce(e.cep, '') as endereco,"
        "       coalesce(e.municipio, '') || ' - ' || coalesce(e.uf, '') as cidade_uf, e.municipio as cidade,"
        "       e.telefone as fax, e.cgc, e.inscricao_estadual"
        "  from orbek_fis.empresa e where e.codigo_empresa = :empresa::double precision");
    q.ParamByName("empresa").setAsFloat(Empresa);
    q.Open();
    if (q.IsEmpty()) return;
    Dados.Empresa = q["RAZAO_SOCIAL"].asString();
    Dados.UF = q["UF"].asString();
    Dados.Filial = q["FILIAL"].asString();
    Dados.Endereco = q["ENDERECO"].asString();
    Dados.CidadeUF = q["CIDADE_UF"].asString();
    Dados.Cidade = q["CIDADE"].asString();
    Dados.Fone = q["FAX"].asString();
    Dados.Cgc = q["CGC"].asString();
    Dados.InscricaoEstadual = q["INSCRICAO_ESTADUAL"].asString();
}

// The flag picks the source, not the amounts: with TemItensMaterial set, a quantity of 0 is still
// printed with its unit. Without it, 12 heads give "12 Cabeça(s)".
std::string QuantidadePromissoria(const DadosPromissoria& Dados) {
    if (Dados.TemItensMaterial) return npNumero(Dados.Quantidade) + " " + Dados.Unidade;
    return npNumero(Dados.Cabecas) + " Cabeça(s)";
}

std::shared_ptr<report::Document> PromissoriaNotaEntrada(const DadosPromissoria& Dados, bool Rural) {
    report::Report r;
    r.title = Rural ? QStringLiteral("Nota Promissória Rural") : QStringLiteral("Nota Promissória");
    r.page = report::PageSetup::a4();
    r.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    const double largura = r.page.bodyWidth();
    // 12.7 is the top and bottom margin together (2 × 6.35) and must change with them. On A4: (297
    // − 12.7) / 2 = 142.15 mm for a copy.
    const double alturaVia = (r.page.paperHeight() - 12.7) / 2;
    // The title band carries the whole page, as there are no data rows. At 283.3 mm it stays 1 mm
    // under the 284.3 mm between the margins.
    r.titleBand.height = alturaVia * 2 - 1;
    const QString valor = report::formatFloat(Dados.Valor, QStringLiteral("#,0.00;-#,0.00"));
    // Empty means "not supplied", so a caller cannot get a blank by passing an empty text. The
    // default is built in either case, since arguments are evaluated before the call.
    const auto ou = [](const std::string& dado, const std::string& padrao) { return npU(dado.empty() ? padrao : dado); };
    const QString extenso = ou(Dados.TextoExtenso, ValorExtensoPromissoria(Dados.Valor));
    const QString frase = ou(Dados.TextoFrase, FraseVencimento(Dados.Vencimento));
    const QString vencimento = ou(Dados.TextoVencimento, DataPromissoria(Dados.Vencimento));
    const QString emissao = ou(Dados.TextoEmissao, Dados.Cidade + ", " + DataPromissoria(Dados.Emissao));
    const QString sifrao = ou(Dados.Sifrao, "R$");

    for (int via = 0; via < 2; ++via) {
        const double y0 = via * alturaVia;
        // Restarting for the second copy gives a text the same number in both: T7_1 and T7_2 are
        // twins. Numbers follow the order of the calls, so a text inserted in the middle renames
        // the later ones.
        int n = 0;
        // One text of the copy; names carry the copy ("_1", "_2") so both can be found.
        auto texto = [&](double x, double y, double w, const QString& t, bool negrito = false, double h = 5) {
            // Callers give y from the top of the copy; y0 is added here. The returned pointer lets
            // them alter the font of the text just placed.
            return &r.titleBand.addText(QStringLiteral("T%1_%2").arg(++n).arg(via + 1), x, y0 + y, w, t, negrito, h);
        };
        auto& moldura = r.titleBand.add<report::Shape>(QStringLiteral("Moldura_%1").arg(via + 1));
        // The frame ends 3 mm above the next copy's origin and the next frame starts 1 mm below
        // it, which leaves 4 mm between the two.
        moldura.setGeometry(0, y0 + 1, largura, alturaVia - 4);
        double y = 4;
        if (Rural) {
            if (!Dados.Logotipo.isNull()) {
                auto& img = r.titleBand.add<report::Image>(QStringLiteral("Logo_%1").arg(via + 1));
                // Images, frames and lines bypass texto and so must add y0 themselves, or the
                // second copy's would land on the first. Without a logo the rows below keep their
                // place, because the step of 18 is taken either way.
                img.setGeometry(3, y0 + y, 30, 15);
                img.image = Dados.Logotipo;
                img.keepAspect = true;
            }
            texto(60, y, 90, QStringLiteral("   Nota Promissória Rural "), true)->font.setPointSizeF(14);
            y += 18;
            texto(3, y, 22, QStringLiteral("Fone/Fax"), true);
            texto(25, y, 60, npU(Dados.Fone));
            texto(110, y, 25, QStringLiteral("Vencimento"), true);
            texto(135, y, 60, vencimento);
            y += 6;
            texto(3, y, 22, QStringLiteral("Empresa:"), true);
            texto(25, y, 170, npU(Dados.Empresa));
            y += 6;
            texto(3, y, 22, QStringLiteral("Filial:"), true);
            texto(25, y, 80, npU(Dados.Filial));
            texto(110, y, 25, sifrao, true);
            texto(135, y, 60, valor, true);
            y += 6;
            texto(3, y, 22, QStringLiteral("Endereço"), true);
            texto(25, y, 80, npU(Dados.Endereco));
            texto(110, y, 25, QStringLiteral("Inscr. Est."), true);
            texto(135, y, 60, npU(Dados.InscricaoEstadual));
            y += 6;
            texto(110, y, 25, QStringLiteral("CNPJ"), true);
            texto(135, y, 60, npU(Dados.Cgc));
            y += 9;
            // From here to the amount, the pieces read as one sentence spread over fixed columns,
            // so rewording one affects its neighbours.
            texto(3, y, 10, QStringLiteral("Aos"));
            texto(13, y, 95, frase);
            texto(110, y, 16, QStringLiteral("por esta"));
            texto(127, y, 68, QStringLiteral("NOTA PROMISSÓRIA RURAL,"), true);
            y += 6;
            texto(3, y, 22, QStringLiteral("pagaremos à "));
            texto(25, y, 170, npU(Dados.Fornecedor));
            y += 6;
            texto(3, y, 26, QStringLiteral("CNPJ/CPF Nº "));
            texto(29, y, 45, npU(Dados.CgcFornecedor));
            texto(75, y, 52, QStringLiteral("ou à sua ordem na praça de "));
            texto(127, y, 50, npU(Dados.CidadeUF + ", "));
            texto(177, y, 20, QStringLiteral("- a quantia de "));
            y += 6;
            // The amount in words gets a box twice the usual height, and the step of 11 after it
            // clears that box.
            texto(3, y, largura - 6, extenso, true, 10);
            y += 11;
            texto(3, y, 68, QStringLiteral("pelo valor da compra que lhe fizemos de"));
            texto(72, y, 40, npU(QuantidadePromissoria(Dados)));
            // TextoCompra replaces the whole phrase, so CompraRef is printed only when TextoCompra
            // is empty.
            texto(113, y, 84, ou(Dados.TextoCompra, "de " + Dados.CompraRef + " conforme Nota(s) Fiscal(is)"));
            y += 6;
            texto(3, y, 26, QStringLiteral("Fatura Nº (s)"));
            texto(29, y, 60, npU(Dados.NotaEntrada));
            // Unlike the other ready-made texts, the key has no built default: label and value are
            // both left out without it. No row shifts, because they share the invoice line.
            if (!Dados.Chave.empty()) {
                texto(110, y, 16, QStringLiteral("Chave:"));
                texto(127, y, 60, npU(Dados.Chave));
            }
            y += 9;
            texto(3, y, 110, emissao);
            texto(115, y, 82, QStringLiteral("Não tendo sido descontada ou colocada em"), true);
            y += 5;
            texto(115, y, 82, QStringLiteral("cobrança em Banco, esta N.P.R. será liquidada"), true);
            y += 5;
            texto(115, y, 82, QStringLiteral("em escritório na praça de sua emissão."), true);
            y += 10;
            auto& linha = r.titleBand.add<report::Line>(QStringLiteral("Assinatura_%1").arg(via + 1));
            linha.setGeometry(40, y0 + y, 110, 0.3);
            // The last row runs from y = 120 to 125 and the copy marks start at 132.15, so about 7
            // mm remain for further rows.
            y += 1;
            texto(40, y, 110, npU(Dados.Empresa), true);
        } else {
            // The issuer's name, document and address are printed here in place of the company's;
            // of the company, the city remains, as place of payment and in the default issue text.
            texto(3, y, 60, QStringLiteral("Nota Promissória "), true)->font.setPointSizeF(14);
            texto(70, y, 16, QStringLiteral("Número"));
            texto(86, y, 30, QStringLiteral("Não Negociável"));
            texto(118, y, 22, QStringLiteral("Vencimento"));
            texto(140, y, 55, vencimento);
            y += 7;
            texto(118, y, 22, sifrao, true);
            texto(140, y, 55, valor, true);
            y += 9;
            texto(3, y, 10, QStringLiteral("Aos"));
            texto(13, y, 95, frase);
            texto(110, y, 52, QStringLiteral("pagarei por esta única via de"));
            texto(162, y, 35, QStringLiteral("NOTA PROMISSÓRIA"), true);
            y += 6;
            texto(3, y, 6, QStringLiteral("a"));
            texto(9, y, 110, npU(Dados.Fornecedor));
            texto(120, y, 26, QStringLiteral("CNPJ/CPF Nº"));
            texto(146, y, 50, npU(Dados.CgcFornecedor));
            y += 6;
            texto(3, y, 52, QStringLiteral("ou à sua ordem, a quantia de"));
            y += 6;
            texto(3, y, largura - 6, extenso, true, 10);
            y += 11;
            texto(3, y, 60, QStringLiteral("em moeda corrente deste País."));
            texto(110, y, 22, QStringLiteral("Pagável em"));
            texto(132, y, 65, npU(Dados.Cidade));
            y += 9;
            texto(3, y, 110, emissao);
            y += 7;
            texto(3, y, 22, QStringLiteral("Emitente"));
            texto(25, y, 120, npU(Dados.Emitente));
            y += 6;
            texto(3, y, 22, QStringLiteral("CPF/CNPJ"));
            texto(25, y, 60, npU(Dados.CpfCnpjEmitente));
            y += 6;
            texto(3, y, 22, QStringLiteral("Endereço"));
            texto(25, y, 170, npU(Dados.EnderecoEmitente));
        }
        // Measured from the bottom of the copy instead of from y, so both layouts carry the marks
        // at the same height, inside the frame.
        const double base = alturaVia - 10;
        if (via == 1) {
            auto* copia = texto(3, base, 20, QStringLiteral("Cópia"), true);
            copia->font.setItalic(true);
        }
        texto(largura - 25, base, 20, via == 0 ? QStringLiteral("1º Via") : QStringLiteral("2º Via"));
    }
    return r.generate();
}

} // namespace orbek
