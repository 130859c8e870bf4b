// Barcodes, digitable lines, our-number digits and printed texts of many generated titles of every
// bank, pinned by one digest per bank: a cheaper composition must give every one of them, and every
// refusal, exactly as before.
#include "boleto/bo_modelo.h"
#include "boleto/bo_registro_bancos.h"
#include "frame/rotinas.h"
#include "tests/boleto/bo_fixture.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orbek {
namespace {

using test::dia;

// A fixed, portable sequence (64-bit linear congruential generator, the high bits taken).
class Sorteio {
public:
    explicit Sorteio(std::uint64_t semente) : FEstado(semente) {}
    unsigned ate(unsigned n)
    {
        FEstado = FEstado * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((FEstado >> 33) % n);
    }
    // A text of digits of 0..maximo characters; now and then a blank or a letter among them.
    std::string digitos(unsigned minimo, unsigned maximo)
    {
        std::string s;
        const unsigned n = minimo + ate(maximo - minimo + 1);
        for (unsigned i = 0; i < n; ++i) {
            const unsigned r = ate(200);
            s += r == 0 ? 'A' : r == 1 ? ' ' : static_cast<char>('0' + ate(10));
        }
        return s;
    }
    template <std::size_t N>
    const char* umDe(const char* const (&opcoes)[N])
    {
        return opcoes[ate(N)];
    }

private:
    std::uint64_t FEstado;
};

void sortearTitulo(TboTitulo& t, const char* banco, Sorteio& s)
{
    test::preencherTitulo(t, banco);
    auto& conta = t.Cedente.ContaBancaria;
    conta.CodigoAgencia = s.digitos(1, 5);
    conta.DigitoAgencia = s.digitos(0, 1);
    conta.NumeroConta = s.digitos(1, 10);
    conta.DigitoConta = s.digitos(0, 1);
    conta.PostoAgencia = s.digitos(0, 3);
    conta.TipoContrato = s.digitos(0, 2);
    conta.NumeroContrato = s.digitos(0, 8);
    conta.DigitoContrato = s.digitos(0, 1);
    static const char* const kCorrespondentes[] = {"", "", "", "", "229", "707", "422", "320"};
    conta.BancoCorrespondente = s.umDe(kCorrespondentes);
    conta.CodigoAgenciaCorrespondente = s.digitos(0, 3);
    t.Cedente.CodigoCedente = s.digitos(1, 10);
    t.Cedente.DigitoCodigoCedente = s.digitos(0, 1);
    t.Cedente.CodigoConvenio = s.digitos(1, 8);
    t.Cedente.CodigoEmpresaBanco = s.digitos(0, 9);
    // Mostly numbers every bank's field takes; now and then zeros on the left or too many digits.
    t.NossoNumero = (s.ate(8) == 0 ? std::string(s.ate(6), '0') : std::string()) +
                    (s.ate(5) == 0 ? s.digitos(1, 18) : s.digitos(1, 7));
    static const char* const kCarteiras[] = {"1", "2", "09", "11", "17", "18", "109", "112", "175", "198", "RG", ""};
    t.Carteira = s.ate(20) == 0 ? s.digitos(0, 4) : s.umDe(kCarteiras);
    t.Parcela = s.digitos(0, 3);
    t.DataJuliana = s.digitos(0, 5);
    t.CobrancaRegistrada = static_cast<int>(s.ate(3)) == 0 ? 0 : 1;
    t.EspecieDocumento = static_cast<TEspecieDocumento>(s.ate(4));
    // Due dates around the fixed clock's window (a few outside it), values up to past the field.
    const unsigned d = s.ate(100);
    t.DataVencimento = d == 0 ? QDateTime() : dia(2018, 9, 25).addDays(static_cast<int>(s.ate(8600)));
    const unsigned v = s.ate(50);
    t.ValorDocumento = v == 0 ? 100000000.0 : v == 1 ? 0.0 : static_cast<double>(s.ate(1000000000)) / 100.0;
}

// Everything the boleto shows of a title (or the refusal of each part), one line.
std::string tudoDoTitulo(TboTitulo& t)
{
    std::string s;
    auto parte = [&s](const std::function<std::string()>& f) {
        try {
            s += f();
        } catch (const std::exception& e) {
            s += "!";
            s += e.what();
        }
        s += '|';
    };
    parte([&] {
        const TboCodigoBarras cb = t.CodigoBarra();
        if (!ValidaCodigoBarras(cb.Codigo))
            ADD_FAILURE() << "barcode with a wrong check digit: " << cb.Codigo;
        std::string linha = cb.LinhaDigitavel();
        std::string digitos = linha;
        std::erase_if(digitos, [](char c) { return c == '.' || c == ' '; });
        if (!ValidaLinhaDigitavel(digitos))
            ADD_FAILURE() << "digitable line with a wrong digit: " << linha;
        return cb.Codigo + ' ' + linha + ' ' + t.ChaveASBACE;
    });
    parte([&] { return t.DigitoNossoNumero(); });
    parte([&] {
        std::string ag = "a", nn = "n", cart = "c", esp = "e", uso = "u";
        t.FormatarBoleto(ag, nn, cart, esp, uso);
        return ag + '/' + nn + '/' + cart + '/' + esp + '/' + uso;
    });
    return s;
}

QDate hojeDosGerados() { return QDate(2026, 12, 19); }

TEST(CodigoBarraGerados, EveryBankGivesTheSameBarcodesLinesAndDigitsAsBefore)
{
    DefinirRelogioBoleto(&hojeDosGerados);
    const struct {
        const char* banco;
        const char* sha1;
    } casos[] = {
        {"001", "7d1216fb61aa838a75809127e2073573b4d42355"},
        {"004", "227ec11fa51c7c762a842e11fe4f1ef867980eae"},
        {"021", "9aaa67d48456f4f6fad459f16eeb372c7f6d23e5"},
        {"033", "4496e81db3c3c7f2fcc218b455f847e8415d2efb"},
        {"094", "a976df04f40fb2a771f0159c580a485ec67ee7a2"},
        {"104", "46babf9a3473a2a0d6f9731781c4b4f3d083dbac"},
        {"212", "0d84ad848d5e9adeedde281f08675092859be2f6"},
        {"224", "ee8ab2e924e11922d8c13bf5e63070466efada33"},
        {"229", "e10b14a10ae84e1a6d1725a1e63263a9c7c51643"},
        {"237", "0e697930a444bbe3ce66c3bf020da3e3ee3ceace"},
        {"246", "d01f48fc73afb207fd4cdeeed5de85250812d845"},
        {"275", "6195f6cb7f67e128ef5f26dfac78c963a75531d3"},
        {"329", "1ef1e8d6139bcc2af0b63d74d1ce42e8851b36a4"},
        {"341", "2fcd182e80e45d1e1dde48281db5bb6a2b44c604"},
        {"347", "56ef690bd66ad390927c62fc344bd878f64e7af7"},
        {"356", "4349df38bb0033ea84e4114eac4205b560f41f72"},
        {"399", "c951208fe18f9f3c6845547122309fdaf6cd43a9"},
        {"409", "96e4be81ce31381a0fe8d7b8608f282964d6008f"},
        {"422", "538c5f124489353c00f5ef37f8de446f9c687ff1"},
        {"453", "a6b7c3ac65e7ff3cffce4e5884d9f58ea31a2af6"},
        {"457", "d578dc136ee8b216f0cb2aa79bb4d9a9fd5f765c"},
        {"479", "e6577d3183cb49fd48eb8792c8356b1cb958ff40"},
        {"604", "4e6c26792978ca0921eff3cf16140a0d2d8ccb00"},
        {"643", "696812854b7280a17f9f5d0732acb1eff6923fa6"},
        {"653", "e372c3c779900c6d14af15de5c2de5bd8f04477a"},
        {"707", "9afd3d0827a359474b8548df6ea2ab240bde0606"},
        {"745", "0137bec4f5cb61469c8b8a92696e405f50574495"},
        {"748", "11c050945e15c404f2f85bbef1384b7db792d7e2"},
        {"756", "aae3da9fcf1d6972af499bdce3ea02ea46595954"},
    };
    for (const auto& c : casos) {
        int validos = 0;
        Sorteio s(std::stoull(c.banco) * 7919 + 17);
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (int i = 0; i < 3000; ++i) {
            TboTitulo t;
            sortearTitulo(t, c.banco, s);
            const std::string linha = tudoDoTitulo(t);
            validos += linha[0] != '!';
            h.addData(QByteArrayView(linha.data(), static_cast<qsizetype>(linha.size())));
            h.addData(QByteArrayView("\n", 1));
        }
        EXPECT_EQ(h.result().toHex().toStdString(), c.sha1) << c.banco;
        // Most titles give a barcode; the rest go through the refusals.
        EXPECT_GT(validos, 3000 / 2) << c.banco;
        EXPECT_LT(validos, 3000) << c.banco;
    }
    DefinirRelogioBoleto(nullptr);
}

// A bank that writes its free field into a short text gives there the field (or the refusal) of
// its text form, or leaves the title to the text form.
TEST(CodigoBarraGerados, TheShortTextFreeFieldIsTheTextFreeField)
{
    DefinirRelogioBoleto(&hojeDosGerados);
    auto resultado = [](const std::function<std::string()>& f) {
        try {
            return f();
        } catch (const std::exception& e) {
            return "!" + std::string(e.what());
        }
    };
    int bancos = 0;
    for (const std::string& nome : ClassesBancoRegistradas()) {
        const TboClasseBanco* c = ProcurarClasseBanco(nome);
        ASSERT_NE(c, nullptr) << nome;
        if (!c->CampoLivreCodigoBarraEm)
            continue;
        ++bancos;
        const std::string banco = nome.substr(nome.size() - 3);
        Sorteio s(std::stoull(banco) * 104729 + 3);
        int curtos = 0;
        for (int i = 0; i < 3000; ++i) {
            TboTitulo t;
            sortearTitulo(t, banco.c_str(), s);
            const std::string texto = resultado([&] { return c->GetCampoLivreCodigoBarra(t); });
            bool dado = true;
            const std::string curto = resultado([&] {
                CampoCurto f;
                dado = c->CampoLivreCodigoBarraEm(t, f);
                return f.str();
            });
            if (dado) {
                ++curtos;
                EXPECT_EQ(curto, texto) << nome << " title " << i;
            }
        }
        EXPECT_GT(curtos, 3000 / 2) << nome;
    }
    // Every bank class of the library writes it so.
    EXPECT_GE(bancos, 28);
    DefinirRelogioBoleto(nullptr);
}

} // namespace
} // namespace orbek
