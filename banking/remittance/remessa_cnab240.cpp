/*
 * Builds a CNAB 240 file as nested levels: file header, lots, items, segments, then the trailers
 * that count and sum them. EscreveLotesCnab240 owns the order, the numbering and the counters, and
 * asks a RegistrosCnab240 object for the text of each line, so a bank changes its records without
 * touching the walk. Control lines and detail lines are counted separately but share the file's
 * record count. The generic writer adds the item checks, which log each failure and go on.
 */
#include "banking/remittance/remessa_cnab240.h"

#include "banking/remittance/cnab240_valores.h"
#include "platform/db/query.h"
#include "platform/records/record_file.h"
#include "platform/ui/clock.h"

#include <QDateTime>

#include <cctype>

namespace orbek::cnab240 {

namespace mensagens {
// Other banks' writers use some of these texts too: HSBC the bank, agency and account ones, Itaú
// the gross revenue one. A new wording shows there as well.
const char* const BancoFornecedor = "Código banco fornecedor incorreto!";
const char* const AgenciaDigito = "Verifique a Agencia e dígito da Agência!";
const char* const AgenciaConta =
    "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
const char* const Carteira31 = "O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!";
const char* const CodigoBarras31 =
    "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!";
const char* const FatorVencimento31 =
    "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!";
const char* const NumeroTitulo01 =
    "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!";
const char* const ReceitaBruta18 =
    "O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!";
std::string LeiauteBanco(const std::string& CodigoBanco) {
    return "Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente "
           "no Cadastro do Banco " + CodigoBanco;
}
} // namespace mensagens

// Must list exactly the modalities for which RegistrosCnab240::Segmentos returns something; add a
// modality in both places.
bool ModalidadeComRegistros(const std::string& Modalidade) {
    return UmDos(Modalidade, {"01", "03", "05", "41", "43", "30", "31", "11", "16", "17", "18"});
}

// The modality comes from the lot but the FGTS mark from the item, so within one lot of "11" some
// items can give O and W and others O alone.
std::vector<FuncaoSegmento> RegistrosCnab240::Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const {
    const std::string m = ColunaAparada(Lote, "MODALIDADE_PAGAMENTO");
    if (UmDos(m, {"01", "03", "05", "41", "43"})) return {&SegmentoA, &SegmentoB};
    if (m == "30" || m == "31") return {&SegmentoJ, &SegmentoJ52};
    if (m == "11") {
        if (ColunaAparada(Arquivo, "PAGAMENTO_FGTS") == "1") return {&SegmentoO, &SegmentoW};
        return {&SegmentoO};
    }
    if (m == "16" || m == "17" || m == "18") return {&SegmentoN};
    // No line is written for such an item, yet the lot walk would still add its amount to the sum.
    // ModalidadeComRegistros is what keeps these modalities out.
    return {};
}

// Needs Q_Pagamento on the batch to be sent. It reopens Q_Lote, and Q_Arquivo once per lot, so a
// caller must not count on their earlier position.
void EscreveLotesCnab240(ExecucaoRemessa& Execucao, const RegistrosCnab240& Registros) {
    TF_Enviar_Pagamento_Banco& tela = Execucao.Tela();
    TF_Enviar_Pagamento_Banco_Senha& senha = Execucao.Senha();
    records::ArquivoRegistros& arquivo = Execucao.ArquivoRemessa();
    // Made once, so every header and trailer sees the same generation time.
    const Remessa remessa{tela.Q_Pagamento(), tela.Q_Parametro(), ExecucaoRemessa::Agora()};
    const db::DateTime dataPagamento = Execucao.DataPagamento();

    std::int64_t registrosArquivo = 0;
    // For headers and trailers only. Detail lines raise their own counters in the segment loop;
    // both raise registrosArquivo, which the file trailer reports.
    auto escreveControle = [&](const std::string& linha) {
        arquivo.escreve(linha);
        ++registrosArquivo;
        senha.RegistrosControle += 1;
        senha.RegistrosGerados += 1;
    };

    db::Query& lote = tela.Q_Lote();
    lote.Close();
    lote.ParamByName("sequencial_pagamento").setValue(tela.Q_Pagamento().FieldByName("SEQUENCIAL_PAGAMENTO").value());
    lote.Open();
    std::int64_t somaArquivo = 0;
    // Writing the header here makes registrosArquivo 1, so the test inside the loop does not write
    // a second one.
    if (Registros.ArquivoSemLotes()) escreveControle(Registros.HeaderArquivo(remessa));
    for (lote.First(); !lote.Eof(); lote.Next()) {
        if (registrosArquivo == 0) escreveControle(Registros.HeaderArquivo(remessa));
        escreveControle(Registros.HeaderLote(remessa, lote));

        const std::string modalidade = ColunaAparada(lote, "MODALIDADE_PAGAMENTO");
        const std::string finalidade = ColunaAparada(lote, "FINALIDADE_DOC");
        std::vector<std::string> condicao{"WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "};
        // In SQL a comparison with null matches no row, so an empty purpose needs "is null". The
        // parameter then does not exist in the text and is bound only in the other case.
        condicao.push_back(finalidade.empty() ? "  AND V.FINALIDADE_DOC is null "
                                              : "  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ");
        condicao.push_back(" ORDER BY V.TIPO, V.SEQUENCIAL_ITEM_PAGAMENTO ");
        db::Query& itens = Execucao.AbreArquivo(condicao, [&](db::Query& q) {
            q.ParamByName("MODALIDADE_PAGAMENTO").setAsString(modalidade);
            if (!finalidade.empty()) q.ParamByName("FINALIDADE_DOC").setAsString(finalidade);
        });

        // registrosLote starts at 1 for the lot header already written. Two items with segments A
        // and B make it 5, and the trailer adds itself and reports 6.
        std::int64_t sequencia = 0, registrosLote = 1, somaLote = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            Item item{itens, 0, Registros.Valores(itens, dataPagamento)};
            // Here both segments of an item share a number (1, 1, 2, 2); the increment in the
            // segment loop numbers each line instead (1, 2, 3, 4).
            if (Registros.SequenciaPorItem()) item.Sequencia = ++sequencia;
            for (const FuncaoSegmento& segmento : Registros.Segmentos(lote, itens)) {
                if (!Registros.SequenciaPorItem()) item.Sequencia = ++sequencia;
                arquivo.escreve(segmento(remessa, lote, item));
                ++registrosLote;
                ++registrosArquivo;
                Execucao.QtdeDetalhes += 1;
                senha.RegistrosGerados += 1;
            }
            // Outside the segment loop, so an item written as A and B is summed once.
            somaLote += item.Valores.Valor;
        }
        escreveControle(Registros.TrailerLote(remessa, lote, registrosLote + 1, somaLote));
        somaArquivo += somaLote;
    }
    // True only if a file header was written, so a batch without lots gets either both or neither.
    // The loop left Q_Lote past its end, hence the return to the first row. The count includes the
    // trailer itself: file header, a lot of 6 and this line give 8.
    if (registrosArquivo > 0) {
        lote.First();
        escreveControle(Registros.TrailerArquivo(remessa, lote, registrosArquivo + 1));
    }
    // What was written, in cents turned back into the batch's money.
    senha.TotalGerado = static_cast<double>(somaArquivo) / 100.0;
}

