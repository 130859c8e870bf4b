/*
 * Keeps the inconsistency rows of a title in the database, words the batch question and turns
 * lists and PDF bytes into files. The export runs one way: ConteudoExportacaoReceber walks the
 * data set and formats its columns through the CSV helpers, then GravaExportacaoReceber converts
 * the finished text and writes it. ArquivoTemporarioReceber ties a folder to an object's lifetime,
 * so its path is of use only while the object lives. When the private-file writer raises a
 * std::runtime_error, both writers here pass it on as a Refusal.
 */
#include "receivables/titulo_receber_lote_regras.h"

#include "frame/u_orbek_arquivos.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/records/encoding.h"

#include <cstdio>
#include <filesystem>

namespace orbek {

// Each call takes a new sequence number and looks for no earlier row, so repeated messages pile up
// until LimpaInconsistenciasReceber is called.
void InsereInconsistenciaReceber(double SequencialTituloReceber, const std::string& Mensagem) {
    db::Query q;
    q.SQL().Add("insert into orbek_fin.titulo_receb_inconsistencia (id_titulo_receb_inconsistencia,");
    q.SQL().Add("       sequencial_titulo_receber, mensagem)");
    q.SQL().Add("values (nextval('orbek_fin.sq_titulo_receb_inconsistencia'), :seq::double precision, :msg::varchar)");
    q.ParamByName("seq").setAsFloat(SequencialTituloReceber);
    q.ParamByName("msg").setAsString(Mensagem);
    q.ExecSQL();
}

void LimpaInconsistenciasReceber(double SequencialTituloReceber) {
    db::Query q;
    q.SQL().Add("delete from orbek_fin.titulo_receb_inconsistencia where sequencial_titulo_receber = :seq::double precision");
    q.ParamByName("seq").setAsFloat(SequencialTituloReceber);
    q.ExecSQL();
}

// The plural starts at 2; zero and negative counts get the singular wording.
std::string PerguntaBoletosSelecionados(int Quantidade) {
    const std::string s = Quantidade > 1 ? "s" : "";
    return "Confirma a geração do" + s + " boleto" + s + " do" + s + " Título" + s + " selecionado" + s + "?";
}

std::string NomeArquivoExportacaoReceber(const std::string& Escolhido) { return Escolhido + ".csv"; }

std::string CelulaCsvReceber(const std::string& Texto) {
    std::string t = Texto;
    // The apostrophe goes in before the quoting test, so it ends up inside the quotes: =1,5
    // becomes '=1,5 and then "'=1,5".
    if (!t.empty() && (t[0] == '=' || t[0] == '+' || t[0] == '-' || t[0] == '@')) t.insert(t.begin(), '\'');
    if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
    std::string q = "\"";
    for (char c : t) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

namespace {

std::string dataCsvReceber(const db::Field& f) {
    if (f.isNull()) return {};
    const db::DateTime d = f.asDateTime();
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.day(), d.month(), d.year());
    return b;
}

// Amounts skip CelulaCsvReceber, so a negative one keeps its minus sign without an apostrophe.
std::string valorCsvReceber(const db::Field& f) {
    if (f.isNull()) return {};
    return db::fixedNumber(f.asFloat(), 2);
}

// A number as the list shows it: no decimals when whole.
std::string numeroCsvReceber(const db::Field& f) {
    if (f.isNull()) return {};
    const double v = f.asFloat();
    char b[64];
    // 1234.0 comes out as 1234, while 12.5 fails the round trip through the integer and goes to
    // generalNumber with 15 digits.
    if (v == static_cast<double>(static_cast<long long>(v))) std::snprintf(b, sizeof b, "%lld", static_cast<long long>(v));
    else return db::generalNumber(v, 15);
    return b;
}

} // namespace

std::string ConteudoExportacaoReceber(db::DataSet& Titulos) {
    // The fifteen titles here and the fifteen cells built in the loop are matched by position
    // alone; change both together.
    std::string s = "Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,Vencimento Original ,"
                    "Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Espécie Cobrança \r\n";
    // Moves the caller's cursor: the data set is left at its end, not on the row it had before.
    Titulos.First();
    while (!Titulos.Eof()) {
        const auto texto = [&Titulos](const char* c) { return CelulaCsvReceber(Titulos[c].asString()); };
        const auto numero = [&Titulos](const char* c) { return numeroCsvReceber(Titulos[c]); };
        s += numero("codigo_empresa") + "," + numero("CHAVE") + "," + texto("codigo_especie") + "," + texto("numero_titulo") +
             "," + texto("descricao_titulo") + "," + numero("codigo_cliente") + "," + numero("codigo_empenho") + "," +
             dataCsvReceber(Titulos["data_emissao"]) + "," + dataCsvReceber(Titulos["data_vencimento"]) + "," +
             dataCsvReceber(Titulos["data_vencimento_original"]) + "," + valorCsvReceber(Titulos["valor"]) + "," +
             dataCsvReceber(Titulos["data_baixa"]) + "," + valorCsvReceber(Titulos["valor_recebido"]) + "," +
             numero("codigo_tipo_baixa") + ", " + texto("descricao_especie_cobranca") + "\r\n";
        Titulos.Next();
    }
    return s;
}

void GravaExportacaoReceber(db::DataSet& Titulos, const std::string& Arquivo) {
    // The whole text is built and converted before the file is touched, so an error while reading
    // rows leaves an existing export as it was.
    const std::string bytes = records::paraWindows1252(ConteudoExportacaoReceber(Titulos));
    // The customers' titles: written new and owner-only, put in place by a rename, never through a link.
    try {
        GravaArquivoPrivado(Arquivo, bytes);
    } catch (const std::runtime_error& e) {
        throw Refusal(e.what());
    }
}

// The path is cut first, then the name is cleaned and trimmed: ".." loses its trailing dots, ends
// up empty and gives Padrao.
std::string NomeArquivoSeguroReceber(const std::string& Nome, const std::string& Padrao) {
    std::string n = Nome;
    // Both slash kinds count as separators whatever the platform, since the name may come from
    // another one.
    const auto barra = n.find_last_of("/\\");
    if (barra != std::string::npos) n = n.substr(barra + 1);
    n = NomeArquivoValido(n);
    while (!n.empty() && (n.back() == ' ' || n.back() == '.')) n.pop_back();
    while (!n.empty() && n.front() == ' ') n.erase(n.begin());
    std::string limpo;
    for (char c : n)
        if (static_cast<unsigned char>(c) >= 0x20) limpo += c;
    // Tested after the control characters are dropped, because dropping them can leave nothing or
    // a lone dot.
    if (limpo.empty() || limpo == "." || limpo == "..") return Padrao;
    return limpo;
}

// The members are initialised in their declared order, and caminho_ reads the other two, so it
// must stay declared last. The folder exists from here on; the file appears with Grava.
ArquivoTemporarioReceber::ArquivoTemporarioReceber(const std::string& Nome)
    : pasta_(CriaPastaTemporaria("receber")), nome_(NomeArquivoSeguroReceber(Nome, "boleto.pdf")),
      caminho_(pasta_ + "/" + nome_) {}

ArquivoTemporarioReceber::~ArquivoTemporarioReceber() {
    std::error_code e;
    // The error_code form keeps a failed removal from throwing out of the destructor; the failure
    // is ignored.
    std::filesystem::remove_all(pasta_, e);
}

void ArquivoTemporarioReceber::Grava(const std::string& Bytes) {
    try {
        GravaArquivoPrivado(caminho_, Bytes);
    } catch (const std::runtime_error&) {
        // Names the file without its folder, unlike the export, which passes the writer's own
        // message on.
        throw Refusal("Não foi possível gravar o arquivo " + nome_ + ".");
    }
}

} // namespace orbek
