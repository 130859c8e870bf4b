#include "boleto/bo_producao.h"

#include "boleto/bo_modelo.h"
#include "boleto/bo_preenchimento.h"
#include "boleto/bo_registro_bancos.h"
#include "boleto/bo_selecao_boleto.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"

#include <QByteArray>
#include <QDateTime>
#include <libpq-fe.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace orbek {

namespace {

std::string primeiroValor(db::Database& c, const std::string& sql, const std::vector<db::Value>& p)
{
    db::Result r = c.execute(sql, p);
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    return PQgetvalue(r.get(), 0, 0);
}

// A stored name made safe for the private folder: its last part only, letters, digits, ".", "-"
// and "_", no leading dot; empty when nothing is left.
std::string nomeLimpo(const std::string& Nome)
{
    std::string base = Nome;
    const auto barra = base.find_last_of("/\\");
    if (barra != std::string::npos)
        base.erase(0, barra + 1);
    std::string r;
    for (unsigned char ch : base)
        if (std::isalnum(ch) || ch == '.' || ch == '-' || ch == '_')
            r += static_cast<char>(ch);
    while (!r.empty() && r.front() == '.')
        r.erase(0, 1);
    return r;
}

std::string leArquivo(const std::string& Caminho)
{
    std::ifstream f(Caminho, std::ios::binary);
    if (!f)
        throw std::runtime_error("Não foi possível ler o boleto gerado " + Caminho + ".");
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string numeroTexto(double v)
{
    std::ostringstream s;
    s.precision(15);
    s << v;
    return s.str();
}

} // namespace

const char* const MensagemSemComponenteExterno =
    "O componente externo de boletos não está disponível para o banco desta conta.";

bool BancoTemClasseRegras(double Banco)
{
    char texto[24];
    std::snprintf(texto, sizeof texto, "%03lld", static_cast<long long>(Banco));
    std::string c = texto;
    if (c == "229")
        c = "237";
    return ProcurarClasseBanco("TboBanco" + c) != nullptr;
}


TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(db::Database& Conexao) : con_(Conexao)
{
    SaidaArquivo = [](const std::string& Caminho, bool Visualizar) {
        return Visualizar ? AbreArquivo(Caminho) : ImprimeArquivo(Caminho);
    };
    // The e-mail notification is a later step: nothing is queued and the run goes on.
    Notificacao = [](double, const std::string&, bool) { return true; };
}

void TF_eDocImpressaoBoleto::para(const std::string& Mensagem)
{
    removeArquivos();
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw Refusal(Mensagem);
    ui::error(QString::fromStdString(Mensagem));
    Abort();
}

void TF_eDocImpressaoBoleto::removeArquivos()
{
    std::error_code ec;
    for (const std::string& a : temporarios_)
        std::filesystem::remove(a, ec);
    temporarios_.clear();
    arquivos_.clear();
}

std::string TF_eDocImpressaoBoleto::GeraNossoNumero(double SequencialTitulo)
{
    return GeraNossoNumeroTitulo(con_, SequencialTitulo);
}

bool TF_eDocImpressaoBoleto::GravaBoletoGerado(const std::string& Caminho, const std::string& Origem,
                                               double SequencialTitulo, double Valor, const std::string& Justificativa,
                                               const std::string& LinhaDigitavel, const std::vector<std::string>& Linhas,
                                               const std::string& LocalPagamento,
                                               const std::vector<std::string>& MensagemCompleta)
{
    const std::string bytes = leArquivo(Caminho);
    const db::Bytes conteudo(bytes.begin(), bytes.end());
    const std::string nome = std::filesystem::path(Caminho).filename().string();
    std::vector<db::Value> l;
    for (int i = 0; i < 8; ++i)
        l.emplace_back(i < static_cast<int>(Linhas.size()) ? Linhas[i] : std::string());
    db::EmTransacao(con_, "grava_boleto_gerado", [&] {
        if (ID_SERASA_PEFIN_ITEM != 0) {
            con_.execute("update orbek_fin.serasa_pefin_item set boleto_impresso = $1, nome_arquivo = $2,"
                         " linha_digitavel = $3, linha_instrucao_1 = $4, linha_instrucao_2 = $5, linha_instrucao_3 = $6,"
                         " linha_instrucao_4 = $7, linha_instrucao_5 = $8, linha_instrucao_6 = $9, linha_instrucao_7 = $10,"
                         " linha_instrucao_8 = $11, local_pagamento = $12 where id_serasa_pefin_item = $13",
                         {conteudo, nome, LinhaDigitavel, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], LocalPagamento,
                          ID_SERASA_PEFIN_ITEM});
            return;
        }
        std::string mensagem;
        for (const std::string& m : MensagemCompleta)
            mensagem += (mensagem.empty() ? "" : "\n") + m;
        con_.execute("insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber, nome_arquivo,"
                     " boleto_impresso, usuario_criacao, data_criacao, origem, valor_boleto, linha_instrucao_1,"
                     " linha_instrucao_2, linha_instrucao_3, linha_instrucao_4, linha_instrucao_5, linha_instrucao_6,"
                     " linha_instrucao_7, linha_instrucao_8, mensagem_completa, justificativa)"
                     " values ($1, $2, $3, upper(session_user), clock_timestamp()::timestamp(0), $4, $5, $6, $7, $8, $9,"
                     " $10, $11, $12, $13, $14, $15)",
                     {SequencialTitulo, nome, conteudo, Origem, Valor, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7],
                      mensagem, Justificativa});
        con_.execute("update orbek_fin.titulo_receber set linha_digitavel_boleto = $1 where sequencial_titulo_receber = $2",
                     {LinhaDigitavel, SequencialTitulo});
    });
    return true;
}

bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double SequencialTitulo)
{
    return !primeiroValor(con_, "select 1 from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = $1 limit 1",
                          {SequencialTitulo})
                .empty();
}

std::string TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo)
{
    try {
        db::Result r = con_.execute(
            "select encode(boleto_impresso, 'base64'), trim(nome_arquivo) from orbek_fin.titulo_receber_boleto"
            " where sequencial_titulo_receber = $1 order by data_criacao desc, id_titulo_receber_boleto desc limit 1",
            {SequencialTitulo});
        if (PQntuples(r.get()) == 0)
            return {};
        std::string nome = nomeLimpo(PQgetvalue(r.get(), 0, 1));
        if (nome.empty()) {
            std::string digitos;
            for (char ch : QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss").toStdString())
                if (ch >= '0' && ch <= '9')
                    digitos += ch;
            nome = "Tit" + numeroTexto(SequencialTitulo) + digitos + ".pdf";
        }
        const QByteArray bytes = QByteArray::fromBase64(QByteArray(PQgetvalue(r.get(), 0, 0)));
        const std::string caminho = (std::filesystem::path(PastaTemporariaPrivada()) / nome).string();
        GravaArquivoPrivado(caminho, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        temporarios_.push_back(caminho);
        return caminho;
    } catch (const std::exception&) {
        return {};
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar)
{
    const std::string caminho = carregarBoleto(SequencialTitulo);
    if (caminho.empty())
        return false;
    try {
        return SaidaArquivo(caminho, Visualizar);
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const std::vector<std::string>& Boletos)
{
    try {
        const std::string modo = primeiroValor(
            con_, "select modo_emissao_documento_edoc from orbek_rh.funcionario where trim(upper(username)) = trim(upper(session_user)) limit 1", {});
        std::vector<std::string> arquivos;
        for (const std::string& b : Boletos)
            if (!b.empty())
                arquivos.push_back(b);
        std::string destino;
        if (!arquivos.empty())
            UnePDFs(arquivos, "Merge.pdf", destino);
        if (destino.empty()) {
            if (ImpressaoBoletoPelaTelaTituloReceber)
                throw Refusal("Nenhum Boleto a Ser Impresso!");
            ui::information(QString::fromStdString("Nenhum Boleto a Ser Impresso!"));
            return true;
        }
        SaidaArquivo(destino, modo == "V" || Imprimir == 0);
        return true;
    } catch (const Refusal&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel,
                                                    bool PaginaNFSeVisivel)
{
    const QDate hoje = QDate::currentDate();
    if (PaginaNFSeVisivel && Operacao == TOperacaoBoleto::opVisualizar)
        return GerarBoleto("M", "I", 0, hoje, "", false, Enviar, SomenteLinhaDigitavel);
    return GerarBoleto("A", Operacao == TOperacaoBoleto::opVisualizar ? "I" : "N", 0, hoje, "", false, Enviar,
                       SomenteLinhaDigitavel);
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor,
                                         QDate DataBase, const std::string& Justificativa, bool regerar, bool Enviar,
                                         bool SomenteLinhaDigitavel)
{
    removeArquivos();
    const std::vector<LinhaBoleto> linhas = SelecionaTitulosBoleto(
        con_, Origem == "A" ? OrigemSelecao::Notas : OrigemSelecao::Titulos, OpcaoValor, DataBase, Avulsa);
    if (linhas.empty())
        para("Não há boletos a serem impressos!");
    const LinhaBoleto& primeira = linhas.front();
    if (TextoColuna(primeira, "SUPPLIER_CODIGO_AUTORIZACAO").empty()) {
        if (ValorColuna(primeira, "CODIGO_BANCO").isNullOrEmpty())
            para("O título referente a nota " + TextoColuna(primeira, "NOTA_SAIDA") +
                 " não esta relacionado a nenhum banco!");
        if (ValorColuna(primeira, "SEQ_CONTA_CORRENTE_DEFAULT").isNullOrEmpty())
            para("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");
    }
    const ConfiguracaoBoleto config = LeConfiguracaoBoleto(con_);
    bool resultado = true;
    bool impressaoFinal = false;
    std::set<double> feitos;
    try {
        for (const LinhaBoleto& l : linhas) {
            const double titulo = NumeroColuna(l, "SEQUENCIAL_TITULO_RECEBER");
            // A title met twice (an order with several notes) is produced once.
            if (!feitos.insert(titulo).second)
                continue;
            if (!SomenteLinhaDigitavel && TextoColuna(l, "SITUACAO_APROVACAO") != "A")
                para("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!");
            bool enviar = false;
            bool lista = false;
            if (Origem == "A" && Enviar && NumeroColuna(l, "NAO_EMITE_BOLETO_FATURAMENTO") == 1) {
                enviar = lista = false;
            } else {
                if (FEnviaBoletoApenasSeNaoExistir == 1) {
                    lista = !ExisteBoletoGerado(titulo);
                    impressaoFinal = lista;
                } else {
                    lista = impressaoFinal = true;
                }
                enviar = Enviar;
            }
            if (!TextoColuna(l, "SUPPLIER_CODIGO_AUTORIZACAO").empty())
                regerar = false;
            std::string caminho;
            if (!regerar)
                caminho = carregarBoleto(titulo);
            if (!caminho.empty()) {
                if (Operacao == "N") {
                    if (!Notificacao(titulo, "", enviar))
                        resultado = impressaoFinal = false;
                    else
                        resultado = true;
                }
            } else {
                const double banco = NumeroColuna(l, "CODIGO_BANCO");
                const bool externo = NumeroColuna(l, "UTILIZA_COBREBEMX") == 1;
                // Without a rule class for the bank there is nothing that could print it: refused
                // before a number is drawn.
                if (externo && !BancoTemClasseRegras(banco))
                    para(MensagemSemComponenteExterno);
                ContextoBoleto c = ContextoDaLinha(con_, l, config, OpcaoValor);
                c.NossoNumero = GeraNossoNumero(titulo);
                c.DataProcessamento = QDateTime::currentDateTime();
                TboTitulo boleto;
                const ResultadoPreenchimento p = PreencheBoleto(boleto, c, &con_);
                std::vector<std::string> mensagem;
                caminho = boleto.GerarPDF("X", Origem, mensagem);
                temporarios_.push_back(caminho);
                const std::string linhaDigitavel = boleto.CodigoBarra().LinhaDigitavel();
                const LinhasHistoricoBoleto h = LinhasHistorico(boleto, p.Observacao.Texto);
                GravaBoletoGerado(caminho, Origem, titulo, NumeroColuna(l, "VALOR"), Justificativa, linhaDigitavel,
                                  std::vector<std::string>(h.Linhas.begin(), h.Linhas.end()), h.LocalPagamento,
                                  mensagem);
                resultado = true;
                if (Origem != "A") {
                    Notificacao(titulo, caminho, enviar);
                } else if (!Notificacao(titulo, "", enviar)) {
                    resultado = impressaoFinal = false;
                }
            }
            if (lista)
                arquivos_.push_back(caminho);
        }
        if (impressaoFinal && Faturamento == 0)
            resultado = ImprimeBoletosGerados(arquivos_);
    } catch (const SilentAbort&) {
        throw;
    } catch (const Refusal&) {
        removeArquivos();
        throw;
    } catch (const std::exception& e) {
        para(e.what());
    }
    removeArquivos();
    return resultado;
}

} // namespace orbek
