/*
 * Builds the TX2 lines of a CT-e from the database, stores them with the record and can check the
 * structure of such a list. gerarCTe drives the work: it settles the technician's hash, reads the
 * header row, then appends the complement, vehicle and driver groups and the e-mail line. Which
 * groups are written, and in which form, depends on the layout version and CT-e type found in that
 * header. The finished list is kept in the caller's TCTe, which gravarTX2CTe reads when it saves
 * the text.
 */
#include "edoc/tx2_cte.h"

#include "edoc/tx2.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <cstdio>
#include <regex>

namespace orbek {

namespace {

db::Database& bancoTX2CTe() { return db::databaseByAlias(db::kDataBaseAlias); }

// Ids and sequence values travel as double; "%.0f" prints them without exponent or fraction, so
// 1234567.0 gives "1234567". The 32 bytes are ample for whole numbers a double holds exactly,
// which have at most 16 digits.
std::string numeroTX2CTe(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f", v);
    return b;
}

// Keeps NULL apart from blank: NULL gives nullopt, while a column of spaces gives an empty string.
// A caller's value_or default therefore replaces NULL alone.
std::optional<std::string> campoTX2CTe(const db::DataSet& q, const char* nome) {
    const auto& f = q.FieldByName(nome);
    if (f.isNull()) return std::nullopt;
    return AparaTexto(f.asString());
}

// The rows of a group query, each between its form's lines: the second form when the row's
// Escolha column is not null (none: always the first). The last column is the row's key.
void escreverGrupo(std::vector<std::string>& Linhas, db::Query& q, const char* Forma, const char* Outra = nullptr,
                   const char* Escolha = nullptr) {
    // The query belongs to the caller, so it is closed on both paths: after the last row, and
    // before an exception is passed on. A query without rows writes no lines at all.
    try {
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            // Decided anew for each row. One select carries the columns of both forms and leaves
            // those of the unused form NULL; incluirCamposTX2 skips NULLs, so the chosen block
            // holds just its own fields.
            const bool outra = Outra && Escolha && !q.FieldByName(Escolha).isNull();
            const BlocoTX2 b = GrupoTX2(outra ? Outra : Forma);
            Linhas.push_back(b.abre);
            incluirCamposTX2(Linhas, q);
            Linhas.push_back(b.fecha);
        }
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
}

// The header's fields (Q_TagsCTe), by layout version: "3.00" and "4.00" as they are, any other
// value the old layout ("2.00"). Aliases are the TX2 field ids; the last column is the key.
constexpr const char* kTagsCTe = R"SQL(
with c as (
  select c.*, trim(coalesce(c.versao_modal, '')) as v,
         trim(coalesce(c.versao_modal, '')) not in ('3.00', '4.00') as antiga,
         coalesce(e.icms_simples_nacional, 0) as simples,
         coalesce(p.envia_hash_resp_tecnico, 0) as envia_hash, p.id_csrt_resp_tecnico, p.versao_processo,
         vp.identificacao_ambiente_cte
    from orbek_fis.cte c
    left join orbek_ven.parametros vp on vp.codigo_empresa = c.codigo_empresa
    left join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa
    left join orbek_nfe.parametros p on p.codigo_empresa = c.codigo_empresa
   where c.id_cte = :id_cte::double precision)
select case when antiga then '2.00' else v end as "versao_2",
       'CTe' || trim(chave_acesso) as "id_3",
       substr(chave_acesso, 1, 2) as "cUF_5",
       substr(chave_acesso, 36, 8) as "cCT_6",
       to_char(cfop, 'FM9999') as "CFOP_7",
       trim(natureza_operacao) as "natOp_8",
       '57' as "mod_10",
       trim(serie) as "serie_11",
       to_char(numero_documento, 'FM999999999') as "nCT_12",
       to_char(data_emissao, 'YYYY-MM-DD"T"HH24:MI:SS') ||
         case when antiga then '' else to_char(data_emissao::timestamptz, 'TZH:TZM') end as "dhEmi_13",
       to_char(coalesce(forma_emissao, 1), 'FM9') as "tpEmis_15",
       substr(chave_acesso, 44, 1) as "cDV_16",
       to_char(identificacao_ambiente_cte, 'FM9') as "tpAmb_17",
       to_char(tipo_cte, 'FM9') as "tpCTE_18",
       case when v = '3.00' and tipo_cte = 1 then
         (select trim(k.chave_complementada) from orbek_fis.cte_complemento k where k.id_cte = c.id_cte
           order by k.id_cte_complemento limit 1) end as "chCTE_1414",
       '0' as "procEmi_19",
       trim(versao_processo) as "verProc_20",
       to_char(codigo_municipio_envio, 'FM9999999') as "cMunEnv_672",
       trim(municipio_envio) as "xMunEnv_673",
       trim(uf_envio) as "UFEnv_674",
       '01' as "modal_25",
       to_char(tipo_servico, 'FM9') as "tpServ_26",
       to_char(codigo_municipio_inicio, 'FM9999999') as "cMunIni_27",
       trim(municipio_inicio) as "xMunIni_28",
       trim(uf_inicio) as "UFini_29",
       to_char(codigo_municipio_fim, 'FM9999999') as "cMunFim_30",
       trim(municipio_fim) as "xMunFim_31",
       trim(uf_fim) as "UFFim_32",
       case when tomador_papel between 0 and 3 then to_char(tomador_papel, 'FM9') end as "toma_36",
       case when tomador_papel = 4 then '4' end as "toma_38",
       to_char(valor_prestacao_servico_total, 'FM999999999990.00') as "vTPrest_228",
       to_char(valor_prestacao_servico_total, 'FM999999999990.00') as "vRec_229",
       case when simples <> 1 and icms_cst = '00' then icms_cst end as "cst_609",
       case when simples <> 1 and icms_cst = '00' then to_char(icms_base, 'FM999999999990.00') end as "vBC_610",
       case when simples <> 1 and icms_cst = '00' then to_char(icms_aliquota, 'FM990.00') end as "pICMS_611",
       case when simples <> 1 and icms_cst = '00' then to_char(icms_valor, 'FM999999999990.00') end as "vICMS_612",
       case when simples <> 1 and icms_cst = '20' then icms_cst end as "cst_613",
       case when simples <> 1 and icms_cst = '20' then to_char(icms_reducao, 'FM990.00') end as "pRedBC_614",
       case when simples <> 1 and icms_cst = '20' then to_char(icms_base, 'FM999999999990.00') end as "vBC_615",
       case when simples <> 1 and icms_cst = '20' then to_char(icms_aliquota, 'FM990.00') end as "pICMS_616",
       case when simples <> 1 and icms_cst = '20' then to_char(icms_valor, 'FM999999999990.00') end as "vICMS_617",
       case when simples <> 1 and icms_cst in ('40', '41', '51') then icms_cst end as "cst_618",
       case when simples <> 1 and icms_cst = '60' then icms_cst end as "cst_619",
       case when simples <> 1 and icms_cst = '60' then to_char(icms_base, 'FM999999999990.00') end as "vBCSTRet_620",
       case when simples <> 1 and icms_cst = '60' then to_char(icms_valor, 'FM999999999990.00') end as "vICMSSTRet_621",
       case when simples <> 1 and icms_cst = '60' then to_char(icms_aliquota, 'FM990.00') end as "pICMSSTRet_622",
       case when simples = 1 then '1' end as "indSN_635",
       case when tipo_cte in (0, 3) then to_char(valor_total_carga, 'FM999999999990.00') end as "vCarga_671",
       case when envia_hash = 1 then trim(id_csrt_resp_tecnico) end as "idCSRT_475",
       case when envia_hash = 1 then nullif(:hashCSRT::text, '') end as "hashCSRT_476",
       id_cte
  from c
)SQL";

// The vehicles of a CT-e the group sends: the first four rows, and only then traction vehicles
// (type 1, wheel type "00") first.
constexpr const char* kVeiculosOrdenados = R"SQL(
  from (select v.id_cte_veiculo, upper(trim(v.placa)) as placa, trim(v.uf) as uf,
               to_char(coalesce(v.capacidade_kg, 0), 'FM999999999999990') as capkg,
               coalesce(v.tipo_veiculo, 1) as tpveic, coalesce(v.tipo_rodado, '00') as rodado,
               v.tipo_proprietario as proprietario, trim(v.uf_proprietario) as uf_proprietario
          from orbek_fis.cte_veiculo v where v.id_cte = :id_cte::double precision
         order by v.id_cte_veiculo limit 4) x
 order by case when tpveic = 1 and rodado = '00' then 0 else 1 end, id_cte_veiculo
)SQL";

} // namespace

