#include "boleto/bo_remessa_receber.h"

#include "boleto/bo_conferencia_boleto.h"
#include "boleto/bo_preenchimento.h"
#include "boleto/bo_selecao_boleto.h"
#include "frame/rotinas.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace orbek {

namespace {

std::string numeroInteiro(double v)
{
    return std::to_string(static_cast<long long>(v));
}


std::string semZerosEsquerda(const std::string& s)
{
    const std::size_t i = s.find_first_not_of('0');
    return i == std::string::npos ? std::string() : s.substr(i);
}

std::string aparado(const std::string& s)
{
    const std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return {};
    return s.substr(i, s.find_last_not_of(' ') - i + 1);
}

// Empties the session's IN-list key 10 when the scope ends, also on an error.
struct ChaveTitulos {
    db::Database& Conexao;
    ~ChaveTitulos()
    {
        try {
            LimpaClausulaIn(10, Conexao);
        } catch (...) {
        }
    }
};

// The widths of a bank's remittance: every identifier must fit its positions whole (the writer fits
// a longer value by cutting it, which would register another agency, account or our number).
struct LargurasRemessa {
    std::size_t Agencia, Conta, NossoNumero, Documento, InscricaoSacado;
    bool DigitoAgencia;   // the agency digit is written (and must be there)
    bool Carteira;        // the wallet is written (3 digits)
    std::size_t Cedente;  // the assignor code's width (0: not written)
};

// CNAB 400 of banks 341 and 653; bank 104, whose returns give back ten digits of the our number (so
// a longer one could not be matched again): CNAB 240 with the agency digit and the assignor code,
// CNAB 400 with a two-digit wallet.
LargurasRemessa largurasRemessa(int banco, TLayoutArquivo leiaute)
{
    if (banco == 104 && leiaute == TLayoutArquivo::laCNAB400)
        return {4, 11, 10, 0, 14, false, false, 0};
    if (banco == 104)
        return {5, 12, 10, 0, 15, true, false, 16};
    return {4, 5, 8, 10, 14, false, true, 0};
}

std::string nomeLeiaute(TLayoutArquivo l)
{
    return l == TLayoutArquivo::laCNAB240 ? "CNAB 240" : "CNAB 400";
}

// The checks of a title against its bank's layout, and what the bank demands must be there.
void confereTituloRemessa(const TboTitulo& t, const std::string& titulo, int codigoBanco, TLayoutArquivo leiaute)
{
    const std::string banco = std::to_string(codigoBanco);
    const LargurasRemessa w = largurasRemessa(codigoBanco, leiaute);
    const bool caixa400 = codigoBanco == 104 && leiaute == TLayoutArquivo::laCNAB400;
    const auto recusa = [&](const std::string& motivo) {
        throw Refusal("O título " + titulo + " não pode entrar na remessa de cobrança do banco " + banco + ": " +
                          motivo + ".");
    };
    const auto numero = [&](const std::string& campo, const std::string& valor, std::size_t largura) {
        const std::string v = aparado(valor);
        if (!TextoSoDigitos(v))
            recusa(campo + " '" + v + "' não é um número");
        if (semZerosEsquerda(v).size() > largura)
            recusa(campo + " '" + v + "' tem mais de " + std::to_string(largura) + " dígitos");
    };
    const TboContaBancaria& conta = t.Cedente.ContaBancaria;
    numero("a agência", conta.CodigoAgencia, w.Agencia);
    if (w.DigitoAgencia && (aparado(conta.DigitoAgencia).size() != 1 || !TextoSoDigitos(aparado(conta.DigitoAgencia))))
        recusa("o dígito da agência '" + aparado(conta.DigitoAgencia) + "' não é um dígito");
    numero("a conta corrente", conta.NumeroConta, w.Conta);
    if (aparado(conta.DigitoConta).size() != 1)
        recusa("o dígito da conta corrente '" + aparado(conta.DigitoConta) + "' não tem um caractere");
    numero("o nosso número", t.NossoNumero, w.NossoNumero);
    if (w.Carteira)
        numero("a carteira", t.Carteira, 3);
    if (caixa400)
        numero("a carteira", t.Carteira, 2);
    if (w.Cedente)
        numero("o código do cedente", t.Cedente.CodigoCedente, w.Cedente);
    numero("a chave do título (seu número)", t.SeuNumero, caixa400 ? 10 : codigoBanco == 104 ? 11 : 25);
    numero("o CNPJ/CPF do cedente", SomenteNumeros(t.Cedente.NumeroCPFCGC), 14);
    numero("o CNPJ/CPF do sacado", SomenteNumeros(t.Sacado.NumeroCPFCGC), w.InscricaoSacado);
    const std::string documento = aparado(t.NumeroDocumento);
    if (documento.empty())
        recusa("não tem número de documento");
    if (w.Documento && ContarCaracteres(documento) > w.Documento)
        recusa("o número do documento '" + documento + "' tem mais de " + std::to_string(w.Documento) +
               " caracteres");
    if (aparado(t.Sacado.Nome).empty())
        recusa("o sacado não tem nome");
    if (SomenteNumeros(t.Sacado.Endereco.CEP.str()).size() != 8)
        recusa("o CEP do sacado '" + t.Sacado.Endereco.CEP.str() + "' não tem 8 dígitos");
    if (!t.DataVencimento.isValid())
        recusa("não tem data de vencimento");
    if (t.ValorDocumento <= Currency(0.0))
        recusa("o valor do título não é maior que zero");
    // What an instruction changes must be on the title as it is now.
    if (t.TipoOcorrencia == TTipoOcorrencia::toRemessaConcederAbatimento && t.ValorAbatimento <= Currency(0.0))
        recusa("não tem abatimento a conceder");
    if (t.TipoOcorrencia == TTipoOcorrencia::toRemessaConcederDesconto && t.ValorDesconto <= Currency(0.0))
        recusa("não tem desconto a conceder");
}

// The layout of the request for a bank: its default, or the one asked for when the bank writes it.
TLayoutArquivo leiautePedido(const PedidoRemessaCobranca& Pedido, int banco, const std::string& titulo)
{
    const TLayoutArquivo padrao = LeiauteRemessaCobrancaReceber(banco);
    const TLayoutArquivo pedido = Pedido.Leiaute == TLayoutArquivo::laOutro ? padrao : Pedido.Leiaute;
    if (banco == 104 || pedido == padrao)
        return pedido;
    throw Refusal("O título " + titulo + " não pode entrar na remessa de cobrança: o banco " + std::to_string(banco) +
                  " não tem remessa " + nomeLeiaute(pedido) + " (só " + nomeLeiaute(padrao) + ").");
}

} // namespace

