/*
 * Composes the tx2 text of an MDF-e manifest from the database, and checks such text by reading it
 * back. gerarLoteMDFe takes one batch number and runs gerarTX2MDFe for each record, which
 * validates the access key, finds which technical notes are in force, writes the header and then
 * fourteen groups in order, and stores the text. Field names come from the SQL column aliases, so
 * the queries and the reader's tables must agree on names and group order. conferirTX2MDFe and
 * conferirLoteMDFe share lerUmMDFe, which stops at the first problem and returns it as a message.
 */
#include "edoc/mdfe/tx2_mdfe.h"

#include "edoc/manager/tx2.h"
#include "edoc/nfe/tx2_nfe.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

namespace orbek {

namespace {

db::Database& bancoTX2MDFe() { return db::databaseByAlias(db::kDataBaseAlias); }

// Checks a key by its form alone, without the database: 44 digits, the model 58 in positions 21
// and 22, and the check digit in position 44. Both the writer, before composing, and the reader,
// on id_3, rely on it.
bool chaveMDFeValida(const std::string& Chave) {
    // The length test comes first because the substr calls below need a full-length key. The
    // digits are compared by range, so the result does not depend on the locale.
    if (Chave.size() != 44 || !std::all_of(Chave.begin(), Chave.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Modulo11 runs over the first 43 digits and its text must equal the last one, so a key with
    // one mistyped check digit is refused here.
    return Chave.substr(20, 2) == "58" && Modulo11(Chave.substr(0, 43), 9, false) == Chave.substr(43, 1);
}

// Opens the query, writes each row between the group's lines (Dentro, when given, writes what goes
// between a row's fields and its closing line), and closes it, also on failure.
void escreverGrupoMDFe(std::vector<std::string>& Linhas, db::Query& q, const BlocoTX2& Bloco,
                       const std::function<void(db::Query&)>& Dentro = {}) {
    // A failure part way leaves the lines already pushed in Linhas. gerarTX2MDFe copes with that
    // by collecting into a local vector that is dropped when the exception passes through.
    try {
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            Linhas.push_back(Bloco.abre);
            incluirCamposTX2(Linhas, q);
            // Runs while the cursor is still on the row, so Dentro can read its columns, and
            // before the closing line, so whatever it pushes ends up nested inside this group.
            if (Dentro) Dentro(q);
            Linhas.push_back(Bloco.fecha);
        }
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
}

// These keywords are in upper case and the reader compares case exactly, so each pair must match a
// gruposMDFe entry flagged maiusculo.
const BlocoTX2 kCiotMDFe{"INCLUIRINFCIOT", "SALVARINFCIOT"};
const BlocoTX2 kContratanteMDFe{"INCLUIRINFCONTRATANTE", "SALVARINFCONTRATANTE"};
const BlocoTX2 kAverbacaoMDFe{"INCLUIRNAVER", "SALVARNAVER"};

// Decimal texts with a point, whatever the session's locale.
#define MDFE_DUAS(x) "to_char(" x ", 'FM999999999990.00')"
// Keeps the digits only, so '12.345-6' gives '123456'; a null gives an empty text, which callers
// wrap in nullif where the field should be null instead. The argument is pasted between string
// literals, so it must itself be a literal.
#define MDFE_DIGITOS(x) "regexp_replace(coalesce(" x ", ''), '[^0-9]', '', 'g')"

// Yields the header as one row whose aliases must all be known to camposCabecalhoMDFe. qCTe_69 and
// qNFe_71 count documents with the same key test as the infCTe and infNFe queries, since the
// reader compares these counts with the groups written; change both sides together. The hash is a
// parameter because it is computed in C++ from the key.
constexpr const char* kTagsMDFe = R"SQL(
select '3.00' as "versao_2",
       'MDFe' || coalesce(trim(m.chave_acesso), '') as "id_3",
       lpad(substr(coalesce(m.emitente_municipio_ibge, ''), 1, 2), 2, '0') as "cUF_5",
       to_char(m.tipo_ambiente, 'FM9') as "tpAmb_6",
       to_char(m.tipo_emitente, 'FM9') as "tpEmit_7",
       case upper(trim(m.tipo_transportador)) when 'ETC' then '1' when 'TAC' then '2' when 'CTC' then '3' else '' end as "tpTransp_20",
       lpad(coalesce(nullif(trim(m.modelo), ''), '58'), 2, '0') as "mod_8",
       trim(m.serie) as "serie_9",
       to_char(m.numero_mdfe, 'FM999999999') as "nMDF_10",
       lpad(to_char(m.id_mdfe, 'FM99999999'), 8, '0') as "cMDF_11",
       right(trim(m.chave_acesso), 1) as "cDV_12",
       to_char(m.modalidade_transporte, 'FM9') as "modal_13",
       orbek_nfe.data_hora_fuso(m.data_emissao, orbek_nfe.zona_horaria_empresa(m.codigo_empresa)) as "dhEmi_14",
       to_char(m.forma_emissao, 'FM9') as "tpEmis_15",
       trim(m.processo_emissao) as "procEmi_16",
       trim(m.processo_emissao_versao) as "verProc_17",
       trim(m.uf_carregamento_inicial) as "UFIni_18",
       trim(m.uf_descarregamento_final) as "UFFim_19",
       regexp_replace(coalesce(m.emitente_cnpj, ''), '[^0-9]', '', 'g') as "CNPJ_26",
       trim(m.emitente_ie) as "IE_27",
       trim(m.emitente_nome) as "xNome_28",
       trim(m.emitente_fantasia) as "xFant_29",
       trim(m.emitente_logradouro) as "xLgr_31",
       trim(m.emitente_numero) as "nro_32",
       nullif(trim(m.emitente_complemento), '') as "xCpl_33",
       trim(m.emitente_bairro) as "xBairro_34",
       lpad(coalesce(m.emitente_municipio_ibge, ''), 7, '0') as "cMun_35",
       trim(m.emitente_municipio) as "xMun_36",
       regexp_replace(coalesce(m.emitente_cep, ''), '[^0-9]', '', 'g') as "CEP_37",
       trim(m.emitente_uf) as "UF_38",
       nullif(regexp_replace(coalesce(m.emitente_fone, ''), '[^0-9]', '', 'g'), '') as "fone_39",
       nullif(trim(m.emitente_email), '') as "email_40",
       trim(m.processo_emissao_versao) as "versaoModal_42",
       (select nullif(count(*), 0)::text from orbek_fis.mdfe_documento d left join orbek_fis.cte k on k.id_cte = d.id_cte
         where d.id_mdfe = m.id_mdfe and d.modelo_tipo = 1
           and coalesce(nullif(trim(k.chave_acesso), ''), trim(d.chave_acesso), '') <> '') as "qCTe_69",
       nullif(m.quantidade_ct, 0)::text as "qCT_70",
       (select nullif(count(*), 0)::text from orbek_fis.mdfe_documento d left join orbek_nfe.nota_fiscal n on n.id_nota_fiscal = d.id_nota_fiscal
         where d.id_mdfe = m.id_mdfe and d.modelo_tipo = 3
           and coalesce(nullif(trim(n.chave_acesso), ''), trim(d.chave_acesso), '') <> '') as "qNFe_71",
       nullif(m.quantidade_nf, 0)::text as "qNF_72",
       to_char(coalesce(m.valor_total_carga, 0), 'FM999999999990.00') as "vCarga_73",
       trim(m.total_unidade_medida_carga) as "cUnid_74",
       to_char(coalesce(m.peso_bruto_total, 0) + 0.0001, 'FM99999999990.0000') as "qCarga_75",
       nullif(trim(m.informacao_fisco), '') as "infAdFisco_79",
       nullif(trim(m.informacao_complementar), '') as "infCpl_80",
       lpad(to_char(m.tipo_carga, 'FM99'), 2, '0') as "tpCarga_200",
       trim(m.produto_predominante) as "xProd_201",
       nullif(trim(m.cean), '') as "cEAN_202",
       nullif(regexp_replace(coalesce(cf.codigo_ncm, ''), '[^0-9]', '', 'g'), '') as "NCM_203",
       nullif(regexp_replace(coalesce(m.cep_inicial, ''), '[^0-9]', '', 'g'), '') as "CEP_204",
       nullif(regexp_replace(coalesce(m.cep_final, ''), '[^0-9]', '', 'g'), '') as "CEP_207",
       nullif(regexp_replace(coalesce(p.cnpj_resp_tecnico, ''), '[^0-9]', '', 'g'), '') as "CNPJ_179",
       nullif(trim(p.contato_resp_tecnico), '') as "XCONTATO_180",
       nullif(trim(p.email_resp_tecnico), '') as "EMAIL_181",
       nullif(regexp_replace(coalesce(p.fone_resp_tecnico, ''), '[^0-9]', '', 'g'), '') as "FONE_182",
       case when coalesce(p.envia_hash_resp_tecnico, 0) = 1 then nullif(trim(p.id_csrt_resp_tecnico), '') end as "idCSRT_183",
       case when coalesce(p.envia_hash_resp_tecnico, 0) = 1 then nullif(:hashCSRT::text, '') end as "hashCSRT_184",
       m.id_mdfe
  from orbek_fis.v_mdfe m
  left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = m.id_classificacao_fiscal
  left join orbek_nfe.parametros p on p.codigo_empresa = m.codigo_empresa
 where m.id_mdfe = :id_mdfe::double precision
)SQL";

// The owner's fields of a vehicle (an entity other than the emitter), by the group's field ids.
std::string proprietarioMDFe(const char* cpf, const char* cnpj, const char* rntrc, const char* nome, const char* ie,
                             const char* uf, const char* tp) {
    // The fragment expects the aliases v for the vehicle and o for its owner entity. With no owner
    // id all seven columns are null; with one, the entity type picks either the CPF ('F') or the
    // CNPJ ('J') column.
    const std::string tem = "v.id_entidade_proprietario is not null";
    // The RNTRC is filled with zeros on the left to 8 digits, so '12345' becomes '00012345'. The
    // text ends in a comma, so the caller must put another column after it.
    return "case when " + tem + " and o.tipo_entidade = 'F' then regexp_replace(coalesce(o.cpf_cnpj, ''), '[^0-9]', '', 'g') end as \"" + cpf + "\",\n"
           "case when " + tem + " and o.tipo_entidade = 'J' then regexp_replace(coalesce(o.cpf_cnpj, ''), '[^0-9]', '', 'g') end as \"" + cnpj + "\",\n"
           "case when " + tem + " then lpad(regexp_replace(coalesce(v.rntrc_proprietario, ''), '[^0-9]', '', 'g'), 8, '0') end as \"" + rntrc + "\",\n"
           "case when " + tem + " then trim(o.nome) end as \"" + nome + "\",\n"
           "case when " + tem + " then trim(coalesce(o.inscricao_estadual, '')) end as \"" + ie + "\",\n"
           "case when " + tem + " then trim(o.uf) end as \"" + uf + "\",\n"
           "case when " + tem + " then '2' end as \"" + tp + "\",\n";
}

// Doubles as the mark for "no date known": dataVigenciaNotaTecnica returns it when it finds
// nothing, and notaTecnicaEmVigorMDFe treats exactly this date as not in force.
db::DateTime inicioNotasMDFe() { return db::DateTime::fromDate(2021, 1, 1); }

} // namespace

double proximoLoteMDFe() { return ProximaSequencia("orbek_fis.sq_mdfe_numero_lote"); }

// Finds the manifest's company and model, then asks for the date from which that company applies
// the given note and version. A manifest that does not exist and a note without a date both give
// inicioNotasMDFe(), so callers get a date in either case.
db::DateTime dataVigenciaNotaTecnica(const std::string& Codigo, double Versao, double IdMdfe,
                                     const std::string& LetraAmbiente) {
    db::Query q;
    q.SQL().Add("select codigo_empresa, coalesce(nullif(trim(modelo), ''), '58') as modelo from orbek_fis.mdfe");
    q.SQL().Add(" where id_mdfe = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdMdfe);
    q.Open();
    if (q.Eof()) return inicioNotasMDFe();
    // Only the first letter of the trimmed environment counts, so "Homologacao" is looked up as
    // "H"; a blank one is taken as "P".
    const std::string ambiente = AparaTexto(LetraAmbiente).empty() ? "P" : AparaTexto(LetraAmbiente).substr(0, 1);
    const auto data = dataVigenciaNotaTecnicaEmpresa(bancoTX2MDFe(), Codigo, q.FieldByName("MODELO").asString(), ambiente,
                                                     Versao, q.FieldByName("CODIGO_EMPRESA").asFloat());
    return data ? *data : inicioNotasMDFe();
}

// The lower bound is strict so that the fallback date means "not in force"; the upper one is
// inclusive, so a note applies from the very instant of its date.
bool notaTecnicaEmVigorMDFe(db::DateTime Vigencia, db::DateTime Agora) {
    return Vigencia > inicioNotasMDFe() && Vigencia <= Agora;
}

// Turns the three notes into flags that gerarTX2MDFe binds to its queries. The server time is read
// once, so the three dates are judged against the same moment, and it is the database side's clock
// rather than this machine's that decides.
NotasTecnicasMDFe notasTecnicasMDFe(double IdMdfe, const std::string& LetraAmbiente) {
    const db::DateTime agora = DataHoraServidor();
    NotasTecnicasMDFe n;
    n.NT_2021_001 = notaTecnicaEmVigorMDFe(dataVigenciaNotaTecnica("2021.001", 1.01, IdMdfe, LetraAmbiente), agora);
    n.NT_2021_002 = notaTecnicaEmVigorMDFe(dataVigenciaNotaTecnica("2021.002", 1.02, IdMdfe, LetraAmbiente), agora);
    n.NT_2022_001 = notaTecnicaEmVigorMDFe(dataVigenciaNotaTecnica("2022.001", 1, IdMdfe, LetraAmbiente), agora);
    return n;
}

// Stores the composed lines as one text in the manifest's row, inside a transaction. Being
// noexcept, it reports any failure, including one from the conversion to text, as false instead of
// throwing.
bool gravarTX2MDFe(const TMDFe& Registro) noexcept {
    try {
        db::EmTransacao(bancoTX2MDFe(), "mdfe_tx2", [&] {
            // The placeholders are numbered, so the order of the values follows $1 and $2 and not
            // their order in the statement: the id first, then the text.
            bancoTX2MDFe().execute("update orbek_fis.mdfe set arquivo_tx2 = $2 where id_mdfe = $1",
                                   {Registro.id_mdfe, textoTX2(Registro.MDFe)});
        });
        return true;
    } catch (...) {
        return false;
    }
}

// Composes one manifest into a local list and hands it to Registro.MDFe only at the end, so an
// exception leaves that list empty rather than half filled. It throws ErroTX2 when the key is
// missing or invalid, and lets database errors through. chave_acesso is set earlier, once the
// header row has been read, and so may be filled even when a later group fails.
void gerarTX2MDFe(TMDFe& Registro, double IdLote, const std::string& LetraAmbiente, const LogManager& Log) {
    // Cleared before anything can throw, so that a record used again does not keep the text or key
    // of an earlier run.
    Registro.MDFe.clear();
    Registro.chave_acesso.clear();
    const double id = Registro.id_mdfe;
    std::vector<std::string> linhas;

    // The key first: nothing is composed for a manifest whose key is not a valid MDF-e key.
    std::string hash;
    {
        db::Query p;
        p.SQL().Add("select m.codigo_empresa, trim(m.chave_acesso) as chave, coalesce(p.envia_hash_resp_tecnico, 0) as envia");
        p.SQL().Add("  from orbek_fis.mdfe m left join orbek_nfe.parametros p on p.codigo_empresa = m.codigo_empresa");
        p.SQL().Add(" where m.id_mdfe = :ID::double precision");
        p.ParamByName("ID").setAsFloat(id);
        p.Open();
        // A manifest that is not found gives an empty key, which the next check refuses. That also
        // ensures there is a row when the ENVIA and CODIGO_EMPRESA fields are read further down.
        const std::string chave = p.Eof() ? std::string() : AparaTexto(p.FieldByName("CHAVE").asString());
        if (!chaveMDFeValida(chave)) throw ErroTX2(kMsgChaveMDFe);
        if (p.FieldByName("ENVIA").asFloat() == 1) {
            const std::optional<std::string> csrt = LeCSRTEmpresa(p.FieldByName("CODIGO_EMPRESA").asFloat());
            // The hash depends on this manifest's key, so it cannot be kept per company. A missing
            // CSRT does not stop the manifest: it is logged in red and the text goes on without a
            // hash.
            if (csrt) hash = hashCSRT(*csrt, chave);
            else if (Log) Log(kMsgSemCSRTMDFe, CorLog::Vermelho);
        }
    }
    const NotasTecnicasMDFe nt = notasTecnicasMDFe(id, LetraAmbiente);

    db::Query h;
    h.SQL().Add(kTagsMDFe);
    h.ParamByName("id_mdfe").setAsFloat(id);
    h.ParamByName("hashCSRT").setAsString(hash);
    try {
        h.Open();
        // id_3 is the key behind the four letters "MDFe", so the key starts at position 4. The
        // length test keeps substr within the text and leaves the key empty, hence refused, when
        // there is nothing after the prefix.
        const std::string id3 = h.Eof() ? std::string() : h.FieldByName("id_3").asString();
        const std::string chave = id3.size() > 4 ? AparaTexto(id3.substr(4, 44)) : std::string();
        if (chave.empty()) throw ErroTX2(kMsgChaveMDFe);
        Registro.chave_acesso = chave;
        // lerUmMDFe reads these first three lines by position, so their order and spelling are
        // fixed. The batch number is written without decimals, as 7 in "idLote=7", because the
        // reader accepts only digits there.
        linhas.push_back("incluirenviMDFe");
        linhas.push_back("idLote=" + db::fixedNumber(IdLote, 0));
        linhas.push_back("versao=3.00");
        incluirCamposTX2(linhas, h);
        // Closes the header alone. The groups that follow come after this line, not inside it, and
        // the reader treats them in a separate pass.
        linhas.push_back("salvarenviMDFe");
    } catch (...) {
        h.Close();
        throw;
    }
    h.Close();

    // Prepares a query with the manifest id bound but does not open it, so a caller can still bind
    // further parameters; escreverGrupoMDFe opens and closes it. The SQL given must contain
    // :id_mdfe.
    auto consulta = [&](const std::string& sql) {
        auto q = std::make_unique<db::Query>();
        q->SQL().Add(sql);
        q->ParamByName("id_mdfe").setAsFloat(id);
        return q;
    };
    // For queries whose SQL has :nt1, to be called before they are opened. The flag makes fields
    // of note 2021.001 come out null while that note is not in force.
    const auto nt1 = [&](db::Query& q) { q.ParamByName("nt1").setAsBoolean(nt.NT_2021_001); };

    // 1 Loading municipalities (distinct pairs).
    {
        // Grouping by code and name drops repeats, and the smallest id keeps the order of first
        // entry: rows A, B, A give A, then B. A city without an IBGE code gets '0000000'.
        auto q = consulta(R"SQL(
select lpad(coalesce(orbek_fis.codigo_ibge_cidade(c.codigo_cidade), ''), 7, '0') as "cMunCarrega_21", substr(trim(c.nome), 1, 60) as "xMunCarrega_22",
       min(l.id_mdfe_local_carregamento) as chave
  from orbek_fis.mdfe_local_carregamento l join orbek_fin.cidade c on c.codigo_cidade = l.codigo_cidade
 where l.id_mdfe = :id_mdfe::double precision group by 1, 2 order by chave)SQL");
        escreverGrupoMDFe(linhas, *q, GrupoTX2("infMunCarrega"));
    }
    // 2 Route states.
    {
        // Sorted by id and not by state, so the states come out in the order in which their rows
        // were numbered.
        auto q = consulta("select upper(trim(uf)) as \"UFPer_24\", id_mdfe_uf_percurso from orbek_fis.mdfe_uf_percurso"
                          " where id_mdfe = :id_mdfe::double precision order by id_mdfe_uf_percurso");
        escreverGrupoMDFe(linhas, *q, GrupoTX2("infPercurso"));
    }
    // 3 Unloading municipalities, each with its four document groups.
    {
        // Grouped by code alone, with max() choosing one name, so two city records that share an
        // IBGE code give one group. The code is what ties documents to their municipality below,
        // so a second group with the same code would write them twice.
        auto q = consulta(R"SQL(
select lpad(coalesce(orbek_fis.codigo_ibge_cidade(c.codigo_cidade), ''), 7, '0') as "cMunDescarga_46", max(trim(c.nome)) as "xMunDescarga_47",
       lpad(coalesce(orbek_fis.codigo_ibge_cidade(c.codigo_cidade), ''), 7, '0') as chave
  from orbek_fis.mdfe_documento d join orbek_fin.cidade c on c.codigo_cidade = d.municipio_descarregamento_id
 where d.id_mdfe = :id_mdfe::double precision group by 1 order by 1)SQL");
        const char* doMunicipio =
            "  from orbek_fis.mdfe_documento d join orbek_fin.cidade x on x.codigo_cidade = d.municipio_descarregamento_id\n";
        // Repeats the outer query's code expression exactly, with its zero fill, because
        // :municipio holds the finished text. Documents of a city without a code are thus found
        // under '0000000' and not lost.
        const std::string filtro =
            " where d.id_mdfe = :id_mdfe::double precision and lpad(coalesce(orbek_fis.codigo_ibge_cidade(x.codigo_cidade), ''), 7, '0') = :municipio::text\n";
        // Pairs a group name with the query that fills it, so that the four kinds of document go
        // through the same loop.
        struct Documento {
            const char* grupo;
            std::string sql;
        };
        // The list's order is the output order, and modelo_tipo 1 to 4 selects the kind. For CT-e
        // and NF-e the key of the linked document wins over the one typed in the manifest; a row
        // with neither is left out, since the reader refuses such a group without its key.
        // SegCodBarra_59 has a value only for an NF-e with forma_emissao 5.
        const std::vector<Documento> documentos = {
            {"infCTe", std::string("select coalesce(nullif(trim(k.chave_acesso), ''), trim(d.chave_acesso)) as \"chCTe_49\", d.id_mdfe_documento\n") +
                           doMunicipio + " left join orbek_fis.cte k on k.id_cte = d.id_cte\n" + filtro +
                           " and d.modelo_tipo = 1 and coalesce(nullif(trim(k.chave_acesso), ''), trim(d.chave_acesso), '') <> ''"
                           " order by d.id_mdfe_documento"},
            {"infCT", std::string("select to_char(d.numero, 'FM999999999') as \"nCT_52\", trim(d.serie) as \"serie_53\",\n"
                                  " to_char(d.data_emissao, 'YYYY-MM-DD') as \"dEmi_55\", " MDFE_DUAS("coalesce(d.valor, 0)") " as \"vCarga_56\", d.id_mdfe_documento\n") +
                          doMunicipio + filtro + " and d.modelo_tipo = 2 order by d.id_mdfe_documento"},
            {"infNFe", std::string("select coalesce(nullif(trim(n.chave_acesso), ''), trim(d.chave_acesso)) as \"chNFe_58\",\n"
                                   " case when n.forma_emissao = 5 then coalesce(orbek_nfe.chave_acesso_contingencia(n.id_nota_fiscal), '') else '' end as \"SegCodBarra_59\",\n"
                                   " d.id_mdfe_documento\n") +
                           doMunicipio + " left join orbek_nfe.nota_fiscal n on n.id_nota_fiscal = d.id_nota_fiscal\n" + filtro +
                           " and d.modelo_tipo = 3 and coalesce(nullif(trim(n.chave_acesso), ''), trim(d.chave_acesso), '') <> ''"
                           " order by d.id_mdfe_documento"},
            {"infNF", std::string("select " MDFE_DIGITOS("d.cnpj") " as \"CNPJ_61\", trim(x.uf) as \"UF_62\", to_char(d.numero, 'FM999999999') as \"nNF_63\",\n"
                                  " trim(d.serie) as \"serie_64\", to_char(d.data_emissao, 'YYYY-MM-DD') as \"dEmi_65\",\n"
                                  " " MDFE_DUAS("coalesce(d.valor, 0)") " as \"vNF_66\", nullif(trim(d.pin), '') as \"PIN_67\", d.id_mdfe_documento\n") +
                          doMunicipio + filtro + " and d.modelo_tipo = 4 order by d.id_mdfe_documento"},
        };
        // Runs inside each municipality's group, so the documents land before its closing line.
        // Each municipality costs four queries: three municipalities mean twelve.
        escreverGrupoMDFe(linhas, *q, GrupoTX2("infMunDescarga"), [&](db::Query& municipio) {
            const std::string codigo = municipio.FieldByName("cMunDescarga_46").asString();
            for (const Documento& d : documentos) {
                auto c = consulta(d.sql);
                c->ParamByName("municipio").setAsString(codigo);
                escreverGrupoMDFe(linhas, *c, GrupoTX2(d.grupo));
            }
        });
    }
    // 4 Seals.
    {
        auto q = consulta("select trim(numero_lacre) as \"nLacre_77\", id_mdfe_lacre from orbek_fis.mdfe_lacre"
                          " where id_mdfe = :id_mdfe::double precision order by id_mdfe_lacre");
        escreverGrupoMDFe(linhas, *q, GrupoTX2("lacres"));
    }
    // 5 Road modal: the traction vehicle and its owner.
    {
        // Starts from the manifest and joins the vehicle with ordem 1 from the left, so a manifest
        // without vehicles still gets its Rodo group. Body type and state fall back to the
        // manifest's own columns when the vehicle has none. Under note 2021.001 the combination
        // category is the highest one among the toll vouchers: 2 and 6 give '06', and no voucher
        // gives null.
        auto q = consulta(
            "select lpad(" MDFE_DIGITOS("m.rntrc") ", 8, '0') as \"RNTRC_rodo_2\",\n"
            " trim(v.codigo) as \"cInt_rodo_5\", upper(trim(v.placa)) as \"placa_rodo_6\",\n"
            " to_char(v.tara, 'FM999999990') as \"tara_rodo_7\", to_char(v.capacidade_kg, 'FM999999990') as \"capKG_rodo_8\",\n"
            " to_char(v.capacidade_m3, 'FM990') as \"capM3_rodo_9\",\n" +
            proprietarioMDFe("CPF_rodo_28", "CNPJ_rodo_29", "RNTRC_rodo_11", "xNome_rodo_30", "IE_rodo_31", "UF_rodo_32", "tpProp_33") +
            " trim(m.tipo_rodado) as \"tpRod_rodo_34\", trim(coalesce(v.tipo_carroceria, m.tipo_carroceria)) as \"tpCar_rodo_35\",\n"
            " upper(trim(coalesce(v.uf, m.uf_veiculo))) as \"UF_rodo_36\",\n"
            " case when :nt1::boolean then (select lpad(to_char(max(p.categoria_combinacao), 'FM99'), 2, '0')\n"
            "   from orbek_fis.mdfe_vale_pedagio p where p.id_mdfe = m.id_mdfe) end as \"CATEGCOMBVEIC_RODO_213\",\n"
            " m.id_mdfe\n"
            "  from orbek_fis.mdfe m\n"
            "  left join orbek_fis.mdfe_veiculo v on v.id_mdfe = m.id_mdfe and v.ordem = 1\n"
            "  left join orbek_ven.entidade o on o.id_entidade = v.id_entidade_proprietario\n"
            " where m.id_mdfe = :id_mdfe::double precision");
        nt1(*q);
        escreverGrupoMDFe(linhas, *q, GrupoTX2("Rodo"));
    }
    // 6 CIOT (rows with both values).
    const char* comCiot = "trim(coalesce(i.ciot, '')) <> '' and trim(coalesce(i.cnpj_responsavel, '')) <> ''";
    {
        // comCiot is shared with the contractors' query below and refers to the table as i, so
        // both queries must use that alias. The shared test keeps the two groups consistent about
        // what counts as a CIOT.
        auto q = consulta(std::string("select lpad(" MDFE_DIGITOS("i.ciot") ", 12, '0') as \"CIOT_rodo_3\", " MDFE_DIGITOS("i.cnpj_responsavel") " as \"CNPJ_rodo_161\",\n"
                                      " i.id_mdfe_ciot from orbek_fis.mdfe_ciot i where i.id_mdfe = :id_mdfe::double precision and ") +
                          comCiot + " order by i.id_mdfe_ciot");
        escreverGrupoMDFe(linhas, *q, kCiotMDFe);
    }
    // 7 Drivers.
    {
        auto q = consulta("select trim(nome) as \"xNome_rodo_13\", " MDFE_DIGITOS("cpf") " as \"CPF_rodo_14\", id_mdfe_motorista"
                          " from orbek_fis.mdfe_motorista where id_mdfe = :id_mdfe::double precision order by id_mdfe_motorista");
        escreverGrupoMDFe(linhas, *q, GrupoTX2("condutor"));
    }
    // 8 Trailers: vehicles 2, 3 and 4 with a code.
    {
        // ordem 1 is the traction vehicle already written in Rodo, hence the range from 2. Here
        // body type and state come from the vehicle alone, without the manifest fallback that Rodo
        // has.
        auto q = consulta(
            "select trim(v.codigo) as \"cInt_rodo_16\", upper(trim(v.placa)) as \"placa_rodo_17\",\n"
            " to_char(v.tara, 'FM999999990') as \"tara_rodo_18\", to_char(v.capacidade_kg, 'FM999999990') as \"capKG_rodo_19\",\n"
            " to_char(v.capacidade_m3, 'FM990') as \"capM3_rodo_20\",\n" +
            proprietarioMDFe("CPF_rodo_37", "CNPJ_rodo_38", "RNTRC_rodo_22", "xNome_rodo_39", "IE_rodo_40", "UF_rodo_41", "tpProp_42") +
            " trim(v.tipo_carroceria) as \"tpCar_rodo_43\", upper(trim(v.uf)) as \"UF_rodo_44\", v.ordem\n"
            "  from orbek_fis.mdfe_veiculo v left join orbek_ven.entidade o on o.id_entidade = v.id_entidade_proprietario\n"
            " where v.id_mdfe = :id_mdfe::double precision and v.ordem between 2 and 4 and trim(coalesce(v.codigo, '')) <> ''\n"
            " order by v.ordem");
        escreverGrupoMDFe(linhas, *q, GrupoTX2("veicReboque"));
    }
    // 9 Toll vouchers.
    {
        // The supplier's number is written even if blank, while a blank payer becomes null. The
        // voucher type depends on note 2021.001.
        auto q = consulta("select " MDFE_DIGITOS("cnpj_fornecedor") " as \"CNPJForn_rodo_25\", nullif(" MDFE_DIGITOS("cnpj_pagador") ", '') as \"CNPJPg_rodo_26\",\n"
                          " trim(numero_compra) as \"nCompra_rodo_27\", " MDFE_DUAS("coalesce(valor, 0)") " as \"vValePed_rodo_71\",\n"
                          " case when :nt1::boolean then nullif(trim(tipo_vale), '') end as \"tpValePed_rodo_212\", id_mdfe_vale_pedagio\n"
                          "  from orbek_fis.mdfe_vale_pedagio where id_mdfe = :id_mdfe::double precision order by id_mdfe_vale_pedagio");
        nt1(*q);
        escreverGrupoMDFe(linhas, *q, GrupoTX2("disp"));
    }
    // 10 Contractors, left out for a manifest with a CIOT or any toll voucher.
    {
        // Any toll voucher row suppresses the contractors, but a CIOT row does so only when it
        // passes comCiot, that is, when it would itself be written. A row with a CIOT and no
        // responsible CNPJ therefore leaves the contractors in place.
        auto q = consulta(std::string(
                              "select nullif(" MDFE_DIGITOS("t.cpf") ", '') as \"CPF_rodo_172\", nullif(" MDFE_DIGITOS("t.cnpj") ", '') as \"CNPJ_rodo_173\",\n"
                              " nullif(trim(t.nome), '') as \"xNome_210\", nullif(trim(t.id_estrangeiro), '') as \"idEstrangeiro_211\",\n"
                              " case when :nt3::boolean then nullif(trim(t.numero_contrato), '') end as \"NroContrato_219\",\n"
                              " case when :nt3::boolean and t.valor_contrato_global is not null then " MDFE_DUAS("t.valor_contrato_global") " end as \"vContratoGlobal_220\",\n"
                              " t.id_mdfe_contratante\n"
                              "  from orbek_fis.mdfe_contratante t where t.id_mdfe = :id_mdfe::double precision\n"
                              "   and not exists (select 1 from orbek_fis.mdfe_vale_pedagio p where p.id_mdfe = t.id_mdfe)\n"
                              "   and not exists (select 1 from orbek_fis.mdfe_ciot i where i.id_mdfe = t.id_mdfe and ") +
                          comCiot + ")\n order by t.id_mdfe_contratante");
        // nt3 stands for note 2022.001 here and in the payment query; it governs the contract
        // number and the contract's global value.
        q->ParamByName("nt3").setAsBoolean(nt.NT_2022_001);
        escreverGrupoMDFe(linhas, *q, kContratanteMDFe);
    }
    // 11 Insurance with its endorsements.
    {
        // The stored codes 4 and 5 are written as '1' and '2'; other values go out as stored.
        auto q = consulta("select case responsavel when 4 then '1' when 5 then '2' else to_char(responsavel, 'FM9') end as \"respSeg_153\",\n"
                          " nullif(" MDFE_DIGITOS("cnpj_responsavel") ", '') as \"CNPJ_154\", nullif(trim(nome_seguradora), '') as \"xSeg_156\",\n"
                          " nullif(" MDFE_DIGITOS("cnpj_seguradora") ", '') as \"CNPJ_157\", nullif(trim(numero_apolice), '') as \"nApol_158\",\n"
                          " id_mdfe_seguro from orbek_fis.mdfe_seguro where id_mdfe = :id_mdfe::double precision order by id_mdfe_seguro");
        escreverGrupoMDFe(linhas, *q, GrupoTX2("seg"), [&](db::Query& seguro) {
            // Endorsements belong to an insurance row and not directly to the manifest, so this
            // query is bound to the insurance id and cannot use consulta. Blank numbers are
            // skipped, so an insurance may have no NAVER group at all.
            db::Query a;
            a.SQL().Add("select trim(numero_averbacao) as \"nAver_159\", id_mdfe_seguro_averbacao from orbek_fis.mdfe_seguro_averbacao");
            a.SQL().Add(" where id_mdfe_seguro = :ID::double precision and trim(coalesce(numero_averbacao, '')) <> ''");
            a.SQL().Add(" order by id_mdfe_seguro_averbacao");
            a.ParamByName("ID").setAsFloat(seguro.FieldByName("id_mdfe_seguro").asFloat());
            escreverGrupoMDFe(linhas, a, kAverbacaoMDFe);
        });
    }
    // 12 Freight payment.
    {
        // A Pix key counts only under note 2021.001, and then the bank, agency and IPEF fields
        // become null, so one means of payment is written. Before the note the key is ignored and
        // the bank data goes out. Bank '1' becomes '001', a blank one becomes '000' and then null;
        // agency '1234' with digit '5' gives '12345'. An advance is written only under note
        // 2021.002 and when indicador_pagamento is 1.
        auto q = consulta(
            "select trim(e.nome) as \"xnome_185\",\n"
            " case when e.tipo_entidade = 'F' then " MDFE_DIGITOS("e.cpf_cnpj") " end as \"CPF_186\",\n"
            " case when e.tipo_entidade = 'J' then " MDFE_DIGITOS("e.cpf_cnpj") " end as \"CNPJ_187\",\n"
            " case when e.tipo_entidade = 'E' then trim(e.cpf_cnpj) end as \"idEstrangeiro_188\",\n"
            " " MDFE_DUAS("coalesce(f.valor_contrato, 0)") " as \"vContrato_189\",\n"
            " case when :nt1::boolean and f.alto_desempenho = 1 then '1' end as \"indAltoDesemp_214\",\n"
            " to_char(f.indicador_pagamento, 'FM9') as \"indPag_190\",\n"
            " case when :nt1::boolean then nullif(trim(f.chave_pix), '') end as \"PIX_215\",\n"
            " case when not (:nt1::boolean and trim(coalesce(f.chave_pix, '')) <> '') then nullif(lpad(" MDFE_DIGITOS("f.codigo_banco") ", 3, '0'), '000') end as \"codBanco_191\",\n"
            " case when not (:nt1::boolean and trim(coalesce(f.chave_pix, '')) <> '') then nullif(trim(coalesce(f.codigo_agencia, '')) || trim(coalesce(f.digito_agencia, '')), '') end as \"codAgencia_192\",\n"
            " case when not (:nt1::boolean and trim(coalesce(f.chave_pix, '')) <> '') then nullif(" MDFE_DIGITOS("f.cnpj_ipef") ", '') end as \"CNPJIPEF_193\",\n"
            " case when :nt2::boolean and f.indicador_pagamento = 1 and f.valor_adiantamento is not null then " MDFE_DUAS("f.valor_adiantamento") " end as \"vAdiant_216\",\n"
            " case when :nt3::boolean and coalesce(f.antecipa_adiantamento, 0) > 0 then to_char(f.antecipa_adiantamento, 'FM9') end as \"indAntecipaAdiant_217\",\n"
            " case when :nt3::boolean then to_char(coalesce(f.tipo_antecipacao, 0), 'FM9') end as \"tpAntecip_218\",\n"
            " f.id_mdfe_pagamento_frete\n"
            "  from orbek_fis.mdfe_pagamento_frete f join orbek_ven.entidade e on e.id_entidade = f.id_entidade\n"
            " where f.id_mdfe = :id_mdfe::double precision order by f.id_mdfe_pagamento_frete");
        nt1(*q);
        // Each flag must be bound to its own note: nt1 is 2021.001, nt2 is 2021.002 and nt3 is
        // 2022.001. Swapping two would still run, but would write fields under the wrong note.
        q->ParamByName("nt2").setAsBoolean(nt.NT_2021_002);
        q->ParamByName("nt3").setAsBoolean(nt.NT_2022_001);
        escreverGrupoMDFe(linhas, *q, GrupoTX2("infPag"));
    }
    // 13 Payment components.
    {
        // The components of all payments follow as one run after the infPag groups, since the
        // reader has Comp at the top level and not inside infPag. Sorting by payment first keeps
        // each payment's components together. A blank description is replaced by that of the
        // component type, and either is cut to 60 characters.
        auto q = consulta("select lpad(to_char(c.tipo_componente, 'FM99'), 2, '0') as \"tpComp_194\", " MDFE_DUAS("coalesce(c.valor, 0)") " as \"vComp_195\",\n"
                          " substr(coalesce(nullif(trim(c.descricao), ''), t.descricao), 1, 60) as \"xComp_196\", c.id_mdfe_componentes_pag_frete\n"
                          "  from orbek_fis.mdfe_componentes_pag_frete c\n"
                          "  join orbek_fis.mdfe_pagamento_frete f on f.id_mdfe_pagamento_frete = c.id_mdfe_pagamento_frete\n"
                          "  left join orbek_fis.v_tipo_componente_frete t on t.codigo = c.tipo_componente\n"
                          " where f.id_mdfe = :id_mdfe::double precision order by f.id_mdfe_pagamento_frete, c.id_mdfe_componentes_pag_frete");
        escreverGrupoMDFe(linhas, *q, GrupoTX2("Comp"));
    }
    // 14 Instalments of a payment in instalments, by due date.
    {
        // The window and the final sort use the same columns, so the numbers rise in the order
        // written: 001, 002, 003. The id breaks ties between equal due dates and keeps the
        // numbering stable between runs. The numbering covers the whole manifest and does not
        // restart for each payment.
        auto q = consulta("select lpad((row_number() over (order by p.data_vencimento, p.id_mdfe_pagamento_prazo))::text, 3, '0') as \"nParcela_197\",\n"
                          " to_char(p.data_vencimento, 'YYYY-MM-DD') as \"dVenc_198\", " MDFE_DUAS("coalesce(p.valor, 0)") " as \"vParcela_199\",\n"
                          " p.id_mdfe_pagamento_prazo\n"
                          "  from orbek_fis.mdfe_pagamento_prazo p\n"
                          "  join orbek_fis.mdfe_pagamento_frete f on f.id_mdfe_pagamento_frete = p.id_mdfe_pagamento_frete\n"
                          " where f.id_mdfe = :id_mdfe::double precision and f.indicador_pagamento = 1\n"
                          " order by p.data_vencimento, p.id_mdfe_pagamento_prazo");
        escreverGrupoMDFe(linhas, *q, GrupoTX2("infPrazo"));
    }

    // Reached only when all groups were written. The database write comes second, and its failure
    // does not throw, so the caller has the lines in either case.
    Registro.MDFe = std::move(linhas);
    gravarTX2MDFe(Registro);
}

// Builds the batch text from the records in order and fills each record on the way. An exception
// from Antes or from one manifest ends the whole batch, though records finished before it have
// already been written to the database. With no records the result is just the format line, which
// conferirLoteMDFe refuses as a batch without a manifest.
LoteMDFe gerarLoteMDFe(std::vector<TMDFe>& Registros, const std::string& LetraAmbiente, const LogManager& Log,
                       const std::function<void(TMDFe&)>& Antes) {
    LoteMDFe lote;
    lote.linhas.push_back("Formato=tx2");
    // Taken once, before the loop, because the manifests of a batch must carry the same idLote;
    // conferirLoteMDFe refuses a mixture.
    lote.idLote = proximoLoteMDFe();
    for (TMDFe& r : Registros) {
        // Runs before the record is composed, so what it changes in the record or the database
        // still reaches the text.
        if (Antes) Antes(r);
        gerarTX2MDFe(r, lote.idLote, LetraAmbiente, Log);
        // Copied and not moved, so each record keeps its own lines after the batch is built.
        lote.linhas.insert(lote.linhas.end(), r.MDFe.begin(), r.MDFe.end());
        // The query serves only the message, so it is skipped without a log. If the manifest has
        // no row, its id is shown instead of its number.
        if (Log) {
            db::Query q;
            q.SQL().Add("select to_char(numero_mdfe, 'FM999999999') as numero from orbek_fis.mdfe where id_mdfe = :ID::double precision");
            q.ParamByName("ID").setAsFloat(r.id_mdfe);
            q.Open();
            Log("MDFe " + (q.Eof() ? db::fixedNumber(r.id_mdfe, 0) : q.FieldByName("NUMERO").asString()) + " adicionado ao lote.",
                CorLog::Preto);
        }
    }
    return lote;
}

// ---- The reader ----

namespace {

struct GrupoLidoMDFe {
    const char* nome;  // as in the opening line after its keyword
    bool maiusculo;    // INCLUIR/SALVAR instead of incluir/salvar
    int ordem;         // top-level order (0: nested)
    const char* pai;   // the group it sits in, or null
    // The names accepted directly in this group; those of a nested group belong to its own entry.
    std::set<std::string> campos;
};

// Describes the groups gerarTX2MDFe writes, so a new group or column alias there needs its entry
// here or the reader refuses the text. The list is built once and never changed, so pointers to
// its entries stay valid and lerUmMDFe can compare groups by address.
const std::vector<GrupoLidoMDFe>& gruposMDFe() {
    static const std::vector<GrupoLidoMDFe> g = {
        {"infMunCarrega", false, 1, nullptr, {"cMunCarrega_21", "xMunCarrega_22"}},
        {"infPercurso", false, 2, nullptr, {"UFPer_24"}},
        {"infMunDescarga", false, 3, nullptr, {"cMunDescarga_46", "xMunDescarga_47"}},
        {"infCTe", false, 0, "infMunDescarga", {"chCTe_49"}},
        {"infCT", false, 0, "infMunDescarga", {"nCT_52", "serie_53", "dEmi_55", "vCarga_56"}},
        {"infNFe", false, 0, "infMunDescarga", {"chNFe_58", "SegCodBarra_59"}},
        {"infNF", false, 0, "infMunDescarga", {"CNPJ_61", "UF_62", "nNF_63", "serie_64", "dEmi_65", "vNF_66", "PIN_67"}},
        {"lacres", false, 4, nullptr, {"nLacre_77"}},
        {"Rodo", false, 5, nullptr,
         {"RNTRC_rodo_2", "cInt_rodo_5", "placa_rodo_6", "tara_rodo_7", "capKG_rodo_8", "capM3_rodo_9", "CPF_rodo_28",
          "CNPJ_rodo_29", "RNTRC_rodo_11", "xNome_rodo_30", "IE_rodo_31", "UF_rodo_32", "tpProp_33", "tpRod_rodo_34",
          "tpCar_rodo_35", "UF_rodo_36", "CATEGCOMBVEIC_RODO_213"}},
        {"INFCIOT", true, 6, nullptr, {"CIOT_rodo_3", "CNPJ_rodo_161"}},
        {"condutor", false, 7, nullptr, {"xNome_rodo_13", "CPF_rodo_14"}},
        {"veicReboque", false, 8, nullptr,
         {"cInt_rodo_16", "placa_rodo_17", "tara_rodo_18", "capKG_rodo_19", "capM3_rodo_20", "CPF_rodo_37", "CNPJ_rodo_38",
          "RNTRC_rodo_22", "xNome_rodo_39", "IE_rodo_40", "UF_rodo_41", "tpProp_42", "tpCar_rodo_43", "UF_rodo_44"}},
        {"disp", false, 9, nullptr,
         {"CNPJForn_rodo_25", "CNPJPg_rodo_26", "nCompra_rodo_27", "vValePed_rodo_71", "tpValePed_rodo_212"}},
        {"INFCONTRATANTE", true, 10, nullptr,
         {"CPF_rodo_172", "CNPJ_rodo_173", "xNome_210", "idEstrangeiro_211", "NroContrato_219", "vContratoGlobal_220"}},
        {"seg", false, 11, nullptr, {"respSeg_153", "CNPJ_154", "xSeg_156", "CNPJ_157", "nApol_158"}},
        {"NAVER", true, 0, "seg", {"nAver_159"}},
        {"infPag", false, 12, nullptr,
         {"xnome_185", "CPF_186", "CNPJ_187", "idEstrangeiro_188", "vContrato_189", "indAltoDesemp_214", "indPag_190",
          "PIX_215", "codBanco_191", "codAgencia_192", "CNPJIPEF_193", "vAdiant_216", "indAntecipaAdiant_217",
          "tpAntecip_218"}},
        {"Comp", false, 13, nullptr, {"tpComp_194", "vComp_195", "xComp_196"}},
        {"infPrazo", false, 14, nullptr, {"nParcela_197", "dVenc_198", "vParcela_199"}},
    };
    return g;
}

// The names allowed between the versao line and salvarenviMDFe, equal to the aliases in kTagsMDFe.
// idLote and versao are not among them because the reader takes those two by position.
const std::set<std::string>& camposCabecalhoMDFe() {
    static const std::set<std::string> c = {
        "versao_2", "id_3", "cUF_5", "tpAmb_6", "tpEmit_7", "tpTransp_20", "mod_8", "serie_9", "nMDF_10", "cMDF_11",
        "cDV_12", "modal_13", "dhEmi_14", "tpEmis_15", "procEmi_16", "verProc_17", "UFIni_18", "UFFim_19", "CNPJ_26",
        "IE_27", "xNome_28", "xFant_29", "xLgr_31", "nro_32", "xCpl_33", "xBairro_34", "cMun_35", "xMun_36", "CEP_37",
        "UF_38", "fone_39", "email_40", "versaoModal_42", "qCTe_69", "qCT_70", "qNFe_71", "qNF_72", "vCarga_73",
        "cUnid_74", "qCarga_75", "infAdFisco_79", "infCpl_80", "tpCarga_200", "xProd_201", "cEAN_202", "NCM_203",
        "CEP_204", "CEP_207", "CNPJ_179", "XCONTATO_180", "EMAIL_181", "FONE_182", "idCSRT_183", "hashCSRT_184"};
    return c;
}

// The group a line opens or closes, by its keyword; null when the line is neither.
const GrupoLidoMDFe* grupoDaLinhaMDFe(const std::string& l, bool& Abre) {
    for (const GrupoLidoMDFe& g : gruposMDFe()) {
        // The whole line must match, not just its beginning, so "incluirinfCTe" is not mistaken
        // for infCT. Abre keeps its former value when nothing matches, so it means something only
        // with a non-null result.
        const std::string abre = std::string(g.maiusculo ? "INCLUIR" : "incluir") + g.nome;
        const std::string fecha = std::string(g.maiusculo ? "SALVAR" : "salvar") + g.nome;
        if (l == abre) { Abre = true; return &g; }
        if (l == fecha) { Abre = false; return &g; }
    }
    return nullptr;
}

// An empty text is refused, which lets the batch check use an empty number to mean "none read
// yet".
bool soDigitosMDFe(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads one manifest from Linhas[i]; i ends after its last line. The batch number read goes to Lote.
std::optional<std::string> lerUmMDFe(const std::vector<std::string>& Linhas, std::size_t& i, std::string& Lote,
                                     std::size_t Desloca) {
    // Counts lines from 1 for the reader of the message, so index 0 is "linha 1". An index past
    // the end is allowed and quotes an empty line.
    auto onde = [&](std::size_t k) { return "linha " + std::to_string(k + 1 + Desloca) + " (\"" + (k < Linhas.size() ? Linhas[k] : "") + "\"): "; };
    // Gives an empty text past the end, so a manifest cut short fails the checks below with a
    // message instead of an access outside the vector.
    auto linha = [&](std::size_t k) { return k < Linhas.size() ? Linhas[k] : std::string(); };
    if (linha(i) != "incluirenviMDFe") return onde(i) + "o manifesto não começa com incluirenviMDFe";
    ++i;
    // rfind with position 0 tests the beginning of the line. Only if "idLote=" is there does
    // substr(7) run, 7 being its length, so a shorter line cannot make it throw.
    if (linha(i).rfind("idLote=", 0) != 0 || !soDigitosMDFe(linha(i).substr(7))) return onde(i) + "idLote ausente ou inválido";
    Lote = linha(i).substr(7);
    ++i;
    if (linha(i) != "versao=3.00") return onde(i) + "versao=3.00 ausente";
    ++i;
    std::map<std::string, std::string> cab;
    for (; i < Linhas.size() && Linhas[i] != "salvarenviMDFe"; ++i) {
        const std::string& l = Linhas[i];
        // Splits at the first equals sign, so a value may contain others: "infCpl_80=a=b" gives
        // the value "a=b".
        const std::size_t igual = l.find('=');
        if (igual == std::string::npos) return onde(i) + "linha sem nome=valor no cabeçalho";
        const std::string nome = l.substr(0, igual);
        if (!camposCabecalhoMDFe().count(nome)) return onde(i) + "campo desconhecido no cabeçalho";
        // emplace does not replace an existing entry, so a failed insertion is how a repeated
        // field is noticed.
        if (!cab.emplace(nome, l.substr(igual + 1)).second) return onde(i) + "campo repetido no cabeçalho";
    }
    if (i >= Linhas.size()) return "o cabeçalho não foi fechado com salvarenviMDFe";
    const std::string id3 = cab.count("id_3") ? cab["id_3"] : std::string();
    const std::string chave = id3.rfind("MDFe", 0) == 0 ? id3.substr(4) : std::string();
    // The checks from here on concern the header as a whole, so their messages carry no line
    // number. They come after the loop because the order of header fields is free.
    if (!chaveMDFeValida(chave)) return "id_3 não traz uma chave de MDFe de 44 dígitos com o dígito verificador";
    if (!cab.count("cDV_12") || cab["cDV_12"] != chave.substr(43, 1)) return "cDV_12 não é o dígito da chave";
    if (!cab.count("mod_8") || cab["mod_8"] != "58") return "mod_8 não é 58";
    // One direction only: an idCSRT without a hash passes, which is what the writer can produce
    // when the company's CSRT cannot be read.
    if (cab.count("hashCSRT_184") && !cab.count("idCSRT_183")) return "hashCSRT_184 sem idCSRT_183";
    ++i;
    // The groups; each electronic document carried names its key, and the header counts them.
    int ultimaOrdem = 0;
    // A stack of the groups still open, innermost last. It decides where a nested group may open,
    // which group a closing line must match and which fields are allowed.
    std::vector<const GrupoLidoMDFe*> abertos;
    std::map<std::string, int> documentos;
    // One flag is enough for the document being read, since infCTe and infNFe have no nested
    // groups and so two are never open together.
    bool chaveDoDocumento = false;
    const auto ehDocumento = [](const GrupoLidoMDFe* g) { return std::string(g->nome) == "infCTe" || std::string(g->nome) == "infNFe"; };
    for (; i < Linhas.size(); ++i) {
        const std::string& l = Linhas[i];
        // Leaves i on this line, so conferirLoteMDFe can go on with the next manifest. With a
        // group still open the line falls through and is refused as having no name and value.
        if (l == "incluirenviMDFe" && abertos.empty()) break; // the next manifest of a batch
        bool abre = false;
        const GrupoLidoMDFe* g = grupoDaLinhaMDFe(l, abre);
        if (g && abre) {
            if (g->pai) {
                if (abertos.empty() || std::string(abertos.back()->nome) != g->pai) return onde(i) + "grupo fora do seu grupo";
            } else {
                if (!abertos.empty()) return onde(i) + "grupo aberto dentro de outro";
                // Only a step back is refused, so a group may repeat and groups may be missing:
                // condutor (7) twice is accepted, but Rodo (5) after condutor is not. Nested
                // groups are held to their parent and not to an order.
                if (g->ordem < ultimaOrdem) return onde(i) + "grupo fora de ordem";
                ultimaOrdem = g->ordem;
            }
            abertos.push_back(g);
            if (ehDocumento(g)) {
                ++documentos[g->nome];
                // Reset at each opening, so the key of the previous document cannot count for this
                // one.
                chaveDoDocumento = false;
            }
            continue;
        }
        if (g) {
            // Groups must close in the reverse order of opening, so the line has to name the
            // innermost one. For CT-e and NF-e the key is demanded here, when all of the
            // document's fields have been read.
            if (abertos.empty() || abertos.back() != g) return onde(i) + "grupo fechado fora de ordem";
            if (ehDocumento(g) && !chaveDoDocumento) return onde(i) + "documento " + g->nome + " sem a sua chave";
            abertos.pop_back();
            continue;
        }
        const std::size_t igual = l.find('=');
        if (igual == std::string::npos) return onde(i) + "linha sem nome=valor";
        if (abertos.empty()) return onde(i) + "campo fora de grupo";
        const std::string campo = l.substr(0, igual);
        // Looks only at the innermost group, so "chNFe_58" directly under infMunDescarga is
        // refused even though it is valid one level down.
        if (!abertos.back()->campos.count(campo)) return onde(i) + "campo desconhecido no grupo " + abertos.back()->nome;
        if ((campo == "chCTe_49" || campo == "chNFe_58") && !l.substr(igual + 1).empty()) chaveDoDocumento = true;
    }
    if (!abertos.empty()) return std::string("o grupo ") + abertos.back()->nome + " não foi fechado";
    // Compares the header's totals with the groups counted over all municipalities. A total that
    // is absent stands for 0. The comparison is between texts, so "02" does not match two groups.
    // infCT and infNF are not compared.
    for (const auto& [grupo, campo] : {std::pair<const char*, const char*>{"infCTe", "qCTe_69"}, {"infNFe", "qNFe_71"}}) {
        const std::string contado = cab.count(campo) ? cab[campo] : std::string("0");
        if (contado != std::to_string(documentos[grupo]))
            return std::string(campo) + " (" + contado + ") não é o número de grupos " + grupo + " (" + std::to_string(documentos[grupo]) + ")";
    }
    return std::nullopt;
}

} // namespace

// Checks the text of a single manifest, without the Formato line of a batch. No value means that
// it passed; otherwise the result describes the first problem found.
std::optional<std::string> conferirTX2MDFe(const std::vector<std::string>& Linhas) {
    std::size_t i = 0;
    std::string lote;
    if (auto erro = lerUmMDFe(Linhas, i, lote, 0)) return erro;
    // lerUmMDFe stops early only at the opening line of another manifest, so lines left over mean
    // that a second one follows.
    if (i != Linhas.size()) return "linha " + std::to_string(i + 1) + ": texto depois do manifesto";
    return std::nullopt;
}

// Checks a whole batch by reading manifests one after another from the same list, so the line
// numbers in messages count from the start of the batch.
std::optional<std::string> conferirLoteMDFe(const std::vector<std::string>& Linhas) {
    if (Linhas.empty() || Linhas[0] != "Formato=tx2") return std::string("o lote não começa com Formato=tx2");
    std::size_t i = 1;
    std::string primeiro;
    if (i >= Linhas.size()) return std::string("lote sem manifesto");
    // The loop ends because a successful read moves i past at least the opening lines of a
    // manifest and leaves it on the next one or at the end.
    while (i < Linhas.size()) {
        std::string lote;
        if (auto erro = lerUmMDFe(Linhas, i, lote, 0)) return erro;
        // A manifest read without error has at least one digit in its number, so an empty primeiro
        // can only mean the first one. The numbers are compared as text, so "7" and "07" differ.
        if (primeiro.empty()) primeiro = lote;
        else if (lote != primeiro) return "manifestos com idLote diferentes (" + primeiro + " e " + lote + ")";
    }
    return std::nullopt;
}

} // namespace orbek

#undef MDFE_DUAS
#undef MDFE_DIGITOS
