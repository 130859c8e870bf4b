// The printed boleto: the fill of the layouts read back from the rendered page, the PDF file, the
// print on the default printer, the preview and the page pictures.
#include "boleto/bo_layouts.h"
#include "boleto/bo_modelo.h"
#include "boleto/bo_pdf.h"
#include "forms/u_preview.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/report/output.h"
#include "platform/report/report_error.h"
#include "platform/ui/clock.h"
#include "tests/boleto/bo_fixture.h"
#include "tests/platform/report/pdf_probe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace orbek::test {
namespace {

// A title of the bank filled for print: parties, dates and two instruction lines of its own.
void tituloImpresso(TboTitulo& t, const std::string& banco)
{
    preencherTitulo(t, banco);
    t.NossoNumero = "1234567";  // fits every bank's field
    t.NumeroDocumento = "456";
    t.DataDocumento = dia(2026, 12, 1);
    t.DataVencimento = dia(2026, 12, 31);
    t.Cedente.Nome = "Frigorífico Orbek Ltda";
    t.Cedente.RazaoSocial = "FRIGORIFICO ORBEK LTDA";
    t.Cedente.NumeroCPFCGC = "12345678000199";
    t.Cedente.Endereco.Rua = "Rua do Frigorífico";
    t.Cedente.Endereco.Numero = "100";
    t.Cedente.Endereco.CEP = "79000000";
    t.Cedente.Endereco.Bairro = "Centro";
    t.Cedente.Endereco.Cidade = "Campo Grande";
    t.Cedente.Endereco.Estado = "MS";
    t.Sacado.Nome = "João da Silva";
    t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.Endereco.Rua = "Rua A";
    t.Sacado.Endereco.Numero = "10";
    t.Sacado.Endereco.CEP = "79010000";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.Cidade = "Campo Grande";
    t.Sacado.Endereco.Estado = "MS";
    t.Instrucoes = {"Própria 1", "Própria 2"};
}

template <class Layout, class Preencher>
QStringList textosDe(TboTitulo& t, Preencher preencher)
{
    Layout l;
    (t.*preencher)(l);
    auto doc = l.generate();
    QStringList todos;
    for (int i = 0; i < doc->pageCount(); ++i)
        todos += doc->pageTexts(i);
    return todos;
}

QStringList textosPadrao(TboTitulo& t) { return textosDe<TBoleto>(t, &TboTitulo::PreencherBoleto); }

// The value of a box in every block that is printed.
std::vector<QString> caixas(TBoletoLayout& l, const QString& caixa)
{
    std::vector<QString> v;
    for (TBlocoBoleto b : {TBlocoBoleto::Recibo, TBlocoBoleto::Registro, TBlocoBoleto::Ficha})
        if (l.Banda(b).visible)
            v.push_back(l.Valor(b, caixa)->caption);
    return v;
}

TEST(BoletoLayout, LinhasDeInstrucaoNaOrdemDoBanco)
{
    const std::string abatimento = "Conceder abatimento de R$ 10,00 para pagamento até 31/12/2026";
    const std::string fid1 = "Titulo cedido fiduciariamente, não pagar diretamente a FRIGORIFICO ORBEK LTDA";
    const std::string fid2 = "FRIGORIFICO ORBEK LTDA CNPJ: 12345678000199";
    const std::string fid3 = "Rua do Frigorífico, 100 - 79000000 Centro Campo Grande MS";
    struct Caso {
        std::string banco, correspondente;
        std::vector<std::string> linhas;
    };
    const std::vector<Caso> casos{
        {"237", "", {abatimento, "Própria 1", "Própria 2"}},
        {"329", "", {"Própria 1", "Própria 2", abatimento}},
        {"237", "320", {abatimento, "Própria 1", "Própria 2", fid1, fid2, fid3}},
        {"329", "320", {"Própria 1", "Própria 2", abatimento, fid1, fid2, fid3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco + "/" + c.correspondente);
        TboTitulo t;
        tituloImpresso(t, c.banco);
        t.GeraObsevacaoPadraoVariaveis = 1;
        t.ValorAbatimento = 10.0;
        t.Cedente.ContaBancaria.BancoCorrespondente = c.correspondente;
        TBoleto l;
        t.PreencherBoleto(l);
        EXPECT_EQ(l.LinhasInstrucao, c.linhas);
        // The same lines, in that order, printed in the receipt and the compensation slip.
        std::string junto;
        for (const auto& s : c.linhas)
            junto += (junto.empty() ? "" : "\n") + s;
        const QStringList textos = l.generate()->pageTexts(0);
        EXPECT_EQ(textos.count(QString::fromStdString(junto)), 2);
    }
}

TEST(BoletoLayout, LinhasPadraoDeProtestoDescontoEJuros)
{
    TboTitulo t;
    tituloImpresso(t, "237");
    t.Instrucoes.clear();
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = dia(2027, 1, 10);
    t.ValorAbatimento = 10.0;
    t.DataAbatimento = dia(2026, 12, 20);
    t.ValorDesconto = 1234.5;
    t.ValorMoraJuros = 0.33;
    t.DataMoraJuros = dia(2027, 1, 1);
    TBoleto l;
    t.PreencherBoleto(l);
    EXPECT_EQ(l.LinhasInstrucao, (std::vector<std::string>{
                                     "Protestar em 10/01/2027",
                                     "Conceder abatimento de R$ 10,00 para pagamento até 20/12/2026",
                                     "Conceder desconto de R$ 1.234,50",
                                     "Cobrar juros de R$ 0,33 por dia de atraso para pagamento a partir de 01/01/2027",
                                 }));
    // Without the switch only the title's own lines.
    t.GeraObsevacaoPadraoVariaveis = 0;
    t.Instrucoes = {"Só esta"};
    TBoleto l2;
    t.PreencherBoleto(l2);
    EXPECT_EQ(l2.LinhasInstrucao, std::vector<std::string>{"Só esta"});
}

TEST(BoletoLayout, CarteiraRcrDoSantanderEmTodosOsBlocos)
{
    TboTitulo t;
    tituloImpresso(t, "033");
    t.Carteira = "101";
    t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aNao;
    const QStringList textos = textosPadrao(t);
    EXPECT_EQ(textos.count(QStringLiteral("RCR")), 3);
    EXPECT_FALSE(textos.contains(QStringLiteral("101")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Ficha de Registro")));
    // Another wallet of the same bank prints as it is.
    t.Carteira = "102";
    EXPECT_EQ(textosPadrao(t).count(QStringLiteral("102")), 3);
}

TEST(BoletoLayout, ItauSemRegistroEsvaziaCarteiraEValoresMantemODocumento)
{
    TboTitulo t;
    tituloImpresso(t, "341");
    t.CobrancaRegistrada = 0;
    t.DescontoAbatimento = 5.0;
    t.ValorCobrado = 1231.56;
    t.ValorOutrosCreditos = 2.0;
    t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    TBoleto l;
    t.PreencherBoleto(l);
    for (const char* caixa : {"Carteira", "Desconto", "OutrosAcrescimos", "ValorCobrado"})
        EXPECT_EQ(caixas(l, QString::fromLatin1(caixa)), std::vector<QString>(3)) << caixa;
    EXPECT_EQ(caixas(l, QStringLiteral("ValorDocumento")), std::vector<QString>(3, QStringLiteral("1.234,56")));
    const QStringList textos = l.generate()->pageTexts(0);
    EXPECT_FALSE(textos.contains(QStringLiteral("(+) Outros Acréscimos")));
    EXPECT_FALSE(textos.contains(QStringLiteral("(-) Outras Deduções")));
    EXPECT_FALSE(textos.contains(QStringLiteral("1.231,56")));
    EXPECT_TRUE(textos.contains(QStringLiteral("(+) Mora/Multa")));

    // Registered, the same boxes show the values greater than zero.
    t.CobrancaRegistrada = 1;
    const QStringList registrado = textosPadrao(t);
    EXPECT_EQ(registrado.count(QStringLiteral("1.231,56")), 3);
    EXPECT_EQ(registrado.count(QStringLiteral("5,00")), 3);
    EXPECT_EQ(registrado.count(QStringLiteral("2,00")), 3);
}

// A bank class that publishes no FormatarBoleto: the layout's default texts are printed.
struct BancoSemFormato {
    static std::string GetNomeBanco() { return "BANCO DE TESTE"; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoModulo11Peso9(t.NossoNumero); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return AjustarCampo(t.NossoNumero, 25, false, '0'); }
};

TEST(BoletoLayout, NossoNumeroComDigitoNaCaixaENoCodigoDeBaixa)
{
    TboClasseBanco c;
    c.NomeClasse = "TboBanco987";
    c.GetNomeBanco = &BancoSemFormato::GetNomeBanco;
    c.CalcularDigitoNossoNumero = &BancoSemFormato::CalcularDigitoNossoNumero;
    c.GetCampoLivreCodigoBarra = &BancoSemFormato::GetCampoLivreCodigoBarra;
    RegistrarClasseBanco(c);

    TboTitulo t;
    tituloImpresso(t, "987");
    t.NossoNumero = "123";
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    const QString nn = QString::fromStdString("123-" + DigitoModulo11Peso9("123"));
    TBoleto l;
    t.PreencherBoleto(l);
    EXPECT_EQ(caixas(l, QStringLiteral("NossoNumero")), std::vector<QString>(2, nn));
    EXPECT_EQ(caixas(l, QStringLiteral("CodigoBaixa")), std::vector<QString>(2, nn));
    const QStringList textos = l.generate()->pageTexts(0);
    EXPECT_EQ(textos.count(nn), 4);
    EXPECT_EQ(textos.count(QStringLiteral("1234/123456")), 2);  // agency/assignor code by default
    EXPECT_EQ(textos.count(QStringLiteral("109")), 2);          // the wallet as it is

    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 0;
    EXPECT_EQ(textosPadrao(t).count(QStringLiteral("123")), 4);
}

TEST(BoletoLayout, CodigoDoBancoELocalDePagamento)
{
    struct Caso {
        std::string banco, correspondente, codigo;
        QString legendaLocal;
    };
    const QString geral = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ");
    const std::vector<Caso> casos{
        {"237", "229", "237-2", QStringLiteral("Local de Pagamento")},
        {"237", "707", "237-4", QStringLiteral("Local de Pagamento")},
        {"237", "", "237-2", geral + QStringLiteral("BRADESCO S.A.)")},
        // the logo stands in the name box; the caption still names the bank
        {"748", "", "748-X", geral + QStringLiteral("SICREDI)")},
        {"094", "", "094-1", geral + QStringLiteral("Banco FINAXIS)")},
        {"329", "", "329-8", QStringLiteral("Local de Pagamento")},
        {"341", "", "341-7", QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)")},
        {"399", "", "399-9", QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco + "/" + c.correspondente);
        TboTitulo t;
        tituloImpresso(t, c.banco);
        t.Cedente.ContaBancaria.BancoCorrespondente = c.correspondente;
        const QStringList textos = textosPadrao(t);
        EXPECT_EQ(textos.count(QString::fromStdString(c.codigo)), 2);
        EXPECT_EQ(textos.count(c.legendaLocal), 2);
    }
}

TEST(BoletoLayout, BlocosOpcionaisPelasChaves)
{
    TboTitulo t;
    tituloImpresso(t, "237");
    QStringList textos = textosPadrao(t);
    EXPECT_FALSE(textos.contains(QStringLiteral("Comprovante de Entrega")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Ficha de Registro")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Recibo do Pagador")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Autenticação mecânica - Ficha de Compensação")));

    t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    textos = textosPadrao(t);
    EXPECT_TRUE(textos.contains(QStringLiteral("Comprovante de Entrega")));
    EXPECT_TRUE(textos.contains(QStringLiteral("(  ) Endereço insuficiente")));
    EXPECT_TRUE(textos.contains(QStringLiteral("JOÃO DA SILVA")));
}

TEST(BoletoLayout, PagadorAvalistaEBeneficiario)
{
    struct Caso {
        TTipoInscricao tipo;
        std::string numero;
        QString impresso;
    };
    const std::vector<Caso> casos{
        {TTipoInscricao::tiPessoaFisica, "12345678909", QStringLiteral("CPF: 123.456.789-09")},
        {TTipoInscricao::tiPessoaJuridica, "12345678000199", QStringLiteral("CNPJ: 12.345.678/0001-99")},
        {TTipoInscricao::tiOutro, "ABC-1", QStringLiteral("ABC-1")},
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        tituloImpresso(t, "237");
        t.Sacado.TipoInscricao = c.tipo;
        t.Sacado.NumeroCPFCGC = c.numero;
        EXPECT_EQ(textosPadrao(t).count(c.impresso), 2) << c.numero;
    }
    TboTitulo t;
    tituloImpresso(t, "237");
    QStringList textos = textosPadrao(t);
    EXPECT_FALSE(textos.contains(QStringLiteral("Sacador / Avalista ")));
    EXPECT_EQ(textos.count(QStringLiteral("79010-000    CENTRO    CAMPO GRANDE    MS")), 2);
    t.SacadoAvalista.Nome = "Avalista Ltda";
    t.SacadoAvalista.NumeroCPFCGC = "11222333000144";
    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    textos = textosPadrao(t);
    EXPECT_EQ(textos.count(QStringLiteral("Sacador / Avalista ")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("AVALISTA LTDA")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("CNPJ: 11.222.333/0001-44")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("FRIGORÍFICO ORBEK LTDA / BANCO DAYCOVAL S.A")), 2);
}

TEST(BoletoLayout, NossoNumeroEmBrancoOuZeroRecusado)
{
    for (const std::string nn : {"", "0", "0000"}) {
        TboTitulo t;
        tituloImpresso(t, "237");
        t.NossoNumero = nn;
        TBoleto l;
        EXPECT_EQ(mensagemDe([&] { t.PreencherBoleto(l); }), "Nosso Número em branco ou Inválido (" + nn + ")!");
    }
    TboTitulo t;
    tituloImpresso(t, "237");
    t.NossoNumero = "12A";
    TBoleto l;
    EXPECT_THROW(t.PreencherBoleto(l), ErroConversao);
}

TEST(BoletoLayout, VariantesDosBancos104021E399SemRegistro)
{
    TboTitulo t;
    tituloImpresso(t, "104");
    t.Cedente.ContaBancaria.BoletoResponsabilidade = "S";
    QStringList textos = textosDe<TBoleto104>(t, &TboTitulo::PreencherBoleto104);
    for (const QString& contato : ContatosCaixa())
        EXPECT_TRUE(textos.contains(contato)) << contato.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Recibo do Pagador")));
    EXPECT_EQ(textos.count(QString::fromStdString(t.CodigoBarra().LinhaDigitavel())), 2);
    EXPECT_EQ(textos.count(QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("Local de Pagamento")), 2);
    EXPECT_FALSE(textos.contains(QStringLiteral("CIP")));

    TboTitulo b021;
    tituloImpresso(b021, "021");
    textos = textosDe<TBoleto021>(b021, &TboTitulo::PreencherBoleto021);
    EXPECT_FALSE(b021.ChaveASBACE.empty());
    EXPECT_EQ(textos.count(QString::fromStdString("CHAVE ASBACE: " + b021.ChaveASBACE)), 2);
    EXPECT_EQ(textos.count(QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)")), 2);

    TboTitulo hsbc;
    tituloImpresso(hsbc, "399");
    hsbc.CobrancaRegistrada = 0;
    hsbc.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    TBoletoSemRegistro l;
    hsbc.PreencherBoletoSemRegistro(l);
    textos = l.generate()->pageTexts(0);
    EXPECT_TRUE(textos.contains(QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA")));
    EXPECT_EQ(textos.count(QStringLiteral("001")), 2);  // the instalment
    EXPECT_EQ(caixas(l, QStringLiteral("CodigoBaixa")), std::vector<QString>(2));
    EXPECT_EQ(caixas(l, QStringLiteral("AgenciaCodigo")), std::vector<QString>(2, QStringLiteral("123456")));
    EXPECT_TRUE(l.title.startsWith(QStringLiteral("Cobrança - 456 - ")));
}

const char* const kBancosImpressos[] = {"001", "004", "033", "094", "212", "224", "237", "246", "275", "329",
                                        "341", "347", "356", "399", "409", "422", "453", "457", "479", "604",
                                        "643", "653", "707", "745", "748", "756"};

TEST(BoletoLayout, NomeDoBancoSoOndeNaoHaLogoInteiroNaCaixaENaLegenda)
{
    static QImage medida = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(28346);
        i.setDotsPerMeterY(28346);
        return i;
    }();
    const QString geral = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ");
    for (const char* banco : kBancosImpressos) {
        SCOPED_TRACE(banco);
        TboTitulo t;
        tituloImpresso(t, banco);
        t.NossoNumero = "1234567";
        t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
        TBoleto l;
        t.PreencherBoleto(l);
        const QString nome = QString::fromStdString(t.Cedente.ContaBancaria.Banco.Nome());
        for (TBlocoBoleto b : {TBlocoBoleto::Recibo, TBlocoBoleto::Registro, TBlocoBoleto::Ficha}) {
            const report::Label* caixa = l.Valor(b, QStringLiteral("NomeBanco"));
            if (l.Logo(b)->visible) {
                EXPECT_EQ(caixa->caption, QString()) << "name drawn over the logo";
            } else {
                EXPECT_EQ(caixa->caption, nome);
                const double pontos = QFontMetricsF(caixa->font, &medida).horizontalAdvance(caixa->caption) / 10.0;
                EXPECT_LE(pontos, caixa->width / 25.4 * 72.0) << "name cut at its box";
            }
            const QString legenda = l.Legenda(b, QStringLiteral("LocalPagamento"))->caption;
            if (legenda.startsWith(geral)) {
                EXPECT_EQ(legenda, geral + nome + QStringLiteral(")"));
            }
        }
    }
}

TEST(BoletoLayout, CaracteresDeControleViramEspacos)
{
    TboTitulo t;
    tituloImpresso(t, "237");
    t.Sacado.Nome = "José\tda\nSilva\r\x1b";
    t.Cedente.Nome = "Frigorífico\tOrbek";
    t.Instrucoes = {"Linha\tcom\x1btab"};
    TBoleto l;
    t.PreencherBoleto(l);
    EXPECT_EQ(caixas(l, QStringLiteral("Sacado")), std::vector<QString>(2, QStringLiteral("JOSÉ DA SILVA  ")));
    EXPECT_EQ(caixas(l, QStringLiteral("Cedente")), std::vector<QString>(2, QStringLiteral("FRIGORÍFICO ORBEK")));
    EXPECT_TRUE(l.Instrucoes(TBlocoBoleto::Ficha)->lines.contains(QStringLiteral("Linha com tab")));
}

TEST(BoletoLayout, NossoNumeroMaiorQueOCampoDoBancoRecusado)
{
    const struct {
        const char* banco;
        const char* cabe;
        const char* naoCabe;
        int campo;
    } casos[] = {
        {"341", "12345678", "123456789012345", 8}, {"756", "1234567", "12345678", 7},
        {"237", "12345678901", "123456789012", 11}, {"104", "12345678901234567", "123456789012345678", 17},
        {"001", "00000000012345678", "1234567890123456789", 17},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        TboTitulo t;
        tituloImpresso(t, c.banco);
        t.Cedente.CodigoConvenio = "1234567";
        t.NossoNumero = c.cabe;
        EXPECT_EQ(mensagemDe([&] { textosPadrao(t); }), "");
        t.NossoNumero = c.naoCabe;
        const std::string esperado = "O nosso número " + std::string(c.naoCabe) + " tem " +
                                     std::to_string(std::strlen(c.naoCabe)) + " dígitos, mais que os " +
                                     std::to_string(c.campo) + " do campo do banco " + c.banco +
                                     ": o boleto não pode ser gerado";
        EXPECT_EQ(mensagemDe([&] { textosPadrao(t); }), esperado);
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), esperado);
    }
}

// ---- Output ----

class BoletoSaida : public ::testing::Test {
protected:
    void SetUp() override
    {
        report::setPrintTarget([this](const report::Document& d, const QString& nome, int copias) {
            impressoes.push_back({nome, d.pageCount() * copias, d.pageTexts(0)});
        });
    }
    void TearDown() override
    {
        report::setPrintTarget({});
        for (const auto& f : arquivos)
            std::filesystem::remove(f);
    }
    std::string gera(TboTitulo& t, const std::string& operacao, const std::string& origem = "X")
    {
        std::vector<std::string> linhas{"antiga"};
        const std::string f = t.GerarPDF(operacao, origem, linhas);
        arquivos.push_back(f);
        ultimasLinhas = linhas;
        return f;
    }
    static std::string pasta()
    {
        return SubpastaTemporariaPrivada("boletos");
    }
    struct Impressao {
        QString impressora;
        int paginas;
        QStringList textos;
    };
    std::vector<Impressao> impressoes;
    std::vector<std::string> arquivos;
    std::vector<std::string> ultimasLinhas;
};

TEST_F(BoletoSaida, GerarPdfNomeDoRelogioPastaPrivadaESubstituicao)
{
    const QDateTime instante(QDate(2026, 12, 16), QTime(3, 12, 45));
    ui::ClockShift relogio(QDateTime::currentDateTime().msecsTo(instante), 0);
    TboTitulo t;
    tituloImpresso(t, "237");
    t.NossoNumero = "123";
    const std::string f = gera(t, "X", "A");
    // The clock may tick a second between the shift and the name.
    EXPECT_TRUE(f == pasta() + "/Tit12345616122026031245.pdf" || f == pasta() + "/Tit12345616122026031246.pdf") << f;
    EXPECT_TRUE(impressoes.empty());
    EXPECT_EQ(ultimasLinhas, (std::vector<std::string>{"Própria 1", "Própria 2"}));
    struct stat st {};
    ASSERT_EQ(::stat(pasta().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const PdfInfo info = pdfInfo(QString::fromStdString(f));
    EXPECT_EQ(info.pages, 1);
    EXPECT_TRUE(info.pageSize.contains(QStringLiteral("A4"))) << info.pageSize.toStdString();
    const QString texto = pdfPageText(QString::fromStdString(f), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Recibo do Pagador")));
    EXPECT_TRUE(texto.contains(QString::fromStdString(t.CodigoBarra().LinhaDigitavel())));

    // A document with "/" keeps the pattern with "_"; a second call of the same second replaces
    // the whole file and leaves no partial file behind.
    t.NumeroDocumento = "1234/2";
    const std::string g = gera(t, "");
    EXPECT_NE(g.find("/Tit1231234_2161220260312"), std::string::npos) << g;
    t.Instrucoes = {"Segunda"};
    const std::string h = gera(t, "");
    if (g == h) {
        EXPECT_TRUE(pdfPageText(QString::fromStdString(h), 1).contains(QStringLiteral("Segunda")));
    }
    for (const auto& e : std::filesystem::directory_iterator(pasta()))
        EXPECT_EQ(e.path().string().find(".parcial"), std::string::npos) << e.path();
}

TEST_F(BoletoSaida, NomeDeArquivoLongoDemaisDizOQueOAlonga)
{
    TboTitulo t;
    tituloImpresso(t, "237");
    t.NossoNumero = "123";
    t.NumeroDocumento = std::string(300, '7');
    std::vector<std::string> linhas;
    const std::string m = mensagemDe([&] { t.GerarPDF("", "X", linhas); });
    EXPECT_EQ(m.rfind("O nome do arquivo do boleto teria 324 caracteres, mais que os 240 que a pasta aceita", 0), 0u) << m;
    EXPECT_NE(m.find("número do documento"), std::string::npos) << m;
    t.NumeroDocumento = std::string(200, '7');  // still fits
    EXPECT_EQ(mensagemDe([&] { gera(t, ""); }), "");
}

// The digits zbarimg reads from page Pagina of the file rendered at 300 dpi in grey (pdftoppm
// writes Base.png); empty when nothing is read.
std::string codigoLidoA300Dpi(const QString& Pdf, int Pagina, const QString& Base)
{
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                              QStringLiteral("-singlefile"), QStringLiteral("-png"), QStringLiteral("-f"),
                                              QString::number(Pagina), QStringLiteral("-l"), QString::number(Pagina), Pdf,
                                              Base});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm: " << render.readAllStandardError().toStdString();
        return {};
    }
    QProcess leitor;
    leitor.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                             QStringLiteral("-Si25.enable"), Base + QStringLiteral(".png")});
    if (!leitor.waitForFinished(60000))
        return {};
    return QString::fromLatin1(leitor.readAllStandardOutput()).trimmed().toStdString();
}

// The barcode of each kind of layout read from its page rendered at 300 dpi, as a bank reads it.
TEST_F(BoletoSaida, CodigoDeBarrasLidoDaPaginaA300Dpi)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_FAIL() << "zbarimg and pdftoppm are test tools (scripts/install-deps.sh)";
    const struct {
        const char* banco;
        int registrada;
    } casos[] = {{"341", 1}, {"104", 1}, {"021", 1}, {"399", 0}};
    QTemporaryDir pastaImagens;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        TboTitulo t;
        tituloImpresso(t, c.banco);
        t.NossoNumero = "1234567";
        t.CobrancaRegistrada = c.registrada;
        const std::string pdf = gera(t, "");
        EXPECT_EQ(codigoLidoA300Dpi(QString::fromStdString(pdf), 1, pastaImagens.filePath(QString::fromLatin1(c.banco))),
                  t.CodigoBarra().Codigo);
    }
}

// Titles of one layout in one file draw one stored fixed part (one form per layout), and each
// page still carries its own title: its barcode, read at 300 dpi, is its title's, and its payer.
TEST(EscritorPdf, AParteFixaUmaVezPorLayoutECadaPaginaComSeuCodigo)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_FAIL() << "zbarimg and pdftoppm are test tools (scripts/install-deps.sh)";
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lote.pdf"));
    std::vector<std::string> codigos;
    {
        TboEscritorPdf escritor(arquivo, QStringLiteral("Boletos"));
        int n = 0;
        for (const char* banco : {"341", "341", "104", "341", "104"}) {
            TboTitulo t;
            tituloImpresso(t, banco);
            t.NossoNumero = std::to_string(7000001 + 7919 * ++n);
            t.ValorDocumento = 100.0 + n;
            t.Sacado.Nome = "Pagador " + std::to_string(n);
            codigos.push_back(t.CodigoBarra().Codigo);
            escritor.Adicionar(*LayoutPreenchido(t)->generate());
        }
        escritor.Terminar();
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("/Subtype /Form"), 2);
    const QStringList paginas = pdfPages(arquivo);
    ASSERT_EQ(paginas.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("PAGADOR %1").arg(i + 1))) << paginas[i].toStdString();
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Nosso Número")));
        EXPECT_EQ(codigoLidoA300Dpi(arquivo, i + 1, pasta.filePath(QStringLiteral("p%1").arg(i + 1))),
                  codigos[static_cast<std::size_t>(i)]);
    }
    QProcess verificacao;
    verificacao.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), arquivo});
    ASSERT_TRUE(verificacao.waitForFinished(60000));
    EXPECT_EQ(verificacao.exitCode(), 0) << verificacao.readAllStandardOutput().toStdString();
}

