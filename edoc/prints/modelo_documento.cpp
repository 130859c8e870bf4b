/*
 * Reads document models with their stored SQL commands and parameters, and runs those commands to
 * get the data for a document. The definitions come from plain queries; the stored statements run
 * only inside EmLeituraSomente, which undoes whatever they did. ligaParametros fills their
 * parameters by name and leLinhas copies the result into a DadosComando, which needs no open query
 * afterwards. From there the data goes on as report rows or as the fields of a document merge.
 */
#include "edoc/prints/modelo_documento.h"

#include "platform/report/dataset_rows.h"

#include <QString>

#include <algorithm>
#include <atomic>

namespace orbek {

namespace {

// Goes through QString so that accented letters are raised too, which a byte by byte conversion of
// UTF-8 would miss.
std::string maiusculasModelo(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// The query must stand on a row and have selected all five columns read here.
ModeloDocumento modeloDe(db::Query& q) {
    ModeloDocumento m;
    m.id = q.FieldByName("ID_MODELO_DOCUMENTO").asFloat();
    m.descricao = q.FieldByName("DESCRICAO").asString();
    m.nomeArquivo = q.FieldByName("NOME_ARQUIVO").asString();
    m.tipo = QString::fromStdString(q.FieldByName("TIPO").asString()).trimmed().toStdString();
    m.modelo = q.FieldByName("MODELO").asBytes();
    return m;
}

// With SoPermitido the permission is part of the where clause, so a forbidden model and a missing
// one both answer nullopt.
std::optional<ModeloDocumento> leModelo(db::Database& Banco, double IdModelo, bool SoPermitido) {
    db::Query q(Banco);
    q.SQL().Add("select id_modelo_documento, descricao, nome_arquivo, modelo, tipo from orbek.modelo_documento");
    q.SQL().Add(" where id_modelo_documento = :id");
    if (SoPermitido) q.SQL().Add("   and orbek.modelo_documento_permitido(id_modelo_documento)");
    q.ParamByName("id").setAsFloat(IdModelo);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return modeloDe(q);
}

// The keys of Valores must be in upper case, since the parameter's name is raised before the
// lookup. A given value wins over the master's column of the same name; a parameter found in
// neither is left untouched.
void ligaParametros(db::Query& q, const ParametrosComando& Valores, const DadosComando* Mestre) {
    for (int i = 0; i < q.ParamCount(); ++i) {
        db::Param& p = q.Params(i);
        const auto v = Valores.find(maiusculasModelo(p.name()));
        if (v != Valores.end()) {
            p.setValue(v->second.valor);
            if (v->second.tipo != db::FieldType::Unknown) p.setDataType(v->second.tipo);
            continue;
        }
        // A detail command sees just the first row of its master. A master without rows supplies
        // nothing.
        if (Mestre && !Mestre->linhas.empty()) {
            const std::string nome = maiusculasModelo(p.name());
            for (size_t c = 0; c < Mestre->campos.size(); ++c)
                if (maiusculasModelo(Mestre->campos[c]) == nome) {
                    p.setValue(Mestre->linhas.front()[c]);
                    break;
                }
        }
    }
}

// Column names are taken before the rows, so an empty result still has its columns. linhas and
// textos grow together: the same row and column index means the same cell in both.
DadosComando leLinhas(db::Query& q) {
    DadosComando d;
    for (int c = 0; c < q.FieldCount(); ++c) d.campos.push_back(q.Fields(c).FieldName());
    for (q.First(); !q.Eof(); q.Next()) {
        std::vector<db::Value> linha;
        std::vector<QString> textos;
        for (int c = 0; c < q.FieldCount(); ++c) {
            linha.push_back(q.Fields(c).value());
            textos.push_back(QString::fromStdString(q.Fields(c).asString()));
        }
        d.linhas.push_back(std::move(linha));
        d.textos.push_back(std::move(textos));
    }
    return d;
}

// A statement as the text of a sub-select: without blanks and semicolons at its end.
std::string semFinal(std::string s) {
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == ';')) s.pop_back();
    return s;
}

// A quote inside the name is doubled, so a"b becomes "a""b". Quoted names are matched with their
// exact letter case.
std::string identificadorCitado(const std::string& nome) {
    std::string r = "\"";
    for (char c : nome) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

} // namespace

bool ModeloPermitido(db::Database& Banco, double IdModelo) {
    db::Query q(Banco);
    q.SQL().Add("select orbek.modelo_documento_permitido(:id) as permitido");
    q.ParamByName("id").setAsFloat(IdModelo);
    q.Open();
    return q.FieldByName("PERMITIDO").asBoolean();
}

std::optional<ModeloDocumento> LeModelo(db::Database& Banco, double IdModelo) { return leModelo(Banco, IdModelo, false); }

std::optional<ModeloDocumento> LeModeloPermitido(db::Database& Banco, double IdModelo) {
    return leModelo(Banco, IdModelo, true);
}

std::vector<std::pair<double, std::string>> ModelosPermitidos(db::Database& Banco) {
    db::Query q(Banco);
    q.SQL().Add("select id_modelo_documento, descricao from orbek.modelo_documento");
    q.SQL().Add(" where orbek.modelo_documento_permitido(id_modelo_documento) order by id_modelo_documento");
    q.Open();
    std::vector<std::pair<double, std::string>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.emplace_back(q.FieldByName("ID_MODELO_DOCUMENTO").asFloat(), q.FieldByName("DESCRICAO").asString());
    return r;
}

// Search commands are left out. Commands without a master (0) sort first, so such a master has
// already run when ExecutaComandosModelo looks for it: command 3 without a master comes before
// command 1 whose master is 3.
std::vector<ComandoModelo> ComandosDadosModelo(db::Database& Banco, double IdModelo) {
    db::Query q(Banco);
    q.SQL().Add("select id_modelo_documento_query, nome, comando_sql, coalesce(id_query_master, 0) as id_query_master");
    q.SQL().Add("  from orbek.modelo_documento_query");
    q.SQL().Add(" where id_modelo_documento = :id and coalesce(pesquisa, 0) = 0");
    q.SQL().Add(" order by coalesce(id_query_master, 0), id_modelo_documento_query");
    q.ParamByName("id").setAsFloat(IdModelo);
    q.Open();
    std::vector<ComandoModelo> r;
    for (q.First(); !q.Eof(); q.Next()) {
        ComandoModelo c;
        c.id = q.FieldByName("ID_MODELO_DOCUMENTO_QUERY").asFloat();
        c.nome = QString::fromStdString(q.FieldByName("NOME").asString()).trimmed().toStdString();
        c.comandoSql = q.FieldByName("COMANDO_SQL").asString();
        c.idMaster = q.FieldByName("ID_QUERY_MASTER").asFloat();
        r.push_back(std::move(c));
    }
    return r;
}

std::vector<ParametroModelo> ParametrosModelo(db::Database& Banco, double IdModelo, bool ComInternos) {
    db::Query q(Banco);
    q.SQL().Add("select nome, label, tipo, valor_default, coalesce(tamanho, 100) as tamanho, coalesce(ordem, 0) as ordem,");
    q.SQL().Add("       coalesce(pesquisa_descricao, 0) as pesquisa_descricao, coalesce(parametro_interno, 0) as parametro_interno,");
    q.SQL().Add("       coalesce(id_modelo_documento_query, 0) as id_modelo_documento_query");
    q.SQL().Add("  from orbek.modelo_documento_parametro where id_modelo_documento = :id");
    if (!ComInternos) q.SQL().Add("   and coalesce(parametro_interno, 0) = 0");
    q.SQL().Add(" order by coalesce(ordem, 0), nome");
    q.ParamByName("id").setAsFloat(IdModelo);
    q.Open();
    std::vector<ParametroModelo> r;
    for (q.First(); !q.Eof(); q.Next()) {
        ParametroModelo p;
        p.nome = QString::fromStdString(q.FieldByName("NOME").asString()).trimmed().toStdString();
        p.label = q.FieldByName("LABEL").asString();
        p.tipo = q.FieldByName("TIPO").asString();
        p.valorDefault = q.FieldByName("VALOR_DEFAULT").asString();
        // A null size is already 100 from the statement; the clamp then turns 5 into 20 and 1000
        // into 800.
        p.tamanho = std::clamp(q.FieldByName("TAMANHO").asInteger(), 20, 800);
        p.ordem = q.FieldByName("ORDEM").asInteger();
        p.pesquisaDescricao = q.FieldByName("PESQUISA_DESCRICAO").asFloat() == 1;
        p.interno = q.FieldByName("PARAMETRO_INTERNO").asFloat() != 0;
        p.idComandoPesquisa = q.FieldByName("ID_MODELO_DOCUMENTO_QUERY").asFloat();
        r.push_back(std::move(p));
    }
    return r;
}

// The inner join makes an unknown parameter and one without a search command look the same: both
// answer an empty string. Names are compared without regard to case or outer blanks.
std::string ComandoPesquisaParametro(db::Database& Banco, double IdModelo, const std::string& NomeParametro) {
    db::Query q(Banco);
    q.SQL().Add("select q.comando_sql from orbek.modelo_documento_parametro p");
    q.SQL().Add("  join orbek.modelo_documento_query q on q.id_modelo_documento_query = p.id_modelo_documento_query");
    q.SQL().Add(" where p.id_modelo_documento = :id and upper(trim(p.nome)) = upper(trim(:nome))");
    q.ParamByName("id").setAsFloat(IdModelo);
    q.ParamByName("nome").setAsString(NomeParametro);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("COMANDO_SQL").asString();
}

// Passo must copy out what it needs, because its work is rolled back on success as well as on
// failure. Without a transaction one is opened just for it; inside the caller's transaction a
// savepoint limits the rollback to this step.
void EmLeituraSomente(db::Database& Banco, const std::function<void()>& Passo) {
    if (!Banco.InTransaction()) {
        Banco.StartTransaction();
        try {
            Banco.execute("set transaction read only");
            Passo();
        } catch (...) {
            Banco.Rollback();
            throw;
        }
        Banco.Rollback();
        return;
    }
    // The counter gives each call its own savepoint name, so a nested call cannot hide the outer
    // one's.
    static std::atomic<int> contador{0};
    const std::string ponto = "modelo_leitura_" + std::to_string(++contador);
    Banco.execute("savepoint " + ponto);
    try {
        Banco.execute("set local transaction_read_only = on");
        Passo();
    } catch (...) {
        // After a failed statement PostgreSQL refuses further commands until this rollback, so it
        // must come before the release. The caller's transaction stays usable when the exception
        // reaches it.
        Banco.execute("rollback to savepoint " + ponto);
        Banco.execute("release savepoint " + ponto);
        throw;
    }
    // Rolling back also undoes the set local, so the caller can write again. The savepoint itself
    // survives a rollback to it and has to be released.
    Banco.execute("rollback to savepoint " + ponto);
    Banco.execute("release savepoint " + ponto);
}

// Hands over the typed values, not the texts, so the report can still format them.
report::MemoryRows DadosComando::linhasRelatorio() const {
    QStringList colunas;
    for (const std::string& c : campos) colunas << QString::fromStdString(c);
    report::MemoryRows r(colunas);
    for (const auto& linha : linhas) {
        QVariantList valores;
        for (const db::Value& v : linha) valores << report::toVariant(v);
        r.addRow(valores);
    }
    return r;
}

// Keys are in upper case because SubstituiMarcadoresXml looks names up that way. A row index past
// the end gives an empty map, with which a merge leaves its placeholders standing; of two columns
// with the same name the later one wins.
CamposDocumento DadosComando::campos_linha(size_t i) const {
    CamposDocumento r;
    if (i >= textos.size()) return r;
    for (size_t c = 0; c < campos.size(); ++c) r[QString::fromStdString(campos[c]).toUpper()] = textos[i][c];
    return r;
}

// The commands share one read-only step, and an exception in one discards the results of all.
std::vector<DadosComando> ExecutaComandosModelo(db::Database& Banco, const std::vector<ComandoModelo>& Comandos,
                                                const ParametrosComando& Valores, bool DetalheDoMestre) {
    std::vector<DadosComando> r;
    EmLeituraSomente(Banco, [&] {
        for (const ComandoModelo& c : Comandos) {
            // Points into r, so it may be used only until the push_back below, which can move the
            // elements. It stays null when the master has not run yet.
            const DadosComando* mestre = nullptr;
            if (DetalheDoMestre && !c.topo())
                for (const DadosComando& d : r)
                    if (d.comando.id == c.idMaster) mestre = &d;
            db::Query q(Banco);
            q.SQL().setText(c.comandoSql);
            ligaParametros(q, Valores, mestre);
            q.Open();
            DadosComando d = leLinhas(q);
            d.comando = c;
            q.Close();
            r.push_back(std::move(d));
        }
    });
    return r;
}

DadosComando LinhasPesquisa(db::Database& Banco, const std::string& Comando, const ParametrosComando& Valores) {
    DadosComando d;
    EmLeituraSomente(Banco, [&] {
        db::Query q(Banco);
        q.SQL().setText(Comando);
        ligaParametros(q, Valores, nullptr);
        q.Open();
        d = leLinhas(q);
    });
    return d;
}

QString DescricaoPesquisa(db::Database& Banco, const std::string& Comando, const std::string& Texto,
                          const ParametrosComando& Valores) {
    QString descricao;
    EmLeituraSomente(Banco, [&] {
        // The statement's own first column (its name from the result, also without rows).
        std::string coluna;
        {
            // Limit 0 brings the columns without any row. The command becomes a sub-select, where
            // a semicolon at its end would be a syntax error, hence semFinal.
            db::Query q(Banco);
            q.SQL().Add("select * from (" + semFinal(Comando) + ") pesquisa limit 0");
            ligaParametros(q, Valores, nullptr);
            q.Open();
            if (q.FieldCount() < 2)
                throw db::DatabaseError("O comando de pesquisa do parâmetro deve trazer o código e a descrição.");
            coluna = q.columnName(q.Fields(0));
        }
        ParametrosComando valores = Valores;
        // Set on a copy, replacing any value the caller gave under this name. The key is in upper
        // case for ligaParametros, although the statement writes it in lower case.
        valores["PESQUISA_TEXTO_DIGITADO"] = {db::Value(Texto), db::FieldType::String};
        db::Query q(Banco);
        q.SQL().Add("select * from (" + semFinal(Comando) + ") pesquisa");
        // The cast lets a code of any type be compared with the typed text, character by
        // character: a numeric code 15 matches "15" but not "015".
        q.SQL().Add(" where cast(pesquisa." + identificadorCitado(coluna) + " as text) = :pesquisa_texto_digitado");
        ligaParametros(q, valores, nullptr);
        q.Open();
        // The second column of the first match is the description; without a match the answer
        // stays empty.
        if (!q.IsEmpty()) descricao = QString::fromStdString(q.Fields(1).asString());
    });
    return descricao;
}

} // namespace orbek
