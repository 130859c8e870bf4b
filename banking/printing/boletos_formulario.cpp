/*
 * Composes the boletos into the text printer row by row and then records the numbers used on the
 * titles. The run walks the host's dataset with its own cursor. A small page object shared by the
 * form functions reads whichever row is current, so those functions hold only fixed positions and
 * texts. While pages are composed, pairs of title key and boleto number are collected in memory.
 * They reach the database in a single update, and only after the set-up dialog has been accepted,
 * so the order compose, confirm, mark must be kept.
 */
#include "banking/printing/boletos_formulario.h"
#include "platform/db/array_literal.h"
#include "platform/db/transacao.h"

#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/value.h"
#include "platform/report/display_format.h"
#include "platform/textprint/text_document.h"
#include "platform/textprint/text_printer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace orbek {

using textprint::Attributes;
using textprint::TextPrinter;

// Runs on the early return, at the normal end and while an exception unwinds. Destructors are
// noexcept by default, so an exception leaving Fechar would terminate the program.
FechaTrabalhoImpressao::~FechaTrabalhoImpressao() { impressora.Fechar(); }

std::string ValorMilhar(double valor) {
    return report::formatFloat(valor, "#,##0.00").toStdString();
}

std::string ValorMoeda(double valor) {
    return "R$ " + ValorMilhar(valor);
}

// The formatter takes a double, which holds whole numbers exactly up to 2^53, far more digits than
// the 12.345 style of number needs.
std::string NumeroBoleto(long long numero) {
    return report::formatFloat(static_cast<double>(numero), "#,##0").toStdString();
}

// Runs one query per call, so a form with notes costs one query per title. The order by keeps the
// numbers in the same sequence on a reprint.
std::string NotasDoTitulo(double sequencialTitulo) {
    db::Query q(db::kDataBaseAlias);
    q.SQL().setText("select observacao2 from orbek_fin.titulo_receber_observacao "
                    "where sequencial_titulo_receber = :titulo order by id_titulo_receber_observacao");
    q.ParamByName("titulo").setValue(db::Value(sequencialTitulo));
    q.Open();
    std::string notas;
    // The prefix is chosen by whether anything was gathered yet: rows 12 and 13 give "Nota Fiscal:
    // 12", then "/13". After the first row the text is never empty, even if that row's remark was,
    // so the prefix appears once.
    for (; !q.Eof(); q.Next())
        notas += (notas.empty() ? "Nota Fiscal: " : "/") + q.FieldByName("observacao2").asString();
    return notas;
}

namespace {

// One boleto page being composed: the row's columns by name, the printer's positions from 1.
class Pagina {
public:
    // Keeps references only. Reads follow the dataset's cursor, so one object serves the whole
    // run, and both arguments must outlive it.
    Pagina(db::DataSet& linha, TextPrinter& impressora) : linha_(linha), impressora_(impressora) {}

    std::string texto(const char* coluna) const { return linha_.FieldByName(coluna).asString(); }
    double numero(const char* coluna) const { return linha_.FieldByName(coluna).asFloat(); }

