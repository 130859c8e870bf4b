/*
 * Builds a text file of duplicates, sends it raw to a print queue and then marks the titles in it
 * as printed. ImprimeDuplicatasTexto reads the rows into DuplicataTexto, has ExtensoDuplicata
 * spell the amount, lays each one out through LinhasDuplicataTexto and collects the title keys for
 * MarcaDuplicatasImpressas. The order write, close, spool, mark is essential, because an error at
 * one step must keep the later ones from running. ExtensoDuplicata and MarcaDuplicatasImpressas
 * also serve the pre-printed form, with other widths and one title at a time.
 */
#include "banking/printing/duplicata_texto.h"

#include "banking/printing/boletos_formulario.h"
#include "forms/nota_faturada.h"
#include "frame/rotinas.h"
#include "platform/db/array_literal.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/db/value.h"
#include "platform/records/encoding.h"
#include "platform/records/record_file.h"
#include "platform/textprint/spooler.h"
#include "platform/textprint/text_document.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orbek {

namespace {

// Letters a to z upper-cased, nothing else.
std::string maiusculasAZ(const std::string& texto) {
    std::u32string t = utf8::decodifica(texto);
    records::maiusculasAscii(t);
    return utf8::codifica(t);
}

// Six digits is a minimum, not a limit: 1234 gives "001234", while 1234567 keeps its seven digits
// and pushes the rest of its line one column right.
std::string seisDigitos(double numero) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06lld", std::llround(numero));
    return buf;
}

} // namespace

// Cuts by code points and without regard to words, so a word may be split between lines. With
// Tamanho 90, a text of 200 characters gives 90, 90 and 20.
std::array<std::string, 3> PartesExtenso(const std::string& Texto, int Tamanho) {
    const std::u32string t = utf8::decodifica(Texto);
    const std::size_t n = static_cast<std::size_t>(Tamanho);
    std::array<std::string, 3> partes;
    // The size test keeps substr from starting past the end, which would throw; the pieces not
    // reached stay empty.
    for (std::size_t i = 0; i < partes.size(); ++i)
        if (t.size() > i * n) partes[i] = utf8::codifica(t.substr(i * n, n));
    return partes;
}

// Indexes count from zero, so l[5] is the sixth printed line. Lines left unset are still written
// as empty ones, which keeps each duplicate at 36 lines and the next one aligned with its form.
std::vector<std::string> LinhasDuplicataTexto(const DuplicataTexto& d) {
    const auto brancos = [](int n) { return RepeteCaractere(U' ', n); };
    std::vector<std::string> l(36);
    l[0] = "\x1B\x0F";
    l[5] = brancos(90) + d.DataEmissao;
    // Columns come from counted blanks: 38 blanks, 6 digits and 17 blanks put the amount at column
    // 62. The fields after it have no fixed column, since they shift with the length of what
    // precedes them.
    l[9] = brancos(38) + seisDigitos(d.NotaSaida) + brancos(17) + ValorMilhar(d.Valor) + brancos(17) + d.NumeroTitulo +
           brancos(9) + d.DataVencimento;
    l[16] = brancos(47) + d.RazaoSocial;
    l[17] = brancos(47) + d.Endereco;
    l[18] = brancos(47) + AparaTexto(d.Cidade) + brancos(54) + d.Uf;
    l[19] = brancos(47) + d.Cidade + " - " + d.Uf + brancos(43) + d.Cep;
    l[20] = brancos(47) + d.Endereco;
    l[21] = brancos(47) + d.Cgc + brancos(43) + d.InscricaoEstadual;
    for (int i = 0; i < 3; ++i)
        l[24 + i] = brancos(47) + maiusculasAZ(d.Extenso[i]);
    return l;
}

std::string LinhaFimDuplicatas() { return "\x1B\x12"; }

// When the amount cannot be spelled, the refusal is raised before any screen field is assigned, so
// extenso and texto1 to texto3 keep their former contents.
void ExtensoDuplicata(TF_Nota_Faturada& Tela, double Valor, const std::string& Complemento, int Tamanho) {
    try {
        Tela.extenso = Tela.Extenso1.Valor(Valor);
    } catch (const std::out_of_range&) {
        throw Refusal("Valor da duplicata fora do que se escreve por extenso: " + ValorMilhar(Valor) + ".");
    }
    // The cut works on the joined text, so a long Complemento fills up the lines after the words
    // and its excess is dropped.
    if (!Complemento.empty()) Tela.extenso = AparaTexto(Tela.extenso + " " + Complemento);
    const auto partes = PartesExtenso(Tela.extenso, Tamanho);
    Tela.texto1 = partes[0];
    Tela.texto2 = partes[1];
    Tela.texto3 = partes[2];
}

// The condition on 'G' leaves titles in another state untouched, so marking the same title twice
// changes nothing the second time. An empty list returns before a transaction is started.
void MarcaDuplicatasImpressas(db::Database& Banco, const std::vector<double>& Titulos) {
    if (Titulos.empty()) return;
    // The keys travel as one bound array: one statement whatever the number of titles.
    const std::string chaves = db::LiteralArray(Titulos);
    db::EmTransacao(Banco, "orbek_duplicatas", [&] {
        Banco.execute("update orbek_fin.titulo_receber set situacao_duplicata = 'I'\n"
                      " where sequencial_titulo_receber = any($1::double precision[])\n"
                      "   and situacao_duplicata = 'G'",
                      {db::Value(chaves)});
    });
}

