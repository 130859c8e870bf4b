/*
 * Builds two read-only tables for the payment-instruction dialog, both keyed by paying bank and
 * file layout: the fixed payment-type lists with the column writes and actions of each type, and
 * the page setups with the tab, field groups, component states and rules of each payment code.
 * Small helpers produce the entries, and criaListas and criaPaginas assemble them bank by bank on
 * the first call of their accessors. A caller first finds the list or page of its bank and layout,
 * then looks up an item by description or a configuration by code. The payment code links both
 * tables, so a code added or changed in a list usually needs the matching change in the page of
 * the same bank.
 */
#include "payables/titulo_pagar_modalidade_paginas.h"

#include <initializer_list>

namespace orbek {

namespace {

using Q = QuandoEscritaModalidade;
using T = TipoEscritaModalidade;
using A = AcaoModalidade;
using P = PropriedadeModalidade;
using X = ExibeModalidade;
using C = CondicaoModalidade;

// The third argument defaults to Q::Sempre, so an entry without it carries no condition. Entries
// tagged Q::Insercao are conditional, and giving the same column both kinds in different items is
// deliberate in the tables below, so the tag is part of the data and not decoration.
EscritaModalidade txt(const char* campo, const char* valor, Q quando = Q::Sempre) { return {campo, T::Texto, valor, quando}; }
// The value stays text here as well, and only the T::Numero tag tells it from txt.
// num("TIPO_CONTA", "1") therefore becomes the column name, the Numero tag, the text 1 and the
// condition Sempre.
EscritaModalidade num(const char* campo, const char* valor, Q quando = Q::Sempre) { return {campo, T::Numero, valor, quando}; }
// A clearing carries no value and no choice of condition: it is tagged Sempre, so a column that
// should be cleared only in some situations cannot be expressed with this helper.
EscritaModalidade nul(const char* campo) { return {campo, T::Nulo, {}, Q::Sempre}; }

// Flattens several write lists into one, because a braced list cannot mix single writes with the
// named lists below. Order is kept and repeated columns are not merged, so where two parts write
// the same column both entries remain, in the order given. The parts are copied, which leaves the
// shared constants unchanged.
EscritasModalidade mais(std::initializer_list<EscritasModalidade> partes) {
    EscritasModalidade r;
    for (const EscritasModalidade& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// The named clearings of the lists.
const EscritasModalidade kConta = {nul("CODIGO_AGENCIA_FORNECEDOR"), nul("DIGITO_AGENCIA_FORNECEDOR"),
                                   nul("CONTA_CORRENTE_FORNECEDOR"), nul("DIGITO_CONTA_FORNECEDOR")};
// Must stay below kConta: constants of one source file are initialised from top to bottom, and
// mais copies kConta at that moment. The result has six clearings, the two bank columns followed
// by the four agency and account columns.
const EscritasModalidade kBanco = mais({{nul("CODIGO_BANCO_FORNECEDOR"), nul("BANCO_CREDITO")}, kConta});
// Items of banks 1, 356 and 409 add this to drop the contributor. In bank 356 it meets a
// TIPO_CONTRIBUINTE default in Antes, so that default lasts only for items that leave kContrib
// out.
const EscritasModalidade kContrib = {nul("TIPO_CONTRIBUINTE"), nul("ID_CONTRIBUINTE")};
// Used in two ways: as part of Antes for banks 1, 356, 409 and 745, where it covers all items, and
// item by item for bank 399, where codes 34, 30 and 31 go without it. Lists that set
// InssSoDarfNormal do not use it.
const EscritasModalidade kInss = {nul("CODIGO_PARAMETRO_PAG_INSS"), nul("ID_PARAMETRO_PAGAMENTO_INSS")};
// The account half of kConta. Items that use it keep the agency, so replacing it with kConta would
// also erase the agency columns.
const EscritasModalidade kSoConta = {nul("CONTA_CORRENTE_FORNECEDOR"), nul("DIGITO_CONTA_FORNECEDOR")};

// The page's own edits of the payee account, named "<page>_<column>".
std::vector<std::string> contaPagina(const std::string& pagina, bool agencia, bool conta) {
    // Agency names come before account names, and with both flags false the result is empty. For
    // example, ("TabReal", false, true) gives TabReal_CONTA_CORRENTE_FORNECEDOR and
    // TabReal_DIGITO_CONTA_FORNECEDOR.
    std::vector<std::string> r;
    if (agencia) {
        r.push_back(pagina + "_CODIGO_AGENCIA_FORNECEDOR");
        r.push_back(pagina + "_DIGITO_AGENCIA_FORNECEDOR");
    }
    if (conta) {
        r.push_back(pagina + "_CONTA_CORRENTE_FORNECEDOR");
        r.push_back(pagina + "_DIGITO_CONTA_FORNECEDOR");
    }
    return r;
}

// Rules for several components at once.
void regras(std::vector<RegraCodigoModalidade>& r, const std::vector<std::string>& componentes, P p, bool em,
            std::vector<std::string> codigos, C cond = C::Nenhuma) {
    // Adds one rule per component, each with its own copy of the codes, to what the page already
    // has; nothing is replaced or checked for duplicates. Four component names with the codes 01
    // and 02 thus give four rules of two codes each. An empty component list adds nothing.
    for (const std::string& c : componentes) r.push_back({c, p, em, codigos, cond});
}

// Agency and account edits with their labels ("<page>_lbl<column>").
std::vector<std::string> contaComRotulos(const std::string& pagina) {
    // Returns eight names, the four edits first and then their labels, such as
    // TabItau_lblCONTA_CORRENTE_FORNECEDOR. The column names are spelled out again in the loop, so
    // a column added to contaPagina needs adding there too or its label is left out of the rules.
    std::vector<std::string> r = contaPagina(pagina, true, true);
    for (const char* c : {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
        r.push_back(pagina + "_lbl" + c);
    return r;
}

// Column names that double as names of the field groups on a tax tab. GrupoModalidade puts the tab
// name in front of them, so the spelling has to match the component names. A new group constant
// also belongs in GruposTributoModalidade, which lists them all.
const std::string kEx = "EXERCICIO", kParc = "NUMERO_PARCELA_NOTIFICACAO", kRec = "VALOR_RECEITA_BRUTA_ACUMULADA",
                  kOut = "VALOR_OUTRAS_ENTIDADES", kIe = "INSCRICAO_ESTADUAL", kDiv = "CODIGO_DIVIDA_ATIVA",
                  kHon = "VALOR_HONORARIO", kInssG = "CODIGO_PARAMETRO_PAG_INSS", kRef = "NUMERO_REFERENCIA_TRIBUTO",
                  kFin = "FINALIDADE_DOC", kFgts = "ID_FGTS", kDoc = "TIPO_DOCUMENTO";

// A reference group shown, enabled or not.
EstadoComponenteModalidade referencia(const std::string& aba, bool habilitada) {
    // Sets only whether the group is enabled. The codes that use it also name kRef in their group
    // list, and both entries are needed: one puts the group on the tab, the other decides its
    // enabled state. For TabTributoUnb the component is TabTributoUnb_NUMERO_REFERENCIA_TRIBUTO.
    return {GrupoModalidade(aba, kRef), P::Habilitado, habilitada};
}

// Builds one list per bank, except bank 237, which has two told apart by the layout flag. Items
// are filled in by position: text, code, writes, actions, flag; an entry that needs a later part
// has to give {} for the ones before it. The order of the items matters as well, because
// ItemDaDescricaoModalidade returns a position in this vector.
std::vector<ListaFixaModalidade> criaListas() {
    std::vector<ListaFixaModalidade> l;
    // ---- Bradesco, older layout ----
    {
        // The false is the layout flag: this list matches any layout text other than CNAB 240,
        // while the second list of bank 237 carries true. Leaving it at nullopt would make this
        // list match both layouts and, being first, hide the other one.
        ListaFixaModalidade b{237, false, "DBComboBox1", true, true};
        // The TIPO_DOCUMENTO write of code 01 and the CAMPO_LIVRE write of code 07 appear again in
        // the page setup of the same codes in criaPaginas. A change to one of these values has to
        // be made in both places.
        b.Itens = {{"Crédito Conta Corrente", "01", {txt("INSTRUCAO", ""), txt("TIPO_DOCUMENTO", "05", Q::Insercao)}},
                   {"Cheque OP - Ordem Pagamento", "02"},
                   {"DOC - Documento Ordem de Crédito", "03"},
                   {"Crédito Conta Corrente Real Time", "05"},
                   {"TED CIP", "07", {txt("CAMPO_LIVRE", "C", Q::Insercao)}},
                   {"TED STR", "08"},
                   {"Título de Terceiro (Boleto Bancário)", "31", {}, {A::SaidaBancoBoleto}},
                   {"Rastreamento de Titulo (DDA)", "30"}};
        l.push_back(b);
    }
    // ---- HSBC ----
    {
        ListaFixaModalidade h{399, std::nullopt, "DBComboBox2", true, true};
        // Code 01 writes TIPO_CONTA 1 under the Insercao tag, while 05 writes 2 without a
        // condition, so choosing 05 replaces an account type already in the row. Code 31 is the
        // one item with Retira399 in place of Padrao399; code 03 and the blank last entry have no
        // action.
        h.Itens = {{"Crédito Conta Corrente", "01", mais({kInss, {num("TIPO_CONTA", "1", Q::Insercao)}}), {A::Padrao399}},
                   {"Crédito Administrativo", "02", kInss, {A::Padrao399}},
                   {"DOC - Documento de Crédito", "03", kInss},
                   {"Crédito em Conta Poupança", "05", mais({kInss, {num("TIPO_CONTA", "2")}}), {A::Padrao399}},
                   {"Emissão de Cheque Salário", "07", kInss, {A::Padrao399}},
                   {"Arrecadação de Tributos Federais", "34", {num("FINALIDADE_DOC", "95")}, {A::Padrao399}},
                   {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30",
                    {num("TIPO_CONTA", "1"), num("FINALIDADE_DOC", "1")}, {A::Padrao399}},
                   {"Liquidação de Títulos em Carteira em outros Bancos", "31",
                    {num("TIPO_CONTA", "1"), num("FINALIDADE_DOC", "1")}, {A::Retira399}},
                   {" ", ""}};
        l.push_back(h);
    }
    // ---- Banco do Brasil ----
    {
        ListaFixaModalidade b{1, std::nullopt, "dbFormaLancamento"};
        // These writes belong to the whole list and not to one item. FINALIDADE_DOC 20 is meant as
        // the starting value, and an item with a different purpose has its own write for the same
        // column.
        b.Antes = mais({kInss, {txt("TIPO_PESSOA_FAVORECIDO", "F", Q::Insercao), txt("FINALIDADE_DOC", "20", Q::Insercao)}});
        // Has the same Insercao tag as the 20 in Antes, so on a new row both writes qualify. The
        // row ends with 98 only if the item's writes are applied after those of Antes; swapping
        // that order would leave 20 on boletos and taxes.
        const EscritasModalidade f98 = {txt("FINALIDADE_DOC", "98", Q::Insercao)};
        // The items clear just what their payment type does not use: 01 fixes the payee bank at 1,
        // 02 drops the account but keeps the agency, and 10 drops bank, agency and account. The
        // page rules of this bank name 02 and 10 for the same fields, so the two tables have to
        // agree.
        b.Itens = {{"Crédito em Conta Corrente", "01", mais({{num("CODIGO_BANCO_FORNECEDOR", "1")}, kContrib})},
                   {"Crédito Administrativo", "02", mais({kSoConta, kContrib})},
                   {"DOC/TED - Documento de Crédito", "03", kContrib},
                   {"Cartão Salário", "04", mais({{txt("FINALIDADE_DOC", "30")}, kContrib})},
                   {"Crédito em Conta Poupança", "05", {txt("FINALIDADE_DOC", "20", Q::Insercao)}},
                   {"OP à disposição", "10", kBanco},
                   {"Liquidação de Títulos do próprio Banco", "30", f98},
                   {"Pagamento de Títulos de outros Bancos", "31", f98},
                   {"Pagamento de Contas e Tributos com Código de Barras", "11", f98},
                   {"Tributo - DARF Normal", "16", f98},
                   {"Tributo - GPS (Guia da Previdência Social)", "17", f98},
                   {"Tributo - DARF Simples", "18",
                    {txt("FINALIDADE_DOC", "98", Q::Insercao), txt("CODIGO_RECEITA_TRIBUTO", "6106", Q::Insercao),
                     num("VALOR_RECEITA_BRUTA_ACUMULADA", "0", Q::Insercao)}},
                   {"Tributo - DARJ", "21", f98},
                   {"Tributo - GARE-SP ICMS", "22", f98},
                   {"Tributo - GARE-SP DR", "23", f98},
                   {"Tributo - GARE-SP ITCMD", "24", f98}};
        l.push_back(b);
    }
    // ---- Banco Real ----
    {
        ListaFixaModalidade r{356, std::nullopt, "dbFormaLancamentoReal"};
        // TIPO_CONTRIBUINTE 2 is a default for items that leave the contributor alone, such as the
        // taxes. Items built with kContrib, for example 01, 03 or 41, clear the same column again.
        r.Antes = mais({kInss,
                        {txt("TIPO_PESSOA_FAVORECIDO", "F", Q::Insercao), num("TIPO_CONTRIBUINTE", "2", Q::Insercao),
                         txt("FINALIDADE_DOC", "20", Q::Insercao)}});
        const EscritasModalidade f22 = {txt("FINALIDADE_DOC", "22", Q::Insercao)};
        // Shared by the tax items 16 to 18 and 22 to 27 and by 20, none of which writes payee bank
        // or account columns itself; the emptying of the payee is left to this action.
        const std::vector<A> esvazia = {A::EsvaziaFavorecido};
        // Code 11 has two writes to FINALIDADE_DOC, and their order counts: 22 under Insercao,
        // then 98 under FgtsZero. When both conditions hold, the later 98 has to win, so the
        // entries must not be swapped. Codes 26 and 27 write 22 without a condition, unlike the
        // f22 items, and 27 also fixes the instalment at 5.
        r.Itens = {{"Crédito em Conta Corrente", "01", mais({{num("CODIGO_BANCO_FORNECEDOR", "356")}, kContrib})},
                   {"Cheque Pagamento / Administrativo", "02", mais({kSoConta, kContrib})},
                   {"DOC / TED", "03", kContrib},
                   {"Recibo (OP à Disposição)", "10", mais({{num("CODIGO_BANCO_FORNECEDOR", "356")}, kSoConta, kContrib})},
                   {"Pagamento de Contas e Tributos com Código de Barras", "11",
                    {txt("FINALIDADE_DOC", "22", Q::Insercao), {"FINALIDADE_DOC", T::Texto, "98", Q::FgtsZero}}},
                   {"Tributo - DARF Normal", "16", f22, esvazia},
                   {"Tributo - GPS (Guia da Previdência Social)", "17", f22, esvazia},
                   {"Tributo - DARF Simples", "18",
                    {txt("FINALIDADE_DOC", "22", Q::Insercao), txt("CODIGO_RECEITA_TRIBUTO", "6106", Q::Insercao),
                     num("VALOR_RECEITA_BRUTA_ACUMULADA", "0", Q::Insercao)},
                    esvazia},
                   {"Pagamento com Autenticação", "20", {}, esvazia},
                   {"Tributo - GARE SP ICMS", "22", f22, esvazia},
                   {"Tributo - GARE SP DR", "23", f22, esvazia},
                   {"Tributo - GARE SP ITCMD", "24", f22, esvazia},
                   {"Tributo - IPVA SP", "25", f22, esvazia},
                   {"Tributo - Licenciamento SP", "26", {txt("FINALIDADE_DOC", "22")}, esvazia},
                   {"Tributo - DPVAT SP", "27", {txt("FINALIDADE_DOC", "22"), txt("NUMERO_PARCELA_NOTIFICACAO", "5")}, esvazia},
                   {"Liquidação de Títulos do Próprio Banco", "30", {txt("FINALIDADE_DOC", "98")}},
                   {"Pagamento de Títulos de Outros Bancos", "31", mais({{txt("FINALIDADE_DOC", "98")}, kContrib})},
                   {"TED - Outra Titularidade", "41", kContrib},
                   {"TED - Mesma Titularidade", "43", kContrib}};
        l.push_back(r);
    }
    // ---- Unibanco ----
    {
        ListaFixaModalidade u{409, std::nullopt, "dbFormaLancamentoUnb"};
        u.Antes = mais({kInss, {txt("TIPO_PESSOA_FAVORECIDO", "F", Q::Insercao), txt("CODIGO_COMPENSACAO", "5", Q::Insercao)}});
        // Both writes are unconditional, so moving a row from a credit type to a tax replaces the
        // purpose stored earlier, for example 2 from code 01 by 6.
        const EscritasModalidade tributo = {txt("TIPO_CONTRIBUINTE", "1"), txt("FINALIDADE_DOC", "6")};
        // Codes have a meaning only together with the bank. Here 05, 06 and 07 are DARF Simples,
        // DARF Normal and GPS, while in the list of bank 1 code 05 is a savings credit and those
        // taxes are 18, 16 and 17. Code that tests a payment code must therefore know the bank
        // first.
        u.Itens = {{"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01",
                    mais({kContrib, {txt("FINALIDADE_DOC", "2", Q::Insercao)}})},
                   {"Crédito em Conta Corrente do Unibanco", "02",
                    mais({kContrib,
                          {txt("FINALIDADE_DOC", "2", Q::Insercao), txt("CODIGO_COMPENSACAO", "5", Q::Insercao),
                           num("CODIGO_BANCO_FORNECEDOR", "409")}})},
                   {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
                    mais({kContrib, {nul("FINALIDADE_DOC"), num("CODIGO_BANCO_FORNECEDOR", "409")}})},
                   {"Ordem Pagamento/Cheque Administrativo", "04",
                    mais({kContrib, {num("CODIGO_BANCO_FORNECEDOR", "409"), txt("FINALIDADE_DOC", "7", Q::Insercao)}})},
                   {"Liquidação de Títulos do Próprio Banco", "30", kContrib},
                   {"Pagamento de Títulos de Outros Bancos", "31", mais({kContrib, {txt("FINALIDADE_DOC", "9")}})},
                   {"Tributo - DARF Simples", "05", mais({tributo, {txt("CODIGO_RECEITA_TRIBUTO", "6106", Q::Insercao)}})},
                   {"Tributo - DARF Normal", "06", tributo},
                   {"Tributo - GPS (Guia da Previdência Social)", "07", tributo}};
        l.push_back(u);
    }
    // ---- Citibank ----
    {
        ListaFixaModalidade c{745, std::nullopt, "dbFormaLancamentoCtb"};
        // Purpose and clearing code are cleared for the whole list, since no item of this bank
        // writes either of them.
        c.Antes = mais({kInss, {nul("FINALIDADE_DOC"), nul("CODIGO_COMPENSACAO"), txt("TIPO_PESSOA_FAVORECIDO", "F", Q::Insercao)}});
        // Goes to each item except 073, the cheque, which keeps its branch. The page rule for
        // pnlFilialCtb names the same code, so another type that needs a branch has to change in
        // both places.
        const EscritasModalidade semFilial = {nul("CODIGO_FILIAL")};
        // Codes have three characters here and are compared as text, so the leading zero is part
        // of the code: 71 would not find 071.
        c.Itens = {{"DOC COMPE", "071", semFilial},
                   {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", semFilial},
                   {"Cheque administrativo", "073"},
                   {"Pagamento de título bancário (Ficha de Compensação)", "081", semFilial},
                   {"TED (novo)", "083", semFilial}};
        l.push_back(c);
    }
    // ---- Itaú ----
    {
        ListaFixaModalidade i{341, std::nullopt, "dbFormaLancamentoItau"};
        i.Antes = {txt("TIPO_PESSOA_FAVORECIDO", "F", Q::Insercao), num("TIPO_CONTRIBUINTE", "2", Q::Insercao),
                   txt("FINALIDADE_DOC", "20", Q::Insercao)};
        // Takes the place of kInss in Antes. Clearing the INSS code for each item would also wipe
        // it for 16, the one code whose page setup offers the INSS group (kInssG).
        i.InssSoDarfNormal = true;
        // The two Pix items mirror each other. Both clear bank, agency and account; 45 then clears
        // the QR code and 47 the key type and key, so a row never keeps the data of the form it
        // left. PixDoFornecedor goes with 45 alone, the form that works with a key.
        i.Itens = {{"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
                   {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", kConta},
                   {"DOC \"C\"", "03"},
                   {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
                   {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
                   {"DOC \"D\"", "07"},
                   {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", kConta},
                   {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
                   {"DARF NORMAL", "16"},
                   {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
                   {"DARF SIMPLES", "18"},
                   {"IPTU", "19"},
                   {"GARE - SP ICMS", "22"},
                   {"IPVA", "25"},
                   {"DPVAT", "27"},
                   {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
                   {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
                   {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
                   {"TED - OUTRO TITULAR", "41"},
                   {"TED - MESMO TITULAR", "43"},
                   {"CARTÃO SALÁRIO", "60"},
                   {"PIX TRANSFERÊNCIA", "45", mais({kBanco, {nul("PIX_QRCODE")}}), {A::PixDoFornecedor, A::PixFinalidadeItau}},
                   {"PIX QR-CODE", "47", mais({kBanco, {nul("TIPO_CHAVE"), nul("CHAVE_PIX")}}), {A::PixFinalidadeItau}}};
        l.push_back(i);
    }
    // ---- Santander ----
    {
        ListaFixaModalidade s{33, std::nullopt, "dbFormaLancamentoSantander"};
        // The INSS code goes after the item unless it is "16", as with Itaú and Bradesco CNAB 240.
        s.Antes = {txt("FINALIDADE_DOC", "20", Q::Insercao)};
        // An action for the whole list, in contrast to the actions on single items such as
        // ContaSantander on 01. No other list has one.
        s.AcoesAntes = {A::DerivaBancoFornecedor};
        s.InssSoDarfNormal = true;
        // Goes together with the true at the end of items 01, 03, 05, 10 and 20. The pnlObservacao
        // rule in this bank's page setup lists the same five codes, so an item that gains or loses
        // the flag needs the rule changed too.
        s.AvisaObservacao = true;
        // The clearing codes 000 for 01 and 700 for 03 are written without a condition, so
        // switching between the two types replaces the former value. The empty {} entries hold the
        // places of writes and actions in front of the flag.
        s.Itens = {{"Crédito em Conta Corrente", "01", {txt("CODIGO_COMPENSACAO", "000")}, {A::ContaSantander}, true},
                   {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", {txt("CODIGO_COMPENSACAO", "700")}, {}, true},
                   {"Crédito em Conta Poupança", "05", {}, {}, true},
                   {"Ordem de Pagamento/Recibo", "10", kConta, {}, true},
                   {"Pagamento de Contas e Tributos com Código de Barras", "11"},
                   {"Tributo - DARF Normal", "16"},
                   {"Tributo - GPS (Guia da Previdência Social)", "17"},
                   {"Tributo - DARF Simples", "18"},
                   {"Caixa \"Autenticação\"", "20", {}, {}, true},
                   {"Tributo - GARE SP ICMS", "22"},
                   {"Tributo - GARE SP DR", "23"},
                   {"Tributo - GARE SP ITCMD", "24"},
                   {"Tributo - IPVA SP, RS e MG", "25"},
                   {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
                   {"Tributo - DPVAT SP, RS e MG", "27"},
                   {"Liquidação de Títulos do Próprio Banco", "30"},
                   {"Liquidação de Títulos outros Bancos", "31"},
                   {"Ordem de Crédito por Teleprocessamento - OCT", "35"}};
        l.push_back(s);
    }
    // ---- Bradesco CNAB 240 (alphabetical; most texts end in a tab character, stored with it) ----
    {
        ListaFixaModalidade b{237, true, "DBCBFormaLancamentoBradesco"};
        b.Antes = {txt("TIPO_PESSOA_FAVORECIDO", "F", Q::Insercao), num("TIPO_CONTRIBUINTE", "2", Q::Insercao),
                   txt("FINALIDADE_DOC", "01", Q::Insercao)};
        b.InssSoDarfNormal = true;
        // The tab character is part of the text that ItemDaDescricaoModalidade compares, and three
        // entries have a blank before it. Titles 30 and 31 and the two Pix entries have no tab.
        // Trimming or evening out these strings would make descriptions that carry the tab come
        // back as -1.
        b.Itens = {{"Cadastro de favorecidos \t", "99"},
                   {"Cartão Salário\t", "04"},
                   {"Cheque Pagamento / Administrativo\t", "02", kConta},
                   {"Crédito em Conta Corrente\t", "01"},
                   {"Crédito em Conta Poupança\t", "05"},
                   {"Débito em Conta Corrente\t", "50"},
                   {"Depósito Judicial em Conta Corrente\t", "71"},
                   {"Depósito Judicial em Poupança\t", "72"},
                   {"DOC/TED\t", "03"},
                   {"Extrato de Conta Corrente\t", "40"},
                   {"Extrato de Conta Investimento\t", "73"},
                   {"Extrato para Gestão de Caixa\t", "70"},
                   {"Liquidação de Títulos do Próprio Banco", "30"},
                   {"OP à Disposição\t", "10"},
                   {"Pagamento com Autenticação\t", "20"},
                   {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
                   {"Pagamento de Títulos de Outros Bancos", "31"},
                   {"Pix QR-CODE", "47", mais({kBanco, {nul("TIPO_CHAVE"), nul("CHAVE_PIX")}})},
                   {"Pix Transferência", "45", mais({kBanco, {nul("PIX_QRCODE")}}), {A::PixDoFornecedor}},
                   {"TED - Mesma Titularidade \t", "43"},
                   {"TED - Outra Titularidade \t", "41"},
                   {"TED para Transferência de Conta Investimento\t", "44"},
                   {"Tributo - DARF Normal\t", "16"},
                   {"Tributo - DARF Simples\t", "18"},
                   {"Tributo - DARJ\t", "21"},
                   {"Tributo - DPVAT\t", "27"},
                   {"Tributo - GARE-SP DR\t", "23"},
                   {"Tributo - GARE-SP ICMS\t", "22"},
                   {"Tributo - GARE-SP ITCMD\t", "24"},
                   {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
                   {"Tributo - IPTU - Prefeituras\t", "19"},
                   {"Tributo - IPVA\t", "25"},
                   {"Tributo - Licenciamento\t", "26"}};
        l.push_back(b);
    }
    return l;
}

// Builds the setup of each page. A Codigos entry is positional: codes, tab, title, two panel
// visibilities, field groups, exercise label, three flags, component states, writes. An entry that
// needs only states must still spell out {}, "" and the three flags before them. Tab names repeat
// between the tab list, the tax and IPVA tab arguments and the entries, and have to be spelled
// alike in each place.
std::vector<PaginaSetupModalidade> criaPaginas() {
    std::vector<PaginaSetupModalidade> l;
    // ---- Banco do Brasil ----
    {
        PaginaSetupModalidade p{1, std::nullopt, "TabBrasil", "pgFormaLancBB",
                                {{"TabCreditoCCBB", "Crédito em Conta Corrente"},
                                 {"TabDupBancariaBB", "Liquidação de Títulos em Carteira de Cobrança"},
                                 {"TabTributoBB", "Tributo"}},
                                "TabTributoBB", "", "pnlFavorecidoBB", "pnlDadosFavorecidoBB"};
        const std::string t = "TabTributoBB";
        // The exercise field is one group with a label that gives the expected format for the
        // code: day, month and year for 16, month and year for 17 and 18. Code 11 shares the tab
        // of 30 and 31 but hides the second panel and adds a write of 98 under FgtsZero, which is
        // why it is a separate entry.
        p.Codigos = {
            {{"01", "02", "03", "04", "05", "10"}, "TabCreditoCCBB", "", X::Mostra, X::Mostra},
            {{"30", "31"}, "TabDupBancariaBB", "", X::Mostra, X::Mostra, {}, "", false, true},
            {{"11"}, "TabDupBancariaBB", "", X::Mostra, X::Oculta, {}, "", true, true, false, {},
             {{"FINALIDADE_DOC", T::Texto, "98", Q::FgtsZero}}},
            {{"16"}, t, "", X::Oculta, X::Oculta, {kEx, kOut}, "Exercício (DDMMAAAA)"},
            {{"17"}, t, "", X::Oculta, X::Oculta, {kEx, kOut}, "Exercício (MMAAAA)"},
            {{"18"}, t, "", X::Oculta, X::Oculta, {kEx, kRec, kOut}, "Exercício (MMAAAA)"},
            {{"21"}, t, "", X::Oculta, X::Oculta, {kEx, kIe}, "Exercício (MMAAAA) / N° Parcela"},
            {{"22", "23", "24"}, t, "", X::Oculta, X::Oculta, {kEx, kParc, kOut, kIe, kDiv}, "Exercício (MMAAAA)"},
        };
        // In the list of this bank, code 10 is the item that clears the bank columns, so the payee
        // bank edit follows the same code. The account rule below adds 02, whose item clears the
        // account.
        regras(p.Regras, {"TabBrasil_CODIGO_BANCO_FORNECEDOR"}, P::Habilitado, false, {"10"});
        regras(p.Regras, contaPagina("TabBrasil", true, true), P::Habilitado, false, {"02", "10"});
        regras(p.Regras, {"rgFinalidadeBB:20"}, P::Habilitado, false, {"05"});
        regras(p.Regras, {"rgFinalidadeBoletoBB"}, P::Habilitado, false, {"30", "31"});
        regras(p.Regras, {"pnlTipoServPagBB"}, P::Visivel, false, {"04"});
        // Code 11 is also the entry with the FgtsZero write, so the check box and that write
        // belong to the same payment type.
        regras(p.Regras, {"ckPagFGTSBB"}, P::Visivel, true, {"11"});
        l.push_back(p);
    }
    // ---- Santander ----
    {
        PaginaSetupModalidade p{33, std::nullopt, "TabSantander", "pgFormaLancSantander",
                                {{"TabCreditoCCSantander", "Crédito em Conta Corrente"},
                                 {"TabDupBancariaSantander", "Liquidação de Títulos"},
                                 {"TabTributoSantander", "Tributos e Impostos"},
                                 {"TabIpvaSantander", "IPVA"},
                                 {"TabContasTributosComCodigoBarrasSantander", "Contas e Tributos com Código de Barras"}},
                                "TabTributoSantander", "TabIpvaSantander", "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"};
        // The title keeps the marker {nome} in the stored text. It is a template and not a
        // finished caption, so whoever displays it has to fill the marker in.
        const std::string t = "TabTributoSantander", sem = "Tributos e Impostos SEM código de barras - {nome}";
        const std::vector<EstadoComponenteModalidade> conta = {{"rgTipoContaSantander", P::Visivel, false},
                                                               {"rgCompensacaoSantander", P::Visivel, false},
                                                               {"rgFinalidadeSantander", P::Visivel, true}};
        // A copy, so that the extra panel state does not reach conta itself. Codes 20 and 35 use
        // conta and say nothing about pnlFgtsSantander, while 01, 05 and 10 hide it explicitly.
        auto semFgts = conta;
        semFgts.push_back({"pnlFgtsSantander", P::Visivel, false});
        // Codes 16 and 17 show the same four groups and differ in the exercise format and in the
        // reference group, enabled for 16 and disabled for 17. Code 18 does not list kRef and so
        // needs no state for it. Code 03 is the entry that shows the account type and clearing
        // choices.
        p.Codigos = {
            {{"01", "05", "10"}, "TabCreditoCCSantander", "{nome}", X::Mostra, X::Mostra, {}, "", false, false, false, semFgts},
            {{"20", "35"}, "TabCreditoCCSantander", "{nome}", X::Mostra, X::Mostra, {}, "", false, false, false, conta},
            {{"03"}, "TabCreditoCCSantander", "{nome}", X::Mostra, X::Mostra, {}, "", false, false, false,
             {{"rgTipoContaSantander", P::Visivel, true}, {"rgCompensacaoSantander", P::Visivel, true},
              {"rgFinalidadeSantander", P::Visivel, true}, {"pnlFgtsSantander", P::Visivel, false}}},
            {{"11"}, "TabContasTributosComCodigoBarrasSantander", "{nome}", X::Mostra, X::Mostra, {}, "", false, true, true, {},
             {txt("FINALIDADE_DOC", "98")}},
            {{"16"}, t, sem, X::Oculta, X::Oculta, {kEx, kOut, kFin, kRef}, "Exercício (\"DDMMAAAA\")", false, false, false,
             {referencia(t, true)}},
            {{"17"}, t, sem, X::Oculta, X::Oculta, {kEx, kOut, kFin, kRef}, "Exercício (\"MMAAAA\")", false, false, false,
             {referencia(t, false)}},
            {{"18"}, t, sem, X::Oculta, X::Oculta, {kEx, kRec, kOut, kFin}, "Exercício (\"DDMMAAAA\")"},
            {{"22", "23", "24"}, t, sem, X::Oculta, X::Oculta, {kEx, kParc, kIe, kDiv, kFin}, "Exercício (\"MMAAAA\")"},
            {{"25", "26", "27"}, "TabIpvaSantander", sem, X::Oculta, X::Oculta},
            {{"30", "31"}, "TabDupBancariaSantander", "{nome}", X::Mostra, X::Mostra, {}, "", false, true},
        };
        regras(p.Regras, {"pnlObservacao"}, P::Visivel, true, {"01", "03", "05", "10", "20"});
        // The list of this bank derives the payee bank by an action, and this rule concerns the
        // fields that hold it. It carries the extra condition SemFavorecido, so the payment code
        // alone does not settle the outcome; other rules mostly leave the condition at Nenhuma.
        regras(p.Regras, {"TabSantander_CODIGO_BANCO_FORNECEDOR", "TabSantander_BancoFornecedor"}, P::Habilitado, false, {"01"},
               C::SemFavorecido);
        l.push_back(p);
    }
    // ---- Itaú ----
    {
        PaginaSetupModalidade p{341, std::nullopt, "TabItau", "pgFormaLancItau",
                                {{"TabCreditoCCItau", "Crédito em Conta Corrente"},
                                 {"TabDupBancariaItau", "Liquidação de Títulos"},
                                 {"TabTributoItau", "Tributos"},
                                 {"TabIpvaItau", "IPVA / DPVAT"},
                                 {"tbPIX", "PIX"}},
                                "TabTributoItau", "TabIpvaItau", "pnlFavorecidoItau", "pnlDadosFavorecidoItau"};
        const std::string t = "TabTributoItau";
        // Both Pix state lists name the same three components with opposite values. Naming all
        // three each time is what makes a change from 45 to 47 and back work: a component left out
        // would keep the state set by the other code.
        const std::vector<EstadoComponenteModalidade> pix = {
            {"cxTipoChave", P::Habilitado, true}, {"memoChave", P::Habilitado, true}, {"memoQRCode", P::Habilitado, false}};
        const std::vector<EstadoComponenteModalidade> qr = {
            {"cxTipoChave", P::Habilitado, false}, {"memoChave", P::Habilitado, false}, {"memoQRCode", P::Habilitado, true}};
        // Codes 13, 19 and 28 share a tab with 30 and 31 and differ from them in the payer panel,
        // so each entry sets it explicitly. The Pix entries leave both payee panels as they are
        // (Inalterado).
        p.Codigos = {
            {{"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}, "TabCreditoCCItau", "", X::Mostra, X::Mostra},
            {{"13", "19", "28"}, "TabDupBancariaItau", "", X::Mostra, X::Mostra, {}, "", false, true, false,
             {{"pnlPagadorItau", P::Visivel, false}}},
            {{"30", "31"}, "TabDupBancariaItau", "", X::Mostra, X::Mostra, {}, "", false, true, false,
             {{"pnlPagadorItau", P::Visivel, true}}},
            {{"16"}, t, "", X::Mostra, X::Oculta, {kEx, kOut, kInssG, kFin, kRef}, "Exercício (DDMMAAAA)"},
            {{"17"}, t, "", X::Mostra, X::Oculta, {kEx, kOut, kFin}, "Exercício (MMAAAA)"},
            {{"18"}, t, "", X::Mostra, X::Oculta, {kEx, kRec, kOut, kFin}, "Exercício (DDMMAAAA)"},
            {{"22"}, t, "", X::Mostra, X::Oculta, {kEx, kParc, kIe, kDiv, kHon, kFin}, "Exercício (MMAAAA)"},
            {{"25", "27"}, "TabIpvaItau", "", X::Mostra, X::Oculta},
            {{"45"}, "tbPIX", "", X::Inalterado, X::Inalterado, {}, "", false, false, false, pix},
            {{"47"}, "tbPIX", "", X::Inalterado, X::Inalterado, {}, "", false, false, false, qr},
        };
        // Codes 02 and 10 are the two items whose list writes are kConta, so fields and labels
        // follow the columns being cleared.
        regras(p.Regras, contaComRotulos("TabItau"), P::Habilitado, false, {"02", "10"});
        // Written from the purpose to the payment codes that allow it, so the choices for one code
        // are found by reading down the table. Code 05 appears under 10, 20, 40 and 80, and code
        // 60 under 30 alone. A new payment code has to be added to each row that should offer it.
        const std::pair<const char*, std::vector<std::string>> itens[] = {
            {"10", {"01", "02", "03", "05", "10", "41"}},
            {"15", {"01", "02", "03", "10", "41"}},
            {"20", {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
            {"22", {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}},
            {"30", {"01", "02", "03", "10", "41", "60"}},
            {"40", {"01", "02", "03", "05", "10", "41"}},
            {"50", {"01", "02", "03", "10", "41"}},
            {"60", {"01", "02", "03", "10", "41"}},
            {"80", {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}}};
        // Each row becomes one rule on a name such as rgFinalidadeItau:20, the group followed by a
        // colon and the value, so a single choice is addressed and not the whole group. The
        // std::string conversion is required, since two character pointers cannot be added.
        for (const auto& [v, codigos] : itens) regras(p.Regras, {std::string("rgFinalidadeItau:") + v}, P::Habilitado, true, codigos);
        regras(p.Regras, {"rgFinalidadeBoletoItau:20", "rgFinalidadeBoletoItau:98"}, P::Habilitado, true, {"13", "30", "31"});
        regras(p.Regras, {"rgFinalidadeBoletoItau:22"}, P::Habilitado, true, {"19", "28"});
        l.push_back(p);
    }
    // ---- Banco Real ----
    {
        PaginaSetupModalidade p{356, std::nullopt, "TabReal", "pgFormaLancReal",
                                {{"TabCreditoCCReal", "Crédito em Conta Corrente"},
                                 {"TabDupBancariaReal", "Liquidação de Títulos"},
                                 {"TabTributoReal", "Tributos"},
                                 {"TabIpvaReal", "IPVA / Licenciamento / DPVAT"}},
                                "TabTributoReal", "TabIpvaReal", "pnlFavorecidoReal", "pnlDadosFavorecidoReal"};
        const std::string t = "TabTributoReal";
        // Code 11 again shares the boleto tab with different panel visibility and the FgtsZero
        // write, which repeats the second FINALIDADE_DOC write of item 11 in the list. Code 19
        // shows the purpose group alone and therefore has no exercise label.
        p.Codigos = {
            {{"01", "02", "03", "10", "20", "41", "43"}, "TabCreditoCCReal", "", X::Mostra, X::Mostra},
            {{"11"}, "TabDupBancariaReal", "", X::Mostra, X::Oculta, {}, "", true, true, false, {},
             {{"FINALIDADE_DOC", T::Texto, "98", Q::FgtsZero}}},
            {{"16"}, t, "", X::Oculta, X::Oculta, {kEx, kOut, kFin, kRef}, "Exercício (\"DDMMAAAA\")", false, false, false,
             {referencia(t, true)}},
            {{"17"}, t, "", X::Oculta, X::Oculta, {kEx, kOut, kFin, kRef}, "Exercício (\"MMAAAA\")", false, false, false,
             {referencia(t, false)}},
            {{"18"}, t, "", X::Oculta, X::Oculta, {kEx, kRec, kOut, kFin}, "Exercício (\"DDMMAAAA\")"},
            {{"19"}, t, "", X::Oculta, X::Oculta, {kFin}},
            {{"22", "23", "24"}, t, "", X::Oculta, X::Oculta, {kEx, kParc, kIe, kDiv, kFin}, "Exercício (\"MMAAAA\")"},
            {{"25", "26", "27"}, "TabIpvaReal", "", X::Oculta, X::Oculta},
            {{"30", "31"}, "TabDupBancariaReal", "", X::Mostra, X::Mostra, {}, "", false, true},
        };
        // The instalment group sits on a tab shared by 25, 26 and 27. Code 27 is singled out
        // because its list item already writes NUMERO_PARCELA_NOTIFICACAO as 5.
        regras(p.Regras, {GrupoModalidade("TabIpvaReal", kParc)}, P::Visivel, false, {"27"});
        regras(p.Regras, {"TabReal_CODIGO_BANCO_FORNECEDOR", "TabReal_BancoFornecedor"}, P::Habilitado, false, {"01"});
        // The agency names are left out on purpose: items 02 and 10 use kSoConta, which clears the
        // account and keeps the agency, so the agency edits are not part of the rule.
        regras(p.Regras, contaPagina("TabReal", false, true), P::Habilitado, false, {"02", "10"});
        regras(p.Regras, {"rgFinalidadeBoletoReal"}, P::Habilitado, false, {"30", "31"});
        regras(p.Regras, {"ckPagFGTSReal"}, P::Visivel, true, {"11"});
        l.push_back(p);
    }
    // ---- Unibanco ----
    {
        PaginaSetupModalidade p{409, std::nullopt, "TabUnibanco", "pgFormaLancUnb",
                                {{"TabCreditoCCUnb", "Crédito em Conta Corrente"},
                                 {"TabDupBancariaUnb", "Liquidação de Títulos"},
                                 {"TabTributoUnb", "Tributos"}},
                                "TabTributoUnb", "", "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"};
        const std::string t = "TabTributoUnb";
        // The exercise formats put the year first here, AAAAMMDD for 05 and 06 and AAAAMM for 07,
        // unlike the other pages. The reference group is listed for all three taxes and disabled
        // for 05. The document type group belongs to 07, as does the psqTipoDocUnb rule below.
        p.Codigos = {
            {{"01", "02", "03", "04"}, "TabCreditoCCUnb", "", X::Mostra, X::Mostra},
            {{"30", "31"}, "TabDupBancariaUnb", "", X::Mostra, X::Mostra, {}, "", false, true},
            {{"05"}, t, "", X::Mostra, X::Oculta, {kEx, kRec, kOut, kFin, kRef}, "Exercício (AAAAMMDD)", false, false, false,
             {referencia(t, false)}},
            {{"06"}, t, "", X::Mostra, X::Oculta, {kEx, kOut, kFin, kRef}, "Exercício (AAAAMMDD)", false, false, false,
             {referencia(t, true)}},
            {{"07"}, t, "", X::Mostra, X::Oculta, {kEx, kOut, kFin, kDoc, kRef}, "Exercício (AAAAMM)", false, false, false,
             {referencia(t, true)}},
        };
        regras(p.Regras, {"psqTipoDocUnb"}, P::Visivel, true, {"07"});
        regras(p.Regras, {"rgCompensacaoUnb:8"}, P::Habilitado, true, {"01"});
        regras(p.Regras, {"rgFinalidadeUnb:1", "rgFinalidadeUnb:2", "rgFinalidadeUnb:3", "rgFinalidadeUnb:4"}, P::Habilitado, true,
               {"01", "02"});
        regras(p.Regras, {"rgFinalidadeUnb:7", "rgFinalidadeUnb:8"}, P::Habilitado, true, {"04", ""});
        l.push_back(p);
    }
    // ---- Bradesco, older layout ----
    {
        PaginaSetupModalidade p{237, false, "TabBradesco", "PageControl2",
                                {{"TabSheet_cc", "Crédito em Conta Corrente"},
                                 {"TabSheet_doc", "DOC - Documento de Ordem de Crédito"},
                                 {"TabSheet_terceiro", "Título de Terceiro"},
                                 {"TabSheet_ChequeOp", "Cheque OP"},
                                 {"TabDDA", "Rastreamento de Titulos (DDA)"}},
                                "", "", "TabBradesco", "TabBradesco"};
        // Builds a new state list for each call, for the three codes that share TabSheet_doc. The
        // parameter decides only whether DBEdit1 is read-only: true for 07, false for 03 and 08.
        auto docTed = [](bool somenteLeitura) {
            return std::vector<EstadoComponenteModalidade>{{"RedivaRadioGroup2", P::Habilitado, true},
                                                           {"RedivaRadioGroup3", P::Habilitado, true},
                                                           {"RedivaRadioGroup4", P::Habilitado, true},
                                                           {"DBEdit1", P::SomenteLeitura, somenteLeitura},
                                                           {"pnlHoraSaldoDoc", P::Visivel, true}};
        };
        auto doc = docTed(false);
        // Turns pnlHoraSaldoDoc off for code 03. This relies on that panel being the last entry in
        // docTed; a state added after it would be changed instead, and the panel would stay
        // visible for 03.
        doc.back().Valor = false;
        // Codes 01 and 05 share a tab and set pnlTipoDocumentoBradesco and pnlHoraSaldoCC to
        // opposite values, so each undoes what the other showed. The same holds for the read-only
        // state of DBEdit1, which is why entries give it even when it is false.
        p.Codigos = {
            {{"01"}, "TabSheet_cc", "Crédito em Conta Corrente", X::Inalterado, X::Inalterado, {}, "", false, false, false,
             {{"pnlTipoDocumentoBradesco", P::Visivel, true}, {"DBEdit1", P::SomenteLeitura, false}, {"pnlHoraSaldoCC", P::Visivel, false}},
             {txt("TIPO_DOCUMENTO", "05", Q::Insercao)}},
            {{"02"}, "TabSheet_ChequeOp", "", X::Inalterado, X::Inalterado, {}, "", false, false, false,
             {{"DBEdit1", P::SomenteLeitura, true}}},
            {{"03"}, "TabSheet_doc", "DOC - Documento de Ordem de Crédito", X::Inalterado, X::Inalterado, {}, "", false, false, false, doc},
            {{"05"}, "TabSheet_cc", "Crédito em Conta Corrente Real Time", X::Inalterado, X::Inalterado, {}, "", false, false, false,
             {{"pnlTipoDocumentoBradesco", P::Visivel, false}, {"DBEdit1", P::SomenteLeitura, false}, {"pnlHoraSaldoCC", P::Visivel, true}}},
            {{"07"}, "TabSheet_doc", "TED CIP", X::Inalterado, X::Inalterado, {}, "", false, false, false, docTed(true),
             {txt("CAMPO_LIVRE", "C", Q::Insercao)}},
            {{"08"}, "TabSheet_doc", "TED STR", X::Inalterado, X::Inalterado, {}, "", false, false, false, docTed(false)},
            {{"30"}, "TabDDA", "Rastreamento de Titulos (DDA)"},
            {{"31"}, "TabSheet_terceiro", "", X::Inalterado, X::Inalterado, {}, "", false, false, false,
             {{"DBEdit1", P::SomenteLeitura, true}}},
        };
        // The code 30 is not enough by itself: the rule also carries a condition on the payee
        // bank, the only use of BancoFornecedorNao237 in these tables.
        regras(p.Regras, {"Panel14"}, P::Visivel, true, {"30"}, C::BancoFornecedorNao237);
        l.push_back(p);
    }
    // ---- Bradesco CNAB 240 ----
    {
        PaginaSetupModalidade p{237, true, "TabBradescoCNAB240", "pgFormaLancBradesco",
                                {{"TabCreditoCCBradesco", "Crédito em Conta Corrente"},
                                 {"TabDupBancariaBradesco", "Liquidação de Títulos"},
                                 {"TabTributoBradesco", "Tributos"},
                                 {"TabIpvaBradeco", "IPVA / DPVAT"},
                                 {"TabContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras"},
                                 {"TabPix", "PIX"}},
                                "TabTributoBradesco", "TabIpvaBradeco", "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco"};
        const std::string t = "TabTributoBradesco";
        // As in the page of bank 341, pix and qr list the same three components with opposite
        // values, so that either code fully resets the other. The component names differ between
        // the two pages, so the lists cannot be shared.
        const std::vector<EstadoComponenteModalidade> pix = {{"cxDBRG_tipo_chave_pix", P::Habilitado, true},
                                                             {"DBM_chave_pix", P::Habilitado, true},
                                                             {"DBM_pix_qrcode", P::Habilitado, false}};
        const std::vector<EstadoComponenteModalidade> qr = {{"cxDBRG_tipo_chave_pix", P::Habilitado, false},
                                                            {"DBM_chave_pix", P::Habilitado, false},
                                                            {"DBM_pix_qrcode", P::Habilitado, true}};
        // The list's Antes has the same value under the Insercao tag. This one has no condition,
        // so a row that held another purpose also gets 01 when a Pix code is set up.
        const EscritasModalidade finalidadePix = {txt("FINALIDADE_DOC", "01")};
        // Tax code 16 is the one entry with the INSS group, in line with InssSoDarfNormal in the
        // list of this layout. Code 11 has a tab of its own and does not share the one of 19, 30
        // and 31.
        p.Codigos = {
            {{"01", "02", "03", "04", "05", "10", "41", "43"}, "TabCreditoCCBradesco", "", X::Mostra, X::Mostra},
            {{"19", "30", "31"}, "TabDupBancariaBradesco", "", X::Mostra, X::Mostra, {}, "", false, true},
            {{"11"}, "TabContasTributosComCodigoBarras", "", X::Mostra, X::Mostra, {}, "", false, false, true},
            {{"16"}, t, "", X::Mostra, X::Oculta, {kEx, kOut, kInssG, kFin, kRef}, "Exercício (DDMMAAAA)"},
            {{"17"}, t, "", X::Mostra, X::Oculta, {kEx, kOut, kFin}, "Exercício (MMAAAA)"},
            {{"18"}, t, "", X::Mostra, X::Oculta, {kEx, kRec, kOut, kFin}, "Exercício (DDMMAAAA)"},
            {{"22"}, t, "", X::Mostra, X::Oculta, {kEx, kParc, kIe, kDiv, kHon, kFin}, "Exercício (MMAAAA)"},
            {{"25", "27"}, "TabIpvaBradeco", "", X::Mostra, X::Oculta},
            {{"45"}, "TabPix", "", X::Inalterado, X::Inalterado, {}, "", false, false, false, pix, finalidadePix},
            {{"47"}, "TabPix", "", X::Inalterado, X::Inalterado, {}, "", false, false, false, qr, finalidadePix},
        };
        regras(p.Regras, contaComRotulos("TabBradescoCNAB240"), P::Habilitado, false, {"02", "10"});
        // The same purpose-to-codes arrangement with this layout's own purpose numbers. Code 04
        // appears under 05 alone, and code 43 under 03 and 09.
        const std::pair<const char*, std::vector<std::string>> itens[] = {
            {"01", {"01", "02", "03", "05", "10", "41"}},
            {"02", {"01", "02", "03", "10", "41"}},
            {"03", {"01", "02", "03", "05", "10", "30", "31", "41", "43"}},
            {"04", {"16", "17", "18", "19", "21", "22", "25", "27"}},
            {"05", {"01", "02", "03", "04", "10", "41"}},
            {"06", {"01", "02", "03", "05", "10", "41"}},
            {"07", {"01", "02", "03", "10", "41"}},
            {"08", {"01", "02", "03", "10", "41"}},
            {"09", {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}}};
        for (const auto& [v, codigos] : itens)
            regras(p.Regras, {std::string("rgFinalidadeBradesco:") + v}, P::Habilitado, true, codigos);
        regras(p.Regras, {"rgFinalidadeBoletoBradesco:20"}, P::Habilitado, true, {"30", "31"});
        regras(p.Regras, {"rgFinalidadeBoletoBradesco:98"}, P::Habilitado, true, {"13", "30", "31"});
        regras(p.Regras, {"rgFinalidadeBoletoBradesco:22"}, P::Habilitado, true, {"19", "28"});
        l.push_back(p);
    }
    // ---- HSBC (set up when shown and by its list only) ----
    {
        PaginaSetupModalidade p{399, std::nullopt, "TabHSBC", "PageControl3",
                                {{"TabSheet1", "Crédito em Conta Corrente"},
                                 {"TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC"}},
                                "", "", "TabHSBC", "TabHSBC"};
        // No other page sets this. Its entries leave both payee panels Inalterado or unspecified
        // and rely on the component states instead.
        p.NaSaida = true;
        // The arguments say what may be edited, while the states set SomenteLeitura, hence the
        // negations. The INSS argument is passed on as it is, because it controls visibility. Code
        // 05 calls conta(true, false, true, false): purpose and account can be edited, the agency
        // is read-only and the INSS panel is hidden.
        auto conta = [](bool finalidade, bool agencia, bool contaCorrente, bool inss) {
            std::vector<EstadoComponenteModalidade> e = {{"RedivaDBRadioGroup12", P::SomenteLeitura, !finalidade},
                                                         {"pnlInssHSBC", P::Visivel, inss}};
            for (const std::string& c : contaPagina("TabHSBC", true, false)) e.push_back({c, P::SomenteLeitura, !agencia});
            for (const std::string& c : contaPagina("TabHSBC", false, true)) e.push_back({c, P::SomenteLeitura, !contaCorrente});
            return e;
        };
        // Takes the list by value and returns it with one more state, so it can wrap a call of
        // conta. Codes 07 and 34 are not wrapped and thus leave DBEdit1 as it was.
        auto valor = [](std::vector<EstadoComponenteModalidade> e) {
            e.push_back({"DBEdit1", P::SomenteLeitura, false});
            return e;
        };
        // Code 34 is the entry that shows the INSS panel, and its list item is among those without
        // kInss, so the code chosen there is not cleared by the item. Codes 30 and 31 use the
        // second tab and set no component states.
        p.Codigos = {
            {{"01"}, "TabSheet1", "Crédito em Conta Corrente", X::Inalterado, X::Inalterado, {}, "", false, false, false,
             valor(conta(true, true, true, false))},
            {{"02"}, "TabSheet1", "Crédito Administrativo", X::Inalterado, X::Inalterado, {}, "", false, false, false,
             valor(conta(true, true, false, false))},
            {{"03"}, "TabSheet1", "DOC - Documento de Ordem de Crédito", X::Inalterado, X::Inalterado, {}, "", false, false, false,
             valor(conta(true, true, true, false))},
            {{"05"}, "TabSheet1", "Crédito em Conta Poupança", X::Inalterado, X::Inalterado, {}, "", false, false, false,
             valor(conta(true, false, true, false))},
            {{"07"}, "TabSheet1", "Emissão de Cheque Salário", X::Inalterado, X::Inalterado, {}, "", false, false, false,
             conta(true, false, false, false)},
            {{"34"}, "TabSheet1", "Arrecadação de Tributos Federeais", X::Inalterado, X::Inalterado, {}, "", false, false, false,
             conta(false, false, false, true)},
            {{"30"}, "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC"},
            {{"31"}, "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança em outros Bancos"},
        };
        l.push_back(p);
    }
    // ---- Citibank ----
    {
        PaginaSetupModalidade p{745, std::nullopt, "TabCitibank", "pgFormaLancCtb",
                                {{"TabCreditoCCCtb", "Crédito em Conta Corrente"}, {"TabDupBancariaCtb", "Liquidação de Títulos"}},
                                "", "", "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"};
        p.Codigos = {{{"071", "072", "073", "083"}, "TabCreditoCCCtb", "", X::Mostra, X::Mostra},
                     {{"081"}, "TabDupBancariaCtb", "", X::Mostra, X::Mostra, {}, "", false, true}};
        // Matches the list, where 073 is the item that does not clear CODIGO_FILIAL.
        regras(p.Regras, {"pnlFilialCtb"}, P::Visivel, true, {"073"});
        l.push_back(p);
    }
    return l;
}

bool mesmoLeiaute(const std::optional<bool>& cnab240, const std::string& leiaute) {
    // Without a layout flag the entry fits any layout. Otherwise the text must equal CNAB 240
    // exactly for true and differ from it for false, so an empty or unknown layout, or one in
    // other letter case, selects the older variant: with false stored, "" gives false == false and
    // matches.
    return !cnab240 || *cnab240 == (leiaute == "CNAB 240");
}

} // namespace

const std::vector<std::string>& GruposTributoModalidade() {
    // Copies the constants on the first call, so that call must come after this file's namespace
    // constants have been initialised, not from a static initialiser that may run earlier. The
    // same applies to the two accessors below, whose builders use these constants.
    static const std::vector<std::string> g = {kEx, kParc, kRec, kOut, kIe, kDiv, kHon, kInssG, kRef, kFin, kFgts, kDoc};
    return g;
}

const std::vector<ListaFixaModalidade>& ListasFixasModalidade() {
    // Built once, on the first call, and kept until the program ends; the language makes this
    // initialisation thread-safe. The vector is const and never grows, so the pointers
    // ListaFixaDoBanco hands out stay valid.
    static const std::vector<ListaFixaModalidade> l = criaListas();
    return l;
}

const std::vector<PaginaSetupModalidade>& PaginasSetupModalidade() {
    static const std::vector<PaginaSetupModalidade> l = criaPaginas();
    return l;
}

const ListaFixaModalidade* ListaFixaDoBanco(double Banco, const std::string& Leiaute) {
    // The first match wins. The bank arrives as a double and is compared with the stored integer
    // exactly, so 237.0 matches and 237.5 or NaN matches nothing. A bank without a fixed list
    // gives nullptr, which callers have to expect.
    for (const ListaFixaModalidade& l : ListasFixasModalidade())
        if (l.Banco == Banco && mesmoLeiaute(l.LeiauteCnab240, Leiaute)) return &l;
    return nullptr;
}

const PaginaSetupModalidade* PaginaSetupDoBanco(double Banco, const std::string& Leiaute) {
    // Uses the same matching as ListaFixaDoBanco, so a bank and layout lead to the list and page
    // that belong together. With bank 237 and CNAB 240, the older page is passed over because its
    // flag is false, and the later one is returned.
    for (const PaginaSetupModalidade& p : PaginasSetupModalidade())
        if (p.Banco == Banco && mesmoLeiaute(p.LeiauteCnab240, Leiaute)) return &p;
    return nullptr;
}

const ConfigCodigoModalidade* ConfigDoCodigo(const PaginaSetupModalidade& Pagina, const std::string& Codigo) {
    // Searches the code groups in order and returns the first that contains the code; 23 on the
    // page of bank 1 gives the entry shared by 22, 23 and 24. Not every listed code has an entry:
    // 99 in the CNAB 240 list of bank 237 gives nullptr. The pointer refers into Pagina and is
    // valid only as long as that object is.
    for (const ConfigCodigoModalidade& c : Pagina.Codigos)
        for (const std::string& x : c.Codigos)
            if (x == Codigo) return &c;
    return nullptr;
}

int ItemDaDescricaoModalidade(const ListaFixaModalidade& Lista, const std::string& Descricao) {
    // Compares the whole text byte for byte, including case, accents and a closing tab, and
    // returns the first match or -1, so the result must be checked before it is used as an index.
    // In the CNAB 240 list of bank 237, "Crédito em Conta Corrente" with its tab gives 3, without
    // it -1.
    for (std::size_t i = 0; i < Lista.Itens.size(); ++i)
        if (Lista.Itens[i].Texto == Descricao) return static_cast<int>(i);
    return -1;
}

// The one place that defines how group names are formed; referencia and the instalment rule of
// bank 356 go through it. The form has to match the component names in the dialog, for example
// TabIpvaReal_NUMERO_PARCELA_NOTIFICACAO.
std::string GrupoModalidade(const std::string& Aba, const std::string& Grupo) { return Aba + "_" + Grupo; }
// Names the label that belongs to the exercise texts in the page entries, one per tax tab, for
// example TabTributoBB_lblExercicio.
std::string RotuloExercicioModalidade(const std::string& Aba) { return Aba + "_lblExercicio"; }

} // namespace orbek
