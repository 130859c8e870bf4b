// Boleto model: bank code and dispatch, registration of the bank classes, copies and the list.
#include "boleto/bo_modelo.h"
#include "tests/boleto/bo_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orbek {
namespace {

using test::mensagemDe;
using test::preencherTitulo;

// A rules class that names itself and does nothing else: the model must answer with the
// "operation not available" messages.
std::string nomeSoNome() { return "Banco Só Nome"; }

// Enters bank 991 with a name and no other operation, and bank 992 with nothing but its class
// name. The registry is shared by the tests of the program and keeps these entries afterwards, so
// both codes must stay apart from the real banks. Calling this again is harmless, because an
// identical class may be registered twice.
void registrarClassesIncompletas()
{
    TboClasseBanco so;
    so.NomeClasse = "TboBanco991";
    so.GetNomeBanco = &nomeSoNome;
    RegistrarClasseBanco(so);
    TboClasseBanco vazia;
    vazia.NomeClasse = "TboBanco992";
    RegistrarClasseBanco(vazia);
}

TEST(TboBanco, CodeIsFittedToThreeDigits)
{
    const struct {
        const char* valor;
        const char* codigo;
    } casos[] = {{"1", "001"}, {"", ""}, {"0", ""}, {"000", ""}, {"0341", "341"}, {"341", "341"}, {" 41 ", "041"}};
    // Blanks and leading zeros go first, then the rest is padded on the left: " 41 " becomes "41"
    // and then "041", and "0341" loses its zero and fits. A code of zeros alone has nothing left
    // and counts as no bank, so it stays empty and is not padded to "000".
    for (const auto& c : casos) {
        TboBanco b;
        b.SetCodigo(c.valor);
        EXPECT_EQ(b.Codigo(), c.codigo) << '"' << c.valor << '"';
    }
}

TEST(TboBanco, CodeOfMoreThanThreeDigitsIsRefusedNotCut)
{
    const struct {
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"3410", "O código do banco \"3410\" tem mais de 3 dígitos"},
        {"12345", "O código do banco \"12345\" tem mais de 3 dígitos"},
        {" 1041 ", "O código do banco \"1041\" tem mais de 3 dígitos"},
    };
    for (const auto& c : casos) {
        // The bank starts with a valid code, so that a refusal which had already cleared or partly
        // changed it would show.
        TboBanco b;
        b.SetCodigo("237");
        // The message quotes the code after trimming: " 1041 " is reported as "1041".
        EXPECT_EQ(test::mensagemDe([&] { b.SetCodigo(c.valor); }), c.mensagem) << c.valor;
        EXPECT_EQ(b.Codigo(), "237") << "a refused code leaves the bank as it was";
    }
}

TEST(TboBanco, CheckDigitOfTheCode)
{
    const struct {
        const char* codigo;
        const char* digito;
    } casos[] = {{"001", "9"}, {"341", "7"}, {"104", "0"}, {"237", "2"}, {"", ""},
                 // published digits of their own, printed on the page and the collection report alike
                 {"094", "1"}, {"748", "X"}};
    // The first four digits agree with modulus 11 using weights 2, 3 and 4 from the right: for 341
    // the sum is 1*2 + 4*3 + 3*4 = 26, the remainder 4, and 11 - 4 = 7. For 104 the sum is 12, the
    // remainder 1, and the resulting 10 is written as 0. The same sum would give 9 for 094 and 0
    // for 748, so those two cannot come from the general rule. A bank without code has no digit.
    for (const auto& c : casos) {
        TboBanco b;
        b.SetCodigo(c.codigo);
        EXPECT_EQ(b.Digito(), c.digito) << c.codigo;
    }
}

