/*
 * Turns a database column name into the caption shown for it. A name that looks written by hand
 * goes back trimmed but otherwise as it is, while a database name is cut at its underscores and
 * spelt word by word. Words found in a fixed table take their accented or capital form from it;
 * the others get a capital first letter and small letters after it. The table is filled on first
 * use and shared by later calls.
 */
#include "frame/titulo_coluna.h"

#include <QHash>
#include <QStringList>

namespace orbek {

namespace {

// Words of the plant's column names as they are written with their accents, and the acronyms
// kept in capitals.
const QHash<QString, QString>& grafias() {
    // The lambda fills the map so that it can stay const afterwards; as a local static it is
    // initialised once, even when threads arrive together.
    static const QHash<QString, QString> g = [] {
        QHash<QString, QString> h;
        const char* const pares[][2] = {
            {"NUMERO", "Número"},        {"CODIGO", "Código"},         {"DESCRICAO", "Descrição"},
            {"SITUACAO", "Situação"},    {"EMISSAO", "Emissão"},       {"RAZAO", "Razão"},
            {"OBSERVACAO", "Observação"}, {"OBSERVACOES", "Observações"}, {"APROVACAO", "Aprovação"},
            {"LIQUIDACAO", "Liquidação"}, {"INSTRUCAO", "Instrução"},   {"ESPECIE", "Espécie"},
            {"PROCEDENCIA", "Procedência"}, {"VENCIMENTO", "Vencimento"}, {"CABECAS", "Cabeças"},
            {"MEDIO", "Médio"},          {"MEDIA", "Média"},           {"PRECO", "Preço"},
            {"CONDICAO", "Condição"},    {"CATEGORIA", "Categoria"},   {"INDICE", "Índice"},
            {"AGENCIA", "Agência"},      {"DIGITO", "Dígito"},         {"ORGAO", "Órgão"},
            {"HISTORICO", "Histórico"},  {"ENDERECO", "Endereço"},     {"MUNICIPIO", "Município"},
            {"PECUARISTA", "Pecuarista"}, {"PROPRIETARIO", "Proprietário"}, {"USUARIO", "Usuário"},
            {"OPERACAO", "Operação"},    {"TRANSACAO", "Transação"},   {"CONFIRMACAO", "Confirmação"},
            {"RETENCAO", "Retenção"},    {"MOVIMENTACAO", "Movimentação"}, {"EMPRESA", "Empresa"},
            {"JURIDICA", "Jurídica"},    {"FISICA", "Física"},         {"ABERTURA", "Abertura"},
            {"CREDITO", "Crédito"},      {"DEBITO", "Débito"},         {"ACRESCIMO", "Acréscimo"},
            {"ULTIMO", "Último"},        {"ULTIMA", "Última"},         {"PAIS", "País"},
            {"TITULO", "Título"},        {"PERIODO", "Período"},       {"REFERENCIA", "Referência"},
            {"CONTABIL", "Contábil"},    {"SERIE", "Série"},           {"BANCARIO", "Bancário"},
            {"DE", "de"},                {"DA", "da"},                 {"DO", "do"},
            {"DOS", "dos"},              {"DAS", "das"},               {"E", "e"},
            {"CGC", "CNPJ"},             {"CNPJ", "CNPJ"},             {"CPF", "CPF"},
            {"UF", "UF"},                {"OC", "OC"},                 {"NF", "NF"},
            {"NFE", "NF-e"},             {"ICMS", "ICMS"},             {"IPI", "IPI"},
            {"CEP", "CEP"},              {"IE", "IE"},                 {"CFOP", "CFOP"},
        };
        // Keys must be unaccented capitals, since words are put in upper case before the look-up.
        // The spellings hold accents, so they are read as UTF-8.
        for (const auto& [nome, grafia] : pares) h.insert(QString::fromLatin1(nome), QString::fromUtf8(grafia));
        return h;
    }();
    return g;
}

} // namespace

QString TituloColuna(const QString& Nome) {
    const QString nome = Nome.trimmed();
    if (nome.isEmpty() || nome.contains(QLatin1Char(' '))) return nome;
    // Small letters without an underscore mark a hand-written name: "Total" comes back unchanged,
    // while "TOTAL" and "total_geral" go on to be spelt.
    if (nome != nome.toUpper() && !nome.contains(QLatin1Char('_'))) return nome;
    QStringList palavras;
    for (const QString& p : nome.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        const QString parte = p.toUpper();
        const auto g = grafias().constFind(parte);
        // With NUMERO_DO_LOTE, the first two words come from the table and LOTE does not, giving
        // "Número do Lote".
        if (g != grafias().constEnd()) palavras << *g;
        else palavras << parte.left(1) + parte.mid(1).toLower();
    }
    // A name made of underscores alone leaves no words, and front() must not be called on an empty
    // list.
    if (palavras.isEmpty()) return nome;
    // A connector is never the first word.
    palavras.front()[0] = palavras.front()[0].toUpper();
    return palavras.join(QLatin1Char(' '));
}

} // namespace orbek
