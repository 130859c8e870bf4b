/*
 * Builds the instruction texts of a boleto in stages that the caller runs in order. The
 * observation template is filled first, then InstrucoesObservacao resets the boleto's list and
 * places the text, and InstrucoesMetodo appends the fixed lines after it. LinhasHistorico finally
 * reduces either the observation or the finished list to short history lines. The flags gathered
 * during substitution travel with the text, because later stages can no longer see which
 * placeholders the template had. Substitution works on a copy and swallows failures step by step,
 * so a bad value costs one step and not the whole text.
 */
#include "boleto/bo_instrucoes.h"

#include "boleto/bo_modelo.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/query.h"
#include "platform/db/database.h"
#include "platform/report/display_format.h"

#include <optional>

namespace orbek {

namespace {

// Blanks and control characters off both ends (a history line keeps no tab or line break).
std::string aparaControles(std::string_view t)
{
    // The cast to unsigned char matters: UTF-8 bytes from 0x80 up would be negative in a signed
    // char and would be cut off as if they were control characters.
    std::size_t i = 0, f = t.size();
    while (i < f && static_cast<unsigned char>(t[i]) <= ' ')
        ++i;
    while (f > i && static_cast<unsigned char>(t[f - 1]) <= ' ')
        --f;
    return std::string(t.substr(i, f - i));
}

// The given connection, else the shared one.
db::Database& conexaoInstrucoes(db::Database* Conexao)
{
    // A null pointer selects the shared connection, which is why the public functions can default
    // the argument to nullptr.
    return Conexao ? *Conexao : db::databaseByAlias(db::kDataBaseAlias);
}

// The first column of the first row of a statement on the title; empty when there is none.
std::string primeiroDoTitulo(const char* sql, double titulo, const char* coluna, db::Database* Conexao)
{
    db::Query q(conexaoInstrucoes(Conexao));
    q.SQL().setText(sql);
    q.ParamByName("titulo").setAsFloat(titulo);
    q.Open();
    // A title without a linked row gives an empty text, so its placeholder disappears from the
    // observation instead of staying visible.
    return q.Eof() ? std::string() : q.FieldByName(coluna).asString();
}

// Replaces Marca by the value that Valor gives; when Valor raises, the text stays as it was.
template <class F>
void passoObservacao(std::string& texto, std::string_view marca, F&& valor)
{
    // Without the placeholder the value is never asked for, which spares a query for templates
    // that do not use it.
    if (texto.find(marca) == std::string::npos)
        return;
    // The value is computed before the assignment, so an exception leaves both the text and the
    // placeholder as they were.
    try {
        texto = SubstituiTexto(texto, marca, valor());
    } catch (const std::exception&) {
    }
}

std::string dataObservacao(const db::Value& v)
{
    // A null date must be caught before the conversion; it yields an empty text and the
    // placeholder is removed.
    if (v.isNullOrEmpty())
        return {};
    return v.toDateTime().date().toString();
}

} // namespace

// The masks differ in the thousands separator: 1234.5 becomes "1234,50" here and "1.234,50" in
// NumeroComMilhar.
std::string NumeroSemMilhar(double Valor) { return report::formatFloat(Valor, QStringLiteral("####0.00")).toStdString(); }
std::string NumeroComMilhar(double Valor) { return report::formatFloat(Valor, QStringLiteral(",0.00")).toStdString(); }
std::string NumeroGeral(double Valor) { return report::floatToText(Valor).toStdString(); }

ObservacaoBoleto SubstituiMarcasTitulo(const std::string& Modelo, const LinhaBoleto& Titulo, int GerarObsPadraoVariaveis,
                                       int OpcaoValor, db::Database* Conexao)
{
    ObservacaoBoleto o;
    std::string t = Modelo;
    const double titulo = NumeroColuna(Titulo, "SEQUENCIAL_TITULO_RECEBER");
    // The conversion runs inside the guarded steps below, so one that raises is absorbed by that
    // step alone.
    const auto numero = [&](const char* coluna) { return ValorColuna(Titulo, coluna).toDouble(); };

    passoObservacao(t, "<numero nota>", [&] {
        return primeiroDoTitulo("select n.nota_saida from orbek_fin.relacionamento_titulo_receber r"
                                "  join orbek_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida"
                                " where r.sequencial_titulo_receber = :titulo",
                                titulo, "nota_saida", Conexao);
    });
    passoObservacao(t, "<numero pedido>", [&] {
        return primeiroDoTitulo("select /*PRG# 9070*/ p.numero_pedido from orbek_fin.relacionamento_titulo_receber r"
                                "  join orbek_ven.pedido p on p.sequencial_pedido = r.sequencial_pedido"
                                " where r.sequencial_titulo_receber = :titulo",
                                titulo, "numero_pedido", Conexao);
    });
    // Both codes come from one query and are replaced in one assignment, so a failed read leaves
    // both placeholders in the text.
    if (t.find("<codigo cliente>") != std::string::npos || t.find("<codigo agente>") != std::string::npos) {
        try {
            db::Query q(conexaoInstrucoes(Conexao));
            q.SQL().setText("select codigo_cliente, codigo_representante from orbek_fin.titulo_receber"
                            " where sequencial_titulo_receber = :titulo");
            q.ParamByName("titulo").setAsFloat(titulo);
            q.Open();
            const std::string cliente = q.Eof() ? std::string() : q.FieldByName("codigo_cliente").asString();
            const std::string agente = q.Eof() ? std::string() : q.FieldByName("codigo_representante").asString();
            t = SubstituiTexto(SubstituiTexto(t, "<codigo cliente>", cliente), "<codigo agente>", agente);
        } catch (const std::exception&) {
        }
    }
    // The flag has to be taken before the step, since the placeholder is gone afterwards. It
    // records that the template had the placeholder, even when the text put in its place is empty.
    o.ObservacaoValorAbatimento = t.find("<valor abatimento>") != std::string::npos;
    passoObservacao(t, "<valor abatimento>", [&] {
        // With GerarObsPadraoVariaveis 1, OpcaoValor 0 and an abatement of 1234.5 the result is "
        // Conceder Abatimento de R$1.234,50 sobre o Valor do Título". Zero, a negative value or
        // another OpcaoValor removes the placeholder; in the plain mode the number is written
        // whatever its value.
        const double v = numero("DESCONTO_ABATIMENTO");
        if (GerarObsPadraoVariaveis != 1)
            return NumeroComMilhar(v);
        if (v <= 0 || OpcaoValor != 0)
            return std::string();
        return " Conceder Abatimento de R$" + NumeroComMilhar(v) + " sobre o Valor do Título";
    });
    // This spelling with an underscore is a separate placeholder from "<valor multa>", which
    // SubstituiObservacao handles.
    passoObservacao(t, "<valor_multa>", [&] { return NumeroSemMilhar(numero("VALOR_MULTA")); });
    // InstrucoesMetodo reads this flag to leave out its own fixed protest sentence, so it too is
    // taken before the replacement.
    o.ObservacaoDiasProtesto = t.find("<dias protesto>") != std::string::npos;
    passoObservacao(t, "<dias protesto>", [&] {
        // In phrase mode 5 days gives "Sujeito a Protesto após 5 dias do Vencimento", and 0 gives
        // nothing; in plain mode the same values give "5" and "0".
        const double dias = numero("DIAS_PROTESTO");
        if (GerarObsPadraoVariaveis != 1)
            return NumeroGeral(dias);
        if (dias <= 0)
            return std::string();
        return "Sujeito a Protesto após " + NumeroGeral(dias) + " dias do Vencimento";
    });
    o.Texto = std::move(t);
    return o;
}

ObservacaoBoleto SubstituiObservacao(const std::string& Modelo, const LinhaBoleto& Titulo, int GerarObsPadraoVariaveis,
                                     int OpcaoValor, db::Database* Conexao)
{
    // The title's placeholders go first; the flags set there stay in the result while the text is
    // moved out, worked on and put back.
    ObservacaoBoleto o = SubstituiMarcasTitulo(Modelo, Titulo, GerarObsPadraoVariaveis, OpcaoValor, Conexao);
    std::string t = std::move(o.Texto);
    const auto numero = [&](const char* coluna) { return ValorColuna(Titulo, coluna).toDouble(); };
    // One step for the fine's value and percentage: a failure keeps all three.
    const std::string antesMulta = t;
    try {
        if (t.find("<valor multa>") != std::string::npos)
            t = SubstituiTexto(t, "<valor multa>", NumeroSemMilhar(numero("VALOR_MULTA")));
        // Both spellings stand for the same MULTA column, so the number is formatted once.
        if (t.find("<multa>") != std::string::npos || t.find("<percentual multa>") != std::string::npos) {
            const std::string multa = NumeroSemMilhar(numero("MULTA"));
            t = SubstituiTexto(SubstituiTexto(t, "<multa>", multa), "<percentual multa>", multa);
        }
    } catch (const std::exception&) {
        t = antesMulta;
    }
    // The daily interest has its own restore point: a failure here undoes these two placeholders
    // and keeps the fine already filled in.
    const std::string antesMora = t;
    try {
        if (t.find("<valor mora diaria>") != std::string::npos)
            t = SubstituiTexto(t, "<valor mora diaria>", NumeroSemMilhar(numero("MORA_DIARIA")));
        if (t.find("<percentual mora diaria>") != std::string::npos)
            t = SubstituiTexto(t, "<percentual mora diaria>", NumeroSemMilhar(numero("PERCENTUAL_MORA_DIARIA")));
    } catch (const std::exception&) {
        t = antesMora;
    }
    // The discount follows the same pattern, so value and percentage are either both filled or
    // both left.
    const std::string antesDesconto = t;
    try {
        if (t.find("<valor desconto>") != std::string::npos)
            t = SubstituiTexto(t, "<valor desconto>", NumeroSemMilhar(numero("VALOR_DESCONTO")));
        if (t.find("<percentual desconto>") != std::string::npos)
            t = SubstituiTexto(t, "<percentual desconto>", NumeroSemMilhar(numero("DESCONTO")));
    } catch (const std::exception&) {
        t = antesDesconto;
    }
    passoObservacao(t, "<data desconto>", [&] { return dataObservacao(ValorColuna(Titulo, "DATA_DESCONTO")); });
    passoObservacao(t, "<data protesto>", [&] { return dataObservacao(ValorColuna(Titulo, "DATA_PROTESTO")); });
    o.Texto = std::move(t);
    return o;
}

void InstrucoesObservacao(TboTitulo& Boleto, const LinhaBoleto& Titulo, const ObservacaoBoleto& Observacao,
                          int GerarObsPadraoVariaveis, bool TemModelo)
{
    // The reset comes before the early return, so a title without a template leaves no lines or
    // mode from earlier use of the boleto.
    Boleto.Instrucoes.clear();
    Boleto.GeraObsevacaoPadraoVariaveis = 0;
    if (!TemModelo)
        return;
    if (TextoColuna(Titulo, "BANCO_CORRESPONDENTE") != "320")
        Boleto.Instrucoes.emplace_back("  ");
    Boleto.GeraObsevacaoPadraoVariaveis = GerarObsPadraoVariaveis;
    // The text is added even when substitution left it empty; having a template is what counts,
    // not its content.
    Boleto.Instrucoes.push_back(Observacao.Texto);
}

// Appends to the list, so it must run after InstrucoesObservacao, which clears it. The branches
// exclude one another by billing method, and a method that matches none adds no lines of its own.
void InstrucoesMetodo(TboTitulo& Boleto, const LinhaBoleto& Titulo, const RegraInstrucoes& Regra,
                      const ObservacaoBoleto& Observacao, bool ObservacaoAdicionada)
{
    auto& l = Boleto.Instrucoes;
    const int banco = static_cast<int>(NumeroColuna(Titulo, "CODIGO_BANCO"));
    const bool correspondente320 = TextoColuna(Titulo, "BANCO_CORRESPONDENTE") == "320";
    const double valor = NumeroColuna(Titulo, "VALOR");
    const double multa = NumeroColuna(Titulo, "MULTA");
    const bool opcao2 = Regra.OpcaoValor == 2;

    if (Regra.MetodoFaturamento == "METODO_B" && NumeroColuna(Titulo, "EMPRESA_LOCAL") == 1) {
        l.emplace_back("  ");
        // A value of exactly 300 gets the 20-day line; 300.01 gets the 05-day line.
        if (!Regra.ImpressaoDireta)
            l.emplace_back(valor > 300 ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"
                                       : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO");
        l.emplace_back("  ");
        l.push_back("C.N.P.J./CEDENTE - " + Regra.CgcCedente);
        l.emplace_back("  ");
        // Two extra blank lines take up room when no observation was placed above.
        if (!ObservacaoAdicionada) {
            l.emplace_back("  ");
            l.emplace_back("  ");
        }
        l.push_back("(" + TextoColuna(Titulo, "CODIGO_CLIENTE_REPRESENTANTE") + ") (NF: " +
                    NumeroGeral(NumeroColuna(Titulo, "NOTA_SAIDA")) + ")");
    } else if (Regra.MetodoFaturamento != "METODO_E" || ObservacaoAdicionada) {
        // This branch takes in the methods other than METODO_E, and METODO_E with an observation;
        // of these, METODO_H at bank 107 alone writes lines. The branches below are therefore
        // METODO_E without an observation.
        if (Regra.MetodoFaturamento == "METODO_H" && banco == 107) {
            Boleto.EspecieDocumento = TEspecieDocumento::edFatura;
            if (!opcao2)
                l.push_back("Após o vencimento cobrar R$" + NumeroComMilhar(valor * multa) +
                            " diários, referentes a mora.");
            l.emplace_back("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
        }
    } else if (banco == 453) {
        Boleto.EspecieDocumento = TEspecieDocumento::edFatura;
        if (!opcao2)
            l.push_back("Apos o vencimento cobrar " + NumeroGeral(multa) + "%");
        l.emplace_back("Sujeito a protesto apos 05 dias do vencimento");
    } else if (!correspondente320) {
        Boleto.EspecieDocumento = TEspecieDocumento::edFatura;
        // Bank 1 gets the invoice species set above but none of these lines.
        if (banco != 1) {
            if (!opcao2)
                l.push_back("Apos o vencimento cobrar " + NumeroGeral(multa) + "%");
            l.emplace_back("***Ordem de pagamento nao quita o boleto***");
            if (!Observacao.ObservacaoDiasProtesto)
                l.emplace_back("Sujeito a protesto apos 03 dias do vencimento");
        }
    }
    // These two lines close the list for whichever billing method ran, because value option 2 is
    // independent of it.
    if (opcao2 && !Regra.ImpressaoDireta) {
        l.emplace_back("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
        l.emplace_back("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }
}

LinhasHistoricoBoleto LinhasHistorico(const TboTitulo& Boleto, const std::string& Observacao)
{
    LinhasHistoricoBoleto h;
    h.LocalPagamento = CortarCaracteres(Boleto.LocalPagamento, 70);
    // A non-blank observation decides the source for good: if it holds no period the eight lines
    // stay empty, and the instruction list is not used instead.
    if (!aparaControles(Observacao).empty()) {
        std::string resto;
        for (char c : Observacao)
            if (c != '\r' && c != '\n')
                resto.push_back(c);
        // "Multa de 2%. Sem desconto. Fim" fills two lines, "Multa de 2%." and "Sem desconto.";
        // "Fim" has no period and is dropped, as is whatever follows the eighth sentence.
        for (std::string& linha : h.Linhas) {
            const std::size_t ponto = resto.find('.');
            if (ponto == std::string::npos)
                break;
            linha = CortarCaracteres(aparaControles(std::string_view(resto).substr(0, ponto + 1)), 70);
            // The sentence is removed with its period, so the next search starts at the following
            // one.
            resto.erase(0, ponto + 1);
        }
        return h;
    }
    // The double bound guards both sides: a short list leaves the remaining lines empty, and items
    // past the eighth are ignored.
    for (std::size_t i = 0; i < h.Linhas.size() && i < Boleto.Instrucoes.size(); ++i)
        h.Linhas[i] = CortarCaracteres(Boleto.Instrucoes[i], 70);
    return h;
}

} // namespace orbek
