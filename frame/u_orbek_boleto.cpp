#include "frame/u_orbek_boleto.h"

#include "frame/rotinas.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace orbek {

namespace {

// Default of the installation's scrambler key (letters, digits and signs, 47 characters).
constexpr std::string_view chaveEmbaralhamentoPadrao = "7mQ#vK2$rT9&xW4@pL6*hN1!sD8%zB3+jF5?cG0=yH_eR-u";
static_assert(chaveEmbaralhamentoPadrao.size() == 47);

// Character codes of a text that must fit in one byte each.
std::u32string codigosUmByte(std::string_view texto, const char* oQue)
{
    std::u32string codigos = utf8::decodifica(texto);
    for (char32_t c : codigos)
        if (c > 0xFF)
            throw ErroConversao(std::string(oQue) + " contém o caractere '" + utf8::codifica(c) +
                                "', fora da faixa aceita pelo embaralhamento (códigos até 255)");
    return codigos;
}

int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int parHex(std::string_view texto, std::size_t pos)
{
    const std::string_view par = texto.substr(pos, 2);
    const int alto = par.size() == 2 ? valorHex(par[0]) : -1;
    const int baixo = par.size() == 2 ? valorHex(par[1]) : -1;
    if (alto < 0 || baixo < 0)
        throw ErroConversao("'$" + std::string(par) + "' não é um valor inteiro válido");
    return alto * 16 + baixo;
}

void poeHex(std::string& s, int b)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    s.push_back(hex[(b >> 4) & 0x0F]);
    s.push_back(hex[b & 0x0F]);
}

// Position in the key, 1-based: advances while below the key's length, else restarts at 1.
class PosicaoChave {
public:
    explicit PosicaoChave(const std::u32string& chave) : chave_(chave) {}
    int proximo()
    {
        p_ = p_ < chave_.size() ? p_ + 1 : 1;
        return static_cast<int>(chave_[p_ - 1]);
    }

private:
    const std::u32string& chave_;
    std::size_t p_ = 0;
};

// A number in the "00000" form: rounded, at least five digits.
std::string cincoDigitos(double v)
{
    const std::string digitos = PreencheZeros(std::to_string(std::llround(std::fabs(v))), 5);
    return std::llround(v) < 0 ? "-" + digitos : digitos;
}

const QString captionAdvertencia = QStringLiteral(".:: Advertência ::.");

} // namespace

bool BoletoHomologado(const std::string& Conta, bool Avisa, double EspecieCobranca, double ContaCorrente)
{
    db::Query q;
    q.SQL().Add("select versao_patch, coalesce(homologado, 0) as homologado, chave_boleto");
    q.SQL().Add("  from orbek_fin.homologacao_boleto");
    q.SQL().Add(" where id_especie_cobranca = :id_especie_cobranca");
    q.SQL().Add("   and sequencial_conta_corrente = :sequencial_conta_corrente");
    q.ParamByName("id_especie_cobranca").setAsFloat(EspecieCobranca);
    q.ParamByName("sequencial_conta_corrente").setAsFloat(ContaCorrente);
    q.Open();
    if (!q.Eof())
        return true;
    if (Avisa)
        ui::messageDlg(QString::fromStdString(
                           "ATENÇÃO: Não está homologada a impressão de boleto para a conta " + Conta +
                           ", espécie de cobrança " + cincoDigitos(EspecieCobranca) + " " +
                           " e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!"),
                       ui::MsgType::Warning, ui::mbOK, ui::mrNone, captionAdvertencia);
    return false;
}

