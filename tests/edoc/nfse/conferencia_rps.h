#pragma once
// A strict reader of the two RPS layouts the NFS-e send writes (the manager's common standard and
// the Birigui layout): every line in its place, every field by its exact name and the form of its
// value, the blocks closed, nothing after the end. It answers the faults it found (none: the text
// is sound), so a test shows all of them at once.
#include <cstddef>
#include <regex>
#include <string>
#include <vector>

namespace orbek::test {

struct CampoLayoutRPS {
    const char* nome;
    const char* forma;  // the value's whole form (a regular expression)
};

inline constexpr const char* kDinheiroRPS = R"(\d+\.\d{2})";
inline constexpr const char* kDecimalRPS = R"(\d+\.\d{2,4})";
inline constexpr const char* kDataRPS = R"(\d{2}/\d{2}/\d{4})";
inline constexpr const char* kDadosImpressaoRPS =
    R"(NumeroFatura=[^|]*\|ValorTotalLiquido=\d+\.\d{2}\|DataVencimentoFatura=(\d{2}/\d{2}/\d{4}|Parcelado)\|PrestacaoServ=xxxxx\|ValorExtenso=[^|]*\|EndCobranca=[^|]*)";

inline const std::vector<CampoLayoutRPS>& camposRPSPadrao() {
    static const std::string impressao = std::string("( |") + kDadosImpressaoRPS + R"()\|Observacao=[^\r\n]*)";
    static const std::vector<CampoLayoutRPS> c{
        {"NumeroRps", R"(\d{1,15})"}, {"SerieRps", "[A-Za-z0-9]{1,5}"}, {"DataEmissao", kDataRPS}, {"TipoTributacao", "6"},
        {"CodigoCidadePrestacao", R"(\d{7})"}, {"RazaoSocialTomador", ".+"}, {"EnderecoTomador", ".*"}, {"NumeroTomador", ".*"},
        {"DescricaoCidadeTomador", ".*"}, {"CodigoCidadeTomador", R"((\d{7})?)"}, {"UfTomador", "[A-Z]{2}"},
        {"PaisTomador", "1058"}, {"TelefoneTomador", R"(\d*)"}, {"CepTomador", R"((\d{8})?)"}, {"BairroTomador", ".*"},
        {"CpfCnpjTomador", R"(\d{11}|\d{14})"}, {"InscricaoEstadualTomador", R"(\d*)"},
        {"InscricaoMunicipalPrestador", R"(\d{1,20})"}, {"razaoSocialPrestador", ".+"}, {"CodigoTributacaoMunicipio", ".*"},
        {"InscricaoMunicipalTomador", ".*"}, {"ValorPis", kDinheiroRPS}, {"ValorCofins", kDinheiroRPS},
        {"ValorCsll", kDinheiroRPS}, {"ValorIr", kDinheiroRPS}, {"ValorInss", kDinheiroRPS},
        {"QuantidadeServicos", kDecimalRPS}, {"DiscriminacaoServico", ".+"}, {"ValorUnitarioServico", kDinheiroRPS},
        {"AliquotaISS", kDecimalRPS}, {"IssRetido", "2"}, {"idIntegracao", R"(\d{1,15})"}, {"dadosimpressao", impressao.c_str()}};
    return c;
}

inline const std::vector<CampoLayoutRPS>& camposRPSBirigui() {
    static const std::string impressao = std::string("(") + kDadosImpressaoRPS + ")?";
    static const std::vector<CampoLayoutRPS> c{
        {"Numerort", R"(\d{1,15})"}, {"codigoseriert", "[A-Za-z0-9]{1,5}"}, {"DataEmissaoRT", kDataRPS}, {"NumeroNfd", "0"},
        {"CodSerieDocumento", "[A-Za-z0-9]{1,5}"}, {"CodNaturezaOperacao", R"(\d*)"}, {"CodigoCidade", R"(\d{7})"},
        {"InscricaoMunicipalEmissor", R"(\d{1,20})"}, {"DataEmissao", kDataRPS}, {"RazaoTomador", ".+"},
        {"NomeFantasiaTomador", ".+"}, {"EnderecoTomador", ".*"}, {"NumeroEnderecoTomador", ".*"}, {"CidadeTomador", ".*"},
        {"EstadoTomador", "[A-Z]{2}"}, {"PaisTomador", "BRASIL"}, {"FoneTomador", R"(\d*)"}, {"FaxTomador", R"(\d*)"},
        {"CepTomador", R"((\d{8})?)"}, {"BairroTomador", ".*"}, {"EmailTomador", R"(([^@\s]+@[^@\s]+)?)"}, {"tppessoa", "[FJ]"},
        {"CpfCnpjTomador", R"(\d{11}|\d{14})"}, {"InscricaoEstadualTomador", R"(\d*)"}, {"InscricaoMunicipalTomador", ".*"},
        {"Observacao", ".*"}, {"RazaoTransportadora", ""}, {"CpfCnpjTransportadora", ""}, {"EnderecoTransportadora", ""},
        {"Pis", kDinheiroRPS}, {"Cofins", kDinheiroRPS}, {"Csll", kDinheiroRPS}, {"Irrf", kDinheiroRPS}, {"Inss", kDinheiroRPS},
        {"DescDeducoesConstrucao", ""}, {"TotalDeducoesConstrucao", "0"}, {"TributadoNoMunicipio", "True"},
        {"DADOSIMPRESSAO", impressao.c_str()}, {"idIntegracao", R"(\d{1,15})"}};
    return c;
}

// The faults of one note's RPS lines (from "INCLUIRRPS" on) against its layout.
inline std::vector<std::string> conferirRPS(const std::vector<std::string>& L, bool Birigui) {
    std::vector<std::string> f;
    std::size_t i = 0;
    auto falta = [&](const std::string& o) { f.push_back("linha " + std::to_string(i + 1) + ": " + o); };
    auto literal = [&](const char* t) {
        if (i >= L.size() || L[i] != t) {
            falta(std::string("esperava ") + t + (i < L.size() ? ", veio " + L[i] : std::string(", veio o fim")));
            return false;
        }
        ++i;
        return true;
    };
    auto campo = [&](const char* nome, const std::string& forma) {
        const std::string p = std::string(nome) + "=";
        if (i >= L.size() || L[i].rfind(p, 0) != 0) {
            falta("esperava o campo " + std::string(nome) + (i < L.size() ? ", veio " + L[i] : std::string()));
            return std::string();
        }
        std::string v = L[i].substr(p.size());
        if (v.find_first_of("\r\n") != std::string::npos || !std::regex_match(v, std::regex(forma)))
            falta(std::string(nome) + " com valor fora da forma: \"" + v + "\"");
        ++i;
        return v;
    };
    auto email = [&](const std::string& numero) {
        if (i < L.size() && L[i].rfind("EmailDestinatario=", 0) == 0) {
            campo("EmailDestinatario", R"([^@;\s]+@[^@;\s]+(;[^@;\s]+@[^@;\s]+)*)");
            if (i < L.size() && L[i].rfind("EmailCCo=", 0) == 0) campo("EmailCCo", R"([^@;\s]+@[^@;\s]+(;[^@;\s]+@[^@;\s]+)*)");
            campo("Assunto", "NOTA FISCAL DE SERVICO ELETRONICA : " + numero);
            campo("Texto", "Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
        }
    };
    if (!literal("INCLUIRRPS")) return f;
    std::string numero;
    for (const CampoLayoutRPS& c : Birigui ? camposRPSBirigui() : camposRPSPadrao()) {
        const std::string v = campo(c.nome, c.forma);
        if (i == 2) numero = v;
    }
    if (i < L.size() && L[i].rfind("IMPRESSORA=", 0) == 0) campo("IMPRESSORA", ".+");
    if (!Birigui) {
        email(numero);
        literal("SALVARRPS");
    } else {
        literal("SALVARRPS");
        std::size_t faturas = 0;
        while (i < L.size() && L[i] == "INCLUIRFATURA") {
            ++i;
            ++faturas;
            campo("NumFatura", ".+");
            campo("VencimentoFatura", kDataRPS);
            campo("ValorFatura", kDinheiroRPS);
            literal("SALVARFATURA");
        }
        if (faturas == 1) falta("um bloco de fatura para um título só");
        std::size_t servicos = 0;
        while (i < L.size() && L[i] == "INCLUIRSERVICO") {
            ++i;
            ++servicos;
            campo("Quantidade", kDecimalRPS);
            campo("Descricao", ".+");
            campo("Codatividade", ".+");
            campo("ValorUnitario", kDinheiroRPS);
            campo("Aliquota", kDecimalRPS);
            literal("SALVARSERVICO");
        }
        if (servicos == 0) falta("nenhum serviço");
        email(numero);
    }
    if (i < L.size()) falta("sobra depois do fim: " + L[i]);
    return f;
}

// The value of a field line ("Nome=valor"); "<sem campo>" when the field is not there.
inline std::string campoRPS(const std::vector<std::string>& L, const std::string& Nome) {
    for (const std::string& l : L)
        if (l.rfind(Nome + "=", 0) == 0) return l.substr(Nome.size() + 1);
    return "<sem campo>";
}

} // namespace orbek::test
