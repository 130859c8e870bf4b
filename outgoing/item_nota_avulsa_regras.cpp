/*
 * Builds the SQL that lists and stores the items of an outgoing note, gives new items their first
 * values, checks an item before it is stored and deletes one with its links. One column table and
 * one function for each column's value expression feed the select, the insert and the update, so
 * the null defaults are the same on reading and writing. The checks work directly on the item's
 * dataset, ask the item form through FichaItemNota for what only it knows, and write looked-up
 * descriptions, keys and defaults back as they go. A failed check leaves by exception, while the
 * smaller rule functions return a text for their caller to raise or show.
 */
#include "outgoing/item_nota_avulsa_regras.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "outgoing/campos_nota.h"

#include <charconv>
#include <vector>

namespace orbek {

namespace {

// The written columns of an item (the key and the note's key come first on insert).
const char* const kColunasItem[] = {
    "DESCRICAO", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "INSS", "IRRF", "IPI", "ICMS",
    "CODIGO_UNIDADE_MEDIDA", "CODIGO_SITUACAO_TRIBUTARIA", "PESO", "REDUCAO_BASE_ICMS", "DESCONTO_VALOR", "IPI_VALOR",
    "CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "ISS", "TIPO", "CODIGO_NATUREZA_OPERACAO", "VALOR_UNITARIO_PAUTA", "ID_BEM",
    "ID_TIPO_BAIXA_BEM", "OBSERVACAO_BAIXA_BEM", "CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM", "RESPONSAVEL_BEM",
    "OBSERVACAO_LOCAL_BEM", "CODIGO_MATERIAL", "SITUACAO_TRIBUTARIA_IPI", "BASE_CALCULO_ICMS", "ALIQUOTA_ICMS_NFE",
    "VALOR_ICMS_NFE", "BASE_CALCULO_IPI", "ALIQUOTA_IPI_NFE", "VALOR_IPI_NFE", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST",
    "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS",
    "VALOR_COFINS_NFE", "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "MODALIDADE_ICMS_ST",
    "MODALIDADE_ICMS", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "CODIGO_ALMOXARIFADO", "CODIGO_PRODUTO_ANP",
    "UF_CONSUMO", "DESPESAS_ACESSORIAS", "ID_NATUREZA_RECEITA_PIS_COFINS", "ID_OBSERVACAO_PIS_COFINS",
    "BASE_CALCULO_ISS", "VALOR_ISS", "IVA_INCISO", "CODIGO_NCM", "DESCONTO_PERCENTUAL", "BASE_CALCULO_ICMS_UF_DESTINO",
    "ALIQUOTA_ICMS_INTER", "ALIQUOTA_CREDITO_PRESUMIDO_MT", "ALIQ_ICMS_INTERNA_UF_DESTINO",
    "PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_ICMS_INTER_PART", "VALOR_COMBATE_POBREZA", "VALOR_ICMS_INTER_UF_DESTINO",
    "VALOR_ICMS_INTER_UF_REM", "ALIQ_INT_REDUCAO_DEST_DIFAL", "NUMERO_DRAWNBACK", "DESCRICAO_PRODUTO_ANP",
    "FORMATO_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
    "VALOR_ICMS_ST_RETIDO", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "OPERACAO_ST_DIEF", "ICMS_DIFERIDO",
    "FORMA_CALCULO_DIFAL", "ALIQUOTA_CREDITO_PRESUMIDO", "ALIQUOTA_RETENCAO", "COD_AJUSTE_CREDITO_PRESUMIDO",
    "ID_HISTORICO_CRED_PRESUMIDO", "COD_AJUSTE_PRESUMIDO_APURACAO", "MOTIVO_DESONERACAO_ICMS",
    "COD_AJUSTE_ICMS_DESONERADO", "POSSUI_RESOLUCAO_ICMS_SEFAZ", "BASE_ICMS_MANUAL", "BASE_ICMS_ST_MANUAL",
    "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "MOTREDADREM",
    "VICMSMONOOP", "VICMSMONODIF", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "PERCENTUAL_INDICE_MISTURA",
    "PERCENTUAL_DESTINO"};

// Flags stored 0 when null.
const char* const kZeroQuandoNulo[] = {"POSSUI_RESOLUCAO_ICMS_SEFAZ", "BASE_ICMS_MANUAL", "BASE_ICMS_ST_MANUAL",
                                       "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL"};

// Gives the SQL expression that stores column c: its bind parameter, wrapped in NVL when the
// column has a null default. "ICMS" gives ":ICMS" and "BASE_ICMS_MANUAL" gives
// "NVL(:BASE_ICMS_MANUAL::double precision, 0)". SqlItemServico takes this text apart, so a new
// default must keep the "NVL(" start and have its first comma just before the default.
std::string valorColunaItem(const std::string& c) {
    for (const char* z : kZeroQuandoNulo)
        if (c == z) return "NVL(:" + c + "::double precision, 0)";
    // The same 9 that DefaultsItemServico puts in a new item, so a value cleared later is still
    // stored as the default.
    if (c == "MOTREDADREM") return "NVL(:MOTREDADREM::double precision, 9)";
    return ":" + c;
}

using campos_nota::apara;
using campos_nota::numero;
using campos_nota::texto;
using campos_nota::vazio;

// Raises the refusal of one step of the item checks; Passo is the number in the step comments of
// ChecaItemAntesGravar. Since it never returns, callers go on without an else and may rely on the
// refused condition being false afterwards.
[[noreturn]] void recusa(int Passo, const std::string& Texto, std::string Campo = {}, std::string Aba = {},
                         Refusal::Kind Tipo = Refusal::Kind::Error, std::string Titulo = {}) {
    throw RecusaItemNota(Passo, Tipo, Texto, std::move(Campo), std::move(Aba), std::move(Titulo));
}

} // namespace

// ---- Item query ----

std::string SqlItemServico() {
    // The written columns as stored, the flags that read 0 and MOTREDADREM 9 when null.
    std::string colunas = "X.SEQUENCIAL_ITEM_NOTA_SERVICO, X.SEQUENCIAL_NOTA_SAIDA";
    // Turns each write expression into its read form, so that a column added to kColunasItem is
    // selected as well as written.
    for (const char* c : kColunasItem) {
        const std::string v = valorColunaItem(c);
        colunas += ", ";
        // The rfind at position 0 tests for the "NVL(" start. For MOTREDADREM the tail from the
        // first comma is ", 9)", which gives "NVL(X.MOTREDADREM, 9) AS MOTREDADREM"; the alias
        // keeps the field name that the update statements bind.
        colunas += v.rfind("NVL(", 0) == 0 ? "NVL(X." + std::string(c) + v.substr(v.find(','), std::string::npos) + " AS " + c
                                           : "X." + std::string(c);
    }
    // The inner select narrows the table to one note before the joins. The lookups are left joins,
    // so an item with a blank or unknown code still appears, with a null description. The nature's
    // name comes from a sub-select with MAX, so several rows for one nature code cannot repeat the
    // item. CONTADOR is numbered in the same order as the final sort and so runs 1, 2, 3 down the
    // list, whatever gaps the keys have.
    return "SELECT /*PRG# 4488*/ I.*,"
           "  ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO) AS CONTADOR,"
           "  SUBSTR(I.DESCRICAO, 1, 200) AS DESCRICAO_ITEM,"
           "  UM.DESCRICAO AS UNIDADE_MEDIDA, ST.DESCRICAO AS DESCRICAO_SITUACAO_TRIBUTARIA,"
           "  (SELECT MAX(N.NOME) FROM ORBEK_MAT.NATUREZA_OPERACAO N"
           "    WHERE N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO AND N.OPERACAO = 'S')"
           "    AS DESCRICAO_NATUREZA_OPERACAO,"
           "  BE.CODIGO_BEM, BE.DESCRICAO AS DESC_BEM, TB.DESCRICAO AS DESC_TIPO_BAIXA,"
           "  OC.DESCRICAO AS DESC_OBJETO_CUSTO, LB.DESCRICAO AS DESC_LOCAL,"
           "  SI.DESCRICAO AS DESCRICAO_SITUACAO_IPI, SP.DESCRICAO AS DESCRICAO_SITUACAO_PIS,"
           "  SC.DESCRICAO AS DESCRICAO_SITUACAO_COFINS,"
           "  CF.ID_CLASSIFICACAO_FISCAL, CF.UNIDADE_TRIBUTAVEL, AL.NOME AS DESCRICAO_ALMOXARIFADO"
           " FROM (SELECT " + colunas + " FROM ORBEK_MAT.ITEM_NOTA_SERVICO X"
           "      WHERE X.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA::double precision) I"
           "  LEFT JOIN ORBEK_MAT.UNIDADE_MEDIDA UM ON UM.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA"
           "  LEFT JOIN ORBEK_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA"
           "  LEFT JOIN ORBEK_FIS.BEM BE ON BE.ID_BEM = I.ID_BEM"
           "  LEFT JOIN ORBEK_FIS.TIPO_BAIXA_BEM TB ON TB.ID_TIPO_BAIXA_BEM = I.ID_TIPO_BAIXA_BEM"
           "  LEFT JOIN ORBEK_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM"
           "  LEFT JOIN ORBEK_FIS.LOCAL LB ON LB.ID_LOCAL = I.ID_LOCAL_BEM"
           "  LEFT JOIN ORBEK_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_TRIBUTARIA = I.SITUACAO_TRIBUTARIA_IPI"
           "  LEFT JOIN ORBEK_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP"
           "    ON SP.CODIGO_SITUACAO_TRIBUTARIA = I.SITUACAO_TRIBUTARIA_PIS"
           "  LEFT JOIN ORBEK_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SC"
           "    ON SC.CODIGO_SITUACAO_TRIBUTARIA = I.SITUACAO_TRIBUTARIA_COFINS"
           "  LEFT JOIN ORBEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
           "  LEFT JOIN ORBEK_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL"
           "  LEFT JOIN ORBEK_MAT.ALMOXARIFADO AL ON AL.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO"
           " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO";
}

// Fills the three statements in one pass over kColunasItem, so columns, values and SET parts stay
// in step.
void PreparaUpdItemServico(db::UpdateSQL& Upd) {
    std::string colunas = "SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA",
                valores = ":SEQUENCIAL_ITEM_NOTA_SERVICO, :SEQUENCIAL_NOTA_SAIDA", sets;
    for (const char* c : kColunasItem) {
        colunas += std::string(", ") + c;
        valores += ", " + valorColunaItem(c);
        // The separator depends on sets being empty because SET starts with no key column, unlike
        // the two insert lists, which already hold the keys.
        sets += std::string(sets.empty() ? "" : ", ") + c + " = " + valorColunaItem(c);
    }
    Upd.InsertSQL().setText("INSERT /*PRG# 4488*/ INTO ORBEK_MAT.ITEM_NOTA_SERVICO (" + colunas + ") VALUES (" + valores +
                            ")");
    // The note's key is not among the SET columns, so an update cannot move an item to another
    // note. The row is found by the OLD_ parameter, the key as it was read.
    Upd.ModifySQL().setText("UPDATE /*PRG# 4488*/ ORBEK_MAT.ITEM_NOTA_SERVICO SET " + sets +
                            " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO");
    Upd.DeleteSQL().setText("DELETE /*PRG# 4488*/ FROM ORBEK_MAT.ITEM_NOTA_SERVICO"
                            " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO");
}

// Sets the formats from the general to the particular: a later call replaces the format an earlier
// one gave the same column, so the order of the calls matters.
void FormatosItemServico(db::DataSet& Itens) {
    // A name the dataset lacks is skipped, so a query with fewer columns can use the same formats.
    auto formato = [&Itens](std::initializer_list<const char*> Campos, const char* Formato) {
        for (const char* c : Campos)
            if (db::Field* f = Itens.FindField(c)) f->setDisplayFormat(Formato);
    };
    // Every amount, base and rate first; the named columns below take their own.
    for (int i = 0; i < Itens.FieldCount(); ++i) {
        db::Field& f = Itens.Fields(i);
        // Only floating-point fields of the Data kind take the general format; text and other
        // kinds of field are left alone.
        if (f.kind() == db::FieldKind::Data && f.dataType() == db::FieldType::Float) f.setDisplayFormat(",0.00");
    }
    formato({"QUANTIDADE", "VALOR_UNITARIO_PAUTA", "VALOR_TOTAL", "DESPESAS_ACESSORIAS"}, "##,###,##0.00");
    formato({"VALOR_UNITARIO"}, "##,###,##0.00000000");
    formato({"PESO"}, "##,###,##0.0000");
    formato({"INSS", "ISS", "IRRF", "IPI"}, "##0.00");
    formato({"ICMS", "REDUCAO_BASE_ICMS"}, "##0.0000");
    formato({"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "REDUCAO_BASE_ICMS_ST", "ADREMICMSRETEN",
             "ADREMICMSRET"},
            ",0.0000");
    // Keys, the counter and the nature code are numbers but not amounts. They come last because
    // the general pass above may have given them the two decimals of an amount.
    for (const char* c : {"SEQUENCIAL_ITEM_NOTA_SERVICO", "SEQUENCIAL_NOTA_SAIDA", "CONTADOR", "CODIGO_NATUREZA_OPERACAO"})
        if (db::Field* f = Itens.FindField(c)) f->setDisplayFormat("");
}

// Fills a new item. Its key is taken from the sequence here and not at the insert, so the item
// already has an identity that its asset and export links can refer to.
void DefaultsItemServico(db::DataSet& Item, double SequencialNota, int Linhas) {
    Item.FieldByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(SequencialNota);
    Item.FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").setAsFloat(ProximaSequencia("ORBEK_MAT.SQ_ITEM_NOTA_SERVICO"));
    // Zero instead of null for the amounts, rates and manual-base flags. ICMS_DIFERIDO at 0 lies
    // inside the range that step 3 accepts. POSSUI_RESOLUCAO_ICMS_SEFAZ is not set here and gets
    // its 0 from the NVL of the statements.
    for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "INSS", "IRRF", "ISS", "IPI", "ICMS",
                          "REDUCAO_BASE_ICMS", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "IPI_VALOR",
                          "DESPESAS_ACESSORIAS", "ICMS_DIFERIDO", "PERCENTUAL_INDICE_MISTURA", "BASE_ICMS_MANUAL",
                          "BASE_ICMS_ST_MANUAL", "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL"})
        Item.FieldByName(c).setAsFloat(0);
    Item.FieldByName("TIPO").setAsString("P");
    // With 3 items listed the new one shows 4. CONTADOR is computed by the query and never
    // written, so a dataset without it is accepted.
    if (db::Field* c = Item.FindField("CONTADOR")) c->setAsFloat(Linhas + 1);
    Item.FieldByName("MODALIDADE_ICMS").setAsFloat(3);
    Item.FieldByName("MOTREDADREM").setAsFloat(9);
}

