#include "banking/remittance/remessa_pagamento.h"

#include "banking/remittance/texto_remessa.h"
#include "banking/remittance/u_relatorio_log_remessa_pagfor.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/array_literal.h"
#include "platform/db/transacao.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace orbek {

namespace mensagens_remessa {
const char* const TituloLiquidado = "Título já está liquidado!";
const char* const ModalidadeInvalida = "Modalidade de pagamento inválida ou não preenchida!";
const char* const TipoServicoInvalido = "\"Tipo de Serviço\" inválido ou não preenchido!";
const char* const EnvioCancelado = "Envio do arquivo cancelado !";
const char* const ParametrizarDiretorio = "É necessário parametrizar o diretório do arquivo de remessa!";
std::string CpfInvalido(const std::string& Documento) { return "CPF " + Documento + " está inválido!"; }
std::string CnpjInvalido(const std::string& Documento) { return "CNPJ " + Documento + " está inválido!"; }
std::string ArquivoExiste(const std::string& Caminho) {
    return "O arquivo " + Caminho + " já existe no diretório! Por favor, digite outro nome!";
}
std::string ArquivoGerado(const std::string& Caminho) { return "Arquivo " + Caminho + " gerado !"; }
} // namespace mensagens_remessa

namespace {

// The text of a number column as a whole number ("7001", not "7001.0").
std::string inteiroRemessa(double v) {
    return std::to_string(static_cast<long long>(std::llround(v)));
}

std::string aparadoRemessa(const db::Field& f) { return AparaTexto(f.asString()); }

db::DateTime hojeEstacao() {
    const QDate d = ui::workstationNow().date();
    return db::DateTime::fromDate(d.year(), d.month(), d.day());
}

} // namespace

ExecucaoRemessa::ExecucaoRemessa(TF_Enviar_Pagamento_Banco** Tela, TF_Enviar_Pagamento_Banco_Senha& Senha,
                                 EscritorRemessaPagamento& Escritor)
    : tela_(Tela), senha_(Senha), escritor_(Escritor) {}

ExecucaoRemessa::~ExecucaoRemessa() = default;

TF_Enviar_Pagamento_Banco& ExecucaoRemessa::Tela() const {
    if (!tela_ || !*tela_) throw std::logic_error("A tela de envio de pagamento não foi informada ao escritor da remessa.");
    return **tela_;
}

db::DateTime ExecucaoRemessa::DataPagamento() const {
    return Tela().Q_Pagamento().FieldByName("DATA_PAGAMENTO").asDateTime();
}

db::DateTime ExecucaoRemessa::Agora() {
    const QDateTime a = ui::workstationNow();
    return db::DateTime::fromParts(a.date().year(), a.date().month(), a.date().day(), a.time().hour(),
                                   a.time().minute(), a.time().second());
}

records::ArquivoRegistros& ExecucaoRemessa::ArquivoRemessa() {
    if (!arquivo_) throw std::logic_error("O arquivo de remessa só existe enquanto o escritor grava os registros.");
    return *arquivo_;
}

