/*
 * Answers whether an outside API or one of its resources is configured, and runs the database
 * procedure that a resource names. The two yes/no checks ask only whether a matching row with a
 * URL comes back. The runner works in a fixed order: enum value to resource name, resource to
 * registered procedure text, that text to a quoted name found in the catalog, and last the call.
 * The order matters because a procedure name cannot be bound as a parameter and becomes part of
 * the statement.
 */
#include "frame/u_orbek_integracao.h"

#include "frame/u_orbek.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"

#include <stdexcept>
#include <vector>

namespace orbek {

namespace {

// An API counts as configured when its URL is set (an empty text is no URL, as the plant's
// database stores it).
// The condition line of an API that has an address.
constexpr const char* kLinhaApiComUrl = "   and a.url is not null and a.url <> ''";

// The registered name as a quoted "schema"."procedure": two parts, or three whose first (the owner)
// is dropped, as the database keeps packages as schemas. Each part is checked by NomeSql, which
// raises for anything but a plain name.
std::string nomeProcedimento(const std::string& nome, const std::string& recurso)
{
    // Starting with one empty part keeps back() valid from the first character. A text without
    // dots gives one part, and two dots in a row give an empty part between them.
    std::vector<std::string> partes(1);
    for (char c : nome) {
        if (c == '.')
            partes.emplace_back();
        else
            partes.back().push_back(c);
    }
    // "dono.pacote.grava" becomes "pacote" and "grava"; with two parts nothing is dropped.
    if (partes.size() == 3)
        partes.erase(partes.begin());
    // One part ("grava") or four and more stop here, before NomeSql sees them.
    if (partes.size() != 2)
        throw std::runtime_error("Nome de procedimento inválido no recurso (" + recurso +
                                 ") do Console de Integração: \"" + nome + "\".");
    return NomeSql(partes[0] + "." + partes[1]);
}

} // namespace

std::string NomeRecursoProtheus(TRecursoIntegracaoProtheus Recurso)
{
    // The position in this array is the enum value, so the order must follow
    // TRecursoIntegracaoProtheus exactly; a value added there needs its name at the same place
    // here.
    static const char* const nomes[] = {
        "GRUPO",     "FAMILIA",         "PRODUTO",    "RECEBIMENTOANIMAIS", "ACERTOPECUARISTA",
        "ABATE",     "QUARTEIO",        "DESOSSA",    "RECLASSIFICACAO",    "REPROCESSO",
        "INVENTARIO", "ROMANEIOEXPEDICAO", "DEVOLUCAOFISICA", "RECEPCAOPRODUTO",
    };
    // The unsigned type lets the single comparison below refuse negative values too, since they
    // turn into very large numbers.
    const auto i = static_cast<std::size_t>(Recurso);
    if (i >= std::size(nomes))
        throw std::out_of_range("Recurso de integração desconhecido: " + std::to_string(i));
    return nomes[i];
}

bool RecursoIntegracaoAtivo(const std::string& NomeApi, const std::string& NomeRecurso)
{
    db::Query q;
    q.SQL().Add("select 1");
    q.SQL().Add("  from orbek_mat.integracao_recurso r");
    q.SQL().Add("  join orbek_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api");
    q.SQL().Add(" where upper(r.nome_recurso) = upper(:nome_recurso)");
    // strpos takes "%" and "_" in the name literally, which LIKE would not. An empty or null
    // NomeApi is found at position 1 of any name, so it puts no limit on the API.
    q.SQL().Add("   and strpos(upper(a.nome), upper(coalesce(:nome_api, ''))) > 0");
    q.SQL().Add(kLinhaApiComUrl);
    q.ParamByName("nome_recurso").setAsString(NomeRecurso);
    q.ParamByName("nome_api").setAsString(NomeApi);
    q.Open();
    return !q.Eof();
}

bool IntegracaoProtheusAtiva()
{
    db::Query q;
    q.SQL().Add("select 1 from orbek_mat.integracao_api a");
    q.SQL().Add(" where strpos(upper(a.nome), 'PROTHEUS') > 0");
    q.SQL().Add(kLinhaApiComUrl);
    q.Open();
    return !q.Eof();
}

bool ExecutaRecursoProtheus(TRecursoIntegracaoProtheus Recurso, const std::string& Chave, int Operacao,
                            const std::string& Complemento)
{
    const std::string nomeRecurso = NomeRecursoProtheus(Recurso);
    std::string procedimento;
    {
        db::Query q;
        q.SQL().Add("select r.stored_procedure");
        q.SQL().Add("  from orbek_mat.integracao_recurso r");
        q.SQL().Add("  join orbek_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api");
        // The name is compared with its case here, so the row must hold it in capitals as
        // NomeRecursoProtheus returns it.
        q.SQL().Add(" where r.nome_recurso = :nome_recurso");
        q.SQL().Add("   and strpos(upper(a.nome), 'PROTHEUS') > 0");
        q.SQL().Add(kLinhaApiComUrl);
        q.ParamByName("nome_recurso").setAsString(nomeRecurso);
        q.Open();
        if (q.Eof()) {
            ui::information(QString::fromStdString("Recurso (" + nomeRecurso +
                                                   ") não lozalizado no Console de Integração. Por favor verifique."));
            return false;
        }
        procedimento = q.FieldByName("stored_procedure").asString();
    }

    const char* letras[] = {"I", "U", "D"};
    // The operation travels as a letter: 1 gives "U". A number outside 0 to 2 is passed on as an
    // empty text.
    const std::string operacao = Operacao >= 0 && Operacao <= 2 ? letras[Operacao] : "";
    try {
        // The name comes from a configuration table: only an existing procedure, quoted, is run.
        const std::string nome = nomeProcedimento(procedimento, nomeRecurso);
        {
            db::Query existe;
            existe.SQL().Add("select 1 from pg_catalog.pg_proc p");
            existe.SQL().Add("  join pg_catalog.pg_namespace n on n.oid = p.pronamespace");
            // The catalog name is put into the same quoted form that nomeProcedimento returns, so
            // both sides compare as whole texts, case included.
            existe.SQL().Add(" where '\"' || n.nspname || '\".\"' || p.proname || '\"' = :nome");
            // Kind 'p' leaves out functions and aggregates, which CALL cannot run.
            existe.SQL().Add("   and p.prokind = 'p'");
            existe.ParamByName("nome").setAsString(nome);
            existe.Open();
            if (existe.Eof())
                throw std::runtime_error("O procedimento \"" + procedimento + "\" do recurso (" + nomeRecurso +
                                         ") não existe no banco de dados.");
        }
        db::Query q;
        // Only this resource's procedure takes three arguments. The placeholder in the text and
        // the binding below must follow the same flag, or the statement and its parameters would
        // not match.
        const bool comComplemento = Recurso == riRECLASSIFICACAO;
        q.SQL().Add("call " + nome + "(:chave, :operacao" +
                    (comComplemento ? ", :complemento" : "") + ")");
        q.ParamByName("chave").setAsString(Chave);
        q.ParamByName("operacao").setAsString(operacao);
        if (comComplemento)
            q.ParamByName("complemento").setAsString(Complemento);
        q.ExecSQL();
        return true;
    } catch (const std::exception& e) {
        ui::information(QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace orbek