// Reads the vehicles through the same ordered subquery gerarCTe uses, so both see the same rows in
// the same order. Columns are fetched by name here, which is why this select needs no key at its
// end. A CT-e without vehicles gives an empty vector.
std::vector<VeiculoCTe> lerVeiculosCTe(double IdCte) {
    db::Query q;
    q.SQL().Add("select placa as placa_334, capkg as capKG_336, uf as uf_342,");
    q.SQL().Add("       case when proprietario = 'T' then uf_proprietario end as UF_349, tpveic as tpVeic_339");
    // Sorting happens after the cut to four: ids 10, 11 and 12 with 12 as traction come out as 12,
    // 10, 11, but a traction vehicle in fifth place is not among them. A row whose type and wheel
    // type are both NULL counts as traction, because the defaults are 1 and '00'.
    q.SQL().Add(kVeiculosOrdenados);
    q.ParamByName("id_cte").setAsFloat(IdCte);
    q.Open();
    std::vector<VeiculoCTe> r;
    for (q.First(); !q.Eof(); q.Next()) {
        VeiculoCTe v;
        v.placa = campoTX2CTe(q, "PLACA_334").value_or("");
        v.capKG = campoTX2CTe(q, "CAPKG_336").value_or("0");
        v.uf = campoTX2CTe(q, "UF_342").value_or("");
        // Empty unless the owner type is 'T', since the select gives NULL for other owners.
        v.ufProprietario = campoTX2CTe(q, "UF_349").value_or("");
        v.tpVeic = static_cast<int>(q.FieldByName("TPVEIC_339").asFloat());
        r.push_back(std::move(v));
    }
    return r;
}

