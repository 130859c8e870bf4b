/*
 * Cancels a paper note and works out the value of a discount line. Both the dialog and the direct
 * call end in one internal routine, which first asks the destination company's site whether the
 * goods were received and then does the writes in a single transaction. The list's action decides
 * between this dialog and a message pointing to the electronic issuer, and reloads the list once
 * the dialog closes. The discount part stands apart and shares no state with the cancellation.
 */
#include "outgoing/u_nota_avulsa_cancela.h"

#include "frame/rotinas.h"
#include "frame/u_orbek_clausula_in.h"
#include "outgoing/nota_avulsa_regras.h"
#include "outgoing/u_nota_avulsa.h"
#include "platform/db/errors.h"
#include "platform/db/sitios.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <vector>

namespace orbek {

// Points to a dialog living on the stack of CancelaNotaPapel, so it must not be kept beyond that
// call.
TF_Nota_Avulsa_Cancela* F_Nota_Avulsa_Cancela = nullptr;

namespace {

const char* const kTextoRecebida =
    "Não é possível cancelar a Nota de Saída porque já existe uma Nota de Entrada de mesmo número ligada à ela! ";

// The note's transfer to a warehouse of a company, with that company's site link and the supplier
// whose entity is the note's client's.
const char* const kSqlTransferencia =
    "select /*PRG #4487*/ e.dblink, n.nota_saida, n.data_emissao, f.codigo_fornecedor"
    "  from orbek_mat.transferencia t"
    "  join orbek_mat.nota_saida n on n.sequencial_nota_saida = t.sequencial_nota_saida"
    "  join orbek_mat.almoxarifado a on a.codigo_almoxarifado = t.codigo_almoxarifado_destino"
    "  join orbek_fis.empresa e on e.codigo_empresa = a.codigo_empresa"
    "  left join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente"
    "  left join orbek_mat.fornecedor f on f.id_entidade = c.id_entidade"
    " where t.sequencial_nota_saida = :NOTA::double precision"
    " order by t.sequencial_transferencia, f.codigo_fornecedor";

// The incoming note at the destination site; "@MASTER" marks the site's tables.
const char* const kSqlDestino =
    "select /*PRG# 4487*/ ne.data_entrada from orbek_mat.nota_entrada@MASTER ne"
    " where ne.nota_entrada = :nota_entrada::double precision"
    "   and ne.codigo_fornecedor = :codigo_fornecedor::double precision"
    "   and ne.data_emissao::date = :data_emissao::date";

// Looks at the first row, which the query's order makes the note's earliest transfer. A note
// without a transfer, or whose destination company has no link, has nothing to check and passes.
void checaDestino(db::Database& Banco, double Nota, const std::string& SqlDestino) {
    db::Query t(Banco);
    t.SQL().setText(kSqlTransferencia);
    t.ParamByName("NOTA").setAsFloat(Nota);
    t.Open();
    if (t.IsEmpty() || t.FieldByName("DBLINK").isNull()) return;
    // The company's link names a configured site (an unknown one is refused); the link never
    // enters the statement: the query runs on the site's own connection with the marks removed.
    db::Database& sitio = db::ConexaoSitio(t.FieldByName("DBLINK").asString());
    db::Query d(sitio);
    // Turns "orbek_mat.nota_entrada@MASTER" into "orbek_mat.nota_entrada", a plain local name on
    // the site's own connection.
    d.SQL().setText(SubstituiTexto(SqlDestino, "@MASTER", ""));
    d.ParamByName("nota_entrada").setValue(t.FieldByName("NOTA_SAIDA").value());
    d.ParamByName("codigo_fornecedor").setValue(t.FieldByName("CODIGO_FORNECEDOR").value());
    // The statement casts both sides to date, so a time of day in either value does not prevent a
    // match.
    d.ParamByName("data_emissao").setValue(t.FieldByName("DATA_EMISSAO").value());
    d.Open();
    if (!d.IsEmpty()) throw Refusal(kTextoRecebida, Refusal::Kind::Error);
}

// Each call uses its own query object, so it can run while the caller is still walking through
// another result. The selects passed here are run for the effect of the functions they call; their
// results are not read.
void executa(db::Database& Banco, const char* Sql, const std::vector<std::pair<const char*, db::Value>>& Parametros) {
    db::Query q(Banco);
    q.SQL().setText(Sql);
    for (const auto& [nome, valor] : Parametros) q.ParamByName(nome).setValue(valor);
    q.ExecSQL();
}

void cancela(db::Database& Banco, const NotaCancelamentoPapel& Nota, const std::string& Motivo,
             const std::string& SqlDestino) {
    const db::Value nota(Nota.SequencialNotaSaida);
    // Runs before the transaction starts, so a refusal or an unreachable site leaves nothing to
    // undo here.
    checaDestino(Banco, Nota.SequencialNotaSaida, SqlDestino);
    db::EmTransacao(Banco, "cancela_nota_avulsa_papel", [&] {
        // The database's move writes the situation, the day, the login and the reason.
        executa(Banco, "select pkg_nota_saida.cancela_nota_saida_avulsa(:NOTA::double precision, :MOTIVO::varchar)",
                {{"NOTA", nota}, {"MOTIVO", Motivo.empty() ? db::Value() : db::Value(Motivo)}});
        db::Query categoria(Banco);
        LeCategoriaPedido(categoria, db::Value(Nota.Categoria));
        // The assets are moved back only for a category with CONTROLE_PATRIMONIAL equal to 1; for
        // other categories, or when no category row is found, the step is skipped.
        if (!categoria.IsEmpty() && categoria.FieldByName("CONTROLE_PATRIMONIAL").asFloat() == 1) {
            // Every asset of the note back to its previous cost object, location, responsible,
            // situation and location remark.
            executa(Banco,
                    "select pkg_item_nota_servico.atualiza_bem(i.sequencial_nota_saida, i.id_bem, null, null, null, null,"
                    "       b.id_objeto_custo_anterior, b.id_local_bem_anterior, b.id_responsavel_anterior,"
                    "       b.situacao_anterior, b.observacao_local_anterior)"
                    "  from orbek_mat.item_nota_servico i join orbek_fis.bem b on b.id_bem = i.id_bem"
                    " where i.sequencial_nota_saida = :NOTA::double precision and i.id_bem is not null",
                    {{"NOTA", nota}});
        }
        // Each title of the note with a collection instruction, once.
        db::Query titulos(Banco);
        // The links and instructions are tested with in and exists instead of joins, so a title
        // with three instructions still comes out as one row and is cancelled once. The left join
        // keeps the titles of a company that has no parameters row.
        titulos.SQL().setText(
            "select t.sequencial_titulo_receber, pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) valor_aberto,"
            "       p.codigo_tipo_baixa_cancelamento, p.codigo_instrucao_cancelamento"
            "  from orbek_fin.titulo_receber t"
            "  left join orbek_ven.parametros p on p.codigo_empresa = :EMPRESA::double precision"
            " where t.sequencial_titulo_receber in (select r.sequencial_titulo_receber from orbek_fin.relacionamento_titulo_receber r"
            "                                        where r.sequencial_nota_saida = :NOTA::double precision)"
            "   and exists (select 1 from orbek_fin.instrucao_titulo i where i.sequencial_titulo_receber = t.sequencial_titulo_receber)"
            " order by t.sequencial_titulo_receber");
        titulos.ParamByName("EMPRESA").setAsFloat(Nota.Empresa);
        titulos.ParamByName("NOTA").setValue(nota);
        titulos.Open();
        for (titulos.First(); !titulos.Eof(); titulos.Next()) {
            const db::Value aberto = titulos.FieldByName("VALOR_ABERTO").value();
            executa(Banco,
                    "select pkg_nota_fiscal.gera_cancelamento_titulo(:TITULO::double precision, :EMPRESA::double precision,"
                    " :VALOR::double precision, :BAIXA::double precision)",
                    {{"TITULO", titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER").value()},
                     {"EMPRESA", db::Value(Nota.Empresa)},
                     {"VALOR", aberto},
                     {"BAIXA", aberto}});
        }
    });
}

} // namespace

void CancelaNotaAvulsaPapel(db::Database& Banco, const NotaCancelamentoPapel& Nota, const std::string& Motivo) {
    // Counts characters after conversion, not the bytes of the string: "Devolução" counts as 9
    // although it takes 11 bytes in UTF-8.
    if (ui::u(Motivo).size() > 40) throw Refusal("O Motivo do Cancelamento tem no máximo 40 caracteres.", Refusal::Kind::Error);
    cancela(Banco, Nota, Motivo, kSqlDestino);
}

// Without a list, or with a list that has no database, the queries get their text but no
// connection, and B_OkClick refuses when there is no list.
TF_Nota_Avulsa_Cancela::TF_Nota_Avulsa_Cancela(TF_Nota_Avulsa* Lista) : lista_(Lista) {
    db::Database* banco = Lista ? Lista->Q_Nota_Saida.database() : nullptr;
    if (banco) {
        Q_Transferencia.setDatabase(banco);
        Q_Destino.setDatabase(banco);
    }
    Q_Transferencia.SQL().setText(kSqlTransferencia);
    Q_Destino.SQL().setText(kSqlDestino);
    // B_OkClick runs the check with this copy, so changing it affects this dialog alone; the
    // direct call keeps using the constant.
    sql_Destino = Q_Destino.SQL().Text();
}

bool TF_Nota_Avulsa_Cancela::ShowModal() {
    QString motivo = ui::u(Edit1);
    if (!ui::inputQuery(ui::u(Caption), ui::u("Motivo do Cancelamento"), motivo)) return false;
    // Cuts a longer reason to 40 characters, so the length refusal in B_OkClick concerns an Edit1
    // set without this prompt. The text stays in Edit1 and is offered again if the dialog is shown
    // once more.
    Edit1 = motivo.left(40).toStdString();
    return B_OkClick();
}

bool TF_Nota_Avulsa_Cancela::B_OkClick() {
    if (ui::confirm(ui::u("Confirma o cancelamento da Nota de Saida!"), ui::mbYesNo) != ui::mrYes) return false;
    // Checked after the confirmation, so the user may answer Yes and still be told that no note is
    // selected.
    if (!lista_ || !lista_->Q_Nota_Saida.Active() || lista_->Q_Nota_Saida.IsEmpty())
        throw Refusal("Nenhuma Nota de Saída selecionada para cancelar.", Refusal::Kind::Information);
    db::Query& n = lista_->Q_Nota_Saida;
    NotaCancelamentoPapel nota;
    nota.SequencialNotaSaida = n.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
    nota.Categoria = n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat();
    // Taken from the list's company box and not from the row; it chooses the parameters and is
    // passed on for each title.
    nota.Empresa = lista_->Empresa;
    // Repeated here because this path calls cancela directly and does not go through
    // CancelaNotaAvulsaPapel.
    if (ui::u(Edit1).size() > 40) throw Refusal("O Motivo do Cancelamento tem no máximo 40 caracteres.", Refusal::Kind::Error);
    cancela(*n.database(), nota, Edit1, sql_Destino);
    return true;
}

void TF_Nota_Avulsa::CancelaNotaPapel() {
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty()) return;
    db::Query q(*Q_Nota_Saida.database());
    q.SQL().setText("select /*PRG #4486*/ pkg_nota_saida.imprime_nota_avulsa_papel(:NOTA::double precision) papel");
    q.ParamByName("NOTA").setValue(Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    q.Open();
    const double papel = q.Fields(0).isNull() ? 0 : q.Fields(0).asFloat();
    // The message is reached only when all three switches are 1 and the database does not mark the
    // note as paper. With utiliza_nfe 1 and tipo_ambiente 2, for example, the dialog opens. The
    // switches are 0 until they are read, which also leads to the dialog.
    if (utiliza_nfe != 1 || tipo_ambiente != 1 || tipo_emissor != 1 || papel != 0) {
        // Copied before the dialog because closing the query loses the position; Locate needs the
        // key to return to the same note.
        const db::Value atual = Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").value();
        TF_Nota_Avulsa_Cancela dialogo(this);
        F_Nota_Avulsa_Cancela = &dialogo;
        // Clears the global even when ShowModal throws. Being declared after the dialog, it is
        // destroyed first, so the pointer never outlives its object.
        struct Solta {
            ~Solta() { F_Nota_Avulsa_Cancela = nullptr; }
        } solta;
        dialogo.ShowModal();
        // Done whatever the dialog answered, since the situation is written by the database and
        // the loaded row would still show the old one. An exception from the dialog skips the
        // reload.
        Q_Nota_Saida.Close();
        Q_Nota_Saida.Open();
        Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", atual);
        return;
    }
    ui::information(ui::u("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Orbek."));
}

// With 10 percent of 250.00 the product is 2500, and dividing by 100 gives 25.00.
double ValorDescontoPercentual(double Percentual, double TotalProdutos) {
    return Truncar(Percentual * TotalProdutos / 100.0);
}

void TF_Nota_Avulsa_Detalhe_Desconto::PERCENTUALExit() {
    // With either data set missing the value is left as it was. The total is read at this moment,
    // so a later change to the note's products does not reach VALOR until the percentage is left
    // again.
    if (!desconto_ || !nota_) return;
    const double total = nota_->FieldByName("TOTAL_PRODUTOS").asFloat();
    desconto_->FieldByName("VALOR").setAsFloat(ValorDescontoPercentual(desconto_->FieldByName("PERCENTUAL").asFloat(), total));
}

} // namespace orbek
