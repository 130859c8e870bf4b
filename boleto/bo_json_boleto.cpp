/*
 * Turns selected title rows into JSON texts: an array with one object per title, or a single print
 * request that carries a list of ids. Both walk a mapping list whose entries tie a row column to
 * an output field and a type, and escreveCampo converts the value by that type. The lists are
 * built together on first use and then shared as constants. Message fields do not come from the
 * mapping; they are made from the observation template, filled, cut into sentences and stripped of
 * accents. The string helpers at the end keep nothing between calls.
 */
#include "boleto/bo_json_boleto.h"

#include "boleto/bo_instrucoes.h"
#include "platform/net/json.h"
#include "platform/report/display_format.h"

#include <QString>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace orbek {

namespace {

using Json = net::Json;
using T = TJSONTipoCampo;

// The column name serves twice, as the key of the entry and inside the item; the list entry owns
// the item.
void entrada(ListaMapeamentoJSON& l, const char* coluna, const char* campo, T tipo)
{
    l.push_back({coluna, std::make_unique<TDeDadosParaJSON>(coluna, campo, tipo)});
}

// Here the item is created with empty names and the field name is kept as the entry's key alone.
void entradaSemNomes(ListaMapeamentoJSON& l, const char* campo, T tipo = T::tpString)
{
    l.push_back({campo, std::make_unique<TDeDadosParaJSON>("", "", tipo)});
}

struct ListasJSON {
    ListaMapeamentoJSON boleto, impressao, cedente, conta, convenio;

