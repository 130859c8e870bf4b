#include "boleto/bo_producao.h"

#include "boleto/bo_homologacao.h"
#include "boleto/bo_modelo.h"
#include "boleto/bo_motor_externo.h"
#include "boleto/bo_preenchimento.h"
#include "boleto/bo_registro_bancos.h"
#include "boleto/bo_selecao_boleto.h"
#include "frame/u_orbek.h"
#include "frame/u_notify_fila.h"
#include "frame/u_orbek_arquivos.h"
#include "forms/u_notify.h"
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
#include <map>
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

// The columns of a one-row answer by name ("" for null or a missing column); empty without a row.
std::map<std::string, std::string> linhaUnica(db::Database& c, const std::string& sql, const std::vector<db::Value>& p)
{
    std::map<std::string, std::string> l;
    db::Result r = c.execute(sql, p);
    if (PQntuples(r.get()) == 0)
        return l;
    for (int i = 0; i < PQnfields(r.get()); ++i)
        l[PQfname(r.get(), i)] = PQgetisnull(r.get(), 0, i) ? std::string() : std::string(PQgetvalue(r.get(), 0, i));
    return l;
}

std::string apara(const std::string& t)
{
    const auto i = t.find_first_not_of(" \t\r\n");
    if (i == std::string::npos)
        return {};
    return t.substr(i, t.find_last_not_of(" \t\r\n") - i + 1);
}

std::string numeroTexto(double v)
{
    std::ostringstream s;
    s.precision(15);
    s << v;
    return s.str();
}

} // namespace

const char* const MensagemDivergenciaHomologacao =
    "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!";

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

