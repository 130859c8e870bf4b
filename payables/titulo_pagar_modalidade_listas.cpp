/*
 * Supplies fixed reference data for payment instructions: payment-type groups per bank, the GPS
 * payment codes, two SQL texts built from constant tables, and the name of the barcode entry field
 * for a given bank. The tables live in function-local statics, built on first use and never
 * changed, so the functions share no mutable state and can be called in any order.
 * GruposDoBancoLista hands out a row of groups, and EmGrupoListaBanco tests a code against one of
 * that row's texts. CodigosGps feeds SqlTipoDocUnb, which turns each entry into one SELECT row;
 * SqlFilialCitiBank does the same with its own table of branches.
 */
#include "payables/titulo_pagar_modalidade_listas.h"

#include <QString>

#include <algorithm>

namespace orbek {

// Looks the bank up by exact value and returns a pointer into the static table, so the caller must
// not free it. A bank outside the table gives null, which has to be checked before a group is
// read.
const GruposListaBanco* GruposDoBancoLista(double Banco) {
    // Each group is one comma-separated text rather than a list, ready for the substring test in
    // EmGrupoListaBanco. An empty text means the bank has no codes in that group, as with the
    // third group of 422.
    static const GruposListaBanco t[] = {
        {41, "01, 03, 05, 10, 41, 43, 45", "20, 30, 31", "11", "16, 17, 18", ""},
        {422, "CC, DOC, TED, CHQ", "CAB, COB", "", "", ""},
        {637, "01, 03, 04, 05, 41, 43, 44, 50, 70", "30, 31", "11", "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", "45, 47"},
        {756, "01, 03, 05, 41, 43", "30, 31", "11", "16, 17, 18", ""},
    };
    // The integer key is widened to double instead of narrowing the argument, so a fractional
    // value such as 41.5 matches no row and is not cut down to 41.
    for (const GruposListaBanco& g : t)
        if (static_cast<double>(g.Banco) == Banco) return &g;
    return nullptr;
}

// Tells whether a payment-type code occurs in a group text by plain substring search, e.g. "30" is
// found at position 4 of "20, 30, 31". Pass the code whole and spelt as in the table, leading zero
// included, because the text is not split at the commas.
bool EmGrupoListaBanco(const char* Grupo, const std::string& Codigo) {
    // The null test must come first, since building a std::string from a null pointer is
    // undefined. The empty-code test is needed too: find("") succeeds at position 0, so a blank
    // code would otherwise belong to every group.
    return Grupo && !Codigo.empty() && std::string(Grupo).find(Codigo) != std::string::npos;
}

// Returns the GPS code table by reference; it lasts for the whole program, so callers may keep
// pointers to its entries. The character closing each entry is the document type, which
// SqlTipoDocUnb emits as a column and sorts by, so a new entry needs the right one to land in its
// group.
const std::vector<CodigoGps>& CodigosGps() {
    static const std::vector<CodigoGps> t = {
        // DEBCAD
        {1201, "GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)", '1'},
        {3204, "GRC Segurado Especial - DEBCAD (Preenchimento exclusivo pelo INSS)", '1'},
        {4006, "Pagamento de Parcelamento - DEBCAD (Preenchimento exclusivo pelo INSS)", '1'},
        {6440, "Pagamento de Dívida Ativa Depósito Judicial - DEBCAD (Preenchimento exclusivo pelo INSS)", '1'},
        // Reference
        {6009, "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {6106, "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {6203, "Pagamento de Dívida Ativa Acordo Judicial - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {6300, "Pagamento de Dívida Ativa Execução Judicial - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {8001, "Pagamento de Débito Reclamatória Trabalhista - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {8109, "Pagamento de Parcelamento Lei 9.639/98 - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {8133, "Pagamento de Parcelamento Órgão Público - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {8141, "Pagamento de Parcelamento Lei 10.684/03 (PAES) - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {8150, "Pagamento de Parcelamento Clube de Futebol - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {8168, "Pagamento de Parcelamento Município - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {8176, "Pagamento de Parcelamento Estado e Distrito Federal - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {8206, "Pagamento de Parcelamento Medida Provisória 303/06 - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        {8257, "Pagamento de Parcelamento Lei 11.941/09 - Referência (Preenchimento exclusivo pelo INSS)", '2'},
        // CNPJ
        {2003, "Simples CNPJ", '3'},
        {2011, "Simples - Reclamatória Trabalhista CNPJ", '3'},
        {2100, "Empresas em Geral CNPJ", '3'},
        {2119, "Empresas em Geral - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc) CNPJ", '3'},
        {2305, "Entidades Filantrópicas com Isenção Total ou Parcial CNPJ", '3'},
        {2402, "Órgãos do Poder Público CNPJ", '3'},
        {2437, "Órgãos do Poder Público - Recolhimento sobre aquisição de produto rural do Produtor Rural Pessoa Física CNPJ", '3'},
        {2445, "Órgãos do Poder Público - Recolhimento sobre contratação de transportador rodoviário autônomo CNPJ", '3'},
        {2500, "Recolhimento sobre Receita Bruta de Espetáculos Desportivos e Contratos de Patrocínio CNPJ", '3'},
        {2607, "Recolhimento sobre Comercialização de Produto Rural CNPJ", '3'},
        {2615, "Recolhimento sobre Comercialização de Produto Rural - Recolhimento exclusivo para o SENAR CNPJ", '3'},
        {2631, "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ", '3'},
        {2640, "Contribuição retida sobre NF/Fatura da Prestadora de Serviço - Uso exclusivo do Órgão do Poder Público CNPJ", '3'},
        {2909, "Reclamatória Trabalhista CNPJ", '3'},
        {2917, "Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades CNPJ", '3'},
        {3000, "Recolhimento sobre Receita Bruta da Agroindústria CNPJ", '3'},
        {4103, "Pagamento de Parcelamento Administrativo CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {4316, "Pagamento de Parcelamento Administrativo - Órgão Público CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {5037, "Pagamento de Débito Administrativo - Simples CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {5045, "Pagamento de Débito Administrativo - Empresas em Geral CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {5053, "Pagamento de Débito Administrativo - Entidades Filantrópicas CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {5061, "Pagamento de Débito Administrativo - Órgãos do Poder Público CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {5088, "Pagamento de Débito Administrativo - Produto Rural CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {5096, "Pagamento de Débito Administrativo - Espetáculos Desportivos CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {5100, "Pagamento de Débito Administrativo - Contribuição Retida CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {5118, "Pagamento de Débito Administrativo - Reclamatória Trabalhista CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {5126, "Pagamento de Débito Administrativo - Agroindústria CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {5134, "Pagamento de Débito Administrativo - Outras Entidades CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        {6408, "Pagamento de Dívida Ativa Depósito Judicial CNPJ (Preenchimento exclusivo pelo INSS)", '3'},
        // CEI
        {2208, "Empresas em Geral CEI", '6'},
        {2216, "Empresas em Geral - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc) CEI", '6'},
        {2321, "Entidades Filantrópicas com Isenção Total ou Parcial CEI", '6'},
        {2429, "Órgãos do Poder Público CEI", '6'},
        {2682, "Contribuição retida sobre NF/Fatura da Prestadora de Serviço - Uso exclusivo do Órgão do Poder Público CEI", '6'},
        {2704, "Recolhimento sobre Comercialização de Produto Rural CEI", '6'},
        {2712, "Recolhimento sobre Comercialização de Produto Rural - Recolhimento exclusivo para o SENAR CEI", '6'},
        {2801, "Reclamatória Trabalhista CEI", '6'},
        {2810, "Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades CEI", '6'},
        {3107, "ARO - Aviso de Regularização de Obra CEI", '6'},
        {6432, "Pagamento de Dívida Ativa Depósito Judicial CEI (Preenchimento exclusivo pelo INSS)", '6'},
        // NIT/PIS/PASEP
        {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
        {1104, "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
        {1120, "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP", '7'},
        {1147, "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP", '7'},
        {1406, "Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
        {1457, "Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
        {1503, "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
        {1554, "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
        {1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
        {1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
        {1708, "Reclamatória Trabalhista - NIT/PIS/PASEP", '7'},
        {6467, "Pagamento de Dívida Ativa Depósito Judicial - NIT/PIS/PASEP (Preenchimento exclusivo pelo INSS)", '7'},
        // Benefit number
        {6459, "Pagamento de Dívida Ativa Depósito Judicial NB (Preenchimento exclusivo pelo INSS)", '8'},
        {9008, "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)", '8'},
        {9016, "Devolução de Benefício Acidentário NB (Preenchimento exclusivo pelo INSS)", '8'},
        // Collection-title number
        {4200, "Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)", '9'},
        {4308, "Pagamento de Parcelamento Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)", '9'},
    };
    return t;
}

namespace {

// A text literal of fixed data (no quote inside the tables; doubled all the same).
std::string literalListas(const std::string& t) {
    // Working byte by byte is fine for UTF-8 text, because the quote's byte value never occurs
    // inside a multi-byte character. For example, D'Oeste becomes 'D''Oeste'.
    std::string r = "'";
    for (char c : t) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

} // namespace

// Builds a query that needs no table, one SELECT from dual per GPS code joined with UNION ALL,
// with the descriptions padded to a common width.
std::string SqlTipoDocUnb() {
    qsizetype largura = 0;
    // The width is measured on the QString, not on the UTF-8 bytes, so an accented letter such as
    // the Ó of "Órgãos" counts once and not twice.
    for (const CodigoGps& c : CodigosGps()) largura = std::max(largura, QString::fromUtf8(c.Descricao).size());
    std::string sql;
    bool primeiro = true;
    for (const CodigoGps& c : CodigosGps()) {
        // Padding happens before quoting, so the added blanks end up inside the literal and become
        // part of the value. Nothing is cut off, as the width is that of the longest description.
        const std::string descricao = QString::fromUtf8(c.Descricao).leftJustified(largura, QLatin1Char(' ')).toStdString();
        if (!primeiro) sql += " UNION ALL\n";
        // The code goes out unquoted and is therefore a numeric column, while the document type is
        // a quoted one-character text. The leading tag comment appears only in the first SELECT.
        sql += std::string("SELECT ") + (primeiro ? "/*PRG #6018 */ " : "") + std::to_string(c.Codigo) + " \"Código\", " +
               literalListas(descricao) + " \"Descrição\", " + literalListas(std::string(1, c.TipoDocumento)) +
               " \"Tipo documento\" FROM dual";
        primeiro = false;
    }
    // The sort uses the column alias and covers the document type alone; the order of codes within
    // one type is left to the database.
    return sql + "\nORDER BY \"Tipo documento\"";
}

// Builds the branch list in the same UNION ALL form, but without padding or ORDER BY, so the query
// itself promises no row order.
std::string SqlFilialCitiBank() {
    static const std::pair<const char*, const char*> t[] = {
        {"001", "SÃO PAULO"},  {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},     {"006", "RECIFE"},
        {"007", "SALVADOR"},   {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
        {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"}};
    std::string sql;
    bool primeiro = true;
    for (const auto& [codigo, filial] : t) {
        if (!primeiro) sql += " UNION ALL\n";
        // The branch code is quoted, unlike the GPS code, because it is text with leading zeros:
        // 001 as a number would come back as 1.
        sql += std::string("SELECT ") + (primeiro ? "/*PRG #6018 */ " : "") + literalListas(codigo) + " \"Código\", " +
               literalListas(filial) + " \"Filial\" FROM dual";
        primeiro = false;
    }
    return sql;
}

// Picks the barcode entry field from the bank, then for some banks from the payment type, and for
// 237 from the layout as well. The result is empty for a bank without an entry, so callers must
// handle an empty name.
std::string CampoLeitorCodBar(double Banco, const std::string& Modalidade, const std::string& Leiaute) {
    const int b = static_cast<int>(Banco);
    // Converting back and comparing rejects fractional values: 237.5 becomes 237, differs from the
    // argument and yields an empty name. The argument is expected to lie within the range of int.
    if (static_cast<double>(b) != Banco) return {};
    // Payment type "11" selects a separate field for 33, 41, 637, 756 and for 237 under CNAB 240;
    // the other banks use one field whatever the type.
    const bool barra = Modalidade == "11";
    switch (b) {
    case 1: return "edtCodBarBB";
    case 33: return barra ? "edtCodBarraSantanderCtaTriComCodigoBarra" : "edtCodBarSantander";
    case 41: return barra ? "EdtCodBarraBanrisulCtaTriComCodigoBarra" : "edtBanrisulCodBarraTT";
    case 237:
        // The layout is tested before the payment type, so outside "CNAB 240" even type "11" gives
        // ed_Codigo_Barra. The comparison is exact, and the text must stay equal to
        // kLeiauteCnab240Modalidade, which separates the two pages of this bank.
        if (Leiaute != "CNAB 240") return "ed_Codigo_Barra";
        return barra ? "edtCodBarraBradescoCtaTriComCodigoBarra" : "edtCodBarBradesco";
    case 341: return "edtCodBarItau";
    case 356: return "edtCodBarReal";
    case 399: return "edtCodBarHSBC";
    case 409: return "edtCodBarUnb";
    case 422: return "edtSafraCodBarraTT";
    case 637: return barra ? "EdtCodBarraSofisaCtaTriComCodigoBarra" : "edtSofisaCodBarraTT";
    case 745: return "edtCodBarCtb";
    case 756: return barra ? "EdtCodBarraSicoobCtaTriComCodigoBarra" : "EdtCodBarraSicoob";
    default: return {};
    }
}

} // namespace orbek