bool BancoRemessaCobrancaReceber(int CodigoBanco)
{
    return CodigoBanco == 341 || CodigoBanco == 653 || CodigoBanco == 104;
}

TLayoutArquivo LeiauteRemessaCobrancaReceber(int CodigoBanco)
{
    return CodigoBanco == 104 ? TLayoutArquivo::laCNAB240 : TLayoutArquivo::laCNAB400;
}

const std::vector<TTipoOcorrencia>& InstrucoesRemessaCobrancaReceber()
{
    using O = TTipoOcorrencia;
    static const std::vector<TTipoOcorrencia> instrucoes{
        O::toRemessaRegistrar,          O::toRemessaBaixar,
        O::toRemessaConcederAbatimento, O::toRemessaCancelarAbatimento,
        O::toRemessaAlterarVencimento,  O::toRemessaConcederDesconto,
        O::toRemessaCancelarDesconto,   O::toRemessaProtestar,
        O::toRemessaCancelarInstrucaoProtesto, O::toRemessaDispensarJuros,
        O::toRemessaAlterarNomeEnderecoSacado,
    };
    return instrucoes;
}

void MontaCobrancaReceber(db::Database& Conexao, const PedidoRemessaCobranca& Pedido, TboCobranca& Cobranca)
{
    Cobranca.Titulos.Clear();
    if (Pedido.Titulos.empty())
        throw Refusal("Selecione os títulos a receber da remessa de cobrança.");
    std::vector<db::Value> chaves;
    for (double t : Pedido.Titulos)
        chaves.emplace_back(t);
    std::vector<LinhaBoleto> linhas;
    {
        ChaveTitulos limpa{Conexao};
        LimpaClausulaIn(10, Conexao);
        InsereClausulaIn(10, chaves, Conexao);
        linhas = SelecionaTitulosBoleto(Conexao, OrigemSelecao::Titulos, 0, QDate());
    }
    // A title related to an order with several notes comes once per note: its boleto is one.
    std::map<double, const LinhaBoleto*> porTitulo;
    for (const LinhaBoleto& l : linhas)
        porTitulo.emplace(NumeroColuna(l, "SEQUENCIAL_TITULO_RECEBER"), &l);
    for (double t : std::set<double>(Pedido.Titulos.begin(), Pedido.Titulos.end()))
        if (!porTitulo.count(t))
            throw Refusal("O título a receber " + numeroInteiro(t) +
                              " não pode entrar na remessa de cobrança: não existe, já está baixado ou não é de "
                              "cobrança bancária.");

    const ConfiguracaoBoleto config = LeConfiguracaoBoleto(Conexao);
    if (std::find(InstrucoesRemessaCobrancaReceber().begin(), InstrucoesRemessaCobrancaReceber().end(),
                  Pedido.Instrucao) == InstrucoesRemessaCobrancaReceber().end())
        throw Refusal("A instrução \"" + TextoTipoOcorrencia(Pedido.Instrucao) +
                      "\" não é uma instrução de remessa de cobrança.");
    std::string contaRemessa, tituloConta;
    TLayoutArquivo leiaute = TLayoutArquivo::laOutro;
    for (const auto& [chave, linha] : porTitulo) {
        const LinhaBoleto& l = *linha;
        const std::string titulo = TextoColuna(l, "NUMERO_TITULO").empty() ? numeroInteiro(chave)
                                                                           : TextoColuna(l, "NUMERO_TITULO");
        const auto recusa = [&](const std::string& motivo) {
            throw Refusal("O título " + titulo + " não pode entrar na remessa de cobrança: " + motivo + ".");
        };
        const int banco = static_cast<int>(NumeroColuna(l, "CODIGO_BANCO"));
        if (ValorColuna(l, "CODIGO_BANCO").isNullOrEmpty())
            recusa("não está relacionado a nenhum banco");
        if (ValorColuna(l, "SEQ_CONTA_CORRENTE_DEFAULT").isNullOrEmpty())
            recusa("não tem conta corrente e o banco " + std::to_string(banco) + " não tem conta default");
        if (!BancoRemessaCobrancaReceber(banco))
            recusa("a remessa de cobrança do banco " + std::to_string(banco) +
                   " não está disponível nesta versão (bancos disponíveis: 104, 341 e 653)");
        if (!ValorColuna(l, "SEQ_CONTA_CORRESPONDENTE").isNullOrEmpty() ||
            (NumeroColuna(l, "BANCO_CORRESPONDENTE") != 0))
            recusa("é cobrado por banco correspondente, que a remessa de cobrança não leva");
        if (NumeroColuna(l, "UTILIZA_COBREBEMX") == 1)
            recusa("a conta corrente emite os boletos pelo componente externo");
        if (TextoColuna(l, "SITUACAO_APROVACAO") != "A")
            recusa("não está aprovado");
        if (AparaTexto(TextoColuna(l, "NUMERO_TITULO_BANCO")).empty())
            recusa("não tem nosso número (gere o boleto do título antes da remessa)");
        const std::string conta = TextoColuna(l, "SEQ_CONTA_CORRENTE_DEFAULT");
        if (contaRemessa.empty()) {
            contaRemessa = conta;
            tituloConta = titulo;
        } else if (conta != contaRemessa) {
            throw Refusal("Os títulos de uma remessa de cobrança devem ser da mesma conta corrente: o título " +
                              tituloConta + " é da conta " + contaRemessa + " e o título " + titulo + " da conta " +
                              conta + ".");
        }

        const ContextoBoleto contexto = ContextoDaLinha(Conexao, l, config, 0);
        TboTitulo boleto;
        PreencheBoleto(boleto, contexto, &Conexao);
        boleto.TipoOcorrencia = Pedido.Instrucao;
        // The abatement to grant is the one the title's collection instructions add up to.
        if (Pedido.Instrucao == TTipoOcorrencia::toRemessaConcederAbatimento &&
            NumeroColuna(l, "DESCONTO_ABATIMENTO") > 0)
            boleto.ValorAbatimento = NumeroColuna(l, "DESCONTO_ABATIMENTO");
        // The wallet's protest days (DATA_PROTESTO = due date + days): the layouts that carry a
        // protest instruction send it (bank 104).
        const QDate protesto = QDate::fromString(QString::fromStdString(TextoColuna(l, "DATA_PROTESTO")),
                                                 QStringLiteral("dd/MM/yyyy"));
        if (protesto.isValid())
            boleto.DataProtesto = QDateTime(protesto, QTime(0, 0));
        // The bank sends the title's key back in "seu número", so a return names the title.
        boleto.SeuNumero = numeroInteiro(chave);
        // The assignor's tax number: the boleto prints it only for some accounts; the file always
        // carries it.
        if (SomenteNumeros(boleto.Cedente.NumeroCPFCGC).empty())
            boleto.Cedente.NumeroCPFCGC = Numero15Digitos(TextoColuna(contexto.DadosCedente, "CGC"));
        boleto.Cedente.TipoInscricao = semZerosEsquerda(SomenteNumeros(boleto.Cedente.NumeroCPFCGC)).size() > 11
                                           ? TTipoInscricao::tiPessoaJuridica
                                           : TTipoInscricao::tiPessoaFisica;
        leiaute = leiautePedido(Pedido, banco, titulo);
        confereTituloRemessa(boleto, titulo, banco, leiaute);
        if (Cobranca.Titulos.Count() > 0 &&
            Cobranca.Titulos.Items(0).Cedente.ContaBancaria.Banco.Codigo() != boleto.Cedente.ContaBancaria.Banco.Codigo())
            recusa("é de outro banco que os demais títulos da remessa");
        Cobranca.Titulos.Add(boleto);
    }
    Cobranca.NomeArquivo = Pedido.NomeArquivo;
    Cobranca.NumeroArquivo = Pedido.NumeroArquivo;
    Cobranca.DataArquivo = Pedido.DataArquivo.isValid() ? QDateTime(Pedido.DataArquivo, QTime(0, 0)) : QDateTime();
    Cobranca.LayoutArquivo = leiaute;
    Cobranca.TipoMovimento = TTipoMovimento::tmRemessa;
}