namespace {

// A date column as day/month/four-digit year (a text column as it is).
std::string dataDuplicata(const db::Field& campo) {
    if (campo.isNull()) return {};
    switch (campo.dataType()) {
    case db::FieldType::Date:
    case db::FieldType::DateTime: {
        char buf[16];
        const db::DateTime d = campo.asDateTime();
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day(), d.month(), d.year());
        return buf;
    }
    default: return campo.asString();
    }
}

// Puts the duplicates' statement (the base plus the selected notes and the order) into the
// screen's query and opens it.
void abreDuplicatas(TF_Nota_Faturada& tela) {
    // Replacing the text first keeps the two added lines from piling up over repeated calls. They
    // begin with "and" and "order by", so the statement in sql_impressao_duplicata has to end
    // inside its WHERE clause.
    db::Query& q = tela.Q_Impressao_Duplicata;
    q.Close();
    q.SQL().setText(tela.sql_impressao_duplicata);
    q.SQL().Add("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM ORBEK.CLAUSULA_IN WHERE CHAVE = 0) ");
    q.SQL().Add("order by nf.nota_saida");
    q.Open();
}

} // namespace

void ImprimeDuplicatasTexto(TF_Nota_Faturada& Tela) {
    // The path is made absolute once, so the file written, the one spooled and the one named in
    // the error message are the same.
    const std::filesystem::path arquivo = std::filesystem::absolute("Dup.txt");
    Tela.F = arquivo.string();

    abreDuplicatas(Tela);
    if (Tela.Q_Impressao_Duplicata.IsEmpty()) {
        // No duplicate of a title: the merchant's loading lists print the notes themselves.
        db::Query& marchant = Tela.Q_VerificaMarchant;
        marchant.Close();
        db::Value romaneio;
        if (Tela.Q_Nota_Fiscal.Active() && !Tela.Q_Nota_Fiscal.IsEmpty())
            romaneio = Tela.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_ROMANEIO").value();
        marchant.ParamByName("SEQUENCIAL_ROMANEIO").setValue(romaneio);
        marchant.Open();
        // The count statement has no grouping and so returns a row even when nothing matches,
        // which lets the field be read without an emptiness test.
        if (marchant.FieldByName("QUANTIDADE").asFloat() > 0) {
            // abreDuplicatas takes its statement from this screen field, so the fallback has to be
            // put there before the second opening.
            Tela.sql_impressao_duplicata = Tela.Q_DuplicataSemTitulo.SQL().Text();
            abreDuplicatas(Tela);
        }
    }

    // The whole file is written under a partial name and takes its name only when complete.
    records::ArquivoRegistros dup(arquivo, records::Gravacao::Parcial);
    std::vector<double> titulos;
    db::Query& q = Tela.Q_Impressao_Duplicata;
    for (q.First(); !q.Eof(); q.Next()) {
        DuplicataTexto d;
        d.DataEmissao = dataDuplicata(q.FieldByName("data_emissao"));
        d.NotaSaida = q.FieldByName("nota_saida").asFloat();
        d.Valor = q.FieldByName("valor").asFloat();
        d.NumeroTitulo = q.FieldByName("numero_titulo").asString();
        d.DataVencimento = dataDuplicata(q.FieldByName("data_vencimento"));
        d.RazaoSocial = q.FieldByName("razao_social").asString();
        d.Endereco = q.FieldByName("endereco").asString();
        d.Cidade = q.FieldByName("descricao").asString();
        d.Uf = q.FieldByName("uf").asString();
        d.Cep = q.FieldByName("cep").asString();
        d.Cgc = q.FieldByName("cgc").asString();
        d.InscricaoEstadual = q.FieldByName("inscricao_estadual").asString();
        // No padding is asked for here, so an amount of up to 90 characters leaves the second and
        // third lines empty. The pieces are copied into d because the next row overwrites the
        // screen fields.
        ExtensoDuplicata(Tela, d.Valor, {}, 90);
        d.Extenso = {Tela.texto1, Tela.texto2, Tela.texto3};
        for (const std::string& linha : LinhasDuplicataTexto(d)) dup.escreve(linha);
        // A duplicate of the fallback statement has no title: nothing to mark.
        const db::Field& titulo = q.FieldByName("sequencial_titulo_receber");
        if (!titulo.isNull()) titulos.push_back(titulo.asFloat());
    }
    // Written even when no row was found: the file then holds this line alone and is still sent,
    // and the marking gets an empty list.
    dup.escreve(LinhaFimDuplicatas());
    // The file takes its final name on closing, and the spooler is given that name, so closing has
    // to come first.
    dup.fecha();

    // The queue chosen on the screen's printer wins; the spooler's default is used when none is
    // set.
    std::string fila = Tela.RDPrintDup.queue();
    if (fila.empty()) fila = textprint::spooler().defaultQueue();
    try {
        textprint::spoolRawFile({fila, 1, "Duplicatas"}, arquivo.string());
    } catch (const textprint::TextPrintError& e) {
        // Leaving by exception skips the marking below, while the finished file stays on disk
        // under the path given in the message.
        throw Refusal("As duplicatas foram gravadas em " + arquivo.string() + ", mas não chegaram à impressora: " +
                      e.what());
    }
    db::Database* banco = q.database();
    MarcaDuplicatasImpressas(banco ? *banco : db::databaseByAlias(db::kDataBaseAlias), titulos);
}

} // namespace orbek
