#pragma once
// Document models kept in the database (orbek.modelo_documento): who may use them, their data
// statements and parameters, and the run of those statements. A model's statements are written
// by administrators and run as the user: each runs alone, in a read-only transaction, so a
// statement that writes is refused by the server; values reach them only as bound parameters.
#include "edoc/prints/mescla_documento.h"
#include "platform/db/db.h"
#include "platform/report/row_source.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orbek {

// A model's row. tipo "R": a report template (found by descricao); anything else: a
// word-processor file (DOCX or ODT).
struct ModeloDocumento {
    double id = 0;
    std::string descricao;
    std::string nomeArquivo;
    std::string tipo;
    db::Bytes modelo;
    bool relatorio() const { return tipo == "R"; }
};

// A data statement of a model (nome: the data set's name; idMaster 0: top level).
struct ComandoModelo {
    double id = 0;
    std::string nome;
    std::string comandoSql;
    double idMaster = 0;
    bool topo() const { return idMaster == 0; }
};

// A parameter the printing dialog asks.
struct ParametroModelo {
    std::string nome;
    std::string label;
    std::string tipo;          // as stored ("Caracter", "Numérico", "Data", "Lista de Valores")
    std::string valorDefault;
    int tamanho = 100;
    int ordem = 0;
    bool pesquisaDescricao = false;
    bool interno = false;
    double idComandoPesquisa = 0;
};

// Whether the session's login may use the model (a member of a document group of the model's
// folder; the login compared by equality).
bool ModeloPermitido(db::Database& Banco, double IdModelo);
// The model's row whatever the access (nullopt when there is none).
std::optional<ModeloDocumento> LeModelo(db::Database& Banco, double IdModelo);
// The model's row when the login may use it (nullopt when there is none or it may not).
std::optional<ModeloDocumento> LeModeloPermitido(db::Database& Banco, double IdModelo);
// The models the login may use: code and description, by code.
std::vector<std::pair<double, std::string>> ModelosPermitidos(db::Database& Banco);

// The data statements (not lookups) of the model: top-level ones first, then by id.
std::vector<ComandoModelo> ComandosDadosModelo(db::Database& Banco, double IdModelo);
// The model's parameters by ordem (internal ones only with ComInternos).
std::vector<ParametroModelo> ParametrosModelo(db::Database& Banco, double IdModelo, bool ComInternos);
// The lookup statement of the model's parameter of that name (any letter case); empty when none.
std::string ComandoPesquisaParametro(db::Database& Banco, double IdModelo, const std::string& NomeParametro);

// Runs Passo with the session read-only: in a transaction of its own, or in a savepoint of the
// caller's; either way everything is taken back at the end (nothing a model statement does
// stays), also when Passo raises.
void EmLeituraSomente(db::Database& Banco, const std::function<void()>& Passo);

// A value given to a statement's parameter of that name (names compared in upper case); tipo
// Unknown lets the server type it.
struct ValorParametroModelo {
    db::Value valor;
    db::FieldType tipo = db::FieldType::Unknown;
};
using ParametrosComando = std::map<std::string, ValorParametroModelo>;

// The rows a data statement gave in a run.
struct DadosComando {
    ComandoModelo comando;
    std::vector<std::string> campos;
    std::vector<std::vector<db::Value>> linhas;
    std::vector<std::vector<QString>> textos;  // each value as text (null as empty)
    // The rows for a report pipeline.
    report::MemoryRows linhasRelatorio() const;
    // Row i as the merge takes it: the fields in upper case with their texts.
    CamposDocumento campos_linha(size_t i) const;
};

// Runs the statements one at a time, read-only. Each parameter named in Valores takes that value;
// with DetalheDoMestre a detail statement's other parameters take the fields of the same name of
// its master's first row. A statement that fails (or writes) raises DatabaseError and nothing of
// the run stays.
std::vector<DadosComando> ExecutaComandosModelo(db::Database& Banco, const std::vector<ComandoModelo>& Comandos,
                                                const ParametrosComando& Valores, bool DetalheDoMestre);

// The description of a typed value through a lookup statement: the statement's second column of
// the row whose first column, as text, equals Texto (bound, never spliced). The first column's
// name is the statement's own (quoted as an identifier). Empty when no row matches; raises
// DatabaseError when the statement fails or has fewer than two columns.
QString DescricaoPesquisa(db::Database& Banco, const std::string& Comando, const std::string& Texto,
                          const ParametrosComando& Valores);

// The rows of a lookup statement (for the lookup dialog), read-only, with its column names.
DadosComando LinhasPesquisa(db::Database& Banco, const std::string& Comando, const ParametrosComando& Valores);

} // namespace orbek
