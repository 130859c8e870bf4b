/*
 * Groups independent helpers for the document manager, most of them a single query on the
 * application database turned into a count or a yes/no answer. The webhook hand-off works through
 * a callback held in this unit: RegistraPostReclassificacao stores it and
 * enviarWebhookReclassificacao copies and calls it. RegerarNotaEletronica is the one with ordered
 * writes, all in one transaction bracketed by the replication mode. Failures are raised to the
 * caller, except in gerarNossoNumero, which logs standard exceptions and returns false.
 */
#include "edoc/manager/servicos_gerenciador.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_integracao.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <libpq-fe.h>

#include <cstdio>
#include <stdexcept>

namespace orbek {

namespace {

db::Database& bancoGerenciador() { return db::databaseByAlias(db::kDataBaseAlias); }

std::string numeroTextoGerenciador(double v) { return db::fixedNumber(v, 0); }

} // namespace

long long contarPendentesEPEC(double CodigoEmpresa) {
    db::Query q;
    q.SQL().Add("select count(*)::double precision as n from orbek_nfe.nota_fiscal nf");
    q.SQL().Add(" where nf.codigo_empresa = :EMPRESA::double precision and nf.chave_acesso is not null");
    // In the 44-digit access key the model sits at positions 21 and 22, after state (2), year and
    // month (4) and CNPJ (14). The count always gives one row, so no empty check is needed.
    q.SQL().Add("   and substr(nf.chave_acesso, 21, 2) = '55' and nf.situacao = 'P' and nf.forma_emissao = 4");
    q.ParamByName("EMPRESA").setAsFloat(CodigoEmpresa);
    q.Open();
    return static_cast<long long>(q.FieldByName("N").asFloat());
}

std::string textoPendentesEPEC(long long Quantidade) {
    return "Documentos em Contingência não Autorizados: " + std::to_string(Quantidade) + " (Transmitir)";
}

bool RomaneioComItensPedido(double SequencialRomaneio) {
    db::Query q;
    q.SQL().Add("select count(*)::double precision as n from orbek_ven.pedido p");
    q.SQL().Add("  join orbek_ven.item_pedido ip on ip.sequencial_pedido = p.sequencial_pedido");
    q.SQL().Add("  join orbek_ven.conta_corrente_produto ccp on ccp.id_conta_corrente_produto = ip.id_conta_corrente_produto");
    q.SQL().Add("  join orbek_ven.produto pr on pr.sequencial_produto = ccp.sequencial_produto");
    // Batch rows are joined by order, not by item, so 2 items and 3 batch rows count as 6. Use the
    // result only as "some" or "none". Every join is inner: one missing link, such as a material
    // without an EFD type, drops the item.
    q.SQL().Add("  join orbek_ven.item_pedido_lote ipl on ipl.sequencial_pedido = p.sequencial_pedido");
    q.SQL().Add("  join orbek_mat.material m on m.codigo_material = pr.codigo_material");
    q.SQL().Add("  join orbek_fis.tipo_item_efd t on t.id_tipo_item_efd = m.id_tipo_item_efd");
    q.SQL().Add(" where p.sequencial_romaneio = :ROMANEIO::double precision");
    q.ParamByName("ROMANEIO").setAsFloat(SequencialRomaneio);
    q.Open();
    return q.FieldByName("N").asFloat() > 0;
}

namespace {
PostReclassificacao& postReclassificacao() {
    // Being local to the function, the holder is built on first use, so a registration made while
    // another library's statics are still initialising already finds it ready.
    static PostReclassificacao post;
    return post;
}
}  // namespace

void RegistraPostReclassificacao(PostReclassificacao Post) { postReclassificacao() = std::move(Post); }

void enviarWebhookReclassificacao(const std::string& Id, const std::string& Operacao) {
    // Both conditions come before the look at the callback, so a missing callback is an error only
    // when there really is something to send.
    if (!RomaneioComItensPedido(TextoParaNumero(Id, 0))) return;
    if (!RecursoIntegracaoAtivo("MarvolenWebhooks", "Reclassificacao")) return;
    const std::string prefixo = "Erro ao comunicar com o WebHooks \r";
    const PostReclassificacao post = postReclassificacao();
    if (!post) throw std::runtime_error(prefixo + kMsgWebhookIndisponivel);
    std::string resultado;
    try {
        resultado = post(Id, Operacao, "FAT", "N");
    } catch (const std::exception& e) {
        throw std::runtime_error(prefixo + e.what());
    }
    // Tested outside the try: thrown inside it, this error would be caught above and get the
    // prefix twice.
    if (resultado != "OK") throw std::runtime_error(prefixo + resultado);
}

bool gerarNossoNumero(double SequencialTitulo, const LogManager& Log) {
    try {
        GeraNossoNumeroTitulo(bancoGerenciador(), SequencialTitulo);
        return true;
    } catch (const std::exception& e) {
        // Log may be an empty function, and calling one throws, so it is tested first. The false
        // result still reports the failure.
        if (Log)
            Log("Falha ao gerar o nosso número do título " + numeroTextoGerenciador(SequencialTitulo) + ": " + e.what(),
                CorLog::Vermelho);
        return false;
    }
}

void RegerarNotaEletronica(double IdNotaFiscal) {
    db::Database& b = bancoGerenciador();
    try {
        db::EmTransacao(b, "regerar_nota_eletronica", [&] {
            // The mode is switched on inside the unit and must be switched off on both ways out:
            // at the end of the unit, or in the catch below.
            b.execute("call pkg_rpl.enable_replication_mode()");
            db::Query q;
            q.SQL().Add("select sequencial_nota, origem from orbek_nfe.nota_fiscal where id_nota_fiscal = :ID::double precision");
            q.ParamByName("ID").setAsFloat(IdNotaFiscal);
            q.Open();
            if (q.IsEmpty() || q.FieldByName("SEQUENCIAL_NOTA").isNull())
                throw std::runtime_error("A nota fiscal eletrônica " + numeroTextoGerenciador(IdNotaFiscal) + " não tem nota de origem.");
            const double nota = q.FieldByName("SEQUENCIAL_NOTA").asFloat();
            const std::string origem = AparaTexto(q.FieldByName("ORIGEM").asString());
            // The origin's items first: an origin whose items cannot be regenerated is refused
            // before the note is touched.
            const db::Result itens = b.execute("select i from pkg_item_nota.itens_origem($1, $2) i", {nota, origem});
            b.execute("select pkg_nota_fiscal.gerar_nfe($1, $2, 1)", {nota, origem});
            // The item ids stay in the result as text and go back with a cast to double precision,
            // so itens must outlive this loop.
            for (int i = 0; i < PQntuples(itens.get()); ++i)
                b.execute("select pkg_item_nota.gerar_item_nfe($1::double precision, $2, 1)",
                          {db::Value(std::string(PQgetvalue(itens.get(), i, 0))), origem});
            b.execute("call pkg_rpl.disable_replication_mode()");
        });
    } catch (...) {
        try {
            // PostgreSQL refuses statements while a transaction is in the failed state, so the
            // switch-off is tried only outside it. An error here is swallowed so that the rethrow
            // below still carries the original one.
            if (!b.InFailedTransaction()) b.execute("call pkg_rpl.disable_replication_mode()");
        } catch (...) {
        }
        throw;
    }
}

bool apuracaoSigSifFechada(double IdOrdemCompraGado) {
    db::Query q;
    q.SQL().Add("select count(*)::double precision as n from orbek_pec.acerto a");
    q.SQL().Add("  join orbek_pec.acerto_lote al on al.id_acerto = a.id_acerto");
    q.SQL().Add("  join orbek_pec.lote_abate l on l.id_lote_abate = al.id_lote_abate");
    q.SQL().Add("  join orbek_pcp.sigsif_apuracao_abate s on s.data_abate = l.data");
    q.SQL().Add(" where a.id_ordem_compra_gado = :ORDEM::double precision and s.fechamento_data is not null");
    // The coalesce makes a NULL situation count as different from 'A'; a bare NULL <> 'A' is not
    // true and would drop the row.
    q.SQL().Add("   and coalesce(s.situacao, ' ') <> 'A'");
    // The join above matches by date alone. This check keeps the tallies that list the batch
    // itself, not just another batch slaughtered on the same day.
    q.SQL().Add("   and exists (select 1 from orbek_pcp.sigsif_apuracao_abate_lote sl");
    q.SQL().Add("                where sl.id_sigsif_apuracao_abate = s.id_sigsif_apuracao_abate and sl.id_lote_abate = l.id_lote_abate)");
    q.ParamByName("ORDEM").setAsFloat(IdOrdemCompraGado);
    q.Open();
    return q.FieldByName("N").asFloat() > 0;
}

bool permiteContingenciaFSDA(double CodigoEmpresa) {
    db::Query q;
    // The inner coalesce covers a NULL setting, the outer one a company without a row. With
    // several rows the max lets one permission win: 0 and NULL become 0 and 1, so the answer is
    // true.
    q.SQL().Add("select coalesce(max(coalesce(permite_contigencia_fsda, 1)), 1) as fsda from orbek_ven.parametros");
    q.SQL().Add(" where codigo_empresa = :EMPRESA::double precision");
    q.ParamByName("EMPRESA").setAsFloat(CodigoEmpresa);
    q.Open();
    return q.FieldByName("FSDA").asFloat() == 1;
}

} // namespace orbek
