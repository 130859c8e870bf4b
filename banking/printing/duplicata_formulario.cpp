/*
 * Prints unsettled receivable titles on a pre-printed form by placing texts at fixed rows and
 * columns of the screen's text printer. ImprimeDuplicatasFormulario settles the commission clause,
 * loads the titles and, title by title, opens a job, lets imprimeTitulo fill it and shows the
 * set-up dialog before marking the title. The queries for remarks, rural property and commercial
 * agreement are bound again for each title. The clause, the amount in words and two of the queries
 * live in the screen object, which the text-file print also uses, so this code sets its own
 * statements before opening them.
 */
#include "banking/printing/duplicata_formulario.h"

#include "banking/printing/boletos_formulario.h"
#include "banking/printing/duplicata_texto.h"
#include "forms/nota_faturada.h"
#include "frame/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/value.h"
#include "platform/records/encoding.h"
#include "platform/report/display_format.h"
#include "platform/textprint/text_document.h"
#include "platform/textprint/text_printer.h"
#include "platform/ui/messages.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace orbek {

// Leading zeros are dropped before the fill, so a number stored with surplus zeros still fits its
// mask: "012345678000190" with Juridica gives "12.345.678/0001-90", and "1234567890" without it
// gives "012.345.678-90". Digits beyond 14 or 11 stay in the last group.
std::string DocumentoDuplicata(const std::string& Cgc, bool Juridica) {
    std::string d = SomenteNumeros(Cgc);
    if (d.empty()) return {};
    const std::size_t tamanho = Juridica ? 14 : 11;
    // A text of zeros alone is erased completely here and comes back from the fill as 14 or 11
    // zeros. The empty return above is for input without digits.
    d.erase(0, d.find_first_not_of('0') == std::string::npos ? d.size() : d.find_first_not_of('0'));
    // After the fill there are at least 14 or 11 digits, which the substr calls below rely on: a
    // start position past the end would throw.
    if (d.size() < tamanho) d.insert(0, tamanho - d.size(), '0');
    if (Juridica)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9);
}

// Trimming serves the blank test alone. "5,00%" gives "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00%
// AO MES".
std::string ClausulaComissao(const std::string& Resposta) {
    if (AparaTexto(Resposta).empty()) return {};
    return "APOS VCTO COBRAR COMIS.DE PERMANEN.DE " + Resposta + " AO MES";
}