// ---- Rules ----

std::string RecusaNaturezaUF(const std::string& TipoNatureza, const std::string& UFNota, const std::string& UFEmpresa) {
    // The UFs are compared as exact text. A note to SP from a company in SP refuses nature type
    // 'FE' here, while a note to RJ from the same company accepts it.
    if (UFNota == UFEmpresa && TipoNatureza != "DE")
        return "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!";
    if (UFNota == "EX" && TipoNatureza != "EI")
        return "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !";
    // The tests are not chained with else: a same-state 'DE' nature passes the first one and
    // arrives here, so this one must exclude that state and 'EX' itself. A blank note UF counts as
    // another state when the company's UF is filled.
    if (UFNota != UFEmpresa && UFNota != "EX" && TipoNatureza != "FE")
        return "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!";
    return {};
}

void FichaItemNota::CompletaValores(db::DataSet&) {
    // Hook: the item value engine (Valor_Unitario / Valor_Total of the item form).
    throw Refusal("O cálculo dos valores do item ainda não está disponível nesta versão.", Refusal::Kind::Information);
}

// False makes step 9 of ChecaItemAntesGravar abort without a text of its own. A form must override
// this for an item to be stored, except on electronic service notes, which skip that step.
bool FichaItemNota::ValidaProdutoServico(db::DataSet&) { return false; }

