#include "payables/banco_regras.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/value.h"

#include <QString>

#include <cstdlib>
#include <libpq-fe.h>

namespace orbek {

namespace {

double numeroBancoRegras(db::Database& b, const std::string& sql, const std::vector<db::Value>& p) {
    db::Result r = b.execute(sql, p);
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0)) return 0;
    return db::leadingNumber(PQgetvalue(r.get(), 0, 0)).value_or(0);
}

// Kind filter of a copy: 99 stands for both kinds.
double filtroTiposBancoRegras(TiposConfigBoleto t) {
    if (t.CodigoBarra && t.LinhaDigitavel) return 99;
    return t.CodigoBarra ? 0 : 1;
}

const char* const kFiltroTiposBancoRegras = " and ($2 = 99 or tipo = $2)";

} // namespace

double ProximaOrdemConfigBoleto(db::Database& Banco) {
    return numeroBancoRegras(Banco, "select coalesce(max(ordem) + 1, 0) from orbek_fin.config_boleto", {});
}

std::vector<std::string> NomesCamposConfigBoleto(db::Database& Banco) {
    db::Result r = Banco.execute("select upper(column_name) from information_schema.columns"
                                 " where table_schema = 'orbek_fin' and table_name = 'titulo_pagar_modalidade'"
                                 " order by ordinal_position");
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(r.get()); ++i) out.emplace_back(PQgetvalue(r.get(), i, 0));
    return out;
}

bool NomeCampoConfigBoletoValido(db::Database& Banco, const std::string& Nome) {
    const std::string n = QString::fromStdString(Nome).trimmed().toUpper().toStdString();
    if (n.empty()) return false;
    for (const std::string& c : NomesCamposConfigBoleto(Banco))
        if (c == n) return true;
    return false;
}

long long ContaConfigBoleto(db::Database& Banco, double CodigoBanco, TiposConfigBoleto Tipos) {
    if (!Tipos.algum()) return 0;
    return static_cast<long long>(numeroBancoRegras(
        Banco, std::string("select count(*) from orbek_fin.config_boleto where codigo_banco = $1") + kFiltroTiposBancoRegras,
        {db::Value(CodigoBanco), db::Value(filtroTiposBancoRegras(Tipos))}));
}

bool CopiaConfigBoleto(db::Database& Banco, double Origem, double Destino, TiposConfigBoleto Tipos) {
    if (Origem == Destino) throw Refusal("Não é permitido fazer a copia para o mesmo banco!");
    if (!Tipos.algum()) return false;
    const db::Value tipos(filtroTiposBancoRegras(Tipos));
    const bool propria = !Banco.InTransaction();
    if (propria) Banco.StartTransaction();
    try {
        Banco.execute(std::string("delete from orbek_fin.config_boleto where codigo_banco = $1") + kFiltroTiposBancoRegras,
                      {db::Value(Destino), tipos});
        Banco.execute("insert into orbek_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo)"
                      " select ordem, $3, nome_campo, posicao, tamanho, descricao, tipo from orbek_fin.config_boleto"
                      " where codigo_banco = $1" + std::string(kFiltroTiposBancoRegras) +
                          " order by tipo, ordem",
                      {db::Value(Origem), tipos, db::Value(Destino)});
        if (propria) Banco.Commit();
    } catch (...) {
        if (propria && Banco.InTransaction()) Banco.Rollback();
        throw;
    }
    return true;
}

std::optional<double> ContaCorrentePadraoBanco(db::Database& Banco, double CodigoBanco, const std::string& NumeroConta) {
    const std::string n = QString::fromStdString(NumeroConta).trimmed().toStdString();
    if (n.empty()) return std::nullopt;
    db::Result r = Banco.execute("select min(c.sequencial_conta_corrente) from orbek_fin.conta_corrente c"
                                 "  join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia"
                                 " where a.codigo_banco = $1 and c.numero_conta = $2",
                                 {db::Value(CodigoBanco), db::Value(n)});
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0)) return std::nullopt;
    return db::leadingNumber(PQgetvalue(r.get(), 0, 0)).value_or(0);
}

double BuscaTipoCodBarPadrao(db::Database& Banco, double CodigoBanco) {
    return numeroBancoRegras(Banco,
                             "select /*PRG #6018 */ id_tipo_codbar from orbek_fin.tipo_codbar"
                             " where codigo_banco = $1 and codigo_barra_padrao = 1",
                             {db::Value(CodigoBanco)});
}

std::string DescricaoTipoCodBar(db::Database& Banco, double IdTipoCodBar, double CodigoBanco) {
    db::Result r = Banco.execute("select /*PRG #6018 */ descricao from orbek_fin.tipo_codbar"
                                 " where id_tipo_codbar = $1 and codigo_banco = $2",
                                 {db::Value(IdTipoCodBar), db::Value(CodigoBanco)});
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0)) return {};
    return PQgetvalue(r.get(), 0, 0);
}

double TipoCodBarAposBanco(db::Database& Banco, double CodigoBanco, bool CampoPreenchido, double& UltimoBanco, double Tipo,
                           bool TemTipo) {
    const bool mudou = CampoPreenchido && CodigoBanco != UltimoBanco;
    if (!mudou && TemTipo) return Tipo;
    UltimoBanco = CodigoBanco;
    const double padrao = BuscaTipoCodBarPadrao(Banco, CodigoBanco);
    return padrao > 0 ? padrao : Tipo;
}

const std::vector<std::string>& ColunasLayoutCheque() {
    static const std::vector<std::string> colunas = [] {
        std::vector<std::string> c = {"QUANTIDADE_LINHAS", "LARGURA", "IMPRESSAO_OITAVOS", "QUANTIDADE_CHEQUES"};
        for (const char* item : {"VALOR", "EXTENSO1", "EXTENSO2", "NOMINAL", "DATA", "ANO"}) c.push_back(std::string("LINHA_") + item);
        for (const char* sufixo : {"", "_CHEQUE2", "_CHEQUE3"})
            for (const char* item : {"VALOR", "EXTENSO1", "EXTENSO2", "NOMINAL", "DATA", "ANO"})
                c.push_back(std::string("COLUNA_") + item + sufixo);
        return c;
    }();
    return colunas;
}

void PreencheLayoutChequeVazio(db::DataSet& Banco) {
    for (const std::string& c : ColunasLayoutCheque()) {
        db::Field* f = Banco.FindField(c);
        if (f && f->isNull()) f->setAsFloat(c == "QUANTIDADE_CHEQUES" ? 1 : 0);
    }
}

PaginaCheque PaginaChequeBanco(const db::DataSet& Banco) {
    PaginaCheque p;
    p.Linhas = Banco.FieldByName("QUANTIDADE_LINHAS").asInteger();
    p.Largura = Banco.FieldByName("LARGURA").asInteger();
    const db::Field& q = Banco.FieldByName("QUANTIDADE_CHEQUES");
    p.Cheques = q.isNull() || q.asInteger() < 1 ? 1 : q.asInteger();
    p.Oitavos = Banco.FieldByName("IMPRESSAO_OITAVOS").asInteger() == 1;
    return p;
}

} // namespace orbek
