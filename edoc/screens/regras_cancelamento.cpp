/*
 * Drives the cancellation of selected notes: reads them from the database, decides which inputs
 * apply, moves shipped boxes to another order on request, and hands the final answer over through
 * dadosCancelamento. The number of notes with reader items selects the mode: one works on the
 * recepcao and destino fields, several normally work on the rows of docs_, and layout_.grade tells
 * which mode is in force. Transfers take effect at once, so the object remembers the finished ones
 * until confirmar succeeds or desfazTransferencias reverts them. Closing must go through fechar,
 * because sair hands over an answer without undoing anything.
 */
#include "edoc/screens/regras_cancelamento.h"

#include "edoc/nfe/cancelamento_nfe.h"
#include "edoc/nfe/inutilizacao_edoc.h"
#include "platform/db/db.h"

#include <libpq-fe.h>

#include <cstdio>
#include <stdexcept>

namespace orbek {

namespace {

// Because the transfer throws, transferir and transferirLinha leave before recording anything, so
// a later undo finds no move to revert.
class TransferenciaIndisponivel : public TransferenciaExpedicao {
public:
    bool SetarPedidoOrigemDestino(double, double) override { throw std::runtime_error(kMsgTransferenciaIndisponivel); }
    bool DesfazerTransferenciaPedidoOrigemDestino(double, double) override { return true; }
};

// Not owned: whoever registers a screen must keep it alive while it is registered and while a
// RegrasCancelamento built with it exists.
TransferenciaExpedicao* transferenciaRegistrada = nullptr;

db::Database& bancoRc() { return db::databaseByAlias(db::kDataBaseAlias); }

// Wraps a query as an existence test. The cast to int makes the server answer "1" or "0" instead
// of "t" or "f", which is what the comparison relies on. Sql is pasted in as text, so variable
// data belongs in Valores as $1, $2 and so on.
bool existe(const std::string& Sql, const std::vector<db::Value>& Valores) {
    const db::Result r = bancoRc().execute("select exists (" + Sql + ")::int", Valores);
    return std::string(PQgetvalue(r.get(), 0, 0)) == "1";
}

} // namespace

// The choice is made at each call, but RegrasCancelamento keeps the reference it got at
// construction; registering another screen later does not change a dialog already open.
TransferenciaExpedicao& transferenciaExpedicao() {
    static TransferenciaIndisponivel padrao;
    return transferenciaRegistrada ? *transferenciaRegistrada : padrao;
}

void registrarTransferenciaExpedicao(TransferenciaExpedicao* Transferencia) { transferenciaRegistrada = Transferencia; }

// The result follows the order of Ids, and a repeated id gives a repeated entry.
std::vector<DocumentoCancelamento> lerDocumentosCancelamento(const std::vector<double>& Ids) {
    std::vector<DocumentoCancelamento> r;
    for (double id : Ids) {
        // The left joins keep a note that has no outgoing note or order; its order and reader
        // count then come back as 0. With several orders the highest number is taken. The count is
        // of distinct orders, not items: two orders with five "L" items each give 2.
        const db::Result q = bancoRc().execute(
            "select coalesce(n.numero_documento, 0), coalesce(n.codigo_empresa, 0), coalesce(max(s.sequencial_pedido), 0),"
            " count(distinct ip.sequencial_pedido) filter (where ip.modo_embarque = 'L')"
            " from orbek_nfe.nota_fiscal n left join orbek_mat.nota_saida s on s.id_nota_fiscal = n.id_nota_fiscal"
            " left join orbek_ven.item_pedido ip on ip.sequencial_pedido = s.sequencial_pedido"
            " where n.id_nota_fiscal = $1 group by n.numero_documento, n.codigo_empresa",
            {id});
        // An unknown id yields no row thanks to the group by (a bare aggregate would return one),
        // and is silently left out.
        if (PQntuples(q.get()) == 0) continue;
        DocumentoCancelamento d;
        d.id_nota_fiscal = id;
        d.numero_documento = db::toNumber(PQgetvalue(q.get(), 0, 0));
        d.codigo_empresa = db::toNumber(PQgetvalue(q.get(), 0, 1));
        d.sequencial_pedido = db::toNumber(PQgetvalue(q.get(), 0, 2));
        d.qtd_itens_leitor = db::toNumber(PQgetvalue(q.get(), 0, 3));
        r.push_back(d);
    }
    return r;
}

// Takes over the selection, resets the reception and destination of each row, and computes the
// first layout with reason 'D'. Transferencia is held by reference and must outlive the object.
RegrasCancelamento::RegrasCancelamento(std::vector<DocumentoCancelamento> Selecao, bool NotaFaturamento, bool ExigeRecepcao,
                                       bool RecepcaoAutomatica, TransferenciaExpedicao& Transferencia)
    : docs_(std::move(Selecao)), notaFaturamento_(NotaFaturamento), exigeRecepcao_(ExigeRecepcao),
      recepcaoAutomatica_(RecepcaoAutomatica), transferencia_(Transferencia) {
    for (DocumentoCancelamento& d : docs_) {
        d.id_recepcao_produto = 0;
        d.sequencial_pedido_destino = 0;
        // Counted before the other notes are dropped below; since the reader quantity is a whole
        // count, comLeitor_ then matches the number of rows left in docs_.
        if (d.qtd_itens_leitor > 0) ++comLeitor_;
    }
    // The grid works on the notes with reader items only.
    std::erase_if(docs_, [](const DocumentoCancelamento& d) { return d.qtd_itens_leitor < 1; });
    aplicaLayout();
}

// The pointer goes into docs_, so it holds only while that vector is neither resized nor replaced.
// It is null for zero or several reader notes, which is how the single-document methods turn into
// no-ops in those cases.
const DocumentoCancelamento* RegrasCancelamento::unicoComLeitor() const {
    return comLeitor_ == 1 && !docs_.empty() ? &docs_.front() : nullptr;
}

// Rebuilds the layout from scratch out of the reason, the two parameters and the reader count, so
// it has to run after every change of motivo_. Without an invoicing list or reader items
// everything stays hidden.
void RegrasCancelamento::aplicaLayout() {
    LayoutCancelamento l;
    if (notaFaturamento_ && comLeitor_ > 0) {
        l.motivo = true;
        l.destino = true;
        l.recepcao = exigeRecepcao_;
        l.grade = exigeRecepcao_ && comLeitor_ > 1;
        if (comLeitor_ == 1) {
            l.recepcaoHabilitada = motivo_ == 'D' && exigeRecepcao_;
            l.destinoHabilitado = motivo_ == 'N';
        } else {
            // With several notes, 'D' needs the grid only when receptions are required or
            // automatic, while 'N' needs it regardless, as each row has its own destination. Three
            // notes with both parameters off: no grid under 'D', grid under 'N'.
            if (motivo_ == 'D') l.grade = exigeRecepcao_ || recepcaoAutomatica_;
            else l.grade = true;
            l.colunaRecepcao = motivo_ == 'D';
            l.colunaRecepcaoEditavel = l.colunaRecepcao && !recepcaoAutomatica_;
            l.colunaDestino = motivo_ == 'N';
        }
        // The grid replaces the single fields, so both sets never show together.
        if (l.grade) l.recepcao = l.destino = false;
        l.transferencia = motivo_ == 'N' && !l.grade;
        l.colunasTransferencia = motivo_ == 'N' && l.grade;
    }
    layout_ = l;
}

// Reverts what was transferred, choosing the single document or the rows by the current
// layout_.grade. It must therefore run before the layout is rebuilt for another reason.
bool RegrasCancelamento::desfazTransferencias() {
    if (!notaFaturamento_) return true;
    if (!layout_.grade) {
        const DocumentoCancelamento* d = unicoComLeitor();
        if (d && destinoTransferido_ > 0) {
            if (!transferencia_.DesfazerTransferenciaPedidoOrigemDestino(d->sequencial_pedido, destinoTransferido_)) return false;
            destinoTransferido_ = 0;
            realizouTransferencia = false;
        }
        return true;
    }
    // Each row's flag is cleared right after its own undo, so a refusal halfway loses nothing.
    // With three finished rows and the second refusing, the first is already at 0 and the next
    // attempt resumes at the second.
    for (DocumentoCancelamento& d : docs_) {
        if (d.finalizada_tranferencia_pedido <= 0) continue;
        if (!transferencia_.DesfazerTransferenciaPedidoOrigemDestino(d.sequencial_pedido, d.sequencial_pedido_destino)) return false;
        d.finalizada_tranferencia_pedido = 0;
    }
    return true;
}

bool RegrasCancelamento::selecionarMotivo(char Motivo) {
    // The undo comes before motivo_ and the layout change: several notes under 'N' use the grid,
    // but 'D' may not, and the rows would then be missed.
    if (Motivo == 'D' && motivo_ == 'N' && !desfazTransferencias()) return false;
    motivo_ = Motivo;
    if (unicoComLeitor()) {
        if (Motivo == 'D') {
            destino = 0;
            realizouTransferencia = false;
        } else {
            recepcao = 0;
        }
    }
    aplicaLayout();
    return true;
}

// Checks run from general to specific and the first failure gives the message. The shipping tests
// apply only when the order's loading list is marked as shipped. The same $1 serves the outer
// query and the embedded subqueries, so Pedido is passed once.
std::optional<std::string> RegrasCancelamento::ValidaPedidoDestino(double Pedido, const DocumentoCancelamento& Nota) {
    if (!existe("select 1 from orbek_ven.pedido p where p.sequencial_pedido = $1 and p.situacao = 'A'"
                " and p.sequencial_romaneio is not null and p.codigo_empresa = $2",
                {Pedido, Nota.codigo_empresa}))
        return std::string("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não "
                           "está na situação de Aprovado! Por favor, verifique!");
    const std::string romaneio = "select p.sequencial_romaneio from orbek_ven.pedido p where p.sequencial_pedido = $1";
    if (existe("select 1 from orbek_ven.romaneio r where r.sequencial_romaneio = (" + romaneio + ") and r.expedido = 1", {Pedido})) {
        if (existe("select 1 from orbek_ven.item_pedido_lote l join orbek_ven.pedido o on o.sequencial_pedido = l.sequencial_pedido"
                   " where o.sequencial_romaneio = (" + romaneio + ") and o.sequencial_pedido <> $1",
                   {Pedido}))
            return std::string("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, verifique!");
        if (existe("select 1 from orbek_ven.item_pedido_lote l where l.sequencial_pedido = $1", {Pedido}))
            return std::string("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!");
    }
    // The composition test looks at the order's first item by id_item_pedido, whereas the
    // similar-product test covers all its items.
    const std::string primeiro = "select ip.sequencial_produto from orbek_ven.item_pedido ip where ip.sequencial_pedido = $1"
                                 " order by ip.id_item_pedido limit 1";
    if (existe("select 1 from orbek_ven.item_pedido ip join orbek_ven.grupo_produto g"
               "   on ip.sequencial_produto in (g.sequencial_produto, g.sequencial_produto_substituto)"
               " where ip.sequencial_pedido = $1",
               {Pedido}) ||
        existe("select 1 from orbek_ven.produto p left join orbek_mat.material m on m.codigo_material = p.codigo_material"
               " where p.sequencial_produto = (" + primeiro + ")"
               "   and (coalesce(p.romaneio_composicao, 0) = 1 or coalesce(m.composicao_virtual, 0) = 1)",
               {Pedido}))
        return std::string("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
                           "transferência de produtos Expedidos manualmente!");
    return std::nullopt;
}

std::optional<std::string> RegrasCancelamento::validaRecepcao(double Recepcao, const DocumentoCancelamento& Nota,
                                                              bool VariosDocumentos) {
    // Zero means not filled in and passes here; confirmar is what demands a reception when one is
    // required.
    if (Recepcao == 0) return std::nullopt;
    if (existe("select 1 from orbek_ven.recepcao_produto r join orbek_mat.nota_saida s on s.sequencial_nota_saida = r.sequencial_nota_saida"
               " where r.id_recepcao_produto = $1 and r.tipo = 'N' and r.data_encerramento is not null and r.codigo_empresa = $2"
               "   and s.id_nota_fiscal = $3"
               "   and exists (select 1 from orbek_ven.item_recepcao_produto i where i.id_recepcao_produto = r.id_recepcao_produto)"
               "   and exists (select 1 from orbek_ven.item_pedido ip where ip.sequencial_pedido = s.sequencial_pedido"
               "                  and ip.modo_embarque = 'L')",
               {Recepcao, Nota.codigo_empresa, Nota.id_nota_fiscal}))
        return std::nullopt;
    const std::string texto = "não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!";
    if (VariosDocumentos) return "Documento Nº " + numeroDocumentoTexto(Nota.numero_documento) + ", " + texto;
    return std::string("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!");
}

std::optional<std::string> RegrasCancelamento::alterarDestino(double Novo) {
    const DocumentoCancelamento* d = unicoComLeitor();
    if (!d) return std::nullopt;
    // Compares with the accepted destination, so leaving the edit unchanged after a complete
    // transfer does not run the checks again.
    if (Novo == destino && realizouTransferencia) return std::nullopt;  // the transfer for it is done
    if (Novo > 0) {
        if (auto m = ValidaPedidoDestino(Novo, *d)) return m;
        if (Novo == d->sequencial_pedido) return std::string("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! ");
        if (Novo != destino && existe("select 1 from orbek_ven.item_pedido_lote l where l.sequencial_pedido = $1", {Novo}))
            return std::string("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!");
    }
    // Zero also lands here, so clearing the field undoes the earlier transfer. If the undo is
    // refused, destino keeps its old value and no message is returned; the caller must read
    // destino back to show it.
    if (destinoTransferido_ > 0 && Novo != destinoTransferido_) {
        if (!transferencia_.DesfazerTransferenciaPedidoOrigemDestino(d->sequencial_pedido, destinoTransferido_)) return std::nullopt;
        destinoTransferido_ = 0;
        realizouTransferencia = false;
    }
    destino = Novo;
    return std::nullopt;
}

std::string RegrasCancelamento::transferir() {
    const DocumentoCancelamento* d = unicoComLeitor();
    if (!d || destino < 1) return kMsgRestaramItens;
    // If this throws, neither the result nor destinoTransferido_ is updated. When it returns false
    // the destination is still recorded below, so boxes moved by an incomplete transfer are
    // covered by the undo.
    realizouTransferencia = transferencia_.SetarPedidoOrigemDestino(d->sequencial_pedido, destino);
    destinoTransferido_ = destino;
    return realizouTransferencia ? kMsgTransferenciaConcluida : kMsgRestaramItens;
}

// Acts only under 'N', on an existing row with a destination; otherwise nothing happens. No
// message also comes back when boxes remain, and the row's flag stays 0, which makes confirmar
// refuse.
std::optional<std::string> RegrasCancelamento::transferirLinha(std::size_t Linha) {
    if (motivo_ != 'N' || Linha >= docs_.size() || docs_[Linha].sequencial_pedido_destino <= 0) return std::nullopt;
    DocumentoCancelamento& d = docs_[Linha];
    const bool todas = transferencia_.SetarPedidoOrigemDestino(d.sequencial_pedido, d.sequencial_pedido_destino);
    d.finalizada_tranferencia_pedido = todas ? 1 : 0;
    if (todas) return std::string(kMsgTransferenciaConcluida);
    return std::nullopt;
}

// Both limits are inclusive: 14 characters are refused, 15 and 255 pass, 256 are refused.
std::optional<std::string> recusaJustificativaCancelamento(std::string_view Justificativa) {
    const std::size_t n = caracteresTexto(Justificativa);
    if (n < 15) return std::string(kMsgJustificativaCurta);
    if (n > 255) return std::string(kMsgJustificativaLonga);
    return std::nullopt;
}

void conferirJustificativaCancelamento(std::string_view Justificativa) {
    if (const auto r = recusaJustificativaCancelamento(Justificativa))
        throw ErroManager(*r + " (" + std::to_string(caracteresTexto(Justificativa)) + " caracteres)");
}

// Validates the justification first, then, for reader notes of an invoicing list, the reason, its
// required fields and the finished transfer. A refusal changes no state, so the user can correct
// and try again.
std::optional<std::string> RegrasCancelamento::confirmar(const std::string& Justificativa, int Imprime, bool UtilizaNFe) {
    if (auto r = recusaJustificativaCancelamento(Justificativa)) return r;
    if (notaFaturamento_ && comLeitor_ > 0) {
        if (motivo_ != 'D' && motivo_ != 'N') return std::string("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!");
        if (layout_.grade) {
            for (const DocumentoCancelamento& d : docs_) {
                const std::string n = numeroDocumentoTexto(d.numero_documento);
                if (motivo_ == 'D' && exigeRecepcao_ && d.id_recepcao_produto <= 0)
                    return "ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física encerrada "
                           "para Documento Nº " + n + ",\r e a mesma se encontra sem preenchimento! Por favor, verifique!";
                if (motivo_ == 'N' && d.sequencial_pedido_destino <= 0)
                    return "ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de Destino para "
                           "Documento Nº " + n + ",\r e o mesmo se encontra sem preenchimento! Por favor, verifique!";
            }
        } else if (motivo_ == 'D' && exigeRecepcao_ && recepcao <= 0) {
            return std::string("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física encerrada "
                               "e a mesma se encontra sem preenchimento! Por favor, verifique!");
        } else if (motivo_ == 'N' && destino <= 0) {
            return std::string("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e o mesmo "
                               "se encontra sem preenchimento! Por favor, verifique!");
        }
        if (motivo_ == 'N') {
            bool completa = layout_.grade ? true : realizouTransferencia;
            // One unfinished row is enough to block the whole cancellation.
            if (layout_.grade)
                for (const DocumentoCancelamento& d : docs_) completa = completa && d.finalizada_tranferencia_pedido == 1;
            if (!completa)
                return std::string("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
                                   "serem transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                                   "Expedição.");
        }
    }
    // The answer carries only the field matching the reason and 0 for the other, with ids cut to
    // int. In grid mode the per-note values stay in docs_, and variosDocumentosComLeitor signals
    // that.
    const int imprime = UtilizaNFe ? 0 : Imprime;
    dadosCancelamento(Justificativa, std::string(1, motivo_), imprime, motivo_ == 'D' ? static_cast<int>(recepcao) : 0,
                      motivo_ == 'N' ? static_cast<int>(destino) : 0, true);
    dadosCancelamentoEDoc().variosDocumentosComLeitor = layout_.grade;
    confirmado_ = true;
    return std::nullopt;
}

// Leaves confirmado_ unset, so the following fechar still undoes the transfers.
void RegrasCancelamento::sair(const std::string& Justificativa) {
    dadosCancelamento(Justificativa, std::string(1, motivo_), 0, motivo_ == 'D' ? static_cast<int>(recepcao) : 0,
                      motivo_ == 'N' ? static_cast<int>(destino) : 0, false);
    dadosCancelamentoEDoc().variosDocumentosComLeitor = layout_.grade;
}

bool RegrasCancelamento::fechar() { return confirmado_ || desfazTransferencias(); }

} // namespace orbek