// Besides checking the code, it keeps SEQUENCIAL_PRODUTO in step with it: the product's key for a
// product, cleared for a service. A refused code leaves the field as it was. The caller must tell
// "-" from a real message before showing the result.
std::string ValidaCodigoProdutoServico(db::Database& Banco, db::DataSet& Item,
                                       const std::optional<std::string>& CodigoServico) {
    const std::string produto = apara(texto(Item, "CODIGO_PRODUTO"));
    // A given CodigoServico wins even when it is blank; the item's own code is read only when the
    // argument is absent.
    const std::string material = apara(CodigoServico ? *CodigoServico : texto(Item, "CODIGO_MATERIAL"));
    // Both codes must be blank for this exit. A product item with a blank product code but a
    // filled material goes on and is looked up by the blank code.
    if (produto.empty() && material.empty()) return "-";
    // Any TIPO other than 'S' is checked as a product.
    const bool servico = texto(Item, "TIPO") == "S";
    db::Query q(Banco);
    if (!servico) {
        // When several products share the code, the sort makes the lowest key the one copied into
        // the item.
        AbreConsulta(q, "select /*4488*/ p.sequencial_produto from orbek_ven.produto p"
                        " where p.codigo_produto = :produto::varchar order by p.sequencial_produto",
                     {{"produto", db::Value(produto)}});
        if (q.IsEmpty()) return "Código de produto inexistente. Por favor informe um produto válido!";
        Item.FieldByName("SEQUENCIAL_PRODUTO").setValue(q.Fields(0).value());
        return {};
    }
    // A service is a material of type 'S' by number: a code that is not a number names none.
    double codigo = 0;
    // The whole text must be consumed: "12A" stops at the A and "1,5" at the comma, so both are
    // refused, and an empty text gives an error code. The parse does not depend on the locale, so
    // the decimal mark is the point.
    const auto [fim, erro] = std::from_chars(material.data(), material.data() + material.size(), codigo);
    const bool numeroValido = erro == std::errc() && fim == material.data() + material.size();
    if (numeroValido)
        AbreConsulta(q, "select 1 from orbek_mat.material m"
                        " where m.codigo_material = :material::double precision and m.tipo_material = 'S'",
                     {{"material", db::Value(codigo)}});
    // The order of the two tests matters: the query was opened only for a valid number, so it must
    // not be read otherwise.
    if (!numeroValido || q.IsEmpty()) return "Código de serviço inexistente. Por favor informe um serviço válido!";
    // Removes the product key left behind when the item was a product before.
    Item.FieldByName("SEQUENCIAL_PRODUTO").clear();
    return {};
}

