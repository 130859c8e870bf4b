/*
 * Runs the cancellation dialog over the note that is current on the invoiced-notes screen.
 * FormShow settles whether a reprint may be asked for, B_OKClick stores the reason and cancels,
 * and FormClose refreshes the screen's list. The note is read through tela_ at each step, so the
 * screen has to outlive this object and stay on the same row until B_OKClick has run.
 */
#include "invoicing/notes/u_nota_fiscal_cancela.h"

#include "frame/u_orbek.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"

#include <QString>

namespace orbek {

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(TelaNotaFaturada& Tela) : tela_(Tela) {}

void TF_Nota_Fiscal_Cancela::setMotivo(const std::string& Texto) {
    const QString t = QString::fromStdString(Texto);
    // The cut is made on the QString so that it counts characters: "ç" takes two bytes in UTF-8,
    // and cutting the std::string could split it.
    motivo_ = t.left(kTamanhoMotivo).toStdString();
}

void TF_Nota_Fiscal_Cancela::FormShow() {
    const std::string metodo = LeConfiguracao("calculo_faturamento").toString();
    ReimprimirHabilitado = tela_.SituacaoAtual() == "I" && metodo != "METODO_B" && metodo != "METODO_H";
    if (!ReimprimirHabilitado) Reimprimir = false;
}

bool TF_Nota_Fiscal_Cancela::CondicaoPacote() const {
    const std::string ramo = tela_.RamoNotaAtual();
    return ramo == "FRIG" || ramo == "SOAP" || ramo == "AGRI" ||
           LeConfiguracao("calculo_faturamento").toString() == "METODO_B";
}

void TF_Nota_Fiscal_Cancela::B_OKClick() {
    if (ui::confirm(QString::fromUtf8("Confirma o cancelamento da Nota de Saida!")) != ui::mrYes) return;
    db::Query& n = tela_.Q_Nota_Fiscal;
    const double nota = n.FieldByName("sequencial_nota_saida").asFloat();
    const double pedido = n.FieldByName("sequencial_pedido").asFloat();
    // Both flags are public, so a tick counts only while the reprint is also allowed.
    const bool reimprimir = Reimprimir && ReimprimirHabilitado;
    const bool pacote = CondicaoPacote();
    const bool marchant = tela_.Contexto().MarchantOuDistribuido();
    db::Database& banco = tela_.Banco();
    db::EmTransacao(banco, "cancela_nota_faturada", [&] {
        banco.execute("update /*PRG# 4497*/ orbek_mat.nota_saida set observacoes_livros_fiscais = $1"
                      " where sequencial_nota_saida = $2",
                      {db::Value(motivo_), db::Value(nota)});
        if (pacote) {
            banco.execute("call pkg_pedido.cancelar_nota_saida($1, $2, $3)",
                          {db::Value(pedido), db::Value(nota), db::Value(reimprimir ? 1 : 0)});
            if (!reimprimir && marchant)
                LiberaLotesDistribuidos(banco, nota);
        }
        // Without the package on a plain list the order goes with its note, even when another
        // note of the order is still live (docs/invoicing.md).
        bool cancelaPedido = !marchant && !pacote;
        // Otherwise the order goes only with its last live note. With two notes, one at C and one
        // at G, the count is 1 and the order stays; a null situation counts as live. The count
        // runs after the package call in the same transaction, so it sees that call's changes.
        if (!cancelaPedido) {
            db::Query q(banco);
            q.SQL().setText("select /*PRG# 4497*/ count(*) from orbek_mat.nota_saida where sequencial_pedido = :sequencial_pedido"
                            " and coalesce(situacao, ' ') <> 'C'");
            q.ParamByName("sequencial_pedido").setAsFloat(pedido);
            q.Open();
            cancelaPedido = q.Fields(0).asFloat() == 0;
        }
        if (cancelaPedido)
            banco.execute("call pkg_pedido.cancelar_pedido($1, $2)", {db::Value(pedido), db::Value(reimprimir ? 1 : 0)});
    });
    ui::information(QString::fromUtf8("Cancelamento Concluído!"));
}

void TF_Nota_Fiscal_Cancela::FormClose() {
    // Reopening reads the new situations from the database.
    tela_.Q_Nota_Fiscal.Close();
    tela_.Q_Nota_Fiscal.Open();
    tela_.Q_Nota_FiscalAfterScroll();
}

} // namespace orbek
