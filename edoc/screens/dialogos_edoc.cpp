#include "edoc/screens/dialogos_edoc.h"

#include "frame/rotinas.h"
#include "platform/db/value.h"
#include "platform/db/transacao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <libpq-fe.h>

#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <regex>
#include <stdexcept>

namespace orbek {

// ---- Observations ----

namespace {

struct AlvoObservacao {
    const char* tipo;
    const char* tabela;
    const char* coluna;
    const char* chave;
};
constexpr AlvoObservacao kAlvos[] = {
    {"ne", "orbek_mat.nota_entrada", "observacoes_adicionais", "id_nota_fiscal"},
    {"ns", "orbek_mat.nota_saida", "observacoes_corpo", "id_nota_fiscal"},
    {"ct", "orbek_fis.cte", "observacoes_gerais", "id_cte"},
    {"mdf", "orbek_fis.mdfe", "informacao_complementar", "id_mdfe"},
};

const AlvoObservacao* alvo(const std::string& Tipo) {
    for (const AlvoObservacao& a : kAlvos)
        if (Tipo == a.tipo) return &a;
    return nullptr;
}

} // namespace

std::optional<std::string> perguntaObservacoes(const std::string& Tipo, std::size_t Documentos) {
    if (Documentos <= 1) return std::nullopt;
    if (Tipo == "ne" || Tipo == "ns")
        return std::string("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s "
                           "selecionadas.\rCofirma a operação?");
    if (Tipo == "ct")
        return std::string("Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s "
                           "selecionadas.\rCofirma a operação?");
    return std::nullopt;
}

bool observacoesSomenteLeitura(const std::string& SituacaoPrimeiraNota) { return AparaTexto(SituacaoPrimeiraNota) == "C"; }

void gravarObservacoes(const std::string& Tipo, const std::vector<double>& Documentos, const std::string& Texto) {
    try {
        const AlvoObservacao* a = alvo(Tipo);
        if (!a) throw std::invalid_argument("Tipo de documento desconhecido: \"" + Tipo + "\".");
        // A manifest's text goes to that manifest only.
        if (Tipo == "mdf" && Documentos.size() > 1) throw std::invalid_argument("A observação do MDF-e é de um só manifesto.");
        db::Database& b = db::databaseByAlias(db::kDataBaseAlias);
        db::EmTransacao(b, "observacoes_edoc", [&] {
            for (double id : Documentos) {
                const db::Result r = b.execute(std::string("update ") + a->tabela + " set " + a->coluna + " = $1 where " +
                                                   a->chave + " = $2",
                                               {Texto, id});
                if (std::string(PQcmdTuples(r.get())) == "0") {
                    throw std::runtime_error("Documento " + db::fixedNumber(id, 0) + " não encontrado.");
                }
            }
        });
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(kMsgProblemasObservacoes) + "\n" + e.what());
    }
}

// ---- Number confirmation ----

std::optional<std::string> validaNumeroNota(const std::string& Digitado, double Esperado) {
    const std::string t = AparaTexto(Digitado);
    if (t.empty()) return std::string("É necessário informar o número da Nota!");
    const std::string esperado = db::generalNumber(Esperado, 15);
    // The plant's number format: "." groups thousands, "," is the decimal separator.
    static const std::regex numero(R"([+-]?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?)");
    if (!std::regex_match(t, numero))
        return "O Número de Documento informado (" + Digitado + ") não é um número. Por favor, verifique!";
    std::string c;
    for (char ch : t)
        if (ch != '.') c += ch == ',' ? '.' : ch;
    if (db::leadingNumber(c).value_or(0) != Esperado)
        return "O Número de Documento informado (" + Digitado +
               ") não corresponde com a Sequencia correta de Numeração das Notas (" + esperado + "). Por favor, verifique!";
    return std::nullopt;
}

// ---- NFS-e key ----

std::string fonteDadosNFSe() {
    const char* v = std::getenv("ORBEK_EDOC_NFSE_DSN");
    return v && *v ? std::string(v) : std::string("EdocNFSe");
}

namespace {

class BancoNFSeOdbc : public BancoNFSeManager {
public:
    explicit BancoNFSeOdbc(std::string Fonte) : fonte_(std::move(Fonte)), nome_(QUuid::createUuid().toString()) {}
    ~BancoNFSeOdbc() override {
        { QSqlDatabase::database(nome_, false).close(); }
        QSqlDatabase::removeDatabase(nome_);
    }
    int aplicarChave(const std::string& Protocolo, const db::DateTime& Hoje, const std::string& Rps) override {
        if (!QSqlDatabase::isDriverAvailable("QODBC"))
            throw std::runtime_error("O driver ODBC do Qt não está instalado nesta estação.");
        QSqlDatabase banco = QSqlDatabase::contains(nome_) ? QSqlDatabase::database(nome_, false)
                                                           : QSqlDatabase::addDatabase("QODBC", nome_);
        banco.setDatabaseName(QString::fromStdString(fonte_));
        if (!banco.isOpen() && !banco.open())
            throw std::runtime_error("Falha ao conectar ao banco de NFSe do Manager eDoc (" + fonte_ +
                                     "): " + banco.lastError().text().toStdString());
        QSqlQuery q(banco);
        q.prepare("update TspdNFSe set nprotocolo = ?, dtautorizacao = ?, nnota = ?, codverificacao = '', situacao = 'ENVIADA'"
                  " where nrps = ? and situacao = 'REJEITADA'");
        int a, m, d, h, mi, s, ms;
        Hoje.decode(a, m, d, h, mi, s, ms);
        q.addBindValue(QString::fromStdString(Protocolo));
        q.addBindValue(QDate(a, m, d));
        q.addBindValue(QString::fromStdString(Rps));
        q.addBindValue(QString::fromStdString(Rps));
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
        return q.numRowsAffected();
    }

private:
    std::string fonte_;
    QString nome_;
};

} // namespace

std::unique_ptr<BancoNFSeManager> bancoNFSeOdbc(const std::string& FonteDados) {
    return std::make_unique<BancoNFSeOdbc>(FonteDados);
}

std::string protocoloChaveNFSe(const std::string& Chave, const db::DateTime& Hoje) {
    char data[16];
    std::snprintf(data, sizeof data, "%02d/%02d/%04d", Hoje.day(), Hoje.month(), Hoje.year());
    return Chave + "_" + data + " 00:00:00_1_2705101";
}

std::string aplicarChaveNFSe(BancoNFSeManager& Banco, const std::string& Chave, const std::string& Rps,
                             const db::DateTime& Hoje) {
    std::string chave = AparaTexto(Chave);
    for (char& c : chave) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string rps = AparaTexto(Rps);
    if (chave.size() < 8 || rps.empty()) throw std::invalid_argument(kMsgInformeChave);
    return Banco.aplicarChave(protocoloChaveNFSe(chave, Hoje), Hoje.date(), rps) > 0 ? kMsgChaveAplicada
                                                                                    : kMsgNenhumaRpsRejeitada;
}

} // namespace orbek
