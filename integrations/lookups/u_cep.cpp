#include "integrations/lookups/u_cep.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "frame/u_orbek.h"
#include "integrations/lookups/consulta_cadastro.h"
#include "integrations/lookups/ws_cep.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

namespace orbek {

namespace {

bool soDigitos(const std::string& t, std::size_t tamanho) {
    return t.size() == tamanho && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

double Q_Cidade(const std::string& UF, const std::string& Nome) {
    db::Query q;
    q.SQL().Add("select codigo_cidade from orbek_fin.cidade where uf = :UF::varchar and nome = :NOME::varchar");
    q.SQL().Add(" order by codigo_cidade limit 1");
    q.ParamByName("UF").setAsString(UF);
    q.ParamByName("NOME").setAsString(Nome);
    q.Open();
    return q.Eof() ? 0 : q.FieldByName("codigo_cidade").asFloat();
}

void TF_CEP::Inicializa() { Dados = TDadosCEP{}; }

int TF_CEP::Consulta(const std::string& pCEP) {
    try {
        // "NNNNN-NNN" goes as its eight digits; any other text unchanged.
        std::string cep = pCEP;
        if (cep.size() == 9 && cep[5] == '-') cep.erase(5, 1);
        Inicializa();
        const ConfiguracaoCEP config = ConfiguracaoServicoCEP();
        std::string sessao;
        IdentificacaoSessao(sessao);
        std::vector<net::soap::Argument> args;
        args.push_back({"pHashAut", config.Chave});
        args.push_back({"cep", cep});
        args.push_back({"pInfo", sessao});
        const auto lista = LeCepStructArray(GetISDMCep(false, config.Endereco)->callValue("ConsultaCep", args));
        if (lista.empty()) return -1;
        const TCepStruct& c = lista.front();
        Dados.CodigoMunicipio = c.cod_munic;
        Dados.CEP = FormataCEP(c.cep);
        Dados.Endereco = c.endereco;
        Dados.UF = c.uf;
        Dados.Municipio = c.nome_munic;
        Dados.Bairro = c.bairro;
        SincronizaTabelas();
        return 0;
    } catch (...) {
        return 9;
    }
}

void TF_CEP::SincronizaTabelas() {
    // Checked before anything is written: a key no reader could join on is not stored.
    if (!soDigitos(Dados.CodigoMunicipio, 7))
        throw std::runtime_error("Código IBGE do município inválido: \"" + Dados.CodigoMunicipio + "\".");
    if (Dados.CEP.size() != 9 || Dados.CEP[5] != '-' || !soDigitos(Dados.CEP.substr(0, 5) + Dados.CEP.substr(6), 8))
        throw std::runtime_error("CEP inválido na resposta: \"" + Dados.CEP + "\".");
    if (Dados.UF.empty() || Dados.Municipio.empty())
        throw std::runtime_error("Resposta sem o município ou a UF do CEP.");
    db::Database* banco = db::findDatabase(db::kDataBaseAlias);
    if (!banco) throw std::runtime_error("Sem conexão com o banco de dados.");
    double idCidade = 0;
    db::EmTransacao(*banco, "sincroniza_cep", [&] {
        idCidade = Q_Cidade(Dados.UF, Dados.Municipio);
        if (idCidade == 0) {
            idCidade = ProximaSequencia("ORBEK_FIN.SQ_CIDADE");
            db::Query ins;
            ins.SQL().Add("insert into orbek_fin.cidade (codigo_cidade, codigo, nome, uf, codigo_municipio_ibge)");
            ins.SQL().Add(" values (:ID, :ID, :NOME::varchar, :UF::varchar, :IBGE::varchar)");
            ins.ParamByName("ID").setAsFloat(idCidade);
            ins.ParamByName("NOME").setAsString(Dados.Municipio);
            ins.ParamByName("UF").setAsString(Dados.UF);
            ins.ParamByName("IBGE").setAsString(Dados.CodigoMunicipio);
            ins.ExecSQL();
        }
        db::Query existe;
        existe.SQL().Add("select 1 from orbek_fin.cep where cep = :CEP::varchar");
        existe.ParamByName("CEP").setAsString(Dados.CEP);
        existe.Open();
        if (existe.Eof()) {
            db::Query ins;
            ins.SQL().Add("insert into orbek_fin.cep (cep, logradouro, codigo_cidade, bairro)");
            ins.SQL().Add(" values (:CEP::varchar, :LOGRADOURO::varchar, :ID, :BAIRRO::varchar)");
            ins.ParamByName("CEP").setAsString(Dados.CEP);
            ins.ParamByName("LOGRADOURO").setAsString(Dados.Endereco);
            ins.ParamByName("ID").setAsFloat(idCidade);
            ins.ParamByName("BAIRRO").setAsString(Dados.Bairro);
            ins.ExecSQL();
        }
    });
    Dados.IDCidade = idCidade;
}

} // namespace orbek
