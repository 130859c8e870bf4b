/*
 * Supplies the SQL, checks and refusals behind an outgoing note item's warehouse, its linked fixed
 * assets and its export links. The search texts list what a user may pick, and the matching
 * readers and insert query the database again, because a pick may no longer hold when it is used.
 * An export link is a row of item_nota_exportacao pointing to an incoming note or to an outgoing
 * remittance note, and the column that is filled decides which of the two link lists shows it. A
 * choice that fails its check leaves through recusa as an exception, while
 * ValidaQuantidadeExportada returns its message as text instead.
 */
#include "outgoing/item_nota_avulsa_exportacao.h"

#include "frame/u_orbek.h"
#include "outgoing/campos_nota.h"
#include "platform/db/transacao.h"

#include <cmath>

namespace orbek {

using campos_nota::apara;
using campos_nota::numero;
using campos_nota::texto;

// Shared by LeNotaEntradaExportacao and LeNotaRemessaExportacao. Their queries come back empty
// both for an unknown note and for one with no balance left, so the text has to cover both cases.
const char* const kNotaExportacaoNaoEncontrada =
    "Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!";

namespace {

// What an incoming note's item ie still has for export: bought less what issued stand-alone notes
// and export orders not cancelled took from that note for its material.
const char* const kSaldoItemEntrada =
    "(ie.quantidade"
    " - coalesce((select sum(x.quantidade_exportada) from orbek_mat.item_nota_exportacao x"
    "              join orbek_mat.item_nota_servico s on s.sequencial_item_nota_servico = x.sequencial_item_nota_servico"
    "              join orbek_mat.nota_saida n on n.sequencial_nota_saida = s.sequencial_nota_saida"
    "             where x.sequencial_nota_entrada = ie.sequencial_nota_entrada and x.codigo_material = ie.codigo_material"
    "               and n.situacao = 'I'), 0)"
    " - coalesce((select sum(pe.quantidade_exportada) from orbek_ven.item_pedido_exportacao pe"
    "              join orbek_ven.pedido p on p.sequencial_pedido = pe.sequencial_pedido"
    "             where pe.sequencial_nota_entrada = ie.sequencial_nota_entrada and pe.codigo_material = ie.codigo_material"
    "               and coalesce(p.situacao, ' ') <> 'C'), 0))";

// The CFOP of an electronic note's item as a number (null when it is not one).
const char* const kCfopItem = "(case when trim(i.cfop) ~ '^[0-9]+(\\.[0-9]+)?$' then trim(i.cfop)::double precision end)";

// The remittance notes of lot formation (the natures read by a sub-select; Truncado compares the
// CFOP and the natures without their decimals) whose electronic note is authorised and has no
// export link of its own, per item with its material and lot balance.
std::string remessasLote(bool Truncado, const std::string& Filtro) {
    // A CFOP text that is not a number becomes null in kCfopItem, and null matches nothing in the
    // "in" below, so such an item drops out instead of failing the cast. With Truncado, 5501.10 is
    // compared as 5501; without it, 5501.10 and 5501 are different codes.
    const std::string cfop = Truncado ? std::string("trunc(") + kCfopItem + ")" : std::string(kCfopItem);
    // Must be truncated together with the CFOP: with only one side cut, a nature kept with
    // decimals would never equal the whole number.
    const std::string natureza = Truncado ? "trunc(n.codigo_natureza_operacao)" : "n.codigo_natureza_operacao";
    // Gives one row per item of the electronic note, so two items of the same material repeat the
    // same lot balance. Filtro is glued on after the last condition: it must be empty or begin
    // with " and", and it may use the aliases of this query, such as ns. The document number falls
    // back to the outgoing note's own number when the electronic note has none.
    return "select ns.sequencial_nota_saida, ns.data_emissao, ns.especie, ns.serie,"
           " coalesce(nf.numero_documento, ns.nota_saida) numero_documento,"
           " coalesce(c.razao_social, c.nome_cliente) nome_dest, pr.codigo_material, pr.codigo_unidade_medida,"
           " pkg_nota_saida.saldo_produto_ns_exp_lote(ns.sequencial_nota_saida, pr.codigo_material, 0) quantidade_lote"
           " from orbek_mat.nota_saida ns"
           " join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal"
           " join orbek_nfe.item_nota i on i.id_nota_fiscal = nf.id_nota_fiscal"
           " join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto"
           " left join orbek_fin.cliente c on c.codigo_cliente = ns.codigo_cliente"
           " where nf.situacao = 'A'"
           "   and " + cfop + " in (select " + natureza + " from orbek_mat.natureza_operacao n"
           "                        where coalesce(n.remessa_formacao_lote, 0) = 1)"
           "   and not exists (select 1 from orbek_mat.item_nota_exportacao x"
           "                    join orbek_mat.item_nota_servico s on s.sequencial_item_nota_servico = x.sequencial_item_nota_servico"
           "                    join orbek_mat.nota_saida n2 on n2.sequencial_nota_saida = s.sequencial_nota_saida"
           "                   where n2.id_nota_fiscal = nf.id_nota_fiscal)"
           "   and pkg_nota_saida.saldo_produto_ns_exp_lote(ns.sequencial_nota_saida, pr.codigo_material, 0) > 0" +
           Filtro;
}

// Being noreturn, it lets callers write their checks one after another without an else. Campo
// names the field the refusal concerns and stays empty when no single field is at fault.
[[noreturn]] void recusa(const std::string& Texto, Refusal::Kind Tipo, const char* Campo = "") {
    throw RecusaExportacaoItem(Texto, Tipo, Campo);
}

} // namespace

// ---- Warehouse ----

std::string SqlPesquisaAlmoxarifado() {
    // A row in estoque is enough for a warehouse to be listed; its quantity is not looked at, so
    // one with zero stock of the material still appears. The quoted aliases are the column titles
    // of the search.
    return "select /*PRG# 4489*/ a.codigo_almoxarifado \"Código\", a.nome \"Descrição\" from orbek_mat.v_almoxarifado a"
           " where a.codigo_empresa = :empresa::double precision"
           "   and exists (select 1 from orbek_mat.estoque e where e.codigo_almoxarifado = a.codigo_almoxarifado"
           "                  and e.codigo_material = :material::double precision)";
}

// Applies the same company and stock conditions as SqlPesquisaAlmoxarifado, so a typed code finds
// a name just when the search would have listed it. Any other code, a null one included, gives a
// null value and no refusal.
db::Value NomeAlmoxarifado(db::Database& Banco, double Empresa, const db::Value& Almoxarifado, const db::Value& Material) {
    db::Query q(Banco);
    AbreConsulta(q,
                 "select a.nome from orbek_mat.v_almoxarifado a"
                 " where a.codigo_almoxarifado = :almoxarifado::double precision"
                 "   and a.codigo_empresa = :empresa::double precision"
                 "   and exists (select 1 from orbek_mat.estoque e where e.codigo_almoxarifado = a.codigo_almoxarifado"
                 "                  and e.codigo_material = :material::double precision)",
                 {{"almoxarifado", Almoxarifado}, {"empresa", db::Value(Empresa)}, {"material", Material}});
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}

// ---- Fixed assets ----

std::string SqlBensItem() {
    // The parameter ID_ITEM_NOTA_SERVICO_BEM is compared with sequencial_item_nota_servico, so it
    // takes the key of the note item, not the key of a link.
    return "select /*PRG# 4489*/ x.id_item_nota_servico_bem, x.sequencial_item_nota_servico, x.id_bem, b.descricao,"
           " b.codigo_bem from orbek_mat.item_nota_servico_bem x join orbek_fis.bem b on b.id_bem = x.id_bem"
           " where x.sequencial_item_nota_servico = :ID_ITEM_NOTA_SERVICO_BEM::double precision"
           " order by x.id_item_nota_servico_bem";
}

// Sets the three statements that write an edited row of the SqlBensItem list back to the link
// table alone; b.descricao and b.codigo_bem come from the joined asset and are not written.
void PreparaUpdBensItem(db::UpdateSQL& Upd) {
    Upd.InsertSQL().setText("insert into orbek_mat.item_nota_servico_bem (id_item_nota_servico_bem,"
                            " sequencial_item_nota_servico, id_bem) values (:ID_ITEM_NOTA_SERVICO_BEM,"
                            " :SEQUENCIAL_ITEM_NOTA_SERVICO, :ID_BEM)");
    // The row is found by the OLD_ parameter, which stands apart from the new values being set;
    // the key itself is not changed.
    Upd.ModifySQL().setText("update orbek_mat.item_nota_servico_bem set sequencial_item_nota_servico ="
                            " :SEQUENCIAL_ITEM_NOTA_SERVICO, id_bem = :ID_BEM"
                            " where id_item_nota_servico_bem = :OLD_ID_ITEM_NOTA_SERVICO_BEM");
    Upd.DeleteSQL().setText("delete from orbek_mat.item_nota_servico_bem"
                            " where id_item_nota_servico_bem = :OLD_ID_ITEM_NOTA_SERVICO_BEM");
}

std::string SqlPesquisaBens() {
    // Leaves out assets already written off and those linked to this same item. An asset linked to
    // another item is still offered. IncluiBemItem repeats both conditions, so a change here
    // belongs there too.
    return "select /*PRG# 4489*/ b.descricao \"Descrição\", b.codigo_bem \"Código\", b.id_bem \"ID\" from orbek_fis.bem b"
           " where b.data_baixa is null"
           "   and not exists (select 1 from orbek_mat.item_nota_servico_bem x where x.id_bem = b.id_bem"
           "                      and x.sequencial_item_nota_servico = :item::double precision)";
}

// A count without grouping returns one row even when nothing matches, so the field can be read
// without an IsEmpty test. A null item matches no link and gives 0.
int QuantidadeBensItem(db::Database& Banco, const db::Value& Item) {
    db::Query q(Banco);
    AbreConsulta(q, "select count(*) from orbek_mat.item_nota_servico_bem where sequencial_item_nota_servico = :item::double precision",
                 {{"item", Item}});
    return q.Fields(0).asInteger();
}

// Links one asset to the item and returns the new link's key. Locking, counting and inserting
// share one transaction, because the lock on the item's row lasts only until that transaction
// ends. Quantidade is the caller's figure and is not read from the locked row.
double IncluiBemItem(db::Database& Banco, const db::Value& Item, double Quantidade, const db::Value& Bem) {
    double id = 0;
    db::EmTransacao(Banco, "inclui_bem_item", [&] {
        // The item's row held while its links are counted, so that two sessions cannot both add
        // the last asset the quantity allows.
        Banco.execute("select 1 from orbek_mat.item_nota_servico where sequencial_item_nota_servico = $1::double precision"
                      " for update",
                      {Item});
        // The count is taken before the insert, hence >= and not >: with a quantity of 3, counts
        // of 0, 1 and 2 let another asset in and a count of 3 is refused.
        if (QuantidadeBensItem(Banco, Item) >= Quantidade)
            recusa("A quantidade de bens não pode ser maior que a quantidade total de itens!", Refusal::Kind::Warning,
                   "QUANTIDADE");
        // Taken after the quantity check, so a refusal for quantity uses up no number. A refusal
        // after the insert does, which leaves a gap in the keys.
        id = ProximaSequencia("ORBEK_MAT.SQ_ITEM_NOTA_SERVICO_BEM", &Banco);
        // The asset's conditions sit inside the insert itself, so they are judged on the data at
        // the moment of writing and not on what the search showed earlier.
        const long long n = Banco.executeCount(
            "insert into orbek_mat.item_nota_servico_bem (id_item_nota_servico_bem, sequencial_item_nota_servico, id_bem)"
            " select $1::double precision, $2::double precision, b.id_bem from orbek_fis.bem b"
            "  where b.id_bem = $3::double precision and b.data_baixa is null"
            "    and not exists (select 1 from orbek_mat.item_nota_servico_bem x where x.id_bem = b.id_bem"
            "                       and x.sequencial_item_nota_servico = $2::double precision)",
            {db::Value(id), Item, Bem});
        // No row inserted means that the select found no asset to link: it was written off, is
        // already on this item, or its key does not exist. All three get the same text.
        if (n != 1)
            recusa("O bem escolhido foi baixado ou já está vinculado a este item! Por favor verifique!",
                   Refusal::Kind::Warning);
    });
    return id;
}

// Deletes by the link's own key, leaving the asset and the item untouched. A key that is no longer
// there deletes nothing and raises no refusal.
void ExcluiBemItem(db::Database& Banco, const db::Value& Link) {
    db::EmTransacao(Banco, "exclui_bem_item", [&] {
        Banco.execute("delete from orbek_mat.item_nota_servico_bem where id_item_nota_servico_bem = $1::double precision",
                      {Link});
    });
}

// ---- Export links ----

std::string SqlItemExportacao() {
    // The null test on sequencial_nota_saida keeps remittance links out of this list; they belong
    // to SqlItemExportacaoSaida. Left joins keep a link visible even when its note or supplier is
    // not found. The purchased quantity adds up every line of the material on the incoming note:
    // lines of 60 and 40 show 100.
    return "select /*PRG# 4489*/ x.id_item_nota_exportacao, x.sequencial_item_nota_servico, x.sequencial_nota_entrada,"
           " x.codigo_material, x.quantidade_exportada, x.numero_re,"
           " ne.nota_entrada, ne.especie, ne.serie, ne.data_entrada, ne.data_emissao,"
           " f.codigo_fornecedor || '-' || f.razao_social fornecedor,"
           " (select sum(ie.quantidade) from orbek_mat.item_entrada ie"
           "   where ie.sequencial_nota_entrada = x.sequencial_nota_entrada and ie.codigo_material = x.codigo_material)"
           "   quantidade"
           " from orbek_mat.item_nota_exportacao x"
           " left join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = x.sequencial_nota_entrada"
           " left join orbek_mat.fornecedor f on f.codigo_fornecedor = ne.codigo_fornecedor"
           " where x.sequencial_item_nota_servico = :item::double precision and x.sequencial_nota_saida is null"
           " order by x.id_item_nota_exportacao";
}

std::string SqlItemExportacaoSaida() {
    // Several products may share one material, so the join takes only the one with the lowest key;
    // otherwise the link would appear once per product. With products 7 and 9 on the same
    // material, the description of 7 is shown. The balance function receives the link's own key
    // here, where the remittance searches pass 0.
    return "select /*PRG# 4489*/ x.id_item_nota_exportacao, x.sequencial_item_nota_servico, x.sequencial_nota_saida,"
           " x.codigo_material, x.quantidade_exportada, x.numero_re,"
           " ns.nota_saida, ns.especie, ns.serie, ns.data_saida, ns.data_emissao,"
           " c.codigo_cliente || '-' || coalesce(c.razao_social, c.nome_cliente) cliente, pr.descricao produto,"
           " s.quantidade,"
           " pkg_nota_saida.saldo_produto_ns_exp_lote(x.sequencial_nota_saida, x.codigo_material,"
           "   x.id_item_nota_exportacao) quantidade_lote"
           " from orbek_mat.item_nota_exportacao x"
           " left join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = x.sequencial_nota_saida"
           " left join orbek_fin.cliente c on c.codigo_cliente = ns.codigo_cliente"
           " left join orbek_mat.item_nota_servico s on s.sequencial_item_nota_servico = x.sequencial_item_nota_servico"
           " left join orbek_ven.produto pr on pr.codigo_material = x.codigo_material"
           "   and pr.sequencial_produto = (select min(p2.sequencial_produto) from orbek_ven.produto p2"
           "                                 where p2.codigo_material = x.codigo_material)"
           " where x.sequencial_item_nota_servico = :item::double precision and x.sequencial_nota_saida is not null"
           " order by ns.data_emissao, x.id_item_nota_exportacao";
}

// Saida picks which note column the statements write. The insert names only that column and leaves
// the other to the table, which is what sorts the new row into SqlItemExportacao or
// SqlItemExportacaoSaida. The flag must therefore match the list the dataset was opened with.
void PreparaUpdItemExportacao(db::UpdateSQL& Upd, bool Saida) {
    const std::string nota = Saida ? "sequencial_nota_saida" : "sequencial_nota_entrada";
    const std::string param = Saida ? ":SEQUENCIAL_NOTA_SAIDA" : ":SEQUENCIAL_NOTA_ENTRADA";
    // Only the two fixed names chosen above are joined into the text; the row's values travel as
    // parameters.
    Upd.InsertSQL().setText("insert into orbek_mat.item_nota_exportacao (id_item_nota_exportacao, " + nota +
                            ", codigo_material, sequencial_item_nota_servico, quantidade_exportada, numero_re)"
                            " values (:ID_ITEM_NOTA_EXPORTACAO, " + param +
                            ", :CODIGO_MATERIAL, :SEQUENCIAL_ITEM_NOTA_SERVICO, :QUANTIDADE_EXPORTADA, :NUMERO_RE)");
    Upd.ModifySQL().setText("update orbek_mat.item_nota_exportacao set " + nota + " = " + param +
                            ", codigo_material = :CODIGO_MATERIAL, sequencial_item_nota_servico = :SEQUENCIAL_ITEM_NOTA_SERVICO,"
                            " quantidade_exportada = :QUANTIDADE_EXPORTADA, numero_re = :NUMERO_RE"
                            " where id_item_nota_exportacao = :OLD_ID_ITEM_NOTA_EXPORTACAO");
    Upd.DeleteSQL().setText("delete from orbek_mat.item_nota_exportacao where id_item_nota_exportacao = :OLD_ID_ITEM_NOTA_EXPORTACAO");
}

// Fills the current row of Link with a new key, the owning item and the product's material. The
// note, the quantity and the R.E. number remain to be entered and are examined by
// ChecaLinkExportacao.
void DefaultsItemExportacao(db::DataSet& Link, db::Database& Banco, const db::Value& Item, const std::string& Produto) {
    Link.FieldByName("ID_ITEM_NOTA_EXPORTACAO").setAsFloat(ProximaSequencia("orbek_mat.sq_item_nota_exportacao", &Banco));
    Link.FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").setValue(Item);
    db::Query q(Banco);
    // The code is compared exactly, so the spaces around it are cut first.
    AbreConsulta(q, "select codigo_material from orbek_ven.produto where codigo_produto = :produto::varchar",
                 {{"produto", db::Value(apara(Produto))}});
    // An unknown product code leaves the material null without a refusal.
    Link.FieldByName("CODIGO_MATERIAL").setValue(q.IsEmpty() ? db::Value() : q.Fields(0).value());
}

// Checks one link and stops at the first failure: the R.E. number, then the quantity, then the lot
// balance. A missing or null quantity reads as 0 and is refused with the zero and negative ones.
void ChecaLinkExportacao(db::DataSet& Link, db::Database& Banco, bool Saida) {
    if (apara(texto(Link, "NUMERO_RE")).empty())
        recusa("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!",
               Refusal::Kind::Error, "NUMERO_RE");
    if (numero(Link, "QUANTIDADE_EXPORTADA") <= 0)
        recusa("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!", Refusal::Kind::Error,
               "QUANTIDADE_EXPORTADA");
    // Incoming-note links end here, since only remittance links draw on a lot; the purchase
    // balance is tested when the note is read, in LeNotaEntradaExportacao.
    if (!Saida) return;
    // The lot's balance as the database has it now (the row's copy may be older than other links).
    db::Query q(Banco);
    AbreConsulta(q,
                 "select pkg_nota_saida.saldo_produto_ns_exp_lote(:nota::double precision, :material::double precision,"
                 " :link::double precision)",
                 {{"nota", Link.FieldByName("SEQUENCIAL_NOTA_SAIDA").value()},
                  {"material", Link.FieldByName("CODIGO_MATERIAL").value()},
                  {"link", Link.FieldByName("ID_ITEM_NOTA_EXPORTACAO").value()}});
    // A null balance counts as 0, so any quantity that got this far is refused. A quantity equal
    // to the balance passes: with 10 in the lot, 10 is accepted and 10.5 is not.
    const double saldo = q.Fields(0).isNull() ? 0 : q.Fields(0).asFloat();
    if (saldo < numero(Link, "QUANTIDADE_EXPORTADA"))
        recusa("Atenção! A quantidade exportada não poderá ser maior que a quantidade disponível no lote! Por favor "
               "verifique!",
               Refusal::Kind::Error, "QUANTIDADE_EXPORTADA");
}

// Compares the total of all the item's export links, incoming and outgoing together, with the
// item's own amount. It returns an empty text when they agree and the message otherwise, leaving
// the caller to decide what to do with it.
std::string ValidaQuantidadeExportada(db::Database& Banco, db::DataSet& Item) {
    // An item measured in exactly "KG" is compared by weight, any other unit by quantity.
    const double q = texto(Item, "CODIGO_UNIDADE_MEDIDA") == "KG" ? numero(Item, "PESO") : numero(Item, "QUANTIDADE");
    db::Query s(Banco);
    AbreConsulta(s,
                 "select coalesce(round(sum(quantidade_exportada)::numeric, 3), 0)::double precision"
                 " from orbek_mat.item_nota_exportacao where sequencial_item_nota_servico = :item::double precision",
                 {{"item", Item.FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}});
    const double soma = s.Fields(0).asFloat();
    // The sign chooses the word in the message: links adding up to 12.5 against an item of 12 give
    // 0.5 and "maior". An item without links sums to 0 through the coalesce, giving -12 and
    // "menor".
    const double d = soma - q;
    // Amounts of three decimals: a difference below a millionth is the same quantity.
    if (std::fabs(d) < 1e-6) return {};
    return std::string("Atenção! Na aba exportação, a quantidade informada que será exportada está ") +
           (d > 0 ? "maior" : "menor") + " que a quantidade do item da Nota! Quantidade exportada:" + db::formatFloat(soma) +
           ", Quantidade do item:" + db::formatFloat(q) + ".  Por Favor verifique!";
}

std::string SqlPesquisaNotaEntrada() {
    // The balance is worked out in an inner query so that the outer one can filter on it by name.
    // For example, 100 bought, less 30 exported by issued notes and 20 by orders not cancelled,
    // leaves 50 and the note is listed. Notes not yet issued take nothing off. The natures are
    // truncated, so 1501.02 counts as 1501, and a note already linked to this item for the same
    // material is left out.
    return std::string(
               "select /*PRG# 4489*/ q.sequencial_nota_entrada \"Código\", q.data_entrada \"Data Entrada\","
               " q.especie \"Espécie\", q.serie \"Série\", q.nota_entrada \"Documento\", q.fornecedor \"Fornecedor\","
               " q.quantidade \"Quantidade Compra\", q.unidade \"Unidade Medida\", q.saldo \"Saldo\" from ("
               "select ne.sequencial_nota_entrada, ne.data_entrada, ne.especie, ne.serie, ne.nota_entrada,"
               " f.codigo_fornecedor || '-' || f.razao_social fornecedor, ie.quantidade, pr.codigo_unidade_medida unidade, ") +
           kSaldoItemEntrada +
           " saldo"
           " from orbek_mat.nota_entrada ne"
           " left join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal"
           " join orbek_mat.item_entrada ie on ie.sequencial_nota_entrada = ne.sequencial_nota_entrada"
           " join orbek_ven.produto pr on pr.codigo_material = ie.codigo_material"
           " left join orbek_mat.fornecedor f on f.codigo_fornecedor = ne.codigo_fornecedor"
           " where trunc(ie.codigo_natureza_operacao) in (1501, 2501)"
           "   and pr.codigo_produto = :produto::varchar and :produto::varchar <> ''"
           "   and not exists (select 1 from orbek_mat.item_nota_exportacao x"
           "                    where x.sequencial_item_nota_servico = :item::double precision"
           "                      and x.sequencial_nota_entrada = ne.sequencial_nota_entrada"
           "                      and x.codigo_material = ie.codigo_material)"
           ") q where q.saldo > 0 order by q.data_entrada desc";
}

// Reads the heading of a chosen incoming note, provided at least one of its items still has a
// balance by the same kSaldoItemEntrada expression the search uses. That expression refers to the
// alias ie, so the subquery around it must keep that name.
void LeNotaEntradaExportacao(db::Database& Banco, const db::Value& Nota, db::Query& Resultado) {
    // The caller's query is tied to the database before it is opened. After a refusal it stays
    // open on an empty result.
    Resultado.setDatabase(&Banco);
    AbreConsulta(Resultado,
                 std::string("select ne.nota_entrada, ne.data_entrada, ne.serie,"
                             " f.codigo_fornecedor || '-' || f.razao_social fornecedor"
                             " from orbek_mat.nota_entrada ne"
                             " left join orbek_mat.fornecedor f on f.codigo_fornecedor = ne.codigo_fornecedor"
                             " where ne.sequencial_nota_entrada = :nota::double precision"
                             "   and exists (select 1 from orbek_mat.item_entrada ie"
                             "                where ie.sequencial_nota_entrada = ne.sequencial_nota_entrada and ") +
                     kSaldoItemEntrada + " > 0)",
                 {{"nota", Nota}});
    if (Resultado.IsEmpty()) recusa(kNotaExportacaoNaoEncontrada, Refusal::Kind::Warning, "SEQUENCIAL_NOTA_ENTRADA");
}

std::string SqlPesquisaNotaRemessa() {
    // The distinct comes before the sum because remessasLote repeats a material's balance for each
    // item that has it: two items of one material with a balance of 50 would add up to 100 instead
    // of 50. Different materials of one note are then added together, and max only picks one unit
    // of measure to show for the group.
    return "select /*PRG# 4489*/ r.sequencial_nota_saida \"Chave\", r.data_emissao \"Data Emissão\", r.especie \"Espécie\","
           " r.serie \"Série\", r.numero_documento \"Documento\", r.nome_dest \"Cliente\", sum(r.quantidade_lote) \"Qtde Lote\","
           " max(r.codigo_unidade_medida) \"Unidade Medida\""
           " from (select distinct m.sequencial_nota_saida, m.data_emissao, m.especie, m.serie, m.numero_documento,"
           "        m.nome_dest, m.codigo_material, m.codigo_unidade_medida, m.quantidade_lote from (" +
           remessasLote(false, "") +
           ") m) r group by r.sequencial_nota_saida, r.data_emissao, r.especie, r.serie, r.numero_documento, r.nome_dest"
           " order by r.data_emissao desc, r.sequencial_nota_saida desc";
}

// Looks up one remittance note with the CFOP and natures compared without decimals, whereas
// SqlPesquisaNotaRemessa compares them in full. There is no grouping here: a note with several
// qualifying items gives several rows, each with the lot balance of its own material.
void LeNotaRemessaExportacao(db::Database& Banco, const db::Value& Nota, db::Query& Resultado) {
    Resultado.setDatabase(&Banco);
    AbreConsulta(Resultado,
                 "select r.numero_documento, r.data_emissao, r.serie, r.nome_dest, r.quantidade_lote from (" +
                     remessasLote(true, " and ns.sequencial_nota_saida = :nota::double precision") + ") r",
                 {{"nota", Nota}});
    if (Resultado.IsEmpty()) recusa(kNotaExportacaoNaoEncontrada, Refusal::Kind::Warning, "SEQUENCIAL_NOTA_SAIDA");
}

} // namespace orbek