    ListasJSON()
    {
        // An empty column name means the row has no source for the field, so escreveCampo writes
        // the type's default, an empty string here. Several entries share the empty key, so a key
        // does not identify one entry in this list.
        const std::pair<const char*, const char*> colunas[] = {
            {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
            {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
            {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
            {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
            {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
            {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
            {"EMAIL_FINANCEIRO", "SacadoEmail"},
            {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
            {"BAIRRO", "SacadoEnderecoBairro"},
            {"CEP", "SacadoEnderecoCep"},
            {"CIDADE", "SacadoEnderecoCidade"},
            {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
            {"ENDERECO", "SacadoEnderecoLogradouro"},
            {"SacadoEnderecoPais", "SacadoEnderecoPais"},
            {"UF", "SacadoEnderecoUf"},
            {"NOME_CLIENTE", "SacadoNome"},
            {"SacadoTelefone", "SacadoTelefone"},
            {"SacadoCelular", "SacadoCelular"},
            {"DATA_EMISSAO", "TituloDataEmissao"},
            {"DATA_VENCIMENTO", "TituloDataVencimento"},
            {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
            {"NUMERO_TITULO", "TituloNumeroDocumento"},
            {"VALOR", "TituloValor"},
            {"ACEITE_COBRANCA", "TituloAceite"},
            {"TituloDocEspecie", "TituloDocEspecie"},
            {"", "TituloCodDesconto"},
            {"DATA_DESCONTO", "TituloDataDesconto"},
            {"DESCONTO", "TituloValorDescontoTaxa"},
            {"", "TituloCodDesconto2"},
            {"", "TituloDataDesconto2"},
            {"", "TituloValorDescontoTaxa2"},
            {"", "TituloCodigoJuros"},
            {"", "TituloDataJuros"},
            {"", "TituloValorJuros"},
            {"TituloCodigoMulta", "TituloCodigoMulta"},
            {"TituloDataMulta", "TituloDataMulta"},
            {"MULTA", "TituloValorMultaTaxa"},
            {"TituloCodProtesto", "TituloCodProtesto"},
            {"DIAS_PROTESTO", "TituloPrazoProtesto"},
            {"", "TituloCodBaixaDevolucao"},
            {"", "TituloPrazoBaixa"},
            {"", "TituloSacadorAvalista"},
            {"", "TituloSacadorAvalistaEndereco"},
            {"", "TituloSacadorAvalistaCidade"},
            {"", "TituloSacadorAvalistaCEP"},
            {"", "TituloSacadorAvalistaUF"},
            {"", "TituloInscricaoSacadorAvalista"},
            {"", "TituloEmissaoBoleto"},
            {"", "TituloCategoria"},
            {"", "TituloPostagemBoleto"},
            {"", "TituloCodEmissaoBloqueto"},
            {"", "TituloOutrosAcrescimos"},
            {"", "TituloInformacoesAdicionais"},
            {"", "TituloInstrucoes"},
            {"", "TituloParcela"},
            {"", "TituloVariacaoCarteira"},
            {"", "TituloCodigoReferencia"},
            {"", "TituloTipoCobranca"},
        };
        // The string_view makes this a comparison of characters; comparing the bare pointers would
        // compare addresses.
        for (const auto& [coluna, campo] : colunas)
            entrada(boleto, coluna, campo, std::string_view(campo) == "TituloValor" ? T::tpMoney : T::tpString);
        entrada(impressao, "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger);
        for (const char* c : {"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ", "CedenteEnderecoLogradouro",
                              "CedenteEnderecoNumero", "CedenteEnderecoComplemento", "CedenteEnderecoBairro",
                              "CedenteEnderecoCEP", "CedenteEnderecoCidadeIBGE", "CedenteTelefone", "CedenteEmail"})
            entradaSemNomes(cedente, c);
        for (const char* c : {"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero", "ContaNumeroDV",
                              "ContaTipo", "ContaCodigoBeneficiario", "ContaCodigoEmpresa"})
            entradaSemNomes(conta, c);
        entradaSemNomes(conta, "ContaValidacaoAtiva", T::tpBoolean);
        entradaSemNomes(conta, "ContaImpressaoAtualizada", T::tpBoolean);
        const std::pair<const char*, T> convenios[] = {
            {"ConvenioNumero", T::tpString},          {"ConvenioDescricao", T::tpString},
            {"ConvenioCarteira", T::tpString},        {"ConvenioEspecie", T::tpString},
            {"ConvenioPadraoCNAB", T::tpString},      {"ConvenioReiniciarDiariamente", T::tpBoolean},
            {"ConvenioNumeroRemessa", T::tpString},   {"ConvenioUtilizaVan", T::tpBoolean},
            {"Conta", T::tpInteger},                  {"ConvenioDensidaDeRemessa", T::tpInteger},
            {"ConvenioApiId", T::tpString},           {"ConvenioApiKey", T::tpString},
            {"ConvenioApiSecret", T::tpString},       {"ConvenioEstacao", T::tpString},
            {"ConvenioNossoNumeroBanco", T::tpBoolean},
        };
        for (const auto& [c, tipo] : convenios)
            entradaSemNomes(convenio, c, tipo);
    }
};

const ListasJSON& listas()
{
    // A local static is built once, at the first call, even with several threads, and lives until
    // the program ends, so the references handed out below stay valid.
    static const ListasJSON l;
    return l;
}

// Changes ASCII letters alone; bytes of accented UTF-8 characters pass through untouched, which is
// enough for column names in plain letters.
std::string maiusculas(const std::string& t)
{
    std::string r = t;
    for (char& ch : r)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return r;
}

std::string aparadoJson(const std::string& t)
{
    const auto i = t.find_first_not_of(" \t\r\n");
    if (i == std::string::npos)
        return {};
    // A non-blank character is known to exist at this point, so the backward search cannot fail
    // and the length is at least 1.
    return t.substr(i, t.find_last_not_of(" \t\r\n") - i + 1);
}

// The row's date: a date value, or a text the date reader takes; none for a blank or other text.
std::optional<db::DateTime> dataDoValor(const db::Value& v)
{
    if (v.kind() == db::Value::Kind::DateTime)
        return v.toDateTime();
    const std::string t = aparadoJson(v.toString());
    if (t.empty())
        return std::nullopt;
    auto d = db::DateTime::parse(t);
    // A blank text gives no date, but a non-blank text that does not parse raises. escreveCampo
    // does not catch it, so one bad date stops the building of the whole JSON text.
    if (!d)
        throw std::runtime_error("O valor \"" + t + "\" não é uma data válida.");
    return d;
}

// One field of the item for the row.
void escreveCampo(Json& o, const TDeDadosParaJSON& item, const LinhaBoleto& linha)
{
    // The column by name, case ignored.
    auto achada = linha.end();
    if (!item.FNomeColunaDataSet.empty()) {
        // The upper-case name is tried directly first; the scan that ignores case runs when that
        // lookup misses, and stops at its first match.
        const std::string nome = maiusculas(item.FNomeColunaDataSet);
        achada = linha.find(nome);
        for (auto i = linha.begin(); achada == linha.end() && i != linha.end(); ++i)
            if (maiusculas(i->first) == nome)
                achada = i;
    }
    const std::string& campo = item.FNomeColunaAPI;
    // A column absent from the row still produces its field, with an empty, zero, false or null
    // default according to the type, so the object keeps its shape.
    if (achada == linha.end()) {
        switch (item.FTipoDoCampoJSON) {
        case T::tpString: o[campo] = ""; break;
        case T::tpNumeric:
        case T::tpInteger:
        case T::tpMoney: o[campo] = 0; break;
        case T::tpBoolean: o[campo] = false; break;
        case T::tpDate:
        case T::tpDateTime: o[campo] = nullptr; break;
        }
        return;
    }
    const db::Value& v = achada->second;
    // A null number is a floating-point column (the database's numbers are double precision).
    const bool flutuante = v.kind() == db::Value::Kind::Float || v.isNull();
    switch (item.FTipoDoCampoJSON) {
    case T::tpString: {
        std::string t = v.toString();
        // Replaces the capital "Á" alone, so "ÁGUA" becomes "AGUA" while other accents stay. The
        // loop ends because the replacement never brings the letter back.
        for (std::size_t p; (p = t.find("Á")) != std::string::npos;)
            t.replace(p, std::string("Á").size(), "A");
        o[campo] = t;
        break;
    }
    case T::tpNumeric:
        // Floating-point values travel as text and integers as JSON numbers; a value of another
        // kind adds no field.
        if (flutuante)
            o[campo] = v.toString();
        else if (v.kind() == db::Value::Kind::Int)
            o[campo] = v.toInt64();
        break;
    case T::tpInteger: o[campo] = v.toInt64(); break;
    case T::tpBoolean: o[campo] = v.toBool(); break;
    case T::tpDate:
    case T::tpDateTime: {
        const auto d = dataDoValor(v);
        // A blank date becomes an explicit JSON null, the same as a missing column.
        if (!d) {
            o[campo] = nullptr;
            break;
        }
        int a, m, dia, h, mi, s, ms;
        // The order is day, month, year: 5 March 2024 at 14:07:09 gives "05-03-2024" as a date and
        // "05-03-2024T14:07:09.000" as a date with time.
        d->decode(a, m, dia, h, mi, s, ms);
        char texto[40];
        if (item.FTipoDoCampoJSON == T::tpDate)
            std::snprintf(texto, sizeof texto, "%02d-%02d-%04d", dia, m, a);
        else
            std::snprintf(texto, sizeof texto, "%02d-%02d-%04dT%02d:%02d:%02d.%03d", dia, m, a, h, mi, s, ms);
        o[campo] = texto;
        break;
    }
    case T::tpMoney:
        // Money is written as formatted text, not as a JSON number: 1234.5 becomes "1.234,50".
        if (flutuante)
            o[campo] = report::formatFloat(v.toDouble(), QStringLiteral("#,##0.00")).toStdString();
        break;
    }
}

} // namespace

const ListaMapeamentoJSON& ListaBoletoJSON() { return listas().boleto; }
const ListaMapeamentoJSON& ListaImpressaoJSON() { return listas().impressao; }
const ListaMapeamentoJSON& ListaCedenteJSON() { return listas().cedente; }
const ListaMapeamentoJSON& ListaContaJSON() { return listas().conta; }
const ListaMapeamentoJSON& ListaConvenioJSON() { return listas().convenio; }

// Gives at most eight messages, one per sentence ended by a period. Text without a period gives
// none, and words after the last period are left out.
std::vector<std::string> MensagensBoletoJSON(const std::string& Texto)
{
    std::vector<std::string> mensagens;
    if (aparadoJson(Texto).empty())
        return mensagens;
    std::string t;
    // Line breaks are dropped without putting a blank in their place, so a sentence may run over
    // several template lines.
    for (char ch : Texto)
        if (ch != '\r' && ch != '\n')
            t += ch;
    for (int n = 0; n < 8; ++n) {
        const auto ponto = t.find('.');
        if (ponto == std::string::npos)
            break;
        // The cut to 70 is made on the QString, which counts UTF-16 units, so a two-byte letter is
        // not split in half as it could be in the UTF-8 string.
        const QString frase = QString::fromStdString(aparadoJson(t.substr(0, ponto + 1))).left(70);
        mensagens.push_back(TFMXUtils::RemoveAcento(frase.toStdString()));
        t.erase(0, ponto + 1);
    }
    return mensagens;
}

std::string MontaJsonBoletos(const std::vector<LinhaBoleto>& Titulos, const ListaMapeamentoJSON& Lista,
                             const ObservacaoTituloJSON& Observacao, db::Database* Conexao)
{
    Json array = Json::array();
    for (const LinhaBoleto& linha : Titulos) {
        Json o = Json::object();
        for (const EntradaMapeamentoJSON& e : Lista)
            escreveCampo(o, *e.Item, linha);
        // An unset callback gives an empty template, which leads to no messages; the mapped fields
        // are written all the same.
        const std::string modelo = Observacao ? Observacao(linha) : std::string();
        // The fixed arguments 1 and 0 select the phrase form, so the abatement and protest
        // placeholders become whole sentences, or vanish when their values are zero.
        const std::string texto = SubstituiMarcasTitulo(modelo, linha, 1, 0, Conexao).Texto;
        const std::vector<std::string> mensagens = MensagensBoletoJSON(texto);
        for (std::size_t n = 0; n < mensagens.size(); ++n) {
            if (mensagens[n].empty())
                continue;
            char nome[40];
            // The field number is the sentence's position counted from 1, running from
            // TituloMensagem01 to TituloMensagem08.
            std::snprintf(nome, sizeof nome, "TituloMensagem%02zu", n + 1);
            o[nome] = mensagens[n];
        }
        array.push_back(std::move(o));
    }
    return array.dump();
}

// The mapped fields come from the one row given; the ids are a separate list that goes into
// "Boletos".
std::string MontaJsonImpressao(const LinhaBoleto& Titulo, const ListaMapeamentoJSON& Lista,
                               const std::vector<std::string>& Ids)
{
    Json o = Json::object();
    for (const EntradaMapeamentoJSON& e : Lista)
        escreveCampo(o, *e.Item, Titulo);
    Json boletos = Json::array();
    for (const std::string& id : Ids) {
        // Quotes are removed before trimming, so blanks inside the quotes go as well; an id with
        // nothing left is skipped.
        const std::string limpo = aparadoJson(TFMXUtils::ReplaceCommaText(id));
        if (limpo.empty())
            continue;
        // Any 18-digit number fits a 64-bit integer, so the conversion cannot overflow. "00123" is
        // sent as the number 123, while a longer id or one with other characters is sent as text.
        if (limpo.size() <= 18 && limpo.find_first_not_of("0123456789") == std::string::npos)
            boletos.push_back(std::stoll(limpo));
        else
            boletos.push_back(limpo);
    }
    o["Boletos"] = std::move(boletos);
    return o.dump();
}

// Writes the UTF-16 units with at least two digits: "A" gives "41" and "ç" gives "E7". A unit
// above FF takes three or four digits, so the output is not always in pairs.
std::string TFMXUtils::StringToHex(const std::string& S)
{
    std::string r;
    for (const QChar c : QString::fromStdString(S)) {
        char h[8];
        std::snprintf(h, sizeof h, "%02X", static_cast<unsigned>(c.unicode()));
        r += h;
    }
    return r;
}

std::string TFMXUtils::HexToString(const std::string& H)
{
    QString r;
    // Reads two digits at a time; a single digit left over at the end is ignored.
    for (std::size_t i = 0; i + 1 < H.size(); i += 2) {
        std::size_t usados = 0;
        const int codigo = std::stoi(H.substr(i, 2), &usados, 16);
        // The conversion accepts a valid first digit followed by something else, so "4G" would
        // pass as 4 without this check.
        if (usados != 2)
            throw std::invalid_argument("'" + H.substr(i, 2) + "' não é um número hexadecimal válido.");
        r += QChar(static_cast<char16_t>(codigo));
    }
    // The first decoded character is dropped and at most 100 are kept. For "00E7" the pairs give
    // U+0000 and U+00E7, and what remains is "ç".
    return r.mid(1, 100).toStdString();
}

std::string TFMXUtils::ReplaceHexToString(const std::string& S)
{
    std::string t = S;
    for (std::size_t p; (p = t.find("\\u")) != std::string::npos;) {
        const std::string digitos = t.substr(p + 2, 4);
        // Fewer than four digits, or a character that is not hexadecimal, raises here before
        // anything is decoded.
        if (digitos.size() != 4 || digitos.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            throw std::invalid_argument("'" + digitos + "' não é um número hexadecimal válido.");
        const std::string escape = t.substr(p, 6);
        const std::string caractere = HexToString(digitos);
        for (std::size_t q; (q = t.find(escape)) != std::string::npos;)
            t.replace(q, escape.size(), caractere);
    }
    return t;
}

// Removes double quotes wherever they stand; commas and blanks are kept.
std::string TFMXUtils::ReplaceCommaText(const std::string& S)
{
    std::string r;
    for (char ch : S)
        if (ch != '"')
            r += ch;
    return r;
}

std::string TFMXUtils::RemoveAcento(const std::string& S)
{
    // The two strings are matched by position, so they must keep the same length and order; a
    // letter added to one needs its counterpart at the same place in the other.
    static const QString com = QStringLiteral("ÀÁÂÃÄÅàáâãäåÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÕÖòóôõöÙÚÛÜùúûüÝýÿªº");
    static const QString sem = QStringLiteral("AAAAAAaaaaaaCcEEEEeeeeIIIIiiiiNnOOOOOoooooUUUUuuuuYyyao");
    QString r;
    for (const QChar c : QString::fromStdString(S)) {
        if (c.unicode() < 128) {
            r += c;
            continue;
        }
        const qsizetype i = com.indexOf(c);
        // A character outside the table becomes "?", so the result is pure ASCII: "Não" gives
        // "Nao", and a long dash gives "?".
        r += i >= 0 ? sem.at(i) : QChar(u'?');
    }
    return r.toStdString();
}

} // namespace orbek