// Pages of several titles in one file: each page readable with its accents, the logo stored once.
TEST(EscritorPdf, PaginasDeVariosTitulosNumArquivo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("varios.pdf"));
    TboEscritorPdf escritor(arquivo, QStringLiteral("Boletos"));
    std::vector<std::string> linhas;
    for (const char* banco : {"341", "104", "399"}) {
        TboTitulo t;
        tituloImpresso(t, banco);
        t.Sacado.Nome = std::string("Conceição Ávila ") + banco;
        escritor.Adicionar(*LayoutPreenchido(t)->generate());
    }
    EXPECT_EQ(escritor.Paginas(), 3);
    escritor.Terminar();
    const QStringList paginas = pdfPages(arquivo);
    ASSERT_EQ(paginas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("CONCEIÇÃO ÁVILA ") + QString::fromLatin1(i == 0 ? "341" : i == 1 ? "104" : "399")))
            << paginas[i].toStdString();
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Nosso Número")));
    }
    EXPECT_TRUE(pdfInfo(arquivo).pageSize.contains(QStringLiteral("A4")));
    // The structure (objects, cross-reference table, streams) passes a strict reader.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        << "qpdf is a test tool (scripts/install-deps.sh)";
    QProcess verificacao;
    verificacao.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), arquivo});
    ASSERT_TRUE(verificacao.waitForFinished(60000));
    EXPECT_EQ(verificacao.exitCode(), 0) << verificacao.readAllStandardOutput().toStdString()
                                         << verificacao.readAllStandardError().toStdString();

    // Nothing written: refused, and no file is left.
    const QString vazio = pasta.filePath(QStringLiteral("vazio.pdf"));
    {
        TboEscritorPdf semPaginas(vazio, QStringLiteral("Nada"));
        EXPECT_THROW(semPaginas.Terminar(), std::runtime_error);
    }
    EXPECT_FALSE(QFile::exists(vazio));
}