TEST(TboBanco, NameOfEveryRegisteredBank)
{
    const struct {
        const char* codigo;
        const char* nome;
    } casos[] = {
        {"001", "Banco do Brasil SA"}, {"004", "BANCO DO NORDESTE"}, {"021", "BANESTES"},
        {"033", "Santander"}, {"094", "Banco FINAXIS"}, {"104", "Caixa Econ. Federal"},
        {"212", " Banco Original S/A"}, {"224", "BANCO FIBRA"}, {"237", "BRADESCO S.A."},
        {"246", "ABC do Brasil"}, {"275", "Banco Real S.A."}, {"329", "QI SCD"},
        {"341", "Banco Itaú S.A."}, {"347", "SUDAMERIS"}, {"356", "Banco Real ABN AMRO"},
        {"399", "HSBC"}, {"409", "UNIBANCO"}, {"422", "Banco Safra"}, {"453", "BANCO RURAL"},
        {"457", "UY3"}, {"479", "Bank Boston"}, {"604", "BANCO INDUSTRIAL DO BRASIL"},
        {"643", "Banco Pine S/A"}, {"653", "Banco Indusval S. A. - Voiter"}, {"707", "DAYCOVAL"},
        {"745", "CITIBANK"}, {"748", "SICREDI"}, {"756", "SICOOB"},
        {"1", "Banco do Brasil SA"},
    };
    // Names are compared to the letter, including the leading blank of bank 212 and the mixed
    // capitals. The last case, "1", shows that the class is looked up by the padded code and not
    // by the text that was typed.
    for (const auto& c : casos) {
        TboBanco b;
        b.SetCodigo(c.codigo);
        EXPECT_EQ(b.Nome(), c.nome) << c.codigo;
    }
}

TEST(Registro, EveryBankClassIsRegisteredInTheLibraryOrder)
{
    const std::vector<std::string> esperado = {
        "TboBanco707", "TboBanco237", "TboBanco001", "TboBanco004", "TboBanco275", "TboBanco356", "TboBanco033",
        "TboBanco341", "TboBanco453", "TboBanco422", "TboBanco399", "TboBanco479", "TboBanco409", "TboBanco347",
        "TboBanco653", "TboBanco745", "TboBanco748", "TboBanco756", "TboBanco104", "TboBanco246", "TboBanco212",
        "TboBanco643", "TboBanco224", "TboBanco021", "TboBanco604", "TboBanco329", "TboBanco457", "TboBanco094"};
    const auto registradas = ClassesBancoRegistradas();
    // Must be fatal, because the range built next would run past the end of a shorter list. More
    // classes than expected are accepted, as another test of the same program may already have
    // added its own.
    ASSERT_GE(registradas.size(), esperado.size());
    // 28 is the number of names in the expected list, so both have to change when a bank is added.
    // The order counts as well as the presence.
    EXPECT_EQ(std::vector<std::string>(registradas.begin(), registradas.begin() + 28), esperado);

    const TboClasseBanco* c = ProcurarClasseBanco("TboBanco341");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->NomeClasse, "TboBanco341");
    EXPECT_EQ(c->GetNomeBanco(), "Banco Itaú S.A.");
    EXPECT_EQ(ProcurarClasseBanco("TboBanco999"), nullptr);
    // The lookup takes a complete class name and does not pad the bank number inside it, unlike
    // SetCodigo.
    EXPECT_EQ(ProcurarClasseBanco("TboBanco41"), nullptr);
    EXPECT_EQ(ProcurarClasseBanco("tbobanco341"), nullptr);  // exact name only

    // Entering the same class again changes nothing; another class under a taken name is refused.
    EXPECT_NO_THROW(RegistrarClasseBanco(*c));
    // The copy keeps the name and differs in a single function, which is enough to make it another
    // class. Silently replacing the entry would change the rules of a bank for the whole program.
    TboClasseBanco outra = *c;
    outra.GetNomeBanco = &nomeSoNome;
    EXPECT_THROW(RegistrarClasseBanco(outra), std::logic_error);
}