std::string TF_eDocImpressaoBoleto::EmailsFinanceirosEntidade(double IdEntidade)
{
    const std::vector<Destinatario> d =
        CarregaDestinatarios(1, {std::make_shared<TEntidade>(IdEntidade)}, &con_);
    return d.empty() ? std::string() : d.front().email;
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar)
{
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, "", Enviar);
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho,
                                                         bool Enviar)
{
    if (!Enviar)
        return true;
    if (primeiroValor(con_,
                      "select 1 from orbek_fin.titulo_receber t join orbek_fin.parametros p on p.codigo_empresa = t.codigo_empresa"
                      " where t.sequencial_titulo_receber = $1 and p.enviar_email_boleto = 1",
                      {SequencialTitulo})
            .empty())
        return true;
    // The title with its company's template and process, its client and company, its note.
    auto d = linhaUnica(
        con_,
        "select a.assunto, a.mensagem, pn.remetente_default, a.id_processo_notificacao, c.id_entidade,"
        "       c.nome_cliente as razao_social, c.cgc as cliente_cnpj, t.codigo_empresa, e.cgc as empresa_cnpj,"
        "       e.razao_social as empresa_razao_social, e.endereco as empresa_endereco, e.cep as empresa_cep,"
        "       e.uf as empresa_uf, e.municipio as empresa_cidade, to_char(t.data_vencimento, 'DD/MM/YYYY') as data_vencimento,"
        "       (select trunc(n.nota_saida)::bigint::text from orbek_fin.relacionamento_titulo_receber r"
        "          join orbek_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida"
        "         where r.sequencial_titulo_receber = t.sequencial_titulo_receber"
        "         order by r.id_relacionamento_titulo_receb limit 1) as nota_saida"
        "  from orbek_fin.titulo_receber t"
        "  join orbek_fin.parametros p on p.codigo_empresa = t.codigo_empresa and p.enviar_email_boleto = 1"
        "  join orbek.auto_texto a on a.id_auto_texto = p.id_auto_texto"
        "  left join orbek.processo_notificacao pn on pn.id_processo_notificacao = a.id_processo_notificacao"
        "  join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente"
        "  join orbek_fis.empresa e on e.codigo_empresa = t.codigo_empresa"
        " where t.sequencial_titulo_receber = $1",
        {SequencialTitulo});
    if (d.empty()) {
        if (LogGerenciador)
            LogGerenciador("Esta empresa não está com parâmetros de Notificação configurados.");
        else if (ImpressaoBoletoPelaTelaTituloReceber)
            throw Refusal("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
        else
            ui::warning(QStringLiteral("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados."));
        return true;
    }
    const double entidade = d["id_entidade"].empty() ? 0 : db::toNumber(d["id_entidade"]);
    const std::string destinatarios = entidade == 0 ? std::string() : EmailsFinanceirosEntidade(entidade);

    auto n = std::make_shared<TNotificacoes>();
    n->chave = numeroTexto(SequencialTitulo);
    n->tabela = "ORBEK_FIN.TITULO_RECEBER";
    n->remetente = d["remetente_default"];
    n->destinatario = destinatarios;
    n->assunto = d["assunto"];
    n->mensagem = d["mensagem"];
    n->nome = d["razao_social"];
    n->codigoEmpresa = d["codigo_empresa"].empty() ? 0 : db::toNumber(d["codigo_empresa"]);
    n->idProcesso = d["id_processo_notificacao"].empty() ? 0 : db::toNumber(d["id_processo_notificacao"]);
    n->Entidade = std::make_shared<TEntidade>(entidade);
    const std::pair<const char*, const char*> tags[] = {
        {"<EMPRESA_CNPJ>", "empresa_cnpj"},     {"<EMPRESA_RAZAO_SOCIAL>", "empresa_razao_social"},
        {"<EMPRESA_ENDERECO>", "empresa_endereco"}, {"<EMPRESA_CEP>", "empresa_cep"},
        {"<EMPRESA_UF>", "empresa_uf"},         {"<EMPRESA_CIDADE>", "empresa_cidade"},
        {"<CLIENTE_CNPJ>", "cliente_cnpj"},     {"<CLIENTE_RAZAO_SOCIAL>", "razao_social"}};
    for (const auto& [tag, coluna] : tags)
        n->Entidade->adicionarTag(tag, d[coluna]);
    for (const char* vazia : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        n->Entidade->adicionarTag(vazia, "");
    n->Entidade->adicionarTag("<TITULO_DATA_VENCIMENTO>", d["data_vencimento"]);
    n->Entidade->adicionarTag("<TITULO_NUMERO_NOTA>", d["nota_saida"]);

    const std::string caminho = Caminho.empty() ? carregarBoleto(SequencialTitulo) : Caminho;
    if (!caminho.empty()) {
        auto anexo = std::make_shared<TAnexo>();
        anexo->nomeArquivo = std::filesystem::path(caminho).filename().string();
        anexo->caminhoArquivo = caminho;
        anexo->tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
        n->ListaAnexos.push_back(anexo);
        n->Entidade->adicionarTag("<LISTA_ANEXO>", anexo->nomeArquivo);
    }

    if (!apara(destinatarios).empty() && !apara(n->remetente).empty())
        return TF_Notify::notificar({n}, &con_);

    if (NotificacaoAvisada || !LogGerenciador)
        return true;
    const auto nfe = linhaUnica(
        con_,
        "select trunc(nf.numero_documento)::bigint::text as numero, nf.serie"
        "  from orbek_fin.relacionamento_titulo_receber r"
        "  join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = r.sequencial_nota_saida and ns.situacao = 'I'"
        "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal and nf.situacao = 'A'"
        " where r.sequencial_titulo_receber = $1 order by r.id_relacionamento_titulo_receb limit 1",
        {SequencialTitulo});
    const std::string nota = (nfe.count("numero") ? nfe.at("numero") : std::string()) + " série " +
                             (nfe.count("serie") ? nfe.at("serie") : std::string());
    if (apara(n->remetente).empty())
        LogGerenciador("É necessário informar o email do remetente(Processo Notificação 1) para a NFe " + nota);
    if (apara(destinatarios).empty())
        LogGerenciador("É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe " +
                       nota);
    NotificacaoAvisada = true;
    return false;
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
                    if (!GerarNotificacaoEnvioBoleto(titulo, "", enviar))
                        resultado = impressaoFinal = false;
                    else
                        resultado = true;
                }
            } else {
                const double banco = NumeroColuna(l, "CODIGO_BANCO");
                const bool externo = NumeroColuna(l, "UTILIZA_COBREBEMX") == 1;
                // Without a rule class for the bank only a registered outside engine can print it;
                // without one it is refused before a number is drawn.
                MotorBoletoExterno* motor = nullptr;
                if (externo && !BancoTemClasseRegras(banco) && !(motor = MotorBoletoExternoRegistrado()))
                    para(MensagemSemComponenteExterno);
                ContextoBoleto c = ContextoDaLinha(con_, l, config, OpcaoValor);
                if (motor) {
                    c.NossoNumero = GeraNossoNumero(titulo);
                    c.DataProcessamento = QDateTime::currentDateTime();
                    ImprimeBoletoCobreBemX(*motor, c, config.CalculoMulta, AjustesMotorBoletoInstalacao(), con_);
                    // The engine's print ends the run: later titles wait, nothing is stored or merged.
                    removeArquivos();
                    return resultado;
                }
                // From the receivable screens the settings are checked against the homologated key
                // before a number is drawn: a divergence stops the title's boleto.
                VDivergenciaHomologacao = false;
                if (ImpressaoBoletoPelaTelaTituloReceber) {
                    EntradaHomologacao h;
                    h.Titulo = l;
                    h.ParametrosFinanceiro = c.ParametrosFinanceiro;
                    h.Parametros = c.Parametros;
                    h.ObservacaoBoleto = c.ObservacaoModelo;
                    h.PostoAgencia = TextoColuna(c.AgenciaBoleto, "POSTO_AGENCIA");
                    h.DadosAgenciaBoleto = DadosAgenciaBoleto(c.AgenciaBoleto);
                    VerificaHomologacaoBoleto(h, &con_);
                    if (ExisteDivergenciaHomologacao(&con_)) {
                        VDivergenciaHomologacao = true;
                        para(MensagemDivergenciaHomologacao);
                    }
                }
                c.NossoNumero = GeraNossoNumero(titulo);
                const bool correspondente = !ValorColuna(l, "BANCO_CORRESPONDENTE").isNullOrEmpty() &&
                                            NumeroColuna(l, "BANCO_CORRESPONDENTE") != 0;
                AcabouFaixaNN(con_, correspondente ? NumeroColuna(l, "BANCO_CORRESPONDENTE") : banco,
                              correspondente ? NumeroColuna(l, "SEQ_CONTA_CORRESPONDENTE")
                                             : NumeroColuna(l, "SEQ_CONTA_CORRENTE_DEFAULT"));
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
                    GerarNotificacaoEnvioBoleto(titulo, caminho, enviar);
                } else if (!GerarNotificacaoEnvioBoleto(titulo, "", enviar)) {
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
    } catch (const Refusal& e) {
        if (!ImpressaoBoletoPelaTelaTituloReceber)
            para(e.what());
        removeArquivos();
        throw;
    } catch (const std::exception& e) {
        para(e.what());
    }
    removeArquivos();
    return resultado;
}

} // namespace orbek