TEST_F(BoletoSaida, NossoNumeroZeroNaoDeixaArquivo)
{
    TboTitulo t;
    tituloImpresso(t, "237");
    t.NossoNumero = "0";
    std::vector<std::string> linhas{"antiga"};
    std::string f = "nada";
    EXPECT_EQ(mensagemDe([&] { f = t.GerarPDF("I", "X", linhas); }), "Nosso Número em branco ou Inválido (0)!");
    EXPECT_EQ(f, "nada");
    EXPECT_EQ(linhas, std::vector<std::string>{"antiga"});
    EXPECT_TRUE(impressoes.empty());
    for (const auto& e : std::filesystem::directory_iterator(pasta()))
        EXPECT_EQ(e.path().filename().string().rfind("Tit0", 0), std::string::npos) << e.path();
}

// Another user's trap at the shared folder's old fixed name (a link to a folder it reads) neither
// blocks the file nor receives it: the file goes to the private folder, owner-only.
TEST_F(BoletoSaida, UmaPastaPlantadaNoNomeFixoNaoBloqueiaNemRecebeOArquivo)
{
    const std::string antigo = QDir::tempPath().toStdString() + "/orbek-boletos-" + std::to_string(::geteuid());
    QTemporaryDir alvo;
    std::error_code ignorado;
    std::filesystem::remove_all(antigo, ignorado);
    std::filesystem::create_directory_symlink(alvo.path().toStdString(), antigo);
    TboTitulo t;
    tituloImpresso(t, "237");
    t.NossoNumero = "321";
    const std::string f = gera(t, "");
    std::filesystem::remove(antigo, ignorado);
    EXPECT_EQ(f.rfind(PastaTemporariaPrivada() + "/", 0), 0u) << f;
    struct stat st {};
    ASSERT_EQ(::lstat(f.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::lstat(pasta().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(alvo.path().toStdString()));
}

TEST_F(BoletoSaida, OperacaoImprimeNaImpressoraPadraoComOLayoutDoBanco)
{
    TboTitulo t;
    tituloImpresso(t, "104");
    const std::string f = gera(t, "I", "B");
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_TRUE(impressoes[0].impressora.isEmpty());  // the default printer, whatever is named "PDF"
    EXPECT_EQ(impressoes[0].paginas, 1);
    EXPECT_TRUE(impressoes[0].textos.contains(ContatosCaixa()[2]));
    EXPECT_TRUE(pdfPageText(QString::fromStdString(f), 1).contains(QStringLiteral("Ouvidoria")));

    impressoes.clear();
    t.Imprimir();
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_TRUE(impressoes[0].textos.contains(ContatosCaixa()[0]));

    // A failed print leaves no file: the caller gets no name to remove.
    report::setPrintTarget([](const report::Document&, const QString&, int) {
        throw report::ReportError(QStringLiteral("Nenhuma impressora padrão está configurada."));
    });
    const auto antes = std::distance(std::filesystem::directory_iterator(pasta()), {});
    std::vector<std::string> linhas;
    t.NumeroDocumento = "falha";
    EXPECT_THROW(t.GerarPDF("I", "X", linhas), report::ReportError);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta()), {}), antes);
}