int GeraRemessaCobrancaReceber(db::Database& Conexao, const PedidoRemessaCobranca& Pedido)
{
    if (AparaTexto(Pedido.NomeArquivo).empty())
        throw Refusal("Informe o arquivo da remessa de cobrança.");
    if (!Pedido.DataArquivo.isValid())
        throw Refusal("Informe a data de gravação da remessa de cobrança.");
    TboCobranca cobranca;
    MontaCobrancaReceber(Conexao, Pedido, cobranca);
    bool gerado = false;
    try {
        gerado = cobranca.GerarRemessa();
    } catch (const std::runtime_error& e) {
        // What the bank's layout refuses (an instruction it has no code for, a term too long for its
        // field), with the bank and layout it is about.
        throw Refusal("O arquivo remessa de cobrança do banco " +
                      cobranca.Titulos.Items(0).Cedente.ContaBancaria.Banco.Codigo() + " (" +
                      nomeLeiaute(cobranca.LayoutArquivo) + ", instrução \"" + TextoTipoOcorrencia(Pedido.Instrucao) +
                      "\") não foi gravado: " + e.what() + ".");
    }
    if (!gerado)
        throw Refusal("O banco não gerou o arquivo remessa de cobrança.");
    return cobranca.Titulos.Count();
}

namespace {

// The account number (digits, no leading zeros) of the current account Conta; refuses an account
// that does not exist.
std::string numeroContaRetorno(db::Database& Conexao, double Conta)
{
    db::Query conta(Conexao);
    conta.SQL().Add("select numero_conta from orbek_fin.conta_corrente where sequencial_conta_corrente = :CONTA::double precision");
    conta.ParamByName("CONTA").setAsFloat(Conta);
    conta.Open();
    if (conta.IsEmpty())
        throw Refusal("A conta corrente " + numeroInteiro(Conta) + " não existe.");
    return semZerosEsquerda(SomenteNumeros(conta.FieldByName("NUMERO_CONTA").asString()));
}

// Refuses a return whose title names another account than NumeroConta (a title without account
// passes).
void confereContaRetorno(const std::string& ContaLida, const std::string& NumeroConta, double Conta)
{
    const std::string lida = SomenteNumeros(ContaLida);
    if (!lida.empty() && semZerosEsquerda(lida) != NumeroConta)
        throw Refusal("O retorno é da conta " + lida + ", não da conta corrente " + numeroInteiro(Conta) + " (" +
                      NumeroConta + "): nenhum título foi baixado.");
}

// One title of a return: settled through the stand-in when the bank reports it settled, else
// listed among the others.
void aplicaTituloRetorno(db::Database& Conexao, const TboTitulo& t, double Conta, double TipoBaixa,
                         ResultadoRetornoCobranca& r)
{
    if (t.TipoOcorrencia != TTipoOcorrencia::toRetornoLiquidado &&
        t.TipoOcorrencia != TTipoOcorrencia::toRetornoLiquidadoEmCartorio) {
        r.Outros.push_back(t.NossoNumero + ": " + TextoTipoOcorrencia(t.TipoOcorrencia));
        return;
    }
    if (!t.DataCredito.isValid())
        throw Refusal("O retorno não informa a data de crédito do título de nosso número " + t.NossoNumero + ".");
    // What the bank credited: the title's value less the abatement and discount it gave, with the
    // interest it charged and the other credits.
    const double pago = t.ValorDocumento.ToDouble() - t.ValorAbatimento.ToDouble() - t.ValorDesconto.ToDouble() +
                        t.ValorMoraJuros.ToDouble() + t.ValorOutrosCreditos.ToDouble();
    const QDate d = t.DataCredito.date();
    db::Query q(Conexao);
    q.SQL().Add("select pkg_retorno_cobranca.baixa_cobranca(:CONTA::double precision, :NOSSO::varchar,");
    q.SQL().Add("       :DATA::timestamp, :VALOR::double precision, :TIPO::double precision) as baixado");
    q.ParamByName("CONTA").setAsFloat(Conta);
    q.ParamByName("NOSSO").setAsString(t.NossoNumero);
    q.ParamByName("DATA").setAsDateTime(db::DateTime::fromDate(d.year(), d.month(), d.day()));
    q.ParamByName("VALOR").setAsFloat(pago);
    q.ParamByName("TIPO").setAsFloat(TipoBaixa);
    q.Open();
    const bool baixado = q.FieldByName("BAIXADO").value().toBool();
    q.Close();
    ++(baixado ? r.Baixados : r.JaBaixados);
}

// Runs Aplica in one transaction (the caller's, when one is open): any failure undoes it all.
template <class F>
void emTransacaoRetorno(db::Database& Conexao, F&& Aplica)
{
    const bool propria = !Conexao.InTransaction();
    if (propria)
        Conexao.StartTransaction();
    try {
        Aplica();
        if (propria)
            Conexao.Commit();
    } catch (...) {
        if (propria && Conexao.InTransaction())
            Conexao.Rollback();
        throw;
    }
}

} // namespace