PosicoesValoresRemessa PosicoesValoresCnab240() {
    PosicoesValoresRemessa p;
    // The companion segments B, J-52 and W are not listed, so an item's amount is looked for in
    // its main segment only.
    for (const records::Registro* r : {&TabelaSegmentoA(), &TabelaSegmentoJ(), &TabelaSegmentoNDarf(), &TabelaSegmentoO()})
        p.Pagamentos.push_back(ValorNoRegistro::DoRegistro(*r, campo::ValorPagamento));
    p.TotaisLote.push_back(ValorNoRegistro::DoRegistro(TabelaTrailerLote(), campo::SomaValores));
    return p;
}

// The cut to 10 characters comes first, so later ones are not looked at. "12345/01-2" becomes
// "12345012" and passes; "123-45-6" keeps its second dash and fails.
bool NumeroTituloValido(const std::string& NumeroTitulo) {
    std::string t = NumeroTitulo.substr(0, 10);
    if (const auto p = t.find('-'); p != std::string::npos) t.erase(p, 1);
    if (const auto p = t.find('/'); p != std::string::npos) t.erase(p, 1);
    // A number as the workstation writes one: blanks around, a sign, digits, one decimal comma.
    const auto ini = t.find_first_not_of(' ');
    // Empty or blank text ends here, which also guarantees that t[0] exists below.
    if (ini == std::string::npos) return false;
    t = t.substr(ini, t.find_last_not_of(' ') - ini + 1);
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digito = false, virgula = false;
    for (; i < t.size(); ++i) {
        // std::isdigit is undefined for negative values, which accented letters can have as plain
        // char.
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (std::isdigit(c)) digito = true;
        else if (c == ',' && !virgula) virgula = true;
        else return false;
    }
    // A sign or comma alone is not a number: "," fails, ",5" passes.
    return digito;
}