db::Query& ExecucaoRemessa::AbreArquivo(const std::vector<std::string>& LinhasExtras,
                                        const std::function<void(db::Query&)>& Prepara) {
    TF_Enviar_Pagamento_Banco& tela = Tela();
    db::Query& q = tela.Q_Arquivo();
    q.Close();
    q.SQL().Clear();
    q.SQL().setText(tela.SQLBaseArquivo());
    for (const std::string& l : LinhasExtras) q.SQL().Add(l);
    db::Query& pagamento = tela.Q_Pagamento();
    q.ParamByName("sequencial_pagamento").setValue(pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").value());
    q.ParamByName("data_pagamento").setValue(pagamento.FieldByName("DATA_PAGAMENTO").value());
    if (Prepara) Prepara(q);
    q.Open();
    return q;
}

std::string EscritorRemessaPagamento::MensagemModalidade() const { return mensagens_remessa::ModalidadeInvalida; }

std::string EscritorRemessaPagamento::MensagemArquivoGerado(const std::string& Caminho) const {
    return mensagens_remessa::ArquivoGerado(Caminho);
}

void ExecucaoRemessa::RegistraLogRemessa(const std::string& Mensagem, double CodigoFornecedor,
                                         double SequencialTituloPagar) {
    if (!log_) throw std::logic_error("O log da remessa só recebe linhas durante a validação.");
    log_->Registra(Mensagem, CodigoFornecedor, SequencialTituloPagar);
}

void ExecucaoRemessa::valida() {
    db::Query& q = Tela().Q_Arquivo();
    // What the shared checks read from the database, once for the whole batch: the settled titles
    // among the batch's and the switch of the tax-id check.
    std::vector<double> titulos;
    for (q.First(); !q.Eof(); q.Next())
        if (aparadoRemessa(q.FieldByName("TIPO")) == "D")
            titulos.push_back(std::round(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat()));
    std::map<long long, double> liquidados;  // title -> its supplier
    if (!titulos.empty()) {
        db::Query l(*q.database());
        l.SQL().setText("select " + escritor_.Programa() +
                        " sequencial_titulo_pagar, codigo_fornecedor\n"
                        "  from orbek_fin.titulo_pagar\n"
                        " where sequencial_titulo_pagar = any(cast(:chaves as double precision[]))\n"
                        "   and data_baixa is not null");
        l.ParamByName("chaves").setAsString(db::LiteralArray(titulos));
        l.Open();
        for (; !l.Eof(); l.Next())
            liquidados[std::llround(l.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat())] =
                l.FieldByName("CODIGO_FORNECEDOR").asFloat();
    }
    const bool validaDocumento = escritor_.ValidaDocumentoFornecedor() && [] {
        const db::Value validar = LeConfiguracao("validar_cnpj_cpf");
        return !validar.isNull() && validar.toDouble() == 1;
    }();

    for (q.First(); !q.Eof(); q.Next()) {
        const double fornecedor = q.FieldByName("CODIGO_FORNECEDOR").asFloat();
        const double titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
        if (aparadoRemessa(q.FieldByName("TIPO")) == "D") {
            if (auto l = liquidados.find(std::llround(titulo)); l != liquidados.end())
                RegistraLogRemessa(mensagens_remessa::TituloLiquidado, l->second, titulo);
            if (validaDocumento) {
                const std::string documento = q.FieldByName("CGC_FORNECEDOR").asString();
                if (aparadoRemessa(q.FieldByName("TIPO_PESSOA")) == "F") {
                    senha_.CheckCPF1.setCPF(documento);
                    if (!senha_.CheckCPF1.Valid)
                        RegistraLogRemessa(mensagens_remessa::CpfInvalido(documento), fornecedor, titulo);
                } else {
                    senha_.CheckCGC1.setCGC(documento);
                    if (!senha_.CheckCGC1.Valid)
                        RegistraLogRemessa(mensagens_remessa::CnpjInvalido(documento), fornecedor, titulo);
                }
            }
        }
        const std::string modalidade = aparadoRemessa(q.FieldByName("MODALIDADE_PAGAMENTO"));
        const auto validaModalidade = [&] {
            if (modalidade.empty() || !escritor_.EscreveModalidade(modalidade))
                RegistraLogRemessa(escritor_.MensagemModalidade(), fornecedor, titulo);
        };
        if (!escritor_.ModalidadeAposItem()) validaModalidade();
        if (escritor_.LotesPorFinalidade() && aparadoRemessa(q.FieldByName("FINALIDADE_DOC")).empty())
            RegistraLogRemessa(mensagens_remessa::TipoServicoInvalido, fornecedor, titulo);
        escritor_.ValidaItem(*this);
        if (escritor_.ModalidadeAposItem()) validaModalidade();
    }
    log_->Grava();
}

void ExecucaoRemessa::mostraLog() {
    db::Query& pagamento = Tela().Q_Pagamento();
    TF_Relatorio_Log_Remessa_Pagfor relatorio(log_->Conexao());
    relatorio.QRLabel2->caption = QString::fromStdString("Empresa: " + pagamento.FieldByName("RAZAO_SOCIAL_EMPRESA").asString());
    const db::DateTime data = pagamento.FieldByName("DATA_PAGAMENTO").asDateTime();
    relatorio.QRLabel3->caption = QString::fromStdString("Data Pagamento: " + data.toString());
    relatorio.QRLabel11->caption = QString::fromStdString(
        "Número Pagamento: " + inteiroRemessa(pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").asFloat()));
    relatorio.Q_Relatorio.Close();
    relatorio.Q_Relatorio.ParamByName("execucao").setAsFloat(log_->Execucao());
    relatorio.Q_Relatorio.Open();
    relatorio.Visualiza();
}

std::filesystem::path ExecucaoRemessa::escolheCaminho() {
    TF_Enviar_Pagamento_Banco& tela = Tela();
    db::Query& parametro = tela.Q_Parametro();
    const std::string pasta = parametro.IsEmpty() ? std::string() : aparadoRemessa(parametro.FieldByName("DIRETORIO_ARQUIVO_REMESSA"));
    if (pasta.empty()) {
        ui::error(QString::fromUtf8(mensagens_remessa::ParametrizarDiretorio));
        Abort();
    }
    // The daily sequence counts the names already stored for the day the file is written.
    const db::DateTime hoje = hojeEstacao();
    db::Query& remessa = tela.Q_Remessa();
    remessa.Close();
    remessa.ParamByName("data").setAsDateTime(hoje);
    remessa.Open();
    nome_ = NomeArquivoRemessa(hoje, remessa.FieldByName("REMESSA").asInteger());
    std::filesystem::path caminho = CaminhoArquivoRemessa(pasta, nome_ + escritor_.Extensao());
    // An existing file is never overwritten: asked again as long as the chosen path exists.
    std::error_code falha;
    while (std::filesystem::exists(caminho, falha)) {
        ui::warning(QString::fromStdString(mensagens_remessa::ArquivoExiste(caminho.string())));
        TOpenDialogRemessa& dialogo = senha_.OpenDialog1();
        dialogo.FileName = caminho.string();
        if (!dialogo.Execute()) Abort();
        caminho = NomeMaiusculo(std::filesystem::path(dialogo.FileName));
        nome_ = caminho.stem().string();
    }
    return caminho;
}

void ExecucaoRemessa::marcaEnviado() {
    db::Query& pagamento = Tela().Q_Pagamento();
    db::Database& banco = *pagamento.database();
    const db::Value sequencial = pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").value();
    const std::string tag = escritor_.Programa();
    // Its own transaction, or a savepoint inside the host's when the host has one open.
    db::UnidadeTransacao unidade(banco, "orbek_marca_remessa");
    bool publicado = false;
    try {
        // The database's move counts the remittance on the paying account and marks the batch
        // sent, only while it is still approved.
        db::Query marca(banco);
        marca.SQL().setText("select " + tag + " pkg_pagamento_eletronico.marca_enviado("
                            ":sequencial_pagamento::double precision, :nome_arquivo::varchar) as marcados");
        marca.ParamByName("sequencial_pagamento").setValue(sequencial);
        marca.ParamByName("nome_arquivo").setValue(db::Value(nome_));
        marca.Open();
        const long long marcados = static_cast<long long>(marca["MARCADOS"].asFloat());
        // Sent meanwhile from another workstation (or no longer there): no second file.
        if (marcados != 1)
            throw Refusal("Somente pagamentos aprovados podem ser enviados.", Refusal::Kind::Information);
        arquivo_->publica();
        publicado = true;
        unidade.Confirma();
    } catch (...) {
        try {
            unidade.Desfaz();
        } catch (...) {
            // The session is gone or failed: its transaction went with it.
        }
        if (publicado) {
            std::error_code ignorado;
            std::filesystem::remove(caminho_, ignorado);
        }
        throw;
    }
}

void ExecucaoRemessa::Executa() {
    TF_Enviar_Pagamento_Banco& tela = Tela();
    db::Query& arquivo = AbreArquivo();
    senha_.TotalEsperado = 0;
    ErroArquivo = 0;

    log_ = std::make_unique<LogRemessaPagfor>();
    valida();
    if (log_->Quantidade() > 0) {
        ErroArquivo = 1;
        mostraLog();
        ui::information(QString::fromUtf8(mensagens_remessa::EnvioCancelado));
        Abort();
    }
    log_.reset();

    if (arquivo.IsEmpty() && !escritor_.ArquivoSemItens()) return;

    caminho_ = escolheCaminho();

    arquivo_ = std::make_unique<records::ArquivoRegistros>(caminho_, records::Gravacao::Parcial);
    QtdeDetalhes = 0;
    ErroArquivo = 0;
    senha_.TotalGerado = 0;
    senha_.RegistrosControle = 0;
    senha_.RegistrosGerados = 0;
    arquivo.First();
    senha_.TotalEsperado = arquivo.IsEmpty() ? 0 : arquivo.FieldByName("VALOR_TOTAL").asFloat();
    escritor_.EscreveRegistros(*this);
    arquivo_->fechaParcial();

    db::Query& pagamento = tela.Q_Pagamento();
    const ContadoresRemessa contadores{QtdeDetalhes, senha_.TotalGerado, senha_.TotalEsperado, senha_.RegistrosControle,
                                       senha_.RegistrosGerados};
    const ResultadoVerificacaoRemessa verificacao =
        VerificaArquivoRemessa(pagamento.FieldByName("CODIGO_BANCO").asString(),
                               pagamento.FieldByName("LEIAUTE_PAGFOR").asString(), arquivo_->caminhoParcial(),
                               contadores, escritor_.PosicoesValores());
    for (const std::string& m : verificacao.Mensagens) ui::information(QString::fromStdString(m));
    if (verificacao.Erro()) {
        ErroArquivo = 1;
        arquivo_.reset();  // the partial file goes: the batch can be sent again
        return;
    }

    marcaEnviado();
    arquivo_.reset();
    ui::information(QString::fromStdString(escritor_.MensagemArquivoGerado(caminho_.string())));
}

void ExecutaRemessa(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                    TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha, EscritorRemessaPagamento& Escritor) {
    if (!F_Enviar_Pagamento_Banco_Senha)
        throw std::logic_error("A confirmação de envio de pagamento não foi informada ao escritor da remessa.");
    ExecucaoRemessa execucao(F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha, Escritor);
    execucao.Executa();
}

} // namespace orbek