// Does not look at TIPO itself; the caller applies it to product items only. The item is written
// only after both lookups succeed, so a refusal leaves its fuel fields unchanged.
void RegraCombustivel(db::DataSet& Item, db::Database& Banco, const std::string& UFNota) {
    db::Query n(Banco);
    AbreConsulta(n, "select max(nvl(n.cfop_combustivel, 0)) as combustivel from orbek_mat.natureza_operacao n"
                    " where n.codigo_natureza_operacao = :natureza::double precision and n.operacao = 'S'",
                 {{"natureza", db::Value(numero(Item, "CODIGO_NATUREZA_OPERACAO"))}});
    // An aggregate without a group returns one row even when nothing matches, so an unknown or
    // blank nature shows up here as a null and the rule does not apply.
    if (n.IsEmpty() || n.Fields(0).isNull() || n.Fields(0).asFloat() != 1) return;
    db::Query m(Banco);
    // Rows without an ANP code are dropped before the limit. If two products share the code and
    // only the second one's material has an ANP code, that second one is used.
    AbreConsulta(m, "select m.codigo_produto_anp, m.descricao_produto_anp from orbek_ven.produto p"
                    "  join orbek_mat.material m on m.codigo_material = p.codigo_material"
                    " where p.codigo_produto = :produto::varchar and m.codigo_produto_anp is not null"
                    " order by p.sequencial_produto limit 1",
                 {{"produto", db::Value(apara(texto(Item, "CODIGO_PRODUTO")))}});
    // The query has already excluded null codes; the trim catches a code made only of blanks.
    if (m.IsEmpty() || apara(m.Fields(0).asString()).empty())
        recusa(11, "A natureza de operação informada é de notas fiscais de combustível e o produto informado não possui "
                   "um código ANP cadastrado. Por favor verifique!",
               "CODIGO_NATUREZA_OPERACAO");
    Item.FieldByName("CODIGO_PRODUTO_ANP").setValue(m["CODIGO_PRODUTO_ANP"].value());
    Item.FieldByName("DESCRICAO_PRODUTO_ANP").setValue(m["DESCRICAO_PRODUTO_ANP"].value());
    // A blank note UF is stored as null, not as an empty text.
    Item.FieldByName("UF_CONSUMO").setValue(UFNota.empty() ? db::Value() : db::Value(UFNota));
}