// ---- The batch text and the stored texts ----

double gerarLoteCTe(std::vector<std::string>& Lote, const std::string& VersaoModal) {
    // The number is drawn before the version is looked at, so layout 4.00 uses one up and returns
    // it too, though it adds no lines.
    const double numero = ProximaSequencia("orbek_fis.sq_cte_numero_lote");
    const std::string versao = AparaTexto(VersaoModal);
    // For number 57 and version "3.00" the block is incluirenviCTe, idLote=57, versao=3.00,
    // salvarenviCTe. Lines are appended to what Lote already holds. Trimming comes first, so "4.00
    // " also counts as 4.00.
    if (versao != "4.00") {
        Lote.push_back("incluirenviCTe");
        Lote.push_back("idLote=" + numeroTX2CTe(numero));
        Lote.push_back("versao=" + versao);
        Lote.push_back("salvarenviCTe");
    }
    return numero;
}

// Expects Registro.CTe to be complete, as it joins that list as it stands. True means the update
// ran without an exception; the number of rows changed is not looked at. Being noexcept, it
// reports failures by its result alone.
bool gravarTX2CTe(const TCTe& Registro) noexcept {
    try {
        db::EmTransacao(bancoTX2CTe(), "cte_tx2", [&] {
            // Values bind by position: the id is $1 and the text $2, although $2 appears first in
            // the statement.
            bancoTX2CTe().execute("update orbek_fis.cte set arquivo_tx2 = $2 where id_cte = $1",
                               {Registro.id_cte, textoTX2(Registro.CTe)});
        });
        return true;
    } catch (...) {
        return false;
    }
}

std::string linhaEmailCTe(double IdCte) {
    db::Query q;
    // An aggregate without "group by" returns one row even when nothing matches, so the result is
    // read without an Eof test. With no address the line is "emaildestinatario="; with several,
    // they are separated by commas in id order.
    q.SQL().Add("select coalesce(string_agg(trim(e.email), ',' order by e.id_entidade_email), '') as lista");
    q.SQL().Add("  from orbek_fis.cte c");
    q.SQL().Add("  join orbek_ven.entidade_email e on e.id_entidade = c.id_entidade_tomador");
    q.SQL().Add(" where c.id_cte = :ID::double precision and e.tipo_mail = 'FA' and trim(e.email) <> ''");
    q.ParamByName("ID").setAsFloat(IdCte);
    q.Open();
    return "emaildestinatario=" + q.FieldByName("LISTA").asString();
}