    void imp(int l, int c, const std::string& t, Attributes a = {}) {
        if (a.empty())
            impressora_.Imp(l, c, t);
        else
            impressora_.ImpF(l, c, t, a);
    }
    // The text ends at column `ultima`: it starts at ultima + 1 - its length.
    void direita(int l, int ultima, const std::string& t, Attributes a = {}) {
        // Counted in code points, not bytes: an accented letter takes two bytes in UTF-8 but one
        // printed column.
        const int tamanho = static_cast<int>(textprint::toCodePoints(t).size());
        // With ultima 80, "1.234,50" has 8 characters and starts at column 73. A text longer than
        // ultima starts at column 1 and runs past the intended end instead of getting a zero or
        // negative column.
        imp(l, std::max(1, ultima + 1 - tamanho), t, a);
    }
    // The title's note numbers over two lines: characters 1-55 and 56-166.
    void notas(int l, const std::string& notas) {
        // Split as code points so that the cut at 55 cannot fall inside a multi-byte character. A
        // text of 60 characters puts 55 on line l and 5 on the next; whatever follows character
        // 166 is not printed.
        const std::u32string n = textprint::toCodePoints(notas);
        imp(l, 1, textprint::toUtf8(n.substr(0, 55)), {textprint::comp20});
        if (n.size() > 55)
            imp(l + 1, 1, textprint::toUtf8(n.substr(55, 111)), {textprint::comp20});
    }

private:
    db::DataSet& linha_;
    TextPrinter& impressora_;
};

constexpr Attributes kVencimento{textprint::negrito, textprint::comp12};
constexpr Attributes kComp20{textprint::comp20};

// Lines and columns match the pre-printed form, so moving one shifts the text out of its box. The
// customer's name and tax number come joined in NOME_CGC_CLIENTE, whereas the Bradesco form reads
// two separate columns: the dataset has to carry the columns of the chosen form.
void compoeBancoDoBrasil(Pagina& p, long long boleto) {
    p.imp(2, 67, p.texto("DATA_VENCIMENTO"), kVencimento);
    p.imp(5, 2, p.texto("DATA_EMISSAO"));
    p.imp(5, 14, p.texto("NUMERO_TITULO"));
    p.imp(5, 38, "DM");
    p.imp(5, 47, "N");
    p.imp(5, 51, p.texto("DATA_EMISSAO"));
    p.direita(6, 80, ValorMilhar(p.numero("VALOR")));
    p.imp(8, 2, NumeroBoleto(boleto));
    p.imp(9, 2, "Permanencia por dia: " + ValorMoeda(p.numero("MORA_DIARIA")));
    p.imp(10, 2, "Apos o vencimento pagar somente no Banco do Brasil.");
    p.imp(11, 2, "CNPJ cedente : " + p.texto("CNPJ"));
    p.imp(12, 2, "PROTESTAR 05 DIAS APÓS O VENCIMENTO");
    p.imp(15, 6, p.texto("NOME_CGC_CLIENTE"));
    p.imp(16, 6, p.texto("ENDERECO") + " - " + p.texto("BAIRRO"));
    p.imp(17, 6, p.texto("CEP") + " - " + p.texto("CIDADE"));
    p.direita(17, 80, p.texto("CODIGO_CLIENTE_REPRESENTANTE"));
}

// The only form here that prints a discount and its date. Amounts end at column 77, not 80 as on
// the Banco do Brasil form.
void compoeBradesco(Pagina& p, long long boleto) {
    p.imp(1, 68, p.texto("DATA_VENCIMENTO"), kVencimento);
    p.imp(2, 1, p.texto("CIDADE"));
    p.imp(5, 1, p.texto("DATA_EMISSAO"));
    p.imp(5, 13, p.texto("NUMERO_TITULO"));
    p.imp(5, 43, p.texto("DATA_EMISSAO"));
    const double valor = p.numero("VALOR");
    p.direita(6, 77, ValorMilhar(valor));
    p.imp(8, 1, ValorMoeda(p.numero("VALOR_DESCONTO")));
    p.imp(8, 23, p.texto("DATA_DESCONTO"));
    p.imp(8, 35, ValorMoeda(p.numero("MORA_DIARIA")));
    p.imp(10, 1, NumeroBoleto(boleto));
    p.imp(11, 1, "CNPJ cedente: " + p.texto("CNPJ"));
    p.imp(12, 1, "PROTESTAR 05 DIAS APÓS O VENCIMENTO");
    // The fee line appears only when the amount is strictly below the minimum: with a minimum of
    // 50,00, a title of 49,90 gets it and one of 50,00 does not. It is only a printed notice, as
    // VALOR is printed without the fee. The other lines have fixed positions, so leaving it out
    // moves nothing.
    if (p.numero("VALOR_MINIMO_BOLETO") > valor)
        p.imp(13, 1, "Taxa Adicional: " + ValorMilhar(p.numero("TAXA_ADICIONAL")));
    p.imp(14, 1, p.texto("observacao_especie"));
    p.imp(15, 5, p.texto("RAZAO_SOCIAL") + " - " + p.texto("CNPJ_CLIENTE"));
    p.imp(16, 5, p.texto("ENDERECO") + " - " + p.texto("BAIRRO"));
    p.imp(17, 5, p.texto("CEP") + " - " + p.texto("CIDADE") + " - " + p.texto("UF"));
    p.direita(17, 77, p.texto("CODIGO_CLIENTE") + "/" + p.texto("CODIGO_REPRESENTANTE"));
}

void compoeCredinosp(Pagina& p, const std::string& notas) {
    p.imp(3, 62, p.texto("DATA_VENCIMENTO"), kVencimento);
    p.imp(7, 1, p.texto("DATA_EMISSAO"));
    p.imp(7, 13, p.texto("NUMERO_TITULO"));
    p.imp(7, 44, p.texto("DATA_EMISSAO"), {textprint::comp17});
    p.direita(9, 69, ValorMilhar(p.numero("VALOR")));
    p.imp(12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", {textprint::comp12});
    p.imp(13, 1, "DE 5% AO MES", {textprint::comp12});
    p.notas(15, notas);
    p.imp(21, 3, p.texto("RAZAO_SOCIAL") + " - " + p.texto("CNPJ_CLIENTE"), kComp20);
    p.imp(22, 3, p.texto("ENDERECO") + " - " + p.texto("BAIRRO"), kComp20);
    p.imp(23, 3, p.texto("CEP") + " - " + p.texto("CIDADE") + " - " + p.texto("UF"), kComp20);
}

void compoeReal(Pagina& p, const std::string& notas) {
    p.imp(2, 1, p.texto("CIDADE"));
    p.imp(2, 68, p.texto("DATA_VENCIMENTO"), kVencimento);
    p.imp(6, 1, p.texto("DATA_EMISSAO"));
    p.imp(6, 13, p.texto("NUMERO_TITULO"));
    p.imp(6, 47, p.texto("DATA_EMISSAO"));
    p.direita(7, 77, ValorMilhar(p.numero("VALOR")));
    p.imp(9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%");
    p.imp(10, 1, "AO MES");
    p.notas(12, notas);
    p.imp(15, 5, p.texto("RAZAO_SOCIAL") + " - " + p.texto("CNPJ_CLIENTE"), kComp20);
    p.imp(16, 5, p.texto("ENDERECO") + " - " + p.texto("BAIRRO"), kComp20);
    p.imp(17, 5, p.texto("CEP") + " - " + p.texto("CIDADE") + " - " + p.texto("UF"), kComp20);
}

void compoeMorvaje(Pagina& p) {
    const double valor = p.numero("VALOR");
    p.imp(2, 2, p.texto("CIDADE"));
    p.imp(2, 62, p.texto("DATA_VENCIMENTO"));
    p.imp(6, 2, p.texto("DATA_EMISSAO"));
    p.imp(6, 14, p.texto("NUMERO_TITULO"));
    p.imp(6, 30, "DUPL.");
    p.imp(6, 39, "N");
    p.direita(7, 71, ValorMilhar(valor));
    // MORA is used as a fraction of the title's amount, unlike the ready-made MORA_DIARIA of other
    // forms: 0.002 on 1.500,00 prints "R$ 3,00".
    p.imp(9, 36, ValorMoeda(p.numero("MORA") * valor));
    p.imp(11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO");
    p.imp(12, 2, "NAO EFETUAR DEPOSITOS");
    p.imp(16, 9, p.texto("NOME_CGC_CLIENTE"));
    p.imp(17, 9, p.texto("ENDERECO") + " - " + p.texto("BAIRRO"));
    p.imp(18, 9, p.texto("CEP") + " - " + p.texto("CIDADE"));
}

// A composed title and the number it was given, held until the user accepts the print. The key is
// a double because it is read with asFloat and compared as double precision.
struct Marca {
    double titulo;
    long long boleto;
};

// The boleto numbers and SITUACAO 'I' of the whole run, all or nothing. On a connection already
// in a transaction (the host's) only a savepoint is used: that transaction stays the host's.
void marcaTitulos(db::Database& banco, const std::vector<Marca>& marcas) {
    if (marcas.empty()) return;
    // One statement for the whole run: the keys and numbers travel as two bound arrays.
    std::vector<double> chaves;
    std::vector<std::string> numeros;
    for (const Marca& m : marcas) {
        chaves.push_back(m.titulo);
        numeros.push_back(std::to_string(m.boleto));
    }
    // Both arrays are filled in the same loop, so they have equal length and order, and unnest
    // pairs them by position: {101,102} with {5001,5002} gives title 101 number 5001 and title 102
    // number 5002. A title should occur once in the run, since an update joined to two pairs for
    // one row applies just one of them.
    const std::string titulos = db::LiteralArray(chaves), boletos = db::LiteralArray(numeros);
    db::EmTransacao(banco, "orbek_boletos_formulario", [&] {
        banco.execute("update orbek_fin.titulo_receber t set numero_titulo_banco = m.boleto, situacao = 'I'\n"
                      "  from unnest($1::double precision[], $2::text[]) m(titulo, boleto)\n"
                      " where t.sequencial_titulo_receber = m.titulo",
                      {db::Value(titulos), db::Value(boletos)});
    });
}

} // namespace

void ImprimeBoletosFormulario(FormularioBoleto formulario, db::DataSet& titulos, TextPrinter& impressora) {
    titulos.Open();
    // Stays 0 for an empty dataset, where the loop does not run and the number goes unused.
    long long boleto = 0;
    if (!titulos.IsEmpty())
        boleto = std::llround(titulos.FieldByName("numero_primeiro_boleto").asFloat());
    // The loop below only moves forward, so it has to begin at the first row wherever the cursor
    // stands.
    titulos.First();

    // For Morvaje the printer keeps whatever pitch and page size it already has.
    if (formulario != FormularioBoleto::Morvaje) {
        impressora.setFonteTamanhoPadrao(textprint::Pitch::S12cpp);
        impressora.setTamanhoQteColunas(82);
        // Credinosp's form is 32 lines at 8 per inch; the others 24 at 6, set again so that a run
        // after a Credinosp run on the same printer does not print at 8 per inch.
        const bool credinosp = formulario == FormularioBoleto::Credinosp;
        // Both settings describe a page of the same height: 32 lines at 8 per inch and 24 at 6 are
        // each 4 inches. Line count and spacing must change together, or the pages drift off the
        // forms.
        impressora.setTamanhoQteLinhas(credinosp ? 32 : 24);
        impressora.setTamanhoQteLPP(credinosp ? textprint::LinesPerInch::Oito : textprint::LinesPerInch::Seis);
    }
    // Decided once before the loop. The configuration is read only for the two forms that have
    // room for notes, and without a positive cooperative code no title is queried for them.
    const bool comNotas = (formulario == FormularioBoleto::Credinosp || formulario == FormularioBoleto::Real) &&
                          LeConfiguracao("CODIGO_COOPERATIVA").toDouble() > 0;

    impressora.Abrir();
    // Declared right after Abrir, so it covers everything from here on, and the job is closed
    // after the marking has finished or failed.
    FechaTrabalhoImpressao fecha{impressora};
    std::vector<Marca> marcas;
    Pagina pagina(titulos, impressora);
    while (!titulos.Eof()) {
        const double titulo = titulos.FieldByName("sequencial_titulo_receber").asFloat();
        // There is no default: a form added to the enum without a case here would give blank pages
        // while its titles were still numbered and marked.
        switch (formulario) {
        case FormularioBoleto::BancoDoBrasil: compoeBancoDoBrasil(pagina, boleto); break;
        case FormularioBoleto::Bradesco: compoeBradesco(pagina, boleto); break;
        case FormularioBoleto::Credinosp: compoeCredinosp(pagina, comNotas ? NotasDoTitulo(titulo) : std::string()); break;
        case FormularioBoleto::Real: compoeReal(pagina, comNotas ? NotasDoTitulo(titulo) : std::string()); break;
        case FormularioBoleto::Morvaje: compoeMorvaje(pagina); break;
        }
        // Must come before Next and the increment, while key and number still belong to the page
        // just composed.
        marcas.push_back({titulo, boleto});
        titulos.Next();
        // The page break goes between boletos, not after the last: three rows starting at 5001
        // give two breaks and the numbers 5001, 5002 and 5003.
        if (!titulos.Eof()) {
            impressora.Novapagina();
            ++boleto;
        }
    }
    // Setup is the first operand, so it is called even when no row was composed.
    if (!impressora.Setup() || marcas.empty())
        return;  // cancelled: nothing printed, nothing marked
    // Marks through the dataset's own connection when it has one, so that a transaction the host
    // has open there includes the update.
    db::Database* banco = titulos.database();
    marcaTitulos(banco ? *banco : db::databaseByAlias(db::kDataBaseAlias), marcas);
}

} // namespace orbek