// Checks the current row of Q_Arquivo. No check ends the method, so one item can log several
// messages.
void EscritorCnab240::ValidaItem(ExecucaoRemessa& Execucao) {
    TF_Enviar_Pagamento_Banco& tela = Execucao.Tela();
    const db::DataSet& q = tela.Q_Arquivo();
    const double fornecedor = q.FieldByName("CODIGO_FORNECEDOR").asFloat();
    const double titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    auto falha = [&](const std::string& m) { Execucao.RegistraLogRemessa(m, fornecedor, titulo); };
    const std::string modalidade = ColunaAparada(q, "MODALIDADE_PAGAMENTO");
    const std::string banco = ColunaAparada(q, "CODIGO_BANCO_FORNECEDOR");
    const auto vazio = [&](std::string_view coluna) { return ColunaAparada(q, coluna).empty(); };

    if (UmDos(modalidade, {"01", "03", "05", "41", "43", "30", "31"}) && banco.empty())
        falha(mensagens::BancoFornecedor);
    if (modalidade == "02" && (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("DIGITO_AGENCIA_FORNECEDOR")))
        falha(mensagens::AgenciaDigito);
    if (UmDos(modalidade, {"01", "03", "05", "41", "43"}) &&
        (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("DIGITO_AGENCIA_FORNECEDOR") || vazio("CONTA_CORRENTE") ||
         vazio("DIGITO_CONTA_CORRENTE")))
        falha(mensagens::AgenciaConta);
    if (modalidade == "31") {
        if (q.FieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() == 237 && vazio("CARTEIRA")) falha(mensagens::Carteira31);
        // Bank 237 is judged by NOSSO_NUMERO, other banks by CAMPO_LIVRE; either needs at least 5
        // characters after trimming.
        const std::string livre = ColunaAparada(q, banco == "237" ? "NOSSO_NUMERO" : "CAMPO_LIVRE");
        if (livre.size() <= 4 || vazio("DIGITO_CODIGO_BARRA") || vazio("CODIGO_INDICE")) falha(mensagens::CodigoBarras31);
        if (vazio("FATOR_VENCIMENTO")) falha(mensagens::FatorVencimento31);
    }
    const std::string documento = ColunaAparada(q, "TIPO_DOCUMENTO");
    if (ColunaAparada(q, "TIPO") == "D" && modalidade == "01" && (documento == "01" || documento == "03") &&
        !NumeroTituloValido(q.FieldByName("NUMERO_TITULO").asString()))
        falha(mensagens::NumeroTitulo01);
    // A DARF Simples without gross revenue has no percentage to write.
    if (modalidade == "18" && q.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").asFloat() == 0)
        falha(mensagens::ReceitaBruta18);
    // These belong to the paying account's bank, not to the item, so a gap is logged again for
    // each item validated.
    const db::DataSet& parametro = tela.Q_Parametro();
    const auto semValor = [&](std::string_view coluna) {
        const db::Field& f = parametro.FieldByName(coluna);
        return f.isNull() || f.asString().empty();
    };
    if (semValor("VERSAO_LEIAUTE_ARQUIVO_PAGFOR") || semValor("DENSIDADE_GRAVACAO_PAGFOR"))
        falha(mensagens::LeiauteBanco(TextoColuna(parametro, "CODIGO_BANCO")));
}

// Passes the unmodified record set; a temporary is enough because it lives until the call returns.
void EscritorCnab240::EscreveRegistros(ExecucaoRemessa& Execucao) {
    EscreveLotesCnab240(Execucao, RegistrosCnab240{});
}

} // namespace orbek::cnab240