TEST(Dispatch, MissingClassNamesThePaddedCode)
{
    // Without a class for the bank, the wording depends on what was asked: title calculations
    // speak of the boletos, the name of the bank, and the file operations of remittance and return
    // processing. Each message shows three digits.
    TboTitulo t;
    preencherTitulo(t, "999");
    EXPECT_EQ(mensagemDe([&] { t.DigitoNossoNumero(); }), "Os boletos para o banco 999 não estão disponíveis");
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), "Os boletos para o banco 999 não estão disponíveis");
    EXPECT_EQ(mensagemDe([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), "O banco 999 não está disponível");

    // A title without bank is looked up as bank 000.
    t.Cedente.ContaBancaria.Banco.SetCodigo("");
    EXPECT_EQ(mensagemDe([&] { t.CalcularDigitoNossoNumero(); }), "Os boletos para o banco 000 não estão disponíveis");
    EXPECT_EQ(mensagemDe([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), "O banco 000 não está disponível");

    // The file operations take the bank code as an argument, so an empty collection is enough to
    // reach the lookup.
    TboCobranca cobranca;
    TboLinhas linhas;
    EXPECT_EQ(mensagemDe([&] { BancoGerarRemessa("999", cobranca, linhas); }),
              "Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
    EXPECT_EQ(mensagemDe([&] { BancoLerRetorno("999", cobranca, linhas); }),
              "Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
}

TEST(Dispatch, MissingOperationHasItsOwnMessage)
{
    // Registered here and not left to another test, so that this one also passes when it is run
    // alone.
    registrarClassesIncompletas();
    TboTitulo t;
    preencherTitulo(t, "991");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Nome(), "Banco Só Nome");
    EXPECT_EQ(mensagemDe([&] { t.DigitoNossoNumero(); }),
              "O cálculo do dígito do nosso número para o banco 991 não está disponível");
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }),
              "A geração de código de barras para títulos do banco 991 não está disponível");
    TboCobranca cobranca;
    TboLinhas linhas;
    EXPECT_EQ(mensagemDe([&] { BancoGerarRemessa("991", cobranca, linhas); }),
              "A geração de arquivo remessa para o banco 991 não está disponível");
    EXPECT_EQ(mensagemDe([&] { BancoLerRetorno("991", cobranca, linhas); }),
              "O processamento de arquivo retorno do banco 991 não está disponível");

    // The class of 992 is found but has no name function, hence a message about the name, where an
    // unregistered bank would be reported as unavailable itself.
    TboBanco b;
    b.SetCodigo("992");
    EXPECT_EQ(mensagemDe([&] { b.Nome(); }), "O nome do banco 992 não está disponível");

    // The layouts keep their own texts when the bank has no class or no text rules.
    for (const char* banco : {"991", "999"}) {
        // Formatting is the exception to the errors above: a missing class (999) and a class
        // without text rules (991) both leave the five strings as they came in and throw nothing.
        // One distinct letter in each, joined to "anceu", reveals any string that was changed or
        // swapped.
        t.Cedente.ContaBancaria.Banco.SetCodigo(banco);
        std::string ag = "a", nn = "n", cart = "c", esp = "e", uso = "u";
        t.FormatarBoleto(ag, nn, cart, esp, uso);
        EXPECT_EQ(ag + nn + cart + esp + uso, "anceu") << banco;
    }
}

TEST(Dispatch, EveryReadAsksTheBankAgain)
{
    // Nothing may be remembered between reads. A new number must give a new digit, and a change to
    // an unregistered bank must fail at once, even though two digits were already computed for
    // this title.
    TboTitulo t;
    preencherTitulo(t, "341");
    t.NossoNumero = "12345678";
    const std::string d1 = t.DigitoNossoNumero();
    t.NossoNumero = "12345679";
    EXPECT_NE(t.DigitoNossoNumero(), d1);
    t.Cedente.ContaBancaria.Banco.SetCodigo("999");
    EXPECT_THROW(t.DigitoNossoNumero(), std::runtime_error);
}

TEST(Dispatch, Bank229IsServedByBank237Rules)
{
    // The two titles differ in the bank code only; the portfolio is set to the same value so that
    // equal barcodes can be expected.
    TboTitulo t229, t237;
    preencherTitulo(t229, "229");
    preencherTitulo(t237, "237");
    t229.Carteira = t237.Carteira = "09";
    EXPECT_EQ(t229.CodigoBarra().Codigo, t237.CodigoBarra().Codigo);
    EXPECT_EQ(t229.CodigoBarra().Codigo.substr(0, 3), "237");
    EXPECT_EQ(t229.DigitoNossoNumero(), t237.DigitoNossoNumero());
    EXPECT_EQ(t229.Cedente.ContaBancaria.Banco.Nome(), "BRADESCO S.A.");
    // The substitution happens when the rules are looked up. The stored code remains 229, although
    // the barcode starts with 237.
    EXPECT_EQ(t229.Cedente.ContaBancaria.Banco.Codigo(), "229");
    TboCobranca cobranca;
    TboLinhas linhas;
    // False, not an exception: the class and its operation were found, unlike the missing cases
    // above.
    EXPECT_FALSE(BancoGerarRemessa("229", cobranca, linhas));  // bank 237 writes no file
}