namespace {

using textprint::Attributes;
using textprint::TextPrinter;

constexpr Attributes kComp17{textprint::comp17};
constexpr Attributes kComp12{textprint::comp12};

// Accents off, then a to z upper-cased.
std::string paraImpressao(const std::string& texto) {
    std::u32string t = utf8::decodifica(RetiraAcentos(texto));
    records::maiusculasAscii(t);
    return utf8::codifica(t);
}

// Counts code points, not bytes, so a cut at n cannot split an accented letter's UTF-8 sequence. A
// text of n characters or fewer comes back unchanged.
std::string primeirosCaracteres(const std::string& texto, std::size_t n) {
    const std::u32string t = utf8::decodifica(texto);
    return t.size() <= n ? texto : utf8::codifica(t.substr(0, n));
}

// A remark's number as "0.00" (pt-BR), right-aligned in 10; a text that is no number as it is.
std::string valorObservacao(const db::Field& campo) {
    if (campo.isNull()) return AlinhaDireita("", 10);
    if (campo.dataType() == db::FieldType::Float || campo.dataType() == db::FieldType::Integer ||
        campo.dataType() == db::FieldType::LargeInt)
        return AlinhaDireita(report::formatFloat(campo.asFloat(), "0.00").toStdString(), 10);
    // Points become commas before the conversion, so "12.5" is read as "12,5" and printed as
    // "12,50".
    std::string texto = AparaTexto(campo.asString());
    for (char& c : texto)
        if (c == '.') c = ',';
    // This value is what TextoParaNumero is given to return for a text that is no number. It lies
    // far outside real amounts, so 0 or a negative remark is still taken as a number.
    const double semValor = -1e300;
    const double v = TextoParaNumero(texto, semValor);
    if (v == semValor) return AlinhaDireita(campo.asString(), 10);
    return AlinhaDireita(report::formatFloat(v, "0.00").toStdString(), 10);
}

// One row per title: the lateral join takes the linked note with the lowest key, so a title tied
// to several notes does not repeat. The cross join counts on one configuration row; a second would
// double the titles. Customer and collection kind are inner joins, so a title lacking either
// yields no row, while representative, bank and note may be absent. In praca_pagamento a missing
// part makes its CASE null and concat skips it, where || across the whole would turn everything
// null.
const char* kSqlTitulos =
    "select t.sequencial_titulo_receber, t.numero_titulo, t.data_emissao, t.valor, t.desconto, t.data_desconto,\n"
    "       t.abatimento,\n"
    "       case when upper(cfg.impressao_vencimento_fat) = 'O' then t.data_vencimento_original\n"
    "            else t.data_vencimento end as data_vencimento,\n"
    "       ec.descricao as descricao_especie_cobranca,\n"
    "       c.nome_cliente as razao_social, c.cep, c.cgc, c.tipo_pessoa, c.inscricao_estadual, c.uf,\n"
    "       concat(c.endereco, ' ', c.numero) as endereco, c.cidade as descricao,\n"
    "       concat(c.endereco_cobranca, ' ', c.numero_cobranca,\n"
    "              case when c.cep_cobranca is not null then ' - CEP.' || c.cep_cobranca end,\n"
    "              case when c.cidade_cobranca is not null then ' - ' || c.cidade_cobranca end,\n"
    "              case when c.uf_cobranca is not null then '-' || c.uf_cobranca end) as praca_pagamento,\n"
    "       coalesce(c.bairro_cobranca, c.bairro, ' - ') as bairro_cobranca,\n"
    "       case when rp.codigo_representante is null then ''\n"
    "            else rp.codigo_representante || ' - ' || coalesce(rp.razao_social, '') end as representante,\n"
    "       case when b.codigo_banco is null then ''\n"
    "            else b.codigo_banco || ' - ' || coalesce(b.nome_banco, '') end as banco,\n"
    "       to_char(ns.data_saida, 'dd') as nota_dia_saida\n"
    "  from orbek_fin.titulo_receber t\n"
    "  join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente\n"
    "  join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca\n"
    "  cross join orbek.config_orbek cfg\n"
    "  left join orbek_fin.representante rp on rp.codigo_representante = t.codigo_representante\n"
    "  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco\n"
    "  left join lateral (select n.data_saida\n"
    "                       from orbek_fin.relacionamento_titulo_receber r\n"
    "                       join orbek_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida\n"
    "                      where r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
    "                      order by n.sequencial_nota_saida limit 1) ns on true\n"
    " where t.data_baixa is null\n"
    "   and t.sequencial_titulo_receber in (SELECT NUMERO FROM ORBEK.CLAUSULA_IN WHERE CHAVE = 2)\n"
    " order by t.sequencial_titulo_receber";

const char* kSqlObservacoes =
    "select id_titulo_receber_observacao, sequencial_titulo_receber, observacao1, observacao2, observacao3,\n"
    "       observacao4\n"
    "  from orbek_fin.titulo_receber_observacao\n"
    " where sequencial_titulo_receber = :sequencial_titulo_receber\n"
    " order by id_titulo_receber_observacao";

// A title can be tied to several sales; the lowest sale key with a property decides. No row means
// the customer's own address is printed.
const char* kSqlPropriedade =
    "select pr.inscricao_produtor, pr.endereco, pr.cidade, pr.cep, pr.uf\n"
    "  from orbek_fin.relacionamento_titulo_receber r\n"
    "  join orbek_fin.venda_pdv v on v.id_venda_pdv = r.id_venda_pdv\n"
    "  join orbek_coop.propriedade_rural pr on pr.id_propriedade_rural = v.id_propriedade_rural\n"
    " where r.sequencial_titulo_receber = :p_sequencial_titulo_receber\n"
    " order by v.id_venda_pdv limit 1";

// Gives a row when the title has an instruction whose campo_modificacao is 'A' and a linked order
// has an item with a contractual discount above zero. Both conditions must hold; the caller tests
// just for presence.
const char* kSqlAcordo =
    "select 1\n"
    "  from orbek_fin.instrucao_titulo it\n"
    "  join orbek_fin.instrucao_cobranca ic on ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
    " where it.sequencial_titulo_receber = :sequencial_titulo_receber\n"
    "   and ic.campo_modificacao = 'A'\n"
    "   and exists (select 1\n"
    "                 from orbek_fin.relacionamento_titulo_receber r\n"
    "                 join orbek_ven.item_pedido ip on ip.sequencial_pedido = r.sequencial_pedido\n"
    "                where r.sequencial_titulo_receber = it.sequencial_titulo_receber\n"
    "                  and ip.desconto_contratual > 0)\n"
    " limit 1";

// The property's value when it has one, else the customer's.
std::string daPropriedade(db::Query& propriedade, const char* coluna, const std::string& doCliente) {
    // The choice is made column by column: a property with a city but an empty postal code prints
    // its own city beside the customer's postal code.
    if (propriedade.IsEmpty()) return doCliente;
    const std::string v = propriedade.FieldByName(coluna).asString();
    return v.empty() ? doCliente : v;
}

// Fills the open job from the current row of t without moving it, so the caller can still read the
// title's key afterwards. The job must already be open, and t must stay on its row throughout.
void imprimeTitulo(TF_Nota_Faturada& tela, db::Query& t, db::Query& propriedade, db::Query& acordo) {
    TextPrinter& p = tela.RDPrintDup;
    const double titulo = t.FieldByName("sequencial_titulo_receber").asFloat();

    acordo.Close();
    acordo.ParamByName("sequencial_titulo_receber").setValue(db::Value(titulo));
    acordo.Open();
    const std::string notaAcordo = acordo.IsEmpty() ? std::string() : "REF. ACORDO COMERCIAL";
    // The agreement query is finished once its presence is known. The property query below stays
    // open, because daPropriedade reads it for several fields further down.
    acordo.Close();

    propriedade.Close();
    propriedade.ParamByName("p_sequencial_titulo_receber").setValue(db::Value(titulo));
    propriedade.Open();

    // The issue date appears twice: in full, such as "05 DE MAIO DE 2024", and as separate month
    // and year on row 9.
    const db::DateTime emissao = t.FieldByName("data_emissao").asDateTime();
    const std::string mes = paraImpressao(NomeMesExtenso(emissao.month()));
    char dia[8], ano[8];
    std::snprintf(dia, sizeof dia, "%02d", emissao.day());
    std::snprintf(ano, sizeof ano, "%04d", emissao.year());
    p.Imp(7, 56, std::string(dia) + " DE " + mes + " DE " + ano);
    p.Imp(9, 7, mes);
    p.Imp(9, 22, ano);

    const std::string numero = t.FieldByName("numero_titulo").asString();
    p.ImpF(11, 29, numero, kComp17);
    p.Imp(11, 38, "R$");
    p.Imp(11, 41, AlinhaDireita(ValorMilhar(t.FieldByName("valor").asFloat()), 10));
    p.ImpF(11, 53, numero, kComp17);
    const db::Field& vencimento = t.FieldByName("data_vencimento");
    // Due on the issue date means payable on presentation, so "C/Apresen." replaces the date. The
    // null test comes first, and a title without due date goes through the ordinary text branch.
    // The comparison covers the whole date-time value, not just the day.
    const bool aVista = !vencimento.isNull() && vencimento.asDateTime() == t.FieldByName("data_emissao").asDateTime();
    p.ImpF(11, 62, aVista ? std::string("C/Apresen.") : vencimento.asString(), kComp12);

    const double abatimento = t.FieldByName("abatimento").asFloat();
    // Rebate and discount share row 13 and the rebate wins: a title with both prints the rebate
    // alone. The agreement note goes with the rebate, so without one it is not printed even when
    // the agreement query found a row.
    if (abatimento > 0) {
        p.ImpF(13, 36, "R$ " + t.FieldByName("abatimento").asString() + " " + notaAcordo, kComp17);
    } else if (t.FieldByName("desconto").asFloat() > 0) {
        p.Imp(13, 38, t.FieldByName("desconto").asString());
        p.Imp(13, 60, t.FieldByName("data_desconto").asString());
    }
    p.ImpF(14, 38, tela.CondEspeciais, kComp17);
    p.Imp(15, 39, t.FieldByName("razao_social").asString());
    p.Imp(16, 39, daPropriedade(propriedade, "endereco", t.FieldByName("endereco").asString()));
    p.Imp(17, 39, daPropriedade(propriedade, "cidade", t.FieldByName("descricao").asString()));
    p.ImpF(17, 66, daPropriedade(propriedade, "cep", t.FieldByName("cep").asString()), kComp17);
    p.ImpF(17, 77, daPropriedade(propriedade, "uf", t.FieldByName("uf").asString()) + " ", kComp17);
    p.ImpF(18, 39, primeirosCaracteres(t.FieldByName("praca_pagamento").asString(), 70), kComp17);
    p.ImpF(19, 39, primeirosCaracteres(t.FieldByName("bairro_cobranca").asString(), 50), kComp17);
    // Any tipo_pessoa other than "J" is formatted with the 11-digit mask.
    p.ImpF(20, 39, DocumentoDuplicata(t.FieldByName("cgc").asString(), t.FieldByName("tipo_pessoa").asString() == "J"),
           kComp17);
    p.ImpF(20, 66, daPropriedade(propriedade, "inscricao_produtor", t.FieldByName("inscricao_estadual").asString()),
           kComp17);

    // The words are cut into three lines of 43, 129 characters in all, and the 135 asterisks alone
    // exceed that, so the three lines come out full whatever the amount. Words of 50 characters
    // fill line one, put 7 characters, a blank and 35 asterisks on line two and 43 asterisks on
    // line three. The call must come before the three prints, which read the screen fields it
    // sets.
    ExtensoDuplicata(tela, t.FieldByName("valor").asFloat(), std::string(135, '*'), 43);
    p.Imp(22, 38, paraImpressao(tela.texto1));
    p.Imp(23, 38, paraImpressao(tela.texto2));
    p.Imp(24, 38, paraImpressao(tela.texto3));

    const std::string diaSaida = t.FieldByName("nota_dia_saida").asString();
    // A title without a linked note has no departure day, and its place on the form stays blank.
    if (!AparaTexto(diaSaida).empty()) p.Imp(31, 29, diaSaida);
    p.Imp(32, 29, t.FieldByName("descricao_especie_cobranca").asString());
    // The label takes 16 of the 52 characters, which leaves 36 for the representative's code and
    // name.
    p.Imp(33, 29, primeirosCaracteres("REPRESENTANTE.: " + t.FieldByName("representante").asString(), 52));

    db::Query& obs = tela.Q_Titulo_Observacao;
    obs.Close();
    obs.ParamByName("sequencial_titulo_receber").setValue(db::Value(titulo));
    obs.Open();
    // Remarks start on row 13 and take one row per record, in key order, left of the main block.
    // The value in column 17 is 10 wide and so ends at 26, before the texts that start at column
    // 29.
    int linha = 13;
    for (obs.First(); !obs.Eof(); obs.Next(), ++linha) {
        p.Imp(linha, 2, obs.FieldByName("Observacao1").asString());
        p.Imp(linha, 5, obs.FieldByName("observacao2").asString());
        p.Imp(linha, 13, obs.FieldByName("observacao3").asString());
        p.Imp(linha, 17, valorObservacao(obs.FieldByName("observacao4")));
    }
}

} // namespace