// Lines collect in a local list and move to the record at the end. Since Registro.CTe is cleared
// first, an exception on the way leaves it empty rather than half filled; chave_acesso may already
// be set by then.
void gerarCTe(TCTe& Registro, const LogManager& Log) {
    Registro.CTe.clear();
    std::vector<std::string> linhas;
    // The responsible technician's hash, when the company sends it.
    std::string hash;
    {
        db::Query p;
        // The left join keeps the row when the company has no parameters, and the flag then reads
        // 0. An empty result thus means that the CT-e itself does not exist.
        p.SQL().Add("select c.codigo_empresa, trim(c.chave_acesso) as chave, coalesce(p.envia_hash_resp_tecnico, 0) as envia");
        p.SQL().Add("  from orbek_fis.cte c left join orbek_nfe.parametros p on p.codigo_empresa = c.codigo_empresa");
        p.SQL().Add(" where c.id_cte = :ID::double precision");
        p.ParamByName("ID").setAsFloat(Registro.id_cte);
        p.Open();
        if (p.Eof()) throw ErroTX2("Atenção! O CTe " + numeroTX2CTe(Registro.id_cte) + " não existe.");
        const std::string chave = campoTX2CTe(p, "CHAVE").value_or("");
        // This must come before the header query, which takes the hash as a parameter. If the flag
        // is off, the key is not 44 characters long or no CSRT is found, hash stays empty; the
        // query turns that into NULL and the hashCSRT_476 line is left out.
        if (p.FieldByName("ENVIA").asFloat() == 1 && chave.size() == 44) {
            const std::optional<std::string> csrt = LeCSRTEmpresa(p.FieldByName("CODIGO_EMPRESA").asFloat());
            if (csrt) hash = hashCSRT(*csrt, chave);
            else if (Log) Log(kMsgSemCSRTCTe, CorLog::Vermelho);
        }
    }
    db::Query h;
    h.SQL().Add(kTagsCTe);
    h.ParamByName("id_cte").setAsFloat(Registro.id_cte);
    h.ParamByName("hashCSRT").setAsString(hash);
    h.Open();
    // id_3 is "CTe" followed by the key, so a full value has 47 characters and substr(3, 44)
    // returns the key. The length test matters because substr throws when the start lies beyond
    // the end of the string.
    const std::string id3 = h.Eof() ? std::string() : h.FieldByName("id_3").asString();
    const std::string chave = AparaTexto(id3.size() > 3 ? id3.substr(3, 44) : std::string());
    if (chave.empty()) throw ErroTX2("Atenção! A Chave de acesso não foi gerada corretamente!");
    Registro.chave_acesso = chave;
    const std::string versao = AparaTexto(h.FieldByName("versao_2").asString());
    const bool atual = versao == "3.00" || versao == "4.00";
    // A NULL type counts as 0, so such a CT-e takes the vehicle and driver branch below.
    const int tipo = std::stoi(campoTX2CTe(h, "tpCTE_18").value_or("0"));
    linhas.push_back("incluirCTe");
    // Reads the row h currently stands on, so h has to stay open until here. The header block is
    // closed before the other groups start; they follow it as siblings and are not nested in it.
    incluirCamposTX2(linhas, h);
    linhas.push_back("salvarCTe");
    h.Close();

    // Complements of a complement CT-e (its key: chCTE_1414 from layout 4 on, else chave_467).
    if (tipo == 1) {
        db::Query q;
        // Comparing text is enough because the header query yields just "2.00", "3.00" or "4.00",
        // which sort in numeric order. In 3.00 the header itself already carries the first
        // complement's key as chCTE_1414, and this group lists all of them as chave_467.
        q.SQL().Add(versao >= std::string("4.00")
                        ? "select trim(k.chave_complementada) as \"chCTE_1414\", k.id_cte_complemento"
                        : "select trim(k.chave_complementada) as \"chave_467\", k.id_cte_complemento");
        q.SQL().Add("  from orbek_fis.cte_complemento k where k.id_cte = :id_cte::double precision order by k.id_cte_complemento");
        q.ParamByName("id_cte").setAsFloat(Registro.id_cte);
        escreverGrupo(linhas, q, "infCTeComp");
    }
    // Vehicles (at most four, traction first) and drivers: the full groups in the old layout, an
    // ObsCont group per row in 3.00 and 4.00.
    if (tipo == 0 || tipo == 3) {
        db::Query v;
        // The flag fills one set of columns and leaves the other NULL. Plate ABC1234 goes out as
        // placa_334=ABC1234 inside a veic block in layout 2.00, and as xCampo_89=PLACA plus
        // xTexto_90=ABC1234 inside an ObsCont block in 4.00. A new column must go before
        // id_cte_veiculo, which has to stay last.
        v.SQL().Add("select case when not :atual::boolean then placa end as \"placa_334\",");
        v.SQL().Add("       case when not :atual::boolean then capkg end as \"capKG_336\",");
        v.SQL().Add("       case when not :atual::boolean then to_char(tpveic, 'FM9') end as \"tpVeic_339\",");
        v.SQL().Add("       case when not :atual::boolean then uf end as \"uf_342\",");
        v.SQL().Add("       case when not :atual and proprietario = 'T' then uf_proprietario end as \"UF_349\",");
        v.SQL().Add("       case when :atual::boolean then 'PLACA' end as \"xCampo_89\",");
        v.SQL().Add("       case when :atual::boolean then placa end as \"xTexto_90\", id_cte_veiculo");
        v.SQL().Add(kVeiculosOrdenados);
        v.ParamByName("atual").setAsBoolean(atual);
        v.ParamByName("id_cte").setAsFloat(Registro.id_cte);
        escreverGrupo(linhas, v, "veic", "ObsCont", "xCampo_89");
        db::Query m;
        m.SQL().Add("select case when not :atual::boolean then trim(m.nome) end as \"xNome_354\",");
        // Non-digits are removed before padding, so "12.345-6" becomes "00000123456". A NULL cpf
        // becomes eleven zeros, and lpad cuts a longer value to its first eleven digits.
        m.SQL().Add("       case when not :atual::boolean then lpad(regexp_replace(coalesce(m.cpf, ''), '[^0-9]', '', 'g'), 11, '0') end as \"cpf_355\",");
        m.SQL().Add("       case when :atual::boolean then 'MOTORISTA' end as \"xCampo_89\",");
        m.SQL().Add("       case when :atual::boolean then trim(m.nome) end as \"xTexto_90\", m.id_cte_motorista");
        m.SQL().Add("  from orbek_fis.cte_motorista m where m.id_cte = :id_cte::double precision order by m.id_cte_motorista");
        m.ParamByName("atual").setAsBoolean(atual);
        m.ParamByName("id_cte").setAsFloat(Registro.id_cte);
        escreverGrupo(linhas, m, "moto", "ObsCont", "xCampo_89");
    }
    // Belongs after the last group and outside any block; conferirTX2CTe rejects it anywhere else.
    linhas.push_back(linhaEmailCTe(Registro.id_cte));
    Registro.CTe = std::move(linhas);
    // Has to follow the move, because it saves Registro.CTe. Its result is ignored: if saving
    // fails, the caller still gets the complete text in the record.
    gravarTX2CTe(Registro);
}