bool PodeImprimirBoletoTitulo(double SequencialTituloReceber)
{
    double especie = 0, conta = 0;
    std::string textoConta;
    {
        // The boleto's account: the correspondent account, else the title's own, else the bank's
        // default account.
        db::Query q;
        q.SQL().Add("select t.id_especie_cobranca, cc.sequencial_conta_corrente,");
        q.SQL().Add("       concat(cc.numero_conta, '-', cc.digito) as texto_conta");
        q.SQL().Add("  from orbek_fin.titulo_receber t");
        q.SQL().Add("  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco");
        q.SQL().Add("  join orbek_fin.conta_corrente cc");
        q.SQL().Add("    on cc.sequencial_conta_corrente = coalesce(t.seq_conta_correspondente,");
        q.SQL().Add("                                              t.sequencial_conta_corrente,");
        q.SQL().Add("                                              b.sequencial_conta_corrente)");
        q.SQL().Add(" where t.sequencial_titulo_receber = :sequencial_titulo_receber");
        q.ParamByName("sequencial_titulo_receber").setAsFloat(SequencialTituloReceber);
        q.Open();
        if (q.Eof())
            return false;
        especie = q.FieldByName("id_especie_cobranca").asFloat();
        conta = q.FieldByName("sequencial_conta_corrente").asFloat();
        textoConta = q.FieldByName("texto_conta").asString();
    }
    if (!BoletoHomologado(textoConta, true, especie, conta))
        return false;

    db::Query q;
    q.SQL().Add("select nf.situacao, nf.forma_emissao");
    q.SQL().Add("  from orbek_fin.relacionamento_titulo_receber r");
    q.SQL().Add("  join orbek_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida");
    q.SQL().Add("  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = n.id_nota_fiscal");
    q.SQL().Add(" where r.sequencial_titulo_receber = :sequencial_titulo_receber");
    q.ParamByName("sequencial_titulo_receber").setAsFloat(SequencialTituloReceber);
    q.Open();
    // Printable without an electronic invoice, once it is authorised, or when it was issued in a
    // contingency mode.
    if (q.Eof() || q.FieldByName("situacao").asString() == "A" || q.FieldByName("forma_emissao").asInteger() != 1)
        return true;
    ui::messageDlg(QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"),
                   ui::MsgType::Warning, ui::mbOK, ui::mrNone, captionAdvertencia);
    return false;
}

bool PodeImprimirBoletosNota(double SequencialNotaSaida)
{
    std::vector<double> titulos;
    {
        db::Query q;
        q.SQL().Add("select /*PRG# 4405*/ min(t.sequencial_titulo_receber) as sequencial_titulo_receber");
        q.SQL().Add("  from orbek_fin.titulo_receber t");
        q.SQL().Add("  join orbek_fin.relacionamento_titulo_receber r");
        q.SQL().Add("    on r.sequencial_titulo_receber = t.sequencial_titulo_receber");
        q.SQL().Add("  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco");
        q.SQL().Add(" where r.sequencial_nota_saida = :sequencial_nota_saida");
        q.SQL().Add(" group by t.id_especie_cobranca,");
        q.SQL().Add("          coalesce(t.seq_conta_correspondente, t.sequencial_conta_corrente,");
        q.SQL().Add("                   b.sequencial_conta_corrente)");
        q.SQL().Add(" order by 1");
        q.ParamByName("sequencial_nota_saida").setAsFloat(SequencialNotaSaida);
        q.Open();
        for (; !q.Eof(); q.Next())
            titulos.push_back(q.FieldByName("sequencial_titulo_receber").asFloat());
    }
    // Every group is checked, so the user sees each warning at once.
    bool pode = true;
    for (double titulo : titulos)
        if (!PodeImprimirBoletoTitulo(titulo))
            pode = false;
    return pode;
}

std::string ChaveEmbaralhamento()
{
    if (const char* v = std::getenv("ORBEK_CHAVE_EMBARALHAMENTO"); v != nullptr && *v != '\0')
        return v;
    return std::string(chaveEmbaralhamentoPadrao);
}

std::string EmbaralhaTexto(std::string_view Modo, std::string_view Texto, std::string_view ChaveExtra)
{
    if (Modo != "E" && Modo != "D")
        return {};
    const std::u32string chave = codigosUmByte(std::string(ChaveExtra) + ChaveEmbaralhamento(), "A chave");
    PosicaoChave posicao(chave);
    std::string saida;

    if (Modo == "E") {
        const std::u32string codigos = codigosUmByte(Texto, "O texto");
        static std::mt19937 gerador{std::random_device{}()};
        int b = std::uniform_int_distribution<int>(0, 255)(gerador);
        saida.reserve(2 + codigos.size() * 2);
        poeHex(saida, b);
        for (char32_t c : codigos) {
            b = ((b + static_cast<int>(c)) % 255) ^ posicao.proximo();
            poeHex(saida, b);
        }
        return saida;
    }

    // "D": the first pair is the random start; each following pair is one character.
    if (Texto.size() < 4)
        throw ErroConversao("'" + std::string(Texto) + "' não é um texto embaralhado válido");
    int b = parHex(Texto, 0);
    std::u32string codigos;
    for (std::size_t i = 2; i + 1 < Texto.size(); i += 2) {
        const int c = parHex(Texto, i);
        const int d = c ^ posicao.proximo();
        codigos.push_back(static_cast<char32_t>(b < d ? d - b : d - b + 255));
        b = c;
    }
    return utf8::codifica(codigos);
}

} // namespace orbek