// Runs the steps in order and stops at the first failure by exception. Steps also write to Item,
// and nothing here undoes those writes: an item refused at step 12 keeps the descriptions,
// reference price and tax situations set before. Without a form only steps 14 and 15 run.
void ChecaItemAntesGravar(db::DataSet& Item, db::Database& Banco, const ContextoItemNota& ctx, FichaItemNota* Ficha) {
    if (Ficha) {
        // 1
        Ficha->CompletaValores(Item);
        bool servicoEletronico = false;
        // 2
        if (ctx.NotaServicoEletronica == 1) {
            // On an electronic service note the item is forced to be a service, whatever was
            // typed, and steps 3 to 12 are skipped. The asset count of step 13 and the closing
            // steps still apply.
            Item.FieldByName("TIPO").setAsString("S");
            servicoEletronico = true;
        }
        if (!servicoEletronico) {
            // 3
            const double diferido = numero(Item, "ICMS_DIFERIDO");
            // Both ends of the range are accepted: 0 and 100 pass, 100.01 and -0.01 are refused.
            if (diferido > 100)
                recusa(3, "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!",
                       "ICMS_DIFERIDO", {}, Refusal::Kind::Error, "Atenção");
            if (diferido < 0)
                recusa(3, "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!",
                       "ICMS_DIFERIDO", {}, Refusal::Kind::Error, "Atenção");
            // 4
            const db::Value icms = BuscaCampo("ORBEK_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", {},
                                              db::Value(texto(Item, "CODIGO_SITUACAO_TRIBUTARIA")));
            // Written before the result is tested, so an invalid code also replaces the
            // description of the previous one on the form.
            if (db::Field* f = Item.FindField("DESCRICAO_SITUACAO_TRIBUTARIA")) f->setValue(icms);
            if (icms.isNullOrEmpty()) {
                // With the IVA page showing, the same missing code gets another text and another
                // tab. No else is needed because recusa does not return.
                if (Ficha->AbaIvaVisivel()) recusa(4, "Rubro não informado ou inválido!", "CODIGO_SITUACAO_TRIBUTARIA", "IVA");
                recusa(4, "Situação tributária do ICMS não informada ou inválida!", "CODIGO_SITUACAO_TRIBUTARIA", "ICMS");
            }
            // 5
            if (!Ficha->AbaIvaVisivel()) {
                // The IPI situation is required only while the IVA page is hidden.
                const db::Value ipi = BuscaCampo("ORBEK_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO",
                                                 "CODIGO_SITUACAO_TRIBUTARIA", {},
                                                 db::Value(texto(Item, "SITUACAO_TRIBUTARIA_IPI")));
                if (db::Field* f = Item.FindField("DESCRICAO_SITUACAO_IPI")) f->setValue(ipi);
                if (ipi.isNullOrEmpty())
                    recusa(5, "Situação tributária do IPI não informada ou inválida!", "SITUACAO_TRIBUTARIA_IPI", "IPI");
            }
            // 6
            if (!Item.FieldByName("CODIGO_NATUREZA_OPERACAO").isNull()) {
                db::Query n(Banco);
                // Outgoing natures ('S') only. If the code has several rows, the sort by type
                // decides which one is read, and only that row is tested against the UFs.
                AbreConsulta(n, "select n.tipo_natureza, n.nome from orbek_mat.natureza_operacao n"
                                " where n.codigo_natureza_operacao = :natureza::double precision and n.operacao = 'S'"
                                " order by n.tipo_natureza",
                             {{"natureza", db::Value(numero(Item, "CODIGO_NATUREZA_OPERACAO"))}});
                if (n.IsEmpty()) recusa(6, "Natureza de Operação inexistente !", "CODIGO_NATUREZA_OPERACAO");
                const std::string uf = RecusaNaturezaUF(n["TIPO_NATUREZA"].asString(), ctx.UFNota, ctx.UFEmpresa);
                if (!uf.empty()) recusa(6, uf, "CODIGO_NATUREZA_OPERACAO");
                if (db::Field* f = Item.FindField("DESCRICAO_NATUREZA_OPERACAO")) f->setValue(n["NOME"].value());
            }
            // 7
            if (!vazio(Item, "CODIGO_PRODUTO")) {
                // With no price table configured a null is bound, which matches no row, so the
                // step ends as if the product had no price.
                const db::Value tabela = LeConfiguracao("TABELA_PAUTA");
                db::Query p(Banco);
                AbreConsulta(p, "select max(ip.preco) from orbek_ven.item_preco ip"
                                "  join orbek_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto"
                                " where ip.codigo_tabela = :tabela::varchar and pr.codigo_produto = :produto::varchar"
                                "   and ip.preco > 0",
                             {{"tabela", tabela.isNull() ? db::Value() : db::Value(tabela.toString())},
                              {"produto", db::Value(apara(texto(Item, "CODIGO_PRODUTO")))}});
                db::Field& pauta = Item.FieldByName("VALOR_UNITARIO_PAUTA");
                // Without a price above zero the reference value becomes 0, even over a value
                // already there. With a price it only fills a null: for a table price of 12.50, a
                // null becomes 12.50 and a 10.00 stays.
                if (p.Fields(0).isNull()) pauta.setAsFloat(0);
                else if (pauta.isNull()) pauta.setValue(p.Fields(0).value());
            }
            // 8
            if (Ficha->ControlePatrimonial()) {
                // The column is looked up by itself, so the search only tells whether an active
                // row exists. An item without a cost object passes.
                if (!Item.FieldByName("CODIGO_OBJETO_CUSTO_BEM").isNull() &&
                    BuscaCampo("ORBEK_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", "ATIVO = 1",
                               Item.FieldByName("CODIGO_OBJETO_CUSTO_BEM").value())
                        .isNull())
                    recusa(8, "Objeto de Custo não está ativo! ", "CODIGO_OBJETO_CUSTO_BEM");
                // The write-off type is restricted only when the operation is 'T'; other
                // operations accept the type here without a lookup.
                if (!Item.FieldByName("ID_TIPO_BAIXA_BEM").isNull() && Ficha->OperacaoControlePatrimonial() == "T" &&
                    BuscaCampo("ORBEK_FIS.TIPO_BAIXA_BEM", "ID_TIPO_BAIXA_BEM", "ID_TIPO_BAIXA_BEM", "CLASSIFICACAO = 'T'",
                               Item.FieldByName("ID_TIPO_BAIXA_BEM").value())
                        .isNull())
                    recusa(8, "É necessário informar um Tipo de Baixa de Transferência! ", "ID_TIPO_BAIXA_BEM");
                // ID_BEM follows the asset code: when the dataset has CODIGO_BEM, the key is
                // looked up from it again and replaces the one already there.
                if (db::Field* codigo = Item.FindField("CODIGO_BEM"))
                    Item.FieldByName("ID_BEM").setValue(
                        BuscaCampo("ORBEK_FIS.BEM", "ID_BEM", "CODIGO_BEM", {}, db::Value(codigo->asString())));
            }
            // 9
            if (!Ficha->ValidaProdutoServico(Item)) Abort();
            // 10
            if (!Ficha->AbaIvaVisivel()) {
                // METODO_B counts only while the standard tax tab shows; with the tab hidden the
                // typed situations must be right by themselves.
                const bool metodoB = Ficha->AbaImpostosVisivel() && Ficha->MetodoPisCofins() == "METODO_B";
                if (!vazio(Item, "SITUACAO_TRIBUTARIA_PIS")) {
                    db::Query s(Banco);
                    // A lambda because the lookup may run twice: each call binds the PIS situation
                    // the item holds at that moment.
                    auto lePis = [&] {
                        AbreConsulta(s, "select /*PRG #1501*/ s.descricao from orbek_fis.situacao_tributaria_pis_cofins s"
                                        " where s.codigo_situacao_tributaria = :pis::varchar",
                                     {{"pis", db::Value(texto(Item, "SITUACAO_TRIBUTARIA_PIS"))}});
                    };
                    lePis();
                    if (s.IsEmpty() && metodoB) {
                        // An unknown situation gets a second chance under METODO_B: the form's
                        // parameters may replace it, and the new value is then looked up before
                        // the refusal.
                        Ficha->ParametrosPisCofinsMetodoB(Item);
                        lePis();
                    }
                    if (s.IsEmpty())
                        recusa(10, "Situação Tributária do PIS/COFINS não cadastrada!", "SITUACAO_TRIBUTARIA_PIS", "PIS");
                    if (db::Field* f = Item.FindField("DESCRICAO_SITUACAO_PIS")) f->setValue(s.Fields(0).value());
                    // PIS and COFINS must end up with the same situation. With the tax tab
                    // showing, COFINS is overwritten with the PIS one; with the tab hidden nothing
                    // is copied, and a different or blank COFINS is refused.
                    if (Ficha->AbaImpostosVisivel())
                        Item.FieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(Item.FieldByName("SITUACAO_TRIBUTARIA_PIS").value());
                    else if (texto(Item, "SITUACAO_TRIBUTARIA_COFINS") != texto(Item, "SITUACAO_TRIBUTARIA_PIS"))
                        recusa(10, "Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!",
                               "SITUACAO_TRIBUTARIA_COFINS", "COFINS", Refusal::Kind::Warning);
                } else if (metodoB) {
                    // A blank PIS situation is not refused under METODO_B, since the form's
                    // parameters are there to complete it.
                    Ficha->ParametrosPisCofinsMetodoB(Item);
                } else {
                    recusa(10, "É necessário informar a situação tributária de PIS/COFINS!", "SITUACAO_TRIBUTARIA_PIS",
                           "PIS");
                }
            }
            // 11
            if (texto(Item, "TIPO") == "P") RegraCombustivel(Item, Banco, ctx.UFNota);
            // 12
            const double almoxarifado = numero(Item, "CODIGO_ALMOXARIFADO");
            // A warehouse of 0 skips the check, so an item may be stored without one.
            if (almoxarifado != 0) {
                db::Query e(Banco);
                // A stock row for the material in that warehouse is enough; its balance is not
                // looked at.
                AbreConsulta(e, "select 1 from orbek_mat.estoque e"
                                " where e.codigo_material = :material::double precision"
                                "   and e.codigo_almoxarifado = :almoxarifado::double precision",
                             {{"material", db::Value(numero(Item, "CODIGO_MATERIAL"))},
                              {"almoxarifado", db::Value(almoxarifado)}});
                if (e.IsEmpty())
                    recusa(12, "Almoxarifado não cadastrado para este material, verifique o cadastro de Materiais na Aba "
                               "Estoque.",
                           "CODIGO_ALMOXARIFADO", {}, Refusal::Kind::Warning);
            }
        }
        // 13: more assets listed than the item's quantity.
        if (Ficha->QuantidadeBens() > numero(Item, "QUANTIDADE"))
            recusa(13, "A quantidade de bens não pode ser maior que a quantidade total de itens!", "QUANTIDADE", {},
                   Refusal::Kind::Warning);
    }
    // 14
    for (const char* c : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
        if (numero(Item, c) < 0) Item.FieldByName(c).setAsFloat(0);
    // Copied after the checks, so the rate column holds the final ICMS of the item, null included.
    Item.FieldByName("ALIQUOTA_ICMS_NFE").setValue(Item.FieldByName("ICMS").value());
    // 15: a changed nature recomputes the DIEF substitution operation the user did not change.
    db::Field& natureza = Item.FieldByName("CODIGO_NATUREZA_OPERACAO");
    db::Field& dief = Item.FieldByName("OPERACAO_ST_DIEF");
    const db::Value velha = natureza.oldValue();
    // A null nature counts as 0 on both sides, so going from null to 0 is not a change.
    const double antes = velha.isNull() ? 0 : velha.toDouble();
    const double agora = natureza.isNull() ? 0 : natureza.asFloat();
    // Both conditions are needed. If the nature goes from 5101 to 5401 and the operation is
    // untouched, it is computed again with the two ST values added, for example 120 + 30 = 150. If
    // the user changed the operation too, that choice stays. A change of the ST values alone
    // computes nothing.
    if (antes != agora && dief.value().toString() == dief.oldValue().toString())
        dief.setValue(RetornaOperacaoSTDief("'DE'", numero(Item, "VALOR_ICMS_ST") + numero(Item, "VALOR_ICMS_ST_RETIDO"),
                                            agora));
}

// Deletes the current row of Itens. The query must be attached to a database, which is used
// without a test; an empty list is left as it is.
void ExcluiItemServico(db::Query& Itens) {
    if (Itens.IsEmpty()) return;
    db::Database& banco = *Itens.database();
    // The key is copied before the delete, because afterwards the current row is no longer this
    // item.
    const db::Value item = Itens.FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value();
    // A transaction is started, committed or rolled back here only when none was open. Inside a
    // caller's transaction the error is passed on and the rollback is left to the caller.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        // The links go before the item, so no link is left pointing at a deleted one.
        banco.execute("delete from orbek_mat.item_nota_exportacao where sequencial_item_nota_servico = $1", {item});
        banco.execute("delete from orbek_mat.item_nota_servico_bem where sequencial_item_nota_servico = $1", {item});
        Itens.Delete();
        // Delete removes the row from the dataset; this sends the pending delete to the database
        // inside the transaction.
        Itens.ApplyUpdates();
        // The record form generates the note's tax lines again in this transaction (AposGravarItem).
        if (propria) banco.Commit();
    } catch (...) {
        // The transaction is tested again because the failure may have come from the commit and
        // already ended it.
        if (propria && banco.InTransaction()) banco.Rollback();
        // Takes back the pending delete, so the list shows the item again as the database still
        // has it.
        Itens.CancelUpdates();
        throw;
    }
    // Reached only on success, so the dataset drops its pending changes after its own commit.
    // Inside a caller's transaction this happens before that transaction ends.
    Itens.CommitUpdates();
}

} // namespace orbek
