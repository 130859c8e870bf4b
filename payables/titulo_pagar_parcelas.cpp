/*
 * Works out the numbers, due dates and values of new instalments and stores them as copies of an
 * existing title. GeraParcelasTituloPagar reads the stored title, has NumerosParcelas and
 * VencimentosParcelas prepare one entry per instalment, and then writes title after title inside a
 * single transaction unit. SaldoNotaParcela serves it for the last instalment of a title tied to
 * an incoming note. The split functions stand apart from the generation: one text format decides
 * whether a cost split matches its title and also supplies the amounts in the message.
 */
#include "payables/titulo_pagar_parcelas.h"

#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"

#include <QDate>
#include <libpq-fe.h>
#include <QString>

#include <charconv>
#include <cmath>

namespace orbek {

namespace {

// The instalment counter a text holds, when it is a whole number.
std::optional<long long> inteiroParcela(const std::string& s) {
    // A missing instalment part stands for the first one, so the next number made from it is 2.
    if (s.empty()) return 1;
    long long v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be consumed: "02" gives 2, while "2a" stops at the letter and counts
    // as no number. A value too large for long long is turned down here too.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Ties go away from zero, unlike ArredondaValor, which rounds them to the even cent.
double centavosParcela(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

// Either separator is accepted in either place, and what follows the second one is the suffix,
// further separators included. "123-4/9" reads as 123, 4 and 9; "123-4/9-B" has the suffix "9-B".
NumeroTituloParcela LeNumeroTituloParcela(const std::string& Numero) {
    NumeroTituloParcela n;
    const auto sep = [](char c) { return c == '-' || c == '/'; };
    std::size_t i = 0;
    while (i < Numero.size() && !sep(Numero[i])) ++i;
    if (i == Numero.size()) {
        // Without separator the whole number is the prefix of instalment 1.
        n.Prefixo = Numero;
        return n;
    }
    n.Prefixo = Numero.substr(0, i);
    std::size_t j = i + 1;
    while (j < Numero.size() && !sep(Numero[j])) ++j;
    // Without a second separator j stands at the end of the text and the instalment takes the
    // rest. For "123-" the length is 0 and the instalment stays empty, which later counts as 1.
    n.Parcela = Numero.substr(i + 1, j - i - 1);
    if (j < Numero.size()) n.Sufixo = Numero.substr(j + 1);
    return n;
}

// The first separator is written back as '-' and the second as '/', whatever the source number
// used, and leading zeros of the counter are lost: "123/04-9" is followed by "123-5/9". A quantity
// of 0 or less gives an empty list.
std::vector<std::string> NumerosParcelas(const std::string& Numero, int Quantidade) {
    const NumeroTituloParcela n = LeNumeroTituloParcela(Numero);
    const std::optional<long long> atual = inteiroParcela(n.Parcela);
    // When the instalment part is no whole number the count starts afresh, so "123-A" is followed
    // by "123-1".
    long long contador = atual ? *atual + 1 : 1;
    std::vector<std::string> out;
    for (int i = 0; i < Quantidade; ++i, ++contador) {
        std::string s = n.Prefixo + "-" + std::to_string(contador);
        if (!n.Sufixo.empty()) s += "/" + n.Sufixo;
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<db::DateTime> VencimentosParcelas(RegraVencimentoParcela Regra, db::DateTime Base, int Quantidade, int Dia,
                                              int Dias) {
    std::vector<db::DateTime> out;
    // The time of day is dropped here, so projected dates carry none.
    db::DateTime anterior = Base.date();
    for (int i = 1; i <= Quantidade; ++i) {
        switch (Regra) {
        case RegraVencimentoParcela::DataFixa:
            out.push_back(Base.date());
            break;
        case RegraVencimentoParcela::DiaFixo: {
            // Months are added to the first day of the base month, so a short month does not pull
            // later ones down. With a base on 31 January in a common year and Dia 0, the first two
            // dates are 28 February and 31 March.
            const QDate mes = QDate(Base.year(), Base.month(), 1).addMonths(i);
            const int dia = Dia > 0 ? Dia : Base.day();
            out.push_back(db::DateTime::fromDate(mes.year(), mes.month(), std::min(dia, mes.daysInMonth())));
            break;
        }
        case RegraVencimentoParcela::ProjecaoDias:
            // The step starts from the previous due date, so with 30 days the instalments fall 30,
            // 60 and 90 days after the base.
            anterior = anterior + Dias;
            out.push_back(anterior);
            break;
        }
    }
    return out;
}

// Rounding comes before the comparison, so a leftover of 0.004 from adding doubles counts as
// nothing open. An empty answer makes the generation keep the title's own value.
std::optional<double> SaldoNotaParcela(double TotalNota, double SomaTitulos) {
    const double saldo = centavosParcela(TotalNota - SomaTitulos);
    if (saldo > 0) return saldo;
    return std::nullopt;
}

std::string TextoValorRateio(double Valor) {
    return report::formatFloat(Valor, QStringLiteral("##,###,###,##0.00")).toStdString();
}

// Comparing the printed texts ignores binary noise: 0.1 + 0.2 matches 0.3 because both print 0.30,
// while 99.99 does not match 100.00.
bool RateioConfere(double ValorTitulo, double SomaRateio) {
    return TextoValorRateio(ValorTitulo) == TextoValorRateio(SomaRateio);
}

// The sum is printed first and the title's value second, the reverse of the parameter order. Since
// both use the text of the comparison, a refused pair shows two different amounts.
std::string MensagemRateioNaoConfere(double ValorTitulo, double SomaRateio) {
    return "O total do rateio custo ( " + TextoValorRateio(SomaRateio) + " ) não confere com o \r\nvalor do título ( " +
           TextoValorRateio(ValorTitulo) + " ) !";
}

// ---- Generation ----

namespace {

// The columns an instalment copies from the current title unchanged.
const char* const kColunasCopiadasParcela =
    "codigo_empenho, codigo_fornecedor, multa, mora_diaria, desconto, tipo_desconto, data_desconto, "
    "sequencial_especie_titulo, abatimento, despesas, codigo_empresa, codigo_indice, numero_titulo_banco, "
    "codigo_objeto_custo, codigo_banco, desconto_diario, sequencial_nota_entrada, juros_multa, juros_mora, id_contrato, "
    "valor_juros, observacao, modalidade_pagamento, campo_livre, codigo_agencia_fornecedor, digito_agencia_fornecedor, "
    "codigo_banco_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, tipo_documento, finalidade_doc, "
    "tipo_conta, instrucao, carteira, fator_vencimento, digito_codigo_barra, nosso_numero";

db::Result execParcela(db::Database& b, const std::string& sql, const std::vector<db::Value>& v) { return b.execute(sql, v); }

// No row, a null and an unreadable number all come back as 0; a caller that must tell null apart
// has to test it itself, as the generation does for the note.
double numeroParcela(const db::Result& r, int coluna = 0) {
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, coluna)) return 0;
    return db::parseFloat(PQgetvalue(r.get(), 0, coluna)).value_or(0);
}

} // namespace

ParcelasGeradas GeraParcelasTituloPagar(const PedidoParcelas& p) {
    if (p.Quantidade <= 0) throw Refusal("Digite a quantidade de parcelas !", Refusal::Kind::Error);
    if (p.Previsao && p.EmpresaLocal.isNullOrEmpty())
        throw Refusal("É necessário informar a Empresa Local!  ", Refusal::Kind::Error);
    if (p.Previsao && p.Emissao.isNullOrEmpty())
        throw Refusal("É necessário informar data de Emissão!  ", Refusal::Kind::Error);
    db::Database& b = db::databaseByAlias(db::kDataBaseAlias);
    db::Result atual = execParcela(
        b,
        "select /*PRG #4044*/ t.numero_titulo, t.origem, t.codigo_empresa, t.sequencial_especie_titulo, t.codigo_fornecedor,"
        "       t.sequencial_nota_entrada, coalesce(n.valor_total, 0) as total_nota, t.valor"
        "  from orbek_fin.titulo_pagar t left join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = t.sequencial_nota_entrada"
        " where t.sequencial_titulo_pagar = $1",
        {db::Value(p.TituloAtual)});
    if (PQntuples(atual.get()) == 0) throw Refusal("O título a pagar não foi gravado.", Refusal::Kind::Error);
    const std::string numero = PQgetvalue(atual.get(), 0, 0);
    // A title that already has origin 'P' passes it on even when the request is no forecast, so
    // later steps test origem and not the request's flag.
    const std::string origem = p.Previsao ? "P" : PQgetvalue(atual.get(), 0, 1);
    const bool temNota = !PQgetisnull(atual.get(), 0, 5);
    const double totalNota = numeroParcela(atual, 6);
    const double valorTitulo = numeroParcela(atual, 7);
    // A null value was read as 0 and is refused here as well.
    if (!(valorTitulo > 0))
        throw Refusal("O valor do título deve ser maior que zero para gerar parcelas !", Refusal::Kind::Error);

    const std::vector<std::string> numeros = NumerosParcelas(numero, p.Quantidade);
    const std::vector<db::DateTime> vencimentos = VencimentosParcelas(p.Regra, p.Base, p.Quantidade, p.Dia, p.Dias);
    ParcelasGeradas g;
    // The unit opens after the checks of the request and the title. An exception from here on
    // leaves before Confirma, so the titles inserted so far are undone.
    db::UnidadeTransacao unidade(b, "parcelas_titulo_pagar");
    {
        for (int i = 0; i < p.Quantidade; ++i) {
            const std::string& n = numeros[static_cast<std::size_t>(i)];
            // Company, species and supplier are taken from the stored title, since the new one
            // copies them. The query runs on the same connection as the inserts and so also sees
            // the instalments already written in this run.
            db::Result dup = execParcela(b,
                                         "select 1 from orbek_fin.titulo_pagar d, orbek_fin.titulo_pagar t"
                                         " where t.sequencial_titulo_pagar = $1 and d.numero_titulo = $2"
                                         "   and d.codigo_empresa = t.codigo_empresa"
                                         "   and d.sequencial_especie_titulo = t.sequencial_especie_titulo"
                                         "   and d.codigo_fornecedor = t.codigo_fornecedor limit 1",
                                         {db::Value(p.TituloAtual), db::Value(n)});
            if (PQntuples(dup.get()) > 0)
                throw Refusal("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!",
                              Refusal::Kind::Warning);
            double valor = valorTitulo;
            // The last instalment absorbs the cents. For a note of 1000.00 and a stored title of
            // 333.33 with two new instalments, the first takes 333.33, the titles then sum to
            // 666.66 and the last takes 333.34. The sum has to be read after the earlier inserts,
            // or their values would be left out.
            if (i == p.Quantidade - 1 && origem != "P" && temNota) {
                db::Result soma = execParcela(b,
                                              "select coalesce(sum(x.valor), 0) from orbek_fin.titulo_pagar x, orbek_fin.titulo_pagar t"
                                              " where t.sequencial_titulo_pagar = $1"
                                              "   and x.sequencial_nota_entrada = t.sequencial_nota_entrada",
                                              {db::Value(p.TituloAtual)});
                // The note's titles so far (the new ones included) leave what this one takes.
                if (const auto saldo = SaldoNotaParcela(totalNota, numeroParcela(soma))) valor = *saldo;
            }
            // A sequence does not roll back with the transaction, so an undone run leaves a gap in
            // the keys.
            const double chave = numeroParcela(execParcela(b, "select nextval('orbek_fin.sq_titulo_pagar')", {}));
            const bool previsao = p.Previsao;
            // The same column text is used in the insert list and in the select, which keeps the
            // copied columns in step. The fixed columns before it must match the order of $2 to
            // $11; $5 appears twice because the due date also becomes the original due date.
            std::string insere = "insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, valor,"
                                 " data_vencimento, data_vencimento_original, origem, codigo_usuario, usuario_criacao,"
                                 " data_emissao, codigo_empresa_local, ";
            insere.append(kColunasCopiadasParcela);
            insere.append(") select $2, $3, $4, $5, $5, $6, $7, $8,"
                          " case when $9 then $10::timestamp else t.data_emissao end,"
                          " case when $9 then $11::double precision else t.codigo_empresa_local end, ");
            insere.append(kColunasCopiadasParcela);
            insere.append(" from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = $1");
            execParcela(b, insere,
                        {db::Value(p.TituloAtual), db::Value(chave), db::Value(n), db::Value(valor),
                         db::Value(vencimentos[static_cast<std::size_t>(i)]), db::Value(origem),
                         db::Value(CodigoUsuarioBanco()), db::Value(UsuarioBanco()), db::Value(previsao),
                         previsao ? p.Emissao : db::Value(), previsao ? p.EmpresaLocal : db::Value()});
            // The split is copied after the insert, when the new title exists under its key, and
            // is given the instalment's own value, which may differ from the source title's.
            execParcela(b, "call pkg_custo_titulo_pagar.copia_rateio_custo($1, $2, $3)",
                        {db::Value(p.TituloAtual), db::Value(chave), db::Value(valor)});
            g.Chaves.push_back(chave);
            g.Numeros.push_back(n);
            g.ValorUltima = valor;
        }
    }
    unidade.Confirma();
    return g;
}

} // namespace orbek