ResultadoRetornoCobranca AplicaRetornoCobrancaReceber(db::Database& Conexao, const TboCobranca& Retorno, double Conta,
                                                      double TipoBaixa)
{
    ResultadoRetornoCobranca r;
    // The return must be of the account it is applied to (the file names its account per title).
    const std::string numeroConta = numeroContaRetorno(Conexao, Conta);
    for (int i = 0; i < Retorno.Titulos.Count(); ++i)
        confereContaRetorno(Retorno.Titulos.Items(i).Cedente.ContaBancaria.NumeroConta, numeroConta, Conta);
    emTransacaoRetorno(Conexao, [&] {
        for (int i = 0; i < Retorno.Titulos.Count(); ++i)
            aplicaTituloRetorno(Conexao, Retorno.Titulos.Items(i), Conta, TipoBaixa, r);
    });
    return r;
}

std::optional<ResultadoRetornoCobranca> AplicaArquivoRetornoCobrancaReceber(db::Database& Conexao,
                                                                           const std::string& NomeArquivo,
                                                                           double Conta, double TipoBaixa)
{
    // First reading: the file's faults, and the accounts its titles name in the order they come.
    std::vector<std::string> contas;
    TboCobranca leitura;
    leitura.NomeArquivo = NomeArquivo;
    const bool lido = leitura.LerRetorno([&contas](const TboTitulo& t) {
        const std::string& c = t.Cedente.ContaBancaria.NumeroConta;
        if (std::find(contas.begin(), contas.end(), c) == contas.end())
            contas.push_back(c);
    });
    if (!lido)
        return std::nullopt;
    const std::string numeroConta = numeroContaRetorno(Conexao, Conta);
    for (const std::string& c : contas)
        confereContaRetorno(c, numeroConta, Conta);
    // Second reading, applied as it is read; each title's account is checked again, so a file
    // changed in between cannot bring another account's titles.
    ResultadoRetornoCobranca r;
    emTransacaoRetorno(Conexao, [&] {
        TboCobranca aplicacao;
        aplicacao.NomeArquivo = NomeArquivo;
        aplicacao.LerRetorno([&](const TboTitulo& t) {
            confereContaRetorno(t.Cedente.ContaBancaria.NumeroConta, numeroConta, Conta);
            aplicaTituloRetorno(Conexao, t, Conta, TipoBaixa, r);
        });
    });
    return r;
}

} // namespace orbek
