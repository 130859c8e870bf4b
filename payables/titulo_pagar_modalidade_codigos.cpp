/*
 * Holds the fixed code lists of the payment modality screens, together with the table that says
 * which screen page serves a bank. A bank number and layout lead to a page through
 * PaginaDoBancoModalidade; the page's family and bank then lead to its payment types through
 * ModalidadesPagamentoFamilia. The other lists are chosen by the name of a tab, by the bank or by
 * a flag, and TextoCodigoModalidade turns a code of a list back into its text. The tables are
 * constant and the lists are returned as copies, so a caller may change what it receives. An
 * unknown tab gives an empty list, not an error.
 */
#include "payables/titulo_pagar_modalidade_codigos.h"

#include <algorithm>
#include <map>

namespace orbek {

namespace {

using FM = FamiliaModalidade;

// A CNAB 240 payment type with the banks that offer it.
struct ModalidadeCnab240Codigos {
    // Codes are text because their leading zeros count: "01" and "1" are different codes in the
    // lists of this file.
    const char* Codigo;
    const char* Texto;
    // Banks that get this type when the list is filtered. Their order has no effect, since the
    // vector is only searched.
    std::vector<int> Bancos;
};

// The banks for which the CNAB 240 table is filtered. A bank that is not listed here receives the
// whole table, so naming a new bank in the rows below has no effect on its own list until it is
// added here as well.
constexpr int kTodosCnab240Codigos[] = {1, 33, 237, 341, 356};

// Built once, on the first call, and shared from then on. The order of the rows is the order in
// which ModalidadesPagamentoFamilia returns them. A code has one row, whose text is the same for
// all its banks.
const std::vector<ModalidadeCnab240Codigos>& modalidadesCnab240Codigos() {
    static const std::vector<ModalidadeCnab240Codigos> t = {
        {"01", "Crédito em Conta Corrente", {1, 33, 237, 341, 356}},
        {"02", "Crédito Administrativo", {1, 356, 341, 237}},
        {"03", "DOC/TED - Documento de Crédito", {1, 33, 237, 341, 356}},
        {"04", "Cartão Salário", {1, 237}},
        {"05", "Crédito em Conta Poupança", {1, 341, 33, 237}},
        {"06", "CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", {341}},
        {"07", "DOC \"D\"", {341}},
        {"10", "OP à disposição", {1, 33, 237, 341, 356}},
        {"11", "Pagamento de Contas e Tributos com Código de Barras", {1, 356, 33, 237}},
        {"13", "PAGAMENTO DE CONCESSIONÁRIAS", {341}},
        {"16", "Tributo - DARF Normal", {1, 33, 237, 341, 356}},
        {"17", "Tributo - GPS (Guia da Previdência Social)", {1, 33, 237, 341, 356}},
        {"18", "Tributo - DARF Simples", {1, 33, 237, 341, 356}},
        {"19", "IPTU", {341, 237}},
        {"20", "Pagamento com Autenticação", {356, 33, 237}},
        {"21", "Tributo - DARJ", {1, 237}},
        {"22", "Tributo - GARE-SP ICMS", {1, 33, 237, 341, 356}},
        {"23", "Tributo - GARE-SP DR", {1, 356, 33, 237}},
        {"24", "Tributo - GARE-SP ITCMD", {1, 356, 33, 237}},
        {"25", "Tributo - IPVA SP", {356, 341, 33, 237}},
        {"26", "Tributo - Licenciamento SP", {356, 33, 237}},
        {"27", "Tributo - DPVAT SP", {356, 341, 33, 237}},
        {"28", "GR-PR - COM CÓDIGO DE BARRAS", {341}},
        {"30", "Liquidação de Títulos do próprio Banco", {1, 33, 237, 341, 356}},
        {"31", "Pagamento de Títulos de outros Bancos", {1, 33, 237, 341, 356}},
        {"35", "Ordem de Crédito por Teleprocessamento - OCT", {33}},
        {"40", "Extrato de Conta Corrente", {237}},
        {"41", "TED - Outra Titularidade", {356, 341, 237}},
        {"43", "TED - Mesma Titularidade", {356, 341, 237}},
        {"44", "TED para Transferência de Conta Investimento", {237}},
        {"45", "PIX TRANSFERÊNCIA", {341, 237}},
        {"47", "PIX QR-CODE", {341, 237}},
        {"50", "Débito em Conta Corrente", {237}},
        {"60", "CARTÃO SALÁRIO", {341}},
        {"70", "Extrato para Gestão de Caixa", {237}},
        {"71", "Depósito Judicial em Conta Corrente", {237}},
        {"72", "Depósito Judicial em Poupança", {237}},
        {"73", "Extrato de Conta Investimento", {237}},
        {"99", "Cadastro de favorecidos", {237}},
    };
    return t;
}

// Codes have a meaning only within their family: "07" is TED CIP in BradescoAntigo, a salary
// cheque in Hsbc and the GPS tax in Unibanco, while Citibank uses three digits. Cnab240 and
// ListaBanco have no entry because ModalidadesPagamentoFamilia handles them before it looks here;
// another family added to the enum needs one.
const std::map<FM, ListaCodigosModalidade>& modalidadesFixasCodigos() {
    static const std::map<FM, ListaCodigosModalidade> t = {
        {FM::BradescoAntigo,
         {{"01", "Crédito Conta Corrente"}, {"02", "Cheque OP - Ordem Pagamento"}, {"03", "DOC - Documento Ordem de Crédito"},
          {"05", "Crédito Conta Corrente Real Time"}, {"07", "TED CIP"}, {"08", "TED STR"},
          {"30", "Rastreamento de Titulo (DDA)"}, {"31", "Título de Terceiro (Boleto Bancário)"}}},
        {FM::Hsbc,
         {{"01", "Crédito Conta Corrente"}, {"02", "Crédito Administrativo"}, {"03", "DOC - Documento de Crédito"},
          {"05", "Crédito em Conta Poupança"}, {"07", "Emissão de Cheque Salário"},
          {"30", "Liquidação de Títulos em Carteira de Cobrança no HSBC"},
          {"31", "Liquidação de Títulos em Carteira em outros Bancos"}, {"34", "Arrecadação de Tributos Federais"}}},
        {FM::Unibanco,
         {{"01", "Crédito em Conta Corrente de Outros Bancos (DOC / TED)"}, {"02", "Crédito em Conta Corrente do Unibanco"},
          {"03", "OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial"}, {"04", "Ordem Pagamento/Cheque Administrativo"},
          {"05", "Tributo - DARF Simples"}, {"06", "Tributo - DARF Normal"}, {"07", "Tributo - GPS (Guia da Previdência Social)"},
          {"30", "Liquidação de Títulos do Próprio Banco"}, {"31", "Pagamento de Títulos de Outros Bancos"}}},
        {FM::Citibank,
         {{"071", "DOC COMPE"}, {"072", "Transf. de fundos de uma conta Citibank para outra conta Citibank"},
          {"073", "Cheque administrativo"}, {"081", "Pagamento de título bancário (Ficha de Compensação)"}, {"083", "TED (novo)"}}},
    };
    return t;
}

// Offered for the tab "Bradesco240Conta". The codes are not those of "BradescoAntigoDocTed": there
// they have no leading zero, and "13" is alimony where here it is "Outros". The numbering jumps
// from 13 to 16, so a position in the list cannot stand for a code.
const ListaCodigosModalidade kFinalidadesBradesco240Codigos = {
    {"01", "Crédito em Conta"}, {"02", "Pagamento de Aluguel/Condomínio"}, {"03", "Pagamento de Duplicata/Títulos"},
    {"04", "Pagamento de Dividendos"}, {"05", "Pagamento de Mensalidade Escolar"}, {"06", "Pagamento de Salários"},
    {"07", "Pagamento a Fornecedores"}, {"08", "Operações de Câmbios/Fundos/Bolsa de Valores"},
    {"09", "Repasse de Arrecadação/Pagamento de Tributos"}, {"10", "Transferência Internacional em Real"},
    {"11", "DOC para Poupança"}, {"12", "DOC para Depósito Judicial"}, {"13", "Outros"}, {"16", "Pagamento de bolsa auxílio"},
    {"17", "Remuneração à cooperado"}, {"18", "Pagamento de honorários"},
    {"19", "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}};

// Serves two tabs: "RealConta" takes it whole and "SantanderConta" takes it without code "30". A
// change here reaches both.
const ListaCodigosModalidade kFinalidadesRealCodigos = {
    {"03", "Bloqueto Eletrônico"}, {"10", "Pagamento Dividendos"}, {"14", "Consulta de Tributos a pagar"},
    {"20", "Pagamento Fornecedor"}, {"22", "Pagamento de Contas, Tributos e Impostos"}, {"29", "Alegação do Sacado"},
    {"30", "Pagamento Salários"}, {"50", "Pagamento Sinistros Segurados"}, {"60", "Pagamento Despesas Viajante em Trânsito"},
    {"70", "Pagamento Autorizado"}, {"75", "Pagamento Credenciados"}, {"80", "Pagamento Representantes/Vendedores Autorizados"},
    {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}};

// One digit here, two digits in the Itaú list below, and the numbers do not correspond either:
// savings is "2" here and "03" there, where "02" is a payment account. The two lists cannot be
// exchanged.
const ListaCodigosModalidade kContaCorrentePoupancaCodigos = {{"1", "Conta Corrente"}, {"2", "Poupança"}};
const ListaCodigosModalidade kContaItauCodigos = {{"01", "Conta Corrente"}, {"02", "Conta Pagamento"}, {"03", "Conta Poupança"}};

} // namespace

// One entry per page, with the names of its controls kept as plain text, so the compiler does not
// notice a name that differs from the screen's. Bank 237 has two entries, told apart by the flag
// after the family: false for its older layout, true for CNAB 240. The other banks leave the flag
// empty, which means that any layout fits.
const std::vector<PaginaBancoModalidade>& PaginasBancoModalidade() {
    // The entries are filled by position, so a field added in the middle of the struct shifts the
    // values after it. The last element holds the controls for taxes with a bar code and is
    // std::nullopt on the pages that have none.
    static const std::vector<PaginaBancoModalidade> t = {
        {237, "TabBradesco", "Bradesco", FM::BradescoAntigo, false,
         {"ed_Codigo_Barra", "rg_Linha_Barra", "edBanco", "lbbanco", "dbtTipoCodBar", "lblTipoCodBar", "B_Banco_Pagfor",
          "psqTipoCodBar"},
         std::nullopt},
        {399, "TabHSBC", "HSBC", FM::Hsbc, std::nullopt,
         {"edtCodBarHSBC", "rgTipoLayoutHSBC", "DBEdit13", "Label21", "dbtTipoCodBarHSBC", "lblTipoCodBarHSBC",
          "SpeedButton10", "psqTipoCodBarHSBC"},
         std::nullopt},
        {1, "TabBrasil", "Banco do Brasil", FM::Cnab240, std::nullopt,
         {"edtCodBarBB", "rgTipoLayoutBB", "dbtCodBancoFornBB", "lblBancoForn", "dbtTipoCodBarBB", "lblTipoCodBarBB",
          "psqBancoBB", "psqTipoCodBarBB", false, true},
         std::nullopt},
        {356, "TabReal", "Banco Real", FM::Cnab240, std::nullopt,
         {"edtCodBarReal", "rgTipoLayoutReal", "dbtCodBancoFornReal", "lblBancoFornReal", "dbtTipoCodBarReal",
          "lblTipoCodBarReal", "psqBancoReal", "psqTipoCodBarReal", false, true},
         std::nullopt},
        {409, "TabUnibanco", "Unibanco", FM::Unibanco, std::nullopt,
         {"edtCodBarUnb", "rgTipoLayoutUnb", "dbtCodBancoFornUnb", "lblBancoFornUnb", "dbtTipoCodBarUnb", "lblTipoCodBarUnb",
          "psqBancoUnb", "psqTipoCodBarUnb", false, true},
         std::nullopt},
        {745, "TabCitibank", "CitiBank", FM::Citibank, std::nullopt,
         {"edtCodBarCtb", "rgTipoLayoutCtb", "dbtCodBancoFornCtb", "lblBancoFornCtb", "dbtTipoCodBarCtb", "lblTipoCodBarCtb",
          "psqBancoCtb", "psqTipoCodBarCtb", false, true, true},
         std::nullopt},
        {341, "TabItau", "Itaú", FM::Cnab240, std::nullopt,
         {"edtCodBarItau", "rgTipoLayoutItau", "dbtCodBancoFornItau", "lblBancoFornItau", "dbtTipoCodBarItau",
          "lblTipoCodBarItau", "psqBancoItau", "psqTipoCodBarItau", false, true},
         std::nullopt},
        {33, "TabSantander", "Santander", FM::Cnab240, std::nullopt,
         {"edtCodBarSantander", "rgTipoLayoutSantander", "dbtCodBancoFornSantander", "lblBancoFornSantander",
          "dbtTipoCodBarSantander", "lblTipoCodBarSantander", "psqBancoSantander", "psqTipoCodBarSantander", false, true},
         TributoPaginaModalidade{"edtCodBarraSantanderCtaTriComCodigoBarra", "edtLinDig1SantanderCtaTriComCodigoBarra",
                                 "edtDataVencimentoSantanderCtaTriComCodigoBarra",
                                 "rgTipoLayoutSantanderCtaTriComCodigoBarra", false, "SpeedButton28"}},
        {237, "TabBradescoCNAB240", "Bradesco", FM::Cnab240, true,
         {"edtCodBarBradesco", "rgTipoLayoutBradesco", "dbtCodBancoFornBradesco", "lblBancoFornBradesco",
          "dbtTipoCodBarBradesco", "lblTipoCodBarBradesco", "psqBancoBradesco1", "psqTipoCodBarbradesco", false, true},
         TributoPaginaModalidade{"edtCodBarraBradescoCtaTriComCodigoBarra", "edtLinDig1BradescoCtaTriComCodigoBarra",
                                 "edtDataVencimentoCtaTriComCodigoBarra", "rgTipoLayoutBradescoCtaTriComCodigoBarra",
                                 false, "SpeedButton13"}},
        {756, "TbSSicoob", "SICOOB", FM::ListaBanco, std::nullopt,
         {"EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "DBEdtCodBancoFornSicoob", "LblBancoFornSicoob",
          "DBEdTipoCodBarSicoob", "LblTipoCodigoBarraSicoob", "SpBBancoFornSicoob", "SpBTipoCodigoBarraSicoob", true},
         TributoPaginaModalidade{"EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtLinDig1SicoobCtaTriComCodigoBarra",
                                 "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "RdGTipoLayoutTributosSicoob", false,
                                 "SpeedButton32"}},
        {637, "tabSofisa", "Sofisa", FM::ListaBanco, std::nullopt,
         {"edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "edtSofisaBancoFornecedorTT", "LblBancoFornSofisa",
          "edtSofisaTipoCodBarraTT", "LblTipoCodigoBarraSofisa", "btnSofisaBancoTT", "btnSofisaTipoCodigoBarra", true},
         TributoPaginaModalidade{"EdtCodBarraSofisaCtaTriComCodigoBarra", "EdtLinDig1SofisaCtaTriComCodigoBarra",
                                 "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "RdGTipoLayoutTributosSofisa", true,
                                 "btnSofisaCodBrrasLimpaLinhaDigitavel"}},
        {41, "tabBanrisul", "Banrisul", FM::ListaBanco, std::nullopt,
         {"edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "edtBanrisulBancoFornecedorTT", "LblBancoFornBanrisul",
          "edtBanrisulTipoCodBarraTT", "LblTipoCodigoBarraBanrisul", "btnBanrisulBancoTT", "btnBanrisulTipoCodigoBarra",
          true},
         TributoPaginaModalidade{"EdtCodBarraBanrisulCtaTriComCodigoBarra", "EdtLinDig1BanrisulCtaTriComCodigoBarra",
                                 "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "RdGTipoLayoutTributosBanrisul", true,
                                 "btnBanrisulCodBrrasLimpaLinhaDigitavel"}},
        {422, "tabSafra", "Safra", FM::ListaBanco, std::nullopt,
         {"edtSafraCodBarraTT", "rgpSafraTipoLayout", "edtSafraBancoFornecedorTT", "LblBancoFornSafra",
          "edtSafraTipoCodBarraTT", "LblTipoCodigoBarraSafra", "btnSafraBancoTT", "btnSafraTipoCodigoBarra", true},
         std::nullopt},
    };
    return t;
}

// Returns the first page that fits the bank and the layout, or null when there is none, so the
// result must be tested before use. The pointer refers to the static table: it stays valid until
// the program ends and must not be deleted.
const PaginaBancoModalidade* PaginaDoBancoModalidade(double CodigoBanco, const std::string& Leiaute) {
    // The layout must match the constant exactly; any other text, including an empty one, counts
    // as "not CNAB 240".
    const bool cnab240 = Leiaute == kLeiauteCnab240Modalidade;
    for (const PaginaBancoModalidade& p : PaginasBancoModalidade()) {
        // The page's integer is widened to compare it with the double, so a bank value with a
        // fraction is not cut down to a match, and 0 finds no page.
        if (static_cast<double>(p.CodigoBanco) != CodigoBanco) continue;
        // Matters for the bank with two pages. With 237 and the CNAB 240 layout, the entry
        // "TabBradesco" has false and is passed over, and the search goes on to
        // "TabBradescoCNAB240"; with another layout the first entry is returned at once. A page
        // with an empty flag does not look at the layout.
        if (p.LeiauteCnab240 && *p.LeiauteCnab240 != cnab240) continue;
        return &p;
    }
    return nullptr;
}

// Gives the payment types in table order. CodigoBanco is used for the Cnab240 family only; the
// other families have one list for whatever bank is passed.
ListaCodigosModalidade ModalidadesPagamentoFamilia(FamiliaModalidade Familia, int CodigoBanco) {
    // An empty list is the normal answer for this family, as with the pages of banks 756, 637, 41
    // and 422; the caller must not take it for a failure.
    if (Familia == FM::ListaBanco) return {};
    // at() throws std::out_of_range for a family without a fixed list, so a forgotten entry shows
    // up as an exception and not as an empty list.
    if (Familia != FM::Cnab240) return modalidadesFixasCodigos().at(Familia);
    // True when the search does not find the bank, that is, when there is no filter for it.
    const bool todos = std::find(std::begin(kTodosCnab240Codigos), std::end(kTodosCnab240Codigos), CodigoBanco) ==
                       std::end(kTodosCnab240Codigos);
    ListaCodigosModalidade out;
    // Bank 33, for example, is filtered: it skips "02", whose row does not name it, and is the
    // only one of the filtered banks to get "35". A bank outside the five gets both.
    for (const ModalidadeCnab240Codigos& m : modalidadesCnab240Codigos())
        if (todos || std::find(m.Bancos.begin(), m.Bancos.end(), CodigoBanco) != m.Bancos.end())
            out.push_back({m.Codigo, m.Texto});
    return out;
}

// The purposes of a payment for a tab of the screen. The tab names are keys compared exactly,
// capitals included, and a name that matches nothing gives an empty list, so a misspelt name shows
// up only as a list without items.
ListaCodigosModalidade FinalidadesDocModalidade(const std::string& Aba) {
    // Filled on the first call and kept. It copies two lists defined at namespace level, so the
    // first call has to come after those are constructed, and not from the initialisation of a
    // global in another unit.
    static const std::map<std::string, ListaCodigosModalidade> t = {
        {"BradescoAntigoDocTed",
         {{"1", "Crédito em Conta Corrente"}, {"2", "Pagamento de Aluguel/Condomínios"}, {"3", "Pagamento de Duplicatas/Títulos"},
          {"4", "Pagamento de Dividendos"}, {"5", "Pagamento de Mensalidades Escolares"}, {"6", "Pagamento de Salários"},
          {"7", "Pagamento de Fornec/Honor."}, {"8", "Operações de Câmbio/Fundos/Bolsa Valores"},
          {"9", "Repasse Arrec./Pagto Tributos"}, {"10", "Transferência Internac. em Reais"}, {"11", "DOC/TED para Poupança"},
          {"12", "DOC/TED para Depósito Judicial"}, {"13", "Pensão Alimentícia"}, {"14", "Restituição de Imposto de Renda"},
          {"99", "Outros"}}},
        {"HsbcConta",
         {{"10", "Pagamento de Dividendos"}, {"20", "Pagamento de Fornecedores"}, {"22", "Paramento de Tributos de Impostos"},
          {"34", "Pagamento de Empréstimos"}, {"36", "Pagamento de Comissões"}, {"40", "Pagamento de Lojistas"},
          {"60", "Pagamento Despesas Viajante em Trânsito"}, {"61", "Pag. Adiantamento/Acerto despesa de Viagens"},
          {"62", "Reembolso de Despesas"}, {"70", "Reembolso Autorizado"},
          {"90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)"},
          {"91", "Pagamento Assistência Médica/Odontológica"}, {"92", "Pagamento PIS/PASEP"},
          {"95", "Pagamento da Guia da Previdência Social"}, {"30", "Pagamento Salário"}, {"31", "Pagamento Adiantamento Salário"},
          {"32", "Pagamento Décimo Terceiro"}, {"33", "Pagamento de Férias"}, {"39", "Pagamento Aposentadoria/Outras"}}},
        {"BrasilConta",
         {{"20", "Pagamento Fornecedor"}, {"30", "Pagamento Salários"}, {"50", "Pagamento Sinistros Segurados"},
          {"60", "Pagamento Despesas Viajante em Trânsito"}, {"70", "Pagamento Autorizado"}, {"75", "Pagamento Credenciados"},
          {"80", "Pagto Representantes/Vendedores Autorizados"}, {"90", "Pagamento Benefícios"}, {"98", "Pagamento Diversos"},
          {"22", "Pagamento de Contas, Tributos e Impostos"}}},
        {"BoletoTributo",
         {{"14", "Consulta de Tributos a pagar"}, {"22", "Pagamento de Contas, Tributos e Impostos"},
          {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}}},
        {"RealConta", kFinalidadesRealCodigos},
        {"UnibancoConta",
         {{"1", "Pagamento Salários"}, {"2", "Pagamento de Fornecedores"}, {"3", "Pagamento de Terceiros"}, {"4", "Seviços"},
          {"7", "Ordem de Pagamento"}, {"8", "Cheque Administrativo"}}},
        {"ItauConta",
         {{"10", "Dividendos"}, {"15", "Debêntures"}, {"20", "Fornecedores"}, {"22", "Tributos"}, {"30", "Salários"},
          {"40", "Fundos De Investimentos"}, {"50", "Sinistros De Seguros"}, {"60", "Despesas Viajante Em Trânsito"},
          {"80", "Representantes Autorizados"}, {"90", "Benefícios"}, {"98", "Diversos"}}},
        {"BoletoItauBradesco240", {{"20", "Pagamento Fornecedores"}, {"98", "Pagamentos Diversos"}, {"22", "Tributos"}}},
        {"TributoItauBradesco240",
         {{"22", "Pagamento de Tributos"}, {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}}},
        {"Bradesco240Conta", kFinalidadesBradesco240Codigos},
    };
    // Derived on each call and not stored in the table. The copy is needed because the shared list
    // is const and "RealConta" still has to offer the salary code: of its 14 items, 13 remain
    // here.
    if (Aba == "SantanderConta") {
        ListaCodigosModalidade l = kFinalidadesRealCodigos;
        // remove_if only moves the kept items to the front, in their order; erase then cuts off
        // what is left at the end. Without the erase the list would keep its old length.
        l.erase(std::remove_if(l.begin(), l.end(), [](const ItemCodigoModalidade& i) { return i.Codigo == "30"; }), l.end());
        return l;
    }
    // find is used in place of operator[], which would insert an empty entry for each unknown tab
    // and does not compile on a const map.
    const auto it = t.find(Aba);
    return it == t.end() ? ListaCodigosModalidade{} : it->second;
}

// The form of the codes changes with the tab, even within one bank: a current account is "1" for
// "BradescoAntigoConta" and "01" for "BradescoAntigoDocTed", which also separates individual ("01"
// to "03") from joint accounts ("11" to "13"). A stored code can be read only with the list of its
// own tab.
ListaCodigosModalidade TiposContaModalidade(const std::string& Aba) {
    if (Aba == "BradescoAntigoConta") return kContaCorrentePoupancaCodigos;
    if (Aba == "BradescoAntigoDocTed")
        return {{"01", "Conta Corrente Individual"}, {"02", "Conta Poupança Individual"},
                {"03", "Cota Depósito judicial/Dep. consignação Individual"}, {"11", "Conta Corrente Conjunta"},
                {"12", "Conta Poupança Conjunta"}, {"13", "Conta depósito judicial/Dep. consignação conjunta"}};
    if (Aba == "SantanderConta") return {{"CC", "Conta Corrente"}, {"PP", "Poupança"}};
    if (Aba == "ItauConta") return kContaItauCodigos;
    return {};
}

// Only two tabs have document types, one with numbers and one with letters. The others get an
// empty list.
ListaCodigosModalidade TiposDocumentoModalidade(const std::string& Aba) {
    if (Aba == "BradescoAntigoConta")
        return {{"01", "Nota Fiscal / Fatura"}, {"02", "Fatura"}, {"03", "Nota Fiscal"}, {"04", "Duplicata"}, {"05", "Outros"}};
    // "NFF" has its own code as its text, so looking it up gives "NFF" back.
    if (Aba == "Safra")
        return {{"DUP", "Duplicata"}, {"NF", "Nota Fiscal"}, {"REC", "Recibo"}, {"NFF", "NFF"},
                {"BLQ", "Bloqueto"},  {"OUT", "Outros"},     {"NP", "Nota Promissória"}};
    return {};
}

// The clearing choices by bank number. The same choice has different codes: TED is "018" for bank
// 1, "7" for bank 409 and "02" for bank 422, so a code must be read with the bank it was chosen
// for.
ListaCodigosModalidade CompensacoesModalidade(int CodigoBanco) {
    switch (CodigoBanco) {
    case 1: case 356: case 399: case 756: case 637: return {{"700", "DOC"}, {"018", "TED"}};
    // This bank splits TED into two codes and has a third, "888", that covers both.
    case 33: return {{"018", "TED CIP"}, {"810", "TED STR"}, {"700", "DOC"}, {"888", "TED CIP ou STR"}};
    case 409: return {{"5", "DOC"}, {"7", "TED"}, {"8", "TED Especial"}};
    case 41: return {{"700", "DOC"}, {"018", "TED"}, {"009", "PIX"}};
    case 422: return {{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}};
    // Banks with a page but no clearing list, such as 237, 341 and 745, end here too, so an empty
    // list does not mean that the bank is unknown.
    default: return {};
    }
}

// The numbering goes from "4" to "6", so codes must be compared as codes and not taken from the
// position of an item.
ListaCodigosModalidade TiposContribuinteModalidade(bool CpfPrimeiro) {
    ListaCodigosModalidade l = {{"1", "CNPJ"}, {"2", "CPF"}, {"3", "NIT / PIS / PASEP"}, {"4", "CEI"},
                                {"6", "NB"},   {"7", "Nº do Título"}, {"8", "DEBCAD"}, {"9", "REFERÊNCIA"}};
    // Only the codes of the first two items are exchanged; texts and places stay. With the flag
    // set the list still starts with CNPJ, now as "2", followed by CPF as "1". This relies on
    // those two being the first items, so a new one must not be put before them.
    if (CpfPrimeiro) {
        l[0].Codigo = "2";
        l[1].Codigo = "1";
    }
    return l;
}

// The flag adds an item and leaves the other codes alone: the list has 9 items with it and 8
// without. A position in the list therefore stands for different codes in the two cases, while a
// code keeps its meaning.
ListaCodigosModalidade ParcelasIpvaModalidade(bool ComDpvat) {
    ListaCodigosModalidade l;
    if (ComDpvat) l.push_back({"0", "Pagamento de DPVAT"});
    l.push_back({"1", "Parcela Única com Desconto"});
    l.push_back({"2", "Parcela Única sem Desconto"});
    // Codes "1" and "2" are taken by the single payments, so the instalments start two higher:
    // instalment 1 has code "3" and instalment 6 has code "8".
    for (int i = 1; i <= 6; ++i) l.push_back({std::to_string(i + 2), "Parcela Nº " + std::to_string(i)});
    return l;
}

// Bank details in place of a key are offered only on request. They come last, so the first four
// items have the same code and place in both forms.
ListaCodigosModalidade TiposChavePixModalidade(bool ComDadosBancarios) {
    ListaCodigosModalidade l = {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}};
    if (ComDadosBancarios) l.push_back({"05", "Dados Bancários"});
    return l;
}

// Compares the codes as text, so "1" does not find "01", and the first match wins if a code is
// repeated. An unknown code, or any code in an empty list, gives an empty text, which the caller
// can use to tell that the code does not belong to the list.
std::string TextoCodigoModalidade(const ListaCodigosModalidade& Lista, const std::string& Codigo) {
    for (const ItemCodigoModalidade& i : Lista)
        if (i.Codigo == Codigo) return i.Texto;
    return {};
}

} // namespace orbek
