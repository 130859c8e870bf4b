// The our-number range rule: when the message is shown, its exact text, and the answer.
#include "boleto/bo_faixa_nosso_numero.h"
#include "platform/ui/messages.h"

#include <gtest/gtest.h>

using namespace orbek;

namespace {

const char* const Cauda1000 = "\rNosso-Número: \r Atual  -> ";

FaixaNossoNumero faixa(double Ultimo, double Fim, double Margem, double Flag, const char* Tipo = "B")
{
    FaixaNossoNumero f;
    f.TipoNumeracao = Tipo;
    f.NumeroBoleto = Ultimo;
    f.NomeBanco = "BANCO TESTE";
    f.NomeConta = "1234-5(COBRANCA)";
    f.TemFim = true;
    f.NossoNumeroFim = Fim;
    f.QuantidadeRestaMsg = Margem;
    f.FlagMensagem = Flag;
    return f;
}

std::string cauda(const char* Atual, const char* Limite)
{
    return std::string(Cauda1000) + Atual + "\r Limite -> " + Limite +
           "\r\rEntre em contato com o Banco BANCO TESTE, para obter uma nova faixa.";
}

} // namespace

TEST(FaixaNossoNumero, TheMessageAndAnswerFollowTheLastNumberTheMarginAndTheFlag)
{
    struct Caso {
        FaixaNossoNumero f;
        std::string mensagem;
        bool acabou;
    } casos[] = {
        // The last number of the range: the ran-out text, but not yet exceeded.
        {faixa(999, 1000, 0, 0), "A faixa de nosso-número acabou!" + cauda("1000", "1000"), false},
        {faixa(1000, 1000, 0, 0), "A faixa de nosso-número acabou!" + cauda("1001", "1000"), true},
        // The margin is added to the last number used.
        {faixa(990, 1000, 10, 1), "A faixa de nosso-número atual está acabando!!" + cauda("991", "1000"), false},
        {faixa(990, 1000, 10, 0), "", false},
        {faixa(989, 1000, 10, 1), "", false},
        // Per account the label of the account follows.
        {faixa(1000, 1000, 0, 0, "C"),
         "A faixa de nosso-número da conta corrente 1234-5(COBRANCA) acabou!" + cauda("1001", "1000"), true},
        {faixa(995, 1000, 10, 1, "C"),
         "A faixa de nosso-número atual da conta corrente 1234-5(COBRANCA) está acabando!!" + cauda("996", "1000"), false},
        // A numbering type other than 'B' or 'C' reads the counter 0: only a small range warns.
        {faixa(0, 5, 10, 1, "X"),
         "A faixa de nosso-número atual da conta corrente 1234-5(COBRANCA) está acabando!!" + cauda("1", "5"), false},
        // Numbers beyond 15 digits and non-whole ones in the general form.
        {faixa(123456789012, 123456789012, 0, 0), "A faixa de nosso-número acabou!" + cauda("123456789013", "123456789012"),
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const AvisoFaixaNossoNumero a = AvaliaFaixaNossoNumero(c.f);
        EXPECT_EQ(a.Mensagem, c.mensagem);
        EXPECT_EQ(a.Acabou, c.acabou);
    }
    // An account without range end: nothing.
    FaixaNossoNumero sem = faixa(5000, 0, 10, 1);
    sem.TemFim = false;
    EXPECT_EQ(AvaliaFaixaNossoNumero(sem).Mensagem, "");
    EXPECT_FALSE(AvaliaFaixaNossoNumero(sem).Acabou);
}

TEST(FaixaNossoNumero, AnErrorOfTheCheckIsDroppedAndNeverStopsTheCaller)
{
    db::Database semConexao;
    ui::ScriptedDialogs caixas;
    bool r = true;
    EXPECT_NO_THROW(r = AcabouFaixaNN(semConexao, 341, 151101));
    EXPECT_FALSE(r);
    EXPECT_TRUE(caixas.messages().empty());
}