// Walks the lines with a stack of open group names and returns the message for the first problem,
// with line numbers starting at 1, or nullopt when none is found. An empty list passes, since no
// line is there to fail.
std::optional<std::string> conferirTX2CTe(const std::vector<std::string>& Linhas) {
    // The whole name must match: "placa_334" passes, "NumLote" does not. Being static, the pattern
    // is compiled once and reused by later calls.
    static const std::regex nomeCampo(R"([A-Za-z]+_[0-9]+)");
    std::vector<std::string> abertos;
    bool cabecalho = false;
    for (std::size_t i = 0; i < Linhas.size(); ++i) {
        const std::string& l = Linhas[i];
        const std::string onde = "linha " + std::to_string(i + 1) + " (\"" + l + "\"): ";
        if (i == 0 && l != "incluirCTe") return onde + "o texto não começa com incluirCTe";
        // A keyword line has no '='; a line that starts with "incluir" but holds one is checked as
        // a field instead.
        if (l.rfind("incluir", 0) == 0 && l.find('=') == std::string::npos) {
            if (l == "incluirCTe" && cabecalho) return onde + "incluirCTe repetido";
            if (l == "incluirCTe") cabecalho = true;
            // 7 is the length of "incluir" and, below, 6 that of "salvar", so incluirveic pushes
            // "veic" and salvarveic has to find it on top. The comparison is case-sensitive.
            abertos.push_back(l.substr(7));
            continue;
        }
        if (l.rfind("salvar", 0) == 0 && l.find('=') == std::string::npos) {
            // The empty test comes first because back() on an empty vector is undefined.
            if (abertos.empty() || abertos.back() != l.substr(6)) return onde + "grupo fechado fora de ordem";
            abertos.pop_back();
            continue;
        }
        // Splits at the first '=', so a value may contain further ones.
        const std::size_t igual = l.find('=');
        if (igual == std::string::npos) return onde + "linha sem nome=valor";
        const std::string nome = l.substr(0, igual);
        if (nome == "emaildestinatario") {
            if (i + 1 != Linhas.size() || !abertos.empty()) return onde + "a linha do e-mail não é a última";
            continue;
        }
        if (!std::regex_match(nome, nomeCampo)) return onde + "nome de campo desconhecido";
        if (abertos.empty()) return onde + "campo fora de grupo";
    }
    // Names the innermost group still open, the last one pushed.
    if (!abertos.empty()) return "o grupo " + abertos.back() + " não foi fechado";
    return std::nullopt;
}

} // namespace orbek