TEST(TboTitulo, Defaults)
{
    TboTitulo t;
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t.AceiteDocumento, TAceiteDocumento::adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, TImprimeComprovanteEntrega::aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, TImprimeFichaRegistro::tNao);
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edRecibo);
    EXPECT_EQ(t.EmissaoBoleto, TEmissaoBoleto::ebClienteEmite);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
    // An invalid date stands for "not filled in", so a new title carries no due date by accident.
    EXPECT_FALSE(t.DataVencimento.isValid());
    EXPECT_EQ(t.ValorDocumento, Currency());
    // These two pin the numeric values of the enumerations, which would otherwise move unnoticed
    // if an enumerator were inserted before them.
    EXPECT_EQ(static_cast<int>(TTipoOcorrencia::toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(static_cast<int>(TEspecieDocumento::edWarrant), 30);

    TboCobranca c;
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
    EXPECT_EQ(c.NumeroArquivo, 0);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST(TboEndereco, StateAndPostalCodeKeepTheirWidth)
{
    // Longer texts are cut silently here, whereas a bank code that is too long is refused.
    TboEndereco e;
    e.Estado = "SPX";
    e.CEP = "123456789";
    EXPECT_EQ(e.Estado.str(), "SP");
    EXPECT_EQ(e.CEP.str(), "12345678");
    // The width counts characters and not bytes: "Sã" takes three bytes in UTF-8 and must still
    // fit whole into two places.
    e.Estado = "Sã";
    EXPECT_EQ(e.Estado.str(), "Sã");
}

TEST(Assign, CopiesValuesAndLeavesOwnedPartsApart)
{
    TboTitulo a;
    preencherTitulo(a, "341");
    a.Sacado.Nome = "Cliente";
    a.Sacado.Endereco.Cidade = "Goiânia";
    a.SacadoAvalista.Nome = "Avalista";
    a.Instrucoes = {"linha 1", "linha 2"};
    a.Cedente.IdentificacaoEmpresa = "ID";
    a.Cedente.ContaBancaria.CIP = "130";
    a.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    a.ChaveASBACE = "chave de a";

    TboTitulo b;
    // Set before the copy, so that the test can tell a field left alone from one that was cleared
    // or overwritten.
    b.ChaveASBACE = "chave de b";
    b.Assign(a);
    EXPECT_EQ(b.NossoNumero, a.NossoNumero);
    EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(b.Sacado.Endereco.Cidade, "Goiânia");
    EXPECT_EQ(b.SacadoAvalista.Nome, "Avalista");
    EXPECT_EQ(b.Instrucoes, a.Instrucoes);
    EXPECT_EQ(b.DataVencimento, a.DataVencimento);
    EXPECT_EQ(b.ValorDocumento, a.ValorDocumento);
    EXPECT_EQ(b.ChaveASBACE, "chave de b");
    // Not part of the copy of an assignor and an account.
    EXPECT_EQ(b.Cedente.IdentificacaoEmpresa, "");
    // The source holds "130" and 1 here, so the empty text and the zero are the defaults of the
    // new title. Whoever needs these fields in a copy has to set them after Assign.
    EXPECT_EQ(b.Cedente.ContaBancaria.CIP, "");
    EXPECT_EQ(b.Cedente.ContaBancaria.ImprimirDigitoBoleto, 0);

    // Changes made to the source after the copy must not reach it, neither in the list of
    // instructions nor in the nested payer.
    a.Instrucoes.push_back("linha 3");
    a.Sacado.Nome = "Outro";
    EXPECT_EQ(b.Instrucoes.size(), 2u);
    EXPECT_EQ(b.Sacado.Nome, "Cliente");
}

// Copies made by Assign (and so by the list's Add) compute the barcode of their original, also for
// the banks whose rules read the correspondent account, the company code or the Julian date.
TEST(Assign, CopyComputesTheBarcodeOfItsOriginal)
{
    // Pairs a bank with the extra fields that its rules read. A field forgotten by Assign would go
    // unnoticed with the plain title and shows up only when one of these adjustments is in place.
    struct Caso {
        const char* banco;
        std::function<void(TboTitulo&)> ajuste;
    };
    const Caso casos[] = {
        {"237", [](TboTitulo& t) {
             t.Cedente.ContaBancaria.BancoCorrespondente = "320";
             t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = "77";
         }},
        {"237", [](TboTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "707"; }},
        {"399", [](TboTitulo& t) {
             t.CobrancaRegistrada = 1;
             t.Cedente.ContaBancaria.BancoCorrespondente = "637";
         }},
        {"399", [](TboTitulo& t) {
             t.CobrancaRegistrada = 0;
             t.NossoNumero = "1234567890123456";
             t.DataJuliana = "3655";
         }},
        {"653", [](TboTitulo& t) {
             t.Cedente.CodigoEmpresaBanco = "55554444";
             t.NossoNumero = "34567890";
         }},
    };
    for (const auto& c : casos) {
        TboTitulo original;
        preencherTitulo(original, c.banco);
        c.ajuste(original);
        TboTitulo copia;
        copia.Assign(original);
        TboTituloList lista;
        lista.Add(original);
        // The expectation is the original's own barcode and not a fixed text, so these cases stay
        // valid when the fixture's values change.
        const std::string esperado = original.CodigoBarra().Codigo;
        EXPECT_EQ(copia.CodigoBarra().Codigo, esperado) << c.banco;
        EXPECT_EQ(lista.Items(0).CodigoBarra().Codigo, esperado) << c.banco;
        EXPECT_EQ(copia.DigitoNossoNumero(), original.DigitoNossoNumero()) << c.banco;
    }
}

// Adds nothing to its base; it exists so that the list can be searched by exact type and by base
// type.
class TituloDerivado : public TboTitulo {};

TEST(TboTituloList, AddCopiesInsertKeepsTheObject)
{
    TboTituloList lista;
    TboTitulo t;
    t.NossoNumero = "1";
    // Add returns the position of the new item. The later change of the number to "2" proves that
    // the list took a copy.
    EXPECT_EQ(lista.Add(t), 0);
    t.NossoNumero = "2";
    EXPECT_EQ(lista.Items(0).NossoNumero, "1");
    EXPECT_NE(&lista.Items(0), &t);
    // The search goes by address and not by content, so the title that was passed to Add is not
    // found.
    EXPECT_EQ(lista.IndexOf(&t), -1);

    auto proprio = std::make_unique<TituloDerivado>();
    // The address is taken before the move, because the unique_ptr is empty afterwards.
    TboTitulo* p = proprio.get();
    lista.Insert(0, std::move(proprio));
    EXPECT_EQ(&lista.Items(0), p);
    EXPECT_EQ(lista.IndexOf(p), 0);
    EXPECT_EQ(lista.Count(), 2);

    // The list now holds the derived title at 0 and the plain copy at 1. With true the type must
    // match exactly, so TboTitulo is found at 1; with false a derived object counts too, and the
    // answer is 0. The second argument is the position where the search starts, and one beyond the
    // end gives -1, not an exception.
    EXPECT_EQ(lista.FindInstanceOf<TituloDerivado>(true), 0);
    EXPECT_EQ(lista.FindInstanceOf<TituloDerivado>(true, 1), -1);
    EXPECT_EQ(lista.FindInstanceOf<TboTitulo>(true), 1);
    EXPECT_EQ(lista.FindInstanceOf<TboTitulo>(false), 0);
    EXPECT_EQ(lista.FindInstanceOf<TboTitulo>(false, 5), -1);

    auto novo = std::make_unique<TboTitulo>();
    TboTitulo* n = novo.get();
    // Replaces the item at position 1 with this very object, so the count stays at two.
    lista.SetItems(1, std::move(novo));
    EXPECT_EQ(&lista.Items(1), n);
    // Returns the position that the item had, and the one after it moves down. A second removal
    // finds nothing and answers -1 without throwing.
    EXPECT_EQ(lista.Remove(p), 0);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Remove(p), -1);

    // One item is left, at position 0, so 1 is already outside. A bad position and a null object
    // are told apart by their exception types.
    EXPECT_THROW(lista.Items(1), std::out_of_range);
    EXPECT_THROW(lista.Items(-1), std::out_of_range);
    EXPECT_THROW(lista.Insert(5, std::make_unique<TboTitulo>()), std::out_of_range);
    EXPECT_THROW(lista.Insert(0, nullptr), std::invalid_argument);
}

} // namespace
} // namespace orbek