TEST_F(BoletoSaida, OperacaoVisualizaNoPreview)
{
    TboTitulo t;
    tituloImpresso(t, "237");
    int vistas = 0;
    QStringList textos;
    std::function<void(int)> fecha = [&](int tentativas) {
        QTimer::singleShot(5, qApp, [&, tentativas] {
            TF_Preview* v = F_Preview;
            if (v && v->isVisible()) {
                ++vistas;
                textos = v->ppViewer1->document()->pageTexts(0);
                v->Close();
            } else if (tentativas > 0) {
                fecha(tentativas - 1);
            }
        });
    };
    fecha(2000);
    gera(t, "V");
    fecha(2000);
    t.Visualizar();
    EXPECT_EQ(vistas, 2);
    EXPECT_TRUE(textos.contains(QStringLiteral("Recibo do Pagador")));
    EXPECT_TRUE(impressoes.empty());
}

TEST_F(BoletoSaida, ImagensSempreDoLayoutPadrao)
{
    TboTitulo t;
    tituloImpresso(t, "104");
    const QImage img = t.ImagemBoleto();
    EXPECT_EQ(img.format(), QImage::Format_Mono);
    const auto pagina = [&](TBoletoLayout& l) {
        return l.generate()->renderPage(0, 96).convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    };
    TBoleto padrao;
    t.PreencherBoleto(padrao);
    TBoleto104 caixa;
    t.PreencherBoleto104(caixa);
    EXPECT_EQ(img, pagina(padrao));
    EXPECT_NE(img, pagina(caixa));

    const QImage ficha = t.ImagemFichaCompensacao();
    EXPECT_EQ(ficha.width(), img.width());
    EXPECT_EQ(ficha.height(), img.height() - 719);
    EXPECT_EQ(ficha.format(), QImage::Format_Mono);
    // The slip holds the barcode: black pixels in its lower part.
    int pretos = 0;
    for (int y = ficha.height() / 2; y < ficha.height(); ++y)
        for (int x = 0; x < ficha.width(); ++x)
            pretos += qGray(ficha.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(pretos, 1000);
}

} // namespace
} // namespace orbek::test
