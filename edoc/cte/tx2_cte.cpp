#include "edoc/cte/tx2_cte.h"

#include "edoc/nfe/transmissao_nfe.h"
#include "edoc/manager/tx2.h"
#include "edoc/screens/u_edoc_regras.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace orbek {

namespace {

db::Database& bancoTX2CTe() { return db::databaseByAlias(db::kDataBaseAlias); }

std::optional<std::string> campoTX2CTe(const db::DataSet& q, const char* nome) {
    const auto& f = q.FieldByName(nome);
    if (f.isNull()) return std::nullopt;
    return AparaTexto(f.asString());
}

// The rows of a group query, each between its form's lines: the second form when the row's
// Escolha column is not null (none: always the first). The last column is the row's key.
void escreverGrupo(std::vector<std::string>& Linhas, db::Query& q, const char* Forma, const char* Outra = nullptr,
                   const char* Escolha = nullptr) {
    try {
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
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

// Rows the text cannot carry yet, each with what the refusal names: the groups whose field ids
// this system does not compose are refused rather than sent incomplete.
constexpr const char* kGruposPendentesCTe = R"SQL(
with c as (select c.*, coalesce(c.tipo_cte, 0) as tipo, coalesce(c.tipo_servico, 0) as servico,
                  trim(coalesce(c.versao_modal, '')) not in ('3.00', '4.00') as antiga
             from orbek_fis.cte c where c.id_cte = :id_cte::double precision)
select 'notas fiscais em papel ou outros documentos (modelo ' ||
         (select string_agg(distinct lpad(to_char(d.modelo, 'FM99'), 2, '0'), ', ') from orbek_fis.cte_documento d
           where d.id_cte = c.id_cte and d.modelo <> 55) || ')' as o_que
  from c where tipo not in (1, 2) and servico not in (3, 4)
   and exists (select 1 from orbek_fis.cte_documento d where d.id_cte = c.id_cte and d.modelo <> 55)
union all select 'quantidades da carga' from c
 where tipo in (0, 3) and exists (select 1 from orbek_fis.cte_carga q where q.id_cte = c.id_cte)
union all select 'seguro da carga' from c
 where tipo in (0, 3) and antiga and exists (select 1 from orbek_fis.cte_seguro q where q.id_cte = c.id_cte)
union all select 'documentos anteriores de outro emissor' from c
 where servico not in (3, 4) and exists (select 1 from orbek_fis.cte_docanterior q where q.id_cte = c.id_cte)
union all select 'vales-pedágio' from c
 where tipo in (0, 3) and antiga and exists (select 1 from orbek_fis.cte_vale_pedagio q where q.id_cte = c.id_cte)
union all select 'componentes do valor complementado' from c
 where tipo = 1 and exists (select 1 from orbek_fis.cte_complemento k join orbek_fis.cte_complemento_componente q
                                      on q.id_cte_complemento = k.id_cte_complemento where k.id_cte = c.id_cte)
)SQL";

// What the groups would send wrong, refused before the text is composed: a group the text cannot
// carry yet, a document key that is not a valid key, a component without its material's name, and
// a destination rate of the interstate difference that is not a number with "." as its separator.
void conferirGruposCTe(double IdCte) {
    db::Query n;
    n.SQL().Add("select to_char(numero_documento, 'FM999999999') as numero, trim(coalesce(difal_aliquota_uf_fim, '')) as difal,");
    n.SQL().Add("       coalesce(tipo_cte, 0) as tipo, coalesce(tipo_servico, 0) as servico from orbek_fis.cte where id_cte = :id_cte::double precision");
    n.ParamByName("id_cte").setAsFloat(IdCte);
    n.Open();
    const std::string cte = "Atenção! O CTe " + n.FieldByName("NUMERO").asString();
    const std::string difal = n.FieldByName("DIFAL").asString();
    const int tipo = static_cast<int>(n.FieldByName("TIPO").asFloat()), servico = static_cast<int>(n.FieldByName("SERVICO").asFloat());
    n.Close();
    static const std::regex taxa(R"([0-9]+(\.[0-9]+)?)");
    if (!difal.empty() && !std::regex_match(difal, taxa))
        throw ErroTX2(cte + ": a alíquota do estado de destino \"" + difal +
                      "\" não é um número (use o ponto como separador decimal). O CTe não foi enviado.");
    db::Query q;
    q.SQL().Add(kGruposPendentesCTe);
    q.ParamByName("id_cte").setAsFloat(IdCte);
    q.Open();
    if (!q.Eof())
        throw ErroTX2(cte + " tem " + q.FieldByName("O_QUE").asString() +
                      ", que o texto do CTe ainda não leva. O CTe não foi enviado.");
    q.Close();
    // The keys the groups send: the notes carried and the legs of a multimodal service.
    db::Query k;
    k.SQL().Add("select trim(coalesce(d.chave, '')) as chave from orbek_fis.cte_documento d");
    k.SQL().Add(" where d.id_cte = :id_cte::double precision and d.modelo = 55 and :notas::boolean");
    k.SQL().Add("union all select trim(a.chave) from orbek_fis.cte_docanterior a where a.id_cte = :id_cte::double precision and :multimodal::boolean");
    k.ParamByName("id_cte").setAsFloat(IdCte);
    k.ParamByName("notas").setAsBoolean(tipo != 1 && tipo != 2 && servico != 3 && servico != 4);
    k.ParamByName("multimodal").setAsBoolean(servico == 4);
    k.Open();
    for (k.First(); !k.Eof(); k.Next()) {
        const std::string chave = k.FieldByName("CHAVE").asString();
        try {
            conferirChaveManager(chave, "documento");
        } catch (const std::exception&) {
            throw ErroTX2(cte + ": a chave \"" + chave + "\" de um documento do CTe não é uma chave de acesso válida. O CTe não foi enviado.");
        }
    }
    k.Close();
    if (tipo != 1) {
        db::Query m;
        m.SQL().Add("select count(*) as faltam from orbek_fis.cte_servico_componente s");
        m.SQL().Add("  left join orbek_mat.material m on m.codigo_material = s.codigo_material");
        m.SQL().Add(" where s.id_cte = :id_cte::double precision and coalesce(trim(m.descricao), '') = ''");
        m.ParamByName("id_cte").setAsFloat(IdCte);
        m.Open();
        if (m.FieldByName("FALTAM").asFloat() > 0)
            throw ErroTX2(cte + " tem um componente do valor sem o nome do material. O CTe não foi enviado.");
    }
}

} // namespace

std::vector<VeiculoCTe> lerVeiculosCTe(double IdCte) {
    db::Query q;
    q.SQL().Add("select placa as placa_334, capkg as capKG_336, uf as uf_342,");
    q.SQL().Add("       case when proprietario = 'T' then uf_proprietario end as UF_349, tpveic as tpVeic_339");
    q.SQL().Add(kVeiculosOrdenados);
    q.ParamByName("id_cte").setAsFloat(IdCte);
    q.Open();
    std::vector<VeiculoCTe> r;
    for (q.First(); !q.Eof(); q.Next()) {
        VeiculoCTe v;
        v.placa = campoTX2CTe(q, "PLACA_334").value_or("");
        v.capKG = campoTX2CTe(q, "CAPKG_336").value_or("0");
        v.uf = campoTX2CTe(q, "UF_342").value_or("");
        v.ufProprietario = campoTX2CTe(q, "UF_349").value_or("");
        v.tpVeic = static_cast<int>(q.FieldByName("TPVEIC_339").asFloat());
        r.push_back(std::move(v));
    }
    return r;
}

// ---- The batch text and the stored texts ----

double gerarLoteCTe(std::vector<std::string>& Lote, const std::string& VersaoModal) {
    const double numero = ProximaSequencia("orbek_fis.sq_cte_numero_lote");
    const std::string versao = AparaTexto(VersaoModal);
    if (versao != "4.00") {
        Lote.push_back("incluirenviCTe");
        Lote.push_back("idLote=" + numeroDocumentoTexto(numero));
        Lote.push_back("versao=" + versao);
        Lote.push_back("salvarenviCTe");
    }
    return numero;
}

bool gravarTX2CTe(const TCTe& Registro) noexcept {
    try {
        db::EmTransacao(bancoTX2CTe(), "cte_tx2", [&] {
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
    q.SQL().Add("select coalesce(string_agg(trim(e.email), ',' order by e.id_entidade_email), '') as lista");
    q.SQL().Add("  from orbek_fis.cte c");
    q.SQL().Add("  join orbek_ven.entidade_email e on e.id_entidade = c.id_entidade_tomador");
    q.SQL().Add(" where c.id_cte = :ID::double precision and e.tipo_mail = 'FA' and trim(e.email) <> ''");
    q.ParamByName("ID").setAsFloat(IdCte);
    q.Open();
    return "emaildestinatario=" + q.FieldByName("LISTA").asString();
}

void gerarCTe(TCTe& Registro, const LogManager& Log) {
    Registro.CTe.clear();
    std::vector<std::string> linhas;
    // The responsible technician's hash, when the company sends it.
    std::string hash;
    {
        db::Query p;
        p.SQL().Add("select c.codigo_empresa, trim(c.chave_acesso) as chave, coalesce(p.envia_hash_resp_tecnico, 0) as envia");
        p.SQL().Add("  from orbek_fis.cte c left join orbek_nfe.parametros p on p.codigo_empresa = c.codigo_empresa");
        p.SQL().Add(" where c.id_cte = :ID::double precision");
        p.ParamByName("ID").setAsFloat(Registro.id_cte);
        p.Open();
        if (p.Eof()) throw ErroTX2("Atenção! O CTe " + numeroDocumentoTexto(Registro.id_cte) + " não existe.");
        const std::string chave = campoTX2CTe(p, "CHAVE").value_or("");
        if (p.FieldByName("ENVIA").asFloat() == 1 && chave.size() == 44) {
            const std::optional<std::string> csrt = LeCSRTEmpresa(p.FieldByName("CODIGO_EMPRESA").asFloat());
            if (csrt) hash = hashCSRT(*csrt, chave);
            else if (Log) Log(kMsgSemCSRTCTe, CorLog::Vermelho);
        }
    }
    db::Query h;
    h.SQL().Add(sqlTagsCTe());
    h.ParamByName("id_cte").setAsFloat(Registro.id_cte);
    h.ParamByName("hashCSRT").setAsString(hash);
    h.Open();
    const std::string id3 = h.Eof() ? std::string() : h.FieldByName("id_3").asString();
    const std::string chave = AparaTexto(id3.size() > 3 ? id3.substr(3, 44) : std::string());
    if (chave.empty()) throw ErroTX2("Atenção! A Chave de acesso não foi gerada corretamente!");
    // A key whose check digit fails is never composed: the manager would refuse it for good.
    try {
        conferirChaveManager(chave, "CT-e");
    } catch (const std::exception& e) {
        throw ErroTX2(std::string(e.what()) + " Corrija a chave do CTe antes de enviá-lo.");
    }
    Registro.chave_acesso = chave;
    conferirGruposCTe(Registro.id_cte);
    const std::string versao = AparaTexto(h.FieldByName("versao_2").asString());
    const bool atual = versao == "3.00" || versao == "4.00";
    const int tipo = std::stoi(campoTX2CTe(h, "tpCTE_18").value_or("0"));
    const int servico = std::stoi(campoTX2CTe(h, "tpServ_26").value_or("0"));
    linhas.push_back("incluirCTe");
    incluirCamposTX2(linhas, h);
    linhas.push_back("salvarCTe");
    h.Close();

    // 1. The electronic notes carried (by key).
    if (tipo != 1 && tipo != 2 && servico != 3 && servico != 4) {
        db::Query q;
        q.SQL().Add("select trim(d.chave) as \"chave_156\", nullif(trim(d.pin), '') as \"pin_157\", d.id_cte_documento");
        q.SQL().Add("  from orbek_fis.cte_documento d where d.id_cte = :id_cte::double precision and d.modelo = 55");
        q.SQL().Add(" order by d.id_cte_documento");
        q.ParamByName("id_cte").setAsFloat(Registro.id_cte);
        escreverGrupo(linhas, q, "InfNFe");
    }
    // 3. The components of the service value.
    if (tipo != 1) {
        db::Query q;
        q.SQL().Add("select left(trim(m.descricao), 15) as \"xNome_231\", to_char(s.valor, 'FM999999999990.00') as \"vComp_232\",");
        q.SQL().Add("       s.id_cte_servico_componente");
        q.SQL().Add("  from orbek_fis.cte_servico_componente s join orbek_mat.material m on m.codigo_material = s.codigo_material");
        q.SQL().Add(" where s.id_cte = :id_cte::double precision order by s.id_cte_servico_componente");
        q.ParamByName("id_cte").setAsFloat(Registro.id_cte);
        escreverGrupo(linhas, q, "Comp");
    }
    // 7. The legs of a multimodal service.
    if (servico == 4) {
        db::Query q;
        q.SQL().Add("select trim(a.chave) as \"ChCTeMultimodal_1415\", a.id_cte_docanterior from orbek_fis.cte_docanterior a");
        q.SQL().Add(" where a.id_cte = :id_cte::double precision order by a.id_cte_docanterior");
        q.ParamByName("id_cte").setAsFloat(Registro.id_cte);
        escreverGrupo(linhas, q, "infCTeMultimodal");
    }
    // Complements of a complement CT-e (its key: chCTE_1414 from layout 4 on, else chave_467).
    if (tipo == 1) {
        db::Query q;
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
        m.SQL().Add("       case when not :atual::boolean then lpad(regexp_replace(coalesce(m.cpf, ''), '[^0-9]', '', 'g'), 11, '0') end as \"cpf_355\",");
        m.SQL().Add("       case when :atual::boolean then 'MOTORISTA' end as \"xCampo_89\",");
        m.SQL().Add("       case when :atual::boolean then trim(m.nome) end as \"xTexto_90\", m.id_cte_motorista");
        m.SQL().Add("  from orbek_fis.cte_motorista m where m.id_cte = :id_cte::double precision order by m.id_cte_motorista");
        m.ParamByName("atual").setAsBoolean(atual);
        m.ParamByName("id_cte").setAsFloat(Registro.id_cte);
        escreverGrupo(linhas, m, "moto", "ObsCont", "xCampo_89");
    }
    linhas.push_back(linhaEmailCTe(Registro.id_cte));
    Registro.CTe = std::move(linhas);
    gravarTX2CTe(Registro);
}

namespace {

// The groups a CT-e text may hold after its header, by their order in the text, each with the
// field ids it may carry in their order (a nested group names its parent).
struct GrupoLidoCTe {
    const char* nome;
    int ordem;
    const char* dentro;
    std::vector<std::string> campos;
};
const std::vector<GrupoLidoCTe>& gruposLidosCTe() {
    static const std::vector<GrupoLidoCTe> g{
        {"InfNFe", 1, nullptr, {"chave_156", "pin_157"}},
        {"Comp", 3, nullptr, {"xNome_231", "vComp_232"}},
        {"infCTeMultimodal", 7, nullptr, {"ChCTeMultimodal_1415"}},
        {"infCTeComp", 8, nullptr, {"chave_467", "chCTE_1414"}},
        {"veic", 10, nullptr, {"placa_334", "capKG_336", "tpVeic_339", "uf_342", "UF_349"}},
        {"ObsCont", 10, nullptr, {"xCampo_89", "xTexto_90"}},
        {"moto", 11, nullptr, {"xNome_354", "cpf_355"}},
    };
    return g;
}

} // namespace

std::optional<std::string> conferirTX2CTe(const std::vector<std::string>& Linhas) {
    const std::vector<std::string>& cabecalho = camposCabecalhoCTe();
    struct Aberto {
        const GrupoLidoCTe* grupo;  // null: the header
        std::size_t proximo = 0;    // the position of the next field it may carry
        bool vazio = true;
    };
    std::vector<Aberto> abertos;
    bool lidoCabecalho = false;
    int ordem = 0;
    for (std::size_t i = 0; i < Linhas.size(); ++i) {
        const std::string& l = Linhas[i];
        const std::string onde = "linha " + std::to_string(i + 1) + " (\"" + l + "\"): ";
        if (i == 0 && l != "incluirCTe") return onde + "o texto não começa com incluirCTe";
        const bool semIgual = l.find('=') == std::string::npos;
        if (semIgual && l.rfind("incluir", 0) == 0) {
            const std::string nome = l.substr(7);
            if (nome == "CTe") {
                if (lidoCabecalho) return onde + "incluirCTe repetido";
                lidoCabecalho = true;
                abertos.push_back({nullptr});
                continue;
            }
            const auto& gs = gruposLidosCTe();
            const auto g = std::find_if(gs.begin(), gs.end(), [&](const GrupoLidoCTe& x) { return nome == x.nome; });
            if (g == gs.end()) return onde + "grupo desconhecido";
            if (!abertos.empty()) return onde + "grupo aberto dentro de outro";
            if (g->ordem < ordem) return onde + "grupo fora da ordem do leiaute";
            ordem = g->ordem;
            abertos.push_back({&*g});
            continue;
        }
        if (semIgual && l.rfind("salvar", 0) == 0) {
            if (abertos.empty()) return onde + "grupo fechado sem ter sido aberto";
            const Aberto& a = abertos.back();
            if (l.substr(6) != (a.grupo ? a.grupo->nome : "CTe")) return onde + "grupo fechado fora de ordem";
            if (a.vazio) return onde + "grupo sem campos";
            abertos.pop_back();
            continue;
        }
        if (semIgual) return onde + "linha sem nome=valor";
        const std::string nome = l.substr(0, l.find('='));
        if (nome == "emaildestinatario") {
            if (i + 1 != Linhas.size() || !abertos.empty()) return onde + "a linha do e-mail não é a última";
            continue;
        }
        if (abertos.empty()) return onde + "campo fora de grupo";
        Aberto& a = abertos.back();
        const std::vector<std::string>& campos = a.grupo ? a.grupo->campos : cabecalho;
        const auto c = std::find(campos.begin() + static_cast<std::ptrdiff_t>(a.proximo), campos.end(), nome);
        if (c == campos.end())
            return onde + (std::find(campos.begin(), campos.end(), nome) == campos.end() ? "campo que o grupo não tem"
                                                                                        : "campo repetido ou fora da ordem do leiaute");
        a.proximo = static_cast<std::size_t>(c - campos.begin()) + 1;
        a.vazio = false;
    }
    if (!abertos.empty()) return std::string("o grupo ") + (abertos.back().grupo ? abertos.back().grupo->nome : "CTe") + " não foi fechado";
    if (!lidoCabecalho) return std::string("o texto não tem o grupo CTe");
    return std::nullopt;
}

std::optional<std::string> conferirEnvioCTe(const std::vector<std::string>& Linhas) {
    if (auto recusa = conferirTX2CTe(Linhas)) return recusa;
    for (const std::string& l : Linhas)
        if (l.rfind("tpCTE_18=", 0) == 0) {
            const std::string v = l.substr(9);
            if (v.size() == 1 && v[0] >= '0' && v[0] <= '9' && exigeQuantidadesCargaCTe(v[0] - '0'))
                return std::string(kMsgCTeSemQuantidadesCarga);
        }
    return std::nullopt;
}

} // namespace orbek