void ImprimeDuplicatasFormulario(TF_Nota_Faturada& Tela) {
    // The flag lives on the screen, so while it stays set later calls reuse the stored clause
    // without asking. A blank answer also sets it and leaves the clause empty.
    if (!Tela.VerificouCondEspeciais) {
        const std::string resposta =
            ui::inputBox(QString::fromUtf8("Condições Especiais"), QString(), QStringLiteral("5,00%")).toStdString();
        Tela.CondEspeciais = ClausulaComissao(resposta);
        Tela.VerificouCondEspeciais = true;
    }

    // The text-file print loads a different statement into this same query, so the text is
    // replaced here on each call instead of being taken as already right.
    db::Query& t = Tela.Q_Impressao_Duplicata;
    t.Close();
    t.SQL().setText(kSqlTitulos);
    t.Open();
    Tela.Q_Titulo_Observacao.Close();
    Tela.Q_Titulo_Observacao.SQL().setText(kSqlObservacoes);

    // The helper queries and the marking use the database of the title query, falling back to the
    // default alias when it has none.
    db::Database* banco = t.database();
    db::Database& base = banco ? *banco : db::databaseByAlias(db::kDataBaseAlias);
    db::Query propriedade(base);
    propriedade.SQL().setText(kSqlPropriedade);
    db::Query acordo(base);
    acordo.SQL().setText(kSqlAcordo);

    // The guard is created after Abrir, so a job that failed to open is not ended by it. It lives
    // until the end of the loop body and ends the job before the next title opens one. Marking
    // happens title by title: when the third title raises an error, the first two have already
    // been marked.
    for (t.First(); !t.Eof(); t.Next()) {
        Tela.RDPrintDup.Abrir();
        FechaTrabalhoImpressao fecha{Tela.RDPrintDup};
        imprimeTitulo(Tela, t, propriedade, acordo);
        // Printed (spooled) from the set-up dialog: the title's duplicate is marked. A failed
        // spool raises before, a cancel returns false: the title stays as it was.
        if (Tela.RDPrintDup.Setup())
            MarcaDuplicatasImpressas(base, {t.FieldByName("sequencial_titulo_receber").asFloat()});
    }
}

} // namespace orbek
